/*
 * Shows the parsed instructions as a tree of categories above a read-only text box, with buttons
 * for stepping, searching and line wrapping. CreateHMI runs once from the constructor: it makes
 * the controls, parses the lines into FCategoryItems, then builds the search index and the tree
 * from them. Tree clicks, stepping and chosen search results all end in GotoItem, the one place
 * that changes the current id, the text and the tree selection together. There is no layout
 * manager, so PlaceControls must run again after every change of size.
 */
#include "ui/TZvk4FormOperatingInstruction.h"

#include "foundation/TQXMyUtilsWindows.h"
#include "io/ZvkWebAddresses.h"
#include "ui/IZvk4DialogHost.h"
#include "ui/TFormOperatingInstruction_Search.h"
#include "ui/ZvkMainFormMessages.h"
#include "ui/ZvkWindowPlacement.h"

#include <QEvent>
#include <QHideEvent>
#include <QFile>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>

namespace
{
// Vertical bands in pixels: the tree takes 0 to 215, the button panel 219 to 270, and the text box
// gets the rest from 272 down. Changing one value means checking the others.
constexpr int cPanelTop = 219;
constexpr int cPanelHeight = 52;
constexpr int cMemoTop = 272;
// Holds a QPoint of category index and item index; category rows carry (-1, -1), which is how the
// click handler tells them from items.
constexpr int cIdRole = Qt::UserRole;
} // namespace

TZvk4FormOperatingInstruction::TZvk4FormOperatingInstruction(QWidget* AParent)
    : TZvk4FormOperatingInstruction(LoadStringsOfOperatingInstruction(), AParent)
{
}

TZvk4FormOperatingInstruction::TZvk4FormOperatingInstruction(const QStringList& ALines, QWidget* AParent)
    : QWidget(AParent)
{
    setObjectName(QStringLiteral("Zvk4FormOperatingInstruction"));
    setWindowTitle(QStringLiteral("操作指南"));
    // Only a parentless browser is a window with a frame to remove; as a child it has none.
    if (!AParent)
        setWindowFlag(Qt::FramelessWindowHint);
    CreateHMI(ALines);
}

TZvk4FormOperatingInstruction::~TZvk4FormOperatingInstruction() = default;

bool TZvk4FormOperatingInstruction::IsSimplifiedChineseSystem()
{
    // Exact match: other Chinese locales such as zh_TW count as not simplified and get the English
    // greeting and button text.
    return QLocale::system().name() == QLatin1String("zh_CN");
}

QString TZvk4FormOperatingInstruction::GreetingText(bool bSimplifiedChinese)
{
    QFile f(bSimplifiedChinese ? QStringLiteral(":/help/Greeting_zh.txt") : QStringLiteral(":/help/Greeting_en.txt"));
    // A resource that cannot be opened gives an empty greeting, not an error.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).trimmed();
}

