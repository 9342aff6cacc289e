/*
 * Checks how copied notes, attachments and page text are turned into byte blocks and read back,
 * and how the model's state keeps or clears them. Int and Str compose blocks by hand, FullStandard
 * and FullOfOneSymbol supply filled records, and Dump turns a record into a list of strings, so
 * that two records can be compared and a failure shows where they differ. Reads mostly go into a
 * record that is already filled, which makes leftovers visible. Refused blocks must leave a record
 * empty, except that the attachments of one symbol keep the items before an unreadable line.
 */
#include "document/TQXABCSynRichEdit.h"
#include "document/TrecZvk4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol.h"
#include "document/TrecZvk4ClipBoardData_ExtendMode.h"
#include "document/TrecZvk4ClipBoardData_PageMode.h"
#include "document/TrecZvk4ClipBoardData_StandardMode.h"
#include "document/TZvk4ClipBoardRecordReader.h"
#include "document/ZvkABCSectionAttachments.h"
#include "foundation/TQXMyUtilsVCL.h"
#include "model/TZvk4SimpleBuffer.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <functional>
#include <ostream>

// GoogleTest finds this overload through the namespace of its argument. QString is a global type,
// so the function has to stay outside the anonymous namespace; with it, failed comparisons show
// the text itself.
void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// One line of each kind, as the attachments section writes them; the text and the temporary
// voice hold characters outside the BMP.
const QStringList cLines = {
    QStringLiteral("Text@1,1(0.00,-2.50) = AttachText1, \U0001D11E rit. 渐慢, {}, [], $FF000000, True, False, "
                   "DrawOrderNormal"),
    QStringLiteral("Arc@1,2(0.00,-1.60) = Full,0,10.00,0.00,0,False,0,True,$FF000000,True"),
    QStringLiteral("Branch@2,1(0.00,-2.70) = True, 3, 4, 1.500, {1 2 (3 4) | 5--- |}, {\U0001F3B5la la, 啦}, {}, "
                   "[UD], False, SubStyleNormal, Lyric, $FF000000, True, PlayModeAuto, -1, False"),
    QStringLiteral("Dynamic@1,1(0.50,-2.50) = 15.00, False, False, False, $FF000000, True"),
    QStringLiteral("Often@1,1(0.00,-1.70) = DS1, {}, [], $FF000000, True"),
    QStringLiteral("Extend@1,1(0.00,-3.00) = {{q}}"),
    QStringLiteral("FangZi@1,1(0.00,-2.89) = Full,30.00,1.,False,True,$FF000000,True"),
    QStringLiteral("Brace@1,1(-1.50,-0.50) = ZhiKuoHao, Right, 15.0, [], 0.00, $FF000000, True, 0"),
};

TrecZvk4SectionItem_Attachments Item(const QString& ALine)
{
    // EXPECT rather than ASSERT, because ASSERT needs a function that returns void. After a failed
    // parse the caller still gets an item, and the test is marked as failed.
    TrecZvk4SectiontItemWithParseInfo_Attachments read;
    int end = -1;
    EXPECT_TRUE(ABC_SectionAttachments_ParseItem(ALine, TQXRange(0, int(ALine.size())), read, end))
        << ALine.toStdString();
    return read.Value;
}

// Notes copied with an attachment of every kind and two verses.
TrecZvk4ClipBoardData_StandardMode FullStandard()
{
    TrecZvk4ClipBoardData_StandardMode r;
    QList<TrecZvk4ClipBoardData_StandardMode_AttachmentsInfoItem> infos;
    // The eight lines are spread over symbols 0..5, the last two landing on 0 and 1 again. The
    // indices must stay below the symbol count 6 given to Initialize, or the reader would refuse
    // the written block.
    for (int i = 0; i < cLines.size(); ++i)
        infos.append({i % 6, Item(cLines.at(i))});
    r.Initialize(QStringLiteral("1 2 (3 4) | \"\U0001D11E\"5 0 |"), 6, infos, 5);
    // Set directly, since Initialize takes no lyrics. The second entry has an empty text on
    // purpose: that is legal for a lyric, while an empty attachment line is refused.
    r.LyricsInfoArray = {{3, 0, QStringLiteral("W1@@1: \U0001F3B5一 二 三")}, {7, 2, QString()}};
    return r;
}

TrecZvk4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol FullOfOneSymbol()
{
    TrecZvk4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol r;
    for (const QString& line : cLines)
        r.AddItem(Item(line));
    return r;
}

