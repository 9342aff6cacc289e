/*
 * Decides which repeat kind an attachment shows and which measure a repeat mark belongs to,
 * judging the measure by where the mark is drawn. The lookups from an attachment or a basic symbol
 * take one edge of its box and hand it to a shared search over the measure centres of its line.
 * When the mark lies beyond the outermost centre, the search reports this through two flags, and
 * the system-measure variants use them to step into the neighbouring column. Separate tests tell
 * whether a measure ends in a repeat-like barline and whether a braced system carries repeat dots.
 */
#include "model/TZvk4SimpleBuffer.h"

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "symbols/TZvk4SymbolAttachOften.h"
#include "symbols/TZvk4SymbolBarline.h"
#include "symbols/TrecZvk4SystemLineInfoItem.h"

#include <cmath>
#include <limits>

namespace {

// The repeat kind shown by a single extend glyph; agitoHuanQi for any other glyph.
TZvk4AttachmentsGroupItemType_Often RepeatKindOfExtendChar(char16_t c)
{
    struct TPair
    {
        char16_t Char;
        TZvk4AttachmentsGroupItemType_Often Kind;
    };
    // Each code occurs once, so the order of the pairs does not affect the lookup. A combined
    // glyph maps to one combined kind, for instance 0xF046 to agitoRepeat_DS13, which the range
    // scan later splits into two signs.
    static constexpr TPair Pairs[] = {
        {0x0070, agitoRepeat_DS},       {0x0071, agitoRepeat_DC},       {0x0072, agitoRepeat_Fine},
        {0x0073, agitoRepeat_Coda},     {0x0074, agitoRepeat_Segno},    {0xF040, agitoRepeat_DS1},
        {0xF041, agitoRepeat_DS2},      {0xF042, agitoRepeat_Segno1},   {0xF043, agitoRepeat_Segno2},
        {0xF044, agitoRepeat_DS3},      {0xF045, agitoRepeat_DS12},     {0xF046, agitoRepeat_DS13},
        {0xF047, agitoRepeat_DS23},     {0xF048, agitoRepeat_Segno3},   {0xF049, agitoRepeat_Segno12},
        {0xF04A, agitoRepeat_Segno13},  {0xF04B, agitoRepeat_Segno23},  {0xF079, agitoRepeat_DS123},
        {0xF07A, agitoRepeat_Segno123},
    };
    for (const TPair& p : Pairs)
        if (p.Char == c)
            return p.Kind;
    return agitoHuanQi;
}

} // namespace

// Reads the play option anew on each call, so the same attachment can give another kind once the
// option changes.
TZvk4AttachmentsGroupItemType_Often TZvk4SimpleBuffer::Attatch_GetRepeatSymbolType_DCDS(int AAttachIndex) const
{
    return Attatch_GetRepeatSymbolType_DCDS(AAttachIndex,
                                            ApplicationOptions_Current().Play.bRecognizeExtendSymbol_Repeat);
}

TZvk4AttachmentsGroupItemType_Often TZvk4SimpleBuffer::Attatch_GetRepeatSymbolType_DCDS(
    int AAttachIndex, bool bRecognizeExtendSymbol_Repeat) const
{
    const TZvk4Symbol* S = Attach_GetSymbol(AAttachIndex);
    if (!S)
        return agitoHuanQi;
    // An often-used sign reports its item type as it is, whatever the flag says; the flag matters
    // only for extend glyphs.
    if (const auto* Often = dynamic_cast<const TZvk4SymbolAttachOften*>(S))
        return Often->ItemType();
    char16_t c = 0;
    if (bRecognizeExtendSymbol_Repeat && Attach_IsAttachExtend_Detail(AAttachIndex, c))
        return RepeatKindOfExtendChar(c);
    return agitoHuanQi;
}

// Looks only at the last basic symbol of the measure, so a measure that does not end in a barline
// gives false, whatever else it contains.
bool TZvk4SimpleBuffer::BarlineHasRepeatSymbol(int AMeasure) const
{
    const int Last = Measure_GetLastBasicIndex(AMeasure);
    const auto* Barline = dynamic_cast<const TZvk4SymbolBarline*>(Basic_GetSymbol(Last));
    if (!Barline)
        return false;
    // These styles settle the answer by themselves. Final and double bars count here too, although
    // the range scan makes no sign from them.
    switch (Barline->Style())
    {
    case blsRepeatStart:
    case blsRepeatEnd:
    case blsFinal:
    case blsDouble:
    case blsRepeatBoth:
        return true;
    default:
        break;
    }
    // For the other styles the answer depends on what hangs on the barline itself: a volta, or an
    // attachment that shows a repeat kind. Signs attached to the notes of the measure are not
    // considered.
    const TrecZvk4CalcInfo_AttachmentsInfo& Info = Barline->CalcInfo.AttachmentsInfo;
    if (!Info.FangZis.IsEmpty())
        return true;
    // Extend glyphs count here whatever the play option says.
    for (int k : Info.Attachments.AttachIndexArray)
        if (Attach_IsFangZi(k) || Attatch_GetRepeatSymbolType_DCDS(k, true) != agitoHuanQi)
            return true;
    return false;
}

