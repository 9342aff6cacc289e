/*
 * Keeps the general options: window state, start zoom, notation switches, export settings and the
 * one-column page mode. WriteTo and ReadFrom are mirror images over the same byte offsets, and
 * reading replaces many out-of-range values with defaults so that later code can rely on them. The
 * EMF settings are instead loaded raw and brought into range by their getters. Some methods reach
 * beyond the object: the underline width goes to a global coefficient, and the page mode is judged
 * against the play and record state in the shared references.
 */
#include "foundation/TrecZvk4ApplicationOptions_General.h"

#include "foundation/TZvkByteImage.h"
#include "foundation/TrecZvk4References.h"
#include "foundation/ZvkUnderlineWidthCoef.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace {

// Works for enums numbered without gaps from 0, with ALast as the highest value. An enumerator
// added at the end needs the callers' ALast raised, or its stored value will read back as the
// default.
template <typename TEnum>
TEnum EnumOrDefault(std::uint8_t AValue, TEnum ALast, TEnum ADefault)
{
    return AValue <= std::uint8_t(ALast) ? TEnum(AValue) : ADefault;
}

// NaN fails the comparison too, so it also yields the default.
float PositiveOr(float AValue, float ADefault) { return AValue > 0.0f ? AValue : ADefault; }

} // namespace

// ---- Image export format ------------------------------------------------------------------------

float TrecZvk5ResInfo::GetDPI() const
{
    switch (ResType)
    {
    case rtLow: return 96.0f;
    case rtMiddle: return 150.0f;
    case rtHigh: return 300.0f;
    case rtVeryHigh: return 600.0f;
    default: return DPIOfCustum;
    }
}

TGPSizeF TrecZvk5ResInfo::GetPixelSize() const
{
    const float dpi = GetDPI();
    // The page size is in millimetres and 25.4 mm make an inch: 210 mm at 300 DPI gives 300 * 210
    // / 25.4, about 2480.3 pixels. The result is not rounded.
    return TGPSizeF(dpi * PageSize.Width / 25.4f, dpi * PageSize.Height / 25.4f);
}

void TrecZvk5ResInfo::CheckDPIOfCustom()
{
    // Written as a negated test so that NaN, which fails every comparison, ends up as 1 instead of
    // slipping through both branches.
    if (!(DPIOfCustum >= 1.0f))
        DPIOfCustum = 1.0f;
    else if (DPIOfCustum > 1200.0f)
        DPIOfCustum = 1200.0f;
}

QString TrecZvk4FormInfo_SelectFormatAndRes::GetExtNameFromFileFormat(int AFileFormat)
{
    switch (AFileFormat)
    {
    case 0: case 1: return QStringLiteral(".png");
    case 2: return QStringLiteral(".gif");
    case 3: return QStringLiteral(".jpg");
    case 4: return QStringLiteral(".bmp");
    case 5: return QStringLiteral(".tif");
    default: return QStringLiteral(".");
    }
}

// ---- General ------------------------------------------------------------------------------------

void TrecZvk4ApplicationOptions_General::SetToDefault()
{
    *this = TrecZvk4ApplicationOptions_General();
    // Has to follow the assignment, which would otherwise overwrite the level chosen for the
    // screen.
    ViewScaleLevelWhenStartup = GetDefaultViewScaleLevelWhenStartup();
}

void TrecZvk4ApplicationOptions_General::UnderlineWidth_SetToGloableParam() const
{
    // The flag has no effect on the global coefficient until this runs, so call it again after
    // changing or loading the option.
    GlobalUnderlineWidthCoef = bCompactUnderlineWidth ? 0.8f : 1.0f;
}

TZvk4ViewScaleLevel TrecZvk4ApplicationOptions_General::ViewScaleLevelForScreenWidth(double AWidthInA4Widths)
{
    // The limits are tested in rising order and belong to the lower level: exactly 2.0 gives 100
    // percent, 2.5 gives 150 and anything above 3.0 gives 200.
    if (AWidthInA4Widths <= 2.0)
        return vslPercent100;
    if (AWidthInA4Widths <= 3.0)
        return vslPercent150;
    return vslPercent200;
}

