#pragma once

#include "foundation/TrecZvk4Highlight.h"
#include "foundation/TrecZvk4References.h"

class TZvk4SimpleBuffer;

// The score drawn as printed while it lives: the editing marks off and no symbol highlighted;
// both come back as they were.
class TZvkPageAsPrinted
{
public:
    explicit TZvkPageAsPrinted(TZvk4SimpleBuffer& AModel);
    ~TZvkPageAsPrinted();
    TZvkPageAsPrinted(const TZvkPageAsPrinted&) = delete;
    TZvkPageAsPrinted& operator=(const TZvkPageAsPrinted&) = delete;

private:
    TZvk4SimpleBuffer& FModel;
    TrecZvk4References_AuxInfo FSavedAux;
    TrecZvk4Highlight FSavedHighlight;
};
