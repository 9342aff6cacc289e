// The main window's memos and QR codes of the pages, the tempo change, general line and
// annotation added through their dialogs, and the quick special arcs, voltas and breath mark
// of the key tables. Each is one edit and one undo step.

#include "app/TFormZvk4Main.h"

#include "dialogs/TFormEditQRCode.h"
#include "dialogs/TFormZvk6AddAnnotation.h"
#include "dialogs/TZvk4FormAddGeneralLineSymbol.h"
#include "dialogs/TZvk4FormEditMemo.h"
#include "dialogs/TZvk4FormEditTitleBlock_SimpleSetup_Expression.h"
#include "document/ZvkABCSectionAttachments.h"
#include "document/ZvkABCSectionPage.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "model/TZvk4SimpleBuffer.h"
#include "symbols/TZvk4Symbol.h"
#include "symbols/TZvk4SymbolAttachText.h"
#include "symbols/TrecZvk4FormInfo_EditTitleBlock_SimpleSetup.h"

#include <algorithm>
#include <cmath>

namespace
{

using TPageEdit = bool (TZvk4SimpleBuffer::*)(TZvk4SymbolEditType, int, const TrecZvk4SectionItem_Page&,
                                               TrecZvk4ABCTextReplaceItem&) const;
using TPageEditHighlight = bool (TZvk4SimpleBuffer::*)(TZvk4SymbolEditType, const TrecZvk4SectionItem_Page&,
                                                        TrecZvk4ABCTextReplaceItem&, TrecZvk4Highlight&) const;

// The two roads of a page symbol edit.
bool EditPageSymbol(TFormZvk4Main& AForm, TPageEdit AEdit, TPageEditHighlight AEditHighlight,
                    TZvk4SymbolEditType AEditType, int ADblClickIndex, const TrecZvk4SectionItem_Page& NewValue,
                    bool bOnlyCalc)
{
    // Without a model nothing can be built or applied, so both the trial call and the real one
    // answer false.
    const TZvk4SimpleBuffer* model = AForm.GetSimpleBuffer();
    if (!model)
        return false;
    const TrecZvk4SectionItem_Page value = NewValue;
    TrecZvk4ABCTextReplaceItem item;
    // A non-negative index in standard mode names the symbol directly. An index of -1, or another
    // edit mode, falls through to the road that works from the highlight.
    if (EditMode_IsStandard(AForm.EditMode()) && ADblClickIndex >= 0)
    {
        if (!(model->*AEdit)(AEditType, ADblClickIndex, value, item))
            return false;
        // A trial call ends here: the replacement was built, which proves the edit possible, and
        // it is dropped without touching the document.
        if (bOnlyCalc)
            return true;
        TZvk4ABCTextReplaceItems items{item};
        // The direct road passes no new highlight, since the symbol was named by its index and not
        // by the highlight.
        return AForm.ApplyReplaceItems(items, nullptr, nullptr, false);
    }
    TrecZvk4Highlight highlight;
    // An add has no highlighted symbol to start from, so it goes through the plain edit call and
    // works out its own highlight. The other edit types let the highlight call fill both the item
    // and the highlight.
    if (AEditType == setAdd)
    {
        // The index is a constant 0 because an add refers to no existing symbol; the caller's
        // index plays no part here.
        if (!(model->*AEdit)(setAdd, 0, value, item))
            return false;
        // The position must be asked for before the replacement is applied, while the page buffer
        // still describes the state in which the symbol is to be added.
        highlight.InitializeToPage(model->PageBuffer_GetNewPosForAddSymbol());
    }
    else if (!(model->*AEditHighlight)(AEditType, value, item, highlight))
        return false;
    // The same early exit as on the direct road, placed after the highlight has been worked out,
    // so a trial call also covers that step.
    if (bOnlyCalc)
        return true;
    TZvk4ABCTextReplaceItems items{item};
    return AForm.ApplyReplaceItems(items, nullptr, &highlight, false);
}

// Where a new page symbol goes: the page shown in page mode, at its free spot.
TrecZvk4PagePos NewPageSymbolPos(const TZvk4SimpleBuffer& AModel)
{
    // Both parts come from page mode state, which is why the callers check for page mode before
    // they ask for a position.
    return TrecZvk4PagePos::Create(AModel.InternalStatus.CurrPageIndexForPageMode, AModel.PageMode_GetNewSymbolPos());
}

// The notes of a basic range, first and last; false when it holds none.
bool NotesOfRange(const TZvk4SimpleBuffer& AModel, const TQXRange& ARange, int& AFirst, int& ALast)
{
    // The outputs are reset first, so a caller that gets false finds -1 in both and not values
    // left from earlier.
    AFirst = -1;
    ALast = -1;
    if (ARange.StartIndex < 0 || ARange.Length <= 0)
        return false;
    // The end index counts as part of the range, so the last symbol is tested too.
    for (int i = ARange.StartIndex; i <= ARange.GetEndIndex(); ++i)
        if (AModel.Basic_IsNote(i))
        {
            // The first note is stored once, while the last is overwritten by each further note.
            // With notes at 5 and 7 in a range from 4 to 8 the result is 5 and 7; a single note
            // gives the same index twice.
            if (AFirst < 0)
                AFirst = i;
            ALast = i;
        }
    return AFirst >= 0;
}

float PosXOf(const TZvk4SimpleBuffer& AModel, int ABasicIndex)
{
    // A missing symbol yields 0, so callers that subtract two positions must be ready for a zero
    // or negative distance.
    const TZvk4Symbol* s = AModel.Basic_GetSymbol(ABasicIndex);
    return s ? s->Pos().X : 0.0f;
}

// The kind selects the default item, the way the length is stored and the model call that builds
// the replacement. A new kind needs a branch in each of these places, since the code tests for the
// arc and treats everything else as a volta.
enum TQuickKind
{
    qkArc,
    qkFangZi,
};

// The item of a quick special arc or volta from AFirst to ALast (one note when equal); a right
// part hangs on the last note and runs back, the others on the first note.
TrecZvk4SectionItem_Attachments QuickItem(const TZvk4SimpleBuffer& AModel, TQuickKind AKind,
                                          TZvk4LineSymbolContinueStyle AStyle, bool bAutoAlign, int AFirst, int ALast,
                                          int& AAnchor)
{
    TrecZvk4SectionItem_Attachments item;
    if (AKind == qkArc)
        item.SetToDefaultForArc(AStyle, bAutoAlign);
    else
        item.SetToDefaultForFangZi(afztFangZi, AStyle, bAutoAlign);
    // With notes 5 to 9, a right part is anchored at 9 and a left or full one at 5. For one note
    // both choices are the same.
    AAnchor = AStyle == lscsRight ? ALast : AFirst;
    // A single note has no distance to measure, so the item keeps the length its defaults gave it.
    if (ALast > AFirst)
    {
        const float length = PosXOf(AModel, ALast) - PosXOf(AModel, AFirst);
        // The last note can stand further left than the first, for instance on a later line: 120 -
        // 300 gives -180. Such a distance is no usable length, and the default stays.
        if (length > 0.0f)
        {
            if (AKind == qkArc)
                item.Arc.SetLength(length);
            else
                item.FangZi.Length = length;
        }
    }
    return item;
}

bool AddQuickItem(TFormZvk4Main& AForm, TQuickKind AKind, TZvk4LineSymbolContinueStyle AStyle, bool bAutoAlign,
                  int AFirst, int ALast, const TrecZvk4Highlight* ANewHighlight)
{
    // The model is used without a test here because the caller has already checked it.
    const TZvk4SimpleBuffer* model = AForm.GetSimpleBuffer();
    int anchor = -1;
    TrecZvk4SectionItem_Attachments value = QuickItem(*model, AKind, AStyle, bAutoAlign, AFirst, ALast, anchor);
    TrecZvk4ABCTextReplaceItem item;
    // The item is built for the anchor that QuickItem chose, not for the first note, so a right
    // part ends up on the last one.
    const bool bOk = AKind == qkArc ? model->CanEditAttachArc(setAdd, anchor, -1, value, item)
                                    : model->CanEditAttachFangZi(setAdd, anchor, -1, value, item);
    if (!bOk)
        return false;
    TZvk4ABCTextReplaceItems items{item};
    return AForm.ApplyReplaceItems(items, nullptr, ANewHighlight, false);
}

// Standard mode: the selection's notes, else the caret's note.
bool QuickFromCaretOrSelection(TFormZvk4Main& AForm, TQuickKind AKind, TZvk4LineSymbolContinueStyle AStyle,
                               bool bAutoAlign)
{
    const TZvk4SimpleBuffer* model = AForm.GetSimpleBuffer();
    if (!model || !EditMode_IsStandard(AForm.EditMode()))
    {
        // The answer of this check is ignored: the operation ends with false whatever it returns.
        AForm.CheckStandardMode(true);
        return false;
    }
    int first = -1;
    int last = -1;
    if (!model->Selection_IsEmpty())
    {
        // The selection may hold barlines and other symbols; its outermost notes decide the span.
        // A selection with no note at all is refused with a message and does not fall back to the
        // caret.
        if (!NotesOfRange(*model, model->Selection_GetBasicRange(), first, last))
        {
            TFormZvk4Main::ShowMessage(QStringLiteral("选区内没有音符."));
            return false;
        }
    }
    else
    {
        if (!AForm.CheckCaretAtNote_StandardMode(true))
            return false;
        // Equal ends tell QuickItem that there is one note, so the default length is kept.
        first = last = model->GetCaretEditPos();
    }
    return AddQuickItem(AForm, AKind, AStyle, bAutoAlign, first, last, nullptr);
}

// Extend mode: the highlighted note; the new item is highlighted.
bool QuickFromHighlight(TFormZvk4Main& AForm, TQuickKind AKind, TZvk4LineSymbolContinueStyle AStyle, bool bAutoAlign)
{
    // This check has to stay first, since the steps after it use the model and the highlighted
    // index directly.
    if (!AForm.CheckHighlightedNote(true))
        return false;
    const TZvk4SimpleBuffer* model = AForm.GetSimpleBuffer();
    int anchor = -1;
    const int note = model->Highlight_GetBasicIndex();
    // The note is passed as both ends, which keeps the default length. The anchor needs no passing
    // on, because the highlight calls below take no index and find the note themselves.
    TrecZvk4SectionItem_Attachments value = QuickItem(*model, AKind, AStyle, bAutoAlign, note, note, anchor);
    TrecZvk4ABCTextReplaceItem item;
    TrecZvk4Highlight highlight;
    const bool bOk = AKind == qkArc ? model->CanEditAttachArc_Highlight(setAdd, value, item, highlight)
                                    : model->CanEditAttachFangZi_Highlight(setAdd, value, item, highlight);
    if (!bOk)
        return false;
    TZvk4ABCTextReplaceItems items{item};
    return AForm.ApplyReplaceItems(items, nullptr, &highlight, false);
}

// An added attachment: highlighted in extend mode, the highlight left alone otherwise.
bool ApplyAddedAttachment(TFormZvk4Main& AForm, const TrecZvk4ABCTextReplaceItem& AItem)
{
    TZvk4ABCTextReplaceItems items{AItem};
    if (!EditMode_IsExtend(AForm.EditMode()))
        return AForm.ApplyReplaceItems(items, nullptr, nullptr, false);
    // The highlight is worked out before the replacement is applied, from the same state of the
    // buffer in which the item was built.
    const TrecZvk4Highlight highlight = AForm.GetSimpleBuffer()->GetNewHighlightForAddAttachments();
    return AForm.ApplyReplaceItems(items, nullptr, &highlight, false);
}

} // namespace

