// Draws the pictures of the quick-start guide and of the multi-part quick help from our demo
// songs' pages:
//   soverse_make_help_pictures DEMO_FOLDER OUT_FOLDER
// writes OUT_FOLDER/QuickStart.png (小星星: its text, its page and the common keys) and
// OUT_FOLDER/快速帮助-多声部谱.png (欢乐颂: the text of its first system and its page).

#include "document/ZvkABCDocumentText.h"
#include "tests/tools/render_page.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include <cstdio>

namespace
{

// Builds two help pictures by stacking blocks down a white sheet 900 px wide. Each picture
// function first renders page one of a demo song, then reads the same file again for the text it
// quotes, so the quoted text and the score agree. TSheet holds the shared state: a painter and the
// cursor FY, which each block method moves below what it drew. Title comes first and Finish last,
// since Finish ends the painter and cuts the sheet. A null image stands for failure on the way
// back to main.
const QColor cNavy(0x1B, 0x2A, 0x52);
const QColor cInk(0x33, 0x33, 0x33);
const QColor cPanel(0xF3, 0xF5, 0xFA);
const QColor cFrame(0xB8, 0xC2, 0xD8);
constexpr int cWidth = 900;
constexpr int cMargin = 24;

QFont Font(const QString& AFamily, int APixels, bool bBold = false)
{
    QFont f(AFamily);
    f.setPixelSize(APixels);
    f.setBold(bBold);
    return f;
}

QFont Sans(int APixels, bool bBold = false)
{
    return Font(QStringLiteral("Noto Sans CJK SC"), APixels, bBold);
}

// setFamilies replaces the single family but keeps the 13 px size. The second family supplies the
// Chinese characters that the first one lacks.
QFont Mono()
{
    QFont f = Font(QStringLiteral("DejaVu Sans Mono"), 13);
    f.setFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Noto Sans Mono CJK SC")});
    return f;
}

// The document's lines, CR LF and BOM removed.
QStringList DocumentLines(const QString& AFile)
{
    QFile f(AFile);
    // An unreadable file gives an empty list, from which Section also returns nothing.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Splitting on CR alone relies on the normalizing step before it to leave that as the line
    // break.
    return ABC_NormalizeLineBreaks(ABC_DecodeFileBytes(f.readAll())).split(QLatin1Char('\r'));
}

// The non-empty lines of a section, without its name.
QStringList Section(const QStringList& ALines, const QString& AName)
{
    QStringList out;
    bool bIn = false;
    for (const QString& line : ALines)
    {
        // A dot in the first column ends the current section and may open the wanted one; an
        // indented dot counts as content. If a name occurs twice, the lines of both sections are
        // joined.
        if (line.startsWith(QLatin1Char('.')))
        {
            bIn = line.trimmed() == AName;
            continue;
        }
        if (bIn && !line.trimmed().isEmpty())
            out << line;
    }
    return out;
}

// A picture drawn from the top down.
class TSheet
{
public:
    // AHeight is only a working height: it must exceed the finished content, because painting
    // below it is clipped. The fill is needed since a new QImage has undefined pixels.
    explicit TSheet(int AHeight) : FImage(cWidth, AHeight, QImage::Format_RGB32), FPainter()
    {
        FImage.fill(Qt::white);
        FPainter.begin(&FImage);
        FPainter.setRenderHint(QPainter::Antialiasing);
        FPainter.setRenderHint(QPainter::TextAntialiasing);
        FPainter.setRenderHint(QPainter::SmoothPixmapTransform);
    }

    void Title(const QString& ATitle, const QString& ASubtitle)
    {
        FPainter.fillRect(QRect(0, 0, cWidth, 76), cNavy);
        FPainter.setPen(Qt::white);
        FPainter.setFont(Sans(28, true));
        FPainter.drawText(QRect(cMargin, 8, cWidth - 2 * cMargin, 40), Qt::AlignLeft | Qt::AlignVCenter, ATitle);
        FPainter.setFont(Sans(15));
        FPainter.drawText(QRect(cMargin, 46, cWidth - 2 * cMargin, 24), Qt::AlignLeft | Qt::AlignVCenter, ASubtitle);
        // Sets the cursor outright instead of advancing it, 20 px below the 76 px band, so a call
        // after other blocks would send the cursor back up.
        FY = 96;
    }

    void Heading(const QString& AText)
    {
        FPainter.setPen(cNavy);
        FPainter.setFont(Sans(20, true));
        FPainter.drawText(QRect(cMargin, FY, cWidth - 2 * cMargin, 30), Qt::AlignLeft | Qt::AlignVCenter, AText);
        FY += 36;
    }

    void Paragraph(const QString& AText)
    {
        FPainter.setPen(cInk);
        FPainter.setFont(Sans(15));
        const QRect box(cMargin, FY, cWidth - 2 * cMargin, 1000);
        // Measured with the same box, flag and font as the drawing, so the cursor moves by the
        // height the wrapped text really takes. The 1000 px box is just room to wrap in.
        const QRect used = FPainter.boundingRect(box, Qt::TextWordWrap, AText);
        FPainter.drawText(box, Qt::TextWordWrap, AText);
        FY += used.height() + 10;
    }

