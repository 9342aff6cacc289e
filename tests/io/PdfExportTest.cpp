/*
 * Checks the PDF export at three levels: the file the model writes, its look, and the steps around
 * it. Songs are laid out and written to a temporary folder, then the file is read back through Qt
 * Pdf, through poppler, or as raw PDF objects. Most looks are compared with the page image drawn
 * for the screen at the same resolution. The step tests run the export against a fake host that
 * records dialogs, messages and hints and gives prepared answers, so no window opens. The last
 * tests cover print ranges and the page background.
 */
#include "io/ZvkExportCommon.h"
#include "io/ZvkPdfExport.h"

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "document/ZvkABCSectionPage.h"
#include "foundation/TrecZvk4FileLocationInfo.h"
#include "platform/MyUtilsPdf.h"
#include "tests/support/LaidOutScore.h"
#include "tests/support/PageImages.h"
#include "tests/support/PopplerPage.h"
#include "tests/tools/render_page.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPdfDocument>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace
{

const QString cDemoDir = QStringLiteral(SOVERSE_SOURCE_DIR "/resources/demo");

// Sorted by name, so that the tests which take just the first song get the same one on every run.
QStringList DemoSongs()
{
    QStringList Files;
    for (const QString& Name : QDir(cDemoDir).entryList({QStringLiteral("*.zvkabc")}, QDir::Files, QDir::Name))
        Files << QDir(cDemoDir).filePath(Name);
    return Files;
}


// The content streams of a PDF, inflated.
QByteArray PdfContents(const QString& AFile)
{
    QFile In(AFile);
    if (!In.open(QIODevice::ReadOnly))
        return {};
    const QByteArray Data = In.readAll();
    QByteArray All;
    qsizetype Pos = 0;
    // Walks the raw bytes from one stream keyword to the next. PDF puts a line break after the
    // keyword; where none follows, the word is part of something else and the search goes on
    // behind it.
    while ((Pos = Data.indexOf("stream", Pos)) >= 0)
    {
        qsizetype Start = Pos + 6;
        if (Data.mid(Start, 2) == "\r\n")
            Start += 2;
        else if (Data.mid(Start, 1) == "\n")
            Start += 1;
        else
        {
            Pos = Start;
            continue;
        }
        const qsizetype End = Data.indexOf("endstream", Start);
        if (End < 0)
            break;
        // qUncompress wants the expected size as four big-endian bytes before the zlib data, which
        // a PDF does not store. The bytes 01 00 00 00 say 16777216, and this is a starting size
        // for the buffer, not a limit. A stream that is not zlib data inflates to nothing and so
        // adds nothing.
        QByteArray Packed(4, '\0');
        Packed[0] = char(0x01); // size hint: 16 MB
        Packed += Data.mid(Start, End - Start);
        All += qUncompress(Packed);
        // Skips the nine letters of the end keyword; otherwise the next search would find the word
        // stream inside it.
        Pos = End + 9;
    }
    return All;
}

} // namespace

TEST(PdfExportTest, DemoSongsWriteEveryPageAtThePaperSize)
{
    const QStringList Songs = DemoSongs();
    ASSERT_FALSE(Songs.isEmpty());
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    for (const QString& Song : Songs)
    {
        SCOPED_TRACE(Song.toStdString());
        TLaidOutScore Score(Song, 96.0f);
        ASSERT_NE(Score.Model(), nullptr);
        const QString Out = Dir.filePath(QFileInfo(Song).completeBaseName() + QStringLiteral(".pdf"));
        ASSERT_TRUE(Score.Model()->Draw_AllSymbol_ToPDF(Out, false));

        QPdfDocument Pdf;
        ASSERT_EQ(Pdf.load(Out), QPdfDocument::Error::None);
        EXPECT_EQ(Pdf.pageCount(), Score.Model()->GetPagesCount());
        const TrecZvk4DocOptionsParam_Paper& Paper = DocOptions_Current().Param_Paper;
        for (int i = 0; i < Pdf.pageCount(); ++i)
        {
            const QSizeF Size = Pdf.pagePointSize(i);
            // PDF pages are measured in points, 72 to an inch: 210 mm is about 595.28. The
            // tolerance of 0.6 accepts a size rounded to whole points.
            EXPECT_NEAR(Size.width(), Paper.Width * 72.0 / 25.4, 0.6);
            EXPECT_NEAR(Size.height(), Paper.Height * 72.0 / 25.4, 0.6);
        }
    }
}

