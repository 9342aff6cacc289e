/*
 * Tests the save question and the list of auto-saved files by running the real dialogs and acting
 * on them. RunDialog takes one lambda that opens the dialog and another that works it through a
 * TDialogDriver; texts and states are copied to locals there and checked after it closes. The save
 * question is also answered through TZvk4DialogSeam, without a dialog. The list tests share a
 * fixture that points the program folder at a temporary directory, which must happen before any
 * copy is written.
 */
#include "dialogs/TZvk4FormQuerySave.h"
#include "dialogs/TZvk4FormViewAutoSaveFiles.h"
#include "foundation/ZvkProgramFolders.h"
#include "tests/support/DialogDriver.h"
#include "ui/TZvk4DialogSeam.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFileInfo>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <tuple>

namespace
{

// Enter must give the same result as the save button (6) and Esc the same as cancel (2). Each row
// opens a fresh dialog and also checks its texts.
TEST(QuerySaveDialog, TextsAndEachWayToCloseGiveItsModalResult)
{
    struct TrecCase
    {
        const char* Action; // a button's text, or "Enter" / "Esc"
        int Result;
    };
    for (const TrecCase& c : {TrecCase{"保存", 6}, TrecCase{"不保存", 7}, TrecCase{"取消", 2}, TrecCase{"Enter", 6},
                              TrecCase{"Esc", 2}})
    {
        SCOPED_TRACE(c.Action);
        QString caption, text;
        QStringList buttons;
        // No row expects -1, so a dialog that never ran cannot pass.
        int result = -1;
        RunDialog(
            [&] {
                // The modal result is an int and leaves through the capture; the lambda itself
                // just returns true.
                result = ExecuteQuerySave(nullptr);
                return true;
            },
            [&](TDialogDriver& D) {
                caption = D.Caption();
                text = D.Form<TZvk4FormQuerySave>()->lblHint->text();
                // findChildren follows the object tree, not the screen, so the expected list
                // depends on the order in which the buttons were added.
                for (QPushButton* b : D.Widget()->findChildren<QPushButton*>())
                    buttons << b->text();
                const QString action = QString::fromUtf8(c.Action);
                if (action == QLatin1String("Enter"))
                    D.PressEnter();
                else if (action == QLatin1String("Esc"))
                    D.PressEsc();
                else
                    D.Click(action);
            });
        EXPECT_EQ(result, c.Result);
        EXPECT_EQ(caption, QStringLiteral("警告"));
        EXPECT_EQ(text, QStringLiteral("文件已修改。是否保存？"));
        EXPECT_EQ(buttons, QStringList({"保存", "不保存", "取消"}));
    }
}

// With bOK true the stored record is the result; with bOK false the result is 2 even though the
// record holds 7.
TEST(QuerySaveDialog, AnAnswerInTheSeamGivesItsModalResult)
{
    const QString form = QStringLiteral("TZvk4FormQuerySave");
    for (const auto& [record, bOK, expected] : {std::tuple{7, true, 7}, std::tuple{6, true, 6}, std::tuple{7, false, 2}})
    {
        TZvk4DialogSeam::SetAnswer(form, TrecZvk4FormInfo_QuerySave{record}, bOK);
        int result = -1;
        EXPECT_TRUE(RunWithoutDialog([&] {
            result = ExecuteQuerySave(nullptr);
            return true;
        }));
        EXPECT_EQ(result, expected) << record << bOK;
    }
    // Answers are stored under the form's name outside this test, so the last one is removed
    // before other tests use the form.
    TZvk4DialogSeam::Clear(form);
}

// Gives each test an empty auto-save folder of its own inside a temporary directory.
class ViewAutoSaveFilesDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no copies are written
        // without a valid folder.
        ASSERT_TRUE(FDir.isValid());
        SetProgramFolder(FDir.path());
        ASSERT_TRUE(ForceAutoSaveFolder());
    }
    // The program folder setting outlives the fixture while FDir is deleted with it, so the
    // temporary path must not remain set.
    void TearDown() override { SetProgramFolder(QString()); }

    // A copy AAge_s seconds old holding its own name.
    static QString Copy(const QString& ADoc, int ANumber, int AAge_s)
    {
        // The name is a full path and also becomes the content, so size and MD5 differ between
        // files and can be worked out from the path alone.
        const QString name = AutoSaveFileName_Make(ADoc, ANumber);
        QFile f(name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(name.toUtf8());
        // Buffered data written after the next line would renew the modification time, so it has
        // to reach the file first.
        f.flush();
        EXPECT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-AAge_s), QFileDevice::FileModificationTime));
        return name;
    }

    // Bundles the four detail labels so that one comparison covers them all.
    struct TrecShown
    {
        QString Span, Time, Size, MD5;
        bool operator==(const TrecShown&) const = default;
    };
    static TrecShown Shown(TZvk4FormViewAutoSaveFiles* F)
    {
        return {F->lblEditTime_Span->text(), F->lblLastEditTime->text(), F->lblFileSize->text(), F->lblMD5->text()};
    }

    // Removes the directory and its copies when the fixture is destroyed.
    QTemporaryDir FDir;
};

