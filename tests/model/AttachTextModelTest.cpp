// Attached texts in the score model: the ".Attachments" Text items of a fixture read and write
// back, become attached-text symbols on their notes, and feed meter, key, tempo and complex-play
// changes; the highlight queries of their kinds; a text among notes in highlighted mode.

#include "document/TZvk4ABCBuffer.h"
#include "document/ZvkABCDocumentText.h"
#include "document/ZvkABCSectionAttachments.h"
#include "abcscanner/ZvkABCCachedDics.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4References.h"
#include "model/TZvk4SimpleBuffer.h"
#include "symbols/TZvk4SymbolAttachText.h"
#include "tests/support/LaidOutScore.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// The directory macro must expand to a string literal, because it is joined with the path at
// compile time.
const QString Fixture = QStringLiteral(SOVERSE_TEST_DATA_DIR "/model/attach_texts.zvkabc");

// Returns the non-blank lines of the .Attachments section in file order. A file that cannot be
// opened gives an empty list, so callers have to check the size.
QStringList AttachmentLines(const QString& AFile)
{
    QFile f(AFile);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // The split knows only \r as separator, so line breaks have to be normalised before it.
    const QStringList Lines = ABC_NormalizeLineBreaks(ABC_DecodeFileBytes(f.readAll())).split(QLatin1Char('\r'));
    QStringList Items;
    bool bIn = false;
    for (const QString& Line : Lines)
    {
        // A line starting with a dot is taken as a section heading: it turns collecting on for
        // .Attachments and off for any other section, and is itself never collected.
        if (Line.startsWith(QLatin1Char('.')))
            bIn = Line == QLatin1String(".Attachments");
        else if (bIn && !Line.trimmed().isEmpty())
            Items << Line;
    }
    return Items;
}

// A document of one voice and some ".Attachments" items, built as the program builds it.
struct TDoc
{
    // Model is built on a raw pointer to Doc. Members are destroyed in reverse order, so Doc has
    // to stay declared first to outlive Model.
    std::unique_ptr<TZvk4ABCBuffer> Doc;
    std::unique_ptr<TZvk4SimpleBuffer> Model;

    TDoc(const QString& ATitle, const QString& AVoice, const QStringList& AAttachments)
    {
        // The parts are joined with \r, and the items end up on lines of their own between the
        // .Attachments and .Page headings. The .Words section stays empty.
        const QString Text = QStringLiteral("// ZVK-ABC File Ver 1.0\r\r.Title\r") + ATitle +
                             QStringLiteral("\r\r.Voice\r") + AVoice + QStringLiteral("\r\r.Words\r\r.Attachments\r") +
                             AAttachments.join(QLatin1Char('\r')) + QStringLiteral("\r\r.Page\r");
        Doc = std::make_unique<TZvk4ABCBuffer>(Text);
        Model = std::make_unique<TZvk4SimpleBuffer>(Doc.get());
    }
    // Lets tests write D->Query(). Calls through member function pointers go to D.Model.get()
    // instead, since this operator does not serve ->*.
    TZvk4SimpleBuffer* operator->() { return Model.get(); }
};

QString Item(const QString& ALocation, const QString& AText)
{
    // After the colour come the auto colour flag (True), the hide flag (False) and the draw order.
    // Both arguments are filled in by one arg call, so a percent sign followed by a digit inside
    // AText is not replaced in turn.
    return QStringLiteral("Text%1(0.00,-2.50) = AttachText1, %2, {}, [], $FF000000, True, False, DrawOrderNormal")
        .arg(ALocation, AText);
}

