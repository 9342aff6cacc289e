/*
 * Keeps the state common to every score symbol and turns it into drawing. CreateFromRec takes over
 * a kind's record, and most setters then only raise FNeedUpdate. Update answers that mark by
 * dropping the element list and both cached boxes and letting the kind's BuildElements fill the
 * list again. Replay paints whatever the list holds and never rebuilds it, so Update has to run
 * before drawing. Draw and DrawToPDF merely wrap their target in a device and go through Replay.
 * An element list may be held by several symbols at once, so it is copied before one of them adds
 * to it.
 */
#include "symbols/TZvk4Symbol.h"

#include "foundation/TQXGDIPlusPath.h"
#include "foundation/TZvk4GraphicsDrawDevice.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4References.h"
#include "platform/TZvk4PdfDrawDevice.h"
#include "symbols/TrecZvk4SymbolAccompMarker.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

// The first seven elements of a note, 0 to 6, are the parts that NotePartIsHidden knows; the two
// must be changed together.
constexpr int cNotePartElementCount = 7;
constexpr std::uint8_t cFaintAlpha = 32;

// Replaces the top byte and keeps the other three: 0xFF102030 with alpha 32 becomes 0x20102030.
// The old alpha is lost, not multiplied.
TGPColor WithAlpha(TGPColor AColor, std::uint8_t AAlpha)
{
    return (AColor & 0x00FFFFFFu) | (TGPColor(AAlpha) << 24);
}

TGPRectF MovedBy(const TGPRectF& R, const TGPPointF& P)
{
    return TGPRectF(R.X + P.X, R.Y + P.Y, R.Width, R.Height);
}

// Whether the note part drawn by element Index is hidden.
bool NotePartIsHidden(const TrecSymbolHideLevel& H, int Index)
{
    switch (Index)
    {
    case 0: return H.bHideDigit();
    case 1: return H.bHideAccidental();
    case 2: return H.bHideOctaveDot();
    case 3: return H.bHideUnderline();
    case 4: return H.bHideRightDot();
    case 5: return H.bHideRightLine();
    case 6: return H.bHideGrace();
    // Elements beyond the known parts cannot be hidden one by one.
    default: return false;
    }
}

// Element 3 of a note, its underlines: on a device with pixels snapped to whole pixels, so that
// two underlines never blur into one.
constexpr int cNoteUnderlinesElement = 3;

bool DrawUnderlinesSnapped(IZvk4DrawDevice& ADevice, const TZvk4SymbolElement& AElement, TGPColor AColor)
{
    QList<TGPRectF> Rects;
    // False when the path does not break down into rectangles or the device does not take the
    // bars; Replay then draws the element in the ordinary way.
    return TQXGDIPlusPath::PathGetRectangles(AElement.GetPath(), Rects) && ADevice.FillBarsSnapped(Rects, {AColor});
}

} // namespace

bool Symbol_RectIsEmptyArea(const TGPRectF& ARect)
{
    // About 1.2e-7, so zero and negative sizes count as empty too.
    constexpr float eps = std::numeric_limits<float>::epsilon();
    return ARect.Width <= eps || ARect.Height <= eps;
}

// The kind's virtual functions cannot be reached while the base is being constructed, so whatever
// needs the record waits for CreateFromRec.
TZvk4Symbol::TZvk4Symbol()
{
    ABCAttachmentsInfo.SetToDefault();
    CalcInfo.SetToDefault();
    FColor = ApplicationOptions_Current().Page.Color.NonHighlightedMode_GetColor_ForeGnd();
    FNeedUpdate = true;
}

void TZvk4Symbol::CreateFromRec(const void* APSymbolRec)
{
    // Without a record the kind's own record stays as it was constructed, and the steps below work
    // from that.
    if (APSymbolRec)
        SymbolRec_CopyFrom(APSymbolRec);
    // Asked only after the copy, so that a kind can answer from the new record. When it has no
    // colour to give, the default foreground from the constructor stays.
    TGPColor recColor = 0;
    if (GetRecordColor(recColor))
        FColor = recColor;
    FNeedUpdate = true;

    if (!IsBasicSymbol())
        return;
    // A locked coefficient wins; otherwise a note gets the one the document's spacing gives for
    // its duration. Other unlocked basic symbols keep the coefficient they have.
    const TrecZvk4SymbolControlOptions* co = GetControlOptions();
    if (co && co->AWCoefIsLocked())
        SetAWCoef(co->AWCoef.AWCoef);
    else if (IsNote())
        SetAWCoef(DocOptions_Current().Param_HorzSpacing_AW.GetAWCoef(Duration_ToDV(GetDuration())));
    // Comes after SetAWCoef, which leaves the spacings alone while they are locked; the locked
    // values are then written to the note record here.
    co = GetControlOptions();
    if (IsNote() && co && co->RightLineSpacingCoefIsLocked())
        Note_SetRightLineSpacingCoefArray(co->AWCoef.RightLineSpacingCoefArray);
}

