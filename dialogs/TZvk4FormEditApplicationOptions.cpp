/*
 * Edits the whole set of program options in a dialog of nine tabs. SetHMIFromInfo stores the
 * options in tmpApplicationOptions, the working copy, and FillControls shows them; ReadControls
 * goes the other way on OK. Settings edited in sub-dialogs have no control of their own: they wait
 * in F members or go straight into the working copy. ExecuteEditApplicationOptions hands the
 * caller's record over as a copy and writes it back after OK. An option with a control needs
 * matching lines in the tab builder, FillControls and ReadControls.
 */
#include "dialogs/TZvk4FormEditApplicationOptions.h"

#include "dialogs/TFormEditEmfOptions.h"
#include "dialogs/TFormSetColorForHighlightedMode.h"
#include "dialogs/TFormZvk5EditPageNumber.h"
#include "dialogs/TFormZvk6EditAnyImage.h"
#include "dialogs/TFormZvk6EditBackImage.h"
#include "dialogs/TFormZvk6EditSignMarker.h"
#include "dialogs/TFormZvk6EditWaterMarker.h"
#include "dialogs/TZvk4FormSelectFormatAndResForExportImage.h"
#include "dialogs/ZvkOptionGroupDialogs.h"
#include "foundation/TQXGDIPlusCommon.h"
#include "foundation/TQXMyUtilsVCL.h"
#include "foundation/ZvkProgramFolders.h"
#include "ui/IZvk4DialogHost.h"
#include "ui/TQXColorBox.h"
#include "ui/TZvk4DialogMessages.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkDialogControls.h"
#include "ui/ZvkSelectFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace
{

// Limit for a folder path in characters. It is set on the edit boxes and applied again where a
// path is picked or read back, so a picked path of 260 characters keeps its first 250.
constexpr int cFolderMaxChars = 250;
// Limit for the page number format, applied when ReadControls stores it: a text of 320 characters
// loses its last 20.
constexpr int cPageNumberTextMax = 300;

// One colour scheme. ApplyScheme hands the five colours out by position, so their order here and
// the order of the boxes there have to change together.
struct TScheme
{
    const char* Caption;
    std::array<TColor, 5> Colors; // $BBGGRR: background, melody, song name, title, lyrics
};

// The position in this table is the scheme number used by the menu and by SchemeColors. Blue is
// the highest byte, so 0x800000, the background of the sixth scheme, is a dark blue and not a dark
// red.
const TScheme cSchemes[TZvk4FormEditApplicationOptions::SchemeCount] = {
    {"方案1-白底黑字", {0xFFFFFF, 0x000000, 0x000000, 0x000000, 0x000000}},
    {"方案2-奶白底黑字", {0xF0FBFF, 0x000000, 0x800000, 0x808080, 0x808000}},
    {"方案3-浅绿底黑字", {0xC0DCC0, 0x000000, 0x800000, 0x808000, 0x808000}},
    {"方案4-浅蓝底黑字", {0xF0CAA6, 0x000000, 0x800000, 0x808000, 0x808000}},
    {"方案5-青色底白字", {0x808000, 0xF0FBFF, 0xFFFF00, 0xF0CAA6, 0xC0DCC0}},
    {"方案6-深蓝底白字", {0x800000, 0xF0FBFF, 0xF0CAA6, 0xC0C0C0, 0xC0DCC0}},
    {"方案7-墨绿底白字", {0x404000, 0xF0FBFF, 0xF0CAA6, 0x808000, 0xC0DCC0}},
    {"方案8-黑底白字", {0x000000, 0xF0FBFF, 0xC0DCC0, 0xC0C0C0, 0xF0CAA6}},
};

// The combo texts are narrow literals holding Chinese characters, so they are decoded as UTF-8
// here; reading them as Latin-1 would garble them.
QStringList Texts(std::initializer_list<const char*> AItems)
{
    QStringList list;
    for (const char* item : AItems)
        list << QString::fromUtf8(item);
    return list;
}

// Each page is appended at the end, so the order of the calls decides the tab's index, which is
// also what AInitTabIndex refers to.
QWidget* NewTab(QTabWidget* ATabs, const QString& AName, const QString& ACaption)
{
    auto* page = new QWidget(ATabs);
    page->setObjectName(AName);
    ATabs->addTab(page, ACaption);
    return page;
}

// For most combos here the item's position is itself the stored value, so inserting or reordering
// items changes the meaning of options already saved.
QComboBox* NewCombo(QWidget* AParent, const QString& AName, const QStringList& AItems)
{
    auto* combo = new QComboBox(AParent);
    combo->setObjectName(AName);
    combo->addItems(AItems);
    return combo;
}

// A caption and its combo box on one grid row.
QComboBox* AddComboRow(QWidget* AParent, QGridLayout* AGrid, int ARow, const QString& AName, const QString& ACaption,
                       const QStringList& AItems)
{
    // The combo is created before its caption because MakeLabelFor needs the control the label
    // belongs to.
    QComboBox* combo = NewCombo(AParent, AName, AItems);
    AGrid->addWidget(MakeLabelFor(AParent, combo, ACaption), ARow, 0);
    AGrid->addWidget(combo, ARow, 1);
    return combo;
}

QCheckBox* AddCheck(QWidget* AParent, QBoxLayout* ALayout, const QString& AName, const QString& ACaption)
{
    auto* check = MakeCaptioned<QCheckBox>(AParent, AName, ACaption);
    ALayout->addWidget(check);
    return check;
}

// The colour boxes: the custom item, the standard and extended colours and the nine presets.
TQXColorBox* NewColorBox(QWidget* AParent, const QString& AName)
{
    auto* box = new TQXColorBox(AParent, false, true, 0);
    box->setObjectName(AName);
    TQXMyUtilsVCL::ColorBox_AddItems_1(box);
    return box;
}

void SetBoxColor(TQXColorBox* ABox, TGPColor AColor)
{
    // A TColor in $BBGGRR form has no room for the alpha of a TGPColor, so a box shows red, green
    // and blue alone. The chord name background therefore keeps its alpha apart, in a spin box.
    ABox->MySetColor(false, TQXGDIPlusCommon::GPColorToVCLColor(AColor));
}

TGPColor BoxColor(const TQXColorBox* ABox)
{
    // MyGetColor also answers through this flag; the answer is not used, just the colour it
    // returns.
    bool bAuto = false;
    return TQXGDIPlusCommon::VCLColorToGPColor(ABox->MyGetColor(bAuto));
}

void SetCheck(QCheckBox* ABox, bool AValue)
{
    TQXMyUtilsVCL::CheckBox_SetChecked(ABox, AValue);
}

void SetIndex(QComboBox* ACombo, int AIndex)
{
    TQXMyUtilsVCL::ComboBox_SetItemIndex(ACombo, AIndex);
}

} // namespace

// --- texts --------------------------------------------------------------------------------------

QStringList TZvk4FormEditApplicationOptions::SchemeCaptions()
{
    QStringList captions;
    for (const TScheme& s : cSchemes)
        captions << QString::fromUtf8(s.Caption);
    return captions;
}

std::array<TColor, 5> TZvk4FormEditApplicationOptions::SchemeColors(int AScheme)
{
    // A number outside the table is pulled to the nearest end instead of reading past it: -1 gives
    // the first scheme, 9 gives the last one at index 7.
    return cSchemes[std::clamp(AScheme, 0, SchemeCount - 1)].Colors;
}

QString TZvk4FormEditApplicationOptions::ColorWarning(int ACheckError)
{
    // Codes other than 2 and 3 give an empty text, which OkClick takes as nothing to show.
    switch (ACheckError)
    {
    case 2: return QStringLiteral("警告：前景色和背景色完全一样，可能导致看不到旋律音符.");
    case 3:
        return QStringLiteral("警告：前景色和背景色都是白色，可能导致看不到旋律音符.\r\n\r\n"
                              "注：背景色可以设成任意颜色，无须借助背景图片。");
    default: return QString();
    }
}

QString TZvk4FormEditApplicationOptions::NeedRebootMessage()
{
    return QStringLiteral("注意：某些重要参数已被修改，\r\n需要重启本软件才能生效！");
}

// --- building -----------------------------------------------------------------------------------

