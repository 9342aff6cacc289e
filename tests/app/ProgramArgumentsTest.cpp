#include "app/ZvkProgram.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A document named relative to where the program was started is still found after start-up
// has moved into the program folder.
TEST(ProgramArgumentsTest, RelativeNamesAreTakenFromTheStartingFolder)
{
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    const QString Before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(Dir.path()));
    const QStringList Got = SoVerse_AbsoluteArguments({QStringLiteral("demo/小星星.zvkabc"), QStringLiteral("/x/y.zvkabc")});
    ASSERT_TRUE(QDir::setCurrent(Before));
    ASSERT_EQ(Got.size(), 2);
    EXPECT_EQ(Got[0], QDir(Dir.path()).filePath(QStringLiteral("demo/小星星.zvkabc")));
    EXPECT_EQ(Got[1], QStringLiteral("/x/y.zvkabc"));
    EXPECT_TRUE(SoVerse_AbsoluteArguments({}).isEmpty());
}
