#pragma once

#include "foundation/TQXGDIPlusFont.h"
#include "abcscanner/TQXRange.h"
#include "platform/GPTypes.h"

#include <QList>
#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>

class QTextDocument;
struct TrecZvk4ABCTextReplaceItem;
using TZvk4ABCTextReplaceItems = QList<TrecZvk4ABCTextReplaceItem>;

// The editing operations of a text control, kept over a QTextDocument: a selection
// (as a TQXRange), line ranges, a redraw lock, the scroll state a view reports, character
// formats, the whole text and replacement lists. Positions are indices into the text with
// a single CR between lines.

// The two system colours: text in the window-text colour follows the view's palette, and
// a background in the window colour is no background at all.
inline constexpr TGPColor clRichEditWindowText = 0x00000008u;
inline constexpr TGPColor clRichEditWindow = 0x00000005u;

struct TQXRichEditTextAttribute
{
    QString Name;
    int Size = 0; // points
    TFontStyles Style = 0;
    TGPColor Color = clRichEditWindowText;
    TGPColor BackColor = clRichEditWindow;

    void Initialize(const QString& AName, int ASize, TFontStyles AStyle, TGPColor AColor, TGPColor ABackColor);
};

// Which attributes a format call sets: name, size, style, colour, background colour.
struct TQXRichEditAttrMask
{
    bool bName = true;
    bool bSize = true;
    bool bStyle = true;
    bool bColor = true;
    bool bBackColor = true;
};
TQXRichEditAttrMask ABC_RichEdit_AttrMask_All();

// The character format an attribute gives for the masked attributes.
QTextCharFormat ABC_RichEdit_AttributeToCharFormat(const TQXRichEditTextAttribute& AAttr,
                                                   const TQXRichEditAttrMask& AMask);

enum TQXRichEditFormatTarget : std::uint8_t
{
    reftRange,
    reftDefault,
};

struct TQXRichEditScrollInfo
{
    int Pos = 0;
    int Page = 0;
    int Min = 0;
    int Max = 0;
};

struct TQXRichEditViewState
{
    TQXRange Selection;
    int FirstVisibleLine = 0;
    int HorzScrollPos = 0;
    int VertScrollPos = 0;
};

// The control: the document it edits, its selection, its redraw lock and the scroll state
// of the view that shows it. The document is not owned.
class TQXRichEdit
{
public:
    explicit TQXRichEdit(QTextDocument* ADocument);
    virtual ~TQXRichEdit() = default;
    TQXRichEdit(const TQXRichEdit&) = delete;
    TQXRichEdit& operator=(const TQXRichEdit&) = delete;

    QTextDocument* Document() const { return FDocument; }
    QTextCursor& Cursor() { return FCursor; }
    const QTextCursor& Cursor() const { return FCursor; }

    int RedrawLockCount = 0;
    bool bNeedRepaint = false;
    int FirstVisibleLine = 0;
    TQXRichEditScrollInfo HorzScrollInfo;
    TQXRichEditScrollInfo VertScrollInfo;
    QTextCharFormat DefaultCharFormat;

protected:
    // Every change of the document's text or formats made through these operations runs
    // inside one of these, so a listener can tell them from typing.
    virtual void BeginOwnChange() {}
    virtual void EndOwnChange() {}

private:
    QTextDocument* FDocument;
    QTextCursor FCursor;

    friend class TQXRichEditOwnChange;
};

// Scope of an own change of the control.
class TQXRichEditOwnChange
{
public:
    explicit TQXRichEditOwnChange(TQXRichEdit& ARichEdit) : FRichEdit(ARichEdit) { FRichEdit.BeginOwnChange(); }
    ~TQXRichEditOwnChange() { FRichEdit.EndOwnChange(); }
    TQXRichEditOwnChange(const TQXRichEditOwnChange&) = delete;
    TQXRichEditOwnChange& operator=(const TQXRichEditOwnChange&) = delete;

private:
    TQXRichEdit& FRichEdit;
};

