// The dialog frame: the execute pattern on a small dialog of its own (caption, Remove, a check
// that keeps the dialog open, Esc, quiet filling, the repeat-last protocol), the dialog seam,
// and the shared helpers (number check, pixels to millimetres, one glyph into a bitmap).

#include "foundation/TQXMyUtilsVCL.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "platform/IGPGraphics.h"
#include "symbols/TZvk4MusicFont.h"
#include "tests/support/ArtifactsDir.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/TestMusicFont.h"
#include "tests/support/XServer.h"
#include "ui/TQXImageBox.h"
#include "ui/TQXLabeledEdit.h"
#include "ui/TZvk4DialogMessages.h"
#include "ui/TZvk4DialogSeam.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/TZvk4ModalForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSpinBox>
#include <QVBoxLayout>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>

namespace
{

// Runs a small form of its own through the frame's execute functions to pin down their contract:
// fill the controls from a record, run the dialog, check on OK and write the record back.
// RunDialog takes two functions, the call that shows a dialog and the action that plays the user
// while it is open, and returns the result of the first. Message hook, seam answers and the
// remembered record are shared by the whole process, so the fixture clears them after each test.
// The helper tests call TZvk4HMICommon directly, without a dialog.
struct TrecFrameProbeInfo
{
    // Selects the verb of the caption and whether Remove is enabled, and comes back as setRemove
    // when Remove closed the dialog.
    TZvk4SymbolEditType EditType = setAdd;
    double Value = 0;
};

bool SameBytes(const TrecFrameProbeInfo& A, const TrecFrameProbeInfo& B)
{
    // Raw bytes are compared, so any padding between the two fields counts. Assignment need not
    // copy padding, so a record to be compared here has to be copied with memcpy.
    return std::memcmp(&A, &B, sizeof A) == 0;
}

// A small dialog on the frame: one number, OK, Cancel and Remove.
class TFormFrameProbe : public TZvk4ModalForm
{
public:
    // Runs on every new form before it is filled (tests watch its signals from the start).
    static inline std::function<void(TFormFrameProbe&)> OnCreated;

    // The record is not seen here: the form is filled later through SetHMIFromInfo, so OnCreated
    // finds the edit still empty.
    explicit TFormFrameProbe(QWidget* AParent = nullptr) : TZvk4ModalForm(AParent)
    {
        setObjectName(QStringLiteral("FormFrameProbe"));
        setWindowTitle(QStringLiteral("数值"));
        setFixedSize(300, 110);
        ledValue = new TQXLabeledEdit(this, QStringLiteral("ledValue"), QStringLiteral("拍速(&T)"),
                                      QRect(12, 26, 120, 21));
        btnOK = new QPushButton(QStringLiteral("确定"), this);
        btnOK->setObjectName(QStringLiteral("btnOK"));
        btnOK->setGeometry(12, 70, 80, 25);
        // Goes straight to accept() without a check of its own; it is the frame that asks Check()
        // before it lets the dialog close.
        connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
        btnCancel = new QPushButton(QStringLiteral("取消"), this);
        btnCancel->setObjectName(QStringLiteral("btnCancel"));
        btnCancel->setGeometry(104, 70, 80, 25);
        connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
        btnRemove = new QPushButton(QStringLiteral("删除"), this);
        btnRemove->setObjectName(QStringLiteral("btnRemove"));
        btnRemove->setGeometry(196, 70, 80, 25);
        // No click is connected here. The frame takes the button over, enables it by the edit type
        // and closes the dialog with OK as setRemove.
        SetRemoveButton(btnRemove);
        // Connected before the form is filled, so the frame must keep the edit quiet while
        // filling; otherwise DrawPreview would run once too often.
        connect(ledValue, &QLineEdit::textChanged, this, [this] { DrawPreview(); });
        if (OnCreated)
            OnCreated(*this);
    }

    // The frame puts the verb of the edit type in front of this name: setChange gives 修改数值.
    QString SymbolName() const override { return QStringLiteral("数值"); }
    // Called on OK but not on Remove or Cancel. Returning false keeps the dialog open with the
    // entry as typed, and the message comes from here, so a refusal is told once.
    bool Check() override
    {
        if (TZvk4HMICommon::CheckAllLabledEditsOfForm(this, {ledValue}))
            return true;
        // The fixture's MessageHook receives this text, which is how the tests see and count
        // refusals.
        TZvk4DialogMessages::Show(QStringLiteral("存在非法数值！"));
        return false;
    }
    // Counts its calls: one is expected after filling and one more for a change of the edit.
    void DrawPreview() override { ++PreviewCount; }

    void SetHMIFromInfo(const TrecFrameProbeInfo& AInfo)
    {
        // Written with two decimals, so 1.5 appears as 1.50 and 12.5 as 12.50.
        TQXMyUtilsVCL::LabeledEdit_SetValue(ledValue, AInfo.Value, 2);
    }
    // Writes Value alone; EditType keeps what the record held unless Remove was clicked.
    void GetInfoFromHMI(TrecFrameProbeInfo& AInfo) const
    {
        AInfo.Value = TQXMyUtilsVCL::LabeledEdit_GetValue_Single(ledValue, 0);
    }

