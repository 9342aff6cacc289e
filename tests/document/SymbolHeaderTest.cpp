/*
 * Feeds short strings to the readers of the voice text and checks what they return, where they
 * stop and what they leave in their output records. A range is a start and a length, while the end
 * a reader reports is the index of the last character it took, or -1 when it read nothing. The
 * first tests call the group readers directly; later ones go through ABC_ParseBasicSymbolToken,
 * which picks the record kind itself. ReadToken chains that call by starting each read one past
 * the previous end. The last test puts random tokens inside a larger text to check the bounds.
 */
#include "symbols/ZvkABCBarline.h"
#include "symbols/ZvkABCKeyAndMeters.h"
#include "symbols/ZvkABCNoteToken.h"
#include "symbols/ZvkABCSymbolHeader.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>

// gtest finds this through the namespace of QString, the global one, so it has to stay outside the
// anonymous namespace below.
void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

using R = TQXRange;

// The second member is a length, not a last index: "{C:0}" gives (0, 5), and a reader that takes
// it all reports end 4.
R Whole(const QString& s)
{
    return R(0, int(s.size()));
}

TEST(SymbolHeaderTest, ControlOptionsGroups)
{
    // rl0 and rl1 are the first two entries of the right spacing list, and hide is the hide level
    // as an integer. Rows with ok false have just their result and end checked.
    struct Case { QString text; bool ok; int end; float aw; float rl0; float rl1; int hide; TZvk4UnderlineConnectType ulc; };
    // In "{C:1.2(0.5,-1,0.5)}" the list stops at -1, so the last 0.5 is not stored and rl1 stays
    // 0. The limit of 64 applies to each number by itself: "{C:2(9999999,0.5)}" gives 2, 64 and
    // 0.5. A small negative such as -0.005 is read, while -1 refuses the whole group.
    const Case cases[] = {
        {"{C:1.2}", true, 6, 1.2f, 0, 0, 0, ulctAuto},
        {"{C:0}", true, 4, 0.0f, 0, 0, 0, ulctAuto},
        {"{c:2}", true, 4, 2.0f, 0, 0, 0, ulctAuto},
        {"{C:1.2(0.5,0.5)}", true, 15, 1.2f, 0.5f, 0.5f, 0, ulctAuto},
        {"{C:1.2(0.5,-1,0.5)}", true, 18, 1.2f, 0.5f, 0.0f, 0, ulctAuto}, // a negative piece stops the list
        {"{C:1.2(0.5}", true, 10, 1.2f, 0.0f, 0.0f, 0, ulctAuto},         // no ")": the list is not read
        {"{C:1,All,Connect}", true, 16, 1.0f, 0, 0, 0, ulctAlwaysConnect},
        {"{C:0,UnderlineOnly2}", true, 19, 0.0f, 0, 0, 519, ulctAuto},
        {"{C:0,Detail5,Unconnect}", true, 22, 0.0f, 0, 0, 5, ulctAlwaysUnconnect},
        {"{C:0,Foo,Connect}", true, 16, 0.0f, 0, 0, 0, ulctAuto},  // a bad hide level ends the reading
        {"{C:-0.005}", true, 9, -0.005f, 0, 0, 0, ulctAuto},
        // Coefficients are kept within 64 digit widths.
        {"{C:999999999}", true, 12, 64.0f, 0, 0, 0, ulctAuto},
        {"{C:64.5(99999,70)}", true, 17, 64.0f, 64.0f, 64.0f, 0, ulctAuto},
        {"{C:2(9999999,0.5)}", true, 17, 2.0f, 64.0f, 0.5f, 0, ulctAuto},
        {"{C:-1}", false, -1, 0, 0, 0, 0, ulctAuto},
        {"{C:}", false, -1, 0, 0, 0, 0, ulctAuto},
        {"{X:1}", false, -1, 0, 0, 0, 0, ulctAuto},
        {"{C:1", false, -1, 0, 0, 0, 0, ulctAuto},
        {"C:1", false, -1, 0, 0, 0, 0, ulctAuto},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text.toStdString());
        TrecZvk4SymbolControlOptions o;
        // Differs from the default, so the rows expecting ulctAuto prove that the reader resets
        // this field when the group does not name it.
        o.UnderlineConnectType = ulctAlwaysConnect;
        int end = 99;
        ASSERT_EQ(ABC_Parse_ControlOptionsGroup(c.text, Whole(c.text), o, end), c.ok);
        EXPECT_EQ(end, c.end);
        if (!c.ok)
            continue;
        EXPECT_FLOAT_EQ(o.AWCoef.AWCoef, c.aw);
        EXPECT_FLOAT_EQ(o.AWCoef.RightLineSpacingCoefArray[0], c.rl0);
        EXPECT_FLOAT_EQ(o.AWCoef.RightLineSpacingCoefArray[1], c.rl1);
        EXPECT_EQ(o.HideLevel.ToInteger(), c.hide);
        EXPECT_EQ(o.UnderlineConnectType, c.ulc);
    }
}

