/*
 * Fills an undo snapshot in one call, replacing the text, selection, highlight and within-symbol
 * edit state together so they belong to the same moment.
 */
#include "document/TrecZvk4UndoRedoItem.h"

void TrecZvk4UndoRedoItem::Initialize(const QString& AABCText, const TrecZvk4Selection& ASelection,
                                      const TrecZvk4Highlight& AHighlight,
                                      const TrecZvk4WithinSymbolEditStatusInfo& AWithinSymbolEditStatusInfo)
{
    ABCText = AABCText;
    Selection = ASelection;
    Highlight = AHighlight;
    WithinSymbolEditStatusInfo = AWithinSymbolEditStatusInfo;
}
