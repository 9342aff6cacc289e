/*
 * Lets the user set the font and size of each kind of text, one row per usage, on tabbed pages
 * with a drawn sample. FFonts is the working copy: SetHMIFromInfo fills it, the row handlers
 * change one entry and then call RefreshRow to show it, and GetInfoFromHMI hands it back. The
 * usage number is the one key throughout, indexing FFonts.Value, FontItems and the widget names.
 * The choice between millimetres and points lives outside that copy, in the application options,
 * and is saved as soon as it is clicked.
 */
#include "dialogs/TZvk4FormEditTextFonts.h"

#include "dialogs/TFormSelectGDIPlusFont.h"
#include "dialogs/ZvkSystemFontDialog.h"
#include "foundation/TQXGDIPlusFont.h"
#include "foundation/TQXMyUtilsVCL.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/ZvkFontUsageNames.h"
#include "foundation/ZvkOptionsRoutines.h"
#include "ui/TQXImageBox.h"
#include "ui/TQXRadioGroup.h"
#include "ui/TQXUpDown.h"
#include "ui/TZvk4DialogMessages.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkAttachBranchPreview.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <iterator>

namespace
{

// Runs parallel to cTabUsages. The constructor loops over the size of cTabUsages and reads this
// array by the same index, so a new tab needs an entry at the same position in both.
const char* const cTabNames[] = {"标题类", "歌词类", "标准文字类", "特殊文字类", "文本框类", "其他类"};

// The rows of each tab, in order.
const std::initializer_list<TZvk4FontUsage> cTabUsages[] = {
    {fuIntro, fuTitle, fuSubTitle, fuSubTitle2, fuWordsByAndMusicBy, fuKeyAndMeters, fuExpression},
    {fuLyric, fuLyricPrefix, fuLyricVerseIndex, fuLyricExtra1, fuLyricExtra2, fuLyricChenCi},
    {fuText},
    {fuAttachText1, fuAttachText2, fuAttachText3, fuAttachText4},
    {fuMemo1, fuMemo2, fuMemo3, fuMemo4},
    {fuDefault, fuDrumPitch, fuAuxInfo, fuFangZiText, fuPartName, fuWaterMark, fuPageNumber},
};

// Row n of a page starts at cRowTop + n * cRowStep pixels, so the third row (n = 2) starts at 10 +
// 70 = 80.
constexpr int cRowTop = 10;
constexpr int cRowStep = 35;
constexpr int cSampleWidth = 180;
constexpr int cSampleHeight = 32;
// Both steps are in millimetres, the unit of the stored font size. Half a point is 25.4 / 72 / 2 =
// 0.17638889 mm.
constexpr float cMillimeterStep = 0.05f;
constexpr float cHalfPoint = 0.17638889f;
constexpr float cSizeWhenNotPositive = 3.0f;

const QString cSampleText = QStringLiteral("ABC123我们abc");

const QString cMsgAtFont = QStringLiteral("注意：所选字体不被支持。原因是字体名称以@开头，这意味着该字体旋转90度。"
                                          "\r\n\r\n比如：不要选择名为“@黑体”的字体，而应当选择“黑体”。");
const QString cMsgColour =
    QStringLiteral("注意：此处的字体颜色设定无效！\r\n\r\n要想修改颜色，可以在操作指南当中搜索“颜色”.");
// ChooseFont_System looks for "FontName=" in the finished message to decide its result, so that
// piece must survive any rewording.
const QString cMsgConversion =
    QStringLiteral("设置字体时出现了一个问题，似乎是所选字体不被支持。\r\nFontName=%1, FamilyName=%2\r\nName=%3, "
                   "Style=%4\r\n\r\n建议重启电脑再操作，或者重新安装该字体，或者更换其他字体。");

QString UsageName(int AUsage, const char* APrefix)
{
    return QString::fromLatin1(APrefix) + QString::number(AUsage);
}

// True when the family asked for is the one the system gives.
bool FamilyIsInstalled(const TrecZvk4FontInfo& AFont)
{
    TrecZvk4CachedFontInfoItem item;
    item.Initialize(AFont.CreateFont(), AFont.FamilyName);
    return item.Check();
}

} // namespace

