/*
 * Lets the user edit the seven texts of a score's title, with the vertical position and font size
 * of each, and redraws a preview after each change. SetHMIFromInfo fills the rows. From then on
 * the edits and position labels are themselves the data: RowsToBuffer and GetInfoFromHMI read them
 * back. DrawPreview sends that buffer through LayOutTitle, paints the paths and keeps each item's
 * pixel bounds, which ClickPreview uses to choose the item the preview arrows act on. Font sizes
 * are not part of the title: StepSize writes them to the font usage settings at once.
 * ExecuteEditTitleBlock is the entry point.
 */
#include "dialogs/TZvk4FormEditTitleBlock.h"

#include "abcscanner/ZvkABCScanner.h"
#include "abcscanner/ZvkABCTextUtils.h"
#include "dialogs/TZvk4FormEditTitleBlock_Expression_GetABCText.h"
#include "dialogs/TZvk4FormEditTitleBlock_KeyAndMeters_GetABCText.h"
#include "dialogs/TZvk4FormEditTitleBlock_SimpleSetup_Expression.h"
#include "dialogs/TZvk4FormEditTitleBlock_SimpleSetup_KeyAndMeters.h"
#include "dialogs/TZvk4FormEditTitleBlock_SimpleSetup_Title.h"
#include "dialogs/TZvk4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy.h"
#include "dialogs/TZvk4FormEditTitleBlock_WordsByAndMusicBy_GetABCText.h"
#include "dialogs/TZvk5FormDetectABCText.h"
#include "dialogs/TZvk5FormEditTitleBlock_WordsByAndMusicBy_GetABCText_New.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/Zvk4Geometry.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "foundation/ZvkOptionsRoutines.h"
#include "platform/IGPBrush.h"
#include "platform/IGPGraphics.h"
#include "symbols/ZvkDetectABCText.h"
#include "symbols/ZvkTitleBlock.h"
#include "ui/IZvk4DialogHost.h"
#include "ui/TQXImageBox.h"
#include "ui/TZvk4DialogMessages.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkAttachBranchPreview.h"
#include "ui/ZvkDialogControls.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace
{

// Limits a row both while it is typed in and wherever text is set or read by code.
constexpr int cMaxRowText = 300;
constexpr float cMMPerInch = 25.4f;
constexpr int cPreviewMargin = 4; // pixels
// With this grid the sizes stepped to fit the two decimals of the size labels.
constexpr float cSizeGrid = 0.25f;
// Keeps a size above zero. Stepping down from 0.25 gives 0, which is raised to 0.1; the next step
// up lands on 0.25 again.
constexpr float cMinSize = 0.1f;
constexpr double cPosGrid = 0.5;
constexpr double cMinPos = 0.0;
constexpr double cMaxPos = 100.0;

// Indexed by row, and the row number is also cast to TZvk4SectionTitleItemType, so this table and
// the ones below must keep the order of that enumeration.
const char* const cRowNames[cZvk4TitleTextItemCount] = {"引语", "曲名", "副标题", "副标题2",
                                                         "调号拍号", "词曲作者", "速度表情"};
const char* const cMenuNames[cZvk4TitleTextItemCount] = {
    "PopupMenu_Intro",        "PopupMenu_Title",           "PopupMenu_SubTitle",  "PopupMenu_SubTitle2",
    "PopupMenu_KeyAndMeters", "PopupMenu_WordsByAndMusicBy", "PopupMenu_Expression"};
// The font usage whose size a row shows and steps. Sizes belong to the usage, not to the title
// being edited.
const TZvk4FontUsage cRowFonts[cZvk4TitleTextItemCount] = {
    fuIntro, fuTitle, fuSubTitle, fuSubTitle2, fuKeyAndMeters, fuWordsByAndMusicBy, fuExpression};

// "示范填写1" to "示范填写3" of each row; "\\n" is the title text's line-break escape.
const char* const cRowDemos[cZvk4TitleTextItemCount][3] = {
    {"本谱使用SoVerse简谱编辑软件制作", "练习曲23", "第一行文字\\n还有第二行文字\\n总之可以多行文字"},
    {"十五的月亮", "十  五  的  月  亮", "{十五的月亮}"},
    {"李小红  演唱", "2021年春晚歌曲", "电视剧《西游记》插曲"},
    {"李小红  演唱", "2021年春晚歌曲", "电视剧《西游记》插曲"},
    {"{1=D,2/4}", "{1=bE,2/4,3/4} ({6d}{3}弦)", "{3/4} 筒音作{2d}"},
    {"词曲：张三", "张　三作词\\n店小二作曲", "{张三,店小二}"},
    {"欢快地", "{J=120}", "{J=120},欢快地"},
};

// "示范填写" of the whole title.
const char* const cDemoRows[cZvk4TitleTextItemCount] = {
    "本谱使用SoVerse制作", "{十五的月亮}", "女声独唱", "", "{1=G,2/4}", "{张三,李四、王五}", "{J=70}  稍慢，真挚、深情地"};

// The shortcuts listed here are carried out in HandleKey, so a change to one has to be made in the
// other too.
const char* const cHelpLines[] = {
    "“标题”编辑窗口帮助",
    "-------------------------------------",
    "",
    "本窗口相关快捷键：",
    "",
    "F1-->切换标题的分散对齐",
    "F2-->简易设定调号拍号",
    "Shift+F2-->编辑调号拍号",
    "F3-->简易设定词曲作者",
    "Shift+F3-->编辑词曲作者",
    "F4-->简易设定速度表情",
    "Shift+F4-->编辑速度表情",
    "F6-->自动更正调号拍号",
    "F8-->自动更正速度表情",
    "F9-->令词曲作者和副标题的顶部都与调号拍号的顶部平齐.",
    "F11-->令词曲作者和副标题的中部都与调号拍号的中部平齐.",
    "",
    "菜单“编辑-->设置文本字体…”可设置标题内部的各项字体.",
    "",
    "------------------------",
    "",
    "为获得标准效果，经常需要使用大括号、ABC代码以及转义字符.",
};

// Space and the control characters below it count as blank, and an empty text is blank because
// all_of is true for an empty range. The full-width space that Alt+J inserts is above 32, so a row
// holding only that counts as filled.
bool IsBlankText(const QString& AText)
{
    return std::all_of(AText.begin(), AText.end(), [](QChar c) { return c.unicode() <= 32; });
}

// Two arrow buttons, named AName + "_Up" and AName + "_Down".
QWidget* MakeUpDown(QWidget* AParent, const QString& AName, const std::function<void(bool bUp)>& AStep)
{
    auto* box = new QWidget(AParent);
    box->setObjectName(AName);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Up comes first so that its arrow sits on top in the vertical layout.
    for (const bool bUp : {true, false})
    {
        auto* b = new QToolButton(box);
        b->setObjectName(AName + (bUp ? QStringLiteral("_Up") : QStringLiteral("_Down")));
        b->setArrowType(bUp ? Qt::UpArrow : Qt::DownArrow);
        b->setFixedSize(16, 11);
        // AStep is captured by value because the parameter is only a reference and the button
        // outlives this call. With box as context the connection ends when box is destroyed.
        QObject::connect(b, &QToolButton::clicked, box, [AStep, bUp] { AStep(bUp); });
        layout->addWidget(b);
    }
    return box;
}

// The next multiple of the grid above (below) AValue, a value within 0.01 of a multiple
// counting as on it.
double SnapStep(double AValue, double AGrid, bool bUp)
{
    // Absorbs float and label rounding. With a grid of 0.25, 3.995 counts as 4.00 and steps up to
    // 4.25; without the tolerance it would creep to 4.00 and the click would seem to do nothing.
    constexpr double cTolerance = 0.01;
    if (bUp)
        return (std::floor((AValue + cTolerance) / AGrid) + 1.0) * AGrid;
    // Downwards the tolerance is subtracted: 4.00 gives ceil(15.96) - 1 = 15, so 3.75, while the
    // off-grid 4.10 gives ceil(16.36) - 1 = 16, so 4.00.
    return (std::ceil((AValue - cTolerance) / AGrid) - 1.0) * AGrid;
}

// The title's seven items laid out in the preview rectangle.
struct TTitleLayout
{
    // An empty total area makes DrawPreview paint nothing and leave no clickable bounds.
    TGPRectF Total;
    TZvk4TitlePathArrayArray Paths;
    // Indexed by row; an item without content is recognised by its empty area.
    QList<TGPRectF> Items;
};

// Lays the title out in the preview rectangle, for painting as well as for measuring, so that
// AlignTops works with the same geometry the user sees. Callers that need only the rectangles pass
// bOnlyCalc.
TTitleLayout LayOutTitle(const TrecZvk4SectionTitleBuffer& ABuffer, bool bOnlyCalc)
{
    TTitleLayout layout;
    // A working copy, so the caller's buffer stays as it is whatever the layout does with its
    // argument.
    TrecZvk4SectionTitleBuffer buffer = ABuffer;
    TitleBlock_CreatePathes(DocOptions_Current().GetLayoutRectForTitleBlock_Preview(), buffer, layout.Total,
                            layout.Paths, bOnlyCalc, layout.Items);
    return layout;
}

// The host's hide-expression option off for the guard's lifetime, then back as it was.
class THideExpressionOff
{
public:
    // The host is looked up once and kept, so the destructor restores the option on the same host
    // it was changed on. Without a host both ends do nothing.
    THideExpressionOff() : FHost(IZvk4DialogHost::Current())
    {
        if (!FHost)
            return;
        // Must be read before the option is switched off, or the old state would be lost.
        FSaved = FHost->HideExpressionAtTitleBlock_Get();
        FHost->HideExpressionAtTitleBlock_Set(false);
    }
    ~THideExpressionOff()
    {
        if (FHost)
            FHost->HideExpressionAtTitleBlock_Set(FSaved);
    }
    // A copy would put the option back when it is destroyed, while the first guard is still meant
    // to hold it off.
    THideExpressionOff(const THideExpressionOff&) = delete;
    THideExpressionOff& operator=(const THideExpressionOff&) = delete;

private:
    IZvk4DialogHost* FHost;
    // Meaningful only when FHost is set.
    bool FSaved = false;
};

} // namespace

