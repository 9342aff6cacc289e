// The dialogs' symbol previews: fitting and centring, white previews of what cannot be built,
// the state a preview borrows given back, and anchored and title-text previews.

#include "ui/ZvkAttachBranchPreview.h"

#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4References.h"
#include "model/TZvk4SimpleBuffer.h"
#include "platform/IGPFont.h"
#include "platform/IGPGraphics.h"
#include "symbols/TZvk4SymbolAttachText.h"
#include "symbols/TrecZvk4SymbolAttachExtend.h"
#include "symbols/TZvk4SymbolLyric.h"
#include "symbols/TrecZVk4SectionTitleItem.h"
#include "tests/support/AttachmentsDoc.h"
#include "tests/support/LaidOutScore.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{

// Only the fitted-fragment test uses this voice, once to draw it and twice to measure it, so the
// expected bounds belong to the same text as the ink.
const QString cFragment = QStringLiteral("3_5_ 6_6__5__ | (6_3_) 2 |");

// The bounding box of the pixels that are not white.
QRect InkBox(const QImage& AImage)
{
    // The box starts null, and uniting a null rectangle with a pixel gives that pixel, so an
    // all-white image returns an empty box. The comparison is exact: faint antialiased edges count
    // as ink, and so does any background left in another colour.
    QRect box;
    for (int y = 0; y < AImage.height(); ++y)
        for (int x = 0; x < AImage.width(); ++x)
            if (AImage.pixel(x, y) != qRgb(255, 255, 255))
                box |= QRect(x, y, 1, 1);
    return box;
}

// The bounding box of the pixels where APred holds.
template <class F> QRect BoxWhere(const QImage& AImage, F APred)
{
    // Works as InkBox does, with the caller choosing the pixels. QColor built from a pixel value
    // drops the alpha, so predicates judge red, green and blue alone.
    QRect box;
    for (int y = 0; y < AImage.height(); ++y)
        for (int x = 0; x < AImage.width(); ++x)
            if (APred(QColor(AImage.pixel(x, y))))
                box |= QRect(x, y, 1, 1);
    return box;
}

// Red must lead both other channels by more than 40, so greys never match: (255,180,180) passes,
// while a pale edge such as (255,220,220) leads by only 35 and is left out.
bool IsReddish(const QColor& C) { return C.red() > C.green() + 40 && C.red() > C.blue() + 40; }
// Picks out black ink. The limit of 100 lies below the grey ranges the tests look for, which start
// above 110, so no pixel counts as both.
bool IsDark(const QColor& C) { return C.red() < 100 && C.green() < 100 && C.blue() < 100; }

