#pragma once

#include "platform/GPTypes.h"
#include "platform/IGPGraphicsPath.h"
#include "symbols/TZvk4FangZiTextPos.h"
#include "symbols/TZvk4GeneralLineType.h"

#include <QString>

// The line-like figures of the score: plain, dashed, dotted and wave lines, bracket-shaped lines
// with a label, the repeat bracket without number and the horizontal curly brace. ADigitSize is
// the note digit of the caller's style (W x H); the figure's box has its top-left corner at APt
// and runs along x for ALength millimetres; t = 0.07 H is the line thickness. Every builder
// starts from no path and zero bounds; with bOnlyCalc only the path is left out. A length that is
// negative or not finite, or a digit size that is not positive, gives an empty figure; lengths
// above cGeneralLineMaxLength are cut to it, and tile, dash and dot counts to cGeneralLineMaxCount.

inline constexpr float cGeneralLineMaxLength = 2000.0f;
inline constexpr int cGeneralLineMaxCount = 5000;

// The wave style a line type draws with (0 for the types that are no plain wave band).
int GeneralLineType_WaveStyle(TZvk4GeneralLineType AType);

void CreatePath_GeneralLine(const TGPSizeF& ADigitSize, const TGPPointF& APt, TZvk4GeneralLineType ALineType,
                            PGPGraphicsPath& Path, bool bOnlyCalc, TGPRectF& Bounds, bool bFangZiIsDown,
                            TZvk4FangZiTextPos ALabelPos, const QString& AText, bool bRightHook, bool bLeftHook,
                            bool bVert, float ALength);
void CreatePath_GeneralLine_Solid(const TGPSizeF& ADigitSize, const TGPPointF& APt, bool bVert,
                                  PGPGraphicsPath& Path, bool bOnlyCalc, TGPRectF& Bounds, bool bSingleSide,
                                  bool bArrow, float ALength);
void CreatePath_GeneralLine_Dashed(const TGPSizeF& ADigitSize, const TGPPointF& APt, bool bArrow,
                                   PGPGraphicsPath& Path, bool bOnlyCalc, TGPRectF& Bounds, float ALength);
void CreatePath_GeneralLine_Dotted(const TGPSizeF& ADigitSize, const TGPPointF& APt, TGPRectF& Bounds,
                                   PGPGraphicsPath& Path, bool bOnlyCalc, float ALength);
// Styles 0..4; any other value is style 0.
void CreatePath_WaveBand(const TGPSizeF& ADigitSize, const TGPPointF& APt, int AWaveStyle, PGPGraphicsPath& Path,
                         bool bOnlyCalc, TGPRectF& Bounds, float ALength);
void CreatePath_GeneralLine_Wave(const TGPSizeF& ADigitSize, const TGPPointF& APt, int AWaveStyle,
                                 PGPGraphicsPath& Path, bool bOnlyCalc, TGPRectF& Bounds, bool bTr, bool bCircle,
                                 bool bArrow, bool bVert, float ALength);
void CreatePath_RepeatNoCount(const TGPSizeF& ADigitSize, const TGPPointF& APt, TGPRectF& Bounds,
                              PGPGraphicsPath& Path, bool bOnlyCalc, float ALength);
void CreatePath_DaKuoHao(const TGPSizeF& ADigitSize, const TGPPointF& APt, TGPRectF& Bounds, PGPGraphicsPath& Path,
                         bool bOnlyCalc, float ALength);
// A label "H:..." keeps its place but is not drawn. A label at the start or the end stands the
// text gap clear of a hook on its side.
void CreatePath_FangZiLine_Dashed(const TGPSizeF& ADigitSize, const TGPPointF& APt, bool bLeftHook,
                                  PGPGraphicsPath& Path, bool bOnlyCalc, TGPRectF& Bounds, bool bFangZiIsDown,
                                  TZvk4FangZiTextPos ALabelPos, const QString& AText, bool bRightHook,
                                  float ALength);
void CreatePath_FangZiLine_Solid(const TGPSizeF& ADigitSize, const TGPPointF& APt, bool bLeftHook,
                                 PGPGraphicsPath& Path, bool bOnlyCalc, TGPRectF& Bounds, bool bFangZiIsDown,
                                 TZvk4FangZiTextPos ALabelPos, const QString& AText, bool bRightHook,
                                 float ALength);

// Plain figures of text elements: nothing and zero bounds unless ASize has a positive width and
// height. Frame types 0..3 (others are 0) give the corner shapes of the rounded rectangle.
void CreatePath_FrameRect(const TGPPointF& APt, const TGPSizeF& ASize, PGPGraphicsPath& Path, bool bOnlyCalc,
                          TGPRectF& Bounds, int AFrameType);
void CreatePath_EllipseRect(const TGPPointF& APt, const TGPSizeF& ASize, PGPGraphicsPath& Path, bool bOnlyCalc,
                            TGPRectF& Bounds);
// The arc element of a rich text: an arc of length ALength whose ends lie on APt's line and
// which bulges upwards. Types 0..4 are ellipse arcs, 5..9 flat ones, each plain, with an arrow,
// a dot, an arrow and a dot, or a short stroke at its end; other types are 0. Lengths above
// cGeneralLineMaxLength are cut to it; nothing and zero bounds for a length that is not positive.
void CreatePath_ArcFigure(const TGPPointF& APt, int AType, TGPRectF& Bounds, PGPGraphicsPath& Path, float ALength);
