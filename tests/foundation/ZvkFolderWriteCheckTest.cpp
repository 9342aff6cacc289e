/*
 * Checks how a folder's state is told apart as writable, out of space or not writable. The plain
 * test covers ordinary folders, then starts the disabled test in a mount namespace of its own and
 * hands it a root folder through an environment variable. That inner test mounts one small tmpfs
 * for each case, brings it into the wanted state and asks for the result.
 */
#include "foundation/ZvkFolderWriteCheck.h"

#include "tests/support/MountNamespace.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

// Run by the test below in a mount namespace of its own.
TEST(FolderWriteStateOnOwnFileSystems, DISABLED_Run)
{
    // The DISABLED_ prefix keeps GoogleTest from running this by default. The root comes from the
    // starting test, and without it nothing is mounted.
    const QString root = qEnvironmentVariable("SOVERSE_TEST_MOUNT_ROOT");
    ASSERT_FALSE(root.isEmpty());
    struct Case
    {
        const char* Name;
        const char* Options;
        bool bFillData;  // one file takes all the room
        int EmptyFiles;  // empty files made first
        bool bReadOnly;
        TZvkFolderWriteState State;
    };
    // With nr_inodes=2 the root folder of the tmpfs takes one inode and the empty file the other.
    // No further file can be made although bytes are free, and that must count as lack of space,
    // not of rights.
    const Case cases[] = {
        {"room left", "size=256k", false, 0, false, fwsWritable},
        {"no room left", "size=64k", true, 0, false, fwsNoSpace},
        {"room, but no file can be made", "size=256k,nr_inodes=2", false, 1, false, fwsNoSpace},
        {"read-only", "size=256k", false, 0, true, fwsNotWritable},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        const QString folder = root + QStringLiteral("/fs%1").arg(++n);
        ASSERT_TRUE(QDir().mkpath(folder)) << c.Name;
        QString error;
        ASSERT_TRUE(MountTmpfs(folder, c.Options, error)) << c.Name << ": " << error.toStdString();
        if (c.bFillData)
        {
            ASSERT_TRUE(FillUp(folder)) << c.Name;
        }
        for (int i = 0; i < c.EmptyFiles; ++i)
        {
            QFile f(folder + QStringLiteral("/empty%1").arg(i));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << c.Name;
        }
        // The remount has to come last, as no file could be made on the file system after it.
        if (c.bReadOnly)
        {
            ASSERT_TRUE(RemountReadOnly(folder)) << c.Name;
        }
        EXPECT_EQ(FolderWriteState(folder), c.State) << c.Name;
        // A trailing slash must not change the answer.
        EXPECT_EQ(FolderWriteState(folder + QStringLiteral("/")), c.State) << c.Name;
    }
}

// A full disk is told from a folder that cannot be written: the one still lets the program
// start, the other does not.
TEST(FolderWriteState, AFullDiskIsNoLackOfRights)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("a.txt"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(FolderWriteState(dir.path()), fwsWritable);
    // Hidden files are listed too, so a probe file left behind under a dotted name would be
    // noticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({QStringLiteral("a.txt")}))
        << "the probe is removed";
    EXPECT_EQ(FolderWriteState(dir.filePath(QStringLiteral("missing"))), fwsNotWritable);
    EXPECT_EQ(FolderWriteState(file), fwsNotWritable) << "a file is no folder";
    EXPECT_EQ(FolderWriteState(QString()), fwsNotWritable);

    QProcessEnvironment env;
    env.insert(QStringLiteral("SOVERSE_TEST_MOUNT_ROOT"), dir.path());
    const TrecMountNamespaceRun run =
        RunTestInOwnMountNamespace(QStringLiteral("FolderWriteStateOnOwnFileSystems.DISABLED_Run"), env, dir.path());
    // Where the system allows no such namespace the test is skipped, and only the ordinary folder
    // checks above have been made.
    if (!run.bAvailable)
        GTEST_SKIP() << "no mount namespace of the test's own: " << run.Output.toStdString();
    EXPECT_TRUE(run.bPassed) << run.Output.toStdString();
}

} // namespace
