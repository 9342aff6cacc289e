#pragma once

#include "foundation/TrecZvk4DocOptionsParam_Arc.h"
#include "platform/GPTypes.h"
#include "symbols/TZvk4LineSymbolContinueStyle.h"
#include "symbols/TrecZvk4ArcABCInfo.h"
#include "symbols/TrecZvk4PureNoteStyle.h"
#include "symbols/TrecZvk4SymbolArc.h"

#include <QString>

#include <cstdint>

// The data of a free-standing arc of the attachments section.
struct TrecZvk4SymbolAttachArc
{
    TrecZvk4NoteStyleIndex NoteStyleIndex;
    TZvk4LineSymbolContinueStyle ContinueStyle = lscsFull;
    float Length_Full = 10.0f;
    float Length_LeftOrRight = 0.0f;
    TZvk4SymbolArcShape Shape = assEllipseFill;
    std::int32_t TupletNumber = 0;
    bool bAutoAlign = false;
    bool bOcupy = false;
    TZvk4ArcArrowStyle ArrowStyle = aasNone;
    TGPColor Color = 0;
    bool bAutoColor = true;

    // A part gets half the full length and is drawn flat without tuplet number.
    void Initialize(TZvk4LineSymbolContinueStyle AContinueStyle, float ALength, TZvk4SymbolArcShape AShape,
                    int ATupletNumber, bool AbOcupy, TZvk4ArcArrowStyle AArrowStyle, bool AbAutoAlign);
    void SetToDefault(TZvk4LineSymbolContinueStyle AContinueStyle, bool AbAutoAlign);
    float GetLength() const;
    void SetLength(float NewLength);
    void AdjustLength(float ADelta) { SetLength(GetLength() + ADelta); }
    TGPColor GetColor() const;
    TGPSizeF GetDigitSize() const { return NoteStyleIndex.GetDigitSize(); }
    bool IsFull() const { return ContinueStyle == lscsFull; }
    bool IsLeft() const { return ContinueStyle == lscsLeft; }
    bool IsRight() const { return ContinueStyle == lscsRight; }
    // The arc record drawn for this item.
    TrecZvk4SymbolArc ToSymbolRecArc() const;
    QString ToABCText() const;
};
