/*
 * Nested value structs carry the settings for building a MIDI event buffer.
 * TrecZvk5MakeBufferOptions owns its metronome, drum-character and text groups by value, so
 * copying it copies them too. The outer struct and those three groups each pair WriteTo with
 * ReadFrom on a TZvkByteImage at a caller-supplied base, and both sides must agree on the layout.
 * The metronome group can also produce a list of timed percussion items.
 */
#pragma once

#include "foundation/TrecZvk5ChannelValues.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <cstdint>
#include <memory>

// These two types appear below only as references, so forward declarations are enough here; code
// that uses their members needs the full definitions.
class TZvkByteImage;
struct TrecZvk4Meter;

// How a song is turned into a MIDI event buffer: channel voices and volumes, what is played,
// velocities, the metronome, drum characters and the lyric text of MIDI files.

// One MIDI event group: notes struck together at a time, in quarter notes.
struct TrecMidiDataBufferItem
{
    // All notes of an item share one velocity, time and duration, so notes that differ in any of
    // these need separate items.
    QVector<std::uint8_t> Notes;
    std::uint8_t vel = 0;
    float AtTime_4th = 0.0f;
    float Duration_4th = 0.0f;

    void SetToInvalid() { *this = TrecMidiDataBufferItem(); }
    void SetToRest();
    void AddNote(int ANote);
    bool IsValid() const;
};

struct TrecMidiDataBufferItems
{
    QVector<TrecMidiDataBufferItem> Value;

    void Clear() { Value.clear(); }
    // Appends without sorting or checking validity, so callers are responsible for time order.
    void AddItem(const TrecMidiDataBufferItem& AItem) { Value.append(AItem); }
    bool IsEmpty() const { return Value.isEmpty(); }
    // Adds a crash cymbal (key 57) to the first item.
    void InsertCrash();
};

struct TrecZvk5MakeBufferOptions_MetronomeData
{
    // Zero or a negative count makes HasPrepareBeat false.
    std::int32_t PrepareBeatMeasureCount = 0;
    bool bEnable = true;
    bool bUseJazzForMetronome = false;
    std::uint8_t Note_First = 77;
    std::uint8_t Note_Other = 76;
    bool bAddBellToFirstNote = false;
    std::uint8_t Jazz_Note_Bass = 35;
    std::uint8_t Jazz_Note_HiHat = 42;
    std::uint8_t Jazz_Note_Snare = 38;

    // Resets more than the keys: the metronome is enabled again and the preparatory measures
    // return to 0.
    void SetToDefault() { *this = TrecZvk5MakeBufferOptions_MetronomeData(); }
    void SetToInvalid();
    bool IsInvalid() const;
    bool HasPrepareBeat() const { return PrepareBeatMeasureCount > 0; }
    void SetToSimpleMetronomeType(int AType);
    void SetToJazzType(int AType);
    // "Metronome1".."Metronome8", "Jazz1".."Jazz8", "Metronome/F/O" or "Jazz/B/H/S".
    bool FromABCText(const QString& ABCText);
    // Percussion keys at an eighth-note position of the measure (-1 for none).
    void GetPercussVoiceFromBeatPos_ForSimpleMetronome(int BeatPos_8th, const TrecZvk4Meter& AMeter, int& Voice1,
                                                       int& Voice2) const;
    void GetPercussVoiceFromBeatPos_ForJazz(int BeatPos_8th, const TrecZvk4Meter& AMeter, int& Voice1,
                                            int& Voice2) const;
    // Results are timed in quarter notes, while the two position lookups above count in eighths:
    // an offset of 3 eighths is 1.5 quarters.
    TrecMidiDataBufferItems GetMidiBufferItems(const TrecZvk4Meter& AMeter, float MaxDuration, int Vel) const;
    void WriteTo(TZvkByteImage& AImage, int ABase) const;
    void ReadFrom(const TZvkByteImage& AImage, int ABase);
};

struct TrecZvk5MakeBufferOptions_DrumChar_Custom_Item
{
    // This limit counts bytes, whereas QString::size() counts UTF-16 units, so the two must not be
    // compared directly.
    static constexpr int MaxCharBytes = 4;
    QString FChars;
    // An unused slot holds -1 because 0 is a possible key. The numeric text form is shifted by
    // one, so key 35 is written as 36.
    std::array<std::int32_t, 3> FVoices{-1, -1, -1};

    void Initialize(const QString& AChars, int Voice1, int Voice2, int Voice3);
    void SetToInvalid() { FChars.clear(); FVoices.fill(-1); }
    bool IsValid() const;
    void AddVoice(int AVoice);
    int GetSingleVoice(int AIndex) const;
    void SetSingleVoice(int AIndex, int AVoice);
    QVector<int> GetVoices() const;
    // "chars=v1+v2": drum short names with bUseText, else key + 1; empty when invalid.
    QString ToText(bool bUseText) const;
    bool FromText(const QString& AText);
};