// A new QImage holds undefined pixels until it is filled. Opaque white is the value InkBox treats
// as empty, so whatever it finds later was drawn.
QImage WhiteImage(int W, int H)
{
    QImage image(W, H, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

void SaveArtifact(const QImage& AImage, const QString& AName)
{
    // An unset variable reads as an empty string, and the pictures then go to the current
    // directory.
    const QString dir = qEnvironmentVariable("SOVERSE_ARTIFACTS_DIR");
    const QString path = QDir(dir.isEmpty() ? QDir::currentPath() : dir).filePath(AName);
    AImage.save(path);
    printf("preview written to %s\n", qPrintable(path));
}

// A note carrying a chord name, a tempo text, a dynamic, a D.S. mark, an extend symbol and a
// lyric, laid out as the screen lays it out.
const QStringList cAttachments{
    QStringLiteral("Text@1,1(0.00,-3.20) = AttachText1, {cnn:C7}, {}, [U], $FF000000, True, False, DrawOrderNormal"),
    QStringLiteral("Text@1,1(2.50,-5.00) = AttachText1, {J=120}, {}, [U], $FF000000, True, False, DrawOrderNormal"),
    QStringLiteral("Dynamic@1,1(0.50,2.50) = 15.00, False, False, False, $FF000000, True"),
    QStringLiteral("Often@1,1(-2.00,-1.70) = DS1, {}, [], $FF000000, True"),
    QStringLiteral("Extend@1,1(1.50,-2.00) = {{q}}"),
};

// Each test gets its own laid-out score, with its first note as the anchor and that note's
// attachments as neighbours. The previews work on these live symbols, which is why several tests
// check that they come back unchanged.
class AttachBranchPreviewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The options are global and other tests change them, so they are reset before the score
        // is built and laid out.
        DocOptions_Current().SetToDefault();
        FScore = std::make_unique<TLaidOutScore>(
            TLaidOutScore::TFromText{},
            TAttachmentsDoc::MakeText(QStringLiteral("3_ 5_ 6 | 1 2 |"), cAttachments, QStringLiteral("啊 呀"),
                                      QStringLiteral("{1=C,2/4}")),
            96.0f);
        // A fatal failure here makes the test framework skip the test body, so the tests use the
        // model, note and lyric without checking them again. TearDown still runs.
        ASSERT_NE(FScore->Model(), nullptr);
        TZvk4SimpleBuffer* m = FScore->Model();
        // The loop ends as soon as FNote is set, so symbols before the first note are passed over
        // and later notes are ignored.
        for (int i = 0; i < m->Basic_GetCount() && !FNote; ++i)
            if (m->Basic_GetSymbol(i)->IsNote())
                FNote = m->Basic_GetSymbol(i);
        ASSERT_NE(FNote, nullptr);
        // The note holds indices, not pointers; each one is looked up in the model and skipped
        // when it gives no symbol. The first lyric is also kept under its own type for the lyric
        // test.
        for (const int a : FNote->CalcInfo.AttachmentsInfo.GetAllAttachIndexArray())
            if (TZvk4Symbol* s = m->Attach_GetSymbol(a))
            {
                FNeighbours << s;
                if (s->IsLyric() && !FLyric)
                    FLyric = static_cast<TZvk4SymbolLyric*>(s);
            }
        // Five lines of cAttachments plus the lyric under the first note make six. A change to
        // that list must change this number; the count also keeps FNeighbours[1] valid in the
        // borrowing test.
        ASSERT_EQ(FNeighbours.size(), 6);
        ASSERT_NE(FLyric, nullptr);
    }
    void TearDown() override
    {
        // Destroys the score the symbol pointers came from; nothing may use FNote, FNeighbours or
        // FLyric after this.
        FScore.reset();
        DocOptions_Current().SetToDefault();
    }

    // The default offset is the one the first text in cAttachments has, 3.2 units above the note.
    // bGuides asks for the grey anchor and neighbours around the drawn record.
    TrecZvk4AnchorPreview Anchored(bool bGuides, const TGPPointF& AOffset = TGPPointF(0.0f, -3.2f)) const
    {
        TrecZvk4AnchorPreview a;
        a.bWithAnchor = true;
        a.Anchor = FNote;
        a.Neighbours = FNeighbours;
        a.OffsetCoef = AOffset;
        a.bGuides = bGuides;
        return a;
    }

    // Keeps the score alive for the whole test; the three pointer members below are borrowed from
    // it and are never deleted here.
    std::unique_ptr<TLaidOutScore> FScore;
    TZvk4Symbol* FNote = nullptr;
    QList<TZvk4Symbol*> FNeighbours;
    TZvk4SymbolLyric* FLyric = nullptr;
};