TZvk4FormEditApplicationOptions::TZvk4FormEditApplicationOptions(QWidget* AParent, int AInitTabIndex)
    : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("程序选项"));
    auto* layout = new QVBoxLayout(this);
    FTabs = new QTabWidget(this);
    FTabs->setObjectName(QStringLiteral("PageControl1"));
    // All nine tabs in view.
    FTabs->setUsesScrollButtons(false);
    layout->addWidget(FTabs);

    // These calls fix the tab indexes: general 0, the two page tabs 1 and 2, layout 3 and 4, file
    // locations 5, playback and export 6. BuildOtherTabs adds two tabs, 7 and 8. Callers pass such
    // an index as AInitTabIndex, so a new tab in the middle shifts the ones after it.
    BuildGeneralTab();
    BuildColorTab();
    BuildDecorationTab();
    BuildLayoutTab1();
    BuildLayoutTab2();
    BuildFileLocationTab();
    BuildPlayExportTab();
    BuildOtherTabs();

    auto* row = new QHBoxLayout;
    btnSetToDefault = MakeButton(this, QStringLiteral("btnSetToDefault"), QStringLiteral("恢复缺省"));
    // Works on the working copy and the controls, so Cancel still leaves the caller's options as
    // they were.
    connect(btnSetToDefault, &QPushButton::clicked, this, [this] { SetToDefaultClick(); });
    row->addWidget(btnSetToDefault);
    row->addStretch();
    btnOK = MakeButton(this, QStringLiteral("btnOK"), QStringLiteral("确定"));
    btnOK->setDefault(true);
    // OK does not go straight to accept(): OkClick first reads the controls and may show a colour
    // warning.
    connect(btnOK, &QPushButton::clicked, this, [this] { OkClick(); });
    btnCancel = MakeButton(this, QStringLiteral("btnCancel"), QStringLiteral("取消"));
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(btnOK);
    row->addWidget(btnCancel);
    layout->addLayout(row);

    // The first tab is the fallback: an index such as -1 or 9 fails the test below and leaves it
    // in front.
    FTabs->setCurrentIndex(0);
    if (AInitTabIndex >= 0 && AInitTabIndex < FTabs->count())
        FTabs->setCurrentIndex(AInitTabIndex);
}

void TZvk4FormEditApplicationOptions::BuildGeneralTab()
{
    QWidget* page = NewTab(FTabs, QStringLiteral("tsGeneral"), QStringLiteral("常规"));
    auto* column = new QVBoxLayout(page);
    auto* grid = new QGridLayout;
    // The item's position is stored as it is in ImeModeWhenStartup.Value, so "Close" is saved as
    // 2.
    cbbImeMode = AddComboRow(page, grid, 0, QStringLiteral("cbbImeMode"), QStringLiteral("启动时的输入法模式："),
                             Texts({"Ignore", "DontCare", "Close", "Alpha", "Disable", "Open", "SAlpha", "NoFarEast"}));
    // The position is cast to TZvk4ViewScaleLevel, so the texts have to follow the order of that
    // enum; "100%" stands for level 3.
    cbbViewScale = AddComboRow(page, grid, 1, QStringLiteral("cbbViewScale"), QStringLiteral("启动时的缩放比例："),
                               Texts({"25%", "50%", "75%", "100%", "150%", "200%", "500%"}));
    cbbOperationHint =
        AddComboRow(page, grid, 2, QStringLiteral("cbbOperationHint"), QStringLiteral("操作提示："),
                    Texts({"保持现状", "全是缺省值", "全是\"始终显示\"", "全是“只有一次”", "全是\"不再显示\""}));
    // The empty third column takes the spare width, so the combos stay at their natural size
    // beside their captions.
    grid->setColumnStretch(2, 1);
    column->addLayout(grid);
    cbShowHint = AddCheck(page, column, QStringLiteral("cbShowHint"), QStringLiteral("显示按钮提示"));
    cbKeepLastWindowPosAndSizeWhenStartup =
        AddCheck(page, column, QStringLiteral("cbKeepLastWindowPosAndSizeWhenStartup"),
                 QStringLiteral("启动时恢复窗口位置和大小"));
    cbShowStartWorkWindowWhenStartup = AddCheck(page, column, QStringLiteral("cbShowStartWorkWindowWhenStartup"),
                                                QStringLiteral("启动时显示开始工作窗口"));
    cbHideAuxInfoWhenStartup =
        AddCheck(page, column, QStringLiteral("cbHideAuxInfoWhenStartup"), QStringLiteral("启动时隐藏辅助信息"));
    cbWarningWhenLongTimeNoSave = AddCheck(page, column, QStringLiteral("cbWarningWhenLongTimeNoSave"),
                                           QStringLiteral("长时间未保存弹出提示"));
    column->addStretch();
}

void TZvk4FormEditApplicationOptions::BuildColorTab()
{
    // The upper group holds the colours of the normal mode and the lower one the multicolour mode;
    // both belong to the same Page.Color record.
    QWidget* page = NewTab(FTabs, QStringLiteral("tsColor"), QStringLiteral("页面1"));
    auto* column = new QVBoxLayout(page);

    auto* gbColor = MakeGroup(page, QStringLiteral("gbColor"), QStringLiteral("颜色"), QRect());
    auto* grid = new QGridLayout(gbColor);
    // The table holds the addresses of the member pointers, so the loop can create each box and
    // store it in its member. FillColorControls and ReadNormalColors use those members later, so
    // the tab has to be built before either runs.
    const struct
    {
        TQXColorBox** Box;
        const char* Name;
        const char* Caption;
    } boxes[] = {
        {&ColorBox_BackGnd, "ColorBox_BackGnd", "背景："},
        {&ColorBox_Melody, "ColorBox_Melody", "旋律："},
        {&ColorBox_SongName, "ColorBox_SongName", "曲名："},
        {&ColorBoxTitleBlockOther, "ColorBoxTitleBlockOther", "标题："},
        {&ColorBox_Lyrics, "ColorBox_Lyrics", "歌词："},
    };
    int row = 0;
    for (const auto& b : boxes)
    {
        *b.Box = NewColorBox(gbColor, QString::fromLatin1(b.Name));
        grid->addWidget(MakeLabelFor(gbColor, *b.Box, QString::fromUtf8(b.Caption)), row, 0);
        grid->addWidget(*b.Box, row, 1);
        ++row;
    }
    auto* buttons = new QVBoxLayout;
    sbtnColorScheme = MakeButton(gbColor, QStringLiteral("sbtnColorScheme"), QStringLiteral("方案"));
    pmColorScheme = new QMenu(this);
    pmColorScheme->setObjectName(QStringLiteral("pmColorScheme"));
    for (int i = 0; i < SchemeCount; ++i)
    {
        // The menu has one entry for each scheme, in table order. The index is captured by value,
        // as the loop variable no longer exists when an entry is chosen.
        QAction* item = pmColorScheme->addAction(QString::fromUtf8(cSchemes[i].Caption));
        item->setData(i);
        connect(item, &QAction::triggered, this, [this, i] { ApplyScheme(i); });
    }
    sbtnColorScheme->setMenu(pmColorScheme);
    sbtnApplyColor = MakeButton(gbColor, QStringLiteral("sbtnApplyColor"), QStringLiteral("应用"));
    // Qt emits customContextMenuRequested just under this policy. With it, a right click on the
    // apply button opens the same scheme menu that the scheme button drops down.
    sbtnApplyColor->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(sbtnApplyColor, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& APos) { pmColorScheme->popup(sbtnApplyColor->mapToGlobal(APos)); });
    connect(sbtnApplyColor, &QPushButton::clicked, this, [this] { ApplyColorClick(); });
    sbtnRestoreDefaultColor =
        MakeButton(gbColor, QStringLiteral("sbtnRestoreDefaultColor"), QStringLiteral("恢复到默认颜色"));
    connect(sbtnRestoreDefaultColor, &QPushButton::clicked, this, [this] { RestoreDefaultColorClick(); });
    buttons->addWidget(sbtnColorScheme);
    buttons->addWidget(sbtnApplyColor);
    buttons->addWidget(sbtnRestoreDefaultColor);
    buttons->addStretch();
    // After the loop row is 5, so the button column runs beside all five colour rows.
    grid->addLayout(buttons, 0, 2, row, 1);
    grid->setColumnStretch(1, 1);
    column->addWidget(gbColor);

    auto* gbHighlighted = MakeGroup(page, QStringLiteral("gbHighlightedMode"), QStringLiteral("多彩模式"), QRect());
    auto* hgrid = new QGridLayout(gbHighlighted);
    cbbHighlightedModeGroup = AddComboRow(gbHighlighted, hgrid, 0, QStringLiteral("cbbHighlightedModeGroup"),
                                          QStringLiteral("方案："), Texts({"碧海蓝天", "绿水青山", "粉色佳人", "浓妆艳抹"}));
    // The activated signal comes from a choice by the user, not from setCurrentIndex, so filling
    // the dialog does not run this. The choice goes into the working copy at once, and then index
    // and gradient are shown as the options report them for the new group.
    connect(cbbHighlightedModeGroup, &QComboBox::activated, this, [this](int AIndex) {
        tmpApplicationOptions.Page.Color.HighlightedMode_SetGroupIndex(AIndex);
        TZvk4HMICommon::FillQuietly(this, [this] {
            const TrecZvk4ApplicationOptions_Page_Color& color = tmpApplicationOptions.Page.Color;
            SetIndex(cbbHighlightedModeGroup, color.HighlightedMode_GetGourpIndex());
            SetCheck(cbHighlightMode_BackGndIsGradientFill, color.HighlightedMode_GetBackGndIsGradientFill());
        });
    });
    sbtnSetColorGroupForHighlightedMode =
        MakeButton(gbHighlighted, QStringLiteral("sbtnSetColorGroupForHighlightedMode"), QStringLiteral("修改配色"));
    connect(sbtnSetColorGroupForHighlightedMode, &QPushButton::clicked, this, [this] { SetColorGroupClick(); });
    hgrid->addWidget(sbtnSetColorGroupForHighlightedMode, 0, 2);
    cbHighlightMode_BackGndIsGradientFill = MakeCaptioned<QCheckBox>(
        gbHighlighted, QStringLiteral("cbHighlightMode_BackGndIsGradientFill"), QStringLiteral("背景渐变"));
    hgrid->addWidget(cbHighlightMode_BackGndIsGradientFill, 1, 0, 1, 3);
    hgrid->setColumnStretch(1, 1);
    column->addWidget(gbHighlighted);
    column->addStretch();
}

