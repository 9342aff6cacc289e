// The play command and what the play window asks of the main window.

#include "app/TFormZvk4Main.h"

#include "app/TZvk4PlayWindowHost.h"
#include "dialogs/TZvk4FormPlay.h"
#include "document/TQXABCSynRichEdit.h"
#include "document/TZvk4ABCBuffer.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4References.h"
#include "model/TZvk4SimpleBuffer.h"
#include "symbols/TrecZvk4SectionTitleBuffer.h"
#include "ui/TQXScorePanel.h"

#include <QAction>
#include <QApplication>

#include <cmath>

// Starts playing and brings the main window's display back afterwards, and answers the questions
// the play window has about song, tempo and view. The display switches live in the shared
// References_Current() and ApplicationOptions_Current() records, so their setters change what
// other readers of those records see. Operation_Play sets the playing flag around ExecutePlay and
// then undoes the temporary changes in turn.
bool TFormZvk4Main::IsPlaying() const
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    return model && model->Melody_IsPlaying();
}

// Centres the window on the main frame, 20 below its top. A frame starting at 100 and 1200 wide
// gives a 400 wide window the left edge 100 + 600 - 200 = 500.
QPoint TFormZvk4Main::GetInitPosOfPlayWindow(const QSize& APlayWindowSize) const
{
    const QRect frame = frameGeometry();
    return QPoint(frame.left() + frame.width() / 2 - APlayWindowSize.width() / 2, frame.top() + 20);
}

bool TFormZvk4Main::IncludeComplexPlaySymbolForCurrentSong() const
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model)
        return false;
    const int song = model->GetSongOfCaret();
    return song >= 0 && model->Song_IncludeComplexPlaySymbol(song);
}

// True only for a caret song that has content but no initial tempo. Without a model, a song or
// content there is nothing to warn about, so the answer is false.
bool TFormZvk4Main::NeedWarningIfNoInitTempo() const
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model)
        return false;
    const int song = model->GetSongOfCaret();
    if (song < 0 || model->Song_IsEmpty(song))
        return false;
    float tempo = 0.0f;
    return !model->Song_IncludeInitTempo(tempo);
}

bool TFormZvk4Main::FastRedraw_CreateBackupMemBitmap(bool bShowMessage)
{
    if (!FScorePanel)
        return false;
    QSize size;
    if (FScorePanel->FastRedraw_CreateBackupMemBitmap(size))
        return true;
    // size was filled by the failed call and is used for the message. QString::arg does not treat
    // "%%" as an escape, so a scale of 0.75 first gives "75%%", and the replace at the end makes
    // it "75%".
    if (bShowMessage)
        ShowMessage(QString::fromUtf8("播放预备期间，创建缓冲位图失败！\r\n\r\n(位图大小：%1 x %2, %3页, 缩放%4%%)\r\n\r\n"
                                      "解决办法:\r\n(1) 重启电脑\r\n(2) 缩小乐谱的缩放比例\r\n(3) 减小页数\r\n\r\n"
                                      "需要重启软件，才能继续操作。")
                        .arg(size.width())
                        .arg(size.height())
                        .arg(FScorePanel->Geometry().GetPageCount())
                        .arg(std::lround(FScorePanel->Geometry().GetViewScale() * 100.0f))
                        .replace(QStringLiteral("%%"), QStringLiteral("%")));
    return false;
}

void TFormZvk4Main::PlayingNote_ScrollToVisible_ForFirstNoteOfCaretSong()
{
    if (TZvk4SimpleBuffer* model = GetSimpleBuffer())
        model->PlayingNote_ScrollToVisible_ForFirstNoteOfCaretSong();
}

// --- display switches the playing indicator reads --------------------------------------------------

bool TFormZvk4Main::FixTitleForFirstLine_Get() const
{
    return References_Current().ForPlayIndicator_EnableFixTitle;
}

void TFormZvk4Main::FixTitleForFirstLine_Set(bool Value)
{
    References_Current().ForPlayIndicator_EnableFixTitle = Value;
}

void TFormZvk4Main::FixTitleForFirstLine_Toggle()
{
    FixTitleForFirstLine_Set(!FixTitleForFirstLine_Get());
}

bool TFormZvk4Main::AllowOverPageWhenScrollupSlowly_Get() const
{
    return References_Current().ForPlayIndicator_EnableAllowOverPage_WhenScrollUpSlowly;
}

void TFormZvk4Main::AllowOverPageWhenScrollupSlowly_Set(bool Value)
{
    References_Current().ForPlayIndicator_EnableAllowOverPage_WhenScrollUpSlowly = Value;
}

void TFormZvk4Main::AllowOverPageWhenScrollupSlowly_Toggle()
{
    AllowOverPageWhenScrollupSlowly_Set(!AllowOverPageWhenScrollupSlowly_Get());
}

// Goes by the return-mark flag alone. Operation_Play relies on this answer to choose what to bring
// back after playing.
bool TFormZvk4Main::AuxInfoIsShowed() const
{
    return References_Current().AuxInfo.bShowReturn;
}

bool TFormZvk4Main::Operation_SetAuxInfoVisibleToNone(bool bRedraw)
{
    References_Current().AuxInfo.SetVisibleToNone();
    UpdateAuxInfo_Menu();
    if (bRedraw)
        Redraw_Fast(false);
    return true;
}

bool TFormZvk4Main::Operation_SetAuxInfoVisibleToDefault()
{
    References_Current().AuxInfo.SetVisibleToDefault();
    UpdateAuxInfo_Menu();
    Redraw_Fast(false);
    return true;
}

