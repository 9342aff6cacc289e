// The export driver over an older file of the target's name: a part-name list that is not one
// name per part writes nothing, in either kind of file.

#include "model/TZvk4SimpleBuffer.h"

#include "tests/support/FileBytes.h"
#include "tests/support/LaidOutScore.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iterator>

namespace
{

TEST(MusicXmlDriverTest, PartNamesNotOnePerPartKeepTheOlderFile)
{
    TLaidOutScore Score(QStringLiteral(SOVERSE_TEST_DATA_DIR "/musicxml/two_parts.zvkabc"), 96.0f);
    const TZvk4SimpleBuffer* Model = Score.Model();
    ASSERT_TRUE(Model);
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    const QByteArray Older("older file\r\n\x00\xff", 14);

    struct Case
    {
        const char* File;
        QStringList Names;
        bool bWritten;
    };
    const Case Cases[] = {
        {"one.musicxml", {QStringLiteral("S")}, false},
        {"three.musicxml", {QStringLiteral("S"), QStringLiteral("A"), QStringLiteral("B")}, false},
        {"one.mxl", {QStringLiteral("S")}, false},
        {"three.MXL", {QStringLiteral("S"), QStringLiteral("A"), QStringLiteral("B")}, false},
        // One name per part replaces the older file, in both kinds.
        {"two.musicxml", {QStringLiteral("S"), QString()}, true},
        {"two.mxl", {QStringLiteral("S"), QString()}, true},
    };
    for (const Case& c : Cases)
    {
        SCOPED_TRACE(c.File);
        const QString File = Dir.filePath(QString::fromLatin1(c.File));
        ASSERT_TRUE(WriteBytes(File, Older));
        QString Error;
        EXPECT_EQ(Model->XmlWrite_SaveToFile_FromSongOfCaret(File, QStringLiteral("T"), QString(), &c.Names, &Error),
                  c.bWritten);
        EXPECT_EQ(ReadBytes(File) == Older, !c.bWritten);
        EXPECT_EQ(Error.isEmpty(), c.bWritten) << Error.toStdString();
    }
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden).size(), qsizetype(std::size(Cases)))
        << "nothing is left beside the files";
}

} // namespace
