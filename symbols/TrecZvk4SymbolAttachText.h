#pragma once

#include "foundation/TZvk4FontUsage.h"
#include "foundation/TrecZvk4ApplicationOptions_Page.h"
#include "foundation/TrecZvk4KeyAndMeters.h"
#include "foundation/TrecZvk4MusicPureNote.h"
#include "foundation/TrecZvk4Pitch.h"
#include "foundation/TrecZvk4SymbolTransform2.h"
#include "platform/GPTypes.h"
#include "symbols/TRecZvk4TextElement.h"
#include "symbols/TZvk4FangZiTextPos.h"
#include "symbols/TZvk4GeneralLineType.h"
#include "symbols/TZvk4TempoIsType.h"
#include "symbols/TrecComplexPlay.h"
#include "symbols/TrecOverlaySymbolParams.h"
#include "symbols/TrecZvk4AttachBufferItem.h"
#include "symbols/TrecZvk4PureNoteStyle.h"
#include "symbols/TrecZvk4SymbolPathItem.h"

#include <QList>
#include <QString>
#include <QStringList>

struct TrecBeatDrawingData;
struct TrecCustomTaoDiData;
struct TrecLinesAndCurvesData;
struct TrecMelodyLinesData;

// A rich text of the ".Attachments" section hung on a basic symbol. Its text decides what it
// is: words, a chord name, a tempo or key change, a grace group, a drawing ... The queries read
// the text's elements, parsed once per text.
struct TrecZvk4SymbolAttachText
{
    static constexpr int cMaxTextLength = 5000;

    TrecZvk4NoteStyleIndex NoteStyleIndex;
    TZvk4FontUsage FontUsage = fuAttachText1;
    // The document form (escaped, without quotes).
    QString Text_ABC;
    TrecZvk4SymbolTransform2 Transform;
    TZvk4AttachmentsOcupyTypes Ocupy;
    TGPColor Color = 0xFF000000;
    bool bAutoColor = true;
    bool bHide = false;
    TZvkDrawOrder DrawOrder = jdoNormal;

    TrecZvk4SymbolAttachText() { SetToDefault(); }

    void SetToDefault();
    void InitializeToNormalText(const QString& AText, TZvk4FontUsage AFontUsage, TZvk4AttachmentsOcupyTypes AOcupy);
    void InitializeToRightGrace(const QList<TrecZvk4Pitch>& APitches, TZvk4AttachmentsOcupyTypes AOcupy);
    // The number with at least two digits.
    void InitializeToBarNumber_FromBarNumber(int intBarNumber, int AFrameType, TZvk4AttachmentsOcupyTypes AOcupy);

    QString GetABCText() const { return Text_ABC; }
    // Stored as given, cut to 5,000 characters.
    void SetABCText(const QString& AABCText);
    void SetABCTextFromEscapedText(const QString& AEscapedText) { SetABCText(AEscapedText); }
    // Escaped first; a "," outside "{" "}" groups is written "\x002C" so that it stays in the field.
    void SetABCTextFromRealText(const QString& ARealText);
    bool TextIsEmpty() const { return Text_ABC.isEmpty(); }
    static QString EscapeRealText(const QString& ARealText);

    // Writers of drawing commands; each stores the text it writes.
    void SetABCTextToArc(float ALength, int AStyle);
    void SetABCTextToBeatDrawing(const TrecBeatDrawingData& Data);
    void SetABCTextToGeneralLine(TZvk4GeneralLineType AType, bool bVert, float ALength, const QString& AText,
                                 TZvk4FangZiTextPos ATextPos, bool AbFangZiIsDown);
    void SetABCTextToInsideMeasure(int AType, float ALength, const QString& AText);
    void SetABCTextToRectangle(const TGPSizeF& ASize, bool AbDashed, bool AbFilled, int ACorner, float AStrokeWidth);
    void SetABCTextToScatterText(float ALength, const QStringList& AStrings);
    void SetABCTextToSolidLine(bool bVert, float ALength);
    void SetABCTextToWaveLine(bool bVert, float ALength, int AType);
    static QString GetABCTextOfGeneralLine(TZvk4GeneralLineType AType, bool bVert, float ALength, const QString& AText,
                                           TZvk4FangZiTextPos ATextPos, bool AbFangZiIsDown);

    // The text centred on the origin, then transformed; measured without drawing.
    TGPRectF GetBounds() const;
    // Fill or stroke items by kind; bIncludeMeterAndKeyAndTempo tells whether the text holds a
    // key-and-meters or a tempo element. ABounds, when given, gets what GetBounds answers.
    TZvk4SymbolPathItems GetPathes(bool& bIncludeMeterAndKeyAndTempo, TGPRectF* ABounds = nullptr) const;
    // The page colour with auto colour; an overlay is white when full, else translucent.
    TGPColor GetColor() const;
    // The eight fields of an ".Attachments" Text item.
    QString ToABCText() const;