TEST_F(AttachBranchPreviewTest, FittedFragmentInksOnlyInsideItsCentredBounds)
{
    QImage image(400, 120, QImage::Format_ARGB32_Premultiplied);
    // Red counts as ink, so the containment check at the end also proves that the preview painted
    // the whole background white.
    image.fill(Qt::red);
    DrawAttachBranchFromABCTextToImage_Fit(image, cFragment, QString(), nssNormal, true);
    SaveArtifact(image, QStringLiteral("PreviewFittedFragment.png"));

    // The bounds the preview computes: measured at scale 1, fitted at 0.9, centred.
    const float mmPerPx = 25.4f / float(image.logicalDpiX());
    // The expected bounds are worked out on a separate image of the same size and resolution, so
    // the picture under test keeps only its own drawing.
    QImage scratch = WhiteImage(400, 120);
    IGPGraphics G(&scratch, float(image.logicalDpiX()), float(image.logicalDpiY()));
    const TGPRectF unit =
        DrawAttachBranchFromABCText_GDIPlus(G, cFragment, QString(), 0xFF000000u, nssNormal, true, 1.0f, {}, true);
    // The next step divides by this width and height.
    ASSERT_FALSE(unit.IsEmptyArea());
    // The tighter side decides. At 96 dpi the image is about 105.8 x 31.75 mm; a fragment of 40 x
    // 10 mm would allow 2.65 across and 3.18 down, so the scale is 2.65 * 0.9 = 2.38 and the width
    // becomes 95.25 mm, or 360 pixels.
    const float scale = std::min(400.0f * mmPerPx / unit.Width, 120.0f * mmPerPx / unit.Height) * 0.9f;
    const TGPRectF fitted = DrawAttachBranchFromABCText_GDIPlus_Centered(
        G, cFragment, QString(), 0xFF000000u, nssNormal, true, scale, TGPPointF(200.0f * mmPerPx, 60.0f * mmPerPx),
        true);
    // The drawing routines answer in millimetres; dividing by mmPerPx brings the bounds back to
    // pixels for comparison with the ink.
    const QRectF bounds(fitted.X / mmPerPx, fitted.Y / mmPerPx, fitted.Width / mmPerPx, fitted.Height / mmPerPx);

    EXPECT_NEAR(bounds.center().x(), 200.0, 1.0);
    EXPECT_NEAR(bounds.center().y(), 60.0, 1.0);
    // One side takes nine tenths of the image, neither more.
    EXPECT_LE(bounds.width(), 360.0 + 1.0);
    EXPECT_LE(bounds.height(), 108.0 + 1.0);
    // The two limits above would also accept a fragment drawn far too small; this one requires
    // that at least one side really reaches its nine tenths.
    EXPECT_TRUE(std::abs(bounds.width() - 360.0) < 2.0 || std::abs(bounds.height() - 108.0) < 2.0)
        << bounds.width() << " x " << bounds.height();

    const QRect ink = InkBox(image);
    ASSERT_FALSE(ink.isEmpty());
    // One pixel of slack on each side allows for antialiased edges and rounding to whole pixels.
    EXPECT_TRUE(bounds.adjusted(-1.0, -1.0, 1.0, 1.0).contains(QRectF(ink)))
        << "ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
    // The notes fill their bounds across.
    EXPECT_GT(ink.width(), bounds.width() * 0.8);
}

TEST_F(AttachBranchPreviewTest, VoiceThatGivesNothingLeavesTheImageWhite)
{
    // No text, blanks only, and line breaks with a blank between them: each must count as a voice
    // without content.
    const QString voices[] = {QString(), QStringLiteral("   "), QStringLiteral("\r \r")};
    for (const QString& voice : voices)
    {
        TrecZvk4SymbolAttachBranch rec;
        rec.SetABCText_Voice(voice);
        QImage fit(200, 80, QImage::Format_ARGB32_Premultiplied);
        // Starting from red makes the check strict: an empty ink box means the call painted every
        // pixel white, not merely that it drew no notes. The unfitted variant below is held to the
        // same rule.
        fit.fill(Qt::red);
        DrawAttachBranchRecToImage_Fit(fit, rec);
        EXPECT_TRUE(InkBox(fit).isEmpty()) << qPrintable(voice);
        QImage plain(200, 80, QImage::Format_ARGB32_Premultiplied);
        plain.fill(Qt::red);
        DrawAttachBranchRecToImage(plain, rec);
        EXPECT_TRUE(InkBox(plain).isEmpty()) << qPrintable(voice);
    }
}

