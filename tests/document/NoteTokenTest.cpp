/*
 * Checks the readers that turn note text into records, from single pitches, durations, arc starts
 * and brace groups up to whole notes and the note symbol. Most readers take a text and a range,
 * fill a record and set the index of the last character read, with -1 for a refusal. A reader may
 * stop before the end of its range, which is how a run such as 1234 is split into notes. The tests
 * are mostly tables of texts with expected values, and the last one also writes the symbol back as
 * text.
 */
#include "symbols/ZvkABCNoteToken.h"

#include <gtest/gtest.h>

#include <ostream>

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the global namespace,
// where QString lives, and not in the unnamed one below.
void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

using R = TQXRange;

R Whole(const QString& s)
{
    return R(0, int(s.size()));
}

// Gathers the three results of one reading. Each call of ReadNote starts from a fresh one, so
// nothing is carried over from an earlier text.
struct NoteRead
{
    bool ok = false;
    int end = -1;
    TrecZvk4ABCParseInfo_Note rec;
};

NoteRead ReadNote(const QString& s)
{
    NoteRead r;
    r.ok = ABC_SymbolNote_ParseNote(s, Whole(s), r.rec, r.end);
    return r;
}

TEST(NoteTokenTest, PitchForms)
{
    struct Case { QString text; bool ok; TZvk4Digit digit; TZvk4Accidental acc; int octave; int end; };
    // Signs before the digit add up within one step: # and b cancel to a natural, and ## is still
    // one sharp. Octave marks after it add up too, ' and g upwards, the comma and d downwards, and
    // the sum is held between -4 and 4. Marks beyond the limit are still consumed: 5ddddddd gives
    // octave -4 but ends at 7, so they are not left over for the next note.
    const Case cases[] = {
        {"1", true, Digit1, ssNone, 0, 0},
        {"#4", true, Digit4, ssSharp, 0, 1},
        {"b7", true, Digit7, ssFlat, 0, 1},
        {"#b3", true, Digit3, ssNatural, 0, 2},
        {"##1", true, Digit1, ssSharp, 0, 2},
        {"1''", true, Digit1, ssNone, 2, 2},
        {"1gg", true, Digit1, ssNone, 2, 2},
        {"5,,", true, Digit5, ssNone, -2, 2},
        {"5dd", true, Digit5, ssNone, -2, 2},
        {"1ggggg", true, Digit1, ssNone, 4, 5},
        {"5ddddddd", true, Digit5, ssNone, -4, 7},
        {"1gd", true, Digit1, ssNone, 0, 2},
        {"0", true, Digit0, ssNone, 0, 0},
        {"12", true, Digit1, ssNone, 0, 0},     // the next digit is the next pitch
        {"1b2", true, Digit1, ssNone, 0, 0},    // a sign after the digit starts the next pitch
        {"5_", true, Digit5, ssNone, 0, 0},
        {"8", false, Digit1, ssNone, 0, -1},
        {"9", false, Digit1, ssNone, 0, -1},
        {"#", false, Digit1, ssNone, 0, -1},
        {"b", false, Digit1, ssNone, 0, -1},
        {"'1", false, Digit1, ssNone, 0, -1},
        {"g1", false, Digit1, ssNone, 0, -1},
        {"d1", false, Digit1, ssNone, 0, -1},
        {"#8", false, Digit1, ssNone, 0, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text.toStdString());
        TrecZvk4Pitch p;
        // The value 99 is neither a valid end nor the refusal value, so a reader that forgets to
        // set it is caught in both kinds of row.
        int end = 99;
        EXPECT_EQ(ABC_SymbolNote_ParsePitch(c.text, Whole(c.text), p, end), c.ok);
        EXPECT_EQ(end, c.end);
        if (!c.ok)
            continue;
        EXPECT_EQ(p.Digit, c.digit);
        EXPECT_EQ(p.Accidental, c.acc);
        EXPECT_EQ(int(p.Octave), c.octave);
    }
}

