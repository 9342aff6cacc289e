// The symbol base class through a small test-only kind: element building, bounds caches,
// rebuild marks, colours, screen drawing at 96 DPI and PDF replay.

#include <gtest/gtest.h>

#include <QImage>

#include "foundation/TQXGDIPlusPath.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4References.h"
#include "platform/IGPGraphics.h"
#include "platform/IGPMatrix.h"
#include "symbols/TZvk4Symbol.h"

namespace
{

// Tests the symbol base class through a subclass whose path items and bounds are set by hand, so
// that the base class's own logic is seen without a real glyph builder. Update calls the
// subclass's builder, which turns path items into elements; Draw and DrawToPDF then replay those
// elements to an image or to a recording page. Counters in the subclass tell when the base class
// rebuilds, measures or recomputes spacing. Options and the current PDF document are global, so
// the fixture resets them around each of its tests. Further tests check the calculation records
// and the path-item functions without a symbol.
struct TrecTestSymbol
{
    TrecZvk4NoteStyleIndex NoteStyleIndex;
    TrecZvk4SymbolControlOptions ControlOptions;
    TZvk4Duration Duration = sd4th;
    bool bHasOwnColor = false;
    TGPColor OwnColor = 0;
};

// x and y give the top left corner and y grows downwards, so Square(0, -3, 3) stands on the
// symbol's base line and reaches 3 above it.
PGPGraphicsPath Square(float x, float y, float size)
{
    return TQXGDIPlusPath::CreateRect(TGPRectF(x, y, size, size));
}

// A kind whose builder adds the path items the test gives it and whose bounds are settable.
class TTestSymbol : public TZvk4Symbol
{
public:
    // CreateFromRec is called from this body and not from the base constructor: only here do
    // virtual calls reach the overrides below, and the members already hold their initial values.
    // It copies the record and sets up colour and spacing, which is why a note's AutoSpacingCount
    // is already 1 once it has been constructed.
    TTestSymbol(TZvk4SymbolType AType, const TrecTestSymbol& ARec, bool bWithControlOptions = true)
        : FType(AType), FbWithControlOptions(bWithControlOptions)
    {
        Pathes.resize(1);
        Pathes[0].InitializeToFill(Square(0.0f, -3.0f, 3.0f));
        CreateFromRec(&ARec);
    }

    // The count lets a test tell a cached Bounds() from a new measurement. Changing BoundsResult
    // has no effect on a cached box until something makes the base class measure again.
    TGPRectF CalcBounds() override
    {
        ++CalcBoundsCount;
        return BoundsResult;
    }
    // Pathes is passed without std::move, so it stays filled and the next forced update can build
    // from it again.
    void BuildElements() override
    {
        ++BuildCount;
        AddElementsFromSymbolPathes(Pathes);
    }
    void* GetSymbolRecPtr() override { return &Rec; }
    // The pointer carries no type, so it must point to a TrecTestSymbol; nothing here can check
    // that.
    void SymbolRec_CopyFrom(const void* APSymbolRec) override { Rec = *static_cast<const TrecTestSymbol*>(APSymbolRec); }
    TZvk4SymbolType GetSymbolType() const override { return FType; }
    void SymbolRec_SetNoteStyleIndex(const TrecZvk4NoteStyleIndex& Value) override { Rec.NoteStyleIndex = Value; }
    void SymbolRec_SetMainStyle(TZvk4NoteMainStyle Value) override { Rec.NoteStyleIndex.MainStyle = Value; }
    void SymbolRec_SetSubStyle(TZvk4NoteSubStyle Value) override { Rec.NoteStyleIndex.SubStyle = Value; }
    // Null stands for a kind without control options. The tests expect hide levels and spacing
    // locks set on such a symbol to be ignored.
    TrecZvk4SymbolControlOptions* GetControlOptionsPtr() override
    {
        return FbWithControlOptions ? &Rec.ControlOptions : nullptr;
    }
    // Kinds other than notes report sdNone whatever the record holds, so Duration in the record
    // matters for sbstNote alone.
    TZvk4Duration GetDuration() const override { return FType == sbstNote ? Rec.Duration : sdNone; }

    TrecTestSymbol Rec;
    TZvk4SymbolPathItems Pathes;
    // The same box as the default square made in the constructor, so bounds and ink agree unless a
    // test changes one of them.
    TGPRectF BoundsResult{0.0f, -3.0f, 3.0f, 3.0f};
    int CalcBoundsCount = 0;
    int BuildCount = 0;
    int AutoSpacingCount = 0;
    bool LockedSpacingCopied = false;
    PGPGraphicsPath ChordBacking;

protected:
    PGPGraphicsPath CreateChordNameBackingPath() const override { return ChordBacking; }
    // AColor is written even when the result is false, so the caller has to go by the result. On
    // false the symbol gets the page's foreground colour instead.
    bool GetRecordColor(TGPColor& AColor) const override
    {
        AColor = Rec.OwnColor;
        return Rec.bHasOwnColor;
    }
    bool Note_AutoSetSpacing() override
    {
        ++AutoSpacingCount;
        return true;
    }
    // Only the fact of the call is recorded; the coefficients themselves are dropped.
    void Note_SetRightLineSpacingCoefArray(const TRightLineSpacingCoefArray&) override { LockedSpacingCopied = true; }

private:
    TZvk4SymbolType FType;
    bool FbWithControlOptions;
};

// Records what symbols replay into a PDF page.
class TRecordingPdfPage : public IZvk4PdfPage
{
public:
    struct TItem
    {
        bool bFill;
        TGPRectF Bounds;
        TGPColor Color;
        // Lengths as the page receives them, already converted to points. Dash and Gap are 0 for a
        // solid stroke, and all three are 0 for a fill.
        float PenWidth, Dash, Gap;
    };
    // Stores the bounds and not the path, so the recorded item stays valid after the path passed
    // in is gone.
    void FillPath(const IGPGraphicsPath& APath, TGPColor AColor) override
    {
        Items.push_back({true, APath.GetBounds(), AColor, 0, 0, 0});
    }
    void StrokePath(const IGPGraphicsPath& APath, TGPColor AColor, float APenWidth, float ADash, float AGap) override
    {
        Items.push_back({false, APath.GetBounds(), AColor, APenWidth, ADash, AGap});
    }
    std::vector<TItem> Items;
};

class SymbolBaseTest : public ::testing::Test
{
protected:
    void SetUp() override { Reset(); }
    // Recording pages are local variables of the test bodies and no longer exist here. The global
    // document pointer must be set to null before another test can draw through it.
    void TearDown() override
    {
        Reset();
        Pdf_SetCurrentDocument(nullptr);
    }
    static void Reset()
    {
        References_Current().SetToDefault();
        ApplicationOptions_Current().SetToDefault();
        DocOptions_Current().SetToDefault();
    }

