// The pitch dialog in chord mode: the chord list's edits, the chord library menu, the chord-note
// buttons beside the preview and their menu, driven offscreen.

#include "dialogs/TZvk4FormSelectPitches.h"

#include "foundation/TrecZvk4DocOptions.h"
#include "symbols/ZvkChordLibrary.h"
#include "symbols/ZvkPitches.h"
#include "tests/support/DialogDriver.h"
#include "ui/TQXSpeedButton.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>

#include <gtest/gtest.h>

// Stands in the global namespace with QString, because GoogleTest finds PrintTo by
// argument-dependent lookup; a failure then shows the text itself.
inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

// A rectangle at 122, 84 of size 23 by 22 prints as "122,84 23x22".
inline void PrintTo(const QRect& ARect, std::ostream* AOut)
{
    *AOut << ARect.x() << ',' << ARect.y() << ' ' << ARect.width() << 'x' << ARect.height();
}

namespace
{

// Octave 0 is the middle one. In the ABC text used below, each octave up adds a g after the digit
// and each octave down a d.
TrecZvk4Pitch Pitch(TZvk4Digit ADigit, int AOctave = 0, TZvk4Accidental AAccidental = ssNone)
{
    TrecZvk4Pitch p;
    p.Initialize_ToNormalPitch(ADigit, TZvk4Octave(AOctave), AAccidental);
    return p;
}

TrecZvk4FormInfo_SelectPitches ChordInfo(const TZvk4Pitches& APitches)
{
    // Old and new lists start out equal, as when the dialog opens on an existing chord. For an
    // empty list value(0) gives a default-made pitch instead of failing.
    TrecZvk4FormInfo_SelectPitches info;
    info.Mode = spmChord;
    info.MainPitch = APitches.value(0);
    info.OldPitches = APitches;
    info.NewPitches = APitches;
    return info;
}

// The action of that caption in AMenu (not in its submenus); nullptr and a failure when none.
QAction* ActionOf(QMenu* AMenu, const QString& ACaption)
{
    for (QAction* a : AMenu->actions())
        if (a->text() == ACaption)
            return a;
    // An ASSERT cannot be used in a function that returns a value, so the failure is recorded here
    // and the caller has to cope with nullptr.
    ADD_FAILURE() << "no menu item " << ACaption.toStdString();
    return nullptr;
}

QStringList Captions(QMenu* AMenu)
{
    QStringList captions;
    // Separators become "-" so that one list comparison checks both the texts and the grouping.
    for (QAction* a : AMenu->actions())
        captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return captions;
}

// Clicks chord-note button "AIndex+1#" of the form and chooses ACaption in the menu it drops.
void ChooseForChordNote(TZvk4FormSelectPitches& AForm, int AIndex, const QString& ACaption)
{
    // An ASSERT leaves only this helper; the calling test goes on after the failure.
    ASSERT_LT(AIndex, AForm.ChordNoteButtons().size());
    auto* menu = AForm.findChild<QMenu*>(QStringLiteral("pmChordNote"));
    ASSERT_NE(menu, nullptr);
    // The click both drops the menu and settles which note its items act on, so it has to come
    // before the trigger.
    AForm.ChordNoteButtons()[AIndex]->click();
    EXPECT_TRUE(menu->isVisible());
    QAction* action = ActionOf(menu, ACaption);
    // trigger() fires an action without closing its menu, so the popup is hidden by hand first.
    menu->hide();
    if (action)
        action->trigger();
}

// The document options are shared by the whole program. They are reset before and after each test,
// so that a changed bEnableSamePitch cannot leak into the next one.
class SelectPitchesChordDialogTest : public ::testing::Test
{
protected:
    void SetUp() override { DocOptions_Current().SetToDefault(); }
    void TearDown() override { DocOptions_Current().SetToDefault(); }
};

} // namespace

