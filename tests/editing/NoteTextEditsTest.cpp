/*
 * Checks adding, changing and removing a note from typed text, first by the resulting score text
 * and then by where attachments end up. The second test applies edits to a document with two arcs
 * and compares the basic indices they are anchored to, because an edit that shifts later basics
 * has to move those anchors too.
 */
#include "tests/editing/NoteEditCases.h"

#include "document/TrecZvk4HorzLocation.h"
#include "document/ZvkABCSectionAttachments.h"

#include <gtest/gtest.h>

namespace
{

TNoteEdit EditNote(TZvk4SymbolEditType AType, int ABasicIndex, const char* AText)
{
    return [=](TEditDoc& D, TZvk4ABCTextReplaceItems& I)
    { return D->CanEditNote(AType, ABasicIndex, QString::fromUtf8(AText), I); };
}

// The index is set after the arc defaults, so it is the location that goes into the text.
QString ArcAtBasic(int ABasicIndex)
{
    TrecZvk4SectionItem_Attachments item;
    item.SetToDefaultForArc(lscsFull, false);
    item.Header.HorzLocation.InitializeToAbsLocate_BasicIndex(ABasicIndex);
    return item.ToABCText();
}

// Goes from the attachments index to the attach index and then to the basic index, as the two
// numberings are separate.
QList<int> Anchors(const TEditDoc& D)
{
    QList<int> result;
    for (int i = 0; i < D->Attachments_GetCount(); ++i)
        result << D->Attach_GetBasicIndex(D->Attachments_GetAttachIndexFromAttachmentsIndex(i));
    return result;
}

} // namespace

TEST(NoteTextEditsTest, ANoteFromItsText)
{
    // The text must hold exactly one note, even for a removal. A change replaces the note's slur
    // mark as well, so "(5." has to bring its own bracket. An add index equal to the number of
    // basics appends.
    const TNoteEditCase Cases[] = {
        {"add before a note: no blank between notes", "1 2", EditNote(setAdd, 1, "5_"), "1 5_2"},
        {"add before a barline", "1 | 2", EditNote(setAdd, 1, "{3}5."), "1 {3}5. | 2"},
        {"add before the first symbol", "(1 2)", EditNote(setAdd, 0, "#4"), "#4(1 2)"},
        {"add at the end", "1 2", EditNote(setAdd, 2, "3"), "1 2 3"},
        {"change keeps nothing but the new text", "1 (2_ 3)", EditNote(setChange, 1, "(5."), "1 (5. 3)"},
        {"change a chord", "[135] 6", EditNote(setChange, 0, "[24]_"), "[24]_ 6"},
        {"change needs a note", "1 | 2", EditNote(setChange, 1, "5"), nullptr},
        {"remove takes the other end of the slur", "1 (2 3)", EditNote(setRemove, 1, "2"), "1 3"},
        {"two notes are not one", "1 2", EditNote(setChange, 0, "5 6"), nullptr},
        {"a barline is not a note", "1 2", EditNote(setAdd, 0, "|"), nullptr},
        {"an empty text", "1 2", EditNote(setRemove, 0, ""), nullptr},
        {"a bad index", "1 2", EditNote(setAdd, -1, "5"), nullptr},
    };
    for (const TNoteEditCase& c : Cases)
        CheckNoteEditCase(c);
}

TEST(NoteTextEditsTest, AttachmentsFollowAnAddedOrRemovedNote)
{
    // An arc on note 1 and one on note 3.
    TEditDoc D({QStringLiteral("1 2 | 3")}, {ArcAtBasic(1), ArcAtBasic(3)});
    ASSERT_EQ(Anchors(D), (QList<int>{1, 3}));
    TZvk4ABCTextReplaceItems items;
    ASSERT_TRUE(D->CanEditNote(setAdd, 2, QStringLiteral("5"), items));
    // Index 2 is the barline, so the arc on 1 stays and the one on 3 moves to 4.
    TEditDoc added = D.AppliedDoc(items);
    EXPECT_TRUE(added.VoiceIsClean());
    EXPECT_EQ(Anchors(added), (QList<int>{1, 4}));

    // D itself is unchanged, so this removal starts from the original score. The arc on 1 goes
    // with its note and the other moves from 3 to 2.
    ASSERT_TRUE(D->CanEditNote(setRemove, 1, QStringLiteral("2"), items));
    TEditDoc removed = D.AppliedDoc(items);
    EXPECT_TRUE(removed.VoiceIsClean());
    EXPECT_EQ(Anchors(removed), (QList<int>{2}));
}
