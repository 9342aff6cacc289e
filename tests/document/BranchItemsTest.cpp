/*
 * Checks how a branch line of the attachments section is read into a record and written back as
 * text. Single lines go through ReadItem, which wraps the item parser; one table demands a
 * byte-identical rewrite, and another pins down the limits and fallbacks of the fields. The last
 * test takes a whole document through save, load, parse and a second save, so that the branch is
 * also read from its place among other sections. Token ranges are offsets into the parsed text, so
 * a test keeps that text at hand while it looks at them.
 */
#include "document/TZvk4ABCBuffer.h"
#include "document/ZvkABCDocumentText.h"
#include "document/ZvkABCSectionAttachments.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// The text ends with the blank after the equals sign, so a test can append the first field
// directly.
const QString cHeader = QStringLiteral("Branch@2,1(0.00,-2.70) = ");

struct ItemRead
{
    bool ok = false;
    int end = -1;
    TrecZvk4SectiontItemWithParseInfo_Attachments item;
};

// The returned item holds token ranges that count from the start of s, so the caller needs the
// same string to turn them back into text.
ItemRead ReadItem(const QString& s)
{
    ItemRead r;
    r.ok = ABC_SectionAttachments_ParseItem(s, TQXRange(0, int(s.size())), r.item, r.end);
    return r;
}

QString TokenText(const QString& s, const TrecZvk4SectiontItemWithParseInfo_Attachments& AItem,
                  TZvk4ABCTokenType AType)
{
    const TQXRange r = ABC_TokenItems_GetRange(AItem.ParseInfo.TokenItems, AType);
    return r.IsValid() ? s.mid(r.StartIndex, r.Length) : QStringLiteral("<none>");
}

} // namespace

// Lines in the written form read as branches and are written back unchanged; the voice and lyric
// groups keep their commas, braces and escapes.
TEST(BranchItemsTest, ItemsReadAndWriteBackByteIdentical)
{
    struct Case
    {
        const char* Voice;
        const char* Lyrics;
        const char* Rest; // fields 7 to 16
    };
    // The doubled backslash in the lyrics is C++ escaping: the line holds a backslash and the
    // letter n, which keeps two verses on one physical line.
    const Case Cases[] = {
        // Tuplet, graces, articulations, control options, low octaves (commas) and a chord.
        {"{(3}({DunYin}{1}#5'_ 6_ 7_){C:1.2,All,Connect} {2d1}[5b31]_ 0 | {DunYin,ZhongYin}5, 4,. 3_ |]",
         "1.{Twin}kle, twin-kle {[li_]}ttle\\n2.How I {won,der}",
         "{0.80, 0.80}, [D], True, SubStyleSmallSize, LyricExtra1, $FF112233, False, PlayModeAsCh11, 13, True"},
        {"1 2 3 4", "", "{}, [UD], False, SubStyleNormal, Lyric, $FF000000, True, PlayModeAuto, -1, False"},
        {"(1 2) 3 4 | 5--- |", "la la la la la",
         "{0.70, 0.70, True, False, Rotate90}, [], True, SubStyleZip, AttachText2, $80FF0000, True, PlayModeAsDrum, "
         "2, False"},
    };
    for (const Case& c : Cases)
    {
        SCOPED_TRACE(c.Voice);
        const QString Voice = QString::fromUtf8(c.Voice);
        const QString Lyrics = QString::fromUtf8(c.Lyrics);
        // Fields 1 to 6 are written here, and Rest supplies the others. Both strings go into a
        // single arg call, which replaces the markers in one pass, so a percent sign inside the
        // voice could not be taken for a marker. The beat is spelled 1.500 because the line is
        // later compared with the written form byte by byte.
        const QString Line = cHeader + QStringLiteral("True, 3, 4, 1.500, {%1}, {%2}, ").arg(Voice, Lyrics) +
                             QString::fromUtf8(c.Rest);
        const ItemRead r = ReadItem(Line);
        ASSERT_TRUE(r.ok);
        ASSERT_TRUE(r.item.Value.IsBranch());
        EXPECT_EQ(r.end, Line.size() - 1);
        const TrecZvk4SymbolAttachBranch& b = r.item.Value.Branch;
        EXPECT_EQ(b.GetABCText_Voice(), Voice);
        EXPECT_EQ(b.GetABCText_Lyrics(), Lyrics);
        EXPECT_EQ(r.item.Value.ToABCText(), Line);
        // The edits of the voice replace its token, braces included, and the flag's token.
        EXPECT_EQ(TokenText(Line, r.item, ttAttachBranchVoice), QLatin1Char('{') + Voice + QLatin1Char('}'));
        EXPECT_EQ(TokenText(Line, r.item, ttAttachBranchAutoAlign), QStringLiteral("True"));
    }
}

