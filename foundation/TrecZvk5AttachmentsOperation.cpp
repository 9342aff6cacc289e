/*
 * Prepares a batch operation for the selection or for one page area, both starting from the same
 * reset.
 */
#include "foundation/TrecZvk5AttachmentsOperation.h"

TrecZvk5AttachmentsOperation::TrecZvk5AttachmentsOperation()
{
    SetToDefault();
}

void TrecZvk5AttachmentsOperation::SetToDefault()
{
    bSelectingAreaMode = false;
    SelectingArea.SetToInvalid();
    Objects.reset();
    AType = aotSetColor;
    Data.Value_Integer = 0;
}

void TrecZvk5AttachmentsOperation::InitializeForSelectionMode()
{
    SetToDefault();
}

void TrecZvk5AttachmentsOperation::InitializeForSelectingAreaMode(const TrecZvk4RectAtPage& ASelectingArea)
{
    // Must come first, since it clears the mode and the area set below; Objects stays empty.
    SetToDefault();
    bSelectingAreaMode = true;
    SelectingArea = ASelectingArea;
}