TEST(AttachTextModelTest, FixtureItemsWriteBackAsRead)
{
    const QStringList Lines = AttachmentLines(Fixture);
    // Without this count an unreadable fixture would give no lines and the loop would pass without
    // checking anything.
    ASSERT_EQ(Lines.size(), 13);
    for (const QString& Line : Lines)
    {
        SCOPED_TRACE(Line.toStdString());
        TrecZvk4SectiontItemWithParseInfo_Attachments Read;
        int End = -1;
        ASSERT_TRUE(ABC_SectionAttachments_ParseItem(Line, TQXRange(0, int(Line.size())), Read, End));
        EXPECT_TRUE(Read.Value.IsText());
        // The comparison is exact, so fixture lines must carry the optional fields in the form the
        // writer gives them. A short item would come back longer than it was read.
        EXPECT_EQ(Read.Value.ToABCText(), Line);
    }
}

TEST(AttachTextModelTest, ShortItemReadsWithAutoColourOffAndWritesAllFields)
{
    const QString Short = QStringLiteral("Text@1,1(0.00,-2.50) = Default, rit.");
    TrecZvk4SectiontItemWithParseInfo_Attachments Read;
    int End = -1;
    ASSERT_TRUE(ABC_SectionAttachments_ParseItem(Short, TQXRange(0, int(Short.size())), Read, End));
    // End is the index of the last character read, not one past it: n characters give n - 1.
    EXPECT_EQ(End, int(Short.size()) - 1);
    EXPECT_EQ(Read.Value.Text.FontUsage, fuDefault);
    // A missing auto colour field reads as false, whereas an unreadable one, as in the Odd item
    // below, reads as true. The two cases are distinct.
    EXPECT_FALSE(Read.Value.Text.bAutoColor);
    const QString Written = Read.Value.ToABCText();
    EXPECT_EQ(Written, QStringLiteral("Text@1,1(0.00,-2.50) = Default, rit., {}, [], $FF000000, False, False, "
                                      "DrawOrderNormal"));
    // The flag is now written out as False, so a second reading keeps it and writing again changes
    // nothing.
    TrecZvk4SectiontItemWithParseInfo_Attachments Again;
    ASSERT_TRUE(ABC_SectionAttachments_ParseItem(Written, TQXRange(0, int(Written.size())), Again, End));
    EXPECT_FALSE(Again.Value.Text.bAutoColor);
    EXPECT_EQ(Again.Value.ToABCText(), Written);

    // Unreadable optional fields keep their defaults; a bad font usage or a lone field is no item.
    const QString Odd = QStringLiteral("Text@1,1(0.00,-2.50) = Text, x, {2}, [Q], red, maybe, True, DrawOrderSideways");
    // Read still holds the short item with auto colour off. The expected true shows that the
    // parser sets the field anew instead of leaving the earlier value.
    ASSERT_TRUE(ABC_SectionAttachments_ParseItem(Odd, TQXRange(0, int(Odd.size())), Read, End));
    EXPECT_TRUE(Read.Value.Text.Ocupy.IsEmpty());
    EXPECT_TRUE(Read.Value.Text.bAutoColor);
    // The fields go by position: the unreadable "maybe" before it does not shift this True away
    // from the hide flag.
    EXPECT_TRUE(Read.Value.Text.bHide);
    EXPECT_EQ(Read.Value.Text.DrawOrder, jdoNormal);
    for (const QString& Bad : {QStringLiteral("Text@1,1(0.00,-2.50) = Nothing, x"),
                              QStringLiteral("Text@1,1(0.00,-2.50) = Text")})
        EXPECT_FALSE(ABC_SectionAttachments_ParseItem(Bad, TQXRange(0, int(Bad.size())), Read, End)) << Bad.toStdString();
}

