// The note, lyric and title size steps of the main window, the line-break lock of the note size
// and the font-size tool's button handler with its line-division question.

#include "app/TFormZvk4Main.h"
#include "document/TQXABCSynRichEdit.h"
#include "document/TZvk4UndoRedoBuffer.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "layout/ZvkLayoutDump.h"
#include "symbols/TZvk4MusicFont.h"
#include "tests/app/MainWindowFixture.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <optional>

namespace
{

const TZvk4FontUsage cLyricTab[] = {fuLyric,       fuLyricPrefix, fuLyricVerseIndex,
                                    fuLyricExtra1, fuLyricExtra2, fuLyricChenCi};

bool IsOnLyricTab(int AUsage)
{
    for (TZvk4FontUsage u : cLyricTab)
        if (int(u) == AUsage)
            return true;
    return false;
}

QList<float> AllFontSizes()
{
    QList<float> sizes;
    for (int u = 0; u < cZvk4FontUsageCount; ++u)
        sizes << gZvk4MusicFont->GetFontSize(TZvk4FontUsage(u));
    return sizes;
}

class FontSizeWindowTest : public TMainWindowFixture
{
protected:
    enum TFixture
    {
        fxWrapped,
        fxLyrics,
        fxOdeToJoy,
    };

    void TearDown() override
    {
        TFormZvk4Main::YesNoHook = nullptr;
        TFormZvk4Main::FontSizeToolShiftStateHook = nullptr;
        TFormZvk4Main::OperationHintHook = nullptr;
        TMainWindowFixture::TearDown();
    }

    // The "line" rows of the layout listing: each line's basic and measure ranges.
    static QStringList Lines(TFormZvk4Main* w)
    {
        QStringList lines;
        static const QRegularExpression row(QStringLiteral("^(line \\d+ basic \\S+ measures \\S+)"));
        for (const QString& l : ZvkLayoutDump(*w->GetSimpleBuffer()).split(QLatin1Char('\n')))
            if (const QRegularExpressionMatch m = row.match(l); m.hasMatch())
                lines << m.captured(1);
        return lines;
    }

