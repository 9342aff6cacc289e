#pragma once

#include "foundation/TrecZvk4SymbolBufferIndex.h"
#include "model/TZvk5RepeatSymbolType.h"

#include <QList>

#include <cstdint>

// One repeat sign of a song: the system measure it acts on, its kind, the symbol that carries it
// and, for a volta start, the passes the volta is played in.
struct TrecZvk5RepeatSymbol
{
    std::int32_t SystemMeasure = -1;
    TZvk5RepeatSymbolType AType = rstNone;
    TrecZvk4SymbolBufferIndex SymbolIndex;
    QList<std::int32_t> VerseArray;

    bool IsInvalid() const { return SystemMeasure < 0 || AType == rstNone; }
    void SetToInvalid();
    // 3..6 dots turn a start (end) into its multi-dot kind; other counts change nothing.
    void MultiDotsRepeat_UpdateType(bool bStart, int DotsCount);
    bool MultiDotsRepeat_GetDetailInfo(bool& bStart, int& DotsCount) const;
    // The dots of a multi-dot repeat, else 0.
    int GetPassCount() const;
};