    // A white 100 x 100 mm page at 96 DPI drawn in millimetres.
    struct TCanvas
    {
        // 100 mm at 96 DPI is 100 * 96 / 25.4 = 377.95, rounded up to 378 pixels.
        QImage Image{378, 378, QImage::Format_ARGB32};
        PGPGraphics G;
        TCanvas()
        {
            Image.fill(Qt::white);
            // The graphics object paints into Image through a pointer. Image is declared first, so
            // it is destroyed last and outlives G; a copied canvas would still paint into the
            // image of the original.
            G = std::make_shared<IGPGraphics>(&Image, 96.0f, 96.0f);
            G->SetPageUnit(UnitMillimeter);
            // Without smoothing a pixel is either painted or not, so the tests can compare exact
            // colours.
            G->SetSmoothingMode(SmoothingModeNone);
        }
        // Releases the graphics first, so that painting has ended before the image is read. A
        // canvas therefore can't be drawn on after its first At. For example, (21.5, 28.5) mm is
        // 81.3 and 107.7 pixels, which is cut to pixel (81, 107).
        QRgb At(float xmm, float ymm)
        {
            G.reset();
            return Image.pixel(int(xmm * 96.0f / 25.4f), int(ymm * 96.0f / 25.4f));
        }
    };
};

} // namespace

TEST_F(SymbolBaseTest, PathItemsAboutToGoHandOverOnlyThePathsNoOneElseHolds)
{
    TTestSymbol s(sbstText, {});
    const PGPGraphicsPath Kept = Square(6, 0, 1);
    TZvk4SymbolPathItems items(3);
    items[0].InitializeToFill(Square(0, 0, 1));
    items[1].InitializeToStroke_Dashed(Square(2, 0, 1), 0.3f, 1.0f, 1.0f);
    // This path has two holders, the local Kept and the item. The other two are held by their
    // items alone, and that difference decides between handing over and copying.
    items[2].InitializeToFill(Kept);
    // The addresses have to be noted now, because the items are given away in the next step.
    const std::vector<const IGPGraphicsPath*> Given = {items[0].APath.get(), items[1].APath.get(), Kept.get()};
    s.AddElementsFromSymbolPathes(std::move(items));
    ASSERT_EQ(s.ElementsCount(), 3);
    EXPECT_EQ(s.ReadElement(0)->GetPath().get(), Given[0]);
    EXPECT_EQ(s.ReadElement(1)->GetPath().get(), Given[1]);
    EXPECT_NE(s.ReadElement(2)->GetPath().get(), Given[2]);
    // The held path is copied: changing it later changes nothing drawn.
    Kept->AddRectangle(TGPRectF(50, 50, 1, 1));
    EXPECT_EQ(s.ReadElement(2)->GetBlackBox(), TGPRectF(6, 0, 1, 1));
    const TZvk4SymbolPathItems back = s.GetSymbolPathes();
    ASSERT_EQ(back.size(), 3u);
    EXPECT_FALSE(back[0].IsStroke());
    EXPECT_TRUE(back[1].IsDashed());
    EXPECT_FLOAT_EQ(back[1].PenWidth, 0.3f);
}

TEST_F(SymbolBaseTest, UpdateBuildsElementsFromPathItems)
{
    TTestSymbol s(sbstText, {});
    s.Pathes.clear();
    TrecZvk4SymbolPathItem fill, solid, dashed;
    fill.InitializeToFill(Square(0, 0, 1));
    solid.InitializeToStroke_Solid(Square(2, 0, 1), 0.2f);
    dashed.InitializeToStroke_Dashed(Square(4, 0, 1), 0.3f, 1.0f, 1.0f);
    s.Pathes = {fill, solid, dashed};
    EXPECT_TRUE(s.NeedUpdate());
    s.Update(false);
    EXPECT_FALSE(s.NeedUpdate());
    ASSERT_EQ(s.ElementsCount(), 3);
    // An index just past the end or below zero gives null instead of failing.
    EXPECT_EQ(s.ReadElement(3), nullptr);
    EXPECT_EQ(s.ReadElement(-1), nullptr);

    const TZvk4SymbolPathItems back = s.GetSymbolPathes();
    ASSERT_EQ(back.size(), 3u);
    EXPECT_FALSE(back[0].IsStroke());
    EXPECT_TRUE(back[1].IsStroke());
    EXPECT_FALSE(back[1].IsDashed());
    EXPECT_FLOAT_EQ(back[1].PenWidth, 0.2f);
    // A dashed item's own dash lengths give way to the fixed pattern.
    EXPECT_TRUE(back[2].IsDashed());
    EXPECT_FLOAT_EQ(back[2].DashPatternLength_Solid, 4.5f);
    EXPECT_FLOAT_EQ(back[2].DashPatternLength_Gap, 3.4f);
    // Elements keep clones: changing the builder's path later changes nothing drawn.
    s.Pathes[0].APath->AddRectangle(TGPRectF(50, 50, 1, 1));
    EXPECT_EQ(s.ReadElement(0)->GetBlackBox(), TGPRectF(0, 0, 1, 1));

    // Unchanged symbols are not rebuilt; a forced update is.
    s.Update(false);
    // The first Update built once and cleared the mark, so the unforced one must leave the count
    // at 1.
    EXPECT_EQ(s.BuildCount, 1);
    s.Update(true);
    EXPECT_EQ(s.BuildCount, 2);
    EXPECT_EQ(s.ElementsCount(), 3);
}

TEST_F(SymbolBaseTest, BoundsAndBlackBoxAreCachedRelativeToPos)
{
    TTestSymbol s(sbstText, {});
    s.Pathes.clear();
    TrecZvk4SymbolPathItem a, b, none;
    a.InitializeToFill(Square(0, -2, 2));
    b.InitializeToStroke_Solid(Square(3, -1, 1), 0.5f);
    none.InitializeToFill(nullptr);
    s.Pathes = {a, none, b};
    s.SetPos(TGPPointF(10, 20));
    s.Update(false);
    EXPECT_EQ(s.CalcBoundsCount, 1); // computed by the rebuild
    // The union of (0, -2, 2, 2) and (3, -1, 1, 1): x runs from 0 to 4 and y from -2 to 0.
    EXPECT_EQ(s.BlackBox(), TGPRectF(0, -2, 4, 2)); // pen width not included, empty element ignored
    EXPECT_EQ(s.BlackBoxWithPos(), TGPRectF(10, 18, 4, 2));
    // Bounds come from BoundsResult and not from the paths: (0, -3, 3, 3) moved by (10, 20) gives
    // (10, 17, 3, 3).
    EXPECT_EQ(s.BoundsWithPos(), TGPRectF(10, 17, 3, 3));
    s.Bounds();
    EXPECT_EQ(s.CalcBoundsCount, 1);

    // Moving keeps caches and elements; nothing is marked for rebuild.
    s.SetPos(TGPPointF(0, 0));
    s.SetColor(0xFF00FF00u);
    EXPECT_FALSE(s.NeedUpdate());
    EXPECT_EQ(s.BoundsWithPos(), TGPRectF(0, -3, 3, 3));

    // Empty bounds are never cached.
    s.BoundsResult = TGPRectF(1, 1, 0, 5);
    s.Update(true);
    // The forced update measures too, so the count is taken after it. A width of 0 makes the box
    // empty although its height is 5, and both calls that follow have to measure again.
    const int after = s.CalcBoundsCount;
    s.Bounds();
    s.Bounds();
    EXPECT_EQ(s.CalcBoundsCount, after + 2);
}

