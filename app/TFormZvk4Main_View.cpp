// The view commands of the main window: caret and selection setters, panning, scrolling to
// lines and measures, watching a page position, the view scale and its menu, auxiliary
// information, display switches, the note, lyric and title sizes and the font-size tool's buttons.

#include "app/TFormZvk4Main.h"

#include "dialogs/TFormSetupViewScale.h"
#include "dialogs/TZvk4FormEditTextFonts.h"
#include "document/TQXABCSynRichEdit.h"
#include "document/TZvk4ABCBuffer.h"
#include "document/ZvkABCSectionOptions.h"
#include "abcscanner/ZvkABCCachedDics.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TrecZvk4PagePos.h"
#include "layout/TZvk4ScorePanelGeometry.h"
#include "model/TZvk4SimpleBuffer.h"
#include "ui/TFormZvk5AdjustFontSize.h"
#include "ui/TQXScorePanel.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace
{
struct TrecViewScaleItem
{
    const char* Name;
    const char* Caption;
    TZvk4ViewScaleLevel Level;
};

// An entry's position is the index that ViewScaleAction and UpdateViewScale_Menu use, and Name is
// the key for the menu lookup. The array length comes from cViewScaleMenuItemCount, so raising
// that count without adding a row leaves a zeroed entry whose Name is null.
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
    // The range constructor takes a start and a length, so paragraph 3 becomes the range that
    // starts at 3 and holds one paragraph.
    SetSelectionToParagraphRange(TQXRange(AParagraph, 1));
}

// Places an empty selection directly on the model, after correcting the two positions that have no
// symbol to attach to. In an empty score the caret goes to index 0 with the flag false; a position
// that counts as the document end goes to the last symbol with the flag true. Other positions are
// passed on unchanged.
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

// Uses the first basic index of the line and the left side of that symbol. A line whose range is
// invalid or empty leaves the caret where it was.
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
        // Without a document the caller still gets an initialized meter, so it needs no null check
        // of its own.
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
    // The offset is added to the current location in world coordinates, so repeated pans
    // accumulate. MoveScore relies on this by passing only a signed step for one axis.
    const TGPPointF location = geometry.GetViewLocation_World();
    geometry.SetViewLocation(TGPPointF(location.X + AOffset.X, location.Y + AOffset.Y));
    FScorePanel->Redraw(0);
    return true;
}

void TFormZvk4Main::MoveScore(bool bHorz, bool bSmallStep, bool bBackward)
{
    // The step follows the note digit size of the document. With a digit height of 5 the normal
    // step is 10, the small step is 2, and a small backward step is -2.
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
    // The target area runs from the top left of the first line to the bottom right of the last.
    // Each corner carries the page of its own line, because the range may begin on one page and
    // end on another.
    const int first = ALineRange.StartIndex;
    const int last = ALineRange.GetEndIndex();
    const TGPRectF a = model->Line_GetLineRect(first);
    const TGPRectF b = model->Line_GetLineRect(last);
    const TrecZvk4PagePos lt =
        TrecZvk4PagePos::Create(model->GetPageIndexFromLineIndex(first), TGPPointF(a.GetLeft(), a.GetTop()));
    const TrecZvk4PagePos rb =
        TrecZvk4PagePos::Create(model->GetPageIndexFromLineIndex(last), TGPPointF(b.GetRight(), b.GetBottom()));
    // The panel is redrawn only when the geometry call returns true; otherwise the picture is left
    // as it is.
    if (FScorePanel->Geometry().ScrollToVisible_Rect_FromPagePos_WithCondition(true, lt, rb, TGPPointF(0.1f, 0.1f)))
        FScorePanel->Redraw(0);
}

void TFormZvk4Main::MoveScoreToSystemMeasureRange(const TQXRange& ASystemMeasureRange)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || ASystemMeasureRange.IsInvalidOrEmpty())
        return;
    // A system measure spans the parts, while lines are looked up from the measure of a single
    // part, so part 0 stands in for the whole system at both ends of the range.
    const int m1 = model->System_GetMeasureIndexFromSystemMeasureIndexAndPartIndex(ASystemMeasureRange.StartIndex, 0);
    const int m2 = model->System_GetMeasureIndexFromSystemMeasureIndexAndPartIndex(ASystemMeasureRange.GetEndIndex(), 0);
    const int line1 = model->GetLineIndexFromMeasureIndex(m1);
    const int line2 = model->GetLineIndexFromMeasureIndex(m2);
    // A measure without a line shows up as a negative index. The second test rejects a reversed
    // pair, and because it compares with line1 it also catches a negative line2.
    if (line1 < 0 || line2 < line1)
        return;
    // Create2 takes the two line indexes themselves, unlike the constructor, which takes a start
    // and a length.
    MoveScoreToLineRange(TQXRange::Create2(line1, line2));
}

