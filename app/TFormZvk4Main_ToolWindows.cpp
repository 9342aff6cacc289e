// The operation panel at the window's side and the tool windows made with the window.

#include "app/TFormZvk4Main.h"

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4References.h"
#include "model/TZvk4SimpleBuffer.h"
#include "ui/TFormShouFengQinFloatTool.h"
#include "ui/TFormZvk4HealthCheckup.h"
#include "ui/TQXRadioGroup.h"
#include "ui/TQXSpeedButton.h"
#include "ui/TZvk4CategoryPanel.h"
#include "ui/TZvk4FormFloatTool.h"
#include "ui/TZvk4FormOperatingInstruction.h"
#include "ui/TZvk4FormTaoDiTool.h"
#include "ui/TZvk5FormVirtualKB.h"
#include "ui/ZvkMainFormMessages.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QScreen>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace
{

// The panel's least width.
constexpr int cOperationPanelMinWidth = 300;

// True when the rectangle lies wholly on the primary screen.
bool WhollyOnScreen(const QRect& ARect)
{
    const QScreen* screen = QApplication::primaryScreen();
    // The screen is taken as starting at (0, 0), so other monitors do not count. On a 1920 x 1080
    // screen a tool 300 wide placed at x = 1700 would reach x = 1999 and is turned down. Without a
    // primary screen the answer is false, and the callers then leave the tool where it is.
    return screen && QRect(QPoint(0, 0), screen->geometry().size()).contains(ARect);
}

} // namespace

TZvk4FormFloatTool* TFormZvk4Main::FloatToolForm() const
{
    return FFloatToolForm;
}

TZvk4FormTaoDiTool* TFormZvk4Main::TaoDiToolForm() const
{
    return FTaoDiToolForm;
}

TFormShouFengQinFloatTool* TFormZvk4Main::ShouFengQinToolForm() const
{
    return FShouFengQinToolForm;
}

// --- creation ----------------------------------------------------------------------------------

void TFormZvk4Main::CreateToolWindows()
{
    // Owned by the window: top-level tool windows that stay above it and go with it.
    FFloatToolForm = new TZvk4FormFloatTool(this);
    FloatTool_SetGlobal(FFloatToolForm);
    FTaoDiToolForm = new TZvk4FormTaoDiTool(this);
    FShouFengQinToolForm = new TFormShouFengQinFloatTool(this);
    // Shown, they leave the keys with the window.
    for (QWidget* tool : std::initializer_list<QWidget*>{FFloatToolForm, FTaoDiToolForm, FShouFengQinToolForm})
        tool->setAttribute(Qt::WA_ShowWithoutActivating);
    // Closed by their own button: the menu check and the button follow.
    const auto onHide = [this](int AMessage, qint64, qint64)
    {
        // One handler serves all three tools. UpdateToolWindowChecks reads the visibility of each
        // window instead of the message, so a tool has to be hidden already when its message is
        // handled.
        if (AMessage == MyWM_FloatToolFormHide || AMessage == MyWM_TaoDiToolFormHide ||
            AMessage == MyWM_ShouFengQinToolFormHide)
            UpdateToolWindowChecks();
    };
    connect(FFloatToolForm, &TZvk4FormFloatTool::PostMessageToMain, this, onHide);
    connect(FTaoDiToolForm, &TZvk4FormTaoDiTool::PostMessageToMain, this, onHide);
    connect(FShouFengQinToolForm, &TFormShouFengQinFloatTool::PostMessageToMain, this, onHide);
    TaoDiTool_ConnectMessages();
    OperationPanel_CreateHMI();
}

