#pragma once

#include "playback/TMidiEventType.h"

#include <QString>

#include <array>
#include <bitset>
#include <vector>

// A set of channel indices 0..15.
using TMidiChannelSet = std::bitset<16>;

// The event lists of a buffer: system-exclusive events, meta events and one list per channel.
struct TTrackEventListType
{
    std::vector<TSysexEventType> SysexEvent;
    std::vector<TMidiEventType> MetaEvent;
    std::array<std::vector<TMidiEventType>, 16> ChannelEvent;

    void Clear();

    // Debug text: "Ch=n:" and one numbered line per event of channel index ch.
    QString ToText_Data_Channel(int ch) const;
    // "MetaEventCount=n" and one numbered line per meta event.
    QString ToText_Data_Meta() const;
    // The meta part, then the channels of chs (all sixteen for an empty set).
    QString ToText_Data_MetaAndChannel(const TMidiChannelSet& chs) const;
};