// --- page symbols --------------------------------------------------------------------------------

bool TFormZvk4Main::Operation_EditMemo(TZvk4SymbolEditType AEditType, int AMemoForDblClick,
                                       const TrecZvk4SectionItem_Page& NewValue, bool bOnlyCalc)
{
    // Adds come in with an index of -1, which keeps them off the direct road of EditPageSymbol
    // even in standard mode.
    return EditPageSymbol(*this, &TZvk4SimpleBuffer::CanEditMemo, &TZvk4SimpleBuffer::CanEditMemo_Highlight,
                          AEditType, AMemoForDblClick, NewValue, bOnlyCalc);
}

bool TFormZvk4Main::Operation_EditQRCode(TZvk4SymbolEditType AEditType, int AQRCodeForDblClick,
                                         const TrecZvk4SectionItem_Page& NewValue, bool bOnlyCalc)
{
    return EditPageSymbol(*this, &TZvk4SimpleBuffer::CanEditQRCode, &TZvk4SimpleBuffer::CanEditQRCode_Highlight,
                          AEditType, AQRCodeForDblClick, NewValue, bOnlyCalc);
}

bool TFormZvk4Main::Operation_AddMemo_WithDialog()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    // Page mode is required because the new position is taken from the current page of that mode.
    if (!model || !EditMode_IsPage(FEditMode))
        return false;
    TrecZvk4FormInfo_EditMemo info;
    info.SetToDefault();
    info.Value.Header.InitializeToMemo(NewPageSymbolPos(*model));
    // The memo starts with the layout width of the current document's paper instead of the width
    // from the defaults.
    info.Value.Memo.PrivateOptions.LayoutWidth = DocOptions_Current().Param_Paper.GetLayoutWidth();
    // A trial run with the default memo comes before the dialog, so the user is not asked to fill
    // in a memo that could not be added.
    if (!Operation_EditMemo(setAdd, -1, info.Value, true))
        return false;
    // Cancelling ends the operation, and so does a dialog that comes back with an edit type other
    // than adding.
    if (!ExecuteEditMemo(info, this) || info.EditType != setAdd)
        return false;
    // The replacement is built afresh, because the trial used the defaults and the dialog may have
    // changed the value since.
    return Operation_EditMemo(setAdd, -1, info.Value, false);
}

