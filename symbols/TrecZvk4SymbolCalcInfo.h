#pragma once

#include "abcscanner/TQXRange.h"
#include "foundation/TrecZvk4SymbolBufferIndex.h"
#include "platform/GPTypes.h"
#include "symbols/TrecZvk4CalcInfo_BoundsInfo.h"
#include "symbols/TrecZvk5MeterAndKeyAndTempo.h"

#include <QList>

#include <cstdint>

enum TZvk4ArcPassType : std::uint8_t
{
    aptStart,
    aptEnd,
    aptPass,
};

// Whether the symbol starts, ends or lies inside an arc (a set of TZvk4ArcPassType).
struct TrecZvk4CalcInfo_Arc
{
    std::uint8_t PassTypes = 0;

    void SetToDefault() { PassTypes = 0; }
    bool Contains(TZvk4ArcPassType T) const { return (PassTypes >> int(T)) & 1u; }
    void Include(TZvk4ArcPassType T) { PassTypes = std::uint8_t(PassTypes | (1u << int(T))); }
};

struct TrecZvk4CalcInfo_DV
{
    float DV = 0.0f; // quarter notes
    float DVSumWithinMeasure_After = 0.0f;
    float DVSumWithinMeasure_Before = 0.0f;
    bool bAtFullBeat_After = false;
    bool bAtFullBeat_Before = false;
    float DVPosWithinSong = 0.0f;

    void SetToDefault() { *this = TrecZvk4CalcInfo_DV(); }
};

struct TrecZvk4CalcInfo_WhenAsAttachSymbol
{
    std::int32_t SourceIndex = -1;
    std::int32_t SourceIndex2 = -1;
    TGPPointF AttachPosxxx;

    void SetToDefault() { *this = TrecZvk4CalcInfo_WhenAsAttachSymbol(); }
    // SourceIndex to SourceIndex2 inclusive.
    TQXRange GetBasicIndexRange() const { return TQXRange::Create2(SourceIndex, SourceIndex2); }
};

// The attached symbols of one group and their united boxes.
struct TrecZvk4CalcInfo_AttachmentsInfoItem
{
    QList<std::int32_t> AttachIndexArray;
    TrecZvk4CalcInfo_BoundsInfo Bounds;

    void SetToDefault();
    void AddAttachIndexToArray(std::int32_t AAttachIndex) { AttachIndexArray.append(AAttachIndex); }
    int GetCount() const { return int(AttachIndexArray.size()); }
    bool IsEmpty() const { return AttachIndexArray.isEmpty(); }
};

struct TrecZvk4CalcInfo_AttachmentsInfo
{
    TrecZvk4CalcInfo_AttachmentsInfoItem Lyrics;
    TrecZvk4CalcInfo_AttachmentsInfoItem Articulations;
    TrecZvk4CalcInfo_AttachmentsInfoItem Arcs;
    TrecZvk4CalcInfo_AttachmentsInfoItem FangZis;
    TrecZvk4CalcInfo_AttachmentsInfoItem Attachments;

    void SetToDefault();
    // Lyrics, articulations, arcs, voltas, attachments.
    QList<std::int32_t> GetAllAttachIndexArray() const;
};

enum TZvk4SymbolABCTextInfoType : std::uint8_t
{
    spwabtNone,
    spwabtSectionVoice,
    spwabtSectionLyrics,
    spwabtSectionAttachments,
    spwabtSectionPage,
    spwabtReserved,
};

// The document section a symbol came from; BufferIndex reads by aType.
struct TrecZvk4CalcInfo_SymboABCTextInfo
{
    TZvk4SymbolABCTextInfoType aType = spwabtNone;
    std::int32_t BufferIndex = -1;
    std::int32_t SectionLyrics_VerseBufferPos = 0;

    std::int32_t SectionVoice_BufferIndex() const { return BufferIndex; }
    std::int32_t SectionLyrics_VerseBufferIndex() const { return BufferIndex; }
    std::int32_t SectionAttachments_BufferIndex() const { return BufferIndex; }
    std::int32_t SectionPage_BufferIndex() const { return BufferIndex; }

    void SetToInvalid() { aType = spwabtNone; }
    void InitializeForVoice(std::int32_t VoiceBufferIndex);
    void InitializeForLyrics(std::int32_t PrefixIndex, std::int32_t IndexWithinPrefix);
    void InitializeForAttachments(std::int32_t AttachmentsBufferIndex);
    void InitializeForPage(std::int32_t PageBufferIndex);
    bool IsAttachments() const { return aType == spwabtSectionAttachments; }
};

struct TrecSymbolCalcInfo_ZhuangShiYin
{
    float Grace_SingleNoteDuration = 0.0f;
    float BoYin_SingleNoteDuration = 0.0f;

    void SetToDefault() { *this = TrecSymbolCalcInfo_ZhuangShiYin(); }
};

// What the score model works out for one symbol during a compile.
struct TrecZvk4SymbolCalcInfo
{
    TrecZvk4SymbolBufferIndex SymbolBufferIndex;
    QList<std::uint8_t> MidiNotes;
    std::int32_t Key = 0; // semitones GetMidiNotes(true) takes off
    std::int32_t AccidentalOffset = 0;
    TrecZvk4CalcInfo_Arc Arc;
    TrecZvk4CalcInfo_DV DV;
    TrecZvk4CalcInfo_WhenAsAttachSymbol InfoWhenAsAttachSymbol;
    TrecZvk4CalcInfo_AttachmentsInfo AttachmentsInfo;
    TrecZvk4CalcInfo_BoundsInfo Bounds_Self;
    TrecZvk4CalcInfo_BoundsInfo Bounds_Total;
    float ExtraBoundsForLyric_Left = 0.0f;
    float ExtraBoundsForLyric_Right = 0.0f;
    bool bIsLyricVerseStart = false;
    TrecZvk4CalcInfo_SymboABCTextInfo SymbolABCTextInfo;
    TrecZvk5MeterAndKeyAndTempo MeterAndKeyAndTempo;
    bool bElementsIncludeMeterAndKeyAndTempo_WhenAttachText = false;
    TrecSymbolCalcInfo_ZhuangShiYin ZhuangShiYin;

    // Leaves SymbolBufferIndex and MeterAndKeyAndTempo as they are.
    void SetToDefault();
    // Own boxes united with the attached groups' (lyrics last) and the lyric extras.
    void Update_Bounds_Total(bool bLyricOcupyHorz, bool bIsReturn);
    float GetArticulationsTop() const;
    float GetArcsTop() const;
    std::int32_t GetBasicIndex() const { return InfoWhenAsAttachSymbol.SourceIndex; }
    // With bForC each note 0..127 is lowered by Key; results are clamped to 0..127.
    QList<std::uint8_t> GetMidiNotes(bool bForC) const;
};
