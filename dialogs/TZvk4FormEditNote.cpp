/*
 * Edits the code of one note, with lblABCText as the place where that code lives: the preview and
 * the result are both read from it. Loading a record or leaving the advanced dialog with OK sets
 * the label first and then fills the controls from it. A user's change goes the other way: the
 * controls are packed into a pure note, its text replaces the matching stretch of the label, and
 * the preview is redrawn. List positions are cast straight to and from enum values, so the order
 * of the lists is part of the logic.
 */
#include "dialogs/TZvk4FormEditNote.h"

#include "abcscanner/ZvkABCEscapes.h"
#include "dialogs/TZvk4FormEditNote_Advanced.h"
#include "foundation/TrecZvk4MusicPureNote.h"
#include "symbols/ZvkABCNoteToken.h"
#include "ui/TQXImageBox.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkAttachBranchPreview.h"
#include "ui/ZvkDialogControls.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace
{

// Positions in the lists below: entry 8 of cDigits is 锣鼓经 and entry 11 of cDurations is 4分, both
// counted from 0. They have to move along with any change to those lists.
constexpr int cDigitDrumIndex = 8;
constexpr int cDuration4thIndex = 11;

// The order of these three lists must match TZvk4Digit, TZvk4Accidental and TZvk4Duration, because
// the current index is cast to the enum. An entry put in the middle would shift the meaning of
// those after it.
const char* const cDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "锣鼓经"};
const char* const cAccidentals[] = {"无", "升号#", "降号b", "还原"};
const char* const cDurations[] = {"无",        "64分",      "32分",      "32分附点",  "16分",      "16分附点",
                                  "16分双附点", "8分",       "8分附点",   "8分双附点", "8分三附点", "4分",
                                  "4分附点",   "4分双附点", "4分三附点", "2分",       "2分附点",   "1分(全音符)",
                                  "4条増时线", "5条増时线", "6条増时线", "7条増时线"};

// Taking the array by reference keeps its size N, so the loop covers the whole table without a
// separate count. The entries are decoded as UTF-8, so the literals have to be compiled as UTF-8.
template <std::size_t N> QComboBox* NewList(QWidget* AParent, const QString& AName, const char* const (&AItems)[N])
{
    auto* list = new QComboBox(AParent);
    list->setObjectName(AName);
    for (const char* item : AItems)
        list->addItem(QString::fromUtf8(item));
    return list;
}

QLabel* NewLabel(QWidget* AParent, const QString& AName, const QString& ACaption)
{
    auto* label = new QLabel(ACaption, AParent);
    label->setObjectName(AName + QStringLiteral("_Label"));
    return label;
}

} // namespace

