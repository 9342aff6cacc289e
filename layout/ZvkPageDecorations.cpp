/*
 * Places and draws what surrounds the score on a page: page number, user images, sign marker and
 * watermark. Free functions work out positions in millimetres and prepare bitmaps and paths, while
 * the TZvk4SimpleBuffer methods choose a PDF or a graphics device and hand it to one _ToDevice
 * method, so both outputs share the same drawing code. Images and watermark are prepared ahead:
 * ForAnyImage_UpdatePageBmpArray fills the image slots and CreateWM the shared path, and drawing
 * only reads them. Page number and sign marker are worked out at each draw from the current
 * options.
 */
#include "layout/ZvkPageDecorations.h"

#include "foundation/TQXGDIPlusImage.h"
#include "foundation/TQXGDIPlusPath.h"
#include "foundation/TZvk4GraphicsDrawDevice.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "foundation/ZvkProgramFolders.h"
#include "model/TZvk4SimpleBuffer.h"
#include "platform/IGPGraphics.h"
#include "platform/TZvk4PdfDrawDevice.h"

#include <QDateTime>
#include <QFileInfo>
#include <QStringList>

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace
{
constexpr float cMMPerInch = 25.4f;
// Used for an image whose stored resolution is absent or not above 1 dpi.
constexpr float cDefaultDpi = 96.0f;

// The one place the provider is kept. Being a function-local static, it is built on first use, and
// the returned reference lets the setter replace what the getter calls.
std::function<QString()>& FileNameProvider()
{
    static std::function<QString()> Provider;
    return Provider;
}

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int RoundToInt(float V)
{
    return int(std::nearbyint(V));
}

// A 32-bit bitmap of APixelSize carrying the resolution of ASource.
QImage NewBitmapLike(const QImage& ASource, const QSize& APixelSize)
{
    // A null image is the failure result, both for an empty size and for a bitmap that could not
    // be allocated; the caller has to test for it.
    if (APixelSize.width() <= 0 || APixelSize.height() <= 0)
        return QImage();
    QImage Bmp(APixelSize, QImage::Format_ARGB32_Premultiplied);
    if (Bmp.isNull())
        return Bmp;
    // QImage leaves new pixels uninitialised, so without this the parts not painted later would
    // show random content.
    Bmp.fill(Qt::transparent);
    Bmp.setDotsPerMeterX(ASource.dotsPerMeterX());
    Bmp.setDotsPerMeterY(ASource.dotsPerMeterY());
    return Bmp;
}
} // namespace

// Dots per metre times 0.0254 is dots per inch: 3780 gives about 96. The result is above 1 in each
// case, so callers can divide by it.
float PageImage_GetDpiX(const QImage& AImage)
{
    const float Dpi = float(AImage.dotsPerMeterX()) * 0.0254f;
    return Dpi > 1.0f ? Dpi : cDefaultDpi;
}

// Kept apart from the horizontal value because an image may have different resolutions in the two
// directions.
float PageImage_GetDpiY(const QImage& AImage)
{
    const float Dpi = float(AImage.dotsPerMeterY()) * 0.0254f;
    return Dpi > 1.0f ? Dpi : cDefaultDpi;
}