bool TFormZvk4Main::Operation_Watch(const TrecZvk4PagePos& CenterPt, TZvk4ViewScaleLevel NewScaleLevel)
{
    if (!FScorePanel)
        return false;
    // The order matters: the location that brings CenterPt to the middle depends on the scale, so
    // the new scale is set and its derived values are recalculated before centring. The menu and
    // the status bar follow last, when the scale is final.
    FScorePanel->Geometry().SetViewScaleLevel(NewScaleLevel);
    FScorePanel->Geometry().GetCalcInfoAndUpdateHMI();
    FScorePanel->Geometry().SetTransformInfo_Location_CenterPt(CenterPt);
    FScorePanel->Redraw(0);
    UpdateHMIForChangeViewScale();
    return true;
}

// Centres at the present scale, which is why the scale menu and the status bar need no update
// here.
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
    // Generalizes the centring above: the page position is brought to the given device position
    // instead of the middle of the view.
    FScorePanel->Geometry().SetTransformInfo_Location_AnyPt(PagePos, DevicePosX, DevicePosY);
    FScorePanel->Redraw(0);
    return true;
}

// --- view scale ------------------------------------------------------------------------------------

bool TFormZvk4Main::Operation_SetViewScaleLevel(TZvk4ViewScaleLevel Value)
{
    if (FScorePanel)
    {
        FScorePanel->Geometry().SetViewScaleLevel(Value);
        FScorePanel->Redraw(0);
    }
    // Runs even without a panel, and the result is still true. UpdateViewScale_Menu then works
    // with a scale of 1.0.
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
    // A custom scale checks none of the radio items.
    for (int i = 0; i < cViewScaleMenuItemCount; ++i)
        if (QAction* action = ViewScaleAction(i))
        {
            // A strictly exclusive group does not let its checked action be unchecked, so the old
            // mark would stay after a change to a custom scale. The optional policy allows a group
            // with nothing checked.
            if (QActionGroup* group = action->actionGroup())
                group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
            const float itemScale = ViewScaleLevel_ToScale(cViewScaleItems[i].Level);
            // Scales are floats, so they are compared with a tolerance. Against an item scale of
            // 1.0, a view scale of 1.005 checks the item and 1.1 does not.
            action->setChecked(std::fabs(scale - itemScale) <= 0.01f);
        }
}

// An index outside the table gives null instead of reading past its end, so callers test the
// result before using it.
QAction* TFormZvk4Main::ViewScaleAction(int AIndex) const
{
    return AIndex >= 0 && AIndex < cViewScaleMenuItemCount ? MenuItem(QString::fromLatin1(cViewScaleItems[AIndex].Name))
                                                           : nullptr;
}

// --- zoom commands ---------------------------------------------------------------------------------

std::function<bool(float& ACustom, float ACurrent)> TFormZvk4Main::ViewScaleDialogHook;

bool TFormZvk4Main::Operation_Zoom(bool bOut)
{
    // Zooming starts from the actual scale and not from a remembered level, so it also works after
    // a custom scale, which matches no level.
    const float scale = FScorePanel ? FScorePanel->Geometry().GetViewScale() : 1.0f;
    return Operation_SetViewScaleLevel(bOut ? ViewScaleLevel_ZoomOut(scale) : ViewScaleLevel_ZoomIn(scale));
}

