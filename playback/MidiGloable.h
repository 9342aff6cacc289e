#pragma once

#include "playback/TMidiSystemMode.h"

#include <QByteArray>

#include <array>
#include <cstdint>

// The reset messages of the General MIDI, XG and GS standards.
QByteArray MidiGloable_GMSystemOn();
QByteArray MidiGloable_XGSystemOn();
QByteArray MidiGloable_GSReset();

// The mode a system-exclusive message switches to: GM System On, XG System On or GS Reset
// (the last two for any device number), msmWindows for anything else.
TMidiSystemMode SysexToSystemMode(const QByteArray& AData);

// A 24-bit value as three bytes, high byte first.
std::array<std::uint8_t, 3> MidiGloable_Int24ToBytes(std::uint32_t AValue);
// The three low bytes of a 32-bit value, low byte first.
std::array<std::uint8_t, 3> MidiGloable_Low3BytesReversed(std::uint32_t AValue);
