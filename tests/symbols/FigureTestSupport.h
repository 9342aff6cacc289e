#pragma once

// Shared set-up of the figure tests: a music font, a measuring destination and an offscreen
// canvas in millimetres at a fine resolution, and ink measuring on it.

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4References.h"
#include "platform/IGPGraphics.h"
#include "symbols/TZvk4MusicFont.h"
#include "symbols/TZvk4Symbol.h"

#include <memory>

namespace figure_test
{

inline constexpr float cDpi = 400.0f;
inline constexpr float cPxPerMM = cDpi / 25.4f;

// A canvas of AWidth x AHeight millimetres; the origin is its top-left corner.
class TCanvas
{
public:
    TCanvas(float AWidth, float AHeight)
        : Image(int(AWidth * cPxPerMM), int(AHeight * cPxPerMM), QImage::Format_ARGB32)
    {
        Image.fill(Qt::transparent);
        G = std::make_shared<IGPGraphics>(&Image, cDpi, cDpi);
        G->SetPageUnit(UnitMillimeter);
        G->SetSmoothingMode(SmoothingModeAntiAlias);
    }

    void Clear() { Image.fill(Qt::transparent); }

    // Ink box in millimetres of the pixels inside the clip (millimetres) whose alpha reaches
    // AMinAlpha; empty when there is none.
    TGPRectF InkBox(const TGPRectF& AClip, int AMinAlpha = 128) const
    {
        const int x0 = std::max(0, int(AClip.X * cPxPerMM)), y0 = std::max(0, int(AClip.Y * cPxPerMM));
        const int x1 = std::min(Image.width(), int(AClip.GetRight() * cPxPerMM));
        const int y1 = std::min(Image.height(), int(AClip.GetBottom() * cPxPerMM));
        int l = x1, t = y1, r = -1, b = -1;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (qAlpha(Image.pixel(x, y)) >= AMinAlpha)
                {
                    l = std::min(l, x);
                    r = std::max(r, x);
                    t = std::min(t, y);
                    b = std::max(b, y);
                }
        if (r < 0)
            return TGPRectF();
        return TGPRectF(float(l) / cPxPerMM, float(t) / cPxPerMM, float(r - l + 1) / cPxPerMM,
                        float(b - t + 1) / cPxPerMM);
    }
    TGPRectF InkBox() const
    {
        return InkBox(TGPRectF(0, 0, float(Image.width()) / cPxPerMM, float(Image.height()) / cPxPerMM));
    }
    bool IsInked(float X, float Y) const
    {
        const int x = int(X * cPxPerMM), y = int(Y * cPxPerMM);
        return x >= 0 && y >= 0 && x < Image.width() && y < Image.height() && qAlpha(Image.pixel(x, y)) >= 128;
    }

    QImage Image;
    PGPGraphics G;
};

// Default options, a music font with text fonts for the default and memo usages, and the
// canvas as measuring destination.
class FigureTest : public ::testing::Test
{
protected:
    FigureTest() : Canvas(80.0f, 60.0f) {}

    void SetUp() override
    {
        DocOptions_Current().SetToDefault();
        ApplicationOptions_Current().SetToDefault();
        References_Current().SetToDefault();
        PureNoteStyles_UpdateAll();
        FPrevious = gZvk4MusicFont;
        FFont = std::make_unique<TZvk4MusicFont>();
        FFont->FontInfoArray_Set(fuDefault, QStringLiteral("DejaVu Sans"), 4.0f, FontStyleRegular);
        FFont->FontInfoArray_Set(fuMemo1, QStringLiteral("DejaVu Sans"), 4.0f, FontStyleRegular);
        gZvk4MusicFont = FFont.get();
        FGuard = std::make_unique<TZvk4DestGraphicsGuard>(Canvas.G.get());
    }
    void TearDown() override
    {
        FGuard.reset();
        gZvk4MusicFont = FPrevious;
        FFont.reset();
        DocOptions_Current().SetToDefault();
        ApplicationOptions_Current().SetToDefault();
        References_Current().SetToDefault();
        PureNoteStyles_UpdateAll();
    }

    // Builds the symbol at APos and draws it on a cleared canvas; returns its ink box.
    TGPRectF DrawAlone(TZvk4Symbol& ASymbol, const TGPPointF& APos)
    {
        Canvas.Clear();
        ASymbol.SetPos(APos);
        ASymbol.Update(true);
        ASymbol.Draw(Canvas.G.get());
        return Canvas.InkBox();
    }

    TCanvas Canvas;

private:
    TZvk4MusicFont* FPrevious = nullptr;
    std::unique_ptr<TZvk4MusicFont> FFont;
    std::unique_ptr<TZvk4DestGraphicsGuard> FGuard;
};

// One pixel and a little: the tolerance of ink edges against computed edges.
inline constexpr float cInkTol = 0.12f;

inline void ExpectRectNear(const TGPRectF& AActual, const TGPRectF& AExpected, float ATol, const char* AWhat = "")
{
    EXPECT_NEAR(AActual.X, AExpected.X, ATol) << AWhat << " left";
    EXPECT_NEAR(AActual.Y, AExpected.Y, ATol) << AWhat << " top";
    EXPECT_NEAR(AActual.GetRight(), AExpected.GetRight(), ATol) << AWhat << " right";
    EXPECT_NEAR(AActual.GetBottom(), AExpected.GetBottom(), ATol) << AWhat << " bottom";
}

inline TGPRectF Moved(const TGPRectF& R, const TGPPointF& P)
{
    return TGPRectF(R.X + P.X, R.Y + P.Y, R.Width, R.Height);
}

} // namespace figure_test
