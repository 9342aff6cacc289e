/*
 * Runs the dialog for a temporary voice, a short passage of notes and lyrics in ABC text attached
 * to the score, with its meter, place, look and playback. SetHMIFromInfo unpacks the record and
 * GetInfoFromHMI packs it again, converting units and leading lyric marks on the way; DrawPreview
 * uses the same packing on a scratch record. Besides OK and Cancel the dialog can end in removal,
 * in-place editing or conversion, told apart by EditType, FWithinSymbolEdit and the result code
 * mrRetry. Removal and in-place editing are refused while a swap between temporary and main voice
 * is in progress.
 */
#include "dialogs/TZvk4FormEditAttachBranch.h"

#include "abcscanner/ZvkABCTextUtils.h"
#include "foundation/TQXGDIPlusCommon.h"
#include "foundation/TQXMyUtilsVCL.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4Meter.h"
#include "foundation/TrecZvk4References.h"
#include "model/TZvk4SimpleBuffer.h"
#include "model/TrecZvk4AttachBranchData.h"
#include "ui/IZvk4DialogHost.h"
#include "ui/TQXColorBox.h"
#include "ui/TQXImageBox.h"
#include "ui/TQXLabeledEdit.h"
#include "ui/TZvk4DialogMessages.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkAttachBranchPreview.h"
#include "ui/ZvkDialogControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

#include <algorithm>
#include <iterator>

namespace
{

// Entry 0 is automatic, meaning no forced style; entry n stands for TZvk4NoteSubStyle value n - 1.
// The order must follow that type.
const char* const cSubStyles[] = {"自动",       "普通",       "压扁",       "缩小",      "倚音",
                                  "普通+倾斜", "压扁+倾斜", "缩小+倾斜", "倚音+倾斜"};

// Pairs a caption with its font usage, so the usage values need not be consecutive or in the order
// of the list.
struct TLyricFontItem
{
    const char* Caption;
    TZvk4FontUsage Usage;
};
const TLyricFontItem cLyricFonts[] = {
    {"常规", fuLyric}, {"附加1", fuLyricExtra1}, {"附加2", fuLyricExtra2}, {"衬词", fuLyricChenCi}};

// In the order of TZvkAttachBranchPlayMode.
QStringList PlayModeItems()
{
    QStringList items = {QStringLiteral("自动识别"), QStringLiteral("不播放"), QStringLiteral("作为过门播放"),
                         QStringLiteral("跟随关联声部播放"), QStringLiteral("旋律略有不同")};
    // Five fixed modes come first, so index 5 is channel 1 and index 20 is channel 16. Channel 10,
    // at index 14, is the drum channel of General MIDI and gets its own caption.
    for (int ch = 1; ch <= 16; ++ch)
        items << (ch == 10 ? QStringLiteral("在鼓通道播放") : QStringLiteral("在第%1通道播放").arg(ch));
    return items;
}

// Text is what a menu entry writes into edPass, in the form that recPassIndex reads.
struct TPassItem
{
    QString Caption;
    QString Text;
};
QList<TPassItem> PassItems()
{
    // The first entry empties the field, and -1 stands for any pass.
    QList<TPassItem> items = {{QStringLiteral("无效"), QString()}, {QStringLiteral("任意"), QStringLiteral("-1")}};
    for (int pass = 1; pass <= 9; ++pass)
        items.append({QStringLiteral("仅第%1遍").arg(pass), QString::number(pass)});
    // The digits are separate passes: 23 is the second and third pass, not the twenty-third.
    items.append({QStringLiteral("第2遍和第3遍"), QStringLiteral("23")});
    items.append({QStringLiteral("第2、4、7遍"), QStringLiteral("247")});
    return items;
}

const QString cMsgBadNumber = QStringLiteral("存在非法数值！");
const QString cMsgBadVoice = QStringLiteral("ABC代码不正确!");
const QString cMsgNoRemoveDuringSwap = QStringLiteral("主临互转期间，禁止删除临时声部。");
const QString cMsgNoWithinEditDuringSwap = QStringLiteral("主临互转期间，禁止在线编辑。");

const QString cMsgMelodyDiff = QStringLiteral(
    "检测到此临时声部是第2段旋律略有不同，\r\n所以将通道模式设成了“旋律略有不同”，遍数设成了2。\r\n\r\n注：如果判断有误，可自行设置修改。");
const QString cMsgPitchHigher =
    QStringLiteral("检测到此临时声部是声部一变二时的较高声部，\r\n所以将通道模式设成了“跟随关联声部播放”。");
const QString cMsgPitchLower = QStringLiteral(
    "检测到此临时声部是声部一变二时的较低声部，\r\n所以将通道模式设成了“跟随关联声部播放”。\r\n\r\n注：如果判断有误，可自行设置修改。");
const QString cMsgPitchEqual = QStringLiteral(
    "检测到此临时声部是声部一变二时的跟主声部一样的声部，\r\n所以将通道模式设成了“不播放”。\r\n\r\n注：如果判断有误，可自行设置修改。");
const QString cMsgNoUsage = QStringLiteral(
    "检测到此临时声部既不是旋律略有不同，\r\n也不是声部一变二，\r\n所以未做任何处理。\r\n\r\n注：如果判断有误，可自行设置修改。");

const QString cSampleVoice = QStringLiteral("3_5_ 6_6__5__ | (6_3_) 2 | ");
// By the rule in HelpTexts a slash skips a note, so the first syllable falls on the second note of
// the sample.
const QString cSampleLyrics = QStringLiteral("/跑马溜//溜的山上，");

QString Lines(const QStringList& ALines) { return ALines.join(QStringLiteral("\r\n")); }

// QString::number always writes a decimal point, and toFloat in ValueOf expects one, so values
// survive the round trip under any system locale.
QString Fixed2(double AValue) { return QString::number(AValue, 'f', 2); }

// The edit's number; ADefault when it holds none.
float ValueOf(const QLineEdit* AEdit, float ADefault)
{
    // toFloat gives 0 for a text that is no number. The flag tells that from a real 0, so an
    // unreadable scale can fall back to 1.
    bool bOK = false;
    const float value = AEdit->text().trimmed().toFloat(&bOK);
    return bOK ? value : ADefault;
}

} // namespace

