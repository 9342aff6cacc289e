/*
 * Supplies the preview scale and the preview calls that menus and dialogs use. The two image
 * functions paint the whole image white whatever texts and style they receive, while the canvas
 * function leaves the painter untouched and returns a null rectangle.
 */
#include "dialogs/ZvkAttachBranchPreview.h"

#include <QImage>
#include <QPainter>

float GetPreviewScale()
{
    return 1.0f;
}

QRectF DrawAttachBranchFromABCText_Canvas_VCentered(QPainter& ACanvas, const QString& AVoiceText,
                                                    const QString& ALyricText, const QColor& AColor,
                                                    TZvk4NoteSubStyle ASubStyle, bool bForceSubStyle, float AScale,
                                                    const QPointF& APt)
{
    Q_UNUSED(ACanvas);
    Q_UNUSED(AVoiceText);
    Q_UNUSED(ALyricText);
    Q_UNUSED(AColor);
    Q_UNUSED(ASubStyle);
    Q_UNUSED(bForceSubStyle);
    Q_UNUSED(AScale);
    Q_UNUSED(APt);
    return {};
}

void DrawAttachBranchFromABCTextToImage(QImage& AImage, const QString& AVoiceText, const QString& ALyricText,
                                        TZvk4NoteSubStyle ASubStyle, bool bForceSubStyle, float AScale)
{
    Q_UNUSED(AVoiceText);
    Q_UNUSED(ALyricText);
    Q_UNUSED(ASubStyle);
    Q_UNUSED(bForceSubStyle);
    Q_UNUSED(AScale);
    // Fill overwrites all existing pixels but keeps the image's size and format, so the caller
    // must pass an image already allocated at the size it wants.
    AImage.fill(Qt::white);
}

void DrawAttachBranchFromABCTextToImage_Fit(QImage& AImage, const QString& AVoiceText, const QString& ALyricText,
                                            TZvk4NoteSubStyle ASubStyle, bool bForceSubStyle)
{
    Q_UNUSED(AVoiceText);
    Q_UNUSED(ALyricText);
    Q_UNUSED(ASubStyle);
    Q_UNUSED(bForceSubStyle);
    AImage.fill(Qt::white);
}