// AInitItem outside the row range becomes -1: no item is selected and the focus goes to the title
// row. FCurrentItem is initialised from FInitItem, so FInitItem has to be declared before it.
// AFontSizeAdjusted may be null; otherwise it must outlive the dialog, as StepSize writes through
// it.
TZvk4FormEditTitleBlock::TZvk4FormEditTitleBlock(QWidget* AParent, bool bForPageSymbol, int AInitItem,
                                                 bool* AFontSizeAdjusted)
    : TZvk4ModalForm(AParent), FbForPageSymbol(bForPageSymbol),
      FInitItem(AInitItem >= 0 && AInitItem < cZvk4TitleTextItemCount ? AInitItem : -1), FCurrentItem(FInitItem),
      FFontSizeAdjustedOut(AFontSizeAdjusted)
{
    setWindowTitle(QStringLiteral("编辑标题框"));
    auto* layout = new QVBoxLayout(this);

    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(4);
    const char* const captions[] = {"条目", "文字", "字体大小", "垂直位置"};
    // Size and position each take two grid columns, the label and its arrows, so their captions
    // start at 2 and 4 and span both.
    const int captionColumns[] = {0, 1, 2, 4};
    for (int i = 0; i < 4; ++i)
    {
        auto* caption = new QLabel(QString::fromUtf8(captions[i]), this);
        caption->setObjectName(QStringLiteral("lblColumn%1").arg(i));
        grid->addWidget(caption, 0, captionColumns[i], 1, i >= 2 ? 2 : 1);
    }
    QFont bold = font();
    bold.setBold(true);
    const QIcon dropIcon = style()->standardIcon(QStyle::SP_ArrowDown);
    // Grid row 0 holds the captions, so item row n sits in grid row n + 1.
    for (int row = 0; row < cZvk4TitleTextItemCount; ++row)
    {
        const QString n = QString::number(row);
        Array_Name[row] = new QLabel(QString::fromUtf8(cRowNames[row]) + QStringLiteral("："), this);
        Array_Name[row]->setObjectName(QStringLiteral("Array_Name_") + n);
        Array_Name[row]->setFont(bold);
        grid->addWidget(Array_Name[row], row + 1, 0);

        Array_Text[row] = new QLineEdit(this);
        Array_Text[row]->setObjectName(QStringLiteral("Array_Text_") + n);
        Array_Text[row]->setMaxLength(cMaxRowText);
        Array_Text[row]->setMinimumWidth(380);
        Array_Text[row]->setFixedHeight(23);
        // The menu is a child of the dialog, so the pointer captured by the drop-down action below
        // stays valid as long as the dialog does.
        QMenu* menu = BuildMenu(row);
        QAction* drop = Array_Text[row]->addAction(dropIcon, QLineEdit::TrailingPosition);
        drop->setObjectName(QStringLiteral("actDropDown_") + n);
        connect(drop, &QAction::triggered, this, [this, row, menu] {
            const QLineEdit* edit = Array_Text[row];
            // Opens the menu at the lower right corner of the edit, next to the arrow that was
            // clicked.
            menu->popup(edit->mapToGlobal(QPoint(edit->width(), edit->height())));
        });
        // Fires for setText as well as for typing. DrawPreview needs imgPreview, which is created
        // further down, so no row text may be set before that.
        connect(Array_Text[row], &QLineEdit::textChanged, this, [this] { DrawPreview(); });
        grid->addWidget(Array_Text[row], row + 1, 1);

        Array_Size_Label[row] = new QLabel(QStringLiteral("4.00"), this);
        Array_Size_Label[row]->setObjectName(QStringLiteral("Array_Size_Label_") + n);
        Array_Size_Label[row]->setMinimumWidth(36);
        Array_Size_Label[row]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(Array_Size_Label[row], row + 1, 2);
        Array_Size_Updown[row] = MakeUpDown(this, QStringLiteral("Array_Size_Updown_") + n,
                                            [this, row](bool bUp) { StepSize(row, bUp); });
        grid->addWidget(Array_Size_Updown[row], row + 1, 3);

        // The label's text is the only place a row's position is kept: StepPos reads it, changes
        // it and writes it back, and the result is parsed from it.
        Array_Pos_Label[row] = new QLabel(QStringLiteral("0.0"), this);
        Array_Pos_Label[row]->setObjectName(QStringLiteral("Array_Pos_Label_") + n);
        Array_Pos_Label[row]->setMinimumWidth(36);
        Array_Pos_Label[row]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(Array_Pos_Label[row], row + 1, 4);
        Array_Pos_Updown[row] = MakeUpDown(this, QStringLiteral("Array_Pos_Updown_") + n,
                                           [this, row](bool bUp) { StepPos(row, bUp); });
        grid->addWidget(Array_Pos_Updown[row], row + 1, 5);
    }
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);

    auto* group = new QGroupBox(QStringLiteral("预览 (可点击各条目并调整位置和大小)"), this);
    group->setObjectName(QStringLiteral("gbPreview"));
    auto* groupRow = new QHBoxLayout(group);
    imgPreview = new TQXImageBox(group, QStringLiteral("imgPreview"), QRect(0, 0, 600, 200));
    imgPreview->setFixedSize(600, 200);
    // Mouse presses on the preview reach the dialog through eventFilter.
    imgPreview->installEventFilter(this);
    groupRow->addWidget(imgPreview);
    auto* previewSteps = new QVBoxLayout;
    auto* posLabel = new QLabel(QStringLiteral("位置"), group);
    posLabel->setObjectName(QStringLiteral("lblPreview_Pos"));
    previewSteps->addWidget(posLabel);
    // These arrows work on the item last clicked in the preview, or the initial one, and do
    // nothing while none is selected.
    previewSteps->addWidget(MakeUpDown(group, QStringLiteral("UpDownPreview_Pos"), [this](bool bUp) {
        if (FCurrentItem >= 0)
            StepPos(FCurrentItem, bUp);
    }));
    auto* sizeLabel = new QLabel(QStringLiteral("大小"), group);
    sizeLabel->setObjectName(QStringLiteral("lblPreview_Size"));
    previewSteps->addWidget(sizeLabel);
    UpDownPreview_Size = MakeUpDown(group, QStringLiteral("UpDownPreview_Size"), [this](bool bUp) {
        if (FCurrentItem >= 0)
            StepSize(FCurrentItem, bUp);
    });
    previewSteps->addWidget(UpDownPreview_Size);
    previewSteps->addStretch();
    groupRow->addLayout(previewSteps);
    layout->addWidget(group);

    auto* buttons = new QHBoxLayout;
    const auto addButton = [this, buttons](const char* AName, const char* ACaption) {
        auto* b = new QPushButton(QString::fromUtf8(ACaption), this);
        b->setObjectName(QString::fromUtf8(AName));
        // Keeps a focused button from taking over the Enter key; OK is made the default button
        // below.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    QPushButton* demo = addButton("btnDemo", "示范填写");
    QPushButton* fonts = addButton("btnSetFont", "设置字体");
    QPushButton* preview = addButton("btnPreview", "预览");
    QPushButton* help = addButton("btnHelp", "帮助");
    buttons->addStretch();
    QPushButton* ok = addButton("btnOK", "确定");
    ok->setDefault(true);
    QPushButton* remove = addButton("btnRemove", "删除");
    QPushButton* cancel = addButton("btnCancel", "取消");
    layout->addLayout(buttons);
    connect(demo, &QPushButton::clicked, this, [this] { FillDemo(); });
    connect(fonts, &QPushButton::clicked, this, [this] { SetFonts(); });
    connect(preview, &QPushButton::clicked, this, [this] {
        if (Check())
            DrawPreview();
    });
    connect(help, &QPushButton::clicked, this, [this] { ShowHelp(); });
    connect(ok, &QPushButton::clicked, this, &TZvk4FormEditTitleBlock::accept);
    connect(cancel, &QPushButton::clicked, this, &TZvk4FormEditTitleBlock::reject);
    SetRemoveButton(remove);

    // For a page symbol the sizes are shown but cannot be changed. StepSize checks the same flag,
    // so both places have to agree.
    if (FbForPageSymbol)
    {
        for (int row = 0; row < cZvk4TitleTextItemCount; ++row)
        {
            Array_Size_Label[row]->setEnabled(false);
            Array_Size_Updown[row]->setEnabled(false);
        }
        sizeLabel->setEnabled(false);
        UpDownPreview_Size->setEnabled(false);
    }

    FClickTimer = new QTimer(this);
    // The span over which size clicks are counted before OnClickTimer judges them and starts
    // again.
    FClickTimer->setInterval(1000);
    connect(FClickTimer, &QTimer::timeout, this, [this] { OnClickTimer(); });
    FClickTimer->start();

    Array_Text[FInitItem >= 0 ? FInitItem : int(tbitTitle)]->setFocus();
}