    // The controls have the form as their parent and are deleted with it. They are public so that
    // OnCreated can attach a spy to the edit.
    TQXLabeledEdit* ledValue;
    QPushButton* btnOK;
    QPushButton* btnCancel;
    QPushButton* btnRemove;
    int PreviewCount = 0;
};

// The returned bool says whether the dialog was confirmed; AModalResult, where given, receives the
// code it closed with.
bool ExecuteFrameProbe(TrecFrameProbeInfo& AInfo, int* AModalResult = nullptr)
{
    return ExecuteModalForm<TFormFrameProbe>(AInfo, nullptr, AModalResult);
}

// Has to outlast the forms, since it carries the confirmed record from one call to the next.
// TearDown resets it, so no test starts with the record of another.
TrecZvk4RepeatLast<TrecFrameProbeInfo> FrameProbeLast;

// With bUseLast the remembered record is returned without a dialog, but only once UseCount is
// above 0; until then the form is shown as usual.
bool ExecuteFrameProbe_RepeatLast(TrecFrameProbeInfo& AInfo, bool bUseLast, int* AModalResult = nullptr)
{
    return ExecuteModalForm_RepeatLast<TFormFrameProbe>(AInfo, bUseLast, FrameProbeLast, nullptr, AModalResult);
}

// The way a test closes the dialog.
enum TClose
{
    clEnter,
    clOKButton,
    clEsc,
    clCancelButton,
};

void Close(TDialogDriver& ADriver, TClose AClose)
{
    switch (AClose)
    {
    case clEnter: ADriver.PressEnter(); break;
    case clOKButton: ADriver.Click(QStringLiteral("btnOK")); break;
    case clEsc: ADriver.PressEsc(); break;
    // Cancel is found by its caption and OK above by its object name; the driver's Click accepts
    // either.
    case clCancelButton: ADriver.Click(QStringLiteral("取消")); break;
    }
}

class DialogFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The hook captures the fixture, so it must be removed in TearDown before the fixture
        // object is destroyed.
        TQXMyUtilsWindows::MessageHook = [this](const QString& AText) { Messages << AText; };
    }
    void TearDown() override
    {
        TQXMyUtilsWindows::MessageHook = nullptr;
        TFormFrameProbe::OnCreated = nullptr;
        // An answer left in the seam would stand in for the dialog in the next test, whose
        // RunDialog would then report that none was shown.
        TZvk4DialogSeam::ClearAll();
        FrameProbeLast = {};
    }

    QStringList Messages;
};

} // namespace

// The caption names the edit and the symbol; Remove only where there is something to remove.
TEST_F(DialogFrameTest, CaptionAndRemoveFollowTheEditType)
{
    struct Case
    {
        TZvk4SymbolEditType EditType;
        const char* Caption;
        bool bRemoveEnabled;
    };
    // Inserting has nothing to remove yet, so setAdd is the one type here with Remove disabled.
    for (const Case& c : {Case{setAdd, "插入数值", false}, Case{setChange, "修改数值", true},
                          Case{setRemove, "删除数值", true}})
    {
        TrecFrameProbeInfo info;
        info.EditType = c.EditType;
        info.Value = 1.5;
        const bool result = RunDialog([&] { return ExecuteFrameProbe(info); },
                                      [&](TDialogDriver& d) {
                                          EXPECT_EQ(d.Caption(), QString::fromUtf8(c.Caption));
                                          EXPECT_EQ(d.IsEnabled(QStringLiteral("btnRemove")), c.bRemoveEnabled);
                                          EXPECT_EQ(d.Text(QStringLiteral("ledValue")), QStringLiteral("1.50"));
                                          d.PressEsc();
                                      });
        EXPECT_FALSE(result) << c.Caption;
    }
}

// The driver fails a run rather than hang it: a dialog the action leaves open is cancelled, and
// a function that shows none is reported.
TEST_F(DialogFrameTest, TheDriverNeverHangs)
{
    TrecFrameProbeInfo info;
    // Starts true, so the false expected below can only come from the cancelled run.
    bool result = true;
    // The macro catches the driver's own failure and passes if there is exactly one, nonfatal,
    // containing the given text. Unlike its fatal counterpart it lets the statement use local
    // variables such as info.
    EXPECT_NONFATAL_FAILURE(result = RunDialog([&] { return ExecuteFrameProbe(info); }, [](TDialogDriver&) {}),
                            "left the dialog");
    EXPECT_FALSE(result);
    EXPECT_NONFATAL_FAILURE(RunDialog([] { return true; }, [](TDialogDriver&) {}), "without showing a dialog");
    // The opposite case: a dialog appears where none was expected, and the driver must report it
    // rather than wait.
    EXPECT_NONFATAL_FAILURE(RunWithoutDialog([&] { return ExecuteFrameProbe(info); }), "a dialog showed");
}

