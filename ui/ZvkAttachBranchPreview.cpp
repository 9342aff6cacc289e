/*
 * Draws previews of score symbols, title items and plain text onto a QImage, a QPainter or
 * graphics handed in, and reports where they landed. The usual path builds or updates a symbol,
 * reads its bounds in millimetres, sets its position from them and draws it. Most painter previews
 * go through a transparent layer that is laid onto the painter at the end. Document options,
 * reference settings and borrowed score symbols are changed inside guards that put them back on
 * destruction, so the order in which those guards are declared matters.
 */
#include "ui/ZvkAttachBranchPreview.h"

#include "abcscanner/ZvkABCTextUtils.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4References.h"
#include "foundation/TQXGDIPlusPath.h"
#include "foundation/Zvk4Geometry.h"
#include "model/TZvk4SymbolAttachBranch.h"
#include "platform/GPTextLayout.h"
#include "platform/IGPBrush.h"
#include "platform/IGPFont.h"
#include "platform/IGPGraphics.h"
#include "platform/IGPGraphicsPath.h"
#include "platform/IGPPen.h"
#include "symbols/TZvk4SymbolAttachExtend.h"
#include "symbols/TZvk4SymbolAttachText.h"
#include "symbols/TZvk4SymbolLyric.h"
#include "symbols/TrecZVk4SectionTitleItem.h"
#include "symbols/ZvkTitleBlock.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

// Members are built in this order and destroyed in reverse: the graphics needs the image, and the
// guard needs the graphics until it has let go.
struct TZvk4ProbeDest::TDest
{
    QImage Image{1, 1, QImage::Format_ARGB32_Premultiplied};
    IGPGraphics Graphics{&Image, 96.0f, 96.0f};
    TZvk4DestGraphicsGuard Guard{&Graphics, true};
};

TZvk4ProbeDest::TZvk4ProbeDest()
{
    // When a destination is already set it is kept and FDest stays null, so probes may be nested
    // freely.
    if (!DocOptions_GetDestGraphics())
        FDest = std::make_unique<TDest>();
}

// Defined where TDest is complete, since deleting it through the owning pointer needs the full
// type.
TZvk4ProbeDest::~TZvk4ProbeDest() = default;

namespace
{

constexpr float cMMPerInch = 25.4f;
// Colours are ARGB. The guides have an alpha of 0x40 to 0x80, about a quarter to a half opaque, so
// the black symbol stands out against them.
constexpr TGPColor cBlack = 0xFF000000u;
constexpr TGPColor cCrossColor = 0x40808080u;
constexpr TGPColor cAnchorColor = 0x80808080u;
constexpr TGPColor cLineColor = 0x600000FFu;
constexpr TGPColor cBoundsColor = 0x60FF0000u;

// Both background colours of the score view off for the guard's lifetime.
class TBackColorsOff
{
public:
    // The old values are read through FAux, which is therefore declared first. Guards may nest: an
    // inner one saves and restores 0, and the outer one brings back the real colours.
    TBackColorsOff()
        : FAux(References_Current().AuxInfo), FAttach(FAux.AttachmentsSymbol_BackColor),
          FPage(FAux.PageSymbol_BackColor)
    {
        FAux.AttachmentsSymbol_BackColor = 0;
        FAux.PageSymbol_BackColor = 0;
    }
    ~TBackColorsOff()
    {
        FAux.AttachmentsSymbol_BackColor = FAttach;
        FAux.PageSymbol_BackColor = FPage;
    }
    // A copy would write the saved colours back a second time, at the wrong moment.
    TBackColorsOff(const TBackColorsOff&) = delete;
    TBackColorsOff& operator=(const TBackColorsOff&) = delete;

private:
    // Held by reference, so the destructor writes to the same record the constructor changed, even
    // if References_Current gives another by then.
    TrecZvk4References_AuxInfo& FAux;
    TGPColor FAttach;
    TGPColor FPage;
};

// The verse-start tint of the score view off while an anchor's lyrics are drawn.
class TVerseStartTintOff
{
public:
    TVerseStartTintOff() : FAux(References_Current().AuxInfo), FShow(FAux.LyricVerseStart_bShow)
    {
        FAux.LyricVerseStart_bShow = false;
    }
    ~TVerseStartTintOff() { FAux.LyricVerseStart_bShow = FShow; }
    TVerseStartTintOff(const TVerseStartTintOff&) = delete;
    TVerseStartTintOff& operator=(const TVerseStartTintOff&) = delete;

private:
    TrecZvk4References_AuxInfo& FAux;
    bool FShow;
};

// Automatic beaming off in the document options for the guard's lifetime: a note drawn alone
// shows its own underlines.
class TAutoBeamOff
{
public:
    // Both ends ask DocOptions_Current anew, so the current options must be the same object when
    // the guard is built and when it goes.
    TAutoBeamOff() : FSaved(DocOptions_Current().bAutoBeam) { DocOptions_Current().bAutoBeam = false; }
    ~TAutoBeamOff() { DocOptions_Current().bAutoBeam = FSaved; }
    TAutoBeamOff(const TAutoBeamOff&) = delete;
    TAutoBeamOff& operator=(const TAutoBeamOff&) = delete;

private:
    bool FSaved;
};

// The look of score symbols a preview borrows: position, colour, highlight and update mark
// are put back, and a symbol rebuilt for the preview is rebuilt again as it was.
class TBorrowedSymbols
{
public:
    // The look is recorded at construction, so the guard must exist before a symbol is moved or
    // coloured. Null entries are skipped, which lets callers pass an anchor that is not set.
    explicit TBorrowedSymbols(const QList<TZvk4Symbol*>& ASymbols)
    {
        for (TZvk4Symbol* s : ASymbols)
            if (s)
                FItems.push_back({s, s->Pos(), s->Color(), s->Highlighted(), s->NeedUpdate(), false});
    }
    // Position, colour and highlight go back before the rebuild, so that Update works on the
    // symbol as it was. The update mark goes last, so that it holds whatever Update leaves behind.
    ~TBorrowedSymbols()
    {
        for (const TItem& i : FItems)
        {
            i.Symbol->SetPos(i.Pos);
            i.Symbol->SetColor(i.Color);
            i.Symbol->SetHighlighted(i.bHighlighted);
            if (i.bRebuilt)
                i.Symbol->Update(true);
            i.Symbol->SetNeedUpdate(i.bNeedUpdate);
        }
    }
    TBorrowedSymbols(const TBorrowedSymbols&) = delete;
    TBorrowedSymbols& operator=(const TBorrowedSymbols&) = delete;

