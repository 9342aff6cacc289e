/*
 * Exports the song at the caret as MusicXML once the parts of the whole document have passed their
 * checks. These checks come before the save dialog, so a refused document never asks for a file
 * name. Only then are the names gathered, the target chosen and the writer run under the wait
 * panel.
 */
#include "io/ZvkMusicXmlExport.h"

#include "abcscanner/TQXRange.h"
#include "foundation/TrecZvk4FileLocationInfo.h"
#include "io/ZvkExportCommon.h"
#include "model/TZvk4SimpleBuffer.h"

#include <QStringList>

bool Export_ToMusicXml(TZvk4SimpleBuffer& AModel, IZvkExportHost& AHost, const TrecZvkExportContext& AContext,
                       TrecZvk4FileLocationInfo& AFileLocation)
{
    if (!AHost.OperationHint(ofhtExportToMusicXml_Before, QString()))
        return false;
    // A caret outside any song, or in an empty one, ends the command without a message.
    const int Song = AModel.GetSongOfCaret();
    if (Song < 0 || AModel.Song_IsEmpty(Song))
        return false;

    // The parts over every line of the document, not only the caret's song.
    bool bSamePartCount = true;
    const int PartCount =
        AModel.GetPartsCountFormLineRange(TQXRange::Create(0, AModel.GetLinesCount()), bSamePartCount);
    const int SongCount = AModel.SectionInfo_GetCount();
    // Four parts in one song pass, and so does one part in three songs; two parts in two songs are
    // refused, although only one song would be written.
    if (PartCount >= 2 && SongCount >= 2)
    {
        AHost.ShowMessage(QStringLiteral("错误：导出xml时，不允许多song并且多声部！"));
        return false;
    }
    if (PartCount >= 2 && !bSamePartCount)
    {
        AHost.ShowMessage(QStringLiteral("错误：各个声部组的声部数量不完全相同！"));
        return false;
    }
    const QStringList PartNames = AModel.GetPartNameListFromFirstSystemLine();

    // The default file name without folder or extension: the title, and the proposed name.
    const QString BaseName = Export_ProposedFileName(AContext, QString());
    TrecZvkExportSaveDialog Dialog;
    Dialog.Title = QStringLiteral("导出MusicXML文件");
    Dialog.Filter = QStringLiteral("不压缩(*.musicxml)|*.musicxml|压缩(*.mxl)|*.mxl|xml(过时)(*.xml)|*.xml");
    Dialog.DefaultExt = QStringLiteral(".musicxml");
    // The folder is read from and stored to the MIDI setting, so a choice made here also moves the
    // start folder of the MIDI export.
    Dialog.InitialFolder = AFileLocation.GetExportPath_Midi(AContext.CurrentFileName);
    // With the caret in song index 0 of 2 the proposal ends in "_#1". The writer below still gets
    // BaseName without that number.
    Dialog.ProposedName = SongCount > 1 ? BaseName + QStringLiteral("_#%1").arg(Song + 1) : BaseName;
    const QString FileName = Export_AskTargetFileName(AHost, Dialog, AFileLocation.Path_Midi, AContext.PageCount);
    if (FileName.isEmpty())
        return false;
    if (!Export_WriteWithWaitPanel(
            AHost,
            [&] {
                return AModel.XmlWrite_SaveToFile_FromSongOfCaret(FileName, BaseName, AModel.GetComposerText(),
                                                                  &PartNames);
            },
            QStringLiteral("导出MusicXML文件失败！\r\n请关闭已经打开的MusicXML文件再试。")))
        return false;
    Export_ShowAfter(AHost, AContext, ofhtExportToMusicXml_After, FileName);
    return true;
}
