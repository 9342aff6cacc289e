/*
 * Keeps the current document's notation settings, converts between digit-relative coefficients and
 * world units, tracks the graphics being drawn to, and applies horizontal spacing presets. The
 * conversions read DocOptions_Current at each call, so a changed main digit size affects every
 * later result. The destination graphics form a stack: a set pushes, a restore pops, and
 * TZvk4DestGraphicsGuard ties both to a scope. PtInRect_WithPixelTolerance reads the top of that
 * stack to turn pixels into world units.
 */
#include "foundation/TrecZvk4DocOptions.h"

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4References.h"
#include "foundation/Zvk4Geometry.h"
#include "foundation/ZvkFontUsageRoutines.h"

#include <QPainterPath> // the graphics header uses it

#include "platform/IGPGraphics.h"

#include <QLineF>
#include <QTransform>

#include <cmath>
#include <vector>

namespace {

constexpr float cDefaultDigitHeight = 3.0f;

// Holds borrowed pointers: removing an entry deletes nothing, so a graphics object must outlive
// its time on the stack.
std::vector<IGPGraphics*>& DestGraphicsStack()
{
    static std::vector<IGPGraphics*> s;
    return s;
}

void TruncateDestGraphics(int ADepth)
{
    auto& s = DestGraphicsStack();
    // Only ever shrinks. Were the stack already shorter, a plain resize would pad it with null
    // entries.
    if (ADepth >= 0 && ADepth < static_cast<int>(s.size()))
        s.resize(static_cast<std::size_t>(ADepth));
}

// Divides by a digit extent; a zero or broken extent gives 0 instead of inf or NaN.
float SafeDivide(float V, float Extent)
{
    if (!(std::isfinite(Extent) && Extent > 0.0f))
        return 0.0f;
    return V / Extent;
}

} // namespace

// Sets the fields one by one, so a new option needs its own line here to be reset with the rest.
void TrecZvk4DocOptions::SetToDefault()
{
    bAutoBeam = true;
    Param_DrumPitchChar.SetToDefault();
    Param_Paper.SetToDefault();
    NoteMainStyle_Default = 0;
    NoteSubStyle_Default = nssNormal;
    Param_MainDigit.SetToDefault();
    bSubStyleSmallSizeIsItalic = false;
    SubStyleSmallSizeScaleXY = 0.85f;
    SubStyleChordScaleX = 1.0f;
    SubStyleChordScaleY = 0.7f;
    SubStyleGraceScaleXY = 0.65f;
    Accidental_HeightCoef = 1.2f;
    Accidental_WHRatio = 0.35f;
    Accidental_PosCoef = {-0.6f, -0.8f};
    RightDot_DefaultPosCoef = {0.9f, -0.4f};
    RightDot_HorzPosAdjustable = false;
    RightLine_SpacingCoef_Default = 1.0f;
    Grace_PosCoef = {0.1f, 0.0f};
    Param_Chord.SetToDefault();
    BarlineHeightCoef_Top = 1.6f;
    BarlineHeightCoef_Bottom = 0.5f;
    SetToDefault_ArticulationScales();
    ArticulationPosCoefY = -0.3f;
    Param_HorzSpacing_AW.SetToDefault();
    Param_HorzSpacing_Gap.SetToDefault();
    Param_FitFactor.SetToDefault();
    HorzSpacing_IgnoreLockedAWCoef = true;
    Param_Lyric.SetToDefault();
    Param_VertSpacing.SetToDefault();
    bFirstLineLyricGapYIsRelToBaseline = false;
    TitleBlock_HeightForLayout = 0.0f;
    Param_Arc.SetToDefault();
    Param_Accomp.SetToDefault();
    Param_SpecialMeter.SetToDefault();
    FangZiGapCoefY_Barline = 0.3f;
    FangZiGapCoefY_Arc = 0.5f;
}

void TrecZvk4DocOptions::SetToDefault_ArticulationScales()
{
    ArticulationScales.fill(1.0f);
}

float TrecZvk4DocOptions::GetArticulationScale(TZvk4Articulation AArticulation) const
{
    const int i = static_cast<int>(AArticulation);
    // An unknown articulation is drawn at normal size instead of reading outside the array.
    if (i < 0 || i >= cArticulationCount)
        return 1.0f;
    return ArticulationScales[static_cast<std::size_t>(i)];
}

