#include "document/TZvk4ABCBuffer.h"
#include "document/TrecZvk4HorzLocation.h"
#include "document/ZvkABCDocumentText.h"
#include "model/TZvk4SimpleBuffer.h"
#include "symbols/TZvk4SymbolAttachBrace.h"
#include "tests/support/AttachmentsDoc.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

using TDoc = TAttachmentsDoc;

const QString TwoParts = QStringLiteral("1 2 3 | 5- 3 | 2 1 2 | 3-- | $\r"
                                        "1,- 5, | 3,- 1, | 5,,- 7,, | 1,-- | $\r"
                                        "3 4 5 | 5- 3 | 2 3 2 | 1-- | ] $");

QString SystemLines(const TZvk4SimpleBuffer& M)
{
    QStringList s;
    for (const TQXRange& r : M.SystemLineRangeArray)
        s << QStringLiteral("%1..%2").arg(r.StartIndex).arg(r.GetEndIndex());
    return s.join(QLatin1Char(' '));
}

} // namespace

TEST(AttachmentsTest, BraceOfTheDocumentFormsOneSystemLineOfTwoParts)
{
    TDoc D(TwoParts, {QStringLiteral("Brace@1,1(-1.50,-0.50) = ZhiKuoHao, Right, 15.0, []")});
    ASSERT_EQ(D->Attach_GetCount(), 1);
    ASSERT_TRUE(D->Attach_IsAttachBrace(0));
    EXPECT_EQ(D->Attach_GetBasicIndex(0), 0);
    const TZvk4Symbol* Brace = D->Attach_GetSymbol(0);
    EXPECT_TRUE(Brace->CalcInfo.SymbolABCTextInfo.IsAttachments());
    EXPECT_EQ(Brace->CalcInfo.SymbolABCTextInfo.SectionAttachments_BufferIndex(), 0);
    const TGPPointF Offset = D->Attach_GetOffset(0);
    EXPECT_FLOAT_EQ(Offset.X, CoefToWorld_X(-1.5f));
    EXPECT_FLOAT_EQ(Offset.Y, CoefToWorld_Y(-0.5f));
    EXPECT_EQ(SystemLines(*D.Model), QStringLiteral("0..1 2..2"));
    EXPECT_EQ(D->System_GetBraceFromSystemLineIndex(0), 0);
}

TEST(AttachmentsTest, WithoutTheBraceEveryLineIsItsOwnSystem)
{
    // The same brace written with an unreadable occupancy is no item.
    TDoc D(TwoParts, {QStringLiteral("Brace@1,1(-1.50,-0.50) = ZhiKuoHao, Right, 15.0, FalseFalse")});
    EXPECT_EQ(D->Attach_GetCount(), 0);
    EXPECT_TRUE(D->IsSinglePart_BySystemLineRangeArray());
}

TEST(AttachmentsTest, ItemsAreBoundWhereTheirLocationsPoint)
{
    // Basic indices: 0 1 2 notes, 3 barline, 4 5 6 notes ("5 - 3"), 7 barline ... A run of
    // "/" from the first note counts that note as note 0 and lands on note k + 1.
    struct Case
    {
        const char* Location;
        int Basic; // -1: no symbol
    };
    const Case Cases[] = {
        {"@1,1", 0}, {"@1,3", 2}, {"@2,1", 4}, {"@1,4", 4}, {"@1R", 3}, {"@1L", -1},
        {"@@8", 7},  {"@@999", -1}, {"@99,1", -1}, {"//", 4}, {"|/", 5}, {"@1.50", -1},
    };
    for (const Case& c : Cases)
    {
        SCOPED_TRACE(c.Location);
        TDoc D(QStringLiteral("1 2 3 | 5 - 3 | 2 1 2 |"),
               {QStringLiteral("Brace%1(-1.50,-0.50) = ZhiKuoHao, Right, 15.0, []").arg(QString::fromLatin1(c.Location)),
                QStringLiteral("Arc@1,1(0.00,-1.60) = Full, 0, 10")});
        ASSERT_EQ(D.Doc->Section_Attachments.Buffer.size(), 2);
        if (c.Basic < 0)
        {
            // Only the arc: the brace's location names no symbol.
            ASSERT_EQ(D->Attach_GetCount(), 1);
            EXPECT_TRUE(D->Attach_IsAttachArc(0));
            EXPECT_EQ(D->Attach_GetSymbol(0)->CalcInfo.SymbolABCTextInfo.SectionAttachments_BufferIndex(), 1);
            continue;
        }
        ASSERT_EQ(D->Attach_GetCount(), 2);
        EXPECT_TRUE(D->Attach_IsAttachBrace(0));
        EXPECT_EQ(D->Attach_GetBasicIndex(0), c.Basic);
        EXPECT_TRUE(D->Attach_IsAttachArc(1));
        EXPECT_EQ(D->Attach_GetBasicIndex(1), 0);
    }
}

// The lines a brace spans take its extra line into account, and its style is the figure's.
TEST(AttachmentsTest, BraceInfoTakesTheFigureStyleAndItsExtraLine)
{
    struct TCase
    {
        const char* Figure;
        TZvk4AttachBraceStyle Style;
        int StartLine;
    };
    // Bound to the second line's first note: the figure itself starts just above that line; an
    // extra line of 15 mm reaches above the first line's baseline.
    const TCase Cases[] = {
        {"ZhiKuoHao, Right, 15.0, []", absZhiKuoHao, 1},
        {"HuaKuoHao2, Right, 15.0, []", absHuaKuoHao2, 1},
        {"HuaKuoHao, Right, 15.0, [], 15.0", absHuaKuoHao, 0},
        {"HuaKuoHao3_Hide, Right, 15.0, [], 15.0", absHuaKuoHao3_Hide, 0},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Figure);
        TDoc D(TwoParts, {QStringLiteral("Brace@5,1(-1.50,-0.50) = ") + QString::fromUtf8(c.Figure)});
        ASSERT_EQ(D->Attach_GetCount(), 1);
        ASSERT_EQ(D->Line_GetCount(), 3);
        int Start = -1, Style = -1, End = -1;
        D->System_GetBraceInfo(0, Start, Style, End);
        EXPECT_EQ(Style, int(c.Style));
        EXPECT_EQ(Start, c.StartLine);
        EXPECT_EQ(End, 2);
        // The brace's own line starts the system whatever the extra line reaches.
        EXPECT_EQ(SystemLines(*D.Model), QStringLiteral("0..0 1..2"));
    }
}
