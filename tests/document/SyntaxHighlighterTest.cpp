/*
 * Checks the colour, weight and font the editor reports for characters of an ABC document once it
 * is marked compiled, and when that look is dropped or cut short. A test gives the text to a
 * TQXABCSynRichEdit, calls SetCompiled(true), reads the text back and searches it for tokens.
 * ExpectLooks turns a token and an offset into a position, and LookAt reads the format there.
 * Editors are local to a test or a loop pass, so no state passes between cases. The later tests
 * cover the reset, the limits on lines and colourings, and an edit made after colouring.
 */
#include "document/TQXABCSynRichEdit.h"
#include "document/TrecZvk4ABCTextReplaceItem.h"
#include "document/TZvk4ABCSyntaxHighlighter.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

// GoogleTest prints a std::string as readable text when a check fails, which it does not do for a
// bare QString.
std::string S(const QString& s)
{
    return s.toStdString();
}

// Ends in a carriage return, so the first section name appended to it starts a line of its own.
const QString cHeader =
    QStringLiteral("// ************** ZVK-ABC File Ver 1.0 (for SoVerse v7.30d) **************(SoVerse v5)\r");

QString SampleDoc()
{
    return cHeader + QStringLiteral(".Fonts\rLyric = Arial, 4.5, [B]\r.Voice\rV: 5_ 6 |\r.Words\r");
}

// A document of ALines lines, its voice a note per line.
QString LongDoc(int ALines)
{
    // The header and ".Voice" are the first two lines, so the loop starts at 2: ALines = 1000 adds
    // 998 notes. An ALines below 2 still gives these two lines.
    QString text = cHeader + QStringLiteral(".Voice\r");
    for (int i = 2; i < ALines; ++i)
        text += QStringLiteral("5 \r");
    return text;
}

struct Look
{
    QColor Color;
    bool Bold;
    bool Italic;
};

// Bold means exactly QFont::Bold; any other weight, or none set, reads as not bold.
Look LookAt(const TQXABCSynRichEdit& AEdit, int APos)
{
    const QTextCharFormat f = AEdit.GetCharFormatAt(APos);
    return {f.foreground().color(), f.fontWeight() == QFont::Bold, f.fontItalic()};
}

const QColor cBlack(0, 0, 0), cSilver(192, 192, 192), cNavy(0, 0, 128), cFuchsia(255, 0, 255), cBlue(0, 0, 255),
    cSkyBlue(166, 202, 240), cGreen(0, 128, 0), cMaroon(128, 0, 0);

// The character Offset past the first Find of the text is drawn in Color, bold or not, upright
// and in the editor's font.
struct LookCase
{
    // UTF-8, and the first match in the whole text counts. A token that occurs earlier too needs a
    // longer string, as "False, $" picks the last of two False fields.
    const char* Find;
    // Counted in QString characters, not in UTF-8 bytes, and may reach past the end of Find.
    int Offset;
    QColor Color;
    bool Bold;
};

void ExpectLooks(const TQXABCSynRichEdit& AEdit, const QString& AText, std::initializer_list<LookCase> ACases)
{
    for (const LookCase& c : ACases)
    {
        const int pos = int(AText.indexOf(QString::fromUtf8(c.Find))) + c.Offset;
        // A missing token gives -1 + Offset, which is below Offset for every case. ASSERT leaves
        // this helper, so the remaining cases of the list are skipped while the calling test goes
        // on.
        ASSERT_GE(pos, c.Offset) << c.Find;
        const Look look = LookAt(AEdit, pos);
        EXPECT_EQ(look.Color, c.Color) << c.Find << "+" << c.Offset << ": " << S(look.Color.name());
        EXPECT_EQ(look.Bold, c.Bold) << c.Find << "+" << c.Offset;
        EXPECT_FALSE(look.Italic) << c.Find;
        // value(0) yields an empty string when no family is set, so a missing font fails the
        // comparison instead of reading past the list.
        EXPECT_EQ(S(AEdit.GetCharFormatAt(pos).fontFamilies().toStringList().value(0)), "Courier New");
    }
}

