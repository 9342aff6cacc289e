/*
 * Turns the stored rule check results into the health report: numbered text lines, a finding count
 * and a penalty score for each of four check types. One function builds the list for a type, and
 * the count, score, text and click queries all run it again and keep the part they need. Since a
 * clicked row is resolved by repeating the same walk, the order of the findings is what ties a row
 * to its error. No rule is checked here, so the result arrays must be up to date before a query.
 * The grand total adds up the four types and picks a verdict by score.
 */
#include "model/TZvk4SimpleBuffer.h"

#include <QStringList>

namespace
{

// The numbered lines of one check type, with the finding a picked line stands for.
class THealthList
{
public:
    // AItemIndexClicked is the zero-based row of a finding; a negative value means that no row is
    // to be resolved.
    THealthList(int AItemIndexClicked) : FClicked(AItemIndexClicked) {}

    // ALine holds "%N" for the line number, then the numbers of the finding in order.
    void Add(const QString& ALine, int AScore, TZvk4RulesCheckResult_ErrorID AID, int AItemIndex)
    {
        ++Count;
        Scores += AScore;
        // ALine arrives with its own numbers already filled in, and only the running number is put
        // in front. It is padded to two digits: 7 gives #07, while 123 gives #123.
        Lines.append(QStringLiteral("#%1").arg(Count, 2, 10, QLatin1Char('0')) + ALine);
        // Count is already raised and starts at 1, so row 2 is matched by the third call. What is
        // kept is the error kind and the index in that kind's own result array, since the row
        // number means nothing outside this list.
        if (FClicked >= 0 && ErrorID == rcreNone && Count == FClicked + 1)
        {
            ErrorID = AID;
            ErrorItemIndex = AItemIndex;
        }
    }
    // Must follow the last Add, as it writes the totals. With findings it adds an empty line and a
    // summary, without any a single all-clear line. These are not included in Count, so three
    // findings give five lines, and a click on a closing line resolves to no error.
    void Finish()
    {
        if (Count > 0)
        {
            Lines.append(QString());
            Lines.append(QStringLiteral("合计%1条，%2分").arg(Count).arg(Scores));
        }
        else
            Lines.append(QStringLiteral("正常."));
    }

    int Count = 0;
    int Scores = 0;
    // These two keep their initial values unless the picked row is reached, so rcreNone with -1
    // tells the caller that nothing was hit.
    TZvk4RulesCheckResult_ErrorID ErrorID = rcreNone;
    int ErrorItemIndex = -1;
    QStringList Lines;

private:
    int FClicked;
};

// The score appears here only as text; the caller must pass the same value to Add for the sum.
// AText is inserted first and the later arg calls search the whole string again, so it must not
// contain a percent sign followed by a digit. A number of 5 and a score of 10 end the line with
// "(5) +10".
QString Numbered(const QString& AText, int ANumber, int AScore)
{
    return QStringLiteral(" %1. (%2) +%3").arg(AText).arg(ANumber).arg(AScore);
}

QString Numbered2(const QString& AText, int A, int B, int AScore)
{
    return QStringLiteral(" %1. (%2,%3) +%4").arg(AText).arg(A).arg(B).arg(AScore);
}

} // namespace