QStringList Dump(const TrecZvk4ClipBoardData_StandardMode& R)
{
    // The order matters to the tests: entry 0 is the symbol count, entry 1 the note count and
    // entry 2 the voice text, and the round-trip test overwrites entry 1.
    QStringList d{QString::number(R.BasicSymbolCount), QString::number(R.NoteCount), R.ABCText_VoiceSection};
    for (const auto& info : R.AttachmentsInfoArray)
        d << QStringLiteral("%1 %2").arg(info.BasicIndex).arg(info.AttachmentsItem.ToABCText());
    // The brackets keep an empty lyric text visible in the comparison.
    for (const auto& lyric : R.LyricsInfoArray)
        d << QStringLiteral("%1 %2 [%3]").arg(lyric.VerseIndex).arg(lyric.StartOffset).arg(lyric.ABCText);
    return d;
}

QStringList Dump(const TrecZvk4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol& R)
{
    // Nothing but the lines, in their order, so the result can be compared directly with cLines or
    // a part of it.
    QStringList d;
    for (const TrecZvk4SectionItem_Attachments& item : R.Items)
        d << item.ToABCText();
    return d;
}

QByteArray Int(std::int32_t AValue)
{
    // Written by the program's own stream function, so hand-made blocks cannot drift from the
    // encoding the records use. Str does the same for texts.
    QByteArray b;
    TQXMyUtilsVCL::MemoryStream_WriteInteger(b, AValue);
    return b;
}

QByteArray Str(const QString& AText)
{
    QByteArray b;
    TQXMyUtilsVCL::MemoryStream_WriteString(b, AText);
    return b;
}

#if defined(__SANITIZE_ADDRESS__)
} // namespace
// This function belongs to the sanitizer's runtime, so it is declared at global scope; the
// anonymous namespace is closed before it and opened again after it.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                                         void (*)(const volatile void*));
namespace {
// Atomic because the hook runs on whichever thread allocates.
std::atomic<std::size_t> gLargestAllocation{0};
void OnMalloc(const volatile void*, std::size_t ASize)
{
    // Raises the maximum without a lock. A failed exchange reloads old, so the loop ends either
    // when ASize is stored or when another thread has stored something at least as large. The hook
    // must not allocate, or it would call itself.
    std::size_t old = gLargestAllocation.load();
    while (ASize > old && !gLargestAllocation.compare_exchange_weak(old, ASize))
    {
    }
}
// Does nothing, but the hooks are installed as a pair and neither may be null.
void OnFree(const volatile void*) {}
#endif

// The largest single allocation while AWork runs, as the sanitizer's allocator sees it; 0 in a
// build without it.
std::size_t LargestAllocation(const std::function<void()>& AWork)
{
#if defined(__SANITIZE_ADDRESS__)
    // Static, so the hooks are installed once per process however often this is called. They stay
    // in place afterwards.
    static const bool watched = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
    // Reset right before the work, so that earlier allocations, such as those for building the
    // block, do not count.
    gLargestAllocation = 0;
    AWork();
    return watched ? gLargestAllocation.load() : 0;
#else
    AWork();
    // With 0 the size limits in the tests hold trivially; in such a build those tests check just
    // the refusal and the emptied record.
    return 0;
#endif
}

} // namespace

// The fixture lines are the section's own form, so equal texts mean equal items.
TEST(ClipboardRecordsTest, FixtureLinesAreWrittenBackAsRead)
{
    for (const QString& line : cLines)
        EXPECT_EQ(Item(line).ToABCText(), line);
}

TEST(ClipboardRecordsTest, StandardRecordReadsBackEqualWithoutItsNoteCount)
{
    const TrecZvk4ClipBoardData_StandardMode empty;
    const TrecZvk4ClipBoardData_StandardMode full = FullStandard();
    for (const TrecZvk4ClipBoardData_StandardMode* r : {&empty, &full})
    {
        const QByteArray stream = r->ToMemeoryStream();
        // Starts out filled, so that anything the read fails to replace shows up, above all when
        // the empty record is read.
        TrecZvk4ClipBoardData_StandardMode read = FullStandard();
        ASSERT_TRUE(read.FromMemeoryStream(stream.constData(), stream.size()));
        QStringList expected = Dump(*r);
        // The note count is not part of the stream: the 5 of the full record comes back as 0.
        expected[1] = QStringLiteral("0");
        EXPECT_EQ(Dump(read), expected);
        EXPECT_EQ(read.IsEmpty(), r->IsEmpty());
        // A clone does keep the note count, so it is compared with the unchanged dump rather than
        // with expected.
        EXPECT_EQ(Dump(r->Clone()), Dump(*r));
    }
    // Each attachment is its index and its line: no image of the record travels.
    EXPECT_EQ(empty.ToMemeoryStream(), Int(0) + Str(QString()) + Int(0) + Int(0));
    const QByteArray stream = full.ToMemeoryStream();
    // The block begins with the symbol count 6, the voice text and the attachment count 8,
    // followed by index 0 and the first line. The lyrics close it: a count of 2, then verse index,
    // start offset and text of both entries.
    EXPECT_TRUE(stream.startsWith(Int(6) + Str(full.ABCText_VoiceSection) + Int(8) + Int(0) + Str(cLines.at(0))));
    EXPECT_TRUE(stream.endsWith(Int(2) + Int(3) + Int(0) + Str(full.LyricsInfoArray.at(0).ABCText) + Int(7) + Int(2) +
                                Str(QString())));
}

