#pragma once

#include <QString>

class IZvkExportHost;
class TZvk4SimpleBuffer;
struct TrecZvk4FileLocationInfo;
struct TrecZvkExportContext;

// The PDF export command of the main window, without windows.

// Writes the score as PDF through the shared export steps: the hint and the checks, the target
// (the batch folder, or the save dialog in the PDF folder, whose choice is stored back), the
// big-document notice, the in-use test, the backup copy, writing, and the notice afterwards.
// True when the PDF was written in full; a failed write shows "导出pdf文件失败！…".
bool Export_ToPdf(TZvk4SimpleBuffer& AModel, IZvkExportHost& AHost, const TrecZvkExportContext& AContext,
                  TrecZvk4FileLocationInfo& AFileLocation, bool bUseCMYKForPureBlack);

// The PDF for sharing: no dialogs; false when the file is in use or cannot be written.
bool Export_ToPdf_ForNetShare(TZvk4SimpleBuffer& AModel, IZvkExportHost& AHost, const QString& DestFileName);
