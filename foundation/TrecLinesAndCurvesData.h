#pragma once

#include "foundation/Zvk4Geometry.h"

#include <QString>

// A free drawing: a polyline, curve or polygon through its points.
struct TrecLinesAndCurvesData
{
    TZvk4PointFArray Points;
    bool bCurve = false;
    bool bClosed = false;
    bool bFill = false;
    bool bArrow = false;
    bool bDashed = false;
    bool bBezier = false;

    void SetToDefault();
    bool IsStroke() const;
    // An arrow is drawn only on an open, unfilled figure.
    bool WithArrow() const;

    // "{lac:x1,y1,x2,y2,...,bCurve,bClosed,bFill,bArrow,bDashed,bBezier}".
    QString ToABCText() const;
    // Reads the text inside "{lac:" .. "}"; false (record at its defaults) when it does not parse.
    bool FromParamText(const QString& AParamText);
    bool FromABCText(const QString& AText);
};
