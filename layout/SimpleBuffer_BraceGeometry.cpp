/*
 * Works out where braces stand against the lines of a system, in both directions. From an existing
 * brace, GetBraceBasicInfo reads the drawn bounds and GetBraceBasicInfoAndLineInfo maps them to
 * the lines under the extra line and under the bracket, which GetBraceUsage then classifies. From
 * a range of lines, the automatic placement computes the offset and lengths a brace should have,
 * and GetBracePosInfo_FromBrace returns both views for comparison. The two directions share one
 * convention: a bracket overshoots the barline by a style-dependent gap at either end, while an
 * extra line starts exactly at the barline top.
 */
#include "model/TZvk4SimpleBuffer.h"

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "symbols/TZvk4SymbolAttachBrace.h"

#include <algorithm>

namespace {

// The shortest bracket an automatic placement gives, in millimetres.
constexpr float cMinBraceLength = 5.0f;

float BracketGap(TZvk4AttachBraceStyle AStyle)
{
    return TZvk4SymbolAttachBrace::GetGapBetweenBarlineAndTop(AttachBraceStyle_IsZhiKuoHao(AStyle));
}

TQXRange RangeOfLines(const QList<int>& ALines)
{
    // Takes only the first and last entries, so the list must be in ascending order; empty lines
    // between them fall inside the range although the list leaves them out.
    return ALines.isEmpty() ? TQXRange::Invalid() : TQXRange::Create2(ALines.first(), ALines.last());
}

} // namespace

// --- brace records -----------------------------------------------------------------------------

void TZvk4SimpleBuffer::TrecZvk5BraceBasicInfo::SetToDefault()
{
    *this = TrecZvk5BraceBasicInfo();
    // Runs after the fresh copy so that the record's own defaults have the last word.
    SymbolRec.SetToDefault();
}

float TZvk4SimpleBuffer::TrecZvk5BraceBasicInfo::GetGapBetweenBarlineAndTop() const
{
    return BracketGap(SymbolRec.Style);
}

float TZvk4SimpleBuffer::TrecZvk5BraceBasicInfo::GetBarlineTop() const
{
    // With an extra line, Top is already the barline top. Without one, Top is the bracket's tip,
    // which stands one gap higher.
    return HasExtraLine() ? Top : Top + GetGapBetweenBarlineAndTop();
}

float TZvk4SimpleBuffer::TrecZvk5BraceBasicInfo::GetBarlineBottom() const
{
    return BracketBounds.GetBottom() - GetGapBetweenBarlineAndTop();
}

float TZvk4SimpleBuffer::TrecZvk5BraceBasicInfo::GetBracketTopBarlineTop() const
{
    // Barline top of the first line the bracket itself covers, as opposed to GetBarlineTop, which
    // also takes in the extra line.
    return GetBracketTop() + GetGapBetweenBarlineAndTop();
}

void TZvk4SimpleBuffer::TrecZvk5BraceLineInfo::SetToDefault()
{
    LineArray_ExtraLine.clear();
    LineArray_Bracket.clear();
}

TQXRange TZvk4SimpleBuffer::TrecZvk5BraceLineInfo::GetLineRange_Bracket() const
{
    return RangeOfLines(LineArray_Bracket);
}

TQXRange TZvk4SimpleBuffer::TrecZvk5BraceLineInfo::GetLineRange_Extraline() const
{
    return RangeOfLines(LineArray_ExtraLine);
}

TQXRange TZvk4SimpleBuffer::TrecZvk5BraceLineInfo::GetLineRange_Total() const
{
    // The extra-line entries go first because they lie above the bracket; this keeps the joined
    // list ascending, as RangeOfLines needs.
    return RangeOfLines(LineArray_ExtraLine + LineArray_Bracket);
}

int TZvk4SimpleBuffer::TrecZvk5BraceLineInfo::GetLine_FirstPart() const
{
    const TQXRange R = GetLineRange_Total();
    return R.IsNonEmpty() ? R.StartIndex : -1;
}

