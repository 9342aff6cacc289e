// The checks before lines, paragraphs and parts are aligned into systems, read through the
// messages their results build.

#include "tests/editing/EditDocFixture.h"
#include "tests/model/MusicFontEnvironment.h"

#include "model/TZvk4AlignLinesErrorsInfo.h"
#include "model/TZvk4AlignParagraphErrorsInfo.h"
#include "model/TrecCheckResultForParagraphesToSystems.h"
#include "model/TrecCheckResult_AlignSystemLines.h"

#include <gtest/gtest.h>

namespace
{

// Selects the lines First .. First + Count - 1.
void SelectLines(TEditDoc& D, int First, int Count)
{
    TrecZvk4Selection S;
    // TQXRange(First, Count) takes a length as its second argument, unlike TQXRange::Create2,
    // which takes the last index.
    S.InitializeFromBasicIndexRange(D->GetBasicIndexRangeFromLineRange(TQXRange(First, Count)));
    D->Selection_Set(S);
}

// FirstLine and LineCount count laid-out lines from 0, not entries of Voice: an entry that wraps
// takes up several lines. An empty Message means that the check must pass.
struct TCase
{
    const char* Name;
    QStringList Voice;
    int FirstLine;
    int LineCount;
    QString Message;
};

// Too few non-empty lines, an empty first line and a selection over two pages all give this one
// text, so a match does not tell which of them was found.
const QString cGeneral = QStringLiteral("请选中声部组内各行(至少2行).\r\n\r\n假设有4个声部，请选中4行.\r\n\r\n"
                                        "同时需要注意：选区开头不能是空行，并且选区不能跨页！\r\n");
// A measure wider than the line breaks the paragraph before it: its first line has no return.
const QString cWrapped = QStringLiteral("1 2 3 4 | 5{C:200} 6 7 1 | $");

} // namespace

// Other cases in this file rely on where these texts wrap and break pages. If the layout changes,
// this test fails too and points to the cause, rather than leaving only puzzling message
// differences.
TEST(AlignChecksTest, FixturesAreLaidOutAsTheCasesAssume)
{
    // Two voice entries become three lines, because the first one wraps before its wide second
    // measure.
    const TEditDoc W({cWrapped, QStringLiteral("1 2 3 4 | $")});
    ASSERT_EQ(W->Line_GetCount(), 3);
    EXPECT_FALSE(W->Line_IsWithReturn(0));
    EXPECT_TRUE(W->Line_IsWithReturn(1));
    EXPECT_EQ(W->Line_GetMeasureCount(1), 1);

    // The return with these arguments sends the next line to another page, which the page-crossing
    // cases need.
    const TEditDoc P({QStringLiteral("1 2 3 4 | $(False,0.00,1.00,True)"), QStringLiteral("1 2 3 4 | $")});
    EXPECT_NE(P->GetPageIndexFromLineIndex(0), P->GetPageIndexFromLineIndex(1));
}

