#include "app/TFormZvk4Main.h"

// Filled in by the family's own work; until then every command refuses.

void TFormZvk4Main::Drag_End(const QPoint& /*APoint*/)
{
}

bool TFormZvk4Main::Operation_DraggingSelectionBecomeAttachBranch(int /*AAttachTo*/, const TGPPointF& /*AOffsetCoef*/)
{
    return false;
}