// Places everything at fixed coordinates in a window of fixed size, so a new control needs its own
// free rectangle. Signals are connected at the end, after the start values are set, so building
// the dialog triggers no preview.
TZvk4FormEditAttachBranch::TZvk4FormEditAttachBranch(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("编辑临时声部"));
    setFixedSize(700, 478);

    ledABCText_Voice = new TQXLabeledEdit(this, QStringLiteral("ledABCText_Voice"), QStringLiteral("ABC代码-旋律："),
                                          QRect(8, 24, 572, 24));
    ledABCText_Lyrics = new TQXLabeledEdit(this, QStringLiteral("ledABCText_Lyrics"),
                                           QStringLiteral("ABC代码-歌词："), QRect(8, 72, 572, 24));

    MakeLabel(this, QStringLiteral("lblInitMeter"), QStringLiteral("初始拍号："), QRect(8, 110, 70, 20));
    cbbInitMeter = new QComboBox(this);
    cbbInitMeter->setObjectName(QStringLiteral("cbbInitMeter"));
    cbbInitMeter->setGeometry(78, 106, 80, 24);
    // The same argument true is passed to FromIndex in GetInfoFromHMI; the two must agree, or an
    // index would stand for another meter.
    cbbInitMeter->addItems(TrecZvk4Meter::AllMetersList(true));
    cbbInitMeter->setCurrentIndex(0);
    ledInitBeatPos = new TQXLabeledEdit(this, QStringLiteral("ledInitBeatPos"), QStringLiteral("初始节拍位置(拍)："),
                                        QRect(300, 106, 60, 24), TQXLabeledEdit::lpLeft);
    ledInitBeatPos->setText(QStringLiteral("0.00"));
    AddArrows(this, ledInitBeatPos, QStringLiteral("udInitBeatPos"), &TZvk4FormEditAttachBranch::StepBeatPos);
    cbAutoAlign = MakeCaptioned<QCheckBox>(this, QStringLiteral("cbAutoAlign"), QStringLiteral("自动对齐主声部"),
                                           QRect(400, 107, 180, 22));

    gbLook = MakeGroup(this, QStringLiteral("gbLook"), QString(), QRect(8, 138, 572, 118));
    ledOffsetCoefX = new TQXLabeledEdit(gbLook, QStringLiteral("ledOffsetCoefX"), QStringLiteral("位置X:"),
                                        QRect(56, 14, 56, 24), TQXLabeledEdit::lpLeft);
    // Only this pair of arrows is kept in a member, because AutoAlignClicked has to disable it
    // together with its edit.
    FOffsetXArrows =
        AddArrows(gbLook, ledOffsetCoefX, QStringLiteral("udOffsetCoefX"), &TZvk4FormEditAttachBranch::StepOffset);
    ledOffsetCoefY = new TQXLabeledEdit(gbLook, QStringLiteral("ledOffsetCoefY"), QStringLiteral("位置Y:"),
                                        QRect(196, 14, 56, 24), TQXLabeledEdit::lpLeft);
    AddArrows(gbLook, ledOffsetCoefY, QStringLiteral("udOffsetCoefY"), &TZvk4FormEditAttachBranch::StepOffset);
    ledScaleX = new TQXLabeledEdit(gbLook, QStringLiteral("ledScaleX"), QStringLiteral("缩放X:"),
                                   QRect(336, 14, 56, 24), TQXLabeledEdit::lpLeft);
    AddArrows(gbLook, ledScaleX, QStringLiteral("udScaleX"), &TZvk4FormEditAttachBranch::StepScale);
    ledScaleY = new TQXLabeledEdit(gbLook, QStringLiteral("ledScaleY"), QStringLiteral("缩放Y:"),
                                   QRect(476, 14, 56, 24), TQXLabeledEdit::lpLeft);
    AddArrows(gbLook, ledScaleY, QStringLiteral("udScaleY"), &TZvk4FormEditAttachBranch::StepScale);

    MakeLabel(gbLook, QStringLiteral("lblSubStyle"), QStringLiteral("音符风格:"), QRect(10, 54, 64, 20));
    // Its index is one higher than the style it stands for; SetHMIFromInfo and GetInfoFromHMI both
    // account for the automatic entry at the top.
    cbbSubStyleToForceUse = new QComboBox(gbLook);
    cbbSubStyleToForceUse->setObjectName(QStringLiteral("cbbSubStyleToForceUse"));
    cbbSubStyleToForceUse->setGeometry(76, 50, 104, 24);
    for (const char* style : cSubStyles)
        cbbSubStyleToForceUse->addItem(QString::fromUtf8(style));
    MakeLabel(gbLook, QStringLiteral("lblColor"), QStringLiteral("颜色:"), QRect(196, 54, 40, 20));
    ColorBox = new TQXColorBox(gbLook, true, true,
                               TQXGDIPlusCommon::GPColorToVCLColor(
                                   ApplicationOptions_Current().Page.Color.NonHighlightedMode_GetColor_ForeGnd()));
    ColorBox->setObjectName(QStringLiteral("ColorBox"));
    ColorBox->setGeometry(236, 50, 130, 24);
    MakeLabel(gbLook, QStringLiteral("lblLyricFont"), QStringLiteral("歌词字体:"), QRect(384, 54, 64, 20));
    cbbLyricFont = new QComboBox(gbLook);
    cbbLyricFont->setObjectName(QStringLiteral("cbbLyricFont"));
    cbbLyricFont->setGeometry(450, 50, 100, 24);
    for (const TLyricFontItem& item : cLyricFonts)
        cbbLyricFont->addItem(QString::fromUtf8(item.Caption));
    cbOcupy = MakeCaptioned<QCheckBox>(gbLook, QStringLiteral("cbOcupy"), QStringLiteral("占位"), QRect(10, 86, 90, 22));
    cbHide = MakeCaptioned<QCheckBox>(gbLook, QStringLiteral("cbHide"), QStringLiteral("隐藏"), QRect(110, 86, 90, 22));

    gbPlay = MakeGroup(this, QStringLiteral("gbPlay"), QStringLiteral("播放"), QRect(8, 262, 572, 58));
    MakeLabel(gbPlay, QStringLiteral("lblPlayMode"), QStringLiteral("通道模式："), QRect(10, 26, 70, 20));
    cbbPlayMode = new QComboBox(gbPlay);
    cbbPlayMode->setObjectName(QStringLiteral("cbbPlayMode"));
    cbbPlayMode->setGeometry(80, 22, 150, 24);
    cbbPlayMode->addItems(PlayModeItems());
    cbbPlayMode->setCurrentIndex(0);
    MakeLabel(gbPlay, QStringLiteral("lblPass"), QStringLiteral("遍数控制："), QRect(242, 26, 70, 20));
    edPass = new QLineEdit(gbPlay);
    edPass->setObjectName(QStringLiteral("edPass"));
    edPass->setGeometry(312, 22, 70, 24);
    edPass->setText(QStringLiteral("0"));
    btnPass = MakeCaptioned<QPushButton>(gbPlay, QStringLiteral("btnPass"), QStringLiteral("..."), QRect(384, 22, 28, 24));
    pmPass = new QMenu(this);
    pmPass->setObjectName(QStringLiteral("pmPass"));
    for (const TPassItem& item : PassItems())
    {
        // Copied into the lambda by value, since the list of entries lives only as long as this
        // loop.
        const QString text = item.Text;
        pmPass->addAction(item.Caption, this, [this, text] { edPass->setText(text); });
    }
    // With a menu set, QPushButton opens it by itself when pressed, so btnPass needs no slot.
    btnPass->setMenu(pmPass);
    btnPlayHelp =
        MakeCaptioned<QPushButton>(gbPlay, QStringLiteral("btnPlayHelp"), QStringLiteral("说明"), QRect(420, 22, 64, 24));
    btnAutoSetPlayMode = MakeCaptioned<QPushButton>(gbPlay, QStringLiteral("btnAutoSetPlayMode"),
                                                    QStringLiteral("自动设置"), QRect(490, 22, 74, 24));

    imgPreview = new TQXImageBox(this, QStringLiteral("imgPreview"), QRect(8, 328, 572, 142));

    struct TButton
    {
        QPushButton** Button;
        const char* Name;
        const char* Caption;
        int Top;
    };
    // The column on the right side. The table holds the addresses of the member pointers, so the
    // loop fills the members while creating the buttons; Top is the only coordinate that differs.
    const TButton buttons[] = {
        {&btnOK, "btnOK", "确定", 24},
        {&btnCancel, "btnCancel", "取消", 56},
        {&btnRemove, "btnRemove", "删除", 100},
        {&btnConvert, "btnConvert", "主临互转", 144},
        {&btnWithinSymbolEdit, "btnWithinSymbolEdit", "在线编辑", 176},
        {&btnSample, "btnSample", "示范填写", 220},
        {&btnHelp, "btnHelp", "帮助", 252},
        {&btnPreview, "btnPreview", "预览", 328},
    };
    for (const TButton& b : buttons)
    {
        *b.Button = MakeCaptioned<QPushButton>(this, QString::fromLatin1(b.Name), QString::fromUtf8(b.Caption),
                                               QRect(592, b.Top, 96, 26));
        (*b.Button)->setAutoDefault(false);
    }
    // The loop switched autoDefault off for the whole column, so Enter stays with OK even when
    // another of these buttons has the focus.
    btnOK->setDefault(true);

    connect(btnOK, &QPushButton::clicked, this, &TZvk4FormEditAttachBranch::accept);
    connect(btnCancel, &QPushButton::clicked, this, &TZvk4FormEditAttachBranch::reject);
    connect(btnRemove, &QPushButton::clicked, this, &TZvk4FormEditAttachBranch::RemoveClicked);
    connect(btnConvert, &QPushButton::clicked, this, &TZvk4FormEditAttachBranch::ConvertClicked);
    connect(btnWithinSymbolEdit, &QPushButton::clicked, this, &TZvk4FormEditAttachBranch::WithinSymbolEditClicked);
    connect(btnSample, &QPushButton::clicked, this, &TZvk4FormEditAttachBranch::SampleClicked);
    connect(btnHelp, &QPushButton::clicked, this, &TZvk4FormEditAttachBranch::HelpClicked);
    connect(btnPreview, &QPushButton::clicked, this, [this] { DrawPreview(); });
    connect(btnPlayHelp, &QPushButton::clicked, this, [] { TZvk4DialogMessages::Show(PlayHelpText()); });
    connect(btnAutoSetPlayMode, &QPushButton::clicked, this, &TZvk4FormEditAttachBranch::AutoSetPlayMode);
    // toggled also fires when code changes the box, but not when setChecked leaves it as it was.
    connect(cbAutoAlign, &QCheckBox::toggled, this, &TZvk4FormEditAttachBranch::AutoAlignClicked);
    // textChanged, like currentIndexChanged below, also answers to changes made by code. Loading a
    // record therefore redraws by itself, and code that sets several texts at once blocks the
    // signals and draws once afterwards.
    for (QLineEdit* e : {static_cast<QLineEdit*>(ledABCText_Voice), static_cast<QLineEdit*>(ledABCText_Lyrics)})
        connect(e, &QLineEdit::textChanged, this, [this] { DrawPreview(); });
    for (QComboBox* c : {cbbInitMeter, cbbSubStyleToForceUse})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { DrawPreview(); });
}