TEST_F(SelectPitchesChordDialogTest, ChordListEdits)
{
    using TEdit = bool (*)(TrecZvk4FormInfo_SelectPitches&);
    struct TCase
    {
        const char* Name;
        TZvk4Pitches Before;
        // A plain function pointer is enough because the lambdas capture nothing; their auto
        // parameter becomes the form info.
        TEdit Edit;
        bool bResult;
        TZvk4Pitches After;
    };
    // The amount counts scale steps, or semitones when the flag after it is true; the last flag
    // picks flats over sharps. Four steps up take 1 3 5 to 5, 7 and the 2 an octave higher. In the
    // octave row the 1 could move but the 5 in octave 4 could not, so neither does.
    const TCase Cases[] = {
        {"a step down from 1 is the 7 below", {Pitch(Digit1), Pitch(Digit3)},
         [](auto& i) { return i.Chord_NewPitches_SingleNote_Transpose(0, -1, false, true); }, true,
         {Pitch(Digit7, -1), Pitch(Digit3)}},
        {"a semitone down is written with a flat", {Pitch(Digit1), Pitch(Digit3)},
         [](auto& i) { return i.Chord_NewPitches_SingleNote_Transpose(1, -1, true, true); }, true,
         {Pitch(Digit1), Pitch(Digit3, 0, ssFlat)}},
        {"a semitone up with a sharp", {Pitch(Digit4)},
         [](auto& i) { return i.Chord_NewPitches_SingleNote_Transpose(0, 1, true, false); }, true,
         {Pitch(Digit4, 0, ssSharp)}},
        {"an index past the end changes nothing", {Pitch(Digit1)},
         [](auto& i) { return i.Chord_NewPitches_SingleNote_Transpose(1, 1, true, false); }, false, {Pitch(Digit1)}},
        {"the whole chord a fifth up", {Pitch(Digit1), Pitch(Digit3), Pitch(Digit5)},
         [](auto& i) { return i.Chord_NewPitches_AllNote_Transpose(4, false, false); }, true,
         {Pitch(Digit5), Pitch(Digit7), Pitch(Digit2, 1)}},
        {"an octave up past the top keeps the whole chord", {Pitch(Digit1), Pitch(Digit5, 4)},
         [](auto& i) { return i.Chord_NewPitches_AllNote_Transpose(7, false, false); }, false,
         {Pitch(Digit1), Pitch(Digit5, 4)}},
        {"an accidental set", {Pitch(Digit1), Pitch(Digit7)},
         [](auto& i) { return i.Chord_NewPitches_SingleNote_Accidental(1, ssFlat); }, true,
         {Pitch(Digit1), Pitch(Digit7, 0, ssFlat)}},
        {"a note deleted", {Pitch(Digit1), Pitch(Digit3), Pitch(Digit5)},
         [](auto& i) { return i.Chord_NewPitches_SingleNote_Delete(1); }, true, {Pitch(Digit1), Pitch(Digit5)}},
        {"sorted low to high", {Pitch(Digit5), Pitch(Digit1, 1), Pitch(Digit3, 0, ssFlat)},
         [](auto& i) { i.Chord_NewPitches_Sort(); return true; }, true,
         {Pitch(Digit3, 0, ssFlat), Pitch(Digit5), Pitch(Digit1, 1)}},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TrecZvk4FormInfo_SelectPitches info = ChordInfo(c.Before);
        // The edit works on NewPitches in place, and its result tells whether it was carried out.
        EXPECT_EQ(c.Edit(info), c.bResult);
        // Comparing the texts gives readable failures, such as "7d3" against "13".
        EXPECT_EQ(Pitches_ToABCText(info.NewPitches), Pitches_ToABCText(c.After));
    }
}

TEST_F(SelectPitchesChordDialogTest, EqualPitchesGoUnlessTheOptionsAllowThem)
{
    for (const bool bAllowed : {false, true})
    {
        SCOPED_TRACE(bAllowed);
        DocOptions_Current().Param_Chord.bEnableSamePitch = bAllowed;
        // The equal pitches are not neighbours, so a check of adjacent entries alone would miss
        // them.
        TrecZvk4FormInfo_SelectPitches info = ChordInfo({Pitch(Digit1), Pitch(Digit3), Pitch(Digit1)});
        info.RemoveSamePitches();
        EXPECT_EQ(info.NewPitches.size(), bAllowed ? 3 : 2);
        // Outside chord mode a list is never thinned.
        info = ChordInfo({Pitch(Digit1), Pitch(Digit1)});
        // The mode alone protects this list, as the option is off in the first round.
        info.Mode = spmRightGrace;
        info.RemoveSamePitches();
        EXPECT_EQ(info.NewPitches.size(), 2);
    }
}

