/*
 * Lays out the heading block of a score: the song title, subtitles, key and meters, credits,
 * expression and intro, as graphics paths with their bounds. Text from a title buffer becomes one
 * line per item type, and each line holds text items that either draw single texts or stack names
 * with labels at their right. Layout is done first at the origin or in a measuring pass, and the
 * boxes are then moved to their place in the layout rectangle. The cached entry point looks up
 * finished results by a key made from the rectangle, texts and positions, and falls back to a full
 * layout. Paths taken from the font cache are cloned before they are moved, because they are
 * shared.
 */
#include "symbols/ZvkTitleBlock.h"

#include "abcscanner/ZvkABCCachedDics.h"
#include "abcscanner/ZvkABCEscapes.h"
#include "abcscanner/ZvkABCScanner.h"
#include "abcscanner/ZvkABCTextUtils.h"
#include "foundation/TQXGDIPlusPath.h"
#include "foundation/TQXGDIPlusText.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4References.h"
#include "foundation/Zvk4Geometry.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "symbols/TZvk4SymbolText.h"
#include "symbols/ZvkTextElementFigures.h"

#include <QHash>

#include <algorithm>
#include <memory>

namespace {

// Null until the first use or the create hook, and null again after the free hook. The static
// initialiser runs no code, so the pointer is already valid while the registration below runs.
std::unique_ptr<QHash<QString, TrecCachedDicItem_Title>> gTitlePathCache;

// Initialising this constant is what registers the hooks, so it must stay at namespace scope even
// though its value is not used.
const int gTitleCacheHandle = ABC_CachedDics_Register(
    TrecZvk4CachedDicHooks{TitlePathCache_Create, TitlePathCache_Free, TitlePathCache_Clear, false});

// Creates the table on demand, so a lookup after TitlePathCache_Free works. The reference is good
// only until the next free.
QHash<QString, TrecCachedDicItem_Title>& TitleCache()
{
    if (!gTitlePathCache)
        TitlePathCache_Create();
    return *gTitlePathCache;
}

// Null paths are dropped here, so callers can pass on whatever a builder returned for an empty
// text.
void AddPath(QList<PGPGraphicsPath>& Paths, const PGPGraphicsPath& Path)
{
    if (Path)
        Paths.append(Path);
}

// The union is written to a separate rectangle, so no input is overwritten while it is still being
// read.
void UnionInto(TGPRectF& Total, const TGPRectF& R)
{
    TGPRectF u;
    RectF_Union(Total, R, u);
    Total = u;
}

// Without font information the pitch is 0, and stacked lines then share one height instead of
// failing.
float LinePitch(TZvk4FontUsage AUsage)
{
    const TrecZvk4CachedFontInfoItem* p = FontUsage_GetFontInfoPtr(AUsage);
    return p ? p->LineSpacing : 0.0f;
}

// A fresh copy of a path that may belong to a cache, moved by (dx, dy).
PGPGraphicsPath MovedCopy(const PGPGraphicsPath& APath, float dx, float dy)
{
    if (!APath)
        return nullptr;
    // Translation works in place, so moving the original would also shift it for later users of
    // the cache.
    PGPGraphicsPath p = APath->Clone();
    TQXGDIPlusPath::PathTranslate(p, dx, dy);
    return p;
}

// Searches for the two characters backslash and n, so it has to be asked before the text is
// unescaped.
bool HoldsLineBreakEscape(const QString& AText)
{
    return AText.contains(QStringLiteral("\\n"));
}

// Song title in braces: spread over a part of the width, centred.
void LayoutScatteredSongName(const QString& AText, const TGPRectF& R, float ALineAlignY, bool bOnlyCalc,
                             QList<PGPGraphicsPath>& Paths, TGPRectF& Bounds)
{
    QString inner = ABC_RemoveOuterBraces(AText).trimmed();
    float w = 0.33f * R.Width;
    // Short CJK names get a narrower spread so their characters do not drift too far apart. For a
    // rectangle 180 wide, two characters take 45, three or four take 54, and other names take
    // 59.4.
    if (ABC_TextIsAllCJKOrSpace(inner))
    {
        // Plain and ideographic spaces go before counting, so two characters typed with a space
        // between them still count as two. The text is drawn without them as well, since the
        // spreading makes the gaps.
        inner.remove(QLatin1Char(' '));
        inner.remove(QChar(0x3000));
        if (inner.size() == 2)
            w = 0.25f * R.Width;
        else if (inner.size() == 3 || inner.size() == 4)
            w = 0.3f * R.Width;
    }
    const float y = R.Y + ALineAlignY;
    PGPGraphicsPath path;
    // Measuring pass only: it finds the real width, which the second call needs for both its left
    // edge and its spread.
    CreatePath_ScatteredText(inner, fuTitle, TGPPointF((R.Width - w) / 2.0f + R.X, y), path, true, Bounds, w);
    // A name wider than w is centred at its own width.
    const float M = Bounds.Width;
    // With R.X 10, R.Width 180 and a measured width of 100, the left edge is (180 - 100) / 2 + 10
    // = 50.
    const TGPPointF lt((R.Width - M) / 2.0f + R.X, y);
    CreatePath_ScatteredText(inner, fuTitle, lt, path, bOnlyCalc, Bounds, M);
    if (!bOnlyCalc)
        AddPath(Paths, path);
}

// Places one text by one of three routes: a spread song title, a right-aligned multi-line credit,
// or an ordinary text. Bounds is replaced, while a path is appended to Paths and only when
// drawing. The last two routes lay the text out at the origin and then shift path and box by the
// same amount, which keeps them in step.
void LayoutSingleText(const QString& AText, const TGPRectF& R, TZvk4FontUsage F, TZvk4TitleBlockTextHorzAlign AAlign,
                      float ALeft, TZvk4TitleBlockTextLineAlign ALineAlign, float ALineAlignY, bool bOnlyCalc,
                      QList<PGPGraphicsPath>& Paths, TGPRectF& Bounds)
{
    Bounds = TGPRectF();
    const bool bInBraces = ABC_TextIsInBraces(AText);
    // Braces ask for spreading only for a centred text in the title font. This route takes
    // ALineAlignY as the top of the text and ignores ALineAlign.
    if (bInBraces && F == fuTitle && AAlign == tbthaMiddle)
    {
        LayoutScatteredSongName(AText, R, ALineAlignY, bOnlyCalc, Paths, Bounds);
        return;
    }
    PGPGraphicsPath path;
    if (bInBraces && F == fuWordsByAndMusicBy && AAlign == tbthaRight && HoldsLineBreakEscape(AText))
    {
        // Without a font the function leaves with zero bounds and no path, so the item takes no
        // room.
        PGPFont font;
        if (!FontUsage_GetFont(F, font))
            return;
        const QString text = ABC_UnescapeText(ABC_RemoveOuterBraces(AText));
        path = TQXGDIPlusPath::CreateTextPath_MultiLines(DocOptions_GetDestGraphics(), font, text,
                                                         TGPPointF(0.0f, 0.0f), 0.0f, StringAlignmentFar, Bounds,
                                                         bOnlyCalc);
        // Subtracting Bounds.X cancels the offset that far alignment gives the box. If it comes
        // back with X -40 and width 40 and R ends at 200, dx is 200 - 40 + 40 = 200 and the box
        // lands at 160 to 200.
        const float dx = R.GetRight() - Bounds.Width - Bounds.X;
        const float dy = R.Y + ALineAlignY - Bounds.Y;
        Bounds.X += dx;
        Bounds.Y += dy;
        if (!bOnlyCalc && path)
        {
            TQXGDIPlusPath::PathTranslate(path, dx, dy);
            Paths.append(path);
        }
        return;
    }
    // Texts without a line break go through the symbol text builder. The others are unescaped
    // first, so the break becomes real, and come from the font's path cache.
    if (!HoldsLineBreakEscape(AText))
    {
        bool bKeyEtc = false;
        path = TZvk4SymbolText::CreatePath_Text_FromABCText(AText, TGPPointF(0.0f, 0.0f), F, Bounds, bKeyEtc,
                                                            bOnlyCalc);
    }
    else
    {
        PGPGraphicsPath cached;
        FontUsage_GetCachedTextPath_AtPos(F, ABC_UnescapeText(AText), TGPPointF(0.0f, 0.0f), cached, bOnlyCalc,
                                          Bounds, rpLeftMiddle);
        // Copied without a shift because the code below translates the path in place, and the
        // cached one must stay at the origin.
        path = MovedCopy(cached, 0.0f, 0.0f);
    }
    float dx = 0.0f;
    switch (AAlign)
    {
    case tbthaNone: dx = R.X + ALeft; break;
    case tbthaLeft: dx = R.X; break;
    case tbthaMiddle: dx = R.X + R.Width / 2.0f - Bounds.Width / 2.0f; break;
    case tbthaRight: dx = R.GetRight() - Bounds.Width; break;
    }
    // The text's left edge is wherever the layout put it; align the box itself.
    dx -= Bounds.X;
    // The layout's y = 0 is taken as the middle of the text, so the cases below correct by half
    // heights. For a box 6 high and ALineAlignY 10, top alignment moves it by R.Y + 13 and bottom
    // alignment by R.Y + 7.
    float dy = R.Y + ALineAlignY;
    switch (ALineAlign)
    {
    case tbtlaTop: dy += Bounds.Height / 2.0f; break;
    case tbtlaMiddle: break;
    // Uses the digit height instead of the box height, so texts with different glyph heights on
    // one line keep a common base.
    case tbtlaBaseline:
    case tbtlaDescent: dy -= GetNormalDigitSize().Height / 2.0f; break;
    case tbtlaBottom: dy -= Bounds.Height / 2.0f; break;
    }
    Bounds.X += dx;
    Bounds.Y += dy;
    if (!bOnlyCalc && path)
    {
        TQXGDIPlusPath::PathTranslate(path, dx, dy);
        Paths.append(path);
    }
}

} // namespace

