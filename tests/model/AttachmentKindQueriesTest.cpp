// What the notes and barlines carry through their often-used marks and extend symbols, the
// highlight's kind and the statistics of the attachment kinds.

#include "document/TZvk4ABCBuffer.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "model/TZvk4DocInfo.h"
#include "model/TZvk4SimpleBuffer.h"
#include "tests/support/LaidOutScore.h"
#include "tests/support/AttachmentsDoc.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

// Adds to the shared document a fixed key and meter and the number of item lines, so that a test
// can notice an item that was not turned into a symbol.
struct TDoc : TAttachmentsDoc
{
    int ItemCount;

    TDoc(const QString& AVoice, const QStringList& AAttachments, const QString& AWords = QString())
        : TAttachmentsDoc(AVoice, AAttachments, AWords, QStringLiteral("{1=C,4/4}")), ItemCount(int(AAttachments.size()))
    {
    }
    // Every item line became a symbol.
    bool AllItemsAreSymbols() const
    {
        // Arcs, articulations and lyrics written elsewhere in the document are attach symbols too,
        // so the plain attach count would be too high. Only symbols from .Attachments items are
        // counted.
        int Count = 0;
        for (int k = 0; k < Model->Attach_GetCount(); ++k)
            Count += Model->Attach_IsAttachments(k) ? 1 : 0;
        return Count == ItemCount;
    }
};

// Sets the play option that lets extend glyphs stand for articulations, and restores it.
class TRecognizeExtend
{
public:
    // The old value is saved by the initialiser before the body overwrites it. The object must be
    // named and live as long as the queries it is meant for; a temporary would restore the option
    // at once.
    explicit TRecognizeExtend(bool bOn) : FOld(Option()) { Option() = bOn; }
    // Runs on an early return as well, so a failing assertion does not leave the option changed
    // for later tests.
    ~TRecognizeExtend() { Option() = FOld; }

private:
    // Returns a reference to the shared setting, so constructor and destructor act on the same
    // field.
    static bool& Option() { return ApplicationOptions_Current().Play.bRecognizeExtendSymbol_Articulation; }
    bool FOld;
};

QString Extend(const char* ALocation, const char* AList)
{
    // AList includes its outer braces. The callers pass raw strings, so \xF050 reaches the parser
    // as written instead of being turned into a character by the compiler.
    return QStringLiteral("Extend%1(0.00,-2.50) = %2").arg(QString::fromLatin1(ALocation), QString::fromLatin1(AList));
}

QString Often(const char* ALocation, const char* AKeyword, float AOffsetX = 0.0f)
{
    // The offset is written with two decimals, so -0.5 becomes -0.50. Negative values place the
    // mark left of its symbol, positive ones right of it.
    return QStringLiteral("Often%1(%2,-1.70) = %3, {}")
        .arg(QString::fromLatin1(ALocation), QString::number(AOffsetX, 'f', 2), QString::fromLatin1(AKeyword));
}

} // namespace

TEST(AttachmentKindQueriesTest, ExtendSymbolsOfOneCharacter)
{
    struct TCase
    {
        const char* List;
        char16_t Single; // 0: not one character
    };
    // An element with its own position still counts as one character. Two elements do not, and
    // neither do two characters in one element.
    const TCase Cases[] = {
        {R"({{\xF02C}})", 0xF02C},
        {R"({{\xF050}})", 0xF050},
        {R"({{0.50, 0.00, \xF02C}})", 0xF02C},
        {R"({{\xF02C}, {1.00, 0.00, \xF02C}})", 0},
        {R"({{\xF02C\xF02C}})", 0},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.List);
        // The breath mark comes first so that index 0 is an attachment of another kind; the extend
        // symbol under test has index 1.
        const TDoc D(QStringLiteral("1 2 |"), {Often("@1,1", "HuanQi"), Extend("@1,2", c.List)});
        ASSERT_EQ(D->Attach_GetCount(), 2);
        ASSERT_TRUE(D->Attach_IsAttachExtend(1));
        // Neither 0 nor one of the expected characters, so the check below sees whether the query
        // wrote it.
        char16_t u = 1;
        EXPECT_EQ(D->Attach_IsAttachExtend_Detail(1, u), c.Single != 0);
        EXPECT_EQ(u, c.Single);
        EXPECT_EQ(D->Attach_IsAttachExtend(1, char16_t(0xF02C)), c.Single == 0xF02C);
        // Being a single character is not enough: \xF050 passes the query above but is no repeat
        // dots sign.
        EXPECT_EQ(D->Attach_IsRepeatDotsForSystem(1), c.Single == 0xF02C);
        // Another kind and a bad index answer false with the character cleared.
        for (int k : {0, 2, -1})
        {
            // Set again on each turn, because the call before has cleared it. Index 2 is one past
            // the last attachment.
            u = 1;
            EXPECT_FALSE(D->Attach_IsAttachExtend_Detail(k, u)) << k;
            EXPECT_EQ(u, 0) << k;
            EXPECT_FALSE(D->Attach_IsRepeatDotsForSystem(k)) << k;
        }
    }
}