// Adds an up and a down arrow to the right of an edit and returns their common box, so that both
// can be disabled at once. The edit must already have its final geometry and the same parent,
// because the box is placed from its coordinates.
QWidget* TZvk4FormEditAttachBranch::AddArrows(QWidget* AParent, QLineEdit* AEdit, const QString& AName, TStep AStep)
{
    auto* box = new QWidget(AParent);
    box->setObjectName(AName);
    // QRect::right is the last pixel inside, so +2 leaves a gap of one: an edit at 56 with width
    // 56 ends at 111, and the box starts at 113.
    box->setGeometry(AEdit->geometry().right() + 2, AEdit->geometry().top(), 17, AEdit->height());
    const int half = AEdit->height() / 2;
    for (const bool bDec : {false, true})
    {
        auto* b = new QToolButton(box);
        b->setObjectName(AName + (bDec ? QStringLiteral("_Down") : QStringLiteral("_Up")));
        b->setArrowType(bDec ? Qt::DownArrow : Qt::UpArrow);
        b->setGeometry(0, bDec ? half : 0, 17, half);
        // The step method is a member pointer called with the edit and the direction, so one
        // method can serve several edits.
        connect(b, &QToolButton::clicked, this, [this, AEdit, AStep, bDec] { (this->*AStep)(AEdit, bDec); });
    }
    return box;
}

