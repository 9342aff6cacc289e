#pragma once

// A benchmark document and the model built from it.

#include "document/TZvk4ABCBuffer.h"
#include "model/TZvk4SimpleBuffer.h"

#include <QString>

#include <benchmark/benchmark.h>

#include <memory>

struct TBenchModel
{
    std::unique_ptr<TZvk4ABCBuffer> Doc;
    std::unique_ptr<TZvk4SimpleBuffer> Model; // nullptr when the benchmark was skipped
};

// The document built; without a text, or when it does not build, the benchmark is skipped with
// the reason.
inline TBenchModel BenchModel_Build(benchmark::State& state, const QString& AText)
{
    TBenchModel Result;
    if (AText.isEmpty())
    {
        state.SkipWithError("demo document missing");
        return Result;
    }
    Result.Doc = std::make_unique<TZvk4ABCBuffer>(AText);
    auto Model = std::make_unique<TZvk4SimpleBuffer>(Result.Doc.get());
    if (Model->BuildFailed())
    {
        state.SkipWithError("the document could not be built");
        return Result;
    }
    Result.Model = std::move(Model);
    return Result;
}
