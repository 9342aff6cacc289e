// Barlines as a class of symbols: repeat signs of several dots, barlines inserted and deleted
// in bulk, barlines placed by a meter, and 2/4 measures merged into 4/4 and split back.

#include "model/TZvk4SimpleBuffer.h"

#include "document/TZvk4ABCBuffer.h"
#include "document/TrecZvk4HorzLocation.h"
#include "editing/ZvkVoiceTextSpacing.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "model/TrecParamsForInsertBasicSymbolAndAttachExtend.h"
#include "symbols/TZvk4SymbolBarline.h"
#include "symbols/ZvkMultiDotsRepeatGlyphs.h"

#include <algorithm>
#include <cmath>

namespace
{
// Slack in beats for sums of float durations, which rarely come out exact: a measure built from
// triplets may add up to 3.9999 and must still count as 4.
constexpr float cDVTolerance = 0.01f;

// The hidden repeat barline of zero width under a glyph of several dots.
const QString& MultiDotsBarlineText(bool bStart)
{
    // Function-local statics, so the reference handed back stays valid after the call and each
    // text is built once.
    static const QString start = QStringLiteral(" |:{C:0,None} ");
    static const QString end = QStringLiteral(" :|{C:0,None} ");
    return bStart ? start : end;
}

// The glyph record of a multi-dot repeat: a third of the main digit height, occupying no space.
TrecZvk4SymbolAttachExtend MultiDotsGlyphRec(char16_t AUnicode)
{
    const float Scale = GetMainDigitHeight_Third();
    TrecZvk4SymbolAttachExtend Rec;
    Rec.Initialize(AUnicode, Scale, Scale, TZvk4AttachmentsOcupyTypes());
    return Rec;
}

// AValue is a whole multiple of AUnit (above 0) within the tolerance.
bool IsWholeMultiple(float AValue, float AUnit)
{
    // The distance to the nearest whole ratio is scaled back by AUnit, so the tolerance is
    // measured in beats and not in measures. With AUnit 4, a value of 7.995 gives a ratio of
    // 1.99875 and a distance of 0.005, which passes; a value of 7 gives a distance of 1, which
    // fails.
    const float Ratio = AValue / AUnit;
    return std::fabs(Ratio - std::round(Ratio)) * AUnit <= cDVTolerance;
}
} // namespace

// --- multi-dot repeat barlines -------------------------------------------------------------------------

bool TZvk4SimpleBuffer::CanInsertMultiDotsRepeatBarline(int InsertPos, bool bStart, int DotsCount,
                                                        TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    // Emptied before the first check, so a caller that gets false is not left with the items of an
    // earlier call.
    TextReplaceItems.clear();
    if (!Basic_CheckIndex(InsertPos))
        return false;
    // A glyph of 0 means there is no sign for this side and number of dots, and the insert is
    // refused before any text is built.
    const char16_t Glyph = MultiDotsRepeatBarline_GetUnicode_FrombStartAndDotsCount(bStart, DotsCount);
    if (Glyph == 0)
        return false;
    // The barline and its glyph go in together: the hidden barline carries the meaning of the
    // repeat and the attached glyph is what is seen. The zero offset puts the glyph right on the
    // barline.
    TrecParamsForInsertBasicSymbolAndAttachExtend Params;
    Params.sABCTextForBasicSymbol = MultiDotsBarlineText(bStart);
    Params.SymbolRec_AttachExtend = MultiDotsGlyphRec(Glyph);
    Params.AttachPosCoef = TGPPointF(0.0f, 0.0f);
    return CanInsertBasicSymbolAndAttachExtend(InsertPos, Params, TextReplaceItems);
}

