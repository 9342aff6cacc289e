/*
 * Turns the playback options into a fixed byte layout and back, and derives the indicator's
 * position mode, bar width and simple presets from the stored flags. Each struct writes its own
 * fields relative to ABase and passes a shifted base to its nested structs, so the offsets of a
 * block depend on the sizes of those before it. WriteTo and ReadFrom of a struct must therefore be
 * changed together. Reading replaces enum values out of range, caps percentages and swaps
 * non-finite floats for defaults, while other fields are taken as stored.
 */
#include "foundation/TrecApplicationOptions_Play.h"

#include "foundation/TZvkByteImage.h"
#include "foundation/TrecZvk4DocOptions.h"

#include <QFileInfo>

#include <cmath>

namespace {

// Relies on enumerators that run from 0 without gaps and on ALast being the highest. A stored
// width byte of 3 is above piwtNarrow (2), so the default is used.
template <typename TEnum>
TEnum EnumOrDefault(std::uint8_t AValue, TEnum ALast, TEnum ADefault)
{
    return AValue <= std::uint8_t(ALast) ? TEnum(AValue) : ADefault;
}

std::uint8_t Percent(std::uint8_t AValue) { return AValue > 100 ? 100 : AValue; }

} // namespace

bool TrecIndicatorPos::IsEveryBeat_Detail(float& DV) const
{
    // DV is set on every path, so a caller that ignores the result still gets 0 rather than an old
    // value. The steps equal the EveryBeat values that GetIndicatorPos tests for.
    switch (Mode)
    {
    case ipmJump_EveryBeat_8th: DV = 0.5f; return true;
    case ipmJump_EveryBeat_4th: DV = 1.0f; return true;
    case ipmJump_EveryBeat_4thDot: DV = 1.5f; return true;
    default: DV = 0.0f; return false;
    }
}

// ---- Text and image of the bars --------------------------------------------------------------

void TrecApplicationOptions_PlayIndicator_Others_TextAndImage_ForHorzBar::SetText(const QString& Value)
{
    // Cuts when the text is set, so what is shown agrees more closely with what is stored;
    // assigning Text directly skips this, and PutCharArray then cuts at 300 units.
    Text = Value.left(ZvkCharArray1_MaxLength);
}

bool TrecApplicationOptions_PlayIndicator_Others_TextAndImage_ForHorzBar::ImageIsValid() const
{
    // Asks the file system on each call, so the answer changes when the file is moved or deleted.
    // A folder fails the test, and the content of the file is not examined.
    return bEnableImage && !ImageFile.isEmpty() && QFileInfo(ImageFile).isFile();
}

// The block takes 1220 bytes: each text of 301 units fills 602 bytes, so the first runs from 2 to
// 603 and the second from 614 to 1215. Offsets 606, 607, 613, 1218 and 1219 are gaps that are not
// written.
void TrecApplicationOptions_PlayIndicator_Others_TextAndImage_ForHorzBar::WriteTo(TZvkByteImage& AImage, int ABase) const
{
    AImage.PutBool(ABase + 0, bEnableText);
    AImage.PutCharArray(ABase + 2, 301, Text);
    AImage.PutBool(ABase + 604, bTextIsHorz);
    AImage.PutBool(ABase + 605, bEnableEffect);
    AImage.PutInt(ABase + 608, Effect);
    AImage.PutBool(ABase + 612, bEnableImage);
    AImage.PutCharArray(ABase + 614, 301, ImageFile);
    AImage.PutByte(ABase + 1216, ImageTransparency);
    AImage.PutBool(ABase + 1217, bImageUseTransparentColor);
}

void TrecApplicationOptions_PlayIndicator_Others_TextAndImage_ForHorzBar::ReadFrom(const TZvkByteImage& AImage, int ABase)
{
    bEnableText = AImage.GetBool(ABase + 0);
    Text = AImage.GetCharArray(ABase + 2, 301);
    bTextIsHorz = AImage.GetBool(ABase + 604);
    bEnableEffect = AImage.GetBool(ABase + 605);
    Effect = AImage.GetInt(ABase + 608);
    bEnableImage = AImage.GetBool(ABase + 612);
    ImageFile = AImage.GetCharArray(ABase + 614, 301);
    // A stored byte above 100 is capped, so 200 reads as 100.
    ImageTransparency = Percent(AImage.GetByte(ABase + 1216));
    bImageUseTransparentColor = AImage.GetBool(ABase + 1217);
}

