#pragma once

#include "foundation/TrecZvk4SymbolTransform2.h"
#include "platform/GPTypes.h"
#include "platform/IGPGraphicsPath.h"

#include <QChar>
#include <QString>

// One piece of an extend list: a text (escaped, as in the document) at an offset, transformed.
struct TrecZvk4AttachExtendDataItem
{
    QString Text_ABC;
    TGPPointF Pos{0.0f, 0.0f};
    TrecZvk4SymbolTransform2 Transform;

    void Initialize(const QString& AText_ABC, const TGPPointF& APos, const TrecZvk4SymbolTransform2& ATransform);
    void SetToDefault();
    bool IsInvalid() const { return Text_ABC.isEmpty(); }
    // The text with its escapes decoded.
    QString GetText() const;
    void SetText(const QString& NewValue) { Text_ABC = NewValue; }
    // The decoded text is exactly one UTF-16 unit.
    bool IsSingleChar(char16_t& AUnicode) const;
    // The first character of the decoded text replaced; nothing for an empty text.
    void SetUnicode(char16_t NewValue);
    // "[x, y, ]text[, transform]"; braced on request. The position is written whenever the text
    // alone would read as one.
    QString ToABCText(bool bWithDaKuoHao) const;
    // The decoded text in the music font, its left-top at (0, 0), transformed and moved by Pos;
    // Bounds is the transformed box. Nothing for an invalid item or an unusable offset or scale.
    PGPGraphicsPath ToPath(TGPRectF& Bounds, bool bOnlyCalc) const;

    // The document form of a plain text as an item text: list separators and braces, which the
    // list reader would take as structure, are escaped too.
    static QString EscapeText(const QString& APlainText);
    // The part reads as a whole number: the reader takes such a leading part as a position.
    static bool TextReadsAsNumber(const QString& AText);
};