TEST_F(AttachBranchPreviewTest, AnchoredTextGivesBackWhatItBorrowed)
{
    TrecZvk4SymbolAttachText drawable;
    drawable.SetABCText(QStringLiteral("{cnn:Am7}"));
    TrecZvk4SymbolAttachText unbuildable;
    // With an empty text the record cannot be built. The borrowed state has to come back in this
    // case too, not only after a successful drawing.
    unbuildable.SetABCText(QString());
    struct TCase
    {
        const char* Name;
        const TrecZvk4SymbolAttachText* Rec;
        bool bDraws;
    };
    for (const TCase& c : {TCase{"drawn", &drawable, true}, TCase{"cannot be built", &unbuildable, false}})
    {
        SCOPED_TRACE(c.Name);
        // The score's state as a highlighted, coloured note on tinted backgrounds.
        FNote->SetHighlighted(true);
        // All values here are set on purpose before the call, so that a preview which resets state
        // to fixed values instead of restoring it is noticed. One neighbour is changed as well,
        // which shows that attachments are restored one by one and not just the anchor.
        FNote->SetColor(0xFF123456u);
        FNeighbours[1]->SetColor(0xFF00AA00u);
        FNeighbours[1]->SetHighlighted(true);
        // A reference to the global record, so the checks after the drawing read the live values
        // and not a copy.
        TrecZvk4References_AuxInfo& aux = References_Current().AuxInfo;
        aux.AttachmentsSymbol_BackColor = 0x20A52A2Au;
        aux.PageSymbol_BackColor = 0x30FFFF00u;
        aux.LyricVerseStart_bShow = true;
        DocOptions_Current().bAutoBeam = true;
        // The three lists run in parallel: entry 0 is the note and the neighbours follow in order.
        // The loop after the drawing must walk the symbols in the same order.
        QList<TGPPointF> pos;
        QList<TGPColor> colors;
        QList<bool> highlights;
        for (TZvk4Symbol* s : QList<TZvk4Symbol*>{FNote} + FNeighbours)
        {
            pos << s->Pos();
            colors << s->Color();
            highlights << s->Highlighted();
        }
        const TGPRectF noteBlack = FNote->BlackBox();

        QImage image = WhiteImage(300, 200);
        QRectF r;
        {
            // The painter lives in its own block so that it has finished with the image before the
            // pixels are read or saved.
            QPainter p(&image);
            r = DrawAttachTextRecToCanvas(p, *c.Rec, 2.0f, QPointF(150.0, 100.0), Anchored(true));
        }
        if (c.bDraws)
        {
            SaveArtifact(image, QStringLiteral("PreviewAttachTextGuides.png"));
            EXPECT_FALSE(r.isEmpty());
            // The anchor and its attachments in grey, the text in black.
            EXPECT_FALSE(BoxWhere(image, IsDark).isEmpty());
            EXPECT_FALSE(BoxWhere(image, [](const QColor& C) {
                             // Equal channels from 111 to 229 are the grey of the guides; both the
                             // white ground and the black text fall outside.
                             return C.red() == C.green() && C.green() == C.blue() && C.red() > 110 && C.red() < 230;
                         }).isEmpty());
        }
        else
        {
            EXPECT_TRUE(r.isEmpty());
            // Guides were requested here too, yet nothing may appear: without a buildable text the
            // anchor and neighbours are not drawn either.
            EXPECT_TRUE(InkBox(image).isEmpty());
        }

        int k = 0;
        for (TZvk4Symbol* s : QList<TZvk4Symbol*>{FNote} + FNeighbours)
        {
            EXPECT_EQ(s->Pos(), pos[k]) << k;
            EXPECT_EQ(s->Color(), colors[k]) << k;
            EXPECT_EQ(s->Highlighted(), highlights[k]) << k;
            ++k;
        }
        EXPECT_EQ(FNote->BlackBox(), noteBlack);
        EXPECT_EQ(aux.AttachmentsSymbol_BackColor, 0x20A52A2Au);
        EXPECT_EQ(aux.PageSymbol_BackColor, 0x30FFFF00u);
        EXPECT_TRUE(aux.LyricVerseStart_bShow);
        EXPECT_TRUE(DocOptions_Current().bAutoBeam);
    }
}

