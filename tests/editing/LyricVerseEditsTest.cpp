// Verse lines: added, changed, removed, broken, merged, and their prefixes re-located. Text in,
// text out, and where a result must keep the lyrics on their notes, the recompiled mapping.

#include "tests/editing/EditDocFixture.h"

#include "document/TrecZvk4LyricVersePrefix.h"
#include "foundation/TZvk4SymbolEditType.h"
#include "model/TZvk4SimpleBuffer.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

const QString cHead = QStringLiteral("// ZVK-ABC File Ver 1.0\r\r.Title\rKeyAndMeters = {1=C,4/4}\r\r.Voice\r");

QString Doc(const QStringList& AVoice, const QStringList& AWords)
{
    return cHead + AVoice.join(QLatin1Char('\r')) + QStringLiteral("\r\r.Words\r") + AWords.join(QLatin1Char('\r')) +
           QStringLiteral("\r\r.Attachments\r\r.Page\r");
}

QStringList Lines(const char* AText)
{
    return QString::fromUtf8(AText).split(QLatin1Char('\n'));
}

// Every lyric as "verses:text@note", sorted: the same list before and after an edit means
// every lyric stayed on its note.
QStringList LyricsOnNotes(const TZvk4SimpleBuffer& M)
{
    QStringList Result;
    for (int v = 0; v < M.Lyric_GetVerseBufferCount(); ++v)
    {
        const TQXRange A = M.Lyric_GetAttachIndexRangeFromVerseBufferIndex(v);
        const TQXRange N = M.Lyric_GetVerseNumberRangeFromVerseBufferIndex(v);
        if (!A.IsNonEmpty())
            continue;
        for (int a = A.StartIndex; a <= A.GetEndIndex(); ++a)
            Result << QStringLiteral("%1-%2:%3@%4")
                          .arg(N.StartIndex + 1)
                          .arg(N.GetEndIndex() + 1)
                          .arg(M.Lyric_GetPureLyricData(a).Text)
                          .arg(M.Attach_GetBasicIndex(a));
    }
    Result.sort();
    return Result;
}

// Two lines of one song, a rest on the first (m: measure, l: layout line):
//   l0: 0:1 1:2 2:0 3:3 4:| (m0)  5:5 6:6 7:7 8:1' 9:| (m1)  10:$
//   l1: 11:1' 12:7 13:6 14:5 15:| (m2)  16:4 17:3 18:2 19:1 20:|] (m3)  21:$
const QStringList cVoice = {QStringLiteral("1 2 0 3 | 5 6 7 1' | $"), QStringLiteral("1' 7 6 5 | 4 3 2 1 |] $")};

TrecZvk4LyricVerseInfo VerseInfo(int AVerseNumber, int ABarline, int ANote, bool bAuto, const char* AText)
{
    TrecZvk4LyricVerseInfo Info;
    Info.SetToDefault();
    Info.VertInfo.VerseNumber = AVerseNumber;
    Info.HorzLocation.InitializeToAbsLocate_BarlineAndNote(ABarline, ANote);
    Info.bAutoRightLocate = bAuto;
    Info.ABCText_Lyrics = QString::fromUtf8(AText);
    return Info;
}

// The document text after the items, or "false" when the computation refused.
template <typename F> QString Result(const TEditDoc& D, F AComputation)
{
    TZvk4ABCTextReplaceItems Items;
    if (!AComputation(Items))
    {
        EXPECT_TRUE(Items.isEmpty());
        return QStringLiteral("false");
    }
    return D.Applied(Items);
}

// An edit of a table: its name, the computation and the words it writes ("false" when refused).
struct TNamedEdit
{
    const char* Name;
    std::function<bool(TZvk4ABCTextReplaceItems&)> Run;
    const char* Words;
};