// Fits a w by h image to an edge, corner or the centre of R, with Y growing downwards. For R at
// (10, 10) sized 190 by 277 and an image of 40 by 20, bbdtRightBottom gives X = 200 - 40 = 160 and
// Y = 287 - 20 = 267. Stretch and title cover R and ignore w and h. ACustomPos is used as it
// stands, not added to R's origin.
TGPRectF AnyImage_GetBounds(TPageBkGndBmpDrawPosType AType, const TGPRectF& R, float w, float h,
                            const TGPPointF& ACustomPos)
{
    const float CX = R.X + R.Width / 2.0f;
    const float CY = R.Y + R.Height / 2.0f;
    switch (AType)
    {
    case bbdtLefTop: return TGPRectF(R.X, R.Y, w, h);
    case bbdtLefBottom: return TGPRectF(R.X, R.GetBottom() - h, w, h);
    case bbdtRightTop: return TGPRectF(R.GetRight() - w, R.Y, w, h);
    case bbdtRightBottom: return TGPRectF(R.GetRight() - w, R.GetBottom() - h, w, h);
    case bbdtLeftMiddle: return TGPRectF(R.X, CY - h / 2.0f, w, h);
    case bbdtRightMiddle: return TGPRectF(R.GetRight() - w, CY - h / 2.0f, w, h);
    case bbdtMiddleTop: return TGPRectF(CX - w / 2.0f, R.Y, w, h);
    case bbdtMiddleBottom: return TGPRectF(CX - w / 2.0f, R.GetBottom() - h, w, h);
    case bbdtCenter: return TGPRectF(CX - w / 2.0f, CY - h / 2.0f, w, h);
    case bbdtStretch:
    case bbdtTitle: return R;
    case bbdtCustom: return TGPRectF(ACustomPos.X, ACustomPos.Y, w, h);
    }
    // Reached only by a value outside the listed kinds; the image then goes to the page origin.
    return TGPRectF(0.0f, 0.0f, w, h);
}

namespace
{
// A file's name, size and time; empty for no file.
QString AnyImage_FileState(const TrecZvk4ApplicationOptions_Page_AnyImage& AItem)
{
    if (!AItem.IsValid())
        return QString();
    const QString File = AItem.GetImageFileWithFullPath();
    const QFileInfo Info(File);
    if (!Info.isFile())
        return QString();
    // Size and modification time are part of the state so that a picture replaced under the same
    // name is read again.
    return File + QLatin1Char('|') + QString::number(Info.size()) + QLatin1Char('|') +
           QString::number(Info.lastModified().toMSecsSinceEpoch());
}

// The file state with everything of the item and the paper the slot's bitmap and bounds depend on.
QString AnyImage_SlotKey(const QString& AFileState, const TrecZvk4ApplicationOptions_Page_AnyImage& AItem,
                         const TrecZvk4DocOptionsParam_Paper& APaper)
{
    // An empty key means there is nothing to reuse; the caller never treats it as a match.
    if (AFileState.isEmpty())
        return QString();
    const TrecPageBkGndBmpDrawPosInfo_ForAnyImage& D = AItem.DrawPos_WithinPage;
    QStringList Parts{AFileState};
    // Nine significant digits tell any two different floats apart, so even the smallest change of
    // scale, position or margin gives a new key.
    for (const float V : {AItem.Scale.X, AItem.Scale.Y, D.CustomPos.X, D.CustomPos.Y, APaper.Width, APaper.Height,
                          APaper.MarginLeft, APaper.MarginRight, APaper.MarginTop, APaper.MarginBottom})
        Parts << QString::number(double(V), 'g', 9);
    // An option that UpdateSlotFrom starts to use must also be added to this key, otherwise
    // changing it would leave the old bitmap in the slot.
    Parts << QString::number(AItem.Transparency) << QString::number(AItem.bUseTransparentColor ? 1 : 0)
          << QString::number(AItem.TransparentColor) << QString::number(int(D.AType))
          << QString::number(D.bForLayout ? 1 : 0);
    return Parts.join(QLatin1Char('|'));
}

// Declared ahead because ForAnyImage_UpdateSlot calls it before its definition. Both unnamed
// blocks are the same namespace within this source file.
bool UpdateSlotFrom(TrecBmpInfoForAnyImage& ASlot, const TrecZvk4ApplicationOptions_Page_AnyImage& AItem,
                    const TrecZvk4DocOptionsParam_Paper& APaper, const QImage& ARaw);
} // namespace

bool ForAnyImage_UpdateSlot(TrecBmpInfoForAnyImage& ASlot, const TrecZvk4ApplicationOptions_Page_AnyImage& AItem,
                            const TrecZvk4DocOptionsParam_Paper& APaper)
{
    // The null image makes the picture be read from its file. BuiltFrom and RawFrom are not set on
    // this path; only ForAnyImage_UpdatePageBmpArray does that.
    return UpdateSlotFrom(ASlot, AItem, APaper, QImage());
}