// Note 0: a staccato written in the note and an attached accent sign. Note 1: the extend
// staccato glyph after a breath mark. Note 2: the extend glyphs of the accent and the lower
// mordent's neighbour, and an often-used lower mordent.
TEST(AttachmentKindQueriesTest, ArticulationsFromOftenUsedSignsAndExtendGlyphs)
{
    // Note 3 is the counter-case: its list has \xF050 and a second element, so it is not a single
    // character and gives no staccato even with the option on.
    const TDoc D(QStringLiteral("{DunYin}1 2 3 4 |"),
                 {Often("@1,1", "ZhongYin"), Often("@1,2", "HuanQi"), Extend("@1,2", R"({{\xF050}})"),
                  Extend("@1,3", R"({{\xF051}})"), Often("@1,3", "BoYin-down"), Extend("@1,4", R"({{\xF050}, {b}})")});
    ASSERT_TRUE(D.AllItemsAreSymbols());
    struct TCase
    {
        int Note;
        TZvk4Articulation Articulation;
        // The two columns differ only where an extend glyph is the source. Marks written in the
        // note or attached as often-used signs count with either setting.
        bool bWithoutOption;
        bool bWithOption;
    };
    const TCase Cases[] = {
        {0, mfsaDunYin, true, true},     {0, mfsaZhongYin, true, true},    {0, mfsaBaoChiYin, false, false},
        {1, mfsaDunYin, false, true},    {1, mfsaDunYin2, false, false},   {1, mfsaZhongYin, false, false},
        {2, mfsaZhongYin, false, true},  {2, mfsaBoYin2, true, true},      {2, mfsaBoYin, false, false},
        {3, mfsaDunYin, false, false},   {-1, mfsaDunYin, false, false},
    };
    for (bool bOption : {false, true})
    {
        // Lives for one turn of the outer loop and restores the setting before the next. The same
        // document serves both turns, so the option has to be read when the query runs, not when
        // the model is built.
        const TRecognizeExtend Option(bOption);
        for (const TCase& c : Cases)
            EXPECT_EQ(D->Basic_IsWithArticulation(c.Note, c.Articulation), bOption ? c.bWithOption : c.bWithoutOption)
                << "note " << c.Note << " articulation " << int(c.Articulation) << " option " << bOption;
    }
}

TEST(AttachmentKindQueriesTest, VibratoAndFreeFermata)
{
    // The last item puts the vibrato and the fermata glyph into one list. That is no single
    // character, so the note at @2,1 has neither. Its basic index is 5, because the barline before
    // it takes 4.
    const TDoc D(QStringLiteral("1 2 3 4 | 5 |"),
                 {Often("@1,1", "ZhenYin"), Extend("@1,2", R"({{\xF061}})"), Often("@1,3", "RenYiYanChang"),
                  Extend("@1,4", R"({{\xF053}})"), Extend("@2,1", R"({{\xF061}, {\xF053}})")});
    ASSERT_TRUE(D.AllItemsAreSymbols());
    struct TCase
    {
        int Note;
        bool bZhenYinWithoutOption;
        bool bZhenYinWithOption;
        bool bFermata; // whatever the option
    };
    // Basic indices: notes 0..3, barline 4, note 5.
    const TCase Cases[] = {
        {0, true, true, false}, {1, false, true, false}, {2, false, false, true},
        {3, false, false, true}, {5, false, false, false}, {4, false, false, false},
    };
    // The option decides about the vibrato glyph on note 1. The fermata glyph on note 3 counts
    // with either setting, so it needs just one expected value.
    for (bool bOption : {false, true})
    {
        const TRecognizeExtend Option(bOption);
        for (const TCase& c : Cases)
        {
            SCOPED_TRACE(testing::Message() << "note " << c.Note << " option " << bOption);
            EXPECT_EQ(D->Basic_IsWithZhenYin(c.Note), bOption ? c.bZhenYinWithOption : c.bZhenYinWithoutOption);
            EXPECT_EQ(D->Basic_WithRenYiYanChang(c.Note), c.bFermata);
        }
    }
}