// Every case writes its words on cVoice, and every lyric it keeps stays on its note.
template <std::size_t N> void RunCasesKeepingLyricsOnNotes(const TEditDoc& D, const TNamedEdit (&ACases)[N])
{
    const QStringList Before = LyricsOnNotes(*D.Model);
    for (const TNamedEdit& c : ACases)
    {
        SCOPED_TRACE(c.Name);
        const QString Got = Result(D, c.Run);
        if (QString::fromUtf8(c.Words) == QStringLiteral("false"))
        {
            EXPECT_EQ(Got, QStringLiteral("false"));
            continue;
        }
        EXPECT_EQ(Got, Doc(cVoice, Lines(c.Words)));
        EXPECT_EQ(LyricsOnNotes(*TEditDoc::FromText(Got).Model), Before);
    }
}

template <typename F> QString ResultOne(const TEditDoc& D, F AComputation)
{
    return Result(D, [&](TZvk4ABCTextReplaceItems& Items) {
        TrecZvk4ABCTextReplaceItem Item;
        if (!AComputation(Item))
        {
            EXPECT_TRUE(Item.IsInvalid());
            return false;
        }
        Items = {Item};
        return true;
    });
}

// --- adding, changing, removing -----------------------------------------------------------------

TEST(LyricVerseEditsTest, AddVerse)
{
    struct TCase
    {
        bool bAuto;
        const char* Text;
        const char* Added; // the new lines, "" when nothing is added
    };
    const TCase Cases[] = {
        // The lone "/" goes; the spacing passes the rest.
        {true, "一 / 二 三", "W2@1,1:\n一二/三"},
        {false, "一 / 二 三", "W2@1,1:\n一/二三"},
        // Leading blank lines dropped, lines trimmed, kept apart.
        {true, " \n\n  一二 \n 三", "W2@1,1:\n一二/\n三"},
        // A blank only between two word characters; a word keeps its own.
        {false, "hello 你 world", "W2@1,1:\nhello 你world "},
        {false, "{[春_]}风||/雨", "W2@1,1:\n{春_}风||/雨"},
        {true, "/", ""},
        {true, "", ""},
        {false, " \n ", ""},
    };
    const TEditDoc D = TEditDoc::FromText(Doc(cVoice, {QStringLiteral("W1@1,1:春风")}));
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Text);
        const TrecZvk4LyricVerseInfo Info = VerseInfo(1, 0, 0, c.bAuto, c.Text);
        const QString Expected = *c.Added ? Doc(cVoice, QStringList{QStringLiteral("W1@1,1:春风")} + Lines(c.Added))
                                          : QStringLiteral("false");
        EXPECT_EQ(ResultOne(D, [&](TrecZvk4ABCTextReplaceItem& I) { return D->CanAddLyricsVerse(-1, Info, false, I); }),
                  Expected);
    }
}

TEST(LyricVerseEditsTest, AddedVersesGoAfterTheSectionsLastLineOrMakeTheSection)
{
    const TrecZvk4LyricVerseInfo Info = VerseInfo(1, 1, 0, true, "一二");
    // After the last non-empty line, not at the section's end.
    {
        const TEditDoc D = TEditDoc::FromText(cHead + cVoice.join('\r') +
                                              QStringLiteral("\r\r.Words\rW1@1,1:春风\r\r\r.Attachments\r\r.Page\r"));
        TrecZvk4ABCTextReplaceItem Item;
        ASSERT_TRUE(D->CanEditLyricVerse(setAdd, 5, -1, Info, Item));
        EXPECT_EQ(D.Applied({Item}),
                  cHead + cVoice.join('\r') +
                      QStringLiteral("\r\r.Words\rW1@1,1:春风\rW2@2,1:\r一二\r\r\r.Attachments\r\r.Page\r"));
    }
    // No lyrics section: it is made at the end of the text, and the verse is read back.
    {
        const QString Text = cHead + cVoice.join('\r') + QStringLiteral("\r\r.Attachments\r\r.Page\r");
        const TEditDoc D = TEditDoc::FromText(Text);
        TrecZvk4ABCTextReplaceItem Item;
        ASSERT_TRUE(D->CanAddLyricsVerse(5, Info, false, Item));
        EXPECT_EQ(D.Applied({Item}), Text + QStringLiteral("\r.Words\rW2@2,1:\r一二"));
        const TEditDoc After = D.AppliedDoc({Item});
        EXPECT_EQ(LyricsOnNotes(*After.Model), QStringList({"2-2:一@5", "2-2:二@6"}));
    }
}

