/*
 * Checks the items of the attachments section in both directions: a line is parsed into an item,
 * and an item is written back as a line. ReadItem drives most tests. It reads one string as one
 * item and returns success, the end index and the item. An item is a header, made of kind,
 * location and offset, followed by " = " and fields that depend on the kind, and the kinds differ
 * in how strictly they treat a field that cannot be read. The last tests cover default items and
 * the record that the edit dialog is opened with.
 */
#include "document/TZvk4ABCBuffer.h"
#include "document/TrecZvk4FormInfo_EditAttachments.h"
#include "document/TrecZvk4HorzLocation.h"
#include "document/ZvkABCSectionAttachments.h"
#include "symbols/TZvk4AttachmentsGroupItemArray_Often.h"
#include "symbols/ZvkABCFieldValues.h"
#include "abcscanner/ZvkABCEscapes.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

// Without a printer of its own a QString would show up in a failed check as something hard to
// read.
void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// The parse functions take a text and a range within it; this range covers the whole text.
TQXRange All(const QString& s)
{
    return TQXRange(0, int(s.size()));
}

// The end starts at -1, so a refused line that leaves or sets -1 can be told from one that was
// partly read.
struct ItemRead
{
    bool ok = false;
    int end = -1;
    TrecZvk4SectiontItemWithParseInfo_Attachments item;
};

ItemRead ReadItem(const QString& s)
{
    ItemRead r;
    r.ok = ABC_SectionAttachments_ParseItem(s, All(s), r.item, r.end);
    return r;
}

} // namespace

TEST(AttachmentsSectionTest, LocationsReadAndWriteBack)
{
    struct Case
    {
        const char* Text;
        bool Ok;
        TZvk4ABCHorzLocationType Type;
        int A;
        int B;
        const char* Written;
    };
    // A and B: barline and left flag, barline and note, basic index, or barlines and notes.
    const Case Cases[] = {
        {"@3L", true, hltAbsLocate_Barline, 2, 1, "@3L"},
        {"@3r", true, hltAbsLocate_Barline, 2, 0, "@3R"},
        {"@3", false, hltNone, 0, 0, ""},
        {"@0L", false, hltNone, 0, 0, ""},
        {"@3x", false, hltNone, 0, 0, ""},
        {"@1,1", true, hltAbsLocate_BarlineAndNote, 0, 0, "@1,1"},
        {"@4,2", true, hltAbsLocate_BarlineAndNote, 3, 1, "@4,2"},
        {"@1,0", false, hltNone, 0, 0, ""},
        {"@@5", true, hltAbsLocate_BasicIndex, 4, 0, "@@5"},
        {"@@0", false, hltNone, 0, 0, ""},
        {"||//", true, hltRelLocate_BarlineAndNote, 2, 2, "||//"},
        {"/|/", true, hltRelLocate_BarlineAndNote, 1, 2, "|//"},
        {"x@1,1", false, hltNone, 0, 0, ""},
    };
    for (const Case& c : Cases)
    {
        SCOPED_TRACE(c.Text);
        const QString s = QString::fromLatin1(c.Text);
        TrecZvk4HorzLocation L;
        int end = -1;
        ASSERT_EQ(ABC_ParseHorzLocation(s, All(s), L, end), c.Ok);
        // Checked before the early exit, because a refused text must also leave the type at
        // hltNone.
        EXPECT_EQ(L.aType, c.Type);
        if (!c.Ok)
            continue;
        // The end is the index of the last character read, not the one after it.
        EXPECT_EQ(end, s.size() - 1);
        switch (c.Type)
        {
        case hltAbsLocate_Barline:
            EXPECT_EQ(L.AbsLocate_Barline_MeasurePos, c.A);
            EXPECT_EQ(L.AbsLocate_Barline_bLeft, c.B == 1);
            break;
        case hltAbsLocate_BarlineAndNote:
            EXPECT_EQ(L.AbsLocate_BarlineAndNote_BarlinePos, c.A);
            EXPECT_EQ(L.AbsLocate_BarlineAndNote_NotePos, c.B);
            break;
        case hltAbsLocate_BasicIndex:
            EXPECT_EQ(L.AbsLocate_BasicIndex_BasicIndex, c.A);
            break;
        // In this table the relative form is the one accepted type that reaches this branch.
        default:
            EXPECT_EQ(L.RelLocate_BarlineAndNote_BarlinesCount, c.A);
            EXPECT_EQ(L.RelLocate_BarlineAndNote_NotesCount, c.B);
            break;
        }
        EXPECT_EQ(L.ToABCText(), QString::fromLatin1(c.Written));
    }
}

TEST(AttachmentsSectionTest, MeasurePositionKeepsItsFraction)
{
    const QString s = QStringLiteral("@2.50 rest");
    TrecZvk4HorzLocation L;
    int end = -1;
    ASSERT_TRUE(ABC_ParseHorzLocation(s, All(s), L, end));
    // Reading stops at the last digit, index 4, and leaves " rest" alone.
    EXPECT_EQ(end, 4);
    // Like the whole positions, this one is stored counted from 0: 2.50 - 1 = 1.5.
    EXPECT_FLOAT_EQ(L.AbsLocate_MeasurePos_MeasurePos, 1.5f);
    EXPECT_EQ(L.ToABCText(), QStringLiteral("@2.50"));
}

