// Underlines on a page image: at screen resolutions the two underlines of a sixteenth (and
// the three of a thirty-second) stay apart, each a dark row with a clear row between.

#include "tests/support/LaidOutScore.h"
#include "tests/tools/render_page.h"

#include "symbols/TZvk4SymbolNote.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>

namespace {

constexpr int cInk = 96;    // darker: an underline row
constexpr int cClear = 224; // lighter: a clear row

// Runs of underline rows in column X between rows Y0 and Y1; false when two runs are not
// parted by a clear row.
bool CountInkRuns(const QImage& AImage, int X, int Y0, int Y1, int& ARuns)
{
    ARuns = 0;
    bool bInRun = false;
    bool bClearSinceRun = true;
    for (int y = std::max(0, Y0); y <= std::min(AImage.height() - 1, Y1); ++y)
    {
        const int v = qGray(AImage.pixel(X, y));
        if (v < cInk)
        {
            if (!bInRun)
            {
                if (!bClearSinceRun)
                    return false;
                ++ARuns;
            }
            bInRun = true;
            bClearSinceRun = false;
        }
        else
        {
            bInRun = false;
            if (v > cClear)
                bClearSinceRun = true;
        }
    }
    return true;
}

TEST(UnderlinePixelsTest, EachUnderlineIsItsOwnRowAtScreenResolutions)
{
    const QString File = QStringLiteral(SOVERSE_TEST_DATA_DIR "/render/sixteenths.zvkabc");
    for (const float Dpi : {96.0f, 72.0f, 120.0f})
    {
        SCOPED_TRACE(Dpi);
        TLaidOutScore Score(File, Dpi);
        TZvk4SimpleBuffer* Model = Score.Model();
        ASSERT_NE(Model, nullptr);
        QImage Page;
        QString Error;
        ASSERT_TRUE(RenderPageToImage(File, 0, Dpi, Page, Error)) << Error.toStdString();
        const float PxPerMM = Dpi / 25.4f;
        int Checked[4] = {0, 0, 0, 0};
        for (int i = 0; i < Model->Basic_GetCount(); ++i)
        {
            TZvk4Symbol* S = Model->Basic_GetSymbol(i);
            if (!S || !S->IsNote())
                continue;
            const TrecZvk4PureNote& Note = static_cast<TZvk4SymbolNote*>(S)->SymbolRec.MainNote;
            const int Count = Note.GetUnderlineCount();
            if (Count < 1 || Count > 3)
                continue;
            const TGPRectF First = Note.GetBounds_Underline(0);
            const TGPRectF Last = Note.GetBounds_Underline(Count - 1);
            const int X = int(std::floor((S->Pos().X + First.X + First.Width / 2.0f) * PxPerMM));
            // From just above the first underline (the digit ends close above it) to below the
            // last, with room for underlines moved down to part them.
            const int Y0 = int(std::floor((S->Pos().Y + First.Y) * PxPerMM)) - 1;
            const int Y1 = int(std::ceil((S->Pos().Y + Last.GetBottom()) * PxPerMM)) + Count + 1;
            int Runs = 0;
            EXPECT_TRUE(CountInkRuns(Page, X, Y0, Y1, Runs)) << "note " << i << ": underlines touch";
            EXPECT_EQ(Runs, Count) << "note " << i << " at x " << X << ", rows " << Y0 << ".." << Y1;
            ++Checked[Count];
        }
        EXPECT_GT(Checked[1], 0);
        EXPECT_GT(Checked[2], 0);
        EXPECT_GT(Checked[3], 0);
    }
}

} // namespace