TGPSizeF TrecZvk4DocOptions::GetNormalStyleDigitSize() const
{
    return {Param_MainDigit.Height * Param_MainDigit.WHRatio, Param_MainDigit.Height};
}

// Worked out from the compact switch at each call, so toggling it takes effect at once. Without it
// the result equals the default of Accidental_PosCoef.
TGPPointF TrecZvk4DocOptions::GetAccidentalPosCoef() const
{
    return {Param_HorzSpacing_Gap.bCompactGraceAndAccidentalGapX ? -0.5f : -0.6f, -0.8f};
}

TGPPointF TrecZvk4DocOptions::GetGracePosCoef() const
{
    return {Param_HorzSpacing_Gap.bCompactGraceAndAccidentalGapX ? 0.0f : 0.1f, 0.0f};
}

TGPRectF TrecZvk4DocOptions::GetLayoutRect() const
{
    return Param_Paper.GetLayoutRect();
}

float TrecZvk4DocOptions::GetLayoutWidth() const
{
    return Param_Paper.GetLayoutWidth();
}

float TrecZvk4DocOptions::GetLayoutHeight() const
{
    return Param_Paper.GetLayoutHeight();
}

TGPRectF TrecZvk4DocOptions::GetLayoutRectForTitleBlock() const
{
    const float gap = ApplicationOptions_Current().General.GapForTitleBlock;
    TGPRectF r = GetLayoutRect();
    r.X += gap;
    // Twice the gap, because the left edge has already moved in by one: X 10 and width 190 with a
    // gap of 5 become X 15 and width 180. Top and height stay as they are.
    r.Width -= 2.0f * gap;
    return r;
}

TGPRectF TrecZvk4DocOptions::GetLayoutRectForTitleBlock_Preview() const
{
    return {0.0f, 0.0f, GetLayoutWidth(), 0.0f};
}

float TrecZvk4DocOptions::GetLyricTextLineExtraSpacing() const
{
    return CoefToWorld_Y(Param_VertSpacing.GapCoef_Lyric_Lyric);
}

float TrecZvk4DocOptions::GetLyricTextLineSpacing() const
{
    const TrecZvk4CachedFontInfoItem* item = FontUsage_GetFontInfoPtr(fuLyric);
    // Without font information the line spacing is 0, and the total spacing shrinks to the extra
    // gap alone.
    return item ? item->LineSpacing : 0.0f;
}

float TrecZvk4DocOptions::GetLyricTextLineTotalSpacing() const
{
    return GetLyricTextLineSpacing() + GetLyricTextLineExtraSpacing();
}

// One shared object, created on first use. Callers get a reference, so their edits apply
// everywhere at once.
TrecZvk4DocOptions& DocOptions_Current()
{
    static TrecZvk4DocOptions s;
    return s;
}

TGPSizeF GetNormalDigitSize()
{
    return DocOptions_Current().GetNormalStyleDigitSize();
}

TGPSizeF GetNormalDigitSize2()
{
    return GetNormalDigitSize();
}

float CoefToWorld_X(float Coef)
{
    return Coef * GetNormalDigitSize().Width;
}

float CoefToWorld_Y(float Coef)
{
    return Coef * GetNormalDigitSize().Height;
}

TGPPointF CoefToWorld_Pt(const TGPPointF& P)
{
    return {CoefToWorld_X(P.X), CoefToWorld_Y(P.Y)};
}

// Inverse of CoefToWorld_X as long as the digit has a positive, finite width; otherwise the result
// is 0 and the original value cannot be recovered.
float WorldToCoef_X(float V)
{
    return SafeDivide(V, GetNormalDigitSize().Width);
}

float WorldToCoef_Y(float V)
{
    return SafeDivide(V, GetNormalDigitSize().Height);
}

TGPPointF WorldToCoef_Pt(const TGPPointF& P)
{
    return {WorldToCoef_X(P.X), WorldToCoef_Y(P.Y)};
}

float GetMainDigitHeight_Third()
{
    return DocOptions_Current().Param_MainDigit.Height / 3.0f;
}

float GetDigitWidth_Tenth()
{
    return CoefToWorld_X(0.1f);
}

float GetDigitHeight_Third()
{
    // Dividing by the default height makes this a scale factor too: a digit 3 high gives 1, one
    // 4.5 high gives 1.5.
    return GetNormalDigitSize().Height / cDefaultDigitHeight;
}

float GetGridSize()
{
    return GetNormalDigitSize().Width * References_Current().GridSizeCoef;
}