// Runs nest: a question the open dialog asks is answered by a run of its own, and the open
// form's keys stay its own (Esc answers the question, not the form).
TEST_F(DialogFrameTest, RunsNestForTheDialogsADialogOpens)
{
    struct Case
    {
        bool bClickYes;
        bool bAnswer;
    };
    for (const Case& c : {Case{true, true}, Case{false, false}})
    {
        TrecFrameProbeInfo info;
        info.EditType = setChange;
        // Starts as the wrong answer, so a question that was never answered fails the comparison
        // at the end.
        bool bAnswer = !c.bAnswer;
        EXPECT_TRUE(RunDialog([&] { return ExecuteFrameProbe(info); },
                              [&](TDialogDriver& d) {
                                  // Called from the action of the outer run while its dialog is
                                  // still executing, so one dialog's event loop runs inside the
                                  // other's.
                                  RunDialog(
                                      [&] {
                                          bAnswer = TZvk4DialogMessages::YesNo(QStringLiteral("继续？"),
                                                                               QStringLiteral("数值"));
                                          return bAnswer;
                                      },
                                      [&](TDialogDriver& q) {
                                          // The inner driver must hold the question and not the
                                          // form beneath it, or the key below would go to the
                                          // wrong window.
                                          EXPECT_NE(q.Widget(), d.Widget());
                                          // Esc on the question counts as No, so YesNo returns
                                          // false.
                                          c.bClickYes ? q.Click(QStringLiteral("Yes")) : q.PressEsc();
                                      });
                                  // The outer form must have survived the question; Enter then
                                  // confirms it, which makes the outer run return true.
                                  EXPECT_TRUE(d.IsOpen());
                                  d.PressEnter();
                              }));
        EXPECT_EQ(bAnswer, c.bAnswer);
    }
}

// The driver sets each kind of control by its name as a user does, so the control's own change
// signal runs.
TEST_F(DialogFrameTest, TheDriverSetsControlsByName)
{
    int changes = 0;
    QString shown;
    const bool result = RunDialog(
        [&] {
            QDialog dialog;
            auto* layout = new QVBoxLayout(&dialog);
            auto add = [&](QWidget* AControl, const char* AName) {
                AControl->setObjectName(QString::fromLatin1(AName));
                layout->addWidget(AControl);
            };
            auto* edit = new QLineEdit;
            add(edit, "edtName");
            // textEdited is not emitted by setText, so a count here shows that the driver typed
            // the text. In the same way clicked, activated and itemClicked stay silent when code
            // sets the value.
            QObject::connect(edit, &QLineEdit::textEdited, [&] { ++changes; });
            auto* check = new QCheckBox(QStringLiteral("连音"));
            add(check, "cbSlur");
            QObject::connect(check, &QCheckBox::clicked, [&] { ++changes; });
            auto* combo = new QComboBox;
            combo->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
            add(combo, "cmbKind");
            QObject::connect(combo, &QComboBox::activated, [&] { ++changes; });
            // Named by its constructor and given the dialog as parent at once, so it goes to the
            // layout without the add helper.
            auto* group = new TQXRadioGroup(&dialog, QStringLiteral("rdgChoice"), QStringLiteral("选择"),
                                            {QStringLiteral("一"), QStringLiteral("二")}, 2, QRect(0, 0, 120, 50));
            layout->addWidget(group);
            QObject::connect(group, &TQXRadioGroup::Clicked, [&] { ++changes; });
            auto* spin = new QSpinBox;
            add(spin, "speCount");
            QObject::connect(spin, &QSpinBox::valueChanged, [&] { ++changes; });
            auto* list = new QListWidget;
            list->addItems({QStringLiteral("x"), QStringLiteral("y")});
            add(list, "lbItems");
            QObject::connect(list, &QListWidget::itemClicked, [&] { ++changes; });
            auto* ok = new QPushButton(QStringLiteral("确定"));
            add(ok, "btnOK");
            QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
            if (dialog.exec() != QDialog::Accepted)
                return false;
            // The dialog is local to this function, so its values are gathered before it is
            // destroyed. In the order text, check, combo, radio, spin and list they read 乐谱 1 2 1
            // 7 1.
            shown = QStringList{edit->text(), QString::number(check->isChecked()),
                                QString::number(combo->currentIndex()), QString::number(group->ItemIndex()),
                                QString::number(spin->value()), QString::number(list->currentRow())}
                        .join(QLatin1Char(' '));
            return true;
        },
        [](TDialogDriver& d) {
            d.SetText(QStringLiteral("edtName"), QStringLiteral("乐谱"));
            d.SetChecked(QStringLiteral("cbSlur"), true);
            d.SetIndex(QStringLiteral("cmbKind"), 2);
            d.SetIndex(QStringLiteral("rdgChoice"), 1);
            d.SetValue(QStringLiteral("speCount"), 7);
            d.SetIndex(QStringLiteral("lbItems"), 1);
            EXPECT_EQ(d.Index(QStringLiteral("cmbKind")), 2);
            EXPECT_EQ(d.Index(QStringLiteral("rdgChoice")), 1);
            EXPECT_EQ(d.Text(QStringLiteral("cmbKind")), QStringLiteral("c"));
            d.Click(QStringLiteral("确定"));
        });
    EXPECT_TRUE(result);
    EXPECT_EQ(shown, QStringLiteral("乐谱 1 2 1 7 1"));
    // Six controls set, one signal from each; reading them back and clicking OK add nothing.
    EXPECT_EQ(changes, 6);
}