void TZvk4FormOperatingInstruction::CreateHMI(const QStringList& ALines)
{
    FbChinese = IsSimplifiedChineseSystem();
    // No control exists yet. Qt holds back the resize event of a widget that is not shown, so
    // PlaceControls does not run here on null pointers; it is called at the end of this method
    // instead.
    resize(270, 720);

    CategoryButtons = new QTreeWidget(this);
    CategoryButtons->setObjectName(QStringLiteral("CategoryButtons"));
    CategoryButtons->setHeaderHidden(true);
    CategoryButtons->setRootIsDecorated(true);
    // The click handler below already toggles a category on a click; the built-in double-click
    // toggle would add another and undo it.
    CategoryButtons->setExpandsOnDoubleClick(false);
    connect(CategoryButtons, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* AItem) {
        const QPoint id = AItem->data(0, cIdRole).toPoint();
        if (id.x() < 0)
            AItem->setExpanded(!AItem->isExpanded());
        else
            GotoItem({id.x(), id.y()});
    });

    FPanel = new QWidget(this);
    FPanel->setObjectName(QStringLiteral("pnlButtons"));
    const auto makeButton = [this](const char* AName, const QString& ACaption, const QRect& AGeometry) {
        auto* b = new QPushButton(ACaption, FPanel);
        b->setObjectName(QString::fromLatin1(AName));
        b->setGeometry(AGeometry);
        b->setAutoDefault(false);
        return b;
    };
    connect(makeButton("btnSearch", QStringLiteral("搜索"), QRect(9, 9, 65, 32)), &QPushButton::clicked, this,
            &TZvk4FormOperatingInstruction::OpenSearchWindow);
    connect(makeButton("btnPrevious", QStringLiteral("上一条"), QRect(95, 3, 72, 22)), &QPushButton::clicked, this,
            &TZvk4FormOperatingInstruction::GotoPrevious);
    connect(makeButton("btnNext", QStringLiteral("下一条"), QRect(95, 26, 72, 22)), &QPushButton::clicked, this,
            &TZvk4FormOperatingInstruction::GotoNext);
    connect(makeButton("btnWrap", QStringLiteral("折行"), QRect(182, 9, 65, 32)), &QPushButton::clicked, this,
            &TZvk4FormOperatingInstruction::ToggleMemoHorzScrollBar);

    FmemRemark = new QPlainTextEdit(this);
    FmemRemark->setObjectName(QStringLiteral("memRemark"));
    FmemRemark->setReadOnly(true);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(15);
    FmemRemark->setFont(font);
    FmemRemark->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FmemRemark->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FmemRemark->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The home button sits inside the text box, so it has to be moved whenever the text box
    // changes size.
    FmemRemark->installEventFilter(this);

    // A child of the text box, so it floats over the greeting and takes no room in the panel.
    HomeButton = new QPushButton(FbChinese ? QStringLiteral("访问官网") : QStringLiteral("Home Page"), FmemRemark);
    HomeButton->setObjectName(QStringLiteral("HomeButton"));
    HomeButton->setAutoDefault(false);
    HomeButton->setCursor(Qt::PointingHandCursor);
    QFont homeFont = HomeButton->font();
    homeFont.setPointSize(16);
    HomeButton->setFont(homeFont);
    HomeButton->setStyleSheet(QStringLiteral("color: blue;"));
    connect(HomeButton, &QPushButton::clicked, this, &TZvk4FormOperatingInstruction::VisitHomePage);

    // Parsing comes first, because both the index and the tree are made from FCategoryItems.
    FCategoryItems = OperatingInstruction_Parse(ALines);
    FIndex = std::make_unique<TOperatingInstructionIndex>(FCategoryItems);
    FillCategoryButtons();
    if (FCategoryItems.Items.isEmpty())
        FmemRemark->setPlainText(QStringLiteral("没有找到文件：") + QString::fromUtf16(cOperatingInstructionFileName));
    else
        FmemRemark->setPlainText(GreetingText(FbChinese));
    PlaceControls();
}

void TZvk4FormOperatingInstruction::FillCategoryButtons()
{
    CategoryButtons->clear();
    // Rows are added in the order of FCategoryItems, so tree positions equal ids. GotoItem finds
    // its row by these indices; sorting or filtering the tree would break that.
    for (int c = 0; c < FCategoryItems.Items.size(); ++c)
    {
        auto* category = new QTreeWidgetItem(CategoryButtons, {OperatingInstruction_CategoryCaption(FCategoryItems, c)});
        category->setData(0, cIdRole, QPoint(-1, -1));
        QFont bold = category->font(0);
        bold.setBold(true);
        category->setFont(0, bold);
        for (int i = 0; i < FCategoryItems.Items.at(c).Items.size(); ++i)
        {
            auto* item = new QTreeWidgetItem(category, {OperatingInstruction_ItemCaption(FCategoryItems, {c, i})});
            item->setData(0, cIdRole, QPoint(c, i));
        }
        category->setExpanded(false);
    }
}

void TZvk4FormOperatingInstruction::PlaceControls()
{
    const int w = width();
    CategoryButtons->setGeometry(0, 0, w, cPanelTop - 3);
    FPanel->setGeometry(0, cPanelTop, w, cPanelHeight);
    // Below a height of 272 the text box shrinks to nothing instead of getting a negative height.
    FmemRemark->setGeometry(0, cMemoTop, w, std::max(0, height() - cMemoTop));
    // Needed besides the event filter: while the text box is not shown its resize event is still
    // pending, and the button would keep its old place.
    PlaceHomeButton();
}

void TZvk4FormOperatingInstruction::PlaceHomeButton()
{
    // Measured from the bottom of the text box: at the initial height of 720 the box is 448 high,
    // so the button's top is at 358 with the Chinese greeting and at 378 with the English one.
    HomeButton->setGeometry(20, FmemRemark->height() - (FbChinese ? 90 : 70), 140, 28);
}

void TZvk4FormOperatingInstruction::resizeEvent(QResizeEvent* AEvent)
{
    QWidget::resizeEvent(AEvent);
    PlaceControls();
}

bool TZvk4FormOperatingInstruction::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched == FmemRemark && AEvent->type() == QEvent::Resize)
        PlaceHomeButton();
    return QWidget::eventFilter(AWatched, AEvent);
}