void TrecApplicationOptions_PlayIndicator_Others_TextAndImage_ForVertBar::SetText(const QString& Value)
{
    Text = Value.left(ZvkCharArray1_MaxLength);
}

bool TrecApplicationOptions_PlayIndicator_Others_TextAndImage_ForVertBar::ImageIsValid() const
{
    return bEnableImage && !ImageFile.isEmpty() && QFileInfo(ImageFile).isFile();
}

// Shares the size and the text and image offsets of the horizontal block, but not bytes 604 to
// 607: the effect flag is at 607 here and at 605 there. One block cannot be read as the other.
void TrecApplicationOptions_PlayIndicator_Others_TextAndImage_ForVertBar::WriteTo(TZvkByteImage& AImage, int ABase) const
{
    AImage.PutBool(ABase + 0, bEnableText);
    AImage.PutCharArray(ABase + 2, 301, Text);
    AImage.PutBool(ABase + 604, bTextRotate);
    AImage.PutBool(ABase + 605, bYinZhang);
    AImage.PutBool(ABase + 606, bYinZhangIsEllispe);
    AImage.PutBool(ABase + 607, bEnableEffect);
    AImage.PutInt(ABase + 608, Effect);
    AImage.PutBool(ABase + 612, bEnableImage);
    AImage.PutCharArray(ABase + 614, 301, ImageFile);
    AImage.PutByte(ABase + 1216, ImageTransparency);
    AImage.PutBool(ABase + 1217, bImageUseTransparentColor);
}

void TrecApplicationOptions_PlayIndicator_Others_TextAndImage_ForVertBar::ReadFrom(const TZvkByteImage& AImage, int ABase)
{
    bEnableText = AImage.GetBool(ABase + 0);
    Text = AImage.GetCharArray(ABase + 2, 301);
    bTextRotate = AImage.GetBool(ABase + 604);
    bYinZhang = AImage.GetBool(ABase + 605);
    bYinZhangIsEllispe = AImage.GetBool(ABase + 606);
    bEnableEffect = AImage.GetBool(ABase + 607);
    Effect = AImage.GetInt(ABase + 608);
    bEnableImage = AImage.GetBool(ABase + 612);
    ImageFile = AImage.GetCharArray(ABase + 614, 301);
    ImageTransparency = Percent(AImage.GetByte(ABase + 1216));
    bImageUseTransparentColor = AImage.GetBool(ABase + 1217);
}

// ---- Others -----------------------------------------------------------------------------------

void TrecApplicationOptions_PlayIndicator_Others::ChorusMode_Modify()
{
    // Clears the texts and images of both bars, including those the user entered; colours, sizes
    // and scrolling stay as they are.
    TextAndImage.SetToDefault();
    bBeatPosForAllParts = true;
    bOverlay = false;
    bKaraOK = false;
}

void TrecApplicationOptions_PlayIndicator_Others::WriteTo(TZvkByteImage& AImage, int ABase) const
{
    AImage.PutByte(ABase + 0, WidthType);
    AImage.PutByte(ABase + 1, HeightType);
    AImage.PutBool(ABase + 2, bSmoothScroll);
    AImage.PutBool(ABase + 3, bTiQianScroll);
    AImage.PutBool(ABase + 4, bEnableSkipIndicator);
    AImage.PutBool(ABase + 5, bEnablePassIndicator);
    AImage.PutUInt(ABase + 8, ColorMain);
    AImage.PutUInt(ABase + 12, ColorSecondary);
    TextAndImage.HorzBar.WriteTo(AImage, ABase + 16);
    // The horizontal block starts at 16 and is 1220 bytes long, so this one starts at 1236 and
    // ends where ScrollUpSpeedRatio begins, at 2456.
    TextAndImage.VertBar.WriteTo(AImage, ABase + 16 + 1220);
    AImage.PutFloat(ABase + 2456, ScrollUpSpeedRatio);
    AImage.PutBool(ABase + 2460, bDynamicScrollUpSpeed);
    AImage.PutInt(ABase + 2464, RefreshInterval);
    AImage.PutBool(ABase + 2468, bUseFastRedraw);
    AImage.PutBool(ABase + 2469, bAverageMoveMeasure);
    AImage.PutBool(ABase + 2470, bAverageMoveBeat);
    AImage.PutFloat(ABase + 2472, EveryBeat);
    // The position in this list is the stored offset: bOverlay has index 11 and goes to 2476 + 11
    // = 2487. The list in ReadFrom must keep the same order, and inserting a flag in the middle
    // would shift the meaning of those after it.
    const bool flags[13] = {bWithDarkLine, bWithJumpBall, bWithPrepareBeatCounter, bPrepareBeatCounterBackward,
                            bPrepareBeatCounterWithVoice, bPrepareBeatCounterUseBallLight, bSimulateMousePointer,
                            bAllowHide, bStrictCenterX, bStrictCenterY, bBeatPosForAllParts, bOverlay, bKaraOK};
    for (int i = 0; i < 13; ++i)
        AImage.PutBool(ABase + 2476 + i, flags[i]);
}

