/*
 * Checks reading and writing of page items (memo, QR code, title block) and of the items in a
 * title section. Page items go through ReadPageItem, and ExpectCanonical adds the way back: read a
 * line, write it, compare the two. Characters that would break up a field or a line, such as a
 * comma in a QR code link or a line break in a memo, are escaped on writing and have to survive
 * the round trip. The title buffer also yields key, meter and tempo, which it finds in braces
 * inside its texts.
 */
#include "abcscanner/ZvkABCEscapes.h"
#include "document/ZvkABCSectionPage.h"
#include "document/ZvkABCSectionTitle.h"
#include "foundation/TrecZvk4References.h"

#include <gtest/gtest.h>

#include <ostream>

// Googletest finds this printer by argument-dependent lookup, so it stands in the global namespace
// next to QString and not in the unnamed namespace below.
void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// Bundles the parser's result with its two output arguments, so that a test can read a line in one
// expression.
struct PageRead
{
    bool ok = false;
    int end = -1;
    TrecZvk4SectiontItemWithParseInfo_Page item;
};

PageRead ReadPageItem(const QString& s)
{
    PageRead r;
    r.ok = ABC_SectionPage_ParseItem(s, TQXRange(0, int(s.size())), r.item, r.end);
    return r;
}

// Reading an item and writing it back gives the same line.
void ExpectCanonical(const QString& ALine)
{
    SCOPED_TRACE(ALine.toStdString());
    const PageRead r = ReadPageItem(ALine);
    // A failed ASSERT leaves this helper but not the calling test, which goes on; the trace above
    // tells which line it was.
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.end, int(ALine.size()) - 1);
    EXPECT_EQ(r.item.Value.ToABCText(), ALine);
}

// Already in the writer's form, with two decimals for the position and one for the width, so it
// also serves for the round trip. The text has a comma of its own, because the last field takes
// the rest of the line.
const QString cMemoLine = QStringLiteral(
    "Memo@1,20.00,30.00 = 100.0, Memo1, AlignLeft, False, $FF000000, True, LineSpacingCoef1.00, Hello, world");

TEST(SectionTitlePageTest, MemoItem)
{
    const PageRead r = ReadPageItem(cMemoLine);
    ASSERT_TRUE(r.ok);
    const TrecZvk4SectionItem_Page& v = r.item.Value;
    ASSERT_TRUE(v.IsMemo());
    // Pages count from 1 in the text and from 0 in PageIndex, so @1 becomes 0.
    EXPECT_EQ(v.Header.Location.PageIndex, 0);
    EXPECT_FLOAT_EQ(v.Header.Location.PosAtPage.X, 20.0f);
    EXPECT_FLOAT_EQ(v.Header.Location.PosAtPage.Y, 30.0f);
    const TrecZvk4SymbolMemoPrivateOptions& m = v.Memo.PrivateOptions;
    EXPECT_FLOAT_EQ(m.LayoutWidth, 100.0f);
    EXPECT_EQ(m.FontUsage, fuMemo1);
    EXPECT_EQ(m.Align, matNear);
    EXPECT_FALSE(m.bWithFrame);
    EXPECT_EQ(m.Color, TGPColor(0xFF000000));
    EXPECT_TRUE(m.bAutoColor);
    EXPECT_EQ(m.GetABCText(), QStringLiteral("Hello, world"));
    EXPECT_EQ(r.item.ParseInfo.aType, pitSectionItem_Page);
    EXPECT_EQ(r.item.ParseInfo.ABCTextRange, TQXRange(0, int(cMemoLine.size())));
    // Ranges are start and length. The name has 4 characters, "@1,20.00,30.00" has 14 from index
    // 4, and the item header spans both, 4 + 14 = 18.
    EXPECT_EQ(ABC_TokenItems_GetRange(r.item.ParseInfo.TokenItems, ttSectionItemName), TQXRange(0, 4));
    EXPECT_EQ(ABC_TokenItems_GetRange(r.item.ParseInfo.TokenItems, ttPageLocation), TQXRange(4, 14));
    EXPECT_EQ(ABC_TokenItems_GetRange(r.item.ParseInfo.TokenItems, ttSectionPageItemHeader), TQXRange(0, 18));
    // The text is a single token in spite of its comma: "Hello, world" makes up the last 12
    // characters of the line.
    EXPECT_EQ(ABC_TokenItems_GetRange(r.item.ParseInfo.TokenItems, ttString), TQXRange(int(cMemoLine.size()) - 12, 12));
    ExpectCanonical(cMemoLine);
}

