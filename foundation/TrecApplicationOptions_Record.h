/*
 * Declares the recording options as nested value records whose member initialisers are the
 * defaults, so most SetToDefault methods just assign a fresh object. TrecApplicationOptions_Record
 * is the root: its WriteTo and ReadFrom pass the image down to the sub-records, each with its own
 * base offset. The pad, cover and watermark records hold texts with escapes, which setters shorten
 * and GetReal methods unescape. The main window arrangement and the pack level stand apart from
 * that stored block.
 */
#pragma once

#include "platform/GPTypes.h"

#include <QString>
#include <cstdint>

// A forward declaration is enough, because the records take the image by reference and use it in
// the .cpp file.
class TZvkByteImage;

// Screen recording options and the video post-processing parameters. The stored records
// write themselves into the options file image at a base offset.

enum TFFmpegRecordScreenType : std::uint8_t { frstNormal, frstVideoOnly, frstAudioOnly };
// Written to the image as one byte, so existing values must keep their numbers. ReadFrom treats
// sarrCustom as the highest; an enumerator added after it must become the limit there.
enum TScreenAreaRangeForRecording : std::uint8_t { sarrMinimize, sarrScoreArea, sarrCustom };
enum TFFmpegRecordAudioType : std::uint8_t { fratSystemOnly, fratMicrophoneOnly, fratSystemAndMicrophone };
// Stored as one byte as well, with rswmpRightBottom (9) as the highest value that ReadFrom
// accepts.
enum TVideoWatermarkPos : std::uint8_t
{
    rswmpFull, rswmpLeftTop, rswmpLeftMiddle, rswmpLeftBottom, rswmpMiddleTop, rswmpMiddleMiddle,
    rswmpMiddleBottom, rswmpRightTop, rswmpRightMiddle, rswmpRightBottom
};
enum TAreaShapeForRecordScreen : std::uint8_t { asrsVert, asrsHorz };
enum TWHRatioTypeForRecordScreen : std::uint8_t { wfrs9_9, wfrs12_9, wfrs16_9, wfrs18_9, wfrs21_9 };

// Longest stored text of a short text field.
constexpr int ZvkCharArray1_MaxLength = 300;
// 300 units and one spare, two bytes each: 301 * 2 = 602. The WriteTo and ReadFrom methods spell
// the resulting offsets out as numbers, so changing this constant does not move them.
constexpr int ZvkCharArray1_Bytes = 602;

// A window rectangle in pixels (left, top, right, bottom).
struct TrecApplicationOptions_Record_Rect
{
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
    friend bool operator==(const TrecApplicationOptions_Record_Rect&, const TrecApplicationOptions_Record_Rect&) = default;
};

struct TrecApplicationOptions_Record_ParamsWhenRangeIsCustom
{
    TrecApplicationOptions_Record_Rect RecordFrameRect{0, 0, 360, 360};
    TrecApplicationOptions_Record_Rect WorkArea{0, 0, 720, 720};
    float DpiScale = 1.0f;
    bool bSingleLine = false;
    // An A4 page in portrait, in millimetres.
    TGPSizeF PageSize_mm{210.0f, 297.0f};
    float ViewScale = 1.0f;
    bool bMainFormMaximize = false;
    TrecApplicationOptions_Record_Rect MainFormBounds{0, 0, 720, 720};
    bool bHideOperationPanel = false;
    bool bHideToolBar = false;

    void SetToDefault() { *this = TrecApplicationOptions_Record_ParamsWhenRangeIsCustom(); }
    void WriteTo(TZvkByteImage& AImage, int ABase) const;
    void ReadFrom(const TZvkByteImage& AImage, int ABase);
};

struct TrecApplicationOptions_Record_Others
{
    bool bDrawMouse = false;
    std::int32_t FPS = 20;
    TFFmpegRecordAudioType RecordAudioType = fratSystemOnly;
    std::int32_t DelayForFFmpeg = 500;
    bool bNoTitle_WhenGetTotalLineRect = false;
    std::int32_t ModeForMinimizeRecordAreaX = 1;
    bool bShowRegionFrame = true;
    bool bAudioUseAAC = true;
    bool bAudioLossless = false;
    bool bVideoLossless = false;

