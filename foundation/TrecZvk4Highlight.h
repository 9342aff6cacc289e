#pragma once

#include <cstdint>

// The picked symbol of one of the three symbol buffers; -1 means none.
struct TrecZvk4Highlight
{
    std::int32_t BasicIndex = -1;
    std::int32_t AttachIndex = -1;
    std::int32_t PageSymbolIndex = -1;

    static TrecZvk4Highlight Create(std::int32_t ABasicIndex, std::int32_t AAttachIndex, std::int32_t APageSymbolIndex);
    void Initialize(std::int32_t ABasicIndex, std::int32_t AAttachIndex, std::int32_t APageSymbolIndex);
    void InitializeToBasic(std::int32_t ABasicIndex);
    void InitializeToAttach(std::int32_t AAttachIndex);
    void InitializeToPage(std::int32_t APageSymbolIndex);
    void SetToDefault();
    void Clear();

    bool IsEmpty_Basic() const;
    bool IsEmtpy_Attach() const;
    bool IsEmtpy_Page() const;
    bool IsBasic() const;
    bool IsAttach() const;
    bool IsPage() const;
    bool IsEmpty() const;

    // Moves the first set index (basic, attach, page); false and no change when none is set.
    bool Offset(std::int32_t AOffset);
};
