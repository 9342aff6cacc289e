/*
 * Edits a whole lyric verse: its number, place, font, colour and text, with clean-up commands for
 * the text and a preview against the score's notes. SetHMIFromInfo fills the controls from a
 * record kept in FInfo, and RecordFromHMI overlays the controls on that record for both the
 * preview and the result. Controls count verses, measures and notes from 1, the record from 0.
 * After OK, ExecuteEditLyricVerse turns leading slashes into a later start note. Command keys
 * reach one table in CommandKey, whether a child control or the form itself has the focus.
 */
#include "dialogs/TZvk4FormEditLyricVerse.h"

#include "abcscanner/ZvkABCTextUtils.h"
#include "document/TrecZvk4SymbolAttachBranch.h"
#include "foundation/TQXGDIPlusCommon.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4Meter.h"
#include "foundation/Zvk4Geometry.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "model/TZvk4SimpleBuffer.h"
#include "model/TrecZvk4AttachBranchData.h"
#include "ui/IZvk4DialogHost.h"
#include "ui/TQXColorBox.h"
#include "ui/TQXImageBox.h"
#include "ui/TQXUpDown.h"
#include "ui/TZvk4DialogMessages.h"
#include "ui/TZvk4DocOptionsRestorer.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkAttachBranchPreview.h"
#include "ui/ZvkDialogControls.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace
{

// The preview uses this character as a placeholder in the lyric text, one for each note to pass
// over.
constexpr QChar cFullWidthSpace(0x3000);
const QString cSampleText = QStringLiteral("跑马溜溜的山上，\n一朵溜溜的云哟。");
const QString cTextBoxFont = QStringLiteral("Tahoma");
constexpr int cTextBoxPixelHeight = 20;

// The order must match the captions in BuildFontMenu, since FontUsageActions is read with the same
// index.
const TZvk4FontUsage cFontUsages[4] = {fuLyric, fuLyricExtra1, fuLyricExtra2, fuLyricChenCi};

// Holds odd blanks above code 32. The full-width space is not among them;
// EditLyricVerse_RemoveBlankChars handles it through its own flag.
bool IsOddBlankCode(char16_t c)
{
    switch (c)
    {
    case 0x0085:
    case 0x00A0:
    case 0x200B:
    case 0x200C:
    case 0x200D:
    case 0x200E:
    case 0x202A:
    case 0x202C:
    case 0x202D:
    case 0x2062:
    case 0x2063:
    case 0xFEFF: return true;
    default: return false;
    }
}

// Walking back from APos, the first brace met opens a group.
bool InsideOpenBrace(const QString& AText, int APos)
{
    // Braces are not counted, so nesting is not followed: after "{a{b}" the nearest brace is a
    // closing one and the answer is false, although the outer group is still open.
    for (int k = APos - 1; k >= 0; --k)
    {
        if (AText.at(k) == QLatin1Char('{'))
            return true;
        if (AText.at(k) == QLatin1Char('}'))
            return false;
    }
    return false;
}

// One pass of the clean-up; true when it changed the text.
bool RemoveBlankCharsPass(QString& AText)
{
    const QString before = AText;
    int lead = 0;
    while (lead < AText.size() && EditLyricVerse_IsLyricBlankChar(AText.at(lead)))
        ++lead;
    AText.remove(0, lead);
    // Going from the end, a removal shifts only characters that were already visited. Index 0
    // needs no visit, because the leading blanks are gone by now.
    for (int i = int(AText.size()) - 1; i >= 1; --i)
    {
        const QChar b = AText.at(i);
        if (!EditLyricVerse_IsLyricBlankChar(b))
            continue;
        const QChar p = AText.at(i - 1);
        if (b == QLatin1Char(' '))
        {
            // A plain space is needless after a CJK character, a line break or a slash, but
            // between Latin words it separates syllables and stays. Inside an open brace it is
            // kept as well, because there it is part of the grouped text.
            const bool bAfterBreak = ABC_CharIsCJK(p) || p == QLatin1Char('\n') || p == QLatin1Char('\r') ||
                                     p == QLatin1Char('/');
            if (bAfterBreak && !InsideOpenBrace(AText, i))
                AText.remove(i, 1);
        }
        else if (ABC_CharIsCJK(p) || p == QLatin1Char(' '))
            AText.remove(i, 1);
        else
            AText[i] = QLatin1Char(' ');
    }
    return AText != before;
}

bool ReadNumber(const QString& AText, double& AValue)
{
    bool bOK = false;
    AValue = AText.trimmed().toDouble(&bOK);
    return bOK && !AText.trimmed().isEmpty();
}

} // namespace

// --- the record ------------------------------------------------------------------------------------

void TrecZvk4FormInfo_EditLyricVerse::SetToDefault()
{
    EditType = setAdd;
    Value.SetToDefault();
}

// With "//我们" and note position 3, the final form gives "我们" at position 5. The preview form keeps
// position 3 and puts two full-width spaces before the text. Only slashes at the very start count;
// a second call finds none and changes nothing.
void TrecZvk4FormInfo_EditLyricVerse::ProcessSlash(bool bForPreview)
{
    QString& text = Value.ABCText_Lyrics;
    int count = 0;
    while (count < text.size() && text.at(count) == QLatin1Char('/'))
        ++count;
    if (count == 0)
        return;
    if (bForPreview)
    {
        text.replace(0, count, QString(count, cFullWidthSpace));
        return;
    }
    text.remove(0, count);
    Value.HorzLocation.AbsLocate_BarlineAndNote_NotePos += count;
}

// --- the text workbench ----------------------------------------------------------------------------

bool EditLyricVerse_IsLyricBlankChar(QChar C)
{
    const char16_t c = C.unicode();
    // Tabs and other control codes count as blanks, but the two line-break characters do not,
    // since they carry the line structure of the verse.
    if (c <= 32)
        return c != u'\r' && c != u'\n';
    return IsOddBlankCode(c);
}

// Plain spaces are normal, so text with only those gives false. A tab or a zero-width character
// gives true, while a full-width space does not.
bool EditLyricVerse_HasAbnormalBlank(const QString& AText)
{
    for (const QChar c : AText)
        if (c != QLatin1Char(' ') && EditLyricVerse_IsLyricBlankChar(c))
            return true;
    return false;
}

QString EditLyricVerse_RemoveBlankChars(const QString& AText, bool bRemoveFullWidthSpace)
{
    QString text = AText;
    if (bRemoveFullWidthSpace)
        text.remove(cFullWidthSpace);
    // This comes before the passes so that a blank after the new line break is dropped too:
    // "春天<br/> 花" becomes "春天", a line break and "花".
    text.replace(QStringLiteral("<br/>"), QStringLiteral("\r\n"));
    // One pass may leave work for the next. In "我  们" the second space follows a space and stays
    // while the first is removed; the next pass finds the remaining one after a CJK character and
    // removes it. The loop ends because a pass only deletes characters or turns odd blanks into
    // plain spaces, never the reverse.
    while (!text.isEmpty() && RemoveBlankCharsPass(text))
    {
    }
    return text;
}

// Adds a full-width comma to each line that has text but no closing sentence mark. "我们\r\n你"
// becomes "我们，\r\n你，"; blank lines stay as they are.
QString EditLyricVerse_AddBiaoDian(const QString& AText)
{
    QStringList lines = AText.split(QLatin1Char('\n'));
    for (QString& line : lines)
    {
        // A carriage return left over from the split is set aside, so that the comma lands before
        // it and not between it and the line feed.
        const bool bCR = line.endsWith(QLatin1Char('\r'));
        QString body = bCR ? line.chopped(1) : line;
        // The blank test must come first, because back() may not be called on an empty string.
        if (ABC_TextIsBlank(body) || ABC_CharIsSentenceBiaoDian(body.back()))
            continue;
        body += QChar(0xFF0C);
        line = bCR ? body + QLatin1Char('\r') : body;
    }
    return lines.join(QLatin1Char('\n'));
}

