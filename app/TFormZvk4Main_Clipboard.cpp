// The clipboard commands of the main window: copy, cut and paste in the standard, extend and
// page modes over the model's internal clipboard; copies go to the other running instances.

#include "app/TFormZvk4Main.h"

#include "document/TQXABCSynRichEdit.h"
#include "foundation/TrecZvk4References.h"
#include "layout/ZvkKeyboardTranslation.h"
#include "model/TZvk4SimpleBuffer.h"

#include <QTextEdit>

namespace
{
// Like the other message functions here, it builds its text on the first call and returns a
// reference to that one string afterwards.
const QString& BackgroundSoftwareWarning()
{
    static const QString text = QStringLiteral(
        "警告：检测到系统当中存在特殊的后台软件！\r\n\r\n这些特殊软件可能是360安全卫士、腾讯电脑管家之类。\r\n"
        "建议将其“划词功能”关闭，以避免跟本软件冲突。\r\n\r\n也可忽略此警告，不会影响操作。");
    return text;
}

const QString& StandardCopyHelp()
{
    static const QString text = QStringLiteral(
        "复制粘贴音符的步骤：\r\n首先，标准模式，抹黑要复制的音符，按Ctrl+C，就复制了；\r\n"
        "然后，光标定位到要粘贴音符的地方，按Ctrl+V，就粘贴了。\r\n\r\n注意：粘贴的时候不能有选区。\r\n\r\n"
        "注：如果经常出现此提示，应当是安装有鼠标取词划词类软件(比如说腾讯电脑管家)导致，将其关闭退出即可。");
    return text;
}

const QString& StandardCutHelp()
{
    static const QString text = QStringLiteral(
        "剪切粘贴音符的步骤：\r\n首先，标准模式，抹黑要剪切的音符，按Ctrl+X，就剪切了；\r\n"
        "然后，光标定位到要粘贴音符的地方，按Ctrl+V，就粘贴了。\r\n\r\n注意：粘贴的时候不能有选区。");
    return text;
}

const QString& StandardPasteHelp()
{
    static const QString text = QStringLiteral(
        "复制粘贴音符的步骤：\r\n首先，标准模式，抹黑要复制的音符，按Ctrl+C，就复制了；\r\n"
        "然后，光标定位到要粘贴音符的地方，按Ctrl+V，就粘贴了。\r\n\r\n注意：粘贴的时候不能有选区。");
    return text;
}

const QString& ExtendCopyHelp()
{
    static const QString text = QStringLiteral(
        "复制粘贴符号的步骤：\r\n首先，扩展模式，点击要复制的符号，按Ctrl+C，就复制了；\r\n"
        "然后，点击要粘贴符号的音符，按Ctrl+V，就粘贴了。\r\n\r\n"
        "注：如果经常出现此提示，应当是安装有鼠标取词划词类软件(比如说腾讯电脑管家)导致，将其关闭退出即可。");
    return text;
}

const QString& ExtendCutHelp()
{
    static const QString text = QStringLiteral(
        "剪切粘贴符号的步骤：\r\n首先，扩展模式，点击要剪切的符号，按Ctrl+X，就剪切了；\r\n"
        "然后，点击要粘贴符号的音符，按Ctrl+V，就粘贴了。");
    return text;
}

const QString& ExtendPasteHelp()
{
    static const QString text = QStringLiteral(
        "复制粘贴符号的步骤：\r\n首先，扩展模式，点击要复制的符号，按Ctrl+C，就复制了；\r\n"
        "然后，点击要粘贴符号的音符，按Ctrl+V，就粘贴了。");
    return text;
}

// Shared by copy and cut in extend mode, for a highlight that is neither an attachment nor a basic
// symbol.
const QString& LyricsCannotBeCopied()
{
    static const QString text = QStringLiteral("不能复制和剪切歌词.");
    return text;
}

const QString& PageCopyHelp()
{
    static const QString text = QStringLiteral(
        "复制粘贴页面符号(文本框或者特殊标题)的步骤：\r\n首先，页面模式，点击要复制的页面符号(文本框或者特殊标题)，"
        "按Ctrl+C，就复制了；\r\n然后，点击要粘贴的页面，按Ctrl+V，就粘贴了。\r\n\r\n"
        "注：如果经常出现此提示，应当是安装有鼠标取词划词类软件(比如说腾讯电脑管家)导致，将其关闭退出即可。");
    return text;
}

const QString& PageCutHelp()
{
    static const QString text = QStringLiteral(
        "剪切粘贴页面符号(文本框或者特殊标题)的步骤：\r\n首先，页面模式，点击要剪切的页面符号(文本框或者特殊标题)，"
        "按Ctrl+X，就剪切了；\r\n然后，点击要粘贴的页面，按Ctrl+V，就粘贴了。");
    return text;
}

// The four clipboard records, put back when it goes: a computation asked only whether it
// applies leaves the clipboard as it was.
class TClipboardRecordsGuard
{
public:
    TClipboardRecordsGuard(TZvk4SimpleBuffer* AModel, bool bActive)
    {
        // An inactive guard keeps a null model, so its destructor does nothing and a real copy or
        // cut retains the records it made.
        if (AModel && bActive)
        {
            FModel = AModel;
            // The whole status is copied, but the destructor puts back just the four clipboard
            // records. Other status changes made in between therefore survive.
            FStatus = AModel->InternalStatus;
        }
    }
    ~TClipboardRecordsGuard()
    {
        // Restoring in the destructor covers each return of the calling function, including the
        // refusals.
        if (!FModel)
            return;
        TrecZvk4SimpleBufferInternalStatus& status = FModel->InternalStatus;
        status.ClipBoardData_StandardMode = FStatus.ClipBoardData_StandardMode;
        status.ClipBoardData_ExtendMode = FStatus.ClipBoardData_ExtendMode;
        status.ClipBoardData_PageMode = FStatus.ClipBoardData_PageMode;
        status.ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol =
            FStatus.ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol;
    }
    // A copied guard would write the saved records back a second time, so copying is disabled.
    TClipboardRecordsGuard(const TClipboardRecordsGuard&) = delete;
    TClipboardRecordsGuard& operator=(const TClipboardRecordsGuard&) = delete;

private:
    // Not owned: the model has to outlive the guard. Null marks an inactive guard.
    TZvk4SimpleBuffer* FModel = nullptr;
    TrecZvk4SimpleBufferInternalStatus FStatus;
};
} // namespace

