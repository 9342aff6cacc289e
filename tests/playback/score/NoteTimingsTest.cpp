// Where and when every note sounds in the engine's buffer: the lists made for all notes at once
// agree with the note-by-note query, in note order and as one list by position.

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "model/TZvk4SimpleBuffer.h"
#include "playback/engine/MyUtilsMelody.h"
#include "playback/engine/TZvk4Melody.h"
#include "tests/support/LaidOutScore.h"
#include "tests/support/PlaybackEngineScope.h"

#include <gtest/gtest.h>

TEST(NoteTimingsTest, AllNotesAgreeWithTheQueryOfEachNote)
{
    TPlaybackEngineScope Playback;
    // 1 2 3 4 | 5 0 6- at 120 BPM.
    const TLaidOutScore Score(QStringLiteral(SOVERSE_TEST_DATA_DIR "/playback/lyrics_gaps.zvkabc"), 96.0f);
    TZvk4SimpleBuffer* Model = Score.Model();
    ASSERT_NE(Model, nullptr);
    TrecZvk5MakeBufferOptions Options;
    Options.Metronome.bEnable = false;
    TrecZvk4Melody_PlayInfo_AboutSong_InitParams Params;
    QList<TQXRange> Order;
    ASSERT_TRUE(Model->Melody_MakeBuffer_FromSongOfCaret(Options, Params, Order));
    // Making the buffer does not fill the lists; they stay empty until the update call that
    // follows.
    EXPECT_TRUE(Model->FMp3Tempo_AllNoteInfoArray.Items.isEmpty());
    Model->Mp3Tempo_UpdateAllNoteInfoArray();

    const TrecZvk6Mp3Tempo_AllNoteInfoArray& All = Model->FMp3Tempo_AllNoteInfoArray;
    QStringList Dv;
    int Notes = 0;
    for (int i = 0; i < Model->Basic_GetCount(); ++i)
    {
        // The single-note query reads the engine's buffer again for this symbol and serves as the
        // reference for the list built in one go.
        const TrecZvk6Mp3Tempo_NoteInfoArray One = Model->Mp3Tempo_GetNoteInfoArray_FromMidiBuffer(i);
        if (!Model->Basic_IsNote(i))
        {
            // A symbol that is no note is reported by Note -1 in the query and by a negative index
            // in the list.
            EXPECT_EQ(One.Note, -1) << i;
            EXPECT_LT(All.FindItemIndexByNoteIndex(i), 0) << i;
            continue;
        }
        ++Notes;
        const int k = All.FindItemIndexByNoteIndex(i);
        ASSERT_GE(k, 0) << i;
        // Equal counts are asserted first, because the loop below indexes both arrays with one
        // counter.
        ASSERT_EQ(All.Items[k].GetItemCount(), One.GetItemCount()) << i;
        for (int p = 0; p < One.GetItemCount(); ++p)
        {
            EXPECT_FLOAT_EQ(All.Items[k].Items[p].DVPos, One.Items[p].DVPos) << i;
            EXPECT_FLOAT_EQ(All.Items[k].Items[p].Time, One.Items[p].Time) << i;
        }
        Dv << QString::number(One.GetFirst().DVPos) + QLatin1Char('@') + QString::number(One.GetFirst().Time);
    }
    // The rest sounds its marker, so it has a place too.
    EXPECT_EQ(Notes, 7);
    // Each entry is the position in quarters and the time in seconds. At 120 a quarter lasts 0.5
    // s, so the last note, at quarter 6, sounds at 3 s.
    EXPECT_EQ(Dv.join(QLatin1Char(' ')), QStringLiteral("0@0 1@0.5 2@1 3@1.5 4@2 5@2.5 6@3"));

    const TrecZvk6Mp3Tempo_AllNoteInfoArray2& Flat = Model->FMp3Tempo_AllNoteInfoArray2;
    ASSERT_EQ(Flat.GetItemCount(), 7);
    for (int k = 0; k < Flat.GetItemCount(); ++k)
    {
        // The position equals the item's index only because this song has one onset on each of the
        // quarters 0 to 6.
        EXPECT_FLOAT_EQ(Flat.Items[k].DVPos, float(k));
        EXPECT_EQ(Flat.Items[k].Pass, 0);
    }

    // Without an engine both lists are empty.
    gZvk4Melody = nullptr;
    Model->Mp3Tempo_UpdateAllNoteInfoArray();
    EXPECT_TRUE(Model->FMp3Tempo_AllNoteInfoArray.Items.isEmpty());
    EXPECT_TRUE(Model->FMp3Tempo_AllNoteInfoArray2.IsEmpty());
    EXPECT_EQ(Model->Mp3Tempo_GetNoteInfoArray_FromMidiBuffer(0).Note, -1);
    // The global was cleared only for the checks above and must point to the scope's engine again
    // before the test ends. Those checks do not abort on failure, so this line is still reached.
    gZvk4Melody = Playback.Engine.get();
}

// The test counts the soundings found for each note. Splitting at every note-off would list the
// ornamented notes several times within one pass.
TEST(NoteTimingsTest, AnOrnamentedNoteSoundsOncePerPass)
{
    // Its grace notes, mordent notes and the note after them are one sounding: the note-offs
    // between them start no new pass. A repeat does.
    TPlaybackEngineScope Playback;
    const TLaidOutScore Score(TLaidOutScore::TFromText{},
                              QStringLiteral("// ZVK-ABC File Ver 1.0\r\n\r\n.Title\r\nKeyAndMeters = {1=C,4/4}\r\n"
                                             "Expression = {J=75}\r\n\r\n.Voice\r\n|: {23}5 {BoYin}3 1 1 :| |] $\r\n\r\n"
                                             ".Words\r\n\r\n.Attachments\r\n\r\n.Page\r\n"),
                              96.0f);
    TZvk4SimpleBuffer* Model = Score.Model();
    ASSERT_NE(Model, nullptr);
    TrecZvk5MakeBufferOptions Options;
    Options.Metronome.bEnable = false;
    Options.GraceDurationMode = 3;
    TrecZvk4Melody_PlayInfo_AboutSong_InitParams Params;
    QList<TQXRange> Order;
    ASSERT_TRUE(Model->Melody_MakeBuffer_FromSongOfCaret(Options, Params, Order));
    Model->Mp3Tempo_UpdateAllNoteInfoArray();
    QStringList Places;
    for (int i = 0; i < Model->Basic_GetCount(); ++i)
    {
        // Rests are left out here, unlike in the first test, so every entry in Places belongs to a
        // pitched note.
        if (!Model->Basic_IsNote_NotRest(i))
            continue;
        const TrecZvk6Mp3Tempo_NoteInfoArray One = Model->Mp3Tempo_GetNoteInfoArray_FromMidiBuffer(i);
        const int k = Model->FMp3Tempo_AllNoteInfoArray.FindItemIndexByNoteIndex(i);
        ASSERT_GE(k, 0) << i;
        ASSERT_EQ(Model->FMp3Tempo_AllNoteInfoArray.Items[k].GetItemCount(), One.GetItemCount()) << i;
        QStringList p;
        // All soundings of the note are collected, not just the first, so an extra one shows up as
        // an extra number.
        for (const TrecZvk6Mp3Tempo_NoteInfoItem& Item : One.Items)
            p << QString::number(Item.DVPos);
        Places << p.join(u',');
    }
    // The repeated measure is 4 quarters long, so each note's second place is its first plus 4.
    // The first note's place is 0, where its grace notes begin, and not the later start of its
    // main pitch.
    EXPECT_EQ(Places.join(u' '), QStringLiteral("0,4 1,5 2,6 3,7"));
}
