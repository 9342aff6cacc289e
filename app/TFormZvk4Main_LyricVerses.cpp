// Lyric verses in the main window: added and edited through the verse dialog, merged, broken,
// cleared, their prefixes' locations rewritten and their rows moved up and down.

#include "app/TFormZvk4Main.h"

#include "dialogs/TZvk4FormEditLyricVerse.h"
#include "document/ZvkABCSectionLyrics.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "model/TZvk4SimpleBuffer.h"

#include <algorithm>

namespace
{

// Yes/no question for this group of commands. When YesNoHook is set it gets the same text and
// title and its answer is used in place of the message box, so callers here see no difference
// between the two.
bool AskQuestion(const QString& AText)
{
    const QString title = QStringLiteral("询问");
    return TFormZvk4Main::YesNoHook ? TFormZvk4Main::YesNoHook(AText, title)
                                    : TQXMyUtilsWindows::MyYesNoBox(AText, title);
}

// The range of the token at ABufferPos within the verse's lyric text as the writer joins it;
// tokens without text have none.
TQXRange TokenRangeInText(const TrecZvk4ABCParseInfo_Lyrics_Verse& AVerse, const QList<TQXRange>& ARanges,
                          int ABufferPos)
{
    // A position outside the token array gives the default range, which DoEditLyricVerse then
    // finds invalid and passes to the dialog without adjusting it.
    if (ABufferPos < 0 || ABufferPos >= AVerse.LyricsArray.size())
        return TQXRange();
    // ARanges has entries only for tokens that produce text, so a token position can't index it
    // directly. The loop counts the earlier tokens with text: for the tokens "a", "" and "b",
    // position 2 counts 1, and ARanges[1] belongs to "b", while ARanges[2] would be past the end.
    int written = 0;
    for (int i = 0; i < ABufferPos; ++i)
        if (!AVerse.LyricsArray[i].ToABCText(true, true).isEmpty())
            ++written;
    // The token's own text has to be tested too. For an empty token the count is the index of the
    // next token with text, so without this test a neighbour's range would come back. The size
    // test covers a range list shorter than the count.
    if (AVerse.LyricsArray[ABufferPos].ToABCText(true, true).isEmpty() || written >= ARanges.size())
        return TQXRange();
    return ARanges[written];
}

// One item as a list, for the shared apply step.
TZvk4ABCTextReplaceItems ItemsOf(const TrecZvk4ABCTextReplaceItem& AItem)
{
    return TZvk4ABCTextReplaceItems{AItem};
}

} // namespace

// --- adding and editing a verse ----------------------------------------------------------------

bool TFormZvk4Main::Operation_AddLyricVerse(int from, const QString& AInitLyric)
{
    // The refusals and the dialog come first and the document text is replaced only by the last
    // call, so each early return leaves the text as it was.
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model)
        return false;
    if (!model->Basic_IsNote(from))
    {
        ShowMessage(QStringLiteral("只能给音符添加歌词."));
        return false;
    }
    // Kept in a variable because it is used twice: it decides whether the question is asked here,
    // and below it turns off bAutoRightLocate.
    const bool bRest = model->Basic_IsRest(from);
    if (bRest && !AskQuestion(QStringLiteral("即将从休止符添加歌词。\r\n\r\n是否继续？\r\n\r\n通常，休止符下方不应当有歌词。")))
        return false;

    TrecZvk4LyricVerseInfo verse;
    verse.SetToDefault();
    verse.ABCText_Lyrics = AInitLyric;
    // The verse is anchored by an absolute location counted in barlines and notes. An index that
    // can't be expressed that way is refused before the dialog opens.
    verse.HorzLocation = model->GetAbsHorzLocationFromBasicIndex_BarlineAndNote(from);
    if (!verse.HorzLocation.IsAbsLocate_BarlineAndNote())
        return false;
    // The new verse follows the verse lines already over its note.
    verse.VertInfo.VerseNumber = int(model->Lyric_GetVerseArray_IncludeBasicIndex(from).size());
    // On for a verse starting at a sounding note and off for one starting at a rest, even when the
    // user agreed to add it there. DoEditLyricVerse leaves it off for a verse that already exists.
    verse.bAutoRightLocate = !bRest;

    // The local verse only seeds the dialog. What the user accepts comes back in info.Value, and
    // that is what the model is asked to add. The empty TQXRange means no lyric is preselected, as
    // no existing token was clicked.
    TrecZvk4FormInfo_EditLyricVerse info;
    info.SetToDefault();
    info.EditType = setAdd;
    info.Value = verse;
    if (!ExecuteEditLyricVerse(info, TQXRange(), this))
        return false;

    // The dialog's model may have been replaced while it was open.
    model = GetSimpleBuffer();
    // The null test is repeated because the pointer has just been fetched again. The model fills
    // item only as part of answering whether the verse can be added, so item has no use after a
    // false result.
    TrecZvk4ABCTextReplaceItem item;
    if (!model || !model->CanAddLyricsVerse(from, info.Value, false, item))
        return false;
    TZvk4ABCTextReplaceItems items = ItemsOf(item);
    return ApplyReplaceItems(items, nullptr, nullptr, false);
}

