/*
 * Records what is highlighted as three indices, where a negative one means none. The InitializeTo
 * methods set one index and clear the other two, while Initialize and Create accept several at
 * once. The tests look only at the sign.
 */
#include "foundation/TrecZvk4Highlight.h"

TrecZvk4Highlight TrecZvk4Highlight::Create(std::int32_t ABasicIndex, std::int32_t AAttachIndex,
                                            std::int32_t APageSymbolIndex)
{
    TrecZvk4Highlight h;
    h.Initialize(ABasicIndex, AAttachIndex, APageSymbolIndex);
    return h;
}

void TrecZvk4Highlight::Initialize(std::int32_t ABasicIndex, std::int32_t AAttachIndex, std::int32_t APageSymbolIndex)
{
    BasicIndex = ABasicIndex;
    AttachIndex = AAttachIndex;
    PageSymbolIndex = APageSymbolIndex;
}

void TrecZvk4Highlight::InitializeToBasic(std::int32_t ABasicIndex) { Initialize(ABasicIndex, -1, -1); }

void TrecZvk4Highlight::InitializeToAttach(std::int32_t AAttachIndex) { Initialize(-1, AAttachIndex, -1); }

void TrecZvk4Highlight::InitializeToPage(std::int32_t APageSymbolIndex) { Initialize(-1, -1, APageSymbolIndex); }

void TrecZvk4Highlight::SetToDefault() { Initialize(-1, -1, -1); }

void TrecZvk4Highlight::Clear() { Initialize(-1, -1, -1); }

bool TrecZvk4Highlight::IsEmpty_Basic() const { return BasicIndex < 0; }

bool TrecZvk4Highlight::IsEmtpy_Attach() const { return AttachIndex < 0; }

bool TrecZvk4Highlight::IsEmtpy_Page() const { return PageSymbolIndex < 0; }

bool TrecZvk4Highlight::IsBasic() const { return BasicIndex >= 0; }

bool TrecZvk4Highlight::IsAttach() const { return AttachIndex >= 0; }

bool TrecZvk4Highlight::IsPage() const { return PageSymbolIndex >= 0; }

bool TrecZvk4Highlight::IsEmpty() const { return BasicIndex < 0 && AttachIndex < 0 && PageSymbolIndex < 0; }

bool TrecZvk4Highlight::Offset(std::int32_t AOffset)
{
    // The first index in use, in the order basic, attach, page, is the only one moved. The sum is
    // formed in 64 bits to avoid signed overflow and is not held at 0: index 2 moved by -3 becomes
    // -1, which reads as empty, and the result is still true.
    std::int32_t* target = IsBasic() ? &BasicIndex : IsAttach() ? &AttachIndex : IsPage() ? &PageSymbolIndex : nullptr;
    if (!target)
        return false;
    *target = static_cast<std::int32_t>(std::int64_t(*target) + AOffset);
    return true;
}