TZvk4FormEditNote::TZvk4FormEditNote(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("编辑音符"));
    auto* layout = new QVBoxLayout(this);

    gbPureNoteInfo = new QGroupBox(this);
    gbPureNoteInfo->setObjectName(QStringLiteral("gbPureNoteInfo"));
    auto* grid = new QGridLayout(gbPureNoteInfo);
    cbbDigit = NewList(gbPureNoteInfo, QStringLiteral("cbbDigit"), cDigits);
    cbbAccidental = NewList(gbPureNoteInfo, QStringLiteral("cbbAccidental"), cAccidentals);
    sedOctave = new QSpinBox(gbPureNoteInfo);
    sedOctave->setObjectName(QStringLiteral("sedOctave"));
    sedOctave->setRange(-4, 4);
    sedOctave->setValue(0);
    cbbDuration = NewList(gbPureNoteInfo, QStringLiteral("cbbDuration"), cDurations);
    cbbDuration->setCurrentIndex(cDuration4thIndex);
    ledDrumChar = new QLineEdit(gbPureNoteInfo);
    ledDrumChar->setObjectName(QStringLiteral("ledDrumChar"));
    cbbFont = new QComboBox(gbPureNoteInfo);
    cbbFont->setObjectName(QStringLiteral("cbbFont"));
    cbbFont->addItems({QStringLiteral("外部字体"), QStringLiteral("内部字体")});

    FAccidentalLabel = NewLabel(gbPureNoteInfo, QStringLiteral("cbbAccidental"), QStringLiteral("变音记号："));
    FOctaveLabel = NewLabel(gbPureNoteInfo, QStringLiteral("sedOctave"), QStringLiteral("8度："));
    FDrumCharLabel = NewLabel(gbPureNoteInfo, QStringLiteral("ledDrumChar"), QStringLiteral("锣鼓经字符："));
    FFontLabel = NewLabel(gbPureNoteInfo, QStringLiteral("cbbFont"), QStringLiteral("锣鼓经字体："));
    grid->addWidget(NewLabel(gbPureNoteInfo, QStringLiteral("cbbDigit"), QStringLiteral("唱名：")), 0, 0);
    grid->addWidget(cbbDigit, 0, 1);
    grid->addWidget(FAccidentalLabel, 0, 2);
    grid->addWidget(cbbAccidental, 0, 3);
    grid->addWidget(FOctaveLabel, 1, 0);
    grid->addWidget(sedOctave, 1, 1);
    grid->addWidget(NewLabel(gbPureNoteInfo, QStringLiteral("cbbDuration"), QStringLiteral("时值：")), 1, 2);
    grid->addWidget(cbbDuration, 1, 3);
    grid->addWidget(FDrumCharLabel, 2, 0);
    grid->addWidget(ledDrumChar, 2, 1);
    grid->addWidget(FFontLabel, 2, 2);
    grid->addWidget(cbbFont, 2, 3);
    // Disabled until UpdateHMIFromABCText has read a regular note. While the group is off, its
    // children are off too; the flags set by UpdateEnabled take effect once it is on.
    gbPureNoteInfo->setEnabled(false);
    layout->addWidget(gbPureNoteInfo);

    auto* code = new QGridLayout;
    code->addWidget(NewLabel(this, QStringLiteral("lblABCText"), QStringLiteral("ABC代码：")), 0, 0);
    lblABCText = new QLabel(this);
    lblABCText->setObjectName(QStringLiteral("lblABCText"));
    // Without this, QLabel guesses the format and could render code that resembles markup as rich
    // text.
    lblABCText->setTextFormat(Qt::PlainText);
    lblABCText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    code->addWidget(lblABCText, 0, 1);
    code->setColumnStretch(1, 1);
    layout->addLayout(code);

    auto* preview = new QGroupBox(QStringLiteral("预览"), this);
    preview->setObjectName(QStringLiteral("gbPreview"));
    auto* previewLayout = new QVBoxLayout(preview);
    imgPreview = new TQXImageBox(preview, QStringLiteral("imgPreview"), QRect(0, 0, 400, 110));
    imgPreview->setFixedSize(400, 110);
    previewLayout->addWidget(imgPreview);
    layout->addWidget(preview);

    layout->addWidget(MakeOkCancelButtons(this));

    // activated and textEdited report user actions alone, so filling the lists or the drum text
    // from code does not come back here. valueChanged of the octave box has no such limit and
    // needs a blocker when it is set from code.
    for (QComboBox* list : {cbbDigit, cbbAccidental, cbbDuration, cbbFont})
        connect(list, &QComboBox::activated, this, [this]() { OnNoteInfoHMIChange(); });
    connect(sedOctave, &QSpinBox::valueChanged, this, [this]() { OnNoteInfoHMIChange(); });
    connect(ledDrumChar, &QLineEdit::textEdited, this, [this]() { OnNoteInfoHMIChange(); });
    UpdateEnabled();
}

void TZvk4FormEditNote::SetHMIFromInfo(const TrecZvk4FormInfo_EditNote& AInfo)
{
    // The label comes first, as the calls below read it. Text that does not parse is still shown
    // and still returned by GetInfoFromHMI.
    lblABCText->setText(AInfo.Value.ABCText);
    UpdateHMIFromABCText();
    UpdatePreview();
    UpdateEnabled();
}

void TZvk4FormEditNote::GetInfoFromHMI(TrecZvk4FormInfo_EditNote& AInfo) const
{
    AInfo.Value.ABCText = lblABCText->text();
}

void TZvk4FormEditNote::btnAdvancedClick()
{
    TrecZvk4FormInfo_EditNote_Advanced info;
    info.ABCText = lblABCText->text();
    if (!ExecuteEditNote_Advanced(info, this))
        return;
    lblABCText->setText(info.ABCText);
    UpdateHMIFromABCText();
    UpdatePreview();
    UpdateEnabled();
}

