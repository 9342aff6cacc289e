/*
 * Describes a tempo or a gradual tempo change, converts it to and from text, and samples it as
 * points in time. A simple tempo is one whose start and end are equal, with no delay and no final
 * tempo; the text forms shorten themselves by that test. GetTempoArray turns the values into two
 * parallel arrays of times and tempos, after IsInvalid has ruled out values its logarithm and
 * division can't take.
 */
#include "symbols/TrecComplexTempo.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace
{

// Keeps five significant digits, so 123.456 is written as "123.46" and reads back slightly
// changed.
QString G5(float AValue)
{
    return QString::number(double(AValue), 'g', 5);
}

} // namespace

void TrecComplexTempo::SetToInvalid()
{
    TempoStart = 0.0f;
    TempoEnd = 0.0f;
    TimeContinue = 4.0f;
    TimeDelay = 0.0f;
    TempoFinal = 0.0f;
}

void TrecComplexTempo::InitToSimpleTempo(float Value)
{
    TempoStart = Value;
    TempoEnd = Value;
    TimeContinue = 4.0f;
    TimeDelay = 0.0f;
    TempoFinal = 0.0f;
}

void TrecComplexTempo::InitToJianMan(float InitTempo)
{
    TempoStart = InitTempo;
    TempoEnd = InitTempo / 2.0f;
    TimeContinue = 4.0f;
    TimeDelay = 0.0f;
    TempoFinal = 0.0f;
}

bool TrecComplexTempo::IsInvalid() const
{
    for (float v : {TempoStart, TempoEnd, TimeContinue, TimeDelay, TempoFinal})
        if (!std::isfinite(v))
            return true;
    // Zero is allowed for the delay and the final tempo, where it means none. Start, end and
    // duration must be above 0, since the ramp divides by two of them and takes a logarithm of the
    // ratio.
    return !(TimeDelay >= 0.0f && TimeContinue > 0.0f && TempoStart > 0.0f && TempoEnd > 0.0f && TempoFinal >= 0.0f);
}

bool TrecComplexTempo::IsSimpleTempo_Detail(float& Value) const
{
    // The caller gets 120 whenever the answer is false, not the start tempo.
    Value = 120.0f;
    if (TimeDelay != 0.0f || TempoEnd != TempoStart || TempoFinal != 0.0f)
        return false;
    Value = TempoStart;
    return true;
}

bool TrecComplexTempo::IsSimpleTempo() const
{
    float value = 0.0f;
    return IsSimpleTempo_Detail(value);
}

QString TrecComplexTempo::ToABCText() const
{
    if (IsSimpleTempo())
        return G5(TempoStart);
    if (IsNormalTempo())
        return G5(TempoStart) + QLatin1Char(',') + G5(TempoEnd) + QLatin1Char(',') + G5(TimeContinue);
    return QStringList{G5(TempoStart), G5(TempoEnd), G5(TimeContinue), G5(TimeDelay), G5(TempoFinal)}.join(
        QLatin1Char(','));
}

void TrecComplexTempo::FromABCText(const QString& ABCText)
{
    SetToInvalid();
    // Splitting always yields at least one item, so at(0) exists even for empty text, which then
    // fails to parse.
    const QStringList items = ABCText.split(QLatin1Char(','));
    bool ok = false;
    const float start = items.at(0).trimmed().toFloat(&ok);
    if (!ok)
        return;
    if (items.size() == 1)
    {
        InitToSimpleTempo(start);
        return;
    }
    bool ok2 = false;
    const float end = items.at(1).trimmed().toFloat(&ok2);
    if (!ok2)
        return;
    // Stored only once both numbers have parsed; a bad second value leaves the whole tempo
    // invalid.
    TempoStart = start;
    TempoEnd = end;
    // A missing or unreadable value keeps its reset default without shifting the rest: "120,60,,2"
    // gives a duration of 4 and a delay of 2.
    float* optional[] = {&TimeContinue, &TimeDelay, &TempoFinal};
    for (int i = 2; i < items.size() && i < 5; ++i)
    {
        const float v = items.at(i).trimmed().toFloat(&ok);
        if (ok)
            *optional[i - 2] = v;
    }
}

QString TrecComplexTempo::ToHMIText() const
{
    const QString s = QString::number(double(TempoStart), 'f', 0);
    return IsSimpleTempo() ? s : s + QLatin1Char('J');
}

QString TrecComplexTempo::ForShowInfo_ToText() const
{
    QString s = QStringLiteral("变速");
    if (IsJianMan())
        s += QStringLiteral("(渐慢)");
    else if (IsJianKuai())
        s += QStringLiteral("(渐快)");
    return s;
}

bool TrecComplexTempo::GetTempoArray(float Interval, QList<float>& AtTimeArray, QList<float>& TempoArray) const
{
    AtTimeArray.clear();
    TempoArray.clear();
    if (IsInvalid() || !(Interval > 0.0f) || !std::isfinite(Interval))
        return false;
    const float total = GetTotalTime();
    // Slightly before the end, so the closing point comes ahead of anything that starts exactly at
    // the total time.
    const float lastTime = total - 0.005f;
    if (TempoStart == TempoEnd)
    {
        AtTimeArray.append(TimeDelay);
        TempoArray.append(TempoStart);
        if (TempoFinal > 0.0f)
        {
            AtTimeArray.append(lastTime);
            TempoArray.append(TempoFinal);
        }
        return true;
    }
    // The tempo changes by the same factor every step. Times and tempos are counted from the
    // start, so a step too small to move a large time still ends and long ramps do not drift.
    const float step = std::max(Interval, TimeContinue / float(cMaxTempoPoints));
    // Working with logarithms gives equal ratios per step. From 120 to 60 over 4 with a step of 1,
    // the points are 120, 100.9, 84.9 and 71.4 at times 0 to 3, then 60 at 3.995.
    const double logFactorPerStep = std::log(double(TempoEnd) / TempoStart) / TimeContinue * step;
    for (int i = 0; i < cMaxTempoPoints; ++i)
    {
        const float t = TimeDelay + float(i) * step;
        // Stops at least 0.02 before the end, which keeps the ramp's times below lastTime and the
        // array in ascending order.
        if (!(t - total <= -0.02f))
            break;
        AtTimeArray.append(t);
        TempoArray.append(float(TempoStart * std::exp(logFactorPerStep * i)));
    }
    AtTimeArray.append(lastTime);
    TempoArray.append(TempoFinal > 0.0f ? TempoFinal : TempoEnd);
    return true;
}