    // Grey, not highlighted, moved by ADelta; rebuilt with bRebuild.
    void Prepare(TZvk4Symbol* ASymbol, const TGPPointF& ADelta, bool bRebuild)
    {
        // A symbol that is not in the list is left alone, because its look could not be put back.
        // The new position is counted from the saved one, so repeated calls do not add up: saved
        // (10, 20) with a delta of (5, -3) gives (15, 17) each time.
        for (TItem& i : FItems)
            if (i.Symbol == ASymbol)
            {
                ASymbol->SetHighlighted(false);
                ASymbol->SetColor(cAnchorColor);
                ASymbol->SetPos(TGPPointF(i.Pos.X + ADelta.X, i.Pos.Y + ADelta.Y));
                if (bRebuild)
                {
                    ASymbol->Update(true);
                    // Tells the destructor to rebuild this symbol; those that were only moved and
                    // tinted are spared the work.
                    i.bRebuilt = true;
                }
                return;
            }
    }

private:
    struct TItem
    {
        TZvk4Symbol* Symbol;
        TGPPointF Pos;
        TGPColor Color;
        bool bHighlighted;
        bool bNeedUpdate;
        bool bRebuilt;
    };
    std::vector<TItem> FItems;
};

// Graphics over the image in millimetres at the given page scale.
class TPreviewGraphics
{
public:
    explicit TPreviewGraphics(QImage& AImage, float APageScale = 1.0f)
        : FG(&AImage, float(AImage.logicalDpiX()), float(AImage.logicalDpiY()))
    {
        PrepareGraphicsForPageDrawing(FG, APageScale);
    }
    IGPGraphics& G() { return FG; }
    // At 96 dpi a pixel is about 0.265 mm. For images whose resolution includes the device ratio,
    // such as TCanvasLayer's, this is a device pixel: about 0.132 mm at ratio 2.
    float MMPerPixelX() const { return cMMPerInch / FG.GetDpiX(); }
    float MMPerPixelY() const { return cMMPerInch / FG.GetDpiY(); }

private:
    IGPGraphics FG;
};

// The image's size in millimetres.
TGPSizeF ImageSizeMM(const QImage& AImage)
{
    // The pixel count includes the device ratio, so it is divided out: 400 pixels at 96 dpi and
    // ratio 2 are about 52.9 mm, not 105.8.
    const float ratio = float(AImage.devicePixelRatio());
    return TGPSizeF(float(AImage.width()) * cMMPerInch / float(AImage.logicalDpiX()) / ratio,
                    float(AImage.height()) * cMMPerInch / float(AImage.logicalDpiY()) / ratio);
}

// A transparent layer over the painter's whole device, drawn in millimetres at a page scale
// and laid onto the painter when finished: the painter keeps painting its own device.
class TCanvasLayer
{
public:
    // Without a device the layer falls back to 96 dpi, ratio 1 and a single pixel, so the mapping
    // functions still have usable numbers.
    TCanvasLayer(QPainter& ACanvas, float APageScale) : FCanvas(ACanvas), FScale(APageScale)
    {
        const QPaintDevice* device = ACanvas.device();
        FDpiX = device ? float(device->logicalDpiX()) : 96.0f;
        FDpiY = device ? float(device->logicalDpiY()) : 96.0f;
        FRatio = device ? device->devicePixelRatioF() : 1.0;
        // Rounded up so that a partly covered edge pixel is kept: a width of 301 at ratio 1.5
        // gives 452. The minimum of 1 keeps the image from being null.
        const int w = device ? std::max(1, int(std::ceil(device->width() * FRatio))) : 1;
        const int h = device ? std::max(1, int(std::ceil(device->height() * FRatio))) : 1;
        FImage = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
        // The ratio is part of the resolution, so a millimetre covers more pixels on a dense
        // screen: 96 dpi at ratio 2 is 7559 dots per metre.
        FImage.setDotsPerMeterX(int(std::lround(FDpiX * FRatio / 0.0254)));
        FImage.setDotsPerMeterY(int(std::lround(FDpiY * FRatio / 0.0254)));
        FImage.fill(Qt::transparent);
        // Taken once, with the painter's window and viewport mapping included. ToWorld and
        // ToCanvas keep to this transform even if the painter's changes later.
        FToDevice = ACanvas.combinedTransform();
        // Comes last, because the graphics reads the image's resolution when it is built.
        FGraphics.emplace(FImage, APageScale);
    }
    ~TCanvasLayer() { Finish(); }
    // The graphics points at this object's own image, so a copy would draw into the wrong one.
    TCanvasLayer(const TCanvasLayer&) = delete;
    TCanvasLayer& operator=(const TCanvasLayer&) = delete;