namespace
{
// ARaw, when not null, is the item's picture already read.
bool UpdateSlotFrom(TrecBmpInfoForAnyImage& ASlot, const TrecZvk4ApplicationOptions_Page_AnyImage& AItem,
                    const TrecZvk4DocOptionsParam_Paper& APaper, const QImage& ARaw)
{
    // Cleared before anything can fail, so each early return below leaves an empty slot, not the
    // previous picture.
    ASlot.Clear();
    if (!AItem.IsValid())
        return false;
    QImage Raw = ARaw;
    // The file is touched only when no picture was passed in.
    if (Raw.isNull() && (!Raw.load(AItem.GetImageFileWithFullPath()) || Raw.isNull()))
        return false;
    const float DpiX = PageImage_GetDpiX(Raw);
    const float DpiY = PageImage_GetDpiY(Raw);
    const TGPRectF RefRect = AItem.DrawPos_WithinPage.bForLayout ? APaper.GetLayoutRect() : APaper.GetPaperRect();
    // Size of the reference area in pixels at the picture's own resolution: 210 mm at 96 dpi is
    // 210 * 96 / 25.4 = 793.7, so 794 pixels.
    const QSize RefPixels(RoundToInt(RefRect.Width * DpiX / cMMPerInch), RoundToInt(RefRect.Height * DpiY / cMMPerInch));

    QImage Converted = TQXGDIPlusImage::ConvertToBmp32(Raw, AItem.Scale);
    if (Converted.isNull())
        return false;
    // The converted bitmap is given the resolution of the raw picture again, as the millimetre
    // sizes below are worked out with it.
    Converted.setDotsPerMeterX(Raw.dotsPerMeterX());
    Converted.setDotsPerMeterY(Raw.dotsPerMeterY());
    // The option is a percentage: 30 becomes 0.3, and values outside 0..100 are held at the ends.
    const float Alpha = std::clamp(float(AItem.Transparency) / 100.0f, 0.0f, 1.0f);
    TQXGDIPlusImage::SetGpBitmapTransparency(&Converted, Alpha, AItem.bUseTransparentColor, AItem.TransparentColor);

    // Pixels of the converted bitmap over the raw resolution: 192 pixels at 96 dpi are 50.8 mm.
    const float w = float(Converted.width()) * cMMPerInch / DpiX;
    const float h = float(Converted.height()) * cMMPerInch / DpiY;
    const TPageBkGndBmpDrawPosType AType = AItem.DrawPos_WithinPage.AType;
    QImage Cached;
    if (AType == bbdtStretch || AType == bbdtTitle)
    {
        // Stretch and title fill the whole reference area, so they are painted once here into a
        // bitmap of that size. The other kinds keep the converted bitmap and differ only in
        // Bounds.
        Cached = NewBitmapLike(Raw, RefPixels);
        if (Cached.isNull())
            return false;
        // The painter lives only in this block, so painting has ended before Cached is copied into
        // the slot.
        QPainter P(&Cached);
        P.setRenderHint(QPainter::SmoothPixmapTransform);
        if (AType == bbdtStretch)
            P.drawImage(QRectF(0, 0, RefPixels.width(), RefPixels.height()), Converted);
        else
            // Tiles from (0, 0) over the whole bitmap, as one texture fill.
            P.fillRect(Cached.rect(), QBrush(Converted));
    }
    else
        Cached = Converted;
    // The slot is filled only after all steps have succeeded. The raw picture is kept so that a
    // later change of scale or transparency need not read the file again.
    ASlot.RawImage = Raw;
    ASlot.CachedBmp = Cached;
    ASlot.Bounds = AnyImage_GetBounds(AType, RefRect, w, h, AItem.DrawPos_WithinPage.CustomPos);
    return true;
}
} // namespace