// Page 1 of the file written as PDF and rendered, against the screen's drawing of it at the
// same resolution: every mark in its place, a little edge rounding aside.
static void ExpectFirstPageAsOnScreen(const QString& AFile, QImage* AScreen = nullptr, QImage* APdf = nullptr)
{
    // Also the resolution callers must use when they turn millimetres into pixels of the images
    // handed back.
    constexpr float Dpi = 200.0f;
    QImage Screen;
    QString Error;
    ASSERT_TRUE(RenderPageToImage(AFile, 0, Dpi, Screen, Error)) << Error.toStdString();

    QTemporaryDir Dir;
    const QString Out = Dir.filePath(QStringLiteral("page.pdf"));
    {
        TLaidOutScore Score(AFile, Dpi);
        ASSERT_NE(Score.Model(), nullptr);
        // An ASSERT here leaves this helper alone and not the calling test, which goes on with
        // whatever images it has.
        ASSERT_TRUE(Score.Model()->Draw_AllSymbol_ToPDF(Out, false));
    }
    QPdfDocument Pdf;
    ASSERT_EQ(Pdf.load(Out), QPdfDocument::Error::None);
    // Rendered at the screen image's exact size, since the comparison goes pixel by pixel.
    QImage Page = Pdf.render(0, Screen.size());
    ASSERT_FALSE(Page.isNull());
    // The renderer leaves unpainted paper transparent.
    QImage Paper(Page.size(), QImage::Format_RGB32);
    Paper.fill(Qt::white);
    {
        QPainter P(&Paper);
        P.drawImage(0, 0, Page);
    }
    if (qEnvironmentVariableIsSet("SOVERSE_PDF_PNG_DIR"))
    {
        const QString Base =
            qEnvironmentVariable("SOVERSE_PDF_PNG_DIR") + QLatin1Char('/') + QFileInfo(AFile).completeBaseName();
        Paper.save(Base + QStringLiteral("_pdf.png"));
        Screen.save(Base + QStringLiteral("_screen.png"));
    }
    const long long ScreenInk = PageImages_InkPixels(Screen);
    // Keeps an empty page from passing the ink check by matching another empty one.
    ASSERT_GT(ScreenInk, 1000);
    // Qt Pdf and poppler alike.
    QImage Poppler;
    // A second renderer reads the same file, so a mistake that one of them tolerates still shows.
    ASSERT_TRUE(PopplerRenderPage(Out, 0, int(Dpi), Poppler, Error)) << Error.toStdString();
    const std::pair<const char*, const QImage*> Renderings[] = {{"Qt Pdf", &Paper}, {"poppler", &Poppler}};
    for (const auto& [Name, Image] : Renderings)
    {
        SCOPED_TRACE(Name);
        // Ink may differ by 15 percent, as renderers smooth edges differently: 100000 pixels on
        // screen accept 85000 to 115000. The check after it limits the pixels that differ in
        // place.
        EXPECT_NEAR(double(PageImages_InkPixels(*Image)), double(ScreenInk), 0.15 * double(ScreenInk));
        EXPECT_LT(double(PageImages_DifferentPixels(*Image, Screen)), 0.05 * double(PageImages_InkPixels(Screen, 4)))
            << PageImages_DifferentPixels(*Image, Screen) << " of " << PageImages_InkPixels(Screen, 4);
    }
    // The images are handed out last, so a caller gets them only if the fatal checks above have
    // passed.
    if (AScreen)
        *AScreen = Screen;
    if (APdf)
        *APdf = Paper;
}

TEST(PdfExportTest, FirstPageLooksAsOnScreen)
{
    for (const QString& Song : DemoSongs())
    {
        SCOPED_TRACE(Song.toStdString());
        ExpectFirstPageAsOnScreen(Song);
    }
}

TEST(PdfExportTest, PageSymbolsLookAsOnScreen)
{
    TrecZvk4SectionItem_Page Memo;
    Memo.SetToDefaultForMemo();
    // Positions are page 0 and millimetres on it. The two symbols stand apart from each other, so
    // the corner cut out below holds the code and not the memo.
    Memo.Header.Location = TrecZvk4PagePos::Create(0, TGPPointF(30.0f, 120.0f));
    TrecZvk4SectionItem_Page Code;
    Code.SetToDefaultForQRCode();
    Code.Header.Location = TrecZvk4PagePos::Create(0, TGPPointF(120.0f, 150.0f));
    Code.QRCode.PrivateOptions.SetLink(QStringLiteral("https://example.org/song"));
    // The symbols write their own text into the page section, so the test also passes through
    // their writing and reading.
    const QString Text = QStringLiteral("// ZVK-ABC File Ver 1.0\r\n\r\n.Voice\r\n1 2 3 4 | 5 6 7 1' |\r\n\r\n.Page\r\n") +
                         Memo.ToABCText() + QStringLiteral("\r\n") + Code.ToABCText() + QStringLiteral("\r\n");
    QTemporaryDir Dir;
    const QString File = Dir.filePath(QStringLiteral("page_symbols.zvkabc"));
    {
        QFile Out(File);
        // The block closes the file before it is rendered, so that no bytes are still waiting in a
        // buffer.
        ASSERT_TRUE(Out.open(QIODevice::WriteOnly));
        Out.write(Text.toUtf8());
    }
    QImage Screen;
    ExpectFirstPageAsOnScreen(File, &Screen);
    // The QR code is there to compare: ink where it stands.
    const float Scale = 200.0f / 25.4f;
    // At 200 / 25.4, about 7.87 pixels per millimetre, the cut starts at pixel 944, 1181 and is
    // 118 pixels square.
    const QImage Corner = Screen.copy(QRect(int(120 * Scale), int(150 * Scale), int(15 * Scale), int(15 * Scale)));
    EXPECT_GT(PageImages_InkPixels(Corner), 100);
}

