#pragma once

#include "platform/IGPGraphicsPath.h"
#include "symbols/TZvk4SymbolWithRec.h"
#include "symbols/TrecZvk4SymbolQRCode.h"

#include <QString>

#include <cstdint>
#include <vector>

// The dark and light modules of a QR code, row by row.
struct TrecZvk4QRCodeMatrix
{
    int Size = 0;
    std::vector<std::uint8_t> Modules; // Size x Size, 1 for dark

    bool IsDark(int ARow, int AColumn) const { return Modules[std::size_t(ARow) * std::size_t(Size) + std::size_t(AColumn)] != 0; }
};

// A QR code of a link on a page, with an optional annotation line under it.
class TZvk4SymbolQRCode : public TZvk4SymbolWithRec<TrecZvk4SymbolQRCode>
{
public:
    explicit TZvk4SymbolQRCode(const TrecZvk4SymbolQRCode& ARec);

    TGPRectF CalcBounds() override { return FRec.GetBounds(); }
    void BuildElements() override;
    TZvk4SymbolType GetSymbolType() const override { return sbstQRCode; }
    void SymbolRec_SetNoteStyleIndex(const TrecZvk4NoteStyleIndex& Value) override { FRec.NoteStyleIndex = Value; }
    void SymbolRec_SetMainStyle(TZvk4NoteMainStyle Value) override { FRec.NoteStyleIndex.MainStyle = Value; }
    void SymbolRec_SetSubStyle(TZvk4NoteSubStyle Value) override { FRec.NoteStyleIndex.SubStyle = Value; }
    bool IsAutoColor() const override { return FRec.PrivateOptions.bAutoColor; }

    // The code and the annotation as one fill item.
    static TZvk4SymbolPathItems GetPathes(const TrecZvk4SymbolQRCodePrivateOptions& AOptions);
    // One rectangle per dark module inside R's square, which keeps a margin of 8 % of its side;
    // nullptr for an empty text, one the encoder refuses, or a side that is not positive and finite.
    static PGPGraphicsPath CreatePath_QRCode(const QString& AText, const TGPRectF& R);
    // The text (UTF-8) encoded at error-correction level L with automatic mode selection; false
    // (empty matrix) for an empty text or one the encoder refuses.
    static bool EncodeText(const QString& AText, TrecZvk4QRCodeMatrix& AMatrix);

protected:
    bool GetRecordColor(TGPColor& AColor) const override
    {
        AColor = FRec.PrivateOptions.GetColor();
        return true;
    }
};
