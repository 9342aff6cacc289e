/*
 * Resets one element of a rich text and reads it back by kind. The element is a tagged record:
 * aType says which fields count, and each reader checks it before handing those fields out. The
 * readers first set their outputs to fixed defaults, with the single-note chord reader as a
 * partial exception, and return true only on a match. Figures with many parameters are stored as
 * text and parsed again on each call, so a caller that needs the result repeatedly should keep it.
 */
#include "symbols/TRecZvk4TextElement.h"

#include "symbols/ZvkTextElementFigures.h"

// The constructor calls this after the member initialisers have run, so for a new element the
// values set here are the ones that last.
void TRecZvk4TextElement::SetToInvalid()
{
    aType = stetInvalid;
    WhiteSpaceCount = 0;
    Gap = 0.0f;
    TaoDiAuto_Str.clear();
    NormalText.fill(0);
    MultiLineRightAlignText.fill(0);
    KeyAndMeters.SetToInvalid();
    PureNote.SetToDefault();
    Tempo = 120.0f;
    TempoIsType = tit4th;
    bGraceIsRight = false;
    GracePitches.clear();
    ChordSubStyle = nssZip;
    BarNumber_Text.clear();
    BarNumber_FrameType = 0;
    WaveLine_bVert = false;
    WaveLine_Length = 10.0f;
    Rectangle_Size = TGPSizeF{10.0f, 5.0f};
    Rectangle_bDashed = false;
    Rectangle_Corner = 0;
    Rectangle_StrokeWidth = 0.0f;
    Ellipse_Size = TGPSizeF{10.0f, 8.0f};
    Ellipse_bDashed = false;
    Ellipse_StrokeWidth = 0.0f;
}

void TRecZvk4TextElement::SetNormalText(const QString& ARealText)
{
    // IsNormalText finds this text only if the caller also sets aType to stetNormalText.
    ABC_StrToCharArray2(ARealText, NormalText);
}

float TRecZvk4TextElement::GetTempo_BPM() const
{
    if (aType != stetTempo)
        return 0.0f;
    // Converts the beat unit to quarter notes: an eighth at 120 gives 60, a dotted quarter at 80
    // gives 120, a half at 60 gives 120 and a dotted half at 40 gives 120. A quarter, and any unit
    // without its own case, passes through unchanged.
    switch (TempoIsType)
    {
    case tit8th:
        return Tempo * 0.5f;
    case tit4thDot:
        return Tempo * 1.5f;
    case tit2th:
        return Tempo * 2.0f;
    case tit2thDot:
        return Tempo * 3.0f;
    default:
        return Tempo;
    }
}

bool TRecZvk4TextElement::IsTempo(float& ATempo, TZvk4TempoIsType& ATempoIsType) const
{
    ATempo = 120.0f;
    ATempoIsType = tit4th;
    if (aType != stetTempo)
        return false;
    // The tempo handed out is already in quarter notes, while the unit is the one stored. A dotted
    // quarter at 80 returns 120 with tit4thDot, so a caller must not apply the unit again.
    ATempo = GetTempo_BPM();
    ATempoIsType = TempoIsType;
    return true;
}

bool TRecZvk4TextElement::IsKeyAndMeters(TrecZvk4KeyAndMeters& AKeyAndMeters) const
{
    AKeyAndMeters.SetToDefault();
    // The right kind alone isn't enough: a key and meters that fail IsValid2 count as no match,
    // and the output keeps its default.
    if (aType != stetKeyAndMeters || !KeyAndMeters.IsValid2())
        return false;
    AKeyAndMeters = KeyAndMeters;
    return true;
}

bool TRecZvk4TextElement::IsNormalText(QString& ARealText) const
{
    ARealText.clear();
    if (aType != stetNormalText)
        return false;
    // The text is rebuilt from the character array, and an empty one still returns true.
    ARealText = GetNormalText();
    return true;
}

bool TRecZvk4TextElement::IsBarNumber(QString& AText, int& AFrameType) const
{
    AText.clear();
    // 0 is also the initial frame type of an element, so the return value, not AFrameType, tells
    // whether there is a bar number.
    AFrameType = 0;
    if (aType != stetBarNumber)
        return false;
    AText = BarNumber_Text;
    AFrameType = BarNumber_FrameType;
    return true;
}

bool TRecZvk4TextElement::IsChordName(QString& AText) const
{
    // The output is overwritten in both cases, so a caller's earlier text doesn't survive a
    // mismatch.
    AText = aType == stetChordName ? ChordName_Text : QString();
    return aType == stetChordName;
}

