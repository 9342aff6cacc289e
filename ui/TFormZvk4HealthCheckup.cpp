/*
 * Displays the check results held by the host's score model and turns a double-click into a
 * message for the main window. The panel keeps no results of its own: UpdateHMI_FromType reads
 * them from the model each time, and a clicked row is looked up there again. A file-level pointer
 * to the panel, set by the constructor and cleared by the destructor, lets the static refresh work
 * without a reference to it. RulesCheck has to run before the panel is filled, or it shows the
 * earlier results.
 */
#include "ui/TFormZvk4HealthCheckup.h"

#include "model/TZvk4SimpleBuffer.h"
#include "ui/IZvk4DialogHost.h"
#include "ui/TQXRadioGroup.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkDialogControls.h"
#include "ui/ZvkMainFormMessages.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace
{

// Does not own the panel. With two panels alive, the one created last is the one refreshed.
TFormZvk4HealthCheckup* gHealthCheckup = nullptr;

// Returns nullptr both without a host and when the host has no model, so callers need a single
// test.
TZvk4SimpleBuffer* HostModel()
{
    IZvk4DialogHost* host = IZvk4DialogHost::Current();
    return host ? host->ScoreModel() : nullptr;
}

} // namespace

TFormZvk4HealthCheckup::TFormZvk4HealthCheckup(QWidget* AParent) : QWidget(AParent)
{
    TZvk4HMICommon::GeneralSetupForCreatingModalForm(this);
    setObjectName(QStringLiteral("TFormZvk4HealthCheckup"));
    setWindowTitle(QStringLiteral("健康体检"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    gbDetail = MakeGroup(this, QStringLiteral("gbDetail"), QStringLiteral("明细"), QRect());
    auto* detail = new QVBoxLayout(gbDetail);
    rdgCheckType = new TQXRadioGroup(gbDetail, QStringLiteral("rdgCheckType"), QString(),
                                     {QStringLiteral("标题"), QStringLiteral("旋律"), QStringLiteral("歌词"),
                                      QStringLiteral("排版")},
                                     4, QRect());
    // Selected before the Clicked signal is connected, so this cannot start an update while the
    // list and labels are still missing.
    rdgCheckType->SetItemIndex(0);
    detail->addWidget(rdgCheckType);
    gbReport = MakeGroup(gbDetail, QStringLiteral("gbReport"), QStringLiteral("报告 (双击可跳转)"), QRect());
    auto* report = new QVBoxLayout(gbReport);
    lbResult = new QListWidget(gbReport);
    lbResult->setObjectName(QStringLiteral("lbResult"));
    lbResult->setMinimumSize(260, 220);
    report->addWidget(lbResult);
    detail->addWidget(gbReport, 1);
    layout->addWidget(gbDetail, 1);

    gbResult = MakeGroup(this, QStringLiteral("gbResult"), QStringLiteral("结果 (仅供参考)"), QRect());
    auto* result = new QGridLayout(gbResult);
    lblScores = MakeCaptioned<QLabel>(gbResult, QStringLiteral("lblScores"), QStringLiteral("0"));
    lblItemCount = MakeCaptioned<QLabel>(gbResult, QStringLiteral("lblItemCount"), QStringLiteral("0"));
    lblShortDesctription = MakeCaptioned<QLabel>(gbResult, QStringLiteral("lblShortDesctription"), QString());
    result->addWidget(MakeLabelFor(gbResult, lblScores, QStringLiteral("疾病指数：")), 0, 0);
    result->addWidget(lblScores, 0, 1);
    result->addWidget(MakeLabelFor(gbResult, lblItemCount, QStringLiteral("问题数量：")), 1, 0);
    result->addWidget(lblItemCount, 1, 1);
    result->addWidget(lblShortDesctription, 2, 0, 1, 2);
    result->setColumnStretch(1, 1);
    layout->addWidget(gbResult);

    connect(rdgCheckType, &TQXRadioGroup::Clicked, this, &TFormZvk4HealthCheckup::UpdateHMI_FromType);
    connect(lbResult, &QListWidget::itemDoubleClicked, this, &TFormZvk4HealthCheckup::ItemDoubleClicked);

    gHealthCheckup = this;
    // Must follow the creation of the list and the three labels, which it writes to. Type 0
    // matches the item selected above.
    UpdateHMI_FromType(0);
}

TFormZvk4HealthCheckup::~TFormZvk4HealthCheckup()
{
    // The test keeps an older panel from clearing the pointer when a newer one has already taken
    // its place.
    if (gHealthCheckup == this)
        gHealthCheckup = nullptr;
}

TFormZvk4HealthCheckup* TFormZvk4HealthCheckup::Current()
{
    return gHealthCheckup;
}

void TFormZvk4HealthCheckup::HealthCheckup_Refresh()
{
    TFormZvk4HealthCheckup* panel = gHealthCheckup;
    if (!panel)
        return;
    if (TZvk4SimpleBuffer* model = HostModel())
        model->RulesCheck(false);
    // A negative index, meaning no selection, is treated as type 0. The update also runs without a
    // model and then resets the display.
    panel->UpdateHMI_FromType(std::max(0, panel->rdgCheckType->ItemIndex()));
    if (IZvk4DialogHost* host = IZvk4DialogHost::Current())
        host->Redraw_Fast(false);
}

void TFormZvk4HealthCheckup::UpdateHMI_FromType(int ACheckType)
{
    // Cleared before the model is tested, so no findings of an earlier score stay behind when
    // there is none.
    lbResult->clear();
    const TZvk4SimpleBuffer* model = HostModel();
    if (!model)
    {
        lblItemCount->setText(QStringLiteral("0"));
        lblScores->setText(QStringLiteral("0"));
        lblShortDesctription->clear();
        return;
    }
    lbResult->addItems(model->HealthCheckup_GetResultStringsFromType(ACheckType));
    int count = 0;
    int scores = 0;
    QString verdict;
    // This call takes no check type, so the count, the score and the verdict do not depend on the
    // chosen category.
    model->HealthCheckup_GetAllItemsCountAndScores(count, scores, verdict);
    lblItemCount->setText(QString::number(count));
    lblScores->setText(QString::number(scores));
    lblShortDesctription->setText(verdict);
}

void TFormZvk4HealthCheckup::ItemDoubleClicked(QListWidgetItem* AItem)
{
    const TZvk4SimpleBuffer* model = HostModel();
    if (!model || !AItem)
        return;
    // Both start as invalid values and are tested after the call, so a row for which the model
    // fills in nothing sends no message.
    TZvk4RulesCheckResult_ErrorID id = rcreNone;
    int index = -1;
    // The row serves as the position within the type's results. That holds because addItems keeps
    // the model's order, so the list must not be sorted or filtered on its own.
    model->HealthCheckup_GetItemClickedInfoFromType(std::max(0, rdgCheckType->ItemIndex()), lbResult->row(AItem), id,
                                                    index);
    if (id != rcreNone && index >= 0)
        emit PostMessageToMain(MyWMProc_HealthCheckupForm_ItemClicked, qint64(id), index);
}
