/*
 * Groups the lines of the score into system lines, where a brace joins several lines as parts, and
 * translates between lines, parts, measures and system measures, the columns that the parts of a
 * system share. Process_System fills SystemLineRangeArray, then SystemLineInfoArray with one item
 * per range, then the system meters in MeasureInfoArray. The const queries read what these steps
 * stored, so they are right only after a rebuild that follows the last change of lines or
 * measures. Failed lookups generally come back as -1, 0, false or an invalid range.
 */
#include "model/TZvk4SimpleBuffer.h"

#include "foundation/TQXFineTimer.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "model/SimpleBuffer_Internal.h"
#include "symbols/TZvk4SymbolAttachBrace.h"

#include <algorithm>

namespace {

// An index outside the array counts as an empty line, so callers may pass the -1 of a failed
// lookup without testing it first.
bool LineIsEmpty(const TZvk4SimpleBuffer& B, int ALineIndex)
{
    return ALineIndex < 0 || ALineIndex >= B.LineInfoArray.size() || B.LineInfoArray[ALineIndex].IsEmpty();
}

TQXRange LineMeasureRange(const TZvk4SimpleBuffer& B, int ALineIndex)
{
    if (LineIsEmpty(B, ALineIndex))
        return TQXRange::Invalid();
    return B.LineInfoArray[ALineIndex].MeasureIndexRange;
}

// An invalid range counts as 0 measures, so the result can go straight into sums and comparisons.
int LineMeasureCount(const TZvk4SimpleBuffer& B, int ALineIndex)
{
    const TQXRange R = LineMeasureRange(B, ALineIndex);
    return R.IsNonEmpty() ? R.Length : 0;
}

bool LineRangeIsValid(const TZvk4SimpleBuffer& B, const TQXRange& R)
{
    return R.IsNonEmpty() && R.GetEndIndex() < B.LineInfoArray.size();
}

// The system line whose column range holds the system measure; -1 when none. Columns are
// numbered in system-line order, so the ranges are sorted.
int SystemLineOfColumn(const QList<TrecZvk4SystemLineInfoItem>& AArray, int AColumn)
{
    return SimpleBuffer_FindRangeHolding(AArray, AColumn,
                                         [](const TrecZvk4SystemLineInfoItem& s) { return s.MeasureIndexRange_System; });
}

// Calls AVisit with every attach index of the symbol, in the order of GetAllAttachIndexArray,
// without building that list.
template <typename Visit>
void ForEachAttachIndex(const TZvk4Symbol& ASymbol, Visit AVisit)
{
    // The order of the five lists matters to System_FindBrace, where the first of several equally
    // tall braces wins.
    const TrecZvk4CalcInfo_AttachmentsInfo& A = ASymbol.CalcInfo.AttachmentsInfo;
    for (const TrecZvk4CalcInfo_AttachmentsInfoItem* Item :
         {&A.Lyrics, &A.Articulations, &A.Arcs, &A.FangZis, &A.Attachments})
        for (std::int32_t a : Item->AttachIndexArray)
            AVisit(a);
}

} // namespace

// --- build steps -------------------------------------------------------------------------------

void TZvk4SimpleBuffer::Process_System()
{
    // The order of the steps is fixed: the line info is built from the ranges, and the meters of
    // the measures are looked up in the line info. LineInfoArray and MeasureInfoArray must be
    // filled before, as must the page line ranges and the symbol positions that the brace search
    // compares.
    System_GetLineRangeArray();
    TQXFineTimer::Pause(0, QStringLiteral("Process_System: System_GetLineRangeArray"));
    System_GetLineInfoArray();
    TQXFineTimer::Pause(0, QStringLiteral("Process_System: System_GetLineInfoArray"));
    System_GetMeasureInfoArray_Meter();
    TQXFineTimer::Pause(0, QStringLiteral("Process_System: System_GetMeasureInfoArray_Meter"));
}

// Needs the line and measure ranges of each song as well as a finished SystemLineInfoArray, since
// both conversions search that array.
void TZvk4SimpleBuffer::SectionInfo_Update_SystemRange()
{
    for (TrecZvk4SectionInfoItem& s : SectionInfoArray)
    {
        s.SystemLineIndexRange = System_GetSystemLineRangeFromLineIndexRange(s.LineIndexRange);
        s.SystemMeasureIndexRange = System_GetSystemMesaureRangeFromMeasureRange(s.MeasureIndexRange);
    }
}

void TZvk4SimpleBuffer::System_GetLineRangeArray()
{
    SystemLineRangeArray.clear();
    const int Count = int(LineInfoArray.size());
    // An empty line outside a brace gets no system, so looking it up later gives -1. An empty line
    // inside a braced range stays part of that range.
    auto AddSingleLines = [&](int AFrom, int ATo) {
        for (int l = AFrom; l <= ATo; ++l)
            if (!LineIsEmpty(*this, l))
                SystemLineRangeArray.append(TQXRange(l, 1));
    };
    int n = 0;
    while (n < Count)
    {
        int Brace = -1;
        const TQXRange R = System_FindSystem(n, Brace);
        if (R.IsInvalidOrEmpty())
            break;
        AddSingleLines(n, R.StartIndex - 1);
        SystemLineRangeArray.append(R);
        // The range found starts at n or later and is not empty, so n grows on each pass and the
        // loop ends.
        n = R.GetEndIndex() + 1;
    }
    AddSingleLines(n, Count - 1);
}

