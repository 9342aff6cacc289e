// The two template dialogs worked as a user does, in a template folder of the test's own: the
// names "存为模板" refuses or asks about, and "删除" and OK of "从模板新建" on a folder that
// another window changes behind the list's back.

#include "dialogs/TZvk5FormSaveAsTemplate.h"
#include "dialogs/TZvk5FormSelectTemplate.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/ZvkOptionsRoutines.h"
#include "foundation/ZvkProgramFolders.h"
#include "tests/support/DialogDriver.h"
#include "ui/TZvk4DialogMessages.h"
#include "ui/TZvk4DialogSeam.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QScrollBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

// Drives the save-as-template and new-from-template dialogs through RunDialog, which takes one
// lambda that executes the dialog and a second that works its controls through a TDialogDriver.
// The fixture points the program folder at a temporary directory and sends message boxes and
// yes/no questions into string lists, so a script carries on where a user would have to answer a
// box. Within a script, MakeTemplates and QFile::remove change the folder while the open dialog
// still shows the names it read earlier. Once RunDialog returns, the tests compare the dialog's
// result, the recorded texts and the names left in the folder.
class TemplateDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no template is created or
        // deleted without a folder of the test's own.
        ASSERT_TRUE(FDir.isValid());
        SetProgramFolder(FDir.path());
        TZvk4DialogSeam::ClearAll();
        TQXMyUtilsWindows::MessageHook = [this](const QString& AText) { Messages << AText; };
        TZvk4DialogMessages::YesNoHook = [this](const QString& AText, const QString& ATitle)
        {
            // Title and text are joined into one entry before they are appended, so one comparison
            // covers both. The overwrite question is recorded as "警告|同名文件名已经存在，是否覆盖？".
            Questions << ATitle + QLatin1Char('|') + AText;
            // Read at the moment of the question, so a script can change the answer while its
            // dialog is open.
            return YesAnswer;
        };
    }
    void TearDown() override
    {
        // Both hooks capture this fixture and are stored outside it, so they must be gone before
        // it is destroyed; a later message would otherwise call into a dead object.
        TQXMyUtilsWindows::MessageHook = nullptr;
        TZvk4DialogMessages::YesNoHook = nullptr;
        SetProgramFolder(QString());
    }

    // Template files of those names, as another window would save them.
    static void MakeTemplates(const QStringList& ANames)
    {
        ASSERT_TRUE(QDir().mkpath(GetTemplateFolder()));
        for (const QString& name : ANames)
        {
            QFile f(GetTemplateFileName(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << name.toStdString();
            f.write("x");
        }
    }

    // Deletes the directory with its contents when the fixture is destroyed. GoogleTest builds a
    // new fixture for each test, so the folder and the two lists below start empty every time.
    QTemporaryDir FDir;
    QStringList Messages;
    QStringList Questions;
    bool YesAnswer = false;
};

const QString cBadName = QStringLiteral("文件名是空的，或者包含了无效字符.");
const QString cNoSelection = QStringLiteral("必须选择一个模板.");
// Written in the "title|text" form that the fixture's YesNoHook records.
const QString cOverwrite = QStringLiteral("警告|同名文件名已经存在，是否覆盖？");

// One control by its object name and the text it must show. Both are UTF-8 literals, converted
// with fromUtf8 when they are compared.
struct TrecText
{
    const char* Control;
    const char* Text;
};

// Uses EXPECT rather than ASSERT, so one run reports every wrong text, and the control's name is
// added to the failure because the loop has one source line for them all.
void ExpectTexts(TDialogDriver& d, const char* ACaption, std::initializer_list<TrecText> ATexts)
{
    EXPECT_EQ(d.Caption(), QString::fromUtf8(ACaption));
    for (const TrecText& t : ATexts)
        EXPECT_EQ(d.Text(QString::fromUtf8(t.Control)), QString::fromUtf8(t.Text)) << t.Control;
}

TEST_F(TemplateDialogsTest, SaveAsTemplateTexts)
{
    QString name;
    RunDialog([&] { return ExecuteSaveAsTemplate(name); },
              [](TDialogDriver& d)
              {
                  ExpectTexts(d, "存为模板",
                              {{"lbTemplateFiles_Label", "已有模板："},
                               {"ledFileName_Label", "模板文件名："},
                               {"lblNote", "将当前文档保存为模板。也可清空内容之后再存为模板。\n\n模板文件名应当尽量注明主要特征。"},
                               {"btnOK", "确定"},
                               {"btnCancel", "取消"}});
                  d.PressEsc();
              });
}

TEST_F(TemplateDialogsTest, SelectTemplateTexts)
{
    TrecZvk5FormInfo_SelectTemplate info;
    RunDialog([&] { return ExecuteSelectTemplate(info); },
              [](TDialogDriver& d)
              {
                  ExpectTexts(d, "从模板新建",
                              {{"lbTemplateFiles_Label", "选择模板："},
                               {"btnDelete", "删除"},
                               {"btnOK", "确定"},
                               {"btnCancel", "取消"}});
                  d.PressEsc();
              });
}

// Names that are no file name in the template folder are refused with the one message and the
// dialog stays open; a good name gives the template's path.
TEST_F(TemplateDialogsTest, SaveAsTemplateRefusesNamesThatAreNoTemplateFile)
{
    struct TrecCase
    {
        const char* Typed;
        bool bAccepted;
    };
    // "." and ".." name directories and a slash of either kind would lead out of the folder or
    // into a subfolder, yet dots inside a name and a blank between words are fine, as "a..b" and
    // "手机 横屏" show.
    const TrecCase cases[] = {
        {"", false},      {"独唱?", false}, {"..", false},      {"a/b", false},
        {"a\\b", false},  {".", false},     {"手机 横屏", true}, {"a..b", true},
    };
    for (const TrecCase& c : cases)
    {
        SCOPED_TRACE(c.Typed);
        Messages.clear();
        // A value no case produces, so a refused name followed by Esc can be seen to leave the
        // caller's string alone.
        QString name = QStringLiteral("unchanged");
        const bool ok = RunDialog([&] { return ExecuteSaveAsTemplate(name); },
                                  [&](TDialogDriver& d)
                                  {
                                      d.SetText(QStringLiteral("ledFileName"), QString::fromUtf8(c.Typed));
                                      d.PressEnter();
                                      // Esc is pressed only when the name was refused; an accepted
                                      // one has closed the dialog already.
                                      EXPECT_EQ(d.IsOpen(), !c.bAccepted);
                                      if (d.IsOpen())
                                          d.PressEsc();
                                  });
        EXPECT_EQ(ok, c.bAccepted);
        EXPECT_EQ(Messages, c.bAccepted ? QStringList() : QStringList{cBadName});
        // The extension is spelled out here instead of calling GetTemplateFileName, so a change to
        // it is noticed. Nothing is put between folder and name, which relies on
        // GetTemplateFolder() ending with its separator.
        EXPECT_EQ(name, c.bAccepted ? GetTemplateFolder() + QString::fromUtf8(c.Typed) + QStringLiteral(".@zvkabc")
                                    : QStringLiteral("unchanged"));
    }
    // The test puts no template in the folder, so neither accepted name has anything to overwrite.
    EXPECT_TRUE(Questions.isEmpty());
}

// A name the list holds, in any letter case, is asked about; No keeps the dialog open, Yes takes
// it. A click on a list item copies its name.
TEST_F(TemplateDialogsTest, SaveAsTemplateAsksBeforeOverwriting)
{
    MakeTemplates({QStringLiteral("Choir"), QStringLiteral("独唱")});
    QString name;
    const bool ok = RunDialog([&] { return ExecuteSaveAsTemplate(name); },
                              [&](TDialogDriver& d)
                              {
                                  // The extra parentheses are needed because the preprocessor
                                  // splits macro arguments at commas inside braces.
                                  EXPECT_EQ(d.Items(QStringLiteral("lbTemplateFiles")), (QStringList{QStringLiteral("Choir"), QStringLiteral("独唱")}));
                                  // Differs from the listed "Choir" in case alone, so a
                                  // case-sensitive comparison would ask nothing and close the
                                  // dialog.
                                  d.SetText(QStringLiteral("ledFileName"), QStringLiteral("choir"));
                                  YesAnswer = false;
                                  d.PressEnter();
                                  EXPECT_TRUE(d.IsOpen());
                                  EXPECT_EQ(Questions, QStringList{cOverwrite});
                                  // Selecting the second item replaces the typed "choir" with
                                  // "独唱", and the OK below therefore asks a second time, about the
                                  // other name.
                                  d.SetIndex(QStringLiteral("lbTemplateFiles"), 1);
                                  EXPECT_EQ(d.Text(QStringLiteral("ledFileName")), QStringLiteral("独唱"));
                                  YesAnswer = true;
                                  d.Click(QStringLiteral("btnOK"));
                              });
    EXPECT_TRUE(ok);
    EXPECT_EQ(Questions, (QStringList{cOverwrite, cOverwrite}));
    EXPECT_EQ(name, GetTemplateFileName(QStringLiteral("独唱")));
    EXPECT_TRUE(Messages.isEmpty());
}

// "删除" deletes the file whose name the list shows, also when another window has added a
// template before it meanwhile (the folder's order moved); the item leaves the list.
TEST_F(TemplateDialogsTest, DeleteGoesByTheNameTheListShows)
{
    MakeTemplates({QStringLiteral("a"), QStringLiteral("c")});
    TrecZvk5FormInfo_SelectTemplate info;
    const bool ok = RunDialog([&] { return ExecuteSelectTemplate(info); },
                              [&](TDialogDriver& d)
                              {
                                  // Nothing is selected yet, so the button answers with the
                                  // message and deletes nothing.
                                  d.Click(QStringLiteral("btnDelete"));
                                  EXPECT_EQ(Messages, QStringList{cNoSelection});
                                  // The folder now holds a, b, c while the list still shows a, c.
                                  // Index 1 is "c" in the list but "b" in the folder, so deleting
                                  // by position would remove the wrong file.
                                  MakeTemplates({QStringLiteral("b")});
                                  d.SetIndex(QStringLiteral("lbTemplateFiles"), 1);
                                  d.Click(QStringLiteral("btnDelete"));
                                  // "b" is missing here on purpose: after a successful delete the
                                  // item is taken out and the list is not read again.
                                  EXPECT_EQ(d.Items(QStringLiteral("lbTemplateFiles")), QStringList{QStringLiteral("a")});
                                  EXPECT_EQ(d.Index(QStringLiteral("lbTemplateFiles")), -1);
                                  d.PressEsc();
                              });
    EXPECT_FALSE(ok);
    // Esc makes the dialog return false but does not bring the deleted file back.
    EXPECT_EQ(GetTemplateNameList(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

// A name no longer in the folder deletes nothing; the list is read again.
TEST_F(TemplateDialogsTest, DeleteOfANameGoneMeanwhileRefillsTheList)
{
    MakeTemplates({QStringLiteral("a"), QStringLiteral("b")});
    TrecZvk5FormInfo_SelectTemplate info;
    RunDialog([&] { return ExecuteSelectTemplate(info); },
              [&](TDialogDriver& d)
              {
                  ASSERT_TRUE(QFile::remove(GetTemplateFileName(QStringLiteral("b"))));
                  // With "b" replaced by "c", index 1 is "b" in the list and "c" in the folder.
                  // The delete must leave "c" alone and show it in the refilled list.
                  MakeTemplates({QStringLiteral("c")});
                  d.SetIndex(QStringLiteral("lbTemplateFiles"), 1);
                  d.Click(QStringLiteral("btnDelete"));
                  EXPECT_EQ(d.Items(QStringLiteral("lbTemplateFiles")), (QStringList{QStringLiteral("a"), QStringLiteral("c")}));
                  d.PressEsc();
              });
    EXPECT_EQ(GetTemplateNameList(), (QStringList{QStringLiteral("a"), QStringLiteral("c")}));
    EXPECT_TRUE(Messages.isEmpty());
}

// Deleting the last template leaves an empty list, and OK then wants a template.
TEST_F(TemplateDialogsTest, LastTemplateDeletedLeavesOkWantingOne)
{
    MakeTemplates({QStringLiteral("唯一")});
    TrecZvk5FormInfo_SelectTemplate info;
    const bool ok = RunDialog([&] { return ExecuteSelectTemplate(info); },
                              [&](TDialogDriver& d)
                              {
                                  // Enter without a selection gives the first of the two messages
                                  // expected below; OK on the emptied list gives the second.
                                  d.PressEnter();
                                  EXPECT_TRUE(d.IsOpen());
                                  d.SetIndex(QStringLiteral("lbTemplateFiles"), 0);
                                  d.Click(QStringLiteral("btnDelete"));
                                  EXPECT_TRUE(d.Items(QStringLiteral("lbTemplateFiles")).isEmpty());
                                  d.Click(QStringLiteral("btnOK"));
                                  EXPECT_TRUE(d.IsOpen());
                                  d.PressEsc();
                              });
    EXPECT_FALSE(ok);
    EXPECT_EQ(Messages, (QStringList{cNoSelection, cNoSelection}));
    EXPECT_TRUE(GetTemplateNameList().isEmpty());
    EXPECT_TRUE(info.FileName.isEmpty());
}

// OK gives the chosen template's path; one deleted behind the list's back is reported and the
// list read again.
TEST_F(TemplateDialogsTest, OkGivesTheChosenTemplate)
{
    MakeTemplates({QStringLiteral("合唱"), QStringLiteral("手机竖屏")});
    TrecZvk5FormInfo_SelectTemplate info;
    const bool ok = RunDialog([&] { return ExecuteSelectTemplate(info); },
                              [&](TDialogDriver& d)
                              {
                                  d.SetIndex(QStringLiteral("lbTemplateFiles"), 0);
                                  // The file goes after its item was selected, so the check has to
                                  // happen when OK is given and not when the list is filled.
                                  ASSERT_TRUE(QFile::remove(GetTemplateFileName(QStringLiteral("合唱"))));
                                  d.PressEnter();
                                  EXPECT_TRUE(d.IsOpen());
                                  EXPECT_EQ(d.Items(QStringLiteral("lbTemplateFiles")), QStringList{QStringLiteral("手机竖屏")});
                                  // Index 0 now means "手机竖屏", the one name left after the list was
                                  // read again.
                                  d.SetIndex(QStringLiteral("lbTemplateFiles"), 0);
                                  d.PressEnter();
                              });
    EXPECT_TRUE(ok);
    EXPECT_EQ(Messages, QStringList{QStringLiteral("不存在指定的文件！")});
    EXPECT_EQ(info.FileName, GetTemplateFileName(QStringLiteral("手机竖屏")));
}

// A name wider than the list gets the horizontal scroll bar.
TEST_F(TemplateDialogsTest, LongNamesScrollSideways)
{
    // Sixty characters of three UTF-8 bytes make 180 bytes, 188 with the extension, which stays
    // below the 255-byte limit for a name on common Linux file systems.
    MakeTemplates({QString(60, QChar(0x6A21))});
    QString name;
    RunDialog([&] { return ExecuteSaveAsTemplate(name); },
              [&](TDialogDriver& d)
              {
                  auto* list = d.Find<QListWidget>(QStringLiteral("lbTemplateFiles"));
                  ASSERT_NE(list, nullptr);
                  // The maximum is above zero when the content is wider than the viewport, so
                  // there is something to scroll to.
                  EXPECT_GT(list->horizontalScrollBar()->maximum(), 0);
                  d.PressEsc();
              });
}

} // namespace
