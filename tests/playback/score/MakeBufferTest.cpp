// A song of the score model made into the engine's buffer: the song setup, the count-in, the
// walkers over part 0 and over the parts of a system, voice changes, the closing slow-down, the
// play switch, the checks before playing and the MIDI file of a range.

#include "document/TZvk4ABCBuffer.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4References.h"
#include "foundation/TrecZvk5MakeBufferOptions.h"
#include "model/TZvk4PlaybackLink.h"
#include "model/TZvk4SimpleBuffer.h"
#include "model/TrecNoteInfoForContinueScrollInfo.h"
#include "symbols/TrecZvk5RepeatRangeArray.h"
#include "playback/TMetronome.h"
#include "playback/TMidiBuffer.h"
#include "playback/TMidiPlay.h"
#include "playback/engine/MyUtilsMelody.h"
#include "playback/engine/TZvk4Melody.h"
#include "playback/output/IZvk4SoundOutput.h"
#include "symbols/TrecZvk4SymbolCalcInfo.h"
#include "tests/model/ModelDocFixture.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include "tests/support/PlaybackEngineScope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <memory>

// Readable failures.
inline void PrintTo(const QString& AText, std::ostream* os)
{
    *os << AText.toStdString();
}

namespace
{

// A document of a title, a voice and ".Attachments" items, built as the program builds it.
struct TPlayDoc
{
    std::unique_ptr<TZvk4ABCBuffer> Doc;
    std::unique_ptr<TZvk4SimpleBuffer> Model;

    TPlayDoc(const QString& ATitle, const QString& AVoice, const QStringList& AAttachments = {})
    {
        const QString Text = QStringLiteral("// ZVK-ABC File Ver 1.0\r\r.Title\r") + ATitle +
                             QStringLiteral("\r\r.Voice\r") + AVoice + QStringLiteral("\r\r.Words\r\r.Attachments\r") +
                             AAttachments.join(QLatin1Char('\r')) + QStringLiteral("\r\r.Page\r");
        Doc = std::make_unique<TZvk4ABCBuffer>(Text);
        Model = std::make_unique<TZvk4SimpleBuffer>(Doc.get());
        // Notes without MIDI numbers yet sound middle C, so that they are not taken for rests.
        for (int i = 0; i < Model->Basic_GetCount(); ++i)
            if (Model->Basic_IsNote_NotRest(i) && Model->Basic_GetCalcInfoPtr(i)->MidiNotes.isEmpty())
                Model->Basic_GetCalcInfoPtr(i)->MidiNotes = {60};
    }
    TZvk4SimpleBuffer* operator->() { return Model.get(); }
    TZvk4SimpleBuffer& operator*() { return *Model; }
};

QString C44(const QString& AExtra = QString())
{
    return QStringLiteral("KeyAndMeters = {1=C,4/4}") + AExtra;
}

QString TempoText(const QString& ALocation, int ATempo, bool bHide = false)
{
    return QStringLiteral("Text%1(0.00,-2.50) = AttachText1, {J=%2}, {}, [], $FF000000, True, %3, DrawOrderNormal")
        .arg(ALocation)
        .arg(ATempo)
        .arg(bHide ? QStringLiteral("True") : QStringLiteral("False"));
}

class MakeBufferTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TZvk4Melody::MessageHook = [this](const QString& AText) { Messages << AText; };
    }
    void TearDown() override
    {
        TZvk4Melody::MessageHook = nullptr;
    }

    static TrecZvk5MakeBufferOptions Options()
    {
        TrecZvk5MakeBufferOptions o;
        o.Metronome.bEnable = false;
        return o;
    }
    bool Build(TZvk4SimpleBuffer& M, const TrecZvk5MakeBufferOptions& AOptions)
    {
        Order.clear();
        return M.Melody_MakeBuffer_FromSongOfCaret(AOptions, Params, Order);
    }
    // An empty buffer in C, 4/4 at 120, for the walkers called alone.
    void StartBuffer(TZvk4SimpleBuffer& M)
    {
        Engine->InitializeBeforeMakeBuffer();
        Engine->InitBuffer(TMidiBufferInitStatus());
        M.EventArray_MeterAndKeyAndTempoChange_Update_ForAnySong(0);
        M.BasicIndexRangeArray_MadeBuffer_Clear();
    }
    TMidiBuffer& Buffer() { return *Engine->MidiBuffer(); }

    // "playing note@units" of every note-on of the channel, rest markers included.
    QStringList NoteOns(int ACh)
    {
        Buffer().Update();
        QStringList r;
        for (const TMidiEventType& e : Buffer().TrackEventList.ChannelEvent[ACh])
            if (e.IsNoteOn() && e.Data[2] > 0)
                r << QStringLiteral("%1@%2").arg(e.Reserved.GetPlayingNote()).arg(e.Units);
        return r;
    }
    // "velocity@units" of the channel's note-ons that are not rest markers.
    QStringList Velocities(int ACh)
    {
        Buffer().Update();
        QStringList r;
        for (const TMidiEventType& e : Buffer().TrackEventList.ChannelEvent[ACh])
            if (e.IsNoteOn() && e.Data[2] > 1)
                r << QStringLiteral("%1@%2").arg(e.Data[2]).arg(e.Units);
        return r;
    }
    // "program@units" of the channel.
    QStringList Programs(int ACh)
    {
        Buffer().Update();
        QStringList r;
        for (const TMidiEventType& e : Buffer().TrackEventList.ChannelEvent[ACh])
            if ((e.Data[0] & 0xF0) == 0xC0)
                r << QStringLiteral("%1@%2").arg(e.Data[1]).arg(e.Units);
        return r;
    }
    // "tempo@units" of the meta events below a tempo, the tempo to one decimal.
    QStringList TemposBelow(float ATempo)
    {
        Buffer().Update();
        QStringList r;
        for (const TMidiEventType& e : Buffer().TrackEventList.MetaEvent)
            if (float t; e.IsTempoChange(t) && t < ATempo - 0.05f)
                r << QStringLiteral("%1@%2").arg(QString::number(t, 'f', 1)).arg(e.Units);
        return r;
    }
    // "n/d@units" of the meta events.
    QStringList Tacts()
    {
        Buffer().Update();
        QStringList r;
        for (const TMidiEventType& e : Buffer().TrackEventList.MetaEvent)
            if (TTact t; e.IsTactChange(t))
                r << QStringLiteral("%1/%2@%3").arg(t.FenZi).arg(t.FenMu).arg(e.Units);
        return r;
    }

    TPlaybackEngineScope Playback{false};
    TZvk4Melody* const Engine = Playback.Engine.get();
    TrecZvk4Melody_PlayInfo_AboutSong_InitParams Params;
    QList<TQXRange> Order;
    QStringList Messages;
};

} // namespace

