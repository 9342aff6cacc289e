// The QR code symbol: encoding level and modes, module placement in the square, the drawn
// modules against the matrix, the annotation line, and links read back from document text.

#include "FigureTestSupport.h"

#include "document/ZvkABCSectionPage.h"
#include "foundation/TQXGDIPlusPath.h"
#include "symbols/TZvk4SymbolQRCode.h"

#include <limits>

using namespace figure_test;

namespace
{

class QRCodeSymbolTest : public FigureTest
{
};

TrecZvk4SymbolQRCode QRCode(const QString& ALink, const QString& AAnnotation = QString(), float ASize = 22.0f)
{
    TrecZvk4SymbolQRCode rec;
    rec.SetToDefault();
    rec.PrivateOptions.SetLink(ALink);
    rec.PrivateOptions.SetAnnotation(AAnnotation);
    rec.PrivateOptions.Size = ASize;
    return rec;
}

// The QR code record after its text has been written into a page item and read back.
TrecZvk4SymbolQRCode ThroughDocumentText(const TrecZvk4SymbolQRCode& ARec, QString* AText = nullptr)
{
    TrecZvk4SectionItem_Page item;
    item.SetToDefaultForQRCode();
    item.QRCode = ARec;
    const QString text = item.ToABCText();
    if (AText)
        *AText = text;
    TrecZvk4SectiontItemWithParseInfo_Page parsed;
    int end = -1;
    EXPECT_TRUE(ABC_SectionPage_ParseItem(text, TQXRange::Create2(0, int(text.size()) - 1), parsed, end)) << text.toStdString();
    EXPECT_TRUE(parsed.Value.IsQRCode());
    return parsed.Value.QRCode;
}

} // namespace

TEST_F(QRCodeSymbolTest, EncodesAtLevelLWithTheDensestModeForTheText)
{
    struct TCase
    {
        QString Text;
        int Size;
    };
    // Version 1 at level L holds 41 digits, 25 upper-case alphanumerics or 17 bytes; one more
    // character needs version 2 (25 modules).
    const TCase cases[] = {
        {QString(41, QLatin1Char('7')), 21},
        {QString(42, QLatin1Char('7')), 25},
        {QStringLiteral("HTTP://EXAMPLE.ORG/ABCDEF"), 21},
        {QStringLiteral("HTTP://EXAMPLE.ORG/ABCDEFG"), 25},
        {QStringLiteral("https://a.org/xyz"), 21},
        {QStringLiteral("https://a.org/xyzw"), 25},
    };
    for (const TCase& c : cases)
    {
        TrecZvk4QRCodeMatrix matrix;
        ASSERT_TRUE(TZvk4SymbolQRCode::EncodeText(c.Text, matrix)) << c.Text.toStdString();
        EXPECT_EQ(matrix.Size, c.Size) << c.Text.toStdString();
        EXPECT_EQ(int(matrix.Modules.size()), c.Size * c.Size);
    }
    TrecZvk4QRCodeMatrix empty;
    EXPECT_FALSE(TZvk4SymbolQRCode::EncodeText(QString(), empty));
    EXPECT_EQ(empty.Size, 0);
    // Chinese text is encoded as UTF-8: 17 characters of 3 bytes fit the 53 bytes of version 3,
    // 18 need version 4.
    TrecZvk4QRCodeMatrix chinese;
    ASSERT_TRUE(TZvk4SymbolQRCode::EncodeText(QString(17, QChar(0x7B80)), chinese));
    EXPECT_EQ(chinese.Size, 29);
    ASSERT_TRUE(TZvk4SymbolQRCode::EncodeText(QString(18, QChar(0x7B80)), chinese));
    EXPECT_EQ(chinese.Size, 33);
}

TEST_F(QRCodeSymbolTest, ModulesFillTheSquareInsideItsQuietMargin)
{
    // A 21-module code of 22 mm: modules of 0.88 mm inside a margin of 1.76 mm.
    const QString link = QStringLiteral("HELLO");
    TrecZvk4QRCodeMatrix matrix;
    ASSERT_TRUE(TZvk4SymbolQRCode::EncodeText(link, matrix));
    ASSERT_EQ(matrix.Size, 21);
    TZvk4SymbolQRCode symbol(QRCode(link));
    EXPECT_EQ(symbol.CalcBounds(), TGPRectF(0.0f, 0.0f, 22.0f, 22.0f));
    const TGPPointF pos(5.0f, 5.0f);
    const TGPRectF ink = DrawAlone(symbol, pos);
    // Finder patterns stand in three corners, so the modules span the whole inner square.
    ExpectRectNear(ink, TGPRectF(pos.X + 1.76f, pos.Y + 1.76f, 18.48f, 18.48f), cInkTol);
    int wrong = 0;
    for (int row = 0; row < 21; ++row)
        for (int column = 0; column < 21; ++column)
        {
            const float x = pos.X + 1.76f + (float(column) + 0.5f) * 0.88f;
            const float y = pos.Y + 1.76f + (float(row) + 0.5f) * 0.88f;
            if (Canvas.IsInked(x, y) != matrix.IsDark(row, column))
                ++wrong;
        }
    EXPECT_EQ(wrong, 0);
}

