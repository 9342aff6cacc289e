/*
 * Turns a barline record into one filled path and its bounds, sized by the digit size and the
 * document's height coefficients. CreatePath_Barline does the geometry through a small builder;
 * CalcBounds runs it for the bounds alone, BuildElements for the path. For plain barlines
 * BuildElements first looks in a cache shared by the symbols, so equal barlines hold one element
 * list that must then stay unchanged. The remaining lookups depend on the style alone and tell
 * where volta brackets attach and whether one may end here.
 */
#include "symbols/TZvk4SymbolBarline.h"

#include "abcscanner/ZvkABCCachedDics.h"
#include "foundation/TQXGDIPlusPath.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4References.h"
#include "symbols/TZvk4MusicFont.h"

#include <algorithm>
#include <array>
#include <vector>

namespace
{

TGPRectF UnionRect(const TGPRectF& A, const TGPRectF& B)
{
    const float l = std::min(A.X, B.X), t = std::min(A.Y, B.Y);
    const float r = std::max(A.GetRight(), B.GetRight()), b = std::max(A.GetBottom(), B.GetBottom());
    return TGPRectF(l, t, r - l, b - t);
}

// Collects the lines and dots of one barline, in local coordinates.
class TBarlineBuilder
{
public:
    TBarlineBuilder(bool bOnlyCalc, bool bScript, IGPGraphics* g) : FbOnlyCalc(bOnlyCalc), FbScript(bScript), Fg(g) {}

    void AddLine(const TGPRectF& R, bool bForceRect = false)
    {
        // Bounds grow from the requested rectangle before the drawing choice below, so measuring
        // and drawing, plain or script, give the same box.
        Grow(R);
        if (FbOnlyCalc)
            return;
        if (FbScript && !bForceRect && gZvk4MusicFont)
            Add(gZvk4MusicFont->CreateScriptLine_Vert(Fg, R));
        else
            Add(TQXGDIPlusPath::CreateRect(R));
    }
    void AddDot(const TGPRectF& R)
    {
        Grow(R);
        if (FbOnlyCalc)
            return;
        if (FbScript && gZvk4MusicFont)
            Add(gZvk4MusicFont->CreateScriptDot(Fg, R));
        else
            Add(TQXGDIPlusPath::CreateEllispe(R));
    }

    TGPRectF Bounds;
    PGPGraphicsPath Path;

private:
    void Grow(const TGPRectF& R)
    {
        // The first rectangle replaces the default one. A union with that would stretch the box to
        // a rectangle that is no part of the figure.
        Bounds = FbEmpty ? R : UnionRect(Bounds, R);
        FbEmpty = false;
    }
    void Add(const PGPGraphicsPath& P)
    {
        if (!P)
            return;
        // Made with the first shape only, so a figure without shapes leaves the path null.
        if (!Path)
            Path = IGPGraphicsPath::Create(FillModeWinding);
        Path->AddPath(*P, false);
    }

    bool FbOnlyCalc;
    bool FbScript;
    IGPGraphics* Fg;
    bool FbEmpty = true;
};

} // namespace

TZvk4SymbolBarline::TZvk4SymbolBarline(const TrecZvk4SymbolBarline& ARec)
{
    CreateFromRec(ARec);
}

TGPRectF TZvk4SymbolBarline::CalcBounds()
{
    TGPRectF bounds;
    // Passing false for bScript is right for script scores too, since the builder's box does not
    // depend on it.
    CreatePath_Barline(&FRec, bounds, true, false);
    return bounds;
}

namespace
{

// The elements of plain (not script) barlines, shared by all barlines drawn alike: a score has
// only a few kinds, but a long one has hundreds of thousands of barlines.
struct TBarlineElementsKey
{
    // Together with the style, these are the values that shape a plain barline in
    // CreatePath_Barline. A new input there must be added here as well, or different figures would
    // share one entry.
    float W = 0.0f;
    float H = 0.0f;
    float Top = 0.0f;
    float Bottom = 0.0f;
    TZvk4BarlineStyle Style = blsNormal;

