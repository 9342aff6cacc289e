#include "dialogs/TZvk4FormEditOptions_VertSpacing.h"

#include "foundation/TrecZvk4DocOptions.h"
#include "ui/TQXUpDown.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkDialogControls.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

constexpr double cStep = 0.05;
// Half a display step: values are shown and stored with two decimals.
constexpr double cTolerance = 0.005;

float LabelValue(const QLabel* ALabel)
{
    return float(ALabel->text().toDouble());
}

void SetLabelValue(QLabel* ALabel, double AValue)
{
    ALabel->setText(QString::number(AValue, 'f', 2));
}

} // namespace

void TrecZvk4FormInfo_EditOptions_VertSpacing::SetToDefault()
{
    Value.VertSpacingParam = DocOptions_Current().Param_VertSpacing;
}

void TrecZvk4FormInfo_EditOptions_VertSpacing::SetToDefault_Init()
{
    Value.VertSpacingParam.SetToDefault();
}

void TrecZvk4FormInfo_EditOptions_VertSpacing::SetToCompact_Init()
{
    Value.VertSpacingParam.SetToCompactStyle();
}

TZvk4FormEditOptions_VertSpacing::TZvk4FormEditOptions_VertSpacing(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setObjectName(QStringLiteral("TZvk4FormEditOptions_VertSpacing"));
    setWindowTitle(QStringLiteral("设置垂直定位(全局行距)"));
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto* body = new QHBoxLayout;
    auto* gaps = MakeGroup(this, QStringLiteral("gbGaps"), QString(), QRect());
    auto* grid = new QGridLayout(gaps);
    lblGapCoef_TitleBlock_Score =
        AddValue(gaps, grid, 0, QStringLiteral("lblGapCoef_TitleBlock_Score"), QStringLiteral("标题-乐谱行："));
    lblGapCoef_Score_Lyric =
        AddValue(gaps, grid, 1, QStringLiteral("lblGapCoef_Score_Lyric"), QStringLiteral("乐谱行-歌词行："));
    lblGapCoef_Lyric_Lyric =
        AddValue(gaps, grid, 2, QStringLiteral("lblGapCoef_Lyric_Lyric"), QStringLiteral("歌词行-歌词行："));
    lblGapCoef_Lyric_Score =
        AddValue(gaps, grid, 3, QStringLiteral("lblGapCoef_Lyric_Score"), QStringLiteral("歌词行-乐谱行："));
    body->addWidget(gaps);

    auto* buttons = new QVBoxLayout;
    AddOkRemoveCancelButtons(this, buttons, btnOK, nullptr, btnCancel);
    btnDefault = MakeButton(this, QStringLiteral("btnDefault"), QStringLiteral("恢复缺省"));
    btnCompact = MakeButton(this, QStringLiteral("btnCompact"), QStringLiteral("紧凑风格"));
    buttons->addSpacing(8);
    for (QPushButton* b : {btnDefault, btnCompact})
    {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    body->addLayout(buttons);
    layout->addLayout(body);

    auto* note = MakeGroup(this, QStringLiteral("gbNote"), QStringLiteral("说明"), QRect());
    auto* noteGrid = new QGridLayout(note);
    noteGrid->addWidget(MakeCaptioned<QLabel>(note, QStringLiteral("lblNote"),
                                              QStringLiteral("通常所说的“行距”，指的是“歌词行-乐谱行”。也叫做“全局行距”。\n"
                                                             "\n"
                                                             "调整行距参数的快捷键是：Alt+Shift+[ 或者 Alt+Shift+]")),
                        0, 0, 1, 3);
    lblGapCoef_Lyric_Score_2 =
        AddValue(note, noteGrid, 1, QStringLiteral("lblGapCoef_Lyric_Score_2"), QStringLiteral("全局行距："));
    layout->addWidget(note);

    connect(btnDefault, &QPushButton::clicked, this, [this] {
        TrecZvk4FormInfo_EditOptions_VertSpacing info;
        info.SetToDefault_Init();
        Fill(info);
    });
    connect(btnCompact, &QPushButton::clicked, this, [this] {
        TrecZvk4FormInfo_EditOptions_VertSpacing info;
        info.SetToCompact_Init();
        Fill(info);
    });
}

QLabel* TZvk4FormEditOptions_VertSpacing::AddValue(QWidget* AParent, QGridLayout* AGrid, int ARow,
                                                   const QString& AName, const QString& ACaption)
{
    auto* value = MakeValueLabel(AParent, AName);
    value->setFixedWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("-00.00")) + 10);
    auto* upDown = new TQXUpDown(AParent, QStringLiteral("ud") + AName.mid(3), nullptr, cStep, 2, -1000.0, 1000.0);
    upDown->setFixedSize(17, 22);
    AGrid->addWidget(MakeLabelFor(AParent, value, ACaption), ARow, 0);
    AGrid->addWidget(value, ARow, 1);
    AGrid->addWidget(upDown, ARow, 2);
    const bool bLyricScore = AName.startsWith(QStringLiteral("lblGapCoef_Lyric_Score"));
    const auto step = [this, value, bLyricScore](bool bDec) {
        if (bLyricScore)
            StepLyricScore(bDec);
        else
            SetLabelValue(value, value->text().toDouble() + (bDec ? -cStep : cStep));
    };
    connect(upDown->UpButton(), &QToolButton::clicked, this, [step] { step(false); });
    connect(upDown->DownButton(), &QToolButton::clicked, this, [step] { step(true); });
    return value;
}

