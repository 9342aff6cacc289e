/*
 * Keeps one text piece in escaped document form and turns it into list text or a placed outline.
 * Text_ABC is written out unchanged by ToABCText, while drawing and character tests decode it
 * through GetText on each call. Code that changes the decoded text has to go back through
 * EscapeText before storing it.
 */
#include "symbols/TrecZvk4AttachExtendDataItem.h"

#include "abcscanner/ZvkABCEscapes.h"
#include "abcscanner/ZvkABCScanner.h"
#include "foundation/TQXGDIPlusPath.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "platform/IGPMatrix.h"

#include <cmath>

namespace {

// Offsets and scales beyond these draw nothing: no figure of that size belongs on a page, and
// the record's transform multiplies on top of the item's.
constexpr float cMaxOffset = 10000.0f;
constexpr float cMaxScale = 1000.0f;

// NaN and infinities fail, and the limit applies to the absolute value: with cMaxOffset, -10000
// passes and -10000.5 does not.
bool Usable(float AValue, float ALimit)
{
    return std::isfinite(AValue) && std::fabs(AValue) <= ALimit;
}

} // namespace

void TrecZvk4AttachExtendDataItem::Initialize(const QString& AText_ABC, const TGPPointF& APos,
                                              const TrecZvk4SymbolTransform2& ATransform)
{
    Text_ABC = AText_ABC;
    Pos = APos;
    Transform = ATransform;
}

void TrecZvk4AttachExtendDataItem::SetToDefault()
{
    Text_ABC.clear();
    Pos = TGPPointF(0.0f, 0.0f);
    Transform.SetToDefault();
}

QString TrecZvk4AttachExtendDataItem::GetText() const
{
    return ABC_UnescapeText(Text_ABC);
}

bool TrecZvk4AttachExtendDataItem::IsSingleChar(char16_t& AUnicode) const
{
    AUnicode = 0;
    const QString text = GetText();
    // A character outside the 16-bit range is stored as a surrogate pair, has size 2 and so does
    // not count as single.
    if (text.size() != 1)
        return false;
    AUnicode = text.at(0).unicode();
    return true;
}

void TrecZvk4AttachExtendDataItem::SetUnicode(char16_t NewValue)
{
    const QString text = GetText();
    if (text.isEmpty())
        return;
    // Kept in the document form: a decoded text would lose a backslash, comma or brace on the
    // next read.
    Text_ABC = EscapeText(QString(QChar(NewValue)) + text.mid(1));
}

QString TrecZvk4AttachExtendDataItem::ToABCText(bool bWithDaKuoHao) const
{
    QString p;
    // Text 12 at (0, 0) becomes "0.00, 0.00, 12"; without the zeros the reader would take 12 as an
    // x position. Offsets are rounded to two decimals, so 0.004 is written as 0.00.
    if (Pos.X != 0.0f || Pos.Y != 0.0f || TextReadsAsNumber(Text_ABC))
        p = QString::number(Pos.X, 'f', 2) + QStringLiteral(", ") + QString::number(Pos.Y, 'f', 2);
    const QString r = Transform.ToABCText(false);
    QString s = Text_ABC;
    if (!p.isEmpty())
        s = p + QStringLiteral(", ") + s;
    if (!r.isEmpty())
        s += QStringLiteral(", ") + r;
    return bWithDaKuoHao ? QLatin1Char('{') + s + QLatin1Char('}') : s;
}

PGPGraphicsPath TrecZvk4AttachExtendDataItem::ToPath(TGPRectF& Bounds, bool bOnlyCalc) const
{
    Bounds = TGPRectF(0.0f, 0.0f, 0.0f, 0.0f);
    if (IsInvalid() || !Usable(Pos.X, cMaxOffset) || !Usable(Pos.Y, cMaxOffset) || !Usable(Transform.Sx, cMaxScale)
        || !Usable(Transform.Sy, cMaxScale) || !std::isfinite(Transform.Rotate.Angle))
        return nullptr;
    PGPGraphicsPath path;
    TGPRectF box;
    // Laid out at the origin so that scaling and rotation act about the text's left-top corner and
    // leave Pos itself untouched.
    FontUsage_GetCachedTextPath_AtPos(fuCore, GetText(), TGPPointF(0.0f, 0.0f), path, bOnlyCalc, box, rpLeftTop);
    const PGPMatrix matrix = Transform.GetMatrix();
    Bounds = TQXGDIPlusPath::GetNewBoundsAfterTransform(box, matrix.get());
    Bounds.X += Pos.X;
    Bounds.Y += Pos.Y;
    // Bounds is already final here, so a call that yields no path still measures the item.
    if (!path)
        return nullptr;
    // The same order as for the box above: transform, then move. Swapped, the transform would act
    // on Pos too and the path would leave its Bounds.
    TQXGDIPlusPath::PathTransform(path, matrix.get());
    TQXGDIPlusPath::PathTranslate(path, Pos);
    return path;
}

QString TrecZvk4AttachExtendDataItem::EscapeText(const QString& APlainText)
{
    // The backslash is in the set because it opens an escape itself, so a bare one would be lost
    // on decoding.
    static const QString structural = QStringLiteral(",{}\\");
    QString result;
    for (const QChar c : APlainText)
        result += ABC_CharToEscapedText(c, true, structural.contains(c), false);
    return result;
}

bool TrecZvk4AttachExtendDataItem::TextReadsAsNumber(const QString& AText)
{
    float value = 0.0f;
    int end = -1;
    // Must stay in step with the list reader's number test, which calls the same parser with the
    // same last argument. If they differed, numeric text could be written without the position
    // that protects it.
    return !AText.isEmpty() && ABC_Scan_ParseFloat(AText, TQXRange::Create(0, int(AText.size())), value, end, true);
}
