#include "document/TZvk4ABCBuffer.h"
#include "document/TrecZvk4ABCTextReplaceItem.h"
#include "document/ZvkABCSectionPage.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const QChar cr(13);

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
    ADoc = QStringList{"// page items", ".Voice", "1 2 3 4 |", ""}.join(cr);
    const TZvk4ABCBuffer before(ADoc);
    TrecZvk4ABCTextReplaceItem edit;
    before.SectionPage_AddItem(AItem, edit);
    EXPECT_TRUE(ABC_TextReplaceItem_ApplyToText(ADoc, edit));
    const TZvk4ABCBuffer after(ADoc);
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
    struct Case { const char* name; Edit edit; };
    const Case cases[] = {
        {"default", [](auto&, auto&) {}},
        {"empty text, fixed colour, spacing 1.5",
         [](auto& m, auto&) { m.bAutoColor = false; m.Color = 0xFF123456; m.LineSpacingCoef = 1.5f; }},
        {"text with commas", [](auto& m, auto&) { m.SetABCText(QStringLiteral("Hello, world")); }},
        {"text that looks like a line spacing",
         [](auto& m, auto&) { m.SetABCText(QStringLiteral("LineSpacingCoef2.00")); }},
        {"framed, centred, on page 3", [](auto& m, auto& h) {
             m.LayoutWidth = 80.5f; m.FontUsage = fuMemo3; m.Align = matCenter; m.bWithFrame = true;
             m.LineSpacingCoef = 0.75f; m.SetABCText(QStringLiteral("Line 1\\nLine 2"));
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

} // namespace
