#pragma once

#include "foundation/TZvk4Duration.h"

#include <QString>

// What the command that inserts a drum character in place of a note needs.
struct TrecInsertOcupyDurationSymbolParams_DrumChar
{
    QString DrumChar;
    bool bUseCoreFont = false;
    TZvk4Duration Duration{};
};
