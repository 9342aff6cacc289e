#pragma once

#include "foundation/TZvk4FontUsage.h"
#include "foundation/TrecBeatDrawingData.h"
#include "foundation/TrecCustomTaoDiData.h"
#include "foundation/TrecLinesAndCurvesData.h"
#include "foundation/TrecMelodyLinesData.h"
#include "foundation/TrecMultiLinesTextData.h"
#include "platform/GPTypes.h"
#include "platform/IGPGraphicsPath.h"

#include <QString>
#include <QStringList>

// The figures of the elaborate drawing commands of a rich text, and the readers of their
// parameter texts. Every builder takes the layout's cursor point P, starts from no path and
// zero bounds, and leaves them so when its text does not read or names nothing it draws; with
// bOnlyCalc only the path is left out. Lengths are millimetres; h is the normal digit height.

// --- parameter texts -------------------------------------------------------------
// Fields are split at commas outside "{" "}" groups and trimmed; a trailing comma adds no field.

// "length,line;line;...": the lines with the document escapes decoded (after the split, so an
// escaped "," or ";" stays in its line). Further fields are ignored.
bool ABC_Parse_ScatterTextData(const QString& AParamText, float& ALength, QStringList& AStrings);
// "x1,y1,x2,y2,...,bCurve,bClosed,bFill,bArrow,bDashed,bBezier": the flags from the end.
bool ABC_Parse_LinesAndCurvesData(const QString& AParamText, TrecLinesAndCurvesData& Data);
// "meter,start,height,widthCoef,options,durations...": options a Boolean (dashed) or an integer.
bool ABC_Parse_BeatDrawingData(const QString& AParamText, TrecBeatDrawingData& Data);
// "height,rangeStart,rangeLength,bCurve,bWithMarker,x1,note1,...".
bool ABC_Parse_MelodyLinesData(const QString& AParamText, TrecMelodyLinesData& Data);
// "T12,A13B2" or "T3,C1D7E2": the style (any case), then the covered holes by tube and digit.
bool ABC_Parse_CustomTaoDiData(const QString& AParamText, TrecCustomTaoDiData& Data);
// "width,AlignCenter,bWithFrame,LineSpacingCoef1.2,text": the text runs to the end, commas and all.
bool ABC_Parse_MultiLinesTextData(const QString& AParamText, TrecMultiLinesTextData& Data);
// "{w,h}" with both numbers above 0: the size of an empty frame.
bool ABC_Parse_FrameSizeText(const QString& AText, TGPSizeF& ASize);

// --- inside-measure symbols --------------------------------------------------------
// Type 0 long rest, 1 free rest, 2 measure repeat, 3 measure symbol; others draw nothing. A
// length below 5 is 5.
void CreatePath_InsideMeasure(const TGPPointF& P, TGPRectF& Bounds, bool bOnlyCalc, PGPGraphicsPath& Path,
                              TZvk4FontUsage FontUsage, const QString& AText, float ALength, int AType);
void CreatePath_InsideMeasure_LongRest(const TGPPointF& P, TGPRectF& Bounds, bool bOnlyCalc, PGPGraphicsPath& Path,
                                       TZvk4FontUsage FontUsage, const QString& AText, float ALength);
void CreatePath_InsideMeasure_FreeRest(const TGPPointF& P, TGPRectF& Bounds, bool bOnlyCalc, PGPGraphicsPath& Path,
                                       TZvk4FontUsage FontUsage, float ALength);
void CreatePath_InsideMeasure_Repeat(const TGPPointF& P, TGPRectF& Bounds, bool bOnlyCalc, PGPGraphicsPath& Path,
                                     float ALength);
void CreatePath_InsideMeasure_Symbol(const TGPPointF& P, TGPRectF& Bounds, bool bOnlyCalc, PGPGraphicsPath& Path,
                                     TZvk4FontUsage FontUsage, const QString& AText, float ALength);

