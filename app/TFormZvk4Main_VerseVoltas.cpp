// The main window's standard voltas labelled with the next verse number, from the caret or over
// the selection, and the special volta offered when the selection's volta cannot stand.

#include "app/TFormZvk4Main.h"

#include "foundation/TQXMyUtilsWindows.h"
#include "model/TZvk4SimpleBuffer.h"

namespace
{

// Turns the model's error code into the reason shown to the user. Code 3 has no text of its own
// here and gives the general one; several possible end bar lines are reported only for a
// selection.
QString CaretReason(int AErrCode)
{
    switch (AErrCode)
    {
    case 1:
        return QStringLiteral("标准房子不能从第1个小节开始");
    case 2:
        return QStringLiteral("后续找不到可用作房子末端的小节(普通小节线不能对应到房子末端).");
    case 4:
        return QStringLiteral("要添加的标准房子，跟现有的标准房子有交叉，或者重叠.");
    case 5:
        return QStringLiteral("多声部谱当中的跨行的房子，不允许使用标准房子，而应当分别使用左半边特殊房子和右半边特殊房子.");
    default:
        return QStringLiteral("其他原因.");
    }
}

QString SelectionReason(int AErrCode)
{
    switch (AErrCode)
    {
    case 1:
        return QStringLiteral("房子不能从第1个小节开始");
    case 2:
        return QStringLiteral("选区末端没有合适的小节线.");
    case 3:
        return QStringLiteral("选区当中有多个小节线均可用于房子末端.");
    case 4:
        return QStringLiteral("新房子跟旧房子有交叉或者重叠.");
    case 5:
        // Code 5 means the same in both cases, so the text is kept in one place.
        return CaretReason(5);
    default:
        return QStringLiteral("其他原因.");
    }
}

bool AskYesNo(const QString& AText)
{
    const QString title = QStringLiteral("询问");
    // A set hook answers instead of the message box, with the same text and title.
    return TFormZvk4Main::YesNoHook ? TFormZvk4Main::YesNoHook(AText, title)
                                    : TQXMyUtilsWindows::MyYesNoBox(AText, title);
}

} // namespace

// Puts the message together from the reason for the code, the note on permitted end bar lines and
// the hint about special voltas. The notes between them differ: the caret version points to the
// selection, the selection version to the caret, so the numbering runs to 3 or to 4.
QString TFormZvk4Main::AddFangZi_AutoVerseNumber_FailedMessage(bool bFromSelection, int AErrCode)
{
    const QString note1 = QStringLiteral(
        "注1：标准房子的末端对应的小节线，不能是普通小节线，通常应当是反复结束小节线，或者双细线、终止线。"
        "在选项当中设置后，也允许反复起始小节线.\r\n");
    const QString special = QStringLiteral(
        "还可以改用特殊房子. 特殊房子用起来没有限制条件，可以实现任意复杂的情况，只是用起来不如标准房子方便.");
    if (!bFromSelection)
        return QStringLiteral("从光标处添加标准房子失败！原因是：\r\n") + CaretReason(AErrCode) +
               QStringLiteral("\r\n\r\n") + note1 + QStringLiteral("\r\n注2：还可以从选区添加标准房子.\r\n\r\n注3：") +
               special;
    return QStringLiteral("从选区添加标准房子失败！原因是：\r\n") + SelectionReason(AErrCode) +
           QStringLiteral("\r\n\r\n") + note1 +
           QStringLiteral("\r\n注2：选区可以跨行，从而实现跨行的房子.\r\n\r\n注3：还可以无选区直接从光标处添加房子.\r\n\r\n注4：") +
           special;
}

bool TFormZvk4Main::Operation_AddFangZi_FromCaret_AutoVerseNumber(bool bShowMessage)
{
    if (!CheckCaret_StandardMode(false))
        return false;
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    TZvk4ABCTextReplaceItems items;
    // Starts at 0, which has no reason of its own, so a failure without a code would give the
    // general text.
    int code = 0;
    if (model->CanAddFangZi_FromCaret_AutoVerseNumber(items, code))
        return ApplyReplaceItems(items, nullptr, nullptr, false);
    // With bShowMessage false a failure at the caret is silent and shows only in the result.
    if (bShowMessage)
        ShowMessage(AddFangZi_AutoVerseNumber_FailedMessage(false, code));
    return false;
}

bool TFormZvk4Main::Operation_AddFangZi_FromSelection_AutoVerseNumber(bool bShowMessage)
{
    if (!CheckSelection_StandardMode(false))
        return false;
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    TZvk4ABCTextReplaceItems items;
    TrecZvk4Selection selection;
    int code = 0;
    if (model->CanAddFangZi_FromSelection_AutoVerseNumber(items, selection, code))
        return ApplyReplaceItems(items, &selection, nullptr, false);
    // bShowMessage governs the explanation alone; the question about a special volta follows in
    // either case.
    if (bShowMessage)
        ShowMessage(AddFangZi_AutoVerseNumber_FailedMessage(true, code));
    if (!AskYesNo(QStringLiteral("是否改用特殊房子？")))
        return false;
    // One line: the left part, continued on the next line by hand; several: the whole bracket.
    model = GetSimpleBuffer();
    // Read after the boxes have closed, from the model fetched again just above.
    const TQXRange basic = model->Selection_GetBasicRange();
    const bool bOneLine =
        model->GetLineIndexFromBasicIndex(basic.StartIndex) == model->GetLineIndexFromBasicIndex(basic.GetEndIndex());
    return Operation_AddAttachFangZi_New_FromSelection_Auto(bOneLine ? lscsLeft : lscsFull);
}

bool TFormZvk4Main::Operation_AddFangZi_FromCaretOrSelection_AutoVerseNumber(bool bShowMessage)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    // The mode is checked here once for both ways; the method chosen below then makes its own
    // check of the caret or the selection.
    if (!model || !CheckStandardMode(false))
        return false;
    // The selection alone decides: an empty one starts the volta at the caret, any other uses the
    // selected range.
    return model->Selection_IsEmpty() ? Operation_AddFangZi_FromCaret_AutoVerseNumber(bShowMessage)
                                      : Operation_AddFangZi_FromSelection_AutoVerseNumber(bShowMessage);
}

bool TFormZvk4Main::Operation_AddAttachFangZi_New_FromSelection_Auto(TZvk4LineSymbolContinueStyle AContinueStyle)
{
    // Checked again although the command above has done so, since this method can also be called
    // by itself.
    if (!CheckSelection_StandardMode(false))
        return false;
    return Operation_AddAttachFangZi_New_FromCaretOrSelection_Auto(AContinueStyle, true);
}