// The lyric-to-score gap never rests strictly between -0.05 and 0.05: a step into that range
// goes on to the bound in the step's direction.
void TZvk4FormEditOptions_VertSpacing::StepLyricScore(bool bDec)
{
    double v = lblGapCoef_Lyric_Score->text().toDouble() + (bDec ? -cStep : cStep);
    if (v > -cStep + cTolerance && v < cStep - cTolerance)
        v = bDec ? -cStep : cStep;
    SetLabelValue(lblGapCoef_Lyric_Score, v);
    SetLabelValue(lblGapCoef_Lyric_Score_2, v);
}

void TZvk4FormEditOptions_VertSpacing::SetHMIFromInfo(const TrecZvk4FormInfo_EditOptions_VertSpacing& AInfo)
{
    const TrecZvk4DocOptionsParam_VertSpacing& v = AInfo.Value.VertSpacingParam;
    SetLabelValue(lblGapCoef_TitleBlock_Score, double(v.GapCoef_TitleBlock_Score));
    SetLabelValue(lblGapCoef_Score_Lyric, double(v.GapCoef_Score_Lyric));
    SetLabelValue(lblGapCoef_Lyric_Lyric, double(v.GapCoef_Lyric_Lyric));
    SetLabelValue(lblGapCoef_Lyric_Score, double(v.GapCoef_Lyric_Score));
    SetLabelValue(lblGapCoef_Lyric_Score_2, double(v.GapCoef_Lyric_Score));
}

void TZvk4FormEditOptions_VertSpacing::GetInfoFromHMI(TrecZvk4FormInfo_EditOptions_VertSpacing& AInfo) const
{
    TrecZvk4DocOptionsParam_VertSpacing& v = AInfo.Value.VertSpacingParam;
    v.GapCoef_TitleBlock_Score = LabelValue(lblGapCoef_TitleBlock_Score);
    v.GapCoef_Score_Lyric = LabelValue(lblGapCoef_Score_Lyric);
    v.GapCoef_Lyric_Lyric = LabelValue(lblGapCoef_Lyric_Lyric);
    v.GapCoef_Lyric_Score = LabelValue(lblGapCoef_Lyric_Score);
}

void TZvk4FormEditOptions_VertSpacing::Fill(const TrecZvk4FormInfo_EditOptions_VertSpacing& AInfo)
{
    TZvk4HMICommon::FillQuietly(this, [&] { SetHMIFromInfo(AInfo); });
}

bool ExecuteEditOptions_VertSpacing(TrecZvk4FormInfo_EditOptions_VertSpacing& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TZvk4FormEditOptions_VertSpacing>(AInfo, AParent);
}
