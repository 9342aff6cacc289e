#pragma once

#include "foundation/TrecZvk5MakeBufferOptions.h"
#include "ui/TZvk4ModalForm.h"

#include <QStringList>
#include <QVector>

#include <cstdint>
#include <thread>

class QButtonGroup;
class QComboBox;
class QCheckBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class QToolButton;
class QWidget;

struct TrecFormInfo_SetupMetronomeVoice
{
    TrecZvk5MakeBufferOptions_MetronomeData Metronome;
    TrecZvk5MakeBufferOptions_DrumChar Drums;

    void SetToDefault()
    {
        Metronome.SetToDefault();
        Drums.SetToDefault();
    }
};

// The percussion set-up dialog ("设置打击乐"); true on OK with the record read back.
// The dialog does not show PrepareBeatMeasureCount and NoteForX: they come back as they went in.
// A character line that is not a valid item is left out and named in a message; OK still succeeds.
bool ExecuteSetupMetronomeVoice(TrecFormInfo_SetupMetronomeVoice& Info, QWidget* AParent = nullptr);

// The automatic rhythm's sounds and schemes, the gong-and-drum characters, single test sounds on
// the drum channel and a whole rhythm looping on a worker thread of the dialog's own.
class TZvk5FormSetupMetronomeVoice : public TZvk4ModalForm
{
public:
    // The character lines GetInfoFromHMI leaves out are added to ADropped, when given.
    explicit TZvk5FormSetupMetronomeVoice(QWidget* AParent = nullptr, QStringList* ADropped = nullptr);
    ~TZvk5FormSetupMetronomeVoice() override;

    void SetHMIFromInfo(const TrecFormInfo_SetupMetronomeVoice& AInfo);
    void GetInfoFromHMI(TrecFormInfo_SetupMetronomeVoice& AInfo) const { GetInfoFromHMI(AInfo, FDropped); }
    // The character lines left out (not valid, or beyond the table's room) go to ADropped.
    void GetInfoFromHMI(TrecFormInfo_SetupMetronomeVoice& AInfo, QStringList* ADropped) const;

    // "方案1".."方案8" of the metronome (false) or drum-kit (true) menu: AScheme 1..8.
    void VoiceGroup_Click(bool bJazz, int AScheme);
    // The whole test's toggle of either group.
    void TestWhole_Click(bool bJazz);
    // Sets the stop flag and waits for the worker to end; nothing is played after it returns.
    void StopTest();
    bool TestIsRunning() const { return FTestThread.joinable(); }
    void RestoreDefaults();

    // The character items.
    void CustomItems_Add();
    // The second half of "添加条目": appends AItem, or replaces the line of its characters when
    // the user agrees.
    void CustomItems_AddItem(const TrecZvk5MakeBufferOptions_DrumChar_Custom_Item& AItem);
    void CustomItems_Modify();
    void CustomItems_Delete();
    void CustomItems_RestoreDefault();
    void CustomItems_SetUseText(bool bUseText);
    void CustomItems_ShowHelp();
    bool UseText() const { return FbUseText; }
    // The selected line's row; -1 when none is selected.
    int SelectedRow() const;

    void PreviewVoices();

    void done(int AResult) override;

    // The controls, named as the form knows them.
    QWidget* rdgAutoDrum = nullptr;
    QButtonGroup* FAutoDrumButtons = nullptr;
    QGroupBox* gbMetronome = nullptr;
    QComboBox* cbMetronomeVoice_FirstBeat = nullptr;
    QComboBox* cbMetronomeVoice_OtherBeat = nullptr;
    QCheckBox* cbAddBellToFirstNote = nullptr;
    QPushButton* sbtnTestMetronome_Whole = nullptr;
    QToolButton* sbtnVoiceGroup_Metronome = nullptr;
    QGroupBox* gbJazz = nullptr;
    QComboBox* cbJazzVoice_Bass = nullptr;
    QComboBox* cbJazzVoice_Snare = nullptr;
    QComboBox* cbJazzVoice_HiHat = nullptr;
    QPushButton* sbtnTestJazz_Whole = nullptr;
    QToolButton* sbtnVoiceGroup_Jazz = nullptr;
    QListWidget* lbCustomDrumChars = nullptr;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void BuildControls();
    QPushButton* AddSoundTestButton(QWidget* AParent, QComboBox* AList, const QString& AName);
    void SetHMIFromMetronome(const TrecZvk5MakeBufferOptions_MetronomeData& AData);
    void GetMetronomeFromHMI(TrecZvk5MakeBufferOptions_MetronomeData& AData) const;
    void SetListFromItems(const TrecZvk5MakeBufferOptions_DrumChar_Custom_Items& AItems, int ASelect);
    // The list parsed line by line; what is left out goes to ADropped.
    TrecZvk5MakeBufferOptions_DrumChar_Custom_Items ParseList(QStringList* ADropped) const;
    int FindRowOfChars(const QString& AChars) const;
    void UpdateGroupsEnabled();
    // Builds the test pattern of the metronome (false) or drum-kit (true) kind.
    void MakeTestPattern(bool bJazz);
    void StartTest();
    // The test sounds: on with the button's mouse down, off with its mouse up.
    void SoundOn(const QVector<std::uint8_t>& ANotes);
    void SoundOff();
    void TestSelectedItem();

    bool FbUseText = false;
    // What the dialog carries through without showing.
    std::int32_t FPrepareBeatMeasureCount = 0;
    std::uint8_t FNoteForX = 65;
    QVector<std::uint8_t> FSoundingNotes;
    std::thread FTestThread;
    QStringList* FDropped = nullptr;
};