// Picks the starting note according to the edit mode and passes it to Operation_AddLyricVerse with
// an empty initial lyric. Modes other than standard and extend return false without a message.
bool TFormZvk4Main::Operation_AddLyricVerse_CaretOrHighlight_WithDialog()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model)
        return false;
    if (EditMode_IsStandard(FEditMode))
    {
        // The caret need not stand on a note itself, since the search looks for the next one. A
        // negative result means none was found, and the hint is shown instead of the dialog.
        const int note = model->Basic_FindNextNote_AtSameLine(model->GetCaretEditPos());
        if (note < 0)
        {
            ExecuteOperationHint(ofhtAddLyricVerse_Invalid);
            return false;
        }
        return Operation_AddLyricVerse(note, QString());
    }
    if (EditMode_IsExtend(FEditMode))
    {
        // The basic index passed on below has a meaning only when the highlight is on a basic
        // symbol, so both conditions are tested before it is read.
        if (!model->Highlight_IsBasic() || !model->Highlight_IsNote())
        {
            ShowMessage(QStringLiteral("扩展模式，要想添加歌词段落，必须先点击段首歌词对应的音符."));
            return false;
        }
        return Operation_AddLyricVerse(model->Highlight_GetBasicIndex(), QString());
    }
    return false;
}

// Works out the replacement for one verse and, unless bOnlyCalc is set, applies it.
// DoEditLyricVerse calls it twice: first as a trial with the unchanged value, then with the
// dialog's result and edit type.
bool TFormZvk4Main::Operation_EditLyricVerse(TZvk4SymbolEditType AEditType, int ALyricVerseBufferIndex,
                                             const TrecZvk4LyricVerseInfo& NewValue, bool bOnlyCalc)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model)
        return false;
    TrecZvk4ABCTextReplaceItem item;
    // Stays false when the mode is neither standard nor extend, which makes those modes a refusal
    // without a branch of their own.
    bool bCan = false;
    if (EditMode_IsStandard(FEditMode))
        bCan = model->CanEditLyricVerse_Caret(AEditType, ALyricVerseBufferIndex, NewValue, item);
    else if (EditMode_IsExtend(FEditMode))
        bCan = model->CanEditLyricVerse_Highlight(AEditType, ALyricVerseBufferIndex, NewValue, item);
    // One return serves two cases: a refusal gives false, and a trial run gives true before
    // anything is applied, with the computed item thrown away.
    if (!bCan || bOnlyCalc)
        return bCan;
    TZvk4ABCTextReplaceItems items = ItemsOf(item);
    if (AEditType == setRemove)
    {
        // The highlight may point into the verse being removed, so a cleared one is passed along
        // with the replacement. The other edit types pass no highlight.
        TrecZvk4Highlight none;
        none.Clear();
        return ApplyReplaceItems(items, nullptr, &none, false);
    }
    return ApplyReplaceItems(items, nullptr, nullptr, false);
}

