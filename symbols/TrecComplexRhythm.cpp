/*
 * Holds one rhythm instruction: reads it from text, labels it for display and turns its pattern
 * into drum events. FromABCText splits the keyword from the pattern and leaves the pattern to
 * RhythmData, whose events GetMidiBufferItems later returns for the three kinds that carry one.
 * The enum's numeric order ties the keyword list to both label tables.
 */
#include "symbols/TrecComplexRhythm.h"

#include <iterator>

const QStringList& TrecComplexRhythm::TypeKeywords()
{
    // A keyword's position is cast straight to TComplexRhythmType, so this order must match the
    // enum.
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
    // Resetting first means an unknown keyword leaves the instruction invalid instead of keeping
    // its previous data.
    SetToInvalid();
    // Only the first comma splits, so "FillIn,{(大鼓),(小鼓)}" passes "{(大鼓),(小鼓)}" on whole.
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

QString TrecComplexRhythm::ForShowInfo_ToText() const
{
    static const char16_t* const kinds[] = {u"(界面)", u"(禁用)", u"(初始)",
                                            u"(中间)", u"(加花)", u"(吊镲)"};
    const int kind = int(aType);
    return QStringLiteral("节奏")
        + (kind < int(std::size(kinds)) ? QString::fromUtf16(kinds[kind]) : QStringLiteral("(Unkown)"));
}

TrecMidiDataBufferItems TrecComplexRhythm::GetMidiBufferItems(const TrecZvk4Meter& AMeter, float MaxDuration,
                                                              int Vel) const
{
    if (!WithRhythmData())
        return TrecMidiDataBufferItems();
    return RhythmData.GetMidiBufferItems(AMeter, MaxDuration, Vel);
}