// The caller's flag is what limits the message to one showing, so each flag stands for its own
// help topic. It is set before the message opens, so a second request arriving while it is on
// screen is ignored.
void TFormZvk4Main::ShowHelpOnce(bool& bShown, const QString& AText)
{
    if (bShown)
        return;
    bShown = true;
    ShowMessage(AText);
}

// --- by page and mode --------------------------------------------------------------------------------

bool TFormZvk4Main::Operation_Clipboard_Copy(bool bFromMouse)
{
    // Ctrl+C that did not come from the keyboard was sent by another program.
    if (!bFromMouse && !IsCtrlCDown())
    {
        // The request is refused whether or not the warning is still due; only the message is
        // limited to one showing.
        ShowHelpOnce(FbShown_BackgroundSoftwareWarning, BackgroundSoftwareWarning());
        return false;
    }
    if (PageControlIsABCText())
    {
        if (!FABCTextView)
            return false;
        // On the text page the editor's own clipboard functions are used and the model's records
        // stay as they were. True means the request was passed to the editor, not that text was
        // selected.
        FABCTextView->copy();
        return true;
    }
    switch (FEditMode)
    {
    // Mode 1 of the standard copy passes true to the model, while mode 0 passes false. Other
    // values take the route that first breaks the lyric verses.
    case emStandard: return Operation_ClipBoard_StandardMode_Copy(1);
    case emExtend: return Operation_ClipBoard_ExtendMode_Copy(false);
    case emPage: return Operation_ClipBoard_PageMode_Copy(false);
    // In an edit mode without a clipboard of its own the command does nothing; cut and paste below
    // do the same.
    default: return false;
    }
}

bool TFormZvk4Main::Operation_Clipboard_Cut()
{
    if (PageControlIsABCText())
    {
        // Cut and paste change the text, so a read-only view refuses them, while copying from it
        // remains possible.
        if (!FABCTextView || FABCTextView->isReadOnly())
            return false;
        FABCTextView->cut();
        return true;
    }
    switch (FEditMode)
    {
    case emStandard: return Operation_ClipBoard_StandardMode_Cut(1);
    case emExtend: return Operation_ClipBoard_ExtendMode_Cut(false);
    case emPage: return Operation_ClipBoard_PageMode_Cut(false);
    default: return false;
    }
}

