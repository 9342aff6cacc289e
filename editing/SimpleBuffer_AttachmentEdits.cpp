// Adding, changing and removing one ".Attachments" item of a kind, its header rewritten, and
// any attach symbol deleted; the highlight each edit leaves.

#include "model/TZvk4SimpleBuffer.h"

#include "document/TZvk4ABCBuffer.h"
#include "document/ZvkABCSectionAttachments.h"

namespace
{
bool IsOfKind(const TrecZvk4SectionItem_Attachments& AItem, TZvk4SectionAttachmentsItemType AType)
{
    return AItem.Header.aType == AType;
}

// The attach symbol an item of the four kinds edited here becomes.
TZvk4SymbolType SymbolTypeOfKind(TZvk4SectionAttachmentsItemType AType)
{
    switch (AType)
    {
    case satitText: return sbstAttachText;
    case satitExtend: return sbstAttachExtend;
    case satitOften: return sbstAttachOften;
    case satitDynamic: return sbstAttachDynamic;
    // Any other kind maps to sbstNone, so change and remove refuse a symbol of a real type for it.
    default: return sbstNone;
    }
}
}

TrecZvk4Highlight TZvk4SimpleBuffer::GetNewHighlightForAddAttachments() const
{
    TrecZvk4Highlight Result;
    // The position is asked for without naming a kind or an anchor, so for a given state of the
    // buffer it is the same whatever attachment is being added. It is meant for use together with
    // an add edit, not on its own.
    Result.InitializeToAttach(Attach_GetNewPosForAddAttachments());
    return Result;
}

// Replaces the header text of one item and leaves the content after it alone. The placement
// methods end here once they have changed the location or offset in a copy of the header; this
// method does not check those values itself.
bool TZvk4SimpleBuffer::CanChangeAttachmentsHeader(int AAttachments,
                                                   const TrecZvk4SectionItem_Attachments_Header& NewValue,
                                                   TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    if (!Attach_IsAttachments(AAttachments))
        return false;
    const TZvk4Symbol* s = Attach_GetSymbol(AAttachments);
    const TQXRange r = GetABCTextRangeFromAttachmentsSymbolAndTokenType(s, ttSectionAttachmentsItemHeader);
    if (r.IsInvalidOrEmpty())
        return false;
    TextReplaceItem.InitializeForReplace(r, NewValue.ToABCText());
    return true;
}

// Does the work behind the CanEditAttach... calls. An add reads only ABasicIndex, a change or
// remove only AAttachIndex, so callers pass -1 for the other. It prepares a text edit and leaves
// the buffer unchanged, but an add does write into NewValue.
bool TZvk4SimpleBuffer::_CanEditAttachmentsOfKind(TZvk4SymbolEditType AEditType, int ABasicIndex, int AAttachIndex,
                                                  TZvk4SectionAttachmentsItemType AType,
                                                  TrecZvk4SectionItem_Attachments& NewValue,
                                                  TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    switch (AEditType)
    {
    case setAdd:
    {
        // An add needs a real anchor to derive the location from, and the ABC buffer to find the
        // place for the new item.
        if (!Basic_CheckIndex(ABasicIndex) || !FABCBuffer)
            return false;
        // A text item must really hold text, and neither that text nor its path may be empty.
        if (AType == satitText
            && (!NewValue.IsText() || NewValue.Text.TextIsEmpty()
                || TrecZvk4SymbolAttachText::PathIsEmpty(NewValue.Text.Text_ABC)))
            return false;
        // An extend item without glyphs would not read back.
        if (AType == satitExtend && (!NewValue.IsExtend() || NewValue.Extend.GetABCText().isEmpty()))
            return false;
        // Any location the caller had set is overwritten with one made from ABasicIndex. It stays
        // in NewValue after the call, even if a later step fails.
        NewValue.Header.HorzLocation = GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(ABasicIndex);
        if (!NewValue.Header.HorzLocation.IsValid())
            return false;
        // The buffer reports through the edit it fills in. TextReplaceItem was made invalid at the
        // top, so if it is still invalid afterwards the add failed.
        FABCBuffer->SectionAttachments_AddItem(NewValue, TextReplaceItem);
        return !TextReplaceItem.IsInvalid();
    }
    case setChange:
    case setRemove:
    {
        const TZvk4Symbol* s = Attach_GetSymbol(AAttachIndex);
        // Comparing the symbol's type catches an index that points at another kind of attachment,
        // which would otherwise be overwritten or deleted as if it were this kind. A null symbol
        // ends here too.
        if (!s || s->GetSymbolType() != SymbolTypeOfKind(AType))
            return false;
        // An extend glyph may be removed with any value.
        if ((AEditType == setChange || AType != satitExtend) && !IsOfKind(NewValue, AType))
            return false;
        // A change cannot blank a text; taking the item away is the job of setRemove, which does
        // not look at the text.
        if (AEditType == setChange && AType == satitText && NewValue.Text.TextIsEmpty())
            return false;
        // The same rule for extend glyphs, for the reason given at the add.
        if (AEditType == setChange && AType == satitExtend && NewValue.Extend.GetABCText().isEmpty())
            return false;
        const TQXRange r = GetABCTextRangeFromAttachIndex(AAttachIndex, TGPPointF(0, 0));
        // Without text of its own in the document the symbol offers nothing to replace or delete.
        if (!r.IsNonEmpty())
            return false;
        // The change writes NewValue with its header as the caller passed it. Unlike the add,
        // nothing here fills in the location or offset, so a caller that wants the attachment to
        // stay in place should start from the existing item.
        if (AEditType == setChange)
            TextReplaceItem.InitializeForReplace(r, NewValue.ToABCText());
        else
            TextReplaceItem.InitializeForDelete(r);
        return true;
    }
    default:
        return false;
    }
}