// Builds the drop-down menu of one row: three sample texts and an empty one for every row, then
// the helpers that only some items have. Each entry ends in SetRowText or in a handler that leads
// there, apart from the two that only show help.
QMenu* TZvk4FormEditTitleBlock::BuildMenu(int ARow)
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QString::fromUtf8(cMenuNames[ARow]));
    for (int i = 0; i < 3; ++i)
    {
        const QString text = QString::fromUtf8(cRowDemos[ARow][i]);
        menu->addAction(QStringLiteral("示范填写%1").arg(i + 1), this, [this, ARow, text] { SetRowText(ARow, text); });
    }
    menu->addAction(QStringLiteral("(空)"), this, [this, ARow] { SetRowText(ARow, QString()); });
    // Wraps a member function without parameters as a menu action; handlers that need an argument
    // are added with a lambda of their own.
    const auto add = [this, menu](const char* ACaption, void (TZvk4FormEditTitleBlock::*AHandler)()) {
        return menu->addAction(QString::fromUtf8(ACaption), this, [this, AHandler] { (this->*AHandler)(); });
    };
    switch (TZvk4SectionTitleItemType(ARow))
    {
    case tbitTitle:
        menu->addSeparator();
        add("简易设定标题…", &TZvk4FormEditTitleBlock::SimpleSetupTitle);
        // Created only for the title row, so there is a single such action in the dialog.
        FScatterAction = add("分散对齐", &TZvk4FormEditTitleBlock::ToggleScatterAlign);
        FScatterAction->setCheckable(true);
        // The title may have been typed over since the last time, so the check mark is worked out
        // from the braces whenever the menu opens.
        connect(menu, &QMenu::aboutToShow, this,
                [this] { FScatterAction->setChecked(ABC_TextIsInBraces(RowText(tbitTitle))); });
        break;
    case tbitKeyAndMeters:
        menu->addSeparator();
        add("简易设定调号拍号…", &TZvk4FormEditTitleBlock::SimpleSetupKeyAndMeters);
        add("编辑调号拍号…", &TZvk4FormEditTitleBlock::BuildKeyAndMeters);
        menu->addAction(QStringLiteral("调整调号拍号大小…"), this,
                        [] { TZvk4DialogMessages::Show(GetHelpText_KeyAndMetersFontSize()); });
        menu->addAction(QStringLiteral("自动更正…"), this, [this] { AutoCorrect(tbitKeyAndMeters); });
        break;
    case tbitWordsByAndMusicBy:
        menu->addSeparator();
        add("简易设定词曲作者…", &TZvk4FormEditTitleBlock::SimpleSetupWordsByAndMusicBy);
        add("编辑词曲作者…", &TZvk4FormEditTitleBlock::BuildWordsByAndMusicBy);
        add("编辑词曲作者2…", &TZvk4FormEditTitleBlock::BuildWordsByAndMusicBy_Old);
        break;
    case tbitExpression:
        menu->addSeparator();
        add("简易设定速度表情…", &TZvk4FormEditTitleBlock::SimpleSetupExpression);
        add("编辑速度表情…", &TZvk4FormEditTitleBlock::BuildExpression);
        menu->addAction(QStringLiteral("调整速度表情大小…"), this,
                        [] { TZvk4DialogMessages::Show(GetHelpText_KeyAndMetersFontSize()); });
        menu->addAction(QStringLiteral("自动更正…"), this, [this] { AutoCorrect(tbitExpression); });
        break;
    default: break;
    }
    return menu;
}

