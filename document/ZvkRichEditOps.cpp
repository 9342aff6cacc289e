/*
 * Runs a text control's operations on a QTextDocument through the one cursor that TQXRichEdit
 * keeps as its selection. Text insertions replace what that cursor selects, so callers set a range
 * first and write second; text edits and range formats run inside a TQXRichEditOwnChange scope.
 * Replacement lists and format queries use cursors of their own and so never select anything in
 * the control. Incoming text has its line breaks normalized, and outgoing text has Qt's block
 * separators turned into CR, which keeps positions in the document and in the returned string
 * equal. Scroll and redraw functions only read and store numbers on the control.
 */
#include "document/ZvkRichEditOps.h"

#include "document/TrecZvk4ABCTextReplaceItem.h"
#include "document/ZvkABCDocumentText.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace {

constexpr QChar cCR(13);

// A document holding "abc" counts 4 characters and gives 3 here; an empty one counts 1 and gives
// 0.
int CharCount(const TQXRichEdit& ARichEdit)
{
    // The document's count includes the break after its last block.
    return std::max(0, ARichEdit.Document()->characterCount() - 1);
}

// The position is taken as 64 bits so that a caller can pass start plus length without the sum
// overflowing before it is clamped.
int ClampPos(const TQXRichEdit& ARichEdit, std::int64_t APos)
{
    return int(std::clamp<std::int64_t>(APos, 0, CharCount(ARichEdit)));
}

// Block separators of the document as CR.
QString RawToCR(QString AText)
{
    // One character replaces one character, so an index into the result is still an index into the
    // document.
    AText.replace(QChar::ParagraphSeparator, cCR);
    return AText;
}

// Red, green and blue are read from bits 16, 8 and 0, and the top byte is dropped: 0xFF3366CC
// gives an opaque 51, 102, 204.
QColor ToQColor(TGPColor AColor)
{
    return QColor::fromRgb((AColor >> 16) & 0xFF, (AColor >> 8) & 0xFF, AColor & 0xFF);
}

} // namespace

void TQXRichEditTextAttribute::Initialize(const QString& AName, int ASize, TFontStyles AStyle, TGPColor AColor,
                                          TGPColor ABackColor)
{
    Name = AName;
    Size = ASize;
    Style = AStyle;
    Color = AColor;
    BackColor = ABackColor;
}

TQXRichEditAttrMask ABC_RichEdit_AttrMask_All()
{
    return TQXRichEditAttrMask{};
}

QTextCharFormat ABC_RichEdit_AttributeToCharFormat(const TQXRichEditTextAttribute& AAttr,
                                                   const TQXRichEditAttrMask& AMask)
{
    // Only properties set here take part in a later merge, so an attribute outside the mask keeps
    // its value in the text.
    QTextCharFormat f;
    if (AMask.bName)
        f.setFontFamilies({AAttr.Name});
    if (AMask.bSize)
        f.setFontPointSize(AAttr.Size);
    if (AMask.bStyle)
    {
        // The four effects are always set or cleared together.
        f.setFontWeight((AAttr.Style & fsBold) ? QFont::Bold : QFont::Normal);
        f.setFontItalic((AAttr.Style & fsItalic) != 0);
        f.setFontUnderline((AAttr.Style & fsUnderline) != 0);
        f.setFontStrikeOut((AAttr.Style & fsStrikeOut) != 0);
    }
    // A brush without style is the automatic colour: the view's text colour, no background.
    if (AMask.bColor)
        f.setForeground(AAttr.Color == clRichEditWindowText ? QBrush() : QBrush(ToQColor(AAttr.Color)));
    // An empty brush is still a stored property, so merging it replaces an earlier background
    // instead of leaving it.
    if (AMask.bBackColor)
        f.setBackground(AAttr.BackColor == clRichEditWindow ? QBrush() : QBrush(ToQColor(AAttr.BackColor)));
    return f;
}

// The cursor starts at position 0 with nothing selected; Qt moves it along when the document is
// edited elsewhere.
TQXRichEdit::TQXRichEdit(QTextDocument* ADocument) : FDocument(ADocument), FCursor(ADocument)
{
}

// --- selection and lines -------------------------------------------------------------

