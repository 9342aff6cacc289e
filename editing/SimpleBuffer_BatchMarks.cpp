// The batch marks over whole lines: bar numbers, line numbers, melody lines, beat drawings and
// solfège names. Each pass deletes the marks of its kind found on the lines' symbols and writes
// the new items as one insert at the end of the ".Attachments" section.

#include "model/TZvk4SimpleBuffer.h"

#include "document/TZvk4ABCBuffer.h"
#include "document/TrecZvk4HorzLocation.h"
#include "document/ZvkABCSectionAttachments.h"
#include "foundation/TrecBeatDrawingData.h"
#include "foundation/TrecBeatDrawingOperationInfo.h"
#include "foundation/TrecDoReMiOperationInfo.h"
#include "foundation/TrecMelodyLinesData.h"
#include "foundation/TrecMelodyLinesOperationInfo.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "symbols/TZvk4SymbolText.h"
#include "symbols/TrecDataForAddBarNumber.h"
#include "symbols/TrecDataForAddLineNumber.h"
#include "symbols/TrecZvk4SymbolAttachText.h"
#include "symbols/TrecZvk4SymbolNote.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <functional>

namespace
{

using TTextTest = std::function<bool(const TrecZvk4SymbolAttachText&)>;

// The deletions of every attached text on the lines' symbols that passes the test, each item once.
void CollectDeletes(const TZvk4SimpleBuffer& B, const TQXRange& ALines, const TTextTest& ATest,
                    TZvk4ABCTextReplaceItems& AItems)
{
    // One attachment can be reached from more than one symbol, and deleting its text twice would
    // cut away a neighbour.
    QSet<int> Seen;
    // Without a document the text is empty, and the line break test below then fails on its first
    // bound.
    const QString Text = B.ABCBuffer() ? B.ABCBuffer()->GetABCText() : QString();
    const TQXRange Basics = B.GetBasicIndexRangeFromLineRange(ALines);
    for (int b = Basics.StartIndex; b <= Basics.GetEndIndex(); ++b)
    {
        const TrecZvk4SymbolCalcInfo* Info = B.Basic_GetCalcInfoPtr(b);
        if (!Info)
            continue;
        for (const int a : Info->AttachmentsInfo.Attachments.AttachIndexArray)
        {
            if (Seen.contains(a) || !B.Attach_IsAttachText(a))
                continue;
            const TrecZvk4SectionItem_Attachments* Item = B.Attachments_GetItemPtr_FromAttachIndex(a);
            if (!Item || !ATest(Item->Text))
                continue;
            // Marked before the delete is tried, so an item that cannot be deleted is not tried
            // again from another symbol.
            Seen.insert(a);
            TZvk4ABCTextReplaceItems Deletes;
            if (!B.CanDeleteAttachSymbol(a, Deletes))
                continue;
            // An item that fills its line goes with its line break.
            for (TrecZvk4ABCTextReplaceItem& D : Deletes)
            {
                // An item at 10 with length 5 ends at 15. If the characters at 9 and 15 are both
                // line breaks, the length becomes 6, so no blank line stays behind. Replacements
                // with new text are left alone, since their line still holds something.
                const TQXRange& R = D.TextRange;
                const int End = R.StartIndex + R.Length;
                if (D.NewText.isEmpty() && R.Length > 0 && End < Text.size() && Text[End] == QChar(u'\r') &&
                    (R.StartIndex == 0 || Text[R.StartIndex - 1] == QChar(u'\r')))
                    D.TextRange.Length += 1;
            }
            ABC_TextReplaceItems_AddItems(AItems, Deletes);
        }
    }
}

// The deletions plus one insert holding every new item in order; false when nothing changes.
bool Finish(const TZvk4SimpleBuffer& B, const QList<TrecZvk4SectionItem_Attachments>& AAdds,
            TZvk4ABCTextReplaceItems& AItems)
{
    if (!AAdds.isEmpty())
    {
        TrecZvk4ABCTextReplaceItem Insert;
        // When the new items cannot be written the deletions are dropped too, so a failed pass
        // does not strip the old marks.
        if (!B.Attachments_CanAddItems(AAdds, Insert))
        {
            AItems.clear();
            return false;
        }
        ABC_TextReplaceItems_Add(AItems, Insert);
    }
    return !AItems.isEmpty();
}

// A new attached text on the symbol, centred at the offset (digit widths and heights).
bool MakeText(const TZvk4SimpleBuffer& B, int ABasicIndex, const QString& AEscapedText,
              const TGPPointF& AOffsetCoef, TZvk4AttachmentsOcupyTypes AOcupy, TGPColor AColor, bool bAutoColor,
              TrecZvk4SectionItem_Attachments& AItem)
{
    // The mark is tied to an absolute place in the score. Where the symbol gives none, the caller
    // gets false and leaves this mark out.
    const TrecZvk4HorzLocation Location = B.GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(ABasicIndex);
    if (!Location.IsValid())
        return false;
    AItem.SetToDefaultForText();
    AItem.Header.InitializeToText(Location);
    AItem.Header.OffsetCoef = AOffsetCoef;
    AItem.Text.InitializeToNormalText(QString(), fuAttachText1, AOcupy);
    AItem.Text.SetABCTextFromEscapedText(AEscapedText);
    // A colour of 0 stands for none chosen: the mark then turns to automatic colour, with black
    // stored as its value, even when bAutoColor is false.
    AItem.Text.bAutoColor = bAutoColor || AColor == 0;
    AItem.Text.Color = AColor == 0 ? TGPColor(aclBlack) : AColor;
    return true;
}

float PageX(const TZvk4SimpleBuffer& B, int ABasicIndex)
{
    return B.Basic_GetPagePos(ABasicIndex).PosAtPage.X;
}

// The left edge of the line's first symbol.
float LineLeft(const TZvk4SimpleBuffer& B, int ALineIndex)
{
    const int First = B.Line_GetFirstBasicIndex(ALineIndex);
    const TrecZvk4RectAtPage R = B.Basic_GetSymbolBounds_RectAtPage(First);
    // A negative page index means the symbol has no bounds on a page, and its plain position is
    // used instead.
    return R.PageIndex >= 0 ? R.Rect.X : PageX(B, First);
}

float TextWidth(const TrecZvk4SectionItem_Attachments& AItem)
{
    // Callers set the scale of the item before they measure it.
    return AItem.Text.GetBounds().Width;
}

// The first note or rest after ABasicIndex on its line; -1 when none.
int NextNoteOnLine(const TZvk4SimpleBuffer& B, int ABasicIndex, int ALineEnd)
{
    for (int b = ABasicIndex + 1; b <= ALineEnd; ++b)
        if (B.Basic_IsNote(b) && B.Basic_GetDV(b) > 0.0f)
            return b;
    return -1;
}

// Where a note's sound ends on the page: the next note of the line, else a little right of it.
float NoteEndX(const TZvk4SimpleBuffer& B, int ANote, int ALineEnd)
{
    const int Next = NextNoteOnLine(B, ANote, ALineEnd);
    if (Next >= 0)
        return PageX(B, Next);
    // On the last note the end is the last symbol of the line other than the line return, usually
    // the closing barline, but at least one and a half digit widths from the note so that the
    // result has some width.
    int Last = ANote;
    for (int b = ANote + 1; b <= ALineEnd; ++b)
        if (!B.Basic_IsReturn(b))
            Last = b;
    return std::max(PageX(B, Last), PageX(B, ANote) + CoefToWorld_X(1.5f));
}

bool IsBarNumberMark(const TrecZvk4SymbolAttachText& T)
{
    QString Text;
    int Frame = 0;
    // Bar numbers and line numbers are both read by IsBarNumber and differ only in the form of
    // their text. Without the second test, renewing the bar numbers would delete the line numbers.
    return T.IsBarNumber(Text, Frame) && !TZvk4SimpleBuffer::BatchMarks_IsLineNumberText(T.Text_ABC);
}

bool IsLineNumberMark(const TrecZvk4SymbolAttachText& T)
{
    QString Text;
    int Frame = 0;
    return T.IsBarNumber(Text, Frame) && TZvk4SimpleBuffer::BatchMarks_IsLineNumberText(T.Text_ABC);
}

bool IsMelodyLinesMark(const TrecZvk4SymbolAttachText& T)
{
    TrecMelodyLinesData Data;
    return T.IsMelodyLines(Data);
}

bool IsBeatDrawingMark(const TrecZvk4SymbolAttachText& T)
{
    TrecBeatDrawingData Data;
    return T.IsBeatDrawing(Data);
}

// Every syllable the solfège dialog offers, and the record's own.
QSet<QString> SyllableSet(const TrecDoReMiOperationInfo& AInfo)
{
    static const QStringList Sets{
        QStringLiteral("do re mi fa sol la si"), QStringLiteral("Do Re Mi Fa Sol La Si"),
        QStringLiteral("do re mi fa so la xi"),  QStringLiteral("Do Re Mi Fa So La Xi"),
        QStringLiteral("do re mi fa so la ti"),  QStringLiteral("Do Re Mi Fa So La Ti"),
        QStringLiteral("多 来 米 发 索 拉 西"),  QStringLiteral("哆 来 咪 发 嗦 拉 西"),
        QStringLiteral("哆 来 米 发 索 拉 西"),  QStringLiteral("哆 来 咪 发 唆 拉 西")};
    QSet<QString> Result;
    for (const QString& Set : Sets)
        for (const QString& S : Set.split(u' ', Qt::SkipEmptyParts))
            Result.insert(S);
    // The record's own syllables are compared in escaped form, because that is how
    // CanAddDoReMi_Lines writes them into the text.
    for (const QString& S : AInfo.TextArray)
        if (!S.isEmpty())
            Result.insert(TrecZvk4SymbolAttachText::EscapeRealText(S));
    return Result;
}

TZvk4AttachmentsOcupyTypes Ocupy(std::initializer_list<std::pair<bool, TZvk4AttachmentsOcupyType>> AFlags)
{
    // Gathers the types whose flag is on, so callers can list the sides with their conditions in
    // one expression.
    TZvk4AttachmentsOcupyTypes Result;
    for (const auto& [bOn, Type] : AFlags)
        if (bOn)
            Result.Include(Type);
    return Result;
}

} // namespace

