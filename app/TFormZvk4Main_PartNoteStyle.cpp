// The note style and colour of one part over lines.

#include "app/TFormZvk4Main.h"

#include "model/TZvk4SimpleBuffer.h"

bool TFormZvk4Main::Operation_ChangePartNoteStyleColor_FromRange(const TQXRange& LineRange, int PartIndex,
                                                                 TGPColor Color, TZvk4NoteSubStyle SubStyle)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !model->Line_CheckIndex(LineRange))
        return false;
    // Every line of the part gives its overlay; all go into one text change.
    TZvk4ABCTextReplaceItems items;
    int addIndex = -1;
    for (int line = LineRange.StartIndex; line <= LineRange.GetEndIndex(); ++line)
    {
        if (model->Line_IsEmpty(line) || model->GetPartIndexFromLineIndex(line) != PartIndex)
            continue;
        TZvk4ABCTextReplaceItems lineItems;
        if (!model->CanSetStyleAndColor_FromRange(model->Line_GetBasicIndexRange_NoReturn(line), true, SubStyle, Color,
                                                  false, lineItems))
            continue;
        // Each line's new voice comes first and goes in at the end of the attachments: one
        // insertion keeps them in line order.
        const TrecZvk4ABCTextReplaceItem& add = lineItems.first();
        if (addIndex >= 0 && add.TextRange.Length == 0 && items[addIndex].TextRange.Length == 0 &&
            add.TextRange.StartIndex == items[addIndex].TextRange.StartIndex)
        {
            items[addIndex].NewText += add.NewText;
            lineItems.removeFirst();
        }
        else if (addIndex < 0)
            addIndex = int(items.size());
        ABC_TextReplaceItems_AddItems(items, lineItems);
    }
    return !items.isEmpty() && ApplyReplaceItems(items, nullptr, nullptr, false);
}
