#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>

#include <cstdint>
#include <memory>

// Digests (MD5, CRC-32) and the reversible text transformations used by the program's own
// stored texts. The DES routines and the character shifting are obfuscation of fixed byte
// formats, never protection: nothing secret is kept with them.

struct TMD5Context
{
    std::unique_ptr<QCryptographicHash> Hash;
};

void MD5Init(TMD5Context& AContext);
void MD5Update(TMD5Context& AContext, const void* ABytes, qint64 ACount);
void MD5Final(TMD5Context& AContext, unsigned char ADigest[16]);
QString MD5DigestToHex(const unsigned char ADigest[16]);

// The digest of the text's UTF-16LE bytes as 32 upper-case hex digits.
QString MD5OfString(const QString& AText);
// The digest of a file's bytes; empty when the file is missing or cannot be read.
QString MD5OfFile(const QString& AFileName);
class QIODevice;
// The digest of a stream's whole content; its position is restored afterwards.
QString MD5OfStream(QIODevice& AStream);

// CRC-32 (ZIP/PNG) of a file's bytes. False, with 0, when the file cannot be opened or read.
bool CRC32_OfFile(const QString& AFileName, std::uint32_t& AValue);
std::uint32_t CRC32_Update(std::uint32_t ARegister, const void* ABytes, qint64 ACount);

// DES (8-byte key) or triple DES EDE (24-byte key) over 8-byte blocks, the last completed with
// zero bytes. AMode 1 is CBC with AIV; any other mode is ECB. Keys below 8 bytes give empty.
QByteArray DESCrypt(const QByteArray& AKey, const QByteArray& AData, bool bEncrypt, int AMode,
                    const QByteArray& AIV = QByteArray(8, '\0'));
QString DESEncryptText(const QString& AText, const QString& AKey);
QString DESDecryptText(const QString& AHexText, const QString& AKey);

QString BytesToHex(const QByteArray& ABytes);
QByteArray HexToBytes(const QString& AHex);
QByteArray TrimNullBytes(const QByteArray& ABytes);

// Every UTF-16 code unit lowered by a fixed offset, wrapping below 0; ShiftCharsUp undoes it.
QString ShiftCharsDown(const QString& AText);
QString ShiftCharsUp(const QString& AText);
// Every byte plus AValue, modulo 256.
QByteArray AnsiStrAddToBytes(const QByteArray& AText, int AValue);
