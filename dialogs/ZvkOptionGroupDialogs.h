#pragma once

// What the option-group dialogs share: value labels stepped by arrows within bounds, and the
// preview that draws a sample with the edited group in the current document options.

#include "ui/TZvk4HMICommon.h"

#include <QSize>
#include <QString>

#include <functional>
#include <limits>

class QBoxLayout;
class QGridLayout;
class QLabel;
class QWidget;
class TQXImageBox;
class TQXUpDown;
struct TrecZvk4DocOptions;

inline constexpr double cOptionGroupsNoBound = std::numeric_limits<double>::infinity();

// AValue moved by AStep (down with bDec); a result beyond a bound by more than 0.01 becomes that
// bound.
double OptionGroups_StepValue(double AValue, double AStep, bool bDec, double AMin, double AMax);

// Arrows beside ALabel: a click steps its number as OptionGroups_StepValue does, writes it with
// ADecimals and runs AOnStep.
TQXUpDown* OptionGroups_MakeLabelUpDown(QWidget* AParent, const QString& AName, QLabel* ALabel, double AStep,
                                        int ADecimals, double AMin, double AMax, const std::function<void()>& AOnStep);

// One grid row at ARow: the caption (bound to the label), the value label and its arrows.
struct TrecOptionGroupsValueRow
{
    QLabel* Caption = nullptr;
    QLabel* Value = nullptr;
    TQXUpDown* Arrows = nullptr;
};
TrecOptionGroupsValueRow OptionGroups_AddValueRow(QWidget* AParent, QGridLayout* AGrid, int ARow,
                                                  const QString& AName, const QString& ACaption, double AStep,
                                                  int ADecimals, double AMin, double AMax,
                                                  const std::function<void()>& AOnStep);

// The box cleared to white and AVoice (with ALyric) drawn into it while AWrite has put the edited
// group into the current document options, which are whole again afterwards, however the
// drawing ends. Fitted to the box when AScale is 0, else at AScale.
void OptionGroups_DrawSample(TQXImageBox* ABox, const std::function<void(TrecZvk4DocOptions&)>& AWrite,
                             const QString& AVoice, const QString& ALyric, float AScale);

// The group "预览" with an image box of ASize in it, added to ALayout.
TQXImageBox* OptionGroups_AddPreview(QWidget* AForm, QBoxLayout* ALayout, const QSize& ASize);

// "恢复缺省", "确定" and "取消" below ALayout; "恢复缺省" fills the controls from the record's
// defaults and redraws the preview.
template <class TInfo, class TForm> void OptionGroups_AddButtons(TForm* AForm, QBoxLayout* ALayout)
{
    TZvk4HMICommon::AddOkCancelDefaultsButtons(AForm, ALayout,
                                               [AForm]
                                               {
                                                   TInfo defaults;
                                                   defaults.SetToDefault();
                                                   TZvk4HMICommon::FillQuietly(AForm, [&] { AForm->SetHMIFromInfo(defaults); });
                                                   AForm->DrawPreview();
                                               });
}
