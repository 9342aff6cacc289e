#pragma once

#include "foundation/TrecZvk5MakeBufferOptions.h"

#include "ui/TZvk4ModalForm.h"

#include <array>

class QComboBox;
class QLineEdit;
class QWidget;

struct TrecFormInfo_EditDrumCharVoice
{
    // Editing an existing item rather than adding one.
    bool bModify = false;
    TrecZvk5MakeBufferOptions_DrumChar_Custom_Item Item;
};

// The gong-and-drum character item dialog; true on OK with Item read back.
bool ExecuteEditDrumCharVoice(TrecFormInfo_EditDrumCharVoice& Info, QWidget* AParent = nullptr);

// "添加锣鼓经条目" / "修改锣鼓经条目": the characters and up to three percussion sounds, each
// chosen with the percussion dialog or typed as its text, and tried on the drum channel.
class TFormEditDrumCharVoice : public TZvk4ModalForm
{
public:
    explicit TFormEditDrumCharVoice(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecFormInfo_EditDrumCharVoice& AInfo);
    // False, with the message shown, when the controls do not make an item.
    bool Check() override;
    void GetInfoFromHMI(TrecFormInfo_EditDrumCharVoice& AInfo) const;

    // The sound of edit k (0..2): the key whose percussion text the edit holds exactly, else -1.
    int GetVoice(int k) const;

private:
    void SelectVoiceClick(int k);
    void TestVoiceClick(int k);
    void TestAllVoicesClick();

    QComboBox* cbbDrumChar = nullptr;
    std::array<QLineEdit*, 3> ledVoice{};
};
