/*
 * Turns the already split fields of an extend item into a record. The first field, a list, must
 * parse, and its source text rather than the parsed data is what the record keeps. The transform,
 * Ocupy, colour and auto-colour fields after it are optional. The end position and the header are
 * set last, from the last field visited, so a false return leaves the header invalid.
 */
#include "document/ZvkABCSectionAttachments.h"

#include "document/ZvkABCSectionAttachmentsFields.h"
#include "abcscanner/ZvkABCScanner.h"
#include "symbols/TrecZvk4AttachExtendData.h"
#include "symbols/ZvkABCFieldValues.h"

namespace {

// Compared with the field's length in the source text, escapes included: 5000 characters pass,
// 5001 do not.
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
    // The parsed data was needed just to prove that the list is well formed.
    v.SetABCTextFromEscapedText(AText.mid(list.StartIndex, list.Length));
    ABC_TokenItems_Add(tokens, ttString, list);
    int last = 0;
    ABC_AttachField_ReadTransform(AText, AFields, 1, v.Transform, tokens, last);
    ABC_AttachField_ReadOptional(AText, AFields, 2, ABC_AttachField_ReadOcupy, v.Ocupy, ttOcupy, tokens, last);
    ABC_AttachField_ReadOptional(AText, AFields, 3, ABC_AttachField_ReadColor, v.Color, ttString, tokens, last);
    ABC_AttachField_ReadOptional(AText, AFields, 4, ABC_AttachField_ReadBool, v.bAutoColor, ttString, tokens, last);
    AEndPos = AFields.at(last).GetEndIndex();
    ABC_AttachField_SetValueHeader(AExtend.Header, pitSectionItem_Attachments_Lyric, AFields, AEndPos, tokens);
    return true;
}
