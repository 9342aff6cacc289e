/*
 * Exports laid-out scores to Word documents, reads the files back and compares page setup, picture
 * placement and pixels with pages drawn by the render tool. A recording host plays the user: it
 * answers the save dialog and keeps the hints, dialogs and messages, which is how the tests tell
 * an interactive export from a batch. Two tests call the writer's static functions directly; there
 * OpenApplication and then NewDoc must come before anything is placed. The application options are
 * global, so the fixture resets them before and after each of its tests. The last test runs the
 * export tool as a separate process.
 */
#include "io/export/TQXMyUtilsWord.h"
#include "io/export/ZvkPageMetafile.h"
#include "io/export/ZvkWordExport.h"

#include "document/ZvkABCDocumentText.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4FileLocationInfo.h"
#include "io/ZvkExportCommon.h"
#include "tests/support/DocxPictures.h"
#include "tests/support/LaidOutScore.h"
#include "tests/support/PageImages.h"
#include "tests/support/SvgPage.h"
#include "tests/tools/render_page.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

namespace
{

// The folder macro must expand to a string literal, as it is joined to the rest at compile time.
const QString cThreePages = QStringLiteral(SOVERSE_TEST_DATA_DIR "/export/three_pages.zvkabc");

// The save dialog answers the given file; every hint and check is confirmed except the "after"
// hint, so no file manager opens.
class TRecordingHost : public IZvkExportHost
{
public:
    bool OperationHint(TZvk4OperationHintType AType, const QString& ADetail) override
    {
        // Both lists grow together, so a hint and its detail share an index. A refused hint is
        // recorded too.
        Hints << AType;
        HintDetails << ADetail;
        return AType != ofhtExportToWord_After;
    }
    bool CheckBeforeExportOrPrint() override { return true; }
    QString AskSaveFileName(const TrecZvkExportSaveDialog& ADialog) override
    {
        Dialogs << ADialog;
        return Answer;
    }
    void ShowMessage(const QString& AText) override { Messages << AText; }
    void AutoSaveNow() override {}
    void ShowWaitPanel(const QString&) override { ++WaitDepth; }
    void HideWaitPanel() override { --WaitDepth; }
    void RedrawAll() override {}
    void ShowFileInFolder(const QString&) override {}

    // Set before each interactive export; the batch test leaves it empty, since no dialog may be
    // shown there.
    QString Answer;
    QList<TZvk4OperationHintType> Hints;
    QStringList HintDetails;
    QList<TrecZvkExportSaveDialog> Dialogs;
    QStringList Messages;
    // Back at 0 only when each wait panel shown was also hidden.
    int WaitDepth = 0;
};

// The three-page fixture's voice under the given ".Options" lines, written to AFile.
bool WriteDocumentWithOptions(const QString& AFile, const QStringList& AOptions)
{
    QFile In(cThreePages);
    if (!In.open(QIODevice::ReadOnly))
        return false;
    // Line breaks are brought to a single CR first, so that the split leaves no stray characters
    // and ".Title" can be matched as a whole line.
    QStringList Lines = ABC_NormalizeLineBreaks(ABC_DecodeFileBytes(In.readAll())).split(QLatin1Char('\r'));
    const qsizetype At = Lines.indexOf(QStringLiteral(".Title"));
    if (At < 0)
        return false;
    // Everything is inserted at the same index and pushes the earlier insertions down, so the
    // block is built from its end: the blank line, the options from last to first, then
    // ".Options". The file then reads ".Options", the options in their given order, a blank line,
    // ".Title".
    Lines.insert(At, QString());
    for (qsizetype i = AOptions.size() - 1; i >= 0; --i)
        Lines.insert(At, AOptions[i]);
    Lines.insert(At, QStringLiteral(".Options"));
    QFile Out(AFile);
    return Out.open(QIODevice::WriteOnly) && Out.write(ABC_EncodeFileLines(Lines)) > 0;
}

// Holds the host, context and folders that an export needs. The score is left to each test,
// because source and resolution differ between them.
class WordExportTest : public ::testing::Test
{
protected:
    // A failed assertion here keeps the test body from running. CurrentFileName is also where the
    // proposed name three_pages.docx comes from.
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        ApplicationOptions_Current().SetToDefault();
        FContext.CurrentFileName = cThreePages;
        FContext.bNoFolderWhenExport = false;
    }
    // Runs even when an assertion ends the test early, so an option changed halfway cannot reach
    // the next test.
    void TearDown() override { ApplicationOptions_Current().SetToDefault(); }