// The lines a batch pass works on: those of the selection, or the whole score when nothing is
// selected. A score without lines gives an invalid range.
TQXRange TZvk4SimpleBuffer::BatchMarks_GetLineRange() const
{
    if (Line_GetCount() <= 0)
        return TQXRange::Invalid();
    if (Selection_IsEmpty())
        return TQXRange(0, Line_GetCount());
    return GetLineRangeFromSelection();
}

// The zeros fill up the digits only and the sign comes in front: 7 with three digits gives 007,
// and -5 with two gives -05. A number that is already longer is kept whole. With frame 0 the first
// becomes {bny:007,0}.
QString TZvk4SimpleBuffer::BatchMarks_LineNumberText(int ANumber, int ADigitCount, int AFrameType)
{
    QString Digits = QString::number(std::abs(ANumber));
    if (Digits.size() < ADigitCount)
        Digits.prepend(QString(ADigitCount - Digits.size(), QLatin1Char('0')));
    if (ANumber < 0)
        Digits.prepend(QLatin1Char('-'));
    return QStringLiteral("{bny:%1,%2}").arg(Digits).arg(AFrameType);
}

// Matches exactly two fields, the second a whole number, as BatchMarks_LineNumberText writes them.
// A third field, as in {bny:7,0,2}, makes the text an ordinary bar number. Changing the form in
// one of the two methods without the other would mix up the two kinds of marks when deleting.
bool TZvk4SimpleBuffer::BatchMarks_IsLineNumberText(const QString& ABCText)
{
    static const QRegularExpression Form(QStringLiteral("^\\{bny:[^,{}]+,-?\\d+\\}$"));
    return Form.match(ABCText).hasMatch();
}

