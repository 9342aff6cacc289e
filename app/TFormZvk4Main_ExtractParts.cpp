// Part extraction: chosen parts of a full score become a part document of their own.

#include "app/TFormZvk4Main.h"

#include "dialogs/TFormExtractParts.h"
#include "document/TQXABCSynRichEdit.h"
#include "foundation/TQXMyUtilsVCL.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TrecZvk4References.h"
#include "foundation/ZvkProgramFolders.h"
#include "io/ZvkDocumentFiles.h"
#include "model/TZvk4SimpleBuffer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <optional>

TZvk4DialogHook<TrecFormInfo_ExtractParts> TFormZvk4Main::ExtractPartsHook("TFormExtractParts");

namespace
{

// The wait panel, hidden on every way out.
class TExtractWaitPanel
{
public:
    TExtractWaitPanel(QWidget* AParent, const QString& AText)
    {
        TQXMyUtilsVCL::ShowWaitPanelAndChangeCursorToHourGlass(AParent, AText);
    }
    ~TExtractWaitPanel() { TQXMyUtilsVCL::HideWaitPanelAndResotreCursor(); }
    TExtractWaitPanel(const TExtractWaitPanel&) = delete;
    TExtractWaitPanel& operator=(const TExtractWaitPanel&) = delete;

    void SetText(const QString& AText) { TQXMyUtilsVCL::WaitPanel_ChangeCaption(AText); }
};

// The copying method's flag, cleared on every way out.
class TMethod3Flag
{
public:
    TMethod3Flag() { References_Current().ExtractPartsMethod3Data.bEnable = true; }
    ~TMethod3Flag() { References_Current().ExtractPartsMethod3Data.bEnable = false; }
    TMethod3Flag(const TMethod3Flag&) = delete;
    TMethod3Flag& operator=(const TMethod3Flag&) = delete;
};

// The record's part names dropped on every way out.
class TRecordFree
{
public:
    explicit TRecordFree(TrecFormInfo_ExtractParts& AInfo) : FInfo(AInfo) {}
    ~TRecordFree() { FInfo.MyFree(); }
    TRecordFree(const TRecordFree&) = delete;
    TRecordFree& operator=(const TRecordFree&) = delete;

private:
    TrecFormInfo_ExtractParts& FInfo;
};

TQXRange WholeDocument(const TZvk4SimpleBuffer& AModel)
{
    return TQXRange::Create(0, AModel.Line_GetCount());
}

// The part file beside the full score: its name up to the first dot, "_" and the parts.
// Empty when no safe file name can be made.
QString PartFileName(const QString& AFullScoreFile, const QString& APartsText)
{
    const QFileInfo info(AFullScoreFile);
    const QString name = info.fileName();
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    const QString base = dot >= 0 ? name.left(dot) : name;
    const QString safe = DocFile_NameFromTitle(base + QLatin1Char('_') + APartsText);
    if (!IsSafeFileNamePart(safe))
        return QString();
    return info.absoluteDir().filePath(safe + QStringLiteral(".zvkabc"));
}

QString StartMessage(const QString& ADescription)
{
    return QStringLiteral("即将开始分谱提取操作. \r\n\r\n要提取的是%1.\r\n\r\n此操作可能较为费时. 需耐心等待. 操作完成时会有提示.")
        .arg(ADescription);
}

QString DoneMessage(const QString& ADescription, const QString& APartFile, qint64 AElapsedMs)
{
    return QStringLiteral("操作完成. 提取的是%1。\r\n\r\n分谱文件名是：%2\r\n\r\n该文件已经保存，可根据需要自行改名另存。\r\n\r\n耗时：%3秒。")
        .arg(ADescription, QFileInfo(APartFile).fileName(), QString::number(double(AElapsedMs) / 1000.0, 'f', 1));
}

} // namespace

void TFormZvk4Main::Operation_ExtractParts_Method()
{
    const TQXMyUtilsWindows::TShiftState keys =
        TQXMyUtilsWindows::GetShiftState()
        & (TQXMyUtilsWindows::ssShift | TQXMyUtilsWindows::ssCtrl | TQXMyUtilsWindows::ssAlt);
    if (keys == 0)
        Operation_ExtractParts_Method2();
    else if (keys == TQXMyUtilsWindows::ssShift)
        Operation_ExtractParts_Method3();
}

