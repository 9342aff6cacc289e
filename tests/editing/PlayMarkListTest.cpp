// The play marks of a range: listed by measure, and deleted by text edits that leave a stored
// custom play order unless it is asked for.

#include "document/TrecZvk4ABCTextReplaceItem.h"
#include "document/TZvk4ABCBuffer.h"
#include "model/TZvk4SimpleBuffer.h"
#include "tests/support/AttachmentsDoc.h"

#include <gtest/gtest.h>

namespace
{

// An attached text on the basic symbol (0-based).
QString TextAt(int ABasicIndex, const char* AText)
{
    // The written position is 1-based, so index 6 becomes "Text@@7".
    return QStringLiteral("Text@@%1(0.00,-2.50) = Default, %2, {}, [], $FF000000, True, False, DrawOrderNormal")
        .arg(ABasicIndex + 1)
        .arg(QString::fromUtf8(AText));
}

// 0:1 1:2 2:3 3:4 4:| 5:5 6:6 7:7 8:1' 9:|]
const char* const cVoice = "1 2 3 4 | 5 6 7 1' |]";

// Three of the four texts are play marks, those starting with {cpo:. "rit." is a plain text that
// must be neither listed nor deleted. The barline at 4 puts the marks on 0 and 1 into the first
// measure and the one on 6 into the second.
TAttachmentsDoc MarkedDoc()
{
    return TAttachmentsDoc(QString::fromUtf8(cVoice),
                           {TextAt(0, "{cpo:PO=1-2,1-2}"), TextAt(1, "{cpo:PT2=100}"), TextAt(2, "rit."),
                            TextAt(6, "{cpo:PV={Y=80}}")},
                           QString(), QStringLiteral("{1=C,4/4}"));
}

} // namespace

TEST(PlayMarkListTest, MarksAreListedByMeasure)
{
    const TAttachmentsDoc D = MarkedDoc();
    ASSERT_FALSE(D->BuildFailed());
    int Count = -1;
    QString Info;
    // Create2 takes the first and the last index, both inside the range, hence the count less one.
    ASSERT_TRUE(D->ComplexPlay_GetAllInfo(TQXRange::Create2(0, D->Basic_GetCount() - 1), Count, Info));
    EXPECT_EQ(Count, 3);
    EXPECT_EQ(Info, QStringLiteral("================\r\n播放记号列表(总共3个)：\r\n================\r\n"
                                   "第1小节：\r\n　　PO(自定义反复)\r\n　　PT2(变速)\r\n"
                                   "第2小节：\r\n　　PV(音量)\r\n"));

    // Only the range's symbols count; none, or a range outside the model, gives false.
    ASSERT_TRUE(D->ComplexPlay_GetAllInfo(TQXRange::Create2(5, 9), Count, Info));
    EXPECT_EQ(Count, 1);
    EXPECT_TRUE(Info.endsWith(QStringLiteral("第2小节：\r\n　　PV(音量)\r\n")));
    // The last mark sits on 6, just before this range. Count and Info are cleared, not left as the
    // call before filled them.
    EXPECT_FALSE(D->ComplexPlay_GetAllInfo(TQXRange::Create2(7, 9), Count, Info));
    EXPECT_EQ(Count, 0);
    EXPECT_TRUE(Info.isEmpty());
    EXPECT_FALSE(D->ComplexPlay_GetAllInfo(TQXRange::Create2(5, 40), Count, Info));
}

TEST(PlayMarkListTest, DeletingTheMarksKeepsTheCustomOrderUnlessAsked)
{
    const TAttachmentsDoc D = MarkedDoc();
    const TQXRange All = TQXRange::Create2(0, D->Basic_GetCount() - 1);
    // The expected numbers add up to the three marks: without the custom order PT2 and PV go and
    // PO is left, with it all three go.
    struct TCase
    {
        bool bIncludeCustomOrder;
        int Deleted;
        int Left;
    };
    for (const TCase& c : {TCase{false, 2, 1}, TCase{true, 3, 0}})
    {
        SCOPED_TRACE(c.bIncludeCustomOrder);
        TZvk4ABCTextReplaceItems Items;
        int Count = -1;
        ASSERT_TRUE(D->ComplexPlay_CanDeleteAll(All, c.bIncludeCustomOrder, Items, Count));
        EXPECT_EQ(Count, c.Deleted);
        // The replacements are applied to a copy of the text, so D is the same at the start of
        // both cases.
        QString Text = D.Doc->GetABCText();
        ASSERT_TRUE(ABC_TextReplaceItems_ApplyToText(Text, Items));
        EXPECT_FALSE(Text.contains(QStringLiteral("{cpo:PT")));
        EXPECT_FALSE(Text.contains(QStringLiteral("{cpo:PV")));
        EXPECT_EQ(Text.contains(QStringLiteral("{cpo:PO")), !c.bIncludeCustomOrder);
        EXPECT_TRUE(Text.contains(QStringLiteral("rit.")));

        // The edited text is compiled into a new model to count what is really left. All still
        // fits it, because the edit removes attached texts and leaves the voice's symbols alone.
        TZvk4ABCBuffer Doc(Text);
        TZvk4SimpleBuffer After(&Doc);
        ASSERT_FALSE(After.BuildFailed());
        QString Info;
        EXPECT_EQ(After.ComplexPlay_GetAllInfo(All, Count, Info), c.Left > 0);
        EXPECT_EQ(Count, c.Left);
        // A second deletion that spares the custom order finds nothing in either case: PO alone is
        // left, or no mark at all. Items still holds the first deletion's replacements here and
        // must come back empty.
        EXPECT_FALSE(After.ComplexPlay_CanDeleteAll(All, false, Items, Count));
        EXPECT_TRUE(Items.isEmpty());
    }
    TZvk4ABCTextReplaceItems Items;
    int Count = -1;
    // An invalid range is refused even when the custom order may go, and Count is set from -1 to
    // 0.
    EXPECT_FALSE(D->ComplexPlay_CanDeleteAll(TQXRange::Invalid(), true, Items, Count));
    EXPECT_EQ(Count, 0);
}