// --- records ---------------------------------------------------------------

void TrecZvk4AfterTextChord::Initalize(const QString& AText, const TQXRange& ALineRange)
{
    Text = AText;
    LineRange = ALineRange;
}

// A label needs both a text and at least one line to stand beside; a range of length 0 counts as
// empty.
bool TrecZvk4AfterTextChord::IsEmpty() const
{
    return Text.isEmpty() || !LineRange.IsValid() || LineRange.Length <= 0;
}

void TrecZvk4TitleBlockTextItem::SetToDefault()
{
    *this = TrecZvk4TitleBlockTextItem();
}

void TrecZvk4TitleBlockTextItem::SetToDefault_WordsByAndMusicBy()
{
    SetToDefault();
    FontUsage = fuWordsByAndMusicBy;
    HorzAlign = tbthaRight;
}

// The text is stored as a single label and TextChord stays empty, which is how CreatePathes tells
// a plain text from stacked names. The earlier content of the item is discarded.
void TrecZvk4TitleBlockTextItem::Initialize_SingleLineText(const QString& AText, TZvk4FontUsage AFontUsage,
                                                           TZvk4TitleBlockTextHorzAlign AHorzAlign,
                                                           float ATextLeftWhenHorzAlignIsNone)
{
    SetToDefault();
    FontUsage = AFontUsage;
    HorzAlign = AHorzAlign;
    TextLeftWhenHorzAlignIsNone = ATextLeftWhenHorzAlignIsNone;
    TrecZvk4AfterTextChord c;
    c.Initalize(AText, TQXRange(0, 1));
    AfterTextChordArray.append(c);
}

