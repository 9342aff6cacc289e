/*
 * Answers questions about one token from stored results, both held in vectors indexed by the
 * offset from the token's start. Reset ties the memo to a text by its address, so the QString must
 * stay alive and unchanged until the next Reset. The vectors fill only when needed: one on the
 * first SetNoNoteAt, the other on the first MatchingCloseParen.
 */
#include "symbols/TZvk4ABCTokenReadMemo.h"

void TZvk4ABCTokenReadMemo::Reset(const QString& AText, const TQXRange& AToken)
{
    FText = &AText;
    FToken = AToken;
    FNoNote.clear();
    FCloseParen.clear();
    FCloseParenDone = false;
}

bool TZvk4ABCTokenReadMemo::Serves(const QString& AText, const TQXRange& ARange) const
{
    return FText == &AText && FToken.Length > 0 && ARange.StartIndex >= FToken.StartIndex
           && ARange.StartIndex <= FToken.GetEndIndex() && ARange.GetEndIndex() == FToken.GetEndIndex();
}

bool TZvk4ABCTokenReadMemo::NoNoteAt(int APos) const
{
    const int i = APos - FToken.StartIndex;
    return i >= 0 && i < int(FNoNote.size()) && FNoNote[std::size_t(i)];
}

void TZvk4ABCTokenReadMemo::SetNoNoteAt(int APos)
{
    const int i = APos - FToken.StartIndex;
    if (i < 0 || i >= FToken.Length)
        return;
    if (FNoNote.empty())
        FNoNote.assign(std::size_t(FToken.Length), false);
    FNoNote[std::size_t(i)] = true;
}

int TZvk4ABCTokenReadMemo::MatchingCloseParen(int APos)
{
    const int i = APos - FToken.StartIndex;
    if (!FText || i < 0 || i >= FToken.Length)
        return -1;
    if (!FCloseParenDone)
    {
        FCloseParenDone = true;
        FCloseParen.assign(std::size_t(FToken.Length), -1);
        std::vector<int> open;
        for (int k = 0; k < FToken.Length; ++k)
        {
            const QChar c = FText->at(FToken.StartIndex + k);
            if (c == QLatin1Char('('))
                open.push_back(k);
            else if (c == QLatin1Char(')') && !open.empty())
            {
                // In a token "(a(b)" that starts at 10, the ")" at offset 4 closes offset 2, whose
                // entry becomes 14; offset 0 keeps -1.
                FCloseParen[std::size_t(open.back())] = FToken.StartIndex + k;
                open.pop_back();
            }
        }
    }
    return FCloseParen[std::size_t(i)];
}
