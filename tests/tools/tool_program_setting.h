#pragma once

// What the tools build with, as the window compiles: the program's music font and default
// fonts, and texts measured on a destination of the screen's resolution. Lives for the job.

#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "platform/IGPGraphics.h"
#include "symbols/TZvk4MusicFont.h"

#include <QImage>

#include <memory>

class TToolProgramSetting
{
public:
    TToolProgramSetting() : FProbe(1, 1, QImage::Format_ARGB32_Premultiplied), FProbeGraphics(&FProbe, 96.0f, 96.0f)
    {
        gZvk4MusicFont = &FFont;
        FontUsage_SetAllToDefault();
        FDest = std::make_unique<TZvk4DestGraphicsGuard>(&FProbeGraphics, true);
    }
    ~TToolProgramSetting()
    {
        FDest.reset();
        gZvk4MusicFont = nullptr;
    }
    TToolProgramSetting(const TToolProgramSetting&) = delete;
    TToolProgramSetting& operator=(const TToolProgramSetting&) = delete;

private:
    TZvk4MusicFont FFont;
    QImage FProbe;
    IGPGraphics FProbeGraphics;
    std::unique_ptr<TZvk4DestGraphicsGuard> FDest;
};
