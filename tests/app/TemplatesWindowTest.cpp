// The template commands of the window in a data root of the test's own: saving the document as a
// template (the missing folder, the encoding, failed writes), the clean-up before it, applying a
// template's settings to 欢乐颂, the phone template, and new documents from a template.

#include "app/TFormZvk4Main.h"
#include "dialogs/TZvk5FormSaveAsTemplate.h"
#include "dialogs/TZvk5FormSelectTemplate.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/ZvkOptionsRoutines.h"
#include "model/TZvk4SimpleBuffer.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/MountNamespace.h"
#include "ui/TZvk4DialogSeam.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace
{

const QString cConfirmApply = QStringLiteral(
    "此功能将会保留下述内容:\r\n(1) 标题\r\n(2) 旋律\r\n(3) 歌词\r\n(4) Attachments符号\r\n(5) 页面符号\r\n\r\n"
    "将会改变以下内容(来自模板文件)：\r\n(1) 标题各元素的垂直位置\r\n(2) 页面设置\r\n(3) 字体设置\r\n"
    "(4) 间距、行距设置\r\n(5) 其他设置(位于编辑菜单当中)\r\n\r\n是否继续？\r\n");
const QString cConfirmCleanup = QStringLiteral(
    "此操作将会清除以下内容：\r\n(1) 标题\r\n(2) 旋律\r\n(3) 歌词\r\n(4) Attachments符号\r\n(5) 页面符号\r\n\r\n"
    "将会保留以下内容：\r\n(1) 标题内部各元素的垂直定位\r\n(2) 间距、行距设置(位于编辑菜单当中)\r\n"
    "(3) 字体设置(位于编辑菜单当中)\r\n(4) 其他设置(位于编辑菜单当中)\r\n\r\n"
    "此功能通常作为“存为模板”功能之前的预处理。\r\n\r\n是否继续？\r\n");
const QString cPhone = QStringLiteral("手机竖屏");

QString GoldenPath(const QString& AName)
{
    return QStringLiteral(SOVERSE_SOURCE_DIR "/tests/data/templates/") + AName;
}

// SOVERSE_UPDATE_GOLDENS=1 writes AText as the golden first (read it before keeping it).
QString Golden(const QString& AName, const QString& AText)
{
    if (qEnvironmentVariableIntValue("SOVERSE_UPDATE_GOLDENS") == 1)
    {
        QDir().mkpath(QFileInfo(GoldenPath(AName)).path());
        QFile out(GoldenPath(AName));
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            out.write(QString(AText).replace(QLatin1Char('\r'), QLatin1Char('\n')).toUtf8());
    }
    QFile f(GoldenPath(AName));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll()).replace(QLatin1Char('\n'), QLatin1Char('\r'));
}

