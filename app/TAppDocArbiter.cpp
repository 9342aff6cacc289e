/*
 * Records in one shared text index which process has which document open, and answers from it
 * whether a file may be opened here. Construction drops entries whose process or socket no longer
 * answers, NotifyOpened appends a line, and destruction removes this process's lines. Each change
 * runs as lock, Load, edit and Save, while lookups read without the lock. A failed lock or read
 * leaves the index as it was and is not reported.
 */
#include "app/TAppDocArbiter.h"
#include "app/TZvkInstanceChannel.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <limits>
#include <optional>
#include <unistd.h>

namespace
{

// After this wait the change is given up and the caller goes on without it.
constexpr int cLockTimeout_ms = 30000;
// An index larger than this is not ours to read.
constexpr qint64 cMaxIndexSize = 4 * 1024 * 1024;
constexpr int cProbeTimeout_ms = 1000;

// One instance at a time reads, changes and writes the index.
class TIndexLock
{
public:
    explicit TIndexLock(const QString& AIndexFile) : FLock(AIndexFile + QStringLiteral(".lock"))
    {
        // An older lock file counts as abandoned, so a holder should finish its probes and write
        // within 30 seconds.
        FLock.setStaleLockTime(30000);
        FLocked = FLock.tryLock(cLockTimeout_ms);
    }
    bool Locked() const { return FLocked; }

private:
    QLockFile FLock;
    bool FLocked = false;
};

} // namespace

QString TAppDocArbiter::GetIndexFile()
{
    const QString folder = TZvkInstanceChannel::RuntimeFolder();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/OpenedFiles.ini");
}

TAppDocArbiter::TAppDocArbiter(const QString& AIndexFile, const TZvkInstanceChannel& AChannel, qint64 APid)
    : FIndexFile(AIndexFile.isEmpty() ? QString() : QFileInfo(AIndexFile).absoluteFilePath()), FChannel(AChannel),
      FPID(APid > 0 ? APid : qint64(::getpid())), FHWND(quint32(FPID))
{
    PruneDeadEntries();
}

TAppDocArbiter::~TAppDocArbiter()
{
    RemoveOwnEntries();
}

bool TAppDocArbiter::ProcessExists(qint64 APid)
{
    // kill() takes zero and negative ids as process groups, and a larger number would be cut to
    // some other pid.
    if (APid <= 0 || APid > qint64(std::numeric_limits<pid_t>::max()))
        return false;
    // Signal 0 delivers nothing and only tests the target; EPERM means it runs under another user.
    return ::kill(pid_t(APid), 0) == 0 || errno == EPERM;
}

bool TAppDocArbiter::WindowExists(quint32 AOwner) const
{
    // The index writes the owner in hexadecimal, the socket name takes it in decimal: 00001234 is
    // reached as 4660.
    const QString path = FChannel.CopiesPathOf(QString::number(AOwner));
    return !path.isEmpty() && FChannel.AnswersAt(path, cProbeTimeout_ms);
}

bool TAppDocArbiter::ReadEntry(const QString& ALine, TEntry& AEntry)
{
    if (ALine.startsWith(QLatin1Char('#')) || ALine.trimmed().isEmpty())
        return false;
    // Only the first two bars separate fields, so 12|0000000C|/a|b yields the path /a|b.
    const qsizetype first = ALine.indexOf(QLatin1Char('|'));
    const qsizetype second = first < 0 ? -1 : ALine.indexOf(QLatin1Char('|'), first + 1);
    if (second < 0)
        return false;
    AEntry = TEntry();
    // A field that does not read makes the entry dead.
    bool pidOk = false;
    AEntry.Pid = ALine.left(first).toLongLong(&pidOk);
    const QString owner = ALine.mid(first + 1, second - first - 1);
    bool ownerOk = owner.size() == 8
                   && std::all_of(owner.begin(), owner.end(),
                                  [](QChar c) { return c.unicode() < 128 && std::isxdigit(c.unicode()); });
    if (ownerOk)
        AEntry.Owner = owner.toUInt(&ownerOk, 16);
    AEntry.Path = ALine.mid(second + 1);
    // A malformed entry still returns true, so pruning deletes it instead of keeping it like a
    // comment.
    AEntry.Valid = pidOk && ownerOk && AEntry.Pid > 0;
    return true;
}

bool TAppDocArbiter::IsLive(const TEntry& AEntry) const
{
    // The probe, which may wait, comes last. It also catches a pid that an unrelated program has
    // taken over.
    return AEntry.Valid && ProcessExists(AEntry.Pid) && WindowExists(AEntry.Owner);
}

