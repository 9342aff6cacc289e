/*
 * Checks the playback options: how list indices and style and mode numbers turn into flags, and
 * how the flags are read back. The indicator's position mode and bar width are worked out from
 * several fields, some of which override others. The table and round-trip loops build a new object
 * for each case, so no flag carries over. One test covers the chorus mode, which resets some
 * fields and leaves others.
 */
#include "foundation/TrecApplicationOptions_Play.h"
#include "foundation/TrecZvk4DocOptions.h"

#include <gtest/gtest.h>

TEST(PlayOptionsTest, OutputDevice)
{
    struct TCase
    {
        int ItemIndex;
        bool BassMidi, DirectMusic;
        int Back;
    };
    // Item 0 expects both flags on, so reading back has to give bUseBassMidi priority, or it would
    // answer 1. Indices outside 0..2 fall to item 1.
    const TCase cases[] = {{0, true, true, 0}, {1, false, true, 1}, {2, false, false, 2}, {5, false, true, 1}, {-1, false, true, 1}};
    for (const TCase& c : cases)
    {
        TrecApplicationOptions_Play play;
        play.SetToDefault();
        play.UpdateOutputDeviceFromItemIndex(c.ItemIndex);
        EXPECT_EQ(play.bUseBassMidi, c.BassMidi) << c.ItemIndex;
        EXPECT_EQ(play.bUseDirectMusic, c.DirectMusic) << c.ItemIndex;
        EXPECT_EQ(play.GetItemIndexFromOutputDevice(), c.Back) << c.ItemIndex;
    }
}

TEST(PlayOptionsTest, StyleAndModeRoundTrip)
{
    for (int style = 0; style < 4; ++style)
        for (int mode = 0; mode < 3; ++mode)
        {
            TrecApplicationOptions_PlayIndicator ind;
            ind.InitializeToSimpleFangAn(style, mode);
            int s = -1, m = -1;
            ind.GetStyleAndMode(s, m);
            EXPECT_EQ(s, style) << style << "," << mode;
            EXPECT_EQ(m, mode) << style << "," << mode;
        }
    TrecApplicationOptions_PlayIndicator ind;
    // Out-of-range values fall back to style 0 and mode 1.
    ind.InitializeToSimpleFangAn(7, 7);
    int s = -1, m = -1;
    ind.GetStyleAndMode(s, m);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(m, 1);
    // The mode follows from the flags: setting this one alone turns mode 1 into 0.
    ind.bScrollUpSlowly = true;
    ind.GetStyleAndMode(s, m);
    EXPECT_EQ(m, 0);
}

TEST(PlayOptionsTest, IndicatorPositions)
{
    struct TCase
    {
        bool Smooth, AverageMeasure, AverageBeat;
        float EveryBeat;
        TIndicatorPosMode Mode;
        float DV;
    };
    // With smooth movement EveryBeat is ignored and the measure average wins over the beat
    // average. Without it the averages are ignored, and EveryBeat selects a beat mode at 0.5, 1.0
    // or 1.5; 0.75 and 0 fall to every note.
    const TCase cases[] = {
        {true, true, true, 0.5f, ipmSmooth_AverageMeasure, 0},
        {true, false, true, 0.5f, ipmSmooth_AverageBeat, 0},
        {true, false, false, 0.5f, ipmSmooth_Exactly, 0},
        {false, true, true, 0.5f, ipmJump_EveryBeat_8th, 0.5f},
        {false, false, false, 1.0f, ipmJump_EveryBeat_4th, 1.0f},
        {false, false, false, 1.5f, ipmJump_EveryBeat_4thDot, 1.5f},
        {false, false, false, 0.75f, ipmJump_EveryNoteAndRightLine, 0},
        {false, false, false, 0.0f, ipmJump_EveryNoteAndRightLine, 0},
    };
    for (const TCase& c : cases)
    {
        TrecApplicationOptions_PlayIndicator ind;
        ind.bSmoothMoveIndicator = c.Smooth;
        ind.Others.bAverageMoveMeasure = c.AverageMeasure;
        ind.Others.bAverageMoveBeat = c.AverageBeat;
        ind.Others.EveryBeat = c.EveryBeat;
        const TrecIndicatorPos pos = ind.GetIndicatorPos();
        EXPECT_EQ(pos.Mode, c.Mode) << c.EveryBeat;
        // Starting at -1 shows that dv is set to 0 even when the call returns false.
        float dv = -1;
        EXPECT_EQ(pos.IsEveryBeat_Detail(dv), c.DV > 0) << c.EveryBeat;
        EXPECT_EQ(dv, c.DV) << c.EveryBeat;
    }
}

TEST(PlayOptionsTest, ChorusModeResetsTextAndImage)
{
    TrecApplicationOptions_PlayAdvancedOptions adv;
    adv.SetToDefault();
    adv.Indicator.Shape = pisHorzBar;
    adv.Indicator.Others.bKaraOK = true;
    adv.Indicator.Others.bBeatPosForAllParts = false;
    adv.Indicator.Others.TextAndImage.VertBar.SetText(QStringLiteral("印"));
    // Must still be 40 after the call, so the chorus mode cannot simply reset all of Others.
    adv.Indicator.Others.RefreshInterval = 40;
    adv.ChorusMode_Modify();
    EXPECT_TRUE(adv.Indicator.ShapeIsVert());
    EXPECT_FALSE(adv.Indicator.Others.bKaraOK);
    EXPECT_TRUE(adv.Indicator.Others.bBeatPosForAllParts);
    EXPECT_EQ(adv.Indicator.Others.TextAndImage.VertBar.GetText(), QStringLiteral("ZVK动态谱"));
    EXPECT_EQ(adv.Indicator.Others.RefreshInterval, 40);
    EXPECT_FALSE(adv.Indicator.Others.TextAndImage.HorzBar.ImageIsValid());
}

TEST(PlayOptionsTest, VertBarWidth)
{
    struct TCase
    {
        bool SealText;
        TPlayIndicatorShape Shape;
        TPlayIndicatorWidthType Width;
        float Coef;
    };
    // With both text flags set the factor is 1.8, although that bar is horizontal and narrow.
    // Otherwise the horizontal shape gives 1.0 even with piwtFat, while the vertical one follows
    // the width type.
    const TCase cases[] = {
        {true, pisHorzBar, piwtNarrow, 1.8f}, {false, pisHorzBar, piwtFat, 1.0f}, {false, pisVertBar, piwtFat, 1.5f},
        {false, pisVertBar, piwtNormal, 1.2f}, {false, pisVertBar, piwtNarrow, 0.3f},
    };
    for (const TCase& c : cases)
    {
        TrecApplicationOptions_PlayIndicator ind;
        ind.Shape = c.Shape;
        ind.Others.WidthType = c.Width;
        ind.Others.TextAndImage.VertBar.bEnableText = c.SealText;
        ind.Others.TextAndImage.VertBar.bYinZhang = c.SealText;
        EXPECT_FLOAT_EQ(ind.GetVertBarWidth(), CoefToWorld_X(c.Coef)) << c.Coef;
    }
}
