#pragma once

#include "abcscanner/TQXRange.h"

#include <QString>

#include <vector>

// What the readers of one voice token have learnt while the token is read from left to right,
// so that the reader tried at each position does not read the same stretch again: the
// positions from which no note reads, and the ")" that matches each "(" of the token.
class TZvk4ABCTokenReadMemo
{
public:
    // Forgets everything; the memo then serves the token AToken of AText.
    void Reset(const QString& AText, const TQXRange& AToken);
    // The range starts inside the token and ends with it (the ranges the token's readers get).
    bool Serves(const QString& AText, const TQXRange& ARange) const;

    bool NoNoteAt(int APos) const;
    void SetNoNoteAt(int APos);

    // The ")" matching the "(" at APos, nesting counted, up to the token's end; -1 when none.
    // The matches of the whole token are found in one pass on the first call.
    int MatchingCloseParen(int APos);

private:
    const QString* FText = nullptr;
    TQXRange FToken;
    std::vector<bool> FNoNote;
    std::vector<int> FCloseParen;
    bool FCloseParenDone = false;
};
