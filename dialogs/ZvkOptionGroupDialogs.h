#pragma once

// What the option-group dialogs share: value labels stepped by arrows within bounds, and the
// preview that draws a sample with the edited group in the current document options.

#include <QString>

#include <functional>
#include <limits>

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

// A sunken label holding a number.
QLabel* OptionGroups_MakeValueLabel(QWidget* AParent, const QString& AName);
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