// --- bar numbers ---------------------------------------------------------------------------------

bool TZvk4SimpleBuffer::CanAddBarNumbers_Lines(const TQXRange& ALineRange, const TrecDataForAddBarNumber& AData,
                                               bool bDeleteOnly, TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Line_CheckIndex(ALineRange))
        return false;
    // The old marks go in both modes, so running the pass again replaces the numbers and does not
    // double them.
    CollectDeletes(*this, ALineRange, IsBarNumberMark, TextReplaceItems);
    QList<TrecZvk4SectionItem_Attachments> Adds;
    // Counting starts at the first line that has symbols, as an empty line has no measure to count
    // from.
    int FirstLine = ALineRange.StartIndex;
    while (FirstLine <= ALineRange.GetEndIndex() && Line_IsEmpty(FirstLine))
        ++FirstLine;
    if (!bDeleteOnly && FirstLine <= ALineRange.GetEndIndex())
    {
        const TrecZvk4BarNumberStyle& Style = AData.Style;
        // With a detected pickup the count starts at 0, so the first full measure becomes 1;
        // otherwise it starts at the number chosen in the mode.
        const int Start = AData.bDetectPickup && HasPickupMeasure_Line(FirstLine) ? 0 : AData.Mode.Start;
        // The measure that carries the number Start. Measures are compared by their index within
        // the system, so the parts sounding together share one count.
        const int FirstSystemMeasure =
            System_GetSystemMeasureIndexFromBasicIndex(Measure_GetFirstBasicIndex(Line_GetMeasureRange(FirstLine).StartIndex));
        const TZvk4AttachmentsOcupyTypes Occupy = Ocupy({{Style.bOcupy, atotLeft}, {Style.bOcupy, atotRight}});
        for (int l = FirstLine; l <= ALineRange.GetEndIndex(); ++l)
        {
            const TQXRange Measures = Line_GetMeasureRange(l);
            if (Line_IsEmpty(l) || Measures.IsInvalidOrEmpty())
                continue;
            for (int m = Measures.StartIndex; m <= Measures.GetEndIndex(); ++m)
            {
                const int FirstBasic = Measure_GetFirstBasicIndex(m);
                const int SystemMeasure = System_GetSystemMeasureIndexFromBasicIndex(FirstBasic);
                if (FirstBasic < 0 || SystemMeasure < 0)
                    continue;
                // The number is Start plus the measures between the first one and this one, with
                // long rests counted at their full length. With Start 1 and a count of 2 in
                // between, this measure is 3.
                const int Number =
                    Start + GetMeasureCount_WithLongRest(TQXRange(FirstSystemMeasure, SystemMeasure - FirstSystemMeasure));
                bool bWanted = false;
                // Three ways to choose measures: 1 takes the last measure of each line, 2 takes
                // every number divisible by EveryCount, and the rest take the first measure of
                // each line. In way 2 an interval of 5 marks 5, 10 and so on; number 0 is left
                // out, and the test of EveryCount avoids dividing by zero.
                switch (AData.Mode.Every)
                {
                case 1:
                    bWanted = m == Measures.GetEndIndex();
                    break;
                case 2:
                    bWanted = AData.Mode.EveryCount > 0 && Number > 0 && Number % AData.Mode.EveryCount == 0;
                    break;
                default:
                    bWanted = m == Measures.StartIndex;
                    break;
                }
                // A detected pickup measure counts as 0 and is not numbered; of a system's parts
                // only the first carries numbers.
                if (!bWanted || (AData.bDetectPickup && Measure_IsPickupMeasure(m)) ||
                    GetBarNumberWithLongRestFromMeasureIndex(m) < 0)
                    continue;
                int Anchor = Measure_GetFirstNote(m);
                if (AData.Mode.Every == 1)
                {
                    // A number for the line's last measure stands at the closing barline, or at
                    // the last note when there is none.
                    const int Right = Measure_GetRightBarline(m);
                    Anchor = Right >= 0 ? Right : Measure_GetLastNote(m);
                }
                else if (Style.bAttachToBarline)
                {
                    const int Left = Measure_GetLeftBarline(m);
                    // The barline of the measure before serves only within the same line; for the
                    // first measure it would stand at the end of the line above.
                    const int PrevRight = m > Measures.StartIndex ? Measure_GetRightBarline(m - 1) : -1;
                    if (Left >= 0)
                        Anchor = Left;
                    else if (PrevRight >= 0)
                        Anchor = PrevRight;
                }
                // A measure without notes and without a barline to hold on to uses its first
                // symbol, which was checked above.
                if (Anchor < 0)
                    Anchor = FirstBasic;
                TrecZvk4SectionItem_Attachments Item;
                const QString Text =
                    TZvk4SymbolText::GetABCText_BarNumber_FromBarNumber(Number, Style.FrameType, Style.DigitCount);
                if (!MakeText(*this, Anchor, Text, TGPPointF(0.0f, Style.PosYCoef), Occupy, AData.Color,
                              AData.bAutoColor, Item))
                    continue;
                Item.Text.Transform.Sx = Style.ScaleXY;
                Item.Text.Transform.Sy = Style.ScaleXY;
                // The offset places the centre of the text, so half its width is added to bring
                // its left edge to the line's edge. With the line at 10, a width of 4 and the
                // anchor at 15, the shift is 10 + 2 - 15 = -3, then turned into digit widths.
                // Numbers at the end of a line have no use for this.
                if (AData.bAlignToLeftMarginWhenLineStart && m == Measures.StartIndex && AData.Mode.Every != 1)
                    Item.Header.OffsetCoef.X =
                        WorldToCoef_X(LineLeft(*this, l) + TextWidth(Item) / 2.0f - PageX(*this, Anchor));
                Adds.append(Item);
            }
        }
    }
    return Finish(*this, Adds, TextReplaceItems);
}

