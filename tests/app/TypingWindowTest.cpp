// Typing on the score page: real key events on the score panel of a new document change the
// ".Voice" text, one undo step per command.

#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"

#include "document/TQXABCSynRichEdit.h"
#include "dialogs/TZvk4FormEditBarline.h"
#include "dialogs/TZvk4FormEditMeter.h"
#include "dialogs/TZvk4FormEditNote.h"
#include "dialogs/TZvk4FormEditText.h"
#include "document/TZvk4ABCBuffer.h"
#include "model/TZvk4SimpleBuffer.h"
#include "ui/TQXScorePanel.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace
{

class TypingWindowTest : public TMainWindowFixture
{
protected:
    void TearDown() override
    {
        TZvk4SimpleBuffer::TypedNoteCount = 0;
        TFormZvk4Main::EditMeterHook = nullptr;
        TFormZvk4Main::EditBarlineHook = nullptr;
        TFormZvk4Main::EditTextHook = nullptr;
        TFormZvk4Main::EditNoteHook = nullptr;
        TMainWindowFixture::TearDown();
    }

    // A new, empty document on the score page.
    TFormZvk4Main* NewDocument()
    {
        TFormZvk4Main* w = Create();
        w->FormActivate();
        TFormZvk4Main::QuerySaveHook = []() { return 7; };
        TFormZvk4Main::OperationHintHook = [this](TZvk4OperationHintType AType, const QString&)
        {
            Hints << AType;
            return true;
        };
        if (!NewBlankDocument(w))
            return nullptr;
        return w;
    }

    // A press and its release on the score panel.
    static void Key(TFormZvk4Main* w, int AQtKey, Qt::KeyboardModifiers AModifiers = Qt::NoModifier)
    {
        PressKey(w->ScorePanel(), AQtKey, AModifiers);
    }

    // The lines of the ".Voice" section after its keyword, up to the next section.
    static QStringList Voice(TFormZvk4Main* w)
    {
        const QStringList lines = w->ABCSynRichEdit()->GetLinesText().split(QChar(13));
        QStringList voice;
        bool bIn = false;
        for (QString line : lines)
        {
            line.remove(QChar(10));
            if (line.startsWith(QLatin1Char('.')))
            {
                if (bIn)
                    break;
                bIn = line == QLatin1String(".Voice");
                continue;
            }
            if (bIn)
                voice << line;
        }
        while (!voice.isEmpty() && voice.last().isEmpty())
            voice.removeLast();
        return voice;
    }

    QList<TZvk4OperationHintType> Hints;
};

} // namespace