// Only one message comes out even when several errors are present. The two-page case also has 1
// measure against 2, yet it must give the general text, so the order of the checks is part of what
// is tested.
TEST(AlignChecksTest, SelectedLinesGiveTheFirstMessageThatApplies)
{
    // Messages count from 1, both within the selection and within the document. In the duration
    // case the unselected first line holds measure 1 and the next line measures 2 and 3, so the
    // second measures of the two selected lines are numbers 3 and 5 of the document. Their
    // lengths, 4.0 and 3.0 beats, are what differs.
    const TCase Cases[] = {
        {"one non-empty line", {"1 2 3 4 | $", "$"}, 0, 2, cGeneral},
        {"the first line empty", {"$", "1 2 3 4 | $", "5 6 7 1 | $"}, 0, 3, cGeneral},
        {"two pages, measure counts differing too",
         {"1 2 3 4 | $(False,0.00,1.00,True)", "5 6 7 1 | 2 2 2 2 | $"}, 0, 2, cGeneral},
        {"a justified paragraph", {"1 2 3 4 | $(True)", "5 6 7 1 | $"}, 0, 2,
         "错误：选区内存在两端对齐的段落.\r\n\r\n注意：“两端对齐”按钮一定要松开(快捷键是F10).\r\n"},
        {"measure counts", {"1 1 1 1 | $", "1 2 3 4 | $", "5 6 7 1 | 2 2 2 2 | $"}, 1, 2,
         "错误：选区内各行的小节数量不完全相同.\r\n详细信息：\r\n1#: 选区内第1行(总第2行)，其小节数量：1个.\r\n"
         "2#: 选区内第2行(总第3行)，其小节数量：2个.\r\n"},
        {"measure durations", {"1 1 1 1 | $", "1 2 3 4 | 5 6 7 1 | $", "1 2 3 4 | 5 6 7 | $"}, 1, 2,
         "错误：选区内各行的对应小节时值不同.\r\n详细信息：\r\n"
         "1#: 选区内第1行第2小节(总第2行，第3小节)，其小节总时值为：4.0拍.\r\n"
         "2#: 选区内第2行第2小节(总第3行，第5小节)，其小节总时值：3.0拍.\r\n"},
        {"start symbols", {"2/4 1 2 | $", "1 2 | $"}, 0, 2,
         "错误：选区内各行的行首符号的类型不完全相同(应当都是音符，或者都是拍号，或者都是圆括号，之类).\r\n"
         "详细信息：\r\n1#: 选区内第1行(总第1行)，其行首符号类型：拍号.\r\n"
         "2#: 选区内第2行(总第2行)，其行首符号类型：音符.\r\n"},
        {"a selected line without a return", {cWrapped, "1 2 3 4 | $"}, 0, 2,
         "错误：选区内各行，至少有一行的行末没有回车符号.\r\n\r\n多声部谱要求每行的行末都要有回车符号.\r\n"
         "详细信息：\r\n选区内第1行(总第1行)，其行末没有回车符号.\r\n"},
        {"the line above without a return", {cWrapped, "1 2 3 4 | $"}, 1, 2,
         "错误：选区开头的前一行，其行末没有回车符号.\r\n\r\n"
         "多声部谱要求每行的行末都要有回车，并且选区前一行的行末也要有回车符号.\r\n"},
        {"no barline at a line end", {"1 2 3 4 | $", "1 2 3 4 $"}, 0, 2,
         "错误：选区内各行，至少有一行的行末没有小节线.\r\n\r\n多声部谱要求每行的行末都要有小节线.\r\n"
         "详细信息：\r\n选区内第2行(总第2行)，其行末没有小节线.\r\n"},
        {"lines that fit", {"1 2 3 4 | 5 6 7 1 | $", "3 3 3 3 | 5- 5 5 | $"}, 0, 2, ""},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TEditDoc D(c.Voice);
        SelectLines(D, c.FirstLine, c.LineCount);
        const TZvk4AlignLinesErrorsInfo Info = D->CheckBeforeAlignLines_Selection(true);
        EXPECT_EQ(Info.GetErrorsMessage(), c.Message);
        // Flags and text must agree: an error without a message fails here, and so does a message
        // without an error.
        EXPECT_EQ(Info.IsEmpty(), c.Message.isEmpty());
    }
}

