#pragma once

#include <QList>
#include <QPixmap>

// The images of the 21 note buttons, drawn from the music font: digits 1..7 plain and with one,
// two or three octave dots above or below. The list is addressed as the tool bar's image list:
// low, middle and high 1..7 at 0..20, two dots below at 46..52, two above at 53..59, three below
// at 73..79 and three above at 80..86; the other indices hold no image.
class TZvk4NoteButtonImages
{
public:
    static constexpr int cImageCount = 87;
    static constexpr int cButtonCount = 21;

    explicit TZvk4NoteButtonImages(int ASize = 24);

    int Size() const { return FSize; }
    // A null pixmap for an index that holds no note image.
    QPixmap Image(int AIndex) const;

    // The image of button AButton (0..20: low, middle, high 1..7) at the octave shift -2..2;
    // -1 outside those ranges.
    static int ImageIndex(int AButton, int AShift);
    // The digit (1..7) and the octave (-3..3: dots below negative) drawn at an index; false
    // for an index that holds no note image.
    static bool IndexToNote(int AIndex, int& ADigit, int& AOctave);

private:
    int FSize;
    QList<QPixmap> FImages;
};
