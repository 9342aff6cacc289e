#include "document/ZvkABCSectionAttachments.h"

#include "document/ZvkABCSectionAttachmentsFields.h"
#include "document/scanner/ZvkABCScanner.h"
#include "symbols/TrecZvk4AttachExtendData.h"
#include "symbols/ZvkABCFieldValues.h"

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
    int last = 0;
    if (count > 1)
    {
        last = 1;
        TrecZvk4SymbolTransform2 transform;
        TZvk4ABCTokenItems transformTokens;
        if (ABC_Parse_Transform2Group(AText, AFields.at(1), transform, transformTokens, end))
        {
            v.Transform = transform;
            ABC_TokenItems_AddItems(tokens, transformTokens);
        }
    }
    ABC_AttachField_ReadOptional(AText, AFields, 2, ABC_AttachField_ReadOcupy, v.Ocupy, ttOcupy, tokens, last);
    ABC_AttachField_ReadOptional(AText, AFields, 3, ABC_AttachField_ReadColor, v.Color, ttString, tokens, last);
    ABC_AttachField_ReadOptional(AText, AFields, 4, ABC_AttachField_ReadBool, v.bAutoColor, ttString, tokens, last);
    AEndPos = AFields.at(last).GetEndIndex();
    ABC_AttachField_SetValueHeader(AExtend.Header, pitSectionItem_Attachments_Lyric, AFields, AEndPos, tokens);
    return true;
}
