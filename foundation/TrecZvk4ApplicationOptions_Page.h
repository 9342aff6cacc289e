/*
 * Declares the value structs that describe how a page looks, and the two functions that turn the
 * background settings into pixels. TrecZvk4ApplicationOptions_Page holds one struct for each kind
 * of decoration plus the colours, and CreatePageBkGndImage takes that whole aggregate. Each part
 * has its own defaults and its own WriteTo and ReadFrom, which work on a TZvkByteImage from a base
 * offset, so the parts can be nested in one stored record. Colour lookups have two sources: a flat
 * set of fields for normal display, and a choice of four colour groups for highlighted display.
 */
#pragma once

#include "platform/GPTypes.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <array>
#include <cstdint>

class TZvkByteImage;

// Page colours (normal and colour-highlighted display) and page decorations: background image,
// watermark text, header or footer line, signature image and further images.

enum TZvk5ScoreElementTypeForHilightedMode : std::uint8_t
{
    setBackGnd, setTitleBlock_Title, setMelody, setLyric, setText, setBarline, setTitleBlock_Other,
    setSinglePart_AccompMelody, setSinglePart_OftenSymbol, setSinglePart_OtherSymbol,
    setSinglePart_Lyric_XiFen_2, setSinglePart_Lyric_XiFen_3, setMultiParts_4Parts_2,
    setMultiParts_4Parts_3, setMultiParts_4Parts_4
};
// Must equal the number of enumerators above, setBackGnd = 0 to setMultiParts_4Parts_4 = 14,
// because it sizes the per-element arrays below. A new element type needs this raised too, or its
// value would lie past the end of those arrays.
constexpr int ScoreElementTypeCount = 15;
constexpr int HighlightedColorGroupCount = 4;

// Shared by the page background and the further images, which start from different defaults:
// bbdtStretch there, bbdtLefTop here. The custom position fields matter only for bbdtCustom.
enum TPageBkGndBmpDrawPosType : std::uint8_t
{
    bbdtLefTop, bbdtLefBottom, bbdtRightTop, bbdtRightBottom, bbdtLeftMiddle, bbdtRightMiddle,
    bbdtMiddleTop, bbdtMiddleBottom, bbdtCenter, bbdtStretch, bbdtTitle, bbdtCustom
};

enum TPageSignMarkerDrawPos : std::uint8_t
{
    ssdpPageLeftTop, ssdpPageLeftMiddle, ssdpPageLeftBottom, ssdpPageMiddleTop, ssdpPageMiddleMiddle,
    ssdpPageMiddleBottom, ssdpPageRightTop, ssdpPageRightMiddle, ssdpPageRightBottom, ssdpRightTop,
    ssdpRightMiddle, ssdpRightBottom, ssdpMiddleTop, ssdpMiddleMiddle, ssdpMiddleBottom, ssdpLefTop,
    ssdpLeftMiddle, ssdpLefBottom
};

enum TZvkDrawOrder : std::uint8_t { jdoNormal, jdoBottom, jdoTop };

// Which pages receive an image. The cases that name the last page can only be decided with the
// page count, which is why TrecDrawToPagesInfo::IncludePage takes it beside the page index.
enum TZvkDrawToPages : std::uint8_t
{
    dtpAllPage, dtpFirstPageOnly, dtpLastPageOnly, dtpFirstPageAndLastPage, dtpExcluedFirstPage,
    dtpExcluedLastPage, dtpExcluedFirstPageAndLastPage, dtpOdd, dtpEven, dtpCustom
};

// One palette for highlighted display, with four switches of its own, so choosing another group
// changes colours and switches together.
struct TrecZvk4HighlightedColorGroup
{
    // Value-initialised to 0, which as ARGB is fully transparent black, so a freshly built group
    // is not yet a usable palette. The working colours come from DefaultColorGroup.
    std::array<TGPColor, ScoreElementTypeCount> Colors{};
    bool XiFen_TitleBlock = true;
    bool XiFen_Melody = true;
    bool XiFen_Lyric = true;
    bool XiFen_Part = true;
};

