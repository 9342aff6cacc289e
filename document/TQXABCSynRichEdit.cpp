/*
 * Wraps a QTextDocument as an editor for line-based ABC text: loading, editing, repairing,
 * colouring and saving it, and tracking whether it is modified. Whole-text edits are worked out on
 * a copy of the text or its lines and written back through SetLinesText, while the line-comment
 * methods edit the document directly. ABCBuffer is a separate snapshot built by
 * CreateABCBufferFromRichEditText; colouring, the text length and the lyric range read it, so it
 * has to be rebuilt after an edit before they match the text again. FOwnChangeDepth and
 * FShadowText let the document's change signal tell typing in a view from the control's own edits.
 */
#include "document/TQXABCSynRichEdit.h"

#include "document/TrecZvk4ABCTextReplaceItem.h"

#include "document/TZvk4ABCBuffer.h"
#include "abcscanner/ZvkABCCachedDics.h"
#include "document/ZvkABCDocumentText.h"
#include "document/ZvkABCSymbolBound.h"
#include "document/ZvkEditorClock.h"
#include "foundation/TrecZvk4References.h"
#include "foundation/ZvkDigests.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

#include <malloc.h>

namespace {

constexpr int cMaxLinesForHighlight = 1000;
constexpr int cMaxColoringsPerPass = 10000;

// Every character has a code of 32 or less.
bool IsBlankLine(const QString& ALine)
{
    return std::all_of(ALine.begin(), ALine.end(), [](QChar c) { return c.unicode() <= 32; });
}

// The first line at least 30 characters long (from AFrom to the second-to-last line) that
// equals the line after it; -1 when none.
int FindRepeatedLine(const QStringList& ALines, int AFrom)
{
    // Stopping at the second-to-last line keeps i + 1 in range. A negative AFrom is raised to 0,
    // and an empty list gives -1.
    for (int i = std::max(AFrom, 0); i + 1 < ALines.size(); ++i)
        if (ALines[i].size() >= 30 && ALines[i] == ALines[i + 1])
            return i;
    return -1;
}

// Counts the copies below ALine, not ALine itself: with equal lines at 4, 5 and 6, a call for 4
// gives 2. ALine must be a valid index.
int CountRepeatsAfter(const QStringList& ALines, int ALine)
{
    int n = 0;
    while (ALine + 1 + n < ALines.size() && ALines[ALine + 1 + n] == ALines[ALine])
        ++n;
    return n;
}

// The file's lines joined with CR LF; empty and false when it cannot be read.
bool ReadDocumentText(const QString& AFileName, QString& AText)
{
    QStringList lines;
    if (!ABC_ReadFileLines(AFileName, lines))
    {
        // The caller puts this text in the editor even after a failed read, so it must not keep an
        // old value.
        AText.clear();
        return false;
    }
    AText = ABC_JoinLinesWithCRLF(lines);
    return true;
}

// Expects the CR LF joins made by ReadDocumentText; text without a CR counts as one line and is
// returned whole.
QString FirstLineOf(const QString& AText)
{
    const qsizetype end = AText.indexOf(QLatin1Char('\r'));
    return end < 0 ? AText : AText.left(end);
}

} // namespace

TQXABCSynRichEdit::TQXABCSynRichEdit(QObject* AOwner, TABCSynRichEditEventHandler AABCSynRichEditEventHandler)
    : QObject(AOwner), TQXRichEdit(new QTextDocument(this)),
      FABCSynRichEditEvent(std::move(AABCSynRichEditEventHandler))
{
    setObjectName(QStringLiteral("ABCSynRichEdit"));
    // A document reports its changes only once it has a layout; a view may replace it.
    Document()->documentLayout();
    // The colours follow their characters before the highlighter reformats the changed blocks.
    connect(Document(), &QTextDocument::contentsChange, this, &TQXABCSynRichEdit::DocumentContentsChange);
    FHighlighter = new TZvk4ABCSyntaxHighlighter(this);
    // setDocument hooks the highlighter to the same signal, and Qt calls slots in the order they
    // were connected, so moving this above the connect would reverse the two.
    FHighlighter->setDocument(Document());

    DefaultTextAttribute.Initialize(QStringLiteral("Courier New"), 14, 0, clSynBlack, clRichEditWindow);
    ABC_RichEdit_SetDefaultCharFormat(*this, DefaultTextAttribute, ABC_RichEdit_AttrMask_All());
}

