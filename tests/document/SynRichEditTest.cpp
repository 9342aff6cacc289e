/*
 * Drives the ABC edit control through loading, editing, compiling, saving, checking and repairing.
 * The control keeps its text with bare CR line breaks, whatever the source used. ABCBuffer and
 * SimpleBuffer are brought up to date by SetCompiled and go on showing the old text until then,
 * while MyModified tells whether there is something to save. SetLinesText raises that flag, so
 * tests clear it before they watch for a change. Files come from the data folder or a temporary
 * one, and the last test replaces the editor's clock.
 */
#include "document/TrecZvk4ABCTextReplaceItem.h"

#include "document/TQXABCSynRichEdit.h"
#include "document/TZvk4ABCBuffer.h"
#include "document/ZvkABCDocumentText.h"
#include "document/ZvkEditorClock.h"
#include "model/TZvk4SimpleBuffer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include "tests/support/FileBytes.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// chattr on a folder, run without a shell and quietly; true when it succeeded.
bool Chattr(const QString& AFlag, const QString& AFolder)
{
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(QStringLiteral("chattr"), {AFlag, AFolder});
    // A tool that cannot be started, one still running after 10 seconds, a crash and a nonzero
    // exit code all give false.
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

const QString cData = QStringLiteral(SOVERSE_TEST_DATA_DIR "/richedit/");

// A document that passes FastCheckABC and that FixABC leaves alone. It ends with a CR, so further
// sections can be appended as new lines.
const QString cSmallDoc =
    QStringLiteral("// ************** ZVK-ABC File Ver 1.0 (for SoVerse v7.30d) **************(SoVerse v5)\r"
                   ".Voice\rV: 1 2 3 |\r5 6 $\r");

TEST(SynRichEditTest, LoadResults)
{
    struct Case
    {
        const char* File;
        int Result;
        const char* FirstLineStart;
    };
    // Result 0 stands for a good first line, 1 for one without the stars, 2 for stars without the
    // format name.
    const Case cases[] = {
        {"good_utf8_lf.zvkabc", 0, "// ****"},
        {"stars_no_format_name.zvkabc", 2, "// ****"},
        {"no_stars.zvkabc", 1, "// just"},
    };
    for (const Case& c : cases)
    {
        TQXABCSynRichEdit edit;
        // Set beforehand, so the check below shows that loading clears the flag even when the
        // result is not 0.
        edit.MyUpdateModifiedStatus(true);
        EXPECT_EQ(edit.LoadFile(cData + QString::fromLatin1(c.File), QString(), false, false), c.Result) << c.File;
        EXPECT_FALSE(edit.MyModified) << c.File;
        // The text is in the control whatever the result, with CR breaks and without the mark.
        const QString text = edit.GetLinesText();
        EXPECT_TRUE(text.startsWith(QString::fromLatin1(c.FirstLineStart))) << c.File;
        EXPECT_FALSE(text.contains(QChar(10))) << c.File;
        EXPECT_TRUE(text.contains(QStringLiteral("\r.Voice\rV: 5_ 6 |\r"))) << c.File;
    }
}

TEST(SynRichEditTest, LoadMissingFileAndTemplates)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString missing = dir.filePath(QStringLiteral("missing.zvkabc"));
    const QString templ = cData + QStringLiteral("good_utf8_lf.zvkabc");

    TQXABCSynRichEdit edit;
    // An absent file is no error: the control gets an empty document and counts as unmodified.
    EXPECT_EQ(edit.LoadFile(missing, QString(), false, false), 0);
    EXPECT_EQ(S(edit.GetLinesText()), S(ABC_NormalizeLineBreaks(TZvk4ABCBuffer::CreateEmptyDoc())));
    EXPECT_FALSE(edit.MyModified);

    // Save-as from a template keeps the template's text and asks to be saved.
    EXPECT_EQ(edit.LoadFile(missing, templ, true, false), 0);
    EXPECT_TRUE(edit.GetLinesText().contains(QStringLiteral("V: 5_ 6 |")));
    EXPECT_TRUE(edit.MyModified);

    // A new document from a template loses its voice.
    edit.MyUpdateModifiedStatus(false);
    EXPECT_EQ(edit.LoadFile(missing, templ, false, true), 0);
    EXPECT_FALSE(edit.GetLinesText().contains(QStringLiteral("V: 5_ 6 |")));
    EXPECT_TRUE(edit.MyModified);
}

