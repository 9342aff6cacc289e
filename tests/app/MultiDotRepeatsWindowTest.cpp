// Repeat barlines of several dots from the barline dialog and the barline commands: the
// refusals and their messages, one undo step per change, and the page they draw.

#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/support/DialogDriver.h"
#include "tests/tools/render_page.h"

#include "dialogs/TZvk4FormEditBarline.h"
#include "document/TQXABCSynRichEdit.h"
#include "model/TZvk4SimpleBuffer.h"
#include "symbols/TZvk4SymbolBarline.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdio>

namespace
{

// Each test opens a window on a line of voice text, puts the caret right of a symbol counted from
// 0, changes barlines through the dialog or a command, and reads the result back from the voice
// text and the model. A four-dot and a five-dot end repeat look the same in the voice text, so the
// number of dots is asked of the model. Refusal messages gather in the fixture's Messages, and the
// undo test keeps the text after each successful change to walk back through. The last test draws
// a page with two repeats and saves it as a picture.
const QString cStartFolder = QDir::currentPath();

QString ArtifactsDir()
{
    // An unset or empty variable falls back to the start folder, which is read before the tests
    // run, so a later change of the current directory does not move the picture.
    const QString dir = qEnvironmentVariable("SOVERSE_ARTIFACTS_DIR");
    return dir.isEmpty() ? cStartFolder : dir;
}

const QString cModeMessage = QStringLiteral("必须是标准模式，并且不能抹黑（不能有选区）.");
const QString cBarlineMessage = QStringLiteral("光标左侧必须是小节线.");

class MultiDotRepeatsWindowTest : public TMainWindowFixture
{
protected:
    void TearDown() override
    {
        // The hook is static and a test's lambda may refer to its locals. A failed ASSERT leaves
        // the test body early, but TearDown still runs, so the hook is cleared here.
        TFormZvk4Main::EditBarlineHook = nullptr;
        TMainWindowFixture::TearDown();
    }

    // The caret right of the basic symbol.
    static void CaretRightOf(TFormZvk4Main* w, int ABasicIndex)
    {
        TrecZvk4Selection s;
        s.InitializeToEmpty(ABasicIndex, true);
        w->SetSelection(s);
    }

    static bool MultiDots(TFormZvk4Main* w, int ABarline, bool& bStart, int& Dots)
    {
        // The glyph is dropped. Callers leave bStart at the opposite of what they expect, so a
        // call that wrote nothing would be noticed.
        int Glyph = -1;
        return w->GetSimpleBuffer()->Basic_WithMultiDotsRepeat(ABarline, bStart, Dots, Glyph);
    }
};

} // namespace

TEST_F(MultiDotRepeatsWindowTest, CtrlIAndTheDialogsDotCountMakeOne)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 3 4 | 5 6 7 1 $"));
    ASSERT_NE(w, nullptr);
    CaretRightOf(w, 8);
    int shown = 0;
    RunDialog([&] { Key(w, Qt::Key_I, Qt::ControlModifier); return true; },
              [&shown](TDialogDriver& d) {
                  ++shown;
                  // The choice is looked up by its text, so the test does not depend on its place
                  // in the list.
                  d.SetIndex(QStringLiteral("rgBarline"), int(EditBarline_Choices().indexOf(QStringLiteral("5点反复-结束"))));
                  d.PressEnter();
              });
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Voice(w), QStringLiteral("1 2 3 4 | 5 6 7 1 :|{C:0,None} $"));
    bool bStart = true;
    int Dots = 0;
    // The caret stood right of symbol 8, so the new barline is symbol 9 and the $ moves to 10.
    ASSERT_TRUE(MultiDots(w, 9, bStart, Dots));
    EXPECT_FALSE(bStart);
    EXPECT_EQ(Dots, 5);
}