    // Text in a framed panel, one line each, in the fixed-width font.
    void Code(const QStringList& ALines)
    {
        const QFont mono = Mono();
        const QFontMetrics fm(mono);
        // One row per line plus 10 px above and below: 2 lines at a spacing of 15 would give 50
        // px, and the cursor would then move 64.
        const int height = int(ALines.size()) * fm.lineSpacing() + 20;
        const QRect panel(cMargin, FY, cWidth - 2 * cMargin, height);
        FPainter.setPen(cFrame);
        FPainter.setBrush(cPanel);
        FPainter.drawRoundedRect(panel, 6, 6);
        FPainter.setPen(cInk);
        FPainter.setFont(mono);
        int y = FY + 10 + fm.ascent();
        for (const QString& line : ALines)
        {
            // drawText takes a baseline here, hence the ascent in y. Long lines are shortened with
            // an ellipsis rather than wrapped, which keeps the row count behind the panel height
            // true; the limit is 852 - 24 = 828 px.
            FPainter.drawText(cMargin + 12, y, fm.elidedText(line, Qt::ElideRight, panel.width() - 24));
            y += fm.lineSpacing();
        }
        FY += height + 14;
    }

    // The top of a page, framed.
    void Page(const QImage& APage, int AHeight)
    {
        // Cropped before scaling, so AHeight is in pixels of the rendered page, not of the sheet.
        // The minimum keeps the copy inside the page, as QImage::copy would pad the excess.
        const QImage top = APage.copy(0, 0, APage.width(), std::min(AHeight, APage.height()));
        // 850 px wide, which with 1 px on each side for the frame matches the 852 px of the panels
        // and text.
        const QImage shown = top.scaledToWidth(cWidth - 2 * cMargin - 2, Qt::SmoothTransformation);
        FPainter.drawImage(cMargin + 1, FY + 1, shown);
        FPainter.setPen(cFrame);
        // Code leaves its panel brush set; without this reset drawRect would fill the frame and
        // hide the page just drawn.
        FPainter.setBrush(Qt::NoBrush);
        FPainter.drawRect(QRect(cMargin, FY, shown.width() + 1, shown.height() + 1));
        FY += shown.height() + 18;
    }

    // Two columns: keys and what they do.
    void Keys(const QList<QPair<QString, QString>>& AKeys)
    {
        FPainter.setFont(Sans(15));
        const QFontMetrics fm(FPainter.font());
        for (const auto& k : AKeys)
        {
            FPainter.setPen(cNavy);
            FPainter.drawText(QRect(cMargin + 12, FY, 200, fm.height()), Qt::AlignLeft | Qt::AlignVCenter, k.first);
            FPainter.setPen(cInk);
            // The second column runs from x = 244 to 888, 12 px short of the right edge. Rows have
            // a fixed height and no wrapping, so each text must fit on one line.
            FPainter.drawText(QRect(cMargin + 220, FY, cWidth - cMargin - 232, fm.height()),
                              Qt::AlignLeft | Qt::AlignVCenter, k.second);
            FY += fm.height() + 6;
        }
        FY += 10;
    }

    // The picture cut to what was drawn.
    QImage Finish()
    {
        // The painter must let go of the image before it is copied; nothing can be drawn on the
        // sheet afterwards.
        FPainter.end();
        return FImage.copy(0, 0, cWidth, FY + 10);
    }

private:
    // Declared before FPainter so that it is destroyed after it: a painter must not outlive the
    // image it paints on.
    QImage FImage;
    QPainter FPainter;
    int FY = 0;
};

bool RenderFirstPage(const QString& AFile, QImage& APage)
{
    QString error;
    // Page index 0 is the first page. The omitted last argument leaves the screen's auxiliary
    // marks out.
    if (!RenderPageToImage(AFile, 0, 110.0f, APage, error))
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(AFile), qPrintable(error));
        return false;
    }
    return true;
}