TEST(SymbolHeaderTest, ControlOptionsTextRoundTrip)
{
    TrecZvk4SymbolControlOptions o;
    o.SetToDefault();
    EXPECT_EQ(o.ToABCText(), QString());

    struct Case { float aw; float rl0; float rl1; int hide; TZvk4UnderlineConnectType ulc; QString text; };
    // A zero coefficient is shortened to "0" unless spacing follows; then it is "0.000" and the
    // full list of seven entries is written. The connect word is the third part, so hide level 0
    // has to be spelled out as "All" in front of "Connect".
    const Case cases[] = {
        {1.2f, 0, 0, 0, ulctAuto, "{C:1.200}"},
        {0.0f, 0, 0, 3, ulctAuto, "{C:0,DigitExclude}"},
        {0.0f, 0, 0, 7, ulctAlwaysUnconnect, "{C:0,UnderlineOnly,Unconnect}"},
        {0.0f, 0, 0, 0, ulctAlwaysConnect, "{C:0,All,Connect}"},
        {1.5f, 0.5f, 0.5f, 127, ulctAuto, "{C:1.500(0.500,0.500,0,0,0,0,0),Detail127}"},
        {0.0f, 0.25f, 0, 0, ulctAuto, "{C:0.000(0.250,0,0,0,0,0,0)}"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text.toStdString());
        o.SetToDefault();
        o.AWCoef.AWCoef = c.aw;
        o.AWCoef.RightLineSpacingCoefArray[0] = c.rl0;
        o.AWCoef.RightLineSpacingCoefArray[1] = c.rl1;
        o.HideLevel.FromInteger(c.hide);
        o.UnderlineConnectType = c.ulc;
        EXPECT_EQ(o.ToABCText(), c.text);
        TrecZvk4SymbolControlOptions back;
        int end = -1;
        ASSERT_TRUE(ABC_Parse_ControlOptionsGroup(c.text, Whole(c.text), back, end));
        EXPECT_EQ(end, c.text.size() - 1);
        // Whole records can be compared because the table's numbers have at most three decimals,
        // the precision of the text, so nothing is lost on the way back.
        EXPECT_EQ(back, o);
    }
}

