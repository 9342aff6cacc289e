#pragma once

// The program's music font for a test that finds none set: made and set with the default font
// usages, and taken away again with this object. Where one is set already, that one serves.

#include "foundation/ZvkFontUsageRoutines.h"
#include "symbols/TZvk4MusicFont.h"

#include <memory>

class TTestMusicFont
{
public:
    TTestMusicFont()
    {
        if (gZvk4MusicFont)
            return;
        FFont = std::make_unique<TZvk4MusicFont>();
        gZvk4MusicFont = FFont.get();
        FontUsage_SetAllToDefault();
    }
    ~TTestMusicFont()
    {
        if (FFont)
            gZvk4MusicFont = nullptr;
    }
    TTestMusicFont(const TTestMusicFont&) = delete;
    TTestMusicFont& operator=(const TTestMusicFont&) = delete;

private:
    std::unique_ptr<TZvk4MusicFont> FFont;
};
