#pragma once

#include "abcscanner/ZvkABCTextUtils.h"
#include "platform/GPTypes.h"
#include "symbols/TZvk4AttachFangZiType.h"
#include "symbols/TZvk4LineSymbolContinueStyle.h"
#include "symbols/TrecZvk4PureNoteStyle.h"

#include <QList>
#include <QString>

// A volta bracket of the attachments section with its own length and text, or one of the lines
// of the same family (repeat bracket without number, dashed, plain or wave line).
struct TrecZvk4SymbolAttachFangZi
{
    TrecZvk4NoteStyleIndex NoteStyleIndex;
    TZvk4AttachFangZiType FangZiType = afztFangZi;
    TZvk4LineSymbolContinueStyle ContinueStyle = lscsFull;
    float Length = 30.0f;
    // The volta text in the document form, zero-terminated.
    TZvk4CharArray1 Text_ABC{};
    bool bOcupy = false;
    bool bAutoAlign = false;
    TGPColor Color = 0;
    bool bAutoColor = true;

    TrecZvk4SymbolAttachFangZi() { SetToDefault(afztFangZi, lscsFull, false); }

    void SetToDefault(TZvk4AttachFangZiType AFangZiType, TZvk4LineSymbolContinueStyle AContinueStyle,
                      bool AbAutoAlign);
    QString GetText() const { return ABC_CharArray1ToStr(Text_ABC); }
    // Cut to 300 characters.
    void SetText(const QString& AText) { ABC_StrToCharArray1(AText, Text_ABC); }
    TGPColor GetColor() const;
    TGPSizeF GetDigitSize() const { return NoteStyleIndex.GetDigitSize(); }
    QList<int> GetVerseArray() const;
    bool IsFangZiType() const { return FangZiType == afztFangZi; }
    bool IsFull() const { return ContinueStyle == lscsFull; }
    bool IsLeft() const { return ContinueStyle == lscsLeft; }
    bool IsRight() const { return ContinueStyle == lscsRight; }
    // "kind,length,text,occupy,auto align,$AARRGGBB,auto colour" without blanks. A "," of the
    // text is written "\x002C" so that the text stays one field.
    QString ToABCText() const;

    // The text with every "," (plain or escaped) as "\x002C"; other escapes stay as they are.
    static QString EscapeCommas(const QString& AText);
};