// --- chord names, circled notes, framed texts ----------------------------------------
// "[frame1]Cm7[b5]": main runs, "[upper,lower]" script groups, named degree glyphs.
void CreatePath_ChordName(const TGPPointF& P, TGPRectF& Bounds, bool bOnlyCalc, PGPGraphicsPath& Path,
                          const QString& AText);
// "note[,frame]": the note in an ellipse (0), a circle (1) or round brackets (2), at 80%.
void CreatePath_NoteWithCircle(const TGPPointF& P, TGPRectF& Bounds, PGPGraphicsPath& Path, const QString& AText);
// Bar numbers and complex-play marks: the text's left-bottom 0.7 right of P, in frame type 0 to
// 21 (18 to 21 write brackets instead), or an empty frame for "{w,h}".
void CreatePath_FramedText(const TGPPointF& P, TGPRectF& Bounds, bool bOnlyCalc, PGPGraphicsPath& Path,
                           TZvk4FontUsage FontUsage, int AFrameType, const QString& AText);

// --- texts over a width ----------------------------------------------------------------
// A text spread over AWidth from its left-top (drawn whole when it is wider).
void CreatePath_ScatteredText(const QString& AText, TZvk4FontUsage FontUsage, const TGPPointF& Pt_LT,
                              PGPGraphicsPath& Path, bool bOnlyCalc, TGPRectF& Bounds, float AWidth);
// Lines one line spacing apart, each spread over the widest line (at least AWidth).
void CreatePath_ScatteredTextLines(TZvk4FontUsage FontUsage, const QStringList& ALines, const TGPPointF& Pt_LT,
                                   PGPGraphicsPath& Path, float AWidth, bool bOnlyCalc, TGPRectF& Bounds);
// The scattered-text command: its lines spread over its length, centred on P's line.
void CreatePath_ScatterText(const TGPPointF& P, TGPRectF& Bounds, PGPGraphicsPath& Path, TZvk4FontUsage FontUsage,
                            const QString& AParamText);
// The multi-line block command, centred on P's line, framed when it says so.
void CreatePath_MultiLinesText(const TGPPointF& P, TGPRectF& Bounds, PGPGraphicsPath& Path,
                               TZvk4FontUsage FontUsage, const QString& AParamText);

// --- drawings ------------------------------------------------------------------------------
// Each reads its text into Data, then builds its figure with the bounds' left edge at P.X and
// their vertical centre at P.Y.
void CreatePath_LinesAndCurves_AtPos(const QString& AParamText, const TGPPointF& P, TGPRectF& Bounds,
                                     PGPGraphicsPath& Path, bool bOnlyCalc, TrecLinesAndCurvesData& Data);
void CreatePath_BeatDrawing_AtPos(const QString& AParamText, const TGPPointF& P, TGPRectF& Bounds,
                                  PGPGraphicsPath& Path, bool bOnlyCalc, TrecBeatDrawingData& Data);
void CreatePath_MelodyLines_AtPos(const QString& AParamText, const TGPPointF& P, TGPRectF& Bounds,
                                  PGPGraphicsPath& Path, bool bOnlyCalc, TrecMelodyLinesData& Data);
void CreatePath_CustomTaoDi_AtPos(const QString& AParamText, const TGPPointF& P, TGPRectF& Bounds,
                                  PGPGraphicsPath& Path, bool bOnlyCalc, TrecCustomTaoDiData& Data);

// The figures in the data's own coordinates. The free drawing's line is its first figure, an
// arrow head the second; the beat drawing's line is its first figure, its arrow heads follow.
void CreatePath_LinesAndCurves(const TrecLinesAndCurvesData& Data, TGPRectF& Bounds, PGPGraphicsPath& Path);
void CreatePath_BeatDrawingData(const TrecBeatDrawingData& Data, TGPRectF& Bounds, PGPGraphicsPath& Path);
void CreatePath_MelodyLinesData(const TrecMelodyLinesData& Data, TGPRectF& Bounds, PGPGraphicsPath& Path);
