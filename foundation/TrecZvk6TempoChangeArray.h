#pragma once

#include <QVector>
#include <cstdint>

// Tempo changes built from tapped tempos: one per note and repeat pass.
struct TrecZvk6TempoChangeItem
{
    std::int32_t Note = -1;
    std::int32_t PassIndex = 0;
    float Tempo = 0.0f;
    bool bUseCtrlJ = false;

    void Initialize(int ANote, float ATempo, int APassIndex, bool AbUseCtrlJ);
    void SetToInvalid() { *this = TrecZvk6TempoChangeItem(); }
    bool IsInvalid() const { return Note < 0 || Tempo <= 0; }
    bool IsFirstPass() const { return PassIndex == 0; }
};

struct TrecZvk6TempoChangeArray
{
    QVector<TrecZvk6TempoChangeItem> Items;

    void Clear() { Items.clear(); }
    bool IsEmtpy() const { return Items.isEmpty(); }
    int GetItemCount() const { return int(Items.size()); }
    void AddItem(const TrecZvk6TempoChangeItem& AItem);
    bool IsAllFirstPass() const;
    // By note, then pass.
    void Sort();
    // How many items of the same note come before the item's note and pass; -1 for a bad index.
    int GetOrder_WithSameNote(int AItemIndex) const;
    // Sorts, then drops later tempo-change-key items of a note that has one already.
    void Check();
};
