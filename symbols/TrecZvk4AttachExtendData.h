#pragma once

#include "abcscanner/TQXRange.h"
#include "symbols/TrecZvk4AttachExtendDataItem.h"

#include <QList>
#include <QString>

// The parsed list of an extend symbol: its pieces in drawing order.
struct TrecZvk4AttachExtendData
{
    QList<TrecZvk4AttachExtendDataItem> Items;

    void SetToDefault() { Items.clear(); }
    // Appended unless invalid.
    void AddItem(const TrecZvk4AttachExtendDataItem& AItem);
    int GetItemCount() const { return int(Items.size()); }
    bool IsEmtpy() const { return Items.isEmpty(); }
    // One piece of one character.
    bool IsSingleChar(char16_t& AUnicode) const;
    // The straight bracket glyph alone.
    bool IsBrace_ZhiKuoHao() const;
    void SetUnicode(char16_t NewValue);
    // The first character of the first piece, when the music font has a glyph for the new one.
    bool EditFirstChar_Change(char16_t NewUnicode);
    // The first character of the first piece one code up (down), when the music font has a glyph
    // there.
    bool EditFirstChar_Next();
    bool EditFirstChar_Prev();
    // The pieces, each braced, joined with ", "; the whole braced on request.
    QString ToABCText(bool bWithDaKuoHao) const;
    // The pieces' paths joined, moved left by half the joined width; Bounds their union.
    PGPGraphicsPath ToPath(TGPRectF& Bounds, bool bOnlyCalc) const;

private:
    bool ReplaceFirstChar(char16_t AUnicode);
    // The first character moved by ADelta code points, when the font has that glyph.
    bool StepFirstChar(int ADelta);
};

// "{" piece, piece, ... "}" at the range start, each piece optionally braced and made of
// [x, y,] text [, sx [, sy [, mirror [, italic [, rotation]]]]]. False when the list is empty or
// any piece does not read; AEndPos is the closing brace.
bool ABC_Parse_AttachExtendData(const QString& AText, const TQXRange& ARange, TrecZvk4AttachExtendData& AData,
                                int& AEndPos);
