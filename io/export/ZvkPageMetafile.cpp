#include "io/export/ZvkPageMetafile.h"

#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TrecZvk4ApplicationOptions_General.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "layout/TZvkPageAsPrinted.h"
#include "layout/ZvkPageDecorations.h"
#include "model/TZvk4SimpleBuffer.h"
#include "model/TrecZvk4DrawOptions.h"
#include "platform/IGPGraphics.h"
#include "platform/IGPGraphicsPath.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <QXmlStreamReader>

#include <cmath>
#include <optional>

namespace
{
constexpr float cMMPerInch = 25.4f;

// The resolution of each axis the scale follows.
void MetaDpi(const TrecZvkMetafileScreen& AScreen, bool bUsePixelsPerInch, float& DpiX, float& DpiY)
{
    if (bUsePixelsPerInch)
    {
        DpiX = AScreen.PixelsPerInch;
        DpiY = AScreen.PixelsPerInch;
    }
    else
    {
        DpiX = AScreen.PhysicalDpiX;
        DpiY = AScreen.PhysicalDpiY;
    }
}

QString OneDecimal(float AValue)
{
    return QString::number(double(AValue), 'f', 1);
}

QString TwoDecimals(float AValue)
{
    return QString::number(double(AValue), 'f', 2);
}

QString MillimetreText(float AValue)
{
    return QString::number(double(AValue), 'f', 3) + QStringLiteral("mm");
}

// The root's width and height given as the frame's millimetres: the generator can only state
// whole pixels.
QByteArray WithSize_mm(const QByteArray& ASvg, float AWidth_mm, float AHeight_mm)
{
    QString Text = QString::fromUtf8(ASvg);
    static const QRegularExpression cSize(QStringLiteral("<svg\\s+width=\"[^\"]*\"\\s+height=\"[^\"]*\""));
    const QRegularExpressionMatch m = cSize.match(Text);
    const QString Root = QStringLiteral("<svg width=\"%1\" height=\"%2\"")
                             .arg(MillimetreText(AWidth_mm), MillimetreText(AHeight_mm));
    if (m.hasMatch())
        Text.replace(m.capturedStart(), m.capturedLength(), Root);
    else
    {
        const qsizetype at = Text.indexOf(QStringLiteral("<svg"));
        if (at < 0)
            return ASvg;
        Text.replace(at, 4, Root);
    }
    return Text.toUtf8();
}
} // namespace

TrecZvkMetafileScreen TrecZvkMetafileScreen::FromScreen(float APixelsPerInch)
{
    TrecZvkMetafileScreen S;
    S.PixelsPerInch = APixelsPerInch > 0.0f ? APixelsPerInch : 96.0f;
    double rx = 1.0;
    double ry = 1.0;
    TQXMyUtilsWindows::ScreenCoordinate_GetRatioBetweenPhysicalAndLogical(rx, ry);
    S.RatioX = rx > 0.0 ? float(rx) : 1.0f;
    S.RatioY = ry > 0.0 ? float(ry) : 1.0f;
    double dx = 0.0;
    double dy = 0.0;
    TQXMyUtilsWindows::GetScreenPhyscialDpi(dx, dy);
    // A screen that does not know its size counts as the window's resolution in physical pixels.
    S.PhysicalDpiX = dx > 0.0 ? float(dx) : S.PixelsPerInch * S.RatioX;
    S.PhysicalDpiY = dy > 0.0 ? float(dy) : S.PixelsPerInch * S.RatioY;
    return S;
}

int ExportEmf_GetMetafileType(int AEmfTypeOption)
{
    switch (AEmfTypeOption)
    {
    case 0:
    case 3:
        return cEmfTypeEmfPlusDual;
    case 1:
        return cEmfTypeEmfOnly;
    case 2:
        return cEmfTypeEmfPlusOnly;
    default:
        return cEmfTypeEmfOnly;
    }
}

bool ForGetMetaScale_GetUsePixelsPerInch(int AEmfType, int AWordVersion)
{
    return AEmfType != cEmfTypeEmfOnly && AWordVersion >= 16;
}

