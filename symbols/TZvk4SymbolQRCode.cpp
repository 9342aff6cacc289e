/*
 * Encodes a link as a matrix of dark and light modules and draws it as rectangles in one path,
 * with an optional annotation added below. BuildElements passes the private options to GetPathes,
 * which calls CreatePath_QRCode and through it EncodeText. The steps are static and work from
 * their arguments alone, apart from the music font and the destination graphics used for the
 * annotation.
 */
#include "symbols/TZvk4SymbolQRCode.h"

#include "foundation/TQXGDIPlusPath.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "symbols/TZvk4MusicFont.h"

#include <qrencode.h>

#include <cmath>

TZvk4SymbolQRCode::TZvk4SymbolQRCode(const TrecZvk4SymbolQRCode& ARec)
{
    CreateFromRec(ARec);
}

void TZvk4SymbolQRCode::BuildElements()
{
    AddElementsFromSymbolPathes(GetPathes(FRec.PrivateOptions));
}

bool TZvk4SymbolQRCode::EncodeText(const QString& AText, TrecZvk4QRCodeMatrix& AMatrix)
{
    // The matrix is emptied first, so every false return leaves Size at 0.
    AMatrix = TrecZvk4QRCodeMatrix();
    if (AText.isEmpty())
        return false;
    const QByteArray utf8 = AText.toUtf8();
    // Version 0 lets the encoder choose the symbol size from the length of the text. The named
    // byte array keeps the characters alive during the call.
    QRcode* code = QRcode_encodeString(utf8.constData(), 0, QR_ECLEVEL_L, QR_MODE_8, 1);
    if (!code)
        return false;
    if (code->width > 0)
    {
        AMatrix.Size = code->width;
        const std::size_t n = std::size_t(code->width) * std::size_t(code->width);
        AMatrix.Modules.resize(n);
        // The encoder packs several flags into each byte and the lowest bit marks a dark module,
        // so the rest is masked off. The copy has to be finished before QRcode_free.
        for (std::size_t i = 0; i < n; ++i)
            AMatrix.Modules[i] = code->data[i] & 1;
    }
    QRcode_free(code);
    return AMatrix.Size > 0;
}

PGPGraphicsPath TZvk4SymbolQRCode::CreatePath_QRCode(const QString& AText, const TGPRectF& R)
{
    // A side that is not a positive, finite length (a mistyped size) gives no code.
    if (!(R.Width > 0.0f) || !std::isfinite(R.Width) || !std::isfinite(R.X) || !std::isfinite(R.Y))
        return nullptr;
    TrecZvk4QRCodeMatrix matrix;
    if (!EncodeText(AText, matrix))
        return nullptr;
    // The square is taken from the width alone; the height of R is not used. A side of 50 leaves a
    // margin of 4 and an area of 42, so a matrix of 21 modules gets modules of 2 by 2.
    const float margin = 0.08f * R.Width;
    const TGPRectF area(R.X + margin, R.Y + margin, R.Width - 2.0f * margin, R.Width - 2.0f * margin);
    const float w = area.Width / float(matrix.Size), h = area.Height / float(matrix.Size);
    PGPGraphicsPath path = IGPGraphicsPath::Create(FillModeWinding);
    for (int row = 0; row < matrix.Size; ++row)
        for (int column = 0; column < matrix.Size; ++column)
            if (matrix.IsDark(row, column))
                path->AddRectangle(TGPRectF(area.X + float(column) * w, area.Y + float(row) * h, w, h));
    return path;
}

TZvk4SymbolPathItems TZvk4SymbolQRCode::GetPathes(const TrecZvk4SymbolQRCodePrivateOptions& AOptions)
{
    TZvk4SymbolPathItems pathes;
    const TGPRectF B = AOptions.GetBounds();
    // The record holds the link as plain text: the page-section reader decodes its escapes.
    PGPGraphicsPath path = CreatePath_QRCode(AOptions.GetLink(), B);
    // The annotation lies directly under the square, in a strip 0.15 of its side high: 6 for a
    // side of 40. Without the music font it is left out.
    if (AOptions.HasAnnotation() && gZvk4MusicFont)
    {
        const TGPRectF textRect(B.X, B.Y + B.Width, B.Width, 0.15f * B.Width);
        const PGPGraphicsPath text = TQXGDIPlusPath::CreateTextPath_Horz_WithLimitRect(
            DocOptions_GetDestGraphics(), gZvk4MusicFont->GetFont(fuDefault), AOptions.GetAnnotation(), textRect);
        TQXGDIPlusPath::PathAdd(path, text, false, false);
    }
    if (path)
        SymbolPathes_SetFill(path, pathes);
    return pathes;
}
