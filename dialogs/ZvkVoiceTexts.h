#pragma once

#include <QString>

// How the voice and percussion dialogs show a sound.

// "%d:%s": n + 1 and the percussion name of key n; empty outside 0..127.
QString PercussVoiceText(int ANote);
// The key 0..127 whose percussion text is exactly AText; -1 for none.
int PercussVoiceText_Find(const QString& AText);
// "#%.03d %s": n + 1 and the voice's Chinese name; empty outside 0..127.
QString GMVoiceText(int AProgram);