    TFormZvk4Main* Open(TFixture AFixture)
    {
        switch (AFixture)
        {
        case fxWrapped:
        {
            // A short first line ended by a return, then two runs of measures the layout alone
            // breaks into lines: the first run's lines are nearly full, the second's lines
            // leave room for almost one measure more.
            QString full;
            QString roomy;
            for (int i = 0; i < 14; ++i)
                full += QStringLiteral("1- 2 3 | ");
            for (int i = 0; i < 12; ++i)
                roomy += i % 2 == 0 ? QStringLiteral("1 2 3 4 | ") : QStringLiteral("5 6 7 1' | ");
            return OpenShownVoice({QStringLiteral("1 2 3 4 | $"), full + QStringLiteral("$"), roomy});
        }
        case fxLyrics:
        {
            // Twelve measures under a verse whose characters are wider than the notes' spacing,
            // three lines nearly full.
            QString voice;
            QString words;
            for (int i = 0; i < 12; ++i)
            {
                voice += QStringLiteral("1__ 2__ 3__ 4__ 5_ 6_ 7_ 1'_ 1 | ");
                words += QStringLiteral("春天来了花开满园春");
            }
            return OpenLines(QStringLiteral("lyrics.zvkabc"),
                             {ABC_StandardFirstLine(), QString(), QStringLiteral(".Fonts"),
                              QStringLiteral("Lyric = 微软雅黑, 3.75"), QString(), QStringLiteral(".Title"),
                              QStringLiteral("Title = T"), QStringLiteral("KeyAndMeters = {1=C,4/4}"), QString(),
                              QStringLiteral(".Voice"), voice, QString(), QStringLiteral(".Words"),
                              QStringLiteral("W1@1,1:") + words, QString()});
        }
        case fxOdeToJoy:
        {
            if (!QFile::exists(FDir.filePath(QStringLiteral("demo/欢乐颂.zvkabc"))))
                ShipDemoSongs();
            TFormZvk4Main::OperationHintHook = [](TZvk4OperationHintType, const QString&) { return false; };
            return OpenShown(FDir.filePath(QStringLiteral("demo/欢乐颂.zvkabc")));
        }
        }
        return nullptr;
    }
};

// The lyric step scales the six fonts of the lyric tab and no other, as one undo step that gives
// the text back unchanged; Ctrl+Shift+] and [ step it by 1.05.
TEST_F(FontSizeWindowTest, LyricSizeScalesTheLyricTabAsOneUndoStep)
{
    struct TrecCase
    {
        const char* Name;
        float Factor;
        std::function<void(TFormZvk4Main*)> Step;
    };
    const TrecCase cases[] = {
        {"Operation_ZoomLyricSize(1.2)", 1.2f, [](TFormZvk4Main* w) { EXPECT_TRUE(w->Operation_ZoomLyricSize(1.2f)); }},
        {"Ctrl+Shift+]", 1.05f,
         [](TFormZvk4Main* w) { Key(w, Qt::Key_BracketRight, Qt::ControlModifier | Qt::ShiftModifier); }},
        {"Ctrl+Shift+[", 1.0f / 1.05f,
         [](TFormZvk4Main* w) { Key(w, Qt::Key_BracketLeft, Qt::ControlModifier | Qt::ShiftModifier); }},
    };
    TFormZvk4Main* w = Open(fxOdeToJoy);
    ASSERT_NE(w, nullptr);
    const QString original = Text(w);
    const QList<float> sizes = AllFontSizes();
    for (const TrecCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        ASSERT_FALSE(w->UndoRedoBuffer()->CanUndo());
        c.Step(w);
        const QList<float> now = AllFontSizes();
        for (int u = 0; u < cZvk4FontUsageCount; ++u)
            EXPECT_NEAR(now[u], sizes[u] * (IsOnLyricTab(u) ? c.Factor : 1.0f), 1e-3) << "usage " << u;
        ASSERT_TRUE(w->UndoRedoBuffer()->CanUndo());
        w->Operation_Undo();
        EXPECT_EQ(Text(w), original);
        EXPECT_FALSE(w->UndoRedoBuffer()->CanUndo());
        EXPECT_EQ(AllFontSizes(), sizes);
    }
    EXPECT_FALSE(w->Operation_ZoomLyricSize(0.0f));
    EXPECT_FALSE(w->Operation_ZoomLyricSize(-1.0f));
    EXPECT_EQ(Text(w), original);
}

// With the lock every line keeps the symbols it held, in one undo step; without it the
// fixtures' lines break elsewhere.
TEST_F(FontSizeWindowTest, NoteSizeLockKeepsEveryLine)
{
    struct TrecCase
    {
        TFixture Fixture;
        float Factor;
        bool bLock;
        bool bLinesKept;
    };
    const TrecCase cases[] = {
        {fxWrapped, 1.05f, false, false},        {fxWrapped, 1.05f, true, true},
        {fxWrapped, 1.0f / 1.05f, false, false}, {fxWrapped, 1.0f / 1.05f, true, true},
        {fxWrapped, 1.2f, true, true},           {fxOdeToJoy, 1.05f, true, true},
        {fxOdeToJoy, 1.0f / 1.05f, true, true},
    };
    for (const TrecCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "fixture " << c.Fixture << " factor " << c.Factor << " lock " << c.bLock);
        TFormZvk4Main* w = Open(c.Fixture);
        ASSERT_NE(w, nullptr);
        const QString original = Text(w);
        const QStringList lines = Lines(w);
        const float digit = DocOptions_Current().Param_MainDigit.Height;
        ASSERT_TRUE(w->Operation_ZoomNoteSize(c.bLock, c.Factor));
        EXPECT_NEAR(DocOptions_Current().Param_MainDigit.Height, digit * c.Factor, 1e-3);
        if (c.bLinesKept)
            EXPECT_EQ(Lines(w), lines);
        else
            EXPECT_NE(Lines(w), lines);
        w->Operation_Undo();
        EXPECT_EQ(Text(w), original);
        EXPECT_FALSE(w->UndoRedoBuffer()->CanUndo());
        Windows.clear();
    }
}