QString TZvk4FormEditTitleBlock::RowText(int ARow) const
{
    return Array_Text[ARow]->text();
}

// Replaces the whole row, cut to cMaxRowText. When the text is the same as before, the edit sends
// no change and the preview is not redrawn.
void TZvk4FormEditTitleBlock::SetRowText(int ARow, const QString& AText)
{
    // The edit's change redraws the preview.
    Array_Text[ARow]->setText(AText.left(cMaxRowText));
}

bool TZvk4FormEditTitleBlock::AllRowsBlank() const
{
    for (const QLineEdit* edit : Array_Text)
        if (!IsBlankText(edit->text()))
            return false;
    return true;
}

// Collects the rows as they stand, including text not yet confirmed, for the preview and for
// alignment. GetInfoFromHMI reads the rows the same way for the caller.
TrecZvk4SectionTitleBuffer TZvk4FormEditTitleBlock::RowsToBuffer() const
{
    TrecZvk4SectionTitleBuffer buffer;
    for (int row = 0; row < cZvk4TitleTextItemCount; ++row)
    {
        buffer.SetText(TZvk4SectionTitleItemType(row), RowText(row).left(cMaxRowText));
        // toFloat and QString::number both use the C locale, so the decimal point survives on
        // systems that write a comma.
        buffer.LinePosArray[size_t(row)] = Array_Pos_Label[row]->text().toFloat();
    }
    return buffer;
}