TEST(AttachTextModelTest, TextItemsBecomeAttachedTextsOnTheirSymbols)
{
    ABC_CachedDics_ClearAll(false);
    const TLaidOutScore Score(Fixture, 96.0f);
    // The pointer is borrowed from Score, which therefore has to stay alive as a named object for
    // the whole test.
    TZvk4SimpleBuffer* M = Score.Model();
    ASSERT_TRUE(M);
    ASSERT_EQ(M->Attach_GetCount(), 13);
    // Item i became attach index i, bound where its location points.
    const int Basic[] = {0, 1, 2, 15, 8, 5, 6, 12, 20, 22, 26, 9, 24};
    // Attach indices follow the order of the items, not of the music: item 3 sits on basic index
    // 15, item 4 on 8.
    for (int i = 0; i < 13; ++i)
    {
        SCOPED_TRACE(i);
        ASSERT_TRUE(M->Attach_IsAttachText(i));
        EXPECT_EQ(M->Attach_GetBasicIndex(i), Basic[i]);
        // The two numberings agree here because the 13 attach symbols all come from .Attachments
        // items. Arcs, articulations or lyrics from other sections would be attach symbols as
        // well.
        EXPECT_EQ(M->Attachments_GetAttachIndexFromAttachmentsIndex(i), i);
    }
    QString Text;
    int Frame = 0;
    EXPECT_TRUE(M->Attach_IsAttachText_ChordName(1, Text));
    EXPECT_EQ(Text, QStringLiteral("C"));
    EXPECT_TRUE(M->Attach_IsAttachText_NormalText(2, Text));
    EXPECT_EQ(Text, QStringLiteral("Allegro, ma non troppo"));
    EXPECT_TRUE(M->Attach_IsAttachText_BarNumber(3, Text, Frame));
    // The number comes back as text, so the leading zero survives; the frame has its own out
    // parameter.
    EXPECT_EQ(Text, QStringLiteral("05"));
    EXPECT_EQ(Frame, 1);
    EXPECT_FALSE(M->Attach_IsAttachText_BarNumber(1, Text, Frame));
    // A query of the wrong kind clears the text, which still held 05 from the call before.
    EXPECT_TRUE(Text.isEmpty());
    EXPECT_FALSE(M->Attach_IsAttachText_ChordName(-1, Text));

    // The hidden text is built hidden; the draw orders are the items'.
    EXPECT_TRUE(M->Attach_GetSymbol(10)->Hided());
    EXPECT_FALSE(M->Attach_GetSymbol(9)->Hided());
    EXPECT_TRUE(M->Attach_GetSymbol(11)->DrawOrderIsBottom());
    EXPECT_TRUE(M->Attach_GetSymbol(12)->DrawOrderIsTop());
    EXPECT_TRUE(M->Attach_GetSymbol(9)->DrawOrderIsNormal());
    // The overlay is translucent in its colour.
    EXPECT_EQ(M->Attach_GetSymbol(9)->Color(), 0x602060C0u);
    // Texts are placed at their note plus their offset, centred there.
    const TZvk4Symbol* Grace = M->Attach_GetSymbol(6);
    // Attach index 6 and basic index 6 meet only because the fixture binds item 6 to that symbol;
    // see the Basic table above.
    const TZvk4Symbol* Note = M->Basic_GetSymbol(6);
    // The item's offset of 0.9 is converted to world units before it is compared with the distance
    // between the two symbols.
    EXPECT_NEAR(Grace->Pos().X - Note->Pos().X, CoefToWorld_X(0.9f), 0.01f);
    EXPECT_TRUE(Grace->IsTempoChangeSymbol() == false);
    EXPECT_TRUE(M->Attach_GetSymbol(5)->IsTempoChangeSymbol());
    EXPECT_TRUE(M->Attach_GetSymbol(7)->IsComplexPlaySymbol());
}