TEST(SyntaxHighlighterTest, SampleTokensGetTheirColours)
{
    TQXABCSynRichEdit edit;
    edit.SetLinesText(SampleDoc());
    edit.SetCompiled(true);
    // Positions are searched in the text the editor holds, because GetCharFormatAt is asked about
    // that text and not about the string passed in.
    const QString text = edit.GetLinesText();

    // Neighbouring characters can differ: in "5_ 6" offset 0 is the note in bold blue, 1 the
    // underscore in sky blue and 2 the space in silver.
    ExpectLooks(edit, text, {
        {".Fonts", 0, cNavy, true},       {"Lyric =", 0, cFuchsia, false}, {"Arial", 0, cBlue, false},
        {"4.5", 0, cBlue, true},          {"[B]", 1, cBlack, false},       {".Voice", 0, cNavy, true},
        {"5_ 6", 0, cBlue, true},         {"5_ 6", 1, cSkyBlue, true},     {"5_ 6", 2, cSilver, false},
        {"6 |", 0, cBlue, true},          {"V: 5", 0, cFuchsia, false},    {".Words", 0, cNavy, true},
        {"// *****", 0, cSilver, false},
    });

    // The colours reach the text layout of the line.
    const QTextBlock voice = edit.Document()->findBlock(int(text.indexOf(QStringLiteral("V: 5_"))));
    // QTextLayout keeps its formats apart from the document's own character formats, so the
    // answers of GetCharFormatAt alone would not show that the line is drawn in colour.
    EXPECT_FALSE(voice.layout()->formats().isEmpty());
}

TEST(SyntaxHighlighterTest, TitleAndPageTokensGetTheirColours)
{
    TQXABCSynRichEdit edit;
    edit.SetLinesText(cHeader + QStringLiteral(".Title\rTitle = Little star\r"
                                               "LinePos = 1, 2, 3, 4, 5, 6, 7\r"
                                               ".Voice\rV: 5 |\r.Page\r"
                                               "Memo@1,20,30 = 100.0, Memo1, AlignLeft, False, Hello\r"
                                               "QRCode@2,10,10 = 22.0, True, $FF000000, link\r"));
    edit.SetCompiled(true);
    const QString text = edit.GetLinesText();

    // "Title =" skips the section line, where a line break follows the word, and finds the item;
    // its offset 5 is the space before the equals sign. "4, 5" falls inside the LinePos numbers.
    ExpectLooks(edit, text, {
        {".Title", 0, cNavy, true},     {"Title =", 0, cFuchsia, false},  {"Title =", 5, cSilver, false},
        {"Little", 0, cGreen, true},    {"star", 3, cGreen, true},        {"LinePos", 0, cFuchsia, false},
        {"4, 5", 0, cGreen, false},     {".Page", 0, cNavy, true},        {"Memo@", 0, cFuchsia, false},
        {"@1,20", 0, cGreen, true},     {"100.0", 0, cBlue, false},       {"Memo1", 0, cFuchsia, false},
        {"AlignLeft", 0, cBlue, false}, {"Hello", 0, cMaroon, false},     {"QRCode@", 0, cFuchsia, false},
        {"22.0", 0, cBlue, false},      {"link", 0, cMaroon, false},      {"@2,10", 0, cGreen, true},
    });
}

TEST(SyntaxHighlighterTest, WordsTokensGetTheirColours)
{
    TQXABCSynRichEdit edit;
    edit.SetLinesText(cHeader + QStringLiteral(".Voice\rV: 5 6 5 6 |\r.Words\r春 雨\r"
                                               "W2(True)@1,1:你/好 {[春_]}||\r风\r"));
    edit.SetCompiled(true);
    const QString text = edit.GetLinesText();

    const QColor cPurple(128, 0, 128);
    // Offsets past the token reach what follows it: "W2(True)" + 12 is the colon after "@1,1", and
    // "{[春_]}" + 6 and + 7 are the two bars. A Chinese character here counts as one, so "春 雨" + 2
    // is the second word.
    ExpectLooks(edit, text, {
        {".Words", 0, cNavy, true},       {".Words", 5, cNavy, true},     {"春 雨", 0, cGreen, false},
        {"春 雨", 1, cSilver, false},     {"春 雨", 2, cGreen, false},     {"W2(True)", 0, cFuchsia, false},
        {"W2(True)", 12, cFuchsia, false}, {"你/", 0, cGreen, false},     {"你/", 1, cPurple, false},
        {"好 {", 0, cGreen, false},       {"好 {", 1, cSilver, false},    {"{[春_]}", 0, cGreen, false},
        {"{[春_]}", 4, cGreen, false},    {"{[春_]}", 6, cPurple, false}, {"{[春_]}", 7, cPurple, false},
        {"风", 0, cGreen, false},
    });
}

