/*
 * Builds the tool window and turns what the user does in it into PostMessageToMain signals,
 * without touching a document itself. A button click goes through SendAction, which adds the
 * current choice of both radio groups to the button's number. A change in the colour box goes
 * through ColorChanged, and hiding the window is reported by hideEvent. The window keeps no state
 * beyond its controls, so each message is made from what they show at that moment.
 */
#include "ui/TZvk4FormTaoDiTool.h"

#include "foundation/TQXGDIPlusCommon.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "ui/TQXColorBox.h"
#include "ui/TQXRadioGroup.h"
#include "ui/TQXSpeedButton.h"
#include "ui/TZvk4DialogMessages.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkDialogControls.h"
#include "ui/ZvkMainFormMessages.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

TZvk4FormTaoDiTool::TZvk4FormTaoDiTool(QWidget* AParent) : QWidget(AParent)
{
    TZvk4HMICommon::GeneralSetupForCreatingModalForm(this);
    // Replaces the dialog flags that the setup call has just set, so it has to stay after that
    // call. What remains of the setup is the font.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setObjectName(QStringLiteral("TZvk4FormTaoDiTool"));
    setWindowTitle(QStringLiteral("陶笛谱工具"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);

    // The empty rectangles handed to the controls from here on give no position; the layouts place
    // and size them.
    sbtnHelp = new TQXSpeedButton(this, QStringLiteral("sbtnHelp"), QStringLiteral("帮 助"), QRect());
    auto* top = new QHBoxLayout;
    top->addStretch(1);
    top->addWidget(sbtnHelp);
    layout->addLayout(top);

    gbAdd = MakeGroup(this, QStringLiteral("gbAdd"), QStringLiteral("添加"), QRect());
    auto* add = new QVBoxLayout(gbAdd);
    rdgHoles = new TQXRadioGroup(gbAdd, QStringLiteral("rdgHoles"), QStringLiteral("孔数"),
                                 {QStringLiteral("12孔"), QStringLiteral("6孔")}, 2, QRect());
    rdgHoles->SetItemIndex(0);
    add->addWidget(rdgHoles);
    btnAddFinger = MakeButton(gbAdd, QStringLiteral("btnAddFinger"), QStringLiteral("添加指法"));
    add->addWidget(btnAddFinger);
    rdgFinger = new TQXRadioGroup(gbAdd, QStringLiteral("rdgFinger"), QStringLiteral("指法"),
                                  {QStringLiteral("自动识别"), QStringLiteral("全按做1 (C)"),
                                   QStringLiteral("全按做5 (F)"), QStringLiteral("全按做4 (G)")},
                                  1, QRect());
    rdgFinger->SetItemIndex(0);
    add->addWidget(rdgFinger);
    layout->addWidget(gbAdd);

    gbModify = MakeGroup(this, QStringLiteral("gbModify"), QStringLiteral("修改"), QRect());
    auto* modify = new QGridLayout(gbModify);
    btnDeleteFinger = MakeButton(gbModify, QStringLiteral("btnDeleteFinger"), QStringLiteral("删除指法"));
    btnEnlarge = MakeButton(gbModify, QStringLiteral("btnEnlarge"), QStringLiteral("放大"));
    btnNarrow = MakeButton(gbModify, QStringLiteral("btnNarrow"), QStringLiteral("缩小"));
    btnMoveUp = MakeButton(gbModify, QStringLiteral("btnMoveUp"), QStringLiteral("上移"));
    btnMoveDown = MakeButton(gbModify, QStringLiteral("btnMoveDown"), QStringLiteral("下移"));
    btnRotate = MakeButton(gbModify, QStringLiteral("btnRotate"), QStringLiteral("翻转"));
    btnMirror = MakeButton(gbModify, QStringLiteral("btnMirror"), QStringLiteral("镜像"));
    btnAddCustom = MakeButton(gbModify, QStringLiteral("btnAddCustom"), QStringLiteral("添加自定义指法"));
    modify->addWidget(btnDeleteFinger, 0, 0, 1, 2);
    modify->addWidget(btnEnlarge, 1, 0);
    modify->addWidget(btnNarrow, 1, 1);
    modify->addWidget(btnMoveUp, 2, 0);
    modify->addWidget(btnMoveDown, 2, 1);
    modify->addWidget(btnRotate, 3, 0);
    modify->addWidget(btnMirror, 3, 1);
    modify->addWidget(btnAddCustom, 4, 0, 1, 2);

    gbColor = MakeGroup(gbModify, QStringLiteral("gbColor"), QStringLiteral("颜色"), QRect());
    gbColor->setFixedSize(99, 44);
    // The colour shown for "automatic" is the page's foreground colour for the non-highlighted
    // mode, read once, when the window is built. The box is placed by hand inside gbColor, which
    // has no layout to derive a size from; that is why the group gets a fixed size of 99 x 44 to
    // hold the box, which ends at x 94 and y 38.
    ColorBox = new TQXColorBox(gbColor, true, true,
                               TQXGDIPlusCommon::GPColorToVCLColor(
                                   ApplicationOptions_Current().Page.Color.NonHighlightedMode_GetColor_ForeGnd()));
    ColorBox->setObjectName(QStringLiteral("ColorBox"));
    ColorBox->setGeometry(5, 16, 89, 22);
    // Starts on automatic. ColorChanged is connected further down, so setting this first value
    // posts no message.
    ColorBox->MySetColor(true, ColorBox->ColorForAuto());
    modify->addWidget(gbColor, 5, 0, 1, 2, Qt::AlignHCenter);
    layout->addWidget(gbModify);

    // The action number of each button; 8 belongs to the highlighted glyph and is no button's.
    const std::pair<QPushButton*, int> actions[] = {
        {btnAddFinger, 0}, {btnDeleteFinger, 1}, {btnEnlarge, 2}, {btnNarrow, 3}, {btnMoveUp, 4},
        {btnMoveDown, 5},  {btnRotate, 6},       {btnMirror, 7},  {btnAddCustom, 9},
    };
    for (const auto& [button, action] : actions)
    {
        button->setAutoDefault(false);
        // The number is copied into the lambda, because the local array no longer exists when a
        // click arrives.
        connect(button, &QPushButton::clicked, this, [this, action = action] { SendAction(action); });
    }
    // Help is answered here with a message box and sends nothing to the main window.
    connect(sbtnHelp, &QToolButton::clicked, this,
            [] { TZvk4DialogMessages::Show(HelpLines().join(QLatin1Char('\n'))); });
    connect(ColorBox, &TQXColorBox::ColorChanged, this, &TZvk4FormTaoDiTool::ColorChanged);

    // Has to come last: the size hint counts just the controls and layouts added so far, and the
    // window cannot be resized afterwards.
    setFixedSize(sizeHint());
}

// The empty strings become blank lines when the caller joins the list with line breaks.
QStringList TZvk4FormTaoDiTool::HelpLines()
{
    return {
        QStringLiteral("陶笛谱制谱过程："),
        QString(),
        QStringLiteral("(1) 录入标题以及旋律。"),
        QStringLiteral("(2) 点击菜单“工具-->陶笛谱”，调出陶笛窗口."),
        QStringLiteral("(3) 标准模式，选中要添加陶笛指法的音符. 如果想对整个文档进行操作，就无需选区."),
        QStringLiteral("(4) 选择孔数(12孔/6孔)以及指法(自动识别/全按做1/全按做5/全按做4)."),
        QStringLiteral("(5) 点击“添加指法”按钮，就自动给每个音符添加了相应的陶笛指法."),
        QStringLiteral("(6) 如果想删除陶笛指法，就选中音符，点击“删除指法”按钮."),
        QStringLiteral("(7) 还可以修改陶笛指法(放大/缩小/上移/下移/修改颜色，均有相应的按钮)."),
        QString(),
        QStringLiteral("注意："),
        QStringLiteral("(1) 上述所有操作，均是在标准模式下进行。并且，如果没有选区，操作范围就是整个文档."),
        QStringLiteral("(2) 指法当中的“自动识别”，指的是依据标题当中的调号(以及转调标记)来自动识别所需的指法. "
                       "如果没有标题，就是C调."),
        QStringLiteral("(3) 自定义指法，支持12孔和3管."),
    };
}

// Packs both choices into one parameter, the hole index in the low byte and the fingering index
// above it. With "6孔" (1) and "全按做5 (F)" (2) it sends 1 + 256 * 2 = 513. A negative index counts
// as 0; otherwise -1 for the holes would borrow from the fingering and give 511. The choices go
// along with every action, also with those that add nothing, such as moving or deleting.
void TZvk4FormTaoDiTool::SendAction(int AAction)
{
    const int holes = std::max(0, rdgHoles->ItemIndex());
    const int finger = std::max(0, rdgFinger->ItemIndex());
    emit PostMessageToMain(MyWM_TaoDiToolButtonClick, AAction, holes + 256 * finger);
}

// Automatic is sent as the value 0, not as the colour the box displays for it, so the two cases
// stay distinct in the message. A chosen colour is converted from the TColor form to the GP form
// first.
void TZvk4FormTaoDiTool::ColorChanged()
{
    bool bAuto = false;
    const TColor color = ColorBox->MyGetColor(bAuto);
    emit PostMessageToMain(MyWM_TaoDiColorButtonClick, 0,
                           bAuto ? 0 : qint64(TQXGDIPlusCommon::VCLColorToGPColor(color)));
}

// Reports a hide that comes from the program itself, which includes closing the window by its
// title bar button. A spontaneous event comes from the window system, for example on minimizing,
// and is left out because the window still counts as shown.
void TZvk4FormTaoDiTool::hideEvent(QHideEvent* AEvent)
{
    QWidget::hideEvent(AEvent);
    if (!AEvent->spontaneous())
        emit PostMessageToMain(MyWM_TaoDiToolFormHide, 0, 0);
}