TEST(BranchItemsTest, FieldsReadByTheirRules)
{
    // The default member values are the results expected when a field is left out, so a short row
    // checks the fallbacks too. A row that needs a later member has to spell out those before it.
    struct Case
    {
        const char* Fields;
        bool Ok;
        const char* Voice = "1";
        const char* Lyrics = "";
        int FenZi = 4;
        int FenMu = 4;
        float Beat = 0.0f;
        TZvkAttachBranchPlayMode PlayMode = abpmAuto;
        const char* Passes = "-1";
        std::uint8_t Ocupy = 3; // [UD]
    };
    // Limits come in pairs, one value inside and one outside: upper meter numbers of 99 and 100,
    // lower ones of 9 and 10, beats of 999 and 999.5. The first five fields are required, and an
    // empty or unclosed voice group rejects the item. PlayModeAsDiff3 sets the pass itself, so its
    // row gives "3" although the pass field says 12. The unrecognised mode playmodeasch3 falls
    // back to auto, yet its pass 2 is kept.
    const Case Cases[] = {
        {"False, 4, 4, 0, {}", false},
        {"False, 4, 4, 0, 1 2 3", false},
        {"False, 4, 4, 0, {1 2", false},
        {"False, 4, 4, 0", false},
        {"Maybe, 4, 4, 0, {1}", false},
        {"False, 4, 10, 0, {1}", false},
        {"False, 4, 9, 0, {1}", true, "1", "", 4, 9},
        {"False, 100, 4, 0, {1}", false},
        {"False, 99, 4, 0, {1}", true, "1", "", 99, 4},
        {"False, 4.5, 4, 0, {1}", false},
        {"False, 4, 4, 999, {1}", true, "1", "", 4, 4, 999.0f},
        {"False, 4, 4, 999.5, {1}", false},
        {"False, 4, 4, -0.5, {1}", false},
        // The voice group runs to its matching brace, commas and inner groups included.
        {"False, 2, 4, 0.5, {{C:0,None}1, 2}", true, "{C:0,None}1, 2", "", 2, 4, 0.5f},
        // A lyric group without its closing brace takes the rest of the line and is not read.
        {"False, 4, 4, 0, {1 2}, {la la, {}, [D]", true, "1 2", ""},
        {"False, 4, 4, 0, {1 2}, {la, la}, {}, [D]", true, "1 2", "la, la", 4, 4, 0.0f, abpmAuto, "-1", 2},
        {"False, 4, 4, 0, {1}, {}, {}, [UD], False, SubStyleNormal, Lyric, $FF000000, True, PlayModeAsDiff2, -1, False",
         true, "1", "", 4, 4, 0.0f, abpmPlayAsMelodyDiff, "2"},
        {"False, 4, 4, 0, {1}, {}, {}, [UD], False, SubStyleNormal, Lyric, $FF000000, True, PlayModeAsDiff3, 12, False",
         true, "1", "", 4, 4, 0.0f, abpmPlayAsMelodyDiff, "3"},
        // Without all sixteen fields the one-pass keywords are no play mode.
        {"False, 4, 4, 0, {1}, {}, {}, [UD], False, SubStyleNormal, Lyric, $FF000000, True, PlayModeAsDiff2", true},
        {"False, 4, 4, 0, {1}, {}, {}, [UD], False, SubStyleNormal, Lyric, $FF000000, True, playmodeasch3, 2", true,
         "1", "", 4, 4, 0.0f, abpmAuto, "2"},
        {"False, 4, 4, 0, {1}, {}, {}, [UD], False, SubStyleNormal, Lyric, $FF000000, True, PlayModeAsCh16, 0", true,
         "1", "", 4, 4, 0.0f, abpmPlayAsCh16, "-1"},
        // A pass text naming no pass keeps every pass.
        {"False, 4, 4, 0, {1}, {}, {}, [UD], False, SubStyleNormal, Lyric, $FF000000, True, PlayModeNo, x", true, "1",
         "", 4, 4, 0.0f, abpmNoPlay, "-1"},
    };
    for (const Case& c : Cases)
    {
        SCOPED_TRACE(c.Fields);
        const ItemRead r = ReadItem(cHeader + QString::fromUtf8(c.Fields));
        ASSERT_EQ(r.ok, c.Ok);
        // A rejected line must leave the item invalid. The loop then moves on, because the branch
        // fields below mean nothing for such an item.
        if (!c.Ok)
        {
            EXPECT_TRUE(r.item.Value.IsInvalid());
            continue;
        }
        const TrecZvk4SymbolAttachBranch& b = r.item.Value.Branch;
        EXPECT_EQ(b.GetABCText_Voice(), QString::fromUtf8(c.Voice));
        EXPECT_EQ(b.GetABCText_Lyrics(), QString::fromUtf8(c.Lyrics));
        EXPECT_EQ(b.InitMeter.FenZi, c.FenZi);
        EXPECT_EQ(b.InitMeter.FenMu, c.FenMu);
        EXPECT_FLOAT_EQ(b.InitBeatPos_8thCount, c.Beat);
        EXPECT_EQ(b.PlayMode, c.PlayMode);
        // The passes are compared as text: "-1" stands for every pass, which is also what a pass
        // field of 0 or x comes to.
        EXPECT_EQ(b.recPassIndex.ToABCText(), QString::fromUtf8(c.Passes));
        EXPECT_EQ(b.Ocupy.Value, c.Ocupy);
    }
}