TEST(AttachTextModelTest, ChangesComeFromAttachedTexts)
{
    ABC_CachedDics_ClearAll(false);
    const TLaidOutScore Score(Fixture, 96.0f);
    TZvk4SimpleBuffer* M = Score.Model();
    ASSERT_TRUE(M);
    // A 3/4 meter symbol with an attached 6/8 answers 6/8.
    TrecZvk4Meter Meter;
    ASSERT_TRUE(M->Basic_WithMeterChange(0, Meter));
    EXPECT_TRUE(Meter.Equal(6, 8));
    // The attached meter must also reach the per-measure record, not just the query on the symbol.
    EXPECT_TRUE(M->MeasureInfoArray[0].Meter_Final.Equal(6, 8));
    // The key change at its note.
    TrecZvk4KeySignature Key;
    ASSERT_TRUE(M->Basic_WithKeyChange(8, Key));
    EXPECT_EQ(Key.ToABCString(false), QStringLiteral("1=G"));
    // Key still holds 1=G from the check before, so the next line shows that a failed query resets
    // it.
    EXPECT_FALSE(M->Basic_WithKeyChange(9, Key));
    EXPECT_FALSE(Key.IsValid());
    int AttachIndex = -1;
    // This variant also tells which attachment states the key: item 4, the one bound to basic
    // index 8.
    ASSERT_TRUE(M->Basic_WithAttachText_KeyChange(8, AttachIndex, Key));
    EXPECT_EQ(AttachIndex, 4);
    // The tempo text; a chord name or a bar number states nothing.
    float Tempo = 0.0f;
    ASSERT_TRUE(M->Basic_WithTempoChange(5, Tempo));
    EXPECT_FLOAT_EQ(Tempo, 72.0f);
    EXPECT_FALSE(M->Basic_WithTempoChange(1, Tempo));
    EXPECT_FALSE(M->Attach_GetMeterAndKeyAndTempo(1).IsValid());
    // Validity is kept per part. This item states a meter and nothing else, so a caller must test
    // the part it wants and not only the record as a whole.
    const TrecZvk5MeterAndKeyAndTempo Stated = M->Attach_GetMeterAndKeyAndTempo(0);
    EXPECT_TRUE(Stated.Meter.Equal(6, 8));
    EXPECT_FALSE(Stated.KeyIsValid());
    EXPECT_FALSE(Stated.TempoIsValid());
    // The complex-play ramp at its note, for any pass.
    TrecComplexTempo Ramp;
    ASSERT_TRUE(M->Basic_WithComplexPlayChange_Tempo(12, 0, Ramp));
    EXPECT_FLOAT_EQ(Ramp.TempoStart, 96.0f);
    EXPECT_FLOAT_EQ(Ramp.TempoEnd, 60.0f);
    EXPECT_FLOAT_EQ(Ramp.TimeContinue, 4.0f);
    // The tempo runs down from 96 to 60 over the ramp.
    QList<float> Times, Tempos;
    ASSERT_TRUE(Ramp.GetTempoArray(0.5f, Times, Tempos));
    // With two entries at least, the first and the last are different elements.
    ASSERT_GE(Tempos.size(), 2);
    EXPECT_FLOAT_EQ(Tempos.first(), 96.0f);
    EXPECT_FLOAT_EQ(Tempos.last(), 60.0f);
    // Read from the back the values must not fall, so forwards they must not rise. Equal
    // neighbours are allowed.
    EXPECT_TRUE(std::is_sorted(Tempos.rbegin(), Tempos.rend()));
    EXPECT_TRUE(M->Basic_WithComplexPlayChange_Tempo(12, 2, Ramp));
    EXPECT_FALSE(M->Basic_WithComplexPlayChange_Tempo(13, 0, Ramp));
    // AttachIndex still holds 4 from the key change; 7 is the ramp's item, bound to basic index
    // 12.
    ASSERT_TRUE(M->Basic_WithPTTempoChange(12, AttachIndex));
    EXPECT_EQ(AttachIndex, 7);
    EXPECT_EQ(M->Basic_GetComplexPlayArray(12, true, cptOrder).size(), 1);
    EXPECT_TRUE(M->Basic_GetComplexPlayArray(12, false, cptRhythm).isEmpty());
    // The grace right of its note.
    QList<TrecZvk4Pitch> Pitches;
    ASSERT_TRUE(M->Basic_IsWithRightGrace(6, Pitches));
    // Asserted rather than expected, because the next line reads the first element.
    ASSERT_EQ(Pitches.size(), 1);
    EXPECT_EQ(Pitches[0].Digit, Digit5);
    EXPECT_FALSE(M->Basic_IsWithRightGrace(5, Pitches));
    // The failed query on the neighbouring note also empties the list filled by the one before.
    EXPECT_TRUE(Pitches.isEmpty());
}

