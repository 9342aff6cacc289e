/*
 * Computes MD5 and CRC-32 checksums, encrypts and decrypts with DES, and turns bytes into hex
 * digits and back. The MD5 context calls form a series of updates closed by one final call, which
 * empties the context for the next digest. DES derives its sub-keys once per call; each 8 bytes
 * are then packed into a 64-bit number, passed through sixteen rounds once or three times, and
 * unpacked again. The DES text functions join these steps with local 8-bit encoding and hex.
 * Between calls, only the caller's context and the CRC table, built on first use, are kept.
 */
#include "foundation/ZvkDigests.h"

#include <QFile>
#include <QIODevice>

#include <array>

void MD5Init(TMD5Context& AContext)
{
    // Replacing the object also drops a digest that was begun and not finished.
    AContext.Hash = std::make_unique<QCryptographicHash>(QCryptographicHash::Md5);
}

void MD5Update(TMD5Context& AContext, const void* ABytes, qint64 ACount)
{
    // An update without MD5Init, or one after MD5Final, begins a new digest here.
    if (!AContext.Hash)
        MD5Init(AContext);
    // With a count of 0 or less ABytes is not touched, so it may then be null.
    if (ACount > 0)
        AContext.Hash->addData(QByteArrayView(static_cast<const char*>(ABytes), ACount));
}

void MD5Final(TMD5Context& AContext, unsigned char ADigest[16])
{
    // A context that got no data still yields a digest, that of empty input.
    if (!AContext.Hash)
        MD5Init(AContext);
    const QByteArray r = AContext.Hash->result();
    for (int i = 0; i < 16; ++i)
        ADigest[i] = static_cast<unsigned char>(r.at(i));
    // Without this reset, later updates would go on adding to the finished digest.
    AContext.Hash.reset();
}

QString MD5DigestToHex(const unsigned char ADigest[16])
{
    return BytesToHex(QByteArray(reinterpret_cast<const char*>(ADigest), 16));
}

QString MD5OfString(const QString& AText)
{
    QByteArray bytes;
    bytes.reserve(AText.size() * 2);
    for (QChar c : AText) {
        // Low byte first, whatever the machine's byte order: "A" (U+0041) gives the bytes 41 00.
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return BytesToHex(QCryptographicHash::hash(bytes, QCryptographicHash::Md5));
}

QString MD5OfStream(QIODevice& AStream)
{
    // The digest starts at the beginning wherever the caller had read to, so the position is kept
    // for the seek after the loop.
    const qint64 pos = AStream.pos();
    AStream.seek(0);
    QCryptographicHash h(QCryptographicHash::Md5);
    char buf[4096];
    for (;;) {
        const qint64 n = AStream.read(buf, sizeof buf);
        if (n <= 0)
            break;
        h.addData(QByteArrayView(buf, n));
    }
    AStream.seek(pos);
    return BytesToHex(h.result());
}

QString MD5OfFile(const QString& AFileName)
{
    QFile f(AFileName);
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash h(QCryptographicHash::Md5);
    // addData reads the open file to its end; on a read failure the text stays empty instead of
    // showing the digest of a part.
    if (!h.addData(&f))
        return QString();
    return BytesToHex(h.result());
}

namespace {

// Entry i is the effect of shifting the eight bits of i out of the register, lowest bit first, so
// CRC32_Update can take a whole byte per step.
std::array<std::uint32_t, 256> MakeCrcTable()
{
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        // For i = 128 seven plain shifts leave 1, and the eighth step gives 0xEDB88320.
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[i] = c;
    }
    return t;
}

} // namespace

// Works on the raw register: the caller starts with 0xFFFFFFFF and inverts the last result, as
// CRC32_OfFile does. Passing the returned register back in makes several pieces count as one run
// of bytes.
std::uint32_t CRC32_Update(std::uint32_t ARegister, const void* ABytes, qint64 ACount)
{
    static const auto table = MakeCrcTable();
    const auto* p = static_cast<const unsigned char*>(ABytes);
    for (qint64 i = 0; i < ACount; ++i)
        ARegister = table[(ARegister ^ p[i]) & 0xFF] ^ (ARegister >> 8);
    return ARegister;
}

