// Chorus mode on the score: the part name in force over the notes of every line, the items'
// lookups, and the notes sounding with the playing note in the other lines of its system.

#include "model/TrecChorusModeInfoItems.h"
#include "tests/layout/StructureDocFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A document of voice lines (each closed by a line break but the last) and part names on
// basic symbols (0-based); ABraces join the lines of each pair (first, last) into a system.
struct TChorusDoc
{
    // Declared before Model, which is built on this buffer's raw pointer: members are destroyed in
    // reverse order, so the buffer outlives the model.
    std::unique_ptr<TZvk4ABCBuffer> Doc;
    std::unique_ptr<TZvk4SimpleBuffer> Model;

    // Braces are added to the finished model rather than written into the text, so the systems are
    // rebuilt once after the last brace.
    TChorusDoc(const QStringList& AVoiceLines, const QList<QPair<int, QString>>& APartNames,
               const QList<QPair<int, int>>& ABraces = {})
    {
        QStringList Attachments;
        // The "@@" position counts basic symbols from 1 while the tests count from 0: the pair {3,
        // "A"} is written as Text@@4.
        for (const auto& [Basic, Name] : APartNames)
            Attachments << QStringLiteral("Text@@%1(0.00,-5.00) = PartName, %2, {}, [], $FF000000, True, False, "
                                          "DrawOrderNormal")
                               .arg(Basic + 1)
                               .arg(Name);
        // The joined " $" takes a basic index of its own: two lines "1 2 3 4 |" cover 0..4 and
        // 6..10, with the break at 5.
        const QString Text = QStringLiteral("// ZVK-ABC File Ver 1.0\r\r.Title\rKeyAndMeters = {1=C,4/4}\r\r.Voice\r") +
                             AVoiceLines.join(QStringLiteral(" $\r")) + QStringLiteral("\r\r.Words\r\r.Attachments\r") +
                             Attachments.join(QLatin1Char('\r')) + QStringLiteral("\r\r.Page\r");
        Doc = std::make_unique<TZvk4ABCBuffer>(Text);
        Model = std::make_unique<TZvk4SimpleBuffer>(Doc.get());
        for (const auto& [First, Last] : ABraces)
            AddBrace(*Model, First, First, Last);
        if (!ABraces.isEmpty())
            RebuildSystems(*Model);
    }
    TZvk4SimpleBuffer* operator->() const { return Model.get(); }
};

// "line:first..last:name" of every current item.
QString ItemsText()
{
    // Reads the shared current items, so the result describes whatever the last scan left there.
    QStringList s;
    for (const TrecChorusModeInfoItem& i : ChorusModeInfoItems_Current().Items)
        s << QStringLiteral("%1:%2..%3:%4")
                 .arg(i.LineIndex)
                 .arg(i.BasicIndexRange.StartIndex)
                 .arg(i.BasicIndexRange.GetEndIndex())
                 .arg(i.PartName);
    return s.join(QLatin1Char(' '));
}

TrecChorusModeInfoItem Item(int ALine, int AFirst, int ALast, const QString& AName)
{
    TrecChorusModeInfoItem i;
    i.LineIndex = ALine;
    // Both ends belong to the range; a last index one below the first makes it empty, as the
    // lookup test does for its item without notes.
    i.BasicIndexRange = TQXRange::Create2(AFirst, ALast);
    i.PartName = AName;
    return i;
}
} // namespace

