#pragma once

#include "abcscanner/TQXRange.h"

#include <QString>

class IZvkExportHost;
class QPrinter;
class QWidget;
class TZvk4SimpleBuffer;

// Printing of the score through the system printer.

// Prints the pages of the range (zero-based) with the page drawer of the screen; the job is
// named "SoVerse - " and the file name. False when nothing could be printed.
bool ZvkPrint_ToPrinter(QPrinter& APrinter, TZvk4SimpleBuffer& AModel, const TQXRange& APageRange,
                        const QString& AFileName);

// The print command: the hint and the checks, the print dialog (all pages, the caret's page
// as the selection, or a page range), then the pages printed with the window kept from
// redrawing. True when a print job was started.
bool ZvkPrint_Run(QWidget* AOwner, TZvk4SimpleBuffer& AModel, IZvkExportHost& AHost, const QString& AFileName);