TEST(SynRichEditTest, ReplacementListMarksModifiedAndWaitsForCompile)
{
    TQXABCSynRichEdit edit;
    edit.LoadFile(cData + QStringLiteral("good_utf8_lf.zvkabc"), QString(), false, false);
    edit.SetCompiled(true);
    ASSERT_TRUE(edit.ABCBuffer && edit.SimpleBuffer);
    // Kept only to compare identities later; they are not dereferenced, as a compile may replace
    // both objects.
    const TZvk4ABCBuffer* oldBuffer = edit.ABCBuffer.get();
    const TZvk4SimpleBuffer* oldModel = edit.SimpleBuffer.get();
    const QString oldText = edit.GetLinesText();
    ASSERT_FALSE(edit.MyModified);

    const int voice = int(oldText.indexOf(QStringLiteral("V: 5_ 6 |")));
    ASSERT_GE(voice, 0);
    // All ranges refer to the text before the first change, so no item has to allow for shifts
    // made by another. In "V: 5_ 6 |" offset 3 is the 5, offset 6 lies before the 6 and offset 9
    // behind the bar; length 0 inserts. The result is "V: 1_ 7 6 | 3", CR, "4".
    TZvk4ABCTextReplaceItems items{
        {TQXRange(voice + 3, 1), QStringLiteral("1")},      // 5 -> 1
        {TQXRange(voice + 6, 0), QStringLiteral("7 ")},     // insert before 6
        {TQXRange(voice + 9, 0), QStringLiteral(" 3\r\n4")}, // a new line, entering with CR alone
    };
    edit.ReplaceText(items);

    EXPECT_TRUE(edit.MyModified);
    EXPECT_TRUE(edit.GetLinesText().contains(QStringLiteral("V: 1_ 7 6 | 3\r4\r")));
    EXPECT_FALSE(edit.GetLinesText().contains(QChar(10)));
    // Nothing compiled yet.
    EXPECT_TRUE(edit.Compiled());
    EXPECT_EQ(edit.ABCBuffer.get(), oldBuffer);
    EXPECT_EQ(edit.SimpleBuffer.get(), oldModel);
    EXPECT_EQ(S(edit.GetABCBufferText()), S(oldText));

    // Compiling again while already compiled takes over the edited text. It does not count as
    // saving, so the flag stays.
    edit.SetCompiled(true);
    EXPECT_EQ(S(edit.GetABCBufferText()), S(edit.GetLinesText()));
    EXPECT_TRUE(edit.MyModified);

    // The whole list is one undoable change.
    edit.Document()->undo();
    EXPECT_EQ(S(edit.GetLinesText()), S(oldText));
}

TEST(SynRichEditTest, CompileSwitchesReadOnlyAndKeepsState)
{
    TQXABCSynRichEdit edit;
    edit.SetLinesText(cSmallDoc);
    edit.MyUpdateModifiedStatus(false);
    edit.SetSelection(TQXRange(3, 5));
    EXPECT_FALSE(edit.ReadOnly());

    edit.SetCompiled(true);
    EXPECT_TRUE(edit.ReadOnly());
    EXPECT_TRUE(edit.Compiled());
    EXPECT_FALSE(edit.MyModified);
    EXPECT_EQ(edit.GetSelection(), TQXRange(3, 5));
    ASSERT_TRUE(edit.SimpleBuffer);

    // The model's state outlives the rebuild, as a value.
    edit.SimpleBuffer->InternalStatus.CurrPageIndexForPageMode = 3;
    edit.SimpleBuffer->InternalStatus.Highlight = TrecZvk4Highlight::Create(2, -1, -1);
    // The start index 4 is larger than the end index 1, and both have to come back in this order,
    // not sorted.
    edit.SimpleBuffer->InternalStatus.Selection.Initialize(TrecZvk4CaretPos_Index::Create(4, true),
                                                           TrecZvk4CaretPos_Index::Create(1, false));
    // The first switch was made with the flag cleared, this one with it set; each value has to
    // survive.
    edit.MyUpdateModifiedStatus(true);
    edit.SetCompiled(false);
    EXPECT_FALSE(edit.ReadOnly());
    EXPECT_FALSE(edit.Compiled());
    EXPECT_TRUE(edit.MyModified);
    ASSERT_TRUE(edit.SimpleBuffer);
    EXPECT_EQ(edit.SimpleBuffer->InternalStatus.CurrPageIndexForPageMode, 3);
    EXPECT_EQ(edit.SimpleBuffer->InternalStatus.Highlight.BasicIndex, 2);
    EXPECT_TRUE(edit.SimpleBuffer->InternalStatus.Selection.CaretPos_Start.EqualWith(
        TrecZvk4CaretPos_Index::Create(4, true)));
    EXPECT_TRUE(edit.SimpleBuffer->InternalStatus.Selection.CaretPos_End.EqualWith(
        TrecZvk4CaretPos_Index::Create(1, false)));
    EXPECT_EQ(edit.GetSelection(), TQXRange(3, 5));
}