// The preconditions, the dialog and the overwrite question shared by both methods; false ends
// the command with nothing changed.
static bool ExtractParts_Prepare(TFormZvk4Main& AForm, bool bMethod3, TrecFormInfo_ExtractParts& AInfo,
                                 QString& APartFile)
{
    TZvk4SimpleBuffer* model = AForm.GetSimpleBuffer();
    if (!model || !EditMode_IsStandard(AForm.EditMode()))
    {
        TFormZvk4Main::ShowMessage(QStringLiteral("此操作要求必须在标准模式下进行。"));
        return false;
    }
    if (!model->Selection_IsEmpty())
    {
        TFormZvk4Main::ShowMessage(QStringLiteral("提取分谱时，是针对整个文档进行操作。所以要求不能有选区。"));
        return false;
    }
    bool bAllSame = true;
    const int partsCount = model->GetPartsCountFormLineRange(WholeDocument(*model), bAllSame);
    if (!bMethod3 && partsCount <= 1)
    {
        TFormZvk4Main::ShowMessage(QStringLiteral("必须是多声部谱才能提取分谱."));
        return false;
    }
    switch (AForm.CheckIfOpenFileIsModified().Value)
    {
    case TFormZvk4Main::rcifmSave_Failure:
        TFormZvk4Main::ShowMessage(QStringLiteral("保存总谱失败！建议更换路径再保存。"));
        return false;
    case TFormZvk4Main::rcifmNotSave:
        TFormZvk4Main::ShowMessage(QStringLiteral("在提取分谱之前，必须先保存总谱！"));
        return false;
    case TFormZvk4Main::rcifmCancel: return false;
    default: break;
    }
    // A document never saved has no folder for its part file.
    if (AForm.FileNameOpened().isEmpty())
    {
        TFormZvk4Main::ShowMessage(QStringLiteral("在提取分谱之前，必须先保存总谱！"));
        return false;
    }

    model = AForm.GetSimpleBuffer();
    AInfo.SetToDefault();
    AInfo.TotalPartsCount = partsCount;
    AInfo.PartNameList = model ? model->GetPartNameListFromFirstSystemLine() : QStringList();
    AInfo.bMethod3 = bMethod3;
    if (!bAllSame)
        TFormZvk4Main::ShowMessage(
            QStringLiteral("警告：各个声部组的声部数量不完全相同.\r\n\r\n结果可能错误。将会继续操作。"));
    const bool bOk = ExecuteExtractParts(AInfo, &AForm);
    if (!bOk)
        return false;
    QString error;
    if (!AInfo.CheckPartsCount(error))
    {
        TFormZvk4Main::ShowMessage(error);
        return false;
    }

    APartFile = PartFileName(AForm.FileNameOpened(), AInfo.GetPartsNumberAndNameForAllPart());
    if (APartFile.isEmpty())
    {
        TFormZvk4Main::ShowMessage(DocFile_SaveFailedMessage(AInfo.GetPartsNumberAndNameForAllPart()));
        return false;
    }
    if (QFileInfo::exists(APartFile))
    {
        const QString text = QStringLiteral("分谱文件已经存在：\r\n%1\r\n\r\n是否覆盖？").arg(APartFile);
        const QString title = QStringLiteral("询问");
        const bool bYes = TFormZvk4Main::YesNoHook ? TFormZvk4Main::YesNoHook(text, title)
                                                   : TQXMyUtilsWindows::MyYesNoBox(text, title);
        if (!bYes)
            return false;
    }
    return true;
}

// The system strokes, then the braces of the whole document, each applied when there are any.
static void ExtractParts_DeleteSolidLinesAndBraces(TFormZvk4Main& AForm)
{
    TZvk4ABCTextReplaceItems strokes;
    if (TZvk4SimpleBuffer* model = AForm.GetSimpleBuffer();
        model && model->DeleteAllSolidLines_LineRange(WholeDocument(*model), true, strokes))
        AForm.ApplyReplaceItems(strokes, nullptr, nullptr, false, false);
    TZvk4ABCTextReplaceItems braces;
    if (TZvk4SimpleBuffer* model = AForm.GetSimpleBuffer();
        model && model->DeleteAllBraces_LineRange(WholeDocument(*model), braces))
        AForm.ApplyReplaceItems(braces, nullptr, nullptr, false, false);
}

namespace
{
// One extraction from the dialog to the done message: the record, the part file, the clock and
// the wait panel, which closes on every way out.
class TExtractRun
{
public:
    TrecFormInfo_ExtractParts Info;
    QString PartFile;
    // The full score's file and the parts' description, as they were when the extraction began.
    QString FullScore;
    QString Description;

