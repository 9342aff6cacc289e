#pragma once

#include "foundation/TZvk4NoteSubStyle.h"
#include "platform/GPTypes.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>

#include <memory>

class IGPFont;
class IGPGraphics;
class QImage;
class QPainter;
class TZvk4Symbol;
struct TrecZvk4SymbolAttachBranch;
struct TrecZvk4SymbolAttachExtend;
struct TrecZvk4SymbolAttachText;
struct TrecZvk4SymbolLyric;

// Previews of symbols built from dialog records for dialogs, owner-drawn menu items and tool
// buttons. A symbol that cannot be built draws nothing; whatever a preview switches for its
// drawing (the score view's background colours, automatic beaming, its anchors' colour,
// highlight and position) is given back before it returns.

// A destination to measure on while none is set (outside a compile), for the object's lifetime:
// symbols and texts take their sizes from it.
class TZvk4ProbeDest
{
public:
    TZvk4ProbeDest();
    ~TZvk4ProbeDest();
    TZvk4ProbeDest(const TZvk4ProbeDest&) = delete;
    TZvk4ProbeDest& operator=(const TZvk4ProbeDest&) = delete;

private:
    struct TDest;
    std::unique_ptr<TDest> FDest;
};

// The dialogs' preview scale, from the document's main digit.
float GetPreviewScale();

// Draws the symbol at its own position, scaled about the origin, without the tinted
// backgrounds of the score view.
void DrawSymbol_GDIPlus(TZvk4Symbol& ASymbol, IGPGraphics& G, const TGPPointF& AScale = TGPPointF(1.0f, 1.0f));

// --- temporary voices (voice and lyric texts, or the record itself) ---

// The voice's bounds' top-left at APt (world units); the world bounds (empty when nothing
// reads). Drawn unless bOnlyCalc.
TGPRectF DrawAttachBranchFromABCText_GDIPlus(IGPGraphics& G, const QString& AVoiceText, const QString& ALyricText,
                                             TGPColor AColor, TZvk4NoteSubStyle ASubStyle, bool bForceSubStyle,
                                             float AScale, const TGPPointF& APt, bool bOnlyCalc);
// The same centred on APt.
TGPRectF DrawAttachBranchFromABCText_GDIPlus_Centered(IGPGraphics& G, const QString& AVoiceText,
                                                      const QString& ALyricText, TGPColor AColor,
                                                      TZvk4NoteSubStyle ASubStyle, bool bForceSubStyle, float AScale,
                                                      const TGPPointF& APt, bool bOnlyCalc);
TGPRectF DrawAttachBranchRec_GDIPlus(IGPGraphics& G, const TrecZvk4SymbolAttachBranch& ARec, TGPColor AColor,
                                     const TGPPointF& APt, bool bOnlyCalc);
TGPRectF DrawAttachBranchRec_GDIPlus_Centered(IGPGraphics& G, const TrecZvk4SymbolAttachBranch& ARec, TGPColor AColor,
                                              const TGPPointF& APt, bool bOnlyCalc);

// Left edge at APt (pixels), centred vertically on it; the drawn bounds in pixels (empty when
// the text gives nothing to draw).
QRectF DrawAttachBranchFromABCText_Canvas_VCentered(QPainter& ACanvas, const QString& AVoiceText,
                                                    const QString& ALyricText, const QColor& AColor,
                                                    TZvk4NoteSubStyle ASubStyle, bool bForceSubStyle, float AScale,
                                                    const QPointF& APt);
QRectF DrawAttachBranchRec_Canvas_VCentered(QPainter& ACanvas, const TrecZvk4SymbolAttachBranch& ARec,
                                            const QColor& AColor, const QPointF& APt);

// The image cleared to white and the voice drawn black, centred, at AScale.
void DrawAttachBranchFromABCTextToImage(QImage& AImage, const QString& AVoiceText, const QString& ALyricText,
                                        TZvk4NoteSubStyle ASubStyle, bool bForceSubStyle, float AScale);