bool TFormZvk4Main::Operation_Clipboard_Paste()
{
    if (PageControlIsABCText())
    {
        if (!FABCTextView || FABCTextView->isReadOnly())
            return false;
        FABCTextView->paste();
        return true;
    }
    switch (FEditMode)
    {
    case emStandard: return Operation_ClipBoard_StandardMode_Paste(false);
    // The true asks for the help message on refusal; the repeated paste in extend mode passes
    // false instead.
    case emExtend: return Operation_ClipBoard_ExtendMode_Paste(false, true);
    case emPage: return Operation_ClipBoard_PageMode_Paste(false);
    default: return false;
    }
}

// --- standard mode -------------------------------------------------------------------------------------

bool TFormZvk4Main::Operation_ClipBoard_StandardMode_Copy(int Mode)
{
    // Refused before the model is used; the help appears on the first failure only.
    if (!CheckSelection_StandardMode(false))
    {
        ShowHelpOnce(FbShown_StandardCopyHelp, StandardCopyHelp());
        return false;
    }
    TrecZvk4Selection selection;
    bool bCopied = false;
    if (Mode == 0 || Mode == 1)
    {
        bCopied = GetSimpleBuffer()->ClipBoard_StandardMode_CanCopy(Mode == 1, selection);
    }
    else
    {
        if (!CheckSelection_StandardMode(false))
        {
            ShowHelpOnce(FbShown_StandardCopyAllLyricsHelp, StandardCopyHelp());
            return false;
        }
        TZvk4ABCTextReplaceItems breaks;
        if (GetSimpleBuffer()->CanBreakLyricVerse_FromCaretOrSelection(selection, breaks))
        {
            // The verses broken at the selection's ends only for the copy: the text and its
            // modified state are put back afterwards, whatever the copy gives.
            const QString savedText = FABCSynRichEdit->GetLinesText();
            // The modified flag and time are saved along with the text, because the temporary
            // break must not make the document look edited.
            const bool bModified = FABCSynRichEdit->MyModified;
            const std::uint32_t modifiedAt = FABCSynRichEdit->AtTime_LastModified;
            FABCSynRichEdit->ReplaceText(breaks);
            // Put back straight after the replacement, so the document does not count as modified
            // while the copy is computed.
            FABCSynRichEdit->MyModified = bModified;
            FABCSynRichEdit->AtTime_LastModified = modifiedAt;
            // The text has changed under the compiled score, so it is marked as not compiled
            // before the model is fetched again.
            SetCompiled(false);
            // The copy works on the model of the broken text, not on the one that computed the
            // breaks. Without a model bCopied stays false, and the restore below still runs.
            if (TZvk4SimpleBuffer* broken = GetSimpleBuffer())
                bCopied = broken->ClipBoard_StandardMode_CanCopy(true, selection);
            FABCSynRichEdit->SetLinesText(savedText);
            // Setting the text back is another change to the editor, so flag and time are restored
            // a second time.
            FABCSynRichEdit->MyModified = bModified;
            FABCSynRichEdit->AtTime_LastModified = modifiedAt;
            Redraw(false);
        }
        else
        {
            bCopied = GetSimpleBuffer()->ClipBoard_StandardMode_CanCopy(true, selection);
            Redraw_Fast(false);
        }
    }
    if (!bCopied)
        return false;
    // Reached only after a successful copy and, on the breaking route, after the text is back. The
    // number tells what was copied: 0 for standard mode, 1 for attachments, 2 for page symbols and
    // 3 for the attachments of a single basic symbol.
    Clipboard_CopyDataToExternalWindow(0);
    return true;
}

bool TFormZvk4Main::Operation_ClipBoard_StandardMode_Cut(int Mode)
{
    if (!CheckSelection_StandardMode(false))
    {
        // Mode 2 explains itself on each failed attempt, the other modes once.
        if (Mode == 2)
            ShowMessage(StandardCutHelp());
        else
            ShowHelpOnce(FbShown_StandardCutHelp, StandardCutHelp());
        return false;
    }
    if (Mode == 2)
    {
        TrecZvk4Selection selection;
        TZvk4ABCTextReplaceItems breaks;
        // The last false keeps the verse break from adding an undo item.
        if (GetSimpleBuffer()->CanBreakLyricVerse_FromCaretOrSelection(selection, breaks))
            ApplyReplaceItems(breaks, &selection, nullptr, false, false);
    }
    // Fetched after the break, whose edit may have changed the text the cut has to be computed
    // from.
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    TZvk4ABCTextReplaceItems items;
    TrecZvk4Selection selection;
    if (!model || !model->ClipBoard_StandardMode_CanCut(Mode != 0, items, selection))
        return false;
    return ApplyReplaceItems(items, &selection, nullptr, false);
}

