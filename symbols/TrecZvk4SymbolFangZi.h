#pragma once

#include "platform/GPTypes.h"
#include "symbols/TZvk4LineSymbolContinueStyle.h"
#include "symbols/TrecZvk4FangZiTextInfo.h"
#include "symbols/TrecZvk4PureNoteStyle.h"

#include <QList>
#include <QString>

// Lengths of a volta beyond this are drawn at this length.
inline constexpr float cFangZiMaxLength = 2000.0f;

// A volta bracket of the voice, whole or the part of one that a line end divides.
struct TrecZvk4SymbolFangZi
{
    TrecZvk4NoteStyleIndex NoteStyleIndex;
    TZvk4LineSymbolContinueStyle ContinueStyle = lscsFull;
    float FangZiLength = 30.0f;
    // Within 0.01 of 0: the automatic height.
    float FangZiHeight = 0.0f;
    // The volta text as the voice writes it ("label+letter offset").
    QString Text_ABC = QStringLiteral("1.");

    void SetToDefault();
    void Initialize(TZvk4LineSymbolContinueStyle AContinueStyle, float AFangZiLength, float AFangZiHeight,
                    const QString& AText_ABC);
    QString GetRealText() const { return GetInfoFromABCText(Text_ABC).RealText; }
    QList<int> GetVerseArray() const { return GetVerseArrayFromRealText(GetRealText()); }
    bool HeightIsAutomatic() const;
    // Pen width, the label's left-top, the height and the box (0, 0, L, h); a right part's box
    // lies left of the origin. A length that is negative or not finite gives an empty box.
    void GetFangZiParams(float& AThickness, TGPPointF& TextOffset, float& AFangZiHeight, TGPRectF& Bounds) const;
    // The length that is drawn: 0 when negative or not finite, at most cFangZiMaxLength.
    float DrawableLength() const;
    bool IsDrawableLength() const;

    // 0.8 of the line spacing of the volta text font.
    static float GetFangZiHeight();
};
