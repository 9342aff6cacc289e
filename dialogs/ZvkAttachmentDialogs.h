#pragma once

#include "foundation/TZvk4SymbolEditType.h"
#include "platform/GPTypes.h"

#include <QString>
#include <QStringList>

#include <initializer_list>

class QGridLayout;
class QLabel;
class QLineEdit;
class TQXColorBox;
class TQXUpDown;
class TZvk4ModalForm;
class QWidget;

// What the four attachment dialogs (volta, arc, hairpin, common mark) share.

// "添加", "修改" or "删除" followed by the name.
QString AttachDialog_Caption(TZvk4SymbolEditType AEditType, const QString& AName);
// True when every enabled edit holds a number; otherwise "存在非法数值！" is shown.
bool AttachDialog_CheckNumbers(QWidget* AForm, std::initializer_list<QLineEdit*> AEdits);
// False, after AEmpty is shown, when AText is blank; a dialog that changes an item ("修改" in its
// caption) adds the hint to delete it with the remove button, which ADeleteName names.
bool AttachDialog_CheckNotBlank(const QWidget* AForm, const QString& AText, const QString& AEmpty,
                                const QString& ADeleteName);

// A colour box with the custom item and "Auto", which stands for the score's normal colour.
TQXColorBox* AttachDialog_MakeColorBox(QWidget* AParent);
void AttachDialog_SetColor(TQXColorBox* ABox, bool bAutoColor, TGPColor AColor);
void AttachDialog_GetColor(const TQXColorBox* ABox, bool& bAutoColor, TGPColor& AColor);

// A number row put into AGrid at ARow: the caption (named after the edit with "_Label"), the edit
// and its arrows (named AName with "ud" for "led"). The arrows step only after the form's Check
// passes; a step that changes the number emits the arrows' Changed.
TQXUpDown* AttachDialog_AddNumberRow(TZvk4ModalForm* AForm, QWidget* AParent, QGridLayout* AGrid, int ARow,
                                     const QString& AName, const QString& ACaption, QLineEdit*& AEdit,
                                     double AStep, int ADecimals, double AMin, double AMax);
// The closing lines of a help on the extend-mode keys of a highlighted AName ("特殊文字").
QStringList AttachDialog_HighlightKeysHelp(const QString& AName);

// No limit for the arrows.
inline constexpr double cAttachDialogNoLimit = 1.0e9;
