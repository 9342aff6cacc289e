// The note-ons of a buffer indexed by playing note in one pass answer every note as the
// per-note search of the buffer does.

#include "playback/TMidiBuffer.h"
#include "playback/TMidiNoteOnIndex.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace
{

QString Units(const QVector<TMidiEventType>& AEvents)
{
    QStringList s;
    for (const TMidiEventType& e : AEvents)
        s << QStringLiteral("%1:%2").arg(e.GetChannel()).arg(e.Units);
    return s.join(QLatin1Char(' '));
}

} // namespace

TEST(MidiNoteOnIndexTest, EachNoteHasTheSearchsNoteOns)
{
    TMidiBuffer b;
    b.AddNote(0.0f, 1.0f, 0, 60, 100, 5); // a chord of note 5: one run
    b.AddNote(0.0f, 1.0f, 0, 64, 100, 5);
    b.AddNote(1.0f, 1.0f, 0, 1, 1, 6);    // a rest marker of symbol 6
    b.AddNote(2.0f, 1.0f, 0, 62, 100, 5); // note 5 again, after the chord has ended
    b.AddNote(2.0f, 1.0f, 1, 50, 100, 5); // a later channel does not count for 5
    b.AddNote(3.0f, 0.25f, 1, 52, 100, 7); // but gives 7, which channel 0 lacks
    b.AddNote(3.25f, 0.25f, 1, 53, 100, 7); // its mordent: a note-off between, still one run
    b.AddNote(3.5f, 0.5f, 1, 55, 100, 8);
    b.AddNote(4.0f, 1.0f, 1, 52, 100, 7); // 7 again after another note
    b.AddNote(3.0f, 1.0f, 9, 38, 100, -1);
    b.Update();

    const TMidiNoteOnIndex Index(b);
    struct TCase
    {
        int Note;
        const char* Want;
    };
    const TCase Cases[] = {{5, "0:0 0:960"}, {6, "0:480"}, {7, "1:1440 1:1920"}, {8, "1:1680"}, {9, ""}, {-1, ""}};
    for (const TCase& c : Cases)
    {
        EXPECT_EQ(Units(Index.Find(c.Note)), QString::fromLatin1(c.Want)) << c.Note;
        // Events without a playing note are not indexed.
        if (c.Note >= 0)
        {
            EXPECT_EQ(Units(Index.Find(c.Note)), Units(b.GetNoteOnEventArrayFromBasicIndex(c.Note, QString())))
                << c.Note;
        }
    }
    EXPECT_EQ(Index.NoteCount(), 4);
    EXPECT_EQ(TMidiNoteOnIndex().NoteCount(), 0);
}
