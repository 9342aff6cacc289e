/*
 * Puts one enum value through a modal form with a radio group and help, OK and cancel buttons. The
 * radio item index and the integer value of the mode are the same number, so loading and reading
 * back are plain casts. ExecuteSelectLyricLockMode hands the record and the form type to
 * ExecuteModalForm, and the form itself does no more than fill and read the group.
 */
#include "dialogs/TZvk5FormSelectLyricLockMode.h"

#include "foundation/TQXMyUtilsWindows.h"
#include "ui/TQXRadioGroup.h"
#include "ui/TZvk4HMICommon.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

// The position of a caption is the integer value of its mode, so the order here must follow
// TZvk4LyricLockMode; a caption moved or inserted would silently select another mode.
const char* const cModeCaptions[] = {"自动锁定", "始终锁定", "始终不锁定"};

const char* const cHelpText =
    "----------------------------\r\n"
    "在“自动锁定”模式下：\r\n"
    "----------------------------\r\n"
    "a) 如果在歌词段落之间增删音符(无论是否选区操作)，那么就将后续歌词段落相应后移，确保不会错位。"
    "注意：如果光标位于段首歌词音符的左侧，那么依然认为是歌词段落之间.\r\n"
    "\r\n"
    "b) 如果增删音符的位置处于某个歌词段落内部(无论是否选区操作)，那么该段歌词不会跟随移动(从而会出现错位)，"
    "但后续歌词段落依然跟随移动不会错位。\r\n"
    "\r\n"
    "c) 这里所谓的“段落”，指的是ZVK意义上的段落，而非音乐意义上的段落。"
    "注意：一个音乐意义上的段落通常包含了一个或者多个ZVK意义上的段落。\r\n"
    "\r\n"
    "----------------------------\r\n"
    "在“始终锁定”模式下：\r\n"
    "----------------------------\r\n"
    "a) 当增删单个音符、小节线等符号时，后续的所有歌词都将会跟随移动，确保歌词不会错位。\r\n"
    "\r\n"
    "b) 但是需要注意：以选区方式进行的增删操作依然会出现错位。\r\n"
    "\r\n"
    "----------------------------\r\n"
    "在“始终不锁定”模式下：\r\n"
    "----------------------------\r\n"
    "a) 无论进行何种增删音符的操作，都不会将后续歌词跟随移动，从而会出现错位。\r\n"
    "\r\n"
    "\r\n"
    "另：其实，在不少情况下，需要的恰好是增删音符时后续歌词不会跟随移动。也就是说需要“错位”。\r\n"
    "\r\n"
    "另：底部状态栏当中的“歌词锁定”区域显示了当前的锁定模式。双击此区域也可设置锁定模式。快捷键是Alt+F8。";

} // namespace

QString SelectLyricLockMode_HelpText()
{
    return QString::fromUtf8(cHelpText);
}

TZvk5FormSelectLyricLockMode::TZvk5FormSelectLyricLockMode(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("设置歌词锁定模式"));
    auto* layout = new QVBoxLayout(this);

    QStringList captions;
    for (const char* caption : cModeCaptions)
        captions << QString::fromUtf8(caption);
    rdgMode = new TQXRadioGroup(this, QStringLiteral("rdgMode"), QStringLiteral("歌词锁定模式"), captions, 1, QRect());
    layout->addWidget(rdgMode);

    auto* buttons = new QDialogButtonBox(this);
    btnHelp = buttons->addButton(QStringLiteral("帮助"), QDialogButtonBox::HelpRole);
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    btnOK = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    btnCancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    // Enter on another button is left to the form: OK.
    btnOK->setDefault(true);
    // A push button in a dialog is auto-default unless told otherwise, and with the focus it would
    // take Enter away from OK.
    btnHelp->setAutoDefault(false);
    btnCancel->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // While no message hook is set, a click on help does nothing.
    connect(btnHelp, &QPushButton::clicked, this, []() {
        if (TQXMyUtilsWindows::MessageHook)
            TQXMyUtilsWindows::MessageHook(SelectLyricLockMode_HelpText());
    });
    layout->addWidget(buttons);
    // The form starts with the record's default, llmAuto, so an item is chosen before a caller
    // loads its own record.
    SetHMIFromInfo(TrecZvk4FormInfo_SelectLyricLockMode());
}

void TZvk5FormSelectLyricLockMode::SetHMIFromInfo(const TrecZvk4FormInfo_SelectLyricLockMode& AInfo)
{
    rdgMode->SetItemIndex(int(AInfo.Value));
}

// An index outside llmAuto to llmNo leaves AInfo.Value as the caller had it, so the cast never
// makes a mode outside that range.
void TZvk5FormSelectLyricLockMode::GetInfoFromHMI(TrecZvk4FormInfo_SelectLyricLockMode& AInfo) const
{
    const int id = rdgMode->ItemIndex();
    if (id >= int(llmAuto) && id <= int(llmNo))
        AInfo.Value = TZvk4LyricLockMode(id);
}

bool ExecuteSelectLyricLockMode(TrecZvk4FormInfo_SelectLyricLockMode& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TZvk5FormSelectLyricLockMode>(AInfo, AParent);
}