// Remove closes with OK as setRemove, without the number check.
TEST_F(DialogFrameTest, RemoveClosesWithOkAsRemove)
{
    TrecFrameProbeInfo info;
    info.EditType = setChange;
    info.Value = 2;
    const bool result = RunDialog([&] { return ExecuteFrameProbe(info); },
                                  [](TDialogDriver& d) {
                                      // Text that Check() refuses, so an empty message list at the
                                      // end shows that Remove never asked it.
                                      d.SetText(QStringLiteral("ledValue"), QStringLiteral("abc"));
                                      d.Click(QStringLiteral("btnRemove"));
                                  });
    EXPECT_TRUE(result);
    EXPECT_EQ(info.EditType, setRemove);
    EXPECT_TRUE(Messages.isEmpty());
}

// OK with a number the dialog cannot read shows its message once and keeps the dialog open with
// the entry as typed; once mended, OK takes it.
TEST_F(DialogFrameTest, RefusedOkKeepsTheDialogOpen)
{
    struct Case
    {
        const char* Text;
        TClose Ok;
    };
    // A comma, letters and an empty field are refused alike, and both the key and the button go
    // through the check.
    for (const Case& c : {Case{"1,5", clEnter}, Case{"abc", clOKButton}, Case{"", clEnter}})
    {
        SCOPED_TRACE(c.Text);
        // The count is checked for each case, while the fixture's list lasts for the whole test.
        Messages.clear();
        TrecFrameProbeInfo info;
        info.EditType = setChange;
        info.Value = 3;
        const bool result = RunDialog([&] { return ExecuteFrameProbe(info); },
                                      [&](TDialogDriver& d) {
                                          d.SetText(QStringLiteral("ledValue"), QString::fromLatin1(c.Text));
                                          Close(d, c.Ok);
                                          EXPECT_TRUE(d.IsOpen());
                                          EXPECT_EQ(d.Text(QStringLiteral("ledValue")), QString::fromLatin1(c.Text));
                                          // Checked while the dialog is still open, so the message
                                          // belongs to the refused OK and not to the later one.
                                          EXPECT_EQ(Messages, QStringList{QStringLiteral("存在非法数值！")});
                                          d.SetText(QStringLiteral("ledValue"), QStringLiteral("2.5"));
                                          Close(d, c.Ok);
                                      });
        EXPECT_TRUE(result);
        // 2.5 has an exact binary form, so the comparison holds even if the number passes through
        // single precision.
        EXPECT_EQ(info.Value, 2.5);
        EXPECT_EQ(info.EditType, setChange);
        EXPECT_EQ(Messages.size(), 1);
    }
}

// Enter and Esc act as OK and Cancel wherever the focus is, a focused button included.
TEST_F(DialogFrameTest, EnterAndEscReachTheFormFirst)
{
    for (const bool bEnter : {true, false})
    {
        TrecFrameProbeInfo info;
        info.EditType = setChange;
        const bool result = RunDialog([&] { return ExecuteFrameProbe(info); },
                                      [&](TDialogDriver& d) {
                                          d.SetText(QStringLiteral("ledValue"), QStringLiteral("8"));
                                          // The focus is put on the button with the opposite
                                          // meaning: Enter with Cancel focused must still confirm,
                                          // and Esc with OK focused must still cancel.
                                          d.Find<QPushButton>(bEnter ? QStringLiteral("btnCancel")
                                                                     : QStringLiteral("btnOK"))
                                              ->setFocus();
                                          bEnter ? d.PressEnter() : d.PressEsc();
                                      });
        EXPECT_EQ(result, bEnter);
        // After Esc the record keeps its default 0, although 8 had been typed.
        EXPECT_EQ(info.Value, bEnter ? 8.0 : 0.0);
    }
}

// Esc and Cancel leave the caller's record as it was, byte for byte, whatever was typed.
TEST_F(DialogFrameTest, CancelLeavesTheRecordByteIdentical)
{
    for (const TClose close : {clEsc, clCancelButton})
    {
        TrecFrameProbeInfo info;
        info.EditType = setChange;
        // 0.1 has no exact binary form, so a value written to the edit and read back could differ
        // in its last bits, and the byte comparison would show it.
        info.Value = 0.1;
        // A byte copy, padding included.
        TrecFrameProbeInfo before;
        std::memcpy(static_cast<void*>(&before), &info, sizeof info);
        // Neither Accepted, which is 1, nor Rejected, which is 0, so a code that was never stored
        // is noticed.
        int modalResult = -1;
        const bool result = RunDialog([&] { return ExecuteFrameProbe(info, &modalResult); },
                                      [&](TDialogDriver& d) {
                                          d.SetText(QStringLiteral("ledValue"), QStringLiteral("7.25"));
                                          Close(d, close);
                                      });
        EXPECT_FALSE(result);
        EXPECT_EQ(modalResult, int(QDialog::Rejected));
        EXPECT_TRUE(SameBytes(info, before)) << close;
    }
}