TEST_F(SymbolBaseTest, SetHighlightedMarksOnlyOnChangeAndKeepsPendingMark)
{
    TTestSymbol s(sbstBarline, {});
    s.Update(false);
    s.SetHighlighted(false);
    EXPECT_FALSE(s.NeedUpdate());
    s.SetMainStyle(1); // marks
    s.SetHighlighted(false);
    EXPECT_TRUE(s.NeedUpdate()) << "an unchanged highlight must not clear a pending rebuild";
    s.Update(false);
    s.SetHighlighted(true);
    EXPECT_TRUE(s.NeedUpdate());
    EXPECT_TRUE(s.Highlighted());
}

TEST_F(SymbolBaseTest, StyleSetters)
{
    TTestSymbol s(sbstText, {});
    s.Update(false);
    s.SetMainStyle(3);
    EXPECT_TRUE(s.NeedUpdate());
    // SetMainStyle changes the record and what MainStyle() returns, while NoteStyleIndex() still
    // gives the old main style. Code that needs the style set here must not read it from the
    // index.
    EXPECT_EQ(s.MainStyle(), 3);
    EXPECT_EQ(s.NoteStyleIndex().MainStyle, 0); // the index is not touched
    EXPECT_EQ(s.Rec.NoteStyleIndex.MainStyle, 3);
    s.SetSubStyle(nssGrace);
    EXPECT_EQ(s.NoteStyleIndex().SubStyle, nssGrace);
    EXPECT_EQ(s.Rec.NoteStyleIndex.SubStyle, nssGrace);
    s.SetNoteStyleIndex(TrecZvk4NoteStyleIndex::Create(2, nssZip));
    EXPECT_EQ(s.Rec.NoteStyleIndex, TrecZvk4NoteStyleIndex::Create(2, nssZip));

    DocOptions_Current().NoteMainStyle_Default = 4;
    DocOptions_Current().NoteSubStyle_Default = nssSmallSize;
    ApplicationOptions_Current().Page.Color.NonHighlightedMode_SetColor_ForeGnd(0xFF112233u);
    // The defaults are read from the document and application options at the moment of the call,
    // so changing those options later doesn't reach existing symbols by itself.
    s.UpdateColorAndStyleToDefault();
    EXPECT_EQ(s.MainStyle(), 4);
    EXPECT_EQ(s.SubStyle(), nssSmallSize);
    EXPECT_EQ(s.Color(), 0xFF112233u);

    // Sizes follow the style table; a style outside it has no size.
    s.SetMainStyle(0);
    s.SetSubStyle(nssNormal);
    EXPECT_GT(s.DigitSize().Width, 0.0f);
    s.SetAWCoef(2.0f);
    EXPECT_FLOAT_EQ(s.AW(), 2.0f * s.DigitSize().Width);
    s.SetAW(s.DigitSize().Width * 1.5f);
    // SetAW is the inverse of AW: the width is divided by the digit width, so 1.5 digit widths
    // give a coefficient of 1.5.
    EXPECT_FLOAT_EQ(s.AWCoef(), 1.5f);
    s.SetMainStyle(200);
    // Style 200 has no entry in the style table. Its digit width is therefore 0, and SetAW can't
    // divide by it.
    EXPECT_EQ(s.PureNoteStylePtr(), nullptr);
    s.SetAW(5.0f); // no digit width: the coefficient stays
    EXPECT_FLOAT_EQ(s.AWCoef(), 1.5f);
}

TEST_F(SymbolBaseTest, HideLevels)
{
    TTestSymbol arc(sbstAttachText, {});
    arc.SetHideLevel(TrecSymbolHideLevel::CreateFromSimpleLevel(shlDurationExclude));
    // This kind doesn't keep a partial hide level: shlDurationExclude reads back as 0. The
    // complete level, with all ten bits set (1023), is taken over.
    EXPECT_EQ(arc.HideLevel().ToInteger(), 0);
    EXPECT_FALSE(arc.Hided());
    arc.SetHideLevel(TrecSymbolHideLevel::CreateAll());
    EXPECT_EQ(arc.HideLevel().ToInteger(), 1023);
    EXPECT_TRUE(arc.Hided());

    TTestSymbol bar(sbstBarline, {});
    TrecSymbolHideLevel h;
    // 512 is bit 9 alone. For a barline that single bit is enough to count as hidden.
    h.FromInteger(512);
    bar.SetHideLevel(h);
    EXPECT_EQ(bar.Rec.ControlOptions.HideLevel.ToInteger(), 512);
    EXPECT_TRUE(bar.Hided());

    TTestSymbol note(sbstNote, {});
    h.FromInteger(7); // pitch only: the note still shows its duration
    note.SetHideLevel(h);
    EXPECT_FALSE(note.Hided());
    // 63 sets bits 0 to 5. A note counts as hidden with these six although bits 6 to 9 are clear,
    // whereas bits 0 to 2 alone (7) leave it visible.
    h.FromInteger(63);
    note.SetHideLevel(h);
    EXPECT_TRUE(note.Hided());

    TTestSymbol plain(sbstMeter, {}, false); // no control options: writes are ignored
    plain.SetHideLevel(TrecSymbolHideLevel::CreateAll());
    EXPECT_TRUE(plain.HideLevel().IsNone());
    EXPECT_FALSE(plain.Hided());
}