// Gives -1 for a usage that stands on no tab.
int TZvk4FormEditTextFonts::TabOfUsage(int AUsage)
{
    for (int t = 0; t < int(std::size(cTabUsages)); ++t)
        for (TZvk4FontUsage u : cTabUsages[t])
            if (int(u) == AUsage)
                return t;
    return -1;
}

// An index outside the table gives an empty list instead of reading past its end.
QList<int> TZvk4FormEditTextFonts::UsagesOfTab(int ATab)
{
    QList<int> usages;
    if (ATab >= 0 && ATab < int(std::size(cTabUsages)))
        for (TZvk4FontUsage u : cTabUsages[ATab])
            usages << int(u);
    return usages;
}

// Only builds and connects the widgets. The rows show no font data until SetHMIFromInfo has run.
TZvk4FormEditTextFonts::TZvk4FormEditTextFonts(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("设置文本字体"));
    auto* layout = new QVBoxLayout(this);
    pcMain = new QTabWidget(this);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    QFont bold = font();
    bold.setBold(true);
    for (int t = 0; t < int(std::size(cTabUsages)); ++t)
    {
        auto* page = new QWidget(pcMain);
        page->setObjectName(QStringLiteral("tsPage%1").arg(t));
        int y = cRowTop;
        for (TZvk4FontUsage usage : cTabUsages[t])
        {
            const int u = int(usage);
            // One slot per usage: a usage listed on two tabs would have its first row's pointers
            // overwritten, and that row would no longer be refreshed.
            TFontItem& item = FontItems[size_t(u)];
            // Centres the 22-pixel controls on the 32-pixel sample: the first row starts at 10,
            // its controls at 10 + 5 = 15.
            const int labelTop = y + (cSampleHeight - 22) / 2;
            item.Name = new QLabel(QStringLiteral("%1：").arg(FontUsage_DisplayNames()[u]), page);
            item.Name->setObjectName(UsageName(u, "lblName_"));
            item.Name->setFont(bold);
            item.Name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            item.Name->setGeometry(5, labelTop, 100, 22);
            item.Description = new QLabel(page);
            item.Description->setObjectName(UsageName(u, "lblDescription_"));
            item.Description->setGeometry(110, labelTop, 200, 22);
            item.Size = new QLineEdit(page);
            item.Size->setObjectName(UsageName(u, "ledSize_"));
            item.Size->setGeometry(315, labelTop, 60, 22);
            // The arrows step the size in millimetres or half points, not the edit's number.
            item.UpDown = new TQXUpDown(page, UsageName(u, "udSize_"), nullptr, 0.0, 2, 0.0, 0.0);
            item.UpDown->setGeometry(376, labelTop, 17, 22);
            item.Choose = new QPushButton(QStringLiteral("…"), page);
            item.Choose->setObjectName(UsageName(u, "btnChoose_"));
            // Keeps Enter, pressed in a size field, from triggering this button through Qt's
            // auto-default handling.
            item.Choose->setAutoDefault(false);
            item.Choose->setGeometry(398, labelTop, 30, 22);
            // The default usage keeps its family here, but its size can still be typed or stepped.
            item.Choose->setEnabled(usage != fuDefault);
            item.Sample = new TQXImageBox(page, UsageName(u, "imgSample_"),
                                          QRect(434, y, cSampleWidth, cSampleHeight));
            // textEdited fires for the user's typing and not for text set by code, so a refresh
            // that writes the size does not come back as an edit. The usage is captured by value
            // because the loop variable is gone when the signal arrives.
            connect(item.Size, &QLineEdit::textEdited, this, [this, u] { SizeEdited(u); });
            connect(item.UpDown->UpButton(), &QToolButton::clicked, this, [this, u] { SizeStepped(u, false); });
            connect(item.UpDown->DownButton(), &QToolButton::clicked, this, [this, u] { SizeStepped(u, true); });
            connect(item.Choose, &QPushButton::clicked, this, [this, u] { ChooseFont(u); });
            y += cRowStep;
        }
        // Room for seven rows, the length of the longest tabs: 10 + 7 * 35 = 255 pixels. A tab
        // with more rows needs a larger factor.
        page->setMinimumSize(434 + cSampleWidth + 10, cRowTop + 7 * cRowStep);
        pcMain->addTab(page, QString::fromUtf8(cTabNames[t]));
    }
    layout->addWidget(pcMain);

    auto* options = new QHBoxLayout;
    rdgFontSizeUnit = new TQXRadioGroup(this, QStringLiteral("rdgFontSizeUnit"), QStringLiteral("字体大小单位"),
                                        {QStringLiteral("毫米 (mm)"), QStringLiteral("点 (point)")}, 2, QRect());
    options->addWidget(rdgFontSizeUnit);
    cbNewMethodForSelectFont = new QCheckBox(QStringLiteral("新式字体选择"), this);
    cbNewMethodForSelectFont->setObjectName(QStringLiteral("cbNewMethodForSelectFont"));
    options->addWidget(cbNewMethodForSelectFont);
    options->addStretch(1);
    layout->addLayout(options);

    auto* buttons = new QHBoxLayout;
    auto* btnDefault = new QPushButton(QStringLiteral("恢复缺省"), this);
    btnDefault->setObjectName(QStringLiteral("btnDefault"));
    btnDefault->setAutoDefault(false);
    buttons->addWidget(btnDefault);
    buttons->addStretch(1);
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    TZvk4HMICommon::AddOkCancelButtons(this, buttons, ok, cancel);
    layout->addLayout(buttons);

    FClickTimer = new QTimer(this);
    FClickTimer->setObjectName(QStringLiteral("tmrClickCount"));
    FClickTimer->setSingleShot(true);
    FClickTimer->setInterval(1000);
    connect(FClickTimer, &QTimer::timeout, this, &TZvk4FormEditTextFonts::ClickTimerElapsed);
    connect(rdgFontSizeUnit, &TQXRadioGroup::Clicked, this, &TZvk4FormEditTextFonts::UnitClicked);
    connect(btnDefault, &QPushButton::clicked, this, &TZvk4FormEditTextFonts::Defaults);
}

