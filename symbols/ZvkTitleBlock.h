#pragma once

#include "abcscanner/TQXRange.h"
#include "foundation/TZvk4FontUsage.h"
#include "platform/GPTypes.h"
#include "platform/IGPGraphicsPath.h"
#include "symbols/TrecZvk4SectionTitleBuffer.h"
#include "symbols/TrecZvk4TitelBlockText_WordsByAndMusicBy.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

// Layout of the seven title items in a layout rectangle, and the title-path cache.

enum TZvk4TitleBlockTextHorzAlign : std::uint8_t
{
    tbthaNone,
    tbthaLeft,
    tbthaMiddle,
    tbthaRight,
};

enum TZvk4TitleBlockTextLineAlign : std::uint8_t
{
    tbtlaTop,
    tbtlaMiddle,
    tbtlaBaseline,
    tbtlaDescent,
    tbtlaBottom,
};

using TZvk4TitlePathArrayArray = QList<QList<PGPGraphicsPath>>;

// A text to the right of stacked names, standing beside the name lines of LineRange; or
// one line of a plain item.
struct TrecZvk4AfterTextChord
{
    QString Text;
    TQXRange LineRange = TQXRange::Invalid();

    void Initalize(const QString& AText, const TQXRange& ALineRange);
    bool IsEmpty() const;
};

struct TrecZvk4TitleBlockTextItem
{
    QStringList TextChord; // stacked names, one a line
    QList<TrecZvk4AfterTextChord> AfterTextChordArray;
    TZvk4FontUsage FontUsage = fuDefault;
    bool bZipY = false;
    TZvk4TitleBlockTextHorzAlign HorzAlign = tbthaNone;
    float TextLeftWhenHorzAlignIsNone = 0.0f;

    void SetToDefault();
    void SetToDefault_WordsByAndMusicBy();
    void Initialize(TZvk4SectionTitleItemType AItemType, const QString& AABCText);
    void Initialize_SingleLineText(const QString& AText, TZvk4FontUsage AFontUsage,
                                   TZvk4TitleBlockTextHorzAlign AHorzAlign, float ATextLeftWhenHorzAlignIsNone);
    // Plain text, or a brace group of names: "{words,music}", "{{a,b}词,c}" ...
    void Initialize_WordsByAndMusicBy(const QString& AnyText);
    // The credits of the record: its plain text, or one name line per person with its label
    // beside it (the default label 词 曲 唱 谱 when the record's is empty); nothing for the
    // shapes without texts.
    void Initialize_WordsByAndMusicBy(const TrecZvk4TitelBlockText_WordsByAndMusicBy& TextInfo);
    void Initialize_WordsByAndMusicBy_NormalText(const QString& AText);
    void Initialize_WordsByAndMusicBy_Two_Two(const QString& AWordsBy, const QString& AMusicBy,
                                              const QString& AID_WordsBy, const QString& AID_MusicBy);
    void Initialize_WordsByAndMusicBy_Three_Three(const QString& AWordsBy, const QString& AMusicBy,
                                                  const QString& ASingBy, const QString& AID_WordsBy,
                                                  const QString& AID_MusicBy, const QString& AID_SingBy);
    bool IsEmpty_TextChord() const { return TextChord.isEmpty(); }
    bool IsEmpty_AfterChord() const;
    bool IsEmtpy() const { return IsEmpty_TextChord() && IsEmpty_AfterChord(); }
    bool AfterChordIncludeSingChar() const;

    // Lays the item out in R; Paths gets its paths unless bOnlyCalc.
    void CreatePathes(const TGPRectF& R, TZvk4TitleBlockTextLineAlign ALineAlign, float ALineAlignY, bool bOnlyCalc,
                      QList<PGPGraphicsPath>& Paths, TGPRectF& Bounds) const;
};

struct TrecZvk4TitleBlockTextLine
{
    TZvk4TitleBlockTextLineAlign LineAlign = tbtlaTop;
    float LineAlignY = 0.0f;
    QList<TrecZvk4TitleBlockTextItem> Texts;

    void Initialize_OneTextItem(TZvk4SectionTitleItemType AItemType, const QString& AABCText, float Y_Top);
    void Initialize_OneTextItem_WordsByAndMusicBy(const QString& AABCText, float Y_Top);
    // Bounds are the union of the items' bounds.
    void CreatePathes(const TGPRectF& R, bool bOnlyCalc, QList<PGPGraphicsPath>& Paths, TGPRectF& Bounds) const;
};

struct TrecZvk4TitleBlock
{
    TGPRectF LayoutRect;
    std::array<TrecZvk4TitleBlockTextLine, cZvk4TitleTextItemCount> Lines;

    // One line per item; the lines are measured into the item bounds and their union.
    void Initialize_7Items_7Lines(const TGPRectF& ALayoutRect, TGPRectF& Bounds_Total,
                                  QList<TGPRectF>& BoundsArray_Items, const TrecZvk4SectionTitleBuffer& ATitleBlockData);
};

struct TrecCachedDicItem_Title
{
    TZvk4TitlePathArrayArray PathArrayArray;
    TGPRectF Bounds_Total;
    QList<TGPRectF> BoundsArray_Items;
};

void TitlePathCache_Create();
void TitlePathCache_Free();
void TitlePathCache_Clear();
// Only for a non-empty key not yet present.
void TitlePathCache_Add(const QString& Key, const TrecCachedDicItem_Title& Value);
bool TitlePathCache_TryGet(const QString& Key, TrecCachedDicItem_Title& Value);

// The seven lines laid out in ALayoutRect (its height is not used). The buffer is trimmed.
// Bounds is (R.X, R.Y, R.width, bottom of the lines - R.Y); all empty for a blank buffer.
void TitleBlock_CreatePathes(const TGPRectF& ALayoutRect, TrecZvk4SectionTitleBuffer& ATitleBuffer, TGPRectF& Bounds,
                             TZvk4TitlePathArrayArray& PathArrayArray, bool bOnlyCalc,
                             QList<TGPRectF>& BoundsArray_Items);
// The same through the title-path cache; the paths may be shared with the cache.
void TitleBlock_CreatePathes_Cached(const TGPRectF& ALayoutRect, TrecZvk4SectionTitleBuffer& ATitleBuffer,
                                    TGPRectF& Bounds, TZvk4TitlePathArrayArray& PathArrayArray, bool bOnlyCalc,
                                    QList<TGPRectF>& BoundsArray_Items);
// The cache key of those inputs; empty when title caching is off.
QString TitleBlock_CacheKey(const TGPRectF& ALayoutRect, const TrecZvk4SectionTitleBuffer& ATitleBuffer,
                            bool bOnlyCalc);

// One item alone in the document's title-block rectangle, its bounds' left-top moved to APoint.
void TitleBlock_CreateItemPath_AtPos(TZvk4SectionTitleItemType AItemType, const QString& AText,
                                     const TGPPointF& APoint, PGPGraphicsPath& Path, bool bOnlyCalc,
                                     TGPRectF& Bounds);