// Filling the controls runs no change handler; the preview is drawn once after filling, and a
// user's change runs the handler.
TEST_F(DialogFrameTest, FillingFiresNoChangeHandler)
{
    // A pointer, because the form to be watched does not exist until ExecuteFrameProbe creates it.
    std::unique_ptr<QSignalSpy> spy;
    // Captures the local spy by reference; TearDown clears the static hook so that it cannot be
    // called once the test is over.
    TFormFrameProbe::OnCreated = [&spy](TFormFrameProbe& AForm) {
        spy = std::make_unique<QSignalSpy>(AForm.ledValue, &QLineEdit::textChanged);
    };
    TrecFrameProbeInfo info;
    info.EditType = setChange;
    info.Value = 12.5;
    RunDialog([&] { return ExecuteFrameProbe(info); },
              [&](TDialogDriver& d) {
                  ASSERT_NE(spy, nullptr);
                  EXPECT_EQ(d.Text(QStringLiteral("ledValue")), QStringLiteral("12.50"));
                  // The edit already reads 12.50, yet its textChanged never fired, so filling was
                  // done with the signals held back.
                  EXPECT_EQ(spy->count(), 0);
                  EXPECT_EQ(d.Form<TFormFrameProbe>()->PreviewCount, 1);
                  d.SetText(QStringLiteral("ledValue"), QStringLiteral("3"));
                  // The spy and the form listen to the same signal, so this count and PreviewCount
                  // both rise by one.
                  EXPECT_EQ(spy->count(), 1);
                  EXPECT_EQ(d.Form<TFormFrameProbe>()->PreviewCount, 2);
                  d.PressEsc();
              });
}

// The repeat-last protocol: use-last shows the form until it was once confirmed; after that it
// returns the remembered record at once, and a shown form starts from it. The second confirming
// button returns true without being remembered.
TEST_F(DialogFrameTest, RepeatLastRemembersOnlyOk)
{
    TrecFrameProbeInfo info;
    info.Value = 1;
    // Nothing has been confirmed yet, so the form is shown in spite of use-last. Esc leaves the
    // count at 0, and the next call shows the form again.
    EXPECT_FALSE(RunDialog([&] { return ExecuteFrameProbe_RepeatLast(info, true); },
                           [](TDialogDriver& d) { d.PressEsc(); }));
    EXPECT_EQ(FrameProbeLast.UseCount, 0);

    EXPECT_TRUE(RunDialog([&] { return ExecuteFrameProbe_RepeatLast(info, true); },
                          [](TDialogDriver& d) {
                              d.SetText(QStringLiteral("ledValue"), QStringLiteral("4"));
                              d.PressEnter();
                          }));
    EXPECT_EQ(info.Value, 4.0);
    EXPECT_EQ(FrameProbeLast.UseCount, 1);

    // Differs from the remembered 4, so the 4 expected below can only come from the stored record.
    info.Value = 9;
    int modalResult = -1;
    EXPECT_TRUE(RunWithoutDialog([&] { return ExecuteFrameProbe_RepeatLast(info, true, &modalResult); }));
    EXPECT_EQ(info.Value, 4.0);
    // No form ran, but the caller still gets the code of an ordinary OK, and the reuse raises the
    // count from 1 to 2.
    EXPECT_EQ(modalResult, int(QDialog::Accepted));
    EXPECT_EQ(FrameProbeLast.UseCount, 2);

    // Both codes return true and hand the typed 6 to the caller, while the remembered record stays
    // at 4 and its count at 2.
    for (const int second : {mrAbort, mrRetry})
    {
        info.Value = 9;
        EXPECT_TRUE(RunDialog([&] { return ExecuteFrameProbe_RepeatLast(info, false, &modalResult); },
                              [&](TDialogDriver& d) {
                                  // A shown form starts from the remembered 4 and not from the 9
                                  // the caller passed.
                                  EXPECT_EQ(d.Text(QStringLiteral("ledValue")), QStringLiteral("4.00"));
                                  d.SetText(QStringLiteral("ledValue"), QStringLiteral("6"));
                                  // Closes with the code directly, since the probe has no button
                                  // for it.
                                  d.Dialog()->done(second);
                              }));
        EXPECT_EQ(modalResult, second);
        EXPECT_EQ(info.Value, 6.0);
        EXPECT_EQ(FrameProbeLast.Last.Value, 4.0);
        EXPECT_EQ(FrameProbeLast.UseCount, 2);
    }
    EXPECT_TRUE(RunWithoutDialog([&] { return ExecuteFrameProbe_RepeatLast(info, true); }));
    EXPECT_EQ(info.Value, 4.0);
}

