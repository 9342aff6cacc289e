#include "foundation/TQXMyUtilsVCL.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "tests/support/DialogDriver.h"
#include "ui/TQXLabeledEdit.h"
#include "ui/TZvk4DialogMessages.h"
#include "ui/TZvk4DialogSeam.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/TZvk4ModalForm.h"

#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace
{

struct TrecFrameProbeInfo
{
    TZvk4SymbolEditType EditType = setAdd;
    double Value = 0;
};

[[maybe_unused]] bool SameBytes(const TrecFrameProbeInfo& A, const TrecFrameProbeInfo& B)
{
    return std::memcmp(&A, &B, sizeof A) == 0;
}

// A small dialog on the frame: one number, OK, Cancel and Remove.
class TFormFrameProbe : public TZvk4ModalForm
{
public:
    // Runs on every new form before it is filled (tests watch its signals from the start).
    static inline std::function<void(TFormFrameProbe&)> OnCreated;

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
        connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
        btnCancel = new QPushButton(QStringLiteral("取消"), this);
        btnCancel->setObjectName(QStringLiteral("btnCancel"));
        btnCancel->setGeometry(104, 70, 80, 25);
        connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
        btnRemove = new QPushButton(QStringLiteral("删除"), this);
        btnRemove->setObjectName(QStringLiteral("btnRemove"));
        btnRemove->setGeometry(196, 70, 80, 25);
        SetRemoveButton(btnRemove);
        connect(ledValue, &QLineEdit::textChanged, this, [this] { DrawPreview(); });
        if (OnCreated)
            OnCreated(*this);
    }

    QString SymbolName() const override { return QStringLiteral("数值"); }
    bool Check() override
    {
        if (TZvk4HMICommon::CheckAllLabledEditsOfForm(this, {ledValue}))
            return true;
        TZvk4DialogMessages::Show(QStringLiteral("存在非法数值！"));
        return false;
    }
    void DrawPreview() override { ++PreviewCount; }

    void SetHMIFromInfo(const TrecFrameProbeInfo& AInfo)
    {
        TQXMyUtilsVCL::LabeledEdit_SetValue(ledValue, AInfo.Value, 2);
    }
    void GetInfoFromHMI(TrecFrameProbeInfo& AInfo) const
    {
        AInfo.Value = TQXMyUtilsVCL::LabeledEdit_GetValue_Single(ledValue, 0);
    }

    TQXLabeledEdit* ledValue;
    QPushButton* btnOK;
    QPushButton* btnCancel;
    QPushButton* btnRemove;
    int PreviewCount = 0;
};

bool ExecuteFrameProbe(TrecFrameProbeInfo& AInfo, int* AModalResult = nullptr)
{
    return ExecuteModalForm<TFormFrameProbe>(AInfo, nullptr, AModalResult);
}

class DialogFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TQXMyUtilsWindows::MessageHook = [this](const QString& AText) { Messages << AText; };
    }
    void TearDown() override
    {
        TQXMyUtilsWindows::MessageHook = nullptr;
        TFormFrameProbe::OnCreated = nullptr;
        TZvk4DialogSeam::ClearAll();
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
    bool result = true;
    EXPECT_NONFATAL_FAILURE(result = RunDialog([&] { return ExecuteFrameProbe(info); }, [](TDialogDriver&) {}),
                            "left the dialog");
    EXPECT_FALSE(result);
    EXPECT_NONFATAL_FAILURE(RunDialog([] { return true; }, [](TDialogDriver&) {}), "without showing a dialog");
    EXPECT_NONFATAL_FAILURE(RunWithoutDialog([&] { return ExecuteFrameProbe(info); }), "a dialog showed");
}
