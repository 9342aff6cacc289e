/*
 * Declares the symbol that puts a rich text record on the page. Most kind queries hand their out
 * parameters straight to the record, while the line and scatter text queries correct the answer
 * with the symbol's bounds. Drawing goes through BuildElements, which leaves its measured bounds
 * in the two private fields for CalcBounds; copying in another record makes them invalid.
 */
#pragma once

#include "symbols/TZvk4SymbolWithRec.h"
#include "symbols/TrecZvk4AttachBufferItem.h"
#include "symbols/TrecZvk4SymbolAttachText.h"

// A rich text of the ".Attachments" section on its basic symbol: it draws its text centred on its
// place and answers which kind of text it is. The text is parsed once, when first asked.
class TZvk4SymbolAttachText : public TZvk4SymbolWithRec<TrecZvk4SymbolAttachText>, public IZvk4AttachmentsOcupy
{
public:
    // Being explicit, it keeps a record from turning into a symbol unnoticed where a symbol is
    // expected.
    explicit TZvk4SymbolAttachText(const TrecZvk4SymbolAttachText& ARec);

    // What the last rebuild measured, else the record's bounds.
    TGPRectF CalcBounds() override;
    // Overridden to drop the bounds measured for the former record.
    void SymbolRec_CopyFrom(const void* APSymbolRec) override;
    // Sets the elements, the hide level and the measured bounds together, so after a change of the
    // record all three are old until the next build.
    void BuildElements() override;
    TZvk4SymbolType GetSymbolType() const override { return sbstAttachText; }
    // Replaces the whole style index; the two setters below each change one field of it and leave
    // the other.
    void SymbolRec_SetNoteStyleIndex(const TrecZvk4NoteStyleIndex& Value) override { FRec.NoteStyleIndex = Value; }
    void SymbolRec_SetMainStyle(TZvk4NoteMainStyle Value) override { FRec.NoteStyleIndex.MainStyle = Value; }
    void SymbolRec_SetSubStyle(TZvk4NoteSubStyle Value) override { FRec.NoteStyleIndex.SubStyle = Value; }
    bool IsAutoColor() const override { return FRec.bAutoColor; }
    // The same test as IsComplexPlay, for callers that know just the base class and do not need
    // the data.
    bool IsComplexPlaySymbol() const override;
    // True for texts that IsTempo accepts; the tempo and its note type are read and dropped.
    bool IsTempoChangeSymbol() const override;
    bool DrawOrderIsBottom() const override { return FRec.DrawOrderIsBottom(); }
    bool DrawOrderIsTop() const override { return FRec.DrawOrderIsTop(); }
    bool DrawOrderIsNormal() const override { return FRec.DrawOrderIsNormal(); }

    // The record keeps the set of directions itself, so a symbol may take room on one side alone.
    TZvk4AttachmentsOcupyTypes GetOcupy() const override { return FRec.Ocupy; }
    void SetOcupy(TZvk4AttachmentsOcupyTypes Value) { FRec.Ocupy = Value; }

    QString GetABCText() const { return FRec.GetABCText(); }

