#pragma once

#include "io/ZvkMidiExport.h"

#include "ui/TZvk4ModalForm.h"


#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

// The options dialog before a MIDI export ("设置导出midi参数"): the make-buffer options of
// playback, of the last export, of a preset or edited in detail.
class TFormSetupMakeBufferOptionsBeforeExportMidi : public TZvk4ModalForm
{
public:
    explicit TFormSetupMakeBufferOptionsBeforeExportMidi(QWidget* AParent = nullptr);

    // Takes the record's options, checks the five boxes and selects the radio button of its
    // choice (a choice other than 0 as a click on that button gives).
    void SetHMIFromInfo(const TrecFormInfo_SetupMakeBufferOptionsBeforeExportMidi& AInfo);
    void GetInfoFromHMI(TrecFormInfo_SetupMakeBufferOptionsBeforeExportMidi& AInfo) const;
    void UpdateHMIEnabled();
    // The choice of the selected radio button.
    std::int32_t Choice() const;
    const TrecZvk5MakeBufferOptions& Options() const { return FOptions; }

    // The help message's text.
    static QString HelpText();

    QRadioButton* rbNoChange = nullptr;
    QRadioButton* rbUseLastParams = nullptr;
    QRadioButton* rbForPlay = nullptr;
    QRadioButton* rbForScore = nullptr;
    QCheckBox* cbForScore_WithRepeat = nullptr;
    QCheckBox* cbForScore_WithLyric = nullptr;
    QCheckBox* cbForScore_Utf8 = nullptr;
    QRadioButton* rbForXStudio1 = nullptr;
    QCheckBox* cbForXStudio1_WithZhuangShiYin = nullptr;
    QRadioButton* rbForXStudio2 = nullptr;
    QCheckBox* cbForXStudio2_WithZhuangShiYin = nullptr;
    QRadioButton* rbCustom = nullptr;
    QPushButton* btnDetailSetup = nullptr;
    QPushButton* btnHelp = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QGroupBox* gbRemark = nullptr;
    // The singing-synthesis programs' pages; a label whose address is empty is hidden.
    std::array<QLabel*, 3> lblLinks{};

private:
    // The options the radio button sets, then the enabled states.
    void ChooseOptions(const QRadioButton* AButton);
    void ApplyScorePreset();
    void ApplyXStudioPreset(bool bUseSingNameAsLyric);
    void DetailSetup();

    TrecZvk5MakeBufferOptions FOptions;
};

// Shows the dialog for the record; on OK reads the choice and the options back, keeps the
// options as the last export's and returns true. A test's answer in the dialog seam stands for
// all of it.
bool ExecuteSetupMakeBufferOptionsBeforeExportMidi(TrecFormInfo_SetupMakeBufferOptionsBeforeExportMidi& AInfo,
                                                   QWidget* AParent = nullptr);