// Builds the dock from the outside in: the dock, its button row, the group of three folding pages,
// then the form inside each page. The order matters, because each step hangs its widgets on the
// layout made by the step before, and the last lines need the finished forms and pages. A second
// call returns at once, so there is one panel per window.
void TFormZvk4Main::OperationPanel_CreateHMI()
{
    if (FOperationPanel)
        return;
    auto* dock = new QDockWidget(QStringLiteral("操作面板"), this);
    dock->setObjectName(QStringLiteral("Panel"));
    // The user can neither close, drag nor float the dock, so its side and visibility change
    // through the methods below, which also keep the caption, menu check and tool button in step.
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    // An empty widget in place of the title bar keeps the dock's own caption from being drawn.
    dock->setTitleBarWidget(new QWidget(dock));
    dock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    FOperationPanel = dock;

    auto* body = new QWidget(dock);
    body->setObjectName(QStringLiteral("Panel_Body"));
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);

    auto* top = new QWidget(body);
    top->setObjectName(QStringLiteral("Panel_pnlTop"));
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->setSpacing(1);
    // Makes one button of the top row; AOnClick runs with the window as context, so the connection
    // ends with the window. The buttons share the row's width evenly through the expanding size
    // policy.
    const auto addButton = [this](QWidget* AParent, QBoxLayout* ALayout, const char* AName, const QString& ACaption,
                                  auto AOnClick)
    {
        auto* button = new TQXSpeedButton(AParent, QString::fromLatin1(AName), ACaption, QRect());
        button->setAutoRaise(false);
        // Without focus the button leaves the keyboard where it was when it is clicked, for
        // example in the score.
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(button, &QToolButton::clicked, this, AOnClick);
        ALayout->addWidget(button);
        return button;
    };
    addButton(top, topLayout, "sbtnPanelHide", QStringLiteral("隐藏"), [this]() { OperationPanel_Show(false); });
    // The caption names the side a click leads to, not the present one: the panel starts at the
    // left, so it reads "右侧". The two move methods look the button up by this name to change the
    // text.
    addButton(top, topLayout, "sbtnPanelMoveToAnotherSide", QStringLiteral("右侧"),
              [this]() { OperationPanel_MoveToAnotherSide(); });
    addButton(top, topLayout, "sbtnPanelToggleToOperatingInstruction", QStringLiteral("操作指南"),
              [this]() { OperationPanel_ToggleToOperatingInstruction(); });
    addButton(top, topLayout, "sbtnPanelToggleToHealthCheckup", QStringLiteral("健康体检"),
              [this]() { OperationPanel_ToggleToHealthCheckup(); });
    addButton(top, topLayout, "sbtnPanelToggleToVirtualKB", QStringLiteral("虚拟键盘"),
              [this]() { OperationPanel_ToggleToVirtualKB(); });
    layout->addWidget(top);

    auto* group = new QWidget(body);
    // OperationPanel_Expand finds the group by this name to reach its layout. If the two strings
    // differ, the pages still fold but their stretch factors are no longer set.
    group->setObjectName(QStringLiteral("Panel_CategoryPanelGroup"));
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->setContentsMargins(0, 0, 0, 0);
    groupLayout->setSpacing(2);
    const auto addPage = [group, groupLayout](const char* AName, const QString& ACaption)
    {
        auto* page = new TZvk4CategoryPanel(ACaption, group);
        page->setObjectName(QString::fromLatin1(AName));
        // The page's content gets its layout here, before the CreateSubPanel methods run: they
        // call AParent->layout()->addWidget without testing for null.
        auto* content = new QVBoxLayout(page->Content());
        content->setContentsMargins(0, 0, 0, 0);
        content->setSpacing(2);
        groupLayout->addWidget(page);
        return page;
    };
    FCategoryPanel_OperatingInstruction = addPage("Panel_CategoryPanel_OperatingInstruction", QStringLiteral("操作指南"));
    FCategoryPanel_HealthCheckup = addPage("Panel_CategoryPanel_HealthCheckup", QStringLiteral("健康体检"));
    FCategoryPanel_VirtualKB = addPage("Panel_CategoryPanel_VirtualKB", QStringLiteral("虚拟键盘"));
    // Takes the room no expanded page takes.
    groupLayout->addStretch(1);
    // Only the group stretches, so the button row keeps its natural height when the window grows.
    layout->addWidget(group, 1);
    dock->setWidget(body);

    // A page unfolded by its bar folds the other two. A page folded by its bar passes null, which
    // folds nothing else and just shares out the height again.
    connect(FCategoryPanel_OperatingInstruction, &TZvk4CategoryPanel::Toggled, this, [this](bool bExpanded) {
        if (bExpanded)
            Panel_CategoryPanel_OperatingInstructionExpand();
        else
            OperationPanel_Expand(nullptr);
    });
    // Unfolded by its bar, the health page shows the findings of the document as it is now.
    connect(FCategoryPanel_HealthCheckup, &TZvk4CategoryPanel::Toggled, this, [this](bool bExpanded) {
        if (bExpanded)
            OperationPanel_ToggleToHealthCheckup();
        else
            OperationPanel_Expand(nullptr);
    });
    connect(FCategoryPanel_VirtualKB, &TZvk4CategoryPanel::Toggled, this, [this](bool bExpanded) {
        if (bExpanded)
            Panel_CategoryPanel_VirtualKBExpand();
        else
            OperationPanel_Expand(nullptr);
    });

    // All three forms are made before the width is fixed, since that width is computed from the
    // keyboard form's size hint. With a hint of 420 the panel is 428 wide; with a hint of 250 the
    // sum, 258, is below the least width and 300 is used.
    OperationPanel_CreateSubPanel_OperatingInstruction(FCategoryPanel_OperatingInstruction->Content());
    OperationPanel_CreateSubPanel_HealthCheckup(FCategoryPanel_HealthCheckup->Content());
    OperationPanel_CreateSubPanel_VirtualKB(FCategoryPanel_VirtualKB->Content());
    // One width for every page, the keyboard's, so the score keeps its room whichever page is open.
    body->setFixedWidth(std::max(cOperationPanelMinWidth, FVirtualKBForm->sizeHint().width() + 8));

    addDockWidget(Qt::LeftDockWidgetArea, dock);
    FbOperationPanelRight = false;
    // Opens the first page and folds the other two, which also gives the layout its first valid
    // stretch factors. The group must already hang under the dock, or the lookup by name would
    // find nothing.
    Panel_CategoryPanel_OperatingInstructionExpand();
    UpdateToolWindowChecks();
}

