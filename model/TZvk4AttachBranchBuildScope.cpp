/*
 * Gives each new scope the next serial of its thread and puts the outer scope's serial back on
 * destruction.
 */
#include "model/TZvk4AttachBranchBuildScope.h"

namespace {

thread_local std::uint64_t gCurrent = 0;
thread_local std::uint64_t gLast = 0;

} // namespace

TZvk4AttachBranchBuildScope::TZvk4AttachBranchBuildScope() : FOuter(gCurrent)
{
    gCurrent = ++gLast;
}

TZvk4AttachBranchBuildScope::~TZvk4AttachBranchBuildScope()
{
    gCurrent = FOuter;
}

std::uint64_t TZvk4AttachBranchBuildScope::Current()
{
    return gCurrent;
}