// The same, scaled to fit the image.
void DrawAttachBranchFromABCTextToImage_Fit(QImage& AImage, const QString& AVoiceText, const QString& ALyricText,
                                            TZvk4NoteSubStyle ASubStyle, bool bForceSubStyle);
// The record's voice at the record's scale, centred, in AColor.
void DrawAttachBranchRecToImage(QImage& AImage, const TrecZvk4SymbolAttachBranch& ARec,
                                TGPColor AColor = 0xFF000000u);
// The same scaled to fit; only white for an empty voice text.
void DrawAttachBranchRecToImage_Fit(QImage& AImage, const TrecZvk4SymbolAttachBranch& ARec,
                                    TGPColor AColor = 0xFF000000u);
// The voice and ASymbol drawn together and centred as a group: ASymbol at the reference point
// of the voice's basic symbol ABasicIndex plus AOffsetCoef (digit widths and heights), the
// group scaled by AZoom. Only the voice when ASymbol is nullptr.
void DrawAttachBranchToImage_Centered(QImage& AImage, const QString& AVoiceText, const QString& ALyricText,
                                      TZvk4Symbol* ASymbol, int ABasicIndex, const TGPPointF& AOffsetCoef,
                                      const TGPPointF& AZoom);

// --- attachments against their anchor ---

// What an attachment preview is drawn against: with bWithAnchor APt stands for the anchor's
// centre and the attachment sits at AOffsetCoef from it; the guides show the anchor and its
// other attachments in grey, the attachment's point and its bounds.
struct TrecZvk4AnchorPreview
{
    bool bWithAnchor = false;
    TZvk4Symbol* Anchor = nullptr;
    QList<TZvk4Symbol*> Neighbours;
    TGPPointF OffsetCoef;
    bool bGuides = false;
};

// The attachment drawn black at AScale against APt (pixels); its pixel bounds (empty when it
// cannot be built). Nothing is drawn with bOnlyCalc.
QRectF DrawAttachTextRecToCanvas(QPainter& ACanvas, const TrecZvk4SymbolAttachText& ARec, float AScale,
                                 const QPointF& APt, const TrecZvk4AnchorPreview& AAnchor, bool bOnlyCalc = false);
QRectF DrawAttachExtendRecToCanvas(QPainter& ACanvas, const TrecZvk4SymbolAttachExtend& ARec, float AScale,
                                   const QPointF& APt, const TrecZvk4AnchorPreview& AAnchor, bool bOnlyCalc = false);
// The lyric centred on APt at AScale; with guides and ANote the note in grey above it, the
// cross and the lyric's bounds. Its pixel bounds.
QRectF DrawLyricRecToCanvas(QPainter& ACanvas, const TrecZvk4SymbolLyric& ARec, float AScale, const QPointF& APt,
                            TZvk4Symbol* ANote, bool bGuides);

// --- texts and single symbols ---

// The text's top-left at APt (pixels); its pixel rectangle. Drawn unless bOnlyCalc.
QRect DrawGDIPlusTextToCanvas(QPainter& ACanvas, const IGPFont& AFont, const QString& AText, TGPColor AColor,
                              const QPointF& APt, bool bOnlyCalc);
// The symbol in AColor at AScale, centred in the bitmap 2 pixels left of centre; its pixel
// bounds. The bitmap is not cleared.
QRect DrawSymbolToBitmap_Centered(QImage& ABitmap, TZvk4Symbol& ASymbol, TGPColor AColor, float AScale);
// The image cleared to white and the symbol centred in it, fitted at AFactor with bFit (else at
// scale 1), its bounds framed in red with bFrame. Nothing for no symbol or empty bounds.
void DrawSymbolToImage(QImage& AImage, TZvk4Symbol* ASymbol, bool bFit, float AFactor, bool bFrame);
// The image cleared to white and the title item's text filled in AColor as DrawSymbolToImage
// places a symbol (AScale the factor with bFit, else the scale); only white for a blank text.
void DrawTextPathToImage(QImage& AImage, int AItemIndex, const QString& AText, TGPColor AColor, float AScale,
                         bool bFit, bool bFrame);
