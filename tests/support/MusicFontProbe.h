#pragma once

// A music font of its own made current, the font usages at their defaults and a one-pixel probe
// as the destination graphics, so that a model builds and measures outside a window; the
// previous music font comes back when the probe goes.

#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "platform/IGPGraphics.h"
#include "symbols/TZvk4MusicFont.h"

#include <QImage>

class TMusicFontProbe
{
public:
    TMusicFontProbe() : FPrevious(gZvk4MusicFont)
    {
        gZvk4MusicFont = &FFont;
        FontUsage_SetAllToDefault();
    }
    ~TMusicFontProbe() { gZvk4MusicFont = FPrevious; }
    TMusicFontProbe(const TMusicFontProbe&) = delete;
    TMusicFontProbe& operator=(const TMusicFontProbe&) = delete;

private:
    TZvk4MusicFont* FPrevious;
    TZvk4MusicFont FFont;
    QImage FProbe{1, 1, QImage::Format_ARGB32_Premultiplied};
    IGPGraphics FGraphics{&FProbe, 96.0f, 96.0f};
    TZvk4DestGraphicsGuard FDest{&FGraphics, true};
};
