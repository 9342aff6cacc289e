#pragma once

// A document laid out at 96 DPI as the screen does and shown on a score panel's geometry whose
// repaint hooks count their calls and whose mouse pointer the test places. The options, the
// run-time state and the song being played start at their defaults and go back to them after.

#include "document/TZvk4ABCBuffer.h"
#include "document/ZvkABCDocumentText.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4References.h"
#include "foundation/Zvk4Geometry.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "layout/TZvk4ScorePanelGeometry.h"
#include "model/TZvk4PlaybackLink.h"
#include "model/TZvk4SimpleBuffer.h"
#include "model/TrecNoteInfoForContinueScrollInfo.h"
#include "platform/IGPGraphics.h"
#include "symbols/TZvk4MusicFont.h"

#include <QFile>
#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

class TPlayingPanel
{
public:
    // AText is a whole document; AViewSize the panel's size in device pixels.
    explicit TPlayingPanel(const QString& AText, const QSize& AViewSize = QSize(600, 400))
        : FProbe(1, 1, QImage::Format_ARGB32_Premultiplied), FProbeGraphics(&FProbe, 96.0f, 96.0f),
          FImage(AViewSize, QImage::Format_ARGB32_Premultiplied), FGraphics(&FImage, 96.0f, 96.0f)
    {
        ResetGlobals();
        if (!gZvk4MusicFont)
        {
            FFont = std::make_unique<TZvk4MusicFont>();
            gZvk4MusicFont = FFont.get();
            FontUsage_SetAllToDefault();
        }
        FDest = std::make_unique<TZvk4DestGraphicsGuard>(&FProbeGraphics, true);
        FDoc = std::make_unique<TZvk4ABCBuffer>(ABC_NormalizeLineBreaks(AText));
        FModel = std::make_unique<TZvk4SimpleBuffer>(FDoc.get());
        if (FModel->BuildFailed())
            return;
        PrepareGraphicsForPageDrawing(FGraphics, 1.0f);
        Panel.SetMemGraphics(&FGraphics);
        Panel.SetViewSize_Pixel(AViewSize);
        Panel.SetPageCount(FModel->GetPagesCount());
        Panel.OnFastRedrawAll = [this] { ++FastRedrawAllCount; };
        Panel.OnFastRedrawPlayingIndicator = [this] { ++FastRedrawIndicatorCount; };
        Panel.OnRequestRedraw = [this] { ++RedrawCount; };
        Panel.OnQueryCursorPos = [this] { return Cursor; };
        if (!Panel.GetCalcInfoAndUpdateHMI())
            return;
        FModel->ScorePanel = &Panel;
        FModel->PageRectArray_View = QList<TGPRectF>(Panel.CalcInfo.PageRectArray.begin(), Panel.CalcInfo.PageRectArray.end());
        FModel->ScoreArea = Panel.GetWorldRect_PaintBox();
        FModel->ViewPortArea = Panel.GetWorldRect_Panel();
        bReady = true;
    }

    static QString FileText(const QString& AFileName)
    {
        QFile In(AFileName);
        return In.open(QIODevice::ReadOnly) ? ABC_DecodeFileBytes(In.readAll()) : QString();
    }

    ~TPlayingPanel()
    {
        if (FModel)
            FModel->ScorePanel = nullptr;
        Panel.SetMemGraphics(nullptr);
        FModel.reset();
        FDest.reset();
        if (FFont)
            gZvk4MusicFont = nullptr;
        ResetGlobals();
    }
    TPlayingPanel(const TPlayingPanel&) = delete;
    TPlayingPanel& operator=(const TPlayingPanel&) = delete;

    // Null when the document did not build or the panel could not be laid out.
    TZvk4SimpleBuffer* Model() const { return bReady ? FModel.get() : nullptr; }

    // The screen place (here the device place: the client starts at the screen's origin) of a
    // page position.
    void PointAt(int APageIndex, const TGPPointF& APagePos)
    {
        Cursor = Panel.PagePosToDevicePos(TrecZvk4PagePos::Create(APageIndex, APagePos));
    }

    void ResetCounts() { FastRedrawAllCount = FastRedrawIndicatorCount = RedrawCount = 0; }

    TZvk4ScorePanelGeometry Panel;
    TGPPoint Cursor{-10000, -10000};
    int FastRedrawAllCount = 0;
    int FastRedrawIndicatorCount = 0;
    int RedrawCount = 0;

private:
    static void ResetGlobals()
    {
        ApplicationOptions_Current().SetToDefault();
        References_Current().SetToDefault();
        NoteInfoForContinueScrollInfo_Current() = TrecNoteInfoForContinueScrollInfo();
        TZvk4PlaybackLink::Clear();
    }

    std::unique_ptr<TZvk4MusicFont> FFont;
    QImage FProbe;
    IGPGraphics FProbeGraphics;
    QImage FImage;
    IGPGraphics FGraphics;
    std::unique_ptr<TZvk4DestGraphicsGuard> FDest;
    std::unique_ptr<TZvk4ABCBuffer> FDoc;
    std::unique_ptr<TZvk4SimpleBuffer> FModel;
    bool bReady = false;
};

// A document of one song: options lines, then the voice lines.
inline QString PlayingPanelDocument(const QString& AVoice, const QString& AOptions = QString(),
                                    const QString& AKeyAndMeters = QStringLiteral("{1=C,4/4}"))
{
    QString Text = QStringLiteral("// ZVK-ABC File Ver 1.0\r\r");
    if (!AOptions.isEmpty())
        Text += QStringLiteral(".Options\r") + AOptions + QStringLiteral("\r\r");
    return Text + QStringLiteral(".Title\rKeyAndMeters = ") + AKeyAndMeters + QStringLiteral("\r\r.Voice\r") + AVoice +
           QStringLiteral("\r\r.Words\r\r.Attachments\r\r.Page\r");
}
