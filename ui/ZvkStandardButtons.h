#pragma once

#include <QString>

// The texts of Qt's standard buttons (OK, Cancel, Yes, No ...) in Chinese, as every message box
// and button box of the program shows them. Qt's own translation (qtbase_zh_CN.qm) is loaded from
// AFolder, Qt's translations folder when empty; when it cannot be loaded our own texts of the
// standard buttons stand in. A second call replaces what the first installed. True when Qt's file
// was loaded. Needs the application object.
bool StandardButtons_InstallChineseTexts(const QString& AFolder = QString());