void TFormZvk4Main::OperationPanel_CreateSubPanel_OperatingInstruction(QWidget* AParent)
{
    FOperatingInstructionForm = new TZvk4FormOperatingInstruction(AParent);
    // The form is turned from a possible window of its own into a plain child, so it can sit in
    // the page's layout.
    FOperatingInstructionForm->setWindowFlags(Qt::Widget);
    FOperatingInstructionForm->setMinimumHeight(300);
    AParent->layout()->addWidget(FOperatingInstructionForm);
    // Changing the window flags can leave a widget hidden, hence the explicit show.
    // OperatingInstructionWindowVisible tests isHidden on this form, so a form left hidden would
    // also be reported as not visible.
    FOperatingInstructionForm->show();
}

void TFormZvk4Main::OperationPanel_CreateSubPanel_HealthCheckup(QWidget* AParent)
{
    auto* buttons = new QWidget(AParent);
    buttons->setObjectName(QStringLiteral("Panel_HealthCheckupButtons"));
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    // Like the button maker of the top row, but without the expanding size policy: these buttons
    // keep their own width.
    const auto addButton = [this, buttons, row](const char* AName, const QString& ACaption, auto AOnClick)
    {
        auto* button = new TQXSpeedButton(buttons, QString::fromLatin1(AName), ACaption, QRect());
        button->setAutoRaise(false);
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QToolButton::clicked, this, AOnClick);
        row->addWidget(button);
    };
    // HealthCheckup_Refresh is static, so the handler captures nothing and does not depend on
    // FHealthCheckupForm, which is made further down.
    addButton("sbtnPanelUpdateHealthCheckupReport", QStringLiteral("重新体检"),
              []() { TFormZvk4HealthCheckup::HealthCheckup_Refresh(); });
    addButton("sbtnPanelDocInfo", QStringLiteral("文档统计"), [this]() { Operation_ShowDocInfo(); });
    // The free space goes to the right end of the row, which keeps the two buttons together at the
    // left.
    row->addStretch(1);
    AParent->layout()->addWidget(buttons);
    FHealthCheckupForm = new TFormZvk4HealthCheckup(AParent);
    // A borderless part of the page, not a window of its own.
    FHealthCheckupForm->setWindowFlags(Qt::Widget);
    AParent->layout()->addWidget(FHealthCheckupForm);
    FHealthCheckupForm->show();
}

void TFormZvk4Main::OperationPanel_CreateSubPanel_VirtualKB(QWidget* AParent)
{
    FVirtualKBForm = new TZvk5FormVirtualKB(AParent);
    FVirtualKBForm->setWindowFlags(Qt::Widget);
    AParent->layout()->addWidget(FVirtualKBForm);
    // Shown explicitly for the same reason as the other two forms, after the change of window
    // flags.
    FVirtualKBForm->show();
}

// --- the panel ---------------------------------------------------------------------------------

QDockWidget* TFormZvk4Main::OperationPanel() const
{
    return FOperationPanel;
}

TZvk4CategoryPanel* TFormZvk4Main::OperationPanel_CategoryPanel_OperatingInstruction() const
{
    return FCategoryPanel_OperatingInstruction;
}

