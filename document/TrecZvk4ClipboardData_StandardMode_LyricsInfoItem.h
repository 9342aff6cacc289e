#pragma once

#include <QString>

#include <cstdint>

// One lyric verse of copied notes: its buffer index in the source, its first basic index
// counted from the first copied symbol and its line in the lyrics section, prefix included.
struct TrecZvk4ClipboardData_StandardMode_LyricsInfoItem
{
    std::int32_t VerseIndex = -1;
    std::int32_t StartOffset = 0;
    QString ABCText;
};