TEST(ClipboardRecordsTest, TextRecordsAndAttachmentsOfOneSymbolReadBackEqual)
{
    for (const QString& text : {QString(), cLines.at(2), QStringLiteral("QRCode = \U0001F600")})
    {
        SCOPED_TRACE(text.toStdString());
        TrecZvk4ClipBoardData_ExtendMode extend;
        extend.Initialize(text);
        TrecZvk4ClipBoardData_PageMode page;
        page.Initialize(text);
        const QByteArray stream = extend.ToMemeoryStream();
        // Both kinds are written as a single string, so the bytes do not tell which record they
        // came from; the reading side has to know that.
        EXPECT_EQ(stream, page.ToMemeoryStream());
        EXPECT_EQ(stream, Str(text));
        TrecZvk4ClipBoardData_ExtendMode extendRead;
        // The old text must give way even when the new one is empty.
        extendRead.Initialize(QStringLiteral("old"));
        TrecZvk4ClipBoardData_PageMode pageRead;
        pageRead.Initialize(QStringLiteral("old"));
        ASSERT_TRUE(extendRead.FromMemeoryStream(stream.constData(), stream.size()));
        ASSERT_TRUE(pageRead.FromMemeoryStream(stream.constData(), stream.size()));
        EXPECT_EQ(extendRead.ABCText, text);
        EXPECT_EQ(pageRead.ABCText, text);
        EXPECT_EQ(pageRead.IsEmpty(), text.isEmpty());
    }

    const TrecZvk4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol none;
    const TrecZvk4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol all = FullOfOneSymbol();
    for (const auto* r : {&none, &all})
    {
        const QByteArray stream = r->ToMemeoryStream();
        // Filled beforehand, so reading the empty record must remove the items as well.
        TrecZvk4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol read = FullOfOneSymbol();
        ASSERT_TRUE(read.FromMemeoryStream(stream.constData(), stream.size()));
        EXPECT_EQ(Dump(read), Dump(*r));
        EXPECT_EQ(read.IsEmpty(), r->IsEmpty());
    }
    EXPECT_EQ(Dump(all), cLines);
}

// A block from another instance is not trusted: cut short anywhere, or with bytes to spare, it
// leaves every record empty.
TEST(ClipboardRecordsTest, BlocksCutShortOrTooLongLeaveTheRecordsEmpty)
{
    TrecZvk4ClipBoardData_ExtendMode extend;
    extend.Initialize(QStringLiteral("Text@1,1(0.00,-2.50) = Default, \U0001D11E"));
    const TrecZvk4ClipBoardData_StandardMode standard = FullStandard();
    const TrecZvk4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol ofOne = FullOfOneSymbol();
    struct Case
    {
        const char* Name;
        QByteArray Stream;
        std::function<bool(const char*, qint64)> Read; // true when the record is empty afterwards
    };
    const Case Cases[] = {
        {"standard", standard.ToMemeoryStream(),
         [&](const char* p, qint64 n) {
             // A copy of the filled record, so an empty result can come from the refused read
             // alone. The comparison of dumps adds the counts and lyrics to what IsEmpty reports.
             TrecZvk4ClipBoardData_StandardMode r = standard;
             const bool ok = r.FromMemeoryStream(p, n);
             return !ok && r.IsEmpty() && Dump(r) == Dump(TrecZvk4ClipBoardData_StandardMode());
         }},
        {"extend", extend.ToMemeoryStream(),
         [](const char* p, qint64 n) {
             TrecZvk4ClipBoardData_ExtendMode r;
             r.Initialize(QStringLiteral("old"));
             return !r.FromMemeoryStream(p, n) && r.IsEmpty();
         }},
        {"page", extend.ToMemeoryStream(),
         [](const char* p, qint64 n) {
             TrecZvk4ClipBoardData_PageMode r;
             r.Initialize(QStringLiteral("old"));
             return !r.FromMemeoryStream(p, n) && r.IsEmpty();
         }},
        {"attachments of one symbol", ofOne.ToMemeoryStream(),
         [&](const char* p, qint64 n) {
             TrecZvk4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol r = ofOne;
             return !r.FromMemeoryStream(p, n) && r.IsEmpty();
         }},
    };
    for (const Case& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        // A copy per length, so that the sanitizer sees any read past the block.
        for (qsizetype n = 0; n < c.Stream.size(); ++n)
        {
            const QByteArray cut = c.Stream.left(n);
            EXPECT_TRUE(c.Read(n == 0 ? nullptr : cut.constData(), n)) << "length " << n;
        }
        // The spare byte is a zero: a block must end exactly where its last item ends, even if
        // what follows looks harmless.
        const QByteArray longer = c.Stream + QByteArray(1, '\0');
        EXPECT_TRUE(c.Read(longer.constData(), longer.size())) << "a byte to spare";
        // Null with the full length must be refused before the first byte is read.
        EXPECT_TRUE(c.Read(nullptr, c.Stream.size())) << "no block";
    }
}