// A breath mark counts for the note it follows: bound to the note and drawn right of it, or
// bound to the next symbol and drawn between the two.
TEST(AttachmentKindQueriesTest, BreathMarkAfterANote)
{
    struct TCase
    {
        const char* Name;
        const char* Location;
        float OffsetX; // digit widths from its symbol
        bool bNote0;
        bool bNote1;
    };
    // Basic indices: notes 0 and 1, barline 2, notes 3 and 4, line break 5.
    const TCase Cases[] = {
        {"right of note 0", "@1,1", 0.5f, true, false},
        {"left of note 0", "@1,1", -0.5f, false, false},
        {"bound to note 1, between", "@1,2", -0.5f, true, false},
        {"bound to note 1, left of note 0", "@1,2", -8.0f, false, false},
        {"bound to note 1, right of it", "@1,2", 0.5f, false, true},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        // The sign of the offset decides between neighbours: a mark bound to note 1 counts for
        // note 0 at -0.5 and for note 1 at 0.5.
        const TDoc D(QStringLiteral("1 2 | 3 4 $"), {Often(c.Location, "HuanQi", c.OffsetX)});
        ASSERT_TRUE(D.AllItemsAreSymbols());
        // Applies to the -8.0 case alone and confirms that the mark really lands left of note 0.
        // Otherwise that case would repeat the one with the mark between the notes.
        if (c.OffsetX < -1.0f)
        {
            ASSERT_LT(D->Attach_GetSymbol(0)->Pos().X, D->Basic_GetSymbol(0)->Pos().X);
        }
        EXPECT_EQ(D->Basic_IsWithHuanQi(0), c.bNote0);
        EXPECT_EQ(D->Basic_IsWithHuanQi(1), c.bNote1);
        // A barline, a negative index and an index past the end must answer false.
        EXPECT_FALSE(D->Basic_IsWithHuanQi(2)); // a barline
        EXPECT_FALSE(D->Basic_IsWithHuanQi(-1));
        EXPECT_FALSE(D->Basic_IsWithHuanQi(99));
    }
}

// The attachments fixture laid out as on screen: a breath mark after the fourth note, extend
// staccato glyphs on the next two notes, an accent sign on the eighth.
TEST(AttachmentKindQueriesTest, MarksOfTheAttachmentsFixture)
{
    const TLaidOutScore Score(QStringLiteral(SOVERSE_TEST_DATA_DIR "/layout/attachments.zvkabc"), 96.0f);
    const TZvk4SimpleBuffer* M = Score.Model();
    ASSERT_NE(M, nullptr);
    // The barline fixes the numbering used in the table: the fourth note is 3, the next two are 5
    // and 6, and the eighth is 8.
    ASSERT_TRUE(M->Basic_IsBarline(4));
    struct TCase
    {
        int Basic;
        bool bHuanQi;
        bool bDunYinWithoutOption;
        bool bDunYinWithOption;
        bool bZhongYin;
    };
    const TCase Cases[] = {
        {2, false, false, false, false}, {3, true, false, false, false}, {5, false, false, true, false},
        {6, false, false, true, false},  {7, false, false, false, false}, {8, false, false, false, true},
    };
    for (bool bOption : {false, true})
    {
        // The model is laid out once, before the loop, and queried under both settings. Only the
        // staccato column may change with them; breath mark and accent must not.
        const TRecognizeExtend Option(bOption);
        for (const TCase& c : Cases)
        {
            SCOPED_TRACE(testing::Message() << "basic " << c.Basic << " option " << bOption);
            EXPECT_EQ(M->Basic_IsWithHuanQi(c.Basic), c.bHuanQi);
            EXPECT_EQ(M->Basic_IsWithArticulation(c.Basic, mfsaDunYin),
                      bOption ? c.bDunYinWithOption : c.bDunYinWithoutOption);
            EXPECT_EQ(M->Basic_IsWithArticulation(c.Basic, mfsaZhongYin), c.bZhongYin);
        }
    }
}

