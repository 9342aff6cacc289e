// The main window's edits of one attachment of a kind: by the index a double click hit or on
// the highlight; their dialogs open from the double-click editors.

#include "app/TFormZvk4Main.h"

#include "document/TrecZvk4FormInfo_EditAttachments.h"
#include "model/TZvk4SimpleBuffer.h"
#include "symbols/TZvk4SymbolArticulation.h"

namespace
{
using TEditAtIndex = bool (TZvk4SimpleBuffer::*)(TZvk4SymbolEditType, int, int, TrecZvk4SectionItem_Attachments&,
                                                 TrecZvk4ABCTextReplaceItem&) const;
using TEditOnHighlight = bool (TZvk4SimpleBuffer::*)(TZvk4SymbolEditType, TrecZvk4SectionItem_Attachments&,
                                                     TrecZvk4ABCTextReplaceItem&, TrecZvk4Highlight&) const;

// The brace's computation takes its item before the index.
bool EditAttachBraceAtIndex(const TZvk4SimpleBuffer& AModel, TZvk4SymbolEditType AEditType, int ABasicIndex,
                            int AAttachBrace, TrecZvk4SectionItem_Attachments& NewValue,
                            TrecZvk4ABCTextReplaceItem& AItem)
{
    // Only the order of the arguments changes here: NewValue goes before the brace index. Because
    // of that order the method doesn't fit TEditAtIndex and can't be bound by AtIndex.
    return AModel.CanEditAttachBrace(AEditType, ABasicIndex, NewValue, AAttachBrace, AItem);
}

// Double-click road: in the standard mode on the index a double click hit, the highlight kept;
// else the highlight road with the computation's new highlight.
bool EditByRoads(TFormZvk4Main& AForm, const std::function<bool(const TZvk4SimpleBuffer&, TZvk4SymbolEditType, int,
                                                                TrecZvk4SectionItem_Attachments&,
                                                                TrecZvk4ABCTextReplaceItem&)>& AEditAtIndex,
                 TEditOnHighlight AEditOnHighlight, TZvk4SymbolEditType AEditType, int AForDblClick,
                 const TrecZvk4SectionItem_Attachments& NewValue, bool bOnlyCalc, bool bDblClickRoadForAdd)
{
    // AForDblClick serves only to choose the road. The index that is edited is the one bound
    // inside AEditAtIndex, so callers must give the same number to both.
    const TZvk4SimpleBuffer* model = AForm.GetSimpleBuffer();
    if (!model)
        return false;
    // The computations take the attachments by non-const reference and may write to them, so they
    // work on a copy and the caller's value stays unchanged.
    TrecZvk4SectionItem_Attachments value = NewValue;
    TrecZvk4ABCTextReplaceItem item;
    // Three conditions must hold together. In the standard mode, index 3 with setChange takes the
    // index road; index -1 takes the highlight road. Index 3 with setAdd takes the index road only
    // if bDblClickRoadForAdd is true. Index 0 is a valid hit, hence the test for >= 0.
    const bool bDblClickRoad = EditMode_IsStandard(AForm.EditMode()) && AForDblClick >= 0 &&
                               (bDblClickRoadForAdd || AEditType != setAdd);
    if (bDblClickRoad)
    {
        // The basic index is given as -1, since the attachment is already picked by its own index.
        if (!AEditAtIndex(*model, AEditType, -1, value, item))
            return false;
        TZvk4ABCTextReplaceItems items{item};
        // The short circuit matters: with bOnlyCalc the result is true and ApplyReplaceItems isn't
        // called. Otherwise the result is that of applying.
        return bOnlyCalc || AForm.ApplyReplaceItems(items, nullptr, nullptr, false);
    }
    TrecZvk4Highlight highlight;
    // No mode is tested on this road, so it also serves the standard mode when no double-click
    // index was given; the computation refuses if the highlight doesn't suit.
    if (!(model->*AEditOnHighlight)(AEditType, value, item, highlight))
        return false;
    TZvk4ABCTextReplaceItems items{item};
    // Here the highlight filled in by the computation is passed on, while the index road passes
    // null and keeps the old one.
    return bOnlyCalc || AForm.ApplyReplaceItems(items, nullptr, &highlight, false);
}

auto AtIndex(TEditAtIndex AEdit, int AIndex)
{
    // Both captures are by value, so the returned callable stays valid after AtIndex has returned.
    // The basic index is left open as a parameter and is supplied by EditByRoads.
    return [AEdit, AIndex](const TZvk4SimpleBuffer& AModel, TZvk4SymbolEditType AEditType, int ABasicIndex,
                           TrecZvk4SectionItem_Attachments& AValue, TrecZvk4ABCTextReplaceItem& AItem)
    { return (AModel.*AEdit)(AEditType, ABasicIndex, AIndex, AValue, AItem); };
}
} // namespace

