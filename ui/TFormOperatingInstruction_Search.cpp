/*
 * Lets the user search the instruction browser by keyword and jump to a hit. Typing, a chosen
 * preset, the menu, the button, the fuzzy box and Enter in the keyword box all end in Search,
 * which has the browser do the searching and lists the captions it returns. This window knows a
 * result only by its row number, so the list must stay in the order the browser gave. A click or
 * Enter on a row passes that number back through ChooseResult.
 */
#include "ui/TFormOperatingInstruction_Search.h"

#include "ui/TZvk4DialogMessages.h"
#include "ui/TZvk4FormOperatingInstruction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{
const QString cNoKeyword =
    QStringLiteral("请输入要搜索的关键词.\r\n\r\n点击右侧的三点按钮，将会看到预置的常用关键词.");
const QString cNothingFound = QStringLiteral(
    "未搜索到相关内容！\r\n\r\n建议：\r\n1. 勾选“模糊搜索”再试。\r\n2. "
    "更换关键词再试。比如：“装饰音”改为“倚音”，“变调”改为“转调”。\r\n3. "
    "缩短关键词长度。比如：“怎样输入歌词”不佳，改为“输入歌词”或者“歌词”较好。4. "
    "点击右侧的三点按钮，将会看到预置的常用关键词。");
} // namespace

const QStringList& TFormOperatingInstruction_Search::PresetKeywords()
{
    static const QStringList list = {
        QStringLiteral("倚音"),       QStringLiteral("和弦"),         QStringLiteral("输入歌词"),
        QStringLiteral("修改歌词"),   QStringLiteral("移动歌词"),     QStringLiteral("第二段歌词"),
        QStringLiteral("一音多字"),   QStringLiteral("两个点的高低音"), QStringLiteral("临时声部"),
        QStringLiteral("合唱谱"),     QStringLiteral("多声部"),       QStringLiteral("长休止"),
        QStringLiteral("换气记号"),   QStringLiteral("转调"),         QStringLiteral("变速"),
        QStringLiteral("换拍"),       QStringLiteral("字体大小"),     QStringLiteral("纸张大小"),
        QStringLiteral("字体大小"),   QStringLiteral("说明文字"),     QStringLiteral("锣鼓经"),
        QStringLiteral("小节序号"),   QStringLiteral("页码"),         QStringLiteral("对齐小节线"),
        QStringLiteral("指法符号"),   QStringLiteral("技巧符号"),     QStringLiteral("局部修改颜色"),
        QStringLiteral("划拍符号"),   QStringLiteral("第二段旋律略有不同"), QStringLiteral("动态谱"),
        QStringLiteral("播放无声"),
    };
    return list;
}

QPoint TFormOperatingInstruction_Search::PlaceBeside(const QRect& ABrowserOnScreen, int AMainWindowLeft,
                                                     const QSize& AFrameSize)
{
    // Half the height difference is added to the browser's top, so a window taller than the
    // browser starts above it: top 100 with heights 300 and 500 gives 0.
    const int top = ABrowserOnScreen.top() + (ABrowserOnScreen.height() - AFrameSize.height()) / 2;
    // With the main window at 300, the browser at 500 and a frame 320 wide, the gap is 200 and the
    // frame starts at 500 - 30 - 320 = 150. With the browser at 399 the gap is 99 and the frame
    // goes to the right.
    if (ABrowserOnScreen.left() - AMainWindowLeft >= 100)
        return {ABrowserOnScreen.left() - 30 - AFrameSize.width(), top};
    // left() + width() is the first pixel past the browser; QRect::right() would be one less.
    return {ABrowserOnScreen.left() + ABrowserOnScreen.width() + 30, top};
}

