// Draws page 1 of a ZVK-ABC file every way the program shows it, for comparing two builds
// pixel by pixel:
//   soverse_snapshot FILE OUTDIR
// Writes panel.png (the main window's score panel, offscreen), page96.png and page200.png
// (the page as printed) and pdf.png and pdf-cmyk.png (the exported PDF's first page, in RGB and with
// CMYK black, rendered at 1240 x 1754).
#include "app/TFormZvk4Main.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4References.h"
#include "foundation/ZvkProgramFolders.h"
#include "tests/tools/render_page.h"
#include "ui/TQXGDIPlusPaintBox.h"
#include "ui/TQXScorePanel.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPainter>
#include <QPdfDocument>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>

namespace {

bool Save(const QImage& AImage, const QDir& ADir, const char* AName)
{
    if (AImage.isNull() || !AImage.save(ADir.filePath(QString::fromUtf8(AName)), "PNG"))
    {
        std::fprintf(stderr, "cannot write %s\n", AName);
        return false;
    }
    return true;
}

// The render keeps the page transparent and the ink in alpha: flattened, pixels compare as seen.
QImage OnWhite(const QImage& AImage)
{
    QImage Flat(AImage.size(), QImage::Format_RGB32);
    Flat.fill(Qt::white);
    QPainter Painter(&Flat);
    Painter.drawImage(0, 0, AImage);
    return Flat;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: soverse_snapshot FILE OUTDIR\n");
        return 2;
    }
    const QString File = QFileInfo(QString::fromUtf8(argv[1])).absoluteFilePath();
    const QDir Out(QFileInfo(QString::fromUtf8(argv[2])).absoluteFilePath());
    if (!QDir().mkpath(Out.path()))
        return 1;
    QTemporaryDir Folder;
    SetProgramFolder(Folder.path());
    ApplicationOptions_Current().SetToDefault();
    References_Current().SetToDefault();
    TFormZvk4Main::MessageHook = [](const QString& AText)
    { std::fprintf(stderr, "%s\n", AText.toUtf8().constData()); };
    TFormZvk4Main::QueryOtherInstanceHook = nullptr;

    for (const float Dpi : {96.0f, 200.0f})
    {
        QImage Page;
        QString Error;
        if (!RenderPageToImage(File, 0, Dpi, Page, Error))
        {
            std::fprintf(stderr, "%s\n", Error.toLocal8Bit().constData());
            return 1;
        }
        if (!Save(Page, Out, Dpi < 100.0f ? "page96.png" : "page200.png"))
            return 1;
    }

    int Result = 0;
    {
        TFormZvk4Main Window(QStringList{File}, QStringLiteral("soverse-snapshot"));
        Window.resize(1200, 900);
        Window.FormActivate();
        Window.show();
        // Let the delayed compile and redraw run.
        QElapsedTimer Wait;
        Wait.start();
        while (Wait.elapsed() < 1500)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        if (!Window.GetSimpleBuffer() || Window.GetSimpleBuffer()->GetPagesCount() < 1)
        {
            std::fprintf(stderr, "the window has no score\n");
            return 1;
        }
        Window.ScorePanel()->Redraw(3);
        QApplication::processEvents();
        if (!Save(Window.ScorePanel()->PaintBox()->grab().toImage(), Out, "panel.png"))
            Result = 1;
        // As the program exports (RGB), and with pure black in CMYK.
        const struct
        {
            const char* Name;
            bool bCmyk;
        } Pdfs[] = {{"pdf.png", false}, {"pdf-cmyk.png", true}};
        for (const auto& P : Pdfs)
        {
            const QString Pdf = Folder.filePath(QString::fromUtf8(P.Name) + QStringLiteral(".pdf"));
            const bool bWritten = P.bCmyk ? Window.GetSimpleBuffer()->Draw_AllSymbol_ToPDF(Pdf, true)
                                          : Window.Operation_ExportToPdf_ForNetShare(Pdf);
            QPdfDocument Doc;
            if (!bWritten || Doc.load(Pdf) != QPdfDocument::Error::None ||
                !Save(OnWhite(Doc.render(0, QSize(1240, 1754))), Out, P.Name))
            {
                std::fprintf(stderr, "cannot export %s\n", P.Name);
                Result = 1;
            }
        }
    }
    SetProgramFolder(QString());
    return Result;
}
