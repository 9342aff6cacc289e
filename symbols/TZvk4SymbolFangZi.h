#pragma once

#include "symbols/TZvk4SymbolWithRec.h"
#include "symbols/TrecZvk4SymbolFangZi.h"
#include "symbols/TrecZvk4SymbolPathItem.h"

#include <memory>

// A volta bracket of the voice: "1." over the measures of the first ending. Built with its
// top-left corner on the origin; a right part (the continuation on the next line) has its
// top-right corner there and no label.
class TZvk4SymbolFangZi : public TZvk4SymbolWithRec<TrecZvk4SymbolFangZi>
{
public:
    explicit TZvk4SymbolFangZi(const TrecZvk4SymbolFangZi& ARec);
    static std::unique_ptr<TZvk4SymbolFangZi> Create_Full(float ALength_Full, const QString& AText, float AHeight);
    static std::unique_ptr<TZvk4SymbolFangZi> Create_Left(float ALength_Left, const QString& AText, float AHeight);
    static std::unique_ptr<TZvk4SymbolFangZi> Create_Right(float ALength_Right, float AHeight);

    // The label (decoded) and the bracket lines; with bOnlyCalc only the bounds.
    // With bShareLabel the label's path is the font's cached one, which must not be changed.
    static TZvk4SymbolPathItems CreatePath_FangZi(const TrecZvk4SymbolFangZi& ARec, TGPRectF& Bounds, bool bOnlyCalc,
                                                  bool bShareLabel = false);

    TGPRectF CalcBounds() override { return FBounds; }
    void BuildElements() override;
    TZvk4SymbolType GetSymbolType() const override { return sbstFangZi; }
    void SymbolRec_SetNoteStyleIndex(const TrecZvk4NoteStyleIndex& Value) override { FRec.NoteStyleIndex = Value; }
    void SymbolRec_SetMainStyle(TZvk4NoteMainStyle Value) override { FRec.NoteStyleIndex.MainStyle = Value; }
    void SymbolRec_SetSubStyle(TZvk4NoteSubStyle Value) override { FRec.NoteStyleIndex.SubStyle = Value; }

    bool IsFull() const { return FRec.ContinueStyle == lscsFull; }
    bool IsLeft() const { return FRec.ContinueStyle == lscsLeft; }
    bool IsRight() const { return FRec.ContinueStyle == lscsRight; }
    // Where the volta starts: a right part's second source index, else its own.
    int HeaderBasicIndex() const;
    QString Text() const { return FRec.Text_ABC; }

private:
    TGPRectF FBounds;
};
