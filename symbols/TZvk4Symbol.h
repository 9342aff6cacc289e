#pragma once

#include "foundation/TZvk4Duration.h"
#include "platform/GPTypes.h"
#include "platform/IGPGraphicsPath.h"
#include "foundation/TZvk4NoteSubStyle.h"
#include "symbols/TZvk4SymbolElement.h"
#include "symbols/TZvk4SymbolSlabs.h"
#include "symbols/TZvk4SymbolType.h"
#include "symbols/TrecSymbolHideLevel.h"
#include "symbols/TrecZvk4ABCAttachmentsInfoWithinSectionVoice.h"
#include "symbols/TrecZvk4PureNoteStyle.h"
#include "symbols/TrecZvk4SymbolCalcInfo.h"
#include "symbols/TrecZvk4SymbolControlOptions.h"
#include "symbols/TrecZvk4SymbolControlOptions_AWCoef.h"
#include "symbols/TrecZvk4SymbolPathItem.h"

#include <vector>

class IGPGraphics;
class IZvk4DrawDevice;

// The colours a symbol is drawn with on screen.
struct TrecZvk4SymbolDrawColors
{
    TGPColor Fore = 0;
    TGPColor Back = 0;
    // Notes only: the colour of the parts the hide level hides.
    TGPColor HidedPart = 0;
};

// Base of every score symbol. A kind adds one data record held in the object and overrides the
// record operations; its drawing is a list of elements in millimetres relative to Pos, built by
// BuildElements on Update and drawn to screen, printer or PDF.
//
// The kinds hook in where the base needs their records: GetControlOptionsPtr (note, barline,
// accompaniment marker, meter, text, line break), GetRecordColor and IsAutoColor (kinds with a
// colour of their own), the note questions and spacing hooks (note), GetHided (arc, attach
// branch), CreateChordNameBackingPath and the draw-order questions (attached text). The
// accompaniment marker's GetSymbolRecPtr must give its TrecZvk4SymbolAccompMarker.
class TZvk4Symbol
{
public:
    virtual ~TZvk4Symbol() = default;
    static void* operator new(std::size_t ASize) { return TZvk4SymbolSlabs::Allocate(ASize); }
    static void operator delete(void* APtr) noexcept { TZvk4SymbolSlabs::Free(APtr); }
    TZvk4Symbol(const TZvk4Symbol&) = delete;
    TZvk4Symbol& operator=(const TZvk4Symbol&) = delete;

    // The record operations of the kind.
    virtual TGPRectF CalcBounds() = 0;
    virtual void BuildElements() = 0;
    virtual void* GetSymbolRecPtr() = 0;
    virtual void SymbolRec_CopyFrom(const void* APSymbolRec) = 0;
    virtual TZvk4SymbolType GetSymbolType() const = 0;
    virtual void SymbolRec_SetNoteStyleIndex(const TrecZvk4NoteStyleIndex& Value) = 0;
    virtual void SymbolRec_SetMainStyle(TZvk4NoteMainStyle Value) = 0;
    virtual void SymbolRec_SetSubStyle(TZvk4NoteSubStyle Value) = 0;

    const void* SymbolRecPtr() const { return const_cast<TZvk4Symbol*>(this)->GetSymbolRecPtr(); }
    TZvk4SymbolType SymbolType() const { return GetSymbolType(); }

    // Kind tests
    bool IsNote() const { return GetSymbolType() == sbstNote; }
    bool IsBarline() const { return GetSymbolType() == sbstBarline; }
    bool IsNoteOrBarline() const { return IsNote() || IsBarline(); }
    bool IsArc() const { return GetSymbolType() == sbstArc; }
    bool IsLyric() const { return GetSymbolType() == sbstLyric; }
    bool IsAccompMarker() const { return GetSymbolType() == sbstAccompMarker; }
    bool IsAccompMarker_Left() const;
    bool IsAccompMarker_Right() const;
    bool IsMeter() const { return GetSymbolType() == sbstMeter; }
    bool IsArticulation() const { return GetSymbolType() == sbstArticulation; }
    bool IsFangZi() const { return GetSymbolType() == sbstFangZi; }
    bool IsText() const { return GetSymbolType() == sbstText; }
    bool IsAttachText() const { return GetSymbolType() == sbstAttachText; }
    bool IsAttachFangZi() const { return GetSymbolType() == sbstAttachFangZi; }
    bool IsAttachArc() const { return GetSymbolType() == sbstAttachArc; }
    bool IsAttachDynamic() const { return GetSymbolType() == sbstAttachDynamic; }
    bool IsAttachOften() const { return GetSymbolType() == sbstAttachOften; }
    bool IsAttachExtend() const { return GetSymbolType() == sbstAttachExtend; }
    bool IsAttachBranch() const { return GetSymbolType() == sbstAttachBranch; }
    bool IsReturn() const { return GetSymbolType() == sbstReturn; }
    bool IsAttachBrace() const { return GetSymbolType() == sbstAttachBrace; }
    bool IsMemo() const { return GetSymbolType() == sbstMemo; }
    bool IsTitleBlock() const { return GetSymbolType() == sbstTitleBlock; }
    bool IsQRCode() const { return GetSymbolType() == sbstQRCode; }
    bool IsBasicSymbol() const { return SymbolType_IsBasicSymbol(GetSymbolType()); }
    bool IsAttach() const { return SymbolType_IsAttach(GetSymbolType()); }
    bool IsAttachments() const { return SymbolType_IsAttachments(GetSymbolType()); }
    bool IsPage() const { return SymbolType_IsPage(GetSymbolType()); }

