#pragma once

#include "foundation/TZvk4Articulation.h"
#include "foundation/TrecZvk4DocOptionsParam_Accomp.h"
#include "foundation/TrecZvk4DocOptionsParam_Arc.h"
#include "foundation/TrecZvk4DocOptionsParam_Chord.h"
#include "foundation/TrecZvk4DocOptionsParam_Digit.h"
#include "foundation/TrecZvk4DocOptionsParam_DrumPitchChar.h"
#include "foundation/TrecZvk4DocOptionsParam_FitFactor.h"
#include "foundation/TrecZvk4DocOptionsParam_HorzSpacing_AWCoef.h"
#include "foundation/TrecZvk4DocOptionsParam_HorzSpacing_MinGapCoef.h"
#include "foundation/TrecZvk4DocOptionsParam_Lyric.h"
#include "foundation/TrecZvk4DocOptionsParam_Paper.h"
#include "foundation/TrecZvk4DocOptionsParam_SpecialMeter.h"
#include "foundation/TrecZvk4DocOptionsParam_VertSpacing.h"
#include "platform/GPTypes.h"
#include "foundation/TZvk4NoteSubStyle.h"

#include <array>
#include <cstdint>

class IGPGraphics;

// Every layout option of one document. Lengths are millimetres; a field ending in Coef is a
// multiple of the normal digit width (x) or height (y). The drawing destination is not part
// of the record: see DocOptions_GetDestGraphics below.
struct TrecZvk4DocOptions
{
    static constexpr int cArticulationCount = 8;

