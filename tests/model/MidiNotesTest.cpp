#include "tests/model/ModelDocFixture.h"

#include "foundation/TrecZvk4ApplicationOptions.h"

#include <gtest/gtest.h>

namespace {

// Per note: its MIDI numbers ("60+64" for a chord), with "^" or "v" when a carried accidental
// raised or lowered it.
QString NotesText(const TZvk4SimpleBuffer& AModel, const TQXRange& ARange = TQXRange::Invalid())
{
    QStringList s;
    const int From = ARange.IsValid() ? ARange.StartIndex : 0;
    const int To = ARange.IsValid() ? ARange.GetEndIndex() : AModel.Basic_GetLast();
    for (int i = From; i <= To; ++i)
    {
        if (!AModel.Basic_IsNote(i))
            continue;
        const TrecZvk4SymbolCalcInfo& Info = AModel.Basic_GetSymbol(i)->CalcInfo;
        QStringList n;
        for (std::uint8_t v : Info.MidiNotes)
            n << QString::number(v);
        QString t = n.join(QLatin1Char('+'));
        if (Info.AccidentalOffset > 0)
            t += QLatin1Char('^');
        else if (Info.AccidentalOffset < 0)
            t += QLatin1Char('v');
        s << t;
    }
    return s.join(QLatin1Char(' '));
}

QString KeysText(const TZvk4SimpleBuffer& AModel)
{
    QStringList s;
    for (int i = 0; i < AModel.Basic_GetCount(); ++i)
        if (AModel.Basic_IsNote(i))
            s << QString::number(AModel.Basic_GetKey(i));
    return s.join(QLatin1Char(' '));
}

class MidiNotesTest : public ::testing::Test
{
protected:
    void TearDown() override { ApplicationOptions_Current().SetToDefault(); }
};

TEST_F(MidiNotesTest, NotesSoundInTheKeyInForce)
{
    struct TCase
    {
        const char* Title;
        const char* Voice;
        bool bLimitTransposeRange;
        const char* Notes;
        const char* Keys;
    };
    const TCase Cases[] = {
        // C, D from the change on, C again; a tempo change keeps the key it repeats.
        {"{1=C,1/4}", "1 | \"{1=D}\" 1 | \"{J=90}\" 3 | \"{1=C}\" 1 |", false, "60 62 66 60", "0 2 2 0"},
        // Rests, octaves and written accidentals.
        {"{1=D,2/4}", "1' 0 | 1, #4 |", false, "74 0 50 68", "2 2 2 2"},
        // An offset more than 6 semitones from the one before moves an octave towards it.
        {"{1=C,1/4}", "1 | \"{1=B}\" 1 |", true, "60 59", "0 -1"},
        {"{1=C,1/4}", "1 | \"{1=A}\" 1 |", true, "60 57", "0 -3"},
        {"{1=F,1/4}", "1 | \"{1=B}\" 1 |", true, "65 59", "5 -1"},
        {"{1=G,1/4}", "1 | \"{1=bB}\" 1 |", true, "67 70", "7 10"},
        // The moved offset is what the next change is compared with.
        {"{1=G,1/4}", "1 | \"{1=bB}\" 1 | \"{1=F}\" 1 |", true, "67 70 65", "7 10 5"},
        {"{1=C,1/4}", "1 | \"{1=A}\" 1 |", false, "60 69", "0 9"},
        {"{1=G,1/4}", "1 | \"{1=bB}\" 1 |", false, "67 58", "7 -2"},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Voice);
        ApplicationOptions_Current().Play.bLimitTransposeRange = c.bLimitTransposeRange;
        TDocModel m(QString::fromUtf8(c.Voice), QString::fromUtf8(c.Title));
        ASSERT_TRUE(m->SectionInfo_SongIsSinglePart(0));
        EXPECT_EQ(NotesText(*m), QString::fromUtf8(c.Notes));
        EXPECT_EQ(KeysText(*m), QString::fromUtf8(c.Keys));
    }
}

