#pragma once

#include "foundation/TZvk4Articulation.h"
#include "platform/GPTypes.h"
#include "symbols/TZvk4Symbol.h"
#include "symbols/TZvk4SymbolType.h"

#include <cstdint>

struct TrecZvk4SymbolLyric;
#include <memory>

// The directions in which an attachment takes room around its basic symbol.
enum TZvk4AttachmentsOcupyType : std::uint8_t
{
    atotUp,
    atotDown,
    atotLeft,
    atotRight,
};

// A set of TZvk4AttachmentsOcupyType.
struct TZvk4AttachmentsOcupyTypes
{
    std::uint8_t Value = 0;

    static TZvk4AttachmentsOcupyTypes UpDown();
    bool IsEmpty() const { return Value == 0; }
    bool Contains(TZvk4AttachmentsOcupyType T) const { return (Value >> int(T)) & 1u; }
    void Include(TZvk4AttachmentsOcupyType T) { Value = std::uint8_t(Value | (1u << int(T))); }

    friend bool operator==(const TZvk4AttachmentsOcupyTypes&, const TZvk4AttachmentsOcupyTypes&) = default;
};

// R grown toward A in the directions of the set only.
TGPRectF AttachmentsOcupy_GrowRect(const TGPRectF& R, const TGPRectF& A, TZvk4AttachmentsOcupyTypes AOcupy);

// Implemented by the attachment kinds that report the room they take.
class IZvk4AttachmentsOcupy
{
public:
    virtual ~IZvk4AttachmentsOcupy() = default;
    virtual TZvk4AttachmentsOcupyTypes GetOcupy() const = 0;
};

// One request to add a symbol to the attach buffer. The symbol belongs to the item until the
// buffer takes it.
struct TrecZvk4AttachBufferItem
{
    std::unique_ptr<TZvk4Symbol> Symbol;
    std::int32_t SourceIndex = -1;
    std::int32_t SourceIndex2 = -1;
    TGPPointF AttachOffset;

    TZvk4SymbolType GetSymbolType() const { return Symbol ? Symbol->GetSymbolType() : sbstNone; }
    void Initialize(std::int32_t StartIndex);
    void Initialize2_Full(std::int32_t StartIndex, std::int32_t EndIndex);
    void Initialize2_Left(std::int32_t StartIndex, std::int32_t EndIndex);
    // Bound to the end, with the start as its second source.
    void Initialize2_Right(std::int32_t StartIndex, std::int32_t EndIndex);
    // A new articulation symbol of that kind at the document's scale for it, updated.
    void InitializeForArticulation(std::int32_t ASourceIndex, TZvk4Articulation AArticulation);
    // A new lyric symbol from the record, AttachPosY below its note, in the record's colour, updated.
    void InitializeForLyric(std::int32_t SourceIndex, float AttachPosY, const TrecZvk4SymbolLyric* APLyricSymbolRec);
};
