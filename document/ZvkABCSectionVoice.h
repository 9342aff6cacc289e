#pragma once

#include "symbols/ZvkABCSymbolHeader.h"

#include <QString>

#include <vector>

// The parse records of the basic symbols of the ".Voice" section. The record owns them.
class TrecZvk4ABCParseInfo_Section_Voice
{
public:
    TQXRange ABCTextRange_SectionName;
    TQXRange ABCTextRange_All;
    TQXRange ABCTextRange_Line; // line indices
    TQXRange PrefixRange;       // the last "V:" read
    std::vector<PZvk4ABCParseInfo_BasicSymbol> Buffer;

    TrecZvk4ABCParseInfo_Section_Voice() = default;
    ~TrecZvk4ABCParseInfo_Section_Voice();
    TrecZvk4ABCParseInfo_Section_Voice(const TrecZvk4ABCParseInfo_Section_Voice&) = delete;
    TrecZvk4ABCParseInfo_Section_Voice& operator=(const TrecZvk4ABCParseInfo_Section_Voice&) = delete;

    // Ranges invalid; every record freed.
    void Clear();
    // Takes the record; one of kind pitInvalid (or none) is freed and not added.
    void AddItem(PZvk4ABCParseInfo_BasicSymbol APItem);
    int GetCount() const { return int(Buffer.size()); }
    bool BufferIsEmpty() const { return Buffer.empty(); }
};

// "V:" or "v:" at the range start; AEndPos is the ":".
bool ABC_SectionVoice_ParseVoicePrefix(const QString& AText, const TQXRange& ARange, int& AEndPos);