TZvk4ViewScaleLevel TrecZvk4ApplicationOptions_General::GetDefaultViewScaleLevelWhenStartup()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || screen->logicalDotsPerInchX() <= 0)
        return vslPercent100;
    // Pixels over DPI give inches, then millimetres, then widths of a 210 mm A4 page. A screen
    // 1920 pixels wide at 96 DPI is 20 inches or 508 mm, about 2.42 pages, which selects 150
    // percent.
    const double w = screen->size().width() / screen->logicalDotsPerInchX() * 25.4 / 210.0;
    return ViewScaleLevelForScreenWidth(w);
}

bool TrecZvk4ApplicationOptions_General::MultiPageOneColumn_GetIsOneColumn() const
{
    const TrecZvk4References& refs = References_Current();
    // Recording is tested before playing because it accepts one mode more; with both active,
    // mpocmRecord must still give one column. The modes widen in steps: mpocmEditPlayRecord holds
    // in each state, mpocmPlayRecord only while playing or recording.
    if (refs.IsRecording_Get())
        return MultiPageOneColumnMode == mpocmRecord || MultiPageOneColumnMode == mpocmPlayRecord
               || MultiPageOneColumnMode == mpocmEditPlayRecord;
    if (refs.IsPlaying_Get())
        return MultiPageOneColumnMode == mpocmPlayRecord || MultiPageOneColumnMode == mpocmEditPlayRecord;
    return MultiPageOneColumnMode == mpocmEditPlayRecord;
}

// Takes the mode together with the two state flags, since the one-column answer depends on all
// three. Hand the same three values to MultiPageOneColumn_Restore.
void TrecZvk4ApplicationOptions_General::MultiPageOneColumn_Backup(TMultiPageOneColumnMode& AMultiPageOneColumnMode,
                                                                   bool& AbIsPlaying, bool& AbIsRecording) const
{
    AMultiPageOneColumnMode = MultiPageOneColumnMode;
    AbIsPlaying = References_Current().bIsPlayWindowShow;
    AbIsRecording = References_Current().bIsRecordingMp3Mp4;
}

void TrecZvk4ApplicationOptions_General::MultiPageOneColumn_Restore(TMultiPageOneColumnMode AMultiPageOneColumnMode,
                                                                    bool AbIsPlaying, bool AbIsRecording)
{
    MultiPageOneColumnMode = AMultiPageOneColumnMode;
    // These flags live in the shared references, so restoring changes the state seen by other
    // users of them, not just this object.
    References_Current().bIsPlayWindowShow = AbIsPlaying;
    References_Current().bIsRecordingMp3Mp4 = AbIsRecording;
}

// Changes one bit and keeps the rest. Bits 0 to 7 and 12 to 13 are read by the type and scale
// accessors below, so setting one of those here changes what they return.
void TrecZvk4ApplicationOptions_General::SetEmfBit(int ABit, bool AValue)
{
    if (AValue)
        ExportEmf_Type |= (1 << ABit);
    else
        ExportEmf_Type &= ~(1 << ABit);
}

int TrecZvk4ApplicationOptions_General::ExportEmf_GetValue_EmfType() const
{
    const int t = ExportEmf_Type & 0xFF;
    // Reads the low byte only, and a stored value above 3 counts as type 0.
    return t > 3 ? 0 : t;
}

void TrecZvk4ApplicationOptions_General::ExportEmf_SetValue_EmfType(int AValue)
{
    if (AValue < 0 || AValue > 3)
    {
        ExportEmf_Type = 0;
        return;
    }
    // Replaces just the low byte, so the scale type and the single-bit flags survive a change of
    // type.
    ExportEmf_Type = (ExportEmf_Type & ~0xFF) | AValue;
}

int TrecZvk4ApplicationOptions_General::ExportEmf_GetValue_ScaleType() const
{
    // Two bits can hold 3, which is not a valid scale type, so it reads as 2. For example, 0x2001
    // holds scale type 2 and EMF type 1.
    return qMin((ExportEmf_Type >> 12) & 3, 2);
}

void TrecZvk4ApplicationOptions_General::ExportEmf_SetValue_ScaleType(int AValue)
{
    const int v = qBound(0, AValue, 2);
    // The old two bits are cleared before the new ones go in; otherwise going from 1 to 2 would
    // leave 3.
    ExportEmf_Type = (ExportEmf_Type & ~(3 << 12)) | (v << 12);
}

