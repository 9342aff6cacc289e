#pragma once

#include "symbols/TZvk4SymbolWithRec.h"
#include "symbols/TrecZvk4AttachBufferItem.h"
#include "symbols/TrecZvk4SymbolAttachBrace.h"

// The bracket or brace of the attachments section that joins the parts of a system.
class TZvk4SymbolAttachBrace : public TZvk4SymbolWithRec<TrecZvk4SymbolAttachBrace>, public IZvk4AttachmentsOcupy
{
public:
    explicit TZvk4SymbolAttachBrace(const TrecZvk4SymbolAttachBrace& ARec);

    TGPRectF CalcBounds() override { return FRec.GetBounds(); }
    void BuildElements() override;
    TZvk4SymbolType GetSymbolType() const override { return sbstAttachBrace; }
    void SymbolRec_SetNoteStyleIndex(const TrecZvk4NoteStyleIndex& Value) override { FRec.NoteStyleIndex = Value; }
    void SymbolRec_SetMainStyle(TZvk4NoteMainStyle Value) override { FRec.NoteStyleIndex.MainStyle = Value; }
    void SymbolRec_SetSubStyle(TZvk4NoteSubStyle Value) override { FRec.NoteStyleIndex.SubStyle = Value; }
    bool IsAutoColor() const override { return FRec.bAutoColor; }

    TZvk4AttachmentsOcupyTypes GetOcupy() const override { return FRec.Ocupy; }
    void SetOcupy(TZvk4AttachmentsOcupyTypes Value);

    TZvk4AttachBraceStyle Style() const { return FRec.Style; }
    TZvk4AttachBraceDirection Direction() const { return FRec.Direction; }
    float Length() const { return FRec.BracketLength; }
    float ExtraLineLength() const { return FRec.GetExtraLineLength(); }
    float TotalLength() const { return FRec.GetTotalLength(); }
    bool WithExtraLine() const { return FRec.HasExtraline(); }
    float GetThickLineOffsetX() const { return FRec.GetThickLineOffsetX(); }

    // The straight bracket with its thick line and, when AExtractLineLength > 0, its extra line.
    static PGPGraphicsPath GetBracketPath(float ABracketLength, float ABracketWidth, float AThicklineOffsetX,
                                          float AThicklineWidth, float AExtractLineLength,
                                          float& GapBetweenBarlineAndTop);
    // Where a system barline starts below the top of a default straight bracket; 0 for braces.
    static float GetGapBetweenBarlineAndTop(bool bStyleIsZhiKuoHao);

protected:
    bool GetRecordColor(TGPColor& AColor) const override;
};
