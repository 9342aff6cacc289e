#pragma once

#include "playback/TMidiEventType.h"

#include <QHash>
#include <QVector>

class TMidiBuffer;

// A buffer's note-ons by playing note, made in one pass over the channels: per note the same
// events GetNoteOnEventArrayFromBasicIndex gives (the first channel that has any, the first
// note-on of each run). It describes the buffer as it was when made.
class TMidiNoteOnIndex
{
public:
    TMidiNoteOnIndex() = default;
    explicit TMidiNoteOnIndex(const TMidiBuffer& ABuffer);

    // Empty for a note without note-ons.
    const QVector<TMidiEventType>& Find(int ABasicIndex) const;
    int NoteCount() const { return int(FEvents.size()); }

private:
    QHash<int, QVector<TMidiEventType>> FEvents;
};
