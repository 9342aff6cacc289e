/*
 * Holds the playback settings as nested plain structs whose member initialisers are the defaults,
 * so most resets just assign a new object. TrecApplicationOptions_Play is the root; below it the
 * advanced options join the DirectMusic, indicator and recording parts. WriteTo and ReadFrom pass
 * down this tree with a growing base offset, and reset and chorus calls go the same way.
 * GetIndicatorPos reduces the indicator flags to a single mode, which is derived and not stored.
 */
#pragma once

#include "foundation/TrecApplicationOptions_Record.h"
#include "platform/GPTypes.h"

#include <QString>
#include <cstdint>

// A forward declaration is enough, as the image is only passed by reference here.
class TZvkByteImage;

// Playback options: output device choice, DirectMusic settings, the playing indicator and
// the recording options.

enum TPlayIndicatorShape : std::uint8_t { pisVertBar, pisHorzBar };
// Saved as its number, so reordering would change the meaning of stored options. ReadFrom takes
// the last enumerator as its upper limit; one added after it needs that limit raised.
enum TPlayIndicatorWidthType : std::uint8_t { piwtFat, piwtNormal, piwtNarrow };
// Saved as its number too, with pihtShortest as the highest accepted value.
enum TPlayIndicatorHeightType : std::uint8_t { pihtLong, pihtShort, pihtShortest };
enum TIndicatorPosMode : std::uint8_t
{
    ipmSmooth_Exactly, ipmSmooth_AverageMeasure, ipmSmooth_AverageBeat, ipmJump_EveryNote,
    ipmJump_EveryNoteAndRightLine, ipmJump_EveryBeat_8th, ipmJump_EveryBeat_4th, ipmJump_EveryBeat_4thDot
};

// Carries the movement mode that GetIndicatorPos works out; a new object starts as exact smooth
// movement.
struct TrecIndicatorPos
{
    TIndicatorPosMode Mode = ipmSmooth_Exactly;

    bool IsExactly() const { return Mode == ipmSmooth_Exactly; }
    bool IsAverage_Measure() const { return Mode == ipmSmooth_AverageMeasure; }
    bool IsAverage_Beat() const { return Mode == ipmSmooth_AverageBeat; }
    // True for the three beat modes with their step in quarter notes.
    bool IsEveryBeat_Detail(float& DV) const;
    void SetToExactly() { Mode = ipmSmooth_Exactly; }
    void SetToEveryNoteAndRightLine() { Mode = ipmJump_EveryNoteAndRightLine; }
    // Same result as SetToExactly: an attached branch uses exact smooth movement whatever mode was
    // set before.
    void SetToAttachBranch() { SetToExactly(); }
};

// Three numbers stored as 32-bit integers at the start of the advanced block and read back without
// a range check here.
struct TrecApplicationOptions_DirectMusic
{
    std::int32_t ReverbType = 2;
    std::int32_t VolumeAdjustType = 1;
    std::int32_t LatencyType = 0;

    void SetToDefault() { *this = TrecApplicationOptions_DirectMusic(); }
};

// Text and image settings used with the horizontal bar. They are kept apart from the vertical
// ones, so switching the shape loses neither set.
struct TrecApplicationOptions_PlayIndicator_Others_TextAndImage_ForHorzBar
{
    bool bEnableText = false;
    QString Text = QStringLiteral("ZVK动态谱");
    bool bTextIsHorz = false;
    bool bEnableEffect = false;
    std::int32_t Effect = 0;
    bool bEnableImage = false;
    QString ImageFile;
    // A percentage; ReadFrom caps it at 100.
    std::uint8_t ImageTransparency = 20;
    bool bImageUseTransparentColor = true;