void TZvk4FormEditAttachBranch::SetHMIFromInfo(const TrecZvk4FormInfo_EditAttachments& AInfo)
{
    if (!AInfo.Value.IsBranch())
        return;
    // Kept for AutoSetPlayMode, which asks the score about the stored voice under this index.
    FAttachIndexToChange = AInfo.AttachIndexToChange;
    switch (AInfo.EditType)
    {
    case setAdd: setWindowTitle(QStringLiteral("添加临时声部")); break;
    case setChange: setWindowTitle(QStringLiteral("修改临时声部")); break;
    case setRemove: setWindowTitle(QStringLiteral("删除临时声部")); break;
    }
    // A voice that is being added is not in the score yet, so there is nothing to remove.
    // Conversion is offered only when changing an existing voice, and Ctrl+D obeys the same
    // enabled state.
    btnRemove->setEnabled(AInfo.EditType != setAdd);
    btnConvert->setEnabled(AInfo.EditType == setChange);

    const TrecZvk4SymbolAttachBranch& rec = AInfo.Value.Branch;
    cbbInitMeter->setCurrentIndex(rec.InitMeter.IndexOf());
    // The record counts in eighth notes and the field in beats of two eighths: 3 is shown as 1.50,
    // and GetInfoFromHMI multiplies by 2 again.
    ledInitBeatPos->setText(Fixed2(rec.InitBeatPos_8thCount / 2.0));
    ledABCText_Voice->setText(rec.GetABCText_Voice());
    // Leading full-width spaces are hard to count on screen, so they appear as slashes here;
    // GetInfoFromHMI turns them back.
    ledABCText_Lyrics->setText(ABC_LeadingIdeographicSpacesToSlashes(rec.GetABCText_Lyrics()));
    ledOffsetCoefX->setText(Fixed2(AInfo.Value.Header.OffsetCoef.X));
    ledOffsetCoefY->setText(Fixed2(AInfo.Value.Header.OffsetCoef.Y));
    ledScaleX->setText(Fixed2(rec.Transform.Sx));
    ledScaleY->setText(Fixed2(rec.Transform.Sy));
    // Testing the upper side is enough for what this dialog writes, because GetInfoFromHMI stores
    // up and down together.
    cbOcupy->setChecked(rec.Ocupy.Contains(atotUp));
    cbAutoAlign->setChecked(rec.bAutoAlign);
    cbbSubStyleToForceUse->setCurrentIndex(rec.bForceUseSubStyle ? int(rec.SubStyleToForceUse) + 1 : 0);
    ColorBox->MySetColor(rec.bAutoColor, TQXGDIPlusCommon::GPColorToVCLColor(rec.Color));
    // A usage that is not in the list is shown as the first entry, the ordinary lyric font.
    int font = 0;
    for (int i = 0; i < int(std::size(cLyricFonts)); ++i)
        if (cLyricFonts[i].Usage == rec.FontUsageForLyric)
            font = i;
    cbbLyricFont->setCurrentIndex(font);
    const int mode = int(rec.PlayMode);
    // A mode beyond the end of the list is shown as automatic, the first entry.
    cbbPlayMode->setCurrentIndex(mode < cbbPlayMode->count() ? mode : 0);
    edPass->setText(rec.recPassIndex.ToABCText());
    cbHide->setChecked(rec.bHide);
    // Called directly because setChecked emits no toggled when the box already had that state, and
    // the X field would then keep a wrong enabled state.
    AutoAlignClicked();
}

