/*
 * Runs the two ways of extracting parts from a score, one deleting the other parts and one copying
 * the chosen ones, and holds both to the same results. Hooks on the main window answer the save
 * question, the overwrite question and the parts dialog from fixture fields, so a test sets those
 * fields, opens a fresh copy of the choir score with OpenChoir and then calls Run. The part file
 * is checked as text against the choir's own lines and again as a laid-out model. The score's
 * bytes, the folder listing and the process-wide ExtractPartsMethod3Data.bEnable flag show whether
 * anything was left behind.
 */
#include "app/TFormZvk4Main.h"
#include "dialogs/TFormExtractParts.h"
#include "document/TQXABCSynRichEdit.h"
#include "document/ZvkABCDocumentText.h"
#include "foundation/TZvk4NoteSubStyle.h"
#include "foundation/TrecZvk4References.h"
#include "model/TZvk4SimpleBuffer.h"
#include "model/ZvkModelDump.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/support/FileBytes.h"
#include "tests/support/LaidOutScore.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// gtest finds this by argument-dependent lookup, so it has to stand in the global namespace with
// QString; inside the unnamed namespace below it would not be found, and failures would not show
// the text as a quoted string.
inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace
{

// The tests count on its shape: eight systems of four lines (S, Alto, T, B) with no blank lines
// between them in .Voice. The index 4 * s + p and the removal of the line at .Voice + 32 both rest
// on that.
const QString cChoir = QStringLiteral(SOVERSE_TEST_DATA_DIR "/Choir.zvkabc");

enum TMethod
{
    mDelete,
    mCopy
};

// The names also become gtest parameter names, which allow just letters, digits and underscores,
// and part of the kept artifact's file name.
const char* MethodName(TMethod AMethod)
{
    return AMethod == mDelete ? "deleting" : "copying";
}

// The text lines of a document file; empty when it cannot be read.
QStringList FileLines(const QString& AFile)
{
    QString text;
    if (ABC_LoadDocumentFile(AFile, text) != dlrOK)
        return {};
    // Brings both line ends to a single CR, the separator that the editor's GetLinesText is split
    // at too, so file lines and editor lines can be compared directly.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    return text.split(QLatin1Char('\r'));
}

// The lines of a section, from its header to the next one, blank lines kept.
QStringList Section(const QStringList& ALines, const QString& AHeader)
{
    QStringList result;
    // A missing header gives an empty list, the same as a section without content.
    qsizetype i = ALines.indexOf(AHeader);
    if (i < 0)
        return result;
    for (++i; i < ALines.size() && !ALines.at(i).startsWith(QLatin1Char('.')); ++i)
        result << ALines.at(i);
    // Blank lines at the end go, those in between stay: "a", "", "b", "" becomes "a", "", "b".
    while (!result.isEmpty() && result.last().trimmed().isEmpty())
        result.removeLast();
    return result;
}

// The notes of a voice line, without spacing marks and the line's end.
QString Notes(const QString& AVoiceLine)
{
    QString s = AVoiceLine;
    // Spacing marks and everything from the first $ on may differ between score and part, so they
    // are cut before comparing: "{C:1}1 2  3 $" becomes "1 2 3", and a line holding just "$"
    // becomes empty.
    s.remove(QRegularExpression(QStringLiteral("\\{C:[^}]*\\}")));
    s.remove(QRegularExpression(QStringLiteral("\\$.*$")));
    return s.simplified();
}

// Answers the window's questions from its fields and records what was asked. The hooks read the
// fields when they are called, so a test may change them at any time before Run.
class ExtractPartsWindowTest : public TMainWindowFixture
{
protected:
    void SetUp() override
    {
        TMainWindowFixture::SetUp();
        TFormZvk4Main::QuerySaveHook = [this]()
        {
            ++QuestionsAsked;
            return Answer;
        };
        TFormZvk4Main::YesNoHook = [this](const QString& AText, const QString&)
        {
            Questions << AText;
            return YesAnswer;
        };
        TFormZvk4Main::ExtractPartsHook = [this](TrecFormInfo_ExtractParts& AInfo)
        {
            // The record is copied before the answer is filled in, so Dialogs holds what the
            // program offered and not what the test chose.
            Dialogs << AInfo;
            if (!bDialogOk)
                return false;
            AInfo.PartsToExtract = Parts;
            AInfo.bSetFirstPartToSmallNote = bSmallNotes;
            return true;
        };
    }

    void TearDown() override
    {
        // These hooks are static and capture this fixture, so they must not outlive it.
        TFormZvk4Main::YesNoHook = nullptr;
        TFormZvk4Main::ExtractPartsHook = nullptr;
        // The flag is process-wide; switching it off here keeps a test that failed midway from
        // affecting the next one.
        References_Current().ExtractPartsMethod3Data.bEnable = false;
        TMainWindowFixture::TearDown();
    }

    // The choir fixture (its text changed by AEdit when given) copied under AName into the
    // test's folder and opened.
    TFormZvk4Main* OpenChoir(const QString& AName = QStringLiteral("Choir.zvkabc"),
                             const std::function<void(QStringList&)>& AEdit = nullptr)
    {
        ScoreFile = ScoreDir().filePath(AName);
        // QFile::copy does not overwrite, and tests that loop open the same name again.
        QFile::remove(ScoreFile);
        if (!QDir().mkpath(QFileInfo(ScoreFile).absolutePath()))
            return nullptr;
        if (AEdit)
        {
            QStringList lines = FileLines(cChoir);
            AEdit(lines);
            if (!WriteBytes(ScoreFile, ABC_EncodeFileLines(lines)))
                return nullptr;
        }
        else if (!QFile::copy(cChoir, ScoreFile))
            return nullptr;
        // QFile::copy carries the permissions over, so a read-only fixture would give a score that
        // the save tests could not write.
        QFile::setPermissions(ScoreFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // Taken after AEdit has been applied, so "the score is untouched" means equal to the
        // edited copy, not to the original fixture.
        ScoreBytes = ReadBytes(ScoreFile);
        TFormZvk4Main* w = Create({ScoreFile});
        w->FormActivate();
        // Drops messages from opening the score, such as a missing font, so that tests can count
        // those of the extraction alone.
        Messages.clear();
        return w;
    }

    // mDelete is the window's Method2 and mCopy its Method3. The result is false when the command
    // is refused or cancelled or its save fails.
    static bool Run(TFormZvk4Main* w, TMethod AMethod)
    {
        return AMethod == mDelete ? w->Operation_ExtractParts_Method2() : w->Operation_ExtractParts_Method3();
    }

    // The scores' folder, apart from the program's files in the test's folder.
    QDir ScoreDir() const { return QDir(FDir.filePath(QStringLiteral("scores"))); }

    // Sorted by name, so expected lists must be written in that order. Folders are left out, which
    // matters where a test puts a folder under a file's name.
    QStringList FolderFiles() const { return ScoreDir().entryList(QDir::Files, QDir::Name); }

    QString ScoreFile;
    QByteArray ScoreBytes;
    QList<TrecFormInfo_ExtractParts> Dialogs;
    QStringList Questions;
    // Counted from zero, while file names and messages count from one: {0, 2} appears as 1,3.
    QList<int> Parts{0, 2};
    bool bSmallNotes = false;
    // False makes the dialog hook report a cancel and leave the offered record as it was.
    bool bDialogOk = true;
    bool YesAnswer = true;
};

// What a part document of the choir must be: the chosen parts' lines of every system in order,
// one bracket over each system's lines, an empty line between systems, no system on two pages.
void ExpectPartDocument(const QString& APartFile, const QList<int>& AParts)
{
    const QStringList full = Section(FileLines(cChoir), QStringLiteral(".Voice"));
    const QStringList part = Section(FileLines(APartFile), QStringLiteral(".Voice"));
    QStringList expected;
    QStringList got;
    for (int s = 0; s < full.size() / 4; ++s)
        for (const int p : AParts)
            expected << Notes(full.at(4 * s + p));
    // Blank lines and lone "$" lines are passed over here, because this comparison is about the
    // notes and their order; the empty lines between systems are checked on the model below.
    for (const QString& line : part)
        if (!Notes(line).isEmpty())
            got << Notes(line);
    EXPECT_EQ(got, expected);
    SCOPED_TRACE(part.join(QLatin1Char('\n')).toStdString());

    const TLaidOutScore score(APartFile, 96.0f);
    const TZvk4SimpleBuffer* m = score.Model();
    ASSERT_NE(m, nullptr);
    const int systems = int(full.size() / 4);
    // A single part has no bracket to group lines by, so the check counts non-empty lines instead,
    // one for each system, and ends here.
    if (AParts.size() < 2)
    {
        EXPECT_FALSE(FileLines(APartFile).join(QLatin1Char('\n')).contains(QStringLiteral("Brace@")));
        int lines = 0;
        for (int l = 0; l < m->Line_GetCount(); ++l)
            lines += m->Line_IsEmpty(l) ? 0 : 1;
        EXPECT_EQ(lines, systems);
        return;
    }
    ASSERT_EQ(m->System_GetSystemLineCount(), systems);
    for (int s = 0; s < systems; ++s)
    {
        SCOPED_TRACE(s);
        ASSERT_EQ(m->System_GetPartsCount_FromSystemLineIndex(s), AParts.size());
        const int first = m->System_GetLineIndex(s, 0);
        const int last = m->System_GetLineIndex(s, int(AParts.size()) - 1);
        // The parts of a system must be on consecutive lines; a gap or a stray line inside the
        // bracket would push last further down.
        EXPECT_EQ(last, first + int(AParts.size()) - 1);
        EXPECT_EQ(m->GetPageIndexFromLineIndex(first), m->GetPageIndexFromLineIndex(last));
        if (s + 1 < systems)
        {
            EXPECT_TRUE(m->Line_IsEmpty(last + 1));
            EXPECT_EQ(m->System_GetLineIndex(s + 1, 0), last + 2);
        }
    }
}

// Adds the method as a parameter, so each TEST_P below runs once deleting and once copying against
// the same expectations.
class ExtractPartsByMethodTest : public ExtractPartsWindowTest, public ::testing::WithParamInterface<TMethod>
{
};

TEST_P(ExtractPartsByMethodTest, PartsOneAndThreeBecomeABracketedPartFileBesideTheScore)
{
    TFormZvk4Main* w = OpenChoir();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Run(w, GetParam()));

    ASSERT_EQ(Dialogs.size(), 1);
    EXPECT_EQ(Dialogs.first().TotalPartsCount, 4);
    EXPECT_EQ(Dialogs.first().PartNameList, QStringList({"S", "Alto", "T", "B"}));
    EXPECT_EQ(Dialogs.first().bMethod3, GetParam() == mCopy);
    // The score was opened unmodified and no part file exists yet, so neither the save question
    // nor the overwrite question has a reason to appear.
    EXPECT_EQ(QuestionsAsked, 0);
    EXPECT_TRUE(Questions.isEmpty());

    const QString partFile = ScoreDir().filePath(QStringLiteral("Choir_第1,3声部.zvkabc"));
    ExpectPartDocument(partFile, Parts);
    EXPECT_EQ(ReadBytes(ScoreFile), ScoreBytes);
    // Kept in $SOVERSE_ARTIFACTS_DIR (or the working folder) to be drawn with soverse_render_page.
    const QString artifacts = qEnvironmentVariable("SOVERSE_ARTIFACTS_DIR");
    const QString kept = QDir(artifacts.isEmpty() ? QDir::currentPath() : artifacts)
                             .filePath(QStringLiteral("ExtractParts_%1.zvkabc").arg(MethodName(GetParam())));
    // A copy kept by an earlier run would make QFile::copy fail.
    QFile::remove(kept);
    EXPECT_TRUE(QFile::copy(partFile, kept));
    EXPECT_EQ(FolderFiles(), QStringList({"Choir.zvkabc", "Choir_第1,3声部.zvkabc"}));

    // The part is the open, saved document, first in the recent files.
    EXPECT_EQ(w->FileNameOpened(), partFile);
    EXPECT_FALSE(w->ABCSynRichEdit()->MyModified);
    // The window must show what is on disk, line for line, not a version with edits still to be
    // saved.
    EXPECT_EQ(w->ABCSynRichEdit()->GetLinesText().split(QLatin1Char('\r')), FileLines(partFile));
    ASSERT_FALSE(w->RecentFilesMenu()->actions().isEmpty());
    EXPECT_TRUE(w->RecentFilesMenu()->actions().first()->iconText().startsWith(
        QStringLiteral("1#: Choir_第1,3声部.zvkabc ")));
    EXPECT_FALSE(References_Current().ExtractPartsMethod3Data.bEnable);

    ASSERT_EQ(Messages.size(), 2) << Messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Messages.first(), QStringLiteral("即将开始分谱提取操作. \r\n\r\n要提取的是第1,3声部.\r\n\r\n"
                                               "此操作可能较为费时. 需耐心等待. 操作完成时会有提示."));
    // The time taken varies, so the closing message is matched by a pattern; the anchors still
    // require the whole text around the seconds.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^操作完成. 提取的是第1,3声部。\r\n\r\n分谱文件名是：Choir_第1,3声部"
                                                  "\\.zvkabc\r\n\r\n该文件已经保存，可根据需要自行改名另存。\r\n\r\n"
                                                  "耗时：\\d+\\.\\d秒。$"))
                    .match(Messages.last())
                    .hasMatch())
        << Messages.last().toStdString();
}