bool TFormZvk4Main::Operation_EditAttachText(TZvk4SymbolEditType AEditType, int AAttachTextForDblClick,
                                             const TrecZvk4SectionItem_Attachments& NewValue, bool bOnlyCalc)
{
    // An add never takes the double-click road of a text.
    return EditByRoads(*this, AtIndex(&TZvk4SimpleBuffer::CanEditAttachText, AAttachTextForDblClick),
                       &TZvk4SimpleBuffer::CanEditAttachText_Highlight, AEditType, AAttachTextForDblClick, NewValue,
                       bOnlyCalc, false);
}

// The final true lets an add take the index road as well: with an index of 0 or more in the
// standard mode, setAdd goes to CanEditAttachExtend and not to the highlight computation. The text
// editor above passes false at this place.
bool TFormZvk4Main::Operation_EditAttachExtend(TZvk4SymbolEditType AEditType, int AAttachExtendForDblClick,
                                               const TrecZvk4SectionItem_Attachments& NewValue, bool bOnlyCalc)
{
    return EditByRoads(*this, AtIndex(&TZvk4SimpleBuffer::CanEditAttachExtend, AAttachExtendForDblClick),
                       &TZvk4SimpleBuffer::CanEditAttachExtend_Highlight, AEditType, AAttachExtendForDblClick,
                       NewValue, bOnlyCalc, true);
}

bool TFormZvk4Main::Operation_EditAttachOften(TZvk4SymbolEditType AEditType, int AAttachOftenForDblClick,
                                              const TrecZvk4SectionItem_Attachments& NewValue, bool bOnlyCalc)
{
    return EditByRoads(*this, AtIndex(&TZvk4SimpleBuffer::CanEditAttachOften, AAttachOftenForDblClick),
                       &TZvk4SimpleBuffer::CanEditAttachOften_Highlight, AEditType, AAttachOftenForDblClick, NewValue,
                       bOnlyCalc, true);
}

bool TFormZvk4Main::Operation_EditAttachDynamic(TZvk4SymbolEditType AEditType, int AAttachDynamicForDblClick,
                                                const TrecZvk4SectionItem_Attachments& NewValue, bool bOnlyCalc)
{
    return EditByRoads(*this, AtIndex(&TZvk4SimpleBuffer::CanEditAttachDynamic, AAttachDynamicForDblClick),
                       &TZvk4SimpleBuffer::CanEditAttachDynamic_Highlight, AEditType, AAttachDynamicForDblClick,
                       NewValue, bOnlyCalc, true);
}

bool TFormZvk4Main::Operation_EditAttachDynamic_Highlight(TZvk4SymbolEditType AEditType,
                                                          const TrecZvk4SectionItem_Attachments& NewValue,
                                                          bool bOnlyCalc)
{
    // The index -1 fails the >= 0 test in EditByRoads, so this takes the highlight road in every
    // mode.
    return Operation_EditAttachDynamic(AEditType, -1, NewValue, bOnlyCalc);
}

bool TFormZvk4Main::Operation_EditAttachArc(TZvk4SymbolEditType AEditType, int AAttachArcForDblClick,
                                            const TrecZvk4SectionItem_Attachments& NewValue, bool bOnlyCalc)
{
    return EditByRoads(*this, AtIndex(&TZvk4SimpleBuffer::CanEditAttachArc, AAttachArcForDblClick),
                       &TZvk4SimpleBuffer::CanEditAttachArc_Highlight, AEditType, AAttachArcForDblClick, NewValue,
                       bOnlyCalc, true);
}

bool TFormZvk4Main::Operation_EditAttachFangZi(TZvk4SymbolEditType AEditType, int AAttachFangZiForDblClick,
                                               const TrecZvk4SectionItem_Attachments& NewValue, bool bOnlyCalc)
{
    return EditByRoads(*this, AtIndex(&TZvk4SimpleBuffer::CanEditAttachFangZi, AAttachFangZiForDblClick),
                       &TZvk4SimpleBuffer::CanEditAttachFangZi_Highlight, AEditType, AAttachFangZiForDblClick,
                       NewValue, bOnlyCalc, true);
}

