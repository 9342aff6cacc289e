// Ctrl+Shift+G through the real extended-symbol chooser: the highlighted note becomes a drum of
// the music-font glyph clicked there, in one undo step; Esc and a missing highlight change nothing.

#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"

#include "document/TZvk4UndoRedoBuffer.h"
#include "model/TZvk4SimpleBuffer.h"
#include "symbols/ZvkSymbolNote.h"
#include "tests/support/DialogDriver.h"
#include "ui/TZvk4ExtendSymbols.h"
#include "ui/TZvk4PageControlCoreSymbol.h"

#include <QAbstractButton>
#include <QFile>

#include <gtest/gtest.h>

namespace
{

// Drives the main window through a modal chooser and compares the document text, the undo step
// count and the fixture's messages before and after. The tests take their snapshots after the edit
// mode and highlight are set, so a difference comes from the command alone. The accepted choice is
// checked against a golden file and then against the compiled note record; the cancelled and
// refused runs must leave the snapshots as they were.
class CoreFontDrumWindowTest : public TMainWindowFixture
{
protected:
    // The window in extend mode with the basic symbol AIndex highlighted.
    static void Highlight(TFormZvk4Main* w, int AIndex)
    {
        // The mode comes first because entering extend mode places a highlight of its own, which
        // would replace the one set below.
        ASSERT_TRUE(w->Operation_SetEditMode(emExtend));
        TrecZvk4Highlight h;
        h.InitializeToBasic(AIndex);
        w->SetHighlight(h);
    }
    static bool PressCtrlShiftG(TFormZvk4Main* w)
    {
        Key(w, Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
        // Key reports nothing to return, so success shows only that the key press came back; the
        // tests judge the effect by text and step count.
        return true;
    }
};

QString GoldenPath(const QString& AName)
{
    return QStringLiteral(SOVERSE_SOURCE_DIR "/tests/data/drums/") + AName;
}

// SOVERSE_UPDATE_GOLDENS=1 writes AText as the golden first (read it before keeping it).
QString Golden(const QString& AName, const QString& AText)
{
    // An unset or non-numeric variable reads as 0, so an ordinary run only reads the golden.
    if (qEnvironmentVariableIntValue("SOVERSE_UPDATE_GOLDENS") == 1)
    {
        QFile out(GoldenPath(AName));
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            out.write(QString(AText).replace(QLatin1Char('\r'), QLatin1Char('\n')).toUtf8());
    }
    // The writer above has left its scope by now, so its data is flushed and closed before the
    // file is opened again.
    QFile f(GoldenPath(AName));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    // Goldens are stored with LF while the editor text uses CR, so both directions convert. A
    // golden saved with CRLF would read back with doubled CRs and not match.
    return QString::fromUtf8(f.readAll()).replace(QLatin1Char('\n'), QLatin1Char('\r'));
}

} // namespace

TEST_F(CoreFontDrumWindowTest, TheClickedGlyphBecomesTheHighlightedNotesDrumInOneUndoStep)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2_ 3_ 4 5 | 6 7 1' - |"));
    ASSERT_NE(w, nullptr);
    // A fatal assertion inside Highlight returns only from Highlight; this wrapper stops the test
    // as well.
    ASSERT_NO_FATAL_FAILURE(Highlight(w, 2));
    const QString before = Text(w);
    const int steps = Steps(w);
    QString caption;
    int page = -1;
    const bool bResult = RunDialog([&] { return PressCtrlShiftG(w); },
                                   [&](TDialogDriver& D)
                                   {
                                       caption = D.Caption();
                                       auto* pages = D.Find<TZvk4PageControlCoreSymbol>(
                                           QStringLiteral("PageControlCoreSymbol"));
                                       ASSERT_NE(pages, nullptr);
                                       // Read before the page is switched, so it holds the page
                                       // the chooser opened on, expected to be 0.
                                       page = pages->currentIndex();
                                       pages->setCurrentIndex(esgiFolkSong1);
                                       // Button 74 of this page must yield code point F523, which
                                       // the character check on the note record confirms.
                                       pages->Button(esgiFolkSong1, 74)->click();
                                       D.PressEnter();
                                   });
    EXPECT_TRUE(bResult);
    EXPECT_EQ(caption, QStringLiteral("选择扩展符号"));
    EXPECT_EQ(page, 0);
    const QString golden = Golden(QStringLiteral("CoreFontDrum_F523.zvkabc"), Text(w));
    ASSERT_FALSE(golden.isEmpty());
    EXPECT_EQ(Text(w), golden);
    // The note reads back as a drum of that glyph in the music font.
    const TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
    ASSERT_NE(model, nullptr);
    bool bInternal = false;
    QString chars;
    ASSERT_TRUE(model->Basic_GetNoteRec(2) != nullptr);
    EXPECT_TRUE(NoteRec_IsDrum_Detail(*model->Basic_GetNoteRec(2), bInternal, chars));
    EXPECT_TRUE(bInternal);
    EXPECT_EQ(chars, QString(QChar(char16_t(0xF523))));
    EXPECT_EQ(Steps(w), steps + 1);
    ASSERT_TRUE(w->Operation_Undo());
    EXPECT_EQ(Text(w), before);
}

