#pragma once

#include "abcscanner/TQXRange.h"
#include "symbols/TRecZvk4TextElement.h"

#include <QString>

// Readers of the commands written inside the brace groups of a rich text. Each takes
// the text and the range of the group's inside (without the braces). On success it sets
// the element's kind and the fields of that kind and AEndPos to the range end; on
// failure the element is left unchanged and AEndPos is -1.
// Prefixes are matched at the range start in any letter case. The pieces after a prefix
// are split at "," with brace groups kept and spaces trimmed.

// "GAP:" and the decimal right after it.
bool ABC_Scan_ParseGap(const QString& AText, const TQXRange& ARange, TRecZvk4TextElement& AElement, int& AEndPos);
// "bny:" text (escapes decoded, not blank), frame type (1), stroke width (read, unused).
bool ABC_Scan_ParseBarNumber(const QString& AText, const TQXRange& ARange, TRecZvk4TextElement& AElement,
                             int& AEndPos);
// "wlv:" / "wlh:" and a length.
bool ABC_Scan_ParseWaveLine(const QString& AText, const TQXRange& ARange, TRecZvk4TextElement& AElement,
                            int& AEndPos);
// "slv:" / "slh:" and a length.
bool ABC_Scan_ParseSolidLine(const QString& AText, const TQXRange& ARange, TRecZvk4TextElement& AElement,
                             int& AEndPos);
// "glh:" / "glv:" type 0..21, length, [text, [position 0..4, [flag]]].
bool ABC_Scan_ParseGeneralLine(const QString& AText, const TQXRange& ARange, TRecZvk4TextElement& AElement,
                               int& AEndPos);
// "rct:" width, height, dashed, [filled, [corner, [stroke width]]].
bool ABC_Scan_ParseRectangle(const QString& AText, const TQXRange& ARange, TRecZvk4TextElement& AElement,
                             int& AEndPos);
// "ovl:" width, height, full-overlay flag.
bool ABC_Scan_ParseOverlay(const QString& AText, const TQXRange& ARange, TRecZvk4TextElement& AElement,
                           int& AEndPos);
// "els:" width, height, dashed, [filled, [stroke width]].
bool ABC_Scan_ParseEllipse(const QString& AText, const TQXRange& ARange, TRecZvk4TextElement& AElement,
                           int& AEndPos);
// "arc:" length, style.
bool ABC_Scan_ParseArc(const QString& AText, const TQXRange& ARange, TRecZvk4TextElement& AElement, int& AEndPos);
// "ims:" type, length, [text as written].
bool ABC_Scan_ParseInsideMeasure(const QString& AText, const TQXRange& ARange, TRecZvk4TextElement& AElement,
                                 int& AEndPos);
// Commands whose parameter text is kept as written: everything after the prefix.
bool ABC_Scan_ParseChordName(const QString& AText, const TQXRange& ARange, TRecZvk4TextElement& AElement,
                             int& AEndPos);
bool ABC_Scan_ParseNoteWithCircle(const QString& AText, const TQXRange& ARange, TRecZvk4TextElement& AElement,
                                  int& AEndPos);
bool ABC_Scan_ParseScatterText(const QString& AText, const TQXRange& ARange, TRecZvk4TextElement& AElement,
                               int& AEndPos);
bool ABC_Scan_ParseMultiLines(const QString& AText, const TQXRange& ARange, TRecZvk4TextElement& AElement,
                              int& AEndPos);
bool ABC_Scan_ParseMelodyLines(const QString& AText, const TQXRange& ARange, TRecZvk4TextElement& AElement,
                               int& AEndPos);
bool ABC_Scan_ParseBeatDrawing(const QString& AText, const TQXRange& ARange, TRecZvk4TextElement& AElement,
                               int& AEndPos);
bool ABC_Scan_ParseCustomTaoDi(const QString& AText, const TQXRange& ARange, TRecZvk4TextElement& AElement,
                               int& AEndPos);
bool ABC_Scan_ParseTaoDiAuto(const QString& AText, const TQXRange& ARange, TRecZvk4TextElement& AElement,
                             int& AEndPos);
bool ABC_Scan_ParseLinesAndCurves(const QString& AText, const TQXRange& ARange, TRecZvk4TextElement& AElement,
                                  int& AEndPos);
// The largest tempo a tempo text holds; playback holds every tempo to it.
constexpr float cABC_MaxTempo = 999.0f;
// "J=", "J_=", "J.=", "J2=", "J2.=" and a number in (0, 999]. A number written with an exponent
// ("1e2") is read whole, so its size decides, never its first digits.
bool ABC_Scan_ParseTempo(const QString& AText, const TQXRange& ARange, TRecZvk4TextElement& AElement, int& AEndPos);
// A complex play order: the range put back into braces must read as a valid
// "{cpo:P" instruction.
bool ABC_Scan_ParseComplexPlay(const QString& AText, const TQXRange& ARange, TRecZvk4TextElement& AElement,
                               int& AEndPos);
// "qyy:" / "hyy:" pitches, optionally followed by ",true" (eighth-note graces).
bool ABC_SymbolText_ParseGrace(const QString& AText, const TQXRange& ARange, TRecZvk4TextElement& AElement,
                               int& AEndPos);
// "[" pitches "]", optionally "," and a note sub-style name.
bool ABC_SymbolText_ParseChord(const QString& AText, const TQXRange& ARange, TRecZvk4TextElement& AElement,
                               int& AEndPos);
// "LineSpacingCoef" (exact case) and a decimal; 1 when no number follows.
bool ABC_Scan_ParseLineSpacingCoef(const QString& AText, const TQXRange& ARange, float& AValue, int& AEndPos);