// Each branch adds its findings in a fixed order, and that order is also the row numbering seen by
// the user. Moving a block changes which error a given row resolves to, for text and click alike,
// as both come from this one walk.
QStringList TZvk4SimpleBuffer::HealthCheckup_GetResultFromType(int CheckType, int& ItemsCount, int& Scores,
                                                               int ItemIndexClicked,
                                                               TZvk4RulesCheckResult_ErrorID& ErrorID,
                                                               int& ErrorItemIndex) const
{
    THealthList L(ItemIndexClicked);
    // Lists only the measures of one severity, so the same array is walked once per severity and
    // each group can have its own place and score. The index k passed on is the position in the
    // full array, not within the filtered group. Indexes that no longer name a measure are left
    // out.
    auto MeasureLines = [&](TZvk4DVErrorType AType, const QString& AText, int AScore) {
        for (int k = 0; k < RulesCheckResult_ErrorArray_MeasureDVSum.size(); ++k)
        {
            const int m = RulesCheckResult_ErrorArray_MeasureDVSum.at(k);
            if (Measure_CheckIndex(m) && MeasureInfoArray.at(m).ErrorType == AType)
                L.Add(Numbered(AText, m + 1, AScore), AScore, rcreMeasureDVSum, k);
        }
    };
    switch (CheckType)
    {
    // These results are plain flags with at most one finding each, hence the item index 0.
    case 0:
        if (RulesCheckResult_Error_TitleBlock_SongNameScatterAlign)
            L.Add(QStringLiteral(" 警告:标题(曲名)没有分散对齐！ +5"), 5, rcreTitleBlock_SongNameScatterAlign, 0);
        if (RulesCheckResult_Error_TitleBlock_KeyAndMeters)
            L.Add(QStringLiteral(" 调号拍号不规范！ +50"), 50, rcreTitleBlock_KeyAndMeters, 0);
        if (RulesCheckResult_Error_TitleBlock_Tempo)
            L.Add(QStringLiteral(" 速度表情不规范！ +10"), 10, rcreTitleBlock_Tempo, 0);
        break;
    case 1:
        for (int k = 0; k < RulesCheckResult_ErrorArray_SystemDuration.size(); ++k)
        {
            const auto& r = RulesCheckResult_ErrorArray_SystemDuration.at(k);
            L.Add(QStringLiteral(" 多声部时值不对应。 (%1) +%2").arg(r.SystemLineIndex + 1).arg(r.GetScore()), r.GetScore(),
                  rcreSystemDuration, k);
        }
        // Severe duration errors come near the top, while the two milder severities follow after
        // the arcs. The scores fall from 50 to 10 to 1 accordingly.
        MeasureLines(detBigError, QStringLiteral("小节时值严重错误"), 50);
        for (int k = 0; k < RulesCheckResult_ErrorArray_Barline.size(); ++k)
        {
            const auto& r = RulesCheckResult_ErrorArray_Barline.at(k);
            L.Add(Numbered(QStringLiteral("小节线：") + r.GetDescript(), r.SymbolIndex, r.GetScore()), r.GetScore(),
                  rcreBarline, k);
        }
        for (int k = 0; k < RulesCheckResult_ErrorArray_Note.size(); ++k)
        {
            const auto& r = RulesCheckResult_ErrorArray_Note.at(k);
            L.Add(QLatin1Char(' ') + r.GetDescription(), r.GetScore(), rcreInterval, k);
        }
        for (int k = 0; k < RulesCheckResult_ErrorArray_Arc.size(); ++k)
            L.Add(Numbered(QStringLiteral("连线(弧线)用法错误"), RulesCheckResult_ErrorArray_Arc.at(k).SymbolIndex, 10),
                  10, rcreArc, k);
        MeasureLines(detError, QStringLiteral("小节时值不匹配"), 10);
        MeasureLines(detMaybe, QStringLiteral("小节时值模糊匹配"), 1);
        for (int k = 0; k < RulesCheckResult_ErrorArray_AccompMarker.size(); ++k)
        {
            const auto& r = RulesCheckResult_ErrorArray_AccompMarker.at(k);
            L.Add(Numbered(QStringLiteral("过门圆括号不匹配"), r.SymbolIndex + 1, r.GetScore()), r.GetScore(),
                  rcreAccompMarker, k);
        }
        for (int k = 0; k < RulesCheckResult_ErrorArray_PitchAccidental.size(); ++k)
        {
            const auto& r = RulesCheckResult_ErrorArray_PitchAccidental.at(k);
            L.Add(Numbered(QStringLiteral("存在#3/b4/#7/b1"), r.SymbolIndex + 1, r.GetScore()), r.GetScore(),
                  rcrePitchAccidental, k);
        }
        break;
    case 2:
        // The stored value is itself the penalty, and zero or less means there is nothing to
        // report.
        if (RulesCheckResult_Error_Lyric_VerseSizeSocre > 0)
            L.Add(QStringLiteral(" 平均每段歌词字符数量太少！ +%1").arg(RulesCheckResult_Error_Lyric_VerseSizeSocre),
                  RulesCheckResult_Error_Lyric_VerseSizeSocre, rcreLyircVerseTooSmall, 0);
        for (int k = 0; k < RulesCheckResult_ErrorArray_LyricOverlap.size(); ++k)
        {
            const auto& r = RulesCheckResult_ErrorArray_LyricOverlap.at(k);
            L.Add(Numbered2(QStringLiteral("歌词段落重叠"), r.VerseIndex1 + 1, r.VerseIndex2 + 1, 50), 50,
                  rcreLyricOverlap, k);
        }
        for (int k = 0; k < RulesCheckResult_ErrorArray_LyricVerseCount.size(); ++k)
        {
            const auto& r = RulesCheckResult_ErrorArray_LyricVerseCount.at(k);
            L.Add(Numbered(QStringLiteral("歌词段落数量异常"), r.VerseIndex + 1, r.GetScore()), r.GetScore(),
                  rcreLyricVerseCount, k);
        }
        // This array holds bare indexes without a score of their own, so a fixed 10 is charged for
        // each.
        for (int k = 0; k < RulesCheckResult_ErrorArray_LyricLocate.size(); ++k)
            L.Add(Numbered(QStringLiteral("歌词对位错误"), RulesCheckResult_ErrorArray_LyricLocate.at(k) + 1, 10), 10,
                  rcreLyricLocate, k);
        break;
    // The findings of this type bring their own scores. Lines, braces and the like that also
    // supply a full description are added without Numbered, which would append a second number and
    // score.
    case 3:
        for (int k = 0; k < RulesCheckResult_ErrorArray_Line.size(); ++k)
        {
            const auto& r = RulesCheckResult_ErrorArray_Line.at(k);
            L.Add(QLatin1Char(' ') + r.GetDescription(), r.GetScore(), rcreLine, k);
        }
        for (int k = 0; k < RulesCheckResult_ErrorArray_AttachSymbolFullOverlay.size(); ++k)
        {
            const auto& r = RulesCheckResult_ErrorArray_AttachSymbolFullOverlay.at(k);
            L.Add(Numbered2(QStringLiteral("附属符号完全重合"), r.AttachIndex1 + 1, r.AttachIndex2 + 1, r.GetScore()),
                  r.GetScore(), rcreAttachSymbolFullOverlay, k);
        }
        for (int k = 0; k < RulesCheckResult_ErrorArray_OutOfPageLayout_AttachSymbol.size(); ++k)
        {
            const auto& r = RulesCheckResult_ErrorArray_OutOfPageLayout_AttachSymbol.at(k);
            L.Add(Numbered(QStringLiteral("附属符号超出版心"), r.SymbolIndex + 1, r.GetScore()), r.GetScore(),
                  rcreOutOfPageLayout_AttachSymbol, k);
        }
        for (int k = 0; k < RulesCheckResult_ErrorArray_OutOfPageLayout_PageSymbol.size(); ++k)
        {
            const auto& r = RulesCheckResult_ErrorArray_OutOfPageLayout_PageSymbol.at(k);
            L.Add(Numbered(QStringLiteral("页面符号超出版心"), r.SymbolIndex + 1, r.GetScore()), r.GetScore(),
                  rcreOutOfPageLayout_PageSymbol, k);
        }
        for (int k = 0; k < RulesCheckResult_ErrorArray_TooFar.size(); ++k)
        {
            const auto& r = RulesCheckResult_ErrorArray_TooFar.at(k);
            L.Add(Numbered(QStringLiteral("附属符号偏离太远"), r.SymbolIndex + 1, r.GetScore()), r.GetScore(), rcreTooFar,
                  k);
        }
        for (int k = 0; k < RulesCheckResult_ErrorArray_SystemAlign.size(); ++k)
        {
            const auto& r = RulesCheckResult_ErrorArray_SystemAlign.at(k);
            L.Add(Numbered(QStringLiteral("多声部没有节拍对齐"), r.SystemLineIndex + 1, r.GetScore()), r.GetScore(),
                  rcreSystemAlign, k);
        }
        for (int k = 0; k < RulesCheckResult_ErrorArray_Brace.size(); ++k)
        {
            const auto& r = RulesCheckResult_ErrorArray_Brace.at(k);
            L.Add(QLatin1Char(' ') + r.GetDescription(), r.GetScore(), rcreBracePos, k);
        }
        for (int k = 0; k < RulesCheckResult_ErrorArray_FangZi.size(); ++k)
        {
            const auto& r = RulesCheckResult_ErrorArray_FangZi.at(k);
            L.Add(Numbered(QStringLiteral("同一行内的房子之间没有对齐"), r.LineIndex + 1, r.GetScore()), r.GetScore(),
                  rcreFangZi, k);
        }
        break;
    // An unknown type adds nothing and so reads like a type without findings: the all-clear line,
    // count 0 and score 0.
    default:
        break;
    }
    L.Finish();
    // All four outputs are written on every call, so callers need not reset them. Without a picked
    // row the error pair is rcreNone and -1.
    ItemsCount = L.Count;
    Scores = L.Scores;
    ErrorID = L.ErrorID;
    ErrorItemIndex = L.ErrorItemIndex;
    return L.Lines;
}