TEST(LyricVerseEditsTest, ChangeAndRemoveVerse)
{
    const QStringList Words = {QStringLiteral("W1@1,1:春风"), QStringLiteral("W2(True)@1,1:一二")};
    const TEditDoc D = TEditDoc::FromText(Doc(cVoice, Words));
    struct TCase
    {
        TZvk4SymbolEditType Edit;
        int Verse;
        bool bAuto;
        const char* Words; // "false" when refused
    };
    const TCase Cases[] = {
        // Read as written, then spaced from the new location when asked.
        {setChange, 1, true, "W1@1,1:春风\nW2@2,1:\n三四五"},
        {setChange, 1, false, "W1@1,1:春风\nW2@2,1:\n三四/五"},
        {setChange, 2, false, "false"},
        {setChange, -1, false, "false"},
        // The whole line goes, prefix included.
        {setRemove, 1, false, "W1@1,1:春风\n"},
        {setRemove, 0, false, "\nW2(True)@1,1:一二"},
        {setRemove, 5, false, "false"},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(testing::Message() << int(c.Edit) << " " << c.Verse << " " << c.bAuto);
        const TrecZvk4LyricVerseInfo Info = VerseInfo(1, 1, 0, c.bAuto, "三四/五");
        const QString Expected = QString::fromUtf8(c.Words) == QStringLiteral("false") ? QStringLiteral("false")
                                                                                       : Doc(cVoice, Lines(c.Words));
        EXPECT_EQ(
            ResultOne(
                D, [&](TrecZvk4ABCTextReplaceItem& I) { return D->CanEditLyricVerse(c.Edit, -1, c.Verse, Info, I); }),
            Expected);
    }
}

TEST(LyricVerseEditsTest, CaretAndHighlightFormsNeedTheirTarget)
{
    const TEditDoc D = TEditDoc::FromText(Doc(cVoice, {QStringLiteral("W1@1,1:春风")}));
    const TrecZvk4LyricVerseInfo Info = VerseInfo(0, 0, 0, false, "甲乙");
    TrecZvk4ABCTextReplaceItem Item;

    // A selection refuses the caret form.
    TrecZvk4Selection Sel;
    Sel.InitializeFromBasicIndexRange(TQXRange::Create2(0, 1));
    D->Selection_Set(Sel);
    EXPECT_FALSE(D->CanEditLyricVerse_Caret(setChange, 0, Info, Item));
    Sel.InitializeToEmpty(1, false);
    D->Selection_Set(Sel);
    EXPECT_TRUE(D->CanEditLyricVerse_Caret(setChange, 0, Info, Item));

    // Adding needs a highlighted note; changing and removing a highlighted lyric.
    D->Highlight_Clear();
    EXPECT_FALSE(D->CanEditLyricVerse_Highlight(setAdd, -1, Info, Item));
    D->Highlight_SetToBasic(1);
    EXPECT_TRUE(D->CanEditLyricVerse_Highlight(setAdd, -1, Info, Item));
    EXPECT_FALSE(D->CanEditLyricVerse_Highlight(setRemove, 0, Info, Item));
    D->Highlight_SetToAttach(D->Lyric_GetAttachIndexRangeFromVerseBufferIndex(0).StartIndex);
    EXPECT_TRUE(D->CanEditLyricVerse_Highlight(setRemove, 0, Info, Item));
    EXPECT_FALSE(D->CanEditLyricVerse_Highlight(setAdd, -1, Info, Item));
}