TEST(ClipboardRecordsTest, BadCountsIndicesAndLinesLeaveTheStandardRecordEmpty)
{
    const QString good = cLines.at(1);
    // Four symbols, so attachment indices run from 0 to 3. The cases with -1 and 4 lie just
    // outside, and the block that reads at the end uses 0 and 3.
    const QByteArray head = Int(4) + Str(QStringLiteral("1 2 3 4"));
    const QByteArray noLyrics = Int(0);
    struct Case
    {
        const char* Name;
        QByteArray Stream;
    };
    // In "attachment count beyond the bytes left" the count says 2 but one item follows. The four
    // bytes of the lyric count would then pass for the second item's index, with nothing left for
    // its line. In the garbage case the first item is good, and the refusal must still take it
    // away again.
    const Case Cases[] = {
        {"negative symbol count", Int(-1) + Str(QString()) + Int(0) + noLyrics},
        {"attachment count beyond the bytes left", head + Int(2) + Int(0) + Str(good) + noLyrics},
        {"huge attachment count", head + Int(0x7FFFFFFF) + Int(0) + Str(good) + noLyrics},
        {"negative attachment count", head + Int(-1) + noLyrics},
        {"huge lyric count", head + Int(0) + Int(0x10000000) + Int(1) + Int(0) + Str(QString())},
        {"negative lyric count", head + Int(0) + Int(-2)},
        {"garbage for an attachment line", head + Int(2) + Int(0) + Str(good) + Int(1) + Str(QStringLiteral("junk")) +
                                               noLyrics},
        {"empty attachment line", head + Int(1) + Int(0) + Str(QString()) + noLyrics},
        {"attachment before the first symbol", head + Int(1) + Int(-1) + Str(good) + noLyrics},
        {"attachment after the last symbol", head + Int(1) + Int(4) + Str(good) + noLyrics},
    };
    for (const Case& c : Cases)
    {
        // Filled again for each case, so that one refusal cannot hide what the next one leaves
        // behind.
        TrecZvk4ClipBoardData_StandardMode r = FullStandard();
        EXPECT_FALSE(r.FromMemeoryStream(c.Stream.constData(), c.Stream.size())) << c.Name;
        EXPECT_EQ(Dump(r), Dump(TrecZvk4ClipBoardData_StandardMode())) << c.Name;
    }
    // The same block with a good line reads.
    const QByteArray fine = head + Int(2) + Int(0) + Str(good) + Int(3) + Str(cLines.at(0)) + noLyrics;
    TrecZvk4ClipBoardData_StandardMode r;
    ASSERT_TRUE(r.FromMemeoryStream(fine.constData(), fine.size()));
    // The second entry is "0" because the note count does not travel in the block.
    EXPECT_EQ(Dump(r), (QStringList{"4", "0", "1 2 3 4", "0 " + good, "3 " + cLines.at(0)}));
}

