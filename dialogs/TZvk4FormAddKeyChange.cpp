/*
 * Turns a record of key-change choices into the mark's text and a temporary symbol, and lets a
 * modal dialog edit that record with a live preview. SetHMIFromInfo spreads the record over the
 * widgets and GetInfoFromHMI gathers it again. DrawPreview gathers into a copy of FInfo, builds
 * the text, then the symbol, and hands the symbol to the shared preview drawing. A field out of
 * its range gives an empty text and so a null symbol, with no separate error path. Except for the
 * octave shift, a row number in a list is the field's value, so the order of the items is part of
 * the record's meaning.
 */
#include "dialogs/TZvk4FormAddKeyChange.h"

#include "foundation/TQXMyUtilsVCL.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4Pitch.h"
#include "platform/IGPGraphics.h"
#include "symbols/TZvk4SymbolAttachText.h"
#include "ui/TQXImageBox.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkAttachBranchPreview.h"
#include "ui/ZvkDialogControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

// The position here is both NewKey and the row in cbbNewKey, so moving an entry changes what
// existing records mean. The accidental stands before the letter, and keys of equal pitch such as
// "#C" (1) and "bD" (2) are separate entries.
const char* const cKeyNames17[17] = {"C", "#C", "bD", "D", "#D", "bE", "E", "F", "#F",
                                     "bG", "G", "#G", "bA", "A", "#A", "bB", "B"};

// The parent widget owns the list, so the form's pointers are never deleted by hand.
QComboBox* List(QWidget* AParent, const QString& AName, const QStringList& AItems)
{
    auto* list = new QComboBox(AParent);
    list->setObjectName(AName);
    list->addItems(AItems);
    return list;
}

// The remark's note; false for a field out of its range.
bool RemarkPitch(int ADigit, int AOctave, int AAccidental, QString& AText)
{
    // These bounds protect both the array read and the enum casts below, which would accept a bad
    // number without complaint.
    if (ADigit < 0 || ADigit > 6 || AOctave < 0 || AOctave > 2 || AAccidental < 0 || AAccidental > 2)
        return false;
    const TZvk4Accidental accidentals[3] = {ssNone, ssSharp, ssFlat};
    TrecZvk4Pitch p;
    // Digits move from 0..6 to 1..7 and octaves from 0..2 to -1..1. Digit 4, octave 1, accidental
    // 0 thus becomes a plain 5 in octave 0.
    p.Initialize_ToNormalPitch(TZvk4Digit(ADigit + 1), TZvk4Octave(AOctave - 1), accidentals[AAccidental]);
    AText = p.ToABCText();
    return true;
}

// The list's index, or the field as it was when nothing is chosen.
void ReadIndex(const QComboBox* AList, int& AField)
{
    // currentIndex() is -1 for a list without a choice.
    if (AList->currentIndex() >= 0)
        AField = AList->currentIndex();
}

} // namespace

QString AddKeyChange_KeyName17(int AKey)
{
    // The index is tested before the table is read; AddKeyChange_GetABCText relies on the empty
    // result to recognise a bad key.
    return AKey >= 0 && AKey < 17 ? QString::fromLatin1(cKeyNames17[AKey]) : QString();
}

QString AddKeyChange_GetABCText(const TrecZvk4FormInfo_AddKeyChange& AInfo)
{
    // Only the sign of OctaveShift counts, and its letter follows the key name. NewKey 15 with
    // OctaveShift 1 gives "bB", then "bBg", and with the leading word "转 {1=bBg}".
    QString key = AddKeyChange_KeyName17(AInfo.NewKey);
    if (key.isEmpty())
        return {};
    if (AInfo.OctaveShift > 0)
        key += QLatin1Char('g');
    else if (AInfo.OctaveShift < 0)
        key += QLatin1Char('d');
    const QString prefix = AInfo.bIncludeZhuan ? QStringLiteral("转 ") : QString();
    if (!AInfo.bIncludeNoteRemark)
        return QStringLiteral("%1{1=%2}").arg(prefix, key);
    // The note fields are checked only once the remark is wanted, so bad values in them do not
    // spoil a mark without a remark. With it, one bad note empties the whole text rather than
    // leaving half a remark.
    QString prev, next;
    if (!RemarkPitch(AInfo.PrevNote_Digit, AInfo.PrevNote_Octave, AInfo.PrevNote_Accidental, prev) ||
        !RemarkPitch(AInfo.NextNote_Digit, AInfo.NextNote_Octave, AInfo.NextNote_Accidental, next))
        return {};
    return QStringLiteral("%1{1=%2} (前{%3}=后{%4})").arg(prefix, key, prev, next);
}

