#include "symbols/TrecComplexRhythm.h"

const QStringList& TrecComplexRhythm::TypeKeywords()
{
    static const QStringList keywords{QStringLiteral("InitHMI"),    QStringLiteral("InitNone"),
                                      QStringLiteral("InitDefault"), QStringLiteral("NewDefault"),
                                      QStringLiteral("FillIn"),     QStringLiteral("InsertCrash")};
    return keywords;
}

void TrecComplexRhythm::SetToInvalid()
{
    bValid = false;
    aType = crtInit_HMI;
    RhythmData.SetToInvalid();
}

bool TrecComplexRhythm::WithRhythmData() const
{
    return bValid
        && (aType == crtInit_DefaultRhythm || aType == crtNewDefaultRhythm || aType == crtFillInRhythm);
}

void TrecComplexRhythm::FromABCText(const QString& ABCText)
{
    SetToInvalid();
    const int comma = ABCText.indexOf(QLatin1Char(','));
    const QString keyword = (comma < 0 ? ABCText : ABCText.left(comma)).trimmed();
    const int index = int(TypeKeywords().indexOf(keyword));
    if (index < 0)
        return;
    bValid = true;
    aType = TComplexRhythmType(index);
    if (comma >= 0)
        RhythmData.FromABCText(ABCText.mid(comma + 1).trimmed());
}

QString TrecComplexRhythm::ToHMIText() const
{
    static const char* const texts[] = {"HMI", "None", "Init", "New", "Fill", "Crash"};
    return int(aType) < 6 ? QString::fromLatin1(texts[aType]) : QString();
}
