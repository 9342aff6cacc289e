/*
 * Draws and edits a symbol that is stored as escaped text in Text_ABC and placed by Transform. The
 * text is the only stored form of the content: queries and GetPathes parse it anew through
 * GetData, and the edit methods parse, change and rewrite it through EditData. Text that does not
 * parse makes queries return false, gives no paths and is left unchanged by edits.
 */
#include "symbols/TrecZvk4SymbolAttachExtend.h"

#include "abcscanner/ZvkABCEscapes.h"
#include "foundation/TQXGDIPlusPath.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "platform/IGPMatrix.h"
#include "symbols/ZvkABCFieldValues.h"

#include <cmath>

namespace {

// As for the list's own pieces: a scale beyond this draws nothing.
constexpr float cMaxScale = 1000.0f;

// The limit applies to the size of each scale, so -2 and 1000 pass and 1001 does not. The finite
// checks keep NaN and infinities out of the matrix.
bool UsableTransform(const TrecZvk4SymbolTransform2& ATransform)
{
    return std::isfinite(ATransform.Sx) && std::isfinite(ATransform.Sy) && std::fabs(ATransform.Sx) <= cMaxScale
           && std::fabs(ATransform.Sy) <= cMaxScale && std::isfinite(ATransform.Rotate.Angle);
}

TGPColor PageForeColor()
{
    return ApplicationOptions_Current().Page.Color.NonHighlightedMode_GetColor_ForeGnd();
}

} // namespace

void TrecZvk4SymbolAttachExtend::SetToDefault()
{
    NoteStyleIndex.SetToDefault();
    Text_ABC.fill(0);
    Transform.SetToDefault();
    Ocupy = TZvk4AttachmentsOcupyTypes();
    Color = PageForeColor();
    bAutoColor = true;
}

void TrecZvk4SymbolAttachExtend::Initialize(const QString& AText_ABC, float AScaleX, float AScaleY,
                                            TZvk4AttachmentsOcupyTypes AOcupy, bool AbMirror, bool AbItalic,
                                            TZvk4RotateType ARotateType)
{
    // Resetting first means that the symbol goes back to the automatic page colour, whatever it
    // had before.
    SetToDefault();
    SetABCTextFromEscapedText(AText_ABC);
    Ocupy = AOcupy;
    Transform.Initialize(AScaleX, AScaleY, AbMirror, AbItalic, ARotateType, 0.0f);
}

void TrecZvk4SymbolAttachExtend::Initialize(char16_t AUnicode, float AScaleX, float AScaleY,
                                            TZvk4AttachmentsOcupyTypes AOcupy)
{
    // A digit alone would read as a position: it goes in its own braces with the position written.
    TrecZvk4AttachExtendDataItem item;
    item.Initialize(TrecZvk4AttachExtendDataItem::EscapeText(QString(QChar(AUnicode))), TGPPointF(0.0f, 0.0f),
                    TrecZvk4SymbolTransform2());
    const QString text = TrecZvk4AttachExtendDataItem::TextReadsAsNumber(item.Text_ABC) ? item.ToABCText(true)
                                                                                       : item.Text_ABC;
    // These outer braces enclose the whole list; a text that reads as a number already has a pair
    // of its own inside them.
    Initialize(QLatin1Char('{') + text + QLatin1Char('}'), AScaleX, AScaleY, AOcupy, false, false, rtNone);
}

void TrecZvk4SymbolAttachExtend::SetABCTextFromEscapedText(const QString& AEscapedText)
{
    ABC_StrToCharArray2(AEscapedText, Text_ABC);
}

bool TrecZvk4SymbolAttachExtend::GetData(TrecZvk4AttachExtendData& Value) const
{
    const QString text = GetABCText();
    int end = -1;
    return ABC_Parse_AttachExtendData(text, TQXRange::Create(0, int(text.size())), Value, end);
}

bool TrecZvk4SymbolAttachExtend::IsSingleChar(char16_t& AUnicode) const
{
    // Set before parsing, so the caller gets 0 when the text cannot be read.
    AUnicode = 0;
    TrecZvk4AttachExtendData data;
    return GetData(data) && data.IsSingleChar(AUnicode);
}

bool TrecZvk4SymbolAttachExtend::IsBrace_ZhiKuoHao() const
{
    TrecZvk4AttachExtendData data;
    return GetData(data) && data.IsBrace_ZhiKuoHao();
}

bool TrecZvk4SymbolAttachExtend::IsLineSymbol(bool& bVert) const
{
    bVert = false;
    char16_t c = 0;
    return IsSingleChar(c) && c == cLineChar;
}