    // Exports the model to AFile through the save dialog and reads the file back.
    bool ExportAndRead(TZvk4SimpleBuffer& AModel, const QString& AFile, TrecDocxContent& AContent)
    {
        FHost.Answer = AFile;
        FContext.PageCount = AModel.GetPagesCount();
        if (!Export_ToWordDoc(AModel, FHost, FContext, FFolders, TrecZvkMetafileScreen::FromScreen(96.0f)))
            return false;
        QString Error;
        // The pictures go into a folder named after the document, so paper0.docx and paper1.docx
        // from one test keep theirs apart.
        const QString Media = FDir.filePath(QFileInfo(AFile).completeBaseName());
        const bool bRead = QDir().mkpath(Media) && ReadDocxPictures(AFile, Media, AContent, Error);
        EXPECT_TRUE(bRead) << Error.toStdString();
        return bRead;
    }

    QTemporaryDir FDir;
    TRecordingHost FHost;
    TrecZvkExportContext FContext;
    TrecZvk4FileLocationInfo FFolders;
};

} // namespace

TEST(WordPageSetupTest, PaperClassesAndPointsPerMillimetre)
{
    struct Case
    {
        float Width, Height;
        int PaperSize, Orientation;
        float PageWidth, PageHeight;
    };
    // A paper keeps its class when turned: 297 x 210 is still A4, only landscape. 210.005 x
    // 296.995 is 0.005 mm off on each side and counts as A4, yet keeps its own size, 595.364
    // points wide instead of 595.35.
    const Case cases[] = {
        {210.0f, 297.0f, cWordPaperA4, cWordOrientPortrait, 595.35f, 841.995f},
        {297.0f, 210.0f, cWordPaperA4, cWordOrientLandscape, 841.995f, 595.35f},
        {297.0f, 420.0f, cWordPaperA3, cWordOrientPortrait, 841.995f, 1190.7f},
        {420.0f, 297.0f, cWordPaperA3, cWordOrientLandscape, 1190.7f, 841.995f},
        {176.0f, 250.0f, cWordPaperB5, cWordOrientPortrait, 498.96f, 708.75f},
        {250.0f, 176.0f, cWordPaperB5, cWordOrientLandscape, 708.75f, 498.96f},
        {210.005f, 296.995f, cWordPaperA4, cWordOrientPortrait, 595.364f, 841.981f},
        {200.0f, 300.0f, cWordPaperCustom, cWordOrientPortrait, 567.0f, 850.5f},
        // Beyond the 0.01 mm of the paper classes.
        {210.02f, 297.0f, cWordPaperCustom, cWordOrientPortrait, 595.407f, 841.995f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.Width << " x " << c.Height);
        const TrecZvkWordPageSetup s = TQXMyUtilsWord::GetPageSetupValues(c.Width, c.Height, 20.0f, 15.0f, 10.0f, 30.0f);
        EXPECT_EQ(s.PaperSize, c.PaperSize);
        EXPECT_EQ(s.Orientation, c.Orientation);
        // The tolerance is below the 0.014 points between those two widths, so snapping to the
        // exact A4 size would fail.
        EXPECT_NEAR(s.PageWidth, c.PageWidth, 0.01f);
        EXPECT_NEAR(s.PageHeight, c.PageHeight, 0.01f);
        EXPECT_FLOAT_EQ(s.Gutter, 0.0f);
        // The four margins, 20, 15, 10 and 30 mm, all differ, so a swapped pair shows up.
        EXPECT_NEAR(s.LeftMargin, 56.7f, 0.001f);
        EXPECT_NEAR(s.RightMargin, 42.525f, 0.001f);
        EXPECT_NEAR(s.TopMargin, 28.35f, 0.001f);
        EXPECT_NEAR(s.BottomMargin, 85.05f, 0.001f);
    }
}

