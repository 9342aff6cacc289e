// Ocarina fingerings in a window: the automatic glyphs of each fingering choice, found again and
// stepped, recoloured, swapped and deleted; the hand-made fingering; the ocarina window's messages.

#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"

#include "dialogs/TFormEditCustomTaoDiSymbol.h"
#include "document/TZvk4ABCBuffer.h"
#include "model/TZvk4SimpleBuffer.h"
#include "symbols/ZvkTaoDiFontTable.h"
#include "ui/TZvk4DialogSeam.h"
#include "ui/TZvk4FormTaoDiTool.h"
#include "ui/ZvkMainFormMessages.h"

#include <QPushButton>

#include <gtest/gtest.h>

inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace
{

class TaoDiWindowTest : public TMainWindowFixture
{
protected:
    void TearDown() override
    {
        TZvk4DialogSeam::Clear(QStringLiteral("TFormEditCustomTaoDiSymbol"));
        TMainWindowFixture::TearDown();
    }

    // A window on a document in the key AKey whose voice is AVoice.
    TFormZvk4Main* OpenInKey(const QString& AKey, const QString& AVoice)
    {
        return OpenLines(QStringLiteral("key.zvkabc"),
                         {ABC_StandardFirstLine(), QString(), QStringLiteral(".Title"), QStringLiteral("Title = T"),
                          QStringLiteral("KeyAndMeters = {1=%1,4/4}").arg(AKey), QString(), QStringLiteral(".Voice"),
                          AVoice, QString(), QStringLiteral(".Words"), QString()});
    }

    // The automatic fingering's glyph of each note, 0 for a note without one.
    static QList<int> Glyphs(TFormZvk4Main* w)
    {
        const TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
        QList<int> result;
        for (int i = 0; i < model->Basic_GetCount(); ++i)
        {
            if (!model->Basic_IsNote(i))
                continue;
            int glyph = 0;
            for (int a : model->Basic_GetSymbol(i)->CalcInfo.AttachmentsInfo.GetAllAttachIndexArray())
            {
                int unicode = 0;
                if (model->Attach_IsAttachText_TaoDi_Auto(a, unicode))
                    glyph = unicode;
            }
            result << glyph;
        }
        return result;
    }

    // The attach index of the automatic fingering on the note ABasicIndex; -1 when none.
    static int FingeringOf(TFormZvk4Main* w, int ABasicIndex)
    {
        const TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
        for (int a : model->Basic_GetSymbol(ABasicIndex)->CalcInfo.AttachmentsInfo.GetAllAttachIndexArray())
        {
            int unicode = 0;
            if (model->Attach_IsAttachText_TaoDi_Auto(a, unicode))
                return a;
        }
        return -1;
    }

    // The text compiled again: no line it cannot read.
    static void ExpectReadable(TFormZvk4Main* w)
    {
        TZvk4ABCBuffer doc(Text(w));
        TZvk4SimpleBuffer model(&doc);
        EXPECT_FALSE(model.BuildFailed());
        EXPECT_EQ(doc.GetInvalidLinesCount(), 0) << Text(w).toStdString();
    }

    static QString FingeringLine(int ABar, int ANote, char16_t AGlyph, const QString& AColor = QStringLiteral("$FF000000, True"))
    {
        return QStringLiteral("Text@%1,%2(0.00,2.60) = AttachText1, %3, {}, [], %4, False, DrawOrderNormal")
            .arg(ABar)
            .arg(ANote)
            .arg(TaoDiAuto_ToABCText(AGlyph), AColor);
    }
};

const QString cScale = QStringLiteral("1 2 3 4 | 5 6 7 0 |");

} // namespace

// A C major scale (and a rest) in each fingering: the glyph of each note's sounding pitch, the
// notes the ocarina cannot play counted, one undo step that restores the text.
TEST_F(TaoDiWindowTest, EachFingeringGivesTheTablesGlyphs)
{
    struct TCase
    {
        TZvk4TaoDiFinger Finger;
        QList<int> Glyphs;
        QString Message;
    };
    const QString outOf = QStringLiteral("有%1个音符超出了12孔陶笛的音域(A4到F6)，没有添加指法.");
    const TCase cases[] = {
        {tdfAuto, {0x24, 0x26, 0x28, 0x29, 0x2B, 0x2D, 0x2F, 0}, {}},
        {tdfC1, {0x24, 0x26, 0x28, 0x29, 0x2B, 0x2D, 0x2F, 0}, {}},
        {tdfF5, {0, 0, 0x21, 0x22, 0x24, 0x26, 0x28, 0}, outOf.arg(2)},
        {tdfG4, {0, 0x21, 0x23, 0x24, 0x26, 0x28, 0x2A, 0}, outOf.arg(1)},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(int(c.Finger));
        TFormZvk4Main* w = OpenVoice(cScale);
        ASSERT_NE(w, nullptr);
        Messages.clear();
        const QString before = Text(w);
        const int steps = Steps(w);
        EXPECT_TRUE(w->Operation_TaoDi_Add_FromSelection_Auto(tds12Holes, c.Finger));
        EXPECT_EQ(Glyphs(w), c.Glyphs);
        EXPECT_EQ(Messages, c.Message.isEmpty() ? QStringList() : QStringList{c.Message});
        EXPECT_EQ(Steps(w), steps + 1);
        ExpectReadable(w);
        ASSERT_TRUE(w->Operation_Undo());
        EXPECT_EQ(Text(w), before);
        Windows.clear();
    }
}

