#pragma once

#include "ui/TZvk4ModalForm.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

struct TrecZvk5FormInfo_ViewAutoSaveFiles
{
    // The autosaved copy to open; set only by "打开选中的文件".
    QString FileNameToOpen;

    void SetToDefault() { FileNameToOpen.clear(); }
};

// What the viewer shows of one autosaved copy.
struct TrecZvkAutoSaveFileRow
{
    QString FileName;
    qint64 Size = 0;
    QDateTime EditTime;
    QString MD5; // of the file's bytes, lower-case hexadecimal
};

// The row of one file; false when it cannot be read (gone meanwhile).
bool AutoSaveFile_ReadRow(const QString& AFileName, TrecZvkAutoSaveFileRow& ARow);
// The autosave files that can be read, newest first.
QList<TrecZvkAutoSaveFileRow> AutoSaveFiles_ListRows();

// The autosaved copies ("查看自动保存的文件"): names newest first, the first chosen; the chosen
// one's age, save time, size and digest beside the list.
class TZvk4FormViewAutoSaveFiles : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TZvk4FormViewAutoSaveFiles(QWidget* AParent = nullptr);

    // Lists the autosave files as they are now and shows the first.
    void SetHMIFromInfo(const TrecZvk5FormInfo_ViewAutoSaveFiles& AInfo);
    void GetInfoFromHMI(TrecZvk5FormInfo_ViewAutoSaveFiles& AInfo) const;

    QListWidget* lbFiles = nullptr;
    QLabel* lblEditTime_Span = nullptr;
    QLabel* lblLastEditTime = nullptr;
    QLabel* lblFileSize = nullptr;
    QLabel* lblMD5 = nullptr;
    QPushButton* btnOpen = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    // The details of the list's line AIndex; "---" for none; a file gone since listing changes nothing.
    void ShowFile(int AIndex);
    void OpenSelected();

    QStringList FFiles;
    QString FFileNameToOpen;
};

// True when closed with OK (Enter or "打开选中的文件"); FileNameToOpen then names the copy to
// open, or is empty.
bool ExecuteViewAutoSaveFiles(TrecZvk5FormInfo_ViewAutoSaveFiles& AInfo, QWidget* AParent);