// Turns an existing barline into another style, to or from a multi-dot repeat. It first builds the
// edit of the barline itself, then at most one edit of the attached glyph, depending on whether
// the old and the new barline are multi-dot. BarlineStyle_New is ignored when bIsMultiDots_New is
// set, as the style then follows from the side.
bool TZvk4SimpleBuffer::CanChangeBarline_WithMultiDotsRepeat(int ABarline, TZvk4BarlineStyle BarlineStyle_New,
                                                             bool bIsMultiDots_New, bool MultiDots_bStart_New,
                                                             int MultiDots_DotsCount_New,
                                                             TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    // The cast also covers an index whose symbol is of another kind: it gives null and the change
    // is refused.
    const auto* Barline = dynamic_cast<const TZvk4SymbolBarline*>(Basic_GetSymbol(ABarline));
    if (!Barline)
        return false;
    char16_t Glyph = 0;
    if (bIsMultiDots_New)
    {
        // Looked up before anything is edited, so an unsupported number of dots leaves the barline
        // as it is.
        Glyph = MultiDotsRepeatBarline_GetUnicode_FrombStartAndDotsCount(MultiDots_bStart_New,
                                                                         MultiDots_DotsCount_New);
        if (Glyph == 0)
            return false;
    }
    bool bOldStart = false;
    int OldDots = 0;
    int OldExtend = -1;
    // Tells whether the barline carries a multi-dot glyph now. OldExtend is the attachment to
    // alter or delete below, and is used only when this returned true.
    const bool bOldMultiDots = Basic_WithMultiDotsRepeat(ABarline, bOldStart, OldDots, OldExtend);

    // A copy of the whole record, so that whatever is not set below stays as it was on the
    // barline.
    TrecZvk4SymbolBarline Value = Barline->Rec();
    if (bIsMultiDots_New)
    {
        // The barline under a glyph is hidden, otherwise its own repeat sign would be drawn as
        // well as the glyph. The other branch shows it again, since a former multi-dot barline was
        // hidden.
        Value.BarlineStyle = MultiDots_bStart_New ? blsRepeatStart : blsRepeatEnd;
        Value.ControlOptions.SetHided(true);
    }
    else
    {
        Value.BarlineStyle = BarlineStyle_New;
        Value.ControlOptions.SetHided(false);
    }
    // Without the barline edit the glyph is not touched either, because a glyph without its hidden
    // barline, or the reverse, would no longer match.
    if (!CanEditSymbol_Barline(setChange, ABarline, TZvk4SymbolElementEditTypes_Barline(), Value, TextReplaceItems))
    {
        TextReplaceItems.clear();
        return false;
    }
    TrecZvk4ABCTextReplaceItem Item;
    // Multi-dot to multi-dot keeps the attachment and swaps its character. Changing to multi-dot
    // adds a new glyph, changing away from it deletes the old one, and plain to plain needs
    // nothing more.
    if (bIsMultiDots_New && bOldMultiDots)
    {
        if (CanEditAttachExtend_ChangeFirstChar(OldExtend, Glyph, Item))
            ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    }
    else if (bIsMultiDots_New)
    {
        if (CanAddAttachExtend_FromSymbolRec(MultiDotsGlyphRec(Glyph), ABarline, TGPPointF(0.0f, 0.0f), Item))
            ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    }
    else if (bOldMultiDots)
    {
        if (CanDeleteAttachmentsSymbol(OldExtend, Item))
            ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    }
    return true;
}

// --- barlines in bulk ----------------------------------------------------------------------------------

