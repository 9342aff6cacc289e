/*
 * Cuts parameter texts into fields, reads fields as typed values and writes values back as text. A
 * command is first stripped of its braces and name, then split, then converted field by field; the
 * readers report failure by returning false and leave the output argument unchanged.
 */
#include "foundation/ZvkDrawingParamText.h"

#include <cmath>

QStringList DrawingParamText_Split(const QString& AText)
{
    QStringList fields;
    QString cur;
    int depth = 0;
    for (const QChar c : AText)
    {
        if (c == u'{')
            ++depth;
        else if (c == u'}' && depth > 0)
            --depth;
        if (c == u',' && depth == 0)
        {
            fields.append(cur.trimmed());
            cur.clear();
        }
        else
            cur.append(c);
    }
    const QString last = cur.trimmed();
    // Only the last field is dropped when empty: "a,,b," gives "a", "" and "b".
    if (!last.isEmpty())
        fields.append(last);
    return fields;
}

bool DrawingParamText_ToBool(const QString& AField, bool& AValue)
{
    const QString f = AField.trimmed();
    if (f.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0 || f == QStringLiteral("1"))
    {
        AValue = true;
        return true;
    }
    if (f.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0 || f == QStringLiteral("0"))
    {
        AValue = false;
        return true;
    }
    return false;
}

bool DrawingParamText_ToInt(const QString& AField, int& AValue)
{
    bool ok = false;
    const int v = AField.trimmed().toInt(&ok);
    if (ok)
        AValue = v;
    return ok;
}

bool DrawingParamText_ToFloat(const QString& AField, float& AValue)
{
    bool ok = false;
    const float v = AField.trimmed().toFloat(&ok);
    // Text such as "inf" can convert successfully, so such values are refused here.
    if (!ok || !std::isfinite(v))
        return false;
    AValue = v;
    return true;
}

bool DrawingParamText_StripCommand(const QString& AText, const QString& APrefix, QString& AParamText)
{
    const QString t = AText.trimmed();
    const QString head = QStringLiteral("{") + APrefix;
    if (!t.startsWith(head) || !t.endsWith(u'}') || t.size() < head.size() + 1)
        return false;
    // "{Text,1}" with the prefix "Text" gives ",1".
    AParamText = t.mid(head.size(), t.size() - head.size() - 1);
    return true;
}

QString DrawingParamText_Bool(bool AValue)
{
    return AValue ? QStringLiteral("True") : QStringLiteral("False");
}

QString DrawingParamText_Float2(float AValue)
{
    return QString::number(AValue, 'f', 2);
}