// --- breaking -------------------------------------------------------------------------------

// Verse 1 runs over both layout lines: 春0 风1 过3 山5 水6 长7 流8 天11 地12; verse 2 on the
// first: 一0 二1 三3 四5 五6 六7 七8.
const QStringList cBreakWords = {QStringLiteral("W1(True)@1,1:春风/过山水长流天地"),
                                 QStringLiteral("W2@1,1:一二/三四五六七")};

TEST(LyricVerseEditsTest, BreakBeforeALyric)
{
    const TEditDoc D = TEditDoc::FromText(Doc(cVoice, cBreakWords));
    const QStringList Before = LyricsOnNotes(*D.Model);
    struct TCase
    {
        int Verse;
        int Pos;
        const char* Words; // "false" when refused
    };
    const TCase Cases[] = {
        // The copy hides the verse number and names the lyric's note by barline and note.
        {0, 3, "W1(True)@1,1:春风/过\nW1@2,1: 山水长流天地\nW2@1,1:一二/三四五六七"},
        {0, 7, "W1(True)@1,1:春风/过山水长流\nW1@3,1: 天地\nW2@1,1:一二/三四五六七"},
        {1, 1, "W1(True)@1,1:春风/过山水长流天地\nW2@1,1:一\nW2@1,2: 二/三四五六七"},
        {0, 0, "false"},
        {0, 9, "false"},
        {1, 7, "false"},
        {2, 1, "false"},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(testing::Message() << c.Verse << " " << c.Pos);
        const QString Got =
            ResultOne(D, [&](TrecZvk4ABCTextReplaceItem& I) { return D->CanBreakLyricVerse(c.Verse, c.Pos, I); });
        if (QString::fromUtf8(c.Words) == QStringLiteral("false"))
        {
            EXPECT_EQ(Got, QStringLiteral("false"));
            continue;
        }
        EXPECT_EQ(Got, Doc(cVoice, Lines(c.Words)));
        const TEditDoc After = TEditDoc::FromText(Got);
        EXPECT_EQ(After->Lyric_GetVerseBufferCount(), 3);
        EXPECT_EQ(LyricsOnNotes(*After.Model), Before);
    }

    // The lyric symbol and the highlighted lyric break the same way.
    const int Shan = D->Lyric_GetAttachIndexRangeFromVerseBufferIndex(0).StartIndex + 3;
    TrecZvk4ABCTextReplaceItem ByPos, ByLyric, ByHighlight;
    ASSERT_TRUE(D->CanBreakLyricVerse(0, 3, ByPos));
    ASSERT_TRUE(D->CanBreakLyricVerse(Shan, ByLyric));
    EXPECT_EQ(D.Applied({ByLyric}), D.Applied({ByPos}));
    TrecZvk4Highlight NewHighlight;
    D->Highlight_SetToAttach(Shan);
    ASSERT_TRUE(D->CanBreakLyricVerse_Highlight(ByHighlight, NewHighlight));
    EXPECT_EQ(D.Applied({ByHighlight}), D.Applied({ByPos}));
    EXPECT_TRUE(NewHighlight.IsEmpty());
    D->Highlight_SetToBasic(5);
    EXPECT_FALSE(D->CanBreakLyricVerse_Highlight(ByHighlight, NewHighlight));
}

