// Standard voltas: where a volta written into a barline may stand, and the edits that add,
// change and remove it.

#include "model/TZvk4SimpleBuffer.h"

#include "document/TZvk4ABCBuffer.h"
#include "editing/ZvkVoiceTextSpacing.h"
#include "symbols/TZvk4SymbolBarline.h"
#include "symbols/TZvk4SymbolFangZi.h"
#include "symbols/TrecZvk4FangZiTextInfo.h"

namespace
{

// These values leave the class as plain int through ErrCode. A false result with fzeNone is a
// refusal without a code of its own, such as a bad index, an empty range or a barline edit that
// failed.
enum TFangZiErr
{
    fzeNone = 0,
    fzeAtFirstMeasure = 1,
    fzeNoEnd = 2,
    fzeEndsEarlier = 3,
    fzeMeetsVolta = 4,
    fzeMultiPartLines = 5,
};

// Takes the text by value, so the caller's string stays as it was. Only the space character is
// removed, not tabs or other white space.
QString WithoutBlanks(QString AText)
{
    AText.remove(QLatin1Char(' '));
    return AText;
}

// The range covers two or more lines, one of them a non-empty line of a multi-part system.
bool SpansMultiPartLines(const TZvk4SimpleBuffer& ABuffer, const TQXRange& AMeasureRange)
{
    const TQXRange Lines = ABuffer.MeasureRange_GetLineRange(AMeasureRange);
    // A range within one line passes whatever system it belongs to; only a range that crosses a
    // line break can be refused.
    if (Lines.IsInvalidOrEmpty() || Lines.Length < 2)
        return false;
    for (int l = Lines.StartIndex; l <= Lines.GetEndIndex(); ++l)
        if (!ABuffer.Line_IsEmpty(l) && ABuffer.System_IsMultiParts_FromLineIndex(l))
            return true;
    return false;
}

} // namespace

bool TZvk4SimpleBuffer::FangZi_CanBeEndMeasure(int AMeasure) const
{
    if (!Measure_CheckIndex(AMeasure))
        return false;
    const int Last = Measure_GetLastBasicIndex(AMeasure);
    // The cast gives null when the measure's last symbol is no barline, so a measure still open at
    // its end cannot end a volta.
    const auto* B = dynamic_cast<const TZvk4SymbolBarline*>(Basic_GetSymbol(Last));
    return B && B->CanEndWithFangZi();
}

int TZvk4SimpleBuffer::FangZi_GetBarlineOfAttachTo(int AStartMeasure) const
{
    if (!Measure_CheckIndex(AStartMeasure))
        return -1;
    // The volta text hangs on the barline before its first measure. That is the measure's own left
    // barline if it has one, otherwise the right barline of the measure before; for measure 0
    // there is no measure before to ask.
    int B = Measure_GetLeftBarline(AStartMeasure);
    if (B < 0 && AStartMeasure > 0)
        B = Measure_GetRightBarline(AStartMeasure - 1);
    // Whatever is not a barline is turned into -1, the one value callers have to test for.
    return Basic_IsBarline(B) ? B : -1;
}

// The tests run in a fixed order and the first that fails sets the code, so a range that breaks
// several rules reports only the earliest. FangZi_CanAdd_FromStartMeasure sets its codes in a
// matching order; keep the two in step.
bool TZvk4SimpleBuffer::FangZi_CanAdd_FromMeasureRange(const TQXRange& AMeasureRange, int& ErrCode) const
{
    ErrCode = fzeNone;
    if (AMeasureRange.IsInvalidOrEmpty() || !Measure_CheckIndex(AMeasureRange))
        return false;
    // Measure 0 has no measure before it whose barline could carry the volta.
    if (AMeasureRange.StartIndex == 0)
    {
        ErrCode = fzeAtFirstMeasure;
        return false;
    }
    const int Last = AMeasureRange.GetEndIndex();
    if (!FangZi_CanBeEndMeasure(Last))
    {
        ErrCode = fzeNoEnd;
        return false;
    }
    // The last measure must be the only one in the range able to end a volta. For measures 2..4
    // with possible ends at 3 and 4, m = 3 is found here and the range is refused.
    for (int m = AMeasureRange.StartIndex; m < Last; ++m)
        if (FangZi_CanBeEndMeasure(m))
        {
            ErrCode = fzeEndsEarlier;
            return false;
        }
    if (FangZiInfoArray_GetItemIndex_IntersectsWithMeasureRange(AMeasureRange) >= 0)
    {
        ErrCode = fzeMeetsVolta;
        return false;
    }
    if (SpansMultiPartLines(*this, AMeasureRange))
    {
        ErrCode = fzeMultiPartLines;
        return false;
    }
    return true;
}

