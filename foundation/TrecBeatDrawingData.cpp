/*
 * Turns a meter, a start position and a list of durations into the points of a beat line with
 * arrow heads, and converts that description to and from a text command. Durations are summed from
 * the start position into beat positions, and each position is mapped to a point. Two shapes
 * exist: a zigzag that rises and falls once per beat, and a triangle for meters whose IsThreeBeat
 * is true. Three equal durations of 3 form a special triplet with its own scale. The line is built
 * from the corners between positions, and arrows take their direction from neighbouring positions.
 */
#include "foundation/TrecBeatDrawingData.h"

#include "foundation/QXFloatUtils.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/ZvkDrawingParamText.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

const QString cCommand = QStringLiteral("hpf:");

// The smallest multiple of AUnit above APos.
int NextMultiple(int APos, int AUnit)
{
    // Rounds the quotient down for negative positions too: -5 with unit 4 gives q = -2 and the
    // result -4. A position already on a multiple moves to the next one, which keeps the point
    // loops advancing. AUnit must be positive.
    const int q = APos >= 0 ? APos / AUnit : -((-APos + AUnit - 1) / AUnit);
    return (q + 1) * AUnit;
}

int PosMod(int AValue, int AUnit)
{
    const int r = AValue % AUnit;
    return r < 0 ? r + AUnit : r;
}

} // namespace

void TrecBeatDrawingData::SetToDefault()
{
    *this = TrecBeatDrawingData{};
}

bool TrecBeatDrawingData::IsValid() const
{
    // The ranges are written as negated conditions so that NaN, which fails each comparison, is
    // rejected as well.
    if (!(Height_mm > 1.0f && Height_mm < 50.0f))
        return false;
    if (!(WidthCoef_HalfBeat >= 0.0f && WidthCoef_HalfBeat < 20.0f))
        return false;
    if (StartBeatPos_16th < 0 || StartBeatPos_16th >= 100 || DurationArray_16th.isEmpty())
        return false;
    // A duration of 0 is allowed. An empty list would pass all_of, so it is refused above.
    return std::all_of(DurationArray_16th.begin(), DurationArray_16th.end(),
                       [](std::int32_t d) { return d >= 0 && d <= 99; });
}

int TrecBeatDrawingData::GetValueFromOptions() const
{
    // Bit 0 is the dash, bit 1 the 32nd unit, and the arrow style sits above them: dashed with
    // style 3 gives 1 + 12 = 13, which UpdateOptionsFromValue splits again.
    return (bDashed ? 1 : 0) | (bUnitIs32th ? 2 : 0) | (ArrowStyle * 4);
}

void TrecBeatDrawingData::UpdateOptionsFromValue(int Value)
{
    bDashed = (Value & 1) != 0;
    bUnitIs32th = (Value & 2) != 0;
    ArrowStyle = Value / 4;
}

int TrecBeatDrawingData::GetBeatDV_16th() const
{
    // A beat value of 1.0 becomes 4 units, or 8 with bUnitIs32th. In that case positions and
    // durations count 32nds, although the names say 16th.
    const int b = static_cast<int>(std::nearbyint(Meter.GetDVPerBeat() * 4.0f));
    return bUnitIs32th ? 2 * b : b;
}

int TrecBeatDrawingData::GetHalfBeatDV_16th() const
{
    // Integer division, so a beat of 1 unit gives 0. Callers that divide by the result test it or
    // raise it to 1.
    return GetBeatDV_16th() / 2;
}

float TrecBeatDrawingData::GetHalfBeatWidth_mm() const
{
    // The floor of 0.2 mm keeps a drawable width even for a coefficient of 0, which IsValid
    // accepts.
    return std::max(Height_mm * WidthCoef_HalfBeat, 0.2f);
}

bool TrecBeatDrawingData::IsThreeBeat() const
{
    return Meter.FenZiIs3Times();
}

