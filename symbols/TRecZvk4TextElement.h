#pragma once

#include "abcscanner/ZvkABCTextUtils.h"
#include "foundation/TrecZvk4KeyAndMeters.h"
#include "foundation/TrecZvk4MusicPureNote.h"
#include "foundation/TrecZvk4Pitch.h"
#include "platform/GPTypes.h"
#include "symbols/TZvk4FangZiTextPos.h"
#include "symbols/TZvk4GeneralLineType.h"
#include "foundation/TZvk4NoteSubStyle.h"
#include "symbols/TZvk4TempoIsType.h"
#include "symbols/TrecComplexPlay.h"
#include "symbols/TrecOverlaySymbolParams.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

struct TrecBeatDrawingData;
struct TrecCustomTaoDiData;
struct TrecLinesAndCurvesData;
struct TrecMelodyLinesData;

// The kinds of the elements of a rich text.
enum TZvk4TextElementType : std::uint8_t
{
    stetInvalid,
    stetWhiteSpace,
    stetGap,
    stetNormalText,
    stetMultiLineRightAlignText,
    stetKeyAndMeters,
    stetPureNote,
    stetTempo,
    stetComplexPlay,
    stetGrace,
    stetChord,
    stetBarNumber,
    stetWaveLine,
    stetSolidLine,
    stetGeneralLine,
    stetRectangle,
    stetEllipse,
    stetArc,
    stetInsideMeasure,
    stetChordName,
    stetNoteWithCircle,
    stetScatterText,
    stetLinesAndCurves,
    stetOverlay,
    stetBeatDrawing,
    stetCustomTaoDi,
    stetMultiLines,
    stetMelodyLines,
    stetTaoDiAuto,
};

// One element of a rich text; only the fields of its kind carry meaning.
struct TRecZvk4TextElement
{
    TZvk4TextElementType aType = stetInvalid;
    std::int32_t WhiteSpaceCount = 0;
    float Gap = 0.0f;
    TZvk4CharArray2 NormalText{};
    TZvk4CharArray2 MultiLineRightAlignText{};
    TrecZvk4KeyAndMeters KeyAndMeters;
    TrecZvk4MusicPureNote PureNote;
    float Tempo = 120.0f;
    TZvk4TempoIsType TempoIsType = tit4th;
    TrecComplexPlay ComplexPlay;
    bool bGraceIsRight = false;
    bool bGraceIs8th = false;
    QList<TrecZvk4Pitch> GracePitches;
    QList<TrecZvk4Pitch> ChordPitches;
    TZvk4NoteSubStyle ChordSubStyle = nssZip;
    QString BarNumber_Text;
    std::int32_t BarNumber_FrameType = 0;
    float Arc_Length = 0.0f;
    std::int32_t Arc_Style = 0;
    bool WaveLine_bVert = false;
    float WaveLine_Length = 10.0f;
    std::int32_t WaveLine_AType = 0;
    bool SolidLine_bVert = false;
    float SolidLine_Length = 0.0f;
    TZvk4GeneralLineType GeneralLine_Type = gltSolidLine;
    bool GeneralLine_bVert = false;
    float GeneralLine_Length = 0.0f;
    QString GeneralLine_Text;
    TZvk4FangZiTextPos GeneralLine_TextPos = fztpStart;
    bool GeneralLine_bFangZiIsDown = false;
    TGPSizeF Rectangle_Size{10.0f, 5.0f};
    bool Rectangle_bDashed = false;
    bool Rectangle_bFilled = false;
    std::int32_t Rectangle_Corner = 0;
    float Rectangle_StrokeWidth = 0.0f;
    TGPSizeF Ellipse_Size{10.0f, 8.0f};
    bool Ellipse_bDashed = false;
    bool Ellipse_bFilled = false;
    float Ellipse_StrokeWidth = 0.0f;
    std::int32_t InsideMeasure_type = 0;
    float InsideMeasure_Length = 0.0f;
    QString InsideMeasure_Text;
    QString ChordName_Text;
    QString NoteWithCircle_Text;
    QString ScatterText;
    QString LinesAndCurves_Str;
    TrecOverlaySymbolParams Params_Overlay;
    QString BeatDrawing_Str;
    QString MelodyLines_Str;
    QString CustomTaoDi_Str;
    // The code of an automatic ocarina glyph, four hex digits.
    QString TaoDiAuto_Str;
    QString MultiLines_Str;

