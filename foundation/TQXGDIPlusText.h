#pragma once

#include "foundation/TQXGDIPlusCommon.h"
#include "abcscanner/TQXRange.h"
#include "platform/GPTypes.h"
#include "platform/IGPFont.h"

#include <QString>

#include <vector>

class IGPGraphics;
class QPainter;

// Measuring and drawing of single-line texts in the typographic format (no padding, no
// kerning); boxes are one line spacing high per line.
class TQXGDIPlusText
{
public:
    TQXGDIPlusText() = delete;

    // The one typographic format used for all single-line texts.
    static const TGPTextFormat& StringFormatGenericTypographic();

    // Fills the text with a solid colour, its box's left-top at Pt_LT; with bDrawBounds the
    // box is outlined too.
    static void DrawStringAtLT(IGPGraphics* g, const QString& Text, const PGPFont& Font, const TGPPointF& Pt_LT,
                               TGPColor Color, bool bDrawBounds);
    // Draws anti-aliased on a pixel canvas in the millimetre font made from the canvas font.
    static void DrawStringAtLT_FromVcl(QPainter* ACanvas, TGPColor AColor, const QString& Text, const TGPPoint& Pt_LT);

    static TGPRectF MeasureStringAtLT(IGPGraphics* g, const QString& Text, const PGPFont& Font, const TGPPointF& Pt_LT);
    // The box placed so that RefPt sits at RefPtPos; the zero rectangle without g or a font,
    // or when g's page unit is not the font's unit.
    static TGPRectF MeasureStringAtPos(IGPGraphics* g, const QString& Text, const PGPFont& Font,
                                       const TGPPointF& RefPt, TTextRectPos RefPtPos,
                                       const PGPFontFamily& AFontFamily = nullptr);
    // Box of the characters of TextRange (em dashes measured as a wide character); the zero
    // rectangle for an empty text or a range not inside it.
    static TGPRectF MeasureStringRange(IGPGraphics* g, const QString& Text, const PGPFont& Font,
                                       const TGPPointF& Pt_LT, const TQXRange& TextRange);
    static float GetStringWidth(IGPGraphics* g, const QString& Text, const PGPFont& Font);

    struct TRow
    {
        int Start = 0;
        int Length = 0;
        float Width = 0.0f; // widest MeasureStringAtLT at Pt_LT of the row's leading pieces
    };
    // Cuts a line without line breaks into rows by characters: each row is the longest piece
    // measuring narrower than LayoutWidth, and at least one character.
    static std::vector<TRow> SplitIntoRows(IGPGraphics* g, const QString& Line, const PGPFont& Font,
                                           const TGPPointF& Pt_LT, float LayoutWidth);
};