bool TrecBeatDrawingData::IsSpecial_3Tuplet() const
{
    // Three durations of 3 make 9 units spread over a single beat, so this case uses fixed
    // positions instead of the beat value of the meter.
    return !IsThreeBeat() && !bUnitIs32th && DurationArray_16th.size() == 3 &&
           std::all_of(DurationArray_16th.begin(), DurationArray_16th.end(), [](std::int32_t d) { return d == 3; });
}

int TrecBeatDrawingData::GetDurationCount() const
{
    return static_cast<int>(DurationArray_16th.size());
}

int TrecBeatDrawingData::GetDurationFromDurationIndex(int DurationIndex) const
{
    if (DurationIndex < 0 || DurationIndex >= GetDurationCount())
        return 0;
    return DurationArray_16th[DurationIndex];
}

int TrecBeatDrawingData::GetTotalBeatDV_16th() const
{
    int sum = 0;
    for (std::int32_t d : DurationArray_16th)
        sum += d;
    return sum;
}

int TrecBeatDrawingData::BasePos() const
{
    // The triplet ignores the stored start, because its tests and coordinates assume positions 0
    // to 9.
    return IsSpecial_3Tuplet() ? 0 : StartBeatPos_16th;
}

int TrecBeatDrawingData::GetStartBeatPosFromDurationIndex(int DurationIndex) const
{
    int pos = BasePos();
    // An index outside the list yields the base position. With start 2 and durations 4 and 2, the
    // starts are 2 and 6 and the ends 6 and 8.
    if (DurationIndex < 0 || DurationIndex >= GetDurationCount())
        return pos;
    for (int i = 0; i < DurationIndex; ++i)
        pos += DurationArray_16th[i];
    return pos;
}

int TrecBeatDrawingData::GetEndBeatPosFromDurationIndex(int DurationIndex) const
{
    if (DurationIndex < 0 || DurationIndex >= GetDurationCount())
        return BasePos();
    return GetStartBeatPosFromDurationIndex(DurationIndex) + DurationArray_16th[DurationIndex];
}

int TrecBeatDrawingData::GetStartBeatPos_ForFirstDuration() const
{
    return GetStartBeatPosFromDurationIndex(0);
}

int TrecBeatDrawingData::GetMinBeatPos() const
{
    return GetStartBeatPos_ForFirstDuration();
}

int TrecBeatDrawingData::GetEndBeatPos_ForLastDuration() const
{
    // For an empty list the index is -1, so the end equals the start.
    return GetEndBeatPosFromDurationIndex(GetDurationCount() - 1);
}

int TrecBeatDrawingData::GetMaxBeatPos() const
{
    return GetEndBeatPos_ForLastDuration();
}

bool TrecBeatDrawingData::BeatPosIsAtFullBeat(int ABeatPos) const
{
    if (IsSpecial_3Tuplet())
        return ABeatPos == 9;
    const int b = GetBeatDV_16th();
    if (IsThreeBeat())
        return b > 0 && ABeatPos % b == 0 && (ABeatPos / b) % 3 == 0;
    const int h = GetHalfBeatDV_16th();
    return h > 0 && ABeatPos % h == 0 && (ABeatPos / h) % 2 == 0;
}

bool TrecBeatDrawingData::BeatPosIsAtHalfBeat(int ABeatPos) const
{
    if (IsSpecial_3Tuplet())
        return ABeatPos == 3;
    const int b = GetBeatDV_16th();
    // Picks the first beat of each group of three: with 2 units per beat, positions 2, 8 and 14.
    // PosMod is needed because % gives a negative remainder for negative positions.
    if (IsThreeBeat())
        return b > 0 && ABeatPos % b == 0 && PosMod(ABeatPos / b, 3) == 1;
    const int h = GetHalfBeatDV_16th();
    return h > 0 && ABeatPos % h == 0 && PosMod(ABeatPos / h, 2) == 1;
}

// Not just the two tests above joined: it also accepts 6 in the triplet and the second beat of a
// three-beat group, which neither of them reports.
bool TrecBeatDrawingData::BeatPosIsAtHalfBeatOrFullBeat(int ABeatPos) const
{
    if (IsSpecial_3Tuplet())
        return ABeatPos == 3 || ABeatPos == 6 || ABeatPos == 9;
    if (IsThreeBeat())
    {
        const int b = GetBeatDV_16th();
        return b > 0 && ABeatPos % b == 0;
    }
    return BeatPosIsAtFullBeat(ABeatPos) || BeatPosIsAtHalfBeat(ABeatPos);
}

