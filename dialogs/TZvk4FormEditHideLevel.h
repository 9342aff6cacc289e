#pragma once

#include "symbols/TrecSymbolHideLevel.h"
#include "ui/TZvk4ModalForm.h"

#include <QString>

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;
class TQXImageBox;
class TQXRadioGroup;

struct TrecZvk4FormInfo_HideLevel
{
    TrecSymbolHideLevel Value;

    void SetToDefault() { Value.Initialize(); }
};

// The voice fragment the preview draws, with the hide text of AValue at each of its nine symbols.
QString EditHideLevel_PreviewVoiceText(std::uint16_t AValue);

// The hide dialog: a simple level (radio items and the non-note box) tied to the ten element
// boxes, with a preview of a fragment hidden by the set.
class TZvk4FormEditHideLevel : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TZvk4FormEditHideLevel(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecZvk4FormInfo_HideLevel& AInfo);
    void GetInfoFromHMI(TrecZvk4FormInfo_HideLevel& AInfo) const;
    void DrawPreview() override;

    // The set the ten element boxes show.
    TrecSymbolHideLevel ElementsValue() const;

    TQXRadioGroup* rdgNote = nullptr;
    QCheckBox* cbHideNonNote = nullptr;
    QGroupBox* gbHideElements = nullptr;
    // In bit order, digit to non-note.
    std::array<QCheckBox*, 10> cbHideElements{};
    TQXImageBox* imgPreview = nullptr;
    QLabel* lblShortCuts = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void ShowElements(const TrecSymbolHideLevel& AValue);
    void ShowSimpleLevel(const TrecSymbolHideLevel& AValue);
    void SimpleLevelChanged();
    void ElementChanged();
};

// True on OK with Value read from the element boxes.
bool ExecuteEditHideLevelForSelection(TrecZvk4FormInfo_HideLevel& AInfo, QWidget* AParent = nullptr);
