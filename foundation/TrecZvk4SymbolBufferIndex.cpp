/*
 * Names a symbol by its array and its index there. The initializers set both fields together, and
 * each kind test first requires a valid index, so at most one of the three is true.
 */
#include "foundation/TrecZvk4SymbolBufferIndex.h"

void TrecZvk4SymbolBufferIndex::Initialize(TZvk4SymbolBufferType ABufferType, std::int32_t ABufferIndex)
{
    BufferType = ABufferType;
    BufferInex = ABufferIndex;
}

void TrecZvk4SymbolBufferIndex::InitializeToBasic(std::int32_t ABufferIndex) { Initialize(sbtBasic, ABufferIndex); }

void TrecZvk4SymbolBufferIndex::InitializeToAttach(std::int32_t ABufferIndex) { Initialize(sbtAttach, ABufferIndex); }

void TrecZvk4SymbolBufferIndex::InitializeToPage(std::int32_t ABufferIndex) { Initialize(sbtPage, ABufferIndex); }

// The type falls back to sbtBasic, so BufferType alone cannot tell a basic symbol from none;
// IsBasic can.
void TrecZvk4SymbolBufferIndex::SetToInvalid() { Initialize(sbtBasic, -1); }

bool TrecZvk4SymbolBufferIndex::IsInvalid() const { return BufferInex < 0; }

bool TrecZvk4SymbolBufferIndex::IsBasic() const { return !IsInvalid() && BufferType == sbtBasic; }

bool TrecZvk4SymbolBufferIndex::IsAttach() const { return !IsInvalid() && BufferType == sbtAttach; }

bool TrecZvk4SymbolBufferIndex::IsPage() const { return !IsInvalid() && BufferType == sbtPage; }
