#pragma once

class IZvkExportHost;
class TZvk4SimpleBuffer;
struct TrecZvk4FileLocationInfo;
struct TrecZvkExportContext;

// The MusicXML export command of the main window, without windows.

// Writes the song under the caret as MusicXML through the shared export steps: the hint, the
// part checks of the whole document, the save dialog in the MIDI folder (whose choice is
// stored back), the big-document notice, writing, and the notice afterwards. True only when the
// whole file was written; a refused or failed write shows "导出MusicXML文件失败！…". The document
// is never changed.
bool Export_ToMusicXml(TZvk4SimpleBuffer& AModel, IZvkExportHost& AHost, const TrecZvkExportContext& AContext,
                       TrecZvk4FileLocationInfo& AFileLocation);