TEST(SectionTitlePageTest, MemoValueForms)
{
    // coef is the line spacing and bAuto the automatic colour flag. Where ok is false, the fields
    // after it are not compared.
    struct Case { QString line; bool ok; QString text; TZvk4TextAlignType align; float coef; bool bAuto; };
    // Colour, automatic flag and line spacing may be left out; the flag is then true and the
    // spacing 1.0. The first field that fits none of them starts the text, as in "True, Some,
    // text". A line that ends after the colour has no text left and fails. Item names and
    // alignments are matched without regard to case.
    const Case cases[] = {
        {"Memo@1,20,30 = 100.0, Memo1, AlignLeft, False, $FF000000, True, Hello, world", true, "Hello, world",
         matNear, 1.0f, true},
        {"Memo@1,20,30 = 100.0, Memo2, alignright, True, $FF000000, False, LineSpacingCoef1.50, Hi", true, "Hi",
         matFar, 1.5f, false},
        {"Memo@1,20,30 = 50, Memo1, AlignCenter, True, Some, text", true, "Some, text", matCenter, 1.0f, true},
        {"Memo@1,20,30 = 50, Memo1, AlignCenter, True, $FF000000, x", true, "x", matCenter, 1.0f, true},
        {"memo@1,20,30 = 50, Memo1, AlignLeft, True, A", true, "A", matNear, 1.0f, true},
        {"Memo@1,20,30 = 50, Memo1, AlignLeft, True,   ", false, "", matNear, 1.0f, true},
        {"Memo@1,20,30 = 50, Memo1, AlignMiddle, True, A", false, "", matNear, 1.0f, true},
        {"Memo@1,20,30 = 50, Memo1, AlignLeft, True", false, "", matNear, 1.0f, true},
        {"Memo@1,20,30 = 50, Memo1, AlignLeft, True, $FF000000", false, "", matNear, 1.0f, true},
        {"Memo@1,20,30", false, "", matNear, 1.0f, true},
        {"Memo@1,20,30 =", false, "", matNear, 1.0f, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line.toStdString());
        const PageRead r = ReadPageItem(c.line);
        ASSERT_EQ(r.ok, c.ok);
        if (!c.ok)
        {
            // A failed read must not leave a result that looks usable: end is -1 and the parse
            // info is invalid.
            EXPECT_EQ(r.end, -1);
            EXPECT_FALSE(r.item.ParseInfo.IsValid());
            continue;
        }
        const TrecZvk4SymbolMemoPrivateOptions& m = r.item.Value.Memo.PrivateOptions;
        EXPECT_EQ(m.GetABCText(), c.text);
        EXPECT_EQ(m.Align, c.align);
        EXPECT_FLOAT_EQ(m.LineSpacingCoef, c.coef);
        EXPECT_EQ(m.bAutoColor, c.bAuto);
    }
}

TEST(SectionTitlePageTest, PagePositionAndHeader)
{
    // page is the index from 0, so "@3" expects 2. Coordinates may be negative, like -5.5, but a
    // page number below 1 is refused, and so is a position without the @ sign or with a single
    // coordinate, such as "@1,20".
    struct Case { QString text; bool ok; int page; float x; float y; };
    const Case cases[] = {
        {"@1,20.00,30.00", true, 0, 20, 30}, {"@3,0,-5.5", true, 2, 0, -5.5f},
        {"@0,20,30", false, 0, 0, 0},        {"@-1,20,30", false, 0, 0, 0},
        {"@1,20", false, 0, 0, 0},           {"1,20,30", false, 0, 0, 0},
        {"@1,x,30", false, 0, 0, 0},         {"@1,2", false, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text.toStdString());
        TrecZvk4PagePos pos;
        int end = 0;
        ASSERT_EQ(ABC_Scan_ParsePagePos(c.text, TQXRange(0, int(c.text.size())), pos, end), c.ok);
        if (!c.ok)
        {
            EXPECT_EQ(end, -1);
            continue;
        }
        EXPECT_EQ(end, int(c.text.size()) - 1);
        EXPECT_EQ(pos.PageIndex, c.page);
        EXPECT_FLOAT_EQ(pos.PosAtPage.X, c.x);
        EXPECT_FLOAT_EQ(pos.PosAtPage.Y, c.y);
    }
    // Page numbers below 1 would place the symbol on no page.
    EXPECT_FALSE(ReadPageItem(QStringLiteral("Memo@0,20,30 = 50, Memo1, AlignLeft, True, A")).ok);
    // The values would do for a memo, so it is the unknown name Note that makes this fail.
    EXPECT_FALSE(ReadPageItem(QStringLiteral("Note@1,20,30 = 50, Memo1, AlignLeft, True, A")).ok);
}