int TZvk4SimpleBuffer::TrecZvk5BraceLineInfo::GetLine_LastPart() const
{
    const TQXRange R = GetLineRange_Total();
    return R.IsNonEmpty() ? R.GetEndIndex() : -1;
}

int TZvk4SimpleBuffer::TrecZvk5BraceLineInfo::GetLine_LastLastPart() const
{
    const QList<int> All = LineArray_ExtraLine + LineArray_Bracket;
    // The last line but one, counted over both lists, or -1 when there are fewer than two lines.
    return All.size() < 2 ? -1 : All[All.size() - 2];
}

// --- a brace as drawn --------------------------------------------------------------------------

bool TZvk4SimpleBuffer::GetBraceBasicInfo(int ABrace, TrecZvk5BraceBasicInfo& BraceInfo) const
{
    // Reset first, so a caller that gets false sees defaults and no values from an earlier brace.
    BraceInfo.SetToDefault();
    auto* Brace = dynamic_cast<TZvk4SymbolAttachBrace*>(Attach_GetSymbol(ABrace));
    if (!Brace)
        return false;
    BraceInfo.AttachTo = Attach_GetBasicIndex(ABrace);
    BraceInfo.OffsetCoef = Attach_GetOffsetCoef(ABrace);
    BraceInfo.BracketBounds = Brace->BoundsWithPos();
    BraceInfo.SymbolRec = Brace->Rec();
    // Needs BracketBounds filled in above; the extra line extends upwards from the bracket's top.
    BraceInfo.Top = BraceInfo.BracketBounds.Y - BraceInfo.GetExtraLineLength();
    return true;
}

int TZvk4SimpleBuffer::_GetBraceLineIndexFromBraceTop(int PageIndex, float Y_BraceTop) const
{
    // Y grows downwards, so this is the first line that does not end above the point. With
    // barlines at 100 to 120 and 150 to 170, a top at 130 belongs to the second line.
    for (int l : GetNonEmptyLineArrayFromLineIndexRange(Page_GetLineIndexRange(PageIndex)))
        if (Line_GetBarlineBottom(l) >= Y_BraceTop)
            return l;
    return -1;
}

int TZvk4SimpleBuffer::_GetBraceLineIndexFromBraceBottom(int PageIndex, float Y_BraceBottom) const
{
    const QList<int> Lines = GetNonEmptyLineArrayFromLineIndexRange(Page_GetLineIndexRange(PageIndex));
    if (Lines.isEmpty() || Y_BraceBottom < Line_GetBarlineTop(Lines.first()))
        return -1;
    // Searches upwards for the lowest line that starts above the point. With the same barlines, a
    // bottom at 130 belongs to the first line, so a brace end lying between two lines takes in
    // only the line on its own side.
    for (auto it = Lines.crbegin(); it != Lines.crend(); ++it)
        if (Line_GetBarlineTop(*it) < Y_BraceBottom)
            return *it;
    return -1;
}

bool TZvk4SimpleBuffer::GetBraceBasicInfoAndLineInfo(int ABrace, TrecZvk5BraceBasicInfo& BasicInfo,
                                                     TrecZvk5BraceLineInfo& LineInfo) const
{
    LineInfo.SetToDefault();
    if (!GetBraceBasicInfo(ABrace, BasicInfo))
        return false;
    const int Page = Attach_GetPageIndex(ABrace);
    const int LineTop = _GetBraceLineIndexFromBraceTop(Page, BasicInfo.GetBarlineTop());
    const int LineBracket = _GetBraceLineIndexFromBraceTop(Page, BasicInfo.GetBracketTopBarlineTop());
    const int LineBottom = _GetBraceLineIndexFromBraceBottom(Page, BasicInfo.GetBarlineBottom());
    // BasicInfo stays filled when this fails; only the line lists are left empty.
    if (LineTop < 0 || LineBracket < 0 || LineBottom < 0)
        return false;
    if (LineBracket > LineTop)
        LineInfo.LineArray_ExtraLine =
            GetNonEmptyLineArrayFromLineIndexRange(TQXRange::Create2(LineTop, LineBracket - 1));
    if (LineBottom >= LineBracket)
        LineInfo.LineArray_Bracket = GetNonEmptyLineArrayFromLineIndexRange(TQXRange::Create2(LineBracket, LineBottom));
    return true;
}