struct TrecZvk4ApplicationOptions_Page_Color
{
    // Colours are ARGB with alpha in the top byte: 0xFFFFFFFF is opaque white and 0xFF000000
    // opaque black. The alpha must be written out, since 0x000000 alone would be fully transparent
    // and CheckError reports a 0 here or in the foreground as an error.
    TGPColor Color_BackGnd_NonHighlightedMode = 0xFFFFFFFF;
    TGPColor Color_ForeGnd_NonHighlightedMode = 0xFF000000;
    TGPColor Color_SongName_NonHighlightedMode = 0xFF000000;
    TGPColor Color_TitleBlockOther_NonHighlightedMode = 0xFF000000;
    TGPColor Color_Lyrics_NonHighlightedMode = 0xFF000000;
    // Selects one entry of HighlightedMode_ColorGroups, so the valid range is 0 to 3.
    std::int32_t HighlightedMode_ColorGroupIndex = 0;
    bool HighlightedMode_bBackGndIsGradientFill = true;
    std::array<QString, ScoreElementTypeCount> HighlightedMode_ScoreElementTypeArray_Name;
    std::array<TrecZvk4HighlightedColorGroup, HighlightedColorGroupCount> HighlightedMode_ColorGroups;

    // The name and group arrays have no useful initial values of their own, so the constructor has
    // to fill them through SetToDefault. For that reason SetToDefault must assign the fields in
    // place: replacing *this with a new object, as several simpler structs here do, would call
    // this constructor again without end.
    TrecZvk4ApplicationOptions_Page_Color() { SetToDefault(); }
    void SetToDefault();
    void NonHighlightModeColor_SetToDefault();
    void HighlightModeColor_SetToDefault();
    // The default group colours, as stored by HighlightModeColor_SetToDefault.
    static TrecZvk4HighlightedColorGroup DefaultColorGroup(int AGroupIndex);
    static QString DefaultElementName(TZvk5ScoreElementTypeForHilightedMode AType);
    // 1: foreground or background is 0; else 0 when they differ, 2 equal and not white,
    // 3 both white. Only 1 is an error.
    int CheckError() const;

    TGPColor NonHighlightedMode_GetColor_BackGnd() const { return Color_BackGnd_NonHighlightedMode; }
    TGPColor NonHighlightedMode_GetColor_ForeGnd() const { return Color_ForeGnd_NonHighlightedMode; }
    TGPColor NonHighlightedMode_GetColor_TitleSongName() const { return Color_SongName_NonHighlightedMode; }
    TGPColor NonHighlightedMode_GetColor_TitleOther() const { return Color_TitleBlockOther_NonHighlightedMode; }
    TGPColor NonHighlightedMode_GetColor_Lyrics() const { return Color_Lyrics_NonHighlightedMode; }
    void NonHighlightedMode_SetColor_BackGnd(TGPColor AColor) { Color_BackGnd_NonHighlightedMode = AColor; }
    void NonHighlightedMode_SetColor_ForeGnd(TGPColor AColor) { Color_ForeGnd_NonHighlightedMode = AColor; }
    void NonHighlightedMode_SetColor_TitleSongName(TGPColor AColor) { Color_SongName_NonHighlightedMode = AColor; }
    void NonHighlightedMode_SetColor_TitleOther(TGPColor AColor) { Color_TitleBlockOther_NonHighlightedMode = AColor; }
    void NonHighlightedMode_SetColor_Lyrics(TGPColor AColor) { Color_Lyrics_NonHighlightedMode = AColor; }

    int HighlightedMode_GetGourpIndex() const { return HighlightedMode_ColorGroupIndex; }
    void HighlightedMode_SetGroupIndex(int AValue);
    bool HighlightedMode_GetBackGndIsGradientFill() const { return HighlightedMode_bBackGndIsGradientFill; }
    void HighlightedMode_SetBackGndIsGradientFill(bool AValue) { HighlightedMode_bBackGndIsGradientFill = AValue; }
    // The switches are stored per group but these calls take no group argument;
    // HighlightedMode_ColorGroupIndex is what tells the groups apart.
    bool HighlightedMode_GetXiFen_TitleBlock() const;
    bool HighlightedMode_GetXiFen_Melody() const;
    bool HighlightedMode_GetXiFen_Lyric() const;
    bool HighlightedMode_GetXiFen_Part() const;
    void HighlightedMode_SetXiFen_TitleBlock(bool AValue);
    void HighlightedMode_SetXiFen_Melody(bool AValue);
    void HighlightedMode_SetXiFen_Lyric(bool AValue);
    void HighlightedMode_SetXiFen_Part(bool AValue);
    TGPColor HighlightedMode_GetColor(TZvk5ScoreElementTypeForHilightedMode AElementType) const;
    void HighlightedMode_SetColor(TZvk5ScoreElementTypeForHilightedMode AElementType, TGPColor AColor);