// Braces and slashes become spaces so that Latin syllables on either side do not run together;
// brackets and underscores simply go. "{我_们__}/你" first becomes " 我们  你", and the blank clean-up
// then gives "我们你". Prefix text such as "(女)" remains.
QString EditLyricVerse_RemoveAllControlChars(const QString& AText)
{
    QString text;
    text.reserve(AText.size());
    for (const QChar c : AText)
    {
        if (c == QLatin1Char('_') || c == QLatin1Char('[') || c == QLatin1Char(']'))
            continue;
        if (c == QLatin1Char('{') || c == QLatin1Char('}') || c == QLatin1Char('/'))
            text += QLatin1Char(' ');
        else
            text += c;
    }
    return EditLyricVerse_RemoveBlankChars(text, true);
}

// Slashes between Latin words must leave a gap: "love//me" gets a space for the first slash, and
// the second, now after a space, is removed, giving "love me". Braces, brackets and underscores
// stay.
QString EditLyricVerse_RemoveSlash(const QString& AText)
{
    QString text = EditLyricVerse_RemoveBlankChars(AText, true);
    for (int i = 0; i < text.size();)
    {
        if (text.at(i) != QLatin1Char('/'))
        {
            ++i;
            continue;
        }
        // After a replacement the index moves on. After a removal it stays, because the next
        // character has moved into this place and has yet to be looked at.
        if (i > 0 && ABC_CharIsWordChar(text.at(i - 1)))
            text[i++] = QLatin1Char(' ');
        else
            text.remove(i, 1);
    }
    return text;
}

// --- the preview -----------------------------------------------------------------------------------

bool EditLyricVerse_MakePreviewBranch(const TZvk4SimpleBuffer& AModel, const TrecZvk4FormInfo_EditLyricVerse& AInfo,
                                      TrecZvk4SymbolAttachBranch& ABranch)
{
    ABranch.SetToDefault();
    // Works on a copy, so the caller's text keeps its leading slashes. The preview form of
    // ProcessSlash leaves the start note alone, so the notes fetched below begin where the
    // controls say and the placeholders show the skipped ones.
    TrecZvk4FormInfo_EditLyricVerse info = AInfo;
    info.ProcessSlash(true);
    int noteOffset = 0;
    TrecZvk4Meter meter;
    int beatPos = 0;
    // Besides the notes, the call fills noteOffset, meter and beatPos, which the lyric line and
    // the branch need further down.
    const QString notes =
        AModel.LyricVersePreview_GetABCText_FromHorzLocation(info.Value.HorzLocation, true, noteOffset, meter, beatPos);
    // Without notes there is nothing to set the lyrics under; the branch then stays at its
    // defaults and the caller must not draw it.
    if (notes.trimmed().isEmpty())
        return false;
    // The notes are framed by a gap of four digit widths in front and one digit width with an
    // ellipsis behind, both converted to millimetres with one decimal.
    const QString voice = QStringLiteral("\"{Gap:") + QString::number(DigitWidthToMM(4.0f), 'f', 1) +
                          QStringLiteral("}\" ") + notes + QStringLiteral(" \"{Gap:") +
                          QString::number(DigitWidthToMM(1.0f), 'f', 1) + QStringLiteral("}……\"");
    // Only this copy loses its location. info.Value keeps its own, as it is passed to the model
    // for the verse text just below.
    TrecZvk4LyricVerseInfo prefix = info.Value;
    prefix.HorzLocation.SetToDefault();
    // The placeholders stand between the verse prefix and the lyrics: a noteOffset of 2 puts two
    // full-width spaces there, so the first syllable moves on by two notes.
    const QString lyrics = prefix.ToABCText_VersePrefix(false) + QString(noteOffset, cFullWidthSpace) +
                           AModel.Lyric_GetABCTextOfVerse(info.Value, true);
    ABranch.Initialize(voice, lyrics, nssNormal, GetPreviewScale());
    // Initialize is given neither the meter nor the beat position, so both are set after it.
    ABranch.InitMeter = meter;
    ABranch.InitBeatPos_8thCount = float(beatPos);
    return true;
}

void EditLyricVerse_DrawPreview(QImage& AImage, const TZvk4SimpleBuffer* AModel,
                                const TrecZvk4FormInfo_EditLyricVerse& AInfo)
{
    // The white fill comes before the early returns, so that without a model or without notes the
    // picture is blank and shows nothing from an earlier drawing.
    AImage.fill(Qt::white);
    if (!AModel)
        return;
    TrecZvk4SymbolAttachBranch branch;
    if (!EditLyricVerse_MakePreviewBranch(*AModel, AInfo, branch))
        return;
    // Must be a named object declared before the options change: it then lives until the function
    // ends, after the drawing, and the preview's spacing does not stay behind in the document
    // options.
    const TZvk4DocOptionsRestorer restorer;
    DocOptions_ApplyHorzSpacingFavorite(0);
    AttachBranchData_OptionsChanged();
    DrawAttachBranchRecToImage(AImage, branch);
}

// --- the form --------------------------------------------------------------------------------------