TEST(SynRichEditTest, TypingSetsModifiedButOwnOperationsAndFormatsDoNot)
{
    TQXABCSynRichEdit edit;
    edit.SetLinesText(cSmallDoc);
    edit.MyUpdateModifiedStatus(false);

    // Line comments and compiles are the control's own.
    ASSERT_TRUE(edit.InsertDoubleSlashToLineStart(TQXRange(1, 2)));
    EXPECT_TRUE(edit.LineIsStartWithDoubleSlash(TQXRange(1, 2)));
    ASSERT_TRUE(edit.RemoveDoubleSlashAtLineStart(TQXRange(1, 2)));
    EXPECT_EQ(S(edit.GetLinesText()), S(cSmallDoc));
    edit.SetCompiled(true);
    edit.SetCompiled(false);
    EXPECT_FALSE(edit.MyModified);

    // A format change from a view is not an edit.
    QTextCursor view(edit.Document());
    view.setPosition(2);
    view.setPosition(6, QTextCursor::KeepAnchor);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    // Qt announces a format change through the same contentsChange signal as an edit, with as many
    // characters added as removed. Replacing 4 selected characters by "ABCD" below gives equal
    // counts too, so counts alone cannot tell the two apart.
    view.mergeCharFormat(bold);
    EXPECT_FALSE(edit.MyModified);

    // Typing over a selection of the same length is.
    view.insertText(QStringLiteral("ABCD"));
    EXPECT_TRUE(edit.MyModified);
    EXPECT_NE(edit.AtTime_LastModified, 0u);

    // Pasted line breaks enter as single CRs.
    view.setPosition(0);
    // CR LF, LF and CR each have to come out as one CR, and the s lands directly before the old
    // "//".
    view.insertText(QStringLiteral("p\r\nq\nr\rs"));
    EXPECT_TRUE(edit.GetLinesText().startsWith(QStringLiteral("p\rq\rr\rs//")));
}