// An answer set in the seam stands for the dialog; unset, the dialog shows. A window's hook is a
// forward onto the same answer.
TEST_F(DialogFrameTest, TheSeamAnswersWithoutShowing)
{
    // The seam files its answers under the bare class name, without the unnamed namespace the
    // probe is declared in.
    const QString name = TZvk4DialogSeam::NameOf(typeid(TFormFrameProbe));
    EXPECT_EQ(name, QStringLiteral("TFormFrameProbe"));
    TrecFrameProbeInfo answer;
    answer.EditType = setRemove;
    answer.Value = 42;
    // With false the prepared record must not reach the caller: info keeps 5 and setChange instead
    // of taking 42 and setRemove.
    for (const bool bResult : {true, false})
    {
        TZvk4DialogSeam::SetAnswer<TrecFrameProbeInfo>(name, answer, bResult);
        TrecFrameProbeInfo info;
        info.EditType = setChange;
        info.Value = 5;
        int modalResult = -1;
        EXPECT_EQ(RunWithoutDialog([&] { return ExecuteFrameProbe(info, &modalResult); }), bResult);
        EXPECT_EQ(info.Value, bResult ? 42.0 : 5.0);
        EXPECT_EQ(info.EditType, bResult ? setRemove : setChange);
        EXPECT_EQ(modalResult, bResult ? int(QDialog::Accepted) : int(QDialog::Rejected));
    }
    TZvk4DialogSeam::Clear(name);
    TrecFrameProbeInfo info;
    EXPECT_FALSE(RunDialog([&] { return ExecuteFrameProbe(info); }, [](TDialogDriver& d) { d.PressEsc(); }));

    // Bound by the same name as above, so assigning a function sets the seam's answer and
    // assigning nullptr takes it away, as HasAnswer shows.
    TZvk4DialogHook<TrecFrameProbeInfo> hook("TFormFrameProbe");
    int asked = 0;
    hook = [&asked](TrecFrameProbeInfo& AInfo) {
        ++asked;
        AInfo.Value = 7;
        return true;
    };
    EXPECT_TRUE(bool(hook));
    EXPECT_TRUE(RunWithoutDialog([&] { return ExecuteFrameProbe(info); }));
    EXPECT_EQ(info.Value, 7.0);
    EXPECT_EQ(asked, 1);
    hook = nullptr;
    EXPECT_FALSE(bool(hook));
    EXPECT_FALSE(TZvk4DialogSeam::HasAnswer(name));
    EXPECT_FALSE(RunDialog([&] { return ExecuteFrameProbe(info); }, [](TDialogDriver& d) { d.PressEsc(); }));
    // Still 1: once cleared, the hook was not asked again and the dialog was shown instead.
    EXPECT_EQ(asked, 1);
}

// Numbers are read as the document writes them, with ".", whatever the locale; disabled edits
// are not looked at.
TEST(DialogFrameHelpersTest, LabeledEditsCheckTheirNumbers)
{
    struct Case
    {
        const char* Locale;
        const char* First;
        bool bFirstEnabled;
        const char* Second; // nullptr: one edit only
        bool bResult;
    };
    const Case cases[] = {
        {"C", "abc", false, nullptr, true},  {"C", "1,5", true, nullptr, false},
        {"de_DE", "1,5", true, nullptr, false}, {"zh_CN", "1,5", true, nullptr, false},
        {"de_DE", "1.5", true, nullptr, true}, {"C", " -2.25 ", true, nullptr, true},
        {"C", "", true, nullptr, false},      {"C", "1,500", true, nullptr, false},
        {"C", "nan", true, nullptr, false},   {"C", "-inf", true, nullptr, false},
        {"C", "1.5", true, "x", false},       {"C", "abc", false, "3", true},
    };
    // A copy of the default locale, put back after the loop. The loop uses no fatal assertion,
    // which would return before that and leave the last locale in force for later tests.
    const QLocale before;
    QWidget form;
    QLineEdit first(&form);
    QLineEdit second(&form);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.Locale) + " \"" + c.First + "\"");
        QLocale::setDefault(QLocale(QString::fromLatin1(c.Locale)));
        first.setText(QString::fromLatin1(c.First));
        first.setEnabled(c.bFirstEnabled);
        if (c.Second)
        {
            second.setText(QString::fromLatin1(c.Second));
            EXPECT_EQ(TZvk4HMICommon::CheckAllLabledEditsOfForm(&form, {&first, &second}), c.bResult);
        }
        else
            EXPECT_EQ(TZvk4HMICommon::CheckAllLabledEditsOfForm(&form, {&first}), c.bResult);
    }
    QLocale::setDefault(before);
}

