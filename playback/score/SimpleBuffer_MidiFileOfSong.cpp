/*
 * Writes one song, or a range of it, to a MIDI file by rebuilding the global melody buffer and
 * saving that. The caret version finds the song and the two-argument version passes an invalid
 * range, so both end in the last overload. For a usable range Melody_Trim runs twice: with true
 * before the build and with false on the updated buffer.
 */
#include "model/TZvk4SimpleBuffer.h"

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk5MakeBufferOptions.h"
#include "playback/engine/MyUtilsMelody.h"
#include "playback/engine/TZvk4Melody.h"

namespace
{

// Puts back the notes a trim made rests, however the save ends.
class TTrimmedNotesGuard
{
public:
    explicit TTrimmedNotesGuard(TZvk4SimpleBuffer& AModel) : FModel(AModel) {}
    ~TTrimmedNotesGuard() { FModel.Melody_Trim_RestoreNotes(); }
    TTrimmedNotesGuard(const TTrimmedNotesGuard&) = delete;
    TTrimmedNotesGuard& operator=(const TTrimmedNotesGuard&) = delete;

private:
    TZvk4SimpleBuffer& FModel;
};

} // namespace

bool TZvk4SimpleBuffer::Melody_SaveBufferToMidiFile_FromSongOfCaret(const QString& AFileName)
{
    const int Song = GetSongOfCaret();
    return Song >= 0 && Melody_SaveBufferToMidiFile_FromSongIndex(Song, AFileName);
}

bool TZvk4SimpleBuffer::Melody_SaveBufferToMidiFile_FromSongIndex(int ASongIndex, const QString& AFileName)
{
    return Melody_SaveBufferToMidiFile_FromSongIndex(ASongIndex, AFileName, TQXRange::Invalid());
}

bool TZvk4SimpleBuffer::Melody_SaveBufferToMidiFile_FromSongIndex(int ASongIndex, const QString& AFileName,
                                                                  const TQXRange& ABasicRange)
{
    if (!gZvk4Melody)
        return false;
    const TrecZvk5MakeBufferOptions Options = ApplicationOptions_Current().MakeBufferOptions;
    const bool bTrim = !ABasicRange.IsInvalidOrEmpty() && Basic_CheckIndex(ABasicRange);
    bool bMade = false;
    {
        // The inner scope puts the notes back as soon as the build is over, also when it fails, so
        // the model is whole again before the buffer is updated and written. The restore also runs
        // when no trim was made.
        const TTrimmedNotesGuard Guard(*this);
        if (bTrim)
            Melody_Trim(ABasicRange, true);
        TrecZvk4Melody_PlayInfo_AboutSong_InitParams Params;
        QList<TQXRange> Order;
        bMade = Melody_MakeBuffer_ForAnySong(ASongIndex, Options, Order, Params);
    }
    if (!bMade)
        return false;
    Melody_UpdateBuffer();
    if (bTrim)
        Melody_Trim(ABasicRange, false);
    return gZvk4Melody->SaveBufferToMidiFile(AFileName);
}