    friend bool operator==(const TBarlineElementsKey&, const TBarlineElementsKey&) = default;
};

struct TBarlineElementsItem
{
    TBarlineElementsKey Key;
    PZvk4SymbolElementList Elements;
    TGPRectF BlackBox;
};

std::vector<TBarlineElementsItem>& BarlineElementsCache()
{
    // Constructed at the first call, so the list exists whenever the registered hook or a symbol
    // asks for it.
    static std::vector<TBarlineElementsItem> cache;
    return cache;
}

// Emptied with the other path caches.
const int gBarlineElementsCacheHandle =
    ABC_CachedDics_Register(TrecZvk4CachedDicHooks{nullptr, nullptr, [] { BarlineElementsCache().clear(); }, false});

// Once the cache is full, further kinds are still built but not stored until it is emptied. The
// limit also keeps the linear search short.
constexpr std::size_t cBarlineElementsCacheMax = 64;

} // namespace

void TZvk4SymbolBarline::BuildElements()
{
    (void)gBarlineElementsCacheHandle;
    const TrecZvk4DocOptions& options = DocOptions_Current();
    const bool bScript = options.Param_MainDigit.IsScript();
    // Script barlines stay out: the music font makes their shapes, and the key could not tell them
    // from plain ones.
    const bool bCache = !bScript && References_Current().HashCacheOptions.EnableRedrawInside();
    TBarlineElementsKey key;
    if (bCache)
    {
        const TGPSizeF D = FRec.NoteStyleIndex.GetDigitSize();
        key = TBarlineElementsKey{D.Width, D.Height, options.BarlineHeightCoef_Top, options.BarlineHeightCoef_Bottom,
                                  FRec.BarlineStyle};
        // Floats are compared exactly. Equal settings give equal values, and a near miss merely
        // costs one more build.
        for (const TBarlineElementsItem& item : BarlineElementsCache())
            if (item.Key == key)
            {
                SetSharedElements(item.Elements, item.BlackBox);
                return;
            }
    }
    TGPRectF bounds;
    const PGPGraphicsPath path = CreatePath_Barline(&FRec, bounds, false, bScript);
    if (path)
        AddElement_FillPath(path);
    // The list is shared only after its path was added. From then on this symbol and the cache
    // hold the same list, so changing it in place would alter the other barlines with that key.
    if (bCache && ShareElements() && BarlineElementsCache().size() < cBarlineElementsCacheMax)
        BarlineElementsCache().push_back(TBarlineElementsItem{key, ShareElements(), BlackBox()});
}

void TZvk4SymbolBarline::SetStyle(TZvk4BarlineStyle Value)
{
    FRec.BarlineStyle = Value;
    SetNeedUpdate(true);
}

namespace
{

// X0, X1, X2 by style.
constexpr std::array<std::array<float, 3>, cBarlineStyleCount> cFangZiOffsetCoefs{{
    {0.0f, -0.2f, 0.2f},   // normal
    {0.2f, 0.0f, 0.2f},    // repeat start
    {0.2f, -0.05f, 0.35f}, // repeat end
    {0.2f, -0.05f, 0.35f}, // final
    {0.15f, 0.0f, 0.25f},  // double
    {0.0f, -0.2f, 0.2f},   // dashed
    {0.25f, 0.0f, 0.5f},   // repeat both
    {0.0f, -0.2f, 0.2f},   // invisible
}};

// Reads one column of the row whose index is the style's number, so the rows must keep the order
// of the enum. A number past the table falls back to row 0.
float FangZiOffsetCoef(TZvk4BarlineStyle AStyle, int AColumn)
{
    const int i = int(AStyle) < cBarlineStyleCount ? int(AStyle) : 0;
    return cFangZiOffsetCoefs[i][AColumn];
}

} // namespace

float TZvk4SymbolBarline::FangZiOffsetCoefX0() const
{
    return FangZiOffsetCoef(FRec.BarlineStyle, 0);
}

float TZvk4SymbolBarline::FangZiOffsetCoefX1() const
{
    return FangZiOffsetCoef(FRec.BarlineStyle, 1);
}

float TZvk4SymbolBarline::FangZiOffsetCoefX2() const
{
    return FangZiOffsetCoef(FRec.BarlineStyle, 2);
}

bool TZvk4SymbolBarline::CanEndWithFangZi() const
{
    switch (FRec.BarlineStyle)
    {
    case blsRepeatEnd:
    case blsFinal:
    case blsDouble:
    case blsRepeatBoth:
        return true;
    case blsRepeatStart:
        // A volta that stops just before a new repeat is accepted only when the application option
        // allows it.
        return ApplicationOptions_Current().General.bFangZiCanEndsWithMoreTypeBarline;
    default:
        return false;
    }
}

