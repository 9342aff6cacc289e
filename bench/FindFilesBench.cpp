// Find files over a generated tree of 100,000 files in 10,000 folders (100 folders of 99
// sub-folders each, ten files in every folder, one in ten a document), searched for documents whose names hold "曲7"; the tree is made once and searched
// with a warm file cache. The loose name match alone over names of 16 to 4,096 characters should
// grow linearly with the name (the reported complexity).

#include "bench/BenchMain.h"

#include "foundation/ZvkFindFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

constexpr int cTopFolders = 100;
constexpr int cSubFolders = 99;
constexpr int cFilesPerFolder = 10;

bool WriteEmpty(const QString& AFile)
{
    QFile f(AFile);
    return f.open(QIODevice::WriteOnly);
}

// Ten files in a folder: one document, the others of other kinds.
bool FillFolder(const QString& AFolder, int AIndex)
{
    static const char* const exts[] = {".zvkabc", ".txt", ".mp3", ".png", ".pdf",
                                       ".docx",   ".mid", ".mp4", ".jpg", ".zip"};
    for (int i = 0; i < cFilesPerFolder; ++i)
        if (!WriteEmpty(AFolder + QStringLiteral("/曲谱%1_%2").arg(AIndex).arg(i) + QString::fromLatin1(exts[i])))
            return false;
    return true;
}

// The tree, made on first use; nullptr when it cannot be written.
const QTemporaryDir* Tree(int& AFiles, int& AFolders)
{
    static std::unique_ptr<QTemporaryDir> tree;
    static int files = 0;
    static int folders = 0;
    if (!tree)
    {
        tree = std::make_unique<QTemporaryDir>();
        if (!tree->isValid())
            return nullptr;
        int index = 0;
        for (int t = 0; t < cTopFolders; ++t)
        {
            const QString top = tree->filePath(QStringLiteral("目录%1").arg(t));
            if (!QDir().mkpath(top))
                return nullptr;
            ++folders;
            if (!FillFolder(top, index++))
                return nullptr;
            files += cFilesPerFolder;
            for (int s = 0; s < cSubFolders; ++s)
            {
                const QString sub = top + QStringLiteral("/子目录%1").arg(s);
                if (!QDir().mkpath(sub) || !FillFolder(sub, index++))
                    return nullptr;
                ++folders;
                files += cFilesPerFolder;
            }
        }
    }
    AFiles = files;
    AFolders = folders;
    return tree.get();
}

void BM_FindFiles_DocumentsByNameInTree(benchmark::State& state)
{
    int files = 0;
    int folders = 0;
    const QTemporaryDir* tree = Tree(files, folders);
    if (!tree)
    {
        state.SkipWithError("the tree could not be written");
        return;
    }
    TrecZvkFindFilesQuery query;
    query.Kind = 0;
    query.NameText = QStringLiteral("曲7");
    query.Roots = {tree->path()};
    qsizetype found = 0;
    for (auto _ : state)
    {
        QStringList result;
        FindFiles_Search(query, result);
        found = result.size();
        benchmark::DoNotOptimize(result);
    }
    state.counters["files"] = files;
    state.counters["folders"] = folders;
    state.counters["found"] = double(found);
}
BENCHMARK(BM_FindFiles_DocumentsByNameInTree)->Unit(benchmark::kMillisecond);

// One name of state.range(0) characters matched against a ten-character text whose last
// character stands at the name's end.
void BM_FindFiles_LooseMatch(benchmark::State& state)
{
    const int length = int(state.range(0));
    QString name;
    while (name.size() < length - 1)
        name += QStringLiteral("欢乐颂abcdefg ");
    name.truncate(length - 1);
    name += QLatin1Char('z');
    const QString text = FindFiles_CleanNameText(QStringLiteral("颂乐欢 gfedz"));
    bool bMatch = false;
    for (auto _ : state)
    {
        bMatch = FindFiles_LooseMatch(name, text);
        benchmark::DoNotOptimize(bMatch);
    }
    state.counters["match"] = bMatch;
    state.SetComplexityN(length);
}
BENCHMARK(BM_FindFiles_LooseMatch)->RangeMultiplier(4)->Range(16, 4096)->Complexity(benchmark::oN);

} // namespace

int main(int argc, char** argv)
{
    return BenchMain(argc, argv);
}