TQXRange ABC_RichEdit_GetSelection(const TQXRichEdit& ARichEdit)
{
    // Start and end come in text order whichever of them is the anchor, so the length is never
    // negative and the direction of the selection is lost.
    const QTextCursor& c = ARichEdit.Cursor();
    return TQXRange(c.selectionStart(), c.selectionEnd() - c.selectionStart());
}

void ABC_RichEdit_SetSelection(TQXRichEdit& ARichEdit, const TQXRange& ARange)
{
    // Both ends are clamped separately from the unclamped start. In a text of 10 characters, start
    // 8 with length 5 selects 8 to 10, and start -2 with length 5 selects 0 to 3. A negative
    // length counts as 0.
    const int start = ClampPos(ARichEdit, ARange.StartIndex);
    const int end = ClampPos(ARichEdit, std::int64_t(ARange.StartIndex) + std::max(0, ARange.Length));
    ARichEdit.Cursor().setPosition(start);
    ARichEdit.Cursor().setPosition(std::max(start, end), QTextCursor::KeepAnchor);
}

void ABC_RichEdit_CollapseSelection(TQXRichEdit& ARichEdit)
{
    // The caret goes to the front of the selection, even when it stood at its end.
    ARichEdit.Cursor().setPosition(ARichEdit.Cursor().selectionStart());
}

QString ABC_RichEdit_GetSelText(const TQXRichEdit& ARichEdit)
{
    return RawToCR(ARichEdit.Cursor().selectedText());
}

void ABC_RichEdit_SetSelText(TQXRichEdit& ARichEdit, const QString& AText)
{
    // The insertion replaces the selected text, or adds at the caret if nothing is selected, and
    // leaves the caret behind the new text.
    TQXRichEditOwnChange own(ARichEdit);
    ARichEdit.Cursor().insertText(ABC_NormalizeLineBreaks(AText));
}

void ABC_RichEdit_ReplaceRange(TQXRichEdit& ARichEdit, const TQXRange& ARange, const QString& AText)
{
    ABC_RichEdit_SetSelection(ARichEdit, ARange);
    ABC_RichEdit_SetSelText(ARichEdit, AText);
}

// A block's length includes its separator, so "ab", CR, "c" gives (0, 3) and (3, 2): the last
// range also reaches one past its text. An empty document gives an empty list.
QList<TQXRange> ABC_RichEdit_GetLineRangeArray(const TQXRichEdit& ARichEdit)
{
    QList<TQXRange> result;
    const QTextDocument* doc = ARichEdit.Document();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
    {
        // An empty last block after a final break is no line.
        if (!b.next().isValid() && b.length() == 1)
            break;
        result.append(TQXRange(b.position(), b.length()));
    }
    return result;
}

// The line list is built anew on each call, so a loop over many positions should fetch the list
// once instead. The result is -1 when no line includes the position.
int ABC_RichEdit_GetLineIndexFromPos(const TQXRichEdit& ARichEdit, int APos)
{
    const QList<TQXRange> lines = ABC_RichEdit_GetLineRangeArray(ARichEdit);
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].Include(APos))
            return i;
    return -1;
}

TQXRange ABC_RichEdit_GetSelectedLineRange(const TQXRichEdit& ARichEdit)
{
    const TQXRange sel = ABC_RichEdit_GetSelection(ARichEdit);
    const int first = ABC_RichEdit_GetLineIndexFromPos(ARichEdit, sel.StartIndex);
    const int last = ABC_RichEdit_GetLineIndexFromPos(ARichEdit, sel.StartIndex + sel.Length - 1);
    if (first < 0)
        return TQXRange::Invalid();
    // A last character before the text (or on no line) ends the range before the first line.
    return TQXRange::Create2(first, last < 0 ? first - 1 : last);
}

int ABC_RichEdit_GetFirstVisibleLine(const TQXRichEdit& ARichEdit)
{
    return ARichEdit.FirstVisibleLine;
}

// --- whole text ------------------------------------------------------------------------

QString ABC_RichEdit_GetText(const TQXRichEdit& ARichEdit)
{
    // The raw text keeps non-breaking spaces, which toPlainText would turn into ordinary ones.
    QString raw = ARichEdit.Document()->toRawText();
    // The raw text may end with the break after the last block.
    if (raw.size() > CharCount(ARichEdit))
        raw.truncate(CharCount(ARichEdit));
    return RawToCR(raw);
}