// Works on a record that must already be a branch, and leaves the members it does not name as they
// were. It does not validate; unreadable numbers take the default given to ValueOf.
void TZvk4FormEditAttachBranch::GetInfoFromHMI(TrecZvk4FormInfo_EditAttachments& AInfo) const
{
    if (!AInfo.Value.IsBranch())
        return;
    AInfo.EditType = EditType();
    AInfo.bWithinSymbolEdit = FWithinSymbolEdit;

    TrecZvk4SymbolAttachBranch& rec = AInfo.Value.Branch;
    const int style = cbbSubStyleToForceUse->currentIndex();
    rec.bForceUseSubStyle = style > 0;
    // With automatic chosen, the stored style is reset to normal, so no earlier choice lingers
    // behind the cleared flag.
    rec.SubStyleToForceUse = style > 0 ? TZvk4NoteSubStyle(style - 1) : nssNormal;
    rec.InitMeter = TrecZvk4Meter::FromIndex(cbbInitMeter->currentIndex(), true);
    // The limits apply after conversion to eighths: -1 beat becomes 0, and 600 beats become 1200
    // and then 999.
    rec.InitBeatPos_8thCount = std::clamp(ValueOf(ledInitBeatPos, 0.0f) * 2.0f, 0.0f, 999.0f);
    rec.SetABCText_Voice(ledABCText_Voice->text());
    rec.SetABCText_Lyrics(ABC_LeadingSlashesToIdeographicSpaces(ledABCText_Lyrics->text()));
    AInfo.Value.Header.OffsetCoef.X = ValueOf(ledOffsetCoefX, 0.0f);
    AInfo.Value.Header.OffsetCoef.Y = ValueOf(ledOffsetCoefY, 0.0f);
    // The default is 1 here and not 0, so an unfinished number during typing leaves the voice at
    // its normal size instead of shrinking it to nothing.
    rec.Transform.Sx = ValueOf(ledScaleX, 1.0f);
    rec.Transform.Sy = ValueOf(ledScaleY, 1.0f);
    rec.Ocupy = cbOcupy->isChecked() ? TZvk4AttachmentsOcupyTypes::UpDown() : TZvk4AttachmentsOcupyTypes();
    rec.bAutoAlign = cbAutoAlign->isChecked();
    bool bAutoColor = false;
    rec.Color = TQXGDIPlusCommon::VCLColorToGPColor(ColorBox->MyGetColor(bAutoColor));
    rec.bAutoColor = bAutoColor;
    // A combo box without a selection has index -1, which would read in front of the table; the
    // play mode below is guarded in the same way.
    rec.FontUsageForLyric = cLyricFonts[std::max(0, cbbLyricFont->currentIndex())].Usage;
    rec.PlayMode = TZvkAttachBranchPlayMode(std::max(0, cbbPlayMode->currentIndex()));
    rec.recPassIndex.FromABCText(edPass->text());
    rec.bHide = cbHide->isChecked();
}

