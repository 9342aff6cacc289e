// The GIF writer: the 216 web-safe colours, each pixel mapped per channel by a table, written
// through giflib to any device.

#include "io/export/ZvkImageExport.h"

#include <QIODevice>
#include <QSaveFile>

#include <gif_lib.h>

#include <array>
#include <vector>

namespace
{
constexpr int cLevels = 6;
constexpr int cLevelStep = 51;
constexpr int cGifMaxSide = 65535;

// The nearest of the six levels 0, 51, ..., 255 for each channel value.
constexpr std::array<GifPixelType, 256> MakeLevelTable()
{
    std::array<GifPixelType, 256> Table{};
    for (int v = 0; v < 256; ++v)
        Table[std::size_t(v)] = GifPixelType((v + cLevelStep / 2) / cLevelStep);
    return Table;
}
constexpr std::array<GifPixelType, 256> cLevelOf = MakeLevelTable();

int WriteToDevice(GifFileType* AGif, const GifByteType* AData, int ALength)
{
    auto* Device = static_cast<QIODevice*>(AGif->UserData);
    return int(Device->write(reinterpret_cast<const char*>(AData), ALength));
}
} // namespace

bool SaveBitmapAsGif(const QImage& ABitmap, QIODevice& ADevice)
{
    if (ABitmap.isNull() || ABitmap.width() > cGifMaxSide || ABitmap.height() > cGifMaxSide)
        return false;
    // GIF keeps no alpha: the page comes on its filled background.
    const QImage Rgb = ABitmap.format() == QImage::Format_RGB32 ? ABitmap : ABitmap.convertToFormat(QImage::Format_RGB32);
    if (Rgb.isNull())
        return false;

    int Error = 0;
    GifFileType* Gif = EGifOpen(&ADevice, WriteToDevice, &Error);
    if (!Gif)
        return false;
    // 256 entries (a GIF colour table has a power-of-two size); the 40 after the web-safe colours
    // stay black and unused.
    ColorMapObject* Map = GifMakeMapObject(256, nullptr);
    bool bOk = Map != nullptr;
    if (bOk)
    {
        for (int i = 0; i < 256; ++i)
            Map->Colors[i] = GifColorType{0, 0, 0};
        for (int r = 0; r < cLevels; ++r)
            for (int g = 0; g < cLevels; ++g)
                for (int b = 0; b < cLevels; ++b)
                    Map->Colors[(r * cLevels + g) * cLevels + b] =
                        GifColorType{GifByteType(r * cLevelStep), GifByteType(g * cLevelStep), GifByteType(b * cLevelStep)};
        // The screen descriptor keeps a copy of the map.
        bOk = EGifPutScreenDesc(Gif, Rgb.width(), Rgb.height(), 8, 0, Map) == GIF_OK &&
              EGifPutImageDesc(Gif, 0, 0, Rgb.width(), Rgb.height(), false, nullptr) == GIF_OK;
        GifFreeMapObject(Map);
    }
    std::vector<GifPixelType> Line(std::size_t(Rgb.width()));
    for (int y = 0; bOk && y < Rgb.height(); ++y)
    {
        const auto* Pixels = reinterpret_cast<const QRgb*>(Rgb.constScanLine(y));
        for (int x = 0; x < Rgb.width(); ++x)
        {
            const QRgb p = Pixels[x];
            Line[std::size_t(x)] = GifPixelType((cLevelOf[qRed(p)] * cLevels + cLevelOf[qGreen(p)]) * cLevels +
                                                cLevelOf[qBlue(p)]);
        }
        bOk = EGifPutLine(Gif, Line.data(), Rgb.width()) == GIF_OK;
    }
    // Closing writes the trailer and frees the writer whatever happened before.
    const bool bClosed = EGifCloseFile(Gif, &Error) == GIF_OK;
    return bOk && bClosed;
}

bool SaveBitmapAsGif(const QImage& ABitmap, const QString& AFileName)
{
    if (ABitmap.isNull())
        return false;
    QSaveFile File(AFileName);
    if (!File.open(QIODevice::WriteOnly))
        return false;
    if (!SaveBitmapAsGif(ABitmap, File))
    {
        File.cancelWriting();
        return false;
    }
    return File.commit();
}
