/*
 * Turns one note into separate graphics paths, one array slot per kind of element, so that a
 * caller can leave out, move, scale or merge the parts. PureNote_CreatePathes builds the slots
 * around the note's origin, and PureNote_CreatePathes_AtPos then shifts and scales that result to
 * a target point. Digits, accidentals and the script shapes come from the global music font, while
 * plain dots and lines are simple ellipses and rectangles. A null slot means nothing to draw, so
 * the loops over the array test for it. The grace note slot stays null here.
 */
#include "symbols/PureNotePathes.h"

#include "foundation/TQXGDIPlusPath.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "symbols/TZvk4MusicFont.h"

namespace
{

constexpr float cItalicAngle = 11.3f;
constexpr float cSmallAccidentalScale = 0.8f;
constexpr float cScriptDotScale = 0.7f;

// The script dot keeps the left-top corner of r but gets 0.7 of its size, so a box 10 wide asks
// the font for a dot 7 wide. Without the music font a script dot adds nothing, and the caller's
// path may stay empty.
void AddEllipseOrScriptDot(IGPGraphics* g, PGPGraphicsPath& path, const TGPRectF& r, bool bScript)
{
    if (!bScript)
    {
        path->AddEllipse(r);
        return;
    }
    if (gZvk4MusicFont)
        TQXGDIPlusPath::PathAdd(
            path, gZvk4MusicFont->CreateScriptDot(g, TGPRectF(r.X, r.Y, r.Width * cScriptDotScale, r.Height * cScriptDotScale)),
            false, true);
}

// Unlike the script dot, the script line takes r at full size.
void AddRectOrScriptLine(IGPGraphics* g, PGPGraphicsPath& path, const TGPRectF& r, bool bScript)
{
    if (!bScript)
    {
        path->AddRectangle(r);
        return;
    }
    if (gZvk4MusicFont)
        TQXGDIPlusPath::PathAdd(path, gZvk4MusicFont->CreateScriptLine_Horz(g, r), false, true);
}

// The builders create their path before they know whether the note has such elements. This turns a
// path that stayed empty into nullptr, which the array loops rely on.
PGPGraphicsPath NonEmpty(const PGPGraphicsPath& path)
{
    return TQXGDIPlusPath::PathIsEmpty(path) ? nullptr : path;
}

} // namespace

PGPGraphicsPath PureNote_CreatePath_Digit(IGPGraphics* g, const TrecZvk4PureNote& APureNote)
{
    const PZvk4PureNoteStyle style = APureNote.GetStylePtr();
    if (!g || !style || !gZvk4MusicFont)
        return nullptr;
    // A drum note is looked up by its drum pitch and follows the script setting of its style;
    // other notes use the digit with the style's typeface.
    if (APureNote.IsDrum())
        return gZvk4MusicFont->CreatePath_NoteDigit_Drum(g, APureNote.MusicNote.Pitch.DrumPitch, style->GetDigitSize(),
                                                         style->IsScript());
    return gZvk4MusicFont->CreatePath_NoteDigit(g, APureNote.MusicNote.Pitch.Digit, style->GetDigitFace(),
                                                style->GetDigitSize());
}

PGPGraphicsPath PureNote_CreatePath_Accidental(IGPGraphics* g, const TrecZvk4PureNote& APureNote)
{
    const PZvk4PureNoteStyle style = APureNote.GetStylePtr();
    if (!g || !style || !gZvk4MusicFont || !APureNote.WithAccidental())
        return nullptr;
    TGPPointF p = style->GetAccidentalPos();
    float w = style->GetAccidentalWidth();
    float h = style->GetAccidentalHeight();
    // Position and size change together: X, width and height shrink to 0.8, while Y is divided by
    // 0.8 and so moves further from the origin. A position of (-5, -8) becomes (-4, -10). The
    // compact gap option counts only inside this branch and multiplies X once more, giving -3.2.
    if (ApplicationOptions_Current().General.bUseSmallAcciental)
    {
        p.X *= cSmallAccidentalScale;
        p.Y /= cSmallAccidentalScale;
        w *= cSmallAccidentalScale;
        h *= cSmallAccidentalScale;
        if (DocOptions_Current().Param_HorzSpacing_Gap.bCompactGraceAndAccidentalGapX)
            p.X *= cSmallAccidentalScale;
    }
    // The font call gets only the size; the position is applied afterwards by the translation.
    PGPGraphicsPath path = gZvk4MusicFont->CreatePath_Accidental(g, APureNote.GetAccidental(), w, h);
    if (path)
        TQXGDIPlusPath::PathTranslate(path, p);
    return path;
}

