/*
 * Reads, merges and plays out the four effects of a play symbol. The container cuts the text after
 * "E=" at each "+" and offers every piece to the item parsers in turn, keeping the first that
 * accepts it. Each item has its own unset state, so a merge replaces whole items that are set in
 * the other object and leaves the rest. The ramp and the mute can then be expanded into two
 * parallel arrays, times in quarter notes and expression values.
 */
#include "foundation/TrecZvk5Effect.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace {

bool ParseInt(const QString& AText, int& AValue)
{
    // The pattern admits only digits with an optional sign; toInt can still fail on a number too
    // large for int, which ok reports.
    static const QRegularExpression re(QStringLiteral("^[+-]?\\d+$"));
    if (!re.match(AText).hasMatch())
        return false;
    bool ok = false;
    AValue = AText.toInt(&ok);
    return ok;
}

bool ParseDecimal(const QString& AText, float& AValue)
{
    // This accepts "4", "4." and ".5" but refuses exponent forms such as "1e3", which toFloat
    // alone would take.
    static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    if (!re.match(AText).hasMatch())
        return false;
    bool ok = false;
    AValue = AText.toFloat(&ok);
    return ok;
}

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int RoundInt(double v) { return int(std::nearbyint(v)); }

} // namespace

// ---- Octave -------------------------------------------------------------------------------

int TrecZvk5EffectItem_Octave::GetTranspose() const
{
    // "O0" is valid but not enabled. It shifts by 0, yet being valid it still replaces an earlier
    // octave effect in a merge.
    if (!bValid || !bEnabled)
        return 0;
    return bDown ? -12 : 12;
}

bool TrecZvk5EffectItem_Octave::FromABCText_SingleItem(const QString& ABCText)
{
    SetToInvalid();
    const QString s = ABCText.trimmed();
    // The braces follow the field order bValid, bEnabled, bDown.
    if (s == QLatin1String("OU"))
        *this = {true, true, false};
    else if (s == QLatin1String("OD"))
        *this = {true, true, true};
    else if (s == QLatin1String("O0"))
        *this = {true, false, false};
    return bValid;
}

void TrecZvk5EffectItem_Octave::Merge(const TrecZvk5EffectItem_Octave& Another)
{
    if (Another.IsValid())
        *this = Another;
}

// ---- Dual voice ---------------------------------------------------------------------------

bool TrecZvk5EffectItem_DualVoice::FromABCText_SingleItem(const QString& ABCText)
{
    SetToInvalid();
    const QString s = ABCText.trimmed();
    // As with the octave, "D0" is a set item that switches the effect off, which differs from
    // having no item.
    if (s == QLatin1String("D"))
        *this = {true, true};
    else if (s == QLatin1String("D0"))
        *this = {true, false};
    return bValid;
}

void TrecZvk5EffectItem_DualVoice::Merge(const TrecZvk5EffectItem_DualVoice& Another)
{
    if (Another.IsValid())
        *this = Another;
}

// ---- Ramp ---------------------------------------------------------------------------------

void TrecZvk5EffectItem_JianQiangRuo::SetToDefault()
{
    StartValue = 127;
    EndValue = 127;
    // 255 means no separate final value, as does anything from 128 up.
    FinalValue = 255;
    Duration = 4.0f;
}

bool TrecZvk5EffectItem_JianQiangRuo::IsValid() const
{
    // FinalValue is left out because it is optional. The unset Duration of -1 fails the lower
    // bound.
    return StartValue < 128 && EndValue < 128 && Duration >= 0.1f && Duration <= 32.0f;
}

QString TrecZvk5EffectItem_JianQiangRuo::ToABCText() const
{
    // Duration keeps one decimal, so 2.04 is written as "2.0". The "E=" in front is what the
    // container strips before the ramp parser sees the text.
    QString s = QStringLiteral("E=J%1/%2/%3").arg(StartValue).arg(EndValue).arg(QString::number(Duration, 'f', 1));
    if (FinalValue < 128)
        s += QStringLiteral("/%1").arg(FinalValue);
    return s;
}

bool TrecZvk5EffectItem_JianQiangRuo::FromABCText_SingleItem(const QString& ABCText)
{
    SetToInvalid();
    const QString s = ABCText.trimmed();
    if (!s.startsWith(QLatin1Char('J')))
        return false;
    const QStringList parts = s.mid(1).split(QLatin1Char('/'));
    if (parts.size() != 3 && parts.size() != 4)
        return false;
    // With only three pieces, fin stays at 255 and no final value is set.
    int start = 0, end = 0, fin = 255;
    float duration = 0;
    if (!ParseInt(parts.at(0).trimmed(), start) || !ParseInt(parts.at(1).trimmed(), end)
        || !ParseDecimal(parts.at(2).trimmed(), duration))
        return false;
    if (start < 0 || start > 127 || end < 0 || end > 127 || duration < 0 || duration > 32)
        return false;
    if (parts.size() == 4 && !ParseInt(parts.at(3).trimmed(), fin))
        return false;
    StartValue = std::uint8_t(start);
    EndValue = std::uint8_t(end);
    // Clamping prevents wrap-around in the byte: 300 becomes 255, which means no final value, and
    // -5 becomes 0.
    FinalValue = std::uint8_t(qBound(0, fin, 255));
    Duration = duration;
    // A duration below 0.1, as in "J80/40/0.05", passes the coarse check above and is refused
    // here.
    return IsValid();
}

void TrecZvk5EffectItem_JianQiangRuo::Merge(const TrecZvk5EffectItem_JianQiangRuo& Another)
{
    if (Another.IsValid())
        *this = Another;
}

