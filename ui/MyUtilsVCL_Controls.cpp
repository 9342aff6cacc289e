// Event-free setters, numeric fields, controls and forms, the mouse-press debouncer.
#include "foundation/TQXMyUtilsVCL.h"

#include "foundation/TQXMyUtilsWindows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextDocumentFragment>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Runs ASet on the control with its signals blocked, so no handler runs because of it.
template <typename T, typename F> void SetQuietly(T* AControl, F ASet)
{
    // A null control is ignored here, so the setters built on this helper accept null without a
    // check of their own.
    if (!AControl)
        return;
    // The blocker puts back the earlier blocked state when it leaves scope, also when ASet throws,
    // so a control that was already blocked stays blocked.
    const QSignalBlocker blocker(AControl);
    ASet(AControl);
}

// Numbers as the document writes them: "." and no group separator, whatever the locale.
QLocale NumberFormat()
{
    // Rejecting group separators makes "1,000" fail to parse instead of being read as 1000.
    QLocale locale = QLocale::c();
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

// A negative digit count is treated as 0; 2.5 with two digits gives "2.50".
QString FormatValue(double AValue, int AFracDigitCount)
{
    return NumberFormat().toString(AValue, 'f', std::max(0, AFracDigitCount));
}

// Surrounding blanks are allowed, while "inf" and "nan" parse but are turned down by the finite
// test. AValue is overwritten even on failure, so callers must look at the result before using it.
bool ReadValue(const QString& AText, double& AValue)
{
    bool ok = false;
    AValue = NumberFormat().toDouble(AText.trimmed(), &ok);
    return ok && std::isfinite(AValue);
}

// A missing or non-numeric "Tag" property reads as 0, so an untagged button cannot be told from
// one tagged 0.
int TagOf(const QObject* AObject)
{
    return AObject->property("Tag").toInt();
}

} // namespace

void TQXMyUtilsVCL::Edit_SetText(QLineEdit* AEdit, const QString& AText)
{
    SetQuietly(AEdit, [&](QLineEdit* e) { e->setText(AText); });
}

void TQXMyUtilsVCL::LabeledEdit_SetText(QLineEdit* AEdit, const QString& AText)
{
    Edit_SetText(AEdit, AText);
}

void TQXMyUtilsVCL::ProcessFileName_RemoveQuotationMark_LabeledEdit(QLineEdit* ALabeledEdit)
{
    if (!ALabeledEdit)
        return;
    // Unchanged text is not written again, so the caret stays where it is.
    const QString FileName = ProcessFileName_RemoveQuotationMark(ALabeledEdit->text());
    if (FileName != ALabeledEdit->text())
        LabeledEdit_SetText(ALabeledEdit, FileName);
}

void TQXMyUtilsVCL::ButtonedEdit_SetText(QLineEdit* AEdit, const QString& AText)
{
    Edit_SetText(AEdit, AText);
}

void TQXMyUtilsVCL::Memo_SetText(QPlainTextEdit* AMemo, const QString& AText)
{
    SetQuietly(AMemo, [&](QPlainTextEdit* m) { m->setPlainText(AText); });
}

// Qt takes -1 as "no selection", which clears the box.
void TQXMyUtilsVCL::ComboBox_SetItemIndex(QComboBox* AComboBox, int AIndex)
{
    SetQuietly(AComboBox, [&](QComboBox* c) { c->setCurrentIndex(AIndex); });
}

void TQXMyUtilsVCL::ComboBox_SetText(QComboBox* AComboBox, const QString& AText)
{
    // An editable box takes any text. A fixed list needs an exact, case-sensitive match; without
    // one findText gives -1 and the selection is cleared.
    SetQuietly(AComboBox, [&](QComboBox* c) {
        if (c->isEditable())
            c->setEditText(AText);
        else
            c->setCurrentIndex(c->findText(AText));
    });
}

void TQXMyUtilsVCL::CheckBox_SetChecked(QCheckBox* ACheckBox, bool AValue)
{
    SetQuietly(ACheckBox, [&](QCheckBox* c) { c->setChecked(AValue); });
}

