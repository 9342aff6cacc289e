#pragma once

// What the export benchmarks share: a host that answers the save dialog with a target and
// confirms every notice, and the process's resident memory to measure an export's peak.

#include "io/ZvkExportCommon.h"

#include <QByteArray>
#include <QFile>
#include <QString>

// The save dialog answers ATarget, every hint is confirmed, and a message is kept in Message.
class TBenchExportHost : public IZvkExportHost
{
public:
    explicit TBenchExportHost(const QString& ATarget = QString()) : FTarget(ATarget) {}
    bool OperationHint(TZvk4OperationHintType, const QString&) override { return true; }
    bool CheckBeforeExportOrPrint() override { return true; }
    QString AskSaveFileName(const TrecZvkExportSaveDialog&) override { return FTarget; }
    void ShowMessage(const QString& AText) override
    {
        Message = AText;
        bShown = true;
    }
    void AutoSaveNow() override {}
    void ShowWaitPanel(const QString&) override {}
    void HideWaitPanel() override {}
    void RedrawAll() override {}
    void ShowFileInFolder(const QString&) override {}
    QString Message;
    bool bShown = false;

private:
    QString FTarget;
};

// A line "Name:   1234 kB" of /proc/self/status ("VmRSS", "VmHWM"), in kB; -1 when missing.
inline double BenchExport_StatusKB(const char* AName)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1.0;
    const QByteArray Key = QByteArray(AName) + ':';
    for (const QByteArray& Line : f.readAll().split('\n'))
        if (Line.startsWith(Key))
            return Line.mid(Key.size()).trimmed().split(' ').value(0).toDouble();
    return -1.0;
}

// Resets the high-water mark of the resident memory to the present level.
inline bool BenchExport_ResetPeakRss()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}