// ABrowser is kept as a plain pointer that Search and ChooseResult dereference, so it must be
// non-null and live as long as this window can search.
TFormOperatingInstruction_Search::TFormOperatingInstruction_Search(TZvk4FormOperatingInstruction* ABrowser)
    : TZvk4ModalForm(nullptr), FBrowser(ABrowser), FKeywordsList(PresetKeywords())
{
    setObjectName(QStringLiteral("FormOperatingInstruction_Search"));
    setWindowTitle(QStringLiteral("搜索关键词"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    cbbKeyword = new QComboBox(this);
    cbbKeyword->setObjectName(QStringLiteral("cbbKeyword"));
    cbbKeyword->setEditable(true);
    // Without NoInsert, Enter would add the typed text to the presets in the list.
    cbbKeyword->setInsertPolicy(QComboBox::NoInsert);
    cbbKeyword->addItems(FKeywordsList);
    // Filling an empty combo box selects its first item; index -1 lets the window start with no
    // keyword.
    cbbKeyword->setCurrentIndex(-1);
    cbbKeyword->setMinimumWidth(200);
    row->addWidget(cbbKeyword, 1);
    sbtnFavoriteKeywords = new QToolButton(this);
    sbtnFavoriteKeywords->setObjectName(QStringLiteral("sbtnFavoriteKeywords"));
    sbtnFavoriteKeywords->setText(QStringLiteral("..."));
    FPopupmenu_FavoriteKeywords = new QMenu(this);
    FPopupmenu_FavoriteKeywords->setObjectName(QStringLiteral("Popupmenu_FavoriteKeywords"));
    for (const QString& keyword : FKeywordsList)
        connect(FPopupmenu_FavoriteKeywords->addAction(keyword), &QAction::triggered, this, [this, keyword] {
            // setEditText does not raise the line edit's textEdited signal, so the search has to
            // be started explicitly.
            cbbKeyword->setEditText(keyword);
            Search(true);
        });
    connect(sbtnFavoriteKeywords, &QToolButton::clicked, this, [this] {
        FPopupmenu_FavoriteKeywords->popup(sbtnFavoriteKeywords->mapToGlobal(QPoint(0, sbtnFavoriteKeywords->height())));
    });
    row->addWidget(sbtnFavoriteKeywords);
    layout->addLayout(row);
    auto* row2 = new QHBoxLayout;
    cbFuzzySearch = new QCheckBox(QStringLiteral("模糊搜索"), this);
    cbFuzzySearch->setObjectName(QStringLiteral("cbFuzzySearch"));
    row2->addWidget(cbFuzzySearch);
    row2->addStretch(1);
    btnSearch = new QPushButton(QStringLiteral("搜索"), this);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    btnSearch->setAutoDefault(false);
    row2->addWidget(btnSearch);
    layout->addLayout(row2);
    lbSearchResults = new QListWidget(this);
    lbSearchResults->setObjectName(QStringLiteral("lbSearchResults"));
    lbSearchResults->setMinimumSize(300, 320);
    layout->addWidget(lbSearchResults, 1);

    // This runs on each edit of the text, so it searches silently; a message box here would
    // interrupt the typing.
    connect(cbbKeyword->lineEdit(), &QLineEdit::textEdited, this, [this] { Search(false); });
    connect(cbbKeyword, &QComboBox::activated, this, [this] { Search(true); });
    connect(btnSearch, &QPushButton::clicked, this, [this] { Search(true); });
    connect(cbFuzzySearch, &QCheckBox::toggled, this, [this] { Search(true); });
    connect(lbSearchResults, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* AItem) { ChooseResult(lbSearchResults->row(AItem)); });
}

void TFormOperatingInstruction_Search::Search(bool bShowMessages)
{
    const QString keyword = OperatingInstruction_SearchKeyword(cbbKeyword->currentText());
    lbSearchResults->clear();
    if (keyword.isEmpty())
    {
        // The browser gets the empty keyword too, so it is told of the cleared search and not only
        // this list.
        FBrowser->GetSearchResults(QString(), false);
        if (bShowMessages)
            TZvk4DialogMessages::Show(cNoKeyword);
        return;
    }
    FBrowser->GetSearchResults(keyword, cbFuzzySearch->isChecked());
    const QStringList captions = FBrowser->SearchResultsToStrings();
    lbSearchResults->addItems(captions);
    if (captions.isEmpty() && bShowMessages)
        TZvk4DialogMessages::Show(cNothingFound);
}

void TFormOperatingInstruction_Search::ChooseResult(int AIndex)
{
    // currentRow() is -1 when the list has no current row, for example after a search without a
    // match.
    if (AIndex >= 0)
        FBrowser->GotoSearchResults(AIndex);
}

void TFormOperatingInstruction_Search::keyPressEvent(QKeyEvent* AEvent)
{
    // Enter is consumed here and not passed to the base class, since QDialog's own handling would
    // press a default button. In the result list it opens the current row; elsewhere it searches.
    if (AEvent->key() == Qt::Key_Return || AEvent->key() == Qt::Key_Enter)
    {
        AEvent->accept();
        if (lbSearchResults->hasFocus())
            ChooseResult(lbSearchResults->currentRow());
        else
            Search(true);
        return;
    }
    TZvk4ModalForm::keyPressEvent(AEvent);
}
