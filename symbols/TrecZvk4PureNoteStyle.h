#pragma once

#include "foundation/TZvk4DigitFace.h"
#include "platform/GPTypes.h"
#include "foundation/TZvk4NoteSubStyle.h"

#include <array>
#include <cstdint>

// Main style of a note: 0..10.
using TZvk4NoteMainStyle = std::uint8_t;
inline constexpr int cZvk4NoteMainStyleCount = 11;

struct TrecZvk4PureNoteStyle;
using PZvk4PureNoteStyle = const TrecZvk4PureNoteStyle*;

// Which entry of the note-style table a note uses.
struct TrecZvk4NoteStyleIndex
{
    TZvk4NoteMainStyle MainStyle = 0;
    TZvk4NoteSubStyle SubStyle = nssNormal;

    static TrecZvk4NoteStyleIndex Create(TZvk4NoteMainStyle AMainStyle, TZvk4NoteSubStyle ASubStyle);
    void Initialize(TZvk4NoteMainStyle AMainStyle, TZvk4NoteSubStyle ASubStyle);
    void SetToDefault();
    bool IsValid() const;
    // The table entry; nullptr when not valid.
    PZvk4PureNoteStyle GetStylePtr() const;
    // The entry's digit size; zero when not valid.
    TGPSizeF GetDigitSize() const;

    friend bool operator==(const TrecZvk4NoteStyleIndex&, const TrecZvk4NoteStyleIndex&) = default;
};

// Sizes of a note head and its marks. H is DigitHeight (mm), W = H x DigitWHRatio; the
// coefficients are of H unless said otherwise.
struct TrecZvk4PureNoteStyle
{
    TZvk4DigitFace DigitFace = dfFace0;
    float DigitHeight = 3.0f;
    float DigitWHRatio = 0.8f;
    bool bItalic = false;
    float AccidentalHeightCoef = 1.2f;
    float AccidentalWHRatio = 0.35f; // of the accidental height
    TGPPointF AccidentalPosCoef{-0.6f, -0.8f}; // x of W, y of H
    float OctaveDotSizeCoef = 0.25f;
    float OctaveDotsGapCoef = 0.33f;
    float OctaveDotHigh_Digit_GapCoef = 0.3f;
    float OctaveDotLow_Digit_GapCoef = 0.27f;
    float UnderLineHeightCoef = 0.07f;
    float UnderLineWidthCoef = 0.8f; // of W
    float UnderLinesGapCoef = 0.2f;
    float UnderLine_Digit_GapCoef = 0.25f;
    float UnderLine_OctaveDotLow_GapCoef = 0.3f;
    float RightDotSizeCoef = 0.25f;
    TGPPointF RightDotPosCoef{0.9f, -0.4f}; // x of W, y of H
    float RightDotsGapCoef = 0.53f;
    float RightLineHeightCoef = 0.15f;
    float RightLineWidthCoef = 0.8f; // of W
    float RightLinesGapCoef = 2.0f;

    TZvk4DigitFace GetDigitFace() const { return DigitFace; }
    // The hand-written face.
    bool IsScript() const { return DigitFace == dfFace3; }
    bool GetbItalic() const { return bItalic; }
    float GetDigitHeight() const { return DigitHeight; }
    float GetDigitWidth() const { return DigitHeight * DigitWHRatio; }
    TGPSizeF GetDigitSize() const { return TGPSizeF(GetDigitWidth(), DigitHeight); }
    float GetAccidentalHeight() const { return DigitHeight * AccidentalHeightCoef; }
    float GetAccidentalWidth() const { return GetAccidentalHeight() * AccidentalWHRatio; }
    TGPPointF GetAccidentalPos() const;
    float GetOctaveDotSize() const { return DigitHeight * OctaveDotSizeCoef; }
    float GetOctaveDotsGap() const { return DigitHeight * OctaveDotsGapCoef; }
    float GetOctaveDotHigh_Digit_Gap() const { return DigitHeight * OctaveDotHigh_Digit_GapCoef; }
    float GetOctaveDotLow_Digit_Gap() const { return DigitHeight * OctaveDotLow_Digit_GapCoef; }
    float GetUnderLineHeight() const { return DigitHeight * UnderLineHeightCoef; }
    float GetUnderLineWidth() const { return GetDigitWidth() * UnderLineWidthCoef; }
    float GetUnderLinesGap() const { return DigitHeight * UnderLinesGapCoef; }
    float GetUnderLine_Digit_Gap() const { return DigitHeight * UnderLine_Digit_GapCoef; }
    float GetUnderLine_OctaveDotLow_Gap() const { return DigitHeight * UnderLine_OctaveDotLow_GapCoef; }
    float GetRightDotSize() const { return DigitHeight * RightDotSizeCoef; }
    float GetRightDotsGap() const { return DigitHeight * RightDotsGapCoef; }
    float GetRightDotsGapCoef() const { return RightDotsGapCoef; }
    TGPPointF GetRightDotPos() const;
    float GetRightLineHeight() const { return DigitHeight * RightLineHeightCoef; }
    float GetRightLineWidth() const { return GetDigitWidth() * RightLineWidthCoef; }
    float GetRightLineY() const { return -DigitHeight / 2.0f; }

    // Element rectangles around the note's origin (the bottom centre of the digit), y down.
    TGPRectF GetBounds_OctaveDotHigh(int AIndex) const;
    TGPRectF GetBounds_OctaveDotLow(int AIndex, int UnderlineCount) const;
    TGPRectF GetBounds_Underline(int AIndex, bool bAlignToRightDot, int RightDotCount) const;
    TGPRectF GetBounds_RightDot(int AIndex) const;
};

using TZvk4PureNoteStyleTable =
    std::array<std::array<TrecZvk4PureNoteStyle, cZvk4NoteSubStyleCount>, cZvk4NoteMainStyleCount>;


// The note-style table [main style][sub style]; built from the current document options at
// first use and rebuilt in place by PureNoteStyles_UpdateAll.
const TZvk4PureNoteStyleTable& PureNoteStyles_Table();
void PureNoteStyles_UpdateAll();
PZvk4PureNoteStyle PureNoteStyle_GetPtr(TZvk4NoteMainStyle AMainStyle, TZvk4NoteSubStyle ASubStyle);
// The entry of the document options' chord sub style.
PZvk4PureNoteStyle PureNoteStyle_GetPtr_Chord(TZvk4NoteMainStyle AMainStyle);