TEST(AttachmentsSectionTest, HeadersNeedKindLocationAndOffset)
{
    struct Case
    {
        const char* Text;
        bool Ok;
        int Kind = 0;
        float X = 0.0f;
        float Y = 0.0f;
    };
    // The kind is read in any case but must be a whole word, so "TextX" fails. Location and offset
    // are both required, and the blank in "Brace@1,1 (0,0)" is enough to refuse the header, since
    // its parts must touch.
    const Case Cases[] = {
        {"text@3,2(0.00,-2.50)", true, satitText, 0.0f, -2.5f},
        {"Brace@1,1(-1.50,-0.50)", true, satitBrace, -1.5f, -0.5f},
        {"ARC@@2(1,2)", true, satitArc, 1.0f, 2.0f},
        {"Text@3,2", false, 0, 0, 0},
        {"TextX@3,2(0.00,-2.50)", false, 0, 0, 0},
        {"Texts(0.00,-2.50)", false, 0, 0, 0},
        {"Brace@1,1 (0,0)", false, 0, 0, 0},
    };
    for (const Case& c : Cases)
    {
        SCOPED_TRACE(c.Text);
        const QString s = QString::fromLatin1(c.Text);
        TrecZvk4SectionItem_Attachments_Header H;
        TZvk4ABCTokenItems tokens;
        int end = -1;
        ASSERT_EQ(ABC_SectionAttachments_ParseHeader(s, All(s), H, end, tokens), c.Ok);
        if (!c.Ok)
        {
            // A refused header leaves no tokens behind, even where its first parts could be read.
            EXPECT_TRUE(tokens.isEmpty());
            continue;
        }
        EXPECT_EQ(H.aType, c.Kind);
        EXPECT_FLOAT_EQ(H.OffsetCoef.X, c.X);
        EXPECT_FLOAT_EQ(H.OffsetCoef.Y, c.Y);
        EXPECT_EQ(end, s.size() - 1);
        // The tokens come in text order, one for each part of the header, and the last one ends
        // where the header ends.
        ASSERT_EQ(tokens.size(), 3);
        EXPECT_EQ(tokens[0].aType, ttSectionItemName);
        EXPECT_EQ(tokens[1].aType, ttHorzLocation);
        EXPECT_EQ(tokens[2].aType, ttOffset);
        EXPECT_EQ(tokens[2].ABCTextRange.GetEndIndex(), s.size() - 1);
    }
}

TEST(AttachmentsSectionTest, BraceItems)
{
    struct Case
    {
        const char* Fields;
        bool Ok;
        TZvk4AttachBraceStyle Style = absZhiKuoHao;
        TZvk4AttachBraceDirection Direction = abdRight;
        float Length = 0.0f;
        std::uint8_t Ocupy = 0;
        float ExtraLine = 0.0f;
        bool AutoColor = true;
        int ExtraOptions = 0;
    };
    // The first four fields are required, and names are matched in any case. The occupied sides
    // are added up as bits: "[ud]" gives 3 and "[R]" gives 8. Unlike the arc items, a brace with
    // an unreadable fifth field is still accepted.
    const Case Cases[] = {
        {"ZhiKuoHao, Right, 15.0, []", true, absZhiKuoHao, abdRight, 15.0f, 0, 0.0f, true, 0},
        {"huakuohao2_hide, up, 20, [ud]", true, absHuaKuoHao2_Hide, abdUp, 20.0f, 3, 0.0f, true, 0},
        {"HuaKuoHao3, Left, 12.5, [R], 2.5, $FF112233, False, 131", true, absHuaKuoHao3, abdLeft, 12.5f, 8, 2.5f,
         false, 131},
        // A negative extra line is none.
        {"HuaKuoHao, Down, 10, [], -2", true, absHuaKuoHao, abdDown, 10.0f, 0, 0.0f, true, 0},
        // An unreadable extra line ends the reading: the later fields keep their defaults.
        {"HuaKuoHao, Down, 10, [], x, $FF112233, False, 3", true, absHuaKuoHao, abdDown, 10.0f, 0, 0.0f, true, 0},
        {"ZhiKuoHao, Right, 15.0", false},
        {"ZhiKuoHao, Right, 15.0, FalseFalse", false},
        {"ZhiKuoHao, Right, 15.0, [X]", false},
        {"ZhiKuoHaoX, Right, 15.0, []", false},
        {"ZhiKuoHao, Sideways, 15.0, []", false},
        {"ZhiKuoHao, Right, long, []", false},
    };
    for (const Case& c : Cases)
    {
        SCOPED_TRACE(c.Fields);
        const ItemRead r = ReadItem(QStringLiteral("Brace@1,1(-1.50,-0.50) = ") + QString::fromLatin1(c.Fields));
        ASSERT_EQ(r.ok, c.Ok);
        if (!c.Ok)
        {
            // A refused item must come back as invalid, with the end still -1, so that a half read
            // brace cannot be taken for a real one.
            EXPECT_TRUE(r.item.Value.IsInvalid());
            EXPECT_EQ(r.end, -1);
            continue;
        }
        const TrecZvk4SymbolAttachBrace& b = r.item.Value.Brace;
        EXPECT_TRUE(r.item.Value.IsBrace());
        EXPECT_EQ(b.Style, c.Style);
        EXPECT_EQ(b.Direction, c.Direction);
        EXPECT_FLOAT_EQ(b.BracketLength, c.Length);
        EXPECT_EQ(b.Ocupy.Value, c.Ocupy);
        EXPECT_FLOAT_EQ(b.Length_ExtraLine, c.ExtraLine);
        EXPECT_EQ(b.bAutoColor, c.AutoColor);
        EXPECT_EQ(b.ExtraOptions, c.ExtraOptions);
        EXPECT_EQ(r.item.ParseInfo.aType, pitSectionItem_Attachments);
    }
}

TEST(AttachmentsSectionTest, BraceItemWritesEveryFieldAndReadsBack)
{
    // The extra line of -1 is read as none and written as 0.00, so the first write differs from
    // the input. After that, reading and writing no longer change the text.
    const ItemRead r = ReadItem(QStringLiteral("Brace@2,1(-1.50,-0.50) = HuaKuoHao3, Left, 12.5, [DR], -1, $FF112233, False, 131"));
    ASSERT_TRUE(r.ok);
    const QString Written = r.item.Value.ToABCText();
    EXPECT_EQ(Written, QStringLiteral("Brace@2,1(-1.50,-0.50) = HuaKuoHao3, Left, 12.5, [DR], 0.00, $FF112233, False, 131"));
    const ItemRead again = ReadItem(Written);
    ASSERT_TRUE(again.ok);
    EXPECT_EQ(again.item.Value.ToABCText(), Written);
}

