#pragma once

// A music font and a destination graphics for the whole test program, so that symbols that
// take their glyphs from the font (articulations, tuplet numbers) get their real shapes.

#include "foundation/TrecZvk4DocOptions.h"
#include "platform/IGPGraphics.h"
#include "symbols/TZvk4MusicFont.h"

#include <QImage>

#include <gtest/gtest.h>

#include <memory>

class TMusicFontEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        FImage = QImage(200, 200, QImage::Format_ARGB32);
        FGraphics = std::make_shared<IGPGraphics>(&FImage, 96.0f, 96.0f);
        FFont = std::make_unique<TZvk4MusicFont>();
        gZvk4MusicFont = FFont.get();
        FGuard = std::make_unique<TZvk4DestGraphicsGuard>(FGraphics.get());
    }
    void TearDown() override
    {
        FGuard.reset();
        gZvk4MusicFont = nullptr;
        FFont.reset();
        FGraphics.reset();
    }

private:
    QImage FImage;
    std::shared_ptr<IGPGraphics> FGraphics;
    std::unique_ptr<TZvk4MusicFont> FFont;
    std::unique_ptr<TZvk4DestGraphicsGuard> FGuard;
};

inline ::testing::Environment* const gMusicFontEnvironment =
    ::testing::AddGlobalTestEnvironment(new TMusicFontEnvironment);