// ---- songs that cannot be played ---------------------------------------------------------------

TEST_F(MakeBufferTest, ASongWithoutNotesIsReportedAndNotBuilt)
{
    TPlayDoc M(C44(), QStringLiteral("| |]"));
    ASSERT_LT(M->Song_GetFirstNote(0), 0);
    EXPECT_EQ(M->Melody_Check_BeforePlayMakeBuffer(), 1);
    EXPECT_FALSE(Build(*M, Options()));
    EXPECT_FALSE(M->Melody_MakeBuffer_ForAnySong(0, Options(), Order, Params));
    EXPECT_FALSE(M->_Melody_MakeBuffer_UpdateInitParams(0, Params));
    QTemporaryDir Dir;
    EXPECT_FALSE(M->Melody_SaveBufferToMidiFile_FromSongIndex(0, Dir.filePath(QStringLiteral("x.mid"))));
    EXPECT_FALSE(QFileInfo::exists(Dir.filePath(QStringLiteral("x.mid"))));

    // Without an engine nothing is built either.
    TPlayDoc Notes(C44(), QStringLiteral("1 2 3 4 |]"));
    gZvk4Melody = nullptr;
    EXPECT_FALSE(Build(*Notes, Options()));
}

TEST_F(MakeBufferTest, ChecksBeforePlayingGiveTheirCodes)
{
    struct TCase
    {
        const char* Name;
        void (*Change)(TrecZvk5MakeBufferOptions&);
        int Code;
    };
    const TCase Cases[] = {
        {"defaults", [](TrecZvk5MakeBufferOptions&) {}, 0},
        {"melody velocity 30", [](TrecZvk5MakeBufferOptions& o) { o.VelocityForMelody = 30; }, 2},
        {"metronome velocity 10", [](TrecZvk5MakeBufferOptions& o) { o.VelocityForMetronome = 10; }, 2},
        {"melody velocity 31", [](TrecZvk5MakeBufferOptions& o) { o.VelocityForMelody = 31; }, 0},
        {"channel 5 volume 25", [](TrecZvk5MakeBufferOptions& o) { o.InitVolume.Values[5] = 25; }, 2},
        {"solo part 2", [](TrecZvk5MakeBufferOptions& o) { o.PartIndexOfSolo = 1; }, 3},
        {"low velocity before solo", [](TrecZvk5MakeBufferOptions& o)
         {
             o.VelocityForDrum = 0;
             o.PartIndexOfSolo = 1;
         },
         2},
    };
    TPlayDoc M(C44(), QStringLiteral("1 2 3 4 |]"));
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        ApplicationOptions_Current().MakeBufferOptions.SetToDefault();
        c.Change(ApplicationOptions_Current().MakeBufferOptions);
        EXPECT_EQ(M->Melody_Check_BeforePlayMakeBuffer(), c.Code);
    }
}

TEST_F(MakeBufferTest, TooManyShownTempoMarksWarnOncePerDocument)
{
    const QString Voice = QStringLiteral("1 2 3 4 | 5 6 7 1' |]");
    auto Marks = [](int AShown, int AHidden)
    {
        QStringList r;
        for (int k = 0; k < AShown + AHidden; ++k)
            r << TempoText(QStringLiteral("@%1,%2").arg(1 + k / 4).arg(1 + k % 4), 60 + k, k >= AShown);
        return r;
    };
    TPlayDoc Four(C44(), Voice, Marks(4, 3));
    EXPECT_FALSE(Four->CheckTooManyTempoChangeOfCurrDoc());
    EXPECT_TRUE(References_Current().bNeedWarningForTooManyTempoChangeForCurrentDoc);

    TPlayDoc Five(C44(), Voice, Marks(5, 0));
    EXPECT_TRUE(Five->CheckTooManyTempoChangeOfCurrDoc());
    EXPECT_FALSE(References_Current().bNeedWarningForTooManyTempoChangeForCurrentDoc);
    EXPECT_FALSE(Five->CheckTooManyTempoChangeOfCurrDoc());
}

TEST_F(MakeBufferTest, PlayMarksAreNotWarnedAboutWhenNotUsed)
{
    TPlayDoc M(C44(), QStringLiteral("1 2 3 4 |]"));
    TrecZvk5MakeBufferOptions o = Options();
    o.bWithComplexPlay = false;
    EXPECT_TRUE(M->CheckComplexPlaySymbolOfCaretSong(o, true));
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_TRUE(References_Current().bNeedWarningForIncludeComplexPlaySymbolForCurrentDoc);
}

