#pragma once

// A main window for an export command: the save question answers "no", the operation hints are
// recorded and confirmed (except the ones in Declined and the "after" hint, so no file manager
// opens), and an "out" folder waits in the test's folder.

#include "app/TFormZvk4Main.h"
#include "foundation/ZvkOperationHints.h"
#include "tests/app/MainWindowFixture.h"

#include <QDir>
#include <QList>
#include <QStringList>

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