bool TFormZvk4Main::Operation_AddQRCode_WithDialog()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsPage(FEditMode))
        return false;
    TrecFormInfo_EditQRCode info;
    EditQRCode_InfoSetToDefault(info);
    info.Item.Header.InitializeToQRCode(NewPageSymbolPos(*model));
    // There is no trial run before this dialog; whether the code can be added is found out in the
    // call after it.
    if (!ExecuteEditQRCode(info, this) || info.EditType != setAdd)
        return false;
    return Operation_EditQRCode(setAdd, -1, info.Item, false);
}

// --- tempo change and general line -----------------------------------------------------------------

bool TFormZvk4Main::Operation_AddTempoChange_CaretOrHighlight_WithDialog()
{
    int target = -1;
    if (!CheckTargetBasicSymbol_CaretOrHighlight(true, target))
        return false;
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    const int note = model->Basic_FindNextNote(target);
    // The mark hangs on the note found from the target. A note on another line would carry it away
    // from the place the user chose, so that counts as no note. The negative index is tested first
    // to keep it out of the line check.
    if (note < 0 || !model->Line_IsAtSameLine_FromBasicIndex(target, note))
    {
        ShowMessage(EditMode_IsStandard(FEditMode)
                        ? QStringLiteral("要添加变速记号，应当将光标定位到要开始变速的音符的右侧，然后按Ctrl+J")
                        : QStringLiteral("要添加变速记号，应当将点击要开始变速的音符，然后按Ctrl+J"));
        return false;
    }
    TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_Expression info;
    info.SetToDefault();
    info.bForTempoChange = true;
    if (!ExecuteEditTitleBlock_SimpleSetup_Expression(info, this))
        return false;
    // An empty result means that the dialog was confirmed with nothing to write, and no edit is
    // made.
    const QString text = info.ToABCText();
    if (text.isEmpty())
        return false;
    // The tempo element stays as written; the words after it are escaped.
    const int close = text.startsWith(QLatin1Char('{')) ? int(text.indexOf(QLatin1Char('}'))) : -1;
    // For "{x}abc" the brace closes at 2, so "{x}" is kept and "abc" escaped. Without a leading
    // element the index is -1: the left part is then empty and the whole text is escaped.
    const QString abcText =
        text.left(close + 1) + TrecZvk4SymbolAttachText::EscapeRealText(text.mid(close + 1));
    TrecZvk4SymbolAttachText rec;
    rec.SetABCText(abcText);
    // The text is centred on its offset: shifted by half its estimated width in digit widths (the
    // tempo about five, a CJK character one and a half, another character 0.6) it starts at the
    // note instead of reaching back over the line's start.
    float width = close >= 0 ? 5.0f : 0.0f;
    // The width is counted on the text before escaping, as added escape characters are not part of
    // what is read.
    for (const QChar c : text.mid(close + 1))
        width += c.unicode() >= 0x2E80 ? 1.5f : 0.6f;
    // The result is rounded to half steps and never goes below 0. A tempo with two CJK characters
    // is 5 + 3 = 8 wide, giving 4 - 0.5 = 3.5; two Latin letters are 1.2 wide, giving 0.1, which
    // rounds to 0.
    const float offsetX = std::round(std::max(0.0f, width / 2.0f - 0.5f) * 2.0f) / 2.0f;
    TrecZvk4ABCTextReplaceItem item;
    if (!model->CanAddAttachText_FromSymbolRec(rec, note, TGPPointF(offsetX, -3.0f), item))
        return false;
    return ApplyAddedAttachment(*this, item);
}

