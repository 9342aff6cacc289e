#include "io/ZvkDocumentFiles.h"

#include "document/TQXABCSynRichEdit.h"
#include "document/TZvk4ABCBuffer.h"
#include "document/ZvkABCDocumentText.h"
#include "document/ZvkABCSymbolBound.h"
#include "symbols/ZvkABCFieldValues.h"
#include "foundation/ZvkProgramFolders.h"
#include "foundation/TrecZvk4DocOptionsParam_Paper.h"
#include "symbols/TrecZvk4SectionTitleBuffer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>
#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's own call (g++ ships no header for it).
extern "C" void __sanitizer_purge_allocator();
#endif

#include <fstream>

#include "tests/support/FileBytes.h"

#include <gtest/gtest.h>

namespace {

const QString cData = QStringLiteral(SOVERSE_TEST_DATA_DIR "/richedit/");

const QString cCurrentDoc = ABC_StandardFirstLine() + QStringLiteral("\r.Voice\rV: 1 2 3 $\r");

TEST(DocumentFilesTest, OpenGivesTheLoadCodeAndTheHeaderReport)
{
    const QString noStars = cData + QStringLiteral("no_stars.zvkabc");
    const QByteArray noStarsBytes = ReadBytes(noStars);
    ASSERT_GE(noStarsBytes.size(), 10);
    QStringList hex;
    for (int i = 0; i < 10; ++i)
        hex << QString::asprintf("%02x", unsigned(std::uint8_t(noStarsBytes[i])));
    const QString noStarsReport = QStringLiteral("打开文件失败（文件头无效）！\r\n\r\n文件名：") + noStars +
                                  QStringLiteral("\r\n文件大小：%1字节\r\n文件数据：").arg(noStarsBytes.size()) +
                                  hex.join(QLatin1Char(' '));
    struct Case
    {
        const char* File;
        int Code;
        QString Report;
    };
    const Case cases[] = {
        {"good_utf8_lf.zvkabc", 0, QString()},
        {"stars_no_format_name.zvkabc", 2, QString()},
        {"no_stars.zvkabc", 1, noStarsReport},
    };
    for (const Case& c : cases)
    {
        TQXABCSynRichEdit edit;
        edit.SetLinesText(cCurrentDoc);
        TrecZvkDocFileOpenResult result;
        EXPECT_TRUE(DocFile_Open(edit, cData + QString::fromLatin1(c.File), result)) << c.File;
        EXPECT_EQ(result.LoadCode, c.Code) << c.File;
        EXPECT_EQ(S(result.Report), S(c.Report)) << c.File;
        // The file's text is the document now, whatever its header.
        EXPECT_TRUE(edit.GetLinesText().contains(QStringLiteral("V: 5_ 6 |"))) << c.File;
        EXPECT_FALSE(edit.MyModified) << c.File;
    }
}

TEST(DocumentFilesTest, MissingOrUnreadableFileLeavesTheDocument)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QStringList files{dir.filePath(QStringLiteral("missing.zvkabc")), QString(), dir.path()};
    // A regular file whose reading fails, even for root.
    if (QFileInfo(QStringLiteral("/proc/self/mem")).isFile())
        files << QStringLiteral("/proc/self/mem");
    const QString locked = dir.filePath(QStringLiteral("locked.zvkabc"));
    ASSERT_TRUE(WriteBytes(locked, ReadBytes(cData + QStringLiteral("good_utf8_lf.zvkabc"))));
    QFile::setPermissions(locked, QFileDevice::Permissions());
    if (!QFile(locked).open(QIODevice::ReadOnly))
        files << locked;
    ASSERT_GE(files.size(), 4);

    for (const QString& file : files)
    {
        TQXABCSynRichEdit edit;
        edit.SetLinesText(cCurrentDoc);
        TrecZvkDocFileOpenResult result;
        EXPECT_FALSE(DocFile_Open(edit, file, result)) << S(file);
        EXPECT_EQ(result.LoadCode, -1) << S(file);
        EXPECT_EQ(S(edit.GetLinesText()), S(cCurrentDoc)) << S(file);
        EXPECT_TRUE(edit.MyModified) << S(file);
    }
}