TEST(SyntaxHighlighterTest, AttachmentsTokensGetTheirColours)
{
    TQXABCSynRichEdit edit;
    edit.SetLinesText(cHeader + QStringLiteral(".Voice\rV: 5 6 5 6 |\r.Attachments\r"
                                               "Branch@1,2(0.00,-2.70) = True, 4, 4, 0.000, {1 2 3}, {la}, {}, [UD], "
                                               "False, SubStyleZip, Lyric, $FF000000, True, PlayModeAuto, -1, False\r"
                                               "Arc@1,1(0.00,-1.60) = Full, 0, 10\r"));
    edit.SetCompiled(true);
    const QString text = edit.GetLinesText();

    const QColor cPurple(128, 0, 128);
    // Offset 6 of "{1 2 3}" is the closing brace, which shares the colour of the numbers inside.
    // "10\r" takes in the line break to pin the last field of the Arc line.
    ExpectLooks(edit, text, {
        {".Attachments", 0, cNavy, true}, {"Branch@", 0, cFuchsia, false}, {"@1,2", 0, cGreen, true},
        {"(0.00,-2.70)", 0, cBlue, true}, {"True, 4", 0, cBlue, false},    {"4, 0.000", 0, cBlue, false},
        {"{1 2 3}", 0, cBlue, false},     {"{1 2 3}", 6, cBlue, false},    {"{la}", 1, cBlue, false},
        {"[UD]", 0, cPurple, false},      {"SubStyleZip", 0, cBlue, false}, {"Lyric,", 0, cFuchsia, false},
        {"$FF000000", 0, cGreen, false},  {"PlayModeAuto", 0, cGreen, false}, {"Full", 0, cBlue, true},
        {"10\r", 0, cBlue, false},
    });
}