QByteArray ReadBytes(const QString& AFile)
{
    QFile f(AFile);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

bool WriteBytes(const QString& AFile, const QByteArray& ABytes)
{
    QFile f(AFile);
    return f.open(QIODevice::WriteOnly) && f.write(ABytes) == ABytes.size();
}

// The lines of a document text ('\r' between lines) from the header AName up to the next header.
QStringList SectionLines(const QString& AText, const QString& AName)
{
    const QStringList lines = AText.split(QLatin1Char('\r'));
    const int at = int(lines.indexOf(AName));
    if (at < 0)
        return {QStringLiteral("(missing)")};
    QStringList section;
    for (int i = at + 1; i < lines.size() && !lines[i].startsWith(QLatin1Char('.')); ++i)
        section << lines[i];
    return section;
}

QString LinePosOf(const QString& AText)
{
    for (const QString& line : SectionLines(AText, QStringLiteral(".Title")))
        if (line.startsWith(QStringLiteral("LinePos")))
            return line;
    return QString();
}

QStringList WithoutLinePos(QStringList ALines)
{
    ALines.removeIf([](const QString& ALine) { return ALine.startsWith(QStringLiteral("LinePos")); });
    return ALines;
}

QStringList NonBlank(QStringList ALines)
{
    ALines.removeIf([](const QString& ALine) { return ALine.trimmed().isEmpty(); });
    return ALines;
}

class TemplatesWindowTest : public TMainWindowFixture
{
protected:
    void SetUp() override
    {
        TMainWindowFixture::SetUp();
        TZvk4DialogSeam::ClearAll();
        TFormZvk4Main::YesNoHook = [this](const QString& AText, const QString& ATitle)
        {
            Asked << ATitle + QLatin1Char('|') + AText;
            return YesAnswer;
        };
    }
    void TearDown() override
    {
        TZvk4DialogSeam::ClearAll();
        TFormZvk4Main::YesNoHook = nullptr;
        TQXMyUtilsWindows::OkCancelHook = nullptr;
        TMainWindowFixture::TearDown();
    }

    // The window installs the real boxes; the test's answers go in after it.
    void AnswerOkCancel(bool bOk)
    {
        TQXMyUtilsWindows::OkCancelHook = [this, bOk](const QString& AText, const QString& ATitle)
        {
            Asked << ATitle + QLatin1Char('|') + AText;
            return bOk;
        };
    }

    // The template "存为模板" gives.
    static void AnswerSaveAs(const QString& AName)
    {
        TrecZvk5FormInfo_SaveAsTemplate info;
        info.FileName = GetTemplateFileName(AName);
        TZvk4DialogSeam::SetAnswer(QStringLiteral("TZvk5FormSaveAsTemplate"), info, true);
    }
    static void AnswerSelect(const QString& AName)
    {
        TrecZvk5FormInfo_SelectTemplate info;
        info.FileName = GetTemplateFileName(AName);
        TZvk4DialogSeam::SetAnswer(QStringLiteral("TZvk5FormSelectTemplate"), info, true);
    }

    // The shipped phone template in the test's template folder.
    static void ShipPhoneTemplate()
    {
        ASSERT_TRUE(QDir().mkpath(GetTemplateFolder()));
        ASSERT_TRUE(QFile::copy(QStringLiteral(SOVERSE_SOURCE_DIR "/resources/template/手机竖屏.@zvkabc"),
                                GetTemplateFileName(cPhone)));
    }

    // A copy of the demo song in the test's folder.
    QString CopyDemo(const QString& AName)
    {
        const QString file = FDir.filePath(AName + QStringLiteral(".zvkabc"));
        if (!QFileInfo::exists(file)
            && !QFile::copy(QStringLiteral(SOVERSE_SOURCE_DIR "/resources/demo/") + AName + QStringLiteral(".zvkabc"),
                            file))
            return QString();
        return file;
    }
    TFormZvk4Main* OpenDemo(const QString& AName)
    {
        const QString file = CopyDemo(AName);
        return file.isEmpty() ? nullptr : OpenShown(file);
    }

    QStringList Asked;
    bool YesAnswer = false;
};

// The first save into a missing template folder makes the folder and writes nothing; the next one
// writes the editor's lines as UTF-16LE with a byte-order mark and CR LF.
TEST_F(TemplatesWindowTest, SavingIntoAMissingFolderMakesItThenTheNextTryWrites)
{
    TFormZvk4Main* w = OpenShownVoice({QStringLiteral("1 2 3 4 | 5 5 6 6 |] $")});
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    AnswerSaveAs(QStringLiteral("我的模板"));
    const QString file = GetTemplateFileName(QStringLiteral("我的模板"));
    ASSERT_FALSE(QFileInfo::exists(GetTemplateFolder()));

    EXPECT_FALSE(w->Operation_SaveAsTemplate());
    EXPECT_EQ(Messages, QStringList{QStringLiteral("指定的路径不存在：\r\n") + GetTemplateFolder()
                                    + QStringLiteral("\r\n本次操作失败.\r\n\r\n已经成功创建了新路径. 再次操作即可成功.")});
    EXPECT_TRUE(QFileInfo(GetTemplateFolder()).isDir());
    EXPECT_FALSE(QFileInfo::exists(file));
    // The score was not empty: the clean-up was offered and declined.
    ASSERT_EQ(Asked.size(), 1);
    EXPECT_TRUE(Asked[0].startsWith(QStringLiteral("提示|")));

    Messages.clear();
    EXPECT_TRUE(w->Operation_SaveAsTemplate());
    EXPECT_TRUE(Messages.isEmpty());
    const QByteArray bytes = ReadBytes(file);
    EXPECT_TRUE(bytes.startsWith("\xFF\xFE"));
    const QString written = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                                               (bytes.size() - 2) / 2);
    // Every line ends with CR LF, the last one too.
    EXPECT_EQ(written.count(QLatin1Char('\r')), written.count(QStringLiteral("\r\n")));
    EXPECT_EQ(written.count(QLatin1Char('\n')), written.count(QStringLiteral("\r\n")));
    EXPECT_TRUE(written.endsWith(QStringLiteral("\r\n")));
    EXPECT_EQ(QString(written).replace(QStringLiteral("\r\n"), QStringLiteral("\r")),
              before.endsWith(QLatin1Char('\r')) ? before : before + QLatin1Char('\r'));
    EXPECT_EQ(Text(w), before);
}