// Picks font and alignment from the item type. A type without a case here, like tbitLinePos, ends
// up with the default font at the left.
void TrecZvk4TitleBlockTextItem::Initialize(TZvk4SectionTitleItemType AItemType, const QString& AABCText)
{
    TZvk4FontUsage usage = fuDefault;
    TZvk4TitleBlockTextHorzAlign align = tbthaLeft;
    switch (AItemType)
    {
    case tbitIntro: usage = fuIntro; break;
    case tbitTitle: usage = fuTitle; align = tbthaMiddle; break;
    case tbitSubTitle: usage = fuSubTitle; align = tbthaMiddle; break;
    case tbitSubTitle2: usage = fuSubTitle2; align = tbthaMiddle; break;
    case tbitKeyAndMeters: usage = fuKeyAndMeters; break;
    case tbitWordsByAndMusicBy: usage = fuWordsByAndMusicBy; align = tbthaRight; break;
    case tbitExpression: usage = fuExpression; break;
    case tbitLinePos: break;
    }
    Initialize_SingleLineText(AABCText, usage, align, 0.0f);
}

void TrecZvk4TitleBlockTextItem::Initialize_WordsByAndMusicBy(const QString& AnyText)
{
    // The index is the position of the name in the braces, so the order of this list is part of
    // the text format.
    static const QStringList DefaultLabels = {QStringLiteral("词"), QStringLiteral("曲"), QStringLiteral("唱"),
                                              QStringLiteral("谱")};
    SetToDefault_WordsByAndMusicBy();
    auto AsPlain = [this, &AnyText]() {
        TrecZvk4AfterTextChord c;
        c.Initalize(AnyText, TQXRange(0, 1));
        AfterTextChordArray.append(c);
    };
    if (!ABC_TextIsInBraces(AnyText))
    {
        AsPlain();
        return;
    }
    const TQXRange inner = ABC_Scan_RemoveOuterBraces(AnyText, TQXRange(0, int(AnyText.size())));
    QStringList parts;
    for (const TQXRange& r : ABC_Scan_SplitBySeparator(AnyText, inner, QLatin1Char(','), true, true))
        parts.append(AnyText.mid(r.StartIndex, r.Length).trimmed());
    // The split leaves out the empty name after a last comma: "{a,}" names the words only.
    if (inner.Length > 0 && AnyText.at(inner.StartIndex + inner.Length - 1) == QLatin1Char(','))
        parts.append(QString());
    // A single name or more than four has no label scheme. The braces stay in the plain text,
    // which lets LayoutSingleText recognise "{line1\nline2}" as a multi-line credit.
    if (parts.size() < 2 || parts.size() > DefaultLabels.size())
    {
        AsPlain();
        return;
    }
    // An empty name gets no line and no label; with every name empty nothing is shown.
    for (int i = 0; i < parts.size(); ++i)
    {
        const QString& part = parts[i];
        if (part.isEmpty())
            continue;
        // Index of the first line this part adds; the label's range is counted from here because a
        // group may add several lines.
        const int first = int(TextChord.size());
        if (part.startsWith(QLatin1Char('{')))
        {
            TQXRange names;
            int endPos = -1;
            // If the group's braces do not close, control falls through and the whole part is used
            // as one ordinary name.
            if (ABC_Scan_GetEnclosedRange(part, TQXRange(0, int(part.size())), QStringLiteral("{"),
                                          QStringLiteral("}"), names, endPos))
            {
                for (const TQXRange& r : ABC_Scan_SplitBySeparator(part, names, QLatin1Char(','), true, true))
                    TextChord.append(part.mid(r.StartIndex, r.Length).trimmed());
                QString label = part.mid(endPos + 1).trimmed();
                // A group without its own label takes the default for its position, counted in
                // parts and not in name lines.
                if (label.isEmpty())
                    label = DefaultLabels[i];
                TrecZvk4AfterTextChord c;
                c.Initalize(label, TQXRange(first, int(TextChord.size()) - first));
                AfterTextChordArray.append(c);
                continue;
            }
        }
        TextChord.append(part);
        TrecZvk4AfterTextChord c;
        c.Initalize(DefaultLabels[i], TQXRange(first, 1));
        AfterTextChordArray.append(c);
    }
}

