#pragma once

// Lays out a ZVK-ABC file and draws one page as printed (offscreen, on white, without the
// editing marks), or with the marks the screen draws over it: the routine of the
// soverse_render_page tool, shared with the tests that compare pages with reviewed images.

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

#include <cmath>
#include <memory>

// APageIndex counts from 0. False with the reason in AError. With bScreenMarks the page gets
// the screen's auxiliary marks as References.AuxInfo chooses them, the page seen whole; AFixup,
// when given, may change the built model before the page is drawn.
template <typename TFixup>
bool RenderPageToImage(const QString& AFile, int APageIndex, float ADpi, QImage& AImage, QString& AError,
                       bool bScreenMarks, TFixup&& AFixup)
{
    AImage = QImage();
    if (!(ADpi >= 10.0f && ADpi <= 2400.0f))
    {
        AError = QStringLiteral("bad DPI");
        return false;
    }
    QFile In(AFile);
    if (!In.open(QIODevice::ReadOnly))
    {
        AError = QStringLiteral("cannot read ") + AFile;
        return false;
    }
    std::unique_ptr<TZvk4MusicFont> OwnFont;
    TZvk4MusicFont* const PreviousFont = gZvk4MusicFont;
    if (!gZvk4MusicFont)
    {
        // The fonts the program starts with.
        OwnFont = std::make_unique<TZvk4MusicFont>();
        gZvk4MusicFont = OwnFont.get();
        FontUsage_SetAllToDefault();
    }
    struct TFontRestore
    {
        TZvk4MusicFont* Previous;
        ~TFontRestore() { gZvk4MusicFont = Previous; }
    } FontRestore{PreviousFont};

    // Texts are measured on the destination graphics, so the score is built on one of the
    // output's resolution.
    QImage Probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    IGPGraphics ProbeGraphics(&Probe, ADpi, ADpi);
    TZvk4DestGraphicsGuard ProbeDest(&ProbeGraphics, true);

    TZvk4ABCBuffer Doc(ABC_NormalizeLineBreaks(ABC_DecodeFileBytes(In.readAll())));
    TZvk4SimpleBuffer Model(&Doc);
    if (Model.BuildFailed())
    {
        AError = QStringLiteral("the score could not be built: ") + Model.BuildError();
        return false;
    }
    if (!Model.Page_CheckIndex(APageIndex))
    {
        AError = QStringLiteral("no such page");
        return false;
    }
    AFixup(Model);
    const TrecZvk4DocOptionsParam_Paper& Paper = DocOptions_Current().Param_Paper;
    const QSize Size(int(std::nearbyint(Paper.Width * ADpi / 25.4f)), int(std::nearbyint(Paper.Height * ADpi / 25.4f)));
    QImage Image(Size, QImage::Format_ARGB32_Premultiplied);
    if (Image.isNull())
    {
        AError = QStringLiteral("the page is too large");
        return false;
    }
    Image.fill(Qt::white);
    {
        // As printed: no editing marks.
        TrecZvk4References_AuxInfo& Aux = References_Current().AuxInfo;
        const TrecZvk4References_AuxInfo SavedAux = Aux;
        if (!bScreenMarks)
            Aux.SetVisibleToNone();
        struct TAuxRestore
        {
            TrecZvk4References_AuxInfo& Aux;
            const TrecZvk4References_AuxInfo& Saved;
            ~TAuxRestore() { Aux = Saved; }
        } AuxRestore{Aux, SavedAux};
        IGPGraphics g(&Image, ADpi, ADpi);
        TZvk4DestGraphicsGuard Dest(&g, true);
        TrecZvk4DrawOptions Options;
        Options.SetToDefault();
        Options.bFillBkGnd = true;
        Model.Draw_AllSymbolsToPage_3(&g, APageIndex, Options, false, TGPRectF());
        if (bScreenMarks)
        {
            // The pages one under another in the view, this one wholly in sight.
            QList<TGPRectF> PageRects;
            for (int i = 0; i < Model.GetPagesCount(); ++i)
                PageRects.append(TGPRectF(0.0f, float(i) * (Paper.Height + 10.0f), Paper.Width, Paper.Height));
            Model.PageRectArray_View = PageRects;
            Model.ScoreArea = PageRects.at(APageIndex);
            Model.Draw_AuxInfo_3(&g, APageIndex);
            // The view's marks, with the view's origin moved to this page.
            const PGPMatrix Saved = g.GetTransform();
            g.TranslateTransform(-PageRects.at(APageIndex).X, -PageRects.at(APageIndex).Y);
            Model.DrawPageBreakMarker();
            if (References_Current().AuxInfo.SymbolAttachIndicator_bDraw)
                Model.DrawHighlightSymbolIndicator();
            g.SetTransform(*Saved);
        }
    }
    const int DotsPerMeter = int(std::nearbyint(ADpi / 0.0254f));
    AImage = Image.convertToFormat(QImage::Format_RGB32);
    AImage.setDotsPerMeterX(DotsPerMeter);
    AImage.setDotsPerMeterY(DotsPerMeter);
    return true;
}

inline bool RenderPageToImage(const QString& AFile, int APageIndex, float ADpi, QImage& AImage, QString& AError,
                              bool bScreenMarks = false)
{
    return RenderPageToImage(AFile, APageIndex, ADpi, AImage, AError, bScreenMarks, [](TZvk4SimpleBuffer&) {});
}
