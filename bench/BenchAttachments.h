#pragma once

// What the attachment benchmarks share: the demo song with items added to its ".Attachments"
// section, building and laying it out, and drawing its page 1 as the score panel does.

#include "bench/BenchDocuments.h"
#include "model/TZvk4SimpleBuffer.h"
#include "model/TrecZvk4DrawOptions.h"
#include "platform/IGPGraphics.h"

#include <QImage>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>

// The document with AItems added after the ".Attachments" section's own items; empty when the
// section is missing.
inline QString BenchAttachments_AddItems(const QString& ADocument, const QStringList& AItems)
{
    QString Text = ABC_NormalizeLineBreaks(ADocument);
    const int Section = int(Text.indexOf(QStringLiteral("\r.Attachments\r")));
    if (Section < 0)
        return QString();
    const int Insert = int(Text.indexOf(QStringLiteral("\r\r"), Section + 1));
    Text.insert(Insert < 0 ? Text.size() : Insert, QLatin1Char('\r') + AItems.join(QLatin1Char('\r')));
    return Text;
}

// Builds and lays the text out per iteration; the counter ACounter counts the attachments
// AIsCounted accepts.
inline void BenchAttachments_BuildAndLayout(benchmark::State& state, const QString& AText, const char* ACounter,
                                            const std::function<bool(const TZvk4SimpleBuffer&, int)>& AIsCounted)
{
    if (AText.isEmpty())
    {
        state.SkipWithError("demo document missing");
        return;
    }
    TZvk4ABCBuffer Doc(AText);
    int Attach = 0;
    for (auto _ : state)
    {
        TZvk4SimpleBuffer Model(&Doc);
        Attach = Model.Attach_GetCount();
        benchmark::DoNotOptimize(Attach);
    }
    TZvk4SimpleBuffer Model(&Doc);
    int Counted = 0;
    for (int a = 0; a < Model.Attach_GetCount(); ++a)
        Counted += AIsCounted(Model, a) ? 1 : 0;
    state.counters[ACounter] = Counted;
    state.counters["symbols"] = double(Model.Basic_GetCount()) + double(Model.Attach_GetCount());
}

// Page 1 on an A4 image at 96 DPI.
inline void BenchAttachments_DrawPage1(benchmark::State& state, const QString& AText)
{
    if (AText.isEmpty())
    {
        state.SkipWithError("demo document missing");
        return;
    }
    constexpr float cDpi = 96.0f;
    QImage Image(int(std::nearbyint(210.0f * cDpi / 25.4f)), int(std::nearbyint(297.0f * cDpi / 25.4f)),
                 QImage::Format_ARGB32_Premultiplied);
    IGPGraphics Graphics(&Image, cDpi, cDpi);
    TZvk4ABCBuffer Doc(AText);
    TZvk4SimpleBuffer Model(&Doc);
    TrecZvk4DrawOptions Options;
    Options.SetToDefault();
    auto Draw = [&] {
        Image.fill(Qt::white);
        Model.Draw_AllSymbolsToPage_3(&Graphics, 0, Options, false, TGPRectF());
    };
    Draw();
    for (auto _ : state)
    {
        Draw();
        benchmark::ClobberMemory();
    }
}