PGPGraphicsPath PureNote_CreatePath_OctaveDots(IGPGraphics* g, const TrecZvk4PureNote& APureNote, bool bScript)
{
    const PZvk4PureNoteStyle style = APureNote.GetStylePtr();
    if (!g || !style)
        return nullptr;
    PGPGraphicsPath path = IGPGraphicsPath::Create(FillModeAlternate);
    // The else belongs to this if, not to the loop, so a note gets either high or low dots. The
    // low ones also depend on the underline count, because the underlines share the space below
    // the digit.
    if (APureNote.IsHighTune())
        for (int i = 0; i < APureNote.GetOctaveDotHighCount(); ++i)
            AddEllipseOrScriptDot(g, path, style->GetBounds_OctaveDotHigh(i), bScript);
    else
        for (int i = 0; i < APureNote.GetOctaveDotLowCount(); ++i)
            AddEllipseOrScriptDot(g, path, style->GetBounds_OctaveDotLow(i, APureNote.GetUnderlineCount()), bScript);
    return NonEmpty(path);
}

PGPGraphicsPath PureNote_CreatePath_Underlines(IGPGraphics* g, const TrecZvk4PureNote& APureNote, bool bScript)
{
    const PZvk4PureNoteStyle style = APureNote.GetStylePtr();
    if (!g || !style)
        return nullptr;
    // Alternate fill leaves an area covered by two figures of the same path unfilled, so the
    // bounds of neighbouring lines must not overlap.
    PGPGraphicsPath path = IGPGraphicsPath::Create(FillModeAlternate);
    for (int i = 0; i < APureNote.GetUnderlineCount(); ++i)
        AddRectOrScriptLine(g, path, APureNote.GetBounds_Underline(i), bScript);
    return NonEmpty(path);
}

PGPGraphicsPath PureNote_CreatePath_RightDots(IGPGraphics* g, const TrecZvk4PureNote& APureNote, bool bScript)
{
    if (!g || !APureNote.GetStylePtr())
        return nullptr;
    PGPGraphicsPath path = IGPGraphicsPath::Create(FillModeAlternate);
    for (int i = 0; i < APureNote.GetRightDotCount(); ++i)
        AddEllipseOrScriptDot(g, path, APureNote.GetBounds_RightDot(i), bScript);
    return NonEmpty(path);
}

PGPGraphicsPath PureNote_CreatePath_RightLines(IGPGraphics* g, const TrecZvk4PureNote& APureNote, bool bScript)
{
    if (!g || !APureNote.GetStylePtr())
        return nullptr;
    PGPGraphicsPath path = IGPGraphicsPath::Create(FillModeAlternate);
    for (int i = 0; i < APureNote.GetRightLineCount(); ++i)
        AddRectOrScriptLine(g, path, APureNote.GetBounds_RightLine(i), bScript);
    return NonEmpty(path);
}

