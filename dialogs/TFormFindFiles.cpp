/*
 * Searches drives for files of a chosen kind and name, lists the hits and opens the selected one.
 * Find fills FFilesList through FindFiles_Search, and FillList shows it so that list row i is
 * always entry i; sorting reorders FFilesList and refills the list. The search occupies the GUI
 * thread, so its callbacks pump the event loop to repaint and to receive Esc, which sets
 * bEscKeyPressed and makes the next callback return false. A disabled gbInput doubles as the mark
 * that a search is running, which Searching reads.
 */
#include "dialogs/TFormFindFiles.h"

#include "foundation/TQXMyUtilsVCL.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/ZvkFindFiles.h"
#include "ui/IZvk4DialogHost.h"
#include "ui/TQXSpeedButton.h"
#include "ui/TZvk4DialogMessages.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkDialogControls.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

std::function<QStringList()> TFormFindFiles::RootsHook;
int TFormFindFiles::CheckInterval_ms = 200;

namespace {

// Shown in the detail labels while no file is selected.
const QString cNone = QStringLiteral("---");

} // namespace

TFormFindFiles::TFormFindFiles(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("查找文件"));
    setFixedSize(660, 560);

    gbInput = MakeGroup(this, QStringLiteral("gbInput"), QString(), QRect(8, 8, 644, 118));
    MakeLabelAt(gbInput, QStringLiteral("lblFileType"), QStringLiteral("文件类型："), 14, 20);
    cbbFileType = new QComboBox(gbInput);
    cbbFileType->setObjectName(QStringLiteral("cbbFileType"));
    cbbFileType->setGeometry(96, 16, 330, 26);
    cbbFileType->addItems(FindFiles_KindCaptions());
    cbbFileType->setCurrentIndex(0);

    gbFileName = MakeGroup(gbInput, QStringLiteral("gbFileName"), QStringLiteral("文件名"), QRect(10, 50, 470, 56));
    rbtnFileNameAny = MakeCaptioned<QRadioButton>(gbFileName, QStringLiteral("rbtnFileNameAny"), QStringLiteral("任意"),
                                                  QRect(10, 24, 64, 22));
    rbtnFileNameIncludeText = MakeCaptioned<QRadioButton>(gbFileName, QStringLiteral("rbtnFileNameIncludeText"),
                                                          QStringLiteral("包含："), QRect(84, 24, 72, 22));
    edFileNameIncludeText = new QLineEdit(gbFileName);
    edFileNameIncludeText->setObjectName(QStringLiteral("edFileNameIncludeText"));
    edFileNameIncludeText->setGeometry(160, 22, 298, 26);
    rbtnFileNameAny->setChecked(true);
    // The "any" button is checked before the connection below exists, so the edit's starting state
    // is set by hand; later changes follow the toggled signal.
    edFileNameIncludeText->setEnabled(false);
    connect(rbtnFileNameIncludeText, &QRadioButton::toggled, edFileNameIncludeText, &QWidget::setEnabled);

    btnFind = MakePlacedButton(gbInput, QStringLiteral("btnFind"), QStringLiteral("查找"), QRect(500, 60, 130, 40));
    connect(btnFind, &QPushButton::clicked, this, &TFormFindFiles::Find);

    gbOutput = MakeGroup(this, QStringLiteral("gbOutput"), QStringLiteral("查找结果"), QRect(8, 134, 644, 418));
    lbFiles = new QListWidget(gbOutput);
    lbFiles->setObjectName(QStringLiteral("lbFiles"));
    lbFiles->setGeometry(10, 26, 380, 342);
    connect(lbFiles, &QListWidget::currentRowChanged, this, &TFormFindFiles::ShowFile);

    // The four buttons differ in caption, position and sort order alone. Each is 92 wide and
    // placed 96 after the last (10, 106, 202, 298), which leaves a gap of 4. The order is captured
    // by value, as ASort is gone when the click comes.
    const auto sortButton = [this](const char* AName, const QString& ACaption, int AX, int ASort) {
        auto* b = new TQXSpeedButton(gbOutput, QString::fromLatin1(AName), ACaption, QRect(AX, 378, 92, 28));
        connect(b, &QToolButton::clicked, this, [this, ASort] { SortFiles(ASort); });
        return b;
    };
    sbtnSortByTime = sortButton("sbtnSortByTime", QStringLiteral("按时间排序"), 10, ffsByTime);
    sbtnSortByName = sortButton("sbtnSortByName", QStringLiteral("按名称排序"), 106, ffsByName);
    sbtnSortBySize = sortButton("sbtnSortBySize", QStringLiteral("按大小排序"), 202, ffsBySize);
    sbtnSortByPath = sortButton("sbtnSortByPath", QStringLiteral("按路径排序"), 298, ffsByPath);

    MakeLabelAt(gbOutput, QStringLiteral("lblFileSize_Caption"), QStringLiteral("大小："), 404, 30);
    lblFileSize = MakeLabel(gbOutput, QStringLiteral("lblFileSize"), cNone, QRect(470, 30, 164, 20));
    MakeLabelAt(gbOutput, QStringLiteral("lblEditTime_Caption"), QStringLiteral("时间："), 404, 60);
    lblEditTime_Span = MakeLabel(gbOutput, QStringLiteral("lblEditTime_Span"), cNone, QRect(470, 60, 164, 20));
    lblLastEditTime = MakeLabel(gbOutput, QStringLiteral("lblLastEditTime"), cNone, QRect(470, 84, 164, 20));
    MakeLabelAt(gbOutput, QStringLiteral("lblFolder_Caption"), QStringLiteral("文件夹："), 404, 114);
    lblFolder = MakeLabel(gbOutput, QStringLiteral("lblFolder"), cNone, QRect(404, 136, 230, 120));
    lblFolder->setWordWrap(true);
    lblFolder->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    btnOpenFile = MakePlacedButton(gbOutput, QStringLiteral("btnOpenFile"), QStringLiteral("打开选中的文件"),
                                   QRect(404, 292, 230, 34));
    connect(btnOpenFile, &QPushButton::clicked, this, &TFormFindFiles::OpenSelectedFile);
    btnOpenFileLocation = MakePlacedButton(gbOutput, QStringLiteral("btnOpenFileLocation"),
                                           QStringLiteral("打开文件位置"), QRect(404, 334, 230, 34));
    connect(btnOpenFileLocation, &QPushButton::clicked, this, &TFormFindFiles::OpenSelectedFileLocation);
}

