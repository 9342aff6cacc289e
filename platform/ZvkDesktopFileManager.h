#pragma once

#include <QStringList>

// Asks the desktop's file manager (org.freedesktop.FileManager1 on the session bus) to show the
// items, given as file:// addresses; false when no file manager answers.
bool ZvkDesktop_ShowItems(const QStringList& AUris);
