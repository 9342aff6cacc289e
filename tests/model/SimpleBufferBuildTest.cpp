/*
 * Checks how a TZvk4SimpleBuffer is built from a TZvk4ABCBuffer. The constructor does the whole
 * build, calls an optional options event on the way, and reports trouble through BuildFailed and
 * BuildError instead of throwing. The tests cover empty and new documents, the bound on the symbol
 * count, failures halfway through, the split into songs, and the links from each symbol back to
 * the text item it came from. Some cases load tokens through the fixture instead of parsing a
 * document. The symbol bound and the document options are shared by all models, so tests that
 * change them set them back.
 */
#include "tests/model/ModelFixture.h"

#include "document/ZvkABCDocumentText.h"
#include "document/ZvkABCSectionPage.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/Zvk4Geometry.h"

#include <QFile>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A model without symbols still has one song, with start 0 and length 0, so code that reads the
// first song finds an entry. Failed builds must leave this same state.
void ExpectOneEmptySong(const TZvk4SimpleBuffer& AModel)
{
    ASSERT_EQ(AModel.SectionInfo_GetCount(), 1);
    EXPECT_EQ(AModel.SectionInfoArray[0].BasicIndexRange.StartIndex, 0);
    EXPECT_EQ(AModel.SectionInfoArray[0].BasicIndexRange.Length, 0);
    EXPECT_TRUE(AModel.Song_IsEmpty(0));
}

TEST(ModelBuildTest, EmptyDocumentIsOneEmptySong)
{
    // Nothing at all, a voice section without content, and text with no known section: none of
    // them is an error, and each gives the same empty model.
    const QString Texts[] = {QString(), QStringLiteral(".Voice\r\n"), QStringLiteral("not a document at all")};
    for (const QString& Text : Texts)
    {
        SCOPED_TRACE(Text.toStdString());
        TZvk4ABCBuffer Doc(Text);
        TZvk4SimpleBuffer Model(&Doc);
        EXPECT_FALSE(Model.BuildFailed());
        EXPECT_EQ(Model.GetABCBuffer(), &Doc);
        EXPECT_TRUE(Model.IsEmpty_Basic());
        EXPECT_TRUE(Model.MeasureInfoArray.isEmpty());
        EXPECT_TRUE(Model.ArcInfoArray.isEmpty());
        EXPECT_TRUE(Model.IsEmpty_Attach());
        EXPECT_TRUE(Model.IsEmpty_PageBuffer());
        ExpectOneEmptySong(Model);
        // The one song has length 0, so not even index 0 belongs to it.
        EXPECT_EQ(Model.SectionInfo_IndexOf_FromBasicIndex(0), -1);
    }
}

TEST(ModelBuildTest, NewDocumentHoldsOneLineBreak)
{
    TZvk4ABCBuffer Doc(TZvk4ABCBuffer::CreateEmptyDoc());
    TZvk4SimpleBuffer Model(&Doc);
    EXPECT_FALSE(Model.BuildFailed());
    ASSERT_EQ(Model.Basic_GetCount(), 1);
    EXPECT_TRUE(Model.Basic_IsReturn(0));
    // This test of emptiness looks past a single return, so a new document counts as empty
    // although the buffer holds one symbol.
    EXPECT_TRUE(Model.IsEmpty_Basic_2());
    ASSERT_EQ(Model.SectionInfo_GetCount(), 1);
    EXPECT_EQ(Model.SectionInfoArray[0].BasicIndexRange.Length, 1);
}

TEST(ModelBuildTest, StartsWithDefaultKeptState)
{
    TTestModel m;
    EXPECT_TRUE(m->InternalStatus.Highlight.IsEmpty());
    EXPECT_EQ(m->InternalStatus.CurrPageIndexForPageMode, 0);
    EXPECT_FALSE(m->InternalStatus.WithinSymbolEditStatusInfo.bEnable);
}

TEST(ModelBuildTest, OptionsEventIsCalledAfterTheOptionItems)
{
    TZvk4ABCBuffer Doc(TZvk4ABCBuffer::CreateEmptyDoc());
    // Both variables are declared before the model because the event runs inside its constructor
    // and writes to them through the captured references.
    int Calls = 0;
    TZvk4SimpleBuffer* Sender = nullptr;
    TZvk4SimpleBuffer Model(&Doc, [&](TZvk4SimpleBuffer* s) {
        ++Calls;
        Sender = s;
    });
    EXPECT_EQ(Calls, 1);
    // The event receives the model under construction itself, so a handler can act on it before
    // the build ends.
    EXPECT_EQ(Sender, &Model);
}

