/*
 * Turns numbers, points and path figures into PDF operators appended to one byte buffer. Path maps
 * each point through the matrix and writes its operands before the operator, as PDF's postfix
 * syntax requires; every coordinate ends up in Number, which does its own formatting, so the
 * output never depends on the locale.
 */
#include "platform/TZvkPdfContent.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr long long cPow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000};

} // namespace

// Rounds to an integer count of the last decimal, then fills the buffer from its end backwards.
// 12.5 at 3 decimals becomes 12500, splits into 12 and 500, and is written as "12.5 ". Non-finite
// values become 0.
void TZvkPdfContent::Number(float Value, int Decimals)
{
    Decimals = std::clamp(Decimals, 0, 6);
    const double Scaled = std::isfinite(Value) ? double(Value) * double(cPow10[Decimals]) : 0.0;
    long long q = std::llrint(std::clamp(Scaled, -1e15, 1e15));
    char Buf[32];
    char* End = Buf + sizeof(Buf);
    char* p = End;
    *--p = ' ';
    const bool bNegative = q < 0;
    if (bNegative)
        q = -q;
    long long Int = q / cPow10[Decimals];
    long long Frac = q % cPow10[Decimals];
    if (Frac != 0)
    {
        int Digits = Decimals;
        while (Frac % 10 == 0)
        {
            Frac /= 10;
            --Digits;
        }
        // Digits, not the value, sets the length, so leading zeros survive: 1.05 leaves Frac 5
        // with two digits, "05".
        for (int i = 0; i < Digits; ++i)
        {
            *--p = char('0' + Frac % 10);
            Frac /= 10;
        }
        *--p = '.';
    }
    do
    {
        *--p = char('0' + Int % 10);
        Int /= 10;
    } while (Int != 0);
    if (bNegative)
        *--p = '-';
    FBytes.append(p, End - p);
}

void TZvkPdfContent::Op(const char* AOperator)
{
    FBytes.append(AOperator);
    FBytes.append('\n');
}

void TZvkPdfContent::Point(const TGPPointF& P, const TrecZvkPdfMatrix& M, int Decimals)
{
    XY(M.A * P.X + M.C * P.Y + M.E, M.B * P.X + M.D * P.Y + M.F, Decimals);
}

bool TZvkPdfContent::Path(const std::vector<TGPPointF>& APoints, const std::vector<std::uint8_t>& ATypes,
                          const TrecZvkPdfMatrix& AMatrix, int ADecimals, bool& bHasPath)
{
    const std::size_t n = std::min(APoints.size(), ATypes.size());
    bool bAdded = false;
    std::size_t i = 0;
    while (i < n)
    {
        // The low four bits hold the point's kind, the higher ones flags such as closing the
        // figure.
        const std::uint8_t Kind = ATypes[i] & 0x0F;
        if (Kind == PathPointTypeStart || (Kind == PathPointTypeLine && !bHasPath))
        {
            Point(APoints[i], AMatrix, ADecimals);
            Op("m");
            bHasPath = true;
            bAdded = true;
            ++i;
        }
        else if (Kind == PathPointTypeLine)
        {
            Point(APoints[i], AMatrix, ADecimals);
            Op("l");
            if (ATypes[i] & PathPointTypeCloseSubpath)
                Op("h");
            bAdded = true;
            ++i;
        }
        else if (Kind == PathPointTypeBezier && bHasPath && i + 2 < n)
        {
            // A curve takes three points, and the close flag counts on the last one.
            Point(APoints[i], AMatrix, ADecimals);
            Point(APoints[i + 1], AMatrix, ADecimals);
            Point(APoints[i + 2], AMatrix, ADecimals);
            Op("c");
            if (ATypes[i + 2] & PathPointTypeCloseSubpath)
                Op("h");
            bAdded = true;
            i += 3;
        }
        else
            ++i;
    }
    return bAdded;
}
