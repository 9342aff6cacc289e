// Marker returns of main/temporary-voice conversion left in a file: an opened file reads them
// as ordinary returns, and nothing else of the user's returns changes.

#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"

#include "document/TQXABCSynRichEdit.h"
#include "document/TZvk4UndoRedoBuffer.h"
#include "model/TZvk4SimpleBuffer.h"

#include <gtest/gtest.h>

namespace
{

class BranchConvertWindowTest : public TMainWindowFixture
{
};

TEST_F(BranchConvertWindowTest, OpeningAFileResetsOnlyMarkerReturns)
{
    struct Case
    {
        const char* Voice;
        const char* Want;
    };
    const Case Cases[] = {
        {"1 2 $(True,1.02) 3 4", "1 2 $(True,1.02) 3 4"},
        {"1 2 $(False,11.02) 3 4 $(False,0.00,11.02) 5", "1 2 $(False,11.02) 3 4 $(False,0.00,11.02) 5"},
        {"1 2 $(False,0.00,1.02) 3 4 $(False,0.00,1.02) 5", "1 2 $(False,0.00,1.00) 3 4 $(False,0.00,1.00) 5"},
        {"1 $(True,1.02) 2 $(False,0.00,1.02) 3", "1 $(True,1.02) 2 $(False,0.00,1.00) 3"},
    };
    TFormZvk4Main* w = Create();
    w->FormActivate();
    int n = 0;
    for (const Case& c : Cases)
    {
        const QString file = WriteVoiceDoc({QString::fromUtf8(c.Voice)}, QStringLiteral("m%1.zvkabc").arg(n++));
        ASSERT_FALSE(file.isEmpty());
        // Opened twice: the second open finds the same file and gives the same text.
        for (int pass = 0; pass < 2; ++pass)
        {
            SCOPED_TRACE(std::string(c.Voice) + " pass " + std::to_string(pass));
            ASSERT_TRUE(w->Operation_OpenFile(file));
            EXPECT_EQ(Voice(w), QString::fromUtf8(c.Want));
            // The reset text is the first snapshot and the file reads as unchanged.
            EXPECT_EQ(w->UndoRedoBuffer()->Count(), 1);
            EXPECT_FALSE(w->ABCSynRichEdit()->MyModified);
            // Nothing left to reset.
            EXPECT_FALSE(w->Operation_MainBranchConvert_ChangeAllRetures_With1Dot02(true));
            EXPECT_EQ(w->UndoRedoBuffer()->Count(), 1);
        }
    }
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('|')).toStdString();
}

TEST_F(BranchConvertWindowTest, TheCommandTakesAnUndoStepOnlyWhenAsked)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 3 4"));
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->GetSimpleBuffer(), nullptr);
    ASSERT_EQ(w->UndoRedoBuffer()->Count(), 1);

    // Two markers typed in without a snapshot of their own.
    const auto AddMarkers = [&]()
    {
        const TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
        TZvk4ABCTextReplaceItems items;
        for (int i : {2, 0})
        {
            TrecZvk4ABCTextReplaceItem item;
            item.InitializeForInsert(model->GetABCTextRangeFromBasicIndex(i, true).StartIndex,
                                     TZvk4SimpleBuffer::MainBranchConvert_MarkerReturnText());
            items.append(item);
        }
        ASSERT_TRUE(w->ApplyReplaceItems(items, nullptr, nullptr, false, false));
    };
    AddMarkers();
    const QString marked = Voice(w);
    ASSERT_EQ(marked.count(QStringLiteral("1.02")), 2);

    ASSERT_TRUE(w->Operation_MainBranchConvert_ChangeAllRetures_With1Dot02(false));
    EXPECT_EQ(w->UndoRedoBuffer()->Count(), 1);
    EXPECT_EQ(Voice(w).count(QStringLiteral("1.00")), 2);
    EXPECT_FALSE(Voice(w).contains(QStringLiteral("1.02")));

    AddMarkers();
    const int steps = w->UndoRedoBuffer()->Count();
    ASSERT_TRUE(w->Operation_MainBranchConvert_ChangeAllRetures_With1Dot02(true));
    EXPECT_EQ(w->UndoRedoBuffer()->Count(), steps + 1);
    EXPECT_EQ(Voice(w).count(QStringLiteral("1.02")), 0);
}

} // namespace