TEST(AttachmentsSectionTest, ArcItems)
{
    struct Case
    {
        const char* Fields;
        bool Ok;
        TZvk4LineSymbolContinueStyle Part = lscsFull;
        TZvk4SymbolArcShape Shape = assEllipseFill;
        float Length = 0.0f;
        int Tuplet = 0;
        bool AutoAlign = true;
        TGPColor Color = 0; // 0: the default colour
    };
    // Three fields are required. A shape number without a known shape, such as 7, gives
    // assEllipseFill. An optional number that cannot be read, like "x" or "z", refuses the whole
    // item, while an unreadable colour just leaves the default and the field after it is still
    // read.
    const Case Cases[] = {
        {"Full, 2, 12.5", true, lscsFull, assFlatFill, 12.5f, 0, true, 0},
        {"Full, 7, 12.5", true, lscsFull, assEllipseFill, 12.5f, 0, true, 0},
        {"Left, 1, 20, 6, 3", true, lscsLeft, assEllipseStroke, 20.0f, 3, true, 0},
        // Old items of seven fields: a short right part does not align by itself.
        {"Right, 0, 20, 8, 0, False, 0", true, lscsRight, assEllipseFill, 20.0f, 0, false, 0},
        {"Right, 0, 20, 9, 0, False, 0", true, lscsRight, assEllipseFill, 20.0f, 0, true, 0},
        {"Full, 0, 10, 5, 0, False, 0, False, $FF00FF00, False", true, lscsFull, assEllipseFill, 10.0f, 0, false,
         0xFF00FF00u},
        {"Full, 0, 10, 5, 0, False, 0, True, red, False", true, lscsFull, assEllipseFill, 10.0f, 0, true, 0},
        {"Full, 0, 10, 5, x", false},
        {"Full, 0, 10, y", false},
        {"Full, 0, 10, 5, 0, False, z", false},
        {"Full, 1.5, 10", false},
        {"Whole, 0, 10", false},
        {"Full, 0", false},
    };
    for (const Case& c : Cases)
    {
        SCOPED_TRACE(c.Fields);
        const ItemRead r = ReadItem(QStringLiteral("Arc@1,2(0.00,-1.60) = ") + QString::fromLatin1(c.Fields));
        ASSERT_EQ(r.ok, c.Ok);
        if (!c.Ok)
            continue;
        const TrecZvk4SymbolAttachArc& a = r.item.Value.Arc;
        EXPECT_TRUE(r.item.Value.IsArc());
        EXPECT_EQ(a.ContinueStyle, c.Part);
        EXPECT_EQ(a.Shape, c.Shape);
        EXPECT_FLOAT_EQ(a.Length_Full, c.Length);
        EXPECT_EQ(a.TupletNumber, c.Tuplet);
        EXPECT_EQ(a.bAutoAlign, c.AutoAlign);
        // The 0 in the table stands for the default colour, which is taken from a fresh arc so
        // that the test does not fix its value.
        if (c.Color != 0)
            EXPECT_EQ(a.Color, c.Color);
        else
        {
            TrecZvk4SymbolAttachArc Default;
            Default.SetToDefault(lscsFull, true);
            EXPECT_EQ(a.Color, Default.Color);
        }
    }
}

TEST(AttachmentsSectionTest, ItemTokensCoverHeaderAndFields)
{
    const QString s = QStringLiteral("Brace@1,1(-1.50,-0.50) = ZhiKuoHao, Right, 15.0, []");
    const ItemRead r = ReadItem(s);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.end, s.size() - 1);
    EXPECT_EQ(r.item.ParseInfo.ABCTextRange.StartIndex, 0);
    EXPECT_EQ(r.item.ParseInfo.ABCTextRange.GetEndIndex(), s.size() - 1);
    const TZvk4ABCTokenItems& t = r.item.ParseInfo.TokenItems;
    // Token ranges count from the start of the whole string, so they can be cut out of s directly.
    const TQXRange header = ABC_TokenItems_GetRange(t, ttSectionAttachmentsItemHeader);
    EXPECT_EQ(s.mid(header.StartIndex, header.Length), QStringLiteral("Brace@1,1(-1.50,-0.50)"));
    const TQXRange ocupy = ABC_TokenItems_GetRange(t, ttOcupy);
    EXPECT_EQ(s.mid(ocupy.StartIndex, ocupy.Length), QStringLiteral("[]"));
}

TEST(AttachmentsSectionTest, LinesWithoutEqualsOrValueAreNoItems)
{
    // These lack the value, the text after the equals sign or the header. In the last one the
    // fields are wrapped in braces, which a brace item does not accept.
    for (const char* Text : {"Brace@1,1(-1.50,-0.50)", "Brace@1,1(-1.50,-0.50) =", "= ZhiKuoHao, Right, 15.0, []",
                             "Brace@1,1(-1.50,-0.50) = {ZhiKuoHao, Right, 15.0, []}"})
    {
        SCOPED_TRACE(Text);
        EXPECT_FALSE(ReadItem(QString::fromLatin1(Text)).ok);
    }
}

TEST(AttachmentsSectionTest, DocumentKeepsTheValidItemsInOrder)
{
    // The second attachment line has no offset after its location, so it is refused and the arc
    // below it becomes item 1.
    const QString Text = QStringLiteral(
        "// ZVK-ABC File Ver 1.0\r\r.Voice\r1 2 3 4 |\r\r.Attachments\r"
        "Brace@1,1(-1.50,-0.50) = ZhiKuoHao, Right, 15.0, []\r"
        "Brace@1,1 = ZhiKuoHao, Right, 15.0, []\r"
        "Arc@1,2(0.00,-1.60) = Full, 0, 10\r"
        "\r.Page\r");
    TZvk4ABCBuffer B(Text);
    const TrecZvk4ABCParseInfo_Section_Attachments& S = B.Section_Attachments;
    ASSERT_EQ(S.Buffer.size(), 2);
    EXPECT_TRUE(S.Buffer[0].Value.IsBrace());
    EXPECT_TRUE(S.Buffer[1].Value.IsArc());
    EXPECT_EQ(B.GetABCTextFromRange(S.ABCTextRange_SectionName), QStringLiteral(".Attachments"));
    const TQXRange secondItem = S.Buffer[1].ParseInfo.ABCTextRange;
    EXPECT_EQ(B.GetABCTextFromRange(secondItem), QStringLiteral("Arc@1,2(0.00,-1.60) = Full, 0, 10"));
    // The section text ends with its last valid item and leaves out the empty line before .Page.
    EXPECT_EQ(S.ABCTextRange_All.GetEndIndex(), secondItem.GetEndIndex());
    // The misspelt line stays a line of the section that is no item.
    EXPECT_EQ(B.GetInvalidLinesCount(), 1);
}

