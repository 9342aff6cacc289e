#include "app/ZvkProgram.h"

#include "app/ZvkCommandLineFile.h"
#include "tests/support/FifoProbe.h"

#include <QDir>
#include <QFile>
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

// Names go from the command line to the file system with the bytes they were given, whatever
// their encoding; only valid UTF-8 reads as text.
TEST(ProgramArgumentsTest, NamesKeepTheirBytes)
{
    const struct
    {
        const char* Name;
        QByteArray Bytes;
        bool bText;
    } cases[] = {
        {"ASCII", "song.zvkabc", true},
        {"UTF-8", "\xe5\xb0\x8f\xe6\x98\x9f\xe6\x98\x9f.zvkabc", true},
        {"four-byte UTF-8", "\xf0\x9f\x8e\xb5.zvkabc", true},
        {"Latin-1", "caf\xe9.zvkabc", false},
        {"overlong slash", "a\xc0\xaf" "b", false},
        {"encoded surrogate", "\xed\xa0\x80x", false},
        {"cut short", "x\xe5\xb0", false},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", false},
    };
    for (const auto& c : cases)
    {
        const QString name = CommandLine_DecodeName(c.Bytes);
        EXPECT_EQ(CommandLine_EncodeName(name), c.Bytes) << c.Name;
        EXPECT_EQ(CommandLine_NameIsText(name), c.bText) << c.Name;
        if (c.bText)
        {
            EXPECT_EQ(name, QString::fromUtf8(c.Bytes)) << c.Name;
        }
    }
    EXPECT_EQ(CommandLine_DisplayName(CommandLine_DecodeName("caf\xe9.zvkabc")), QStringLiteral("caf\uFFFD.zvkabc"));

    // Made absolute against the starting folder, the name still names the same bytes.
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    const QString Before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(Dir.path()));
    const QStringList Got = SoVerse_AbsoluteArguments({CommandLine_DecodeName("sub/caf\xe9.zvkabc")});
    ASSERT_TRUE(QDir::setCurrent(Before));
    ASSERT_EQ(Got.size(), 1);
    EXPECT_EQ(CommandLine_EncodeName(Got[0]), QFile::encodeName(Dir.path()) + "/sub/caf\xe9.zvkabc");
}

// Only a regular file is opened to see whether it can be read: a FIFO is never waited on.
TEST(ProgramArgumentsTest, TheKindOfAFileIsSeenWithoutOpeningIt)
{
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    const QString Fifo = Dir.filePath(QStringLiteral("pipe.zvkabc"));
    ASSERT_TRUE(MakeFifo(Fifo));
    TZvkCommandLineFileKind Kind = clfRegular;
    EXPECT_TRUE(ReturnsWithoutWaitingOn(Fifo, [&]() { Kind = CommandLine_FileKind(Fifo); }));
    EXPECT_EQ(Kind, clfNotRegular);
    EXPECT_EQ(CommandLine_FileKind(QStringLiteral("/dev/null")), clfNotRegular);
    EXPECT_EQ(CommandLine_FileKind(Dir.path()), clfFolder);
    EXPECT_EQ(CommandLine_FileKind(Dir.filePath(QStringLiteral("gone.zvkabc"))), clfMissing);
    EXPECT_EQ(CommandLine_FileKind(QString()), clfMissing);
}
