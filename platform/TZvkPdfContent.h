#pragma once

#include "platform/GPTypes.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

// An affine map onto PDF space: X = A x + C y + E, Y = B x + D y + F (the operands of "cm").
struct TrecZvkPdfMatrix
{
    float A = 1.0f, B = 0.0f, C = 0.0f, D = 1.0f, E = 0.0f, F = 0.0f;
};

// PDF content (a page's or a form's) built in one growing buffer: operands are written with
// at most the given decimals, trailing zeros dropped, each followed by a space; operators end
// their line.
class TZvkPdfContent
{
public:
    QByteArray& Bytes() { return FBytes; }
    const QByteArray& Bytes() const { return FBytes; }
    qsizetype Size() const { return FBytes.size(); }

    void Number(float Value, int Decimals);
    // The two operands of a point.
    void XY(float X, float Y, int Decimals)
    {
        Number(X, Decimals);
        Number(Y, Decimals);
    }
    void Op(const char* AOperator);
    void Raw(const char* AText) { FBytes.append(AText); }

    // Appends the figures of the path mapped by the matrix as m, l, c and h. A figure that does not
    // begin with a start point begins at its first point (a move when there is no current path).
    // bHasPath is the current path's state, in and out; false when nothing was added.
    bool Path(const std::vector<TGPPointF>& APoints, const std::vector<std::uint8_t>& ATypes,
              const TrecZvkPdfMatrix& AMatrix, int ADecimals, bool& bHasPath);

private:
    void Point(const TGPPointF& P, const TrecZvkPdfMatrix& M, int Decimals);

    QByteArray FBytes;
};
