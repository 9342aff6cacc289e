// Local note styles and hide levels in a window: the style dialog's repeat rule and restore, the
// hide-level toggles, the hide dialog's starting level, and the accordion chord commands.

#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"

#include "dialogs/TZvk4FormEditHideLevel.h"
#include "dialogs/TZvk5FormSetNoteStyleAndColorFromSelection.h"
#include "document/TZvk4ABCBuffer.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "model/TZvk4SimpleBuffer.h"
#include "ui/TFormShouFengQinFloatTool.h"
#include "ui/TQXSpeedButton.h"
#include "ui/TZvk4DialogSeam.h"

#include <QCheckBox>
#include <QMenu>

#include <gtest/gtest.h>

inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace
{

class NoteLooksWindowTest : public TMainWindowFixture
{
protected:
    void SetUp() override
    {
        TMainWindowFixture::SetUp();
        SetNoteStyleAndColorFromSelection_Last() = {};
        TFormZvk4Main::OperationHintHook = [this](TZvk4OperationHintType AType, const QString&)
        {
            Hints << int(AType);
            return true;
        };
    }
    void TearDown() override
    {
        SetNoteStyleAndColorFromSelection_Last() = {};
        TZvk4DialogSeam::Clear(QStringLiteral("TZvk5FormSetNoteStyleAndColorFromSelection"));
        TZvk4DialogSeam::Clear(QStringLiteral("TZvk4FormEditHideLevel"));
        TMainWindowFixture::TearDown();
    }

    // The style dialog answers ARecord (counted), or cancels.
    void AnswerStyle(const TrecZvk5FormInfo_SetNoteStyleAndColorFromSelection& ARecord, bool bOk = true)
    {
        TZvk4DialogSeam::SetAnswer<TrecZvk5FormInfo_SetNoteStyleAndColorFromSelection>(
            QStringLiteral("TZvk5FormSetNoteStyleAndColorFromSelection"),
            [this, ARecord, bOk](TrecZvk5FormInfo_SetNoteStyleAndColorFromSelection& AInfo)
            {
                ++StyleDialogs;
                AInfo = ARecord;
                return bOk;
            });
    }

    static void ExpectReadable(TFormZvk4Main* w)
    {
        TZvk4ABCBuffer doc(Text(w));
        TZvk4SimpleBuffer model(&doc);
        EXPECT_FALSE(model.BuildFailed());
        EXPECT_EQ(doc.GetInvalidLinesCount(), 0) << Text(w).toStdString();
    }

    static QList<std::uint16_t> Levels(TFormZvk4Main* w)
    {
        QList<std::uint16_t> result;
        const TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
        for (int i = 0; i < model->Basic_GetCount(); ++i)
            if (model->Basic_IsNote(i))
                result << model->GetHideLevel(i).Value;
        return result;
    }

    int StyleDialogs = 0;
    QList<int> Hints;
};

TrecZvk5FormInfo_SetNoteStyleAndColorFromSelection RedGrace()
{
    TrecZvk5FormInfo_SetNoteStyleAndColorFromSelection r;
    r.bForceUseSubStyle = true;
    r.SubStyleToForceUse = nssGrace;
    r.bAutoColor = false;
    r.Color = 0xFFFF0000u;
    return r;
}

} // namespace