    TGPColor HighlightedMode_GetColor_Melody() const { return HighlightedMode_GetColor(setMelody); }
    // The brace has no element type of its own and borrows the melody colour, so setting setMelody
    // recolours both.
    TGPColor HighlightedMode_GetColor_Brace() const { return HighlightedMode_GetColor(setMelody); }
    TGPColor HighlightedMode_GetColor_Barline() const { return HighlightedMode_GetColor(setBarline); }
    TGPColor HighlightedMode_GetColor_Text() const { return HighlightedMode_GetColor(setText); }
    TGPColor HighlightedMode_GetColor_SinglePart_OtherSymbol() const { return HighlightedMode_GetColor(setSinglePart_OtherSymbol); }
    TGPColor HighlightedMode_GetColor_SinglePart_AccompMelody() const;
    TGPColor HighlightedMode_GetColor_SinglePart_OftenSymbol() const;
    TGPColor HighlightedMode_GetColor_SinglePart_FingerSymbol() const;
    // Only verses 2 and 3 have element types of their own beside setLyric, so the verse number has
    // to be mapped onto those few colours.
    TGPColor HighlightedMode_GetColor_Lyric(int LyricVerseNumber) const;
    // Needs the number of parts as well as the index, because the element types for several parts
    // are named for a four-part layout and cover parts 2 to 4 only.
    TGPColor HighlightedMode_GetColor_MultiPart(int PartsCount, int PartIndex) const;

    // Colours of the current display mode (the shared state's highlighted mode).
    TGPColor GetColor_BackGnd() const;
    TGPColor GetColor_TitleBlock_Title() const;
    TGPColor GetColor_TitleBlock_Other() const;
    TGPColor GetColor_PageNumber() const;

    // ABase is the offset of this record inside AImage. ReadFrom must be given the same base and
    // follow the same layout, so change the two together.
    void WriteTo(TZvkByteImage& AImage, int ABase) const;
    void ReadFrom(const TZvkByteImage& AImage, int ABase);
};

// CustomPos_Pos and CustomPos_Scale carry meaning only while AType is bbdtCustom. They stay in
// place when another type is chosen, and SetToDefault puts them back to the origin and a scale of
// 1.
struct TrecPageBkGndBmpDrawPosInfo
{
    TPageBkGndBmpDrawPosType AType = bbdtStretch;
    TGPPointF CustomPos_Pos{0.0f, 0.0f};
    TGPPointF CustomPos_Scale{1.0f, 1.0f};

    void SetToDefault() { *this = TrecPageBkGndBmpDrawPosInfo(); }
};

struct TrecZvk4ApplicationOptions_Page_BkImage
{
    bool bEnable = false;
    QString ImageFile;
    TrecPageBkGndBmpDrawPosInfo DrawPos;
    std::uint8_t Transparency = 30;
    bool bUseTransparentColor = false;
    // The byte order is the reverse of TGPColor: pure red is 0x000000FF here but 0xFFFF0000 there.
    // Swap red and blue and set the alpha before comparing the two kinds.
    std::uint32_t TransparentColor = 0x00FFFFFF; // TColor, 0x00BBGGRR

    // SetToDefault runs from the constructor, so it must set the fields directly and not assign a
    // newly constructed object.
    TrecZvk4ApplicationOptions_Page_BkImage() { SetToDefault(); }
    void SetToDefault();
    QString GetImageFile() const { return ImageFile; }
    void SetImageFile(const QString& Value);
    void WriteTo(TZvkByteImage& AImage, int ABase) const;
    void ReadFrom(const TZvkByteImage& AImage, int ABase);
};

