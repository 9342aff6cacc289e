// Opens a ZVK-ABC file, builds and lays it out as the program does and writes the song at the
// document's start as a MIDI file with the MIDI export's default options:
//   soverse_export_midi FILE OUT.mid
// Exit 0 when the file was written; otherwise the program's message (or the reason) goes to
// stderr and nothing is written.

#include "document/TZvk4ABCBuffer.h"
#include "document/ZvkABCDocumentText.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4FileLocationInfo.h"
#include "io/ZvkExportCommon.h"
#include "io/ZvkMidiExport.h"
#include "model/TZvk4SimpleBuffer.h"
#include "playback/engine/MyUtilsMelody.h"
#include "playback/engine/TZvk4Melody.h"
#include "playback/output/IZvk4SoundOutput.h"
#include "tests/tools/tool_export.h"

#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <memory>

namespace {

// The export command run on the model with the dialog's defaults. 0 when the file was written.
int Export(TZvk4SimpleBuffer& AModel, const QString& AInput, const QString& AOutput)
{
    TToolExportHost Host(AOutput, ofhtExportToMidi_Before);
    const TrecZvkExportContext Context = Tool_ExportContext(AModel, AInput);
    TrecZvk4FileLocationInfo Folders;
    const auto Defaults = [](TrecFormInfo_SetupMakeBufferOptionsBeforeExportMidi& AInfo) {
        AInfo.SetToDefault();
        return true;
    };
    if (Export_ToMidi(AModel, Host, Context, Folders, Defaults))
        return 0;
    // The writer leaves nothing behind; a message of its own says the rest.
    if (!Host.bShown)
        Tool_Fail(QStringLiteral("nothing to write"));
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication App(argc, argv);
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: soverse_export_midi FILE OUT.mid\n");
        return 2;
    }
    const QString Input = QString::fromLocal8Bit(argv[1]);
    const QString Output = QString::fromLocal8Bit(argv[2]);

    ApplicationOptions_Current().SetToDefault();
    // An engine without sound output: only its buffer and writer are used.
    TZvk4Melody::SoundOutputFactory = [](TZvk4SoundOutputKind) -> std::unique_ptr<IZvk4SoundOutput> { return nullptr; };
    auto Engine = std::make_unique<TZvk4Melody>(true, false);
    gZvk4Melody = Engine.get();
    const int Result = Tool_ExportDocument(argv[1], [&](TZvk4SimpleBuffer& AModel) { return Export(AModel, Input, Output); });
    gZvk4Melody = nullptr;
    Engine.reset();
    TZvk4Melody::SoundOutputFactory = nullptr;
    return Result;
}