void TrecApplicationOptions_PlayIndicator_Others::ReadFrom(const TZvkByteImage& AImage, int ABase)
{
    // A default object supplies the replacements for bad enum bytes and non-finite floats. It does
    // not stand in for absent data: an image that is too short reads as zeros, so WidthType
    // becomes piwtFat and the flags become false.
    const TrecApplicationOptions_PlayIndicator_Others d;
    WidthType = EnumOrDefault(AImage.GetByte(ABase + 0), piwtNarrow, d.WidthType);
    HeightType = EnumOrDefault(AImage.GetByte(ABase + 1), pihtShortest, d.HeightType);
    bSmoothScroll = AImage.GetBool(ABase + 2);
    bTiQianScroll = AImage.GetBool(ABase + 3);
    bEnableSkipIndicator = AImage.GetBool(ABase + 4);
    bEnablePassIndicator = AImage.GetBool(ABase + 5);
    ColorMain = AImage.GetUInt(ABase + 8);
    ColorSecondary = AImage.GetUInt(ABase + 12);
    TextAndImage.HorzBar.ReadFrom(AImage, ABase + 16);
    TextAndImage.VertBar.ReadFrom(AImage, ABase + 16 + 1220);
    ScrollUpSpeedRatio = AImage.GetFloat(ABase + 2456, d.ScrollUpSpeedRatio);
    bDynamicScrollUpSpeed = AImage.GetBool(ABase + 2460);
    RefreshInterval = AImage.GetInt(ABase + 2464);
    bUseFastRedraw = AImage.GetBool(ABase + 2468);
    bAverageMoveMeasure = AImage.GetBool(ABase + 2469);
    bAverageMoveBeat = AImage.GetBool(ABase + 2470);
    EveryBeat = AImage.GetFloat(ABase + 2472, d.EveryBeat);
    // Pointers to the members let one loop fill them in the stored order used by WriteTo.
    bool* flags[13] = {&bWithDarkLine, &bWithJumpBall, &bWithPrepareBeatCounter, &bPrepareBeatCounterBackward,
                       &bPrepareBeatCounterWithVoice, &bPrepareBeatCounterUseBallLight, &bSimulateMousePointer,
                       &bAllowHide, &bStrictCenterX, &bStrictCenterY, &bBeatPosForAllParts, &bOverlay, &bKaraOK};
    for (int i = 0; i < 13; ++i)
        *flags[i] = AImage.GetBool(ABase + 2476 + i);
}

// ---- Indicator ---------------------------------------------------------------------------------

void TrecApplicationOptions_PlayIndicator::InitializeToSimpleFangAn(int ShapeStyle, int MoveMode)
{
    // Resets everything first, including colours, texts and images in Others, so a preset does not
    // depend on earlier settings. An unknown ShapeStyle then keeps the vertical jumping bar, and
    // an unknown MoveMode keeps the centred default, the same as mode 1.
    SetToDefault();
    switch (ShapeStyle)
    {
    case 0: Shape = pisVertBar; bSmoothMoveIndicator = false; break;
    case 1: Shape = pisVertBar; bSmoothMoveIndicator = true; break;
    case 2: Shape = pisHorzBar; bSmoothMoveIndicator = false; break;
    case 3: Shape = pisHorzBar; bSmoothMoveIndicator = true; break;
    default: break;
    }
    switch (MoveMode)
    {
    case 0: bKeepIndicatorCenterAsPossible = false; bScrollUpSlowly = false; break;
    case 1: bKeepIndicatorCenterAsPossible = true; bScrollUpSlowly = false; break;
    case 2: bKeepIndicatorCenterAsPossible = false; bScrollUpSlowly = true; break;
    default: break;
    }
}

