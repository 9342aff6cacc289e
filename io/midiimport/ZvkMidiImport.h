#pragma once

#include "io/midiimport/TrecOptionsForGetABCTextFromMidiFile.h"

#include <QString>

// Converts a standard MIDI file into the texts of a voice section (a paragraph per channel)
// and a lyric section. Both texts are emptied first; a missing file leaves them empty and
// succeeds. False with AError set when the reader refuses the file, a pass meets an internal
// error or the song is too long; the texts are then empty.
bool GetABCTextFromMidiFile(const QString& MidiFileName, const TrecOptionsForGetABCTextFromMidiFile& Options,
                            QString& VoiceText, QString& LyricText, QString* AError = nullptr);