TEST_F(SymbolBaseTest, HiddenNonNoteInAttachBranchKeepsNoElements)
{
    TTestSymbol s(sbstBarline, {});
    s.bWithinAttachBranch = true;
    s.SetHideLevel(TrecSymbolHideLevel::CreateAll());
    s.Update(false);
    EXPECT_EQ(s.ElementsCount(), 0);
    // The skipped build leaves the rebuild mark set, so a later Update tries again once the symbol
    // is shown.
    EXPECT_TRUE(s.NeedUpdate());
    EXPECT_EQ(s.BuildCount, 0);

    TTestSymbol n(sbstNote, {});
    n.bWithinAttachBranch = true;
    n.SetHideLevel(TrecSymbolHideLevel::CreateAll());
    n.Update(false);
    // A note is built even when hidden inside an attach branch; the shortcut is for other kinds
    // only.
    EXPECT_EQ(n.BuildCount, 1);
    EXPECT_EQ(n.CalcBoundsCount, 0); // a note measures on first request
}

TEST_F(SymbolBaseTest, CreationTakesColourAndAdvanceWidth)
{
    ApplicationOptions_Current().Page.Color.NonHighlightedMode_SetColor_ForeGnd(0xFF0000AAu);
    TrecTestSymbol rec;
    EXPECT_EQ(TTestSymbol(sbstText, rec).Color(), 0xFF0000AAu);
    rec.bHasOwnColor = true;
    rec.OwnColor = 0xFFAA0000u;
    EXPECT_EQ(TTestSymbol(sbstAttachText, rec).Color(), 0xFFAA0000u);

    TrecTestSymbol noteRec;
    noteRec.Duration = sd2th;
    TTestSymbol note(sbstNote, noteRec);
    // A half note lasts two quarters, so its spacing is looked up for 2.0.
    EXPECT_FLOAT_EQ(note.AWCoef(), DocOptions_Current().Param_HorzSpacing_AW.GetAWCoef(2.0f));
    EXPECT_EQ(note.AutoSpacingCount, 1);

    TrecTestSymbol locked;
    locked.Duration = sd2th;
    locked.ControlOptions.AWCoef.InitializeToLock(3.5f);
    // The array travels with the lock: a locked note takes over its stored right-line coefficients
    // through Note_SetRightLineSpacingCoefArray instead of computing new ones.
    locked.ControlOptions.AWCoef.RightLineSpacingCoefArray[0] = 1.2f;
    TTestSymbol lockedNote(sbstNote, locked);
    EXPECT_FLOAT_EQ(lockedNote.AWCoef(), 3.5f);
    EXPECT_EQ(lockedNote.AutoSpacingCount, 0); // locked spacing is not recomputed
    EXPECT_TRUE(lockedNote.LockedSpacingCopied);
    EXPECT_TRUE(lockedNote.AWCoefIsLocked());

    TTestSymbol text(sbstText, {});
    // A text has no duration, so it starts without advance width.
    EXPECT_FLOAT_EQ(text.AWCoef(), 0.0f);
}

TEST_F(SymbolBaseTest, LockingAWCoef)
{
    TTestSymbol s(sbstBarline, {});
    s.Update(false);
    s.SetAWCoef(2.25f);
    EXPECT_FALSE(s.NeedUpdate());
    s.SetAWCoefIsLocked(true);
    EXPECT_TRUE(s.AWCoefIsLocked());
    // Locking copies the coefficient in use at that moment into the record, so the 2.25 set before
    // is what gets stored.
    EXPECT_FLOAT_EQ(s.Rec.ControlOptions.AWCoef.AWCoef, 2.25f);
    // Changing the coefficient alone doesn't ask for a rebuild; changing the lock does.
    EXPECT_TRUE(s.NeedUpdate());
    s.SetAWCoefIsLocked(false);
    EXPECT_FALSE(s.AWCoefIsLocked());

    TTestSymbol plain(sbstText, {}, false);
    plain.Update(false);
    plain.SetAWCoefIsLocked(true);
    EXPECT_FALSE(plain.AWCoefIsLocked());
    // With nowhere to store the lock the call has no effect, so it must not ask for a rebuild
    // either.
    EXPECT_FALSE(plain.NeedUpdate());
}

// One combination of inputs for GetDrawColors with the two colours it must give. Back is 0 where
// nothing is painted behind the symbol.
struct TColorCase
{
    const char* What;
    TZvk4SymbolType Type;
    bool bHighlighted, bEditStatus, bHidden, bShowHided, bVerseStart;
    TGPColor Fore, Back;
};

TEST_F(SymbolBaseTest, DrawColours)
{
    const TGPColor own = 0xFF102030u;
    const TrecZvk4References& refs = References_Current();
    // These are copies, while aux refers to the live options. The loop changes only
    // bShowHidedSymbol, so the background colours read here stay the expected ones.
    const TGPColor hiFore = refs.Color_Fore_Highlighted;
    const TGPColor hiBack = refs.Color_Back_Highlighted;
    const TrecZvk4References_AuxInfo& aux = refs.AuxInfo;
    // The cases fix which rule wins. Edit status replaces the highlight colours for an attached
    // text but not for a note. Hiding changes only the alpha of the foreground: 0xFF102030 becomes
    // 0x20102030 when hidden symbols are shown and 0x00102030 when they aren't. A hidden,
    // highlighted symbol loses its foreground alpha but keeps the highlight background.
    const TColorCase cases[] = {
        {"plain", sbstBarline, false, false, false, true, false, own, 0},
        {"highlighted", sbstBarline, true, false, false, true, false, hiFore, hiBack},
        {"edit status", sbstAttachText, true, true, false, true, false, 0xFF000000u, 0x80FFFFFFu},
        {"edit status, note", sbstNote, true, true, false, true, false, hiFore, hiBack},
        {"line break", sbstReturn, false, false, false, true, false, 0x600000FFu, 0},
        {"verse start", sbstText, false, false, false, true, true, own,
         aux.LyricVerseStart_BackColor},
        {"attachment", sbstAttachOften, false, false, false, true, false, own, aux.AttachmentsSymbol_BackColor},
        {"page item", sbstMemo, false, false, false, true, false, own, aux.PageSymbol_BackColor},
        {"hidden, shown faint", sbstBarline, false, false, true, true, false, 0x20102030u, 0},
        {"hidden", sbstBarline, false, false, true, false, false, 0x00102030u, 0},
        {"hidden highlighted", sbstAttachText, true, false, true, false, false, hiFore & 0x00FFFFFFu, hiBack},
    };
    for (const TColorCase& c : cases)
    {
        References_Current().AuxInfo.bShowHidedSymbol = c.bShowHided;
        TTestSymbol s(c.Type, {});
        s.SetColor(own);
        s.SetHighlighted(c.bHighlighted);
        s.bWithinSymbolEditStatus = c.bEditStatus;
        s.CalcInfo.bIsLyricVerseStart = c.bVerseStart;
        if (c.bHidden)
            s.SetHideLevel(TrecSymbolHideLevel::CreateAll());
        const TrecZvk4SymbolDrawColors colors = s.GetDrawColors();
        EXPECT_EQ(colors.Fore, c.Fore) << c.What;
        EXPECT_EQ(colors.Back, c.Back) << c.What;
    }
    References_Current().AuxInfo.bShowHidedSymbol = true;
    TTestSymbol note(sbstNote, {});
    note.SetColor(own);
    // A note can hide single parts, so the faded colour is handed out separately in HidedPart,
    // even while nothing is hidden.
    EXPECT_EQ(note.GetDrawColors().HidedPart, 0x20102030u);
    References_Current().AuxInfo.bShowHidedSymbol = false;
    EXPECT_EQ(note.GetDrawColors().HidedPart, 0x00102030u);
}