// Refreshes only what changed, using two keys per slot: BuiltFrom covers file, item and paper,
// RawFrom the file alone. A new transparency changes the first but not the second, so the bitmap
// is rebuilt from the kept raw picture. Slot i belongs to item i, so AOptions.Items must have at
// least as many entries as AArray.
void ForAnyImage_UpdatePageBmpArray(TZvk4AnyImageCacheArray& AArray,
                                    const TrecZvk4ApplicationOptions_Page_AnyImage_Array& AOptions,
                                    const TrecZvk4DocOptionsParam_Paper& APaper)
{
    // A slot that cannot be prepared is left empty; the later slots still get their images.
    for (std::size_t i = 0; i < AArray.size(); ++i)
    {
        TrecBmpInfoForAnyImage& Slot = AArray[i];
        const TrecZvk4ApplicationOptions_Page_AnyImage& Item = AOptions.Items[i];
        const QString FileState = AnyImage_FileState(Item);
        const QString Key = AnyImage_SlotKey(FileState, Item, APaper);
        // Without a file the key is empty and the slot goes through the update each time, which
        // clears it.
        if (!Key.isEmpty() && Key == Slot.BuiltFrom)
            continue;
        // Must be an image of its own, not a reference into the slot: UpdateSlotFrom clears the
        // slot before it looks at ARaw.
        const QImage Raw = !FileState.isEmpty() && FileState == Slot.RawFrom ? Slot.RawImage : QImage();
        UpdateSlotFrom(Slot, Item, APaper, Raw);
        // Set after the update, which begins by clearing the slot, and set even when it failed. A
        // file that exists but cannot be read as a picture is thus not tried again until the key
        // changes.
        Slot.BuiltFrom = Key;
        // Remembered only together with a raw picture, so a matching RawFrom means RawImage can be
        // reused.
        Slot.RawFrom = Slot.RawImage.isNull() ? QString() : FileState;
    }
}

// The ssdpPage positions use the whole page, taking only the size of P and assuming its origin at
// (0, 0). The others lie within the layout rectangle L, in the space between the last line's
// bottom and the bottom of L.
TGPPointF SignMarker_GetTopLeft(TPageSignMarkerDrawPos ADrawPos, const TGPRectF& P, const TGPRectF& L,
                                float ALastLineBottom, float w, float h)
{
    const float PW = P.Width;
    const float PH = P.Height;
    const float B = ALastLineBottom;
    const float LMidX = (L.GetRight() + L.X) / 2.0f - w / 2.0f;
    // Top edge that centres the marker in the space below the music: with L ending at 287, the
    // last line at 200 and h = 20 it is 243.5 - 10 = 233.5.
    const float GapMidY = (L.GetBottom() + B) / 2.0f - h / 2.0f;
    switch (ADrawPos)
    {
    case ssdpPageLeftTop: return TGPPointF(0.0f, 0.0f);
    case ssdpPageLeftMiddle: return TGPPointF(0.0f, (PH - h) / 2.0f);
    case ssdpPageLeftBottom: return TGPPointF(0.0f, PH - h);
    case ssdpPageMiddleTop: return TGPPointF((PW - w) / 2.0f, 0.0f);
    case ssdpPageMiddleMiddle: return TGPPointF((PW - w) / 2.0f, (PH - h) / 2.0f);
    case ssdpPageMiddleBottom: return TGPPointF((PW - w) / 2.0f, PH - h);
    case ssdpPageRightTop: return TGPPointF(PW - w, 0.0f);
    case ssdpPageRightMiddle: return TGPPointF(PW - w, (PH - h) / 2.0f);
    case ssdpPageRightBottom: return TGPPointF(PW - w, PH - h);
    case ssdpRightTop: return TGPPointF(L.GetRight() - w, B);
    case ssdpRightMiddle: return TGPPointF(L.GetRight() - w, GapMidY);
    case ssdpRightBottom: return TGPPointF(L.GetRight() - w, L.GetBottom() - h);
    case ssdpMiddleTop: return TGPPointF(LMidX, B);
    case ssdpMiddleMiddle: return TGPPointF(LMidX, GapMidY);
    case ssdpMiddleBottom: return TGPPointF(LMidX, L.GetBottom() - h);
    case ssdpLefTop: return TGPPointF(L.X, B);
    case ssdpLeftMiddle: return TGPPointF(L.X, GapMidY);
    case ssdpLefBottom: return TGPPointF(L.X, L.GetBottom() - h);
    }
    return TGPPointF(0.0f, 0.0f);
}

