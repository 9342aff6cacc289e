#pragma once

#include "platform/GPTypes.h"
#include "platform/IGPGraphicsPath.h"

#include <QList>

class QImage;

// The layers of a page, announced by the page walk as it starts each one.
enum TZvk4DrawLayer
{
    dlNone,
    dlWaterMark,
    dlBackGnd,
    dlPageImagesBelow,
    dlAttachBottom,
    dlPageSymbols,
    dlPageNumber,
    dlTitleBlock,
    dlBasic,
    dlAttach,
    dlSignMarker,
    dlPageImagesAbove,
    dlAttachTop
};

// A pen in world units; dash and gap are multiples of the width.
struct TrecZvk4DrawPen
{
    float Width = 0.0f;
    bool bDashed = false;
    float DashCoef = 0.0f;
    float GapCoef = 0.0f;

    static TrecZvk4DrawPen Solid(float AWidth) { return {AWidth, false, 0.0f, 0.0f}; }
    static TrecZvk4DrawPen Dashed(float AWidth, float ADashCoef, float AGapCoef)
    {
        return {AWidth, true, ADashCoef, AGapCoef};
    }
};

// What an output draws besides the score itself, and how.
struct TrecZvk4DrawDeviceTraits
{
    // Editing marks: symbol backgrounds, highlight colours, hidden parts drawn faint, return
    // marks (when shown). Without them hidden symbols and parts are left out and a note draws
    // all its elements, not only its parts.
    bool bEditMarks = true;
    // The watermark is drawn first, under everything, instead of last.
    bool bWaterMarkFirst = false;
    // The watermark blended onto the page background into an opaque colour.
    bool bOpaqueWaterMark = false;
    // Beams under script digits drawn as script lines rather than bars.
    bool bScriptBeams = false;
    // The attachments of a line in buffer order, rather than symbol by symbol as each basic
    // symbol lists them (lyrics, articulations, arcs, voltas, the rest).
    bool bAttachmentsInBufferOrder = false;

    // Screen, printer and bitmaps.
    static TrecZvk4DrawDeviceTraits ForGraphics() { return {true, false, false, false, false}; }
    static TrecZvk4DrawDeviceTraits ForPdf() { return {false, true, true, true, true}; }
};

// A colour as the device writes it: RGB, or CMYK black.
struct TrecZvk4DeviceColor
{
    bool bCMYK = false;
    TGPColor RGB = 0;

    // Pure black (any alpha) is CMYK black when asked, everything else RGB.
    static TrecZvk4DeviceColor Map(TGPColor AColor, bool bCMYKForPureBlack)
    {
        const bool bBlack = (AColor & 0x00FFFFFFu) == 0;
        return {bCMYKForPureBlack && bBlack, AColor};
    }
};

// Where a page is drawn: screen, printer, bitmap, PDF page, or a recorder for tests.
// Coordinates are world units (millimetres on a page) through the current transform.
class IZvk4DrawDevice
{
public:
    virtual ~IZvk4DrawDevice() = default;

    virtual const TrecZvk4DrawDeviceTraits& Traits() const = 0;
    virtual TrecZvk4DeviceColor DeviceColor(TGPColor AColor) const = 0;

    // Nothing for a missing or empty path.
    virtual void FillPath(const PGPGraphicsPath& APath, TGPColor AColor, bool bWinding = true) = 0;
    virtual void StrokePath(const PGPGraphicsPath& APath, TGPColor AColor, const TrecZvk4DrawPen& APen) = 0;
    // bShaded: a vertical shade of the colour, lighter at the top, where the device has one.
    virtual void FillRectangle(const TGPRectF& ARect, TGPColor AColor, bool bShaded) = 0;
    virtual void StrokeRectangle(const TGPRectF& ARect, TGPColor AColor, const TrecZvk4DrawPen& APen) = 0;
    // Bars snapped to whole device pixels, in one colour for all or one per bar; false, with
    // nothing drawn, when the device has no pixels to snap to.
    virtual bool FillBarsSnapped(const QList<TGPRectF>& ARects, const QList<TGPColor>& AColors) = 0;
    virtual void DrawImage(const QImage& AImage, const TGPRectF& ARect) = 0;

    // Save and Restore pair; they keep the transform and the clip.
    virtual void Save() = 0;
    virtual void Restore() = 0;
    // Both act on coordinates before the current transform.
    virtual void Translate(float dx, float dy) = 0;
    virtual void Scale(float sx, float sy) = 0;
    // Limits drawing to the path until the Restore of the enclosing Save; one clip per Save.
    virtual void Clip(const PGPGraphicsPath& APath) = 0;

    // The page walk starts a layer.
    virtual void BeginLayer(TZvk4DrawLayer ALayer) { (void)ALayer; }
};
