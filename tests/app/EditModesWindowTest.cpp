// The four edit modes of a window: what a mode change does to selection and highlight, the
// page the page mode works on, and the mode's menu item and tool button.

#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"

#include "document/TQXABCSynRichEdit.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "layout/TZvk4ScorePanelGeometry.h"
#include "model/TZvk4SimpleBuffer.h"
#include "ui/TQXScorePanel.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QToolButton>

#include <gtest/gtest.h>

namespace
{

class EditModesWindowTest : public TMainWindowFixture
{
protected:
    void TearDown() override
    {
        TFormZvk4Main::KeyCommandHook = nullptr;
        TMainWindowFixture::TearDown();
    }

    TFormZvk4Main* OpenFile(const QString& AFile)
    {
        TFormZvk4Main* w = Create({AFile});
        w->FormActivate();
        w->show();
        QApplication::processEvents();
        w->Redraw(false);
        return w;
    }

    TFormZvk4Main* OpenVoice(const QStringList& AVoice)
    {
        const QString file = WriteVoiceDoc(AVoice);
        return file.isEmpty() ? nullptr : OpenFile(file);
    }

    // The song with attached texts; its attach index 0 is an attached text.
    TFormZvk4Main* OpenAttachTexts()
    {
        const QString file = FDir.filePath(QStringLiteral("texts.zvkabc"));
        if (!QFile::copy(QStringLiteral(SOVERSE_TEST_DATA_DIR "/model/attach_texts.zvkabc"), file))
            return nullptr;
        return OpenFile(file);
    }

    static TrecZvk4Highlight Basic(int AIndex)
    {
        TrecZvk4Highlight h;
        h.InitializeToBasic(AIndex);
        return h;
    }

    static TrecZvk4Highlight Attach(int AIndex)
    {
        TrecZvk4Highlight h;
        h.InitializeToAttach(AIndex);
        return h;
    }

    static void Select(TFormZvk4Main* w, int AFirst, int ALast)
    {
        w->SetupCaretPos(TrecZvk4CaretPos_Index::Create(AFirst, false), false, false);
        w->SetupCaretPos(TrecZvk4CaretPos_Index::Create(ALast, true), false, true);
    }

    // Exactly the mode's menu item is checked and its button down.
    static void ExpectOneModeChecked(TFormZvk4Main* w, TZvk4EditMode AMode, const char* ALabel)
    {
        for (const TZvk4EditMode m : {emStandard, emExtend, emPage, emLayout})
        {
            ASSERT_NE(w->EditModeAction(m), nullptr);
            ASSERT_NE(w->EditModeButton(m), nullptr);
            EXPECT_EQ(w->EditModeAction(m)->isChecked(), m == AMode) << ALabel << ", item " << int(m);
            EXPECT_EQ(w->EditModeButton(m)->isChecked(), m == AMode) << ALabel << ", button " << int(m);
            // The button keeps its short caption when it goes up or down; the hint stays in the tooltip.
            EXPECT_FALSE(w->EditModeButton(m)->text().contains(QStringLiteral("快捷键"))) << ALabel << ", button " << int(m);
            EXPECT_TRUE(w->EditModeButton(m)->toolTip().contains(QStringLiteral("快捷键"))) << ALabel << ", button " << int(m);
        }
        EXPECT_EQ(w->EditMode(), AMode) << ALabel;
    }
};

} // namespace