TEST_F(TypingWindowTest, NotesBarlinesEnterBackspaceAndDeleteWithUndo)
{
    TFormZvk4Main* w = NewDocument();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(Voice(w), QStringList({" $ "}));

    // Ctrl+4 for 4/4, a measure of notes in three octaves with a rest, the barline key.
    Key(w, Qt::Key_4, Qt::ControlModifier);
    EXPECT_EQ(Voice(w), QStringList({" 4/4 $ "}));
    for (int key : {Qt::Key_1, Qt::Key_W, Qt::Key_M, Qt::Key_0})
        Key(w, key);
    Key(w, Qt::Key_Semicolon);
    EXPECT_EQ(Voice(w), QStringList({" 4/4 12g7d0 | $ "}));
    EXPECT_EQ(TZvk4SimpleBuffer::TypedNoteCount, 0);
    // Pressed again, the barline steps on to a repeat start.
    Key(w, Qt::Key_Semicolon);
    EXPECT_EQ(Voice(w), QStringList({" 4/4 12g7d0 |: $ "}));

    Key(w, Qt::Key_5);
    Key(w, Qt::Key_6);
    EXPECT_EQ(TZvk4SimpleBuffer::TypedNoteCount, 2);
    // Enter after a note in the middle of a line asks first, then breaks the line.
    Key(w, Qt::Key_Return);
    EXPECT_EQ(Hints, QList<TZvk4OperationHintType>({ofhtInsertReturnAfterNote}));
    EXPECT_EQ(Voice(w), QStringList({" 4/4 12g7d0 |: 56 $", " $ "}));
    Key(w, Qt::Key_3);
    EXPECT_EQ(Voice(w), QStringList({" 4/4 12g7d0 |: 56 $", " 3 $ "}));

    // Backspace takes the note, then the return before it.
    Key(w, Qt::Key_Backspace);
    EXPECT_EQ(Voice(w), QStringList({" 4/4 12g7d0 |: 56 $", " $ "}));
    Key(w, Qt::Key_Backspace);
    EXPECT_EQ(Voice(w), QStringList({" 4/4 12g7d0 |: 56", " $ "}));

    // Delete takes the symbol right of the caret: the note 2 after the caret put before it.
    w->SetCaretPos(TrecZvk4CaretPos_Index::Create(2, false));
    const QString beforeDelete = w->ABCSynRichEdit()->GetLinesText();
    Key(w, Qt::Key_Delete);
    EXPECT_EQ(Voice(w), QStringList({" 4/4 17d0 |: 56", " $ "}));
    const QString afterDelete = w->ABCSynRichEdit()->GetLinesText();

    // Ctrl+Z gives back the text before the last command byte for byte; Ctrl+Shift+Z redoes.
    Key(w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w->ABCSynRichEdit()->GetLinesText(), beforeDelete);
    Key(w, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(w->ABCSynRichEdit()->GetLinesText(), afterDelete);

    // The text compiles with nothing unread.
    int nonBlank = 0;
    EXPECT_TRUE(w->GetSimpleBuffer()->GetABCBuffer()->GetInvalidPieceArray_SectionVoice(nonBlank).isEmpty());
}

TEST_F(TypingWindowTest, WithAutomaticBarlinesCapsLockBetweenBeatsLetsTheBarlineCome)
{
    TFormZvk4Main* w = NewDocument();
    ASSERT_NE(w, nullptr);
    ApplicationOptions_Current().General.bAutoInsertBarline = true;
    Key(w, Qt::Key_2, Qt::ControlModifier);
    for (int key : {Qt::Key_1, Qt::Key_2, Qt::Key_3})
        Key(w, key);
    // Notes typed in a row get no barline, even past a full measure.
    EXPECT_EQ(Voice(w), QStringList({" 2/4 123 $ "}));
    Key(w, Qt::Key_Backspace);
    EXPECT_EQ(TZvk4SimpleBuffer::TypedNoteCount, 2);
    Key(w, Qt::Key_CapsLock);
    EXPECT_EQ(TZvk4SimpleBuffer::TypedNoteCount, 0);
    Key(w, Qt::Key_3);
    EXPECT_EQ(Voice(w), QStringList({" 2/4 12 | 3 $ "}));
    EXPECT_EQ(TZvk4SimpleBuffer::TypedNoteCount, 1);
    // Undo takes the note and its barline together.
    Key(w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Voice(w), QStringList({" 2/4 12 $ "}));
}

TEST_F(TypingWindowTest, InsertDialogsAndEditsOfBarlinesMetersAndTexts)
{
    TFormZvk4Main* w = NewDocument();
    ASSERT_NE(w, nullptr);
    int dialogs = 0;
    TFormZvk4Main::EditMeterHook = [&](TrecZvk4FormInfo_EditMeter& AInfo)
    {
        ++dialogs;
        AInfo.Value.Meter.Initialize(3, 8);
        return true;
    };
    TFormZvk4Main::EditBarlineHook = [&](TrecZvk4FormInfo_EditBarline& AInfo)
    {
        ++dialogs;
        AInfo.Value.BarlineStyle = blsFinal;
        return true;
    };
    TFormZvk4Main::EditTextHook = [&](TrecZvk4FormInfo_EditText& AInfo)
    {
        ++dialogs;
        AInfo.Text_ABC = QStringLiteral("慢");
        return true;
    };
    TFormZvk4Main::EditNoteHook = [&](TrecZvk4FormInfo_EditNote& AInfo)
    {
        ++dialogs;
        AInfo.Value.ABCText = QStringLiteral("5");
        return true;
    };
    Key(w, Qt::Key_M, Qt::ControlModifier);
    Key(w, Qt::Key_F5);
    EXPECT_TRUE(w->Operation_InsertNote_WithDialog());
    Key(w, Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(dialogs, 4);
    EXPECT_EQ(Voice(w), QStringList({" 3/8 \"慢\" 5 |] $ "}));

    // Double-click edits: a meter changed in place, never removed in the standard mode.
    TrecZvk4SymbolMeter meter;
    meter.Initialize(TrecZvk4Meter::Create(6, 8), 1.0f);
    EXPECT_TRUE(w->Operation_EditSymbol_Meter(setChange, 0, meter, false));
    EXPECT_FALSE(w->Operation_EditSymbol_Meter(setRemove, 0, meter, false));
    EXPECT_FALSE(w->Operation_EditSymbol_Meter(setChange, 1, meter, false));
    EXPECT_EQ(Voice(w), QStringList({" 6/8 \"慢\" 5 |] $ "}));
    // The ellipsis at the caret, a cancelled dialog changes nothing.
    EXPECT_TRUE(w->Operation_InsertSymbol_ShengLueHao());
    EXPECT_EQ(Voice(w), QStringList({" 6/8 \"慢\" 5 |] \"……\" $ "}));
    TFormZvk4Main::EditMeterHook = [](TrecZvk4FormInfo_EditMeter&) { return false; };
    EXPECT_FALSE(w->Operation_InsertMeter_WithDialog());
    // Delete with a selection takes it whole.
    w->SetSelectionFromBasicIndexRange(TQXRange(1, 2));
    Key(w, Qt::Key_Delete);
    EXPECT_EQ(Voice(w), QStringList({" 6/8 |] \"……\" $ "}));
}

// "Type a tune": a new document, then two lines of a folk tune typed on the score page with the
// keys of the standard mode, as a musician types it; the ".Voice" text against reviewed
// goldens, with and without automatic barlines, and one undo and redo.

namespace
{

struct TStroke
{
    int Key;
    Qt::KeyboardModifiers Modifiers = Qt::NoModifier;
};

constexpr Qt::KeyboardModifiers cShift = Qt::ShiftModifier;

// Two lines in 4/4: digits are notes of the middle octave, the Q row the upper and the Z row
// the lower one; Grave and Quote move the note before the caret an octave up and down; Slash
// makes it an eighth, Period dots it, Minus adds a dash, Shift+3 sharpens it; 0 is a rest and
// Semicolon a barline (twice: a repeat start). Mistakes are typed and taken back on the way.
QList<TStroke> TuneStrokes(bool bBarlines)
{
    QList<TStroke> s;
    auto Bar = [&]() {
        if (bBarlines)
            s << TStroke{Qt::Key_Semicolon};
        else
            s << TStroke{Qt::Key_CapsLock};
    };
    s << TStroke{Qt::Key_4, Qt::ControlModifier};
    // | 3 5 6 1' |
    s << TStroke{Qt::Key_3} << TStroke{Qt::Key_5} << TStroke{Qt::Key_6} << TStroke{Qt::Key_Q};
    Bar();
    // | 6_ 5_ 3 2. 3_ |  a wrong 4 first, taken back with Backspace
    s << TStroke{Qt::Key_6} << TStroke{Qt::Key_Slash} << TStroke{Qt::Key_5} << TStroke{Qt::Key_Slash};
    s << TStroke{Qt::Key_4} << TStroke{Qt::Key_Backspace};
    s << TStroke{Qt::Key_3} << TStroke{Qt::Key_2} << TStroke{Qt::Key_Period} << TStroke{Qt::Key_3}
      << TStroke{Qt::Key_Slash};
    Bar();
    // | 5 #4 5 0 |
    s << TStroke{Qt::Key_5} << TStroke{Qt::Key_4} << TStroke{Qt::Key_3, cShift} << TStroke{Qt::Key_5}
      << TStroke{Qt::Key_0};
    Bar();
    // | 2 3 1- |  the 1 typed low and raised with Grave
    s << TStroke{Qt::Key_2} << TStroke{Qt::Key_3} << TStroke{Qt::Key_Z} << TStroke{Qt::Key_QuoteLeft}
      << TStroke{Qt::Key_Minus};
    Bar();
    s << TStroke{Qt::Key_Return};
    // |: 6, 1 2 3 |  a repeat start, the low 6 typed middle and lowered with Quote
    if (bBarlines)
        s << TStroke{Qt::Key_Semicolon} << TStroke{Qt::Key_Semicolon};
    s << TStroke{Qt::Key_6} << TStroke{Qt::Key_Apostrophe} << TStroke{Qt::Key_1} << TStroke{Qt::Key_2}
      << TStroke{Qt::Key_3};
    Bar();
    // | 5 3 2 1 |  a wrong 4 taken back with Left and Delete
    s << TStroke{Qt::Key_5} << TStroke{Qt::Key_3} << TStroke{Qt::Key_4} << TStroke{Qt::Key_Left}
      << TStroke{Qt::Key_Delete} << TStroke{Qt::Key_2} << TStroke{Qt::Key_1};
    Bar();
    // | 2 3 5 6 |  two stray 7s selected with Shift+Left and deleted
    s << TStroke{Qt::Key_2} << TStroke{Qt::Key_3} << TStroke{Qt::Key_5} << TStroke{Qt::Key_6}
      << TStroke{Qt::Key_7} << TStroke{Qt::Key_7} << TStroke{Qt::Key_Left, cShift}
      << TStroke{Qt::Key_Left, cShift} << TStroke{Qt::Key_Delete};
    Bar();
    // | 1- 0 0 |
    s << TStroke{Qt::Key_1} << TStroke{Qt::Key_Minus} << TStroke{Qt::Key_0} << TStroke{Qt::Key_0};
    if (bBarlines)
        s << TStroke{Qt::Key_Semicolon};
    return s;
}

} // namespace

TEST_F(TypingWindowTest, TypedTuneGivesTheReviewedVoiceText)
{
    struct TCase
    {
        const char* Name;
        bool bAutoBarline;
        QStringList Golden;
    } const Cases[] = {
        // Read as music: 3 5 6 1' | 6_ 5_ 3 2. 3_ | 5 #4 5 0 | 2 3 1- |, then a repeat start and
        // 6, 1 2 3 | 5 3 2 1 | 2 3 5 6 | 1- 0 0 |, each measure four beats, the mistakes gone.
        {"barlines typed",
         false,
         {QStringLiteral(" 4/4 3561g | 6_5_32.3_ | 5#450 | 231- | $"), QStringLiteral("|: 6d123 | 5321 | 2356 | 1-00 | $ ")}},
        // The barline comes with the note after a full measure: none after a line's last one.
        {"automatic barlines",
         true,
         {QStringLiteral(" 4/4 3561g | 6_5_32.3_ | 5#450 | 231- $"), QStringLiteral(" 6d123 | 5321 | 2356 | 1-00 $ ")}},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TFormZvk4Main* w = NewDocument();
        ASSERT_NE(w, nullptr);
        ApplicationOptions_Current().General.bAutoInsertBarline = c.bAutoBarline;
        QString Before;
        QString Last;
        for (const TStroke& k : TuneStrokes(!c.bAutoBarline))
        {
            const QString Now = w->ABCSynRichEdit()->GetLinesText();
            if (Now != Last)
            {
                Before = Last;
                Last = Now;
            }
            Key(w, k.Key, k.Modifiers);
        }
        const QStringList Got = Voice(w);
        EXPECT_EQ(Got, c.Golden);
        int NonBlank = 0;
        EXPECT_TRUE(w->GetSimpleBuffer()->GetABCBuffer()->GetInvalidPieceArray_SectionVoice(NonBlank).isEmpty());
        // One undo gives back the text from before the last command, redo the typed text.
        const QString Typed = w->ABCSynRichEdit()->GetLinesText();
        Key(w, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(w->ABCSynRichEdit()->GetLinesText(), Last == Typed ? Before : Last);
        Key(w, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(w->ABCSynRichEdit()->GetLinesText(), Typed);
        ApplicationOptions_Current().General.bAutoInsertBarline = false;
        Windows.clear();
        ZvkInstanceMarker_Delete();
    }
}