// Texts from another instance go into the document as they are: each must stay within its
// section. A voice text may span lines but holds no section header; a lyric or attachment line,
// and the text of an extend or page record, is one line. Every break the editor makes a new
// line of counts.
TEST(ClipboardRecordsTest, TextsThatWouldLeaveTheirSectionAreRefused)
{
    const QString arc = cLines.at(1);
    const QByteArray noAttachments = Int(0);
    const QByteArray noLyrics = Int(0);
    // Starts a block with the symbol count 4 and the given text; the cases append the attachments
    // and lyrics, and a block without both would be cut short.
    auto Voice = [](const QString& AText) { return Int(4) + Str(AText); };
    struct Case
    {
        const char* Name;
        QByteArray Stream;
    };
    // These blocks are framed correctly, so it is the text that gets them refused. Blanks around a
    // header do not hide it, and a header needs no break before it when it opens the text. U+FDD0
    // counts as a break because Qt's text documents use it to mark the start of a frame.
    const Case Cases[] = {
        {"header after CR LF", Voice(QStringLiteral("1 2\r\n\r\n.Attachments\r\nText@@1 = x")) + noAttachments + noLyrics},
        {"header after a lone LF, indented", Voice(QStringLiteral("1 2 3 4\n  .Page  ")) + noAttachments + noLyrics},
        {"header after a paragraph separator", Voice(QStringLiteral("1 2 3 4\u2029.Words")) + noAttachments + noLyrics},
        {"header as the whole text", Voice(QStringLiteral(".Voice")) + noAttachments + noLyrics},
        {"break in a lyric line", Voice(QStringLiteral("1 2 3 4")) + noAttachments + Int(1) + Int(0) + Int(0) +
                                       Str(QStringLiteral("W1@@1: la\rla"))},
        {"lyric line that is a header", Voice(QStringLiteral("1 2 3 4")) + noAttachments + Int(1) + Int(0) + Int(0) +
                                            Str(QStringLiteral(".Attachments"))},
        {"break in an attachment line", Voice(QStringLiteral("1 2 3 4")) + Int(1) + Int(0) +
                                            Str(arc + QStringLiteral("\r.Page")) + noLyrics},
        {"frame mark in an attachment line", Voice(QStringLiteral("1 2 3 4")) + Int(1) + Int(0) +
                                                 Str(arc + QChar(0xFDD0)) + noLyrics},
    };
    for (const Case& c : Cases)
    {
        TrecZvk4ClipBoardData_StandardMode r = FullStandard();
        EXPECT_FALSE(r.FromMemeoryStream(c.Stream.constData(), c.Stream.size())) << c.Name;
        EXPECT_EQ(Dump(r), Dump(TrecZvk4ClipBoardData_StandardMode())) << c.Name;
    }
    // A voice text over two lines, with a dot that starts no header, reads.
    const QByteArray twoLines = Voice(QStringLiteral("1 2 |\r3 .4 |")) + Int(1) + Int(3) + Str(arc) + Int(1) + Int(0) +
                                Int(1) + Str(QStringLiteral("W1@@1: a.b"));
    TrecZvk4ClipBoardData_StandardMode r;
    ASSERT_TRUE(r.FromMemeoryStream(twoLines.constData(), twoLines.size()));
    // The dot in "3 .4" stands in the middle of its line and so begins no header. The attachment
    // sits at 3, the last index that four symbols allow.
    EXPECT_EQ(Dump(r), (QStringList{"4", "0", "1 2 |\r3 .4 |", "3 " + arc, "0 1 [W1@@1: a.b]"}));

    // The second text holds a break with no header after it, which shows that in a one-line text
    // the break alone is enough for refusal.
    for (const QString& text : {arc + QStringLiteral("\r.Voice"), QStringLiteral("Memo = a\nb")})
    {
        const QByteArray stream = Str(text);
        TrecZvk4ClipBoardData_ExtendMode extend;
        extend.Initialize(QStringLiteral("old"));
        TrecZvk4ClipBoardData_PageMode page;
        page.Initialize(QStringLiteral("old"));
        EXPECT_FALSE(extend.FromMemeoryStream(stream.constData(), stream.size()));
        EXPECT_FALSE(page.FromMemeoryStream(stream.constData(), stream.size()));
        EXPECT_TRUE(extend.IsEmpty() && page.IsEmpty());
        const QByteArray ofOne = Int(2) + Str(cLines.at(0)) + Str(text);
        TrecZvk4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol items;
        EXPECT_FALSE(items.FromMemeoryStream(ofOne.constData(), ofOne.size()));
        // Unlike the standard record, this one keeps the good line that came before the refused
        // text.
        EXPECT_EQ(Dump(items), QStringList{cLines.at(0)});
    }
}