TEST_F(SelectPitchesChordDialogTest, ChordNoteButtonsStandBesideThePreviewFirstLowest)
{
    // Tops beside a 150-pixel image 20 pixels down the group: centred for one, else
    // ((150 - 42) div (n - 1) + n div 2) * (n - c - 1) - n + 25.
    const QList<QList<int>> Tops = {{84},
                                    {132, 23},
                                    {132, 77, 22},
                                    {135, 97, 59, 21},
                                    {136, 107, 78, 49, 20},
                                    {139, 115, 91, 67, 43, 19}};
    // Neither the order nor the number of pitches changes here; each round takes the first n of
    // them.
    const TZvk4Pitches six = {Pitch(Digit1), Pitch(Digit2), Pitch(Digit3), Pitch(Digit4), Pitch(Digit5), Pitch(Digit6)};
    for (int n = 1; n <= 6; ++n)
    {
        SCOPED_TRACE(n);
        // A new form for each n, as the buttons are made from the list it is given.
        TZvk4FormSelectPitches form(ChordInfo(six.mid(0, n)));
        const QList<TQXSpeedButton*>& buttons = form.ChordNoteButtons();
        ASSERT_EQ(buttons.size(), n);
        auto* image = form.findChild<QLabel*>(QStringLiteral("imgPreview"));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->size(), QSize(112, 150));
        for (int c = 0; c < n; ++c)
        {
            // Buttons are numbered from 1 in list order, while their tops decrease, so the first
            // note stands lowest.
            EXPECT_EQ(buttons[c]->text(), QStringLiteral("%1#").arg(c + 1));
            // For three notes the spacing is 108 div 2 + 3 div 2 = 55, so the tops are 110 + 22 =
            // 132, 55 + 22 = 77 and 22. A single button is centred at 20 + (150 - 22) / 2 = 84.
            EXPECT_EQ(buttons[c]->geometry(), QRect(122, Tops[n - 1][c], 23, 22)) << "button " << c;
        }
    }
    // Outside chord mode there are none and no library.
    TrecZvk4FormInfo_SelectPitches grace = ChordInfo({Pitch(Digit1)});
    grace.Mode = spmLeftGrace;
    TZvk4FormSelectPitches form(grace);
    EXPECT_TRUE(form.ChordNoteButtons().isEmpty());
    // The form is not shown, so isVisible() would be false for every child; isHidden() tells that
    // the button itself was hidden.
    EXPECT_TRUE(form.findChild<QWidget*>(QStringLiteral("sbtnChordLib"))->isHidden());
}