TEST(AttachmentsSectionTest, BraceKeywordsAreWholeWords)
{
    struct Case
    {
        const char* Text;
        int Style; // -1: no match
        int End;
    };
    // "HuaKuoHao" is the beginning of three longer keywords, so a match has to take the whole
    // word: "HuaKuoHao2_Hide" ends at 14, not at 8. Digits, letters and the underscore all
    // continue a word, which is why "HuaKuoHao_" matches nothing.
    const Case Cases[] = {
        {"HuaKuoHao2_Hide", absHuaKuoHao2_Hide, 14}, {"huakuohao", absHuaKuoHao, 8},
        {"ZhiKuoHao rest", absZhiKuoHao, 8},         {"HUAKUOHAO3", absHuaKuoHao3, 9},
        {"HuaKuoHao2x", -1, -1},                     {"HuaKuoHao_", -1, -1},
    };
    for (const Case& c : Cases)
    {
        SCOPED_TRACE(c.Text);
        const QString s = QString::fromLatin1(c.Text);
        TZvk4AttachBraceStyle Style = absZhiKuoHao;
        int end = -1;
        ASSERT_EQ(ABC_Parse_AttachBraceStyle(s, All(s), Style, end), c.Style >= 0);
        EXPECT_EQ(end, c.End);
        if (c.Style >= 0)
        {
            EXPECT_EQ(int(Style), c.Style);
        }
    }
    TZvk4AttachBraceDirection Direction = abdRight;
    int end = -1;
    const QString up = QStringLiteral("up");
    EXPECT_TRUE(ABC_Parse_AttachBraceDirection(up, All(up), Direction, end));
    EXPECT_EQ(Direction, abdUp);
    // The same rule holds for directions: "Upper" begins with "up" but is not that word.
    const QString upper = QStringLiteral("Upper");
    EXPECT_FALSE(ABC_Parse_AttachBraceDirection(upper, All(upper), Direction, end));
}

TEST(AttachmentsSectionTest, ArcArrowStylePastTheKnownOnesKeepsTheDefault)
{
    // Style 9 does not refuse the item. The style stays at none, and the occupied flag read just
    // before it is kept.
    const ItemRead r = ReadItem(QStringLiteral("Arc@1,1(0.00,-1.60) = Full, 0, 10, 5, 0, True, 9"));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.item.Value.Arc.ArrowStyle, aasNone);
    EXPECT_TRUE(r.item.Value.Arc.bOcupy);
    const ItemRead dot = ReadItem(QStringLiteral("Arc@1,1(0.00,-1.60) = Full, 0, 10, 5, 0, True, 2"));
    ASSERT_TRUE(dot.ok);
    EXPECT_EQ(dot.item.Value.Arc.ArrowStyle, aasDot);
}

TEST(AttachmentsSectionTest, DefaultHeadersWriteTheirOffsets)
{
    // The offsets differ by kind, while the location is "@1,1" for both.
    TrecZvk4SectionItem_Attachments_Header H;
    H.SetToDefaultForText();
    EXPECT_EQ(H.ToABCText(), QStringLiteral("Text@1,1(0.00,-2.50)"));
    H.SetToDefaultForBrace();
    EXPECT_EQ(H.ToABCText(), QStringLiteral("Brace@1,1(-1.50,-0.50)"));
    H.SetToInvalid();
    EXPECT_TRUE(H.IsInvalid());
    // An invalid header writes nothing at all, so no half line can end up in a document.
    EXPECT_TRUE(H.ToABCText().isEmpty());
}

TEST(AttachmentsSectionTest, ExtendItems)
{
    struct Case
    {
        const char* Line;
        bool Ok;
        const char* Written = ""; // empty: the line itself
        float Sx = 1.0f;
        std::uint8_t Ocupy = 0;
        bool AutoColor = true;
    };
    // Raw strings keep the backslash, so the parser receives the escape as text and not a finished
    // character. The list itself is strict: an empty one, one without braces, an unclosed one or a
    // group such as "{5, a}" refuses the item. The fields after the list are lenient.
    const Case Cases[] = {
        // The three written forms.
        {R"(Extend@2,1(0.00,-2.50) = {{\xF0D4}})", true},
        {R"(Extend@2,1(0.00,-2.50) = {{\xF250}, {1.00, 0.50, \xF251, 0.80, 0.80}}, {1.50, 1.50})", true, "", 1.5f},
        {R"(Extend@2,1(0.00,-2.50) = {{\xF0D4}}, {}, [UD], $FF102030, False)", true, "", 1.0f, 0x3, false},
        {R"(Extend@2,1(0.00,-2.50) = {{\xF0D4}}, {}, [L], $FF102030, True)", true, "", 1.0f, 0x4, true},
        // Optional fields that do not read keep their defaults; the list is kept as written.
        {R"(Extend@2,1(0.00,-2.50) = {{\xF0D4}}, {}, [])", true, R"(Extend@2,1(0.00,-2.50) = {{\xF0D4}})"},
        {R"(Extend@2,1(0.00,-2.50) = {\xF0D4}, x, [Q])", true, R"(Extend@2,1(0.00,-2.50) = {\xF0D4})"},
        {"extend@1,1(0.00,-2.50) = {{0.00, 0.00, 5}}", true, "Extend@1,1(0.00,-2.50) = {{0.00, 0.00, 5}}"},
        {"Extend@1,1(0.00,-2.50) = {{5, a}}", false},
        {"Extend@1,1(0.00,-2.50) = {{a}, {1, b}}", false},
        {"Extend@1,1(0.00,-2.50) = {}", false},
        {"Extend@1,1(0.00,-2.50) = a", false},
        {"Extend@1,1(0.00,-2.50) = {{a}", false},
    };
    for (const Case& c : Cases)
    {
        SCOPED_TRACE(c.Line);
        const QString Line = QString::fromUtf8(c.Line);
        const ItemRead r = ReadItem(Line);
        ASSERT_EQ(r.ok, c.Ok);
        if (!c.Ok)
            continue;
        const TrecZvk4SymbolAttachExtend& e = r.item.Value.Extend;
        EXPECT_TRUE(r.item.Value.IsExtend());
        EXPECT_FLOAT_EQ(e.Transform.Sx, c.Sx);
        EXPECT_EQ(e.Ocupy.Value, c.Ocupy);
        EXPECT_EQ(e.bAutoColor, c.AutoColor);
        const QString Written = r.item.Value.ToABCText();
        // An empty Written means that the line itself is expected. The first character is tested,
        // since the pointer is never null.
        EXPECT_EQ(Written, *c.Written ? QString::fromUtf8(c.Written) : Line);
        // The text may change on the first write, for instance when default fields are left out,
        // but a second round must give the same text again.
        const ItemRead again = ReadItem(Written);
        ASSERT_TRUE(again.ok);
        EXPECT_EQ(again.item.Value.ToABCText(), Written);
    }
}

