// Standard voltas labelled with the next verse number, from the caret and over the selection:
// the reason shown when one cannot stand, and the special volta offered after a failed
// selection volta.

#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"

#include "document/TZvk4ABCBuffer.h"
#include "model/TZvk4SimpleBuffer.h"

#include <gtest/gtest.h>

// Checks how a volta with the next verse number is added, by F6 or by calling the operation, from
// a caret or from a selection. When it can't stand, the reason is shown if asked for, and a
// selection then leads to a yes/no question whose yes adds a special volta instead. Messages and
// questions are collected in lists, and each case that needs a window opens its own document, so
// that the undo ring starts empty. Successful cases recompile the text and then undo once. PrintTo
// lets GoogleTest print a QString as readable text in quotes.
inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace
{

// Five measures: 0 "1 1 |", 1 "2 2 |", 2 "3 3 :|", 3 "4 4 |", 4 "5 5 |]".
//                        0 1 2 3 4 5 6 7 8  9 10 11 12 13 14
const char cPlain[] = "1 1 | 2 2 | 3 3 :| 4 4 | 5 5 |]";
// Measures 2-3 carry the volta "1.".
const char cWithVolta[] = "1 1 | 2 2 |[1. 3 3 | 4 4 :| 5 5 |]";
// No barline here can end a volta: all three are normal ones, the last included.
const char cNoEnd[] = "1 1 | 2 2 | 3 3 |";
const char cBrace[] = "Brace@1,1(-2.20,-2.18) = ZhiKuoHao, Right, 22.1, []";

const QString cQuestion = QStringLiteral("是否改用特殊房子？");

class VerseVoltasWindowTest : public TMainWindowFixture
{
protected:
    // YesNoHook is static and its lambda holds this fixture's pointer, so leaving it set would let
    // a later question reach a destroyed fixture.
    void TearDown() override
    {
        TFormZvk4Main::YesNoHook = nullptr;
        TMainWindowFixture::TearDown();
    }

    // The only window, on a document of its own: one voice line, or (AVoice nullptr) two parts of
    // one line each braced into one system, measures 0-1 above and 2-3 below.
    TFormZvk4Main* OpenOwn(const char* AVoice)
    {
        Windows.clear();
        const QString name = QStringLiteral("doc%1.zvkabc").arg(++FDocs);
        const QString file = AVoice ? WriteVoiceDoc({QString::fromUtf8(AVoice)}, name)
                                    : WriteVoiceDoc({QStringLiteral("1 1 | 2 2 | $"), QStringLiteral("3 3 | 4 4 :| $")},
                                                    name, {QString::fromUtf8(cBrace)});
        TFormZvk4Main* w = file.isEmpty() ? nullptr : OpenShown(file);
        // Dropped so that a message from opening isn't counted; the tests expect exact message
        // counts from the command alone.
        Messages.clear();
        return w;
    }

    // Questions are counted and answered with FAnswer.
    void AnswerQuestions(bool bAnswer)
    {
        // The hook reads FAnswer when it is called, so setting it again changes the answer at
        // once. Questions isn't emptied here; a loop that expects an exact list has to clear it
        // itself.
        FAnswer = bAnswer;
        TFormZvk4Main::YesNoHook = [this](const QString& AText, const QString& ATitle)
        {
            Questions << AText;
            EXPECT_EQ(ATitle, QStringLiteral("询问"));
            return FAnswer;
        };
    }

    // A message has its headline on the first line and the reason on the second, hence index 1.
    // Where there is no second line, value() gives an empty string, so the comparison fails
    // instead of the test crashing.
    static QString Reason(const QString& AMessage) { return AMessage.split(QStringLiteral("\r\n")).value(1); }

    // The text compiles again with nothing left unread.
    static void ExpectReadable(TFormZvk4Main* w)
    {
        // The model is built on this buffer through a pointer, so the buffer is declared first and
        // destroyed last.
        TZvk4ABCBuffer doc(Text(w));
        TZvk4SimpleBuffer model(&doc);
        EXPECT_FALSE(model.BuildFailed());
        EXPECT_EQ(doc.GetInvalidLinesCount(), 0) << Text(w).toStdString();
        int nonSpace = 0;
        EXPECT_TRUE(doc.GetInvalidPieceArray_SectionVoice(nonSpace).isEmpty());
        EXPECT_EQ(nonSpace, 0);
        // Each attachment line in the text must have become an attachment in the model; one
        // dropped on reading would show as a smaller count.
        EXPECT_EQ(model.Attachments_GetCount(), AttachmentLines(w).size());
    }

    // Needs a document whose undo ring was empty before the command; otherwise the last check
    // fails although the command was one step. A failed ASSERT leaves only this helper, and the
    // calling test goes on.
    static void ExpectOneUndoStepBackTo(TFormZvk4Main* w, const QString& ABefore)
    {
        ASSERT_TRUE(w->UndoRedoBuffer()->CanUndo());
        w->Operation_Undo();
        EXPECT_EQ(Text(w), ABefore);
        EXPECT_FALSE(w->UndoRedoBuffer()->CanUndo());
    }

    QStringList Questions;
    bool FAnswer = false;
    int FDocs = 0;
};

} // namespace

