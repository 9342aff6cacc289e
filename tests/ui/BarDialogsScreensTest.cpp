// The barline, time-signature, parenthesis and arc dialogs on an X screen, each filled from a
// record: the window written as <FormName>.png and every text checked to fit its control.

#include "dialogs/TZvk4FormEditAccompMarker.h"
#include "dialogs/TZvk4FormEditArc.h"
#include "dialogs/TZvk4FormEditBarline.h"
#include "dialogs/TZvk4FormEditMeter.h"
#include "tests/support/DialogScreens.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

// Shows four dialogs on an X screen, each filled from a record built here. Each function sets the
// defaults first and then overrides the fields its picture needs, as a later SetToDefault could
// undo them. The disabled test pairs every function with its form name and passes both to
// LookAtScreen. The enabled test starts the disabled one by its full name.
void ShowFiveDotEndRepeat()
{
    TrecZvk4FormInfo_EditBarline info;
    info.SetToDefault();
    info.EditType = setChange;
    info.Value.BarlineStyle = blsRepeatEnd;
    // The dot count of 5 set next goes with this flag, on top of the end-repeat style.
    info.MultiDotsRepeat_Enable = true;
    info.MultiDotsRepeat_DotsCount = 5;
    ExecuteEditBarline(info, nullptr);
}

void ShowThreeFour()
{
    TrecZvk4FormInfo_EditMeter info;
    info.SetToDefault();
    info.Value.Meter = TrecZvk4Meter::Create(3, 4);
    ExecuteEditMeter(info, nullptr);
}

void ShowClosingParenthesis()
{
    TrecZvk4FormInfo_EditAccompMarker info;
    info.SetToDefault();
    info.EditType = setChange;
    info.Value.aType = sctEnd;
    ExecuteEditAccompMarker(info, nullptr);
}

void ShowTripletArc()
{
    TrecZvk4FormInfo_EditArc info;
    info.SetToDefault();
    info.ArcABCInfo.TupletNumber = 3;
    info.ArcABCInfo.ExtraVertOffsetCoef = 1.5f;
    info.ArcABCInfo.ArrowStyle = aasNone;
    ExecuteEditArc(info, nullptr);
}

class BarDialogsScreensTest : public TDialogScreensTest
{
};

} // namespace

// Run by ShownOnAnXScreen on an X server.
TEST_F(BarDialogsScreensTest, DISABLED_OnScreen)
{
    const std::pair<const char*, std::function<void()>> Cases[] = {
        {"TZvk4FormEditBarline", ShowFiveDotEndRepeat},
        {"TZvk4FormEditMeter", ShowThreeFour},
        {"TZvk4FormEditAccompMarker", ShowClosingParenthesis},
        {"TZvk4FormEditArc", ShowTripletArc},
    };
    // A fatal failure inside LookAtScreen leaves only that function; the macro ends the test here,
    // so later dialogs are not opened.
    for (const auto& [form, open] : Cases)
        ASSERT_NO_FATAL_FAILURE(LookAtScreen(QString::fromLatin1(form), form, open));
}

TEST_F(BarDialogsScreensTest, ShownOnAnXScreen)
{
    // The string must match the suite and test name above, so renaming either means changing it
    // too.
    ExpectPassesOnAnXScreen(QStringLiteral("BarDialogsScreensTest.DISABLED_OnScreen"), 120000);
}