void TZvk4FormEditApplicationOptions::BuildDecorationTab()
{
    QWidget* page = NewTab(FTabs, QStringLiteral("tsDecoration"), QStringLiteral("页面2"));
    auto* column = new QVBoxLayout(page);
    auto* grid = new QGridLayout;
    // Each row ties a check box to the button that opens the matching sub-dialog. The check box
    // decides whether the item is enabled; the handler named last edits the rest of its settings.
    const struct
    {
        QCheckBox** Check;
        const char* CheckName;
        const char* CheckCaption;
        QPushButton** Button;
        const char* ButtonName;
        const char* ButtonCaption;
        void (TZvk4FormEditApplicationOptions::*Click)();
    } rows[] = {
        {&cbEnablePageNumber, "cbEnablePageNumber", "插入页码", &sbtnEditPageNumber, "sbtnEditPageNumber",
         "设置页码…", &TZvk4FormEditApplicationOptions::EditPageNumberClick},
        {&cbEnableWaterMarker, "cbEnableWaterMarker", "插入水印", &sbtnEditWaterMarker, "sbtnEditWaterMarker",
         "设置水印…", &TZvk4FormEditApplicationOptions::EditWaterMarkerClick},
        {&cbEnableSignMarker, "cbEnableSignMarker", "插入落款", &sbtnEditSignMarker, "sbtnEditSignMarker",
         "设置落款…", &TZvk4FormEditApplicationOptions::EditSignMarkerClick},
        {&cbEnableBackImage, "cbEnableBackImage", "插入背景图片", &sbtnEditBackImage, "sbtnEditBackImage",
         "设置背景图片…", &TZvk4FormEditApplicationOptions::EditBackImageClick},
        {&cbEnableAnyImage, "cbEnableAnyImage", "插入任意图片", &sbtnEditAnyImage, "sbtnEditAnyImage",
         "设置任意图片…", &TZvk4FormEditApplicationOptions::EditAnyImageClick},
    };
    int row = 0;
    for (const auto& r : rows)
    {
        *r.Check = MakeCaptioned<QCheckBox>(page, QString::fromLatin1(r.CheckName), QString::fromUtf8(r.CheckCaption));
        *r.Button = MakeButton(page, QString::fromLatin1(r.ButtonName), QString::fromUtf8(r.ButtonCaption));
        // The member function pointer is copied into the lambda because the table is local and is
        // gone before the first click.
        connect(*r.Button, &QPushButton::clicked, this, [this, click = r.Click] { (this->*click)(); });
        grid->addWidget(*r.Check, row, 0);
        grid->addWidget(*r.Button, row, 1);
        ++row;
    }
    grid->setColumnStretch(2, 1);
    column->addLayout(grid);
    column->addStretch();
}

void TZvk4FormEditApplicationOptions::BuildLayoutTab1()
{
    QWidget* page = NewTab(FTabs, QStringLiteral("tsLayout1"), QStringLiteral("排版1"));
    auto* column = new QVBoxLayout(page);
    auto* grid = new QGridLayout;
    // Saved by position through a cast to TRightDotPosType, so these three texts have to stay in
    // the order of that enum.
    cbbRightDotPos = AddComboRow(page, grid, 0, QStringLiteral("cbbRightDotPos"), QStringLiteral("附点位置："),
                                 Texts({"自动", "居中", "固定"}));
    // The position is stored in DynamicSize as a plain number: 0 to 2 are the fixed sizes, 3 to 5
    // the variable ones, each from large to small.
    cbbDynamicSize =
        AddComboRow(page, grid, 1, QStringLiteral("cbbDynamicSize"), QStringLiteral("渐强渐弱开口："),
                    Texts({"大，固定", "中，固定", "小，固定", "大，可变", "中，可变", "小，可变"}));
    grid->setColumnStretch(2, 1);
    column->addLayout(grid);
    auto* checks = new QGridLayout;
    // The loop creates the boxes from this table, but loading and saving name each one separately.
    // A new entry therefore also needs a line in FillControls and one in ReadControls.
    const struct
    {
        QCheckBox** Check;
        const char* Name;
        const char* Caption;
    } items[] = {
        {&cbUseSmallAccidental, "cbUseSmallAccidental", "缩小升降号"},
        {&cbFangZiCanEndsWithMoreTypeBarline, "cbFangZiCanEndsWithMoreTypeBarline", "允许反复起始小节线作为房子末端"},
        {&cbFangZiUseOldStyle, "cbFangZiUseOldStyle", "房子使用旧式风格"},
        {&cbFangZiAlwaysOcupy, "cbFangZiAlwaysOcupy", "房子始终占位"},
        {&cbRecognizeLyricChenCi, "cbRecognizeLyricChenCi", "识别歌词衬词"},
        {&cbUnderlineKeepConnectAsPossible, "cbUnderlineKeepConnectAsPossible", "减时线尽量连接"},
        {&cbUseSmallGrace, "cbUseSmallGrace", "缩小倚音"},
        {&cbUseBoldHuqnQi, "cbUseBoldHuqnQi", "加粗换气记号"},
        {&cbBranchAutoAlignUseNewMethod, "cbBranchAutoAlignUseNewMethod", "临时声部自动对齐使用新算法"},
        {&cbUnderlineAlignToRightDots, "cbUnderlineAlignToRightDots", "减时线延长至附点"},
        {&cbRightlineForceUseNormalStyle, "cbRightlineForceUseNormalStyle", "增时线固定粗细"},
        {&cbShortenGraceTailer, "cbShortenGraceTailer", "缩短倚音尾巴"},
        {&cbCompactUnderlineWidth, "cbCompactUnderlineWidth", "压缩减时线宽度"},
        {&cbCompactArcWidth, "cbCompactArcWidth", "压缩弧线宽度"},
    };
    // Fills the grid column by column: item 6 goes to row 6 of the first column, item 7 to row 0
    // of the second, item 9 to row 2 of the second. With 14 items both columns are full, and a
    // fifteenth would open a third.
    constexpr int cRows = 7;
    int i = 0;
    for (const auto& item : items)
    {
        *item.Check = MakeCaptioned<QCheckBox>(page, QString::fromLatin1(item.Name), QString::fromUtf8(item.Caption));
        checks->addWidget(*item.Check, i % cRows, i / cRows);
        ++i;
    }
    column->addLayout(checks);
    column->addStretch();
}