TZvk4FormEditLyricVerse::TZvk4FormEditLyricVerse(QWidget* AParent, const TQXRange& ATextRange)
    : TZvk4ModalForm(AParent), FTextRangeWithinVerseABCText(ATextRange)
{
    setObjectName(QStringLiteral("TZvk4FormEditLyricVerse"));
    setWindowTitle(QStringLiteral("添加歌词段落"));
    SetOkByCtrlEnter(true);
    // RecordFromHMI starts from FInfo, so it needs sound defaults even before SetHMIFromInfo is
    // called.
    FInfo.SetToDefault();
    auto* layout = new QVBoxLayout(this);

    // Verse number, vertical place, start.
    auto* top = new QHBoxLayout;
    gbVerseNumber = MakeGroup(this, QStringLiteral("gbVerseNumber"), QStringLiteral("段号"), QRect());
    {
        auto* row = new QHBoxLayout(gbVerseNumber);
        sedStartVerseNumber = new QSpinBox(gbVerseNumber);
        sedStartVerseNumber->setObjectName(QStringLiteral("sedStartVerseNumber"));
        // The box shows the verse number from 1, while the record stores it from 0; SetHMIFromInfo
        // and RecordFromHMI convert.
        sedStartVerseNumber->setRange(1, 99);
        sedVerseCount = new QSpinBox(gbVerseNumber);
        sedVerseCount->setObjectName(QStringLiteral("sedVerseCount"));
        sedVerseCount->setRange(1, 20);
        cbShowVerseNumber = MakeCaptioned<QCheckBox>(gbVerseNumber, QStringLiteral("cbShowVerseNumber"),
                                                     QStringLiteral("显示段号"));
        auto* numberLabel = new QLabel(QStringLiteral("段号："), gbVerseNumber);
        numberLabel->setObjectName(QStringLiteral("sedStartVerseNumber_Label"));
        lblVerseCount = new QLabel(QStringLiteral("重复："), gbVerseNumber);
        lblVerseCount->setObjectName(QStringLiteral("sedVerseCount_Label"));
        row->addWidget(numberLabel);
        row->addWidget(sedStartVerseNumber);
        row->addWidget(lblVerseCount);
        row->addWidget(sedVerseCount);
        row->addWidget(cbShowVerseNumber);
    }
    top->addWidget(gbVerseNumber);

    gbVertLocate = MakeGroup(this, QStringLiteral("gbVertLocate"), QStringLiteral("垂直定位"), QRect());
    {
        auto* row = new QHBoxLayout(gbVertLocate);
        cbLockVertLocate =
            MakeCaptioned<QCheckBox>(gbVertLocate, QStringLiteral("cbLockVertLocate"), QStringLiteral("锁定"));
        auto* label = new QLabel(QStringLiteral("位置："), gbVertLocate);
        label->setObjectName(QStringLiteral("ledVertLocation_Locked_Label"));
        ledVertLocation_Locked = new QLineEdit(QStringLiteral("1.00"), gbVertLocate);
        ledVertLocation_Locked->setObjectName(QStringLiteral("ledVertLocation_Locked"));
        ledVertLocation_Locked->setFixedWidth(56);
        label->setBuddy(ledVertLocation_Locked);
        UpDownVertLocation_Locked = new TQXUpDown(gbVertLocate, QStringLiteral("UpDownVertLocation_Locked"),
                                                  ledVertLocation_Locked, 0.5, 2, -99.0, 99.0, false);
        UpDownVertLocation_Locked->setFixedSize(17, 24);
        row->addWidget(cbLockVertLocate);
        row->addWidget(label);
        row->addWidget(ledVertLocation_Locked);
        row->addWidget(UpDownVertLocation_Locked);
    }
    top->addWidget(gbVertLocate);

    gbHorzLocation = MakeGroup(this, QStringLiteral("gbHorzLocation"), QStringLiteral("位置"), QRect());
    {
        auto* row = new QHBoxLayout(gbHorzLocation);
        sedHorzLocation_MeasurePos = new QSpinBox(gbHorzLocation);
        sedHorzLocation_MeasurePos->setObjectName(QStringLiteral("sedHorzLocation_MeasurePos"));
        sedHorzLocation_MeasurePos->setRange(1, 9999);
        sedHorzLocation_NotePos = new QSpinBox(gbHorzLocation);
        sedHorzLocation_NotePos->setObjectName(QStringLiteral("sedHorzLocation_NotePos"));
        sedHorzLocation_NotePos->setRange(1, 9999);
        auto* measureLabel = new QLabel(QStringLiteral("小节，第"), gbHorzLocation);
        measureLabel->setObjectName(QStringLiteral("sedHorzLocation_MeasurePos_Label"));
        auto* noteLabel = new QLabel(QStringLiteral("个音符"), gbHorzLocation);
        noteLabel->setObjectName(QStringLiteral("sedHorzLocation_NotePos_Label"));
        row->addWidget(sedHorzLocation_MeasurePos);
        row->addWidget(measureLabel);
        row->addWidget(sedHorzLocation_NotePos);
        row->addWidget(noteLabel);
    }
    top->addWidget(gbHorzLocation);
    top->addStretch(1);
    layout->addLayout(top);

    // Occupancy and alignment, font, colour.
    auto* middle = new QHBoxLayout;
    gbOcupy = MakeGroup(this, QStringLiteral("gbOcupy"), QStringLiteral("水平定位"), QRect());
    {
        auto* row = new QHBoxLayout(gbOcupy);
        cbOcupyHorz = MakeCaptioned<QCheckBox>(gbOcupy, QStringLiteral("cbOcupyHorz"), QStringLiteral("水平占位"));
        cbOcupyVert = MakeCaptioned<QCheckBox>(gbOcupy, QStringLiteral("cbOcupyVert"), QStringLiteral("垂直占位"));
        cbAutoRightLocate = MakeCaptioned<QCheckBox>(
            gbOcupy, QStringLiteral("cbAutoRightLocate"),
            QStringLiteral("自动歌词对位（自动跳过连线、休止符、过门，忽略定位符/）(&A)"));
        row->addWidget(cbOcupyHorz);
        row->addWidget(cbOcupyVert);
        row->addWidget(cbAutoRightLocate);
    }
    middle->addWidget(gbOcupy);

    gbFont = MakeGroup(this, QStringLiteral("gbFont"), QStringLiteral("字体"), QRect());
    {
        auto* row = new QHBoxLayout(gbFont);
        btnSetFont = MakeButton(gbFont, QStringLiteral("btnSetFont"), QStringLiteral("设置字体"));
        btnSetFont->setAutoDefault(false);
        row->addWidget(btnSetFont);
    }
    middle->addWidget(gbFont);

    gbColor = MakeGroup(this, QStringLiteral("gbColor"), QStringLiteral("颜色"), QRect());
    {
        auto* row = new QHBoxLayout(gbColor);
        ColorBox = new TQXColorBox(
            gbColor, true, true,
            TQXGDIPlusCommon::GPColorToVCLColor(ApplicationOptions_Current().Page.Color.NonHighlightedMode_GetColor_ForeGnd()));
        ColorBox->setObjectName(QStringLiteral("ColorBox"));
        row->addWidget(ColorBox);
    }
    middle->addWidget(gbColor);
    middle->addStretch(1);
    layout->addLayout(middle);

    // The verse text and its preview.
    gbLyrics = MakeGroup(this, QStringLiteral("gbLyrics"), QStringLiteral("本段歌词"), QRect());
    {
        auto* column = new QVBoxLayout(gbLyrics);
        auto* note = new QLabel(
            QStringLiteral("允许多行！尽量不要在这里调整歌词位置！点击确定之后，扩展模式，可鼠标拖动歌词位置！"), gbLyrics);
        note->setObjectName(QStringLiteral("lblLyricsNote"));
        memLyricsABCText = new QPlainTextEdit(gbLyrics);
        memLyricsABCText->setObjectName(QStringLiteral("memLyricsABCText"));
        // ToggleEnlarge uses the same 120 as the folded height, so the two numbers must change
        // together.
        memLyricsABCText->setFixedHeight(120);
        // With this policy a right click sends a signal, connected below to the command menu, in
        // place of opening Qt's standard edit menu.
        memLyricsABCText->setContextMenuPolicy(Qt::CustomContextMenu);
        column->addWidget(note);
        column->addWidget(memLyricsABCText);
    }
    layout->addWidget(gbLyrics);

    gbPreview = MakeGroup(this, QStringLiteral("gbPreview"), QString(), QRect());
    {
        auto* column = new QVBoxLayout(gbPreview);
        imgPreview = new TQXImageBox(gbPreview, QStringLiteral("imgPreview"), QRect(0, 0, 760, 150));
        imgPreview->setFixedSize(760, 150);
        column->addWidget(imgPreview);
    }
    layout->addWidget(gbPreview);

    auto* buttons = new QHBoxLayout;
    auto makeButton = [this, buttons](const char* AName, const QString& ACaption)
    {
        QPushButton* b = MakeButton(this, QString::fromLatin1(AName), ACaption);
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    btnProcessLyrics = makeButton("btnProcessLyrics", QStringLiteral("处理歌词"));
    btnPreview = makeButton("btnPreview", QStringLiteral("预览"));
    btnSample = makeButton("btnSample", QStringLiteral("示范填写"));
    btnEnlarge = makeButton("btnEnlarge", QStringLiteral("展开>>"));
    btnHelp = makeButton("btnHelp", QStringLiteral("帮助"));
    buttons->addStretch(1);
    AddOkRemoveCancelButtons(this, buttons, btnOK, &btnRemove, btnCancel);
    // Turning off both flags keeps Qt's default-button handling from tying a plain Enter to OK.
    // Enter is needed for line breaks in the verse text, and Ctrl+Enter was enabled for OK above.
    btnOK->setAutoDefault(false);
    btnOK->setDefault(false);
    layout->addLayout(buttons);
    SetRemoveButton(btnRemove);

    // The menus must exist before any signal can lead to DrawPreview, because RecordFromHMI reads
    // FontUsageActions, and before SetHMIFromInfo, which checks them.
    BuildProcessMenu();
    BuildFontMenu();
    UpdateTextFont();

    // The connections are made after the controls have their first values, so that building the
    // form does not draw the preview over and over.
    const auto redraw = [this] { DrawPreview(); };
    connect(btnProcessLyrics, &QPushButton::clicked, this,
            [this] { pmProcessLyrics->popup(btnProcessLyrics->mapToGlobal(QPoint(0, btnProcessLyrics->height()))); });
    connect(memLyricsABCText, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& APos) { pmProcessLyrics->popup(memLyricsABCText->mapToGlobal(APos)); });
    connect(btnPreview, &QPushButton::clicked, this, redraw);
    connect(btnSample, &QPushButton::clicked, this, [this] { FillSample(); });
    connect(btnEnlarge, &QPushButton::clicked, this, [this] { ToggleEnlarge(); });
    connect(btnHelp, &QPushButton::clicked, this, [this] { ShowHelp(); });
    connect(memLyricsABCText, &QPlainTextEdit::textChanged, this, redraw);
    connect(sedStartVerseNumber, &QSpinBox::valueChanged, this, [this] { OnVerseNumberChanged(); });
    connect(sedVerseCount, &QSpinBox::valueChanged, this,
            [this]
            {
                UpdateVerseCountLabel();
                DrawPreview();
            });
    connect(sedHorzLocation_MeasurePos, &QSpinBox::valueChanged, this, redraw);
    connect(sedHorzLocation_NotePos, &QSpinBox::valueChanged, this, redraw);
    // Lock and verse number do not use the plain redraw, since a change of either also resets the
    // vertical position.
    connect(cbLockVertLocate, &QCheckBox::toggled, this, [this] { OnLockChanged(); });
    for (QCheckBox* box : {cbShowVerseNumber, cbOcupyHorz, cbOcupyVert, cbAutoRightLocate})
        connect(box, &QCheckBox::toggled, this, redraw);
    connect(ledVertLocation_Locked, &QLineEdit::textChanged, this,
            [this]
            {
                UpdateUpDown();
                DrawPreview();
            });
    connect(UpDownVertLocation_Locked, &TQXUpDown::Changed, this, redraw);

    UpdateLockEnabled();
    UpdateVerseCountLabel();
}

