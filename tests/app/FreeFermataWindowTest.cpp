// The free fermata simulated in a window: a hidden note tied after the note through the dialog
// (answered through the seam), taken back by the dialog again, and the refusals; and the
// fermata written out as a play mark that slows the note down.

#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"

#include "dialogs/TFormMakeRenYiYanChangByAddNote.h"
#include "dialogs/TFormMakeRenYiYanChangByTempo.h"
#include "document/TZvk4ABCBuffer.h"
#include "model/TZvk4SimpleBuffer.h"
#include "ui/TZvk4DialogSeam.h"

#include <QAction>

#include <gtest/gtest.h>

inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace
{

const QString cAddNoteForm = QStringLiteral("TFormMakeRenYiYanChangByAddNote");
const QString cTempoForm = QStringLiteral("TFormMakeRenYiYanChangByTempo");

// 0:1 1:2 (a quarter at coefficient 1, with a free fermata) 2:3 3:4 4:| 5:5 6:6_. (three
// quarters of a beat, with a free fermata) 7:7__ 8:1'- 9:|]
const QString cVoice = QStringLiteral("1 2{C:1.000} 3 4 | 5 6_. 7__ 1'- |]");
const QStringList cWords{QStringLiteral("W1@1,1:一二三四"), QStringLiteral("W2@2,1:五六七八")};
const QStringList cItems{QStringLiteral("Often@@2(0.00,-1.70) = RenYiYanChang, {}"),
                         QStringLiteral("Often@@7(0.00,-1.70) = RenYiYanChang, {}")};

class FreeFermataWindowTest : public TMainWindowFixture
{
protected:
    void TearDown() override
    {
        TZvk4DialogSeam::Clear(cAddNoteForm);
        TZvk4DialogSeam::Clear(cTempoForm);
        TFormZvk4Main::YesNoHook = nullptr;
        TMainWindowFixture::TearDown();
    }

    // The only window, shown on the fixture (with the verses given) with the caret right of ANote.
    TFormZvk4Main* OpenAt(int ANote, const QStringList& AWords = cWords)
    {
        Windows.clear();
        QStringList lines{ABC_StandardFirstLine(), QString(), QStringLiteral(".Title"), QStringLiteral("Title = T"),
                          QStringLiteral("KeyAndMeters = {1=C,4/4}"), QStringLiteral("Expression = {J=80}"), QString(),
                          QStringLiteral(".Voice"), cVoice, QString(), QStringLiteral(".Words")};
        lines << AWords << QString() << QStringLiteral(".Attachments") << cItems << QString();
        TFormZvk4Main* w = OpenLines(QStringLiteral("doc%1.zvkabc").arg(++FDocs), lines);
        if (w)
            w->SetCaretPosFromBasicIndex(ANote, true);
        Messages.clear();
        return w;
    }

    // The add-note dialog answers ARecord (counted), or cancels.
    void AnswerAddNote(const TrecFormInfo_MakeRenYiYanChangByAddNote& ARecord, bool bOk = true)
    {
        TZvk4DialogSeam::SetAnswer<TrecFormInfo_MakeRenYiYanChangByAddNote>(
            cAddNoteForm,
            [this, ARecord, bOk](TrecFormInfo_MakeRenYiYanChangByAddNote& AInfo)
            {
                ++Dialogs;
                AInfo = ARecord;
                return bOk;
            });
    }

    // Questions are recorded and answered bYes.
    void AnswerQuestions(bool bYes)
    {
        TFormZvk4Main::YesNoHook = [this, bYes](const QString& AText, const QString& ATitle)
        {
            Questions << ATitle + QLatin1Char('|') + AText;
            return bYes;
        };
    }

    // The ".Words" lines, up to the first empty one.
    static QStringList Words(TFormZvk4Main* w)
    {
        const QStringList lines = Text(w).split(QLatin1Char('\r'));
        QStringList words;
        for (int i = int(lines.indexOf(QStringLiteral(".Words"))) + 1; i > 0 && i < lines.size() && !lines[i].isEmpty(); ++i)
            words << lines[i];
        return words;
    }

    // The text compiles again with every voice line and item read.
    static void ExpectReadable(TFormZvk4Main* w)
    {
        TZvk4ABCBuffer doc(Text(w));
        TZvk4SimpleBuffer model(&doc);
        EXPECT_FALSE(model.BuildFailed());
        EXPECT_EQ(doc.GetInvalidLinesCount(), 0) << Text(w).toStdString();
        EXPECT_EQ(model.Attachments_GetCount(), AttachmentLines(w).size());
    }

    int FDocs = 0;
    int Dialogs = 0;
    QStringList Questions;
};

} // namespace

