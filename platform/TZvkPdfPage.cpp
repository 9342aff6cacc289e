/*
 * Turns drawing calls given in points from the top-left corner into PDF operators, gathered as
 * text in FContent until WriteContent hands them to libharu. The drawing calls share FbHasPath,
 * which tells whether a path is under construction: line, curve and close operators need it set,
 * while colour, line style and image operators need it clear. FColor mirrors the colour in force
 * at the end of the content, so a repeated colour adds nothing. A path filled through a matrix may
 * leave only an entry in FPlacements, which WriteContent turns into operators once it is known
 * which shared paths have a form.
 */
#include "platform/TZvkPdfPage.h"

#include "platform/IGPGraphicsPath.h"
#include "platform/IGPMatrix.h"
#include "platform/IGPPen.h"
#include "platform/TZvkPdfDocument.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace
{

// Decimals of page coordinates and lengths in points, of colour components and of the linear
// part of a placement.
constexpr int cPointDecimals = 3;
constexpr int cColorDecimals = 5;
constexpr int cScaleDecimals = 5;
// Paths of at most this many points are written where they are drawn: a placement costs about
// as much.
constexpr int cMaxInlinePoints = 6;

float Unit(float Value)
{
    return std::clamp(Value, 0.0f, 1.0f);
}

// Whole points for a dash entry, as PDF readers expect a positive length.
int DashEntry(float Value)
{
    // Halves go to the even neighbour in the default rounding mode: 2.5 becomes 2, while 0.3
    // becomes 0 and is then lifted to 1.
    const float r = std::nearbyint(Value);
    return int(std::clamp(r, 1.0f, float(HPDF_MAX_DASH_PATTERN)));
}

// SetColor writes CMYK only as pure black, so two CMYK colours match without a look at RGB. The
// mask drops the top byte, which is not written.
bool SameColor(const TrecZvk4DeviceColor& A, const TrecZvk4DeviceColor& B)
{
    return A.bCMYK == B.bCMYK && (A.bCMYK || (A.RGB & 0x00FFFFFFu) == (B.RGB & 0x00FFFFFFu));
}

} // namespace

TZvkPdfPage::TZvkPdfPage(TZvkPdfDocument* ADocument, HPDF_Page APage)
    : FDocument(ADocument), FPage(APage), FHeight(HPDF_Page_GetHeight(APage))
{
}

float TZvkPdfPage::GetWidth() const
{
    return HPDF_Page_GetWidth(FPage);
}

float TZvkPdfPage::GetHeight() const
{
    return FHeight;
}

bool TZvkPdfPage::SetWidth(float Value)
{
    // Written as a negated range test so that NaN is refused too; a refusal is no write error,
    // unlike a failure from libharu.
    if (!(Value >= HPDF_MIN_PAGE_WIDTH && Value <= HPDF_MAX_PAGE_WIDTH))
        return false;
    const HPDF_STATUS s = HPDF_Page_SetWidth(FPage, Value);
    Check(s);
    return s == HPDF_OK;
}

bool TZvkPdfPage::SetHeight(float Value)
{
    if (!(Value >= HPDF_MIN_PAGE_HEIGHT && Value <= HPDF_MAX_PAGE_HEIGHT))
        return false;
    const HPDF_STATUS s = HPDF_Page_SetHeight(FPage, Value);
    Check(s);
    // PdfY and PageMatrix flip y with this cached height, so it must follow the page's real one.
    if (s == HPDF_OK)
        FHeight = HPDF_Page_GetHeight(FPage);
    return s == HPDF_OK;
}

void TZvkPdfPage::SetColor(TGPColor AColor)
{
    const TrecZvk4DeviceColor c = TrecZvk4DeviceColor::Map(AColor, UsesCMYKForPureBlack());
    // With a path open the shortcut is skipped, so the setter below still reports the misplaced
    // colour change.
    if (FColor.bKnown && SameColor(FColor.Color, c) && !FbHasPath)
        return;
    if (c.bCMYK)
        SetCMYKColor(0.0f, 0.0f, 0.0f, 1.0f);
    else
        SetRGBColor(GPColorRed(c.RGB) / 255.0f, GPColorGreen(c.RGB) / 255.0f, GPColorBlue(c.RGB) / 255.0f);
    // Set last because the setters clear bKnown; that clearing makes the next SetColor write again
    // after a direct SetRGBColor or SetCMYKColor.
    FColor = {!FbHasPath, c};
}

