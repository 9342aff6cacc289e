#pragma once

#include <cstdint>

// Two attachments of one symbol drawn on top of each other.
struct TrecZvk4RulesCheckItem_AttachSymbolFullOverlay
{
    std::int32_t AttachIndex1 = -1;
    std::int32_t AttachIndex2 = -1;

    int GetScore() const { return 50; }

    friend bool operator==(const TrecZvk4RulesCheckItem_AttachSymbolFullOverlay&, const TrecZvk4RulesCheckItem_AttachSymbolFullOverlay&) = default;
};
