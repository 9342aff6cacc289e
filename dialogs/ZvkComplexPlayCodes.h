#pragma once

#include <QString>
#include <QStringList>

#include <array>

struct TrecMidiDataBufferItems;

// The playback-control codes ("{cpo:...}") the play-mark builder composes, from the texts and
// item indices of its controls. A field that is not a number takes its own default; an invalid
// tempo or volume ramp falls back to its defaults, so every function gives a code.

// The pass list ("任意遍数" ..) and the digits each item writes.
const QStringList& ComplexPlay_PassItems();
QString ComplexPlay_PassDigits(int APassIndex);
// The item a preset's pass number selects: 0..3 give items 1..4, anything else "任意遍数".
int ComplexPlay_PassIndexOfPass(int APass);

// The part list ("所有声部" ..) and the 1-based channel each item writes ("" for all parts).
const QStringList& ComplexPlay_PartItems();
QString ComplexPlay_PartChannel(int APartIndex);

// Tempo: delay, start, continue, end and final as typed.
QString ComplexPlay_TempoCode(const QString& ADelay, const QString& AStart, const QString& AContinue,
                              const QString& AEnd, const QString& AFinal, int APassIndex);
QString ComplexPlay_TransposeCode(int APartIndex, const QString& ASemitones, int APassIndex);

// The volume fields in their order on the page and the channel of each.
constexpr int cComplexPlayVolumeCount = 7;
const std::array<int, cComplexPlayVolumeCount>& ComplexPlay_VolumeChannels();
QString ComplexPlay_VolumeCode(const std::array<QString, cComplexPlayVolumeCount>& AValues, int APassIndex);

// The voice rows (main melody, accompaniment, dual voice, parts 2 to 4) and their channels.
constexpr int cComplexPlayVoiceRowCount = 6;
const std::array<int, cComplexPlayVoiceRowCount>& ComplexPlay_VoiceRowChannels();
const QStringList& ComplexPlay_EffectItems();
// The effect item of an effect list index ("" for "效果-保持不变").
QString ComplexPlay_EffectText(int AEffectIndex);
// AProgramsOfTicked: each row's program, or -1 when its box is not ticked. Empty when no row is
// ticked and the effect is kept (the page then refuses with ComplexPlay_NoVoiceMessage).
QString ComplexPlay_VoiceCode(const std::array<int, cComplexPlayVoiceRowCount>& AProgramsOfTicked,
                              int AEffectIndex, int APassIndex);
QString ComplexPlay_NoVoiceMessage();

QString ComplexPlay_RampCode(const QString& AStart, const QString& AEnd, const QString& ADuration,
                             const QString& AFinal, int APassIndex);

// The rhythm groups: initial, middle and fill-in.
enum TComplexPlayRhythmGroup
{
    cprgInitial,
    cprgMiddle,
    cprgFillIn,
};
// "无", "节拍器1" .. "流行48" (initial and middle), "无", "加花1" .. "加花15" (fill-in).
QStringList ComplexPlay_RhythmItems(TComplexPlayRhythmGroup AGroup);
// "None", "Metronome1", .. "FillIn15" for a list item; empty for any other text.
QString ComplexPlay_RhythmName(const QString& AItem);
QString ComplexPlay_RhythmCode(TComplexPlayRhythmGroup AGroup, const QString& AItem, int APassIndex);
// One 4/4 measure at velocity 100 of the item at AIndex of the group's list; empty for "无".
TrecMidiDataBufferItems ComplexPlay_RhythmTestItems(TComplexPlayRhythmGroup AGroup, int AIndex);
// The lines of the rhythm explanation ("说明").
const QStringList& ComplexPlay_RhythmExplanationLines();

QString ComplexPlay_ExpressionCode(int APartIndex, const QString& AValue);
QString ComplexPlay_ControllerCode(int APartIndex, const QString& ANumber, const QString& AValue);
// "#7 主音量(粗调)" and the other controllers, one a line.
const QStringList& ComplexPlay_ControllerLines();

// The help page's lines, the empty lines between them included.
const QStringList& ComplexPlay_HelpLines();
