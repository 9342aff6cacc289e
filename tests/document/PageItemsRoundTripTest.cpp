/*
 * Writes memo and QR code items into the page section of a small document, reads them back and
 * compares every field the tests set. WriteAndReadBack takes an item through the real path: a
 * buffer proposes an edit, the edit is applied to the text, and a new buffer parses the result. A
 * further test feeds single item lines to the parser to settle when an empty last field counts as
 * written. The last one builds a model from a document and compares the memo it shows with a
 * symbol made directly from the same record.
 */
#include "document/TZvk4ABCBuffer.h"
#include "document/TrecZvk4ABCTextReplaceItem.h"
#include "document/ZvkABCSectionPage.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "model/TZvk4SimpleBuffer.h"
#include "platform/IGPGraphics.h"
#include "symbols/TZvk4MusicFont.h"
#include "symbols/TZvk4SymbolMemo.h"

#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <utility>

void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// Character 13 separates the lines of the documents built here.
const QChar cr(13);

// A raw carriage return would run the lines of a failure message over each other, so it is shown
// as a backslash and an r. Only the copy is changed.
std::string S(const QString& s)
{
    QString v = s;
    v.replace(cr, QStringLiteral("\\r"));
    return v.toStdString();
}

// Adds the item to a small document with the buffer's own page edit and reads the result
// back; false when the page section then holds no item.
bool WriteAndReadBack(const TrecZvk4SectionItem_Page& AItem, TrecZvk4SectionItem_Page& ABack, QString& ADoc)
{
    // The document starts without a .Page section, so adding the item has to bring the section in
    // as well.
    ADoc = QStringList{"// page items", ".Voice", "1 2 3 4 |", ""}.join(cr);
    const TZvk4ABCBuffer before(ADoc);
    TrecZvk4ABCTextReplaceItem edit;
    // This only describes the change in edit. Its positions belong to the text that before was
    // built from, so it is applied to ADoc while that still holds the same text.
    before.SectionPage_AddItem(AItem, edit);
    // A non-fatal check is needed here, because GoogleTest's fatal ones return without a value and
    // cannot be used in a function that returns bool.
    EXPECT_TRUE(ABC_TextReplaceItem_ApplyToText(ADoc, edit));
    const TZvk4ABCBuffer after(ADoc);
    // Any count but one is a failure, so an item whose text splits into two is caught as well as
    // one that is lost. ABack is then left as it was.
    if (after.Section_Page.Buffer.size() != 1)
        return false;
    ABack = after.Section_Page.Buffer.first().Value;
    return true;
}

void ExpectSameHeader(const TrecZvk4SectionItem_Page& a, const TrecZvk4SectionItem_Page& b)
{
    EXPECT_EQ(a.Header.aType, b.Header.aType);
    EXPECT_EQ(a.Header.Location.PageIndex, b.Header.Location.PageIndex);
    EXPECT_FLOAT_EQ(a.Header.Location.PosAtPage.X, b.Header.Location.PosAtPage.X);
    EXPECT_FLOAT_EQ(a.Header.Location.PosAtPage.Y, b.Header.Location.PosAtPage.Y);
}