QStringList TZvk4SimpleBuffer::HealthCheckup_GetResultStringsFromType(int CheckType) const
{
    int Count = 0, Scores = 0, Index = -1;
    TZvk4RulesCheckResult_ErrorID ID = rcreNone;
    return HealthCheckup_GetResultFromType(CheckType, Count, Scores, -1, ID, Index);
}

// Counts findings only; the number of strings returned for the same type is larger by the closing
// lines.
int TZvk4SimpleBuffer::HealthCheckup_GetResultItemsCountFromType(int CheckType) const
{
    int Count = 0, Scores = 0, Index = -1;
    TZvk4RulesCheckResult_ErrorID ID = rcreNone;
    HealthCheckup_GetResultFromType(CheckType, Count, Scores, -1, ID, Index);
    return Count;
}

int TZvk4SimpleBuffer::HealthCheckup_GetResultScoresFromType(int CheckType) const
{
    int Count = 0, Scores = 0, Index = -1;
    TZvk4RulesCheckResult_ErrorID ID = rcreNone;
    HealthCheckup_GetResultFromType(CheckType, Count, Scores, -1, ID, Index);
    return Scores;
}

// ItemIndexClicked must be the zero-based row in the list of the same CheckType. A row past the
// last finding, such as the summary, gives rcreNone and -1.
void TZvk4SimpleBuffer::HealthCheckup_GetItemClickedInfoFromType(int CheckType, int ItemIndexClicked,
                                                                 TZvk4RulesCheckResult_ErrorID& ErrorID,
                                                                 int& ErrorItemIndex) const
{
    int Count = 0, Scores = 0;
    HealthCheckup_GetResultFromType(CheckType, Count, Scores, ItemIndexClicked, ErrorID, ErrorItemIndex);
}