// Reads the sizes from the font usages, so it has to run after anything that may have changed
// them, such as StepSize or the font dialog.
void TZvk4FormEditTitleBlock::RefreshSizeLabels()
{
    for (int row = 0; row < cZvk4TitleTextItemCount; ++row)
        Array_Size_Label[row]->setText(QString::number(double(FontUsage_GetFontSize(cRowFonts[row])), 'f', 2));
}

void TZvk4FormEditTitleBlock::SetHMIFromInfo(const TrecZvk4FormInfo_EditTitleBlock& AInfo)
{
    if (FbForPageSymbol)
    {
        switch (AInfo.EditType)
        {
        case setAdd: setWindowTitle(QStringLiteral("添加特殊标题")); break;
        case setChange: setWindowTitle(QStringLiteral("修改特殊标题")); break;
        case setRemove: setWindowTitle(QStringLiteral("删除特殊标题")); break;
        }
    }
    else
        setWindowTitle(AInfo.EditType == setRemove ? QStringLiteral("删除标题") : QStringLiteral("设置标题"));
    for (int row = 0; row < cZvk4TitleTextItemCount; ++row)
    {
        // Without the blocker each row would redraw the preview from a half-filled title, with new
        // texts beside old positions.
        const QSignalBlocker blocker(Array_Text[row]);
        Array_Text[row]->setText(AInfo.Value.GetText(TZvk4SectionTitleItemType(row)));
        // One decimal is kept: a position of 12.34 is shown as 12.3 and also goes back to the
        // caller as 12.3.
        Array_Pos_Label[row]->setText(QString::number(double(AInfo.Value.LinePosArray[size_t(row)]), 'f', 1));
    }
    RefreshSizeLabels();
}

void TZvk4FormEditTitleBlock::GetInfoFromHMI(TrecZvk4FormInfo_EditTitleBlock& AInfo) const
{
    AInfo.EditType = EditType();
    for (int row = 0; row < cZvk4TitleTextItemCount; ++row)
    {
        AInfo.Value.SetText(TZvk4SectionTitleItemType(row), RowText(row).left(cMaxRowText));
        AInfo.Value.LinePosArray[size_t(row)] = Array_Pos_Label[row]->text().toFloat();
    }
}

// A title needs at least one row that is not blank. It is tested for the preview button as well as
// for OK, and the message points to deleting or cancelling instead.
bool TZvk4FormEditTitleBlock::Check()
{
    if (!AllRowsBlank())
        return true;
    TZvk4DialogMessages::Show(
        QStringLiteral("各条目不能全都是空白！\r\n\r\n如果不想要这个标题，可以点击删除按钮，或者取消。"));
    return false;
}

// Compares the key/meter and expression rows with what DetectABCText makes of them and offers all
// differences in one question. Returns true as soon as there is a difference, even if the user
// declines or there is no host to ask; accept does not use the result.
bool TZvk4FormEditTitleBlock::CheckAndCorrectABCText()
{
    const QString keyAndMeters = RowText(tbitKeyAndMeters);
    const QString expression = RowText(tbitExpression);
    const QString newKeyAndMeters = DetectABCText(keyAndMeters, false);
    const QString newExpression = DetectABCText(expression, true);
    QString message;
    if (newKeyAndMeters != keyAndMeters)
        message += QStringLiteral("“%1”应为\"%2\".\r\n").arg(keyAndMeters, newKeyAndMeters);
    if (newExpression != expression)
        message += QStringLiteral("“%1”应为\"%2\".\r\n").arg(expression, newExpression);
    if (message.isEmpty())
        return false;
    IZvk4DialogHost* host = IZvk4DialogHost::Current();
    // Without a host there is nobody to ask, so the rows stay as typed.
    if (host && host->ExecuteOperationHint(ofhtCorrectABCText, message))
    {
        // Both rows are written together; the one that needed no correction gets its own text back
        // and sends no change.
        SetRowText(tbitKeyAndMeters, newKeyAndMeters);
        SetRowText(tbitExpression, newExpression);
    }
    return true;
}

void TZvk4FormEditTitleBlock::accept()
{
    if (!Check())
        return;
    // Has to come before the dialog closes, so that the corrected rows are the ones read back.
    CheckAndCorrectABCText();
    QDialog::accept();
}

void TZvk4FormEditTitleBlock::reject()
{
    // Asks only when a title is being added and some row has text. Answering no returns without
    // closing, and everything typed stays.
    if (EditType() == setAdd && !AllRowsBlank() &&
        !TZvk4DialogMessages::YesNo(QStringLiteral("已经输入了若干文字。\r\n\r\n是否放弃？"), QStringLiteral("询问")))
        return;
    QDialog::reject();
}

