#pragma once

#include "foundation/TQXGDIPlusCommon.h"
#include "foundation/TrecZvk4ApplicationOptions_Page.h"
#include "foundation/TrecZvk4DocOptionsParam_Paper.h"
#include "platform/GPTypes.h"
#include "platform/IGPGraphicsPath.h"
#include "platform/TZvk4PdfDrawDevice.h"

#include <QImage>
#include <QString>

#include <array>
#include <functional>

class IGPGraphics;

// Decorations drawn on the pages besides the score: page images, the page background
// picture, the page number, the signature mark and the watermark.

// One page image ready to draw: the picture as loaded, the bitmap drawn and where it goes
// on the page (millimetres).
struct TrecBmpInfoForAnyImage
{
    QImage RawImage;
    QImage CachedBmp;
    TGPRectF Bounds;
    // What the slot was made from (the file's name, size and time, the item's drawing fields and
    // the paper), and the file state RawImage was read from; empty when not known.
    QString BuiltFrom;
    QString RawFrom;

    void Clear() { *this = TrecBmpInfoForAnyImage(); }
};

using TZvk4AnyImageCacheArray = std::array<TrecBmpInfoForAnyImage, TrecZvk4ApplicationOptions_Page_AnyImage_Array::ItemCount>;

// The bitmaps the score panel keeps for the pages: the background picture stretched over
// every page, and the page images.
struct TrecZvk4PageImages
{
    QImage PageBmp;
    TZvk4AnyImageCacheArray ForAnyImage_CachedPageBmpArray;
};

// Horizontal and vertical resolution of an image (96 when the image does not say).
float PageImage_GetDpiX(const QImage& AImage);
float PageImage_GetDpiY(const QImage& AImage);

// Where a page image of w x h millimetres goes within the reference rectangle R.
TGPRectF AnyImage_GetBounds(TPageBkGndBmpDrawPosType AType, const TGPRectF& R, float w, float h,
                            const TGPPointF& ACustomPos);

// Prepares one slot; false (slot cleared) when it is invalid or its image cannot be loaded
// or converted.
bool ForAnyImage_UpdateSlot(TrecBmpInfoForAnyImage& ASlot, const TrecZvk4ApplicationOptions_Page_AnyImage& AItem,
                            const TrecZvk4DocOptionsParam_Paper& APaper);
// Rebuilds every slot in order; a slot that fails stays cleared and the others go on. A slot
// already made from the same file state, item and paper is kept, and a picture already read
// from the same file state is not read again.
void ForAnyImage_UpdatePageBmpArray(TZvk4AnyImageCacheArray& AArray,
                                    const TrecZvk4ApplicationOptions_Page_AnyImage_Array& AOptions,
                                    const TrecZvk4DocOptionsParam_Paper& APaper);

// The top-left corner of a signature mark of w x h millimetres: P the paper, L the layout
// rectangle, ALastLineBottom the bottom of the last line of the score.
TGPPointF SignMarker_GetTopLeft(TPageSignMarkerDrawPos ADrawPos, const TGPRectF& P, const TGPRectF& L,
                                float ALastLineBottom, float w, float h);

// The text of a page number and where it is anchored.
struct TrecZvk4PageNumberPlace
{
    QString Text;
    TGPPointF Pt;
    TTextRectPos PtPos = rpMiddleBottom;
};

// Normal form: the template's macros expanded. Auxiliary form: "___ n / total ___" at the
// bottom centre whatever the location type.
TrecZvk4PageNumberPlace PageNumber_GetPlace(const QString& ATemplate, int ALocationType, bool bForAuxInfo,
                                            int APageIndex, int APageCount, const QString& AFileName,
                                            const QString& ASongName, const TrecZvk4DocOptionsParam_Paper& APaper);
// The preview form: the text as given, placed on a page of APageSize.
TrecZvk4PageNumberPlace PageNumber_GetPlace_Preview(const QString& AText, int ALocationType, const TGPSizeF& APageSize);

// The preview form drawn in black into AGraphics, which draws in millimetres of the page.
void PageNumber_DrawPreview(IGPGraphics& AGraphics, const QString& AText, const TGPSizeF& APageSize, int ALocationType);

// The name of the open document's file the page numbers show; the main window sets it.
void PageNumber_SetFileNameProvider(std::function<QString()> AProvider);
QString PageNumber_GetFileName();

// The program's watermark text, drawn when the user's is off; empty, so none is drawn.
QString WaterMark_GetBuiltInText();
// The text of the user's watermark as drawn: the two characters \n break the line.
QString WaterMark_GetUserText(const TrecZvk4ApplicationOptions_Page_WaterMarker& AOptions);
// The watermark path of a text on the paper (nullptr for an empty text).
PGPGraphicsPath WaterMark_CreatePath(IGPGraphics* g, const QString& AText, const TGPRectF& APaperRect, float AScale);
// The program-wide watermark path; empty until built.
PGPGraphicsPath& WaterMarkPath();

// The drawing device of the PDF page being written (none: it draws nothing), bitmaps
// flattened onto the page background colour.
TZvk4PdfDrawDevice Pdf_CurrentPageDevice();
