/*
 * Lets the user begin with a recent file, a demo song, a new or opened file, or nothing, and shows
 * one random tip from the operating instructions. The constructor builds the fixed parts and picks
 * the tip; SetHMIFromInfo adds the file rows. MakeLink stores a choice type and a number on each
 * clickable label, eventFilter reads them back on a click, and Choose records them in FReturnValue
 * and closes the form. The close button, Enter and Escape go through Choose too, with fiswrvtNone.
 */
#include "ui/TZvk4FormStartWork.h"

#include "foundation/ZvkProgramFolders.h"
#include "io/TZvk4RecentFilesList.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkOperatingInstruction.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace
{

QString Hyperlink(const QString& AText)
{
    // Escaping keeps characters such as & or < in a file name from being read as markup. The empty
    // target is fine because clicks are handled by eventFilter, not by the label's link signal.
    return QStringLiteral("<a href=\"\">%1</a>").arg(AText.toHtmlEscaped());
}

QString RowNumber(int ANumber)
{
    // At least two digits, padded with zeros: 1 gives #01, 12 gives #12, 100 gives #100.
    return QLatin1Char('#') + QStringLiteral("%1").arg(ANumber, 2, 10, QLatin1Char('0'));
}

} // namespace

void StartWork_ReturnValueSetToDefault(TZvk4FormInfo_StartWork& AInfo)
{
    // The pointer is cleared as well, without deleting the list, so set RecentFiles after this
    // call, not before.
    AInfo.RecentFiles = nullptr;
    AInfo.ReturnValue = {fiswrvtNone, 0};
}