PGPGraphicsPath TZvk4SymbolBarline::CreatePath_Barline(const TrecZvk4SymbolBarline* APSymbolRec, TGPRectF& Bounds,
                                                       bool bOnlyCalc, bool bScript)
{
    Bounds = TGPRectF();
    if (!APSymbolRec)
        return nullptr;
    const TGPSizeF D = APSymbolRec->NoteStyleIndex.GetDigitSize();
    const float W = D.Width, H = D.Height;
    const TrecZvk4DocOptions& options = DocOptions_Current();
    const float thin = 0.1f * W, thick = 0.3f * W, gap = 0.15f * W, dot = 0.3f * W, dotGap = 0.65f * H;
    const float top = options.BarlineHeightCoef_Top * H, bottom = options.BarlineHeightCoef_Bottom * H;
    const float length = top + bottom;

    auto line = [&](float ALeft, float AWidth) { return TGPRectF(ALeft, -top, AWidth, length); };
    auto dotPair = [&](TBarlineBuilder& B, float ACentreX) {
        // The pair is centred half a digit height above the origin: with H = 20 the dots' centres
        // lie at y = -16.5 and -3.5.
        const float y1 = -(H / 2.0f + dotGap / 2.0f);
        B.AddDot(TGPRectF(ACentreX - dot / 2.0f, y1 - dot / 2.0f, dot, dot));
        B.AddDot(TGPRectF(ACentreX - dot / 2.0f, y1 + dotGap - dot / 2.0f, dot, dot));
    };
    const TGPRectF thinLine = line(-thin / 2.0f, thin);
    const TGPRectF thickLine = line(thin / 2.0f + gap, thick);

    TBarlineBuilder B(bOnlyCalc, bScript, DocOptions_GetDestGraphics());
    switch (APSymbolRec->BarlineStyle)
    {
    case blsFinal:
        B.AddLine(thinLine);
        B.AddLine(thickLine);
        break;
    case blsDouble:
        B.AddLine(thinLine);
        B.AddLine(line(thin / 2.0f + gap, thin));
        break;
    case blsRepeatEnd:
    case blsRepeatStart:
    case blsRepeatBoth:
        B.AddLine(thinLine);
        B.AddLine(thickLine);
        dotPair(B, -0.5f * W);
        if (APSymbolRec->BarlineStyle == blsRepeatBoth)
        {
            // Middle of the second thin line, one gap past the thick one. With W = 10 it is 7, so
            // the line spans 6.5 to 7.5; the dots at -5 and 12 then lie evenly about the thick
            // line's middle, 3.5.
            const float centre = thin + thick + 2.0f * gap;
            B.AddLine(line(centre - thin / 2.0f, thin));
            dotPair(B, centre + 0.5f * W);
        }
        else if (APSymbolRec->BarlineStyle == blsRepeatStart)
        {
            // The mirror image of the end repeat, its thick line centred on the origin.
            const float dx = thick / 2.0f + gap + thin / 2.0f;
            // Mirroring turns the old right edge into the new left one: with W = 10 and dx = 3.5,
            // the box from -6.5 to 5 becomes -1.5 to 10. The path takes the same steps below,
            // mirror before shift; the other order would move it by -dx.
            B.Bounds = TGPRectF(-B.Bounds.GetRight() + dx, B.Bounds.Y, B.Bounds.Width, B.Bounds.Height);
            if (B.Path)
            {
                TQXGDIPlusPath::PathMirrorY(B.Path, 0.0f);
                TQXGDIPlusPath::PathTranslate(B.Path, dx, 0.0f);
            }
        }
        break;
    case blsDashed:
    {
        // The box is that of a solid thin line, so the dashed style takes the same room as the
        // normal one.
        B.Bounds = thinLine;
        if (!bOnlyCalc)
        {
            TBarlineBuilder dashes(false, false, nullptr);
            // Four dashes of h and three gaps of h / 1.5 fill the length exactly: 4h + 2h = 6h.
            // With length 60 the dashes are 10 long and start 0, 16.7, 33.3 and 50 below the top.
            const float h = length / 6.0f;
            for (int i = 0; i < 4; ++i)
                dashes.AddLine(TGPRectF(-thin / 2.0f, -top + float(i) * h * (1.0f + 1.0f / 1.5f), thin, h), true);
            B.Path = dashes.Path;
        }
        break;
    }
    case blsInvisible:
        // No shape is added, so the path stays null while the barline still occupies a thin line's
        // box.
        B.Bounds = thinLine;
        break;
    default:
        B.AddLine(thinLine);
        break;
    }
    Bounds = B.Bounds;
    return bOnlyCalc ? nullptr : B.Path;
}