TEST(AttachmentKindQueriesTest, MultiDotRepeatGlyphsOnRepeatBarlines)
{
    struct TCase
    {
        const char* Voice;
        // An unused second place is nullptr and adds no item.
        const char* Lists[2];
        bool bResult;
        bool bStart;
        // Expected as 0 when there is no multi-dot repeat, with Attach then -1.
        int Dots;
        int Attach; // the deciding extend symbol
    };
    // The barline is basic index 2.
    const TCase Cases[] = {
        {"1 2 :| 3", {R"({{\xF019}})", nullptr}, true, true, 3, 0},
        {"1 2 |: 3", {R"({{\xF04F}})", nullptr}, true, false, 6, 0},
        {"1 2 :| 3", {R"({{\xF02C}})", R"({{\xF01D}})"}, true, false, 3, 1},
        {"1 2 :| 3", {R"({{\xF01D}, {\xF01D}})", nullptr}, false, false, 0, -1},
        {"1 2 | 3", {R"({{\xF019}})", nullptr}, false, false, 0, -1},
        {"1 2 || 3", {R"({{\xF01D}})", nullptr}, false, false, 0, -1},
    };
    // The flag bStart comes from the glyph and not from the barline: on the same :| it is true
    // with \xF019 and false with \xF01D. In the third case \xF02C at index 0 is passed over and
    // index 1 decides. A glyph repeated in one list, or set on a barline that is no repeat, gives
    // nothing.
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(testing::Message() << c.Voice << " " << c.Lists[0]);
        QStringList Items;
        for (const char* List : c.Lists)
            if (List)
                Items << Extend("@@3", List); // the third symbol
        // The @@3 location counts symbols from 1, so it names basic index 2, the barline.
        const TDoc D(QString::fromLatin1(c.Voice), Items);
        ASSERT_TRUE(D->Basic_IsBarline(2));
        ASSERT_TRUE(D.AllItemsAreSymbols());
        // All three out values start at something the case does not expect, so the checks also
        // prove that they are written when the query answers false.
        bool bStart = !c.bStart;
        int Dots = -5, Attach = -5;
        EXPECT_EQ(D->Basic_WithMultiDotsRepeat(2, bStart, Dots, Attach), c.bResult);
        EXPECT_EQ(bStart, c.bStart);
        EXPECT_EQ(Dots, c.Dots);
        EXPECT_EQ(Attach, c.Attach);
    }
}

TEST(AttachmentKindQueriesTest, AccordionChordTypeRecords)
{
    // The lambda is called at once, which lets the record be const although SetToDefault has to
    // change it first.
    const TrecZvk4SymbolAttachExtend Default = [] {
        TrecZvk4SymbolAttachExtend r;
        r.SetToDefault();
        return r;
    }();
    const struct
    {
        // The digit 7 and the character 七 are separate types with glyphs of their own. An unknown
        // character and 0 both fall back to the default record.
        char16_t ChordType;
        char16_t Glyph; // 0: the default record
    } Cases[] = {{u'大', 0xF250}, {u'小', 0xF251}, {u'7', 0xF252}, {u'七', 0xF253}, {u'X', 0}, {u'8', 0}, {0, 0}};
    const float Third = GetDigitHeight_Third();
    for (const auto& c : Cases)
    {
        SCOPED_TRACE(int(c.ChordType));
        // A static function, so no document is needed.
        const TrecZvk4SymbolAttachExtend r = TZvk4SimpleBuffer::GetSymbolRecFromShouFengQinChordType(c.ChordType);
        char16_t u = 0;
        EXPECT_EQ(r.IsSingleChar(u), c.Glyph != 0);
        EXPECT_EQ(u, c.Glyph);
        EXPECT_EQ(r.Ocupy, TZvk4AttachmentsOcupyTypes());
        EXPECT_EQ(r.Color, Default.Color);
        // The fallback must equal the default in text and transform, and it is not scaled. The
        // scale checks after this block apply to the four known types only.
        if (c.Glyph == 0)
        {
            EXPECT_EQ(r.GetABCText(), Default.GetABCText());
            EXPECT_EQ(r.Transform, Default.Transform);
            continue;
        }
        // Both directions are scaled by the same factor, so the glyph keeps its proportions.
        EXPECT_FLOAT_EQ(r.Transform.Sx, Third);
        EXPECT_FLOAT_EQ(r.Transform.Sy, Third);
    }
}