TEST_F(AttachBranchPreviewTest, AttachmentSitsAtItsOffsetFromTheAnchorAtTheScale)
{
    TrecZvk4SymbolAttachText text;
    text.SetABCText(QStringLiteral("{cnn:G7}"));
    TrecZvk4SymbolAttachExtend extend;
    extend.SetABCTextFromEscapedText(QStringLiteral("{q}"));
    using TDraw = QRectF (*)(QPainter&, float, const QPointF&, const TrecZvk4AnchorPreview&, const void*);
    struct TCase
    {
        const char* Name;
        // The untyped pointer lets two record types share one table. Each function casts it back
        // to the type it expects, so Rec and Draw in a row must belong together.
        const void* Rec;
        TDraw Draw;
    };
    const TCase cases[] = {
        {"text", &text,
         [](QPainter& P, float S, const QPointF& Pt, const TrecZvk4AnchorPreview& A, const void* R) {
             // The final true asks for measuring only, which lets one painter serve all the calls
             // below without leaving marks.
             return DrawAttachTextRecToCanvas(P, *static_cast<const TrecZvk4SymbolAttachText*>(R), S, Pt, A, true);
         }},
        {"extend", &extend,
         [](QPainter& P, float S, const QPointF& Pt, const TrecZvk4AnchorPreview& A, const void* R) {
             return DrawAttachExtendRecToCanvas(P, *static_cast<const TrecZvk4SymbolAttachExtend*>(R), S, Pt, A,
                                                true);
         }},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        QImage image = WhiteImage(300, 200);
        QPainter p(&image);
        const QPointF centre(150.0, 100.0);
        // The four measurements differ from this one in a single respect each: at2 in the offset,
        // half in the scale, and unanchored in having an offset but no anchor.
        const QRectF at0 = c.Draw(p, 2.0f, centre, Anchored(false, {0.0f, 0.0f}), c.Rec);
        const QRectF at2 = c.Draw(p, 2.0f, centre, Anchored(false, {2.0f, -1.0f}), c.Rec);
        const QRectF half = c.Draw(p, 1.0f, centre, Anchored(false, {0.0f, 0.0f}), c.Rec);
        TrecZvk4AnchorPreview free;
        free.OffsetCoef = TGPPointF(2.0f, -1.0f);
        const QRectF unanchored = c.Draw(p, 2.0f, centre, free, c.Rec);
        p.end();
        ASSERT_FALSE(at0.isEmpty());
        // Offsets become millimetres through CoefToWorld_X and CoefToWorld_Y, then pixels through
        // the resolution and the scale of 2. At 96 dpi that is 2 * 96 / 25.4, about 7.56 pixels
        // per millimetre.
        const double pxPerMM = 2.0 * image.logicalDpiX() / 25.4;
        EXPECT_NEAR(at2.left() - at0.left(), CoefToWorld_X(2.0f) * pxPerMM, 0.01);
        EXPECT_NEAR(at2.top() - at0.top(), CoefToWorld_Y(-1.0f) * pxPerMM, 0.01);
        EXPECT_NEAR(at0.width(), half.width() * 2.0, 0.01);
        // Without the anchor flag the offset is not applied.
        EXPECT_NEAR(unanchored.left(), at0.left(), 0.01);
        EXPECT_NEAR(unanchored.top(), at0.top(), 0.01);
        // Measuring draws nothing.
        EXPECT_TRUE(InkBox(image).isEmpty());
    }
}