// ---- the song setup, the count-in and the indicator's state ----------------------------------

TEST_F(MakeBufferTest, PickupAndCountInPlaceTheFirstNote)
{
    struct TCase
    {
        const char* Voice;
        int CountIn;
        float AtTimeOfFirstNote;
        // Where the first note sounds (units of 480 a quarter) and the indicator's offset.
        int FirstNoteUnits;
        float DVEscaped;
        int Clicks;
    };
    const TCase Cases[] = {
        {"5 | 1 2 3 4 | 5 6 7 1' |]", 0, 3.0f, 1440, 3.0f, 0},
        {"5 | 1 2 3 4 | 5 6 7 1' |]", 2, 3.0f, 5280, 11.0f, 8},
        {"1 2 3 4 | 5 6 7 1' |]", 2, 0.0f, 3840, 8.0f, 8},
        {"1 2 3 4 | 5 6 7 1' |]", 0, 0.0f, 0, 0.0f, 0},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(QStringLiteral("%1 count-in %2").arg(QLatin1String(c.Voice)).arg(c.CountIn).toStdString());
        TPlayDoc M(C44(), QString::fromUtf8(c.Voice));
        TrecZvk5MakeBufferOptions o = Options();
        o.Metronome.PrepareBeatMeasureCount = c.CountIn;
        ASSERT_TRUE(Build(*M, o));
        EXPECT_FLOAT_EQ(Params.AtTimeOfFirstNote, c.AtTimeOfFirstNote);
        EXPECT_EQ(Params.IsWithPickup(), c.AtTimeOfFirstNote > 0);
        const QStringList Notes = NoteOns(0);
        ASSERT_EQ(Notes.size(), M->GetNoteCount(M->SectionInfo_Get_BasicIndexRange(0)));
        EXPECT_EQ(Notes.first(), QStringLiteral("%1@%2").arg(Params.FirstNote).arg(c.FirstNoteUnits));

        const TrecNoteInfoForContinueScrollInfo& Info = NoteInfoForContinueScrollInfo_Current();
        EXPECT_EQ(Info.FirstNote, Params.FirstNote);
        EXPECT_FLOAT_EQ(Info.DVEscaped_ForFirstNote, c.DVEscaped);
        EXPECT_EQ(Info.RepeatMeasureRangeArray, Order);
        EXPECT_EQ(Info.PrepareBeat_MeasureCount, c.CountIn);
        // The count-in clicks belong to no symbol.
        const QStringList Clicks = NoteOns(9);
        EXPECT_EQ(Clicks.size(), c.Clicks);
        for (int k = 0; k < Clicks.size(); ++k)
            EXPECT_EQ(Clicks[k], QStringLiteral("-2@%1").arg(480 * k));
    }
}

TEST_F(MakeBufferTest, FreeBeatFirstMeterHasNoTactAndCountsInWithFourQuarters)
{
    for (const bool bInsertMeter : {true, false})
    {
        SCOPED_TRACE(bInsertMeter);
        TPlayDoc M(QStringLiteral("KeyAndMeters = {1=C,散板}"), QStringLiteral("1 2 3 4 | 5 6 7 1' |]"));
        TrecZvk5MakeBufferOptions o = Options();
        o.bInsertMeter = bInsertMeter;
        ASSERT_TRUE(Build(*M, o));
        ASSERT_TRUE(Params.MeterAndKeyAndTempoOfFirstNote.Meter.IsFreeBeat());
        // The free beat's own tact (1/4) is not the initial one; measures bring their meters.
        EXPECT_EQ(Tacts().contains(QStringLiteral("1/4@0")), !bInsertMeter) << Tacts().join(QLatin1Char(' ')).toStdString();

        o.Metronome.PrepareBeatMeasureCount = 2;
        ASSERT_TRUE(Build(*M, o));
        const TrecNoteInfoForContinueScrollInfo& Info = NoteInfoForContinueScrollInfo_Current();
        EXPECT_FLOAT_EQ(Info.DVEscaped_ForFirstNote, 8.0f);
        // The count-in itself is given the free beat.
        EXPECT_TRUE(Info.PrepareBeat_Meter.IsFreeBeat());
        EXPECT_EQ(Info.PrepareBeat_MeasureCount, 2);
    }
}

TEST_F(MakeBufferTest, ARepeatPlaysTwiceOnlyWithRepeatsOn)
{
    TPlayDoc M(C44(), QStringLiteral("|: 1 2 3 4 :| 5 6 7 1' |]"));
    for (const bool bWithRepeat : {true, false})
    {
        SCOPED_TRACE(bWithRepeat);
        TrecZvk5MakeBufferOptions o = Options();
        o.bWithRepeat = bWithRepeat;
        ASSERT_TRUE(Build(*M, o));
        const QList<TQXRange> Expected =
            bWithRepeat ? QList<TQXRange>{TQXRange::Create(0, 1), TQXRange::Create(0, 2)}
                        : QList<TQXRange>{M->SectionInfo_Get_SystemMeasureIndexRange(0)};
        EXPECT_EQ(Order, Expected);
        EXPECT_EQ(NoteInfoForContinueScrollInfo_Current().RepeatMeasureRangeArray, Expected);
        QStringList Notes;
        QList<int> Passes;
        int k = 0;
        for (int Pass = 0; Pass < (bWithRepeat ? 2 : 1); ++Pass)
            for (int i = 0; i < M->Measure_GetLastBasicIndex(0); ++i)
                if (M->Basic_IsNote(i))
                    Notes << QStringLiteral("%1@%2").arg(i).arg(480 * k++);
        for (int i = M->Measure_GetFirstBasicIndex(1); i < M->Basic_GetCount(); ++i)
            if (M->Basic_IsNote(i))
                Notes << QStringLiteral("%1@%2").arg(i).arg(480 * k++);
        EXPECT_EQ(NoteOns(0), Notes);
        // The repeated notes were last played in their second pass.
        for (int i = 0; i < M->Basic_GetCount(); ++i)
            if (M->Basic_IsNote(i))
                Passes << M->GetPassIndex_MadeBuffer(i);
        EXPECT_EQ(Passes, bWithRepeat ? QList<int>({1, 1, 1, 1, 0, 0, 0, 0}) : QList<int>(8, 0));
    }
}