TEST(PageItemsRoundTripTest, MemoItemsReadBackAsWritten)
{
    using Edit = std::function<void(TrecZvk4SymbolMemoPrivateOptions&, TrecZvk4SectionItem_Page_Header&)>;
    // Each edit works on an item already set to its defaults, so a row names only what differs
    // from them.
    struct Case { const char* name; Edit edit; };
    const Case cases[] = {
        {"default", [](auto&, auto&) {}},
        {"empty text, fixed colour, spacing 1.5",
         [](auto& m, auto&) { m.bAutoColor = false; m.Color = 0xFF123456; m.LineSpacingCoef = 1.5f; }},
        {"text with commas", [](auto& m, auto&) { m.SetABCText(QStringLiteral("Hello, world")); }},
        {"text that looks like a line spacing",
         [](auto& m, auto&) { m.SetABCText(QStringLiteral("LineSpacingCoef2.00")); }},
        {"framed, centred, on page 3", [](auto& m, auto& h) {
             // The text holds a backslash and an n, not a line break, so the item still fits on
             // one line of the document.
             m.LayoutWidth = 80.5f; m.FontUsage = fuMemo3; m.Align = matCenter; m.bWithFrame = true;
             m.LineSpacingCoef = 0.75f; m.SetABCText(QStringLiteral("Line 1\\nLine 2"));
             // Pages count from 0, so index 2 is page 3.
             h.Location = TrecZvk4PagePos::Create(2, TGPPointF(12.25f, 40.5f));
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TrecZvk4SectionItem_Page item;
        item.SetToDefaultForMemo();
        c.edit(item.Memo.PrivateOptions, item.Header);
        TrecZvk4SectionItem_Page back;
        QString doc;
        ASSERT_TRUE(WriteAndReadBack(item, back, doc)) << S(doc);
        SCOPED_TRACE(S(doc));
        // Fatal, because the comparisons below read the memo part, which means nothing for an item
        // of another kind.
        ASSERT_TRUE(back.IsMemo());
        ExpectSameHeader(back, item);
        const TrecZvk4SymbolMemoPrivateOptions& m = item.Memo.PrivateOptions;
        const TrecZvk4SymbolMemoPrivateOptions& r = back.Memo.PrivateOptions;
        EXPECT_EQ(r.GetABCText(), m.GetABCText());
        EXPECT_FLOAT_EQ(r.LayoutWidth, m.LayoutWidth);
        EXPECT_EQ(r.FontUsage, m.FontUsage);
        EXPECT_EQ(r.Align, m.Align);
        EXPECT_EQ(r.bWithFrame, m.bWithFrame);
        EXPECT_FLOAT_EQ(r.LineSpacingCoef, m.LineSpacingCoef);
        EXPECT_EQ(r.Color, m.Color);
        EXPECT_EQ(r.bAutoColor, m.bAutoColor);
    }
}

TEST(PageItemsRoundTripTest, QRCodeItemsReadBackAsWritten)
{
    struct Case { const char* name; QString link; QString annotation; float size; bool bAuto; };
    const Case cases[] = {
        {"default", QString(), QString(), 22.0f, true},
        {"empty link with an annotation", QString(), QStringLiteral("Scan me"), 30.0f, false},
        {"link", QStringLiteral("https://example.org/a?b=1"), QString(), 22.0f, true},
        {"link and annotation", QStringLiteral("mailto:x@y.z"), QStringLiteral("Write, please"), 12.5f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TrecZvk4SectionItem_Page item;
        item.SetToDefaultForQRCode();
        item.Header.Location = TrecZvk4PagePos::Create(1, TGPPointF(150.0f, 260.5f));
        TrecZvk4SymbolQRCodePrivateOptions& q = item.QRCode.PrivateOptions;
        q.SetLink(c.link);
        q.SetAnnotation(c.annotation);
        q.Size = c.size;
        q.bAutoColor = c.bAuto;
        // Set in every row, even where the colour is automatic, since the stored colour must
        // survive although it is not in use.
        q.Color = 0xFF00AA00;
        TrecZvk4SectionItem_Page back;
        QString doc;
        ASSERT_TRUE(WriteAndReadBack(item, back, doc)) << S(doc);
        SCOPED_TRACE(S(doc));
        ASSERT_TRUE(back.IsQRCode());
        ExpectSameHeader(back, item);
        const TrecZvk4SymbolQRCodePrivateOptions& r = back.QRCode.PrivateOptions;
        EXPECT_EQ(r.GetLink(), c.link);
        EXPECT_EQ(r.GetAnnotation(), c.annotation);
        EXPECT_FLOAT_EQ(r.Size, c.size);
        EXPECT_EQ(r.bAutoColor, c.bAuto);
        EXPECT_EQ(r.Color, q.Color);
    }
}

// Where the empty last field is told apart from a list that simply ends.
TEST(PageItemsRoundTripTest, EmptyTextOrLinkOnlyWhenItsFieldIsWritten)
{
    // The memo line ends after the comma of its sixth field, ready for the seventh, while the QR
    // code line stops before the comma that would open its link.
    const QString memo = QStringLiteral("Memo@1,0,0 = 50.0, Memo1, AlignLeft, False, $FF000000, True, ");
    const QString qr = QStringLiteral("QRCode@1,0,0 = 22.0, True, $FF000000");
    struct Case { QString line; bool ok; QString text; int end; };
    // A comma makes the field after it exist, even when it is empty. LineSpacingCoef1.25, is 20
    // characters long, so its comma, at 19 past the prefix, is the end and the text is empty. For
    // a QR code one comma gives an empty link, but a second comma must have an annotation after
    // it: a blank one makes the line fail.
    const Case cases[] = {
        {memo + "LineSpacingCoef1.25,", true, "", int(memo.size()) + 19},
        {memo + "LineSpacingCoef1.25 ,", true, "", int(memo.size()) + 20},
        {memo + "LineSpacingCoef1.25, x", true, "x", int(memo.size()) + 21},
        // Without the eighth field the seventh is the text.
        {memo + "LineSpacingCoef1.25", true, "LineSpacingCoef1.25", int(memo.size()) + 18},
        {memo + "", false, "", -1},
        {qr + ",", true, "", int(qr.size())},
        {qr + ", , note", true, "", int(qr.size()) + 7},
        {qr, false, "", -1},
        {qr + ", , ", false, "", -1},
        {qr + ",,", false, "", -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line.toStdString());
        TrecZvk4SectiontItemWithParseInfo_Page item;
        int end = -1;
        ASSERT_EQ(ABC_SectionPage_ParseItem(c.line, TQXRange(0, int(c.line.size())), item, end), c.ok);
        EXPECT_EQ(end, c.end);
        if (!c.ok)
            continue;
        // The end is an index and the range wants a length, hence one more.
        EXPECT_EQ(item.ParseInfo.ABCTextRange, TQXRange(0, c.end + 1));
        if (item.Value.IsMemo())
        {
            EXPECT_EQ(item.Value.Memo.PrivateOptions.GetABCText(), c.text);
            // The row without an eighth field expects 1.25 too, although the same words are also
            // its text.
            EXPECT_FLOAT_EQ(item.Value.Memo.PrivateOptions.LineSpacingCoef, 1.25f);
        }
        else
        {
            EXPECT_EQ(item.Value.QRCode.PrivateOptions.GetLink(), c.text);
            EXPECT_EQ(item.Value.QRCode.PrivateOptions.GetAnnotation(),
                      c.line.endsWith(QStringLiteral("note")) ? QStringLiteral("note") : QString());
        }
    }
}

// Ink pixels of the symbol drawn in millimetres, enlarged three times.
int InkPixels(TZvk4Symbol& ASymbol)
{
    QImage image(600, 200, QImage::Format_ARGB32);
    PGPGraphics g = IGPGraphics::FromImage(&image);
    g->SetPageUnit(UnitMillimeter);
    g->Clear(0xFFFFFFFF);
    g->ScaleTransform(3.0f, 3.0f);
    // Brings the symbol to the same spot in the image wherever it stands on its page, so two
    // symbols can be compared by their count alone.
    g->TranslateTransform(-ASymbol.Pos().X + 5.0f, -ASymbol.Pos().Y + 5.0f);
    ASymbol.Draw(g.get());
    // Lets go of the graphics before the pixels of the image it draws on are read.
    g.reset();
    int ink = 0;
    // Counts pixels darker than middle grey, so the faint edges of smoothed letters are left out.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    return ink;
}

// The memo a page shows is its text alone: the same ink as a memo symbol made directly from
// the record, none for an empty text.
TEST(PageItemsRoundTripTest, MemoOnThePageDrawsOnlyItsText)
{
    QImage measure(100, 100, QImage::Format_ARGB32);
    PGPGraphics measuring = IGPGraphics::FromImage(&measure);
    // Declared after the graphics it refers to, so it is destroyed first.
    const TZvk4DestGraphicsGuard guard(measuring.get());
    TZvk4MusicFont font;
    font.FontInfoArray_Set(fuMemo1, QStringLiteral("DejaVu Sans"), 4.0f, FontStyleRegular);
    // Puts the previous font back when the test is left, also when a fatal check returns early. It
    // is declared after font and so destroyed before it, which keeps the global pointer from
    // outliving the object it points to.
    struct FontInUse
    {
        TZvk4MusicFont* Previous;
        ~FontInUse() { gZvk4MusicFont = Previous; }
    } const restore{std::exchange(gZvk4MusicFont, &font)};
    const QString texts[] = {QString(), QStringLiteral("Hello")};
    for (const QString& text : texts)
    {
        SCOPED_TRACE(text.toStdString());
        TrecZvk4SectionItem_Page memo;
        memo.SetToDefaultForMemo();
        memo.Header.Location = TrecZvk4PagePos::Create(0, TGPPointF(20.0f, 30.0f));
        memo.Memo.PrivateOptions.LayoutWidth = 50.0f;
        memo.Memo.PrivateOptions.SetABCText(text);
        // The model below is given the address of this buffer, which is declared first and
        // therefore outlives it.
        TZvk4ABCBuffer doc(QStringList{"// page items", ".Voice", "1 1 |", "", ".Page", memo.ToABCText(), ""}.join(cr));
        TZvk4SimpleBuffer model(&doc);
        ASSERT_FALSE(model.BuildFailed());
        ASSERT_EQ(model.PageBuffer_GetCount(), 1);
        TZvk4Symbol* onPage = model.PageBuffer_GetSymbol(0);
        ASSERT_EQ(onPage->GetSymbolType(), sbstMemo);

        TZvk4SymbolMemo direct(memo.Memo);
        direct.Update(false);
        // Takes the position from the symbol on the page, so only the sizes of the bounds are left
        // to compare.
        direct.SetPos(onPage->Pos());
        const TGPRectF want = direct.Bounds();
        const TGPRectF got = onPage->Bounds();
        EXPECT_FLOAT_EQ(got.Width, want.Width);
        EXPECT_FLOAT_EQ(got.Height, want.Height);
        const int ink = InkPixels(*onPage);
        EXPECT_EQ(ink, InkPixels(direct));
        // Equal counts alone would also pass if neither symbol drew anything, so ink is required
        // exactly when there is text.
        EXPECT_EQ(ink > 0, !text.isEmpty());
    }
}

} // namespace