void TZvk4SimpleBuffer::System_GetLineInfoArray()
{
    SystemLineInfoArray.clear();
    // Sized at once so that item s describes range s; a range that is skipped below leaves an item
    // with default values in its place.
    SystemLineInfoArray.resize(SystemLineRangeArray.size());
    // When no range is longer than one line, the columns need no numbering of their own, and the
    // meters can be copied from the measures instead of being scanned.
    if (IsSinglePart_BySystemLineRangeArray())
    {
        for (int s = 0; s < SystemLineRangeArray.size(); ++s)
        {
            TrecZvk4SystemLineInfoItem& Item = SystemLineInfoArray[s];
            const TQXRange R = SystemLineRangeArray[s];
            Item.LineIndexRange = R;
            if (R.IsInvalidOrEmpty())
                continue;
            const int Line = R.StartIndex;
            const TQXRange Measures = LineMeasureRange(*this, Line);
            Item.MeasureIndexRange_Normal = Measures;
            // The system measure numbers are the plain measure numbers here. AttachIndex_Brace is
            // not set in this branch and keeps its default.
            Item.MeasureIndexRange_System = Measures;
            Item.MaxMeasureCount_Line = Item.MinMeasureCount_Line = LineMeasureCount(*this, Line);
            Item.NonEmptyLineArray = {Line};
            if (Measure_CheckIndex(Measures))
                for (int m = Measures.StartIndex; m <= Measures.GetEndIndex(); ++m)
                    Item.MeasureMeterArray.append(MeasureInfoArray[m].Meterrr);
        }
        return;
    }

    // First free column. Each system takes as many columns as its longest line has measures:
    // longest lines of 4 and 3 measures give columns 0..3 and 4..6.
    int Column = 0;
    for (int s = 0; s < SystemLineRangeArray.size(); ++s)
    {
        const TQXRange R = SystemLineRangeArray[s];
        if (R.IsInvalidOrEmpty())
            continue;
        TrecZvk4SystemLineInfoItem& Item = SystemLineInfoArray[s];
        Item.LineIndexRange = R;
        // The system found from R's first line starts there only when that line's own brace
        // reaches down to it: look at that line alone, not on to the next brace.
        int BraceEnd = -1;
        int BraceStyle = 0;
        const int Brace = System_FindBrace(R.StartIndex, BraceEnd, BraceStyle);
        // System_FindBrace can return a brace together with an end above the line; such a brace
        // joins nothing and is stored as -1.
        Item.AttachIndex_Brace = Brace >= 0 && BraceEnd >= R.StartIndex ? Brace : -1;

        // Smallest count above zero, with 0 meaning none seen yet. Lines of 4, 0 and 3 measures
        // give a maximum of 4 and a minimum of 3, so a line without measures does not pull the
        // minimum down to 0.
        int MinNonZero = 0;
        for (int l = R.StartIndex; l <= R.GetEndIndex(); ++l)
        {
            const int c = LineMeasureCount(*this, l);
            Item.MaxMeasureCount_Line = std::max(Item.MaxMeasureCount_Line, c);
            if (c > 0 && (MinNonZero == 0 || c < MinNonZero))
                MinNonZero = c;
            // These lines are the candidates for parts, in order from the top. A line with symbols
            // but no measures is still listed if it is not empty.
            if (!LineIsEmpty(*this, l))
                Item.NonEmptyLineArray.append(l);
        }
        Item.MinMeasureCount_Line = Item.MaxMeasureCount_Line > 0 ? MinNonZero : 0;
        Item.MeasureIndexRange_System = TQXRange(Column, Item.MaxMeasureCount_Line);
        Column += Item.MaxMeasureCount_Line;
        // Unlike the column range, this one runs over the measures of all lines of the system, one
        // line after the other.
        Item.MeasureIndexRange_Normal = GetMeasureRangeFromLineIndexRange(R);

        if (Item.NonEmptyLineArray.isEmpty())
            continue;
        // The first non-empty line alone decides the meters of the columns; meter changes written
        // only in a lower part do not reach MeasureMeterArray.
        const int P = Item.NonEmptyLineArray.first();
        TrecZvk4Meter Meter;
        // A song starts with the meter of its title block, and any later system goes on with the
        // last meter of the system before it. This is why the systems must be handled in ascending
        // order, with item s - 1 already complete.
        if (SectionInfo_Line_IsFirstNonEmptyLineOfSong(P))
            Meter = SectionInfo_Get_InitMeterAndKeyAndTempo_FromTitleBlock(SectionInfo_IndexOf_FromLineIndex(P)).Meter;
        else if (s > 0)
            Meter = SystemLineInfoArray[s - 1].GetMeterForLastMeasure();
        else
            Meter.SetToInvalid();
        Meter.Check();
        const TQXRange Measures = LineMeasureRange(*this, P);
        if (Measure_CheckIndex(Measures))
            for (int m = Measures.StartIndex; m <= Measures.GetEndIndex(); ++m)
            {
                // The meter is carried along: the result for one measure is the input for the
                // next, so a measure without a change of its own can take over the one before it.
                Meter = GetMeterFromMeasureIndex_ByScan(Meter, m);
                Item.MeasureMeterArray.append(Meter);
            }
        // A shorter first part: the later columns keep its last meter.
        while (Item.MeasureMeterArray.size() < Item.MaxMeasureCount_Line)
            Item.MeasureMeterArray.append(Meter);
    }
}

void TZvk4SimpleBuffer::System_GetMeasureInfoArray_Meter()
{
    // One list, fetched once and stored in each measure alike.
    const QList<TrecZvk4Meter> Meters = GetMetersFromTitleBlock();
    const bool bSinglePart = IsSinglePart_BySystemLineRangeArray();
    for (int m = 0; m < MeasureInfoArray.size(); ++m)
    {
        TrecZvk4MeasureInfoItem& Item = MeasureInfoArray[m];
        if (bSinglePart)
            Item.Meter_System = Item.Meterrr;
        else
        {
            int All = -1;
            int Within = -1;
            TrecZvk4Meter Meter;
            // The lookup goes through the column, so a measure in a lower part gets the meter of
            // the first part. The return value can be ignored, because on failure Meter has been
            // set to 0, 0.
            System_GetMeasureInfoFromMeasureIndex(m, All, Meter, Within);
            Item.Meter_System = Meter;
        }
        Item.Meters_System = Meters;
    }
}