namespace {

const QStringList& CreditLabels()
{
    static const QStringList Labels = {QStringLiteral("词"), QStringLiteral("曲"), QStringLiteral("唱"),
                                       QStringLiteral("谱")};
    return Labels;
}

// One name line per non-empty name, its label beside it.
void SetCreditNames(TrecZvk4TitleBlockTextItem& AItem, const QStringList& ANames, const QStringList& ALabels)
{
    AItem.SetToDefault_WordsByAndMusicBy();
    for (int i = 0; i < ANames.size(); ++i)
    {
        if (ANames[i].isEmpty())
            continue;
        const int Line = int(AItem.TextChord.size());
        AItem.TextChord.append(ANames[i]);
        TrecZvk4AfterTextChord c;
        // value() returns an empty string past the end of the list, so a short label list falls
        // back to the default and ALabels[i] is only read when it exists.
        c.Initalize(ALabels.value(i).isEmpty() ? CreditLabels().value(i) : ALabels[i], TQXRange(Line, 1));
        AItem.AfterTextChordArray.append(c);
    }
}

} // namespace

// Only the fields belonging to aType are read. An unknown type leaves an empty right-aligned
// credit item.
void TrecZvk4TitleBlockTextItem::Initialize_WordsByAndMusicBy(const TrecZvk4TitelBlockText_WordsByAndMusicBy& TextInfo)
{
    const TrecZvk4TitelBlockText_WordsByAndMusicBy& t = TextInfo;
    switch (t.aType)
    {
    case tbtitNormalText:
        Initialize_WordsByAndMusicBy_NormalText(t.NormalText_Text);
        break;
    case tbtitTwo_Two:
        Initialize_WordsByAndMusicBy_Two_Two(t.Two_Two_WordsBy, t.Two_Two_MusicBy, t.Two_Two_ID_WordsBy,
                                             t.Two_Two_ID_MusicBy);
        break;
    case tbtitThree_Three:
        Initialize_WordsByAndMusicBy_Three_Three(t.Three_Three_WordsBy, t.Three_Three_MusicBy, t.Three_Three_SingBy,
                                                 t.Three_Three_ID_WordsBy, t.Three_Three_ID_MusicBy,
                                                 t.Three_Three_ID_SingBy);
        break;
    case tbtitFour_Four:
        SetCreditNames(*this, {t.Four_Four_WordsBy, t.Four_Four_MusicBy, t.Four_Four_SingBy, t.Four_Four_ScoreBy},
                       {t.Four_Four_ID_WordsBy, t.Four_Four_ID_MusicBy, t.Four_Four_ID_SingBy, t.Four_Four_ID_ScoreBy});
        break;
    default:
        SetToDefault_WordsByAndMusicBy();
        break;
    }
}