// Accepting the clean-up first saves a template without the score: its settings and the title's
// line positions only.
TEST_F(TemplatesWindowTest, CleanUpBeforeSavingKeepsTheSettingsOnly)
{
    TFormZvk4Main* w = OpenDemo(QStringLiteral("小星星"));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QDir().mkpath(GetTemplateFolder()));
    YesAnswer = true;
    AnswerOkCancel(true);
    AnswerSaveAs(QStringLiteral("空白"));
    const int steps = Steps(w);
    EXPECT_TRUE(w->Operation_SaveAsTemplate());
    EXPECT_EQ(Steps(w), steps + 1);
    ASSERT_EQ(Asked.size(), 2);
    EXPECT_EQ(Asked[1], QStringLiteral("警告|") + cConfirmCleanup);
    QStringList lines;
    ASSERT_TRUE(ABC_ReadFileLines(GetTemplateFileName(QStringLiteral("空白")), lines));
    const QString saved = lines.join(QLatin1Char('\r'));
    for (const char* section : {".Title", ".Words", ".Attachments", ".Page"})
        EXPECT_TRUE(NonBlank(SectionLines(saved, QString::fromLatin1(section))).isEmpty()) << section;
    EXPECT_EQ(NonBlank(SectionLines(saved, QStringLiteral(".Voice"))), QStringList{QStringLiteral(" $")});
}

// The clean-up alone: Cancel changes nothing; OK empties the score in one undo step.
TEST_F(TemplatesWindowTest, CleanUpForTemplatesIsOneUndoStep)
{
    TFormZvk4Main* w = OpenDemo(QStringLiteral("小星星"));
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    const int steps = Steps(w);
    AnswerOkCancel(false);
    EXPECT_FALSE(w->Operation_Cleanup_ForMakeTemplate());
    EXPECT_EQ(Text(w), before);
    EXPECT_EQ(Steps(w), steps);
    EXPECT_EQ(Asked, QStringList{QStringLiteral("警告|") + cConfirmCleanup});

    AnswerOkCancel(true);
    EXPECT_TRUE(w->Operation_Cleanup_ForMakeTemplate());
    EXPECT_TRUE(w->ScoreModel()->IsEmpty_All());
    EXPECT_EQ(Steps(w), steps + 1);
    w->Operation_Undo();
    EXPECT_EQ(Text(w), before);
}

// A write that fails is reported with the path: a folder standing where the template goes.
TEST_F(TemplatesWindowTest, AFailedWriteIsReported)
{
    TFormZvk4Main* w = OpenShownVoice({QStringLiteral("1 2 3 4 | 5 5 6 6 |] $")});
    ASSERT_NE(w, nullptr);
    const QString file = GetTemplateFileName(QStringLiteral("占用"));
    ASSERT_TRUE(QDir().mkpath(file));
    AnswerSaveAs(QStringLiteral("占用"));
    EXPECT_FALSE(w->Operation_SaveAsTemplate());
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("模板保存失败！\r\n") + file + QStringLiteral("\r\n")));
    EXPECT_TRUE(QFileInfo(file).isDir());
}

// Run in a mount namespace of its own: an older template in a folder made read-only stays whole.
TEST_F(TemplatesWindowTest, DISABLED_OlderTemplateInAReadOnlyFolder)
{
    const QString folder = GetTemplateFolder();
    ASSERT_TRUE(QDir().mkpath(folder));
    QString error;
    ASSERT_TRUE(MountTmpfs(folder, "size=64k", error)) << error.toStdString();
    const QByteArray older("\xFF\xFEo\0l\0d\0", 8);
    const QString file = GetTemplateFileName(QStringLiteral("旧"));
    ASSERT_TRUE(WriteBytes(file, older));
    ASSERT_TRUE(RemountReadOnly(folder));

    TFormZvk4Main* w = OpenShownVoice({QStringLiteral("1 2 3 4 | 5 5 6 6 |] $")});
    ASSERT_NE(w, nullptr);
    AnswerSaveAs(QStringLiteral("旧"));
    EXPECT_FALSE(w->Operation_SaveAsTemplate());
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("模板保存失败！\r\n") + file + QStringLiteral("\r\n")));
    EXPECT_EQ(ReadBytes(file), older);
}

TEST_F(TemplatesWindowTest, OlderTemplateInAReadOnlyFolderStaysWhole)
{
    const TrecMountNamespaceRun run = RunTestInOwnMountNamespace(
        QStringLiteral("TemplatesWindowTest.DISABLED_OlderTemplateInAReadOnlyFolder"), QProcessEnvironment(),
        FDir.path());
    if (!run.bAvailable)
        GTEST_SKIP() << "no mount namespace of the test's own: " << run.Output.toStdString();
    EXPECT_TRUE(run.bPassed) << run.Output.toStdString();
}