void TZvk4FormEditTextFonts::SetHMIFromInfo(const TrecZvk4FormInfo_EditTextFonts& AInfo)
{
    FFonts = AInfo.Value;
    FClickCountForChangingKeyAndMeterAndTempo = 0;
    rdgFontSizeUnit->SetItemIndex(UnitIsPoint() ? 1 : 0);
    RefreshAll();
    // A page index out of range leaves the current tab as it is.
    if (AInfo.InitPageIndex >= 0 && AInfo.InitPageIndex < pcMain->count())
        pcMain->setCurrentIndex(AInfo.InitPageIndex);
}

// No field is read here, because each edit has already been written to FFonts by its handler.
void TZvk4FormEditTextFonts::GetInfoFromHMI(TrecZvk4FormInfo_EditTextFonts& AInfo) const
{
    AInfo.Value = FFonts;
}

bool TZvk4FormEditTextFonts::UnitIsPoint() const
{
    return ApplicationOptions_Current().General.bFontSizeUnitIsPoint_WhenDisplay;
}

// Pass bWithSize as false while the user is typing, otherwise the field would be rewritten under
// the caret. A usage without a row has no Name widget and is left alone.
void TZvk4FormEditTextFonts::RefreshRow(int AUsage, bool bWithSize)
{
    const TFontItem& item = FontItems[size_t(AUsage)];
    if (!item.Name)
        return;
    const TrecZvk4FontInfo& font = FFonts.Value[size_t(AUsage)];
    QPalette palette = item.Name->palette();
    // A red name tells the user that the system gives another family than the one the record asks
    // for.
    palette.setColor(QPalette::WindowText, FamilyIsInstalled(font) ? QColor(Qt::black) : QColor(Qt::red));
    item.Name->setPalette(palette);
    item.Description->setText(font.ToABCText(UnitIsPoint(), false));
    if (bWithSize)
        TQXMyUtilsVCL::Edit_SetValue(item.Size, font.GetSizeForDisplay(UnitIsPoint()), 2);
    DrawSample(AUsage);
}

