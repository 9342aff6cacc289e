/*
 * Builds a tool palette with four tab pages and turns its clicks and keys into posted messages or
 * calls on the current dialog host. The constructor makes all pages, but the symbol buttons of the
 * Extend page wait for EnsureExtendPageBuilt. Standard buttons are found again by their "tag"
 * property, which their messages also carry. Favourites are refreshed by drawing images through
 * the host, renewing the button group if its size changed, then setting images and hints. Panels
 * are folded from code with the silent SetExpanded, so the folding rules do not call themselves.
 */
#include "ui/TZvk4FormFloatTool.h"

#include "layout/ZvkKeyboardTranslation.h"
#include "ui/IZvk4DialogHost.h"
#include "ui/TZvk4CategoryPanel.h"
#include "ui/TZvk4DialogMessages.h"
#include "ui/TZvk4GlyphButtonGroup.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/TZvk4PageControlCoreSymbol.h"
#include "ui/ZvkAttachBranchPreview.h"
#include "ui/ZvkMainFormMessages.h"

#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace
{

constexpr quint32 cBlack = 0xFF000000u;
// Must hold the nine-column button grid: nine buttons of 44 and eight gaps of 1 make 404, and
// margins of 2 on both sides of the page and of the panel bring it to 412.
constexpr int cPaletteWidth = 416;
constexpr QSize cStandardButtonSize(44, 36);
// Smaller than the 44 by 36 button, so the picture fits inside it with a border.
constexpr QSize cNoteImageSize(40, 30);
constexpr int cNoteSpan = 7;
constexpr int cStandardColumns = 9;
constexpr int cExternalPagesHeight = 250;
constexpr int cCorePagesHeight = 290;

// Favourites' buttons and images: normal and small.
constexpr QSize cFavoriteButton(44, 48);
constexpr QSize cFavoriteImage(36, 40);
constexpr float cFavoriteScale = 1.5f;
constexpr QSize cFavoriteButtonSmall(36, 32);
constexpr QSize cFavoriteImageSmall(28, 24);
constexpr float cFavoriteScaleSmall = 1.0f;

// The arrow buttons' tags on the Extend, Page and Layout pages, and on the Standard page.
constexpr int cArrowUp = 1;
constexpr int cArrowDown = 2;
constexpr int cArrowLeft = 3;
constexpr int cArrowRight = 4;
// The arrows add 1 to 4 to this and get tags 87 to 90, between the durations, which end at 85, and
// the notation tags that start again at 91.
constexpr int cStandardArrowTagBase = 86;

// The Standard page's notes: name suffix, tag of note 1, voice-text octave marks, hint's register.
struct TNoteRow
{
    const char* Suffix;
    // The note with digit n has tag FirstTag + n - 1, so each row takes seven tags in a run.
    int FirstTag;
    const char* Octave;
    const char* Register;
};
// The order of the rows is tied to noteRowAt in BuildStandardPage. The tag runs must not overlap
// each other or the other buttons' tags, since StandardButton returns the first match and
// SetStandardButtonGlyphs picks the picture by tag.
constexpr TNoteRow cNoteRows[] = {
    {"g", 14, "'", "高音"}, {"", 7, "", "中音"}, {"d", 0, ",", "低音"}, {"dd", 60, ",,", "倍低音"}, {"gg", 70, "''", "倍高音"},
};
constexpr int cFirstFullOnlyRow = 3;

// A duration button: name, tag, voice text of its picture, hint.
struct TDurationButton
{
    const char* Name;
    int Tag;
    const char* Voice;
    const char* Hint;
};
// Nine entries fill the nine columns of their grid row. Dashes in the voice text matter: "1 - -"
// has two, which sends the picture to MakeDashedNoteImage, while "1_." has none and is drawn as
// voice text.
constexpr TDurationButton cDurationButtons[] = {
    {"sbtn1th", 80, "1 - - -", "全音符"},    {"sbtn2thDot", 79, "1 - -", "附点二分音符"},
    {"sbtn2th", 78, "1 -", "二分音符"},      {"sbtn4thDot", 81, "1.", "附点四分音符"},
    {"sbtn4th", 77, "1", "四分音符"},        {"sbtn8thDot", 85, "1_.", "附点八分音符"},
    {"sbtn8th", 82, "1_", "八分音符"},       {"sbtn16th", 83, "1__", "十六分音符"},
    {"sbtn32th", 84, "1___", "三十二分音符"},
};

// A notation button shown with a short caption.
struct TNotationButton
{
    const char* Name;
    int Tag;
    const char* Caption;
    const char* Hint;
};
// Listed in grid order, following the rest button. The entry with tag 37 has no hint here because
// UpdateButtonHint gives it the text of BackSpaceHint.
constexpr TNotationButton cNotationButtons[] = {
    {"sbtnRightline", 28, "增时线", "给光标音符添加增时线(延长一拍)."},
    {"sbtnRightDot", 31, "附点", "给光标音符添加或去掉附点."},
    {"sbtnUnderline", 30, "减时线", "给光标音符添加减时线(时值减半)."},
    {"sbtnAccidental", 29, "变音", "切换光标音符的变音记号(升号、降号、还原号)."},
    {"sbtnOctaveUp", 91, "高八度", "光标音符升高八度."},
    {"sbtnOctaveDown", 92, "低八度", "光标音符降低八度."},
    {"sbtnKuoHaoLeft", 95, "(", "插入左括号."},
    {"sbtnKuoHaoRight", 96, ")", "插入右括号."},
    {"sbtnBarline", 26, "小节线", "插入小节线."},
    {"sbtnToggleDVGroup", 25, "组合", "切换光标处音符的音值组合."},
    {"sbtnAddOrRemoveArc", 40, "连线", "给选区添加或去掉连音线."},
    {"sbtnX", 94, "X", "插入节奏音符X."},
    {"sbtnReturn", 93, "换行", "在光标处换行."},
    {"sbtnBackSapce", 37, "退格", ""},
};

// The texts, the names and the cells in MakeArrowPad share one index: up, down, left, right.
// Reordering one of them alone would put the wrong sign or name on a button.
const char* const cArrowTexts[] = {"↑", "↓", "←", "→"};
const char* const cArrowNames[] = {"Up", "Down", "Left", "Right"};
// Indexed by edit mode, which is also the tab index, and used to build object names such as
// "tsPage" and "sbtnUp_Page".
const char* const cEditModeNames[] = {"Standard", "Extend", "Page", "Layout"};

// White pixels become transparent, as an image list with white as its transparent colour keeps them.
QPixmap ToTransparentWhite(const QImage& AImage)
{
    // The loop reads pixels as QRgb, so the image is first brought to the 32-bit format with
    // plain, not premultiplied, colours.
    QImage image = AImage.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
    {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0x00FFFFFFu) == 0x00FFFFFFu)
                line[x] = 0;
    }
    return QPixmap::fromImage(image);
}

