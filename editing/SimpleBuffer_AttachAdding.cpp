// Adding and changing attachments: memos and QR codes, attached texts and extend symbols from
// their records, bar numbers that continue the numbering, the arpeggio wave line, general
// lines, colour and hide changes of attached texts, and the annotation test.

#include "model/TZvk4SimpleBuffer.h"

#include "document/TZvk4ABCBuffer.h"
#include "document/TrecZvk4HorzLocation.h"
#include "document/ZvkABCSectionAttachments.h"
#include "document/ZvkABCSectionPage.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "model/TrecParamsForInsertBasicSymbolAndAttachExtend.h"
#include "symbols/TZvk4SymbolAttachText.h"
#include "symbols/TZvk4SymbolText.h"
#include "symbols/TrecZvk4SymbolAttachText.h"

#include <cmath>

namespace
{

// The page-section edit shared by memos and QR codes.
bool EditPageItem(const TZvk4SimpleBuffer& B, bool bQRCode, TZvk4SymbolEditType AEditType, int APageSymbolIndex,
                  const TrecZvk4SectionItem_Page& NewValue, TrecZvk4ABCTextReplaceItem& TextReplaceItem)
{
    // Starting from an invalid item means that each false return below leaves the caller nothing
    // to apply.
    TextReplaceItem.SetToInvalid();
    switch (AEditType)
    {
    case setAdd:
        if (!B.ABCBuffer())
            return false;
        // An add goes by NewValue alone: APageSymbolIndex and bQRCode play no part here. The
        // section writes its edit into the item, and the item's validity is the sign of success.
        B.ABCBuffer()->SectionPage_AddItem(NewValue, TextReplaceItem);
        return !TextReplaceItem.IsInvalid();
    case setChange:
    case setRemove:
    {
        if (!B.PageBuffer_CheckIndex(APageSymbolIndex))
            return false;
        // Both sides must be of the requested kind, the symbol on the page and NewValue. This
        // holds for a remove too, although the text of NewValue is then not used, so callers must
        // pass a value of the right kind in both cases.
        const bool bKind = bQRCode ? B.PageBuffer_IsQRCode(APageSymbolIndex) && NewValue.IsQRCode()
                                   : B.PageBuffer_IsMemo(APageSymbolIndex) && NewValue.IsMemo();
        if (!bKind)
            return false;
        const TQXRange r = B.GetABCTextRangeFromPageSymbolIndex(APageSymbolIndex);
        if (r.IsInvalidOrEmpty())
            return false;
        // A remove is a replace with an empty string over the same range, so both edits share one
        // path.
        TextReplaceItem.InitializeForReplace(r, AEditType == setChange ? NewValue.ToABCText() : QString());
        return true;
    }
    }
    return false;
}

// Runs the shared edit on the highlighted item, whose index comes from the highlight; an add has
// no such index and is refused. NewHighlight starts as the present highlight, so a failed call or
// a change leaves the selection as it was.
bool EditPageItem_Highlight(const TZvk4SimpleBuffer& B, bool bQRCode, TZvk4SymbolEditType AEditType,
                            const TrecZvk4SectionItem_Page& NewValue, TrecZvk4ABCTextReplaceItem& TextReplaceItem,
                            TrecZvk4Highlight& NewHighlight)
{
    TextReplaceItem.SetToInvalid();
    NewHighlight = B.Highlight_Get();
    const bool bKind = bQRCode ? B.Highlight_IsQRCode() : B.Highlight_IsMemo();
    if (!bKind || AEditType == setAdd)
        return false;
    if (!EditPageItem(B, bQRCode, AEditType, B.Highlight_GetPageSymbolIndex(), NewValue, TextReplaceItem))
        return false;
    // After a remove the highlighted symbol no longer exists, so its index must not be kept.
    if (AEditType == setRemove)
        NewHighlight.Clear();
    return true;
}

// The whole item of the attachment, as parsed; nullptr for another symbol.
const TrecZvk4SectionItem_Attachments* ItemOf(const TZvk4SimpleBuffer& B, int AAttachIndex)
{
    return B.Attachments_GetItemPtr_FromAttachIndex(AAttachIndex);
}

// The item written over its whole range.
bool RewriteItem(const TZvk4SimpleBuffer& B, int AAttachIndex, const TrecZvk4SectionItem_Attachments& AItem,
                 TrecZvk4ABCTextReplaceItem& TextReplaceItem)
{
    // The whole range of the item is written again, so AItem must be complete. Callers copy the
    // parsed item and alter part of it; a field left at its default would replace what the
    // document had.
    const TQXRange r = B.Attachments_GetABCTextRange(AAttachIndex);
    if (r.IsInvalidOrEmpty())
        return false;
    TextReplaceItem.InitializeForReplace(r, AItem.ToABCText());
    return true;
}

// No position is passed apart from what the item's header says; the text buffer works out the
// insertion. An edit that comes back invalid is turned into false, which callers pass on.
bool AddItem(const TZvk4SimpleBuffer& B, const TrecZvk4SectionItem_Attachments& AItem,
             TrecZvk4ABCTextReplaceItem& TextReplaceItem)
{
    if (!B.ABCBuffer())
        return false;
    B.ABCBuffer()->SectionAttachments_AddItem(AItem, TextReplaceItem);
    return !TextReplaceItem.IsInvalid();
}

TGPPointF CenterOf(const TGPRectF& R)
{
    return TGPPointF(R.X + R.Width / 2.0f, R.Y + R.Height / 2.0f);
}

} // namespace

