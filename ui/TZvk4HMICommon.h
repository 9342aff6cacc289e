#pragma once

#include "foundation/TZvk4FontUsage.h"
#include "ui/TZvk4DialogSeam.h"

#include <QDialog>
#include <QObject>
#include <QRect>
#include <QSignalBlocker>
#include <QStringList>
#include <QTabBar>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

class QBoxLayout;
class QButtonGroup;
class QGroupBox;
class QImage;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QWidget;
class TQXImageBox;
class TZvk4Symbol;

// What every modal dialog shares.
class TZvk4HMICommon
{
public:
    TZvk4HMICommon() = delete;

    // A fixed dialog border, "Tahoma" at 11 pixels (height -11 at 96 pixels per inch), and the
    // form centred on the main window when one is given, its frame kept on the screen. Forms
    // preview keys themselves.
    static void GeneralSetupForCreatingModalForm(QWidget* AForm, QWidget* AMainForm = nullptr);
    // OK, Cancel and "恢复缺省" (which runs AOnDefaults) at the foot of an option dialog.
    static void AddOkCancelDefaultsButtons(QDialog* ADialog, QBoxLayout* ALayout,
                                           const std::function<void()>& AOnDefaults);
    // "确定" (the default button) and "取消" added to the row, accepting and rejecting the dialog.
    static void AddOkCancelButtons(QDialog* ADialog, QBoxLayout* ARow, QPushButton*& AOK, QPushButton*& ACancel);
    // Radio buttons for the items inside the box, row by row AColumns wide; each button's id is its index.
    static QButtonGroup* AddRadioGroup(QWidget* AOwner, QGroupBox* ABox, const QStringList& AItems, int AColumns);
    // Shift alone is held: read from AHook when set (tests), else from the keyboard.
    static bool IsShiftAlone(const std::function<unsigned()>& AHook);
    // Enter accepts, Esc rejects the dialog; true when the key was one of them.
    static bool OkCancelKey(QDialog* ADialog, QKeyEvent* AEvent);

    // True when every enabled edit holds a number written with "." (the document's form, in
    // every locale); stops at the first that does not. Shows no message.
    static bool CheckAllLabledEditsOfForm(QWidget* AForm, std::initializer_list<QLineEdit*> LabeledEditArray);
    // The box's image sized to the box and filled white; nothing for nullptr.
    static void ClearImage(TQXImageBox* AImage);
    // The symbol in opaque black, drawn into the box as DrawSymbolToImage does with the factor
    // 0.9; with bClearFirst the box is white also when nothing draws (no symbol, empty bounds).
    static void DrawSymbolPreview(TQXImageBox* AImage, TZvk4Symbol* ASymbol, bool bFit, bool bClearFirst);
    // One glyph of the font usage, its top-left at Pt_LT (pixels), scaled by AScale; its bounds
    // in pixels. Unless bOnlyCalc, a faint blue frame of the bounds and the glyph in AColor
    // (ARGB) are drawn into ABitmap.
    static void DrawFontCharToBmp(TZvk4FontUsage AFontUsage, QImage& ABitmap, QChar AChar, const QPoint& Pt_LT,
                                  quint32 AColor, float AScale, QRect& Bounds, bool bOnlyCalc);
    // Pixels to millimetres at the screen's logical pixels per inch.
    static float Pixel2mm(int Length_Pixel);

    // Runs AFill with the signals of the form and all its children blocked, so filling the
    // controls runs no change handler. Tab bars stay live: their signal is what turns a tab
    // widget's page (the tab widget itself is blocked).
    template <class F> static void FillQuietly(QWidget* AForm, F AFill)
    {
        std::vector<QSignalBlocker> blockers;
        if (AForm)
        {
            blockers.emplace_back(AForm);
            for (QObject* child : AForm->findChildren<QObject*>())
                if (!qobject_cast<QTabBar*>(child))
                    blockers.emplace_back(child);
        }
        AFill();
    }
};

// The modal result of a second confirming button (as "删除" beside "添加"): the execute function
// returns true and the record is not remembered.
constexpr int mrAbort = 3;
constexpr int mrRetry = 4;

// The dialog pattern. A test's answer from the dialog seam (keyed by the form's class name)
// stands for the dialog. Otherwise the form is filled from the record without
// change events (with its edit type first, when the record has one and the form is a
// TZvk4ModalForm), its preview drawn once, and shown modally; on OK the record is read back
// (with the edit type the dialog closed with). false leaves the record untouched.
// AModalResult, when given, receives the form's modal result; AArgs follow the parent in the
// form's constructor.
template <class TForm, class TInfo, class... TArgs>
bool ExecuteModalForm(TInfo& AInfo, QWidget* AParent, int* AModalResult = nullptr, TArgs&&... AArgs)
{
    if (const std::optional<bool> answer =
            TZvk4DialogSeam::Ask<TInfo>(TZvk4DialogSeam::NameOf(typeid(TForm)), AInfo))
    {
        if (AModalResult)
            *AModalResult = *answer ? QDialog::Accepted : QDialog::Rejected;
        return *answer;
    }
    TForm Form(AParent, std::forward<TArgs>(AArgs)...);
    TZvk4HMICommon::FillQuietly(&Form, [&] {
        if constexpr (requires { AInfo.EditType; Form.SetEditType(AInfo.EditType); })
            Form.SetEditType(AInfo.EditType);
        Form.SetHMIFromInfo(AInfo);
    });
    if constexpr (requires { Form.DrawPreview(); })
        Form.DrawPreview();
    const int result = Form.exec();
    if (AModalResult)
        *AModalResult = result;
    if (result != QDialog::Accepted && result != mrAbort && result != mrRetry)
        return false;
    Form.GetInfoFromHMI(AInfo);
    if constexpr (requires { AInfo.EditType = Form.EditType(); })
        AInfo.EditType = Form.EditType();
    return true;
}

// A repeat-last dialog's remembered record and use counter, one per dialog for the run.
template <class TInfo> struct TrecZvk4RepeatLast
{
    TInfo Last{};
    int UseCount = 0;
};

// The pattern of the batch dialogs that repeat with the last values: once confirmed, the
// remembered record replaces the caller's; with bUseLast the function then returns true at
// once. On OK the record is remembered; a second confirming button (mrAbort, mrRetry) returns
// true without remembering (AModalResult tells which, for the dialog's flag field).
template <class TForm, class TInfo>
bool ExecuteModalForm_RepeatLast(TInfo& AInfo, bool bUseLast, TrecZvk4RepeatLast<TInfo>& ALast, QWidget* AParent,
                                 int* AModalResult = nullptr)
{
    if (ALast.UseCount != 0)
    {
        AInfo = ALast.Last;
        if (bUseLast)
        {
            ++ALast.UseCount;
            if (AModalResult)
                *AModalResult = QDialog::Accepted;
            return true;
        }
    }
    int result = QDialog::Rejected;
    if (!ExecuteModalForm<TForm>(AInfo, AParent, &result))
    {
        if (AModalResult)
            *AModalResult = result;
        return false;
    }
    if (AModalResult)
        *AModalResult = result;
    if (result == QDialog::Accepted)
    {
        ALast.Last = AInfo;
        ++ALast.UseCount;
    }
    return true;
}

