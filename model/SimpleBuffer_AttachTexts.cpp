// The kinds of the attached texts and what they state: meter, key and tempo changes.
#include "model/TZvk4SimpleBuffer.h"

#include "foundation/TrecBeatDrawingData.h"
#include "foundation/TrecCustomTaoDiData.h"
#include "foundation/TrecLinesAndCurvesData.h"
#include "symbols/TZvk4SymbolAttachText.h"

// Gives null when there is no symbol or it is of another kind. The IsAttachText check is what
// permits the static_cast, and the tests below count on the null to return false.
const TZvk4SymbolAttachText* TZvk4SimpleBuffer::Attach_GetAttachText(int AIndex) const
{
    const TZvk4Symbol* s = Attach_GetSymbol(AIndex);
    return s && s->IsAttachText() ? static_cast<const TZvk4SymbolAttachText*>(s) : nullptr;
}

// Collects what a single text states about meter, key and tempo. The parts start invalid and are
// filled independently, so a text may set both meter and key, and a caller must check each part
// before using it.
TrecZvk5MeterAndKeyAndTempo TZvk4SimpleBuffer::Attach_GetMeterAndKeyAndTempo(int AIndex) const
{
    TrecZvk5MeterAndKeyAndTempo Result;
    Result.SetToInvalid();
    const TZvk4SymbolAttachText* t = Attach_GetAttachText(AIndex);
    // The flag has to be set on the symbol beforehand. While it is false, neither query below runs
    // and the result stays invalid, even for a text that does state a tempo.
    if (!t || !t->CalcInfo.bElementsIncludeMeterAndKeyAndTempo_WhenAttachText)
        return Result;
    TrecZvk4KeyAndMeters KM;
    if (t->IsKeyAndMeters(KM))
    {
        // Only the first meter is kept: a text listing 2/4 and then 3/4 reports 2/4.
        if (!KM.Meters.isEmpty())
            Result.Meter = KM.Meters.first();
        if (KM.Key.IsValid())
            Result.Key = KM.Key;
    }
    float Tempo = 0.0f;
    TZvk4TempoIsType Type = tit4th;
    // The beat unit in Type is dropped, so the number alone does not tell which note value it
    // counts.
    if (t->IsTempo(Tempo, Type))
        Result.Tempo = Tempo;
    return Result;
}

// Each test clears its outputs (through the symbol's query, or here when there is no text).

bool TZvk4SimpleBuffer::Attach_IsAttachText_Arc(int AIndex, float& ALength, int& AStyle) const
{
    ALength = 0.0f;
    AStyle = 0;
    const TZvk4SymbolAttachText* t = Attach_GetAttachText(AIndex);
    // The && skips the query for a null text, so the resets above are the only writes to the
    // outputs in that case. The tests below follow the same pattern.
    return t && t->IsArc(ALength, AStyle);
}

bool TZvk4SimpleBuffer::Attach_IsAttachText_BarNumber(int AIndex, QString& AText, int& AFrameType) const
{
    AText.clear();
    AFrameType = 0;
    const TZvk4SymbolAttachText* t = Attach_GetAttachText(AIndex);
    return t && t->IsBarNumber(AText, AFrameType);
}

bool TZvk4SimpleBuffer::Attach_IsAttachText_BeatDrawing(int AIndex, TrecBeatDrawingData& Data) const
{
    // The reset gives default data, not data marked invalid, so only the return value tells
    // whether a drawing was found.
    Data.SetToDefault();
    const TZvk4SymbolAttachText* t = Attach_GetAttachText(AIndex);
    return t && t->IsBeatDrawing(Data);
}

bool TZvk4SimpleBuffer::Attach_IsAttachText_ChordName(int AIndex, QString& aText) const
{
    aText.clear();
    const TZvk4SymbolAttachText* t = Attach_GetAttachText(AIndex);
    return t && t->IsChordName(aText);
}

