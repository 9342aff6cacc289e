/*
 * Keeps the paths of a symbol as fill or stroke elements and plays them onto a screen or PDF
 * device. Draw and DrawToPdf only set up the device; the virtual Replay then issues the fill or
 * stroke, so both outputs come from the same code. The constructors and factories differ in who
 * owns the path: some clone it, others hold the caller's path, which then must not be changed
 * behind the element. Two free functions draw a bare path on the current PDF document without an
 * element.
 */
#include "symbols/TZvk4SymbolElement.h"

#include "foundation/TZvk4GraphicsDrawDevice.h"
#include "platform/TZvk4PdfDrawDevice.h"

void PdfFillPathAt(const PGPGraphicsPath& APath, const TGPPointF& AOffset, TGPColor AColor)
{
    if (!Pdf_CurrentDocument())
        return;
    TZvk4PdfDrawDevice D(Pdf_CurrentDocument());
    D.Translate(AOffset.X, AOffset.Y);
    D.FillPath(APath, AColor, true);
}

void PdfStrokePathAt(const PGPGraphicsPath& APath, const TGPPointF& AOffset, TGPColor AColor, float APenWidth,
                     float ADashPatternLengthCoef_Solid, float ADashPatternLengthCoef_Gap)
{
    if (!Pdf_CurrentDocument())
        return;
    TZvk4PdfDrawDevice D(Pdf_CurrentDocument());
    D.Translate(AOffset.X, AOffset.Y);
    // One non-zero coefficient is enough to choose the dashed pen; only the pair 0 and 0 gives a
    // solid line.
    const bool bDashed = ADashPatternLengthCoef_Solid != 0.0f || ADashPatternLengthCoef_Gap != 0.0f;
    D.StrokePath(APath, AColor,
                 bDashed ? TrecZvk4DrawPen::Dashed(APenWidth, ADashPatternLengthCoef_Solid, ADashPatternLengthCoef_Gap)
                         : TrecZvk4DrawPen::Solid(APenWidth));
}

// Any element

void TZvk4SymbolElement::Draw(IGPGraphics* g, TGPColor AColor) const
{
    if (!g)
        return;
    TZvk4GraphicsDrawDevice D(g);
    Replay(D, AColor);
}

void TZvk4SymbolElement::DrawToPdf(const TGPPointF& Offset, TGPColor AColor) const
{
    if (!Pdf_CurrentDocument())
        return;
    TZvk4PdfDrawDevice D(Pdf_CurrentDocument());
    // Elements hold coordinates relative to their symbol, so the offset must be on the device
    // before the replay.
    D.Translate(Offset.X, Offset.Y);
    Replay(D, AColor);
}

// Fill element

TZvk4SymbolElementFillPath::TZvk4SymbolElementFillPath(const PGPGraphicsPath& srcPath, bool bShare)
{
    if (!srcPath)
        return;
    if (!bShare)
    {
        // With its own copy, the element is unaffected by what the caller later does to the source
        // path.
        FPath = srcPath->Clone();
        return;
    }
    FPath = srcPath;
    // No copy was made, so this changes the caller's path for its other holders too. A path whose
    // fill mode must stay as it is goes through Adopt instead.
    FPath->SetFillMode(FillModeWinding);
}

TZvk4SymbolElementFillPath::TZvk4SymbolElementFillPath(const PGPGraphicsPath& srcPath, const TGPRectF& ABlackBox)
    : TZvk4SymbolElementFillPath(srcPath, true)
{
    // The given box counts only when there is a path; with nullptr, GetBlackBox still returns an
    // empty box whatever was passed in.
    FbKnownBlackBox = FPath != nullptr;
    FKnownBlackBox = ABlackBox;
}

std::unique_ptr<TZvk4SymbolElementFillPath> TZvk4SymbolElementFillPath::Adopt(PGPGraphicsPath APath)
{
    // Built without a path and given it afterwards, which avoids both the clone and the fill mode
    // change made by the constructor.
    auto e = std::make_unique<TZvk4SymbolElementFillPath>(nullptr);
    e->FPath = std::move(APath);
    return e;
}