TEST_F(MultiDotRepeatsWindowTest, DialogAndCommandsWithUndo)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 3 4 | 5 6 7 1 $"));
    ASSERT_NE(w, nullptr);
    TQXABCSynRichEdit* edit = w->ABCSynRichEdit();
    // Texts[0] is the opened text; each successful change below appends one more entry, which
    // makes four in the end.
    QStringList Texts{edit->GetLinesText()};

    // The dialog with its multi-dot fields set puts a four-dot end repeat right of the caret.
    int dialogs = 0;
    // The hook takes the dialog's place: it fills the record, and its result stands for OK (true)
    // or Cancel (false).
    TFormZvk4Main::EditBarlineHook = [&](TrecZvk4FormInfo_EditBarline& AInfo)
    {
        ++dialogs;
        AInfo.MultiDotsRepeat_Enable = true;
        AInfo.MultiDotsRepeat_bStart = false;
        AInfo.MultiDotsRepeat_DotsCount = 4;
        return true;
    };
    CaretRightOf(w, 8);
    ASSERT_TRUE(w->Operation_InsertBarline_WithDialog());
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(Voice(w), QStringLiteral("1 2 3 4 | 5 6 7 1 :|{C:0,None} $"));
    bool bStart = true;
    int Dots = 0;
    ASSERT_TRUE(MultiDots(w, 9, bStart, Dots));
    EXPECT_FALSE(bStart);
    EXPECT_EQ(Dots, 4);
    EXPECT_TRUE(Messages.isEmpty());
    Texts << edit->GetLinesText();

    // Cancel changes nothing.
    TFormZvk4Main::EditBarlineHook = [](TrecZvk4FormInfo_EditBarline&) { return false; };
    EXPECT_FALSE(w->Operation_InsertBarline_WithDialog());
    EXPECT_EQ(edit->GetLinesText(), Texts.back());

    // The barline tool: the normal barline left of the caret becomes a three-dot start repeat.
    CaretRightOf(w, 4);
    ASSERT_TRUE(w->Operation_InsertOrChangeBarline_WithMultiDotsRepeat_Caret(blsNormal, true, true, 3));
    // The barline is changed in place, so it is still symbol 4.
    ASSERT_TRUE(MultiDots(w, 4, bStart, Dots));
    EXPECT_TRUE(bStart);
    EXPECT_EQ(Dots, 3);
    EXPECT_EQ(w->GetSimpleBuffer()->Attachments_GetCount(), 2);
    Texts << edit->GetLinesText();

    // After a note without the multi-dot flag: a barline of the style goes in.
    CaretRightOf(w, 1);
    ASSERT_TRUE(w->Operation_InsertOrChangeBarline_WithMultiDotsRepeat_Caret(blsDouble, false, false, 0));
    EXPECT_TRUE(Voice(w).startsWith(QStringLiteral("1 2 || 3 4 ")));
    Texts << edit->GetLinesText();

    // Refusals and their messages.
    CaretRightOf(w, 0);
    // The symbol left of the caret is the note 1, not a barline.
    EXPECT_FALSE(w->Operation_ChangeBarline_WithMultiDotsRepeat_Caret(blsNormal, true, true, 4));
    EXPECT_EQ(Messages, QStringList{cBarlineMessage});
    w->SetSelectionFromBasicIndexRange(TQXRange::Create2(0, 2));
    EXPECT_FALSE(w->Operation_InsertMultiDotsRepeatBarline_Caret(true, 4));
    EXPECT_FALSE(w->Operation_ChangeBarline_WithMultiDotsRepeat_Caret(blsNormal, true, true, 4));
    EXPECT_FALSE(w->Operation_InsertOrChangeBarline_WithMultiDotsRepeat_Caret(blsNormal, true, true, 4));
    EXPECT_EQ(Messages, QStringList({cBarlineMessage, cModeMessage, cModeMessage, cModeMessage}));
    CaretRightOf(w, 0);
    // There is no selection now, so the mode alone must cause the refusal.
    ASSERT_TRUE(w->Operation_SetEditMode(emExtend));
    EXPECT_FALSE(w->Operation_InsertMultiDotsRepeatBarline_Caret(true, 4));
    EXPECT_EQ(Messages.size(), 5);
    EXPECT_EQ(Messages.back(), cModeMessage);
    ASSERT_TRUE(w->Operation_SetEditMode(emStandard));
    // Seven dots have no glyph: refused without a message.
    EXPECT_FALSE(w->Operation_InsertMultiDotsRepeatBarline_Caret(true, 7));
    EXPECT_EQ(Messages.size(), 5);
    EXPECT_EQ(edit->GetLinesText(), Texts.back());

    // One undo step each.
    for (int i = int(Texts.size()) - 2; i >= 0; --i)
    {
        // Four texts make three undos, reaching Texts[2], [1] and [0]. A step left behind by a
        // refused command would make the first undo miss its text.
        ASSERT_TRUE(w->Operation_Undo());
        EXPECT_EQ(edit->GetLinesText(), Texts.at(i));
    }
}

TEST_F(MultiDotRepeatsWindowTest, PageWithRepeats)
{
    // Symbols 4, 9 and 14 are the inner barlines. The start repeat goes on 4 and the end repeat on
    // 14, so the second and third measures are enclosed.
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 3 4 | 5 6 7 1 | 2 3 4 5 | 6 5 6 0 |] $"));
    ASSERT_NE(w, nullptr);
    CaretRightOf(w, 4);
    ASSERT_TRUE(w->Operation_InsertOrChangeBarline_WithMultiDotsRepeat_Caret(blsNormal, true, true, 4));
    CaretRightOf(w, 14);
    ASSERT_TRUE(w->Operation_InsertOrChangeBarline_WithMultiDotsRepeat_Caret(blsNormal, true, false, 4));

    const QString source = FDir.filePath(QStringLiteral("MultiDotRepeats.zvkabc"));
    QFile f(source);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The editor's text comes as one string with a carriage return between lines, while the
    // encoder takes a list. The file is closed before rendering because the renderer opens it by
    // its path.
    ASSERT_GE(f.write(ABC_EncodeFileLines(w->ABCSynRichEdit()->GetLinesText().split(QLatin1Char('\r')))), 0);
    f.close();
    QImage image;
    QString error;
    ASSERT_TRUE(RenderPageToImage(source, 0, 110.0f, image, error, false)) << error.toStdString();
    const QString out = QDir(ArtifactsDir()).filePath(QStringLiteral("MultiDotRepeats.png"));
    ASSERT_TRUE(image.save(out, "PNG"));
    std::printf("page written to %s\n", qPrintable(out));
}