TQXABCSynRichEdit::~TQXABCSynRichEdit()
{
    // The document is not destroyed in this body, so its signal is cut before the members the slot
    // uses go away. SimpleBuffer then goes before the ABCBuffer it reads.
    disconnect(Document(), nullptr, this, nullptr);
    SimpleBuffer.reset();
    ABCBuffer.reset();
}

void TQXABCSynRichEdit::EndOwnChange()
{
    // Own changes may nest. Only the outermost one refreshes the shadow: going from depth 2 to 1
    // leaves it alone, going from 1 to 0 copies the final text, so the next outside change is
    // compared with what the control itself left behind.
    if (--FOwnChangeDepth == 0)
        FShadowText = GetLinesText();
}

void TQXABCSynRichEdit::DocumentContentsChange(int APos, int ARemoved, int AAdded)
{
    // The highlighter is told of every change, the control's own included, because its stored
    // colours have to move with the characters whoever edits the text.
    FHighlighter->DocumentContentsChange(APos, ARemoved, AAdded);
    if (FOwnChangeDepth > 0)
        return;
    // A change from outside the control's own operations: typing in a view. Format-only
    // changes leave the text as it was.
    const QString now = GetLinesText();
    if (now == FShadowText)
        return;
    FShadowText = now;
    MyUpdateModifiedStatus(true);
}

void TQXABCSynRichEdit::SetReadOnly(bool Value)
{
    if (FReadOnly == Value)
        return;
    FReadOnly = Value;
    emit readOnlyChanged(Value);
}

// The handler runs before this returns, and the callers here pass a local variable, so a handler
// must copy what it wants to keep instead of holding the pointer.
void TQXABCSynRichEdit::RaiseEvent(TrecZvk4ABCSynRichEditEventInfo& AInfo)
{
    if (FABCSynRichEditEvent)
        FABCSynRichEditEvent(this, &AInfo);
}

void TQXABCSynRichEdit::NotifyKeyDown(std::uint16_t AKey, Qt::KeyboardModifiers AShift)
{
    TrecZvk4ABCSynRichEditEventInfo info;
    info.aType = asreetKeyDown;
    info.KeyDown_Key = AKey;
    info.KeyDown_Shift = AShift;
    RaiseEvent(info);
}

// Unlike key events, this is silent while change events are disabled, which keeps loading and
// repairing from reporting caret moves. The caret goes out as x = column and y = line, both
// counted from 0.
void TQXABCSynRichEdit::NotifySelectionChanged()
{
    if (!FChangeEventsEnabled)
        return;
    TrecZvk4ABCSynRichEditEventInfo info;
    info.aType = asreetSelectionChanged;
    info.SelectionChanged_CaretPos = QPoint(Cursor().positionInBlock(), Cursor().blockNumber());
    RaiseEvent(info);
}

// --- text ----------------------------------------------------------------------------------

QString TQXABCSynRichEdit::GetLinesText() const
{
    return ABC_RichEdit_GetText(*this);
}

void TQXABCSynRichEdit::SetLinesText(const QString& NewText)
{
    const QString oldText = GetLinesText();
    const QString newText = ABC_NormalizeLineBreaks(NewText);
    // Only the span that differs is replaced, as one undoable change.
    const qsizetype maxCommon = std::min(oldText.size(), newText.size());
    // Example: "abcXdef" to "abcYYdef" gives prefix 3 and suffix 3, so only position 3 to 4 is
    // replaced, by "YY". These indexes are used directly as document positions, so a line break
    // has to count as one character in both texts.
    qsizetype prefix = 0;
    while (prefix < maxCommon && oldText[prefix] == newText[prefix])
        ++prefix;
    qsizetype suffix = 0;
    // Limiting the suffix to what the prefix left over keeps the two from overlapping. From "aa"
    // to "aaa" the prefix is 2 and the suffix 0, so one "a" is inserted at position 2; without the
    // limit the selection would run backwards.
    while (suffix < maxCommon - prefix && oldText[oldText.size() - 1 - suffix] == newText[newText.size() - 1 - suffix])
        ++suffix;
    if (prefix != oldText.size() || prefix != newText.size())
    {
        TQXRichEditOwnChange own(*this);
        QTextCursor c(Document());
        c.beginEditBlock();
        c.setPosition(int(prefix));
        c.setPosition(int(oldText.size() - suffix), QTextCursor::KeepAnchor);
        c.insertText(newText.mid(prefix, newText.size() - prefix - suffix), DefaultCharFormat);
        c.endEditBlock();
    }
    // Runs even when the texts are equal, so a caller that wants an unchanged document to stay
    // unmodified must compare first, as ReplaceText does.
    MyUpdateModifiedStatus(true);
}

