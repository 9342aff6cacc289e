/*
 * Builds the outlines of two text figures, a key mark and a tempo mark, out of glyphs of the music
 * font. Both size their glyphs from the digit height, place them from left to right by a running
 * x, merge them into one path and only then shift the whole to its final height. The bounds are
 * gathered beside the path from the same numbers, so a call with bOnlyCalc gets Bounds and CenterY
 * but a null path. Both need the global music font; without it they return null with zero bounds.
 */
#include "symbols/ZvkSymbolKeySignature.h"

#include "foundation/TQXGDIPlusPath.h"
#include "foundation/TQXGDIPlusTransform.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "symbols/TZvk4MusicFont.h"

#include <algorithm>
#include <cmath>

namespace
{

// Gap between glyphs that would otherwise touch, in digit widths.
constexpr float cFigureGlyphGapCoef = 0.1f;

// Changes a copy, so the shared symbol table keeps its entry. Only the code point moves; the black
// box stays that of the base entry, so all glyphs of a run are sized by the box of the run's first
// one.
TrecZvk4CoreFontSymbolInfoItem GlyphAt(PZvk4CoreFontSymbolInfoItem AEntry, int AOffset)
{
    TrecZvk4CoreFontSymbolInfoItem item = *AEntry;
    item.Unicode = char16_t(item.Unicode + AOffset);
    return item;
}

TGPRectF UnionRect(const TGPRectF& A, const TGPRectF& B)
{
    const float l = std::min(A.X, B.X), t = std::min(A.Y, B.Y);
    const float r = std::max(A.GetRight(), B.GetRight()), b = std::max(A.GetBottom(), B.GetBottom());
    return TGPRectF(l, t, r - l, b - t);
}

// The glyph in a box of its table black box times E, moved by (Dx, 0).
PGPGraphicsPath PlaceGlyph(IGPGraphics* g, const TrecZvk4CoreFontSymbolInfoItem& AGlyph, float E, float Dx,
                           TGPRectF& Bounds, bool bOnlyCalc)
{
    PGPGraphicsPath path = gZvk4MusicFont->CreatePath_CoreFont_Char(
        g, &AGlyph, TGPSizeF(AGlyph.BlackBox.Width * E, AGlyph.BlackBox.Height * E), Bounds, bOnlyCalc);
    Bounds.X += Dx;
    if (path)
        TQXGDIPlusPath::PathTranslate(path, Dx, 0.0f);
    return path;
}

// The destination is made on first use, so a figure without any outline stays null. Winding fill
// keeps overlapping glyphs of like direction solid instead of cutting holes where they cross.
void AddTo(PGPGraphicsPath& ADst, const PGPGraphicsPath& ASrc)
{
    if (!ASrc)
        return;
    if (!ADst)
        ADst = IGPGraphicsPath::Create(FillModeWinding);
    ADst->AddPath(*ASrc, false);
}

} // namespace

PGPGraphicsPath CreatePath_KeySignature(const TrecZvk4SymbolKeySignature& ARec, TGPRectF& Bounds, float& CenterY,
                                        bool bOnlyCalc)
{
    Bounds = TGPRectF();
    CenterY = 0.0f;
    if (ARec.MainKey < 0 || ARec.MainKey > 6 || !gZvk4MusicFont)
        return nullptr;
    const TGPSizeF D = ARec.NoteStyleIndex.GetDigitSize();
    const float W = D.Width, H = D.Height;
    // Scales the zero's black box to the digit height, then by the record's own factor: a height
    // of 10 over a box of 5 gives 2 at Scale 1.
    const float e = H / Zvk4CoreFontSymbols[cfsDigit0].BlackBox.Height * ARec.Scale;
    IGPGraphics* g = DocOptions_GetDestGraphics();

    PGPGraphicsPath path;
    bool bHasBounds = false;
    // The first box replaces the zero bounds; a union with them would pull the point (0, 0) into
    // the result.
    auto grow = [&](const TGPRectF& R) {
        Bounds = bHasBounds ? UnionRect(Bounds, R) : R;
        bHasBounds = true;
    };

    float advance = 0.0f;
    if (ARec.bWithOneIs)
    {
        // The "N=" glyphs run from 1 to 7; any other digit is written, and so drawn, as "1=".
        const int digit = ARec.DigitWithinOneIs >= 1 && ARec.DigitWithinOneIs <= 7 ? ARec.DigitWithinOneIs : 1;
        TGPRectF b;
        AddTo(path, PlaceGlyph(g, GlyphAt(&Zvk4CoreFontSymbols[cfsKeyOneIs], digit - 1), e, 0.0f, b, bOnlyCalc));
        grow(b);
        advance = b.Width;
    }
    float accidentalWidth = 0.0f;
    if (ARec.Accidental != 0)
    {
        // The "=" ends on its glyph's edge: keep the accidental off it by the gap before the letter.
        if (ARec.bWithOneIs)
            advance += cFigureGlyphGapCoef * W;
        // Only the sign of the accidental counts: positive takes the glyph one past the natural,
        // negative the glyph two past it.
        const TrecZvk4CoreFontSymbolInfoItem glyph = GlyphAt(&Zvk4CoreFontSymbols[cfsNatural], ARec.Accidental > 0 ? 1 : 2);
        accidentalWidth = glyph.BlackBox.Width * e;
        // The reference point lies on the glyph's right edge.
        TGPRectF b;
        AddTo(path, PlaceGlyph(g, glyph, e, advance + accidentalWidth, b, bOnlyCalc));
        grow(b);
    }
    TGPRectF letter;
    AddTo(path, PlaceGlyph(g, GlyphAt(&Zvk4CoreFontSymbols[cfsKeyC], ARec.MainKey), e,
                           advance + accidentalWidth + cFigureGlyphGapCoef * W, letter, bOnlyCalc));
    grow(letter);

    // Puts the letter's middle on -H/2 when its box starts at y = 0. With H = 10 and a letter 8
    // high, dy is -9 and the letter runs from -9 to -1. The other glyphs move by the same amount
    // and so keep their place beside it.
    const float dy = -(H / 2.0f + letter.Height / 2.0f);
    Bounds.Y += dy;
    if (path)
        TQXGDIPlusPath::PathTranslate(path, 0.0f, dy);
    CenterY = -H / 2.0f;
    return bOnlyCalc ? nullptr : path;
}

