#pragma once

#include "foundation/TrecZvk4RectAtPage.h"
#include "platform/GPTypes.h"

#include <array>
#include <bitset>
#include <cstdint>

enum TZvk5AttachmentsOperationObject : std::uint8_t
{
    aooAttachText,
    aooAttachExtend,
    aooAttachBranch,
    aooAttachOften,
    aooAttachDynamic,
    aooAttachFangZi,
    aooAttachArc,
};

// A set of TZvk5AttachmentsOperationObject, indexed by ordinal.
using TZvk5AttachmentsOperationObjects = std::bitset<7>;
// A count for each TZvk5AttachmentsOperationObject, indexed by ordinal.
using TZvk5AttachmentsOperationItemsCount = std::array<std::int32_t, 7>;

enum TZvk5AttachmentsOperationType : std::uint8_t
{
    aotDelete,
    aotMoveUp,
    aotMoveDown,
    aotMoveLeft,
    aotMoveRight,
    aotSetPosX,
    aotSetPosY,
    aotEnlarge,
    aotNarrow,
    aotSetScaleXY,
    aotSetColor,
    aotCopyToClipboard,
    aotVertAlign,
};

// Four bytes read as an integer, a single or a colour.
union TMyEnum_IntegerOrSingleOrColor
{
    std::int32_t Value_Integer;
    float Value_Single;
    TGPColor Value_Color;
};

// A batch operation on the attachments of the selection or of an area of a page.
struct TrecZvk5AttachmentsOperation
{
    bool bSelectingAreaMode = false;
    TrecZvk4RectAtPage SelectingArea;
    TZvk5AttachmentsOperationObjects Objects;
    TZvk5AttachmentsOperationType AType = aotSetColor;
    TMyEnum_IntegerOrSingleOrColor Data{0};

    TrecZvk5AttachmentsOperation();
    void SetToDefault();
    void InitializeForSelectionMode();
    void InitializeForSelectingAreaMode(const TrecZvk4RectAtPage& ASelectingArea);
};