// The text is not split into names and labels here, but braces and line break escapes still count
// when LayoutSingleText places it.
void TrecZvk4TitleBlockTextItem::Initialize_WordsByAndMusicBy_NormalText(const QString& AText)
{
    SetToDefault_WordsByAndMusicBy();
    TrecZvk4AfterTextChord c;
    c.Initalize(AText, TQXRange(0, 1));
    AfterTextChordArray.append(c);
}

void TrecZvk4TitleBlockTextItem::Initialize_WordsByAndMusicBy_Two_Two(const QString& AWordsBy, const QString& AMusicBy,
                                                                      const QString& AID_WordsBy,
                                                                      const QString& AID_MusicBy)
{
    SetCreditNames(*this, {AWordsBy, AMusicBy}, {AID_WordsBy, AID_MusicBy});
}

void TrecZvk4TitleBlockTextItem::Initialize_WordsByAndMusicBy_Three_Three(const QString& AWordsBy,
                                                                          const QString& AMusicBy,
                                                                          const QString& ASingBy,
                                                                          const QString& AID_WordsBy,
                                                                          const QString& AID_MusicBy,
                                                                          const QString& AID_SingBy)
{
    SetCreditNames(*this, {AWordsBy, AMusicBy, ASingBy}, {AID_WordsBy, AID_MusicBy, AID_SingBy});
}

// Also true when there are no labels at all.
bool TrecZvk4TitleBlockTextItem::IsEmpty_AfterChord() const
{
    return std::all_of(AfterTextChordArray.begin(), AfterTextChordArray.end(),
                       [](const TrecZvk4AfterTextChord& c) { return c.Text.isEmpty(); });
}

// One such label is enough to make CreatePathes draw all labels of the item at their natural
// width, since a single character cannot be spread.
bool TrecZvk4TitleBlockTextItem::AfterChordIncludeSingChar() const
{
    return std::any_of(AfterTextChordArray.begin(), AfterTextChordArray.end(),
                       [](const TrecZvk4AfterTextChord& c) { return c.Text.size() == 1; });
}