void TZvk4FormEditLyricVerse::BuildProcessMenu()
{
    pmProcessLyrics = new QMenu(QStringLiteral("处理歌词"), this);
    pmProcessLyrics->setObjectName(QStringLiteral("pmProcessLyrics"));
    QMenu* m = pmProcessLyrics;
    // Adds one item, with AKey shown beside it if it is not empty. A key given here also needs its
    // entry in the table of CommandKey, which is what runs it.
    auto add = [this, m](const char* AName, const QString& ACaption, const QKeySequence& AKey, auto AAction)
    {
        QAction* a = m->addAction(ACaption, this, AAction);
        a->setObjectName(QString::fromLatin1(AName));
        if (!AKey.isEmpty())
            a->setShortcut(AKey);
        return a;
    };
    add("actSample", QStringLiteral("歌词填写示范"), {}, [this] { FillSample(); });
    add("actHelp", QStringLiteral("帮助说明"), QKeySequence(Qt::SHIFT | Qt::Key_F1), [this] { ShowHelp(); });
    m->addSeparator();
    add("actUndo", QStringLiteral("撤销"), {}, [this] { memLyricsABCText->undo(); });
    add("actCut", QStringLiteral("剪切"), {}, [this] { memLyricsABCText->cut(); });
    add("actCopy", QStringLiteral("复制"), {}, [this] { memLyricsABCText->copy(); });
    add("actPaste", QStringLiteral("粘贴"), {}, [this] { PasteWithBlankCheck(); });
    add("actPastePlain", QStringLiteral("粘贴（无检测）"), {}, [this] { memLyricsABCText->paste(); });
    // textCursor() returns a copy, but a copy edits the same document, so the deletion takes
    // effect and can be undone.
    add("actDelete", QStringLiteral("删除"), {}, [this] { memLyricsABCText->textCursor().removeSelectedText(); });
    add("actSelectAll", QStringLiteral("全选"), {}, [this] { memLyricsABCText->selectAll(); });
    m->addSeparator();
    add("actPasteAll", QStringLiteral("粘贴全部  (去除空白并添加标点)"), QKeySequence(Qt::Key_F4),
        [this] { PasteCleaned(true); });
    add("actRemoveAllControlChars", QStringLiteral("去除所有控制符(提取歌词)"), QKeySequence(Qt::Key_F1),
        [this] { StripControlChars(); });
    add("actRemoveSlash", QStringLiteral("去除定位符(斜杠)"), QKeySequence(Qt::CTRL | Qt::Key_F1),
        [this] { StripSlashes(); });
    add("actRemoveBlanks", QStringLiteral("去除空白"), QKeySequence(Qt::ALT | Qt::Key_F1), [this] { RemoveBlanks(); });
    add("actAddBiaoDian", QStringLiteral("添加标点"), {}, [this] { AddPunctuation(); });
    m->addSeparator();
    add("actWrapBraces", QStringLiteral("选区两端添加大括号  ({和})"), QKeySequence(Qt::Key_F3),
        [this] { WrapSelection(QStringLiteral("{"), QStringLiteral("}")); });
    add("actWrapBraceBrackets", QStringLiteral("选区两端添加大中括号  ({[和]})"), QKeySequence(Qt::CTRL | Qt::Key_F3),
        [this] { WrapSelection(QStringLiteral("{["), QStringLiteral("]}")); });
    add("actWrapBrackets", QStringLiteral("选区两端添加中括号  ([和])"), QKeySequence(Qt::SHIFT | Qt::Key_F3),
        [this] { WrapSelection(QStringLiteral("["), QStringLiteral("]")); });
    m->addSeparator();
    add("actCopyAll", QStringLiteral("复制全部  (去除所有控制符)"), QKeySequence(Qt::Key_F9),
        [this] { CopyWithoutControlChars(false); });
    add("actCopySelection", QStringLiteral("复制选区  (去除所有控制符)"), QKeySequence(Qt::SHIFT | Qt::Key_F9),
        [this] { CopyWithoutControlChars(true); });
    add("actPasteSelection", QStringLiteral("粘贴选区  (去除空白并添加标点)"), QKeySequence(Qt::SHIFT | Qt::Key_F4),
        [this] { PasteCleaned(false); });
    m->addSeparator();
    add("actToggleFont", QStringLiteral("切换实际字体和缺省字体"), QKeySequence(Qt::Key_F5),
        [this] { ToggleDocumentFont(); });
    actZoomInLyric =
        add("actZoomInLyric", QStringLiteral("放大歌词显示"), QKeySequence(Qt::Key_F6), [this] { ToggleZoomInLyric(); });
    actZoomInLyric->setCheckable(true);
    add("actLyricFontHint", QStringLiteral("修改歌词字体和大小"), {},
        []
        {
            TZvk4DialogMessages::Show(
                QStringLiteral("在菜单“编辑-->设置文本字体”当中，可以设置歌词字体和大小. 相应的快捷键是Ctrl+F5."));
        });
    // The menu's keys act through the form's key handler; the menu only shows them.
    for (QAction* a : m->actions())
        a->setShortcutContext(Qt::WidgetShortcut);
}