// A count is believed only as far as the bytes after it can hold, and room is made only for the
// items the block really holds: a huge count with a few bytes, or with a block of bytes that are
// no items, allocates nothing for the count (room for two million attachment items of over ten
// kilobytes each would be 23 GB).
TEST(ClipboardRecordsTest, HugeCountsReserveNothingBeyondTheBytes)
{
    const QByteArray head = Int(4) + Str(QStringLiteral("1 2 3 4"));
    // A string of zero bytes is full of valid-looking empty frames: a zero index with a zero
    // length takes 8 bytes, a zero length alone takes 4.
    const QByteArray zeros(16 * 1024 * 1024 - 64, '\0');
    struct Case
    {
        const char* Name;
        QByteArray Stream;
    };
    // The third count is 16777152 / 8 = 2097144, which the bytes after it could really hold. A
    // check of the count against the block length lets it pass, so there it is the first item, an
    // empty line, that has to stop the read before room is made for the rest.
    const Case Cases[] = {
        {"attachments, few bytes", head + Int(0x7FFFFFFF) + Int(0) + Str(cLines.at(1))},
        {"attachments, a block of zeros", head + Int(0x7FFFFFFF) + zeros},
        {"attachments, as many as the zeros could frame", head + Int(std::int32_t(zeros.size() / 8)) + zeros},
        {"lyrics, few bytes", head + Int(0) + Int(0x7FFFFFFF) + Int(0) + Int(0) + Str(QString())},
    };
    // Nothing the reader allocates comes near what the count would ask for.
    constexpr std::size_t cLimit = 32u * 1024u * 1024u;
    for (const Case& c : Cases)
    {
        // Built outside the measured call, so the filled record's own memory does not count
        // towards the limit.
        TrecZvk4ClipBoardData_StandardMode r = FullStandard();
        // Preset to true, so that the false checked below must come from the reader.
        bool read = true;
        EXPECT_LT(LargestAllocation([&]() { read = r.FromMemeoryStream(c.Stream.constData(), c.Stream.size()); }),
                  cLimit)
            << c.Name;
        EXPECT_FALSE(read) << c.Name;
        EXPECT_TRUE(r.IsEmpty()) << c.Name;
    }
    // Without an index an empty item takes 4 bytes, so the count here is 16777152 / 4 = 4194288,
    // again one that the block could hold.
    const QByteArray ofOne = Int(std::int32_t(zeros.size() / 4)) + zeros;
    TrecZvk4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol items;
    bool read = true;
    EXPECT_LT(LargestAllocation([&]() { read = items.FromMemeoryStream(ofOne.constData(), ofOne.size()); }), cLimit);
    EXPECT_FALSE(read);
    EXPECT_TRUE(items.IsEmpty());
}

// The reader parses the attachment lines a few per step; the record is the same as read at once.
TEST(ClipboardRecordsTest, ARecordReadInStepsIsTheRecordReadAtOnce)
{
    const TrecZvk4ClipBoardData_StandardMode full = FullStandard();
    const QByteArray stream = full.ToMemeoryStream();
    TZvk4ClipBoardRecordReader reader;
    ASSERT_TRUE(reader.StartStandard(stream.constData(), stream.size()));
    // Starting goes through the framing and collects the eight lines; parsing them is left to
    // Step.
    EXPECT_EQ(reader.LinesLeft(), cLines.size());
    EXPECT_TRUE(reader.Standard().AttachmentsInfoArray.isEmpty()) << "nothing parsed at the start";
    int steps = 0;
    while (reader.Step(3) == TZvk4ClipBoardRecordReader::rsMore)
        ++steps;
    // Eight lines at three per step: two steps report more to do, after 3 and 6 lines, and the
    // third takes the last two and ends the loop.
    EXPECT_EQ(steps, 2);
    TrecZvk4ClipBoardData_StandardMode atOnce;
    ASSERT_TRUE(atOnce.FromMemeoryStream(stream.constData(), stream.size()));
    EXPECT_EQ(Dump(reader.Standard()), Dump(atOnce));

    // A line that does not parse, found in a later step, empties the record.
    QByteArray badStream = Int(6) + Str(full.ABCText_VoiceSection) + Int(8);
    for (int i = 0; i < cLines.size(); ++i)
        badStream += Int(i % 6) + Str(i == 5 ? QStringLiteral("Nothing@1,1(0.00,0.00) = x") : cLines.at(i));
    badStream += Int(0);
    // The same reader is started again after a finished read, so starting must replace the earlier
    // record and its progress.
    ASSERT_TRUE(reader.StartStandard(badStream.constData(), badStream.size()));
    EXPECT_EQ(reader.Step(3), TZvk4ClipBoardRecordReader::rsMore);
    EXPECT_EQ(reader.Step(3), TZvk4ClipBoardRecordReader::rsFailed);
    EXPECT_TRUE(reader.Standard().IsEmpty());
    // The five lines parsed before the bad one are gone too: a standard record is complete or
    // empty.
    EXPECT_TRUE(reader.Standard().AttachmentsInfoArray.isEmpty());
}

