#include "model/TZvk4SimpleBuffer.h"

bool TZvk4SimpleBuffer::AttachBranch_CanBeAutoPlay(int AAttachBranch, bool& bIsAccomp) const
{
    bIsAccomp = false;
    if (AttachBranch_IsAccomp(AAttachBranch))
    {
        bIsAccomp = true;
        return true;
    }
    return AttachBranch_IsOneToTwo_PitchNotEqual(AAttachBranch);
}
