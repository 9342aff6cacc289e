#include "document/ZvkABCSectionAttachments.h"

#include "document/ZvkABCSectionAttachmentsFields.h"
#include "document/scanner/ZvkABCScanner.h"
#include "symbols/TrecZvk4AttachExtendData.h"
#include "symbols/ZvkABCFieldValues.h"

#include <algorithm>

namespace {

constexpr int cMaxListLength = 5000;

} // namespace

bool ABC_SectionAttachments_ParseExtendValue(const QString& AText, const QList<TQXRange>& AFields,
                                             TrecZvk4ABCParseInfo_AttachExtend& AExtend, int& AEndPos)
{
    AExtend.SetToInvalid();
    AEndPos = -1;
    if (AFields.isEmpty())
        return false;
    TrecZvk4SymbolAttachExtend& v = AExtend.Value;
    TZvk4ABCTokenItems tokens;
    const TQXRange& list = AFields.at(0);
    TrecZvk4AttachExtendData data;
    int end = -1;
    // A longer list would be cut in the record and written back broken; the line stays as it is.
    if (list.Length > cMaxListLength || !ABC_Parse_AttachExtendData(AText, list, data, end))
        return false;
    v.SetABCTextFromEscapedText(AText.mid(list.StartIndex, list.Length));
    ABC_TokenItems_Add(tokens, ttString, list);
    const int count = int(AFields.size());
    if (count > 1)
    {
        TrecZvk4SymbolTransform2 transform;
        TZvk4ABCTokenItems transformTokens;
        if (ABC_Parse_Transform2Group(AText, AFields.at(1), transform, transformTokens, end))
        {
            v.Transform = transform;
            ABC_TokenItems_AddItems(tokens, transformTokens);
        }
    }
    if (count > 2)
    {
        const TQXRange& field = AFields.at(2);
        if (ABC_AttachField_ReadOcupy(AText, field, v.Ocupy))
            ABC_TokenItems_Add(tokens, ttOcupy, field);
    }
    if (count > 3)
    {
        const TQXRange& field = AFields.at(3);
        if (ABC_AttachField_ReadColor(AText, field, v.Color))
            ABC_TokenItems_Add(tokens, ttString, field);
    }
    if (count > 4)
    {
        const TQXRange& field = AFields.at(4);
        if (ABC_AttachField_ReadBool(AText, field, v.bAutoColor))
            ABC_TokenItems_Add(tokens, ttString, field);
    }
    AEndPos = AFields.at(std::min(count, 5) - 1).GetEndIndex();
    ABC_AttachField_SetValueHeader(AExtend.Header, pitSectionItem_Attachments_Lyric, AFields, AEndPos, tokens);
    return true;
}