void TZvk4FormEditLyricVerse::BuildFontMenu()
{
    pmFont = new QMenu(this);
    pmFont->setObjectName(QStringLiteral("pmFont"));
    auto* group = new QActionGroup(pmFont);
    // Being exclusive, the group lets the user choose one font usage at a time. The item that
    // opens the font settings is left out of it.
    group->setExclusive(true);
    const QString captions[4] = {QStringLiteral("歌词 (默认)"), QStringLiteral("歌词附加1"), QStringLiteral("歌词附加2"),
                                 QStringLiteral("歌词衬词")};
    for (int i = 0; i < 4; ++i)
    {
        QAction* a = pmFont->addAction(captions[i]);
        a->setObjectName(QStringLiteral("actFontUsage%1").arg(i));
        a->setCheckable(true);
        group->addAction(a);
        // triggered comes from the user's choice and not from setChecked, so filling the form does
        // not redraw through these actions.
        connect(a, &QAction::triggered, this, [this] { DrawPreview(); });
        FontUsageActions[i] = a;
    }
    FontUsageActions[0]->setChecked(true);
    pmFont->addSeparator();
    QAction* set = pmFont->addAction(QStringLiteral("设置字体……"), this, [this] { SetFonts(); });
    set->setObjectName(QStringLiteral("actSetFont"));
    btnSetFont->setMenu(pmFont);
}

QString TZvk4FormEditLyricVerse::HelpText()
{
    return QStringList{
        QStringLiteral("界面操作要点："),
        QStringLiteral("--------------------"),
        QStringLiteral("位置、段号、重复、占位：一般自动生成，不要动。"),
        QStringLiteral("自动歌词对位：添加歌词时默认勾选，修改歌词时默认去掉勾选。"),
        QStringLiteral("锁定垂直位置：默认不勾选，意思是根据起始段号自动确定位置。勾选后将会定位到设定位置。"),
        QString(),
        QStringLiteral("歌词录入要点："),
        QStringLiteral("--------------------"),
        QStringLiteral("(1) 先录入旋律音符，并添加必要的连线(弧线)，然后再录入歌词."),
        QStringLiteral("(2) 录入歌词时，尽量整段录入,不要逐行或者逐句录入,更不要逐字录入."),
        QStringLiteral("(3) 录入歌词时，推荐勾选自动歌词对位(默认如此)。此时将会自动跳过休止符和连线。"),
        QStringLiteral("(3) 如果不勾选自动歌词对位，可以插入斜杠/来让歌词跳过1个音符."),
        QStringLiteral("(4) 更好的调整歌词位置的方法是离开本对话框，切换到扩展模式然后鼠标拖动歌词."),
        QString(),
        QStringLiteral("歌词修改要点："),
        QStringLiteral("--------------------"),
        QStringLiteral("(1) 标准模式(或者扩展模式)，双击任一歌词，将会弹出“修改歌词段落”对话框进行修改。"),
        QStringLiteral("(2) 标准模式(或者扩展模式)，按住Shift键再双击任一歌词，将会弹出“修改单个歌词”对话框进行修改。"),
        QStringLiteral("(3) 扩展模式，有众多歌词的修改调整按钮. 特别是：可以鼠标拖动歌词位置！"),
        QStringLiteral("(4) 标准模式，按住Ctrl双击任一歌词，将会从该歌词处后续自动对位."),
        QStringLiteral("(5) 更多的歌词调整编辑操作，详见图文教程：怎样打歌谱."),
        QString(),
        QStringLiteral("歌词的ABC代码语法概要："),
        QStringLiteral("--------------------"),
        QStringLiteral("(1) 跳过音符-->我/ 或者 我，/// 或者{我们}//"),
        QStringLiteral("(2) 一音多字-->{我们}"),
        QStringLiteral("(3) 前缀-->{(女)[我]}"),
        QStringLiteral("(4) 横线(节奏线)-->{我_们__}"),
        QStringLiteral("(5) 居中-->{前缀[居中]后缀}"),
        QString(),
        QStringLiteral("歌词窗口相关快捷键："),
        QStringLiteral("(1) F1-->去除所有控制符，包括斜杠（相当于提取歌词）"),
        QStringLiteral("(2) F2-->弹出“处理歌词”下拉菜单"),
        QStringLiteral("(3) F3-->选区两端添加大括号"),
        QStringLiteral("(4) F4-->从外部粘贴歌词")}
        .join(QStringLiteral("\r\n"));
}

// --- filling and reading back ----------------------------------------------------------------------

void TZvk4FormEditLyricVerse::SetHMIFromInfo(const TrecZvk4FormInfo_EditLyricVerse& AInfo)
{
    // Stored first, because the setters below can fire signals that redraw the preview, and
    // RecordFromHMI then starts from FInfo.
    FInfo = AInfo;
    const TrecZvk4LyricVerseInfo& v = AInfo.Value;
    switch (EditType())
    {
    case setAdd: setWindowTitle(QStringLiteral("添加歌词段落")); break;
    case setChange: setWindowTitle(QStringLiteral("修改歌词段落")); break;
    case setRemove: setWindowTitle(QStringLiteral("删除歌词段落")); break;
    }
    // For a new verse the start is only shown; the user can move it when changing an existing one.
    gbHorzLocation->setEnabled(EditType() != setAdd);
    // The order of these setters matters. A new verse number clears the lock and overwrites the
    // vertical position, and a toggled lock overwrites the position again. So the number comes
    // first, then the lock, and the position text last; otherwise a stored position would be lost.
    sedStartVerseNumber->setValue(v.VertInfo.VerseNumber + 1);
    sedVerseCount->setValue(v.VertInfo.VerseCount);
    cbShowVerseNumber->setChecked(v.VertInfo.bShowVerseNumber);
    cbLockVertLocate->setChecked(v.VertInfo.bLockVertLocation);
    // The stored position counts from 0 like the verse number: 1.5 is shown as "2.50".
    ledVertLocation_Locked->setText(QString::number(double(v.VertInfo.VertLocation_Locked) + 1.0, 'f', 2));
    sedHorzLocation_MeasurePos->setValue(v.HorzLocation.AbsLocate_BarlineAndNote_BarlinePos + 1);
    sedHorzLocation_NotePos->setValue(v.HorzLocation.AbsLocate_BarlineAndNote_NotePos + 1);
    cbOcupyHorz->setChecked(v.ExtraData.bOcupyHorz);
    cbOcupyVert->setChecked(v.ExtraData.bOcupyVert);
    cbAutoRightLocate->setChecked(v.bAutoRightLocate);
    QString text = v.ABCText_Lyrics;
    // Pairs are replaced before single carriage returns. The other way round, each pair would turn
    // into two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    memLyricsABCText->setPlainText(text);
    for (int i = 0; i < 4; ++i)
        FontUsageActions[i]->setChecked(cFontUsages[i] == v.ExtraData.FontUsage);
    ColorBox->MySetColor(v.ExtraData.bAutoColor, TQXGDIPlusCommon::GPColorToVCLColor(v.ExtraData.Color));
    FOldColorIndex = ColorBox->currentIndex();
    // Setters that change nothing send no signal, so the dependent states are brought up to date
    // here in any case.
    UpdateLockEnabled();
    UpdateVerseCountLabel();
}