std::unique_ptr<TZvk4SymbolAttachText> AddKeyChange_CreateSymbol(const TrecZvk4FormInfo_AddKeyChange& AInfo)
{
    const QString text = AddKeyChange_GetABCText(AInfo);
    if (text.isEmpty())
        return nullptr;
    TrecZvk4SymbolAttachText rec;
    rec.InitializeToNormalText(text, fuAttachText1, TZvk4AttachmentsOcupyTypes());
    // The caller owns the symbol, which is returned already updated.
    auto symbol = std::make_unique<TZvk4SymbolAttachText>(rec);
    // Texts measure on the destination; outside a compile on a probe of their own.
    if (DocOptions_GetDestGraphics())
        symbol->Update(true);
    else
    {
        // One pixel is enough because the image serves only for measuring. The guard is declared
        // last and therefore destroyed first, while the graphics and the image it depends on still
        // exist.
        QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
        IGPGraphics graphics(&probe, 96.0f, 96.0f);
        const TZvk4DestGraphicsGuard guard(&graphics, true);
        symbol->Update(true);
    }
    return symbol;
}

// The widgets are created first, then filled from a default record, and connected last, so that
// filling them here does not start a preview for each one.
TZvk4FormAddKeyChange::TZvk4FormAddKeyChange(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("添加转调标记"));
    auto* main = new QVBoxLayout(this);

    QStringList keys;
    for (const char* name : cKeyNames17)
        keys << QString::fromLatin1(name);
    cbbNewKey = List(this, QStringLiteral("cbbNewKey"), keys);
    cbbNewKey->setMaxVisibleItems(int(keys.size()));
    // The rows run none, down, up, which is not the numeric order of -1, 0, 1. SetHMIFromInfo and
    // GetInfoFromHMI each hold one direction of this mapping and must change together with the
    // rows.
    cbbOctaveShift = List(this, QStringLiteral("cbbOctaveShift"),
                          {QStringLiteral("（无）"), QStringLiteral("降低8度"), QStringLiteral("升高8度")});
    cbIncludeConvert = new QCheckBox(QStringLiteral("包含\"转\"字"), this);
    cbIncludeConvert->setObjectName(QStringLiteral("cbIncludeConvert"));
    auto* top = new QGridLayout;
    top->addWidget(MakeLabelFor(this, cbbNewKey, QStringLiteral("新的调号：")), 0, 0);
    top->addWidget(cbbNewKey, 0, 1);
    top->addWidget(MakeLabelFor(this, cbbOctaveShift, QStringLiteral("升降八度：")), 1, 0);
    top->addWidget(cbbOctaveShift, 1, 1);
    top->addWidget(cbIncludeConvert, 2, 0, 1, 2);
    main->addLayout(top);

    gbNoteRemark = new QGroupBox(QStringLiteral("前后音说明"), this);
    gbNoteRemark->setObjectName(QStringLiteral("gbNoteRemark"));
    auto* remark = new QGridLayout(gbNoteRemark);
    cbIncludeNoteRemark = new QCheckBox(QStringLiteral("启用"), gbNoteRemark);
    cbIncludeNoteRemark->setObjectName(QStringLiteral("cbIncludeNoteRemark"));
    remark->addWidget(cbIncludeNoteRemark, 0, 0, 1, 4);
    const QStringList digits = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                                QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")};
    const QStringList octaves = {QStringLiteral("低音"), QStringLiteral("中音"), QStringLiteral("高音")};
    const QStringList accidentals = {QStringLiteral("无"), QStringLiteral("#"), QStringLiteral("b")};
    // The list pointers are taken by reference so that the lambda fills the form's own members.
    // The prefix goes into the object names, for example "cbbPrevNoteDigit".
    const auto noteRow = [&](int ARow, const QString& APrefix, const QString& ACaption, QComboBox*& ADigit,
                             QComboBox*& AOctave, QComboBox*& AAccidental)
    {
        ADigit = List(gbNoteRemark, QStringLiteral("cbb%1NoteDigit").arg(APrefix), digits);
        AOctave = List(gbNoteRemark, QStringLiteral("cbb%1NoteOctave").arg(APrefix), octaves);
        AAccidental = List(gbNoteRemark, QStringLiteral("cbb%1NoteAccidental").arg(APrefix), accidentals);
        remark->addWidget(MakeLabelFor(gbNoteRemark, ADigit, ACaption), ARow, 0);
        remark->addWidget(ADigit, ARow, 1);
        remark->addWidget(AOctave, ARow, 2);
        remark->addWidget(AAccidental, ARow, 3);
    };
    noteRow(1, QStringLiteral("Prev"), QStringLiteral("前音："), cbbPrevNoteDigit, cbbPrevNoteOctave,
            cbbPrevNoteAccidental);
    noteRow(2, QStringLiteral("Next"), QStringLiteral("后音："), cbbNextNoteDigit, cbbNextNoteOctave,
            cbbNextNoteAccidental);
    main->addWidget(gbNoteRemark);

    auto* preview = new QHBoxLayout;
    btnPreview = new QPushButton(QStringLiteral("预览"), this);
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    imgPreview = new TQXImageBox(this, QStringLiteral("imgPreview"), QRect(0, 0, 260, 70));
    imgPreview->setFixedSize(260, 70);
    preview->addWidget(btnPreview, 0, Qt::AlignTop);
    preview->addWidget(imgPreview, 1);
    main->addLayout(preview);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    TZvk4HMICommon::AddOkCancelButtons(this, buttons, ok, cancel);
    main->addLayout(buttons);

    FInfo.SetToDefault();
    SetHMIFromInfo(FInfo);

    // Once these are connected, a later SetHMIFromInfo redraws for each list whose row really
    // changes, at a moment when the lists after it still show the old record.
    for (QComboBox* list : {cbbNewKey, cbbOctaveShift, cbbPrevNoteDigit, cbbPrevNoteOctave, cbbPrevNoteAccidental,
                            cbbNextNoteDigit, cbbNextNoteOctave, cbbNextNoteAccidental})
        connect(list, &QComboBox::currentIndexChanged, this, [this]() { DrawPreview(); });
    connect(cbIncludeConvert, &QCheckBox::toggled, this, [this]() { DrawPreview(); });
    connect(cbIncludeNoteRemark, &QCheckBox::toggled, this, &TZvk4FormAddKeyChange::RemarkToggled);
    connect(btnPreview, &QPushButton::clicked, this, [this]() { DrawPreview(); });
}