float TrecBeatDrawingData::GetTotalWidth_mm() const
{
    const float w = GetHalfBeatWidth_mm();
    if (IsThreeBeat())
    {
        float minX = 0.0f;
        float maxX = 0.0f;
        GetHorzInfo_ForThreeBeat(minX, maxX);
        return maxX > minX ? maxX - minX : 0.0f;
    }
    if (IsSpecial_3Tuplet())
        return 2.0f * w;
    const int h = GetHalfBeatDV_16th();
    if (h <= 0)
        return 0.0f;
    return static_cast<float>(GetTotalBeatDV_16th()) / static_cast<float>(h) * w;
}

void TrecBeatDrawingData::GetHorzInfo_ForThreeBeat(float& MinX, float& MaxX) const
{
    // Left this way on the early return, the minimum exceeds the maximum, and GetTotalWidth_mm
    // turns that into a width of 0.
    MinX = 999.0f;
    MaxX = 0.0f;
    if (!IsThreeBeat() || DurationArray_16th.isEmpty())
        return;
    for (int p = GetMinBeatPos(); p <= GetMaxBeatPos(); ++p)
    {
        const float x = GetPtPosFromBeatPos_ForThreeBeat(p).X;
        MinX = std::min(MinX, x);
        MaxX = std::max(MaxX, x);
    }
}

TGPRectF TrecBeatDrawingData::GetBounds() const
{
    return {0.0f, 0.0f, GetTotalWidth_mm(), Height_mm};
}

void TrecBeatDrawingData::AdjustLength(float NewLength_mm)
{
    const float total = GetTotalWidth_mm();
    if (!(total > 0.0f) || !(NewLength_mm > 0.0f))
        return;
    // Width grows in proportion to the coefficient while the half beat is above its 0.2 mm floor:
    // going from 20 to 30 mm multiplies it by 1.5.
    WidthCoef_HalfBeat *= NewLength_mm / total;
}

void TrecBeatDrawingData::CheckDurationArray_ForThreeBeat()
{
    if (!IsThreeBeat())
        return;
    // Folds the start into one group of three beats and cuts the durations at its end. With 2
    // units per beat, a start of 2 and durations 2, 4, 1, the second would reach 8 of 6, so it
    // becomes 2 and the third is dropped.
    const int full = 3 * GetBeatDV_16th();
    if (full <= 0)
        return;
    StartBeatPos_16th = PosMod(StartBeatPos_16th, full);
    int pos = StartBeatPos_16th;
    for (int i = 0; i < GetDurationCount(); ++i)
    {
        if (pos + DurationArray_16th[i] > full)
        {
            DurationArray_16th[i] = std::max(full - pos, 0);
            DurationArray_16th.resize(i + 1);
            return;
        }
        pos += DurationArray_16th[i];
    }
}

TGPPointF TrecBeatDrawingData::GetPtPosFromBeatPos_ForNonThreeBeat(int ABeatPos) const
{
    const float w = GetHalfBeatWidth_mm();
    const bool bSpecial = IsSpecial_3Tuplet();
    const int h = std::max(GetHalfBeatDV_16th(), 1);
    const float p = static_cast<float>(ABeatPos);
    // In the triplet 4.5 units are half a beat, so position 9 lies at 2w. Otherwise x counts from
    // the start position, which puts the first point at 0.
    const float x = bSpecial ? w * p / 4.5f
                             : w * static_cast<float>(ABeatPos - StartBeatPos_16th) / static_cast<float>(h);
    const float l = bSpecial ? 9.0f : static_cast<float>(std::max(GetBeatDV_16th(), 1));
    // The fraction of the beat passed, taken from the absolute position, so a line that starts off
    // the beat begins partway up a slope. With 4 units per beat, y runs 0, half, full, half, 0
    // times the height before it is centred on 0.
    const float f = FloatMod(p, l, 0.01f) / l;
    const float y = FloatLessOrEqual(f, 0.5f, 0.01f) ? f * 2.0f * Height_mm : (1.0f - f) * 2.0f * Height_mm;
    return {x, y - Height_mm / 2.0f};
}