namespace
{
// Turns a location type into an anchor point and the part of the text that sits on it. Because
// PtPos names that part, right-aligned text ends at RightX whatever its width, and no text needs
// measuring here.
TrecZvk4PageNumberPlace PlaceByLocation(const QString& AText, int ALocationType, float LeftX, float CenterX,
                                        float RightX, float TopY, float BottomY)
{
    // Start values for the two output parameters: bottom and centred.
    bool bAtTop = false;
    int Align = 1;
    TrecZvk4ApplicationOptions_Page_HeadAndFoot::GetParamsFromLocationType(ALocationType, bAtTop, Align);
    TrecZvk4PageNumberPlace R;
    R.Text = AText;
    const float Y = bAtTop ? TopY : BottomY;
    switch (Align)
    {
    case 0:
        R.Pt = TGPPointF(LeftX, Y);
        R.PtPos = bAtTop ? rpLeftTop : rpLeftBottom;
        break;
    case 1:
        R.Pt = TGPPointF(CenterX, Y);
        R.PtPos = bAtTop ? rpMiddleTop : rpMiddleBottom;
        break;
    case 2:
        R.Pt = TGPPointF(RightX, Y);
        R.PtPos = bAtTop ? rpRightTop : rpRightBottom;
        break;
    // An alignment other than 0, 1 or 2 goes to the bottom centre, even if bAtTop was set.
    default:
        R.Pt = TGPPointF(CenterX, BottomY);
        R.PtPos = rpMiddleBottom;
        break;
    }
    return R;
}
} // namespace

TrecZvk4PageNumberPlace PageNumber_GetPlace(const QString& ATemplate, int ALocationType, bool bForAuxInfo,
                                            int APageIndex, int APageCount, const QString& AFileName,
                                            const QString& ASongName, const TrecZvk4DocOptionsParam_Paper& APaper)
{
    // The auxiliary number ignores template, location, file and song name. APageIndex counts from
    // 0, so index 2 of 5 pages reads "___ 3 / 5 ___", centred halfway into the bottom margin.
    if (bForAuxInfo)
    {
        TrecZvk4PageNumberPlace R;
        R.Text = QStringLiteral("___ %1 / %2 ___").arg(APageIndex + 1).arg(APageCount);
        R.Pt = TGPPointF(APaper.Width / 2.0f, APaper.Height - APaper.MarginBottom / 2.0f);
        R.PtPos = rpMiddleBottom;
        return R;
    }
    // Mind the order: the page count goes before the page index here, the reverse of this
    // function's own parameters, and both are int, so a swap would compile.
    const QString Text = TrecZvk4ApplicationOptions_Page_HeadAndFoot::GetRealTextFromInitText(
        ATemplate, APageCount, APageIndex, AFileName, ASongName);
    // Left and right follow the margins, while the height is the middle of the top or bottom
    // margin: a page 297 high with a bottom margin of 20 puts the text at 287.
    return PlaceByLocation(Text, ALocationType, APaper.MarginLeft, APaper.Width / 2.0f,
                           APaper.Width - APaper.MarginRight, APaper.MarginTop / 2.0f,
                           APaper.Height - APaper.MarginBottom / 2.0f);
}

// Uses the bare preview page without margins and takes the text as given, with no template filled
// in. Bottom positions sit at 95 percent of the height, leaving a small gap to the edge.
TrecZvk4PageNumberPlace PageNumber_GetPlace_Preview(const QString& AText, int ALocationType, const TGPSizeF& APageSize)
{
    return PlaceByLocation(AText, ALocationType, 0.0f, APageSize.Width / 2.0f, APageSize.Width, 0.0f,
                           0.95f * APageSize.Height);
}

void PageNumber_DrawPreview(IGPGraphics& AGraphics, const QString& AText, const TGPSizeF& APageSize, int ALocationType)
{
    const TrecZvk4PageNumberPlace Place = PageNumber_GetPlace_Preview(AText, ALocationType, APageSize);
    if (Place.Text.isEmpty())
        return;
    // The text is measured on the graphics it is drawn on.
    const TZvk4DestGraphicsGuard Dest(&AGraphics);
    PGPGraphicsPath Path;
    TGPRectF Bounds;
    FontUsage_GetCachedTextPath_AtPos(fuAuxInfo, Place.Text, Place.Pt, Path, false, Bounds, Place.PtPos);
    TQXGDIPlusPath::PathFill(&AGraphics, Path, aclBlack, true);
}