// The record holds 5,000 characters: a longer list is no item rather than one written back cut.
TEST(AttachmentsSectionTest, ExtendListLongerThanTheRecordIsNoItem)
{
    const QString Head = QStringLiteral("Extend@1,1(0.00,-2.50) = {{");
    // The limit counts the list with its braces: 2 + 4996 + 2 = 5000 characters just fit, and one
    // more letter makes the line no item.
    const QString Fits = Head + QString(4996, QLatin1Char('a')) + QStringLiteral("}}");
    const ItemRead r = ReadItem(Fits);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.item.Value.ToABCText(), Fits);
    EXPECT_FALSE(ReadItem(Head + QString(4997, QLatin1Char('a')) + QStringLiteral("}}")).ok);
}

TEST(AttachmentsSectionTest, ExtendItemTokens)
{
    const QString s = QStringLiteral(R"(Extend@1,1(0.00,-2.50) = {{\xF0D4}, {b}}, {2.00, 2.00}, [U], $FF000000, True)");
    const ItemRead r = ReadItem(s);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.end, s.size() - 1);
    const TZvk4ABCTokenItems& t = r.item.ParseInfo.TokenItems;
    const TQXRange list = ABC_TokenItems_GetRange(t, ttString);
    // The list contains a comma and inner braces, so its end is found by matching the outer brace,
    // and the token covers both outer braces.
    EXPECT_EQ(s.mid(list.StartIndex, list.Length), QStringLiteral(R"({{\xF0D4}, {b}})"));
    const TQXRange ocupy = ABC_TokenItems_GetRange(t, ttOcupy);
    EXPECT_EQ(s.mid(ocupy.StartIndex, ocupy.Length), QStringLiteral("[U]"));
}

// An extend item made for a digit, or changed to one, reads back as that digit.
TEST(AttachmentsSectionTest, ExtendDigitSurvivesWriteAndRead)
{
    // The digit is reached in two ways: given at the start, or set over another character later.
    // The second item also has a width scale of 1.2, which has to survive the change of character.
    TrecZvk4SectionItem_Attachments made;
    made.InitializeToExtend(u'5', 0.0f, -2.5f, 1.0f, 1.0f, TZvk4AttachmentsOcupyTypes());
    TrecZvk4SectionItem_Attachments changed;
    changed.InitializeToExtend(char16_t(0xF0D4), 0.0f, -2.5f, 1.2f, 1.0f, TZvk4AttachmentsOcupyTypes());
    changed.Extend.SetUnicode(u'5');
    for (const TrecZvk4SectionItem_Attachments* item : {&made, &changed})
    {
        const QString Written = item->ToABCText();
        SCOPED_TRACE(Written.toStdString());
        const ItemRead r = ReadItem(Written);
        ASSERT_TRUE(r.ok);
        char16_t c = 0;
        // Extend lists also use numbers, as in "{1.00, 0.50, ...}", so a "5" must come back as a
        // character and not as part of a position or scale.
        ASSERT_TRUE(r.item.Value.Extend.IsSingleChar(c));
        EXPECT_EQ(c, u'5');
        EXPECT_EQ(r.item.Value.Extend.Transform, item->Extend.Transform);
        EXPECT_EQ(r.item.Value.ToABCText(), Written);
    }
}

TEST(AttachmentsSectionTest, ExtendDefaults)
{
    TrecZvk4SectionItem_Attachments item;
    item.SetToDefaultForExtend();
    EXPECT_TRUE(item.IsExtend());
    EXPECT_EQ(item.Header.ToABCText(), QStringLiteral("Extend@1,1(0.00,-2.50)"));
    // The default extend item has a header but no content, unlike the item initialised below.
    EXPECT_TRUE(item.Extend.GetABCText().isEmpty());
    TZvk4AttachmentsOcupyTypes up;
    up.Include(atotUp);
    item.InitializeToExtend(char16_t(0xF250), 0.5f, -3.0f, 1.2f, 0.8f, up);
    // The colour is taken from the item itself, so the check fixes the layout of the line and not
    // the default colour.
    EXPECT_EQ(item.ToABCText(), QStringLiteral(R"(Extend@1,1(0.50,-3.00) = {\xF250}, {1.20, 0.80}, [U], %1, True)")
                                    .arg(ABC_DataToText_Color(item.Extend.Color)));
}

TEST(AttachmentsSectionTest, FangZiItems)
{
    struct Case
    {
        const char* Fields;
        bool Ok;
        TZvk4AttachFangZiType Type = afztFangZi;
        TZvk4LineSymbolContinueStyle Part = lscsFull;
        float Length = 0.0f;
        const char* Text = "";
        bool Ocupy = false;
        bool AutoAlign = true;
        TGPColor Color = 0; // 0: the default colour
        bool AutoColor = true;
    };
    // The first field does two jobs. "Full", "Left" and "Right" name the part of an afztFangZi
    // item, while "Line", "DashedLine", "WaveLine" and "RepeatNoCount" name another type and leave
    // the part at lscsFull. These words are matched with their case, so "full" is refused. The
    // label may be empty but its comma must be there, and a length with an exponent is not read.
    const Case Cases[] = {
        {"Full,30.00,1.,False,True,$FF000000,True", true, afztFangZi, lscsFull, 30.0f, "1.", false, true, 0xFF000000u},
        {"Right, 12.5, 2.", true, afztFangZi, lscsRight, 12.5f, "2."},
        {"Left, 8, 1.2.+B0.50, True", true, afztFangZi, lscsLeft, 8.0f, "1.2.+B0.50", true, true},
        {"Line, 20, x", true, afztLine, lscsFull, 20.0f, "x"},
        {"DashedLine, 20, x", true, afztDashedLine, lscsFull, 20.0f, "x"},
        {"WaveLine, 20,, True", true, afztWaveLine, lscsFull, 20.0f, "", true},
        {"RepeatNoCount, 20, 1., True, False", true, afztRepeatNoCount, lscsFull, 20.0f, "1.", true, false},
        // Unreadable optional fields keep their defaults.
        {"Full, 30, 1., maybe, no, red, perhaps", true, afztFangZi, lscsFull, 30.0f, "1.", false, true, 0, true},
        {"Full, 30, 1., False, False, $FF00FF00, False", true, afztFangZi, lscsFull, 30.0f, "1.", false, false,
         0xFF00FF00u, false},
        {"Full, 30", false},
        {"Whole, 30, 1.", false},
        {"full, 30, 1.", false},
        {"Full, x, 1.", false},
        {"Full, 1e3, 1.", false},
    };
    for (const Case& c : Cases)
    {
        SCOPED_TRACE(c.Fields);
        const ItemRead r = ReadItem(QStringLiteral("FangZi@1,2(0.00,-2.89) = ") + QString::fromLatin1(c.Fields));
        ASSERT_EQ(r.ok, c.Ok);
        if (!c.Ok)
            continue;
        const TrecZvk4SymbolAttachFangZi& v = r.item.Value.FangZi;
        EXPECT_TRUE(r.item.Value.IsFangZi());
        EXPECT_EQ(v.FangZiType, c.Type);
        EXPECT_EQ(v.ContinueStyle, c.Part);
        EXPECT_FLOAT_EQ(v.Length, c.Length);
        EXPECT_EQ(v.GetText(), QString::fromLatin1(c.Text));
        EXPECT_EQ(v.bOcupy, c.Ocupy);
        EXPECT_EQ(v.bAutoAlign, c.AutoAlign);
        EXPECT_EQ(v.bAutoColor, c.AutoColor);
        TrecZvk4SymbolAttachFangZi Default;
        Default.SetToDefault(afztFangZi, lscsFull, true);
        // 0 in the table again stands for the default colour.
        EXPECT_EQ(v.Color, c.Color != 0 ? c.Color : Default.Color);
    }
}