TEST(LyricVerseEditsTest, BreakEveryLineAtARangeOrMeasureOrLayoutLine)
{
    const TEditDoc D = TEditDoc::FromText(Doc(cVoice, cBreakWords));
    using TCase = TNamedEdit;
    const TCase Cases[] = {
        // Each line breaks at its first lyric in the range, once.
        {"from 5 to 9", [&](TZvk4ABCTextReplaceItems& I) { return D->CanBreakLyricVerse_FromBasicIndex(5, 9, I); },
         "W1(True)@1,1:春风/过\nW1@2,1: 山水长流天地\nW2@1,1:一二/三\nW2@2,1: 四五六七"},
        {"from 6 to the song's end",
         [&](TZvk4ABCTextReplaceItems& I) { return D->CanBreakLyricVerse_FromBasicIndex(6, -1, I); },
         "W1(True)@1,1:春风/过山\nW1@2,2: 水长流天地\nW2@1,1:一二/三四\nW2@2,2: 五六七"},
        // Lines that start in the range keep whole.
        {"from the start", [&](TZvk4ABCTextReplaceItems& I) { return D->CanBreakLyricVerse_FromBasicIndex(0, -1, I); },
         "false"},
        {"from 9 to 10", [&](TZvk4ABCTextReplaceItems& I) { return D->CanBreakLyricVerse_FromBasicIndex(9, 10, I); },
         "false"},
        // At the range's start and behind its end.
        {"range 5..7",
         [&](TZvk4ABCTextReplaceItems& I) {
             return D->CanBreakLyricVerse_FromBasicIndexRange(TQXRange::Create2(5, 7), I);
         },
         "W1(True)@1,1:春风/过\nW1@2,1: 山水长\nW1@2,4: 流天地\nW2@1,1:一二/三\nW2@2,1: 四五六\nW2@2,4: 七"},
        {"measure 1", [&](TZvk4ABCTextReplaceItems& I) { return D->CanBreakLyricVerse_FromStartOfMeasure(1, I); },
         "W1(True)@1,1:春风/过\nW1@2,1: 山水长流天地\nW2@1,1:一二/三\nW2@2,1: 四五六七"},
        {"measure 3", [&](TZvk4ABCTextReplaceItems& I) { return D->CanBreakLyricVerse_FromStartOfMeasure(3, I); },
         "false"},
        {"every measure",
         [&](TZvk4ABCTextReplaceItems& I) {
             return D->CanBreakLyricVerseEveryMeasure_Range(TQXRange::Create2(0, 3), I);
         },
         "W1(True)@1,1:春风/过\nW1@2,1: 山水长流\nW1@3,1: 天地\nW2@1,1:一二/三\nW2@2,1: 四五六七"},
        {"every line",
         [&](TZvk4ABCTextReplaceItems& I) { return D->CanBreakLyricVerseEveryLine_Range(TQXRange::Create2(0, 1), I); },
         "W1(True)@1,1:春风/过山水长流\nW1@3,1: 天地\nW2@1,1:一二/三四五六七"},
    };
    RunCasesKeepingLyricsOnNotes(D, Cases);
}

TEST(LyricVerseEditsTest, BreakFromTheCaretOrTheSelection)
{
    const TEditDoc D = TEditDoc::FromText(Doc(cVoice, cBreakWords));
    TrecZvk4Selection Sel, NewSelection;
    TZvk4ABCTextReplaceItems Items;
    const auto Check = [&](bool (TZvk4SimpleBuffer::*AEdit)(TrecZvk4Selection&, TZvk4ABCTextReplaceItems&) const,
                           const char* AWords) {
        ASSERT_TRUE(((*D.Model).*AEdit)(NewSelection, Items));
        EXPECT_TRUE(NewSelection.IsEmpty());
        EXPECT_EQ(D.Applied(Items), Doc(cVoice, Lines(AWords)));
    };
    // The caret: from the symbol right of it to the song's end.
    Sel.InitializeToEmpty(6, false);
    D->Selection_Set(Sel);
    Check(&TZvk4SimpleBuffer::CanBreakLyricVerse_FromCaretOrSelection,
          "W1(True)@1,1:春风/过山\nW1@2,2: 水长流天地\nW2@1,1:一二/三四\nW2@2,2: 五六七");
    // The caret's measure.
    Check(&TZvk4SimpleBuffer::CanBreakLyricVerseEveryMeasure_SelectionOrCaret,
          "W1(True)@1,1:春风/过\nW1@2,1: 山水长流天地\nW2@1,1:一二/三\nW2@2,1: 四五六七");
    // The selection: at its start and behind its end; its measures; its lines.
    Sel.InitializeFromBasicIndexRange(TQXRange::Create2(6, 7));
    D->Selection_Set(Sel);
    Check(&TZvk4SimpleBuffer::CanBreakLyricVerse_FromCaretOrSelection,
          "W1(True)@1,1:春风/过山\nW1@2,2: 水长\nW1@2,4: 流天地\nW2@1,1:一二/三四\nW2@2,2: 五六\nW2@2,4: 七");
    Check(&TZvk4SimpleBuffer::CanBreakLyricVerseEveryMeasure_SelectionOrCaret,
          "W1(True)@1,1:春风/过\nW1@2,1: 山水长流天地\nW2@1,1:一二/三\nW2@2,1: 四五六七");
    Sel.InitializeFromBasicIndexRange(TQXRange::Create2(12, 13));
    D->Selection_Set(Sel);
    Check(&TZvk4SimpleBuffer::CanBreakLyricVerseEveryLine_SelectionOrCaret,
          "W1(True)@1,1:春风/过山水长流\nW1@3,1: 天地\nW2@1,1:一二/三四五六七");
}