bool TFormZvk4Main::CustomizeViewScale_WithDialog()
{
    if (!FScorePanel)
        return false;
    TrecZvk4ApplicationOptions& options = ApplicationOptions_Current();
    // The dialog is offered the last custom scale as its new value, with the scale in use passed
    // beside it. These two can differ, for example after a level was picked from the menu.
    float custom = options.General.LastCustomViewScale;
    const float current = FScorePanel->Geometry().GetViewScale();
    // An installed hook replaces the dialog. It receives custom by reference and may change it,
    // and its false result ends the command just as a cancelled dialog does.
    if (!ViewScaleDialogHook)
    {
        TrecFormInfo_SetupViewScale info;
        info.NewScale = custom;
        info.CurrentScale = current;
        if (!ExecuteSetupViewScale(info, this))
            return false;
        custom = SetupViewScale_GetScale(info);
    }
    else if (!ViewScaleDialogHook(custom, current))
        return false;
    // A scale that the geometry refuses ends the command here, before the options are touched, so
    // only an accepted value is remembered and written to the file.
    if (!FScorePanel->Geometry().SetViewScale(custom))
        return false;
    FScorePanel->Redraw(0);
    UpdateHMIForChangeViewScale();
    options.General.LastCustomViewScale = custom;
    options.SaveToFile();
    return true;
}

// --- auxiliary information --------------------------------------------------------------------------

namespace
{
// Ties a menu action to its setting through a pointer to member, so toggling and menu updates can
// share one table instead of a branch for each item.
struct TrecAuxInfoItem
{
    const char* Name;
    const char* Caption;
    bool TrecZvk4References_AuxInfo::* Flag;
};

// One row is enough for a new flag to be found by name, toggled and shown in the menu. Name has to
// equal the name of the menu action, since both lookups use it.
constexpr TrecAuxInfoItem cAuxInfoItems[] = {
    {"mnuShowAuxInfoBarNumber", "小节号", &TrecZvk4References_AuxInfo::BarNumber_bDraw},
    {"mnuShowAuxInfoLineNumber", "行号", &TrecZvk4References_AuxInfo::LineNumber_bDraw},
    {"mnuShowAuxInfoPageNumber", "页号", &TrecZvk4References_AuxInfo::PageNumber_bDraw},
    {"mnuShowAuxInfoRulesCheckLyric", "规则检查标记", &TrecZvk4References_AuxInfo::bShowRulesCheckMarker},
    {"mnuShowAuxInfoGrid", "网格", &TrecZvk4References_AuxInfo::bShowGrid},
    {"mnuShowAuxInfoPageMarginMarker", "页边距标记", &TrecZvk4References_AuxInfo::PageMarginMarker_bDraw},
    {"mnuShowAuxInfoHidedSymbol", "隐藏的符号", &TrecZvk4References_AuxInfo::bShowHidedSymbol},
    {"mnuShowAuxInfoSymbolAttachIndicator", "附属符号指示", &TrecZvk4References_AuxInfo::SymbolAttachIndicator_bDraw},
    {"mnuShowAuxInfoAWCoefLockedMarker", "锁定间距标记", &TrecZvk4References_AuxInfo::AWCeofLockedMarker_bDraw},
    {"mnuShowAuxInfoReturnSymbol", "段落标记", &TrecZvk4References_AuxInfo::bShowReturn},
    {"mnuShowAuxInfoLyricVerseStart", "歌词段起点", &TrecZvk4References_AuxInfo::LyricVerseStart_bShow},
    {"mnuShowAuxInfoAttachmentsSymbol", "附属符号", &TrecZvk4References_AuxInfo::AttachmentsSymbol_bShow},
    {"mnuShowAuxInfoPageSymbol", "页面符号", &TrecZvk4References_AuxInfo::PageSymbol_bShow},
};

// Compares the whole name, case included. The result points into the constant table, so it stays
// valid for the whole run and the caller must not delete it.
const TrecAuxInfoItem* FindAuxInfoItem(const QString& AName)
{
    for (const TrecAuxInfoItem& item : cAuxInfoItems)
        if (AName == QLatin1String(item.Name))
            return &item;
    return nullptr;
}
} // namespace

QAction* TFormZvk4Main::AuxInfoAction(const QString& AMenuName) const
{
    // The table acts as a filter: a name that exists in the menu but is not an auxiliary item
    // gives null.
    return FindAuxInfoItem(AMenuName) ? MenuItem(AMenuName) : nullptr;
}

QAction* TFormZvk4Main::ViewSwitchAction(const QString& AMenuName) const
{
    QAction* action = MenuItem(AMenuName);
    // An action that cannot be checked is treated like a missing one, so the callers that set a
    // check mark need only a null test.
    return action && action->isCheckable() ? action : nullptr;
}

