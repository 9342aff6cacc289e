/*
 * Compares the digest, checksum and cipher helpers with known answers, and the MD5 of a string
 * also with Qt's own hash. Files are written to temporary folders first, so the file functions
 * read real bytes from disk. DES is run in both directions, on raw bytes and on text. Failures are
 * expected as empty results or false, not as exceptions.
 */
#include "foundation/ZvkDigests.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The file is flushed and closed when f goes out of scope, so the bytes are on disk before the
// caller uses the path. The file lasts only as long as dir does.
QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

} // namespace

TEST(Digests, Md5OfStringUsesUtf16LittleEndianBytes)
{
    EXPECT_EQ(MD5OfString(QString()), QStringLiteral("D41D8CD98F00B204E9800998ECF8427E"));
    // The length 6 is needed because the literal contains zero bytes, at which a plain C string
    // would end after the first letter.
    const QByteArray abc("a\0b\0c\0", 6);
    EXPECT_EQ(MD5OfString(QStringLiteral("abc")),
              QString::fromLatin1(QCryptographicHash::hash(abc, QCryptographicHash::Md5).toHex().toUpper()));
}

TEST(Digests, Md5OfFileAndStepwiseContextAgree)
{
    QTemporaryDir dir;
    const QString path = WriteFile(dir, QStringLiteral("a.bin"), QByteArray("hello world"));
    EXPECT_EQ(MD5OfFile(path), QStringLiteral("5EB63BBBE01EEED093CB22BB8F5ACDC3"));

    TMD5Context ctx;
    MD5Init(ctx);
    // The text is split in 6 and 5 bytes to show that the context carries its state from one
    // update to the next.
    MD5Update(ctx, "hello ", 6);
    MD5Update(ctx, "world", 5);
    unsigned char digest[16];
    MD5Final(ctx, digest);
    EXPECT_EQ(MD5DigestToHex(digest), MD5OfFile(path));
}

TEST(Digests, Md5OfUnreadableFileIsEmptyNotAnError)
{
    QTemporaryDir dir;
    EXPECT_TRUE(MD5OfFile(dir.filePath(QStringLiteral("missing"))).isEmpty());
    // A folder exists but cannot be read as a file.
    EXPECT_TRUE(MD5OfFile(dir.path()).isEmpty());
}

TEST(Digests, Crc32OfFile)
{
    QTemporaryDir dir;
    std::uint32_t crc = 1;
    EXPECT_TRUE(CRC32_OfFile(WriteFile(dir, QStringLiteral("c.txt"), QByteArray("123456789")), crc));
    // This is the standard CRC-32 check value for the digits 1 to 9.
    EXPECT_EQ(crc, 0xCBF43926u);
    // An empty file succeeds with 0 and a missing one leaves 0 as well, so only the return value
    // tells them apart.
    EXPECT_TRUE(CRC32_OfFile(WriteFile(dir, QStringLiteral("e.txt"), QByteArray()), crc));
    EXPECT_EQ(crc, 0u);
    EXPECT_FALSE(CRC32_OfFile(dir.filePath(QStringLiteral("missing")), crc));
    EXPECT_EQ(crc, 0u);
}

TEST(Digests, DesKnownAnswers)
{
    struct Case
    {
        const char* key;
        const char* data;
        int mode;
        const char* iv;
        const char* expected;
    };
    // An 8-byte key selects single DES and a 24-byte key triple DES. The last case uses mode 1
    // with an initial vector that is not zero.
    const Case cases[] = {
        {"133457799BBCDFF1", "0123456789ABCDEF", 0, "0000000000000000", "85E813540F0AB405"},
        // Triple DES, the 9-byte text completed with zeros to two blocks.
        {"0123456789ABCDEFFEDCBA987654321089ABCDEF01234567", "414243444546474849", 0, "0000000000000000",
         "6BF200DF871B5E924CEF000D34EEDA47"},
        {"3132333435363738", "414243444546474849", 1, "0102030405060708", "3C745544FED261438A2C606DE05F337F"},
    };
    for (const Case& c : cases) {
        const QByteArray key = QByteArray::fromHex(c.key);
        const QByteArray data = QByteArray::fromHex(c.data);
        const QByteArray iv = QByteArray::fromHex(c.iv);
        const QByteArray enc = DESCrypt(key, data, true, c.mode, iv);
        EXPECT_EQ(BytesToHex(enc), QString::fromLatin1(c.expected)) << c.key;
        QByteArray padded = data;
        // Decryption keeps the padding, so the expected text is filled up too: 9 bytes need (8 -
        // 1) % 8 = 7 zeros. The outer remainder gives 0, not 8, for data that already ends on a
        // block.
        padded.append(QByteArray((8 - data.size() % 8) % 8, '\0'));
        EXPECT_EQ(DESCrypt(key, enc, false, c.mode, iv), padded) << c.key;
    }
    // A key of 7 bytes is refused, and empty data gives an empty result, not a block of padding.
    EXPECT_TRUE(DESCrypt(QByteArray("1234567"), QByteArray("data"), true, 0).isEmpty());
    EXPECT_TRUE(DESCrypt(QByteArray("12345678"), QByteArray(), true, 0).isEmpty());
}

TEST(Digests, DesTextRoundTrip)
{
    const QString key = QStringLiteral("k3y-8chr");
    const QString eight = DESEncryptText(QStringLiteral("ABCDEFGH"), key);
    const QString nine = DESEncryptText(QStringLiteral("ABCDEFGHI"), key);
    // Eight characters fill one block, which is 16 hex digits, and the ninth starts a second. The
    // zeros that fill it are removed again on decryption.
    EXPECT_EQ(eight.size(), 16);
    EXPECT_EQ(nine.size(), 32);
    EXPECT_EQ(DESDecryptText(eight, key), QStringLiteral("ABCDEFGH"));
    EXPECT_EQ(DESDecryptText(nine, key), QStringLiteral("ABCDEFGHI"));
}

TEST(Digests, HexAndByteHelpers)
{
    // The digits end at the first z, so two bytes come out and the last 1 is not used.
    EXPECT_EQ(HexToBytes(QStringLiteral("0aFFzz1")), QByteArray("\x0a\xff", 2));
    // Zeros are removed at both ends only; the one between b and c stays.
    EXPECT_EQ(TrimNullBytes(QByteArray("\0\0ab\0c\0", 7)), QByteArray("ab\0c", 4));
    // The sum wraps at 256: 250 + 10 = 260, which leaves 4.
    EXPECT_EQ(AnsiStrAddToBytes(QByteArray("\xfa", 1), 10), QByteArray("\x04", 1));
    const QString text = QStringLiteral("A\u4e2d\u0001");
    const QString shifted = ShiftCharsDown(text);
    EXPECT_EQ(shifted.size(), text.size());
    EXPECT_NE(shifted, text);
    EXPECT_EQ(ShiftCharsUp(shifted), text);
}
