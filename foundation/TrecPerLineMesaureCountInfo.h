#pragma once

#include <QList>
#include <QString>

// Measures per line of a layout: line 0, 1, 2 ...; every line after the last entry uses the
// last entry. Invalid when empty or when an entry is below 1.
struct TrecPerLineMesaureCountInfo
{
    // Longest list a text may give; longer lists are cut.
    static constexpr int cMaxEntryCount = 4096;

    QList<int> MeasureCountArray = {4};

    void SetToDefault();
    void SetToInvalid();
    bool IsInvalid() const;
    void InitializeToAllSame(int MeasureCountPerLine);
    // The last entry for an index outside the array; 0 when empty.
    int GetMeasureCount(int ALineIndex) const;
    // Lines needed until their counts reach ATotalMeasureCount; 0 and 0 when invalid.
    int GetLineCount(int ATotalMeasureCount, int& LastLineMeasureCount) const;
    // At least two lines, and every line but the last has the count of the first.
    bool AllowScatterBarlines(int ATotalMeasureCount) const;
    // "4, 4, 3"; empty when invalid.
    QString ToText() const;
    // Runs of digits ("4, 4, 3"), or items N and NxR separated by spaces ("4x3 5x2");
    // an empty, unreadable or invalid text gives the default.
    void FromText(const QString& AText);
};
