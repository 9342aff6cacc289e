#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"

#include "foundation/TrecZvk4References.h"
#include "model/TZvk4SimpleBuffer.h"

#include <gtest/gtest.h>

namespace
{

class PlayCommandWindowTest : public TMainWindowFixture
{
};

// What the play window asks the main window before it plays.
TEST_F(PlayCommandWindowTest, TheCaretSongsTempoAndPlayMarksAreToldToThePlayWindow)
{
    struct TCase
    {
        const char* Name;
        QStringList Voice;
        bool bNeedTempoWarning;
    };
    const TCase cases[] = {
        {"notes without a tempo", {QStringLiteral("1 2 3 4 |")}, true},
        {"a tempo change on the first note", {QStringLiteral("\"{J=72}\"1 2 3 4 |")}, false},
        {"no notes at all", {QString()}, false},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        TFormZvk4Main* w = OpenShownVoice(c.Voice);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->NeedWarningIfNoInitTempo(), c.bNeedTempoWarning);
        EXPECT_FALSE(w->IncludeComplexPlaySymbolForCurrentSong());
        EXPECT_FALSE(w->IsPlaying());
        Windows.clear();
    }
}

// The tempo the user played at becomes the title's, as one edit that undo takes back.
TEST_F(PlayCommandWindowTest, ChangingTheInitialTempoWritesTheTitleAndUndoTakesItBack)
{
    TFormZvk4Main* w = OpenShownVoice({QStringLiteral("1 2 3 4 |")});
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->NeedWarningIfNoInitTempo());
    ASSERT_TRUE(w->Operation_EditTitleBlock_ChangeTempo(96.0f));
    float tempo = 0;
    ASSERT_TRUE(w->GetSimpleBuffer()->Song_IncludeInitTempo(tempo));
    EXPECT_FLOAT_EQ(tempo, 96.0f);
    EXPECT_FALSE(w->NeedWarningIfNoInitTempo());

    // A second change replaces the first tempo, it does not add one.
    ASSERT_TRUE(w->Operation_EditTitleBlock_ChangeTempo(120.0f));
    ASSERT_TRUE(w->GetSimpleBuffer()->Song_IncludeInitTempo(tempo));
    EXPECT_FLOAT_EQ(tempo, 120.0f);

    ASSERT_TRUE(w->Operation_Undo());
    ASSERT_TRUE(w->GetSimpleBuffer()->Song_IncludeInitTempo(tempo));
    EXPECT_FLOAT_EQ(tempo, 96.0f);
    ASSERT_TRUE(w->Operation_Undo());
    EXPECT_TRUE(w->NeedWarningIfNoInitTempo());
}

// The switches the indicator reads, and the multicolour mode the play window toggles.
TEST_F(PlayCommandWindowTest, DisplaySwitchesToggleTheirFlags)
{
    TFormZvk4Main* w = OpenShownVoice({QStringLiteral("1 2 3 4 |")});
    ASSERT_NE(w, nullptr);
    const bool fix = w->FixTitleForFirstLine_Get();
    w->FixTitleForFirstLine_Toggle();
    EXPECT_NE(References_Current().ForPlayIndicator_EnableFixTitle, fix);
    const bool over = w->AllowOverPageWhenScrollupSlowly_Get();
    w->AllowOverPageWhenScrollupSlowly_Toggle();
    EXPECT_NE(References_Current().ForPlayIndicator_EnableAllowOverPage_WhenScrollUpSlowly, over);

    ASSERT_FALSE(References_Current().bHighlightedMode);
    w->HighlightedMode_ToggleEnable();
    EXPECT_TRUE(References_Current().bHighlightedMode);
    EXPECT_EQ(ApplicationOptions_Current().Page.Color.HighlightedMode_GetGourpIndex(), 0);
    w->HighlightedMode_ToggleEnable();
    EXPECT_FALSE(References_Current().bHighlightedMode);

    EXPECT_TRUE(w->AuxInfoIsShowed());
    w->Operation_SetAuxInfoVisibleToNone(true);
    EXPECT_FALSE(w->AuxInfoIsShowed());
    w->Operation_SetAuxInfoVisibleToDefault();
    EXPECT_TRUE(w->AuxInfoIsShowed());
}

} // namespace
