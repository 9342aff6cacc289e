#pragma once

#include "model/TrecZvk5RepeatPiece.h"

#include <QList>

// The passages of a play order in order, each with its pass count.
struct TrecZvk5RepeatPieceArray
{
    QList<TrecZvk5RepeatPiece> Value;

    // An invalid piece is left out.
    void AddItem(const TrecZvk5RepeatPiece& AItem);
    void AddItem(const TQXRange& ARange, int APassCount = 1) { AddItem(TrecZvk5RepeatPiece::Create(ARange, APassCount)); }
    void AddAnother(const TrecZvk5RepeatPieceArray& AOther);
    void Clear() { Value.clear(); }
    // An invalid piece outside the array.
    TrecZvk5RepeatPiece GetItem(int AIndex) const;
    int GetItemsCount() const { return int(Value.size()); }
    // No piece is valid.
    bool IsInvalid() const;
    // The piece at AIndex gives way to APieces, inserted its PassCount times.
    void ReplaceItemWithAnotherPieceArray(int AIndex, const TrecZvk5RepeatPieceArray& APieces);
    void SetToInvalid() { Value.clear(); }
};