TEST(AttachmentsSectionTest, FangZiItemWritesBackByteIdentical)
{
    // These lines are already in the form the writer uses: no blanks after the commas and two
    // decimals for the length. An empty label leaves two commas in a row.
    for (const char* Line : {"FangZi@1,1(0.00,-2.89) = Full,30.00,1.,False,True,$FF000000,True",
                             "FangZi@3,2(0.50,-3.00) = Left,25.50,1.2.+B0.50,True,False,$FF112233,False",
                             "FangZi@1,1(0.00,-2.89) = DashedLine,12.00,,False,True,$FF000000,True"})
    {
        SCOPED_TRACE(Line);
        const QString s = QString::fromLatin1(Line);
        const ItemRead r = ReadItem(s);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.item.Value.ToABCText(), s);
        EXPECT_EQ(r.end, s.size() - 1);
        // One token type marks the first field whether it names a part or another type.
        const TQXRange kind = ABC_TokenItems_GetRange(r.item.ParseInfo.TokenItems, ttLineSymbolContinueStyle);
        // The expected word is cut from the line: what follows the second blank, up to the first
        // comma.
        EXPECT_EQ(s.mid(kind.StartIndex, kind.Length), s.section(QLatin1Char(' '), 2).section(QLatin1Char(','), 0, 0));
    }
    // The item default: the volta with its part, auto align as asked, at the default offset.
    TrecZvk4SectionItem_Attachments Item;
    Item.SetToDefaultForFangZi(afztLine, lscsFull, false);
    Item.FangZi.Color = 0xFF000000u;
    EXPECT_EQ(Item.ToABCText(), QStringLiteral("FangZi@1,1(0.00,-2.89) = Line,30.00,1.,False,False,$FF000000,True"));
    // Old items without the auto align field align by themselves.
    const ItemRead old = ReadItem(QStringLiteral("FangZi@1,1(0.00,-2.89) = Full, 30, 1., False"));
    ASSERT_TRUE(old.ok);
    EXPECT_TRUE(old.item.Value.FangZi.bAutoAlign);
}

TEST(AttachmentsSectionTest, FangZiLabelWithCommaSurvivesWriteAndRead)
{
    TrecZvk4SectionItem_Attachments Item;
    Item.SetToDefaultForFangZi(afztFangZi, lscsFull, true);
    // The comma in the label is also the field separator, so it has to be written in an escaped
    // form. A bare comma would end the label after "1" and shift the later fields, which is why
    // those are given values that differ from the defaults and checked too.
    Item.FangZi.SetText(QStringLiteral("1,2."));
    Item.FangZi.bOcupy = true;
    Item.FangZi.bAutoColor = false;
    Item.FangZi.Color = 0xFF123456u;
    const QString Written = Item.ToABCText();
    const ItemRead r = ReadItem(Written);
    ASSERT_TRUE(r.ok);
    const TrecZvk4SymbolAttachFangZi& v = r.item.Value.FangZi;
    // The text read back is compared after unescaping.
    EXPECT_EQ(ABC_UnescapeText(v.GetText()), QStringLiteral("1,2."));
    EXPECT_TRUE(v.bOcupy);
    EXPECT_TRUE(v.bAutoAlign);
    EXPECT_EQ(v.Color, 0xFF123456u);
    EXPECT_FALSE(v.bAutoColor);
    EXPECT_EQ(r.item.Value.ToABCText(), Written);
}

TEST(AttachmentsSectionTest, DynamicItems)
{
    struct Case
    {
        const char* Fields;
        bool Ok;
        float Length = 0.0f;
        bool JianRuo = false;
        bool Partial = false;
        bool Ocupy = false;
        TGPColor Color = 0; // 0: the default colour
        bool AutoColor = true;
    };
    // Length and the first flag are required, and a flag may also be written as 1. A negative
    // length is kept as it stands. In the third row "maybe" and "red" keep their defaults, yet the
    // True between them and the False at the end are still read.
    const Case Cases[] = {
        {"15.00, False", true, 15.0f, false, false, false, 0, true},
        {"20, true, 1, TRUE, $FF102030, False", true, 20.0f, true, true, true, 0xFF102030u, false},
        // Unreadable optional fields keep their defaults; the later ones still read.
        {"12.5, 1, maybe, True, red, False", true, 12.5f, true, false, true, 0, false},
        {"-3, False", true, -3.0f, false, false, false, 0, true},
        {"15.00", false},
        {"15.00, perhaps", false},
        {"long, False", false},
        {"15.00x, False", false},
    };
    for (const Case& c : Cases)
    {
        SCOPED_TRACE(c.Fields);
        const ItemRead r = ReadItem(QStringLiteral("Dynamic@1,1(0.50,-2.50) = ") + QString::fromLatin1(c.Fields));
        ASSERT_EQ(r.ok, c.Ok);
        if (!c.Ok)
        {
            // As with braces, a refused line gives an invalid item and leaves the end at -1.
            EXPECT_TRUE(r.item.Value.IsInvalid());
            EXPECT_EQ(r.end, -1);
            continue;
        }
        const TrecZvk4SymbolAttachDynamic& d = r.item.Value.ADynamic;
        EXPECT_TRUE(r.item.Value.IsAttachDynamic());
        EXPECT_FLOAT_EQ(d.Length, c.Length);
        EXPECT_EQ(d.bJianRuo, c.JianRuo);
        EXPECT_EQ(d.bPartial, c.Partial);
        EXPECT_EQ(d.bOcupy, c.Ocupy);
        TrecZvk4SymbolAttachDynamic Default;
        Default.SetToDefault();
        EXPECT_EQ(d.Color, c.Color != 0 ? c.Color : Default.Color);
        EXPECT_EQ(d.bAutoColor, c.AutoColor);
    }
}