TEST(AlignChecksTest, LineChecksRecordWhereTheyFailed)
{
    TEditDoc D({"1 1 1 1 | $", "1 2 3 4 | 5 6 7 1 | $", "1 2 3 4 | 5 6 7 | $"});
    int LineCount = 0;
    int MeasureCount = 0;
    // The same Info goes through several calls below. As each result is compared with exactly one
    // flag, a check must also drop whatever the call before it had set.
    TZvk4AlignLinesErrorsInfo Info;
    EXPECT_FALSE(D->CheckBeforeAlignLines_Lines({1, 2}, LineCount, MeasureCount, Info));
    // Both counts are filled in although the check fails, as the lines agree on 2 measures and
    // differ only in duration.
    EXPECT_EQ(LineCount, 2);
    EXPECT_EQ(MeasureCount, 2);
    const TZvk4AlignLinesErrorItem_NotSameMeasureDVSum& d = Info.Data_NotSameMeasureDVSum;
    EXPECT_EQ(Info.Types, TZvk4AlignLinesErrors().set(alrNotSameMeasureDVSum));
    EXPECT_EQ(d.Measure_WithinDocument_One, 2);
    EXPECT_EQ(d.Measure_WithinDocument_Another, 4);
    EXPECT_FLOAT_EQ(d.DVSum_Another, 3.0f);

    // No lines, and one line only.
    EXPECT_FALSE(D->CheckBeforeAlignLines_Lines({}, LineCount, MeasureCount, Info));
    EXPECT_EQ(Info.Types, TZvk4AlignLinesErrors().set(alrNoSelection));
    EXPECT_FALSE(D->CheckBeforeAlignLines_Lines({1}, LineCount, MeasureCount, Info));
    EXPECT_EQ(Info.Types, TZvk4AlignLinesErrors().set(alrNoEnoughLines));

    // The line a return is missing at: in the selection, or the selection's first line when the
    // line above it has none.
    const TEditDoc W({cWrapped, "1 2 3 4 | $"});
    EXPECT_FALSE(W->CheckBeforeAlignLines_Lines({0, 1, 2}, LineCount, MeasureCount, Info));
    EXPECT_EQ(Info.Types, TZvk4AlignLinesErrors().set(alrExistsLinesNoReturn_InSelection));
    EXPECT_EQ(Info.Data_NoReturn.Line_WithinDocument, 0);
    EXPECT_FALSE(W->CheckBeforeAlignLines_Lines({1, 2}, LineCount, MeasureCount, Info));
    EXPECT_EQ(Info.Types, TZvk4AlignLinesErrors().set(alrNoReturnAtLineAboveSelection));
    EXPECT_EQ(Info.Data_NoReturn.Line_WithinDocument, 1);
    EXPECT_EQ(Info.Data_NoReturn.Line_WithinSelection, 0);

    // Before reformatting only the selection, page and start-symbol errors count.
    TEditDoc Counts({"1 2 3 4 | $", "5 6 7 1 | 2 2 2 2 $"});
    // The second line has one measure too many and no barline at its end, so only the argument
    // decides whether this selection passes.
    SelectLines(Counts, 0, 2);
    EXPECT_TRUE(Counts->CheckBeforeAlignLines_Selection(false).IsEmpty());
    EXPECT_FALSE(Counts->CheckBeforeAlignLines_Selection(true).IsEmpty());
}

// This check collects its errors instead of stopping at the first: the case with both a missing
// barline and differing start symbols expects two messages, the barline's first. A wrapped
// paragraph is allowed up to two lines. In the three-line case the first paragraph fills three
// lines and the second one, hence the LineCount of 4.
TEST(AlignChecksTest, SelectedParagraphsListEveryError)
{
    const TCase Cases[] = {
        {"one paragraph", {"1 2 3 4 | $", "$"}, 0, 2, "选中的非空行(段)少于2个.\r\n"},
        {"two pages", {"1 2 3 4 | $(False,0.00,1.00,True)", "1 2 3 4 | $"}, 0, 2, "选区不能跨页.\r\n"},
        {"a paragraph of three lines", {"1 2 | 3{C:200} 4 | 5 6 | $", "1 2 | 3 4 | 5 6 | $"}, 0, 4,
         "某段行数超过2行.\r\n"},
        {"start symbol and end barline", {"2/4 1 2 | $", "1 2 $"}, 0, 2,
         "某行(段)末尾末没有小节线.\r\n各行(段)开头符号类型不同.\r\n"},
        {"measure counts", {"1 2 3 4 | $", "5 6 7 1 | 2 2 2 2 | $"}, 0, 2,
         "各行(段)小节数量不同.\r\n(也可能是选区前一行的末尾没有回车)"},
        {"measure durations", {"1 2 3 4 | $", "1 2 3 | $"}, 0, 2, "各行(段)对应小节时值不同.\r\n"},
        {"paragraphs that fit", {"1 2 3 4 | $", "5 6 7 1 | $"}, 0, 2, ""},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TEditDoc D(c.Voice);
        SelectLines(D, c.FirstLine, c.LineCount);
        TZvk4AlignParagraphErrorsInfo Info;
        EXPECT_EQ(D->CheckBeforeAlignParagraphes_FromSelection(Info), c.Message.isEmpty());
        EXPECT_EQ(Info.GetErrorsMessage(), c.Message);
    }
}