// Two beats on the quarter: the same pitch as a hidden half note at 0.990 right after it, the
// quarter at 0.01, the two tied, the verse still on its notes; one undo step undoes the three.
// The dialog again at either note offers the removal, which gives the text back.
TEST_F(FreeFermataWindowTest, TwoBeatsAddAHiddenTiedNoteThatTheDialogTakesBackAgain)
{
    TFormZvk4Main* w = OpenAt(1);
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    AnswerAddNote({2.0f, false});
    AnswerQuestions(true);
    ASSERT_TRUE(w->Operation_MakeRenYiYanChangByAddNote_FromCaret_WithDialog());
    EXPECT_EQ(Dialogs, 1);
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Questions.isEmpty());
    EXPECT_EQ(Voice(w), QStringLiteral("1 {(,0.50}2{C:0.010} 2-{C:0.990,None}) 3 4 | 5 6_. 7__ 1'- |]"));
    // The verse of the measure skips the hidden note; the next one starts on the same note, its
    // place written from the first measure.
    EXPECT_EQ(Words(w), (QStringList{QStringLiteral("W1@1,1:一二/三四"), QStringLiteral("W2@1,6:五六七八")}));
    EXPECT_EQ(AttachmentLines(w), (QStringList{cItems[0], QStringLiteral("Often@@8(0.00,-1.70) = RenYiYanChang, {}")}));
    ExpectReadable(w);
    const QString simulated = Text(w);
    const TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
    EXPECT_TRUE(model->Basic_IsHided(2));
    EXPECT_FLOAT_EQ(model->Basic_GetDV(2), 2.0f);
    EXPECT_EQ(Steps(w), 2);
    ASSERT_TRUE(w->Operation_Undo());
    EXPECT_EQ(Text(w), before);
    ASSERT_TRUE(w->Operation_Redo());
    ASSERT_EQ(Text(w), simulated);

    // From the hidden note as well as from the visible one: no leaves it, yes takes it back.
    for (const int caret : {2, 1})
    {
        SCOPED_TRACE(caret);
        w->SetCaretPosFromBasicIndex(caret, true);
        AnswerQuestions(false);
        Questions.clear();
        EXPECT_FALSE(w->Operation_MakeRenYiYanChangByAddNote_FromCaret_WithDialog());
        EXPECT_EQ(Questions, QStringList{QStringLiteral("询问|发现光标位置处已经被模拟过任意延长.\r\n\r\n是否去除模拟？")});
        EXPECT_EQ(Text(w), simulated);
    }
    AnswerQuestions(true);
    const int steps = Steps(w);
    EXPECT_FALSE(w->Operation_MakeRenYiYanChangByAddNote_FromCaret_WithDialog());
    EXPECT_EQ(Dialogs, 1);
    // All comes back but the later verse's place, written from the first measure (the same note).
    EXPECT_EQ(Text(w), QString(before).replace(QStringLiteral("W2@2,1"), QStringLiteral("W2@1,5")));
    EXPECT_EQ(Steps(w), steps + 1);
    ASSERT_TRUE(w->Operation_Undo());
    EXPECT_EQ(Text(w), simulated);
}

