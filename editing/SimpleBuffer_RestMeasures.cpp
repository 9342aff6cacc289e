// Rest measures, multi-measure rests squeezed to a few measures' width, and the long-rest and
// other inside-measure marks centred over a measure.

#include "model/TZvk4SimpleBuffer.h"

#include "document/TZvk4ABCBuffer.h"
#include "document/ZvkABCSectionAttachments.h"
#include "editing/ZvkVoiceTextSpacing.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "symbols/TZvk4Symbol.h"
#include "symbols/TrecSymbolHideLevel.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace
{

const float cMinInsideMeasureLength = 5.0f;

QString CoefGroup(float ACoef, bool bHide)
{
    return QStringLiteral("{C:%1,%2}")
        .arg(QString::number(double(ACoef), 'f', 3), bHide ? QStringLiteral("None") : QStringLiteral("All"));
}

// The rest of one beat of the meter, empty for a meter that cannot be filled.
QString RestCore(const TrecZvk4Meter& AMeter)
{
    if (AMeter.FenZi <= 0)
        return QString();
    if (AMeter.FenMu == 4)
        return QStringLiteral("0");
    if (AMeter.FenMu == 8)
        return QStringLiteral("0_");
    return QString();
}

// The tokens written one blank apart and with a blank at each side.
QString Padded(const QStringList& ATokens)
{
    return QLatin1Char(' ') + ATokens.join(QLatin1Char(' ')) + QLatin1Char(' ');
}

QString InsideMeasureText(int AType, float ALength, const QString& AText)
{
    return QStringLiteral("{ims:%1,%2,%3}").arg(QString::number(AType), QString::number(double(ALength), 'f', 1), AText);
}

// Where rests inserted before I need a barline of their own: before them when I follows a symbol
// of the line that is no barline (nor, with bMeterEndsLead, a meter), after them when I is no
// barline. False for a bad index or line.
bool RestInsertPlace(const TZvk4SimpleBuffer& B, int I, bool bMeterEndsLead, bool& bLead, bool& bTrail)
{
    bLead = false;
    bTrail = true;
    if (!B.Basic_CheckIndex(I))
        return false;
    const int line = B.GetLineIndexFromBasicIndex(I);
    if (!B.Line_CheckIndex(line))
        return false;
    if (B.Line_IsEmpty(line))
        return true;
    const TQXRange lineRange = B.Line_GetBasicIndexRange(line);
    if (lineRange.IsInvalidOrEmpty())
        return false;
    bLead = I != lineRange.StartIndex && !B.Basic_IsBarline(I - 1) && !(bMeterEndsLead && B.Basic_IsMeter(I - 1));
    bTrail = !B.Basic_IsBarline(I);
    return true;
}

} // namespace

// --- rest measures -------------------------------------------------------------------------------

bool TZvk4SimpleBuffer::CanInsertRestMeasures_FromBasicIndex(int BasicIndexToInsert, int MeasureCountToInsert,
                                                             const TrecZvk4Meter& MeterToInsert, bool bHideNote,
                                                             bool bHideBarline,
                                                             TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    const int I = BasicIndexToInsert;
    bool bLead = false;
    bool bTrail = true;
    if (!FABCBuffer || MeasureCountToInsert <= 0 || !RestInsertPlace(*this, I, true, bLead, bTrail))
        return false;
    const QString core = RestCore(MeterToInsert);
    if (core.isEmpty())
        return false;
    const QString rest = bHideNote ? core + QStringLiteral("{C:0,None}") : core;
    const QString barline = bHideBarline ? QStringLiteral("|{C:0,None}") : QStringLiteral("|");
    QStringList tokens;
    if (bLead)
        tokens << barline;
    for (int m = 0; m < MeasureCountToInsert; ++m)
    {
        for (int r = 0; r < MeterToInsert.FenZi; ++r)
            tokens << rest;
        if (m < MeasureCountToInsert - 1)
            tokens << barline;
    }
    if (bTrail)
        tokens << barline;
    const int at = GetABCTextInsertPosFromBasicIndex(I);
    if (at < 0)
        return false;
    TrecZvk4ABCTextReplaceItem item;
    item.InitializeForInsert(at, VoiceText_FitToPlace(FABCBuffer->GetABCText(), TQXRange(at, 0), Padded(tokens)));
    TextReplaceItems.append(item);
    TZvk4ABCTextReplaceItems moves;
    if (Attachments_CanInsertBasicSymbol(I, int(tokens.size()), moves))
        TextReplaceItems += moves;
    ProcessLyricLock_WhenInsertSymbol_Single(I, MeasureCountToInsert * MeterToInsert.FenZi, true, TextReplaceItems);
    return true;
}