bool TRecZvk4TextElement::IsNoteWithCircle(QString& AText) const
{
    AText = aType == stetNoteWithCircle ? NoteWithCircle_Text : QString();
    return aType == stetNoteWithCircle;
}

bool TRecZvk4TextElement::IsRectangle(TGPSizeF& ASize, bool& bDashed, bool& bSolid, int& ACorner,
                                      float& AStrokeWidth) const
{
    // A mismatch reports a zero size, not the 10 by 5 that a new element holds in Rectangle_Size.
    ASize = TGPSizeF{0.0f, 0.0f};
    bDashed = false;
    bSolid = false;
    ACorner = 0;
    AStrokeWidth = 0.0f;
    if (aType != stetRectangle)
        return false;
    ASize = Rectangle_Size;
    bDashed = Rectangle_bDashed;
    bSolid = Rectangle_bFilled;
    ACorner = Rectangle_Corner;
    AStrokeWidth = Rectangle_StrokeWidth;
    return true;
}

// Follows IsRectangle without the corner; here too a mismatch gives a zero size and not the
// element's initial 10 by 8.
bool TRecZvk4TextElement::IsEllipse(TGPSizeF& ASize, bool& bDashed, bool& bSolid, float& AStrokeWidth) const
{
    ASize = TGPSizeF{0.0f, 0.0f};
    bDashed = false;
    bSolid = false;
    AStrokeWidth = 0.0f;
    if (aType != stetEllipse)
        return false;
    ASize = Ellipse_Size;
    bDashed = Ellipse_bDashed;
    bSolid = Ellipse_bFilled;
    AStrokeWidth = Ellipse_StrokeWidth;
    return true;
}

bool TRecZvk4TextElement::IsGeneralLine(TZvk4GeneralLineType& AType, bool& AbVert, float& ALength, QString& AText,
                                        TZvk4FangZiTextPos& ATextPos, bool& AbFangZiIsDown) const
{
    AType = gltSolidLine;
    AbVert = false;
    ALength = 0.0f;
    AText.clear();
    ATextPos = fztpStart;
    AbFangZiIsDown = false;
    if (aType != stetGeneralLine)
        return false;
    // The line type is passed on as stored, including gltWaveline. Such an element also satisfies
    // IsWaveLine, so a caller that tries both readers must choose which comes first.
    AType = GeneralLine_Type;
    AbVert = GeneralLine_bVert;
    ALength = GeneralLine_Length;
    AText = GeneralLine_Text;
    ATextPos = GeneralLine_TextPos;
    AbFangZiIsDown = GeneralLine_bFangZiIsDown;
    return true;
}

bool TRecZvk4TextElement::IsArc(float& ALength, int& AStyle) const
{
    ALength = 0.0f;
    AStyle = 0;
    if (aType != stetArc)
        return false;
    ALength = Arc_Length;
    AStyle = Arc_Style;
    return true;
}

bool TRecZvk4TextElement::IsPureNote(TrecZvk4MusicPureNote& APureNote) const
{
    APureNote.SetToDefault();
    if (aType != stetPureNote)
        return false;
    APureNote = PureNote;
    return true;
}

bool TRecZvk4TextElement::IsComplexPlay(TrecComplexPlay& AComplexPlay) const
{
    // The reset here is to the invalid state, where the overlay and pure note readers reset to a
    // default.
    AComplexPlay.SetToInvalid();
    if (aType != stetComplexPlay)
        return false;
    AComplexPlay = ComplexPlay;
    return true;
}

bool TRecZvk4TextElement::IsOverlay(TrecOverlaySymbolParams& AParams) const
{
    AParams.SetToDefault();
    if (aType != stetOverlay)
        return false;
    AParams = Params_Overlay;
    return true;
}

bool TRecZvk4TextElement::IsSolidLine(bool& AbVert, float& ALength) const
{
    AbVert = false;
    ALength = 0.0f;
    // Only the dedicated kind matches. A general line of type gltSolidLine is refused here,
    // although IsWaveLine does accept its general counterpart.
    if (aType != stetSolidLine)
        return false;
    AbVert = SolidLine_bVert;
    ALength = SolidLine_Length;
    return true;
}