// Applying the phone template to 欢乐颂 keeps its title texts, parts, verses, attachments and page
// symbols as they were, byte for byte, and takes the template's options, fonts and title line
// positions; one edit, which Ctrl+Z takes back.
TEST_F(TemplatesWindowTest, ApplyingATemplateTakesItsSettingsOnly)
{
    ShipPhoneTemplate();
    TFormZvk4Main* w = OpenDemo(QStringLiteral("欢乐颂"));
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    const int steps = Steps(w);
    QStringList templateLines;
    ASSERT_TRUE(ABC_ReadFileLines(GetTemplateFileName(cPhone), templateLines));
    const QString templateText = templateLines.join(QLatin1Char('\r'));

    EXPECT_TRUE(w->Operation_ApplyTemplate(GetTemplateFileName(cPhone)));
    const QString after = Text(w);
    EXPECT_EQ(after, Golden(QStringLiteral("欢乐颂_手机竖屏.zvkabc.txt"), after));
    for (const char* section : {".Voice", ".Words", ".Attachments", ".Page"})
        EXPECT_EQ(SectionLines(after, QString::fromLatin1(section)), SectionLines(before, QString::fromLatin1(section)))
            << section;
    EXPECT_EQ(WithoutLinePos(SectionLines(after, QStringLiteral(".Title"))),
              WithoutLinePos(SectionLines(before, QStringLiteral(".Title"))));
    for (const char* section : {".Options", ".Fonts"})
        EXPECT_EQ(NonBlank(SectionLines(after, QString::fromLatin1(section))),
                  NonBlank(SectionLines(templateText, QString::fromLatin1(section))))
            << section;
    EXPECT_EQ(LinePosOf(after), LinePosOf(templateText));
    EXPECT_FALSE(LinePosOf(after).isEmpty());
    EXPECT_EQ(DocOptions_Current().Param_Paper.Width, 100.0f);
    EXPECT_EQ(DocOptions_Current().Param_Paper.Height, 178.0f);
    EXPECT_EQ(Steps(w), steps + 1);

    // Applied again, nothing changes and no step is taken.
    EXPECT_TRUE(w->Operation_ApplyTemplate(GetTemplateFileName(cPhone)));
    EXPECT_EQ(Text(w), after);
    EXPECT_EQ(Steps(w), steps + 1);

    PressKey(w->ScorePanel(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(w), before);
    EXPECT_EQ(DocOptions_Current().Param_Paper.Width, 210.0f);
    EXPECT_TRUE(Messages.isEmpty());
}

// A template that is missing or is no document: false, and the document stays as it was.
TEST_F(TemplatesWindowTest, AMissingOrUnreadableTemplateChangesNothing)
{
    TFormZvk4Main* w = OpenDemo(QStringLiteral("小星星"));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QDir().mkpath(GetTemplateFolder()));
    ASSERT_TRUE(WriteBytes(GetTemplateFileName(QStringLiteral("坏")), QByteArray("no document here")));
    ASSERT_TRUE(QDir().mkpath(GetTemplateFileName(QStringLiteral("目录"))));
    const QString before = Text(w);
    const int steps = Steps(w);
    for (const QString& name : {QStringLiteral("不存在"), QStringLiteral("坏"), QStringLiteral("目录")})
    {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(w->Operation_ApplyTemplate(GetTemplateFileName(name)));
        EXPECT_EQ(Text(w), before);
        EXPECT_EQ(Steps(w), steps);
    }
    EXPECT_FALSE(w->Operation_ApplyTemplate(QString()));
}

// "应用模板…": the warning first (Cancel ends there, the chooser never opens), then the chooser.
TEST_F(TemplatesWindowTest, ApplyWithDialogAsksThenChooses)
{
    ShipPhoneTemplate();
    TFormZvk4Main* w = OpenDemo(QStringLiteral("小星星"));
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    int chooserRuns = 0;
    TZvk4DialogSeam::SetAnswer<TrecZvk5FormInfo_SelectTemplate>(
        QStringLiteral("TZvk5FormSelectTemplate"),
        [&chooserRuns](TrecZvk5FormInfo_SelectTemplate& AInfo)
        {
            ++chooserRuns;
            AInfo.FileName = GetTemplateFileName(cPhone);
            return true;
        });
    AnswerOkCancel(false);
    EXPECT_FALSE(w->Operation_ApplyTemplate_WithDialog(true));
    EXPECT_EQ(Asked, QStringList{QStringLiteral("警告|") + cConfirmApply});
    EXPECT_EQ(chooserRuns, 0);
    EXPECT_EQ(Text(w), before);

    AnswerOkCancel(true);
    EXPECT_TRUE(w->Operation_ApplyTemplate_WithDialog(true));
    EXPECT_EQ(chooserRuns, 1);
    EXPECT_EQ(DocOptions_Current().Param_Paper.Width, 100.0f);
}

