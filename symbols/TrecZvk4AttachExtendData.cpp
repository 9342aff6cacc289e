/*
 * Reads a braced list of text pieces into items, edits its first character, writes the list back
 * and joins its outlines into one path. Parsing collects into a local list that reaches the caller
 * only when every piece has read and at least one was kept. Edits work on the decoded text and
 * escape it again before storing, which keeps the stored form readable by the parser.
 */
#include "symbols/TrecZvk4AttachExtendData.h"

#include "abcscanner/ZvkABCScanner.h"
#include "abcscanner/ZvkABCTextUtils.h"
#include "foundation/TQXGDIPlusPath.h"
#include "foundation/Zvk4Geometry.h"
#include "symbols/TZvk4MusicFont.h"
#include "symbols/ZvkABCSymbolHeader.h"

#include <cmath>

namespace {

constexpr char16_t cZhiKuoHao = 0xF0D4;

bool GlyphExists(char16_t AUnicode)
{
    // With a null gZvk4MusicFont no glyph counts as present, so the edits that ask here change
    // nothing.
    return gZvk4MusicFont && gZvk4MusicFont->CodePointExsitsForCoreFont(AUnicode);
}

// A finite number filling the part.
bool ReadNumber(const QString& AText, const TQXRange& APart, float& AValue)
{
    float v = 0.0f;
    int end = -1;
    // AValue is written only on success, so a failed read leaves the caller's value as it was.
    // That is how the scales keep their defaults.
    if (!ABC_Scan_ParseFloat(AText, APart, v, end, true) || !std::isfinite(v))
        return false;
    AValue = v;
    return true;
}

// The first part decides the layout: "3, 4, a" gives position (3, 4) and text a, while "a, 2"
// gives text a with Sx 2.
bool ReadPiece(const QString& AText, const TQXRange& ARange, TrecZvk4AttachExtendDataItem& AItem)
{
    AItem.SetToDefault();
    const QList<TQXRange> parts = ABC_Scan_SplitBySeparator(AText, ARange, QLatin1Char(','), true, true);
    // An empty piece reads as an invalid item, which the list leaves out.
    if (parts.isEmpty())
        return true;
    int next = 0;
    float x = 0.0f;
    if (ReadNumber(AText, parts.at(0), x))
    {
        float y = 0.0f;
        // A leading number commits the piece to a position, so a readable y and a text must
        // follow. "5, a" fails here, and with it the whole list.
        if (parts.size() < 3 || !ReadNumber(AText, parts.at(1), y))
            return false;
        AItem.Pos = TGPPointF(x, y);
        next = 2;
    }
    const TQXRange& text = parts.at(next);
    AItem.Text_ABC = AText.mid(text.StartIndex, text.Length);
    ++next;
    // Transform pieces in order; the first that does not read ends them.
    for (int i = 0; next < parts.size() && i < 5; ++i, ++next)
    {
        // The index i selects the field: 0 and 1 the scales, 2 mirror, 3 italic, 4 rotation. A
        // break keeps what was read so far and the piece still succeeds; parts after the fifth
        // field are not looked at.
        const TQXRange& part = parts.at(next);
        int end = -1;
        bool b = false;
        TrecZvk4Rotate rotate;
        if (i < 2)
        {
            if (!ReadNumber(AText, part, i == 0 ? AItem.Transform.Sx : AItem.Transform.Sy))
                break;
        }
        else if (i < 4)
        {
            if (!ABC_Scan_ParseBoolean(AText, part, b, end))
                break;
            (i == 2 ? AItem.Transform.bMirror : AItem.Transform.bItalic) = b;
        }
        else
        {
            // Read into a local first, so a rotation that fails or has a non-finite angle leaves
            // the transform unchanged.
            if (!ABC_ParseRotate(AText, part, rotate, end) || !std::isfinite(rotate.Angle))
                break;
            AItem.Transform.Rotate = rotate;
        }
    }
    return true;
}

} // namespace

void TrecZvk4AttachExtendData::AddItem(const TrecZvk4AttachExtendDataItem& AItem)
{
    if (!AItem.IsInvalid())
        Items.append(AItem);
}

bool TrecZvk4AttachExtendData::IsSingleChar(char16_t& AUnicode) const
{
    AUnicode = 0;
    return Items.size() == 1 && Items.first().IsSingleChar(AUnicode);
}

bool TrecZvk4AttachExtendData::IsBrace_ZhiKuoHao() const
{
    char16_t c = 0;
    return IsSingleChar(c) && c == cZhiKuoHao;
}

// Unlike EditFirstChar_Change, this does not ask whether the music font has the glyph.
void TrecZvk4AttachExtendData::SetUnicode(char16_t NewValue)
{
    if (!Items.isEmpty())
        Items.first().SetUnicode(NewValue);
}