    void SetToDefault() { *this = TrecApplicationOptions_PlayIndicator_Others_TextAndImage_ForHorzBar(); }
    QString GetText() const { return Text; }
    void SetText(const QString& Value);
    QString GetImageFile() const { return ImageFile; }
    bool ImageIsValid() const;
    void WriteTo(TZvkByteImage& AImage, int ABase) const;
    void ReadFrom(const TZvkByteImage& AImage, int ABase);
};

// The vertical counterpart has its own text options and a default transparency of 30 instead of
// 20.
struct TrecApplicationOptions_PlayIndicator_Others_TextAndImage_ForVertBar
{
    bool bEnableText = false;
    QString Text = QStringLiteral("ZVK动态谱");
    bool bTextRotate = false;
    // Together with bEnableText this sets the bar width to the 1.8 coefficient, ahead of
    // WidthType.
    bool bYinZhang = false;
    bool bYinZhangIsEllispe = false;
    bool bEnableEffect = false;
    std::int32_t Effect = 0;
    bool bEnableImage = false;
    QString ImageFile;
    std::uint8_t ImageTransparency = 30;
    bool bImageUseTransparentColor = true;

    void SetToDefault() { *this = TrecApplicationOptions_PlayIndicator_Others_TextAndImage_ForVertBar(); }
    QString GetText() const { return Text; }
    void SetText(const QString& Value);
    QString GetImageFile() const { return ImageFile; }
    bool ImageIsValid() const;
    void WriteTo(TZvkByteImage& AImage, int ABase) const;
    void ReadFrom(const TZvkByteImage& AImage, int ABase);
};

struct TrecApplicationOptions_PlayIndicator_Others_TextAndImage
{
    TrecApplicationOptions_PlayIndicator_Others_TextAndImage_ForHorzBar HorzBar;
    TrecApplicationOptions_PlayIndicator_Others_TextAndImage_ForVertBar VertBar;

    void SetToDefault()
    {
        HorzBar.SetToDefault();
        VertBar.SetToDefault();
    }
};

// Finer settings of the indicator. Its defaults also serve ReadFrom as replacements for unusable
// enum and float values.
struct TrecApplicationOptions_PlayIndicator_Others
{
    TPlayIndicatorWidthType WidthType = piwtNormal;
    TPlayIndicatorHeightType HeightType = pihtLong;
    bool bSmoothScroll = true;
    bool bTiQianScroll = false;
    bool bEnableSkipIndicator = true;
    bool bEnablePassIndicator = true;
    // Alpha comes first: 0x26 is 38 of 255, so the red is about 15% opaque and the score stays
    // visible beneath it.
    TGPColor ColorMain = 0x26FF0000;
    TGPColor ColorSecondary = 0x260000FF;
    TrecApplicationOptions_PlayIndicator_Others_TextAndImage TextAndImage;
    float ScrollUpSpeedRatio = 1.0f;
    bool bDynamicScrollUpSpeed = true;
    std::int32_t RefreshInterval = 20;
    bool bUseFastRedraw = true;
    // Used only for smooth movement, where it takes priority over bAverageMoveBeat.
    bool bAverageMoveMeasure = false;
    bool bAverageMoveBeat = false;
    // Step of the jumping indicator in quarter notes; 0.5, 1 and 1.5 select a beat mode, and any
    // other value moves it by notes.
    float EveryBeat = 0.0f;
    bool bWithDarkLine = true;
    bool bWithJumpBall = false;
    bool bWithPrepareBeatCounter = true;
    bool bPrepareBeatCounterBackward = false;
    bool bPrepareBeatCounterWithVoice = false;
    bool bPrepareBeatCounterUseBallLight = false;
    bool bSimulateMousePointer = false;
    bool bAllowHide = true;
    bool bStrictCenterX = true;
    bool bStrictCenterY = true;
    bool bBeatPosForAllParts = true;
    bool bOverlay = false;
    bool bKaraOK = false;

    void SetToDefault() { *this = TrecApplicationOptions_PlayIndicator_Others(); }
    void ChorusMode_Modify();
    void WriteTo(TZvkByteImage& AImage, int ABase) const;
    void ReadFrom(const TZvkByteImage& AImage, int ABase);
};

