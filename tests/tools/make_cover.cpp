// Draws the cover picture of the splash and about window (600 x 400) into a PNG:
//   soverse_make_cover resources/about/Cover.png
// The top-right and bottom-right corners stay plain: the window writes its product and
// ownership lines there.

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>

namespace
{

// Paints one fixed picture in layers with a single QPainter: paper, halo and rings, the name with
// its line, a phrase of notes, a closing rule. Later layers cover earlier ones, so the order of
// the blocks in main matters. Pen, brush and font stay set from step to step, and DrawNote takes
// its colour from the pen main left. The phrase is a table walked from left to right, with x as
// the cursor and the boxes DrawNote returns giving the advance and the ends of the beams.
const QColor cNavy(0x1B, 0x2A, 0x52);
const QColor cGold(0xC2, 0x9B, 0x3A);
const QColor cInk(0x4A, 0x5D, 0x88);

// Families are tried in the order given, so a missing first font falls back to the next. The size
// is in pixels because the layout uses fixed pixel coordinates.
QFont Font(const QStringList& AFamilies, int APixels, int AWeight = QFont::Normal)
{
    QFont f;
    f.setFamilies(AFamilies);
    f.setPixelSize(APixels);
    f.setWeight(QFont::Weight(AWeight));
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// One jianpu note: its digit, octave dots above (+) or below (-), and underlines for eighths and
// sixteenths. Returns the digit's box.
QRectF DrawNote(QPainter& P, const QFont& AFont, QPointF ABaseline, const QString& ADigit, int AOctave,
                int AUnderlines)
{
    P.setFont(AFont);
    const QFontMetricsF fm(AFont);
    const qreal w = fm.horizontalAdvance(ADigit);
    P.drawText(ABaseline, ADigit);
    const QRectF box(ABaseline.x(), ABaseline.y() - fm.capHeight(), w, fm.capHeight());
    const qreal r = 2.2;
    for (int i = 0; i < std::abs(AOctave); ++i)
    {
        // Dots stack away from the digit, 7 px apart. Above, they start 10 px over the cap height;
        // below, 6 px under the baseline plus 5 px per underline, so one underline puts the first
        // dot 11 px down, clear of the beam at 6 px.
        const qreal y = AOctave > 0 ? box.top() - 10 - i * 7 : box.bottom() + 6 + AUnderlines * 5 + i * 7;
        P.setBrush(P.pen().color());
        P.drawEllipse(QPointF(box.center().x(), y), r, r);
    }
    return box;
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before QGuiApplication, which chooses its platform plugin while it is constructed;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2)
    {
        QTextStream(stderr) << "usage: soverse_make_cover OUT.png\n";
        return 2;
    }

    QImage img(600, 400, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // Paper: ivory above, a cool blue below.
    QLinearGradient paper(0, 0, 0, 400);
    paper.setColorAt(0.0, QColor(0xFB, 0xF8, 0xF1));
    paper.setColorAt(1.0, QColor(0xE6, 0xEC, 0xF5));
    p.fillRect(img.rect(), paper);

    // A soft halo and rings to the right, like a sounding note.
    QRadialGradient halo(QPointF(470, 175), 190);
    // Both stops share one colour and only the alpha falls. Past the radius the last stop carries
    // on with alpha 0, so filling the whole picture leaves the outer paper unchanged.
    halo.setColorAt(0.0, QColor(0x9F, 0xB4, 0xD9, 90));
    halo.setColorAt(1.0, QColor(0x9F, 0xB4, 0xD9, 0));
    p.fillRect(img.rect(), halo);
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 5; ++i)
    {
        QColor ring = cNavy;
        // Rings fade as they widen: radii 48, 78, 108, 138, 168 get alpha 36, 30, 24, 18, 12. The
        // last two pass the right edge (470 + 138 = 608) and are clipped.
        ring.setAlpha(36 - i * 6);
        p.setPen(QPen(ring, 1.2));
        const qreal r = 48 + i * 30;
        p.drawEllipse(QPointF(470, 175), r, r);
    }

    // The name.
    const QFont title = Font({QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")}, 72, QFont::Bold);
    p.setPen(cNavy);
    p.setFont(title);
    p.drawText(QPointF(46, 158), QStringLiteral("SoVerse"));
    const QFont sub = Font({QStringLiteral("AR PL UKai CN"), QStringLiteral("Noto Serif CJK SC"),
                            QStringLiteral("Noto Sans CJK SC")},
                           34);
    p.setFont(sub);
    p.setPen(QColor(0x33, 0x40, 0x66));
    p.drawText(QPointF(50, 208), QStringLiteral("简谱 · 编辑 · 排版 · 演奏"));
    p.setPen(QPen(cGold, 2));
    p.drawLine(QPointF(50, 228), QPointF(474, 228));

    // A phrase of jianpu along the lower band: 5 3 5 | 1' - | 6 1' 6 | 5 - ||
    const QFont digits = Font({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")}, 30);
    p.setPen(cInk);
    const qreal baseline = 312;
    struct TNote
    {
        const char* Digit;
        int Octave;
        int Underlines;
    };
    const TNote notes[] = {{"5", 0, 1}, {"3", 0, 1}, {"5", 0, 0}, {"|", 0, 0}, {"1", 1, 0}, {"–", 0, 0},
                           {"|", 0, 0}, {"6", 0, 1}, {"1", 1, 1}, {"6", 0, 0}, {"|", 0, 0}, {"5", 0, 0},
                           {"–", 0, 0}, {"‖", 0, 0}};
    qreal x = 56;
    QRectF beamStart;
    qreal beamEnd = 0;
    int beamCount = 0;
    const QFontMetricsF fm(digits);
    for (const TNote& n : notes)
    {
        const QString digit = QString::fromUtf8(n.Digit);
        // Bars and dashes leave the loop through continue before the beam code, so they neither
        // extend nor close a beam.
        if (digit == QLatin1String("|") || digit == QStringLiteral("‖"))
        {
            p.setPen(QPen(cInk, 1.6));
            const qreal top = baseline - fm.capHeight() - 6;
            p.drawLine(QPointF(x + 4, top), QPointF(x + 4, baseline + 6));
            if (digit != QLatin1String("|"))
            {
                p.setPen(QPen(cInk, 3.2));
                p.drawLine(QPointF(x + 10, top), QPointF(x + 10, baseline + 6));
            }
            p.setPen(cInk);
            x += 30;
            continue;
        }
        if (digit == QStringLiteral("–"))
        {
            p.setPen(QPen(cInk, 2.4));
            p.drawLine(QPointF(x, baseline - fm.capHeight() / 2), QPointF(x + 16, baseline - fm.capHeight() / 2));
            p.setPen(cInk);
            x += 38;
            continue;
        }
        const QRectF box = DrawNote(p, digits, QPointF(x, baseline), digit, n.Octave, n.Underlines);
        // A beam under consecutive eighths.
        if (n.Underlines > 0)
        {
            if (beamCount == 0)
                beamStart = box;
            beamEnd = box.right();
            ++beamCount;
        }
        else
        {
            // The first digit without an underline closes the beam, from 1 px left of the first
            // box to 1 px right of the last. Each run of eighths in the table therefore needs such
            // a digit after it, before the next bar.
            if (beamCount > 0)
            {
                p.setPen(QPen(cInk, 2));
                const qreal y = beamStart.bottom() + 6;
                p.drawLine(QPointF(beamStart.left() - 1, y), QPointF(beamEnd + 1, y));
                p.setPen(cInk);
            }
            beamCount = 0;
        }
        x += box.width() + 20;
    }

    // A thin gold rule under the phrase.
    QColor rule = cGold;
    rule.setAlpha(140);
    p.setPen(QPen(rule, 1));
    p.drawLine(QPointF(50, 348), QPointF(550, 348));
    p.end();

    // The format is named, so OUT gets PNG data whatever its suffix.
    if (!img.save(QString::fromLocal8Bit(argv[1]), "PNG"))
    {
        QTextStream(stderr) << "cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