TEST(AttachTextModelTest, ComplexPlayTempoStartsTheSong)
{
    // Without a tempo in the title, a one-speed complex-play tempo on the first note is the
    // song's start tempo; a ramp gives its start.
    TDoc Simple(QStringLiteral("KeyAndMeters = {1=C,4/4}"), QStringLiteral("1 2 3 4 | 5 6 7 1 |]"),
                {Item(QStringLiteral("@1,1"), QStringLiteral("{cpo:PT=80}"))});
    // For a one-speed tempo this query and Song_IncludeInitTempo agree on 80.
    EXPECT_FLOAT_EQ(Simple->Song_GetMeterAndKeyAndTempo_ForFirstNote(0).Tempo, 80.0f);
    float Tempo = 0.0f;
    ASSERT_TRUE(Simple->Song_IncludeInitTempo(Tempo));
    EXPECT_FLOAT_EQ(Tempo, 80.0f);

    TDoc Ramp(QStringLiteral("KeyAndMeters = {1=C,4/4}"), QStringLiteral("1 2 3 4 | 5 6 7 1 |]"),
              {Item(QStringLiteral("@1,1"), QStringLiteral("{cpo:PT=100,60,4}"))});
    // For a ramp the two queries part: this one stays with the tempo of the title block, while
    // Song_IncludeInitTempo reports the ramp's start of 100.
    EXPECT_FLOAT_EQ(Ramp->Song_GetMeterAndKeyAndTempo_ForFirstNote(0).Tempo,
                    Ramp->SectionInfo_Get_InitMeterAndKeyAndTempo_FromTitleBlock(0).Tempo);
    ASSERT_TRUE(Ramp->Song_IncludeInitTempo(Tempo));
    EXPECT_FLOAT_EQ(Tempo, 100.0f);

    // A tempo text before the first note counts before a complex-play one.
    TDoc Both(QStringLiteral("KeyAndMeters = {1=C,4/4}"), QStringLiteral("1 2 3 4 | 5 6 7 1 |]"),
              {Item(QStringLiteral("@1,1"), QStringLiteral("{J=66}")),
               Item(QStringLiteral("@1,1"), QStringLiteral("{cpo:PT=100,60,4}"))});
    ASSERT_TRUE(Both->Song_IncludeInitTempo(Tempo));
    EXPECT_FLOAT_EQ(Tempo, 66.0f);
    // Unlike with the ramp alone, both queries now answer the same value, 66 from the tempo text.
    EXPECT_FLOAT_EQ(Both->Song_GetMeterAndKeyAndTempo_ForFirstNote(0).Tempo, 66.0f);
}

TEST(AttachTextModelTest, TrillLineShowsATrill)
{
    // The line kind is stored as a number in the text, so it is taken from the enumeration and
    // cast to int. The trill line goes on basic index 1, the plain wave line on 2.
    TDoc D(QStringLiteral("KeyAndMeters = {1=C,4/4}"), QStringLiteral("1 2 3 4 |]"),
           {Item(QStringLiteral("@1,2"), QStringLiteral("{glh:%1,20.0}").arg(int(gltWaveline_tr))),
            Item(QStringLiteral("@1,3"), QStringLiteral("{glh:%1,20.0}").arg(int(gltWaveline)))});
    EXPECT_FALSE(D->Basic_IsWithArticulation(0, mfsaChanYin));
    EXPECT_TRUE(D->Basic_IsWithArticulation(1, mfsaChanYin));
    // The trill line stands for that one articulation only, and the plain wave line below for
    // none.
    EXPECT_FALSE(D->Basic_IsWithArticulation(1, mfsaDunYin));
    EXPECT_FALSE(D->Basic_IsWithArticulation(2, mfsaChanYin));
    // Starts at 7 so that the expected -1 can only come from the query.
    int PaYin = 7;
    EXPECT_FALSE(D->Basic_IsWithPaPin(2, PaYin)); // a horizontal wave line
    EXPECT_EQ(PaYin, -1);
}

