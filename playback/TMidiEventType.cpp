/*
 * Classifies and unpacks one event from its three data bytes, and renders it as a debug line.
 * Channel messages are recognised by the high half of the status byte, while key, time signature
 * and tempo go by EventType, because their first byte is payload and could look like a status. The
 * Is... methods with out parameters write them only when they return true, and the comparisons and
 * the debug text build on that.
 */
#include "playback/TMidiEventType.h"

#include "playback/MidiFile.h"

#include <cmath>

namespace
{

// Delphi's "%.Nd": at least N digits.
QString PaddedInt(int AValue, int ADigits)
{
    // Widened to 64 bits because the absolute value of the lowest int does not fit an int. The
    // sign stays outside the padding: -5 with 4 digits gives "-0005".
    const QString Digits = QString::number(std::abs(qint64(AValue))).rightJustified(ADigits, u'0');
    return AValue < 0 ? QStringLiteral("-") + Digits : Digits;
}

// Fixed decimals, halves rounded away from zero, "." whatever the locale.
QString Fixed(double AValue, int ADecimals)
{
    const double Scale = std::pow(10.0, ADecimals);
    const double Rounded = std::round(AValue * Scale) / Scale;
    // -0.04 at one decimal rounds to negative zero, which would print as "-0.0"; the test swaps it
    // for plain zero.
    return QString::number(Rounded == 0.0 ? 0.0 : Rounded, 'f', ADecimals);
}

QString Hex2(std::uint8_t b)
{
    return QString::number(b, 16).rightJustified(2, u'0');
}

} // namespace

void TMidiEventType::SetChannel(int Value)
{
    // A value outside 0..15 leaves the event as it was. Otherwise just the low half changes:
    // status 93 hex with channel 5 becomes 95 hex.
    if (Value >= 0 && Value <= 15)
        Data[0] = std::uint8_t((Data[0] & 0xF0) | Value);
}

bool TMidiEventType::IsNoteOn() const
{
    return (Data[0] & 0xF0) == 0x90;
}

bool TMidiEventType::IsNoteOn_Detail(int& ch, int& Pitch) const
{
    if ((Data[0] & 0xF0) != 0x90 || Data[2] == 0)
        return false;
    ch = Data[0] & 0x0F;
    Pitch = Data[1];
    return true;
}

bool TMidiEventType::IsNoteOff_Detail(int& ch, int& Pitch) const
{
    const int Kind = Data[0] & 0xF0;
    if (Kind != 0x80 && !(Kind == 0x90 && Data[2] == 0))
        return false;
    ch = Data[0] & 0x0F;
    Pitch = Data[1];
    return true;
}

bool TMidiEventType::IsNoteOff() const
{
    int ch, Pitch;
    return IsNoteOff_Detail(ch, Pitch);
}

bool TMidiEventType::IsProgramChange(int& ch, int& aProgram) const
{
    if ((Data[0] & 0xF0) != 0xC0)
        return false;
    ch = Data[0] & 0x0F;
    aProgram = Data[1];
    return true;
}

bool TMidiEventType::IsKeyChange(int& Value) const
{
    if (!EventType.Contains(metKEY))
        return false;
    // The byte is read as signed, so FD hex gives -3, three flats.
    Value = std::int8_t(Data[0]);
    return true;
}

bool TMidiEventType::IsTactChange(TTact& Value) const
{
    if (!EventType.Contains(metTACT))
        return false;
    Value = TTact::Create(Data[0], Data[1]);
    return true;
}

bool TMidiEventType::IsTempoChange(float& Value) const
{
    if (!EventType.Contains(metTEMPO))
        return false;
    Value = MidiFile_GetTempoFromTempoData(Data);
    return true;
}

bool TMidiEventType::IsSameEventWithAnother_KeyChange(const TMidiEventType& Another) const
{
    int a, b;
    // The order of the && terms matters: a and b have no value until both calls have succeeded,
    // and the comparison is reached only then.
    return IsKeyChange(a) && Another.IsKeyChange(b) && a == b;
}

bool TMidiEventType::IsSameEventWithAnother_TactChange(const TMidiEventType& Another) const
{
    TTact a, b;
    return IsTactChange(a) && Another.IsTactChange(b) && a == b;
}

bool TMidiEventType::IsSameEventWithAnother_TempoChange(const TMidiEventType& Another) const
{
    float a, b;
    // Tempo comes from whole microseconds, so equal settings may differ slightly in BPM: 120.00
    // and 120.05 count as the same, 120.0 and 120.2 do not.
    return IsTempoChange(a) && Another.IsTempoChange(b) && std::fabs(a - b) < 0.1f;
}

float TMidiEventType::GetAtTime_4th(int UnitsPerQuarterNote) const
{
    // 720 ticks at 480 per quarter note give 1.5; a resolution of 0 or less gives 0 instead of a
    // division by zero.
    return UnitsPerQuarterNote > 0 ? float(Units) / float(UnitsPerQuarterNote) : 0.0f;
}

int TMidiEventType::GetBasicBufferIndex() const
{
    return IsNoteOn() ? Reserved.GetPlayingNote() : -1;
}

bool TMidiEventType::IsRest() const
{
    const int Kind = Data[0] & 0xF0;
    if (Data[1] != 1)
        return false;
    if (Kind == 0x90)
        return Data[2] == 1 || Data[2] == 0;
    return Kind == 0x80;
}

bool TMidiEventType::IsNoteX() const
{
    // Comparing the whole status byte checks kind and channel at once.
    return (Data[0] == 0x99 || Data[0] == 0x89) && Data[1] == 65;
}

QString TMidiEventType::ToText_Data() const
{
    QString Kind;
    if (EventType.Contains(metNOTEON))
        Kind = QStringLiteral("NoteOn");
    else if (EventType.Contains(metNOTEOFF))
        Kind = QStringLiteral("NoteOff");
    else if (EventType.Contains(metKEYAFTERTOUCH))
        Kind = QStringLiteral("KeyAfterTouch");
    else if (EventType.Contains(metCONTROLLER))
        Kind = QStringLiteral("Controller");
    else if (EventType.Contains(metPROGRAM))
        Kind = QStringLiteral("Program");
    else if (EventType.Contains(metCHANNELAFTERTOUCH))
        Kind = QStringLiteral("ChannelAfterTouch");
    else if (EventType.Contains(metPITCHWHEEL))
        Kind = QStringLiteral("PitchWheel");
    else if (EventType.Contains(metMIDIOTHERS))
        Kind = QStringLiteral("MidiOthers");
    else if (TTact t; IsTactChange(t))
        Kind = QStringLiteral("Tact=%1/%2").arg(t.FenZi).arg(t.FenMu);
    else if (float Tempo; IsTempoChange(Tempo))
        Kind = QStringLiteral("Tempo=") + Fixed(Tempo, 1);
    else if (int Key; IsKeyChange(Key))
        Kind = QStringLiteral("Key=%1").arg(Key);
    else
        Kind = QStringLiteral("Unknown");
    // Ticks are padded with zeros and time with spaces, so 96 ticks at 100.4 ms start the line
    // with "Units=0096, time=  100ms".
    return QStringLiteral("Units=") + PaddedInt(Units, 4) + QStringLiteral(", time=") +
           Fixed(time, 0).rightJustified(5, u' ') + QStringLiteral("ms, Data=") + Hex2(Data[0]) + u',' +
           Hex2(Data[1]) + u',' + Hex2(Data[2]) + u',' + QString::number(Reserved.GetPlayingNote()) +
           QStringLiteral("  ") + Kind;
}
