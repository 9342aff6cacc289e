/*
 * Sets up an edited document and a score panel that draws on a small in-memory image, so panel
 * computations run without a window. The constructor makes the music font and the graphics guard
 * first, then the document, then the panel that the document is given. While the object lives it
 * changes shared state: the global music font pointer if it was null, and the column count of the
 * current references. The destructor undoes these steps, cutting the document's and the panel's
 * pointers first.
 */
#pragma once

// An edited document laid out with the program's fonts, with a score panel at 25.4 DPI (a device
// pixel per millimetre at scale 1) scrolled to (7, 11) mm, for computations that work in device
// pixels.

#include "tests/editing/EditDocFixture.h"

#include "foundation/TrecZvk4References.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "layout/TZvk4ScorePanelGeometry.h"
#include "platform/IGPGraphics.h"
#include "symbols/TZvk4MusicFont.h"

#include <QImage>

#include <memory>
#include <utility>

class TPanelEditDoc
{
public:
    // The document is made from the arguments as TEditDoc makes it.
    template <typename... TArgs>
    explicit TPanelEditDoc(TArgs&&... AArgs)
        : FProbe(1, 1, QImage::Format_ARGB32_Premultiplied), FProbeGraphics(&FProbe, 96.0f, 96.0f)
    {
        // A font that is already set is left in use and FFont stays empty, which tells the
        // destructor not to clear the global pointer.
        if (!gZvk4MusicFont)
        {
            FFont = std::make_unique<TZvk4MusicFont>();
            gZvk4MusicFont = FFont.get();
            FontUsage_SetAllToDefault();
        }
        FDest = std::make_unique<TZvk4DestGraphicsGuard>(&FProbeGraphics, true);
        FDoc = std::make_unique<TEditDoc>(std::forward<TArgs>(AArgs)...);
        FSavedColumnCount = References_Current().ColumnCount;
        References_Current().ColumnCount = 0;
        FImage = QImage(8, 8, QImage::Format_ARGB32_Premultiplied);
        FGraphics = std::make_unique<IGPGraphics>(&FImage, 25.4f, 25.4f);
        FGraphics->SetPageUnit(UnitMillimeter);
        FGraphics->SetPageScale(1.0f);
        G.SetMemGraphics(FGraphics.get());
        G.OnQueryKeyboardModifiers = [] { return Qt::KeyboardModifiers(); };
        G.SetViewSize_Pixel(QSize(500, 400));
        G.SetPageCount((*FDoc)->GetPagesCount());
        G.GetCalcInfoAndUpdateHMI();
        G.SetViewLocation(TGPPointF(7.0f, 11.0f));
        (*FDoc)->ScorePanel = &G;
    }
    ~TPanelEditDoc()
    {
        (*FDoc)->ScorePanel = nullptr;
        // G is declared first and so destroyed last, after FGraphics; the pointer is taken back
        // before that graphics object goes.
        G.SetMemGraphics(nullptr);
        References_Current().ColumnCount = FSavedColumnCount;
        FDoc.reset();
        FDest.reset();
        if (FFont)
            gZvk4MusicFont = nullptr;
    }
    TPanelEditDoc(const TPanelEditDoc&) = delete;
    TPanelEditDoc& operator=(const TPanelEditDoc&) = delete;

    const TEditDoc& D() const { return *FDoc; }
    TZvk4ScorePanelGeometry G;

private:
    std::unique_ptr<TZvk4MusicFont> FFont;
    QImage FProbe;
    // Draws on FProbe, so it must stay declared after it; FGraphics depends on FImage in the same
    // way.
    IGPGraphics FProbeGraphics;
    std::unique_ptr<TZvk4DestGraphicsGuard> FDest;
    std::unique_ptr<TEditDoc> FDoc;
    int FSavedColumnCount = 0;
    QImage FImage;
    std::unique_ptr<IGPGraphics> FGraphics;
};