TEST(ChorusModeTest, ItemsAreLookedUpByLineAndNote)
{
    TrecChorusModeInfoItems Items;
    Items.AddItem(Item(0, 0, 4, QStringLiteral("S")));
    Items.AddItem(Item(0, 5, 9, QStringLiteral("s")));
    Items.AddItem(Item(1, 10, 12, QString()));            // no name
    Items.AddItem(Item(-1, 10, 12, QStringLiteral("T"))); // no line
    Items.AddItem(Item(2, 13, 12, QStringLiteral("T")));  // no notes
    Items.AddItem(Item(2, 20, 25, QStringLiteral("A")));
    // Three of the six are refused: for a missing name, a negative line and an empty range. "A"
    // therefore sits at index 2, which the lookups below count on.
    ASSERT_EQ(Items.Items.size(), 3);

    const QString Lines[] = {"S", "", "A", ""};
    for (int l = 0; l < 4; ++l)
        EXPECT_EQ(Items.GetPartNameFromLine(l), Lines[l]) << l;
    EXPECT_EQ(Items.IndexOf_ByLine(-1), -1);
    EXPECT_EQ(Items.IndexOf_ByLine(2), 2);

    struct TCase
    {
        int Note;
        int Index;
    };
    // Probes both ends of the three ranges and the notes just outside them. 10 belonged to a
    // refused item and 19 lies in the gap before 20, so neither finds an item.
    const TCase Cases[] = {{-1, -1}, {0, 0}, {4, 0}, {5, 1}, {9, 1}, {10, -1}, {19, -1}, {20, 2}, {25, 2}, {26, -1}};
    for (const TCase& c : Cases)
    {
        EXPECT_EQ(Items.IndexOf_ByNote(c.Note), c.Index) << c.Note;
        EXPECT_EQ(Items.GetPartNameFromNote(c.Note), c.Index < 0 ? QString() : Items.Items[c.Index].PartName) << c.Note;
    }
    // The first entry comes from no item and survives Clear. "s" adds nothing beside "S", so names
    // that differ just in case count as one.
    EXPECT_EQ(Items.GetAllPartNameList(), QStringList({"合奏", "S", "A"}));
    Items.Clear();
    EXPECT_EQ(Items.GetAllPartNameList(), QStringList({"合奏"}));
}

TEST(ChorusModeTest, PartNamesOfASinglePartScore)
{
    struct TCase
    {
        const char* Name;
        QStringList Voice;
        QList<QPair<int, QString>> PartNames;
        // The expected items in the form of ItemsText. A new name splits its line: with S at 0 and
        // A at 3 the first line gives 0..2 and 3..9, the break at 10 belongs to no item, and the
        // next line begins with A still in force.
        const char* Want;
    };
    // "1 2 3 4 | 5 6 7 1' |": basic 0..9, its line break 10, the next line from 11.
    const TCase Cases[] = {
        {"S at the start, A at the fourth note",
         {"1 2 3 4 | 5 6 7 1' |", "2 3 4 5 |]"},
         {{0, "S"}, {3, "A"}},
         "0:0..2:S 0:3..9:A 1:11..15:A"},
        {"a name after the first note: the stretch before it has the name from above",
         {"1 2 3 4 |", "5 6 7 1' |]"},
         {{1, "S"}, {8, "A"}},
         "0:0..0:过门 0:1..4:S 1:6..7:S 1:8..10:A"},
        {"a name on the first note after a text names the line from its start",
         {"\"Intro\" 1 2 3 4 |]"},
         {{1, "T"}},
         "0:0..5:T"},
        {"no name anywhere: the interlude", {"1 2 3 4 |", "5 6 7 1' |]"}, {}, "0:0..4:过门 1:6..10:过门"},
        {"a line without notes gets no item", {"1 2 3 4 |", "\"Coda\"", "5 6 7 1' |]"}, {{0, "B"}}, "0:0..4:B 2:8..12:B"},
    };
    for (const TCase& c : Cases)
    {
        TChorusDoc D(c.Voice, c.PartNames);
        ASSERT_FALSE(D->BuildFailed()) << c.Name;
        D->ChorusMode_UpdateInfoItemsByScan_ByNote();
        EXPECT_EQ(ItemsText(), QString::fromUtf8(c.Want)) << c.Name;
    }
    // The items are shared by the whole process, so they are emptied before another test can meet
    // them.
    ChorusModeInfoItems_Current().Clear();
}