void TrecZvk5EffectItem_JianQiangRuo::GetExpressionArray(float Interval, QVector<float>& TimeArray,
                                                         QVector<std::uint8_t>& ValueArray) const
{
    // The arrays are cleared before the validity check, so an unset ramp returns them empty and
    // not with old points.
    TimeArray.clear();
    ValueArray.clear();
    if (!IsValid())
        return;
    // A flat ramp needs just one point at time 0.
    if (StartValue == EndValue)
    {
        TimeArray << 0.0f;
        ValueArray << StartValue;
        return;
    }
    int n = 1;
    if (Interval > 0 && std::isfinite(Interval))
    {
        // The step count is rounded, then limited to 1..100000 before the cast so that a tiny
        // Interval cannot overflow int. Duration 4 with Interval 0.5 gives 8 steps and 9 points. A
        // zero, negative or infinite Interval leaves a single step.
        const double steps = std::nearbyint(double(Duration) / Interval);
        n = steps < 1 ? 1 : (steps > 100000 ? 100000 : int(steps));
    }
    for (int i = 0; i <= n; ++i)
    {
        // Times divide Duration evenly and do not add up Interval: with Duration 1 and Interval
        // 0.3 the 3 steps are a third of a quarter note each.
        TimeArray << float(i) * Duration / float(n);
        // The difference may be negative for a falling ramp: from 100 to 60 in 4 steps the values
        // are 100, 90, 80, 70, 60.
        const int v = RoundInt(double(i) * (int(EndValue) - int(StartValue)) / n) + StartValue;
        ValueArray << std::uint8_t(qBound(0, v, 127));
    }
    // The final value replaces the last point, so the expression jumps to it when the ramp ends.
    if (FinalValue < 128)
        ValueArray.last() = FinalValue;
}

// ---- Mute ---------------------------------------------------------------------------------

bool TrecZvk5EffectItem_Mute::FromABCText_SingleItem(const QString& ABCText)
{
    SetToInvalid();
    const QString s = ABCText.trimmed();
    float d = 0;
    if (!s.startsWith(QLatin1Char('M')) || !ParseDecimal(s.mid(1).trimmed(), d) || d < 0 || d > 12)
        return false;
    Duration = d;
    return true;
}

void TrecZvk5EffectItem_Mute::Merge(const TrecZvk5EffectItem_Mute& Another)
{
    if (Another.IsValid())
        *this = Another;
}

void TrecZvk5EffectItem_Mute::GetExpressionArray(QVector<float>& TimeArray, QVector<std::uint8_t>& ValueArray) const
{
    TimeArray.clear();
    ValueArray.clear();
    if (!IsValid())
        return;
    // Expression drops to 0 at once and returns to 127 shortly before the end, at 0.95 for a
    // duration of 1.
    TimeArray << 0.0f << Duration - 0.05f;
    ValueArray << 0 << 127;
}

// ---- Effect -------------------------------------------------------------------------------

void TrecZvk5Effect::SetToInvalid()
{
    Value_Octave.SetToInvalid();
    Value_DualVoice.SetToInvalid();
    Value_JianQiangRuo.SetToInvalid();
    Value_Mute.SetToInvalid();
}

bool TrecZvk5Effect::IsValid() const
{
    return Value_Octave.IsValid() || Value_DualVoice.IsValid() || Value_JianQiangRuo.IsValid() || Value_Mute.IsValid();
}

void TrecZvk5Effect::Merge(const TrecZvk5Effect& Another)
{
    // Items merge one by one, so an octave from one object and a mute from another can end up
    // together.
    Value_Octave.Merge(Another.Value_Octave);
    Value_DualVoice.Merge(Another.Value_DualVoice);
    Value_JianQiangRuo.Merge(Another.Value_JianQiangRuo);
    Value_Mute.Merge(Another.Value_Mute);
}

bool TrecZvk5Effect::FromABCText_SingleItem(const QString& ABCText)
{
    SetToInvalid();
    const int eq = ABCText.indexOf(QLatin1Char('='));
    if (eq < 0 || ABCText.left(eq).trimmed() != QLatin1String("E"))
        return false;
    // A piece that no parser accepts is skipped without failing the whole text, and a later piece
    // of the same kind replaces an earlier one. "E=OU+M1" sets the octave and the mute.
    for (const QString& sub : ABCText.mid(eq + 1).split(QLatin1Char('+')))
    {
        TrecZvk5EffectItem_Octave o;
        TrecZvk5EffectItem_DualVoice d;
        TrecZvk5EffectItem_JianQiangRuo j;
        TrecZvk5EffectItem_Mute m;
        if (o.FromABCText_SingleItem(sub))
            Value_Octave = o;
        else if (d.FromABCText_SingleItem(sub))
            Value_DualVoice = d;
        else if (j.FromABCText_SingleItem(sub))
            Value_JianQiangRuo = j;
        else if (m.FromABCText_SingleItem(sub))
            Value_Mute = m;
    }
    return IsValid();
}

QString TrecZvk5Effect::ForShowInfo_ToText() const
{
    QString s;
    if (Value_Octave.IsValid())
        s += QStringLiteral("八度/");
    if (Value_DualVoice.IsValid())
        s += QStringLiteral("双音色/");
    if (Value_JianQiangRuo.IsValid())
        s += QStringLiteral("渐弱/");
    if (Value_Mute.IsValid())
        s += QStringLiteral("静音/");
    // Each name adds its own "/", so the last one has to be cut off.
    if (s.endsWith(QLatin1Char('/')))
        s.chop(1);
    return s;
}
