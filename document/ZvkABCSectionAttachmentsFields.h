#pragma once

// Field readers shared by the value readers of the ".Attachments" items. Each leaves AValue as
// it was when the field does not read.

#include "abcscanner/TQXRange.h"
#include "platform/GPTypes.h"
#include "symbols/ZvkABCSymbolHeader.h"

#include <QList>
#include <QString>

struct TZvk4AttachmentsOcupyTypes;
struct TrecZvk4SymbolTransform2;

bool ABC_AttachField_ReadFloat(const QString& AText, const TQXRange& AField, float& AValue);
// The whole field.
bool ABC_AttachField_ReadInteger(const QString& AText, const TQXRange& AField, int& AValue);
bool ABC_AttachField_ReadBool(const QString& AText, const TQXRange& AField, bool& AValue);
// "$" and eight hexadecimal digits, nothing else.
bool ABC_AttachField_ReadColor(const QString& AText, const TQXRange& AField, TGPColor& AValue);
// "[" and any of U, D, L, R "]", the whole field.
bool ABC_AttachField_ReadOcupy(const QString& AText, const TQXRange& AField, TZvk4AttachmentsOcupyTypes& AValue);
// The optional transform group at AIndex, when the item has it: read into ATransform (its tokens
// added when it reads), and ALast moves to it. False when the item has no such field.
bool ABC_AttachField_ReadTransform(const QString& AText, const QList<TQXRange>& AFields, int AIndex,
                                   TrecZvk4SymbolTransform2& ATransform, TZvk4ABCTokenItems& ATokens, int& ALast);
// The value's parse header: its kind, the fields' range up to AEndPos and their tokens.
void ABC_AttachField_SetValueHeader(TrecZvk4ABCParseInfo_SymbolHeader& AHeader, TZvk4ABCParseInfoType AType,
                                    const QList<TQXRange>& AFields, int AEndPos, const TZvk4ABCTokenItems& ATokens);

// The optional field AIndex, when the item has it: read by ARead into AValue (its token added when
// it reads, the default kept when not), and ALast moves to it. False when the item has no such field.
template <typename TValue, typename TRead>
bool ABC_AttachField_ReadOptional(const QString& AText, const QList<TQXRange>& AFields, int AIndex, TRead ARead,
                                  TValue& AValue, TZvk4ABCTokenType AToken, TZvk4ABCTokenItems& ATokens, int& ALast)
{
    if (AIndex >= int(AFields.size()))
        return false;
    if (ARead(AText, AFields.at(AIndex), AValue))
        ABC_TokenItems_Add(ATokens, AToken, AFields.at(AIndex));
    ALast = AIndex;
    return true;
}