bool TFormZvk4Main::Operation_AddGeneralLineStyle_CaretOrHightOrSelection_WithDialog()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model)
        return false;
    TQXRange range;
    if (EditMode_IsStandard(FEditMode))
    {
        // With no selection the caret's symbol forms a range of one, so the checks and the length
        // below need no case of their own for it.
        if (model->Selection_IsEmpty())
            range = TQXRange(model->GetCaretEditPos(), 1);
        else
            range = model->Selection_GetBasicRange();
    }
    else if (EditMode_IsExtend(FEditMode))
    {
        // A highlight on something other than a basic symbol gives no basic index to start the
        // line from.
        if (!model->Highlight_IsBasic())
            return false;
        range = TQXRange(model->Highlight_GetBasicIndex(), 1);
    }
    else
        return false;
    // The end index is validated before the line check uses it. The range must stay on one line
    // because the length below is a plain difference of horizontal positions.
    if (range.StartIndex < 0 || range.Length <= 0 || !model->Basic_CheckIndex(range.GetEndIndex()) ||
        !model->Line_IsAtSameLine_FromBasicIndexRange(range))
        return false;
    TrecZvk4FormInfo_AddGeneralLineSymbol info;
    info.SetToDefault();
    // A single symbol gets a starting length of 20. A longer range gets the distance between its
    // first and last symbols, so positions 100 and 340 give 240. The dialog receives this as its
    // initial value, and the length it hands back is the one used.
    info.ALength = range.Length == 1 ? 20.0f
                                     : PosXOf(*model, range.GetEndIndex()) - PosXOf(*model, range.StartIndex);
    if (!ExecuteAddGeneralLineSymbol(info, this))
        return false;
    TrecZvk4ABCTextReplaceItem item;
    if (!model->GeneralLineSymbol_CanAdd_BasicIndex(range.StartIndex, info.AType, info.ALength, info.AText,
                                                    info.ATextPos, info.AbFangZiIsDown, info.ARotateAngle, 0.0f,
                                                    -2.5f, item))
        return false;
    return ApplyAddedAttachment(*this, item);
}