// With the verse of the measure alone the removal gives the text back byte for byte.
TEST_F(FreeFermataWindowTest, TheRemovalGivesTheTextBack)
{
    TFormZvk4Main* w = OpenAt(1, {cWords[0]});
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    ASSERT_TRUE(w->Operation_MakeRenYiYanChangByAddNote_FromCaret_NoDialog(true, true, 2.0f));
    EXPECT_EQ(Words(w), QStringList{QStringLiteral("W1@1,1:一二/三四")});
    w->SetCaretPosFromBasicIndex(2, true);
    ASSERT_TRUE(w->Operation_RemoveRenYiYanChangByAddNote_FromCaret());
    EXPECT_EQ(Text(w), before);
    EXPECT_EQ(Steps(w), 3);
}

// Refused with their messages, the text as it was and no undo step; a cancelled dialog and
// "还原" without a simulation change nothing either.
TEST_F(FreeFermataWindowTest, RefusalsChangeNothing)
{
    const QString caretMessage = QStringLiteral("标准模式，把光标定位要模拟任意延长的音符的右侧，然后再进行操作.");
    struct TCase
    {
        const char* Name;
        int Caret;
        TQXRange Selection;
        float Beats;
        bool bRestore;
        bool bOk;
        int Dialogs;
        QString Message;
    };
    const TCase cases[] = {
        {"a note without a free fermata", 0, TQXRange(), 2.0f, false, true, 0, caretMessage},
        {"a selection", 1, TQXRange::Create2(1, 2), 2.0f, false, true, 0, caretMessage},
        {"a note of three quarters of a beat", 6, TQXRange(), 2.0f, false, true, 0,
         QStringLiteral("音符本身的拍数，只能是如下之一：0.5、1.0、1.5、2.0、3.0、4.0")},
        {"two and a half beats", 1, TQXRange(), 2.5f, false, true, 1,
         QStringLiteral("要延长的拍数，只能是如下之一：0.5、1.0、1.5、2.0、3.0、4.0")},
        {"cancelled", 1, TQXRange(), 2.0f, false, false, 1, QString()},
        {"restore without a simulation", 1, TQXRange(), 2.0f, true, true, 1, QString()},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        TFormZvk4Main* w = OpenAt(c.Caret);
        ASSERT_NE(w, nullptr);
        if (c.Selection.Length > 0)
            w->SetSelectionFromBasicIndexRange(c.Selection);
        const QString before = Text(w);
        Dialogs = 0;
        AnswerAddNote({c.Beats, c.bRestore}, c.bOk);
        EXPECT_FALSE(w->Operation_MakeRenYiYanChangByAddNote_FromCaret_WithDialog());
        EXPECT_EQ(Dialogs, c.Dialogs);
        EXPECT_EQ(Messages, c.Message.isEmpty() ? QStringList() : QStringList{c.Message});
        EXPECT_EQ(Text(w), before);
        EXPECT_EQ(Steps(w), 1);
    }
}

// Without a snapshot of its own the three edits wait for the caller's; the removal refuses where
// there is nothing to take back.
TEST_F(FreeFermataWindowTest, TheEditsWithoutASnapshotAndARemovalWithoutASimulation)
{
    TFormZvk4Main* w = OpenAt(1);
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    EXPECT_FALSE(w->Operation_RemoveRenYiYanChangByAddNote_FromCaret());
    EXPECT_EQ(Text(w), before);
    ASSERT_TRUE(w->Operation_MakeRenYiYanChangByAddNote_FromCaret_NoDialog(true, false, 1.0f));
    EXPECT_NE(Text(w), before);
    EXPECT_EQ(Steps(w), 1);
    EXPECT_FLOAT_EQ(w->GetSimpleBuffer()->Basic_GetDV(2), 1.0f);
    ExpectReadable(w);
}

