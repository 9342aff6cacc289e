/*
 * Checks the demo songs that ship in the source tree, at three depths. The raw bytes are tested
 * first for encoding and line breaks, without the loader, which would hide a deviation by
 * normalising it. Then a loaded buffer is searched for invalid lines and unread voice text.
 * Finally ProfileOf reduces the parsed voice section to counts, which must equal those in the song
 * table, so a change to a song file or to the voice parser can show up as a difference in one of
 * them.
 */
#include "document/TZvk4ABCBuffer.h"
#include "symbols/ZvkABCBarline.h"
#include "document/ZvkABCDocumentText.h"
#include "symbols/ZvkABCNoteToken.h"

#include <gtest/gtest.h>

#include <QFile>

#include <memory>
#include <ostream>

namespace {

// SOVERSE_SOURCE_DIR must expand to a string literal, since it is joined to the path by literal
// concatenation at compile time.
const QString cDemoDir = QStringLiteral(SOVERSE_SOURCE_DIR "/resources/demo/");

std::string S(const QString& s)
{
    return s.toStdString();
}

// What the ".Voice" section of a song holds.
struct TVoiceProfile
{
    int Symbols = 0;
    int Notes = 0;
    int Rests = 0;
    int Barlines = 0;
    int Returns = 0;
    int ArcStarts = 0;
    int ArcEnds = 0;
    int Tuplets = 0;
    int Accidentals = 0;
    int OctaveUp = 0;
    int OctaveDown = 0;
    QStringList Voltas;

    // The default comparison takes in every member, so a counter added to the struct is checked
    // without further work. PrintTo and the positional rows of the song table have to be extended
    // by hand.
    friend bool operator==(const TVoiceProfile&, const TVoiceProfile&) = default;
};

void PrintTo(const TVoiceProfile& p, std::ostream* os)
{
    *os << "{symbols " << p.Symbols << ", notes " << p.Notes << ", rests " << p.Rests << ", barlines " << p.Barlines
        << ", returns " << p.Returns << ", arc starts " << p.ArcStarts << ", arc ends " << p.ArcEnds << ", tuplets "
        << p.Tuplets << ", accidentals " << p.Accidentals << ", octave up " << p.OctaveUp << ", octave down "
        << p.OctaveDown << ", voltas [" << S(p.Voltas.join(QLatin1Char(' '))) << "]}";
}

// Walks the parsed items once and sorts them by the type in their header. Rests are counted among
// the notes: the first song has 54 notes, 3 of them rests, and with 15 barlines and 3 line breaks
// that makes its 72 symbols.
TVoiceProfile ProfileOf(const TrecZvk4ABCParseInfo_Section_Voice& AVoice)
{
    TVoiceProfile p;
    for (const auto& item : AVoice.Buffer)
    {
        ++p.Symbols;
        switch (item->Header.aType)
        {
        case pitNote: {
            // The cast is unchecked and relies on the header type to tell which derived record the
            // item is.
            const auto& note = static_cast<const TrecZvk4ABCParseInfo_Note&>(*item);
            ++p.Notes;
            // A chord is judged by its first pitch and counts as one note. The test for an empty
            // list is needed because first() requires an element.
            if (!note.Pitches.Value.isEmpty())
            {
                const TrecZvk4Pitch& pitch = note.Pitches.Value.first();
                // The comparison yields 0 or 1, which is added to the counter directly.
                p.Rests += pitch.Digit == Digit0;
                p.Accidentals += pitch.Accidental != ssNone;
                p.OctaveUp += pitch.Octave > 0;
                p.OctaveDown += pitch.Octave < 0;
            }
            for (const auto& start : note.ArcStartings.Value)
            {
                ++p.ArcStarts;
                // A tuplet also counts as an arc start, so Tuplets is a part of ArcStarts: in the
                // second song, 3 out of 56.
                p.Tuplets += start.ABCInfo.IsTuplet();
            }
            // The endings are stored as a number, since several arcs can close on one note,
            // whereas the starts are a list with details of their own.
            p.ArcEnds += note.ArcEndings.Value;
            break;
        }
        case pitBarline: {
            const auto& barline = static_cast<const TrecZvk4ABCParseInfo_Barline&>(*item);
            ++p.Barlines;
            if (barline.Value.FangZi.bWithFangZi)
                p.Voltas << barline.Value.FangZi.FangZiText;
            break;
        }
        case pitReturn:
            ++p.Returns;
            break;
        // Other kinds of symbol show up in Symbols alone, which would then exceed the sum of
        // notes, barlines and returns.
        default:
            break;
        }
    }
    return p;
}

struct TDemoSong
{
    const char* FileName;
    TVoiceProfile Voice;
};

// The counts follow the voice text written by resources/demo/make_demos.py.
const TDemoSong cSongs[] = {
    {"\u5C0F\u661F\u661F.zvkabc", // 小星星
     {72, 54, 3, 15, 3, 3, 3, 1, 1, 2, 1, {QStringLiteral("1."), QStringLiteral("2.")}}},
    {"\u6B22\u4E50\u9882.zvkabc", // 欢乐颂
     {1339, 1019, 6, 256, 64, 56, 56, 3, 2, 78, 214, {}}},
    {"SoVerse\u793A\u8303\u66F2-\u94C3\u513F\u54CD\u53EE\u5F53.zvkabc", // SoVerse示范曲-铃儿响叮当
     {138, 98, 0, 32, 8, 0, 0, 0, 0, 0, 14, {}}},
};

QString PathOf(const TDemoSong& ASong)
{
    return cDemoDir + QString::fromUtf8(ASong.FileName);
}

// Uses EXPECT because the ASSERT macros return without a value and so cannot stand in a function
// that returns one. After a failed load the test goes on with a buffer made from whatever text was
// delivered.
std::unique_ptr<TZvk4ABCBuffer> Load(const TDemoSong& ASong)
{
    QString text;
    EXPECT_EQ(ABC_LoadDocumentFile(PathOf(ASong), text), dlrOK);
    return std::make_unique<TZvk4ABCBuffer>(text);
}

TEST(DemoSongsTest, FilesAreUtf16WithByteOrderMarkAndCrLfLines)
{
    for (const TDemoSong& song : cSongs)
    {
        SCOPED_TRACE(song.FileName);
        QFile file(PathOf(song));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        ASSERT_GE(bytes.size(), 4);
        EXPECT_EQ(quint8(bytes[0]), 0xFF);
        EXPECT_EQ(quint8(bytes[1]), 0xFE);
        ASSERT_EQ(bytes.size() % 2, 0);

        // Skips the two bytes of the mark and passes a length in 16-bit units, so a file of 10
        // bytes gives 4. The even size asserted above makes this division exact.
        const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                                                (bytes.size() - 2) / 2);
        EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
        // With the CR LF pairs taken out, a CR or LF that remains must have stood alone.
        QString withoutCrLf = text;
        withoutCrLf.remove(QStringLiteral("\r\n"));
        EXPECT_FALSE(withoutCrLf.contains(QChar(13))) << "lone CR";
        EXPECT_FALSE(withoutCrLf.contains(QChar(10))) << "lone LF";
        EXPECT_TRUE(ABC_FirstLineIsWellFormed(text.left(text.indexOf(QChar(13)))));
    }
}