    // The checks and the dialog, then the start message, the auto-save and the wait panel; false
    // ends the command with nothing changed.
    bool Start(TFormZvk4Main& AForm, bool bMethod3)
    {
        if (!ExtractParts_Prepare(AForm, bMethod3, Info, PartFile))
            return false;
        FullScore = AForm.FileNameOpened();
        Description = Info.GetPartsNumberAndNameForAllPart();
        TFormZvk4Main::ShowMessage(StartMessage(Description));
        AForm.AutoSave_Save(false);
        FElapsed.start();
        FWait.emplace(&AForm, QStringLiteral("开始提取分谱，请等待……"));
        return true;
    }
    void SetText(const QString& AText)
    {
        if (FWait)
            FWait->SetText(AText);
    }
    void ShowDone() const
    {
        TFormZvk4Main::ShowMessage(DoneMessage(Description, PartFile, FElapsed.elapsed()));
    }

private:
    TRecordFree FFreeInfo{Info};
    QElapsedTimer FElapsed;
    std::optional<TExtractWaitPanel> FWait;
};
} // namespace

// The steps after the parts are in place: brackets, empty text lines, the small notes of the
// first part, the part file saved and the done message. False when the part file could not be
// saved.
static bool ExtractParts_Finish(TFormZvk4Main& AForm, TExtractRun& ARun)
{
    const TrecFormInfo_ExtractParts& info = ARun.Info;
    const int count = info.GetPartsCountToExtract();
    if (count >= 2)
    {
        ARun.SetText(QStringLiteral("正在提取分谱-添加连谱号"));
        AForm.Operation_ExtractParts_AddBrace(count, true, false, false);
    }
    ARun.SetText(QStringLiteral("正在提取分谱-删除ABC空行."));
    AForm.ABCSynRichEdit()->RemoveContinueEmptyLines();
    AForm.Redraw(false);
    AForm.UndoRedo_AddItem();
    if (info.bSetFirstPartToSmallNote && count >= 2 && info.PartsToExtract.first() == 0)
    {
        if (const TZvk4SimpleBuffer* model = AForm.GetSimpleBuffer())
            AForm.Operation_ChangePartNoteStyleColor_FromRange(WholeDocument(*model), 0, 0xFF000000u, nssGrace);
    }
    if (!AForm.HMIControlOperation_SaveAs_NoDialog(ARun.PartFile, true))
    {
        TFormZvk4Main::ShowMessage(DocFile_SaveFailedMessage(ARun.PartFile));
        return false;
    }
    ARun.ShowDone();
    return true;
}

bool TFormZvk4Main::Operation_ExtractParts_Method2()
{
    TExtractRun run;
    if (!run.Start(*this, false))
        return false;

    SetCaretPosFromBasicIndex(0, true);
    const QList<int> partsToDelete = run.Info.GetPartsToDelete();
    if (partsToDelete.isEmpty())
        return false;
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model)
        return false;
    const QList<TQXRange> ranges =
        model->ExtractParts_GetLineRangeArrayToDelete(WholeDocument(*model), partsToDelete, true);

    run.SetText(QStringLiteral("正在提取分谱-删除连谱号"));
    ExtractParts_DeleteSolidLinesAndBraces(*this);

    // From the last range to the first, so the earlier ones keep their lines.
    for (qsizetype i = ranges.size() - 1; i >= 0; --i)
    {
        run.SetText(QStringLiteral("正在提取分谱-删除多余行 %1/%2").arg(ranges.size() - i).arg(ranges.size()));
        TZvk4ABCTextReplaceItems items;
        model = GetSimpleBuffer();
        if (model && model->DeleteLines_Range(ranges.at(i), items))
            ApplyReplaceItems(items, nullptr, nullptr, false, false);
    }

    if (!ExtractParts_Finish(*this, run))
    {
        // The window must not keep the part under the full score's name.
        LoadFile(run.FullScore, QString(), true, false, false);
        return false;
    }
    return true;
}