TEST_F(AttachBranchPreviewTest, LyricIsCentredOnThePointWithItsNoteAbove)
{
    QImage plain = WhiteImage(240, 160);
    QRectF r;
    {
        QPainter p(&plain);
        // Without a note and without guides only the lyric is drawn, which gives its plain ink box
        // for the comparison below.
        r = DrawLyricRecToCanvas(p, FLyric->SymbolRec, 2.0f, QPointF(120.0, 90.0), nullptr, false);
    }
    ASSERT_FALSE(r.isEmpty());
    EXPECT_NEAR(r.center().x(), 120.0, 0.5);
    EXPECT_NEAR(r.center().y(), 90.0, 0.5);
    const QRect ink = InkBox(plain);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_TRUE(r.adjusted(-1.0, -1.0, 1.0, 1.0).contains(QRectF(ink)));

    QImage guided = WhiteImage(240, 160);
    // Drawing the note above the lyric may move it for a while; its position must be the same
    // afterwards.
    const TGPPointF notePos = FNote->Pos();
    {
        QPainter p(&guided);
        DrawLyricRecToCanvas(p, FLyric->SymbolRec, 2.0f, QPointF(120.0, 90.0), FNote, true);
    }
    SaveArtifact(guided, QStringLiteral("PreviewLyricWithNote.png"));
    EXPECT_EQ(FNote->Pos(), notePos);
    // The grey note stands above the lyric.
    const QRect grey = BoxWhere(guided, [](const QColor& C) {
        return C.red() == C.green() && C.green() == C.blue() && C.red() > 110 && C.red() < 200;
    });
    ASSERT_FALSE(grey.isEmpty());
    // The lyric's ink comes from the first picture. Both use the same size, point and scale, so
    // the two tops can be compared directly.
    EXPECT_LT(grey.top(), ink.top());
}

TEST(AttachBranchPreviewScaleTest, PreviewScaleFollowsTheMainDigit)
{
    struct TCase
    {
        float Height;
        float WHRatio;
    };
    for (const TCase& c : {TCase{3.0f, 0.6f}, TCase{4.0f, 0.5f}, TCase{2.5f, 0.8f}})
    {
        DocOptions_Current().SetToDefault();
        DocOptions_Current().Param_MainDigit.Height = c.Height;
        DocOptions_Current().Param_MainDigit.WHRatio = c.WHRatio;
        // Only the digit's width, height times ratio, matters. 3.0 * 0.6 = 1.8 gives 2.4 / 1.8 =
        // 1.33, while 4.0 * 0.5 and 2.5 * 0.8 are both 2.0 and give 1.2 despite their different
        // heights.
        EXPECT_FLOAT_EQ(GetPreviewScale(), 3.0f * 0.8f / (c.Height * c.WHRatio));
    }
    // This test has no fixture to clean up after it, so it puts the global options back itself.
    DocOptions_Current().SetToDefault();
}