// Takes the attach index of a single lyric but edits the whole verse it belongs to. It fills the
// dialog from the parsed verse, tries the edit, shows the dialog and then applies the result. Both
// the highlight command and the overlay popup menu end up here.
bool TFormZvk4Main::DoEditLyricVerse(int ALyric)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model)
        return false;
    // The two results have different uses: verseIndex selects the verse that is read and
    // rewritten, while bufferPos only decides which part of the text the dialog preselects.
    int verseIndex = -1, bufferPos = -1;
    if (!model->Lyric_GetVerseIndexAndBufferPosFromAttachIndex(ALyric, verseIndex, bufferPos))
        return false;
    const TrecZvk4ABCParseInfo_Lyrics_Verse* verse = model->Lyric_GetVerseBufferPtrFromVerseBufferIndex(verseIndex);
    if (!verse || !verse->IsValid())
        return false;

    TrecZvk4FormInfo_EditLyricVerse info;
    info.SetToDefault();
    info.EditType = setChange;
    info.Value.SetToDefault();
    info.Value.VertInfo = verse->VersePrefix.Value.VertInfo;
    info.Value.ExtraData = verse->VersePrefix.Value.ExtraInfo;
    // The location is computed from the verse's first basic index and not copied from its prefix
    // as the vertical place is, so the dialog gets the absolute barline-and-note form. A start
    // without such a form ends the edit here.
    info.Value.HorzLocation =
        model->GetAbsHorzLocationFromBasicIndex_BarlineAndNote(model->Lyric_GetBasicIndexOfVerseStart(verseIndex));
    if (!info.Value.HorzLocation.IsAbsLocate_BarlineAndNote())
        return false;
    info.Value.bAutoRightLocate = false;
    // The ranges are offsets into the string returned by the same call, so the two must stay
    // together. Text built in another way would make the preselection land on the wrong
    // characters.
    QList<TQXRange> ranges;
    info.Value.ABCText_Lyrics = verse->ToABCText_Lyrics(ranges);
    // No line break after the last lyric, as the verse line is written.
    while (info.Value.ABCText_Lyrics.endsWith(QLatin1Char('\n')) || info.Value.ABCText_Lyrics.endsWith(QLatin1Char('\r')))
        info.Value.ABCText_Lyrics.chop(1);
    TQXRange selected = TokenRangeInText(*verse, ranges, bufferPos);
    // The line breaks cut off above may still be counted in the last token's range. With the text
    // "la\n" and a range of start 0 and length 3, the text shrinks to 2 characters and the length
    // becomes min(3, 2 - 0) = 2. An invalid range is left alone.
    if (selected.IsValid())
        selected.Length = std::min<int>(selected.Length, int(info.Value.ABCText_Lyrics.size()) - selected.StartIndex);

    // Trial run with the verse as it stands, so a verse that can't be edited in the present mode
    // is refused before the user has typed anything into the dialog.
    if (!Operation_EditLyricVerse(setChange, verseIndex, info.Value, true))
        return false;
    if (!ExecuteEditLyricVerse(info, selected, this))
        return false;
    // The edit type is read back from info and not fixed to setChange, so when the dialog returns
    // setRemove the call takes the branch that removes the verse and clears the highlight.
    return Operation_EditLyricVerse(info.EditType, verseIndex, info.Value, false);
}

// The order of the tests matters: the model must exist and the highlight must be a lyric before
// its attach index is read.
bool TFormZvk4Main::EditHighlight_LyricVerse()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    return model && model->Highlight_IsLyric() && DoEditLyricVerse(model->Highlight_GetAttachIndex());
}

// ATag is a position in FOverlayLyricVerseArray, whose entries are lyric attach indexes. It is
// checked against the array's size at the time of the click.
bool TFormZvk4Main::PopMenu_LyricOverlayClick(int ATag)
{
    if (ATag < 0 || ATag >= FOverlayLyricVerseArray.size())
        return false;
    return DoEditLyricVerse(FOverlayLyricVerseArray[ATag]);
}

// --- merging, breaking and clearing ------------------------------------------------------------

bool TFormZvk4Main::Operation_MergeAllLyricVerses()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsStandard(FEditMode))
        return false;
    // Without a selection the merge covers the whole song around the caret, and with one it covers
    // just the selected basics.
    const TQXRange range = model->Selection_IsEmpty()
                               ? model->GetBasicIndexRangeOfSongFromBasicIndex(model->GetCaretEditPos())
                               : model->Selection_GetBasicRange();
    TZvk4ABCTextReplaceItems items;
    // The items are applied only after the model has filled them. Either step failing leads to the
    // same failure message below, while a wrong edit mode has already returned without one.
    if (model->CanMergeAllVerses_Range(items, range) && ApplyReplaceItems(items, nullptr, nullptr, false))
    {
        ShowMessage(QStringLiteral("合并歌词: 操作成功."));
        return true;
    }
    ShowMessage(QStringLiteral("合并歌词: 操作失败.\r\n可能是已经无法再合并了."));
    return false;
}

// With bOnlyCalc the computed text and highlight are dropped and the result only tells whether the
// highlighted verse can be broken.
bool TFormZvk4Main::Operation_BreakHighlightLyricVerse(bool bOnlyCalc)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsExtend(FEditMode))
        return false;
    TrecZvk4ABCTextReplaceItem item;
    // The model works out the new highlight together with the replacement text, so both go into
    // the same apply call below.
    TrecZvk4Highlight highlight;
    if (!model->CanBreakLyricVerse_Highlight(item, highlight))
        return false;
    if (bOnlyCalc)
        return true;
    TZvk4ABCTextReplaceItems items = ItemsOf(item);
    return ApplyReplaceItems(items, nullptr, &highlight, false);
}

// Unlike the highlight version, this one may produce several replacements and hands a new
// selection to the apply step in place of a highlight.
bool TFormZvk4Main::Operation_BreakLyricVerse_SelectionOrCaret()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsStandard(FEditMode))
        return false;
    TZvk4ABCTextReplaceItems items;
    TrecZvk4Selection selection;
    if (!model->CanBreakLyricVerse_FromCaretOrSelection(selection, items))
        return false;
    return ApplyReplaceItems(items, &selection, nullptr, false);
}