bool CRC32_OfFile(const QString& AFileName, std::uint32_t& AValue)
{
    // Set before anything can fail, so that each false return leaves 0.
    AValue = 0;
    QFile f(AFileName);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    std::uint32_t reg = 0xFFFFFFFFu;
    QByteArray buf(65521, '\0');
    for (;;) {
        const qint64 n = f.read(buf.data(), buf.size());
        // A read error must not pass for the end of the file, or the CRC of a part would be
        // returned as valid.
        if (n < 0)
            return false;
        if (n == 0)
            break;
        reg = CRC32_Update(reg, buf.constData(), n);
    }
    // An empty file also gives 0, since the untouched start value inverts to it; only the return
    // value tells it from a failure.
    AValue = ~reg;
    return true;
}

// ---- DES (FIPS 46-3) ----
namespace {

const unsigned char kIP[64] = {58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4,
                               62, 54, 46, 38, 30, 22, 14, 6, 64, 56, 48, 40, 32, 24, 16, 8,
                               57, 49, 41, 33, 25, 17, 9, 1, 59, 51, 43, 35, 27, 19, 11, 3,
                               61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7};
// Undoes kIP: kIP brings bit 58 to place 1, and kFP brings bit 1 back to place 58.
const unsigned char kFP[64] = {40, 8, 48, 16, 56, 24, 64, 32, 39, 7, 47, 15, 55, 23, 63, 31,
                               38, 6, 46, 14, 54, 22, 62, 30, 37, 5, 45, 13, 53, 21, 61, 29,
                               36, 4, 44, 12, 52, 20, 60, 28, 35, 3, 43, 11, 51, 19, 59, 27,
                               34, 2, 42, 10, 50, 18, 58, 26, 33, 1, 41, 9, 49, 17, 57, 25};
// Widens 32 bits to 48 by using the bits at the edges of each group of four twice.
const unsigned char kE[48] = {32, 1, 2, 3, 4, 5, 4, 5, 6, 7, 8, 9, 8, 9, 10, 11,
                              12, 13, 12, 13, 14, 15, 16, 17, 16, 17, 18, 19, 20, 21, 20, 21,
                              22, 23, 24, 25, 24, 25, 26, 27, 28, 29, 28, 29, 30, 31, 32, 1};
const unsigned char kP[32] = {16, 7, 20, 21, 29, 12, 28, 17, 1, 15, 23, 26, 5, 18, 31, 10,
                              2, 8, 24, 14, 32, 27, 3, 9, 19, 13, 30, 6, 22, 11, 4, 25};
// Leaves out bits 8, 16 and so on up to 64, the lowest bit of each key byte, so keys that differ
// only there act alike.
const unsigned char kPC1[56] = {57, 49, 41, 33, 25, 17, 9, 1, 58, 50, 42, 34, 26, 18,
                                10, 2, 59, 51, 43, 35, 27, 19, 11, 3, 60, 52, 44, 36,
                                63, 55, 47, 39, 31, 23, 15, 7, 62, 54, 46, 38, 30, 22,
                                14, 6, 61, 53, 45, 37, 29, 21, 13, 5, 28, 20, 12, 4};
const unsigned char kPC2[48] = {14, 17, 11, 24, 1, 5, 3, 28, 15, 6, 21, 10,
                                23, 19, 12, 4, 26, 8, 16, 7, 27, 20, 13, 2,
                                41, 52, 31, 37, 47, 55, 30, 40, 51, 45, 33, 48,
                                44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};
// The shifts add up to 28, the width of a key half, so after sixteen rounds both halves are back
// where they began.
const unsigned char kShifts[16] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};
// One box per six input bits, each stored as four rows of sixteen values, row after row.
const unsigned char kS[8][64] = {
    {14, 4, 13, 1, 2, 15, 11, 8, 3, 10, 6, 12, 5, 9, 0, 7, 0, 15, 7, 4, 14, 2, 13, 1, 10, 6, 12, 11, 9, 5, 3, 8,
     4, 1, 14, 8, 13, 6, 2, 11, 15, 12, 9, 7, 3, 10, 5, 0, 15, 12, 8, 2, 4, 9, 1, 7, 5, 11, 3, 14, 10, 0, 6, 13},
    {15, 1, 8, 14, 6, 11, 3, 4, 9, 7, 2, 13, 12, 0, 5, 10, 3, 13, 4, 7, 15, 2, 8, 14, 12, 0, 1, 10, 6, 9, 11, 5,
     0, 14, 7, 11, 10, 4, 13, 1, 5, 8, 12, 6, 9, 3, 2, 15, 13, 8, 10, 1, 3, 15, 4, 2, 11, 6, 7, 12, 0, 5, 14, 9},
    {10, 0, 9, 14, 6, 3, 15, 5, 1, 13, 12, 7, 11, 4, 2, 8, 13, 7, 0, 9, 3, 4, 6, 10, 2, 8, 5, 14, 12, 11, 15, 1,
     13, 6, 4, 9, 8, 15, 3, 0, 11, 1, 2, 12, 5, 10, 14, 7, 1, 10, 13, 0, 6, 9, 8, 7, 4, 15, 14, 3, 11, 5, 2, 12},
    {7, 13, 14, 3, 0, 6, 9, 10, 1, 2, 8, 5, 11, 12, 4, 15, 13, 8, 11, 5, 6, 15, 0, 3, 4, 7, 2, 12, 1, 10, 14, 9,
     10, 6, 9, 0, 12, 11, 7, 13, 15, 1, 3, 14, 5, 2, 8, 4, 3, 15, 0, 6, 10, 1, 13, 8, 9, 4, 5, 11, 12, 7, 2, 14},
    {2, 12, 4, 1, 7, 10, 11, 6, 8, 5, 3, 15, 13, 0, 14, 9, 14, 11, 2, 12, 4, 7, 13, 1, 5, 0, 15, 10, 3, 9, 8, 6,
     4, 2, 1, 11, 10, 13, 7, 8, 15, 9, 12, 5, 6, 3, 0, 14, 11, 8, 12, 7, 1, 14, 2, 13, 6, 15, 0, 9, 10, 4, 5, 3},
    {12, 1, 10, 15, 9, 2, 6, 8, 0, 13, 3, 4, 14, 7, 5, 11, 10, 15, 4, 2, 7, 12, 9, 5, 6, 1, 13, 14, 0, 11, 3, 8,
     9, 14, 15, 5, 2, 8, 12, 3, 7, 0, 4, 10, 1, 13, 11, 6, 4, 3, 2, 12, 9, 5, 15, 10, 11, 14, 1, 7, 6, 0, 8, 13},
    {4, 11, 2, 14, 15, 0, 8, 13, 3, 12, 9, 7, 5, 10, 6, 1, 13, 0, 11, 7, 4, 9, 1, 10, 14, 3, 5, 12, 2, 15, 8, 6,
     1, 4, 11, 13, 12, 3, 7, 14, 10, 15, 6, 8, 0, 5, 9, 2, 6, 11, 13, 8, 1, 4, 10, 7, 9, 5, 0, 15, 14, 2, 3, 12},
    {13, 2, 8, 4, 6, 15, 11, 1, 10, 9, 3, 14, 5, 0, 12, 7, 1, 15, 13, 8, 10, 3, 7, 4, 12, 5, 6, 11, 0, 14, 9, 2,
     7, 11, 4, 1, 9, 12, 14, 2, 0, 6, 10, 13, 15, 3, 5, 8, 2, 1, 14, 7, 4, 10, 8, 13, 15, 12, 9, 0, 3, 5, 6, 11}};