// --- prefix locations -----------------------------------------------------------------------

// 春 at basic 5 ("@@6"), 一 at 6 ("@2,2"), 甲 at 6 by note number ("@1,6"), 丙 one note after
// 乙 (7), skipping 8: at 11.
const QStringList cPrefixWords = {QStringLiteral("W1@@6:春风"), QStringLiteral("W2@2,2:一二"),
                                  QStringLiteral("W3@1,6:甲乙"), QStringLiteral("W4/:丙")};

QString WithPrefixes(const char* A, const char* B, const char* C, const char* D)
{
    return Doc(cVoice, {QString::fromUtf8(A) + QStringLiteral("春风"), QString::fromUtf8(B) + QStringLiteral("一二"),
                        QString::fromUtf8(C) + QStringLiteral("甲乙"), QString::fromUtf8(D) + QStringLiteral("丙")});
}

TEST(LyricVerseEditsTest, NormalizePrefixLocations)
{
    const TEditDoc D = TEditDoc::FromText(Doc(cVoice, cPrefixWords));
    const QStringList Before = LyricsOnNotes(*D.Model);
    ASSERT_EQ(Before,
              QStringList({"1-1:春@5", "1-1:风@6", "2-2:一@6", "2-2:二@7", "3-3:乙@7", "3-3:甲@6", "4-4:丙@11"}));
    struct TCase
    {
        bool bBarlineAndNote;
        QString Expected;
    };
    const TCase Cases[] = {
        // Lines already in the form are left alone, the note-number form among them.
        {true, WithPrefixes("W1@2,1:", "W2@2,2:", "W3@1,6:", "W4@3,1:")},
        {false, WithPrefixes("W1@@6:", "W2@@7:", "W3@@7:", "W4@@12:")},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.bBarlineAndNote);
        const QString Got = Result(D, [&](TZvk4ABCTextReplaceItems& I) {
            return D->LyricVersePrefix_NormalizeHorzLocation(c.bBarlineAndNote, I);
        });
        EXPECT_EQ(Got, c.Expected);
        EXPECT_EQ(LyricsOnNotes(*TEditDoc::FromText(Got).Model), Before);
    }
    // Nothing left to do the second time.
    TZvk4ABCTextReplaceItems Items;
    ASSERT_TRUE(D->LyricVersePrefix_NormalizeHorzLocation(true, Items));
    EXPECT_FALSE(D.AppliedDoc(Items)->LyricVersePrefix_NormalizeHorzLocation(true, Items));
    EXPECT_TRUE(Items.isEmpty());
}

