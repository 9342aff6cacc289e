#include "platform/TGPFillCache.h"

#include "platform/IGPBrush.h"
#include "platform/IGPGraphicsPath.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// Kept pixels, points and kinds together.
constexpr std::size_t cMaxBytes = std::size_t(32) << 20;
// Keys met once, forgotten all together past this many.
constexpr std::size_t cMaxSeen = std::size_t(1) << 16;
// Pixels around the transformed control points that a fill may still touch.
constexpr int cMargin = 2;
// Pixels right and below the scratch's corner where a stamp's origin is drawn.
constexpr int cStampPad = 8;
// Device coordinates beyond this are left to the painter.
constexpr double cMaxCoordinate = 1.0e7;
// A quick hash of the key: equal keys are compared in full before a kept fill is drawn.
inline std::uint64_t HashWord(std::uint64_t AHash, std::uint64_t AWord)
{
    AHash = (AHash ^ AWord) * 0x9E3779B97F4A7C15ull;
    return AHash ^ (AHash >> 29);
}

std::uint64_t HashBytes(const void* AData, std::size_t ASize, std::uint64_t AHash)
{
    const auto* p = static_cast<const unsigned char*>(AData);
    AHash = HashWord(AHash, ASize);
    for (; ASize >= 8; p += 8, ASize -= 8)
    {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        AHash = HashWord(AHash, w);
    }
    std::uint64_t Tail = 0;
    std::memcpy(&Tail, p, ASize);
    return HashWord(AHash, Tail);
}

void GetMatrix(const QTransform& T, double (&AMatrix)[9])
{
    const double m[9] = {T.m11(), T.m12(), T.m13(), T.m21(), T.m22(), T.m23(), T.m31(), T.m32(), T.m33()};
    std::memcpy(AMatrix, m, sizeof m);
}

std::size_t EntryBytes(const QImage& APixels, std::size_t APointCount)
{
    return std::size_t(APixels.sizeInBytes()) + APointCount * (sizeof(TGPPointF) + 1) + 256;
}

uchar* PixelRow(const QImage& AImage, int y)
{
    // In place, without a detach: the painter of the image keeps drawing into these pixels.
    return const_cast<uchar*>(AImage.constScanLine(y));
}

// x * a / 255 per channel, rounded as the painter rounds it.
inline quint32 ByteMul(quint32 x, quint32 a)
{
    quint32 t = (x & 0xff00ffu) * a;
    t = (t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8;
    t &= 0xff00ffu;
    x = ((x >> 8) & 0xff00ffu) * a;
    x = x + ((x >> 8) & 0xff00ffu) + 0x800080u;
    x &= 0xff00ff00u;
    return x | t;
}

// Premultiplied source-over at At, the painter's own rule for a premultiplied image drawn
// untransformed: opaque pixels replace, clear ones leave the image as it is.
void BlendOnto(const QImage& AImage, const QImage& APixels, const QPoint& At)
{
    const QRect Target = QRect(At, APixels.size()).intersected(AImage.rect());
    for (int y = Target.top(); y <= Target.bottom(); ++y)
    {
        const quint32* Src = reinterpret_cast<const quint32*>(APixels.constScanLine(y - At.y())) + (Target.left() - At.x());
        quint32* Dst = reinterpret_cast<quint32*>(PixelRow(AImage, y)) + Target.left();
        for (int x = 0; x < Target.width(); ++x)
        {
            const quint32 s = Src[x];
            if (s >= 0xff000000u)
                Dst[x] = s;
            else if (s != 0)
                Dst[x] = s + ByteMul(Dst[x], (~s) >> 24);
        }
    }
}
} // namespace

TGPFillCache::TGPFillCache() = default;

TGPFillCache::~TGPFillCache()
{
    // The painter ends before its image goes.
    FScratchPainter.reset();
}

void TGPFillCache::Clear()
{
    FEntries.clear();
    FSeen.clear();
    FBytes = 0;
}

bool TGPFillCache::Matches(const TKey& AKey, const double (&AMatrix)[9], TGPColor AColor, bool bAntialias,
                           const IGPGraphicsPath& APath)
{
    const std::vector<TGPPointF>& Points = APath.GetPathPoints();
    const std::vector<std::uint8_t>& Types = APath.GetPathTypes();
    return AKey.Color == AColor && AKey.bAntialias == bAntialias && AKey.FillMode == int(APath.GetFillMode()) &&
           std::memcmp(AKey.Matrix, AMatrix, sizeof AKey.Matrix) == 0 && AKey.Points.size() == Points.size() &&
           AKey.Types == Types && std::memcmp(AKey.Points.data(), Points.data(), Points.size() * sizeof(TGPPointF)) == 0;
}