    IGPGraphics& G() { return FGraphics->G(); }
    // A point of the painter in world units.
    TGPPointF ToWorld(const QPointF& APt) const
    {
        // Goes through device units. With the painter shifted by 96 to the right, at 96 dpi and
        // scale 2, point (0, 0) becomes 96 device units, then 25.4 mm, then x = 12.7 in the world.
        const QPointF d = FToDevice.map(APt);
        return TGPPointF(float(d.x()) * cMMPerInch / FDpiX / FScale, float(d.y()) * cMMPerInch / FDpiY / FScale);
    }
    // A world rectangle in the painter's coordinates.
    QRectF ToCanvas(const TGPRectF& R) const
    {
        // The way back from ToWorld: at 96 dpi and scale 2 a world unit is about 7.56 device
        // units, so a width of 10 becomes 75.6. Under a rotated painter mapRect gives the upright
        // box around the result.
        const qreal kx = qreal(FDpiX) * qreal(FScale) / qreal(cMMPerInch);
        const qreal ky = qreal(FDpiY) * qreal(FScale) / qreal(cMMPerInch);
        const QRectF d(qreal(R.X) * kx, qreal(R.Y) * ky, qreal(R.Width) * kx, qreal(R.Height) * ky);
        return FToDevice.inverted().mapRect(d);
    }
    // Drops the layer unseen (a measure pass).
    void Discard() { FGraphics.reset(); }
    // Runs at most once. After Discard, or a Finish called by hand, there are no graphics left and
    // the destructor does nothing more.
    void Finish()
    {
        if (!FGraphics)
            return;
        // The graphics has to be finished with the image before the image is painted elsewhere.
        FGraphics.reset();
        // With the ratio set, the pixels shrink back to the device's size: 452 at ratio 1.5 cover
        // about 301 units.
        FImage.setDevicePixelRatio(FRatio);
        FCanvas.save();
        // The drawing was already placed in device units by ToWorld, so the painter's own mapping
        // must not be applied again. With the window equal to the viewport, one unit is one device
        // unit; save and restore give the caller its mapping back.
        FCanvas.resetTransform();
        FCanvas.setWindow(FCanvas.viewport());
        FCanvas.drawImage(QPointF(0.0, 0.0), FImage);
        FCanvas.restore();
    }

private:
    QPainter& FCanvas;
    float FScale;
    float FDpiX = 96.0f;
    float FDpiY = 96.0f;
    qreal FRatio = 1.0;
    QTransform FToDevice;
    QImage FImage;
    // Optional so that it can be ended before the layer itself, and declared after the image it
    // draws on so that it is destroyed first.
    std::optional<TPreviewGraphics> FGraphics;
};

PGPPen DashedPen(TGPColor AColor)
{
    PGPPen pen = IGPPen::Create(AColor, 0.0f);
    pen->SetDashStyle(DashStyleDash);
    return pen;
}

// The dashed hair-line frame of a preview's bounds.
void DrawBoundsFrame(IGPGraphics& G, const TGPRectF& ABounds)
{
    G.DrawRectangle(*DashedPen(cBoundsColor), ABounds);
}

// The grey dashed cross marking a preview's centre.
void DrawCross(IGPGraphics& G, const TGPPointF& ACentre)
{
    // The arms reach one and a half digits each way: a digit of 3 by 4 gives 4.5 and 6. The
    // minimum of 1 keeps the cross visible when the digit size is tiny or zero.
    const TGPSizeF digit = GetNormalDigitSize();
    const float dx = std::max(digit.Width, 1.0f) * 1.5f;
    const float dy = std::max(digit.Height, 1.0f) * 1.5f;
    const PGPPen pen = DashedPen(cCrossColor);
    G.DrawLine(*pen, TGPPointF(ACentre.X - dx, ACentre.Y), TGPPointF(ACentre.X + dx, ACentre.Y));
    G.DrawLine(*pen, TGPPointF(ACentre.X, ACentre.Y - dy), TGPPointF(ACentre.X, ACentre.Y + dy));
}

// The record's voice as a symbol, laid out; nullptr when nothing of it reads.
std::unique_ptr<TZvk4SymbolAttachBranch> CreateBranchFromRec(const TrecZvk4SymbolAttachBranch& ARec,
                                                             TGPColor AColor)
{
    // The test comes after line breaks are replaced, so a voice of nothing but breaks and spaces
    // counts as blank. Lyrics without a voice give nullptr as well.
    if (ABC_ReplaceLineBreaksWithSpaces(ARec.GetABCText_Voice()).trimmed().isEmpty())
        return nullptr;
    // A copy, so that the caller's record keeps its line breaks and colour settings.
    TrecZvk4SymbolAttachBranch rec = ARec;
    rec.SetABCText_Voice(ABC_ReplaceLineBreaksWithSpaces(ARec.GetABCText_Voice()));
    rec.SetABCText_Lyrics(ABC_ReplaceLineBreaksWithSpaces(ARec.GetABCText_Lyrics()));
    rec.bAutoColor = false;
    rec.Color = AColor;
    // Must be in place before the branch is built and updated, as the layout may need a
    // destination to measure against.
    const TZvk4ProbeDest dest;
    auto branch = std::make_unique<TZvk4SymbolAttachBranch>(rec);
    // Set before Update so that the layout already sees it.
    branch->bWithinAttachBranch = true;
    branch->SetColor(AColor);
    branch->Update(true);
    // Callers rely on bounds with a size: DrawBranchRecFitted divides by their width and height.
    const TGPRectF bounds = branch->Bounds();
    if (bounds.IsEmptyArea())
        return nullptr;
    return branch;
}

TrecZvk4SymbolAttachBranch RecFromTexts(const QString& AVoiceText, const QString& ALyricText,
                                        TZvk4NoteSubStyle ASubStyle, bool bForceSubStyle, float AScale)
{
    TrecZvk4SymbolAttachBranch rec;
    rec.Initialize(ABC_ReplaceLineBreaksWithSpaces(AVoiceText), ABC_ReplaceLineBreaksWithSpaces(ALyricText),
                   ASubStyle, AScale);
    // Set after Initialize, so that whatever Initialize does to the record cannot undo it.
    rec.bForceUseSubStyle = bForceSubStyle;
    return rec;
}

// The symbol centred on the image, at the scale it was built with.
void DrawCentredOnImage(QImage& AImage, TZvk4Symbol& ASymbol)
{
    TPreviewGraphics pg(AImage);
    const TGPRectF b = ASymbol.Bounds();
    const TGPSizeF size = ImageSizeMM(AImage);
    // Bounds are relative to the symbol's position, so their own offset is taken off. On an image
    // 100 mm wide, bounds from -2 with width 20 give position 42, and the symbol spans 40 to 60.
    ASymbol.SetPos(TGPPointF(size.Width / 2.0f - b.Width / 2.0f - b.X, size.Height / 2.0f - b.Height / 2.0f - b.Y));
    DrawSymbol_GDIPlus(ASymbol, pg.G());
}

// The record's voice scaled to fit the image at 0.9, centred.
void DrawBranchRecFitted(QImage& AImage, const TrecZvk4SymbolAttachBranch& ARec, TGPColor AColor)
{
    // Filled before the checks that can fail, so a blank voice leaves a white image and not the
    // previous picture.
    AImage.fill(Qt::white);
    if (AImage.isNull())
        return;
    TrecZvk4SymbolAttachBranch rec = ARec;
    // The record's own scale is overridden: the voice is measured at 1 and then built again at the
    // fitting scale.
    rec.SetScale(1.0f);
    const auto measured = CreateBranchFromRec(rec, AColor);
    if (!measured)
        return;
    const TGPRectF b = measured->Bounds();
    const TGPSizeF size = ImageSizeMM(AImage);
    // The tighter side decides. A voice of 40 by 10 mm on an image of 60 by 30 gives min(1.5, 3) *
    // 0.9 = 1.35, which leaves a margin around it.
    rec.SetScale(std::min(size.Width / b.Width, size.Height / b.Height) * 0.9f);
    if (const auto branch = CreateBranchFromRec(rec, AColor))
        DrawCentredOnImage(AImage, *branch);
}

// The voice's bounds' top-left at APt; nothing drawn with bOnlyCalc.
TGPRectF DrawBranchAt(IGPGraphics& G, TZvk4SymbolAttachBranch& ABranch, const TGPPointF& APt, bool bOnlyCalc)
{
    const TGPRectF b = ABranch.Bounds();
    // The position is set in a measure pass too, because the returned rectangle is read from it.
    ABranch.SetPos(TGPPointF(APt.X - b.X, APt.Y - b.Y));
    if (!bOnlyCalc)
        DrawSymbol_GDIPlus(ABranch, G);
    return ABranch.BoundsWithPos();
}

TGPRectF DrawBranchCentred(IGPGraphics& G, TZvk4SymbolAttachBranch& ABranch, const TGPPointF& APt, bool bOnlyCalc)
{
    // The first pass only measures, at the origin. A voice of 20 by 8 centred on (50, 30) is then
    // placed with its top-left at (40, 26).
    const TGPRectF m = DrawBranchAt(G, ABranch, TGPPointF(), true);
    return DrawBranchAt(G, ABranch, TGPPointF(APt.X - m.Width / 2.0f, APt.Y - m.Height / 2.0f), bOnlyCalc);
}

// An attachment against its anchor (see TrecZvk4AnchorPreview); ABuild makes the symbol.
template <class FBuild>
QRectF DrawAnchoredToCanvas(QPainter& ACanvas, float AScale, const QPointF& APt, const TrecZvk4AnchorPreview& AAnchor,
                            bool bOnlyCalc, FBuild ABuild)
{
    // Set up first, because ABuild and Update may both measure. A result that is empty means
    // nothing was placed: no symbol, a scale that is not positive, or bounds without area.
    const TZvk4ProbeDest dest;
    QList<TZvk4Symbol*> borrowed;
    // Score symbols are borrowed just when they will be drawn. In a measure pass or without guides
    // the list stays empty and the score is not touched.
    if (AAnchor.bWithAnchor && AAnchor.bGuides && !bOnlyCalc)
        borrowed << AAnchor.Anchor << AAnchor.Neighbours;
    // Declared before the switches: the borrowed symbols are rebuilt once beaming is back.
    TBorrowedSymbols looks(borrowed);
    const TAutoBeamOff beamOff;
    const TBackColorsOff backOff;
    const TVerseStartTintOff tintOff;
    std::unique_ptr<TZvk4Symbol> symbol = ABuild();
    if (!symbol || AScale <= 0.0f)
        return {};
    // Colour and layout are set while beaming, background and tint are already switched off.
    symbol->SetColor(cBlack);
    symbol->Update(true);
    const TGPRectF b = symbol->Bounds();
    if (b.IsEmptyArea())
        return {};
    TCanvasLayer layer(ACanvas, AScale);
    const TGPPointF centre = layer.ToWorld(APt);
    TGPPointF at = centre;
    if (AAnchor.bWithAnchor)
    {
        // The stored offset is in coefficients and has to be turned into world units first. A
        // centre of (50, 30) with a world offset of (4, -6) puts the symbol's own position, not
        // the corner of its bounds, at (54, 24).
        const TGPPointF off = CoefToWorld_Pt(AAnchor.OffsetCoef);
        at = TGPPointF(centre.X + off.X, centre.Y + off.Y);
    }
    symbol->SetPos(at);
    const TGPRectF placed = symbol->BoundsWithPos();
    // Worked out while the layer is still there; this is what both the measure pass and the
    // drawing pass return.
    const QRectF result = layer.ToCanvas(placed);
    if (bOnlyCalc)
    {
        // Without this the layer's destructor would still paint an empty image over the whole
        // device.
        layer.Discard();
        return result;
    }
    IGPGraphics& G = layer.G();
    if (AAnchor.bGuides)
    {
        DrawCross(G, centre);
        if (AAnchor.bWithAnchor && AAnchor.Anchor)
        {
            // One shift for the anchor and its neighbours keeps their distances. An anchor at
            // (200, 100) shown at (50, 30) moves by (-150, -70), and a neighbour at (212, 100)
            // lands at (62, 30).
            const TGPPointF delta(centre.X - AAnchor.Anchor->Pos().X, centre.Y - AAnchor.Anchor->Pos().Y);
            // The anchor is rebuilt because it must be laid out with beaming off; the neighbours
            // below are just moved and tinted.
            looks.Prepare(AAnchor.Anchor, delta, true);
            AAnchor.Anchor->Draw(&G);
            for (TZvk4Symbol* s : AAnchor.Neighbours)
                if (s && s != AAnchor.Anchor)
                {
                    // The neighbour list may hold the anchor itself, which is already drawn; a
                    // second half-opaque pass would darken it.
                    looks.Prepare(s, delta, false);
                    s->Draw(&G);
                }
        }
        G.DrawLine(*DashedPen(cLineColor), centre, at);
        DrawBoundsFrame(G, placed);
    }
    // Drawn after the guides so that they do not cross over it.
    symbol->Draw(&G);
    // On return the layer is destroyed first and paints itself, then the switches go back, and the
    // borrowed symbols last.
    return result;
}

// Millimetre scale of a fitted image preview: AFactor of the fitting scale with bFit, else
// AFactor itself when AFactorIsScale, else 1.
float ImageScale(const TGPSizeF& AImageMM, const TGPRectF& ABounds, bool bFit, float AFactor, bool AFactorIsScale)
{
    // An image of 80 by 40 and bounds of 20 by 20 at factor 0.9 give min(4, 2) * 0.9 = 1.8. The
    // bounds must have a width and a height, which callers check beforehand.
    if (bFit)
        return std::min(AImageMM.Width / ABounds.Width, AImageMM.Height / ABounds.Height) * AFactor;
    return AFactorIsScale ? AFactor : 1.0f;
}

// The offset that centres ABounds in the image drawn at AScale.
TGPPointF CentringOffset(const TGPSizeF& AImageMM, const TGPRectF& ABounds, float AScale)
{
    // The graphics is scaled already, so the image is first measured in scaled units. An image 80
    // mm wide at scale 2 is 40 units; bounds from 3 with width 10 get the offset 20 - 5 - 3 = 12
    // and span 15 to 25.
    return TGPPointF(AImageMM.Width / AScale / 2.0f - ABounds.Width / 2.0f - ABounds.X,
                     AImageMM.Height / AScale / 2.0f - ABounds.Height / 2.0f - ABounds.Y);
}

} // namespace