int TrecZvk4ApplicationOptions_General::ExportEmf_GetValue_FillBkGnd() const
{
    // The range is checked on every read because ReadFrom stores the number as it finds it.
    return (ExportEmf_FillBkGnd < 0 || ExportEmf_FillBkGnd > 2) ? 0 : ExportEmf_FillBkGnd;
}

void TrecZvk4ApplicationOptions_General::ExportEmf_SetValue_FillBkGnd(int AValue)
{
    ExportEmf_FillBkGnd = (AValue < 0 || AValue > 2) ? 0 : AValue;
}

bool TrecZvk4ApplicationOptions_General::ExportEmf_GetNewValue_bUsePixlesPerInch(bool bUsePixlesPerInch_Auto) const
{
    switch (ExportEmf_GetValue_ScaleType())
    {
    case 1: return false;
    case 2: return true;
    // Scale type 0 leaves the decision to the caller's automatic choice.
    default: return bUsePixlesPerInch_Auto;
    }
}

// The offsets are the file format. ReadFrom must use the same ones, and a new field needs a free
// place that no existing field covers, or options saved earlier would be misread.
void TrecZvk4ApplicationOptions_General::WriteTo(TZvkByteImage& AImage, int ABase) const
{
    AImage.PutBool(ABase + 0, bHideAuxInfoWhenStartup);
    // Offsets in the window-state block count from here, four bytes into the section.
    const int w = ABase + 4;
    AImage.PutBool(w + 0, LastWindowsState.bKeepLastWindowPosAndSizeWhenStartup);
    const auto& mf = LastWindowsState.LastStatus_MainForm;
    AImage.PutBool(w + 4, mf.bMaximized);
    AImage.PutInt(w + 8, mf.Pos.X);
    AImage.PutInt(w + 12, mf.Pos.Y);
    AImage.PutInt(w + 16, mf.cx);
    AImage.PutInt(w + 20, mf.cy);
    AImage.PutBool(w + 24, mf.bShowPanel);
    AImage.PutBool(w + 25, mf.bPanelPosIsRight);
    AImage.PutBool(w + 26, mf.bToggleToHealthCheck);
    AImage.PutBool(w + 28, LastWindowsState.bShowStartWorkWindowWhenStartup);
    AImage.PutBool(w + 32, LastWindowsState.LastStatus_FloatToolForm.bShow);
    AImage.PutInt(w + 36, LastWindowsState.LastStatus_FloatToolForm.Pos.X);
    AImage.PutInt(w + 40, LastWindowsState.LastStatus_FloatToolForm.Pos.Y);
    AImage.PutByte(ABase + 48, ViewScaleLevelWhenStartup);
    AImage.PutFloat(ABase + 52, LastCustomViewScale);
    AImage.PutBool(ABase + 56, KeyDefine.bToggleDVGroupIsTAB);
    AImage.PutBool(ABase + 57, KeyDefine.bUseOldToggleDVGroupOrder);
    AImage.PutBool(ABase + 58, KeyDefine.bNoteKeysHaveFourOctave);
    AImage.PutBool(ABase + 59, bPopupMenuForDVGroupShortCutKey);
    AImage.PutBool(ABase + 60, bAutoInsertBarline);
    AImage.PutBool(ABase + 61, bFontSizeUnitIsPoint_WhenDisplay);
    AImage.PutBool(ABase + 62, bFangZiAlwaysOcupy);
    AImage.PutBool(ABase + 63, bFangZiUseOldStyle);
    AImage.PutByte(ABase + 64, RightDotPos);
    // The position in this list decides the byte, from 65 to 74, so the order must stay the same
    // as in ReadFrom. Inserting a flag in the middle would shift the meaning of those after it.
    const bool flags[10] = {bUnderlineAlignToRightDots, bCompactUnderlineWidth, bCompactArcWidth,
                            bRightlineForceUseNormalStyle, bShortenGraceTailer, bUseSmallAcciental, bUseSmallGrace,
                            bUseBoldHuanQi, bRecognizeLyricChenCi, bFangZiCanEndsWithMoreTypeBarline};
    for (int i = 0; i < 10; ++i)
        AImage.PutBool(ABase + 65 + i, flags[i]);
    AImage.PutInt(ABase + 76, DynamicSize);
    AImage.PutBool(ABase + 80, bUnderlineKeepConnectAsPossible);
    AImage.PutBool(ABase + 81, bBranchAutoAlignUseNewMethod);
    AImage.PutBool(ABase + 82, bNoFolderWhenExport);
    AImage.PutBool(ABase + 83, bModifyOffsetWhenLocalPrint);
    AImage.PutInt(ABase + 84, ExportEmf_Type);
    AImage.PutInt(ABase + 88, ExportEmf_FillBkGnd);
    AImage.PutInt(ABase + 92, DefaultParamsForExportImage.FileFormat);
    AImage.PutByte(ABase + 96, DefaultParamsForExportImage.ResInfo.ResType);
    AImage.PutFloat(ABase + 100, DefaultParamsForExportImage.ResInfo.DPIOfCustum);
    AImage.PutFloat(ABase + 104, DefaultParamsForExportImage.ResInfo.PageSize.Width);
    AImage.PutFloat(ABase + 108, DefaultParamsForExportImage.ResInfo.PageSize.Height);
    AImage.PutFloat(ABase + 112, ScaleForKeyAndMeter);
    AImage.PutFloat(ABase + 116, ScaleForTempo);
    AImage.PutFloat(ABase + 120, ScaleForPureNote);
    AImage.PutFloat(ABase + 124, GapForTitleBlock);
    AImage.PutBool(ABase + 128, bShowHint);
    // The array of 301 two-byte characters fills 130 to 731, which is why the next field starts at
    // 732.
    AImage.PutCharArray(ABase + 130, 301, DefaultTemplate);
    AImage.PutBool(ABase + 732, bWarningWhenLongTimeNoSave);
    AImage.PutBool(ABase + 733, ChordNameBkColor_bEnable);
    AImage.PutUInt(ABase + 736, ChordNameBkColor);
    AImage.PutByte(ABase + 740, MultiPageOneColumnMode);
    AImage.PutBool(ABase + 741, bDetectFireSpider);
}

