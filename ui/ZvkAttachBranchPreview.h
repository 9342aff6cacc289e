#pragma once

#include "foundation/TZvk4NoteSubStyle.h"

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>

class QImage;
class QPainter;

// Previews of a temporary voice written as text (its voice and lyric texts), drawn as score
// symbols for dialogs and owner-drawn menu items.

// The dialogs' preview scale, from the document's main digit.
float GetPreviewScale();
// Left edge at APt (pixels), centred vertically on it; the drawn bounds in pixels (empty when
// the text gives nothing to draw).
QRectF DrawAttachBranchFromABCText_Canvas_VCentered(QPainter& ACanvas, const QString& AVoiceText,
                                                    const QString& ALyricText, const QColor& AColor,
                                                    TZvk4NoteSubStyle ASubStyle, bool bForceSubStyle, float AScale,
                                                    const QPointF& APt);
// The image cleared to white and the voice drawn black, centred, at AScale.
void DrawAttachBranchFromABCTextToImage(QImage& AImage, const QString& AVoiceText, const QString& ALyricText,
                                        TZvk4NoteSubStyle ASubStyle, bool bForceSubStyle, float AScale);
// The same, scaled to fit the image.
void DrawAttachBranchFromABCTextToImage_Fit(QImage& AImage, const QString& AVoiceText, const QString& ALyricText,
                                            TZvk4NoteSubStyle ASubStyle, bool bForceSubStyle);