bool TZvk4SimpleBuffer::Attach_IsAttachText_Chord_SingleNote(int AIndex, TrecZvk4Pitch& APitch,
                                                             TZvk4NoteSubStyle& ASubStyle) const
{
    // Pitch and sub style fall back to ordinary looking values, so they mean nothing when the
    // result is false.
    APitch.SetToDefault();
    ASubStyle = nssNormal;
    const TZvk4SymbolAttachText* t = Attach_GetAttachText(AIndex);
    return t && t->IsChord_SingleNote(APitch, ASubStyle);
}

bool TZvk4SimpleBuffer::Attach_IsAttachText_ComplexPlay(int AIndex, TrecComplexPlay& AComplexPlay) const
{
    // Unlike the pitch and drawing tests, this one resets to an invalid value, which a caller can
    // recognise later without the return value.
    AComplexPlay.SetToInvalid();
    const TZvk4SymbolAttachText* t = Attach_GetAttachText(AIndex);
    return t && t->IsComplexPlay(AComplexPlay);
}

bool TZvk4SimpleBuffer::Attach_IsAttachText_ComplexPlay_TempoChange(int AIndex) const
{
    TrecComplexPlay cp;
    // The order matters: cp is filled by the first test, and the tempo check is reached only when
    // that succeeded.
    return Attach_IsAttachText_ComplexPlay(AIndex, cp) && cp.IsValidAndIsTempo();
}

bool TZvk4SimpleBuffer::Attach_IsAttachText_GeneralLine(int AIndex, TZvk4GeneralLineType& AType, bool& AbVert,
                                                        float& ALength, QString& AText, TZvk4FangZiTextPos& ATextPos,
                                                        bool& AbFangZiIsDown) const
{
    // The cleared state looks like a horizontal solid line of length 0. Callers that look at AType
    // must therefore test the return value first, as Attach_IsSolidLineForSystem does.
    AType = gltSolidLine;
    AbVert = false;
    ALength = 0.0f;
    AText.clear();
    ATextPos = fztpStart;
    AbFangZiIsDown = false;
    const TZvk4SymbolAttachText* t = Attach_GetAttachText(AIndex);
    return t && t->IsGeneralLine(AType, AbVert, ALength, AText, ATextPos, AbFangZiIsDown);
}

// For callers that need only direction and length. Both are passed straight through, so the full
// test clears them; the line type, text, text position and direction flag are thrown away.
bool TZvk4SimpleBuffer::Attach_IsAttachText_GeneralLine_Simple(int AIndex, bool& AbVert, float& ALength) const
{
    TZvk4GeneralLineType Type = gltSolidLine;
    QString Text;
    TZvk4FangZiTextPos Pos = fztpStart;
    bool bDown = false;
    return Attach_IsAttachText_GeneralLine(AIndex, Type, AbVert, ALength, Text, Pos, bDown);
}

bool TZvk4SimpleBuffer::Attach_IsAttachText_Grace(int AIndex, bool& AbIsRight, bool& AbIs8th,
                                                  QList<TrecZvk4Pitch>& AGracePitches) const
{
    AbIsRight = false;
    AbIs8th = false;
    // Clearing first keeps a list that is reused for several attachments from carrying over the
    // pitches of the previous one.
    AGracePitches.clear();
    const TZvk4SymbolAttachText* t = Attach_GetAttachText(AIndex);
    return t && t->IsGrace(AbIsRight, AbIs8th, AGracePitches);
}

bool TZvk4SimpleBuffer::Attach_IsAttachText_InsideMeasureSymbol(int AIndex, int& AType, float& ALength,
                                                                QString& AText) const
{
    AType = 0;
    ALength = 0.0f;
    AText.clear();
    const TZvk4SymbolAttachText* t = Attach_GetAttachText(AIndex);
    return t && t->IsInsideMeasure(AType, ALength, AText);
}