    bool bAutoBeam = true;
    TrecZvk4DocOptionsParam_DrumPitchChar Param_DrumPitchChar;
    TrecZvk4DocOptionsParam_Paper Param_Paper;
    std::uint8_t NoteMainStyle_Default = 0; // 0..10
    TZvk4NoteSubStyle NoteSubStyle_Default = nssNormal;
    TrecZvk4DocOptionsParam_Digit Param_MainDigit;
    bool bSubStyleSmallSizeIsItalic = false;
    float SubStyleSmallSizeScaleXY = 0.85f;
    float SubStyleChordScaleX = 1.0f;
    float SubStyleChordScaleY = 0.7f;
    float SubStyleGraceScaleXY = 0.65f;
    float Accidental_HeightCoef = 1.2f;
    float Accidental_WHRatio = 0.35f;
    TGPPointF Accidental_PosCoef{-0.6f, -0.8f};
    TGPPointF RightDot_DefaultPosCoef{0.9f, -0.4f};
    bool RightDot_HorzPosAdjustable = false;
    float RightLine_SpacingCoef_Default = 1.0f;
    TGPPointF Grace_PosCoef{0.1f, 0.0f};
    TrecZvk4DocOptionsParam_Chord Param_Chord;
    float BarlineHeightCoef_Top = 1.6f;
    float BarlineHeightCoef_Bottom = 0.5f;
    std::array<float, cArticulationCount> ArticulationScales{1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    float ArticulationPosCoefY = -0.3f;
    TrecZvk4DocOptionsParam_HorzSpacing_AWCoef Param_HorzSpacing_AW;
    TrecZvk4DocOptionsParam_HorzSpacing_MinGapCoef Param_HorzSpacing_Gap;
    TrecZvk4DocOptionsParam_FitFactor Param_FitFactor;
    bool HorzSpacing_IgnoreLockedAWCoef = true;
    TrecZvk4DocOptionsParam_Lyric Param_Lyric;
    TrecZvk4DocOptionsParam_VertSpacing Param_VertSpacing;
    bool bFirstLineLyricGapYIsRelToBaseline = false;
    float TitleBlock_HeightForLayout = 0.0f;
    TrecZvk4DocOptionsParam_Arc Param_Arc;
    TrecZvk4DocOptionsParam_Accomp Param_Accomp;
    TrecZvk4DocOptionsParam_SpecialMeter Param_SpecialMeter;
    float FangZiGapCoefY_Barline = 0.3f;
    float FangZiGapCoefY_Arc = 0.5f;

    void SetToDefault();
    void SetToDefault_ArticulationScales();
    float GetArticulationScale(TZvk4Articulation AArticulation) const;

    // (Height x WHRatio, Height) of the main digit.
    TGPSizeF GetNormalStyleDigitSize() const;
    TGPPointF GetAccidentalPosCoef() const;
    TGPPointF GetGracePosCoef() const;

    TGPRectF GetLayoutRect() const;
    float GetLayoutWidth() const;
    float GetLayoutHeight() const;
    // The layout rectangle narrowed on both sides by the title-block gap of the program options.
    TGPRectF GetLayoutRectForTitleBlock() const;
    TGPRectF GetLayoutRectForTitleBlock_Preview() const;
    float GetLyricTextLineExtraSpacing() const;
    // Line spacing of the lyric font (0 without the music font), and that plus the extra spacing.
    float GetLyricTextLineSpacing() const;
    float GetLyricTextLineTotalSpacing() const;
};

// The current document options, shared by the whole program.
TrecZvk4DocOptions& DocOptions_Current();

// Sizes and coefficient conversions against the current options. A digit of zero size gives 0
// from the inverse conversions.
TGPSizeF GetNormalDigitSize();
TGPSizeF GetNormalDigitSize2();
float CoefToWorld_X(float Coef);
float CoefToWorld_Y(float Coef);
TGPPointF CoefToWorld_Pt(const TGPPointF& P);
float WorldToCoef_X(float V);
float WorldToCoef_Y(float V);
TGPPointF WorldToCoef_Pt(const TGPPointF& P);
float GetMainDigitHeight_Third();
float GetDigitWidth_Tenth();
// The normal digit height against the default height of 3 mm.
float GetDigitHeight_Third();
float GetGridSize();

// The drawing destination used for measuring text and pixel tolerances. Destinations nest:
// Set pushes, Restore pops, so a restore never hands back a destination that has gone out of
// scope as long as every Set is paired with a Restore (prefer TZvk4DestGraphicsGuard).
void DocOptions_SetDestGraphics(IGPGraphics* G);
IGPGraphics* DocOptions_GetDestGraphics();
void DocOptions_PrepareAndSetDestGraphics(IGPGraphics* G);
void DocOptions_RestoreDestGraphics();
int DocOptions_GetDestGraphicsDepth();

// Sets a destination for its own lifetime and takes it off again (with anything set above it
// and not restored) when it goes out of scope.
class TZvk4DestGraphicsGuard
{
public:
    explicit TZvk4DestGraphicsGuard(IGPGraphics* G, bool bPrepare = false);
    ~TZvk4DestGraphicsGuard();
    TZvk4DestGraphicsGuard(const TZvk4DestGraphicsGuard&) = delete;
    TZvk4DestGraphicsGuard& operator=(const TZvk4DestGraphicsGuard&) = delete;

private:
    int FDepth;
};

// P lies in the non-empty rectangle R, with a tolerance of 2 device pixels of the current
// destination (none without a destination).
bool PtInRect_WithPixelTolerance(const TGPRectF& R, const TGPPointF& P);

enum TZvk4HorzSpacingFavorites : std::uint8_t
{
    hsfVeryNarrow,
    hsfNarrow,
    hsfNormal,
    hsfWidely,
    hsfVeryWidely,
    hsfLinear,
    hsfSameGap,
};

void HorzSpacing_ApplyFavorite(int Index, TrecZvk4DocOptionsParam_HorzSpacing_AWCoef& AW,
                               TrecZvk4DocOptionsParam_HorzSpacing_MinGapCoef& Gap);
// The favourite the AW record matches, 255 when none.
int HorzSpacing_GetFavoriteIndex(const TrecZvk4DocOptionsParam_HorzSpacing_AWCoef& AW);
void HorzSpacing_AdjustScale(bool bNarrow, TrecZvk4DocOptionsParam_HorzSpacing_AWCoef& AW,
                             TrecZvk4DocOptionsParam_HorzSpacing_MinGapCoef& Gap, float ZoomFactor);
void DocOptions_ApplyHorzSpacingFavorite(int Index);
int DocOptions_GetHorzSpacingFavoriteIndex();
int DocOptions_GetVertSpacingStyle();