// The repeat button before any confirmed use opens the dialog; after one it takes the same
// choice without asking. Each use is one undo step and ends with the operation hint.
TEST_F(NoteLooksWindowTest, StyleRepeatOpensTheDialogOnlyBeforeAConfirmedUse)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 3 4 | 5 6 7 1 |"));
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    AnswerStyle(RedGrace(), false);
    w->SetSelectionFromBasicIndexRange(TQXRange::Create2(0, 1));
    EXPECT_FALSE(w->Operation_SetSytleAndColor_Selection_WithDialog(true));
    EXPECT_EQ(StyleDialogs, 1);
    EXPECT_EQ(Text(w), before);

    AnswerStyle(RedGrace());
    const int steps = Steps(w);
    EXPECT_TRUE(w->Operation_SetSytleAndColor_Selection_WithDialog(true));
    EXPECT_EQ(StyleDialogs, 2);
    EXPECT_EQ(Steps(w), steps + 1);
    EXPECT_EQ(Hints, QList<int>{int(ofhtAfterSetNoteStyleAndColorFromSelection)});
    ExpectReadable(w);
    const QString once = Text(w);
    EXPECT_NE(once, before);

    w->SetSelectionFromBasicIndexRange(TQXRange::Create2(5, 6));
    EXPECT_TRUE(w->Operation_SetSytleAndColor_Selection_WithDialog(true));
    EXPECT_EQ(StyleDialogs, 2);
    EXPECT_EQ(Steps(w), steps + 2);
    EXPECT_NE(Text(w), once);
    ASSERT_TRUE(w->Operation_Undo());
    EXPECT_EQ(Text(w), once);

    // Without the repeat flag the dialog opens, on the last choice.
    TrecZvk5FormInfo_SetNoteStyleAndColorFromSelection seen;
    TZvk4DialogSeam::SetAnswer<TrecZvk5FormInfo_SetNoteStyleAndColorFromSelection>(
        QStringLiteral("TZvk5FormSetNoteStyleAndColorFromSelection"),
        [&seen](TrecZvk5FormInfo_SetNoteStyleAndColorFromSelection& AInfo)
        {
            seen = AInfo;
            return false;
        });
    EXPECT_FALSE(w->Operation_SetSytleAndColor_Selection_WithDialog(false));
    EXPECT_EQ(seen.SubStyleToForceUse, nssGrace);
    EXPECT_EQ(seen.Color, 0xFFFF0000u);
}

// Restore with nothing selected restores the caret's line; outside the standard mode the style
// command says so.
TEST_F(NoteLooksWindowTest, RestoreWithoutSelectionRestoresTheCaretsLine)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 3 4 |"));
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    w->SetSelectionFromBasicIndexRange(TQXRange::Create2(0, 3));
    ASSERT_TRUE(w->Operation_SetSytleAndColor_Selection(true, nssGrace, false, 0xFF00FF00u));
    const QString styled = Text(w);
    ASSERT_NE(styled, before);
    w->SetCaretPosFromBasicIndex(1, true);
    TrecZvk5FormInfo_SetNoteStyleAndColorFromSelection restore;
    restore.bRestore = true;
    AnswerStyle(restore);
    EXPECT_TRUE(w->Operation_SetSytleAndColor_Selection_WithDialog(false));
    EXPECT_EQ(Voice(w), QStringLiteral("1 2 3 4 |"));
    EXPECT_NE(Text(w), styled);
    ExpectReadable(w);

    ASSERT_TRUE(w->Operation_SetEditMode(emExtend));
    Messages.clear();
    const QString now = Text(w);
    EXPECT_FALSE(w->Operation_SetSytleAndColor_Selection_WithDialog(false));
    EXPECT_EQ(Messages, QStringList{QStringLiteral("此操作要求必须在标准模式进行.")});
    EXPECT_EQ(Text(w), now);
}

