// Feeds the MusicXML import mutated files and compiles what it makes:
//   soverse_fuzz_musicxml SEED COUNT FILE_OR_FOLDER...
// Each input is one of the given files (".musicxml"/".xml", folders searched for them) changed by
// one to four mutations: bytes overwritten, inserted or cut; an element removed, doubled or
// moved; a number or attribute value replaced by an extreme one; or written as a compressed
// archive with odd entries (wrong or missing container, the score in a subfolder, several
// scores, stored or cut short). Every input goes through both readings, the conversion and a
// compile; the sanitizers catch faults. Prints the count of inputs, how many imported and built,
// and the slowest input of at most 100 KB by CPU time, which is kept in the working folder as
// "musicxml-fuzz-slowest-SEED.*" (each input over a second as "musicxml-fuzz-slow-SEED-N.*");
// exit 1 when one of those took more than a second.

#include "document/TZvk4ABCBuffer.h"
#include "io/musicxml/ZvkMusicXmlImport.h"
#include "model/TZvk4SimpleBuffer.h"
#include "tests/tools/tool_fuzz.h"
#include "tests/tools/tool_program_setting.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <zip.h>

#include <algorithm>
#include <cstdio>

namespace {

void MutateBytes(QByteArray& A, TRandom& R)
{
    const int n = 1 + Pick(R, 8);
    for (int i = 0; i < n && !A.isEmpty(); ++i)
    {
        const int At = Pick(R, int(A.size()));
        switch (Pick(R, 3))
        {
        case 0:
            A[At] = char(Pick(R, 256));
            break;
        case 1:
            A.insert(At, QByteArray(1 + Pick(R, 4), char(Pick(R, 256))));
            break;
        default:
            A.remove(At, 1 + Pick(R, 16));
        }
    }
}

// The span of a random element with its closing tag, or false.
bool RandomElement(const QByteArray& A, TRandom& R, qsizetype& AStart, qsizetype& AEnd)
{
    static const QRegularExpression Open(QStringLiteral("<([a-zA-Z][\\w-]*)[^>/]*>"));
    const QString Text = QString::fromUtf8(A);
    QList<QRegularExpressionMatch> Tags;
    for (auto it = Open.globalMatch(Text); it.hasNext();)
        Tags << it.next();
    if (Tags.isEmpty())
        return false;
    const QRegularExpressionMatch& m = Tags[Pick(R, int(Tags.size()))];
    const qsizetype Close = Text.indexOf(QStringLiteral("</") + m.captured(1) + QLatin1Char('>'), m.capturedEnd());
    if (Close < 0)
        return false;
    // Back to bytes: offsets of the UTF-8 text.
    AStart = Text.left(m.capturedStart()).toUtf8().size();
    AEnd = Text.left(Close + m.captured(1).size() + 3).toUtf8().size();
    return true;
}

void MutateElement(QByteArray& A, TRandom& R)
{
    qsizetype Start = 0, End = 0;
    if (!RandomElement(A, R, Start, End))
        return MutateBytes(A, R);
    const QByteArray Element = A.mid(Start, End - Start);
    switch (Pick(R, 3))
    {
    case 0:
        A.remove(Start, End - Start);
        break;
    case 1:
        for (int i = Pick(R, 3); i >= 0; --i)
            A.insert(End, Element);
        break;
    default:
    {
        qsizetype To = 0, ToEnd = 0;
        A.remove(Start, End - Start);
        if (RandomElement(A, R, To, ToEnd))
            A.insert(Pick(R, 2) ? To : ToEnd, Element);
    }
    }
}

void MutateValue(QByteArray& A, TRandom& R)
{
    static const QRegularExpression Value(QStringLiteral(">([^<>]{1,40})</|=\"([^\"]*)\""));
    static const char* const Extremes[] = {"0", "-1", "1", "2", "3", "7", "-7", "8", "24", "1000000", "2147483647",
                                           "-2147483648", "4294967296", "99999999999999999999", "1e308", "-1e308",
                                           "NaN", "inf", "0.0001", "", " ", "abc", "yes", "no", "start", "stop",
                                           "1, 2", "|$", "\r\n.Attachments\r\n", "9999"};
    const QString Text = QString::fromUtf8(A);
    QList<QRegularExpressionMatch> Values;
    for (auto it = Value.globalMatch(Text); it.hasNext();)
        Values << it.next();
    if (Values.isEmpty())
        return MutateBytes(A, R);
    const QRegularExpressionMatch& m = Values[Pick(R, int(Values.size()))];
    const int Group = m.capturedStart(1) >= 0 ? 1 : 2;
    QString New = QString::fromUtf8(Extremes[Pick(R, int(std::size(Extremes)))]);
    if (Pick(R, 4) == 0)
        New = QString::number(qint64(R() % 200001) - 100000);
    const QString Result = Text.left(m.capturedStart(Group)) + New + Text.mid(m.capturedEnd(Group));
    A = Result.toUtf8();
}

// A compressed file of the score with odd entries; false when it could not be written.
bool WriteArchive(const QString& AFile, const QByteArray& AScore, TRandom& R)
{
    int Error = 0;
    zip_t* z = zip_open(QFile::encodeName(AFile).constData(), ZIP_CREATE | ZIP_TRUNCATE, &Error);
    if (!z)
        return false;
    const QByteArray Folder = Pick(R, 2) ? QByteArray() : QByteArray("music/");
    const QByteArray Name = Folder + (Pick(R, 2) ? "score.xml" : "score.musicxml");
    QList<std::pair<QByteArray, QByteArray>> Entries;
    const int Container = Pick(R, 4);
    if (Container != 0)
        Entries << std::pair(QByteArray("META-INF/container.xml"),
                             QByteArray("<?xml version=\"1.0\"?><container><rootfiles><rootfile full-path=\"") +
                                 (Container == 1 ? QByteArray("elsewhere.xml") : Name) +
                                 "\"/></rootfiles></container>");
    Entries << std::pair(Name, AScore);
    if (Pick(R, 4) == 0)
        Entries << std::pair(QByteArray("second.musicxml"), AScore.left(AScore.size() / 2));
    if (Pick(R, 2))
        std::swap(Entries.front(), Entries.back());
    bool bOk = true;
    for (const auto& [EntryName, Data] : Entries)
    {
        zip_source_t* s = zip_source_buffer(z, Data.constData(), zip_uint64_t(Data.size()), 0);
        const zip_int64_t i = s ? zip_file_add(z, EntryName.constData(), s, ZIP_FL_OVERWRITE) : -1;
        if (i < 0)
        {
            zip_source_free(s);
            bOk = false;
            break;
        }
        zip_set_file_compression(z, zip_uint64_t(i), Pick(R, 2) ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    }
    if (!bOk || zip_close(z) != 0)
    {
        zip_discard(z);
        return false;
    }
    // Now and then the archive itself is damaged.
    if (Pick(R, 4) == 0)
    {
        QFile f(AFile);
        if (!f.open(QIODevice::ReadWrite))
            return false;
        QByteArray Bytes = f.readAll();
        if (Pick(R, 2))
            Bytes.truncate(Pick(R, int(Bytes.size())));
        else
            MutateBytes(Bytes, R);
        f.resize(0);
        f.seek(0);
        f.write(Bytes);
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication App(argc, argv);
    if (argc < 4)
    {
        std::fprintf(stderr, "usage: soverse_fuzz_musicxml SEED COUNT FILE_OR_FOLDER...\n");
        return 2;
    }
    const quint64 Seed = QByteArray(argv[1]).toULongLong();
    const int Count = QByteArray(argv[2]).toInt();
    QList<QByteArray> Fixtures;
    for (int a = 3; a < argc; ++a)
    {
        const QString Path = QString::fromLocal8Bit(argv[a]);
        QStringList Files;
        if (QFileInfo(Path).isDir())
            for (QDirIterator it(Path, {QStringLiteral("*.musicxml"), QStringLiteral("*.xml")}, QDir::Files,
                                 QDirIterator::Subdirectories);
                 it.hasNext();)
                Files << it.next();
        else
            Files << Path;
        Files.sort();
        for (const QString& f : Files)
        {
            QFile In(f);
            if (In.open(QIODevice::ReadOnly) && !f.contains(QLatin1String("/schema/")))
                Fixtures << In.readAll();
        }
    }
    QTemporaryDir Dir;
    if (Fixtures.isEmpty() || !Dir.isValid())
    {
        std::fprintf(stderr, "no fixtures\n");
        return 2;
    }

    const TToolProgramSetting Setting;

    TRandom R(Seed);
    TrecImportXmlFileOptions Options;
    Options.Initialize();
    int Imported = 0, Built = 0, Slow = 0;
    qint64 SlowestMs = 0, SlowestBytes = 0;
    int SlowestIndex = -1;
    qint64 WallMs = 0;
    for (int n = 0; n < Count; ++n)
    {
        QByteArray Data = Fixtures[Pick(R, int(Fixtures.size()))];
        for (int m = Pick(R, 4); m >= 0; --m)
        {
            switch (Pick(R, 3))
            {
            case 0:
                MutateBytes(Data, R);
                break;
            case 1:
                MutateElement(Data, R);
                break;
            default:
                MutateValue(Data, R);
            }
        }
        const bool bArchive = Pick(R, 5) == 0;
        const QString File = Dir.filePath(bArchive ? QStringLiteral("in.mxl") : QStringLiteral("in.musicxml"));
        QFile::remove(File);
        if (bArchive)
        {
            if (!WriteArchive(File, Data, R))
                continue;
        }
        else
        {
            QFile Out(File);
            if (!Out.open(QIODevice::WriteOnly) || Out.write(Data) != Data.size())
                continue;
        }
        const qint64 Bytes = QFileInfo(File).size();
        QElapsedTimer Timer;
        Timer.start();
        const qint64 CpuStart = CpuNs();
        QStringList Lines;
        if (MusicXml_ImportFileToText(File, Options, Lines) == mxiOK)
        {
            ++Imported;
            TZvk4ABCBuffer Doc(Lines.join(QLatin1Char('\r')));
            TZvk4SimpleBuffer Model(&Doc);
            Built += Model.BuildFailed() ? 0 : 1;
        }
        // The work's own time: on a busy machine the wall clock also counts other programs.
        const qint64 Ms = (CpuNs() - CpuStart) / 1'000'000;
        WallMs = std::max(WallMs, Timer.elapsed());
        if (Bytes <= 100 * 1024)
        {
            const QString Suffix = QLatin1Char('.') + QFileInfo(File).suffix();
            if (Ms > SlowestMs)
            {
                SlowestMs = Ms;
                SlowestBytes = Bytes;
                SlowestIndex = n;
                // The slowest input so far is kept beside the run.
                const QString Kept = QStringLiteral("musicxml-fuzz-slowest-%1").arg(Seed);
                for (const char* e : {".musicxml", ".mxl"})
                    QFile::remove(Kept + QLatin1String(e));
                QFile::copy(File, Kept + Suffix);
            }
            if (Ms > 1000)
            {
                ++Slow;
                QFile::copy(File, QStringLiteral("musicxml-fuzz-slow-%1-%2").arg(Seed).arg(n) + Suffix);
            }
        }
    }
    std::printf("%d inputs (seed %llu): %d imported, %d built; slowest of up to 100 KB: input %d, %lld ms CPU (%lld bytes); "
                "over 1 s: %d; longest wall time of any input: %lld ms\n",
                Count, static_cast<unsigned long long>(Seed), Imported, Built, SlowestIndex,
                static_cast<long long>(SlowestMs), static_cast<long long>(SlowestBytes), Slow,
                static_cast<long long>(WallMs));
    return Slow == 0 ? 0 : 1;
}