QStringList TQXABCSynRichEdit::GetLines() const
{
    return ABC_SplitTextToLines(GetLinesText());
}

void TQXABCSynRichEdit::SetLines(const QStringList& ALines)
{
    SetLinesText(ABC_JoinLinesWithCRLF(ALines));
}

QString TQXABCSynRichEdit::GetABCBufferText() const
{
    return ABCBuffer ? ABCBuffer->GetABCText() : QString();
}

// Measures the compiled snapshot, not the editor: 0 until a buffer exists, and behind the text
// after an edit until the buffer is rebuilt.
int TQXABCSynRichEdit::GetTextLength() const
{
    return ABCBuffer ? int(ABCBuffer->GetABCText().size()) : 0;
}

int TQXABCSynRichEdit::GetLineCount() const
{
    return int(GetLines().size());
}

QString TQXABCSynRichEdit::GetFirstLine() const
{
    const QStringList lines = GetLines();
    return lines.isEmpty() ? QString() : lines.first();
}

void TQXABCSynRichEdit::SetFirstLine(const QString& Value)
{
    QStringList lines = GetLines();
    if (lines.isEmpty())
        return;
    lines[0] = Value;
    SetLines(lines);
}

void TQXABCSynRichEdit::GetEmptyLinesInfo(int& TotalLineCount, int& EmptyLineCount) const
{
    const QStringList lines = GetLines();
    TotalLineCount = int(lines.size());
    EmptyLineCount = int(std::count_if(lines.begin(), lines.end(), IsBlankLine));
}

TQXRange TQXABCSynRichEdit::GetSelection() const
{
    return ABC_RichEdit_GetSelection(*this);
}

// An invalid range collapses the selection instead of being ignored, and the notification is sent
// in both cases.
void TQXABCSynRichEdit::SetSelection(const TQXRange& ASelection)
{
    if (ASelection.IsValid())
        ABC_RichEdit_SetSelection(*this, ASelection);
    else
        ABC_RichEdit_CollapseSelection(*this);
    NotifySelectionChanged();
}

bool TQXABCSynRichEdit::CheckLineIndex(int ALineIndex) const
{
    return ALineIndex >= 0 && ALineIndex < ABC_RichEdit_GetLineRangeArray(*this).size();
}

bool TQXABCSynRichEdit::CheckLineIndex(const TQXRange& ALineIndexRange) const
{
    // With both ends inside the document, the lines between them exist too, so callers can loop
    // over the range without further checks.
    return ALineIndexRange.IsNonEmpty() && CheckLineIndex(ALineIndexRange.StartIndex) &&
           CheckLineIndex(ALineIndexRange.GetEndIndex());
}

QStringList TQXABCSynRichEdit::GetSectionStrings_Lyric() const
{
    QStringList result;
    if (!ABCBuffer)
        return result;
    const TQXRange range = ABCBuffer->GetLineIndexRange_SectionLyrics();
    const QStringList lines = GetLines();
    // The range dates from the last compile while the lines are current, so indexes outside the
    // present text are skipped.
    for (int i = range.StartIndex; range.IsNonEmpty() && i <= range.GetEndIndex() && i < lines.size(); ++i)
        if (i >= 0)
            result.append(lines[i]);
    return result;
}

void TQXABCSynRichEdit::SetSectionStrings_Lyric(const QStringList* AStrings)
{
    if (!AStrings || !ABCBuffer)
        return;
    const TQXRange range = ABCBuffer->GetLineIndexRange_SectionLyrics();
    if (range.IsInvalidOrEmpty())
        return;
    QStringList lines = GetLines();
    const int s = range.StartIndex;
    const int m = range.Length;
    const int n = int(AStrings->size());
    // A range left over from a longer text no longer fits, and writing through it would run past
    // the end of the list.
    if (s + m > lines.size())
        return;
    // Example with s = 20 and m = 3: five new lines overwrite 20 to 22 and insert two at 23 and
    // 24. One new line overwrites 20 and blanks 21 and 22; they are not removed, so the lines
    // after the section keep their indexes.
    for (int i = 0; i < m; ++i)
        lines[s + i] = i < n ? AStrings->at(i) : QString();
    for (int i = m; i < n; ++i)
        lines.insert(s + i, AStrings->at(i));
    SetLines(lines);
}