TZvk4CategoryPanel* TFormZvk4Main::OperationPanel_CategoryPanel_HealthCheckup() const
{
    return FCategoryPanel_HealthCheckup;
}

TZvk4CategoryPanel* TFormZvk4Main::OperationPanel_CategoryPanel_VirtualKB() const
{
    return FCategoryPanel_VirtualKB;
}

QToolButton* TFormZvk4Main::OperationPanel_Button(const QString& AName) const
{
    // The search goes through all levels below the dock, so it reaches the buttons of the top row
    // as well as those inside the health page. The result is null when the panel does not exist
    // yet or no tool button has that name; callers must test it.
    return FOperationPanel ? FOperationPanel->findChild<QToolButton*>(AName) : nullptr;
}

TZvk4FormOperatingInstruction* TFormZvk4Main::OperatingInstructionForm() const
{
    return FOperatingInstructionForm;
}

TFormZvk4HealthCheckup* TFormZvk4Main::HealthCheckupForm() const
{
    return FHealthCheckupForm;
}

TZvk5FormVirtualKB* TFormZvk4Main::VirtualKBForm() const
{
    return FVirtualKBForm;
}

void TFormZvk4Main::OperationPanel_Show(bool bShow)
{
    if (!FOperationPanel)
        return;
    // Changes visibility alone: the page that was open stays open and is there again when the
    // panel comes back. The menu check and the tool button are set here directly, so callers need
    // not call UpdateToolWindowChecks.
    FOperationPanel->setVisible(bShow);
    SetMenuItemChecked(QStringLiteral("mnuShowOperationPanel"), bShow);
    SetToolButtonDown(QStringLiteral("tbtnShowOperationPanel"), bShow);
}

bool TFormZvk4Main::OperationPanel_IsShowing() const
{
    // Shown as part of the window, also before the window itself shows.
    return FOperationPanel && !FOperationPanel->isHidden();
}

bool TFormZvk4Main::OperationPanel_ToggleShowHide()
{
    if (!FOperationPanel)
        return false;
    OperationPanel_Show(!OperationPanel_IsShowing());
    return true;
}

void TFormZvk4Main::OperationPanel_MoveToLeftSide()
{
    if (!FOperationPanel)
        return;
    // Visibility is read before the dock is added to the other area and put back afterwards, so a
    // hidden panel changes side without appearing.
    const bool bShown = OperationPanel_IsShowing();
    addDockWidget(Qt::LeftDockWidgetArea, FOperationPanel);
    FOperationPanel->setVisible(bShown);
    FbOperationPanelRight = false;
    // Now at the left, the button offers the right side. A missing button is passed over and the
    // move still counts.
    if (QToolButton* button = OperationPanel_Button(QStringLiteral("sbtnPanelMoveToAnotherSide")))
        button->setText(QStringLiteral("右侧"));
}

void TFormZvk4Main::OperationPanel_MoveToRightSide()
{
    if (!FOperationPanel)
        return;
    // Mirror of OperationPanel_MoveToLeftSide; a change to the steps in one belongs in the other
    // too.
    const bool bShown = OperationPanel_IsShowing();
    addDockWidget(Qt::RightDockWidgetArea, FOperationPanel);
    FOperationPanel->setVisible(bShown);
    FbOperationPanelRight = true;
    if (QToolButton* button = OperationPanel_Button(QStringLiteral("sbtnPanelMoveToAnotherSide")))
        button->setText(QStringLiteral("左侧"));
}

bool TFormZvk4Main::OperationPanel_PosIsRight() const
{
    // Asks the window's dock layout itself, not FbOperationPanelRight, so the answer matches what
    // is on the screen. Without a panel it is false, the same as at the left.
    return FOperationPanel && dockWidgetArea(FOperationPanel) == Qt::RightDockWidgetArea;
}

bool TFormZvk4Main::OperationPanel_MoveToAnotherSide()
{
    if (!FOperationPanel)
        return false;
    if (OperationPanel_PosIsRight())
        OperationPanel_MoveToLeftSide();
    else
        OperationPanel_MoveToRightSide();
    return true;
}