TEST(NoteTokenTest, DrumPitches)
{
    struct Case { QString text; QString chars; bool coreFont; int end; };
    // Lower case asks for the music font, but only takes effect when a character follows. That
    // character may stand alone, in braces with its spaces dropped, or as a code: \x0041 is
    // hexadecimal 65, an A, and \00066 is decimal 66, a B. Without one, DrumChar is a string
    // holding a single null character, which is not equal to an empty string.
    const Case cases[] = {
        {"X", QString(QChar(0)), false, 0},
        {"x", QString(QChar(0)), false, 0},        // no character: never the music font
        {"X{ab c}", "abc", false, 6},
        {"x{ab}", "ab", true, 4},
        {QStringLiteral("x\u4E00"), QStringLiteral("\u4E00"), true, 1},
        {QStringLiteral("X\u4E00"), QStringLiteral("\u4E00"), false, 1},
        {"X\\x0041", "A", false, 6},
        {"X\\00066", "B", false, 6},
        {"X{}", QString(QChar(0)), false, 2},
        {"X5", QString(QChar(0)), false, 0},       // a drum, then the pitch 5
        {"X{12}", QString(QChar(0)), false, 0},    // pitch-like groups are graces, not drum text
        {"X{DunYin}", QString(QChar(0)), false, 0},
        {"X{C:1}", QString(QChar(0)), false, 0},
        {"Xg", QString(QChar(0)), false, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text.toStdString());
        TrecZvk4Pitch p;
        int end = -1;
        ASSERT_TRUE(ABC_SymbolNote_ParsePitch(c.text, Whole(c.text), p, end));
        EXPECT_EQ(end, c.end);
        EXPECT_EQ(p.Digit, DigitDrum);
        EXPECT_EQ(p.DrumPitch.DrumChar, c.chars);
        EXPECT_EQ(p.DrumPitch.bUseCoreFont, c.coreFont);
    }
}

TEST(NoteTokenTest, DurationMarks)
{
    struct Case { QString text; bool ok; TZvk4Duration d; int end; };
    // Dashes lengthen, underscores shorten and dots extend, each up to a limit past which marks
    // are consumed without effect: ten dashes give the same value as seven, but end at 9. Shorter
    // notes keep fewer dots, so __... has two and ___.. has one. Dots and underscores mix in
    // either order, but a dash does not mix with them: _- stops after the underscore.
    const Case cases[] = {
        {"-", true, sd2th, 0},          {"---", true, sd1th, 2},        {"zz", true, sd2thDot, 1},
        {"-------", true, sd1thPlus4, 6}, {"----------", true, sd1thPlus4, 9},
        {"_", true, sd8th, 0},          {"j", true, sd8th, 0},          {".", true, sd4thDot, 0},
        {"f", true, sd4thDot, 0},       {"_.", true, sd8thDot, 1},      {"._", true, sd8thDot, 1},
        {"__...", true, sd16thDotDot, 4}, {"__...", true, sd16thDotDot, 4}, {"____", true, sd64th, 3},
        {"_____", true, sd64th, 4},     {"___..", true, sd32thDot, 4},  {"...", true, sd4thDotDotDot, 2},
        {"....", true, sd4thDotDotDot, 3}, {"_-", true, sd8th, 0},      {"-_", true, sd2th, 0},
        {"-.", true, sd2th, 0},         {"x", false, sdNone, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text.toStdString());
        TZvk4Duration d = sdNone;
        int end = 99;
        EXPECT_EQ(ABC_SymbolNote_ParseDuration(c.text, Whole(c.text), d, end), c.ok);
        EXPECT_EQ(end, c.end);
        if (c.ok)
        {
            EXPECT_EQ(d, c.d);
        }
    }
}