void TZvk4FormEditApplicationOptions::BuildLayoutTab2()
{
    QWidget* page = NewTab(FTabs, QStringLiteral("tsLayout2"), QStringLiteral("排版2"));
    auto* column = new QVBoxLayout(page);
    auto* grid = new QGridLayout;
    // A row built by OptionGroups_AddValueRow has several parts; the form keeps its Value label,
    // because the number is written to that label in FillControls and read from it in
    // ReadControls.
    lblTitleBlockGap = OptionGroups_AddValueRow(page, grid, 0, QStringLiteral("lblTitleBlockGap"),
                                                QStringLiteral("标题收缩(mm)："), 0.5, 1, 0.0, 10.0, {})
                           .Value;
    lblSingleNoteScale = OptionGroups_AddValueRow(page, grid, 1, QStringLiteral("lblSingleNoteScale"),
                                                  QStringLiteral("单个音符缩放："), 0.05, 2, 0.25, 2.0, {})
                             .Value;
    lblTempoScale = OptionGroups_AddValueRow(page, grid, 2, QStringLiteral("lblTempoScale"),
                                             QStringLiteral("速度表情缩放："), 0.05, 2, 0.25, 2.0, {})
                        .Value;
    lblKeyAndMeterScale = OptionGroups_AddValueRow(page, grid, 3, QStringLiteral("lblKeyAndMeterScale"),
                                                   QStringLiteral("调号拍号缩放 ："), 0.05, 2, 0.25, 2.0, {})
                              .Value;
    grid->setColumnStretch(3, 1);
    column->addLayout(grid);

    auto* gbChord =
        MakeGroup(page, QStringLiteral("gbChordNameBkColor"), QStringLiteral("带框和弦名称的底色"), QRect());
    auto* cgrid = new QGridLayout(gbChord);
    cbEnableChordNameBkColor =
        MakeCaptioned<QCheckBox>(gbChord, QStringLiteral("cbEnableChordNameBkColor"), QStringLiteral("启用"));
    cgrid->addWidget(cbEnableChordNameBkColor, 0, 0, 1, 2);
    ColorBoxChordNameBkColor = NewColorBox(gbChord, QStringLiteral("ColorBoxChordNameBkColor"));
    cgrid->addWidget(MakeLabelFor(gbChord, ColorBoxChordNameBkColor, QStringLiteral("颜色：")), 1, 0);
    cgrid->addWidget(ColorBoxChordNameBkColor, 1, 1);
    // The spin box works in percent, while the colour stores alpha from 0 to 255; FillControls and
    // ReadControls convert between the two.
    sedChordNameBkColorTransparency = MakeSpin(gbChord, QStringLiteral("sedChordNameBkColorTransparency"), 0, 100);
    sedChordNameBkColorTransparency->setSingleStep(5);
    cgrid->addWidget(MakeLabelFor(gbChord, sedChordNameBkColorTransparency, QStringLiteral("透明度：")), 2, 0);
    cgrid->addWidget(sedChordNameBkColorTransparency, 2, 1, Qt::AlignLeft);
    cgrid->setColumnStretch(2, 1);
    column->addWidget(gbChord);
    column->addStretch();
}

void TZvk4FormEditApplicationOptions::BuildFileLocationTab()
{
    QWidget* page = NewTab(FTabs, QStringLiteral("tsFileLocation"), QStringLiteral("文件位置"));
    auto* column = new QVBoxLayout(page);
    auto* grid = new QGridLayout;
    const struct
    {
        QLineEdit** Edit;
        const char* Kind;
        const char* Caption;
    } rows[] = {
        {&ledFileLocation_Zvkabc, "Zvkabc", "乐谱："}, {&ledFileLocation_Image, "Image", "图像："},
        {&ledFileLocation_Pdf, "Pdf", "Pdf："},        {&ledFileLocation_Word, "Word", "Word："},
        {&ledFileLocation_Midi, "Midi", "Midi："},     {&ledFileLocation_Mp3Mp4, "Mp3Mp4", "mp3/mp4："},
    };
    int row = 0;
    for (const auto& r : rows)
    {
        // The kind is the common ending of both object names: "Pdf" gives ledFileLocation_Pdf and
        // sbtnFileLocation_Pdf.
        const QString kind = QString::fromLatin1(r.Kind);
        QLineEdit* edit = MakeEdit(page, QStringLiteral("ledFileLocation_") + kind, 360);
        edit->setMaxLength(cFolderMaxChars);
        *r.Edit = edit;
        QPushButton* button = MakeButton(page, QStringLiteral("sbtnFileLocation_") + kind, QStringLiteral("…"));
        // The width is that of the caption plus 20 pixels, which keeps the button narrow whatever
        // font is in use.
        button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("…")) + 20);
        // The lambda carries its own row's edit box, so one handler serves all the rows.
        connect(button, &QPushButton::clicked, this, [this, edit] { SelectFolderClick(edit); });
        grid->addWidget(MakeLabelFor(page, edit, QString::fromUtf8(r.Caption)), row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(button, row, 2);
        // This row is for display: FillControls shows the folder from GetUserDocFolder_Mp3Mp4()
        // and ReadControls does not store it. The comparison works because the member was set a
        // few lines above, so that assignment has to stay in front of it.
        if (edit == ledFileLocation_Mp3Mp4)
        {
            edit->setEnabled(false);
            button->setEnabled(false);
        }
        ++row;
    }
    grid->setColumnStretch(1, 1);
    column->addLayout(grid);
    cbExportFileUseSamePathWithZvkabc = AddCheck(page, column, QStringLiteral("cbExportFileUseSamePathWithZvkabc"),
                                                 QStringLiteral("导出文件时固定使用源文件的路径"));
    cbMp3SynchPointDataFileSaveTogether =
        AddCheck(page, column, QStringLiteral("cbMp3SynchPointDataFileSaveTogether"),
                 QStringLiteral("Mp3同步数据文件集中存放（userdoc\\tempo）"));
    column->addStretch();
}

void TZvk4FormEditApplicationOptions::BuildPlayExportTab()
{
    QWidget* page = NewTab(FTabs, QStringLiteral("tsPlayExport"), QStringLiteral("播放导出"));
    auto* column = new QVBoxLayout(page);
    cbNoFolderWhenExport =
        AddCheck(page, column, QStringLiteral("cbNoFolderWhenExport"), QStringLiteral("导出时不弹出文件夹"));
    cbModifyOffsetWhenLocalPrint = AddCheck(page, column, QStringLiteral("cbModifyOffsetWhenLocalPrint"),
                                            QStringLiteral("本地打印时补偿偏移"));
    auto* exportRow = new QHBoxLayout;
    // The sub-dialog behind this button changes the working copy directly, so its settings appear
    // in neither FillControls nor ReadControls.
    btnDefaultParamsForExportImage = MakeButton(page, QStringLiteral("btnDefaultParamsForExportImage"),
                                                QStringLiteral("默认的导出图像参数…"));
    connect(btnDefaultParamsForExportImage, &QPushButton::clicked, this, [this] { DefaultParamsForExportImageClick(); });
    btnEmfOptions = MakeButton(page, QStringLiteral("btnEmfOptions"), QStringLiteral("Emf选项…"));
    connect(btnEmfOptions, &QPushButton::clicked, this, [this] { EmfOptionsClick(); });
    exportRow->addWidget(btnDefaultParamsForExportImage);
    exportRow->addWidget(btnEmfOptions);
    exportRow->addStretch();
    column->addLayout(exportRow);

    auto* grid = new QGridLayout;
    // The position is not cast to an enum here. TrecApplicationOptions_Play translates between
    // item and device in both directions, so a change to these items has to be matched in its two
    // functions.
    cbbOutputDevice = AddComboRow(page, grid, 0, QStringLiteral("cbbOutputDevice"),
                                  QStringLiteral("发音引擎(重启生效)："), Texts({"Bass Midi", "DirectMusic", "Midi Mapper"}));
    // The advanced playback options have no dialog yet.
    btnPlayAdvancedOptions = MakeButton(page, QStringLiteral("btnPlayAdvancedOptions"), QStringLiteral("高级设置…"));
    btnPlayAdvancedOptions->setEnabled(false);
    grid->addWidget(btnPlayAdvancedOptions, 0, 2);
    grid->setColumnStretch(3, 1);
    column->addLayout(grid);
    cbSoundAfterInsertSingleNote = AddCheck(page, column, QStringLiteral("cbSoundAfterInsertSingleNote"),
                                            QStringLiteral("插入以及点击音符时发音"));
    cbLimitTransposeRange =
        AddCheck(page, column, QStringLiteral("cbLimitTransposeRange"), QStringLiteral("平稳转调 (限制转调跨度)"));
    cbHideAuxInfoWhenPlay =
        AddCheck(page, column, QStringLiteral("cbHideAuxInfoWhenPlay"), QStringLiteral("播放时隐藏辅助信息"));
    cbComplexPlaySymbolAsAuxInfo = AddCheck(page, column, QStringLiteral("cbComplexPlaySymbolAsAuxInfo"),
                                            QStringLiteral("播放记号视为辅助信息"));
    cbTempoChangeSymbolAsAuxInfo = AddCheck(page, column, QStringLiteral("cbTempoChangeSymbolAsAuxInfo"),
                                            QStringLiteral("变速记号视为辅助信息"));
    cbMouseClickAndPlay = AddCheck(page, column, QStringLiteral("cbMouseClickAndPlay"), QStringLiteral("鼠标即点即播"));
    cbRecognizeExtendSymbol_Repeat = AddCheck(page, column, QStringLiteral("cbRecognizeExtendSymbol_Repeat"),
                                              QStringLiteral("识别扩展符号 - 反复类"));
    cbRecognizeExtendSymbol_Articulation = AddCheck(
        page, column, QStringLiteral("cbRecognizeExtendSymbol_Articulation"), QStringLiteral("识别扩展符号 - 技法类"));
    column->addStretch();
}