// --- brace search ------------------------------------------------------------------------------

int TZvk4SimpleBuffer::System_FindBrace(int ALineIndex_From, int& ALineIndex_End, int& BraceStyle) const
{
    // Finds the tallest brace attached near the start of the line and the last line it reaches.
    // The end is reported as measured, even when it lies above ALineIndex_From, so a caller must
    // test it as well as the returned index.
    ALineIndex_End = -1;
    BraceStyle = 0;
    if (ALineIndex_From < 0 || ALineIndex_From >= LineInfoArray.size())
        return -1;
    const TQXRange Basic = LineInfoArray[ALineIndex_From].BasicIndexRange;
    if (!Basic_CheckIndex(Basic))
        return -1;
    // Only symbols up to and including the first note are searched. A brace attached further right
    // does not open a system, and a line without notes has none.
    const int FirstNote = Basic_FindFirstNote(Basic);
    if (FirstNote < 0)
        return -1;
    int Result = -1;
    float Height = 0.0f;
    for (int b = Basic.StartIndex; b <= FirstNote; ++b)
    {
        const TZvk4Symbol* s = Basic_GetSymbol(b);
        if (!s)
            continue;
        ForEachAttachIndex(*s, [&](std::int32_t a) {
            TZvk4Symbol* Brace = Attach_GetSymbol(a);
            if (!Brace || !Brace->IsAttachBrace())
                return;
            const float h = Brace->Bounds().Height;
            // The strict comparison keeps the first brace found when heights are equal, so the
            // choice does not change between runs.
            if (Result < 0 || h > Height)
            {
                Result = a;
                Height = h;
            }
        });
    }
    if (Result < 0)
        return -1;
    int Start = -1;
    int End = -1;
    System_GetBraceInfo(Result, Start, BraceStyle, End);
    ALineIndex_End = End;
    if (End >= ALineIndex_From)
    {
        for (int l = End; l >= ALineIndex_From; --l)
            if (!LineIsEmpty(*this, l))
            {
                ALineIndex_End = l;
                break;
            }
    }
    return Result;
}

// Works from geometry: the vertical extent of the brace is compared with the baselines of the
// lines on its page. Lines of other pages are not considered, so a system cannot cross a page
// break. Without a usable brace or page the two line indexes are -1 and the style is 0.
void TZvk4SimpleBuffer::System_GetBraceInfo(int ABrace, int& LineIndex_BraceStart, int& BraceStyle,
                                            int& LineIndex_BraceEnd) const
{
    LineIndex_BraceStart = -1;
    LineIndex_BraceEnd = -1;
    BraceStyle = 0;
    TZvk4Symbol* Brace = Attach_GetSymbol(ABrace);
    if (!Brace || !Brace->IsAttachBrace())
        return;
    const int Line = Basic_GetLineIndex(Brace->GetBasicIndex());
    const TQXRange Lines = Page_GetLineIndexRange(GetPageIndexFromLineIndex(Line));
    if (Line < 0 || !LineRangeIsValid(*this, Lines))
        return;
    // The extra line stands above the figure's bounds.
    const auto* Figure = dynamic_cast<const TZvk4SymbolAttachBrace*>(Brace);
    const TGPRectF Bounds = Brace->BoundsWithPos();
    // Y grows downwards, so the extra length is subtracted to move the top edge up.
    const float Top = Bounds.Y - (Figure ? Figure->ExtraLineLength() : 0.0f);
    const float Bottom = Bounds.GetBottom();

    // Fallback when no baseline lies below the top edge. Otherwise the first such line from the
    // top is the start.
    LineIndex_BraceStart = Lines.GetEndIndex();
    for (int l = Lines.StartIndex; l <= Lines.GetEndIndex(); ++l)
        if (LineInfoArray[l].BaselineY > Top)
        {
            LineIndex_BraceStart = l;
            break;
        }
    // Steps over a single empty line, and not when it is the last of the page, so the index stays
    // within the page.
    if (LineIsEmpty(*this, LineIndex_BraceStart) && LineIndex_BraceStart != Lines.GetEndIndex())
        ++LineIndex_BraceStart;

    // Tolerance at the bottom edge: a brace that stops less than one unit above a baseline still
    // includes that line. With a unit of 10, a baseline at 100 and a bottom at 95, the test is 90
    // < 95 and the line counts.
    const float Unit = CoefToWorld_Y(1.0f);
    // Fallback when the brace ends above all baselines. It can lie before the line that holds the
    // brace, which is the case System_FindSystem rejects.
    LineIndex_BraceEnd = Lines.StartIndex;
    for (int l = Lines.GetEndIndex(); l >= Lines.StartIndex; --l)
        if (LineInfoArray[l].BaselineY - Unit < Bottom)
        {
            LineIndex_BraceEnd = l;
            break;
        }
    if (Figure)
        BraceStyle = int(Figure->Style());
}

