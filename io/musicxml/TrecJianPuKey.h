#pragma once

#include <QString>

// A jianpu key by name ("C", "#F", "bB" ...). The writer keeps one current key in which all
// pitches written afterwards are converted; it lives until the program ends.
struct TrecJianPuKey
{
    QString KeyName;

    // The key's fifths for the key element; 0 for an unknown name.
    int ToXmlKey() const;

    static const TrecJianPuKey& CurrKey();
    static void SetCurrKey(const QString& AKeyName);
};
