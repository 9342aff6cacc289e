#pragma once

#include <QString>
#include <QVector>

#include <cstdint>

// One sung syllable with its position, note and part.
struct TrecLyricItem
{
    // Quarter notes from the start of the buffer.
    float AtDVPos_4th = 0.0f;
    QString Text;
    // The note's basic index in the score (its note number on import); -1 for none.
    std::int32_t NoteIndex = -1;
    // The part (the channel for parts 0..7); the track index on import.
    std::int32_t PartIndex = 0;

    void Initialize(float aAtDVPos_4th, int aNoteIndex, int aPartIndex, const QString& aText);
    bool IsValid() const;

    // 2 for closing (opening) punctuation at the end (start), else 1 below U+3000 and 0 at
    // or above; 1 for an empty text.
    int EndsWith() const;
    int StartsWith() const;
    bool IsSimpleChinese() const;
    bool IsSimpleEnglish() const;
};

// Lyric syllables shared by the MIDI writer and reader, the lyric events and the MIDI import.
struct TrecLyricItemArray
{
    QVector<TrecLyricItem> Items;

    // Only a valid item is appended.
    void AddItem(const TrecLyricItem& AItem);
    void AddItem(float aAtDVPos_4th, int aNoteIndex, int aPartIndex, const QString& aText);
    void DeleteItem(int AItemIndex);
    // The first valid item within 0.01 of the position in part ch; nullptr for none.
    const TrecLyricItem* FindItem(float aAtDVPos_4th, int ch) const;
    void Clear() { Items.clear(); }
    int GetItemsCount() const { return int(Items.size()); }
    bool IsEmpty() const { return Items.isEmpty(); }

    // Appends the text without characters below 32, when any is left, with NoteIndex -1.
    void ForMidiImport_AddItem(float aAtDVPos_4th, int APartIndex, const QString& aText);
    // 0 when empty, else the smallest part index, at most 99.
    int ForMidiImport_GetMinTrackIndex() const;

    // Keeps the lowest part's items with a note and a real text, one per position.
    void ProcessBeforeToABCText(bool bIgnoreNoteIndex);
    // The document's lyric line ("W1@1,n:" and the syllables), empty for no item.
    QString ToABCText();
};
