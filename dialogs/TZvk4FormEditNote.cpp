#include "dialogs/TZvk4FormEditNote.h"

#include "ui/TZvk4HMICommon.h"
#include "ui/TZvk4ModalForm.h"
#include "ui/ZvkDialogControls.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

namespace
{

// The caption follows the edit type; the dialog has no Remove, so it returns setAdd or setChange.
class TZvk4FormEditNote : public TZvk4ModalForm
{
public:
    explicit TZvk4FormEditNote(QWidget* AParent) : TZvk4ModalForm(AParent)
    {
        setWindowTitle(QStringLiteral("编辑音符"));
        auto* layout = new QFormLayout(this);
        ledABCText = new QLineEdit(this);
        ledABCText->setObjectName(QStringLiteral("ledABCText"));
        layout->addRow(QStringLiteral("音符："), ledABCText);
        auto* buttons = MakeOkCancelButtons(this);
        layout->addRow(buttons);
    }

    QString SymbolName() const override { return QStringLiteral("音符"); }

    void SetHMIFromInfo(const TrecZvk4FormInfo_EditNote& AInfo) { ledABCText->setText(AInfo.Value.ABCText); }
    void GetInfoFromHMI(TrecZvk4FormInfo_EditNote& AInfo) const { AInfo.Value.ABCText = ledABCText->text(); }

private:
    QLineEdit* ledABCText = nullptr;
};

} // namespace

bool ExecuteEditNote(TrecZvk4FormInfo_EditNote& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TZvk4FormEditNote>(AInfo, AParent);
}