bool TZvk4SimpleBuffer::CanInsertBarlines(const QList<int>& InsertPosArray,
                                          TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (InsertPosArray.isEmpty() || !FABCBuffer)
        return false;
    // The insert places are all worked out against this one unchanged text, so no offset has to
    // allow for the barlines inserted before it.
    const QString& Doc = FABCBuffer->GetABCText();
    const QString BarlineText = QStringLiteral(" | ");
    for (const int Pos : InsertPosArray)
    {
        // InsertPosArray holds symbol indexes, and a barline goes in front of the symbol it names.
        // An index without a place in the text is passed over.
        const int P = _GetABCTextInsertPosFromBufferInsertPos(Pos);
        if (P < 0)
            continue;
        TrecZvk4ABCTextReplaceItem Item;
        // The barline text is fitted to what stands around the insert place, an empty range at P.
        Item.InitializeForInsert(P, VoiceText_FitToPlace(Doc, TQXRange(P, 0), BarlineText));
        ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    }
    if (TextReplaceItems.isEmpty())
        return false;

    // Every attachment moves on by the barlines that go in at or before its symbol.
    TrecZvk4ABCTextReplaceItem Item;
    for (int i = 0; i < Attach_GetCount(); ++i)
    {
        if (!Attach_IsAttachments(i))
            continue;
        const int Basic = Attach_GetBasicIndex(i);
        if (Basic < 0)
            continue;
        // This search needs InsertPosArray in ascending order. With positions 4 and 8, an
        // attachment on symbol 3 gives 0 and stays, one on symbol 4 gives 1 and moves to 5, and
        // one on symbol 8 gives 2 and moves to 10.
        const int K = int(std::upper_bound(InsertPosArray.cbegin(), InsertPosArray.cend(), Basic) -
                          InsertPosArray.cbegin());
        if (K == 0)
            continue;
        TrecZvk4HorzLocation Location;
        Location.InitializeToAbsLocate_BasicIndex(Basic + K);
        if (Attachments_CanChangeHorzLocation(i, Location, Item))
            TextReplaceItems.append(Item);
    }
    TZvk4ABCTextReplaceItems Verses;
    LyricVersePrefix_SetHorzLocation_AllVerses(2, Verses);
    TextReplaceItems += Verses;
    return true;
}

// Takes symbol indexes and does not check that they are barlines; that is up to the caller.
// Success is judged by whether any text change came out.
bool TZvk4SimpleBuffer::CanDeleteBarlines(QList<int>& ABasicSymbolArray,
                                          TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    bool bAttached = false;
    CanDeleteBasicSymbolArray(ABasicSymbolArray, bAttached, TextReplaceItems);
    return !TextReplaceItems.isEmpty();
}

// Adds up the note lengths over the whole range and puts a barline after each note that ends
// exactly on a multiple of the measure length. The sum is not restarted, so a note that crosses a
// measure's end gets no barline but later ones still fall right: in 4/4, lengths 3, 2, 3 give sums
// 3, 5, 8 and one barline after the third note.
bool TZvk4SimpleBuffer::CanInsertBarlinesByMeter_FromBasicIndexRange(const TQXRange& ABasicIndexRange,
                                                                     const TrecZvk4Meter& AMeter,
                                                                     int& BarlinesCountToInsert,
                                                                     TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    BarlinesCountToInsert = 0;
    if (!ABasicIndexRange.IsNonEmpty() || !Basic_CheckIndex(ABasicIndexRange) || !AMeter.IsValidAndNonFreeBeat())
        return false;
    const float L = AMeter.GetFullDV();
    if (L <= 0.0f)
        return false;
    const int Last = ABasicIndexRange.GetEndIndex();
    QList<int> Positions;
    float S = 0.0f;
    for (int i = ABasicIndexRange.StartIndex; i <= Last; ++i)
    {
        if (!Basic_IsNote(i))
            continue;
        const float DV = Basic_GetDV(i);
        // A note of no length does not move the count on.
        if (DV <= 0.0f)
            continue;
        S += DV;
        if (!IsWholeMultiple(S, L))
            continue;
        // The barline goes right after the note unless something between it and the next note
        // moves or cancels it.
        int E = i + 1;
        bool bCancelled = false;
        for (int j = i + 1; j <= Last && !Basic_IsNote(j); ++j)
        {
            // A barline already stands before the next note, so a second one would make an empty
            // measure.
            if (Basic_IsBarline(j))
            {
                bCancelled = true;
                break;
            }
            // The end marker of an accompaniment belongs to the measure it closes, so the barline
            // goes behind it.
            if (Basic_IsAccompMarker_End(j))
                E = j + 1;
        }
        if (bCancelled)
            continue;
        Positions.append(E);
        ++BarlinesCountToInsert;
    }
    if (Positions.isEmpty())
        return false;
    // Positions grows with i and each place lies at or before the next note, so it is in the
    // ascending order that CanInsertBarlines relies on.
    return CanInsertBarlines(Positions, TextReplaceItems);
}

