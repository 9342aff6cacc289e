// The view commands of the main window: caret and selection setters, panning, scrolling to
// lines and measures, watching a page position, and the view-scale menu.

#include "app/TFormZvk4Main.h"

#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4PagePos.h"
#include "layout/TZvk4ScorePanelGeometry.h"
#include "model/TZvk4SimpleBuffer.h"
#include "ui/TQXScorePanel.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

#include <cmath>

namespace
{
struct TrecViewScaleItem
{
    const char* Name;
    const char* Caption;
    TZvk4ViewScaleLevel Level;
};

constexpr TrecViewScaleItem cViewScaleItems[cViewScaleMenuItemCount] = {
    {"mnuViewScalePercent25", "25%", vslPercent25},   {"mnuViewScalePercent50", "50%", vslPercent50},
    {"mnuViewScalePercent75", "75%", vslPercent75},   {"mnuViewScalePercent100", "100%", vslPercent100},
    {"mnuViewScalePercent150", "150%", vslPercent150}, {"mnuViewScalePercent200", "200%", vslPercent200},
    {"mnuViewScalePercent500", "500%", vslPercent500},
};
} // namespace

// --- caret and selection -------------------------------------------------------------------------

void TFormZvk4Main::SetSelectionToLineRange(const TQXRange& ALineRange)
{
    if (TZvk4SimpleBuffer* model = GetSimpleBuffer())
        SetSelection(model->MakeSelection_FromLineIndexRange(ALineRange));
}

void TFormZvk4Main::SetSelectionToParagraphRange(const TQXRange& AParagraphRange)
{
    if (TZvk4SimpleBuffer* model = GetSimpleBuffer())
        SetSelection(model->MakeSelection_FromParagraphRange(AParagraphRange));
}

void TFormZvk4Main::SetSelectionToParagraph(int AParagraph)
{
    SetSelectionToParagraphRange(TQXRange(AParagraph, 1));
}

void TFormZvk4Main::SetCaretPos(const TrecZvk4CaretPos_Index& Value)
{
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model)
        return;
    TrecZvk4CaretPos_Index pos = Value;
    if (model->Basic_IsEmpty())
        pos = TrecZvk4CaretPos_Index::Create(0, false);
    else if (model->Basic_IsDocEnd(pos.BasicIndex))
        pos = TrecZvk4CaretPos_Index::Create(model->Basic_GetLast(), true);
    TrecZvk4Selection s;
    s.InitializeToEmpty(pos);
    model->Selection_Set(s);
}

void TFormZvk4Main::SetCaretPosFromBasicIndex(int ABasicIndex, bool bRight)
{
    TrecZvk4Selection s;
    s.InitializeToEmpty(ABasicIndex, bRight);
    SetSelection(s);
}

void TFormZvk4Main::SetCaretPosToLineStart(int Line)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model)
        return;
    const TQXRange r = model->Line_GetBasicIndexRange(Line);
    if (r.IsInvalidOrEmpty())
        return;
    SetCaretPosFromBasicIndex(r.StartIndex, false);
}

void TFormZvk4Main::LocateCaret(int ABasicIndex)
{
    SetupCaretPos(TrecZvk4CaretPos_Index::Create(ABasicIndex, true), false, false);
}

TrecZvk4Meter TFormZvk4Main::GetCaretMeter() const
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model)
    {
        TrecZvk4Meter meter;
        meter.SetToDefault();
        return meter;
    }
    return model->GetFinalMeterFromBasicIndex(model->GetCaretRightPos(), true);
}

// --- moving the view -------------------------------------------------------------------------------

bool TFormZvk4Main::Operation_Pan(const TGPPointF& AOffset)
{
    if (!FScorePanel)
        return false;
    TZvk4ScorePanelGeometry& geometry = FScorePanel->Geometry();
    const TGPPointF location = geometry.GetViewLocation_World();
    geometry.SetViewLocation(TGPPointF(location.X + AOffset.X, location.Y + AOffset.Y));
    FScorePanel->Redraw(0);
    return true;
}

void TFormZvk4Main::MoveScore(bool bHorz, bool bSmallStep, bool bBackward)
{
    float step = 2.0f * GetNormalDigitSize().Height;
    if (bBackward)
        step = -step;
    if (bSmallStep)
        step /= 5.0f;
    Operation_Pan(bHorz ? TGPPointF(step, 0.0f) : TGPPointF(0.0f, step));
}