// Follows the same path as Operation_BreakLyricVerse_SelectionOrCaret and the per-measure version
// below. Only the model call that places the breaks differs, so a change to how the result is
// applied belongs in all three.
bool TFormZvk4Main::Operation_BreakLyricVerseEveryLine_SelectionOrCaret()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsStandard(FEditMode))
        return false;
    TZvk4ABCTextReplaceItems items;
    TrecZvk4Selection selection;
    if (!model->CanBreakLyricVerseEveryLine_SelectionOrCaret(selection, items))
        return false;
    return ApplyReplaceItems(items, &selection, nullptr, false);
}

bool TFormZvk4Main::Operation_BreakLyricVerseEveryMeasure_SelectionOrCaret()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsStandard(FEditMode))
        return false;
    TZvk4ABCTextReplaceItems items;
    TrecZvk4Selection selection;
    if (!model->CanBreakLyricVerseEveryMeasure_SelectionOrCaret(selection, items))
        return false;
    return ApplyReplaceItems(items, &selection, nullptr, false);
}

// The clearing is a single replacement and is applied without asking, so a confirmation, if
// wanted, has to come from the caller.
bool TFormZvk4Main::Operation_Cleanup_Section_Lyrics()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsStandard(FEditMode))
        return false;
    TrecZvk4ABCTextReplaceItem item;
    if (!model->CanClearSection_Lyric(item))
        return false;
    TZvk4ABCTextReplaceItems items = ItemsOf(item);
    return ApplyReplaceItems(items, nullptr, nullptr, false);
}

// Runs in any edit mode, as it depends on neither caret nor highlight. bAddUndoItem goes straight
// to the apply step, which leaves the choice about the undo entry to the caller.
bool TFormZvk4Main::Operation_LyricVersePrefix_SetHorzLocation(int HorzLocationType, bool bAddUndoItem)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model)
        return false;
    TZvk4ABCTextReplaceItems items;
    if (!model->LyricVersePrefix_SetHorzLocation_AllVerses(HorzLocationType, items))
        return false;
    return ApplyReplaceItems(items, nullptr, nullptr, false, bAddUndoItem);
}

// --- vertical places ---------------------------------------------------------------------------

bool TFormZvk4Main::Operation_AdjustHighlightedLyricVerseVertLocation(float Delta_VertLocation, bool bWholeLine,
                                                                      bool bOnlyCalc)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsExtend(FEditMode) || !CheckHighlightedLyric(true))
        return false;
    TZvk4ABCTextReplaceItems items;
    // The model is asked even when bOnlyCalc is set, because whether the move is possible depends
    // on the offset and on bWholeLine.
    if (!model->CanAdjustLyricVerseVertPos_WithinOneLine_Highlight(Delta_VertLocation, bWholeLine, items))
        return false;
    if (bOnlyCalc)
        return true;
    return ApplyReplaceItems(items, nullptr, nullptr, false);
}

// Passes only the offset: which verses move is worked out by the model from its own highlight. No
// highlight test is made here, so the model's answer is what stops the command.
bool TFormZvk4Main::Operation_MoveAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_Highlight(float Delta_VertPos)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsExtend(FEditMode))
        return false;
    TZvk4ABCTextReplaceItems items;
    if (!model->CanMoveAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_Highlight(Delta_VertPos, items))
        return false;
    return ApplyReplaceItems(items, nullptr, nullptr, false);
}

// Takes no offset, unlike the command above: the model works out the new places itself.
bool TFormZvk4Main::Operation_MoveAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_ForAuto_Highlight()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsExtend(FEditMode))
        return false;
    TZvk4ABCTextReplaceItems items;
    if (!model->CanAdjustAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_ForAuto_Highlight(items))
        return false;
    return ApplyReplaceItems(items, nullptr, nullptr, false);
}

// The highlight must be a lyric because its attach index tells the model which one is dragged. The
// offset is handed over as it came, so turning it into a vertical place is the model's work.
bool TFormZvk4Main::Operation_Drag_ChangeLyricVertPos_Highlight(const TGPPointF& DragOffset_View, bool bFineStep)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsExtend(FEditMode) || !model->Highlight_IsLyric())
        return false;
    TZvk4ABCTextReplaceItems items;
    if (!model->DragForChangeLyricVertPos_CanChangeLyricVertPos(model->Highlight_GetAttachIndex(), DragOffset_View,
                                                                bFineStep, items))
        return false;
    return ApplyReplaceItems(items, nullptr, nullptr, false);
}