void TZvkPdfPage::SetRGBColor(float R, float G, float B)
{
    if (!OutsidePath())
        return;
    FColor.bKnown = false;
    for (const char* Op : {"rg", "RG"})
    {
        FContent.Number(Unit(R), cColorDecimals);
        FContent.Number(Unit(G), cColorDecimals);
        FContent.Number(Unit(B), cColorDecimals);
        FContent.Op(Op);
    }
}

void TZvkPdfPage::SetCMYKColor(float C, float M, float Y, float K)
{
    if (!OutsidePath())
        return;
    FColor.bKnown = false;
    for (const char* Op : {"k", "K"})
    {
        FContent.Number(Unit(C), cColorDecimals);
        FContent.Number(Unit(M), cColorDecimals);
        FContent.Number(Unit(Y), cColorDecimals);
        FContent.Number(Unit(K), cColorDecimals);
        FContent.Op(Op);
    }
}

void TZvkPdfPage::SetLineWidth(float Value)
{
    if (!OutsidePath())
        return;
    FContent.Number(std::max(Value, 0.0f), cPointDecimals);
    FContent.Op("w");
}

void TZvkPdfPage::SetLineJoin(TGPLineJoin Value)
{
    if (!OutsidePath())
        return;
    FContent.Op(Value == LineJoinRound ? "1 j" : Value == LineJoinBevel ? "2 j" : "0 j");
}

void TZvkPdfPage::SetLineCap(TGPLineCap Value)
{
    if (!OutsidePath())
        return;
    FContent.Op(Value == LineCapRound ? "1 J" : Value == LineCapSquare ? "2 J" : "0 J");
}

void TZvkPdfPage::SetDash(float ADash, float AGap)
{
    if (!(ADash > 0.0f && AGap > 0.0f))
    {
        NoDash();
        return;
    }
    if (!OutsidePath())
        return;
    FContent.Raw("[");
    FContent.Number(float(DashEntry(ADash)), 0);
    FContent.Number(float(DashEntry(AGap)), 0);
    FContent.Op("] 0 d");
}

void TZvkPdfPage::NoDash()
{
    if (!OutsidePath())
        return;
    FContent.Op("[] 0 d");
}

void TZvkPdfPage::MoveTo(float X, float Y)
{
    FContent.XY(X, PdfY(Y), cPointDecimals);
    FContent.Op("m");
    FbHasPath = true;
}

void TZvkPdfPage::LineTo(float X, float Y)
{
    if (!FbHasPath)
    {
        Check(HPDF_PAGE_INVALID_GMODE);
        return;
    }
    FContent.XY(X, PdfY(Y), cPointDecimals);
    FContent.Op("l");
}

void TZvkPdfPage::CurveTo(float X1, float Y1, float X2, float Y2, float X3, float Y3)
{
    if (!FbHasPath)
    {
        Check(HPDF_PAGE_INVALID_GMODE);
        return;
    }
    for (const TGPPointF& P : {TGPPointF(X1, Y1), TGPPointF(X2, Y2), TGPPointF(X3, Y3)})
    {
        FContent.XY(P.X, PdfY(P.Y), cPointDecimals);
    }
    FContent.Op("c");
}

void TZvkPdfPage::ClosePath()
{
    if (!FbHasPath)
    {
        Check(HPDF_PAGE_INVALID_GMODE);
        return;
    }
    FContent.Op("h");
}

bool TZvkPdfPage::AddPath(const IGPGraphicsPath& APath)
{
    return FContent.Path(APath.GetPathPoints(), APath.GetPathTypes(), PageMatrix(), cPointDecimals, FbHasPath);
}

void TZvkPdfPage::Fill()
{
    if (!FbHasPath)
        return;
    FContent.Op("f");
    FbHasPath = false;
}

void TZvkPdfPage::EoFill()
{
    if (!FbHasPath)
        return;
    FContent.Op("f*");
    FbHasPath = false;
}

void TZvkPdfPage::Stroke()
{
    if (!FbHasPath)
        return;
    FContent.Op("S");
    FbHasPath = false;
}