// The tool's button: one step, then, unless Shift is held, the question naming the first line
// that holds other symbols now; Yes undoes the step, and a kept "lyrics larger" with the lock
// narrows every line as a second undo step.
TEST_F(FontSizeWindowTest, ButtonAsksWhenTheLinesChange)
{
    const QString cWarning = QStringLiteral("警告：调整时发生了折行(分行有变化，#%1行).\r\n\r\n是否撤销本次操作？");
    const QString cHint = QStringLiteral("\r\n\r\n注：先勾选“锁定音符位置”，再调整，可以避免折行。");
    struct TrecCase
    {
        const char* Name;
        TFixture Fixture;
        qint64 WParam;
        qint64 LParam;
        bool bShift;
        bool bAnswer;
        QString Question; // empty: none asked
        float DigitFactor;
        float LyricFactor;
        float TitleFactor;
        int UndoSteps; // the steps to undo to the original text
    };
    const TrecCase cases[] = {
        {"notes larger, undone", fxWrapped, 0, 0, false, true, cWarning.arg(2) + cHint, 1.0f, 1.0f, 1.0f, 0},
        {"notes larger, kept", fxWrapped, 0, 0, false, false, cWarning.arg(2) + cHint, 1.05f, 1.0f, 1.0f, 1},
        {"notes larger, Shift", fxWrapped, 0, 0, true, true, QString(), 1.05f, 1.0f, 1.0f, 1},
        {"notes larger, locked", fxWrapped, 0, 1, false, true, QString(), 1.05f, 1.0f, 1.0f, 1},
        {"notes smaller, undone", fxWrapped, 1, 0, false, true, cWarning.arg(4) + cHint, 1.0f, 1.0f, 1.0f, 0},
        {"lyrics smaller, no change", fxWrapped, 3, 0, false, true, QString(), 1.0f, 1.0f / 1.05f, 1.0f, 1},
        {"title larger", fxWrapped, 4, 1, false, true, QString(), 1.0f, 1.0f, 1.05f, 1},
        {"title smaller", fxWrapped, 5, 0, false, true, QString(), 1.0f, 1.0f, 1.0f / 1.05f, 1},
        {"lyrics larger, locked, undone", fxLyrics, 2, 1, false, true, cWarning.arg(1), 1.0f, 1.0f, 1.0f, 0},
        {"lyrics larger, locked, kept", fxLyrics, 2, 1, false, false, cWarning.arg(1), 1.0f, 1.05f, 1.0f, 2},
        {"lyrics larger, kept", fxLyrics, 2, 0, false, false, cWarning.arg(1) + cHint, 1.0f, 1.05f, 1.0f, 1},
    };
    for (const TrecCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        TFormZvk4Main* w = Open(c.Fixture);
        ASSERT_NE(w, nullptr);
        const QString original = Text(w);
        const float digit = DocOptions_Current().Param_MainDigit.Height;
        const float lyric = gZvk4MusicFont->GetFontSize_Lyric();
        const float title = gZvk4MusicFont->GetFontSize_TitleTitle();
        QStringList asked;
        TFormZvk4Main::YesNoHook = [&](const QString& AText, const QString& ATitle)
        {
            asked << AText;
            EXPECT_EQ(ATitle, QStringLiteral("询问"));
            return c.bAnswer;
        };
        TFormZvk4Main::FontSizeToolShiftStateHook = [&c]
        { return c.bShift ? unsigned(TQXMyUtilsWindows::ssShift) : 0u; };
        EXPECT_TRUE(w->MyWM_AdjustFontSize_ButtonClick(c.WParam, c.LParam));
        EXPECT_EQ(asked, c.Question.isEmpty() ? QStringList() : QStringList{c.Question});
        EXPECT_NEAR(DocOptions_Current().Param_MainDigit.Height, digit * c.DigitFactor, 1e-3);
        EXPECT_NEAR(gZvk4MusicFont->GetFontSize_Lyric(), lyric * c.LyricFactor, 1e-3);
        EXPECT_NEAR(gZvk4MusicFont->GetFontSize_TitleTitle(), title * c.TitleFactor, 1e-3);
        for (int s = 0; s < c.UndoSteps; ++s)
        {
            EXPECT_NE(Text(w), original) << "step " << s;
            ASSERT_TRUE(w->UndoRedoBuffer()->CanUndo());
            w->Operation_Undo();
        }
        EXPECT_EQ(Text(w), original);
        EXPECT_FALSE(w->UndoRedoBuffer()->CanUndo());
        Windows.clear();
    }
}

// A button the tool does not have does nothing.
TEST_F(FontSizeWindowTest, UnknownButtonDoesNothing)
{
    TFormZvk4Main* w = Open(fxWrapped);
    ASSERT_NE(w, nullptr);
    const QString original = Text(w);
    int asked = 0;
    TFormZvk4Main::YesNoHook = [&asked](const QString&, const QString&) { return ++asked, true; };
    for (const qint64 button : {qint64(-1), qint64(6), qint64(800)})
        EXPECT_FALSE(w->MyWM_AdjustFontSize_ButtonClick(button, 0)) << button;
    EXPECT_EQ(Text(w), original);
    EXPECT_EQ(asked, 0);
}

} // namespace
