/*
 * Exports the song at the caret as a MIDI file through a chain of steps, each of which can end the
 * command before anything is written. The chosen options are not passed to the writer as an
 * argument: they reach it by standing in for the program-wide playback options while it runs. A
 * scope object puts them there and restores the kept ones, so the command itself never has to undo
 * the change.
 */
#include "io/ZvkMidiExport.h"

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4FileLocationInfo.h"
#include "io/ZvkExportCommon.h"
#include "model/TZvk4SimpleBuffer.h"
#include "playback/engine/MyUtilsMelody.h"
#include "playback/engine/TZvk4Melody.h"

namespace
{

// Lets a static be initialised in one expression, so no caller can see the options before they are
// marked invalid.
TrecZvk5MakeBufferOptions MakeInvalidOptions()
{
    TrecZvk5MakeBufferOptions Options;
    Options.InitializeToInvalid();
    return Options;
}

} // namespace

void TrecFormInfo_SetupMakeBufferOptionsBeforeExportMidi::SetToDefault()
{
    Choice = emcNoChange;
    Options.SetToDefault();
}

TrecZvk5MakeBufferOptions& LastExportMidiOptions()
{
    static TrecZvk5MakeBufferOptions Options = MakeInvalidOptions();
    return Options;
}

// The member initialiser copies the current options before the body overwrites them; assigning
// first would keep AOptions and lose the user's.
TZvkPlaybackOptionsSwap::TZvkPlaybackOptionsSwap(const TrecZvk5MakeBufferOptions& AOptions)
    : FKept(ApplicationOptions_Current().MakeBufferOptions)
{
    ApplicationOptions_Current().MakeBufferOptions = AOptions;
}

TZvkPlaybackOptionsSwap::~TZvkPlaybackOptionsSwap()
{
    ApplicationOptions_Current().MakeBufferOptions = FKept;
}

QString Export_MidiProposedFileName(const TZvk4SimpleBuffer& AModel, const TrecZvkExportContext& AContext)
{
    // The empty extension asks for the bare name. With the caret in song index 1 of 3, " -
    // 第2首.mid" is added; a single song keeps the bare name.
    QString Name = Export_ProposedFileName(AContext, QString());
    if (AModel.SectionInfo_GetCount() > 1)
        Name += QStringLiteral(" - 第%1首.mid").arg(AModel.GetSongOfCaret() + 1);
    return Name;
}

bool Export_WriteMidiFile(TZvk4SimpleBuffer& AModel, const TrecZvk5MakeBufferOptions& AOptions,
                          const QString& AFileName)
{
    // Must be a named object: an unnamed temporary would be destroyed at the end of this
    // statement, before the writer runs.
    const TZvkPlaybackOptionsSwap Swap(AOptions);
    return AModel.Melody_SaveBufferToMidiFile_FromSongOfCaret(AFileName);
}

bool Export_ToMidi(TZvk4SimpleBuffer& AModel, IZvkExportHost& AHost, const TrecZvkExportContext& AContext,
                   TrecZvk4FileLocationInfo& AFileLocation, const TZvkExportMidiDialog& ADialog,
                   std::int32_t AInitChoice)
{
    if (!AHost.OperationHint(ofhtExportToMidi_Before, QString()))
        return false;
    TrecFormInfo_SetupMakeBufferOptionsBeforeExportMidi Info;
    Info.SetToDefault();
    Info.Choice = AInitChoice;
    // Info holds a copy, so edits made to it reach the playback options only during the write.
    Info.Options = ApplicationOptions_Current().MakeBufferOptions;
    // An empty std::function counts as a cancel here; calling it would throw.
    if (!ADialog || !ADialog(Info))
        return false;

    TrecZvkExportSaveDialog Dialog;
    Dialog.Title = QStringLiteral("导出midi文件");
    Dialog.Filter = QStringLiteral("mid文件(*.mid)|*.mid");
    Dialog.DefaultExt = QStringLiteral(".mid");
    Dialog.InitialFolder = AFileLocation.GetExportPath_Midi(AContext.CurrentFileName);
    Dialog.ProposedName = Export_MidiProposedFileName(AModel, AContext);
    // The folder is stored as soon as a file is chosen, so it stays stored even when the write
    // below fails.
    const QString FileName = Export_AskTargetFileName(AHost, Dialog, AFileLocation.Path_Midi, AContext.PageCount);
    if (FileName.isEmpty())
        return false;
    if (!Export_WriteWithWaitPanel(
            AHost, [&] { return Export_WriteMidiFile(AModel, Info.Options, FileName); },
            QStringLiteral("导出midi文件失败！\r\n请关闭已经打开的midi文件再试。")))
        return false;
    if (gZvk4Melody && gZvk4Melody->MidiBufferIncludeExtendVoice())
        AHost.ShowMessage(QStringLiteral("导出的midi文件当中，包含了扩展音色(编号为120..128)。\r\n\r\n所以，这个midi文件在播放时，"
                                         "扩展音色很可能会变成枪声、鸟鸣等音效. 这是正常的."));
    if (Info.Choice == emcForXStudio1 || Info.Choice == emcForXStudio2)
        AHost.ShowMessage(QStringLiteral("已经成功导出了如下的midi文件：\r\n%1\r\n\r\n接下来，在XStudio等歌声合成软件当中导入此midi文件，"
                                         "就可以唱词唱谱了。")
                              .arg(FileName));
    Export_ShowAfter(AHost, AContext, ofhtExportToMidi_After, FileName);
    return true;
}