// With a page given, that page unfolds and the others fold; with null the pages stay as they are
// and only the stretch factors are worked out again. With the health page open the factors become
// 0, 1, 0 for the pages and 0 for the filler at the end. With no page open they are 0, 0, 0 and 1,
// so the folded bars gather at the top.
void TFormZvk4Main::OperationPanel_Expand(TZvk4CategoryPanel* APanel)
{
    // One page expanded at a time; the expanded one takes the panel's height.
    const QWidget* group =
        FOperationPanel ? FOperationPanel->findChild<QWidget*>(QStringLiteral("Panel_CategoryPanelGroup")) : nullptr;
    auto* layout = group ? qobject_cast<QBoxLayout*>(group->layout()) : nullptr;
    bool bAnyExpanded = false;
    for (TZvk4CategoryPanel* page : {FCategoryPanel_OperatingInstruction.data(), FCategoryPanel_HealthCheckup.data(),
                                     FCategoryPanel_VirtualKB.data()})
    {
        // A page pointer may be null, for instance before the panel is built; such a page is
        // skipped.
        if (!page)
            continue;
        if (APanel)
            CategoryPanel_SetCollapsed(page, page != APanel);
        // The state is read back after the folding above, so the factors describe the pages as
        // they now are, also in the null case.
        bAnyExpanded = bAnyExpanded || page->Expanded();
        if (layout)
            layout->setStretchFactor(page, page->Expanded() ? 1 : 0);
    }
    // The last item of the layout is the filler added after the pages in OperationPanel_CreateHMI.
    // Anything appended behind it would receive this factor instead.
    if (layout)
        layout->setStretch(layout->count() - 1, bAnyExpanded ? 0 : 1);
}

void TFormZvk4Main::Panel_CategoryPanel_OperatingInstructionExpand()
{
    OperationPanel_Expand(FCategoryPanel_OperatingInstruction);
}

void TFormZvk4Main::Panel_CategoryPanel_HealthCheckupExpand()
{
    OperationPanel_Expand(FCategoryPanel_HealthCheckup);
}

void TFormZvk4Main::Panel_CategoryPanel_VirtualKBExpand()
{
    OperationPanel_Expand(FCategoryPanel_VirtualKB);
}

void TFormZvk4Main::OperationPanel_ToggleToOperatingInstruction()
{
    Panel_CategoryPanel_OperatingInstructionExpand();
}

void TFormZvk4Main::OperationPanel_ToggleToHealthCheckup()
{
    Panel_CategoryPanel_HealthCheckupExpand();
    // While the page is folded, ToolWindows_DocumentChanged skips the check, so the findings may
    // be older than the document. Opening the page therefore always runs it again.
    TFormZvk4HealthCheckup::HealthCheckup_Refresh();
}

void TFormZvk4Main::OperationPanel_ToggleToVirtualKB()
{
    Panel_CategoryPanel_VirtualKBExpand();
}

bool TFormZvk4Main::OperationPanel_TabIsHealthCheckup() const
{
    // Tells whether the page is unfolded, not whether it can be seen: with the whole panel hidden
    // the answer can still be true. ToolWindows_DocumentChanged relies on that to keep the
    // findings current for when the panel returns.
    return FCategoryPanel_HealthCheckup && FCategoryPanel_HealthCheckup->Expanded();
}

bool TFormZvk4Main::OperatingInstructionWindowVisible() const
{
    return OperationPanel_IsShowing() && FOperatingInstructionForm && !FOperatingInstructionForm->isHidden();
}

// --- the tool windows ----------------------------------------------------------------------------

bool TFormZvk4Main::FloatToolWindowVisible() const
{
    return FFloatToolForm && FFloatToolForm->isVisible();
}

bool TFormZvk4Main::TaoDiToolWindowVisible() const
{
    return FTaoDiToolForm && FTaoDiToolForm->isVisible();
}

bool TFormZvk4Main::ShouFengQinToolWindowVisible() const
{
    return FShouFengQinToolForm && FShouFengQinToolForm->isVisible();
}