TEST_P(ExtractPartsByMethodTest, ANamedSinglePartGetsItsNameAndNoBracket)
{
    // One chosen part adds its name in parentheses to the file name, here 第2声部(Alto); a choice of
    // two gives the numbers alone.
    Parts = {1};
    TFormZvk4Main* w = OpenChoir();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Run(w, GetParam()));
    const QString partFile = ScoreDir().filePath(QStringLiteral("Choir_第2声部(Alto).zvkabc"));
    ASSERT_TRUE(QFileInfo::exists(partFile)) << FolderFiles().join(QLatin1Char(' ')).toStdString();
    ExpectPartDocument(partFile, Parts);
    EXPECT_EQ(w->FileNameOpened(), partFile);
}

TEST_P(ExtractPartsByMethodTest, TheScoreNameIsCutAtItsFirstDot)
{
    TFormZvk4Main* w = OpenChoir(QStringLiteral("A.B.zvkabc"));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Run(w, GetParam()));
    EXPECT_EQ(FolderFiles(), QStringList({"A.B.zvkabc", "A_第1,3声部.zvkabc"}));
}

TEST_P(ExtractPartsByMethodTest, SmallNotesPutTheFirstPartInTheGraceStyle)
{
    Parts = {0, 1};
    bSmallNotes = true;
    TFormZvk4Main* w = OpenChoir();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Run(w, GetParam()));
    const TLaidOutScore score(ScoreDir().filePath(QStringLiteral("Choir_第1,2声部.zvkabc")), 96.0f);
    const TZvk4SimpleBuffer* m = score.Model();
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->System_GetSystemLineCount(), 8);
    for (int s = 0; s < m->System_GetSystemLineCount(); ++s)
        for (int p = 0; p < 2; ++p)
        {
            SCOPED_TRACE(testing::Message() << "system " << s << " part " << p);
            const int line = m->System_GetLineIndex(s, p);
            bool bGrace = false;
            // Looks for an attachment on this line that forces the grace style. The branch test
            // comes first in the condition, so the style is asked just of attachments that are
            // branches.
            for (int a = 0; a < m->Attach_GetCount(); ++a)
            {
                bool bForce = false;
                TZvk4NoteSubStyle style = nssNormal;
                if (m->Attach_IsAttachBranch(a) && m->GetLineIndexFromBasicIndex(m->Attach_GetBasicIndex(a)) == line
                    && m->CanEditAttachBranch_GetSubStyleToForceUse(a, bForce, style) && bForce
                    && style == nssGrace)
                    bGrace = true;
            }
            // Checks both directions: the first part must have the style in every system, and the
            // second must not have picked it up.
            EXPECT_EQ(bGrace, p == 0);
        }
}

