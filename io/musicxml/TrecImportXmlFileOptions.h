#pragma once

#include "io/musicxml/TStaveRecognizeMode.h"

#include <QList>

// What a MusicXML file is read with: the parts to read (by their position in the file), how
// staves are recognised and whether the gaps at a measure's ends are filled with rests.
struct TrecImportXmlFileOptions
{
    static constexpr int DefaultPartCount = 99;

    QList<bool> PartEnabledArray;
    TStaveRecognizeMode StaveRecognizeMode = srmAuto;
    bool bInsertRestIfExistsDurationGap = true;

    // 99 parts enabled, srmAuto, gaps filled.
    void Initialize();
    // True when the index lies in the array and its part is enabled.
    bool CheckPartIndex(int APartIndex) const;
};