bool TFormZvk4Main::Operation_ClipBoard_StandardMode_Paste(bool bBreakLyric)
{
    if (!CheckCaret_StandardMode(false))
        return false;
    const TrecZvk4References& refs = References_Current();
    bool bPasteLyrics = false;
    // The lyrics question arises only if the clipboard holds lyrics; otherwise the paste goes
    // ahead without them.
    if (!GetSimpleBuffer()->InternalStatus.ClipBoardData_StandardMode.LyricsInfoArray.isEmpty())
    {
        // With this preference enabled, lyrics are included without asking, and the paste help in
        // the refusal below is also held back.
        if (refs.ExtractPartsMethod3Data.bEnable)
        {
            bPasteLyrics = true;
        }
        else
        {
            const QString text = QStringLiteral("即将进行音符粘贴操作. 是否连同歌词一起粘贴？");
            const QString title = QStringLiteral("询问");
            // A set hook answers in place of the message box, so the paste can run without a user
            // at the screen.
            bPasteLyrics = YesNoHook ? YesNoHook(text, title) : TQXMyUtilsWindows::MyYesNoBox(text, title);
        }
    }
    // Shared ending for refusals. The help appears only while Ctrl+V is held down, so a paste
    // started in another way fails quietly.
    const auto refuse = [&]()
    {
        if (IsCtrlVDown() && !refs.ExtractPartsMethod3Data.bEnable)
            ShowMessage(StandardPasteHelp());
        return false;
    };
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    // Refused before the lyric break changes the text.
    if (!model || model->InternalStatus.ClipBoardData_StandardMode.IsEmpty() || !model->InternalStatus.IsEmpty_Selection())
        return refuse();
    // Remembers whether the text really changed, because a break that was applied needs an undo
    // item even if the paste then fails.
    bool bBroken = false;
    if (bBreakLyric)
    {
        TrecZvk4Selection selection;
        TZvk4ABCTextReplaceItems breaks;
        if (model->CanBreakLyricVerse_FromCaretOrSelection(selection, breaks))
            bBroken = ApplyReplaceItems(breaks, &selection, nullptr, false, false);
        // The break may have changed the text, so the paste has to be computed from a newly
        // fetched model.
        model = GetSimpleBuffer();
    }
    TZvk4ABCTextReplaceItems items;
    TrecZvk4Selection selection;
    if (!model || !model->ClipBoard_StandardMode_CanPaste(bPasteLyrics, items, selection))
    {
        // The break stays an undo step of its own.
        if (bBroken)
            UndoRedo_AddItem();
        return refuse();
    }
    // Applied without an undo item, because the prefix alignment may still follow.
    if (!ApplyReplaceItems(items, &selection, nullptr, true, false))
        return false;
    if (bPasteLyrics)
        Operation_LyricVersePrefix_NormalizeHorzLocation(true, false);
    // Added last, so that one undo step covers the verse break, the pasted notes and the aligned
    // verse prefixes.
    UndoRedo_AddItem();
    return true;
}

// --- extend mode ---------------------------------------------------------------------------------------

bool TFormZvk4Main::Operation_ClipBoard_ExtendMode_Copy(bool bOnlyCalc)
{
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsExtend(FEditMode))
        return false;
    // Nothing to copy: a real copy explains the steps once, while a query stays silent. The same
    // split between query and command runs through the cut and the page functions.
    if (model->Highlight_IsEmpty())
    {
        if (!bOnlyCalc)
            ShowHelpOnce(FbShown_ExtendCopyHelp, ExtendCopyHelp());
        return false;
    }
    // The model writes its clipboard records while it computes, so the guard has to exist before
    // either call below. It is active only for a query.
    TClipboardRecordsGuard keep(model, bOnlyCalc);
    TrecZvk4Highlight highlight;
    int kind = -1;
    bool bCopied = false;
    if (model->Highlight_IsAttachments())
    {
        // The kind for the external copy follows the highlight: 1 for attachments, 3 for a basic
        // symbol, whose attachments are then taken together. The initial -1 is never sent, because
        // the remaining case returns.
        kind = 1;
        bCopied = model->ClipBoard_ExtendMode_CanCopy(highlight);
    }
    else if (model->Highlight_IsBasic())
    {
        kind = 3;
        bCopied = model->ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCopy_Highlight(highlight);
    }
    else
    {
        if (!bOnlyCalc)
            ShowHelpOnce(FbShown_ExtendCopyHelp, LyricsCannotBeCopied());
        return false;
    }
    // A refusal and a query both leave here, so the highlight, the screen and the other instances
    // are touched only by a copy that succeeded.
    if (!bCopied || bOnlyCalc)
        return bCopied;
    // The model returns the highlight to show after the copy, and the quick redraw makes it
    // visible.
    SetHighlight(highlight);
    Redraw_Fast(false);
    Clipboard_CopyDataToExternalWindow(kind);
    return true;
}

