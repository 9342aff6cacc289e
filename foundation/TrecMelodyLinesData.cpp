/*
 * Maps notes to points, draws them as a path and converts the record to and from text.
 * GetItemPagePos does the mapping: X counts from the first item, and Y grows downwards from the
 * highest note at 0 to the lowest at Height_mm. GetPoints feeds the path builders from it. The
 * text readers fill the list through AddItem, so invalid notes are dropped, and leave the record
 * at its defaults on failure.
 */
#include "foundation/TrecMelodyLinesData.h"

#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/ZvkDrawingParamText.h"

#include <algorithm>

namespace {

// Shared by ToABCText and FromABCText, so writer and reader stay in step.
const QString cCommand = QStringLiteral("xlx:");

bool IsMidiNote(int ANote)
{
    return ANote >= 0 && ANote <= 127;
}

} // namespace

bool TrecMelodyLinesDataItem::IsValid() const
{
    return PagePosX >= 0.0f && IsMidiNote(MidiNote);
}

void TrecMelodyLinesData::SetToDefault()
{
    *this = TrecMelodyLinesData{};
}

bool TrecMelodyLinesData::IsEmpty() const
{
    return Items.isEmpty();
}

int TrecMelodyLinesData::GetItemCount() const
{
    return static_cast<int>(Items.size());
}

void TrecMelodyLinesData::AddItem(const TrecMelodyLinesDataItem& AItem)
{
    if (AItem.IsValid())
        Items.append(AItem);
}

// Takes the items to be in rising X order; nothing here sorts them or searches for the extremes.
float TrecMelodyLinesData::GetWidth() const
{
    if (Items.isEmpty())
        return 0.0f;
    return Items.last().PagePosX - Items.first().PagePosX;
}

TGPRectF TrecMelodyLinesData::GetBounds() const
{
    return {0.0f, 0.0f, GetWidth(), Height_mm};
}

TGPPointF TrecMelodyLinesData::GetItemPagePos(int AItemIndex) const
{
    if (AItemIndex < 0 || AItemIndex >= GetItemCount())
        return {0.0f, 0.0f};
    const TrecMelodyLinesDataItem& item = Items[AItemIndex];
    const float x = item.PagePosX - Items.first().PagePosX;
    int top = 0;
    int bottom = 0;
    if (MidiNoteRange.IsInvalidOrEmpty())
    {
        top = Items.first().MidiNote;
        bottom = top;
        for (const TrecMelodyLinesDataItem& i : Items)
        {
            top = std::max(top, static_cast<int>(i.MidiNote));
            bottom = std::min(bottom, static_cast<int>(i.MidiNote));
        }
    }
    else
    {
        top = MidiNoteRange.GetEndIndex();
        bottom = MidiNoteRange.StartIndex;
    }
    if (!IsMidiNote(top) || !IsMidiNote(bottom))
        return {x, 0.0f};
    // One pitch throughout gives no span to divide by, so the line runs at mid height.
    if (top == bottom)
        return {x, Height_mm / 2.0f};
    // With Height_mm 6 and a range of 60 to 72, note 69 gives (72 - 69) * 6 / 12 = 1.5. The result
    // is not clamped: note 48 under that range lands at 12, below the bounds.
    const float y = static_cast<float>(top - item.MidiNote) * Height_mm / static_cast<float>(top - bottom);
    return {x, y};
}

TZvk4PointFArray TrecMelodyLinesData::GetPoints() const
{
    TZvk4PointFArray pts;
    for (int i = 0; i < GetItemCount(); ++i)
        pts.push_back(GetItemPagePos(i));
    return pts;
}

PGPGraphicsPath TrecMelodyLinesData::CreatePath_Lines() const
{
    if (Items.isEmpty())
        return nullptr;
    PGPGraphicsPath path = IGPGraphicsPath::Create(FillModeAlternate);
    const TZvk4PointFArray pts = GetPoints();
    // A lone note has no second end, so it becomes a short level dash centred on its point. Two
    // points are joined straight even when bCurve is set.
    if (pts.size() == 1)
    {
        const float half = CoefToWorld_X(0.8f) / 2.0f;
        path->AddLine({pts[0].X - half, pts[0].Y}, {pts[0].X + half, pts[0].Y});
    }
    else if (pts.size() == 2 || !bCurve)
        path->AddLines(pts);
    else
        path->AddCurve(pts);
    return path;
}

PGPGraphicsPath TrecMelodyLinesData::CreatePath_Markers() const
{
    if (Items.isEmpty())
        return nullptr;
    PGPGraphicsPath path = IGPGraphicsPath::Create(FillModeAlternate);
    // Marker size follows the digit height of the current document options, not Height_mm: a digit
    // height of 4 gives squares of 1.2.
    const float side = 0.3f * DocOptions_Current().Param_MainDigit.Height;
    for (const TGPPointF& p : GetPoints())
        path->AddRectangle({p.X - side / 2.0f, p.Y - side / 2.0f, side, side});
    return path;
}

PGPGraphicsPath TrecMelodyLinesData::CreatePath_Total() const
{
    PGPGraphicsPath path = CreatePath_Lines();
    if (path && bWithMarker)
    {
        if (PGPGraphicsPath markers = CreatePath_Markers())
            path->AddPath(*markers, false);
    }
    return path;
}

QString TrecMelodyLinesData::ToABCText() const
{
    // The field order has to match the indexes read in FromParamText.
    QStringList f{DrawingParamText_Float2(Height_mm), QString::number(MidiNoteRange.StartIndex),
                  QString::number(MidiNoteRange.Length), DrawingParamText_Bool(bCurve),
                  DrawingParamText_Bool(bWithMarker)};
    for (const TrecMelodyLinesDataItem& i : Items)
    {
        f.append(DrawingParamText_Float2(i.PagePosX));
        f.append(QString::number(i.MidiNote));
    }
    return QStringLiteral("{") + cCommand + f.join(u',') + u'}';
}

bool TrecMelodyLinesData::FromParamText(const QString& AParamText)
{
    SetToDefault();
    const QStringList f = DrawingParamText_Split(AParamText);
    // Five leading fields plus one X and note pair make seven, so a record without notes is
    // refused.
    if (f.size() < 7)
        return false;
    // Parsing goes into a local record, so a bad field halfway leaves this one at its defaults.
    TrecMelodyLinesData d;
    int start = 0;
    int length = 0;
    if (!DrawingParamText_ToFloat(f[0], d.Height_mm) || !DrawingParamText_ToInt(f[1], start) ||
        !DrawingParamText_ToInt(f[2], length) || !DrawingParamText_ToBool(f[3], d.bCurve) ||
        !DrawingParamText_ToBool(f[4], d.bWithMarker))
        return false;
    d.MidiNoteRange = TQXRange(start, length);
    // Pairs of X and MIDI note; a lone last field is not a pair and is left out.
    for (int i = 5; i + 1 < f.size(); i += 2)
    {
        TrecMelodyLinesDataItem item;
        if (!DrawingParamText_ToFloat(f[i], item.PagePosX) || !DrawingParamText_ToInt(f[i + 1], item.MidiNote))
            return false;
        // A pair that parses but is out of range, such as note 128, is skipped without failing the
        // whole text.
        d.AddItem(item);
    }
    *this = d;
    return true;
}

bool TrecMelodyLinesData::FromABCText(const QString& AText)
{
    QString param;
    if (!DrawingParamText_StripCommand(AText, cCommand, param))
    {
        SetToDefault();
        return false;
    }
    return FromParamText(param);
}