// The writer's calls need an open application and a document, as Word's would.
TEST(WordPageSetupTest, CallsWithoutADocumentFail)
{
    // The writer's state is static and may be left over from an earlier test. The result is
    // ignored, as there may be nothing to close.
    TQXMyUtilsWord::ExitApplication();
    TrecZvkWordPicture Picture;
    // Some bytes are given so that Paste cannot fail merely for an empty picture; that case is
    // tried below with a document open.
    Picture.Png = QByteArrayLiteral("\x89PNG");
    EXPECT_FALSE(TQXMyUtilsWord::NewDoc());
    EXPECT_FALSE(TQXMyUtilsWord::PageSetup(210, 297, 20, 20, 20, 20));
    EXPECT_FALSE(TQXMyUtilsWord::Paste(Picture));
    EXPECT_FALSE(TQXMyUtilsWord::AddPageBreak());
    QTemporaryDir Dir;
    EXPECT_FALSE(TQXMyUtilsWord::SaveDoc(Dir.filePath(QStringLiteral("a.docx"))));
    EXPECT_FALSE(QFileInfo::exists(Dir.filePath(QStringLiteral("a.docx"))));

    QString Why;
    ASSERT_TRUE(TQXMyUtilsWord::OpenApplication(false, Why));
    // Starts out false, so the call itself has to set it.
    bool bIsDocx = false;
    EXPECT_EQ(TQXMyUtilsWord::GetVersion(bIsDocx), 16);
    EXPECT_TRUE(bIsDocx);
    ASSERT_TRUE(TQXMyUtilsWord::NewDoc());
    EXPECT_FALSE(TQXMyUtilsWord::Paste(TrecZvkWordPicture())) << "a picture without PNG";
    // The first call closes the application and the second finds nothing open. This also leaves
    // the static state closed for later tests.
    EXPECT_TRUE(TQXMyUtilsWord::ExitApplication());
    EXPECT_FALSE(TQXMyUtilsWord::ExitApplication());
}

