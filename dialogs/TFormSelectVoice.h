#pragma once

#include <QString>

#include <cstdint>

class QWidget;

struct TrecFormInfo_SelectVoice
{
    // The window caption; empty means "选择音色".
    QString Title;
    // Program 0..127.
    std::int32_t Voice = 0;
};

// The GM voice dialog with its five-octave keyboard; true on OK with Voice read back.
bool ExecuteSelectVoice(TrecFormInfo_SelectVoice& Info, QWidget* AParent = nullptr);

// (The dialog class is declared below by its builder.)