    void SetToDefault() { *this = TrecApplicationOptions_Record_Others(); }
    void WriteTo(TZvkByteImage& AImage, int ABase) const;
    void ReadFrom(const TZvkByteImage& AImage, int ABase);
};

// The members are public, so assigning a text directly skips the 300-unit cut that the setters
// make. The initial flags and colours equal those of preset 0.
struct TrecVideoPadInfo
{
    QString TopText = QStringLiteral("TopText");
    QString BottomText = QStringLiteral("SoVerse动态谱");
    QString WatermarkText = QStringLiteral("Created by SoVerse");
    bool bWithLeftRightBar = true;
    bool bTextStroke = false;
    TGPColor ColorPad = 0xFF008080;
    TGPColor ColorText = 0xFFFFFFFF;
    TGPColor ColorStroke = 0xFFFFFFFF;
    bool bWatermarkIsDiagonal = true;

    void SetToDefault();
    // Returns the text with its escapes, the form to edit and store; GetRealTopText gives the form
    // to show.
    QString GetTopText() const { return TopText; }
    QString GetBottomText() const { return BottomText; }
    QString GetWatermarkText() const { return WatermarkText; }
    void SetTopText(const QString& Value);
    void SetBottomText(const QString& Value);
    void SetWatermarkText(const QString& Value);
    QString GetRealTopText() const;
    QString GetRealBottomText() const;
    QString GetRealWatermarkText() const;
    void InitializeToPreset(int APresetIndex);
    void WriteTo(TZvkByteImage& AImage, int ABase) const;
    void ReadFrom(const TZvkByteImage& AImage, int ABase);
};

struct TrecVideoCoverInfo
{
    QString IntroText = QStringLiteral("SoVerse动态谱");
    QString TitleText = QStringLiteral("TitleText");
    QString AuthorText = QStringLiteral("Created by SoVerse");
    QString WatermarkText = QStringLiteral("WatermarkText");
    TGPColor Color_BkGnd = 0xFF000000;
    TGPColor Color_Title = 0xFFFFFF00;
    TGPColor Color_Intro = 0xFFFFFFFF;
    TGPColor Color_Author = 0xFF808080;
    bool bWithWatermarkForMainbody = false;
    bool bUseDocTitleFont = false;

    // Valid preset indexes are 0 to 17. GetDefaultPreset uses this as the bound for its text
    // table, so it must equal the 11 colour rows plus the 7 texts.
    static constexpr int PresetCount = 18;

    void SetToDefault();
    QString GetIntroText() const { return IntroText; }
    QString GetTitleText() const { return TitleText; }
    QString GetAuthorText() const { return AuthorText; }
    void SetIntroText(const QString& Value);
    void SetTitleText(const QString& Value);
    void SetAuthorText(const QString& Value);
    QString GetRealIntroText() const;
    QString GetRealTitleText() const;
    QString GetRealAuthorText() const;

    // A record whose four colours are those of the preset (0 for an unknown index).
    static TrecVideoCoverInfo GetDefaultPreset(int APresetIndex);
    // Replaces the four colours and leaves texts and flags as they are.
    void InitializeToPreset(int APresetIndex);
    // "AA,RRGGBB,RRGGBB,RRGGBB,RRGGBB": background alpha and colour, intro, title, author.
    QString ColorDataToText() const;
    // Accepts a trailing // remark and further fields after the fifth. On false the colours are
    // unchanged.
    bool FromColorDataText(const QString& AColorDataText);
    // The preset file "VideoCoverPresets.txt" in the program folder.
    static QString PresetFileName();
    bool LoadPresetFromFile(int APresetIndex);
    static bool SaveAllDefaultPresetsToFile();