TEST(SectionTitlePageTest, QRCodeItem)
{
    PageRead r = ReadPageItem(QStringLiteral("QRCode@2,10,10 = 22.0, True, $FF000000, link"));
    ASSERT_TRUE(r.ok);
    ASSERT_TRUE(r.item.Value.IsQRCode());
    EXPECT_EQ(r.item.Value.Header.Location.PageIndex, 1);
    // Refers into r, so the checks through q have to come before r is filled again below.
    const TrecZvk4SymbolQRCodePrivateOptions& q = r.item.Value.QRCode.PrivateOptions;
    EXPECT_FLOAT_EQ(q.Size, 22.0f);
    EXPECT_EQ(q.GetLink(), QStringLiteral("link"));
    // The annotation is an optional fifth field. Leaving it out is fine, but a comma followed by
    // nothing but blanks is refused further down.
    EXPECT_FALSE(q.HasAnnotation());

    r = ReadPageItem(QStringLiteral("qrcode@1,10,10 = 30.0, False, $FF112233, link, Scan me"));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.item.Value.QRCode.PrivateOptions.GetAnnotation(), QStringLiteral("Scan me"));
    // In a QR code line the automatic flag comes before the colour, the reverse of a memo line.
    EXPECT_EQ(r.item.Value.QRCode.PrivateOptions.Color, TGPColor(0xFF112233));
    EXPECT_FALSE(r.item.Value.QRCode.PrivateOptions.bAutoColor);

    EXPECT_FALSE(ReadPageItem(QStringLiteral("QRCode@2,10,10 = 22.0, True, $FF000000, link,    ")).ok);
    EXPECT_FALSE(ReadPageItem(QStringLiteral("QRCode@2,10,10 = 22.0, True, $FF000000,   ")).ok);
    EXPECT_FALSE(ReadPageItem(QStringLiteral("QRCode@2,10,10 = 22.0, True, $FF000000")).ok);
    // A link that decodes to nothing would be written back as an empty, unreadable field.
    EXPECT_FALSE(ReadPageItem(QStringLiteral("QRCode@2,10,10 = 22.0, True, $FF000000, \\x0000")).ok);
    // A flag that cannot be read fails the item; no default is put in its place.
    EXPECT_FALSE(ReadPageItem(QStringLiteral("QRCode@2,10,10 = 22.0, Yes, $FF000000, link")).ok);
}

TEST(SectionTitlePageTest, QRCodeLinkAndAnnotationWithCommasRoundTrip)
{
    struct Case { QString link; QString annotation; };
    // The values contain what the line format itself uses: commas separate fields, blanks at the
    // ends would be trimmed, and a backslash starts an escape. The \x0041 in the path is plain
    // text and must come back as those six characters, not as the letter A.
    const Case cases[] = {
        {"https://x.org/?a=1,2", "Scan, then play"},
        {"a\\nb,c", ""},
        {" padded ", " note "},
        {"C:\\path\\x0041", "\\"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.link.toStdString());
        TrecZvk4SectionItem_Page item;
        item.SetToDefaultForQRCode();
        item.Header.Location.PageIndex = 2;
        item.QRCode.PrivateOptions.SetLink(c.link);
        item.QRCode.PrivateOptions.SetAnnotation(c.annotation);
        const QString line = item.ToABCText();
        const PageRead r = ReadPageItem(line);
        ASSERT_TRUE(r.ok) << line.toStdString();
        EXPECT_EQ(r.item.Value.QRCode.PrivateOptions.GetLink(), c.link);
        EXPECT_EQ(r.item.Value.QRCode.PrivateOptions.GetAnnotation(), c.annotation);
        // Writing what was read must give the same line, so that repeated saving does not pile up
        // escapes.
        EXPECT_EQ(r.item.Value.ToABCText(), line);
    }
    TrecZvk4SymbolQRCodePrivateOptions q;
    // Set by hand because the expected line names a colour; the size 22.0 and the flag True are
    // defaults of the record.
    q.Color = 0xFF000000;
    q.SetLink(QStringLiteral("a,b"));
    // The comma becomes \x002C, its character code in four hexadecimal digits, so it cannot be
    // taken for a field separator.
    EXPECT_EQ(q.ToABCText(), QStringLiteral("22.0, True, $FF000000, a\\x002Cb"));
}