// The existing part file is replaced only when the question is answered yes.
TEST_P(ExtractPartsByMethodTest, AnExistingPartFileIsReplacedOnlyAfterYes)
{
    for (const bool bYes : {false, true})
    {
        SCOPED_TRACE(bYes);
        // Closes the window of the previous round before OpenChoir replaces the score file under
        // the same name.
        Windows.clear();
        Questions.clear();
        YesAnswer = bYes;
        TFormZvk4Main* w = OpenChoir();
        ASSERT_NE(w, nullptr);
        const QString partFile = ScoreDir().filePath(QStringLiteral("Choir_第1,3声部.zvkabc"));
        // Text that no extraction would produce, so the bytes show clearly whether the old file
        // was kept or replaced.
        const QByteArray mine = ABC_EncodeFileLines({ABC_StandardFirstLine(), QStringLiteral("my own part")});
        ASSERT_TRUE(WriteBytes(partFile, mine));

        EXPECT_EQ(Run(w, GetParam()), bYes);
        ASSERT_EQ(Questions.size(), 1);
        EXPECT_EQ(Questions.first(),
                  QStringLiteral("分谱文件已经存在：\r\n%1\r\n\r\n是否覆盖？").arg(QFileInfo(partFile).absoluteFilePath()));
        EXPECT_EQ(ReadBytes(ScoreFile), ScoreBytes);
        if (bYes)
            ExpectPartDocument(partFile, Parts);
        else
        {
            EXPECT_EQ(ReadBytes(partFile), mine);
            EXPECT_EQ(w->FileNameOpened(), ScoreFile);
            EXPECT_FALSE(w->ABCSynRichEdit()->MyModified);
            // The empty list also fixes the order: the overwrite question comes before the notice
            // that the extraction is about to start.
            EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('|')).toStdString();
        }
        QFile::remove(partFile);
    }
}