bool TFormZvk4Main::Operation_EditAttachBrace(TZvk4SymbolEditType AEditType, int AAttachBraceForDblClick,
                                              const TrecZvk4SectionItem_Attachments& NewValue, bool bOnlyCalc)
{
    // One local feeds both the lambda and the road choice, which keeps the two indexes equal.
    const int index = AAttachBraceForDblClick;
    // A lambda stands in for AtIndex here, as the call has to go through EditAttachBraceAtIndex to
    // get its arguments in the right order.
    return EditByRoads(
        *this,
        [index](const TZvk4SimpleBuffer& AModel, TZvk4SymbolEditType AEditType, int ABasicIndex,
                TrecZvk4SectionItem_Attachments& AValue, TrecZvk4ABCTextReplaceItem& AItem)
        { return EditAttachBraceAtIndex(AModel, AEditType, ABasicIndex, index, AValue, AItem); },
        &TZvk4SimpleBuffer::CanEditAttachBrace_Highlight, AEditType, index, NewValue, bOnlyCalc, true);
}

// An articulation is a plain value and not an attachments record, so this edit has its own chain
// instead of EditByRoads. The bOnlyCalc promise is the same: true if the edit is possible, with no
// change to the text.
bool TFormZvk4Main::Operation_EditArticulation(TZvk4SymbolEditType AEditType, int AArticulationForDblClick,
                                               TZvk4Articulation NewValue, bool bOnlyCalc)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model)
        return false;
    TrecZvk4ABCTextReplaceItem item;
    bool bDone = false;
    // The order of the branches decides. In the standard mode an index of 0 or more wins for every
    // edit type. Without one, change and remove go to the highlight whatever the mode, so only
    // other types, such as an add, reach the last two branches: at the caret in the standard mode,
    // on the highlight in the extend mode.
    if (EditMode_IsStandard(FEditMode) && AArticulationForDblClick >= 0)
        bDone = model->CanEditArticulation(AEditType, -1, AArticulationForDblClick, NewValue, item, false);
    else if (AEditType == setChange || AEditType == setRemove)
        bDone = model->CanChangeOrRemoveArticulation_Highlight(AEditType, NewValue, item);
    else if (EditMode_IsStandard(FEditMode))
        bDone = model->CanAddArticulation_Caret(NewValue, item);
    else if (EditMode_IsExtend(FEditMode))
        bDone = model->CanAddArticulation_Highlight(NewValue, item);
    // Also reached when no branch fitted, for example an add in a mode that is neither standard
    // nor extend, because bDone starts as false.
    if (!bDone)
        return false;
    if (bOnlyCalc)
        return true;
    TZvk4ABCTextReplaceItems items{item};
    // An add or a change leaves the highlight where it is.
    if (AEditType != setRemove)
        return ApplyReplaceItems(items, nullptr, nullptr, false);
    // After a removal the highlight could point at a symbol that is gone, so a cleared one is
    // passed instead of null.
    TrecZvk4Highlight none;
    none.Clear();
    return ApplyReplaceItems(items, nullptr, &none, false);
}

// --- the highlight's dialogs -----------------------------------------------------------------------

// The editors of each kind are with the double-click editors.
bool TFormZvk4Main::Operation_EditAttachments_Highlight()
{
    // Opens the editor that fits the kind of the highlighted attachment and returns what that
    // editor returns. False stands for no model, no highlighted attachment or a kind without a
    // case below.
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model)
        return false;
    const int attach = model->Highlight_GetAttachIndex();
    // A negative index means that no attachment is highlighted; it must not reach the type lookup.
    if (attach < 0)
        return false;
    // A new kind of attachment needs its own case here, or the command quietly returns false for
    // it.
    switch (model->Attach_GetSymbolType(attach))
    {
    case sbstArticulation:
        return EditHighlight_Articulation();
    case sbstAttachText:
        return EditHighlight_AttachText();
    case sbstAttachFangZi:
        return EditHighlight_AttachFangZi();
    case sbstAttachArc:
        return EditHighlight_AttachArc();
    case sbstAttachDynamic:
        return EditHighlight_AttachDynamic();
    case sbstAttachOften:
        return EditHighlight_AttachOften();
    case sbstAttachExtend:
        return EditHighlight_AttachExtend();
    case sbstAttachBrace:
        return EditHighlight_AttachBrace();
    default:
        // Arcs, voltas, lyrics and temporary voices open their editors with the double-click ones.
        return false;
    }
}