void ABC_RichEdit_SetText(TQXRichEdit& ARichEdit, const QString& AText)
{
    // The insertion leaves the caret at the end of the text, so it is moved back to the start
    // afterwards.
    ABC_RichEdit_SetTextBySelection(ARichEdit, AText);
    ARichEdit.Cursor().setPosition(0);
}

void ABC_RichEdit_SetTextBySelection(TQXRichEdit& ARichEdit, const QString& AText)
{
    TQXRichEditOwnChange own(ARichEdit);
    QTextCursor& c = ARichEdit.Cursor();
    c.beginEditBlock();
    // Selecting everything first makes the insertion replace the old text, and passing the default
    // format keeps the format of that old text from carrying over.
    c.select(QTextCursor::Document);
    c.insertText(ABC_NormalizeLineBreaks(AText), ARichEdit.DefaultCharFormat);
    c.endEditBlock();
}

// --- redraw and scrolling ----------------------------------------------------------------

void ABC_RichEdit_BeginUpdate(TQXRichEdit& ARichEdit)
{
    // Locks nest, so each call needs its own ABC_RichEdit_EndUpdate.
    ++ARichEdit.RedrawLockCount;
}

void ABC_RichEdit_EndUpdate(TQXRichEdit& ARichEdit)
{
    // A surplus call leaves the count at 0 instead of making it negative, which would swallow a
    // later lock. The repaint flag is set at every call, inner ones included.
    if (ARichEdit.RedrawLockCount > 0)
        --ARichEdit.RedrawLockCount;
    ARichEdit.bNeedRepaint = true;
}

TQXRichEditScrollInfo ABC_RichEdit_GetVertScrollInfo(const TQXRichEdit& ARichEdit)
{
    return ARichEdit.VertScrollInfo;
}

TQXRichEditScrollInfo ABC_RichEdit_GetHorzScrollInfo(const TQXRichEdit& ARichEdit)
{
    return ARichEdit.HorzScrollInfo;
}

void ABC_RichEdit_SetVertScrollPos(TQXRichEdit& ARichEdit, int APos)
{
    // The position is stored as given and is not held between Min and Max.
    ARichEdit.VertScrollInfo.Pos = APos;
}

void ABC_RichEdit_SetHorzScrollPos(TQXRichEdit& ARichEdit, int APos)
{
    ARichEdit.HorzScrollInfo.Pos = APos;
}

TQXRichEditViewState ABC_RichEdit_SaveViewState(const TQXRichEdit& ARichEdit)
{
    TQXRichEditViewState s;
    s.Selection = ABC_RichEdit_GetSelection(ARichEdit);
    s.FirstVisibleLine = ABC_RichEdit_GetFirstVisibleLine(ARichEdit);
    s.HorzScrollPos = ARichEdit.HorzScrollInfo.Pos;
    s.VertScrollPos = ARichEdit.VertScrollInfo.Pos;
    return s;
}

void ABC_RichEdit_RestoreViewState(TQXRichEdit& ARichEdit, const TQXRichEditViewState& AState)
{
    // The saved range is clamped to the present text, so a state taken from a longer text still
    // gives a valid selection.
    ABC_RichEdit_SetSelection(ARichEdit, AState.Selection);
    ABC_RichEdit_SetHorzScrollPos(ARichEdit, AState.HorzScrollPos);
    ABC_RichEdit_SetVertScrollPos(ARichEdit, AState.VertScrollPos);
}

// --- character format --------------------------------------------------------------------