bool TZvk4Symbol::IsAccompMarker_Left() const
{
    // The type test must come first, since the cast below is valid only for an accompaniment
    // marker's record.
    if (!IsAccompMarker())
        return false;
    const auto* rec = static_cast<const TrecZvk4SymbolAccompMarker*>(SymbolRecPtr());
    return rec && rec->aType == sctStart;
}

bool TZvk4Symbol::IsAccompMarker_Right() const
{
    if (!IsAccompMarker())
        return false;
    const auto* rec = static_cast<const TrecZvk4SymbolAccompMarker*>(SymbolRecPtr());
    return rec && rec->aType == sctEnd;
}

// Style

void TZvk4Symbol::SetMainStyle(TZvk4NoteMainStyle Value)
{
    FMainStyle = Value;
    SymbolRec_SetMainStyle(Value);
    FNeedUpdate = true;
}

void TZvk4Symbol::SetSubStyle(TZvk4NoteSubStyle Value)
{
    FSubStyle = Value;
    FNoteStyleIndex.SubStyle = Value;
    SymbolRec_SetSubStyle(Value);
    FNeedUpdate = true;
}

void TZvk4Symbol::SetNoteStyleIndex(const TrecZvk4NoteStyleIndex& Value)
{
    FNoteStyleIndex = Value;
    SymbolRec_SetNoteStyleIndex(Value);
    FNeedUpdate = true;
}

PZvk4PureNoteStyle TZvk4Symbol::PureNoteStylePtr() const
{
    return TrecZvk4NoteStyleIndex::Create(FMainStyle, FSubStyle).GetStylePtr();
}

TGPSizeF TZvk4Symbol::DigitSize() const
{
    // Follows FMainStyle and FSubStyle, not FNoteStyleIndex. AW() multiplies this width, so a
    // style change alters the advance even though the coefficient stays the same.
    return TrecZvk4NoteStyleIndex::Create(FMainStyle, FSubStyle).GetDigitSize();
}

// Advance width

void TZvk4Symbol::SetAWCoef(float x)
{
    // The layout may stretch a symbol beyond the greatest locked coefficient (a lone note
    // filling a wide line); only a value that is not finite is refused.
    FAWCoef = std::isfinite(x) ? x : 0.0f;
    // For other kinds the coefficient changes only the advance, so no rebuild is marked.
    if (!IsNote())
        return;
    const TrecZvk4SymbolControlOptions* co = GetControlOptions();
    if (co && co->RightLineSpacingCoefIsLocked())
        return;
    // True only for a note with a right line or dot, whose elements depend on the spacing and must
    // be built again.
    if (Note_AutoSetSpacing())
        FNeedUpdate = true;
}

void TZvk4Symbol::ZoomAWCoef(float ZoomFactor)
{
    // Scales the note's spacings by the same factor instead of recomputing them as SetAWCoef does.
    // A product that overflows or is not a number gives 0.
    const float z = FAWCoef * ZoomFactor;
    FAWCoef = std::isfinite(z) ? z : 0.0f;
    if (IsNote() && Note_ZoomSpacing(ZoomFactor))
        FNeedUpdate = true;
}

void TZvk4Symbol::SetAW(float x)
{
    // The inverse of AW(): with a digit 2 mm wide, an advance of 5 mm gives the coefficient 2.5.
    const float w = DigitSize().Width;
    if (w != 0.0f)
        SetAWCoef(x / w);
}

bool TZvk4Symbol::AWCoefIsLocked() const
{
    const TrecZvk4SymbolControlOptions* co = GetControlOptions();
    return co && co->AWCoefIsLocked();
}

void TZvk4Symbol::SetAWCoefIsLocked(bool Value)
{
    TrecZvk4SymbolControlOptions* co = GetControlOptionsPtr();
    if (!co)
        return;
    // Locks to the value in use now, so locking by itself does not move anything.
    if (Value)
        co->AWCoef.LockTo(FAWCoef);
    else
        co->AWCoef.UnlockAWCoef();
    // The record must carry the locked spacings, because SetAWCoef no longer computes them once
    // they are locked.
    if (IsNote() && co->RightLineSpacingCoefIsLocked())
        Note_SetRightLineSpacingCoefArray(co->AWCoef.RightLineSpacingCoefArray);
    FNeedUpdate = true;
}