// Temporary voices that read no note draw nothing, on screen or in the file; the voice beside them
// that has notes is drawn as without them.
TEST(PdfExportTest, VoicesWithoutNotesDrawNothing)
{
    const QString File = QStringLiteral(SOVERSE_TEST_DATA_DIR "/layout/voices_without_notes.zvkabc");
    QFile In(File);
    ASSERT_TRUE(In.open(QIODevice::ReadOnly));
    QStringList Lines = ABC_NormalizeLineBreaks(ABC_DecodeFileBytes(In.readAll())).split(QLatin1Char('\r'));
    const qsizetype Before = Lines.size();
    // Drops the temporary voices except the one holding these notes, so the second file has just
    // the voices that should be visible.
    Lines.removeIf([](const QString& L)
                   { return L.startsWith(QStringLiteral("Branch@")) && !L.contains(QStringLiteral("{5 4 3 2 |}")); });
    // If the test file changes, this fails before the comparison could pass for two files that
    // hardly differ.
    ASSERT_EQ(Lines.size(), Before - 3);
    QTemporaryDir Dir;
    const QString Without = Dir.filePath(QStringLiteral("without.zvkabc"));
    {
        QFile Out(Without);
        ASSERT_TRUE(Out.open(QIODevice::WriteOnly));
        Out.write(ABC_EncodeFileLines(Lines));
    }
    QImage Page, PageWithout;
    QString Error;
    ASSERT_TRUE(RenderPageToImage(File, 0, 150.0f, Page, Error)) << Error.toStdString();
    ASSERT_TRUE(RenderPageToImage(Without, 0, 150.0f, PageWithout, Error)) << Error.toStdString();
    // Both pages come from the same renderer at the same resolution, so they must be equal to the
    // last pixel.
    EXPECT_EQ(Page, PageWithout);
    ExpectFirstPageAsOnScreen(File);
}

// Lyrics with extenders: the page matches, and the extender stands in both between the two
// syllables it joins, where nothing else is drawn.
TEST(PdfExportTest, LyricExtendersLookAsOnScreen)
{
    struct TSong
    {
        const char* File;
        int Verse, LeftNote, RightNote; // two syllables joined by an extender on line 0
        int Run, Runs;                  // that extender among the line's extenders
    } const Songs[] = {
        {"/layout/lyric_extenders.zvkabc", 1, 2, 3, 2, 3},
        // Two verses, a shared passage, two syllables on one note, punctuation.
        {"/layout/lyric_song.zvkabc", 0, 1, 2, 0, 4},
    };
    for (const TSong& s : Songs)
    {
        SCOPED_TRACE(s.File);
        const QString File = QStringLiteral(SOVERSE_TEST_DATA_DIR) + QString::fromUtf8(s.File);
        QImage Screen, Pdf;
        ExpectFirstPageAsOnScreen(File, &Screen, &Pdf);
        // The helper fills the images at its very end, so a null image means that one of its fatal
        // checks failed, and the pixel checks below would mean nothing.
        ASSERT_FALSE(Pdf.isNull());

        // Laid out once more to learn where the syllables and extenders stand. The resolution
        // matches the images, so one scale fits both.
        TLaidOutScore Score(File, 200.0f);
        TZvk4SimpleBuffer* M = Score.Model();
        ASSERT_NE(M, nullptr);
        TZvk4Symbol* Left = M->Attach_GetSymbol(M->Lyric_Find(s.Verse, s.LeftNote));
        TZvk4Symbol* Right = M->Attach_GetSymbol(M->Lyric_Find(s.Verse, s.RightNote));
        ASSERT_TRUE(Left && Right);
        QList<TGPColor> Colors;
        // Gives the extender rectangles of the first line in millimetres. Their number is checked
        // first, because the index into them relies on it.
        const QList<TGPRectF> Rects =
            M->_UnderlineConnect_GetRectArray_Lyrics(M->LineInfoArray[0].BasicIndexRange, Colors);
        ASSERT_EQ(Rects.size(), s.Runs);
        const TGPRectF Run = Rects[s.Run];
        const float Scale = 200.0f / 25.4f;
        // The gap is drawn in by 0.2 mm at both ends, so that the edge of a syllable is not
        // counted as ink of the extender.
        const float X0 = Left->BoundsWithPos().GetRight() + 0.2f;
        const float X1 = Right->BoundsWithPos().X - 0.2f;
        ASSERT_GT(X1 - X0, 0.5f);
        // The extender must reach past the gap at both ends; the row check below expects ink over
        // the gap's whole width.
        ASSERT_TRUE(Run.X < X0 && Run.GetRight() > X1);
        // The band is 0.3 mm taller than the extender above and below, which makes 0.6 in all. The
        // extra pixel makes up for cutting the height to a whole number.
        const QRect Gap(int(X0 * Scale), int((Run.Y - 0.3f) * Scale), int((X1 - X0) * Scale),
                        int((Run.Height + 0.6f) * Scale) + 1);
        // Blank just above the run in both.
        const QRect Above = Gap.translated(0, -Gap.height() - 2);
        struct TCase
        {
            const char* Name;
            const QImage& Image;
        } const Cases[] = {{"screen", Screen}, {"pdf", Pdf}};
        for (const TCase& c : Cases)
        {
            SCOPED_TRACE(c.Name);
            // A full row of ink across the gap.
            EXPECT_GE(PageImages_InkPixels(c.Image.copy(Gap)), Gap.width());
            EXPECT_EQ(PageImages_InkPixels(c.Image.copy(Above)), 0);
        }
    }
}