// Drawing methods such as FillPath call this first, so a path left open is dropped instead of
// making their colour and line calls fail.
void TZvkPdfPage::EndPath()
{
    if (!FbHasPath)
        return;
    FContent.Op("n");
    FbHasPath = false;
}

bool TZvkPdfPage::ShowImage(int AImageIndex, float X, float Y, float W, float H)
{
    HPDF_Image img = FDocument->GetImage(AImageIndex);
    if (!img || FbHasPath)
        return false;
    const char* Name = HPDF_Page_GetXObjectName(FPage, img);
    if (!Name)
    {
        Check(HPDF_INVALID_OBJECT);
        return false;
    }
    FContent.Op("q");
    // An image fills the unit square, so the matrix scales it to W by H and moves its lower-left
    // corner: with a page height of 842, Y 100 and H 50 the vertical offset is 692.
    for (const float v : {W, 0.0f, 0.0f, H, X, PdfY(Y + H)})
        FContent.Number(v, cPointDecimals);
    FContent.Op("cm");
    FContent.Raw("/");
    FContent.Raw(Name);
    FContent.Op(" Do");
    FContent.Op("Q");
    return true;
}

void TZvkPdfPage::FillPath(const IGPGraphicsPath& APath, TGPColor AColor)
{
    if (APath.GetPointCount() == 0)
        return;
    EndPath();
    SetColor(AColor);
    if (AddPath(APath))
        Fill();
}

// Combines the caller's matrix with the page's y flip, so OffsetY 100 on a page 842 high becomes F
// = 742. The path is then either written at once or only noted as a placement.
void TZvkPdfPage::FillPathPlaced(const IGPGraphicsPath& APath, const IGPMatrix& AMatrix, TGPColor AColor)
{
    if (APath.GetPointCount() == 0)
        return;
    EndPath();
    // Page space: y up from the bottom edge.
    const TrecZvkPdfMatrix M{AMatrix.M11(), -AMatrix.M12(), AMatrix.M21(), -AMatrix.M22(), AMatrix.OffsetX(),
                             FHeight - AMatrix.OffsetY()};
    // A matrix that flattens the path to a line or point, or holds non-finite factors, is kept
    // from the shared paths and written directly.
    const float Det = M.A * M.D - M.B * M.C;
    const int Shared = APath.GetPointCount() > cMaxInlinePoints && std::isfinite(Det) && Det != 0.0f
                           ? FDocument->UseSharedPath(APath)
                           : -1;
    // Comes before the placement notes its offset, so the colour operators stand ahead of the
    // fill.
    SetColor(AColor);
    if (Shared >= 0)
        FPlacements.push_back({FContent.Size(), Shared, M});
    else if (FContent.Path(APath.GetPathPoints(), APath.GetPathTypes(), M, cPointDecimals, FbHasPath))
        Fill();
}

void TZvkPdfPage::StrokePath(const IGPGraphicsPath& APath, TGPColor AColor, float APenWidth, float ADashLength,
                             float AGapLength)
{
    if (APath.GetPointCount() == 0)
        return;
    EndPath();
    SetColor(AColor);
    SetLineWidth(APenWidth);
    SetDash(ADashLength, AGapLength);
    if (AddPath(APath))
        Stroke();
}

bool TZvkPdfPage::ShowImage(const QImage& AImage, const TGPRectF& ARect, TGPColor ABackColor)
{
    if (AImage.isNull())
        return false;
    QImage Opaque(AImage.size(), QImage::Format_RGB32);
    if (Opaque.isNull())
        return false;
    // Half-transparent pixels blend with the back colour here; pixels left exactly that colour are
    // then not painted, so empty areas stay see-through.
    Opaque.fill(GPColorToQColor(ABackColor | 0xFF000000u));
    {
        QPainter P(&Opaque);
        P.drawImage(0, 0, AImage);
    }
    const int Index = FDocument->AddImage(Opaque, ABackColor | 0xFF000000u);
    return Index >= 0 && ShowImage(Index, ARect.X, ARect.Y, ARect.Width, ARect.Height);
}

void TZvkPdfPage::SaveState()
{
    EndPath();
    if (FSavedColors.size() >= std::size_t(HPDF_LIMIT_MAX_GSTATE))
    {
        Check(HPDF_EXCEED_GSTATE_LIMIT);
        return;
    }
    FContent.Op("q");
    // Q brings back the colour in force at the matching q, so the mirror is stacked alongside;
    // otherwise SetColor could skip a colour that is needed.
    FSavedColors.push_back(FColor);
}