TEST(SyntaxHighlighterTest, AttachmentItemsOfEveryKindGetTheirColours)
{
    const QColor cPurple(128, 0, 128);
    struct Case
    {
        const char* Line;
        // The list does not own its elements. They live as long as Cases because the braces are
        // written directly in its initialiser; a list copied out of a shorter-lived Case would
        // dangle.
        std::initializer_list<LookCase> Looks;
    };
    // Many offsets point at the last character of a token, such as 10 in "AttachText1" or 4 in
    // "15.00", so a colouring that stops early is caught. "True\r" and "False\r" match the field
    // that ends the line, through the break appended below.
    const Case Cases[] = {
        {"Text@1,1(0.00,-2.50) = AttachText1, rit., {1.20, 1.00}, [U], $FF000000, True, False, DrawOrderTop",
         {{"Text@", 0, cFuchsia, false}, {"AttachText1", 10, cFuchsia, false}, {"rit.", 3, cGreen, false},
          {"1.20", 0, cBlue, false}, {"[U]", 0, cPurple, false}, {"$FF000000", 8, cGreen, false},
          {"DrawOrderTop", 0, cBlue, false}}},
        {"Dynamic@2,1(0.50,-2.50) = 15.00, True, False, False, $FF000000, True",
         {{"Dynamic@", 6, cFuchsia, false}, {"@2,1", 3, cGreen, true}, {"(0.50", 0, cBlue, true},
          {"15.00", 4, cBlue, false}, {"True, False", 0, cBlue, true}, {"False, $", 0, cBlue, true},
          {"$FF000000", 0, cGreen, false}}},
        // The whole keyword, not only its "DS1".
        {"Often@2,2(0.00,-1.70) = DS123, {1.50, 1.00}, [UD], $FF000000, True",
         {{"Often@", 0, cFuchsia, false}, {"DS123", 4, cFuchsia, false}, {"1.50", 0, cBlue, false},
          {"[UD]", 0, cPurple, false}, {"True\r", 0, cGreen, false}}},
        {"FangZi@1,2(0.00,-2.89) = Right,30.00,2.,True,False,$FF000000,True",
         {{"FangZi@", 5, cFuchsia, false}, {"Right", 4, cBlue, true}, {"30.00", 0, cBlue, false},
          {"2.,", 1, cGreen, false}, {"True,F", 0, cBlue, true}, {"False,$", 0, cBlue, true}}},
        {"Extend@2,1(0.00,-2.50) = {{\\xF0D4}}, {1.20, 1.00}, [UD], $FF102030, False",
         {{"Extend@", 0, cFuchsia, false}, {"{{", 0, cGreen, false}, {"}}", 1, cGreen, false},
          {"1.20", 0, cBlue, false}, {"[UD]", 0, cPurple, false}, {"False\r", 0, cGreen, false}}},
        {"Brace@1,2(-1.50,-0.50) = HuaKuoHao, Left, 12.5, [R]",
         {{"HuaKuoHao", 0, cGreen, false}, {"Left", 0, cGreen, false}, {"12.5", 0, cBlue, false},
          {"[R]", 0, cPurple, false}}},
        // A line that is no item keeps the base colour.
        {"Often@2,2(0.00,-1.70) = DS123", {{"DS123", 0, cSilver, false}, {"Often@", 0, cSilver, false}}},
    };
    for (const Case& c : Cases)
    {
        SCOPED_TRACE(c.Line);
        // A new editor per line keeps colours of the previous item from satisfying the checks of
        // this one.
        TQXABCSynRichEdit edit;
        edit.SetLinesText(cHeader + QStringLiteral(".Voice\rV: 5 6 5 6 |\r.Attachments\r") +
                          QString::fromLatin1(c.Line) + QStringLiteral("\r"));
        edit.SetCompiled(true);
        const QString text = edit.GetLinesText();
        ExpectLooks(edit, text, c.Looks);
    }
}

TEST(SyntaxHighlighterTest, ResetShowsThePlainLook)
{
    TQXABCSynRichEdit edit;
    edit.bABCMode = true;
    edit.SetLinesText(SampleDoc());
    edit.SetCompiled(true);
    // The text has to be coloured first; without the step before, the plain look would prove
    // nothing about the reset.
    edit.SetCompiled(false);
    const QString text = edit.GetLinesText();
    // The header, a note and a section name are silver, blue and navy while compiled, so black at
    // these places shows that the colours were taken back.
    for (int pos : {0, int(text.indexOf(QStringLiteral("5_"))), int(text.indexOf(QStringLiteral(".Fonts")))})
    {
        const QTextCharFormat f = edit.GetCharFormatAt(pos);
        EXPECT_EQ(f.foreground().color(), cBlack) << pos;
        EXPECT_NE(f.fontWeight(), QFont::Bold) << pos;
        EXPECT_EQ(S(f.fontFamilies().toStringList().value(0)), "Courier New");
        EXPECT_DOUBLE_EQ(f.fontPointSize(), 14.0);
    }
    // Goes through every line, since formats left in a layout would still be drawn even where
    // GetCharFormatAt reports the plain look.
    for (QTextBlock b = edit.Document()->begin(); b.isValid(); b = b.next())
        EXPECT_TRUE(b.layout()->formats().isEmpty()) << S(b.text());
}