// Takes the target from the current highlight instead of an index and says what to highlight after
// the edit. NewHighlight is an output only; the model's own highlight is not touched.
bool TZvk4SimpleBuffer::_CanEditAttachmentsOfKind_Highlight(TZvk4SymbolEditType AEditType,
                                                            TZvk4SectionAttachmentsItemType AType,
                                                            TrecZvk4SectionItem_Attachments& NewValue,
                                                            TrecZvk4ABCTextReplaceItem& TextReplaceItem,
                                                            TrecZvk4Highlight& NewHighlight) const
{
    TextReplaceItem.SetToInvalid();
    // Starts as the present highlight, which is also what a change and nearly every failure hand
    // back.
    NewHighlight = InternalStatus.Highlight;
    if (Highlight_IsEmpty())
        return false;
    if (AEditType == setChange || AEditType == setRemove)
    {
        // If the highlight is on something other than an attachment of this kind, the symbol test
        // just below stops the edit.
        const int AttachIndex = Highlight_GetAttachIndex();
        const TZvk4Symbol* s = Attach_GetSymbol(AttachIndex);
        if (!s || s->GetSymbolType() != SymbolTypeOfKind(AType))
            return false;
        if (!_CanEditAttachmentsOfKind(AEditType, -1, AttachIndex, AType, NewValue, TextReplaceItem))
            return false;
        // The highlighted symbol is about to go, so keeping its index would point at whatever
        // takes its place.
        if (AEditType == setRemove)
            NewHighlight.Clear();
        return true;
    }
    if (AEditType != setAdd)
        return false;
    // An extend glyph goes on a highlighted basic symbol only.
    int BasicIndex = -1;
    if (AType == satitExtend)
    {
        // The other kinds accept any highlight that GetBasicIndexOfHighlight can lead back to a
        // basic symbol.
        if (!Highlight_IsBasic())
            return false;
        BasicIndex = InternalStatus.Highlight.BasicIndex;
    }
    else
        BasicIndex = GetBasicIndexOfHighlight();
    // A highlight that gives no usable basic index needs no test of its own here, because the add
    // checks the index.
    if (!_CanEditAttachmentsOfKind(setAdd, BasicIndex, -1, AType, NewValue, TextReplaceItem))
        return false;
    // Asked for only after the add has produced an edit, so a refused add leaves the highlight as
    // it was.
    NewHighlight = GetNewHighlightForAddAttachments();
    return true;
}

