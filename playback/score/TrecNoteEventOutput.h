#pragma once

#include <QVector>

#include <cstdint>

// How one note's sounds reach the engine: its part, its playing note, the tempo at the note,
// whether it is sung by the do-re-mi voice and the chorus-mode velocity and transposition.
// Times and lengths are in quarter notes; a length of 0 or less sounds nothing.
struct TrecNoteEventOutput
{
    int PartIndex = 0;
    // The note's basic index.
    int Note = -1;
    float Tempo = 120.0f;
    // The do-re-mi voice sings the note: its starts come earlier and chorus mode does not
    // transpose it.
    bool bDoReMi = false;
    // The melody voice is the do-re-mi voice: MIDI notes and grace notes are taken in C.
    bool bMelodySung = false;
    // Black keys go to the flat-named samples.
    bool bFlatSamples = false;
    bool bChorus = false;
    int ChorusVelocity = 0;
    int ChorusTranspose = 0;

    // Seconds at the note's tempo in quarter notes.
    float SecondsToDV(float ASeconds) const { return ASeconds * Tempo / 60.0f; }

    // The note output: the notes on the part's channel.
    void Notes(const QVector<std::uint8_t>& ANotes, float AtTime, float ADuration, int APlayingNote) const;
    void SingleNote(int ANote, float AtTime, float ADuration, int APlayingNote) const;
    // A grace note: the engine's grace add outside chorus mode.
    void Grace(int ANote, float AtTime, float ADuration, int APlayingNote) const;
    // On a channel at a velocity, whatever chorus mode says (the accent).
    void OnChannel(int AChannel, int AVelocity, const QVector<std::uint8_t>& ANotes, float AtTime, float ADuration,
                   int APlayingNote) const;

    // How much earlier (seconds) the do-re-mi sample of a note starts; with bFlat a black key
    // becomes its flat-named sample.
    static float DoReMiAdvance(int& ANote, bool bFlat);
    // The notes moved by the chorus transposition (not for a sung note), a note that would go
    // below 0 kept.
    QVector<std::uint8_t> ChorusNotes(const QVector<std::uint8_t>& ANotes) const;

private:
    // The start moved earlier and the first note remapped for a sung note.
    float SungStart(float AtTime, QVector<std::uint8_t>& ANotes) const;
};