// Groups 0 to 3 switch the mode on. Another index switches it off and leaves the stored group
// index as it was.
void TFormZvk4Main::HighlightedMode_SetGroup(int GroupIndex)
{
    TrecZvk4References& refs = References_Current();
    if (GroupIndex >= 0 && GroupIndex <= 3)
    {
        refs.bHighlightedMode = true;
        ApplicationOptions_Current().Page.Color.HighlightedMode_SetGroupIndex(GroupIndex);
    }
    else
        refs.bHighlightedMode = false;
    // The menu state and the page background are brought up to date before the redraw, which would
    // otherwise show the old background.
    UpdateHMI_HighlightedMode();
    if (FScorePanel)
        FScorePanel->UpdatePageBkGndImage();
    Redraw(false);
}

void TFormZvk4Main::HighlightedMode_ToggleEnable()
{
    // -1 lies outside 0 to 3 and so means off. Switching on always selects group 0, not the group
    // used before.
    HighlightedMode_SetGroup(References_Current().bHighlightedMode ? -1 : 0);
}

void TFormZvk4Main::Operation_ZoomAtScorePanelCenter(float AFactor)
{
    if (!FScorePanel)
        return;
    FScorePanel->Geometry().SetTransformInfo_ZoomAtCenterPt3(AFactor);
    UpdateHMIForChangeViewScale();
}

void TFormZvk4Main::UpdateViewScaleToLastCustomViewScale()
{
    if (!FScorePanel)
        return;
    FScorePanel->Geometry().SetViewScale(ApplicationOptions_Current().General.LastCustomViewScale);
    UpdateHMIForChangeViewScale();
}

// --- the title's tempo -------------------------------------------------------------------------------

bool TFormZvk4Main::Operation_EditTitleBlock_ChangeTempo(float ANewInitTempo)
{
    if (!FABCSynRichEdit)
        return false;
    // The title is copied out of the editor's present text, the tempo is changed in the copy, and
    // the buffer works out the replacement. If no replacement results, the command still counts as
    // done and returns true.
    const TZvk4ABCBuffer buffer(FABCSynRichEdit->GetLinesText());
    TrecZvk4SectionTitleBuffer title = buffer.Section_Title.Buffer;
    title.ChangeInitTempo(ANewInitTempo);
    TrecZvk4ABCTextReplaceItem item;
    buffer.SectionTitle_EditTitleBlock(title, item);
    TZvk4ABCTextReplaceItems items;
    ABC_TextReplaceItems_Add(items, item);
    if (ABC_TextReplaceItems_IsEmpty(items))
        return true;
    ApplyReplaceItems(items, nullptr, nullptr, false, true);
    return true;
}

// --- the play command --------------------------------------------------------------------------------

bool TFormZvk4Main::WarnSystemDurationError()
{
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model)
        return false;
    // Fills the error array tested next, so it has to run first.
    model->RulesCheck_SystemDuration();
    if (model->RulesCheckResult_ErrorArray_SystemDuration.isEmpty())
        return false;
    OperationPanel_ShowSystemDurationError();
    ShowMessage(QString::fromUtf8("发现此谱存在严重错误：多声部时值不对应。\r\n此种错误很可能会导致播放错乱。\r\n\r\n"
                                  "建议进行健康体检，修复错误之后再播放。\r\n双击错误信息条目，将会跳转到出错位置。\r\n\r\n"
                                  "可以忽略此警告，继续播放。"));
    // True says that errors were found, not that playing must stop: Operation_Play goes on
    // whatever the result.
    return true;
}

bool TFormZvk4Main::Operation_Play()
{
    // True is also returned when there is no model or a play window is already open, so the result
    // does not prove that playing took place.
    if (!GetSimpleBuffer() || PlayWindow_Exists())
        return true;
    WarnSystemDurationError();

    // Both states are noted before anything is hidden, because they decide below what is restored
    // and whether the tool bar message appears.
    const bool auxShown = AuxInfoIsShowed();
    const bool bToolBarShown = MainMenuAttached();
    if (ApplicationOptions_Current().Play.bHideAuxInfoWhenPlay)
        Operation_SetAuxInfoVisibleToNone(true);

    References_Current().IsPlaying_Set(true);
    Redraw_Fast(false);

    // info and host are locals, and the steps after the call treat info as the final result, so
    // they count on playing being over when ExecutePlay returns.
    TrecFormInfo_Play info;
    TZvk4PlayWindowHost host(*this);
    ExecutePlay(&host, info);

    References_Current().IsPlaying_Set(false);
    Redraw_Fast(false);
    // A single page made for playing goes back to the pages.
    SinglePage_Undo(false);
    SetCaretShow(true);

    // Only a yes or no was kept, so information that was shown comes back with the default
    // visibility.
    if (auxShown)
        Operation_SetAuxInfoVisibleToDefault();
    else
        Operation_SetAuxInfoVisibleToNone(true);

    // The question is asked only if the ratio was changed, and the title is edited only on a yes.
    // The prompt rounds the tempo, so 88.6 is shown as 89, while 88.6 itself is passed on.
    if (info.bTempoRatioChanged &&
        ExecuteOperationHint(ofhtChangeTempoWhenExitPlay, QString::asprintf("%.0f", double(info.TempoWhenExitPlay))))
        Operation_EditTitleBlock_ChangeTempo(info.TempoWhenExitPlay);
    if (bToolBarShown && !MainMenuAttached())
        ShowMessage(QString::fromUtf8("发现播放期间工具栏被隐藏了.\r\n\r\n要想重新开启播放窗口，可以按Ctrl+F9，或者标准模式右键菜单。\r\n\r\n按Esc可以恢复工具栏。"));
    return true;
}