TEST(AttachTextModelTest, HighlightOfAttachedTextKinds)
{
    // Items 0 and 4 share the first note and items 1 and 5 the second, so the answers must depend
    // on the highlighted attachment and not on its note.
    TDoc D(QStringLiteral("KeyAndMeters = {1=C,4/4}"), QStringLiteral("1 2 3 4 |]"),
           {Item(QStringLiteral("@1,1"), QStringLiteral("{cnn:Am}")),
            Item(QStringLiteral("@1,2"), QStringLiteral("{bny:12,1,0.00}")),
            Item(QStringLiteral("@1,3"), QStringLiteral("dolce")),
            Item(QStringLiteral("@1,4"), QStringLiteral("{nwc:5}")),
            Item(QStringLiteral("@1,1"), QStringLiteral("{[5]}")),
            Item(QStringLiteral("@1,2"), QStringLiteral("{5_}"))});
    ASSERT_EQ(D->Attach_GetCount(), 6);
    using TQuery = bool (TZvk4SimpleBuffer::*)() const;
    // The first six queries stand in the order of the items above; the test relies on that. The
    // seventh has no matching item and must stay false.
    const TQuery Queries[] = {&TZvk4SimpleBuffer::Highlight_Is_AttachText_ChordName,
                              &TZvk4SimpleBuffer::Highlight_Is_AttachText_BarNumber,
                              &TZvk4SimpleBuffer::Highlight_Is_AttachText_NormalText,
                              &TZvk4SimpleBuffer::Highlight_Is_AttachText_NoteWithCircle,
                              &TZvk4SimpleBuffer::Highlight_Is_AttachText_Chord_SingleNote,
                              &TZvk4SimpleBuffer::Highlight_Is_AttachText_PureNote,
                              &TZvk4SimpleBuffer::Highlight_Is_AttachText_PartName};
    for (int a = 0; a < 6; ++a)
    {
        D->Highlight_SetToAttach(a);
        // Six attachments against seven queries make 42 checks, of which the six with q == a
        // expect true.
        for (int q = 0; q < 7; ++q)
            EXPECT_EQ((D.Model.get()->*Queries[q])(), q == a) << "attach " << a << " query " << q;
    }
    // Without an attachment highlight every query answers false.
    D->Highlight_SetToBasic(0);
    for (const TQuery q : Queries)
        EXPECT_FALSE((D.Model.get()->*q)());
}

TEST(AttachTextModelTest, TextAmongNotesTakesTheAccompanimentColourInHighlightedMode)
{
    // The settings are shared by the whole process, so a changed value would carry over into later
    // tests unless put back.
    TrecZvk4References& Refs = References_Current();
    const bool bWas = Refs.bHighlightedMode;
    Refs.bHighlightedMode = true;
    TDoc D(QStringLiteral("KeyAndMeters = {1=C,4/4}"), QStringLiteral("\"rit.\" 1 2 3 4 | $\r\"Coda\" $\r1 2 3 4 |]"),
           {});
    // The mode has to be on while the model is built, and the colours are checked after it is
    // back. Restoring before the first assertion also keeps a failing one from leaving the mode
    // on.
    Refs.bHighlightedMode = bWas;
    ASSERT_TRUE(D->Basic_IsText(0));
    // The text has index 0, the notes 1 to 4, the barline 5 and the line break 6, which puts the
    // second text at 7.
    const int Coda = 7;
    ASSERT_TRUE(D->Basic_IsText(Coda));
    const TrecZvk4ApplicationOptions_Page_Color& c = ApplicationOptions_Current().Page.Color;
    // A text sharing its line with notes gets the accompaniment colour; the one alone on its line
    // gets the text colour.
    EXPECT_EQ(D->Basic_GetSymbol(0)->Color(), c.HighlightedMode_GetColor_SinglePart_AccompMelody());
    EXPECT_EQ(D->Basic_GetSymbol(Coda)->Color(), c.HighlightedMode_GetColor_Text());
}

} // namespace
