#pragma once

#include "foundation/TrecZvk4KeySignature.h"
#include "foundation/TrecZvk4Meter.h"
#include "io/midiimport/TrecOptionsForGetABCTextFromMidiFile.h"

#include <QString>

#include <array>

// The MIDI import command's steps without its windows: the file's summary for the dialog, the
// key the new document gets, and the whole import as new document text.

struct TrecMidiFileSummary
{
    std::array<int, 16> NoteCounts{};
    std::array<QString, 16> Names;
    TrecZvk4Meter Meter;
    float Tempo = 120.0f;
    TrecZvk4KeySignature FileKey;
    TrecZvk4KeySignature GuessedKey;
};

// "导入midi文件操作失败！"
QString MidiImport_FailedMessage();

// The channels' note counts and names, the initial meter, tempo and key and the guessed key.
// False when the file is missing or cannot be read.
bool GetMidiFileSummary(const QString& AMidiFileName, bool bCanModifyChannel, TrecMidiFileSummary& ASummary);

// The key of the new document: the key mode's choice between the file's key and the guess.
TrecZvk4KeySignature MidiImport_GetFinalKey(const TrecOptionsForGetABCTextFromMidiFile& AOptions,
                                            const TrecMidiFileSummary& ASummary);

// The message telling that the automatic key mode replaced the file's C; empty when it did not.
QString MidiImport_KeyCorrectionMessage(const TrecOptionsForGetABCTextFromMidiFile& AOptions,
                                        const TrecMidiFileSummary& ASummary);

// The title of the new document: the file name without folder and extension.
QString MidiImport_SongTitle(const QString& AMidiFileName);

// The whole import: summary, conversion and the new document's text (title section from
// title, key, meter and tempo; voice and lyric sections), lines ended by CR. False with AError set when the file
// cannot be read or the conversion fails; ADocText is then empty.
bool MidiImport_FileToDocumentText(const QString& AMidiFileName, const TrecOptionsForGetABCTextFromMidiFile& AOptions,
                                   QString& ADocText, QString* AError = nullptr);