TrecZvk4FormInfo_EditLyricVerse TZvk4FormEditLyricVerse::RecordFromHMI() const
{
    // Starting from FInfo keeps the fields that have no control here; what follows overwrites just
    // those the form shows.
    TrecZvk4FormInfo_EditLyricVerse info = FInfo;
    info.EditType = EditType();
    TrecZvk4LyricVerseInfo& v = info.Value;
    v.HorzLocation.InitializeToAbsLocate_BarlineAndNote(sedHorzLocation_MeasurePos->value() - 1,
                                                        sedHorzLocation_NotePos->value() - 1);
    v.VertInfo.VerseNumber = sedStartVerseNumber->value() - 1;
    v.VertInfo.VerseCount = sedVerseCount->value();
    v.VertInfo.bShowVerseNumber = cbShowVerseNumber->isChecked();
    v.VertInfo.bLockVertLocation = cbLockVertLocate->isChecked();
    double locked = 1.0;
    // ReadNumber leaves 0 on failure, so the default is set again. A half-typed entry such as "-"
    // therefore counts as 1.00, stored as 0, and the preview can still be drawn.
    if (!ReadNumber(ledVertLocation_Locked->text(), locked))
        locked = 1.0;
    v.VertInfo.VertLocation_Locked = float(locked - 1.0);
    v.ExtraData.bOcupyHorz = cbOcupyHorz->isChecked();
    v.ExtraData.bOcupyVert = cbOcupyVert->isChecked();
    // If no action is checked, the font usage copied from FInfo stays.
    for (int i = 0; i < 4; ++i)
        if (FontUsageActions[i]->isChecked())
            v.ExtraData.FontUsage = cFontUsages[i];
    bool bAuto = false;
    const TColor color = ColorBox->MyGetColor(bAuto);
    v.ExtraData.Color = TQXGDIPlusCommon::VCLColorToGPColor(color);
    v.ExtraData.bAutoColor = bAuto;
    v.bAutoRightLocate = cbAutoRightLocate->isChecked();
    QString text = memLyricsABCText->toPlainText();
    // Changes only the local copy. The text box is untouched, so this function can run at each
    // keystroke without moving the cursor.
    ABC_TrimLinesJoinWithCR(text);
    v.ABCText_Lyrics = text;
    return info;
}

void TZvk4FormEditLyricVerse::GetInfoFromHMI(TrecZvk4FormInfo_EditLyricVerse& AInfo) const
{
    AInfo = RecordFromHMI();
}

bool TZvk4FormEditLyricVerse::Check()
{
    const bool bBlank = ABC_TextIsBlank(memLyricsABCText->toPlainText());
    // The numeric check is skipped for a blank text, and bBlank then picks the message: invalid
    // number, blank text while adding, or blank text while changing, where the user is pointed to
    // the remove button.
    if (bBlank || !TZvk4HMICommon::CheckAllLabledEditsOfForm(this, {ledVertLocation_Locked}))
    {
        if (!bBlank)
            TZvk4DialogMessages::Show(QStringLiteral("存在非法数值！"));
        else if (EditType() == setAdd)
            TZvk4DialogMessages::Show(QStringLiteral("正在添加歌词段落，歌词内容不能是空的。\r\n\r\n"
                                                     "如果您不想添加歌词段落，应当点击“取消”按钮。"));
        else
            TZvk4DialogMessages::Show(QStringLiteral("正在修改歌词段落。歌词内容不能是空的。\r\n\r\n"
                                                     "如果您想删除该歌词段落，应当点击右侧的“删除”按钮。"));
        return false;
    }
    // This is a warning and no refusal: the result is still true. The spin box starts at 1, so it
    // appears for counts of 2 and more.
    if (sedVerseCount->value() != 1)
        TZvk4DialogMessages::Show(QStringLiteral(
            "警告：“重复”参数不是1.\r\n\r\n此参数在常规情况下应当是1。其余数值仅用于特殊场合！\r\n\r\n"
            "如果想输入第2段歌词，应当将“段号”参数设成2，不要去修改“重复”参数。\r\n\r\n"
            "其实，双击某个音符，就会弹出歌词对话框用于添加新的歌词段落，里面的“起始段号”参数将会自动设定好。"
            "比如说，已经有了第1段歌词的情况下，双击音符，对话框里面的“段号”参数将会自动设成2。"));
    return true;
}

void TZvk4FormEditLyricVerse::reject()
{
    // Only a new verse with text in it asks first, and answering no keeps the dialog open. In the
    // other cases the dialog closes at once.
    if (EditType() == setAdd && !ABC_TextIsBlank(memLyricsABCText->toPlainText()) &&
        !TZvk4DialogMessages::YesNo(QStringLiteral("已经输入了若干文字。\r\n\r\n是否放弃？"), QStringLiteral("询问")))
        return;
    TZvk4ModalForm::reject();
}

// --- controls reacting to each other ---------------------------------------------------------------

void TZvk4FormEditLyricVerse::OnVerseNumberChanged()
{
    {
        // The signal is held back because OnLockChanged is called directly below. It has to run
        // even when the lock was already off and no signal would come, and this way it runs once.
        const QSignalBlocker quietLock(cbLockVertLocate);
        cbLockVertLocate->setChecked(false);
    }
    OnLockChanged();
}

// Whether the lock goes on or off, the position returns to the one that belongs to the verse
// number: verse 3 gives "3.00". A locked position the user typed is dropped on the way.
void TZvk4FormEditLyricVerse::OnLockChanged()
{
    {
        // Without the blocker the text change would redraw the preview, and the call below would
        // do it a second time.
        const QSignalBlocker quiet(ledVertLocation_Locked);
        ledVertLocation_Locked->setText(QString::number(sedStartVerseNumber->value(), 'f', 2));
    }
    UpdateLockEnabled();
    DrawPreview();
}

void TZvk4FormEditLyricVerse::UpdateLockEnabled()
{
    // The entry is enabled or disabled first, because UpdateUpDown reads its state.
    ledVertLocation_Locked->setEnabled(cbLockVertLocate->isChecked());
    UpdateUpDown();
}

void TZvk4FormEditLyricVerse::UpdateUpDown()
{
    double value = 0.0;
    // The arrows need a number to start from, so they are off while the entry is locked out or
    // does not hold one. Only the success of ReadNumber matters here, not the value.
    UpDownVertLocation_Locked->setEnabled(ledVertLocation_Locked->isEnabled() &&
                                          ReadNumber(ledVertLocation_Locked->text(), value));
}

void TZvk4FormEditLyricVerse::UpdateVerseCountLabel()
{
    // The red label marks the same unusual counts that Check warns about on OK.
    lblVerseCount->setStyleSheet(sedVerseCount->value() > 1 ? QStringLiteral("color: red;") : QString());
}

// Affects the text box alone: 20 pixels high, or 40 when enlarged, in the plain font or the family
// set for fuLyric. The font usage chosen in the menu plays no part here.
void TZvk4FormEditLyricVerse::UpdateTextFont()
{
    QFont font(FbDocumentFont ? FontUsage_GetFamilyName(fuLyric) : cTextBoxFont);
    font.setPixelSize(FbZoomInLyric ? 2 * cTextBoxPixelHeight : cTextBoxPixelHeight);
    memLyricsABCText->setFont(font);
}

// --- the preview -----------------------------------------------------------------------------------

