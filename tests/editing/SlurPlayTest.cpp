// Slurs as played: a note is joined to the next one when a slur spans both and the next one
// sounds another pitch.

#include "document/TZvk4ABCBuffer.h"
#include "model/TZvk4SimpleBuffer.h"

#include <gtest/gtest.h>

namespace
{
// Holds one voice, under a 1=C 4/4 header and without lyrics, together with the model made from
// it. Doc has to stay declared before Model: members are constructed in declaration order, and
// Model takes Doc's address.
struct TBuilt
{
    explicit TBuilt(const QString& AVoice)
        : Doc(TZvk4ABCBuffer::CreateNewDoc_FromTitleSectionAndVoiceSectionAndLyricSection(
              QStringLiteral("KeyAndMeters = {1=C,4/4}"), AVoice, QString())),
          Model(&Doc)
    {
    }
    TZvk4ABCBuffer Doc;
    TZvk4SimpleBuffer Model;
};
} // namespace

TEST(SlurPlayTest, CanSlurFromANoteToTheNextOne)
{
    struct TCase
    {
        const char* Name;
        const char* Voice;
        // Index of the symbol asked about. Barlines count too: the last case asks about index 0 of
        // "|".
        int Note;
        bool bWant;
    };
    // In "(1 2 3) 4" index 2 is the 3 that closes the slur, so the 4 lies outside it. In "((1 2)
    // 3)" index 1 closes the inner arc, but the outer slur still reaches the 3.
    const TCase Cases[] = {
        {"a slur over two pitches", "(1 2 3)", 0, true},
        {"the slur's last note has nothing after it in the slur", "(1 2 3) 4", 2, false},
        {"no slur", "1 2 3", 0, false},
        {"a tuplet bracket is no slur", "{(3}1_ 2_ 3_) 4", 0, false},
        {"the same pitch again", "(1 1 2)", 0, false},
        {"an enharmonic spelling is the same pitch", "(#4 b5 6)", 0, false},
        {"the sharp holds on the plain note in its measure", "(#4 4 5)", 0, false},
        {"the plain note in the next measure is natural", "(#4 | 4 5)", 0, true},
        {"a flat that holds", "(b7 7 1')", 0, false},
        {"the next note's grace note is the target", "(1 {2}1 3)", 0, true},
        {"a grace note on the note's own pitch", "(2 {2}3 4)", 0, false},
        {"a grace note keeps the plain note apart from the sharp", "(#4 {5}4 6)", 0, true},
        {"after a tie the note after the tied note", "((1 1) 2)", 0, true},
        {"a tie with no slur beyond it", "(1 1) 2", 0, false},
        {"a slur wrapping the arc that starts at the note", "((1 2) 3)", 1, true},
        {"a barline is not a note", "|", 0, false},
    };
    for (const TCase& c : Cases)
    {
        TBuilt b(QString::fromUtf8(c.Voice));
        // A voice that did not build proves nothing about slurs, and the assertion ends the test
        // here.
        ASSERT_FALSE(b.Model.BuildFailed()) << c.Name;
        EXPECT_EQ(b.Model._CanSlur(c.Note), c.bWant) << c.Name;
    }
}

TEST(SlurPlayTest, LastGraceNoteOnTheMainPitch)
{
    struct TCase
    {
        const char* Voice;
        bool bWant;
    };
    // Only the last grace note counts: "{12}2" ends on the main pitch, "{21}2" on 1. Sharp 4 and
    // flat 5 sound alike, so spelling makes no difference.
    const TCase Cases[] = {{"{12}2", true}, {"{21}2", false}, {"{#4}b5", true}, {"2", false}, {"|", false}};
    for (const TCase& c : Cases)
    {
        TBuilt b(QString::fromUtf8(c.Voice));
        EXPECT_EQ(b.Model._Basic_LastGraceNoteIsSameWithMainNote_ForSlur(0), c.bWant) << c.Voice;
    }
}