TEST_F(ViewAutoSaveFilesDialog, ListsNewestFirstShowsTheChosenAndOpensIt)
{
    // Written first yet expected second, so the order comes from the file times and not from
    // creation. Its age of 3 * 3600 seconds is shown as 3 hours, the 120 seconds of the other as 2
    // minutes.
    const QString older = Copy(QStringLiteral("Song"), 5, 3 * 3600);
    const QString newer = Copy(QStringLiteral("Other"), 1, 120);
    // Read back from the file, so the expected text matches the time the file system actually
    // stored.
    const QDateTime olderTime = QFileInfo(older).lastModified();

    QStringList names;
    TrecShown first, second;
    TrecZvk5FormInfo_ViewAutoSaveFiles info;
    EXPECT_TRUE(RunDialog([&] { return ExecuteViewAutoSaveFiles(info, nullptr); },
                          [&](TDialogDriver& D) {
                              auto* F = D.Form<TZvk4FormViewAutoSaveFiles>();
                              for (int i = 0; i < F->lbFiles->count(); ++i)
                                  names << F->lbFiles->item(i)->text();
                              EXPECT_EQ(F->lbFiles->currentRow(), 0);
                              first = Shown(F);
                              // The labels are read directly after the row changes, so they must
                              // follow the selection at once.
                              F->lbFiles->setCurrentRow(1);
                              second = Shown(F);
                              D.Click(QStringLiteral("打开选中的文件"));
                          }));
    // The list shows the document name with a two-digit number, while the record receives the full
    // path.
    EXPECT_EQ(names, QStringList({"Other.01", "Song.05"}));
    EXPECT_EQ(first.Span, QStringLiteral("2分钟前"));
    EXPECT_EQ(first.Size, QStringLiteral("%1字节").arg(newer.toUtf8().size()));
    EXPECT_EQ(second, (TrecShown{QStringLiteral("3小时前"), olderTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                                 QStringLiteral("%1字节").arg(older.toUtf8().size()),
                                 QString::fromLatin1(QCryptographicHash::hash(older.toUtf8(), QCryptographicHash::Md5).toHex())}));
    EXPECT_EQ(info.FileNameToOpen, older);

    // Enter closes with OK and no file; Esc cancels.
    EXPECT_TRUE(RunDialog([&] { return ExecuteViewAutoSaveFiles(info, nullptr); },
                          [](TDialogDriver& D) { D.PressEnter(); }));
    // The record still held the older file from the first run, so an empty name proves that this
    // run cleared it.
    EXPECT_TRUE(info.FileNameToOpen.isEmpty());
    EXPECT_FALSE(RunDialog([&] { return ExecuteViewAutoSaveFiles(info, nullptr); },
                           [](TDialogDriver& D) { D.PressEsc(); }));
    EXPECT_TRUE(info.FileNameToOpen.isEmpty());
}

// A file deleted after the list was filled still has its row; choosing it must leave the details
// of the previous file in place.
TEST_F(ViewAutoSaveFilesDialog, AFileGoneWhileListedShowsNothingNew)
{
    // The older of the two, so it sits in row 1 and is not the one selected at the start.
    const QString gone = Copy(QStringLiteral("Song"), 2, 3 * 3600);
    Copy(QStringLiteral("Other"), 1, 120);
    TrecShown before, after;
    TrecZvk5FormInfo_ViewAutoSaveFiles info;
    EXPECT_FALSE(RunDialog([&] { return ExecuteViewAutoSaveFiles(info, nullptr); },
                           [&](TDialogDriver& D) {
                               auto* F = D.Form<TZvk4FormViewAutoSaveFiles>();
                               before = Shown(F);
                               ASSERT_TRUE(QFile::remove(gone));
                               F->lbFiles->setCurrentRow(1);
                               after = Shown(F);
                               D.PressEsc();
                           }));
    EXPECT_EQ(before.Span, QStringLiteral("2分钟前"));
    EXPECT_EQ(after, before);
}

// With no row to choose, the open button must neither close the dialog nor set a file name.
TEST_F(ViewAutoSaveFilesDialog, AnEmptyFolderShowsDashesAndOpensNothing)
{
    QStringList texts;
    int count = -1;
    bool bStillOpen = false;
    TrecZvk5FormInfo_ViewAutoSaveFiles info;
    EXPECT_FALSE(RunDialog([&] { return ExecuteViewAutoSaveFiles(info, nullptr); },
                           [&](TDialogDriver& D) {
                               auto* F = D.Form<TZvk4FormViewAutoSaveFiles>();
                               count = F->lbFiles->count();
                               const TrecShown s = Shown(F);
                               texts = {s.Span, s.Time, s.Size, s.MD5};
                               D.Click(QStringLiteral("打开选中的文件"));
                               // Recorded before Esc, which is what finally ends the dialog and
                               // makes the run return false.
                               bStillOpen = D.IsOpen();
                               D.PressEsc();
                           }));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(texts, QStringList({"---", "---", "---", "---"}));
    EXPECT_TRUE(bStillOpen);
    EXPECT_TRUE(info.FileNameToOpen.isEmpty());
}

// Labels and buttons are found by object name, so renaming one in the form breaks this test even
// if its text is unchanged.
TEST_F(ViewAutoSaveFilesDialog, Texts)
{
    QString caption;
    QStringList texts;
    TrecZvk5FormInfo_ViewAutoSaveFiles info;
    RunDialog([&] { return ExecuteViewAutoSaveFiles(info, nullptr); },
              [&](TDialogDriver& D) {
                  caption = D.Caption();
                  for (const char* name : {"lblFiles", "lblLastEditTime_Caption", "lblFileSize_Caption", "lblMD5_Caption",
                                           "lblNote"})
                      texts << D.Find<QLabel>(QString::fromLatin1(name))->text();
                  for (const char* name : {"btnOpen", "btnCancel"})
                      texts << D.Text(QString::fromLatin1(name));
                  D.PressEsc();
              });
    EXPECT_EQ(caption, QStringLiteral("查看自动保存的文件"));
    EXPECT_EQ(texts, QStringList({"自动保存的文件列表(按时间排序)：", "上次保存时间：", "文件大小：", "MD5：",
                                  "文件列表按照时间排序。\n最近的文件排在最前面。", "打开选中的文件", "取消"}));
}

} // namespace