namespace
{

// The dictionary and the inflated data of every stream object of a PDF.
struct TPdfStreamObject
{
    QByteArray Dict;
    QByteArray Data;
};

// Unlike the plain content reader, this keeps each stream with its dictionary, so a caller can
// tell glyph forms from page content. The search includes the line break before the keyword, so
// that the end keyword is not taken for a start.
std::vector<TPdfStreamObject> PdfStreamObjects(const QString& AFile)
{
    QFile In(AFile);
    if (!In.open(QIODevice::ReadOnly))
        return {};
    const QByteArray Data = In.readAll();
    std::vector<TPdfStreamObject> Objects;
    qsizetype Pos = 0;
    while ((Pos = Data.indexOf("\nstream", Pos)) >= 0)
    {
        // The dictionary stands before its stream, so its start is found by looking back to the
        // nearest object header.
        const qsizetype DictStart = Data.lastIndexOf(" obj", Pos);
        qsizetype Start = Pos + 7;
        Start += Data.mid(Start, 2) == "\r\n" ? 2 : 1;
        const qsizetype End = Data.indexOf("endstream", Start);
        if (DictStart < 0 || End < 0)
            break;
        const QByteArray Dict = Data.mid(DictStart, Pos - DictStart);
        QByteArray Packed(4, '\0');
        Packed[0] = char(0x01); // size hint: 16 MB
        Packed += Data.mid(Start, End - Start);
        // Only data marked as Flate is inflated; a stream stored plainly is kept as it is, since
        // inflating it would give nothing.
        Objects.push_back({Dict, Dict.contains("/FlateDecode") ? qUncompress(Packed) : Data.mid(Start, End - Start)});
        Pos = End + 9;
    }
    return Objects;
}

// A single-part song of ALines lines of four measures with a lyric line under each.
QString WriteSong(const QString& AFolder, int ALines)
{
    QString Text = QStringLiteral("// ZVK-ABC File Ver 1.0\r\n\r\n.Title\r\nTitle = Glyphs\r\nKeyAndMeters = {1=D,4/4}\r\n\r\n.Voice\r\n");
    QString Words;
    for (int l = 0; l < ALines; ++l)
    {
        Text += QStringLiteral("3 3 4 5 | 5 4 (3_2_) 2 | 1. 1_ (2_3_) 0 | 3. 2_ 2- | $\r\n");
        Words += QStringLiteral("W1@%1,1:晨光洒满青青山谷鸟儿唱着新的歌\r\n").arg(4 * l + 1);
    }
    Text += QStringLiteral("\r\n.Words\r\n") + Words;
    const QString File = QDir(AFolder).filePath(QStringLiteral("song%1.zvkabc").arg(ALines));
    QFile Out(File);
    // An empty path tells the caller that the song could not be written.
    if (!Out.open(QIODevice::WriteOnly) || Out.write(Text.toUtf8()) < 0)
        return QString();
    return File;
}

} // namespace