// Three pages: three sections of the paper's size and margins, each holding one picture behind
// the text at the page's corner and of the page's size; each picture's PNG looks like the render
// tool's page at 300 DPI, and so does its SVG drawn by rsvg-convert.
TEST_F(WordExportTest, EachPageIsOnePictureOfItsOwnSection)
{
    // The same resolution serves the layout, the reference page and the drawn SVG, so their images
    // can be compared pixel by pixel. At 300 DPI, 210 mm is about 2480 pixels.
    constexpr float Dpi = cWordExportPngDpi;
    TLaidOutScore Score(cThreePages, Dpi);
    ASSERT_NE(Score.Model(), nullptr);
    ASSERT_EQ(Score.Model()->GetPagesCount(), 3);
    const QString Out = FDir.filePath(QStringLiteral("three.docx"));
    TrecDocxContent Doc;
    ASSERT_TRUE(ExportAndRead(*Score.Model(), Out, Doc));

    // The host refuses the second hint, but it was still asked, with the path of the written file
    // as its detail.
    EXPECT_EQ(FHost.Hints, (QList<TZvk4OperationHintType>{ofhtExportToWord_Before, ofhtExportToWord_After}));
    EXPECT_EQ(FHost.HintDetails.last(), Out);
    EXPECT_TRUE(FHost.Messages.isEmpty()) << FHost.Messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(FHost.WaitDepth, 0);
    ASSERT_EQ(FHost.Dialogs.size(), 1);
    EXPECT_EQ(FHost.Dialogs.first().Title, QStringLiteral("导出Word文档"));
    EXPECT_EQ(FHost.Dialogs.first().Filter, QStringLiteral("Word文件(*.docx)|*.docx"));
    // The proposal follows the source file's name, not the three.docx the host answers with.
    EXPECT_EQ(FHost.Dialogs.first().ProposedName, QStringLiteral("three_pages.docx"));
    // Going through QDir makes a trailing slash irrelevant; the folder of the chosen file is
    // remembered.
    EXPECT_EQ(QDir(FFolders.Path_Word).absolutePath(), QDir(FDir.path()).absolutePath());

    // Three sections need only the two breaks between them.
    EXPECT_EQ(Doc.Breaks, 2);
    ASSERT_EQ(Doc.Sections.size(), 3);
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(testing::Message() << "page " << i + 1);
        const TrecDocxSection& s = Doc.Sections[i];
        // A4, margins of 20 mm: 2.835 points per millimetre, 20 twips per point.
        EXPECT_EQ(s.Width, 11907);
        // 297 mm is 841.995 points or 16839.9 twips, rounded to 16840; a margin of 20 mm is 56.7
        // points or exactly 1134 twips.
        EXPECT_EQ(s.Height, 16840);
        EXPECT_EQ(s.Left, 1134);
        EXPECT_EQ(s.Right, 1134);
        EXPECT_EQ(s.Top, 1134);
        EXPECT_EQ(s.Bottom, 1134);
        EXPECT_FALSE(s.bLandscape);
        EXPECT_TRUE(s.bNewPage);
        ASSERT_EQ(s.Pictures.size(), 1);
        const TrecDocxPicture& p = s.Pictures.first();
        EXPECT_EQ(p.BehindDoc, QStringLiteral("1"));
        EXPECT_TRUE(p.bWrapNone);
        EXPECT_EQ(p.HFrom, QStringLiteral("page"));
        EXPECT_EQ(p.VFrom, QStringLiteral("page"));
        EXPECT_EQ(p.X, 0);
        EXPECT_EQ(p.Y, 0);
        // Drawing sizes are in EMU, 914400 to the inch and so 36000 to the millimetre. The page's
        // width is 7560000.
        EXPECT_EQ(p.Cx, 210 * 36000);
        EXPECT_EQ(p.Cy, 297 * 36000);
        EXPECT_EQ(p.PngType, QStringLiteral("image/png"));
        EXPECT_EQ(p.SvgType, QStringLiteral("image/svg+xml"));

        QImage Screen;
        QString Error;
        ASSERT_TRUE(RenderPageToImage(cThreePages, i, Dpi, Screen, Error)) << Error.toStdString();
        const long long Ink = PageImages_InkPixels(Screen);
        // Two blank images would agree in every comparison below, so the reference page must have
        // real content.
        ASSERT_GT(Ink, 1000);
        const QImage Png = OnWhite(QImage(p.Png));
        ASSERT_EQ(Png.size(), Screen.size());
        EXPECT_NEAR(double(PageImages_InkPixels(Png)), double(Ink), 0.15 * double(Ink));
        // The limit is a share of the ink, not of the page: on a mostly white page, a share of all
        // pixels would let large losses through.
        EXPECT_LT(double(PageImages_DifferentPixels(Png, Screen)), 0.05 * double(PageImages_InkPixels(Screen, 4)));

        QFile SvgFile(p.Svg);
        ASSERT_TRUE(SvgFile.open(QIODevice::ReadOnly));
        QImage Svg;
        ASSERT_TRUE(RsvgRenderOnWhite(SvgFile.readAll(), Dpi, Svg, Error)) << Error.toStdString();
        // The SVG is drawn by another program, whose rounding of the page size to whole pixels may
        // differ by one.
        ASSERT_LE(std::abs(Svg.width() - Screen.width()), 1);
        ASSERT_LE(std::abs(Svg.height() - Screen.height()), 1);
        EXPECT_NEAR(double(PageImages_InkPixels(Svg)), double(Ink), 0.1 * double(Ink));
        EXPECT_LT(double(PageImages_DifferentPixels(Svg, Screen)), 0.02 * double(PageImages_InkPixels(Screen, 4)));
    }
}