// --- automatic placement -----------------------------------------------------------------------

bool TZvk4SimpleBuffer::GetBracePosY_ForAutoPlacement(int ALineIndex, TZvk4AttachBraceStyle BraceStyle,
                                                      float& BraceTopPos, float& BraceBottomPos) const
{
    BraceTopPos = 0.0f;
    BraceBottomPos = 0.0f;
    if (!Line_CheckIndex(ALineIndex))
        return false;
    const float Gap = BracketGap(BraceStyle);
    BraceTopPos = Line_GetBarlineTop(ALineIndex) - Gap;
    BraceBottomPos = Line_GetBarlineBottom(ALineIndex) + Gap;
    return true;
}

float TZvk4SimpleBuffer::LineRange_GetMaxLeftWidth(const TQXRange& ALineRange) const
{
    float Result = 0.0f;
    if (!Line_CheckIndex(ALineRange))
        return Result;
    // Measures only the first symbol of each non-empty line, so that a brace placed beyond the
    // widest of them clears the others too.
    for (int l = ALineRange.StartIndex; l <= ALineRange.GetEndIndex(); ++l)
    {
        if (Line_GetBasicIndexRange(l).IsInvalidOrEmpty())
            continue;
        if (TZvk4Symbol* s = Basic_GetSymbol(Line_GetFirstBasicIndex(l)))
            Result = std::max(Result, s->LeftWidth());
    }
    return Result;
}

float TZvk4SimpleBuffer::_GetBracePosX_ForAutoPlacement(const TQXRange& ALineRange) const
{
    // The clamp keeps the added distance between -0.3 and 3.7 units: an option value of 5 counts
    // as 2 and gives 3.7. The result is a distance to the left, which the caller negates.
    const float Delta = std::clamp(ApplicationOptions_Current().System.BracePosX_DeltaCoef, -2.0f, 2.0f);
    return LineRange_GetMaxLeftWidth(ALineRange) + CoefToWorld_X(1.7f + Delta);
}