// Every note digit and lyric character is one form in the file, placed wherever it stands: the
// forms are all different and far fewer than their placements, and the page looks as before.
TEST(PdfExportTest, EachGlyphIsWrittenOnceAndPlacedWhereItStands)
{
    QTemporaryDir Dir;
    constexpr int Lines = 12;
    const QString Song = WriteSong(Dir.path(), Lines);
    ASSERT_FALSE(Song.isEmpty());
    const QString Out = Dir.filePath(QStringLiteral("song.pdf"));
    {
        TLaidOutScore Score(Song, 96.0f);
        ASSERT_NE(Score.Model(), nullptr);
        ASSERT_TRUE(Score.Model()->Draw_AllSymbol_ToPDF(Out, false));
    }
    QSet<QByteArray> Forms;
    int FormCount = 0;
    long long Placements = 0;
    for (const TPdfStreamObject& O : PdfStreamObjects(Out))
    {
        // Forms are the reusable drawings, and they are kept out of the count of placements. In
        // the other streams the operator Do draws a stored object, so counting it gives the number
        // of times one was placed.
        if (O.Dict.contains("/Subtype /Form"))
        {
            ++FormCount;
            Forms.insert(O.Data);
        }
        else
            Placements += O.Data.count(" Do");
    }
    // The set drops equal data, so a glyph written twice would make it smaller than the count.
    EXPECT_EQ(Forms.size(), FormCount);
    // Sixteen digits and fifteen syllables a line.
    EXPECT_GE(Placements, 31 * Lines);
    // Each form must serve more than five placements on average: 372 placements, which is 31 * 12,
    // allow at most 74 forms.
    EXPECT_LT(FormCount * 5, Placements);
    ExpectFirstPageAsOnScreen(Song);
}

TEST(PdfExportTest, PureBlackIsCmykOnlyWhenAsked)
{
    const QString Song = DemoSongs().value(0);
    ASSERT_FALSE(Song.isEmpty());
    TLaidOutScore Score(Song, 96.0f);
    ASSERT_NE(Score.Model(), nullptr);
    QTemporaryDir Dir;
    // In page content k sets a CMYK fill and rg an RGB one, so these are pure black in either
    // form. The start or blank in front keeps a longer number such as 10 from matching by its last
    // digit.
    const QRegularExpression CmykBlack(QStringLiteral("(^|\\s)0 0 0 1 k\\s"));
    const QRegularExpression RgbBlack(QStringLiteral("(^|\\s)0 0 0 rg\\s"));
    for (const bool bCmyk : {false, true})
    {
        SCOPED_TRACE(bCmyk);
        const QString Out = Dir.filePath(bCmyk ? QStringLiteral("cmyk.pdf") : QStringLiteral("rgb.pdf"));
        ASSERT_TRUE(Score.Model()->Draw_AllSymbol_ToPDF(Out, bCmyk));
        const QString Contents = QString::fromLatin1(PdfContents(Out));
        ASSERT_FALSE(Contents.isEmpty());
        // Each file must hold its own kind of black and none of the other, so a half-converted
        // page fails in both passes.
        EXPECT_EQ(Contents.contains(CmykBlack), bCmyk);
        EXPECT_EQ(Contents.contains(RgbBlack), !bCmyk);
    }
    // The switch is process-wide and the last pass asked for CMYK, so it is turned off for the
    // tests that follow.
    PdfSetUseCMYKForPureBlack(false);
}

namespace
{

// Records what the export steps asked of the windows; answers as set.
class TFakeHost : public IZvkExportHost
{
public:
    bool OperationHint(TZvk4OperationHintType AType, const QString&) override
    {
        Hints.push_back(AType);
        return bHintOk;
    }
    bool CheckBeforeExportOrPrint() override { return bCheckOk; }
    QString AskSaveFileName(const TrecZvkExportSaveDialog& ADialog) override
    {
        Dialogs.push_back(ADialog);
        // An empty answer stands for a cancelled dialog, which is also what a fresh host gives.
        return Answer;
    }
    void ShowMessage(const QString& AText) override { Messages << AText; }
    void AutoSaveNow() override { ++AutoSaves; }
    void ShowWaitPanel(const QString&) override { ++WaitShown; }
    void HideWaitPanel() override { ++WaitHidden; }
    void RedrawAll() override {}
    void ShowFileInFolder(const QString& AFileName) override { Shown << AFileName; }

