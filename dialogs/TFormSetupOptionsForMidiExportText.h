#pragma once

#include "foundation/TrecZvk5MakeBufferOptions.h"

#include "ui/TZvk4ModalForm.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QWidget;

// The MIDI-export text dialog ("导出midi文本选项"); true on OK with the record written back.
bool ExecuteSetupOptionsForMidiExportText(TrecZvk5MakeBufferOptions_Text& AText, QWidget* AParent = nullptr);

class TFormSetupOptionsForMidiExportText : public TZvk4ModalForm
{
public:
    explicit TFormSetupOptionsForMidiExportText(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecZvk5MakeBufferOptions_Text& AText);
    // The sing names change only when the text holds exactly seven of them.
    void GetInfoFromHMI(TrecZvk5MakeBufferOptions_Text& AText) const;

    QCheckBox* cbWithLyric = nullptr;
    QCheckBox* cbTextUseUtf8 = nullptr;
    QCheckBox* cbUseSingNameAsLyric = nullptr;
    QCheckBox* cbLyricForXStudio = nullptr;
    QComboBox* cbbSingNameChars = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};
