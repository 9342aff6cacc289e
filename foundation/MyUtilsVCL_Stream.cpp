// Strings and integers in memory streams.
#include "foundation/TQXMyUtilsVCL.h"

#include <QtEndian>

// Writes a 4-byte count of UTF-16 units and then 2 bytes per unit, all little-endian on every
// machine: "Ab" becomes 02 00 00 00 41 00 62 00. The count is in units, not bytes, and there is no
// terminator.
void TQXMyUtilsVCL::MemoryStream_WriteString(QByteArray& AStream, const QString& AStr)
{
    char count[4];
    qToLittleEndian<qint32>(static_cast<qint32>(AStr.size()), count);
    AStream.append(count, 4);
    AStream.reserve(AStream.size() + 2 * AStr.size());
    for (const QChar c : AStr)
    {
        char unit[2];
        qToLittleEndian<quint16>(c.unicode(), unit);
        AStream.append(unit, 2);
    }
}

// APos and AStr change only on success, so a caller can test the result and still stand at the
// same position.
bool TQXMyUtilsVCL::MemoryStream_ReadString(const char* ABuffer, qint64 ASize, qint64& APos, QString& AStr)
{
    if (!ABuffer || APos < 0 || ASize - APos < 4)
        return false;
    const qint32 count = qFromLittleEndian<qint32>(ABuffer + APos);
    // Dividing the remaining bytes avoids an overflow from doubling a huge count. With 8 bytes
    // from APos on, at most 2 units are accepted.
    if (count < 0 || count > (ASize - APos - 4) / 2)
        return false;
    const char* units = ABuffer + APos + 4;
    QString text(count, Qt::Uninitialized);
    for (qint32 i = 0; i < count; ++i)
        text[i] = QChar(qFromLittleEndian<quint16>(units + 2 * i));
    AStr = text;
    APos += 4 + 2 * static_cast<qint64>(count);
    return true;
}

void TQXMyUtilsVCL::MemoryStream_WriteInteger(QByteArray& AStream, std::int32_t AValue)
{
    char bytes[4];
    qToLittleEndian<qint32>(AValue, bytes);
    AStream.append(bytes, 4);
}

bool TQXMyUtilsVCL::MemoryStream_ReadWholeString(const char* ABuffer, qint64 ASize, QString& AStr)
{
    AStr.clear();
    qint64 Pos = 0;
    QString Text;
    // The string must fill the buffer exactly; trailing bytes fail the read and leave AStr empty.
    if (!MemoryStream_ReadString(ABuffer, ASize, Pos, Text) || Pos != ASize)
        return false;
    AStr = Text;
    return true;
}

bool TQXMyUtilsVCL::MemoryStream_ReadInteger(const char* ABuffer, qint64 ASize, qint64& APos, std::int32_t& AValue)
{
    if (!ABuffer || APos < 0 || ASize - APos < 4)
        return false;
    AValue = qFromLittleEndian<qint32>(ABuffer + APos);
    APos += 4;
    return true;
}