// Returns the measure of this line that a mark at PosX belongs to, or -1 if the line is invalid or
// has no measures. A closing mark goes to the last measure whose centre lies left of it, an
// opening mark to the first whose centre lies right of it. At most one of the two flags is set.
int TZvk4SimpleBuffer::GetMeasureIndexForRepeatSymbol_FromX(int ALineIndex, float PosX,
                                                            bool bThisSymbolIsAtMeasureEnd,
                                                            bool& bSymbolAtMeasureEndButPosXAtLineStart,
                                                            bool& bSymbolAtMeasureStartButPosXAtLineEnd) const
{
    bSymbolAtMeasureEndButPosXAtLineStart = false;
    bSymbolAtMeasureStartButPosXAtLineEnd = false;
    if (!Line_CheckIndex(ALineIndex) || Line_IsEmpty(ALineIndex))
        return -1;
    const TQXRange Measures = Line_GetMeasureRange(ALineIndex);
    if (Measures.IsInvalidOrEmpty())
        return -1;
    // A measure without a placed symbol has no centre, and so compares with nothing.
    auto Centre = [&](int AMeasure) {
        // The centre is halfway between the left edge of the first symbol and the right edge of
        // the last: edges at 100 and 180 give 140.
        TZvk4Symbol* First = Basic_GetSymbol(Measure_GetFirstBasicIndex(AMeasure));
        TZvk4Symbol* Last = Basic_GetSymbol(Measure_GetLastBasicIndex(AMeasure));
        if (!First || !Last)
            return std::numeric_limits<float>::quiet_NaN();
        return (First->BoundsWithPos().X + Last->BoundsWithPos().GetRight()) / 2.0f;
    };
    if (bThisSymbolIsAtMeasureEnd)
    {
        // With centres 140 and 240, a closing mark at 200 skips measure 1 and matches measure 0.
        // The negated comparison is deliberate in effect: any comparison with NaN is false, so a
        // measure without a centre is accepted, whereas PosX > Centre(m) would pass over it.
        for (int m = Measures.GetEndIndex(); m >= Measures.StartIndex; --m)
            if (!(PosX <= Centre(m)))
                return m;
        // The mark lies at or left of the first centre, so it closes something that ended on the
        // line before. The first measure is returned as a base and the flag tells the caller to
        // step back.
        bSymbolAtMeasureEndButPosXAtLineStart = true;
        return Measures.StartIndex;
    }
    // The mirror case: with centres 140 and 240 an opening mark at 200 gives measure 1. One at 250
    // is past both, so the last measure is returned with the line-end flag. A mark exactly on a
    // centre does not match that measure in either direction.
    for (int m = Measures.StartIndex; m <= Measures.GetEndIndex(); ++m)
        if (!(PosX >= Centre(m)))
            return m;
    bSymbolAtMeasureStartButPosXAtLineEnd = true;
    return Measures.GetEndIndex();
}

// The flags are cleared before the symbol is looked up, so they are valid even when -1 is
// returned.
int TZvk4SimpleBuffer::GetMeasureIndexForRepeatSymbol_FromAttachIndex(int AAttachIndex,
                                                                      bool bThisSymbolIsAtMeasureEnd,
                                                                      bool& bSymbolAtMeasureEndButPosXAtLineStart,
                                                                      bool& bSymbolAtMeasureStartButPosXAtLineEnd) const
{
    bSymbolAtMeasureEndButPosXAtLineStart = false;
    bSymbolAtMeasureStartButPosXAtLineEnd = false;
    TZvk4Symbol* S = Attach_GetSymbol(AAttachIndex);
    if (!S)
        return -1;
    // Closing marks are measured by their right edge and opening marks by their left, so a wide
    // sign is judged by the side that faces the end or start of its passage.
    const TGPRectF Box = S->BoundsWithPos();
    return GetMeasureIndexForRepeatSymbol_FromX(GetLineIndexFromAttachIndex(AAttachIndex),
                                                bThisSymbolIsAtMeasureEnd ? Box.GetRight() : Box.X,
                                                bThisSymbolIsAtMeasureEnd, bSymbolAtMeasureEndButPosXAtLineStart,
                                                bSymbolAtMeasureStartButPosXAtLineEnd);
}