// --- selection and lines -------------------------------------------------------------
TQXRange ABC_RichEdit_GetSelection(const TQXRichEdit& ARichEdit);
// Positions are clamped to the text.
void ABC_RichEdit_SetSelection(TQXRichEdit& ARichEdit, const TQXRange& ARange);
void ABC_RichEdit_CollapseSelection(TQXRichEdit& ARichEdit);
QString ABC_RichEdit_GetSelText(const TQXRichEdit& ARichEdit);
// Line breaks of the text (CR LF, LF, CR) each become one line break of the control.
void ABC_RichEdit_SetSelText(TQXRichEdit& ARichEdit, const QString& AText);
void ABC_RichEdit_ReplaceRange(TQXRichEdit& ARichEdit, const TQXRange& ARange, const QString& AText);
// One range per line, each one character longer than the line for its break.
QList<TQXRange> ABC_RichEdit_GetLineRangeArray(const TQXRichEdit& ARichEdit);
int ABC_RichEdit_GetLineIndexFromPos(const TQXRichEdit& ARichEdit, int APos);
// Line indices from the line of the selection start to that of its last character.
TQXRange ABC_RichEdit_GetSelectedLineRange(const TQXRichEdit& ARichEdit);
int ABC_RichEdit_GetFirstVisibleLine(const TQXRichEdit& ARichEdit);

// --- whole text ------------------------------------------------------------------------
QString ABC_RichEdit_GetText(const TQXRichEdit& ARichEdit);
void ABC_RichEdit_SetText(TQXRichEdit& ARichEdit, const QString& AText);
void ABC_RichEdit_SetTextBySelection(TQXRichEdit& ARichEdit, const QString& AText);

// --- redraw and scrolling ----------------------------------------------------------------
void ABC_RichEdit_BeginUpdate(TQXRichEdit& ARichEdit);
void ABC_RichEdit_EndUpdate(TQXRichEdit& ARichEdit);
TQXRichEditScrollInfo ABC_RichEdit_GetVertScrollInfo(const TQXRichEdit& ARichEdit);
TQXRichEditScrollInfo ABC_RichEdit_GetHorzScrollInfo(const TQXRichEdit& ARichEdit);
void ABC_RichEdit_SetVertScrollPos(TQXRichEdit& ARichEdit, int APos);
void ABC_RichEdit_SetHorzScrollPos(TQXRichEdit& ARichEdit, int APos);
TQXRichEditViewState ABC_RichEdit_SaveViewState(const TQXRichEdit& ARichEdit);
// Selection, then horizontal, then vertical position; the first visible line is not used.
void ABC_RichEdit_RestoreViewState(TQXRichEdit& ARichEdit, const TQXRichEditViewState& AState);

// --- character format --------------------------------------------------------------------
// The range target does nothing for an invalid or empty range; the default target ignores it.
void ABC_RichEdit_SetCharFormat(TQXRichEdit& ARichEdit, TQXRichEditFormatTarget ATarget,
                                const TQXRichEditTextAttribute& AAttr, bool bRestoreSelection,
                                const TQXRichEditAttrMask& AMask, const TQXRange& ARange);
void ABC_RichEdit_SetCharFormat_Range(TQXRichEdit& ARichEdit, const TQXRange& ARange,
                                      const TQXRichEditTextAttribute& AAttr);
void ABC_RichEdit_SetDefaultCharFormat(TQXRichEdit& ARichEdit, const TQXRichEditTextAttribute& AAttr,
                                       const TQXRichEditAttrMask& AMask);
// The stored character format at a position (the format of the character that starts there).
QTextCharFormat ABC_RichEdit_GetCharFormatAt(const TQXRichEdit& ARichEdit, int APos);

// --- replacements ------------------------------------------------------------------------
// Sorts the list (start descending, then new text ascending) and applies its valid items,
// all as one undoable change of the document.
void ABC_RichEdit_ReplaceText(TQXRichEdit& ARichEdit, TZvk4ABCTextReplaceItems& AItems);
// The list applied to a text; the result has CR line breaks. False (and an empty text) when
// the result is empty.
bool ABC_RichEdit_ReplaceTextOfString(const QString& AText, TZvk4ABCTextReplaceItems& AItems, QString& ANewText);