// --- annotation --------------------------------------------------------------------------------------

namespace
{

// The annotations on a note or barline (bForNote) or on a lyric (its attach index).
QList<int> AnnotationsOf(const TZvk4SimpleBuffer& AModel, bool bForNote, int ASymbolIndex)
{
    QList<int> result;
    for (int i = 0; i < AModel.Attach_GetCount(); ++i)
    {
        // These are fresh on each pass, so nothing from an earlier attachment can match. The kind
        // is compared along with the index because notes and lyrics are numbered separately: note
        // 7 and lyric 7 are different symbols.
        bool bNote = false;
        bool bExtend = false;
        int symbol = -1;
        if (AModel.Attach_IsAttachments(i) && AModel._IsAnnotation(i, bNote, bExtend, symbol) && bNote == bForNote &&
            symbol == ASymbolIndex)
            result << i;
    }
    return result;
}

// A circle or box (filled for the area kinds) centred on the symbol, in the half transparent
// colour of the record.
TrecZvk4SymbolAttachText AnnotationMark(const TrecAnnotationSymbolInfo& AInfo)
{
    constexpr float cStroke = 0.3f;
    // The odd types 1 and 3 are the filled ones. Types 0 and 1 are written as an els element, and
    // the rest become a rectangle.
    const bool bFilled = AInfo.AType == 1 || AInfo.AType == 3;
    TrecZvk4SymbolAttachText rec;
    // A filled mark of 3 by 2.5 becomes "{els:3.0,2.5,False,True,0.30}". The numbers are formatted
    // by QString::number, which writes a decimal point whatever the user's locale.
    if (AInfo.AType <= 1)
        rec.SetABCText(QStringLiteral("{els:%1,%2,False,%3,%4}")
                           .arg(QString::number(double(AInfo.Size.Width), 'f', 1),
                                QString::number(double(AInfo.Size.Height), 'f', 1),
                                bFilled ? QStringLiteral("True") : QStringLiteral("False"),
                                QString::number(double(cStroke), 'f', 2)));
    else
        rec.SetABCTextToRectangle(AInfo.Size, false, bFilled, 1, cStroke);
    // The mark carries its own colour in place of the automatic one.
    rec.bAutoColor = false;
    rec.Color = AInfo.Color;
    return rec;
}

} // namespace

