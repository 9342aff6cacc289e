#include "symbols/TZvk4SymbolElement.h"

#include "foundation/TQXGDIPlusPath.h"
#include "platform/IGPMatrix.h"

namespace
{

IZvk4PdfPage* GPdfPage = nullptr;

PGPGraphicsPath PdfPathAt(const PGPGraphicsPath& APath, const TGPPointF& AOffset)
{
    PGPGraphicsPath p = APath->Clone();
    IGPMatrix m;
    m.Scale(cPdfPointsPerMM, cPdfPointsPerMM);
    m.Translate(AOffset.X, AOffset.Y);
    p->Transform(m);
    return p;
}

} // namespace

IZvk4PdfPage* Pdf_CurrentDocument()
{
    return GPdfPage;
}

void Pdf_SetCurrentDocument(IZvk4PdfPage* APage)
{
    GPdfPage = APage;
}

void PdfFillPathAt(const PGPGraphicsPath& APath, const TGPPointF& AOffset, TGPColor AColor)
{
    if (!GPdfPage || TQXGDIPlusPath::PathIsEmpty(APath))
        return;
    GPdfPage->FillPath(*PdfPathAt(APath, AOffset), AColor);
}

void PdfStrokePathAt(const PGPGraphicsPath& APath, const TGPPointF& AOffset, TGPColor AColor, float APenWidth,
                     float ADashPatternLengthCoef_Solid, float ADashPatternLengthCoef_Gap)
{
    if (!GPdfPage || TQXGDIPlusPath::PathIsEmpty(APath))
        return;
    const float penWidth = APenWidth * cPdfPointsPerMM;
    GPdfPage->StrokePath(*PdfPathAt(APath, AOffset), AColor, penWidth, penWidth * ADashPatternLengthCoef_Solid,
                         penWidth * ADashPatternLengthCoef_Gap);
}

// Fill element

TZvk4SymbolElementFillPath::TZvk4SymbolElementFillPath(const PGPGraphicsPath& srcPath, bool bShare)
{
    if (!srcPath)
        return;
    if (!bShare)
    {
        FPath = srcPath->Clone();
        return;
    }
    FPath = srcPath;
    FPath->SetFillMode(FillModeWinding);
}

TGPRectF TZvk4SymbolElementFillPath::GetBlackBox() const
{
    return FPath ? FPath->GetBounds() : TGPRectF();
}

void TZvk4SymbolElementFillPath::Draw(IGPGraphics* g, TGPColor AColor) const
{
    if (!FPath || !g)
        return;
    FPath->SetFillMode(FillModeWinding);
    TQXGDIPlusPath::PathFill(g, FPath, AColor, true);
}

void TZvk4SymbolElementFillPath::DrawToPdf(const TGPPointF& Offset, TGPColor AColor) const
{
    if (FPath)
        PdfFillPathAt(FPath, Offset, AColor);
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

TGPRectF TZvk4SymbolElementStrokePath::GetBlackBox() const
{
    return FPath ? FPath->GetBounds() : TGPRectF();
}

void TZvk4SymbolElementStrokePath::Draw(IGPGraphics* g, TGPColor AColor) const
{
    if (!FPath || !g)
        return;
    if (FbDashed)
        TQXGDIPlusPath::PathStroke_Dashed(g, FPath, AColor, FPenWidth, FDashPatternLengthCoef_Solid,
                                          FDashPatternLengthCoef_Gap);
    else
        TQXGDIPlusPath::PathStroke_Solid(g, FPath, AColor, FPenWidth);
}

void TZvk4SymbolElementStrokePath::DrawToPdf(const TGPPointF& Offset, TGPColor AColor) const
{
    if (!FPath)
        return;
    PdfStrokePathAt(FPath, Offset, AColor, FPenWidth, FbDashed ? FDashPatternLengthCoef_Solid : 0.0f,
                    FbDashed ? FDashPatternLengthCoef_Gap : 0.0f);
}

void TZvk4SymbolElementStrokePath::AddToSymbolPathes(TZvk4SymbolPathItems& ASymbolPathes) const
{
    TrecZvk4SymbolPathItem item;
    item.InitializeToStroke_Dashed(FPath, FPenWidth, FDashPatternLengthCoef_Solid, FDashPatternLengthCoef_Gap);
    item.bDashed = FbDashed;
    ASymbolPathes.push_back(item);
}