QImage WhiteImage(const QSize& ASize)
{
    QImage image(ASize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// The scale at which the digit "6" of the usage fills four tenths of an image's width.
float DigitScale(TZvk4FontUsage AUsage, int AImageWidth)
{
    // The digit is measured enlarged and the result scaled back. With an image 30 wide and a digit
    // measured 48 wide at scale 4, the result is 30 * 4 / 48 * 0.4 = 1.0, at which the digit is 12
    // wide, four tenths of 30.
    constexpr float measureScale = 4.0f;
    QImage bitmap = WhiteImage(QSize(AImageWidth, AImageWidth));
    QRect bounds;
    TZvk4HMICommon::DrawFontCharToBmp(AUsage, bitmap, QChar(u'6'), QPoint(0, 0), cBlack, measureScale, bounds, true);
    // Nothing measurable, as when the font gives no ink: the plain scale avoids a division by
    // zero.
    if (bounds.width() <= 0)
        return 1.0f;
    return float(AImageWidth) * measureScale / float(bounds.width()) * 0.4f;
}

// One character of the usage centred in black on white; smaller when it would not fit.
QImage MakeCharImage(TZvk4FontUsage AUsage, QChar AChar, float AScale, int ASize)
{
    QImage bitmap = WhiteImage(QSize(ASize, ASize));
    QRect bounds;
    float scale = AScale;
    // The calls with true serve for their bounds; the one with false at the end puts the character
    // in place.
    TZvk4HMICommon::DrawFontCharToBmp(AUsage, bitmap, AChar, QPoint(0, 0), cBlack, scale, bounds, true);
    if (bounds.isEmpty())
        return bitmap;
    // Leaves a pixel free on each side. For size 30 the room is 28, so a character of 56 by 40 is
    // shrunk by min(28/56, 28/40) = 0.5.
    const int room = ASize - 2;
    if (bounds.width() > room || bounds.height() > room)
    {
        scale *= std::min(float(room) / float(bounds.width()), float(room) / float(bounds.height()));
        // The bounds are measured again because the centring below needs the size at the reduced
        // scale.
        TZvk4HMICommon::DrawFontCharToBmp(AUsage, bitmap, AChar, QPoint(0, 0), cBlack, scale, bounds, true);
    }
    const QPoint at((ASize - bounds.width()) / 2 - 1, (ASize - bounds.height()) / 2);
    TZvk4HMICommon::DrawFontCharToBmp(AUsage, bitmap, AChar, at, cBlack, scale, bounds, false);
    return bitmap;
}

// A note written in the voice text, drawn centred at the scale.
QPixmap MakeNoteImage(const QString& AVoice, float AScale)
{
    QImage image = WhiteImage(cNoteImageSize);
    DrawAttachBranchFromABCTextToImage(image, AVoice, QString(), nssNormal, false, AScale);
    return ToTransparentWhite(image);
}

// The ink box of the pixels darker than mid grey; empty for none.
QRect InkBox(const QImage& AImage)
{
    QRect box;
    for (int y = 0; y < AImage.height(); ++y)
        for (int x = 0; x < AImage.width(); ++x)
            if (qGray(AImage.pixel(x, y)) < 128 && qAlpha(AImage.pixel(x, y)) > 128)
                box |= QRect(x, y, 1, 1);
    // Stays a null rectangle when no pixel is dark and opaque enough, which callers test with
    // isEmpty().
    return box;
}

// A half, dotted half or whole note: the digit followed by its dashes (a voice fragment draws no dashes).
QPixmap MakeDashedNoteImage(int ADashes, float AScale)
{
    // The digit is drawn on an image of its own so that its ink can be measured, then cut out and
    // moved left to make room for the dashes.
    QImage digit = WhiteImage(cNoteImageSize);
    DrawAttachBranchFromABCTextToImage(digit, QStringLiteral("1"), QString(), nssNormal, false, AScale);
    const QRect ink = InkBox(digit);
    QImage image = WhiteImage(cNoteImageSize);
    if (ink.isEmpty())
        return ToTransparentWhite(image);
    constexpr int gap = 3;
    // Half the digit's width but at least 4. With ink 10 wide and three dashes, a dash is 5, the
    // whole is 10 + 3 * (3 + 5) = 34, and in a 40-wide image it starts at x 3 with the dashes at
    // 16, 24 and 32.
    const int dash = std::max(4, ink.width() / 2);
    const int width = ink.width() + ADashes * (gap + dash);
    // Clamped to 0 so that a note wider than the image starts at its left edge and loses dashes on
    // the right, not part of the digit.
    int x = std::max(0, (image.width() - width) / 2);
    QPainter painter(&image);
    painter.drawImage(QPoint(x, ink.top()), digit, ink);
    x += ink.width();
    const int y = ink.center().y();
    for (int i = 0; i < ADashes; ++i)
    {
        x += gap;
        painter.fillRect(QRect(x, y, dash, std::max(1, ink.height() / 10)), Qt::black);
        x += dash;
    }
    // Painting is ended before the image is converted and its pixels are read.
    painter.end();
    return ToTransparentWhite(image);
}

QString NoteHint(const TNoteRow& ARow, int ADigit)
{
    // The middle 1, known by its row's first tag 7, has a hint of its own that also names the
    // shortcut keys; the others are put together from register and digit, as in "插入高音3".
    if (ARow.FirstTag == 7 && ADigit == 1)
        return QStringLiteral("插入中音1。快捷键为A或者1或者小键盘1");
    return QStringLiteral("插入%1%2").arg(QString::fromUtf8(ARow.Register)).arg(ADigit);
}

// Lines joined by line breaks; blocks of lines separated by an empty line; a line break after the last.
QString JoinBlocks(const QList<QStringList>& ABlocks)
{
    // The blocks {a} and {b, c} give "a", an empty line, "b", "c" and a closing line break.
    QStringList blocks;
    for (const QStringList& block : ABlocks)
        blocks << block.join(QLatin1Char('\n'));
    return blocks.join(QStringLiteral("\n\n")) + QLatin1Char('\n');
}

} // namespace

TZvk4FormFloatTool::TZvk4FormFloatTool(QWidget* AParent) : QWidget(AParent)
{
    setObjectName(QStringLiteral("FormFloatTool"));
    TZvk4HMICommon::GeneralSetupForCreatingModalForm(this);
    // setWindowFlags replaces the whole set of flags, so this comes after the shared setup and has
    // the last word.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("浮动工具"));
    // The palette itself takes the keyboard focus, while ApplyNoFocus takes it from the children,
    // so that key presses reach event().
    setFocusPolicy(Qt::StrongFocus);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    // Keeps the window at the size its layout asks for, so folding a panel or hiding a page body
    // changes the window size.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    FPageControlEditMode = new QTabWidget(this);
    FPageControlEditMode->setObjectName(QStringLiteral("PageControlEditMode"));
    FPageControlEditMode->setFixedWidth(cPaletteWidth);
    layout->addWidget(FPageControlEditMode);

    const QString captions[] = {QStringLiteral("标准"), QStringLiteral("扩展"), QStringLiteral("页面"),
                                QStringLiteral("排版")};
    QWidget* pages[4];
    for (int mode = 0; mode < 4; ++mode)
    {
        auto* sheet = new QWidget(FPageControlEditMode);
        sheet->setObjectName(QStringLiteral("ts%1").arg(QString::fromLatin1(cEditModeNames[mode])));
        auto* sheetLayout = new QVBoxLayout(sheet);
        sheetLayout->setContentsMargins(0, 0, 0, 0);
        // The controls go on an inner body and not on the tab sheet itself, because the tab widget
        // manages the sheet's visibility and FitToCurrentPage needs a widget it can hide on its
        // own.
        pages[mode] = new QWidget(sheet);
        sheetLayout->addWidget(pages[mode]);
        FPageBodies << pages[mode];
        auto* pageLayout = new QVBoxLayout(pages[mode]);
        pageLayout->setContentsMargins(2, 2, 2, 2);
        pageLayout->setSpacing(2);
        FPageControlEditMode->addTab(sheet, captions[mode]);
        // The lists need an entry for each mode before the pages are built, as MakeArrowPad and
        // BuildAdjustPage assign by mode index. The radio entries of mode 0 stay null, since the
        // Standard page has no such groups.
        FArrowButtons.append(QList<QAbstractButton*>());
        FFineOrBigger.append(nullptr);
        FPositionOrSize.append(nullptr);
    }
    BuildStandardPage(pages[0]);
    BuildExtendPage(pages[1]);
    BuildAdjustPage(pages[2], 2, QStringLiteral("调整高亮页面符号的位置"));
    BuildAdjustPage(pages[3], 3, QStringLiteral("调整高亮特殊附属符号的位置和大小"));
    // Added after the panels, so that spare height collects below them and they stay together at
    // the top.
    for (QWidget* page : pages)
        qobject_cast<QVBoxLayout*>(page->layout())->addStretch(1);

    FPageControlEditMode->setCurrentIndex(0);
    FitToCurrentPage();
    // Connected after the tabs are added and the first one is chosen, so that building the palette
    // posts no page change message.
    connect(FPageControlEditMode, &QTabWidget::currentChanged, this, &TZvk4FormFloatTool::PageChanged);

    // Needs the finished button list: pictures and captions are chosen by the tags the builders
    // stored.
    SetStandardButtonGlyphs();
    UpdateStandardSymbolButtons_DrumPitch();

    // These calls emit no Toggled, so ModifyHeight must follow to apply the rules. With the notes
    // open and both panels below them folded, it shows the full set of note rows.
    FPanelNotes->SetExpanded(true);
    FPanelExtendAdjust->SetExpanded(true);
    FPanelCore->SetExpanded(true);
    FPanelDrumPitch->SetExpanded(false);
    FPanelMoveAndAdjust->SetExpanded(false);
    FPanelExternal->SetExpanded(false);
    FPanelFavoriteKeys->SetExpanded(false);
    ModifyHeight();
    // Reaches the widgets that exist by now; the Extend page gets its symbol buttons later and
    // EnsureExtendPageBuilt repeats this for them.
    ApplyNoFocus(this);
}

TZvk4FormFloatTool::~TZvk4FormFloatTool() = default;

// ---- building ----

QAbstractButton* TZvk4FormFloatTool::MakeStandardButton(QWidget* AParent, const QString& AName, int ATag,
                                                        const QString& AHint, bool bNote)
{
    auto* button = new QToolButton(AParent);
    button->setObjectName(AName);
    button->setProperty("tag", ATag);
    button->setToolTip(AHint);
    button->setFixedSize(cStandardButtonSize);
    button->setAutoRaise(false);
    // A note button reports press and release separately, so the receiver can tell how long it is
    // held; the others report a finished click. ATag is captured by value, as the handlers outlive
    // this call.
    if (bNote)
    {
        connect(button, &QToolButton::pressed, this,
                [this, ATag] { Post(MyWM_FloatToolPageStandard_Basic_NoteButtonMouseDown, ATag, 0); });
        connect(button, &QToolButton::released, this,
                [this, ATag] { Post(MyWM_FloatToolPageStandard_Basic_NoteButtonMouseUp, ATag, 0); });
    }
    else
        connect(button, &QToolButton::clicked, this,
                [this, ATag] { Post(MyWM_FloatToolPageStandard_Basic_NonNoteButtonClick, ATag, 0); });
    // Membership in this list is what makes the button visible to StandardButton and
    // SetStandardButtonGlyphs.
    FStandardButtons.append(button);
    return button;
}

void TZvk4FormFloatTool::BuildStandardPage(QWidget* APage)
{
    auto* pageLayout = qobject_cast<QVBoxLayout*>(APage->layout());

    FPanelNotes = new TZvk4CategoryPanel(QStringLiteral("音符"), APage);
    FPanelNotes->setObjectName(QStringLiteral("cpStandard_Notes"));
    auto* grid = new QGridLayout(FPanelNotes->Content());
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSpacing(1);
    int row = 0;
    auto addRowWidget = [&](QWidget* AWidget, int ARow, int AColumn) {
        // The buttons are created as children of the page, and the layout moves them to the
        // panel's content widget, so they disappear with it when the panel is folded.
        grid->addWidget(AWidget, ARow, AColumn);
        // Rows from 6 down are remembered as the part of the panel that ModifyHeight hides in the
        // compact form.
        if (ARow >= 6)
            FNotesFullOnly << AWidget;
    };
    // High, middle and low notes; the two outer octaves come below the other buttons.
    const int noteRowAt[] = {0, 1, 2, 6, 7};
    for (int r = 0; r < 5; ++r)
    {
        const TNoteRow& noteRow = cNoteRows[r];
        for (int digit = 1; digit <= cNoteSpan; ++digit)
        {
            const QString name = QStringLiteral("sbtn%1%2").arg(digit).arg(QString::fromLatin1(noteRow.Suffix));
            // The high 3, for example, gets tag 14 + 3 - 1 = 16 and stands in column 2 of row 0.
            addRowWidget(MakeStandardButton(APage, name, noteRow.FirstTag + digit - 1, NoteHint(noteRow, digit), true),
                         noteRowAt[r], digit - 1);
        }
    }
    row = 3;
    for (int i = 0; i < int(std::size(cDurationButtons)); ++i)
        addRowWidget(MakeStandardButton(APage, QString::fromLatin1(cDurationButtons[i].Name), cDurationButtons[i].Tag,
                                        QStringLiteral("设置光标音符的时值为%1.")
                                            .arg(QString::fromUtf8(cDurationButtons[i].Hint)),
                                        false),
                     row, i);
    // The rest leads the notation buttons.
    addRowWidget(MakeStandardButton(APage, QStringLiteral("sbtn0"), 21,
                                    QStringLiteral("插入休止符。快捷键为0或K"), false),
                 4, 0);
    for (int i = 0; i < int(std::size(cNotationButtons)); ++i)
    {
        const TNotationButton& b = cNotationButtons[i];
        // The rest has taken the first cell, so positions are shifted by one: entry 7 has at = 8
        // and ends row 4, and entry 8 has at = 9 and starts row 5.
        const int at = i + 1;
        addRowWidget(MakeStandardButton(APage, QString::fromLatin1(b.Name), b.Tag, QString::fromUtf8(b.Hint), false),
                     4 + at / cStandardColumns, at % cStandardColumns);
    }
    row = 8;
    for (const QString& text : {QStringLiteral("按下Ctrl点击音符按钮,给光标音符添加倚音."),
                                QStringLiteral("按下Alt点击音符按钮,给光标音符添加和弦."),
                                QStringLiteral("按下Shift点击音符按钮,插入带升号的音符.")})
    {
        auto* label = new QLabel(text, FPanelNotes->Content());
        grid->addWidget(label, row++, 0, 1, cStandardColumns);
        // The labels span several columns and do not pass through addRowWidget, so they are added
        // to the compact-form list by hand.
        FNotesFullOnly << label;
    }

    FPanelDrumPitch = new TZvk4CategoryPanel(QStringLiteral("锣鼓经收藏夹"), APage);
    FPanelDrumPitch->setObjectName(QStringLiteral("cpStandard_DrumPitch"));
    {
        auto* v = new QVBoxLayout(FPanelDrumPitch->Content());
        v->setContentsMargins(2, 2, 2, 2);
        auto* buttons = new QHBoxLayout();
        auto* help = new QPushButton(QStringLiteral("帮助"), FPanelDrumPitch->Content());
        help->setObjectName(QStringLiteral("btnHelp_DrumPitch"));
        connect(help, &QPushButton::clicked, this, [] { TZvk4DialogMessages::Show(HelpText_FavoriteDrumPitch()); });
        auto* operate = new QPushButton(QStringLiteral("操作"), FPanelDrumPitch->Content());
        operate->setObjectName(QStringLiteral("btnOperate_DrumPitch"));
        // This call also sets FDrumPitchSmallItem, which SetSmallSizeButton_ForFavoriteDrumPitch
        // uses without a null test.
        FFavoriteDrumPitchMenu = MakeFavoritesMenu(false);
        operate->setMenu(FFavoriteDrumPitchMenu);
        buttons->addWidget(help);
        buttons->addWidget(operate);
        buttons->addStretch(1);
        v->addLayout(buttons);
        // An empty holder that keeps the place of the button group, so RenewFavoriteGroup can
        // delete and recreate the group without touching the row of buttons above.
        FDrumPitchHost = new QWidget(FPanelDrumPitch->Content());
        auto* host = new QVBoxLayout(FDrumPitchHost);
        host->setContentsMargins(0, 0, 0, 0);
        v->addWidget(FDrumPitchHost);
    }

    FPanelMoveAndAdjust = new TZvk4CategoryPanel(QStringLiteral("移动调整"), APage);
    FPanelMoveAndAdjust->setObjectName(QStringLiteral("cpStandard_MoveAndAdjust"));
    {
        auto* h = new QHBoxLayout(FPanelMoveAndAdjust->Content());
        h->setContentsMargins(2, 2, 2, 2);
        h->addWidget(MakeArrowPad(FPanelMoveAndAdjust->Content(), 0));
        auto* checks = new QVBoxLayout();
        FTranslucent = new QCheckBox(QStringLiteral("窗体半透明"), FPanelMoveAndAdjust->Content());
        FTranslucent->setObjectName(QStringLiteral("chkTranslucent"));
        connect(FTranslucent, &QCheckBox::toggled, this,
                [this](bool bOn) { setWindowOpacity(bOn ? 128.0 / 255.0 : 1.0); });
        // Has no handler: StandardArrowClicked reads its state when an arrow is clicked.
        FShiftSelection = new QCheckBox(QStringLiteral("Shift (选区)"), FPanelMoveAndAdjust->Content());
        FShiftSelection->setObjectName(QStringLiteral("chkShiftSelection"));
        checks->addWidget(FTranslucent);
        checks->addWidget(FShiftSelection);
        checks->addStretch(1);
        h->addLayout(checks);
        h->addStretch(1);
    }

    // The order in this list is the order on the page. Each fold or unfold by the user runs the
    // same rules for the whole page.
    for (TZvk4CategoryPanel* panel : {FPanelNotes, FPanelDrumPitch, FPanelMoveAndAdjust})
    {
        pageLayout->addWidget(panel);
        FPanels << panel;
        connect(panel, &TZvk4CategoryPanel::Toggled, this, &TZvk4FormFloatTool::StandardPanelToggled);
    }
}

QWidget* TZvk4FormFloatTool::MakeArrowPad(QWidget* AParent, int AEditMode)
{
    auto* pad = new QWidget(AParent);
    auto* grid = new QGridLayout(pad);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(1);
    const QPoint cells[] = {{1, 0}, {1, 2}, {0, 1}, {2, 1}}; // column, row of up, down, left, right
    QList<QAbstractButton*> arrows;
    for (int i = 0; i < 4; ++i)
    {
        auto* button = new QToolButton(pad);
        // On the Standard page left, with i = 2, gets tag 86 + 2 + 1 = 89; on the other pages it
        // gets 3. The Standard tags must differ from those of the notes because they share one
        // button list.
        const int tag = AEditMode == 0 ? cStandardArrowTagBase + i + 1 : i + 1;
        button->setObjectName(QStringLiteral("sbtn%1_%2")
                                  .arg(QString::fromLatin1(cArrowNames[i]), QString::fromLatin1(cEditModeNames[AEditMode])));
        button->setProperty("tag", tag);
        button->setText(QString::fromUtf8(cArrowTexts[i]));
        button->setFixedSize(36, 30);
        grid->addWidget(button, cells[i].y(), cells[i].x());
        arrows << button;
        if (AEditMode == 0)
        {
            // These arrows act as cursor keys sent to the host, so they pass the plain number 1 to
            // 4 and not their tag; the arrows of the other pages post a message of their page with
            // the tag.
            connect(button, &QToolButton::clicked, this, [this, i] { StandardArrowClicked(i + 1); });
            FStandardButtons << button;
        }
        else
        {
            const int message = AEditMode == 1   ? MyWM_FloatToolPageExtend_Change_ButtonClick
                                : AEditMode == 2 ? MyWM_FloatToolPagePage_Change_ButtonClick
                                                 : MyWM_FloatToolPageLayout_Change_ButtonClick;
            connect(button, &QToolButton::clicked, this, [this, message, tag] { Post(message, tag, 0); });
        }
    }
    // Stored in the order up, down, left, right, so ArrowButton can reach an arrow with its tag
    // minus 1.
    FArrowButtons[AEditMode] = arrows;
    return pad;
}

QWidget* TZvk4FormFloatTool::BuildAdjustPage(QWidget* APage, int AEditMode, const QString& ACaption)
{
    auto* panel = new TZvk4CategoryPanel(ACaption, APage);
    panel->setObjectName(QStringLiteral("cp%1_Adjust").arg(QString::fromLatin1(cEditModeNames[AEditMode])));
    auto* h = new QHBoxLayout(panel->Content());
    h->setContentsMargins(2, 2, 2, 2);
    h->addWidget(MakeArrowPad(panel->Content(), AEditMode));
    auto* radios = new QVBoxLayout();
    const QString mode = QString::fromLatin1(cEditModeNames[AEditMode]);
    auto makeGroup = [&](const QString& AName, const QStringList& AItems) {
        auto* box = new QGroupBox(panel->Content());
        box->setObjectName(AName);
        // The id of the chosen radio button is what FineOrBiggerIndex and PositionOrSizeIndex
        // return. The button with id 0 must exist, as it is checked on the next lines without a
        // null test.
        QButtonGroup* group = TZvk4HMICommon::AddRadioGroup(this, box, AItems, 2);
        group->setObjectName(AName);
        group->button(0)->setChecked(true);
        radios->addWidget(box);
        return group;
    };
    // The groups are stacked in the order they are made, so the Extend page shows fine or coarse
    // first and the other pages show position or size first.
    if (AEditMode != 1)
    {
        FPositionOrSize[AEditMode] =
            makeGroup(QStringLiteral("rdgPositionOrSize_%1").arg(mode), {QStringLiteral("位置"), QStringLiteral("大小")});
        FFineOrBigger[AEditMode] =
            makeGroup(QStringLiteral("rdgFineOrBigger_%1").arg(mode), {QStringLiteral("微调"), QStringLiteral("粗调")});
    }
    else
    {
        FFineOrBigger[AEditMode] =
            makeGroup(QStringLiteral("rdgFineOrBigger_%1").arg(mode), {QStringLiteral("微调"), QStringLiteral("粗调")});
        FPositionOrSize[AEditMode] =
            makeGroup(QStringLiteral("rdgPositionOrSize_%1").arg(mode), {QStringLiteral("位置"), QStringLiteral("大小")});
    }
    radios->addStretch(1);
    h->addLayout(radios);
    h->addStretch(1);
    qobject_cast<QVBoxLayout*>(APage->layout())->addWidget(panel);
    // Registered for the lookup in Panel, but its Toggled is not connected here, so folding it
    // leaves the other panels as they are.
    FPanels << panel;
    return panel;
}

void TZvk4FormFloatTool::BuildExtendPage(QWidget* APage)
{
    // Kept for EnsureExtendPageBuilt, which turns off the focus of the controls it adds to this
    // page.
    FExtendPage = APage;
    auto* pageLayout = qobject_cast<QVBoxLayout*>(APage->layout());

    FPanelFavoriteKeys = new TZvk4CategoryPanel(QStringLiteral("符号收藏夹"), APage);
    FPanelFavoriteKeys->setObjectName(QStringLiteral("cpExtend_FavoriteKeys"));
    {
        auto* v = new QVBoxLayout(FPanelFavoriteKeys->Content());
        v->setContentsMargins(2, 2, 2, 2);
        auto* buttons = new QHBoxLayout();
        auto* help = new QPushButton(QStringLiteral("帮助"), FPanelFavoriteKeys->Content());
        help->setObjectName(QStringLiteral("btnHelp_FavoriteKeys"));
        connect(help, &QPushButton::clicked, this, [] { TZvk4DialogMessages::Show(HelpText_FavoriteKeys()); });
        auto* operate = new QPushButton(QStringLiteral("操作"), FPanelFavoriteKeys->Content());
        operate->setObjectName(QStringLiteral("btnOperate_FavoriteKeys"));
        // Sets FFavoriteKeysSmallItem and the list of group actions as well as the menu.
        FFavoriteKeysMenu = MakeFavoritesMenu(true);
        operate->setMenu(FFavoriteKeysMenu);
        buttons->addWidget(help);
        buttons->addWidget(operate);
        buttons->addStretch(1);
        v->addLayout(buttons);
        FFavoriteKeysHost = new QWidget(FPanelFavoriteKeys->Content());
        auto* host = new QVBoxLayout(FFavoriteKeysHost);
        host->setContentsMargins(0, 0, 0, 0);
        v->addWidget(FFavoriteKeysHost);
    }
    FFavoriteKeysPopupMenu = new QMenu(this);
    FFavoriteKeysPopupMenu->setObjectName(QStringLiteral("pmFavoriteKeys"));
    {
        const QString items[] = {QStringLiteral("添加此符号到乐谱"), QStringLiteral("替换成乐谱中的高亮符号"),
                                 QStringLiteral("清空该符号"), QStringLiteral("保存该组符号"), QStringLiteral("更多命令…")};
        for (int i = 0; i < 5; ++i)
        {
            // The position i is the command number in the switch of FavoriteKeysPopupChosen, so
            // the texts and the cases must keep the same order.
            QAction* action = FFavoriteKeysPopupMenu->addAction(items[i]);
            connect(action, &QAction::triggered, this, [this, i] { FavoriteKeysPopupChosen(i); });
        }
    }

    FPanelExternal = new TZvk4CategoryPanel(QStringLiteral("外部符号"), APage);
    FPanelExternal->setObjectName(QStringLiteral("cpExtend_External"));
    {
        auto* v = new QVBoxLayout(FPanelExternal->Content());
        v->setContentsMargins(2, 2, 2, 2);
        FPageControlExtendExternalSymbols = new QTabWidget(FPanelExternal->Content());
        FPageControlExtendExternalSymbols->setObjectName(QStringLiteral("PageControlExtendExternalSymbols"));
        FPageControlExtendExternalSymbols->setFixedHeight(cExternalPagesHeight);
        v->addWidget(FPageControlExtendExternalSymbols);
    }

    FPanelCore = new TZvk4CategoryPanel(QStringLiteral("内部符号(扩展符号)"), APage);
    FPanelCore->setObjectName(QStringLiteral("cpExtend_Core"));
    {
        // The layout is made now though it stays empty: EnsureExtendPageBuilt adds the core symbol
        // pages to it later.
        auto* v = new QVBoxLayout(FPanelCore->Content());
        v->setContentsMargins(2, 2, 2, 2);
        // Holds the height of the pages that come later, so the panel keeps its size when they are
        // added.
        FPanelCore->Content()->setMinimumHeight(cCorePagesHeight);
    }

    // These three panels exclude one another in ExtendPanelToggled; the adjust panel made below is
    // left out of that and stays under them.
    for (TZvk4CategoryPanel* panel : {FPanelFavoriteKeys, FPanelExternal, FPanelCore})
    {
        pageLayout->addWidget(panel);
        FPanels << panel;
        connect(panel, &TZvk4CategoryPanel::Toggled, this, [this, panel] { ExtendPanelToggled(panel); });
    }
    FPanelExtendAdjust =
        qobject_cast<TZvk4CategoryPanel*>(BuildAdjustPage(APage, 1, QStringLiteral("调整高亮符号的位置和大小")));
}

void TZvk4FormFloatTool::EnsureExtendPageBuilt()
{
    if (FbExtendPageBuilt)
        return;
    // Set before the updates, because both of them return at once while it is false and the page
    // would stay without buttons.
    FbExtendPageBuilt = true;
    UpdateExtendSymbolButtons_FavoriteKeys();
    UpdateExtendSymbolButtons_External();
    FPageControlExtendCoreSymbols = new TZvk4PageControlCoreSymbol({}, FPanelCore->Content());
    FPageControlExtendCoreSymbols->setFixedHeight(cCorePagesHeight);
    FPanelCore->Content()->layout()->addWidget(FPageControlExtendCoreSymbols);
    connect(FPageControlExtendCoreSymbols, &TZvk4PageControlCoreSymbol::CoreSymbolClicked, this,
            [this](int AGroupID, int AIndexAndUnicode) {
                Post(MyWM_FloatToolPageExtend_ExtendSymbols_ButtonClick_Core, AGroupID, AIndexAndUnicode);
            });
    // The constructor's pass over the children ran before these widgets existed.
    ApplyNoFocus(FExtendPage);
}

// Builds the menu behind an operate button. Most entries post their index as the second message
// parameter; the entries that add items show a help text or call the host directly, and loading
// favourite keys becomes a submenu of groups.
QMenu* TZvk4FormFloatTool::MakeFavoritesMenu(bool bFavoriteKeys)
{
    auto* menu = new QMenu(this);
    menu->setObjectName(bFavoriteKeys ? QStringLiteral("pmFavoriteKeysOperate")
                                      : QStringLiteral("pmFavoriteDrumPitchOperate"));
    if (bFavoriteKeys)
        connect(menu->addAction(QStringLiteral("添加符号…")), &QAction::triggered, this,
                [] { TZvk4DialogMessages::Show(HelpText_AddFavoriteKeys()); });
    else
    {
        connect(menu->addAction(QStringLiteral("添加外部锣鼓经…")), &QAction::triggered, this, [] {
            if (IZvk4DialogHost* host = IZvk4DialogHost::Current())
                host->Operation_AppendFavoriteDrumPitchItem_External_WithDialog();
        });
        connect(menu->addAction(QStringLiteral("添加内部锣鼓经…")), &QAction::triggered, this, [] {
            if (IZvk4DialogHost* host = IZvk4DialogHost::Current())
                host->Operation_AppendFavoriteDrumPitchItem_Internal_WithDialog();
        });
    }
    menu->addSeparator();
    const QString items[] = {QStringLiteral("示范用例"), QStringLiteral("全部清空"), QStringLiteral("保存"),
                             QStringLiteral("加载"), QStringLiteral("从文档加载"), QStringLiteral("使用小按钮")};
    const int message = bFavoriteKeys ? MyWM_FloatToolPageExtend_Change_ButtonClick
                                      : MyWM_FloatToolPageStandard_DrumPitch_ButtonClick;
    // On the Extend page the menu shares its message with the arrows, which use 1 to 4 as first
    // parameter, so 5 marks the menu. Saving favourite keys, item 2, is posted as (5, 2), and for
    // the drum pitch menu as (86, 2).
    const int wParam = bFavoriteKeys ? 5 : 86;
    for (int tag = 0; tag < 6; ++tag)
    {
        // This menu loads from numbered groups, so item 3 becomes a submenu and posts nothing
        // itself; the drum pitch menu keeps it as an ordinary entry.
        if (bFavoriteKeys && tag == 3)
        {
            // The groups: the one chosen is loaded and checked; choosing the checked one loads it again.
            QMenu* groups = menu->addMenu(items[tag]);
            groups->menuAction()->setProperty("tag", tag);
            auto* exclusive = new QActionGroup(groups);
            for (int group = 0; group < 4; ++group)
            {
                QAction* action = groups->addAction(QStringLiteral("第%1组").arg(group + 1));
                action->setProperty("tag", group);
                action->setCheckable(true);
                exclusive->addAction(action);
                // Bound to triggered, which setChecked does not emit, so CheckFavoriteKeysGroup
                // can move the check mark without loading a group.
                connect(action, &QAction::triggered, this, [this, group] { LoadFavoriteKeysGroup(group); });
                FFavoriteKeysGroupItems << action;
            }
            // The group the host holds now (a key may have loaded another).
            const auto checkCurrent = [this] {
                IZvk4DialogHost* host = IZvk4DialogHost::Current();
                // Without a host the first group is shown as checked.
                CheckFavoriteKeysGroup(host ? host->FavoriteKey_GetGroup() : 0);
            };
            // Runs once here, when the four actions are in the list, and again each time the
            // submenu is about to open.
            checkCurrent();
            connect(groups, &QMenu::aboutToShow, this, checkCurrent);
            continue;
        }
        QAction* action = menu->addAction(items[tag]);
        action->setProperty("tag", tag);
        // The small-button entry relies on triggered too: the setChecked calls in the two
        // SetSmallSizeButton methods update its mark without posting a message back.
        connect(action, &QAction::triggered, this, [this, message, wParam, tag] { Post(message, wParam, tag); });
        if (tag == 5)
        {
            action->setCheckable(true);
            (bFavoriteKeys ? FFavoriteKeysSmallItem : FDrumPitchSmallItem) = action;
        }
    }
    return menu;
}

void TZvk4FormFloatTool::SetStandardButtonGlyphs()
{
    const TZvk4ProbeDest dest;
    const float scale = GetPreviewScale() * 1.2f;
    for (QAbstractButton* button : std::as_const(FStandardButtons))
    {
        const int tag = button->property("tag").toInt();
        QString voice;
        // Turns the tag back into voice text: 16 lies in the run that starts at 14, so it gives
        // "3" with one high mark, and 63 lies in the run from 60, so it gives "4" with two low
        // marks.
        for (const TNoteRow& row : cNoteRows)
            if (tag >= row.FirstTag && tag < row.FirstTag + cNoteSpan)
                voice = QString::number(tag - row.FirstTag + 1) + QString::fromLatin1(row.Octave);
        if (tag == 21)
            voice = QStringLiteral("0");
        for (const TDurationButton& d : cDurationButtons)
            if (d.Tag == tag)
                voice = QString::fromLatin1(d.Voice);
        auto* tool = qobject_cast<QToolButton*>(button);
        if (!voice.isEmpty())
        {
            // Whole, half and dotted half notes contain dashes and need the separate drawing,
            // because the voice drawing leaves the dashes out.
            const int dashes = int(voice.count(QLatin1Char('-')));
            const QPixmap image = dashes > 0 ? MakeDashedNoteImage(dashes, scale) : MakeNoteImage(voice, scale);
            tool->setIconSize(image.size());
            tool->setIcon(QIcon(image));
            continue;
        }
        // Reached by buttons without voice text. The arrows, tags 87 to 90, match no entry and
        // keep the signs they were given in MakeArrowPad.
        for (const TNotationButton& b : cNotationButtons)
            if (b.Tag == tag)
                tool->setText(QString::fromUtf8(b.Caption));
    }
    UpdateButtonHint();
}

void TZvk4FormFloatTool::ApplyNoFocus(QWidget* ARoot)
{
    // findChildren goes down through all levels, but the root is not among its results and keeps
    // its own focus policy.
    for (QWidget* child : ARoot->findChildren<QWidget*>())
        child->setFocusPolicy(Qt::NoFocus);
}

// ---- favourites ----

QList<QPixmap> TZvk4FormFloatTool::MakeFavoriteImages(bool bFavoriteKeys, bool bSmall) const
{
    IZvk4DialogHost* host = IZvk4DialogHost::Current();
    const QSize size = bSmall ? cFavoriteImageSmall : cFavoriteImage;
    const float scale = bSmall ? cFavoriteScaleSmall : cFavoriteScale;
    QFont keyFont = font();
    keyFont.setPixelSize(10);
    QList<QPixmap> images;
    for (int i = 0; i < cFavoriteCount; ++i)
    {
        // A picture is made for each index even without a host; it is then all white, so it
        // becomes fully transparent and the button looks empty.
        QImage bitmap = WhiteImage(size);
        if (bFavoriteKeys && host)
        {
            // The key name is painted first, under the symbol. The block ends the painter before
            // the host draws into the same bitmap, since an image takes one active painter at a
            // time.
            QPainter painter(&bitmap);
            painter.setFont(keyFont);
            painter.setPen(Qt::blue);
            painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignLeft | Qt::AlignTop,
                             host->FavoriteKey_GetKeyNameFromItemIndex(i));
        }
        if (host)
        {
            if (bFavoriteKeys)
                host->FavoriteKey_DrawSymbol_FromItemIndex(i, bitmap, scale);
            else
                host->FavoriteDrumPitch_DrawSymbol_FromItemIndex(i, bitmap, scale);
        }
        images << ToTransparentWhite(bitmap);
    }
    return images;
}

