#pragma once

#include <QRect>
#include <QSize>
#include <QString>

class QDialog;
class QBoxLayout;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QWidget;

// A control of that class with its caption and object name, placed at AGeometry unless that is null.
template <class TControl>
TControl* MakeCaptioned(QWidget* AParent, const QString& AName, const QString& ACaption,
                        const QRect& AGeometry = QRect())
{
    auto* c = new TControl(ACaption, AParent);
    c->setObjectName(AName);
    if (!AGeometry.isNull())
        c->setGeometry(AGeometry);
    return c;
}

// Controls of the dialogs, named so their tests find them; the first at fixed places, for the
// hand-placed windows.
QLabel* MakeLabel(QWidget* AParent, const QString& AName, const QString& ACaption, const QRect& AGeometry);
// An empty caption gives a frame without a title.
QGroupBox* MakeGroup(QWidget* AParent, const QString& AName, const QString& ACaption, const QRect& AGeometry);
// A flat text button.
QToolButton* MakeToolButton(QWidget* AParent, const QString& AName, const QString& ACaption, const QRect& AGeometry);

// A button at a fixed place that leaves Enter to the form's OK.
QPushButton* MakePlacedButton(QWidget* AParent, const QString& AName, const QString& ACaption, const QRect& AGeometry);
// A label at (AX, AY), as wide as its text.
QLabel* MakeLabelAt(QWidget* AParent, const QString& AName, const QString& ACaption, int AX, int AY);
// The caption of AControl, named "<control>_Label" and bound to it.
QLabel* MakeLabelFor(QWidget* AParent, QWidget* AControl, const QString& ACaption);

// Controls sized by their layout.
QPushButton* MakeButton(QWidget* AParent, const QString& AName, const QString& ACaption);
QLineEdit* MakeEdit(QWidget* AParent, const QString& AName, int AWidth);
// A spin box named AName over AMin .. AMax.
QSpinBox* MakeSpin(QWidget* AParent, const QString& AName, int AMin, int AMax);
// A sunken, right-aligned label holding a number that arrows beside it change.
QLabel* MakeValueLabel(QWidget* AParent, const QString& AName);
// 确定 (the default, accepting ADialog), 删除 when ARemove is given, and 取消 (rejecting), added to
// ARow in that order.
void AddOkRemoveCancelButtons(QDialog* ADialog, QBoxLayout* ARow, QPushButton*& AOK, QPushButton** ARemove,
                              QPushButton*& ACancel);

// OK and Cancel, accepting and rejecting ADialog.
QDialogButtonBox* MakeOkCancelButtons(QDialog* ADialog);
// A titled group of a read-only text, named "gbTips" and "memTips"; the text's control in AMemo
// when given.
QGroupBox* MakeTipsGroup(QWidget* AParent, const QString& ATitle, const QString& AText,
                         QPlainTextEdit** AMemo = nullptr);
// ALabel shows AVoiceText's notes fitted into a white image of ASize; only white for an empty text.
void ShowVoicePreview(QLabel* ALabel, const QSize& ASize, const QString& AVoiceText);