bool TZvk4SimpleBuffer::GetBracePosInfo_ForAutoPlacement_FromLineRange(
    const TQXRange& ALineRange, int PartCount_ForExtraLine, TZvk4AttachBraceStyle BraceStyle,
    TrecZvk4BracePosInfo& APosInfo_ForAutoPlacement) const
{
    // P is written only after the checks have passed, so a false return leaves it at its defaults.
    TrecZvk4BracePosInfo& P = APosInfo_ForAutoPlacement;
    P.SetToDefault();
    if (!Line_CheckIndex(ALineRange))
        return false;
    const TQXRange R = Line_RemoveEmptyLine(ALineRange);
    if (!R.IsNonEmpty())
        return false;
    const QList<int> Lines = GetNonEmptyLineArrayFromLineIndexRange(R);
    const int k = std::max(PartCount_ForExtraLine, 0);
    // At least one line must remain for the bracket below the k lines. The lines must share a page
    // because their Y values are subtracted from each other.
    if (Lines.size() <= k || !IsSamePage(R))
        return false;
    const int First = Line_GetFirstBasicIndex(R.StartIndex);
    TZvk4Symbol* FirstSymbol = Basic_GetSymbol(First);
    if (!FirstSymbol)
        return false;

    float Top = 0.0f;
    float Bottom = 0.0f;
    float LastTop = 0.0f;
    float LastBottom = 0.0f;
    GetBracePosY_ForAutoPlacement(R.GetEndIndex(), BraceStyle, LastTop, LastBottom);
    const float LastBracketBottom = LastBottom;
    P.FirstBasicIndex = First;
    // Offsets are relative to the first symbol of the first non-empty line, the symbol the brace
    // would be attached to.
    P.OffsetCoef.X = WorldToCoef_X(-_GetBracePosX_ForAutoPlacement(R));
    if (k == 0)
    {
        GetBracePosY_ForAutoPlacement(R.StartIndex, BraceStyle, Top, Bottom);
        P.OffsetCoef.Y = WorldToCoef_Y(Top - FirstSymbol->Pos().Y);
        P.Top = Top;
        // The minimum length moves the bottom only; the top stays tied to the first line.
        P.Bottom = Top + std::max(cMinBraceLength, LastBracketBottom - Top);
        P.ExtraLineLength = 0.0f;
        return true;
    }
    // The bracket starts at the line after the k lines under the extra line.
    const float T0 = Line_GetBarlineTop(R.StartIndex);
    float BracketTop = 0.0f;
    GetBracePosY_ForAutoPlacement(Lines[k], BraceStyle, BracketTop, Bottom);
    // The offset anchors the bracket's top even though P.Top is the extra line's top. With k = 1,
    // barline tops at 100 and 140, a last barline bottom at 200 and a gap of 3, the bracket starts
    // at 137, P.Top is 100, P.Bottom 203 and the extra line is 37 long.
    P.OffsetCoef.Y = WorldToCoef_Y(BracketTop - FirstSymbol->Pos().Y);
    P.Top = T0;
    P.Bottom = T0 + std::max(cMinBraceLength, LastBracketBottom - T0);
    P.ExtraLineLength = BracketTop - T0;
    return true;
}

bool TZvk4SimpleBuffer::GetBracePosInfo_FromBrace(int ABrace, TrecZvk4BracePosInfo& APosInfo_Now,
                                                  TrecZvk4BracePosInfo& APosInfo_ForAutoPlacement) const
{
    APosInfo_Now.SetToDefault();
    APosInfo_ForAutoPlacement.SetToDefault();
    TrecZvk5BraceBasicInfo Info;
    if (!GetBraceBasicInfo(ABrace, Info))
        return false;
    const int SystemLine = System_GetSystemLineIndexFromBrace(ABrace);
    if (SystemLine < 0)
        return false;
    const TQXRange Lines = System_GetLineIndexRange(SystemLine);
    const float Extra = Info.GetExtraLineLength();
    // The current position is complete before the automatic one is tried, so it remains usable
    // when this method returns false because no automatic placement exists.
    APosInfo_Now.Top = Info.BracketBounds.Y - Extra;
    APosInfo_Now.Bottom = Info.BracketBounds.GetBottom();
    APosInfo_Now.ExtraLineLength = Extra;
    APosInfo_Now.FirstBasicIndex = Info.AttachTo;
    APosInfo_Now.OffsetCoef = Info.OffsetCoef;

    // The parts under the extra line: the non-empty lines standing above the bracket.
    int PartsAbove = 0;
    if (Extra != 0.0f && Lines.IsNonEmpty())
    {
        int Count = 0;
        for (int l = Lines.StartIndex; l <= Lines.GetEndIndex(); ++l)
        {
            if (Line_IsEmpty(l))
                continue;
            // The first line whose base lies below the bracket's top ends the count. With bases at
            // 110, 150 and 190 and a bracket top at 137, one part stands above. If no line lies
            // below the top, PartsAbove stays 0.
            if (Line_GetLineBaseY(l) > Info.BracketBounds.Y)
            {
                PartsAbove = Count;
                break;
            }
            ++Count;
        }
    }
    return GetBracePosInfo_ForAutoPlacement_FromLineRange(Lines, PartsAbove, Info.SymbolRec.Style,
                                                          APosInfo_ForAutoPlacement);
}

