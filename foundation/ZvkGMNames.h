#pragma once

#include <QString>

// Names of the General MIDI voices (and the program's extended voices 112..127), of the
// sixteen voice families and of the percussion keys.

constexpr int GMVoiceCount = 128;

// The whole table text ("钢琴  Acoustic Grand Piano"); empty outside 0..127.
QString GMVoice_GetName(int AIndex);
// The text up to its first blank, with "#n " (n = index + 1) before it when asked.
QString GMVoice_GetShortName(int AIndex, bool bWithNumber);
// Format 0 "#n name", 1 "name(#n)", 2 the name, 3 "#n"; empty for a bad index or format.
QString GMVoice_GetDisplayName(int AIndex, int AFormat);
// The family of programs 8i..8i+7.
QString GMVoice_GetFamilyName(int AFamilyIndex);
bool GMVoice_IsExtendVoice(int AProgram);
bool GMVoice_IsDoReMi(int AProgram);

// The percussion text of a key; empty for keys without one.
QString GMDrum_GetName(int AIndex);
// The whole text when it starts with an ASCII character, else up to its first blank.
QString GMDrum_GetShortName(int AIndex, bool bWithNumber);