namespace
{

QString CustomOrder(const char* ARanges)
{
    return QStringLiteral("Text@1,1(0.00,-2.50) = Default, {cpo:PO=%1}, {}, [], $FF000000, True, False, "
                          "DrawOrderNormal")
        .arg(QLatin1String(ARanges));
}

const QString cEightMeasures =
    QStringLiteral("1 2 3 4 | 5 6 7 1' | 1 2 3 4 | 5 6 7 1' | 1 2 3 4 | 5 6 7 1' | 1 2 3 4 | 5 6 7 1' |]");

} // namespace

// A stored order replaces the signs while play marks are used; whatever its check says it is
// played as stored, and the warning it gives comes once per document.
TEST_F(MakeBufferTest, CustomPlayOrderIsPlayedAsStoredAndWarnedAboutOnce)
{
    struct TCase
    {
        const char* Ranges;
        int CheckResult;
        QList<TQXRange> Played; // document system measures
        const char* Warning;
    };
    const QString cBeyond = QStringLiteral("警告：本乐谱包含了自定义反复，但其中的片段数据超出了范围。");
    const QString cNotAll = QStringLiteral("警告：本乐谱包含了自定义反复，但其中的片段数据没有覆盖全曲。");
    const QString cMarks = QStringLiteral("本乐谱包含了播放记号.\r\n所以播放时的音色、节奏、顺序可能与窗口界面不一致.");
    const TCase Cases[] = {
        {"1-4,1-4,5-8", 0, {TQXRange::Create(0, 4), TQXRange::Create(0, 4), TQXRange::Create(4, 4)}, nullptr},
        // a range reaching past the song is left out when played
        {"1-4,1-4,5-9", 1, {TQXRange::Create(0, 4), TQXRange::Create(0, 4)}, "beyond"},
        // the last measure is never played
        {"1-4,1-4,5-7", 2, {TQXRange::Create(0, 4), TQXRange::Create(0, 4), TQXRange::Create(4, 3)}, "not all"},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Ranges);
        TPlayDoc M(C44(), cEightMeasures, {CustomOrder(c.Ranges)});
        TrecZvk5RepeatRangeArray Stored;
        int Check = -1;
        int Attach = -2;
        M->Song_GetComplexOrder(0, Stored, Check, Attach);
        EXPECT_EQ(Check, c.CheckResult);
        EXPECT_GE(Attach, 0);
        EXPECT_EQ(Stored.ToABCText(), QStringLiteral("{cpo:PO=%1}").arg(QLatin1String(c.Ranges)));
        int OnlyCheck = -1;
        M->Song_IncludeComplexOrderSymbolAndHasErrItem(0, OnlyCheck);
        EXPECT_EQ(OnlyCheck, c.CheckResult);

        ASSERT_TRUE(Build(*M, Options()));
        EXPECT_EQ(Order, c.Played);
        EXPECT_EQ(Params.CustomPlayOptions.PlayOrder.RangeArray, Stored.RangeArray);
        int Notes = 0;
        for (const TQXRange& r : c.Played)
            Notes += 4 * r.Length;
        EXPECT_EQ(NoteOns(0).size(), Notes);
        // Without play marks the signs decide: straight through.
        TrecZvk5MakeBufferOptions Plain = Options();
        Plain.bWithComplexPlay = false;
        ASSERT_TRUE(Build(*M, Plain));
        EXPECT_EQ(Order, QList<TQXRange>{TQXRange::Create(0, 8)});

        // Once per document: the flag is set again when a document is loaded.
        References_Current().bNeedWarningForIncludeComplexPlaySymbolForCurrentDoc = true;
        Messages.clear();
        EXPECT_FALSE(M->CheckComplexPlaySymbolOfCaretSong(Options(), true));
        EXPECT_FALSE(M->CheckComplexPlaySymbolOfCaretSong(Options(), true));
        const QString Want = !c.Warning ? cMarks : QLatin1String(c.Warning) == QLatin1String("beyond") ? cBeyond : cNotAll;
        EXPECT_EQ(Messages, QStringList{Want});
        // Without repeats the order does not matter: the play marks' warning.
        References_Current().bNeedWarningForIncludeComplexPlaySymbolForCurrentDoc = true;
        Messages.clear();
        TrecZvk5MakeBufferOptions NoRepeat = Options();
        NoRepeat.bWithRepeat = false;
        EXPECT_FALSE(M->CheckComplexPlaySymbolOfCaretSong(NoRepeat, true));
        EXPECT_EQ(Messages, QStringList{cMarks});
    }
    References_Current().bNeedWarningForIncludeComplexPlaySymbolForCurrentDoc = true;
}

