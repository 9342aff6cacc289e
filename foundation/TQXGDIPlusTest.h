#pragma once

#include "platform/GPTypes.h"
#include "platform/IGPFont.h"
#include "platform/IGPGraphicsPath.h"

#include <QFont>
#include <QString>

#include <cstdint>
#include <vector>

class IGPGraphics;

// The GDI text switch: measure and outline the non-private fonts the window-system way.
extern bool gUseGDIWhenCreateTextPath;

// An outline in window-system form: integer points and their point types
// (2 line, 4 Bezier, 6 move; +1 closes the figure).
struct TrecGDIPathData
{
    int count = 0;
    std::vector<TGPPoint> Pts;
    std::vector<std::uint8_t> types;

    // A path (fill mode alternate) of the points scaled by Scale and moved by Offset.
    PGPGraphicsPath ToGDIPlusPath(const TGPPointF& Offset, float Scale) const;
};

// The window-system way of measuring and outlining text, and the test for the program's own fonts.
class TQXGDIPlusTest
{
public:
    // The family is "ZvkCore" or "ZVK_TaoDi".
    static bool FontFamilyIsPrivate(const PGPFontFamily& AFontFamily);
    static bool FontIsPrivate(const PGPFont& AFont);
    // Box of the text at Pt_LT: the widest line and all lines' cell heights; g is not read.
    static TGPRectF MeasureStringAtLT_ByGDI(IGPGraphics* g, const QString& Text, const PGPFont& Font,
                                            const TGPPointF& Pt_LT);
    // Outline of the text at 100 times the em size, scaled back, its left-top at Pt_LT.
    static PGPGraphicsPath CreatePathFromString_ByGDI_ByFont(const PGPFont& Font, const QString& Text,
                                                            const TGPPointF& Pt_LT);
    // Outline of the text in a window-system font (pixel height) drawn at (0, 0).
    static void GetGDIPathDataFromFont(const QFont& Font, const TGPPoint& Pos_LT, const QString& Text,
                                       TrecGDIPathData& PathData);
};