// The voice lines of a demo song repeated until the document has AChars characters.
QString SongRepeated(qsizetype AChars)
{
    QString text;
    EXPECT_EQ(ABC_LoadDocumentFile(QStringLiteral(SOVERSE_SOURCE_DIR "/resources/demo/SoVerse示范曲-铃儿响叮当.zvkabc"), text),
              dlrOK);
    QStringList voice;
    bool bInVoice = false;
    for (const QString& line : text.split(QLatin1Char('\r')))
    {
        if (line.startsWith(QLatin1Char('.')))
            bInVoice = line == QLatin1String(".Voice");
        else if (bInVoice && !line.trimmed().isEmpty())
            voice << line;
    }
    const QString copy = voice.join(QLatin1Char('\r')) + QLatin1Char('\r');
    QString song;
    while (song.size() < AChars)
        song += copy;
    return TZvk4ABCBuffer::CreateNewDoc_FromTitleSectionAndVoiceSectionAndLyricSection(QString(), song, QString());
}

// The resident memory after the freed heap went back to the system, as malloc_trim gives it
// back in the program; the sanitizer's heap keeps freed blocks in its quarantine until purged.
qint64 ResidentBytes()
{
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_purge_allocator();
#endif
    std::ifstream statm("/proc/self/statm");
    qint64 size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

constexpr qint64 cMB = 1024 * 1024;

// A file of about 2.1 million symbols (10.6 MB) is refused before the editor takes its text:
// the open document stays as it was, the reason comes back whole, and the memory the reading
// took is given back.
TEST(DocumentFilesTest, DocumentTooLargeIsRefusedUnloaded)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("huge.zvkabc"));
    {
        const QString song = SongRepeated(5300000);
        ASSERT_GT(ABC_QuickSymbolCount(song, cABCMaxSymbolCount), cABCMaxSymbolCount);
        ASSERT_TRUE(ABC_SaveDocumentFile(file, song));
    }
    TQXABCSynRichEdit edit;
    edit.SetLinesText(cCurrentDoc);
    const qint64 before = ResidentBytes();
    TrecZvkDocFileOpenResult result;
    EXPECT_FALSE(DocFile_Open(edit, file, result));
    const qint64 after = ResidentBytes();
    EXPECT_EQ(result.LoadCode, 3);
    EXPECT_EQ(S(result.Report), S(QStringLiteral("文档太大，无法排版：超过 2000000 个符号")));
    EXPECT_EQ(S(edit.GetLinesText()), S(cCurrentDoc));
    EXPECT_TRUE(edit.MyModified);
    EXPECT_LT(after - before, 100 * cMB) << before / cMB << " MB before, " << after / cMB << " MB after";
}

// A text grown too large in the editor is refused by the compile's count: no record and no
// symbol is made for it, and the memory stays near what the text itself takes.
TEST(DocumentFilesTest, TextTooLargeIsRefusedByTheCompile)
{
    TQXABCSynRichEdit edit;
    edit.SetLinesText(SongRepeated(5300000));
    const qint64 before = ResidentBytes();
    EXPECT_FALSE(edit.Compile());
    const qint64 after = ResidentBytes();
    EXPECT_EQ(S(edit.CompileError()), S(QStringLiteral("文档太大，无法排版：超过 2000000 个符号")));
    ASSERT_TRUE(edit.ABCBuffer);
    EXPECT_TRUE(edit.ABCBuffer->bTooManySymbols);
    EXPECT_EQ(edit.ABCBuffer->Section_Voice.GetCount(), 0);
    EXPECT_LT(after - before, 100 * cMB) << before / cMB << " MB before, " << after / cMB << " MB after";
}

