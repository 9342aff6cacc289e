// Column alignment of multi-part systems: the spacing coefficients that make the parts of a
// system sound together where they stand together.

#include "model/TZvk4SimpleBuffer.h"

#include "foundation/TrecZvk4DocOptions.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

namespace {

// One symbol of a part's line. Key orders the points that must stand at one x in all parts
// (column, beat position, closing barline after the notes); -1 for a symbol that only follows
// its neighbour.
struct TAlignSymbol
{
    int Index = -1;
    std::int64_t Key = -1;
    float NoGapAW = 0.0f;
    float AutoAW = 0.0f;
    float DigitWidth = 0.0f;
    // Without control options the symbol keeps the width it has.
    bool bFixedWidth = false;
    float CurrentAW = 0.0f;

    float MinAW(float t) const { return bFixedWidth ? CurrentAW : std::max(NoGapAW, t * AutoAW); }
};

struct TAlignPart
{
    std::vector<TAlignSymbol> Symbols;
    float FirstX = 0.0f;
    float LastRightWidth = 0.0f;
    std::vector<double> X;
};

// Beat positions compared within 1/960 of a quarter (far below the 0.01 the durations are
// compared with).
std::int64_t ColumnKey(int AColumn, float ABeatPos, bool bClosingBarline)
{
    const std::int64_t q = std::llround(double(ABeatPos) * 960.0);
    return (std::int64_t(AColumn) << 40) + q * 2 + (bClosingBarline ? 1 : 0);
}

// Places every symbol as early as its left neighbour's minimum width allows, the points with
// one key at the x of the latest of them; the first symbol of each line stays where it is.
// Returns the rightmost line end.
double PlaceColumns(std::vector<TAlignPart>& AParts, float t)
{
    const std::size_t n = AParts.size();
    std::vector<std::size_t> Next(n, 1);
    std::vector<double> Earliest(n);
    for (std::size_t p = 0; p < n; ++p)
    {
        TAlignPart& Part = AParts[p];
        Part.X.assign(Part.Symbols.size(), 0.0);
        Part.X[0] = Part.FirstX;
        Earliest[p] = Part.FirstX + double(Part.Symbols[0].MinAW(t));
    }
    for (;;)
    {
        std::int64_t Key = -1;
        for (std::size_t p = 0; p < n; ++p)
        {
            TAlignPart& Part = AParts[p];
            std::size_t& k = Next[p];
            for (; k < Part.Symbols.size() && Part.Symbols[k].Key < 0; ++k)
            {
                Part.X[k] = Earliest[p];
                Earliest[p] += double(Part.Symbols[k].MinAW(t));
            }
            if (k < Part.Symbols.size() && (Key < 0 || Part.Symbols[k].Key < Key))
                Key = Part.Symbols[k].Key;
        }
        if (Key < 0)
            break;
        double x = 0.0;
        for (std::size_t p = 0; p < n; ++p)
            if (Next[p] < AParts[p].Symbols.size() && AParts[p].Symbols[Next[p]].Key == Key)
                x = std::max(x, Earliest[p]);
        for (std::size_t p = 0; p < n; ++p)
        {
            std::size_t& k = Next[p];
            if (k < AParts[p].Symbols.size() && AParts[p].Symbols[k].Key == Key)
            {
                AParts[p].X[k] = x;
                Earliest[p] = x + double(AParts[p].Symbols[k].MinAW(t));
                ++k;
            }
        }
    }
    double End = 0.0;
    for (const TAlignPart& Part : AParts)
        End = std::max(End, Part.X.back() + double(Part.LastRightWidth));
    return End;
}

// The points of one key within 0.01 mm (closing barlines) or 0.2 mm (notes), no symbol below
// its no-gap width and, when justified, the widest line ending at the layout right (0.1 %).
bool IsAlignedAlready(const TZvk4SimpleBuffer& B, const std::vector<TAlignPart>& AParts, bool bJustify, float ARight,
                      float ALayoutWidth)
{
    std::map<std::int64_t, std::pair<float, float>> Spread;
    double End = 0.0;
    for (const TAlignPart& Part : AParts)
    {
        for (std::size_t k = 0; k < Part.Symbols.size(); ++k)
        {
            const TAlignSymbol& A = Part.Symbols[k];
            const TZvk4Symbol* S = B.Basic_GetSymbol(A.Index);
            if (k + 1 < Part.Symbols.size() && !A.bFixedWidth && A.CurrentAW < A.NoGapAW - 0.01f)
                return false;
            if (A.Key < 0)
                continue;
            const float x = S->Pos().X;
            const auto It = Spread.find(A.Key);
            if (It == Spread.end())
                Spread.emplace(A.Key, std::make_pair(x, x));
            else
                It->second = {std::min(It->second.first, x), std::max(It->second.second, x)};
        }
        const TZvk4Symbol* Last = B.Basic_GetSymbol(Part.Symbols.back().Index);
        End = std::max(End, double(Last->Pos().X + Last->RightWidth()));
    }
    for (const auto& [Key, MinMax] : Spread)
        if (MinMax.second - MinMax.first > ((Key & 1) ? 0.01f : 0.2f))
            return false;
    return !bJustify || std::fabs(End - double(ARight)) <= 0.001 * double(ALayoutWidth);
}

// The coefficient as the document text will hold it.
float AsWritten(float ACoef)
{
    return QString::number(double(ACoef), 'f', 3).toFloat();
}

} // namespace