void TQXMyUtilsVCL::RadioButton_SetChecked(QRadioButton* ARadioButton, bool AValue)
{
    if (!ARadioButton)
        return;
    // Checking one button of an exclusive group unchecks another: keep that one quiet too.
    QList<QAbstractButton*> buttons;
    // A QButtonGroup decides exclusivity wherever its buttons sit; without one, Qt makes the
    // auto-exclusive buttons of the same parent exclude each other. The branches collect the
    // buttons that could change along with this one.
    if (QButtonGroup* group = ARadioButton->group())
        buttons = group->buttons();
    else if (ARadioButton->autoExclusive() && ARadioButton->parentWidget())
        for (QRadioButton* b : ARadioButton->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
            buttons << b;
    buttons << ARadioButton;
    std::vector<std::unique_ptr<QSignalBlocker>> blockers;
    for (QAbstractButton* b : buttons)
        blockers.push_back(std::make_unique<QSignalBlocker>(b));
    std::unique_ptr<QSignalBlocker> groupBlocker;
    // The group has signals of its own, which blocking its buttons would not stop.
    if (ARadioButton->group())
        groupBlocker = std::make_unique<QSignalBlocker>(ARadioButton->group());
    ARadioButton->setChecked(AValue);
}

// AIndex is the button's id in the group, not its position. An id that no button has, such as -1
// for an unset choice, clears the current choice.
void TQXMyUtilsVCL::RadioGroup_SetItemIndex(QButtonGroup* AGroup, int AIndex)
{
    if (!AGroup)
        return;
    const QSignalBlocker groupBlocker(AGroup);
    std::vector<std::unique_ptr<QSignalBlocker>> blockers;
    for (QAbstractButton* b : AGroup->buttons())
        blockers.push_back(std::make_unique<QSignalBlocker>(b));
    if (QAbstractButton* b = AGroup->button(AIndex))
        b->setChecked(true);
    else if (QAbstractButton* checked = AGroup->checkedButton())
    {
        // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for
        // that one call and then put back as it was.
        const bool exclusive = AGroup->exclusive();
        AGroup->setExclusive(false);
        checked->setChecked(false);
        AGroup->setExclusive(exclusive);
    }
}

// QSpinBox clamps to its own range, so set the range first or the field may end up with another
// value than AValue.
void TQXMyUtilsVCL::SpinEdit_SetValue(QSpinBox* ASpinEdit, int AValue)
{
    SetQuietly(ASpinEdit, [&](QSpinBox* s) { s->setValue(AValue); });
}

void TQXMyUtilsVCL::Trackbar_SetPos(QSlider* ATrackbar, int APos)
{
    SetQuietly(ATrackbar, [&](QSlider* s) { s->setValue(APos); });
}

void TQXMyUtilsVCL::PageControl_SetActiveIndex(QTabWidget* APageControl, int AIndex)
{
    SetQuietly(APageControl, [&](QTabWidget* t) { t->setCurrentIndex(AIndex); });
}

// QLabel has no signal for a changed text, so nothing needs blocking.
void TQXMyUtilsVCL::Label_SetText(QLabel* ALabel, const QString& AText)
{
    if (ALabel)
        ALabel->setText(AText);
}

// --- numeric fields -------------------------------------------------------------------------------

void TQXMyUtilsVCL::Edit_SetValue(QLineEdit* AEdit, double Value, int FracDigitCount)
{
    if (AEdit)
        Edit_SetText(AEdit, FormatValue(Value, FracDigitCount));
}

void TQXMyUtilsVCL::LabeledEdit_SetValue(QLineEdit* AEdit, double Value, int FracDigitCount)
{
    Edit_SetValue(AEdit, Value, FracDigitCount);
}

void TQXMyUtilsVCL::Label_SetValue(QLabel* ALabel, double Value, int FracDigitCount)
{
    if (ALabel)
        Label_SetText(ALabel, FormatValue(Value, FracDigitCount));
}

// A null field, blank text and unreadable text all give DefaultValue, so the caller cannot tell
// them apart.
float TQXMyUtilsVCL::Edit_GetValue_Single(QLineEdit* AEdit, float DefaultValue)
{
    double v = 0;
    return AEdit && ReadValue(AEdit->text(), v) ? static_cast<float>(v) : DefaultValue;
}

float TQXMyUtilsVCL::LabeledEdit_GetValue_Single(QLineEdit* AEdit, float DefaultValue)
{
    return Edit_GetValue_Single(AEdit, DefaultValue);
}

float TQXMyUtilsVCL::Label_GetValue_Single(QLabel* ALabel, float DefaultValue)
{
    double v = 0;
    return ALabel && ReadValue(ALabel->text(), v) ? static_cast<float>(v) : DefaultValue;
}

// Parsing is strict: "2.5" or a number beyond the range of int gives DefaultValue and is not
// rounded or cut.
int TQXMyUtilsVCL::Edit_GetValue_Integer(QLineEdit* AEdit, int DefaultValue)
{
    if (!AEdit)
        return DefaultValue;
    bool ok = false;
    const int v = NumberFormat().toInt(AEdit->text().trimmed(), &ok);
    return ok ? v : DefaultValue;
}

int TQXMyUtilsVCL::LabeledEdit_GetValue_Integer(QLineEdit* AEdit, int DefaultValue)
{
    return Edit_GetValue_Integer(AEdit, DefaultValue);
}

// Computes one up or down step from the text of a field. With the grid on, the value goes to the
// next multiple of Delta instead of moving by exactly Delta. Unreadable text gives 0 at once,
// before any step or clamp.
double TQXMyUtilsVCL::AdjustedValue(const QString& AText, double Delta, bool bDec, double MinValue, double MaxValue,
                                    bool bSnapToGrid)
{
    double value = 0;
    if (!ReadValue(AText, value))
        return 0;
    if (!bSnapToGrid || Delta == 0)
        value = bDec ? value - Delta : value + Delta;
    else
    {
        // q is the value counted in grid steps. With Delta 0.5, 1.2 is 2.4 steps: up goes to step
        // 3, or 1.5, and down to step 2, or 1.0.
        const double q = value / Delta;
        if (!bDec)
        {
            const double c = std::ceil(q);
            // A value within a tenth of a step of the grid counts as already on it and moves a
            // whole step further, or the button would seem dead. With Delta 0.5, 1.46 is 2.92
            // steps and goes to 2.0, not 1.5. This also absorbs rounding: 0.3 / 0.1 falls just
            // under 3 and still gives 0.4.
            value = c * Delta + (std::fabs(c - q) < 0.1 ? Delta : 0);
        }
        else
        {
            const double c = std::floor(q);
            // The mirror case: 1.54 with Delta 0.5 is 3.08 steps, close enough to step 3 to go on
            // down to 1.0.
            value = c * Delta - (std::fabs(c - q) < 0.1 ? Delta : 0);
        }
    }
    // The upper limit is applied last, so MaxValue wins if the limits are crossed.
    return std::min(std::max(value, MinValue), MaxValue);
}

// The next step starts from the rounded text written here, so FracDigitCount must be fine enough
// for Delta. Without the grid, 1.0 plus 0.04 at one digit is written as 1.0 again and never moves.
void TQXMyUtilsVCL::Edit_AdjustValue(QLineEdit* AEdit, double Delta, int FracDigitCount, bool bDec, double MinValue,
                                     double MaxValue, bool bSnapToGrid)
{
    if (AEdit)
        Edit_SetValue(AEdit, AdjustedValue(AEdit->text(), Delta, bDec, MinValue, MaxValue, bSnapToGrid),
                      FracDigitCount);
}

void TQXMyUtilsVCL::LabeledEdit_AdjustValue(QLineEdit* AEdit, double Delta, int FracDigitCount, bool bDec,
                                            double MinValue, double MaxValue, bool bSnapToGrid)
{
    Edit_AdjustValue(AEdit, Delta, FracDigitCount, bDec, MinValue, MaxValue, bSnapToGrid);
}

void TQXMyUtilsVCL::Label_AdjustValue(QLabel* ALabel, double Delta, int FracDigitCount, bool bDec, double MinValue,
                                      double MaxValue, bool bSnapToGrid)
{
    if (ALabel)
        Label_SetValue(ALabel, AdjustedValue(ALabel->text(), Delta, bDec, MinValue, MaxValue, bSnapToGrid),
                       FracDigitCount);
}

// --- controls and forms ---------------------------------------------------------------------------

QLineEdit* TQXMyUtilsVCL::GetActiveEdit(QWidget* AForm)
{
    // For a window, focusWidget() is the child that last took the focus, even while another window
    // is active. A tool window can therefore still find the edit the user was typing in.
    if (!AForm)
        return nullptr;
    auto* edit = qobject_cast<QLineEdit*>(AForm->focusWidget());
    return edit && AForm->isAncestorOf(edit) ? edit : nullptr;
}

bool TQXMyUtilsVCL::InsertTextToCaret_OfActiveEdit(QWidget* AForm, const QString& AText)
{
    QLineEdit* edit = GetActiveEdit(AForm);
    if (!edit)
        return false;
    Edit_InsertText(edit, AText);
    return true;
}

// Replaces any selected text and leaves the caret behind the insertion. Unlike the setters above,
// signals are not blocked, so textChanged handlers run as if the user had typed.
void TQXMyUtilsVCL::Edit_InsertText(QLineEdit* AEdit, const QString& AText)
{
    if (AEdit)
        AEdit->insert(AText);
}

QString TQXMyUtilsVCL::Memo_GetSelectionText(QPlainTextEdit* AMemo)
{
    // Going through the document fragment gives "\n" between lines; the cursor's selectedText()
    // would give U+2029 separators instead.
    return AMemo ? AMemo->textCursor().selection().toPlainText() : QString();
}

QString TQXMyUtilsVCL::ListBox_GetText(QListWidget* AListBox)
{
    // In a list widget the current item can be unselected, so both states are tested.
    if (!AListBox || !AListBox->currentItem() || !AListBox->currentItem()->isSelected())
        return QString();
    return AListBox->currentItem()->text();
}

// Looks only at direct children, so buttons inside a nested container are not found. The result is
// -1 when nothing is checked.
int TQXMyUtilsVCL::GetCheckedRadioButtonTagWithinGroupBox(QGroupBox* AGroupBox)
{
    if (!AGroupBox)
        return -1;
    for (QRadioButton* b : AGroupBox->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        if (b->isChecked())
            return TagOf(b);
    return -1;
}

QRadioButton* TQXMyUtilsVCL::GetRadioButtonWithinGroupBox(QGroupBox* AGroupBox, int ATag)
{
    if (!AGroupBox)
        return nullptr;
    for (QRadioButton* b : AGroupBox->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        if (TagOf(b) == ATag)
            return b;
    return nullptr;
}

void TQXMyUtilsVCL::SetRadioButtonCheckedWithinGroupBox(QGroupBox* AGroupBox, int ATag)
{
    // When no button carries the tag, null is passed on and ignored, so the earlier choice stays.
    RadioButton_SetChecked(GetRadioButtonWithinGroupBox(AGroupBox, ATag), true);
}

// Direct children are enough, because Qt disables whatever lies inside a disabled widget. For the
// same reason AEnabledControl must itself be a direct child: inside a nested panel it would be
// disabled too and could not be ticked again.
void TQXMyUtilsVCL::UpdateHMI_Enabled(QWidget* ATotalControl, QCheckBox* AEnabledControl)
{
    if (!ATotalControl || !AEnabledControl)
        return;
    const bool enabled = AEnabledControl->isChecked();
    for (QWidget* w : ATotalControl->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != AEnabledControl)
            w->setEnabled(enabled);
}

void TQXMyUtilsVCL::SetImeModeForAllComponentsOfForm(QWidget* AForm, bool bDisable)
{
    if (!AForm)
        return;
    AForm->setAttribute(Qt::WA_InputMethodEnabled, !bDisable);
    // This reaches widgets at every depth, but only those that exist now; controls created later
    // need another call.
    for (QWidget* w : AForm->findChildren<QWidget*>())
        w->setAttribute(Qt::WA_InputMethodEnabled, !bDisable);
}

// Locks are not counted: a single unlock ends any number of earlier locks.
void TQXMyUtilsVCL::LockControl(QWidget* AWinControl, bool bLock)
{
    if (!AWinControl)
        return;
    AWinControl->setUpdatesEnabled(!bLock);
    if (!bLock)
        AWinControl->update();
}

QRect TQXMyUtilsVCL::GetControlRect(QWidget* AControl)
{
    return AControl ? ClientRectToScreenRect(AControl, AControl->rect()) : QRect();
}

QRect TQXMyUtilsVCL::ClientRectToScreenRect(QWidget* AControl, const QRect& R)
{
    if (!AControl)
        return R;
    // Only the corner is mapped and the size is kept, so R must be in AControl's own coordinates.
    return QRect(AControl->mapToGlobal(R.topLeft()), R.size());
}

bool TQXMyUtilsVCL::PtInControl(const QPoint& Pt_Screen, QWidget* AControl)
{
    return AControl && GetControlRect(AControl).contains(Pt_Screen);
}

// frameGeometry() includes the title bar and borders. It is in screen coordinates only for a
// top-level window, so AForm must not be an embedded widget.
bool TQXMyUtilsVCL::PtInForm(const QPoint& Pt_Screen, QWidget* AForm)
{
    return AForm && AForm->frameGeometry().contains(Pt_Screen);
}

bool TQXMyUtilsVCL::MouseCusorInControl(QWidget* AControl)
{
    return PtInControl(QCursor::pos(), AControl);
}

bool TQXMyUtilsVCL::MouseCusorInForm(QWidget* AForm)
{
    return PtInForm(QCursor::pos(), AForm);
}

// --- mouse presses --------------------------------------------------------------------------------

std::function<unsigned()> TQXMyUtilsVCL::ButtonSourceHook;

namespace {
// Number of MousePressed calls since the last reset. Delays are measured in these polls, not by a
// clock, so the caller must poll at a steady interval.
qint64 g_PollCount = 0;
// The last poll that saw a button down, whether or not it was reported.
qint64 g_LastPressPollCount = 0;
// Presses noted between polls and held for the next one, so a click that starts and ends between
// two polls is not lost.
unsigned g_RecordedPress = 0;

unsigned ButtonsAndKeys()
{
    // Taken and cleared first, so a recorded press reaches one poll only. The hook replaces the
    // real mouse and keyboard state, but recorded bits are still added to it.
    const unsigned recorded = g_RecordedPress;
    g_RecordedPress = 0;
    if (TQXMyUtilsVCL::ButtonSourceHook)
        return TQXMyUtilsVCL::ButtonSourceHook() | recorded;
    using W = TQXMyUtilsWindows;
    unsigned state = W::GetShiftState() | recorded;
    const Qt::MouseButtons buttons = QGuiApplication::mouseButtons();
    if (buttons & Qt::LeftButton)
        state |= W::ssLeft;
    if (buttons & Qt::RightButton)
        state |= W::ssRight;
    if (buttons & Qt::MiddleButton)
        state |= W::ssMiddle;
    return state;
}
} // namespace

// Reports a press once and then stays quiet until the buttons have been up long enough. With a
// delay of 300 and an interval of 100, three polls are needed: a button held at polls 5 to 7 is
// reported at 5 only, and a new press at 10 is reported because 10 - 7 = 3.
unsigned TQXMyUtilsVCL::MousePressed(int MinDelay_ms, int CallInteval_ms)
{
    using W = TQXMyUtilsWindows;
    ++g_PollCount;
    const unsigned state = ButtonsAndKeys();
    // Modifier keys alone are no press and do not restart the delay.
    if ((state & (W::ssLeft | W::ssRight | W::ssMiddle)) == 0)
        return 0;
    // The division drops the remainder. A delay shorter than the interval, or an interval of 0 or
    // less, gives 0, and then every poll with a button down is reported.
    const qint64 minPolls = CallInteval_ms > 0 ? MinDelay_ms / CallInteval_ms : 0;
    const bool report = minPolls <= g_PollCount - g_LastPressPollCount;
    // Updated for unreported presses too; otherwise a held button would be reported again after
    // each delay.
    g_LastPressPollCount = g_PollCount;
    return report ? state : 0;
}

// The delay then runs from poll 0 as if a press had just been seen: with three polls needed, a
// button still held from before is silent at polls 1 and 2.
void TQXMyUtilsVCL::MousePressed_Reset()
{
    g_PollCount = 0;
    g_LastPressPollCount = 0;
    g_RecordedPress = 0;
}

// AButtons uses the same ss bits as MousePressed. They are added up, so a left and a right click
// between two polls both survive.
void TQXMyUtilsVCL::MousePressed_RecordPress(unsigned AButtons)
{
    g_RecordedPress |= AButtons;
}