TEST(SyntaxHighlighterTest, LongTextStaysPlainUnlessNoLimit)
{
    struct Case
    {
        int Lines;
        bool NoLimit;
        bool Coloured;
    };
    // The boundary from both sides: 1000 lines are still coloured, 1001 are not, and the same 1001
    // are once the limit is lifted.
    const Case cases[] = {
        {1000, false, true},
        {1001, false, false},
        {1001, true, true},
    };
    for (const Case& c : cases)
    {
        TQXABCSynRichEdit edit;
        edit.SetLinesText(LongDoc(c.Lines));
        // Makes sure the text really sits on the boundary. The break that ends the last line does
        // not count as the start of another.
        ASSERT_EQ(edit.GetLineCount(), c.Lines);
        edit.SetSyntaxHighligtNoLimit(c.NoLimit);
        edit.SetCompiled(true);
        // Holds for the uncoloured case too: a text too long for colours still becomes read-only
        // when compiled.
        EXPECT_TRUE(edit.ReadOnly());

        const QString text = edit.GetLinesText();
        // The last note and the section name near the start are both checked, so colouring that
        // covers just one end of the text fails.
        const int lastNote = int(text.lastIndexOf(QStringLiteral("5 ")));
        const Look note = LookAt(edit, lastNote);
        const Look space = LookAt(edit, lastNote + 1);
        const Look name = LookAt(edit, int(text.indexOf(QStringLiteral(".Voice"))));
        if (c.Coloured)
        {
            EXPECT_EQ(note.Color, cBlue) << c.Lines;
            EXPECT_TRUE(note.Bold) << c.Lines;
            EXPECT_EQ(space.Color, cSilver) << c.Lines;
            EXPECT_EQ(name.Color, cNavy) << c.Lines;
        }
        else
        {
            for (const Look& l : {note, space, name})
            {
                EXPECT_EQ(l.Color, cBlack) << c.Lines;
                EXPECT_FALSE(l.Bold) << c.Lines;
            }
        }
    }
}

TEST(SyntaxHighlighterTest, ColouringsBeyondTheLimitAreCountedButNotShown)
{
    // 999 lines of 11 notes: over 10,000 colourings in under 1,000 lines.
    QString text = cHeader + QStringLiteral(".Voice\r");
    // 998 lines of 11 notes make 10,978 notes. With the header and ".Voice" the text has 1000
    // lines, which is still within the line limit, so what cuts the colours here is the number of
    // colourings.
    for (int i = 0; i < 998; ++i)
        text += QStringLiteral("5 5 5 5 5 5 5 5 5 5 5\r");
    for (bool noLimit : {false, true})
    {
        TQXABCSynRichEdit edit;
        edit.SetLinesText(text);
        edit.SetSyntaxHighligtNoLimit(noLimit);
        edit.SetCompiled(true);
        // Expected with and without the limit: the counter keeps running after colours stop being
        // shown.
        EXPECT_GT(edit.FCallCountForSetColorAndStyle, 10000);
        const QString t = edit.GetLinesText();
        EXPECT_EQ(LookAt(edit, int(t.indexOf(QStringLiteral("5 ")))).Color, cBlue);
        // Past the limit a character keeps the silver base colour, unlike a text with too many
        // lines, which stays black. The last "5 " is the tenth note of the last line, as the
        // eleventh is followed by the break.
        EXPECT_EQ(LookAt(edit, int(t.lastIndexOf(QStringLiteral("5 ")))).Color, noLimit ? cBlue : cSilver);
    }
}

TEST(SyntaxHighlighterTest, ColoursFollowTheirCharactersUntilTheNextCompile)
{
    TQXABCSynRichEdit edit;
    edit.SetLinesText(SampleDoc());
    edit.SetCompiled(true);
    const int note = int(edit.GetLinesText().indexOf(QStringLiteral("5_")));

    TZvk4ABCTextReplaceItems items;
    items.resize(1);
    // An empty range at the start makes this an insertion. The four characters of "//x\r" move all
    // later text by 4, so the note is expected at note + 4 and its underscore at note + 5, with no
    // second SetCompiled.
    items[0].TextRange = TQXRange(0, 0);
    items[0].NewText = QStringLiteral("//x\r");
    edit.ReplaceText(items);
    EXPECT_EQ(LookAt(edit, note + 4).Color, cBlue);
    EXPECT_EQ(LookAt(edit, note + 5).Color, cSkyBlue);
}

} // namespace