// Bit n (1-based, from the most significant of a width-bit value) moved by a table.
std::uint64_t Permute(std::uint64_t in, int inWidth, const unsigned char* table, int outWidth)
{
    std::uint64_t out = 0;
    // The first table entry ends up as the highest output bit. With inWidth 64, entry 1 shifts by
    // 63 and takes the top bit, while entry 64 shifts by 0 and takes the lowest.
    for (int i = 0; i < outWidth; ++i)
        out = (out << 1) | ((in >> (inWidth - table[i])) & 1u);
    return out;
}

using SubKeys = std::array<std::uint64_t, 16>;

// Reads exactly 8 bytes at key8 and returns the sixteen 48-bit round keys in encryption order;
// DesBlock runs through them backwards to decrypt.
SubKeys MakeSubKeys(const unsigned char* key8)
{
    std::uint64_t k = 0;
    for (int i = 0; i < 8; ++i)
        k = (k << 8) | key8[i];
    const std::uint64_t cd = Permute(k, 64, kPC1, 56);
    // The 56 chosen bits split into two 28-bit halves that rotate separately, so each is kept in
    // the low 28 bits of its variable.
    std::uint32_t c = static_cast<std::uint32_t>(cd >> 28) & 0x0FFFFFFFu;
    std::uint32_t d = static_cast<std::uint32_t>(cd) & 0x0FFFFFFFu;
    SubKeys keys{};
    for (int r = 0; r < 16; ++r) {
        for (int s = 0; s < kShifts[r]; ++s) {
            // The bit leaving at the top comes back at the bottom; the mask removes its copy,
            // which would otherwise stay in bit 28.
            c = ((c << 1) | (c >> 27)) & 0x0FFFFFFFu;
            d = ((d << 1) | (d >> 27)) & 0x0FFFFFFFu;
        }
        keys[r] = Permute((static_cast<std::uint64_t>(c) << 28) | d, 56, kPC2, 48);
    }
    return keys;
}