void TFormZvk4Main::UpdateViewSwitches_Menu()
{
    // The settings are the source and the menu only mirrors them. These names must match the ones
    // used in the individual setters, which update the same actions.
    const TrecZvk4References& refs = References_Current();
    const std::pair<const char*, bool> switches[] = {
        {"mnuSingleColorForWorkArea", refs.bSingleColorForWorkArea},
        {"mnuEnableHashCache", refs.HashCacheOptions.bEnable},
        {"mnuHideTempoExpressionAtTitleBlock", refs.bHideExpressionAtTitleBlock},
    };
    for (const auto& [name, bChecked] : switches)
        if (QAction* action = ViewSwitchAction(QString::fromLatin1(name)))
            action->setChecked(bChecked);
}

void TFormZvk4Main::UpdateAuxInfo_Menu()
{
    const TrecZvk4References_AuxInfo& aux = References_Current().AuxInfo;
    for (const TrecAuxInfoItem& item : cAuxInfoItems)
    {
        if (QAction* action = AuxInfoAction(QString::fromLatin1(item.Name)))
            action->setChecked(aux.*item.Flag);
    }
}

bool TFormZvk4Main::Operation_ToggleAuxInfoVisible_NoneOrDefault()
{
    return AuxInfoIsShowed() ? Operation_SetAuxInfoVisibleToNone(true) : Operation_SetAuxInfoVisibleToDefault();
}

bool TFormZvk4Main::Operation_SetAuxInfoVisibleToAll()
{
    References_Current().AuxInfo.SetVisibleToAll();
    UpdateAuxInfo_Menu();
    Redraw_Fast(false);
    return true;
}

bool TFormZvk4Main::Operation_ToggleAuxInfo(const QString& AMenuName)
{
    const TrecAuxInfoItem* item = FindAuxInfoItem(AMenuName);
    if (!item)
        return false;
    // A reference, so the flip below changes the setting itself. The check mark is then set from
    // the new value and not inverted on its own, which keeps the two equal even if they had
    // drifted apart.
    bool& flag = References_Current().AuxInfo.*item->Flag;
    flag = !flag;
    if (QAction* action = AuxInfoAction(AMenuName))
        action->setChecked(flag);
    Redraw_Fast(false);
    return true;
}

// --- display switches ------------------------------------------------------------------------------

void TFormZvk4Main::HighlightedMode_Toggle()
{
    // Passes -1 while highlighted mode is on, and otherwise the group index stored in the page
    // colour options.
    HighlightedMode_SetGroup(References_Current().bHighlightedMode
                                 ? -1
                                 : ApplicationOptions_Current().Page.Color.HighlightedMode_GetGourpIndex());
}

bool TFormZvk4Main::SingleColorForWorkArea_Get() const
{
    return References_Current().bSingleColorForWorkArea;
}

void TFormZvk4Main::SingleColorForWorkArea_Set(bool Value)
{
    References_Current().bSingleColorForWorkArea = Value;
    if (QAction* action = ViewSwitchAction(QStringLiteral("mnuSingleColorForWorkArea")))
        action->setChecked(Value);
    Redraw(false);
}

void TFormZvk4Main::SingleColorForWorkArea_Toggle()
{
    SingleColorForWorkArea_Set(!SingleColorForWorkArea_Get());
}

bool TFormZvk4Main::EnableHashCache_Get() const
{
    return References_Current().HashCacheOptions.bEnable;
}

void TFormZvk4Main::EnableHashCache_Set(bool Value)
{
    References_Current().HashCacheOptions.bEnable = Value;
    if (QAction* action = ViewSwitchAction(QStringLiteral("mnuEnableHashCache")))
        action->setChecked(Value);
    // Cleared in both directions and after the flag is stored, so the redraw that follows cannot
    // reuse entries made under the previous setting.
    ABC_CachedDics_ClearAll(true);
    Redraw(false);
}

void TFormZvk4Main::EnableHashCache_Toggle()
{
    EnableHashCache_Set(!EnableHashCache_Get());
}

bool TFormZvk4Main::HideExpressionAtTitleBlock_Get() const
{
    return References_Current().bHideExpressionAtTitleBlock;
}