// --- line numbers --------------------------------------------------------------------------------

bool TZvk4SimpleBuffer::CanAddLineNumbers_Lines(const TQXRange& ALineRange, const TrecDataForAddLineNumber& AData,
                                                bool bDeleteOnly, TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Line_CheckIndex(ALineRange))
        return false;
    CollectDeletes(*this, ALineRange, IsLineNumberMark, TextReplaceItems);
    QList<TrecZvk4SectionItem_Attachments> Adds;
    if (!bDeleteOnly)
    {
        // Moves on only when a mark was made, so empty lines take no number: a line, an empty line
        // and a line get 1 and 2.
        int Number = AData.StartNumber;
        for (int l = ALineRange.StartIndex; l <= ALineRange.GetEndIndex(); ++l)
        {
            if (Line_IsEmpty(l))
                continue;
            const int Anchor = Line_GetFirstBasicIndex(l);
            TrecZvk4SectionItem_Attachments Item;
            const QString Text = BatchMarks_LineNumberText(Number, AData.Style.DigitCount, AData.Style.FrameType);
            // No space is claimed, so a number in the margin does not push the notes of its line
            // aside. The sideways offset is filled in below, once the width of the text is known.
            if (!MakeText(*this, Anchor, Text, TGPPointF(0.0f, -0.5f), TZvk4AttachmentsOcupyTypes(), AData.Color,
                          AData.bAutoColor, Item))
                continue;
            Item.Text.Transform.Sx = AData.Style.ScaleXY;
            Item.Text.Transform.Sy = AData.Style.ScaleXY;
            // In the margin, one digit width left of the line.
            const float CentreX = LineLeft(*this, l) - CoefToWorld_X(1.0f) - TextWidth(Item) / 2.0f;
            Item.Header.OffsetCoef.X = WorldToCoef_X(CentreX - PageX(*this, Anchor)) + AData.Style.DeltaPosCoef.X;
            Item.Header.OffsetCoef.Y += AData.Style.DeltaPosCoef.Y;
            Adds.append(Item);
            ++Number;
        }
    }
    return Finish(*this, Adds, TextReplaceItems);
}

