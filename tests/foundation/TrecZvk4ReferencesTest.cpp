/*
 * Exercises the play and record state, the options that depend on it, and the reset to defaults.
 * The general options object takes no state as an argument: its one-column answer follows the
 * shared object from References_Current(), so tests change that object first and then ask. Because
 * it outlives a test, it is set back to defaults at the end. The remaining tests use local
 * objects.
 */
#include "foundation/TrecZvk4ApplicationOptions_General.h"
#include "foundation/TrecZvk4References.h"

#include <gtest/gtest.h>

TEST(ReferencesTest, PlayingAndRecording)
{
    TrecZvk4References r;
    // Recording implies playing, so switching it on sets both. Switching it off again leaves
    // playback running.
    r.IsRecording_Set(true);
    EXPECT_TRUE(r.IsPlaying_Get());
    EXPECT_TRUE(r.IsRecording_Get());
    r.IsRecording_Set(false);
    EXPECT_TRUE(r.IsPlaying_Get());
    EXPECT_FALSE(r.IsRecording_Get());
    r.IsRecording_Set(true);
    // Setting playing to true also ends a recording, so it means plain playback.
    r.IsPlaying_Set(true);
    EXPECT_FALSE(r.IsRecording_Get());
    r.IsPlaying_Set(false);
    EXPECT_FALSE(r.IsPlaying_Get());
}

TEST(ReferencesTest, OneColumnByModeAndState)
{
    TrecZvk4References& refs = References_Current();
    struct TCase
    {
        TMultiPageOneColumnMode Mode;
        bool Idle, Playing, Recording;
    };
    const TCase cases[] = {
        {mpocmNone, false, false, false},
        {mpocmRecord, false, false, true},
        {mpocmPlayRecord, false, true, true},
        {mpocmEditPlayRecord, true, true, true},
    };
    for (const TCase& c : cases)
    {
        TrecZvk4ApplicationOptions_General g;
        g.MultiPageOneColumnMode = c.Mode;
        // The order idle, playing, recording matters: the first call ends the recording left by
        // the previous case, and recording must be set last because IsPlaying_Set(true) would
        // cancel it.
        refs.IsPlaying_Set(false);
        EXPECT_EQ(g.MultiPageOneColumn_GetIsOneColumn(), c.Idle) << int(c.Mode);
        refs.IsPlaying_Set(true);
        EXPECT_EQ(g.MultiPageOneColumn_GetIsOneColumn(), c.Playing) << int(c.Mode);
        refs.IsRecording_Set(true);
        EXPECT_EQ(g.MultiPageOneColumn_GetIsOneColumn(), c.Recording) << int(c.Mode);
    }

    TrecZvk4ApplicationOptions_General g;
    TMultiPageOneColumnMode mode = mpocmNone;
    bool playing = false, recording = false;
    // The last loop pass left recording on, and that is the state saved here. It is then cleared
    // on purpose, so Restore() must bring back both the mode and the shared recording flag.
    g.MultiPageOneColumn_Backup(mode, playing, recording);
    g.MultiPageOneColumn_SetToPlayRecord();
    refs.IsPlaying_Set(false);
    g.MultiPageOneColumn_Restore(mode, playing, recording);
    EXPECT_EQ(g.MultiPageOneColumnMode, mpocmRecord);
    EXPECT_TRUE(refs.IsRecording_Get());
    refs.SetToDefault();
}

TEST(ReferencesTest, HashCacheText)
{
    struct TCase
    {
        const char* Text;
        const char* After;
    };
    // Text that is too short, too long or has a non-digit is dropped as a whole for "11111":
    // "1a101" does not become "11101", nor "011111" its first five digits. A digit other than 1
    // counts as off, so "22222" gives "00000".
    const TCase cases[] = {
        {"00000", "00000"}, {"10101", "10101"}, {"1111", "11111"},
        {"1a101", "11111"}, {"22222", "00000"}, {"011111", "11111"},
    };
    for (const TCase& c : cases)
    {
        THashCacheOptions_ForReference h;
        h.FromText(QString::fromLatin1(c.Text));
        EXPECT_EQ(h.ToText(), QString::fromLatin1(c.After)) << c.Text;
        // These three flags are not part of the five digits, so even "00000" leaves them on.
        EXPECT_TRUE(h.bEnable && h.bRedrawInside && h.bEnableBranch) << c.Text;
    }
    THashCacheOptions_ForReference h;
    h.FromText(QStringLiteral("01000"));
    EXPECT_FALSE(h.EnableNote());
    EXPECT_TRUE(h.EnableLyric());
    // The main switch overrides the single flags: lyrics were enabled by the second digit and are
    // now reported as off.
    h.bEnable = false;
    h.SetRedrawInside(false);
    EXPECT_TRUE(h.bRedrawInside);
    EXPECT_FALSE(h.EnableLyric());
}

TEST(ReferencesTest, DefaultsAndAuxVisibility)
{
    TrecZvk4References r;
    r.ColumnCount = 3;
    r.Mp3TempoData.AddItem2(1, 0);
    r.InfoForConvertBranchToMain.BranchIndex = 2;
    r.InfoForConvertBranchToMain.bBreakLyricsSucess = true;
    // The strings are owned through a unique_ptr, and SetToDefault() must leave no lyrics behind
    // from an earlier conversion.
    r.InfoForConvertBranchToMain.LyricSectionStrings = std::make_unique<QStringList>(QStringList{QStringLiteral("a")});
    EXPECT_TRUE(r.InfoForConvertBranchToMain.NeedResotreLyricSection());
    r.AuxInfo.SetVisibleToNone();
    r.SetToDefault();
    EXPECT_EQ(r.ColumnCount, 0);
    EXPECT_TRUE(r.Mp3TempoData.IsEmpty());
    EXPECT_FALSE(r.InfoForConvertBranchToMain.IsProcessing());
    EXPECT_TRUE(r.InfoForConvertBranchToMain.LyricIsEmpty());
    EXPECT_TRUE(r.AuxInfo.BarNumber_bDraw);
    // The grid is off by default, so SetVisibleToAll() shows more than the default state does.
    EXPECT_FALSE(r.AuxInfo.bShowGrid);
    EXPECT_EQ(r.Color_Back_Highlighted, 0x800000FFu);
    EXPECT_EQ(r.AuxInfo.AttachmentsSymbol_BackColor, 0x20A52A2Au);
    EXPECT_FLOAT_EQ(r.Mp3SynchOptions.Mp3PosAtDVZero, 2.0f);
    r.AuxInfo.SetVisibleToAll();
    EXPECT_TRUE(r.AuxInfo.bShowGrid);
    EXPECT_FALSE(r.DisplayOption_CustomPlay.SelectedSystemMeasureRange_WithinSong.IsValid());
}
