#pragma once

#include "platform/GPTypes.h"

#include <QByteArray>
#include <QSizeF>
#include <QString>
#include <QStringList>

class IGPGraphics;
class TZvk4SimpleBuffer;
struct TrecZvk4ApplicationOptions_General;

// Page pictures: a page, or a frame of it, drawn as printed into an SVG whose user units are
// pixels of the screen and whose size is the frame's in millimetres.

// Metafile kinds, as the EMF options name them.
constexpr int cEmfTypeEmfOnly = 3;
constexpr int cEmfTypeEmfPlusOnly = 4;
constexpr int cEmfTypeEmfPlusDual = 5;

// What the picture's scale is made of: the window's and the screen's resolutions and the
// version of the word processor the picture is meant for.
struct TrecZvkMetafileScreen
{
    // The window's logical pixels per inch.
    float PixelsPerInch = 96.0f;
    // The screen's physical resolution.
    float PhysicalDpiX = 96.0f;
    float PhysicalDpiY = 96.0f;
    // Physical screen coordinates per logical one.
    float RatioX = 1.0f;
    float RatioY = 1.0f;
    // The major version of the receiving word processor (16: our own .docx writer).
    int WordVersion = 16;

    // The screen's values with the window's APixelsPerInch.
    static TrecZvkMetafileScreen FromScreen(float APixelsPerInch);
};

// The metafile kind of the stored EMF type option: 0 and 3 dual, 1 EMF only, 2 EMF+ only,
// anything else EMF only.
int ExportEmf_GetMetafileType(int AEmfTypeOption);
// True unless AEmfType is EMF only or the word processor is older than version 16.
bool ForGetMetaScale_GetUsePixelsPerInch(int AEmfType, int AWordVersion);
// Whether the scale follows the window's pixels per inch under the options' scale type: never
// for EMF only, else automatic, off or on.
bool ExportEmf_GetUsePixelsPerInch(const TrecZvk4ApplicationOptions_General& AGeneral, int AWordVersion);

// 1 and 1 unless bUnitIsPixel; else pixels per millimetre of the window's pixels per inch
// (bUsePixelsPerInch) or of the physical resolution.
void GetMetaScale_New(const TrecZvkMetafileScreen& AScreen, bool bUsePixelsPerInch, bool bUnitIsPixel,
                      float& MetaScaleX, float& MetaScaleY);
// Transform reset; page unit pixel or millimetre; anti-aliased shapes and text; the world
// scaled by GetMetaScale_New.
void SetupGraphicsWhenExportEmf_New(IGPGraphics& gMeta, const TrecZvkMetafileScreen& AScreen, bool bUsePixelsPerInch,
                                    bool bUnitIsPixel);
// With pixel units only: the pixel frame times the physical-to-logical ratio becomes the clip,
// in device pixels whatever the transform.
void SetupClipRectWhenExportEmf(IGPGraphics& gMeta, const TrecZvkMetafileScreen& AScreen, const TGPRectF& FrameRect,
                                bool bUsePixelsPerInch, bool bUnitIsPixel);
// The x scale of the world transform.
float Emf_GetScale_FromGraphics(const IGPGraphics& gMeta);
// With pixel units: a millimetre frame into pixels, each axis times DPI / 25.4 / ratio (DPI the
// window's pixels per inch or the physical resolution); unchanged otherwise.
void SetupFrameRectWhenExportEmf(const TrecZvkMetafileScreen& AScreen, TGPRectF& FrameRect, bool bUsePixelsPerInch,
                                 bool bUnitIsPixel);

// What a picture was made for, in the diagnostic lines.
enum TZvkEmfDebugMode : int
{
    edmExport = 0,
    edmWholePage = 1,
    edmFrame = 2,
    edmSelection = 3,
};

// The diagnostic lines of a picture: screen, options, mode, kind, word processor, frame size
// (AFrameRect in millimetres), scale, the size found on the clipboard and the placed width.
QStringList Emf_GetDebugInfo(const TrecZvkMetafileScreen& AScreen, const TrecZvk4ApplicationOptions_General& AGeneral,
                             int AMode, int AEmfType, float AShapeWidth_mm, float AMetaScale, bool bUsePixelsPerInch,
                             const TGPRectF& AFrameRect, const QSizeF& AActualSize_mm);

// Page APageIndex (from 0) as printed, framed by AFrameRect_mm (page millimetres), into ASvg:
// pixel units of the scale above, its size the frame's in millimetres (ASize_mm). The
// background follows AGeneral's fill option (the page background image unless it is 1);
// with bUseClipRect nothing is drawn outside the frame. The editing marks, the highlight and
// the destination graphics are as before afterwards. False for an invalid page or frame.
bool ExportPageToSvgMetafile(TZvk4SimpleBuffer& AModel, int APageIndex, const TGPRectF& AFrameRect_mm,
                             const TrecZvkMetafileScreen& AScreen, const TrecZvk4ApplicationOptions_General& AGeneral,
                             bool bUseClipRect, QByteArray& ASvg, QSizeF& ASize_mm);

// The width and height in millimetres the root element of an SVG states; false when it
// states no millimetre size.
bool PageSvg_GetSize_mm(const QByteArray& ASvg, float& Width_mm, float& Height_mm);

// The MIME type of the page picture on the clipboard.
QString PageSvg_MimeType();

// False when the clipboard holds no SVG picture; else its size in millimetres.
bool GetMetaFileSizeFromClipboard(float& Width_mm, float& Height_mm);
