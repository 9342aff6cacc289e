/*
 * Checks the string stream format and some small text and number helpers of TQXMyUtilsVCL. A
 * stream is a row of records, each a four-byte count followed by that many two-byte characters;
 * one position variable runs through the reads and moves on only when a read succeeds. The text
 * and transparency tests are tables of inputs with the results they must give.
 */
#include "foundation/TQXMyUtilsVCL.h"

#include <QStringList>
#include <gtest/gtest.h>

TEST(MyUtilsVCLStreamTest, StringsRoundTripThroughABuffer)
{
    QByteArray stream;
    const QStringList texts{QStringLiteral("简谱 1=C"), QString(), QStringLiteral("a\r\nb")};
    for (const QString& t : texts)
        TQXMyUtilsVCL::MemoryStream_WriteString(stream, t);
    // The texts have 6, 0 and 4 UTF-16 units, so the records take 16, 4 and 12 bytes, 32 in all.
    // An empty string still writes its count.
    EXPECT_EQ(stream.size(), (4 + 2 * 6) + 4 + (4 + 2 * 4));
    qint64 pos = 0;
    for (const QString& t : texts)
    {
        // The old content shows that a read replaces it, even when the record holds an empty
        // string.
        QString read = QStringLiteral("junk");
        const qint64 before = pos;
        ASSERT_TRUE(TQXMyUtilsVCL::MemoryStream_ReadString(stream.constData(), stream.size(), pos, read));
        EXPECT_EQ(read, t);
        EXPECT_EQ(pos - before, 4 + 2 * t.size());
    }
    QString rest;
    // The position now stands at the end of the buffer, where no count is left to read.
    EXPECT_FALSE(TQXMyUtilsVCL::MemoryStream_ReadString(stream.constData(), stream.size(), pos, rest));
}

// Streams from other instances are not trusted: a count that does not fit reads nothing.
TEST(MyUtilsVCLStreamTest, BadCountsAreRefused)
{
    struct Case
    {
        const char* Name;
        QByteArray Bytes;
    };
    // The literal is split because a hex escape would otherwise swallow the letter a as another
    // digit. The length is given since the bytes contain zeros.
    const QByteArray abc = QByteArray("\x03\x00\x00\x00" "a\0b\0c\0", 10);
    // The counts are signed and little-endian: the first is -1 and the third 2147483647, whose
    // doubled size would overflow 32 bits. In the second row 3 characters need 6 bytes but only 5
    // follow.
    const Case cases[] = {
        {"negative count", QByteArray("\xFF\xFF\xFF\xFF" "a\0", 6)},
        {"count beyond the buffer", abc.left(9)},
        {"huge count", QByteArray("\xFF\xFF\xFF\x7F" "a\0", 6)},
        {"count cut short", QByteArray("\x01\x00", 2)},
    };
    for (const Case& c : cases)
    {
        qint64 pos = 0;
        QString read = QStringLiteral("kept");
        EXPECT_FALSE(TQXMyUtilsVCL::MemoryStream_ReadString(c.Bytes.constData(), c.Bytes.size(), pos, read)) << c.Name;
        // A refused read changes neither the position nor the output string, so a caller can still
        // rely on both.
        EXPECT_EQ(pos, 0) << c.Name;
        EXPECT_EQ(read, QStringLiteral("kept")) << c.Name;
    }
    qint64 pos = 0;
    QString read;
    EXPECT_FALSE(TQXMyUtilsVCL::MemoryStream_ReadString(nullptr, 10, pos, read));
    // This read starts at 0 only because the refused null buffer above left pos alone.
    ASSERT_TRUE(TQXMyUtilsVCL::MemoryStream_ReadString(abc.constData(), abc.size(), pos, read));
    EXPECT_EQ(read, QStringLiteral("abc"));
}

TEST(MyUtilsVCLTextTest, QuotationMarksAndLineCounts)
{
    // The marks go only when the text both starts and ends with one. A lone mark is its own start
    // and end, so it leaves an empty string.
    const std::pair<const char*, const char*> quoted[] = {
        {"\"/home/u/a b.zvkabc\"", "/home/u/a b.zvkabc"},
        {"\"/home/u/a.zvkabc", "\"/home/u/a.zvkabc"},
        {"/home/u/a.zvkabc\"", "/home/u/a.zvkabc\""},
        {"\"", ""},
        {"\"\"", ""},
        {"", ""},
    };
    for (const auto& [in, out] : quoted)
        EXPECT_EQ(TQXMyUtilsVCL::ProcessFileName_RemoveQuotationMark(QString::fromUtf8(in)), QString::fromUtf8(out))
            << in;

    // CR LF counts as one break, and a lone CR or LF as one each. A break at the end opens no
    // further line, but a blank line between two breaks counts.
    const std::pair<const char*, int> lines[] = {
        {"", 0}, {"a", 1}, {"a\r\nb\r\n", 2}, {"a\r\nb", 2}, {"a\rb\nc", 3}, {"\r\n", 1}, {"a\r\n\r\nb", 3},
    };
    for (const auto& [text, count] : lines)
        EXPECT_EQ(TQXMyUtilsVCL::GetTextLineCount(QString::fromUtf8(text)), count) << text;
}

TEST(MyUtilsVCLTextTest, TransparencyConversions)
{
    // Values are limited to the range and then rounded to the nearest: 50 * 255 / 100 = 127.5
    // gives 128, and 1 gives 2.55, so 3.
    const std::pair<int, int> to255[] = {{0, 0}, {50, 128}, {100, 255}, {150, 255}, {-5, 0}, {1, 3}};
    for (const auto& [in, out] : to255)
        EXPECT_EQ(TQXMyUtilsVCL::ConvertTransparency_100to255(in), out) << in;
    // The way back rounds too: 128 * 100 / 255 = 50.2 gives 50.
    const std::pair<int, int> to100[] = {{255, 100}, {300, 100}, {-5, 0}, {128, 50}, {0, 0}};
    for (const auto& [in, out] : to100)
        EXPECT_EQ(TQXMyUtilsVCL::ConvertTransparency_255to100(in), out) << in;
}
