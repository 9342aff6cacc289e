/*
 * Sends the sounds of one note to the melody engine. Notes and Grace follow the same path:
 * SungStart moves the start and remaps the first note, then the notes go out by part index or, in
 * chorus mode, on the part's channel with the chorus velocity and transposition. SingleNote goes
 * through Notes, while OnChannel leaves the chorus step out. Each works on its own copy of the
 * notes, and a missing engine or a length that is not positive adds nothing.
 */
#include "playback/score/TrecNoteEventOutput.h"

#include "foundation/TrecZvk5ChannelValues.h"
#include "playback/engine/MyUtilsMelody.h"
#include "playback/engine/TZvk4Melody.h"

#include <algorithm>

// ANote is input and output: a match in the flat table replaces it, while the switch leaves it
// alone. The table must come first because its times can differ: 63 turns into 16 with 0.02 s
// there, but stays 63 with 0.04 s in the switch.
float TrecNoteEventOutput::DoReMiAdvance(int& ANote, bool bFlat)
{
    if (bFlat)
    {
        struct TFlat
        {
            int From, To;
            float Seconds;
        };
        static constexpr TFlat Flats[] = {{54, 12, 0.01f}, {56, 13, 0.05f}, {58, 14, 0.05f}, {61, 15, 0.0f},
                                          {63, 16, 0.02f}, {66, 17, 0.0f},  {68, 18, 0.06f}, {70, 19, 0.04f},
                                          {73, 20, 0.0f},  {75, 21, 0.02f}, {78, 22, 0.02f}, {80, 23, 0.05f}};
        for (const TFlat& f : Flats)
            if (f.From == ANote)
            {
                ANote = f.To;
                return f.Seconds;
            }
    }
    switch (ANote)
    {
    case 52: case 62: case 63: case 69: case 70: case 81: case 82: return 0.04f;
    case 53: case 54: return 0.01f;
    case 55: case 56: case 57: case 58: case 71: case 79: case 80: return 0.05f;
    case 59: case 67: case 68: return 0.06f;
    case 64: case 76: return 0.03f;
    case 74: case 75: case 77: case 78: return 0.02f;
    default: return 0.0f;
    }
}

// Only the first note of a chord is remapped and decides the shift; the others keep their numbers
// and start along with it.
float TrecNoteEventOutput::SungStart(float AtTime, QVector<std::uint8_t>& ANotes) const
{
    if (!bDoReMi || ANotes.isEmpty())
        return AtTime;
    int First = ANotes.first();
    const float Seconds = DoReMiAdvance(First, bFlatSamples);
    ANotes.first() = std::uint8_t(First);
    // At tempo 120 an advance of 0.05 s is 0.1 quarter notes, so a start at 2.0 becomes 1.9. The
    // length is not extended, so the end moves too; a start cannot go below 0.
    return std::max(0.0f, AtTime - SecondsToDV(Seconds));
}

QVector<std::uint8_t> TrecNoteEventOutput::ChorusNotes(const QVector<std::uint8_t>& ANotes) const
{
    if (bDoReMi || ChorusTranspose == 0)
        return ANotes;
    QVector<std::uint8_t> r;
    r.reserve(ANotes.size());
    for (std::uint8_t n : ANotes)
    {
        const int t = int(n) + ChorusTranspose;
        // With -12, 10 would fall below 0 and stays 10; with +5, 125 is cut to 127.
        r.append(t < 0 ? n : std::uint8_t(std::min(t, 127)));
    }
    return r;
}

void TrecNoteEventOutput::Notes(const QVector<std::uint8_t>& ANotes, float AtTime, float ADuration,
                                int APlayingNote) const
{
    // Written as a negated comparison so that a NaN length is rejected as well.
    if (!gZvk4Melody || !(ADuration > 0.0f))
        return;
    QVector<std::uint8_t> n = ANotes;
    const float At = SungStart(AtTime, n);
    if (!bChorus)
    {
        gZvk4Melody->AddNotes_PartIndex(PartIndex, n, At, ADuration, APlayingNote);
        return;
    }
    const int ch = GetMidiChannelFromPartIndex(PartIndex);
    // In chorus mode a part without a channel is dropped silently.
    if (ch >= 0)
        gZvk4Melody->AddNotes(At, ADuration, ch, ChorusNotes(n), ChorusVelocity, APlayingNote);
}

void TrecNoteEventOutput::SingleNote(int ANote, float AtTime, float ADuration, int APlayingNote) const
{
    // Checked before the cast, which would otherwise wrap a number such as 300 to 44.
    if (ANote >= 0 && ANote <= 127)
        Notes(QVector<std::uint8_t>{std::uint8_t(ANote)}, AtTime, ADuration, APlayingNote);
}

void TrecNoteEventOutput::Grace(int ANote, float AtTime, float ADuration, int APlayingNote) const
{
    if (!gZvk4Melody || ANote < 0 || ANote > 127 || !(ADuration > 0.0f))
        return;
    QVector<std::uint8_t> n{std::uint8_t(ANote)};
    // Has to run before n.first() is read below, because it may replace the note number.
    const float At = SungStart(AtTime, n);
    if (!bChorus)
    {
        gZvk4Melody->AddNote_PartIndex_ForGrace(PartIndex, n.first(), At, ADuration, APlayingNote);
        return;
    }
    const int ch = GetMidiChannelFromPartIndex(PartIndex);
    if (ch >= 0)
        gZvk4Melody->AddNotes(At, ADuration, ch, ChorusNotes(n), ChorusVelocity, APlayingNote);
}

// The velocity and pitches are taken as given, with no chorus change, but a sung note still gets
// its earlier start and remapped sample.
void TrecNoteEventOutput::OnChannel(int AChannel, int AVelocity, const QVector<std::uint8_t>& ANotes, float AtTime,
                                    float ADuration, int APlayingNote) const
{
    if (!gZvk4Melody || !(ADuration > 0.0f))
        return;
    QVector<std::uint8_t> n = ANotes;
    const float At = SungStart(AtTime, n);
    gZvk4Melody->AddNotes(At, ADuration, AChannel, n, AVelocity, APlayingNote);
}
