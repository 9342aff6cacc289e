#include "ui/ZvkAttachBranchPreview.h"

#include "abcscanner/ZvkABCTextUtils.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4References.h"
#include "foundation/Zvk4Geometry.h"
#include "model/TZvk4SymbolAttachBranch.h"
#include "platform/IGPGraphics.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{

constexpr float cMMPerInch = 25.4f;

// A destination to measure on while none is set (outside a compile): the voice's notes take
// their digits and texts from it.
class TProbeDest
{
public:
    TProbeDest()
    {
        if (DocOptions_GetDestGraphics())
            return;
        FImage = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
        FGraphics = std::make_unique<IGPGraphics>(&FImage, 96.0f, 96.0f);
        FGuard = std::make_unique<TZvk4DestGraphicsGuard>(FGraphics.get(), true);
    }

private:
    QImage FImage;
    std::unique_ptr<IGPGraphics> FGraphics;
    std::unique_ptr<TZvk4DestGraphicsGuard> FGuard;
};

// The voice built from its texts and laid out; nullptr when nothing of it reads.
std::unique_ptr<TZvk4SymbolAttachBranch> CreateBranch(const QString& AVoiceText, const QString& ALyricText,
                                                      const QColor& AColor, TZvk4NoteSubStyle ASubStyle,
                                                      bool bForceSubStyle, float AScale)
{
    const QString voice = ABC_ReplaceLineBreaksWithSpaces(AVoiceText);
    if (voice.trimmed().isEmpty())
        return nullptr;
    TrecZvk4SymbolAttachBranch rec;
    rec.Initialize(voice, ABC_ReplaceLineBreaksWithSpaces(ALyricText), ASubStyle, AScale);
    rec.bForceUseSubStyle = bForceSubStyle;
    rec.bAutoColor = false;
    rec.Color = AColor.rgba();
    const TProbeDest dest;
    auto branch = std::make_unique<TZvk4SymbolAttachBranch>(rec);
    branch->bWithinAttachBranch = true;
    branch->SetColor(rec.Color);
    branch->Update(true);
    const TGPRectF bounds = branch->Bounds();
    if (bounds.Width <= 0.0f || bounds.Height <= 0.0f)
        return nullptr;
    return branch;
}

// Draws the symbol at its own position without the tinted backgrounds of the score view.
void DrawSymbol_GDIPlus(TZvk4Symbol& ASymbol, IGPGraphics& G)
{
    TrecZvk4References_AuxInfo& aux = References_Current().AuxInfo;
    const TGPColor attachBack = aux.AttachmentsSymbol_BackColor;
    const TGPColor pageBack = aux.PageSymbol_BackColor;
    aux.AttachmentsSymbol_BackColor = 0;
    aux.PageSymbol_BackColor = 0;
    ASymbol.Draw(&G);
    aux.AttachmentsSymbol_BackColor = attachBack;
    aux.PageSymbol_BackColor = pageBack;
}

// Graphics over the image in millimetres at page scale 1.
class TPreviewGraphics
{
public:
    explicit TPreviewGraphics(QImage& AImage)
        : FG(&AImage, float(AImage.logicalDpiX()), float(AImage.logicalDpiY()))
    {
        PrepareGraphicsForPageDrawing(FG, 1.0f);
    }
    IGPGraphics& G() { return FG; }
    float MMPerPixelX() const { return cMMPerInch / FG.GetDpiX(); }
    float MMPerPixelY() const { return cMMPerInch / FG.GetDpiY(); }

private:
    IGPGraphics FG;
};

// The symbol centred on the image, at the scale it was built with.
void DrawCentredOnImage(QImage& AImage, TZvk4SymbolAttachBranch& ABranch)
{
    TPreviewGraphics pg(AImage);
    const TGPRectF b = ABranch.Bounds();
    const float w = float(AImage.width()) * pg.MMPerPixelX() / float(AImage.devicePixelRatio());
    const float h = float(AImage.height()) * pg.MMPerPixelY() / float(AImage.devicePixelRatio());
    ABranch.SetPos(TGPPointF(w / 2.0f - b.Width / 2.0f - b.X, h / 2.0f - b.Height / 2.0f - b.Y));
    DrawSymbol_GDIPlus(ABranch, pg.G());
}

} // namespace