float GetPreviewScale()
{
    // Brings the main digit to the same preview width whatever the document's setting: a width of
    // 2 gives scale 1.2, a width of 3 gives 0.8, both ending at 2.4. A width of zero or less falls
    // back to 1.
    const float width = DocOptions_Current().Param_MainDigit.GetWidth();
    return width > 0.0f ? 3.0f * 0.8f / width : 1.0f;
}

void DrawSymbol_GDIPlus(TZvk4Symbol& ASymbol, IGPGraphics& G, const TGPPointF& AScale)
{
    // The anchored and lyric previews call Draw directly, since they hold this guard for their
    // whole run.
    const TBackColorsOff backOff;
    ASymbol.Draw(&G, AScale.X, AScale.Y);
}

TGPRectF DrawAttachBranchRec_GDIPlus(IGPGraphics& G, const TrecZvk4SymbolAttachBranch& ARec, TGPColor AColor,
                                     const TGPPointF& APt, bool bOnlyCalc)
{
    const auto branch = CreateBranchFromRec(ARec, AColor);
    // A voice that cannot be built gives an empty rectangle, in a measure pass as well as when
    // drawing.
    return branch ? DrawBranchAt(G, *branch, APt, bOnlyCalc) : TGPRectF();
}

TGPRectF DrawAttachBranchRec_GDIPlus_Centered(IGPGraphics& G, const TrecZvk4SymbolAttachBranch& ARec, TGPColor AColor,
                                              const TGPPointF& APt, bool bOnlyCalc)
{
    const auto branch = CreateBranchFromRec(ARec, AColor);
    return branch ? DrawBranchCentred(G, *branch, APt, bOnlyCalc) : TGPRectF();
}