// A part file that cannot be written: the save failure, and the score's file untouched; the
// window never keeps the part under the score's name.
TEST_P(ExtractPartsByMethodTest, APartFileThatCannotBeSavedShowsTheFailure)
{
    TFormZvk4Main* w = OpenChoir();
    ASSERT_NE(w, nullptr);
    const QString partFile = ScoreDir().filePath(QStringLiteral("Choir_第1,3声部.zvkabc"));
    // A folder under the part's name counts as existing, so the overwrite question is asked and
    // answered yes, and then the write fails.
    ASSERT_TRUE(QDir().mkpath(partFile));
    EXPECT_FALSE(Run(w, GetParam()));
    EXPECT_EQ(Questions.size(), 1);
    ASSERT_FALSE(Messages.isEmpty());
    EXPECT_TRUE(Messages.last().startsWith(QStringLiteral("文件保存失败！\r\n%1 [").arg(partFile)))
        << Messages.last().toStdString();
    EXPECT_EQ(ReadBytes(ScoreFile), ScoreBytes);
    EXPECT_NE(w->FileNameOpened(), partFile);
    // The methods end differently after the failure: deleting goes back to the score, open and
    // unmodified, while copying leaves a document without a file name.
    if (GetParam() == mDelete)
    {
        EXPECT_EQ(w->FileNameOpened(), ScoreFile);
        EXPECT_FALSE(w->ABCSynRichEdit()->MyModified);
    }
    else
    {
        EXPECT_TRUE(w->FileNameOpened().isEmpty());
    }
    EXPECT_FALSE(References_Current().ExtractPartsMethod3Data.bEnable);
}