bool TFormZvk4Main::Operation_AddAnnotation_FromHighlight_WithDialog(bool bForLastOperation)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model)
        return false;
    // These two belong together: symbol is a basic index when bForNote is true and an attach index
    // when it is false. Outside extend mode symbol stays -1 and leads to the message below.
    bool bForNote = false;
    int symbol = -1;
    if (EditMode_IsExtend(FEditMode))
    {
        // Filled by _IsAnnotation, which is asked when the highlight is on neither a lyric, a note
        // nor a barline. If it is on an annotation, that call yields the symbol the annotation
        // belongs to, so clicking the mark works like clicking its symbol.
        bool bExtendNote = false;
        const int attach = model->Highlight_GetAttachIndex();
        if (model->Highlight_IsLyric())
            symbol = attach;
        else if (model->Highlight_IsBasic() && (model->Highlight_IsNote() || model->Highlight_IsBarline()))
        {
            bForNote = true;
            symbol = model->Highlight_GetBasicIndex();
        }
        else if (attach < 0 || !model->_IsAnnotation(attach, bForNote, bExtendNote, symbol))
            symbol = -1;
    }
    if (symbol < 0)
    {
        ShowMessage(QStringLiteral("要想让某个歌词或音符突出显示(加圈或者变色)，\r\n"
                                   "应当首先在扩展模式点击该歌词或音符，令其高亮。"));
        return false;
    }
    TrecFormInfo_AddAnnotation info;
    AddAnnotation_InfoSetToDefault(info);
    if (!ExecuteAddAnnotation(info, bForLastOperation, this))
        return false;
    TZvk4ABCTextReplaceItems items;
    // Marks are attached to basic symbols, so a lyric is traced to the one it belongs to.
    const int basic = bForNote ? symbol : model->Attach_GetBasicIndex(symbol);
    if (info.bRestore)
    {
        // The deletions are collected while the buffer stays unchanged, so the attach indexes
        // remain valid through the loop. They are then applied together as one edit.
        for (const int annotation : AnnotationsOf(*model, bForNote, symbol))
        {
            TrecZvk4ABCTextReplaceItem item;
            // An annotation that cannot be deleted is passed over, and the others are still
            // removed.
            if (model->Attachments_CanDelete_FromAttachIndex(annotation, item))
                items.append(item);
        }
    }
    else if (info.bChangeColor || info.Info.AType > 3)
    {
        // A note takes its colour from a styled copy laid over it.
        if (!bForNote || !model->Basic_IsNote(basic) ||
            !model->CanSetStyleAndColor_FromRange_WithinOneLine(TQXRange(basic, 1), false, false, nssNormal,
                                                                 info.Color, false, items))
            return false;
    }
    else
    {
        // A text's offset counts from a digit height below the anchor; the mark is centred half
        // a digit above a note's foot, or on the lyric.
        TGPPointF offset(0.0f, -1.5f);
        const TZvk4Symbol* anchor = model->Basic_GetSymbol(basic);
        // For a note this stays null and the offset above is kept; a lyric replaces it with one
        // measured from its own bounds.
        TZvk4Symbol* lyric = bForNote ? nullptr : model->Attach_GetSymbol(symbol);
        if (!anchor)
            return false;
        if (lyric)
        {
            const TGPRectF r = lyric->BoundsWithPos();
            // The distance from the anchor to the lyric's middle is converted to offset units,
            // then reduced by the one digit height at which a text's offset starts. A distance of
            // 4 gives 3; by the same step a note's -0.5 is -1.5 above.
            offset = TGPPointF(0.0f, WorldToCoef_Y(r.Y + r.Height / 2.0f - anchor->Pos().Y) - 1.0f);
        }
        TrecZvk4ABCTextReplaceItem item;
        if (!model->CanAddAttachText_FromSymbolRec(AnnotationMark(info.Info), basic, offset, item))
            return false;
        items.append(item);
    }
    // Restoring a symbol that has no annotation to delete arrives here with an empty list, and no
    // undo step is made for it.
    if (ABC_TextReplaceItems_IsEmpty(items))
        return false;
    return ApplyReplaceItems(items, nullptr, nullptr, false);
}