TEST_F(VerseVoltasWindowTest, TheMessagesSayTheReasonOfEachCode)
{
    const QString note1 = QStringLiteral(
        "注1：标准房子的末端对应的小节线，不能是普通小节线，通常应当是反复结束小节线，或者双细线、终止线。"
        "在选项当中设置后，也允许反复起始小节线.\r\n");
    const QString special = QStringLiteral(
        "还可以改用特殊房子. 特殊房子用起来没有限制条件，可以实现任意复杂的情况，只是用起来不如标准房子方便.");
    EXPECT_EQ(TFormZvk4Main::AddFangZi_AutoVerseNumber_FailedMessage(false, 2),
              QStringLiteral("从光标处添加标准房子失败！原因是：\r\n"
                             "后续找不到可用作房子末端的小节(普通小节线不能对应到房子末端).\r\n\r\n") +
                  note1 + QStringLiteral("\r\n注2：还可以从选区添加标准房子.\r\n\r\n注3：") + special);
    EXPECT_EQ(TFormZvk4Main::AddFangZi_AutoVerseNumber_FailedMessage(true, 3),
              QStringLiteral("从选区添加标准房子失败！原因是：\r\n选区当中有多个小节线均可用于房子末端.\r\n\r\n") + note1 +
                  QStringLiteral("\r\n注2：选区可以跨行，从而实现跨行的房子.\r\n\r\n"
                                 "注3：还可以无选区直接从光标处添加房子.\r\n\r\n注4：") +
                  special);

    const QString cross = QStringLiteral(
        "多声部谱当中的跨行的房子，不允许使用标准房子，而应当分别使用左半边特殊房子和右半边特殊房子.");
    const QString other = QStringLiteral("其他原因.");
    struct TCase
    {
        int Code;
        QString Caret, Selection;
    };
    // Codes 1 to 5 have reasons of their own, while 0, 6 and -1 fall to the general one. Code 3,
    // several possible ends, has a wording only for the selection; from the caret it gives the
    // general reason too.
    const TCase cases[] = {
        {0, other, other},
        {1, QStringLiteral("标准房子不能从第1个小节开始"), QStringLiteral("房子不能从第1个小节开始")},
        {2, QStringLiteral("后续找不到可用作房子末端的小节(普通小节线不能对应到房子末端)."),
         QStringLiteral("选区末端没有合适的小节线.")},
        {3, other, QStringLiteral("选区当中有多个小节线均可用于房子末端.")},
        {4, QStringLiteral("要添加的标准房子，跟现有的标准房子有交叉，或者重叠."),
         QStringLiteral("新房子跟旧房子有交叉或者重叠.")},
        {5, cross, cross},
        {6, other, other},
        {-1, other, other},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.Code);
        EXPECT_EQ(Reason(TFormZvk4Main::AddFangZi_AutoVerseNumber_FailedMessage(false, c.Code)), c.Caret);
        EXPECT_EQ(Reason(TFormZvk4Main::AddFangZi_AutoVerseNumber_FailedMessage(true, c.Code)), c.Selection);
    }
}

