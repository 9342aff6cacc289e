#pragma once

#include "document/TrecZvk4SymbolAttachBranch.h"
#include "symbols/TZvk4Symbol.h"
#include "symbols/TrecZvk4AttachBufferItem.h"

#include <QString>

// A temporary voice on the score: an attachment that draws its own small score, built from
// its record's voice and lyric texts, transformed by the record and placed at its offset.
class TZvk4SymbolAttachBranch : public TZvk4Symbol, public IZvk4AttachmentsOcupy
{
public:
    // Line breaks of both texts become spaces; the record starts with the normal sub style
    // forced and scale 1.
    TZvk4SymbolAttachBranch(const QString& ABCText_Voice, const QString& ABCText_Lyrics);
    // A branch of the ".Attachments" section: the item's whole record.
    explicit TZvk4SymbolAttachBranch(const TrecZvk4SymbolAttachBranch& ARec);
    ~TZvk4SymbolAttachBranch() override;

    TGPRectF CalcBounds() override { return SymbolRec.GetBounds(); }
    void BuildElements() override;
    void* GetSymbolRecPtr() override { return &SymbolRec; }
    // The texts and settings; the copy builds its own parsed voice.
    void SymbolRec_CopyFrom(const void* APSymbolRec) override;
    TZvk4SymbolType GetSymbolType() const override { return sbstAttachBranch; }
    // The branch's note styles come from its record and the document options only.
    void SymbolRec_SetNoteStyleIndex(const TrecZvk4NoteStyleIndex&) override {}
    void SymbolRec_SetMainStyle(TZvk4NoteMainStyle) override {}
    void SymbolRec_SetSubStyle(TZvk4NoteSubStyle) override {}
    bool IsAutoColor() const override { return SymbolRec.bAutoColor; }

    QString ABCText() const { return SymbolRec.GetABCText_Voice(); }
    bool AutoAlign() const { return SymbolRec.bAutoAlign; }
    void SetAutoAlign(bool Value) { SymbolRec.bAutoAlign = Value; }
    TZvk4AttachmentsOcupyTypes GetOcupy() const override { return SymbolRec.Ocupy; }
    void SetOcupy(TZvk4AttachmentsOcupyTypes Value) { SymbolRec.Ocupy = Value; }

    // Forwards to the record.
    TrecZvk4AttachBranchData* GetDataPtr(bool bForceUpdateData) { return SymbolRec.GetDataPtr(bForceUpdateData); }
    TGPPointF GetBasicSymbolRefPt(int ABasicIndex) { return SymbolRec.GetBasicSymbolRefPt(ABasicIndex); }
    int GetBasicSymbolCount_WithRightline() { return SymbolRec.GetBasicSymbolCount_WithRightline(); }
    bool Basic_GetSymbolIndexAndRightlineIndex_FromIndexWithRightline(
        int AIndexWithRightline, TrecZvk4NormalIndexAndRightlineIndex& ANormalIndexAndRightlineIndex)
    {
        return SymbolRec.Basic_GetSymbolIndexAndRightlineIndex_FromIndexWithRightline(AIndexWithRightline,
                                                                                     ANormalIndexAndRightlineIndex);
    }
    void UpdateAutoAlignInfo(const TrecSymbolAutoAlignInfo& AAutoAlignInfo)
    {
        SymbolRec.UpdateAutoAlignInfo(AAutoAlignInfo);
    }

    bool GetSymbolIsHided() const { return SymbolRec.bHide; }
    // Page x of the edit cursor: the branch's left edge at home (-1), else right of the symbol
    // or dash the position names; the branch's x when it names none.
    float GetCursorX_FromEditPos(int ASymbolPos_WithRightline);

    TrecZvk4SymbolAttachBranch SymbolRec;

protected:
    bool GetRecordColor(TGPColor& AColor) const override;
    bool GetHided() const override { return SymbolRec.bHide; }
};