// The box's image takes the box's size and turns white; no box, nothing.
TEST(DialogFrameHelpersTest, ClearImageSizesToTheBoxAndWhitens)
{
    TZvk4HMICommon::ClearImage(nullptr);
    QWidget form;
    TQXImageBox box(&form, QStringLiteral("imgPreview"), QRect(0, 0, 50, 30));
    // A smaller picture, one already of the right size and a null one: the second must be whitened
    // although it needs no resizing, and the third has no pixels to begin with.
    for (const QSize before : {QSize(10, 10), QSize(50, 30), QSize()})
    {
        box.Picture() = before.isEmpty() ? QImage() : QImage(before, QImage::Format_ARGB32_Premultiplied);
        box.Picture().fill(Qt::red);
        TZvk4HMICommon::ClearImage(&box);
        ASSERT_EQ(box.Picture().size(), QSize(50, 30));
        // Made in the format the picture has now, so that the comparison turns on size and pixels
        // alone.
        QImage white(50, 30, box.Picture().format());
        white.fill(Qt::white);
        EXPECT_EQ(box.Picture(), white);
    }
}

TEST(DialogFrameHelpersTest, PixelsToMillimetresAtTheScreensResolution)
{
    // Falls back to 96 dots per inch without a screen. At that resolution 96 pixels are 25.4 mm
    // and -30 pixels are -7.9375 mm.
    const float dpi = QGuiApplication::primaryScreen() ? float(QGuiApplication::primaryScreen()->logicalDotsPerInch())
                                                       : 96.0f;
    for (const int pixels : {0, 1, 96, 250, -30})
        EXPECT_FLOAT_EQ(TZvk4HMICommon::Pixel2mm(pixels), float(pixels) * 25.4f / dpi) << pixels;
}

class DrawFontCharTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The current document options are shared, so they are reset before the font is made;
        // settings left by an earlier test could otherwise change the measurements.
        DocOptions_Current().SetToDefault();
        FFont.emplace();
    }
    void TearDown() override
    {
        FFont.reset();
    }

    // Also serves as the reference for an untouched picture, since each call returns a new one.
    static QImage White()
    {
        QImage image(160, 160, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        return image;
    }

    std::optional<TTestMusicFont> FFont;
};

// The glyph's box in millimetres as the font measures it at the origin.
TGPRectF GlyphBox(TZvk4FontUsage AUsage, QChar AChar, const QImage& AOn)
{
    // One pixel is enough because the glyph is measured and not drawn. What matters is that its
    // resolution equals that of the target image.
    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    probe.setDotsPerMeterX(AOn.dotsPerMeterX());
    probe.setDotsPerMeterY(AOn.dotsPerMeterY());
    IGPGraphics g(&probe, float(probe.logicalDpiX()), float(probe.logicalDpiY()));
    // Named so that it lives until the function returns; a temporary would be destroyed before the
    // measuring call.
    const TZvk4DestGraphicsGuard dest(&g, true);
    PGPGraphicsPath path;
    TGPRectF box;
    // Measured at (0, 0), so X and Y of the box are the glyph's own offsets, which the caller
    // scales before adding its point.
    FontUsage_GetTextPath_AtPos_NoCached(AUsage, QString(AChar), TGPPointF(0, 0), path, true, box, rpLeftTop);
    return box;
}

// The bounds are the glyph's box scaled and moved to the point, in pixels; only-calculating
// draws nothing, drawing puts ink only inside them (its faint frame on their edge).
TEST_F(DrawFontCharTest, BoundsFollowTheFormulaAndHoldTheInk)
{
    struct Case
    {
        TZvk4FontUsage Usage;
        QChar Char;
        QPoint LT;
        float Scale;
    };
    for (const Case& c : {Case{fuCore, QLatin1Char('5'), QPoint(10, 20), 1.0f},
                          Case{fuCore, QLatin1Char('1'), QPoint(30, 5), 2.5f},
                          Case{fuDefault, QChar(0x4E2D), QPoint(0, 0), 1.5f}})
    {
        SCOPED_TRACE(QString(c.Char).toStdString() + " at scale " + std::to_string(c.Scale));
        QImage image = White();
        // An inch is 25.4 mm, so at 96 dots a pixel is about 0.2646 mm; a box 2.646 mm wide at
        // scale 2.5 then covers 25 pixels.
        const float mmPerPixelX = 25.4f / float(image.logicalDpiX());
        const float mmPerPixelY = 25.4f / float(image.logicalDpiY());
        const TGPRectF box = GlyphBox(c.Usage, c.Char, image);
        ASSERT_GT(box.Width, 0.0f);
        // The point is already in pixels and is not scaled; offset and size of the box are scaled
        // and then turned from millimetres into pixels.
        const QRectF expected(c.LT.x() + box.X * c.Scale / mmPerPixelX, c.LT.y() + box.Y * c.Scale / mmPerPixelY,
                              box.Width * c.Scale / mmPerPixelX, box.Height * c.Scale / mmPerPixelY);

        QRect calculated(1, 1, 1, 1);
        TZvk4HMICommon::DrawFontCharToBmp(c.Usage, image, c.Char, c.LT, 0xFFCC0000u, c.Scale, calculated, true);
        // toAlignedRect() rounds outwards to whole pixels, so the bounds contain the full box:
        // edges at 10.3 and 20.6 become 10 and 21.
        EXPECT_EQ(calculated, expected.toAlignedRect());
        EXPECT_EQ(image, White()) << "only calculating draws nothing";

        QRect drawn;
        TZvk4HMICommon::DrawFontCharToBmp(c.Usage, image, c.Char, c.LT, 0xFFCC0000u, c.Scale, drawn, false);
        EXPECT_EQ(drawn, calculated);
        int red = 0;
        bool bBlueFrame = false;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
            {
                const QColor p = image.pixelColor(x, y);
                if (p == Qt::white)
                    continue;
                // The margin of one pixel admits the frame, whose line lies on the edge of the
                // bounds.
                EXPECT_TRUE(drawn.adjusted(-1, -1, 1, 1).contains(x, y)) << x << "," << y;
                // The colour has red 204 and no green or blue. Blended with white, a pixel falls
                // below 100 in green once about 61 percent of it is covered, so faint edge pixels
                // do not count.
                if (p.red() > 150 && p.green() < 100 && p.blue() < 100)
                    ++red;
                // Pale blue, with blue clearly above the other two and red still high. The glyph's
                // red mixed with white never has more blue than red, so it cannot be taken for the
                // frame.
                if (p.blue() > p.red() + 20 && p.blue() > p.green() + 20 && p.red() > 150)
                    bBlueFrame = true;
            }
        EXPECT_GT(red, 4) << "the glyph is filled in its colour";
        EXPECT_TRUE(bBlueFrame) << "a faint blue frame marks the bounds";
    }
}

