/*
 * Records where each note of a score lies and when it sounds, once per repeat pass. The data has
 * two shapes: a nested one, where a note owns a list of pass items, and a flat one, where each
 * item carries its own note and pass number. ToNoteInfoArray2 leads from the nested shape to the
 * flat one, which offers the conversions between DV and time. Fields start at -1 for "not set", so
 * 0 is a usable value throughout.
 */
#pragma once

#include <QString>
#include <QVector>
#include <cstdint>

// Score positions (DV) and audio times of every note and repeat pass.

struct TrecZvk6Mp3Tempo_NoteInfoItem
{
    float DVPos = -1.0f;
    float Time = -1.0f;
    QString PartName;

    void Initialize(float ADVPos, float ATime, const QString& APartName);
    void SetToInvalid() { *this = TrecZvk6Mp3Tempo_NoteInfoItem(); }
    // Only negative values mark an item as unset; zero is a real position or time, and an empty
    // PartName does not matter.
    bool IsInvalid() const { return DVPos < 0 || Time < 0; }
};

// One note: one item per repeat pass, in pass order.
struct TrecZvk6Mp3Tempo_NoteInfoArray
{
    std::int32_t Note = -1;
    QVector<TrecZvk6Mp3Tempo_NoteInfoItem> Items;

    void Clear() { Note = -1; Items.clear(); }
    void AddItem(const TrecZvk6Mp3Tempo_NoteInfoItem& AItem);
    TrecZvk6Mp3Tempo_NoteInfoItem GetItem(int AIndex) const;
    TrecZvk6Mp3Tempo_NoteInfoItem GetFirst() const { return GetItem(0); }
    // On an empty list this asks GetItem for index -1.
    TrecZvk6Mp3Tempo_NoteInfoItem GetLast() const { return GetItem(GetItemCount() - 1); }
    int GetItemCount() const { return int(Items.size()); }
    // A negative Note makes the entry count as empty even when it holds items, so Note must be set
    // as well as the passes added.
    bool IsEmpty() const { return Note < 0 || Items.isEmpty(); }
};

// Carries Note and Pass itself because the flat list has no enclosing entry per note to supply
// them.
struct TrecZvk6Mp3Tempo_NoteInfoItem2
{
    float DVPos = -1.0f;
    float Time = -1.0f;
    QString PartName;
    std::int32_t Note = -1;
    std::int32_t Pass = -1;

    void Initialize(float ADVPos, float ATime, const QString& APartName, int ANote, int APass);
    void SetToInvalid() { *this = TrecZvk6Mp3Tempo_NoteInfoItem2(); }
    bool IsInvalid() const { return DVPos < 0 || Time < 0 || Note < 0 || Pass < 0; }
};

// The flat list, sorted by DV then time.
struct TrecZvk6Mp3Tempo_AllNoteInfoArray2
{
    QVector<TrecZvk6Mp3Tempo_NoteInfoItem2> Items;

    void Clear() { Items.clear(); }
    bool IsEmpty() const { return Items.isEmpty(); }
    int GetItemCount() const { return int(Items.size()); }
    // Appends at the end without checking validity or position, so adding items out of order
    // breaks the sorting until the list is sorted again.
    void AddItem(const TrecZvk6Mp3Tempo_NoteInfoItem2& AItem) { Items.append(AItem); }
    bool CheckItemIndex(int AIndex) const { return AIndex >= 0 && AIndex < GetItemCount(); }
    TrecZvk6Mp3Tempo_NoteInfoItem2 GetItem(int AIndex) const;
    int IndexOf_ByDVPos(float ADVPos) const;
    int IndexOf_ByNoteAndPass(int ANote, int APass) const;
    void Sort_ByDVPos();
    int FindNearestItem_ByDVPos(float Value, bool bPrev) const;
    int GetPassIndexFromDVPos(float Value) const;
    // Interpolated between neighbouring items, extrapolated outside; 0 with fewer than two.
    float GetTimeFromDV(float ADV) const;
    float GetDVFromTime(float ATime) const;
};

struct TrecZvk6Mp3Tempo_AllNoteInfoArray
{
    QVector<TrecZvk6Mp3Tempo_NoteInfoArray> Items;

    void Clear() { Items.clear(); }
    void AddItem(const TrecZvk6Mp3Tempo_NoteInfoArray& AItem);
    TrecZvk6Mp3Tempo_NoteInfoArray GetItem(int AIndex) const;
    int GetItemCount() const { return int(Items.size()); }
    int FindItemIndexByDVPos(float DVPos, int& SubItemIndex) const;
    int FindItemIndexByNoteIndex(int Note) const;
    int GetNoteIndexByDVPos_Detail(float DVPos, int& PassIndex, int& PassCount) const;
    int GetPassIndexFromDVPos(float DVPos) const;
    int GetPassCountFromNoteIndex(int Note) const;
    float GetDVPosFromNoteIndex(int Note, int PassIndex, float& AtTime, int& PassCount) const;
    TrecZvk6Mp3Tempo_AllNoteInfoArray2 ToNoteInfoArray2() const;
};