TEST_F(SelectPitchesChordDialogTest, MenuTexts)
{
    TZvk4FormSelectPitches form(ChordInfo({Pitch(Digit1)}));
    auto* lib = form.findChild<QMenu*>(QStringLiteral("pmChordLib"));
    auto* note = form.findChild<QMenu*>(QStringLiteral("pmChordNote"));
    ASSERT_NE(lib, nullptr);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(form.findChild<QAbstractButton*>(QStringLiteral("sbtnChordLib"))->text(), QStringLiteral("和弦库"));
    EXPECT_EQ(form.findChild<QAbstractButton*>(QStringLiteral("btnClear"))->text(), QStringLiteral("清空"));
    EXPECT_EQ(form.findChild<QGroupBox*>(QStringLiteral("rdgAccidental"))->title(), QStringLiteral("升降记号"));
    // The title ends in a space, after which the name of a library chord is put.
    EXPECT_EQ(form.findChild<QGroupBox*>(QStringLiteral("gbPreview"))->title(), QStringLiteral("预览 "));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("设置和弦音"));
    EXPECT_EQ(Captions(lib), QStringList({"升半音", "降半音", "升2度", "降2度", "升4度", "降4度", "升5度", "降5度",
                                          "升8度", "降8度", "-", "1级和弦", "2级和弦", "3级和弦", "4级和弦",
                                          "5级和弦", "6级和弦", "7级和弦"}));
    EXPECT_EQ(Captions(note), QStringList({"删除", "-", "无", "升号", "降号", "还原号", "-", "升高半音", "降低半音",
                                           "升高2度", "降低2度", "升高8度", "降低8度"}));

    // Each level: its 24 types by their detail names, separators before types 4, 9, 16, 21 and 23,
    // tagged type + 24 level.
    TZvkChordLib chords;
    // A library of the test's own supplies the expected names, so the menu is compared with the
    // data it should be built from.
    chords.Initialize2();
    for (int level = 0; level < 7; ++level)
    {
        SCOPED_TRACE(level);
        QAction* levelItem = ActionOf(lib, QStringLiteral("%1级和弦").arg(level + 1));
        ASSERT_TRUE(levelItem && levelItem->menu());
        QStringList expected;
        QList<int> tags;
        for (int type = 0; type < 24; ++type)
        {
            // The type numbers count from 0, and the separator goes in before the type's own
            // entry.
            if (type == 4 || type == 9 || type == 16 || type == 21 || type == 23)
                expected << QStringLiteral("-");
            expected << chords.GetItem(level, type)->GetDetailName();
            // The tag identifies a chord across all levels: type 11 of level index 4 gets 11 + 96
            // = 107.
            tags << type + 24 * level;
        }
        EXPECT_EQ(Captions(levelItem->menu()), expected);
        QList<int> shownTags;
        // Separators carry no tag and are skipped, which leaves 24 numbers to compare.
        for (QAction* a : levelItem->menu()->actions())
            if (!a->isSeparator())
                shownTags << a->data().toInt();
        EXPECT_EQ(shownTags, tags);
    }
    // A literal name pins the library down, since the loop above would also agree on names that
    // were wrong on both sides.
    EXPECT_EQ(chords.GetItem(4, 11)->GetDetailName(), QStringLiteral("5724 大小七(7)"));
}

TEST_F(SelectPitchesChordDialogTest, LibraryChordReplacesTheListAndNamesThePreview)
{
    // The form starts with a low 6, which must be gone afterwards: a library chord replaces the
    // list and is not added to it.
    TZvk4FormSelectPitches form(ChordInfo({Pitch(Digit6, -1)}));
    auto* lib = form.findChild<QMenu*>(QStringLiteral("pmChordLib"));
    ASSERT_NE(lib, nullptr);
    QAction* level5 = ActionOf(lib, QStringLiteral("5级和弦"));
    ASSERT_TRUE(level5 && level5->menu());
    QAction* dominantSeventh = ActionOf(level5->menu(), QStringLiteral("5724 大小七(7)"));
    ASSERT_NE(dominantSeventh, nullptr);
    dominantSeventh->trigger();
    // The 2 and the 4 lie in the octave above the 5 and 7, so the chord rises from its first note.
    EXPECT_EQ(Pitches_ToABCText(form.Info().NewPitches), QStringLiteral("572g4g"));
    EXPECT_EQ(form.PreviewText(), QStringLiteral("[572g4g]"));
    EXPECT_EQ(form.findChild<QGroupBox*>(QStringLiteral("gbPreview"))->title(), QStringLiteral("预览 5724 大小七(7)"));
    // The buttons follow the new list, from one before the choice to four.
    EXPECT_EQ(form.ChordNoteButtons().size(), 4);
    // The whole list down a semitone, in flats.
    ActionOf(lib, QStringLiteral("降半音"))->trigger();
    // The 4 becomes a plain 3, because those two are already a semitone apart; the other three
    // notes need a flat.
    EXPECT_EQ(Pitches_ToABCText(form.Info().NewPitches), QStringLiteral("b5b7b2g3g"));
}

