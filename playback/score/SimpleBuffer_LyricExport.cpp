/*
 * Pairs lyric text with playing times by making a buffer, reading the note list of that build and
 * then resetting the engine. The steps depend on each other: the build fills the engine,
 * Mp3Tempo_UpdateAllNoteInfoArray brings the note items up to date with it, and
 * ForMidiExportLyric_Advanced_Unprepare comes last, once the items have been used. A main build
 * with lyrics on enters here through _Melody_MakeBuffer_GetLyricItemArray, so the buffer made here
 * is then a nested one.
 */
#include "model/TZvk4SimpleBuffer.h"

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk5MakeBufferOptions.h"
#include "playback/TrecLyricItemArray.h"
#include "playback/engine/MyUtilsMelody.h"
#include "playback/engine/TZvk4Melody.h"

bool TZvk4SimpleBuffer::ForMidiExportLyric_Advanced_Prepare()
{
    const bool bMade = ForMidiExportLyric_Advanced_Prepare_MakeBuffer();
    // Runs after a failed build too, so the note arrays do not keep the items of an earlier song.
    ForMidiExportLyric_Advanced_Prepare_UpdateAllNoteInfoArray();
    return bMade;
}

bool TZvk4SimpleBuffer::ForMidiExportLyric_Advanced_Prepare_MakeBuffer()
{
    return _ForMidiExportLyric_Prepare_MakeBuffer(GetSongOfCaret(), ApplicationOptions_Current().MakeBufferOptions);
}

bool TZvk4SimpleBuffer::_ForMidiExportLyric_Prepare_MakeBuffer(int ASongIndex, const TrecZvk5MakeBufferOptions& AOptions)
{
    if (ASongIndex < 0 || ASongIndex >= SectionInfo_GetCount())
    {
        ForMidiExportLyric_Advanced_Unprepare();
        return false;
    }
    TrecZvk5MakeBufferOptions Options = AOptions;
    Options.InitVoice.SetToDefault();
    // Must be off: Melody_MakeBuffer_ForAnySong collects lyrics when this is set, which would lead
    // back here without end.
    Options.Text.bWithLyric = false;
    // The song index is below the section count here, so growing the array to that count makes the
    // entry updated below exist.
    if (ASongIndex >= EventArray_MeterAndKeyAndTempoChange.size())
        EventArray_MeterAndKeyAndTempoChange.resize(SectionInfo_GetCount());
    EventArray_MeterAndKeyAndTempoChange_Update_ForAnySong(ASongIndex);
    TrecZvk4Melody_PlayInfo_AboutSong_InitParams Params;
    QList<TQXRange> Order;
    if (!Melody_MakeBuffer_ForAnySong(ASongIndex, Options, Order, Params))
    {
        // What a failed build left is no play order to read.
        ForMidiExportLyric_Advanced_Unprepare();
        return false;
    }
    // Melody_MakeBuffer_ForAnySong leaves this step to its caller.
    Melody_UpdateBuffer();
    return true;
}

void TZvk4SimpleBuffer::ForMidiExportLyric_Advanced_Prepare_UpdateAllNoteInfoArray()
{
    Mp3Tempo_UpdateAllNoteInfoArray();
}

void TZvk4SimpleBuffer::ForMidiExportLyric_Advanced_Unprepare()
{
    if (gZvk4Melody)
        gZvk4Melody->InitializeBeforeMakeBuffer();
}

void TZvk4SimpleBuffer::ForMidiExportLyric_GetLyricItemArray_WithRepeat(TrecLyricItemArray& result)
{
    _ForMidiExportLyric_GetLyricItemArray(GetSongOfCaret(), ApplicationOptions_Current().MakeBufferOptions, result);
}

void TZvk4SimpleBuffer::_ForMidiExportLyric_GetLyricItemArray(int ASongIndex, const TrecZvk5MakeBufferOptions& AOptions,
                                                              TrecLyricItemArray& result)
{
    result.Clear();
    // A failed build leaves no notes: the lists come out empty.
    _ForMidiExportLyric_Prepare_MakeBuffer(ASongIndex, AOptions);
    ForMidiExportLyric_Advanced_Prepare_UpdateAllNoteInfoArray();
    const TrecZvk6Mp3Tempo_AllNoteInfoArray2& Items = FMp3Tempo_AllNoteInfoArray2;
    for (const TrecZvk6Mp3Tempo_NoteInfoItem2& Item : Items.Items)
    {
        // A rest sounds only its marker, which no file carries: it sings nothing.
        if (Item.IsInvalid() || !Basic_IsNote_NotRest(Item.Note))
            continue;
        // The pass tells repeats apart: a note played twice can have a different text each time.
        const QString Text = Lyric_GetLyricText_FromBasicIndexAndPass(Item.Note, Item.Pass, &FMp3Tempo_AllNoteInfoArray);
        if (!Text.isEmpty())
            result.AddItem(Item.DVPos, Item.Note, GetPartIndexFromBasicIndex(Item.Note), Text);
    }
    ForMidiExportLyric_Advanced_Unprepare();
}

void TZvk4SimpleBuffer::Melody_MakeBuffer_GetLyricItemArray(const TrecZvk5MakeBufferOptions& AOptions,
                                                            TrecLyricItemArray& result)
{
    _Melody_MakeBuffer_GetLyricItemArray(GetSongOfCaret(), AOptions, result);
}

void TZvk4SimpleBuffer::_Melody_MakeBuffer_GetLyricItemArray(int ASongIndex, const TrecZvk5MakeBufferOptions& AOptions,
                                                             TrecLyricItemArray& result)
{
    result.Clear();
    if (!AOptions.Text.bWithLyric)
        return;
    // Both branches make a buffer of their own and reset the engine afterwards, so this has to be
    // called before the main build writes anything.
    if (AOptions.Text.bLyricForXStudio)
        _ForXStudio_GetLyricItemArray(ASongIndex, AOptions, result);
    else
        _ForMidiExportLyric_GetLyricItemArray(ASongIndex, AOptions, result);
}