    bool bHintOk = true;
    bool bCheckOk = true;
    QString Answer;
    std::vector<TZvk4OperationHintType> Hints;
    std::vector<TrecZvkExportSaveDialog> Dialogs;
    QStringList Messages;
    QStringList Shown;
    int AutoSaves = 0;
    int WaitShown = 0;
    int WaitHidden = 0;
};

const QString cFailed = QStringLiteral("导出pdf文件失败！\r\n请关闭已经打开的pdf文件再试。");

// A song laid out and ready, a fake host, and a location whose PDF folder is a new temporary one.
// The tests set just what differs in their case.
class PdfExportStepsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in the setup makes googletest skip the test body, so the tests may use
        // the model without checking it.
        ASSERT_TRUE(Dir.isValid());
        Score = std::make_unique<TLaidOutScore>(DemoSongs().value(0), 96.0f);
        ASSERT_NE(Score->Model(), nullptr);
        Location.Path_Pdf = Dir.path();
        Location.bExportFileUseSamePathWithZvkabc = false;
    }
    void TearDown() override { DocOptions_Current().Param_Paper = SavedPaper; }

    QTemporaryDir Dir;
    std::unique_ptr<TLaidOutScore> Score;
    TrecZvk4FileLocationInfo Location;
    TFakeHost Host;
    TrecZvkExportContext Context;
    // Read when the fixture is constructed, before the setup loads a song, so the teardown puts
    // back the paper from before this test.
    TrecZvk4DocOptionsParam_Paper SavedPaper = DocOptions_Current().Param_Paper;
};

} // namespace

TEST_F(PdfExportStepsTest, WritesTheChosenFileAndOffersToShowIt)
{
    Context.TitleText = QStringLiteral("欢乐/颂:第1版");
    // The notice for big documents goes by this number and not by the model's own pages. Six pages
    // bring it and five, in a later test, do not.
    Context.PageCount = 6;
    Host.Answer = QDir(Dir.path() + QStringLiteral("/out")).filePath(QStringLiteral("x.pdf"));
    // The target folder differs from the starting one, so that the change of the remembered folder
    // can be seen.
    ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("out")));

    EXPECT_TRUE(Export_ToPdf(*Score->Model(), Host, Context, Location, false));
    ASSERT_EQ(Host.Dialogs.size(), 1u);
    EXPECT_EQ(Host.Dialogs[0].Title, QStringLiteral("导出pdf文件"));
    EXPECT_EQ(Host.Dialogs[0].InitialFolder, Dir.path());
    // A title becomes a plain file name: no folders, no characters a name cannot hold.
    EXPECT_EQ(Host.Dialogs[0].ProposedName, QStringLiteral("欢乐颂第1版.pdf"));
    // A successful export remembers the chosen folder, where the next dialog will start.
    EXPECT_EQ(Location.Path_Pdf, Dir.path() + QStringLiteral("/out"));
    EXPECT_EQ(Host.Messages, QStringList{Export_BigDocWarningText()});
    EXPECT_EQ(Host.AutoSaves, 1);
    EXPECT_EQ(Host.WaitShown, 1);
    EXPECT_EQ(Host.WaitHidden, 1);
    // The hint before and the hint after must come in this order. The second one's yes leads to
    // the file being shown in its folder.
    EXPECT_EQ(Host.Hints, (std::vector<TZvk4OperationHintType>{ofhtExportToPdf_Before, ofhtExportToPdf_After}));
    EXPECT_EQ(Host.Shown, QStringList{Host.Answer});
    QPdfDocument Pdf;
    EXPECT_EQ(Pdf.load(Host.Answer), QPdfDocument::Error::None);
}

TEST_F(PdfExportStepsTest, StopsWithoutWritingWhenAStepSaysNo)
{
    struct TCase
    {
        const char* Name;
        bool bHintOk;
        bool bCheckOk;
        bool bDialogAnswers;
        bool bBatchWord;
        size_t Dialogs;
    };
    // Each row turns one step to no and leaves the others willing. The number of dialogs shows how
    // far the export came: a refused hint or check stops it before the file name is asked.
    const TCase Cases[] = {
        {"hint cancelled", false, true, true, false, 0},
        {"check failed", true, false, true, false, 0},
        {"dialog cancelled", true, true, false, false, 1},
        {"batch of another kind", true, true, true, true, 0},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TFakeHost H;
        H.bHintOk = c.bHintOk;
        H.bCheckOk = c.bCheckOk;
        const QString Target = Dir.filePath(QStringLiteral("no.pdf"));
        H.Answer = c.bDialogAnswers ? Target : QString();
        TrecZvkExportContext Ctx;
        // A batch runs here for another file type, so the PDF export must refuse without asking
        // anything.
        Ctx.Batch.bRunning = c.bBatchWord;
        Ctx.Batch.Type = metWord;
        Ctx.Batch.DestFolder = Dir.path();
        EXPECT_FALSE(Export_ToPdf(*Score->Model(), H, Ctx, Location, false));
        EXPECT_EQ(H.Dialogs.size(), c.Dialogs);
        EXPECT_EQ(H.AutoSaves, 0);
        EXPECT_FALSE(QFileInfo::exists(Target));
        // The name an untitled document would get in the batch folder; it must not appear there
        // either.
        EXPECT_FALSE(QFileInfo::exists(Dir.filePath(QStringLiteral("新建文档.pdf"))));
    }
}

