#include "dialogs/TZvk4FormQuerySave.h"
#include "dialogs/TZvk4FormViewAutoSaveFiles.h"
#include "foundation/ZvkProgramFolders.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDialog>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace
{

// Runs AAct on the modal window once it is shown.
void OnModal(const std::function<void(QWidget*)>& AAct)
{
    QTimer::singleShot(0, [AAct]() {
        if (QWidget* w = QApplication::activeModalWidget())
            AAct(w);
    });
}

TEST(QuerySaveDialog, EachButtonGivesItsModalResult)
{
    struct Case
    {
        const char* Button; // nullptr: closed with Esc
        int Result;
    };
    for (const Case& c : {Case{"保存", 6}, Case{"不保存", 7}, Case{"取消", 2}, Case{nullptr, 2}})
    {
        QString caption;
        QString text;
        OnModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            caption = box->windowTitle();
            text = box->text();
            if (!c.Button)
            {
                box->reject();
                return;
            }
            for (QAbstractButton* b : box->buttons())
                if (b->text() == QString::fromUtf8(c.Button))
                    b->click();
        });
        EXPECT_EQ(ExecuteQuerySave(nullptr), c.Result) << (c.Button ? c.Button : "Esc");
        EXPECT_EQ(caption, QStringLiteral("警告"));
        EXPECT_EQ(text, QStringLiteral("文件已修改。是否保存？"));
    }
}

TEST(ViewAutoSaveFilesDialog, ListsNewestFirstAndOkOpensTheChosenFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SetProgramFolder(dir.path());
    ASSERT_TRUE(ForceAutoSaveFolder());
    const QString older = AutoSaveFileName_Make(QStringLiteral("Song"), 5);
    const QString newer = AutoSaveFileName_Make(QStringLiteral("Other"), 1);
    const QDateTime now = QDateTime::currentDateTime();
    for (const auto& [name, age] : {std::pair{older, 60}, std::pair{newer, 0}})
    {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(name.toUtf8());
        ASSERT_TRUE(f.setFileTime(now.addSecs(-age), QFileDevice::FileModificationTime));
    }

    const QList<TrecZvkAutoSaveFileRow> rows = AutoSaveFiles_ListRows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0).FileName, newer);
    EXPECT_EQ(rows.at(1).FileName, older);
    EXPECT_EQ(rows.at(1).Size, older.toUtf8().size());
    EXPECT_EQ(rows.at(1).MD5, QString::fromLatin1(QCryptographicHash::hash(older.toUtf8(), QCryptographicHash::Md5).toHex()));

    // The second line chosen, then OK.
    OnModal([](QWidget* w) {
        auto* list = w->findChild<QTreeWidget*>();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->topLevelItemCount(), 2);
        EXPECT_EQ(list->currentItem(), list->topLevelItem(0));
        list->setCurrentItem(list->topLevelItem(1));
        qobject_cast<QDialog*>(w)->accept();
    });
    TrecZvk5FormInfo_ViewAutoSaveFiles info;
    EXPECT_TRUE(ExecuteViewAutoSaveFiles(info, nullptr));
    EXPECT_EQ(info.FileNameToOpen, older);

    OnModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    EXPECT_FALSE(ExecuteViewAutoSaveFiles(info, nullptr));
    EXPECT_TRUE(info.FileNameToOpen.isEmpty());
    SetProgramFolder(QString());
}

} // namespace
