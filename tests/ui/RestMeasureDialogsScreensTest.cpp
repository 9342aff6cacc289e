// The hidden-rest-measure, multi-measure rest, in-measure symbol and rebar dialogs on an X
// screen, each filled from a record: the window written as <FormName>.png and every text
// checked to fit its control.

#include "dialogs/TFormInsertBarlinesByMeter.h"
#include "dialogs/TFormZvk5InsertRestMeasures.h"
#include "dialogs/TFormZvk6InsertMultiMeasureLongRest.h"
#include "dialogs/TZvk4FormAddInsideMeasureSymbol.h"
#include "tests/support/DialogScreens.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

// Opens four dialogs with prepared records so that LookAtScreen can picture them and check their
// labels. Each opener fills its record and calls the matching Execute function; the disabled test
// pairs openers with form names and runs them in turn. That test is started by name from
// ShownOnAnXScreen, so a renamed fixture or test must be changed in that string too.
void ShowAlignBarlinesUse()
{
    TrecFormInfo_InsertRestMeasures info;
    info.Value = 1;
    ExecuteInsertRestMeasures(info);
}

void ShowTwelveMeasuresInBrackets()
{
    TrecFormInfo_InsertMultiMeasureLongRest info;
    // Defaults go in first, since resetting afterwards would wipe the values set below.
    info.SetToDefault();
    info.Data.Meter = TrecZvk4Meter::Create(3, 4);
    info.Data.MeasureCount = 12;
    info.Data.bAddYuanKuoHao = true;
    info.Data.FactorForAWCoef = 1.5f;
    ExecuteInsertMultiMeasureLongRest(info);
}

void ShowLongRestOfSixteen()
{
    TrecZvk4FormInfo_AddInsideMeasureSymbol info;
    info.SetToDefault();
    info.AText = QStringLiteral("16");
    ExecuteAddInsideMeasureSymbol(info);
}

void ShowRebarInSixEight()
{
    TrecFormInfo_InsertBarlinesByMeter info;
    InsertBarlinesByMeter_InfoSetToDefault(info);
    info.Meter = TrecZvk4Meter::Create(6, 8);
    info.MeasureCount = 24;
    // Agrees with the meter and count above: 24 measures of six eighths are 144 eighths, or 72
    // quarter-note beats.
    info.TotalBeats = 72.0f;
    ExecuteInsertBarlinesByMeter(info);
}

class RestMeasureDialogsScreensTest : public TDialogScreensTest
{
};

} // namespace

// Run by ShownOnAnXScreen on an X server.
TEST_F(RestMeasureDialogsScreensTest, DISABLED_OnScreen)
{
    const std::pair<const char*, std::function<void()>> Cases[] = {
        {"TFormZvk5InsertRestMeasures", ShowAlignBarlinesUse},
        {"TFormZvk6InsertMultiMeasureLongRest", ShowTwelveMeasuresInBrackets},
        {"TZvk4FormAddInsideMeasureSymbol", ShowLongRestOfSixteen},
        {"TFormInsertBarlinesByMeter", ShowRebarInSixEight},
    };
    // A fatal failure inside LookAtScreen leaves only that function, so the macro is needed to
    // stop the loop.
    for (const auto& [form, open] : Cases)
        ASSERT_NO_FATAL_FAILURE(LookAtScreen(QString::fromLatin1(form), form, open));
}

TEST_F(RestMeasureDialogsScreensTest, ShownOnAnXScreen)
{
    ExpectPassesOnAnXScreen(QStringLiteral("RestMeasureDialogsScreensTest.DISABLED_OnScreen"), 120000);
}