TEST(LyricVerseEditsTest, SetPrefixLocationForm)
{
    const TEditDoc D = TEditDoc::FromText(Doc(cVoice, cPrefixWords));
    struct TCase
    {
        int Verse;
        int Form;
        const char* Prefix; // the verse's new prefix, "" when nothing changes
    };
    const TCase Cases[] = {
        {0, 0, ""}, {0, 1, "W1@2,1:"}, {0, 2, "W1@1,5:"}, {1, 0, "W2@@7:"}, {1, 1, ""},  {1, 2, "W2@1,6:"}, {2, 1, ""},
        {2, 2, ""}, {3, 0, "W4@@12:"}, {3, 2, "W4@1,9:"}, {0, 3, ""},       {-1, 1, ""}, {4, 1, ""},
    };
    const char* Old[] = {"W1@@6:", "W2@2,2:", "W3@1,6:", "W4/:"};
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(testing::Message() << c.Verse << " " << c.Form);
        const QString Got = Result(D, [&](TZvk4ABCTextReplaceItems& I) {
            return D->LyricVersePrefix_SetHorzLocation_SingleVerse(c.Verse, c.Form, I);
        });
        if (!*c.Prefix)
        {
            EXPECT_EQ(Got, QStringLiteral("false"));
            continue;
        }
        const char* P[4] = {Old[0], Old[1], Old[2], Old[3]};
        P[c.Verse] = c.Prefix;
        EXPECT_EQ(Got, WithPrefixes(P[0], P[1], P[2], P[3]));
    }
    const auto All = [&](int AForm) {
        return Result(
            D, [&](TZvk4ABCTextReplaceItems& I) { return D->LyricVersePrefix_SetHorzLocation_AllVerses(AForm, I); });
    };
    EXPECT_EQ(All(2), WithPrefixes("W1@1,5:", "W2@1,6:", "W3@1,6:", "W4@1,9:"));
    EXPECT_EQ(All(1), WithPrefixes("W1@2,1:", "W2@2,2:", "W3@1,6:", "W4@3,1:"));
    EXPECT_EQ(All(0), WithPrefixes("W1@@6:", "W2@@7:", "W3@@7:", "W4@@12:"));
    EXPECT_EQ(All(7), QStringLiteral("false"));
}

TEST(LyricVerseEditsTest, ChangeOnePrefix)
{
    const TEditDoc D = TEditDoc::FromText(Doc(cVoice, cPrefixWords));
    TrecZvk4LyricVersePrefix Prefix = D->LyricVerse_GetVersePrefix(1);
    Prefix.VertInfo.bShowVerseNumber = true;
    Prefix.HorzLocation.InitializeToAbsLocate_BasicIndex(11);
    EXPECT_EQ(
        ResultOne(D, [&](TrecZvk4ABCTextReplaceItem& I) { return D->LyricVerse_CanChangeVersePrefix(1, Prefix, I); }),
        WithPrefixes("W1@@6:", "W2(True)@@12:", "W3@1,6:", "W4/:"));
    EXPECT_EQ(
        ResultOne(D, [&](TrecZvk4ABCTextReplaceItem& I) { return D->LyricVerse_CanChangeVersePrefix(4, Prefix, I); }),
        QStringLiteral("false"));
}

// --- merging ----------------------------------------------------------------------------------

// Verse 1 in three lines (春0 风1 | 过3 山5 | 水7 长8), verse 2 in two (一0 二1 | 三5 四6), then a
// compound line of both and one more line of verse 1.
const QStringList cMergeWords = {QStringLiteral("W1@1,1:春风"), QStringLiteral("W2@1,1:一二"),
                                 QStringLiteral("W1@1,4:过山"), QStringLiteral("W2@2,1:三四"),
                                 QStringLiteral("W1@2,3:水长"), QStringLiteral("W1-2@3,1:天地"),
                                 QStringLiteral("W1@3,3:流")};