// Standard and extend: a highlighted note puts the caret right of it, the caret's symbol
// becomes the highlight, and a selection is dropped with the highlight.
TEST_F(EditModesWindowTest, StandardAndExtendConvertHighlightAndSelection)
{
    TFormZvk4Main* w = OpenVoice({QStringLiteral("1 2 3 4 | 5 6 7 1 |")});
    ASSERT_NE(w, nullptr);
    TZvk4SimpleBuffer* m = w->GetSimpleBuffer();
    ASSERT_NE(m, nullptr);
    const int compiles = w->CompileCount();

    w->SetupCaretPos(TrecZvk4CaretPos_Index::Create(5, true), false, false);
    w->Operation_SetEditMode(emExtend);
    EXPECT_EQ(w->GetHighlight().BasicIndex, 5) << "the symbol at the caret";

    w->SetHighlight(Basic(2));
    w->Operation_SetEditMode(emStandard);
    EXPECT_TRUE(m->Selection_IsEmpty());
    EXPECT_EQ(w->GetCaretPos().BasicIndex, 2);
    EXPECT_TRUE(w->GetCaretPos().bRight) << "the note stands left of the caret";
    EXPECT_TRUE(m->Highlight_IsEmpty());

    w->Operation_SetEditMode(emExtend);
    EXPECT_EQ(w->GetHighlight().BasicIndex, 2);

    w->Operation_SetEditMode(emStandard);
    Select(w, 1, 3);
    ASSERT_FALSE(m->Selection_IsEmpty());
    w->Operation_SetEditMode(emExtend);
    EXPECT_TRUE(m->Selection_IsEmpty());
    EXPECT_TRUE(m->Highlight_IsEmpty());

    // A selection made in the standard mode stays when the standard mode is chosen again.
    w->Operation_SetEditMode(emStandard);
    Select(w, 1, 3);
    w->Operation_SetEditMode(emStandard);
    EXPECT_EQ(w->GetSelection().GetBasicIndexRange(), TQXRange(1, 3));
    EXPECT_EQ(w->CompileCount(), compiles) << "a mode change never recompiles";
}

// The layout mode keeps a highlighted attachment and turns any other highlight into the caret.
TEST_F(EditModesWindowTest, LayoutKeepsAHighlightedAttachment)
{
    TFormZvk4Main* w = OpenAttachTexts();
    ASSERT_NE(w, nullptr);
    TZvk4SimpleBuffer* m = w->GetSimpleBuffer();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(m->Attach_IsAttachText(0));
    const int owner = m->Attach_GetSymbol(0)->GetBasicIndex();

    w->Operation_SetEditMode(emExtend);
    w->SetHighlight(Attach(0));
    w->Operation_SetEditMode(emLayout);
    EXPECT_EQ(w->GetHighlight().AttachIndex, 0) << "extend to layout";
    EXPECT_TRUE(m->Selection_IsEmpty());

    w->Operation_SetEditMode(emExtend);
    EXPECT_EQ(w->GetHighlight().AttachIndex, 0) << "layout to extend";

    w->Operation_SetEditMode(emLayout);
    w->Operation_SetEditMode(emStandard);
    EXPECT_TRUE(m->Highlight_IsEmpty()) << "layout to standard";
    EXPECT_EQ(w->GetCaretPos().BasicIndex, owner);

    w->Operation_SetEditMode(emExtend);
    w->SetHighlight(Basic(3));
    w->Operation_SetEditMode(emLayout);
    EXPECT_TRUE(m->Highlight_IsEmpty()) << "a highlighted note becomes the caret";
    EXPECT_EQ(w->GetCaretPos().BasicIndex, 3);

    // Standard to layout keeps the selection.
    w->Operation_SetEditMode(emStandard);
    Select(w, 1, 2);
    w->Operation_SetEditMode(emLayout);
    EXPECT_EQ(w->GetSelection().GetBasicIndexRange(), TQXRange(1, 2));
}