TEST_F(MidiNotesTest, AllPartsChangeKeyAtTheFirstPartsChange)
{
    // One system line of two parts: the change to D stands before the second measure of the
    // upper part; the lower part's notes from the same DV position on follow it, and a change
    // written in the lower part is not read.
    TDocModel m(QStringLiteral("1 2 | \"{1=D}\" 3 4 | $ 5 6 | 7 \"{1=F}\" 1 | $ 1 2 | 3 4 | $ 5 6 | 7 1 | $"),
                QStringLiteral("{1=C,2/4}"));
    SetLinesAndSystems(*m, 2);
    ASSERT_TRUE(m->SectionInfo_SongIsMultiPart(0));
    m->CalcInfo_UpdateDVPosWithinSong_AllSong();
    m->EventArray_MeterAndKeyAndTempoChange_Update_AllSong();
    m->UpdateMidiNotes_AllSong();
    EXPECT_EQ(NotesText(*m, m->Line_GetBasicIndexRange(0)), QStringLiteral("60 62 66 67"));
    EXPECT_EQ(NotesText(*m, m->Line_GetBasicIndexRange(1)), QStringLiteral("67 69 73 62"));
    EXPECT_EQ(NotesText(*m, m->Line_GetBasicIndexRange(2)), QStringLiteral("62 64 66 67"));
    EXPECT_EQ(NotesText(*m, m->Line_GetBasicIndexRange(3)), QStringLiteral("69 71 73 62"));
}

TEST_F(MidiNotesTest, AccidentalsCarryToTheEndOfTheirMeasure)
{
    struct TCase
    {
        const char* Title;
        const char* Voice;
        const char* Notes;
    };
    const TCase Cases[] = {
        // #4 raises the later 4 of its measure only; other octaves and digits stay.
        {"{1=C,4/4}", "#4 4 4' 5 | 4 |", "66 66^ 77 67 65"},
        // A flat lowers; a natural cancels the carry.
        {"{1=C,4/4}", "b7 7 #b7 7 |", "70 70v 71 71"},
        // In a chord only the matching pitch is raised.
        {"{1=C,4/4}", "#4 [146] 0 4 |", "66 60+66+69^ 0 66^"},
        // The carry adds to the key's offset; the latest accidental of a digit counts.
        {"{1=D,4/4}", "#4 4 b4 4 |", "68 68^ 66 66v"},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Voice);
        TDocModel m(QString::fromUtf8(c.Voice), QString::fromUtf8(c.Title));
        EXPECT_EQ(NotesText(*m), QString::fromUtf8(c.Notes));
        // The two steps one by one give what the build's single sweep gives.
        m->UpdateMidiNotes_ForAnySong(0);
        m->UpdateMidiNotes_ModifiedByAccidental();
        EXPECT_EQ(NotesText(*m), QString::fromUtf8(c.Notes));
    }
}

TEST_F(MidiNotesTest, GuessTransposeReadsOneKey)
{
    struct TCase
    {
        const char* Voice;
        int From, To;
        int Expected;
    };
    // A G major passage (notes 0..3, 5..8), then C with black keys that would tell another
    // key if they were read (notes 11..14, 16..19).
    const char* const GMajor = "1 2 3 4 | 5 6 7 1' | \"{1=C}\" #1 #2 #4 #5 | #6 #1 #2 #4 |";
    const TCase Cases[] = {
        // Up to the key change: G major, 7 semitones up from C.
        {GMajor, 0, 20, 7},
        {GMajor, 0, 8, 7},
        // Too few notes to tell, a bad range.
        {GMajor, 0, 3, -1},
        {GMajor, -1, 3, -1},
        {GMajor, 20, 99, -1},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.From);
        TDocModel m(QString::fromUtf8(c.Voice), QStringLiteral("{1=G,4/4}"));
        EXPECT_EQ(m->GuessTranspose_Range(TQXRange::Create2(c.From, c.To)), c.Expected);
    }
}

} // namespace
