#pragma once

#include "symbols/TrecZvk4PureNoteStyle.h"
#include "symbols/TrecZvk4SymbolMemoPrivateOptions.h"

#include <QString>

// The data of a memo (text box) on a page.
struct TrecZvk4SymbolMemo
{
    TrecZvk4NoteStyleIndex NoteStyleIndex;
    TrecZvk4SymbolMemoPrivateOptions PrivateOptions;

    void SetToDefault()
    {
        NoteStyleIndex.SetToDefault();
        PrivateOptions.SetToDefault();
    }
    QString ToABCText() const { return PrivateOptions.ToABCText(); }
};