QImage QuickStart(const QString& ADemoFolder)
{
    const QString file = ADemoFolder + QStringLiteral("/小星星.zvkabc");
    QImage page;
    if (!RenderFirstPage(file, page))
        return {};
    const QStringList lines = DocumentLines(file);
    TSheet sheet(3000);
    sheet.Title(QStringLiteral("SoVerse 快速入门"), QStringLiteral("用文本写简谱：写下 ZVK-ABC 文本，程序把它排成乐谱。"));
    sheet.Heading(QStringLiteral("① 写文本"));
    sheet.Paragraph(QStringLiteral("乐谱就是一段文本。.Title 节写标题、调号拍号和速度，.Voice 节写音符，.Words 节写歌词。"
                                   "下面是示范曲《小星星》的文本："));
    QStringList code;
    // Section drops the names and blank lines, so both are put back here, with one empty line
    // between sections.
    code << QStringLiteral(".Title") << Section(lines, QStringLiteral(".Title")) << QString() << QStringLiteral(".Voice")
         << Section(lines, QStringLiteral(".Voice")) << QString() << QStringLiteral(".Words")
         << Section(lines, QStringLiteral(".Words"));
    sheet.Code(code);
    sheet.Paragraph(QStringLiteral("数字 1 到 7 是音符，0 是休止符；' 高八度，, 低八度；- 增时线，_ 减时线，. 附点；"
                                   "| 小节线，|: 和 :| 反复，|[1. 和 :|[2. 跳房子，$ 换行；(1'- | 1') 是连线，"
                                   "{(3}4_3_2_) 是三连音。歌词逐字对应音符，/ 跳过一个音符。"));
    sheet.Heading(QStringLiteral("② 看乐谱"));
    sheet.Paragraph(QStringLiteral("程序把文本编译、排版成乐谱，可以播放、打印和导出："));
    // Shows the top two fifths. Multiplying first keeps the integer division precise: a page 1286
    // px high gives 514.
    sheet.Page(page, page.height() * 2 / 5);
    sheet.Heading(QStringLiteral("③ 常用按键"));
    sheet.Keys({
        {QStringLiteral("Ctrl+S"), QStringLiteral("保存")},
        {QStringLiteral("Ctrl+Z / Ctrl+Shift+Z"), QStringLiteral("撤消 / 重做")},
        {QStringLiteral("Ctrl+F9"), QStringLiteral("打开播放窗口，播放乐谱")},
        {QStringLiteral("F9"), QStringLiteral("显示或隐藏辅助信息（行号、小节序号等）")},
        {QStringLiteral("F10"), QStringLiteral("各行撑满到行宽，再按一次取消")},
        {QStringLiteral("Ctrl+等号 / Ctrl+减号"), QStringLiteral("放大 / 缩小显示比例")},
        {QStringLiteral("Ctrl+] / Ctrl+["), QStringLiteral("音符放大 / 缩小一级")},
        {QStringLiteral("Ctrl+F1 … Ctrl+F4"), QStringLiteral("标准、扩展、页面、排版模式")},
    });
    sheet.Heading(QStringLiteral("④ 下一步"));
    sheet.Paragraph(QStringLiteral("打开“文件-->示范曲谱”中的曲子，对照谱面和文本学习写法；遇到问题，在操作指南中搜索关键词，"
                                   "例如“输入歌词”、“多声部”、“纸张大小”。"));
    return sheet.Finish();
}

QImage MultiPartHelp(const QString& ADemoFolder)
{
    const QString file = ADemoFolder + QStringLiteral("/欢乐颂.zvkabc");
    QImage page;
    if (!RenderFirstPage(file, page))
        return {};
    const QStringList voice = Section(DocumentLines(file), QStringLiteral(".Voice"));
    TSheet sheet(3000);
    sheet.Title(QStringLiteral("快速帮助 - 多声部谱"), QStringLiteral("几个声部上下对齐，组成一行总谱（系统）。"));
    sheet.Heading(QStringLiteral("① 一个系统，几行文本"));
    sheet.Paragraph(QStringLiteral("多声部谱中，同时演唱的几个声部在文本中依次写成连续的几行，每行以 $ 结束。"
                                   "示范曲《欢乐颂》（混声二部合唱）的第一个系统是下面两行：第一行是女声，第二行是男声。"));
    // The first two non-empty voice lines stand for the first system, which holds only while the
    // demo song writes its two voices as one line each.
    sheet.Code(voice.mid(0, 2));
    sheet.Paragraph(QStringLiteral("两个声部的小节数相同、对应小节的拍数相同，小节线才能上下对齐。"
                                   "音符后面的 {C:2.987} 这样的记号是对齐各声部的间距，由程序写入。"));
    sheet.Heading(QStringLiteral("② 排出来的总谱"));
    sheet.Page(page, page.height() * 39 / 100);
    sheet.Paragraph(QStringLiteral("“工具-->提取分谱…”可以从多声部谱中提取指定的声部，生成分谱。"));
    return sheet.Finish();
}

} // namespace

int main(int argc, char* argv[])
{
    // Set before the application object exists, because the platform is chosen in its constructor.
    // Fonts and painting text need that object, even with no window.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication App(argc, argv);
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: soverse_make_help_pictures DEMO_FOLDER OUT_FOLDER\n");
        return 2;
    }
    const QString demos = QString::fromLocal8Bit(argv[1]);
    const QDir out(QString::fromLocal8Bit(argv[2]));
    // Both pictures are made before either is saved, so a song that cannot be rendered leaves the
    // output folder untouched. RenderFirstPage has already printed the reason by then.
    const QImage quickStart = QuickStart(demos);
    const QImage multiPart = MultiPartHelp(demos);
    if (quickStart.isNull() || multiPart.isNull())
        return 1;
    // The suffix selects PNG. The folder must exist, since save does not create it, and if the
    // first save fails the second is not tried.
    if (!quickStart.save(out.filePath(QStringLiteral("QuickStart.png"))) ||
        !multiPart.save(out.filePath(QStringLiteral("快速帮助-多声部谱.png"))))
    {
        std::fprintf(stderr, "cannot write into %s\n", argv[2]);
        return 1;
    }
    return 0;
}