struct TrecZvk4ApplicationOptions_Page_WaterMarker
{
    bool bEnable = false;
    QString Text = QStringLiteral("SoVerse");
    // The alpha byte 0x30 is 48 of 255, so the default is a mid grey of about 19 percent opacity.
    TGPColor Color = 0x30808080;
    float Scale = 1.0f;

    // Copies a fresh object, which makes the field initialisers above the single place where the
    // defaults are kept. This works because the struct has no constructor that calls back here.
    void SetToDefault() { *this = TrecZvk4ApplicationOptions_Page_WaterMarker(); }
    QString GetText() const { return Text; }
    void SetText(const QString& Value);
    void WriteTo(TZvkByteImage& AImage, int ABase) const;
    void ReadFrom(const TZvkByteImage& AImage, int ABase);
};

struct TrecZvk4ApplicationOptions_Page_HeadAndFoot
{
    bool bEnable = false;
    // A template, not the text that is printed: the names in braces are placeholders, and
    // GetRealTextFromInitText builds the text for one page from it.
    QString Text = QStringLiteral("《{SongName}》 总{TotalPages}页，第{PageNumber}页");
    std::int32_t LocateType = 1;

    void SetToDefault() { *this = TrecZvk4ApplicationOptions_Page_HeadAndFoot(); }
    QString GetText() const { return Text; }
    void SetText(const QString& Value);
    // Splits the single stored LocateType into a top-or-bottom flag and an alignment, returned
    // through the two reference parameters.
    static void GetParamsFromLocationType(int ALocationType, bool& AbAtTop, int& AAlign);
    static QString GetRealTextFromInitText(const QString& InitText, int TotalPages, int PageIndex,
                                           const QString& FileName, const QString& SongName);
    // The starting page number has no field of its own; it is carried within the template text.
    // Reading it means parsing that text, and SetStartPageNumberToInitText returns a changed copy
    // which the caller has to store back.
    static int GetStartPageNumberFromInitText(const QString& InitText);
    static QString SetStartPageNumberToInitText(const QString& OldInitText, int NewStartPageNumber);
    void WriteTo(TZvkByteImage& AImage, int ABase) const;
    void ReadFrom(const TZvkByteImage& AImage, int ABase);
};

struct TrecZvk4ApplicationOptions_Page_SignMarker
{
    bool bEnable = false;
    QString ImageFile;
    TPageSignMarkerDrawPos DrawPos = ssdpRightBottom;
    float Scale = 1.0f;

    // As with the background image, SetToDefault is called from here and so must not build a new
    // object of this type.
    TrecZvk4ApplicationOptions_Page_SignMarker() { SetToDefault(); }
    void SetToDefault();
    QString GetImageFile() const { return ImageFile; }
    void SetImageFile(const QString& Value);
    void WriteTo(TZvkByteImage& AImage, int ABase) const;
    void ReadFrom(const TZvkByteImage& AImage, int ABase);
};

// Position of one further image. Unlike the background's position it has no scale, which sits in
// the image struct itself and so can go with any position type.
struct TrecPageBkGndBmpDrawPosInfo_ForAnyImage
{
    TPageBkGndBmpDrawPosType AType = bbdtLefTop;
    TGPPointF CustomPos{0.0f, 0.0f};
    bool bForLayout = false;
    TZvkDrawOrder DrawOrder = jdoBottom;

    void SetToDefault() { *this = TrecPageBkGndBmpDrawPosInfo_ForAnyImage(); }
    bool IsCustom() const { return AType == bbdtCustom; }
};

// A page selection. CustomPage counts only with dtpCustom and is a page index, so the two
// Initialize calls set both fields at once and leave no stale page behind.
struct TrecDrawToPagesInfo
{
    TZvkDrawToPages AType = dtpAllPage;
    std::int32_t CustomPage = 0;

    void SetToDefault() { InitializeToAllPage(); }
    void InitializeToAllPage() { AType = dtpAllPage; CustomPage = 0; }
    void InitializeToCustomPage(int APageIndex) { AType = dtpCustom; CustomPage = APageIndex; }
    bool IncludePage(int APageIndex, int APageCount) const;
};

