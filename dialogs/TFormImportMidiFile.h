#pragma once

#include "io/midiimport/TrecOptionsForGetABCTextFromMidiFile.h"

#include "ui/TZvk4ModalForm.h"

#include <QString>

#include <array>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QWidget;

// What the MIDI import dialog shows and returns: the file, its channels' note counts and names,
// and the conversion's options.
struct TrecFormInfo_ImportMidiFile
{
    std::array<int, 16> ChannelNoteCountArray{};
    std::array<QString, 16> ChannelNameArray;
    QString MidiFileName;
    TrecOptionsForGetABCTextFromMidiFile OptionsForGetABCText;

    TrecFormInfo_ImportMidiFile() { SetToDefault(); }
    // Empty name, counts 0, names empty, options at their defaults.
    void SetToDefault();
};

// The MIDI import dialog ("导入Midi文件").
class TFormImportMidiFile : public TZvk4ModalForm
{
public:
    explicit TFormImportMidiFile(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecFormInfo_ImportMidiFile& AInfo);
    // The record given to SetHMIFromInfo with the options read from the controls.
    void GetInfoFromHMI(TrecFormInfo_ImportMidiFile& AInfo) const;
    // One line per channel; a channel with notes other than index 9 is enabled and ticked.
    void FillChannels(const std::array<int, 16>& ACounts, const std::array<QString, 16>& ANames);
    // The key list is enabled while "指定" is selected.
    void UpdateKeyListEnabled();

    QLineEdit* ledMidiFile = nullptr;
    QGroupBox* gbChannelInfo = nullptr;
    QListWidget* clbChannels = nullptr;
    QGroupBox* gbNotes = nullptr;
    QButtonGroup* rdgQuantizeRes = nullptr;
    QButtonGroup* rdgRestRes = nullptr;
    QCheckBox* cbOptimizeRest = nullptr;
    QCheckBox* cbNoChord = nullptr;
    QCheckBox* cbWithTuplet = nullptr;
    QCheckBox* cbWithTupletRest = nullptr;
    QGroupBox* gbKeyMode = nullptr;
    QRadioButton* rbtnAuto = nullptr;
    QRadioButton* rbtnMidiFile = nullptr;
    QRadioButton* rbtnGuess = nullptr;
    QRadioButton* rbtnFixed = nullptr;
    QComboBox* cbbKeys = nullptr;
    QCheckBox* cbCanModifyChannel = nullptr;
    QButtonGroup* rdgAccidentalMode = nullptr;
    QCheckBox* cbWithLyrics = nullptr;
    QCheckBox* cbWithKeyTempoChange = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    // The keyboard's shift state (TQXMyUtilsWindows bits) when OK is taken; tests replace it.
    static std::function<unsigned()> ShiftStateHook;

private:
    // The file named in the dialog summarised again with the box's state; the list refilled.
    void cbCanModifyChannelClick();
    int KeyModeIndex() const;

    TrecFormInfo_ImportMidiFile FInitInfo;
};

// Shows the dialog for the record; true on OK with the options read back. Shift alone held on
// OK empties the channel set, so every channel is imported.
bool ExecuteImportMidiFile(TrecFormInfo_ImportMidiFile& AInfo, QWidget* AParent = nullptr);
