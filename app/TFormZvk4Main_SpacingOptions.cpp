// The horizontal and vertical spacing commands: the dialogs opened on the document's values,
// the accepted values written as the document's ".Options" items.

#include "app/TFormZvk4Main.h"

#include "dialogs/TZvk4FormEditOptions_HorzSpacing.h"
#include "dialogs/TZvk4FormEditOptions_VertSpacing.h"
#include "document/TQXABCSynRichEdit.h"
#include "document/ZvkABCSectionOptions.h"
#include "document/ZvkABCSpacingFavorites.h"
#include "foundation/TrecZvk4DocOptions.h"

// False means there is no editor or the dialog was not accepted. Accepting without a change still
// returns true.
bool TFormZvk4Main::Operation_EditOptions_HorzSpacing()
{
    if (!FABCSynRichEdit)
        return false;
    TrecZvk4FormInfo_EditOptions_HorzSpacing info;
    info.SetToDefault();
    // Copied before the dialog writes into info, to have something to compare with afterwards.
    const TrecZvk4FormInfo_EditOptions_HorzSpacing was = info;
    if (!ExecuteEditOptions_HorzSpacing(info, this))
        return false;
    // Only the items whose values changed; both in one edit.
    QList<TrecZvk4ABCParseInfo_OptionItem> changed;
    TrecZvk4ABCParseInfo_OptionItem aw, awWas;
    aw.Initialize_HorzSpacing_AW();
    awWas.Initialize_HorzSpacing_AW();
    aw.Param_HorzSpacing_AW = info.Value.AW;
    awWas.Param_HorzSpacing_AW = was.Value.AW;
    // Values are compared as the text they would be written as, so a difference that the text does
    // not show makes no edit.
    if (aw.GetValuesText() != awWas.GetValuesText())
        changed << aw;
    TrecZvk4ABCParseInfo_OptionItem gap, gapWas;
    gap.Initialize_HorzSpacing_Gap();
    gapWas.Initialize_HorzSpacing_Gap();
    gap.Param_HorzSpacing_Gap = info.Value.Gap;
    gapWas.Param_HorzSpacing_Gap = was.Value.Gap;
    if (gap.GetValuesText() != gapWas.GetValuesText())
        changed << gap;
    // Leaving here keeps an unchanged acceptance from touching the document.
    if (changed.isEmpty())
        return true;
    // The list starts with one element because the call below fills items[0] directly. Both
    // changed options go through that one call, computed from the same text, so neither edit can
    // shift the other's positions.
    TZvk4ABCTextReplaceItems items(1);
    ABC_SectionOptions_EditItems(FABCSynRichEdit->GetLinesText(), changed, items[0]);
    if (!ABC_TextReplaceItems_IsEmpty(items))
        ApplyReplaceItems(items, nullptr, nullptr, false);
    return true;
}

bool TFormZvk4Main::Operation_EditOptions_VertSpacing()
{
    if (!FABCSynRichEdit)
        return false;
    TrecZvk4FormInfo_EditOptions_VertSpacing info;
    info.SetToDefault();
    // Taken before the dialog runs, since info then holds the user's values.
    const TrecZvk4DocOptionsParam_VertSpacing current = info.Value.VertSpacingParam;
    if (!ExecuteEditOptions_VertSpacing(info, this))
        return false;
    TrecZvk4ABCParseInfo_OptionItem item, was;
    item.Initialize_VertSpacing();
    item.Param_VertSpacing = info.Value.VertSpacingParam;
    was.Initialize_VertSpacing();
    was.Param_VertSpacing = current;
    // There is a single item here, so the old and new values go to ApplyOptionItem together and
    // its result is returned, unlike the horizontal command, which ignores the result of its edit.
    return ApplyOptionItem(item, was);
}