TEST_F(PdfExportStepsTest, SmallDocumentGetsNoNoticeAndNoFolderWhenSwitchedOff)
{
    Context.PageCount = 5;
    // With this set the hint after the export and the opening of the folder are both left out,
    // though the host would have agreed.
    Context.bNoFolderWhenExport = true;
    Host.Answer = Dir.filePath(QStringLiteral("small.pdf"));
    EXPECT_TRUE(Export_ToPdf(*Score->Model(), Host, Context, Location, false));
    EXPECT_TRUE(Host.Messages.isEmpty());
    EXPECT_EQ(Host.Hints, std::vector<TZvk4OperationHintType>{ofhtExportToPdf_Before});
    EXPECT_TRUE(Host.Shown.isEmpty());
}

TEST_F(PdfExportStepsTest, BatchWritesIntoItsFolderWithoutAsking)
{
    // The batch takes the file's base name alone: the song lies in another folder, yet the PDF
    // goes to the batch folder.
    Context.CurrentFileName = QStringLiteral("/somewhere/else/my song.zvkabc");
    // Nine pages would bring the notice for big documents in a single export; in a batch nothing
    // may wait for an answer.
    Context.PageCount = 9;
    Context.Batch.bRunning = true;
    Context.Batch.Type = metPdf;
    Context.Batch.DestFolder = Dir.path();
    EXPECT_TRUE(Export_ToPdf(*Score->Model(), Host, Context, Location, false));
    EXPECT_TRUE(QFileInfo::exists(Dir.filePath(QStringLiteral("my song.pdf"))));
    EXPECT_TRUE(Host.Dialogs.empty());
    EXPECT_TRUE(Host.Hints.empty());
    EXPECT_TRUE(Host.Messages.isEmpty());
}

TEST_F(PdfExportStepsTest, DialogStartsInTheDocumentsFolderWhenExportsGoBesideIt)
{
    Location.bExportFileUseSamePathWithZvkabc = true;
    // The fallback for a document that has no file yet. A saved document's own folder comes first.
    Location.Path_Zvkabc = QStringLiteral("/docs");
    const std::pair<QString, QString> Cases[] = {
        {QStringLiteral("/music/songs/a.zvkabc"), QStringLiteral("/music/songs")},
        {QString(), QStringLiteral("/docs")},
    };
    for (const auto& [File, Folder] : Cases)
    {
        TFakeHost H;
        Context.CurrentFileName = File;
        // The fresh host cancels the dialog, hence the false. What counts here is the folder the
        // dialog was given.
        EXPECT_FALSE(Export_ToPdf(*Score->Model(), H, Context, Location, false));
        ASSERT_EQ(H.Dialogs.size(), 1u);
        // Cleaned before comparing, so a slash at the end of the path makes no difference.
        EXPECT_EQ(QDir::cleanPath(H.Dialogs[0].InitialFolder), Folder);
    }
}

TEST_F(PdfExportStepsTest, FailedWriteIsReportedAndLeavesAnOlderFileAlone)
{
    // A file of the same name from before must not pass for this export.
    const QString Target = Dir.filePath(QStringLiteral("old.pdf"));
    {
        QFile Old(Target);
        ASSERT_TRUE(Old.open(QIODevice::WriteOnly));
        Old.write("older export");
    }
    // Paper too small for a PDF page: the writer refuses every page.
    DocOptions_Current().Param_Paper.Width = 0.5f;
    Host.Answer = Target;
    EXPECT_FALSE(Export_ToPdf(*Score->Model(), Host, Context, Location, false));
    EXPECT_EQ(Host.Messages, QStringList{cFailed});
    EXPECT_TRUE(Host.Shown.isEmpty());
    QFile Old(Target);
    ASSERT_TRUE(Old.open(QIODevice::ReadOnly));
    EXPECT_EQ(Old.readAll(), QByteArray("older export"));
    // The old file is the only one left, so the failed export has also removed anything it wrote
    // on the way.
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("old.pdf")});
}

TEST_F(PdfExportStepsTest, TargetInUseIsNamedAndNothingIsWritten)
{
    // A folder of the target's name cannot be replaced by the export.
    const QString Target = Dir.filePath(QStringLiteral("busy.pdf"));
    // A folder blocks the name on any system and for any user, which an open or read-only file
    // would not do.
    ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("busy.pdf")));
    Host.Answer = Target;
    EXPECT_FALSE(Export_ToPdf(*Score->Model(), Host, Context, Location, false));
    const QString Expected = QStringLiteral("导出pdf文件操作取消！因为如下文件已经被占用：\r\n\r\n") + Target +
                             QStringLiteral("\r\n\r\n请关闭打开该文件的程序，或者重启电脑，再试。");
    EXPECT_EQ(Host.Messages, QStringList{Expected});
    // The target is tested before the automatic save, so a blocked export changes nothing.
    EXPECT_EQ(Host.AutoSaves, 0);

    TFakeHost Share;
    // Sharing gets its target directly and asks for no name, but makes the same test and gives the
    // same message. A free name beside it then succeeds.
    EXPECT_FALSE(Export_ToPdf_ForNetShare(*Score->Model(), Share, Target));
    EXPECT_EQ(Share.Messages, QStringList{Expected});
    EXPECT_TRUE(Export_ToPdf_ForNetShare(*Score->Model(), Share, Dir.filePath(QStringLiteral("share.pdf"))));
}