// A font the score names but the machine lacks is reported when the score opens, not again
// while the part is made.
TEST_P(ExtractPartsByMethodTest, AMissingFontIsNotReportedDuringTheExtraction)
{
    TFormZvk4Main* w = OpenChoir(QStringLiteral("Choir.zvkabc"),
                                 [](QStringList& ALines)
                                 {
                                     // Inserted right after the section's header, so the line
                                     // belongs to .Fonts.
                                     ALines.insert(ALines.indexOf(QStringLiteral(".Fonts")) + 1,
                                                   QStringLiteral("Lyric = No Such Font, 4.000"));
                                 });
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Run(w, GetParam()));
    // Just the start and end notices may remain; a repeated font warning would be a third message.
    ASSERT_EQ(Messages.size(), 2) << Messages.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(Messages.first().startsWith(QStringLiteral("即将开始分谱提取操作")));
    EXPECT_TRUE(Messages.last().startsWith(QStringLiteral("操作完成")));
}

// The copying method writes no scratch copy of the score; a user's file of that name stays.
TEST_P(ExtractPartsByMethodTest, NoScratchScoreIsWritten)
{
    TFormZvk4Main* w = OpenChoir();
    ASSERT_NE(w, nullptr);
    const QString users = ScoreDir().filePath(QStringLiteral("tmpZongPu.zvkabc"));
    const QByteArray mine = ABC_EncodeFileLines({ABC_StandardFirstLine(), QStringLiteral("mine")});
    ASSERT_TRUE(WriteBytes(users, mine));
    ASSERT_TRUE(Run(w, GetParam()));
    EXPECT_EQ(ReadBytes(users), mine);
    EXPECT_EQ(FolderFiles(), QStringList({"Choir.zvkabc", "Choir_第1,3声部.zvkabc", "tmpZongPu.zvkabc"}));
}

