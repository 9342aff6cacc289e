#pragma once

#include <QString>
#include <QStringList>

// The MIDI output device list file: one port name a line, the first line naming the port to
// open. Written as UTF-16LE with a byte-order mark and CR LF line ends; read in any Unicode
// encoding its byte-order mark names, UTF-8 without one.

// Writes the names, one a line, replacing any file there (its folder made when missing).
bool MidiDevList_Write(const QString& AFileName, const QStringList& ANames);
// The first line of the file (empty for an empty file); false when it cannot be read.
bool MidiDevList_ReadFirstLine(const QString& AFileName, QString& ALine);
// The number of the first name equal to ALine ignoring ASCII letter case; -1 for an empty line
// or no match.
int MidiDevList_FindDevice(const QString& ALine, const QStringList& ANames);
// True for the ALSA sequencer's "Midi Through" port, which passes MIDI on and sounds nothing.
bool MidiDevList_IsPassThroughPort(const QString& AName);
// The port the MIDI Mapper stands for: the first that is not a pass-through port; -1 for none.
int MidiDevList_FindMapperPort(const QStringList& ANames);