// Runs one change on the parsed data. AEdit returns whether the change took place, and the text is
// written back only if both the parse and the change succeed, so a refused edit leaves the stored
// text exactly as it was.
template <class TEdit>
bool TrecZvk4SymbolAttachExtend::EditData(TEdit AEdit)
{
    TrecZvk4AttachExtendData data;
    if (!GetData(data) || !AEdit(data))
        return false;
    SetABCTextFromEscapedText(data.ToABCText(true));
    return true;
}

void TrecZvk4SymbolAttachExtend::SetUnicode(char16_t NewValue)
{
    EditData([NewValue](TrecZvk4AttachExtendData& AData) {
        AData.SetUnicode(NewValue);
        // Always true, so the new character is written back whenever the text could be parsed.
        return true;
    });
}

bool TrecZvk4SymbolAttachExtend::EditFirstChar_Change(char16_t NewUnicode)
{
    return EditData([NewUnicode](TrecZvk4AttachExtendData& AData) { return AData.EditFirstChar_Change(NewUnicode); });
}

bool TrecZvk4SymbolAttachExtend::EditFirstChar_Next()
{
    return EditData([](TrecZvk4AttachExtendData& AData) { return AData.EditFirstChar_Next(); });
}

bool TrecZvk4SymbolAttachExtend::EditFirstChar_Prev()
{
    return EditData([](TrecZvk4AttachExtendData& AData) { return AData.EditFirstChar_Prev(); });
}

TGPColor TrecZvk4SymbolAttachExtend::GetColor() const
{
    return bAutoColor ? PageForeColor() : Color;
}

TZvk4SymbolPathItems TrecZvk4SymbolAttachExtend::GetPathes(TGPRectF& Bounds, TGPRectF& BlackBox, bool bOnlyCalc) const
{
    // Cleared first, so both boxes are empty when the text does not parse.
    Bounds = TGPRectF(0.0f, 0.0f, 0.0f, 0.0f);
    BlackBox = Bounds;
    TrecZvk4AttachExtendData data;
    if (!GetData(data))
        return {};
    return CreatePathes_Extend(data, Transform, Bounds, BlackBox, bOnlyCalc);
}

QString TrecZvk4SymbolAttachExtend::ToABCText() const
{
    const QString text = GetABCText();
    // An occupancy or a colour of its own calls for the long form, in which the transform is
    // written even if it is the default, so that later fields keep their positions. Otherwise a
    // default transform leaves the bare text, and another one is added after a comma.
    if (!Ocupy.IsEmpty() || !bAutoColor)
        return QStringLiteral("%1, %2, %3, %4, %5")
            .arg(text, Transform.ToABCText(true), ABC_DataToText_UDLRFlags(Ocupy.Value), ABC_DataToText_Color(Color),
                 ABC_DataToText_Boolean(bAutoColor));
    if (Transform.IsDefault())
        return text;
    return text + QStringLiteral(", ") + Transform.ToABCText(true);
}

TZvk4SymbolPathItems CreatePathes_Extend(const TrecZvk4AttachExtendData& AData,
                                         const TrecZvk4SymbolTransform2& ATransform, TGPRectF& Bounds,
                                         TGPRectF& BlackBox, bool bOnlyCalc)
{
    TZvk4SymbolPathItems pathes;
    Bounds = TGPRectF(0.0f, 0.0f, 0.0f, 0.0f);
    BlackBox = Bounds;
    // Tested before any path is made, so an unusable scale or angle leaves both boxes empty.
    if (!UsableTransform(ATransform))
        return pathes;
    TGPRectF bounds;
    // The lower-case bounds is the box before the transform; the caller's Bounds is derived from
    // it below.
    const PGPGraphicsPath path = AData.ToPath(bounds, bOnlyCalc);
    const PGPMatrix matrix = ATransform.GetMatrix();
    Bounds = TQXGDIPlusPath::GetNewBoundsAfterTransform(bounds, matrix.get());
    // Stands in for the outline's box when there is no path to measure.
    BlackBox = Bounds;
    if (!path)
        return pathes;
    // The path is changed in place and must be transformed before it is measured: BlackBox is the
    // box of the outline as drawn, while Bounds comes from the box that ToPath reported.
    TQXGDIPlusPath::PathTransform(path, matrix.get());
    BlackBox = path->GetBounds();
    SymbolPathes_SetFill(path, pathes);
    return pathes;
}
