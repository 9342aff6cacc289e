#pragma once

#include "foundation/TrecZvk5MakeBufferOptions.h"
#include "ui/TZvk4ModalForm.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;
class QToolButton;
class QWidget;
struct TrecFormInfo_SetupMetronomeVoice;

// The play options dialog ("设置播放选项"); true on OK with the record written back.
bool ExecuteEditPlayOptions(TrecZvk5MakeBufferOptions& AOptions, QWidget* AParent = nullptr);

// Edits FOptions in place, control by control; Execute copies it back only on OK.
class TZvk5FormPlayOptions : public TZvk4ModalForm
{
public:
    static constexpr int PartCount = 8;

    explicit TZvk5FormPlayOptions(QWidget* AParent = nullptr);

    // The next value of a volume or velocity up-down: a step of 5 kept on multiples of 5, 0..127.
    static int StepValue(int AValue, bool bDown);

    // FOptions from AOptions, the part rows made and every control filled.
    void SetHMIFromInfo(const TrecZvk5MakeBufferOptions& AOptions);
    void GetInfoFromHMI(TrecZvk5MakeBufferOptions& AOptions) const { AOptions = FOptions; }
    void SetHMIFromInfo(bool bNeedCreatePartsArray);
    void SetHMIFromInfo_SoloPart();
    void SetHMI_PartVoice();
    void SetHMI_PartVolume();

    // The velocity preset of tag 0..5 ("方案").
    void VelocityFangAn_Click(int ATag);
    // The whole-record presets of "快捷方案" (0..3) and "恢复缺省".
    void Favorites_Click(int ATag);
    void RestoreToDefault();
    // The favourite-voice menu of a part 0..7 or of the accompaniment (8), ticked and shown.
    void FavoriteVoiceButton_Click(int ATag);
    void FavoriteVoicesPopMenu_Click(int ATag);
    void SoloPart_Click(int ATag, bool bChecked);
    void TestVoice_Down(const QComboBox* ACombo);
    void TestVoice_Up(const QComboBox* ACombo);
    void SetupTextOptions();
    void SetupMetronomeVoice();
    // The percussion dialog's result, keeping the count-in and the note of "X" of FOptions.
    void ApplyMetronomeVoiceInfo(const TrecFormInfo_SetupMetronomeVoice& AInfo);

    TrecZvk5MakeBufferOptions FOptions;
    QMenu* FPopupmenu_FavoriteVoices = nullptr;
    int FTagForSpeedButton = 0;

    std::array<QLabel*, PartCount> PartsArray_Label_PartIndex{};
    std::array<QComboBox*, PartCount> PartsArray_ComboBox_PartVoice{};
    std::array<QToolButton*, PartCount> PartsArray_SpeedButton_FavoriteVoice{};
    std::array<QCheckBox*, PartCount> PartsArray_CheckBox_SoloPart{};
    std::array<QToolButton*, PartCount> PartsArray_SpeedButton_TestVoice{};
    std::array<QLineEdit*, PartCount> PartsArray_Edit_PartVolume{};
    std::array<QWidget*, PartCount> PartsArray_UpDown_PartVolume{};

    QToolButton* sbtnSetupTextOptions = nullptr;
    QToolButton* sbtnFavorites = nullptr;
    QMenu* PopupMenuFavorites = nullptr;
    QGroupBox* gbInitVoice = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QComboBox* cbbAccompVoice = nullptr;
    QToolButton* sbtnFavoriteVoicesForAccomp = nullptr;
    QToolButton* sbtnTestVoiceForAccomp = nullptr;
    QLabel* lblVolumeAccomp = nullptr;
    QWidget* UpDownVolumeAccomp = nullptr;
    QLabel* lblVolumePercuss = nullptr;
    QWidget* UpDownVolumePercuss = nullptr;
    QLabel* lblVolumeDualVoice = nullptr;
    QWidget* UpDownVolumeDualVoice = nullptr;
    QGroupBox* gbValidElements = nullptr;
    QCheckBox* cbWithRepeatWhenPlay = nullptr;
    QCheckBox* cbWithZhuangShiYinWhenPlay = nullptr;
    QCheckBox* cbWithSlurWhenPlay = nullptr;
    QCheckBox* cbWithAttachBranchWhenPlay = nullptr;
    QCheckBox* cbWithComplexPlay = nullptr;
    QCheckBox* cbShortenDurationWhenPlay = nullptr;
    QCheckBox* cbWithHuanQi = nullptr;
    QCheckBox* cbWithPaPin = nullptr;
    QComboBox* cbbGraceDurationMode = nullptr;
    QGroupBox* gbOptions = nullptr;
    QComboBox* cbbPrepareBeatMeasureCount = nullptr;
    QToolButton* sbtnSetupMetronomeVoice = nullptr;
    QGroupBox* gbVelocity = nullptr;
    QLabel* lblVelocityMelody = nullptr;
    QLabel* lblVelocityAccomp = nullptr;
    QLabel* lblVelocityMetronome = nullptr;
    QLabel* lblVelocityDrum = nullptr;
    QWidget* UpDownVelocityMelody = nullptr;
    QWidget* UpDownVelocityAccomp = nullptr;
    QWidget* UpDownVelocityMetronome = nullptr;
    QWidget* UpDownVelocityDrum = nullptr;
    QToolButton* sbtnVelocityFangAn = nullptr;
    QMenu* PopupMenuVelocityFangAn = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnRestoreToDefault1 = nullptr;

protected:
    void showEvent(QShowEvent* AEvent) override;

private:
    void CreateControls();
    void CreatePartsArray();
    void CreateFavoriteVoicesPopMenu();
    void SetHMI_Velocities();
    void SetHMI_ChannelVolumes();
    bool FbActivated = false;
    // A test button's note sounds.
    bool FbTestNoteOn = false;
};