bool TZvk4SimpleBuffer::FangZi_CanAdd_FromStartMeasure(int AStartMeasure, int& AEndMeasure, int& ErrCode) const
{
    AEndMeasure = -1;
    ErrCode = fzeNone;
    if (!Measure_CheckIndex(AStartMeasure))
        return false;
    // Every range longer than the one ending at the first measure that can end a volta holds
    // that measure before its last (code 3), and every shorter one ends where no volta can
    // (code 2): that one range decides.
    int End = -1;
    // The scan stops at the first possible end, the start measure itself included. From measure 3,
    // if 3 and 4 cannot end a volta and 5 can, End is 5; if none can, it stays -1.
    for (int m = AStartMeasure; m < Measure_GetCount() && End < 0; ++m)
        if (FangZi_CanBeEndMeasure(m))
            End = m;
    // The code from this trial is dropped. The steps below work it out again, because they also
    // decide what AEndMeasure tells the caller.
    int Code = fzeNone;
    if (End >= 0 && FangZi_CanAdd_FromMeasureRange(TQXRange::Create2(AStartMeasure, End), Code))
    {
        AEndMeasure = End;
        return true;
    }
    // Tested before AEndMeasure is set, so a start at measure 0 leaves it at -1 even when an end
    // was found.
    if (AStartMeasure == 0)
    {
        ErrCode = fzeAtFirstMeasure;
        return false;
    }
    // From here on the call fails but still hands back the end it found. If a volta already covers
    // measure 5 in the case of 3..5, the caller gets false, end 5 and fzeMeetsVolta. A set
    // AEndMeasure is therefore no sign of success.
    AEndMeasure = End;
    if (End < 0)
    {
        ErrCode = fzeNoEnd;
        return false;
    }
    const TQXRange Range = TQXRange::Create2(AStartMeasure, End);
    if (FangZiInfoArray_GetItemIndex_IntersectsWithMeasureRange(Range) >= 0)
    {
        ErrCode = fzeMeetsVolta;
        return false;
    }
    if (SpansMultiPartLines(*this, Range))
        ErrCode = fzeMultiPartLines;
    return false;
}

namespace
{

// The barline's volta part set to AText, its style and control options kept.
bool SetBarlineFangZi(const TZvk4SimpleBuffer& ABuffer, int ABarline, const QString& AText,
                      TZvk4ABCTextReplaceItems& AItems)
{
    // Parts names the volta as the only part to change, so the rest of Value can stay at its
    // defaults without being meant as new barline settings.
    TZvk4SymbolElementEditTypes_Barline Parts;
    Parts.Include(seetbFangZi);
    TrecZvk4SymbolBarline Value;
    Value.FangZi.Initialize(AText);
    return ABuffer.CanEditSymbol_Barline(setChange, ABarline, Parts, Value, AItems);
}

} // namespace

bool TZvk4SimpleBuffer::CanAddFangZi_FromMeasureRange(const TQXRange& AMeasureRange, const QString& NewText_ABC,
                                                      TZvk4ABCTextReplaceItems& TextReplaceItems, int& ErrCode) const
{
    TextReplaceItems.clear();
    if (!FangZi_CanAdd_FromMeasureRange(AMeasureRange, ErrCode))
        return false;
    // The check above has refused measure 0, so the start measure has a measure before it whose
    // right barline can serve.
    const int Barline = FangZi_GetBarlineOfAttachTo(AMeasureRange.StartIndex);
    if (Barline < 0 || !SetBarlineFangZi(*this, Barline, NewText_ABC, TextReplaceItems))
    {
        // A failed edit must not leave items behind that a caller could apply.
        TextReplaceItems.clear();
        return false;
    }
    return true;
}

bool TZvk4SimpleBuffer::CanAddFangZi_FromStartMeasure(int AStartMeasure, const TrecZvk4FangZiTextInfo& Info,
                                                      TZvk4ABCTextReplaceItems& TextReplaceItems, int& ErrCode) const
{
    TextReplaceItems.clear();
    int End = -1;
    if (!FangZi_CanAdd_FromStartMeasure(AStartMeasure, End, ErrCode))
        return false;
    // The range found is checked again in the called method, which therefore holds for callers
    // with a range of their own as well.
    return CanAddFangZi_FromMeasureRange(TQXRange::Create2(AStartMeasure, End), GetABCTextFromInfo(Info),
                                         TextReplaceItems, ErrCode);
}