// A part name that reads as a path gives a file inside the score's folder.
TEST_P(ExtractPartsByMethodTest, APartNameWithAPathStaysInTheScoreFolder)
{
    // The name of a part reaches the file name when it is the single one chosen, so the path in it
    // is tested with one part.
    Parts = {1};
    TFormZvk4Main* w = OpenChoir(QStringLiteral("Choir.zvkabc"),
                                 [](QStringList& ALines)
                                 {
                                     for (QString& line : ALines)
                                         line.replace(QStringLiteral("PartName, Alto,"),
                                                      QStringLiteral("PartName, ../x/Alto,"));
                                 });
    ASSERT_NE(w, nullptr);
    // From the scores folder, ".." leads to FDir, so its listing before and after the run would
    // show a file or folder made outside. In the result the slashes are dropped: "../x/Alto"
    // becomes "..xAlto".
    const QStringList outside = QDir(FDir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    ASSERT_TRUE(Run(w, GetParam()));
    EXPECT_EQ(FolderFiles(), QStringList({"Choir.zvkabc", "Choir_第2声部(..xAlto).zvkabc"}));
    EXPECT_EQ(QDir(FDir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), outside);
    EXPECT_EQ(w->FileNameOpened(), ScoreDir().filePath(QStringLiteral("Choir_第2声部(..xAlto).zvkabc")));
}

INSTANTIATE_TEST_SUITE_P(Methods, ExtractPartsByMethodTest, ::testing::Values(mDelete, mCopy),
                         [](const ::testing::TestParamInfo<TMethod>& AInfo) { return MethodName(AInfo.param); });

TEST_F(ExtractPartsWindowTest, BothMethodsGiveTheSameScore)
{
    QStringList dumps;
    for (const TMethod method : {mDelete, mCopy})
    {
        Windows.clear();
        TFormZvk4Main* w = OpenChoir();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(Run(w, method));
        const QString partFile = ScoreDir().filePath(QStringLiteral("Choir_第1,3声部.zvkabc"));
        // The deleting method keeps the score's closing return as an empty last line.
        QStringList lines = FileLines(partFile);
        const qsizetype words = lines.indexOf(QStringLiteral(".Words"));
        // Walks back from .Words over blank lines to the last line with content and removes it if
        // it is a lone "$". The walk stops at the first such line or at a section header, so a "$"
        // that ends a line of notes is not touched.
        for (qsizetype i = words - 1; i > 0 && !lines.at(i).startsWith(QLatin1Char('.')); --i)
            if (!lines.at(i).trimmed().isEmpty())
            {
                if (lines.at(i).trimmed() == QStringLiteral("$"))
                    lines.removeAt(i);
                break;
            }
        // Laid out from the adjusted lines and not from the file, which still has the extra "$".
        const TLaidOutScore score(TLaidOutScore::TFromText{}, lines.join(QLatin1Char('\r')), 96.0f);
        ASSERT_NE(score.Model(), nullptr);
        // The verse prefixes' wording may differ; where the verses stand may not.
        QString dump = ZvkModelDump(*score.Model()) + ZvkModelDump_Lyrics(*score.Model());
        dumps << dump.remove(QRegularExpression(QStringLiteral(" prefix \"[^\"]*\"")));
        // Both methods write the same name; a file left from the first round would bring up the
        // overwrite question in the second.
        ASSERT_TRUE(QFile::remove(partFile));
    }
    // Without this, two dumps that had both lost their lyrics would still compare as equal.
    EXPECT_TRUE(dumps.at(1).contains(QStringLiteral("lyric 0 note 0 verse 0 pos 0 \"一\"")));
    // The first differing lines, not the whole dumps.
    const QStringList deleted = dumps.at(0).split(QLatin1Char('\n'));
    const QStringList copied = dumps.at(1).split(QLatin1Char('\n'));
    // The loop below stops at the shorter dump, so extra lines at the end of the longer one would
    // show up just in this count.
    EXPECT_EQ(deleted.size(), copied.size());
    int shown = 0;
    for (qsizetype i = 0; i < std::min(deleted.size(), copied.size()) && shown < 8; ++i)
        if (deleted.at(i) != copied.at(i))
        {
            ++shown;
            ADD_FAILURE() << "line " << i << "\n  deleting: " << deleted.at(i).toStdString()
                          << "\n  copying:  " << copied.at(i).toStdString();
        }
}

// Shift alone copies, no key deletes, any other key does nothing.
TEST_F(ExtractPartsWindowTest, TheMenuCommandPicksTheMethodByTheKeysHeld)
{
    // Cancelling the dialog ends the command right after the method has been picked, so nothing is
    // written and the rows can share one window.
    bDialogOk = false;
    TFormZvk4Main* w = OpenChoir();
    ASSERT_NE(w, nullptr);
    // The simulated keys are sent to the native window, which has to be on screen first.
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    // One row for each key state. Dialogs is the number of dialogs expected, so 0 means that the
    // command did nothing; the last row shows that Shift together with Alt does not count as
    // Shift.
    struct TCase
    {
        Qt::Key Key;
        Qt::KeyboardModifiers Keys;
        int Dialogs;
        bool bMethod3;
    } const cases[] = {
        {Qt::Key_A, Qt::NoModifier, 1, false},
        {Qt::Key_Shift, Qt::ShiftModifier, 1, true},
        {Qt::Key_Control, Qt::ControlModifier, 0, false},
        {Qt::Key_Alt, Qt::ShiftModifier | Qt::AltModifier, 0, false},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(int(c.Keys));
        Dialogs.clear();
        QTest::keyPress(w->windowHandle(), c.Key, c.Keys);
        // Makes sure the platform reports the simulated keys; otherwise the row would say nothing
        // about how the command reads them.
        ASSERT_EQ(QGuiApplication::queryKeyboardModifiers(), c.Keys);
        w->Operation_ExtractParts_Method();
        // Released with no modifier, so the next row does not start with this row's key still
        // held.
        QTest::keyRelease(w->windowHandle(), c.Key, Qt::NoModifier);
        ASSERT_EQ(Dialogs.size(), c.Dialogs);
        if (c.Dialogs)
        {
            EXPECT_EQ(Dialogs.first().bMethod3, c.bMethod3);
        }
    }
    EXPECT_EQ(ReadBytes(ScoreFile), ScoreBytes);
    EXPECT_EQ(FolderFiles(), QStringList({"Choir.zvkabc"}));
}

// Each failed precondition shows its message (in this order of checks) and changes nothing.
TEST_F(ExtractPartsWindowTest, PreconditionsEndTheCommandWithTheirMessages)
{
    // Arrange brings the window into the state to be refused. SaveAnswer is the reply to the save
    // question: in these rows 6 lets the save go ahead, 7 leaves the score unsaved and 2 cancels.
    struct TCase
    {
        const char* Name;
        TMethod Method;
        std::function<void(TFormZvk4Main*)> Arrange;
        int SaveAnswer;
        QStringList Messages;
        int DialogsOpened;
    };
    // Sets the modified state without changing the text, so the score's bytes and the editor's
    // lines can still be compared afterwards.
    const auto modify = [](TFormZvk4Main* w) { w->ABCSynRichEdit()->MyUpdateModifiedStatus(true); };
    const QString notSaved = QStringLiteral("在提取分谱之前，必须先保存总谱！");
    const TCase cases[] = {
        {"extend mode before a selection", mDelete,
         [](TFormZvk4Main* w)
         {
             // The selection is there as well, yet the message about the mode is the one expected,
             // which fixes that check as the earlier of the two.
             w->Operation_SelectAll();
             w->Operation_SetEditMode(emExtend);
         },
         6, {QStringLiteral("此操作要求必须在标准模式下进行。")}, 0},
        {"a selection", mCopy, [](TFormZvk4Main* w) { w->Operation_SelectAll(); }, 6,
         {QStringLiteral("提取分谱时，是针对整个文档进行操作。所以要求不能有选区。")}, 0},
        {"not saved", mDelete, modify, 7, {notSaved}, 0},
        {"not saved, copying", mCopy, modify, 7, {notSaved}, 0},
        {"save question cancelled", mDelete, modify, 2, {}, 0},
        {"save failed", mDelete,
         [modify](TFormZvk4Main* w)
         {
             modify(w);
             // Replaces the score file with a folder of the same name, so that saving to this path
             // fails.
             QFile::remove(w->FileNameOpened());
             QDir().mkpath(w->FileNameOpened());
         },
         6, {}, 0},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Windows.clear();
        Dialogs.clear();
        TFormZvk4Main* w = OpenChoir();
        ASSERT_NE(w, nullptr);
        c.Arrange(w);
        // Read after Arrange, so the comparison below covers the command alone; the messages are
        // cleared at this point for the same reason.
        const QString text = w->ABCSynRichEdit()->GetLinesText();
        Messages.clear();
        Answer = c.SaveAnswer;
        EXPECT_FALSE(Run(w, c.Method));
        // This row is judged by its last message, since the failed save may report first, and its
        // score path is now a folder with no bytes to compare.
        if (std::string(c.Name) == "save failed")
        {
            ASSERT_FALSE(Messages.isEmpty());
            EXPECT_EQ(Messages.last(), QStringLiteral("保存总谱失败！建议更换路径再保存。"));
            // OpenChoir removes an old score with QFile::remove, which does not take a folder
            // away, so the folder is cleared here.
            QDir().rmdir(ScoreFile);
        }
        else
        {
            EXPECT_EQ(Messages, c.Messages);
            EXPECT_EQ(ReadBytes(ScoreFile), ScoreBytes);
        }
        EXPECT_EQ(Dialogs.size(), c.DialogsOpened);
        EXPECT_EQ(w->ABCSynRichEdit()->GetLinesText(), text);
        EXPECT_EQ(w->FileNameOpened(), ScoreFile);
        // Part files carry 声部 in their names and the score does not, so the filter leaves an empty
        // list if no part was written.
        EXPECT_EQ(FolderFiles().filter(QStringLiteral("声部")), QStringList());
    }
}

// A single-part score: the deleting method refuses it; the copying method leaves the count to
// the dialog's check.
TEST_F(ExtractPartsWindowTest, ASinglePartScoreIsRefused)
{
    TFormZvk4Main* w = OpenVoice(QStringList{QStringLiteral("1 2 3 4 | 5 6 7 1' | $"), QStringLiteral("1 2 3 4 |]")});
    ASSERT_NE(w, nullptr);
    Messages.clear();
    EXPECT_FALSE(w->Operation_ExtractParts_Method2());
    EXPECT_EQ(Messages, QStringList{QStringLiteral("必须是多声部谱才能提取分谱.")});
    EXPECT_TRUE(Dialogs.isEmpty());

    Messages.clear();
    // Choosing part 0 of a single part is also choosing all of them; the message expected below
    // shows that the number of parts is checked before that.
    Parts = {0};
    EXPECT_FALSE(w->Operation_ExtractParts_Method3());
    ASSERT_EQ(Dialogs.size(), 1);
    EXPECT_EQ(Dialogs.first().TotalPartsCount, 1);
    EXPECT_EQ(Messages, QStringList{QStringLiteral("必须是多声部谱才能提取分谱.")});
    // This score does not come from OpenChoir, so the search for a part file is made in FDir
    // itself and not in the scores folder.
    EXPECT_EQ(QDir(FDir.path()).entryList({QStringLiteral("*声部*")}, QDir::Files), QStringList());
    EXPECT_FALSE(References_Current().ExtractPartsMethod3Data.bEnable);
}

// Unequal part groups warn and go on: the dialog still offers the first system's names.
TEST_F(ExtractPartsWindowTest, UnequalPartGroupsWarnAndTheDialogStillOpens)
{
    // The cancelled dialog is what makes the command return false here; the warning alone does not
    // stop it.
    bDialogOk = false;
    TFormZvk4Main* w = OpenChoir(QStringLiteral("Choir.zvkabc"),
                                 [](QStringList& ALines)
                                 {
                                     // The last system loses its bass line.
                                     const qsizetype voice = ALines.indexOf(QStringLiteral(".Voice"));
                                     // The header is at voice, so voice + 32 is the 32nd line
                                     // after it: the fourth line of the eighth system, 4 * 8.
                                     ALines.removeAt(voice + 32);
                                 });
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->Operation_ExtractParts_Method2());
    EXPECT_EQ(Messages,
              QStringList{QStringLiteral("警告：各个声部组的声部数量不完全相同.\r\n\r\n结果可能错误。将会继续操作。")});
    ASSERT_EQ(Dialogs.size(), 1);
    // The count comes from the first system, so it stays 4 although the last one now has three
    // lines.
    EXPECT_EQ(Dialogs.first().TotalPartsCount, 4);
    EXPECT_EQ(Dialogs.first().PartNameList, QStringList({"S", "Alto", "T", "B"}));
    EXPECT_EQ(ReadBytes(ScoreFile), ScoreBytes);
}

