#pragma once

#include "foundation/TrecZvk4DocOptionsParam_Arc.h"
#include "platform/GPTypes.h"
#include "symbols/TZvk4LineSymbolContinueStyle.h"
#include "symbols/TrecZvk4ArcABCInfo.h"
#include "symbols/TrecZvk4PureNoteStyle.h"

// Shape and continuation of an arc.
struct TrecZvk4SymbolArcStyle
{
    TZvk4SymbolArcShape Shape = assEllipseFill;
    TZvk4LineSymbolContinueStyle Continue = lscsFull;

    // The document's default shape, whole.
    void SetToDefault();
    void Initialize(TZvk4SymbolArcShape AShape, TZvk4LineSymbolContinueStyle AContinue)
    {
        Shape = AShape;
        Continue = AContinue;
    }
};

// The data of an arc, tie or tuplet bracket computed from the notes.
struct TrecZvk4SymbolArc
{
    bool bHorz = false;
    TGPPointF EndPtOffset;
    TrecZvk4NoteStyleIndex NoteStyleIndex;
    TrecZvk4ArcABCInfo ABCInfo;
    TrecZvk4SymbolArcStyle Style;
    float ArcLength_Full = 0.0f;
    float ArcLength_LeftOrRight = 0.0f;
    float ArcRotateAngle_deg = 0.0f;
    float FArcHeight = 0.0f;
    float FArcThickness = 0.0f;

    void SetToDefault();
    // A broken part is drawn flat and without tuplet number.
    void Check();
    void GetArcHeightAndThicknessFromArcLength();
    TGPSizeF GetDigitSize() const { return NoteStyleIndex.GetDigitSize(); }
    bool IsEllispe() const { return Style.Shape == assEllipseFill || Style.Shape == assEllipseStroke; }
    bool IsFlat() const { return !IsEllispe(); }
    bool IsFill() const { return Style.Shape == assEllipseFill || Style.Shape == assFlatFill; }
    bool IsStroke() const { return !IsFill(); }
    bool IsFull() const { return Style.Continue == lscsFull; }
    bool IsRight() const { return Style.Continue == lscsRight; }
    bool IsLeft() const { return Style.Continue == lscsLeft; }
    bool ArrowStyleIsHide() const { return ABCInfo.ArrowStyleIsHide(); }
};