TEST_F(SymbolBaseTest, DrawsHighlightedAtPositionOnImage)
{
    References_Current().Color_Fore_Highlighted = 0xFFFF0000u;
    References_Current().Color_Back_Highlighted = 0xFF0000FFu;
    TTestSymbol s(sbstBarline, {});
    s.Pathes[0].InitializeToFill(Square(0, -3, 3)); // bounds (0,-4, 6,4) leave a blue margin
    s.BoundsResult = TGPRectF(0, -4, 6, 4);
    s.SetPos(TGPPointF(20, 30));
    s.SetColor(0xFF00FF00u);
    s.SetHighlighted(true);
    s.Update(false);
    TCanvas canvas;
    s.Draw(canvas.G.get(), 1.0f, 1.0f);
    // The point lies 1.5 to the right of the position and 1.5 above it, so it is in the middle of
    // the 3 mm square.
    EXPECT_EQ(canvas.At(21.5f, 28.5f), 0xFFFF0000u); // element in the highlight colour
    // 4.5 to the right of the position: past the square, which ends at 3, but within the bounds,
    // which end at 6.
    EXPECT_EQ(canvas.At(24.5f, 28.5f), 0xFF0000FFu); // background over the bounds
    EXPECT_EQ(canvas.At(10.0f, 10.0f), 0xFFFFFFFFu);

    // Scaling acts about the symbol's origin.
    s.SetHighlighted(false);
    TCanvas scaled;
    s.Draw(scaled.G.get(), 2.0f, 2.0f);
    // At scale 2 the square covers x from 20 to 26 and y from 24 to 30. This point would be
    // outside the unscaled square; the next one, at x = 27, is outside both.
    EXPECT_EQ(scaled.At(25.0f, 25.0f), 0xFF00FF00u);
    EXPECT_EQ(scaled.At(27.0f, 25.0f), 0xFFFFFFFFu);
}

TEST_F(SymbolBaseTest, HiddenAndLineBreakDrawing)
{
    TTestSymbol hidden(sbstBarline, {});
    hidden.SetPos(TGPPointF(20, 30));
    hidden.SetColor(0xFF000000u);
    hidden.SetHideLevel(TrecSymbolHideLevel::CreateAll());
    hidden.Update(false);
    References_Current().AuxInfo.bShowHidedSymbol = false;
    TCanvas off;
    hidden.Draw(off.G.get());
    EXPECT_EQ(off.At(21.5f, 28.5f), 0xFFFFFFFFu);
    References_Current().AuxInfo.bShowHidedSymbol = true;
    TCanvas faint;
    hidden.Draw(faint.G.get());
    const int grey = qRed(faint.At(21.5f, 28.5f));
    // Black with alpha 0x20 over white gives about 255 - 32 = 223, so the range proves that the
    // symbol is faint but present.
    EXPECT_GT(grey, 200);
    EXPECT_LT(grey, 250);

    TTestSymbol ret(sbstReturn, {});
    ret.SetPos(TGPPointF(20, 30));
    ret.Update(false);
    References_Current().AuxInfo.bShowReturn = false;
    TCanvas noReturn;
    ret.Draw(noReturn.G.get());
    EXPECT_EQ(noReturn.At(21.5f, 28.5f), 0xFFFFFFFFu);
    References_Current().AuxInfo.bShowReturn = true;
    TCanvas withReturn;
    ret.Draw(withReturn.G.get());
    // Only a difference from white is asked for, because the line break's translucent blue mixes
    // with the page.
    EXPECT_NE(withReturn.At(21.5f, 28.5f), 0xFFFFFFFFu);

    ret.Draw(nullptr); // no graphics: nothing
}

TEST_F(SymbolBaseTest, NoteDrawsSevenPartsOnScreenAndAllVisiblePartsToPdf)
{
    TrecTestSymbol rec;
    // Bit 1 hides element 1: for a note the bit number in the hide level is matched with the
    // element's index.
    rec.ControlOptions.HideLevel.FromInteger(1 << 1); // accidental hidden
    TTestSymbol note(sbstNote, rec);
    note.Pathes.clear();
    for (int i = 0; i < 8; ++i)
    {
        TrecZvk4SymbolPathItem item;
        // Element i covers x from 10 + 4i to 13 + 4i on the page once the position is added, so
        // each sample below hits the middle of one square: 35.5 belongs to element 6, 39.5 to
        // element 7.
        item.InitializeToFill(Square(float(i) * 4.0f, -3.0f, 3.0f));
        note.Pathes.push_back(item);
    }
    note.SetPos(TGPPointF(10, 30));
    note.SetColor(0xFF000000u);
    note.Update(false);
    References_Current().AuxInfo.bShowHidedSymbol = false;
    TCanvas canvas;
    note.Draw(canvas.G.get());
    EXPECT_EQ(canvas.At(11.5f, 28.5f), 0xFF000000u); // digit
    EXPECT_EQ(canvas.At(15.5f, 28.5f), 0xFFFFFFFFu); // hidden accidental
    EXPECT_EQ(canvas.At(35.5f, 28.5f), 0xFF000000u); // grace, element 6
    EXPECT_EQ(canvas.At(39.5f, 28.5f), 0xFFFFFFFFu); // element 7 is not drawn on screen

    TRecordingPdfPage pdf;
    note.DrawToPDF(); // no PDF being written: nothing, no crash
    Pdf_SetCurrentDocument(&pdf);
    note.DrawToPDF();
    // Eight elements less the hidden one. Unlike the screen, the PDF also gets element 7.
    ASSERT_EQ(pdf.Items.size(), 7u);
    const float k = cPdfPointsPerMM;
    EXPECT_NEAR(pdf.Items[0].Bounds.X, 10.0f * k, 1e-3);
    // 30 - 3 = 27: y is scaled but not flipped, so it still counts downwards when it reaches the
    // page object.
    EXPECT_NEAR(pdf.Items[0].Bounds.Y, 27.0f * k, 1e-3);
    EXPECT_NEAR(pdf.Items[0].Bounds.Width, 3.0f * k, 1e-3);
    EXPECT_NEAR(pdf.Items[1].Bounds.X, 18.0f * k, 1e-3); // element 1 left out
    EXPECT_NEAR(pdf.Items[6].Bounds.X, 38.0f * k, 1e-3); // element 7 included

    // The recorder only ever appends, so it has to be emptied for the next check to see this
    // drawing alone.
    pdf.Items.clear();
    note.SetHideLevel(TrecSymbolHideLevel::CreateAll());
    note.DrawToPDF();
    EXPECT_TRUE(pdf.Items.empty());
}