struct TrecZvk4ApplicationOptions_Page_AnyImage
{
    bool bEnable = false;
    QString ImageFile;
    std::uint8_t Transparency = 100;
    bool bUseTransparentColor = false;
    std::uint32_t TransparentColor = 0x00FFFFFF; // TColor
    TGPPointF Scale{1.0f, 1.0f};
    TrecPageBkGndBmpDrawPosInfo_ForAnyImage DrawPos_WithinPage;
    TrecDrawToPagesInfo PagesInfo;

    void SetToDefault() { *this = TrecZvk4ApplicationOptions_Page_AnyImage(); }
    // The defaults have bEnable false and no file name, so a reset item already fails IsValid.
    void SetToInvalid() { SetToDefault(); }
    QString GetImageFile() const { return ImageFile; }
    void SetImageFile(const QString& AFileName);
    QString GetImageFileWithFullPath() const;
    // Checks the settings only: an item with a file name is valid even if that file cannot be
    // opened.
    bool IsValid() const { return bEnable && !ImageFile.isEmpty(); }
    bool DrawOrderIsBottom() const { return DrawPos_WithinPage.DrawOrder == jdoBottom; }
    // Joins jdoNormal and jdoTop, so each image falls into exactly one of two groups. A default
    // item belongs to the bottom group.
    bool DrawOrderIsNormalOrTop() const { return !DrawOrderIsBottom(); }
    void WriteTo(TZvkByteImage& AImage, int ABase) const;
    void ReadFrom(const TZvkByteImage& AImage, int ABase);
};

// A fixed set of slots with a switch for the whole set, separate from the bEnable of each item.
// IsValid on an item does not look at the common switch.
struct TrecZvk4ApplicationOptions_Page_AnyImage_Array
{
    static constexpr int ItemCount = 8;
    bool bEnable = false;
    std::array<TrecZvk4ApplicationOptions_Page_AnyImage, ItemCount> Items;

    void SetToDefault() { bEnable = false; ClearItems(); }
    // Leaves the choice of the common switch to the caller; SetToDefault clears that first and
    // then calls this.
    void ClearItems();
    // Indexes 0..6; others give a default item or change nothing.
    TrecZvk4ApplicationOptions_Page_AnyImage GetItem(int AItemIndex) const;
    void SetItem(int AItemIndex, const TrecZvk4ApplicationOptions_Page_AnyImage& AItem);
    void WriteTo(TZvkByteImage& AImage, int ABase) const;
    void ReadFrom(const TZvkByteImage& AImage, int ABase);
};

struct TrecZvk4ApplicationOptions_Page
{
    TrecZvk4ApplicationOptions_Page_Color Color;
    TrecZvk4ApplicationOptions_Page_BkImage BkImage;
    TrecZvk4ApplicationOptions_Page_WaterMarker WaterMarker;
    TrecZvk4ApplicationOptions_Page_HeadAndFoot HeadAndFoot;
    TrecZvk4ApplicationOptions_Page_SignMarker SignMarker;
    TrecZvk4ApplicationOptions_Page_AnyImage_Array AnyImages;

    // A fixed figure for the stored record, unrelated to sizeof, which depends on the platform and
    // on the size of a QString handle.
    static constexpr int StoredSize = 8396;

    void SetToDefault();
    TGPColor GetColor_WaterMark(bool bForPDF) const;
    void WriteTo(TZvkByteImage& AImage, int ABase) const;
    void ReadFrom(const TZvkByteImage& AImage, int ABase);
};

// Where an image of size AImageSize goes on a page bitmap of APageSize pixels; for bbdtTitle
// the first tile, from which the tiles repeat over the whole bitmap. ACustomPosPixels is the
// custom position already in pixels. An empty rectangle when either size is empty.
QRect PageBkGndImage_GetDrawRect(const TrecPageBkGndBmpDrawPosInfo& ADrawPos, const QSize& APageSize,
                                 const QSize& AImageSize, const QPoint& ACustomPosPixels);

// The page background bitmap (32-bit ARGB); a null image when nothing is to be drawn.
bool CreatePageBkGndImage(int Width, int Height, const TrecZvk4ApplicationOptions_Page& APage, QImage& ABitmap);
