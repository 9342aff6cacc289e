/*
 * Covers the path between a document file and the text in memory: decoding, line breaks, the load
 * result drawn from the first line, and the section headers. The second half builds documents from
 * nothing, from section bodies or from a template, and compares the resulting lines. Files are
 * created in temporary directories through WriteBytes, apart from a twin pair kept in the test
 * data. Many expectations join lines with a vertical bar, so two bars in a row mean an empty line.
 */
#include "document/TZvk4ABCBuffer.h"
#include "document/ZvkABCDocumentText.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString cData = QStringLiteral(SOVERSE_TEST_DATA_DIR "/document/");

std::string S(const QString& s)
{
    return s.toStdString();
}

// The file closes when f goes out of scope, so its content is on disk before the caller gets the
// path.
QString WriteBytes(const QTemporaryDir& ADir, const QString& AName, const QByteArray& ABytes)
{
    const QString path = ADir.filePath(AName);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ABytes);
    return path;
}

QByteArray ReadBytes(const QString& APath)
{
    QFile f(APath);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

TEST(DocumentTextTest, LineBreaksBecomeSingleCR)
{
    // A CR LF pair counts as one break and a CR or LF on its own as another. Thus "\r\n\n" and
    // "\n\r\n" both give two CRs, and the pair is found wherever it stands in the run.
    struct Case
    {
        QString In;
        QString Out;
    } cases[] = {
        {QStringLiteral("a\r\nb\r\n"), QStringLiteral("a\rb\r")},
        {QStringLiteral("a\nb"), QStringLiteral("a\rb")},
        {QStringLiteral("a\rb"), QStringLiteral("a\rb")},
        {QStringLiteral("a\n\nb"), QStringLiteral("a\r\rb")},
        {QStringLiteral("a\r\n\nb"), QStringLiteral("a\r\rb")},
        {QStringLiteral("a\n\r\nb"), QStringLiteral("a\r\rb")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(S(ABC_NormalizeLineBreaks(c.In)), S(c.Out)) << S(c.In);
}

TEST(DocumentTextTest, SplitLinesAcceptsEveryBreakAndNoFinalEmptyLine)
{
    // A break ends a line and does not open a new one, so "a\r\n\r\n" holds two lines, "a" and an
    // empty one. An empty text holds no line at all.
    EXPECT_EQ(ABC_SplitTextToLines(QStringLiteral("a\r\nb\rc\nd\r\n")), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(ABC_SplitTextToLines(QStringLiteral("a\r\n\r\n")), (QStringList{"a", ""}));
    EXPECT_EQ(ABC_SplitTextToLines(QStringLiteral("a")), (QStringList{"a"}));
    EXPECT_TRUE(ABC_SplitTextToLines(QString()).isEmpty());
}

TEST(DocumentTextTest, WrittenFileIsUtf16LEWithBomAndCRLFAfterEveryLine)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("w.zvkabc"));
    ASSERT_TRUE(ABC_SaveDocumentFile(path, QStringLiteral("ab\r\u6C34")));
    // The length is given because the data contains zero bytes, at which a plain C string would
    // end. The 16 bytes are the mark and seven 16-bit units, low byte first. The literal is split
    // after \xFE because the a would otherwise be read as another hex digit. The last line gets
    // its CR LF although the input has none.
    const QByteArray expected = QByteArray("\xFF\xFE" "a\0b\0\r\0\n\0\x34\x6C\r\0\n\0", 16);
    EXPECT_EQ(ReadBytes(path), expected);

    QString back;
    EXPECT_EQ(ABC_LoadDocumentFile(path, back), dlrUnreadable); // no header line, but the text is read
    EXPECT_EQ(S(back), S(QStringLiteral("ab\r\u6C34\r")));
}

TEST(DocumentTextTest, EncodingsByByteOrderMark)
{
    const QString text = QStringLiteral("x\u5B8Bz\r\ny");
    // The big-endian bytes are put together by hand, high byte first, because the encoder under
    // test writes the other order.
    QByteArray be("\xFE\xFF", 2);
    for (QChar c : text)
    {
        be.append(char(c.unicode() >> 8));
        be.append(char(c.unicode() & 0xFF));
    }
    EXPECT_EQ(S(ABC_DecodeFileBytes(QByteArray("\xEF\xBB\xBF") + text.toUtf8())), S(text));
    // The text goes in as one list entry with a break inside; the encoder keeps that break and
    // adds one after the entry, hence the extra CR LF at the end.
    EXPECT_EQ(S(ABC_DecodeFileBytes(ABC_EncodeFileLines({text}))), S(text + QStringLiteral("\r\n")));
    EXPECT_EQ(S(ABC_DecodeFileBytes(be)), S(text));
    // Without a mark the system code page is used; plain ASCII reads the same in any.
    EXPECT_EQ(S(ABC_DecodeFileBytes(QByteArray("plain\n"))), "plain\n");
    EXPECT_EQ(S(ABC_DecodeFileBytes(QByteArray("\xCB\xCE\xCC\xE5"))), S(QStringLiteral("\u5B8B\u4F53")));
}

TEST(DocumentTextTest, Utf8LFFileAndUtf16CRLFTwinReadAsTheSameText)
{
    QString a;
    QString b;
    EXPECT_EQ(ABC_LoadDocumentFile(cData + QStringLiteral("twin_utf8_lf.zvkabc"), a), dlrOK);
    EXPECT_EQ(ABC_LoadDocumentFile(cData + QStringLiteral("twin_utf16_crlf.zvkabc"), b), dlrOK);
    // The text in memory must not contain LF, whichever break the file used; without this check
    // the twins could still agree on an unnormalised text.
    EXPECT_FALSE(a.contains(QChar(10)));
    EXPECT_TRUE(a.contains(QStringLiteral("\u5B8B\u4F53")));
    EXPECT_EQ(S(a), S(b));
}

TEST(DocumentTextTest, LoadResultsOfFirstLines)
{
    QTemporaryDir dir;
    // The second line is a section header in each of these files, so their results differ only
    // through the name and the first line.
    const auto file = [&](const QString& AName, const QString& AFirstLine) {
        return WriteBytes(dir, AName, ABC_EncodeFileLines({AFirstLine, QStringLiteral(".Voice")}));
    };
    // The extension takes part in the decision: "// ***** SoVerse" is a bad first line in a
    // .zvkabc file but is accepted in a .@zvkabc template. dlrFirstLineBad is the middle result,
    // for a line that is readable yet not well formed.
    struct Case
    {
        QString Name;
        QString FirstLine;
        TZvk4DocumentLoadResult Result;
    } cases[] = {
        {"good.zvkabc", ABC_StandardFirstLine(), dlrOK},
        {"nozvk.zvkabc", "// ***** SoVerse", dlrFirstLineBad},
        {"nozvk.@zvkabc", "// ***** SoVerse", dlrOK},
        {"nostars.zvkabc", "// ZVK-ABC SoVerse", dlrUnreadable},
        {"onlylead.zvkabc", "***** ZVK-ABC SoVerse", dlrUnreadable},
        {"long.zvkabc", ABC_StandardFirstLine() + QString(20, QChar('*')), dlrFirstLineBad},
    };
    for (const Case& c : cases)
    {
        QString text;
        EXPECT_EQ(ABC_LoadDocumentFile(file(c.Name, c.FirstLine), text), c.Result) << S(c.Name);
        // The text is delivered along with the two failing results as well, so a caller has to
        // look at the result and not at whether the text is empty.
        EXPECT_TRUE(text.startsWith(c.FirstLine + QChar(13))) << S(c.Name);
    }
    // The old content proves that a missing file clears the output instead of leaving it
    // untouched.
    QString text = QStringLiteral("old");
    EXPECT_EQ(ABC_LoadDocumentFile(dir.filePath(QStringLiteral("missing.zvkabc")), text), dlrUnreadable);
    EXPECT_TRUE(text.isEmpty());
}

TEST(DocumentTextTest, FirstLineTests)
{
    // The lead is 24 characters long, and 76 more bring it to 100, the longest line that is still
    // well formed. The row with one more x is readable but no longer well formed.
    const QString hundred = QStringLiteral("// ZVK-ABC SoVerse *****") + QString(76, QChar('x'));
    ASSERT_EQ(hundred.size(), 100);
    // Readable is the weaker test: it puts up with a missing slash, lower case and excess length.
    // Four asterisks instead of five fail both tests, and so do five that open the line.
    struct Case
    {
        QString Line;
        bool WellFormed;
        bool Readable;
    } cases[] = {
        {ABC_StandardFirstLine(), true, true},
        {hundred, true, true},
        {hundred + QChar('x'), false, true},
        {QStringLiteral("/ ZVK-ABC SoVerse *****"), false, true},
        {QStringLiteral("// ZVK-ABC SoVerse ****"), false, false},
        {QStringLiteral("// zvk-abc SoVerse *****"), false, true},
        {QStringLiteral("*****// ZVK-ABC SoVerse"), false, false},
        {QString(), false, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ABC_FirstLineIsWellFormed(c.Line), c.WellFormed) << S(c.Line);
        EXPECT_EQ(ABC_FirstLineIsReadable(c.Line), c.Readable) << S(c.Line);
    }
}

TEST(DocumentTextTest, VersionOfFirstLine)
{
    // The first version named other than v5 decides, and v5 counts when it stands alone. So "v5 v9
    // v8" gives 9 while "v8 v9" gives 8. A line that names no version gives 7.
    struct Case
    {
        const char* Line;
        int Version;
    } cases[] = {
        {"// ** ZVK-ABC File Ver 1.0 (for SoVerse v7.30d) **(SoVerse v5)", 7},
        {"SoVerse v5 SoVerse v9 SoVerse v8", 9},
        {"SoVerse v5 SoVerse v8 SoVerse v7", 8},
        {"SoVerse v5", 5},
        {"SoVerse v6 SoVerse v9", 6},
        {"SoVerse v7 SoVerse v8", 7},
        {"SoVerse v8 SoVerse v9", 8},
        {"SoVerse v9", 9},
        {"no version at all", 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetZvkFileVersion_FromText(QString::fromLatin1(c.Line)), c.Version) << c.Line;
    // An empty list gives 0, which differs from the 7 of a line without a version and does not
    // count as a new file version.
    EXPECT_EQ(GetZvkFileVersion_FromStrings({}), 0);
    EXPECT_TRUE(IsNewZvkFileVersion(GetZvkFileVersion_FromStrings({ABC_StandardFirstLine()})));
    EXPECT_FALSE(IsNewZvkFileVersion(0));
}

TEST(DocumentTextTest, SectionHeaderLines)
{
    // Being a header and being a known section are separate answers. ".Voicex" has the form of a
    // header but names no known section, while ".Voice x" is no header because text follows the
    // name. Case and surrounding blanks do not matter.
    struct Case
    {
        QString Line;
        bool IsHeader;
        int Section; // -1: none or unknown
    } cases[] = {
        {".Voice", true, astVoice},
        {"  .VOICE \t", true, astVoice},
        {".voice", true, astVoice},
        {".Voicex", true, -1},
        {".Voice x", false, -1},
        {".Voice//", false, -1},
        {".", false, -1},
        {".\u6B4C\u8BCD", true, -1},
        {".Attachments", true, astAttachments},
        {"Voice", false, -1},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ABC_LineIsSectionHeader(c.Line), c.IsHeader) << S(c.Line);
        TZvk4ABCSectionType s = astOptions;
        // The output is used only if the call succeeds, so the preset astOptions cannot pass for a
        // result.
        const bool known = ABC_LineToSectionType(c.Line, s);
        EXPECT_EQ(known ? int(s) : -1, c.Section) << S(c.Line);
    }
}

// --- new documents and templates -------------------------------------------------------

TEST(DocumentTextTest, EmptyDocumentHasTheSevenSectionsIn32Lines)
{
    const QString doc = TZvk4ABCBuffer::CreateEmptyDoc();
    ASSERT_TRUE(doc.endsWith(QStringLiteral("\r\n")));
    // Splitting at the breaks leaves an empty piece after the last one, so 32 lines give 33
    // entries.
    const QStringList lines = doc.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 33); // the last entry is what follows the final CR LF
    EXPECT_EQ(lines[0], ABC_StandardFirstLine());
    EXPECT_EQ(S(lines.mid(3, 8).join('|')), ".Options|||.Fonts|||.Title|Intro = ");
    EXPECT_EQ(S(lines.mid(11, 6).join('|')),
              "Title = |SubTitle = |SubTitle2 = |KeyAndMeters = |WordsByAndMusicBy = |Expression = ");
    EXPECT_EQ(S(lines.mid(17, 16).join('|')), "||.Voice| $ |||.Words|||.Attachments|||.Page|||");

    TZvk4ABCBuffer b(doc);
    EXPECT_EQ(b.GetABCLinesCount(), 32);
    EXPECT_FALSE(b.NoKeyWord());
    for (TZvk4ABCSectionType s : {astOptions, astFonts, astTitle, astVoice, astAttachments, astPage})
        EXPECT_TRUE(b.GetSectionLineIndexRange(s).IsNonEmpty()) << int(s);
    // The range is a first line and a count: .Words stands at index 23, and its two empty lines
    // bring the count to 3, up to .Attachments at 26.
    EXPECT_EQ(b.GetLineIndexRange_SectionLyrics(), TQXRange(23, 3));
}

TEST(DocumentTextTest, NewDocumentFromSectionBodies)
{
    // The voice body is followed by a line with a line break sign, which the caller does not pass
    // in. The empty lyric body still takes up a line, so three empty lines follow .Words where two
    // follow the other sections.
    const QString doc = TZvk4ABCBuffer::CreateNewDoc_FromTitleSectionAndVoiceSectionAndLyricSection(
        QStringLiteral("Title = A"), QStringLiteral("1 2\r\n3 4"), QString());
    const QStringList lines = ABC_SplitTextToLines(doc);
    EXPECT_EQ(S(lines.mid(9).join('|')), ".Title|Title = A|||.Voice|1 2|3 4| $ |||.Words||||.Attachments|||.Page||");
}

TEST(DocumentTextTest, TemplateKeepsOptionsAndFontsAndClearsTheRest)
{
    QTemporaryDir dir;
    // Lower-case .voice, a linepos entry and a missing .Attachments are there on purpose: the
    // result spells the header .Voice, keeps linepos even when the title is cleared, and gains no
    // section that the template lacks.
    const QStringList tpl{ABC_StandardFirstLine(),
                          ".Options",
                          "Digit = 2",
                          ".Fonts",
                          "Title = Arial, 5.000",
                          ".Title",
                          "Title = Old",
                          "linepos = 1, 2",
                          ".voice",
                          "1 2 3 | 4 5 6 |",
                          "1 1 1 $",
                          ".Words",
                          "W1: a b",
                          ".Page",
                          "x = 1"};
    const QString path = WriteBytes(dir, QStringLiteral("t.@zvkabc"), ABC_EncodeFileLines(tpl));

    const QStringList cleared = ABC_SplitTextToLines(TZvk4ABCBuffer::CreateEmptyDocFromTemplateFile(path, false));
    EXPECT_EQ(S(cleared.join('|')), S(QStringList{ABC_StandardFirstLine(), ".Options", "Digit = 2", ".Fonts",
                                                  "Title = Arial, 5.000", ".Title", "linepos = 1, 2", "", "",
                                                  ".Voice", " $", "", "", ".Words", "", "", ".Page", "", ""}
                                          .join('|')));

    // With true the title section comes through as it stands, without the two empty lines that
    // clearing puts in place of removed text.
    const QStringList kept = ABC_SplitTextToLines(TZvk4ABCBuffer::CreateEmptyDocFromTemplateFile(path, true));
    EXPECT_EQ(S(kept.mid(5, 4).join('|')), ".Title|Title = Old|linepos = 1, 2|.Voice");

    // A template that cannot be found yields the standard empty document, not an empty string.
    EXPECT_EQ(S(TZvk4ABCBuffer::CreateEmptyDocFromTemplateFile(dir.filePath("none.@zvkabc"), false)),
              S(TZvk4ABCBuffer::CreateEmptyDoc()));
}

// Clearing puts two empty lines in place of the body, whatever its length, so the list may grow:
// here the one line "a" becomes two, and the second .Page keeps its "b". A section that is absent
// leaves the list as it was.
TEST(DocumentTextTest, ClearSectionTouchesOnlyTheFirstOccurrence)
{
    QStringList lines{".Page", "a", ".Voice", "1", ".Page", "b"};
    TZvk4ABCBuffer::ClearSection(lines, astPage);
    EXPECT_EQ(S(lines.join('|')), ".Page|||.Voice|1|.Page|b");
    QStringList noTitle{".Voice", "1"};
    TZvk4ABCBuffer::ClearSection(noTitle, astTitle);
    EXPECT_EQ(S(noTitle.join('|')), ".Voice|1");
    // The name is cut before the blanks and the comment. A leading blank gives no name here,
    // although ABC_LineIsSectionHeader accepts one, so the two cannot stand in for each other.
    EXPECT_EQ(S(TZvk4ABCBuffer::GetSectionName(QStringLiteral(".Voice  // x"))), ".Voice");
    EXPECT_TRUE(TZvk4ABCBuffer::GetSectionName(QStringLiteral(" .Voice")).isEmpty());
}

} // namespace