TEST_F(SymbolBaseTest, PdfReplayOfStrokesAndSkippedKinds)
{
    TRecordingPdfPage pdf;
    Pdf_SetCurrentDocument(&pdf);
    TTestSymbol s(sbstAttachArc, {});
    s.Pathes.clear();
    TrecZvk4SymbolPathItem solid, dashed;
    solid.InitializeToStroke_Solid(Square(0, 0, 1), 0.5f);
    dashed.InitializeToStroke_Dashed(Square(0, 0, 1), 0.2f, 9.0f, 9.0f);
    s.Pathes = {solid, dashed};
    s.SetColor(0xFF123456u);
    s.SetHighlighted(true); // no highlight in PDF
    s.Update(false);
    s.DrawToPDF();
    const float k = cPdfPointsPerMM;
    ASSERT_EQ(pdf.Items.size(), 2u);
    EXPECT_FALSE(pdf.Items[0].bFill);
    // The symbol's own colour, although it is highlighted.
    EXPECT_EQ(pdf.Items[0].Color, 0xFF123456u);
    EXPECT_NEAR(pdf.Items[0].PenWidth, 0.5f * k, 1e-4);
    EXPECT_EQ(pdf.Items[0].Dash, 0.0f);
    // Dash lengths are multiples of the pen width: 0.2 mm * 4.5 = 0.9 mm solid and 0.2 mm * 3.4 =
    // 0.68 mm gap, both then converted to points. The 9.0 given to the item is not used.
    EXPECT_NEAR(pdf.Items[1].Dash, 0.2f * k * 4.5f, 1e-4);
    EXPECT_NEAR(pdf.Items[1].Gap, 0.2f * k * 3.4f, 1e-4);

    pdf.Items.clear();
    TTestSymbol ret(sbstReturn, {});
    ret.Update(false);
    ret.DrawToPDF();
    // A line break sends nothing to the PDF, even though its elements have been built.
    EXPECT_TRUE(pdf.Items.empty());
}

TEST_F(SymbolBaseTest, KindGroups)
{
    struct TCase
    {
        TZvk4SymbolType Type;
        bool Basic, Attach, Attachments, Page;
    };
    // Attachments are a subset of the attached kinds: arcs and lyrics are attached without being
    // attachments. The groups don't cover everything, as the key signature belongs to none of
    // them.
    const TCase cases[] = {
        {sbstNote, true, false, false, false},       {sbstReturn, true, false, false, false},
        {sbstText, true, false, false, false},       {sbstArc, false, true, false, false},
        {sbstLyric, false, true, false, false},      {sbstAttachText, false, true, true, false},
        {sbstAttachBranch, false, true, true, false}, {sbstAttachBrace, false, true, true, false},
        {sbstMemo, false, false, false, true},       {sbstQRCode, false, false, false, true},
        {sbstKeySignature, false, false, false, false},
    };
    for (const TCase& c : cases)
    {
        TTestSymbol s(c.Type, {});
        EXPECT_EQ(s.IsBasicSymbol(), c.Basic) << int(c.Type);
        EXPECT_EQ(s.IsAttach(), c.Attach) << int(c.Type);
        EXPECT_EQ(s.IsAttachments(), c.Attachments) << int(c.Type);
        EXPECT_EQ(s.IsPage(), c.Page) << int(c.Type);
    }
}

// The calculation records the score model fills.

struct TUnionCase
{
    // Names the case in the failure message.
    const char* What;
    TGPRectF Target, Added;
    // Each flag stops the added box from widening the target in that direction.
    bool bNoHorz, bNoVert;
    TGPRectF Expected;
};

TEST(SymbolCalcInfoTest, UnionRule)
{
    // An empty target has no extent to keep in a blocked direction, so it gets a sliver of 0.01 at
    // the centre of the added box: x = 1 + 4 / 2 = 3 for the horizontal case, y = 1 + 2 / 2 = 2
    // for the vertical one. An added box of zero width is ignored even though it has a height.
    const TUnionCase cases[] = {
        {"both", {0, 0, 2, 2}, {1, 1, 3, 3}, false, false, {0, 0, 4, 4}},
        {"no horz", {0, 0, 2, 2}, {1, 1, 3, 3}, true, false, {0, 0, 2, 4}},
        {"no vert", {0, 0, 2, 2}, {1, 1, 3, 3}, false, true, {0, 0, 4, 2}},
        {"both flags", {0, 0, 2, 2}, {1, 1, 3, 3}, true, true, {0, 0, 2, 2}},
        {"empty added", {0, 0, 2, 2}, {5, 5, 0, 3}, false, false, {0, 0, 2, 2}},
        {"empty target", {0, 0, 0, 0}, {1, 1, 3, 3}, false, false, {1, 1, 3, 3}},
        {"empty target, no horz", {0, 0, 0, 0}, {1, 1, 4, 3}, true, false, {3, 1, 0.01f, 3}},
        {"empty target, no vert", {0, 0, 0, 0}, {1, 1, 4, 2}, false, true, {1, 2, 4, 0.01f}},
    };
    for (const TUnionCase& c : cases)
    {
        TGPRectF t = c.Target;
        CalcInfo_UnionRect(t, c.Added, c.bNoHorz, c.bNoVert);
        EXPECT_EQ(t, c.Expected) << c.What;
    }
}