// Other papers and the layout-rectangle option: each section has the paper's size (custom
// sizes too) and orientation; the picture covers the paper, or with the option the part inside
// the margins at the margins' offset, its PNG that part of the page at 300 DPI and its SVG of the
// frame's size. The title is escaped.
TEST_F(WordExportTest, PapersFramesAndTitle)
{
    // Paper is the option line put into the score, Width and Height are the section's size in
    // twips, and the frame is in millimetres.
    struct Case
    {
        const char* Paper;
        bool bLayoutRect;
        qint64 Width, Height;
        bool bLandscape;
        float FrameX, FrameY, FrameW, FrameH;
    };
    // The option line gives width, height, then the left, right, top and bottom margins. For 200,
    // 300, 15, 25, 10, 30 the frame starts at 15, 10 and measures 200 - 15 - 25 = 160 by 300 - 10
    // - 30 = 260. The section stays 200 * 2.835 * 20 = 11340 twips wide with or without the frame.
    const Case cases[] = {
        {"Paper = 200, 300, 15, 25, 10, 30", false, 11340, 17010, false, 0, 0, 200, 300},
        {"Paper = 200, 300, 15, 25, 10, 30", true, 11340, 17010, false, 15, 10, 160, 260},
        {"Paper = 297, 210, 20, 20, 20, 20", true, 16840, 11907, true, 20, 20, 257, 170},
    };
    // These characters have a meaning in XML and must come back unchanged when the title is read.
    FContext.TitleText = QStringLiteral("<谱> & \"A\" 'B'");
    // The page's pixels inside the frame's edges.
    const auto Px = [](float AMillimetres) { return int(std::nearbyint(AMillimetres * cWordExportPngDpi / 25.4f)); };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.Paper << (c.bLayoutRect ? ", layout rectangle" : ""));
        // The option is global and is set on each pass, so no case depends on the one before.
        ApplicationOptions_Current().General.ExportEmf_SetValue_bUseLayoutRectForExport(c.bLayoutRect);
        // c refers to an element of the array, so &c - cases is its index: the first case gets
        // paper0.zvkabc and paper0.docx.
        const QString Source = FDir.filePath(QStringLiteral("paper%1.zvkabc").arg(&c - cases));
        ASSERT_TRUE(WriteDocumentWithOptions(Source, {QString::fromLatin1(c.Paper)}));
        TLaidOutScore Score(Source, cWordExportPngDpi);
        ASSERT_NE(Score.Model(), nullptr);
        // Taken from the model, since another paper can break the same music into a different
        // number of pages.
        const int Pages = Score.Model()->GetPagesCount();
        TrecDocxContent Doc;
        ASSERT_TRUE(ExportAndRead(*Score.Model(), FDir.filePath(QStringLiteral("paper%1.docx").arg(&c - cases)), Doc));
        EXPECT_EQ(Doc.Title, FContext.TitleText);
        ASSERT_EQ(Doc.Sections.size(), Pages);
        for (const TrecDocxSection& s : Doc.Sections)
        {
            EXPECT_EQ(s.Width, c.Width);
            EXPECT_EQ(s.Height, c.Height);
            EXPECT_EQ(s.bLandscape, c.bLandscape);
            ASSERT_EQ(s.Pictures.size(), 1);
            const TrecDocxPicture& p = s.Pictures.first();
            // The products are whole numbers below 2^24, which a float holds exactly, so the cast
            // cuts nothing off.
            EXPECT_EQ(p.X, qint64(c.FrameX * 36000));
            EXPECT_EQ(p.Y, qint64(c.FrameY * 36000));
            EXPECT_EQ(p.Cx, qint64(c.FrameW * 36000));
            EXPECT_EQ(p.Cy, qint64(c.FrameH * 36000));
            float SvgW = 0, SvgH = 0;
            QFile Svg(p.Svg);
            ASSERT_TRUE(Svg.open(QIODevice::ReadOnly));
            ASSERT_TRUE(PageSvg_GetSize_mm(Svg.readAll(), SvgW, SvgH));
            EXPECT_NEAR(SvgW, c.FrameW, 0.01f);
            EXPECT_NEAR(SvgH, c.FrameH, 0.01f);
        }
        // Page 1's PNG is the render tool's page cut at the frame.
        QImage Screen;
        QString Error;
        ASSERT_TRUE(RenderPageToImage(Source, 0, cWordExportPngDpi, Screen, Error)) << Error.toStdString();
        // A QRect made from two points includes both corners, hence the - 1. For the frame from 15
        // to 175 mm the edges round to 177 and 2067, which gives columns 177 to 2066, 1890 in all.
        Screen = Screen.copy(QRect(QPoint(Px(c.FrameX), Px(c.FrameY)),
                                   QPoint(Px(c.FrameX + c.FrameW) - 1, Px(c.FrameY + c.FrameH) - 1)));
        const QImage Png = OnWhite(QImage(Doc.Sections.first().Pictures.first().Png));
        ASSERT_EQ(Png.size(), Screen.size());
        ASSERT_GT(PageImages_InkPixels(Screen), 1000);
        EXPECT_LT(double(PageImages_DifferentPixels(Png, Screen)), 0.05 * double(PageImages_InkPixels(Screen, 4)));
    }
}