void TZvk4FormEditLyricVerse::DrawPreview()
{
    TZvk4HMICommon::ClearImage(imgPreview);
    IZvk4DialogHost* host = IZvk4DialogHost::Current();
    // Without a host the model is nullptr, and the preview stays white.
    EditLyricVerse_DrawPreview(imgPreview->Picture(), host ? host->ScoreModel() : nullptr, RecordFromHMI());
    imgPreview->update();
}

// --- the commands ----------------------------------------------------------------------------------

void TZvk4FormEditLyricVerse::SetTextAsEdit(const QString& AText)
{
    // setPlainText would clear the undo history. Replacing the whole document through a cursor
    // inside one edit block keeps it and makes the change a single undo step.
    QTextCursor cursor(memLyricsABCText->document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(AText);
    cursor.endEditBlock();
}

void TZvk4FormEditLyricVerse::FillSample()
{
    SetTextAsEdit(cSampleText);
}

void TZvk4FormEditLyricVerse::ShowHelp()
{
    TZvk4DialogMessages::Show(HelpText());
}

// Goes through the clipboard so that the text box does an ordinary paste, replacing the selection.
// paste() takes the text at once, so the former text can be put back right after it.
void TZvk4FormEditLyricVerse::PasteText(const QString& AText)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QString former = clipboard->text();
    clipboard->setText(AText);
    memLyricsABCText->paste();
    clipboard->setText(former);
}

void TZvk4FormEditLyricVerse::PasteWithBlankCheck()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QString text = clipboard ? clipboard->text() : QString();
    if (text.isEmpty())
        return;
    // Text without odd blanks is pasted as it is, so its plain and full-width spaces are not
    // touched.
    if (!EditLyricVerse_HasAbnormalBlank(text))
    {
        memLyricsABCText->paste();
        return;
    }
    // The cleaned text is pasted also when the clean-up only made odd blanks plain spaces.
    const QString cleaned = EditLyricVerse_RemoveBlankChars(text, false);
    PasteText(cleaned);
    const int removed = int(text.size() - cleaned.size());
    // The count can be 0 although the text changed: "a", a no-break space and "b" become "a b" of
    // the same length, and then no message appears.
    if (removed > 0)
        TZvk4DialogMessages::Show(
            QStringLiteral("发现粘贴过来的文字当中包含有异常空白符。已经删除(%1)。").arg(removed));
}

void TZvk4FormEditLyricVerse::PasteCleaned(bool bAll)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QString text = clipboard ? clipboard->text() : QString();
    if (text.isEmpty())
        return;
    // Blanks go first, so that the punctuation step sees the last real character of each line: "我们
    // " becomes "我们" and then "我们，". Unlike PasteText, this leaves the cleaned text on the
    // clipboard.
    clipboard->setText(EditLyricVerse_AddBiaoDian(EditLyricVerse_RemoveBlankChars(text, true)));
    // Selecting everything makes the paste replace the whole verse. Otherwise it replaces the
    // selection or inserts at the cursor.
    if (bAll)
        memLyricsABCText->selectAll();
    memLyricsABCText->paste();
}

void TZvk4FormEditLyricVerse::StripControlChars()
{
    SetTextAsEdit(EditLyricVerse_RemoveAllControlChars(memLyricsABCText->toPlainText()));
    // With the slashes gone nothing in the text skips notes any more, so automatic alignment is
    // switched on to place the syllables.
    cbAutoRightLocate->setChecked(true);
}

void TZvk4FormEditLyricVerse::StripSlashes()
{
    // Takes out the slashes and needless blanks but keeps the grouping, centring and extender
    // marks, which StripControlChars would remove as well.
    SetTextAsEdit(EditLyricVerse_RemoveSlash(memLyricsABCText->toPlainText()));
    cbAutoRightLocate->setChecked(true);
}

void TZvk4FormEditLyricVerse::RemoveBlanks()
{
    const QString text = memLyricsABCText->toPlainText();
    const QString cleaned = EditLyricVerse_RemoveBlankChars(text, true);
    const int removed = int(text.size() - cleaned.size());
    // Compares the content and not the length: a tab turned into a space changes the text while
    // removed stays 0.
    if (cleaned != text)
        SetTextAsEdit(cleaned);
    if (removed == 0)
        TZvk4DialogMessages::Show(QStringLiteral("未删除任何空白符."));
    else
        TZvk4DialogMessages::Show(QStringLiteral("删除了%1个非法空白符.").arg(removed));
}

void TZvk4FormEditLyricVerse::AddPunctuation()
{
    const QString text = memLyricsABCText->toPlainText();
    const QString result = EditLyricVerse_AddBiaoDian(text);
    // Text that already has its punctuation is not written back, which would add an undo step
    // without a visible change.
    if (result != text)
        SetTextAsEdit(result);
}

void TZvk4FormEditLyricVerse::WrapSelection(const QString& AOpen, const QString& AClose)
{
    QTextCursor cursor = memLyricsABCText->textCursor();
    if (!cursor.hasSelection())
        return;
    // selectedText() marks line breaks with the Unicode paragraph separator, so they are turned
    // back into line feeds before the text is inserted.
    const QString selected = cursor.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    // Inserting replaces the selection, so "我们" becomes "{我们}" in one step. The cursor ends up
    // behind the closing mark.
    cursor.insertText(AOpen + selected + AClose);
    // textCursor() gave a copy, so the box must be handed the moved cursor for the visible one to
    // follow.
    memLyricsABCText->setTextCursor(cursor);
}

void TZvk4FormEditLyricVerse::CopyWithoutControlChars(bool bSelectionOnly)
{
    const QString source = bSelectionOnly ? memLyricsABCText->textCursor().selectedText().replace(
                                                QChar::ParagraphSeparator, QLatin1Char('\n'))
                                          : memLyricsABCText->toPlainText();
    const QString result = EditLyricVerse_RemoveAllControlChars(source);
    // An empty result, from no selection or from control characters alone, leaves the clipboard as
    // it was.
    if (!result.isEmpty())
        QGuiApplication::clipboard()->setText(result);
}

void TZvk4FormEditLyricVerse::ToggleDocumentFont()
{
    FbDocumentFont = !FbDocumentFont;
    UpdateTextFont();
}

void TZvk4FormEditLyricVerse::ToggleZoomInLyric()
{
    FbZoomInLyric = !FbZoomInLyric;
    // A click on the checkable menu item flips its mark by itself, but the F6 key does not go
    // through the item. Setting the mark from the field keeps both in step.
    actZoomInLyric->setChecked(FbZoomInLyric);
    UpdateTextFont();
}

void TZvk4FormEditLyricVerse::ToggleEnlarge()
{
    // Measured once, at the first press, when the layout has given the groups their places. 0
    // means not yet measured, hence the minimum of 1. If the position group starts at 10 and the
    // lyrics group at 150, the box grows by 140, from 120 to 260.
    if (FDeltaY == 0)
        FDeltaY = std::max(1, gbLyrics->geometry().top() - gbHorzLocation->geometry().top());
    FbEnlarge = !FbEnlarge;
    memLyricsABCText->setFixedHeight(120 + (FbEnlarge ? FDeltaY : 0));
    btnEnlarge->setText(FbEnlarge ? QStringLiteral("折叠<<") : QStringLiteral("展开>>"));
    adjustSize();
}

void TZvk4FormEditLyricVerse::SetFonts()
{
    IZvk4DialogHost::EditTextFontsFromDialog(1);
    // Needed because the text box may be showing the lyric font that was just changed.
    UpdateTextFont();
    DrawPreview();
}

// --- keys ------------------------------------------------------------------------------------------