TEST(NoteTokenTest, NoteComponentsAndEnds)
{
    struct Case { QString text; int end; int pitches; TZvk4Duration d; int arcStarts; int arcEnds; int graces;
                  int articulations; };
    // Groups before the pitch belong to the note, while after it only duration marks, arc ends and
    // control options do, the last two in either order. In 5{DunYin} the end is therefore 0.
    // Articulation names are read without regard to case, and an unknown one is dropped: {dunyin,
    // Foo}5 has one articulation. In {12;4}3 the pitch after the semicolon is not counted in
    // Grace, which stays at two.
    const Case cases[] = {
        {"1", 0, 1, sdNone, 0, 0, 0, 0},
        {"1234", 0, 1, sdNone, 0, 0, 0, 0},
        {"5-", 1, 1, sd2th, 0, 0, 0, 0},
        {"5---", 3, 1, sd1th, 0, 0, 0, 0},
        {"5_.", 2, 1, sd8thDot, 0, 0, 0, 0},
        {"[135]_", 5, 3, sd8th, 0, 0, 0, 0},
        {"[1#35]", 5, 3, sdNone, 0, 0, 0, 0},
        {"(1", 1, 1, sdNone, 1, 0, 0, 0},
        {"((1", 2, 1, sdNone, 2, 0, 0, 0},
        {"{(3}1", 4, 1, sdNone, 1, 0, 0, 0},
        {"1))", 2, 1, sdNone, 0, 2, 0, 0},
        {"5-)", 2, 1, sd2th, 0, 1, 0, 0},
        {"5){C:1}", 6, 1, sdNone, 0, 1, 0, 0},
        {"5{C:1})", 6, 1, sdNone, 0, 1, 0, 0},
        {"{DunYin,ZhongYin}5", 17, 1, sdNone, 0, 0, 0, 2},
        {"{dunyin, Foo}5", 13, 1, sdNone, 0, 0, 0, 1},
        {"5{DunYin}", 0, 1, sdNone, 0, 0, 0, 0},    // the group after the pitch is not the note's
        {"{12}3", 4, 1, sdNone, 0, 0, 2, 0},
        {"{12;4}3", 6, 1, sdNone, 0, 0, 2, 0},
        {"({12}{ZhongYin}3_)", 17, 1, sd8th, 1, 1, 2, 1},
        {"{q y}1", 5, 1, sdNone, 0, 0, 0, 0},       // an unknown group before the pitch is skipped
        {"{}1", 2, 1, sdNone, 0, 0, 0, 0},
        {"5{}6", 0, 1, sdNone, 0, 0, 0, 0},
        {"3/4", 0, 1, sdNone, 0, 0, 0, 0},
        {"1(2", 0, 1, sdNone, 0, 0, 0, 0},
        {"1|", 0, 1, sdNone, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text.toStdString());
        const NoteRead r = ReadNote(c.text);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.end, c.end);
        EXPECT_EQ(r.rec.Header.aType, pitNote);
        // Create2 takes the first and last index, unlike the constructor, which takes a length:
        // for 5- it is (0, 1) and covers two characters.
        EXPECT_EQ(r.rec.Header.ABCTextRange, R::Create2(0, c.end));
        EXPECT_EQ(r.rec.Pitches.Value.size(), c.pitches);
        EXPECT_EQ(r.rec.Duration.Value, c.d);
        EXPECT_EQ(r.rec.ArcStartings.Value.size(), c.arcStarts);
        EXPECT_EQ(r.rec.ArcEndings.Value, c.arcEnds);
        EXPECT_EQ(r.rec.Grace.Value.size(), c.graces);
        EXPECT_EQ(r.rec.Articulations.Value.size(), c.articulations);
    }
}