// The reviewed text of the C fingering over a selection of three notes.
TEST_F(TaoDiWindowTest, TheSelectionsNotesGetTheirFingeringsAsAttachedTexts)
{
    TFormZvk4Main* w = OpenVoice(cScale);
    ASSERT_NE(w, nullptr);
    w->SetSelectionFromBasicIndexRange(TQXRange::Create2(1, 3));
    ASSERT_TRUE(w->Operation_TaoDi_Add_FromSelection_Auto(tds12Holes, tdfC1));
    EXPECT_EQ(AttachmentLines(w), QStringList({FingeringLine(1, 2, 0x26), FingeringLine(1, 3, 0x28),
                                               FingeringLine(1, 4, 0x29)}));
    // A second run adds nothing where a fingering is.
    EXPECT_FALSE(w->Operation_TaoDi_Add_FromSelection_Auto(tds12Holes, tdfC1));
}

// "自动识别" reads each note in the key in force.
TEST_F(TaoDiWindowTest, AutomaticReadsTheKey)
{
    TFormZvk4Main* w = OpenInKey(QStringLiteral("G"), QStringLiteral("1 2 3 4 |"));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->Operation_TaoDi_Add_FromSelection_Auto(tds12Holes, tdfAuto));
    // G5, A5, B5, C6.
    EXPECT_EQ(Glyphs(w), QList<int>({0x2B, 0x2D, 0x2F, 0x30}));
}

TEST_F(TaoDiWindowTest, StylesWithoutGlyphsAreRefusedWithTheStylesServed)
{
    TFormZvk4Main* w = OpenVoice(cScale);
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    for (TZvk4TaoDiStyle style : {tds6Holes, tds3Tubes})
    {
        Messages.clear();
        EXPECT_FALSE(w->Operation_TaoDi_Add_FromSelection_Auto(style, tdfC1));
        ASSERT_EQ(Messages.size(), 1);
        EXPECT_TRUE(Messages[0].contains(QStringLiteral("只支持12孔")));
    }
    EXPECT_EQ(Text(w), before);
}

// The fingerings found again: stepped, recoloured, swapped for their alternatives and deleted,
// each one undo step.
TEST_F(TaoDiWindowTest, AutomaticFingeringsStepRecolourToggleAndDelete)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 3 4 |"));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->Operation_TaoDi_Add_FromSelection_Auto(tds12Holes, tdfC1));
    const int steps = Steps(w);

    const QString beforeStep = Text(w);
    ASSERT_TRUE(w->Operation_TaoDi_Change_FromSelection(aticaMoveUp_Small));
    EXPECT_NE(Text(w), beforeStep);
    EXPECT_EQ(Glyphs(w), QList<int>({0x24, 0x26, 0x28, 0x29}));
    ASSERT_TRUE(w->Operation_Undo());
    EXPECT_EQ(Text(w), beforeStep);

    ASSERT_TRUE(w->Operation_TaoDi_Color_FromSelection(0xFFFF0000u));
    EXPECT_EQ(AttachmentLines(w).value(0), FingeringLine(1, 1, 0x24, QStringLiteral("$FFFF0000, False")));
    EXPECT_EQ(Glyphs(w), QList<int>({0x24, 0x26, 0x28, 0x29}));
    ExpectReadable(w);

    // The alternatives of C5 (U+0024), none for D5 (U+0026).
    ASSERT_TRUE(w->Operation_SetEditMode(emExtend));
    struct TToggle
    {
        int Note;
        bool bDone;
        int Glyph;
        QString Message;
    };
    const TToggle toggles[] = {
        {0, true, 0x5C,
         QStringLiteral("已经成功更换了陶笛指法. 新的指法序号为：1\r\n\r\n指法序号含义：0-->默认指法    1-->替代指法1    2-->替代指法2")},
        {0, true, 0x24,
         QStringLiteral("已经成功更换了陶笛指法. 新的指法序号为：0\r\n\r\n指法序号含义：0-->默认指法    1-->替代指法1    2-->替代指法2")},
        {1, false, 0x26, QStringLiteral("操作失败：该陶笛指法无替代指法.")},
    };
    for (const TToggle& t : toggles)
    {
        Messages.clear();
        const int before = Steps(w);
        w->SetHighlight(TrecZvk4Highlight::Create(-1, FingeringOf(w, t.Note), -1));
        EXPECT_EQ(w->Operation_TaoDi_ToggleAlternativeUnicode_Highlight(), t.bDone);
        EXPECT_EQ(Glyphs(w).value(t.Note), t.Glyph);
        EXPECT_EQ(Messages, QStringList{t.Message});
        EXPECT_EQ(Steps(w), before + (t.bDone ? 1 : 0));
    }
    ASSERT_TRUE(w->Operation_SetEditMode(emStandard));

    ASSERT_TRUE(w->Operation_TaoDi_Delete_FromSelection());
    EXPECT_EQ(AttachmentLines(w), QStringList());
    EXPECT_EQ(Steps(w), steps + 4);
}