void TrecApplicationOptions_PlayIndicator::GetStyleAndMode(int& ShapeStyle, int& VertMode) const
{
    // Reverses the numbering of InitializeToSimpleFangAn: horizontal adds 2 and smooth adds 1, so
    // a smooth horizontal bar gives 3.
    ShapeStyle = (ShapeIsHorz() ? 2 : 0) + (bSmoothMoveIndicator ? 1 : 0);
    // Modes 1 and 2 need exactly one of the two flags. Both set, which the presets do not produce,
    // is reported as 0, just like neither.
    if (bKeepIndicatorCenterAsPossible && !bScrollUpSlowly)
        VertMode = 1;
    else if (bScrollUpSlowly && !bKeepIndicatorCenterAsPossible)
        VertMode = 2;
    else
        VertMode = 0;
}

float TrecApplicationOptions_PlayIndicator::GetVertBarWidth() const
{
    // Tested before the shape, so this width also applies when the shape is horizontal. It needs
    // the text switched on; bYinZhang alone has no effect.
    if (Others.TextAndImage.VertBar.bEnableText && Others.TextAndImage.VertBar.bYinZhang)
        return CoefToWorld_X(1.8f);
    if (ShapeIsHorz())
        return CoefToWorld_X(1.0f);
    switch (Others.WidthType)
    {
    case piwtFat: return CoefToWorld_X(1.5f);
    case piwtNarrow: return CoefToWorld_X(0.3f);
    // Covers piwtNormal. The width type counts only for a vertical bar without the case above.
    default: return CoefToWorld_X(1.2f);
    }
}

TrecIndicatorPos TrecApplicationOptions_PlayIndicator::GetIndicatorPos() const
{
    TrecIndicatorPos r;
    if (bSmoothMoveIndicator)
    {
        // The measure average wins when both average flags are set, and EveryBeat is ignored while
        // the movement is smooth.
        if (Others.bAverageMoveMeasure)
            r.Mode = ipmSmooth_AverageMeasure;
        else if (Others.bAverageMoveBeat)
            r.Mode = ipmSmooth_AverageBeat;
        else
            r.Mode = ipmSmooth_Exactly;
    }
    else if (Others.EveryBeat == 0.5f)
        r.Mode = ipmJump_EveryBeat_8th;
    else if (Others.EveryBeat == 1.0f)
        r.Mode = ipmJump_EveryBeat_4th;
    else if (Others.EveryBeat == 1.5f)
        r.Mode = ipmJump_EveryBeat_4thDot;
    else
        r.Mode = ipmJump_EveryNoteAndRightLine;
    return r;
}

void TrecApplicationOptions_PlayIndicator::ChorusMode_Modify()
{
    // Only the shape changes here; smoothness, centring and slow scrolling keep their values.
    Shape = pisVertBar;
    Others.ChorusMode_Modify();
}

void TrecApplicationOptions_PlayIndicator::WriteTo(TZvkByteImage& AImage, int ABase) const
{
    AImage.PutByte(ABase + 0, Shape);
    AImage.PutBool(ABase + 1, bSmoothMoveIndicator);
    AImage.PutBool(ABase + 2, bScrollUpSlowly);
    AImage.PutBool(ABase + 3, bKeepIndicatorCenterAsPossible);
    // Four single bytes come first, so the nested block starts at a multiple of 4 from ABase.
    Others.WriteTo(AImage, ABase + 4);
}

void TrecApplicationOptions_PlayIndicator::ReadFrom(const TZvkByteImage& AImage, int ABase)
{
    // A byte other than 0 or 1 becomes a vertical bar.
    Shape = EnumOrDefault(AImage.GetByte(ABase + 0), pisHorzBar, pisVertBar);
    bSmoothMoveIndicator = AImage.GetBool(ABase + 1);
    bScrollUpSlowly = AImage.GetBool(ABase + 2);
    bKeepIndicatorCenterAsPossible = AImage.GetBool(ABase + 3);
    Others.ReadFrom(AImage, ABase + 4);
}

// ---- Advanced and play -------------------------------------------------------------------------