// Colour, highlight, hiding

void TZvk4Symbol::SetHighlighted(bool Value)
{
    if (FHighlighted == Value)
        return;
    FHighlighted = Value;
    FNeedUpdate = true;
}

void TZvk4Symbol::UpdateColorToDefault()
{
    SetColor(ApplicationOptions_Current().Page.Color.NonHighlightedMode_GetColor_ForeGnd());
}

void TZvk4Symbol::UpdateStyleToDefault()
{
    const TrecZvk4DocOptions& o = DocOptions_Current();
    SetMainStyle(o.NoteMainStyle_Default);
    SetSubStyle(o.NoteSubStyle_Default);
}

void TZvk4Symbol::UpdateColorAndStyleToDefault()
{
    UpdateColorToDefault();
    UpdateStyleToDefault();
}

TrecSymbolHideLevel TZvk4Symbol::HideLevel() const
{
    if (IsBasicSymbol())
    {
        const TrecZvk4SymbolControlOptions* co = GetControlOptions();
        return co ? co->HideLevel : TrecSymbolHideLevel::CreateNone();
    }
    // Non-basic symbols store a single flag, so their level is either everything or nothing.
    return FHideForNonBasicSymbol ? TrecSymbolHideLevel::CreateAll() : TrecSymbolHideLevel::CreateNone();
}

void TZvk4Symbol::SetHideLevel(const TrecSymbolHideLevel& Value)
{
    if (IsBasicSymbol())
    {
        // For a basic kind without control options the value is dropped.
        if (TrecZvk4SymbolControlOptions* co = GetControlOptionsPtr())
            co->SetHideLevel(Value);
        return;
    }
    // Only the complete set of bits hides a non-basic symbol; a partial level leaves it visible.
    FHideForNonBasicSymbol = Value.ToInteger() == TrecSymbolHideLevel::cAllBits;
}

bool TZvk4Symbol::GetHided() const
{
    if (IsBasicSymbol())
    {
        const TrecSymbolHideLevel h = HideLevel();
        return IsNote() ? h.bHideNote() : h.bHideNonNote();
    }
    return FHideForNonBasicSymbol;
}

// Bounds

TGPRectF TZvk4Symbol::Bounds()
{
    // An empty box doubles as the "not computed" mark, so a result with zero width or height is
    // calculated again on each call.
    if (Symbol_RectIsEmptyArea(FBounds))
        FBounds = CalcBounds();
    return FBounds;
}

TGPRectF TZvk4Symbol::BoundsWithPos()
{
    return MovedBy(Bounds(), FPos);
}

TGPRectF TZvk4Symbol::BlackBox()
{
    if (Symbol_RectIsEmptyArea(FBlackBox))
    {
        // Without elements the box stays empty.
        TGPRectF box;
        for (const auto& e : ElementList())
            CalcInfo_UnionRect(box, e->GetBlackBox());
        FBlackBox = box;
    }
    return FBlackBox;
}

TGPRectF TZvk4Symbol::BlackBoxWithPos()
{
    return MovedBy(BlackBox(), FPos);
}

// Elements

TZvk4SymbolElement* TZvk4Symbol::ReadElement(int Index) const
{
    if (Index < 0 || Index >= ElementsCount())
        return nullptr;
    return ElementList()[std::size_t(Index)].get();
}

TZvk4SymbolPathItems TZvk4Symbol::GetSymbolPathes() const
{
    TZvk4SymbolPathItems items;
    items.reserve(ElementList().size());
    for (const auto& e : ElementList())
        e->AddToSymbolPathes(items);
    return items;
}

void TZvk4Symbol::AddElement(PZvk4SymbolElement AElement)
{
    if (!AElement)
        return;
    // Copy on write: when another symbol holds the list too, this one moves to its own copy first,
    // or the new element would show up in both.
    if (!FElementList)
        FElementList = std::make_shared<TZvk4SymbolElementList>();
    else if (FElementList.use_count() > 1)
        FElementList = std::make_shared<TZvk4SymbolElementList>(*FElementList);
    FElementList->push_back(std::move(AElement));
    FNeedUpdate = true;
}

void TZvk4Symbol::AddElement_FillPath(const PGPGraphicsPath& APath)
{
    AddElement(std::make_unique<TZvk4SymbolElementFillPath>(APath));
}

void TZvk4Symbol::SetSharedElements(const PZvk4SymbolElementList& AList)
{
    // The mark raised here makes the next Update drop AList and call BuildElements. The list
    // survives when this is called from within BuildElements, as Update lowers the mark
    // afterwards, or when the caller lowers it with SetNeedUpdate(false).
    FElementList = AList;
    FNeedUpdate = true;
}