// The round function: widens r to 48 bits, mixes in the sub-key, replaces each six bits by four
// from a box, and permutes the 32 bits that result.
std::uint32_t Feistel(std::uint32_t r, std::uint64_t subKey)
{
    const std::uint64_t x = Permute(r, 32, kE, 48) ^ subKey;
    std::uint32_t out = 0;
    for (int i = 0; i < 8; ++i) {
        // Box 0 takes the highest six bits (shift 42), box 7 the lowest (shift 0).
        const unsigned six = static_cast<unsigned>(x >> (42 - 6 * i)) & 0x3F;
        // The two outer bits choose the row and the four inner ones the column: six = 33 (100001)
        // gives row 3, column 0, so box 0 is read at index 48 and yields 15.
        const unsigned row = ((six & 0x20) >> 4) | (six & 1);
        const unsigned col = (six >> 1) & 0x0F;
        out = (out << 4) | kS[i][row * 16 + col];
    }
    return static_cast<std::uint32_t>(Permute(out, 32, kP, 32));
}

// Encrypts or decrypts one block with the same steps; only the order of the sub-keys differs.
std::uint64_t DesBlock(std::uint64_t block, const SubKeys& keys, bool encrypt)
{
    const std::uint64_t ip = Permute(block, 64, kIP, 64);
    std::uint32_t l = static_cast<std::uint32_t>(ip >> 32);
    std::uint32_t r = static_cast<std::uint32_t>(ip);
    for (int i = 0; i < 16; ++i) {
        const std::uint32_t t = r;
        r = l ^ Feistel(r, keys[encrypt ? i : 15 - i]);
        l = t;
    }
    // The halves are joined in swapped order, r on top. This lets the same rounds with reversed
    // keys undo the block.
    return Permute((static_cast<std::uint64_t>(r) << 32) | l, 64, kFP, 64);
}

// The first byte becomes the highest, the bit order the tables count in; WriteBlock must mirror
// it.
std::uint64_t ReadBlock(const char* p)
{
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v = (v << 8) | static_cast<unsigned char>(p[i]);
    return v;
}

void WriteBlock(std::uint64_t v, char* p)
{
    for (int i = 7; i >= 0; --i) {
        p[i] = static_cast<char>(v & 0xFF);
        v >>= 8;
    }
}

} // namespace

QByteArray DESCrypt(const QByteArray& AKey, const QByteArray& AData, bool bEncrypt, int AMode, const QByteArray& AIV)
{
    if (AKey.size() < 8 || AData.isEmpty())
        return QByteArray();
    const auto* key = reinterpret_cast<const unsigned char*>(AKey.constData());
    // Only a length of exactly 24 selects three keys; with any other length from 8 up, the first 8
    // bytes alone are the key.
    const bool triple = AKey.size() == 24;
    const SubKeys k1 = MakeSubKeys(key);
    const SubKeys k2 = triple ? MakeSubKeys(key + 8) : SubKeys{};
    const SubKeys k3 = triple ? MakeSubKeys(key + 16) : SubKeys{};

    auto cipher = [&](std::uint64_t b) {
        if (!triple)
            return DesBlock(b, k1, bEncrypt);
        // Encrypt, decrypt, encrypt: with three equal keys the first two passes cancel out and
        // plain DES remains. Decryption runs the opposite steps from k3 back to k1.
        if (bEncrypt)
            return DesBlock(DesBlock(DesBlock(b, k1, true), k2, false), k3, true);
        return DesBlock(DesBlock(DesBlock(b, k3, false), k2, true), k1, false);
    };

    QByteArray data = AData;
    // 13 bytes grow by 3 to 16, while a multiple of 8 stays as it is. The original length is not
    // recorded, so decrypted data comes back with its padding.
    if (data.size() % 8 != 0)
        data.append(QByteArray(8 - data.size() % 8, '\0'));
    QByteArray out(data.size(), '\0');
    QByteArray iv = AIV;
    // ReadBlock needs 8 bytes, so a shorter vector is filled with zeros; bytes beyond the eighth
    // have no effect.
    if (iv.size() < 8)
        iv.append(QByteArray(8 - iv.size(), '\0'));
    std::uint64_t chain = ReadBlock(iv.constData());
    for (int i = 0; i < data.size(); i += 8) {
        const std::uint64_t in = ReadBlock(data.constData() + i);
        std::uint64_t res;
        if (AMode == 1 && bEncrypt) {
            res = cipher(in ^ chain);
            // The encrypted block is mixed into the next one, which makes the blocks depend on
            // their order.
            chain = res;
        } else if (AMode == 1) {
            res = cipher(in) ^ chain;
            // When decrypting, the chain is the block as read, not the result, because that is
            // what encryption had mixed in.
            chain = in;
        } else {
            res = cipher(in);
        }
        WriteBlock(res, out.data() + i);
    }
    return out;
}

