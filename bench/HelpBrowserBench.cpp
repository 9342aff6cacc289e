// The instruction browser: the parse of the instructions when the browser is built, and the
// search as the user types (the search window's list filled on every keystroke).

#include "bench/BenchMain.h"
#include "ui/TFormOperatingInstruction_Search.h"
#include "ui/TOperatingInstructionIndex.h"
#include "ui/TZvk4FormOperatingInstruction.h"
#include "ui/ZvkOperatingInstruction.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace
{

constexpr int cCategories = 23;
constexpr int cItems = 414;
constexpr int cLines = 2800;

// Instructions of the size of a full manual: 23 categories and 414 items of about 2,800 lines,
// the items' captions and texts taken in turn from our own instructions.
QStringList FullSizeInstructions()
{
    const TCategoryItems ours = OperatingInstruction_Parse(LoadStringsOfOperatingInstruction());
    QList<TCategoryItem_Level2> items;
    for (const TCategoryItem_Level1& c : ours.Items)
        items += c.Items;
    QStringList lines;
    const QString stars(56, QLatin1Char('*'));
    const QString hyphens(26, QLatin1Char('-'));
    // Text lines per item (the first items one more) so that the whole has the line count.
    const int textLines = (cLines - 3 * cCategories - 4 * cItems) / cItems;
    const int longer = cLines - 3 * cCategories - (4 + textLines) * cItems;
    int k = 0;
    for (int c = 0; c < cCategories; ++c)
    {
        lines << stars << QStringLiteral("分类") + QString::number(c + 1) << stars;
        const int count = cItems / cCategories + (c < cItems % cCategories ? 1 : 0);
        for (int i = 0; i < count; ++i, ++k)
        {
            const TCategoryItem_Level2& item = items.at(k % items.size());
            lines << hyphens << item.Caption << hyphens;
            QStringList text = item.Text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
            const int own = textLines + (k < longer ? 1 : 0);
            while (text.size() < own)
                text += text;
            lines << text.mid(0, own) << QString();
        }
    }
    return lines;
}

// The instructions written as the built-in text is: UTF-16LE with BOM, CR LF.
QString WriteInstructions(const QTemporaryDir& ADir, const QStringList& ALines)
{
    const QString name = ADir.filePath(QStringLiteral("ZvkOperatingInstruction.txt"));
    QFile f(name);
    if (f.open(QIODevice::WriteOnly))
    {
        const QString text = ALines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
        f.write("\xFF\xFE");
        f.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    }
    return name;
}

// Reading, decoding and parsing the instructions and indexing them for the search, as the
// browser does once when it is built.
void BM_InstructionsLoadAndParse(benchmark::State& state, bool bFullSize)
{
    QTemporaryDir dir;
    const QStringList lines = bFullSize ? FullSizeInstructions() : LoadStringsOfOperatingInstruction();
    OperatingInstruction_SetSourceFile(WriteInstructions(dir, lines));
    int items = 0;
    for (auto _ : state)
    {
        const TCategoryItems parsed = OperatingInstruction_Parse(LoadStringsOfOperatingInstruction());
        const TOperatingInstructionIndex index(parsed);
        benchmark::DoNotOptimize(&index);
        items = 0;
        for (const TCategoryItem_Level1& c : parsed.Items)
            items += int(c.Items.size());
    }
    OperatingInstruction_SetSourceFile(QString());
    state.counters["lines"] = double(lines.size());
    state.counters["items"] = double(items);
}

void BM_InstructionsLoadAndParse_Ours(benchmark::State& state)
{
    BM_InstructionsLoadAndParse(state, false);
}
BENCHMARK(BM_InstructionsLoadAndParse_Ours)->Unit(benchmark::kMillisecond);

void BM_InstructionsLoadAndParse_2800Lines(benchmark::State& state)
{
    BM_InstructionsLoadAndParse(state, true);
}
BENCHMARK(BM_InstructionsLoadAndParse_2800Lines)->Unit(benchmark::kMillisecond);

// One keystroke in the search window over the full-size instructions: the keyword so far is
// searched (exactly or loosely) and the list of results refilled. The keystrokes type a few
// preset keywords one character after another.
void BM_InstructionSearchPerKeystroke(benchmark::State& state)
{
    const bool bFuzzy = state.range(0) != 0;
    TZvk4FormOperatingInstruction browser(FullSizeInstructions(), nullptr);
    TFormOperatingInstruction_Search search(&browser);
    auto* combo = search.findChild<QComboBox*>(QStringLiteral("cbbKeyword"));
    auto* list = search.findChild<QListWidget*>(QStringLiteral("lbSearchResults"));
    auto* fuzzy = search.findChild<QCheckBox*>(QStringLiteral("cbFuzzySearch"));
    const QSignalBlocker quiet(fuzzy);
    fuzzy->setChecked(bFuzzy);
    QStringList typed;
    for (const QString& keyword : {QStringLiteral("输入歌词"), QStringLiteral("多声部"), QStringLiteral("纸张大小"),
                                   QStringLiteral("两个点的高低音"), QStringLiteral("播放无声")})
        for (int n = 1; n <= keyword.size(); ++n)
            typed << keyword.left(n);
    qsizetype k = 0;
    qint64 shown = 0;
    for (auto _ : state)
    {
        combo->setEditText(typed.at(k++ % typed.size()));
        search.Search(false);
        shown += list->count();
    }
    state.counters["results"] = benchmark::Counter(double(shown), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_InstructionSearchPerKeystroke)->Arg(0)->Arg(1)->ArgName("fuzzy")->Unit(benchmark::kMillisecond);

// The worst keystroke: a character nearly every item holds, so the list is refilled with
// nearly all 414 captions.
void BM_InstructionSearchPerKeystroke_NearlyEveryItem(benchmark::State& state)
{
    TZvk4FormOperatingInstruction browser(FullSizeInstructions(), nullptr);
    TFormOperatingInstruction_Search search(&browser);
    search.findChild<QComboBox*>(QStringLiteral("cbbKeyword"))->setEditText(QStringLiteral("的"));
    auto* list = search.findChild<QListWidget*>(QStringLiteral("lbSearchResults"));
    for (auto _ : state)
        search.Search(false);
    state.counters["results"] = double(list->count());
}
BENCHMARK(BM_InstructionSearchPerKeystroke_NearlyEveryItem)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    return BenchRunSpecified(argc, argv);
}