bool TAppDocArbiter::Load(QStringList& ALines, bool& bExists) const
{
    ALines.clear();
    bExists = false;
    if (FIndexFile.isEmpty())
        return false;
    const QFileInfo info(FIndexFile);
    // exists() follows links and is false for a dangling one, which has to be refused below, not
    // taken for an absent index.
    if (!info.exists() && !info.isSymLink())
        return true;
    bExists = true;
    if (info.isSymLink() || !info.isFile() || info.size() > cMaxIndexSize)
        return false;
    QFile file(FIndexFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // One byte beyond the limit shows a file that grew after the size check.
    const QByteArray bytes = file.read(cMaxIndexSize + 1);
    if (bytes.size() > cMaxIndexSize)
        return false;
    const std::optional<QStringConverter::Encoding> bom = QStringConverter::encodingForData(bytes);
    QStringDecoder decoder(bom.value_or(QStringConverter::Utf8));
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return false;
    for (const QString& line : text.split(QLatin1Char('\n')))
        ALines << (line.endsWith(QLatin1Char('\r')) ? line.chopped(1) : line);
    // Save ends each line with a line feed; the empty piece after the last would otherwise add a
    // blank line per rewrite.
    if (!ALines.isEmpty() && ALines.constLast().isEmpty())
        ALines.removeLast();
    return true;
}

bool TAppDocArbiter::Save(const QStringList& ALines) const
{
    // An index left without a line says what no index says.
    if (ALines.isEmpty())
        return QFile::remove(FIndexFile);
    // The new content replaces the index only at commit, so FindOwner, which takes no lock, reads
    // the old or the new text, not half of one.
    QSaveFile file(FIndexFile);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QString& line : ALines)
        bytes += line.toUtf8() + '\n';
    if (file.write(bytes) != bytes.size())
    {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

void TAppDocArbiter::PruneDeadEntries()
{
    if (FIndexFile.isEmpty())
        return;
    const TIndexLock lock(FIndexFile);
    QStringList lines;
    bool exists = false;
    if (!lock.Locked() || !Load(lines, exists) || !exists)
        return;
    // One probe per owner.
    QHash<quint64, bool> live;
    const qsizetype before = lines.size();
    for (qsizetype i = 0; i < lines.size();)
    {
        TEntry e;
        if (!ReadEntry(lines[i], e))
        {
            ++i;
            continue;
        }
        const quint64 key = (quint64(quint32(e.Pid)) << 32) | e.Owner;
        auto it = live.find(key);
        if (it == live.end())
            it = live.insert(key, IsLive(e));
        // Valid is tested again because 12|xyz|a and 12|00000000|b share the key of pid 12, owner
        // 0.
        if (e.Valid && *it)
            ++i;
        else
            lines.removeAt(i);
    }
    if (lines.size() != before)
        Save(lines);
}

bool TAppDocArbiter::FindOwner(const QString& AFileName, quint32& AOwner, qint64& APid) const
{
    AOwner = 0;
    APid = 0;
    QStringList lines;
    bool exists = false;
    if (!Load(lines, exists))
        return false;
    for (const QString& line : lines)
    {
        TEntry e;
        // Sockets are probed only for lines that name this file, which must be given as an
        // absolute path, as AddEntry stores it.
        if (ReadEntry(line, e) && e.Path.compare(AFileName, Qt::CaseInsensitive) == 0 && IsLive(e))
        {
            AOwner = e.Owner;
            APid = e.Pid;
            return true;
        }
    }
    return false;
}

bool TAppDocArbiter::CanOpen(const QString& AFileName)
{
    PruneDeadEntries();
    quint32 owner = 0;
    qint64 pid = 0;
    // An index that cannot be read names no owner, so the file may be opened.
    return !FindOwner(AFileName, owner, pid);
}

bool TAppDocArbiter::SwitchToExisting(const QString& AFileName)
{
    quint32 owner = 0;
    qint64 pid = 0;
    if (!FindOwner(AFileName, owner, pid))
        return false;
    FChannel.SendTo(FChannel.CopiesPathOf(QString::number(owner)), TrecZvkInstanceMessage::CreateActivate());
    return true;
}

void TAppDocArbiter::NotifyOpened(const QString& AFileName)
{
    AddEntry(AFileName);
}

void TAppDocArbiter::AddEntry(const QString& AFileName)
{
    const QString path = QFileInfo(AFileName).absoluteFilePath();
    // A line holds one name.
    if (FIndexFile.isEmpty() || AFileName.isEmpty() || path.contains(QLatin1Char('\n'))
        || path.contains(QLatin1Char('\r')))
        return;
    const TIndexLock lock(FIndexFile);
    QStringList lines;
    bool exists = false;
    if (!lock.Locked() || !Load(lines, exists))
        return;
    const QString owner = QStringLiteral("%1").arg(FHWND, 8, 16, QLatin1Char('0')).toUpper();
    lines << QString::number(FPID) + QLatin1Char('|') + owner + QLatin1Char('|') + path;
    Save(lines);
}

void TAppDocArbiter::RemoveOwnEntries()
{
    if (FIndexFile.isEmpty())
        return;
    const TIndexLock lock(FIndexFile);
    QStringList lines;
    bool exists = false;
    if (!lock.Locked() || !Load(lines, exists) || !exists)
        return;
    // The bar in the prefix keeps pid 12 from removing the lines of pid 123.
    const QString own = QString::number(FPID) + QLatin1Char('|');
    const qsizetype before = lines.size();
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        if (lines[i].startsWith(own))
            lines.removeAt(i);
    if (lines.size() != before)
        Save(lines);
}