TEST_F(VerseVoltasWindowTest, AFailedCaretVoltaShowsItsReasonAndChangesNothing)
{
    struct TCase
    {
        const char* Name;
        const char* Voice; // nullptr: the braced two-part system
        int Caret;         // right of this symbol
        bool bShowMessage;
        const char* Reason; // "" no message
    };
    // Symbols are counted from 0 with barlines included. In cWithVolta symbol 9 is the first 4,
    // inside the volta over 3 3 | 4 4; in cNoEnd the barlines after symbol 3 are both normal.
    const TCase cases[] = {
        {"in the first measure", cPlain, 0, true, "标准房子不能从第1个小节开始"},
        {"no barline can end it", cNoEnd, 3, true, "后续找不到可用作房子末端的小节(普通小节线不能对应到房子末端)."},
        {"it would overlap the volta there", cWithVolta, 9, true, "要添加的标准房子，跟现有的标准房子有交叉，或者重叠."},
        {"across the lines of a system", nullptr, 3, true,
         "多声部谱当中的跨行的房子，不允许使用标准房子，而应当分别使用左半边特殊房子和右半边特殊房子."},
        {"without the message", cPlain, 0, false, ""},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        TFormZvk4Main* w = OpenOwn(c.Voice);
        ASSERT_NE(w, nullptr);
        AnswerQuestions(true);
        w->SetCaretPosFromBasicIndex(c.Caret, true);
        const QString before = Text(w);
        EXPECT_FALSE(w->Operation_AddFangZi_FromCaretOrSelection_AutoVerseNumber(c.bShowMessage));
        EXPECT_EQ(Text(w), before);
        EXPECT_FALSE(w->UndoRedoBuffer()->CanUndo());
        // The caret form offers no special volta.
        EXPECT_TRUE(Questions.isEmpty());
        if (*c.Reason)
        {
            ASSERT_EQ(Messages.size(), 1);
            EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("从光标处添加标准房子失败！原因是：\r\n")));
            EXPECT_EQ(Reason(Messages[0]), QString::fromUtf8(c.Reason));
        }
        else
        {
            EXPECT_TRUE(Messages.isEmpty());
        }
    }
}

TEST_F(VerseVoltasWindowTest, AFailedSelectionVoltaShowsItsReasonThenAsksForASpecialVolta)
{
    struct TCase
    {
        const char* Name;
        const char* Voice;
        TQXRange Selection;
        const char* Reason;
    };
    // A range is start and length, and the barline right after it counts as its end. Length 8 from
    // symbol 6 covers 6 to 13: the :| at 8 lies inside and the |] at 14 follows, so two barlines
    // could end the volta. Length 2 from symbol 3 is followed by the normal barline at 5, which
    // can't.
    const TCase cases[] = {
        {"from the first measure", cPlain, TQXRange(0, 5), "房子不能从第1个小节开始"},
        {"ending at a normal barline", cPlain, TQXRange(3, 2), "选区末端没有合适的小节线."},
        {"two barlines could end it", cPlain, TQXRange(6, 8), "选区当中有多个小节线均可用于房子末端."},
        {"over the volta there", cWithVolta, TQXRange(9, 2), "新房子跟旧房子有交叉或者重叠."},
        {"across the lines of a system", nullptr, TQXRange(3, 8),
         "多声部谱当中的跨行的房子，不允许使用标准房子，而应当分别使用左半边特殊房子和右半边特殊房子."},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        TFormZvk4Main* w = OpenOwn(c.Voice);
        ASSERT_NE(w, nullptr);
        AnswerQuestions(false);
        // One fixture serves all cases, so the question of the case before has to go, or the exact
        // list below would hold two.
        Questions.clear();
        w->SetSelectionFromBasicIndexRange(c.Selection);
        const QString before = Text(w);
        EXPECT_FALSE(w->Operation_AddFangZi_FromCaretOrSelection_AutoVerseNumber(true));
        ASSERT_EQ(Messages.size(), 1);
        EXPECT_EQ(Reason(Messages[0]), QString::fromUtf8(c.Reason));
        EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("从选区添加标准房子失败！原因是：\r\n")));
        // Answered no: nothing changes.
        EXPECT_EQ(Questions, QStringList({cQuestion}));
        EXPECT_EQ(Text(w), before);
        EXPECT_FALSE(w->UndoRedoBuffer()->CanUndo());
    }
}