    // Questions the attached text answers; the defaults hold for every other kind.
    virtual bool IsComplexPlaySymbol() const { return false; }
    virtual bool IsTempoChangeSymbol() const { return false; }
    virtual bool DrawOrderIsBottom() const { return false; }
    virtual bool DrawOrderIsTop() const { return false; }
    virtual bool DrawOrderIsNormal() const { return true; }

    // Questions on notes; false and sdNone for other kinds.
    virtual bool WithRightDot() const { return false; }
    virtual bool WithRightline() const { return false; }
    virtual bool WithUnderline() const { return false; }
    // Room the note needs left of its digit (accidental or grace notes).
    virtual bool WithLeftExtra() const { return false; }
    virtual TZvk4Duration GetDuration() const { return sdNone; }

    // The record's automatic-colour flag; true for kinds without one.
    virtual bool IsAutoColor() const { return true; }
    // The control options inside the record; nullptr for kinds without them.
    virtual TrecZvk4SymbolControlOptions* GetControlOptionsPtr() { return nullptr; }
    const TrecZvk4SymbolControlOptions* GetControlOptions() const
    {
        return const_cast<TZvk4Symbol*>(this)->GetControlOptionsPtr();
    }

    int GetBasicIndex() const { return CalcInfo.InfoWhenAsAttachSymbol.SourceIndex; }
    float GetDV() const { return CalcInfo.DV.DV; }
    bool WithLyric() const { return !CalcInfo.AttachmentsInfo.Lyrics.IsEmpty(); }
    TGPRectF GetLyricBounds() const { return CalcInfo.AttachmentsInfo.Lyrics.Bounds.Layout; }

    // Style and sizes
    TZvk4NoteMainStyle MainStyle() const { return FMainStyle; }
    TZvk4NoteSubStyle SubStyle() const { return FSubStyle; }
    const TrecZvk4NoteStyleIndex& NoteStyleIndex() const { return FNoteStyleIndex; }
    void SetMainStyle(TZvk4NoteMainStyle Value);
    void SetSubStyle(TZvk4NoteSubStyle Value);
    void SetNoteStyleIndex(const TrecZvk4NoteStyleIndex& Value);
    // The style-table entry [MainStyle][SubStyle]; nullptr for a style out of the table.
    PZvk4PureNoteStyle PureNoteStylePtr() const;
    // Zero for a style out of the table.
    TGPSizeF DigitSize() const;

    // Advance width
    float AWCoef() const { return FAWCoef; }
    void SetAWCoef(float x);
    void ZoomAWCoef(float ZoomFactor);
    float AW() const { return DigitSize().Width * FAWCoef; }
    // Leaves the coefficient unchanged while the digit width is 0.
    void SetAW(float x);
    bool AWCoefIsLocked() const;
    void SetAWCoefIsLocked(bool Value);
    float NextSymbolRefPosX() const { return FPos.X + AW(); }
    float LeftWidth() const { return -CalcInfo.Bounds_Total.Layout.X; }
    float RightWidth() const { return CalcInfo.Bounds_Total.Layout.GetRight(); }
    float RightPos_Total() const { return FPos.X + RightWidth(); }
    float RightPos_Self() { return BoundsWithPos().GetRight(); }

    // Position, colour, highlight
    const TGPPointF& Pos() const { return FPos; }
    void SetPos(const TGPPointF& Value) { FPos = Value; }
    TGPColor Color() const { return FColor; }
    void SetColor(TGPColor Value) { FColor = Value; }
    bool Highlighted() const { return FHighlighted; }
    // Marks for rebuild when the value changes; an unchanged value keeps a pending mark.
    void SetHighlighted(bool Value);
    bool NeedUpdate() const { return FNeedUpdate; }
    void SetNeedUpdate(bool Value) { FNeedUpdate = Value; }
    void UpdateColorToDefault();
    void UpdateStyleToDefault();
    void UpdateColorAndStyleToDefault();

    // Hiding
    TrecSymbolHideLevel HideLevel() const;
    void SetHideLevel(const TrecSymbolHideLevel& Value);
    bool Hided() const { return GetHided(); }

    // Bounds and ink box relative to Pos, cached until the next rebuild.
    TGPRectF Bounds();
    TGPRectF BoundsWithPos();
    TGPRectF BlackBox();
    TGPRectF BlackBoxWithPos();