bool TZvk4SimpleBuffer::CanInsertRestMeasures_FromLineIndex(int LineIndexToInsert, int MeasureCountToInsert,
                                                            bool bInsertToLineStart, bool bHideNote, bool bHideBarline,
                                                            TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Line_CheckIndex(LineIndexToInsert))
        return false;
    const TQXRange range = Line_GetBasicIndexRange(LineIndexToInsert);
    if (range.IsInvalidOrEmpty())
        return false;
    const int I = bInsertToLineStart ? range.StartIndex : range.GetEndIndex();
    return CanInsertRestMeasures_FromBasicIndex(I, MeasureCountToInsert, GetFinalMeterFromBasicIndex(I, true),
                                                bHideNote, bHideBarline, TextReplaceItems);
}

bool TZvk4SimpleBuffer::CanInsertHidedRestMeasures_FromCaret(TrecZvk4Selection& NewSelection,
                                                             TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    const int I = GetCaretRightPos();
    if (!CanInsertRestMeasures_FromBasicIndex(I, 1, GetFinalMeterFromBasicIndex(I, true), true, false,
                                              TextReplaceItems))
        return false;
    NewSelection.InitializeToEmpty(GetCaretLeftPos() + 1, true);
    return true;
}

bool TZvk4SimpleBuffer::CanInsertHidedRestMeasures_ToLineEnd_Caret(int MeasureCountToInsert,
                                                                   TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    return CanInsertRestMeasures_FromLineIndex(GetLineIndexOfCaret(), MeasureCountToInsert, false, true, true,
                                               TextReplaceItems);
}

bool TZvk4SimpleBuffer::CanInsertHidedRestMeasures_LetSameMeasureCountWithLastLine(
    int LineIndexToInsert, bool bInsertToLineStart, TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Line_CheckIndex(LineIndexToInsert))
        return false;
    const int previous = Line_FindPrevNonEmptyLine(LineIndexToInsert - 1, true);
    if (!Line_CheckIndex(previous) ||
        GetPageIndexFromLineIndex(previous) != GetPageIndexFromLineIndex(LineIndexToInsert))
        return false;
    const int missing = Line_GetMeasureCount(previous) - Line_GetMeasureCount(LineIndexToInsert);
    if (missing <= 0)
        return false;
    return CanInsertRestMeasures_FromLineIndex(LineIndexToInsert, missing, bInsertToLineStart, true, true,
                                               TextReplaceItems);
}

bool TZvk4SimpleBuffer::CanInsertRestMeasuresToFitMeasureCount_FromLineIndex(
    int ALineIndex, int MeasureCountPerLine, int& RestMeasuresCountToInsert,
    TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    RestMeasuresCountToInsert = 0;
    if (!Line_CheckIndex(ALineIndex) || !Line_GetMeasureRange(ALineIndex).IsValid())
        return false;
    RestMeasuresCountToInsert = MeasureCountPerLine - Line_GetMeasureCount(ALineIndex);
    if (RestMeasuresCountToInsert <= 0)
        return false;
    return CanInsertRestMeasures_FromLineIndex(ALineIndex, RestMeasuresCountToInsert, false, true, true,
                                               TextReplaceItems);
}

// --- multi-measure rests -------------------------------------------------------------------------