bool TZvk4SimpleBuffer::CanAddFangZi_FromBasicIndex(int ABasicIndex, const TrecZvk4FangZiTextInfo& Info,
                                                    TZvk4ABCTextReplaceItems& TextReplaceItems, int& ErrCode) const
{
    TextReplaceItems.clear();
    ErrCode = fzeNone;
    if (!Basic_CheckIndex(ABasicIndex))
        return false;
    // The start measure is derived from the symbol, and the end is then searched for from there;
    // the caret version uses this same path.
    const int Start = FangZi_GetStartMeasureFromBasicIndex(ABasicIndex);
    if (Start < 0)
        return false;
    return CanAddFangZi_FromStartMeasure(Start, Info, TextReplaceItems, ErrCode);
}

bool TZvk4SimpleBuffer::CanAddFangZi_FromCaret(const TrecZvk4FangZiTextInfo& Info,
                                               TZvk4ABCTextReplaceItems& TextReplaceItems, int& ErrCode) const
{
    return CanAddFangZi_FromBasicIndex(GetBasicIndexOfCaret(), Info, TextReplaceItems, ErrCode);
}

bool TZvk4SimpleBuffer::CanAddFangZi_FromSelection(const TrecZvk4FangZiTextInfo& Info,
                                                   TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                   TrecZvk4Selection& NewSelection, int& ErrCode) const
{
    TextReplaceItems.clear();
    // The current selection is handed back on failure. Only after the edit has been built is it
    // replaced by the empty one.
    NewSelection = InternalStatus.Selection;
    ErrCode = fzeNone;
    if (Selection_IsEmpty())
        return false;
    const TQXRange Measures = Selection_GetMeasureRange(false);
    if (Measures.IsInvalidOrEmpty() || !Measure_CheckIndex(Measures))
        return false;
    if (!CanAddFangZi_FromMeasureRange(Measures, Info.RealText, TextReplaceItems, ErrCode))
        return false;
    NewSelection = Selection_GetEmpty();
    return true;
}

// The edit type decides which arguments count. Change and remove find the volta by its attach
// index AFangZi and ignore MeasureRange; add uses MeasureRange and ignores AFangZi. On success the
// list holds the edit to apply; the buffer itself is not touched.
bool TZvk4SimpleBuffer::CanEditFangZi_MeasureRange(TZvk4SymbolEditType AEditType, const TQXRange& MeasureRange,
                                                   int AFangZi, const QString& NewText_ABC,
                                                   TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                   bool bRemoveDuplicateWhenAdd) const
{
    TextReplaceItems.clear();
    if (!FABCBuffer)
        return false;
    TrecZvk4ABCTextReplaceItem Item;
    if (AEditType == setChange || AEditType == setRemove)
    {
        // The index may belong to another kind of attachment, whose text must not be overwritten
        // as if it were a volta.
        if (!dynamic_cast<const TZvk4SymbolFangZi*>(Attach_GetSymbol(AFangZi)))
            return false;
        const TQXRange R = GetABCTextRangeFromAttachIndex(AFangZi, TGPPointF(0.0f, 0.0f));
        if (R.IsInvalidOrEmpty())
            return false;
        if (AEditType == setRemove)
            Item.InitializeForDelete(R);
        else
        {
            // Blanks would end the volta text early: the rest would read as voice symbols.
            const QString Text = QLatin1Char('[') + WithoutBlanks(NewText_ABC) + QLatin1Char(' ');
            // NewText_ABC is given without its bracket. A text of "1, 3" is built as "[1,3 ",
            // where the added blank at the end closes the volta text.
            Item.InitializeForReplace(R, VoiceText_FitToPlace(FABCBuffer->GetABCText(), R, Text));
        }
        TextReplaceItems.append(Item);
        return true;
    }
    if (AEditType != setAdd)
        return false;
    // Measure 0 is refused here, which the lookup of the measure before the start further down
    // depends on.
    if (MeasureRange.IsInvalidOrEmpty() || !Measure_CheckIndex(MeasureRange) || MeasureRange.StartIndex == 0 ||
        !FangZi_CanBeEndMeasure(MeasureRange.GetEndIndex()))
        return false;
    for (const TrecZvk4FangZiInfoItem& F : FangZiInfoArray)
    {
        // With the flag set, adding over a volta of exactly the same range deletes it, so the same
        // command turns it on and off. Without the flag the same range falls through to the
        // intersection test and is refused.
        if (F.MeasureIndexRange == MeasureRange && bRemoveDuplicateWhenAdd)
        {
            const TQXRange R = GetABCTextRangeFromAttachIndex(F.GetAttachIndex(), TGPPointF(0.0f, 0.0f));
            if (R.IsInvalidOrEmpty())
                return false;
            Item.InitializeForDelete(R);
            TextReplaceItems.append(Item);
            return true;
        }
        if (F.MeasureIndexRange.IntersectsWith(MeasureRange))
            return false;
    }
    const int First = Measure_GetFirstBasicIndex(MeasureRange.StartIndex);
    // The barline may open the start measure or close the one before; the first symbol is tried
    // first.
    const int Barline = Basic_IsBarline(First) ? First : Measure_GetLastBasicIndex(MeasureRange.StartIndex - 1);
    if (!Basic_IsBarline(Barline) || !SetBarlineFangZi(*this, Barline, NewText_ABC, TextReplaceItems))
    {
        TextReplaceItems.clear();
        return false;
    }
    return true;
}