void TZvk4FormEditNote::UpdateHMIFromABCText()
{
    TrecZvk4SymbolNote note;
    if (!ABC_SymbolNote_TextToSymbolRec(lblABCText->text(), note))
        return;
    gbPureNoteInfo->setEnabled(note.IsRegular());
    const TrecZvk4Pitch pitch = note.GetMainNotePitch();
    const TZvk4Duration duration = note.MainNote.MusicNote.Duration;
    // Unblocked, the octave's setValue would call UpdateABCTextFromHMI halfway through, with the
    // new digit but the old duration, and overwrite the code being read.
    const QSignalBlocker blockOctave(sedOctave);
    const QSignalBlocker blockDrum(ledDrumChar);
    // A digit beyond DigitDrum has no entry in the list and is shown as 0.
    cbbDigit->setCurrentIndex(pitch.Digit <= DigitDrum ? int(pitch.Digit) : 0);
    cbbAccidental->setCurrentIndex(int(pitch.Accidental));
    // The box clamps to -4..4, and a later edit writes back the number shown.
    sedOctave->setValue(pitch.Octave);
    // A note without a duration is shown as 4分, entry 11. The label is untouched by this, but the
    // next edit passes entry 11 on as the duration.
    cbbDuration->setCurrentIndex(duration == sdNone ? cDuration4thIndex : int(duration));
    if (pitch.IsCharDrum())
    {
        ledDrumChar->setText(pitch.DrumPitch.ToEditText());
        cbbFont->setCurrentIndex(pitch.DrumPitch.bUseCoreFont ? 1 : 0);
    }
    else
        ledDrumChar->clear();
}

void TZvk4FormEditNote::UpdateABCTextFromHMI()
{
    TrecZvk4MusicPureNote pure;
    pure.Pitch.Digit = TZvk4Digit(cbbDigit->currentIndex());
    pure.Pitch.Accidental = TZvk4Accidental(cbbAccidental->currentIndex());
    pure.Pitch.Octave = TZvk4Octave(sedOctave->value());
    pure.Duration = TZvk4Duration(cbbDuration->currentIndex());
    const QString drum = ABC_UnescapeText(ledDrumChar->text());
    // With no drum text the pitch gets a string of one null character, which is not the same as an
    // empty string: its length is 1.
    if (drum.isEmpty())
        pure.Pitch.DrumPitch.Initiallize(QString(QChar(0)), false);
    else
        pure.Pitch.DrumPitch.Initiallize(drum, cbbFont->currentIndex() == 1);

    QString text = lblABCText->text();
    TrecZvk4ABCParseInfo_Note note;
    int endPos = -1;
    // Code that does not parse as a note is left exactly as it was, since there is no known
    // stretch to replace.
    if (!ABC_SymbolNote_ParseNote(text, TQXRange(0, int(text.size())), note, endPos))
        return;
    const TQXRange pitches = note.Pitches.Header.ABCTextRange;
    const TQXRange duration = note.Duration.Header.ABCTextRange;
    // The stretch runs from the start of the pitches to the end of the duration, including
    // whatever stands between them. Without a written duration it is the pitches alone.
    const TQXRange span =
        duration.IsInvalidOrEmpty() ? pitches : TQXRange::Create2(pitches.StartIndex, duration.GetEndIndex());
    // Removing first leaves StartIndex valid, because the text before it does not move. With
    // pitches at 3, length 2, and no duration, characters 3 and 4 go and the new text enters at 3,
    // whatever its length.
    text.remove(span.StartIndex, span.Length);
    text.insert(span.StartIndex, pure.ToABCText(false));
    lblABCText->setText(text);
    // The digit may just have switched to or from 锣鼓经, which changes the controls that apply.
    UpdateEnabled();
}

void TZvk4FormEditNote::UpdatePreview()
{
    // The old picture is cleared before drawing into it; update() then asks the widget to repaint,
    // as it was changed through Picture().
    TZvk4HMICommon::ClearImage(imgPreview);
    DrawAttachBranchFromABCTextToImage(imgPreview->Picture(), lblABCText->text(), QString(), nssNormal, false,
                                       GetPreviewScale());
    imgPreview->update();
}

void TZvk4FormEditNote::UpdateEnabled()
{
    const bool bDrum = cbbDigit->currentIndex() == cDigitDrumIndex;
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    // Drum text and font are enabled for 锣鼓经, accidental and octave for the other digits.
    for (QWidget* w : {static_cast<QWidget*>(ledDrumChar), static_cast<QWidget*>(FDrumCharLabel),
                       static_cast<QWidget*>(cbbFont), static_cast<QWidget*>(FFontLabel)})
        w->setEnabled(bDrum);
    for (QWidget* w : {static_cast<QWidget*>(cbbAccidental), static_cast<QWidget*>(FAccidentalLabel),
                       static_cast<QWidget*>(sedOctave), static_cast<QWidget*>(FOctaveLabel)})
        w->setEnabled(!bDrum);
}

void TZvk4FormEditNote::OnNoteInfoHMIChange()
{
    // The code is rewritten before the preview, which draws from the label and not from the
    // controls.
    UpdateABCTextFromHMI();
    UpdatePreview();
}

bool ExecuteEditNote(TrecZvk4FormInfo_EditNote& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TZvk4FormEditNote>(AInfo, AParent);
}
