// Chorus mode on the score: which part name is in force over which notes of every line, and the
// notes that sound with the playing note in the other lines of its system.

#include "model/TZvk4SimpleBuffer.h"

#include "model/TrecChorusModeInfoItems.h"

#include <algorithm>
#include <vector>

namespace
{
// Both names are fallbacks for a line that has no name at its start and none to inherit: this one
// when its system has several parts, the next when it stands alone.
const QString cNoPartName = QStringLiteral("?");
const QString cInterlude = QStringLiteral("过门");

// The name of the first part-name attachment of the symbol; false when none.
bool SymbolPartName(const TZvk4SimpleBuffer& M, int ABasicIndex, QString& AName)
{
    const TrecZvk4SymbolCalcInfo* Info = M.Basic_GetCalcInfoPtr(ABasicIndex);
    if (!Info)
        return false;
    for (int k : Info->AttachmentsInfo.Attachments.AttachIndexArray)
        if (M.Attach_IsAttachText_PartName(k, AName))
            return true;
    return false;
}

// The line at the same row in the system line before, when it has as many parts; -1 otherwise.
int SameRowLineBefore(const TZvk4SimpleBuffer& M, int ALine)
{
    int System = -1;
    int Row = -1;
    if (!M.System_GetLineInfoFromLineIndex(ALine, System, Row) || Row < 0 || System < 1)
        return -1;
    const int Parts = M.System_GetPartsCount_FromSystemLineIndex(System);
    // A row stands for the same part only while the number of parts stays equal: row 1 of a
    // three-part system gets -1 when the system before has two parts, although that one has a row
    // 1 too.
    if (Parts <= 0 || M.System_GetPartsCount_FromSystemLineIndex(System - 1) != Parts)
        return -1;
    return M.System_GetLineIndex(System - 1, Row);
}
} // namespace

void TZvk4SimpleBuffer::ChorusMode_UpdateInfoItemsByScan_ByNote()
{
    TrecChorusModeInfoItems& Items = ChorusModeInfoItems_Current();
    Items.Clear();
    const int Lines = Line_GetCount();
    // Each line's last part name and the name its backward search finds, line by line: the
    // search of a line continues from the line it reaches.
    std::vector<QString> LastName(std::size_t(std::max(Lines, 0)));
    std::vector<QString> Inherited(LastName.size());
    for (int l = 0; l < Lines; ++l)
    {
        ChorusMode_GetLastPartNameOfLine(l, LastName[std::size_t(l)]);
        const int Before = SameRowLineBefore(*this, l);
        if (Before >= 0 && Before < l)
            Inherited[std::size_t(l)] = !LastName[std::size_t(Before)].isEmpty() ? LastName[std::size_t(Before)]
                                                                                    : Inherited[std::size_t(Before)];
    }

    struct TMark
    {
        int BasicIndex;
        QString Name;
    };
    for (int l = 0; l < Lines; ++l)
    {
        const TQXRange Range = Line_GetBasicIndexRange_NoReturn(l);
        if (!Basic_CheckIndex(Range))
            continue;
        const int FirstNote = Basic_FindNextNote(Range.StartIndex);
        // The note search is given only a start and can run past the line, so its answer is held
        // against the range. A line without notes gets no item at all.
        if (FirstNote < 0 || FirstNote > Range.GetEndIndex())
            continue;
        QString Default = Inherited[std::size_t(l)];
        if (Default.isEmpty())
            Default = System_IsMultiParts_FromLineIndex(l) ? cNoPartName : cInterlude;

        QList<TMark> Marks;
        for (int i = Range.StartIndex; i <= Range.GetEndIndex(); ++i)
        {
            QString Name;
            if (SymbolPartName(*this, i, Name))
                Marks.append({i, Name});
        }
        TrecChorusModeInfoItem Item;
        Item.LineIndex = l;
        if (Marks.isEmpty())
        {
            Item.BasicIndexRange = Range;
            Item.PartName = Default;
            Items.AddItem(Item);
            continue;
        }
        // A name standing at or after the first note still names the line from its start.
        if (FirstNote >= Marks.constFirst().BasicIndex)
            Marks.first().BasicIndex = Range.StartIndex;
        if (Marks.constFirst().BasicIndex > Range.StartIndex)
        {
            Item.BasicIndexRange = TQXRange::Create2(Range.StartIndex, Marks.constFirst().BasicIndex - 1);
            Item.PartName = Default;
            Items.AddItem(Item);
        }
        for (int k = 0; k < Marks.size(); ++k)
        {
            const int End = k + 1 < Marks.size() ? Marks[k + 1].BasicIndex - 1 : Range.GetEndIndex();
            Item.BasicIndexRange = TQXRange::Create2(Marks[k].BasicIndex, End);
            Item.PartName = Marks[k].Name;
            Items.AddItem(Item);
        }
    }
}

