#include "foundation/TQXMyUtilsVCL.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

template <typename T> T* FindTopLevel()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible())
            return t;
    return nullptr;
}

} // namespace

// Choosing an existing file in the save dialog asks before overwriting it.
TEST(MyUtilsVCLDialogsTest, SaveDialogAsksBeforeOverwriting)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString existing = dir.filePath(QStringLiteral("song.zvkabc"));
    {
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    for (const bool bAnswerYes : {false, true})
    {
        QString question;
        bool dialogSeen = false;
        // The dialog picks the file; then its question is answered.
        QTimer::singleShot(100, [&]() {
            auto* dialog = FindTopLevel<QFileDialog>();
            if (!dialog)
                return;
            dialogSeen = dialog->objectName() == QLatin1String("SaveFileDialog");
            QTimer::singleShot(100, [&, dialog]() {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (box)
                {
                    question = box->text();
                    box->button(bAnswerYes ? QMessageBox::Yes : QMessageBox::No)->click();
                }
                if (!bAnswerYes)
                    dialog->reject();
            });
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(edit, nullptr);
            edit->setText(QStringLiteral("song.zvkabc"));
            QMetaObject::invokeMethod(dialog, "accept");
        });
        const QString chosen = TQXMyUtilsVCL::SaveFileDialogByFilter(dir.path(), QString(),
                                                                     QStringLiteral("SoVerse (*.zvkabc)"),
                                                                     QStringLiteral("文档另存为"));
        EXPECT_TRUE(dialogSeen);
        EXPECT_FALSE(question.isEmpty()) << "the dialog asked";
        EXPECT_EQ(chosen, bAnswerYes ? existing : QString());
    }
}
