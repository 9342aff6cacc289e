/*
 * Decides whether an arc keeps its default shape or is drawn flat, and tells which arc options
 * still have their default values. GetArcShape combines facts about one arc, passed in by the
 * caller, with the stored rule and length limit. The reset and the default tests share one
 * constant record, so they cannot disagree about what the defaults are.
 */
#include "foundation/TrecZvk4DocOptionsParam_Arc.h"

#include "foundation/QXFloatUtils.h"

namespace {
const TrecZvk4DocOptionsParam_Arc cDefaultArc{};
}

void TrecZvk4DocOptionsParam_Arc::SetToDefault()
{
    *this = cDefaultArc;
}

TZvk4SymbolArcShape TrecZvk4DocOptionsParam_Arc::GetArcShape(bool bWrap, bool bOverMeasure, bool bHasInnerArcs,
                                                             bool bTuplet, float AArcLength_Full) const
{
    // A flat default leaves nothing to convert, so the rule and the length limit play no part.
    if (DefaultShape == assFlatFill || DefaultShape == assFlatStroke)
        return DefaultShape;
    // An arc over inner arcs counts as outer, except when it belongs to a tuplet.
    const bool bOuter = bHasInnerArcs && !bTuplet;
    // The limit itself is not over length: with 20 mm, an arc of 20 stays and one of 20.5 exceeds
    // it.
    const bool bOverLength = MaxLengthForConvertToFlat < AArcLength_Full;
    bool bFlat = bWrap;
    if (!bFlat)
    {
        switch (CaseForConvertToFlat)
        {
        case cfactfNever:
        case cfactfWrap: break;
        case cfactfWrapOrOverMeasure: bFlat = bOverMeasure; break;
        case cfactfWrapOrOverLength: bFlat = bOverLength; break;
        // With this rule and a 20 mm limit, a 25 mm arc inside one measure keeps its shape;
        // crossing a measure makes it flat.
        case cfactfWrapOrOverMeasureAndOverLength: bFlat = bOverMeasure && bOverLength; break;
        case cfactfWrapOrOverMeasureOrOverLength: bFlat = bOverMeasure || bOverLength; break;
        case cfactfWrapOrOutter: bFlat = bOuter; break;
        case cfactfWrapOrOutterOrOverMeasure: bFlat = bOuter || bOverMeasure; break;
        case cfactfWrapOrOutterOrOverMeasureOrOrOverLength: bFlat = bOuter || bOverMeasure || bOverLength; break;
        case cfactfWrapOrOutterAndOverLength: bFlat = bOuter && bOverLength; break;
        }
    }
    if (!bFlat)
        return DefaultShape;
    // The flat form keeps the drawing manner: stroked stays stroked, filled stays filled.
    return DefaultShape == assEllipseStroke ? assFlatStroke : assFlatFill;
}

bool TrecZvk4DocOptionsParam_Arc::IsDefault_DefaultShape() const
{
    return DefaultShape == cDefaultArc.DefaultShape;
}

bool TrecZvk4DocOptionsParam_Arc::IsDefault_CaseForConvertToFlat() const
{
    return CaseForConvertToFlat == cDefaultArc.CaseForConvertToFlat;
}

bool TrecZvk4DocOptionsParam_Arc::IsDefault_MaxLengthForConvertToFlat() const
{
    return FloatEqual(MaxLengthForConvertToFlat, cDefaultArc.MaxLengthForConvertToFlat, 0.01f);
}

bool TrecZvk4DocOptionsParam_Arc::IsDefault_GapCoefY_Arc_Underlay() const
{
    return FloatEqual(GapCoefY_Arc_Underlay, cDefaultArc.GapCoefY_Arc_Underlay, 0.01f);
}

bool TrecZvk4DocOptionsParam_Arc::IsDefault_GapCoefY_Arcs() const
{
    return FloatEqual(GapCoefY_Arcs, cDefaultArc.GapCoefY_Arcs, 0.01f);
}

// Covers the fields declared after the named one, here the two gaps; a field added at the end
// belongs in this test, since the wider tests build on it.
bool TrecZvk4DocOptionsParam_Arc::IsDefault_After_MaxLengthForConvertToFlat() const
{
    return IsDefault_GapCoefY_Arc_Underlay() && IsDefault_GapCoefY_Arcs();
}

bool TrecZvk4DocOptionsParam_Arc::IsDefault_After_DefaultShape() const
{
    return IsDefault_CaseForConvertToFlat() && IsDefault_MaxLengthForConvertToFlat() &&
           IsDefault_After_MaxLengthForConvertToFlat();
}

bool TrecZvk4DocOptionsParam_Arc::IsDefault_All() const
{
    return IsDefault_DefaultShape() && IsDefault_After_DefaultShape();
}