// Builds a line from the first APieceCount of 17 fields, to test where a title block may end: the
// width, seven texts, seven line positions, the colour and the automatic flag. The fields are kept
// as a list because some texts contain commas, so a finished line could not simply be cut at them.
QString TitleBlockLine(int APieceCount)
{
    QStringList pieces{QStringLiteral("150.0"), "{Intro}", "{Song, of songs}", "{}", "{}", "{{1=C,4/4}}", "{A, B}",
                       "{J=96}", "0.0", "0.0", "16.0", "20.0", "16.0", "16.0", "20.0", "$FF000000", "True"};
    return QStringLiteral("TitleBlock@1,0.00,10.00 = ") + pieces.mid(0, APieceCount).join(QStringLiteral(", "));
}

TEST(SectionTitlePageTest, TitleBlockItem)
{
    // Fifteen fields end before the colour, which is required.
    EXPECT_FALSE(ReadPageItem(TitleBlockLine(15)).ok);
    PageRead r = ReadPageItem(TitleBlockLine(16));
    ASSERT_TRUE(r.ok);
    ASSERT_TRUE(r.item.Value.IsTitleBlock());
    const TrecZvk4SymbolTitleBlock& t = r.item.Value.TitleBlock;
    // With 16 fields the automatic flag is absent and counts as false, whereas a memo without it
    // gets true.
    EXPECT_FALSE(t.bAutoColor);
    EXPECT_FLOAT_EQ(t.LayoutWidth, 150.0f);
    // The braces around a text are dropped, and a comma between them does not end the field.
    EXPECT_EQ(t.TitleBuffer.GetText(tbitTitle), QStringLiteral("Song, of songs"));
    // One pair of braces is removed: {{1=C,4/4}} becomes {1=C,4/4}. The inner pair has to stay,
    // because a meter counts only inside braces.
    EXPECT_EQ(t.TitleBuffer.GetText(tbitKeyAndMeters), QStringLiteral("{1=C,4/4}"));
    EXPECT_FLOAT_EQ(t.TitleBuffer.LinePosArray[3], 20.0f);
    EXPECT_EQ(t.TitleBuffer.GetFirstMeter(), TrecZvk4Meter::Create(4, 4));

    r = ReadPageItem(TitleBlockLine(17));
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.item.Value.TitleBlock.bAutoColor);
    ExpectCanonical(TitleBlockLine(17));

    // The search text reaches into the colour, so it is the last position that turns into x and
    // the earlier 20.0 stays. One unreadable position is enough to fail the whole item.
    QString badPosition = TitleBlockLine(17);
    badPosition.replace(QStringLiteral("20.0, $FF"), QStringLiteral("x, $FF"));
    EXPECT_FALSE(ReadPageItem(badPosition).ok);
}