// A stored order is document text: one that would play the song more than a hundred times over
// fails the build instead of filling the memory.
TEST_F(MakeBufferTest, AnOverlongPlayOrderFailsTheBuild)
{
    const QString Voice = QStringLiteral("1 2 3 4 | 5 6 7 1' |]");
    QStringList Ranges;
    for (int k = 0; k < 100; ++k)
        Ranges << QStringLiteral("1-2");
    TPlayDoc AtLimit(C44(), Voice, {CustomOrder(Ranges.join(QLatin1Char(',')).toLatin1().constData())});
    ASSERT_TRUE(Build(*AtLimit, Options()));
    EXPECT_EQ(Order.size(), 100);

    Ranges << QStringLiteral("1");
    TPlayDoc Beyond(C44(), Voice, {CustomOrder(Ranges.join(QLatin1Char(',')).toLatin1().constData())});
    EXPECT_FALSE(Build(*Beyond, Options()));
    EXPECT_TRUE(Order.isEmpty());
    EXPECT_FALSE(Beyond->Song_PlayOrderIsWithinLimit(0, QList<TQXRange>(201, TQXRange::Create(0, 1))));
    EXPECT_TRUE(Beyond->Song_PlayOrderIsWithinLimit(0, QList<TQXRange>(200, TQXRange::Create(0, 1))));
}

// A ready-made order for the caret's song: every line twice, in song numbering.
TEST_F(MakeBufferTest, EveryLineTwice)
{
    TPlayDoc Single(C44(), QStringLiteral("1 2 3 4 | 5 6 7 1' | $\r1 2 3 4 | $\r5 6 7 1' | 1 2 3 4 |]"));
    EXPECT_EQ(Single->Song_GetTwicePerLineRangeArray_FromCaretSong(),
              QList<TQXRange>({TQXRange::Create(0, 2), TQXRange::Create(0, 2), TQXRange::Create(2, 1),
                               TQXRange::Create(2, 1), TQXRange::Create(3, 2), TQXRange::Create(3, 2)}));
    TPlayDoc Parts(C44(), QStringLiteral("1 2 3 4 | 5 6 7 1' | $\r1, 2, 3, 4, | 5, 6, 7, 1 |]"),
                   {QStringLiteral("Brace@1,1(-1.50,-0.50) = ZhiKuoHao, Right, 15.0, []")});
    ASSERT_TRUE(Parts->SectionInfo_SongIsMultiPart(0));
    EXPECT_TRUE(Parts->Song_GetTwicePerLineRangeArray_FromCaretSong().isEmpty());
}

// ---- voices of melody and accompaniment ----------------------------------------------------------

TEST_F(MakeBufferTest, AccompanimentChangesVoiceATenthOfASecondBeforeItsNoteInOnePart)
{
    // 0:1 1:2 2:( 3:3 4:4 5:) 6:| 7:5 ...; the passage 3..4 is accompaniment.
    TPlayDoc M(QStringLiteral("KeyAndMeters = {1=C,4/4}\rExpression = {J=100}"),
               QStringLiteral("1 2 ( 3 4 ) | 5 6 7 1' |]"));
    ASSERT_TRUE(M->Basic_IsNote(3));
    ASSERT_TRUE(M->Basic_IsNote(7));
    StartBuffer(*M);
    M->AccompMarkerRangeArrayForPlay = {TQXRange::Create2(2, 5)};
    M->MelodyVoiceWhenMakeBuffer = 40;
    M->AccompVoiceWhenMakeBuffer = 33;
    TrecZvk5MakeBufferOptions o = Options();
    o.VelocityForMelody = 90;
    o.VelocityForAccomp = 60;
    bool bNoteIsAccomp = true;
    float AtTime = 0.0f;
    ASSERT_TRUE(M->Melody_MakeBuffer_ForSinglePartSong_MeasureRange(0, TQXRange::Create2(0, 1), -1, bNoteIsAccomp, o,
                                                                    AtTime));
    EXPECT_FLOAT_EQ(AtTime, 8.0f);
    EXPECT_FALSE(bNoteIsAccomp);
    // At 100 a tenth of a second is 1/6 quarter: 80 units before the note (the first note's
    // change stays at 0).
    EXPECT_EQ(Programs(0),
              (QStringList{QStringLiteral("40@0"), QStringLiteral("33@880"), QStringLiteral("40@1840")}));
    EXPECT_EQ(Velocities(0),
              (QStringList{QStringLiteral("90@0"), QStringLiteral("90@480"), QStringLiteral("60@960"),
                           QStringLiteral("60@1440"), QStringLiteral("90@1920"), QStringLiteral("90@2400"),
                           QStringLiteral("90@2880"), QStringLiteral("90@3360")}));
    // Other channels keep their voice.
    EXPECT_EQ(Programs(1), QStringList{QStringLiteral("0@0")});
}

TEST_F(MakeBufferTest, AccompanimentChangesVoiceAtItsNoteInASystem)
{
    // Two parts: 0:1 1:2 2:( 3:3 4:4 5:) 6:| 7:$ then 8:5 9:6 10:7 11:1 12:|
    TPlayDoc M(QStringLiteral("KeyAndMeters = {1=C,4/4}\rExpression = {J=100}"),
               QStringLiteral("1 2 ( 3 4 ) | $\r5 6 7 1 |]"));
    SetLinesAndSystems(*M, 2);
    ASSERT_TRUE(M->SectionInfo_SongIsMultiPart(0));
    StartBuffer(*M);
    M->AccompMarkerRangeArrayForPlay = {TQXRange::Create2(2, 5)};
    M->MelodyVoiceWhenMakeBuffer = 40;
    M->AccompVoiceWhenMakeBuffer = 33;
    bool bNoteIsAccomp = true;
    float AtTime = 0.0f;
    ASSERT_TRUE(M->Melody_MakeBuffer_ForMultiPartSong_MeasureRange(0, TQXRange::Create2(0, 0), -1, bNoteIsAccomp,
                                                                   Options(), AtTime));
    EXPECT_FLOAT_EQ(AtTime, 4.0f);
    EXPECT_TRUE(bNoteIsAccomp);
    EXPECT_EQ(Programs(0), (QStringList{QStringLiteral("40@0"), QStringLiteral("33@960")}));
    // The lower part sounds at the same times.
    const int ch1 = GetMidiChannelFromPartIndex(1);
    EXPECT_EQ(NoteOns(ch1), (QStringList{QStringLiteral("8@0"), QStringLiteral("9@480"), QStringLiteral("10@960"),
                                         QStringLiteral("11@1440")}));
}

