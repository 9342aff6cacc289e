// The tuplet, swing, delete-returns, force-justify and paragraph-gap dialogs on
// an X screen, each filled from a record: the window written as <FormName>.png and every text
// checked to fit its control.

#include "dialogs/TFormDeleteReturns.h"
#include "dialogs/TFormForceToJustify.h"
#include "dialogs/TFormGetSwingInfo.h"
#include "dialogs/TFormModifyParagraphGapOfSelection.h"
#include "dialogs/TZvk4FormAddTupletArc.h"
#include "tests/support/DialogScreens.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

void ShowSixteenthTriplet()
{
    // Only the text differs from the defaults; it is set after SetToDefault so that the defaults
    // cannot replace it.
    TrecZvk4FormInfo_AddTupletArc info;
    info.SetToDefault();
    info.ABCText = QStringLiteral("1_ 2_ 3_");
    ExecuteAddTupletArc(info, nullptr);
}

void ShowDottedSwing()
{
    TrecFormInfo_GetSwingInfo info;
    info.bTriplet = false;
    ExecuteGetSwingInfo(info, nullptr);
}

void ShowReturnsOfAllKinds()
{
    TrecFormInfo_DeleteReturns info;
    DeleteReturns_CountInfoSetToDefault(info);
    // The counts agree with each other: 30 empty, 40 non-empty and 50 system lines add up to the
    // total of 120. Keep that sum when changing one of them.
    auto& c = info.CountInfo;
    c.Count_Total = 120;
    c.Count_EmptyLine = 30;
    c.Count_NonEmptyLine = 40;
    c.Count_OutsideBraces = 10;
    c.Count_InsideBrace = 20;
    c.Count_SystemLine = 50;
    c.Count_SectionBreak = 10;
    c.Count_Attachments = 20;
    ExecuteDeleteReturns(info, nullptr);
}

void ShowWideControlGap()
{
    TrecForJustify_AdjustMeasureWidth_Options info;
    info.InitializeToControlGap(TZvk4SimpleBuffer::amwctWidely, true, true);
    ExecuteForceToJustify(info, nullptr);
}

void ShowThreeParagraphGaps()
{
    TrecFormInfo_ModifyParagraphGapOfSelection info;
    info.SetToDefault();
    // Three different old gaps stand for a selection whose paragraphs do not share one value.
    info.OldValueArray = {1.0f, 1.5f, 2.0f};
    ExecuteModifyParagraphGapOfSelection(info, nullptr);
}

class RhythmAndReturnsScreensTest : public TDialogScreensTest
{
};

} // namespace

// Run by ShownOnAnXScreen on an X server.
TEST_F(RhythmAndReturnsScreensTest, DISABLED_OnScreen)
{
    // Each name serves twice in LookAtScreen, as a QString and as the plain form name, so it has
    // to match the dialog its function opens.
    const std::pair<const char*, std::function<void()>> Cases[] = {
        {"TZvk4FormAddTupletArc", ShowSixteenthTriplet},
        {"TFormGetSwingInfo", ShowDottedSwing},
        {"TFormDeleteReturns", ShowReturnsOfAllKinds},
        {"TFormForceToJustify", ShowWideControlGap},
        {"TFormModifyParagraphGapOfSelection", ShowThreeParagraphGaps},
    };
    // A fatal failure inside LookAtScreen returns only from that function. The macro passes it on
    // and ends the loop, so the dialogs after a failed one are not opened.
    for (const auto& [form, open] : Cases)
        ASSERT_NO_FATAL_FAILURE(LookAtScreen(QString::fromLatin1(form), form, open));
}

TEST_F(RhythmAndReturnsScreensTest, ShownOnAnXScreen)
{
    // The string has to repeat the suite and test name exactly, DISABLED_ prefix included; the
    // compiler does not notice when a rename leaves it behind.
    ExpectPassesOnAnXScreen(QStringLiteral("RhythmAndReturnsScreensTest.DISABLED_OnScreen"), 120000);
}