void TZvk4FormEditApplicationOptions::BuildOtherTabs()
{
    QWidget* page = NewTab(FTabs, QStringLiteral("tsOther1"), QStringLiteral("其他1"));
    auto* column = new QVBoxLayout(page);
    auto* grid = new QGridLayout;
    // Saved by position through a cast to TMultiPageOneColumnMode, from never at 0 to always at 3.
    cbbMultiPageOneColumnMode =
        AddComboRow(page, grid, 0, QStringLiteral("cbbMultiPageOneColumnMode"), QStringLiteral("何时多页单列显示："),
                    Texts({"从不", "仅录屏", "播放和录屏", "总是"}));
    grid->setColumnStretch(2, 1);
    column->addLayout(grid);
    cbNoteKeysHaveFourOctave =
        AddCheck(page, column, QStringLiteral("cbNoteKeysHaveFourOctave"), QStringLiteral("左侧键盘4个八度"));
    cbAutoInsertBarline = AddCheck(page, column, QStringLiteral("cbAutoInsertBarline"), QStringLiteral("自动插入小节线"));
    cbPopupMenuForDVGroupShortCutKey = AddCheck(page, column, QStringLiteral("cbPopupMenuForDVGroupShortCutKey"),
                                                QStringLiteral("音值组合弹出菜单"));
    cbUseGDIWhenCreateTextPath =
        AddCheck(page, column, QStringLiteral("cbUseGDIWhenCreateTextPath"), QStringLiteral("使用GDI绘制文字"));
    cbToggleDVGroupIsTAB = AddCheck(page, column, QStringLiteral("cbToggleDVGroupIsTAB"),
                                    QStringLiteral("使用TAB键音值组合（空格键失效！）"));
    cbUseOldToggleDVGroupOrder = AddCheck(page, column, QStringLiteral("cbUseOldToggleDVGroupOrder"),
                                          QStringLiteral("使用旧版的音值组合顺序（重启生效）"));
    cbToolBarWrapable =
        AddCheck(page, column, QStringLiteral("cbToolBarWrapable"), QStringLiteral("工具栏自动折行（重启生效）"));
    column->addStretch();

    // The same two variables now stand for the second tab; a check box added below this point
    // lands there and not on the first one.
    page = NewTab(FTabs, QStringLiteral("tsOther2"), QStringLiteral("其他2"));
    column = new QVBoxLayout(page);
    cbDetectFireSpider =
        AddCheck(page, column, QStringLiteral("cbDetectFireSpider"), QStringLiteral("检测适配火蜘蛛减字谱"));
    column->addStretch();
}

// --- filling and reading ------------------------------------------------------------------------

void TZvk4FormEditApplicationOptions::SetHMIFromInfo(const TrecZvk4ApplicationOptions& AOptions)
{
    // The whole record is kept, not just the parts with controls, so options this dialog does not
    // show come back unchanged.
    tmpApplicationOptions = AOptions;
    FillControls();
}

void TZvk4FormEditApplicationOptions::GetInfoFromHMI(TrecZvk4ApplicationOptions& AOptions) const
{
    // Starting from the working copy brings along what has no control, such as the image export
    // defaults and the Emf settings; the controls are then laid over it.
    AOptions = tmpApplicationOptions;
    ReadControls(AOptions);
}

void TZvk4FormEditApplicationOptions::FillColorControls()
{
    // Kept apart from FillControls so that SetColorGroupClick can refresh the colours without
    // resetting entries on the other tabs that have not been read yet.
    const TrecZvk4ApplicationOptions_Page_Color& color = tmpApplicationOptions.Page.Color;
    SetBoxColor(ColorBox_BackGnd, color.NonHighlightedMode_GetColor_BackGnd());
    SetBoxColor(ColorBox_Melody, color.NonHighlightedMode_GetColor_ForeGnd());
    SetBoxColor(ColorBox_SongName, color.NonHighlightedMode_GetColor_TitleSongName());
    SetBoxColor(ColorBoxTitleBlockOther, color.NonHighlightedMode_GetColor_TitleOther());
    SetBoxColor(ColorBox_Lyrics, color.NonHighlightedMode_GetColor_Lyrics());
    const int group = color.HighlightedMode_GetGourpIndex();
    // A stored group outside the list is shown as the first item, so the combo does not end up
    // without a selection.
    SetIndex(cbbHighlightedModeGroup, group >= 0 && group < HighlightedColorGroupCount ? group : 0);
    SetCheck(cbHighlightMode_BackGndIsGradientFill, color.HighlightedMode_GetBackGndIsGradientFill());
}

