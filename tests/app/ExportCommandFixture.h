#pragma once

// A main window for an export command: the save question answers "no", the operation hints are
// recorded and confirmed (except the ones in Declined and the "after" hint, so no file manager
// opens), and an "out" folder waits in the test's folder.

#include "app/TFormZvk4Main.h"
#include "foundation/ZvkOperationHints.h"
#include "model/TZvk4SimpleBuffer.h"
#include "tests/app/MainWindowFixture.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QStringList>

#include <gtest/gtest.h>

class TExportCommandFixture : public TMainWindowFixture
{
protected:
    explicit TExportCommandFixture(TZvk4OperationHintType AAfter) : FAfter(AAfter) {}

    void SetUp() override
    {
        TMainWindowFixture::SetUp();
        TFormZvk4Main::QuerySaveHook = []() { return 7; };
        TFormZvk4Main::OperationHintHook = [this](TZvk4OperationHintType AType, const QString& ADetail)
        {
            Hints << AType;
            HintDetails << ADetail;
            return AType != FAfter && !Declined.contains(AType);
        };
        ASSERT_TRUE(QDir(FDir.path()).mkpath(QStringLiteral("out")));
        OutDir = FDir.filePath(QStringLiteral("out"));
    }

    // An activated window on the file; nullptr for no file.
    TFormZvk4Main* OpenFile(const QString& AFile)
    {
        if (AFile.isEmpty())
            return nullptr;
        TFormZvk4Main* w = Create({AFile});
        w->FormActivate();
        Messages.clear();
        return w;
    }

    // An activated window on a fresh copy of the three-page fixture in the test's folder; nullptr
    // when the copy failed or the fixture no longer spans three pages.
    TFormZvk4Main* OpenThreePages()
    {
        const QString file = FDir.filePath(QStringLiteral("three_pages.zvkabc"));
        QFile::remove(file);
        if (!QFile::copy(QStringLiteral(SOVERSE_TEST_DATA_DIR "/export/three_pages.zvkabc"), file))
        {
            ADD_FAILURE() << "cannot copy the three-page fixture";
            return nullptr;
        }
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        TFormZvk4Main* w = OpenFile(file);
        if (!w->GetSimpleBuffer() || w->GetSimpleBuffer()->GetPagesCount() != 3)
        {
            ADD_FAILURE() << "the fixture must span three pages";
            return nullptr;
        }
        return w;
    }

    void ClearRecords()
    {
        Hints.clear();
        HintDetails.clear();
        Messages.clear();
        DialogTitles.clear();
        DialogInits.clear();
    }

    QString OutDir;
    QList<TZvk4OperationHintType> Hints;
    QStringList HintDetails;
    QList<TZvk4OperationHintType> Declined;

private:
    TZvk4OperationHintType FAfter;
};