TEST(SectionTitlePageTest, TitleBlockTextsWithStrayBracesRoundTrip)
{
    TrecZvk4SectionItem_Page item;
    item.Header.InitializeToTitleBlock(TrecZvk4PagePos::Create(0, TGPPointF(1, 2)));
    item.TitleBlock.SetToDefault();
    // An unpaired brace would upset the braces that enclose the field, so the writer has to escape
    // it.
    item.TitleBlock.TitleBuffer.SetText(tbitTitle, QStringLiteral("a}b{c"));
    item.TitleBlock.TitleBuffer.SetText(tbitExpression, QStringLiteral("{J=96} ok"));
    const QString line = item.ToABCText();
    const PageRead r = ReadPageItem(line);
    ASSERT_TRUE(r.ok) << line.toStdString();
    const TrecZvk4SectionTitleBuffer& b = r.item.Value.TitleBlock.TitleBuffer;
    // The buffer keeps the text as it stood in the line, still escaped, so it is unescaped before
    // the comparison. The expression has paired braces and can be compared directly.
    EXPECT_EQ(ABC_UnescapeText(b.GetText(tbitTitle)), QStringLiteral("a}b{c"));
    EXPECT_EQ(b.GetText(tbitExpression), QStringLiteral("{J=96} ok"));
    EXPECT_FLOAT_EQ(b.GetFirstTempo(), 96.0f);
    EXPECT_EQ(r.item.Value.ToABCText(), line);
}

TEST(SectionTitlePageTest, DefaultItemsWriteTheirCanonicalLines)
{
    TrecZvk4SectionItem_Page memo;
    memo.SetToDefaultForMemo();
    memo.Memo.PrivateOptions.Color = 0xFF000000;
    // Writing does not require a text: without one, the line ends after the last comma and blank.
    EXPECT_EQ(memo.ToABCText(), QStringLiteral("Memo@1,0.00,0.00 = 0.0, Memo1, AlignLeft, False, $FF000000, True, "
                                               "LineSpacingCoef1.00, "));
    // Line breaks and blanks at the ends of a memo text survive the item line.
    memo.Memo.PrivateOptions.SetABCText(QStringLiteral("  Line 1\r\nLine 2\nLine 3, "));
    const QString memoLine = memo.ToABCText();
    EXPECT_FALSE(memoLine.contains(QLatin1Char('\r')) || memoLine.contains(QLatin1Char('\n')));
    ExpectCanonical(memoLine);
    const PageRead back = ReadPageItem(memoLine);
    // Both \r\n and \n come back as \n, while the blanks at the start and the comma and blank at
    // the end are kept.
    EXPECT_EQ(ABC_UnescapeText(back.item.Value.Memo.PrivateOptions.GetABCText()),
              QStringLiteral("  Line 1\nLine 2\nLine 3, "));

    TrecZvk4SectionItem_Page qr;
    qr.SetToDefaultForQRCode();
    qr.QRCode.PrivateOptions.Color = 0xFF000000;
    EXPECT_EQ(qr.ToABCText(), QStringLiteral("QRCode@1,0.00,0.00 = 22.0, True, $FF000000, "));
    // The round trip needs a link, since a QR code item with an empty link is refused on reading.
    qr.QRCode.PrivateOptions.SetLink(QStringLiteral("https://example.org"));
    ExpectCanonical(qr.ToABCText());
}