float GetPreviewScale()
{
    const float width = DocOptions_Current().Param_MainDigit.GetWidth();
    return width > 0.0f ? 3.0f * 0.8f / width : 1.0f;
}

QRectF DrawAttachBranchFromABCText_Canvas_VCentered(QPainter& ACanvas, const QString& AVoiceText,
                                                    const QString& ALyricText, const QColor& AColor,
                                                    TZvk4NoteSubStyle ASubStyle, bool bForceSubStyle, float AScale,
                                                    const QPointF& APt)
{
    const std::unique_ptr<TZvk4SymbolAttachBranch> branch =
        CreateBranch(AVoiceText, ALyricText, AColor, ASubStyle, bForceSubStyle, AScale);
    if (!branch)
        return {};
    const QPaintDevice* device = ACanvas.device();
    const float dpiX = device ? float(device->logicalDpiX()) : 96.0f;
    const float dpiY = device ? float(device->logicalDpiY()) : 96.0f;
    const qreal ratio = device ? device->devicePixelRatioF() : 1.0;
    const TGPRectF b = branch->Bounds();
    // The voice goes through an image of its own: the canvas keeps its painter.
    const QSizeF size(b.Width * dpiX / cMMPerInch, b.Height * dpiY / cMMPerInch);
    QImage image(int(std::ceil(size.width() * ratio)) + 2, int(std::ceil(size.height() * ratio)) + 2,
                 QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(int(std::lround(dpiX * ratio / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(dpiY * ratio / 0.0254)));
    image.fill(Qt::transparent);
    {
        TPreviewGraphics pg(image);
        // One pixel of room on each side.
        branch->SetPos(TGPPointF(pg.MMPerPixelX() - b.X, pg.MMPerPixelY() - b.Y));
        DrawSymbol_GDIPlus(*branch, pg.G());
    }
    image.setDevicePixelRatio(ratio);
    const QRectF target(APt.x(), APt.y() - size.height() / 2.0, size.width(), size.height());
    ACanvas.drawImage(QPointF(target.x() - 1.0 / ratio, target.y() - 1.0 / ratio), image);
    return target;
}

void DrawAttachBranchFromABCTextToImage(QImage& AImage, const QString& AVoiceText, const QString& ALyricText,
                                        TZvk4NoteSubStyle ASubStyle, bool bForceSubStyle, float AScale)
{
    AImage.fill(Qt::white);
    if (const auto branch = CreateBranch(AVoiceText, ALyricText, Qt::black, ASubStyle, bForceSubStyle, AScale))
        DrawCentredOnImage(AImage, *branch);
}

void DrawAttachBranchFromABCTextToImage_Fit(QImage& AImage, const QString& AVoiceText, const QString& ALyricText,
                                            TZvk4NoteSubStyle ASubStyle, bool bForceSubStyle)
{
    AImage.fill(Qt::white);
    const auto measured = CreateBranch(AVoiceText, ALyricText, Qt::black, ASubStyle, bForceSubStyle, 1.0f);
    if (!measured || AImage.isNull())
        return;
    const float mmX = cMMPerInch / float(AImage.logicalDpiX());
    const float mmY = cMMPerInch / float(AImage.logicalDpiY());
    const TGPRectF b = measured->Bounds();
    const float w = float(AImage.width()) * mmX / float(AImage.devicePixelRatio());
    const float h = float(AImage.height()) * mmY / float(AImage.devicePixelRatio());
    const float scale = std::min(w / b.Width, h / b.Height) * 0.9f;
    if (const auto branch = CreateBranch(AVoiceText, ALyricText, Qt::black, ASubStyle, bForceSubStyle, scale))
        DrawCentredOnImage(AImage, *branch);
}