// The page mode works on the page at the centre of the view; selection and highlight go, and
// leaving it for the extend mode leaves nothing highlighted.
TEST_F(EditModesWindowTest, PageModeTakesThePageAtTheViewCentre)
{
    QStringList voice;
    for (int i = 0; i < 60; ++i)
        voice << QStringLiteral("1 2 3 4 | 5 6 7 1 | $");
    TFormZvk4Main* w = OpenVoice(voice);
    ASSERT_NE(w, nullptr);
    TZvk4SimpleBuffer* m = w->GetSimpleBuffer();
    ASSERT_NE(m, nullptr);
    ASSERT_GE(m->GetPagesCount(), 3);
    const int compiles = w->CompileCount();

    w->ScorePanel()->Geometry().ScrollToPageVisible_2(1);
    w->Redraw_Fast(false);
    Select(w, 1, 2);
    m->InternalStatus.CurrPageIndexForPageMode = 0;
    w->Operation_SetEditMode(emPage);
    EXPECT_EQ(m->InternalStatus.CurrPageIndexForPageMode, 1);
    EXPECT_EQ(m->PageMode_GetPagePosOfScoreCenter().PageIndex, 1);
    EXPECT_TRUE(m->Selection_IsEmpty());
    EXPECT_TRUE(m->Highlight_IsEmpty());
    EXPECT_EQ(w->CompileCount(), compiles);

    // A page symbol's highlight goes with the page mode.
    w->SetHighlight(TrecZvk4Highlight::Create(-1, -1, 0));
    w->Operation_SetEditMode(emExtend);
    EXPECT_TRUE(m->Highlight_IsEmpty());
}

// Choosing the current mode again keeps selection and highlight but ends the continuous paste
// mode and within-symbol editing; every way of changing the mode leaves one item checked and
// one button down.
TEST_F(EditModesWindowTest, TheCurrentModeAgainAndOneModeChecked)
{
    TFormZvk4Main* w = OpenVoice({QStringLiteral("1 2 3 4 | 5 6 7 1 |")});
    ASSERT_NE(w, nullptr);
    TZvk4SimpleBuffer* m = w->GetSimpleBuffer();
    ASSERT_NE(m, nullptr);
    ExpectOneModeChecked(w, emStandard, "at the start");

    w->Operation_SetEditMode(emExtend);
    w->SetHighlight(Basic(6));
    ASSERT_TRUE(w->ContinuePastesMode_Enter(false));
    w->Operation_SetEditMode(emExtend);
    EXPECT_FALSE(w->ContinuePastesMode());
    EXPECT_EQ(w->GetHighlight().BasicIndex, 6);
    ExpectOneModeChecked(w, emExtend, "extend again");

    TrecZvk4WithinSymbolEditStatusInfo within;
    within.bEnable = true;
    m->InternalStatus.WithinSymbolEditStatusInfo = within;
    w->Operation_SetEditMode(emExtend);
    EXPECT_FALSE(m->InternalStatus.WithinSymbolEditStatusInfo.bEnable);

    // The toggles, the buttons and the menu items.
    w->Operation_SetEditMode(emLayout);
    w->Operation_ToggleEditMode();
    ExpectOneModeChecked(w, emStandard, "toggle from layout");
    w->Operation_ToggleEditMode();
    ExpectOneModeChecked(w, emExtend, "toggle from standard");
    w->Operation_ToggleEditMode();
    ExpectOneModeChecked(w, emPage, "toggle from extend");
    w->Operation_ToggleEditMode_StandardAndExtend();
    ExpectOneModeChecked(w, emStandard, "standard and extend from page");
    w->tbtnModeLayoutClick();
    ExpectOneModeChecked(w, emLayout, "layout button");
    w->Operation_ToggleEditMode_StandardAndExtend();
    ExpectOneModeChecked(w, emStandard, "standard and extend from layout");
    w->EditModeButton(emPage)->click();
    ExpectOneModeChecked(w, emPage, "page button clicked");
    w->EditModeAction(emExtend)->trigger();
    ExpectOneModeChecked(w, emExtend, "extend item");
    w->EditModeButton(emExtend)->click();
    ExpectOneModeChecked(w, emExtend, "the extend button again stays down");
    EXPECT_EQ(w->StatusText(0), QStringLiteral("扩展"));
}

