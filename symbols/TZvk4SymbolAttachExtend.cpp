/*
 * Draws an extend symbol from the list parsed out of its record's text and answers which special
 * sign that list is. Drawing, measuring and the queries all go through Data(), which parses again
 * when the text differs from the one last read. A text that does not parse gives no paths, empty
 * rectangles and negative answers.
 */
#include "symbols/TZvk4SymbolAttachExtend.h"

#include "foundation/Zvk4Geometry.h"

#include <QStringView>

#include <algorithm>

TZvk4SymbolAttachExtend::TZvk4SymbolAttachExtend(const TrecZvk4SymbolAttachExtend& ARec)
{
    CreateFromRec(ARec);
}

const TrecZvk4AttachExtendData* TZvk4SymbolAttachExtend::Data() const
{
    // Compared with the text last read rather than hooked to the setters: the record can also be
    // written through its pointer.
    const auto zero = std::find(FRec.Text_ABC.begin(), FRec.Text_ABC.end(), u'\0');
    // The text ends at the first zero character, or at the end of the buffer when there is none.
    const QStringView text(FRec.Text_ABC.data(), zero - FRec.Text_ABC.begin());
    // The flag forces the first parse, as an empty text would otherwise already equal the unset
    // FDataText.
    if (!FbDataRead || text != FDataText)
    {
        FDataText = text.toString();
        int end = -1;
        FbDataValid = ABC_Parse_AttachExtendData(FDataText, TQXRange::Create(0, int(FDataText.size())), FData, end);
        // Set after a failed parse too, so a bad text is not tried again until it changes.
        FbDataRead = true;
    }
    // The pointer leads into this symbol's own FData, which a later call overwrites once the text
    // has changed.
    return FbDataValid ? &FData : nullptr;
}

TZvk4SymbolPathItems TZvk4SymbolAttachExtend::GetPathes(TGPRectF& Bounds, TGPRectF& BlackBox, bool bOnlyCalc) const
{
    Bounds = TGPRectF(0.0f, 0.0f, 0.0f, 0.0f);
    BlackBox = Bounds;
    const TrecZvk4AttachExtendData* data = Data();
    if (!data)
        return {};
    return CreatePathes_Extend(*data, FRec.Transform, Bounds, BlackBox, bOnlyCalc);
}

TGPRectF TZvk4SymbolAttachExtend::CalcBounds()
{
    TGPRectF bounds;
    TGPRectF blackBox;
    // Built elements already hold the ink; the glyph boxes alone give the width.
    GetPathes(bounds, blackBox, ElementsCount() > 0);
    if (ElementsCount() > 0)
        blackBox = BlackBox();
    // Glyph boxes from X -5 with width 10 and ink from Y -3 with height 6 give the bounds (-5, -3,
    // 10, 6).
    return TGPRectF(bounds.X, blackBox.Y, bounds.Width, blackBox.Height);
}

void TZvk4SymbolAttachExtend::BuildElements()
{
    TGPRectF bounds;
    TGPRectF blackBox;
    AddElementsFromSymbolPathes(GetPathes(bounds, blackBox, false));
}

bool TZvk4SymbolAttachExtend::GetRecordColor(TGPColor& AColor) const
{
    AColor = FRec.GetColor();
    return true;
}

bool TZvk4SymbolAttachExtend::IsSingleChar(char16_t& AUnicode) const
{
    // Cleared first, so a text that does not parse leaves 0 and no old character.
    AUnicode = 0;
    const TrecZvk4AttachExtendData* data = Data();
    return data && data->IsSingleChar(AUnicode);
}

bool TZvk4SymbolAttachExtend::IsBrace_ZhiKuoHao() const
{
    const TrecZvk4AttachExtendData* data = Data();
    return data && data->IsBrace_ZhiKuoHao();
}

bool TZvk4SymbolAttachExtend::IsLineSymbol(bool& bVert, float& ALength)
{
    char16_t c = 0;
    const bool bLine = IsSingleChar(c) && c == TrecZvk4SymbolAttachExtend::cLineChar;
    const TGPRectF b = Bounds();
    // The width counts as the length even when the bounds are taller than wide.
    ALength = bLine ? b.Width : 0.0f;
    bVert = RectF_IsVert(b);
    return bLine;
}

bool TZvk4SymbolAttachExtend::IsShouFengQinChordType(QString& aType) const
{
    char16_t c = 0;
    if (IsSingleChar(c))
    {
        switch (c)
        {
        case 0xF250: aType = QStringLiteral("大"); return true;
        case 0xF251: aType = QStringLiteral("小"); return true;
        case 0xF252: aType = QStringLiteral("7"); return true;
        case 0xF253: aType = QStringLiteral("七"); return true;
        default: break;
        }
    }
    aType = QStringLiteral("无");
    return false;
}
