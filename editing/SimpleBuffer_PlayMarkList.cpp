#include "model/TZvk4SimpleBuffer.h"

#include "model/TrecComplexPlayInfoItem.h"

bool TZvk4SimpleBuffer::ComplexPlay_GetAllInfo(const TQXRange& NoteRange, int& count, QString& Info) const
{
    count = 0;
    Info.clear();
    if (!Basic_CheckIndex(NoteRange))
        return false;
    QString List;
    int LastMeasure = -2;
    for (int i = NoteRange.StartIndex; i <= NoteRange.GetEndIndex(); ++i)
        for (const TrecComplexPlayInfoItem& Item : Basic_GetComplexPlayArray(i, true, cptOrder))
        {
            ++count;
            const int Measure = GetMeasureIndexFromBasicIndex(i);
            if (Measure != LastMeasure)
                List += QStringLiteral("第%1小节：\r\n").arg(Measure + 1);
            List += QStringLiteral("　　%1\r\n").arg(Item.Value.ForShowInfo_ToText());
            LastMeasure = Measure;
        }
    if (count == 0)
        return false;
    Info = QStringLiteral("================\r\n播放记号列表(总共%1个)：\r\n================\r\n").arg(count) + List;
    return true;
}

bool TZvk4SimpleBuffer::ComplexPlay_CanDeleteAll(const TQXRange& NoteRange, bool bIncludeCustomOrder,
                                                 TZvk4ABCTextReplaceItems& TextReplaceItems, int& count) const
{
    TextReplaceItems.clear();
    count = 0;
    if (!Basic_CheckIndex(NoteRange))
        return false;
    for (int i = NoteRange.StartIndex; i <= NoteRange.GetEndIndex(); ++i)
        for (const TrecComplexPlayInfoItem& Item : Basic_GetComplexPlayArray(i, true, cptOrder))
        {
            if (Item.Value.aType == cptOrder && !bIncludeCustomOrder)
                continue;
            TZvk4ABCTextReplaceItems Items;
            if (!CanDeleteAttachSymbol(Item.AttachIndex, Items))
                continue;
            ABC_TextReplaceItems_AddItems(TextReplaceItems, Items);
            ++count;
        }
    return count > 0;
}