PGPGraphicsPath CreatePath_Tempo(TZvk4TempoIsType ATempoIsType, const TGPPointF& APt, TGPRectF& Bounds, float ATempo,
                                 float& CenterY, bool bOnlyCalc)
{
    Bounds = TGPRectF();
    CenterY = 0.0f;
    // Halves round up, so 0.5 is accepted as 1 and 999.5 is refused as 1000. The negated range
    // test also refuses NaN, for which both comparisons are false.
    const double rounded = std::floor(double(ATempo) + 0.5);
    if (!(rounded >= 1.0 && rounded <= 999.0) || !gZvk4MusicFont)
        return nullptr;
    const int n = int(rounded);
    const TGPSizeF D = GetNormalDigitSize();
    const float H = D.Height;
    const float e = H / Zvk4CoreFontSymbols[cfsDigit0].BlackBox.Height;
    IGPGraphics* g = DocOptions_GetDestGraphics();

    // The quarter-note glyph also serves a type that has no case below.
    const char16_t* noteName = u"速度-J=(4th)";
    switch (ATempoIsType)
    {
    case tit8th: noteName = u"速度-J=(8th)"; break;
    case tit4thDot: noteName = u"速度-J=(4thDot)"; break;
    case tit2th: noteName = u"速度-J=(2th)"; break;
    case tit2thDot: noteName = u"速度-J=(2thDot)"; break;
    default: break;
    }
    const PZvk4CoreFontSymbolInfoItem noteEntry = CoreFontSymbol_Find(noteName);
    if (!noteEntry)
        return nullptr;

    PGPGraphicsPath path;
    TGPRectF note;
    AddTo(path, PlaceGlyph(g, *noteEntry, e, 0.0f, note, bOnlyCalc));
    // The digits keep the key figure's gap from the "=" that ends the note glyph.
    const float gap = cFigureGlyphGapCoef * D.Width;
    const float w = note.Width + gap;

    const PZvk4CoreFontSymbolInfoItem digitEntry = &Zvk4CoreFontSymbols[cfsNumberDigit0];
    const float BW = digitEntry->BlackBox.Width * e;
    // Splits the number and skips leading zeros: 96 gives {0, 9, 6} with first = 1, so 9 is placed
    // at w and 6 one digit width further.
    const int digits[3] = {n / 100, (n / 10) % 10, n % 10};
    const int first = n >= 100 ? 0 : (n >= 10 ? 1 : 2);
    for (int i = first; i < 3; ++i)
    {
        TGPRectF b;
        AddTo(path, PlaceGlyph(g, GlyphAt(digitEntry, digits[i]), e, w + float(i - first) * BW, b, bOnlyCalc));
    }
    // Counts a full cell for each digit, whatever its ink covers, and takes the height from the
    // note glyph alone.
    Bounds = TGPRectF(note.X, note.Y, w + float(3 - first) * BW - note.X, note.Height);

    const float dx = APt.X, dy = APt.Y - H / 2.0f;
    Bounds.X += dx;
    Bounds.Y += dy;
    if (path)
        TQXGDIPlusPath::PathTranslate(path, dx, dy);
    CenterY = APt.Y;
    // Scaling about APt leaves APt itself fixed, so the CenterY set above still holds. Bounds must
    // go through the same scaling as the path or the two would part.
    const float s = ApplicationOptions_Current().General.ScaleForTempo;
    if (path)
        TQXGDIPlusPath::PathScaleAt(path, s, s, APt);
    Bounds = TQXGDIPlusTransform::Rect_ScaleAt(Bounds, APt, s, s);
    return bOnlyCalc ? nullptr : path;
}