// A batch of Word documents writes into its folder without hints, dialogs or notices; a batch
// of another kind writes nothing.
TEST_F(WordExportTest, BatchExportRunsOnlyForWord)
{
    TLaidOutScore Score(cThreePages, 96.0f);
    ASSERT_NE(Score.Model(), nullptr);
    FContext.Batch.bRunning = true;
    FContext.Batch.DestFolder = FDir.path();
    // A batch names the document after the source file and puts it into DestFolder.
    const QString Out = FDir.filePath(QStringLiteral("three_pages.docx"));
    const TrecZvkMetafileScreen Screen = TrecZvkMetafileScreen::FromScreen(96.0f);

    // The other kind goes first: after the Word batch the file would exist and the check for its
    // absence would mean nothing.
    FContext.Batch.Type = metPdf;
    EXPECT_FALSE(Export_ToWordDoc(*Score.Model(), FHost, FContext, FFolders, Screen));
    EXPECT_FALSE(QFileInfo::exists(Out));

    FContext.Batch.Type = metWord;
    ASSERT_TRUE(Export_ToWordDoc(*Score.Model(), FHost, FContext, FFolders, Screen));
    TrecDocxContent Doc;
    QString Error;
    ASSERT_TRUE(ReadDocxPictures(Out, FDir.path(), Doc, Error)) << Error.toStdString();
    EXPECT_EQ(Doc.Sections.size(), 3);
    EXPECT_TRUE(FHost.Hints.isEmpty());
    EXPECT_TRUE(FHost.Dialogs.isEmpty());
    EXPECT_TRUE(FHost.Messages.isEmpty()) << FHost.Messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(FFolders.Path_Word, TrecZvk4FileLocationInfo().Path_Word) << "a batch stores no folder";
}

