#pragma once

#include "abcscanner/TQXRange.h"
#include "platform/GPTypes.h"
#include "platform/IGPFont.h"
#include "platform/IGPGraphicsPath.h"
#include "symbols/TZvk4Symbol.h"
#include "symbols/TrecZvk4SymbolLyric.h"

#include <QList>
#include <QString>

#include <cstdint>

// One entry of the lyric path cache.
struct TrecCachedDicItem_Lyric
{
    PGPGraphicsPath Path;
    TGPRectF Bounds;
    // The bounds of Path itself, filled in when the entry is stored.
    TGPRectF InkBounds;
};

// The program-wide cache of syllable paths, keyed by TrecZvk4SymbolLyric::GetDicKey. Entries
// are never replaced; the cache is emptied with the other text-keyed caches.
void LyricPathCache_Create();
void LyricPathCache_Free();
void LyricPathCache_Clear();
// Stores a copy of the value unless the key is empty or already present.
void LyricPathCache_Add(const QString& Key, const TrecCachedDicItem_Lyric& Value);
// A copy of the stored value; false for an empty or missing key.
bool LyricPathCache_TryGet(const QString& Key, TrecCachedDicItem_Lyric& Value);
// The stored entry itself, valid until the cache changes; nullptr for an empty or missing key.
const TrecCachedDicItem_Lyric* LyricPathCache_Find(const QString& Key);
int LyricPathCache_Count();

// One syllable of a lyric verse, laid out around its note: x = 0 is the note's centre, y = 0 the
// top of the lyric line. The verse number and the prefix stand left of the centred part.
class TZvk4SymbolLyric : public TZvk4Symbol
{
public:
    // The underlines under one character.
    struct TrecZvk4LyricUnderlineInfoItem
    {
        std::int32_t UnderlineCount = 0;
        TGPRectF CharRect;

        void SetToDefault() { *this = TrecZvk4LyricUnderlineInfoItem(); }
        bool IsEmpty() const { return UnderlineCount < 1; }
        void DecCount()
        {
            if (UnderlineCount > 0)
                --UnderlineCount;
        }
    };

    // One underline over a run of characters, at level Deepth from 0.
    struct TrecZvk4LyricUnderlineConnectRangeInfoItem
    {
        std::int32_t Deepth = 0;
        TQXRange CharIndexRange;
        float X_Left = 0.0f;
        float X_Right = 0.0f;
    };
    using TZvk4LyricUnderlineConnectRangeInfoArray = QList<TrecZvk4LyricUnderlineConnectRangeInfoItem>;

    // The underlines of a syllable, one item per character of its lyric text.
    struct TrecZvk4LyricUnderlineBuffer
    {
        float Top_FirstUnderline = 0.0f;
        float UnderlineHeight = 0.0f;
        float UnderlineGap = 0.0f;
        QList<TrecZvk4LyricUnderlineInfoItem> Items;

        void Initialize(float ATop, float AHeight, float AGap);
        void SetToDefault() { Initialize(0.0f, 0.0f, 0.0f); }
        void AddItem(const TrecZvk4LyricUnderlineInfoItem& AItem) { Items.append(AItem); }
        bool IsEmpty() const;
        // Level by level, each run of characters with a count left is one range.
        TZvk4LyricUnderlineConnectRangeInfoArray ToUnderlineConnectRangeInfoArray() const;
        QList<TGPRectF> ToUnderlineRectArray() const;
    };

    explicit TZvk4SymbolLyric(const TrecZvk4SymbolLyric& ARec);

    TGPRectF CalcBounds() override;
    void BuildElements() override;
    void* GetSymbolRecPtr() override { return &SymbolRec; }
    void SymbolRec_CopyFrom(const void* APSymbolRec) override;
    TZvk4SymbolType GetSymbolType() const override { return sbstLyric; }
    void SymbolRec_SetNoteStyleIndex(const TrecZvk4NoteStyleIndex& Value) override { SymbolRec.NoteStyleIndex = Value; }
    void SymbolRec_SetMainStyle(TZvk4NoteMainStyle Value) override { SymbolRec.NoteStyleIndex.MainStyle = Value; }
    void SymbolRec_SetSubStyle(TZvk4NoteSubStyle Value) override { SymbolRec.NoteStyleIndex.SubStyle = Value; }
    bool IsAutoColor() const override { return SymbolRec.ExtraData.bAutoColor; }

    bool IsOcupyHorz() const { return SymbolRec.ExtraData.bOcupyHorz; }
    bool IsOcupyVert() const { return SymbolRec.ExtraData.bOcupyVert; }
    bool IsEnglishLyric() const { return SymbolRec.IsEnglishLyric(); }
    TrecZvk4SymbolPureLyricData* GetPureDataPtr() { return &SymbolRec.Data; }
    TrecZvk4SymbolPureLyricData* PureDataPtr() { return GetPureDataPtr(); }

    // The syllable's path, empty with zero bounds for a record without a lyric; with bOnlyCalc
    // only the bounds.
    static PGPGraphicsPath CreatePath_Lyric(const TrecZvk4SymbolLyric* APSymbolRec, TGPRectF& Bounds, bool bOnlyCalc);
    // The same through the lyric path cache when the run-time cache options allow lyrics; a
    // missing entry is made whole and stored, also for bOnlyCalc.
    static PGPGraphicsPath CreatePath_Lyric_WithHashCache(const TrecZvk4SymbolLyric* APSymbolRec, TGPRectF& Bounds,
                                                          bool bOnlyCalc);

    // Extender underlines
    static void Underline_GetCommonParams(const TrecZvk4SymbolLyric* APSymbolRec, float& AFirstUnderlineTop,
                                          float& AUnderlineHeight, float& AUnderlineGap);
    static TrecZvk4LyricUnderlineBuffer Underline_GetBuffer(const TrecZvk4SymbolLyric* APSymbolRec);
    static TZvk4LyricUnderlineConnectRangeInfoArray Underline_GeConnectRangeInfoArray(
        const TrecZvk4SymbolLyric* APSymbolRec);
    static QList<TGPRectF> Underline_GetRectArray(const TrecZvk4SymbolLyric* APSymbolRec);
    static QList<TGPRectF> Underline_GetRectArray2(const TZvk4LyricUnderlineConnectRangeInfoArray& AConnectRangeInfoArray,
                                                   float AFirstUnderlineTop, float AUnderlineHeight,
                                                   float AUnderlineGap);
    static float Underline_GetTotalDuration(const TrecZvk4SymbolLyric* APSymbolRec);
    static bool Underline_FirstCharIsWithUnderline(const TrecZvk4SymbolLyric* APSymbolRec);
    static bool Underline_LastCharIsWithUnderline(const TrecZvk4SymbolLyric* APSymbolRec);

    TrecZvk4SymbolLyric SymbolRec;

private:
    // The cache key of the record when lyrics are cached, else empty.
    QString CacheKey() const;

    // Bounds of a private-use glyph path, which stand for the layout box once it is built.
    bool FbGlyphBounds = false;
    TGPRectF FGlyphBounds;
    // The layout bounds the last build took from the cache (before compression).
    bool FbCachedBounds = false;
    TGPRectF FCachedBounds;
};