void TFormZvk4Main::MoveScoreToLineRange(const TQXRange& ALineRange)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !FScorePanel || !model->Line_CheckIndex(ALineRange))
        return;
    const int first = ALineRange.StartIndex;
    const int last = ALineRange.GetEndIndex();
    const TGPRectF a = model->Line_GetLineRect(first);
    const TGPRectF b = model->Line_GetLineRect(last);
    const TrecZvk4PagePos lt =
        TrecZvk4PagePos::Create(model->GetPageIndexFromLineIndex(first), TGPPointF(a.GetLeft(), a.GetTop()));
    const TrecZvk4PagePos rb =
        TrecZvk4PagePos::Create(model->GetPageIndexFromLineIndex(last), TGPPointF(b.GetRight(), b.GetBottom()));
    if (FScorePanel->Geometry().ScrollToVisible_Rect_FromPagePos_WithCondition(true, lt, rb, TGPPointF(0.1f, 0.1f)))
        FScorePanel->Redraw(0);
}

void TFormZvk4Main::MoveScoreToSystemMeasureRange(const TQXRange& ASystemMeasureRange)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || ASystemMeasureRange.IsInvalidOrEmpty())
        return;
    const int m1 = model->System_GetMeasureIndexFromSystemMeasureIndexAndPartIndex(ASystemMeasureRange.StartIndex, 0);
    const int m2 = model->System_GetMeasureIndexFromSystemMeasureIndexAndPartIndex(ASystemMeasureRange.GetEndIndex(), 0);
    const int line1 = model->GetLineIndexFromMeasureIndex(m1);
    const int line2 = model->GetLineIndexFromMeasureIndex(m2);
    if (line1 < 0 || line2 < line1)
        return;
    MoveScoreToLineRange(TQXRange::Create2(line1, line2));
}

bool TFormZvk4Main::Operation_Watch(const TrecZvk4PagePos& CenterPt, TZvk4ViewScaleLevel NewScaleLevel)
{
    if (!FScorePanel)
        return false;
    FScorePanel->Geometry().SetViewScaleLevel(NewScaleLevel);
    FScorePanel->Geometry().GetCalcInfoAndUpdateHMI();
    FScorePanel->Geometry().SetTransformInfo_Location_CenterPt(CenterPt);
    FScorePanel->Redraw(0);
    UpdateHMIForChangeViewScale();
    return true;
}

bool TFormZvk4Main::Operation_Watch(const TrecZvk4PagePos& CenterPt)
{
    if (!FScorePanel)
        return false;
    FScorePanel->Geometry().SetTransformInfo_Location_CenterPt(CenterPt);
    FScorePanel->Redraw(0);
    return true;
}

bool TFormZvk4Main::Operation_Watch_MoveToAnyPos(const TrecZvk4PagePos& PagePos, float DevicePosX, float DevicePosY)
{
    if (!FScorePanel)
        return false;
    FScorePanel->Geometry().SetTransformInfo_Location_AnyPt(PagePos, DevicePosX, DevicePosY);
    FScorePanel->Redraw(0);
    return true;
}

// --- view scale ------------------------------------------------------------------------------------

void TFormZvk4Main::CreateViewMenus()
{
    QMenu* view = menuBar()->addMenu(QStringLiteral("查看(&V)"));
    view->setObjectName(QStringLiteral("mnuView"));
    QMenu* scale = view->addMenu(QStringLiteral("显示比例"));
    scale->setObjectName(QStringLiteral("mnuViewScale"));
    for (int i = 0; i < cViewScaleMenuItemCount; ++i)
    {
        const TrecViewScaleItem& item = cViewScaleItems[i];
        QAction* action = scale->addAction(QString::fromLatin1(item.Caption));
        action->setObjectName(QString::fromLatin1(item.Name));
        action->setCheckable(true);
        action->setChecked(item.Level == vslPercent100);
        const TZvk4ViewScaleLevel level = item.Level;
        connect(action, &QAction::triggered, this, [this, level]() { Operation_SetViewScaleLevel(level); });
        FViewScaleActions[i] = action;
    }
}

bool TFormZvk4Main::Operation_SetViewScaleLevel(TZvk4ViewScaleLevel Value)
{
    if (FScorePanel)
    {
        FScorePanel->Geometry().SetViewScaleLevel(Value);
        FScorePanel->Redraw(0);
    }
    UpdateHMIForChangeViewScale();
    return true;
}

void TFormZvk4Main::UpdateHMIForChangeViewScale()
{
    UpdateViewScale_Menu();
    UpdateStatusBar_ViewScale();
}

void TFormZvk4Main::UpdateViewScale_Menu()
{
    const float scale = FScorePanel ? FScorePanel->Geometry().GetViewScale() : 1.0f;
    for (int i = 0; i < cViewScaleMenuItemCount; ++i)
    {
        if (!FViewScaleActions[i])
            continue;
        const float itemScale = ViewScaleLevel_ToScale(cViewScaleItems[i].Level);
        FViewScaleActions[i]->setChecked(std::fabs(scale - itemScale) <= 0.01f);
    }
}