bool ExportEmf_GetUsePixelsPerInch(const TrecZvk4ApplicationOptions_General& AGeneral, int AWordVersion)
{
    const int Type = ExportEmf_GetMetafileType(AGeneral.ExportEmf_GetValue_EmfType());
    if (Type == cEmfTypeEmfOnly)
        return false;
    return AGeneral.ExportEmf_GetNewValue_bUsePixlesPerInch(ForGetMetaScale_GetUsePixelsPerInch(Type, AWordVersion));
}

void GetMetaScale_New(const TrecZvkMetafileScreen& AScreen, bool bUsePixelsPerInch, bool bUnitIsPixel,
                      float& MetaScaleX, float& MetaScaleY)
{
    MetaScaleX = 1.0f;
    MetaScaleY = 1.0f;
    if (!bUnitIsPixel)
        return;
    float DpiX = 0.0f;
    float DpiY = 0.0f;
    MetaDpi(AScreen, bUsePixelsPerInch, DpiX, DpiY);
    MetaScaleX = DpiX / cMMPerInch;
    MetaScaleY = DpiY / cMMPerInch;
}

void SetupGraphicsWhenExportEmf_New(IGPGraphics& gMeta, const TrecZvkMetafileScreen& AScreen, bool bUsePixelsPerInch,
                                    bool bUnitIsPixel)
{
    gMeta.ResetTransform();
    gMeta.SetPageUnit(bUnitIsPixel ? UnitPixel : UnitMillimeter);
    gMeta.SetSmoothingMode(SmoothingModeAntiAlias);
    gMeta.SetTextRenderingHint(TextRenderingHintAntiAlias);
    float sx = 1.0f;
    float sy = 1.0f;
    GetMetaScale_New(AScreen, bUsePixelsPerInch, bUnitIsPixel, sx, sy);
    gMeta.ScaleTransform(sx, sy, MatrixOrderPrepend);
}

void SetupClipRectWhenExportEmf(IGPGraphics& gMeta, const TrecZvkMetafileScreen& AScreen, const TGPRectF& FrameRect,
                                bool bUsePixelsPerInch, bool bUnitIsPixel)
{
    Q_UNUSED(bUsePixelsPerInch);
    if (!bUnitIsPixel)
        return;
    const TGPRectF Clip(FrameRect.X * AScreen.RatioX, FrameRect.Y * AScreen.RatioY, FrameRect.Width * AScreen.RatioX,
                        FrameRect.Height * AScreen.RatioY);
    // The clip is given in device pixels: set it under an identity transform.
    const PGPMatrix Saved = gMeta.GetTransform();
    const TGPUnit SavedUnit = gMeta.GetPageUnit();
    const float SavedScale = gMeta.GetPageScale();
    gMeta.ResetTransform();
    gMeta.SetPageUnit(UnitPixel);
    gMeta.SetPageScale(1.0f);
    PGPGraphicsPath Path = IGPGraphicsPath::Create();
    Path->AddRectangle(Clip);
    gMeta.SetClip(*Path);
    gMeta.SetPageUnit(SavedUnit);
    gMeta.SetPageScale(SavedScale);
    gMeta.SetTransform(*Saved);
}

float Emf_GetScale_FromGraphics(const IGPGraphics& gMeta)
{
    return gMeta.GetTransform()->M11();
}

void SetupFrameRectWhenExportEmf(const TrecZvkMetafileScreen& AScreen, TGPRectF& FrameRect, bool bUsePixelsPerInch,
                                 bool bUnitIsPixel)
{
    if (!bUnitIsPixel)
        return;
    float DpiX = 0.0f;
    float DpiY = 0.0f;
    MetaDpi(AScreen, bUsePixelsPerInch, DpiX, DpiY);
    const float sx = DpiX / cMMPerInch / AScreen.RatioX;
    const float sy = DpiY / cMMPerInch / AScreen.RatioY;
    FrameRect = TGPRectF(FrameRect.X * sx, FrameRect.Y * sy, FrameRect.Width * sx, FrameRect.Height * sy);
}