// "使用手机竖屏模板": a multi-part song is refused with its message and left as it was; a
// one-part song takes the template; without the template the failure is reported.
TEST_F(TemplatesWindowTest, PhoneTemplateWantsOnePart)
{
    ShipPhoneTemplate();
    TFormZvk4Main* w = OpenDemo(QStringLiteral("欢乐颂"));
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    const int steps = Steps(w);
    EXPECT_FALSE(w->Operation_ApplyTemplate_MobileVertScreen());
    EXPECT_EQ(Messages, QStringList{QStringLiteral("使用“手机竖屏”模板，目前无法支持多声部。")});
    EXPECT_EQ(Text(w), before);
    EXPECT_EQ(Steps(w), steps);

    // One window: the other documents are opened in it.
    Messages.clear();
    ASSERT_TRUE(w->Operation_OpenFile(CopyDemo(QStringLiteral("小星星"))));
    EXPECT_TRUE(w->Operation_ApplyTemplate_MobileVertScreen());
    EXPECT_EQ(Messages, QStringList{QStringLiteral("已经成功使用了“手机竖屏”模板。\r\n\r\n"
                                                   "接下来，还可以进一步修改和排版，比如删除回车，设置字体大小等。")});
    EXPECT_EQ(DocOptions_Current().Param_Paper.Height, 178.0f);

    Messages.clear();
    w->Operation_Undo();
    ASSERT_TRUE(DeleteTemplateFile(cPhone));
    EXPECT_FALSE(w->Operation_ApplyTemplate_MobileVertScreen());
    EXPECT_EQ(Messages, QStringList{QStringLiteral("使用“手机竖屏”模板，操作失败.")});

    // A song without notes: nothing happens.
    Messages.clear();
    TFormZvk4Main::QuerySaveHook = []() { return 7; };
    ASSERT_TRUE(w->Operation_OpenFile(WriteVoiceDoc({QStringLiteral(" $")}, QStringLiteral("empty.zvkabc"))));
    const QString emptyBefore = Text(w);
    EXPECT_FALSE(w->Operation_ApplyTemplate_MobileVertScreen());
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_EQ(Text(w), emptyBefore);
}

// "从模板新建…" through the real chooser: after the save question the template's text is a new
// untitled, modified document.
TEST_F(TemplatesWindowTest, NewFileFromTheChosenTemplate)
{
    ShipPhoneTemplate();
    TFormZvk4Main* w = OpenDemo(QStringLiteral("小星星"));
    ASSERT_NE(w, nullptr);
    w->ABCSynRichEdit()->MyModified = true;
    Answer = 7; // "不保存"
    AnswerSaveQuestionAndAutoSaveList();
    const bool ok = RunDialog([&] { return w->Operation_NewFileFromTemplate_WithDialog(); },
                              [](TDialogDriver& d)
                              {
                                  d.SetIndex(QStringLiteral("lbTemplateFiles"), 0);
                                  d.PressEnter();
                              });
    EXPECT_TRUE(ok);
    EXPECT_EQ(QuestionsAsked, 1);
    QStringList templateLines;
    ASSERT_TRUE(ABC_ReadFileLines(GetTemplateFileName(cPhone), templateLines));
    EXPECT_EQ(ABC_SplitTextToLines(Text(w)), templateLines);
    EXPECT_TRUE(w->FileNameOpened().isEmpty());
    EXPECT_TRUE(w->ABCSynRichEdit()->MyModified);
    EXPECT_EQ(DocOptions_Current().Param_Paper.Width, 100.0f);

    // Cancelled in the chooser: no question, nothing changes.
    const QString now = Text(w);
    TZvk4DialogSeam::SetAnswer(QStringLiteral("TZvk5FormSelectTemplate"), TrecZvk5FormInfo_SelectTemplate(), false);
    EXPECT_FALSE(w->Operation_NewFileFromTemplate_WithDialog());
    EXPECT_EQ(QuestionsAsked, 1);
    EXPECT_EQ(Text(w), now);
}

} // namespace