void DocOptions_SetDestGraphics(IGPGraphics* G)
{
    // A null G is pushed as well, so each call adds exactly one entry and needs one matching
    // restore.
    DestGraphicsStack().push_back(G);
}

void DocOptions_PrepareAndSetDestGraphics(IGPGraphics* G)
{
    // Null skips only the preparation; the push below still happens and keeps the stack balanced.
    if (G)
        PrepareGraphicsForPageDrawing(*G, 1.0f);
    DocOptions_SetDestGraphics(G);
}

IGPGraphics* DocOptions_GetDestGraphics()
{
    const auto& s = DestGraphicsStack();
    return s.empty() ? nullptr : s.back();
}

void DocOptions_RestoreDestGraphics()
{
    auto& s = DestGraphicsStack();
    // pop_back on an empty vector is undefined, so a surplus restore is ignored.
    if (!s.empty())
        s.pop_back();
}

int DocOptions_GetDestGraphicsDepth()
{
    return static_cast<int>(DestGraphicsStack().size());
}

// FDepth is taken in the initialiser list, before the push, and so does not count the guard's own
// entry.
TZvk4DestGraphicsGuard::TZvk4DestGraphicsGuard(IGPGraphics* G, bool bPrepare)
    : FDepth(DocOptions_GetDestGraphicsDepth())
{
    if (bPrepare)
        DocOptions_PrepareAndSetDestGraphics(G);
    else
        DocOptions_SetDestGraphics(G);
}

TZvk4DestGraphicsGuard::~TZvk4DestGraphicsGuard()
{
    // Cuts back to the saved depth instead of popping once, which also removes entries that code
    // inside the scope left behind. With a saved depth of 2, a stack of 4 goes back to 2.
    TruncateDestGraphics(FDepth);
}

bool PtInRect_WithPixelTolerance(const TGPRectF& R, const TGPPointF& P)
{
    if (R.IsEmptyArea())
        return false;
    // With no destination graphics, or a transform that cannot be inverted, the tolerance stays 0
    // and the test is exact, edges included.
    float tolX = 0.0f;
    float tolY = 0.0f;
    if (IGPGraphics* g = DocOptions_GetDestGraphics())
    {
        bool bInvertible = false;
        const QTransform inv = g->WorldToDeviceTransform().inverted(&bInvertible);
        if (bInvertible)
        {
            // Maps a line of 2 device pixels back to world units. Its length is unaffected by
            // translation and holds under rotation; at 4 pixels per unit the tolerance is 0.5.
            tolX = static_cast<float>(inv.map(QLineF(0.0, 0.0, 2.0, 0.0)).length());
            tolY = static_cast<float>(inv.map(QLineF(0.0, 0.0, 0.0, 2.0)).length());
        }
    }
    return P.X >= R.GetLeft() - tolX && P.X <= R.GetRight() + tolX && P.Y >= R.GetTop() - tolY &&
           P.Y <= R.GetBottom() + tolY;
}