TEST(NoteTokenTest, NotesThatDoNotRead)
{
    // Stopping early is not always allowed for a whole note. The duration reader accepts _- and
    // leaves the dash, but 5_- is refused altogether, as is an unclosed group after the pitch. An
    // empty group at the end also spoils the note, so 5{} fails although 5{}6 reads as a plain 5.
    for (const QString s : {"5_-", "5)-", "5-_", "5.-", "#", "'1", "-", ")1", "8", "9", "(", "((", "{12}",
                            "{DunYin}", "5{}", "5{C:1}{}", "[", "[]1", "[q]", "{12", "5{C:1", "(q", "_5", "{(3}"})
    {
        SCOPED_TRACE(s.toStdString());
        const NoteRead r = ReadNote(s);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.end, -1);
        // The record must show the refusal by itself, for code that looks at it without the
        // returned flag.
        EXPECT_FALSE(r.rec.IsValid());
    }
}

// Each arc start of a run gets its depth once the run is read: the last one 0, the first
// one the run's length less one.
TEST(NoteTokenTest, ArcStartRunDepths)
{
    struct Case { QString text; int count; int end; };
    // A plain bracket and a braced group each count as one start. In (({(3}((5 the group fills
    // characters 2 to 5, so there are five starts ending at 7, with depths 4, 3, 2, 1, 0. A group
    // of another kind ends the run, so the bracket after {C:1} is not counted. The row of 500
    // brackets shows that depth is not limited the way octaves are.
    const Case cases[] = {
        {"(", 1, 0},
        {"((((5", 4, 3},
        {"(({(3}((5", 5, 7},
        {"{(3:2}(", 2, 6},
        {"((x", 2, 1},
        {"(({C:1}(", 2, 1},
        {QString(500, QLatin1Char('(')) + QStringLiteral("1"), 500, 499},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text.left(20).toStdString());
        TZvk4ABCArcStartingsInfoItems items;
        int end = -1;
        // This reader handles the run alone and does not ask for a pitch after it, so a single
        // bracket succeeds here although ReadNote refuses it.
        ASSERT_TRUE(ABC_SymbolNote_ParseArcStartings(c.text, R(0, int(c.text.size())), items, end));
        EXPECT_EQ(end, c.end);
        ASSERT_EQ(items.size(), c.count);
        for (int i = 0; i < c.count; ++i)
            EXPECT_EQ(items[i].Depth, c.count - 1 - i) << "item " << i;
        EXPECT_EQ(items.last().TextRange.GetEndIndex(), c.end);
    }
}

TEST(NoteTokenTest, ComponentTokensInReadingOrder)
{
    // Holds one of every component a note can have in this test, so both the order of the tokens
    // and their exact ranges can be checked from a single reading.
    const QString s = QStringLiteral("({(3:2,1.50,1}{DunYin}{1}#5'_){C:1.2,All,Connect}");
    const NoteRead r = ReadNote(s);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.end, s.size() - 1);

    struct Token { TZvk4ABCTokenType type; QString text; };
    const Token expected[] = {
        {ttNote_ArcStartings, "({(3:2,1.50,1}"}, {ttNote_Articulations, "{DunYin}"}, {ttNote_Grace, "{1}"},
        {ttNote_Pitches, "#5'"}, {ttNote_Duration, "_"}, {ttNote_ArcEndings, ")"},
        {ttControlOptions, "{C:1.2,All,Connect}"},
    };
    const TZvk4ABCTokenItems& items = r.rec.Header.TokenItems;
    // The size has to match before the loop, which indexes the expected list by the position in
    // items.
    ASSERT_EQ(items.size(), std::size(expected));
    for (int i = 0; i < items.size(); ++i)
    {
        EXPECT_EQ(items[i].aType, expected[i].type);
        EXPECT_EQ(s.mid(items[i].ABCTextRange.StartIndex, items[i].ABCTextRange.Length), expected[i].text);
    }
    EXPECT_EQ(r.rec.Pitches.Header.aType, pitNote_Pithces);
    // The range is kept twice, in the component's own header and in the note's token list, and the
    // two must agree.
    EXPECT_EQ(r.rec.Duration.Header.ABCTextRange, ABC_TokenItems_GetRange(items, ttNote_Duration));

    // The arc written last (nearest the pitch) has depth 0.
    const auto& arcs = r.rec.ArcStartings.Value;
    ASSERT_EQ(arcs.size(), 2);
    EXPECT_EQ(arcs[0].Depth, 1);
    EXPECT_EQ(arcs[0].TextRange, R(0, 1));
    EXPECT_EQ(arcs[1].Depth, 0);
    EXPECT_EQ(arcs[1].ABCInfo.TupletNumber, 3);
    EXPECT_EQ(arcs[1].ABCInfo.Duration, 2);
    EXPECT_FLOAT_EQ(arcs[1].ABCInfo.ExtraVertOffsetCoef, 1.5f);
    EXPECT_EQ(arcs[1].ABCInfo.ArrowStyle, aasArrow);
    EXPECT_EQ(r.rec.Articulations.Value[0].Articulation, mfsaDunYin);
    // The range covers the name without its braces: the arc starts take characters 0 to 13, the
    // brace is 14, and DunYin fills 15 to 20.
    EXPECT_EQ(r.rec.Articulations.Value[0].TextRange, R(15, 6));
    EXPECT_FLOAT_EQ(r.rec.ControlOptions.Value.AWCoef.AWCoef, 1.2f);
    // The word All means everything is shown, so no hide level is set.
    EXPECT_TRUE(r.rec.ControlOptions.Value.HideLevel.IsNone());
    EXPECT_EQ(r.rec.ControlOptions.Value.UnderlineConnectType, ulctAlwaysConnect);
}

