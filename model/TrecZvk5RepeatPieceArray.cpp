/*
 * Collects the passages of a play order and swaps one of them for a finer sequence. Pieces added
 * through AddItem and AddAnother are filtered, so callers can pass in empty spans without a check.
 */
#include "model/TrecZvk5RepeatPieceArray.h"

void TrecZvk5RepeatPieceArray::AddItem(const TrecZvk5RepeatPiece& AItem)
{
    if (!AItem.IsInvalid())
        Value.append(AItem);
}

void TrecZvk5RepeatPieceArray::AddAnother(const TrecZvk5RepeatPieceArray& AOther)
{
    for (const TrecZvk5RepeatPiece& p : AOther.Value)
        AddItem(p);
}

TrecZvk5RepeatPiece TrecZvk5RepeatPieceArray::GetItem(int AIndex) const
{
    if (AIndex < 0 || AIndex >= Value.size())
        return TrecZvk5RepeatPiece::Create(TQXRange::Invalid());
    return Value.at(AIndex);
}

bool TrecZvk5RepeatPieceArray::IsInvalid() const
{
    for (const TrecZvk5RepeatPiece& p : Value)
        if (!p.IsInvalid())
            return false;
    return true;
}

void TrecZvk5RepeatPieceArray::ReplaceItemWithAnotherPieceArray(int AIndex, const TrecZvk5RepeatPieceArray& APieces)
{
    if (AIndex < 0 || AIndex >= Value.size())
        return;
    // A piece with a count of 0 is removed with nothing in its place; with 2, APieces is inserted
    // twice in a row.
    const int Times = Value.at(AIndex).PassCount;
    QList<TrecZvk5RepeatPiece> Result = Value.mid(0, AIndex);
    for (int t = 0; t < Times; ++t)
        Result.append(APieces.Value);
    Result.append(Value.mid(AIndex + 1));
    Value = Result;
}