QStringList Emf_GetDebugInfo(const TrecZvkMetafileScreen& AScreen, const TrecZvk4ApplicationOptions_General& AGeneral,
                             int AMode, int AEmfType, float AShapeWidth_mm, float AMetaScale, bool bUsePixelsPerInch,
                             const TGPRectF& AFrameRect, const QSizeF& AActualSize_mm)
{
    QStringList Lines;
    Lines << QStringLiteral("SystemDpi=%1, SystemZoom=%2, PixelsPerInch=%3")
                 .arg(OneDecimal(AScreen.PhysicalDpiX), TwoDecimals(AScreen.RatioX))
                 .arg(int(std::nearbyint(AScreen.PixelsPerInch)));

    QString Scale;
    switch (AGeneral.ExportEmf_GetValue_ScaleType())
    {
    case 0:
        Scale = QStringLiteral("Auto");
        break;
    case 1:
        Scale = QStringLiteral("Normal");
        break;
    case 2:
        Scale = QStringLiteral("Word2016");
        break;
    default:
        Scale = QStringLiteral("Unknown");
        break;
    }
    Lines << QStringLiteral("ScaleType=%1, bUseClipRect=%2")
                 .arg(Scale)
                 .arg(AGeneral.ExportEmf_GetValue_bUseClipRect() ? 1 : 0);

    switch (AMode)
    {
    case edmExport:
        Lines << QStringLiteral("Mode=Export");
        break;
    case edmWholePage:
        Lines << QStringLiteral("Mode=WholePage");
        break;
    case edmFrame:
        Lines << QStringLiteral("Mode=Frame");
        break;
    case edmSelection:
        Lines << QStringLiteral("Mode=Selection");
        break;
    default:
        Lines << QStringLiteral("Mode=Unkown");
        break;
    }

    switch (AEmfType)
    {
    case cEmfTypeEmfOnly:
        Lines << QStringLiteral("EmfType=EmfOnly");
        break;
    case cEmfTypeEmfPlusOnly:
        Lines << QStringLiteral("EmfType=EmfPlus");
        break;
    case cEmfTypeEmfPlusDual:
        Lines << QStringLiteral("EmfType=EmfDual");
        break;
    default:
        Lines << QStringLiteral("Unkown");
        break;
    }

    switch (AScreen.WordVersion)
    {
    case 11:
        Lines << QStringLiteral("WordVer=Word2007");
        break;
    case 14:
        Lines << QStringLiteral("WordVer=Word2010");
        break;
    case 15:
        Lines << QStringLiteral("WordVer=Word2013");
        break;
    case 16:
        Lines << QStringLiteral("WordVer=Word2016");
        break;
    default:
        Lines << QStringLiteral("WordVer=%1").arg(AScreen.WordVersion);
        break;
    }

    Lines << QStringLiteral("FrameSize=%1mm, %2mm").arg(OneDecimal(AFrameRect.Width), OneDecimal(AFrameRect.Height));
    Lines << QStringLiteral("MetaScale=%1").arg(TwoDecimals(AMetaScale));
    Lines << QStringLiteral("bUsePixlesPerInch=%1").arg(bUsePixelsPerInch ? 1 : 0);
    Lines << QStringLiteral("ActualSize=%1mm, %2mm")
                 .arg(OneDecimal(float(AActualSize_mm.width())), OneDecimal(float(AActualSize_mm.height())));
    Lines << QStringLiteral("ShapeWidth=%1mm").arg(OneDecimal(AShapeWidth_mm));
    // How much wider the placed picture is than the picture itself.
    if (AActualSize_mm.width() > 0.0)
        Lines << QStringLiteral("SizeRatio=%1").arg(TwoDecimals(AShapeWidth_mm / float(AActualSize_mm.width())));
    else
        Lines << QStringLiteral("SizeRatio=0");
    return Lines;
}