TZvk4GlyphButtonGroup* TZvk4FormFloatTool::RenewFavoriteGroup(TZvk4GlyphButtonGroup* AGroup, bool bSmall,
                                                              bool bFavoriteKeys)
{
    const QSize size = bSmall ? cFavoriteButtonSmall : cFavoriteButton;
    // An existing group of the right size is kept with its connections; just its images and hints
    // are replaced by the caller.
    if (AGroup && AGroup->ButtonSize() == size)
        return AGroup;
    // The caller must store the returned pointer, because the old group is gone from here on.
    // Deleting null on the first call does nothing.
    delete AGroup;
    QWidget* host = bFavoriteKeys ? FFavoriteKeysHost : FDrumPitchHost;
    auto* group = new TZvk4GlyphButtonGroup(0, size, cFavoriteCount, host);
    group->setObjectName(bFavoriteKeys ? QStringLiteral("ButtonGroupFavoriteKeys")
                                       : QStringLiteral("ButtonGroupFavoriteDrumPitch"));
    host->layout()->addWidget(group);
    const int message = bFavoriteKeys ? MyWM_FloatToolPageExtend_ExtendSymbols_ButtonClick_FavoriteKeys
                                      : MyWM_FloatToolPageStandard_ButtonClick_FavoriteDrumPitch;
    // Dies with the group, so the captured pointer is valid whenever the handler runs. It posts
    // the group's tag, 0 here, and the index of the button.
    connect(group, &TZvk4GlyphButtonGroup::ButtonClicked, this,
            [this, group, message](int AIndex) { Post(message, group->Tag(), AIndex); });
    if (bFavoriteKeys)
        connect(group, &TZvk4GlyphButtonGroup::ButtonRightPressed, this, &TZvk4FormFloatTool::FavoriteKeysRightPressed);
    return group;
}

