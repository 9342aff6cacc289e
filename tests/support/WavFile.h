/*
 * Streams a 44-byte header and then the samples, all little-endian, straight into the file.
 */
#pragma once

// 16-bit stereo PCM WAV files of rendered sound.

#include <QDataStream>
#include <QFile>
#include <QString>

#include <algorithm>
#include <cmath>
#include <vector>

// AStereo: interleaved left and right samples in -1..1 (clipped beyond).
inline bool WriteWav16(const QString& AFile, const std::vector<float>& AStereo, int ARate)
{
    QFile f(AFile);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QDataStream s(&f);
    s.setByteOrder(QDataStream::LittleEndian);
    const quint32 DataBytes = quint32(AStereo.size() * 2);
    s.writeRawData("RIFF", 4);
    // The bytes after this field: 4 for WAVE, 24 for the format chunk, 8 for the data chunk's
    // head, then the samples.
    s << quint32(36 + DataBytes);
    s.writeRawData("WAVEfmt ", 8);
    s << quint32(16) << quint16(1) << quint16(2) << quint32(ARate) << quint32(ARate * 4) << quint16(4) << quint16(16);
    s.writeRawData("data", 4);
    s << DataBytes;
    // Scaling by 32767 keeps 1.0 within qint16; 0.5 gives 16383.5, rounded to 16384.
    for (float v : AStereo)
        s << qint16(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    return s.status() == QDataStream::Ok;
}