void TZvk4FormEditTextFonts::RefreshAll()
{
    for (int u = 0; u < cZvk4FontUsageCount; ++u)
        RefreshRow(u, true);
}

// The text goes through the drawing routine twice: once for its bounding box, then at the position
// that centres that box.
void TZvk4FormEditTextFonts::DrawSample(int AUsage)
{
    TQXImageBox* box = FontItems[size_t(AUsage)].Sample;
    TZvk4HMICommon::ClearImage(box);
    QImage& image = box->Picture();
    if (image.isNull())
        return;
    QPainter painter(&image);
    painter.setPen(QPen(QColor(Qt::gray), 1.0, Qt::DashLine));
    // A one-pixel outline reaches one pixel beyond the given width and height, so the 1 is
    // subtracted to keep the right and bottom edges inside the image.
    painter.drawRect(0, 0, image.width() - 1, image.height() - 1);
    if (const PGPFont font = FFonts.Value[size_t(AUsage)].CreateFont())
    {
        const QRect box0 = DrawGDIPlusTextToCanvas(painter, *font, cSampleText, 0xFF000000u, QPointF(), true);
        // The box need not start at 0, so its own offset is taken off. With an image 180 wide and
        // a box 100 wide starting at 4, x is 40 - 4 = 36 and the text begins at 40.
        const QPointF at((image.width() - box0.width()) / 2.0 - box0.left(),
                         (image.height() - box0.height()) / 2.0 - box0.top());
        DrawGDIPlusTextToCanvas(painter, *font, cSampleText, 0xFF000000u, at, false);
    }
    painter.end();
    box->update();
}

void TZvk4FormEditTextFonts::SizeEdited(int AUsage)
{
    const bool bPoint = UnitIsPoint();
    TrecZvk4FontInfo& font = FFonts.Value[size_t(AUsage)];
    const float value = TQXMyUtilsVCL::Edit_GetValue_Single(FontItems[size_t(AUsage)].Size, bPoint ? 11.0f : 3.0f);
    font.SetSize(value, bPoint);
    // Written as a negated test so that NaN is caught along with zero and negative sizes. The
    // field keeps what was typed while the stored size becomes 3 mm.
    if (!(font.Size > 0.0f))
        font.Size = cSizeWhenNotPositive;
    RefreshRow(AUsage, false);
}

// Steps the stored size, not the rounded number in the field, so repeated steps do not pick up
// rounding from the display.
void TZvk4FormEditTextFonts::SizeStepped(int AUsage, bool bDec)
{
    TrecZvk4FontInfo& font = FFonts.Value[size_t(AUsage)];
    const float step = UnitIsPoint() ? cHalfPoint : cMillimeterStep;
    const float size = bDec ? font.Size - step : font.Size + step;
    // A step to no size at all is not taken.
    if (size > 0.0f)
        font.Size = size;
    RefreshRow(AUsage, true);
    if (AUsage == fuKeyAndMeters || AUsage == fuExpression)
    {
        ++FClickCountForChangingKeyAndMeterAndTempo;
        // Further presses do not restart the timer, so the count covers one second from the first
        // press.
        if (!FClickTimer->isActive())
            FClickTimer->start();
    }
}

void TZvk4FormEditTextFonts::ClickTimerElapsed()
{
    // Three or more presses within the second bring up the help on these sizes.
    const bool bShow = FClickCountForChangingKeyAndMeterAndTempo > 2;
    FClickCountForChangingKeyAndMeterAndTempo = 0;
    if (bShow)
        TZvk4DialogMessages::Show(GetHelpText_KeyAndMetersFontSize());
}