TEST(SynRichEditTest, SaveWritesUtf16WithCRLFAndReloads)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("song.zvkabc"));

    TQXABCSynRichEdit edit;
    // The three lines end in LF, CR LF and CR, so the file must hold three CR LF pairs.
    edit.SetLinesText(
        QStringLiteral("// ************** ZVK-ABC File Ver 1.0 (for SoVerse v7.30d) **************(SoVerse v5)\n"
                       ".Voice\r\nV: 1 2 \u4E00 |\r"));
    ASSERT_TRUE(edit.MyModified);
    ASSERT_TRUE(edit.SaveFile(file, true));
    EXPECT_FALSE(edit.MyModified);

    const QByteArray bytes = ReadBytes(file);
    ASSERT_GE(bytes.size(), 4);
    EXPECT_EQ(std::uint8_t(bytes[0]), 0xFF);
    EXPECT_EQ(std::uint8_t(bytes[1]), 0xFE);
    // The length is given because the bytes contain zeros, which would end a C string early.
    EXPECT_EQ(bytes.right(4), QByteArray("\r\0\n\0", 4));
    // Skips the 2 bytes of the byte order mark and halves the rest, as each code unit takes 2
    // bytes.
    const QString decoded = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                                               (bytes.size() - 2) / 2);
    EXPECT_EQ(decoded.count(QStringLiteral("\r\n")), 3);
    // As many LFs as CR LF pairs means that no LF stands alone.
    EXPECT_EQ(decoded.count(QChar(10)), 3);

    TQXABCSynRichEdit reloaded;
    EXPECT_EQ(reloaded.LoadFile(file, QString(), false, false), 0);
    EXPECT_EQ(S(reloaded.GetLinesText()), S(edit.GetLinesText()));

    // Nothing to write: no lines, or no name.
    TQXABCSynRichEdit empty;
    EXPECT_FALSE(empty.SaveFile(dir.filePath(QStringLiteral("empty.zvkabc")), true));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("empty.zvkabc"))));
    EXPECT_FALSE(edit.SaveFile(QString(), true));
}

TEST(SynRichEditTest, FailedSaveKeepsOldFileAndReportsFailure)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/song.zvkabc");
    const QByteArray old("old file bytes");
    ASSERT_TRUE(WriteBytes(file, old));

    TQXABCSynRichEdit edit;
    edit.SetLinesText(cSmallDoc);

    // A path under a regular file cannot be written, not even by root.
    EXPECT_FALSE(edit.SaveFile(file + QStringLiteral("/inner.zvkabc"), true));
    EXPECT_EQ(ReadBytes(file), old);
    EXPECT_TRUE(edit.MyModified);

    // A read-only folder takes no new entries; root ignores the permission bits, so then the
    // folder is made immutable. The file in it stays writable, so a direct write over it would
    // still succeed.
    const QFileDevice::Permissions oldPermissions = QFile::permissions(folder);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                      QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
    const QString probe = folder + QStringLiteral("/probe");
    bool immutable = false;
    // A probe that can be written means that the permission bits had no effect. It has to be
    // deleted before the folder becomes immutable, since no entry can be removed after that.
    if (WriteBytes(probe, "x"))
    {
        QFile::remove(probe);
        immutable = Chattr(QStringLiteral("+i"), folder);
    }
    // Tries again in the final state; if this still succeeds, the folder could not be locked and
    // the test is skipped.
    const bool probeCreated = WriteBytes(probe, "x");
    // Results are only collected here. An ASSERT or a skip leaves the test at once, so neither may
    // come before the folder is unlocked.
    const bool saved = edit.SaveFile(file, true);
    const QByteArray after = ReadBytes(file);
    // Hidden files are listed too, so a temporary file left behind by the save would show up.
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    // The flag goes first, because the permissions of an immutable folder cannot be changed.
    if (immutable)
        Chattr(QStringLiteral("-i"), folder);
    QFile::setPermissions(folder, oldPermissions);

    if (probeCreated)
        GTEST_SKIP() << "no way to make a folder read-only here";
    EXPECT_FALSE(saved);
    EXPECT_EQ(after, old);
    EXPECT_EQ(entries, QStringList{QStringLiteral("song.zvkabc")});
    EXPECT_TRUE(edit.MyModified);
}

QString Lines(const QStringList& ALines)
{
    // The last line gets its CR as well, since join puts them only between the lines.
    return ALines.join(QChar(13)) + QChar(13);
}