// The continuous paste mode is entered only in the extend mode, with its explanation.
TEST_F(EditModesWindowTest, ContinuousPasteModeOnlyInTheExtendMode)
{
    TFormZvk4Main* w = OpenVoice({QStringLiteral("1 2 3 4 |")});
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->ContinuePastesMode_Enter(true));
    EXPECT_TRUE(Messages.isEmpty());
    w->Operation_SetEditMode(emExtend);
    EXPECT_TRUE(w->ContinuePastesMode_Enter(true));
    EXPECT_TRUE(w->ContinuePastesMode_Enter(true));
    ASSERT_EQ(Messages.size(), 2);
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("已经进入连续粘贴模式.\r\n\r\n此模式下")));
    EXPECT_TRUE(Messages[1].startsWith(QStringLiteral("本来就是连续粘贴模式。\r\n\r\n此模式下")));
    EXPECT_TRUE(w->ContinuePastesMode());
    w->ContinuePastesMode_Toggle();
    EXPECT_FALSE(w->ContinuePastesMode());
    EXPECT_EQ(Messages.last(), QStringLiteral("已经退出连续粘贴模式."));
    w->ContinuePastesMode_Toggle();
    EXPECT_TRUE(w->ContinuePastesMode());
    // Leaving the extend mode ends it without a message.
    const qsizetype shown = Messages.size();
    w->Operation_SetEditMode(emStandard);
    EXPECT_FALSE(w->ContinuePastesMode());
    EXPECT_EQ(Messages.size(), shown);
}