bool TZvk4SimpleBuffer::System_CanAlignColumns_SystemLine(int ASystemLineIndex,
                                                          TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    const TrecZvk4SystemLineInfoItem* Info = System_GetLineInfoPtr(ASystemLineIndex);
    if (!Info || !Info->IsMultiParts())
        return false;

    // The parts must agree column by column.
    const QList<std::int32_t>& Lines = Info->NonEmptyLineArray;
    const int Columns = Line_GetMeasureCount(Lines[0]);
    if (Columns <= 0)
        return false;
    for (const int l : Lines)
        if (Line_GetMeasureCount(l) != Columns)
            return false;
    for (int c = 0; c < Columns; ++c)
    {
        const float D = Measure_GetDVSum(Line_GetMeasureRange(Lines[0]).StartIndex + c);
        for (const int l : Lines)
            if (std::fabs(Measure_GetDVSum(Line_GetMeasureRange(l).StartIndex + c) - D) >= 0.01f)
                return false;
    }

    std::vector<TAlignPart> Parts;
    bool bJustify = false;
    for (const int l : Lines)
    {
        const TQXRange R = Line_GetBasicIndexRange_NoReturn(l);
        if (R.IsInvalidOrEmpty())
            return false;
        bJustify = bJustify || Paragraph_GetJustifyHorz(GetParagraphIndexFromLineIndex(l));
        const int FirstMeasure = Line_GetMeasureRange(l).StartIndex;
        const float Zoom = Line_GetZoomFactor(l);
        TAlignPart Part;
        int LastNoteMeasure = -1;
        std::int64_t LastNoteKey = -1;
        for (int i = R.StartIndex; i <= R.GetEndIndex(); ++i)
        {
            const TZvk4Symbol* S = Basic_GetSymbol(i);
            if (!S)
                continue;
            TAlignSymbol A;
            A.Index = i;
            A.DigitWidth = S->DigitSize().Width;
            A.CurrentAW = S->AW();
            A.bFixedWidth = !S->GetControlOptions() || !(A.DigitWidth > 0.0f);
            float c = 0.0f, c0 = 0.0f;
            GetAutoAWCoef_FromBasicIndex(i, 255, c, c0, A.AutoAW, A.NoGapAW);
            // An automatic width is the layout's own, before the line was stretched; a note's
            // dashes make the preset depend on the width it has, so it serves locked symbols only.
            if (!S->AWCoefIsLocked() && Zoom > 0.0f)
                A.AutoAW = A.CurrentAW / Zoom;
            const int m = GetMeasureIndexFromBasicIndex(i);
            if (m >= FirstMeasure && m < FirstMeasure + Columns)
            {
                const int Column = m - FirstMeasure;
                if (S->IsNote())
                {
                    // The first note at a beat position stands for it.
                    const std::int64_t Key = ColumnKey(Column, Basic_GetDVSumWithinMeasure_Before(i), false);
                    if (m != LastNoteMeasure || Key != LastNoteKey)
                        A.Key = Key;
                    LastNoteMeasure = m;
                    LastNoteKey = Key;
                }
                else if (S->IsBarline() && Measure_GetRightBarline(m) == i)
                    A.Key = ColumnKey(Column, Measure_GetDVSum(m), true);
            }
            Part.Symbols.push_back(A);
        }
        if (Part.Symbols.empty())
            return false;
        // The first symbol stands where the line starts.
        Part.Symbols[0].Key = -1;
        Part.FirstX = Basic_GetSymbol(Part.Symbols[0].Index)->Pos().X;
        Part.LastRightWidth = Basic_GetSymbol(Part.Symbols.back().Index)->RightWidth();
        Parts.push_back(std::move(Part));
    }

    const TrecZvk4DocOptionsParam_Paper& Paper = DocOptions_Current().Param_Paper;
    if (IsAlignedAlready(*this, Parts, bJustify, Paper.GetLayoutRight(), Paper.GetLayoutRight() - Paper.GetLayoutLeft()))
        return true;

    // The widths the layout gives at factor 1; a justified system is stretched (or pressed,
    // down to the no-gap widths) until its widest line ends at the layout right.
    float t = 1.0f;
    if (bJustify)
    {
        const double Right = double(Paper.GetLayoutRight());
        if (PlaceColumns(Parts, 0.0f) >= Right)
            t = 0.0f;
        else
        {
            float Lo = 0.0f, Hi = 1.0f;
            while (PlaceColumns(Parts, Hi) < Right && Hi < cZvk4MaxAWCoef)
                Hi *= 2.0f;
            for (int k = 0; k < 40 && Hi - Lo > 1e-6f; ++k)
            {
                const float Mid = (Lo + Hi) / 2.0f;
                (PlaceColumns(Parts, Mid) < Right ? Lo : Hi) = Mid;
            }
            t = (Lo + Hi) / 2.0f;
        }
    }
    PlaceColumns(Parts, t);

    // Each coefficient as written; the next symbol's advance makes up for the rounding, so the
    // error does not add up along the line. A locked value within rounding of the new one is kept.
    for (const TAlignPart& Part : Parts)
    {
        double x = Part.FirstX;
        for (std::size_t k = 0; k + 1 < Part.Symbols.size(); ++k)
        {
            const TAlignSymbol& A = Part.Symbols[k];
            const TZvk4Symbol* S = Basic_GetSymbol(A.Index);
            if (A.bFixedWidth)
            {
                x += double(A.CurrentAW);
                continue;
            }
            const float Want = float((Part.X[k + 1] - x) / double(A.DigitWidth));
            float Coef = std::clamp(AsWritten(Want), 0.01f, cZvk4MaxAWCoef);
            const TrecZvk4SymbolControlOptions* Options = S->GetControlOptions();
            const float Old = Options->AWCoef.AWCoef;
            if (Old != 0.0f && std::fabs(Old - Want) <= 0.0005f + 1e-5f)
                Coef = Old;
            if (Coef != Old)
            {
                TrecZvk4ABCTextReplaceItem Item;
                if (!CanChangeAWCoef(A.Index, nicaAWCoef_SetToValue, Coef, Item))
                {
                    TextReplaceItems.clear();
                    return false;
                }
                TextReplaceItems.append(Item);
            }
            x += double(A.DigitWidth * Coef);
        }
    }
    return true;
}

bool TZvk4SimpleBuffer::System_CanAlignColumns_All(TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    for (int s = 0; s < System_GetSystemLineCount(); ++s)
    {
        TZvk4ABCTextReplaceItems Items;
        if (System_CanAlignColumns_SystemLine(s, Items))
            TextReplaceItems.append(Items);
    }
    return !TextReplaceItems.isEmpty();
}