void PureNote_CreatePathes(IGPGraphics* g, const TrecZvk4PureNote& APureNote, int AFlags, bool bScript,
                           TZvk4NotePathes& Pathes)
{
    // Clearing first means that a skipped element, or an early return, leaves null and not a path
    // from an earlier call.
    Pathes.fill(nullptr);
    const PZvk4PureNoteStyle style = APureNote.GetStylePtr();
    if (!g || !style)
        return;
    // The flags combine as bits: AFlags 5 is 1 + 4 and leaves out the digit and the octave dots.
    if (!(AFlags & cPureNoteSkipDigit))
        Pathes[npiDigit] = PureNote_CreatePath_Digit(g, APureNote);
    if (!(AFlags & cPureNoteSkipAccidental))
        Pathes[npiAccidental] = PureNote_CreatePath_Accidental(g, APureNote);
    if (!(AFlags & cPureNoteSkipOctaveDots))
        Pathes[npiOctaveDots] = PureNote_CreatePath_OctaveDots(g, APureNote, bScript);
    if (!(AFlags & cPureNoteSkipUnderlines))
        Pathes[npiUnderlines] = PureNote_CreatePath_Underlines(g, APureNote, bScript);
    if (!(AFlags & cPureNoteSkipRightDots))
        Pathes[npiRightDots] = PureNote_CreatePath_RightDots(g, APureNote, bScript);
    if (!(AFlags & cPureNoteSkipRightLines))
        Pathes[npiRightLines] = PureNote_CreatePath_RightLines(g, APureNote, bScript);
    // The slant is applied in place after all slots are filled, so dots and lines lean with the
    // digit.
    if (style->GetbItalic())
        for (const PGPGraphicsPath& path : Pathes)
            if (path)
                TQXGDIPlusPath::PathItalic(path, cItalicAngle);
}

void PureNote_CreatePathes_AtPos(IGPGraphics* g, const TrecZvk4PureNote& APureNote, const TGPPointF& Pt,
                                 bool bOnlyCalc, TZvk4NotePathes& Pathes, TGPRectF& Bounds)
{
    Pathes.fill(nullptr);
    Bounds = APureNote.GetBounds(false, false);
    // The origin lies half a digit height below Pt.Y, which puts the digit's middle on Pt.Y. With
    // Pt (20, 50), a left bound of -3 and a digit height of 4, the shift is (23, 52).
    const TGPPointF d(Pt.X - Bounds.X, Pt.Y + APureNote.GetDigitHeight() / 2);
    Bounds.X += d.X;
    Bounds.Y += d.Y;
    // Scaling about Pt keeps the left edge on Pt.X. With Pt.Y 50 and a scale of 1.5, a top edge at
    // 46 moves to 44.
    const float scale = ApplicationOptions_Current().General.ScaleForPureNote;
    // the bounds take the scale also when only measuring, so both calls agree
    Bounds = TGPRectF(Pt.X + (Bounds.X - Pt.X) * scale, Pt.Y + (Bounds.Y - Pt.Y) * scale, Bounds.Width * scale,
                      Bounds.Height * scale);
    // Measuring never uses g, so Bounds is filled even when g is null.
    if (bOnlyCalc)
        return;
    PureNote_CreatePathes(g, APureNote, 0, false, Pathes);
    // The shift must come before the scaling, as it does for Bounds, because Pt is the fixed point
    // only once the note stands there.
    NotePathes_Translate(Pathes, d.X, d.Y);
    for (const PGPGraphicsPath& path : Pathes)
        if (path)
            TQXGDIPlusPath::PathScaleAt(path, scale, scale, Pt);
}

PGPGraphicsPath NotePathes_MergeToPath(const TZvk4NotePathes& Pathes)
{
    PGPGraphicsPath merged;
    for (const PGPGraphicsPath& path : Pathes)
        if (!TQXGDIPlusPath::PathIsEmpty(path))
        {
            // The first path that isn't empty sets the fill mode for the whole result, so the
            // order of the slots matters when modes differ.
            if (!merged)
                merged = IGPGraphicsPath::Create(path->GetFillMode());
            merged->AddPath(*path, false);
        }
    return merged;
}

TGPRectF NotePathes_GetBounds(const TZvk4NotePathes& Pathes)
{
    const PGPGraphicsPath merged = NotePathes_MergeToPath(Pathes);
    return merged ? merged->GetBounds() : TGPRectF();
}

void NotePathes_Translate(const TZvk4NotePathes& Pathes, float Dx, float Dy)
{
    // The paths themselves are moved; the const array protects only its pointers.
    for (const PGPGraphicsPath& path : Pathes)
        if (path)
            TQXGDIPlusPath::PathTranslate(path, Dx, Dy);
}