TEST(SectionTitlePageTest, TitleItems)
{
    // text is the value after trimming: "a,, " gives "a,,", commas included. Unlike a memo, a
    // title item may have an empty value, as "Intro =" shows.
    struct Case { QString line; bool ok; TZvk4SectionTitleItemType type; QString text; };
    // Names are matched as a whole, so SubTitle2 is not taken for SubTitle, and Titles is no item.
    // Case does not matter.
    const Case cases[] = {
        {"Title = Hello, world", true, tbitTitle, "Hello, world"},
        {"Title = a,, ", true, tbitTitle, "a,,"},
        {"title = x", true, tbitTitle, "x"},
        {"SubTitle2 = b", true, tbitSubTitle2, "b"},
        {"SubTitle = c", true, tbitSubTitle, "c"},
        {"Intro =", true, tbitIntro, ""},
        {"KeyAndMeters = {1=C,4/4}", true, tbitKeyAndMeters, "{1=C,4/4}"},
        {"WordsByAndMusicBy = {A,B}", true, tbitWordsByAndMusicBy, "{A,B}"},
        {"Expression = {J=96} Moderato", true, tbitExpression, "{J=96} Moderato"},
        {"Titles = x", false, tbitIntro, ""},
        {"Foo = x", false, tbitIntro, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line.toStdString());
        TrecZVk4SectionTitleItem item;
        // Starts with a dummy token, so that the check after a failed read proves that the parser
        // emptied the list.
        TZvk4ABCTokenItems tokens{TrecZvk4ABCTokenInfoItem{}};
        int end = 0;
        ASSERT_EQ(ABC_SectionTitle_ParseItem(c.line, TQXRange(0, int(c.line.size())), tokens, end, item), c.ok);
        if (!c.ok)
        {
            EXPECT_TRUE(tokens.isEmpty());
            continue;
        }
        EXPECT_EQ(item.ItemType, c.type);
        EXPECT_EQ(item.GetText(), c.text);
        EXPECT_EQ(tokens.at(0).aType, ttTitleItemName);
        // ItemNames is indexed by the item type. The name is written in its standard form, so
        // "title = x" comes back as "Title = x".
        EXPECT_EQ(item.ToABCText(), TrecZVk4SectionTitleItem::ItemNames().at(c.type) + " = " + c.text);
    }

    TrecZVk4SectionTitleItem item;
    TZvk4ABCTokenItems tokens;
    int end = 0;
    const QString linePos = QStringLiteral("LinePos = 0.0, 0.0, 13.0, 20.0, 13.0, 13.0, 20.0");
    ASSERT_TRUE(ABC_SectionTitle_ParseItem(linePos, TQXRange(0, int(linePos.size())), tokens, end, item));
    EXPECT_EQ(item.ItemType, tbitLinePos);
    EXPECT_FLOAT_EQ(item.LinePosArray[6], 20.0f);
    EXPECT_EQ(item.ToABCText(), linePos);
    // One token for the name and one for each of the seven positions.
    EXPECT_EQ(tokens.size(), 8);
    // LinePos needs seven readable numbers: three are too few, and a single x among seven fails
    // the item.
    for (const QString& bad : {QStringLiteral("LinePos = 1, 2, 3"), QStringLiteral("LinePos = 0, 0, 13, 20, 13, x, 20")})
        EXPECT_FALSE(ABC_SectionTitle_ParseItem(bad, TQXRange(0, int(bad.size())), tokens, end, item));
}

TEST(SectionTitlePageTest, TitleSectionRecordAndBufferText)
{
    TrecZvk4References& refs = References_Current();
    // References_Current() is shared state, so the old value is kept and put back at the end of
    // the test. The flag is set before the section takes its defaults, so that the expected text
    // does not depend on an earlier setting.
    const bool saved = refs.bNewLocationForTitleBlockElement;
    refs.bNewLocationForTitleBlockElement = false;

    TrecZvk4ABCParseInfo_Section_Title section;
    section.SetToDefault();
    // Item lines end in a carriage return alone, and the last line has one too.
    const QChar cr(13);
    // With the argument true the text starts with the .Title heading. Items without a text are
    // written as well, as a name with an empty value.
    EXPECT_EQ(section.Buffer.ToABCText(true),
              QStringLiteral(".Title") + cr + "Intro = " + cr + "Title = " + cr + "SubTitle = " + cr + "SubTitle2 = "
                  + cr + "KeyAndMeters = " + cr + "WordsByAndMusicBy = " + cr + "Expression = " + cr
                  + "LinePos = 0.0, 0.0, 13.0, 20.0, 13.0, 13.0, 20.0" + cr);

    const QString lines[] = {QStringLiteral("Title = Song"), QStringLiteral("KeyAndMeters = {1=D,3/4}"),
                             QStringLiteral("Expression = {J=96} Moderato")};
    for (const QString& line : lines)
    {
        TrecZVk4SectionTitleItem item;
        TZvk4ABCTokenItems tokens;
        int end = 0;
        ASSERT_TRUE(ABC_SectionTitle_ParseItem(line, TQXRange(0, int(line.size())), tokens, end, item));
        section.AddItem(item, tokens);
    }
    // Three items with two tokens each, one for the name and one for the text, so the tokens of
    // earlier items are kept when another is added.
    EXPECT_EQ(section.TokenItems.size(), 6);
    // Meter and key come from {1=D,3/4} in KeyAndMeters, the tempo from {J=96} in Expression.
    EXPECT_EQ(section.GetFirstMeter(), TrecZvk4Meter::Create(3, 4));
    const TrecZvk5MeterAndKeyAndTempo mkt = section.GetMeterAndKeyAndTempo();
    EXPECT_EQ(mkt.Key.MainKey, 1);
    EXPECT_FLOAT_EQ(mkt.Tempo, 96.0f);

    // A line break typed into a title text stays inside its item line.
    section.Buffer.SetText(tbitWordsByAndMusicBy, QStringLiteral("Words\r\nMusic\nArr"));
    const QString text = section.Buffer.ToABCText(false);
    EXPECT_FALSE(text.contains(QLatin1Char('\n')));
    // Both kinds of line break are written as a backslash followed by the letter n.
    EXPECT_TRUE(text.contains(QStringLiteral("WordsByAndMusicBy = Words\\nMusic\\nArr") + cr));
    // This text holds a backslash and an n, not a real line break. GetComposerText drops the
    // braces and turns the pair into \r\n.
    section.Buffer.SetText(tbitWordsByAndMusicBy, QStringLiteral("{Words\\nMusic}"));
    EXPECT_EQ(section.Buffer.GetComposerText(), QStringLiteral("Words\r\nMusic"));
    refs.bNewLocationForTitleBlockElement = saved;
}