void TZvk4FormEditApplicationOptions::FillControls()
{
    // Everything shown comes from the working copy, so entries not yet read by ReadControls are
    // overwritten here. Callers that want to keep them have to read first, as
    // RestoreDefaultColorClick does.
    const TrecZvk4ApplicationOptions& o = tmpApplicationOptions;
    const TrecZvk4ApplicationOptions_General& g = o.General;
    const TrecApplicationOptions_Play& play = o.Play;
    const TrecZvk4FileLocationInfo& files = o.FileLocationInfo;

    SetIndex(cbbImeMode, o.ImeModeWhenStartup.Value);
    // The reverse of the cast in ReadControls: level 3 selects the fourth item, "100%".
    SetIndex(cbbViewScale, int(g.ViewScaleLevelWhenStartup));
    // The hints are set in bulk only by a choice made now.
    SetIndex(cbbOperationHint, 0);
    cbbOperationHint->setEnabled(false);
    SetCheck(cbShowHint, g.bShowHint);
    SetCheck(cbKeepLastWindowPosAndSizeWhenStartup, g.LastWindowsState.bKeepLastWindowPosAndSizeWhenStartup);
    SetCheck(cbShowStartWorkWindowWhenStartup, g.LastWindowsState.bShowStartWorkWindowWhenStartup);
    SetCheck(cbHideAuxInfoWhenStartup, g.bHideAuxInfoWhenStartup);
    SetCheck(cbWarningWhenLongTimeNoSave, g.bWarningWhenLongTimeNoSave);

    FillColorControls();

    const TrecZvk4ApplicationOptions_Page& p = o.Page;
    SetCheck(cbEnablePageNumber, p.HeadAndFoot.bEnable);
    SetCheck(cbEnableWaterMarker, p.WaterMarker.bEnable);
    SetCheck(cbEnableSignMarker, p.SignMarker.bEnable);
    SetCheck(cbEnableBackImage, p.BkImage.bEnable);
    SetCheck(cbEnableAnyImage, p.AnyImages.bEnable);
    // The settings behind the five buttons are copied into F members. The sub-dialogs change those
    // copies, and ReadControls puts them back together with the check boxes above.
    FPageNumberFormatText = p.HeadAndFoot.GetText();
    FPageNubmerLocationType = p.HeadAndFoot.LocateType;
    FWaterMarkerInfo = p.WaterMarker;
    FSignMarkerInfo = p.SignMarker;
    FBackImageInfo = p.BkImage;
    FAnyImageInfo = p.AnyImages;

    SetIndex(cbbRightDotPos, int(g.RightDotPos));
    SetIndex(cbbDynamicSize, g.DynamicSize);
    SetCheck(cbUseSmallAccidental, g.bUseSmallAcciental);
    SetCheck(cbFangZiCanEndsWithMoreTypeBarline, g.bFangZiCanEndsWithMoreTypeBarline);
    SetCheck(cbFangZiUseOldStyle, g.bFangZiUseOldStyle);
    SetCheck(cbFangZiAlwaysOcupy, g.bFangZiAlwaysOcupy);
    SetCheck(cbRecognizeLyricChenCi, g.bRecognizeLyricChenCi);
    SetCheck(cbUnderlineKeepConnectAsPossible, g.bUnderlineKeepConnectAsPossible);
    SetCheck(cbUseSmallGrace, g.bUseSmallGrace);
    SetCheck(cbUseBoldHuqnQi, g.bUseBoldHuanQi);
    SetCheck(cbBranchAutoAlignUseNewMethod, g.bBranchAutoAlignUseNewMethod);
    SetCheck(cbUnderlineAlignToRightDots, g.bUnderlineAlignToRightDots);
    SetCheck(cbRightlineForceUseNormalStyle, g.bRightlineForceUseNormalStyle);
    SetCheck(cbShortenGraceTailer, g.bShortenGraceTailer);
    SetCheck(cbCompactUnderlineWidth, g.bCompactUnderlineWidth);
    SetCheck(cbCompactArcWidth, g.bCompactArcWidth);

    // The last argument repeats the one given to OptionGroups_AddValueRow for the same row, 1 for
    // the title gap and 2 for the scales; keep each pair equal.
    TQXMyUtilsVCL::Label_SetValue(lblTitleBlockGap, g.GapForTitleBlock, 1);
    TQXMyUtilsVCL::Label_SetValue(lblSingleNoteScale, g.ScaleForPureNote, 2);
    TQXMyUtilsVCL::Label_SetValue(lblTempoScale, g.ScaleForTempo, 2);
    TQXMyUtilsVCL::Label_SetValue(lblKeyAndMeterScale, g.ScaleForKeyAndMeter, 2);
    SetCheck(cbEnableChordNameBkColor, g.ChordNameBkColor_bEnable);
    SetBoxColor(ColorBoxChordNameBkColor, g.ChordNameBkColor);
    // The percentage comes from the alpha byte of the same colour whose red, green and blue the
    // box above shows.
    TQXMyUtilsVCL::SpinEdit_SetValue(sedChordNameBkColorTransparency,
                                     TQXMyUtilsVCL::ConvertTransparency_255to100(GPColorAlpha(g.ChordNameBkColor)));

    TQXMyUtilsVCL::Edit_SetText(ledFileLocation_Zvkabc, files.Path_Zvkabc);
    TQXMyUtilsVCL::Edit_SetText(ledFileLocation_Image, files.Path_Image);
    TQXMyUtilsVCL::Edit_SetText(ledFileLocation_Pdf, files.Path_Pdf);
    TQXMyUtilsVCL::Edit_SetText(ledFileLocation_Word, files.Path_Word);
    TQXMyUtilsVCL::Edit_SetText(ledFileLocation_Midi, files.Path_Midi);
    // Taken from the user document folder and not from the options, which is why this box is
    // disabled.
    TQXMyUtilsVCL::Edit_SetText(ledFileLocation_Mp3Mp4, GetUserDocFolder_Mp3Mp4());
    SetCheck(cbExportFileUseSamePathWithZvkabc, files.bExportFileUseSamePathWithZvkabc);
    SetCheck(cbMp3SynchPointDataFileSaveTogether, files.bMp3SynchPointDataFileSaveTogether);

    SetCheck(cbNoFolderWhenExport, g.bNoFolderWhenExport);
    SetCheck(cbModifyOffsetWhenLocalPrint, g.bModifyOffsetWhenLocalPrint);
    // Uses the play options' own translation, the counterpart of UpdateOutputDeviceFromItemIndex
    // in ReadControls.
    SetIndex(cbbOutputDevice, play.GetItemIndexFromOutputDevice());
    SetCheck(cbSoundAfterInsertSingleNote, play.bSoundAfterInsertSingleNote);
    SetCheck(cbLimitTransposeRange, play.bLimitTransposeRange);
    SetCheck(cbHideAuxInfoWhenPlay, play.bHideAuxInfoWhenPlay);
    SetCheck(cbComplexPlaySymbolAsAuxInfo, play.bComplexPlaySymbolAsAuxInfo);
    SetCheck(cbTempoChangeSymbolAsAuxInfo, play.bTempoChangeSymbolAsAuxInfo);
    SetCheck(cbMouseClickAndPlay, play.bMouseClickAndPlay);
    SetCheck(cbRecognizeExtendSymbol_Repeat, play.bRecognizeExtendSymbol_Repeat);
    SetCheck(cbRecognizeExtendSymbol_Articulation, play.bRecognizeExtendSymbol_Articulation);

    SetIndex(cbbMultiPageOneColumnMode, int(g.MultiPageOneColumnMode));
    SetCheck(cbNoteKeysHaveFourOctave, g.KeyDefine.bNoteKeysHaveFourOctave);
    SetCheck(cbAutoInsertBarline, g.bAutoInsertBarline);
    SetCheck(cbPopupMenuForDVGroupShortCutKey, g.bPopupMenuForDVGroupShortCutKey);
    SetCheck(cbUseGDIWhenCreateTextPath, o.bUseGDIWhenCreateTextPath);
    SetCheck(cbToggleDVGroupIsTAB, g.KeyDefine.bToggleDVGroupIsTAB);
    SetCheck(cbUseOldToggleDVGroupOrder, g.KeyDefine.bUseOldToggleDVGroupOrder);
    SetCheck(cbToolBarWrapable, o.bToolBarWrapable);
    SetCheck(cbDetectFireSpider, g.bDetectFireSpider);
}

void TZvk4FormEditApplicationOptions::ReadNormalColors(TrecZvk4ApplicationOptions_Page_Color& AColor) const
{
    // The target is a parameter because three callers need it: ReadControls for the record it
    // fills, ApplyColorClick for the options in use, and SetColorGroupClick for a local copy.
    AColor.NonHighlightedMode_SetColor_BackGnd(BoxColor(ColorBox_BackGnd));
    AColor.NonHighlightedMode_SetColor_ForeGnd(BoxColor(ColorBox_Melody));
    AColor.NonHighlightedMode_SetColor_TitleSongName(BoxColor(ColorBox_SongName));
    AColor.NonHighlightedMode_SetColor_TitleOther(BoxColor(ColorBoxTitleBlockOther));
    AColor.NonHighlightedMode_SetColor_Lyrics(BoxColor(ColorBox_Lyrics));
}

