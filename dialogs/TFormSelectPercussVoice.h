#pragma once

#include "ui/TZvk4ModalForm.h"

#include <cstdint>

class QListWidget;
class QWidget;

struct TrecFormInfo_SelectPercussVoice
{
    // Only listen, no choice required.
    bool bForPreview = false;
    // Percussion note 0..127, -1 for none.
    std::int32_t Voice = -1;

    void SetToDefault() { *this = TrecFormInfo_SelectPercussVoice(); }
};

// The percussion voice dialog; true on OK with Voice read back (-1 for "(无)").
bool ExecuteSelectPercussVoice(TrecFormInfo_SelectPercussVoice& Info, QWidget* AParent = nullptr);

// "选择打击乐音色" / "预览打击乐音色": "(无)" and the 128 percussion sounds, each sounded on the
// drum channel when clicked.
class TFormSelectPercussVoice : public TZvk4ModalForm
{
public:
    explicit TFormSelectPercussVoice(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecFormInfo_SelectPercussVoice& AInfo);
    void GetInfoFromHMI(TrecFormInfo_SelectPercussVoice& AInfo) const;
    // A choice is needed unless only listening.
    bool Check() override;

protected:
    void showEvent(QShowEvent* AEvent) override;

private:
    // The list row of the choice; -1 for none.
    int SelectedRow() const;

    QListWidget* lbPercussVoice = nullptr;
    bool FbForPreview = false;
};