TEST_F(MakeBufferTest, ChangeEventsAreAddedAfterTheFirstNoteAndOnlyByPartZero)
{
    // Two parts: 0:1 1:2 2:3 3:4 4:| 5:$ then 6:5 7:6 8:7 9:1 10:|; alone, the first line.
    for (const bool bSystem : {false, true})
    {
        SCOPED_TRACE(bSystem);
        TPlayDoc M(C44(), QStringLiteral("1 2 3 4 | $\r5 6 7 1 |]"));
        if (bSystem)
            SetLinesAndSystems(*M, 2);
        StartBuffer(*M);
        // A key at the first note (in force from the start), at part 0's third note and at part
        // 1's second note.
        auto Change = [](int APos, int AKey12)
        {
            TrecZvk5MeterAndKeyAndTempo v;
            v.SetToInvalid();
            v.Key.FromKey12(AKey12);
            TrecMeterAndKeyAndTempoChangeEventItem e;
            e.Initialize(APos, v);
            return e;
        };
        M->EventArray_MeterAndKeyAndTempoChange[0] = {Change(0, 5), Change(2, 2), Change(7, 4)};
        bool bNoteIsAccomp = true;
        float AtTime = 0.0f;
        if (bSystem)
            ASSERT_TRUE(M->Melody_MakeBuffer_ForMultiPartSong_MeasureRange(0, TQXRange::Create2(0, 0), -1,
                                                                           bNoteIsAccomp, Options(), AtTime));
        else
            ASSERT_TRUE(M->Melody_MakeBuffer_ForSinglePartSong_MeasureRange(0, TQXRange::Create2(0, 0), -1,
                                                                            bNoteIsAccomp, Options(), AtTime));
        Buffer().Update();
        QStringList Keys;
        for (const TMidiEventType& e : Buffer().TrackEventList.MetaEvent)
            if (int k; e.IsKeyChange(k))
                Keys << QStringLiteral("%1@%2").arg(k).arg(e.Units);
        // The buffer's own key at 0, then part 0's change.
        EXPECT_EQ(Keys, (QStringList{QStringLiteral("0@0"), QStringLiteral("2@960")}));
    }
}

// ---- systems of many parts -------------------------------------------------------------------

TEST_F(MakeBufferTest, ASystemOfNinePartsPlaysItsFirstEight)
{
    // Nine lines of 1 2 | in one system, each line three symbols and a line break; then a line of
    // one part.
    QString Voice;
    for (int p = 0; p < 9; ++p)
        Voice += QStringLiteral("%1 %2 | $\r").arg(1 + p % 7).arg(1 + (p + 1) % 7);
    Voice += QStringLiteral("1 1 | 2 2 |]");
    TPlayDoc M(QStringLiteral("KeyAndMeters = {1=C,2/4}"), Voice);
    SetLinesAndSystems(*M, 9);
    ASSERT_EQ(M->System_GetPartsCount_FromSystemLineIndex(0), 9);
    ASSERT_TRUE(Build(*M, Options()));

    const TQXRange NinthPart = M->System_GetBasicIndexRange(0, 8);
    ASSERT_TRUE(NinthPart.IsNonEmpty());
    for (const TQXRange& r : M->BasicIndexRangeArray_MadeBuffer)
        EXPECT_FALSE(TQXRange::IsRealIntersect(r, NinthPart));
    EXPECT_EQ(M->BasicIndexRangeArray_MadeBuffer.size(), 9);
    for (int p = 0; p < 8; ++p)
    {
        SCOPED_TRACE(p);
        const int First = M->System_GetBasicIndexRange(0, p).StartIndex;
        const QStringList Notes = NoteOns(GetMidiChannelFromPartIndex(p));
        ASSERT_FALSE(Notes.isEmpty());
        EXPECT_EQ(Notes.first(), QStringLiteral("%1@0").arg(First));
    }
    for (int ch = 0; ch < 16; ++ch)
    {
        for (const QString& n : NoteOns(ch))
        {
            EXPECT_FALSE(NinthPart.Include(n.section(QLatin1Char('@'), 0, 0).toInt())) << n.toStdString();
        }
    }
    // The single-part line after the system follows part 0 at 2 quarters.
    EXPECT_EQ(NoteOns(0).mid(2, 1), QStringList{QStringLiteral("%1@960").arg(M->Basic_GetFirstNoteFrom(36))});
}

TEST_F(MakeBufferTest, AMultiPartRangeThatCannotBeWalkedFailsTheBuild)
{
    // Two songs of a two-part system each.
    TPlayDoc M(C44(), QStringLiteral("1 2 3 4 | $\r5 6 7 1 | $(False,0,1,False,False,True)\r"
                                     "1 1 1 1 | $\r2 2 2 2 |]"));
    SetLinesAndSystems(*M, 2);
    ASSERT_EQ(M->SectionInfo_GetCount(), 2);
    const TQXRange Song0 = M->SectionInfo_Get_SystemMeasureIndexRange(0);
    const TQXRange Song1 = M->SectionInfo_Get_SystemMeasureIndexRange(1);
    ASSERT_TRUE(Song0.IsNonEmpty());
    ASSERT_TRUE(Song1.IsNonEmpty());
    StartBuffer(*M);
    bool bNoteIsAccomp = true;
    float AtTime = 0.0f;
    // The first system is walked, the second lies outside the song: the range fails.
    EXPECT_FALSE(M->Melody_MakeBuffer_ForMultiPartSong_MeasureRange(
        0, TQXRange::Create2(Song0.StartIndex, Song1.GetEndIndex()), -1, bNoteIsAccomp, Options(), AtTime));
    AtTime = 0.0f;
    EXPECT_TRUE(M->Melody_MakeBuffer_ForMultiPartSong_MeasureRange(0, Song0, -1, bNoteIsAccomp, Options(), AtTime));
    EXPECT_FLOAT_EQ(AtTime, 4.0f);
}