TGPRectF DrawAttachBranchFromABCText_GDIPlus(IGPGraphics& G, const QString& AVoiceText, const QString& ALyricText,
                                             TGPColor AColor, TZvk4NoteSubStyle ASubStyle, bool bForceSubStyle,
                                             float AScale, const TGPPointF& APt, bool bOnlyCalc)
{
    // Texts are turned into a record, so that both forms take the same path and give the same
    // bounds.
    return DrawAttachBranchRec_GDIPlus(G, RecFromTexts(AVoiceText, ALyricText, ASubStyle, bForceSubStyle, AScale),
                                       AColor, APt, bOnlyCalc);
}

TGPRectF DrawAttachBranchFromABCText_GDIPlus_Centered(IGPGraphics& G, const QString& AVoiceText,
                                                      const QString& ALyricText, TGPColor AColor,
                                                      TZvk4NoteSubStyle ASubStyle, bool bForceSubStyle, float AScale,
                                                      const TGPPointF& APt, bool bOnlyCalc)
{
    return DrawAttachBranchRec_GDIPlus_Centered(
        G, RecFromTexts(AVoiceText, ALyricText, ASubStyle, bForceSubStyle, AScale), AColor, APt, bOnlyCalc);
}

QRectF DrawAttachBranchRec_Canvas_VCentered(QPainter& ACanvas, const TrecZvk4SymbolAttachBranch& ARec,
                                            const QColor& AColor, const QPointF& APt)
{
    // rgba keeps the colour's alpha, so a half-transparent colour stays so in the preview.
    const std::unique_ptr<TZvk4SymbolAttachBranch> branch = CreateBranchFromRec(ARec, AColor.rgba());
    if (!branch)
        return {};
    const QPaintDevice* device = ACanvas.device();
    const float dpiX = device ? float(device->logicalDpiX()) : 96.0f;
    const float dpiY = device ? float(device->logicalDpiY()) : 96.0f;
    const qreal ratio = device ? device->devicePixelRatioF() : 1.0;
    const TGPRectF b = branch->Bounds();
    // The voice goes through an image of its own: the canvas keeps its painter.
    const QSizeF size(b.Width * dpiX / cMMPerInch, b.Height * dpiY / cMMPerInch);
    // Sized in device pixels, with two more for a border of one pixel on each side; smoothed edges
    // would otherwise be cut off.
    QImage image(int(std::ceil(size.width() * ratio)) + 2, int(std::ceil(size.height() * ratio)) + 2,
                 QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(int(std::lround(dpiX * ratio / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(dpiY * ratio / 0.0254)));
    image.fill(Qt::transparent);
    {
        // The inner block ends the graphics before the image is given its ratio and painted.
        TPreviewGraphics pg(image);
        // One pixel of room on each side.
        branch->SetPos(TGPPointF(pg.MMPerPixelX() - b.X, pg.MMPerPixelY() - b.Y));
        DrawSymbol_GDIPlus(*branch, pg.G());
    }
    image.setDevicePixelRatio(ratio);
    // APt is the left end of the voice and its vertical middle: with a height of 20 and y at 50,
    // the target runs from 40 to 60.
    const QRectF target(APt.x(), APt.y() - size.height() / 2.0, size.width(), size.height());
    // Moved back by the border pixel, which is 1/ratio units wide, so that the voice and not its
    // border starts at the target. Unlike TCanvasLayer, the image is drawn through the painter's
    // own transform.
    ACanvas.drawImage(QPointF(target.x() - 1.0 / ratio, target.y() - 1.0 / ratio), image);
    return target;
}

QRectF DrawAttachBranchFromABCText_Canvas_VCentered(QPainter& ACanvas, const QString& AVoiceText,
                                                    const QString& ALyricText, const QColor& AColor,
                                                    TZvk4NoteSubStyle ASubStyle, bool bForceSubStyle, float AScale,
                                                    const QPointF& APt)
{
    return DrawAttachBranchRec_Canvas_VCentered(
        ACanvas, RecFromTexts(AVoiceText, ALyricText, ASubStyle, bForceSubStyle, AScale), AColor, APt);
}

void DrawAttachBranchFromABCTextToImage(QImage& AImage, const QString& AVoiceText, const QString& ALyricText,
                                        TZvk4NoteSubStyle ASubStyle, bool bForceSubStyle, float AScale)
{
    DrawAttachBranchRecToImage(AImage, RecFromTexts(AVoiceText, ALyricText, ASubStyle, bForceSubStyle, AScale));
}

void DrawAttachBranchFromABCTextToImage_Fit(QImage& AImage, const QString& AVoiceText, const QString& ALyricText,
                                            TZvk4NoteSubStyle ASubStyle, bool bForceSubStyle)
{
    // The scale given here has no effect on the result, as the fitting replaces it.
    DrawBranchRecFitted(AImage, RecFromTexts(AVoiceText, ALyricText, ASubStyle, bForceSubStyle, 1.0f), cBlack);
}

void DrawAttachBranchRecToImage(QImage& AImage, const TrecZvk4SymbolAttachBranch& ARec, TGPColor AColor)
{
    AImage.fill(Qt::white);
    if (AImage.isNull())
        return;
    if (const auto branch = CreateBranchFromRec(ARec, AColor))
        DrawCentredOnImage(AImage, *branch);
}

void DrawAttachBranchRecToImage_Fit(QImage& AImage, const TrecZvk4SymbolAttachBranch& ARec, TGPColor AColor)
{
    DrawBranchRecFitted(AImage, ARec, AColor);
}

void DrawAttachBranchToImage_Centered(QImage& AImage, const QString& AVoiceText, const QString& ALyricText,
                                      TZvk4Symbol* ASymbol, int ABasicIndex, const TGPPointF& AOffsetCoef,
                                      const TGPPointF& AZoom)
{
    AImage.fill(Qt::white);
    // Both zooms must be positive. The image is white by now, so a refusal shows an empty preview.
    if (AImage.isNull() || AZoom.X <= 0.0f || AZoom.Y <= 0.0f)
        return;
    const auto branch = CreateBranchFromRec(RecFromTexts(AVoiceText, ALyricText, nssNormal, true, 1.0f), cBlack);
    if (!branch)
        return;
    // CreateBranchFromRec's own probe is gone once it returns, and ASymbol is still to be updated.
    const TZvk4ProbeDest dest;
    // At the origin, the voice's bounds, the reference point and the attached symbol share the
    // same coordinates.
    branch->SetPos(TGPPointF());
    TGPRectF group = branch->BoundsWithPos();
    if (ASymbol)
    {
        // The symbol is hung on the voice's symbol with this index, at the offset in world units.
        // It belongs to the caller and keeps the position given here.
        const TGPPointF ref = branch->GetBasicSymbolRefPt(ABasicIndex);
        const TGPPointF off = CoefToWorld_Pt(AOffsetCoef);
        ASymbol->Update(false);
        ASymbol->SetPos(TGPPointF(ref.X + off.X, ref.Y + off.Y));
        // Copied because the union is written back into group.
        const TGPRectF b = group;
        RectF_Union(b, ASymbol->BoundsWithPos(), group);
    }
    if (group.IsEmptyArea())
        return;
    TPreviewGraphics pg(AImage);
    const TGPSizeF size = ImageSizeMM(AImage);
    IGPGraphics& G = pg.G();
    // The calls read from the last to the first: the group's centre goes to the origin, is zoomed
    // there, and moves to the middle of the image. With the centre at 20, zoom 2 and an image 100
    // mm wide, x = 10 lands at (10 - 20) * 2 + 50 = 30.
    G.TranslateTransform(size.Width / 2.0f, size.Height / 2.0f);
    G.ScaleTransform(AZoom.X, AZoom.Y);
    G.TranslateTransform(-group.X - group.Width / 2.0f, -group.Y - group.Height / 2.0f);
    DrawSymbol_GDIPlus(*branch, G);
    if (ASymbol)
        DrawSymbol_GDIPlus(*ASymbol, G);
}

QRectF DrawAttachTextRecToCanvas(QPainter& ACanvas, const TrecZvk4SymbolAttachText& ARec, float AScale,
                                 const QPointF& APt, const TrecZvk4AnchorPreview& AAnchor, bool bOnlyCalc)
{
    return DrawAnchoredToCanvas(ACanvas, AScale, APt, AAnchor, bOnlyCalc, [&ARec]() -> std::unique_ptr<TZvk4Symbol> {
        // A null symbol makes the shared code return an empty rectangle before it opens a layer.
        if (ARec.TextIsEmpty())
            return nullptr;
        return std::make_unique<TZvk4SymbolAttachText>(ARec);
    });
}

QRectF DrawAttachExtendRecToCanvas(QPainter& ACanvas, const TrecZvk4SymbolAttachExtend& ARec, float AScale,
                                   const QPointF& APt, const TrecZvk4AnchorPreview& AAnchor, bool bOnlyCalc)
{
    // There is no test for an empty record here; one that lays out to nothing is caught by the
    // check on its bounds.
    return DrawAnchoredToCanvas(ACanvas, AScale, APt, AAnchor, bOnlyCalc, [&ARec]() -> std::unique_ptr<TZvk4Symbol> {
        return std::make_unique<TZvk4SymbolAttachExtend>(ARec);
    });
}

QRectF DrawLyricRecToCanvas(QPainter& ACanvas, const TrecZvk4SymbolLyric& ARec, float AScale, const QPointF& APt,
                            TZvk4Symbol* ANote, bool bGuides)
{
    if (!ARec.IsValid() || AScale <= 0.0f)
        return {};
    const TZvk4ProbeDest dest;
    QList<TZvk4Symbol*> borrowed;
    // With no guides the note is not drawn, so it is not borrowed either.
    if (bGuides && ANote)
        borrowed << ANote;
    // Declared before the beaming switch and so destroyed after it: the note is rebuilt with
    // automatic beaming back as it was.
    TBorrowedSymbols looks(borrowed);
    const TAutoBeamOff beamOff;
    const TBackColorsOff backOff;
    TZvk4SymbolLyric lyric(ARec);
    lyric.SetColor(cBlack);
    lyric.Update(true);
    const TGPRectF b = lyric.Bounds();
    if (b.IsEmptyArea())
        return {};
    TCanvasLayer layer(ACanvas, AScale);
    const TGPPointF centre = layer.ToWorld(APt);
    // The lyric is centred on APt by its bounds, while an anchored attachment is placed by its
    // position.
    lyric.SetPos(TGPPointF(centre.X - b.X - b.Width / 2.0f, centre.Y - b.Y - b.Height / 2.0f));
    const TGPRectF placed = lyric.BoundsWithPos();
    IGPGraphics& G = layer.G();
    if (bGuides)
    {
        if (ANote)
        {
            // The note's centre above the lyric, at the lyric's own centre line.
            const float x = lyric.Pos().X;
            // Half a digit's height is left between the note and the lyric: with the lyric's top
            // at 30 and a digit 4 high, the note's bottom goes to 28.
            const float y = placed.Y - GetNormalDigitSize().Height / 2.0f;
            // The horizontal shift is taken from the positions, the vertical one from the bottom
            // of the note's bounds. Both are read before Prepare moves and rebuilds the note.
            looks.Prepare(ANote, TGPPointF(x - ANote->Pos().X, y - ANote->BoundsWithPos().GetBottom()), true);
            ANote->Draw(&G);
        }
        DrawCross(G, centre);
        DrawBoundsFrame(G, placed);
    }
    lyric.Draw(&G);
    return layer.ToCanvas(placed);
}

QRect DrawGDIPlusTextToCanvas(QPainter& ACanvas, const IGPFont& AFont, const QString& AText, TGPColor AColor,
                              const QPointF& APt, bool bOnlyCalc)
{
    if (AText.isEmpty())
        return {};
    // At scale 1 a world unit is a millimetre, which is why the font size is converted to
    // millimetres below.
    TCanvasLayer layer(ACanvas, 1.0f);
    // The font's size in millimetres.
    float em = AFont.GetSize();
    // A size of 12 points becomes 12 * 25.4 / 72, about 4.23 mm, the same as 16 pixels at 96 dpi.
    // Units without a case are taken as millimetres already.
    switch (AFont.GetUnit())
    {
    case UnitPixel:
    case UnitDisplay:
        em *= cMMPerInch / layer.G().GetDpiY();
        break;
    case UnitPoint:
        em *= cMMPerInch / 72.0f;
        break;
    case UnitInch:
        em *= cMMPerInch;
        break;
    case UnitDocument:
        em *= cMMPerInch / 300.0f;
        break;
    default:
        break;
    }
    const TGPTextLayout textLayout(AFont.GetFamilyName(), int(AFont.GetStyle()), em);
    if (!textLayout.IsValid())
        return {};
    const TGPPointF at = layer.ToWorld(APt);
    // An area without width or height serves as a plain starting point for the text.
    const TGPRectF origin(at.X, at.Y, 0.0f, 0.0f);
    const TGPTextFormat format;
    const TGPRectF box = textLayout.Measure(AText, origin, format);
    // Rounded outwards to whole units so that the rectangle still covers the text: 3.2 to 10.1
    // becomes 3 to 11.
    const QRect result = layer.ToCanvas(box).toAlignedRect();
    if (bOnlyCalc)
    {
        layer.Discard();
        return result;
    }
    const PGPGraphicsPath path = IGPGraphicsPath::Create(FillModeWinding);
    // Uses the same layout, origin and format as Measure, so the drawn text matches the returned
    // box.
    path->AddString(AText, textLayout, origin, format);
    layer.G().FillPath(*IGPBrush::CreateSolid(AColor), *path);
    return result;
}

QRect DrawSymbolToBitmap_Centered(QImage& ABitmap, TZvk4Symbol& ASymbol, TGPColor AColor, float AScale)
{
    if (ABitmap.isNull() || AScale <= 0.0f)
        return {};
    const TZvk4ProbeDest dest;
    // The symbol belongs to the caller and keeps this colour and the position set below. The
    // bitmap is not cleared, so the symbol is drawn over what it holds.
    ASymbol.SetColor(AColor);
    ASymbol.Update(false);
    const TGPRectF b = ASymbol.Bounds();
    if (b.IsEmptyArea())
        return {};
    TPreviewGraphics pg(ABitmap, AScale);
    const TGPSizeF size = ImageSizeMM(ABitmap);
    // Two pixels left of the centre.
    const float left = (size.Width / 2.0f - 2.0f * pg.MMPerPixelX()) / AScale - b.Width / 2.0f;
    // The image's half is divided by the scale because positions are in scaled units; bounds are
    // not.
    const float top = size.Height / 2.0f / AScale - b.Height / 2.0f;
    ASymbol.SetPos(TGPPointF(left - b.X, top - b.Y));
    DrawSymbol_GDIPlus(ASymbol, pg.G());
    const TGPRectF placed = ASymbol.BoundsWithPos();
    // Turns world units into the bitmap's units with its ratio taken out: at 96 dpi, scale 2 and
    // ratio 1 a world unit is about 7.56.
    const float kx = AScale / pg.MMPerPixelX() / float(ABitmap.devicePixelRatio());
    const float ky = AScale / pg.MMPerPixelY() / float(ABitmap.devicePixelRatio());
    return QRectF(placed.X * kx, placed.Y * ky, placed.Width * kx, placed.Height * ky).toAlignedRect();
}

void DrawSymbolToImage(QImage& AImage, TZvk4Symbol* ASymbol, bool bFit, float AFactor, bool bFrame)
{
    if (!ASymbol || AImage.isNull())
        return;
    const TZvk4ProbeDest dest;
    ASymbol->Update(false);
    const TGPRectF b = ASymbol->Bounds();
    if (b.IsEmptyArea())
        return;
    const TGPSizeF size = ImageSizeMM(AImage);
    // Without bFit the factor is ignored and the symbol is drawn at scale 1.
    const float scale = ImageScale(size, b, bFit, AFactor, false);
    // Written this way round so that a scale that is not a number is refused as well.
    if (!(scale > 0.0f))
        return;
    // Cleared only once the symbol is known to be drawable; on the earlier returns the image keeps
    // its old picture.
    AImage.fill(Qt::white);
    TPreviewGraphics pg(AImage, scale);
    ASymbol->SetPos(CentringOffset(size, b, scale));
    // The frame is read from the bounds after SetPos, and drawn first so that the symbol lies on
    // top.
    if (bFrame)
        DrawBoundsFrame(pg.G(), ASymbol->BoundsWithPos());
    DrawSymbol_GDIPlus(*ASymbol, pg.G());
}

void DrawTextPathToImage(QImage& AImage, int AItemIndex, const QString& AText, TGPColor AColor, float AScale,
                         bool bFit, bool bFrame)
{
    if (AImage.isNull())
        return;
    AImage.fill(Qt::white);
    // The index is checked before it is cast to an item type. The image is already white, so a
    // blank text shows an empty preview.
    if (ABC_TextIsBlank(AText) || AItemIndex < 0 || AItemIndex >= cZvk4TitleTextItemCount)
        return;
    const TZvk4ProbeDest dest;
    PGPGraphicsPath path;
    TGPRectF b;
    // The path is made at the origin and its bounds come back in b; scale and offset are worked
    // out from them.
    TitleBlock_CreateItemPath_AtPos(TZvk4SectionTitleItemType(AItemIndex), AText, TGPPointF(), path, false, b);
    if (!path || b.IsEmptyArea())
        return;
    const TGPSizeF size = ImageSizeMM(AImage);
    // AScale has two uses: with bFit it is a share of the fitting scale, otherwise it is the scale
    // itself.
    const float scale = ImageScale(size, b, bFit, AScale, true);
    if (!(scale > 0.0f))
        return;
    TPreviewGraphics pg(AImage, scale);
    const TGPPointF off = CentringOffset(size, b, scale);
    // A path has no position to set, so its points are moved, and the frame's rectangle by the
    // same offset to stay around it.
    TQXGDIPlusPath::PathTranslate(path, off);
    const TGPRectF placed = RectF_Offset(b, off);
    if (bFrame)
        DrawBoundsFrame(pg.G(), placed);
    pg.G().FillPath(*IGPBrush::CreateSolid(AColor), *path);
}