TEST_F(DrawFontCharTest, NothingWithoutABitmapOrAFont)
{
    QImage none;
    // Starts as a real rectangle, so isNull() below proves that the call reset it.
    QRect bounds(1, 1, 1, 1);
    TZvk4HMICommon::DrawFontCharToBmp(fuCore, none, QLatin1Char('5'), QPoint(0, 0), 0xFF000000u, 1.0f, bounds, false);
    EXPECT_TRUE(bounds.isNull());
    // The global is put away by hand and restored right after the call; nothing in between may
    // leave the test, or later code would find no font.
    TZvk4MusicFont* font = gZvk4MusicFont;
    gZvk4MusicFont = nullptr;
    QImage image = White();
    // Set again because the first call cleared it, and a null value would prove nothing about the
    // second.
    bounds = QRect(1, 1, 1, 1);
    TZvk4HMICommon::DrawFontCharToBmp(fuCore, image, QLatin1Char('5'), QPoint(0, 0), 0xFF000000u, 1.0f, bounds, false);
    gZvk4MusicFont = font;
    EXPECT_TRUE(bounds.isNull());
    EXPECT_EQ(image, White());
}

// Run by ShownOnAnXScreen on an X server: the dialog as the screen shows it, written to
// DialogFrame.png; its texts fit their controls.
TEST_F(DialogFrameTest, DISABLED_OnScreen)
{
    TrecFrameProbeInfo info;
    info.EditType = setChange;
    info.Value = 120;
    RunDialog([&] { return ExecuteFrameProbe(info); },
              [](TDialogDriver& d) {
                  QWidget* w = d.Widget();
                  // The picture is taken from the screen, so the window must be there first. If
                  // this fails, only the action returns, and the driver cancels the dialog left
                  // open.
                  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
                  QTest::qWait(300);
                  // Window 0 stands for the whole screen, cut here to the dialog's rectangle, so
                  // the picture shows what is displayed rather than a fresh rendering of the
                  // widget.
                  const QImage shot = w->screen()->grabWindow(0, w->x(), w->y(), w->width(), w->height()).toImage();
                  EXPECT_EQ(shot.size(), w->size());
                  EXPECT_TRUE(shot.save(QDir(ArtifactsDir()).filePath(QStringLiteral("DialogFrame.png"))));
                  // The ampersand marks the underlined key and takes no room, so 拍速(&T) is
                  // measured as 拍速(T).
                  for (QLabel* l : w->findChildren<QLabel*>())
                      EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text().remove(QLatin1Char('&'))))
                          << l->objectName().toStdString();
                  // Strictly wider than the text, because a button also needs room for its border.
                  for (QPushButton* b : w->findChildren<QPushButton*>())
                      EXPECT_GT(b->width(), b->fontMetrics().horizontalAdvance(b->text()))
                          << b->objectName().toStdString();
                  d.PressEsc();
              });
}

TEST_F(DialogFrameTest, ShownOnAnXScreen)
{
    // The test is named by text, so renaming the fixture or the disabled test means changing this
    // string as well.
    const TrecXScreenRun run =
        RunDisabledTestOnXScreen(QStringLiteral("DialogFrameTest.DISABLED_OnScreen"), ArtifactsDir());
    // Asserted first, because without a server the result below would say nothing about the
    // dialog.
    ASSERT_TRUE(run.bServerUp) << run.Output.toStdString();
    EXPECT_TRUE(run.bPassed) << run.Output.toStdString();
}