bool TFormZvk4Main::Operation_ExtractParts_Method3()
{
    TExtractRun run;
    if (!run.Start(*this, true))
        return false;

    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model)
        return false;
    const QList<int> lines =
        model->ExtractParts_GetLineArrayToExtract(WholeDocument(*model), run.Info.PartsToExtract);
    if (lines.isEmpty())
    {
        ShowMessage(QStringLiteral("没有可供提取的内容！"));
        return false;
    }

    run.SetText(QStringLiteral("正在提取分谱-删除连谱号"));
    ExtractParts_DeleteSolidLinesAndBraces(*this);

    // The standard copy of each line, with its lyrics, from the score without strokes and braces.
    QList<TrecZvk4ClipBoardData_StandardMode> records;
    records.reserve(lines.size());
    model = GetSimpleBuffer();
    if (!model)
        return false;
    for (const int line : lines)
    {
        TrecZvk4ClipBoardData_StandardMode record;
        model->_ExtractClipBoardDataFromBasicIndexRange(model->Line_GetBasicIndexRange(line), true, record);
        records << record;
    }

    // The full score's file is the template: its title and settings, no voice.
    TMethod3Flag flag;
    HMIControlOperation_NewFileFromTemplate_NoDialog(run.FullScore, true);
    if (!HMIControlOperation_SaveAs_NoDialog(run.PartFile, true))
    {
        ShowMessage(DocFile_SaveFailedMessage(run.PartFile));
        return false;
    }
    // A new document's voice may be one empty line, which goes once the lines are in.
    model = GetSimpleBuffer();
    const bool bEmptyFirstLine = model && model->Line_GetCount() == 1 && model->Line_IsEmpty(0);
    for (qsizetype i = 0; i < records.size(); ++i)
    {
        run.SetText(QStringLiteral("正在提取分谱-复制粘贴 %1/%2").arg(i + 1).arg(records.size()));
        model = GetSimpleBuffer();
        if (!model)
            return false;
        model->InternalStatus.ClipBoardData_StandardMode = records.at(i);
        SetCaretPos(model->Basic_IsEmpty() ? TrecZvk4CaretPos_Index::Create(0, false)
                                           : TrecZvk4CaretPos_Index::Create(model->Basic_GetLast(), true));
        Operation_ClipBoard_StandardMode_Paste(false);
    }
    model = GetSimpleBuffer();
    if (bEmptyFirstLine && model && model->Line_GetCount() > 1 && model->Line_IsEmpty(0))
    {
        TZvk4ABCTextReplaceItems items;
        if (model->DeleteLines_Range(TQXRange::Create(0, 1), items))
            ApplyReplaceItems(items, nullptr, nullptr, false, false);
    }

    return ExtractParts_Finish(*this, run);
}

bool TFormZvk4Main::Operation_ExtractParts_AddBrace(int PartsCount, bool bInsertEmptyLineBetweenSystemLines,
                                                    bool bAddUndoItem, bool bShowMessage)
{
    Q_UNUSED(bShowMessage);
    if (PartsCount <= 1)
        return false;
    bool bAdded = false;
    int start = 0;
    for (;;)
    {
        TZvk4SimpleBuffer* model = GetSimpleBuffer();
        if (!model)
            break;
        const int lineCount = model->Line_GetCount();
        int first = start;
        while (first < lineCount && model->Line_IsEmpty(first))
            ++first;
        int last = first;
        int found = 0;
        for (; last < lineCount; ++last)
            if (!model->Line_IsEmpty(last) && ++found == PartsCount)
                break;
        if (found < PartsCount)
            break;

        const int firstBasic = model->Line_GetBasicIndexRange(first).StartIndex;
        if (firstBasic > 0 && model->GetPageIndexFromLineIndex(first) != model->GetPageIndexFromLineIndex(last))
        {
            TZvk4ABCTextReplaceItems items;
            if (model->CanEditSymbol_Return_ForcePageBreak(firstBasic - 1, items))
                ApplyReplaceItems(items, nullptr, nullptr, false, false);
        }

        SetSelectionToLineRange(TQXRange::Create2(first, last));
        if (TZvk4SimpleBuffer* selected = GetSimpleBuffer())
        {
            TrecZvk4ABCTextReplaceItem item;
            TrecZvk4Selection cleared;
            if (selected->CanAddOrReplaceAttachBrace_Selection(absZhiKuoHao, false, false, item, cleared))
            {
                TZvk4ABCTextReplaceItems items;
                ABC_TextReplaceItems_Add(items, item);
                if (ApplyReplaceItems(items, &cleared, nullptr, false, false))
                    bAdded = true;
            }
        }
        SetSelectionToEmpty();

        int next = last + 1;
        model = GetSimpleBuffer();
        if (model && bInsertEmptyLineBetweenSystemLines && next < model->Line_GetCount() && !model->Line_IsEmpty(next))
        {
            TZvk4ABCTextReplaceItems items;
            if (model->CanInsertReturns({model->Line_GetBasicIndexRange(next).StartIndex}, false, items)
                && ApplyReplaceItems(items, nullptr, nullptr, false, false))
                ++next;
        }
        start = next;
    }
    Redraw(false);
    if (bAddUndoItem)
        UndoRedo_AddItem();
    return bAdded;
}