TGPPointF TrecBeatDrawingData::GetPtPosFromBeatPos_ForThreeBeat(int ABeatPos) const
{
    const int b = std::max(GetBeatDV_16th(), 1);
    const int h = std::max(GetHalfBeatDV_16th(), 1);
    const int full = 3 * b;
    // A positive multiple of the group is its end (the apex again).
    int p = PosMod(ABeatPos, full);
    if (p == 0 && ABeatPos > 0)
        p = full;
    const float w = GetHalfBeatWidth_mm();
    const float g = w / static_cast<float>(h);
    const float unitH = Height_mm / static_cast<float>(b);
    float x;
    float y;
    // Walks a triangle. With 2 units per beat and h = 1, position 0 is the apex at (w, 0), 2 the
    // corner (0, H), 4 the corner (2w, H), and 6 the apex again. Half the height is subtracted at
    // the end.
    if (p <= b)
    {
        x = g * static_cast<float>(b - p) / 2.0f;
        y = static_cast<float>(p) * unitH;
    }
    else if (p > 2 * b)
    {
        const int d = full - p;
        x = w + static_cast<float>(d) * g / 2.0f;
        y = static_cast<float>(d) * unitH;
    }
    else
    {
        x = g * static_cast<float>(p - b);
        y = Height_mm;
    }
    return {x, y - Height_mm / 2.0f};
}

TGPPointF TrecBeatDrawingData::PtOfPos(int ABeatPos) const
{
    return IsThreeBeat() ? GetPtPosFromBeatPos_ForThreeBeat(ABeatPos) : GetPtPosFromBeatPos_ForNonThreeBeat(ABeatPos);
}

TZvk4PointFArray TrecBeatDrawingData::GetPtPosArrayFromDurationIndex_ForNonThreeBeat(int DurationIndex) const
{
    TZvk4PointFArray pts;
    if (DurationIndex < 0 || DurationIndex >= GetDurationCount())
        return pts;
    const int h = std::max(GetHalfBeatDV_16th(), 1);
    const int s = GetStartBeatPosFromDurationIndex(DurationIndex);
    const int e = s + DurationArray_16th[DurationIndex];
    int cur = s;
    pts.push_back(GetPtPosFromBeatPos_ForNonThreeBeat(cur));
    while (cur < e)
    {
        // Stops at each multiple of the half beat, where the zigzag turns, and at the end. For h =
        // 2, a duration from 1 to 6 gives points at 1, 2, 4 and 6; a duration of 0 gives one
        // point.
        cur = std::min(NextMultiple(cur, h), e);
        pts.push_back(GetPtPosFromBeatPos_ForNonThreeBeat(cur));
    }
    return pts;
}

TZvk4PointFArray TrecBeatDrawingData::GetPtPosArrayFromDurationIndex_ForThreeBeat(int DurationIndex) const
{
    TZvk4PointFArray pts;
    if (DurationIndex < 0 || DurationIndex >= GetDurationCount())
        return pts;
    const int b = std::max(GetBeatDV_16th(), 1);
    const int s = GetStartBeatPosFromDurationIndex(DurationIndex);
    const int e = s + DurationArray_16th[DurationIndex];
    int cur = s;
    pts.push_back(GetPtPosFromBeatPos_ForThreeBeat(cur));
    while (cur < e)
    {
        // Steps by whole beats here, since the corners of the triangle lie on beats.
        cur = std::min(NextMultiple(cur, b), e);
        pts.push_back(GetPtPosFromBeatPos_ForThreeBeat(cur));
    }
    return pts;
}