void TFormFindFiles::SetHMIFromInfo(const TrecZvk5FormInfo_FindFiles& AInfo)
{
    const bool bText = !AInfo.FileNameToOpen.isEmpty();
    rbtnFileNameIncludeText->setChecked(bText);
    rbtnFileNameAny->setChecked(!bText);
    edFileNameIncludeText->setText(AInfo.FileNameToOpen);
    // Set directly as well, because toggled is sent only when the button really changes state.
    edFileNameIncludeText->setEnabled(bText);
    FillList(QString());
}

void TFormFindFiles::GetInfoFromHMI(TrecZvk5FormInfo_FindFiles& AInfo) const
{
    AInfo.FileNameToOpen = SelectedFile();
}

bool TFormFindFiles::Searching() const
{
    return !gbInput->isEnabled();
}

void TFormFindFiles::Find()
{
    // The file list is emptied before the widget, so a row signal sent during the clearing fails
    // the range test in ShowFile.
    FFilesList.clear();
    lbFiles->clear();
    ClearLabels();
    // Lets the emptied list and labels be painted before the search takes over the thread.
    QCoreApplication::processEvents();

    const QString nameText =
        rbtnFileNameAny->isChecked() ? QString() : FindFiles_NameTextOfInput(edFileNameIncludeText->text());
    // A refused name returns here, before anything is disabled, so the user can correct the text
    // and search again at once.
    if (!FindFiles_NameTextAllowed(nameText))
    {
        TZvk4DialogMessages::Show(FindFiles_NameTextRefusedMessage());
        return;
    }

    TrecZvkFindFilesQuery query;
    query.Kind = FindFiles_KindOfIndex(cbbFileType->currentIndex());
    query.NameText = nameText;
    query.Roots = RootsHook ? RootsHook() : TQXMyUtilsWindows::GetAllDrivers();
    query.CheckInterval_ms = CheckInterval_ms;
    // Pending events are handled before the flag is read, so an Esc waiting in the queue already
    // counts in this call. The folder label serves as progress display during the search.
    query.OnCheck = [this](const QString& ARoot, const QString& ASubFolder, int AFound) {
        lblFolder->setText(ASubFolder);
        TQXMyUtilsVCL::WaitPanel_ChangeCaption(
            QStringLiteral("正在找%1盘……已找到%2个文件，按Esc键停止").arg(ARoot).arg(AFound));
        QCoreApplication::processEvents();
        return !bEscKeyPressed;
    };
    // Gives Esc a chance after each root too, even when its folders were listed too quickly for
    // OnCheck to be called.
    query.OnRootDone = [this](const QString&, int) {
        QCoreApplication::processEvents();
        return !bEscKeyPressed;
    };

    // Reset just before the search; a flag left from an earlier stopped search would end this one
    // at its first check.
    bEscKeyPressed = false;
    // The callbacks process events, so clicks still arrive while the search runs. Disabling both
    // groups keeps a second Find from starting inside this one and keeps sorting away from
    // FFilesList while it is being filled. Both must be enabled again afterwards, or Searching
    // would stay true and Enter would do nothing.
    gbInput->setEnabled(false);
    gbOutput->setEnabled(false);
    QElapsedTimer elapsed;
    elapsed.start();
    TQXMyUtilsVCL::ShowWaitPanelAndChangeCursorToHourGlass(this, QStringLiteral("正在查找……"));
    FindFiles_Search(query, FFilesList);
    TQXMyUtilsVCL::HideWaitPanelAndResotreCursor();

    FillList(QString());
    lblFolder->setText(cNone);
    gbInput->setEnabled(true);
    gbOutput->setEnabled(true);
    // The time is measured in milliseconds and shown with one decimal: 2340 becomes "2.3".
    TZvk4DialogMessages::Show(QStringLiteral("找到%1个文件。\r\n\r\n查找时间：%2秒")
                                  .arg(FFilesList.size())
                                  .arg(QString::number(elapsed.elapsed() / 1000.0, 'f', 1)));
}

