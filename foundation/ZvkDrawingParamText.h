#pragma once

#include <QString>
#include <QStringList>

// Reading the comma-separated parameter texts of the drawing records: "{" "}" groups are not
// split, blanks around fields are trimmed, a trailing comma adds no field.
QStringList DrawingParamText_Split(const QString& AText);
bool DrawingParamText_ToBool(const QString& AField, bool& AValue);
bool DrawingParamText_ToInt(const QString& AField, int& AValue);
bool DrawingParamText_ToFloat(const QString& AField, float& AValue);
// The inside of "{" + APrefix + ... + "}"; false when the text is not of that form.
bool DrawingParamText_StripCommand(const QString& AText, const QString& APrefix, QString& AParamText);
QString DrawingParamText_Bool(bool AValue);
QString DrawingParamText_Float2(float AValue);