void TZvk4FormEditApplicationOptions::ReadControls(TrecZvk4ApplicationOptions& AOptions) const
{
    // AOptions has to hold a complete record already. Fields without a control are left alone, and
    // the old alpha of the chord name background is read from it before the colour is replaced.
    TrecZvk4ApplicationOptions& o = AOptions;
    TrecZvk4ApplicationOptions_General& g = o.General;
    TrecApplicationOptions_Play& play = o.Play;
    TrecZvk4FileLocationInfo& files = o.FileLocationInfo;

    // A combo without a selection reports -1; max turns that into 0, the first item, so no
    // negative value is stored. The enum casts below rely on the same guard.
    o.ImeModeWhenStartup.Value = std::max(0, cbbImeMode->currentIndex());
    g.ViewScaleLevelWhenStartup = TZvk4ViewScaleLevel(std::max(0, cbbViewScale->currentIndex()));
    // Item 0 keeps the hints as they are, so it falls through to the default branch and leaves the
    // array untouched.
    switch (cbbOperationHint->currentIndex())
    {
    case 1: o.SetOperationHintToDefault(); break;
    case 2: OperationHint_SetAllShowModes(o.OperationHintShowModeArray, ohosmAlways); break;
    case 3: OperationHint_SetAllShowModes(o.OperationHintShowModeArray, ohosmOnce); break;
    case 4: OperationHint_SetAllShowModes(o.OperationHintShowModeArray, ohosmNever); break;
    default: break;
    }
    g.bShowHint = cbShowHint->isChecked();
    g.LastWindowsState.bKeepLastWindowPosAndSizeWhenStartup = cbKeepLastWindowPosAndSizeWhenStartup->isChecked();
    g.LastWindowsState.bShowStartWorkWindowWhenStartup = cbShowStartWorkWindowWhenStartup->isChecked();
    g.bHideAuxInfoWhenStartup = cbHideAuxInfoWhenStartup->isChecked();
    g.bWarningWhenLongTimeNoSave = cbWarningWhenLongTimeNoSave->isChecked();

    TrecZvk4ApplicationOptions_Page& p = o.Page;
    ReadNormalColors(p.Color);
    // The group goes first and the gradient flag second, as in SetColorGroupClick. The combo's
    // handler rereads the flag after a change of group, so the tick on screen belongs to the group
    // set here.
    p.Color.HighlightedMode_SetGroupIndex(cbbHighlightedModeGroup->currentIndex());
    p.Color.HighlightedMode_SetBackGndIsGradientFill(cbHighlightMode_BackGndIsGradientFill->isChecked());

    p.HeadAndFoot.bEnable = cbEnablePageNumber->isChecked();
    // Text and position come from the F members, as last confirmed in the page number dialog,
    // while the enabled state comes from the check box.
    p.HeadAndFoot.SetText(FPageNumberFormatText.left(cPageNumberTextMax));
    p.HeadAndFoot.LocateType = FPageNubmerLocationType;
    // The record is copied first and its flag set afterwards. The other way round, the copy would
    // overwrite the check box's state with the flag the record was loaded with. The three records
    // below follow the same order.
    p.WaterMarker = FWaterMarkerInfo;
    p.WaterMarker.bEnable = cbEnableWaterMarker->isChecked();
    p.SignMarker = FSignMarkerInfo;
    p.SignMarker.bEnable = cbEnableSignMarker->isChecked();
    p.BkImage = FBackImageInfo;
    p.BkImage.bEnable = cbEnableBackImage->isChecked();
    p.AnyImages = FAnyImageInfo;
    p.AnyImages.bEnable = cbEnableAnyImage->isChecked();

    // The reverse of the index shown by FillControls: the middle item, 1, becomes the enum value
    // 1.
    g.RightDotPos = TRightDotPosType(std::max(0, cbbRightDotPos->currentIndex()));
    g.DynamicSize = std::max(0, cbbDynamicSize->currentIndex());
    g.bUseSmallAcciental = cbUseSmallAccidental->isChecked();
    g.bFangZiCanEndsWithMoreTypeBarline = cbFangZiCanEndsWithMoreTypeBarline->isChecked();
    g.bFangZiUseOldStyle = cbFangZiUseOldStyle->isChecked();
    g.bFangZiAlwaysOcupy = cbFangZiAlwaysOcupy->isChecked();
    g.bRecognizeLyricChenCi = cbRecognizeLyricChenCi->isChecked();
    g.bUnderlineKeepConnectAsPossible = cbUnderlineKeepConnectAsPossible->isChecked();
    g.bUseSmallGrace = cbUseSmallGrace->isChecked();
    g.bUseBoldHuanQi = cbUseBoldHuqnQi->isChecked();
    g.bBranchAutoAlignUseNewMethod = cbBranchAutoAlignUseNewMethod->isChecked();
    g.bUnderlineAlignToRightDots = cbUnderlineAlignToRightDots->isChecked();
    g.bRightlineForceUseNormalStyle = cbRightlineForceUseNormalStyle->isChecked();
    g.bShortenGraceTailer = cbShortenGraceTailer->isChecked();
    g.bCompactUnderlineWidth = cbCompactUnderlineWidth->isChecked();
    g.bCompactArcWidth = cbCompactArcWidth->isChecked();

    // The numbers live in the labels themselves, so what is stored has the precision the label
    // shows.
    g.GapForTitleBlock = TQXMyUtilsVCL::Label_GetValue_Single(lblTitleBlockGap, 0.0f);
    g.ScaleForPureNote = TQXMyUtilsVCL::Label_GetValue_Single(lblSingleNoteScale, 1.0f);
    g.ScaleForTempo = TQXMyUtilsVCL::Label_GetValue_Single(lblTempoScale, 1.0f);
    g.ScaleForKeyAndMeter = TQXMyUtilsVCL::Label_GetValue_Single(lblKeyAndMeterScale, 1.0f);
    g.ChordNameBkColor_bEnable = cbEnableChordNameBkColor->isChecked();
    const TGPColor chord = BoxColor(ColorBoxChordNameBkColor);
    // An unchanged percentage keeps the alpha it was shown from (96 shows as 38, which is 97).
    int alpha = GPColorAlpha(g.ChordNameBkColor);
    // Percentages are compared, not alphas, because 256 alpha values share 101 percentages and the
    // way back cannot recover the exact one. Alpha is worked out anew just when the user has moved
    // the spin box to another percentage.
    if (sedChordNameBkColorTransparency->value() != TQXMyUtilsVCL::ConvertTransparency_255to100(alpha))
        alpha = TQXMyUtilsVCL::ConvertTransparency_100to255(sedChordNameBkColorTransparency->value());
    // Red, green and blue come from the colour box, which has no alpha of its own; the alpha
    // settled above is joined to them here.
    g.ChordNameBkColor = MakeGPColor(std::uint8_t(alpha), GPColorRed(chord), GPColorGreen(chord), GPColorBlue(chord));

    // The cut repeats the limit of the edit box, so a stored path keeps to it even if the box is
    // set up differently. The mp3/mp4 box is left out because its folder is not an option.
    files.Path_Zvkabc = ledFileLocation_Zvkabc->text().left(cFolderMaxChars);
    files.Path_Image = ledFileLocation_Image->text().left(cFolderMaxChars);
    files.Path_Pdf = ledFileLocation_Pdf->text().left(cFolderMaxChars);
    files.Path_Word = ledFileLocation_Word->text().left(cFolderMaxChars);
    files.Path_Midi = ledFileLocation_Midi->text().left(cFolderMaxChars);
    files.bExportFileUseSamePathWithZvkabc = cbExportFileUseSamePathWithZvkabc->isChecked();
    files.bMp3SynchPointDataFileSaveTogether = cbMp3SynchPointDataFileSaveTogether->isChecked();
    // Runs after the paths and both flags are in place, so that it works on the new values and not
    // on the old ones.
    files.Check();

    g.bNoFolderWhenExport = cbNoFolderWhenExport->isChecked();
    g.bModifyOffsetWhenLocalPrint = cbModifyOffsetWhenLocalPrint->isChecked();
    // The play options turn the item into a device themselves, so no cast or guard is applied
    // here.
    play.UpdateOutputDeviceFromItemIndex(cbbOutputDevice->currentIndex());
    play.bSoundAfterInsertSingleNote = cbSoundAfterInsertSingleNote->isChecked();
    play.bLimitTransposeRange = cbLimitTransposeRange->isChecked();
    play.bHideAuxInfoWhenPlay = cbHideAuxInfoWhenPlay->isChecked();
    play.bComplexPlaySymbolAsAuxInfo = cbComplexPlaySymbolAsAuxInfo->isChecked();
    play.bTempoChangeSymbolAsAuxInfo = cbTempoChangeSymbolAsAuxInfo->isChecked();
    play.bMouseClickAndPlay = cbMouseClickAndPlay->isChecked();
    play.bRecognizeExtendSymbol_Repeat = cbRecognizeExtendSymbol_Repeat->isChecked();
    play.bRecognizeExtendSymbol_Articulation = cbRecognizeExtendSymbol_Articulation->isChecked();

    g.MultiPageOneColumnMode = TMultiPageOneColumnMode(std::max(0, cbbMultiPageOneColumnMode->currentIndex()));
    g.KeyDefine.bNoteKeysHaveFourOctave = cbNoteKeysHaveFourOctave->isChecked();
    g.bAutoInsertBarline = cbAutoInsertBarline->isChecked();
    g.bPopupMenuForDVGroupShortCutKey = cbPopupMenuForDVGroupShortCutKey->isChecked();
    o.bUseGDIWhenCreateTextPath = cbUseGDIWhenCreateTextPath->isChecked();
    g.KeyDefine.bToggleDVGroupIsTAB = cbToggleDVGroupIsTAB->isChecked();
    g.KeyDefine.bUseOldToggleDVGroupOrder = cbUseOldToggleDVGroupOrder->isChecked();
    o.bToolBarWrapable = cbToolBarWrapable->isChecked();
    g.bDetectFireSpider = cbDetectFireSpider->isChecked();
}