// The lists keep the separator after their last number, as in "1, 2, ", and the comparison is
// exact, so trimming it would fail. This check is also more lenient than
// CheckBeforeAlignLines_Selection: a single line passes, and so does a selection whose first line
// has no return, even though its second line holds 1 measure and its third 2.
TEST(AlignChecksTest, QuickCheckListsEndWithASeparator)
{
    const TCase Cases[] = {
        {"measure counts", {"1 2 3 4 | $", "5 6 7 1 | 2 2 2 2 | $"}, 0, 2,
         "多声部操作发现错误：各行小节数量不同。\r\n\r\n选区内共有2行，各行的小节数量分别是：\r\n1, 2, "},
        {"measure durations", {"1 2 3 4 | $", "5 6 7 | $"}, 0, 2,
         "多声部操作发现错误：各行对应小节时值不同。\r\n\r\n选区内各行第1小节的时值不同，具体数值分别是：\r\n"
         "4.00拍, 3.00拍, \r\n\r\n开启辅助信息，注意带有红色序号的小节。"},
        {"start symbols", {"2/4 1 2 | $", "1 2 | $"}, 0, 2,
         "多声部操作发现错误：各行的行首符号类型不同。\r\n\r\n选区内共有2行，各行的行首符号类型分别是：\r\n"
         "拍号, 音符, "},
        {"no barline at a line end", {"1 2 3 4 | $", "1 2 3 4 $"}, 0, 2,
         "多声部操作发现错误：第2行的行末缺少小节线。"},
        {"a line without a return passes", {cWrapped, "1 2 3 4 | 1 2 3 4 | $"}, 0, 3, ""},
        {"one line passes", {"1 2 3 4 | $"}, 0, 1, ""},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TEditDoc D(c.Voice);
        SelectLines(D, c.FirstLine, c.LineCount);
        const TrecCheckResult_AlignSystemLines Result = D->QuickCheck_AlignSystemLines_FromSelection();
        EXPECT_EQ(Result.GetErrMsg(), c.Message);
        EXPECT_EQ(Result.IsPassCheck(), c.Message.isEmpty());
    }

    // A duration difference is reported together with a missing barline.
    TEditDoc Both({"1 2 3 4 | $", "5 6 7 $"});
    SelectLines(Both, 0, 2);
    const TrecCheckResult_AlignSystemLines R = Both->QuickCheck_AlignSystemLines_FromSelection();
    EXPECT_TRUE(R.Has(alaslNotSameMeasureDVSum));
    EXPECT_TRUE(R.Has(alaslNoBarlineAtEnd));
    EXPECT_EQ(R.NoBarlineAtEnd_FirstLine, 1);
}

