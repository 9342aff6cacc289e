#pragma once

#include <cstdint>

// The three symbol arrays of the score model.
enum TZvk4SymbolBufferType : std::uint8_t
{
    sbtBasic,
    sbtAttach,
    sbtPage,
};

// Where a symbol lives: the array and the index in it (below 0: no symbol).
struct TrecZvk4SymbolBufferIndex
{
    TZvk4SymbolBufferType BufferType = sbtBasic;
    std::int32_t BufferInex = -1;

    void Initialize(TZvk4SymbolBufferType ABufferType, std::int32_t ABufferIndex);
    void InitializeToBasic(std::int32_t ABufferIndex);
    void InitializeToAttach(std::int32_t ABufferIndex);
    void InitializeToPage(std::int32_t ABufferIndex);
    void SetToInvalid();

    bool IsInvalid() const;
    bool IsBasic() const;
    bool IsAttach() const;
    bool IsPage() const;
};
