#pragma once

#include "foundation/TrecZvk5AttachmentsOperation.h"

// The counts of the seven kinds the batch attachment window shows, and the operation it starts
// from (its mode and rectangle).
struct TrecFormInfo_ProcessAttachmentsOfSelection
{
    TZvk5AttachmentsOperationItemsCount ItemsCount{};
    TrecZvk5AttachmentsOperation Operation;

    void InitializeForSelectionMode(const TZvk5AttachmentsOperationItemsCount& AItemsCount)
    {
        ItemsCount = AItemsCount;
        Operation.InitializeForSelectionMode();
    }
    void InitializeForSelectingAreaMode(const TZvk5AttachmentsOperationItemsCount& AItemsCount,
                                        const TrecZvk4RectAtPage& ASelectingArea)
    {
        ItemsCount = AItemsCount;
        Operation.InitializeForSelectingAreaMode(ASelectingArea);
    }
};