// --- melody lines --------------------------------------------------------------------------------

bool TZvk4SimpleBuffer::CanAddMelodyLines_Lines(const TQXRange& ALineRange, const TrecMelodyLinesOperationInfo& AInfo,
                                                bool bDeleteOnly, TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Line_CheckIndex(ALineRange))
        return false;
    CollectDeletes(*this, ALineRange, IsMelodyLinesMark, TextReplaceItems);
    QList<TrecZvk4SectionItem_Attachments> Adds;
    if (!bDeleteOnly)
    {
        // Added to a note's position, so that the points stand half a digit width to its right.
        const float HalfDigit = CoefToWorld_X(0.5f);
        const TZvk4AttachmentsOcupyTypes Occupy = Ocupy({{AInfo.bOcupy, atotUp}});
        // Above the digits: the gap, then the line's height.
        const float CentreY = -(1.0f + WorldToCoef_Y(AInfo.GapY_mm + AInfo.Height_mm / 2.0f));
        for (int l = ALineRange.StartIndex; l <= ALineRange.GetEndIndex(); ++l)
        {
            const TQXRange Basics = Line_GetBasicIndexRange(l);
            if (Line_IsEmpty(l) || Basics.IsInvalidOrEmpty())
                continue;
            const int LineEnd = Basics.GetEndIndex();
            TrecMelodyLinesData Data;
            int Anchor = -1;
            // Ends the current line: writes it if it has at least two points, then starts an empty
            // one. A single point has no direction to draw and is dropped.
            auto Flush = [&]() {
                if (Anchor >= 0 && Data.GetItemCount() >= 2)
                {
                    Data.Height_mm = AInfo.Height_mm;
                    Data.bCurve = AInfo.bCurve;
                    Data.bWithMarker = AInfo.bWithMarker;
                    TrecZvk4SectionItem_Attachments Item;
                    // Points hold page positions while the mark hangs on its anchor note. The
                    // first point's distance from the anchor plus half the width gives the centre.
                    const float Left = Data.Items.first().PagePosX - PageX(*this, Anchor);
                    if (MakeText(*this, Anchor, Data.ToABCText(),
                                 TGPPointF(WorldToCoef_X(Left + Data.GetWidth() / 2.0f), CentreY), Occupy,
                                 AInfo.Color, false, Item))
                        Adds.append(Item);
                }
                Data = TrecMelodyLinesData();
                Data.SetToDefault();
                Anchor = -1;
            };
            // Nothing is gathered yet, so this call only sets Data to its defaults before the
            // first point.
            Flush();
            for (int b = Basics.StartIndex; b <= LineEnd; ++b)
            {
                if (!Basic_IsNote(b) || Basic_GetDV(b) <= 0.0f)
                    continue;
                if (Basic_IsRest(b))
                {
                    // A rest breaks the line in two unless rests are ignored; then the line runs
                    // on from the note before it to the note after it.
                    if (!AInfo.bIgnoreRest)
                        Flush();
                    continue;
                }
                // Other note signs have no pitch to plot; they add no point but do not break the
                // line either.
                if (!Basic_IsNote_1to7(b))
                    continue;
                const int Midi = Basic_GetRealPitch(b).ToMidiNote();
                const float X = PageX(*this, b) + HalfDigit;
                if (Anchor < 0)
                    Anchor = b;
                Data.AddItem({X, Midi});
                // A long note stays level until shortly before the next one.
                if (AInfo.bAddPointForLongDuration && Basic_GetDV(b) >= 2.0f)
                {
                    // The second point has the same pitch and stands one digit width before the
                    // note's end. With a digit width of 2 and a note at 9, X is 10: the next note
                    // at 20 gives a point at 18, but one at 12 gives 10, which is too close and is
                    // left out.
                    const float EndX = NoteEndX(*this, b, LineEnd) - CoefToWorld_X(1.0f);
                    if (EndX > X + HalfDigit)
                        Data.AddItem({EndX, Midi});
                }
            }
            // Whatever is still open is written here, so a melody line does not run on into the
            // next line.
            Flush();
        }
    }
    return Finish(*this, Adds, TextReplaceItems);
}

