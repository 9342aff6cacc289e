#include "ui/TZvk4NoteButtonImages.h"

#include "foundation/TZvk4Digit.h"
#include "foundation/TZvk4DigitFace.h"
#include "symbols/ZvkCoreFontTable.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>

#include <algorithm>
#include <cmath>

namespace
{

// The first index of each run of seven and the octave it draws.
struct TImageRun
{
    int First;
    int Octave;
};
constexpr TImageRun cRuns[] = {{0, -1}, {7, 0}, {14, 1}, {46, -2}, {53, 2}, {73, -3}, {80, 3}};

// The offset of a button's image from the button's number, by shift (-2..2) and by the
// button's row (low, middle, high).
constexpr int cOffsets[5][3] = {
    {73, 39, -14}, // -2
    {46, -7, -7},  // -1
    {0, 0, 0},     // 0
    {7, 7, 39},    // 1
    {14, 46, 66},  // 2
};

QByteArray CoreFontData()
{
    CoreFont_InitResource();
    QFile file(QString::fromUtf16(cZvk4CoreFontResourcePath));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The digit's outline in the music font at a pixel size; empty when the font has no glyph.
QPainterPath DigitPath(const QRawFont& AFont, int ADigit)
{
    const char16_t code = CoreFont_NoteDigitUnicode(TZvk4Digit(ADigit), dfFace0);
    const QList<quint32> glyphs = AFont.glyphIndexesForString(QString(QChar(code)));
    if (glyphs.isEmpty() || glyphs.first() == 0)
        return QPainterPath();
    return AFont.pathForGlyph(glyphs.first());
}

// The digit centred with its dots, black on transparent.
QPixmap DrawNote(const QRawFont& AFont, int ASize, int ADigit, int AOctave)
{
    QImage image(ASize, ASize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainterPath digit = DigitPath(AFont, ADigit);
    if (digit.isEmpty())
    {
        // Without the font the digit comes from the default one.
        QFont font;
        font.setPixelSize(ASize * 6 / 10);
        digit.addText(0, 0, font, QString::number(ADigit));
    }
    const int dots = std::abs(AOctave);
    const qreal dot = std::max<qreal>(2.0, ASize / 12.0);
    const qreal gap = std::max<qreal>(1.0, dot * 0.7);
    const qreal lead = std::max<qreal>(2.0, dot); // between the digit and its first dot
    auto dotsHeight = [&](int ACount) { return ACount > 0 ? lead + ACount * dot + (ACount - 1) * gap : 0.0; };
    const QRectF box = digit.boundingRect();
    // The digit is as tall as leaves room for three dots, so every image's digit is the same size.
    const qreal room = ASize - 2.0 - dotsHeight(3);
    const qreal scale = std::min(room / box.height(), (ASize - 2.0) / box.width());
    const qreal height = box.height() * scale;
    const qreal top = (ASize - height - dotsHeight(dots)) / 2.0;
    const qreal digitTop = AOctave > 0 ? top + dotsHeight(dots) : top;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    QTransform at;
    at.translate((ASize - box.width() * scale) / 2.0, digitTop);
    at.scale(scale, scale);
    at.translate(-box.left(), -box.top());
    painter.drawPath(at.map(digit));
    qreal y = AOctave > 0 ? top : digitTop + height + lead;
    for (int i = 0; i < dots; ++i)
    {
        painter.drawEllipse(QRectF((ASize - dot) / 2.0, y, dot, dot));
        y += dot + gap;
    }
    painter.end();
    return QPixmap::fromImage(image);
}

} // namespace

TZvk4NoteButtonImages::TZvk4NoteButtonImages(int ASize) : FSize(ASize)
{
    FImages.resize(cImageCount);
    const QRawFont font(CoreFontData(), qreal(ASize));
    for (int i = 0; i < cImageCount; ++i)
    {
        int digit = 0;
        int octave = 0;
        if (IndexToNote(i, digit, octave))
            FImages[i] = DrawNote(font, ASize, digit, octave);
    }
}

QPixmap TZvk4NoteButtonImages::Image(int AIndex) const
{
    return AIndex >= 0 && AIndex < FImages.size() ? FImages[AIndex] : QPixmap();
}

int TZvk4NoteButtonImages::ImageIndex(int AButton, int AShift)
{
    if (AButton < 0 || AButton >= cButtonCount || AShift < -2 || AShift > 2)
        return -1;
    return AButton + cOffsets[AShift + 2][AButton / 7];
}

bool TZvk4NoteButtonImages::IndexToNote(int AIndex, int& ADigit, int& AOctave)
{
    for (const TImageRun& run : cRuns)
        if (AIndex >= run.First && AIndex < run.First + 7)
        {
            ADigit = AIndex - run.First + 1;
            AOctave = run.Octave;
            return true;
        }
    return false;
}
