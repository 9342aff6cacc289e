/*
 * Converts a jianpu digit into a MusicXML pitch by table lookup. The key name picks a row of seven
 * steps, the digit picks the entry, and the note's own accidental and octave dots are added to it.
 * The text methods build on that conversion and deal with rests first, because a rest has no
 * pitch. The variants without a key argument read the shared current key, so SetCurrKey has to
 * come before them.
 */
#include "TrecJianPuPitch.h"

#include <QHash>

#include <array>

namespace {

// One scale degree of a key: its letter, the alteration the key signature gives it and the octave
// it has without octave dots.
struct TKeyStep
{
    char Step;
    int Alter;
    int Octave;
};

using TKeyRow = std::array<TKeyStep, 7>;

// The row for a key, entry 0 being degree 1. Enharmonic names share a row, as "#D" and "bE" do,
// and an unknown name gets C major. The rows are static, so the returned reference stays valid.
const TKeyRow& KeyRow(const QString& AKeyName)
{
    static const TKeyRow C = {{{'C', 0, 4}, {'D', 0, 4}, {'E', 0, 4}, {'F', 0, 4}, {'G', 0, 4}, {'A', 0, 4}, {'B', 0, 4}}};
    static const TKeyRow SharpC = {{{'C', 1, 4}, {'D', 1, 4}, {'E', 1, 4}, {'F', 1, 4}, {'G', 1, 4}, {'A', 1, 4}, {'B', 1, 4}}};
    static const TKeyRow FlatC = {{{'C', -1, 4}, {'D', -1, 4}, {'E', -1, 4}, {'F', -1, 4}, {'G', -1, 4}, {'A', -1, 4}, {'B', -1, 4}}};
    // The octave number rises where a row passes from B to C: here degree 7 is C flat's neighbour
    // C, in octave 5.
    static const TKeyRow FlatD = {{{'D', -1, 4}, {'E', -1, 4}, {'F', 0, 4}, {'G', -1, 4}, {'A', -1, 4}, {'B', -1, 4}, {'C', 0, 5}}};
    static const TKeyRow D = {{{'D', 0, 4}, {'E', 0, 4}, {'F', 1, 4}, {'G', 0, 4}, {'A', 0, 4}, {'B', 0, 4}, {'C', 1, 5}}};
    static const TKeyRow FlatE = {{{'E', -1, 4}, {'F', 0, 4}, {'G', 0, 4}, {'A', -1, 4}, {'B', -1, 4}, {'C', 0, 5}, {'D', 0, 5}}};
    static const TKeyRow E = {{{'E', 0, 4}, {'F', 1, 4}, {'G', 1, 4}, {'A', 0, 4}, {'B', 0, 4}, {'C', 1, 5}, {'D', 1, 5}}};
    static const TKeyRow F = {{{'F', 0, 4}, {'G', 0, 4}, {'A', 0, 4}, {'B', -1, 4}, {'C', 0, 5}, {'D', 0, 5}, {'E', 0, 5}}};
    static const TKeyRow SharpF = {{{'F', 1, 4}, {'G', 1, 4}, {'A', 1, 4}, {'B', 0, 4}, {'C', 1, 5}, {'D', 1, 5}, {'E', 1, 5}}};
    static const TKeyRow FlatG = {{{'G', -1, 4}, {'A', -1, 4}, {'B', -1, 4}, {'C', -1, 5}, {'D', -1, 5}, {'E', -1, 5}, {'F', 0, 5}}};
    static const TKeyRow G = {{{'G', 0, 4}, {'A', 0, 4}, {'B', 0, 4}, {'C', 0, 5}, {'D', 0, 5}, {'E', 0, 5}, {'F', 1, 5}}};
    static const TKeyRow FlatA = {{{'A', -1, 4}, {'B', -1, 4}, {'C', 0, 5}, {'D', -1, 5}, {'E', -1, 5}, {'F', 0, 5}, {'G', 0, 5}}};
    static const TKeyRow A = {{{'A', 0, 4}, {'B', 0, 4}, {'C', 1, 5}, {'D', 0, 5}, {'E', 0, 5}, {'F', 1, 5}, {'G', 1, 5}}};
    // The B flat and B rows start in octave 3, which puts degree 1 just below middle C instead of
    // nearly an octave above it.
    static const TKeyRow FlatB = {{{'B', -1, 3}, {'C', 0, 4}, {'D', 0, 4}, {'E', -1, 4}, {'F', 0, 4}, {'G', 0, 4}, {'A', 0, 4}}};
    static const TKeyRow B = {{{'B', 0, 3}, {'C', 1, 4}, {'D', 1, 4}, {'E', 0, 4}, {'F', 1, 4}, {'G', 1, 4}, {'A', 1, 4}}};
    static const QHash<QString, const TKeyRow*> Rows = {
        {QStringLiteral("#B"), &C},     {QStringLiteral("#C"), &SharpC}, {QStringLiteral("bC"), &FlatC},
        {QStringLiteral("bD"), &FlatD}, {QStringLiteral("D"), &D},       {QStringLiteral("#D"), &FlatE},
        {QStringLiteral("bE"), &FlatE}, {QStringLiteral("E"), &E},       {QStringLiteral("bF"), &E},
        {QStringLiteral("F"), &F},      {QStringLiteral("#E"), &F},      {QStringLiteral("#F"), &SharpF},
        {QStringLiteral("bG"), &FlatG}, {QStringLiteral("G"), &G},       {QStringLiteral("#G"), &FlatA},
        {QStringLiteral("bA"), &FlatA}, {QStringLiteral("A"), &A},       {QStringLiteral("#A"), &FlatB},
        {QStringLiteral("bB"), &FlatB}, {QStringLiteral("B"), &B},
    };
    return *Rows.value(AKeyName, &C);
}

} // namespace

TrecXmlPitch TrecJianPuPitch::ToXmlPitch(const TrecJianPuKey& AJianPuKey) const
{
    TrecXmlPitch p;
    if (Digit < 1 || Digit > 7)
    {
        p.SetToInvalid();
        return p;
    }
    // The check above keeps Digit - 1 within 0..6.
    const TKeyStep& k = KeyRow(AJianPuKey.KeyName)[Digit - 1];
    p.Step = QLatin1Char(k.Step);
    // An accidental is relative to the scale degree: degree 7 in G is already F sharp, so a sharp
    // on it gives an alteration of 2.
    p.Alter = k.Alter + (Accidental == 1 ? 1 : Accidental == 2 ? -1 : 0);
    p.Octave = k.Octave + Octave;
    return p;
}

TrecXmlPitch TrecJianPuPitch::ToXmlPitch_UseCurrKey() const
{
    return ToXmlPitch(TrecJianPuKey::CurrKey());
}

QString TrecJianPuPitch::ToXml(const TrecJianPuKey& AJianPuKey) const
{
    // Tested first because ToXmlPitch returns an invalid pitch for digit 0, which would end as an
    // empty text.
    if (IsRest())
        return QStringLiteral("        <rest/>");
    const TrecXmlPitch p = ToXmlPitch(AJianPuKey);
    return p.IsValid() ? p.ToXml() : QString();
}

QString TrecJianPuPitch::ToXml_UseCurrKey() const
{
    return ToXml(TrecJianPuKey::CurrKey());
}