// Replaces any earlier provider. It is called at each request, so it must stay callable for as
// long as page numbers are drawn; setting an empty function removes it.
void PageNumber_SetFileNameProvider(std::function<QString()> AProvider)
{
    FileNameProvider() = std::move(AProvider);
}

QString PageNumber_GetFileName()
{
    // The first call only fetches the stored function and the second pair of brackets runs it. The
    // test is needed because calling an empty std::function throws.
    return FileNameProvider() ? FileNameProvider()() : QString();
}

QString WaterMark_GetBuiltInText()
{
    return QString();
}

QString WaterMark_GetUserText(const TrecZvk4ApplicationOptions_Page_WaterMarker& AOptions)
{
    // Turns the two typed characters backslash and n into a real line break, so a one-line option
    // can hold a watermark of several lines.
    return AOptions.GetText().replace(QStringLiteral("\\n"), QStringLiteral("\n"));
}

// Returns null when there is no text or no font; DrawWM_ToDevice accepts that and draws nothing.
PGPGraphicsPath WaterMark_CreatePath(IGPGraphics* g, const QString& AText, const TGPRectF& APaperRect, float AScale)
{
    if (AText.isEmpty())
        return nullptr;
    PGPFont Font;
    if (!FontUsage_GetFont(fuWaterMark, Font))
        return nullptr;
    return TQXGDIPlusPath::CreateWaterMarker(g, Font, APaperRect, AText, AScale);
}

// One path for the whole program, shared by all TZvk4SimpleBuffer objects: the last CreateWM call
// decides what each of them draws.
PGPGraphicsPath& WaterMarkPath()
{
    static PGPGraphicsPath Path;
    return Path;
}

// Built anew for each decoration, so it refers to the PDF document and background colour current
// at that moment.
TZvk4PdfDrawDevice Pdf_CurrentPageDevice()
{
    return TZvk4PdfDrawDevice(Pdf_CurrentDocument(), ApplicationOptions_Current().Page.Color.GetColor_BackGnd());
}

// ---- the decorations of a page, drawn by the model ----

namespace
{
// Only a bare file name gets the image folder put in front; a name with either kind of slash is
// kept. The two are joined directly, so the folder text has to end with its separator. An empty
// name stays empty for the caller to test.
QString ImageFileWithFolder(const QString& AFile)
{
    if (AFile.isEmpty() || AFile.contains(QLatin1Char('/')) || AFile.contains(QLatin1Char('\\')))
        return AFile;
    return GetImageFolder() + AFile;
}
} // namespace

void TZvk4SimpleBuffer::DrawPageNumber_3(IGPGraphics* g, int APageIndex, bool bForAuxInfo, bool bForPdf,
                                         bool bForPreview, const QString& ForPreview_PageNumberText,
                                         int ForPreview_PageNumberLocationType, const TGPSizeF& ForPreview_PageSize)
{
    // PDF output takes precedence and ignores g; without PDF a null g draws nothing. The other
    // Draw methods with a bForPdf parameter choose in the same way.
    if (bForPdf)
    {
        TZvk4PdfDrawDevice D = Pdf_CurrentPageDevice();
        DrawPageNumber_ToDevice(D, APageIndex, bForAuxInfo, bForPreview, ForPreview_PageNumberText,
                                ForPreview_PageNumberLocationType, ForPreview_PageSize);
    }
    else if (g)
    {
        TZvk4GraphicsDrawDevice D(g);
        DrawPageNumber_ToDevice(D, APageIndex, bForAuxInfo, bForPreview, ForPreview_PageNumberText,
                                ForPreview_PageNumberLocationType, ForPreview_PageSize);
    }
}

