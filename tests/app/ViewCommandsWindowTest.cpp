#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4References.h"
#include "foundation/ZvkOperationHints.h"
#include "layout/TZvk4ScorePanelGeometry.h"
#include "ui/TQXScorePanel.h"

#include <QAction>
#include <QFile>

#include <gtest/gtest.h>

namespace
{

class ViewCommandsWindowTest : public TMainWindowFixture
{
protected:
    void TearDown() override
    {
        TFormZvk4Main::ViewScaleDialogHook = nullptr;
        TMainWindowFixture::TearDown();
    }

    static float Scale(TFormZvk4Main* w) { return w->ScorePanel()->Geometry().GetViewScale(); }
};

TEST_F(ViewCommandsWindowTest, ZoomStepsBetweenLevelsAndStopsAtTheEnds)
{
    TFormZvk4Main* w = OpenShownVoice({QStringLiteral("1 2 3 4 |")});
    ASSERT_NE(w, nullptr);
    struct TrecCase
    {
        float From;
        bool bOut;
        float Expected;
    };
    const TrecCase cases[] = {
        {5.0f, false, 5.0f}, {5.0f, true, 2.0f},   {0.25f, true, 0.25f}, {0.25f, false, 0.5f},
        {1.0f, false, 1.5f}, {1.2f, false, 1.5f}, {1.2f, true, 1.0f},
    };
    for (const TrecCase& c : cases)
    {
        ASSERT_TRUE(w->ScorePanel()->Geometry().SetViewScale(c.From));
        EXPECT_TRUE(w->Operation_Zoom(c.bOut));
        EXPECT_NEAR(Scale(w), c.Expected, 1e-4) << c.From << (c.bOut ? " out" : " in");
    }
    // Ctrl+Equals zooms in, Ctrl+Minus out; the menu check follows.
    ASSERT_TRUE(w->ScorePanel()->Geometry().SetViewScale(1.0f));
    Key(w, Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_NEAR(Scale(w), 1.5f, 1e-4);
    EXPECT_TRUE(w->ViewScaleAction(4)->isChecked());
    Key(w, Qt::Key_Minus, Qt::ControlModifier);
    Key(w, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_NEAR(Scale(w), 0.75f, 1e-4);
    EXPECT_TRUE(w->ViewScaleAction(2)->isChecked());
}

TEST_F(ViewCommandsWindowTest, CustomScaleDialogSetsAndStoresTheScale)
{
    TFormZvk4Main* w = OpenShownVoice({QStringLiteral("1 2 3 4 |")});
    ASSERT_NE(w, nullptr);
    float seen = 0.0f;
    TFormZvk4Main::ViewScaleDialogHook = [&seen](float& ACustom, float ACurrent)
    {
        seen = ACurrent;
        ACustom = 1.2f;
        return true;
    };
    EXPECT_TRUE(w->CustomizeViewScale_WithDialog());
    EXPECT_NEAR(seen, 1.0f, 1e-4);
    EXPECT_NEAR(Scale(w), 1.2f, 1e-4);
    for (int i = 0; i < cViewScaleMenuItemCount; ++i)
        EXPECT_FALSE(w->ViewScaleAction(i)->isChecked()) << i;
    EXPECT_FLOAT_EQ(ApplicationOptions_Current().General.LastCustomViewScale, 1.2f);
    ApplicationOptions_Current().General.LastCustomViewScale = 1.0f;
    ASSERT_TRUE(ApplicationOptions_Current().LoadFromFile());
    EXPECT_FLOAT_EQ(ApplicationOptions_Current().General.LastCustomViewScale, 1.2f);

    // Cancelled: nothing changes.
    TFormZvk4Main::ViewScaleDialogHook = [](float& ACustom, float) { ACustom = 3.0f; return false; };
    EXPECT_FALSE(w->CustomizeViewScale_WithDialog());
    EXPECT_NEAR(Scale(w), 1.2f, 1e-4);
    EXPECT_FLOAT_EQ(ApplicationOptions_Current().General.LastCustomViewScale, 1.2f);
}

TEST_F(ViewCommandsWindowTest, AuxInfoToggleAndItsMenu)
{
    TFormZvk4Main* w = OpenShownVoice({QStringLiteral("1 2 3 4 |")});
    ASSERT_NE(w, nullptr);
    TrecZvk4References_AuxInfo& aux = References_Current().AuxInfo;
    // The paragraph marks turned off by hand: the toggle gives the defaults, not none.
    aux.SetVisibleToAll();
    ASSERT_TRUE(w->Operation_ToggleAuxInfo(QStringLiteral("mnuShowAuxInfoReturnSymbol")));
    EXPECT_FALSE(w->AuxInfoAction(QStringLiteral("mnuShowAuxInfoReturnSymbol"))->isChecked());
    EXPECT_TRUE(w->Operation_ToggleAuxInfoVisible_NoneOrDefault());
    EXPECT_TRUE(aux.bShowReturn);
    EXPECT_FALSE(aux.bShowGrid);
    EXPECT_TRUE(aux.BarNumber_bDraw);
    EXPECT_TRUE(w->AuxInfoAction(QStringLiteral("mnuShowAuxInfoReturnSymbol"))->isChecked());
    EXPECT_FALSE(w->AuxInfoAction(QStringLiteral("mnuShowAuxInfoGrid"))->isChecked());
    // Shown: F9 clears all thirteen.
    Key(w, Qt::Key_F9);
    EXPECT_FALSE(aux.bShowReturn);
    EXPECT_FALSE(aux.PageSymbol_bShow);
    EXPECT_FALSE(w->AuxInfoAction(QStringLiteral("mnuShowAuxInfoPageSymbol"))->isChecked());
    EXPECT_TRUE(w->Operation_SetAuxInfoVisibleToAll());
    EXPECT_TRUE(aux.bShowGrid);
    EXPECT_TRUE(w->AuxInfoAction(QStringLiteral("mnuShowAuxInfoGrid"))->isChecked());
    EXPECT_TRUE(w->Operation_ToggleAuxInfo_ShowGrid());
    EXPECT_FALSE(aux.bShowGrid);
    EXPECT_FALSE(w->Operation_ToggleAuxInfo(QStringLiteral("mnuNoSuchItem")));
}

TEST_F(ViewCommandsWindowTest, DisplaySwitches)
{
    TFormZvk4Main* w = OpenShownVoice({QStringLiteral("1 2 3 4 |")});
    ASSERT_NE(w, nullptr);
    TrecZvk4References& refs = References_Current();
    QAction* highlighted = w->ViewSwitchAction(QStringLiteral("mnuHighlightedModeGroup"));
    ASSERT_NE(highlighted, nullptr);
    w->HighlightedMode_SetGroup(2);
    EXPECT_TRUE(refs.bHighlightedMode);
    EXPECT_TRUE(highlighted->isChecked());
    EXPECT_EQ(ApplicationOptions_Current().Page.Color.HighlightedMode_GetGourpIndex(), 2);
    w->HighlightedMode_SetGroup(4);
    EXPECT_FALSE(refs.bHighlightedMode);
    EXPECT_FALSE(highlighted->isChecked());
    w->HighlightedMode_Toggle();
    EXPECT_TRUE(refs.bHighlightedMode);
    EXPECT_EQ(ApplicationOptions_Current().Page.Color.HighlightedMode_GetGourpIndex(), 2);

    // The flag set to its own value does nothing, not even the menu check.
    QAction* tempo = w->ViewSwitchAction(QStringLiteral("mnuHideTempoExpressionAtTitleBlock"));
    ASSERT_NE(tempo, nullptr);
    refs.bHideExpressionAtTitleBlock = true;
    w->HideExpressionAtTitleBlock_Set(true);
    EXPECT_FALSE(tempo->isChecked());
    w->HideExpressionAtTitleBlock_Backup();
    w->HideExpressionAtTitleBlock_Toggle();
    EXPECT_FALSE(refs.bHideExpressionAtTitleBlock);
    w->HideExpressionAtTitleBlock_Restore();
    EXPECT_TRUE(refs.bHideExpressionAtTitleBlock);
    EXPECT_TRUE(tempo->isChecked());

    w->SingleColorForWorkArea_Toggle();
    EXPECT_TRUE(refs.bSingleColorForWorkArea);
    EXPECT_TRUE(w->ViewSwitchAction(QStringLiteral("mnuSingleColorForWorkArea"))->isChecked());
    w->EnableHashCache_Toggle();
    EXPECT_FALSE(refs.HashCacheOptions.bEnable);
    EXPECT_FALSE(w->ViewSwitchAction(QStringLiteral("mnuEnableHashCache"))->isChecked());
}

TEST_F(ViewCommandsWindowTest, PdfExportAsksWhenNotAllJustified)
{
    TFormZvk4Main* w = OpenShownVoice({QStringLiteral("1 2 3 4 | 5 6 7 1 |")});
    ASSERT_NE(w, nullptr);
    QList<TZvk4OperationHintType> hints;
    bool bAnswer = false;
    TFormZvk4Main::OperationHintHook = [&](TZvk4OperationHintType AType, const QString&)
    {
        hints << AType;
        return AType == ofhtCheckJustifyHorzAllWhenExport ? bAnswer : AType != ofhtExportToPdf_After;
    };
    // No paragraph of the tune is justified: the state is up after a redraw.
    w->Redraw(false);
    ASSERT_FALSE(w->AllParagraphIsJustifyHorz(false));
    ASSERT_FALSE(w->IsJustifyHorzAll());
    const QString out = FDir.filePath(QStringLiteral("out.pdf"));
    DialogAnswer = out;
    EXPECT_FALSE(w->Operation_ExportToPdf(false));
    EXPECT_TRUE(hints.contains(ofhtCheckJustifyHorzAllWhenExport));
    EXPECT_FALSE(QFile::exists(out));

    bAnswer = true;
    hints.clear();
    EXPECT_TRUE(w->Operation_ExportToPdf(false));
    EXPECT_TRUE(hints.contains(ofhtCheckJustifyHorzAllWhenExport));
    EXPECT_TRUE(QFile::exists(out));
}

} // namespace