// --- beat drawings -------------------------------------------------------------------------------

bool TZvk4SimpleBuffer::CanAddBeatDrawings_Lines(const TQXRange& ALineRange, const TrecBeatDrawingOperationInfo& AInfo,
                                                 bool bDeleteOnly, TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Line_CheckIndex(ALineRange))
        return false;
    CollectDeletes(*this, ALineRange, IsBeatDrawingMark, TextReplaceItems);
    QList<TrecZvk4SectionItem_Attachments> Adds;
    // A height outside these limits adds no drawings, though the old ones are still deleted. The
    // lower limit also keeps the division by the height further down from meeting zero.
    if (!bDeleteOnly && AInfo.Height_mm > 1.0f && AInfo.Height_mm < 50.0f)
    {
        const TZvk4AttachmentsOcupyTypes Occupy = Ocupy({{AInfo.bOcupy || AInfo.bLyricMoveDown, atotDown}});
        // Under the digits: the gap, then the drawing's height.
        const float BelowNotesY = 0.5f + WorldToCoef_Y(AInfo.GapY_mm + AInfo.Height_mm / 2.0f);
        const float HalfDigit = CoefToWorld_X(0.5f);
        for (int l = ALineRange.StartIndex; l <= ALineRange.GetEndIndex(); ++l)
        {
            const TQXRange Measures = Line_GetMeasureRange(l);
            const TQXRange Basics = Line_GetBasicIndexRange(l);
            if (Line_IsEmpty(l) || Measures.IsInvalidOrEmpty() || Basics.IsInvalidOrEmpty())
                continue;
            // Width of half a beat in the last drawing of this line that was measured up to a next
            // note; 0 until there is one. It starts again for each line because the spacing
            // differs between lines.
            float LineHalfBeatWidth = 0.0f;
            // Lyrics keep their place: on a line with verses the drawing goes under the last one.
            float CentreY = BelowNotesY;
            const int Verses = GetLyricVerseCountFromBasicIndexRange(Basics);
            // Below the lyrics only half the gap is used. With the first verse at 10, two verses
            // of 5, a gap of 2 and a height of 6, the centre lies at 10 + 10 + 1 + 3 = 24.
            if (Verses > 0 && Line_GetLineInfoItemPtr(l))
                CentreY = WorldToCoef_Y(Line_GetLineInfoItemPtr(l)->VertOffset_FirstLyricLine +
                                        float(Verses) * DocOptions_Current().GetLyricTextLineTotalSpacing() +
                                        AInfo.GapY_mm / 2.0f + AInfo.Height_mm / 2.0f);
            for (int m = Measures.StartIndex; m <= Measures.GetEndIndex(); ++m)
            {
                // A score without a meter counts in 4/4; a free meter has no beats to draw.
                TrecZvk4Meter Meter = Measure_GetFinalMeter(m);
                if (!Meter.IsValid())
                    Meter = TrecZvk4Meter::Create(4, 4);
                if (Meter.FenZi <= 0)
                    continue;
                // Positions and lengths are counted in sixteenths from here on: a beat of 1.0
                // gives 4, one of 1.5 gives 6.
                const int Beat16 = int(std::lround(Meter.GetDVPerBeat() * 4.0f));
                if (Beat16 <= 0)
                    continue;
                // A 3/4 drawing without its triangle is drawn beat by beat like 2/4.
                if (Meter.FenZiIs3Times() && Meter.FenZi == 3 && !AInfo.bTriangleFor34Beat)
                    Meter = TrecZvk4Meter::Create(2, Meter.FenMu);
                // How many sixteenths share one drawing. 0 gives each note its own, half a beat is
                // at least 1, and 1 << 20 is more than a measure holds, so the whole measure falls
                // into one group.
                int Group16 = Beat16;
                switch (AInfo.DivideType)
                {
                case bddtByNote:
                    Group16 = 0;
                    break;
                case bddtByHalfBeat:
                    Group16 = std::max(1, Beat16 / 2);
                    break;
                case bddtByMoreBeat:
                    Group16 = 1 << 20;
                    break;
                default:
                    break;
                }
                const TQXRange Range = Measure_GetBasicIndexRange(m);
                int Anchor = -1;
                // No group has the key -1, so the first note of the measure opens a new one.
                int Key = -1;
                bool bAllRest = true;
                TrecBeatDrawingData Data;
                const int RightBarline = Measure_GetRightBarline(m);
                // Writes the gathered group as one drawing and clears it for the next. ANextNote
                // is the note where the group ends on the page, or -1 when no note follows on the
                // line. With nothing gathered it only resets.
                auto Flush = [&](int ANextNote) {
                    if (Anchor >= 0 && !Data.DurationArray_16th.isEmpty())
                    {
                        Data.Height_mm = AInfo.Height_mm;
                        Data.ArrowStyle = AInfo.ArrowStyle;
                        Data.Meter = Meter;
                        Data.bDashed = bAllRest && AInfo.bUseDashedStyleForRest;
                        const float Left = PageX(*this, Anchor) + HalfDigit;
                        // Four sixteenths in a beat of 4 make 4 / 2 = 2 half beats.
                        const float HalfBeats = float(Data.GetTotalBeatDV_16th()) / std::max(1.0f, Beat16 / 2.0f);
                        // The line's last notes keep the width of the drawing before them.
                        float Right = ANextNote >= 0 ? PageX(*this, ANextNote) + HalfDigit
                                      : LineHalfBeatWidth > 0.0f ? Left + LineHalfBeatWidth * HalfBeats
                                                                 : NoteEndX(*this, Anchor, Basics.GetEndIndex());
                        // ... up to the closing barline unless that stands much closer.
                        if (ANextNote < 0 && RightBarline > Anchor)
                        {
                            const float BarlineX = PageX(*this, RightBarline);
                            // With Left 10 and Right 30, a barline at 25 becomes the end, while
                            // one at 18 lies before the middle, 20, and is passed over so the
                            // drawing is not squeezed.
                            if (BarlineX < Right && BarlineX > Left + (Right - Left) / 2.0f)
                                Right = BarlineX;
                        }
                        if (HalfBeats > 0.0f && Right > Left)
                        {
                            // The width is stored as a multiple of the height: 12 mm over 2 half
                            // beats at a height of 6 mm gives 1.0. The limits keep crowded or very
                            // wide notes within a drawable range.
                            Data.WidthCoef_HalfBeat =
                                std::clamp((Right - Left) / HalfBeats / Data.Height_mm, 0.05f, 19.9f);
                            // Kept only when a real note marked the end, so an estimated width is
                            // not passed on as a measured one.
                            if (ANextNote >= 0)
                                LineHalfBeatWidth = (Right - Left) / HalfBeats;
                        }
                        TrecZvk4SectionItem_Attachments Item;
                        if (Data.IsValid() &&
                            MakeText(*this, Anchor, Data.ToABCText(),
                                     TGPPointF(WorldToCoef_X(Data.GetTotalWidth_mm() / 2.0f + HalfDigit), CentreY),
                                     Occupy, AInfo.Color, false, Item))
                            Adds.append(Item);
                    }
                    Data = TrecBeatDrawingData();
                    Anchor = -1;
                    bAllRest = true;
                };
                for (int b = Range.StartIndex; b <= Range.GetEndIndex(); ++b)
                {
                    if (!Basic_IsNote(b) || Basic_GetDV(b) <= 0.0f)
                        continue;
                    const int Pos16 = int(std::lround(Basic_GetDVSumWithinMeasure_Before(b) * 4.0f));
                    // Notes shorter than a sixteenth still count as one, so that no part of a
                    // drawing has zero length.
                    const int Dur16 = std::max(1, int(std::lround(Basic_GetDV(b) * 4.0f)));
                    // The group is found from where the note starts: with groups of 4, starts at 0
                    // and 3 fall into group 0 and a start at 4 into group 1. A note that lasts
                    // beyond its group stays whole in it.
                    const int NewKey = Group16 > 0 ? Pos16 / Group16 : b;
                    if (NewKey != Key)
                    {
                        // Must come before this note is added, since it closes the group before it
                        // and this note marks that group's right end.
                        Flush(b);
                        Key = NewKey;
                    }
                    if (Anchor < 0)
                    {
                        Anchor = b;
                        // The drawing starts at this place in the measure, which is not always the
                        // start of a beat.
                        Data.StartBeatPos_16th = std::clamp(Pos16, 0, 99);
                    }
                    Data.DurationArray_16th.append(std::min(Dur16, 99));
                    // One sounding note is enough to draw the group solid; the dashed style is for
                    // groups of rests alone.
                    bAllRest = bAllRest && Basic_IsRest(b);
                }
                // The last group of a measure ends at the first note of the next measure, but only
                // on the same line. On the last measure -1 lets Flush work out the end by other
                // means.
                const int NextMeasureNote =
                    m < Measures.GetEndIndex() ? NextNoteOnLine(*this, Range.GetEndIndex(), Basics.GetEndIndex()) : -1;
                Flush(NextMeasureNote);
            }
        }
    }
    return Finish(*this, Adds, TextReplaceItems);
}

