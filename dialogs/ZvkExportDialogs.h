#pragma once

#include <QString>

class QWidget;
struct TrecZvkExportSaveDialog;

// The small windows of the export commands.

// "text|pattern|text|pattern…" as the export steps give it, in the form of Qt's file dialogs
// ("text;;text"; the text names its patterns).
QString ZvkExport_QtFilter(const QString& AFilter);

// The save dialog of an export: asks before overwriting, adds the default extension to a name
// without one, and gives an empty name when cancelled or when the chosen folder does not exist.
QString ZvkExport_AskSaveFileName(QWidget* AOwner, const TrecZvkExportSaveDialog& ADialog);

// The name chosen in an export's save dialog with ADefaultExt added when it has no extension;
// empty when its folder does not exist.
QString ZvkExport_CompleteChosenFileName(const QString& AFileName, const QString& ADefaultExt);

// Asks whether to open the folder of the exported examples (AProgramFolder + "demo/export")
// and opens it on Yes; true when the user chose to open it.
bool RequestExportFolder(QWidget* AOwner, const QString& AProgramFolder);
