/*
 * Turns a MIDI file into voice and lyric text in stages: the reader fills a MIDI buffer whose key
 * is then rewritten, an event buffer built from it goes through a fixed chain of passes, and the
 * simple notes taken from that are rendered as text. The passes share the one event buffer and
 * change it in turn, with an update after each, and the first failure ends the chain. Both texts
 * are assigned only in the last steps, so a failure leaves them empty.
 */
#include "io/midiimport/ZvkMidiImport.h"

#include "io/midiimport/TSimpleMidiEventBuffer.h"
#include "playback/TMidiBuffer.h"
#include "playback/TMidiRead.h"

#include <QFileInfo>

#include <algorithm>
#include <memory>

namespace
{
QString ReadFailureText(int ACode)
{
    switch (ACode)
    {
    case TMidiRead::cReadNoStatus:
        return QStringLiteral("The MIDI file has an event without a status byte.");
    case TMidiRead::cReadNoFile:
        return QStringLiteral("The MIDI file could not be read.");
    default:
        return QStringLiteral("The MIDI file's data is damaged (code %1).").arg(ACode);
    }
}

// Runs a pass and the update after it, unless the buffer has already failed.
template <typename TPass> bool RunPass(TSimpleMidiEventBuffer& ABuffer, TPass&& APass)
{
    if (ABuffer.Failed())
        return false;
    APass();
    // Tested again here so that UpdateAll does not run on a buffer the pass has just marked as
    // failed; the final test catches a failure raised by the update itself.
    if (ABuffer.Failed())
        return false;
    ABuffer.UpdateAll();
    return !ABuffer.Failed();
}
} // namespace

bool GetABCTextFromMidiFile(const QString& MidiFileName, const TrecOptionsForGetABCTextFromMidiFile& Options,
                            QString& VoiceText, QString& LyricText, QString* AError)
{
    VoiceText.clear();
    LyricText.clear();
    if (AError)
        AError->clear();
    const auto Fail = [AError](const QString& AText) {
        if (AError)
            *AError = AText;
        return false;
    };
    // A directory is not a file either, so it also ends here with empty texts and success.
    if (!QFileInfo(MidiFileName).isFile())
        return true;

    // The lyric text is made from this buffer's LyricArray at the very end, so it has to outlive
    // the event passes.
    const auto MidiBuffer = std::make_unique<TMidiBuffer>();
    TMidiRead Reader;
    Reader.bCanModifyChannel = Options.bCanModifyChannel;
    Reader.MidiBuffer = MidiBuffer.get();
    const int Code = Reader.ReadMidiFile(MidiFileName);
    if (Code != TMidiRead::cReadOk)
        return Fail(ReadFailureText(Code));

    // The key: the file's, or the guessed one, as the options choose.
    const int InitKey = MidiBuffer->InitTranspose();
    // A negative guess enters the choice as key 0.
    const int GuessKey = std::max(0, MidiBuffer->GuessTranspose_AllChannel());
    MidiBuffer->Process_ModifyTranspose(Options.KeyMode.GetFinalKey(InitKey, GuessKey));
    MidiBuffer->Update();

    const auto Buffer = std::make_unique<TSimpleMidiEventBuffer>();
    TSimpleMidiEventBuffer& b = *Buffer;
    b.InitializeFromMidiBuffer(MidiBuffer.get());
    b.UpdateAll();
    // Ok stands before each && below, so once a pass fails the later ones are not started.
    bool Ok = !b.Failed();
    Ok = Ok && RunPass(b, [&] { b.Process_ClearTupletStatus_AllChannel(); });
    Ok = Ok && RunPass(b, [&] { b.Process_FindAndAlignChord_AllChannel(); });
    Ok = Ok && RunPass(b, [&] { b.Process_DeleteOverlap_AllChannel(false); });
    Ok = Ok && RunPass(b, [&] { b.Process_FindAndInsertRest_AllChannel(); });
    Ok = Ok && RunPass(b, [&] { b.Process_DeleteShortRest_AllChannel(); });
    if (Ok && Options.bWithTuplet)
        Ok = RunPass(b, [&] { b.Process_FindTuplet_AllChannel(Options.bWithTupletRest); });

    float QuantizeRes = 0.0f;
    float RestRes = 0.0f;
    bool bOptimizeRest = false;
    if (Ok)
        b.Process_GetQuantizeRes(Options, QuantizeRes, RestRes, bOptimizeRest);
    // A resolution of 0.1 or less, such as the initial 0, skips this whole group, including the
    // merging of rests into the previous note.
    if (Ok && QuantizeRes > 0.1f)
    {
        Ok = Ok && RunPass(b, [&] { b.Process_Quantize_AllChannel(QuantizeRes); });
        Ok = Ok && RunPass(b, [&] { b.Process_AfterQuantize_DeleteOverlap_AllChannel(); });
        Ok = Ok && RunPass(b, [&] { b.Process_AfterQuantize_AlignChord_AllChannel(); });
        Ok = Ok && RunPass(b, [&] { b.Process_Chord_RemoveRestAndSame_AllChannel(Options.bNoChord, true); });
        Ok = Ok && RunPass(b, [&] { b.Process_MergeRestToPrevNote_AllChannel(RestRes, bOptimizeRest); });
    }
    if (!Ok)
        return Fail(b.FailureText());

    const TrecSimpleNoteBuffer Notes = b.GetSimpleNoteBuffer(Options);
    if (b.Failed())
        return Fail(b.FailureText());
    VoiceText = Notes.ToABCText_Voice(Options, MidiFileName);
    LyricText = Notes.ToABCText_Lyric(Options, MidiBuffer->LyricArray);
    return true;
}