struct TrecZvk5MakeBufferOptions_DrumChar_Custom_Items
{
    static constexpr int ItemCount = 32;
    // The array always has 32 elements, so its size says nothing about how many are in use. No
    // constructor here loads the default set: a standalone object starts with empty texts and -1
    // voices until SetToDefault is called.
    std::array<TrecZvk5MakeBufferOptions_DrumChar_Custom_Item, ItemCount> Items;

    void Clear();
    void SetToDefault();
    void AddItem(const TrecZvk5MakeBufferOptions_DrumChar_Custom_Item& AItem);
    void AddItem(const QString& AChars, int Voice1, int Voice2, int Voice3);
    int IndexOf(const QString& AChars) const;
    QVector<int> GetVoicesFromChars(const QString& AChars) const;
    QString ToText(bool bUseText) const;
    // The caller owns the returned list.
    std::unique_ptr<QStringList> ToStrings(bool bUseText) const;
    void FromText(const QString& AText);
};

struct TrecZvk5MakeBufferOptions_DrumChar
{
    std::uint8_t NoteForX = 65;
    TrecZvk5MakeBufferOptions_DrumChar_Custom_Items CustomDrumCharItems;

    TrecZvk5MakeBufferOptions_DrumChar() { SetToDefault(); }
    void SetToDefault();
    // The keys of a drum character (or the notes of a chord degree, then bChannelIsDrum false).
    QVector<int> GetVoices(bool bInternal, const QString& AChars, int ATranspose, bool& bChannelIsDrum) const;
    void WriteTo(TZvkByteImage& AImage, int ABase) const;
    void ReadFrom(const TZvkByteImage& AImage, int ABase);
};

struct TrecZvk5MakeBufferOptions_Text
{
    static constexpr int SingNameMaxBytes = 8;
    bool bTextUseUtf8 = true;
    bool bWithLyric = false;
    bool bLyricForXStudio = false;
    bool bUseSingNameAsLyric = false;
    std::array<QString, 7> SingNameTextArray;

    TrecZvk5MakeBufferOptions_Text() { SetToDefault(); }
    void SetToDefault();
    void SingNameTextArray_SetToDefault();
    QString SingNameTextArray_ToString() const;
    void SingNameTextArray_FromString(const QString& s);
    void WriteTo(TZvkByteImage& AImage, int ABase) const;
    void ReadFrom(const TZvkByteImage& AImage, int ABase);
};

struct TrecZvk5MakeBufferOptions
{
    TrecZvk5Voice InitVoice;
    TrecZvk5Volume InitVolume;
    bool bWithZhuangShiYin = true;
    bool bInsertMeter = true;
    bool bWithRepeat = true;
    // The value -1, which InitializeSoloPart restores, means no solo part and leaves 0 free as an
    // index.
    std::int32_t PartIndexOfSolo = -1;
    bool bWithSlur = true;
    bool bWithHuanQi = true;
    bool bWithPaYin = true;
    bool bShortenDuration = true;
    bool bWithAttachBranch = true;
    bool bWithLongRest = false;
    bool bWithRepeatNoCount = false;
    bool bWithComplexPlay = true;
    // MIDI velocities end at 127, but this type holds up to 255, so the four velocities must be
    // kept in range by whoever sets them.
    std::uint8_t VelocityForMelody = 100;
    std::uint8_t VelocityForAccomp = 100;
    std::uint8_t VelocityForDrum = 100;
    std::uint8_t VelocityForMetronome = 100;
    TrecZvk5MakeBufferOptions_MetronomeData Metronome;
    TrecZvk5MakeBufferOptions_DrumChar Drums;
    std::int32_t GraceDurationMode = 0;
    TrecZvk5MakeBufferOptions_Text Text;

    // Size of the stored form, not sizeof: the struct holds QString members, whose in-memory
    // layout is unrelated to it. Check it whenever a stored field is added or resized.
    static constexpr int StoredSize = 876;

    // SetToDefault runs after the member initializers, so whatever it assigns overrides the values
    // written beside the fields.
    TrecZvk5MakeBufferOptions() { SetToDefault(); }
    void SetToDefault();
    // This preset and the next are plain defaults, so a change to SetToDefault reaches both, as
    // well as every newly constructed object.
    void SetToDefault_ForPlay() { SetToDefault(); }
    void SetToDefault_ForMp3TempoAnlyz() { SetToDefault(); }
    void SetToDefault_ForScore(bool AbWithRepeat, bool AbWithLyric, bool AbUtf8);
    void SetToDefault_ForXStudio(bool AbUseSingNameAsLyric, bool AbWithZhuangShiYin);
    void ChorusMode_Modify(int MelodyVoice, int AccompVoice);
    // Touches the preparatory measures only; the metronome stays enabled or disabled as it was.
    void ChangeForMp3SynchPlay() { Metronome.PrepareBeatMeasureCount = 0; }
    void InitializeSoloPart() { PartIndexOfSolo = -1; }
    void InitializeToInvalid();
    // InitVoice alone decides validity, so the other fields may still hold usable-looking values
    // when this returns true.
    bool IsInvalid() const { return !InitVoice.IsValid(); }
    bool VelocityTooLow() const;
    void WriteTo(TZvkByteImage& AImage, int ABase) const;
    void ReadFrom(const TZvkByteImage& AImage, int ABase);
};