bool TrecZvk4AttachExtendData::ReplaceFirstChar(char16_t AUnicode)
{
    // Taken without a check: callers must rule out an empty list first, as EditFirstChar_Change
    // and StepFirstChar do.
    TrecZvk4AttachExtendDataItem& item = Items.first();
    const QString text = item.GetText();
    if (text.isEmpty())
        return false;
    // The replacement is made in decoded text, so the result has to be escaped again; a bare comma
    // or brace would be taken as structure on the next read.
    item.Text_ABC = TrecZvk4AttachExtendDataItem::EscapeText(ABC_ReplaceFirstChar(text, QChar(AUnicode)));
    return true;
}

bool TrecZvk4AttachExtendData::EditFirstChar_Change(char16_t NewUnicode)
{
    if (Items.isEmpty() || !GlyphExists(NewUnicode))
        return false;
    return ReplaceFirstChar(NewUnicode);
}

bool TrecZvk4AttachExtendData::StepFirstChar(int ADelta)
{
    if (Items.isEmpty())
        return false;
    const QString text = Items.first().GetText();
    if (text.isEmpty())
        return false;
    // Stepping back stops at the start of the music font's own range U+F000.
    const int c = text.at(0).unicode() + ADelta;
    // The lower limit holds only for steps back: U+F000 with -1 is refused, while U+0041 with +1
    // may become U+0042 if the font has it. The upper limit is tested on the int, before the cast
    // could wrap 0x10000 to 0.
    if ((ADelta < 0 && c < 0xF000) || c > 0xFFFF || !GlyphExists(char16_t(c)))
        return false;
    return ReplaceFirstChar(char16_t(c));
}

bool TrecZvk4AttachExtendData::EditFirstChar_Next() { return StepFirstChar(1); }

bool TrecZvk4AttachExtendData::EditFirstChar_Prev() { return StepFirstChar(-1); }

// Bracing each piece keeps its inner commas apart from the commas between pieces.
QString TrecZvk4AttachExtendData::ToABCText(bool bWithDaKuoHao) const
{
    QStringList pieces;
    for (const TrecZvk4AttachExtendDataItem& item : Items)
        pieces.append(item.ToABCText(true));
    const QString s = pieces.join(QStringLiteral(", "));
    return bWithDaKuoHao ? QLatin1Char('{') + s + QLatin1Char('}') : s;
}

PGPGraphicsPath TrecZvk4AttachExtendData::ToPath(TGPRectF& Bounds, bool bOnlyCalc) const
{
    Bounds = TGPRectF(0.0f, 0.0f, 0.0f, 0.0f);
    PGPGraphicsPath result;
    for (const TrecZvk4AttachExtendDataItem& item : Items)
    {
        TGPRectF bounds;
        const PGPGraphicsPath path = item.ToPath(bounds, bOnlyCalc);
        // The box is counted even when the item returns no path, so Bounds can be filled while the
        // result is null.
        RectF_Union(Bounds, bounds, Bounds);
        if (path)
        {
            if (!result)
                result = path;
            else
                TQXGDIPlusPath::PathAdd(result, path, false, false);
        }
    }
    // The shift is half the width and not the distance to the centre: a union at X 2 with width 10
    // moves by -5 and ends at X -3. Path and Bounds must move by the same amount to stay aligned.
    const float dx = -0.5f * Bounds.Width;
    Bounds.X += dx;
    if (result)
        TQXGDIPlusPath::PathTranslate(result, dx, 0.0f);
    return result;
}

bool ABC_Parse_AttachExtendData(const QString& AText, const TQXRange& ARange, TrecZvk4AttachExtendData& AData,
                                int& AEndPos)
{
    // Both outputs are reset before the first check, so a failed call leaves an empty list and -1.
    AData.SetToDefault();
    AEndPos = -1;
    if (!ABC_RangeIsInText(AText, ARange) || ARange.Length <= 0 || AText.at(ARange.StartIndex) != QLatin1Char('{'))
        return false;
    TQXRange inner;
    int closePos = -1;
    if (!ABC_Scan_GetEnclosedRange(AText, ARange, QStringLiteral("{"), QStringLiteral("}"), inner, closePos)
        || inner.IsInvalidOrEmpty())
        return false;
    const QList<TQXRange> parts = ABC_Scan_SplitBySeparator(AText, inner, QLatin1Char(','), true, true);
    TrecZvk4AttachExtendData data;
    for (const TQXRange& part : parts)
    {
        TrecZvk4AttachExtendDataItem item;
        if (!ReadPiece(AText, ABC_Scan_RemoveOuterBraces(AText, part), item))
            return false;
        data.AddItem(item);
    }
    // AddItem skips empty pieces, so a list made only of them reads without error up to here and
    // then fails.
    if (data.IsEmtpy())
        return false;
    AData = data;
    AEndPos = closePos;
    return true;
}