TEST(SymbolHeaderTest, PointRotateAndTransform)
{
    // Blanks are not accepted inside a point, so "(1.5, -2)" fails. Text after the closing bracket
    // is left alone: "(10,20)x" ends at 6.
    struct PointCase { QString text; bool ok; float x; float y; int end; };
    const PointCase points[] = {
        {"(1.5,-2)", true, 1.5f, -2.0f, 7}, {"(1.5, -2)", false, 0, 0, -1}, {"(1.5,-2", false, 0, 0, -1},
        {"(1,2)", true, 1, 2, 4},           {"(1,)", false, 0, 0, -1},{"(10,20)x", true, 10, 20, 6},   {"[1.5,2]", false, 0, 0, -1},
    };
    for (const PointCase& c : points)
    {
        SCOPED_TRACE(c.text.toStdString());
        // A failed read must zero the point, not leave the caller's 9 in it.
        TGPPointF p{9, 9};
        int end = 99;
        EXPECT_EQ(ABC_Parse_PointF(c.text, Whole(c.text), p, end), c.ok);
        EXPECT_EQ(end, c.end);
        EXPECT_FLOAT_EQ(p.X, c.x);
        EXPECT_FLOAT_EQ(p.Y, c.y);
    }

    TrecZvk4Rotate rotate;
    int end = -1;
    const QString r90 = QStringLiteral("rotate90,");
    ASSERT_TRUE(ABC_ParseRotate(r90, Whole(r90), rotate, end));
    EXPECT_EQ(rotate.aType, rt90);
    EXPECT_EQ(end, 7);
    // Case does not matter. An angle such as 37.5 becomes rtAny and is kept in Angle.
    const QString r37 = QStringLiteral("ROTATE37.5");
    ASSERT_TRUE(ABC_ParseRotate(r37, Whole(r37), rotate, end));
    EXPECT_EQ(rotate.aType, rtAny);
    EXPECT_NEAR(rotate.Angle, 37.5f, 0.01f);
    EXPECT_EQ(end, 9);
    // rotate still holds rtAny from the read above, so rtNone shows that a failure clears it.
    const QString bad = QStringLiteral("Rotatex");
    EXPECT_FALSE(ABC_ParseRotate(bad, Whole(bad), rotate, end));
    EXPECT_EQ(rotate.aType, rtNone);

    struct TransformCase { QString text; bool ok; float sx; float sy; bool mirror; bool italic; TZvk4RotateType rot; int tokens; };
    // Parts are read by position: two scales, mirror, italic, rotation. An empty or unreadable
    // part keeps its default and adds no token, yet uses up its place: "{1.5,,True}" leaves sy at
    // 1, sets the mirror and yields 2 tokens. Blanks after the commas are allowed here, unlike in
    // a point.
    const TransformCase transforms[] = {
        {"{}", true, 1, 1, false, false, rtNone, 0},
        {"{1.5,,True}", true, 1.5f, 1, true, false, rtNone, 2},
        {"{0.5, 2, False, True, Rotate180}", true, 0.5f, 2, false, true, rt180, 5},
        {"{x,2}", true, 1, 2, false, false, rtNone, 1},
        {"{1.5", false, 1, 1, false, false, rtNone, 0},
        {"(1.5)", false, 1, 1, false, false, rtNone, 0},
    };
    for (const TransformCase& c : transforms)
    {
        SCOPED_TRACE(c.text.toStdString());
        TrecZvk4SymbolTransform2 t;
        // Must not survive: the rows without a readable first scale, and the failing rows, expect
        // 1.
        t.Sx = 7;
        TZvk4ABCTokenItems tokens;
        ASSERT_EQ(ABC_Parse_Transform2Group(c.text, Whole(c.text), t, tokens, end), c.ok);
        EXPECT_FLOAT_EQ(t.Sx, c.sx);
        EXPECT_FLOAT_EQ(t.Sy, c.sy);
        EXPECT_EQ(t.bMirror, c.mirror);
        EXPECT_EQ(t.bItalic, c.italic);
        EXPECT_EQ(t.Rotate.aType, c.rot);
        EXPECT_EQ(tokens.size(), c.tokens);
        if (c.ok)
        {
            EXPECT_EQ(end, c.text.size() - 1);
        }
    }

    const QString full = QStringLiteral("{0.5, 2, False, True, Rotate180}");
    TrecZvk4SymbolTransform2 t;
    TZvk4ABCTokenItems tokens;
    ASSERT_TRUE(ABC_Parse_Transform2Group(full, Whole(full), t, tokens, end));
    EXPECT_EQ(tokens[0].aType, ttNumber);
    EXPECT_EQ(tokens[2].aType, ttBool);
    EXPECT_EQ(tokens[4].aType, ttRotate);
    EXPECT_EQ(full.mid(tokens[4].ABCTextRange.StartIndex, tokens[4].ABCTextRange.Length), QStringLiteral("Rotate180"));
}

