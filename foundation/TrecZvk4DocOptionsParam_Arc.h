/*
 * Defines the arc shapes, the rules for flattening an arc and the record that stores the choice.
 * GetArcShape applies the rule to one arc, while the IsDefault tests compare the stored fields
 * with the defaults.
 */
#pragma once

#include <cstdint>

enum TZvk4SymbolArcShape : std::uint8_t
{
    assEllipseFill,
    assEllipseStroke,
    assFlatFill,
    assFlatStroke,
};

// When an arc is drawn flat instead of as part of an ellipse.
enum TZvk4CaseForArcConvertToFlat : std::uint8_t
{
    cfactfNever,
    cfactfWrap,
    // From here on a wrapped arc is flat in any case, and the rest of the name gives the further
    // condition for unwrapped arcs.
    cfactfWrapOrOverMeasure,
    cfactfWrapOrOverLength,
    cfactfWrapOrOverMeasureAndOverLength,
    cfactfWrapOrOverMeasureOrOverLength,
    cfactfWrapOrOutter,
    cfactfWrapOrOutterOrOverMeasure,
    cfactfWrapOrOutterOrOverMeasureOrOrOverLength,
    cfactfWrapOrOutterAndOverLength,
};

// Slurs and ties.
struct TrecZvk4DocOptionsParam_Arc
{
    TZvk4SymbolArcShape DefaultShape = assEllipseFill;
    TZvk4CaseForArcConvertToFlat CaseForConvertToFlat = cfactfWrapOrOverMeasureAndOverLength;
    // Matters only for the rules that mention OverLength.
    float MaxLengthForConvertToFlat = 20.0f; // mm
    float GapCoefY_Arc_Underlay = 0.4f;
    float GapCoefY_Arcs = 0.2f;

    void SetToDefault();
    TZvk4SymbolArcShape GetArcShape(bool bWrap, bool bOverMeasure, bool bHasInnerArcs, bool bTuplet,
                                    float AArcLength_Full) const;

    bool IsDefault_DefaultShape() const;
    bool IsDefault_CaseForConvertToFlat() const;
    bool IsDefault_MaxLengthForConvertToFlat() const;
    bool IsDefault_GapCoefY_Arc_Underlay() const;
    bool IsDefault_GapCoefY_Arcs() const;
    // The After tests cover the fields declared below the named one.
    bool IsDefault_After_MaxLengthForConvertToFlat() const;
    bool IsDefault_After_DefaultShape() const;
    bool IsDefault_All() const;
};
