// The standard buttons of message boxes and button boxes read in Chinese, from Qt's own
// translation and, where that file is missing, from our texts.

#include "ui/ZvkStandardButtons.h"

#include <QDialogButtonBox>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Builds the box without showing it and reads the captions from its buttons. They come back in the
// order of the list below, not in the order the box lays them out, so expected lists do not depend
// on the platform's style.
QStringList MessageBoxButtons(QMessageBox::StandardButtons AButtons)
{
    QMessageBox Box(QMessageBox::Question, QStringLiteral("询问"), QStringLiteral("是否继续？"), AButtons);
    QStringList Texts;
    for (QMessageBox::StandardButton b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Ok, QMessageBox::Cancel,
                                          QMessageBox::Close})
    {
        // A box returns null for a standard button it was not given, so a caption appears for
        // requested buttons alone.
        if (QAbstractButton* Button = Box.button(b))
            Texts << Button->text();
    }
    return Texts;
}

QStringList ButtonBoxButtons(QDialogButtonBox::StandardButtons AButtons)
{
    QDialogButtonBox Box(AButtons);
    QStringList Texts;
    // Fixes the order of the result: Ok, Cancel, Close, whatever order the flags were combined in.
    for (QDialogButtonBox::StandardButton b : {QDialogButtonBox::Ok, QDialogButtonBox::Cancel, QDialogButtonBox::Close})
    {
        if (QPushButton* Button = Box.button(b))
            Texts << Button->text();
    }
    return Texts;
}

} // namespace

TEST(StandardButtonsTest, ButtonsReadInChineseWithAndWithoutQtsTranslation)
{
    // Stays empty for the whole test, so the last case cannot find a Qt translation file in it.
    QTemporaryDir Empty;
    ASSERT_TRUE(Empty.isValid());
    struct TCase
    {
        const char* Name;
        QString Folder;
        bool bQtFile;
    };
    // The cases share one application and run in this order, so the last one also shows that our
    // texts take over after Qt's file was in use.
    const TCase Cases[] = {
        {"Qt's translation", QString(), true},
        {"Qt's folder named", QLibraryInfo::path(QLibraryInfo::TranslationsPath), true},
        {"no translation file", Empty.path(), false},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        // The result tells whether Qt's file was used; the captions checked below are the same
        // either way.
        EXPECT_EQ(StandardButtons_InstallChineseTexts(c.Folder), c.bQtFile);
        // Shown as 是(Y) and 否(N), answered with Alt+Y and Alt+N too.
        EXPECT_EQ(MessageBoxButtons(QMessageBox::Yes | QMessageBox::No),
                  (QStringList{QStringLiteral("是(&Y)"), QStringLiteral("否(&N)")}));
        EXPECT_EQ(MessageBoxButtons(QMessageBox::Ok | QMessageBox::Cancel),
                  (QStringList{QStringLiteral("确定"), QStringLiteral("取消")}));
        EXPECT_EQ(MessageBoxButtons(QMessageBox::Ok), QStringList{QStringLiteral("确定")});
        EXPECT_EQ(ButtonBoxButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Close),
                  (QStringList{QStringLiteral("确定"), QStringLiteral("取消"), QStringLiteral("关闭")}));
    }
}