// Shape and movement of the playing indicator, with the details in Others.
struct TrecApplicationOptions_PlayIndicator
{
    TPlayIndicatorShape Shape = pisVertBar;
    bool bSmoothMoveIndicator = false;
    bool bScrollUpSlowly = false;
    // On by default with bScrollUpSlowly off, so a new object reports vertical mode 1.
    bool bKeepIndicatorCenterAsPossible = true;
    TrecApplicationOptions_PlayIndicator_Others Others;

    void SetToDefault() { *this = TrecApplicationOptions_PlayIndicator(); }
    // ShapeStyle 0..3: vertical / vertical smooth / horizontal / horizontal smooth;
    // mode 0 plain, 1 kept centred, 2 scrolled up slowly.
    void InitializeToSimpleFangAn(int ShapeStyle, int MoveMode);
    // Resets all other indicator settings as well, so it is not suited to changing the style
    // alone.
    void SetFromStyleAndMode(int ShapeStyle, int VertMode) { InitializeToSimpleFangAn(ShapeStyle, VertMode); }
    void GetStyleAndMode(int& ShapeStyle, int& VertMode) const;
    float GetVertBarWidth() const;
    TrecIndicatorPos GetIndicatorPos() const;
    bool ShapeIsVert() const { return Shape == pisVertBar; }
    bool ShapeIsHorz() const { return Shape == pisHorzBar; }
    bool HeightTypeIsShort() const { return Others.HeightType == pihtShort; }
    bool HeightTypeIsShortest() const { return Others.HeightType == pihtShortest; }
    void ChorusMode_Modify();
    void WriteTo(TZvkByteImage& AImage, int ABase) const;
    void ReadFrom(const TZvkByteImage& AImage, int ABase);
};

struct TrecApplicationOptions_PlayAdvancedOptions
{
    TrecApplicationOptions_DirectMusic DirectMusic;
    TrecApplicationOptions_PlayIndicator Indicator;
    TrecApplicationOptions_Record aRecord;

    void SetToDefault();
    // Reaches only the indicator; DirectMusic and recording options stay unchanged.
    void ChorusMode_Modify() { Indicator.ChorusMode_Modify(); }
    void WriteTo(TZvkByteImage& AImage, int ABase) const;
    void ReadFrom(const TZvkByteImage& AImage, int ABase);
};

struct TrecApplicationOptions_Play
{
    bool bSoundAfterInsertSingleNote = true;
    bool bLimitTransposeRange = false;
    bool bHideAuxInfoWhenPlay = true;
    bool bComplexPlaySymbolAsAuxInfo = true;
    bool bTempoChangeSymbolAsAuxInfo = false;
    // When true this decides the output device, whatever bUseDirectMusic says.
    bool bUseBassMidi = false;
    bool bUseDirectMusic = true;
    bool bMouseClickAndPlay = false;
    bool bRecognizeExtendSymbol_Repeat = true;
    bool bRecognizeExtendSymbol_Articulation = false;
    TrecApplicationOptions_PlayAdvancedOptions AdvancedOptions;

    // Bytes of the whole stored block. The recording options begin at 12 + 2508 = 2520, which
    // leaves them 5584 bytes.
    static constexpr int StoredSize = 8104;

    void SetToDefault();
    // 0 SoundFont synthesiser, 1 DirectMusic, 2 system MIDI output.
    int GetItemIndexFromOutputDevice() const;
    // The two device flags should be set through this method so that they stay a pair that
    // GetItemIndexFromOutputDevice maps back to the same index.
    void UpdateOutputDeviceFromItemIndex(int ItemIndex);
    void WriteTo(TZvkByteImage& AImage, int ABase) const;
    void ReadFrom(const TZvkByteImage& AImage, int ABase);
};