TEST(AttachmentsSectionTest, OftenItems)
{
    struct Case
    {
        const char* Fields;
        bool Ok;
        TZvk4AttachmentsGroupItemType_Often Type = agitoHuanQi;
        float ScaleX = 1.0f;
        std::uint8_t Ocupy = 0;
        bool AutoColor = true;
    };
    // Several keywords begin with a shorter one, so the longest match must win: "DS123" is not
    // "DS1", and "BoYin-down" is not "BoYin". What follows the keyword may be any word, unlike for
    // braces, so "Ring2" reads as agitoRing. The braces of the scale are required even when empty.
    const Case Cases[] = {
        {"DS123, {}", true, agitoRepeat_DS123},
        {"DS1, {}", true, agitoRepeat_DS1},
        {"Segno12, {1.50, 1.00}", true, agitoRepeat_Segno12, 1.5f},
        {"Force-ppp, {}, [UD]", true, agitoForce_ppp, 1.0f, 3},
        {"force-pp, {}, [], $FF00FF00, False", true, agitoForce_pp, 1.0f, 0, false},
        {"BoYin-down, {}", true, agitoArticulation_BoYin_Down},
        {"BoYin, {}", true, agitoArticulation_BoYin},
        // The keyword need not end at a word boundary.
        {"HuanQiX, {}", true, agitoHuanQi},
        // Only the keyword: no item.
        {"Repeat-DC", false},
        {"Ring2, {}", true, agitoRing},
        {"Repeat, {}", false},
        {"NoSuchMark, {}", false},
    };
    for (const Case& c : Cases)
    {
        SCOPED_TRACE(c.Fields);
        const ItemRead r = ReadItem(QStringLiteral("Often@1,1(0.00,-1.70) = ") + QString::fromLatin1(c.Fields));
        ASSERT_EQ(r.ok, c.Ok);
        if (!c.Ok)
        {
            EXPECT_TRUE(r.item.Value.IsInvalid());
            continue;
        }
        const TrecZvk4SymbolAttachOften& o = r.item.Value.Often;
        EXPECT_TRUE(r.item.Value.IsOften());
        EXPECT_EQ(o.ItemType, c.Type);
        EXPECT_FLOAT_EQ(o.Transform.Sx, c.ScaleX);
        // A row with 0 makes no claim about the occupied sides, so they are compared just where
        // the table gives a value.
        if (c.Ocupy != 0)
        {
            EXPECT_EQ(o.Ocupy.Value, c.Ocupy);
        }
        EXPECT_EQ(o.bAutoColor, c.AutoColor);
    }
}

TEST(AttachmentsSectionTest, EveryMarkKeywordReadsAsItsOwnKind)
{
    // Going through the whole table catches a keyword that is hidden by a shorter one matched
    // first, and each is tried in three spellings because case must not matter.
    for (int i = 0; i < cZvk4AttachmentsGroupItemCount_Often; ++i)
    {
        const auto Type = TZvk4AttachmentsGroupItemType_Often(i);
        const QString Keyword = TZvk4AttachmentsGroupItemArray_Often::GetKeyword(Type);
        SCOPED_TRACE(Keyword.toStdString());
        for (const QString& Written : {Keyword, Keyword.toLower(), Keyword.toUpper()})
        {
            const ItemRead r = ReadItem(QStringLiteral("Often@1,1(0.00,-1.70) = ") + Written + QStringLiteral(", {}"));
            ASSERT_TRUE(r.ok);
            EXPECT_EQ(r.item.Value.Often.ItemType, Type);
        }
    }
}

TEST(AttachmentsSectionTest, ItemsWriteBackByteIdentical)
{
    // These lines have their optional fields written out and use the writer's own number format,
    // so nothing may change on the way through. The brace shows that the format depends on the
    // field: one decimal for the length, two for the extra line.
    const char* Lines[] = {
        "Dynamic@2,1(0.50,-2.50) = 15.00, False, False, False, $FF000000, True",
        "Dynamic@@7(1.25,3.00) = 120.50, True, True, True, $FF102030, False",
        "Often@1,1(-1.00,-0.80) = HuanQi, {}, [], $FF000000, True",
        "Often@3,2(0.00,1.80) = DS123, {1.50, 0.80}, [UD], $FF102030, False",
        "Often||/(0.00,-1.70) = Force-mf, {1.00, 1.00, True, False, Rotate15}, [LR], $FF000000, True",
        "Brace@2,1(-1.50,-0.50) = HuaKuoHao3, Left, 12.5, [DR], 0.00, $FF112233, False, 131",
    };
    for (const char* Line : Lines)
    {
        SCOPED_TRACE(Line);
        const QString s = QString::fromUtf8(Line);
        const ItemRead r = ReadItem(s);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.end, s.size() - 1);
        EXPECT_EQ(r.item.Value.ToABCText(), s);
    }
}