void TZvk4FormEditLyricVerse::showEvent(QShowEvent* AEvent)
{
    TZvk4ModalForm::showEvent(AEvent);
    // A form can be shown again after being hidden; focus and selection are set at the first
    // showing only, so that a later one does not disturb the user's own.
    if (FbSelectedOnce)
        return;
    FbSelectedOnce = true;
    memLyricsABCText->setFocus();
    const TQXRange r = FTextRangeWithinVerseABCText;
    const int length = int(memLyricsABCText->toPlainText().size());
    // A range that reaches past the end is ignored as a whole, not cut short: start 2 and length 3
    // need at least 5 characters.
    if (r.IsNonEmpty() && r.StartIndex + r.Length <= length)
    {
        QTextCursor cursor = memLyricsABCText->textCursor();
        cursor.setPosition(r.StartIndex);
        // The first call sets the anchor at the start, and this one moves the position alone,
        // which selects what lies between.
        cursor.setPosition(r.StartIndex + r.Length, QTextCursor::KeepAnchor);
        memLyricsABCText->setTextCursor(cursor);
    }
}

bool TZvk4FormEditLyricVerse::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    // Ctrl+V in the text box pastes the clipboard's text without its odd blanks; the clipboard
    // gets its text back when the key is let go.
    if (AWatched == memLyricsABCText && (AEvent->type() == QEvent::KeyPress || AEvent->type() == QEvent::KeyRelease))
    {
        // Auto-repeat is left out for both press and release, so holding the key does not save the
        // cleaned text as the original or restore the clipboard too early.
        auto* key = static_cast<QKeyEvent*>(AEvent);
        if (key->key() == Qt::Key_V && AEvent->type() == QEvent::KeyPress &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier && !key->isAutoRepeat())
        {
            const QString text = QGuiApplication::clipboard()->text();
            if (EditLyricVerse_HasAbnormalBlank(text))
            {
                bCtrlVPressedAndIncludeNonNormalSpace = true;
                ClipboardText_BeforeCtrlV = text;
                // Only the clipboard is exchanged here. The key event goes on, and the text box
                // then does its usual paste with the cleaned text.
                QGuiApplication::clipboard()->setText(EditLyricVerse_RemoveBlankChars(text, false));
            }
        }
        else if (key->key() == Qt::Key_V && AEvent->type() == QEvent::KeyRelease && !key->isAutoRepeat() &&
                 bCtrlVPressedAndIncludeNonNormalSpace)
        {
            // The release is recognised by the V key alone, since Ctrl may be let go first. Flag,
            // clipboard and saved text are settled before the message, so that events arriving
            // while it is shown find nothing pending.
            bCtrlVPressedAndIncludeNonNormalSpace = false;
            QGuiApplication::clipboard()->setText(ClipboardText_BeforeCtrlV);
            ClipboardText_BeforeCtrlV.clear();
            TZvk4DialogMessages::Show(QStringLiteral("发现粘贴过来的文字当中包含有异常空白符。已经删除。"));
        }
    }
    if (AEvent->type() == QEvent::KeyPress)
    {
        auto* w = qobject_cast<QWidget*>(AWatched);
        // A child with the focus could use up the key before the form sees it, so commands are
        // caught here. The ancestor test limits this to the dialog's own controls, and returning
        // true keeps the control from acting on the key as well.
        if (w && w != this && isAncestorOf(w) && CommandKey(static_cast<QKeyEvent*>(AEvent)))
            return true;
    }
    return TZvk4ModalForm::eventFilter(AWatched, AEvent);
}

bool TZvk4FormEditLyricVerse::CommandKey(QKeyEvent* AEvent)
{
    // The keypad flag is masked out, so that a key which carries it still matches its entry.
    const Qt::KeyboardModifiers mods = AEvent->modifiers() & ~Qt::KeypadModifier;
    struct TKey
    {
        int Key;
        Qt::KeyboardModifiers Mods;
        std::function<void(TZvk4FormEditLyricVerse*)> Run;
    };
    // The modifiers must match exactly: Ctrl+Shift+F3 finds no entry although F3 has three. The
    // shortcuts shown in BuildProcessMenu are for display, so a change here has to be repeated
    // there.
    static const TKey keys[] = {
        {Qt::Key_F1, Qt::NoModifier, &TZvk4FormEditLyricVerse::StripControlChars},
        {Qt::Key_F1, Qt::ShiftModifier, &TZvk4FormEditLyricVerse::ShowHelp},
        {Qt::Key_F1, Qt::ControlModifier, &TZvk4FormEditLyricVerse::StripSlashes},
        {Qt::Key_F1, Qt::AltModifier, &TZvk4FormEditLyricVerse::RemoveBlanks},
        {Qt::Key_F2, Qt::NoModifier,
         [](TZvk4FormEditLyricVerse* F) {
             // F2 opens the same menu as the button and the right click, but just below the text
             // cursor.
             F->pmProcessLyrics->popup(
                 F->memLyricsABCText->mapToGlobal(F->memLyricsABCText->cursorRect().bottomLeft()));
         }},
        {Qt::Key_F3, Qt::NoModifier,
         [](TZvk4FormEditLyricVerse* F) { F->WrapSelection(QStringLiteral("{"), QStringLiteral("}")); }},
        {Qt::Key_F3, Qt::ControlModifier,
         [](TZvk4FormEditLyricVerse* F) { F->WrapSelection(QStringLiteral("{["), QStringLiteral("]}")); }},
        {Qt::Key_F3, Qt::ShiftModifier,
         [](TZvk4FormEditLyricVerse* F) { F->WrapSelection(QStringLiteral("["), QStringLiteral("]")); }},
        {Qt::Key_F4, Qt::NoModifier, [](TZvk4FormEditLyricVerse* F) { F->PasteCleaned(true); }},
        {Qt::Key_F4, Qt::ShiftModifier, [](TZvk4FormEditLyricVerse* F) { F->PasteCleaned(false); }},
        {Qt::Key_F5, Qt::NoModifier, &TZvk4FormEditLyricVerse::ToggleDocumentFont},
        {Qt::Key_F6, Qt::NoModifier, &TZvk4FormEditLyricVerse::ToggleZoomInLyric},
        {Qt::Key_F9, Qt::NoModifier, [](TZvk4FormEditLyricVerse* F) { F->CopyWithoutControlChars(false); }},
        {Qt::Key_F9, Qt::ShiftModifier, [](TZvk4FormEditLyricVerse* F) { F->CopyWithoutControlChars(true); }},
    };
    for (const TKey& k : keys)
        if (k.Key == AEvent->key() && k.Mods == mods)
        {
            k.Run(this);
            // True tells the caller that the key is used up, so it is not passed on.
            return true;
        }
    return false;
}

void TZvk4FormEditLyricVerse::keyPressEvent(QKeyEvent* AEvent)
{
    // Gets keys that reach the form itself; those for its children went through eventFilter. Keys
    // without a command keep the behaviour of the base form.
    if (!CommandKey(AEvent))
        TZvk4ModalForm::keyPressEvent(AEvent);
}

bool ExecuteEditLyricVerse(TrecZvk4FormInfo_EditLyricVerse& AInfo, const TQXRange& ATextRange, QWidget* AParent)
{
    if (!ExecuteModalForm<TZvk4FormEditLyricVerse>(AInfo, AParent, nullptr, ATextRange))
        return false;
    // Done only after acceptance, so the dialog itself still shows the slashes as typed. "//我"
    // read with note position 0 leaves as "我" with position 2.
    AInfo.ProcessSlash(false);
    return true;
}