const QImage* TGPFillCache::Target(QPainter& APainter, const IGPGraphicsPath& APath, const IGPBrush& ABrush)
{
    if (ABrush.GetType() != BrushTypeSolidColor || APath.GetPointCount() == 0)
        return nullptr;
    QPaintDevice* Device = APainter.device();
    if (!Device || Device->devType() != QInternal::Image)
        return nullptr;
    const QImage& Image = *static_cast<const QImage*>(Device);
    if (Image.format() != QImage::Format_ARGB32_Premultiplied || Image.devicePixelRatio() != 1.0 ||
        APainter.hasClipping() || APainter.viewTransformEnabled() ||
        APainter.compositionMode() != QPainter::CompositionMode_SourceOver || APainter.opacity() != 1.0)
        return nullptr;
    if (Image.size() != FScratch.size())
    {
        // Fills are clipped to the image: kept ones hold only for its size.
        Clear();
        FScratchPainter.reset();
        FScratch = QImage(Image.size(), QImage::Format_ARGB32_Premultiplied);
        if (FScratch.isNull())
            return nullptr;
        FScratch.fill(0);
    }
    return &Image;
}

std::uint64_t TGPFillCache::KeyHash(const double (&AMatrix)[9], TGPColor AColor, bool bAntialias,
                                    const IGPGraphicsPath& APath)
{
    const std::vector<TGPPointF>& Points = APath.GetPathPoints();
    const std::vector<std::uint8_t>& Types = APath.GetPathTypes();
    const int FillMode = int(APath.GetFillMode());
    std::uint64_t Hash = HashBytes(AMatrix, sizeof AMatrix, 0);
    Hash = HashWord(Hash, (std::uint64_t(AColor) << 32) | (std::uint64_t(FillMode) << 1) | (bAntialias ? 1u : 0u));
    Hash = HashBytes(Points.data(), Points.size() * sizeof(TGPPointF), Hash);
    return HashBytes(Types.data(), Types.size(), Hash);
}

TGPFillCache::TEntry TGPFillCache::NewEntry(const QTransform& AWorld, const double (&AMatrix)[9], bool bAntialias,
                                            const IGPGraphicsPath& APath, const IGPBrush& ABrush)
{
    TEntry New;
    std::memcpy(New.Key.Matrix, AMatrix, sizeof AMatrix);
    New.Key.Color = ABrush.GetColor();
    New.Key.bAntialias = bAntialias;
    New.Key.FillMode = int(APath.GetFillMode());
    New.Key.Points = APath.GetPathPoints();
    New.Key.Types = APath.GetPathTypes();
    // A fill that cannot be kept is remembered as one the caller fills.
    New.bFillDirectly = !Render(AWorld, bAntialias, APath, ABrush, New);
    return New;
}

TGPFillCache::TEntry& TGPFillCache::Keep(std::uint64_t AHash, TEntry&& ANew)
{
    const std::size_t Bytes = EntryBytes(ANew.Pixels, ANew.Key.Points.size());
    MakeRoom(Bytes);
    FBytes += Bytes;
    return FEntries.emplace(AHash, std::move(ANew)).first->second;
}

bool TGPFillCache::FillStamp(QPainter& APainter, const IGPGraphicsPath& APath, const TGPPointF& AOffset,
                             const IGPBrush& ABrush)
{
    const QImage* Image = Target(APainter, APath, ABrush);
    if (!Image)
        return false;
    // The offset's device place split into whole pixels and a quarter-pixel phase; the stamp is
    // drawn cStampPad pixels in, so that ink left or above the path's origin is kept too.
    const QTransform World = APainter.worldTransform();
    const QPointF At = World.map(QPointF(AOffset.X, AOffset.Y));
    if (!std::isfinite(At.x()) || !std::isfinite(At.y()) || std::fabs(At.x()) > cMaxCoordinate ||
        std::fabs(At.y()) > cMaxCoordinate)
        return false;
    const double FloorX = std::floor(At.x());
    const double FloorY = std::floor(At.y());
    const int QuarterX = int(std::lround((At.x() - FloorX) * 4.0));
    const int QuarterY = int(std::lround((At.y() - FloorY) * 4.0));
    const QPoint Whole(int(FloorX) + QuarterX / 4, int(FloorY) + QuarterY / 4);
    const QTransform Stamp(World.m11(), World.m12(), World.m21(), World.m22(), cStampPad + (QuarterX % 4) / 4.0,
                           cStampPad + (QuarterY % 4) / 4.0);
    return FillKept(*Image, Stamp, APainter.testRenderHint(QPainter::Antialiasing), APath, ABrush, true,
                    Whole - QPoint(cStampPad, cStampPad));
}

bool TGPFillCache::Fill(QPainter& APainter, const IGPGraphicsPath& APath, const IGPBrush& ABrush)
{
    const QImage* Image = Target(APainter, APath, ABrush);
    if (!Image)
        return false;
    return FillKept(*Image, APainter.worldTransform(), APainter.testRenderHint(QPainter::Antialiasing), APath, ABrush,
                    false, QPoint(0, 0));
}

