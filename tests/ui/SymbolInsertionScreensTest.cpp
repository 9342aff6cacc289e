// The symbol-insertion dialogs on an X screen, each filled from a record a musician would meet:
// the window written as <FormName>.png and every text checked to fit its control.

#include "dialogs/TFormBatchAddSymbol.h"
#include "dialogs/TFormEditCustomTaoDiSymbol.h"
#include "dialogs/TFormMakeRenYiYanChangByAddNote.h"
#include "dialogs/TFormZvk6AddAnnotation.h"
#include "dialogs/TZvk4FormAddGeneralLineSymbol.h"
#include "dialogs/TZvk5FormAddGuZhengSymbol.h"
#include "dialogs/TZvk5FormSetupAccompMarkerForAttachBranch.h"
#include "tests/support/DialogScreens.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

// Adds nothing to the base fixture but gives the tests their own suite name, which
// ShownOnAnXScreen repeats inside a string.
class SymbolInsertionScreensTest : public TDialogScreensTest
{
};

} // namespace

// Run by ShownOnAnXScreen on an X server.
TEST_F(SymbolInsertionScreensTest, DISABLED_OnScreen)
{
    // Pairs a form name with the code that opens that form. Each lambda captures nothing and
    // builds its own record, so a dialog that changes its record cannot affect a later case.
    const std::pair<const char*, std::function<void()>> Cases[] = {
        {"TZvk4FormAddGeneralLineSymbol",
         []
         {
             TrecZvk4FormInfo_AddGeneralLineSymbol info;
             info.AType = gltDashedFangZi_Full;
             info.ALength = 30.0f;
             info.AText = QStringLiteral("1.");
             info.ATextPos = fztpLeft;
             ExecuteAddGeneralLineSymbol(info);
         }},
        {"TZvk5FormAddGuZhengSymbol",
         []
         {
             std::uint8_t sign = 4;
             ExecuteAddGuZhengHuaZhiSymbol(sign);
         }},
        {"TFormBatchAddSymbol",
         []
         {
             TrecFormInfo_BatchAddSymbol info{5, false};
             ExecuteBatchAddSymbol(info);
         }},
        {"TFormZvk6AddAnnotation",
         []
         {
             // The remembered annotation outlives a single dialog, so it is cleared first;
             // otherwise an earlier use in the same process could show in the picture.
             AddAnnotation_Last() = {};
             TrecFormInfo_AddAnnotation info;
             AddAnnotation_InfoSetToDefault(info);
             info.Info.AType = 0;
             info.Color = 0xFF0000FFu;
             ExecuteAddAnnotation(info, false);
         }},
        {"TFormEditCustomTaoDiSymbol",
         []
         {
             TrecFormInfo_EditCustomTaoDiSymbol info;
             info.SetToDefault();
             // Set after the defaults, so that these holes are the ones left standing.
             info.Value.Holes = {0, 3, 7};
             ExecuteEditCustomTaoDiSymbol(info);
         }},
        {"TZvk5FormSetupAccompMarkerForAttachBranch",
         []
         {
             TrecZvk5FormInfo_SetupAccompMarkerForAttachBranch info{true, false, true, true};
             ExecuteSetupAccompMarkerForAttachBranch(info);
         }},
        {"TFormMakeRenYiYanChangByAddNote",
         []
         {
             TrecFormInfo_MakeRenYiYanChangByAddNote info;
             ExecuteMakeRenYiYanChangByAddNote(info);
         }},
    };
    // A fatal failure inside LookAtScreen returns from that function alone. The macro passes it
    // on, so the loop stops at the first form that fails and the later ones are not opened.
    for (const auto& [form, open] : Cases)
        ASSERT_NO_FATAL_FAILURE(LookAtScreen(QString::fromLatin1(form), form, open));
}

// The DISABLED_ prefix keeps the other test out of an ordinary run, so this one asks for it by its
// full name. Renaming the suite or that test means changing the string as well.
TEST_F(SymbolInsertionScreensTest, ShownOnAnXScreen)
{
    ExpectPassesOnAnXScreen(QStringLiteral("SymbolInsertionScreensTest.DISABLED_OnScreen"), 120000);
}