TEST(ChorusModeTest, PartNamesOfAMultiPartScoreComeFromTheSameRowAbove)
{
    // Lines of 6 symbols: "1 2 3 4 |" and the line break. Systems: lines 0-1 named T and B,
    // lines 2-3 unnamed, lines 4-6 three unnamed parts, lines 7-8 two unnamed parts.
    QStringList Voice;
    for (int l = 0; l < 9; ++l)
        Voice << QStringLiteral("1 2 3 4 |");
    TChorusDoc D(Voice, {{0, "T"}, {6, "B"}}, {{0, 1}, {2, 3}, {4, 6}, {7, 8}});
    ASSERT_EQ(D->System_GetSystemLineCount(), 4);
    ASSERT_EQ(D->System_GetPartsCount_FromSystemLineIndex(2), 3);
    D->ChorusMode_UpdateInfoItemsByScan_ByNote();
    const QString Want[] = {"T", "B", "T", "B", "?", "?", "?", "?", "?"};
    for (int l = 0; l < 9; ++l)
    {
        EXPECT_EQ(ChorusModeInfoItems_Current().GetPartNameFromLine(l), Want[l]) << l;
        QString Searched;
        D->ChorusMode_GetPartName_FromLineIndex_WithBackwardSearch(l, Searched);
        EXPECT_EQ(Searched, l == 2 || l == 3 ? Want[l] : QString()) << l;
    }
    QString Last;
    D->ChorusMode_GetLastPartNameOfLine(1, Last);
    EXPECT_EQ(Last, QStringLiteral("B"));
    D->ChorusMode_GetLastPartNameOfLine(2, Last);
    EXPECT_TRUE(Last.isEmpty());
    D->ChorusMode_GetLastPartNameOfLine(99, Last);
    EXPECT_TRUE(Last.isEmpty());
    ChorusModeInfoItems_Current().Clear();
}

TEST(ChorusModeTest, NotesSoundingWithThePlayingNote)
{
    // Line 0: 0:1 1:2 2:3 3:4 4:| 5:$; line 1 from 6: 5_ 5_ 6 7 |, one system.
    TChorusDoc D({"1 2 3 4 |", "5_ 5_ 6 7 |]"}, {}, {{0, 1}});
    ASSERT_EQ(D->System_GetPartsCount_FromSystemLineIndex(0), 2);
    struct TCase
    {
        int Note;
        float Escaped;
        std::vector<int> Want;
    };
    const TCase Cases[] = {
        {0, 0.0f, {0, 6}}, {0, 0.75f, {0, 7}}, {1, 0.0f, {1, 8}}, {2, 0.0f, {2, 9}},
        {9, 0.5f, {2, 9}}, {-1, 0.0f, {}},     {4, 0.0f, {}},
    };
    for (const TCase& c : Cases)
    {
        D->FCalcInfoFromEscapedDV.PlayingNote = c.Note;
        D->FCalcInfoFromEscapedDV.DVEscapedAtNote = c.Escaped;
        // The preset 42 shows that the call replaces the list instead of appending to it, also
        // when nothing sounds.
        QList<int> Notes{42};
        D->ChorusMode_GetPlayingNotes_FromDV(Notes);
        EXPECT_EQ(std::vector<int>(Notes.cbegin(), Notes.cend()), c.Want) << c.Note << " " << c.Escaped;
    }
}

TEST(ChorusModeTest, ANewBuildResetsThePlayIndicator)
{
    TChorusDoc D({"1 2 3 4 |]"}, {});
    D->FCalcInfoFromEscapedDV.PlayingNote = 2;
    D->FCalcInfoFromEscapedDV.DVEscapedAtNote = 0.5f;
    // A build renumbers the symbols, so a playing index from before it has no meaning afterwards
    // and goes back to -1.
    ASSERT_TRUE(D->ProcessABCBuffer());
    EXPECT_EQ(D->FCalcInfoFromEscapedDV.PlayingNote, -1);
    QList<int> Notes{42};
    D->ChorusMode_GetPlayingNotes_FromDV(Notes);
    EXPECT_TRUE(Notes.isEmpty());
}