TEST(SymbolHeaderTest, TokenItemLookup)
{
    TZvk4ABCTokenItems items;
    // An absent kind gives the range (-1, 0) here, while Find below returns null for it.
    EXPECT_EQ(ABC_TokenItems_GetRange(items, ttNote_Pitches), R(-1, 0));
    ABC_TokenItems_Add(items, ttNote_Pitches, R(3, 1));
    ABC_TokenItems_Add(items, ttNote_Duration, R(4, 2));
    TZvk4ABCTokenItems more;
    ABC_TokenItems_Add(more, ttNote_Pitches, R(9, 1));
    ABC_TokenItems_AddItems(items, more);
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(ABC_TokenItems_GetRange(items, ttNote_Pitches), R(3, 1)); // the first of the kind
    EXPECT_EQ(ABC_TokenItems_Find(items, ttNote_Duration)->ABCTextRange, R(4, 2));
    EXPECT_EQ(ABC_TokenItems_Find(items, ttControlOptions), nullptr);
    EXPECT_EQ(ABC_TokenItems_GetRange(items, ttControlOptions), R(-1, 0));

    TrecZvk4ABCParseInfo_SymbolHeader h;
    h.InitializeWithToken(pitBarline, R(1, 2), ttBarline_Pure_Barline);
    EXPECT_TRUE(h.IsBasicSymbol());
    // Range and tokens are wiped along with the kind, so nothing of the old symbol is left when
    // the header is initialised again.
    h.SetToInvalid();
    EXPECT_FALSE(h.IsValid());
    EXPECT_EQ(h.ABCTextRange, R(-1, 0));
    EXPECT_TRUE(h.TokenItems.isEmpty());
    h.InitializeToLyrics(R(5, 3));
    EXPECT_EQ(h.aType, pitLocationPrefix);
    EXPECT_FALSE(h.IsBasicSymbol());
}

// Reads a whole token the way the voice scanner does: symbol after symbol until the
// reader gives up, with the token's memo when bMemo. Returns "kind:text" per symbol.
QStringList ReadToken(const QString& token, bool bMemo = true)
{
    QStringList out;
    TZvk4ABCTokenReadMemo memo;
    // Binds the memo to this token. It lives outside the loop so that it can carry findings from
    // one read to the next.
    memo.Reset(token, Whole(token));
    int pos = 0;
    while (pos < token.size())
    {
        int end = -1;
        // Create2 takes the first and last index, both inclusive, hence size minus 1. The range
        // shrinks from the left, but indices stay those of the whole token.
        PZvk4ABCParseInfo_BasicSymbol rec =
            ABC_ParseBasicSymbolToken(token, R::Create2(pos, int(token.size()) - 1), end, bMemo ? &memo : nullptr);
        if (!rec)
            break;
        // EXPECT, because gtest's ASSERT macros return without a value and do not compile in a
        // function that returns a QStringList.
        EXPECT_EQ(rec->Header.ABCTextRange, R::Create2(pos, end));
        QString kind;
        switch (rec->Header.aType)
        {
        case pitNote: kind = "N"; break;
        case pitMeter: kind = "M"; break;
        case pitBarline: kind = "B"; break;
        case pitAccompMarker: kind = "A"; break;
        case pitReturn: kind = "R"; break;
        case pitText: kind = "T"; break;
        default: kind = "?"; break;
        }
        out << kind + QLatin1Char(':') + token.mid(pos, end - pos + 1);
        // Progress depends on a successful read taking at least one character.
        pos = end + 1;
    }
    return out;
}