TGPRectF TZvk4SymbolElementFillPath::GetBlackBox() const
{
    if (FbKnownBlackBox)
        return FKnownBlackBox;
    return FPath ? FPath->GetBounds() : TGPRectF();
}

void TZvk4SymbolElementFillPath::Replay(IZvk4DrawDevice& ADevice, TGPColor AColor) const
{
    ADevice.FillPath(FPath, AColor, true);
}

void TZvk4SymbolElementFillPath::AddToSymbolPathes(TZvk4SymbolPathItems& ASymbolPathes) const
{
    TrecZvk4SymbolPathItem item;
    item.InitializeToFill(FPath);
    ASymbolPathes.push_back(item);
}

// Stroke element

TZvk4SymbolElementStrokePath::TZvk4SymbolElementStrokePath(const PGPGraphicsPath& srcPath, float APenWidth,
                                                           bool AbDashed, float ADashPatternLengthCoef_Solid,
                                                           float ADashPatternLengthCoef_Gap)
    : FPenWidth(APenWidth),
      FbDashed(AbDashed),
      FDashPatternLengthCoef_Solid(ADashPatternLengthCoef_Solid),
      FDashPatternLengthCoef_Gap(ADashPatternLengthCoef_Gap)
{
    if (srcPath)
        FPath = srcPath->Clone();
}

std::unique_ptr<TZvk4SymbolElementStrokePath> TZvk4SymbolElementStrokePath::Create_Solid(
    const PGPGraphicsPath& srcPath, float APenWidth)
{
    return std::make_unique<TZvk4SymbolElementStrokePath>(srcPath, APenWidth, false, 0.0f, 0.0f);
}

std::unique_ptr<TZvk4SymbolElementStrokePath> TZvk4SymbolElementStrokePath::Create_Dashed(
    const PGPGraphicsPath& srcPath, float APenWidth)
{
    return std::make_unique<TZvk4SymbolElementStrokePath>(srcPath, APenWidth, true, cSymbolDashPatternLength_Solid,
                                                          cSymbolDashPatternLength_Gap);
}

std::unique_ptr<TZvk4SymbolElementStrokePath> TZvk4SymbolElementStrokePath::Adopt(PGPGraphicsPath APath,
                                                                                 float APenWidth, bool AbDashed)
{
    // The factory runs with a null path just to set the pen width and dash pattern. The path is
    // moved in afterwards, so nothing is cloned.
    auto e = AbDashed ? Create_Dashed(nullptr, APenWidth) : Create_Solid(nullptr, APenWidth);
    e->FPath = std::move(APath);
    return e;
}

TGPRectF TZvk4SymbolElementStrokePath::GetBlackBox() const
{
    return FPath ? FPath->GetBounds() : TGPRectF();
}

void TZvk4SymbolElementStrokePath::Replay(IZvk4DrawDevice& ADevice, TGPColor AColor) const
{
    // Here the stored flag chooses the pen, whereas PdfStrokePathAt derives the choice from the
    // coefficients.
    ADevice.StrokePath(FPath, AColor,
                       FbDashed ? TrecZvk4DrawPen::Dashed(FPenWidth, FDashPatternLengthCoef_Solid,
                                                         FDashPatternLengthCoef_Gap)
                                : TrecZvk4DrawPen::Solid(FPenWidth));
}

void TZvk4SymbolElementStrokePath::AddToSymbolPathes(TZvk4SymbolPathItems& ASymbolPathes) const
{
    TrecZvk4SymbolPathItem item;
    item.InitializeToStroke_Dashed(FPath, FPenWidth, FDashPatternLengthCoef_Solid, FDashPatternLengthCoef_Gap);
    // One initialising call serves both kinds of stroke. The flag is written after it so that the
    // element's own choice stands, with coefficients of 0 for a solid line made by Create_Solid.
    item.bDashed = FbDashed;
    ASymbolPathes.push_back(item);
}