TEST(SectionTitlePageTest, KeyMeterAndTempoCountOnlyInBraces)
{
    // meter tells whether a meter is found. With no key or tempo in braces, 0 and 120 are
    // expected.
    struct Case { QString keyAndMeters; QString expression; bool meter; int mainKey; float tempo; };
    // "1=D,3/4" without braces is plain text and sets nothing. A meter may also stand in the
    // expression. The tempo is counted in J: J. is worth one and a half, so 60 gives 60 * 1.5 =
    // 90, and J_ is worth half, so 100 gives 50.
    const Case cases[] = {
        {"{1=D,3/4}", "{J=96}", true, 1, 96.0f},
        {"1=D,3/4", "J=96", false, 0, 120.0f},
        {"", "{2/4}{J.=60}", true, 0, 90.0f},
        {"{J_=100}", "Allegro", false, 0, 50.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE((c.keyAndMeters + " | " + c.expression).toStdString());
        TrecZvk4SectionTitleBuffer b;
        b.SetText(tbitKeyAndMeters, c.keyAndMeters);
        b.SetText(tbitExpression, c.expression);
        const TrecZvk5MeterAndKeyAndTempo mkt = b.GetMeterAndKeyAndTempo();
        EXPECT_EQ(mkt.MeterIsValid(), c.meter);
        // The key is valid even when the texts name none, whereas a meter has to be written to be
        // valid.
        EXPECT_TRUE(mkt.KeyIsValid());
        EXPECT_EQ(mkt.Key.MainKey, c.mainKey);
        EXPECT_FLOAT_EQ(mkt.Tempo, c.tempo);
    }
}

TEST(SectionTitlePageTest, ChangeFirstKeyAndInitialTempo)
{
    // Used for the tempo cases too; before and after hold the one title text that the call
    // changes.
    struct KeyCase { QString before; QString after; };
    // An existing key is replaced within its braces, along with its flat sign, and a meter behind
    // it stays. Without a key, a new group goes in front of the text.
    const KeyCase keyCases[] = {
        {"{1=C,2/4}", "{1=D,2/4}"},
        {"{1=bE}", "{1=D}"},
        {"{2/4}", "{1=D}{2/4}"},
        {"", "{1=D}"},
    };
    for (const KeyCase& c : keyCases)
    {
        TrecZvk4SectionTitleBuffer b;
        b.SetText(tbitKeyAndMeters, c.before);
        // The argument 2 gives D, while MainKey is 1 for D in the tests above, so the two numbers
        // must not be mixed up.
        EXPECT_TRUE(b.ChangeFirstKey(2));
        EXPECT_EQ(b.GetText(tbitKeyAndMeters), c.after);
    }
    // The tempo follows the same pattern, replaced where there is one and otherwise put in front,
    // and the word Allegro is kept. It is written with two decimals.
    const KeyCase tempoCases[] = {
        {"{J=96}Allegro", "{J=120.00}Allegro"},
        {"Allegro", "{J=120.00}Allegro"},
        {"", "{J=120.00}"},
    };
    for (const KeyCase& c : tempoCases)
    {
        TrecZvk4SectionTitleBuffer b;
        b.SetText(tbitExpression, c.before);
        EXPECT_TRUE(b.ChangeInitTempo(120.0f));
        EXPECT_EQ(b.GetText(tbitExpression), c.after);
    }
}

} // namespace
