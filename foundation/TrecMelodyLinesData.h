#pragma once

#include "abcscanner/TQXRange.h"
#include "foundation/Zvk4Geometry.h"
#include "platform/IGPGraphicsPath.h"

#include <QList>
#include <QString>

#include <cstdint>

// One note of a melody line: its X on the page and its MIDI note.
struct TrecMelodyLinesDataItem
{
    float PagePosX = 0.0f;
    std::int32_t MidiNote = 0;

    bool IsValid() const;
};

// A line through one point per note whose height follows the pitch.
struct TrecMelodyLinesData
{
    float Height_mm = 0.0f;
    // Lowest note at the start, highest at the end index; invalid or empty: the items decide.
    TQXRange MidiNoteRange = TQXRange::Invalid();
    bool bCurve = true;
    bool bWithMarker = false;
    QList<TrecMelodyLinesDataItem> Items;

    void SetToDefault();
    bool IsEmpty() const;
    int GetItemCount() const;
    // An invalid item is ignored.
    void AddItem(const TrecMelodyLinesDataItem& AItem);
    float GetWidth() const;
    TGPRectF GetBounds() const;
    // (0, 0) for an index outside the items.
    TGPPointF GetItemPagePos(int AItemIndex) const;
    TZvk4PointFArray GetPoints() const;

    // Nullptr when there are no items.
    PGPGraphicsPath CreatePath_Lines() const;
    PGPGraphicsPath CreatePath_Markers() const;
    PGPGraphicsPath CreatePath_Total() const;

    // "{xlx:height,rangeStart,rangeLength,bCurve,bWithMarker,x1,note1,x2,note2,...}".
    QString ToABCText() const;
    // Reads the text inside "{xlx:" .. "}"; false (record at its defaults) when it does not parse.
    bool FromParamText(const QString& AParamText);
    bool FromABCText(const QString& AText);
};