// The extend mode's highlight keys and the layout mode's caret keys on the score panel.
TEST_F(EditModesWindowTest, HighlightAndCaretKeys)
{
    //                                           0 1 2 3 4 5 6 7 8 9
    TFormZvk4Main* w = OpenVoice({QStringLiteral("1 2 3 4 | 5 6 7 1 | 3 4 |")});
    ASSERT_NE(w, nullptr);
    TZvk4SimpleBuffer* m = w->GetSimpleBuffer();
    ASSERT_NE(m, nullptr);
    const int compiles = w->CompileCount();
    QWidget* panel = w->ScorePanel();

    w->SetupCaretPos(TrecZvk4CaretPos_Index::Create(1, true), false, false);
    PressKey(panel, Qt::Key_F1);
    ASSERT_EQ(w->EditMode(), emExtend);
    EXPECT_EQ(w->GetHighlight().BasicIndex, 1);
    PressKey(panel, Qt::Key_Right);
    EXPECT_EQ(w->GetHighlight().BasicIndex, 2);
    PressKey(panel, Qt::Key_Left);
    PressKey(panel, Qt::Key_Left);
    PressKey(panel, Qt::Key_Left);
    EXPECT_EQ(w->GetHighlight().BasicIndex, 0) << "no wrap at the start";
    // Space steps to the next note over the barline.
    w->SetHighlight(Basic(3));
    PressKey(panel, Qt::Key_Space);
    EXPECT_EQ(w->GetHighlight().BasicIndex, 5);
    w->SetHighlight(Basic(8));
    PressKey(panel, Qt::Key_Space);
    EXPECT_EQ(w->GetHighlight().BasicIndex, 10);
    w->SetHighlight(Basic(11));
    PressKey(panel, Qt::Key_Space);
    EXPECT_TRUE(m->Highlight_IsEmpty()) << "no note follows";
    PressKey(panel, Qt::Key_Space);
    EXPECT_TRUE(m->Highlight_IsEmpty());

    // Layout mode: Ctrl+Right to the next measure, Ctrl+Shift+Left selects back.
    w->Operation_SetEditMode(emLayout);
    w->SetupCaretPos(TrecZvk4CaretPos_Index::Create(1, true), false, false);
    PressKey(panel, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(w->GetCaretPos().BasicIndex, 5);
    EXPECT_TRUE(w->GetCaretPos().bRight);
    PressKey(panel, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(w->GetCaretPos().BasicIndex, 10);
    PressKey(panel, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(m->Selection_IsEmpty());
    EXPECT_EQ(w->CompileCount(), compiles) << "caret keys never recompile";
}

// The window tells the key tables what is highlighted: a bar number's step key, a text's
// arrow keys in the extend and layout modes.
TEST_F(EditModesWindowTest, KeysGoByTheHighlightedAttachment)
{
    TFormZvk4Main* w = OpenAttachTexts();
    ASSERT_NE(w, nullptr);
    TZvk4SimpleBuffer* m = w->GetSimpleBuffer();
    ASSERT_NE(m, nullptr);
    int barNumber = -1;
    for (int i = 0; i < m->Attach_GetCount() && barNumber < 0; ++i)
    {
        QString text;
        int frame = 0;
        if (m->Attach_IsAttachText_BarNumber(i, text, frame))
            barNumber = i;
    }
    ASSERT_GE(barNumber, 0);
    QStringList commands;
    TFormZvk4Main::KeyCommandHook = [&commands](const TrecZvk4KeyCommand& C) { commands << C.ToText(); };
    QWidget* panel = w->ScorePanel();

    w->Operation_SetEditMode(emExtend);
    w->SetHighlight(Attach(barNumber));
    PressKey(panel, Qt::Key_PageDown);
    PressKey(panel, Qt::Key_Up, Qt::ControlModifier);
    PressKey(panel, Qt::Key_Left, Qt::AltModifier);
    w->Operation_SetEditMode(emLayout);
    ASSERT_EQ(w->GetHighlight().AttachIndex, barNumber);
    PressKey(panel, Qt::Key_Left, Qt::AltModifier);
    TFormZvk4Main::KeyCommandHook = nullptr;
    // Key releases send NotesOff.
    commands.removeAll(QStringLiteral("NotesOff(true)"));
    EXPECT_EQ(commands, QStringList({QStringLiteral("Operation_ChangeAttachText_BarNumber_Highlight(false)"),
                                     QStringLiteral("Operation_InlineEditAttachments_Highlight(aticaSizeY_Narrow_Small)"),
                                     QStringLiteral("Operation_InlineEditAttachments_Highlight(aticaRotate_CounterClockwise_Small)"),
                                     QStringLiteral("Operation_InlineEditAttachText(aticaMirror)")}));
}

// Ctrl+B over a highlighted note adds a horizontal wavy line, Ctrl+I beside a barline a
// vertical solid line; each is one undo step, and the wrong highlight is named.
TEST_F(EditModesWindowTest, LineKeysOnTheHighlightedSymbol)
{
    //                                           0 1 2 3 4 5 6 7 8
    TFormZvk4Main* w = OpenVoice({QStringLiteral("1 2 3 4 | 5 6 7 1 |")});
    ASSERT_NE(w, nullptr);
    QWidget* panel = w->ScorePanel();
    const QString original = w->ABCSynRichEdit()->GetLinesText();

    EXPECT_FALSE(w->Operation_AddHorzWaveline_Highlight()) << "the standard mode";
    EXPECT_TRUE(Messages.isEmpty());

    w->Operation_SetEditMode(emExtend);
    w->SetHighlight(Basic(4));
    PressKey(panel, Qt::Key_B, Qt::ControlModifier);
    EXPECT_TRUE(Messages.isEmpty()) << "Ctrl+B is a key of notes only";
    EXPECT_FALSE(w->Operation_AddHorzWaveline_Highlight());
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_EQ(Messages.last(), QStringLiteral("此操作要求必须先点击高亮要操作的音符."));
    EXPECT_EQ(w->ABCSynRichEdit()->GetLinesText(), original);

    struct TCase
    {
        const char* Name;
        int Basic;
        Qt::Key Key;
        bool bWave;
    };
    for (const TCase& c : {TCase{"a wavy line over a note", 1, Qt::Key_B, true},
                           TCase{"a solid line beside a barline", 4, Qt::Key_I, false},
                           TCase{"a solid line beside a note", 6, Qt::Key_I, false}})
    {
        w->SetHighlight(Basic(c.Basic));
        PressKey(panel, c.Key, Qt::ControlModifier);
        TZvk4SimpleBuffer* m = w->GetSimpleBuffer();
        ASSERT_NE(m, nullptr);
        ASSERT_TRUE(m->Highlight_IsAttachText()) << c.Name << ": the new line is highlighted";
        const int attach = w->GetHighlight().AttachIndex;
        EXPECT_EQ(m->Attach_GetSymbol(attach)->GetBasicIndex(), c.Basic) << c.Name;
        bool bVert = false;
        float length = 0.0f;
        int type = 0;
        if (c.bWave)
            EXPECT_TRUE(m->Attach_IsAttachText_WaveLine(attach, bVert, length, type)) << c.Name;
        else
            EXPECT_TRUE(m->Attach_IsAttachText_SolidLine(attach, bVert, length)) << c.Name;
        EXPECT_EQ(bVert, !c.bWave) << c.Name;
        EXPECT_GT(length, 0.0f) << c.Name;
        PressKey(panel, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(w->ABCSynRichEdit()->GetLinesText(), original) << c.Name << ": undone";
    }
    Messages.clear();
    w->SetHighlight(TrecZvk4Highlight());
    EXPECT_FALSE(w->Operation_AddSolidLineOrRepeatDots_Highlight());
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_EQ(Messages.last(), QStringLiteral("请首先选中要操作的对象(通常是音符).\r\n\r\n"
                                              "扩展模式下，点击某个音符，就变成了蓝底白字，就是选中了这个音符，俗称高亮."));
}

// The layout mode's bracket keys step the whole document's spacing, each one undo step.
TEST_F(EditModesWindowTest, BracketKeysStepTheSpacing)
{
    TFormZvk4Main* w = OpenVoice({QStringLiteral("1 2 3 4 | 5 6 7 1 |")});
    ASSERT_NE(w, nullptr);
    QWidget* panel = w->ScorePanel();
    const QString original = w->ABCSynRichEdit()->GetLinesText();
    const float ref = DocOptions_Current().Param_HorzSpacing_AW.RefAWCoef;
    const float gap = DocOptions_Current().Param_VertSpacing.GapCoef_Lyric_Score;
    w->Operation_SetEditMode(emLayout);
    struct TCase
    {
        const char* Name;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        float Ref;
        float Gap;
    };
    const TCase cases[] = {
        {"Ctrl+Shift+Alt+[ narrows by a step", Qt::Key_BracketLeft, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier,
         (ref - 1.0f) / 1.1f + 1.0f, gap},
        {"Alt+] widens finely", Qt::Key_BracketRight, Qt::AltModifier, (ref - 1.0f) * 1.02f + 1.0f, gap},
        {"Shift+Alt+] widens the line gaps", Qt::Key_BracketRight, Qt::ShiftModifier | Qt::AltModifier, ref, gap * 1.1f},
    };
    for (const TCase& c : cases)
    {
        PressKey(panel, c.Key, c.Modifiers);
        EXPECT_NE(w->ABCSynRichEdit()->GetLinesText(), original) << c.Name;
        EXPECT_NEAR(DocOptions_Current().Param_HorzSpacing_AW.RefAWCoef, c.Ref, 0.01f) << c.Name;
        EXPECT_NEAR(DocOptions_Current().Param_VertSpacing.GapCoef_Lyric_Score, c.Gap, 0.01f) << c.Name;
        PressKey(panel, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(w->ABCSynRichEdit()->GetLinesText(), original) << c.Name << ": undone";
        EXPECT_FLOAT_EQ(DocOptions_Current().Param_HorzSpacing_AW.RefAWCoef, ref) << c.Name;
    }
}