bool TZvk4FormEditAttachBranch::Check()
{
    // The scales are checked with the offsets: a scale that is no number would hide the voice.
    if (!TZvk4HMICommon::CheckAllLabledEditsOfForm(this, {ledOffsetCoefX, ledOffsetCoefY, ledScaleX, ledScaleY}))
    {
        TZvk4DialogMessages::Show(cMsgBadNumber);
        return false;
    }
    // The text must yield at least one symbol, so a voice cannot be confirmed empty. The initial
    // beat position is not tested, since GetInfoFromHMI brings it into range anyway.
    if (!TrecZvk4AttachBranchData::AttachBranch_VoiceTextHasSymbols(ledABCText_Voice->text()))
    {
        TZvk4DialogMessages::Show(cMsgBadVoice);
        return false;
    }
    // Passing the check means an ordinary OK, so the request for in-place editing is withdrawn
    // before the record is read.
    FWithinSymbolEdit = false;
    return true;
}

// Uses a default branch record as scratch, because GetInfoFromHMI fills only branch records. Only
// its Branch part is drawn, so the offsets, which live in the header, do not show in the picture.
void TZvk4FormEditAttachBranch::DrawPreview()
{
    TrecZvk4FormInfo_EditAttachments info;
    info.SetToDefaultForAddBranch();
    GetInfoFromHMI(info);
    TZvk4HMICommon::ClearImage(imgPreview);
    DrawAttachBranchRecToImage(imgPreview->Picture(), info.Value.Branch);
    imgPreview->update();
}

// Sees key presses before the focused control does, so an edit cannot swallow the shortcuts.
bool TZvk4FormEditAttachBranch::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AEvent->type() == QEvent::KeyPress)
    {
        auto* w = qobject_cast<QWidget*>(AWatched);
        auto* key = static_cast<QKeyEvent*>(AEvent);
        // isAncestorOf is false for the dialog itself, hence the separate test, and also for
        // widgets in other windows, so keys typed into a message box on top are left alone.
        // Returning true ends the handling of the key.
        if (w && (w == this || isAncestorOf(w)) && ShortcutKey(key->key(), key->modifiers()))
            return true;
    }
    return TZvk4ModalForm::eventFilter(AWatched, AEvent);
}

bool TZvk4FormEditAttachBranch::ShortcutKey(int AKey, Qt::KeyboardModifiers AModifiers)
{
    // Exactly Ctrl among these three: Ctrl+Shift+D is not taken. Other modifiers, such as the
    // keypad mark, are masked out and do not matter.
    if ((AModifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)) != Qt::ControlModifier)
        return false;
    if (AKey == Qt::Key_D)
    {
        // The key counts as handled even when the button is disabled, so it does not reach the
        // focused edit with another meaning.
        if (btnConvert->isEnabled())
            ConvertClicked();
        return true;
    }
    if (AKey == Qt::Key_Q)
    {
        UnlockVoiceText();
        return true;
    }
    return false;
}

void TZvk4FormEditAttachBranch::RemoveClicked()
{
    // While a swap is in progress the dialog stays open after the message, with nothing changed.
    if (References_Current().InfoForConvertBranchToMain.IsProcessing())
    {
        TZvk4DialogMessages::Show(cMsgNoRemoveDuringSwap);
        return;
    }
    // Cleared before the base class takes over, so the record cannot ask for removal and in-place
    // editing together.
    FWithinSymbolEdit = false;
    TZvk4ModalForm::Remove();
}

void TZvk4FormEditAttachBranch::WithinSymbolEditClicked()
{
    if (References_Current().InfoForConvertBranchToMain.IsProcessing())
    {
        TZvk4DialogMessages::Show(cMsgNoWithinEditDuringSwap);
        return;
    }
    // GetInfoFromHMI copies this flag into the record, which is how the caller learns that editing
    // goes on in the score.
    FWithinSymbolEdit = true;
    if (ABC_TextIsBlank(ledABCText_Voice->text()))
    {
        // An empty voice gets a pair of parentheses as a first content to edit. The signal is
        // blocked because the dialog is about to close and needs no new preview.
        const QSignalBlocker blocker(ledABCText_Voice);
        ledABCText_Voice->setText(QStringLiteral("(  )"));
    }
    // Calls Qt's own accept and so passes by any override of it; a Check on the way would clear
    // FWithinSymbolEdit again.
    QDialog::accept();
}

// mrRetry is the mark for conversion; ExecuteEditAttachBranch compares the result with it to set
// bConvert.
void TZvk4FormEditAttachBranch::ConvertClicked() { done(mrRetry); }