void TFormZvk4Main::HideExpressionAtTitleBlock_Set(bool Value)
{
    // An unchanged value costs no redraw, which also makes HideExpressionAtTitleBlock_Restore
    // cheap when nothing was altered since the backup.
    if (Value == HideExpressionAtTitleBlock_Get())
        return;
    References_Current().bHideExpressionAtTitleBlock = Value;
    if (QAction* action = ViewSwitchAction(QStringLiteral("mnuHideTempoExpressionAtTitleBlock")))
        action->setChecked(Value);
    Redraw(false);
}

void TFormZvk4Main::HideExpressionAtTitleBlock_Toggle()
{
    HideExpressionAtTitleBlock_Set(!HideExpressionAtTitleBlock_Get());
}

// There is a single slot for the old value, so backup and restore pairs do not nest: a second
// backup before the restore overwrites the first.
void TFormZvk4Main::HideExpressionAtTitleBlock_Backup()
{
    FHideExpressionAtTitleBlock_OldValue = HideExpressionAtTitleBlock_Get();
}

void TFormZvk4Main::HideExpressionAtTitleBlock_Restore()
{
    HideExpressionAtTitleBlock_Set(FHideExpressionAtTitleBlock_OldValue);
}

// --- justify all -----------------------------------------------------------------------------------

bool TFormZvk4Main::AllParagraphIsJustifyHorz(bool bSelectionOnly) const
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    return model && model->AllParagraphJustifyHorzIsTrue(bSelectionOnly);
}

void TFormZvk4Main::UpdateButtonStatus_tbtnJustifyHorzAll()
{
    // The result is also kept in the field, because IsJustifyHorzAll falls back on it when the
    // tool button does not exist.
    FJustifyHorzAll = AllParagraphIsJustifyHorz(false);
    if (QToolButton* button = ToolButton(QStringLiteral("tbtnJustifyHorzAll")); button && button->defaultAction())
        button->defaultAction()->setChecked(FJustifyHorzAll);
}

bool TFormZvk4Main::IsJustifyHorzAll() const
{
    // Reports the state of the button and does not ask the model, so after a change to the
    // paragraphs UpdateButtonStatus_tbtnJustifyHorzAll has to run before this answer follows.
    if (const QToolButton* button = ToolButton(QStringLiteral("tbtnJustifyHorzAll")))
        return button->isChecked();
    return FJustifyHorzAll;
}

bool TFormZvk4Main::CheckJustifyBeforeExport()
{
    // The hint is reached only when the button state says that not all is justified; its result
    // then decides.
    return IsJustifyHorzAll() || ExecuteOperationHint(ofhtCheckJustifyHorzAllWhenExport);
}

// --- view location, syntax highlight -----------------------------------------------------------------

bool TFormZvk4Main::Operation_SetViewLocation(const TGPPointF& NewLocation_LT)
{
    if (!FScorePanel)
        return false;
    FScorePanel->Geometry().SetViewLocation(NewLocation_LT);
    FScorePanel->Redraw(0);
    return true;
}

bool TFormZvk4Main::Operation_ToggleABCSynHighlight()
{
    if (!FABCSynRichEdit)
        return false;
    const bool bOn = !GetCompiled();
    // Switched on, the whole text is coloured however long it is.
    FABCSynRichEdit->SetSyntaxHighligtNoLimit(bOn);
    // The limit is lifted before this call and put back after it, so the unlimited colouring
    // applies to this switch only and not to later edits. Switching off passes false both times.
    SetCompiled(bOn);
    FABCSynRichEdit->SetSyntaxHighligtNoLimit(false);
    return true;
}

// --- note, lyric and title sizes ---------------------------------------------------------------------