int TZvk4SimpleBuffer::GetMeasureIndexForRepeatSymbol_FromBasicIndex(int ABasicIndex, bool bThisSymbolIsAtMeasureEnd,
                                                                     bool& bSymbolAtMeasureEndButPosXAtLineStart,
                                                                     bool& bSymbolAtMeasureStartButPosXAtLineEnd) const
{
    bSymbolAtMeasureEndButPosXAtLineStart = false;
    bSymbolAtMeasureStartButPosXAtLineEnd = false;
    TZvk4Symbol* S = Basic_GetSymbol(ABasicIndex);
    if (!S)
        return -1;
    // Same choice of edge as for attachments. A barline from 148 to 152 between centres 100 and
    // 200 therefore opens the measure on its right and closes the one on its left.
    const TGPRectF Box = S->BoundsWithPos();
    return GetMeasureIndexForRepeatSymbol_FromX(GetLineIndexFromBasicIndex(ABasicIndex),
                                                bThisSymbolIsAtMeasureEnd ? Box.GetRight() : Box.X,
                                                bThisSymbolIsAtMeasureEnd, bSymbolAtMeasureEndButPosXAtLineStart,
                                                bSymbolAtMeasureStartButPosXAtLineEnd);
}

namespace {

// A mark drawn beyond the first (last) centre of its line moves to the neighbouring column
// when that column is one the caller looks at.
int SystemMeasureOfRepeatMark(const TZvk4SimpleBuffer& B, int AMeasure, bool bAtLineStart, bool bAtLineEnd,
                              const TQXRange& ASystemMeasureRange)
{
    if (AMeasure < 0)
        return -1;
    int s = B.System_GetSystemMeasureIndexFromMeasureIndex(AMeasure);
    // With a range of 4..9, column 6 flagged at the line start becomes 5, while column 4 stays 4
    // because 3 is outside the range.
    if (s >= 0 && bAtLineStart && ASystemMeasureRange.Include(s - 1))
        s = s - 1;
    if (s >= 0 && bAtLineEnd && ASystemMeasureRange.Include(s + 1))
        return s + 1;
    return s;
}

} // namespace

// Turns the two flags into a final system column, so callers need not know about line breaks. A
// result of -1 means the mark could not be placed.
int TZvk4SimpleBuffer::GetSystemMeasureIndexForRepeatSymbol_FromAttachIndex(int AAttachIndex,
                                                                            bool bThisSymbolIsAtMeasureEnd,
                                                                            const TQXRange& ASystemMeasureRange) const
{
    bool bAtLineStart = false;
    bool bAtLineEnd = false;
    const int m = GetMeasureIndexForRepeatSymbol_FromAttachIndex(AAttachIndex, bThisSymbolIsAtMeasureEnd,
                                                                 bAtLineStart, bAtLineEnd);
    return SystemMeasureOfRepeatMark(*this, m, bAtLineStart, bAtLineEnd, ASystemMeasureRange);
}

int TZvk4SimpleBuffer::GetSystemMeasureIndexForRepeatSymbol_FromBasicIndex(int ABasicIndex,
                                                                           bool bThisSymbolIsAtMeasureEnd,
                                                                           const TQXRange& ASystemMeasureRange) const
{
    bool bAtLineStart = false;
    bool bAtLineEnd = false;
    const int m = GetMeasureIndexForRepeatSymbol_FromBasicIndex(ABasicIndex, bThisSymbolIsAtMeasureEnd,
                                                                bAtLineStart, bAtLineEnd);
    return SystemMeasureOfRepeatMark(*this, m, bAtLineStart, bAtLineEnd, ASystemMeasureRange);
}

// --- repeat dots across a braced system ----------------------------------------------------------

bool TZvk4SimpleBuffer::SystemLineIncludeRepeatDots(int ASystemLine, int& AttachIndexForFirstPartRepeatDot) const
{
    // Stays -1 on every false return, so the index may be used only after a true result.
    AttachIndexForFirstPartRepeatDot = -1;
    if (!System_CheckSystemLineIndex(ASystemLine))
        return false;
    const int Brace = System_GetBraceFromSystemLineIndex(ASystemLine);
    const TZvk4Symbol* Basic = Attach_GetBasicSymbol(Brace);
    if (!Basic)
        return false;
    // The reference height is the digit middle of the line the brace belongs to. The brace's
    // anchor symbol may carry several repeat dots, and only those at this height count.
    const float y = Line_GetDigitMiddle(GetLineIndexFromAttachIndex(Brace));
    for (int k : Basic->CalcInfo.AttachmentsInfo.GetAllAttachIndexArray())
    {
        if (!Attach_IsRepeatDotsForSystem(k))
            continue;
        const TGPRectF Box = Attach_GetSymbol(k)->BoundsWithPos();
        // Compares the vertical centre of the dots with the digit middle, after converting the
        // distance from world units to the coefficient scale. A box with Y 90 and height 20 has
        // its centre at 100. The first dots closer than 1 win.
        if (std::fabs(WorldToCoef_Y(y - (Box.Y + Box.Height / 2.0f))) < 1.0f)
        {
            AttachIndexForFirstPartRepeatDot = k;
            return true;
        }
    }
    return false;
}