TZvk4PointFArray TrecBeatDrawingData::GetAllPtPosArray_ForNonThreeBeat() const
{
    TZvk4PointFArray all;
    if (IsSpecial_3Tuplet())
    {
        const float w = GetHalfBeatWidth_mm();
        const float hh = Height_mm;
        // The points stand for positions 0, 3, 4.5, 6 and 9. The peak at 4.5 lies between whole
        // positions, so the walk over the durations could not produce it.
        all = {{0.0f, 0.0f}, {0.67f * w, 0.67f * hh}, {w, hh}, {1.33f * w, 0.67f * hh}, {2.0f * w, 0.0f}};
        for (TGPPointF& p : all)
            p.Y -= hh / 2.0f;
        return all;
    }
    const int n = GetDurationCount();
    for (int i = 0; i < n; ++i)
    {
        TZvk4PointFArray pts = GetPtPosArrayFromDurationIndex_ForNonThreeBeat(i);
        // The last point of a duration is also the first of the next one, so it is removed except
        // at the very end.
        if (i < n - 1 && !pts.empty())
            pts.pop_back();
        all.insert(all.end(), pts.begin(), pts.end());
    }
    return all;
}

TZvk4PointFArray TrecBeatDrawingData::GetAllPtPosArray_ForThreeBeat() const
{
    TZvk4PointFArray all;
    const int n = GetDurationCount();
    for (int i = 0; i < n; ++i)
    {
        TZvk4PointFArray pts = GetPtPosArrayFromDurationIndex_ForThreeBeat(i);
        if (i < n - 1 && !pts.empty())
            pts.pop_back();
        all.insert(all.end(), pts.begin(), pts.end());
    }
    return all;
}

TZvk4PointFArray TrecBeatDrawingData::GetArrowPtArrayFromBeatPos(int BeatPos) const
{
    TZvk4PointFArray poly;
    // The direction comes from the step leading to BeatPos, so nothing is drawn at or before 0.
    if (BeatPos <= 0)
        return poly;
    const float u = GetDigitWidth_Tenth();
    const TGPPointF from = PtOfPos(BeatPos - 1);
    const TGPPointF to = PtOfPos(BeatPos);
    const float angle = PointF_GetAngle(from, to) * std::numbers::pi_v<float> / 180.0f;
    // The head points along x with its tip at the origin, so it must be rotated first and moved to
    // its place afterwards.
    poly = {{-7.0f * u, -3.0f * u}, {0.0f, -0.5f * u}, {0.0f, 0.5f * u}, {-7.0f * u, 3.0f * u}};
    for (TGPPointF& p : poly)
    {
        PointF_RotateAround(p, TGPPointF(0.0f, 0.0f), angle);
        p.X += to.X;
        p.Y += to.Y;
    }
    // Pushes heads in the middle of a slope a little further along it. With height 10 and
    // coefficient 0.5, w is 5, v is 0.6, and the head moves 0.3 in x and 0.6 in y, added on the
    // rising side (m = 1) and subtracted on the falling side (m = 3).
    if (!IsThreeBeat() && !IsSpecial_3Tuplet() && ArrowStyle == 0 && !bUnitIs32th && Meter.FenMu == 4)
    {
        const int m = PosMod(BeatPos, 4);
        if (m == 1 || m == 3)
        {
            const float w = GetHalfBeatWidth_mm();
            const float l = std::sqrt(Height_mm * Height_mm + w * w);
            const float k = WidthCoef_HalfBeat;
            const float v = 0.06f * l / std::sqrt(k * k + 1.0f);
            const float dy = m == 1 ? v : -v;
            for (TGPPointF& p : poly)
            {
                p.X += k * v;
                p.Y += dy;
            }
        }
    }
    return poly;
}