// Returns the nearest system at or below StartLineIndex, which may start several lines further
// down; the caller has to deal with the lines in between. A negative start is treated as 0.
TQXRange TZvk4SimpleBuffer::System_FindSystem(int StartLineIndex, int& AttachBraceIndex) const
{
    AttachBraceIndex = -1;
    for (int l = std::max(StartLineIndex, 0); l < LineInfoArray.size(); ++l)
    {
        int End = -1;
        int Style = 0;
        const int Brace = System_FindBrace(l, End, Style);
        // A brace that ends above its own line joins nothing: the line stays one part and the
        // search goes on below it.
        if (Brace < 0 || End < l)
            continue;
        AttachBraceIndex = Brace;
        // The range starts at the line that holds the brace, not at the start line
        // System_GetBraceInfo measured, so it cannot reach back into lines already handled.
        return TQXRange::Create2(l, End);
    }
    return TQXRange::Invalid();
}

// --- counts and checks -------------------------------------------------------------------------

bool TZvk4SimpleBuffer::System_CheckSystemLineRange(const TQXRange& ASystemLineRange) const
{
    return ASystemLineRange.IsNonEmpty() && ASystemLineRange.GetEndIndex() < System_GetSystemLineCount();
}

// The single bounds check behind the getters below. The pointer refers into SystemLineInfoArray
// and must not be kept across a rebuild of it.
const TrecZvk4SystemLineInfoItem* TZvk4SimpleBuffer::System_GetLineInfoPtr(int SystemLineIndex) const
{
    return System_CheckSystemLineIndex(SystemLineIndex) ? &SystemLineInfoArray[SystemLineIndex] : nullptr;
}

// Adds up the longest line of each system, which is also the number of columns handed out when the
// system lines are numbered.
int TZvk4SimpleBuffer::GetSystemMeasureCount() const
{
    int Sum = 0;
    for (const TrecZvk4SystemLineInfoItem& s : SystemLineInfoArray)
        Sum += s.MaxMeasureCount_Line;
    return Sum;
}

int TZvk4SimpleBuffer::GetMaxPartCount() const
{
    int Result = 0;
    for (const TrecZvk4SystemLineInfoItem& s : SystemLineInfoArray)
        Result = std::max(Result, s.GetPartsCount());
    return Result;
}

bool TZvk4SimpleBuffer::IsMultiParts() const
{
    for (const TrecZvk4SystemLineInfoItem& s : SystemLineInfoArray)
        if (s.IsMultiParts())
            return true;
    return false;
}

// Reads the ranges and not SystemLineInfoArray, because System_GetLineInfoArray calls it while
// that array is still being filled. The length of a range also counts empty lines inside a brace.
// With no ranges the answer is true.
bool TZvk4SimpleBuffer::IsSinglePart_BySystemLineRangeArray() const
{
    for (const TQXRange& R : SystemLineRangeArray)
        if (R.Length > 1)
            return false;
    return true;
}

// --- one system line ---------------------------------------------------------------------------

TQXRange TZvk4SimpleBuffer::System_GetLineIndexRange(int ASystemLineIndex) const
{
    const auto* p = System_GetLineInfoPtr(ASystemLineIndex);
    return p ? p->LineIndexRange : TQXRange::Invalid();
}

TQXRange TZvk4SimpleBuffer::System_GetSystemMeasureRangeFromSystemLineIndex(int ASystemLineIndex) const
{
    const auto* p = System_GetLineInfoPtr(ASystemLineIndex);
    return p ? p->MeasureIndexRange_System : TQXRange::Invalid();
}

int TZvk4SimpleBuffer::System_GetBraceFromSystemLineIndex(int ASystemLineIndex) const
{
    const auto* p = System_GetLineInfoPtr(ASystemLineIndex);
    return p ? p->AttachIndex_Brace : -1;
}

int TZvk4SimpleBuffer::System_GetMaxMeasureCount(int ASystemLineIndex) const
{
    const auto* p = System_GetLineInfoPtr(ASystemLineIndex);
    return p ? p->MaxMeasureCount_Line : 0;
}

int TZvk4SimpleBuffer::System_GetPartsCount_FromSystemLineIndex(int ASystemLineIndex) const
{
    const auto* p = System_GetLineInfoPtr(ASystemLineIndex);
    return p ? p->GetPartsCount() : 0;
}

bool TZvk4SimpleBuffer::System_IsMultiParts(int ASystemLineIndex) const
{
    const auto* p = System_GetLineInfoPtr(ASystemLineIndex);
    return p && p->IsMultiParts();
}

bool TZvk4SimpleBuffer::System_IsSinglePart(int ASystemLineIndex) const
{
    const auto* p = System_GetLineInfoPtr(ASystemLineIndex);
    // Not the opposite of System_IsMultiParts: for an index out of range both are false.
    return p && p->IsSinglePart();
}

int TZvk4SimpleBuffer::System_GetLineIndex(int SystemLineIndex, int PartIndex) const
{
    const auto* p = System_GetLineInfoPtr(SystemLineIndex);
    return p ? p->GetLineIndex(PartIndex) : -1;
}

TQXRange TZvk4SimpleBuffer::System_GetBasicIndexRange(int SystemLineIndex, int PartIndex) const
{
    const int Line = System_GetLineIndex(SystemLineIndex, PartIndex);
    // Also catches the -1 for a system line or part that does not exist.
    if (Line < 0 || Line >= LineInfoArray.size())
        return TQXRange::Invalid();
    return LineInfoArray[Line].BasicIndexRange;
}

int TZvk4SimpleBuffer::System_GetMeasureIndexFromSystemInfo(int SystemLineIndex, int PartIndex,
                                                            int SystemMeasureIndex_WithinSystem) const
{
    const TQXRange Measures = LineMeasureRange(*this, System_GetLineIndex(SystemLineIndex, PartIndex));
    if (Measures.IsInvalidOrEmpty() || SystemMeasureIndex_WithinSystem < 0)
        return -1;
    // For a line with measures 8..11, offset 2 gives 10, while offset 4 gives 12, which is outside
    // the line and becomes -1. Without this test a short part would return a measure of the next
    // line.
    const int m = Measures.StartIndex + SystemMeasureIndex_WithinSystem;
    return Measures.Include(m) ? m : -1;
}