TEST_F(SelectPitchesChordDialogTest, ChordNoteMenuActsOnTheClickedNote)
{
    struct TCase
    {
        const char* Name;
        TZvk4Pitches Before;
        // Index into the buttons, so 0 is the one labelled 1#.
        int Button;
        const char* Item;
        const char* After;
    };
    // The 1 drops into the octave below, hence "7d". In the unsorted row the sort moves the 5 from
    // index 0 to 1, so the edit must follow the pitch and not the old index, or the 1 would go.
    // The natural sign replaces the flat and is written "#b".
    const TCase Cases[] = {
        {"the 1 a step down", {Pitch(Digit1), Pitch(Digit3)}, 0, "降低2度", "7d3"},
        {"the 3 a semitone down", {Pitch(Digit1), Pitch(Digit3), Pitch(Digit5)}, 1, "降低半音", "1b35"},
        {"the 5 an octave up", {Pitch(Digit1), Pitch(Digit5)}, 1, "升高8度", "15g"},
        {"a sharp on the 4", {Pitch(Digit2), Pitch(Digit4)}, 1, "升号", "2#4"},
        // Button 1# holds the first pitch entered, the 5; the list is sorted before the edit.
        {"the 5 deleted from an unsorted list", {Pitch(Digit5), Pitch(Digit1)}, 0, "删除", "1"},
        {"the natural sign", {Pitch(Digit7, 0, ssFlat)}, 0, "还原号", "#b7"},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TZvk4FormSelectPitches form(ChordInfo(c.Before));
        ChooseForChordNote(form, c.Button, QString::fromUtf8(c.Item));
        EXPECT_EQ(Pitches_ToABCText(form.Info().NewPitches), QString::fromUtf8(c.After));
        // Each edit must rebuild the buttons, or one would be left pointing past the end of the
        // list.
        EXPECT_EQ(form.ChordNoteButtons().size(), form.Info().NewPitches.size());
    }
}

TEST_F(SelectPitchesChordDialogTest, OkReturnsTheChordEscLeavesItAlone)
{
    const TZvk4Pitches start = {Pitch(Digit2)};
    TrecZvk4FormInfo_SelectPitches info = ChordInfo(start);
    // Used for both Esc and OK, so that the two runs differ only in the closing key. It returns
    // nothing, as the ASSERTs inside need.
    const auto chooseMajorThenFlatThird = [](TDialogDriver& ADialog)
    {
        TZvk4FormSelectPitches* form = ADialog.Form<TZvk4FormSelectPitches>();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(ADialog.Caption(), QStringLiteral("设置和弦音"));
        auto* lib = ADialog.Find<QMenu>(QStringLiteral("pmChordLib"));
        ASSERT_NE(lib, nullptr);
        QAction* level1 = ActionOf(lib, QStringLiteral("1级和弦"));
        ASSERT_TRUE(level1 && level1->menu());
        // The first type of level 1 is 1 3 5; lowering its second note by a semitone then gives 1
        // b3 5.
        level1->menu()->actions().first()->trigger();
        ChooseForChordNote(*form, 1, QStringLiteral("降低半音"));
    };
    EXPECT_FALSE(RunDialog([&] { return ExecuteSelectPitches(info, nullptr); },
                           [&](TDialogDriver& ADialog)
                           {
                               chooseMajorThenFlatThird(ADialog);
                               ADialog.PressEsc();
                           }));
    // The dialog edits a copy, so Esc leaves the caller's list as it was, ready for the second
    // run.
    EXPECT_EQ(info.NewPitches, start);
    EXPECT_TRUE(RunDialog([&] { return ExecuteSelectPitches(info, nullptr); },
                          [&](TDialogDriver& ADialog)
                          {
                              chooseMajorThenFlatThird(ADialog);
                              ADialog.PressEnter();
                          }));
    EXPECT_EQ(Pitches_ToABCText(info.NewPitches), QStringLiteral("1b35"));
    // Every note deleted: OK gives no chord.
    EXPECT_FALSE(RunDialog([&] { return ExecuteSelectPitches(info, nullptr); },
                           [&](TDialogDriver& ADialog)
                           {
                               auto* form = ADialog.Form<TZvk4FormSelectPitches>();
                               ASSERT_NE(form, nullptr);
                               // Index 0 every time, because the remaining notes move down after a
                               // deletion.
                               for (int i = 0; i < 3; ++i)
                                   ChooseForChordNote(*form, 0, QStringLiteral("删除"));
                               EXPECT_TRUE(form->ChordNoteButtons().isEmpty());
                               ADialog.PressEnter();
                           }));
    // Unlike Esc, OK hands the emptied list back even though the result is false.
    EXPECT_TRUE(info.NewPitches.isEmpty());
}