// A cancelled dialog, or a choice the record's check refuses, changes nothing.
TEST_F(ExtractPartsWindowTest, ACancelledOrRefusedChoiceChangesNothing)
{
    // The first row holds a valid choice that must be ignored because the dialog was cancelled;
    // the other two are confirmed but refused, one with no part and one with all four.
    struct TCase
    {
        bool bOk;
        QList<int> Parts;
        QStringList Messages;
    } const cases[] = {
        {false, {0, 2}, {}},
        {true, {}, {QStringLiteral("未选择任何声部！")}},
        {true, {0, 1, 2, 3}, {QStringLiteral("提取所有声部，无意义.")}},
    };
    // Two methods by three rows, each on a new window and a fresh copy of the score, so a change
    // left by one run cannot hide in the next.
    for (const TMethod method : {mDelete, mCopy})
        for (const TCase& c : cases)
        {
            SCOPED_TRACE(testing::Message() << MethodName(method) << " " << c.Parts.size());
            Windows.clear();
            bDialogOk = c.bOk;
            Parts = c.Parts;
            TFormZvk4Main* w = OpenChoir();
            ASSERT_NE(w, nullptr);
            const QString text = w->ABCSynRichEdit()->GetLinesText();
            EXPECT_FALSE(Run(w, method));
            EXPECT_EQ(Messages, c.Messages);
            EXPECT_EQ(w->ABCSynRichEdit()->GetLinesText(), text);
            EXPECT_FALSE(w->ABCSynRichEdit()->MyModified);
            EXPECT_EQ(FolderFiles(), QStringList({"Choir.zvkabc"}));
            // Checked for both methods: a choice that is refused or cancelled must not leave the
            // copying mode switched on for later work.
            EXPECT_FALSE(References_Current().ExtractPartsMethod3Data.bEnable);
        }
}

} // namespace
