// Value readers of the hairpin ("Dynamic") and often-used mark ("Often") items.

#include "document/ZvkABCSectionAttachments.h"

#include "document/ZvkABCSectionAttachmentsFields.h"
#include "abcscanner/ZvkABCScanner.h"
#include "symbols/TZvk4AttachmentsGroupItemArray_Often.h"
#include "symbols/ZvkABCFieldValues.h"

namespace
{

// The mark keywords in the order of their kinds.
const QStringList& OftenKeywords()
{
    // Built once, on the first call. The loop follows the numeric kind values up from 0, so a
    // keyword's position in the list is its kind. The reader of the often-used marks casts the
    // matched index straight back to the kind, so reordering or filtering this list would give
    // marks the wrong type.
    static const QStringList names = [] {
        QStringList list;
        for (int i = 0; i < cZvk4AttachmentsGroupItemCount_Often; ++i)
            list.append(TZvk4AttachmentsGroupItemArray_Often::GetKeyword(TZvk4AttachmentsGroupItemType_Often(i)));
        return list;
    }();
    return names;
}

} // namespace

// Length and bJianRuo are required. If either does not read, the result is false with AEndPos at
// -1 and the header still invalid, though Value may already hold a length read before the failure.
bool ABC_SectionAttachments_ParseDynamicValue(const QString& AText, const QList<TQXRange>& AFields,
                                              TrecZvk4ABCParseInfo_AttachDynamic& ADynamic, int& AEndPos)
{
    ADynamic.SetToInvalid();
    AEndPos = -1;
    const int count = int(AFields.size());
    if (count < 2)
        return false;
    TrecZvk4SymbolAttachDynamic& v = ADynamic.Value;
    TZvk4ABCTokenItems tokens;
    int end = -1;
    float length = 0.0f;
    if (!ABC_Scan_ParseFloat(AText, AFields.at(0), length, end, true))
        return false;
    v.Length = length;
    ABC_TokenItems_Add(tokens, ttNumber, AFields.at(0));
    if (!ABC_AttachField_ReadBool(AText, AFields.at(1), v.bJianRuo))
        return false;
    ABC_TokenItems_Add(tokens, ttBool, AFields.at(1));
    int last = 1;
    // Fields are positional, and one that does not read keeps its default without stopping those
    // after it. It still moves last: with three fields and an unreadable third, bPartial keeps its
    // default and the item ends at the third field.
    ABC_AttachField_ReadOptional(AText, AFields, 2, ABC_AttachField_ReadBool, v.bPartial, ttBool, tokens, last);
    ABC_AttachField_ReadOptional(AText, AFields, 3, ABC_AttachField_ReadBool, v.bOcupy, ttBool, tokens, last);
    ABC_AttachField_ReadOptional(AText, AFields, 4, ABC_AttachField_ReadColor, v.Color, ttString, tokens, last);
    ABC_AttachField_ReadOptional(AText, AFields, 5, ABC_AttachField_ReadBool, v.bAutoColor, ttString, tokens, last);
    AEndPos = AFields.at(last).GetEndIndex();
    ABC_AttachField_SetValueHeader(ADynamic.Header, pitSectionItem_Attachments_Dynamic, AFields, AEndPos, tokens);
    return true;
}

bool ABC_SectionAttachments_ParseOftenValue(const QString& AText, const QList<TQXRange>& AFields,
                                            TrecZvk4ABCParseInfo_AttachOften& AOften, int& AEndPos)
{
    AOften.SetToInvalid();
    AEndPos = -1;
    const int count = int(AFields.size());
    // A second field has to exist, but its content is not decisive: the result of the transform
    // read below is ignored, so a transform that does not read still leaves a valid item.
    if (count < 2 || AFields.at(0).Length <= 0)
        return false;
    TrecZvk4SymbolAttachOften& v = AOften.Value;
    TZvk4ABCTokenItems tokens;
    int end = -1;
    int index = -1;
    // "DS123" must not stop at "DS1": the longest keyword wins.
    if (!ABC_Scan_MatchLongestKeyword(AText, AFields.at(0), OftenKeywords(), false, true, index, end))
        return false;
    v.ItemType = TZvk4AttachmentsGroupItemType_Often(index);
    // The token ends where the keyword match ended, which is not taken to be the end of the field.
    ABC_TokenItems_Add(tokens, ttAttachOftenTypeName, TQXRange::Create2(AFields.at(0).StartIndex, end));
    int last = 0;
    ABC_AttachField_ReadTransform(AText, AFields, 1, v.Transform, tokens, last);
    ABC_AttachField_ReadOptional(AText, AFields, 2, ABC_AttachField_ReadOcupy, v.Ocupy, ttOcupy, tokens, last);
    ABC_AttachField_ReadOptional(AText, AFields, 3, ABC_AttachField_ReadColor, v.Color, ttString, tokens, last);
    ABC_AttachField_ReadOptional(AText, AFields, 4, ABC_AttachField_ReadBool, v.bAutoColor, ttString, tokens, last);
    AEndPos = AFields.at(last).GetEndIndex();
    ABC_AttachField_SetValueHeader(AOften.Header, pitSectionItem_Attachments_Often, AFields, AEndPos, tokens);
    return true;
}