TEST(SynRichEditTest, FastCheck)
{
    const QString header = ABC_StandardFirstLine();
    const QString longLine(40, QChar('x'));
    // Of the 500 added lines, 167 are "a" and 333 hold just a blank and a tab, which count as
    // empty.
    QStringList manyBlank{header};
    for (int i = 0; i < 500; ++i)
        manyBlank << (i % 3 ? QStringLiteral(" \t") : QStringLiteral("a"));
    // The same five equal lines are judged by position: inside the attachments with another line
    // behind them they fail the check, at the very end or before ".Attachments" they pass.
    const QStringList repeatedInside{header, QStringLiteral(".Attachments"), longLine, longLine, longLine, longLine,
                                     longLine, QStringLiteral("end")};
    const QStringList repeatedToEnd{header, QStringLiteral(".Attachments"), longLine, longLine, longLine, longLine,
                                    longLine};
    const QStringList repeatedBeforeHeader{header, longLine, longLine, longLine, longLine, longLine,
                                           QStringLiteral(".Attachments"), QStringLiteral("end")};
    struct Case
    {
        const char* Name;
        QString Text;
        bool Ok;
    };
    const Case cases[] = {
        {"empty", QString(), true},
        {"good", cSmallDoc, true},
        {"bad first line", QStringLiteral("// hello\r.Voice\r"), false},
        {"mostly blank", Lines(manyBlank), false},
        {"repeats inside", Lines(repeatedInside), false},
        {"repeats to the end", Lines(repeatedToEnd), true},
        {"repeats before the attachments", Lines(repeatedBeforeHeader), true},
    };
    for (const Case& c : cases)
    {
        TQXABCSynRichEdit edit;
        edit.SetLinesText(c.Text);
        EXPECT_EQ(edit.FastCheckABC(), c.Ok) << c.Name;
    }
}

TEST(SynRichEditTest, FixABCRepairsBlankRunsAndRepeatedLines)
{
    // 250 lines, 100 blank in runs of five.
    QStringList lines{ABC_StandardFirstLine()};
    // One header, 20 runs of 10 lines and 49 fillers make 250 lines, and the 5 blank ones of each
    // run make 100. A line holding a single blank counts as empty.
    for (int run = 0; run < 20; ++run)
        lines << QStringLiteral("x") << QStringLiteral("x") << QStringLiteral("x") << QStringLiteral("x")
              << QStringLiteral("x") << QString() << QString() << QStringLiteral(" ") << QString() << QString();
    while (lines.size() < 250)
        lines << QStringLiteral("x");
    ASSERT_EQ(lines.size(), 250);
    ASSERT_EQ(lines.count(QString()) + lines.count(QStringLiteral(" ")), 100);

    TQXABCSynRichEdit edit;
    edit.SetLinesText(Lines(lines));
    edit.MyUpdateModifiedStatus(false);
    QString msg;
    // The result says whether the document was sound beforehand, so false also comes with a
    // successful repair.
    EXPECT_FALSE(edit.FixABC(msg));
    EXPECT_TRUE(edit.MyModified);
    // Each run of 5 blank lines shrinks to 2, which takes out 3 in each of the 20 runs: 190 lines
    // remain.
    EXPECT_EQ(edit.GetLineCount(), 250 - 20 * 3);
    EXPECT_TRUE(msg.startsWith(QStringLiteral("检测第一行：没有问题.\r\n")));
    EXPECT_TRUE(msg.contains(QStringLiteral("检测空行：发现问题，已经修复.(100/250)\r\n\r\n"))) << S(msg);
    EXPECT_TRUE(msg.contains(QStringLiteral("检测重复行：没有问题.\r\n\r\n")));
    EXPECT_TRUE(msg.endsWith(QStringLiteral("ms")));

    // Repeated attachment lines keep one copy; a bad first line is replaced.
    const QString longLine(40, QChar('y'));
    // Three copies are enough for a repair. The message quotes both the replaced first line and
    // the repeated line.
    edit.SetLinesText(Lines({QStringLiteral("hello"), QStringLiteral(".Attachments"), longLine, longLine, longLine,
                             QStringLiteral("end")}));
    EXPECT_FALSE(edit.FixABC(msg));
    EXPECT_EQ(S(edit.GetLinesText()),
              S(Lines({ABC_StandardFirstLine(), QStringLiteral(".Attachments"), longLine, QStringLiteral("end")})));
    EXPECT_TRUE(msg.contains(QStringLiteral("检测第一行：发现问题，已经修复.\r\nhello\r\n"))) << S(msg);
    EXPECT_TRUE(msg.contains(QStringLiteral("检测重复行：发现问题，已经修复.(3,2)\r\n") + longLine)) << S(msg);

    // A sound document is left alone.
    edit.SetLinesText(cSmallDoc);
    edit.MyUpdateModifiedStatus(false);
    EXPECT_TRUE(edit.FixABC(msg));
    EXPECT_FALSE(edit.MyModified);
    EXPECT_EQ(S(edit.GetLinesText()), S(cSmallDoc));
}