TEST_F(AttachBranchPreviewTest, SymbolToImageFitsAndFramesOnRequest)
{
    TrecZvk4SymbolAttachText rec;
    rec.InitializeToNormalText(QStringLiteral("rit."), fuAttachText1, TZvk4AttachmentsOcupyTypes());
    TZvk4SymbolAttachText symbol(rec);
    symbol.SetColor(0xFF000000u);
    symbol.Update(true);

    QImage framed = WhiteImage(300, 100);
    // The frame is drawn in red and the symbol in black, so the two predicates can measure them
    // separately in one picture.
    DrawSymbolToImage(framed, &symbol, true, 0.9f, true);
    SaveArtifact(framed, QStringLiteral("PreviewSymbolFramed.png"));
    const QRect frame = BoxWhere(framed, IsReddish);
    const QRect text = BoxWhere(framed, IsDark);
    ASSERT_FALSE(frame.isEmpty());
    ASSERT_FALSE(text.isEmpty());
    EXPECT_TRUE(frame.adjusted(-1, -1, 1, 1).contains(text));
    // The bounds take nine tenths of the image on one side and are centred.
    EXPECT_TRUE(std::abs(frame.width() - 270) <= 2 || std::abs(frame.height() - 90) <= 2)
        << frame.width() << " x " << frame.height();
    EXPECT_NEAR(frame.center().x(), 150, 1.5);
    EXPECT_NEAR(frame.center().y(), 50, 1.5);

    QImage plain = WhiteImage(300, 100);
    DrawSymbolToImage(plain, &symbol, true, 0.9f, false);
    EXPECT_TRUE(BoxWhere(plain, IsReddish).isEmpty());
    // Switching the frame off must not move or resize the text.
    EXPECT_EQ(BoxWhere(plain, IsDark), text);

    // Unfitted, the text keeps its size in millimetres.
    QImage unfitted = WhiteImage(300, 100);
    // With fitting off the 0.9 has no effect: the frame's width follows from the symbol's own
    // bounds at the image's resolution.
    DrawSymbolToImage(unfitted, &symbol, false, 0.9f, true);
    const double pxPerMM = unfitted.logicalDpiX() / 25.4;
    EXPECT_NEAR(BoxWhere(unfitted, IsReddish).width(), symbol.Bounds().Width * pxPerMM, 2.0);

    // No symbol: the image stays as it was.
    QImage untouched(50, 50, QImage::Format_ARGB32_Premultiplied);
    // Unlike a blank text, which leaves a white image, a missing symbol must not even clear the
    // background.
    untouched.fill(Qt::blue);
    DrawSymbolToImage(untouched, nullptr, true, 0.9f, true);
    EXPECT_EQ(untouched.pixel(25, 25), qRgb(0, 0, 255));
}

TEST_F(AttachBranchPreviewTest, TitleTextPathFitsAndBlankTextLeavesWhite)
{
    QImage image(300, 80, QImage::Format_ARGB32_Premultiplied);
    // Red left over would also match IsReddish and stretch the frame to 300 x 80, which fails the
    // check for 270 or 72.
    image.fill(Qt::red);
    DrawTextPathToImage(image, tbitWordsByAndMusicBy, QStringLiteral("词：张三 曲：李四"), 0xFF000000u, 0.9f, true,
                        true);
    SaveArtifact(image, QStringLiteral("PreviewTitleText.png"));
    const QRect frame = BoxWhere(image, IsReddish);
    const QRect ink = BoxWhere(image, IsDark);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_TRUE(frame.adjusted(-1, -1, 1, 1).contains(ink));
    EXPECT_TRUE(std::abs(frame.width() - 270) <= 2 || std::abs(frame.height() - 72) <= 2)
        << frame.width() << " x " << frame.height();
    EXPECT_NEAR(frame.center().x(), 150, 1.5);
    EXPECT_NEAR(frame.center().y(), 40, 1.5);

    for (const QString& blank : {QString(), QStringLiteral("   "), QStringLiteral("\t\r ")})
    {
        QImage white(300, 80, QImage::Format_ARGB32_Premultiplied);
        white.fill(Qt::red);
        // The frame is requested here as well, but a blank text must give neither frame nor ink.
        DrawTextPathToImage(white, tbitExpression, blank, 0xFF000000u, 0.9f, true, true);
        EXPECT_TRUE(InkBox(white).isEmpty());
    }
}