bool TZvk4SimpleBuffer::CanInsertMultiMeasureLongRest(int InsertPos, const TrecMultiMeasureLongRestData& Data,
                                                      TQXRange& BasicIndexRangeForInsert,
                                                      TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    BasicIndexRangeForInsert = TQXRange::Invalid();
    const int I = InsertPos;
    bool bLead = false;
    bool bTrail = true;
    if (!FABCBuffer || Data.MeasureCount <= 0 || !RestInsertPlace(*this, I, false, bLead, bTrail))
        return false;
    const QString core = RestCore(Data.Meter);
    if (core.isEmpty())
        return false;
    const float coef = Data.GetAWCoef();
    const QString rest = core + CoefGroup(coef, true);
    const QString innerBarline = QStringLiteral("|") + CoefGroup(coef, true);
    const QString outerBarline = QStringLiteral("|") + CoefGroup(1.0f, false);
    const QString bracketGroup = CoefGroup(1.0f, Data.bHideYuanKuoHao);
    const bool bBrackets = Data.bAddYuanKuoHao;

    QStringList body;
    int restCount = 0;
    for (int m = 0; m < Data.MeasureCount; ++m)
    {
        for (int r = 0; r < Data.Meter.FenZi; ++r)
        {
            body << rest;
            ++restCount;
        }
        if (m < Data.MeasureCount - 1)
            body << innerBarline;
    }
    // The last rest leaves room before what follows.
    const int lastRest = body.size() - 1;
    body[lastRest] = core + CoefGroup(1.3f, true);

    QStringList tokens;
    if (bLead)
        tokens << outerBarline;
    if (bBrackets)
        tokens << QStringLiteral("(") + bracketGroup;
    tokens += body;
    if (bBrackets)
        tokens << QStringLiteral(")") + bracketGroup;
    if (bTrail)
        tokens << outerBarline;

    const int at = GetABCTextInsertPosFromBasicIndex(I);
    if (at < 0)
        return false;
    TrecZvk4ABCTextReplaceItem item;
    item.InitializeForInsert(at, VoiceText_FitToPlace(FABCBuffer->GetABCText(), TQXRange(at, 0), Padded(tokens)));
    TextReplaceItems.append(item);
    const int front = (bLead ? 1 : 0) + (bBrackets ? 1 : 0);
    BasicIndexRangeForInsert = TQXRange(I + front, int(body.size()));
    TZvk4ABCTextReplaceItems moves;
    if (Attachments_CanInsertBasicSymbol(I, int(tokens.size()), moves))
        TextReplaceItems += moves;
    ProcessLyricLock_WhenInsertSymbol_Single(I, restCount, true, TextReplaceItems);
    return true;
}

bool TZvk4SimpleBuffer::CanInsertMultiMeasureLongRest_Caret(const TrecMultiMeasureLongRestData& Data,
                                                            TQXRange& BasicIndexRangeForInsert,
                                                            TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    const int I = GetCaretRightPos();
    TrecMultiMeasureLongRestData data = Data;
    data.Meter = GetFinalMeterFromBasicIndex(I, true);
    return CanInsertMultiMeasureLongRest(I, data, BasicIndexRangeForInsert, TextReplaceItems);
}

// --- long rests and inside-measure symbols -------------------------------------------------------

bool TZvk4SimpleBuffer::InsideMeasureSymbol_CanAdd_BasicIndex(int ABasicIndex, int AType, float ALength,
                                                              const QString& AText, float OffsetCoefX,
                                                              float OffsetCoefY,
                                                              TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Basic_CheckIndex(ABasicIndex) || !Basic_GetSymbol(ABasicIndex))
        return false;
    TrecZvk4SectionItem_Attachments Item;
    Item.InitializeToText(QString(), fuAttachText1, OffsetCoefX, OffsetCoefY, 1.0f, 1.0f,
                          TZvk4AttachmentsOcupyTypes());
    Item.Text.SetABCTextFromEscapedText(InsideMeasureText(AType, ALength, AText));
    TrecZvk4ABCTextReplaceItem item;
    if (!CanEditAttachText(setAdd, ABasicIndex, -1, Item, item))
        return false;
    TextReplaceItems.append(item);
    return true;
}

bool TZvk4SimpleBuffer::LongRest_CanAdd_NewMethod_2(int ABasicIndex, float ALength, const QString& AText,
                                                    float OffsetCoefX, float OffsetCoefY,
                                                    TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    return InsideMeasureSymbol_CanAdd_BasicIndex(ABasicIndex, 0, ALength, AText, OffsetCoefX, OffsetCoefY,
                                                 TextReplaceItems);
}