// A text the user wrote in the ocarina font is no fingering: the commands leave it alone, and
// the swap says it is none.
TEST_F(TaoDiWindowTest, AUserTextInTheOcarinaFontIsNotTakenForAFingering)
{
    TFormZvk4Main* w = OpenLines(
        QStringLiteral("font.zvkabc"),
        {ABC_StandardFirstLine(), QString(), QStringLiteral(".Fonts"), QStringLiteral("AttachText1 = ZVK_TaoDi, 12"),
         QString(), QStringLiteral(".Title"), QStringLiteral("Title = T"), QStringLiteral("KeyAndMeters = {1=C,4/4}"),
         QString(), QStringLiteral(".Voice"), QStringLiteral("1 2 3 4 |"), QString(), QStringLiteral(".Words"),
         QString(), QStringLiteral(".Attachments"),
         QStringLiteral("Text@1,1(0.00,-3.20) = AttachText1, $, {}, [U], $FF000000, True, False, DrawOrderNormal"),
         QString()});
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    const int steps = Steps(w);
    EXPECT_EQ(Glyphs(w), QList<int>({0, 0, 0, 0}));
    EXPECT_FALSE(w->Operation_TaoDi_Delete_FromSelection());
    EXPECT_FALSE(w->Operation_TaoDi_Color_FromSelection(0xFFFF0000u));
    EXPECT_FALSE(w->Operation_TaoDi_Change_FromSelection(aticaMirror));
    ASSERT_TRUE(w->Operation_SetEditMode(emExtend));
    Messages.clear();
    w->SetHighlight(TrecZvk4Highlight::Create(-1, 0, -1));
    EXPECT_FALSE(w->Operation_TaoDi_ToggleAlternativeUnicode_Highlight());
    EXPECT_EQ(Messages, QStringList{QStringLiteral("操作失败：非陶笛指法符号！")});
    EXPECT_EQ(Text(w), before);
    EXPECT_EQ(Steps(w), steps);
}