void TZvk4FormAddKeyChange::SetHMIFromInfo(const TrecZvk4FormInfo_AddKeyChange& AInfo)
{
    // Stored before the widgets are touched, because their signals can run DrawPreview, which
    // starts from FInfo.
    FInfo = AInfo;
    cbbNewKey->setCurrentIndex(AInfo.NewKey >= 0 && AInfo.NewKey < 17 ? AInfo.NewKey : -1);
    // A shift of 2 selects the same row as 1 and is read back as 1.
    cbbOctaveShift->setCurrentIndex(AInfo.OctaveShift < 0 ? 1 : AInfo.OctaveShift > 0 ? 2 : 0);
    cbIncludeConvert->setChecked(AInfo.bIncludeZhuan);
    cbIncludeNoteRemark->setChecked(AInfo.bIncludeNoteRemark);
    // An index out of a list's range leaves it without a choice.
    cbbPrevNoteDigit->setCurrentIndex(AInfo.PrevNote_Digit);
    cbbPrevNoteOctave->setCurrentIndex(AInfo.PrevNote_Octave);
    cbbPrevNoteAccidental->setCurrentIndex(AInfo.PrevNote_Accidental);
    cbbNextNoteDigit->setCurrentIndex(AInfo.NextNote_Digit);
    cbbNextNoteOctave->setCurrentIndex(AInfo.NextNote_Octave);
    cbbNextNoteAccidental->setCurrentIndex(AInfo.NextNote_Accidental);
    // Called directly because toggled is emitted only when the tick changes, and in the
    // constructor it is not connected yet.
    TQXMyUtilsVCL::UpdateHMI_Enabled(gbNoteRemark, cbIncludeNoteRemark);
}

void TZvk4FormAddKeyChange::GetInfoFromHMI(TrecZvk4FormInfo_AddKeyChange& AInfo) const
{
    // The caller should pass a record that is already filled, since a list without a choice leaves
    // its field untouched.
    ReadIndex(cbbNewKey, AInfo.NewKey);
    // Indexed by row: row 1 gives -1 and row 2 gives 1, the reverse of the choice in
    // SetHMIFromInfo.
    const int shifts[3] = {0, -1, 1};
    if (cbbOctaveShift->currentIndex() >= 0)
        AInfo.OctaveShift = shifts[cbbOctaveShift->currentIndex()];
    AInfo.bIncludeZhuan = cbIncludeConvert->isChecked();
    AInfo.bIncludeNoteRemark = cbIncludeNoteRemark->isChecked();
    ReadIndex(cbbPrevNoteDigit, AInfo.PrevNote_Digit);
    ReadIndex(cbbPrevNoteOctave, AInfo.PrevNote_Octave);
    ReadIndex(cbbPrevNoteAccidental, AInfo.PrevNote_Accidental);
    ReadIndex(cbbNextNoteDigit, AInfo.NextNote_Digit);
    ReadIndex(cbbNextNoteOctave, AInfo.NextNote_Octave);
    ReadIndex(cbbNextNoteAccidental, AInfo.NextNote_Accidental);
}

void TZvk4FormAddKeyChange::DrawPreview()
{
    // Starting from FInfo keeps a bad value visible as such. A NewKey of 20 leaves cbbNewKey
    // without a choice, stays 20 here, and leads to an empty text and a null symbol instead of a
    // mark in some other key. FInfo itself is not changed by a preview.
    TrecZvk4FormInfo_AddKeyChange now = FInfo;
    GetInfoFromHMI(now);
    const std::unique_ptr<TZvk4SymbolAttachText> symbol = AddKeyChange_CreateSymbol(now);
    TZvk4HMICommon::DrawSymbolPreview(imgPreview, symbol.get(), true, true);
}

void TZvk4FormAddKeyChange::RemarkToggled()
{
    // The remark's controls have to follow the tick as well as the picture, which is why this box
    // does not call DrawPreview directly like the others.
    TQXMyUtilsVCL::UpdateHMI_Enabled(gbNoteRemark, cbIncludeNoteRemark);
    DrawPreview();
}

bool ExecuteAddKeyChange(TrecZvk4FormInfo_AddKeyChange& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TZvk4FormAddKeyChange>(AInfo, AParent);
}
