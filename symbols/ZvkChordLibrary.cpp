/*
 * Builds a table of chords for seven scale degrees from one list of chord types spelled on the
 * first degree. Each spelling is moved to the other degrees by table lookup, then read into
 * pitches whose octaves follow from the order of the digits. Initialize2 fills the items level by
 * level, and GetItem finds them with the same index formula, so it must run before items are read.
 */
#include "symbols/ZvkChordLibrary.h"

namespace
{

struct TChordRow
{
    const char16_t* Chinese;
    const char16_t* English;
    // Digits 1 to 7, each with its accidental directly before it, in rising order. A digit lower
    // than the one before it lies an octave up, so the ninth in 1352 is written as 2.
    const char16_t* Intervals;
};

constexpr TChordRow cLevel0[24] = {
    {u"大三", u"", u"135"},
    {u"小三", u"m", u"1b35"},
    {u"减三", u"dim", u"1b3b5"},
    {u"增三", u"aug", u"13#5"},
    {u"挂2", u"sus2", u"125"},
    {u"挂4", u"sus4", u"145"},
    {u"六", u"6", u"1356"},
    {u"小六", u"m6", u"1b356"},
    {u"七挂4", u"7sus4", u"145b7"},
    {u"大七", u"maj7", u"1357"},
    {u"小大七", u"mM7", u"1b357"},
    {u"大小七", u"7", u"135b7"},
    {u"小七", u"m7", u"1b35b7"},
    {u"半减七", u"m7-5", u"1b3b5b7"},
    {u"减七", u"dim7", u"1b3b56"},
    {u"增大七", u"aug7", u"13#57"},
    {u"加九", u"add9", u"1352"},
    {u"大九", u"maj9", u"13572"},
    {u"小大九", u"mM9", u"1b3572"},
    {u"大小九", u"9", u"135b72"},
    {u"小九", u"m9", u"1b35b72"},
    {u"大小十一", u"11", u"135b724"},
    {u"小十一", u"m11", u"1b35b724"},
    {u"大小十三", u"13", u"135b7246"},
};

// Interval and its spelling on the chords of degrees 2 to 7.
struct TIntervalRow
{
    const char16_t* Interval;
    // Column 0 belongs to degree 2. Spellings avoid #3, #7, b1 and b4 by using the neighbouring
    // digit, as with #1 on degree 3, which is 4.
    const char16_t* Levels[6];
};

constexpr TIntervalRow cIntervals[] = {
    {u"1", {u"2", u"3", u"4", u"5", u"6", u"7"}},
    {u"#1", {u"#2", u"4", u"#4", u"#5", u"#6", u"1"}},
    {u"2", {u"3", u"#4", u"5", u"6", u"7", u"#1"}},
    {u"b2", {u"b3", u"4", u"b5", u"b6", u"b7", u"1"}},
    {u"#2", {u"4", u"5", u"#5", u"#6", u"1", u"2"}},
    {u"3", {u"#4", u"#5", u"6", u"7", u"#1", u"#2"}},
    {u"b3", {u"4", u"5", u"b6", u"b7", u"1", u"2"}},
    {u"4", {u"5", u"6", u"b7", u"1", u"2", u"3"}},
    {u"#4", {u"#5", u"#6", u"7", u"#1", u"#2", u"4"}},
    {u"5", {u"6", u"7", u"1", u"2", u"3", u"#4"}},
    {u"b5", {u"b6", u"b7", u"7", u"b2", u"b3", u"4"}},
    {u"#5", {u"#6", u"1", u"#1", u"#2", u"4", u"5"}},
    {u"6", {u"7", u"#1", u"2", u"3", u"#4", u"#5"}},
    {u"b6", {u"b7", u"1", u"b2", u"b3", u"4", u"5"}},
    {u"#6", {u"1", u"2", u"#2", u"4", u"5", u"6"}},
    {u"7", {u"#1", u"#2", u"3", u"#4", u"#5", u"#6"}},
    {u"b7", {u"1", u"2", u"b3", u"4", u"5", u"6"}},
};

const TIntervalRow* FindInterval(const QString& AToken)
{
    for (const TIntervalRow& row : cIntervals)
        if (AToken == QString::fromUtf16(row.Interval))
            return &row;
    return nullptr;
}

bool IsChordDigit(QChar c)
{
    return c >= QLatin1Char('1') && c <= QLatin1Char('7');
}

// Leading characters of AText that fit into ABytes bytes of a double-byte code page.
QString CutToBytes(const QString& AText, int ABytes)
{
    int bytes = 0;
    int i = 0;
    for (; i < AText.size(); ++i)
    {
        // Characters from 0x80 up count as two bytes, and one that would cross the limit is
        // dropped whole: three two-byte characters with a limit of 5 leave two.
        const int w = AText[i].unicode() < 0x80 ? 1 : 2;
        if (bytes + w > ABytes)
            break;
        bytes += w;
    }
    return AText.left(i);
}

} // namespace