    bool DrawOrderIsNormal() const { return DrawOrder == jdoNormal; }
    bool DrawOrderIsBottom() const { return DrawOrder == jdoBottom; }
    bool DrawOrderIsTop() const { return DrawOrder == jdoTop; }
    bool MayBeKey() const { return Text_ABC.contains(QStringLiteral("{1=")); }
    bool MayBeMeter() const { return Text_ABC.contains(QLatin1Char('/')); }
    bool MayBeTempo() const { return Text_ABC.contains(QStringLiteral("{J")); }
    // Plain words only (or a text that does not read).
    bool IsNormalTextOnly() const;
    // Rectangles and ellipses that are not filled, free drawings, beat drawings and melody
    // lines are stroked; the pen is a tenth of a digit width unless the text gives one.
    bool IsStroke(float& AStrokeWidth, bool& AbDashed) const;
    // The text draws nothing in the default font usage.
    static bool PathIsEmpty(const QString& ABCText);

    // The parsed text; empty when it does not read.
    const TZvk4TextElementArray& GetElementArray() const;

    // Kind queries: the text begins with the command and holds that one element.
    bool IsArc(float& ALength, int& AStyle) const;
    bool IsBarNumber(QString& AText, int& AFrameType) const;
    bool IsBeatDrawing(TrecBeatDrawingData& Data) const;
    bool IsChordName(QString& aText) const;
    bool IsComplexPlay(TrecComplexPlay& AComplexPlay) const;
    bool IsEllipse(TGPSizeF& ASize, bool& AbDashed, float& AStrokeWidth, bool& AbSolid) const;
    // Vertical as the element says; the symbol answers from its bounds instead.
    bool IsGeneralLine(TZvk4GeneralLineType& AType, bool& AbVert, float& ALength, QString& AText,
                       TZvk4FangZiTextPos& ATextPos, bool& AbFangZiIsDown) const;
    bool IsGrace(bool& AbIsRight, bool& AbIs8th, QList<TrecZvk4Pitch>& AGracePitches) const;
    bool IsInsideMeasure(int& aType, float& aLength, QString& aText) const;
    bool IsInsideMeasureSymbol(int& aType, float& aLength, QString& aText) const
    {
        return IsInsideMeasure(aType, aLength, aText);
    }
    bool IsLongRest(int& RestCount) const;
    bool IsLinesAndCurves(TrecLinesAndCurvesData& Data) const;
    bool IsMelodyLines(TrecMelodyLinesData& Data) const;
    bool IsNoteWithCircle(QString& aText) const;
    bool IsOverlay(TrecOverlaySymbolParams& AParams_Overlay) const;
    bool IsRectangle(TGPSizeF& ASize, bool& AbDashed, float& AStrokeWidth, int& ACorner, bool& AbSolid) const;
    bool IsScatterText(float& ALength, QStringList& AStrings) const;
    bool IsSolidLine(bool& AbVert, float& ALength) const;
    bool IsTaoDi_Custom(TrecCustomTaoDiData& Data) const;
    bool IsWaveLine(bool& AbVert, float& ALength, int& AType) const;
    // No prefix test: a chord of one pitch, a pure note.
    bool IsChord_SingleNote(TrecZvk4Pitch& APitch, TZvk4NoteSubStyle& ASubStyle) const;
    bool IsPureNote(TrecZvk4MusicPureNote& APureNote) const;
    // Words and blanks only; the words joined with one blank for each run of blanks.
    bool IsNormalText(QString& ARealText) const;
    // The key of the first key-and-meters element with a valid key.
    bool IsKeyChange(TrecZvk4KeySignature& AKey) const;
    // The key (when the text may hold one) and the meters of the first element with a valid meter.
    bool IsKeyAndMeters(TrecZvk4KeyAndMeters& AKeyAndMeters) const;
    // The first element, else the second, when the text may hold a tempo.
    bool IsTempo(float& ATempo, TZvk4TempoIsType& ATempoIsType) const;
    // A part name: the text with its line breaks as "\n".
    bool IsPartName(QString& sPartName) const;
    // Words that are one private-use glyph text.
    bool IsFireSpider() const;
    // Not dashed, a stroke wider than 0 (the rectangle with corner type 1); the size, else (0, 0).
    bool IsAnnotation_Ellispe(TGPSizeF& ASize) const;
    bool IsAnnotation_Rectangle(TGPSizeF& ASize) const;
    // An automatic ocarina fingering: exactly the form TaoDiAuto_ToABCText writes; the glyph's code.
    bool IsTaoDi_Auto(int& Unicode) const;
    // A key-and-meters or a tempo element is among the elements.
    bool ElementsIncludeMeterAndKeyAndTempo() const;

private:
    // The one element of a text that begins with APrefix; nullptr otherwise.
    const TRecZvk4TextElement* SingleElement(const QString& APrefix) const;

    // Text_ABC as last parsed, and its elements.
    mutable QString FParsedText;
    mutable TZvk4TextElementArray FElements;
    mutable bool FParsed = false;
};
