#pragma once

#include <cstdint>

// One compile of the score. The parsed voice of a temporary voice built while a scope lives is
// used again by its record, within that scope, as long as its texts and settings stay the same:
// the document options do not change within a compile. Scopes nest; outside every scope each
// use builds the voice anew. One serial per thread.
class TZvk4AttachBranchBuildScope
{
public:
    TZvk4AttachBranchBuildScope();
    ~TZvk4AttachBranchBuildScope();
    TZvk4AttachBranchBuildScope(const TZvk4AttachBranchBuildScope&) = delete;
    TZvk4AttachBranchBuildScope& operator=(const TZvk4AttachBranchBuildScope&) = delete;

    // The serial of the innermost scope; 0 outside every scope.
    static std::uint64_t Current();

private:
    std::uint64_t FOuter;
};