// Parts too short for this column are left out, so the position in the list is not the part index.
QList<int> TZvk4SimpleBuffer::System_GetMeasureArray(int SystemLineIndex, int SystemMeasureIndex_WithinSystem) const
{
    QList<int> Result;
    const int Parts = System_GetPartsCount_FromSystemLineIndex(SystemLineIndex);
    for (int p = 0; p < Parts; ++p)
    {
        const int m = System_GetMeasureIndexFromSystemInfo(SystemLineIndex, p, SystemMeasureIndex_WithinSystem);
        if (m >= 0)
            Result.append(m);
    }
    return Result;
}

// Finds only the brace chosen for a system line. A shorter brace on the same line, passed over by
// System_FindBrace, is not stored and gives -1.
int TZvk4SimpleBuffer::System_GetSystemLineIndexFromBrace(int ABrace) const
{
    for (int s = 0; s < SystemLineInfoArray.size(); ++s)
        if (SystemLineInfoArray[s].AttachIndex_Brace == ABrace)
            return s;
    return -1;
}

// --- line and part -----------------------------------------------------------------------------

bool TZvk4SimpleBuffer::System_GetLineInfoFromLineIndex(int ALineIndex, int& LineIndexOfAllSystem,
                                                        int& LineIndexOfThisSystem) const
{
    // Both outputs are reset first, so callers that ignore the return value still get -1 when no
    // system holds the line.
    LineIndexOfAllSystem = -1;
    LineIndexOfThisSystem = -1;
    if (ALineIndex < 0)
        return false;
    // System lines follow each other in line order without overlapping.
    const int s = SimpleBuffer_FindRangeHolding(SystemLineInfoArray, ALineIndex,
                                                [](const TrecZvk4SystemLineInfoItem& i) { return i.LineIndexRange; });
    if (s < 0)
        return false;
    LineIndexOfAllSystem = s;
    LineIndexOfThisSystem = SystemLineInfoArray[s].GetPartIndex(ALineIndex);
    return true;
}

int TZvk4SimpleBuffer::GetSystemLineIndexFromLineIndex(int ALineIndex) const
{
    int s = -1;
    int p = -1;
    System_GetLineInfoFromLineIndex(ALineIndex, s, p);
    return s;
}

int TZvk4SimpleBuffer::GetSystemLineIndexFromBasicIndex(int ABasicIndex) const
{
    return GetSystemLineIndexFromLineIndex(Basic_GetLineIndex(ABasicIndex));
}

int TZvk4SimpleBuffer::GetSystemLineIndexFromMeasureIndex(int AMeasureIndex) const
{
    return GetSystemLineIndexFromLineIndex(Measure_GetLineIndex(AMeasureIndex));
}

int TZvk4SimpleBuffer::GetPartIndexFromLineIndex(int ALineIndex) const
{
    int s = -1;
    int p = -1;
    System_GetLineInfoFromLineIndex(ALineIndex, s, p);
    return p;
}

int TZvk4SimpleBuffer::GetPartIndexFromBasicIndex(int ABasicIndex) const
{
    return GetPartIndexFromLineIndex(Basic_GetLineIndex(ABasicIndex));
}

// A line outside all systems is not a first part, even if it stands at the top of a page.
bool TZvk4SimpleBuffer::IsFirstPartFromLineIndex(int ALineIndex) const
{
    int s = -1;
    int p = -1;
    return System_GetLineInfoFromLineIndex(ALineIndex, s, p) && p == 0;
}

bool TZvk4SimpleBuffer::IsFirstPartFromMBasicIndex(int ABasicIndex) const
{
    return IsFirstPartFromLineIndex(Basic_GetLineIndex(ABasicIndex));
}

bool TZvk4SimpleBuffer::System_IsMultiParts_FromLineIndex(int ALineIndex) const
{
    return System_IsMultiParts(GetSystemLineIndexFromLineIndex(ALineIndex));
}

bool TZvk4SimpleBuffer::System_IsMultiParts_FromBasicIndex(int ABasicIndex) const
{
    return System_IsMultiParts_FromLineIndex(Basic_GetLineIndex(ABasicIndex));
}

// False for an empty line, which is why callers that check several lines have to leave the empty
// ones out.
bool TZvk4SimpleBuffer::IsSinglePartFromLineIndex(int ALineIndex) const
{
    if (LineIsEmpty(*this, ALineIndex))
        return false;
    return System_GetPartsCount_FromSystemLineIndex(GetSystemLineIndexFromLineIndex(ALineIndex)) == 1;
}

bool TZvk4SimpleBuffer::IsSinglePartFromLineRange(const TQXRange& ALineRange) const
{
    if (!LineRangeIsValid(*this, ALineRange))
        return true;
    // Empty lines are passed over, so a range made up only of them counts as single part, as does
    // an invalid range.
    for (int l = ALineRange.StartIndex; l <= ALineRange.GetEndIndex(); ++l)
        if (!LineIsEmpty(*this, l) && !IsSinglePartFromLineIndex(l))
            return false;
    return true;
}

bool TZvk4SimpleBuffer::IsSinglePartFromPargraphRange(const TQXRange& AParagraphRange) const
{
    const TQXRange Lines = GetLineRangeFromParagraphRange(AParagraphRange);
    // Must be tested here, since IsSinglePartFromLineRange would answer true for an invalid range.
    if (Lines.IsInvalidOrEmpty())
        return false;
    return IsSinglePartFromLineRange(Lines);
}