void TFormZvk4Main::ShowFloatToolWindow(bool bShow)
{
    // Sets the window and its tool button but not the menu check, which Operation_ShowFloatTool
    // adds. Commands should therefore go through that method.
    if (!FFloatToolForm)
        return;
    if (!bShow)
    {
        FFloatToolForm->hide();
        SetToolButtonDown(QStringLiteral("tbtnShowFloatTool"), false);
        return;
    }
    if (!FbFloatToolPlaced)
    {
        // First shown without a stored place: at the top right of the score.
        FbFloatToolPlaced = true;
        // The size is settled first, because both the position and the screen test below use the
        // tool's width and height.
        FFloatToolForm->adjustSize();
        // The tool is a top-level window and is moved in screen coordinates, so the central
        // widget's corner is translated to them first.
        const QRect area(centralWidget()->mapToGlobal(QPoint(0, 0)), centralWidget()->size());
        // The tool keeps 40 pixels from the right and top edges. With the central widget at (100,
        // 120) and 1000 wide, area.right() is 1099, so a tool 200 wide goes to (859, 160).
        const QPoint at(area.right() - FFloatToolForm->width() - 40, area.top() + 40);
        // If that place is not wholly on the screen, the tool is not moved. FbFloatToolPlaced is
        // set all the same, so this is tried once and later shows leave the tool where the user
        // put it.
        if (WhollyOnScreen(QRect(at, FFloatToolForm->size())))
            FFloatToolForm->move(at);
    }
    FFloatToolForm->show();
    FFloatToolForm->raise();
    SetToolButtonDown(QStringLiteral("tbtnShowFloatTool"), true);
    // Comes after show(), because FloatTool_FollowEditMode returns at once while the tool is
    // hidden. The page of a hidden tool can thus lag behind the edit mode until this call.
    FloatTool_FollowEditMode();
}

bool TFormZvk4Main::Operation_ShowFloatTool(bool bShow)
{
    if (!FFloatToolForm)
        return false;
    ShowFloatToolWindow(bShow);
    SetMenuItemChecked(QStringLiteral("mnuShowFloatToolWindow"), bShow);
    // True means that the command was carried out, also when it hid the tool; false means that
    // there is no tool window.
    return true;
}

bool TFormZvk4Main::Operation_ToggleFloatTool()
{
    return Operation_ShowFloatTool(!FloatToolWindowVisible());
}

void TFormZvk4Main::FloatTool_FollowEditMode()
{
    if (!FloatToolWindowVisible())
        return;
    // The edit mode's number is used as the page index, so the order of the pages has to follow
    // the order of the modes. Values outside 0 to 3 go to the nearest end: 5 would select page 3.
    FFloatToolForm->PageControlEditMode()->setCurrentIndex(std::clamp(int(FEditMode), 0, 3));
}

void TFormZvk4Main::ShowTaoDiToolWindow(bool bShow)
{
    if (!FTaoDiToolForm)
        return;
    // The tool is raised only when shown. The menu check is left to Operation_ShowTaoDiTool, as
    // with the float tool.
    FTaoDiToolForm->setVisible(bShow);
    if (bShow)
        FTaoDiToolForm->raise();
}

void TFormZvk4Main::ShowShouFengQinToolWindow(bool bShow)
{
    if (!FShouFengQinToolForm)
        return;
    FShouFengQinToolForm->setVisible(bShow);
    if (bShow)
        FShouFengQinToolForm->raise();
}

bool TFormZvk4Main::Operation_ShowTaoDiTool(bool bShow)
{
    if (!FTaoDiToolForm)
        return false;
    ShowTaoDiToolWindow(bShow);
    SetMenuItemChecked(QStringLiteral("mnuShowTaoDiToolWindow"), bShow);
    return true;
}

bool TFormZvk4Main::Operation_ShouFengQin_ShowToolWindow(bool bShow)
{
    if (!FShouFengQinToolForm)
        return false;
    // Shows or hides first, then sets the menu check to the same value; a missing window leaves
    // the check untouched.
    ShowShouFengQinToolWindow(bShow);
    SetMenuItemChecked(QStringLiteral("mnuShowShouFengQinTool"), bShow);
    return true;
}

bool TFormZvk4Main::Operation_ToggleTaoDiTool()
{
    return Operation_ShowTaoDiTool(!TaoDiToolWindowVisible());
}

bool TFormZvk4Main::Operation_ToggleShouFengQinTool()
{
    return Operation_ShouFengQin_ShowToolWindow(!ShouFengQinToolWindowVisible());
}

bool TFormZvk4Main::Operation_ToggleShowAdjustAWFloatWindow()
{
    if (FEditMode != emLayout)
        return false;
    TrecZvk4References& refs = References_Current();
    refs.bShowAdjustAWFloatWindow = !refs.bShowAdjustAWFloatWindow;
    return Operation_SetAdjustAWFloatWindowVisible(refs.bShowAdjustAWFloatWindow);
}

bool TFormZvk4Main::Operation_SetAdjustAWFloatWindowVisible(bool)
{
    return false;
}

