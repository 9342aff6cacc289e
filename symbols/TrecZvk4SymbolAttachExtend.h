#pragma once

#include "abcscanner/ZvkABCTextUtils.h"
#include "foundation/TrecZvk4Rotate.h"
#include "foundation/TrecZvk4SymbolTransform2.h"
#include "platform/GPTypes.h"
#include "symbols/TrecZvk4AttachBufferItem.h"
#include "symbols/TrecZvk4AttachExtendData.h"
#include "symbols/TrecZvk4PureNoteStyle.h"
#include "symbols/TrecZvk4SymbolPathItem.h"

#include <QString>

// An extend symbol: music-font characters (or any text) placed by an extend list kept as its
// document text, the whole transformed once more.
struct TrecZvk4SymbolAttachExtend
{
    static constexpr char16_t cLineChar = 0xF00C;

    TrecZvk4NoteStyleIndex NoteStyleIndex;
    TZvk4CharArray2 Text_ABC{};
    TrecZvk4SymbolTransform2 Transform;
    TZvk4AttachmentsOcupyTypes Ocupy;
    TGPColor Color = 0;
    bool bAutoColor = true;

    void SetToDefault();
    void Initialize(const QString& AText_ABC, float AScaleX, float AScaleY, TZvk4AttachmentsOcupyTypes AOcupy,
                    bool AbMirror, bool AbItalic, TZvk4RotateType ARotateType);
    // The list of that one character.
    void Initialize(char16_t AUnicode, float AScaleX, float AScaleY, TZvk4AttachmentsOcupyTypes AOcupy);
    // Cut to 5,000 characters.
    void SetABCTextFromEscapedText(const QString& AEscapedText);
    QString GetABCText() const { return ABC_CharArray2ToStr(Text_ABC); }
    // False when the text is no extend list.
    bool GetData(TrecZvk4AttachExtendData& Value) const;
    bool IsSingleChar(char16_t& AUnicode) const;
    bool IsBrace_ZhiKuoHao() const;
    // The horizontal line glyph alone.
    bool IsLineSymbol(bool& bVert) const;
    void SetUnicode(char16_t NewValue);
    bool EditFirstChar_Change(char16_t NewUnicode);
    bool EditFirstChar_Next();
    bool EditFirstChar_Prev();
    TGPColor GetColor() const;
    TZvk4SymbolPathItems GetPathes(TGPRectF& Bounds, TGPRectF& BlackBox, bool bOnlyCalc) const;
    // The list alone, "list, {transform}", or all five fields when the occupancy is set or the
    // colour is fixed.
    QString ToABCText() const;

private:
    // The list rewritten when AEdit succeeds.
    template <class TEdit>
    bool EditData(TEdit AEdit);
};

// The list's path transformed: one fill item; Bounds the transformed box of the list's bounds,
// BlackBox the path's own bounds (Bounds when only calculating).
TZvk4SymbolPathItems CreatePathes_Extend(const TrecZvk4AttachExtendData& AData,
                                         const TrecZvk4SymbolTransform2& ATransform, TGPRectF& Bounds,
                                         TGPRectF& BlackBox, bool bOnlyCalc);
