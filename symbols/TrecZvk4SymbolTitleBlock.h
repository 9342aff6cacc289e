#pragma once

#include "platform/GPTypes.h"
#include "symbols/TrecZvk4PureNoteStyle.h"
#include "symbols/TrecZvk4SectionTitleBuffer.h"

#include <QString>

// The data of an extra title block placed on a page.
struct TrecZvk4SymbolTitleBlock
{
    TrecZvk4NoteStyleIndex NoteStyleIndex;
    float LayoutWidth = 0.0f;
    TrecZvk4SectionTitleBuffer TitleBuffer;
    TGPColor Color = 0xFF000000;
    bool bAutoColor = true;

    TrecZvk4SymbolTitleBlock() { SetToDefault(); }

    // The paper's layout width and the current foreground colour.
    void SetToDefault();
    TGPColor GetColor() const;
    // Width, the buffer's one-line form, colour and auto colour, separated by ", ".
    QString ToABCText() const;
};