// Without names, the labels are laid out as separate texts. With names, the name column and the
// label column are measured at the origin, aligned as one block, and then drawn at the shifted
// positions. Bounds is replaced and Paths is appended to.
void TrecZvk4TitleBlockTextItem::CreatePathes(const TGPRectF& R, TZvk4TitleBlockTextLineAlign ALineAlign,
                                              float ALineAlignY, bool bOnlyCalc, QList<PGPGraphicsPath>& Paths,
                                              TGPRectF& Bounds) const
{
    Bounds = TGPRectF();
    const float pitch = LinePitch(FontUsage);
    if (IsEmpty_TextChord())
    {
        for (int j = 0; j < AfterTextChordArray.size(); ++j)
        {
            const QString& text = AfterTextChordArray[j].Text;
            // A skipped empty text still keeps its line, because the height below comes from the
            // index j.
            if (text.isEmpty())
                continue;
            TGPRectF b;
            LayoutSingleText(text, R, FontUsage, HorzAlign, TextLeftWhenHorzAlignIsNone, ALineAlign,
                             ALineAlignY + float(j) * pitch, bOnlyCalc, Paths, b);
            UnionInto(Bounds, b);
        }
        return;
    }

    // Stacked names with their labels to the right.
    const float gap = 0.7f * FontUsage_GetFontSize(fuWordsByAndMusicBy);
    // Only receives output during the two measuring steps; the drawing call further down fills it
    // for real.
    PGPGraphicsPath path;
    TGPRectF N;
    CreatePath_ScatteredTextLines(FontUsage, TextChord, TGPPointF(0.0f, 0.0f), path, 0.0f, true, N);
    QList<TGPRectF> labelBoxes;
    float right = N.GetRight();
    for (const TrecZvk4AfterTextChord& c : AfterTextChordArray)
    {
        TGPRectF L;
        const float y = (float(c.LineRange.StartIndex) + float(c.LineRange.Length) / 2.0f) * pitch;
        FontUsage_GetCachedTextPath_AtPos(FontUsage, c.Text, TGPPointF(N.GetRight() + gap, y), path, true, L,
                                          rpLeftMiddle);
        labelBoxes.append(L);
        right = std::max(right, L.GetRight());
    }
    // The block's width runs from the names' left edge to the right end of the widest label, while
    // its height is that of the names alone.
    const float W = right - N.X;
    const float H = N.Height;
    float X = R.X;
    switch (HorzAlign)
    {
    case tbthaNone: X = R.X + TextLeftWhenHorzAlignIsNone; break;
    case tbthaLeft: X = R.X; break;
    case tbthaMiddle: X = R.X + R.Width / 2.0f - W / 2.0f; break;
    case tbthaRight: X = R.GetRight() - W; break;
    }
    float Y = R.Y + ALineAlignY;
    // With the new placement the line alignment decides: for a block 12 high at ALineAlignY 20,
    // top starts at R.Y + 20, middle at R.Y + 14 and bottom at R.Y + 8. Otherwise the block is
    // centred on the line whatever the alignment says.
    if (References_Current().bNewLocationForTitleBlockElement)
    {
        if (ALineAlign == tbtlaMiddle)
            Y -= H / 2.0f;
        else if (ALineAlign == tbtlaBottom)
            Y -= H;
    }
    else
        Y -= H / 2.0f;
    // One shift is applied to the names and all label boxes, so the spacing measured at the origin
    // is kept.
    const float dx = X - N.X;
    const float dy = Y - N.Y;
    N.X += dx;
    N.Y += dy;
    for (TGPRectF& L : labelBoxes)
    {
        L.X += dx;
        L.Y += dy;
    }
    Bounds = TGPRectF(X, Y, W, H);
    if (bOnlyCalc)
        return;
    // Takes the bounds of the drawing calls, which are not needed; Bounds already holds the
    // measured block, so measuring and drawing report the same box.
    TGPRectF b;
    CreatePath_ScatteredTextLines(FontUsage, TextChord, TGPPointF(N.X, N.Y), path, 0.0f, false, b);
    AddPath(Paths, path);
    const bool bPlain = AfterChordIncludeSingChar();
    for (int j = 0; j < AfterTextChordArray.size(); ++j)
    {
        const TGPPointF lt(labelBoxes[j].X, labelBoxes[j].Y);
        PGPGraphicsPath p;
        // Spread labels fill the label column, so they end flush at the right: with W 40, names 25
        // wide and a gap of 3, each gets 12. Plain labels come from the font cache and are copied
        // before being handed out.
        if (bPlain)
        {
            PGPGraphicsPath cached;
            FontUsage_GetCachedTextPath_AtLT(FontUsage, AfterTextChordArray[j].Text, lt, cached, false, b);
            p = MovedCopy(cached, 0.0f, 0.0f);
        }
        else
            CreatePath_ScatteredText(AfterTextChordArray[j].Text, FontUsage, lt, p, false, b, W - N.Width - gap);
        AddPath(Paths, p);
    }
}

void TrecZvk4TitleBlockTextLine::Initialize_OneTextItem(TZvk4SectionTitleItemType AItemType, const QString& AABCText,
                                                        float Y_Top)
{
    const bool bNew = References_Current().bNewLocationForTitleBlockElement;
    const bool bMiddle = AItemType == tbitSubTitle || AItemType == tbitKeyAndMeters
        || AItemType == tbitWordsByAndMusicBy;
    // For these three types Y_Top is the middle of the text when the new placement is on; in the
    // other cases it is the top edge.
    LineAlign = bNew && bMiddle ? tbtlaMiddle : tbtlaTop;
    LineAlignY = Y_Top;
    TrecZvk4TitleBlockTextItem item;
    item.Initialize(AItemType, AABCText);
    Texts = {item};
}

void TrecZvk4TitleBlockTextLine::Initialize_OneTextItem_WordsByAndMusicBy(const QString& AABCText, float Y_Top)
{
    Initialize_OneTextItem(tbitWordsByAndMusicBy, AABCText, Y_Top);
    // The first call sets the line's alignment and position. This one resets the item before
    // filling it, so the text is not stored twice.
    Texts[0].Initialize_WordsByAndMusicBy(AABCText);
}

void TrecZvk4TitleBlockTextLine::CreatePathes(const TGPRectF& R, bool bOnlyCalc, QList<PGPGraphicsPath>& Paths,
                                              TGPRectF& Bounds) const
{
    Bounds = TGPRectF();
    for (const TrecZvk4TitleBlockTextItem& item : Texts)
    {
        TGPRectF b;
        item.CreatePathes(R, LineAlign, LineAlignY, bOnlyCalc, Paths, b);
        UnionInto(Bounds, b);
    }
}