// --- memos and QR codes ----------------------------------------------------------------------------

bool TZvk4SimpleBuffer::CanEditMemo(TZvk4SymbolEditType AEditType, int APageSymbolIndex,
                                    const TrecZvk4SectionItem_Page& NewValue,
                                    TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    // With the flag false, a change or remove is refused for a page symbol that is not a memo.
    return EditPageItem(*this, false, AEditType, APageSymbolIndex, NewValue, TextReplaceItem);
}

// Shares the memo path; the true flag switches the kind test to QR codes for both the page symbol
// and NewValue.
bool TZvk4SimpleBuffer::CanEditQRCode(TZvk4SymbolEditType AEditType, int APageSymbolIndex,
                                      const TrecZvk4SectionItem_Page& NewValue,
                                      TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    return EditPageItem(*this, true, AEditType, APageSymbolIndex, NewValue, TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanEditMemo_Highlight(TZvk4SymbolEditType AEditType, const TrecZvk4SectionItem_Page& NewValue,
                                              TrecZvk4ABCTextReplaceItem& TextReplaceItem,
                                              TrecZvk4Highlight& NewHighlight) const
{
    return EditPageItem_Highlight(*this, false, AEditType, NewValue, TextReplaceItem, NewHighlight);
}

bool TZvk4SimpleBuffer::CanEditQRCode_Highlight(TZvk4SymbolEditType AEditType,
                                                const TrecZvk4SectionItem_Page& NewValue,
                                                TrecZvk4ABCTextReplaceItem& TextReplaceItem,
                                                TrecZvk4Highlight& NewHighlight) const
{
    return EditPageItem_Highlight(*this, true, AEditType, NewValue, TextReplaceItem, NewHighlight);
}

// --- attached texts and extend symbols from records ------------------------------------------------

bool TZvk4SimpleBuffer::Attachments_MakeTextItem(int ABasicIndex, const QString& ABCText,
                                                 const TGPPointF& AttachPosCoef,
                                                 TrecZvk4SectionItem_Attachments& Item) const
{
    // Item is reset before the checks, so its earlier content is lost even when the method returns
    // false.
    Item.SetToDefaultForText();
    if (ABCText.isEmpty() || !Basic_CheckIndex(ABasicIndex))
        return false;
    Item.Header.OffsetCoef = AttachPosCoef;
    Item.Header.HorzLocation = GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(ABasicIndex);
    // The location is what ties the item to its symbol in the text, so an item without a valid one
    // is not handed on.
    if (!Item.Header.HorzLocation.IsValid())
        return false;
    // The text goes in through the setter for escaped text, so callers must have escaped it
    // already.
    Item.Text.SetABCTextFromEscapedText(ABCText);
    return true;
}

// The header of each item is written as given, so callers must have set the locations beforehand,
// as Attachments_MakeTextItem does. The first item goes through AddItem to get the insertion point
// and any text around it; the others are then spliced in behind it.
bool TZvk4SimpleBuffer::Attachments_CanAddItems(const QList<TrecZvk4SectionItem_Attachments>& AItems,
                                                TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    if (AItems.isEmpty() || !AddItem(*this, AItems.first(), TextReplaceItem))
        return false;
    // One insertion: the first item's line followed by the others', under one section header.
    const QString first = AItems.first().ToABCText();
    // The search needs exactly the text that ToABCText gives for the first item. If it is not
    // found, the splice has no place, and the item is made invalid so that the first attachment is
    // not added without the others.
    const qsizetype at = TextReplaceItem.NewText.indexOf(first);
    if (at < 0)
        return TextReplaceItem.SetToInvalid(), false;
    QStringList lines;
    for (const TrecZvk4SectionItem_Attachments& item : AItems)
        lines << item.ToABCText();
    // Just the first item's own characters are exchanged, which keeps whatever stands before and
    // after them. With items A, B and C, the A in NewText becomes A, B, C with a carriage return
    // between neighbours.
    TextReplaceItem.NewText.replace(at, first.size(), lines.join(QLatin1Char('\r')));
    return true;
}

// Attachments_MakeTextItem supplies text and location, then the arguments overwrite the look. The
// order matters, because the helper first resets the item to its defaults.
bool TZvk4SimpleBuffer::CanAddAttachText_FromBasic(int ABasicIndex, const QString& ABCText,
                                                   const TGPPointF& AttachPosCoef,
                                                   TrecZvk4ABCTextReplaceItem& TextReplaceItem, bool bMirror,
                                                   float RotateAngle, TZvk4FontUsage FontUsage,
                                                   TZvk4AttachmentsOcupyTypes Ocupy, float ScaleX, float ScaleY,
                                                   bool bAutoColor, TGPColor ColorValueForNonAuto,
                                                   TZvkDrawOrder DrawOrder) const
{
    TextReplaceItem.SetToInvalid();
    TrecZvk4SectionItem_Attachments Item;
    if (!Attachments_MakeTextItem(ABasicIndex, ABCText, AttachPosCoef, Item))
        return false;
    // Rec is a reference into Item, so the assignments below change the item that is written.
    TrecZvk4SymbolAttachText& Rec = Item.Text;
    Rec.FontUsage = FontUsage;
    Rec.Ocupy = Ocupy;
    Rec.bAutoColor = bAutoColor;
    // The colour is stored whatever bAutoColor says; the flag travels beside it in the record.
    Rec.Color = ColorValueForNonAuto;
    Rec.Transform.Sx = ScaleX;
    Rec.Transform.Sy = ScaleY;
    Rec.Transform.bMirror = bMirror;
    Rec.Transform.Rotate.Initialize(rtAny, RotateAngle);
    Rec.DrawOrder = DrawOrder;
    return AddItem(*this, Item, TextReplaceItem);
}

// Text and look come from a finished record, and just the header is built here. AttachTo is the
// index of a basic symbol; a bad index or an invalid location leaves the replace item invalid.
bool TZvk4SimpleBuffer::CanAddAttachText_FromSymbolRec(const TrecZvk4SymbolAttachText& SymbolRec, int AttachTo,
                                                       const TGPPointF& AttachPosCoef,
                                                       TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    if (!Basic_CheckIndex(AttachTo))
        return false;
    TrecZvk4SectionItem_Attachments Item;
    Item.SetToDefaultForText();
    Item.Header.OffsetCoef = AttachPosCoef;
    Item.Header.HorzLocation = GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(AttachTo);
    if (!Item.Header.HorzLocation.IsValid())
        return false;
    // The record replaces the whole text part, so nothing set there by SetToDefaultForText
    // survives.
    Item.Text = SymbolRec;
    return AddItem(*this, Item, TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanAddAttachExtend_FromSymbolRec(const TrecZvk4SymbolAttachExtend& SymbolRec, int AttachTo,
                                                         const TGPPointF& AttachPosCoef,
                                                         TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    if (!Basic_CheckIndex(AttachTo))
        return false;
    TrecZvk4SectionItem_Attachments Item;
    Item.SetToDefaultForExtend();
    Item.Header.OffsetCoef = AttachPosCoef;
    // Extend symbols use the lookup by basic index, while attached texts use the one that prefers
    // barline and note. CanInsertBasicSymbolAndAttachExtend depends on this, as it names an index
    // that the new symbol will take.
    Item.Header.HorzLocation = GetAbsHorzLocationFromBasicIndex_BasicIndex(AttachTo);
    if (!Item.Header.HorzLocation.IsValid())
        return false;
    Item.Extend = SymbolRec;
    return AddItem(*this, Item, TextReplaceItem);
}

// Builds up to two edits, one that hides the symbol and one that attaches a glyph to it. The hide
// is required: if it cannot be made, the list stays empty and the result is false.
bool TZvk4SimpleBuffer::CanHideAndAddExtendSymbol(int BasicIndex, TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                  char16_t AUnicode, float OffsetCoefX, float OffsetCoefY,
                                                  float AScaleX, float AScaleY,
                                                  TZvk4AttachmentsOcupyTypes AOcupy) const
{
    TextReplaceItems.clear();
    if (!Basic_CheckIndex(BasicIndex))
        return false;
    TrecSymbolHideLevel Level;
    Level.FromSimpleLevel(Basic_IsNote(BasicIndex) ? 2 : 1);
    TrecZvk4ABCTextReplaceItem Item;
    if (!CanChangeHideLevel(BasicIndex, Level, Item))
        return false;
    TextReplaceItems.append(Item);
    // A failed attach does not undo the hide: the list then holds one edit and the result is still
    // true. A caller that needs both must look at the number of edits.
    if (CanAddAttachExtendSymbol(BasicIndex, Item, AUnicode, OffsetCoefX, OffsetCoefY, AScaleX, AScaleY, AOcupy, 0.0f))
        TextReplaceItems.append(Item);
    return true;
}

// NewHighlight is the present highlight until the edits are built, so a false return keeps the
// selection. The kind of highlight is not tested here; the index check in the called method turns
// away an index that names no basic symbol.
bool TZvk4SimpleBuffer::CanHideAndAddExtendSymbol_Highlight(TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                            TrecZvk4Highlight& NewHighlight, char16_t AUnicode,
                                                            float OffsetCoefX, float OffsetCoefY, float AScaleX,
                                                            float AScaleY, TZvk4AttachmentsOcupyTypes AOcupy) const
{
    NewHighlight = InternalStatus.Highlight;
    if (!CanHideAndAddExtendSymbol(Highlight_GetBasicIndex(), TextReplaceItems, AUnicode, OffsetCoefX, OffsetCoefY,
                                   AScaleX, AScaleY, AOcupy))
        return false;
    NewHighlight = GetNewHighlightForAddAttachments();
    return true;
}

bool TZvk4SimpleBuffer::CanAddAttachExtendSymbol(int ABasicIndex, TrecZvk4ABCTextReplaceItem& TextReplaceItem,
                                                 char16_t AUnicode, float OffsetCoefX, float OffsetCoefY,
                                                 float AScaleX, float AScaleY, TZvk4AttachmentsOcupyTypes AOcupy,
                                                 float RotateAngle) const
{
    TextReplaceItem.SetToInvalid();
    if (!Basic_CheckIndex(ABasicIndex))
        return false;
    TrecZvk4SectionItem_Attachments Item;
    Item.InitializeToExtend(AUnicode, OffsetCoefX, OffsetCoefY, AScaleX, AScaleY, AOcupy);
    // InitializeToExtend takes no angle, so the rotation is set after it; set earlier, it could be
    // overwritten.
    Item.Extend.Transform.Rotate.FromAngle(RotateAngle);
    // No location is set here, unlike in CanAddAttachExtend_FromSymbolRec: the worker gets the
    // basic index instead. The -1 fills the place of an attachment index, since an add has no
    // existing attachment.
    return CanEditAttachExtend(setAdd, ABasicIndex, -1, Item, TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanInsertBasicSymbolAndAttachExtend(int InsertPos,
                                                            const TrecParamsForInsertBasicSymbolAndAttachExtend& Params,
                                                            TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!_CanEditSymbol(setAdd, InsertPos, Params.sABCTextForBasicSymbol, TextReplaceItems))
    {
        // A failed edit may already have put items into the list; they are dropped so that half an
        // insert is not applied.
        TextReplaceItems.clear();
        return false;
    }
    TZvk4ABCTextReplaceItems LyricItems;
    // The lyric edits for one symbol inserted at InsertPos are collected apart and merged into the
    // same list, so they are applied together with the insert.
    ProcessLyricLock_WhenInsertSymbol_Single(InsertPos, 1, false, LyricItems);
    ABC_TextReplaceItems_AddItems(TextReplaceItems, LyricItems);
    char16_t Unicode = 0;
    // A single character with code 0 means that no glyph is wanted, and the symbol goes in alone.
    if (Params.SymbolRec_AttachExtend.IsSingleChar(Unicode) && Unicode == 0)
        return true;
    // The item is written against the text before the insert: it names the new symbol's index,
    // which the inserted symbol takes after the rebuild.
    TrecZvk4ABCTextReplaceItem Item;
    // Failure here does not cancel the insert: the list keeps the symbol and lyric edits and the
    // result is true.
    if (CanAddAttachExtend_FromSymbolRec(Params.SymbolRec_AttachExtend, InsertPos, Params.AttachPosCoef, Item))
        ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    return true;
}

// --- bar numbers ---------------------------------------------------------------------------------

bool TZvk4SimpleBuffer::CanAddBarNumber_FromBasicIndex(int ABasicIndex, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const int SystemMeasure = System_GetSystemMeasureIndexFromBasicIndex(ABasicIndex);
    const int Measure = GetMeasureIndexFromBasicIndex(ABasicIndex);
    if (SystemMeasure < 0 || Measure < 0)
        return false;
    const TrecZvk4HorzLocation Location = GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(ABasicIndex);
    if (!Location.IsValid())
        return false;

    // This default item is written when the scan below finds no usable earlier number.
    TrecZvk4SectionItem_Attachments Item;
    Item.SetToDefaultForText();
    Item.Header.InitializeToText(Location);
    Item.Header.OffsetCoef = TGPPointF(0.0f, -2.0f);
    // The number is one more than the value returned for the measure, so a return of 4 gives bar
    // number 5.
    Item.Text.InitializeToBarNumber_FromBarNumber(GetBarNumberWithLongRestFromMeasureIndex(Measure) + 1, 1,
                                                  TZvk4AttachmentsOcupyTypes());

    // The nearest earlier bar number written as an integer sets the look and the count.
    for (int b = ABasicIndex - 1; b >= 0; --b)
    {
        const TrecZvk4SymbolCalcInfo* Info = Basic_GetCalcInfoPtr(b);
        if (!Info)
            continue;
        for (const int a : Info->AttachmentsInfo.Attachments.AttachIndexArray)
        {
            QString Text;
            int FrameType = 0;
            if (!Attach_IsAttachText_BarNumber(a, Text, FrameType))
                continue;
            bool bOk = false;
            const int Number = Text.toInt(&bOk);
            const TrecZvk4SectionItem_Attachments* Found = ItemOf(*this, a);
            // A bar number such as "A1" does not convert to an integer, so there is nothing to
            // count on from; the scan goes on to other attachments and earlier symbols.
            if (!bOk || !Found)
                continue;
            // The new number is the found one plus the measures from its measure up to, but not
            // including, the target. With number 5 in system measure 4 and the target in 8, the
            // range starts at 4 with length 4; without long rests that gives 5 + 4 = 9.
            const int FoundSystemMeasure = System_GetSystemMeasureIndexFromBasicIndex(b);
            int NewNumber = Number
                + GetMeasureCount_WithLongRest(TQXRange(FoundSystemMeasure, SystemMeasure - FoundSystemMeasure));
            // A number on a barline counts for the measure after it, one later than the barline's
            // own measure. In the example above, a 5 on a barline of measure 4 belongs to measure
            // 5, so measure 8 gets 5 + 4 - 1 = 8.
            if (Basic_IsBarline(b))
                --NewNumber;
            // Copying the whole found item carries over its font, colour, offset and other
            // settings; location and text are then replaced. The frame type read from the found
            // number goes into the new text, so the series looks alike.
            Item = *Found;
            Item.Header.HorzLocation = Location;
            Item.Text.SetABCTextFromEscapedText(
                TZvk4SymbolText::GetABCText_BarNumber_FromBarNumber(NewNumber, FrameType, 2));
            return AddItem(*this, Item, TextReplaceItem);
        }
    }
    return AddItem(*this, Item, TextReplaceItem);
}

// The number is anchored at the first note of the measure, or at the measure's first symbol when
// it has no note.
bool TZvk4SimpleBuffer::CanAddBarNumber_FromMeasure(int MeasureIndex, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    if (!Measure_CheckIndex(MeasureIndex))
        return false;
    int Basic = Measure_GetFirstNote(MeasureIndex);
    if (Basic < 0)
        Basic = Measure_GetBasicIndexRange(MeasureIndex).StartIndex;
    return CanAddBarNumber_FromBasicIndex(Basic, TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanAddBarNumber_Caret(TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    if (!Selection_IsEmpty())
        return false;
    // With a selection there is no single caret place, hence the test above. A caret outside the
    // measures is turned away by the measure check in the called method.
    return CanAddBarNumber_FromMeasure(GetMeasureIndexOfCaret(), TextReplaceItem);
}

// --- lines ---------------------------------------------------------------------------------------

bool TZvk4SimpleBuffer::GeneralLineSymbol_CanAdd_BasicIndex(int ABasicIndex, TZvk4GeneralLineType AType,
                                                            float ALength, const QString& AText,
                                                            TZvk4FangZiTextPos ATextPos, bool AbFangZiIsDown,
                                                            float ARotateAngle, float OffsetCoefX, float OffsetCoefY,
                                                            TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    if (!Basic_CheckIndex(ABasicIndex) || !Basic_GetSymbol(ABasicIndex))
        return false;
    // A general line has no symbol type of its own here: it is an attached text whose content
    // describes the line. Type, length and label are all encoded in this string.
    const QString Text = TrecZvk4SymbolAttachText::GetABCTextOfGeneralLine(AType, false, ALength, AText, ATextPos,
                                                                          AbFangZiIsDown);
    TrecZvk4SectionItem_Attachments Item;
    // The item starts with an empty string because this initializer is not told that the text is
    // escaped; the real content is set just below.
    Item.InitializeToText(QString(), fuAttachText1, OffsetCoefX, OffsetCoefY, 1.0f, 1.0f,
                          TZvk4AttachmentsOcupyTypes());
    // The line's text is document text already.
    Item.Text.SetABCTextFromEscapedText(Text);
    Item.Text.Transform.FromRotateAngle(ARotateAngle);
    // The worker receives the anchor's index, as the header has no location yet; -1 means there is
    // no attachment to replace.
    return CanEditAttachText(setAdd, ABasicIndex, -1, Item, TextReplaceItem);
}

// The arpeggio sign is an ordinary horizontal wave line, as long as the note is high, turned by
// -90 degrees and attached to the note.
bool TZvk4SimpleBuffer::CanAddVertWaveline(int ABasicIndex, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    if (!Basic_IsNote(ABasicIndex))
        return false;
    TZvk4Symbol* Note = Basic_GetSymbol(ABasicIndex);
    const TGPSizeF Size = GetSymbolSize_ForAttachments_SpecialForChord(Note);
    // Both values are divisors below, so a size of zero must be refused first.
    if (Size.Width <= 0.0f || Size.Height <= 0.0f)
        return false;
    const TGPRectF Bounds = Note->Bounds();
    // Offsets are in units of the symbol size, measured from half a width. With a width of 10, a
    // left edge at 0 gives -0.5 and one at -2 gives -0.7.
    const float OffsetX = Bounds.X / Size.Width - 0.5f;
    // Half of the top edge is the middle of a note that reaches from its top down to 0. A top of
    // -20 with a height of 10 gives -10 / 10 = -1.
    const float OffsetY = Bounds.Y * 0.5f / Size.Height;
    return GeneralLineSymbol_CanAdd_BasicIndex(ABasicIndex, gltWaveline, Bounds.Height, QString(), fztpMiddle, false,
                                               -90.0f, OffsetX, OffsetY, TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanAddVertWaveline_Highlight(TrecZvk4ABCTextReplaceItem& TextReplaceItem,
                                                     TrecZvk4Highlight& NewHighlight) const
{
    TextReplaceItem.SetToInvalid();
    NewHighlight = Highlight_Get();
    // NewHighlight has been set to the present highlight by now, so refusing here leaves the
    // selection alone. A highlight without a basic symbol has no note to carry the line.
    if (Highlight_IsEmpty() || Highlight_GetBasicIndex() < 0)
        return false;
    if (!CanAddVertWaveline(Highlight_GetBasicIndex(), TextReplaceItem))
        return false;
    NewHighlight = GetNewHighlightForAddAttachments();
    return true;
}

// --- colour, record and hide changes of attached texts ---------------------------------------------

bool TZvk4SimpleBuffer::CanChangeColor_AttachText(int AAttachText, TGPColor NewColor,
                                                  TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const TrecZvk4SectionItem_Attachments* Found = ItemOf(*this, AAttachText);
    if (!Found || !Found->IsText())
        return false;
    TrecZvk4SectionItem_Attachments Item = *Found;
    // Colour 0 is the request for automatic colour, so it cannot be stored as a fixed colour. The
    // record still gets a real value, the page's normal foreground.
    if (NewColor == 0)
    {
        Item.Text.bAutoColor = true;
        Item.Text.Color = ApplicationOptions_Current().Page.Color.NonHighlightedMode_GetColor_ForeGnd();
    }
    else
    {
        Item.Text.bAutoColor = false;
        Item.Text.Color = NewColor;
    }
    return RewriteItem(*this, AAttachText, Item, TextReplaceItem);
}

// Returns the record of the laid-out symbol, or nullptr when the index is not an attached text.
// The pointer is tied to that symbol and must not be kept longer than it.
const TrecZvk4SymbolAttachText* TZvk4SimpleBuffer::AttachText_GetSymbolRecPtr(int AAttachIndex) const
{
    const TZvk4SymbolAttachText* t = Attach_GetAttachText(AAttachIndex);
    return t ? &t->Rec() : nullptr;
}

// Replaces the text part and keeps the parsed header, so the attachment stays at its location and
// offset whatever the new record holds.
bool TZvk4SimpleBuffer::AttachText_CanModifyFromSymbolRec(int AAttachIndex, const TrecZvk4SymbolAttachText& ASymbolRec,
                                                          TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const TrecZvk4SectionItem_Attachments* Found = ItemOf(*this, AAttachIndex);
    if (!Found || !Found->IsText())
        return false;
    TrecZvk4SectionItem_Attachments Item = *Found;
    Item.Text = ASymbolRec;
    return RewriteItem(*this, AAttachIndex, Item, TextReplaceItem);
}

bool TZvk4SimpleBuffer::AttachText_CanHideOrShow(int AAttachIndex, bool bHide,
                                                 TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const TrecZvk4SymbolAttachText* Rec = AttachText_GetSymbolRecPtr(AAttachIndex);
    if (!Rec)
        return false;
    TrecZvk4SymbolAttachText NewRec = *Rec;
    NewRec.bHide = bHide;
    // The full record goes back with one flag changed, so the other settings stay. The edit is
    // built even if the flag already had this value.
    return AttachText_CanModifyFromSymbolRec(AAttachIndex, NewRec, TextReplaceItem);
}

// --- annotations ----------------------------------------------------------------------------------

bool TZvk4SimpleBuffer::_IsAnnotation(int AAnnotation, bool& bForNote, bool& bExtendNote, int& SymbolIndex) const
{
    // The meaning of SymbolIndex depends on bForNote: when true it is a basic index, when false
    // after success it is the attachment index of a lyric. The resets make a false return read as
    // no target.
    bForNote = false;
    bExtendNote = false;
    SymbolIndex = -1;
    TZvk4Symbol* s = Attach_GetSymbol(AAnnotation);
    const int Basic = Attach_GetBasicIndex(AAnnotation);
    TZvk4Symbol* Anchor = Basic_GetSymbol(Basic);
    if (!s || !Anchor)
        return false;
    const TGPPointF Offset = Attach_GetOffsetCoef_FromHeader(AAnnotation);
    const bool bOnNote = Basic_IsNote(Basic);
    const bool bOnBarline = Basic_IsBarline(Basic);
    // The mark must lie within half a unit to either side of its anchor, limits included, and the
    // anchor must be a note or a barline.
    if (Offset.X < -0.5f || Offset.X > 0.5f || (!bOnNote && !bOnBarline))
        return false;
    const TGPPointF Center = CenterOf(s->BoundsWithPos());
    // The mark's centre must have a Y smaller than the anchor's by more than 0.2 and less than 0.8
    // units, which is 0.5 with a tolerance of 0.3.
    const bool bVertOnNote = std::fabs(WorldToCoef_Y(Anchor->Pos().Y - Center.Y) - 0.5f) < 0.3f;

    if (Attach_IsAttachText(AAnnotation) && bOnNote)
    {
        const TZvk4SymbolAttachText* t = Attach_GetAttachText(AAnnotation);
        TGPSizeF Size;
        if (!t->IsAnnotation_Rectangle(Size) && !t->IsAnnotation_Ellispe(Size))
            return false;
        // The note is tested before the lyrics, so a shape near both counts as marking the note.
        if (bVertOnNote)
        {
            bForNote = true;
            SymbolIndex = Basic;
            return true;
        }
        for (const int Lyric : Anchor->CalcInfo.AttachmentsInfo.Lyrics.AttachIndexArray)
        {
            TZvk4Symbol* l = Attach_GetSymbol(Lyric);
            if (!l)
                continue;
            const TGPPointF c = CenterOf(l->BoundsWithPos());
            // Straight-line distance between the two centres, turned into coefficient units. The
            // first lyric nearer than 0.3 wins, and bForNote stays false to show that SymbolIndex
            // is now an attachment index.
            if (WorldToCoef_Y(std::hypot(c.X - Center.X, c.Y - Center.Y)) < 0.3f)
            {
                SymbolIndex = Lyric;
                return true;
            }
        }
        return false;
    }
    if (Attach_IsAttachExtend(AAnnotation))
    {
        char16_t c = 0;
        if (!Attach_IsAttachExtend_Detail(AAnnotation, c))
            return false;
        // Besides its code range, a glyph on a note must also match the height test. On a barline
        // the height is not looked at; the horizontal limit above is enough.
        const bool bNoteGlyph = bOnNote && bVertOnNote && ((c >= 0x0030 && c <= 0x0053) || (c >= 0x2600 && c <= 0x2623));
        const bool bBarlineGlyph = bOnBarline && c >= 0xF018 && c <= 0xF02F;
        if (!bNoteGlyph && !bBarlineGlyph)
            return false;
        // Both flags are set for a barline glyph too, so SymbolIndex may name a barline here.
        bForNote = true;
        bExtendNote = true;
        SymbolIndex = Basic;
        return true;
    }
    // The vertical offset must be exactly zero: a voice moved by even 0.01 is no annotation.
    if (Attach_IsAttachBranch(AAnnotation) && bOnNote && Offset.Y == 0.0f)
    {
        bForNote = true;
        SymbolIndex = Basic;
        return true;
    }
    return false;
}