TEST_F(QRCodeSymbolTest, DefaultCodeHasItsSquareAndDrawsNothing)
{
    TrecZvk4SymbolQRCode rec;
    rec.SetToDefault();
    TZvk4SymbolQRCode symbol(rec);
    EXPECT_EQ(symbol.CalcBounds(), TGPRectF(0.0f, 0.0f, 22.0f, 22.0f));
    EXPECT_TRUE(DrawAlone(symbol, TGPPointF(5.0f, 5.0f)).IsEmptyArea());
    EXPECT_EQ(symbol.ElementsCount(), 0);
    EXPECT_TRUE(symbol.IsAutoColor());
    EXPECT_EQ(symbol.Color(), ApplicationOptions_Current().Page.Color.NonHighlightedMode_GetColor_ForeGnd());
    // A size that is no length draws no code.
    for (const float size : {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    {
        TZvk4SymbolQRCode bad(QRCode(QStringLiteral("HELLO"), QString(), size));
        bad.Update(true);
        EXPECT_EQ(bad.ElementsCount(), 0) << size;
    }
}

TEST_F(QRCodeSymbolTest, AnnotationFillsTheLineUnderTheSquare)
{
    const TGPPointF pos(5.0f, 5.0f);
    for (const bool bWithLink : {true, false})
    {
        SCOPED_TRACE(bWithLink);
        TZvk4SymbolQRCode symbol(QRCode(bWithLink ? QStringLiteral("HELLO") : QString(), QStringLiteral("Scan me"), 20.0f));
        EXPECT_EQ(symbol.CalcBounds(), TGPRectF(0.0f, 0.0f, 20.0f, 23.0f));
        DrawAlone(symbol, pos);
        // The annotation's line box is stretched into the strip 20 x 3 mm directly under the
        // square: the letters lie inside it, centred, over most of its width.
        const TGPRectF strip = Canvas.InkBox(TGPRectF(0.0f, pos.Y + 20.0f, 80.0f, 10.0f));
        ASSERT_FALSE(strip.IsEmptyArea());
        EXPECT_GE(strip.X, pos.X);
        EXPECT_LE(strip.GetRight(), pos.X + 20.0f);
        EXPECT_GE(strip.Y, pos.Y + 20.0f);
        EXPECT_LE(strip.GetBottom(), pos.Y + 23.0f);
        EXPECT_GT(strip.Width, 16.0f);
        EXPECT_GT(strip.Height, 1.5f);
        EXPECT_NEAR(strip.X + strip.Width / 2.0f, pos.X + 10.0f, 0.3f);
        const TGPRectF square = Canvas.InkBox(TGPRectF(0.0f, 0.0f, 80.0f, pos.Y + 19.9f));
        EXPECT_EQ(square.IsEmptyArea(), !bWithLink);
    }
}

TEST_F(QRCodeSymbolTest, LinkWithACommaEncodesLikeThePlainLinkAfterTheDocumentRoundTrip)
{
    const QString link = QStringLiteral("https://example.org/song?a=1,2&b=3");
    QString text;
    const TrecZvk4SymbolQRCode readBack = ThroughDocumentText(QRCode(link, QStringLiteral("A, B")), &text);
    // The comma travels escaped in the document, so it does not split the item.
    EXPECT_TRUE(text.contains(QStringLiteral("\\x002C")));
    EXPECT_EQ(readBack.PrivateOptions.GetAnnotation(), QStringLiteral("A, B"));

    TZvk4SymbolQRCode plain(QRCode(link));
    TZvk4SymbolQRCode fromText(readBack);
    plain.Update(true);
    fromText.Update(true);
    ASSERT_EQ(plain.ElementsCount(), 1);
    ASSERT_EQ(fromText.ElementsCount(), 1);
    // Same modules: the module paths of both codes are the same rectangles.
    TZvk4SymbolQRCode plainNoAnnotation(QRCode(link));
    TrecZvk4SymbolQRCode readNoAnnotation = readBack;
    readNoAnnotation.PrivateOptions.SetAnnotation(QString());
    TZvk4SymbolQRCode fromTextNoAnnotation(readNoAnnotation);
    plainNoAnnotation.Update(true);
    fromTextNoAnnotation.Update(true);
    EXPECT_EQ(fromTextNoAnnotation.ReadElement(0)->GetPath()->GetPathPoints(),
              plainNoAnnotation.ReadElement(0)->GetPath()->GetPathPoints());
    // The escaped form itself would be a different code.
    TrecZvk4QRCodeMatrix a, b;
    ASSERT_TRUE(TZvk4SymbolQRCode::EncodeText(link, a));
    ASSERT_TRUE(TZvk4SymbolQRCode::EncodeText(QString(link).replace(QLatin1Char(','), QStringLiteral("\\x002C")), b));
    EXPECT_NE(a.Modules, b.Modules);
}

TEST_F(QRCodeSymbolTest, BackslashesOfALinkAreKeptThroughTheDocument)
{
    // A link holding text that looks like an escape is encoded as it was typed.
    const QString link = QStringLiteral("file://C:\\new\\x0041");
    const TrecZvk4SymbolQRCode readBack = ThroughDocumentText(QRCode(link));
    EXPECT_EQ(readBack.PrivateOptions.GetLink(), link);
    TZvk4SymbolQRCode plain(QRCode(link));
    TZvk4SymbolQRCode fromText(readBack);
    plain.Update(true);
    fromText.Update(true);
    ASSERT_EQ(fromText.ElementsCount(), 1);
    EXPECT_EQ(fromText.ReadElement(0)->GetPath()->GetPathPoints(), plain.ReadElement(0)->GetPath()->GetPathPoints());
}

TEST_F(QRCodeSymbolTest, OwnColourUnlessAutomatic)
{
    TrecZvk4SymbolQRCode rec = QRCode(QStringLiteral("HELLO"));
    rec.PrivateOptions.bAutoColor = false;
    rec.PrivateOptions.Color = 0xFF1030C0;
    TZvk4SymbolQRCode symbol(rec);
    EXPECT_FALSE(symbol.IsAutoColor());
    EXPECT_EQ(symbol.Color(), 0xFF1030C0u);
}
