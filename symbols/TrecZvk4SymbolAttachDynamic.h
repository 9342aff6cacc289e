#pragma once

#include "platform/GPTypes.h"
#include "symbols/TrecZvk4PureNoteStyle.h"
#include "symbols/TrecZvk4SymbolPathItem.h"

#include <QString>

// Lengths beyond this are drawn at this length.
inline constexpr float cZvk4AttachDynamicMaxLength = 1000.0f;

// A crescendo or decrescendo hairpin, whole or the part of one broken over a line.
struct TrecZvk4SymbolAttachDynamic
{
    TrecZvk4NoteStyleIndex NoteStyleIndex;
    float Length = 15.0f;
    bool bJianRuo = false;
    bool bPartial = false;
    bool bOcupy = false;
    TGPColor Color = 0;
    bool bAutoColor = true;

    void Initialize(float ALength, bool AbJianRuo, bool AbPartial, bool AbOcupy);
    void SetToDefault();
    TGPColor GetColor() const;
    TGPSizeF GetDigitSize() const { return NoteStyleIndex.GetDigitSize(); }
    // The opening h by the application's hairpin size and the pen width t for a length; a
    // negative or non-finite length gives 0 for both, a longer one than the maximum is clamped.
    void GetHeightAndThickness(float ALength, float& AHeight, float& AThickness) const;
    // (0, -h/2, length, h); empty at the origin when the length cannot be drawn.
    TGPRectF GetBounds() const;
    TZvk4SymbolPathItems GetPathes() const;
    // "length, decrescendo, partial, occupy, $AARRGGBB, auto colour".
    QString ToABCText() const;

    // The length that is drawn: 0 when negative or not finite, at most the maximum.
    static float DrawableLength(float ALength);
    static bool IsDrawableLength(float ALength);
};

// The hairpin's stroked lines with the pen width AThickness.
TZvk4SymbolPathItems CreatePathces_Dynamic(bool bJianRuo, bool bPartial, float ALength, float AHeight,
                                           float AThickness);