// ---- the closing slow-down -------------------------------------------------------------------

// Tempo texts of any size play within the tempos the buffer holds, each size alike: a tempo text
// above 999 is no tempo however it is written (the song keeps its tempo), a tiny one plays at the
// buffer's slowest tempo, and a tempo play mark plays at most at 999.
TEST_F(MakeBufferTest, TempoTextsOfEverySizePlayWithinTheTempoRange)
{
    // 60,000,000 microseconds a minute over the largest 24-bit quarter note.
    const float Slowest = 60000000.0f / float(0xFFFFFF);
    struct TCase
    {
        const char* Text;
        // Played from the start when the title holds the text (0: no title text of that kind),
        // and from the second measure when its first note carries it under a title at 100.
        float Start;
        float Second;
    };
    const TCase Cases[] = {
        {"J=60", 60, 60},        {"J=0.5", Slowest, Slowest}, {"J=999", 999, 999},
        {"J=1e2", 100, 100},     {"J=1000", 120, 100},         {"J=1e10", 120, 100},
        {"J=3e38", 120, 100},    {"J=1e39", 120, 100},         {"J=10000000000", 120, 100},
        {"J=-60", 120, 100},     {"J=0", 120, 100},            {"J_=2e3", 120, 100},
        {"cpo:PT=60", 0, 60},    {"cpo:PT=0.5", 0, Slowest},   {"cpo:PT=1000", 0, 999},
        {"cpo:PT=1e10", 0, 999}, {"cpo:PT=3e38", 0, 999},      {"cpo:PT=-60", 0, 100},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Text);
        const QString Text = QStringLiteral("{%1}").arg(QLatin1String(c.Text));
        if (c.Start > 0.0f)
        {
            TPlayDoc M(C44(QStringLiteral("\rExpression = ") + Text), QStringLiteral("1 2 3 4 | 5 6 7 1' |]"));
            ASSERT_TRUE(Build(*M, Options()));
            EXPECT_NEAR(Buffer().GetTempoAtDVPos(0.0), c.Start, 0.01f);
            EXPECT_NEAR(Buffer().GetTempoAtDVPos(4.0), c.Start, 0.01f);
        }
        TPlayDoc M(C44(QStringLiteral("\rExpression = {J=100}")), QStringLiteral("1 2 3 4 | 5 6 7 1' |]"),
                   {QStringLiteral("Text@2,1(0.00,-2.50) = AttachText1, %1, {}, [], $FF000000, True, False, "
                                   "DrawOrderNormal")
                        .arg(Text)});
        ASSERT_TRUE(Build(*M, Options()));
        EXPECT_NEAR(Buffer().GetTempoAtDVPos(0.0), 100.0f, 0.01f);
        EXPECT_NEAR(Buffer().GetTempoAtDVPos(4.0), c.Second, 0.01f);
    }
}

TEST_F(MakeBufferTest, ClosingSlowDownStepsTheTempoDownToTheEndOfTheRange)
{
    struct TCase
    {
        int Note;
        // Tempo steps from the note, every half quarter: until the range ends or below 0.4.
        int Steps;
    };
    // 0:1 1:2 2:3 3:4 4:| 5:5 6:6 7:7 8:1' 9:|]
    const TCase Cases[] = {{5, 8}, {7, 4}, {0, 10}};
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Note);
        TPlayDoc M(QStringLiteral("KeyAndMeters = {1=C,4/4}\rExpression = {J=100}"),
                   QStringLiteral("1 2 3 4 | 5 6 7 1' |]"));
        StartBuffer(*M);
        ASSERT_FLOAT_EQ(M->Song_GetTempoFromBasicIndex(0, c.Note), 100.0f);
        bool bNoteIsAccomp = true;
        float AtTime = 0.0f;
        ASSERT_TRUE(M->Melody_MakeBuffer_ForSinglePartSong_MeasureRange(0, TQXRange::Create2(0, 1), c.Note,
                                                                        bNoteIsAccomp, Options(), AtTime));
        const int Start = (c.Note < 5 ? c.Note : c.Note - 1) * 480;
        QStringList Expected;
        float Ratio = 1.0f;
        for (int k = 0; k < c.Steps; ++k)
        {
            Ratio *= 0.92f;
            Expected << QStringLiteral("%1@%2").arg(QString::number(100.0f * Ratio, 'f', 1)).arg(Start + 240 * k);
        }
        EXPECT_EQ(TemposBelow(100.0f), Expected);
        EXPECT_GE(Ratio, 0.4f);
    }
}

// ---- the play switch -------------------------------------------------------------------------

