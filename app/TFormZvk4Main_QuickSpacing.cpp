// One-key steps of the whole document's spacing, written as ".Options" items.

#include "app/TFormZvk4Main.h"

#include "document/TQXABCSynRichEdit.h"
#include "document/TZvk4ABCBuffer.h"
#include "document/ZvkABCSectionOptions.h"
#include "foundation/TrecZvk4DocOptions.h"

namespace
{

// Coarse step, used by both spacing commands; the fine step below serves the horizontal one.
constexpr float cSpacingStep = 1.1f;
constexpr float cSpacingStep_Fine = 1.02f;

} // namespace

// The step starts from the current document option, so repeated calls add up, and the result is
// written into the text as an option item rather than set on the options directly.
bool TFormZvk4Main::Operation_QuickAdjustHorzSpacing(bool bNarrow, bool bFine)
{
    if (!FABCSynRichEdit || !GetSimpleBuffer())
        return false;
    TrecZvk4ABCParseInfo_OptionItem option;
    option.Initialize_HorzSpacing_AW();
    option.Param_HorzSpacing_AW = DocOptions_Current().Param_HorzSpacing_AW;
    option.Param_HorzSpacing_AW.AdjustScale(bNarrow, bFine ? cSpacingStep_Fine : cSpacingStep);
    const TZvk4ABCBuffer buffer(FABCSynRichEdit->GetLinesText());
    TZvk4ABCTextReplaceItems items(1);
    buffer.SectionOptions_EditItem(option, items[0]);
    // An empty replacement means that the text needs no change; it is not applied and the result
    // is false.
    return !ABC_TextReplaceItems_IsEmpty(items) && ApplyReplaceItems(items, nullptr, nullptr, false);
}

bool TFormZvk4Main::Operation_QuickAdjustVertSpacing(bool bNarrow)
{
    if (!FABCSynRichEdit || !GetSimpleBuffer())
        return false;
    TrecZvk4ABCParseInfo_OptionItem option;
    option.Initialize_VertSpacing();
    TrecZvk4DocOptionsParam_VertSpacing& v = option.Param_VertSpacing;
    v = DocOptions_Current().Param_VertSpacing;
    // Narrowing divides by the step that widening multiplies by, so the two undo each other: a gap
    // of 2.0 widens to 2.2, and 2.2 narrows back to 2.0.
    const float f = bNarrow ? 1.0f / cSpacingStep : cSpacingStep;
    // One factor for all four gaps keeps their proportions; a gap of zero stays zero.
    for (float* gap : {&v.GapCoef_TitleBlock_Score, &v.GapCoef_Score_Lyric, &v.GapCoef_Lyric_Lyric, &v.GapCoef_Lyric_Score})
        *gap *= f;
    const TZvk4ABCBuffer buffer(FABCSynRichEdit->GetLinesText());
    TZvk4ABCTextReplaceItems items(1);
    buffer.SectionOptions_EditItem(option, items[0]);
    return !ABC_TextReplaceItems_IsEmpty(items) && ApplyReplaceItems(items, nullptr, nullptr, false);
}