TEST_F(AttachBranchPreviewTest, SymbolToBitmapCentresTwoPixelsLeftWithoutClearing)
{
    TrecZvk4SymbolAttachText rec;
    rec.InitializeToNormalText(QStringLiteral("mf"), fuAttachText1, TZvk4AttachmentsOcupyTypes());
    TZvk4SymbolAttachText symbol(rec);
    QImage bitmap(60, 40, QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(Qt::white);
    // A marker in the corner, away from the symbol: it survives only if the call draws over the
    // bitmap without clearing it first.
    bitmap.setPixel(0, 0, qRgb(0, 0, 255));
    const QRect r = DrawSymbolToBitmap_Centered(bitmap, symbol, 0xFF000000u, 1.5f);
    ASSERT_FALSE(r.isEmpty());
    // The middle of 60 pixels is 30, less the two pixels to the left gives 28. The conversion to
    // QRectF keeps half pixels that QRect::center() would round away.
    EXPECT_NEAR(QRectF(r).center().x(), 28.0, 1.0);
    EXPECT_NEAR(QRectF(r).center().y(), 20.0, 1.0);
    EXPECT_EQ(bitmap.pixel(0, 0), qRgb(0, 0, 255));
    const QRect ink = BoxWhere(bitmap, IsDark);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_TRUE(r.adjusted(-1, -1, 1, 1).contains(ink));
}

TEST_F(AttachBranchPreviewTest, TextOnCanvasStartsAtThePointAndMeasuresWhatItDraws)
{
    const PGPFont font = IGPFont::Create(IGPFontFamily::Create(QStringLiteral("DejaVu Sans")), 16.0f,
                                         FontStyleRegular, UnitPixel);
    ASSERT_NE(font, nullptr);
    QImage image = WhiteImage(200, 60);
    QRect measured;
    QRect drawn;
    {
        QPainter p(&image);
        // The last argument switches between measuring and drawing. The image must still be white
        // after the first call, and both calls must return the same rectangle, so a measured size
        // can be relied on for placing the text.
        measured = DrawGDIPlusTextToCanvas(p, *font, QStringLiteral("Tempo"), 0xFF000000u, QPointF(20.0, 10.0), true);
        EXPECT_TRUE(InkBox(image).isEmpty());
        drawn = DrawGDIPlusTextToCanvas(p, *font, QStringLiteral("Tempo"), 0xFF000000u, QPointF(20.0, 10.0), false);
    }
    EXPECT_EQ(measured, drawn);
    EXPECT_NEAR(drawn.left(), 20, 1);
    EXPECT_NEAR(drawn.top(), 10, 1);
    const QRect ink = InkBox(image);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_TRUE(drawn.adjusted(-1, -1, 1, 1).contains(ink));
    // A 16-pixel font: the ink of "Tempo" is about a line high.
    EXPECT_GT(ink.height(), 10);
    EXPECT_LT(ink.height(), 20);
}

TEST_F(AttachBranchPreviewTest, VoiceAndSymbolAreCentredAsAGroup)
{
    TrecZvk4SymbolAttachText rec;
    rec.SetABCText(QStringLiteral("{cnn:Dm}"));
    TZvk4SymbolAttachText chord(rec);
    chord.SetColor(0xFF000000u);
    chord.Update(true);
    QImage alone = WhiteImage(300, 150);
    // The voice without a symbol is the baseline for both the height and the centring.
    DrawAttachBranchToImage_Centered(alone, QStringLiteral("1 2 3 4"), QString(), nullptr, 0, {}, {2.0f, 2.0f});
    QImage group = WhiteImage(300, 150);
    DrawAttachBranchToImage_Centered(group, QStringLiteral("1 2 3 4"), QString(), &chord, 0, {0.0f, -3.0f},
                                     {2.0f, 2.0f});
    SaveArtifact(group, QStringLiteral("PreviewVoiceWithChord.png"));
    const QRect a = InkBox(alone);
    const QRect g = InkBox(group);
    ASSERT_FALSE(a.isEmpty());
    ASSERT_FALSE(g.isEmpty());
    // The chord name above the voice: the group is taller and still centred.
    EXPECT_GT(g.height(), a.height() + 10);
    EXPECT_NEAR(QRectF(a).center().y(), 75.0, 3.0);
    // The chord adds more than 10 pixels on top. If the voice alone were centred, the middle of
    // the group would rise by more than 5, beyond the 3 allowed here.
    EXPECT_NEAR(QRectF(g).center().y(), 75.0, 3.0);
    EXPECT_NEAR(QRectF(g).center().x(), 150.0, 3.0);
}

} // namespace