// Gives each item type its own line at the index of its enum value, so Lines and BoundsArray_Items
// can both be indexed by type. It only measures, and an item without text still adds its box to
// keep the indexes aligned.
void TrecZvk4TitleBlock::Initialize_7Items_7Lines(const TGPRectF& ALayoutRect, TGPRectF& Bounds_Total,
                                                  QList<TGPRectF>& BoundsArray_Items,
                                                  const TrecZvk4SectionTitleBuffer& ATitleBlockData)
{
    LayoutRect = ALayoutRect;
    Bounds_Total = TGPRectF();
    BoundsArray_Items.clear();
    for (int i = 0; i < cZvk4TitleTextItemCount; ++i)
    {
        const auto type = TZvk4SectionTitleItemType(i);
        const QString text = ATitleBlockData.GetText(type);
        const float y = ATitleBlockData.LinePosArray[std::size_t(i)];
        if (type == tbitWordsByAndMusicBy)
            Lines[std::size_t(i)].Initialize_OneTextItem_WordsByAndMusicBy(text, y);
        else
            Lines[std::size_t(i)].Initialize_OneTextItem(type, text, y);
        // Required by the call but left empty, since a measuring run adds no paths.
        QList<PGPGraphicsPath> none;
        TGPRectF b;
        Lines[std::size_t(i)].CreatePathes(LayoutRect, true, none, b);
        BoundsArray_Items.append(b);
        UnionInto(Bounds_Total, b);
    }
}

// --- cache ---------------------------------------------------------------

void TitlePathCache_Create()
{
    (void)gTitleCacheHandle;
    if (!gTitlePathCache)
        gTitlePathCache = std::make_unique<QHash<QString, TrecCachedDicItem_Title>>();
}

void TitlePathCache_Free()
{
    gTitlePathCache.reset();
}

// Drops the entries but keeps the table, unlike TitlePathCache_Free, which drops both.
void TitlePathCache_Clear()
{
    if (gTitlePathCache)
        gTitlePathCache->clear();
}

// An existing entry is kept, not replaced. An empty key means caching is off and stores nothing.
void TitlePathCache_Add(const QString& Key, const TrecCachedDicItem_Title& Value)
{
    if (Key.isEmpty() || TitleCache().contains(Key))
        return;
    TitleCache().insert(Key, Value);
}

// On a miss Value is left as it was, so the caller can go on to fill the same object.
bool TitlePathCache_TryGet(const QString& Key, TrecCachedDicItem_Title& Value)
{
    if (Key.isEmpty())
        return false;
    const auto it = TitleCache().constFind(Key);
    if (it == TitleCache().constEnd())
        return false;
    Value = it.value();
    return true;
}

// --- title block ---------------------------------------------------------------

void TitleBlock_CreatePathes(const TGPRectF& ALayoutRect, TrecZvk4SectionTitleBuffer& ATitleBuffer, TGPRectF& Bounds,
                             TZvk4TitlePathArrayArray& PathArrayArray, bool bOnlyCalc,
                             QList<TGPRectF>& BoundsArray_Items)
{
    Bounds = TGPRectF();
    PathArrayArray.clear();
    BoundsArray_Items.clear();
    // Changes the caller's buffer. If nothing is left after trimming, the outputs stay cleared and
    // BoundsArray_Items has no entries, so callers must check its size before indexing.
    ATitleBuffer.Trim();
    if (ATitleBuffer.IsEmpty())
        return;
    TrecZvk4TitleBlock block;
    TGPRectF total;
    QList<TGPRectF> measured;
    block.Initialize_7Items_7Lines(ALayoutRect, total, measured, ATitleBuffer);
    // The loop below lays the lines out again and sums their boxes afresh, so the totals of the
    // measuring run are dropped.
    total = TGPRectF();
    const bool bHideExpression = References_Current().bHideExpressionAtTitleBlock;
    for (int i = 0; i < cZvk4TitleTextItemCount; ++i)
    {
        // A hidden expression is still measured, so it keeps its place in the bounds and an empty
        // list in PathArrayArray, and the later indexes do not shift.
        const bool bDraw = !bOnlyCalc && !(i == tbitExpression && bHideExpression);
        QList<PGPGraphicsPath> paths;
        TGPRectF b;
        block.Lines[std::size_t(i)].CreatePathes(ALayoutRect, !bDraw, paths, b);
        BoundsArray_Items.append(b);
        UnionInto(total, b);
        if (!bOnlyCalc)
            PathArrayArray.append(paths);
    }
    // The result spans the full width of the rectangle and reaches from its top to the lowest
    // item. With the top at 20 and the lowest edge at 65, the height is 45, including any space
    // above the first text.
    const float h = total.IsEmptyArea() ? 0.0f : total.GetBottom() - ALayoutRect.Y;
    Bounds = TGPRectF(ALayoutRect.X, ALayoutRect.Y, ALayoutRect.Width, h);
}

