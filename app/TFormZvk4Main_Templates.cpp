// Templates: new documents from a template, saving the document as one, and applying one's
// settings to the current document.

#include "app/TFormZvk4Main.h"

#include "abcscanner/ZvkABCCachedDics.h"
#include "dialogs/TZvk5FormSaveAsTemplate.h"
#include "dialogs/TZvk5FormSelectTemplate.h"
#include "document/TQXABCSynRichEdit.h"
#include "document/TZvk4ABCBuffer.h"
#include "document/ZvkABCDocumentText.h"
#include "document/ZvkABCTemplateMerge.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TrecZvk4Selection.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "foundation/ZvkOptionsRoutines.h"
#include "model/TZvk4SimpleBuffer.h"

#include <QDir>
#include <QFileInfo>

namespace
{

const QString cWarning = QStringLiteral("警告");
const QString cMobileVertScreen = QStringLiteral("手机竖屏");

// A set hook answers in place of the message box, so the callers' flow can run without a user.
// True means OK.
bool AskOkCancel(const QString& AText, const QString& ATitle)
{
    return TQXMyUtilsWindows::OkCancelHook ? TQXMyUtilsWindows::OkCancelHook(AText, ATitle)
                                           : TQXMyUtilsWindows::MyOkCancelBox(AText, ATitle);
}

} // namespace

// The template is chosen before QuerySave asks about the open document, so cancelling the choice
// never raises the question of saving.
bool TFormZvk4Main::Operation_NewFileFromTemplate_WithDialog()
{
    if (!FABCSynRichEdit)
        return false;
    TrecZvk5FormInfo_SelectTemplate info;
    info.SetToDefault();
    if (!ExecuteSelectTemplate(info, this))
        return false;
    if (!QuerySave())
        return false;
    // Gone since the dialog closed: nothing changes.
    if (info.FileName.isEmpty() || !QFileInfo(info.FileName).isFile())
        return false;
    return LoadFile(QString(), info.FileName, true, true, false);
}

// Saves the document's text as a template file, after offering to empty the score. The emptying is
// an edit of the open document and is not taken back if the save dialog is then cancelled.
bool TFormZvk4Main::Operation_SaveAsTemplate()
{
    if (!FABCSynRichEdit)
        return false;
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (model && !model->IsEmpty_All())
    {
        const QString text = QStringLiteral("当前乐谱不是空的。\r\n\r\n是否先清空内容(保留各项设置)，再存为模板？");
        const QString title = QStringLiteral("提示");
        if (YesNoHook ? YesNoHook(text, title) : TQXMyUtilsWindows::MyYesNoBox(text, title))
            Operation_Cleanup_ForMakeTemplate();
    }
    QString fileName;
    if (!ExecuteSaveAsTemplate(fileName, this) || fileName.isEmpty())
        return false;
    // The trailing slash makes QFileInfo look at the folder itself.
    const QString folder = QFileInfo(fileName).absolutePath() + QLatin1Char('/');
    if (!QFileInfo(folder).isDir())
    {
        // The save ends with false even when the folder could be created. The message then tells
        // the user that a second try will work.
        const bool bCreated = QDir().mkpath(folder);
        ShowMessage(QStringLiteral("指定的路径不存在：\r\n") + folder + QStringLiteral("\r\n") + QStringLiteral("本次操作失败.")
                    + QStringLiteral("\r\n\r\n")
                    + (bCreated ? QStringLiteral("已经成功创建了新路径. 再次操作即可成功.") : QStringLiteral("创建新路径失败.")));
        return false;
    }
    // Written beside the target and renamed over it: a failed write leaves an older template whole.
    if (!ABC_WriteFileLines(fileName, ABC_SplitTextToLines(FABCSynRichEdit->GetLinesText())))
    {
        ShowMessage(QStringLiteral("模板保存失败！\r\n%1\r\n\r\n原因可能是文件只读，或者没有写入权限，\r\n或者是被杀毒软件拦截。"
                                   "\r\n\r\n建议更换模板文件名再试。\r\n")
                        .arg(fileName));
        return false;
    }
    return true;
}