void TZvk4FormEditAttachBranch::SampleClicked()
{
    {
        // Each setText would otherwise draw on its own, the first time with the sample notes over
        // the old lyrics. Both blockers end with the block, and one draw follows.
        const QSignalBlocker voice(ledABCText_Voice);
        const QSignalBlocker lyrics(ledABCText_Lyrics);
        ledABCText_Voice->setText(cSampleVoice);
        ledABCText_Lyrics->setText(cSampleLyrics);
    }
    DrawPreview();
}

void TZvk4FormEditAttachBranch::HelpClicked()
{
    // The two texts appear as separate messages, first the controls, then the notation.
    for (const QString& text : HelpTexts())
        TZvk4DialogMessages::Show(text);
}

// Reached by Ctrl+Q only, as no button is connected to it. The preview is drawn once by hand
// because the signal is blocked.
void TZvk4FormEditAttachBranch::UnlockVoiceText()
{
    {
        const QSignalBlocker blocker(ledABCText_Voice);
        ledABCText_Voice->setText(TZvk4SimpleBuffer::ABCText_Unlock(ledABCText_Voice->text()));
    }
    DrawPreview();
}

// Classifies the voice as it is stored in the score, not the text being edited, so changes not yet
// confirmed have no influence. The tests run in a fixed order and the first match decides.
void TZvk4FormEditAttachBranch::AutoSetPlayMode()
{
    if (FAttachIndexToChange < 0)
        return;
    IZvk4DialogHost* host = IZvk4DialogHost::Current();
    const TZvk4SimpleBuffer* model = host ? host->ScoreModel() : nullptr;
    const int a = FAttachIndexToChange;
    TZvkAttachBranchPlayMode mode = abpmAuto;
    QString pass;
    // Stays in place when no test matches, and also when there is no host or model to ask.
    QString message = cMsgNoUsage;
    if (model && model->AttachBranch_IsMelodyDiff(a))
    {
        mode = abpmPlayAsMelodyDiff;
        pass = QStringLiteral("2");
        message = cMsgMelodyDiff;
    }
    else if (model && model->AttachBranch_IsOneToTwo_PitchHigher(a))
    {
        mode = abpmPlayAsPart;
        pass = QStringLiteral("-1");
        message = cMsgPitchHigher;
    }
    else if (model && model->AttachBranch_IsOneToTwo_PitchLower(a))
    {
        mode = abpmPlayAsPart;
        pass = QStringLiteral("-1");
        message = cMsgPitchLower;
    }
    else if (model && model->AttachBranch_IsOneToTwo_PitchEqual(a))
    {
        mode = abpmNoPlay;
        pass = QStringLiteral("-1");
        message = cMsgPitchEqual;
    }
    // An empty pass doubles as the sign that nothing was recognised; the user's own mode and pass
    // are then kept, and only the message appears.
    if (!pass.isEmpty())
    {
        // The mode value serves directly as list index, which is why PlayModeItems has to keep the
        // order of the type.
        cbbPlayMode->setCurrentIndex(int(mode));
        edPass->setText(pass);
    }
    TZvk4DialogMessages::Show(message);
}

// Automatic alignment takes over the horizontal place, so only X is locked and Y stays free. The
// text in the disabled field is kept and still stored by GetInfoFromHMI.
void TZvk4FormEditAttachBranch::AutoAlignClicked()
{
    const bool bFree = !cbAutoAlign->isChecked();
    ledOffsetCoefX->setEnabled(bFree);
    FOffsetXArrows->setEnabled(bFree);
}

void TZvk4FormEditAttachBranch::StepOffset(QLineEdit* AEdit, bool bDec)
{
    // Both offsets must be numbers before either one moves.
    if (!TZvk4HMICommon::CheckAllLabledEditsOfForm(this, {ledOffsetCoefX, ledOffsetCoefY}))
        return;
    // Steps of 0.05 with two decimals; the limits of a billion amount to none. No redraw follows,
    // as the preview does not use the offsets.
    TQXMyUtilsVCL::LabeledEdit_AdjustValue(AEdit, 0.05, 2, bDec, -1.0e9, 1.0e9, false);
}

void TZvk4FormEditAttachBranch::StepScale(QLineEdit* AEdit, bool bDec)
{
    // A text that is no number steps to 0, which is refused.
    const double value = TQXMyUtilsVCL::AdjustedValue(AEdit->text(), 0.05, bDec, -1.0e9, 1.0e9, false);
    // The smallest scale is 0.1, with 0.01 of slack for rounding: 0.15 steps down to 0.10 and is
    // kept, while 0.10 would become 0.05 and is refused.
    if (value >= 0.1 - 0.01)
        AEdit->setText(Fixed2(value));
}

void TZvk4FormEditAttachBranch::StepBeatPos(QLineEdit* AEdit, bool bDec)
{
    // Half a beat is one eighth, the unit of the record, so each step changes the stored value by
    // 1. The range is 0 to 99 beats.
    TQXMyUtilsVCL::LabeledEdit_AdjustValue(AEdit, 0.5, 2, bDec, 0.0, 99.0, true);
    // Needed here because the text of this field is not connected to the preview.
    DrawPreview();
}