TEST(AttachmentsSectionTest, DefaultItemsReadBack)
{
    struct Case
    {
        const char* Name;
        // Each row brings its own call, because the default functions differ in name and arguments
        // while the checks after them are shared.
        std::function<void(TrecZvk4SectionItem_Attachments&)> SetToDefault;
        const char* HeaderWritten;
    };
    const Case Cases[] = {
        {"dynamic", [](TrecZvk4SectionItem_Attachments& i) { i.SetToDefaultForDynamic(); }, "Dynamic@1,1(0.50,-2.50)"},
        // The offset of the mark's row in the often-used mark table.
        {"breath", [](TrecZvk4SectionItem_Attachments& i) { i.SetToDefaultForOften(agitoHuanQi); },
         "Often@1,1(-1.00,-0.80)"},
        {"D.C.", [](TrecZvk4SectionItem_Attachments& i) { i.SetToDefaultForOften(agitoRepeat_DC); },
         "Often@1,1(0.00,1.80)"},
        {"arc", [](TrecZvk4SectionItem_Attachments& i) { i.SetToDefaultForArc(lscsFull, true); },
         "Arc@1,1(0.00,-1.60)"},
        {"brace", [](TrecZvk4SectionItem_Attachments& i) { i.SetToDefaultForBrace(); }, "Brace@1,1(-1.50,-0.50)"},
    };
    for (const Case& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TrecZvk4SectionItem_Attachments Item;
        c.SetToDefault(Item);
        const QString Written = Item.ToABCText();
        // The " = " is part of the comparison, so the header must end exactly there. The fields
        // after it are covered by reading the line back.
        EXPECT_TRUE(Written.startsWith(QString::fromLatin1(c.HeaderWritten) + QStringLiteral(" = ")))
            << Written.toStdString();
        const ItemRead r = ReadItem(Written);
        ASSERT_TRUE(r.ok) << Written.toStdString();
        // A default item must survive a full round: the same kind comes back, and writing it again
        // gives the same text.
        EXPECT_EQ(r.item.Value.Header.aType, Item.Header.aType);
        EXPECT_EQ(r.item.Value.ToABCText(), Written);
    }
    TrecZvk4SectionItem_Attachments Often;
    // The requested mark has to be kept, not replaced by a fixed one.
    Often.SetToDefaultForOften(agitoRepeat_Segno123);
    EXPECT_EQ(Often.Often.ItemType, agitoRepeat_Segno123);
}

TEST(AttachmentsSectionTest, DialogRecordAsksToAddTheDefaultItem)
{
    struct Case
    {
        const char* Name;
        std::function<void(TrecZvk4FormInfo_EditAttachments&)> SetToDefault;
        int Kind;
    };
    // Each row names the call for one kind and the kind its header must then carry.
    const Case Cases[] = {
        {"text", [](TrecZvk4FormInfo_EditAttachments& f) { f.SetToDefaultForAddText(); }, satitText},
        {"volta", [](TrecZvk4FormInfo_EditAttachments& f) { f.SetToDefaultForAddFangZi(); }, satitFangZi},
        {"arc", [](TrecZvk4FormInfo_EditAttachments& f) { f.SetToDefaultForAddArc(); }, satitArc},
        {"dynamic", [](TrecZvk4FormInfo_EditAttachments& f) { f.SetToDefaultForAddDynamic(); }, satitDynamic},
        {"often", [](TrecZvk4FormInfo_EditAttachments& f) { f.SetToDefaultForAddOften(agitoForce_mf); }, satitOften},
        {"extend", [](TrecZvk4FormInfo_EditAttachments& f) { f.SetToDefaultForAddExtend(); }, satitExtend},
        {"branch", [](TrecZvk4FormInfo_EditAttachments& f) { f.SetToDefaultForAddBranch(); }, satitBranch},
        {"brace", [](TrecZvk4FormInfo_EditAttachments& f) { f.SetToDefaultForAddBrace(); }, satitBrace},
    };
    for (const Case& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TrecZvk4FormInfo_EditAttachments F;
        // The record is first filled with values of a change in progress. A call that left one of
        // them alone would make the dialog edit an old item instead of adding a new one.
        F.EditType = setChange;
        F.AttachTo = 4;
        F.bWithinSymbolEdit = true;
        F.AttachIndexToChange = 2;
        F.Value.SetToInvalid();
        c.SetToDefault(F);
        EXPECT_EQ(F.EditType, setAdd);
        EXPECT_EQ(F.Value.Header.aType, c.Kind);
        // -1 means no target and no item to change, which is the state an added item starts from.
        EXPECT_EQ(F.AttachTo, -1);
        EXPECT_FALSE(F.bWithinSymbolEdit);
        EXPECT_EQ(F.AttachIndexToChange, -1);
    }
    // The same record is then used for several kinds in a row, so each call must also set up the
    // value of its own kind whatever the one before left there.
    TrecZvk4FormInfo_EditAttachments F;
    F.SetToDefaultForAddFangZi();
    EXPECT_EQ(F.Value.FangZi.FangZiType, afztFangZi);
    EXPECT_EQ(F.Value.FangZi.ContinueStyle, lscsFull);
    EXPECT_TRUE(F.Value.FangZi.bAutoAlign);
    F.SetToDefaultForAddArc();
    EXPECT_EQ(F.Value.Arc.ContinueStyle, lscsFull);
    EXPECT_TRUE(F.Value.Arc.bAutoAlign);
    F.SetToDefaultForAddOften(agitoForce_mf);
    EXPECT_EQ(F.Value.Often.ItemType, agitoForce_mf);
    // An item that is not a text is never a plain text; here it is the mark set just above.
    EXPECT_FALSE(F.IsNormalTextOnly());
}

TEST(AttachmentsSectionTest, NormalTextOnlyAsksForAPlainText)
{
    struct Case
    {
        const char* Line;
        bool NormalTextOnly;
    };
    // In the second row the parser sees "ab\scd" with a single backslash. That is enough to make
    // the text more than plain, and the brace fails because of its kind.
    const Case Cases[] = {
        {"Text@1,1(0.00,-2.50) = AttachText1, rit.", true},
        {"Text@1,1(0.00,-2.50) = AttachText1, ab\\scd", false},
        {"Brace@1,1(-1.50,-0.50) = ZhiKuoHao, Right, 15.0, []", false},
    };
    for (const Case& c : Cases)
    {
        SCOPED_TRACE(c.Line);
        const ItemRead r = ReadItem(QString::fromUtf8(c.Line));
        ASSERT_TRUE(r.ok);
        TrecZvk4FormInfo_EditAttachments F;
        F.Value = r.item.Value;
        EXPECT_EQ(F.IsNormalTextOnly(), c.NormalTextOnly);
    }
}