TZvk4Pitches ChordLib_PitchesFromIntervalText(const QString& AText)
{
    TZvk4Pitches pitches;
    int octave = 0;
    int lastDigit = 0;
    for (int i = 0; i < AText.size(); ++i)
    {
        if (!IsChordDigit(AText[i]))
            continue;
        const int digit = AText[i].unicode() - '0';
        // Only digits are compared, accidentals are ignored, and an equal digit stays in the same
        // octave. In 135b724 the 2 after 7 raises the octave to 1, and 4 stays there.
        if (lastDigit > 0 && digit < lastDigit)
            ++octave;
        lastDigit = digit;
        TZvk4Accidental acc = ssNone;
        if (i > 0 && AText[i - 1] == QLatin1Char('#'))
            acc = ssSharp;
        else if (i > 0 && AText[i - 1] == QLatin1Char('b'))
            acc = ssFlat;
        TrecZvk4Pitch p;
        p.Initialize_ToNormalPitch(TZvk4Digit(digit), TZvk4Octave(octave), acc);
        pitches.append(p);
    }
    return pitches;
}

QString ChordLib_TransposeIntervalText(const QString& AText, int ALevel)
{
    // Level 0 is the first degree and returns the text untouched; levels outside 0 to 6 give an
    // empty string.
    if (ALevel < 1 || ALevel > 6)
        return ALevel == 0 ? AText : QString();
    QString result;
    for (int i = 0; i < AText.size(); ++i)
    {
        if (!IsChordDigit(AText[i]))
            continue;
        QString token(AText[i]);
        if (i > 0 && (AText[i - 1] == QLatin1Char('#') || AText[i - 1] == QLatin1Char('b')))
            token.prepend(AText[i - 1]);
        const TIntervalRow* row = FindInterval(token);
        // Every plain digit 1 to 7 has its own row, so this second lookup cannot fail and the row
        // can be used without another check. Removing such a row from the table would break that.
        if (!row) // a spelling the table lacks goes by its plain digit
            row = FindInterval(QString(AText[i]));
        // For example, 135 at level 1 becomes 2, #4 and 6, joined as 2#46.
        result += QString::fromUtf16(row->Levels[ALevel - 1]);
    }
    return result;
}

void TZvkChordLibItem::Initialize(const QString& AChineseName, const QString& AEnglishName,
                                  const QString& APitchesText)
{
    ChineseName = CutToBytes(AChineseName, cMaxTextBytes);
    EnglishName = CutToBytes(AEnglishName, cMaxTextBytes);
    PitchesText = CutToBytes(APitchesText, cMaxTextBytes);
    // Pitches are read from the shortened text, not from the argument, so they always agree with
    // the stored spelling.
    Pitches = ChordLib_PitchesFromIntervalText(PitchesText);
}

QString TZvkChordLibItem::GetDetailName() const
{
    return PitchesText + QLatin1Char(' ') + ChineseName + QLatin1Char('(') + EnglishName + QLatin1Char(')');
}

void TZvkChordLib::Initialize2()
{
    const int perLevel = GetItemCountPerLevel();
    for (int level = 0; level < cLevelCount; ++level)
        for (int k = 0; k < perLevel; ++k)
        {
            // The same row serves every level, so names repeat and only the intervals change. The
            // count per level must not exceed the 24 rows of the list.
            const TChordRow& row = cLevel0[k];
            const QString intervals =
                ChordLib_TransposeIntervalText(QString::fromUtf16(row.Intervals), level);
            Items[std::size_t(level * perLevel + k)].Initialize(QString::fromUtf16(row.Chinese),
                                                                QString::fromUtf16(row.English), intervals);
        }
}

const TZvkChordLibItem* TZvkChordLib::GetItem(int ALevel, int AType) const
{
    // Both indexes are checked separately because a type past the end of its level would otherwise
    // land on an item of the next one.
    if (ALevel < 0 || ALevel >= cLevelCount || AType < 0 || AType >= GetItemCountPerLevel())
        return nullptr;
    // With 24 types per level, level 2 and type 3 give index 51. The pointer refers to the
    // library's own item, so running Initialize2 again rewrites what it shows.
    return &Items[std::size_t(ALevel * GetItemCountPerLevel() + AType)];
}
