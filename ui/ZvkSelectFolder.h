#pragma once

#include <QString>

// The folder picker: a folder dialog titled "选择文件夹" opened at AFolder. On confirmation
// AFolder takes the chosen folder with its final separator and the result is true; cancelled,
// AFolder stays as it was.
bool SelectFolder(QString& AFolder);