bool TRecZvk4TextElement::IsWaveLine(bool& AbVert, float& ALength, int& AType) const
{
    AbVert = false;
    ALength = 0.0f;
    AType = 0;
    if (aType == stetWaveLine)
    {
        AbVert = WaveLine_bVert;
        ALength = WaveLine_Length;
        AType = WaveLine_AType;
        return true;
    }
    // A wave line can be stored in two ways. The general form has no wave type of its own, so
    // AType keeps the 0 set above.
    if (aType == stetGeneralLine && GeneralLine_Type == gltWaveline)
    {
        AbVert = GeneralLine_bVert;
        ALength = GeneralLine_Length;
        return true;
    }
    return false;
}

bool TRecZvk4TextElement::IsInsideMeasure(int& AType, float& ALength, QString& AText) const
{
    AType = 0;
    ALength = 0.0f;
    AText.clear();
    if (aType != stetInsideMeasure)
        return false;
    // Any inside-measure type is reported here; IsLongRest narrows the same fields down to type 0
    // with a count.
    AType = InsideMeasure_type;
    ALength = InsideMeasure_Length;
    AText = InsideMeasure_Text;
    return true;
}

bool TRecZvk4TextElement::IsGrace(bool& AbIsRight, bool& AbIs8th, QList<TrecZvk4Pitch>& APitches) const
{
    AbIsRight = false;
    AbIs8th = false;
    APitches.clear();
    if (aType != stetGrace)
        return false;
    AbIsRight = bGraceIsRight;
    AbIs8th = bGraceIs8th;
    // The list may be empty even when the result is true, so check its size before taking a pitch.
    APitches = GracePitches;
    return true;
}

bool TRecZvk4TextElement::IsChord(QList<TrecZvk4Pitch>& APitches, TZvk4NoteSubStyle& ASubStyle) const
{
    APitches.clear();
    ASubStyle = nssZip;
    if (aType != stetChord)
        return false;
    APitches = ChordPitches;
    ASubStyle = ChordSubStyle;
    return true;
}

bool TRecZvk4TextElement::IsChord_SingleNote(TrecZvk4Pitch& APitch, TZvk4NoteSubStyle& ASubStyle) const
{
    QList<TrecZvk4Pitch> pitches;
    // IsChord fills a local list, so APitch is written only on success and otherwise keeps the
    // caller's value. ASubStyle is set in any case: for a chord of two notes the result is false,
    // yet it already holds that chord's sub-style.
    if (!IsChord(pitches, ASubStyle) || pitches.size() != 1)
        return false;
    APitch = pitches.at(0);
    return true;
}

bool TRecZvk4TextElement::IsLongRest(int& ARestCount) const
{
    ARestCount = 0;
    if (aType != stetInsideMeasure || InsideMeasure_type != 0)
        return false;
    bool ok = false;
    // The rest count is stored as text: "4" gives 4, while an empty text, "abc", "0" or a number
    // too large for int returns false and leaves ARestCount at 0.
    const int n = InsideMeasure_Text.toInt(&ok);
    if (!ok || n <= 0)
        return false;
    ARestCount = n;
    return true;
}

bool TRecZvk4TextElement::IsScatterText(float& ALength, QStringList& AStrings) const
{
    ALength = 0.0f;
    AStrings.clear();
    // The kind is tested first, so the parser never sees the text of another kind, and its own
    // result decides the rest.
    return aType == stetScatterText && ABC_Parse_ScatterTextData(ScatterText, ALength, AStrings);
}

// The header only forward-declares the data types of this reader and the three below, so a caller
// has to include their definitions to create the output object.
bool TRecZvk4TextElement::IsLinesAndCurves(TrecLinesAndCurvesData& AData) const
{
    AData.SetToDefault();
    return aType == stetLinesAndCurves && ABC_Parse_LinesAndCurvesData(LinesAndCurves_Str, AData);
}

bool TRecZvk4TextElement::IsBeatDrawing(TrecBeatDrawingData& AData) const
{
    AData.SetToDefault();
    return aType == stetBeatDrawing && ABC_Parse_BeatDrawingData(BeatDrawing_Str, AData);
}

bool TRecZvk4TextElement::IsMelodyLines(TrecMelodyLinesData& AData) const
{
    AData.SetToDefault();
    return aType == stetMelodyLines && ABC_Parse_MelodyLinesData(MelodyLines_Str, AData);
}

bool TRecZvk4TextElement::IsCustomTaoDi(TrecCustomTaoDiData& AData) const
{
    AData.SetToDefault();
    // The data read here is of the type that TQXCustomTaoDiSymbol::CreatePath takes to draw the
    // fingering.
    return aType == stetCustomTaoDi && ABC_Parse_CustomTaoDiData(CustomTaoDi_Str, AData);
}
