#pragma once

#include "symbols/TZvk4SymbolWithRec.h"
#include "symbols/TrecZvk4AttachBufferItem.h"
#include "symbols/TrecZvk4AttachExtendData.h"
#include "symbols/TrecZvk4SymbolAttachExtend.h"

#include <QString>

// An extend symbol of the attachments section (accordion chord types, repeat dots, brackets,
// special signs). Its list is read once per change of the record's text, not on every query:
// the repeat and rules checks ask every extend symbol of the score.
class TZvk4SymbolAttachExtend : public TZvk4SymbolWithRec<TrecZvk4SymbolAttachExtend>, public IZvk4AttachmentsOcupy
{
public:
    explicit TZvk4SymbolAttachExtend(const TrecZvk4SymbolAttachExtend& ARec);

    // The transformed glyph boxes across, the ink up and down.
    TGPRectF CalcBounds() override;
    void BuildElements() override;
    TZvk4SymbolType GetSymbolType() const override { return sbstAttachExtend; }
    void SymbolRec_SetNoteStyleIndex(const TrecZvk4NoteStyleIndex& Value) override { FRec.NoteStyleIndex = Value; }
    void SymbolRec_SetMainStyle(TZvk4NoteMainStyle Value) override { FRec.NoteStyleIndex.MainStyle = Value; }
    void SymbolRec_SetSubStyle(TZvk4NoteSubStyle Value) override { FRec.NoteStyleIndex.SubStyle = Value; }
    bool IsAutoColor() const override { return FRec.bAutoColor; }

    TZvk4AttachmentsOcupyTypes GetOcupy() const override { return FRec.Ocupy; }
    void SetOcupy(TZvk4AttachmentsOcupyTypes Value) { FRec.Ocupy = Value; }
    QString ABCText() const { return FRec.GetABCText(); }

    bool IsSingleChar(char16_t& AUnicode) const;
    bool IsBrace_ZhiKuoHao() const;
    // The horizontal line glyph alone, ALength the width of the bounds (0 when not a line);
    // bVert tells whether the bounds are taller than wide.
    bool IsLineSymbol(bool& bVert, float& ALength);
    // The four accordion chord-type glyphs: "大", "小", "7", "七"; otherwise false and "无".
    bool IsShouFengQinChordType(QString& aType) const;

protected:
    bool GetRecordColor(TGPColor& AColor) const override;

private:
    // The parsed list of the record's current text; nullptr when it does not parse.
    const TrecZvk4AttachExtendData* Data() const;
    TZvk4SymbolPathItems GetPathes(TGPRectF& Bounds, TGPRectF& BlackBox, bool bOnlyCalc) const;

    mutable QString FDataText;
    mutable bool FbDataRead = false;
    mutable bool FbDataValid = false;
    mutable TrecZvk4AttachExtendData FData;
};
