// Opens a ZVK-ABC file, builds and lays it out as the program does and writes every page as a PNG
// file through the image export command:
//   soverse_export_images FILE OUT.png [DPI]
// One page writes OUT itself, more write OUT's base name with "_Page1", "_Page2", ... before
// ".png"; DPI defaults to 96. Exit 0 when every page was written; otherwise the program's message
// goes to stderr and the pages this run wrote are removed again. The time of the export goes to
// stderr.

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4FileLocationInfo.h"
#include "io/ZvkExportCommon.h"
#include "io/export/ZvkImageExport.h"
#include "model/TZvk4SimpleBuffer.h"
#include "tests/tools/tool_export.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace
{

// What tells a file from its replacement: the export renames a new file into place.
struct TFileStamp
{
    bool bExists = false;
    ino_t Inode = 0;
    timespec Modified{};

    static TFileStamp Of(const QString& AFileName)
    {
        TFileStamp s;
        struct stat st{};
        if (::stat(QFile::encodeName(AFileName).constData(), &st) == 0)
        {
            s.bExists = true;
            s.Inode = st.st_ino;
            s.Modified = st.st_mtim;
        }
        return s;
    }
    bool SameAs(const TFileStamp& AOther) const
    {
        return bExists == AOther.bExists && Inode == AOther.Inode && Modified.tv_sec == AOther.Modified.tv_sec &&
               Modified.tv_nsec == AOther.Modified.tv_nsec;
    }
};

int Export(TZvk4SimpleBuffer& AModel, const QString& AInput, const QString& AOutput, float ADpi)
{
    const int PageCount = AModel.GetPagesCount();
    std::vector<TFileStamp> Before;
    for (int i = 0; i < PageCount; ++i)
        Before.push_back(TFileStamp::Of(ExportImage_PageFileName(AOutput, i, PageCount)));

    TToolExportHost Host(AOutput, ofhtExportToImage_Before);
    TrecZvkExportContext Context = Tool_ExportContext(AModel, AInput);
    Context.PageCount = PageCount;
    TrecZvk4FileLocationInfo Folders;
    TrecZvk4FormInfo_SelectFormatAndRes Defaults;
    Defaults.FileFormat = 0;
    Defaults.ResInfo.ResType = rtCustom;
    Defaults.ResInfo.DPIOfCustum = ADpi;
    const auto AllPages = [](TrecZvk4FormInfo_SelectFormatAndRes&, int& APageIndex) {
        APageIndex = -1;
        return true;
    };
    QElapsedTimer Timer;
    Timer.start();
    if (Export_ToImage(AModel, Host, Context, Folders, Defaults, AllPages))
    {
        std::fprintf(stderr, "export %lld ms; %d pages at %.0f DPI\n", Timer.elapsed(), PageCount, double(ADpi));
        return 0;
    }
    for (int i = 0; i < PageCount; ++i)
    {
        const QString FileName = ExportImage_PageFileName(AOutput, i, PageCount);
        const TFileStamp Now = TFileStamp::Of(FileName);
        if (Now.bExists && !Now.SameAs(Before[std::size_t(i)]))
            QFile::remove(FileName);
    }
    if (!Host.bShown)
        Tool_Fail(QStringLiteral("nothing written"));
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication App(argc, argv);
    if (argc != 3 && argc != 4)
    {
        std::fprintf(stderr, "usage: soverse_export_images FILE OUT.png [DPI]\n");
        return 2;
    }
    const QString Input = QString::fromLocal8Bit(argv[1]);
    const QString Output = QString::fromLocal8Bit(argv[2]);
    if (!Output.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
    {
        std::fprintf(stderr, "OUT must be a .png file\n");
        return 2;
    }
    float Dpi = 96.0f;
    if (argc == 4)
    {
        bool bOk = false;
        Dpi = QString::fromLocal8Bit(argv[3]).toFloat(&bOk);
        if (!bOk || !std::isfinite(Dpi) || Dpi <= 0.0f)
        {
            std::fprintf(stderr, "bad DPI\n");
            return 2;
        }
    }
    ApplicationOptions_Current().SetToDefault();
    return Tool_ExportDocument(argv[1], [&](TZvk4SimpleBuffer& AModel) { return Export(AModel, Input, Output, Dpi); });
}