void TQXABCSynRichEdit::DeleteLine_TitleSectionLinePos()
{
    QStringList lines = GetLines();
    // Searches the whole document, case-sensitively, and removes just the first match. Returning
    // at once also matters because the list has shifted after the removal.
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].startsWith(QStringLiteral("LinePos")))
        {
            lines.removeAt(i);
            SetLines(lines);
            return;
        }
}

bool TQXABCSynRichEdit::CreateNewFile_FromTitleSectionAndVoiceSectionAndLyricSection(
    const QString& ABCText_Section_Title, const QString& ABCText_Section_Voice, const QString& ABCText_Section_Lyric)
{
    DisableChangeEvent();
    // Goes in as an ordinary edit, so the document ends up modified and, unlike after LoadFile,
    // the undo history is kept.
    SetLinesText(TZvk4ABCBuffer::CreateNewDoc_FromTitleSectionAndVoiceSectionAndLyricSection(
        ABCText_Section_Title, ABCText_Section_Voice, ABCText_Section_Lyric));
    EnableChangeEvent();
    return true;
}

QString TQXABCSynRichEdit::GetMD5() const
{
    return MD5OfString(GetLinesText());
}

QTextCharFormat TQXABCSynRichEdit::GetCharFormatAt(int APos) const
{
    QTextCharFormat f = ABC_RichEdit_GetCharFormatAt(*this, APos);
    // Properties set by the colouring win over the text's own; those it leaves unset show through.
    f.merge(FHighlighter->FormatAt(APos));
    return f;
}

// --- editing -------------------------------------------------------------------------------------

bool TQXABCSynRichEdit::ReplaceText(const TrecZvk4ABCTextReplaceItem& ATextReplaceItem)
{
    if (ATextReplaceItem.IsInvalid())
        return false;
    TZvk4ABCTextReplaceItems items{ATextReplaceItem};
    return ReplaceText(items);
}

// Sorts the caller's list in place. The items are applied to a string first and reach the document
// in one SetLinesText call, so the whole batch is a single undo step.
bool TQXABCSynRichEdit::ReplaceText(TZvk4ABCTextReplaceItems& ATextReplaceItems)
{
    if (ATextReplaceItems.isEmpty())
        return false;
    ABC_TextReplaceItems_Sort(ATextReplaceItems);
    const QString before = GetLinesText();
    QString text = before;
    for (const TrecZvk4ABCTextReplaceItem& item : ATextReplaceItems)
    {
        // New texts enter with the document's own line breaks, so later positions hold.
        TrecZvk4ABCTextReplaceItem normalized = item;
        normalized.NewText = ABC_NormalizeLineBreaks(item.NewText);
        ABC_TextReplaceItem_ApplyToText(text, normalized);
    }
    // Leaving here keeps the modified state untouched when the replacements cancel out or change
    // nothing.
    if (text == before)
        return false;
    SetLinesText(text);
    return true;
}

// --- line comments ---------------------------------------------------------------------------------

bool TQXABCSynRichEdit::LineIsStartWithDoubleSlash(int ALineIndex) const
{
    // The slashes must be the first two characters; a line with blanks before them does not count.
    const QStringList lines = GetLines();
    return ALineIndex >= 0 && ALineIndex < lines.size() && lines[ALineIndex].startsWith(QStringLiteral("//"));
}

// True only when every line of the range starts with the slashes. An invalid or empty range gives
// false.
bool TQXABCSynRichEdit::LineIsStartWithDoubleSlash(const TQXRange& ALineIndexRange) const
{
    if (!CheckLineIndex(ALineIndexRange))
        return false;
    for (int i = ALineIndexRange.StartIndex; i <= ALineIndexRange.GetEndIndex(); ++i)
        if (!LineIsStartWithDoubleSlash(i))
            return false;
    return true;
}

