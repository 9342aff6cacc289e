#pragma once

// A document laid out on a destination of the given resolution, as the screen does: the
// music font and default fonts are set up when the program's are not there yet.

#include "document/TZvk4ABCBuffer.h"
#include "document/ZvkABCDocumentText.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4References.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "model/TZvk4SimpleBuffer.h"
#include "platform/IGPGraphics.h"
#include "symbols/TZvk4MusicFont.h"

#include <QFile>
#include <QImage>
#include <QString>

#include <memory>

class TLaidOutScore
{
public:
    TLaidOutScore(const QString& AFile, float ADpi) : TLaidOutScore(ADpi)
    {
        QFile In(AFile);
        if (In.open(QIODevice::ReadOnly))
            Build(ABC_DecodeFileBytes(In.readAll()));
    }
    // From the document's text instead of a file.
    struct TFromText
    {
    };
    TLaidOutScore(TFromText, const QString& AText, float ADpi) : TLaidOutScore(ADpi) { Build(AText); }
    ~TLaidOutScore()
    {
        FModel.reset();
        FDest.reset();
        if (FFont)
            gZvk4MusicFont = nullptr;
    }
    TZvk4SimpleBuffer* Model() const { return FModel && !FModel->BuildFailed() ? FModel.get() : nullptr; }

private:
    explicit TLaidOutScore(float ADpi)
        : FProbe(1, 1, QImage::Format_ARGB32_Premultiplied), FProbeGraphics(&FProbe, ADpi, ADpi)
    {
        if (!gZvk4MusicFont)
        {
            FFont = std::make_unique<TZvk4MusicFont>();
            gZvk4MusicFont = FFont.get();
            FontUsage_SetAllToDefault();
        }
        FDest = std::make_unique<TZvk4DestGraphicsGuard>(&FProbeGraphics, true);
    }
    void Build(const QString& AText)
    {
        FDoc = std::make_unique<TZvk4ABCBuffer>(ABC_NormalizeLineBreaks(AText));
        FModel = std::make_unique<TZvk4SimpleBuffer>(FDoc.get());
    }

    std::unique_ptr<TZvk4MusicFont> FFont;
    QImage FProbe;
    IGPGraphics FProbeGraphics;
    std::unique_ptr<TZvk4DestGraphicsGuard> FDest;
    std::unique_ptr<TZvk4ABCBuffer> FDoc;
    std::unique_ptr<TZvk4SimpleBuffer> FModel;
};