// --- 2/4 and 4/4 -----------------------------------------------------------------------------------------

bool TZvk4SimpleBuffer::ChangeMeter_24To44_FromMeasureRange(const TQXRange& AMeasureRange,
                                                            TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!AMeasureRange.IsNonEmpty() || !Measure_CheckIndex(AMeasureRange))
        return false;
    QList<int> Barlines;
    float S = 0.0f;
    for (int m = AMeasureRange.StartIndex; m <= AMeasureRange.GetEndIndex(); ++m)
    {
        // S is the length gathered since the last barline that stays. Two measures of 2 beats give
        // 2, whose right barline goes, and then 4, whose right barline stays and restarts the
        // count.
        S += Measure_GetDVSum(m);
        if (S < 4.0f - cDVTolerance)
        {
            const int Right = Measure_GetRightBarline(m);
            if (Right >= 0)
                Barlines.append(Right);
        }
        else
            S = 0.0f;
    }
    if (Barlines.isEmpty())
        return false;
    return CanDeleteBarlines(Barlines, TextReplaceItems);
}

bool TZvk4SimpleBuffer::ChangeMeter_44To24_FromMeasureRange(const TQXRange& AMeasureRange,
                                                            TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!AMeasureRange.IsNonEmpty() || !Measure_CheckIndex(AMeasureRange))
        return false;
    QList<int> Positions;
    float S = 0.0f;
    for (int m = AMeasureRange.StartIndex; m <= AMeasureRange.GetEndIndex(); ++m)
    {
        // Measures are gathered until they exceed 2 beats; a measure that fits is left whole and
        // its length carried over.
        const float A = Measure_GetDVSum(m);
        S += A;
        if (S <= 2.0f + cDVTolerance)
            continue;
        // Back to the length before this measure, so that S plus the length ahead of a symbol
        // gives that symbol's distance from the start of the count. For a full 4/4 measure S is 0
        // and the barline goes before the symbol that has 2 beats ahead of it.
        S -= A;
        const TQXRange Range = Measure_GetBasicIndexRange(m);
        for (int b = Range.StartIndex; b <= Range.GetEndIndex(); ++b)
        {
            // A barline never goes in front of a barline.
            if (Basic_IsBarline(b))
                continue;
            if (S + Basic_GetDVSumWithinMeasure_Before(b) < 2.0f - cDVTolerance)
                continue;
            // When the split point is the start of the measure, a barline stands there already and
            // none is added.
            if (!Basic_IsBarline(b - 1))
                Positions.append(b);
            break;
        }
        S = 0.0f;
    }
    if (Positions.isEmpty())
        return false;
    return CanInsertBarlines(Positions, TextReplaceItems);
}

bool TZvk4SimpleBuffer::ChangeMeter_24To44_FromSelection(TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                         TrecZvk4Selection& NewSelection) const
{
    // On failure NewSelection is left as the caller passed it.
    if (!ChangeMeter_24To44_FromMeasureRange(Selection_GetMeasureRange(true), TextReplaceItems))
        return false;
    // Deleting barlines shifts the symbol indexes behind them, so the old selection would cover
    // other symbols.
    NewSelection = Selection_GetEmpty();
    return true;
}

bool TZvk4SimpleBuffer::ChangeMeter_44To24_FromSelection(TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                         TrecZvk4Selection& NewSelection) const
{
    if (!ChangeMeter_44To24_FromMeasureRange(Selection_GetMeasureRange(true), TextReplaceItems))
        return false;
    // The new barlines shift the indexes as well, so the selection is emptied here too.
    NewSelection = Selection_GetEmpty();
    return true;
}