// Returns an empty key when title caching is switched off; the add and lookup functions both
// ignore such a key, so no other switch is needed.
QString TitleBlock_CacheKey(const TGPRectF& ALayoutRect, const TrecZvk4SectionTitleBuffer& ATitleBuffer,
                            bool bOnlyCalc)
{
    if (!References_Current().HashCacheOptions.EnableTitle())
        return QString();
    // Two decimals are kept, so 10.001 and 10.004 both become "10.00" and share an entry.
    auto num = [](float v) { return QString::number(double(v), 'f', 2); };
    const QString rect = num(ALayoutRect.X) + QLatin1Char(',') + num(ALayoutRect.Y) + QLatin1Char(',')
        + num(ALayoutRect.Width) + QLatin1Char(',') + num(ALayoutRect.Height);
    QString items;
    for (int i = 0; i < cZvk4TitleTextItemCount; ++i)
        items += ATitleBuffer.GetText(TZvk4SectionTitleItemType(i)) + QLatin1Char(',')
            + num(ATitleBuffer.LinePosArray[std::size_t(i)]) + QLatin1Char(',');
    // The expression setting and bOnlyCalc are part of the key because they change which paths
    // exist; without the latter, a measuring run could answer a drawing request with no paths.
    return rect + QLatin1Char('+') + items + QLatin1Char('+')
        + QString::number(int(References_Current().bHideExpressionAtTitleBlock)) + QLatin1Char('+')
        + QString::number(int(bOnlyCalc));
}

void TitleBlock_CreatePathes_Cached(const TGPRectF& ALayoutRect, TrecZvk4SectionTitleBuffer& ATitleBuffer,
                                    TGPRectF& Bounds, TZvk4TitlePathArrayArray& PathArrayArray, bool bOnlyCalc,
                                    QList<TGPRectF>& BoundsArray_Items)
{
    // Taken before the layout, which trims the buffer, so the next call with the same untrimmed
    // texts finds the entry.
    const QString key = TitleBlock_CacheKey(ALayoutRect, ATitleBuffer, bOnlyCalc);
    TrecCachedDicItem_Title item;
    if (TitlePathCache_TryGet(key, item))
    {
        // The lists refer to the path objects held by the cache entry, so a caller who wants to
        // move one should clone it first.
        PathArrayArray = item.PathArrayArray;
        Bounds = item.Bounds_Total;
        BoundsArray_Items = item.BoundsArray_Items;
        return;
    }
    TitleBlock_CreatePathes(ALayoutRect, ATitleBuffer, Bounds, PathArrayArray, bOnlyCalc, BoundsArray_Items);
    item.PathArrayArray = PathArrayArray;
    item.Bounds_Total = Bounds;
    item.BoundsArray_Items = BoundsArray_Items;
    TitlePathCache_Add(key, item);
}

// Builds one title item with the left-top of its box at APoint. It runs the whole block layout
// with the other items left empty, then shifts the result, so the item looks as it does in the
// block.
void TitleBlock_CreateItemPath_AtPos(TZvk4SectionTitleItemType AItemType, const QString& AText,
                                     const TGPPointF& APoint, PGPGraphicsPath& Path, bool bOnlyCalc,
                                     TGPRectF& Bounds)
{
    Path = nullptr;
    Bounds = TGPRectF();
    // Relies on the enum order: types from tbitLinePos on carry no text of their own.
    if (ABC_TextIsBlank(AText) || AItemType >= tbitLinePos)
        return;
    TrecZvk4SectionTitleBuffer buffer;
    buffer.InitializeToSingleItem(AItemType, AText);
    TGPRectF total;
    TZvk4TitlePathArrayArray paths;
    QList<TGPRectF> items;
    TitleBlock_CreatePathes(DocOptions_Current().GetLayoutRectForTitleBlock(), buffer, total, paths, bOnlyCalc,
                            items);
    // Covers a buffer that came out empty after trimming, where the layout returns no item boxes.
    if (int(AItemType) >= items.size())
        return;
    Bounds = items[int(AItemType)];
    const float dx = APoint.X - Bounds.X;
    const float dy = APoint.Y - Bounds.Y;
    Bounds.X = APoint.X;
    Bounds.Y = APoint.Y;
    if (bOnlyCalc)
        return;
    // The pieces are gathered in a new path, so the shift at the end moves a single object. An
    // item whose paths are hidden gives an empty path but still has bounds.
    Path = IGPGraphicsPath::Create();
    for (const QList<PGPGraphicsPath>& line : paths)
        for (const PGPGraphicsPath& p : line)
            if (p)
                Path->AddPath(*p, false);
    TQXGDIPlusPath::PathTranslate(Path, dx, dy);
}