TEST(LyricVerseEditsTest, MergeTheLinesOfAVerse)
{
    const TEditDoc D = TEditDoc::FromText(Doc(cVoice, cMergeWords));
    const TQXRange All = TQXRange::Create2(0, 21);
    using TCase = TNamedEdit;
    const TCase Cases[] = {
        // Three lines in one; the compound line ends the run, the line after it stays.
        {"verse 1", [&](TZvk4ABCTextReplaceItems& I) { return D->CanMergeAllVersesWithSameVerseNumber(0, I, All); },
         "W1@1,1:\n春风/过山/水长\nW2@1,1:一二\n\nW2@2,1:三四\n\nW1-2@3,1:天地\nW1@3,3:流"},
        {"verse 2", [&](TZvk4ABCTextReplaceItems& I) { return D->CanMergeAllVersesWithSameVerseNumber(1, I, All); },
         "W1@1,1:春风\nW2@1,1:\n一二//三四\nW1@1,4:过山\n\nW1@2,3:水长\nW1-2@3,1:天地\nW1@3,3:流"},
        // Only the lines that meet the range.
        {"verse 1 up to 5",
         [&](TZvk4ABCTextReplaceItems& I) {
             return D->CanMergeAllVersesWithSameVerseNumber(0, I, TQXRange::Create2(0, 5));
         },
         "W1@1,1:\n春风/过山\nW2@1,1:一二\n\nW2@2,1:三四\nW1@2,3:水长\nW1-2@3,1:天地\nW1@3,3:流"},
        {"every verse", [&](TZvk4ABCTextReplaceItems& I) { return D->CanMergeAllVerses(I, All); },
         "W1@1,1:\n春风/过山/水长\nW2@1,1:\n一二//三四\n\n\n\nW1-2@3,1:天地\nW1@3,3:流"},
        {"every verse, checked range",
         [&](TZvk4ABCTextReplaceItems& I) { return D->CanMergeAllVerses_Range(I, TQXRange::Create2(0, 3)); },
         "W1@1,1:\n春风/过山\nW2@1,1:一二\n\nW2@2,1:三四\nW1@2,3:水长\nW1-2@3,1:天地\nW1@3,3:流"},
        // Fewer than two lines.
        {"one line",
         [&](TZvk4ABCTextReplaceItems& I) {
             return D->CanMergeAllVersesWithSameVerseNumber(0, I, TQXRange::Create2(0, 2));
         },
         "false"},
        {"compound first",
         [&](TZvk4ABCTextReplaceItems& I) {
             return D->CanMergeAllVersesWithSameVerseNumber(0, I, TQXRange::Create2(11, 21));
         },
         "false"},
        {"no such verse",
         [&](TZvk4ABCTextReplaceItems& I) { return D->CanMergeAllVersesWithSameVerseNumber(2, I, All); }, "false"},
        {"range past the score",
         [&](TZvk4ABCTextReplaceItems& I) { return D->CanMergeAllVerses_Range(I, TQXRange::Create2(0, 40)); }, "false"},
    };
    RunCasesKeepingLyricsOnNotes(D, Cases);
}

TEST(LyricVerseEditsTest, OverlappingLinesAreNotMerged)
{
    // The second line starts on a note the first already sings.
    const TEditDoc D = TEditDoc::FromText(Doc(cVoice, {QStringLiteral("W1@1,1:春风过"), QStringLiteral("W1@1,2:山")}));
    TZvk4ABCTextReplaceItems Items;
    EXPECT_FALSE(D->CanMergeAllVersesWithSameVerseNumber(0, Items, TQXRange::Create2(0, 21)));
    EXPECT_TRUE(Items.isEmpty());

    TrecZvk4ABCParseInfo_Lyrics_Verse First = D->GetABCBuffer()->Section_Lyrics.VerseBuffer[0];
    int Last = -1;
    EXPECT_FALSE(D->_MergeVerse(&First, &D->GetABCBuffer()->Section_Lyrics.VerseBuffer[1], Last));
    EXPECT_EQ(First.LyricsArray.size(), 3);
}

} // namespace