TEST(ModelBuildTest, FirstLineTopFollowsTheTitleHeight)
{
    TZvk4ABCBuffer Doc(TZvk4ABCBuffer::CreateEmptyDoc());
    TZvk4SimpleBuffer Plain(&Doc);
    EXPECT_FALSE(Plain.bWithTitleBlock);
    EXPECT_TRUE(Plain.IsEmpty_Title());
    // Without a title the first line starts right at the top margin of the paper.
    EXPECT_NEAR(Plain.FirstLineTop_Min, DocOptions_Current().Param_Paper.MarginTop, 0.01);

    // A fixed title height counts with the gap below it even without a title block.
    TZvk4SimpleBuffer Fixed(&Doc, [](TZvk4SimpleBuffer*) { DocOptions_Current().TitleBlock_HeightForLayout = 30.0f; });
    const TrecZvk4DocOptions& o = DocOptions_Current();
    // Top margin, plus the 30 set in the event, plus the gap, which is kept as a factor of the
    // digit height and has to be converted to millimetres first.
    EXPECT_NEAR(Fixed.FirstLineTop_Min,
                o.Param_Paper.MarginTop + 30.0f + DigitHeightToMM(o.Param_VertSpacing.GapCoef_TitleBlock_Score), 0.01);
    // The event changed options that all models share; left as they are, later tests would lay out
    // with a title height of 30.
    DocOptions_Current().SetToDefault();
}

// A document that would make more symbols than the bound fails with the message and builds
// nothing; one at the bound builds. The count covers the voice symbols and their arcs.
TEST(ModelBuildTest, TooLargeDocumentFailsWithMessage)
{
    // Two nested arcs over the same two notes give two attached symbols, so a count of the basic
    // symbols alone would come out too low.
    const QString Text = TZvk4ABCBuffer::CreateNewDoc_FromTitleSectionAndVoiceSectionAndLyricSection(
        QString(), QStringLiteral("((1 2)) | 3"), QString());
    TZvk4ABCBuffer Doc(Text);
    // Kept to show at the end that neither a refused build nor a successful one changes the
    // document text.
    const QString Before = Doc.GetABCText();
    int Made = 0;
    {
        TZvk4SimpleBuffer Model(&Doc);
        ASSERT_FALSE(Model.BuildFailed());
        EXPECT_EQ(Model.Attach_GetCount(), 2);
        Made = Model.Basic_GetCount() + Model.Attach_GetCount();
        // The count made ahead of the build must agree exactly with what the build then creates,
        // or the bound would refuse documents that fit or let through ones that do not.
        EXPECT_EQ(Model.CountSymbolsToMake(), Made);
    }
    struct Case { int bound; bool fails; };
    // The bound is inclusive: a limit of exactly Made builds, and one less fails.
    for (const Case c : {Case{Made - 1, true}, Case{Made, false}})
    {
        SCOPED_TRACE(c.bound);
        // The bound is static and read during construction, so it is set just before the model and
        // reset right after it, ahead of any check. Setting 0 brings back the default, which the
        // end of the test confirms.
        TZvk4SimpleBuffer::SetMaxSymbolCount(c.bound);
        TZvk4SimpleBuffer Model(&Doc);
        TZvk4SimpleBuffer::SetMaxSymbolCount(0);
        EXPECT_EQ(Model.BuildFailed(), c.fails);
        if (c.fails)
        {
            EXPECT_EQ(Model.BuildError(), QStringLiteral("文档太大，无法排版：超过 %1 个符号").arg(c.bound));
            EXPECT_TRUE(Model.IsEmpty_Basic());
            EXPECT_TRUE(Model.IsEmpty_Attach());
            ExpectOneEmptySong(Model);
        }
        else
            EXPECT_EQ(Model.Basic_GetCount() + Model.Attach_GetCount(), Made);
    }
    EXPECT_EQ(TZvk4SimpleBuffer::MaxSymbolCount(), TZvk4SimpleBuffer::cMaxSymbolCount);
    EXPECT_EQ(Doc.GetABCText(), Before);
}