void TZvk4FormFloatTool::UpdateStandardSymbolButtons_DrumPitch()
{
    // The images, the button group and its flag must agree in size, so the same flag goes to both
    // calls.
    ImageList_StandardSymbols_DrumPitch = MakeFavoriteImages(false, FbSmallSizeButton_ForFavoriteDrumPitch);
    FDrumPitchButtons = RenewFavoriteGroup(FDrumPitchButtons, FbSmallSizeButton_ForFavoriteDrumPitch, false);
    FDrumPitchButtons->SetImages(ImageList_StandardSymbols_DrumPitch);
    // A newly made group has no hints yet, so they are filled in after each refresh.
    UpdateButtonHint();
}

void TZvk4FormFloatTool::UpdateExtendSymbolButtons_FavoriteKeys()
{
    // Until the page is built a change of size just stays in the flag, and EnsureExtendPageBuilt
    // calls this again to apply it.
    if (!FbExtendPageBuilt)
        return;
    ImageList_ExtendSymbols_FavoriteKeys = MakeFavoriteImages(true, FbSmallSizeButton_ForFavoriteKeys);
    FFavoriteKeysButtons = RenewFavoriteGroup(FFavoriteKeysButtons, FbSmallSizeButton_ForFavoriteKeys, true);
    FFavoriteKeysButtons->SetImages(ImageList_ExtendSymbols_FavoriteKeys);
    UpdateButtonHint();
}