TEST(NoteTokenTest, ReadingWithinALargerText)
{
    // The range bounds the reading: the note ends at the range end, not at the text end.
    const QString s = QStringLiteral("xx5-6");
    TrecZvk4ABCParseInfo_Note rec;
    int end = -1;
    ASSERT_TRUE(ABC_SymbolNote_ParseNote(s, R(2, 2), rec, end));
    EXPECT_EQ(end, 3);
    EXPECT_EQ(rec.Header.ABCTextRange, R(2, 2));
    EXPECT_EQ(rec.Duration.Value, sd2th);
    // An empty range is refused even though a note starts at that place.
    EXPECT_FALSE(ABC_SymbolNote_ParseNote(s, R(2, 0), rec, end));
    // The 6 at index 4 would read, but the range asks for index 5 too and the text has only five
    // characters. Such a range is refused, not cut to fit.
    EXPECT_FALSE(ABC_SymbolNote_ParseNote(s, R(4, 2), rec, end));
}

TEST(NoteTokenTest, ArcInformationGroups)
{
    struct Case { QString inside; bool ok; int tuplet; int duration; float offset; TZvk4ArcArrowStyle arrow; };
    // The texts are the insides of groups, without braces: a bracket, then tuplet number with an
    // optional :duration, offset and arrow style. The tuplet part must be well formed, so (3: is
    // refused. A later field that does not read only ends the reading, and what came before is
    // kept: (3,1.0,9 still has its offset of 1.
    const Case cases[] = {
        {"(", true, 0, 0, 0.0f, aasNone},
        {"(3", true, 3, 0, 0.0f, aasNone},
        {"(3:2", true, 3, 2, 0.0f, aasNone},
        {"(3,1.25", true, 3, 0, 1.25f, aasNone},
        {"(,-0.50", true, 0, 0, -0.5f, aasNone},
        {"(0,0,5", true, 0, 0, 0.0f, aasHide},
        {"(3,x,1", true, 3, 0, 0.0f, aasNone},    // a bad offset stops the reading
        {"(3,1.0,9", true, 3, 0, 1.0f, aasNone},  // no such arrow style
        {"(x", false, 0, 0, 0.0f, aasNone},
        {"(3:", false, 0, 0, 0.0f, aasNone},
        {"3", false, 0, 0, 0.0f, aasNone},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.inside.toStdString());
        TrecZvk4ArcABCInfo info;
        int end = -1;
        ASSERT_EQ(ABC_SymbolNote_ParseArcABCInfo(c.inside, Whole(c.inside), info, end), c.ok);
        if (!c.ok)
            continue;
        EXPECT_EQ(info.TupletNumber, c.tuplet);
        EXPECT_EQ(info.Duration, c.duration);
        EXPECT_FLOAT_EQ(info.ExtraVertOffsetCoef, c.offset);
        EXPECT_EQ(info.ArrowStyle, c.arrow);
    }
}

