/*
 * Gathers settings into nested value structs whose member initialisers supply the starting values.
 * The small structs reset themselves by assigning a freshly built instance, so resetting an outer
 * one also resets the structs inside it. TrecZvk4ApplicationOptions_General holds them together
 * and is written to and read from a byte image at a base offset chosen by the caller. Several
 * metafile export switches share one integer there and are reached through accessors that agree on
 * fixed bit numbers.
 */
#pragma once

#include "foundation/TZvk4ViewScaleLevel.h"
#include "platform/GPTypes.h"

#include <QString>
#include <cstdint>

class TZvkByteImage;

// General editing, display and export options of the program.

enum TRightDotPosType : std::uint8_t { rdptAuto, rdptCenter, rdptFixed };
// The enumerators number upward from 0 in the order written, so inserting one in the middle
// changes the value of those after it.
enum TMultiPageOneColumnMode : std::uint8_t { mpocmNone, mpocmRecord, mpocmPlayRecord, mpocmEditPlayRecord };
enum TZvk5ResType : std::uint8_t { rtLow, rtMiddle, rtHigh, rtVeryHigh, rtCustom };

// A window position in pixels; (-1, -1) when none has been stored.
struct TrecZvk4ApplicationOptions_Point
{
    std::int32_t X = -1;
    std::int32_t Y = -1;
    // False for exactly (-1, -1). A position with one coordinate at -1, such as (-1, 50), still
    // counts as stored, which matters for windows placed partly off the screen.
    bool IsStored() const { return !(X == -1 && Y == -1); }
    friend bool operator==(const TrecZvk4ApplicationOptions_Point&, const TrecZvk4ApplicationOptions_Point&) = default;
};

struct TrecZvk4ApplicationOptions_LastStatus_MainForm
{
    bool bMaximized = false;
    TrecZvk4ApplicationOptions_Point Pos;
    std::int32_t cx = 0;
    std::int32_t cy = 0;
    bool bShowPanel = true;
    bool bPanelPosIsRight = false;
    bool bToggleToHealthCheck = false;

    // Assigning a new instance makes the member initialisers the source of the defaults, so a
    // field added with an initialiser is reset without a change here.
    void SetToDefault() { *this = TrecZvk4ApplicationOptions_LastStatus_MainForm(); }
    // These getters repeat the initialisers above as literals, so a changed default has to be
    // edited in both places.
    static bool GetDefaultValueForShowPanel() { return true; }
    static bool GetDefaultValueForPanelPosIsRight() { return false; }
    static bool GetDefaultValueForToggleToHealthCheck() { return false; }
};

struct TrecZvk4ApplicationOptions_LastStatus_FloatToolForm
{
    bool bShow = true;
    TrecZvk4ApplicationOptions_Point Pos;

    void SetToDefault() { *this = TrecZvk4ApplicationOptions_LastStatus_FloatToolForm(); }
    static bool GetDefaultValueForShow() { return true; }
};

struct TrecZvk4ApplicationOptions_WindowsPosAndSize
{
    bool bKeepLastWindowPosAndSizeWhenStartup = true;
    TrecZvk4ApplicationOptions_LastStatus_MainForm LastStatus_MainForm;
    bool bShowStartWorkWindowWhenStartup = true;
    TrecZvk4ApplicationOptions_LastStatus_FloatToolForm LastStatus_FloatToolForm;

    void SetToDefault() { *this = TrecZvk4ApplicationOptions_WindowsPosAndSize(); }
};

struct TrecZvk4ApplicationOptions_KeyDefine
{
    bool bToggleDVGroupIsTAB = false;
    bool bUseOldToggleDVGroupOrder = false;
    bool bNoteKeysHaveFourOctave = false;

    void SetToDefault() { *this = TrecZvk4ApplicationOptions_KeyDefine(); }
};

struct TrecZvk5ResInfo
{
    TZvk5ResType ResType = rtMiddle;
    float DPIOfCustum = 72.0f;
    // Millimetres, A4 upright by default. At 72 DPI this page measures 72 x 210 / 25.4, about
    // 595.3, by 72 x 297 / 25.4, about 841.9 pixels.
    TGPSizeF PageSize{210.0f, 297.0f};

    float GetDPI() const;
    // DPI x page size / 25.4 in each direction.
    TGPSizeF GetPixelSize() const;
    void CheckDPIOfCustom();
};

struct TrecZvk4FormInfo_SelectFormatAndRes
{
    // 0 PNG, 1 PNG with transparency, 2 GIF, 3 JPEG, 4 BMP, 5 TIFF.
    std::int32_t FileFormat = 0;
    TrecZvk5ResInfo ResInfo;

    static QString GetExtNameFromFileFormat(int AFileFormat);
    // Format 1 alone counts as transparent. GIF, format 2, reports false although the format
    // itself can hold a transparent colour.
    bool IsTransparent() const { return FileFormat == 1; }
};