bool TZvk4SimpleBuffer::IsSinglePartFromMeasureIndex(int AMeasureIndex) const
{
    return IsSinglePartFromLineIndex(Measure_GetLineIndex(AMeasureIndex));
}

int TZvk4SimpleBuffer::GetPartsCountFormLineRange(const TQXRange& ALineRange, bool& bAllWithSamePartCount) const
{
    bAllWithSamePartCount = true;
    if (!LineRangeIsValid(*this, ALineRange))
        return 0;
    // -1 means no line counted yet, which keeps it apart from a real count of 0.
    int Max = -1;
    int Min = -1;
    for (int l = ALineRange.StartIndex; l <= ALineRange.GetEndIndex(); ++l)
    {
        if (LineIsEmpty(*this, l))
            continue;
        const int c = System_GetPartsCount_FromSystemLineIndex(GetSystemLineIndexFromLineIndex(l));
        Max = Max < 0 ? c : std::max(Max, c);
        Min = Min < 0 ? c : std::min(Min, c);
    }
    // Lines with 2 parts and 1 part give false and a result of 2. If all lines are empty the flag
    // is false too, whereas an invalid range leaves it true; the result is 0 in both cases.
    bAllWithSamePartCount = Max >= 0 && Max == Min;
    return std::max(Max, 0);
}

// Describes the systems touched by the lines, counting each one in full even if the range covers
// only some of its lines. PartCount becomes -1 when the systems differ. Two systems with 2 parts
// and 1 part and with 4 and 3 columns give 7 measures and a PartCount of -1.
bool TZvk4SimpleBuffer::IsMultiPartFromLineRange_Detail(const TQXRange& ALineRange, TQXRange& SystemLineRange,
                                                        int& MeasureCountOfFirstPart, int& PartCount) const
{
    SystemLineRange = TQXRange::Invalid();
    MeasureCountOfFirstPart = 0;
    PartCount = 0;
    if (!LineRangeIsValid(*this, ALineRange))
        return false;
    const TQXRange Systems = System_GetSystemLineRangeFromLineIndexRange(ALineRange);
    if (!System_CheckSystemLineRange(Systems))
        return false;
    SystemLineRange = Systems;
    bool bResult = false;
    PartCount = SystemLineInfoArray[Systems.StartIndex].GetPartsCount();
    for (int s = Systems.StartIndex; s <= Systems.GetEndIndex(); ++s)
    {
        const TrecZvk4SystemLineInfoItem& Item = SystemLineInfoArray[s];
        if (Item.IsMultiParts())
            bResult = true;
        // Adds the columns of the system, so a lower part that is longer than the first one sets
        // the length.
        if (Item.MeasureIndexRange_System.IsNonEmpty())
            MeasureCountOfFirstPart += Item.MeasureIndexRange_System.Length;
        if (PartCount >= 0 && Item.GetPartsCount() != PartCount)
            PartCount = -1;
    }
    return bResult;
}

// --- measures and system measures --------------------------------------------------------------

bool TZvk4SimpleBuffer::System_GetSystemInfoFromMeasureIndex(int AMeasureIndex, int& SystemLineIndex,
                                                             int& SystemMeasureIndex_WithinSystem,
                                                             int& SystemMeasureIndex_All, int& PartIndex) const
{
    // The offset of a measure within its own line is also its offset within the columns of the
    // system. If the line has measures 20..23 and the columns start at 8, measure 22 has offset 2
    // and column 10.
    SystemLineIndex = SystemMeasureIndex_WithinSystem = SystemMeasureIndex_All = PartIndex = -1;
    const int Line = Measure_GetLineIndex(AMeasureIndex);
    const TQXRange Measures = LineMeasureRange(*this, Line);
    if (Measures.IsInvalidOrEmpty())
        return false;
    int s = -1;
    int p = -1;
    if (!System_GetLineInfoFromLineIndex(Line, s, p))
        return false;
    // These two are already set when the column check below fails, so after a false result they
    // can still hold valid indexes.
    SystemLineIndex = s;
    PartIndex = p;
    const TQXRange Columns = SystemLineInfoArray[s].MeasureIndexRange_System;
    if (Columns.IsInvalidOrEmpty())
        return false;
    SystemMeasureIndex_WithinSystem = AMeasureIndex - Measures.StartIndex;
    SystemMeasureIndex_All = Columns.StartIndex + SystemMeasureIndex_WithinSystem;
    return true;
}

bool TZvk4SimpleBuffer::System_GetMeasureInfoFromMeasureIndex(int AMeasureIndex, int& MeasureIndexOfAllSystem,
                                                              TrecZvk4Meter& Meter, int& MeasureIndexOfThisSystem) const
{
    MeasureIndexOfAllSystem = MeasureIndexOfThisSystem = -1;
    Meter = TrecZvk4Meter::Create(0, 0);
    int s = -1;
    int p = -1;
    int Within = -1;
    int All = -1;
    // Mind the order of the plain int outputs: here the offset comes before the overall column,
    // while this method's own parameters have the overall column first. The compiler would not
    // notice a swap.
    if (!System_GetSystemInfoFromMeasureIndex(AMeasureIndex, s, Within, All, p))
        return false;
    MeasureIndexOfAllSystem = All;
    MeasureIndexOfThisSystem = Within;
    const QList<TrecZvk4Meter>& Meters = SystemLineInfoArray[s].MeasureMeterArray;
    if (Within >= 0 && Within < Meters.size())
        Meter = Meters[Within];
    return true;
}

int TZvk4SimpleBuffer::System_GetSystemMeasureIndexFromMeasureIndex(int AMeasureIndex) const
{
    int s = -1;
    int Within = -1;
    int All = -1;
    int p = -1;
    return System_GetSystemInfoFromMeasureIndex(AMeasureIndex, s, Within, All, p) ? All : -1;
}