    TRecZvk4TextElement() { SetToInvalid(); }

    void SetToInvalid();
    // The text cut to 5,000 characters; the kind is not changed.
    void SetNormalText(const QString& ARealText);
    QString GetNormalText() const { return ABC_CharArray2ToStr(NormalText); }
    QString GetMultiLineRightAlignText() const { return ABC_CharArray2ToStr(MultiLineRightAlignText); }

    // Quarter notes per minute of a tempo; 0 for other kinds.
    float GetTempo_BPM() const;
    // Outputs default to 120 and tit4th.
    bool IsTempo(float& ATempo, TZvk4TempoIsType& ATempoIsType) const;
    bool IsTempo() const { return aType == stetTempo; }
    // A key-and-meters element passing IsValid2; the output defaults to the default key and meters.
    bool IsKeyAndMeters(TrecZvk4KeyAndMeters& AKeyAndMeters) const;
    bool IsNormalText(QString& ARealText) const;
    bool IsBarNumber(QString& AText, int& AFrameType) const;
    bool IsChordName(QString& AText) const;
    bool IsNoteWithCircle(QString& AText) const;
    // bSolid is the filled flag.
    bool IsRectangle(TGPSizeF& ASize, bool& bDashed, bool& bSolid, int& ACorner, float& AStrokeWidth) const;
    bool IsEllipse(TGPSizeF& ASize, bool& bDashed, bool& bSolid, float& AStrokeWidth) const;
    bool IsGeneralLine(TZvk4GeneralLineType& AType, bool& AbVert, float& ALength, QString& AText,
                       TZvk4FangZiTextPos& ATextPos, bool& AbFangZiIsDown) const;
    bool IsArc(float& ALength, int& AStyle) const;
    bool IsPureNote(TrecZvk4MusicPureNote& APureNote) const;
    bool IsComplexPlay(TrecComplexPlay& AComplexPlay) const;
    bool IsOverlay(TrecOverlaySymbolParams& AParams) const;
    bool IsSolidLine(bool& AbVert, float& ALength) const;
    // A wave line, or a general line of the wave type (type 0).
    bool IsWaveLine(bool& AbVert, float& ALength, int& AType) const;
    bool IsInsideMeasure(int& AType, float& ALength, QString& AText) const;
    bool IsGrace(bool& AbIsRight, bool& AbIs8th, QList<TrecZvk4Pitch>& APitches) const;
    bool IsChord(QList<TrecZvk4Pitch>& APitches, TZvk4NoteSubStyle& ASubStyle) const;
    bool IsChord_SingleNote(TrecZvk4Pitch& APitch, TZvk4NoteSubStyle& ASubStyle) const;
    // An inside-measure element of type 0 whose text is an integer above 0.
    bool IsLongRest(int& ARestCount) const;
    // Elements of these kinds whose parameter text reads; outputs at their defaults otherwise.
    bool IsScatterText(float& ALength, QStringList& AStrings) const;
    bool IsLinesAndCurves(TrecLinesAndCurvesData& AData) const;
    bool IsBeatDrawing(TrecBeatDrawingData& AData) const;
    bool IsMelodyLines(TrecMelodyLinesData& AData) const;
    bool IsCustomTaoDi(TrecCustomTaoDiData& AData) const;
};

using TZvk4TextElementArray = QList<TRecZvk4TextElement>;