void TZvk4SimpleBuffer::DrawPageNumber_ToDevice(IZvk4DrawDevice& D, int APageIndex, bool bForAuxInfo, bool bForPreview,
                                                const QString& ForPreview_PageNumberText,
                                                int ForPreview_PageNumberLocationType,
                                                const TGPSizeF& ForPreview_PageSize)
{
    // Applies to the preview too, so that also needs a valid page index.
    if (!Page_CheckIndex(APageIndex))
        return;
    const TrecZvk4ApplicationOptions_Page& PageOptions = ApplicationOptions_Current().Page;
    TrecZvk4PageNumberPlace Place;
    if (bForPreview)
        Place = PageNumber_GetPlace_Preview(ForPreview_PageNumberText, ForPreview_PageNumberLocationType,
                                            ForPreview_PageSize);
    else
    {
        // The template may ask for a song name, so an untitled score gets a fixed substitute.
        QString SongName = GetTitleText(false, false);
        if (SongName.isEmpty())
            SongName = QStringLiteral("无名");
        // Only the file name without its folder is passed on to the template.
        Place = PageNumber_GetPlace(PageOptions.HeadAndFoot.GetText(), PageOptions.HeadAndFoot.LocateType, bForAuxInfo,
                                    APageIndex, GetPagesCount(), QFileInfo(PageNumber_GetFileName()).fileName(),
                                    SongName, DocOptions_Current().Param_Paper);
    }
    if (Place.Text.isEmpty())
        return;
    // Auxiliary numbers and previews share one font; only the real page number uses its own.
    const TZvk4FontUsage Usage = bForAuxInfo || bForPreview ? fuAuxInfo : fuPageNumber;
    // Preview wins over auxiliary. The auxiliary number keeps the red, green and blue of the page
    // number colour and gets alpha 64, about a quarter: 0xFF336699 becomes 0x40336699.
    TGPColor Color = PageOptions.Color.GetColor_PageNumber();
    if (bForPreview)
        Color = aclBlack;
    else if (bForAuxInfo)
        Color = (Color & 0x00FFFFFFu) | (TGPColor(64) << 24);
    PGPGraphicsPath Path;
    TGPRectF Bounds;
    FontUsage_GetCachedTextPath_AtPos(Usage, Place.Text, Place.Pt, Path, false, Bounds, Place.PtPos);
    D.FillPath(Path, Color, true);
}

void TZvk4SimpleBuffer::DrawAnyImage(IGPGraphics* g, int APageIndex, bool bForBottom, bool bForPdf)
{
    if (bForPdf)
    {
        TZvk4PdfDrawDevice D = Pdf_CurrentPageDevice();
        DrawAnyImage_ToDevice(D, APageIndex, bForBottom);
    }
    else if (g)
    {
        TZvk4GraphicsDrawDevice D(g);
        DrawAnyImage_ToDevice(D, APageIndex, bForBottom);
    }
}

// Draws one of two layers: bForBottom has to match the item's own draw order, so a page needs one
// call with each value to get all its images.
void TZvk4SimpleBuffer::DrawAnyImage_ToDevice(IZvk4DrawDevice& D, int APageIndex, bool bForBottom)
{
    const TrecZvk4ApplicationOptions_Page& PageOptions = ApplicationOptions_Current().Page;
    if (!PageOptions.AnyImages.bEnable || !PageImages)
        return;
    const int PageCount = GetPagesCount();
    for (std::size_t i = 0; i < PageImages->ForAnyImage_CachedPageBmpArray.size(); ++i)
    {
        const TrecZvk4ApplicationOptions_Page_AnyImage& Item = PageOptions.AnyImages.Items[i];
        // Slot and item are paired by index. Page range and layer are read from the options at
        // draw time, but bitmap and bounds come from the slot and change only when the slots are
        // updated.
        const TrecBmpInfoForAnyImage& Cache = PageImages->ForAnyImage_CachedPageBmpArray[i];
        if (bForBottom != Item.DrawOrderIsBottom() || !Item.IsValid() ||
            !Item.PagesInfo.IncludePage(APageIndex, PageCount) || Cache.CachedBmp.isNull())
            continue;
        D.DrawImage(Cache.CachedBmp, Cache.Bounds);
    }
}

