/*
 * Computes note-head dimensions from the document options and keeps them in one static table that
 * the lookups share. A style index is range-checked and then resolved to a pointer into that
 * table, whose entries turn coefficients into rectangles in millimetres around the note's origin.
 * The table is filled at first use, so later changes to the options it was built from show up
 * after PureNoteStyles_UpdateAll has run. Sub styles are derived from a base entry by height and
 * width factors.
 */
#include "symbols/TrecZvk4PureNoteStyle.h"

#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/ZvkUnderlineWidthCoef.h"

#include <cmath>

namespace
{

TZvk4PureNoteStyleTable& Table()
{
    static TZvk4PureNoteStyleTable table{};
    return table;
}

bool& TableBuilt()
{
    static bool built = false;
    return built;
}

TrecZvk4PureNoteStyle BaseStyle(const TrecZvk4DocOptions& o)
{
    TrecZvk4PureNoteStyle s;
    s.DigitFace = o.Param_MainDigit.Face;
    s.DigitHeight = o.Param_MainDigit.Height;
    s.DigitWHRatio = o.Param_MainDigit.WHRatio;
    s.bItalic = false;
    s.AccidentalHeightCoef = o.Accidental_HeightCoef;
    s.AccidentalWHRatio = o.Accidental_WHRatio;
    s.AccidentalPosCoef = o.GetAccidentalPosCoef();
    s.UnderLineWidthCoef = GlobalUnderlineWidthCoef;
    s.RightDotPosCoef = o.RightDot_DefaultPosCoef;
    return s;
}

// A: height factor, B: width factor; with bKeepUnderlines the underline thickness and spacing stay
// those of the base entry in millimetres.
TrecZvk4PureNoteStyle Derived(const TrecZvk4PureNoteStyle& base, float A, float B, bool bItalic, bool bKeepUnderlines)
{
    TrecZvk4PureNoteStyle s = base;
    // A factor of zero or less gives back the base entry, with its upright digit, and keeps the
    // divisions by A defined.
    if (A <= 0.0f || B <= 0.0f)
        return s;
    // Accidentals and dots scale by the geometric mean of both factors: A = 1 and B = 0.64 give k
    // = 0.8, while equal factors give k = 1, so the marks simply follow the digit height.
    const float k = std::sqrt(A * B) / A;
    s.DigitHeight = base.DigitHeight * A;
    s.DigitWHRatio = base.DigitWHRatio * B / A;
    s.bItalic = bItalic;
    s.AccidentalHeightCoef = base.AccidentalHeightCoef * k;
    s.OctaveDotSizeCoef = base.OctaveDotSizeCoef * k;
    s.RightDotSizeCoef = base.RightDotSizeCoef * k;
    if (bKeepUnderlines)
    {
        // Dividing by A cancels the changed digit height: at A = 0.5 a 3 mm digit becomes 1.5 mm,
        // the gap coefficient 0.25 becomes 0.5, and the gap stays 0.75 mm.
        s.UnderLineHeightCoef = base.UnderLineHeightCoef / A;
        s.UnderLinesGapCoef = base.UnderLinesGapCoef / A;
        s.UnderLine_Digit_GapCoef = base.UnderLine_Digit_GapCoef / A;
        s.UnderLine_OctaveDotLow_GapCoef = base.UnderLine_OctaveDotLow_GapCoef / A;
    }
    return s;
}

void BuildTable(TZvk4PureNoteStyleTable& t)
{
    const TrecZvk4DocOptions& o = DocOptions_Current();
    const float zipY = o.SubStyleChordScaleY, zipX = o.SubStyleChordScaleX;
    const float small = o.SubStyleSmallSizeScaleXY, grace = o.SubStyleGraceScaleXY;
    for (auto& row : t)
    {
        // The base entry depends on the options alone, so every main style gets the same row of
        // sub styles.
        const TrecZvk4PureNoteStyle base = BaseStyle(o);
        row[nssNormal] = base;
        row[nssZip] = Derived(base, zipY, zipX, false, true);
        row[nssSmallSize] = Derived(base, small, small, o.bSubStyleSmallSizeIsItalic, true);
        row[nssGrace] = Derived(base, grace, grace, false, false);
        row[nssItalicNormal] = Derived(base, 1.0f, 1.0f, true, true);
        row[nssItalicZip] = Derived(base, zipY, zipX, true, true);
        row[nssItalicSmallSize] = Derived(base, small, small, true, true);
        row[nssItalicGrace] = Derived(base, grace, grace, true, false);
    }
}

TZvk4PureNoteStyleTable& BuiltTable()
{
    if (!TableBuilt())
    {
        BuildTable(Table());
        TableBuilt() = true;
    }
    return Table();
}

} // namespace

// ---------------------------------------------------------------- style index

TrecZvk4NoteStyleIndex TrecZvk4NoteStyleIndex::Create(TZvk4NoteMainStyle AMainStyle, TZvk4NoteSubStyle ASubStyle)
{
    TrecZvk4NoteStyleIndex index;
    index.Initialize(AMainStyle, ASubStyle);
    return index;
}