QString TZvk4FormEditAttachBranch::PlayHelpText()
{
    return Lines({QStringLiteral("声部一变二的时候，应当将跟被隐藏的主声部音符完全一样的那个临时声部的通道模式设成“不播放”，"
                                 "同时将另一个临时声部设成“跟随关联声部播放”。遍数不用管。"),
                  QString(), QStringLiteral("第2段旋律略有不同，应当将通道模式设成“旋律略有不同”，同时将遍数设成2。"),
                  QString(), QStringLiteral("上述操作可以自动完成，方法是点击“自动设置”按钮。")});
}

// Returns two texts, one on the controls and one on the ABC notation. They describe rules that
// live elsewhere in the code, so a change to the syntax or to a button has to be repeated here.
QStringList TZvk4FormEditAttachBranch::HelpTexts()
{
    const QString dialog = Lines({
        QStringLiteral("临时声部对话框的编辑要点："),
        QString(),
        QStringLiteral("1. 初始拍号：该参数将会自动设置，一般不用管。将会影响到谱面的音符组合方式。"),
        QString(),
        QStringLiteral("2. 初始节拍位置：临时声部第1个音符在小节内的节拍位置。通常是0。如果是弱起，此值将大于0。"
                       "将会影响到谱面的音符组合方式，也影响到播放。"),
        QString(),
        QStringLiteral("3. 自动对齐主声部：勾选之后，临时声部将会自动跟主声部对齐节拍。影响到临时声部的整体位置以及内部间距。"),
        QString(),
        QStringLiteral("4. 可以直接通过ABC代码来增删修改音符。但更好的方法是点击右侧的“主临互转”和“在线编辑”按钮。"),
        QString(),
        QStringLiteral("5. 临时声部可以自带歌词。在歌词栏当中输入即可。可以使用斜杠符号/来跳过音符。使用\\n符号可以多段歌词。"),
        QString(),
        QStringLiteral("6. 勾选“占位”，将会让临时声部在垂直方向上占用排版空间。勾选“隐藏”，将会隐藏临时声部的旋律，但歌词不会隐藏。"),
        QString(),
        QStringLiteral("7. 音符风格，里面可以调整音符大小，包括压扁、缩小，甚至倚音。"),
        QString(),
        QStringLiteral("8. 点击右侧的删除按钮，可以删除整个临时声部。"),
        QString(),
        QStringLiteral("9. 播放方面，只有位于主旋律上方的临时声部，才能被播放自动识别(当做过门)。"),
    });
    const QString code = Lines({
        QStringLiteral("临时声部的音符的ABC代码要点："),
        QString(),
        QStringLiteral("(1) 5d_  --> 代表8分音符的低音5"),
        QStringLiteral("(2) 3g.  --> 代表4分附点的高音3"),
        QStringLiteral("(3) 4._  --> 代表8分附点的中音3"),
        QStringLiteral("(4) #4-- --> 代表3拍的#4"),
        QStringLiteral("(5) 6d_2__3__  --> 代表8分音符的低音6，16分音符的中音2和16分音符的中音3"),
        QStringLiteral("(6) [5d7d2]_  --> 代表8分的和弦，由低音5、低音7、中音2组成"),
        QStringLiteral("(7) |  --> 代表小节线(|的两侧尽量有空格)"),
        QStringLiteral("(8) (和)  --> 代表弧线(圆括号的两侧没有空格)"),
        QStringLiteral("(9) (和)  --> 代表伴奏用的圆括号(圆括号的两侧必须有空格)"),
        QStringLiteral("(10) (2_3_)6d  --> 代表、8分的中音2、8分的中音3、4分的低音6。前两个音之间有连线"),
        QStringLiteral("(11) ( 3- | 2- )  --> 伴奏用左圆括号、2拍的中音3、小节线、2拍的中音2、伴奏用的右圆括号"),
        QStringLiteral("(12) {3}5_  --> 代表8分音符的中音5，带有一个中音3的前倚音"),
        QString(),
        QString(),
        QStringLiteral("临时声部的歌词的ABC代码要点："),
        QString(),
        QStringLiteral("(1) 歌词之间使用定位符/来代表跳过一个音符。"),
        QStringLiteral("(2) 第一个歌词如果不是对应第一个音符，那么请在第一个歌词之前用若干定位符/或者全角空格补上。"),
    });
    return {dialog, code};
}

bool ExecuteEditAttachBranch(TrecZvk4FormInfo_EditAttachments& AInfo, bool& bConvert, QWidget* AParent)
{
    // Set before the dialog runs, so the caller gets a defined value even when the function
    // returns false.
    bConvert = false;
    int result = QDialog::Rejected;
    if (!ExecuteModalForm<TZvk4FormEditAttachBranch>(AInfo, AParent, &result))
        return false;
    // A conversion also counts as success, with true returned and the record filled; only the
    // result code tells it from OK, removal or in-place editing.
    bConvert = result == mrRetry;
    return true;
}