void TZvk4Symbol::SetSharedElements(const PZvk4SymbolElementList& AList, const TGPRectF& ABlackBox)
{
    SetSharedElements(AList);
    // An empty box is not kept as a result: BlackBox() would measure the elements itself.
    FBlackBox = ABlackBox;
}

const TZvk4SymbolElementList& TZvk4Symbol::ElementList() const
{
    // Lets callers loop without testing for a missing list.
    static const TZvk4SymbolElementList Empty;
    return FElementList ? *FElementList : Empty;
}

void TZvk4Symbol::AddElement_SharedFillPath(const PGPGraphicsPath& APath)
{
    AddElement(std::make_unique<TZvk4SymbolElementFillPath>(APath, true));
}

void TZvk4Symbol::AddElementsFromSymbolPathes(const TZvk4SymbolPathItems& ASymbolPathes)
{
    for (const TrecZvk4SymbolPathItem& item : ASymbolPathes)
        AddElement_FromPathItem(item);
}

void TZvk4Symbol::AddElement_FromPathItem(const TrecZvk4SymbolPathItem& AItem)
{
    if (AItem.AType == spitFill)
        AddElement_FillPath(AItem.APath);
    else if (AItem.IsDashed())
        AddElement(TZvk4SymbolElementStrokePath::Create_Dashed(AItem.APath, AItem.PenWidth));
    else
        AddElement(TZvk4SymbolElementStrokePath::Create_Solid(AItem.APath, AItem.PenWidth));
}

void TZvk4Symbol::AddElementsFromSymbolPathes(TZvk4SymbolPathItems&& ASymbolPathes)
{
    for (TrecZvk4SymbolPathItem& item : ASymbolPathes)
    {
        // A path with a second holder could still be used or changed there, so it is copied; only
        // a sole reference is moved into the element, which leaves the item without its path.
        if (!item.APath || item.APath.use_count() != 1)
            AddElement_FromPathItem(item);
        else if (item.AType == spitFill)
            AddElement(TZvk4SymbolElementFillPath::Adopt(std::move(item.APath)));
        else
            AddElement(TZvk4SymbolElementStrokePath::Adopt(std::move(item.APath), item.PenWidth, item.IsDashed()));
    }
}

void TZvk4Symbol::ClearElement()
{
    FElementList.reset();
}

// Rebuild and drawing

void TZvk4Symbol::Update(bool bForce)
{
    if (!bForce && !FNeedUpdate)
        return;
    ClearElement();
    FBlackBox = TGPRectF();
    FBounds = TGPRectF();
    // Stays raised through the early return below, so a symbol hidden within a branch is left
    // empty but gets built by the first Update after it is shown again.
    FNeedUpdate = true;
    if (bWithinAttachBranch && !IsNote() && Hided())
        return;
    BuildElements();
    // A note's boxes are left to be measured on first request.
    if (!IsNote())
    {
        BlackBox();
        Bounds();
    }
    // Must come last, since AddElement raises the mark while BuildElements runs.
    FNeedUpdate = false;
}

TrecZvk4SymbolDrawColors TZvk4Symbol::GetDrawColors() const
{
    const TrecZvk4References& refs = References_Current();
    const TrecZvk4References_AuxInfo& aux = refs.AuxInfo;
    // With hidden symbols not shown, alpha 0 makes them fully transparent.
    const std::uint8_t hidedAlpha = aux.bShowHidedSymbol ? cFaintAlpha : 0;
    TrecZvk4SymbolDrawColors c;
    c.Fore = FColor;
    c.Back = aclTransparent;
    if (IsNote())
    {
        if (FHighlighted)
        {
            c.Fore = refs.Color_Fore_Highlighted;
            c.Back = refs.Color_Back_Highlighted;
        }
        // Taken from the symbol's own colour, so hidden parts do not take on the highlight colour.
        c.HidedPart = WithAlpha(FColor, hidedAlpha);
        return c;
    }
    // The first matching case wins, so a highlight takes precedence over the marks of returns,
    // verse starts, attachments and pages. While being edited, the symbol is black on
    // half-transparent white.
    if (FHighlighted && bWithinSymbolEditStatus)
    {
        c.Fore = 0xFF000000u;
        c.Back = 0x80FFFFFFu;
    }
    else if (FHighlighted)
    {
        c.Fore = refs.Color_Fore_Highlighted;
        c.Back = refs.Color_Back_Highlighted;
    }
    else if (IsReturn())
        c.Fore = 0x600000FFu;
    else if (CalcInfo.bIsLyricVerseStart)
    {
        if (aux.LyricVerseStart_bShow)
            c.Back = aux.LyricVerseStart_BackColor;
    }
    else if (IsAttachments())
    {
        if (aux.AttachmentsSymbol_bShow)
            c.Back = aux.AttachmentsSymbol_BackColor;
    }
    else if (IsPage())
    {
        if (aux.PageSymbol_bShow)
            c.Back = aux.PageSymbol_BackColor;
    }
    // Applied after the choice above so that it also fades a highlighted foreground; the
    // background keeps its strength.
    if (Hided())
        c.Fore = WithAlpha(c.Fore, hidedAlpha);
    c.HidedPart = c.Fore;
    return c;
}