// --- commands ------------------------------------------------------------------------------------

bool TFormZvk4Main::Operation_HealthCheckup()
{
    if (!FOperationPanel)
        return false;
    // The two steps are separate: showing the panel does not choose a page, and opening a page
    // does not show a hidden panel.
    OperationPanel_Show(true);
    OperationPanel_ToggleToHealthCheckup();
    return true;
}

void TFormZvk4Main::OperationPanel_ShowSystemDurationError()
{
    if (!FOperationPanel)
        return;
    // Opens the health page and refreshes it, but does not bring up a hidden panel, unlike
    // Operation_HealthCheckup.
    OperationPanel_ToggleToHealthCheckup();
    if (FHealthCheckupForm && OperationPanel_IsShowing())
    {
        // Done after the refresh above. The radio group and the list receive the same index, 1, so
        // the marked choice and the findings shown agree.
        FHealthCheckupForm->rdgCheckType->SetItemIndex(1);
        FHealthCheckupForm->UpdateHMI_FromType(1);
    }
}

bool TFormZvk4Main::mnuViewPanel_FavoriteDrumPitchClick()
{
    if (!FFloatToolForm)
        return false;
    // The edit mode is set first, because showing the tool selects its page from FEditMode through
    // FloatTool_FollowEditMode. Set afterwards, the tool would open on the page of the old mode.
    Operation_SetEditMode(emStandard);
    FFloatToolForm->ShowFavoriteDrumPitchPanel();
    return Operation_ShowFloatTool(true);
}

bool TFormZvk4Main::mnuViewPanel_FavoriteKeysClick()
{
    if (!FFloatToolForm)
        return false;
    // Same order as for the drum pitches, with the extend mode: first the mode, then the inner
    // panel, then the window.
    Operation_SetEditMode(emExtend);
    FFloatToolForm->ShowFavoriteKeysPanel();
    return Operation_ShowFloatTool(true);
}

bool TFormZvk4Main::mnuViewVirtualKBClick()
{
    if (!FOperationPanel)
        return false;
    OperationPanel_Show(true);
    OperationPanel_ToggleToVirtualKB();
    return true;
}

bool TFormZvk4Main::mnuShowOperatingInstructionClick()
{
    if (!FOperationPanel)
        return false;
    OperationPanel_Show(true);
    OperationPanel_ToggleToOperatingInstruction();
    return true;
}

bool TFormZvk4Main::tbtnShowFloatToolClick()
{
    const QToolButton* button = ToolButton(QStringLiteral("tbtnShowFloatTool"));
    // A click has already switched a checkable button when this runs, so its checked state is the
    // state wanted. Without the button the command turns the present visibility round.
    return Operation_ShowFloatTool(button ? button->isChecked() : !FloatToolWindowVisible());
}

bool TFormZvk4Main::tbtnShowOperationPanelClick()
{
    if (!FOperationPanel)
        return false;
    const QToolButton* button = ToolButton(QStringLiteral("tbtnShowOperationPanel"));
    // As with the float tool, the button's state after the click decides, and only a missing
    // button makes this a toggle.
    OperationPanel_Show(button ? button->isChecked() : !OperationPanel_IsShowing());
    return true;
}

// --- the window's life ---------------------------------------------------------------------------

void TFormZvk4Main::ToolWindows_FirstActivation()
{
    const TrecZvk4ApplicationOptions_WindowsPosAndSize& state = ApplicationOptions_Current().General.LastWindowsState;
    // Without the option to keep the last state, the panel starts shown at the left. With it, both
    // values come from the options; a panel stored as hidden stays hidden while it is moved, since
    // the move methods put the visibility back.
    if (state.bKeepLastWindowPosAndSizeWhenStartup)
    {
        OperationPanel_Show(state.LastStatus_MainForm.bShowPanel);
        if (state.LastStatus_MainForm.bPanelPosIsRight)
            OperationPanel_MoveToRightSide();
        else
            OperationPanel_MoveToLeftSide();
    }
    else
    {
        OperationPanel_Show(true);
        OperationPanel_MoveToLeftSide();
    }
    OperationPanel_ToggleToOperatingInstruction();
    // The palette shows by default and stays hidden in just one case: the last state is kept and
    // the palette was stored as hidden.
    Operation_ShowFloatTool(!state.bKeepLastWindowPosAndSizeWhenStartup || state.LastStatus_FloatToolForm.bShow);
    // The keys stay with the window (and its score), not with the palette.
    if (isVisible())
        activateWindow();
}