struct TrecZvk4ApplicationOptions_General
{
    bool bHideAuxInfoWhenStartup = false;
    TrecZvk4ApplicationOptions_WindowsPosAndSize LastWindowsState;
    // This starting value is a fixed 100%, while GetDefaultViewScaleLevelWhenStartup takes no
    // account of it and depends on the screen.
    TZvk4ViewScaleLevel ViewScaleLevelWhenStartup = vslPercent100;
    float LastCustomViewScale = 1.0f;
    TrecZvk4ApplicationOptions_KeyDefine KeyDefine;
    bool bPopupMenuForDVGroupShortCutKey = true;
    bool bAutoInsertBarline = false;
    bool bFontSizeUnitIsPoint_WhenDisplay = false;
    bool bFangZiAlwaysOcupy = true;
    bool bFangZiUseOldStyle = false;
    TRightDotPosType RightDotPos = rdptAuto;
    bool bUnderlineAlignToRightDots = true;
    bool bCompactUnderlineWidth = true;
    bool bCompactArcWidth = false;
    bool bRightlineForceUseNormalStyle = false;
    bool bShortenGraceTailer = false;
    bool bUseSmallAcciental = false;
    bool bUseSmallGrace = false;
    bool bUseBoldHuanQi = false;
    bool bRecognizeLyricChenCi = false;
    bool bFangZiCanEndsWithMoreTypeBarline = false;
    std::int32_t DynamicSize = 1;
    bool bUnderlineKeepConnectAsPossible = true;
    bool bBranchAutoAlignUseNewMethod = true;
    bool bNoFolderWhenExport = false;
    bool bModifyOffsetWhenLocalPrint = true;
    // Packed switches, one bit for each bool accessor below. The initial 0x4200 is 0x4000 +
    // 0x0200, so bits 14 (clip rectangle) and 9 (layout rectangle for the whole page) start on,
    // and bits 8, 10 and 11 start off.
    std::int32_t ExportEmf_Type = 0x4200;
    std::int32_t ExportEmf_FillBkGnd = 0;
    TrecZvk4FormInfo_SelectFormatAndRes DefaultParamsForExportImage;
    float ScaleForKeyAndMeter = 1.0f;
    float ScaleForTempo = 1.0f;
    float ScaleForPureNote = 1.0f;
    float GapForTitleBlock = 0.0f;
    bool bShowHint = true;
    QString DefaultTemplate;
    bool bWarningWhenLongTimeNoSave = false;
    bool ChordNameBkColor_bEnable = false;
    // The top byte is alpha: 0x60 is 96 of 255, so the mid grey starts at roughly 38% opacity.
    TGPColor ChordNameBkColor = 0x60808080;
    TMultiPageOneColumnMode MultiPageOneColumnMode = mpocmRecord;
    bool bDetectFireSpider = true;

    void SetToDefault();
    // 100% for screens up to two A4 widths, 150% up to three, 200% above.
    static TZvk4ViewScaleLevel GetDefaultViewScaleLevelWhenStartup();
    static TZvk4ViewScaleLevel ViewScaleLevelForScreenWidth(double AWidthInA4Widths);

    // Sets the same mode as MultiPageOneColumn_SetToOnlyRecord and as the field's initialiser. A
    // new default has to be entered both here and at the field.
    void MultiPageOneColumn_SetToDefault() { MultiPageOneColumnMode = mpocmRecord; }
    void MultiPageOneColumn_SetToOnlyRecord() { MultiPageOneColumnMode = mpocmRecord; }
    void MultiPageOneColumn_SetToPlayRecord() { MultiPageOneColumnMode = mpocmPlayRecord; }
    bool MultiPageOneColumn_GetIsOneColumn() const;
    // Hands out the mode together with two flags that have no field in this struct.
    // MultiPageOneColumn_Restore takes the same three values back, so a caller keeps them as a
    // set.
    void MultiPageOneColumn_Backup(TMultiPageOneColumnMode& AMultiPageOneColumnMode, bool& AbIsPlaying,
                                   bool& AbIsRecording) const;
    void MultiPageOneColumn_Restore(TMultiPageOneColumnMode AMultiPageOneColumnMode, bool AbIsPlaying, bool AbIsRecording);

    int ExportEmf_GetValue_EmfType() const;
    void ExportEmf_SetValue_EmfType(int AValue);
    bool ExportEmf_GetValue_bNewMethodForGetMetaScale() const { return GetEmfBit(8); }
    void ExportEmf_SetValue_bNewMethodForGetMetaScale(bool AValue) { SetEmfBit(8, AValue); }
    bool ExportEmf_GetValue_bUseLayoutRectForWholePage() const { return GetEmfBit(9); }
    void ExportEmf_SetValue_bUseLayoutRectForWholePage(bool AValue) { SetEmfBit(9, AValue); }
    bool ExportEmf_GetValue_bZoomForWholePage() const { return GetEmfBit(10); }
    void ExportEmf_SetValue_bZoomForWholePage(bool AValue) { SetEmfBit(10, AValue); }
    bool ExportEmf_GetValue_bUseLayoutRectForExport() const { return GetEmfBit(11); }
    void ExportEmf_SetValue_bUseLayoutRectForExport(bool AValue) { SetEmfBit(11, AValue); }
    bool ExportEmf_GetValue_bUseClipRect() const { return GetEmfBit(14); }
    void ExportEmf_SetValue_bUseClipRect(bool AValue) { SetEmfBit(14, AValue); }
    int ExportEmf_GetValue_ScaleType() const;
    void ExportEmf_SetValue_ScaleType(int AValue);
    int ExportEmf_GetValue_FillBkGnd() const;
    void ExportEmf_SetValue_FillBkGnd(int AValue);
    bool ExportEmf_GetNewValue_bUsePixlesPerInch(bool bUsePixlesPerInch_Auto) const;

    // The program-wide underline length of the note styles: 0.8 of the digit width when
    // bCompactUnderlineWidth, else 1.0; the styles take it at their next rebuild.
    void UnderlineWidth_SetToGloableParam() const;

    void WriteTo(TZvkByteImage& AImage, int ABase) const;
    void ReadFrom(const TZvkByteImage& AImage, int ABase);

private:
    // Shifts the wanted bit down to position 0 and masks off the rest. With 0x4200, bit 9 gives
    // 0x21 & 1 = 1 and bit 8 gives 0x42 & 1 = 0. ABit must lie in 0 to 31, since a wider shift of
    // a 32-bit value is undefined.
    bool GetEmfBit(int ABit) const { return (ExportEmf_Type >> ABit) & 1; }
    void SetEmfBit(int ABit, bool AValue);
};
