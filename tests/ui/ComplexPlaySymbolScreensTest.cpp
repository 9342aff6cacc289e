// The play-mark code builder on an X screen, one picture per page with a code built on it:
// TFormGetComplexPlaySymbolABCText_<page>.png, every text checked to fit its control.

#include "dialogs/TFormGetComplexPlaySymbolABCText.h"
#include "tests/support/DialogScreens.h"

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <functional>

namespace
{

// Walks a table of pages, opening the dialog afresh for each row, turning to its page, building a
// code there and having the base fixture picture it. The table and the loop sit in a disabled
// test, which the enabled one runs by name on an X server, so the two names must agree. A row's
// builder runs while the dialog is open, after its page has become current.
class ComplexPlaySymbolScreensTest : public TDialogScreensTest
{
};

using TForm = TFormGetComplexPlaySymbolABCText;

} // namespace

// Run by ShownOnAnXScreen on an X server.
TEST_F(ComplexPlaySymbolScreensTest, DISABLED_OnScreen)
{
    struct TCase
    {
        const char* Name;
        TForm::TPage Page;
        std::function<void(TForm*)> Build;
    };
    const TCase Cases[] = {
        {"Tempo", TForm::pgTempo, [](TForm* f) { f->findChild<QPushButton*>(QStringLiteral("btnTempoPreset3"))->click(); }},
        {"Transpose", TForm::pgTranspose,
         [](TForm* f) { f->findChild<QPushButton*>(QStringLiteral("btnTransposePreset1"))->click(); }},
        {"Volume", TForm::pgVolume, [](TForm* f) { f->UpdatePage(TForm::pgVolume); }},
        {"Voice", TForm::pgVoice, [](TForm* f) { f->findChild<QPushButton*>(QStringLiteral("btnVoicePreset3"))->click(); }},
        {"Ramp", TForm::pgRamp, [](TForm* f) { f->UpdatePage(TForm::pgRamp); }},
        {"Rhythm", TForm::pgRhythm,
         [](TForm* f) {
             // Chosen before UpdatePage, so that the update finds the rhythm already selected.
             f->cbbRhythms[0]->setCurrentIndex(17);
             f->UpdatePage(TForm::pgRhythm, 0);
         }},
        {"Others", TForm::pgOthers, [](TForm* f) { f->UpdatePage(TForm::pgOthers, 1); }},
        {"Help", TForm::pgHelp, [](TForm*) {}},
    };
    for (const TCase& c : Cases)
    {
        const QString name = QStringLiteral("TFormGetComplexPlaySymbolABCText_") + QString::fromLatin1(c.Name);
        // A fatal failure inside a called function ends only that function; this macro also ends
        // the loop, so later pages go unvisited.
        ASSERT_NO_FATAL_FAILURE(LookAtScreen(
            name, "TFormGetComplexPlaySymbolABCText",
            [] {
                TrecFormInfo_GetComplexPlaySymbolABCText info;
                ExecuteGetComplexPlaySymbolABCText(info);
            },
            [&c](QDialog* d) {
                auto* form = dynamic_cast<TForm*>(d);
                ASSERT_TRUE(form);
                // The enum value serves as the tab index, so TPage must keep the order of the
                // tabs.
                form->PageControl->setCurrentIndex(c.Page);
                c.Build(form);
            }));
    }
}

TEST_F(ComplexPlaySymbolScreensTest, ShownOnAnXScreen)
{
    ExpectPassesOnAnXScreen(QStringLiteral("ComplexPlaySymbolScreensTest.DISABLED_OnScreen"), 120000);
}
