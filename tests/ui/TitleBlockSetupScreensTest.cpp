// The title line's set-up dialogs, builders and recogniser dialog on an X screen: each filled
// from a small fixture, its window written as <FormName>.png, and every label, button and group
// title checked to be as wide as its text.

#include "dialogs/TZvk4FormEditTitleBlock_Expression_GetABCText.h"
#include "dialogs/TZvk4FormEditTitleBlock_KeyAndMeters_GetABCText.h"
#include "dialogs/TZvk4FormEditTitleBlock_SimpleSetup_Expression.h"
#include "dialogs/TZvk4FormEditTitleBlock_SimpleSetup_KeyAndMeters.h"
#include "dialogs/TZvk4FormEditTitleBlock_SimpleSetup_Title.h"
#include "dialogs/TZvk4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy.h"
#include "dialogs/TZvk4FormEditTitleBlock_WordsByAndMusicBy_GetABCText.h"
#include "dialogs/TZvk5FormDetectABCText.h"
#include "dialogs/TZvk5FormEditTitleBlock_WordsByAndMusicBy_GetABCText_New.h"
#include "tests/support/DialogScreens.h"
#include "ui/TQXRadioGroup.h"

#include <QRadioButton>

#include <gtest/gtest.h>

#include <functional>

namespace
{

// Chooses a format by clicking its radio button instead of setting its state, so the dialog's own
// click handling runs as it would for a user. The index goes to Button() unchecked, so it must
// exist in that dialog's group.
void PickFormat(QDialog* ADialog, int AIndex)
{
    // findChild matches both type and object name and gives null when either differs; the dialog
    // is then left as it opened, with no failure reported here.
    if (auto* g = ADialog->findChild<TQXRadioGroup*>(QStringLiteral("rgFormat")))
        g->Button(AIndex)->click();
}

// One row of the table below. Form is handed to LookAtScreen twice, as a QString and as a plain C
// string.
struct TDialogCase
{
    const char* Form;
    // Fills a record and runs the dialog's Execute function. The record is local to the lambda, so
    // it lives only as long as that call.
    std::function<void()> Open;
    // Works on the dialog itself, which Open cannot reach because it is created inside the Execute
    // call. A nullptr in the table makes this an empty function.
    std::function<void(QDialog*)> Prepare;
};

// Adds nothing to its base but a suite name, which the string in ShownOnAnXScreen repeats.
class TitleBlockSetupScreensTest : public TDialogScreensTest
{
};

} // namespace

// Run by ShownOnAnXScreen on an X server.
TEST_F(TitleBlockSetupScreensTest, DISABLED_OnScreen)
{
    const TDialogCase Cases[] = {
        {"TZvk4FormEditTitleBlock_SimpleSetup_KeyAndMeters",
         [] {
             TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters i;
             // Called before the assignments, so that they are what departs from the defaults.
             i.SetToDefault();
             i.Key = 10;
             i.ExtraKey = 13;
             i.bUseKuoHaoForExtraKey = true;
             i.Meter = 3;
             i.ExtraMeter1 = 4;
             ExecuteEditTitleBlock_SimpleSetup_KeyAndMeters(i);
         },
         nullptr},
        {"TZvk4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy",
         [] {
             TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy i;
             i.sWordsBy = QStringLiteral("张三");
             i.sMusicBy = QStringLiteral("店小二");
             ExecuteEditTitleBlock_SimpleSetup_WordsByAndMusicBy(i);
         },
         nullptr},
        {"TZvk4FormEditTitleBlock_SimpleSetup_Expression",
         [] {
             TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_Expression i;
             i.SetToDefault();
             i.sTempo = QStringLiteral("96.5");
             i.sExpression = QStringLiteral("欢快地");
             i.bForTempoChange = true;
             ExecuteEditTitleBlock_SimpleSetup_Expression(i);
         },
         nullptr},
        {"TZvk4FormEditTitleBlock_SimpleSetup_Title",
         [] {
             TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_Title i;
             i.sTitle = QStringLiteral("东方红");
             i.bScatterAlign = true;
             ExecuteEditTitleBlock_SimpleSetup_Title(i);
         },
         nullptr},
        {"TZvk4FormEditTitleBlock_KeyAndMeters_GetABCText",
         [] {
             // Passed on as constructed; what sets this case up is the click on format 11 in its
             // Prepare step.
             TrecZvk4FormInfo_GetABCTextOfKeyAndMeters i;
             ExecuteEditTitleBlock_KeyAndMeters_GetABCText(i);
         },
         [](QDialog* d) { PickFormat(d, 11); }},
        {"TZvk4FormEditTitleBlock_WordsByAndMusicBy_GetABCText",
         [] {
             TrecZvk4FormInfo_GetABCTextOfWordsByAndMusicBy i;
             ExecuteEditTitleBlock_WordsByAndMusicBy_GetABCText(i);
         },
         [](QDialog* d) { PickFormat(d, 7); }},
        {"TZvk4FormEditTitleBlock_Expression_GetABCText",
         [] {
             TrecZvk4FormInfo_GetABCTextOfExpression i;
             ExecuteEditTitleBlock_Expression_GetABCText(i);
         },
         [](QDialog* d) { PickFormat(d, 5); }},
        {"TZvk5FormEditTitleBlock_WordsByAndMusicBy_GetABCText_New",
         [] {
             TrecZvk4FormInfo_GetABCTextOfWordsByAndMusicBy_New i;
             ExecuteEditTitleBlock_WordsByAndMusicBy_GetABCText_New(i);
         },
         [](QDialog* d) {
             // This dialog is filled through its own method, not through rgFormat; a dialog of
             // another class makes the cast null and stays unfilled.
             if (auto* f = dynamic_cast<TZvk5FormEditTitleBlock_WordsByAndMusicBy_GetABCText_New*>(d))
                 f->DemoFill_Standard(5);
         }},
        {"TZvk5FormDetectABCText",
         [] {
             TrecZvk5FormInfo_DetectABCText i;
             i.ABCText_Old = QStringLiteral("1=#A 筒音作低音2");
             ExecuteDetectABCText(i);
         },
         nullptr},
    };
    // A fatal failure in one dialog ends the test, so the rows after it are not opened; non-fatal
    // ones let the loop go on.
    for (const TDialogCase& c : Cases)
        ASSERT_NO_FATAL_FAILURE(LookAtScreen(QString::fromLatin1(c.Form), c.Form, c.Open, c.Prepare));
}

TEST_F(TitleBlockSetupScreensTest, ShownOnAnXScreen)
{
    // The DISABLED_ prefix keeps GoogleTest from running that test by default, so it is named
    // here. The compiler doesn't check this string: renaming the fixture or the test means
    // changing it too.
    ExpectPassesOnAnXScreen(QStringLiteral("TitleBlockSetupScreensTest.DISABLED_OnScreen"), 300000);
}
