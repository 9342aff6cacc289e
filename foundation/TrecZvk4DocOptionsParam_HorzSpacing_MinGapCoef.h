#pragma once

// Minimum horizontal gaps, in normal digit widths.
struct TrecZvk4DocOptionsParam_HorzSpacing_MinGapCoef
{
    float Note_Note = 0.0f;
    float Note_Note_FullBeat = 1.0f;
    float Note_Note_NonFullBeat_To4th = 0.7f;
    float Note_Barline = 1.0f;
    float Note_Other = 0.5f;
    bool bNoteBarlineGapIsFixed = true;
    bool bCompactGraceAndAccidentalGapX = false;
    bool bCompactAccompMarkerGapX = false;

    void SetToDefault();
    // Multiplies the five gaps; the flags stay.
    void Scale(float AFactor);
    void AdjustScale(bool bNarrow, float ZoomFactor);
};