TEST(NoteTokenTest, BraceGroupKinds)
{
    struct Case { QString text; TZvk4NoteBraceGroupKind kind; int end; };
    // The kind is decided by whether the content reads, not by its first character: {(x} opens
    // like arc information and {C:-1} like control options, yet both are nbgkOther. The end is the
    // index of the matching brace, with nested ones counted, so {{1}}x ends at 4 and not at 3.
    // Only an unclosed group gives -1.
    const Case cases[] = {
        {"{12", nbgkUnmatched, -1},     {"{}", nbgkEmpty, 1},           {"{(3}", nbgkArcInfo, 3},
        {"{(}", nbgkArcInfo, 2},        {"{#1b2}", nbgkGrace, 5},       {"{BoYin2}", nbgkArticulations, 7},
        {"{C:1.5,None}", nbgkControlOptions, 11}, {"{c:0}", nbgkControlOptions, 4},
        {"{C:-1}", nbgkOther, 5},       {"{abc}", nbgkOther, 4},         {"{(x}", nbgkOther, 3},
        {"{{1}}x", nbgkOther, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text.toStdString());
        int end = 99;
        EXPECT_EQ(ABC_SymbolNote_ClassifyBraceGroup(c.text, Whole(c.text), end), c.kind);
        EXPECT_EQ(end, c.end);
    }
}

TEST(NoteTokenTest, GracePitchesWithSecondRun)
{
    // The semicolon separates the two runs, and the end covers both of them.
    const QString s = QStringLiteral("1#2;5d");
    TZvk4PitchArray first;
    TZvk4PitchArray second;
    int end = -1;
    ASSERT_TRUE(ABC_SymbolNote_ParseGracePitches(s, Whole(s), first, second, end));
    EXPECT_EQ(end, 5);
    ASSERT_EQ(first.size(), 2);
    EXPECT_EQ(first[1].Accidental, ssSharp);
    ASSERT_EQ(second.size(), 1);
    EXPECT_EQ(int(second[0].Octave), -1);

    // The first run may not be empty, so a semicolon cannot come first.
    const QString leading = QStringLiteral(";1");
    EXPECT_FALSE(ABC_SymbolNote_ParseGracePitches(leading, Whole(leading), first, second, end));
}

TEST(NoteTokenTest, PureNoteOfATextElement)
{
    struct Case { QString text; bool ok; TZvk4Digit digit; TZvk4Duration d; int end; };
    const Case cases[] = {
        {"5", true, Digit5, sdNone, 0},  {"5--x", true, Digit5, sd2thDot, 2},
        {"#1_", true, Digit1, sd8th, 2}, {"x", true, DigitDrum, sdNone, 0}, {"-5", false, Digit1, sdNone, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text.toStdString());
        TrecZvk4MusicPureNote n;
        // A leftover value that no row expects: the text 5 has no marks and must set the duration
        // to sdNone, not leave it alone.
        n.Duration = sd1th;
        int end = 99;
        ASSERT_EQ(ABC_SymbolNote_ParsePureNote(c.text, Whole(c.text), n, end), c.ok);
        EXPECT_EQ(end, c.end);
        if (!c.ok)
            continue;
        EXPECT_EQ(n.Pitch.Digit, c.digit);
        EXPECT_EQ(n.Duration, c.d);

        // The second overload fills the record that wraps a MusicNote. It gets the same leftover
        // duration and must give the same pitch and duration as the first.
        TrecZvk4PureNote pure;
        pure.SetDuration(sd1th);
        ASSERT_TRUE(ABC_SymbolNote_ParsePureNote(c.text, Whole(c.text), pure, end));
        EXPECT_EQ(pure.MusicNote.Pitch.Digit, c.digit);
        EXPECT_EQ(pure.MusicNote.Duration, c.d);
    }
}