TEST(SynRichEditTest, LyricLinesAreWrittenOverTheWordsSection)
{
    struct Case
    {
        QStringList Strings;
        QStringList Words; // the lines from ".Words" on
    };
    // The strings stand for the section's lines, its name line included.
    const Case cases[] = {
        {{QStringLiteral(".Words"), QStringLiteral("W1: a")},
         {QStringLiteral(".Words"), QStringLiteral("W1: a"), QString()}},
        {{QStringLiteral(".Words"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
          QStringLiteral("4")},
         {QStringLiteral(".Words"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
          QStringLiteral("4")}},
    };
    for (const Case& c : cases)
    {
        TQXABCSynRichEdit edit;
        edit.SetLinesText(cSmallDoc + QStringLiteral(".Words\rW1: x\rW2: y\r.Page\r"));
        edit.SetCompiled(false);
        edit.MyUpdateModifiedStatus(false);
        const QStringList old = edit.GetSectionStrings_Lyric();
        // The section runs from its name line up to the line before the next section name.
        ASSERT_EQ(old, QStringList({QStringLiteral(".Words"), QStringLiteral("W1: x"), QStringLiteral("W2: y")}));
        edit.SetSectionStrings_Lyric(&c.Strings);
        EXPECT_TRUE(edit.MyModified);
        const QString text = edit.GetLinesText();
        const QString tail = text.mid(text.indexOf(QStringLiteral(".Words")));
        EXPECT_EQ(S(tail), S(Lines(c.Words) + QStringLiteral(".Page\r")));
        EXPECT_TRUE(text.startsWith(cSmallDoc));
    }
}

TEST(SynRichEditTest, ModifiedTimer)
{
    // Whole seconds past the modification, on the editor's clock; it may wrap at 32 bits.
    struct TCase
    {
        std::uint32_t At;
        std::uint32_t Elapsed_ms;
        bool bTooLong;
    };
    // The limit is passed at 301 whole seconds: 300999 ms still count as 300. From 0xFFFFF000 the
    // clock wraps after 4096 ms and stands at 296904 after 301000, yet the unsigned difference is
    // still 301000.
    const TCase Cases[] = {
        {1000u, 299000u, false},
        {1000u, 300999u, false},
        {1000u, 301000u, true},
        {0xFFFFF000u, 301000u, true},
        {0xFFFFF000u, 1000u, false},
    };
    std::uint32_t now = 0;
    // The clock reads this local variable by reference, so the test moves time by assigning to it.
    EditorClock_Set([&now] { return now; });
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Elapsed_ms);
        TQXABCSynRichEdit edit;
        now = c.At;
        // Without a modification there is nothing to time, whatever the clock shows.
        EXPECT_FALSE(edit.TimeTooLong_SinceLastModified());
        edit.MyUpdateModifiedStatus(true);
        EXPECT_EQ(edit.AtTime_LastModified, c.At);
        now = c.At + c.Elapsed_ms;
        EXPECT_EQ(edit.TimeTooLong_SinceLastModified(), c.bTooLong);
        // A second change keeps the time of the first.
        edit.MyUpdateModifiedStatus(true);
        EXPECT_EQ(edit.TimeTooLong_SinceLastModified(), c.bTooLong);
        edit.ResetLastModifiedTimer();
        EXPECT_FALSE(edit.TimeTooLong_SinceLastModified());
        // Once forgotten, the next change is timed afresh.
        now += 5000u;
        edit.MyUpdateModifiedStatus(true);
        EXPECT_EQ(edit.AtTime_LastModified, now);
        edit.MyUpdateModifiedStatus(false);
        EXPECT_EQ(edit.AtTime_LastModified, 0u);
    }
    // Has to run before now goes out of scope, because the installed function refers to it. The
    // checks above are all EXPECT, which do not leave the test, so this line is reached even after
    // one fails.
    EditorClock_Set({});
}

} // namespace