    void WriteTo(TZvkByteImage& AImage, int ABase) const;
    void ReadFrom(const TZvkByteImage& AImage, int ABase);
};

struct TrecVideoWatermarkInfo
{
    QString Text;
    // Red with an alpha of 0x19, which is 25 of 255 or about 10 percent, close to the 0.1 of
    // ImageAlphaCoef.
    TGPColor TextColor = 0x19FF0000;
    float TextScale = 1.0f;
    QString ImageFile;
    TVideoWatermarkPos ImagePos = rswmpFull;
    float ImageZoomCoef = 1.0f;
    float ImageAlphaCoef = 0.1f;

    void SetToDefault() { *this = TrecVideoWatermarkInfo(); }
    QString GetText() const { return Text; }
    void SetText(const QString& Value);
    QString GetRealText() const;
    QString GetImageFile() const { return ImageFile; }
    void SetImageFile(const QString& Value);
    void WriteTo(TZvkByteImage& AImage, int ABase) const;
    void ReadFrom(const TZvkByteImage& AImage, int ABase);
};

struct TrecRecordScreenPostProcessParams
{
    TrecVideoPadInfo PadInfo;
    TrecVideoCoverInfo CoverInfo;
    TrecVideoWatermarkInfo WatermarkInfo;

    void SetToDefault();
    void WriteTo(TZvkByteImage& AImage, int ABase) const;
    void ReadFrom(const TZvkByteImage& AImage, int ABase);
};

struct TrecApplicationOptions_Record
{
    // SetToDefault in the .cpp file sets these two enums by name, so a new default has to be
    // entered in both places.
    TFFmpegRecordScreenType RecordScreenType = frstNormal;
    TScreenAreaRangeForRecording ScreenAreaRangeForRecording = sarrMinimize;
    TrecApplicationOptions_Record_ParamsWhenRangeIsCustom ParamsWhenRecordRangeIsCustom;
    TrecRecordScreenPostProcessParams LastPostProcessParams;
    TrecApplicationOptions_Record_Others Others;

    // Bytes the whole record takes in the image: Others starts at 5556 and is 28 long.
    static constexpr int StoredSize = 5584;

    void SetToDefault();
    bool IsRecordScreenTypeAudioOnly() const { return RecordScreenType == frstAudioOnly; }
    // Audio-only recording needs no frame, whatever bShowRegionFrame says; the flag counts for the
    // other two types.
    bool NeedRegionFrame() const { return !IsRecordScreenTypeAudioOnly() && Others.bShowRegionFrame; }
    bool RecordAreaRangeIsCustom() const { return ScreenAreaRangeForRecording == sarrCustom; }
    void WriteTo(TZvkByteImage& AImage, int ABase) const;
    void ReadFrom(const TZvkByteImage& AImage, int ABase);
};

// How the main window is arranged before recording (not stored).
struct TrecParam_AdjustMainFormForRecordScreen
{
    bool bShowOperationPanel = true;
    bool bShowToolBar = true;
    // Starts at the score area, whereas the stored options start at sarrMinimize.
    TScreenAreaRangeForRecording Range = sarrScoreArea;
    std::int32_t ModeForMinimizeRecordAreaX = 1;
    bool bScaleScoreToFitPageWidth = false;
    // With wfrs16_9 below, the default vertical shape makes GetWHRatio return 0.5625.
    TAreaShapeForRecordScreen AreaShape = asrsVert;
    TWHRatioTypeForRecordScreen WHRatioType = wfrs16_9;
    float SizeFactor = 1.0f;

    void SetToDefault() { *this = TrecParam_AdjustMainFormForRecordScreen(); }
    float GetSizeFactor() const { return SizeFactor; }
    // Width over height of the recorded area; the reciprocal for a vertical shape.
    float GetWHRatio() const;
};

// The pack dialog's video compression level (0..3) and its x264 constant rate factor.
int PackVideoLevelToCRF(int Level);
void PackVideoLevel_SetToDefault(std::uint8_t& Level);
