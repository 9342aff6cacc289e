#pragma once

#include "foundation/TrecZvk5MakeBufferOptions.h"

class QWidget;

struct TrecFormInfo_EditDrumCharVoice
{
    // Editing an existing item rather than adding one.
    bool bModify = false;
    TrecZvk5MakeBufferOptions_DrumChar_Custom_Item Item;
};

// The gong-and-drum character item dialog; true on OK with Item read back.
bool ExecuteEditDrumCharVoice(TrecFormInfo_EditDrumCharVoice& Info, QWidget* AParent = nullptr);

// (The dialog class is declared below by its builder.)
