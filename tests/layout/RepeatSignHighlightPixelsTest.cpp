// The signs of the play order stand out on a rendered page while the display option asks: the
// repeat barlines and the D.C. opaque magenta, every other symbol faded to alpha 48.

#include "tests/tools/render_page.h"

#include "foundation/TrecZvk4References.h"
#include "model/TZvk4SimpleBuffer.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// Renders the fixture's first page with the highlight option on or off and counts pixels by colour
// inside the boxes of chosen symbols. Render sets the shared option, collects the boxes from the
// model in a callback and restores the option; InksIn turns a box from millimetres into pixels and
// sorts what it finds there. The tests compare those counts, or whole images, between the two
// settings.
constexpr float cDpi = 150.0f;
const QString Fixture = QStringLiteral(SOVERSE_TEST_DATA_DIR "/render/repeat_signs.zvkabc");

// The three classes do not overlap, and a pixel such as white paper or a mid-grey edge falls into
// none.
struct TInks
{
    int Magenta = 0;
    int Dark = 0;  // full-strength black
    int Faint = 0; // light grey, as black at alpha 48 on white
};

// Millimetres to a pixel index, rounded down: 10 mm is 10 * 150 / 25.4 = 59.06, so pixel 59.
int Px(float AMM)
{
    return int(std::floor(AMM * cDpi / 25.4f));
}

TInks InksIn(const QImage& AImage, const TGPRectF& R)
{
    TInks Inks;
    // Both ends are included and cut to the image; a box wholly outside it gives an empty loop and
    // zero counts.
    for (int y = std::max(0, Px(R.Y)); y <= std::min(AImage.height() - 1, Px(R.GetBottom())); ++y)
        for (int x = std::max(0, Px(R.X)); x <= std::min(AImage.width() - 1, Px(R.GetRight())); ++x)
        {
            const QRgb c = AImage.pixel(x, y);
            const int r = qRed(c), g = qGreen(c), b = qBlue(c);
            Inks.Magenta += r > 200 && b > 200 && g < 80;
            Inks.Dark += std::max({r, g, b}) < 100;
            // Black at alpha 48 on white gives 255 - 48 = 207, near the middle of the accepted 180
            // to 235.
            Inks.Faint += r == g && g == b && r >= 180 && r <= 235;
        }
    return Inks;
}

struct TProbe
{
    const char* Name;
    TGPRectF Rect;
    bool bSign;
};

// Renders page 0 with the option as given; the probes are the barlines, the D.C. and the notes.
void Render(bool bHighlight, QImage& AImage, std::vector<TProbe>& AProbes)
{
    TrecZvk5DisplayOption_CustomPlay& Option = References_Current().DisplayOption_CustomPlay;
    const TrecZvk5DisplayOption_CustomPlay Saved = Option;
    Option.bHighlightRepeatSymbol = bHighlight;
    Option.SongIndex = 0;
    AProbes.clear();
    QString Error;
    const bool bOk = RenderPageToImage(
        Fixture, 0, cDpi, AImage, Error, false,
        [&](TZvk4SimpleBuffer& M)
        {
            // Barlines in order: "|:", ":|", "|", "|]".
            static const char* const Barlines[] = {"start repeat", "end repeat", "plain barline", "final barline"};
            int Barline = 0;
            for (int i = 0; i < M.Basic_GetCount(); ++i)
            {
                const TZvk4Symbol* p = M.Basic_GetSymbol(i);
                const TGPRectF R = M.Basic_GetSymbolBounds_RectAtPage(i).Rect;
                // The limit of four keeps the index inside Barlines; the first two are repeat
                // signs, the others plain.
                if (p->IsBarline() && Barline < 4)
                {
                    AProbes.push_back({Barlines[Barline], R, Barline < 2});
                    ++Barline;
                }
                else if (p->IsNote())
                    AProbes.push_back({"note", R, false});
            }
            // Relies on the D.C. being the fixture's first attachment.
            AProbes.push_back({"D.C.", M.Attach_GetSymbolBounds_RectAtPage(0).Rect, true});
        });
    // Restored before the assertion, which returns from the function on failure and would
    // otherwise leave the option changed for later tests.
    Option = Saved;
    ASSERT_TRUE(bOk) << Error.toStdString();
}
} // namespace

TEST(RepeatSignHighlightPixelsTest, TheSignsAreMagentaAndTheRestFaded)
{
    QImage Image;
    std::vector<TProbe> Probes;
    Render(true, Image, Probes);
    // A fatal failure inside Render ends only Render, so this count also stops the loop below from
    // passing on an empty list.
    ASSERT_EQ(Probes.size(), 4u + 16u + 1u);
    for (const TProbe& Probe : Probes)
    {
        SCOPED_TRACE(Probe.Name);
        const TInks Inks = InksIn(Image, Probe.Rect);
        EXPECT_EQ(Inks.Dark, 0);
        if (Probe.bSign)
        {
            EXPECT_GT(Inks.Magenta, 10);
        }
        else
        {
            EXPECT_EQ(Inks.Magenta, 0);
            EXPECT_GT(Inks.Faint, 3);
        }
    }
}

TEST(RepeatSignHighlightPixelsTest, WithTheOptionOffThePageIsUnchanged)
{
    QImage Before, On, After;
    std::vector<TProbe> Probes;
    Render(false, Before, Probes);
    Render(true, On, Probes);
    // The third render, made after a highlighted one, shows that highlighting leaves nothing
    // behind.
    Render(false, After, Probes);
    ASSERT_FALSE(Before.isNull());
    EXPECT_NE(Before, On);
    EXPECT_EQ(Before, After);
    // Render clears the list on each call, so these boxes come from the last render; they fit
    // Before because the option is off in both.
    for (const TProbe& Probe : Probes)
    {
        SCOPED_TRACE(Probe.Name);
        const TInks Inks = InksIn(Before, Probe.Rect);
        EXPECT_EQ(Inks.Magenta, 0);
        EXPECT_GT(Inks.Dark, 3);
    }
}