bool TZvk4SimpleBuffer::SystemBrace_GetYInfoFromLineInfo(const TQXRange& LineRange, int PartsCount_Extraline,
                                                         bool bStyleIsZhiKuoHao, float& Length_Bracket,
                                                         float& Length_Extraline, float& Y_BracketTop) const
{
    Length_Bracket = 0.0f;
    Length_Extraline = 0.0f;
    Y_BracketTop = 0.0f;
    // Unlike the automatic placement, empty lines at either end are refused here instead of
    // trimmed, and no minimum length is applied.
    if (!Line_CheckIndex(LineRange) || !IsSamePage(LineRange) || Line_IsEmpty(LineRange.StartIndex) ||
        Line_IsEmpty(LineRange.GetEndIndex()))
        return false;
    const float Gap = TZvk4SymbolAttachBrace::GetGapBetweenBarlineAndTop(bStyleIsZhiKuoHao);
    const float b = Line_GetBarlineTop(LineRange.StartIndex);
    const float d = Line_GetBarlineBottom(LineRange.GetEndIndex());
    float f = b;
    if (PartsCount_Extraline > 0)
    {
        const QList<int> Lines = GetNonEmptyLineArrayFromLineIndexRange(LineRange);
        if (Lines.size() <= PartsCount_Extraline)
            return false;
        f = Line_GetBarlineTop(Lines[PartsCount_Extraline]);
    }
    Y_BracketTop = f - Gap;
    Length_Bracket = d + Gap - Y_BracketTop;
    Length_Extraline = PartsCount_Extraline > 0 ? Y_BracketTop - b : 0.0f;
    return true;
}

// --- usage -------------------------------------------------------------------------------------

int TZvk4SimpleBuffer::GetBraceUsage(int ABrace) const
{
    TrecZvk5BraceBasicInfo Info;
    TrecZvk5BraceLineInfo Lines;
    if (!GetBraceBasicInfoAndLineInfo(ABrace, Info, Lines))
        return -1;
    const int Parts = Lines.GetPartsCount_Total();
    if (Parts == 0)
        return Info.HasExtraLine() ? -1 : 4;
    // Tested before the direction, so a brace meeting these conditions gets 5 whichever way it
    // faces.
    if (Parts == 1 && !Info.HasExtraLine() && AttachBraceStyle_IsHuaKuoHao(Info.SymbolRec.Style) &&
        Info.GetTotalLength() > CoefToWorld_Y(2.0f))
        return 5;
    if (Info.SymbolRec.Direction != abdRight)
        return -1;

    const int F = Lines.GetLine_FirstPart();
    // From here on the result depends on where the brace is attached: it must be on the first line
    // it covers, and among that line's leading symbols.
    if (GetLineIndexFromBasicIndex(Info.AttachTo) != F)
        return 3;
    const int FirstBasic = Line_GetFirstBasicIndex(F);
    const int N = Line_GetFirstNote(F);
    // The leading symbols run up to and including the first note, or to the end of the line when
    // it has no note.
    const int Last = N >= 0 ? N : Line_GetLastBasicIndex(F);
    if (Info.AttachTo < FirstBasic || Info.AttachTo > Last)
        return 1;

    // The braces on the line's leading symbols; the first of the tallest wins.
    int Count = 0;
    int Tallest = -1;
    float TallestHeight = 0.0f;
    for (int b = FirstBasic; b <= Last; ++b)
        for (int a : GetAttachIndexArray(b))
        {
            if (!Attach_IsAttachBrace(a))
                continue;
            ++Count;
            const float h = Attach_GetSymbol(a)->Bounds().Height;
            if (Tallest < 0 || h > TallestHeight)
            {
                Tallest = a;
                TallestHeight = h;
            }
        }
    // The brace itself was counted, since its attachment lies within the scanned symbols; one or
    // fewer means it has no rival.
    if (Count <= 1)
        return 0;
    return Tallest == ABrace ? 2 : 3;
}