TEST(DocumentFilesTest, OpenThenSaveWritesTheSameBytes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The file form: byte-order mark, UTF-16LE, CR LF after every line, a blank line and
    // characters outside Latin-1 included.
    const QStringList lines{ABC_StandardFirstLine(), QStringLiteral(".Title"), QStringLiteral("Title = 小星星"),
                            QString(), QStringLiteral(".Voice"), QStringLiteral("V: 1 1 5 5 | 6 6 5 - $")};
    const QByteArray original = ABC_EncodeFileLines(lines);
    ASSERT_EQ(original.left(2), QByteArray("\xFF\xFE"));
    const QString source = dir.filePath(QStringLiteral("song.zvkabc"));
    const QString target = dir.filePath(QStringLiteral("copy.zvkabc"));
    ASSERT_TRUE(WriteBytes(source, original));

    TQXABCSynRichEdit edit;
    TrecZvkDocFileOpenResult result;
    ASSERT_TRUE(DocFile_Open(edit, source, result));
    EXPECT_EQ(result.LoadCode, 0);
    ASSERT_TRUE(edit.SaveFile(target, true));
    EXPECT_EQ(ReadBytes(target), original);
    // Saving over the file it came from changes nothing either.
    ASSERT_TRUE(edit.SaveFile(source, true));
    EXPECT_EQ(ReadBytes(source), original);
}

TEST(DocumentFilesTest, TitlesBecomeSafeFileNames)
{
    struct Case
    {
        QString Title;
        QString Name;
    };
    const Case cases[] = {
        {QStringLiteral("小星星"), QStringLiteral("小星星")},
        {QStringLiteral("a/b\\c:d*e?f\"g<h>i|j"), QStringLiteral("abcdefghij")},
        {QStringLiteral("../../etc/passwd"), QStringLiteral("etcpasswd")},
        {QStringLiteral("  ..Song No. 5.. "), QStringLiteral("Song No. 5")},
        {QStringLiteral("Line\r\nbreak\ttab"), QStringLiteral("Linebreaktab")},
        {QStringLiteral(" . / .. "), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(S(DocFile_NameFromTitle(c.Title)), S(c.Name)) << S(c.Title);

    struct NameCase
    {
        QString Current;
        QString Title;
        QString Ext;
        QString Result;
    };
    const NameCase names[] = {
        {QStringLiteral("/songs/My.Song.zvkabc"), QStringLiteral("Other"), QStringLiteral(".pdf"),
         QStringLiteral("/songs/My.Song.pdf")},
        {QStringLiteral("/songs/plain"), QString(), QStringLiteral(".zvkabc"), QStringLiteral("/songs/plain.zvkabc")},
        {QString(), QStringLiteral("a/../b"), QStringLiteral(".zvkabc"), QStringLiteral("a..b.zvkabc")},
        {QString(), QStringLiteral(" / "), QStringLiteral(".zvkabc"), QStringLiteral("新建文档.zvkabc")},
        {QString(), QString(), QString(), QStringLiteral("新建文档")},
    };
    for (const NameCase& c : names)
        EXPECT_EQ(S(DocFile_AutoGetFileName(c.Current, c.Title, c.Ext)), S(c.Result)) << S(c.Title);
}

TEST(DocumentFilesTest, ReadOnlyFileIsMadeWritableBeforeSaving)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("song.zvkabc"));
    ASSERT_TRUE(WriteBytes(file, "old"));
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);

    EXPECT_TRUE(DocFile_MakeWritable(file));
    EXPECT_TRUE(QFile::permissions(file).testFlag(QFileDevice::WriteOwner));
    TQXABCSynRichEdit edit;
    edit.SetLinesText(cCurrentDoc);
    EXPECT_TRUE(edit.SaveFile(file, true));
    EXPECT_TRUE(DocFile_MakeWritable(dir.filePath(QStringLiteral("missing.zvkabc"))));

    EXPECT_TRUE(DocFile_SaveFailedMessage(dir.filePath(QStringLiteral("missing.zvkabc")))
                    .startsWith(QStringLiteral("文件保存失败！\r\n") + dir.filePath(QStringLiteral("missing.zvkabc")) +
                                QStringLiteral(" [0]\r\n")));
}