// The attachments of one symbol keep what precedes a line that does not parse.
TEST(ClipboardRecordsTest, AttachmentsOfOneSymbolStopAtTheFirstUnreadableLine)
{
    struct Case
    {
        const char* Name;
        QStringList Lines;
        int Kept;
    };
    // Kept is the number of lines before the first bad one. In the garbage-third case the good
    // fourth line is not taken, because reading stops instead of skipping.
    const Case Cases[] = {
        {"garbage third", {cLines.at(0), cLines.at(2), QStringLiteral("not an item"), cLines.at(1)}, 2},
        {"garbage first", {QStringLiteral("Arc@1,2(0.00,-1.60)"), cLines.at(1)}, 0},
        {"empty line", {cLines.at(3), QString(), cLines.at(4)}, 1},
    };
    for (const Case& c : Cases)
    {
        QByteArray stream = Int(std::int32_t(c.Lines.size()));
        for (const QString& line : c.Lines)
            stream += Str(line);
        // Filled with eight items first, so the old ones must be gone even when nothing new is
        // kept.
        TrecZvk4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol r = FullOfOneSymbol();
        EXPECT_FALSE(r.FromMemeoryStream(stream.constData(), stream.size())) << c.Name;
        EXPECT_EQ(Dump(r), c.Lines.mid(0, c.Kept)) << c.Name;
    }
    // An impossible count is refused before the first item is read, so here even the good first
    // line is not kept.
    const QByteArray huge = Int(0x7FFFFFFF) + Str(cLines.at(0));
    TrecZvk4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol r = FullOfOneSymbol();
    EXPECT_FALSE(r.FromMemeoryStream(huge.constData(), huge.size()));
    EXPECT_TRUE(r.IsEmpty());
}

TEST(ClipboardRecordsTest, PastedAttachmentIsLocatedByBasicIndexFromThePastePosition)
{
    const TrecZvk4ClipBoardData_StandardMode_AttachmentsInfoItem info{2, Item(cLines.at(0))};
    // The item's index 2 is relative to the copied notes; pasted at 7 it becomes 9. The written
    // form counts from 1, so the line and position "@1,1" turns into "@@10".
    const TrecZvk4SectionItem_Attachments pasted = info.GetNewAttachmnetsItem(7);
    EXPECT_TRUE(pasted.Header.HorzLocation.IsAbsLocate_BasicIndex());
    EXPECT_EQ(pasted.Header.HorzLocation.AbsLocate_BasicIndex_BasicIndex, 9);
    QString expected = cLines.at(0);
    expected.replace(QStringLiteral("Text@1,1"), QStringLiteral("Text@@10"));
    EXPECT_EQ(pasted.ToABCText(), expected);
    // The copied item itself stays unchanged, so it can be pasted again at another position.
    EXPECT_EQ(info.AttachmentsItem.ToABCText(), cLines.at(0));
}

TEST(ClipboardRecordsTest, InitializeTakesNoLyricsAndClearEmpties)
{
    TrecZvk4ClipBoardData_StandardMode r = FullStandard();
    r.Initialize(QStringLiteral("5 6"), 2, {{1, Item(cLines.at(1))}}, 2);
    // Four entries and no fifth: the two lyrics of the filled record are gone. Here the note count
    // is 2, as given, because no stream is involved.
    EXPECT_EQ(Dump(r), (QStringList{"2", "2", "5 6", "1 " + cLines.at(1)}));
    EXPECT_FALSE(r.IsEmpty());
    r.Clear();
    EXPECT_TRUE(r.IsEmpty());
    EXPECT_EQ(Dump(r), (QStringList{"0", "0", ""}));
}