// Rebuilds picture and FItemBounds together from the current rows, so clicks are always tested
// against what is on screen.
void TZvk4FormEditTitleBlock::DrawPreview()
{
    TZvk4HMICommon::ClearImage(imgPreview);
    QImage& image = imgPreview->Picture();
    // Cleared before any early exit, so a preview that was not drawn has nothing left to click on.
    FItemBounds.clear();
    if (image.isNull())
        return;
    const TZvk4ProbeDest dest;
    const TTitleLayout title = LayOutTitle(RowsToBuffer(), false);
    // The picture's own resolution converts pixels to millimetres: at 96 dpi a width of 600 pixels
    // is 600 * 25.4 / 96 = 158.75 mm, and the 4 pixel margin is about 1.06 mm.
    const float dpiX = float(image.logicalDpiX());
    const float dpiY = float(image.logicalDpiY());
    // A small margin keeps glyphs reaching over the layout's edges whole.
    const float marginX = float(cPreviewMargin) * cMMPerInch / dpiX;
    const float marginY = float(cPreviewMargin) * cMMPerInch / dpiY;
    const float worldWidth = float(image.width()) * cMMPerInch / dpiX - 2.0f * marginX;
    const float layoutWidth = DocOptions_Current().GetLayoutRectForTitleBlock_Preview().Width;
    if (worldWidth > 0.0f && layoutWidth > 0.0f && !title.Total.IsEmptyArea())
    {
        // The width alone decides the scale, and it is used on both axes so that glyphs keep their
        // proportions.
        const float scale = worldWidth / layoutWidth;
        {
            // Lives in its own block so that it has finished with the image before the QPainter
            // below opens on it.
            IGPGraphics g(&image, dpiX, dpiY);
            PrepareGraphicsForPageDrawing(g, 1.0f);
            // The margin is moved before scaling, so it stays 4 pixels at any scale. The bounds
            // computed below add the margin outside the scale in the same way.
            g.TranslateTransform(marginX, marginY);
            g.ScaleTransform(scale, scale);
            const PGPBrush black = IGPBrush::CreateSolid(0xFF000000u);
            for (const QList<PGPGraphicsPath>& line : title.Paths)
                for (const PGPGraphicsPath& path : line)
                    if (path)
                        g.FillPath(*black, *path);
        }
        // Layout millimetres to pixels: at a scale of 1 and 96 dpi, 10 mm become 37.8 pixels.
        const float toPixelX = scale * dpiX / cMMPerInch;
        const float toPixelY = scale * dpiY / cMMPerInch;
        // Empty items get a rectangle too, with no size, so that the index in FItemBounds stays
        // the row number.
        for (const TGPRectF& b : title.Items)
            FItemBounds << QRect(cPreviewMargin + int(std::floor(b.X * toPixelX)),
                                 cPreviewMargin + int(std::floor(b.Y * toPixelY)),
                                 int(std::ceil(b.Width * toPixelX)), int(std::ceil(b.Height * toPixelY)));
        if (FCurrentItem >= 0 && FCurrentItem < FItemBounds.size() && !FItemBounds[FCurrentItem].isEmpty())
        {
            QPainter painter(&image);
            painter.setPen(QPen(Qt::red, 1, Qt::DotLine));
            // The outline runs one pixel outside the bounds on all four sides: drawRect puts its
            // right and bottom lines one pixel past the rectangle, so only left and top need
            // moving.
            painter.drawRect(FItemBounds[FCurrentItem].adjusted(-1, -1, 0, 0));
        }
    }
    imgPreview->update();
}

// Selects the first item in row order whose bounds contain the point; a click beside all items
// clears the selection. The redraw moves the outline.
void TZvk4FormEditTitleBlock::ClickPreview(const QPoint& APos)
{
    FCurrentItem = -1;
    for (int i = 0; i < FItemBounds.size(); ++i)
        if (!FItemBounds[i].isEmpty() && FItemBounds[i].contains(APos))
        {
            FCurrentItem = i;
            // The search has to end before DrawPreview, which clears and refills the list being
            // walked.
            break;
        }
    DrawPreview();
}

// Changes the size of the row's font usage itself, so the new size takes effect at once and not
// only in this title. For a page symbol nothing happens.
void TZvk4FormEditTitleBlock::StepSize(int ARow, bool bUp)
{
    if (ARow < 0 || ARow >= cZvk4TitleTextItemCount || FbForPageSymbol)
        return;
    const TZvk4FontUsage usage = cRowFonts[ARow];
    const double size = std::max(double(cMinSize), SnapStep(FontUsage_GetFontSize(usage), cSizeGrid, bUp));
    FontUsage_SetFontSize(usage, float(size));
    bFontSizeAdjusted = true;
    // Tells the caller of the dialog directly; the pointer is null when nobody asked.
    if (FFontSizeAdjustedOut)
        *FFontSizeAdjustedOut = true;
    // Only these two rows count towards the hint shown by OnClickTimer.
    if (ARow == tbitKeyAndMeters || ARow == tbitExpression)
        ++FClickCountForChangingKeyAndMeterAndTempo;
    RefreshSizeLabels();
    DrawPreview();
}

void TZvk4FormEditTitleBlock::StepPos(int ARow, bool bUp)
{
    if (ARow < 0 || ARow >= cZvk4TitleTextItemCount)
        return;
    // Up moves the line higher: a smaller top.
    const double pos = std::clamp(SnapStep(Array_Pos_Label[ARow]->text().toDouble(), cPosGrid, !bUp), cMinPos, cMaxPos);
    Array_Pos_Label[ARow]->setText(QString::number(pos, 'f', 1));
    DrawPreview();
}