TEST(SymbolHeaderTest, VoiceTokensSplitIntoSymbols)
{
    struct Case { QString token; QStringList symbols; };
    // A row ends early where no reader accepts the next character: "3/x" gives the note 3 and
    // stops at "/". An opening arc goes to the note behind it and a closing one to the note before
    // it; a bracket without such a note becomes a pitAccompMarker. In "3/4{C:1.5}1" the meter
    // takes indices 0 to 9 with its options, and the note starts at 10.
    const Case cases[] = {
        {"1234", {"N:1", "N:2", "N:3", "N:4"}},
        {"5---", {"N:5---"}},
        {"5_-", {}},                            // the note fails and nothing else reads "5"
        {"-", {}},
        {"3/4", {"M:3/4"}},
        {"12/8", {"M:12/8"}},
        {"3/x", {"N:3"}},                        // "/" ends the note; the rest is dropped
        {"3/4{C:1.5}1", {"M:3/4{C:1.5}", "N:1"}},
        {"(1_2_)|", {"N:(1_", "N:2_)", "B:|"}},
        {"(", {"A:("}},
        {")", {"A:)"}},
        {"({C:1})", {"A:({C:1}", "A:)"}},
        {"1)", {"N:1)"}},
        {":|[2.", {"B::|[2."}},
        {"|:{C:0,All}", {"B:|:{C:0,All}"}},
        {"[|]", {"B:[|]"}},
        {"[135]", {"N:[135]"}},
        {"$(True,2.5)5", {"R:$(True,2.5)", "N:5"}},
        {"1$", {"N:1", "R:$"}},
        {"x{ab}5", {"N:x{ab}", "N:5"}},
        {"{12}3{DunYin}4", {"N:{12}3", "N:{DunYin}4"}},
        {"5:", {"N:5"}},
        {"\"a\\sb\"1", {"T:\"a\\sb\"", "N:1"}},
        {"1\"x\"$", {"N:1", "T:\"x\"", "R:$"}},
        {"\"open", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.token.toStdString());
        EXPECT_EQ(ReadToken(c.token), c.symbols);
    }
}

// Runs of arc starts and "$(" read once per token with the memo: the symbols are those read
// without it.
TEST(SymbolHeaderTest, TokenMemoReadsAsWithout)
{
    struct Case { QString token; QStringList symbols; };
    // What a "(" means depends on what follows the run: "((((1" is one note, "((((" four markers.
    // A "$" takes its bracket only when that closes, nested pairs included, so "$(()" falls apart
    // into "$" and three markers.
    const Case cases[] = {
        {"((((", {"A:(", "A:(", "A:(", "A:("}},
        {"((((1", {"N:((((1"}},
        {"(({(3}((", {"A:(", "A:("}},            // nothing reads the arc group once no note follows
        {"(({(3}((5_)", {"N:(({(3}((5_)"}},
        {"({DunYin}(", {"A:("}},
        {"({DunYin}(5", {"N:({DunYin}(5"}},
        {"({}(({}", {"A:("}},
        {"((|", {"A:(", "A:(", "B:|"}},
        {"1((", {"N:1", "A:(", "A:("}},
        {"$($($(", {"R:$", "A:(", "R:$", "A:(", "R:$", "A:("}},
        {"$($(True,0,2.0)", {"R:$", "A:(", "R:$(True,0,2.0)"}},
        {"$(True,(2))5", {"R:$(True,(2))", "N:5"}},
        {"$(()", {"R:$", "A:(", "A:(", "A:)"}},
        {"$()1", {"R:$()", "N:1"}},
        {"$)(", {"R:$", "A:)", "A:("}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.token.toStdString());
        // Both ways are held against the same list: the memo may change the work done, but not the
        // symbols.
        EXPECT_EQ(ReadToken(c.token, false), c.symbols);
        EXPECT_EQ(ReadToken(c.token, true), c.symbols);
    }
    // Long runs: every "(" of a run with no note after it is a marker; every "$(" without its
    // ")" is a line break and a marker, and the last "$(" takes the one ")".
    const int n = 3000;
    const QStringList markers = ReadToken(QString(n, QLatin1Char('(')));
    ASSERT_EQ(markers.size(), n);
    EXPECT_EQ(markers.count(QStringLiteral("A:(")), n);
    const QStringList returns = ReadToken(QStringLiteral("$(").repeated(n) + QStringLiteral(")"));
    // The first 2999 "$(" give two symbols each, and the last one with its ")" gives one: 2 * 2999
    // + 1 = 5999.
    ASSERT_EQ(returns.size(), 2 * n - 1);
    EXPECT_EQ(returns.count(QStringLiteral("R:$")), n - 1);
    EXPECT_EQ(returns.last(), QStringLiteral("R:$()"));
}