// The toggles hide what is shown and show what is hidden at any level; the dialog starts from
// the shared level, nothing hidden when the levels differ.
TEST_F(NoteLooksWindowTest, HideLevelsToggleAndTheDialogStartsFromTheSharedLevel)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 3 4 |"));
    ASSERT_NE(w, nullptr);
    const std::uint16_t all = TrecSymbolHideLevel::CreateAll().Value;
    w->SetSelectionFromBasicIndexRange(TQXRange::Create2(0, 1));
    ASSERT_TRUE(w->Operation_ToggleHideLevel_Selection());
    EXPECT_EQ(Levels(w), QList<std::uint16_t>({all, all, 0, 0}));
    ExpectReadable(w);

    // Mixed levels: the dialog opens with nothing hidden; its level goes to every symbol.
    w->SetSelectionFromBasicIndexRange(TQXRange::Create2(1, 2));
    TrecZvk4FormInfo_HideLevel seen;
    seen.Value = TrecSymbolHideLevel::CreateAll();
    TZvk4DialogSeam::SetAnswer<TrecZvk4FormInfo_HideLevel>(QStringLiteral("TZvk4FormEditHideLevel"),
                                                           [&seen](TrecZvk4FormInfo_HideLevel& AInfo)
                                                           {
                                                               seen = AInfo;
                                                               AInfo.Value = TrecSymbolHideLevel::CreateFromSimpleLevel(shlDigitOnly);
                                                               return true;
                                                           });
    ASSERT_TRUE(w->Operation_EditHideLevel_Selection_WithDialog());
    EXPECT_EQ(seen.Value, TrecSymbolHideLevel::CreateNone());
    const std::uint16_t digit = TrecSymbolHideLevel::CreateFromSimpleLevel(shlDigitOnly).Value;
    EXPECT_EQ(Levels(w), QList<std::uint16_t>({all, digit, digit, 0}));

    // Shared level: the dialog starts from it; cancelled, nothing changes.
    const QString mixed = Text(w);
    const int steps = Steps(w);
    TZvk4DialogSeam::SetAnswer<TrecZvk4FormInfo_HideLevel>(QStringLiteral("TZvk4FormEditHideLevel"),
                                                           [&seen](TrecZvk4FormInfo_HideLevel& AInfo)
                                                           {
                                                               seen = AInfo;
                                                               return false;
                                                           });
    EXPECT_FALSE(w->Operation_EditHideLevel_Selection_WithDialog());
    EXPECT_EQ(seen.Value.Value, digit);
    EXPECT_EQ(Text(w), mixed);
    EXPECT_EQ(Steps(w), steps);

    // A selection hidden in part is shown whole; the highlight toggle works on one symbol.
    w->SetSelectionFromBasicIndexRange(TQXRange::Create2(0, 3));
    ASSERT_TRUE(w->Operation_ToggleHideLevel_Selection());
    EXPECT_EQ(Levels(w), QList<std::uint16_t>({0, 0, 0, 0}));
    ASSERT_TRUE(w->Operation_SetEditMode(emExtend));
    w->SetHighlight(TrecZvk4Highlight::Create(3, -1, -1));
    ASSERT_TRUE(w->Operation_ToggleHideLevel_Highlight());
    EXPECT_EQ(Levels(w), QList<std::uint16_t>({0, 0, 0, all}));
    EXPECT_EQ(w->GetSimpleBuffer()->Highlight_GetBasicIndex(), 3);
    ASSERT_TRUE(w->Operation_ToggleHideLevel_Highlight());
    EXPECT_EQ(Levels(w), QList<std::uint16_t>({0, 0, 0, 0}));
    ASSERT_TRUE(w->Operation_Undo());
    ASSERT_TRUE(w->Operation_Undo());
    ASSERT_TRUE(w->Operation_Undo());
    EXPECT_EQ(Text(w), mixed);
    // Without a selection the selection commands say so.
    ASSERT_TRUE(w->Operation_SetEditMode(emStandard));
    w->SetCaretPosFromBasicIndex(1, true);
    Messages.clear();
    EXPECT_FALSE(w->Operation_ToggleHideLevel_Selection());
    EXPECT_EQ(Messages.size(), 1);
}

// Shift+Alt+. hides the selection whole through the key table.
TEST_F(NoteLooksWindowTest, TheHideKeysReachTheCommands)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 3 4 |"));
    ASSERT_NE(w, nullptr);
    w->SetSelectionFromBasicIndexRange(TQXRange::Create2(2, 3));
    Key(w, Qt::Key_Greater, Qt::ShiftModifier | Qt::AltModifier);
    const std::uint16_t all = TrecSymbolHideLevel::CreateAll().Value;
    EXPECT_EQ(Levels(w), QList<std::uint16_t>({0, 0, all, all}));
    Key(w, Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(Levels(w), QList<std::uint16_t>({0, 0, 0, 0}));
}

