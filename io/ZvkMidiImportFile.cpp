/*
 * Reads a MIDI file into a summary, settles the key and assembles the text of a new document. The
 * summary supplies the title section, while the converter supplies the voice and lyric sections.
 * The converter gets the file name and not the buffer already read, so the file has to stay in
 * place through the whole import.
 */
#include "io/ZvkMidiImportFile.h"

#include "document/TZvk4ABCBuffer.h"
#include "io/midiimport/ZvkMidiImport.h"
#include "playback/TMidiBuffer.h"
#include "playback/TMidiRead.h"
#include "symbols/TrecZvk4SectionTitleBuffer.h"

#include <QFileInfo>

#include <algorithm>
#include <memory>

QString MidiImport_FailedMessage()
{
    return QStringLiteral("导入midi文件操作失败！");
}

bool GetMidiFileSummary(const QString& AMidiFileName, bool bCanModifyChannel, TrecMidiFileSummary& ASummary)
{
    // Reset before the first test, so a failed read leaves zero counts and tempo 120 and not the
    // values of an earlier file.
    ASummary = TrecMidiFileSummary();
    if (!QFileInfo(AMidiFileName).isFile())
        return false;
    // The reader gets only a raw pointer; the buffer is declared first and so outlives it.
    const auto buffer = std::make_unique<TMidiBuffer>();
    TMidiRead reader;
    reader.bCanModifyChannel = bCanModifyChannel;
    reader.MidiBuffer = buffer.get();
    if (reader.ReadMidiFile(AMidiFileName) != TMidiRead::cReadOk)
        return false;
    for (int ch = 0; ch < 16; ++ch)
    {
        ASummary.Names[ch] = buffer->ChannelName[ch];
        ASummary.NoteCounts[ch] = buffer->GetChannelNoteCount(ch);
    }
    const TTact tact = buffer->InitTact();
    ASummary.Meter = TrecZvk4Meter::Create(tact.FenZi, tact.FenMu);
    ASummary.Tempo = buffer->InitTempo();
    ASummary.FileKey.FromKey12(buffer->InitTranspose());
    // A negative guess is raised to 0 before the conversion: -1 gives key number 0.
    ASummary.GuessedKey.FromKey12(std::max(0, buffer->GuessTranspose_AllChannel()));
    return true;
}

TrecZvk4KeySignature MidiImport_GetFinalKey(const TrecOptionsForGetABCTextFromMidiFile& AOptions,
                                            const TrecMidiFileSummary& ASummary)
{
    TrecZvk4KeySignature key;
    // The key mode chooses between plain key numbers, so both keys are converted to numbers and
    // the result back to a key.
    key.FromKey12(AOptions.KeyMode.GetFinalKey(ASummary.FileKey.ToKey12(), ASummary.GuessedKey.ToKey12()));
    return key;
}

QString MidiImport_KeyCorrectionMessage(const TrecOptionsForGetABCTextFromMidiFile& AOptions,
                                        const TrecMidiFileSummary& ASummary)
{
    // All three conditions must hold for a message. File key 0 with guess 7 in automatic mode
    // gives one; file key 2 gives none, whatever the guess.
    if (!AOptions.KeyModeIsAuto() || ASummary.FileKey.ToKey12() != 0 || ASummary.GuessedKey.SameWith(ASummary.FileKey))
        return QString();
    return QStringLiteral("您选择的是自动调号模式，已经修正了调号：原调是%1, 新调是%2.\r\n\r\n"
                          "如果您不希望自动修正调号，可以重新导入，并选择调号为“Midi”，或者“指定”。")
        .arg(ASummary.FileKey.ToABCString(false), ASummary.GuessedKey.ToABCString(false));
}

QString MidiImport_SongTitle(const QString& AMidiFileName)
{
    // Only the last extension is cut: "a.b.mid" becomes "a.b".
    return QFileInfo(AMidiFileName).completeBaseName();
}

bool MidiImport_FileToDocumentText(const QString& AMidiFileName, const TrecOptionsForGetABCTextFromMidiFile& AOptions,
                                   QString& ADocText, QString* AError)
{
    ADocText.clear();
    // Returns false so that each failure is a single return statement. A null AError is accepted,
    // and on success AError is left untouched.
    const auto Fail = [AError](const QString& AText) {
        if (AError)
            *AError = AText;
        return false;
    };
    TrecMidiFileSummary summary;
    if (!GetMidiFileSummary(AMidiFileName, AOptions.bCanModifyChannel, summary))
        return Fail(MidiImport_FailedMessage());
    QString voice;
    QString lyric;
    QString reason;
    // A reason from the converter goes on a second line below the general message; without one the
    // general message stands alone.
    if (!GetABCTextFromMidiFile(AMidiFileName, AOptions, voice, lyric, &reason))
        return Fail(reason.isEmpty() ? MidiImport_FailedMessage() : MidiImport_FailedMessage() + QLatin1Char('\n') + reason);
    TrecZvk4SectionTitleBuffer title;
    title.InitializeFromTitleAndKeyAndMeterAndTempo(MidiImport_SongTitle(AMidiFileName),
                                                    MidiImport_GetFinalKey(AOptions, summary), summary.Meter,
                                                    summary.Tempo);
    QString titleText = title.ToABCText(false);
    // Takes off one CR at most; a title text ending in two keeps the first.
    if (titleText.endsWith(QLatin1Char('\r')))
        titleText.chop(1);
    ADocText = TZvk4ABCBuffer::CreateNewDoc_FromTitleSectionAndVoiceSectionAndLyricSection(titleText, voice, lyric);
    // Lines end with CR alone, as the document in memory.
    ADocText.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    return true;
}