    // The kinds of the record; line kinds take their vertical flag from the symbol's bounds
    // (taller than wide), whatever the text says and also when the answer is false.
    bool IsArc(float& ALength, int& AStyle) const { return FRec.IsArc(ALength, AStyle); }
    bool IsBarNumber(QString& AText, int& AFrameType) const { return FRec.IsBarNumber(AText, AFrameType); }
    bool IsAnnotation_Ellispe(TGPSizeF& ASize) const { return FRec.IsAnnotation_Ellispe(ASize); }
    bool IsAnnotation_Rectangle(TGPSizeF& ASize) const { return FRec.IsAnnotation_Rectangle(ASize); }
    bool IsBeatDrawing(TrecBeatDrawingData& Data) const { return FRec.IsBeatDrawing(Data); }
    bool IsChordName(QString& aText) const { return FRec.IsChordName(aText); }
    bool IsChord_SingleNote(TrecZvk4Pitch& APitch, TZvk4NoteSubStyle& ASubStyle) const
    {
        return FRec.IsChord_SingleNote(APitch, ASubStyle);
    }
    bool IsComplexPlay(TrecComplexPlay& AComplexPlay) const { return FRec.IsComplexPlay(AComplexPlay); }
    bool IsEllipse(TGPSizeF& ASize, bool& AbDashed, float& AStrokeWidth, bool& AbSolid) const
    {
        return FRec.IsEllipse(ASize, AbDashed, AStrokeWidth, AbSolid);
    }
    // The vertical flag alone is replaced; type, length and text stay as the record answers.
    // Bounds 10 wide and 40 high give true, even for a text that is no line.
    bool IsGeneralLine(TZvk4GeneralLineType& AType, bool& AbVert, float& ALength, QString& AText,
                       TZvk4FangZiTextPos& ATextPos, bool& AbFangZiIsDown) const;
    bool IsGrace(bool& AbIsRight, bool& AbIs8th, QList<TrecZvk4Pitch>& AGracePitches) const
    {
        return FRec.IsGrace(AbIsRight, AbIs8th, AGracePitches);
    }
    bool IsInsideMeasure(int& AType, float& ALength, QString& AText) const
    {
        return FRec.IsInsideMeasure(AType, ALength, AText);
    }
    bool IsKeyAndMeters(TrecZvk4KeyAndMeters& AKeyAndMeters) const { return FRec.IsKeyAndMeters(AKeyAndMeters); }
    bool IsKeyChange(TrecZvk4KeySignature& NewKeySignature) const { return FRec.IsKeyChange(NewKeySignature); }
    bool IsLinesAndCurves(TrecLinesAndCurvesData& Data) const { return FRec.IsLinesAndCurves(Data); }
    // Covers more than straight lines: wave, solid and general lines, rectangles that are not
    // solid, arcs, inside-measure marks, scatter texts and beat drawings. bVert follows the bounds
    // for the first three and is false for the others.
    bool IsLineSymbol(bool& bVert) const;
    bool IsLongRest(int& RestCount) const { return FRec.IsLongRest(RestCount); }
    bool IsMelodyLines(TrecMelodyLinesData& Data) const { return FRec.IsMelodyLines(Data); }
    bool IsNormalText(QString& ARealText) const { return FRec.IsNormalText(ARealText); }
    bool IsNoteWithCircle(QString& aText) const { return FRec.IsNoteWithCircle(aText); }
    bool IsPartName(QString& sPartName) const { return FRec.IsPartName(sPartName); }
    bool IsPureNote(TrecZvk4MusicPureNote& APureNote) const { return FRec.IsPureNote(APureNote); }
    bool IsRectangle(TGPSizeF& ASize, bool& AbDashed, float& AStrokeWidth, int& ACorner, bool& AbSolid) const
    {
        return FRec.IsRectangle(ASize, AbDashed, AStrokeWidth, ACorner, AbSolid);
    }
    // The length is the width of the symbol's bounds.
    bool IsScatterText(float& ALength, QStringList& AStrings) const;
    // ALength is the record's own length and is not measured from the bounds, so the two can
    // differ under a transform.
    bool IsSolidLine(bool& AbVert, float& ALength) const;
    bool IsTaoDi_Auto(int& Unicode) const { return FRec.IsTaoDi_Auto(Unicode); }
    bool IsTaoDi_Custom(TrecCustomTaoDiData& Data) const { return FRec.IsTaoDi_Custom(Data); }
    bool IsTempo(float& ATempo, TZvk4TempoIsType& ATempoIsType) const { return FRec.IsTempo(ATempo, ATempoIsType); }
    bool IsWaveLine(bool& AbVert, float& ALength, int& AType) const;

protected:
    bool GetRecordColor(TGPColor& AColor) const override;
    // Null when the text is no chord name or no path comes out, so the caller must test the
    // result. The path is centred across and carries the record's transform.
    PGPGraphicsPath CreateChordNameBackingPath() const override;

private:
    // The symbol's bounds are taller than wide.
    bool BoundsAreVert() const;

    // Layout bounds of the last build, or its ink box for the texts that BuildElements treats so;
    // to be read just while FbBuiltBounds is true.
    TGPRectF FBuiltBounds;
    // False until the first build, true after each build and false again once a record is copied
    // in; while false, CalcBounds asks the record.
    bool FbBuiltBounds = false;
};
