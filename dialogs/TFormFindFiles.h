#pragma once

#include "ui/TZvk4ModalForm.h"

#include <QString>
#include <QStringList>

#include <functional>

class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class TQXSpeedButton;
class QWidget;

// The file the find-files dialog closed on; the dialog opens files itself.
struct TrecZvk5FormInfo_FindFiles
{
    QString FileNameToOpen;
};

// "查找文件": files of one of ten kinds on every drive, filtered loosely by name, sorted four
// ways, opened in the program or by the desktop, or shown in their folder. The search runs on
// this thread; Esc ends it.
class TFormFindFiles : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TFormFindFiles(QWidget* AParent = nullptr);

    // The roots searched; the mounted volumes when unset.
    static std::function<QStringList()> RootsHook;
    // A folder listed longer than this shows its progress and takes Esc before each sub-folder.
    static int CheckInterval_ms;

    void SetHMIFromInfo(const TrecZvk5FormInfo_FindFiles& AInfo);
    void GetInfoFromHMI(TrecZvk5FormInfo_FindFiles& AInfo) const;

    // The search of the button "查找"; the result is told in a message.
    void Find();
    void SortFiles(int ASort);
    void OpenSelectedFile();
    void OpenSelectedFileLocation();

    const QStringList& FilesList() const { return FFilesList; }
    bool Searching() const;

    QGroupBox* gbInput = nullptr;
    QComboBox* cbbFileType = nullptr;
    QGroupBox* gbFileName = nullptr;
    QRadioButton* rbtnFileNameAny = nullptr;
    QRadioButton* rbtnFileNameIncludeText = nullptr;
    QLineEdit* edFileNameIncludeText = nullptr;
    QPushButton* btnFind = nullptr;
    QGroupBox* gbOutput = nullptr;
    QListWidget* lbFiles = nullptr;
    TQXSpeedButton* sbtnSortByTime = nullptr;
    TQXSpeedButton* sbtnSortByName = nullptr;
    TQXSpeedButton* sbtnSortBySize = nullptr;
    TQXSpeedButton* sbtnSortByPath = nullptr;
    QLabel* lblFileSize = nullptr;
    QLabel* lblEditTime_Span = nullptr;
    QLabel* lblLastEditTime = nullptr;
    QLabel* lblFolder = nullptr;
    QPushButton* btnOpenFile = nullptr;
    QPushButton* btnOpenFileLocation = nullptr;

protected:
    // Enter searches while the input can be used; Esc ends a search and does nothing else.
    void keyPressEvent(QKeyEvent* AEvent) override;
    void reject() override;

private:
    void FillList(const QString& ASelected);
    void ShowFile(int AIndex);
    void ClearLabels();
    QString SelectedFile() const;

    QStringList FFilesList;
    bool bEscKeyPressed = false;
};

// The find-files dialog; AInfo.FileNameToOpen, when not empty, fills the name filter.
bool ExecuteFindFiles(TrecZvk5FormInfo_FindFiles& AInfo, QWidget* AParent = nullptr);
