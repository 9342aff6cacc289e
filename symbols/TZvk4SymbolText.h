#pragma once

#include "foundation/TZvk4FontUsage.h"
#include "platform/GPTypes.h"
#include "platform/IGPGraphicsPath.h"
#include "symbols/TRecZvk4TextElement.h"
#include "symbols/TZvk4Symbol.h"
#include "symbols/TrecZvk4SymbolText.h"
#include "symbols/TrecZvk5MeterAndKeyAndTempo.h"

#include <QString>
#include <QStringList>

struct TrecBeatDrawingData;
struct TrecLinesAndCurvesData;

// One entry of the text-path cache; Path is nullptr for an entry made in measuring mode.
struct TrecCachedDicItem_Text
{
    PGPGraphicsPath Path;
    TGPRectF Bounds;
    bool bElementsIncludeMeterAndKeyAndTempo = false;
};

// The program-wide cache of laid-out rich texts, keyed by text, point, font usage and mode.
// Entries are never replaced; the cache is emptied with the other text-keyed caches.
void TextPathCache_Create();
void TextPathCache_Free();
void TextPathCache_Clear();
// Stores a copy of the value unless the key is empty or already present.
void TextPathCache_Add(const QString& Key, const TrecCachedDicItem_Text& Value);
// A copy of the stored value; false for an empty or missing key.
bool TextPathCache_TryGet(const QString& Key, TrecCachedDicItem_Text& Value);

// A rich text standing among the notes of a voice. The class operations lay out and draw every
// rich text of the score (attached texts and title items use them too).
class TZvk4SymbolText : public TZvk4Symbol
{
public:
    explicit TZvk4SymbolText(const TrecZvk4SymbolText& ARec);

    TGPRectF CalcBounds() override { return GetBounds(SymbolRec); }
    void BuildElements() override;
    void* GetSymbolRecPtr() override { return &SymbolRec; }
    void SymbolRec_CopyFrom(const void* APSymbolRec) override;
    TZvk4SymbolType GetSymbolType() const override { return sbstText; }
    void SymbolRec_SetNoteStyleIndex(const TrecZvk4NoteStyleIndex& Value) override { SymbolRec.NoteStyleIndex = Value; }
    void SymbolRec_SetMainStyle(TZvk4NoteMainStyle Value) override { SymbolRec.NoteStyleIndex.MainStyle = Value; }
    void SymbolRec_SetSubStyle(TZvk4NoteSubStyle Value) override { SymbolRec.NoteStyleIndex.SubStyle = Value; }
    TrecZvk4SymbolControlOptions* GetControlOptionsPtr() override { return &SymbolRec.ControlOptions; }

    const QString& Text() const { return SymbolRec.Text_ABC; }
    // The first key, meter and tempo the text's elements state.
    TrecZvk5MeterAndKeyAndTempo GetMeterAndKeyAndTempo() const;

    // The record's figure: the text laid out with the middle of its line half a digit height
    // above the origin. Bounds are measured without the cache; the path goes through it.
    static TGPRectF GetBounds(const TrecZvk4SymbolText& ARec);
    static TZvk4SymbolPathItems GetPathes(const TrecZvk4SymbolText& ARec);

    // Lays out the elements from Pt_LeftMiddle to the right; nullptr when bOnlyCalc.
    static PGPGraphicsPath CreatePath_Text_FromElementArray(const TZvk4TextElementArray& ElementArray,
                                                            const TGPPointF& Pt_LeftMiddle, TZvk4FontUsage FontUsage,
                                                            TGPRectF& Bounds, bool bOnlyCalc);
    // The whole string read as an unquoted text; nullptr and zero bounds when it does not read.
    static PGPGraphicsPath CreatePath_Text_FromABCText(const QString& Text_ABC, const TGPPointF& Pt_LeftMiddle,
                                                       TZvk4FontUsage FontUsage, TGPRectF& Bounds,
                                                       bool& bElementsIncludeMeterAndKeyAndTempo, bool bOnlyCalc);
    // The same through the text-path cache when the run-time cache options allow texts.
    static PGPGraphicsPath CreatePath_Text_FromABCText_WithHashCache(const QString& Text_ABC,
                                                                     const TGPPointF& Pt_LeftMiddle,
                                                                     TZvk4FontUsage FontUsage, TGPRectF& Bounds,
                                                                     bool& bElementsIncludeMeterAndKeyAndTempo,
                                                                     bool bOnlyCalc);
    // The cache key of those inputs; empty when text caching is off.
    static QString TextPathCache_Key(const QString& Text_ABC, const TGPPointF& Pt_LeftMiddle,
                                     TZvk4FontUsage FontUsage, bool bOnlyCalc);
    // Empty when the text does not read.
    static TZvk4TextElementArray GetElementArray_FromABCText(const QString& Text_ABC);

    // Writers of drawing commands.
    static QString GetABCText_BarNumber_ForGeneral(const QString& strBarNumber, int AFrameType,
                                                   float AFrameStrokeWidth);
    // The number zero-padded to at least MinDigitCount digits, stroke width 0.
    static QString GetABCText_BarNumber_FromBarNumber(int intBarNumber, int AFrameType, int MinDigitCount);
    static QString GetABCText_BeatDrawing(const TrecBeatDrawingData& Data);
    static QString GetABCText_LinesAndCurves(const TrecLinesAndCurvesData& Data);
    static QString GetABCText_PureNote(const TrecZvk4MusicPureNote& APureNote);
    // "{sct:length,line;line}" and "{glh:type,length,label,pos,bDown}" ("glv:" when vertical):
    // the texts with the characters their readers split at escaped, so they read back whole.
    static QString GetABCText_ScatterText(float ALength, const QStringList& AStrings);
    static QString GetABCText_GeneralLine(TZvk4GeneralLineType AType, bool bVert, float ALength, const QString& AText,
                                          TZvk4FangZiTextPos ATextPos, bool AbFangZiIsDown);

    TrecZvk4SymbolText SymbolRec;
};