namespace
{
constexpr float cFontSizeStep = 1.05f;
// The locked note size writes coefficients that keep the lines at most this many times.
constexpr int cKeepLinesPasses = 3;

// Narrowing divides by the same factor that widening multiplies by, so one step each way returns
// to the start: 20 becomes 21 and then 20 again, apart from rounding.
float FontSizeStep(bool bNarrow)
{
    return bNarrow ? 1.0f / cFontSizeStep : cFontSizeStep;
}

// The usages on the text-font dialog's lyric tab ("歌词类").
QList<TZvk4FontUsage> LyricUsages()
{
    QList<TZvk4FontUsage> usages;
    // The tab is found through fuLyric, so the list follows the dialog when usages are added to
    // that tab or removed from it.
    for (const int u : TZvk4FormEditTextFonts::UsagesOfTab(TZvk4FormEditTextFonts::TabOfUsage(fuLyric)))
        usages << TZvk4FontUsage(u);
    return usages;
}

// Each line's basic range, its return included.
QList<TQXRange> LineRanges(const TZvk4SimpleBuffer& AModel)
{
    QList<TQXRange> ranges;
    for (int l = 0; l < AModel.Line_GetCount(); ++l)
        ranges << AModel.Line_GetBasicIndexRange(l);
    return ranges;
}

// The first line (from 0) whose symbol count differs, over the lines both lists have; -1 when none.
int FirstChangedLine(const QList<TQXRange>& ABefore, const QList<TQXRange>& AAfter)
{
    const qsizetype n = std::min(ABefore.size(), AAfter.size());
    // Lengths are compared, not start positions. Lines of 10, 12 and 9 symbols that become 10, 11
    // and 10 give index 1.
    for (qsizetype l = 0; l < n; ++l)
        if (ABefore[l].Length != AAfter[l].Length)
            return int(l);
    return -1;
}
} // namespace

std::function<unsigned()> TFormZvk4Main::FontSizeToolShiftStateHook;

bool TFormZvk4Main::Operation_ZoomFontSize_Note(bool bLockNotePos, bool bNarrow)
{
    return Operation_ZoomNoteSize(bLockNotePos, FontSizeStep(bNarrow));
}

bool TFormZvk4Main::Operation_ZoomFontSize_Lyric(bool bNarrow)
{
    return Operation_ZoomLyricSize(FontSizeStep(bNarrow));
}

bool TFormZvk4Main::Operation_ZoomFontSize_TitleBlock(bool bNarrow)
{
    return Operation_ZoomTitleSize(FontSizeStep(bNarrow));
}

bool TFormZvk4Main::Operation_ZoomNoteSize(bool bLockNotePos, float AFactor)
{
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    // The factor is checked before use: NaN, infinity, zero and negative values are refused here
    // and never reach the size.
    if (!FABCSynRichEdit || !model || !std::isfinite(AFactor) || AFactor <= 0.0f)
        return false;
    TrecZvk4ABCParseInfo_OptionItem option;
    option.Initialize_Digit();
    // Starts from the digit settings of the document and scales only the height, so the other
    // fields are written back as they were.
    option.Param_Digit = DocOptions_Current().Param_MainDigit;
    option.Param_Digit.Height *= AFactor;
    if (!option.Param_Digit.IsValid())
        return false;
    // The edits are worked out on a buffer built from the editor's text. Nothing in the document
    // changes until ApplyReplaceItems runs, so the early returns before it leave no trace.
    const TZvk4ABCBuffer buffer(FABCSynRichEdit->GetLinesText());
    TZvk4ABCTextReplaceItems items(1);
    buffer.SectionOptions_EditItem(option, items[0]);
    if (ABC_TextReplaceItems_IsEmpty(items))
        return false;
    if (!bLockNotePos)
        return ApplyReplaceItems(items, nullptr, nullptr, false);
    // Locked: the size is written and drawn, then the lines that the new size would break
    // differently get coefficients that keep them, drawn again until they hold. One undo step
    // for all of it.
    const QList<TQXRange> lines = LineRanges(*model);
    // The ranges in lines date from before this first replacement, so each pass below aims at the
    // original breaks and not at the result of the pass before. The additional false argument goes
    // with the single UndoRedo_AddItem at the end.
    if (!ApplyReplaceItems(items, nullptr, nullptr, false, false))
        return false;
    for (int pass = 0; pass < cKeepLinesPasses; ++pass)
    {
        // Fetched again on each pass, because applying the replacements may have put another model
        // in place of the one read before.
        model = GetSimpleBuffer();
        TZvk4ABCTextReplaceItems keep;
        if (!model || !model->Layout_CanKeepLines(lines, keep) ||
            !ApplyReplaceItems(keep, nullptr, nullptr, false, false))
            break;
    }
    // Reached however the loop ends. The new size is already in the text by then, so the step must
    // be recorded even when the lines could not be kept.
    UndoRedo_AddItem();
    return true;
}