void TZvk4FormEditTitleBlock::OnClickTimer()
{
    // Three or more size clicks on the key/meter or expression row within one timer tick bring up
    // the help text on their size. The ticks are fixed, so clicks on either side of one are not
    // added together.
    if (FClickCountForChangingKeyAndMeterAndTempo > 2)
        TZvk4DialogMessages::Show(GetHelpText_KeyAndMetersFontSize());
    FClickCountForChangingKeyAndMeterAndTempo = 0;
}

// Scatter alignment is nothing but a pair of outer braces around the title. Switching it on also
// takes out spaces, which switching it off does not bring back.
void TZvk4FormEditTitleBlock::ToggleScatterAlign()
{
    const QString title = RowText(tbitTitle);
    const bool bScatter = !ABC_TextIsInBraces(title);
    SetRowText(tbitTitle, bScatter ? u'{' + ABC_RemoveSpacesExceptBetweenLetters(title) + u'}'
                                   : ABC_RemoveOuterBraces(title));
    // A checkable action flips its own mark when clicked, while F1 does not touch it; setting it
    // here makes both ways end in the same state.
    if (FScatterAction)
        FScatterAction->setChecked(bScatter);
}

// Gives the subtitle and the author row the same top edge as the key/meter row, as F9. Only
// rectangles are needed, so the layout is asked to calculate without drawing.
void TZvk4FormEditTitleBlock::AlignTops()
{
    const TZvk4ProbeDest dest;
    const TTitleLayout title = LayOutTitle(RowsToBuffer(), true);
    // Without a key/meter item there is no edge to align to, and the positions stay.
    if (title.Items.size() < cZvk4TitleTextItemCount || title.Items[tbitKeyAndMeters].IsEmptyArea())
        return;
    const float top = title.Items[tbitKeyAndMeters].Y;
    // A position is used here as the middle of a row, so each row gets the common top plus half
    // its own height: top 10 and height 6 give 13.0. Blank rows have no height and are skipped.
    for (const int row : {int(tbitSubTitle), int(tbitWordsByAndMusicBy)})
        if (!title.Items[row].IsEmptyArea())
            Array_Pos_Label[row]->setText(QString::number(double(top + title.Items[row].Height / 2.0f), 'f', 1));
    DrawPreview();
}

// Positions are taken as row middles, so equal positions mean equal middles and no layout is
// needed. The text is copied as it is, without another rounding.
void TZvk4FormEditTitleBlock::AlignMiddles()
{
    const QString pos = Array_Pos_Label[tbitKeyAndMeters]->text();
    Array_Pos_Label[tbitSubTitle]->setText(pos);
    Array_Pos_Label[tbitWordsByAndMusicBy]->setText(pos);
    DrawPreview();
}

// Overwrites all rows, clearing the one whose sample is empty. Signals are blocked so that one
// redraw at the end is enough; the positions are not changed.
void TZvk4FormEditTitleBlock::FillDemo()
{
    for (int row = 0; row < cZvk4TitleTextItemCount; ++row)
    {
        const QSignalBlocker blocker(Array_Text[row]);
        Array_Text[row]->setText(QString::fromUtf8(cDemoRows[row]));
    }
    DrawPreview();
}

// Like the other helper dialogs below, it starts from defaults and not from the row's present
// text; its result replaces the whole row, and only on OK.
void TZvk4FormEditTitleBlock::SimpleSetupTitle()
{
    TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_Title info;
    info.SetToDefault();
    if (ExecuteEditTitleBlock_SimpleSetup_Title(info, this))
        SetRowText(tbitTitle, info.ToABCText());
}

void TZvk4FormEditTitleBlock::SimpleSetupKeyAndMeters()
{
    TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters info;
    info.SetToDefault();
    if (ExecuteEditTitleBlock_SimpleSetup_KeyAndMeters(info, this))
        SetRowText(tbitKeyAndMeters, info.ToABCText());
}

void TZvk4FormEditTitleBlock::SimpleSetupWordsByAndMusicBy()
{
    TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy info;
    info.SetToDefault();
    if (ExecuteEditTitleBlock_SimpleSetup_WordsByAndMusicBy(info, this))
        SetRowText(tbitWordsByAndMusicBy, info.ToABCText());
}

void TZvk4FormEditTitleBlock::SimpleSetupExpression()
{
    TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_Expression info;
    info.SetToDefault();
    if (ExecuteEditTitleBlock_SimpleSetup_Expression(info, this))
        SetRowText(tbitExpression, info.ToABCText());
}

// The editing dialogs hand back finished text in ABCText, where the simple ones build it with
// ToABCText.
void TZvk4FormEditTitleBlock::BuildKeyAndMeters()
{
    TrecZvk4FormInfo_GetABCTextOfKeyAndMeters info;
    info.SetToDefault();
    if (ExecuteEditTitleBlock_KeyAndMeters_GetABCText(info, this))
        SetRowText(tbitKeyAndMeters, info.ABCText);
}

void TZvk4FormEditTitleBlock::BuildWordsByAndMusicBy()
{
    TrecZvk4FormInfo_GetABCTextOfWordsByAndMusicBy_New info;
    info.SetToDefault();
    if (ExecuteEditTitleBlock_WordsByAndMusicBy_GetABCText_New(info, this))
        SetRowText(tbitWordsByAndMusicBy, info.ABCText);
}

// Reached only from the row's menu; Shift+F3 opens the other author dialog.
void TZvk4FormEditTitleBlock::BuildWordsByAndMusicBy_Old()
{
    TrecZvk4FormInfo_GetABCTextOfWordsByAndMusicBy info;
    info.SetToDefault();
    if (ExecuteEditTitleBlock_WordsByAndMusicBy_GetABCText(info, this))
        SetRowText(tbitWordsByAndMusicBy, info.ABCText);
}