QString BytesToHex(const QByteArray& ABytes)
{
    return QString::fromLatin1(ABytes.toHex().toUpper());
}

QByteArray HexToBytes(const QString& AHex)
{
    QByteArray out;
    auto nibble = [](QChar c) -> int {
        const ushort u = c.unicode();
        if (u >= '0' && u <= '9') return u - '0';
        if (u >= 'a' && u <= 'f') return u - 'a' + 10;
        if (u >= 'A' && u <= 'F') return u - 'A' + 10;
        return -1;
    };
    // Characters are taken in fixed pairs, and a pair with a non-hex character is dropped whole.
    // "41 42" splits into "41", " 4" and a lone "2", so only the byte 0x41 comes out.
    for (int i = 0; i + 1 < AHex.size(); i += 2) {
        const int hi = nibble(AHex.at(i));
        const int lo = nibble(AHex.at(i + 1));
        if (hi >= 0 && lo >= 0)
            out.append(static_cast<char>(hi * 16 + lo));
    }
    return out;
}

QByteArray TrimNullBytes(const QByteArray& ABytes)
{
    int b = 0;
    int e = ABytes.size();
    while (b < e && ABytes.at(b) == '\0')
        ++b;
    // Stops at b, so input of zeros alone gives an empty result; zeros between other bytes stay.
    while (e > b && ABytes.at(e - 1) == '\0')
        --e;
    return ABytes.mid(b, e - b);
}

// Uses ECB. The key length counts in encoded bytes, not characters: below 8 the result is empty,
// and exactly 24 means triple DES.
QString DESEncryptText(const QString& AText, const QString& AKey)
{
    return BytesToHex(DESCrypt(AKey.toLocal8Bit(), AText.toLocal8Bit(), true, 0));
}

QString DESDecryptText(const QString& AHexText, const QString& AKey)
{
    // The trimming takes off the zero bytes that filled the last block before encryption.
    return QString::fromLocal8Bit(TrimNullBytes(DESCrypt(AKey.toLocal8Bit(), HexToBytes(AHexText), false, 0)));
}

namespace {
constexpr ushort kShiftOffset = 0x2F;
}

QString ShiftCharsDown(const QString& AText)
{
    QString out = AText;
    // "a" (0x61) becomes "2" (0x32), and 0x10 wraps to 0xFFE1.
    for (QChar& c : out)
        c = QChar(static_cast<ushort>(c.unicode() - kShiftOffset));
    return out;
}

QString ShiftCharsUp(const QString& AText)
{
    QString out = AText;
    for (QChar& c : out)
        c = QChar(static_cast<ushort>(c.unicode() + kShiftOffset));
    return out;
}

QByteArray AnsiStrAddToBytes(const QByteArray& AText, int AValue)
{
    QByteArray out = AText;
    // The cast keeps bytes from 0x80 up from counting as negative. AValue may be below 0: -1 turns
    // 0x00 into 0xFF, and adding 1 afterwards restores it.
    for (char& c : out)
        c = static_cast<char>((static_cast<unsigned char>(c) + AValue) & 0xFF);
    return out;
}
