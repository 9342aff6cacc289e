#pragma once

#include "platform/GPTypes.h"

#include <QString>

class IZvkExportHost;
class TZvk4SimpleBuffer;
struct TrecZvk4DocOptionsParam_Paper;
struct TrecZvk4FileLocationInfo;
struct TrecZvkExportContext;
struct TrecZvkMetafileScreen;
struct TrecZvkWordPicture;

// The Word export command of the main window, without windows: each page one picture (its SVG
// with a PNG beside it) floating behind the text of its own section of a .docx.

// The resolution of each page's PNG.
constexpr float cWordExportPngDpi = 300.0f;

// The warning before a Word export: shown when a symbol stands outside its page.
void Export_WarnOutOfPageSymbolsBeforeWordExport(const TZvk4SimpleBuffer& AModel, IZvkExportHost& AHost);

// The frame of each page in page millimetres: the layout rectangle inside the margins, or the
// whole paper.
TGPRectF ExportWord_PageFrame(const TrecZvk4DocOptionsParam_Paper& APaper, bool bUseLayoutRect);

// Page APageIndex (from 0) as the picture of its section, framed by AFrame_mm. False with the
// reason in AError when the SVG or the PNG cannot be made.
bool ExportWord_PagePicture(TZvk4SimpleBuffer& AModel, int APageIndex, const TGPRectF& AFrame_mm,
                            const TrecZvkMetafileScreen& AScreen, TrecZvkWordPicture& APicture, QString& AError);

// The Word export through the shared export steps: the hint, the checks and the out-of-page
// warning, the target (the batch folder, or the save dialog in the Word folder, whose choice is
// stored back), the big-document notice, the in-use test, the backup copy, then every page under
// the wait panel (a page that fails is reported with its number and skipped) and the document
// saved when a page was placed, with the failure message or the notice afterwards. AScreen gives
// the pictures' scale. True when at least one page was placed.
bool Export_ToWordDoc(TZvk4SimpleBuffer& AModel, IZvkExportHost& AHost, const TrecZvkExportContext& AContext,
                      TrecZvk4FileLocationInfo& AFileLocation, const TrecZvkMetafileScreen& AScreen);