void TZvk4FormFloatTool::UpdateExtendSymbolButtons_External()
{
    if (!FbExtendPageBuilt)
        return;
    // Measured with the first of the two fonts and used for both, so the characters of both pages
    // share one scale.
    const float scale = DigitScale(fuAttachText3, cExternalImageSize);
    ImageList_ExtendSymbols_External.clear();
    // One flat list with the fonts one after the other: the first perPage images belong to page 0
    // and the next perPage to page 1. The split at the end depends on this order.
    for (TZvk4FontUsage usage : {fuAttachText3, fuAttachText4})
        for (int code = cFirstExternalChar; code <= cLastExternalChar; ++code)
            ImageList_ExtendSymbols_External << ToTransparentWhite(
                MakeCharImage(usage, QChar(code), scale, cExternalImageSize));
    // The last character is included, hence the 1: codes 33 to 35 would make 3 buttons.
    constexpr int perPage = cLastExternalChar - cFirstExternalChar + 1;
    // The tabs are made on the first call; later calls find them and replace the images alone.
    if (FExternalButtons.isEmpty())
        for (int page = 0; page < 2; ++page)
        {
            auto* area = new QScrollArea(FPageControlExtendExternalSymbols);
            // The pages stand for text fonts 3 and 4, so their names and captions add 3 to the
            // page index, while the group tag in the message stays 0 or 1.
            area->setObjectName(QStringLiteral("tsExternalSymbols%1").arg(page + 3));
            area->setWidgetResizable(true);
            area->setFrameShape(QFrame::NoFrame);
            area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            auto* group = new TZvk4GlyphButtonGroup(page, QSize(cExternalButtonSize, cExternalButtonSize), perPage, area);
            group->setObjectName(QStringLiteral("ButtonGroupExternal%1").arg(page));
            QStringList hints;
            for (int code = cFirstExternalChar; code <= cLastExternalChar; ++code)
                hints << ExternalCharHint(code);
            group->SetHints(hints);
            connect(group, &TZvk4GlyphButtonGroup::ButtonClicked, this, [this, group](int AIndex) {
                Post(MyWM_FloatToolPageExtend_ExtendSymbols_ButtonClick_External, group->Tag(), AIndex);
            });
            area->setWidget(group);
            FPageControlExtendExternalSymbols->addTab(area, QStringLiteral("特殊文字%1").arg(page + 3));
            FExternalButtons << group;
        }
    for (int page = 0; page < FExternalButtons.size(); ++page)
        FExternalButtons[page]->SetImages(ImageList_ExtendSymbols_External.mid(page * perPage, perPage));
}