// --- buttons ------------------------------------------------------------------------------------

void TZvk4FormEditApplicationOptions::OkClick()
{
    // The working copy has to be up to date first, because the colour check below looks at it and
    // not at the controls.
    ReadControls(tmpApplicationOptions);
    const QString warning = ColorWarning(tmpApplicationOptions.Page.Color.CheckError());
    // The warning just informs: once it is dismissed the dialog closes with OK and the colours are
    // kept.
    if (!warning.isEmpty())
        TZvk4DialogMessages::Show(warning);
    accept();
}

void TZvk4FormEditApplicationOptions::ApplyScheme(int AScheme)
{
    // Sets the five boxes and nothing else; the options get the colours when the user applies them
    // or presses OK. The local array has to outlive the loop, since c walks through it.
    const std::array<TColor, 5> colors = SchemeColors(AScheme);
    TColor const* c = colors.data();
    // The boxes are listed in the order of the colours in TScheme, as each step takes the next
    // one. For the fifth scheme the background gets 0x808000 and the melody 0xF0FBFF.
    for (TQXColorBox* box : {ColorBox_BackGnd, ColorBox_Melody, ColorBox_SongName, ColorBoxTitleBlockOther, ColorBox_Lyrics})
        box->MySetColor(false, *c++);
}

void TZvk4FormEditApplicationOptions::ApplyColorClick()
{
    // Writes the five normal colours straight into the options in use, not into the working copy,
    // so the score can be seen in them while the dialog stays open.
    ReadNormalColors(ApplicationOptions_Current().Page.Color);
    // Without a current host the colours are still set, but nothing is redrawn.
    if (IZvk4DialogHost* host = IZvk4DialogHost::Current())
        host->Redraw(false);
}

void TZvk4FormEditApplicationOptions::RestoreDefaultColorClick()
{
    // What the other tabs show now stays.
    ReadControls(tmpApplicationOptions);
    tmpApplicationOptions.Page.Color.SetToDefault();
    // The refill covers all the tabs and also reloads the F members, which is why everything was
    // read into the working copy before the colours were reset.
    TZvk4HMICommon::FillQuietly(this, [this] { FillControls(); });
}

void TZvk4FormEditApplicationOptions::SetColorGroupClick()
{
    TrecZvk4ApplicationOptions_Page_Color color = tmpApplicationOptions.Page.Color;
    // The boxes and the group may have been changed since the last read. Taking them into the copy
    // first lets the sub-dialog start from what is on screen, and keeps the refill at the end from
    // putting older colours back.
    ReadNormalColors(color);
    color.HighlightedMode_SetGroupIndex(cbbHighlightedModeGroup->currentIndex());
    color.HighlightedMode_SetBackGndIsGradientFill(cbHighlightMode_BackGndIsGradientFill->isChecked());
    // On cancel the local copy is dropped, so neither the working copy nor the controls change.
    if (!ExecuteSetColorForHilighlightedMode(color, this))
        return;
    tmpApplicationOptions.Page.Color = color;
    // Just the colour controls are refreshed; a full FillControls would undo unread entries on the
    // other tabs.
    TZvk4HMICommon::FillQuietly(this, [this] { FillColorControls(); });
}

void TZvk4FormEditApplicationOptions::EditPageNumberClick()
{
    // The page number dialog has its own small record, so the two F members are copied in and,
    // after OK, copied out again.
    TrecFormInfo_EditPageNumber info;
    info.PageFormatStr = FPageNumberFormatText;
    info.LocateType = FPageNubmerLocationType;
    if (!ExecuteEditPageNumber(info, this))
        return;
    FPageNumberFormatText = info.PageFormatStr;
    FPageNubmerLocationType = info.LocateType;
}

void TZvk4FormEditApplicationOptions::EditWaterMarkerClick()
{
    // The sub-dialog edits a copy, so cancelling keeps the earlier settings. The accepted record
    // waits in the F member until ReadControls combines it with the check box. The three handlers
    // below work in the same way.
    TrecZvk4ApplicationOptions_Page_WaterMarker info = FWaterMarkerInfo;
    if (ExecuteEditWaterMarker(info, this))
        FWaterMarkerInfo = info;
}

void TZvk4FormEditApplicationOptions::EditSignMarkerClick()
{
    TrecZvk4ApplicationOptions_Page_SignMarker info = FSignMarkerInfo;
    if (ExecuteEditSignMarker(info, this))
        FSignMarkerInfo = info;
}

void TZvk4FormEditApplicationOptions::EditBackImageClick()
{
    TrecZvk4ApplicationOptions_Page_BkImage info = FBackImageInfo;
    if (ExecuteEditBackImage(info, this))
        FBackImageInfo = info;
}

void TZvk4FormEditApplicationOptions::EditAnyImageClick()
{
    // The images are edited and replaced as one array, so OK takes over the whole set and cancel
    // keeps the whole set.
    TrecZvk4ApplicationOptions_Page_AnyImage_Array info = FAnyImageInfo;
    if (ExecuteEditAnyImage(info, this))
        FAnyImageInfo = info;
}

void TZvk4FormEditApplicationOptions::DefaultParamsForExportImageClick()
{
    TrecZvk4FormInfo_SelectFormatAndRes info = tmpApplicationOptions.General.DefaultParamsForExportImage;
    // The call needs this variable, but its value is not used afterwards; the format and
    // resolution settings in info are what is kept.
    int pageIndex = -1;
    if (ExecuteSelectFormatAndResForExportImage(info, pageIndex, this))
        tmpApplicationOptions.General.DefaultParamsForExportImage = info;
}

void TZvk4FormEditApplicationOptions::EmfOptionsClick()
{
    // The dialog receives a copy of all the general options, yet just the two Emf fields are taken
    // back. Anything else it might change in the copy is dropped, and a new Emf option needs its
    // own line below.
    TrecZvk4ApplicationOptions_General general = tmpApplicationOptions.General;
    if (!ExecuteEditEmfOptions(general, this))
        return;
    tmpApplicationOptions.General.ExportEmf_Type = general.ExportEmf_Type;
    tmpApplicationOptions.General.ExportEmf_FillBkGnd = general.ExportEmf_FillBkGnd;
}

void TZvk4FormEditApplicationOptions::SetToDefaultClick()
{
    // Resets the whole working copy, including options without a control here, and the refill
    // replaces the unread entries on all the tabs. The caller's record changes just if OK follows.
    tmpApplicationOptions.SetToDefault();
    TZvk4HMICommon::FillQuietly(this, [this] { FillControls(); });
}

void TZvk4FormEditApplicationOptions::SelectFolderClick(QLineEdit* AEdit)
{
    // The current path goes in and the chosen one comes back in the same variable; the box is left
    // alone when SelectFolder returns false.
    QString folder = AEdit->text();
    if (SelectFolder(folder))
        AEdit->setText(folder.left(cFolderMaxChars));
}

bool ExecuteEditApplicationOptions(TrecZvk4ApplicationOptions& AOptions, int AInitTabIndex, QWidget* AParent)
{
    // The dialog works on this copy, so the early return after a cancel leaves AOptions exactly as
    // it was.
    TrecZvk4ApplicationOptions edited = AOptions;
    if (!ExecuteModalForm<TZvk4FormEditApplicationOptions>(edited, AParent, nullptr, AInitTabIndex))
        return false;
    // Compared before the assignment below, while AOptions still holds the old values; afterwards
    // both records would be equal and no restart notice could appear.
    if (AOptions.CompareToAnother_NeedReboot(edited))
        TZvk4DialogMessages::Show(TZvk4FormEditApplicationOptions::NeedRebootMessage());
    AOptions = edited;
    return true;
}