// Does not look for slashes already there: "//a" becomes "////a", and one removal takes off one
// pair.
bool TQXABCSynRichEdit::InsertDoubleSlashToLineStart(int ALineIndex)
{
    const QList<TQXRange> lines = ABC_RichEdit_GetLineRangeArray(*this);
    if (ALineIndex < 0 || ALineIndex >= lines.size())
        return false;
    TQXRichEditOwnChange own(*this);
    QTextCursor c(Document());
    c.setPosition(lines[ALineIndex].StartIndex);
    c.insertText(QStringLiteral("//"));
    return true;
}

bool TQXABCSynRichEdit::InsertDoubleSlashToLineStart(const TQXRange& ALineIndexRange)
{
    if (!CheckLineIndex(ALineIndexRange))
        return false;
    // From the last line up, so earlier line starts stay where they are.
    for (int i = ALineIndexRange.GetEndIndex(); i >= ALineIndexRange.StartIndex; --i)
        InsertDoubleSlashToLineStart(i);
    return true;
}

bool TQXABCSynRichEdit::RemoveDoubleSlashAtLineStart(int ALineIndex)
{
    // This check also guarantees that the line holds at least two characters, so the selection
    // below cannot reach into the next line.
    if (!LineIsStartWithDoubleSlash(ALineIndex))
        return false;
    const QList<TQXRange> lines = ABC_RichEdit_GetLineRangeArray(*this);
    TQXRichEditOwnChange own(*this);
    QTextCursor c(Document());
    c.setPosition(lines[ALineIndex].StartIndex);
    c.setPosition(lines[ALineIndex].StartIndex + 2, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    return true;
}

// Lines without slashes are left as they are and do not affect the result; false means only that
// the range was not valid.
bool TQXABCSynRichEdit::RemoveDoubleSlashAtLineStart(const TQXRange& ALineIndexRange)
{
    if (!CheckLineIndex(ALineIndexRange))
        return false;
    for (int i = ALineIndexRange.GetEndIndex(); i >= ALineIndexRange.StartIndex; --i)
        RemoveDoubleSlashAtLineStart(i);
    return true;
}

// --- modified state ----------------------------------------------------------------------------------

// A change records its time when the document becomes modified, and again after the recorded
// time was forgotten (the long-unsaved reminder forgets it).
void TQXABCSynRichEdit::MyUpdateModifiedStatus(bool NewValue)
{
    if (NewValue && (!MyModified || AtTime_LastModified == 0))
        AtTime_LastModified = EditorClock_TickCount();
    MyModified = NewValue;
    if (!NewValue)
        AtTime_LastModified = 0;
}

// Only the time is forgotten and the document stays modified. TimeTooLong_SinceLastModified then
// gives false until the next change records a new time.
void TQXABCSynRichEdit::ResetLastModifiedTimer()
{
    AtTime_LastModified = 0;
}

bool TQXABCSynRichEdit::TimeTooLong_SinceLastModified() const
{
    // A time of 0 means none is recorded. The difference is taken modulo 2^32, so it survives a
    // wrap of the tick counter: from 4294967000 to 500 is 796 ticks. Whole-number division makes
    // 300999 ticks count as 300, so the answer turns true at 301000.
    return AtTime_LastModified != 0 && std::uint32_t(EditorClock_TickCount() - AtTime_LastModified) / 1000 > 300;
}

// A plain flag, not a count: with nested pairs, the inner EnableChangeEvent would already turn
// events back on for the outer one.
void TQXABCSynRichEdit::DisableChangeEvent()
{
    FChangeEventsEnabled = false;
}

void TQXABCSynRichEdit::EnableChangeEvent()
{
    FChangeEventsEnabled = true;
}

// --- files -------------------------------------------------------------------------------------------

int TQXABCSynRichEdit::LoadFile(const QString& AFileName, const QString& FileName_Template, bool bSaveAs,
                                bool bKeepTitle)
{
    // Results: 0 for a normal load or a new document, 1 when the file cannot be read or its first
    // line is not readable, 2 when a .zvkabc file fails FastCheckABC, 3 when the text has too many
    // symbols. With 3 the editor keeps its former text, modified state and undo history; with 1
    // and 2 the text is loaded all the same.
    DisableChangeEvent();
    int result = 0;
    if (!AFileName.isEmpty() && QFileInfo(AFileName).isFile())
    {
        QString text;
        const bool bRead = ReadDocumentText(AFileName, text);
        // Counted before the text page takes it: a text too large never reaches the editor.
        if (bRead && ABC_TooManySymbols(text))
        {
            text = QString();
            // The heap keeps what the reading took unless asked to give it back.
            malloc_trim(0);
            EnableChangeEvent();
            return 3;
        }
        const bool bReadable = bRead && ABC_FirstLineIsReadable(FirstLineOf(text));
        ABC_RichEdit_SetText(*this, text);
        text = QString();
        if (bReadable)
        {
            // FastCheckABC reads the editor, not the local string, so it has to come after the
            // text was set.
            if (AFileName.endsWith(QStringLiteral(".zvkabc"), Qt::CaseInsensitive) && !FastCheckABC())
                result = 2;
        }
        else
            result = 1;
        MyUpdateModifiedStatus(false);
    }
    else if (FileName_Template.isEmpty() || !QFileInfo(FileName_Template).isFile())
    {
        ABC_RichEdit_SetText(*this, TZvk4ABCBuffer::CreateEmptyDoc());
        MyUpdateModifiedStatus(false);
    }
    else if (bSaveAs)
    {
        // Save-as takes the template file's text as it stands, and a failed read is not reported
        // in the result. Both template branches leave the document modified, since its content has
        // not been saved under its own name.
        DoLoadFile(FileName_Template);
        MyUpdateModifiedStatus(true);
    }
    else
    {
        ABC_RichEdit_SetText(*this, TZvk4ABCBuffer::CreateEmptyDocFromTemplateFile(FileName_Template, bKeepTitle));
        MyUpdateModifiedStatus(true);
    }
    // Without this, undo could step back from the loaded document into the one before it.
    Document()->clearUndoRedoStacks();
    EnableChangeEvent();
    return result;
}

bool TQXABCSynRichEdit::DoLoadFile(const QString& AFileName)
{
    QString text;
    const bool bRead = ReadDocumentText(AFileName, text);
    ABC_RichEdit_SetText(*this, text);
    return bRead && ABC_FirstLineIsReadable(FirstLineOf(text));
}

// The modified state is cleared only after a successful write and only on request, so a copy can
// be saved while the document still counts as unsaved.
bool TQXABCSynRichEdit::SaveFile(const QString& AFileName, bool bChangeModifed)
{
    const bool result = DoSaveFile(AFileName);
    if (result && bChangeModifed)
        MyUpdateModifiedStatus(false);
    return result;
}

bool TQXABCSynRichEdit::DoSaveFile(const QString& AFileName)
{
    const QStringList lines = GetLines();
    if (lines.isEmpty() || AFileName.isEmpty())
        return false;
    const QByteArray bytes = ABC_EncodeFileLines(lines);
    // Written beside the target and renamed over it only when every byte is written.
    QSaveFile file(AFileName);
    // Without the fallback, a folder that does not allow new files makes open fail instead of
    // having the target overwritten in place.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size())
    {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// --- checks and repairs ---------------------------------------------------------------------------------

bool TQXABCSynRichEdit::FastCheckABC() const
{
    const QStringList lines = GetLines();
    if (lines.isEmpty())
        return true;
    if (!ABC_FirstLineIsWellFormed(lines.first()))
        return false;
    const int total = int(lines.size());
    const int blank = int(std::count_if(lines.begin(), lines.end(), IsBlankLine));
    // Short files may be mostly blank. Above 500 lines more than half must be blank to fail: 300
    // of 600 passes, 301 fails.
    if (total > 500 && double(blank) / total > 0.5)
        return false;
    const int header = int(lines.indexOf(QStringLiteral(".Attachments")));
    if (header >= 0)
    {
        const int first = FindRepeatedLine(lines, header + 1);
        if (first >= 0)
        {
            const int repeats = CountRepeatsAfter(lines, first);
            // first + repeats is the last line of the run. A run from 10 with 4 repeats ends at
            // 14: it fails a 20-line file but passes a 15-line one, where it reaches the end. Up
            // to 3 repeats are accepted anywhere, and only the first run after the header is
            // examined.
            const bool reachesLast = first + repeats >= total - 1;
            if (!reachesLast && repeats > 3)
                return false;
        }
    }
    return true;
}

bool TQXABCSynRichEdit::CheckRicheditText_FirstLineTextIsInvalid(QString& FirstLineText) const
{
    const QString first = GetFirstLine();
    FirstLineText = first.left(100);
    return !ABC_FirstLineIsWellFormed(first);
}

// info receives the start of the old first line, at most 100 characters, whether or not it is
// replaced.
int TQXABCSynRichEdit::FixABC_FirstLine(QString& info)
{
    if (!CheckRicheditText_FirstLineTextIsInvalid(info))
        return 0;
    SetFirstLine(ABC_StandardFirstLine());
    return 1;
}

int TQXABCSynRichEdit::FixABC_ManyEmptyLines(QString& info)
{
    int total = 0;
    int blank = 0;
    GetEmptyLinesInfo(total, blank);
    info.clear();
    if (total == 0)
        return 0;
    info = QStringLiteral("(%1/%2)").arg(blank).arg(total);
    // All three limits must be passed: in 240 lines, 60 blank ones are exactly a quarter and stay,
    // while 61 start the removal. info holds the counts from before it.
    if (total > 200 && blank > 20 && double(blank) / total > 0.25)
    {
        RemoveContinueEmptyLines();
        return 1;
    }
    return 0;
}

int TQXABCSynRichEdit::FixABC_ManySameLines(QString& info)
{
    info.clear();
    QStringList lines = GetLines();
    const int header = int(lines.indexOf(QStringLiteral(".Attachments")));
    if (header < 0)
        return 0;
    const int first = FindRepeatedLine(lines, header + 1);
    if (first < 0)
        return 0;
    const int repeats = CountRepeatsAfter(lines, first);
    info = QStringLiteral("(%1,%2)\r\n%3").arg(first + 1).arg(repeats).arg(lines[first]);
    lines.erase(lines.begin() + first + 1, lines.begin() + first + 1 + repeats);
    SetLines(lines);
    return 1;
}

void TQXABCSynRichEdit::RemoveContinueEmptyLines()
{
    QStringList lines = GetLines();
    int i = int(lines.size()) - 1;
    while (i >= 0)
    {
        if (!IsBlankLine(lines[i]))
        {
            --i;
            continue;
        }
        int start = i;
        while (start > 0 && IsBlankLine(lines[start - 1]))
            --start;
        // The run keeps its last two lines.
        const int drop = (i - start + 1) - 2;
        if (drop > 0)
            lines.erase(lines.begin() + start, lines.begin() + start + drop);
        i = start - 1;
    }
    SetLines(lines);
}

// Runs the three repairs in turn, each on the text the previous one left, and builds a report
// ending with the time taken. True means that nothing needed repair; after any repair the result
// is false and the document is modified.
bool TQXABCSynRichEdit::FixABC(QString& msg)
{
    DisableChangeEvent();
    QElapsedTimer timer;
    timer.start();
    msg.clear();
    const QString crlf = QStringLiteral("\r\n");
    QString info;

    const int r1 = FixABC_FirstLine(info);
    msg += (r1 == 0 ? QStringLiteral("检测第一行：没有问题.") : QStringLiteral("检测第一行：发现问题，已经修复.")) + crlf +
           info + crlf + crlf;
    const int r2 = FixABC_ManyEmptyLines(info);
    msg += (r2 == 0 ? QStringLiteral("检测空行：没有问题.") : QStringLiteral("检测空行：发现问题，已经修复.")) + info +
           crlf + crlf;
    const int r3 = FixABC_ManySameLines(info);
    msg += (r3 == 0 ? QStringLiteral("检测重复行：没有问题.") : QStringLiteral("检测重复行：发现问题，已经修复.")) +
           info + crlf + crlf;

    EnableChangeEvent();
    msg += QString::number(double(timer.nsecsElapsed()) / 1.0e6, 'f', 1) + QStringLiteral("ms");
    if (r1 == 0 && r2 == 0 && r3 == 0)
        return true;
    MyUpdateModifiedStatus(true);
    return false;
}

int TQXABCSynRichEdit::GetZvkFileVersion() const
{
    return GetZvkFileVersion_FromStrings(GetLines());
}

bool TQXABCSynRichEdit::IsNewZvkFileVersion() const
{
    return GetZvkFileVersion() > 4;
}

// --- compiling ---------------------------------------------------------------------------------------------

void TQXABCSynRichEdit::CreateABCBufferFromRichEditText()
{
    // The model reads the buffer, so it goes first.
    SimpleBuffer.reset();
    // The old buffer is freed before the new one is built, so the two are not held in memory
    // together.
    ABCBuffer.reset();
    ABCBuffer = std::make_unique<TZvk4ABCBuffer>(GetLinesText());
}

void TQXABCSynRichEdit::ForHashCache_CheckABCBufferThenClearCache()
{
    // The caches are cleared only when redrawing inside is enabled and the buffer reports a
    // difference in its font or option sections; other edits leave them filled.
    if (ABCBuffer && References_Current().HashCacheOptions.EnableRedrawInside() &&
        !ABCBuffer->SameText_SectionFonts_And_SectionOptions())
        ABC_CachedDics_ClearAll(false);
}

void TQXABCSynRichEdit::EventHandler_RequestHMIDocOptions_FromSimpleBuffer(TZvk4SimpleBuffer*)
{
    TrecZvk4ABCSynRichEditEventInfo info;
    info.aType = asreetSimpleBufferRequestHMIDocOptions;
    RaiseEvent(info);
}

// --- highlighting ---------------------------------------------------------------------------------------------

void TQXABCSynRichEdit::SyntaxHighlight_Full()
{
    DoSyntaxHighlight(true);
}

void TQXABCSynRichEdit::DoSyntaxHighlight(bool bFirstChangeAllToDefaultTextAttribute)
{
    // Without a buffer there is nothing to colour, and the finished event is not sent either.
    if (!ABCBuffer)
        return;
    ABC_RichEdit_BeginUpdate(*this);
    HighlightingPass(bFirstChangeAllToDefaultTextAttribute);
    ABC_RichEdit_EndUpdate(*this);
    // Sent after the update has ended, so the handler does not run inside it.
    TrecZvk4ABCSynRichEditEventInfo info;
    info.aType = asreetSyntaxHighlightFinished;
    RaiseEvent(info);
}

void TQXABCSynRichEdit::HighlightingPass(bool bFirstChangeAllToDefaultTextAttribute)
{
    // Above 1000 lines no ranges are coloured unless the no-limit flag is set; the pass still
    // runs, to lay down the base format.
    const bool limited = GetLineCount() > cMaxLinesForHighlight && !FbSyntaxHighlightNoLimit;
    FCallCountForSetColorAndStyle = 0;

    QTextCharFormat base;
    if (bFirstChangeAllToDefaultTextAttribute)
    {
        TQXRichEditTextAttribute attr = DefaultTextAttribute;
        // Silver is the base for text that the colouring does not reach. When colouring is
        // skipped, black is used, or the whole document would stay silver.
        attr.Color = limited ? clSynBlack : clSynSilver;
        base = ABC_RichEdit_AttributeToCharFormat(attr, ABC_RichEdit_AttrMask_All());
    }
    // The pass is sized by the buffer's text because the coloured ranges are positions in that
    // text, not in the editor's current one.
    FHighlighter->BeginPass(int(ABCBuffer->GetABCText().size()), base);
    if (!limited)
        TZvk4ABCSyntaxHighlighter::ColourBuffer(
            *ABCBuffer, [this](const TQXRange& ARange, TGPColor AColor, TFontStyles AStyle)
            { SetColorAndStyle(ARange, AColor, AStyle); });
    TQXRichEditOwnChange own(*this);
    FHighlighter->EndPass();
}

void TQXABCSynRichEdit::SetColorAndStyle(const TQXRange& ARange, TGPColor AColor, TFontStyles AStyle)
{
    ++FCallCountForSetColorAndStyle;
    // The counter goes on rising past the limit, but from call 10001 the range is dropped and
    // keeps the base format.
    if (!FbSyntaxHighlightNoLimit && FCallCountForSetColorAndStyle > cMaxColoringsPerPass)
        return;
    TQXRichEditTextAttribute attr;
    attr.Initialize(DefaultTextAttribute.Name, DefaultTextAttribute.Size, AStyle, AColor, clRichEditWindow);
    FHighlighter->SetRangeFormat(ARange, ABC_RichEdit_AttributeToCharFormat(attr, ABC_RichEdit_AttrMask_All()));
}

void TQXABCSynRichEdit::SyntaxHighlight_Reset()
{
    // The text's own formats are the plain look; only the colouring goes.
    TQXRichEditOwnChange own(*this);
    FHighlighter->Clear();
}
