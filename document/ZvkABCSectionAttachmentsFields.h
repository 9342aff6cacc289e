#pragma once

// Field readers shared by the value readers of the ".Attachments" items. Each leaves AValue as
// it was when the field does not read.

#include "document/scanner/TQXRange.h"
#include "platform/GPTypes.h"
#include "symbols/ZvkABCSymbolHeader.h"

#include <QList>
#include <QString>

struct TZvk4AttachmentsOcupyTypes;

bool ABC_AttachField_ReadFloat(const QString& AText, const TQXRange& AField, float& AValue);
// The whole field.
bool ABC_AttachField_ReadInteger(const QString& AText, const TQXRange& AField, int& AValue);
bool ABC_AttachField_ReadBool(const QString& AText, const TQXRange& AField, bool& AValue);
// "$" and eight hexadecimal digits, nothing else.
bool ABC_AttachField_ReadColor(const QString& AText, const TQXRange& AField, TGPColor& AValue);
// "[" and any of U, D, L, R "]", the whole field.
bool ABC_AttachField_ReadOcupy(const QString& AText, const TQXRange& AField, TZvk4AttachmentsOcupyTypes& AValue);
// The value's parse header: its kind, the fields' range up to AEndPos and their tokens.
void ABC_AttachField_SetValueHeader(TrecZvk4ABCParseInfo_SymbolHeader& AHeader, TZvk4ABCParseInfoType AType,
                                    const QList<TQXRange>& AFields, int AEndPos, const TZvk4ABCTokenItems& ATokens);