void TrecZvk4ApplicationOptions_General::ReadFrom(const TZvkByteImage& AImage, int ABase)
{
    // Supplies the fallback values for the fields below; the start zoom is the exception and asks
    // the screen again.
    const TrecZvk4ApplicationOptions_General d;
    bHideAuxInfoWhenStartup = AImage.GetBool(ABase + 0);
    const int w = ABase + 4;
    LastWindowsState.bKeepLastWindowPosAndSizeWhenStartup = AImage.GetBool(w + 0);
    auto& mf = LastWindowsState.LastStatus_MainForm;
    mf.bMaximized = AImage.GetBool(w + 4);
    mf.Pos.X = AImage.GetInt(w + 8);
    mf.Pos.Y = AImage.GetInt(w + 12);
    mf.cx = AImage.GetInt(w + 16);
    mf.cy = AImage.GetInt(w + 20);
    mf.bShowPanel = AImage.GetBool(w + 24);
    mf.bPanelPosIsRight = AImage.GetBool(w + 25);
    mf.bToggleToHealthCheck = AImage.GetBool(w + 26);
    LastWindowsState.bShowStartWorkWindowWhenStartup = AImage.GetBool(w + 28);
    LastWindowsState.LastStatus_FloatToolForm.bShow = AImage.GetBool(w + 32);
    LastWindowsState.LastStatus_FloatToolForm.Pos.X = AImage.GetInt(w + 36);
    LastWindowsState.LastStatus_FloatToolForm.Pos.Y = AImage.GetInt(w + 40);
    const std::uint8_t level = AImage.GetByte(ABase + 48);
    ViewScaleLevelWhenStartup =
        level <= std::uint8_t(vslPercent500) ? TZvk4ViewScaleLevel(level) : GetDefaultViewScaleLevelWhenStartup();
    // A zero or negative zoom cannot be used for drawing, so it gives way to the default.
    LastCustomViewScale = PositiveOr(AImage.GetFloat(ABase + 52, d.LastCustomViewScale), d.LastCustomViewScale);
    KeyDefine.bToggleDVGroupIsTAB = AImage.GetBool(ABase + 56);
    KeyDefine.bUseOldToggleDVGroupOrder = AImage.GetBool(ABase + 57);
    KeyDefine.bNoteKeysHaveFourOctave = AImage.GetBool(ABase + 58);
    bPopupMenuForDVGroupShortCutKey = AImage.GetBool(ABase + 59);
    bAutoInsertBarline = AImage.GetBool(ABase + 60);
    bFontSizeUnitIsPoint_WhenDisplay = AImage.GetBool(ABase + 61);
    bFangZiAlwaysOcupy = AImage.GetBool(ABase + 62);
    bFangZiUseOldStyle = AImage.GetBool(ABase + 63);
    RightDotPos = EnumOrDefault(AImage.GetByte(ABase + 64), rdptFixed, d.RightDotPos);
    // Pointers to the members let one loop fill them, in exactly the order WriteTo uses.
    bool* flags[10] = {&bUnderlineAlignToRightDots, &bCompactUnderlineWidth, &bCompactArcWidth,
                       &bRightlineForceUseNormalStyle, &bShortenGraceTailer, &bUseSmallAcciental, &bUseSmallGrace,
                       &bUseBoldHuanQi, &bRecognizeLyricChenCi, &bFangZiCanEndsWithMoreTypeBarline};
    for (int i = 0; i < 10; ++i)
        *flags[i] = AImage.GetBool(ABase + 65 + i);
    DynamicSize = AImage.GetInt(ABase + 76);
    bUnderlineKeepConnectAsPossible = AImage.GetBool(ABase + 80);
    bBranchAutoAlignUseNewMethod = AImage.GetBool(ABase + 81);
    bNoFolderWhenExport = AImage.GetBool(ABase + 82);
    bModifyOffsetWhenLocalPrint = AImage.GetBool(ABase + 83);
    // Both EMF numbers are taken unchecked, so read the type, scale and background through their
    // getters rather than from the fields.
    ExportEmf_Type = AImage.GetInt(ABase + 84);
    ExportEmf_FillBkGnd = AImage.GetInt(ABase + 88);
    auto& img = DefaultParamsForExportImage;
    const std::int32_t format = AImage.GetInt(ABase + 92);
    // The range 0 to 5 matches the formats that GetExtNameFromFileFormat can name; another number
    // would give a bare dot as the extension.
    img.FileFormat = (format >= 0 && format <= 5) ? format : 0;
    img.ResInfo.ResType = EnumOrDefault(AImage.GetByte(ABase + 96), rtCustom, d.DefaultParamsForExportImage.ResInfo.ResType);
    img.ResInfo.DPIOfCustum = AImage.GetFloat(ABase + 100, d.DefaultParamsForExportImage.ResInfo.DPIOfCustum);
    // Has to come after the DPI is read, and limits it to between 1 and 1200.
    img.ResInfo.CheckDPIOfCustom();
    // GetPixelSize multiplies by these lengths, so a zero or negative one would give an image
    // without area.
    img.ResInfo.PageSize.Width =
        PositiveOr(AImage.GetFloat(ABase + 104, 0.0f), d.DefaultParamsForExportImage.ResInfo.PageSize.Width);
    img.ResInfo.PageSize.Height =
        PositiveOr(AImage.GetFloat(ABase + 108, 0.0f), d.DefaultParamsForExportImage.ResInfo.PageSize.Height);
    ScaleForKeyAndMeter = PositiveOr(AImage.GetFloat(ABase + 112, 0.0f), d.ScaleForKeyAndMeter);
    ScaleForTempo = PositiveOr(AImage.GetFloat(ABase + 116, 0.0f), d.ScaleForTempo);
    ScaleForPureNote = PositiveOr(AImage.GetFloat(ABase + 120, 0.0f), d.ScaleForPureNote);
    // Unlike the scales above, the gap may be zero or negative, so its sign is not checked.
    GapForTitleBlock = AImage.GetFloat(ABase + 124, d.GapForTitleBlock);
    bShowHint = AImage.GetBool(ABase + 128);
    DefaultTemplate = AImage.GetCharArray(ABase + 130, 301);
    bWarningWhenLongTimeNoSave = AImage.GetBool(ABase + 732);
    ChordNameBkColor_bEnable = AImage.GetBool(ABase + 733);
    ChordNameBkColor = AImage.GetUInt(ABase + 736);
    // mpocmEditPlayRecord serves as the highest accepted value here, so a mode added after it
    // would load as the default until this bound is raised.
    MultiPageOneColumnMode = EnumOrDefault(AImage.GetByte(ABase + 740), mpocmEditPlayRecord, d.MultiPageOneColumnMode);
    bDetectFireSpider = AImage.GetBool(ABase + 741);
}