TEST_F(VerseVoltasWindowTest, YesAddsASpecialVoltaOverTheSelectionInOneUndoStep)
{
    struct TCase
    {
        const char* Name;
        bool bTwoLines;
        TQXRange Selection;
        bool bShowMessage;
        const char* Expected;
    };
    const TCase cases[] = {
        // A selection on one line gets the left part, even without the reason message.
        {"one line, message", false, TQXRange(3, 2), true, "FangZi@2,1(0.00,-2.89) = Left,7.17,1.,False,True,$FF000000,True"},
        {"one line, no message", false, TQXRange(3, 2), false, "FangZi@2,1(0.00,-2.89) = Left,7.17,1.,False,True,$FF000000,True"},
        // Across lines the whole bracket.
        {"two lines", true, TQXRange(3, 6), true, "FangZi@2,1(0.00,-2.89) = Full,30.00,1.,False,True,$FF000000,True"},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Windows.clear();
        // All barlines are normal, so the standard volta fails in every case and the question
        // comes up.
        const QStringList voice = c.bTwoLines ? QStringList{QStringLiteral("1 1 | 2 2 | $"), QStringLiteral("3 3 | 4 4 | $")}
                                              : QStringList{QStringLiteral("1 1 | 2 2 | 3 3 | 4 4 |")};
        TFormZvk4Main* w = OpenShown(WriteVoiceDoc(voice, QStringLiteral("doc%1.zvkabc").arg(++FDocs)));
        ASSERT_NE(w, nullptr);
        Messages.clear();
        AnswerQuestions(true);
        w->SetSelectionFromBasicIndexRange(c.Selection);
        const QString before = Text(w);
        EXPECT_TRUE(w->Operation_AddFangZi_FromCaretOrSelection_AutoVerseNumber(c.bShowMessage));
        EXPECT_EQ(Messages.size(), c.bShowMessage ? 1 : 0);
        EXPECT_EQ(Questions, QStringList({cQuestion}));
        EXPECT_EQ(AttachmentLines(w), QStringList({QString::fromUtf8(c.Expected)}));
        ExpectReadable(w);
        ExpectOneUndoStepBackTo(w, before);
        Questions.clear();
    }
}

TEST_F(VerseVoltasWindowTest, F6AddsTheVoltaWithTheNextVerseNumber)
{
    struct TCase
    {
        const char* Name;
        const char* Voice;
        int Caret;          // right of it, without a selection
        TQXRange Selection; // when not empty
        const char* Expected;
    };
    // From symbol 3 the normal barline at 5 is passed over and the :| at 8 ends the volta, so it
    // spans two measures. In the second row the label 1. is already used, so the volta for symbol
    // 12 gets 2., written on the :| that ends the first one.
    const TCase cases[] = {
        {"from the caret up to the repeat end", cPlain, 3, TQXRange(), "1 1 |[1. 2 2 | 3 3 :| 4 4 | 5 5 |]"},
        {"after the first ending the second", cWithVolta, 12, TQXRange(), "1 1 | 2 2 |[1. 3 3 | 4 4 :|[2. 5 5 |]"},
        {"over the selected measures", cPlain, -1, TQXRange(6, 2), "1 1 | 2 2 |[1. 3 3 :| 4 4 | 5 5 |]"},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        TFormZvk4Main* w = OpenOwn(c.Voice);
        ASSERT_NE(w, nullptr);
        AnswerQuestions(false);
        // A default range has length 0 and means the row uses its caret; the -1 in the last row is
        // never set as a caret.
        if (c.Selection.Length > 0)
            w->SetSelectionFromBasicIndexRange(c.Selection);
        else
            w->SetCaretPosFromBasicIndex(c.Caret, true);
        const QString before = Text(w);
        Key(w, Qt::Key_F6);
        EXPECT_EQ(Voice(w).simplified(), QString::fromUtf8(c.Expected));
        EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(Questions.isEmpty());
        ExpectReadable(w);
        ExpectOneUndoStepBackTo(w, before);
    }

    // The key asks for the reason message.
    TFormZvk4Main* w = OpenOwn(cPlain);
    ASSERT_NE(w, nullptr);
    w->SetCaretPosFromBasicIndex(0, true);
    Key(w, Qt::Key_F6);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_EQ(Reason(Messages[0]), QStringLiteral("标准房子不能从第1个小节开始"));
}

TEST_F(VerseVoltasWindowTest, OutsideTheStandardModeNothingHappens)
{
    TFormZvk4Main* w = OpenOwn(cPlain);
    ASSERT_NE(w, nullptr);
    AnswerQuestions(true);
    // In the standard mode this selection fails with a message and a question, as tested above, so
    // two empty lists show that the mode refuses before either comes up.
    w->SetSelectionFromBasicIndexRange(TQXRange(3, 2));
    ASSERT_TRUE(w->Operation_SetEditMode(emExtend));
    const QString before = Text(w);
    EXPECT_FALSE(w->Operation_AddFangZi_FromCaretOrSelection_AutoVerseNumber(true));
    // The caret and selection forms are also called directly, since each must refuse on its own.
    EXPECT_FALSE(w->Operation_AddFangZi_FromSelection_AutoVerseNumber(true));
    EXPECT_FALSE(w->Operation_AddFangZi_FromCaret_AutoVerseNumber(true));
    EXPECT_EQ(Text(w), before);
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_TRUE(Questions.isEmpty());
}