// This and the next three calls only fix the kind; the checks and the edit are in
// _CanEditAttachmentsOfKind. NewValue is not const because an add sets its location.
bool TZvk4SimpleBuffer::CanEditAttachText(TZvk4SymbolEditType AEditType, int ABasicIndex, int AAttachText,
                                          TrecZvk4SectionItem_Attachments& NewValue,
                                          TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    return _CanEditAttachmentsOfKind(AEditType, ABasicIndex, AAttachText, satitText, NewValue, TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanEditAttachExtend(TZvk4SymbolEditType AEditType, int ABasicIndex, int AAttachExtend,
                                            TrecZvk4SectionItem_Attachments& NewValue,
                                            TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    return _CanEditAttachmentsOfKind(AEditType, ABasicIndex, AAttachExtend, satitExtend, NewValue, TextReplaceItem);
}

// For this kind and the dynamic one, an add does not compare the header with the kind, so the
// caller must pass an item already set up as such. Change and remove do compare it.
bool TZvk4SimpleBuffer::CanEditAttachOften(TZvk4SymbolEditType AEditType, int ABasicIndex, int AAttachOften,
                                           TrecZvk4SectionItem_Attachments& NewValue,
                                           TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    return _CanEditAttachmentsOfKind(AEditType, ABasicIndex, AAttachOften, satitOften, NewValue, TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanEditAttachDynamic(TZvk4SymbolEditType AEditType, int ABasicIndex, int AAttachDynamic,
                                             TrecZvk4SectionItem_Attachments& NewValue,
                                             TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    return _CanEditAttachmentsOfKind(AEditType, ABasicIndex, AAttachDynamic, satitDynamic, NewValue,
                                     TextReplaceItem);
}

// As with the index versions, this call and the next three differ only in the kind they pass on.
bool TZvk4SimpleBuffer::CanEditAttachText_Highlight(TZvk4SymbolEditType AEditType,
                                                    TrecZvk4SectionItem_Attachments& NewValue,
                                                    TrecZvk4ABCTextReplaceItem& TextReplaceItem,
                                                    TrecZvk4Highlight& NewHighlight) const
{
    return _CanEditAttachmentsOfKind_Highlight(AEditType, satitText, NewValue, TextReplaceItem, NewHighlight);
}

bool TZvk4SimpleBuffer::CanEditAttachExtend_Highlight(TZvk4SymbolEditType AEditType,
                                                      TrecZvk4SectionItem_Attachments& NewValue,
                                                      TrecZvk4ABCTextReplaceItem& TextReplaceItem,
                                                      TrecZvk4Highlight& NewHighlight) const
{
    return _CanEditAttachmentsOfKind_Highlight(AEditType, satitExtend, NewValue, TextReplaceItem, NewHighlight);
}

bool TZvk4SimpleBuffer::CanEditAttachOften_Highlight(TZvk4SymbolEditType AEditType,
                                                     TrecZvk4SectionItem_Attachments& NewValue,
                                                     TrecZvk4ABCTextReplaceItem& TextReplaceItem,
                                                     TrecZvk4Highlight& NewHighlight) const
{
    return _CanEditAttachmentsOfKind_Highlight(AEditType, satitOften, NewValue, TextReplaceItem, NewHighlight);
}

bool TZvk4SimpleBuffer::CanEditAttachDynamic_Highlight(TZvk4SymbolEditType AEditType,
                                                       TrecZvk4SectionItem_Attachments& NewValue,
                                                       TrecZvk4ABCTextReplaceItem& TextReplaceItem,
                                                       TrecZvk4Highlight& NewHighlight) const
{
    return _CanEditAttachmentsOfKind_Highlight(AEditType, satitDynamic, NewValue, TextReplaceItem, NewHighlight);
}

// For items of the attachments section alone, giving one edit. CanDeleteAttachSymbol takes any
// attach symbol and returns a list.
bool TZvk4SimpleBuffer::CanDeleteAttachmentsSymbol(int AAttachIndex, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    if (!Attach_IsAttachments(AAttachIndex))
        return false;
    const TQXRange r = GetABCTextRangeFromAttachIndex(AAttachIndex, TGPPointF(0, 0));
    if (!r.IsNonEmpty())
        return false;
    TextReplaceItem.InitializeForDelete(r);
    return true;
}

// Returns a list because an arc can need two deletes, while every other symbol needs one. Both
// edits of an arc belong together: applying only one would leave a single mark in the text.
bool TZvk4SimpleBuffer::CanDeleteAttachSymbol(int AAttachIndex, TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Attach_CheckIndex(AAttachIndex))
        return false;
    TrecZvk4ABCTextReplaceItem Item;
    // Arcs must be caught first, since the single range used further down cannot cover two
    // separate marks.
    if (Attach_IsArc(AAttachIndex))
    {
        // A written arc has two marks, at its first and its last note.
        TQXRange Start, End;
        GetABCTextRangeForArc_FromArcAttachIndex(AAttachIndex, Start, End);
        // A mark with an empty range adds no edit, and the call fails only when neither mark has
        // text.
        for (const TQXRange& r : {Start, End})
            if (r.IsNonEmpty())
            {
                Item.InitializeForDelete(r);
                TextReplaceItems.append(Item);
            }
        return !TextReplaceItems.isEmpty();
    }
    const TQXRange r = GetABCTextRangeFromAttachIndex(AAttachIndex, TGPPointF(0, 0));
    if (!r.IsNonEmpty())
        return false;
    Item.InitializeForDelete(r);
    TextReplaceItems.append(Item);
    return true;
}

bool TZvk4SimpleBuffer::CanDeleteAttachSymbol_Highlight(TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                        TrecZvk4Highlight& NewHighlight) const
{
    TextReplaceItems.clear();
    // Copied first because the lyric case below relies on the highlight staying at the same index.
    NewHighlight = InternalStatus.Highlight;
    if (Highlight_IsEmpty() || !Highlight_IsAttach())
        return false;
    const int AttachIndex = Highlight_GetAttachIndex();
    if (!CanDeleteAttachSymbol(AttachIndex, TextReplaceItems))
        return false;
    // The next lyric takes a deleted lyric's index; anything else falls back to its basic symbol.
    if (!(Attach_IsLyric(AttachIndex) && Attach_IsLyric(AttachIndex + 1)))
        NewHighlight.InitializeToBasic(Attach_GetBasicIndex(AttachIndex));
    // With lyrics at attach indexes 4 and 5, deleting 4 leaves the highlight at 4, which the old 5
    // then takes. If 5 is no lyric, the highlight moves to the basic symbol that 4 was attached
    // to.
    return true;
}