std::vector<TZvk4PointFArray> TrecBeatDrawingData::GetArrowPtArrayFromDurationIndex(int DurationIndex) const
{
    std::vector<TZvk4PointFArray> arrows;
    if (DurationIndex < 0 || DurationIndex >= GetDurationCount())
        return arrows;
    const int s = GetStartBeatPosFromDurationIndex(DurationIndex);
    const int e = GetEndBeatPosFromDurationIndex(DurationIndex);
    const bool bLast = DurationIndex == GetDurationCount() - 1;
    const bool bSpecial = IsSpecial_3Tuplet();
    // Begins after the start, because that position is the end of the preceding duration and would
    // get a second arrow.
    for (int p = s + 1; p <= e; ++p)
    {
        bool bArrow = false;
        // Style 5 marks just the end of the last duration; 4 and unknown styles draw no arrow.
        switch (ArrowStyle)
        {
        case 0: bArrow = bSpecial ? BeatPosIsAtHalfBeatOrFullBeat(p) : p == e; break;
        case 1: bArrow = BeatPosIsAtHalfBeatOrFullBeat(p); break;
        case 2: bArrow = BeatPosIsAtFullBeat(p); break;
        case 3: bArrow = BeatPosIsAtHalfBeat(p); break;
        case 5: bArrow = bLast && p == e; break;
        default: break;
        }
        if (bArrow)
        {
            TZvk4PointFArray a = GetArrowPtArrayFromBeatPos(p);
            if (!a.empty())
                arrows.push_back(std::move(a));
        }
    }
    return arrows;
}

void TrecBeatDrawingData::PtsArray_Offset(std::vector<TZvk4PointFArray>& APtsArray, const TGPPointF& AOffset)
{
    for (TZvk4PointFArray& a : APtsArray)
        PointFArray_Offset(a, AOffset);
}

QString TrecBeatDrawingData::ToABCText() const
{
    QString durations;
    for (std::int32_t d : DurationArray_16th)
        durations += QString::number(d) + u',';
    // The field order must match the indexes in FromParamText: meter, start, height, width
    // coefficient, options, then the durations from field 5 on.
    return QStringLiteral("{%1%2/%3,%4,%5,%6,%7,%8}")
        .arg(cCommand, QString::number(Meter.FenZi), QString::number(Meter.FenMu), QString::number(StartBeatPos_16th),
             DrawingParamText_Float2(Height_mm), DrawingParamText_Float2(WidthCoef_HalfBeat),
             QString::number(GetValueFromOptions()), durations);
}

bool TrecBeatDrawingData::FromParamText(const QString& AParamText)
{
    // Resets first and parses into a separate object, so a failure leaves defaults and not a
    // half-read record. Ranges are not checked here; that is left to IsValid.
    SetToDefault();
    const QStringList f = DrawingParamText_Split(AParamText);
    if (f.size() < 5)
        return false;
    TrecBeatDrawingData d;
    const QStringList meter = f[0].split(u'/');
    int fenZi = 0;
    int fenMu = 0;
    if (meter.size() != 2 || !DrawingParamText_ToInt(meter[0], fenZi) || !DrawingParamText_ToInt(meter[1], fenMu))
        return false;
    d.Meter.Initialize(fenZi, fenMu);
    int start = 0;
    if (!DrawingParamText_ToInt(f[1], start) || !DrawingParamText_ToFloat(f[2], d.Height_mm) ||
        !DrawingParamText_ToFloat(f[3], d.WidthCoef_HalfBeat))
        return false;
    d.StartBeatPos_16th = start;
    bool bDashed = false;
    int options = 0;
    // The fifth field may be a plain boolean, which sets the dash alone and keeps the default
    // arrow style. Otherwise it is read as the combined number from GetValueFromOptions.
    if (DrawingParamText_ToBool(f[4], bDashed))
    {
        d.bDashed = bDashed;
        d.bUnitIs32th = false;
    }
    else if (DrawingParamText_ToInt(f[4], options))
        d.UpdateOptionsFromValue(options);
    else
        return false;
    for (int i = 5; i < f.size(); ++i)
    {
        int dur = 0;
        if (!DrawingParamText_ToInt(f[i], dur))
            return false;
        d.DurationArray_16th.append(dur);
    }
    *this = d;
    return true;
}

bool TrecBeatDrawingData::FromABCText(const QString& AText)
{
    QString param;
    if (!DrawingParamText_StripCommand(AText, cCommand, param))
    {
        // Gives the same state as a failed FromParamText, so callers find defaults after either
        // failure.
        SetToDefault();
        return false;
    }
    return FromParamText(param);
}