TEST(BranchItemsTest, LongVoiceIsCutAndWrittenCut)
{
    // Four characters repeated 1250 times make 5000, and the final 3 makes 5001, one more than is
    // kept. The cut therefore drops exactly that digit and leaves the blank before it as the last
    // character.
    const QString Voice = QStringLiteral("1 2 ").repeated(1250) + QStringLiteral("3");
    const ItemRead r = ReadItem(cHeader + QStringLiteral("False, 4, 4, 0, {%1}").arg(Voice));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.item.Value.Branch.GetABCText_Voice(), Voice.left(5000));
    // The written line holds the shortened voice inside a closed pair of braces, so the cut does
    // not swallow the closing one.
    EXPECT_TRUE(r.item.Value.ToABCText().contains(QLatin1Char('{') + Voice.left(5000) + QLatin1Char('}')));
}

// A document file with a branch among other items: saved, loaded and parsed, the branch is an
// item that writes its own line, and the loaded text saves to the same bytes.
TEST(BranchItemsTest, DocumentWithABranchRoundTripsThroughItsFile)
{
    const QString BranchLine =
        cHeader + QStringLiteral("True, 4, 4, 2.000, {(1 2) 3 4 | 5--- |}, {a {b,c} d\\ne f}, {0.80, 0.80}, [UD], "
                                 "True, SubStyleSmallSize, Lyric, $FF000000, True, PlayModeAsAccomp, -1, False");
    // Lines are joined with a single CR, the line break used in memory. The empty last entry puts
    // a CR after the branch line; saving ends the last line with a break and loading keeps it, so
    // without that entry Loaded would be one character longer than Doc.
    const QString Doc = QStringList{ABC_StandardFirstLine(), QString(), QStringLiteral(".Voice"),
                                    QStringLiteral("1 2 3 4 | 5 6 7 1 |]"), QString(), QStringLiteral(".Attachments"),
                                    QStringLiteral("Arc@1,2(0.00,-1.60) = Full, 0, 10"), BranchLine, QString()}
                            .join(QChar(13));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString First = dir.filePath(QStringLiteral("a.zvkabc"));
    const QString Second = dir.filePath(QStringLiteral("b.zvkabc"));
    ASSERT_TRUE(ABC_SaveDocumentFile(First, Doc));
    QString Loaded;
    ASSERT_EQ(ABC_LoadDocumentFile(First, Loaded), dlrOK);
    EXPECT_EQ(Loaded, Doc);

    const TZvk4ABCBuffer B(Loaded);
    EXPECT_EQ(B.GetInvalidLinesCount(), 0);
    const TrecZvk4ABCParseInfo_Section_Attachments& S = B.Section_Attachments;
    // Arc is item 0 and the branch item 1. The size is asserted because the next lines index the
    // list.
    ASSERT_EQ(S.Buffer.size(), 2);
    ASSERT_TRUE(S.Buffer[1].Value.IsBranch());
    // Here the range counts from the start of the document, not of the line, so the buffer itself
    // has to cut out the text.
    EXPECT_EQ(B.GetABCTextFromRange(S.Buffer[1].ParseInfo.ABCTextRange), BranchLine);
    EXPECT_EQ(S.Buffer[1].Value.ToABCText(), BranchLine);
    EXPECT_EQ(S.Buffer[1].Value.Branch.GetABCText_Lyrics(), QStringLiteral("a {b,c} d\\ne f"));

    ASSERT_TRUE(ABC_SaveDocumentFile(Second, Loaded));
    QFile a(First);
    QFile b(Second);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    // Equal bytes show that loading and saving again changes nothing in the file, neither its
    // encoding nor its line breaks.
    EXPECT_EQ(a.readAll(), b.readAll());
}