// A text whose quick count passes the bound is refused by the count: the buffer made no record
// for its symbols and the model built nothing.
TEST(ModelBuildTest, TooLargeTextIsRefusedByTheCountBeforeAnyRecord)
{
    const QString Text = TZvk4ABCBuffer::CreateNewDoc_FromTitleSectionAndVoiceSectionAndLyricSection(
        QString(), QStringLiteral("1 2 | 3 4 | $"), QStringLiteral("W1@1,1:一 二 三 四"));
    // Set before the document is created, because here the document itself does the quick count
    // while reading its text. The voice line alone has seven symbols, above the bound of 5.
    TZvk4SimpleBuffer::SetMaxSymbolCount(5);
    TZvk4ABCBuffer Doc(Text);
    TZvk4SimpleBuffer Model(&Doc);
    TZvk4SimpleBuffer::SetMaxSymbolCount(0);
    EXPECT_TRUE(Doc.bTooManySymbols);
    // No voice item was recorded, so the refusal came before the document spent memory on them;
    // the model then only passes the failure on.
    EXPECT_EQ(Doc.Section_Voice.GetCount(), 0);
    ASSERT_TRUE(Model.BuildFailed());
    EXPECT_EQ(Model.BuildError(), QStringLiteral("文档太大，无法排版：超过 5 个符号"));
    EXPECT_TRUE(Model.IsEmpty_Basic());
    ExpectOneEmptySong(Model);
}

TEST(ModelBuildTest, FailedBuildLeavesAnEmptyModelAndSaysSo)
{
    TZvk4ABCBuffer Doc(TZvk4ABCBuffer::CreateEmptyDoc());
    // The event serves as a step that fails at a known point: it fills the symbol, arc and measure
    // buffers and then throws, so the checks below can tell a real clean-up from buffers that were
    // never filled.
    TZvk4SimpleBuffer Model(&Doc, [](TZvk4SimpleBuffer* s) {
        // Half a model exists when the step fails.
        LoadTokens(*s, QStringLiteral("1 2 | $$ 3"));
        s->ArcInfoArray.append(TrecZvk4ArcInfoItem());
        s->MeasureInfoArray.append(TrecZvk4MeasureInfoItem());
        throw std::runtime_error("options failed");
    });
    EXPECT_TRUE(Model.BuildFailed());
    // The exception does not leave the constructor; its text becomes the build error.
    EXPECT_EQ(Model.BuildError(), QStringLiteral("options failed"));
    EXPECT_TRUE(Model.IsEmpty_Basic());
    EXPECT_TRUE(Model.ArcInfoArray.isEmpty());
    EXPECT_TRUE(Model.MeasureInfoArray.isEmpty());
    ExpectOneEmptySong(Model);
    // Index 0 held a note before the throw, so a null answer shows the symbols were removed.
    EXPECT_EQ(Model.Basic_GetSymbol(0), nullptr);

    // A later build of the same model succeeds again.
    EXPECT_TRUE(TZvk4SimpleBuffer(&Doc).ProcessABCBuffer());
}

TEST(ModelBuildTest, NoDocumentBufferIsAFailureNotACrash)
{
    TZvk4SimpleBuffer Model(nullptr);
    EXPECT_TRUE(Model.BuildFailed());
    EXPECT_TRUE(Model.IsEmpty_All());
    // Even with no document to read, the single empty song is in place.
    ExpectOneEmptySong(Model);
}