bool TZvk4SimpleBuffer::_InsideMeasureSymbol_CanAdd_Range(const TQXRange& ABasicIndexRange, int AType,
                                                          const QString& AText, bool bHide, bool bZoomLength,
                                                          TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (ABasicIndexRange.IsInvalidOrEmpty() || !Basic_CheckIndex(ABasicIndexRange.StartIndex) ||
        !Basic_CheckIndex(ABasicIndexRange.GetEndIndex()) ||
        !Line_IsAtSameLine_FromBasicIndexRange(ABasicIndexRange))
        return false;
    TZvk4Symbol* first = Basic_GetSymbol(ABasicIndexRange.StartIndex);
    TZvk4Symbol* last = Basic_GetSymbol(ABasicIndexRange.GetEndIndex());
    if (!first || !last)
        return false;
    const float left = first->BoundsWithPos().X;
    const float right = last->BoundsWithPos().GetRight();
    const float middle = 0.5f * (left + right);
    int anchor = ABasicIndexRange.StartIndex;
    float nearest = std::fabs(first->Pos().X - middle);
    for (int i = ABasicIndexRange.StartIndex + 1; i <= ABasicIndexRange.GetEndIndex(); ++i)
    {
        const TZvk4Symbol* s = Basic_GetSymbol(i);
        if (!s)
            continue;
        const float distance = std::fabs(s->Pos().X - middle);
        if (distance < nearest)
        {
            nearest = distance;
            anchor = i;
        }
    }
    float length = right - left;
    if (bZoomLength)
    {
        const float zoom = Line_GetZoomFactor(GetLineIndexFromBasicIndex(anchor));
        if (zoom > 1.0f)
            length /= zoom;
    }
    length = std::max(length, cMinInsideMeasureLength);
    const float offsetX = WorldToCoef_X(middle - Basic_GetSymbol(anchor)->Pos().X);
    if (!InsideMeasureSymbol_CanAdd_BasicIndex(anchor, AType, length, AText, offsetX, -0.5f, TextReplaceItems))
        return false;
    if (bHide)
    {
        TZvk4ABCTextReplaceItems hide;
        if (CanChangeHideLevel_Range(ABasicIndexRange, TrecSymbolHideLevel::CreateAll(), hide))
            TextReplaceItems += hide;
    }
    return true;
}

bool TZvk4SimpleBuffer::LongRest_CanAdd_Range_2(const TQXRange& ABasicIndexRange, const QString& AText,
                                                TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    return _InsideMeasureSymbol_CanAdd_Range(ABasicIndexRange, 0, AText, true, false, TextReplaceItems);
}

bool TZvk4SimpleBuffer::LongRest_CanAdd_BasicIndex(int ABasicIndex, const QString& AText,
                                                   TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Basic_CheckIndex(ABasicIndex))
        return false;
    return LongRest_CanAdd_Range_2(Measure_GetBasicIndexRange_NoBarline(GetMeasureIndexFromBasicIndex(ABasicIndex)),
                                   AText, TextReplaceItems);
}

bool TZvk4SimpleBuffer::LongRest_CanAdd_CaretOrSelection(const QString& AText,
                                                         TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                         TrecZvk4Selection& NewSelection) const
{
    TextReplaceItems.clear();
    if (!Highlight_IsEmpty())
        return false;
    if (Selection_IsEmpty())
    {
        if (!LongRest_CanAdd_BasicIndex(GetCaretEditPos(), AText, TextReplaceItems))
            return false;
        NewSelection = Selection_Get();
        return true;
    }
    if (!LongRest_CanAdd_Range_2(Selection_GetBasicRange(), AText, TextReplaceItems))
        return false;
    NewSelection = Selection_GetEmpty();
    return true;
}

bool TZvk4SimpleBuffer::InsideMeasureSymbol_CanAdd_Range(const TQXRange& ABasicIndexRange, int AType,
                                                         const QString& AText, bool bHide,
                                                         TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    return _InsideMeasureSymbol_CanAdd_Range(ABasicIndexRange, AType, AText, bHide, true, TextReplaceItems);
}

bool TZvk4SimpleBuffer::InsideMeasureSymbol_CanAdd_Measure(int AMeasureIndex, int AType, const QString& AText,
                                                           bool bHide, TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Measure_CheckIndex(AMeasureIndex))
        return false;
    TQXRange range = Measure_GetBasicIndexRange_NoBarline(AMeasureIndex);
    if (range.Length > 0 && Basic_IsMeter(range.StartIndex))
        range = TQXRange(range.StartIndex + 1, range.Length - 1);
    return InsideMeasureSymbol_CanAdd_Range(range, AType, AText, bHide, TextReplaceItems);
}

bool TZvk4SimpleBuffer::InsideMeasureSymbol_CanAdd_Caret(int AType, const QString& AText, bool bHide,
                                                         TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Selection_IsEmpty())
        return false;
    return InsideMeasureSymbol_CanAdd_Measure(GetMeasureIndexOfCaret(), AType, AText, bHide, TextReplaceItems);
}