// The export leaves the score as it found it: highlight, editing marks, destination graphics.
TEST_F(WordExportTest, StateIsRestoredAfterTheExport)
{
    TLaidOutScore Score(cThreePages, 96.0f);
    TZvk4SimpleBuffer* Model = Score.Model();
    ASSERT_NE(Model, nullptr);
    Model->Highlight_SetToBasic(2);
    // Switched on so that an export that turns it off without putting it back is noticed.
    References_Current().AuxInfo.LineNumber_bDraw = true;
    // A copy, taken after the change above, so the export cannot alter what it is compared with.
    const TrecZvk4References_AuxInfo Aux = References_Current().AuxInfo;
    IGPGraphics* const Dest = DocOptions_GetDestGraphics();
    // The depth is compared as well as the pointer, since the same graphics could be current at
    // another depth.
    const int Depth = DocOptions_GetDestGraphicsDepth();

    FHost.Answer = FDir.filePath(QStringLiteral("state.docx"));
    ASSERT_TRUE(Export_ToWordDoc(*Model, FHost, FContext, FFolders, TrecZvkMetafileScreen::FromScreen(96.0f)));
    // The index kept by the model and the mark on the symbol itself are checked separately.
    EXPECT_EQ(Model->Highlight_GetBasicIndex(), 2);
    EXPECT_TRUE(Model->Basic_GetSymbol(2)->Highlighted());
    EXPECT_TRUE(References_Current().AuxInfo.LineNumber_bDraw);
    EXPECT_EQ(References_Current().AuxInfo.bShowRulesCheckMarker, Aux.bShowRulesCheckMarker);
    EXPECT_EQ(DocOptions_GetDestGraphics(), Dest);
    EXPECT_EQ(DocOptions_GetDestGraphicsDepth(), Depth);
}

// A document that cannot be saved: the message, and nothing left where it was to go.
TEST_F(WordExportTest, FailedSaveShowsItsMessage)
{
    TLaidOutScore Score(cThreePages, 96.0f);
    ASSERT_NE(Score.Model(), nullptr);
    // The folder "missing" is never created, so the pages can be placed but the save fails.
    const QString Out = FDir.filePath(QStringLiteral("missing/three.docx"));
    FHost.Answer = Out;
    EXPECT_FALSE(Export_ToWordDoc(*Score.Model(), FHost, FContext, FFolders, TrecZvkMetafileScreen::FromScreen(96.0f)))
        << "the pages were placed but never saved";
    // The text names an open document as the likely cause, and it is shown for this cause as well.
    EXPECT_EQ(FHost.Messages, QStringList{QStringLiteral("保存Word文档失败！\r\n\r\n原因很可能是同名文档已经被打开.")});
    EXPECT_EQ(FHost.Hints, QList<TZvk4OperationHintType>{ofhtExportToWord_Before});
    EXPECT_FALSE(QFileInfo::exists(Out));
}

// The headless tool: a readable document and exit 0, or the message and a non-zero exit with
// nothing written.
TEST(WordExportToolTest, WritesOrFailsWithTheMessage)
{
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    struct Case
    {
        QString Out;
        // Zero marks the case in which the tool has to fail.
        int Sections;
    };
    const Case cases[] = {{Dir.filePath(QStringLiteral("t.docx")), 3},
                          {Dir.filePath(QStringLiteral("missing/t.docx")), 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Out.toStdString());
        QProcess Tool;
        // The arguments are passed as a list, so no shell splits or quotes them: the score first,
        // then the document to write.
        Tool.start(QStringLiteral(SOVERSE_EXPORT_DOCX), {cThreePages, c.Out});
        // Also false when the tool could not be started; the limit is two minutes.
        ASSERT_TRUE(Tool.waitForFinished(120000));
        const QString Err = QString::fromUtf8(Tool.readAllStandardError());
        // Compares two truths, so success where failure is due is caught as well as the reverse.
        EXPECT_EQ(Tool.exitCode() == 0, c.Sections > 0) << Err.toStdString();
        if (c.Sections == 0)
        {
            EXPECT_TRUE(Err.contains(QStringLiteral("保存Word文档失败！"))) << Err.toStdString();
            EXPECT_FALSE(QFileInfo::exists(c.Out));
            continue;
        }
        TrecDocxContent Doc;
        QString Error;
        ASSERT_TRUE(ReadDocxPictures(c.Out, Dir.path(), Doc, Error)) << Error.toStdString();
        EXPECT_EQ(Doc.Sections.size(), c.Sections);
        // The tool is given two paths and no title, so it has to find this one by itself.
        EXPECT_EQ(Doc.Title, QStringLiteral("Three Pages"));
    }
}