void TFormZvk4Main::SaveWindowPosAndSize_ToolWindows()
{
    // The reference leads into the current options, so the assignments below change them directly;
    // nothing is written to a file here.
    TrecZvk4ApplicationOptions_WindowsPosAndSize& state = ApplicationOptions_Current().General.LastWindowsState;
    // Without a panel, or further down without a float tool, the values stored earlier are left as
    // they were.
    if (FOperationPanel)
    {
        state.LastStatus_MainForm.bShowPanel = OperationPanel_IsShowing();
        state.LastStatus_MainForm.bPanelPosIsRight = OperationPanel_PosIsRight();
        state.LastStatus_MainForm.bToggleToHealthCheck = OperationPanel_TabIsHealthCheckup();
    }
    if (FFloatToolForm)
    {
        state.LastStatus_FloatToolForm.bShow = FloatToolWindowVisible();
        // x() and y() of a top-level window include its frame, as move() does. The pair can
        // therefore be stored and restored without the tool drifting by the height of its title
        // bar.
        state.LastStatus_FloatToolForm.Pos.X = FFloatToolForm->x();
        state.LastStatus_FloatToolForm.Pos.Y = FFloatToolForm->y();
    }
}

void TFormZvk4Main::RestoreWindowPosAndSize_FloatToolForm()
{
    if (!FFloatToolForm)
        return;
    const TrecZvk4ApplicationOptions_LastStatus_FloatToolForm& state =
        ApplicationOptions_Current().General.LastWindowsState.LastStatus_FloatToolForm;
    // A stored place that does not lie wholly on the screen is ignored.
    if (state.Pos.IsStored() && WhollyOnScreen(QRect(QPoint(state.Pos.X, state.Pos.Y), FFloatToolForm->size())))
    {
        // Marks the tool as placed, so that ShowFloatToolWindow does not replace this position
        // with its default one. When the stored place is ignored the flag is left alone, and a
        // first show falls back to the top right of the score.
        FFloatToolForm->move(state.Pos.X, state.Pos.Y);
        FbFloatToolPlaced = true;
    }
    // Must follow the placing above: showing the tool while it is still unplaced would move it to
    // the default position.
    Operation_ShowFloatTool(state.bShow);
}

void TFormZvk4Main::ToolWindows_DocumentChanged()
{
    // The palette's buttons are brought up to date even while it is hidden, so they are right as
    // soon as it is shown.
    if (FFloatToolForm)
        FFloatToolForm->UpdateExtendSymbolButtons_External();
    // The full check runs only while its page is open (shown now or with the panel).
    if (OperationPanel_TabIsHealthCheckup())
        TFormZvk4HealthCheckup::HealthCheckup_Refresh();
}

void TFormZvk4Main::UpdateToolWindowChecks()
{
    // Every check is taken from the present state, not from the caller, so this may be called at
    // any time and as often as needed. Items and buttons that are not found are passed over by the
    // two setters.
    SetMenuItemChecked(QStringLiteral("mnuShowOperationPanel"), OperationPanel_IsShowing());
    SetToolButtonDown(QStringLiteral("tbtnShowOperationPanel"), OperationPanel_IsShowing());
    SetMenuItemChecked(QStringLiteral("mnuShowFloatToolWindow"), FloatToolWindowVisible());
    SetToolButtonDown(QStringLiteral("tbtnShowFloatTool"), FloatToolWindowVisible());
    SetMenuItemChecked(QStringLiteral("mnuShowTaoDiToolWindow"), TaoDiToolWindowVisible());
    SetMenuItemChecked(QStringLiteral("mnuShowShouFengQinTool"), ShouFengQinToolWindowVisible());
}

void TFormZvk4Main::SetToolButtonDown(const QString& AName, bool bDown)
{
    // A button built from the table is down through its action.
    QToolButton* button = ToolButton(AName);
    if (!button)
        return;
    // setChecked emits toggled but neither triggered nor clicked, so bringing the button into line
    // does not run a command that is bound to the click.
    if (button->defaultAction())
        button->defaultAction()->setChecked(bDown);
    button->setChecked(bDown);
}

void TFormZvk4Main::SetMenuItemChecked(const QString& AName, bool bChecked)
{
    // A name without a menu item is ignored, so the callers need not know whether the menu holds
    // it.
    if (QAction* item = MenuItem(AName))
        item->setChecked(bChecked);
}
