#pragma once

#include "symbols/ZvkABCSymbolHeader.h"
#include "abcscanner/TQXRange.h"
#include "symbols/TrecZVk4SectionTitleItem.h"
#include "symbols/TrecZvk4SectionTitleBuffer.h"

#include <QList>
#include <QString>

// The ".Title" section read into its buffer.
struct TrecZvk4ABCParseInfo_Section_Title
{
    TZvk4ABCTokenItems TokenItems;
    TQXRange ABCTextRange_SectionName;
    TQXRange ABCTextRange_All;
    TQXRange ABCTextRange_Line;
    TrecZvk4SectionTitleBuffer Buffer;

    void SetToDefault();
    // Copies one parsed item into the buffer and appends its token items.
    void AddItem(const TrecZVk4SectionTitleItem& AItem, const TZvk4ABCTokenItems& ATokenItems);
    TrecZvk4Meter GetFirstMeter() const { return Buffer.GetFirstMeter(); }
    TrecZvk5MeterAndKeyAndTempo GetMeterAndKeyAndTempo() const { return Buffer.GetMeterAndKeyAndTempo(); }
    QList<TrecZvk4Meter> GetMeters() const { return Buffer.GetMeters(); }
};

// One item line of the section; the token list is emptied first.
bool ABC_SectionTitle_ParseItem(const QString& AText, const TQXRange& ARange, TZvk4ABCTokenItems& ATokenItems,
                                int& AEndPos, TrecZVk4SectionTitleItem& AItem);