TZvk4FormStartWork::TZvk4FormStartWork(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setObjectName(QStringLiteral("Zvk4FormStartWork"));
    setWindowTitle(QStringLiteral("开始工作"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);

    auto* layout = new QVBoxLayout(this);
    auto* lblRecent = new QLabel(QStringLiteral("最近打开的文件："), this);
    lblRecent->setObjectName(QStringLiteral("lblRecentFiles"));
    layout->addWidget(lblRecent);
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setMinimumSize(560, 300);
    // Made without a parent because setWidget hands it to the scroll area. The area does not
    // resize it, so its size must be set by hand once the rows are in.
    FRows = new QWidget;
    FRows->setObjectName(QStringLiteral("pnlRows"));
    ScrollBox1->setWidget(FRows);
    layout->addWidget(ScrollBox1, 1);

    auto* links = new QHBoxLayout;
    const auto addLink = [&](const char* AName, const QString& ACaption, TZvk4FormInfo_StartWork_ReturnValueType AType) {
        auto* l = new QLabel(Hyperlink(ACaption), this);
        l->setObjectName(QString::fromLatin1(AName));
        MakeLink(l, AType, 0);
        links->addWidget(l);
        links->addSpacing(24);
    };
    addLink("lblNewFile", QStringLiteral("新建文件"), fiswrvtNew);
    addLink("lblOpenFile", QStringLiteral("打开文件"), fiswrvtOpen);
    addLink("lblOpenFileFromClipboard", QStringLiteral("打开剪贴板文件"), fiswrvtOpenFromClipboard);
    links->addStretch(1);
    layout->addLayout(links);

    auto* lblTips = new QLabel(QStringLiteral("日积月累："), this);
    lblTips->setObjectName(QStringLiteral("lblTips"));
    layout->addWidget(lblTips);
    memTips = new QPlainTextEdit(this);
    memTips->setObjectName(QStringLiteral("memTips"));
    memTips->setReadOnly(true);
    memTips->setFixedHeight(130);
    layout->addWidget(memTips);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* btnClose = new QPushButton(QStringLiteral("完成"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setAutoDefault(false);
    connect(btnClose, &QPushButton::clicked, this, [this] { Choose(fiswrvtNone, 0); });
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(3000);
    // Brings the form back to the front every three seconds while the timer runs.
    connect(Timer1, &QTimer::timeout, this, [this] {
        raise();
        activateWindow();
    });

    FTipStrings = LoadStringsOfOperatingInstruction();
    FTipItemRangeArray = GetTipRanges(FTipStrings);
    // The check keeps bounded() from being asked for a number below zero; without tips the box
    // stays empty. Otherwise the index runs from 0 to size - 1.
    if (!FTipItemRangeArray.isEmpty())
        ShowTip(int(QRandomGenerator::global()->bounded(qsizetype(FTipItemRangeArray.size()))));
}

// Finds the tips as start and length within ALines. A range begins at its "---" line and runs to
// the next blank line, the next "---" or the end. With "---" at 4, text at 7 and 8 and a blank
// line at 9, the length starts at 3, grows to 5, and the range is {4, 5}.
QList<TrecZvk4RangeOfTips> TZvk4FormStartWork::GetTipRanges(const QStringList& ALines)
{
    QList<TrecZvk4RangeOfTips> ranges;
    TrecZvk4RangeOfTips open;
    bool bOpen = false;
    const auto close = [&] {
        if (bOpen && open.Len > 0)
            ranges.append(open);
        bOpen = false;
    };
    int i = 0;
    const int count = int(ALines.size());
    while (i < count)
    {
        const QString& line = ALines.at(i);
        if (line.startsWith(QLatin1String("***")))
            i += 3;
        else if (line.startsWith(QLatin1String("---")))
        {
            close();
            // The marker and the two lines after it are taken unread, so a blank one among them
            // does not end the tip. The minimum keeps the range inside the list: a marker on the
            // last line gives length 1.
            open = {i, std::min(3, count - i)};
            bOpen = true;
            i += 3;
        }
        else
        {
            if (OperatingInstruction_IsBlank(line))
                close();
            else if (bOpen)
                ++open.Len;
            ++i;
        }
    }
    // Text that ends without a blank line still has its last range open here.
    close();
    return ranges;
}

void TZvk4FormStartWork::ShowTip(int AIndex)
{
    if (AIndex < 0 || AIndex >= FTipItemRangeArray.size())
        return;
    const TrecZvk4RangeOfTips range = FTipItemRangeArray.at(AIndex);
    memTips->setPlainText(FTipStrings.mid(range.Start, range.Len).join(QLatin1Char('\n')));
}

// FRows has no layout, so each label is placed by coordinates and must take its own size here;
// SetHMIFromInfo later reads these sizes to find the total width.
QLabel* TZvk4FormStartWork::AddRowLabel(const QString& AName, const QString& AText, int AX, int AY)
{
    auto* l = new QLabel(AText, FRows);
    l->setObjectName(AName);
    l->move(AX, AY);
    l->adjustSize();
    return l;
}

QLabel* TZvk4FormStartWork::AddFileRow(const QString& AName, const QString& AText, const QString& AHint, int AY,
                                       TZvk4FormInfo_StartWork_ReturnValueType AType, int AData)
{
    // fiswrvtNone marks a file that is not there: the row stays visible but greyed, and without
    // MakeLink it has no choice to click.
    if (AType == fiswrvtNone)
    {
        QLabel* plain = AddRowLabel(AName, AText, 30, AY);
        // Keeps a file name that looks like markup from being shown as rich text.
        plain->setTextFormat(Qt::PlainText);
        plain->setToolTip(AHint);
        plain->setEnabled(false);
        return plain;
    }
    QLabel* link = AddRowLabel(AName, Hyperlink(AText), 30, AY);
    link->setToolTip(AHint);
    MakeLink(link, AType, AData);
    return link;
}

// Only adds rows and never removes old ones, so call it once per form. It must also come before
// the form is shown, because labels added to a visible parent stay hidden until shown themselves.
void TZvk4FormStartWork::SetHMIFromInfo(const TZvk4FormInfo_StartWork& AInfo)
{
    // The rows' tops; the demo label and rows go below the last recent file's row (0 without one).
    int y = 0;
    int lastRow = 0;
    // A null list is treated as an empty one.
    const QStringList recent = AInfo.RecentFiles ? *AInfo.RecentFiles : QStringList();
    for (int i = 0; i < recent.size(); ++i)
    {
        const QString n = QString::number(i);
        AddRowLabel(QStringLiteral("lblRecentNo") + n, RowNumber(i + 1), 0, y);
        const QString file = recent.at(i);
        // The index i counts missing files too, so both the row number and the stored choice match
        // the position in RecentFiles.
        if (QFileInfo(file).isFile())
        {
            const QString description = TZvk4RecentFilesList::GetMenuItemCaptionFromFileName(file, true, true);
            AddFileRow(QStringLiteral("lblRecent") + n, description, description, y, fiswrvtRecentFiles, i);
        }
        else
            AddFileRow(QStringLiteral("lblRecent") + n, file, file, y, fiswrvtNone, i);
        lastRow = y;
        y += cRowHeight;
    }
    AddRowLabel(QStringLiteral("lblDemoSongs"), QStringLiteral("练习曲、示范曲："), 0, lastRow + cDemoLabelOffset);
    y = lastRow + cDemoRowsOffset;
    int a = 0;
    for (const QString& entry : DemoSongs_List())
    {
        // Separators get no row and do not advance a. For the entries A, ---, B, the song B has
        // the number 1 and shows as #02, so the stored choice counts songs, not entries of the
        // list.
        if (entry == QLatin1String("---"))
            continue;
        const QString n = QString::number(a);
        const QString path = GetDemoFileName(entry);
        AddRowLabel(QStringLiteral("lblDemoNo") + n, RowNumber(a + 1), 0, y);
        const QString name = entry + QStringLiteral(".zvkabc");
        AddFileRow(QStringLiteral("lblDemo") + n, name, path, y,
                   QFileInfo(path).isFile() ? fiswrvtDemoSongs : fiswrvtNone, a);
        y += cRowHeight;
        ++a;
    }
    int right = 0;
    for (const QWidget* w : FRows->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        right = std::max(right, w->geometry().right() + 1);
    FRows->resize(right, y);
}

void TZvk4FormStartWork::MakeLink(QLabel* ALabel, TZvk4FormInfo_StartWork_ReturnValueType AType, int AData)
{
    // A link without a target is drawn as plain text: shown as a link here, and a click chooses.
    QFont font = ALabel->font();
    font.setUnderline(true);
    ALabel->setFont(font);
    QPalette palette = ALabel->palette();
    palette.setColor(QPalette::WindowText, QColor(0x00, 0x33, 0xCC));
    ALabel->setPalette(palette);
    ALabel->setCursor(Qt::PointingHandCursor);
    // The presence of this property is what eventFilter tests before casting to QLabel, so set it
    // on labels only.
    ALabel->setProperty("ChoiceType", int(AType));
    ALabel->setProperty("ChoiceData", AData);
    ALabel->installEventFilter(this);
}

// Acts on the release of the left button. Qt sends the release to the label that was pressed even
// if the pointer has moved away, so the rectangle test lets the user back out by dragging off the
// link.
bool TZvk4FormStartWork::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AEvent->type() == QEvent::MouseButtonRelease && AWatched->property("ChoiceType").isValid())
    {
        auto* label = static_cast<QLabel*>(AWatched);
        if (label->isEnabled() && static_cast<QMouseEvent*>(AEvent)->button() == Qt::LeftButton &&
            label->rect().contains(static_cast<QMouseEvent*>(AEvent)->position().toPoint()))
        {
            Choose(TZvk4FormInfo_StartWork_ReturnValueType(label->property("ChoiceType").toInt()),
                   label->property("ChoiceData").toInt());
            return true;
        }
    }
    return TZvk4ModalForm::eventFilter(AWatched, AEvent);
}

void TZvk4FormStartWork::Choose(TZvk4FormInfo_StartWork_ReturnValueType AType, int AData)
{
    // Stored before accept() so that the answer is in place when the modal loop ends. Leaving
    // without a choice is accepted as well; only the type fiswrvtNone tells it apart.
    FReturnValue = {AType, AData};
    accept();
}

void TZvk4FormStartWork::keyPressEvent(QKeyEvent* AEvent)
{
    switch (AEvent->key())
    {
    // Enter does not follow any link; like Escape it closes the form with no choice.
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        AEvent->accept();
        Choose(fiswrvtNone, 0);
        return;
    default: TZvk4ModalForm::keyPressEvent(AEvent);
    }
}

void TZvk4FormStartWork::showEvent(QShowEvent* AEvent)
{
    TZvk4ModalForm::showEvent(AEvent);
    // Started here and not in the constructor, so a form that was built but not shown never tries
    // to come to the front.
    Timer1->start();
}

bool ExecuteStartWork(TZvk4FormInfo_StartWork& AInfo)
{
    return ExecuteModalForm<TZvk4FormStartWork>(AInfo, nullptr);
}
