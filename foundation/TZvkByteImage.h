#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// A fixed-size little-endian byte image of a stored record. Writers put each field at its
// absolute offset (everything not written stays zero); readers take each field back out.
// Offsets outside the image write nothing and read zero.
class TZvkByteImage
{
public:
    explicit TZvkByteImage(int ASize);
    explicit TZvkByteImage(const QByteArray& AData);

    int Size() const { return int(FData.size()); }
    const QByteArray& Data() const { return FData; }

    void PutByte(int AOffset, std::uint8_t AValue);
    void PutBool(int AOffset, bool AValue);
    void PutInt(int AOffset, std::int32_t AValue);
    void PutUInt(int AOffset, std::uint32_t AValue);
    void PutFloat(int AOffset, float AValue);
    // UTF-16 text of at most ACapacity - 1 code units, terminated by 0 (ACapacity code units).
    void PutCharArray(int AOffset, int ACapacity, const QString& AText);
    // Length byte followed by at most AMaxBytes bytes in the ANSI code page.
    void PutShortString(int AOffset, int AMaxBytes, const QString& AText);

    std::uint8_t GetByte(int AOffset) const;
    bool GetBool(int AOffset) const;
    std::int32_t GetInt(int AOffset) const;
    std::uint32_t GetUInt(int AOffset) const;
    // Non-finite values read as AFallback.
    float GetFloat(int AOffset, float AFallback = 0.0f) const;
    // The text up to the first 0 code unit, at most ACapacity - 1 units.
    QString GetCharArray(int AOffset, int ACapacity) const;
    // A length byte above AMaxBytes counts as AMaxBytes.
    QString GetShortString(int AOffset, int AMaxBytes) const;

private:
    bool InRange(int AOffset, int ACount) const;
    QByteArray FData;
};

// The ANSI code page of stored short strings (GB18030, a superset of code page 936).
QByteArray ZvkAnsi_Encode(const QString& AText);
QString ZvkAnsi_Decode(const QByteArray& ABytes);
// AText cut so that its ANSI form has at most AMaxBytes bytes, never inside a character.
QString ZvkAnsi_CutToBytes(const QString& AText, int AMaxBytes);