TEST(SymbolCalcInfoTest, UpdateBoundsTotal)
{
    TrecZvk4SymbolCalcInfo ci;
    ci.SetToDefault();
    ci.Bounds_Self.Layout = TGPRectF(-1, -3, 2, 3);
    ci.Bounds_Self.Black = TGPRectF(-1, -3, 2, 3);
    ci.AttachmentsInfo.Articulations.Bounds.Layout = TGPRectF(-0.5f, -5, 1, 1);
    ci.AttachmentsInfo.Lyrics.Bounds.Layout = TGPRectF(-4, 2, 8, 0.02f); // too flat to count vertically

    ci.Update_Bounds_Total(true, false);
    // The lyric widens the total to -4 to 4, but its y of 2 doesn't pull the bottom down. The top,
    // -5, comes from the articulation.
    EXPECT_EQ(ci.Bounds_Total.Layout, TGPRectF(-4, -5, 8, 5));
    ci.Update_Bounds_Total(false, false);
    // The first argument decides whether lyrics count towards the width. The total is built anew
    // in each call, so the wider result from before leaves no trace.
    EXPECT_EQ(ci.Bounds_Total.Layout, TGPRectF(-1, -5, 2, 5));

    ci.ExtraBoundsForLyric_Left = 1.0f;
    ci.ExtraBoundsForLyric_Right = 0.5f;
    ci.Update_Bounds_Total(false, false);
    // The extra lyric room is added to the sides even when the lyric box itself is left out: the
    // left edge is -1 - 1 = -2 and the width is 2 + 1 + 0.5 = 3.5.
    EXPECT_EQ(ci.Bounds_Total.Layout, TGPRectF(-2, -5, 3.5f, 5));
    // The black box gets the same extra room. Its top stays at -3 because only the symbol itself
    // was given a black box.
    EXPECT_EQ(ci.Bounds_Total.Black, TGPRectF(-2, -3, 3.5f, 3));

    // A line break reaches 0.8 digit heights above its origin.
    TrecZvk4SymbolCalcInfo ret;
    ret.SetToDefault();
    ret.Bounds_Self.Layout = TGPRectF(0, 0, 1, 0.5f);
    ret.Update_Bounds_Total(true, true);
    EXPECT_FLOAT_EQ(ret.Bounds_Total.Layout.Y, -CoefToWorld_Y(0.8f));
    // The height equals the reach above the origin, so the box ends at y = 0 and the symbol's own
    // 0.5 below the origin doesn't count.
    EXPECT_FLOAT_EQ(ret.Bounds_Total.Layout.Height, CoefToWorld_Y(0.8f));
}

TEST(SymbolCalcInfoTest, MidiNotesForC)
{
    TrecZvk4SymbolCalcInfo ci;
    ci.SetToDefault();
    ci.MidiNotes = {60, 1, 200};
    ci.Key = 2;
    EXPECT_EQ(ci.GetMidiNotes(false), (QList<std::uint8_t>{60, 1, 200}));
    // The key is subtracted and the result held to 0 to 127: 60 - 2 = 58, 1 - 2 becomes 0 and 200
    // - 2 becomes 127. A negative key raises the notes, as in 60 + 5 = 65 below. Without the
    // conversion the values come back as stored, even 200.
    EXPECT_EQ(ci.GetMidiNotes(true), (QList<std::uint8_t>{58, 0, 127}));
    ci.Key = -5;
    EXPECT_EQ(ci.GetMidiNotes(true), (QList<std::uint8_t>{65, 6, 127}));
}

TEST(SymbolCalcInfoTest, DefaultsAndParserFacts)
{
    TrecZvk4SymbolCalcInfo ci;
    ci.SymbolBufferIndex.InitializeToAttach(4);
    ci.InfoWhenAsAttachSymbol.SourceIndex = 3;
    ci.AttachmentsInfo.Lyrics.AddAttachIndexToArray(1);
    ci.AttachmentsInfo.Attachments.AddAttachIndexToArray(7);
    ci.AttachmentsInfo.Arcs.AddAttachIndexToArray(5);
    // The result gathers the indices of all three groups as 1, 5, 7, although the attachment was
    // added before the arc.
    EXPECT_EQ(ci.AttachmentsInfo.GetAllAttachIndexArray(), (QList<std::int32_t>{1, 5, 7}));
    ci.SetToDefault();
    EXPECT_TRUE(ci.SymbolBufferIndex.IsAttach()); // kept
    // With the source index back at its default, the symbol belongs to no basic symbol, which
    // reads as -1.
    EXPECT_EQ(ci.GetBasicIndex(), -1);
    EXPECT_TRUE(ci.AttachmentsInfo.GetAllAttachIndexArray().isEmpty());

    ci.InfoWhenAsAttachSymbol.SourceIndex = 2;
    ci.InfoWhenAsAttachSymbol.SourceIndex2 = 5;
    // SourceIndex2 is the index after the last one covered, so 2 and 5 give the range 2 to 4.
    EXPECT_EQ(ci.InfoWhenAsAttachSymbol.GetBasicIndexRange(), TQXRange(2, 4));

    TrecZvk4ABCArcsInfo arcs;
    arcs.ArcStartCount_Copy = 2;
    TrecZvk4ABCArcStartingsInfoItem a, b;
    a.Depth = 1;
    a.ABCInfo.TupletNumber = 3;
    b.Depth = 0;
    // The item for depth 1 is stored first on purpose: the lookup has to go by the Depth field and
    // not by the position in the array.
    arcs.ArcStartings = {a, b};
    TrecZvk4ArcABCInfo info;
    EXPECT_TRUE(arcs.GetArcABCInfoFromDepth(1, info));
    EXPECT_EQ(info.TupletNumber, 3);
    // Put in so that the failed lookup can be seen to reset its output instead of leaving the old
    // value.
    info.TupletNumber = 9;
    EXPECT_FALSE(arcs.GetArcABCInfoFromDepth(2, info));
    EXPECT_EQ(info.TupletNumber, 0);
    arcs.SetToDefault();
    EXPECT_TRUE(arcs.ArcStartings.isEmpty());
    // The copied count survives SetToDefault, while the list of starts is emptied.
    EXPECT_EQ(arcs.ArcStartCount_Copy, 2);
}

TEST_F(SymbolBaseTest, QueriesFromCalcInfo)
{
    TTestSymbol s(sbstNote, {});
    s.SetPos(TGPPointF(10, 0));
    s.CalcInfo.Bounds_Total.Layout = TGPRectF(-1.5f, -3, 4, 3);
    s.CalcInfo.DV.DV = 1.5f;
    s.CalcInfo.InfoWhenAsAttachSymbol.SourceIndex = 6;
    // The layout box runs from -1.5 to 2.5 around the position, so the widths to the left and
    // right are 1.5 and 2.5 and the right end on the page is 10 + 2.5 = 12.5.
    EXPECT_FLOAT_EQ(s.LeftWidth(), 1.5f);
    EXPECT_FLOAT_EQ(s.RightWidth(), 2.5f);
    EXPECT_FLOAT_EQ(s.RightPos_Total(), 12.5f);
    EXPECT_FLOAT_EQ(s.GetDV(), 1.5f);
    // The basic index is taken from the attach information, the same field that gives -1 by
    // default.
    EXPECT_EQ(s.GetBasicIndex(), 6);
    EXPECT_FALSE(s.WithLyric());
    s.CalcInfo.AttachmentsInfo.Lyrics.AddAttachIndexToArray(0);
    s.CalcInfo.AttachmentsInfo.Lyrics.Bounds.Layout = TGPRectF(0, 1, 2, 1);
    EXPECT_TRUE(s.WithLyric());
    EXPECT_EQ(s.GetLyricBounds(), TGPRectF(0, 1, 2, 1));
}