// Takes no page index: the position depends on the model's last line, so the caller decides which
// page it belongs on.
void TZvk4SimpleBuffer::DrawSignMarker(IGPGraphics* g, bool bForPdf)
{
    if (bForPdf)
    {
        TZvk4PdfDrawDevice D = Pdf_CurrentPageDevice();
        DrawSignMarker_ToDevice(D);
    }
    else if (g)
    {
        TZvk4GraphicsDrawDevice D(g);
        DrawSignMarker_ToDevice(D);
    }
}

void TZvk4SimpleBuffer::DrawSignMarker_ToDevice(IZvk4DrawDevice& D)
{
    const TrecZvk4ApplicationOptions_Page_SignMarker& Sign = ApplicationOptions_Current().Page.SignMarker;
    if (!Sign.bEnable)
        return;
    const QString File = ImageFileWithFolder(Sign.GetImageFile());
    if (File.isEmpty() || !QFileInfo::exists(File))
        return;
    QImage Image;
    // The picture is read from disk at each draw. A missing or unreadable file simply leaves the
    // marker out.
    if (!Image.load(File) || Image.isNull())
        return;
    // Size in millimetres: 300 pixels at 96 dpi with scale 0.5 are 79.4 * 0.5 = 39.7. The scale
    // changes only the target rectangle, not the bitmap's pixels.
    const float w = float(Image.width()) * 25.4f / PageImage_GetDpiX(Image) * Sign.Scale;
    const float h = float(Image.height()) * 25.4f / PageImage_GetDpiY(Image) * Sign.Scale;
    const TrecZvk4DocOptionsParam_Paper& Paper = DocOptions_Current().Param_Paper;
    const int LastLine = int(LineInfoArray.size()) - 1;
    // With no lines LastLine is -1, and the space for the marker then starts at the top of the
    // layout area.
    const float LastLineBottom = LastLine >= 0 ? Line_GetLineRect(LastLine).GetBottom() : Paper.GetLayoutTop();
    const TGPPointF LT =
        SignMarker_GetTopLeft(Sign.DrawPos, Paper.GetPaperRect(), Paper.GetLayoutRect(), LastLineBottom, w, h);
    D.DrawImage(Image, TGPRectF(LT.X, LT.Y, w, h));
}

// Has to run again after a change of watermark text, font, scale or paper, since drawing uses the
// stored path as it is.
void TZvk4SimpleBuffer::CreateWM()
{
    // Dropped first, so that returning early for an empty text does not leave the previous
    // watermark on the pages.
    WaterMarkPath().reset();
    // The user's watermark when switched on, else the program's.
    const TrecZvk4ApplicationOptions_Page_WaterMarker& Options = ApplicationOptions_Current().Page.WaterMarker;
    const QString Text = Options.bEnable ? WaterMark_GetUserText(Options) : WaterMark_GetBuiltInText();
    if (Text.isEmpty())
        return;
    // The scale comes from the user's options whichever of the two texts was chosen.
    WaterMarkPath() = WaterMark_CreatePath(DocOptions_GetDestGraphics(), Text,
                                           DocOptions_Current().Param_Paper.GetPaperRect(),
                                           ApplicationOptions_Current().Page.WaterMarker.Scale);
}

void TZvk4SimpleBuffer::DrawWM(IGPGraphics* g, bool bForPdf)
{
    if (bForPdf)
    {
        TZvk4PdfDrawDevice D = Pdf_CurrentPageDevice();
        DrawWM_ToDevice(D);
    }
    else if (g)
    {
        TZvk4GraphicsDrawDevice D(g);
        DrawWM_ToDevice(D);
    }
}

void TZvk4SimpleBuffer::DrawWM_ToDevice(IZvk4DrawDevice& D)
{
    const PGPGraphicsPath& Path = WaterMarkPath();
    // Covers both a path that was never created and one that holds no points.
    if (!Path || Path->GetPointCount() == 0)
        return;
    // The colour is fetched here, not stored with the path, so a colour change needs no CreateWM.
    // The device's traits say whether it wants an opaque watermark.
    D.FillPath(Path, ApplicationOptions_Current().Page.GetColor_WaterMark(D.Traits().bOpaqueWaterMark), true);
}