// Shift or the check box goes straight to the program's own chooser. Otherwise the system dialog
// comes first, and its true result means the own chooser must follow.
void TZvk4FormEditTextFonts::ChooseFont(int AUsage)
{
    const bool bShift = (TQXMyUtilsWindows::GetShiftState() & TQXMyUtilsWindows::ssShift) != 0;
    if (bShift || cbNewMethodForSelectFont->isChecked())
        ChooseFont_Own(AUsage);
    else if (ChooseFont_System(AUsage))
        ChooseFont_Own(AUsage);
}

// Returns true only after a failed conversion. Cancelling, a name starting with "@" and a
// successful choice all return false.
bool TZvk4FormEditTextFonts::ChooseFont_System(int AUsage)
{
    TrecZvk4SystemFontDialogInfo info;
    if (const auto font = TQXGDIPlusFont::CreateGDIFontFromGDIPlusFont(FFonts.Value[size_t(AUsage)].CreateFont()))
        info.Font = *font;
    if (!ExecuteSystemFontDialog(info, this))
        return false;
    const QString name = info.Font.family();
    if (name.startsWith(QLatin1Char('@')))
    {
        TZvk4DialogMessages::Show(cMsgAtFont);
        return false;
    }
    const QColor windowText = QApplication::palette().color(QPalette::WindowText);
    // Black and the palette's text colour count as no colour chosen. The message is only a notice,
    // and the font is still taken.
    if (info.Color.rgb() != QColor(Qt::black).rgb() && info.Color.rgb() != windowText.rgb())
        TZvk4DialogMessages::Show(cMsgColour);
    bool bNameIsAvailable = false;
    bool bStyleIsAvailable = false;
    const PGPFont font =
        TQXGDIPlusFont::CreateGDIPLusFontFromGDIFont_Detail(info.Font, false, bNameIsAvailable, bStyleIsAvailable);
    const QString familyName = TQXGDIPlusFont::GetFamilyNameFromFont(font);
    // The entry in FFonts is replaced only if the font exists, both its name and style were
    // available and its family can be read, so a failure leaves the old font in place.
    if (!font || !bNameIsAvailable || !bStyleIsAvailable || familyName.isEmpty())
    {
        const QString message = cMsgConversion.arg(name, familyName)
                                    .arg(bNameIsAvailable ? 1 : 0)
                                    .arg(bStyleIsAvailable ? 1 : 0);
        TZvk4DialogMessages::Show(message);
        // The program's own chooser is offered instead.
        return message.contains(QStringLiteral("FontName="));
    }
    FFonts.Value[size_t(AUsage)].Initialize(font);
    RefreshRow(AUsage, true);
    return false;
}

void TZvk4FormEditTextFonts::ChooseFont_Own(int AUsage)
{
    TrecFormInfo_SelectGDIPlusFont info;
    info.OldGPFont = FFonts.Value[size_t(AUsage)].CreateFont();
    // Cancelling, or confirming without a new font, leaves the entry unchanged.
    if (!ExecuteSelectGDIPlusFont(info, this) || !info.NewGPFont)
        return;
    FFonts.Value[size_t(AUsage)].Initialize(info.NewGPFont);
    RefreshRow(AUsage, true);
}

// Index 1 is points. The stored sizes stay in millimetres; RefreshAll only rewrites the
// descriptions and size fields in the new unit.
void TZvk4FormEditTextFonts::UnitClicked(int AIndex)
{
    TrecZvk4ApplicationOptions& options = ApplicationOptions_Current();
    options.General.bFontSizeUnitIsPoint_WhenDisplay = AIndex == 1;
    options.SaveToFile();
    RefreshAll();
}

// Replaces the working copy only; the display unit is kept.
void TZvk4FormEditTextFonts::Defaults()
{
    FFonts.SetToDefault_Init();
    RefreshAll();
}

bool ExecuteEditOptions_TextFonts(TrecZvk4FormInfo_EditTextFonts& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TZvk4FormEditTextFonts>(AInfo, AParent);
}