    // Elements
    int ElementsCount() const { return FElementList ? int(FElementList->size()) : 0; }
    // Nullptr outside 0..count-1.
    TZvk4SymbolElement* ReadElement(int Index) const;
    TZvk4SymbolElement* Elements(int Index) const { return ReadElement(Index); }
    TZvk4SymbolPathItems GetSymbolPathes() const;
    void AddElement(PZvk4SymbolElement AElement);
    void AddElement_FillPath(const PGPGraphicsPath& APath);
    // Fills APath itself, not a copy: for paths that stay as they are, such as cached glyphs.
    void AddElement_SharedFillPath(const PGPGraphicsPath& APath);
    void AddElementsFromSymbolPathes(const TZvk4SymbolPathItems& ASymbolPathes);
    // From a list about to go: a path only the list holds goes into its element without a copy.
    void AddElementsFromSymbolPathes(TZvk4SymbolPathItems&& ASymbolPathes);
    // One item's path, copied.
    void AddElement_FromPathItem(const TrecZvk4SymbolPathItem& AItem);
    void ClearElement();
    // The element list, to be held by another symbol drawn alike (nullptr without elements).
    const PZvk4SymbolElementList& ShareElements() const { return FElementList; }
    // Holds AList instead of elements of its own; adding an element later copies the list.
    void SetSharedElements(const PZvk4SymbolElementList& AList);
    // As above, with the black box the list was measured to (BlackBox() of a symbol holding it).
    void SetSharedElements(const PZvk4SymbolElementList& AList, const TGPRectF& ABlackBox);

    // Rebuilds the elements when marked (or always with bForce).
    void Update(bool bForce);
    // The screen colours for the current highlight, hide and run-time state.
    TrecZvk4SymbolDrawColors GetDrawColors() const;
    // The one replay of the symbol onto a device: at Pos, element coordinates scaled by
    // (ScaleX, ScaleY) about the origin, with the editing marks the device's traits ask for.
    void Replay(IZvk4DrawDevice& ADevice, float ScaleX = 1.0f, float ScaleY = 1.0f);
    // Replay onto the graphics.
    void Draw(IGPGraphics* g, float ScaleX = 1.0f, float ScaleY = 1.0f);
    // Replay onto the current PDF page, if one is being written.
    void DrawToPDF();

    bool bWithinSymbolEditStatus = false;
    bool bWithinAttachBranch = false;
    bool bWithinAttachBranchAndForceSubStyle = false;
    TrecZvk4ABCAttachmentsInfoWithinSectionVoice ABCAttachmentsInfo;
    TrecZvk4SymbolCalcInfo CalcInfo;

protected:
    TZvk4Symbol();
    // The creation steps that need the kind: the subclass constructor calls it last with its
    // record (colour, record copy, advance width).
    void CreateFromRec(const void* APSymbolRec);

    // The record's own colour for kinds that have one.
    virtual bool GetRecordColor(TGPColor& AColor) const
    {
        (void)AColor;
        return false;
    }
    // Hidden state; arcs and attach branches answer from their records.
    virtual bool GetHided() const;
    // Path of the chord-name backing of an attached chord name, centred and transformed.
    virtual PGPGraphicsPath CreateChordNameBackingPath() const { return nullptr; }
    // Replaces the cached layout bounds until the next rebuild (an attached glyph text takes
    // only its ink).
    void SetCachedBounds(const TGPRectF& ABounds) { FBounds = ABounds; }
    // Note spacing: recompute the right-line or right-dot spacing for the current AWCoef (or
    // zoom it); true when the note has either.
    virtual bool Note_AutoSetSpacing() { return false; }
    virtual bool Note_ZoomSpacing(float ZoomFactor)
    {
        (void)ZoomFactor;
        return false;
    }
    // Note: copy locked right-line spacings into the note record.
    virtual void Note_SetRightLineSpacingCoefArray(const TRightLineSpacingCoefArray& AArray) { (void)AArray; }

private:
    void DrawElementsInColor(IZvk4DrawDevice& ADevice, TGPColor AColor) const;

    bool FHideForNonBasicSymbol = false;
    TGPPointF FPos;
    TGPColor FColor = 0;
    bool FHighlighted = false;
    float FAWCoef = 0.0f;
    TZvk4NoteMainStyle FMainStyle = 0;
    TZvk4NoteSubStyle FSubStyle = nssNormal;
    TrecZvk4NoteStyleIndex FNoteStyleIndex;
    bool FNeedUpdate = false;
    TGPRectF FBounds;
    TGPRectF FBlackBox;
    // The elements, never changed while another symbol holds the list too.
    const TZvk4SymbolElementList& ElementList() const;

    PZvk4SymbolElementList FElementList;
};

// Width or height not above the single-precision epsilon: the "not computed" mark of the caches.
bool Symbol_RectIsEmptyArea(const TGPRectF& ARect);
