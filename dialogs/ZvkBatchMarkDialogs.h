#pragma once

// What the five batch marking dialogs share: the frame list, the bar-number mark text, the
// syllable list, and the controls of their foot (删除, 应用 with 仅删除) and style group.

#include "platform/GPTypes.h"
#include "ui/TZvk4HMICommon.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <initializer_list>

class QBoxLayout;
class QCheckBox;
class QGridLayout;
class QLineEdit;
class QLabel;
class QPushButton;
class TQXColorBox;
class TQXUpDown;
class TZvk4ModalForm;
class QWidget;

// The 23 frames of the bar and line numbers, by FrameType.
QStringList BatchMark_FrameTypeNames();

// "{bny:<number>,<frame>}" with the number written with at least ADigitCount digits after its sign
// (1 with two digits "01", -3 "-03").
QString BatchMark_BarNumberText(int ANumber, int ADigitCount, int AFrameType);

// The seven syllables of a list split at blanks, commas and full-width commas; false (and
// ASyllables unchanged) when fewer than seven pieces remain.
bool DoReMi_TextArrayFromText(const QString& AText, std::array<QString, 7>& ASyllables);
// The seven syllables joined with single blanks.
QString DoReMi_TextArrayToText(const std::array<QString, 7>& ASyllables);

// The buttons at a batch dialog's foot: 确定, 取消, 删除 (closing with mrAbort after AOnDelete),
// optionally 恢复缺省, and 应用 with 仅删除, which runs AOnApply with the box and unticks it.
struct TBatchMarkFoot
{
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnDefault = nullptr;
    QPushButton* btnApply = nullptr;
    QCheckBox* cbDeleteOnlyForApply = nullptr;
};
TBatchMarkFoot AddBatchMarkFoot(TZvk4ModalForm* AForm, QBoxLayout* ARow, const std::function<void()>& AOnDelete,
                                const std::function<void(bool bDeleteOnly)>& AOnApply,
                                const std::function<void()>& AOnDefaults = {});

// "恢复缺省" of a batch dialog: the controls filled from a record made anew, the preview redrawn.
template <class TInfo, class TForm> std::function<void()> BatchMark_FillDefaults(TForm* AForm)
{
    return [AForm]
    {
        TInfo defaults;
        TZvk4HMICommon::FillQuietly(AForm, [&] { AForm->SetHMIFromInfo(defaults); });
        AForm->DrawPreview();
    };
}

// A caption, its edit and the edit's arrows, one grid row each from ARow on (ARow ends past them).
struct TBatchMarkNumberRow
{
    QLineEdit* Edit = nullptr;
    TQXUpDown* Arrows = nullptr;
    QString Caption;
};
void AddBatchMarkNumberRows(QWidget* AGroup, QGridLayout* AGrid, int& ARow,
                            std::initializer_list<TBatchMarkNumberRow> ARows);

// The colour box of the style groups: custom and basic colours with "Auto" standing for the
// page's normal foreground colour.
TQXColorBox* MakeBatchMarkColorBox(QWidget* AParent);
// The chosen colour; 0 for "Auto".
TGPColor BatchMark_ColorOrZero(const TQXColorBox* ABox);

// Arrows beside a label holding a number: each click steps it by AIncrement within ±9999.9 (not
// snapped), written with AFracDigitCount decimals, then runs AOnStep.
TQXUpDown* MakeLabelUpDown(QWidget* AParent, const QString& AName, QLabel* ALabel, double AIncrement,
                           int AFracDigitCount, const std::function<void()>& AOnStep);