TZvk4GlyphButtonGroup* TZvk4FormFloatTool::ExternalButtons(int APageTag) const
{
    // value() gives null for a tag out of range and also before the Extend page is built.
    return FExternalButtons.value(APageTag);
}

void TZvk4FormFloatTool::ToggleSmallSizeButton_ForFavoriteDrumPitch()
{
    SetSmallSizeButton_ForFavoriteDrumPitch(!FbSmallSizeButton_ForFavoriteDrumPitch);
}

void TZvk4FormFloatTool::ToggleSmallSizeButton_ForFavoriteKeys()
{
    SetSmallSizeButton_ForFavoriteKeys(!FbSmallSizeButton_ForFavoriteKeys);
}

void TZvk4FormFloatTool::SetSmallSizeButton_ForFavoriteDrumPitch(bool Value)
{
    // Stops before the images are drawn again and the buttons rebuilt for nothing.
    if (Value == FbSmallSizeButton_ForFavoriteDrumPitch)
        return;
    FbSmallSizeButton_ForFavoriteDrumPitch = Value;
    FDrumPitchSmallItem->setChecked(Value);
    UpdateStandardSymbolButtons_DrumPitch();
}

void TZvk4FormFloatTool::SetSmallSizeButton_ForFavoriteKeys(bool Value)
{
    if (Value == FbSmallSizeButton_ForFavoriteKeys)
        return;
    FbSmallSizeButton_ForFavoriteKeys = Value;
    FFavoriteKeysSmallItem->setChecked(Value);
    UpdateExtendSymbolButtons_FavoriteKeys();
}

