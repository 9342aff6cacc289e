#pragma once

#include "platform/GPTypes.h"

#include <QImage>
#include <QPoint>
#include <QTransform>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class IGPBrush;
class IGPGraphicsPath;
class QPainter;

// Solid fills on a premultiplied ARGB image, kept as the pixels each fill leaves on a clear
// image of the same size: the fill is rasterised exactly as on the image itself, and its kept
// pixels are blended source-over by the rule the painter blends a solid fill's coverage with,
// so they give the very pixels the fill gives. A fill is keyed by all it depends on: the
// path's points, kinds and fill mode, the device transform, the colour and the antialiasing.
// A key is kept when it comes a second time (a redraw of an unchanged place); the first time
// the caller fills as usual.
class TGPFillCache
{
public:
    TGPFillCache();
    ~TGPFillCache();
    TGPFillCache(const TGPFillCache&) = delete;
    TGPFillCache& operator=(const TGPFillCache&) = delete;

    // Fills APath with the brush, with APainter's current transform and antialiasing, onto its
    // image; false when the fill is not one the cache takes (brush, painter, device, clip, path)
    // or comes the first time, and then the caller fills.
    bool Fill(QPainter& APainter, const IGPGraphicsPath& APath, const IGPBrush& ABrush);
    // Fills APath moved by AOffset (world units), kept from the first time as the pixels the
    // unmoved path leaves at the same quarter-pixel phase and placed by whole pixels: the fill
    // lands within an eighth of a pixel of its place. For one shape drawn in many places
    // (screen marks); false when the fill is not one the cache takes, and then the caller fills.
    bool FillStamp(QPainter& APainter, const IGPGraphicsPath& APath, const TGPPointF& AOffset, const IGPBrush& ABrush);
    void Clear();

    int Count() const { return int(FEntries.size()); }
    std::size_t Bytes() const { return FBytes; }

private:
    struct TKey
    {
        double Matrix[9] = {};
        TGPColor Color = 0;
        bool bAntialias = false;
        int FillMode = 0;
        std::vector<TGPPointF> Points;
        std::vector<std::uint8_t> Types;
    };
    struct TEntry
    {
        TKey Key;
        QImage Pixels; // null when the fill leaves nothing on the image
        QPoint At;
        bool bFillDirectly = false; // too large or too far out to keep
        std::uint64_t LastUse = 0;
    };

    // The image the painter draws on when the cache takes its fills, else nil.
    const QImage* Target(QPainter& APainter, const IGPGraphicsPath& APath, const IGPBrush& ABrush);
    static std::uint64_t KeyHash(const double (&AMatrix)[9], TGPColor AColor, bool bAntialias,
                                 const IGPGraphicsPath& APath);
    TEntry NewEntry(const QTransform& AWorld, const double (&AMatrix)[9], bool bAntialias, const IGPGraphicsPath& APath,
                    const IGPBrush& ABrush);
    TEntry& Keep(std::uint64_t AHash, TEntry&& ANew);
    // The kept fill of the key drawn moved by AMove pixels, kept first when it may be.
    bool FillKept(const QImage& AImage, const QTransform& AWorld, bool bAntialias, const IGPGraphicsPath& APath,
                  const IGPBrush& ABrush, bool bStamp, const QPoint& AMove);
    static bool Matches(const TKey& AKey, const double (&AMatrix)[9], TGPColor AColor, bool bAntialias,
                        const IGPGraphicsPath& APath);
    // Fills onto the clear scratch image and keeps the pixels left there; false when the fill
    // is too large or too far out to keep (nothing is drawn then).
    bool Render(const QTransform& World, bool bAntialias, const IGPGraphicsPath& APath, const IGPBrush& ABrush,
                TEntry& AEntry);
    void MakeRoom(std::size_t ABytes);

    std::unordered_map<std::uint64_t, TEntry> FEntries;
    std::unordered_set<std::uint64_t> FSeen;
    std::size_t FBytes = 0;
    std::uint64_t FUseCount = 0;
    QImage FScratch;
    std::unique_ptr<QPainter> FScratchPainter;
};