// --- solfège names -------------------------------------------------------------------------------

bool TZvk4SimpleBuffer::CanAddDoReMi_Lines(const TQXRange& ALineRange, const TrecDoReMiOperationInfo& AInfo,
                                           bool bDeleteOnly, TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Line_CheckIndex(ALineRange))
        return false;
    const QSet<QString> Syllables = SyllableSet(AInfo);
    // The octave number that may follow a syllable, with a minus sign for very low octaves.
    static const QRegularExpression OctaveDigits(QStringLiteral("-?\\d+$"));
    CollectDeletes(
        *this, ALineRange,
        [&Syllables](const TrecZvk4SymbolAttachText& T) {
            if (!T.IsNormalTextOnly())
                return false;
            QString Text = T.Text_ABC;
            // The whole text is tried first, since a syllable of the user's own may end in a
            // digit. Then the number is cut off, so do4 is found as do and marks go whether or not
            // they were made with octave numbers.
            return Syllables.contains(Text) || Syllables.contains(Text.remove(OctaveDigits));
        },
        TextReplaceItems);
    QList<TrecZvk4SectionItem_Attachments> Adds;
    if (!bDeleteOnly)
    {
        // Positive is down, so this tells on which side of the note the names stand.
        const bool bBelow = AInfo.PosCoefY > 0.0f;
        // Height is claimed only on the side where the names are. Moving the lyrics down matters
        // only for names below the notes, as lyrics stand there too.
        const TZvk4AttachmentsOcupyTypes Occupy =
            Ocupy({{AInfo.bOcupyHorz, atotLeft},
                   {AInfo.bOcupyHorz, atotRight},
                   {AInfo.bOcupyVert && !bBelow, atotUp},
                   {(AInfo.bOcupyVert || AInfo.bLyricMoveDown) && bBelow, atotDown}});
        const TQXRange Basics = GetBasicIndexRangeFromLineRange(ALineRange);
        for (int b = Basics.StartIndex; b <= Basics.GetEndIndex(); ++b)
        {
            if (!Basic_IsNote_1to7(b))
                continue;
            // A chord gets one name, that of its main note.
            const TrecZvk4Pitch Pitch = Basic_GetNoteRec(b)->GetMainNotePitch();
            const int Degree = int(Pitch.Digit) - int(Digit1);
            // Degrees run from 0 for digit 1 to 6 for digit 7, which keeps the array access in
            // range. A degree with an empty text is left without a name.
            if (Degree < 0 || Degree >= 7 || AInfo.TextArray[std::size_t(Degree)].isEmpty())
                continue;
            QString Text = AInfo.TextArray[std::size_t(Degree)];
            // Octave 0 is written as 4, so the same syllable reads do4 in the middle octave, do5
            // above it and do3 below it.
            if (AInfo.bWithOctaveNumber)
                Text += QString::number(4 + int(Pitch.Octave));
            TrecZvk4SectionItem_Attachments Item;
            // Escaped the same way as in SyllableSet, otherwise a later pass would not recognise
            // the name and would leave it standing beside the new one.
            if (!MakeText(*this, b, TrecZvk4SymbolAttachText::EscapeRealText(Text), TGPPointF(0.0f, AInfo.PosCoefY),
                          Occupy, AInfo.Color, AInfo.bAutoColor, Item))
                continue;
            Item.Text.Transform.Sx = AInfo.ScaleX;
            Item.Text.Transform.Sy = AInfo.ScaleY;
            Adds.append(Item);
        }
    }
    return Finish(*this, Adds, TextReplaceItems);
}
