/*
 * Checks how the note buttons map to a table of digit pictures, and how those pictures are drawn.
 * A button and an octave shift give an image index through ImageIndex, and IndexToNote turns that
 * index back into a digit and an octave. The first two tests work on this mapping alone. The third
 * draws the pictures, saves two sheets to look at, and then measures the ink of single images with
 * InkBox and InkRuns.
 */
#include "ui/TZvk4NoteButtonImages.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace
{

// The box of the pixels with ink.
QRect InkBox(const QImage& AImage)
{
    // The box starts null, and uniting it with the first ink pixel gives that pixel alone. An
    // image without ink therefore returns an empty box.
    QRect box;
    for (int y = 0; y < AImage.height(); ++y)
        for (int x = 0; x < AImage.width(); ++x)
            if (qAlpha(AImage.pixel(x, y)) > 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

// Separate runs of ink down the column x between rows AFrom and ATo (exclusive).
int InkRuns(const QImage& AImage, int x, int AFrom, int ATo)
{
    // A run is counted at its first ink row: the column blank, ink, ink, blank, ink gives 2. The
    // rows are clamped to the image, and a range with nothing in it gives 0.
    int runs = 0;
    bool bInk = false;
    for (int y = std::max(0, AFrom); y < std::min(AImage.height(), ATo); ++y)
    {
        const bool b = qAlpha(AImage.pixel(x, y)) > 128;
        runs += b && !bInk;
        bInk = b;
    }
    return runs;
}

} // namespace

TEST(NoteButtonImagesTest, EveryButtonAndShiftAddressesItsDigitAtTheShiftedOctave)
{
    for (int button = 0; button < TZvk4NoteButtonImages::cButtonCount; ++button)
        for (int shift = -2; shift <= 2; ++shift)
        {
            int digit = 0;
            int octave = 0;
            const int index = TZvk4NoteButtonImages::ImageIndex(button, shift);
            ASSERT_TRUE(TZvk4NoteButtonImages::IndexToNote(index, digit, octave)) << button << " " << shift;
            EXPECT_EQ(digit, button % 7 + 1);
            // Buttons come in three groups of seven, from the low octave up. Button 8 with shift 1
            // is digit 8 % 7 + 1 = 2 in octave 8 / 7 - 1 + 1 = 1.
            EXPECT_EQ(octave, button / 7 - 1 + shift) << button << " " << shift;
        }
}

TEST(NoteButtonImagesTest, IndicesOfTheTable)
{
    struct TCase
    {
        int Button, Shift, Index;
    };
    // Different buttons can share a picture: button 14 shifted by 1 and button 7 shifted by 2 both
    // reach index 53, the digit 1 in octave 2. A shift beyond 2 or a button outside 0 to 20 gives
    // -1.
    const TCase cases[] = {{0, 0, 0},   {20, 0, 20}, {0, 1, 7},   {14, 1, 53},  {7, 2, 53}, {14, 2, 80},
                           {20, 2, 86}, {0, -1, 46}, {13, -1, 6}, {0, -2, 73},  {7, -2, 46}, {20, -2, 6},
                           {0, 3, -1},  {21, 0, -1}, {-1, 0, -1}};
    for (const TCase& c : cases)
        EXPECT_EQ(TZvk4NoteButtonImages::ImageIndex(c.Button, c.Shift), c.Index) << c.Button << " " << c.Shift;
    int digit = 0;
    int octave = 0;
    // The used indices are 0 to 20, 46 to 59 and 73 to 86. These values are the edges of the gaps
    // between them and the first index past the end.
    for (int unused : {21, 45, 60, 72, 87})
        EXPECT_FALSE(TZvk4NoteButtonImages::IndexToNote(unused, digit, octave)) << unused;
}

TEST(NoteButtonImagesTest, DigitsCentredWithTheirDots)
{
    const TZvk4NoteButtonImages images(32);
    const int size = images.Size();
    QImage strip(size * 7, size * 7, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::white);
    QPainter painter(&strip);
    // Rows: three below, two below, low, middle, high, two above, three above.
    const int firsts[] = {73, 46, 0, 7, 14, 53, 80};
    for (int row = 0; row < 7; ++row)
        for (int d = 0; d < 7; ++d)
            painter.drawPixmap(d * size, row * size, images.Image(firsts[row] + d));
    // The painter is ended before the sheet is saved, so that all drawing has reached the image.
    painter.end();
    const QString dir = qEnvironmentVariable("SOVERSE_ARTIFACTS_DIR", QDir::currentPath());
    strip.save(QDir(dir).filePath(QStringLiteral("note_button_images.png")));
    const TZvk4NoteButtonImages toolBarImages;
    QImage row(toolBarImages.Size() * 21, toolBarImages.Size(), QImage::Format_ARGB32_Premultiplied);
    row.fill(Qt::white);
    QPainter rowPainter(&row);
    for (int i = 0; i < 21; ++i)
        rowPainter.drawPixmap(i * toolBarImages.Size(), 0, toolBarImages.Image(TZvk4NoteButtonImages::ImageIndex(i, 1)));
    rowPainter.end();
    row.save(QDir(dir).filePath(QStringLiteral("note_buttons_shift1.png")));

    for (int digit = 1; digit <= 7; ++digit)
    {
        const QImage plain = images.Image(7 + digit - 1).toImage();
        const QRect digitBox = InkBox(plain);
        ASSERT_FALSE(digitBox.isEmpty()) << digit;
        const double centreX = digitBox.left() + digitBox.width() / 2.0;
        EXPECT_NEAR(centreX, size / 2.0, 1.5) << digit;
        EXPECT_NEAR(digitBox.top() + digitBox.height() / 2.0, size / 2.0, 1.5) << digit;
        for (int octave : {-3, -2, -1, 1, 2, 3})
        {
            // The index is looked up by going through the whole table with IndexToNote, so this
            // test does not depend on ImageIndex. It stays at -1 if no entry has the digit and
            // octave.
            int index = -1;
            for (int i = 0; i < TZvk4NoteButtonImages::cImageCount; ++i)
            {
                int d = 0;
                int o = 0;
                if (TZvk4NoteButtonImages::IndexToNote(i, d, o) && d == digit && o == octave)
                    index = i;
            }
            ASSERT_GE(index, 0);
            const QImage image = images.Image(index).toImage();
            const QRect ink = InkBox(image);
            // Digit and dots are centred together, so the dots push the digit off the middle. Its
            // rows are therefore worked out from the edge of this box that has no dots.
            EXPECT_NEAR(ink.top() + ink.height() / 2.0, size / 2.0, 1.5) << digit << " " << octave;
            // The dots lie outside the digit's rows (a pixel kept clear of its edge), in the middle column.
            const int dots = octave > 0 ? InkRuns(image, size / 2, 0, ink.bottom() - digitBox.height())
                                        : InkRuns(image, size / 2, ink.top() + digitBox.height() + 1, size);
            // With the ink ending at row 27 and a digit 16 rows high, the digit fills rows 12 to
            // 27. Row 11 is skipped and the dots are counted in rows 0 to 10.
            EXPECT_EQ(dots, std::abs(octave)) << digit << " " << octave;
        }
    }
    EXPECT_TRUE(images.Image(30).isNull());
}
