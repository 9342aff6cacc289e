#pragma once

#include <cstdint>

// What a MusicXML file may hold and still be read. A number from the file beyond these is a
// reading failure: the values a score can have stay far inside them, and everything computed
// from them fits an int.
namespace ZvkMusicXmlReadLimits {

// Bytes of a plain file and of the score entry of a compressed archive, unpacked.
inline constexpr std::int64_t MaxTextBytes = 32 * 1024 * 1024;
// Elements of the parsed document and how deep they nest.
inline constexpr int MaxXmlElements = 2'000'000;
inline constexpr int MaxXmlDepth = 256;

inline constexpr int MaxParts = 999;
inline constexpr int MaxMeasuresPerPart = 100'000;
inline constexpr int MaxNotesPerMeasure = 10'000;

inline constexpr int MaxDivisions = 100'000;    // per quarter note
inline constexpr int MaxStaves = 99;
inline constexpr int MaxBeats = 128;
inline constexpr int MaxBeatType = 128;
// The longest measure: MaxBeats whole notes at MaxDivisions.
inline constexpr int MaxMeasureDivisions = MaxBeats * 4 * MaxDivisions;
// A note's, a backup's or a forward's duration.
inline constexpr int MaxDuration = MaxMeasureDivisions;
// How far from its start a position inside a measure may move.
inline constexpr std::int64_t MaxPositionDivisions = 4LL * MaxMeasureDivisions;
inline constexpr int MinOctave = 0;
inline constexpr int MaxOctave = 9;
inline constexpr int MaxAlter = 3;
inline constexpr float MaxTempo = 10'000.0f;
// Rests one gap of a measure may be filled with.
inline constexpr int MaxGapRests = 4 * MaxBeats;

} // namespace ZvkMusicXmlReadLimits
