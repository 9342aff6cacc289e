// Extracting parts 1 and 3 of a four-part choir score of 32 systems (the choir fixture four
// times over) through the window's command, by deleting and by copying: from the dialog's
// answer to the part file saved and open.

#include "bench/BenchWindow.h"

#include "dialogs/TFormExtractParts.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace
{

// Copies of the choir's systems one after the other; its measure references moved along.
QString ChoirTimes(int ACopies)
{
    QString text;
    if (ABC_LoadDocumentFile(QStringLiteral(SOVERSE_SOURCE_DIR "/tests/data/Choir.zvkabc"), text) != dlrOK)
        return QString();
    const QStringList lines = ABC_SplitTextToLines(text);
    // A missing header gives indexOf -1, so i starts at 0, the loop never runs and the section
    // comes back empty. Otherwise it reads up to the next line starting with '.', dropping blank
    // lines so that repeated copies join without gaps.
    const auto section = [&lines](const QString& AHeader)
    {
        QStringList result;
        for (qsizetype i = lines.indexOf(AHeader) + 1; i > 0 && i < lines.size() && !lines.at(i).startsWith('.'); ++i)
            if (!lines.at(i).trimmed().isEmpty())
                result << lines.at(i);
        return result;
    };
    const QStringList voice = section(QStringLiteral(".Voice"));
    const QStringList words = section(QStringLiteral(".Words"));
    const QStringList attachments = section(QStringLiteral(".Attachments"));
    // Barlines between the two headers give the measures of one copy, which is the step by which
    // each further copy's references move.
    const int measures = int(text.mid(text.indexOf(QStringLiteral(".Voice")),
                                      text.indexOf(QStringLiteral(".Words")) - text.indexOf(QStringLiteral(".Voice")))
                                 .count(QLatin1Char('|')));
    // "@12," or "@12R": the measure of a word or attachment line.
    const QRegularExpression measure(QStringLiteral("^([^@]*@)(\\d+)"));
    // Only the number right after the first '@' changes; the text on both sides is kept. With an
    // offset of 20, "x@12R" becomes "x@32R". A line without such a number passes through
    // unchanged.
    const auto moved = [&measure](const QString& ALine, int AOffset)
    {
        const QRegularExpressionMatch m = measure.match(ALine);
        return m.hasMatch() ? m.captured(1) + QString::number(m.captured(2).toInt() + AOffset) + ALine.mid(m.capturedEnd())
                            : ALine;
    };
    QStringList out{lines.first(), QString(), QStringLiteral(".Title")};
    out << section(QStringLiteral(".Title")) << QString() << QStringLiteral(".Voice");
    for (int c = 0; c < ACopies; ++c)
        out << voice;
    out << QString() << QStringLiteral(".Words");
    for (int c = 0; c < ACopies; ++c)
        for (const QString& w : words)
            out << moved(w, c * measures);
    out << QString() << QStringLiteral(".Attachments");
    // Lines holding PartName are taken from the first copy only, so the part names are not
    // declared again for every copy.
    for (int c = 0; c < ACopies; ++c)
        for (const QString& a : attachments)
            if (c == 0 || !a.contains(QStringLiteral("PartName")))
                out << moved(a, c * measures);
    out << QString();
    return out.join(QStringLiteral("\r\n"));
}

void ExtractTwoParts(benchmark::State& state, bool bCopying)
{
    TBenchWindowOn B(ChoirTimes(4));
    if (!B.Window || !B.Window->GetSimpleBuffer())
    {
        state.SkipWithError("no window");
        return;
    }
    // Kept before the loop because a successful extraction leaves the part file open in the
    // window, and each later pass must return to this score.
    const QString score = B.Window->FileNameOpened();
    const QString part = QFileInfo(score).dir().filePath(QStringLiteral("doc_第1,3声部.zvkabc"));
    // Stands in for the dialog: indices count from 0, so {0, 2} are the parts 1 and 3 in the
    // expected file name. The hook is static and outlives this run, so failures inside the loop
    // use break, not return, to reach the reset at the end.
    TFormZvk4Main::ExtractPartsHook = [](TrecFormInfo_ExtractParts& AInfo)
    {
        AInfo.PartsToExtract = {0, 2};
        return true;
    };
    int lines = 0;
    for (auto _ : state)
    {
        // Untimed: the last pass's part file is removed and the score reopened. The first pass
        // finds the score already open.
        state.PauseTiming();
        QFile::remove(part);
        if (B.Window->FileNameOpened() != score && !B.Window->Operation_OpenFile(score))
        {
            state.SkipWithError("the score did not open");
            break;
        }
        state.ResumeTiming();
        const bool bDone = bCopying ? B.Window->Operation_ExtractParts_Method3()
                                    : B.Window->Operation_ExtractParts_Method2();
        // Success also requires the window to have switched to the expected part file.
        if (!bDone || B.Window->FileNameOpened() != part)
        {
            state.SkipWithError("no part file");
            break;
        }
        lines = B.Window->GetSimpleBuffer()->Line_GetCount();
    }
    state.counters["part_lines"] = lines;
    TFormZvk4Main::ExtractPartsHook = nullptr;
}

void BM_ExtractTwoOfFourParts_32Systems_Deleting(benchmark::State& state)
{
    ExtractTwoParts(state, false);
}

void BM_ExtractTwoOfFourParts_32Systems_Copying(benchmark::State& state)
{
    ExtractTwoParts(state, true);
}

} // namespace

// The count is fixed at two passes, so the second one goes through the removal and reopening.
BENCHMARK(BM_ExtractTwoOfFourParts_32Systems_Deleting)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ExtractTwoOfFourParts_32Systems_Copying)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char** argv)
{
    return BenchWindowMain(argc, argv);
}
