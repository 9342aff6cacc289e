#include "app/TFormZvk4Main.h"

// Filled in by the family's own work; until then every command refuses.

void TFormZvk4Main::Drag_Start(const TrecZvk4SymbolBufferIndex& /*ASymbolBufferIndex*/, const QPoint& /*APoint*/, int /*AShift*/)
{
}

void TFormZvk4Main::Drag_UpdateStatus(bool /*bDragging*/, int /*AShift*/)
{
}

void TFormZvk4Main::Drag_Move(const QPoint& /*APoint*/)
{
}

TZvk4DragSymbolKind TFormZvk4Main::Drag_SymbolKind() const
{
    return TZvk4DragSymbolKind();
}

void TFormZvk4Main::Drag_ShowGhost()
{
}

void TFormZvk4Main::Drag_HideGhost()
{
}
