/*
 * Converts the connect type to its keyword and back through one list. A keyword's position in that
 * list is the enum value in both directions, so the list must keep the order of the enum.
 */
#include "symbols/TZvk4UnderlineConnectType.h"

#include "abcscanner/ZvkABCScanner.h"

namespace {

const QStringList& Keywords()
{
    static const QStringList k = {QStringLiteral("Auto"), QStringLiteral("Connect"), QStringLiteral("Unconnect")};
    return k;
}

} // namespace

QString UnderlineConnectType_ToABCText(TZvk4UnderlineConnectType AType)
{
    const int i = int(AType);
    // A value beyond the list, such as 3, is written as "Auto".
    return i >= 0 && i < Keywords().size() ? Keywords().at(i) : Keywords().at(0);
}

bool ABC_Parse_UnderlineConnectType(const QString& AText, const TQXRange& ARange, TZvk4UnderlineConnectType& AType,
                                    int& AEndPos)
{
    AType = ulctAuto;
    AEndPos = -1;
    int index = -1;
    int endPos = -1;
    if (!ABC_Scan_MatchLongestKeyword(AText, ARange, Keywords(), false, true, index, endPos))
        return false;
    AType = TZvk4UnderlineConnectType(index);
    AEndPos = endPos;
    return true;
}
