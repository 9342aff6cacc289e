#pragma once

#include "foundation/TrecLinesAndCurvesData.h"

#include <QString>

class QWidget;

// The shape the lines-and-curves editor works on.
struct TrecZvk5FormInfo_EditLinesAndCurves
{
    TrecLinesAndCurvesData Value;

    void SetToDefault() { Value.SetToDefault(); }
    // The element text: "{lac:x,y,...,bCurve,bClosed,bFill,bArrow,bDashed,bBezier}".
    QString ToABCText() const { return Value.ToABCText(); }
    // At the defaults, then the data of a text that is one lines-and-curves element.
    void InitializeFromABCText(const QString& sABCText) { Value.FromABCText(sABCText); }
};

// "编辑折线曲线": true with OK, and AInfo then holds the edited shape.
bool ExecuteEditLinesAndCurves(TrecZvk5FormInfo_EditLinesAndCurves& AInfo, QWidget* AParent = nullptr);
