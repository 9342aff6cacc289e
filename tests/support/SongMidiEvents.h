#pragma once

// The song of the caret written as a MIDI file and read back by midicsv: its lyric events as
// (tick, text) and the ticks of its note-ons.

#include "model/TZvk4SimpleBuffer.h"
#include "tests/support/MidiCsv.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

using TTickText = std::pair<std::int64_t, QString>;

inline void SongMidi_WriteAndRead(TZvk4SimpleBuffer& AModel, std::vector<TTickText>& ALyrics,
                                  std::vector<std::int64_t>& AOns)
{
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    const QString File = Dir.filePath(QStringLiteral("song.mid"));
    ASSERT_TRUE(AModel.Melody_SaveBufferToMidiFile_FromSongOfCaret(File));
    QByteArray Csv, Err;
    ASSERT_EQ(RunMidiCsvTool(QStringLiteral("midicsv"), {File}, &Csv, &Err), 0) << Err.toStdString();
    for (const TMidiCsvRecord& r : MidiCsv_Parse(Csv))
    {
        if (r.Type == QLatin1String("Lyric_t"))
            ALyrics.emplace_back(r.Tick, QString::fromUtf8(r.Fields.value(0)));
        else if (r.Type == QLatin1String("Note_on_c") && r.Int(2) > 0)
            AOns.push_back(r.Tick);
    }
}