void TZvk4FormFloatTool::UpdateButtonHint()
{
    // Looked up by tag, with a null test because no button may carry it.
    if (QAbstractButton* backSpace = StandardButton(37))
        backSpace->setToolTip(BackSpaceHint());
    IZvk4DialogHost* host = IZvk4DialogHost::Current();
    // Null during the first call, which comes from SetStandardButtonGlyphs before the drum pitch
    // buttons are made.
    if (FDrumPitchButtons)
    {
        QStringList hints;
        for (int i = 0; i < cFavoriteCount; ++i)
            hints << (host ? host->FavoriteDrumPitch_GetHint(i) : QString());
        FDrumPitchButtons->SetHints(hints);
    }
    if (FFavoriteKeysButtons)
    {
        QStringList hints;
        for (int i = 0; i < cFavoriteCount; ++i)
        {
            QString name = host ? host->FavoriteKey_GetSymbolNameFromItemIndex(i) : QString();
            if (name.isEmpty())
                name = QStringLiteral("(空)");
            // The index is shown counting from 1: an empty slot at index 0 reads "(空)" with number
            // 1 on the second line, followed by its key.
            hints << QStringLiteral("%1\n序号: %2, 对应快捷键: %3")
                         .arg(name)
                         .arg(i + 1)
                         .arg(host ? host->FavoriteKey_GetKeyNameFromItemIndex(i) : QString());
        }
        FFavoriteKeysButtons->SetHints(hints);
    }
}

void TZvk4FormFloatTool::LoadFavoriteKeysGroup(int AGroup)
{
    if (IZvk4DialogHost* host = IZvk4DialogHost::Current())
        host->FavoriteKey_LoadFromGroup(AGroup);
    CheckFavoriteKeysGroup(AGroup);
}

void TZvk4FormFloatTool::CheckFavoriteKeysGroup(int AGroup)
{
    // Indexes are the group numbers from 0, so group 2 checks the third entry.
    for (int i = 0; i < FFavoriteKeysGroupItems.size(); ++i)
        FFavoriteKeysGroupItems[i]->setChecked(i == AGroup);
}

void TZvk4FormFloatTool::FavoriteKeysRightPressed(int AIndex, const QPoint& AGlobalPos)
{
    // popup() returns before anything is chosen, so the index is kept for FavoriteKeysPopupChosen,
    // which runs later.
    FFavoriteKeysMouseRight_ButtonIndex = AIndex;
    FFavoriteKeysPopupMenu->popup(AGlobalPos);
}

void TZvk4FormFloatTool::FavoriteKeysPopupChosen(int AItem)
{
    const int index = FFavoriteKeysMouseRight_ButtonIndex;
    IZvk4DialogHost* host = IZvk4DialogHost::Current();
    // Handled ahead of the test below because this entry shows a text and needs neither a host nor
    // a button.
    if (AItem == 4)
    {
        TZvk4DialogMessages::Show(QStringLiteral("更多命令和帮助，可以点击下方的“操作”按钮，以及“帮助”按钮。"));
        return;
    }
    // A negative index means no button is chosen; this also stops the save command, which does not
    // use the index.
    if (!host || index < 0)
        return;
    switch (AItem)
    {
    case 0: host->Operation_FavoriteKey_AddSymbol_FromItemIndex(index); break;
    case 1: host->Operation_FavoriteKey_SetItem_FromHighlight(index); break;
    case 2: host->FavoriteKey_ClearItem(index); break;
    case 3: host->FavoriteKey_SaveToFile(); break;
    default: break;
    }
}

// ---- panels, pages, keys ----

void TZvk4FormFloatTool::FitToCurrentPage()
{
    // The window is as tall as the page shown: the pages behind it are emptied (a tab widget
    // asks every page for its size).
    for (int i = 0; i < FPageBodies.size(); ++i)
        FPageBodies[i]->setVisible(i == FPageControlEditMode->currentIndex());
    // Comes after the visibility changes so that the new size counts just the page shown.
    adjustSize();
}

void TZvk4FormFloatTool::ModifyHeight()
{
    // While the notes are folded the other two panels are held open: folding one of them then runs
    // this again and opens it at once. SetExpanded is silent, so this does not loop.
    if (!FPanelNotes->Expanded())
    {
        FPanelDrumPitch->SetExpanded(true);
        FPanelMoveAndAdjust->SetExpanded(true);
    }
    // One open panel is enough for the compact form, which hides the two outer octaves and the
    // three help lines to make room.
    const bool bCompact = FPanelDrumPitch->Expanded() || FPanelMoveAndAdjust->Expanded();
    for (QWidget* w : std::as_const(FNotesFullOnly))
        w->setVisible(!bCompact);
    adjustSize();
}

void TZvk4FormFloatTool::StandardPanelToggled()
{
    ModifyHeight();
}

void TZvk4FormFloatTool::ExtendPanelToggled(TZvk4CategoryPanel* APanel)
{
    // Opening one panel folds the other two without a signal, so this is not entered again.
    // Folding one opens nothing, and all three may be closed.
    if (APanel->Expanded())
        for (TZvk4CategoryPanel* other : {FPanelFavoriteKeys, FPanelExternal, FPanelCore})
            if (other != APanel)
                other->SetExpanded(false);
    adjustSize();
}

void TZvk4FormFloatTool::ShowFavoriteDrumPitchPanel()
{
    {
        // With the signals blocked PageChanged does not run and no page change message is posted.
        // What it would do for the window has to be done by hand, hence FitToCurrentPage below.
        const QSignalBlocker blocker(FPageControlEditMode);
        FPageControlEditMode->setCurrentIndex(0);
    }
    FitToCurrentPage();
    FPanelNotes->SetExpanded(true);
    FPanelDrumPitch->SetExpanded(true);
    ModifyHeight();
}

void TZvk4FormFloatTool::ShowFavoriteKeysPanel()
{
    // PageChanged, which normally builds the page, is kept from running by the blocker, so the
    // buttons are built here first.
    EnsureExtendPageBuilt();
    {
        const QSignalBlocker blocker(FPageControlEditMode);
        FPageControlEditMode->setCurrentIndex(1);
    }
    FitToCurrentPage();
    FPanelExtendAdjust->SetExpanded(true);
    // The rule that one of the three panels is open is applied by hand, because SetExpanded does
    // not reach ExtendPanelToggled.
    FPanelCore->SetExpanded(false);
    FPanelExternal->SetExpanded(false);
    FPanelFavoriteKeys->SetExpanded(true);
    adjustSize();
}

void TZvk4FormFloatTool::PageChanged(int AIndex)
{
    // Built before the window is fitted, so the new buttons count in its size, and before the
    // message goes out.
    if (AIndex == 1)
        EnsureExtendPageBuilt();
    FitToCurrentPage();
    Post(MyWM_FloatToolPageControlChange, AIndex, 0);
}

void TZvk4FormFloatTool::StandardArrowClicked(int ATag)
{
    IZvk4DialogHost* host = IZvk4DialogHost::Current();
    if (!host)
        return;
    static constexpr TZvkVirtualKey keys[] = {ZvkVK::Up, ZvkVK::Down, ZvkVK::Left, ZvkVK::Right};
    // ATag must be 1 to 4, as it indexes the table without a test: 3 sends Left. With the box
    // checked the key goes out with Shift.
    host->MySendKey(keys[ATag - 1], FShiftSelection->isChecked() ? cZvkShiftState_Shift : 0);
}