TEST_F(CoreFontDrumWindowTest, EscLeavesTextAndUndoRingAlone)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 3 4 |"));
    ASSERT_NE(w, nullptr);
    ASSERT_NO_FATAL_FAILURE(Highlight(w, 1));
    const QString before = Text(w);
    const int steps = Steps(w);
    // The step count alone would not show that a cancelled command had dropped the redo side.
    const bool bCanRedo = w->UndoRedoBuffer()->CanRedo();
    RunDialog([&] { return PressCtrlShiftG(w); },
              [](TDialogDriver& D)
              {
                  // A glyph is picked before Esc, so the test shows that a selection without
                  // confirmation is not applied.
                  D.Find<TZvk4PageControlCoreSymbol>(QStringLiteral("PageControlCoreSymbol"))
                      ->Button(esgiGeneral1, 0)
                      ->click();
                  D.PressEsc();
              });
    EXPECT_EQ(Text(w), before);
    EXPECT_EQ(Steps(w), steps);
    EXPECT_EQ(w->UndoRedoBuffer()->CanRedo(), bCanRedo);
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(CoreFontDrumWindowTest, WithoutAHighlightTheCheckSaysSoAndNoChooserOpens)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 3 4 |"));
    ASSERT_NE(w, nullptr);
    const QString hint = QStringLiteral("请首先选中要操作的对象(通常是音符).\r\n\r\n"
                                        "扩展模式下，点击某个音符，就变成了蓝底白字，就是选中了这个音符，俗称高亮.\r\n");
    // The order matters: the window is switched to extend mode and never back, so false has to run
    // first.
    for (const bool bExtend : {false, true})
    {
        SCOPED_TRACE(bExtend);
        if (bExtend)
        {
            // Extend mode highlights the caret's symbol: take it away.
            ASSERT_TRUE(w->Operation_SetEditMode(emExtend));
            TrecZvk4Highlight none;
            none.Clear();
            w->SetHighlight(none);
            ASSERT_TRUE(w->GetSimpleBuffer()->Highlight_IsEmpty());
        }
        // Cleared after the setup, so the list must hold exactly the one hint from the call below.
        Messages.clear();
        const QString before = Text(w);
        const int steps = Steps(w);
        // Called directly instead of by key, because the refusal is also checked through the
        // return value.
        EXPECT_FALSE(RunWithoutDialog([&] { return w->Operation_ConvertHighlightNoteToDrum_CoreFont_WithDialog(); }));
        EXPECT_EQ(Messages, QStringList{hint});
        EXPECT_EQ(Text(w), before);
        EXPECT_EQ(Steps(w), steps);
    }
}
