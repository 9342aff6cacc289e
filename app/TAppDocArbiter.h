#pragma once

#include <QString>
#include <QStringList>

#include <QtGlobal>

class TZvkInstanceChannel;

// Keeps a document open in one instance only. Every instance records the documents it opened
// in an index shared by the user's instances, one line "pid|OWNER|path" each (OWNER: the 8
// upper-case hexadecimal digits of the process id whose copies socket on the channel reaches
// the owner). Comments ("#"), blank lines and lines of fewer than three fields are kept as they
// are. Each read-change-write of the index holds a lock file beside it and replaces the file
// whole, so instances acting at once lose no line. An index that cannot be read holds nothing
// and is never rewritten; one left without any line is removed.
class TAppDocArbiter
{
public:
    // "OpenedFiles.ini" in the user's private runtime folder; empty when there is none.
    static QString GetIndexFile();

    // Prunes the index. APid is the process id this instance records (its own by default).
    TAppDocArbiter(const QString& AIndexFile, const TZvkInstanceChannel& AChannel, qint64 APid = 0);
    // Removes this instance's entries.
    ~TAppDocArbiter();
    TAppDocArbiter(const TAppDocArbiter&) = delete;
    TAppDocArbiter& operator=(const TAppDocArbiter&) = delete;

    const QString& IndexFile() const { return FIndexFile; }
    qint64 Pid() const { return FPID; }

    // False when a live instance holds the file (the path compared without regard to case).
    bool CanOpen(const QString& AFileName);
    // Asks the live owner of the file to come forward; false when there is none.
    bool SwitchToExisting(const QString& AFileName);
    // Records the file for this instance.
    void NotifyOpened(const QString& AFileName);

    // The process runs.
    static bool ProcessExists(qint64 APid);
    // An instance of this user answers on the copies socket named after AOwner.
    bool WindowExists(quint32 AOwner) const;

private:
    struct TEntry
    {
        qint64 Pid = 0;
        quint32 Owner = 0;
        QString Path;
        bool Valid = false;
    };
    // The entry a line holds; false for a comment, a blank line or fewer than three fields.
    static bool ReadEntry(const QString& ALine, TEntry& AEntry);
    bool IsLive(const TEntry& AEntry) const;

    // The index's lines; false when it exists but cannot be read as text (then it stays as is).
    bool Load(QStringList& ALines, bool& bExists) const;
    bool Save(const QStringList& ALines) const;
    void PruneDeadEntries();
    void AddEntry(const QString& AFileName);
    void RemoveOwnEntries();
    bool FindOwner(const QString& AFileName, quint32& AOwner, qint64& APid) const;

    QString FIndexFile;
    const TZvkInstanceChannel& FChannel;
    qint64 FPID;
    quint32 FHWND;
};