bool TZvk4SimpleBuffer::CanAddFangZi_Selection(TZvk4SymbolEditType /*AEditType*/, const QString& NewText_ABC,
                                               TZvk4ABCTextReplaceItems& TextReplaceItems,
                                               TrecZvk4Selection& NewSelection) const
{
    TextReplaceItems.clear();
    NewSelection = InternalStatus.Selection;
    if (Selection_IsEmpty())
        return false;
    // The edit type passed in is ignored, as this method only adds. With the duplicate flag false,
    // a volta already on the same measures is a refusal and not a removal.
    if (!CanEditFangZi_MeasureRange(setAdd, Selection_GetMeasureRange(false), -1, NewText_ABC, TextReplaceItems,
                                    false))
        return false;
    NewSelection = Selection_GetEmpty();
    return true;
}

bool TZvk4SimpleBuffer::CanChangeOrRemoveFangZi_Highlight(TZvk4SymbolEditType AEditType, const QString& NewText_ABC,
                                                          TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                          TrecZvk4Highlight& NewHighlight) const
{
    TextReplaceItems.clear();
    NewHighlight = InternalStatus.Highlight;
    if (Highlight_IsEmpty())
        return false;
    // Change and remove do not read the range. Its start at 0 makes an add fail, so only those two
    // types can succeed here.
    if (!CanEditFangZi_MeasureRange(AEditType, TQXRange(0, 0), Highlight_GetAttachIndex(), NewText_ABC,
                                    TextReplaceItems, false))
        return false;
    // Only the caller's copy is cleared; the highlight in InternalStatus stays until the caller
    // applies the new one.
    NewHighlight.Clear();
    return true;
}

bool TZvk4SimpleBuffer::CanAddFangZi_FromCaret_AutoVerseNumber(TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                               int& ErrCode) const
{
    TrecZvk4FangZiTextInfo Info;
    // A new verse number of 2 gives the text "2.".
    Info.RealText = QStringLiteral("%1.").arg(FangZi_GetNewVerseNumber_FromCaret());
    return CanAddFangZi_FromCaret(Info, TextReplaceItems, ErrCode);
}

bool TZvk4SimpleBuffer::CanAddFangZi_FromSelection_AutoVerseNumber(TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                                   TrecZvk4Selection& NewSelection,
                                                                   int& ErrCode) const
{
    TextReplaceItems.clear();
    NewSelection = InternalStatus.Selection;
    ErrCode = fzeNone;
    if (Selection_IsEmpty())
        return false;
    // The measures are needed before the edit is tried, since the verse number depends on the
    // start measure. The called method reads the selection again for itself.
    const TQXRange Measures = Selection_GetMeasureRange(false);
    if (Measures.IsInvalidOrEmpty())
        return false;
    TrecZvk4FangZiTextInfo Info;
    Info.RealText = QStringLiteral("%1.").arg(FangZi_GetNewVerseNumber_FromStartMeasure(Measures.StartIndex));
    return CanAddFangZi_FromSelection(Info, TextReplaceItems, NewSelection, ErrCode);
}
