#pragma once

#include "ui/TZvk4ModalForm.h"

#include <QDateTime>
#include <QList>
#include <QString>

class QTreeWidget;

struct TrecZvk5FormInfo_ViewAutoSaveFiles
{
    // The chosen autosave file on OK; empty when none.
    QString FileNameToOpen;

    void SetToDefault() { FileNameToOpen.clear(); }
};

// One line of the autosave list.
struct TrecZvkAutoSaveFileRow
{
    QString FileName;
    qint64 Size = 0;
    QDateTime EditTime;
    QString MD5; // of the file's bytes, lower-case hexadecimal
};

// The autosave files, newest first.
QList<TrecZvkAutoSaveFileRow> AutoSaveFiles_ListRows();

// The autosave list: name, size, last save time and digest, newest first with the first line
// chosen; a double click takes a line as OK does.
class TZvk4FormViewAutoSaveFiles : public TZvk4ModalForm
{
public:
    explicit TZvk4FormViewAutoSaveFiles(QWidget* AParent = nullptr);

    // Lists the autosave files as they are now.
    void SetHMIFromInfo(const TrecZvk5FormInfo_ViewAutoSaveFiles& AInfo);
    // The chosen line's file; empty when none is chosen.
    void GetInfoFromHMI(TrecZvk5FormInfo_ViewAutoSaveFiles& AInfo) const;

private:
    QTreeWidget* FList = nullptr;
};

// Shows the autosave list; true on OK with a file chosen (in FileNameToOpen).
bool ExecuteViewAutoSaveFiles(TrecZvk5FormInfo_ViewAutoSaveFiles& AInfo, QWidget* AParent);
