#pragma once

#include "abcscanner/ZvkABCTextUtils.h"
#include "foundation/TZvk4TextAlignType.h"

#include <QString>

// A block of text lines separated by ";" in ABCText.
struct TrecMultiLinesTextData
{
    TZvk4CharArray2 ABCText{};
    float LayoutWidth = 50.0f; // millimetres
    TZvk4TextAlignType Align = matNear;
    bool bWithFrame = false;
    float LineSpacingCoef = 1.0f;

    void SetToDefault();
    QString GetABCText() const;
    // With every ";" as a line break (CR LF).
    QString GetABCText_Real() const;
    // Keeps at most the first 5,000 characters.
    void SetABCText(const QString& AText);
};