void TZvk4Symbol::DrawElementsInColor(IZvk4DrawDevice& ADevice, TGPColor AColor) const
{
    for (const auto& e : ElementList())
        e->Replay(ADevice, AColor);
}

void TZvk4Symbol::Replay(IZvk4DrawDevice& ADevice, float ScaleX, float ScaleY)
{
    const bool bEditMarks = ADevice.Traits().bEditMarks;
    if (IsReturn() && (!bEditMarks || !References_Current().AuxInfo.bShowReturn))
        return;
    // Devices with editing marks go on and draw a hidden symbol in the colours from GetDrawColors.
    if (!bEditMarks && Hided())
        return;
    // Paired with Restore at the end; a return in between would leave the shifted and scaled
    // coordinates to the next symbol.
    ADevice.Save();
    // Translating first keeps Pos itself unscaled: at Pos 10 and scale 1.5 an element point at 2
    // lands on 13, whereas the reverse order would give 18.
    ADevice.Translate(FPos.X, FPos.Y);
    ADevice.Scale(ScaleX, ScaleY);

    TrecZvk4SymbolDrawColors c;
    if (bEditMarks)
        c = GetDrawColors();
    else
    {
        c.Fore = FColor;
        c.Back = aclTransparent;
        c.HidedPart = FColor;
    }
    // Painted before the elements so that it lies beneath them.
    if (GPColorAlpha(c.Back) != 0)
        ADevice.FillPath(TQXGDIPlusPath::CreateRect(Bounds()), c.Back, true);

    if (IsNote())
    {
        // With editing marks only the note's parts, hidden ones faint; without, every element
        // but the hidden parts.
        const TrecSymbolHideLevel h = HideLevel();
        // A note with nine elements draws seven with editing marks and all nine without, less the
        // hidden parts.
        const int n = bEditMarks ? std::min(ElementsCount(), cNotePartElementCount) : ElementsCount();
        for (int i = 0; i < n; ++i)
        {
            const TZvk4SymbolElement& E = *ElementList()[std::size_t(i)];
            const bool bHidden = NotePartIsHidden(h, i);
            if (bHidden && !bEditMarks)
                continue;
            const TGPColor Color = bHidden ? c.HidedPart : c.Fore;
            if (i != cNoteUnderlinesElement || !DrawUnderlinesSnapped(ADevice, E, Color))
                E.Replay(ADevice, Color);
        }
    }
    else if (IsTitleBlock())
    {
        // The block takes its colours from the options, element 1 as the title and the rest as
        // other text, so a highlight shows only in its background.
        const TrecZvk4ApplicationOptions_Page_Color& pc = ApplicationOptions_Current().Page.Color;
        for (int i = 0; i < ElementsCount(); ++i)
            ElementList()[std::size_t(i)]->Replay(ADevice, i == 1 ? pc.GetColor_TitleBlock_Title()
                                                                  : pc.GetColor_TitleBlock_Other());
    }
    else
    {
        const TrecZvk4ApplicationOptions_General& gen = ApplicationOptions_Current().General;
        if (gen.ChordNameBkColor_bEnable && IsAttachText())
            if (const PGPGraphicsPath backing = CreateChordNameBackingPath())
                ADevice.FillPath(backing, gen.ChordNameBkColor, true);
        DrawElementsInColor(ADevice, c.Fore);
    }
    ADevice.Restore();
}

void TZvk4Symbol::Draw(IGPGraphics* g, float ScaleX, float ScaleY)
{
    if (!g)
        return;
    TZvk4GraphicsDrawDevice D(g);
    Replay(D, ScaleX, ScaleY);
}

void TZvk4Symbol::DrawToPDF()
{
    if (!Pdf_CurrentDocument())
        return;
    TZvk4PdfDrawDevice D(Pdf_CurrentDocument());
    Replay(D);
}
