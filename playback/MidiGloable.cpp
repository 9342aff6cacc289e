/*
 * Builds the three reset messages byte by byte and recognises them in received data by comparing
 * with the same bytes. SysexToSystemMode tries GM, XG and GS in turn. Two helpers split a number
 * into three bytes in either order.
 */
#include "playback/MidiGloable.h"

namespace
{

QByteArray FromBytes(std::initializer_list<std::uint8_t> ABytes)
{
    QByteArray r;
    r.reserve(int(ABytes.size()));
    for (std::uint8_t b : ABytes)
        r.append(char(b));
    return r;
}

// Equal, or of the same length and different only in the device number (third byte).
bool SameButDevice(const QByteArray& AData, const QByteArray& AReset)
{
    if (AData.size() != AReset.size())
        return false;
    // F0 43 15 4C and so on still counts as XG, because index 2 is skipped.
    for (int i = 0; i < AData.size(); ++i)
        if (i != 2 && AData[i] != AReset[i])
            return false;
    return true;
}

} // namespace

QByteArray MidiGloable_GMSystemOn()
{
    return FromBytes({0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7});
}

QByteArray MidiGloable_XGSystemOn()
{
    return FromBytes({0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7});
}

QByteArray MidiGloable_GSReset()
{
    return FromBytes({0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7});
}

TMidiSystemMode SysexToSystemMode(const QByteArray& AData)
{
    // Compared in full, so GM System On with a device number other than 7F gives msmWindows.
    if (AData == MidiGloable_GMSystemOn())
        return msmGM;
    if (SameButDevice(AData, MidiGloable_XGSystemOn()))
        return msmXG;
    if (SameButDevice(AData, MidiGloable_GSReset()))
        return msmGS;
    return msmWindows;
}

std::array<std::uint8_t, 3> MidiGloable_Int24ToBytes(std::uint32_t AValue)
{
    // Each cast keeps the low 8 bits: 07A120 hex gives 07 A1 20, and bits above 24 are dropped.
    return {std::uint8_t(AValue >> 16), std::uint8_t(AValue >> 8), std::uint8_t(AValue)};
}

std::array<std::uint8_t, 3> MidiGloable_Low3BytesReversed(std::uint32_t AValue)
{
    return {std::uint8_t(AValue), std::uint8_t(AValue >> 8), std::uint8_t(AValue >> 16)};
}
