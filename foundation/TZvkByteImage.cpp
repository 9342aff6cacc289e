/*
 * Writes and reads typed fields at byte offsets of a fixed-size buffer, and converts the text of
 * short strings to and from GB18030. Every access passes InRange first, so a field that does not
 * fit whole is skipped or read as zero or empty. The wider number types are built on PutUInt and
 * GetUInt, which alone decide the byte order.
 */
#include "foundation/TZvkByteImage.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <cmath>
#include <cstring>

TZvkByteImage::TZvkByteImage(int ASize) : FData(ASize > 0 ? ASize : 0, '\0') {}

TZvkByteImage::TZvkByteImage(const QByteArray& AData) : FData(AData) {}

bool TZvkByteImage::InRange(int AOffset, int ACount) const
{
    // The sum is made in 64 bits, so an offset near the int limit cannot wrap round and pass.
    return AOffset >= 0 && ACount >= 0 && qint64(AOffset) + ACount <= FData.size();
}

void TZvkByteImage::PutByte(int AOffset, std::uint8_t AValue)
{
    if (InRange(AOffset, 1))
        FData[AOffset] = char(AValue);
}

void TZvkByteImage::PutBool(int AOffset, bool AValue)
{
    PutByte(AOffset, AValue ? 1 : 0);
}

void TZvkByteImage::PutUInt(int AOffset, std::uint32_t AValue)
{
    if (!InRange(AOffset, 4))
        return;
    // Shifting puts the low byte first on any host: 0x01020304 is stored as 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        FData[AOffset + i] = char((AValue >> (8 * i)) & 0xFF);
}

void TZvkByteImage::PutInt(int AOffset, std::int32_t AValue)
{
    PutUInt(AOffset, std::uint32_t(AValue));
}

void TZvkByteImage::PutFloat(int AOffset, float AValue)
{
    std::uint32_t u = 0;
    // Copies the bit pattern, not the numeric value, so the float comes back exactly.
    std::memcpy(&u, &AValue, 4);
    PutUInt(AOffset, u);
}

void TZvkByteImage::PutCharArray(int AOffset, int ACapacity, const QString& AText)
{
    if (ACapacity <= 0 || !InRange(AOffset, ACapacity * 2))
        return;
    // One unit is kept for the closing 0: a capacity of 301 takes 300 units and fills 602 bytes.
    const int n = qMin(int(AText.size()), ACapacity - 1);
    // Runs over the whole capacity, so the rest of a longer earlier text is zeroed.
    for (int i = 0; i < ACapacity; ++i)
    {
        const std::uint16_t c = i < n ? AText.at(i).unicode() : 0;
        FData[AOffset + 2 * i] = char(c & 0xFF);
        FData[AOffset + 2 * i + 1] = char(c >> 8);
    }
}

void TZvkByteImage::PutShortString(int AOffset, int AMaxBytes, const QString& AText)
{
    if (!InRange(AOffset, AMaxBytes + 1))
        return;
    const QByteArray b = ZvkAnsi_Encode(ZvkAnsi_CutToBytes(AText, AMaxBytes));
    // The length counts encoded bytes, not characters, and the unused tail is zeroed below.
    FData[AOffset] = char(b.size());
    for (int i = 0; i < AMaxBytes; ++i)
        FData[AOffset + 1 + i] = i < b.size() ? b.at(i) : '\0';
}

std::uint8_t TZvkByteImage::GetByte(int AOffset) const
{
    return InRange(AOffset, 1) ? std::uint8_t(FData.at(AOffset)) : 0;
}

bool TZvkByteImage::GetBool(int AOffset) const
{
    return GetByte(AOffset) != 0;
}

std::uint32_t TZvkByteImage::GetUInt(int AOffset) const
{
    if (!InRange(AOffset, 4))
        return 0;
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= std::uint32_t(std::uint8_t(FData.at(AOffset + i))) << (8 * i);
    return v;
}

std::int32_t TZvkByteImage::GetInt(int AOffset) const
{
    return std::int32_t(GetUInt(AOffset));
}

float TZvkByteImage::GetFloat(int AOffset, float AFallback) const
{
    const std::uint32_t u = GetUInt(AOffset);
    float f = 0.0f;
    std::memcpy(&f, &u, 4);
    // AFallback replaces only NaN and infinity; an offset outside the image has zero bits and
    // gives 0.
    return std::isfinite(f) ? f : AFallback;
}

QString TZvkByteImage::GetCharArray(int AOffset, int ACapacity) const
{
    QString s;
    if (ACapacity <= 0 || !InRange(AOffset, ACapacity * 2))
        return s;
    for (int i = 0; i < ACapacity - 1; ++i)
    {
        const std::uint16_t c = std::uint16_t(std::uint8_t(FData.at(AOffset + 2 * i)))
                                | std::uint16_t(std::uint8_t(FData.at(AOffset + 2 * i + 1)) << 8);
        if (c == 0)
            break;
        s.append(QChar(c));
    }
    return s;
}

QString TZvkByteImage::GetShortString(int AOffset, int AMaxBytes) const
{
    if (!InRange(AOffset, AMaxBytes + 1))
        return QString();
    // Limiting the length keeps a bad length byte from reading into the next field.
    const int n = qMin(int(GetByte(AOffset)), AMaxBytes);
    return ZvkAnsi_Decode(FData.mid(AOffset + 1, n));
}

QByteArray ZvkAnsi_Encode(const QString& AText)
{
    QStringEncoder enc("GB18030");
    // Without a GB18030 converter both directions use Latin-1, which loses characters outside it.
    if (!enc.isValid())
        return AText.toLatin1();
    return enc.encode(AText);
}

QString ZvkAnsi_Decode(const QByteArray& ABytes)
{
    QStringDecoder dec("GB18030");
    if (!dec.isValid())
        return QString::fromLatin1(ABytes);
    return dec.decode(ABytes);
}

QString ZvkAnsi_CutToBytes(const QString& AText, int AMaxBytes)
{
    if (AMaxBytes <= 0)
        return QString();
    QString s = AText;
    // Measured by encoding again after each cut, since a character takes one, two or four bytes:
    // "a中" is 3 bytes, so a limit of 2 leaves "a".
    while (!s.isEmpty() && ZvkAnsi_Encode(s).size() > AMaxBytes)
    {
        s.chop(1);
        // The unit just removed was the low half of a pair, so its high half must go too.
        if (!s.isEmpty() && s.back().isHighSurrogate())
            s.chop(1);
    }
    return s;
}