// Each attachment highlighted in turn answers exactly its own kind test.
TEST(AttachmentKindQueriesTest, HighlightKindOfEachAttachment)
{
    using TTest = bool (TZvk4SimpleBuffer::*)() const;
    struct TKind
    {
        const char* Name;
        TTest Test;
    };
    const TKind Kinds[] = {
        {"Arc", &TZvk4SimpleBuffer::Highlight_IsArc},
        {"Articulation", &TZvk4SimpleBuffer::Highlight_IsArticulation},
        {"FangZi", &TZvk4SimpleBuffer::Highlight_IsFangZi},
        {"Lyric", &TZvk4SimpleBuffer::Highlight_IsLyric},
        {"AttachText", &TZvk4SimpleBuffer::Highlight_IsAttachText},
        {"AttachFangZi", &TZvk4SimpleBuffer::Highlight_IsAttachFangZi},
        {"AttachArc", &TZvk4SimpleBuffer::Highlight_IsAttachArc},
        {"AttachDynamic", &TZvk4SimpleBuffer::Highlight_IsAttachDynamic},
        {"AttachOften", &TZvk4SimpleBuffer::Highlight_IsAttachOften},
        {"AttachExtend", &TZvk4SimpleBuffer::Highlight_IsAttachExtend},
        {"AttachBranch", &TZvk4SimpleBuffer::Highlight_IsAttachBranch},
        {"AttachBrace", &TZvk4SimpleBuffer::Highlight_IsAttachBrace},
    };
    // The voice supplies an arc and an articulation, the words supply lyrics, and the eight items
    // one attachment each of the eight Attach kinds.
    const TDoc D(QStringLiteral("(1 {DunYin}2) 3 4 | 5 6 7 1' |"),
                 {QStringLiteral("Text@1,1(0.00,-2.50) = Default, rit."),
                  QStringLiteral("FangZi@1,2(0.00,-2.89) = Full,30.00,1.,False,True,$FF000000,True"),
                  QStringLiteral("Arc@1,1(0.00,-1.60) = Full, 0, 10"),
                  QStringLiteral("Dynamic@1,3(0.50,-2.50) = 15.00, False, False, False, $FF000000, True"),
                  Often("@1,4", "HuanQi", -1.0f), Extend("@2,1", R"({{\xF250}})"),
                  QStringLiteral("Branch@2,2(0.00,-3.00) = False, 4, 4, 0.000, {3 4}, {}, {}, [UD], True, SubStyleSmallSize"),
                  QStringLiteral("Brace@1,1(-1.50,-0.50) = ZhiKuoHao, Right, 15.0, []")},
                 QStringLiteral("W1@1,1(False,Lyric,1.00):春风"));
    ASSERT_TRUE(D.AllItemsAreSymbols());
    QStringList Seen;
    for (int k = 0; k < D->Attach_GetCount(); ++k)
    {
        D->Highlight_SetToAttach(k);
        QStringList Answers;
        for (const TKind& Kind : Kinds)
            if ((D.Model.get()->*Kind.Test)())
                Answers << QString::fromLatin1(Kind.Name);
        SCOPED_TRACE(testing::Message() << "attach " << k << " type " << int(D->Attach_GetSymbolType(k)));
        // Asserted because the name is read next; on failure the message lists the tests that
        // answered true.
        ASSERT_EQ(Answers.size(), 1) << Answers.join(QLatin1Char(' ')).toStdString();
        Seen << Answers.first();
        // A basic highlight is no attachment of any kind.
        D->Highlight_SetToBasic(D->Attach_GetBasicIndex(k));
        for (const TKind& Kind : Kinds)
            EXPECT_FALSE((D.Model.get()->*Kind.Test)()) << Kind.Name;
    }
    // A kind can occur more than once, as with the lyrics, and the attach order is not the order
    // of Kinds. Both lists are therefore sorted before they are compared.
    Seen.removeDuplicates();
    Seen.sort();
    QStringList All;
    // Nothing in this document gives a FangZi of its own, only the attached one, so that kind is
    // left out and eleven names remain.
    for (const TKind& Kind : Kinds)
        if (Kind.Test != &TZvk4SimpleBuffer::Highlight_IsFangZi)
            All << QString::fromLatin1(Kind.Name);
    All.sort();
    EXPECT_EQ(Seen, All);
}

TEST(AttachmentKindQueriesTest, StatisticsCountExtendSymbolsAsTheirOwnKind)
{
    const TDoc D(QStringLiteral("1 2 3 4 |"),
                 {Extend("@1,1", R"({{\xF250}})"), Often("@1,2", "HuanQi"), Extend("@1,3", R"({{\xF0D4}})")});
    ASSERT_TRUE(D.AllItemsAreSymbols());
    TZvk4DocInfo Info;
    D->GetDocInfo(Info);
    // The two extend symbols are counted in the field named Lyric of the attachments group, and
    // the breath mark under Often.
    EXPECT_EQ(Info.AttachmentsSymbolCount_Lyric, 2);
    EXPECT_EQ(Info.AttachmentsSymbolCount_Often, 1);
    EXPECT_EQ(Info.AttachSymbolCount_Attachments, 3);
    // No words are given, so there are no real lyrics and the total of 3 comes from the items
    // alone.
    EXPECT_EQ(Info.AttachSymbolCount_Lyric, 0);
    EXPECT_EQ(Info.SymbolCount_Attach, 3);
}