bool TGPFillCache::FillKept(const QImage& AImage, const QTransform& AWorld, bool bAntialias,
                            const IGPGraphicsPath& APath, const IGPBrush& ABrush, bool bStamp, const QPoint& AMove)
{
    double Matrix[9];
    GetMatrix(AWorld, Matrix);
    const TGPColor Color = ABrush.GetColor();
    std::uint64_t Hash = KeyHash(Matrix, Color, bAntialias, APath);
    // Stamps and placed fills never share a key: a stamp's matrix has no whole-pixel move.
    if (bStamp)
        Hash = HashWord(Hash, 0x5354414D50ull);

    TEntry* Entry = nullptr;
    const auto Found = FEntries.find(Hash);
    if (Found != FEntries.end())
    {
        if (!Matches(Found->second.Key, Matrix, Color, bAntialias, APath))
            return false;
        Entry = &Found->second;
    }
    else
    {
        // A placed fill is kept from the second time on, a stamp at once.
        if (!bStamp && FSeen.insert(Hash).second)
        {
            if (FSeen.size() > cMaxSeen)
            {
                FSeen.clear();
                FSeen.insert(Hash);
            }
            return false;
        }
        Entry = &Keep(Hash, NewEntry(AWorld, Matrix, bAntialias, APath, ABrush));
    }

    Entry->LastUse = ++FUseCount;
    if (Entry->bFillDirectly)
        return false;
    if (!Entry->Pixels.isNull())
        BlendOnto(AImage, Entry->Pixels, Entry->At + AMove);
    return true;
}

bool TGPFillCache::Render(const QTransform& World, bool bAntialias, const IGPGraphicsPath& APath,
                          const IGPBrush& ABrush, TEntry& AEntry)
{
    const QPainterPath Path = APath.ToQPainterPath();
    const QRectF Reach = World.mapRect(Path.controlPointRect());
    if (!std::isfinite(Reach.left()) || !std::isfinite(Reach.top()) || !std::isfinite(Reach.right()) ||
        !std::isfinite(Reach.bottom()) || std::fabs(Reach.left()) > cMaxCoordinate ||
        std::fabs(Reach.top()) > cMaxCoordinate || std::fabs(Reach.right()) > cMaxCoordinate ||
        std::fabs(Reach.bottom()) > cMaxCoordinate)
        return false;
    const QRect Box = QRect(QPoint(int(std::floor(Reach.left())) - cMargin, int(std::floor(Reach.top())) - cMargin),
                            QPoint(int(std::ceil(Reach.right())) + cMargin, int(std::ceil(Reach.bottom())) + cMargin))
                          .intersected(FScratch.rect());
    if (Box.isEmpty())
        return true; // nothing of it on the image
    if (std::size_t(Box.width()) * std::size_t(Box.height()) * 4 > cMaxBytes / 8)
        return false;

    if (!FScratchPainter)
    {
        FScratchPainter = std::make_unique<QPainter>(&FScratch);
        if (!FScratchPainter->isActive())
        {
            FScratchPainter.reset();
            return false;
        }
    }
    QPainter& Scratch = *FScratchPainter;
    Scratch.setWorldTransform(World);
    Scratch.setRenderHint(QPainter::Antialiasing, bAntialias);
    Scratch.fillPath(Path, ABrush.ToQBrush());

    // The tight box of what the fill left, then the scratch is clear again.
    int Left = Box.right() + 1, Right = Box.left() - 1, Top = Box.bottom() + 1, Bottom = Box.top() - 1;
    for (int y = Box.top(); y <= Box.bottom(); ++y)
    {
        const quint32* Row = reinterpret_cast<const quint32*>(FScratch.constScanLine(y));
        for (int x = Box.left(); x <= Box.right(); ++x)
            if (Row[x] != 0)
            {
                Left = std::min(Left, x);
                Right = std::max(Right, x);
                Top = std::min(Top, y);
                Bottom = std::max(Bottom, y);
            }
    }
    if (Left <= Right)
        AEntry.Pixels = FScratch.copy(QRect(QPoint(Left, Top), QPoint(Right, Bottom)));
    AEntry.At = QPoint(Left, Top);
    for (int y = Box.top(); y <= Box.bottom(); ++y)
        std::memset(PixelRow(FScratch, y) + std::size_t(Box.left()) * 4, 0, std::size_t(Box.width()) * 4);
    return Left > Right || !AEntry.Pixels.isNull();
}

void TGPFillCache::MakeRoom(std::size_t ABytes)
{
    if (FBytes + ABytes <= cMaxBytes)
        return;
    // The least recently drawn go until half the room is free.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> Uses;
    Uses.reserve(FEntries.size());
    for (const auto& [Hash, Entry] : FEntries)
        Uses.emplace_back(Entry.LastUse, Hash);
    std::sort(Uses.begin(), Uses.end());
    for (const auto& [LastUse, Hash] : Uses)
    {
        if (FBytes + ABytes <= cMaxBytes / 2)
            break;
        const auto it = FEntries.find(Hash);
        FBytes -= EntryBytes(it->second.Pixels, it->second.Key.Points.size());
        FEntries.erase(it);
    }
}