TEST(SymbolHeaderTest, DispatcherRecordsMatchTheirKind)
{
    int end = -1;
    const QString note = QStringLiteral("5");
    PZvk4ABCParseInfo_BasicSymbol rec = ABC_ParseBasicSymbolToken(note, Whole(note), end);
    ASSERT_TRUE(rec && rec->Header.IsNote());
    // The casts in this test are valid only once the header's kind has been checked, because the
    // dispatcher returns a pointer to the common base record.
    EXPECT_EQ(static_cast<TrecZvk4ABCParseInfo_Note&>(*rec).Duration.Value, sd4th); // no marks: a quarter

    const QString meter = QStringLiteral("6/8");
    rec = ABC_ParseBasicSymbolToken(meter, Whole(meter), end);
    ASSERT_TRUE(rec && rec->Header.aType == pitMeter);
    EXPECT_EQ(static_cast<TrecZvk4ABCParseInfo_Meter&>(*rec).Value.Meter, TrecZvk4Meter::Create(6, 8));

    const QString barline = QStringLiteral("||");
    rec = ABC_ParseBasicSymbolToken(barline, Whole(barline), end);
    ASSERT_TRUE(rec && rec->Header.aType == pitBarline);
    EXPECT_EQ(static_cast<TrecZvk4ABCParseInfo_Barline&>(*rec).Value.BarlineStyle, blsDouble);

    EXPECT_EQ(ABC_ParseBasicSymbolToken(QStringLiteral("q"), R(0, 1), end), nullptr);
    EXPECT_EQ(end, -1);
    // The range starts right behind the only character, so there is nothing to read and the result
    // is null.
    EXPECT_EQ(ABC_ParseBasicSymbolToken(QStringLiteral("1"), R(1, 1), end), nullptr);
}

// Random tokens inside a larger text: every symbol read lies inside the token, and the
// header covers exactly what was consumed.
TEST(SymbolHeaderTest, ReadersStayInsideTheirRange)
{
    const QString alphabet = QStringLiteral("0123458#b'gd,Xx{}()[]|:-_.fjz;$/C\\\"sAl=9 D");
    // A fixed seed, with plain remainders instead of library distributions, gives the same tokens
    // in every run, so a failure can be repeated.
    std::mt19937 rng(7);
    for (int n = 0; n < 20000; ++n)
    {
        const int len = 1 + int(rng() % 14);
        QString token;
        for (int i = 0; i < len; ++i)
            token += alphabet.at(int(rng() % alphabet.size()));
        SCOPED_TRACE(token.toStdString());
        // The neighbours are brackets that could close or open a group if a reader looked outside
        // its range. The token begins at index 2, so one of 14 characters spans 2 to 15.
        const QString text = QStringLiteral("}}") + token + QStringLiteral("{(");
        const int last = 2 + len - 1;
        int pos = 2;
        while (pos <= last)
        {
            int end = -1;
            PZvk4ABCParseInfo_BasicSymbol rec = ABC_ParseBasicSymbolToken(text, R::Create2(pos, last), end);
            if (!rec)
                break;
            ASSERT_GE(end, pos);
            ASSERT_LE(end, last);
            ASSERT_EQ(rec->Header.ABCTextRange, R::Create2(pos, end));
            pos = end + 1;
        }
        TrecZvk4ABCParseInfo_KeyAndMeters km;
        int end = -1;
        if (ABC_ParseKeyAndMeters(text, R::Create2(2, last), km, end))
        {
            ASSERT_LE(end, last);
        }
    }
}

} // namespace