TEST(DocumentFilesTest, BlankNewDocumentCarriesPaperAndTitle)
{
    TrecZvk4DocOptionsParam_Paper paper;
    paper.Initialize(148.0f, 210.0f, 12.0f, 13.0f, 14.0f, 15.0f);
    TrecZvk4SectionTitleBuffer title;
    title.SetToDefault();
    title.SetText(tbitTitle, QStringLiteral("小星星"));
    for (bool bTitleChanged : {false, true})
    {
        TQXABCSynRichEdit edit;
        edit.SetLinesText(cCurrentDoc);
        DocFile_NewBlank(edit, paper, title, bTitleChanged);
        EXPECT_EQ(edit.MyModified, bTitleChanged);

        const TZvk4ABCBuffer buffer(edit.GetLinesText());
        EXPECT_EQ(S(buffer.Section_Title.Buffer.GetText(tbitTitle)), "小星星");
        int papers = 0;
        for (const TrecZvk4ABCParseInfo_OptionItem& item : buffer.Section_Options.Buffer)
            if (item.IsValid() && item.ItemType == soitPaper)
            {
                ++papers;
                EXPECT_FLOAT_EQ(item.Param_Paper.Width, 148.0f);
                EXPECT_FLOAT_EQ(item.Param_Paper.MarginBottom, 15.0f);
            }
        EXPECT_EQ(papers, 1);
        EXPECT_FALSE(edit.GetLinesText().contains(QStringLiteral("V: 1 2 3")));
        // Nothing else of the empty document went: every section is still there once.
        for (const QString& header : ABC_SectionHeaders())
            EXPECT_EQ(edit.GetLinesText().split(QChar(13)).count(header), 1) << S(header);
    }
}

TEST(DocumentFilesTest, MissingFontsReportNamesFamilyAndUsage)
{
    TZvk4ABCBuffer buffer(cCurrentDoc);
    EXPECT_EQ(S(DocFile_MissingFontsReport(buffer)), "");
    buffer.FontsCheckInfoArray.append({fuLyric, QStringLiteral("No Such Font")});
    buffer.FontsCheckInfoArray.append({fuTitle, QStringLiteral("方正某体")});
    const QString report = DocFile_MissingFontsReport(buffer);
    const QStringList lines = report.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 11) << S(report);
    EXPECT_EQ(S(lines[0]), "此文档中的下列字体在本机当中不存在：");
    EXPECT_EQ(S(lines[1]), "");
    EXPECT_EQ(S(lines[2]), S(QStringLiteral("No Such Font, 用于: ") + ABC_DataToText_FontUsage(fuLyric)));
    EXPECT_EQ(S(lines[3]), S(QStringLiteral("方正某体, 用于: ") + ABC_DataToText_FontUsage(fuTitle)));
    EXPECT_EQ(S(lines[5]), "上述字体已被替换为默认字体：Arial");
    EXPECT_EQ(S(lines[10]), "(3)网络下载安装需要的字体.");
}

TEST(DocumentFilesTest, DemoSongsAreNeverOverwritten)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SetProgramFolder(dir.path());
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("demo"))));
    const QString demo = DemoSongs_GetFileName(0);
    ASSERT_TRUE(demo.startsWith(dir.path())) << S(demo);
    ASSERT_TRUE(WriteBytes(demo, "demo bytes"));
    const QString name = QFileInfo(demo).fileName();

    TQXABCSynRichEdit edit;
    edit.SetLinesText(cCurrentDoc);
    const QString sameInOtherCase = QFileInfo(demo).path() + QLatin1Char('/') + name.toUpper();
    const QString roundabout = dir.filePath(QStringLiteral("demo/sub/../")) + name;
    for (const QString& target : {demo, sameInOtherCase, roundabout})
    {
        EXPECT_EQ(DocFile_Save(edit, target), dfsDemoSong) << S(target);
        EXPECT_TRUE(edit.MyModified);
    }
    EXPECT_EQ(ReadBytes(demo), QByteArray("demo bytes"));
    EXPECT_FALSE(QFileInfo::exists(sameInOtherCase));

    const QString mine = dir.filePath(QStringLiteral("mine.zvkabc"));
    EXPECT_EQ(DocFile_Save(edit, mine), dfsSaved);
    EXPECT_FALSE(edit.MyModified);
    EXPECT_EQ(DocFile_Save(edit, dir.filePath(QStringLiteral("no/such/folder.zvkabc"))), dfsFailed);
    SetProgramFolder(QString());
}

} // namespace
