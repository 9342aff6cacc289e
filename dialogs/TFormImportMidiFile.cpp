/*
 * Shows a MIDI file's sixteen channels and the conversion options, and turns the user's choices
 * back into an options record. SetHMIFromInfo keeps a copy of the incoming record and fills the
 * controls; GetInfoFromHMI starts from that copy and overwrites just what the controls hold, so it
 * needs SetHMIFromInfo to have run first. Radio buttons are matched to values by position, which
 * ties the order of the captions to the value tables. The execute function runs the dialog and
 * then applies the shift key's override.
 */
#include "dialogs/TFormImportMidiFile.h"

#include "ui/TZvk4HMICommon.h"
#include "io/ZvkMidiImportFile.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace
{

// Zero-based, so the row concerned is shown as 通道10, the percussion channel in General MIDI.
constexpr int cDrumChannel = 9;
// In quarter notes, indexed by button id minus 1 because id 0 is 自动: 8分 is 0.5, 16分 is 0.25, 32分
// is 0.125 and 不量化 is 0.0625.
constexpr float cQuantizeValues[] = {0.5f, 0.25f, 0.125f, 0.0625f};
constexpr float cRestValues[] = {1.0f, 0.5f, 0.25f};

QCheckBox* CheckBox(QWidget* AParent, const char* AName, const QString& AText)
{
    auto* box = new QCheckBox(AText, AParent);
    box->setObjectName(QString::fromLatin1(AName));
    return box;
}

void CheckButton(QButtonGroup* AGroup, int AId)
{
    if (QAbstractButton* b = AGroup->button(AId))
        b->setChecked(true);
}

bool Near(float A, float B)
{
    return std::fabs(A - B) < 0.01f;
}

} // namespace

std::function<unsigned()> TFormImportMidiFile::ShiftStateHook;

void TrecFormInfo_ImportMidiFile::SetToDefault()
{
    ChannelNoteCountArray.fill(0);
    for (QString& name : ChannelNameArray)
        name.clear();
    MidiFileName.clear();
    OptionsForGetABCText.SetToDefault();
}