void ABC_RichEdit_SetCharFormat(TQXRichEdit& ARichEdit, TQXRichEditFormatTarget ATarget,
                                const TQXRichEditTextAttribute& AAttr, bool bRestoreSelection,
                                const TQXRichEditAttrMask& AMask, const TQXRange& ARange)
{
    const QTextCharFormat f = ABC_RichEdit_AttributeToCharFormat(AAttr, AMask);
    if (ATarget == reftDefault)
    {
        // This format is what ABC_RichEdit_SetTextBySelection inserts with; text already in the
        // document keeps the formats stored on it. The document's default font is changed as well,
        // for text without a font of its own. Colours have no place in a QFont and stay in the
        // format alone.
        ARichEdit.DefaultCharFormat.merge(f);
        if (AMask.bName || AMask.bSize || AMask.bStyle)
        {
            // Starting from the present font keeps the parts outside the mask.
            QFont font = ARichEdit.Document()->defaultFont();
            if (AMask.bName)
                font.setFamilies({AAttr.Name});
            if (AMask.bSize)
                font.setPointSize(AAttr.Size);
            if (AMask.bStyle)
            {
                font.setBold(AAttr.Style & fsBold);
                font.setItalic(AAttr.Style & fsItalic);
                font.setUnderline(AAttr.Style & fsUnderline);
                font.setStrikeOut(AAttr.Style & fsStrikeOut);
            }
            ARichEdit.Document()->setDefaultFont(font);
        }
        return;
    }
    if (ARange.IsInvalidOrEmpty())
        return;
    // The selection must be read before the range replaces it. It stays valid because a format
    // change moves no characters.
    const TQXRange saved = ABC_RichEdit_GetSelection(ARichEdit);
    ABC_RichEdit_SetSelection(ARichEdit, ARange);
    {
        // The inner block ends the own-change scope before the selection is put back.
        TQXRichEditOwnChange own(ARichEdit);
        ARichEdit.Cursor().mergeCharFormat(f);
    }
    if (bRestoreSelection)
        ABC_RichEdit_SetSelection(ARichEdit, saved);
}

void ABC_RichEdit_SetCharFormat_Range(TQXRichEdit& ARichEdit, const TQXRange& ARange,
                                      const TQXRichEditTextAttribute& AAttr)
{
    // The range stays selected afterwards, as the old selection is not restored.
    ABC_RichEdit_SetCharFormat(ARichEdit, reftRange, AAttr, false, ABC_RichEdit_AttrMask_All(), ARange);
}

void ABC_RichEdit_SetDefaultCharFormat(TQXRichEdit& ARichEdit, const TQXRichEditTextAttribute& AAttr,
                                       const TQXRichEditAttrMask& AMask)
{
    ABC_RichEdit_SetCharFormat(ARichEdit, reftDefault, AAttr, false, AMask, TQXRange::Invalid());
}

QTextCharFormat ABC_RichEdit_GetCharFormatAt(const TQXRichEdit& ARichEdit, int APos)
{
    // A separate cursor leaves the control's selection alone. Position 0 becomes cursor position
    // 1, which reports the first character; a position at the end of the text is clamped and
    // reports the last one.
    QTextCursor c(ARichEdit.Document());
    // A cursor reports the format of the character before it.
    c.setPosition(ClampPos(ARichEdit, std::int64_t(APos) + 1));
    return c.charFormat();
}

// --- replacements ------------------------------------------------------------------------

void ABC_RichEdit_ReplaceText(TQXRichEdit& ARichEdit, TZvk4ABCTextReplaceItems& AItems)
{
    if (AItems.isEmpty())
        return;
    // Applying from the back keeps the remaining positions true: after a change at 10, an item at
    // 2 still points at its own text. In ascending order each item would be shifted by the ones
    // before it.
    ABC_TextReplaceItems_Sort(AItems);
    TQXRichEditOwnChange own(ARichEdit);
    // The control's own cursor is not used, so its selection is only moved by Qt as the text
    // around it changes.
    QTextCursor c(ARichEdit.Document());
    c.beginEditBlock();
    for (const TrecZvk4ABCTextReplaceItem& item : AItems)
    {
        if (item.IsInvalid())
            continue;
        const int start = ClampPos(ARichEdit, item.TextRange.StartIndex);
        const int end = ClampPos(ARichEdit, std::int64_t(item.TextRange.StartIndex) + item.TextRange.Length);
        c.setPosition(start);
        c.setPosition(end, QTextCursor::KeepAnchor);
        c.insertText(ABC_NormalizeLineBreaks(item.NewText));
    }
    c.endEditBlock();
}

// The list runs through the same code as in the control, on a temporary document, so breaks,
// clamping and order are handled alike. AItems comes back sorted.
bool ABC_RichEdit_ReplaceTextOfString(const QString& AText, TZvk4ABCTextReplaceItems& AItems, QString& ANewText)
{
    QTextDocument doc;
    TQXRichEdit hidden(&doc);
    ABC_RichEdit_SetTextBySelection(hidden, AText);
    ABC_RichEdit_ReplaceText(hidden, AItems);
    ANewText = ABC_RichEdit_GetText(hidden);
    return !ANewText.isEmpty();
}
