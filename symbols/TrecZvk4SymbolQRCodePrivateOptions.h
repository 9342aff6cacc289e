#pragma once

#include "abcscanner/ZvkABCTextUtils.h"
#include "platform/GPTypes.h"

#include <QString>

// A QR code of a link, optionally with an annotation line under it.
struct TrecZvk4SymbolQRCodePrivateOptions
{
    TZvk4CharArray1 link{};
    TZvk4CharArray1 Annotation{};
    float Size = 22.0f;
    TGPColor Color = 0xFF000000;
    bool bAutoColor = true;

    TrecZvk4SymbolQRCodePrivateOptions() { SetToDefault(); }

    // The colour is the current foreground colour of the page.
    void SetToDefault();
    QString GetLink() const { return ABC_CharArray1ToStr(link); }
    QString GetAnnotation() const { return ABC_CharArray1ToStr(Annotation); }
    void SetLink(const QString& ALink) { ABC_StrToCharArray1(ALink, link); }
    void SetAnnotation(const QString& AAnnotation) { ABC_StrToCharArray1(AAnnotation, Annotation); }
    bool HasAnnotation() const { return Annotation[0] != 0; }
    TGPColor GetColor() const;
    // The square, 15 % taller with an annotation.
    TGPRectF GetBounds() const;
    // Size, auto colour, colour, link[, annotation], separated by ", ". Link and
    // annotation are written in document form (see EscapeFieldText).
    QString ToABCText() const;

    // A free text as one comma-separated field: ",", line breaks, blanks at either end and
    // backslashes that would start an escape are written as escapes, so the field reads
    // back (decoded) as the same text.
    static QString EscapeFieldText(const QString& AText);
};