bool TFormZvk4Main::Operation_ZoomLyricSize(float AFactor)
{
    if (!FABCSynRichEdit || !GetSimpleBuffer() || !std::isfinite(AFactor) || AFactor <= 0.0f)
        return false;
    const TZvk4ABCBuffer buffer(FABCSynRichEdit->GetLinesText());
    TZvk4ABCTextReplaceItems items;
    buffer.SectionFonts_UpdateFonts(LyricUsages(), items, AFactor);
    // No edits means no change, and the false result lets the caller skip its undo question. The
    // short circuit keeps an empty list away from ApplyReplaceItems.
    return !ABC_TextReplaceItems_IsEmpty(items) && ApplyReplaceItems(items, nullptr, nullptr, false);
}

bool TFormZvk4Main::Operation_ZoomTitleSize(float AFactor)
{
    if (!FABCSynRichEdit || !GetSimpleBuffer() || !std::isfinite(AFactor) || AFactor <= 0.0f)
        return false;
    const TZvk4ABCBuffer buffer(FABCSynRichEdit->GetLinesText());
    TZvk4ABCTextReplaceItems items;
    // Differs from the lyric version only in the choice of fonts: the buffer picks the title block
    // ones itself, so no usage list is passed.
    buffer.SectionFonts_UpdateAllTitleBlockFonts(items, AFactor);
    return !ABC_TextReplaceItems_IsEmpty(items) && ApplyReplaceItems(items, nullptr, nullptr, false);
}

// --- the font-size tool's buttons ----------------------------------------------------------------

bool TFormZvk4Main::MyWM_AdjustFontSize_ButtonClick(qint64 AWParam, qint64 ALParam)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model)
        return false;
    // Recorded before the zoom, since afterwards the former line breaks can no longer be read from
    // the model.
    const QList<TQXRange> before = LineRanges(*model);
    const bool bLock = ALParam != 0;
    bool bDone = false;
    // Codes come in pairs for note, lyric and title, the even one widening and the odd one
    // narrowing, so 3 narrows the lyrics. The lock reaches the zoom only for notes.
    switch (AWParam)
    {
    case 0:
    case 1: bDone = Operation_ZoomFontSize_Note(bLock, AWParam == 1); break;
    case 2:
    case 3: bDone = Operation_ZoomFontSize_Lyric(AWParam == 3); break;
    case 4:
    case 5: bDone = Operation_ZoomFontSize_TitleBlock(AWParam == 5); break;
    default: return false;
    }
    TFormZvk5AdjustFontSize::UpdateHMI_Current();
    const unsigned shift =
        FontSizeToolShiftStateHook ? FontSizeToolShiftStateHook() : TQXMyUtilsWindows::GetShiftState();
    // The earlier pointer may be stale after the zoom, so the model is read again before its lines
    // are compared. Holding Shift skips the question below.
    model = GetSimpleBuffer();
    // A step that changed nothing has nothing to undo.
    if (!bDone || (shift & TQXMyUtilsWindows::ssShift) != 0 || !model)
        return bDone;
    const int changed = FirstChangedLine(before, LineRanges(*model));
    if (changed < 0)
        return true;
    QString text = QStringLiteral("警告：调整时发生了折行(分行有变化，#%1行).\r\n\r\n是否撤销本次操作？").arg(changed + 1);
    if (!bLock)
        text += QStringLiteral("\r\n\r\n注：先勾选“锁定音符位置”，再调整，可以避免折行。");
    const QString title = QStringLiteral("询问");
    if (YesNoHook ? YesNoHook(text, title) : TQXMyUtilsWindows::MyYesNoBox(text, title))
    {
        // One undo is enough because a zoom is recorded as one step, the locked note size with its
        // extra passes included. The tool is refreshed again because the sizes it shows have gone
        // back.
        Operation_Undo();
        TFormZvk5AdjustFontSize::UpdateHMI_Current();
        return true;
    }
    // Reached only when lines changed and the user kept the result. For a locked lyric enlargement
    // the model is then asked for edits that narrow the lines, applied as a separate replacement
    // after the zoom.
    if (bLock && AWParam == 2)
    {
        TZvk4ABCTextReplaceItems items;
        if (GetSimpleBuffer()->CanNarrowAllLine(items))
            ApplyReplaceItems(items, nullptr, nullptr, false);
    }
    return true;
}
