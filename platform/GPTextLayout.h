#pragma once

#include "platform/GPTypes.h"

#include <QFont>
#include <QPainterPath>
#include <QRawFont>
#include <QString>

#include <vector>

// Lays out text in one font at an em size in world units: lines split at CR, LF and CR LF,
// wrapped at words (or anywhere) when the layout width is above 0, the first baseline at
// top + the font's cell ascent, lines one line spacing apart, each line aligned within the
// layout width (or about the layout origin when the width is 0). Outlines, boxes and
// character-range boxes of a text all come from the same layout.
class TGPTextLayout
{
public:
    TGPTextLayout(const QString& familyName, int style, float emSize);

    // False for an empty family name or an em size not above 0.
    bool IsValid() const { return FValid; }
    const QFont& Font() const { return FFont; }
    float EmSize() const { return FEmSize; }

    // Design metrics in font units, from the font's tables where it has them.
    int UnitsPerEm() const { return FUnitsPerEm; }
    int DesignAscent() const { return FDesignAscent; }
    int DesignDescent() const { return FDesignDescent; }
    int DesignLineSpacing() const { return FDesignLineSpacing; }
    // The same in world units at the em size.
    float Ascent() const;
    float Descent() const;
    float LineSpacing() const;

    // Box of the laid-out text (the zero rectangle for empty text).
    TGPRectF Measure(const QString& text, const TGPRectF& layoutRect, const TGPTextFormat& format) const;
    // Box of the characters [Start, Start + Length) (zero rectangle when out of the text).
    TGPRectF MeasureRange(const QString& text, const TGPRectF& layoutRect, const TGPTextFormat& format, int start,
                          int length) const;
    QPainterPath Outline(const QString& text, const TGPRectF& layoutRect, const TGPTextFormat& format) const;
    // True when the font has a visible outline for the character.
    bool HasGlyphOutline(QChar ch) const;

private:
    struct TLine
    {
        int Start = 0;   // index in the text
        int Length = 0;
        float X = 0.0f;  // left of the line's glyphs, world units
        float Top = 0.0f;
        float Width = 0.0f;
    };
    std::vector<TLine> Layout(const QString& text, const TGPRectF& layoutRect, const TGPTextFormat& format,
                              TGPRectF* box) const;
    float Padding(const TGPTextFormat& format) const;
    float ToWorld(double refValue) const { return float(refValue * FScale); }

    bool FValid = false;
    QFont FFont;
    float FEmSize = 0.0f;
    double FScale = 1.0;  // world units per reference pixel
    int FUnitsPerEm = 2048;
    int FDesignAscent = 0;
    int FDesignDescent = 0;
    int FDesignLineSpacing = 0;
};
