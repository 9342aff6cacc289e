#pragma once

#include "abcscanner/ZvkABCTextUtils.h"
#include "foundation/TZvk4FontUsage.h"
#include "foundation/TZvk4TextAlignType.h"
#include "platform/GPTypes.h"

#include <QString>

// A block of multi-line text placed on a page.
struct TrecZvk4SymbolMemoPrivateOptions
{
    float LayoutWidth = 0.0f;
    TZvk4FontUsage FontUsage = fuMemo1;
    // The text in its document form, escapes not decoded.
    TZvk4CharArray2 ABCText{};
    TZvk4TextAlignType Align = matNear;
    bool bWithFrame = false;
    float LineSpacingCoef = 1.0f;
    TGPColor Color = 0xFF000000;
    bool bAutoColor = true;

    TrecZvk4SymbolMemoPrivateOptions() { SetToDefault(); }

    // The colour is the current foreground colour of the page.
    void SetToDefault();
    TGPColor GetColor() const;
    void SetABCText(const QString& AText);
    QString GetABCText() const { return ABC_CharArray2ToStr(ABCText); }
    // "AlignLeft", "AlignCenter", "AlignRight".
    static QString AlignToABCText(TZvk4TextAlignType AAlign);
    // Width, font usage, alignment, frame, colour, auto colour, "LineSpacingCoef%.2f" and
    // the text, separated by ", ". Line breaks in the text, and blanks at its ends, are
    // written as escapes.
    QString ToABCText() const;
};
