/*
 * Turns the already split fields of a FangZi item into a record, starting from the defaults that
 * its reset sets. Kind, length and text fields must be present, and the first two must read; the
 * rest are optional. The header is filled after all fields, so it stays invalid on failure.
 */
#include "document/ZvkABCSectionAttachments.h"

#include "document/ZvkABCSectionAttachmentsFields.h"
#include "abcscanner/ZvkABCScanner.h"
#include "symbols/ZvkABCFieldValues.h"

void TrecZvk4ABCParseInfo_AttachFangZi::SetToInvalid()
{
    Header.SetToInvalid();
    Value.SetToDefault(afztFangZi, lscsFull, true);
}

bool ABC_SectionAttachments_ParseFangZiValue(const QString& AText, const QList<TQXRange>& AFields,
                                             TrecZvk4ABCParseInfo_AttachFangZi& AFangZi, int& AEndPos)
{
    AFangZi.SetToInvalid();
    AEndPos = -1;
    const int count = int(AFields.size());
    if (count < 3)
        return false;
    TrecZvk4SymbolAttachFangZi& v = AFangZi.Value;
    TZvk4ABCTokenItems tokens;
    int end = -1;
    if (!ABC_Scan_ParseFangZiKind(AText, AFields.at(0), v.FangZiType, v.ContinueStyle, end))
        return false;
    ABC_TokenItems_Add(tokens, ttLineSymbolContinueStyle, AFields.at(0));
    if (!ABC_AttachField_ReadFloat(AText, AFields.at(1), v.Length))
        return false;
    ABC_TokenItems_Add(tokens, ttNumber, AFields.at(1));
    // The text is taken as it stands and may be empty; an empty field is stored but gets no token,
    // since it has no characters to cover.
    v.SetText(AText.mid(AFields.at(2).StartIndex, AFields.at(2).Length));
    if (AFields.at(2).Length > 0)
        ABC_TokenItems_Add(tokens, ttString, AFields.at(2));
    int last = 2;
    ABC_AttachField_ReadOptional(AText, AFields, 3, ABC_AttachField_ReadBool, v.bOcupy, ttBool, tokens, last);
    // An item too short to have this field gets auto-align switched on, whatever the default is.
    // With five or more fields an unreadable value keeps the default instead, which is why the
    // shared optional reader is not used here.
    if (count <= 4)
        v.bAutoAlign = true;
    else
    {
        if (ABC_AttachField_ReadBool(AText, AFields.at(4), v.bAutoAlign))
            ABC_TokenItems_Add(tokens, ttBool, AFields.at(4));
        last = 4;
    }
    ABC_AttachField_ReadOptional(AText, AFields, 5, ABC_AttachField_ReadColor, v.Color, ttString, tokens, last);
    ABC_AttachField_ReadOptional(AText, AFields, 6, ABC_AttachField_ReadBool, v.bAutoColor, ttString, tokens, last);
    AEndPos = AFields.at(last).GetEndIndex();
    ABC_AttachField_SetValueHeader(AFangZi.Header, pitSectionItem_Attachments_FangZi, AFields, AEndPos, tokens);
    return true;
}