void TZvkPdfPage::RestoreState()
{
    EndPath();
    if (FSavedColors.empty())
    {
        Check(HPDF_PAGE_CANNOT_RESTORE_GSTATE);
        return;
    }
    FContent.Op("Q");
    FColor = FSavedColors.back();
    FSavedColors.pop_back();
}

void TZvkPdfPage::ClipPath(const IGPGraphicsPath& APath)
{
    EndPath();
    if (!AddPath(APath))
        return;
    // W only marks the path; the clip takes effect with the n that EndPath writes, and narrows the
    // clip already in force. Only RestoreState can widen it again.
    FContent.Op("W");
    EndPath();
}

bool TZvkPdfPage::UsesCMYKForPureBlack() const
{
    return FDocument->GetUseCMYKForPureBlack();
}

// Copies FContent up to each placement's offset, writes that placement, then goes on from there.
// This relies on ascending offsets, which hold because drawing only appends to FContent.
bool TZvkPdfPage::WriteContent()
{
    TZvkPdfContent Out;
    const QByteArray& Src = FContent.Bytes();
    Out.Bytes().reserve(Src.size() + qsizetype(FPlacements.size()) * 64);
    // Names of the document's forms in this page's resources, found once per page.
    std::vector<const char*> Names(std::size_t(FDocument->GetSharedPathCount()), nullptr);
    qsizetype Pos = 0;
    for (const TPlacement& P : FPlacements)
    {
        Out.Bytes().append(Src.constData() + Pos, P.Offset - Pos);
        Pos = P.Offset;
        const TrecZvkPdfSharedPath& Path = FDocument->GetSharedPath(P.Path);
        if (Path.Form)
        {
            const char*& Name = Names[std::size_t(P.Path)];
            // libharu also enters the form in the page's resources here, so only forms this page
            // uses are listed.
            if (!Name)
                Name = HPDF_Page_GetXObjectName(FPage, Path.Form);
            if (!Name)
            {
                Check(HPDF_INVALID_OBJECT);
                return false;
            }
            // q and Q confine the placement's matrix, so what follows is drawn in plain page
            // space.
            Out.Raw("q ");
            for (const float v : {P.Matrix.A, P.Matrix.B, P.Matrix.C, P.Matrix.D})
                Out.Number(v, cScaleDecimals);
            Out.Number(P.Matrix.E, cPointDecimals);
            Out.Number(P.Matrix.F, cPointDecimals);
            Out.Raw("cm /");
            Out.Raw(Name);
            Out.Op(" Do Q");
        }
        else
        {
            // Without a form the points are written into the page itself, already transformed by
            // the placement's matrix.
            bool bHasPath = false;
            if (Out.Path(Path.Points, Path.Types, P.Matrix, cPointDecimals, bHasPath))
                Out.Op("f");
        }
    }
    Out.Bytes().append(Src.constData() + Pos, Src.size() - Pos);
    // Both buffers are released now, as Out holds the whole content; a second call would find
    // nothing to write.
    FContent = TZvkPdfContent();
    FPlacements = {};
    if (Out.Size() == 0)
        return true;

    HPDF_Dict Contents = static_cast<HPDF_Dict>(HPDF_Dict_GetItem(FPage, "Contents", HPDF_OCLASS_DICT));
    if (!Contents || !Contents->stream)
    {
        Check(HPDF_INVALID_OBJECT);
        return false;
    }
    const HPDF_STATUS s = HPDF_Stream_Write(Contents->stream, reinterpret_cast<const HPDF_BYTE*>(Out.Bytes().constData()),
                                            HPDF_UINT(Out.Bytes().size()));
    Check(s);
    return s == HPDF_OK;
}

bool TZvkPdfPage::OutsidePath()
{
    if (!FbHasPath)
        return true;
    // The operator is dropped but drawing goes on; the error surfaces when the document is ended.
    Check(HPDF_PAGE_INVALID_GMODE);
    return false;
}

void TZvkPdfPage::Check(HPDF_STATUS AStatus)
{
    FDocument->Check(AStatus);
}