TEST_F(TaoDiWindowTest, CustomFingeringByModeAndDialog)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 3 4 |"));
    ASSERT_NE(w, nullptr);
    int opened = 0;
    TZvk4DialogSeam::SetAnswer<TrecFormInfo_EditCustomTaoDiSymbol>(
        QStringLiteral("TFormEditCustomTaoDiSymbol"),
        [&opened](TrecFormInfo_EditCustomTaoDiSymbol& AInfo)
        {
            ++opened;
            AInfo.Value.Style = tds12Holes;
            AInfo.Value.Holes = {0, 1, 2};
            return true;
        });
    const QString before = Text(w);
    struct TCase
    {
        TZvk4EditMode Mode;
        QString Message;
    };
    const TCase refusals[] = {
        {emPage, QStringLiteral("此操作要求必须在标准模式(或者扩展模式).")},
        {emExtend, QStringLiteral("此操作要求必须有高亮，并且高亮的必须是音符.")},
    };
    for (const TCase& c : refusals)
    {
        Messages.clear();
        ASSERT_TRUE(w->Operation_SetEditMode(c.Mode));
        // In the extend mode the barline is highlighted.
        if (c.Mode == emExtend)
            w->SetHighlight(TrecZvk4Highlight::Create(4, -1, -1));
        EXPECT_FALSE(w->Operation_TaoDi_AddCustomTaoDiSymbol_CaretOrHighlight());
        EXPECT_EQ(Messages, QStringList{c.Message});
    }
    ASSERT_TRUE(w->Operation_SetEditMode(emStandard));
    Messages.clear();
    w->SetSelectionFromBasicIndexRange(TQXRange::Create2(0, 1));
    EXPECT_FALSE(w->Operation_TaoDi_AddCustomTaoDiSymbol_CaretOrHighlight());
    EXPECT_EQ(Messages,
              QStringList{QStringLiteral("此操作要求不能有选区(必须有光标在闪烁)，并且光标左侧必须是音符.")});
    EXPECT_EQ(Text(w), before);
    EXPECT_EQ(opened, 0);

    w->SetCaretPosFromBasicIndex(1, true);
    ASSERT_TRUE(w->Operation_TaoDi_AddCustomTaoDiSymbol_CaretOrHighlight());
    EXPECT_EQ(opened, 1);
    ASSERT_EQ(AttachmentLines(w).size(), 1);
    EXPECT_TRUE(AttachmentLines(w)[0].startsWith(QStringLiteral("Text@1,2(0.00,2.60) = AttachText1, {ctd:T12,")))
        << AttachmentLines(w)[0].toStdString();
    ExpectReadable(w);
    ASSERT_TRUE(w->Operation_Undo());
    EXPECT_EQ(Text(w), before);
}

// The ocarina window's messages as the window's methods, action by action.
TEST_F(TaoDiWindowTest, ToolMessagesRunTheirCommands)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 3 4 |"));
    ASSERT_NE(w, nullptr);
    // 0: add, twelve holes, "全按做1".
    w->MyWM_TaoDiToolButtonClick(0, 0 + 256 * 1);
    EXPECT_EQ(Glyphs(w), QList<int>({0x24, 0x26, 0x28, 0x29}));
    const QString added = Text(w);
    // 2..7 each change the text and are undone.
    for (int action = 2; action <= 7; ++action)
    {
        SCOPED_TRACE(action);
        w->MyWM_TaoDiToolButtonClick(action, 0);
        EXPECT_NE(Text(w), added);
        EXPECT_EQ(Glyphs(w), QList<int>({0x24, 0x26, 0x28, 0x29}));
        ASSERT_TRUE(w->Operation_Undo());
        EXPECT_EQ(Text(w), added);
    }
    // +401: a colour, then outside the standard mode only the message.
    w->MyWM_TaoDiColorButtonClick(0, qint64(0xFF0000FFu));
    EXPECT_TRUE(AttachmentLines(w).value(0).contains(QStringLiteral("$FF0000FF, False")));
    const QString coloured = Text(w);
    ASSERT_TRUE(w->Operation_SetEditMode(emExtend));
    Messages.clear();
    w->MyWM_TaoDiColorButtonClick(0, 0);
    EXPECT_EQ(Messages, QStringList{QStringLiteral("必须在标准模式下操作.")});
    EXPECT_EQ(Text(w), coloured);
    // 8: the alternative of the highlighted fingering.
    w->SetHighlight(TrecZvk4Highlight::Create(-1, FingeringOf(w, 0), -1));
    w->MyWM_TaoDiToolButtonClick(8, 0);
    EXPECT_EQ(Glyphs(w).value(0), 0x5C);
    // 9: the custom fingering, refused here in the page mode.
    ASSERT_TRUE(w->Operation_SetEditMode(emPage));
    Messages.clear();
    w->MyWM_TaoDiToolButtonClick(9, 0);
    EXPECT_EQ(Messages, QStringList{QStringLiteral("此操作要求必须在标准模式(或者扩展模式).")});
    ASSERT_TRUE(w->Operation_SetEditMode(emStandard));
    // 1: delete.
    w->MyWM_TaoDiToolButtonClick(1, 0);
    EXPECT_EQ(Glyphs(w), QList<int>({0, 0, 0, 0}));
}

// The ocarina window's own buttons reach the window's commands.
TEST_F(TaoDiWindowTest, TheOcarinaWindowDrivesTheWindow)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 3 4 |"));
    ASSERT_NE(w, nullptr);
    TZvk4FormTaoDiTool* tool = w->TaoDiToolForm();
    ASSERT_NE(tool, nullptr);
    tool->btnAddFinger->click();
    EXPECT_EQ(Glyphs(w), QList<int>({0x24, 0x26, 0x28, 0x29}));
    tool->btnDeleteFinger->click();
    EXPECT_EQ(Glyphs(w), QList<int>({0, 0, 0, 0}));
}