TEST(ClipboardRecordsTest, ClearAllKeepsTheAttachmentsOfOneSymbolAndThePage)
{
    TrecZvk4SimpleBufferInternalStatus s;
    s.SetToDefault();
    s.Selection.Initialize(TrecZvk4CaretPos_Index::Create(1, false), TrecZvk4CaretPos_Index::Create(4, true));
    s.Highlight.InitializeToAttach(3);
    s.CurrPageIndexForPageMode = 2;
    s.ClipBoardData_StandardMode = FullStandard();
    s.ClipBoardData_ExtendMode.Initialize(cLines.at(0));
    s.ClipBoardData_PageMode.Initialize(QStringLiteral("Memo = x"));
    s.ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol = FullOfOneSymbol();
    // Differs from the defaults in all five fields, so that the last check of this test can see
    // each one reset.
    s.WithinSymbolEditStatusInfo = {true, 5, 2, 7, 1};

    // Each partial clear works on a copy of its own, so that it starts with the records filled and
    // shows which ones it leaves alone.
    TrecZvk4SimpleBufferInternalStatus basic = s;
    basic.Clear_ClipBoardData_Basic();
    EXPECT_TRUE(basic.ClipBoardData_StandardMode.IsEmpty());
    EXPECT_FALSE(basic.ClipBoardData_ExtendMode.IsEmpty() || basic.ClipBoardData_PageMode.IsEmpty());
    TrecZvk4SimpleBufferInternalStatus page = s;
    page.Clear_ClipBoardData_Page();
    EXPECT_TRUE(page.ClipBoardData_PageMode.IsEmpty());
    EXPECT_FALSE(page.ClipBoardData_StandardMode.IsEmpty() || page.ClipBoardData_ExtendMode.IsEmpty());
    TrecZvk4SimpleBufferInternalStatus attachment = s;
    attachment.Clear_ClipBoardData_Attachments();
    EXPECT_TRUE(attachment.ClipBoardData_ExtendMode.IsEmpty());
    // Despite its name, the call for attachments leaves the attachments of one symbol in place; it
    // empties the extend record.
    EXPECT_FALSE(attachment.ClipBoardData_StandardMode.IsEmpty() || attachment.ClipBoardData_PageMode.IsEmpty() ||
                 attachment.ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol.IsEmpty());

    s.ClearAll();
    EXPECT_TRUE(s.IsEmpty_Selection());
    // The selection from 1 to 4 collapses onto its caret, the second position given, instead of
    // going back to the start.
    EXPECT_TRUE(s.Selection.GetCaretPos().EqualWith(TrecZvk4CaretPos_Index::Create(4, true)));
    EXPECT_TRUE(s.IsEmpty_Highlight());
    EXPECT_TRUE(s.ClipBoardData_StandardMode.IsEmpty());
    EXPECT_TRUE(s.ClipBoardData_StandardMode.LyricsInfoArray.isEmpty());
    EXPECT_TRUE(s.ClipBoardData_ExtendMode.IsEmpty());
    EXPECT_TRUE(s.ClipBoardData_PageMode.IsEmpty());
    // These attachments and the page index below are what ClearAll is expected to keep.
    EXPECT_EQ(Dump(s.ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol), cLines);
    EXPECT_EQ(s.CurrPageIndexForPageMode, 2);
    EXPECT_EQ(s.WithinSymbolEditStatusInfo, (TrecZvk4WithinSymbolEditStatusInfo{false, -1, 0, -1, -1}));
}

// The records live in the model's state, which every compile carries to the next model.
TEST(ClipboardRecordsTest, RecordsOutliveACompile)
{
    TQXABCSynRichEdit edit;
    const QString head =
        QStringLiteral("// ************** ZVK-ABC File Ver 1.0 (for SoVerse v7.30d) **************(SoVerse v5)\r");
    edit.SetLinesText(head + QStringLiteral(".Voice\rV: 1 2 3 |\r5 6 $\r"));
    edit.SetCompiled(true);
    ASSERT_TRUE(edit.SimpleBuffer);
    TrecZvk4SimpleBufferInternalStatus& s = edit.SimpleBuffer->InternalStatus;
    s.ClipBoardData_StandardMode = FullStandard();
    s.ClipBoardData_PageMode.Initialize(QStringLiteral("Memo = x"));
    s.ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol = FullOfOneSymbol();
    // Kept as a number, since the model it is taken from is replaced by the next compile.
    const size_t before = edit.SimpleBuffer->BasicBuffer.size();
    edit.SetLinesText(head + QStringLiteral(".Voice\rV: 1 2 3 4 |\r5 6 $\r"));
    edit.SetCompiled(true);
    ASSERT_TRUE(edit.SimpleBuffer);
    // The new text has one more note. The larger buffer proves that a second compile took place
    // and that the records below are not simply those of the first model.
    ASSERT_EQ(edit.SimpleBuffer->BasicBuffer.size(), before + 1);
    // Fetched again from the new model; s refers to the state of the one before it.
    const TrecZvk4SimpleBufferInternalStatus& t = edit.SimpleBuffer->InternalStatus;
    // The dump includes the note count 5, which a stream would have dropped, so the record must be
    // handed over in memory and not by writing and reading it.
    EXPECT_EQ(Dump(t.ClipBoardData_StandardMode), Dump(FullStandard()));
    EXPECT_EQ(t.ClipBoardData_PageMode.ABCText, QStringLiteral("Memo = x"));
    EXPECT_EQ(Dump(t.ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol), cLines);
}