// When only a parent is hidden, this widget gets a hide event too, but isHidden() stays false, so
// no message is sent.
void TZvk4FormOperatingInstruction::hideEvent(QHideEvent* AEvent)
{
    QWidget::hideEvent(AEvent);
    // Hidden itself, not with its window or by the window system.
    if (!AEvent->spontaneous() && isHidden())
        emit PostMessageToMain(MyWM_OperatingInstructionFormHide, 0, 0);
}

void TZvk4FormOperatingInstruction::VisitHomePage()
{
    TQXMyUtilsWindows::MyVisitURL(WebAddresses_Get(QStringLiteral("ContactHomePage")), false);
}

// An invalid id returns before anything changes, so the current id always names an item once one
// was shown.
void TZvk4FormOperatingInstruction::GotoItem(const TIdPair& AIdPair)
{
    if (!OperatingInstruction_IsValid(FCategoryItems, AIdPair))
        return;
    FCurrID_Cat = AIdPair.CatId;
    FCurrID_Item = AIdPair.ItemId;
    QString text = OperatingInstruction_ItemCaption(FCategoryItems, AIdPair) + QStringLiteral("\r\n\r\n") +
                   FCategoryItems.Items.at(AIdPair.CatId).Items.at(AIdPair.ItemId).Text;
    // Brings the separator added above and the item's own text to one kind of line end.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    FmemRemark->setPlainText(text);
    // The button belongs to the greeting, which has just been replaced; nothing in this class
    // shows it again.
    HomeButton->hide();
    QTreeWidgetItem* category = CategoryButtons->topLevelItem(AIdPair.CatId);
    if (category && AIdPair.ItemId < category->childCount())
    {
        // Items start inside collapsed categories, so after stepping or searching the category is
        // opened to make the selected row visible.
        category->setExpanded(true);
        CategoryButtons->setCurrentItem(category->child(AIdPair.ItemId));
        CategoryButtons->scrollToItem(category->child(AIdPair.ItemId));
    }
}

void TZvk4FormOperatingInstruction::GotoPrevious()
{
    const TIdPair id = OperatingInstruction_Previous(FCategoryItems, CurrentId());
    // An unchanged id means there is nowhere to go; skipping GotoItem keeps the reader's scroll
    // position, which setting the text again would lose.
    if (!(id == CurrentId()))
        GotoItem(id);
}

void TZvk4FormOperatingInstruction::GotoNext()
{
    const TIdPair id = OperatingInstruction_Next(FCategoryItems, CurrentId());
    if (!(id == CurrentId()))
        GotoItem(id);
}

void TZvk4FormOperatingInstruction::ToggleMemoHorzScrollBar()
{
    // The scroll bar policy itself is the record of the current mode, so it must always be changed
    // together with the wrap mode.
    if (FmemRemark->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
    {
        FmemRemark->setLineWrapMode(QPlainTextEdit::NoWrap);
        FmemRemark->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    else
    {
        FmemRemark->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        FmemRemark->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    }
}

void TZvk4FormOperatingInstruction::GetSearchResults(const QString& AKeyword, bool bFuzzySearch)
{
    // Replaces the former results, so an index taken from an earlier search must not be passed to
    // GotoSearchResults afterwards.
    SearchResults_IdPair = FIndex->Search(AKeyword, bFuzzySearch);
}

QStringList TZvk4FormOperatingInstruction::SearchResultsToStrings() const
{
    QStringList captions;
    captions.reserve(SearchResults_IdPair.size());
    // One caption per result in the same order, so a caption's position is the index
    // GotoSearchResults expects.
    for (const TIdPair& id : SearchResults_IdPair)
        captions << OperatingInstruction_ItemCaption(FCategoryItems, id);
    return captions;
}

void TZvk4FormOperatingInstruction::GotoSearchResults(int AIndex)
{
    if (AIndex >= 0 && AIndex < SearchResults_IdPair.size())
        GotoItem(SearchResults_IdPair.at(AIndex));
}

bool TZvk4FormOperatingInstruction::OpenSearchWindow()
{
    TFormOperatingInstruction_Search form(this);
    // The size must be settled before placing, since the position is worked out from the form's
    // frame size.
    form.adjustSize();
    QWidget* main = window();
    // As a child, window() already gives the enclosing main window. When the browser is a window
    // of its own, the dialog host is asked for it, and without a host the browser itself serves.
    if (main == this && IZvk4DialogHost::Current() && IZvk4DialogHost::Current()->MainWidget())
        main = IZvk4DialogHost::Current()->MainWidget();
    const QRect browser(mapToGlobal(QPoint(0, 0)), size());
    WindowPlacement_MoveInside(&form, TFormOperatingInstruction_Search::PlaceBeside(
                                          browser, main->frameGeometry().left(), form.frameGeometry().size()));
    form.exec();
    return true;
}