int TZvk4SimpleBuffer::System_GetSystemMeasureIndexFromBasicIndex(int ABasicIndex) const
{
    int All = -1;
    int Within = -1;
    TrecZvk4Meter Meter;
    const int m = GetMeasureIndexFromBasicIndex(ABasicIndex);
    return System_GetMeasureInfoFromMeasureIndex(m, All, Meter, Within) ? All : -1;
}

int TZvk4SimpleBuffer::System_GetMeasureIndexFromSystemMeasureIndexAndPartIndex(int SystemMeasureIndex_All,
                                                                               int PartIndex) const
{
    // Reverse of System_GetSystemInfoFromMeasureIndex. With columns 8..11 and a part whose line
    // has measures 20..23, column 10 gives offset 2 and measure 22.
    const int s = SystemLineOfColumn(SystemLineInfoArray, SystemMeasureIndex_All);
    if (s < 0)
        return -1;
    // Beyond a shorter part's own measures there is nothing: never a measure of another line.
    return System_GetMeasureIndexFromSystemInfo(
        s, PartIndex, SystemMeasureIndex_All - SystemLineInfoArray[s].MeasureIndexRange_System.StartIndex);
}

// Only the two ends are converted, so over several systems the result also holds measures of other
// parts. With two systems of two parts and 4 measures per line, columns 0..7 of part 0 give
// measures 0..11, and 4..7 among them belong to part 1.
TQXRange TZvk4SimpleBuffer::System_GetMeasureIndexRangeFromSystemMeasureIndexRangeAndPartIndex(
    const TQXRange& SystemMeasureIndexRange, int PartIndex) const
{
    if (SystemMeasureIndexRange.IsInvalidOrEmpty())
        return TQXRange::Invalid();
    const int m1 = System_GetMeasureIndexFromSystemMeasureIndexAndPartIndex(SystemMeasureIndexRange.StartIndex, PartIndex);
    const int m2 =
        System_GetMeasureIndexFromSystemMeasureIndexAndPartIndex(SystemMeasureIndexRange.GetEndIndex(), PartIndex);
    // If the part has no measure at either end, the whole range is invalid; it is not shortened to
    // the measures that exist.
    if (m1 < 0 || m2 < m1)
        return TQXRange::Invalid();
    return TQXRange::Create2(m1, m2);
}

TQXRange TZvk4SimpleBuffer::System_GetMeasureRangeFromSystemMeasureRange_ForSinglePart(
    const TQXRange& SystemMeasureRange) const
{
    return System_GetMeasureIndexRangeFromSystemMeasureIndexRangeAndPartIndex(SystemMeasureRange, 0);
}

TQXRange TZvk4SimpleBuffer::System_GetMeasureRangeFromSystemLineRange_ForMultiPart(const TQXRange& SystemLineRange) const
{
    if (SystemLineRange.IsInvalidOrEmpty())
        return TQXRange::Invalid();
    const auto* First = System_GetLineInfoPtr(SystemLineRange.StartIndex);
    const auto* Last = System_GetLineInfoPtr(SystemLineRange.GetEndIndex());
    if (!First || !Last || First->MeasureIndexRange_Normal.IsInvalidOrEmpty() ||
        Last->MeasureIndexRange_Normal.IsInvalidOrEmpty())
        return TQXRange::Invalid();
    // Takes in all parts, from the first measure of the first system to the last measure of the
    // last one. Systems in between are not checked.
    return TQXRange::Create2(First->MeasureIndexRange_Normal.StartIndex, Last->MeasureIndexRange_Normal.GetEndIndex());
}

TQXRange TZvk4SimpleBuffer::System_GetSystemMeasureRangeFromMeasureRange(const TQXRange& AMeasureRange) const
{
    if (!Measure_CheckIndex(AMeasureRange))
        return TQXRange::Invalid();
    const int c1 = System_GetSystemMeasureIndexFromMeasureIndex(AMeasureRange.StartIndex);
    const int c2 = System_GetSystemMeasureIndexFromMeasureIndex(AMeasureRange.GetEndIndex());
    // The columns can run backwards when the range passes from one part into the next. With 4
    // measures per line, measures 2..5 of a two-part system give columns 2 and 1, and the result
    // is invalid.
    if (c1 < 0 || c2 < c1)
        return TQXRange::Invalid();
    return TQXRange::Create2(c1, c2);
}

int TZvk4SimpleBuffer::System_GetSystemLineIndexFromSystemMeasureIndex(int ASystemMeasureIndex) const
{
    return SystemLineOfColumn(SystemLineInfoArray, ASystemMeasureIndex);
}

TQXRange TZvk4SimpleBuffer::System_GetSystemLineRangeFromSystemMeasureRange(const TQXRange& ASystemMeasureRange) const
{
    if (ASystemMeasureRange.IsInvalidOrEmpty())
        return TQXRange::Invalid();
    const int s1 = System_GetSystemLineIndexFromSystemMeasureIndex(ASystemMeasureRange.StartIndex);
    const int s2 = System_GetSystemLineIndexFromSystemMeasureIndex(ASystemMeasureRange.GetEndIndex());
    if (s1 < 0 || s2 < s1)
        return TQXRange::Invalid();
    return TQXRange::Create2(s1, s2);
}