bool TZvk4FormFloatTool::event(QEvent* AEvent)
{
    if (AEvent->type() == QEvent::KeyPress)
    {
        TrecZvkKeyMessage message;
        // A key that is not translated, or translates to 0, is not sent.
        if (TranslateNumPadKey(*static_cast<QKeyEvent*>(AEvent), message) && message.Key != 0)
            if (IZvk4DialogHost* host = IZvk4DialogHost::Current())
                host->MySendKey(message.Key, message.ShiftState);
        // Every key press ends here, even one that was not sent, so it neither reaches QWidget's
        // own handling, such as Tab moving the focus, nor travels to a parent.
        AEvent->accept();
        return true;
    }
    return QWidget::event(AEvent);
}

void TZvk4FormFloatTool::hideEvent(QHideEvent* AEvent)
{
    QWidget::hideEvent(AEvent);
    // A spontaneous hide comes from the window system, as when the window is minimised; the
    // message is meant for a hide made by the program or by closing.
    if (!AEvent->spontaneous())
        Post(MyWM_FloatToolFormHide, 0, 0);
}

// ---- queries ----

TZvk4CategoryPanel* TZvk4FormFloatTool::Panel(const QString& ACaption) const
{
    for (TZvk4CategoryPanel* panel : FPanels)
        if (panel->Caption() == ACaption)
            return panel;
    return nullptr;
}

QAbstractButton* TZvk4FormFloatTool::StandardButton(int ATag) const
{
    // Searches the arrows of the Standard page too, as they are in the same list under tags 87 to
    // 90.
    for (QAbstractButton* button : FStandardButtons)
        if (button->property("tag").toInt() == ATag)
            return button;
    return nullptr;
}

QAbstractButton* TZvk4FormFloatTool::ArrowButton(int AEditMode, int ATag) const
{
    // Mode 0 is refused because its arrows carry other tags and are found with StandardButton. For
    // the rest, a tag outside 1 to 4 gives null through value().
    if (AEditMode < 1 || AEditMode >= FArrowButtons.size())
        return nullptr;
    return FArrowButtons[AEditMode].value(ATag - 1);
}

int TZvk4FormFloatTool::FineOrBiggerIndex(int AEditMode) const
{
    // The Standard page has a null entry and a mode out of range gives null as well; both lead to
    // -1, the same value checkedId() returns when nothing is checked.
    const QButtonGroup* group = FFineOrBigger.value(AEditMode);
    return group ? group->checkedId() : -1;
}

int TZvk4FormFloatTool::PositionOrSizeIndex(int AEditMode) const
{
    const QButtonGroup* group = FPositionOrSize.value(AEditMode);
    return group ? group->checkedId() : -1;
}

// ---- texts ----

QString TZvk4FormFloatTool::BackSpaceHint()
{
    return QStringLiteral("删除光标左侧音符. 快捷键为BackSpace\n按住Shift点击删除右侧音符，相当于Delete");
}

QString TZvk4FormFloatTool::ExternalCharHint(int ACode)
{
    // Code 65 gives "A (ASCII = 65 (x41))"; the hexadecimal number has at least two digits and is
    // put in upper case on its own, so the x before it stays small.
    return QStringLiteral("%1 (ASCII = %2 (x%3))")
        .arg(QChar(ACode))
        .arg(ACode)
        .arg(QStringLiteral("%1").arg(ACode, 2, 16, QLatin1Char('0')).toUpper());
}

QString TZvk4FormFloatTool::HelpText_FavoriteDrumPitch()
{
    // Each inner list is one block, so these lines are set apart by empty lines.
    return JoinBlocks({{QStringLiteral("====== 锣鼓经收藏夹功能 ======")},
                       {QStringLiteral("点击某个按钮，就在光标处插入了相应的锣鼓经.")},
                       {QStringLiteral("也可针对选区操作.")},
                       {QStringLiteral("注意：锣鼓经跟音符一样，也可以进行音值组合、修改时值、复制粘贴等操作.")}});
}

QString TZvk4FormFloatTool::HelpText_FavoriteKeys()
{
    return JoinBlocks({
        {QStringLiteral("====== 符号收藏夹简要帮助 ======")},
        {QStringLiteral("1. 可以将常用符号添加到符号收藏夹当中，并指定快捷键。后续可以直接按快捷键添加符号。")},
        {QStringLiteral("2. 收藏夹有4组，每组最多36个符号，对应的快捷键是26个字母键和10个数字键.")},
        {QStringLiteral("3. 扩展模式，点击乐谱当中的某个符号(令其高亮)，按Shift+A，就将该符号添加到了收藏夹当中。以后，可以扩展"
                        "模式，点击某个音符，按A键，就添加了该符号。其他快捷键同理。")},
        {QStringLiteral("4. 可以连续按快捷键来快速添加符号，提高效率。比如：按A键添加了对应符号之后，继续按A键(或者其他快捷键)，"
                        "将会在下一个音符添加对应符号。")},
        {QStringLiteral("5. 注意：符号增删之后，需要手动保存。点击“操作”按钮，其中有保存命令。")},
        {QStringLiteral("6. 其他操作："), QStringLiteral("  (1)按Ctrl+R，就将高亮符号见缝插针方式添加到收藏夹当中."),
         QStringLiteral("  (2)直接点击某个符号按钮(或者按下相应的快捷键)，就给高亮符号的下一个音符添加同样的符号."),
         QStringLiteral("  (3)按住Ctrl点击某个符号按钮，就给高亮符号的上方添加了相应的符号."),
         QStringLiteral("  (4)按住Alt点击某个符号按钮，就将高亮符号替换成了相应的符号."),
         QStringLiteral("  (5)按住Shift点击某个符号按钮(或者按下Shift和符号按钮对应的快捷键)，就将该符号按钮对应的符号替换成了"
                        "高亮符号."),
         QStringLiteral("  (6)按住Alt和Shift点击某个符号按钮，就将该符号按钮对应的符号清空.")},
    });
}

QString TZvk4FormFloatTool::HelpText_AddFavoriteKeys()
{
    return JoinBlocks({
               {QStringLiteral("====== 怎样给符号收藏夹添加符号 ======")},
               {QStringLiteral("(1) 扩展模式，点击乐谱当中的某个符号(令其高亮)，按Ctrl+R，就将此符号添加到了符号收藏夹当中(见缝插"
                               "针方式).")},
               {QStringLiteral("(2) 扩展模式，点击乐谱当中的某个符号(令其高亮)，按下Shift以及相应的快捷键，就将该快捷键对应的符号替"
                               "换成了高亮的符号."),
                QStringLiteral("  (a) 比如：点击mp符号令其高亮，按下Shift+A，就将A键对应的符号替换成了mp符号.")},
               {QStringLiteral("(3) 扩展模式，点击乐谱当中的某个符号(令其高亮)，按住Shift点击收藏夹内的某个符号按钮，就将该按钮对应"
                               "的符号替换成了高亮的符号.")},
               {QStringLiteral("(4) 点击“从文件加载”，可以将正在打开的乐谱文档当中的所有符号逐个添加到符号收藏夹.")},
           }) +
           QLatin1Char('\n');
}

// ---- the program's palette ----

namespace
{

// A guarded pointer: it turns null by itself when the palette is destroyed, so callers of
// FloatTool_Global get null and not a dangling address.
QPointer<TZvk4FormFloatTool>& GlobalFloatTool()
{
    static QPointer<TZvk4FormFloatTool> tool;
    return tool;
}

} // namespace

TZvk4FormFloatTool* FloatTool_Global()
{
    return GlobalFloatTool().data();
}

void FloatTool_SetGlobal(TZvk4FormFloatTool* ATool)
{
    // Stores the pointer without taking ownership; null clears it.
    GlobalFloatTool() = ATool;
}

void FloatTool_ShowFavoriteDrumPitchPanel()
{
    if (TZvk4FormFloatTool* tool = FloatTool_Global())
    {
        // Page, panels and height are set before the window is shown, so it appears in its final
        // form.
        tool->ShowFavoriteDrumPitchPanel();
        tool->show();
    }
}

void FloatTool_ShowFavoriteKeysPanel()
{
    // Without a palette the request is dropped; none is created here.
    if (TZvk4FormFloatTool* tool = FloatTool_Global())
    {
        tool->ShowFavoriteKeysPanel();
        tool->show();
    }
}