int TZvk4SimpleBuffer::HealthCheckup_GetAllSymbolCount() const
{
    return Basic_GetCount() + Attach_GetCount() + PageBuffer_GetCount();
}

void TZvk4SimpleBuffer::HealthCheckup_GetAllItemsCountAndScores(int& ItemsCount, int& Scores,
                                                                QString& ShortDescription) const
{
    ItemsCount = 0;
    Scores = 0;
    // The bound matches cases 0 to 3 of the switch. A new check type has to be added here as well,
    // or its findings will be missing from the totals.
    for (int t = 0; t < 4; ++t)
    {
        int Count = 0, TypeScores = 0, Index = -1;
        TZvk4RulesCheckResult_ErrorID ID = rcreNone;
        HealthCheckup_GetResultFromType(t, Count, TypeScores, -1, ID, Index);
        ItemsCount += Count;
        Scores += TypeScores;
    }
    // The verdict depends on the score alone, and the symbol count merely picks between two
    // praises for a clean score. Each limit belongs to the band above it: 49 is still the mildest
    // remark, while a single severe measure error with its 50 already falls into the next band.
    if (Scores <= 0)
        ShortDescription = HealthCheckup_GetAllSymbolCount() < 20 ? QStringLiteral("横空出世，一尘不染")
                                                                  : QStringLiteral("完美无瑕，惊为天人");
    else if (Scores < 50)
        ShortDescription = QStringLiteral("璧玉微瑕，无伤大雅");
    else if (Scores < 100)
        ShortDescription = QStringLiteral("+ 偶有小恙，自行调理");
    else if (Scores < 200)
        ShortDescription = QStringLiteral("++ 病在肌肤，门诊吃药");
    else if (Scores < 500)
        ShortDescription = QStringLiteral("+++ 病在肠胃，住院治疗");
    else if (Scores < 1000)
        ShortDescription = QStringLiteral("++++ 病在骨髓，重症监护");
    else
        ShortDescription = QStringLiteral("+++++ 病入膏肓，千疮百孔");
}

// Uses the same test as the severe group in check type 1, so it is true exactly when that report
// has such a line, without building the report.
bool TZvk4SimpleBuffer::HealthCheckup_ExistsMeasureDurationBigError() const
{
    for (int m : RulesCheckResult_ErrorArray_MeasureDVSum)
        if (Measure_CheckIndex(m) && MeasureInfoArray.at(m).ErrorType == detBigError)
            return true;
    return false;
}

// Replaces the whole list, so rectangles marked for an earlier item disappear.
void TZvk4SimpleBuffer::HealthCheckup_PageRectArray_SetToSingleRect(const TrecZvk4RectAtPage& ARectAtPage)
{
    HealthCheckup_IndicatorForItemClicked_PageRectArray = {ARectAtPage};
}