bool TFormZvk4Main::Operation_ClipBoard_ExtendMode_Cut(bool bOnlyCalc)
{
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsExtend(FEditMode))
        return false;
    if (model->Highlight_IsEmpty())
    {
        if (!bOnlyCalc)
            ShowOperationFailedHint(ExtendCutHelp());
        return false;
    }
    // A query computes the full cut, clipboard records included, and the guard then puts the old
    // records back.
    TClipboardRecordsGuard keep(model, bOnlyCalc);
    TZvk4ABCTextReplaceItems items;
    TrecZvk4Highlight highlight;
    bool bCut = false;
    if (model->Highlight_IsAttachments())
    {
        TrecZvk4ABCTextReplaceItem item;
        bCut = model->ClipBoard_ExtendMode_CanCut(item, highlight);
        // The attachment cut yields one item, which is wrapped in a list to share the edit below
        // with the basic-symbol cut. After a refusal the list is dropped unused.
        items = {item};
    }
    else if (model->Highlight_IsBasic())
    {
        bCut = model->ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCut_Highlight(items, highlight);
    }
    else
    {
        if (!bOnlyCalc)
            ShowOperationFailedHint(LyricsCannotBeCopied());
        return false;
    }
    // A query stops here with the model's answer and leaves the text unchanged.
    if (!bCut || bOnlyCalc)
        return bCut;
    return ApplyReplaceItems(items, nullptr, &highlight, false);
}

bool TFormZvk4Main::Operation_ClipBoard_ExtendMode_Paste(bool bOnlyCalc, bool bShowMessage)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsExtend(FEditMode))
        return false;
    TrecZvk4ABCTextReplaceItem item;
    TrecZvk4Highlight highlight;
    // No guard is needed for a paste: it reads the records through a const model.
    if (!model->ClipBoard_ExtendMode_CanPaste(item, highlight))
    {
        // bShowMessage alone governs the help here, so a query that should stay silent has to pass
        // false for it.
        if (bShowMessage)
            ShowMessage(ExtendPasteHelp());
        return false;
    }
    if (bOnlyCalc)
        return true;
    TZvk4ABCTextReplaceItems items{item};
    return ApplyReplaceItems(items, nullptr, &highlight, false);
}

// Copies the attachments of the one highlighted basic symbol whatever else the general copy would
// choose. It has no query form and gives no help; a refusal just returns false.
bool TFormZvk4Main::Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Copy()
{
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    TrecZvk4Highlight highlight;
    if (!model || !EditMode_IsExtend(FEditMode)
        || !model->ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCopy_Highlight(highlight))
        return false;
    SetHighlight(highlight);
    Redraw_Fast(false);
    Clipboard_CopyDataToExternalWindow(3);
    return true;
}

bool TFormZvk4Main::Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Cut()
{
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    TZvk4ABCTextReplaceItems items;
    TrecZvk4Highlight highlight;
    if (!model || !EditMode_IsExtend(FEditMode)
        || !model->ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCut_Highlight(items, highlight))
        return false;
    // The model's new highlight goes in with the edit, so it is not set separately as the copy
    // does.
    return ApplyReplaceItems(items, nullptr, &highlight, false);
}

// The counterpart for a whole set of attachments: it fills a list of items, where the ordinary
// extend-mode paste yields a single one.
bool TFormZvk4Main::Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Paste()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    TZvk4ABCTextReplaceItems items;
    TrecZvk4Highlight highlight;
    if (!model || !EditMode_IsExtend(FEditMode)
        || !model->ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanPaste_Highlight(items, highlight))
        return false;
    return ApplyReplaceItems(items, nullptr, &highlight, false);
}

bool TFormZvk4Main::ContinuePaste_ExtendMode()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    // Pasting repeats only while the continue mode is on and a basic symbol is highlighted as the
    // target.
    if (!bContinuePastesMode || !model || !model->Highlight_IsBasic())
        return false;
    // The message is switched off, since a symbol that cannot take the paste would otherwise
    // interrupt the series with a dialog.
    return Operation_ClipBoard_ExtendMode_Paste(false, false);
}