TEST(PrintPageRangeTest, ChosenPagesBecomeZeroBasedRanges)
{
    struct TCase
    {
        TZvkPrintRangeKind Kind;
        int PageCount, CaretPage, From, To;
        TQXRange Expected;
    };
    // Create takes a start and a length, Create2 a first and a last page. Typed pages count from
    // 1, so 2 to 3 becomes 1 to 2. With five pages 4 to 9 is cut to 3 to 4, and 3 to 2 is turned
    // round. A range wholly past the end, or a selection without a caret page, is invalid.
    const TCase Cases[] = {
        {prkAll, 5, 3, 0, 0, TQXRange::Create(0, 5)},
        {prkSelection, 5, 3, 1, 5, TQXRange::Create(3, 1)},
        {prkSelection, 5, -1, 1, 5, TQXRange::Invalid()},
        {prkPages, 5, 0, 2, 3, TQXRange::Create2(1, 2)},
        {prkPages, 5, 0, 4, 9, TQXRange::Create2(3, 4)},
        {prkPages, 5, 0, 3, 2, TQXRange::Create2(1, 2)},
        {prkPages, 5, 0, 7, 9, TQXRange::Invalid()},
    };
    for (const TCase& c : Cases)
    {
        // Packs kind, first and last page into one number, so a failure tells which row it came
        // from.
        SCOPED_TRACE(int(c.Kind) * 100 + c.From * 10 + c.To);
        EXPECT_EQ(Print_GetPageRange(c.Kind, c.PageCount, c.CaretPage, c.From, c.To), c.Expected);
    }
}

// The page background goes in as one picture shown on every page, and only when the paper is
// not plain white.
TEST(PdfExportTest, BackgroundPictureOnlyForColouredPaper)
{
    TLaidOutScore Score(QStringLiteral(SOVERSE_TEST_DATA_DIR "/export/three_pages.zvkabc"), 96.0f);
    TZvk4SimpleBuffer* Model = Score.Model();
    ASSERT_NE(Model, nullptr);
    TrecZvk4ApplicationOptions_Page_Color& Colors = ApplicationOptions_Current().Page.Color;
    // This test has no fixture to reset the shared colours, so the old one is kept here and put
    // back at the end.
    const TGPColor Saved = Colors.NonHighlightedMode_GetColor_BackGnd();
    QTemporaryDir Dir;
    // The colours are alpha, red, green and blue: opaque white, and an opaque tint with red FF,
    // green E0 and blue A0.
    const TGPColor Backgrounds[] = {0xFFFFFFFFu, 0xFFFFE0A0u};
    for (const TGPColor Back : Backgrounds)
    {
        SCOPED_TRACE(Back);
        Colors.NonHighlightedMode_SetColor_BackGnd(Back);
        const QString Out = Dir.filePath(QString::number(Back, 16) + QStringLiteral(".pdf"));
        ASSERT_TRUE(Model->Draw_AllSymbol_ToPDF(Out, false));
        QFile In(Out);
        ASSERT_TRUE(In.open(QIODevice::ReadOnly));
        const QByteArray Data = In.readAll();
        const bool bWhite = Back == 0xFFFFFFFFu;
        // Counted in the raw file, where object dictionaries are plain text. One picture for a
        // document of several pages shows that they share it.
        EXPECT_EQ(Data.count("/Subtype /Image"), bWhite ? 0 : 1);
        QPdfDocument Pdf;
        ASSERT_EQ(Pdf.load(Out), QPdfDocument::Error::None);
        for (int i = 0; i < Pdf.pageCount(); ++i)
        {
            // The paper's corner, far from any note.
            const QColor Corner = Pdf.render(i, QSize(105, 148)).pixelColor(3, 3);
            if (bWhite)
                EXPECT_TRUE(Corner.alpha() == 0 || Corner.lightness() > 250) << i;
            else
            {
                // Colours may shift a little on their way through the picture and the renderer:
                // green E0 is 224, and 212 to 236 is accepted.
                EXPECT_NEAR(Corner.red(), 0xFF, 12) << i;
                EXPECT_NEAR(Corner.green(), 0xE0, 12) << i;
                EXPECT_NEAR(Corner.blue(), 0xA0, 12) << i;
            }
        }
    }
    Colors.NonHighlightedMode_SetColor_BackGnd(Saved);
}