TEST(DemoSongsTest, EveryLineAndEveryVoiceTokenReads)
{
    for (const TDemoSong& song : cSongs)
    {
        SCOPED_TRACE(song.FileName);
        const auto buffer = Load(song);
        // Attachment items have no reader yet: their lines are left out of the count.
        const QList<TZvk4ABCLineType> types = buffer->GetAllLinesType(true);
        int invalid = 0;
        for (int i = 1; i < int(types.size()); ++i)
        {
            switch (types[i])
            {
            case altSectionOptions_Continue:
            case altSectionFonts_Continue:
            case altSectionTitle_Continue:
            case altSectionPage_Continue:
            case altSectionUnknown_Continue:
                ADD_FAILURE() << "invalid line " << i + 1;
                ++invalid;
                break;
            default:
                break;
            }
        }
        EXPECT_EQ(invalid, 0);

        // The preset of -1 differs from the expected 0, so the check also shows that the call has
        // set the value. The pieces are then reported one by one with their text, which points
        // straight to the unread token.
        int nonSpace = -1;
        const QList<TQXRange> pieces = buffer->GetInvalidPieceArray_SectionVoice(nonSpace);
        EXPECT_EQ(nonSpace, 0);
        for (const TQXRange& piece : pieces)
            ADD_FAILURE() << "unread voice text: \"" << S(buffer->GetABCTextFromRange(piece)) << "\"";
    }
}

TEST(DemoSongsTest, VoiceSectionHoldsTheWrittenSong)
{
    for (const TDemoSong& song : cSongs)
    {
        SCOPED_TRACE(song.FileName);
        const auto buffer = Load(song);
        EXPECT_EQ(ProfileOf(buffer->Section_Voice), song.Voice);
    }
}

} // namespace