bool ExportPageToSvgMetafile(TZvk4SimpleBuffer& AModel, int APageIndex, const TGPRectF& AFrameRect_mm,
                             const TrecZvkMetafileScreen& AScreen, const TrecZvk4ApplicationOptions_General& AGeneral,
                             bool bUseClipRect, QByteArray& ASvg, QSizeF& ASize_mm)
{
    ASvg.clear();
    ASize_mm = QSizeF();
    if (!AModel.Page_CheckIndex(APageIndex) || !(AFrameRect_mm.Width > 0.0f) || !(AFrameRect_mm.Height > 0.0f))
        return false;

    const bool bUsePixelsPerInch = ExportEmf_GetUsePixelsPerInch(AGeneral, AScreen.WordVersion);
    TGPRectF Frame = AFrameRect_mm;
    SetupFrameRectWhenExportEmf(AScreen, Frame, bUsePixelsPerInch, true);
    // The frame in the drawing's pixels.
    const QRectF View(double(Frame.X * AScreen.RatioX), double(Frame.Y * AScreen.RatioY),
                      double(Frame.Width * AScreen.RatioX), double(Frame.Height * AScreen.RatioY));
    float DpiX = 0.0f;
    float DpiY = 0.0f;
    MetaDpi(AScreen, bUsePixelsPerInch, DpiX, DpiY);
    if (!(DpiX > 0.0f) || !(DpiY > 0.0f) || !(View.width() >= 1.0) || !(View.height() >= 1.0))
        return false;

    QBuffer Out;
    Out.open(QIODevice::WriteOnly);
    QSvgGenerator Generator;
    Generator.setOutputDevice(&Out);
    Generator.setSize(QSize(int(std::ceil(View.width())), int(std::ceil(View.height()))));
    Generator.setViewBox(View);
    Generator.setResolution(int(std::nearbyint(DpiX)));
    Generator.setTitle(QString());
    Generator.setDescription(QString());

    TrecZvk4DrawOptions Options;
    if (AGeneral.ExportEmf_GetValue_FillBkGnd() == 1)
        Options.SetToDefault();
    else
        Options.InitializeToFillBkGndForExportEmf(AModel.PageImages ? AModel.PageImages->PageBmp : QImage());
    {
        const TZvkPageAsPrinted AsPrinted(AModel);
        // Texts are made on the destination the score was measured on, which stays; the guard
        // takes back whatever the drawing leaves on the stack.
        TZvk4DestGraphicsGuard Dest(DocOptions_GetDestGraphics());
        IGPGraphics g(&Generator, DpiX, DpiY);
        if (!g.IsActive())
            return false;
        SetupGraphicsWhenExportEmf_New(g, AScreen, bUsePixelsPerInch, true);
        if (bUseClipRect)
            SetupClipRectWhenExportEmf(g, AScreen, Frame, bUsePixelsPerInch, true);
        AModel.Draw_AllSymbolsToPage_3(&g, APageIndex, Options, false, TGPRectF());
    }
    ASize_mm = QSizeF(double(AFrameRect_mm.Width), double(AFrameRect_mm.Height));
    ASvg = WithSize_mm(Out.data(), AFrameRect_mm.Width, AFrameRect_mm.Height);
    return true;
}

bool PageSvg_GetSize_mm(const QByteArray& ASvg, float& Width_mm, float& Height_mm)
{
    Width_mm = 0.0f;
    Height_mm = 0.0f;
    QXmlStreamReader Reader(ASvg);
    while (!Reader.atEnd())
    {
        if (Reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (Reader.name() != QLatin1String("svg"))
            return false;
        auto Millimetres = [&Reader](const QString& AName) -> std::optional<float> {
            QString v = Reader.attributes().value(AName).toString().trimmed();
            if (!v.endsWith(QLatin1String("mm")))
                return std::nullopt;
            v.chop(2);
            bool ok = false;
            const float f = v.trimmed().toFloat(&ok);
            return ok && f > 0.0f ? std::optional<float>(f) : std::nullopt;
        };
        const std::optional<float> w = Millimetres(QStringLiteral("width"));
        const std::optional<float> h = Millimetres(QStringLiteral("height"));
        if (!w || !h)
            return false;
        Width_mm = *w;
        Height_mm = *h;
        return true;
    }
    return false;
}

QString PageSvg_MimeType()
{
    return QStringLiteral("image/svg+xml");
}

bool GetMetaFileSizeFromClipboard(float& Width_mm, float& Height_mm)
{
    Width_mm = 0.0f;
    Height_mm = 0.0f;
    const QClipboard* Clipboard = QGuiApplication::clipboard();
    const QMimeData* Data = Clipboard ? Clipboard->mimeData() : nullptr;
    if (!Data || !Data->hasFormat(PageSvg_MimeType()))
        return false;
    return PageSvg_GetSize_mm(Data->data(PageSvg_MimeType()), Width_mm, Height_mm);
}