void TZvk4FormEditTitleBlock::BuildExpression()
{
    TrecZvk4FormInfo_GetABCTextOfExpression info;
    info.SetToDefault();
    if (ExecuteEditTitleBlock_Expression_GetABCText(info, this))
        SetRowText(tbitExpression, info.ABCText);
}

// Unlike the helper dialogs above, this one is given the row's present text. The flag selects the
// expression rules, as the second argument of DetectABCText does in CheckAndCorrectABCText.
void TZvk4FormEditTitleBlock::AutoCorrect(int ARow)
{
    TrecZvk5FormInfo_DetectABCText info;
    info.SetToDefault();
    info.ABCText_Old = RowText(ARow);
    info.bForExpression = ARow == tbitExpression;
    if (ExecuteDetectABCText(info, this))
        SetRowText(ARow, info.ABCText_New);
}

void TZvk4FormEditTitleBlock::SetFonts()
{
    if (!IZvk4DialogHost::EditTextFontsFromDialog(0))
        return;
    // The font dialog can change both the sizes shown and the shape of the glyphs, so labels and
    // preview are both renewed.
    RefreshSizeLabels();
    DrawPreview();
}

void TZvk4FormEditTitleBlock::ShowHelp()
{
    QStringList lines;
    for (const char* line : cHelpLines)
        lines << QString::fromUtf8(line);
    TZvk4DialogMessages::Show(lines.join(QStringLiteral("\r\n")));
}

// Carries out the dialog's shortcuts and returns true when the key is used up. On false the
// callers pass it on, so ordinary typing still reaches the edits.
bool TZvk4FormEditTitleBlock::HandleKey(QKeyEvent* AEvent)
{
    // The keypad flag only says where a key sits, so it must not keep a shortcut from matching.
    const Qt::KeyboardModifiers mods = AEvent->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::AltModifier && AEvent->key() == Qt::Key_J)
    {
        // Writes only into an edit of this dialog, at the cursor or over the selection. The key is
        // used up even when no such edit has the focus.
        if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget()); edit && isAncestorOf(edit))
            edit->insert(QStringLiteral("　"));
        return true;
    }
    if (mods == Qt::ShiftModifier)
    {
        switch (AEvent->key())
        {
        case Qt::Key_F2: BuildKeyAndMeters(); return true;
        case Qt::Key_F3: BuildWordsByAndMusicBy(); return true;
        case Qt::Key_F4: BuildExpression(); return true;
        default: return false;
        }
    }
    // Other combinations, such as Ctrl+F2, are left to the normal handling.
    if (mods != Qt::NoModifier)
        return false;
    switch (AEvent->key())
    {
    case Qt::Key_F1: ToggleScatterAlign(); return true;
    case Qt::Key_F2: SimpleSetupKeyAndMeters(); return true;
    case Qt::Key_F3: SimpleSetupWordsByAndMusicBy(); return true;
    case Qt::Key_F4: SimpleSetupExpression(); return true;
    case Qt::Key_F6: AutoCorrect(tbitKeyAndMeters); return true;
    case Qt::Key_F8: AutoCorrect(tbitExpression); return true;
    case Qt::Key_F9: AlignTops(); return true;
    case Qt::Key_F11: AlignMiddles(); return true;
    default: return false;
    }
}

bool TZvk4FormEditTitleBlock::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched == imgPreview && AEvent->type() == QEvent::MouseButtonPress)
    {
        auto* mouse = static_cast<QMouseEvent*>(AEvent);
        // The position is relative to the preview widget, the same origin FItemBounds uses.
        // Presses of other buttons are swallowed without changing the selection.
        if (mouse->button() == Qt::LeftButton || mouse->button() == Qt::RightButton)
            ClickPreview(mouse->position().toPoint());
        return true;
    }
    if (AEvent->type() == QEvent::KeyPress)
    {
        auto* w = qobject_cast<QWidget*>(AWatched);
        // isAncestorOf is true only within the same window, so keys pressed in a helper dialog
        // opened on top of this one do not trigger the shortcuts here.
        if (w && (w == this || isAncestorOf(w)) && HandleKey(static_cast<QKeyEvent*>(AEvent)))
            return true;
    }
    return TZvk4ModalForm::eventFilter(AWatched, AEvent);
}

void TZvk4FormEditTitleBlock::keyPressEvent(QKeyEvent* AEvent)
{
    // Covers keys that arrive at the dialog itself without having been used up in eventFilter.
    if (!HandleKey(AEvent))
        TZvk4ModalForm::keyPressEvent(AEvent);
}

void TZvk4FormEditTitleBlock::showEvent(QShowEvent* AEvent)
{
    TZvk4ModalForm::showEvent(AEvent);
    // Set again after the base class has handled showing, so that the requested row has the focus
    // when the dialog appears.
    Array_Text[FInitItem >= 0 ? FInitItem : int(tbitTitle)]->setFocus();
}

bool ExecuteEditTitleBlock(TrecZvk4FormInfo_EditTitleBlock& AInfo, bool& bFontSizeAdjusted, bool bForPageSymbol,
                           int AInitItem, QWidget* AParent)
{
    // Held for the whole run of the dialog, so the expression row can be seen in the preview even
    // if the host hides expressions; the option returns to its old state on leaving.
    const THideExpressionOff hideExpressionOff;
    bool bAdjusted = false;
    const bool bOk =
        ExecuteModalForm<TZvk4FormEditTitleBlock>(AInfo, AParent, nullptr, bForPageSymbol, AInitItem, &bAdjusted);
    // A size change is reported only together with OK; after a cancel the caller gets false even
    // if sizes were stepped.
    bFontSizeAdjusted = bOk && bAdjusted;
    return bOk;
}