void TrecApplicationOptions_PlayAdvancedOptions::SetToDefault()
{
    DirectMusic.SetToDefault();
    Indicator.SetToDefault();
    // The recording options are reset through their own method.
    aRecord.SetToDefault();
}

void TrecApplicationOptions_PlayAdvancedOptions::WriteTo(TZvkByteImage& AImage, int ABase) const
{
    AImage.PutInt(ABase + 0, DirectMusic.ReverbType);
    AImage.PutInt(ABase + 4, DirectMusic.VolumeAdjustType);
    AImage.PutInt(ABase + 8, DirectMusic.LatencyType);
    Indicator.WriteTo(AImage, ABase + 12);
    // Three integers fill 12 bytes and the indicator block takes 2496, which puts the recording
    // options at 2508. Growing the indicator block would move this offset and the one in ReadFrom.
    aRecord.WriteTo(AImage, ABase + 2508);
}

void TrecApplicationOptions_PlayAdvancedOptions::ReadFrom(const TZvkByteImage& AImage, int ABase)
{
    DirectMusic.ReverbType = AImage.GetInt(ABase + 0);
    DirectMusic.VolumeAdjustType = AImage.GetInt(ABase + 4);
    DirectMusic.LatencyType = AImage.GetInt(ABase + 8);
    Indicator.ReadFrom(AImage, ABase + 12);
    aRecord.ReadFrom(AImage, ABase + 2508);
}

void TrecApplicationOptions_Play::SetToDefault()
{
    *this = TrecApplicationOptions_Play();
    // Runs after the assignment so that the nested structs also go through their own reset
    // methods.
    AdvancedOptions.SetToDefault();
}

int TrecApplicationOptions_Play::GetItemIndexFromOutputDevice() const
{
    // bUseBassMidi wins over bUseDirectMusic, which is also true for index 0 and counts only when
    // the first is false.
    if (bUseBassMidi)
        return 0;
    return bUseDirectMusic ? 1 : 2;
}

void TrecApplicationOptions_Play::UpdateOutputDeviceFromItemIndex(int ItemIndex)
{
    switch (ItemIndex)
    {
    case 0: bUseBassMidi = true; bUseDirectMusic = true; break;
    case 2: bUseBassMidi = false; bUseDirectMusic = false; break;
    // Index 1 and any unknown index choose DirectMusic. Each index from 0 to 2 comes back
    // unchanged from GetItemIndexFromOutputDevice.
    default: bUseBassMidi = false; bUseDirectMusic = true; break;
    }
}

void TrecApplicationOptions_Play::WriteTo(TZvkByteImage& AImage, int ABase) const
{
    // The order is the stored layout, one byte per flag: bUseBassMidi is at offset 5 and
    // bUseDirectMusic at 6. ReadFrom must list them in the same order.
    const bool flags[10] = {bSoundAfterInsertSingleNote, bLimitTransposeRange, bHideAuxInfoWhenPlay,
                            bComplexPlaySymbolAsAuxInfo, bTempoChangeSymbolAsAuxInfo, bUseBassMidi, bUseDirectMusic,
                            bMouseClickAndPlay, bRecognizeExtendSymbol_Repeat, bRecognizeExtendSymbol_Articulation};
    for (int i = 0; i < 10; ++i)
        AImage.PutBool(ABase + i, flags[i]);
    // The flags end at offset 9; 10 and 11 stay unwritten so that the integers that follow start
    // at 12.
    AdvancedOptions.WriteTo(AImage, ABase + 12);
}

void TrecApplicationOptions_Play::ReadFrom(const TZvkByteImage& AImage, int ABase)
{
    // Must match the list in WriteTo entry by entry, since only the position links a byte to its
    // flag.
    bool* flags[10] = {&bSoundAfterInsertSingleNote, &bLimitTransposeRange, &bHideAuxInfoWhenPlay,
                       &bComplexPlaySymbolAsAuxInfo, &bTempoChangeSymbolAsAuxInfo, &bUseBassMidi, &bUseDirectMusic,
                       &bMouseClickAndPlay, &bRecognizeExtendSymbol_Repeat, &bRecognizeExtendSymbol_Articulation};
    for (int i = 0; i < 10; ++i)
        *flags[i] = AImage.GetBool(ABase + i);
    AdvancedOptions.ReadFrom(AImage, ABase + 12);
}
