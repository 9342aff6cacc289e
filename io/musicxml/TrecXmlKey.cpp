/*
 * Writes a key as its jianpu name.
 */
#include "io/musicxml/TrecXmlKey.h"

QString TrecXmlKey::ToABCText(bool bWithDaKuoHao) const
{
    if (!IsValid())
        return QString();
    static const char* const Names[] = {"bC", "bG", "bD", "bA", "bE", "bB", "F", "C",
                                        "G",  "D",  "A",  "E",  "B",  "#F", "#C"};
    // Shifts -7..7 to the array's 0..14, so -3 picks index 4, "bE"; the validity test keeps the
    // index in range.
    const QString s = QStringLiteral("1=") + QLatin1String(Names[fifths + 7]);
    return bWithDaKuoHao ? QLatin1Char('{') + s + QLatin1Char('}') : s;
}