void HorzSpacing_ApplyFavorite(int Index, TrecZvk4DocOptionsParam_HorzSpacing_AWCoef& AW,
                               TrecZvk4DocOptionsParam_HorzSpacing_MinGapCoef& Gap)
{
    // Returns before the reset below, so the 255 that HorzSpacing_GetFavoriteIndex gives for no
    // match leaves both parameters as they were.
    if (Index < 0 || Index > hsfSameGap)
        return;
    // Starting from the defaults lets each case list only its differences, hence the empty
    // hsfNormal. It also keeps the scaled presets from adding up when applied repeatedly.
    AW.SetToDefault();
    Gap.SetToDefault();
    auto setGaps = [&Gap](float a, float b, float c, float d, float e) {
        Gap.Note_Note = a;
        Gap.Note_Note_FullBeat = b;
        Gap.Note_Note_NonFullBeat_To4th = c;
        Gap.Note_Barline = d;
        Gap.Note_Other = e;
    };
    switch (Index)
    {
    case hsfVeryNarrow:
        AW.bUseAWCoefTable = false;
        AW.RefDuration = sd4th;
        AW.RefAWCoef = 1.3f;
        AW.PowerFactor = 0.9f;
        setGaps(0.0f, 0.3f, 0.15f, 0.25f, 0.1f);
        Gap.bNoteBarlineGapIsFixed = true;
        Gap.bCompactGraceAndAccidentalGapX = true;
        Gap.bCompactAccompMarkerGapX = true;
        break;
    case hsfNarrow:
        AW.bUseAWCoefTable = false;
        AW.RefDuration = sd8th;
        AW.RefAWCoef = 1.3f;
        AW.PowerFactor = 0.75f;
        setGaps(0.0f, 0.6f, 0.3f, 0.5f, 0.2f);
        Gap.bNoteBarlineGapIsFixed = true;
        break;
    case hsfNormal:
        break;
    case hsfWidely:
        HorzSpacing_AdjustScale(false, AW, Gap, 1.5f);
        break;
    case hsfVeryWidely:
        HorzSpacing_AdjustScale(false, AW, Gap, 2.0f);
        break;
    case hsfLinear:
        AW.RefAWCoef = 1.1f;
        AW.PowerFactor = 1.0f;
        Gap.bNoteBarlineGapIsFixed = false;
        break;
    case hsfSameGap:
        AW.bUseAWCoefTable = true;
        AW.RefDuration = sd16th;
        AW.RefAWCoef = 1.5f;
        AW.PowerFactor = 0.0f;
        // The first four entries equal RefAWCoef; the rest are 1.5, 2, 3 and 4 times that value.
        AW.AWCoefTable = {1.5f, 1.5f, 1.5f, 1.5f, 2.25f, 3.0f, 4.5f, 6.0f};
        setGaps(0.0f, 0.75f, 0.75f, 0.75f, 0.75f);
        Gap.bNoteBarlineGapIsFixed = true;
        break;
    default:
        break;
    }
}

// Looks only at the width coefficients, so a preset is still recognised after its gaps have been
// edited.
int HorzSpacing_GetFavoriteIndex(const TrecZvk4DocOptionsParam_HorzSpacing_AWCoef& AW)
{
    struct TFavorite
    {
        bool bTable;
        TZvk4Duration RefDuration;
        float RefAWCoef;
        float PowerFactor;
    };
    // Rows stand in the order of the hsf values, since the row number is returned as the index.
    // They repeat what HorzSpacing_ApplyFavorite leaves in AW, including its scaled results, so a
    // change to a preset, to the AW defaults or to AW.AdjustScale must be carried over here.
    static const TFavorite cFavorites[] = {
        {false, sd4th, 1.3f, 0.9f},   {false, sd8th, 1.3f, 0.75f},  {false, sd16th, 1.3f, 0.6f},
        {false, sd16th, 1.45f, 0.66f}, {false, sd16th, 1.6f, 0.7f}, {false, sd16th, 1.1f, 1.0f},
        {true, sd16th, 1.5f, 0.0f},
    };
    for (int i = 0; i <= hsfSameGap; ++i)
    {
        const TFavorite& f = cFavorites[i];
        // The coefficients are compared with a margin of 0.01, as values that were scaled or
        // stored as floats need not match the literals exactly.
        if (AW.bUseAWCoefTable == f.bTable && AW.RefDuration == f.RefDuration &&
            std::fabs(AW.RefAWCoef - f.RefAWCoef) < 0.01f && std::fabs(AW.PowerFactor - f.PowerFactor) < 0.01f)
            return i;
    }
    return 255;
}

// Scales widths and gaps by one factor in one direction, so they keep in step; bNarrow false
// widens.
void HorzSpacing_AdjustScale(bool bNarrow, TrecZvk4DocOptionsParam_HorzSpacing_AWCoef& AW,
                             TrecZvk4DocOptionsParam_HorzSpacing_MinGapCoef& Gap, float ZoomFactor)
{
    AW.AdjustScale(bNarrow, ZoomFactor);
    Gap.AdjustScale(bNarrow, ZoomFactor);
}

// Overwrites both spacing parameters of the current document, including any manual adjustments,
// unless the index is out of range.
void DocOptions_ApplyHorzSpacingFavorite(int Index)
{
    TrecZvk4DocOptions& o = DocOptions_Current();
    HorzSpacing_ApplyFavorite(Index, o.Param_HorzSpacing_AW, o.Param_HorzSpacing_Gap);
}

int DocOptions_GetHorzSpacingFavoriteIndex()
{
    return HorzSpacing_GetFavoriteIndex(DocOptions_Current().Param_HorzSpacing_AW);
}

int DocOptions_GetVertSpacingStyle()
{
    return DocOptions_Current().Param_VertSpacing.GetStyle();
}