TEST(SymbolPathesTest, ArrayOperations)
{
    const PGPGraphicsPath a = Square(0, 0, 1);
    const PGPGraphicsPath b = Square(2, 0, 1);
    const PGPGraphicsPath empty = IGPGraphicsPath::Create();
    // Starts with two items so that the size of 1 below shows that the Set functions replace the
    // array instead of appending to it.
    TZvk4SymbolPathItems items{TrecZvk4SymbolPathItem(), TrecZvk4SymbolPathItem()};

    SymbolPathes_SetStrokeDashed(a, items, 0.4f);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_TRUE(items[0].IsDashed());
    EXPECT_FLOAT_EQ(items[0].DashPatternLength_Solid, 4.5f);
    EXPECT_FLOAT_EQ(items[0].DashPatternLength_Gap, 3.4f);
    EXPECT_EQ(items[0].APath, a); // the same path object, no clone

    SymbolPathes_SetFill(a, items);
    // With the last argument true, an empty or null path is left out. Solid strokes leave out
    // empty paths without being told to.
    SymbolPathes_AddFill(items, empty, true);
    SymbolPathes_AddFill(items, nullptr, true);
    SymbolPathes_AddStrokeSolid(items, empty, 0.2f);
    EXPECT_EQ(items.size(), 1u);
    // With false the empty path is added as an item, which makes three items in all together with
    // the stroke below.
    SymbolPathes_AddFill(items, empty, false);
    SymbolPathes_AddStrokeSolid(items, b, 0.2f);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_TRUE(items[2].IsStroke());
    EXPECT_FALSE(items[2].IsDashed());

    IGPMatrix shift;
    shift.Translate(10.0f, 0.0f);
    SymbolPathes_Transform(items, shift);
    // The transform works on the path objects in place. The first item shares its path with the
    // local a, so a moves as well; callers that still need the old position must clone the path
    // beforehand.
    EXPECT_EQ(a->GetBounds(), TGPRectF(10, 0, 1, 1));

    PGPGraphicsPath merged;
    SymbolPathes_MergeToPath(items, merged);
    ASSERT_NE(merged, nullptr);
    // Each square contributes one figure and the empty item none. After the shift they cover x
    // from 10 to 11 and from 12 to 13, hence the width of 3.
    EXPECT_EQ(merged->GetFigureCount(), 2);
    EXPECT_EQ(merged->GetBounds(), TGPRectF(10, 0, 3, 1));
}

TEST_F(SymbolBaseTest, TitleBlockColoursAndChordNameBacking)
{
    TrecZvk4ApplicationOptions_Page_Color& pc = ApplicationOptions_Current().Page.Color;
    pc.Color_SongName_NonHighlightedMode = 0xFFCC0000u;
    pc.Color_TitleBlockOther_NonHighlightedMode = 0xFF0000CCu;
    TTestSymbol title(sbstTitleBlock, {});
    title.Pathes.clear();
    for (int i = 0; i < 3; ++i)
    {
        TrecZvk4SymbolPathItem item;
        item.InitializeToFill(Square(float(i) * 4.0f, -3.0f, 3.0f));
        title.Pathes.push_back(item);
    }
    title.SetPos(TGPPointF(10, 30));
    title.SetColor(0xFF00FF00u);
    title.SetHideLevel(TrecSymbolHideLevel::CreateAll()); // does not apply to a title block on screen
    title.Update(false);
    References_Current().AuxInfo.PageSymbol_bShow = false;
    TCanvas canvas;
    title.Draw(canvas.G.get());
    // Element 1 takes the song name's colour and the others the second title colour, so the green
    // set on the symbol doesn't appear.
    EXPECT_EQ(canvas.At(11.5f, 28.5f), 0xFF0000CCu);
    EXPECT_EQ(canvas.At(15.5f, 28.5f), 0xFFCC0000u);
    EXPECT_EQ(canvas.At(19.5f, 28.5f), 0xFF0000CCu);

    TRecordingPdfPage pdf;
    Pdf_SetCurrentDocument(&pdf);
    // Hiding is switched off before the PDF part, so that this part checks the colours alone.
    title.SetHideLevel(TrecSymbolHideLevel::CreateNone());
    title.DrawToPDF();
    ASSERT_EQ(pdf.Items.size(), 3u);
    EXPECT_EQ(pdf.Items[0].Color, 0xFF0000CCu);
    EXPECT_EQ(pdf.Items[1].Color, 0xFFCC0000u);
    EXPECT_EQ(pdf.Items[2].Color, 0xFF0000CCu);
    pdf.Items.clear();

    // An attached chord name gets its backing first when the option is on.
    References_Current().AuxInfo.AttachmentsSymbol_bShow = false;
    TTestSymbol chord(sbstAttachText, {});
    // With the position added, the backing covers x from 18 to 26 and y from 25 to 33. The sample
    // at (18.5, 25.5) is inside it but outside the text's square, which starts at x = 20.
    chord.ChordBacking = Square(-2, -5, 8);
    chord.SetPos(TGPPointF(20, 30));
    chord.SetColor(0xFF000000u);
    chord.Update(false);
    TrecZvk4ApplicationOptions_General& gen = ApplicationOptions_Current().General;
    gen.ChordNameBkColor = 0xFFFF8000u;
    gen.ChordNameBkColor_bEnable = false;
    TCanvas plain;
    chord.Draw(plain.G.get());
    EXPECT_EQ(plain.At(18.5f, 25.5f), 0xFFFFFFFFu);
    gen.ChordNameBkColor_bEnable = true;
    TCanvas backed;
    chord.Draw(backed.G.get());
    EXPECT_EQ(backed.At(18.5f, 25.5f), 0xFFFF8000u);
    EXPECT_EQ(backed.At(21.5f, 28.5f), 0xFF000000u); // the text stays on top
    chord.DrawToPDF();
    // The backing is recorded as an item of its own ahead of the text, so that the text is painted
    // over it.
    ASSERT_EQ(pdf.Items.size(), 2u);
    EXPECT_EQ(pdf.Items[0].Color, 0xFFFF8000u);
    EXPECT_NEAR(pdf.Items[0].Bounds.X, 18.0f * cPdfPointsPerMM, 1e-3);
}
