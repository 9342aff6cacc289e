#pragma once

#include <QStringList>

// The names the dialogs show for the font usages, indexed by TZvk4FontUsage (all 30 of them;
// fuCore is "Core").
const QStringList& FontUsage_DisplayNames();
