// Entering a tune by playing: the window's note text goes in at the caret as one edit.

#include "app/TFormZvk4Main.h"

#include "dialogs/TZvk4FormSpeedEntryByPlay.h"
#include "document/TZvk4ABCBuffer.h"
#include "model/TZvk4SimpleBuffer.h"

std::function<bool(TrecZvk4Info_SpeedEntryByPlay&)> TFormZvk4Main::SpeedEntryHook;

bool TFormZvk4Main::Operation_SpeedEntry(bool bForLastOperation)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!EditMode_IsStandard(FEditMode) || !model || !model->Selection_IsEmpty())
    {
        ShowMessage(QStringLiteral("此功能必须在标准模式下操作，并且不要有选区."));
        return false;
    }
    SpeedEntry(bForLastOperation);
    return true;
}

void TFormZvk4Main::SpeedEntry(bool bForLastOperation)
{
    Q_UNUSED(bForLastOperation);
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!EditMode_IsStandard(FEditMode) || !model || !model->Selection_IsEmpty())
        return;
    const TrecZvk4Meter meter = GetCaretMeter();
    TrecZvk4Info_SpeedEntryByPlay info;
    info.SetToDefault();
    info.Meter.Initialize(meter.FenZi, meter.FenMu);
    const bool bOk = SpeedEntryHook ? SpeedEntryHook(info) : ExecuteSpeedEntryByPlay(info, this);
    if (bOk && !info.ABCText.trimmed().isEmpty())
        SpeedEntry_InsertText(info.ABCText);
}

bool TFormZvk4Main::SpeedEntry_InsertText(const QString& AABCText)
{
    TZvk4SimpleBuffer::TypedNoteCount = 0;
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!EditMode_IsStandard(FEditMode) || !model || !model->Selection_IsEmpty())
        return false;
    // The document ends its lines with CR alone, without blanks before it. A line break at the
    // very end would split the caret's line: it is left out.
    QString copy = AABCText;
    copy.replace(QStringLiteral("\r\n"), QStringLiteral("\r")).replace(QLatin1Char('\n'), QLatin1Char('\r'));
    QStringList lines = copy.split(QLatin1Char('\r'));
    for (QString& line : lines)
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    if (lines.isEmpty())
        return false;
    // The blanks at both ends ask for a separator from the neighbouring symbols.
    const QString text = QLatin1Char(' ') + lines.join(QLatin1Char('\r')).trimmed() + QLatin1Char(' ');
    int symbolCount = 0, noteCount = 0;
    TZvk4ABCBuffer::GetBasicSymbolCountAndNoteCountFromABCText(text, symbolCount, noteCount);
    if (symbolCount <= 0)
        return false;
    const int insertPos = model->GetCaretRightPos();
    TZvk4ABCTextReplaceItems items;
    // The text item of a one-symbol insertion; the attachments and locked verses move by the
    // whole count.
    if (!model->_CanEditSymbol(setAdd, insertPos, text, items) || items.isEmpty())
        return false;
    items.erase(items.begin() + 1, items.end());
    TZvk4ABCTextReplaceItems attachments;
    model->Attachments_CanInsertBasicSymbol(insertPos, symbolCount, attachments);
    items += attachments;
    model->ProcessLyricLock_WhenInsertSymbol_Single(insertPos, noteCount, false, items);
    TrecZvk4Selection selection;
    selection.InitializeToEmpty(model->GetCaretLeftPos() + symbolCount, true);
    return ApplyReplaceItems(items, &selection, nullptr, true);
}