// The accordion messages as the window's methods, on a caret after a bass note: a chord digit
// inserted, one put above the bass note, a chord type and the digits' size; each one undo step.
TEST_F(NoteLooksWindowTest, AccordionMessagesOnACaretAfterABassNote)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("5, 1 |"));
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    w->SetCaretPosFromBasicIndex(0, true);
    int steps = Steps(w);
    w->MyWM_ShouFengQinToolButtonClick_InsertDigit(3, 0);
    EXPECT_EQ(Voice(w), QStringLiteral("5, x\\xf14a1 |"));
    EXPECT_EQ(Steps(w), ++steps);
    int chord = 1;
    EXPECT_TRUE(w->GetSimpleBuffer()->Basic_IsShouFengQinChord(1, chord));
    EXPECT_EQ(chord, 3);

    // The caret after the digit: its chord type.
    w->SetCaretPosFromBasicIndex(1, true);
    w->MyWM_ShouFengQinToolButtonClick_ChangeType(u'大', 0);
    EXPECT_EQ(Steps(w), ++steps);
    EXPECT_EQ(AttachmentLines(w), QStringList{QStringLiteral("Extend@@2(0.80,-2.20) = {\\xF250}")});
    w->MyWM_ShouFengQinToolButtonClick_ChangeType(u'无', 0);
    EXPECT_EQ(AttachmentLines(w), QStringList());
    EXPECT_EQ(Steps(w), ++steps);

    // Above the bass note.
    w->SetCaretPosFromBasicIndex(0, true);
    w->MyWM_ShouFengQinToolButtonClick_InsertDigit(5, 1);
    EXPECT_EQ(AttachmentLines(w), QStringList{QStringLiteral("Extend@@1(0.00,-2.60) = {\\xF14C}, {2.00, 2.00}")});
    EXPECT_EQ(Steps(w), ++steps);

    // The digits' size is the music-font drum characters' scale of the options.
    w->MyWM_ShouFengQinToolButtonClick_ChangeDigitSize(1, 0);
    EXPECT_FLOAT_EQ(DocOptions_Current().Param_DrumPitchChar.CoreFont_Scale, 1.1f);
    EXPECT_EQ(Steps(w), ++steps);
    w->MyWM_ShouFengQinToolButtonClick_ChangeDigitSize(0, 0);
    w->MyWM_ShouFengQinToolButtonClick_ChangeDigitSize(0, 0);
    EXPECT_FLOAT_EQ(DocOptions_Current().Param_DrumPitchChar.CoreFont_Scale, 0.9f);
    ExpectReadable(w);

    while (Steps(w) > 0 && w->Operation_Undo() && Text(w) != before)
    {
    }
    EXPECT_EQ(Text(w), before);
}

TEST_F(NoteLooksWindowTest, AccordionCommandsOutsideTheStandardModeSaySo)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("5, 1 |"));
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    ASSERT_TRUE(w->Operation_SetEditMode(emExtend));
    Messages.clear();
    w->MyWM_ShouFengQinToolButtonClick_InsertDigit(1, 0);
    EXPECT_FALSE(w->Operation_ChangeShouFengQinChordType_Caret(QChar(u'小')));
    EXPECT_EQ(Messages, QStringList({QStringLiteral("必须在标准模式下操作."), QStringLiteral("必须在标准模式操作.")}));
    EXPECT_EQ(Text(w), before);
}

// The accordion window's buttons and menu reach the same commands and give the same texts.
TEST_F(NoteLooksWindowTest, TheAccordionWindowGivesTheMessagesTexts)
{
    TFormZvk4Main* byMessage = OpenVoice(QStringLiteral("5, 1 |"));
    ASSERT_NE(byMessage, nullptr);
    byMessage->SetCaretPosFromBasicIndex(0, true);
    byMessage->MyWM_ShouFengQinToolButtonClick_InsertDigit(2, 1);
    byMessage->MyWM_ShouFengQinToolButtonClick_InsertDigit(4, 0);
    byMessage->MyWM_ShouFengQinToolButtonClick_ChangeType(u'七', 0);
    byMessage->MyWM_ShouFengQinToolButtonClick_ChangeDigitSize(1, 0);
    const QString expected = Text(byMessage);
    Windows.clear();

    TFormZvk4Main* w = OpenVoice(QStringLiteral("5, 1 |"));
    ASSERT_NE(w, nullptr);
    w->SetCaretPosFromBasicIndex(0, true);
    TFormShouFengQinFloatTool* tool = w->ShouFengQinToolForm();
    ASSERT_NE(tool, nullptr);
    tool->cbAddAbove->setChecked(true);
    tool->ChordButtons[1]->click();
    EXPECT_FALSE(tool->cbAddAbove->isChecked());
    tool->ChordButtons[3]->click();
    for (QAction* a : tool->mnuChordType->actions())
        if (a->text() == QStringLiteral("七"))
            a->trigger();
    tool->sbtnBigger->click();
    EXPECT_EQ(Text(w), expected);
}
