#include "app/TFormZvk4Main.h"
#include "app/ZvkWindowCommands.h"

namespace
{

// A window method without arguments, bound by name.
template <bool (TFormZvk4Main::*Method)()>
bool RunPlain(TFormZvk4Main& F, const TrecZvk4KeyCommand&)
{
    return (F.*Method)();
}

// The commands only the page and layout modes' and the text page's context menus run. An entry
// without a function does nothing yet; its comment names what builds it.
const TKeyCommandEntry cCommands[] = {
    // The page mode.
    {"Operation_ChangePageSymbolHorzPos_Highlight",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C)
     {
         const QString name = C.Args.value(0);
         if (name == QStringLiteral("matNear"))
             return F.Operation_ChangePageSymbolHorzPos_Highlight(matNear);
         if (name == QStringLiteral("matCenter"))
             return F.Operation_ChangePageSymbolHorzPos_Highlight(matCenter);
         return name == QStringLiteral("matFar") && F.Operation_ChangePageSymbolHorzPos_Highlight(matFar);
     }},

    // The layout mode.
    {"Operation_AdjustRightlineSpacingCoef", nullptr}, // waits for the right-line spacing steps
    {"Operation_AdjustAWCoefToGrid_Caret", nullptr}, // waits for the grid steps of the spacing
    {"Operation_LockAWCoef_Selected", nullptr}, // waits for locking the spacing
    {"Operation_LockAWCoef_SelectedLines", nullptr}, // waits for locking the spacing
    {"Operation_UnlockBarlineAW_WhenOverlap_CaretOrSelection", nullptr}, // waits for unlocking overlapping barlines
    {"Operation_NarrowBarlineRightGap",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C) { return F.Operation_NarrowBarlineRightGap(ArgIsTrue(C, 0)); }},
    {"Operation_AdjustMeasureWidthToGrid_Caret", nullptr}, // waits for the grid steps of the spacing
    {"Operation_AdjustMeasureWidth_Delta", nullptr}, // waits for the grid steps of the spacing
    {"Operation_AdjustLineWidth_Delta_Caret", nullptr}, // waits for the grid steps of the spacing
    {"Operation_JustifyCaretLine_AdjustLastSymbol", nullptr}, // waits for justifying the caret's line
    {"Operation_JustifyCaretLine_AdjustAllSymbol", nullptr}, // waits for justifying the caret's line
    {"Operation_AdjustMeasureCount_MakeInto", nullptr}, // waits for moving measures between lines
    {"Operation_AdjustMeasureCount_MakeOut", nullptr}, // waits for moving measures between lines
    {"Operation_ToggleParagraphJustifyHorz_Caret", nullptr}, // waits for the paragraphs' justify switches
    {"Operation_ChangeParagraphJustifyHorz_Selection", nullptr}, // waits for the paragraphs' justify switches
    {"Operation_ChangeParagraphJustifyHorz_All", nullptr}, // waits for the paragraphs' justify switches
    {"Operation_RemoveParagraphIndent", RunPlain<&TFormZvk4Main::Operation_RemoveParagraphIndent>},
    {"Operation_AlignLines",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C) { return F.Operation_AlignLines(ArgIsTrue(C, 0), ArgIsTrue(C, 1)); }},
    {"Operation_PowerRestore", nullptr}, // waits for the whole-document restore
    {"Operation_MoveAttachments_Selection",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C) { return F.Operation_MoveAttachments_Selection(C.Args.value(0).toInt()); }},
    {"Operation_ReplaceMultiMeasureLongRestWithSingleMeasureLongRest", nullptr}, // waits for the long-rest conversions
    {"Operation_ReplaceSingleMeasureLongRestWithMultiMeasureLongRest", nullptr}, // waits for the long-rest conversions

    // The text page.
    {"Operation_ToggleABCSynHighlight", RunPlain<&TFormZvk4Main::Operation_ToggleABCSynHighlight>},
    {"mnuPopABCText_ViewScoreClick", RunPlain<&TFormZvk4Main::mnuPopABCText_ViewScoreClick>},
    {"Operation_ReformatABCText", RunPlain<&TFormZvk4Main::Operation_ReformatABCText>},
    {"mnuPopABCText_Reformat2Click", RunPlain<&TFormZvk4Main::mnuPopABCText_Reformat2Click>},
    {"System_UpdateAllBracePartsCountInfo", nullptr}, // waits for the window's brace commands
    {"mnuPopABCText_RemoveBlankLinesClick", RunPlain<&TFormZvk4Main::mnuPopABCText_RemoveBlankLinesClick>},
    {"Operation_CleanupInvalidABCText_SectionVoice", RunPlain<&TFormZvk4Main::Operation_CleanupInvalidABCText_SectionVoice>},
    {"Operation_RemoveSurplusRoundBrackets", nullptr}, // waits for the window's arc commands
    {"mnuPopABCText_CopyClick", RunPlain<&TFormZvk4Main::mnuPopABCText_CopyClick>},
    {"mnuPopABCText_PasteClick", RunPlain<&TFormZvk4Main::mnuPopABCText_PasteClick>},
    {"mnuPopABCText_CutClick", RunPlain<&TFormZvk4Main::mnuPopABCText_CutClick>},
    {"mnuPopABCText_DeleteClick", RunPlain<&TFormZvk4Main::mnuPopABCText_DeleteClick>},
    {"mnuPopABCText_SelectAllClick", RunPlain<&TFormZvk4Main::mnuPopABCText_SelectAllClick>},
    {"mnuPopABCText_CopyAllClick", RunPlain<&TFormZvk4Main::mnuPopABCText_CopyAllClick>},
    {"mnuPopABCText_PasteAllClick", RunPlain<&TFormZvk4Main::mnuPopABCText_PasteAllClick>},
    {"mnuPopABCText_ReloadClick", RunPlain<&TFormZvk4Main::mnuPopABCText_ReloadClick>},
    {"mnuPopABCText_ViewByNotepadClick", RunPlain<&TFormZvk4Main::mnuPopABCText_ViewByNotepadClick>},
    {"mnuPopABCText_SaveClick", RunPlain<&TFormZvk4Main::mnuPopABCText_SaveClick>},
    {"Operation_LyricVersePrefix_SetHorzLocation",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C)
     {
         bool bOk = false;
         const int type = C.Args.value(0).toInt(&bOk);
         return bOk && F.Operation_LyricVersePrefix_SetHorzLocation(type, ArgIsTrue(C, 1));
     }},
    {"Operation_Attachments_SetHorzLocation_AttachToNote",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C)
     { return F.Operation_Attachments_SetHorzLocation_AttachToNote(C.Args.value(0).toInt(), ArgIsTrue(C, 1)); }},
    // The barline rows write bAtAt as "1" or "0".
    {"Operation_Attachments_SetHorzLocation_AttachToBarline",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C)
     {
         const bool bAtAt = ArgIsTrue(C, 0) || C.Args.value(0) == QLatin1String("1");
         return F.Operation_Attachments_SetHorzLocation_AttachToBarline(bAtAt, ArgIsTrue(C, 1));
     }},
    {"Operation_FixABCText", RunPlain<&TFormZvk4Main::Operation_FixABCText>},
};

} // namespace

std::span<const TKeyCommandEntry> WindowCommands_ContextMenus_PageLayoutText()
{
    return cCommands;
}
