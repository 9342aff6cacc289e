#include "app/TFormZvk4Main.h"

// Filled in by the family's own work; until then every command refuses.

bool TFormZvk4Main::Operation_Drag_MovingPageSymbol_Highlight(const TrecZvk4PagePos& /*NewPagePos*/)
{
    return false;
}

bool TFormZvk4Main::Operation_Drag_DuplicatingPageSymbol_Highlight(const TrecZvk4PagePos& /*NewPagePos*/)
{
    return false;
}

bool TFormZvk4Main::Operation_ChangePageSymbolHorzPos_Highlight(TZvk4TextAlignType /*AlignType*/)
{
    return false;
}

bool TFormZvk4Main::Operation_AddTitleBlockAsPageSymbol()
{
    return false;
}

bool TFormZvk4Main::Operation_MoveInto_OutOfPage()
{
    return false;
}

bool TFormZvk4Main::Operation_Cleanup_OutOfPage()
{
    return false;
}

bool TFormZvk4Main::Operation_CleanupInvalidABCText_SectionVoice()
{
    return false;
}

bool TFormZvk4Main::Operation_Cleanup_AllDocOptions()
{
    return false;
}

bool TFormZvk4Main::Operation_Cleanup_Section_Page()
{
    return false;
}

bool TFormZvk4Main::Operation_ConvertToSinglePage(bool /*bAddUndoItem*/, bool /*bShowMessage*/)
{
    return false;
}

bool TFormZvk4Main::SinglePage_Do()
{
    return false;
}

bool TFormZvk4Main::SinglePage_Undo()
{
    return false;
}
