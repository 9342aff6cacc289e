/*
 * Builds a time signature as one path, either a stacked fraction or a single glyph when the
 * numerator is 0. CreatePath_Meter does the geometry for both measuring and drawing, working
 * around the origin first and then shifting the result into place. GetPathes alone applies the
 * application-wide scale, so GetBounds reports the figure before that scaling. Both need the
 * global music font and a resolvable note style; without them the bounds stay zero and nothing is
 * drawn.
 */
#include "symbols/TZvk4SymbolMeter.h"

#include "foundation/TQXGDIPlusPath.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "symbols/TZvk4MusicFont.h"

namespace
{

// A glyph of the table entry moved along its code points by AOffset.
TrecZvk4CoreFontSymbolInfoItem GlyphAt(int ATableIndex, int AOffset)
{
    // Works on a copy, so the shared symbol table keeps its own code point. The digit glyphs must
    // follow one another in code order for the offset to select the right one.
    TrecZvk4CoreFontSymbolInfoItem item = Zvk4CoreFontSymbols[ATableIndex];
    item.Unicode = char16_t(item.Unicode + AOffset);
    return item;
}

} // namespace

TZvk4SymbolMeter::TZvk4SymbolMeter(const TrecZvk4SymbolMeter& ARec)
{
    CreateFromRec(ARec);
}

void TZvk4SymbolMeter::BuildElements()
{
    AddElementsFromSymbolPathes(GetPathes(FRec));
}

TGPRectF TZvk4SymbolMeter::GetBounds(const TrecZvk4SymbolMeter& ARec)
{
    TGPRectF bounds;
    float centerY = 0.0f;
    CreatePath_Meter(&ARec, bounds, centerY, true);
    return bounds;
}

TZvk4SymbolPathItems TZvk4SymbolMeter::GetPathes(const TrecZvk4SymbolMeter& ARec)
{
    TZvk4SymbolPathItems pathes;
    TGPRectF bounds;
    float centerY = 0.0f;
    const PGPGraphicsPath path = CreatePath_Meter(&ARec, bounds, centerY, false);
    if (!path)
        return pathes;
    const float s = ApplicationOptions_Current().General.ScaleForKeyAndMeter;
    // Scaling about CenterY keeps the fraction line at its height while the figure grows evenly up
    // and down. With H = 10 and s = 2, a top at -14 moves to -5 + 2 * (-9) = -23.
    TQXGDIPlusPath::PathScaleAt(path, s, s, TGPPointF(0.0f, centerY));
    SymbolPathes_SetFill(path, pathes);
    return pathes;
}

PGPGraphicsPath TZvk4SymbolMeter::CreatePath_Meter(const TrecZvk4SymbolMeter* APSymbolRec, TGPRectF& Bounds,
                                                   float& CenterY, bool bOnlyCalc)
{
    // The outputs are reset before the checks, so each early return leaves zero bounds.
    Bounds = TGPRectF();
    CenterY = 0.0f;
    if (!APSymbolRec)
        return nullptr;
    const int fenZi = APSymbolRec->Meter.FenZi, fenMu = APSymbolRec->Meter.FenMu;
    // The denominator is checked even when the numerator is 0, so 0 over 100 yields nothing. The
    // upper limit matches addNumber, which splits a value into at most two digits.
    if (fenZi < 0 || fenZi >= 100 || fenMu < 0 || fenMu >= 100)
        return nullptr;
    const PZvk4PureNoteStyle style = APSymbolRec->NoteStyleIndex.GetStylePtr();
    if (!style || !gZvk4MusicFont)
        return nullptr;
    IGPGraphics* g = DocOptions_GetDestGraphics();
    const float W = style->GetDigitWidth(), H = style->GetDigitHeight(), scale = APSymbolRec->Scale;
    const float BW = W * scale, BH = 0.7f * H * scale, gap = 0.2f * H;
    const float thickness = style->GetUnderLineHeight();
    CenterY = -H / 2.0f;

    if (fenZi == 0)
    {
        const PZvk4CoreFontSymbolInfoItem free = CoreFontSymbol_Find(u"拍号-自由节拍");
        PGPGraphicsPath path =
            gZvk4MusicFont->CreatePath_CoreFont_Char(g, free, TGPSizeF(1.5f * W * scale, 1.5f * H * scale), Bounds, bOnlyCalc);
        // A glyph whose bounds start at y = 0 ends up centred on CenterY: with H = 10 and a height
        // of 14 it moves by -12 and spans -12 to 2.
        const float dy = -(H / 2.0f + Bounds.Height / 2.0f);
        Bounds.Y += dy;
        if (path)
            TQXGDIPlusPath::PathTranslate(path, 0.0f, dy);
        return bOnlyCalc ? nullptr : path;
    }

    // A two-digit numerator or denominator widens the line to both digits.
    const float lineWidth = (fenZi > 9 || fenMu > 9) ? 2.0f * BW : 1.5f * BW;
    PGPGraphicsPath path;
    // Measuring skips the glyphs because the bounds below follow from the line width and digit box
    // alone.
    if (!bOnlyCalc)
    {
        path = TQXGDIPlusPath::CreateRect(TGPRectF(-lineWidth / 2.0f, -thickness / 2.0f, lineWidth, thickness));
        path->SetFillMode(FillModeWinding);
        auto addNumber = [&](int AValue, float ATop) {
            auto addDigit = [&](int ADigit, float ALeft) {
                const TrecZvk4CoreFontSymbolInfoItem glyph = GlyphAt(cfsMeterDigit0, ADigit);
                TGPRectF b;
                const PGPGraphicsPath p = gZvk4MusicFont->CreatePath_CoreFont_Char(g, &glyph, TGPSizeF(BW, BH), b, false);
                // A digit without a path is left out; the line and the other digits are still
                // drawn.
                if (!p)
                    return;
                TQXGDIPlusPath::PathTranslate(p, ALeft, ATop);
                path->AddPath(*p, false);
            };
            if (AValue > 9)
            {
                // Two digits meet at x = 0, so 12 puts the 1 in -BW to 0 and the 2 in 0 to BW.
                addDigit(AValue / 10, -BW);
                addDigit(AValue % 10, 0.0f);
            }
            else
                addDigit(AValue, -BW / 2.0f);
        };
        // With H = 10 and scale 1, BH is 7 and gap is 2: the numerator box spans -9 to -2 and the
        // denominator box 2 to 9, with the line at 0.
        addNumber(fenZi, -(BH + gap));
        addNumber(fenMu, gap);
    }
    const float height = 2.0f * (BH + gap);
    Bounds = TGPRectF(-lineWidth / 2.0f, -height / 2.0f, lineWidth, height);
    // Path and bounds must get the same shift. In that example the height of 18 goes from -9..9 to
    // -14..4, and the left edge lands on x = 0.
    const float dx = lineWidth / 2.0f, dy = -H / 2.0f;
    Bounds.X += dx;
    Bounds.Y += dy;
    if (path)
        TQXGDIPlusPath::PathTranslate(path, dx, dy);
    return path;
}
