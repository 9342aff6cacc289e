#pragma once

#include <QString>

class QWidget;

// The file the find-files dialog closed on; the dialog opens files itself.
struct TrecZvk5FormInfo_FindFiles
{
    QString FileNameToOpen;
};

// The find-files dialog; AInfo.FileNameToOpen, when not empty, fills the name filter.
bool ExecuteFindFiles(TrecZvk5FormInfo_FindFiles& AInfo, QWidget* AParent = nullptr);