// Accepts a text with a key, with meters or with both, as far as the symbol's query does.
// Attach_IsAttachText_KeyChange builds on it and is stricter.
bool TZvk4SimpleBuffer::Attach_IsAttachText_KeyAndMeters(int AIndex, TrecZvk4KeyAndMeters& AKeyAndMeters) const
{
    AKeyAndMeters.SetToInvalid();
    const TZvk4SymbolAttachText* t = Attach_GetAttachText(AIndex);
    return t && t->IsKeyAndMeters(AKeyAndMeters);
}

bool TZvk4SimpleBuffer::Attach_IsAttachText_KeyChange(int AIndex, TrecZvk4KeySignature& AKey) const
{
    AKey.SetToInvalid();
    TrecZvk4KeyAndMeters KM;
    // Three conditions must hold: the text is of the key and meter kind, it has only a key, and
    // that key is valid. AKey is written only after they pass, so on failure it stays invalid even
    // if KM held a usable key.
    if (!Attach_IsAttachText_KeyAndMeters(AIndex, KM) || !KM.IsOnlyKey() || !KM.Key.IsValid())
        return false;
    AKey = KM.Key;
    return true;
}

bool TZvk4SimpleBuffer::Attach_IsAttachText_LinesAndCurves(int AIndex, TrecLinesAndCurvesData& Data) const
{
    Data.SetToDefault();
    const TZvk4SymbolAttachText* t = Attach_GetAttachText(AIndex);
    return t && t->IsLinesAndCurves(Data);
}

bool TZvk4SimpleBuffer::Attach_IsAttachText_NormalText(int AIndex, QString& AText) const
{
    AText.clear();
    const TZvk4SymbolAttachText* t = Attach_GetAttachText(AIndex);
    return t && t->IsNormalText(AText);
}

bool TZvk4SimpleBuffer::Attach_IsAttachText_NoteWithCircle(int AIndex, QString& aText) const
{
    aText.clear();
    const TZvk4SymbolAttachText* t = Attach_GetAttachText(AIndex);
    return t && t->IsNoteWithCircle(aText);
}

bool TZvk4SimpleBuffer::Attach_IsAttachText_PartName(int AIndex, QString& sPartName) const
{
    sPartName.clear();
    const TZvk4SymbolAttachText* t = Attach_GetAttachText(AIndex);
    return t && t->IsPartName(sPartName);
}

bool TZvk4SimpleBuffer::Attach_IsAttachText_PureNote(int AIndex, TrecZvk4MusicPureNote& APureNote) const
{
    APureNote.SetToDefault();
    const TZvk4SymbolAttachText* t = Attach_GetAttachText(AIndex);
    return t && t->IsPureNote(APureNote);
}

bool TZvk4SimpleBuffer::Attach_IsAttachText_Rectangle(int AIndex, TGPSizeF& ASize, bool& AbDashed, bool& AbFilled,
                                                      int& ACorner, float& AStrokeWidth) const
{
    ASize = TGPSizeF(0.0f, 0.0f);
    AbDashed = false;
    AbFilled = false;
    ACorner = 0;
    AStrokeWidth = 0.0f;
    const TZvk4SymbolAttachText* t = Attach_GetAttachText(AIndex);
    // The symbol's query takes its arguments in another order than this method: stroke width comes
    // before corner, and the filled flag is last.
    return t && t->IsRectangle(ASize, AbDashed, AStrokeWidth, ACorner, AbFilled);
}

bool TZvk4SimpleBuffer::Attach_IsAttachText_ScatterText(int AIndex, float& ALength, QStringList& AStrings) const
{
    ALength = 0.0f;
    AStrings.clear();
    const TZvk4SymbolAttachText* t = Attach_GetAttachText(AIndex);
    return t && t->IsScatterText(ALength, AStrings);
}

// Covers the plain solid line only. Attach_IsSolidLineForSystem asks this first and turns to the
// general line test when it fails.
bool TZvk4SimpleBuffer::Attach_IsAttachText_SolidLine(int AIndex, bool& AbVert, float& ALength) const
{
    AbVert = false;
    ALength = 0.0f;
    const TZvk4SymbolAttachText* t = Attach_GetAttachText(AIndex);
    return t && t->IsSolidLine(AbVert, ALength);
}

