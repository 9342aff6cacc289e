/*
 * Turns a jianpu key name into its count of fifths and holds the one current key that pitch
 * conversion reads.
 */
#include "TrecJianPuKey.h"

#include <QHash>

namespace {

TrecJianPuKey& CurrKeyRef()
{
    // Built on first use; its name is empty until SetCurrKey is called, and ToXmlKey then gives 0.
    static TrecJianPuKey Key;
    return Key;
}

} // namespace

int TrecJianPuKey::ToXmlKey() const
{
    // Names past seven sharps or flats take the enharmonic signature: "#D" would need nine sharps,
    // so it gets the -3 of "bE".
    static const QHash<QString, int> Fifths = {
        {QStringLiteral("C"), 0},   {QStringLiteral("#C"), 7},  {QStringLiteral("bC"), -7},
        {QStringLiteral("bD"), -5}, {QStringLiteral("D"), 2},   {QStringLiteral("#D"), -3},
        {QStringLiteral("bE"), -3}, {QStringLiteral("E"), 4},   {QStringLiteral("bF"), 4},
        {QStringLiteral("#E"), -1}, {QStringLiteral("F"), -1},  {QStringLiteral("#F"), 6},
        {QStringLiteral("bG"), -6}, {QStringLiteral("G"), 1},   {QStringLiteral("#G"), -4},
        {QStringLiteral("bA"), -4}, {QStringLiteral("A"), 3},   {QStringLiteral("#A"), -2},
        {QStringLiteral("bB"), -2}, {QStringLiteral("B"), 5},
    };
    return Fifths.value(KeyName, 0);
}

const TrecJianPuKey& TrecJianPuKey::CurrKey()
{
    return CurrKeyRef();
}

void TrecJianPuKey::SetCurrKey(const QString& AKeyName)
{
    CurrKeyRef().KeyName = AKeyName;
}