TFormImportMidiFile::TFormImportMidiFile(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setObjectName(QStringLiteral("FormImportMidiFile"));
    setWindowTitle(QStringLiteral("导入Midi文件"));
    auto* layout = new QVBoxLayout(this);

    auto* fileRow = new QHBoxLayout;
    auto* fileLabel = new QLabel(QStringLiteral("Midi文件："), this);
    ledMidiFile = new QLineEdit(this);
    ledMidiFile->setObjectName(QStringLiteral("ledMidiFile"));
    ledMidiFile->setReadOnly(true);
    fileLabel->setBuddy(ledMidiFile);
    fileRow->addWidget(fileLabel);
    fileRow->addWidget(ledMidiFile);
    layout->addLayout(fileRow);

    auto* columns = new QHBoxLayout;
    gbChannelInfo = new QGroupBox(QStringLiteral("要导入的midi通道"), this);
    gbChannelInfo->setObjectName(QStringLiteral("gbChannelInfo"));
    auto* channels = new QVBoxLayout(gbChannelInfo);
    clbChannels = new QListWidget(gbChannelInfo);
    clbChannels->setObjectName(QStringLiteral("clbChannels"));
    channels->addWidget(clbChannels);
    columns->addWidget(gbChannelInfo, 1);

    gbNotes = new QGroupBox(QStringLiteral("音符识别"), this);
    gbNotes->setObjectName(QStringLiteral("gbNotes"));
    auto* notes = new QVBoxLayout(gbNotes);
    auto* quantizeBox = new QGroupBox(QStringLiteral("量化分辨率"), gbNotes);
    quantizeBox->setObjectName(QStringLiteral("rdgQuantizeRes"));
    rdgQuantizeRes = TZvk4HMICommon::AddRadioGroup(this, quantizeBox,
                                                   {QStringLiteral("自动"), QStringLiteral("8分"), QStringLiteral("16分"),
                                                    QStringLiteral("32分"), QStringLiteral("不量化")},
                                                   5);
    notes->addWidget(quantizeBox);
    auto* restBox = new QGroupBox(QStringLiteral("最短休止符"), gbNotes);
    restBox->setObjectName(QStringLiteral("rdgRestRes"));
    rdgRestRes = TZvk4HMICommon::AddRadioGroup(this, restBox,
                                               {QStringLiteral("4分"), QStringLiteral("8分"), QStringLiteral("16分")}, 3);
    notes->addWidget(restBox);
    cbOptimizeRest = CheckBox(gbNotes, "cbOptimizeRest", QStringLiteral("合并优化休止符"));
    cbNoChord = CheckBox(gbNotes, "cbNoChord", QStringLiteral("单音（无和弦）"));
    cbWithTuplet = CheckBox(gbNotes, "cbWithTuplet", QStringLiteral("识别多连音"));
    cbWithTupletRest = CheckBox(gbNotes, "cbWithTupletRest", QStringLiteral("识别多连音中的休止"));
    for (QCheckBox* box : {cbOptimizeRest, cbNoChord, cbWithTuplet, cbWithTupletRest})
        notes->addWidget(box);

    gbKeyMode = new QGroupBox(QStringLiteral("调号"), gbNotes);
    gbKeyMode->setObjectName(QStringLiteral("gbKeyMode"));
    auto* keys = new QHBoxLayout(gbKeyMode);
    rbtnAuto = new QRadioButton(QStringLiteral("自动"), gbKeyMode);
    rbtnMidiFile = new QRadioButton(QStringLiteral("Midi"), gbKeyMode);
    rbtnGuess = new QRadioButton(QStringLiteral("猜测"), gbKeyMode);
    rbtnFixed = new QRadioButton(QStringLiteral("指定"), gbKeyMode);
    const char* keyNames[] = {"rbtnAuto", "rbtnMidiFile", "rbtnGuess", "rbtnFixed"};
    int k = 0;
    for (QRadioButton* r : {rbtnAuto, rbtnMidiFile, rbtnGuess, rbtnFixed})
    {
        r->setObjectName(QString::fromLatin1(keyNames[k++]));
        keys->addWidget(r);
        // toggled fires for the button going off as well as the one going on, so leaving 指定 also
        // updates the list. cbbKeys is created only after this loop, so no button may be checked
        // before then: the slot would use a null pointer.
        connect(r, &QRadioButton::toggled, this, [this](bool) { UpdateKeyListEnabled(); });
    }
    cbbKeys = new QComboBox(gbKeyMode);
    cbbKeys->setObjectName(QStringLiteral("cbbKeys"));
    // The position is the number of semitones above C, so A is 9; KeyMode.ToHMI and FromHMI
    // exchange this index, so the order must stay.
    cbbKeys->addItems({QStringLiteral("C"), QStringLiteral("#C/bD"), QStringLiteral("D"), QStringLiteral("#D/bE"),
                       QStringLiteral("E"), QStringLiteral("F"), QStringLiteral("#F/bG"), QStringLiteral("G"),
                       QStringLiteral("#G/bA"), QStringLiteral("A"), QStringLiteral("#A/bB"), QStringLiteral("B")});
    keys->addWidget(cbbKeys);
    notes->addWidget(gbKeyMode);

    cbCanModifyChannel = CheckBox(gbNotes, "cbCanModifyChannel", QStringLiteral("自动调整通道"));
    notes->addWidget(cbCanModifyChannel);
    // A click, not a fill, summarises the file again.
    connect(cbCanModifyChannel, &QCheckBox::clicked, this, [this](bool) { cbCanModifyChannelClick(); });
    auto* accidentalBox = new QGroupBox(QStringLiteral("变音记号"), gbNotes);
    accidentalBox->setObjectName(QStringLiteral("rdgAccidentalMode"));
    rdgAccidentalMode = TZvk4HMICommon::AddRadioGroup(this, accidentalBox,
                                                      {QStringLiteral("自动"), QStringLiteral("全升"),
                                                       QStringLiteral("全降"), QStringLiteral("仅升")},
                                                      4);
    notes->addWidget(accidentalBox);
    cbWithLyrics = CheckBox(gbNotes, "cbWithLyrics", QStringLiteral("识别歌词"));
    cbWithKeyTempoChange = CheckBox(gbNotes, "cbWithKeyTempoChange", QStringLiteral("插入转调变速"));
    notes->addWidget(cbWithLyrics);
    notes->addWidget(cbWithKeyTempoChange);
    columns->addWidget(gbNotes);
    layout->addLayout(columns, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    TZvk4HMICommon::AddOkCancelButtons(this, buttons, btnOK, btnCancel);
    layout->addLayout(buttons);

    resize(720, 520);
    TZvk4HMICommon::GeneralSetupForCreatingModalForm(this, AParent);
}

void TFormImportMidiFile::FillChannels(const std::array<int, 16>& ACounts, const std::array<QString, 16>& ANames)
{
    clbChannels->clear();
    // Sixteen rows are made even for empty channels, since GetInfoFromHMI takes the row number as
    // the channel index.
    for (int ch = 0; ch < 16; ++ch)
    {
        const bool bNotes = ACounts[ch] > 0;
        // The name and the count go in through one two-argument call, which replaces %2 and %3 in
        // a single pass; with separate calls a channel name containing %3 would be filled in as a
        // placeholder. Channel 0 named Piano with 12 notes reads 通道1:  Piano, 12个音符.
        const QString text = bNotes ? QStringLiteral("通道%1:  %2, %3")
                                          .arg(ch + 1)
                                          .arg(ANames[ch], QStringLiteral("%1个音符").arg(ACounts[ch]))
                                    : QStringLiteral("通道%1: (空) ").arg(ch + 1);
        auto* item = new QListWidgetItem(text, clbChannels);
        // Channel index 9 stays off even with notes; its row still shows the count but, being
        // disabled, can't be ticked by the user.
        const bool bOn = bNotes && ch != cDrumChannel;
        item->setFlags(bOn ? (item->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled)
                           : ((item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEnabled));
        item->setCheckState(bOn ? Qt::Checked : Qt::Unchecked);
    }
}

void TFormImportMidiFile::SetHMIFromInfo(const TrecFormInfo_ImportMidiFile& AInfo)
{
    FInitInfo = AInfo;
    const TrecOptionsForGetABCTextFromMidiFile& o = AInfo.OptionsForGetABCText;
    ledMidiFile->setText(AInfo.MidiFileName);
    FillChannels(AInfo.ChannelNoteCountArray, AInfo.ChannelNameArray);

    // Id 2 (16分) is the fallback when no table entry matches, such as 0.3. The first three values
    // must match exactly, while the last accepts anything within 0.01: 0.125 gives id 3 and 0.06
    // gives id 4.
    int quantize = 2;
    if (o.bAutoRes)
        quantize = 0;
    else
        for (int i = 0; i < 4; ++i)
            if ((i < 3 && o.QuantizeRes == cQuantizeValues[i]) || (i == 3 && Near(o.QuantizeRes, cQuantizeValues[i])))
                quantize = i + 1;
    CheckButton(rdgQuantizeRes, quantize);
    // Whatever is neither 1.0 nor 0.5 shows as 16分 and is read back as 0.25.
    CheckButton(rdgRestRes, o.RestRes == 1.0f ? 0 : (o.RestRes == 0.5f ? 1 : 2));
    cbOptimizeRest->setChecked(o.bOptimizeRest);
    cbNoChord->setChecked(o.bNoChord);
    cbWithTuplet->setChecked(o.bWithTuplet);
    cbWithTupletRest->setChecked(o.bWithTupletRest);

    int mode = 0;
    int key = 0;
    o.KeyMode.ToHMI(mode, key);
    QRadioButton* modes[] = {rbtnAuto, rbtnMidiFile, rbtnGuess, rbtnFixed};
    if (mode >= 0 && mode < 4)
        modes[mode]->setChecked(true);
    cbbKeys->setCurrentIndex(key);
    // Needed besides the toggled signal, which stays silent when filling leaves the buttons' state
    // unchanged.
    UpdateKeyListEnabled();

    cbCanModifyChannel->setChecked(o.bCanModifyChannel);
    CheckButton(rdgAccidentalMode, int(o.AccidentalMode));
    cbWithLyrics->setChecked(o.bWithLyrics);
    cbWithKeyTempoChange->setChecked(o.bWithKeyTempoChange);
}

// Returns the position used by the modes array in SetHMIFromInfo; 自动 is the fall-through, so it is
// also the answer when no button is checked.
int TFormImportMidiFile::KeyModeIndex() const
{
    if (rbtnMidiFile->isChecked())
        return 1;
    if (rbtnGuess->isChecked())
        return 2;
    if (rbtnFixed->isChecked())
        return 3;
    return 0;
}

void TFormImportMidiFile::GetInfoFromHMI(TrecFormInfo_ImportMidiFile& AInfo) const
{
    AInfo = FInitInfo;
    TrecOptionsForGetABCTextFromMidiFile& o = AInfo.OptionsForGetABCText;
    o.chs.reset();
    for (int ch = 0; ch < clbChannels->count() && ch < 16; ++ch)
        o.chs.set(size_t(ch), clbChannels->item(ch)->checkState() == Qt::Checked);

    const int quantize = rdgQuantizeRes->checkedId();
    o.bAutoRes = quantize == 0;
    // With 自动, or with no button checked (id -1), QuantizeRes keeps the value it came in with.
    // Otherwise id 3 reads cQuantizeValues[2], 0.125.
    if (quantize >= 1 && quantize <= 4)
        o.QuantizeRes = cQuantizeValues[quantize - 1];
    const int rest = rdgRestRes->checkedId();
    if (rest >= 0 && rest <= 2)
        o.RestRes = cRestValues[rest];
    o.bOptimizeRest = cbOptimizeRest->isChecked();
    o.bNoChord = cbNoChord->isChecked();
    o.bWithTuplet = cbWithTuplet->isChecked();
    o.bWithTupletRest = cbWithTupletRest->isChecked();
    o.KeyMode.FromHMI(KeyModeIndex(), cbbKeys->currentIndex());
    o.bCanModifyChannel = cbCanModifyChannel->isChecked();
    const int accidental = rdgAccidentalMode->checkedId();
    // checkedId gives -1 when nothing is checked; the range test keeps that out of the enum cast.
    if (accidental >= int(ammiAuto) && accidental <= int(ammiOnlySharp))
        o.AccidentalMode = TAccidentalModeForMidiImport(accidental);
    o.bWithLyrics = cbWithLyrics->isChecked();
    o.bWithKeyTempoChange = cbWithKeyTempoChange->isChecked();
}

void TFormImportMidiFile::UpdateKeyListEnabled()
{
    cbbKeys->setEnabled(rbtnFixed->isChecked());
}

// Runs on the user's click only, because setChecked doesn't emit clicked; filling the form thus
// doesn't read the file. Rebuilding the list drops ticks set by hand and restores the default
// ones.
void TFormImportMidiFile::cbCanModifyChannelClick()
{
    TrecMidiFileSummary summary;
    // A failed summary is replaced with a default one so that values left from the attempt don't
    // reach the list.
    if (!GetMidiFileSummary(ledMidiFile->text(), cbCanModifyChannel->isChecked(), summary))
        summary = TrecMidiFileSummary();
    FillChannels(summary.NoteCounts, summary.Names);
}

bool ExecuteImportMidiFile(TrecFormInfo_ImportMidiFile& AInfo, QWidget* AParent)
{
    // An answer from the seam ends the call here: no dialog is built and the shift key isn't
    // looked at.
    if (const std::optional<bool> answer =
            TZvk4DialogSeam::Ask(TZvk4DialogSeam::NameOf(typeid(TFormImportMidiFile)), AInfo))
        return *answer;
    if (!ExecuteModalForm<TFormImportMidiFile>(AInfo, AParent))
        return false;
    // Tested after the dialog has closed with OK, so the key must still be down then. It overrides
    // the ticks already read back; the empty set stands for all channels, not none.
    if (TZvk4HMICommon::IsShiftAlone(TFormImportMidiFile::ShiftStateHook))
        AInfo.OptionsForGetABCText.chs.reset();
    return true;
}