TEST(ModelBuildTest, SongsAreClosedByNewSectionBreaks)
{
    struct Case
    {
        const char* Tokens;
        std::vector<TQXRange> Songs;
    };
    // A "$$" belongs to the song it closes, while a plain "$" only breaks the line. In "1 | $$ 2
    // |" the break is symbol 2, so the first song is 0..2 and the second starts at 3. A break at
    // the very end opens no empty song after it, but two breaks in a row give two songs of one
    // symbol each.
    const Case Cases[] = {
        {"", {TQXRange(0, 0)}},
        {"1 | $ 2 |", {TQXRange(0, 5)}},
        {"1 | $$ 2 |", {TQXRange(0, 3), TQXRange(3, 2)}},
        {"1 | $$", {TQXRange(0, 3)}},
        {"$$ $$ 1", {TQXRange(0, 1), TQXRange(1, 1), TQXRange(2, 1)}},
    };
    for (const Case& c : Cases)
    {
        SCOPED_TRACE(c.Tokens);
        TTestModel m(QString::fromUtf8(c.Tokens));
        ASSERT_EQ(m->SectionInfo_GetCount(), int(c.Songs.size()));
        for (int s = 0; s < m->SectionInfo_GetCount(); ++s)
        {
            EXPECT_EQ(m->SectionInfoArray[s].BasicIndexRange.StartIndex, c.Songs[std::size_t(s)].StartIndex);
            EXPECT_EQ(m->SectionInfoArray[s].BasicIndexRange.Length, c.Songs[std::size_t(s)].Length);
            // Walks each song from its first to its last index and asks for the song back, so the
            // ranges and the lookup must agree. An empty song gives no turn of the loop.
            for (int i = c.Songs[std::size_t(s)].StartIndex; i <= c.Songs[std::size_t(s)].GetEndIndex(); ++i)
                EXPECT_EQ(m->SectionInfo_IndexOf_FromBasicIndex(i), s);
        }
    }
}

TEST(ModelBuildTest, FullBeatFlagsFollowTheMeterGroups)
{
    TTestModel m("1e 2e 3e 4e 5e 6e | 1 2 3 |");
    RunDurationSteps(*m, TrecZvk4Meter::Create(6, 8));
    // In 6/8 a full beat is a group of three eighths, 1.5 quarters. In the first measure the notes
    // at 0 and 1.5 and the barline at 3 are on a beat; in the second, the quarters at 1 and 2 fall
    // between groups.
    const bool Before[] = {true, false, false, true, false, false, true, true, false, false, true};
    for (int i = 0; i < m->Basic_GetCount(); ++i)
        EXPECT_EQ(m->Basic_GetCalcInfoPtr(i)->DV.bAtFullBeat_Before, Before[i]) << i;
}

// Wraps a voice line in a whole document with no title or lyrics, so that these tests go through
// the text parser and not the fixture's token loader.
QString DocWithVoice(const QString& AVoice)
{
    return TZvk4ABCBuffer::CreateNewDoc_FromTitleSectionAndVoiceSectionAndLyricSection(QString(), AVoice, QString());
}

