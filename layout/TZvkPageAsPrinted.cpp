#include "layout/TZvkPageAsPrinted.h"

#include "model/TZvk4SimpleBuffer.h"

TZvkPageAsPrinted::TZvkPageAsPrinted(TZvk4SimpleBuffer& AModel)
    : FModel(AModel), FSavedAux(References_Current().AuxInfo), FSavedHighlight(AModel.Highlight_Get())
{
    References_Current().AuxInfo.SetVisibleToNone();
    FModel.Highlight_Clear();
    // Clearing unmarks the highlighted symbol; the update unmarks any other still marked.
    FModel.Highlight_Update();
}

TZvkPageAsPrinted::~TZvkPageAsPrinted()
{
    References_Current().AuxInfo = FSavedAux;
    FModel.Highlight_Set(FSavedHighlight);
}