// Clears the score's content but keeps its settings, after a confirmation. False means cancelled
// or nothing to clear.
bool TFormZvk4Main::Operation_Cleanup_ForMakeTemplate()
{
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!FABCSynRichEdit || !model)
        return false;
    const QString text =
        QStringLiteral("此操作将会清除以下内容：\r\n(1) 标题\r\n(2) 旋律\r\n(3) 歌词\r\n(4) Attachments符号\r\n(5) 页面符号\r\n\r\n"
                       "将会保留以下内容：\r\n(1) 标题内部各元素的垂直定位\r\n(2) 间距、行距设置(位于编辑菜单当中)\r\n"
                       "(3) 字体设置(位于编辑菜单当中)\r\n(4) 其他设置(位于编辑菜单当中)\r\n\r\n"
                       "此功能通常作为“存为模板”功能之前的预处理。\r\n\r\n是否继续？\r\n");
    if (!AskOkCancel(text, cWarning))
        return false;
    TZvk4ABCTextReplaceItems items;
    // An edit without replacements is not applied, so a score that is already empty does not
    // change.
    if (!model->CanClearSections_ForMakeTemplate(items) || ABC_TextReplaceItems_IsEmpty(items))
        return false;
    // The old caret position may lie in text that is about to go, while the start of the document
    // remains valid.
    TrecZvk4Selection selection;
    selection.SetToDocStart();
    // The selection goes to the start with the edit, so the snapshot holds it.
    ApplyReplaceItems(items, &selection, nullptr, false);
    return true;
}

// Merges a template's settings into the document. The file is read and its first line checked
// before anything changes, so a missing or unreadable template leaves the document alone.
bool TFormZvk4Main::Operation_ApplyTemplate(const QString& TemplateFileName)
{
    if (!FABCSynRichEdit || TemplateFileName.isEmpty() || !QFileInfo(TemplateFileName).isFile())
        return false;
    QStringList lines;
    if (!ABC_ReadFileLines(TemplateFileName, lines) || lines.isEmpty() || !ABC_FirstLineIsReadable(lines.first()))
        return false;
    // The merge compares the current text with the template's lines. If it yields no replacements,
    // the document already matches, and that counts as success.
    const TZvk4ABCBuffer buffer(FABCSynRichEdit->GetLinesText());
    TZvk4ABCTextReplaceItems items;
    if (!ABC_TemplateMerge_GetReplaceItems(buffer, lines, items))
        return true;
    // Fonts the document stops naming go back to their defaults.
    ABC_CachedDics_ClearAll(true);
    // The reset has to come before the edit. Done afterwards, it would wipe the fonts that the
    // merged text sets.
    FontUsage_SetAllToDefault();
    ApplyReplaceItems(items, nullptr, nullptr, false);
    return true;
}

// bShowMessage controls only the question beforehand; the template dialog opens either way.
bool TFormZvk4Main::Operation_ApplyTemplate_WithDialog(bool bShowMessage)
{
    if (!FABCSynRichEdit)
        return false;
    if (bShowMessage)
    {
        const QString text = QStringLiteral(
            "此功能将会保留下述内容:\r\n(1) 标题\r\n(2) 旋律\r\n(3) 歌词\r\n(4) Attachments符号\r\n(5) 页面符号\r\n\r\n"
            "将会改变以下内容(来自模板文件)：\r\n(1) 标题各元素的垂直位置\r\n(2) 页面设置\r\n(3) 字体设置\r\n"
            "(4) 间距、行距设置\r\n(5) 其他设置(位于编辑菜单当中)\r\n\r\n是否继续？\r\n");
        if (!AskOkCancel(text, cWarning))
            return false;
    }
    TrecZvk5FormInfo_SelectTemplate info;
    info.SetToDefault();
    if (!ExecuteSelectTemplate(info, this))
        return false;
    // The file name needs no check here, because Operation_ApplyTemplate refuses an empty name or
    // a missing file.
    return Operation_ApplyTemplate(info.FileName);
}

bool TFormZvk4Main::Operation_ApplyTemplate_MobileVertScreen()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!FABCSynRichEdit || !model)
        return false;
    // The song at the caret decides whether the template may be used: there must be one, with
    // content and a single part. The template itself is then applied to the whole document.
    const int song = model->GetSongOfCaret();
    if (song < 0 || model->Song_IsEmpty(song))
        return false;
    if (model->SectionInfo_SongIsMultiPart(song))
    {
        ShowMessage(QStringLiteral("使用“手机竖屏”模板，目前无法支持多声部。"));
        return false;
    }
    // A document that already matches the template also returns true here, so the user sees the
    // success message in that case as well.
    if (!Operation_ApplyTemplate(GetTemplateFileName(cMobileVertScreen)))
    {
        ShowMessage(QStringLiteral("使用“手机竖屏”模板，操作失败."));
        return false;
    }
    ShowMessage(QStringLiteral("已经成功使用了“手机竖屏”模板。\r\n\r\n接下来，还可以进一步修改和排版，比如删除回车，设置字体大小等。"));
    return true;
}