// --- page mode -----------------------------------------------------------------------------------------

bool TFormZvk4Main::Operation_ClipBoard_PageMode_Copy(bool bOnlyCalc)
{
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsPage(FEditMode))
        return false;
    // Created before the model computes, for the same reason as in extend mode: a query must leave
    // the earlier page record in place.
    TClipboardRecordsGuard keep(model, bOnlyCalc);
    TrecZvk4Highlight highlight;
    if (!model->ClipBoard_PageMode_CanCopy(highlight))
    {
        if (!bOnlyCalc)
            ShowHelpOnce(FbShown_PageCopyHelp, PageCopyHelp());
        return false;
    }
    if (bOnlyCalc)
        return true;
    // From here on the copy is real: the highlight is shown first, then the record goes to the
    // other instances as kind 2.
    SetHighlight(highlight);
    Redraw_Fast(false);
    Clipboard_CopyDataToExternalWindow(2);
    return true;
}

bool TFormZvk4Main::Operation_ClipBoard_PageMode_Cut(bool bOnlyCalc)
{
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsPage(FEditMode))
        return false;
    TClipboardRecordsGuard keep(model, bOnlyCalc);
    TrecZvk4ABCTextReplaceItem item;
    TrecZvk4Highlight highlight;
    if (!model->ClipBoard_PageMode_CanCut(item, highlight))
    {
        if (!bOnlyCalc)
            ShowOperationFailedHint(PageCutHelp());
        return false;
    }
    // The query ends before the edit, and leaving the function restores the records.
    if (bOnlyCalc)
        return true;
    TZvk4ABCTextReplaceItems items{item};
    return ApplyReplaceItems(items, nullptr, &highlight, false);
}

bool TFormZvk4Main::Operation_ClipBoard_PageMode_Paste(bool bOnlyCalc)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsPage(FEditMode))
        return false;
    TrecZvk4ABCTextReplaceItem item;
    TrecZvk4Highlight highlight;
    // A refused page paste is silent, unlike the one in extend mode.
    if (!model->ClipBoard_PageMode_CanPaste(item, highlight))
        return false;
    if (bOnlyCalc)
        return true;
    TZvk4ABCTextReplaceItems items{item};
    return ApplyReplaceItems(items, nullptr, &highlight, false);
}

// --- notes from text -----------------------------------------------------------------------------------

bool TFormZvk4Main::ForOcr_Operation_AddNotes(const QString& AABCText)
{
    // Empty text is turned away before the clipboard is touched.
    if (AABCText.isEmpty())
        return false;
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsStandard(FEditMode))
    {
        ShowMessage(QStringLiteral("切换到标准模式，才能插入音符。"));
        return false;
    }
    // The notes travel through the internal clipboard, so whatever standard-mode content it held
    // is replaced, and the paste below picks up the new content.
    model->CopyToInternalClipboard_FromABCText(AABCText + QStringLiteral(" $\r\n"));
    Clipboard_CopyDataToExternalWindow(0);
    const int caretLine = model->GetLineIndexOfCaret();
    if (!model->Line_IsEmpty(caretLine))
    {
        for (int line = caretLine + 1; line < model->Line_GetCount(); ++line)
        {
            if (!model->Line_IsEmpty(line))
                continue;
            const TQXRange r = model->Line_GetBasicIndexRange(line);
            // A line without a valid start index leaves the caret where it was, and the search
            // still ends there.
            if (r.StartIndex >= 0)
                SetCaretPos(TrecZvk4CaretPos_Index::Create(r.StartIndex, false));
            break;
        }
    }
    // The false skips the verse break. The caret has to be in place by now, since the paste
    // inserts there.
    Operation_ClipBoard_StandardMode_Paste(false);
    return true;
}

bool TFormZvk4Main::Operation_CopyAttachBranchToInternalClipboard_Highlight()
{
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    TrecZvk4Highlight highlight;
    // The highlight check comes before the model call, which relies on a highlighted attachment.
    if (!model || !CheckHighlightedAttachment_ExtendMode(false) ||
        !model->CopyAttachBranchToInternalClipboard_Highlight(highlight))
        return false;
    SetHighlight(highlight);
    // Unlike the other copies, nothing is sent to the other instances; the branch stays on this
    // one's internal clipboard.
    Redraw_Fast(false);
    return true;
}