TEST_F(MakeBufferTest, PlaySwitchLimitsTheSpeedAndRefusesTheCurrentState)
{
    TPlayDoc M(C44(), QStringLiteral("1 2 3 4 | 5 6 7 1' |]"));
    // Nothing to play yet.
    EXPECT_FALSE(M->Melody_SetPlayOn(true, 1.0f));
    EXPECT_FALSE(M->Melody_IsPlaying());
    ASSERT_TRUE(Build(*M, Options()));

    const struct
    {
        float Asked, Set;
    } Cases[] = {{0.2f, 0.3f}, {0.3f, 0.3f}, {3.0f, 2.0f}, {1.25f, 1.25f}};
    for (const auto& c : Cases)
    {
        SCOPED_TRACE(c.Asked);
        NoteInfoForContinueScrollInfo_Current().PrepareBeatCounter = 3;
        M->FSkipIndicatorInfo.bEnable = true;
        ASSERT_TRUE(M->Melody_SetPlayOn(true, c.Asked));
        EXPECT_EQ(NoteInfoForContinueScrollInfo_Current().PrepareBeatCounter, -1);
        EXPECT_FALSE(M->FSkipIndicatorInfo.bEnable);
        EXPECT_TRUE(M->Melody_IsPlaying());
        ASSERT_NE(GlobalMetronome, nullptr);
        EXPECT_FLOAT_EQ(GlobalMetronome->SpeedRatio(), c.Set);
        // The indicator learns what plays, at the tempo heard.
        EXPECT_TRUE(TZvk4PlaybackLink::IsPlaying_Get());
        EXPECT_FLOAT_EQ(TZvk4PlaybackLink::GetTempo_Get(), GlobalMetronome->Tempo() * c.Set);
        EXPECT_EQ(TZvk4PlaybackLink::GetTact_Get(), GlobalMetronome->Tact());
        // Asked again while playing: nothing changes.
        EXPECT_FALSE(M->Melody_SetPlayOn(true, 1.0f));
        EXPECT_FLOAT_EQ(GlobalMetronome->SpeedRatio(), c.Set);
        EXPECT_TRUE(M->Melody_IsPlaying());

        Engine->MidiPlay()->StartFrom_ms = 1500.0f;
        EXPECT_TRUE(M->Melody_SetPlayOn(false, 1.0f));
        EXPECT_FALSE(M->Melody_IsPlaying());
        EXPECT_FALSE(TZvk4PlaybackLink::IsPlaying_Get());
        EXPECT_FLOAT_EQ(Engine->MidiPlay()->StartFrom_ms, 0.0f);
        EXPECT_FALSE(M->Melody_SetPlayOn(false, 1.0f));
    }
    // Made and played in one call.
    EXPECT_TRUE(M->MakeBufferAndPlay(Options(), true, true, 1.0f, true));
    EXPECT_TRUE(M->Melody_IsPlaying());
    EXPECT_FALSE(M->MakeBufferAndPlay(Options(), false, true, 1.0f, false));
    EXPECT_TRUE(M->Melody_SetPlayOn(false, 1.0f));
}

// ---- the MIDI file of a range ----------------------------------------------------------------

TEST_F(MakeBufferTest, MidiFileOfARangeLeavesTheModelsNotesAsTheyWere)
{
    // 0:1 1:2 2:3 3:4 4:| 5:5 ...; the range starts at the third note of the first measure.
    TPlayDoc M(C44(), QStringLiteral("1 2 3 4 | 5 6 7 1' |]"));
    const TQXRange Range = TQXRange::Create2(2, 9);
    const QList<std::uint8_t> MidiNotesOf0 = M->Basic_GetCalcInfoPtr(0)->MidiNotes;

    // The trim alone makes the notes before the range rests; the restore brings them back.
    M->Melody_Trim(Range, true);
    EXPECT_TRUE(M->Basic_IsRest(0));
    EXPECT_TRUE(M->Basic_IsRest(1));
    EXPECT_FALSE(M->Basic_IsRest(2));
    M->Melody_Trim_RestoreNotes();
    EXPECT_FALSE(M->Basic_IsRest(0));

    ApplicationOptions_Current().MakeBufferOptions = Options();
    QTemporaryDir Dir;
    const QString File = Dir.filePath(QStringLiteral("range.mid"));
    ASSERT_TRUE(M->Melody_SaveBufferToMidiFile_FromSongIndex(0, File, Range));
    EXPECT_TRUE(QFileInfo(File).size() > 0);
    for (int i : {0, 1, 2, 3, 5})
    {
        EXPECT_TRUE(M->Basic_IsNote_NotRest(i)) << i;
        EXPECT_FALSE(M->Basic_GetCalcInfoPtr(i)->MidiNotes.isEmpty()) << i;
    }
    EXPECT_EQ(M->Basic_GetCalcInfoPtr(0)->MidiNotes, MidiNotesOf0);

    // The next build hears notes, not rests, from the first note on.
    ASSERT_TRUE(Build(*M, Options()));
    EXPECT_EQ(Velocities(0).size(), 8);
    EXPECT_EQ(NoteOns(0).first(), QStringLiteral("0@0"));
}

TEST_F(MakeBufferTest, MidiFileOfTheCaretSong)
{
    TPlayDoc M(C44(), QStringLiteral("1 2 3 4 | 5 6 7 1' |]"));
    ApplicationOptions_Current().MakeBufferOptions = Options();
    QTemporaryDir Dir;
    const QString File = Dir.filePath(QStringLiteral("song.mid"));
    ASSERT_TRUE(M->Melody_SaveBufferToMidiFile_FromSongOfCaret(File));
    EXPECT_TRUE(QFileInfo(File).size() > 0);
    EXPECT_EQ(Velocities(0).size(), 8);
    // Without an engine nothing is written.
    gZvk4Melody = nullptr;
    EXPECT_FALSE(M->Melody_SaveBufferToMidiFile_FromSongOfCaret(Dir.filePath(QStringLiteral("none.mid"))));
}
