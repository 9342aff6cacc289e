#pragma once

// The main of every benchmark program: a headless GUI application around Google Benchmark.

#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "platform/IGPGraphics.h"
#include "symbols/TZvk4MusicFont.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>

// What the program builds with: its music font and default fonts, and texts measured on a
// destination of the screen's resolution (the window's probe before its panel has graphics;
// the panel's graphics have the same resolution).
class TBenchProgramSetting
{
public:
    explicit TBenchProgramSetting(float ADpi = 96.0f)
        : FProbe(1, 1, QImage::Format_ARGB32_Premultiplied), FProbeGraphics(&FProbe, ADpi, ADpi)
    {
        gZvk4MusicFont = &FFont;
        FontUsage_SetAllToDefault();
        FDest = std::make_unique<TZvk4DestGraphicsGuard>(&FProbeGraphics, true);
    }
    ~TBenchProgramSetting()
    {
        FDest.reset();
        gZvk4MusicFont = nullptr;
    }
    TBenchProgramSetting(const TBenchProgramSetting&) = delete;
    TBenchProgramSetting& operator=(const TBenchProgramSetting&) = delete;

private:
    TZvk4MusicFont FFont;
    QImage FProbe;
    IGPGraphics FProbeGraphics;
    std::unique_ptr<TZvk4DestGraphicsGuard> FDest;
};

// The benchmarks the command line names, run inside an application the caller made.
inline int BenchRunSpecified(int& argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// With bAsProgram the benchmarks run inside TBenchProgramSetting.
inline int BenchMain(int argc, char** argv, bool bAsProgram = false)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication App(argc, argv);
    std::unique_ptr<TBenchProgramSetting> Setting;
    if (bAsProgram)
        Setting = std::make_unique<TBenchProgramSetting>();
    return BenchRunSpecified(argc, argv);
}