// --- quick special arcs, voltas and the breath mark ------------------------------------------------

TZvk4LineSymbolContinueStyle TFormZvk4Main::LineContinueStyleFromName(const QString& AName)
{
    // The names are compared exactly, including case. Any other name, an empty one too, gives the
    // full style.
    if (AName == QLatin1String("lscsLeft"))
        return lscsLeft;
    if (AName == QLatin1String("lscsRight"))
        return lscsRight;
    return lscsFull;
}

bool TFormZvk4Main::Operation_AddAttachArc_CaretOrSelection(TZvk4LineSymbolContinueStyle AContinueStyle)
{
    // Alignment is fixed to automatic here, whereas the highlight variant leaves it to its caller.
    return QuickFromCaretOrSelection(*this, qkArc, AContinueStyle, true);
}

bool TFormZvk4Main::Operation_AddAttachArc_Highlight(TZvk4LineSymbolContinueStyle AContinueStyle, bool bAutoAlign)
{
    return QuickFromHighlight(*this, qkArc, AContinueStyle, bAutoAlign);
}

bool TFormZvk4Main::Operation_AddAttachFangZi_New_FromCaretOrSelection_Auto(TZvk4LineSymbolContinueStyle AContinueStyle,
                                                                            bool bAutoAlign)
{
    return QuickFromCaretOrSelection(*this, qkFangZi, AContinueStyle, bAutoAlign);
}

bool TFormZvk4Main::Operation_AddAttachFangZi_New_FromHighlight_Auto(TZvk4LineSymbolContinueStyle AContinueStyle,
                                                                     bool bAutoAlign)
{
    return QuickFromHighlight(*this, qkFangZi, AContinueStyle, bAutoAlign);
}

bool TFormZvk4Main::Operation_AddAttachOften_HuanQi_Caret(bool bShowMessage)
{
    if (!CheckCaretAtNote_StandardMode(bShowMessage))
        return false;
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    TrecZvk4SectionItem_Attachments value;
    // The defaults include the horizontal offset for a mark that stands before its anchor, which
    // suits the next symbol as target.
    value.SetToDefaultForOften(agitoHuanQi);
    // The breath follows the caret's note: the mark stands left of the next symbol of the line, or
    // right of the note at the line's end.
    const int note = model->GetCaretEditPos();
    int target = note + 1;
    // With the caret's note at 6 the mark normally hangs on 7. If 6 ends its line, or there is no
    // symbol 7, it hangs on 6 itself.
    if (model->Basic_IsLineEnd(note) || !model->Basic_CheckIndex(target))
    {
        target = note;
        // Flipping the sign moves the mark to the other side of its anchor by the same distance;
        // without it the breath would stand before the note it should follow.
        value.Header.OffsetCoef.X = -value.Header.OffsetCoef.X;
    }
    TrecZvk4ABCTextReplaceItem item;
    if (!model->CanEditAttachOften(setAdd, target, -1, value, item))
        return false;
    TZvk4ABCTextReplaceItems items{item};
    return ApplyReplaceItems(items, nullptr, nullptr, false);
}