// Lines without a system are skipped, so a range may begin or end with empty lines. The first and
// last systems found are enough, because systems follow the order of the lines.
TQXRange TZvk4SimpleBuffer::System_GetSystemLineRangeFromLineIndexRange(const TQXRange& ALineIndexRange) const
{
    if (!LineRangeIsValid(*this, ALineIndexRange))
        return TQXRange::Invalid();
    int s1 = -1;
    int s2 = -1;
    for (int l = ALineIndexRange.StartIndex; l <= ALineIndexRange.GetEndIndex(); ++l)
    {
        const int s = GetSystemLineIndexFromLineIndex(l);
        if (s < 0)
            continue;
        if (s1 < 0)
            s1 = s;
        s2 = s;
    }
    if (s1 < 0 || s2 < s1)
        return TQXRange::Invalid();
    return TQXRange::Create2(s1, s2);
}

int TZvk4SimpleBuffer::System_GetPartsCount_FromSystemMeasureIndex(int SystemMeasureIndex) const
{
    return System_GetPartsCount_FromSystemLineIndex(System_GetSystemLineIndexFromSystemMeasureIndex(SystemMeasureIndex));
}

int TZvk4SimpleBuffer::System_GetMaxPartsCount_FromSystemLineRange(const TQXRange& SystemLineRange) const
{
    if (SystemLineRange.IsInvalidOrEmpty())
        return 0;
    int Result = 0;
    // Indexes past the end add a count of 0, so the range needs no check beforehand.
    for (int s = SystemLineRange.StartIndex; s <= SystemLineRange.GetEndIndex(); ++s)
        Result = std::max(Result, System_GetPartsCount_FromSystemLineIndex(s));
    return Result;
}

// The result is a span of counts and not of indexes: systems with 1 and 3 parts give 1..3, where
// the end is the largest count.
TQXRange TZvk4SimpleBuffer::System_GetPartCountRange_FromSystemLineRange(const TQXRange& ASystemLineRange) const
{
    if (!System_CheckSystemLineRange(ASystemLineRange))
        return TQXRange::Invalid();
    int Min = -1;
    int Max = 0;
    for (int s = ASystemLineRange.StartIndex; s <= ASystemLineRange.GetEndIndex(); ++s)
    {
        const int c = System_GetPartsCount_FromSystemLineIndex(s);
        Min = Min < 0 ? c : std::min(Min, c);
        Max = std::max(Max, c);
    }
    return TQXRange::Create2(Min, Max);
}

bool TZvk4SimpleBuffer::System_IsMultiPart_FromSystemLineRange(const TQXRange& ASystemLineRange) const
{
    const TQXRange R = System_GetPartCountRange_FromSystemLineRange(ASystemLineRange);
    return R.IsNonEmpty() && R.GetEndIndex() > 1;
}

bool TZvk4SimpleBuffer::System_IsSinglePart_FromSystemLineRange(const TQXRange& ASystemLineRange) const
{
    const TQXRange R = System_GetPartCountRange_FromSystemLineRange(ASystemLineRange);
    // An end of 1 means that no system has more than one part and at least one system has exactly
    // one.
    return R.IsNonEmpty() && R.GetEndIndex() == 1;
}

bool TZvk4SimpleBuffer::System_IsSameSystemLine_ByMeasureIndex(int AMeasureIndex1, int AMeasureIndex2) const
{
    const int s = GetSystemLineIndexFromMeasureIndex(AMeasureIndex1);
    // The test for s >= 0 keeps two measures without a system from counting as being in the same
    // one.
    return s >= 0 && s == GetSystemLineIndexFromMeasureIndex(AMeasureIndex2);
}

bool TZvk4SimpleBuffer::SystemMeasure_IsAtLineStart(int ASystemMeasure) const
{
    // The first part stands for the whole column. If it has no measure there, the answer is false,
    // even when a longer lower part has one.
    const int m = System_GetMeasureIndexFromSystemMeasureIndexAndPartIndex(ASystemMeasure, 0);
    return m >= 0 && Measure_IsAtLineStart(m);
}

bool TZvk4SimpleBuffer::SystemMeasure_IsAtLineEnd(int ASystemMeasure) const
{
    const int m = System_GetMeasureIndexFromSystemMeasureIndexAndPartIndex(ASystemMeasure, 0);
    return m >= 0 && Measure_IsAtLineEnd(m);
}

bool TZvk4SimpleBuffer::IsSinglePartFromSystemMeasureIndex(int ASystemMeasureIndex) const
{
    return IsSinglePartFromMeasureIndex(System_GetMeasureIndexFromSystemMeasureIndexAndPartIndex(ASystemMeasureIndex, 0));
}

bool TZvk4SimpleBuffer::IsSinglePartFromSystemMeasureRange(const TQXRange& ASystemMeasureRange) const
{
    // An empty range gives false here, whereas IsSinglePartFromLineRange gives true for one.
    if (ASystemMeasureRange.IsInvalidOrEmpty())
        return false;
    for (int c = ASystemMeasureRange.StartIndex; c <= ASystemMeasureRange.GetEndIndex(); ++c)
        if (!IsSinglePartFromSystemMeasureIndex(c))
            return false;
    return true;
}

QList<int> TZvk4SimpleBuffer::System_GetMeasureArray_FromSystemMeasure(int SystemMeasureIndex_All) const
{
    QList<int> Result;
    // There is no part count to stop at; the loop relies on getting a negative measure for a part
    // index past the last one.
    for (int p = 0;; ++p)
    {
        const int m = System_GetMeasureIndexFromSystemMeasureIndexAndPartIndex(SystemMeasureIndex_All, p);
        if (m < 0)
            break;
        Result.append(m);
    }
    return Result;
}

// Hidden only if each measure found in the column is hidden. A column without measures has nothing
// to contradict this and gives true.
bool TZvk4SimpleBuffer::IsHidedRestSystemMeasure(int ASystemMeasureIndex) const
{
    for (int m : System_GetMeasureArray_FromSystemMeasure(ASystemMeasureIndex))
        if (!IsHidedRestMeasure(m))
            return false;
    return true;
}
