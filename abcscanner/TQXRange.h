#pragma once

#include <cstdint>

// A span of consecutive indices (text offsets, symbols, lines, pages ...).
// The invalid range is (-1, 0). Include, Intersect and Inflate work on the
// exclusive end StartIndex + Length; Merge, MyMerge, Exclude and
// IsRealIntersect on the inclusive end index.
// Sums are formed in 64 bits so extreme values never overflow.
struct TQXRange
{
    std::int32_t StartIndex = -1;
    std::int32_t Length = 0;

    constexpr TQXRange() = default;
    constexpr TQXRange(std::int32_t AStartIndex, std::int32_t ALength) : StartIndex(AStartIndex), Length(ALength) {}

    // --- construction --------------------------------------------------
    static constexpr TQXRange Create(std::int32_t AStartIndex, std::int32_t ALength)
    {
        return TQXRange(AStartIndex, ALength);
    }
    static constexpr TQXRange Create2(std::int32_t AStartIndex, std::int32_t AEndIndex)
    {
        return TQXRange(AStartIndex, Narrow(std::int64_t(AEndIndex) - AStartIndex + 1));
    }
    static constexpr TQXRange Invalid() { return TQXRange(-1, 0); }

    constexpr void Initialize(std::int32_t AStartIndex, std::int32_t ALength)
    {
        StartIndex = AStartIndex;
        Length = ALength;
    }
    constexpr void Initialize2(std::int32_t AStartIndex, std::int32_t AEndIndex)
    {
        *this = Create2(AStartIndex, AEndIndex);
    }
    // Either order; always at least one index long.
    constexpr void Initialize2_Any(std::int32_t AIndex1, std::int32_t AIndex2)
    {
        if (AIndex1 <= AIndex2)
            Initialize2(AIndex1, AIndex2);
        else
            Initialize2(AIndex2, AIndex1);
    }
    constexpr void SetEndIndex(std::int32_t AEndIndex)
    {
        Length = Narrow(std::int64_t(AEndIndex) - StartIndex + 1);
    }
    constexpr void SetToInvalid() { *this = Invalid(); }
    constexpr void SetToDefault() { *this = Invalid(); }
    // Moves the start by Offset_StartIndex and the end by Offset_EndIndex.
    constexpr void Inflate(std::int32_t Offset_StartIndex, std::int32_t Offset_EndIndex)
    {
        StartIndex = Narrow(std::int64_t(StartIndex) + Offset_StartIndex);
        Length = Narrow(std::int64_t(Length) + Offset_EndIndex - Offset_StartIndex);
    }

    // --- derived values ------------------------------------------------
    constexpr std::int32_t GetEndIndex() const { return Narrow(EndIndex64()); }

    // --- classification ------------------------------------------------
    constexpr bool IsValid() const { return StartIndex >= 0 && Length >= 0; }
    constexpr bool IsEmpty() const { return StartIndex >= 0 && Length == 0; }
    constexpr bool IsNonEmpty() const { return StartIndex >= 0 && Length > 0; }
    constexpr bool IsInvalidOrEmpty() const { return StartIndex < 0 || Length <= 0; }

    // --- tests ---------------------------------------------------------
    constexpr bool Include(std::int32_t AIndex) const
    {
        return StartIndex <= AIndex && AIndex < OnePast64();
    }
    // Validity of neither side is tested.
    constexpr bool Include(const TQXRange& ARange) const
    {
        return ARange.StartIndex >= StartIndex && ARange.OnePast64() <= OnePast64();
    }
    constexpr bool IntersectsWith(const TQXRange& R) const { return Intersect(*this, R).IsNonEmpty(); }

    // True when the two cross, each having one end strictly inside the other.
    static constexpr bool IsRealIntersect(const TQXRange& R1, const TQXRange& R2)
    {
        if (R1.IsInvalidOrEmpty() || R2.IsInvalidOrEmpty())
            return false;
        const std::int64_t E1 = R1.EndIndex64();
        const std::int64_t E2 = R2.EndIndex64();
        return (R2.StartIndex < R1.StartIndex && R1.StartIndex < E2 && E2 < E1)
            || (R1.StartIndex < R2.StartIndex && R2.StartIndex < E1 && E1 < E2);
    }

    // --- producing ranges ---------------------------------------------
    // Touching ranges give length 0, a gap a negative length.
    static constexpr TQXRange Intersect(const TQXRange& R1, const TQXRange& R2)
    {
        if (R1.IsInvalidOrEmpty() || R2.IsInvalidOrEmpty())
            return Invalid();
        const std::int32_t start = R1.StartIndex > R2.StartIndex ? R1.StartIndex : R2.StartIndex;
        const std::int64_t p1 = R1.OnePast64();
        const std::int64_t p2 = R2.OnePast64();
        return TQXRange(start, Narrow((p1 < p2 ? p1 : p2) - start));
    }
    constexpr void Intersect(const TQXRange& R) { *this = Intersect(*this, R); }

    static constexpr TQXRange Merge(const TQXRange& R1, const TQXRange& R2)
    {
        if (R1.IsInvalidOrEmpty())
            return R2;
        if (R2.IsInvalidOrEmpty())
            return R1;
        return Span(R1, R2);
    }
    constexpr void MyMerge(const TQXRange& R)
    {
        if (R.IsInvalidOrEmpty())
            return;
        if (IsInvalidOrEmpty())
            *this = R;
        else
            *this = Span(*this, R);
    }

    // The parts of R1 left and right of R2; true when they share an index.
    static constexpr bool Exclude(const TQXRange& R1, const TQXRange& R2, TQXRange& R_Left, TQXRange& R_Right)
    {
        R_Left = Invalid();
        R_Right = Invalid();
        if (R1.IsInvalidOrEmpty() || R2.IsInvalidOrEmpty())
            return false;
        const TQXRange I = Intersect(R1, R2);
        if (I.IsInvalidOrEmpty())
        {
            R_Left = R1;
            return false;
        }
        R_Left = Create2(R1.StartIndex, Narrow(std::int64_t(I.StartIndex) - 1));
        R_Right = Create2(Narrow(I.EndIndex64() + 1), R1.GetEndIndex());
        return true;
    }

    friend constexpr bool operator==(const TQXRange& a, const TQXRange& b)
    {
        return a.StartIndex == b.StartIndex && a.Length == b.Length;
    }
    friend constexpr bool operator!=(const TQXRange& a, const TQXRange& b) { return !(a == b); }

private:
    // Wraps around in 32 bits instead of overflowing.
    static constexpr std::int32_t Narrow(std::int64_t v) { return static_cast<std::int32_t>(v); }
    constexpr std::int64_t OnePast64() const { return std::int64_t(StartIndex) + Length; }
    constexpr std::int64_t EndIndex64() const { return OnePast64() - 1; }
    static constexpr TQXRange Span(const TQXRange& R1, const TQXRange& R2)
    {
        const std::int32_t s = R1.StartIndex < R2.StartIndex ? R1.StartIndex : R2.StartIndex;
        const std::int64_t e1 = R1.EndIndex64();
        const std::int64_t e2 = R2.EndIndex64();
        return TQXRange(s, Narrow((e1 > e2 ? e1 : e2) - s + 1));
    }
};

static_assert(sizeof(TQXRange) == 8);
