/*
 * Reads a playback instruction from its text, tells whether it is usable and writes it for
 * display. Parsing clears the record, then takes the kind letter, the passes and the parameters in
 * turn, handing the parameters to the one member of that kind. The validity tests and both writers
 * choose the member by aType, so it must agree with the member that was filled.
 */
#include "symbols/TrecComplexPlay.h"

void TrecComplexPlay::SetToInvalid()
{
    recPassIndex.SetToInvalid();
    aType = cComplexPlayTypeNone;
    Order.Clear();
    Rhythm.SetToInvalid();
    Tempo.SetToInvalid();
    VoiceVolumeTranspose.SetToInvalid();
}

void TrecComplexPlay::FromABCText(const QString& ABCText)
{
    SetToInvalid();
    static const QString prefix = QStringLiteral("{cpo:P");
    // The raw text is tested before blanks are dropped, so a blank ahead of or inside the prefix,
    // or after the closing brace, leaves the record cleared.
    if (!ABCText.startsWith(prefix) || !ABCText.endsWith(QLatin1Char('}')))
        return;
    QString s;
    for (QChar c : ABCText)
    {
        if (c.unicode() <= 32 || c.unicode() == 133 || c.unicode() == 160)
            continue;
        s += c == QChar(0xFF0C) ? QLatin1Char(',') : c;
    }
    if (s.size() <= prefix.size())
        return;
    const QChar kind = s.at(prefix.size());
    static const QString kinds = QStringLiteral("ORTV");
    // The position in the string is the enum value: "T" is at 2, which is cptTempo. The letters
    // must keep the enum's order.
    const int kindIndex = int(kinds.indexOf(kind));
    if (kindIndex < 0)
        return;
    aType = std::uint8_t(kindIndex);
    // Without "=" the kind stays set while the passes and parameters keep their cleared state.
    const int equal = int(s.indexOf(QLatin1Char('='), prefix.size() + 1));
    if (equal < 0)
        return;
    const QString passes = s.mid(prefix.size() + 1, equal - prefix.size() - 1);
    if (passes.isEmpty())
        recPassIndex.SetToAny();
    else
        recPassIndex.FromABCText(passes);
    // The 2 takes off the "=" and the closing brace. In "{cpo:PT2=90}" the "=" is at 8 and the
    // size is 12, so the passes are "2" and the parameters are the 2 characters "90".
    const QString parameters = s.mid(equal + 1, s.size() - equal - 2);
    switch (aType)
    {
    case cptOrder:
        Order.FromABCText(parameters);
        break;
    case cptRhythm:
        Rhythm.FromABCText(parameters);
        break;
    case cptTempo:
        Tempo.FromABCText(parameters);
        break;
    default:
        VoiceVolumeTranspose.FromABCText(parameters);
        break;
    }
}

bool TrecComplexPlay::IsInvalid() const
{
    // The passes count for each kind, an order included, although its display text leaves them
    // out.
    if (!recPassIndex.IsValid())
        return true;
    switch (aType)
    {
    case cptOrder:
        return Order.IsInvalid();
    case cptRhythm:
        return Rhythm.IsInvalid();
    case cptTempo:
        return Tempo.IsInvalid();
    case cptVoiceVolumeTranspose:
        return VoiceVolumeTranspose.IsInvalid();
    default:
        return true;
    }
}

bool TrecComplexPlay::IsValidAndIsOrder() const
{
    return recPassIndex.IsValid() && aType == cptOrder && !Order.IsInvalid();
}

bool TrecComplexPlay::IsValidAndIsRhythm() const
{
    return recPassIndex.IsValid() && aType == cptRhythm && !Rhythm.IsInvalid();
}

bool TrecComplexPlay::IsValidAndIsTempo() const
{
    return recPassIndex.IsValid() && aType == cptTempo && !Tempo.IsInvalid();
}

bool TrecComplexPlay::IsValidAndIsVoiceVolumeTranspose() const
{
    return recPassIndex.IsValid() && aType == cptVoiceVolumeTranspose && !VoiceVolumeTranspose.IsInvalid();
}

QString TrecComplexPlay::ToHMIText() const
{
    switch (aType)
    {
    case cptOrder:
        return QStringLiteral("PO");
    case cptRhythm:
        // Both texts go in through one arg call, so a "%2" inside the first is not taken for a
        // placeholder.
        return QStringLiteral("PR%1=%2").arg(recPassIndex.ToHMIText(), Rhythm.ToHMIText());
    case cptTempo:
        return QStringLiteral("PT%1=%2").arg(recPassIndex.ToHMIText(), Tempo.ToHMIText());
    case cptVoiceVolumeTranspose:
        return QStringLiteral("PV%1=%2").arg(recPassIndex.ToHMIText(), VoiceVolumeTranspose.ToHMIText());
    default:
        return QString();
    }
}

QString TrecComplexPlay::ForShowInfo_ToText() const
{
    switch (aType)
    {
    case cptOrder:
        return QStringLiteral("PO(%1)").arg(Order.ForShowInfo_ToText());
    case cptRhythm:
        return QStringLiteral("PR%1(%2)").arg(recPassIndex.ToHMIText(), Rhythm.ForShowInfo_ToText());
    case cptTempo:
        return QStringLiteral("PT%1(%2)").arg(recPassIndex.ToHMIText(), Tempo.ForShowInfo_ToText());
    case cptVoiceVolumeTranspose:
        return QStringLiteral("PV%1(%2)").arg(recPassIndex.ToHMIText(), VoiceVolumeTranspose.ForShowInfo_ToText());
    default:
        return QStringLiteral("Unkown");
    }
}