// Each refusal has its own code from 1 to 7, and -1 stands for no code. The codes and texts are
// both compared, so neither can be renumbered or reworded alone.
TEST(AlignChecksTest, PartsToFullScoreGiveTheirCodeAndMessage)
{
    using TResult = TZvk4SimpleBuffer::TrecCheckResultForParagraphesToSystems;
    // The brace's text has to name the symbol it hangs on. Building that location from basic index
    // 0 and letting it write itself keeps the text in step with the location format.
    TrecZvk4HorzLocation At;
    At.InitializeToAbsLocate_BasicIndex(0);
    const QString Brace = QStringLiteral("Brace%1(-2.20,-2.18) = ZhiKuoHao, Right, 22.1, []").arg(At.ToABCText());
    struct TPartsCase
    {
        const char* Name;
        QStringList Voice;
        QStringList Attachments;
        // Decides whether an empty paragraph is refused with code 3 or passed over; the same three
        // paragraphs are run both ways.
        bool bAllowEmpty;
        int Code;
        QString Message;
    };
    // In the duration case each paragraph has two measures, so the second measure of the second
    // paragraph is number 2 + 2 = 4 in the document, as its message says.
    const TPartsCase Cases[] = {
        {"one part", {"1 2 3 4 | $"}, {}, false, 1,
         "分谱合成总谱，要求选区内至少要有2个分谱(每个非空段落视做1个分谱)。\r\n\r\n"
         "敲回车键，将会插入回车符，将会强制换行，结束本段，开始新段。\r\n"
         "开启辅助信息，将会看到回车符(弯曲的蓝色箭头)。回车符必然位于行末。"},
        {"a braced system", {"1 2 3 4 | $", "1 2 3 4 | $"}, {Brace}, false, 2,
         "分谱合成总谱，要求选区内不能包含多声部。"},
        {"an empty paragraph", {"1 2 3 4 | $", "$", "1 2 3 4 | $"}, {}, false, 3,
         "分谱合成总谱，要求选区内不能包含空行。"},
        {"an empty paragraph allowed", {"1 2 3 4 | $", "$", "1 2 3 4 | $"}, {}, true, -1, ""},
        {"parts of 4 and 5 measures",
         {"1 2 3 4 | 1 2 3 4 | 1 2 3 4 | 1 2 3 4 | $", "1 2 3 4 | 1 2 3 4 | 1 2 3 4 | 1 2 3 4 | 1 2 3 4 | $"}, {},
         false, 4,
         "分谱合成总谱，要求选区内各段的小节数量相同。\r\n\r\n目前，选区内共有2个非空段落，将会视作2个分谱。\r\n"
         "各个分谱的小节数量分别是：4, 5, "},
        {"measure durations", {"1 2 3 4 | 5 6 7 1 | $", "1 2 3 4 | 5 6 7 | $"}, {}, false, 5,
         "分谱合成总谱，要求选区内各段的对应小节的时值相同。\r\n\r\n具体错误信息：\r\n"
         "选区内的第1段的第2小节(总第2小节)，其时值为4.00拍(4th)，\r\n"
         "而选区内的第2段的第2小节(总第4小节)，其时值为3.00拍(4th)。"},
        {"no barline at the end", {"1 2 3 4 | $", "1 2 3 4 $"}, {}, false, 6,
         "分谱合成总谱，要求选区内各段的末尾必须有小节线。"},
        {"start symbols", {"2/4 1 2 | $", "1 2 | $"}, {}, false, 7,
         "分谱合成总谱，要求选区内各段的开头符号必须是相同的类型(比如都是音符，或者都是拍号，之类)。"},
        {"parts that fit", {"1 2 3 4 | $", "5 6 7 1 | $"}, {}, false, -1, ""},
    };
    for (const TPartsCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        const TEditDoc D(c.Voice, c.Attachments);
        QList<int> Paragraphs;
        int FirstCount = -1;
        TResult Result;
        // The return value has to be true exactly when no error code is expected.
        EXPECT_EQ(D->ParagraphesToSystems_Check(TQXRange(0, D->Paragraph_GetCount()), c.bAllowEmpty, Paragraphs,
                                                FirstCount, Result),
                  c.Code < 0);
        EXPECT_EQ(Result.ErrorCode, c.Code);
        EXPECT_EQ(Result.GetErrorMessage(), c.Message);
    }

    // A bad range is refused with nothing filled in.
    const TEditDoc D({"1 2 3 4 | $"});
    // Filled with a stray value on purpose, so that the check for an empty list proves that the
    // call clears it even when it refuses.
    QList<int> Paragraphs{7};
    int FirstCount = 3;
    TResult Result;
    EXPECT_FALSE(D->ParagraphesToSystems_Check(TQXRange(0, 5), false, Paragraphs, FirstCount, Result));
    // A bad range returns false but leaves the code at -1, the same as a pass. A caller therefore
    // has to look at the return value and cannot rely on the code or the message alone.
    EXPECT_EQ(Result.ErrorCode, -1);
    EXPECT_TRUE(Paragraphs.isEmpty());
    EXPECT_TRUE(Result.GetErrorMessage().isEmpty());
}