void TrecZvk4NoteStyleIndex::Initialize(TZvk4NoteMainStyle AMainStyle, TZvk4NoteSubStyle ASubStyle)
{
    MainStyle = AMainStyle;
    SubStyle = ASubStyle;
}

void TrecZvk4NoteStyleIndex::SetToDefault()
{
    Initialize(0, nssNormal);
}

bool TrecZvk4NoteStyleIndex::IsValid() const
{
    return MainStyle < cZvk4NoteMainStyleCount && int(SubStyle) < cZvk4NoteSubStyleCount;
}

PZvk4PureNoteStyle TrecZvk4NoteStyleIndex::GetStylePtr() const
{
    if (!IsValid())
        return nullptr;
    return &BuiltTable()[MainStyle][SubStyle];
}

TGPSizeF TrecZvk4NoteStyleIndex::GetDigitSize() const
{
    const PZvk4PureNoteStyle style = GetStylePtr();
    return style ? style->GetDigitSize() : TGPSizeF();
}

// ---------------------------------------------------------------- style

TGPPointF TrecZvk4PureNoteStyle::GetAccidentalPos() const
{
    return TGPPointF(AccidentalPosCoef.X * GetDigitWidth(), AccidentalPosCoef.Y * DigitHeight);
}

TGPPointF TrecZvk4PureNoteStyle::GetRightDotPos() const
{
    return TGPPointF(RightDotPosCoef.X * GetDigitWidth(), RightDotPosCoef.Y * DigitHeight);
}

TGPRectF TrecZvk4PureNoteStyle::GetBounds_OctaveDotHigh(int AIndex) const
{
    const float s = GetOctaveDotSize();
    // Gaps reach from the digit's top edge to the dot centres, and y is negative upwards: H = 3
    // with the default coefficients puts dot 0 at -3.9 and dot 1 at -4.89.
    const float cy = -(DigitHeight + GetOctaveDotHigh_Digit_Gap() + AIndex * GetOctaveDotsGap());
    return TGPRectF(-s / 2, cy - s / 2, s, s);
}

TGPRectF TrecZvk4PureNoteStyle::GetBounds_OctaveDotLow(int AIndex, int UnderlineCount) const
{
    const float s = GetOctaveDotSize();
    // With underlines the dots hang from the centre of the last one: H = 3 and two underlines give
    // 0.6 + 0.75 + 0.9 = 2.25 for dot 0, against 0.81 without underlines.
    const float cy = UnderlineCount > 0 ? (UnderlineCount - 1) * GetUnderLinesGap() + GetUnderLine_Digit_Gap() +
                                              GetUnderLine_OctaveDotLow_Gap() + AIndex * GetOctaveDotsGap()
                                        : GetOctaveDotLow_Digit_Gap() + AIndex * GetOctaveDotsGap();
    return TGPRectF(-s / 2, cy - s / 2, s, s);
}

TGPRectF TrecZvk4PureNoteStyle::GetBounds_Underline(int AIndex, bool bAlignToRightDot, int RightDotCount) const
{
    const float w = GetUnderLineWidth();
    const float t = GetUnderLineHeight();
    TGPRectF r(-w / 2, AIndex * GetUnderLinesGap() + GetUnderLine_Digit_Gap() - t / 2, w, t);
    // The left edge stays put and the width grows to the last dot, whose index is RightDotCount -
    // 1.
    if (bAlignToRightDot && RightDotCount >= 1)
        r.Width = GetBounds_RightDot(RightDotCount - 1).GetRight() - r.X;
    return r;
}

TGPRectF TrecZvk4PureNoteStyle::GetBounds_RightDot(int AIndex) const
{
    const float s = GetRightDotSize();
    const TGPPointF p = GetRightDotPos();
    return TGPRectF(AIndex * GetRightDotsGap() + p.X - s / 2, p.Y - s / 2, s, s);
}

// ---------------------------------------------------------------- table

const TZvk4PureNoteStyleTable& PureNoteStyles_Table()
{
    return BuiltTable();
}

void PureNoteStyles_UpdateAll()
{
    // Assigning into the existing table keeps pointers handed out earlier valid, though they then
    // read the new sizes; setting the flag spares the next lookup a second build.
    BuildTable(Table());
    TableBuilt() = true;
}

PZvk4PureNoteStyle PureNoteStyle_GetPtr(TZvk4NoteMainStyle AMainStyle, TZvk4NoteSubStyle ASubStyle)
{
    return TrecZvk4NoteStyleIndex::Create(AMainStyle, ASubStyle).GetStylePtr();
}

PZvk4PureNoteStyle PureNoteStyle_GetPtr_Chord(TZvk4NoteMainStyle AMainStyle)
{
    // The chord sub style is read from the options at each call, so changing it needs no table
    // rebuild.
    return PureNoteStyle_GetPtr(AMainStyle, DocOptions_Current().Param_Chord.NoteSubStyle);
}