TEST(ModelBuildTest, VoiceSymbolsGetTheirKindsDurationsAndPlaces)
{
    TZvk4ABCBuffer Doc(DocWithVoice(QStringLiteral("3. 2_ 2- | 1 0 | $\r\n5,,_ 6 |")));
    TZvk4SimpleBuffer Model(&Doc);
    ASSERT_FALSE(Model.BuildFailed());
    struct Expect
    {
        TZvk4SymbolType Type;
        float DV;
        float PosInSong;
    };
    // Durations are in quarters: the dot makes 1.5, the underline 0.5 and the dash 2, which puts
    // the first barline at 4. Barlines and returns take no time, so the next note has the same
    // place. The position runs on over the line break because "$" starts no new song.
    const Expect Symbols[] = {{sbstNote, 1.5f, 0},  {sbstNote, 0.5f, 1.5f}, {sbstNote, 2, 2},     {sbstBarline, 0, 4},
                              {sbstNote, 1, 4},     {sbstNote, 1, 5},       {sbstBarline, 0, 6},  {sbstReturn, 0, 6},
                              {sbstNote, 0.5f, 6},  {sbstNote, 1, 6.5f},    {sbstBarline, 0, 7.5f}, {sbstReturn, 0, 7.5f}};
    ASSERT_EQ(Model.Basic_GetCount(), int(std::size(Symbols)));
    for (int i = 0; i < Model.Basic_GetCount(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(Model.Basic_GetSymbolType(i), Symbols[i].Type);
        EXPECT_NEAR(Model.Basic_GetDV(i), Symbols[i].DV, 0.01);
        EXPECT_NEAR(Model.Basic_GetDVPosWithinSong(i), Symbols[i].PosInSong, 0.01);
        const auto& Info = Model.Basic_GetSymbol(i)->CalcInfo;
        EXPECT_EQ(Info.SymbolABCTextInfo.aType, spwabtSectionVoice);
        // Voice items and symbols match one to one and in order, including the return at the end,
        // so the same index works in both buffers.
        EXPECT_EQ(Info.SymbolABCTextInfo.SectionVoice_BufferIndex(), i);
        EXPECT_EQ(Info.SymbolBufferIndex.BufferInex, i);
    }
    EXPECT_TRUE(Model.Basic_IsNote_Rest(5));
    EXPECT_FALSE(Model.IsEmpty_Basic_2());
    // Text positions: a symbol's own start, and just after the last symbol at the end.
    const QString& Text = Doc.GetABCText();
    const int Pos3 = Model._GetABCTextInsertPosFromBufferInsertPos(3);
    ASSERT_GE(Pos3, 0);
    EXPECT_EQ(Text.at(Pos3), QLatin1Char('|'));
    // An index equal to the count is allowed and means the place after the last symbol. The
    // character before it is "$", so the closing return stands in the document text although the
    // voice line above ends with a barline.
    const int PosEnd = Model._GetABCTextInsertPosFromBufferInsertPos(Model.Basic_GetCount());
    ASSERT_GE(PosEnd, 1);
    EXPECT_EQ(Text.at(PosEnd - 1), QLatin1Char('$'));
    EXPECT_EQ(Model._GetABCTextInsertPosFromBufferInsertPos(-1), -1);
    // The line break ends the first text line; the last symbol ends the text.
    for (int i : {6, 7, 8, 11, -1, 12})
        EXPECT_EQ(Model.FormatABCText_SymbolABCTextIsAtABCLineEnd(i), i == 7 || i == 11) << i;
}

TEST(ModelBuildTest, EachVoiceKindBecomesItsSymbol)
{
    // Brackets set apart by spaces become accompaniment markers with their own place in the
    // buffer; brackets written against the notes, as in the next test, become arcs instead.
    TZvk4ABCBuffer Doc(DocWithVoice(QStringLiteral("3/4 1 | ( 2 ) 0 ||")));
    TZvk4SimpleBuffer Model(&Doc);
    const TZvk4SymbolType Types[] = {sbstMeter, sbstNote, sbstBarline, sbstAccompMarker, sbstNote,
                                     sbstAccompMarker, sbstNote, sbstBarline, sbstReturn};
    ASSERT_EQ(Model.Basic_GetCount(), int(std::size(Types)));
    for (int i = 0; i < Model.Basic_GetCount(); ++i)
        EXPECT_EQ(Model.Basic_GetSymbolType(i), Types[i]) << i;
    EXPECT_TRUE(Model.Basic_IsAccompMarker_Start(3));
    EXPECT_TRUE(Model.Basic_IsAccompMarker_End(5));
    EXPECT_TRUE(Model.Basic_IsRest(6));
    // The return that closes the document is a plain one and does not end a song.
    EXPECT_FALSE(Model.Basic_IsNewSectionReturn(8));
}

TEST(ModelBuildTest, NotesAndBarlinesKeepTheirArcsAndVoltas)
{
    // Arcs and the volta add no symbols of their own to the basic buffer; they are kept on the
    // symbol they were written with. The indices are therefore 0 to 2 for the notes, 3 for the
    // repeat barline and 4 for the last note.
    TZvk4ABCBuffer Doc(DocWithVoice(QStringLiteral("(3_4_) 5 :|[2. 1")));
    TZvk4SimpleBuffer Model(&Doc);
    ASSERT_GE(Model.Basic_GetCount(), 5);
    ASSERT_TRUE(Model.Basic_IsNote(0));
    // Starts are stored as a list on the first note, while ends are just a number on the last, so
    // the two are checked in different ways.
    EXPECT_EQ(Model.Basic_GetSymbol(0)->ABCAttachmentsInfo.ArcInfo.ArcStartings.size(), 1);
    EXPECT_EQ(Model.Basic_GetSymbol(1)->ABCAttachmentsInfo.ArcInfo.ArcEndings, 1);
    EXPECT_EQ(Model.Basic_GetSymbol(2)->ABCAttachmentsInfo.ArcInfo.ArcEndings, 0);
    ASSERT_TRUE(Model.Basic_IsBarline(3));
    const TrecZvk4ABCFangZiInfo& Volta = Model.Basic_GetSymbol(3)->ABCAttachmentsInfo.FangZiInfo;
    EXPECT_TRUE(Volta.bWithFangZi);
    EXPECT_EQ(Volta.FangeZiText, QStringLiteral("2."));
    EXPECT_TRUE(Model.Basic_PitchesIsSame(0, 0));
    EXPECT_FALSE(Model.Basic_PitchesIsSame(0, 1));
    // Symbol 3 is the barline: comparing pitches with something that is no note answers false.
    EXPECT_FALSE(Model.Basic_PitchesIsSame(0, 3));
}

TEST(ModelBuildTest, DemoDocumentBuilds)
{
    // The path comes from a compile-time definition of the source folder. When the file cannot be
    // opened the test is skipped, not failed, so the suite also runs without the resources.
    QFile f(QStringLiteral(SOVERSE_SOURCE_DIR "/resources/demo/欢乐颂.zvkabc"));
    if (!f.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "demo document missing";
    const QString Text = ABC_DecodeFileBytes(f.readAll());
    TZvk4ABCBuffer Doc(Text);
    TZvk4SimpleBuffer Model(&Doc);
    EXPECT_FALSE(Model.BuildFailed());
    ASSERT_GE(Model.SectionInfo_GetCount(), 1);
    // Every symbol made records the voice item it came from, in text order.
    for (int i = 0; i < Model.Basic_GetCount(); ++i)
    {
        const auto& Info = Model.Basic_GetSymbol(i)->CalcInfo;
        EXPECT_EQ(Info.SymbolABCTextInfo.aType, spwabtSectionVoice);
        EXPECT_EQ(Info.SymbolABCTextInfo.SectionVoice_BufferIndex(), i);
        EXPECT_EQ(Info.SymbolBufferIndex.BufferInex, i);
    }
}

TEST(ModelBuildTest, PageItemsBecomePageSymbolsAtTheirPlaces)
{
    TrecZvk4SectionItem_Page Memo;
    Memo.SetToDefaultForMemo();
    Memo.Header.Location = TrecZvk4PagePos::Create(1, TGPPointF(20.0f, 30.0f));
    TrecZvk4SectionItem_Page Code;
    Code.SetToDefaultForQRCode();
    Code.Header.Location = TrecZvk4PagePos::Create(0, TGPPointF(5.0f, 6.0f));
    Code.QRCode.PrivateOptions.SetLink(QStringLiteral("https://example.org/song"));
    // The document is put together by hand because the helper used above takes only title, voice
    // and lyric sections. Each item writes itself as text and is read back by the parser.
    TZvk4ABCBuffer Doc(QStringLiteral("// ZVK-ABC File Ver 1.0\r\r.Voice\r1 1 |\r\r.Page\r") + Memo.ToABCText()
                       + QLatin1Char('\r') + Code.ToABCText() + QLatin1Char('\r'));
    // Stops here if the parser lost an item, so that a later failure points to the model.
    ASSERT_EQ(Doc.Section_Page.Buffer.size(), 2);
    TZvk4SimpleBuffer Model(&Doc);
    ASSERT_FALSE(Model.BuildFailed());
    ASSERT_EQ(Model.PageBuffer_GetCount(), 2);
    const struct
    {
        TZvk4SymbolType Type;
        int Page;
        TGPPointF Pos;
    } Want[] = {{sbstMemo, 1, TGPPointF(20.0f, 30.0f)}, {sbstQRCode, 0, TGPPointF(5.0f, 6.0f)}};
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        const TZvk4Symbol* p = Model.PageBuffer_GetSymbol(i);
        EXPECT_EQ(p->GetSymbolType(), Want[i].Type);
        EXPECT_EQ(Model.PageBuffer_GetPageIndex(i), Want[i].Page);
        EXPECT_FLOAT_EQ(p->Pos().X, Want[i].Pos.X);
        EXPECT_FLOAT_EQ(p->Pos().Y, Want[i].Pos.Y);
        EXPECT_EQ(p->CalcInfo.SymbolBufferIndex.BufferType, sbtPage);
        EXPECT_EQ(p->CalcInfo.SymbolBufferIndex.BufferInex, i);
        EXPECT_EQ(p->CalcInfo.SymbolABCTextInfo.SectionPage_BufferIndex(), i);
        // Looking up the index stored in a symbol must lead back to that same object, not just to
        // an equal one.
        EXPECT_EQ(Model.GetSymbolFromSymbolBufferIndex(p->CalcInfo.SymbolBufferIndex), p);
    }
    EXPECT_FALSE(Model.IsEmpty_PageBuffer());
}

} // namespace