TEST(NoteTokenTest, TypedDrumText)
{
    QStringList names;
    QList<TrecZvk4DrumPitch> drums;
    QString normalized;
    // Each character outside braces is a drum of its own, while a group is one drum with its
    // spaces removed. The normalized text puts X before each drum and a space after it, the last
    // one included.
    const QString s = QStringLiteral(QT_UNICODE_LITERAL("\u4E00 {ab c}\u4E8C"));
    ASSERT_TRUE(ABC_SymbolNote_ParseDrumText(s, names, drums, normalized));
    EXPECT_EQ(names, QStringList({QStringLiteral("\u4E00"), QStringLiteral("abc"), QStringLiteral("\u4E8C")}));
    ASSERT_EQ(drums.size(), 3);
    EXPECT_FALSE(drums[0].bUseCoreFont);
    EXPECT_EQ(normalized, QStringLiteral("X\u4E00 X{abc} X\u4E8C "));

    // The three outputs still hold the drums of the call above, so this also checks that a refusal
    // clears the names and the normalized text.
    EXPECT_FALSE(ABC_SymbolNote_ParseDrumText(QStringLiteral("   "), names, drums, normalized));
    EXPECT_TRUE(names.isEmpty());
    EXPECT_TRUE(normalized.isEmpty());
}

TEST(NoteTokenTest, NoteSymbolRecordFromText)
{
    TrecZvk4SymbolNote rec;
    // Reading stops at the space, and the rest of the text does not make it fail. The chord 5 b3 1
    // is sorted to 1 b3 5, each accidental moving with its digit, and is written back in that
    // order.
    ASSERT_TRUE(ABC_SymbolNote_TextToSymbolRec(QStringLiteral("{2d1}[5b31]_{C:0,Note} x"), rec));
    EXPECT_TRUE(rec.IsChord());
    const QList<TrecZvk4Pitch> pitches = rec.GetPitches();
    ASSERT_EQ(pitches.size(), 3);
    EXPECT_EQ(pitches[0].Digit, Digit1); // sorted, lowest first
    EXPECT_EQ(pitches[1].Digit, Digit3);
    EXPECT_EQ(pitches[1].Accidental, ssFlat);
    EXPECT_EQ(pitches[2].Digit, Digit5);
    EXPECT_EQ(rec.GetMainNotePitch().Digit, Digit1);
    EXPECT_EQ(rec.GetDuration(), sd8th);
    ASSERT_EQ(rec.GetGracePitches().size(), 2);
    EXPECT_EQ(int(rec.GetGracePitches()[0].Octave), -1); // graces keep their written order
    EXPECT_EQ(rec.GetGracePitches()[1].Digit, Digit1);
    EXPECT_EQ(rec.ControlOptions.HideLevel.ToInteger(), 512);
    EXPECT_EQ(rec.ToABCText(), QStringLiteral("{2d1}[1b35]_{C:0,Note}"));

    // The record still holds the chord from above, so a false IsChord also shows that reading
    // replaces the old pitches.
    ASSERT_TRUE(ABC_SymbolNote_TextToSymbolRec(QStringLiteral("5"), rec));
    EXPECT_FALSE(rec.IsChord());
    EXPECT_EQ(rec.MainNote.MusicNote.Duration, sdNone); // no marks: not turned into a quarter here
    // The quarter is supplied when asked for, while the stored value stays sdNone, so the text can
    // be told from one with marks.
    EXPECT_EQ(rec.GetDuration(), sd4th);

    EXPECT_FALSE(ABC_SymbolNote_TextToSymbolRec(QStringLiteral("-5"), rec));
    EXPECT_FALSE(ABC_SymbolNote_TextToSymbolRec(QString(), rec));
}

} // namespace