// The fermata by tempo: the record starts from the song's tempo and the note's beats; OK writes a
// mark that holds the slower tempo over the note's beats and gives the tempo back, "还原" takes
// it away again, and a caret off a note is refused.
TEST_F(FreeFermataWindowTest, TheFermataByTempoIsAPlayMarkOnTheNote)
{
    TFormZvk4Main* w = OpenAt(1);
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    TrecFormInfo_MakeRenYiYanChangByTempo offered;
    TrecFormInfo_MakeRenYiYanChangByTempo answer{80.0f, 1.0f, 3.0f, false};
    TZvk4DialogSeam::SetAnswer<TrecFormInfo_MakeRenYiYanChangByTempo>(
        cTempoForm,
        [&](TrecFormInfo_MakeRenYiYanChangByTempo& AInfo)
        {
            offered = AInfo;
            AInfo = answer;
            return true;
        });
    ASSERT_TRUE(w->MakeRenYiYanChangByTempo_FromCaret_WithDialog());
    EXPECT_FLOAT_EQ(offered.BPM, 80.0f);
    EXPECT_FLOAT_EQ(offered.OldDuration, 1.0f);
    // One beat at 80 held for four: 20 over the beat, then 80 again.
    const auto mark = [](const char* ATempo)
    {
        return QStringLiteral("Text@1,2(0.00,-1.50) = AttachText1, {cpo:PT=%1}, {}, [], $FF000000, True, False, "
                              "DrawOrderNormal")
            .arg(QString::fromLatin1(ATempo));
    };
    EXPECT_EQ(AttachmentLines(w), cItems + QStringList{mark("20,20,1,0,80")});
    ExpectReadable(w);
    EXPECT_EQ(Steps(w), 2);

    // Again with other beats: the mark is rewritten in its place.
    answer.DeltaDuration = 1.0f;
    ASSERT_TRUE(w->MakeRenYiYanChangByTempo_FromCaret_WithDialog());
    EXPECT_EQ(AttachmentLines(w), cItems + QStringList{mark("40,40,1,0,80")});
    ExpectReadable(w);

    // "还原" takes it away; with none there it changes nothing.
    answer.bRestore = true;
    ASSERT_TRUE(w->MakeRenYiYanChangByTempo_FromCaret_WithDialog());
    // The deleted item leaves its line empty.
    const QString restored = QString(before).replace(QStringLiteral("{}\r\r"), QStringLiteral("{}\r\r\r"));
    EXPECT_EQ(Text(w), restored);
    EXPECT_FALSE(w->MakeRenYiYanChangByTempo_FromCaret_WithDialog());
    EXPECT_EQ(Text(w), restored);
    EXPECT_EQ(Steps(w), 4);
    ASSERT_TRUE(w->Operation_Undo());
    EXPECT_EQ(AttachmentLines(w), cItems + QStringList{mark("40,40,1,0,80")});
    ASSERT_TRUE(w->Operation_Redo());

    w->SetCaretPosFromBasicIndex(4, true);
    EXPECT_FALSE(w->MakeRenYiYanChangByTempo_FromCaret_WithDialog());
    EXPECT_EQ(Messages, QStringList{QStringLiteral("必须在标准模式下进行此操作，\r\n并且，光标左侧必须是音符(不能抹黑)，\r\n"
                                                   "并且，该音符应当带有任意延长记号.")});
    EXPECT_EQ(Text(w), restored);
}

// The standard context menu reaches both simulations.
TEST_F(FreeFermataWindowTest, TheContextMenuReachesBothSimulations)
{
    TFormZvk4Main* w = OpenAt(1);
    ASSERT_NE(w, nullptr);
    AnswerAddNote({2.0f, false}, false);
    int tempoDialogs = 0;
    TZvk4DialogSeam::SetAnswer<TrecFormInfo_MakeRenYiYanChangByTempo>(cTempoForm,
                                                                      [&](TrecFormInfo_MakeRenYiYanChangByTempo&)
                                                                      {
                                                                          ++tempoDialogs;
                                                                          return false;
                                                                      });
    for (const char* name : {"mnuPopStandard_Add_MakeRenYiYanChangByAddNote", "mnuPopStandard_AddComplexPlaySymbol_RenYiYanChang"})
    {
        QAction* item = w->MenuItem(QString::fromLatin1(name));
        ASSERT_NE(item, nullptr) << name;
        item->trigger();
    }
    EXPECT_EQ(Dialogs, 1);
    EXPECT_EQ(tempoDialogs, 1);
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
}