bool TZvk4SimpleBuffer::Attach_IsAttachText_TaoDi_Auto(int AIndex, int& Unicode) const
{
    Unicode = 0;
    const TZvk4SymbolAttachText* t = Attach_GetAttachText(AIndex);
    return t && t->IsTaoDi_Auto(Unicode);
}

bool TZvk4SimpleBuffer::Attach_IsAttachText_TaoDi_Custom(int AIndex, TrecCustomTaoDiData& Data) const
{
    Data.SetToDefault();
    const TZvk4SymbolAttachText* t = Attach_GetAttachText(AIndex);
    return t && t->IsTaoDi_Custom(Data);
}

bool TZvk4SimpleBuffer::Attach_IsAttachText_Tempo(int AIndex, float& ATempo, TZvk4TempoIsType& ATempoIsType) const
{
    // The fallback is 120, not 0, so a caller that reads the tempo after a failed test still gets
    // a usable number. It cannot be told from a text that really states 120 except by the return
    // value.
    ATempo = 120.0f;
    ATempoIsType = tit4th;
    const TZvk4SymbolAttachText* t = Attach_GetAttachText(AIndex);
    return t && t->IsTempo(ATempo, ATempoIsType);
}

bool TZvk4SimpleBuffer::Attach_IsAttachText_WaveLine(int AIndex, bool& AbVert, float& ALength, int& AType) const
{
    AbVert = false;
    ALength = 0.0f;
    AType = 0;
    const TZvk4SymbolAttachText* t = Attach_GetAttachText(AIndex);
    return t && t->IsWaveLine(AbVert, ALength, AType);
}

// --- the highlighted attachment ---------------------------------------------------------------

namespace
{

// The highlighted attach index, -1 without an attachment highlight.
int HighlightedAttach(const TZvk4SimpleBuffer& M)
{
    // The -1 is handed on unchecked through the tests to Attach_GetSymbol, which must give null
    // for it so that the queries below answer false when no attachment is highlighted.
    return M.Highlight_IsAttach() ? M.Highlight_GetAttachIndex() : -1;
}

} // namespace

// This and the following queries run the matching test on the highlighted attachment and keep only
// the yes or no. The locals exist because the tests need somewhere to write their outputs.
bool TZvk4SimpleBuffer::Highlight_Is_AttachText_BarNumber() const
{
    QString Text;
    int Frame = 0;
    return Attach_IsAttachText_BarNumber(HighlightedAttach(*this), Text, Frame);
}

bool TZvk4SimpleBuffer::Highlight_Is_AttachText_ChordName() const
{
    QString Text;
    return Attach_IsAttachText_ChordName(HighlightedAttach(*this), Text);
}

bool TZvk4SimpleBuffer::Highlight_Is_AttachText_Chord_SingleNote() const
{
    TrecZvk4Pitch Pitch;
    TZvk4NoteSubStyle SubStyle = nssNormal;
    return Attach_IsAttachText_Chord_SingleNote(HighlightedAttach(*this), Pitch, SubStyle);
}

bool TZvk4SimpleBuffer::Highlight_Is_AttachText_NormalText() const
{
    QString Text;
    return Attach_IsAttachText_NormalText(HighlightedAttach(*this), Text);
}

bool TZvk4SimpleBuffer::Highlight_Is_AttachText_NoteWithCircle() const
{
    QString Text;
    return Attach_IsAttachText_NoteWithCircle(HighlightedAttach(*this), Text);
}

bool TZvk4SimpleBuffer::Highlight_Is_AttachText_PartName() const
{
    QString Text;
    return Attach_IsAttachText_PartName(HighlightedAttach(*this), Text);
}

bool TZvk4SimpleBuffer::Highlight_Is_AttachText_PureNote() const
{
    // Needs no setup, since the test resets the note before it looks up the symbol.
    TrecZvk4MusicPureNote Note;
    return Attach_IsAttachText_PureNote(HighlightedAttach(*this), Note);
}
