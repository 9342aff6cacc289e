#pragma once

#include "platform/GPTypes.h"
#include "symbols/TrecZvk4PureNoteStyle.h"
#include "symbols/TrecZvk4SectionTitleBuffer.h"
#include "symbols/TrecZvk4SymbolPathItem.h"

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
    // The title laid out across LayoutWidth less the title-block gap on both sides, from y 0
    // down; one fill item per title line (empty for an empty line) unless bOnlyCalc.
    TZvk4SymbolPathItems GetPathes(TGPRectF& Bounds, bool bOnlyCalc) const;
    TGPRectF GetBounds() const;
    TGPColor GetColor() const;
    // Width, the buffer's one-line form, colour and auto colour, separated by ", ".
    QString ToABCText() const;
};