void TZvk4SimpleBuffer::ChorusMode_PrepareForPlay()
{
    ChorusMode_UpdateInfoItemsByScan_ByNote();
}

void TZvk4SimpleBuffer::ChorusMode_GetLastPartNameOfLine(int ALine, QString& result) const
{
    result.clear();
    if (!Line_CheckIndex(ALine) || !Line_HasNote(ALine))
        return;
    const TQXRange Range = Line_GetBasicIndexRange(ALine);
    if (!Basic_CheckIndex(Range))
        return;
    // Walking from the end finds the name in force as the line closes, which is the one the same
    // row of the next system takes over.
    for (int i = Range.GetEndIndex(); i >= Range.StartIndex; --i)
        if (SymbolPartName(*this, i, result))
            return;
    result.clear();
}

void TZvk4SimpleBuffer::ChorusMode_GetPartName_FromLineIndex_WithBackwardSearch(int ALine, QString& result) const
{
    result.clear();
    // ALine itself is not looked at. The guard l < ALine, with ALine moved along at the end of the
    // body, makes every step go backwards, so the walk must end.
    for (int l = SameRowLineBefore(*this, ALine); l >= 0 && l < ALine; l = SameRowLineBefore(*this, l))
    {
        ChorusMode_GetLastPartNameOfLine(l, result);
        if (!result.isEmpty())
            return;
        ALine = l;
    }
}

void TZvk4SimpleBuffer::ChorusMode_GetPlayingNotes_FromDV(QList<int>& result) const
{
    result.clear();
    const int Note = FCalcInfoFromEscapedDV.PlayingNote;
    const int Measure = Measure_IndexOf_FromBasicIndex(Note);
    const int Line = Measure_GetLineIndex(Measure);
    const int System = GetSystemLineIndexFromLineIndex(Line);
    const TrecZvk4SystemLineInfoItem* Info = System_GetLineInfoPtr(System);
    if (Measure < 0 || !Line_CheckIndex(Line) || !Info)
        return;
    // Time since the measure began: with 1.0 before the note and 0.5 passed in it, P is 1.5. A
    // negative elapsed time counts as zero.
    const float P = Basic_GetDVSumWithinMeasure_Before(Note) + std::max(FCalcInfoFromEscapedDV.DVEscapedAtNote, 0.0f);
    // Lines are matched by the place of the measure counted from their first one, so a line with
    // fewer measures adds nothing.
    const int Offset = Measure - Line_GetMeasureRange(Line).StartIndex;
    for (int l : Info->NonEmptyLineArray)
    {
        const TQXRange Measures = Line_GetMeasureRange(l);
        const int m = Measures.StartIndex + Offset;
        if (!Measures.IsNonEmpty() || !Measures.Include(m))
            continue;
        const TQXRange Range = Measure_GetBasicIndexRange(m);
        if (!Basic_CheckIndex(Range))
            continue;
        // The symbol sounding at P: the first whose end passes it.
        float Sum = 0.0f;
        for (int i = Range.StartIndex; i <= Range.GetEndIndex(); ++i)
        {
            Sum += Basic_GetDV(i);
            // Strictly greater, so at a boundary the later symbol wins: with lengths 1.0 and 0.5
            // and P at 1.0, the second is taken. A measure whose symbols end at or before P adds
            // nothing.
            if (Sum > P)
            {
                result.append(i);
                break;
            }
        }
    }
}

void TZvk4SimpleBuffer::PlayIndicator_ResetAll()
{
    FCalcInfoFromEscapedDV.SetToInvalid();
    FCalcInfoFromNote.SetToDefault();
    FSmoothScrollInfo.SetToDefault();
    FSkipIndicatorInfo.SetToDefault();
    FSameMeasureRepeatInfo.SetToDefault();
    FPlayOrderCache.Clear();
    FTotalLineRectCache.Clear();
}

void TZvk4SimpleBuffer::UpdateDataForPlayGoTo()
{
    // Unlike PlayIndicator_ResetAll, a jump keeps the playing note and both caches and drops only
    // the scroll, skip and repeat state.
    FSmoothScrollInfo.SetToDefault();
    FSkipIndicatorInfo.SetToDefault();
    FSameMeasureRepeatInfo.SetToDefault();
}
