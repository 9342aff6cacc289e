#pragma once

#include <cstdint>

// The kind of a symbol; it never changes for a symbol object.
enum TZvk4SymbolType : std::uint8_t
{
    sbstNone,
    sbstNote,
    sbstBarline,
    sbstArc,
    sbstLyric,
    sbstAccompMarker,
    sbstKeySignature,
    sbstMeter,
    sbstArticulation,
    sbstFangZi,
    sbstText,
    sbstAttachText,
    sbstAttachFangZi,
    sbstAttachArc,
    sbstAttachDynamic,
    sbstAttachOften,
    sbstAttachExtend,
    sbstAttachBranch,
    sbstReturn,
    sbstAttachBrace,
    sbstAttachLyric,
    sbstMemo,
    sbstTitleBlock,
    sbstQRCode,
};

inline constexpr int cZvk4SymbolTypeCount = 24;
static_assert(static_cast<int>(sbstQRCode) + 1 == cZvk4SymbolTypeCount);

// Items of a voice, each with its own horizontal place.
constexpr bool SymbolType_IsBasicSymbol(TZvk4SymbolType t)
{
    return t == sbstNote || t == sbstBarline || t == sbstAccompMarker || t == sbstMeter || t == sbstText
        || t == sbstReturn;
}

// Items of the attachments section.
constexpr bool SymbolType_IsAttachments(TZvk4SymbolType t)
{
    return (t >= sbstAttachText && t <= sbstAttachBranch) || t == sbstAttachBrace;
}

// Symbols that belong to one basic symbol or a range of them.
constexpr bool SymbolType_IsAttach(TZvk4SymbolType t)
{
    return t == sbstArc || t == sbstLyric || t == sbstArticulation || t == sbstFangZi || SymbolType_IsAttachments(t);
}

// Symbols placed on a page rather than in a voice.
constexpr bool SymbolType_IsPage(TZvk4SymbolType t)
{
    return t == sbstMemo || t == sbstTitleBlock || t == sbstQRCode;
}