void TFormFindFiles::SortFiles(int ASort)
{
    // The path is remembered, not the row, because sorting moves the file to another row.
    const QString selected = SelectedFile();
    FindFiles_Sort(FFilesList, static_cast<TZvkFindFilesSort>(ASort));
    FillList(selected);
}

void TFormFindFiles::FillList(const QString& ASelected)
{
    // With signals blocked, setting the row does not call ShowFile. After a sort the labels still
    // describe the same file, so they can stay; they are cleared below when no row is selected.
    const QSignalBlocker quiet(lbFiles);
    lbFiles->clear();
    // The number is padded to two digits and the folder cut off: the first entry "/music/a.txt"
    // becomes "#01 a.txt", the hundredth starts with "#100". Without a slash lastIndexOf gives -1,
    // so mid(0) keeps the whole name.
    for (int i = 0; i < FFilesList.size(); ++i)
        lbFiles->addItem(QStringLiteral("#%1 %2")
                             .arg(i + 1, 2, 10, QLatin1Char('0'))
                             .arg(FFilesList.at(i).mid(FFilesList.at(i).lastIndexOf(QLatin1Char('/')) + 1)));
    const int row = ASelected.isEmpty() ? -1 : FFilesList.indexOf(ASelected);
    lbFiles->setCurrentRow(row);
    if (row < 0)
        ClearLabels();
}

void TFormFindFiles::ClearLabels()
{
    for (QLabel* label : {lblFileSize, lblEditTime_Span, lblLastEditTime, lblFolder})
        label->setText(cNone);
}

QString TFormFindFiles::SelectedFile() const
{
    const int row = lbFiles->currentRow();
    // The row is -1 when nothing is selected; callers treat the empty string as no selection.
    return row >= 0 && row < FFilesList.size() ? FFilesList.at(row) : QString();
}

void TFormFindFiles::ShowFile(int AIndex)
{
    if (AIndex < 0 || AIndex >= FFilesList.size())
        return;
    // The details are read from disk at selection time, so they show the file as it is now and not
    // as the search found it.
    const QFileInfo info(FFilesList.at(AIndex));
    if (!info.isFile())
        return;
    const QDateTime time = info.lastModified();
    lblEditTime_Span->setText(TQXMyUtilsWindows::Time_DisplaySpan_MinuteAndDay(time));
    lblLastEditTime->setText(time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    lblFolder->setText(info.path() + QLatin1Char('/'));
    lblFileSize->setText(FindFiles_SizeText(info.size()));
}

void TFormFindFiles::OpenSelectedFile()
{
    const QString file = SelectedFile();
    if (file.isEmpty())
    {
        TZvk4DialogMessages::Show(QStringLiteral("请选择文件."));
        return;
    }
    // The file may have been deleted or moved since the search, so it is looked up again before
    // opening.
    if (!QFileInfo(file).isFile())
    {
        TZvk4DialogMessages::Show(QStringLiteral("文件不存在：\r\n%1").arg(file));
        return;
    }
    IZvk4DialogHost* host = IZvk4DialogHost::Current();
    // Kinds 0 and 1 are opened by the program through the dialog host, and nothing happens when
    // there is none; the other kinds are handed to the shell.
    switch (FindFiles_KindOfIndex(cbbFileType->currentIndex()))
    {
    case 0:
        if (host)
            host->Operation_OpenFile(file);
        break;
    case 1:
        if (host)
            host->OpenAutoSaveFile(file, true);
        break;
    default: TQXMyUtilsWindows::MyShellExecute(file); break;
    }
}

void TFormFindFiles::OpenSelectedFileLocation()
{
    const QString file = SelectedFile();
    if (file.isEmpty())
    {
        TZvk4DialogMessages::Show(QStringLiteral("请选择文件."));
        return;
    }
    if (QFileInfo(file).isFile())
        TQXMyUtilsWindows::OpenExeplorerAndSelectFile(file);
}

void TFormFindFiles::keyPressEvent(QKeyEvent* AEvent)
{
    const int key = AEvent->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
    {
        // Enter is accepted even during a search, so it never reaches the base class, where a
        // QDialog would press its default button.
        AEvent->accept();
        if (!Searching())
            Find();
        return;
    }
    if (key == Qt::Key_Escape)
    {
        // Esc is accepted when idle too; passed on, it would make a QDialog reject and close the
        // window.
        AEvent->accept();
        if (Searching())
            bEscKeyPressed = true;
        return;
    }
    TZvk4ModalForm::keyPressEvent(AEvent);
}

void TFormFindFiles::reject()
{
    // Closing the window ends a search first.
    bEscKeyPressed = true;
    TZvk4ModalForm::reject();
}

bool ExecuteFindFiles(TrecZvk5FormInfo_FindFiles& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TFormFindFiles>(AInfo, AParent);
}
