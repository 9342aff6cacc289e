// The voice, percussion and drum-character dialogs on a recording output: what they show, what
// they sound, what they refuse and what they give back.

#include "dialogs/TFormEditDrumCharVoice.h"
#include "dialogs/TFormSelectPercussVoice.h"
#include "dialogs/TFormSelectVoice.h"

#include "dialogs/ZvkVoiceTexts.h"
#include "foundation/TQXMyUtilsWindows.h"

#include "tests/support/PlaybackEngineScope.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

// GoogleTest finds PrintTo through the argument's namespace. QString lives in the global one, so
// this must stay outside the anonymous namespace below, or failures would no longer print the text
// readably.
inline void PrintTo(const QString& AText, std::ostream* os)
{
    *os << AText.toStdString();
}

namespace
{

// Runs AAct on the modal dialog once it is shown; AAct closes it (or leaves it open to be
// cancelled after).
void OnModal(const std::function<void(QDialog*)>& AAct)
{
    // Call this before the Execute function, which blocks in its own event loop; the zero timer
    // fires inside that loop. AAct is captured by value because the caller's temporary is gone by
    // then.
    QTimer::singleShot(0, [AAct]() {
        // The active modal widget is the innermost dialog, which is what lets a nested call reach
        // a picker opened from another dialog.
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d)
            return;
        // The dialog's exec cannot return until this callback does, so reading d afterwards is
        // still valid even when AAct accepted it. Rejecting a dialog that is still open keeps a
        // refused OK from blocking the test for ever.
        AAct(d);
        if (d->isVisible())
            d->reject();
    });
}

void Click(QDialog* ADialog, const char* AName)
{
    // The assertion leaves just this helper, so after a missing button the caller's lambda carries
    // on. click() is synchronous: if the button opens a modal dialog, the call returns once that
    // dialog has closed.
    auto* b = ADialog->findChild<QPushButton*>(QString::fromLatin1(AName));
    ASSERT_NE(b, nullptr) << AName;
    b->click();
}

// Playback is a member, so it is in place before SetUp and outlives TearDown. The message hook is
// global and captures this fixture, so it has to be cleared before the fixture is destroyed.
class VoiceDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TQXMyUtilsWindows::MessageHook = [this](const QString& AText) { Messages << AText; };
    }
    void TearDown() override { TQXMyUtilsWindows::MessageHook = nullptr; }

    // Picks the recorded output calls by the start of their text, in the order they were sent. The
    // tests pass a default QString to compare the whole log.
    QStringList Sent(const QString& APrefix) const { return Playback.Log->Texts(APrefix); }

    TPlaybackEngineScope Playback;
    QStringList Messages;
};

// ---- the GM voice dialog -------------------------------------------------------------------------

TEST_F(VoiceDialogsTest, GMDialogShowsChoosesAndSoundsAVoice)
{
    TrecFormInfo_SelectVoice Info;
    Info.Voice = 200;
    QString Title, Shown;
    QStringList Bold;
    QStringList ProgramsWhenShown;
    OnModal([&](QDialog* d) {
        Title = d->windowTitle();
        // Taken before the click, so it holds what opening the dialog sent and nothing from
        // choosing voice 40.
        ProgramsWhenShown = Sent(QStringLiteral("ChangeProgram"));
        // Another voice clicked: channel 0 follows, the label and the bold caption move to it.
        d->findChild<QRadioButton*>(QStringLiteral("rbVoice40"))->click();
        Shown = d->findChild<QLabel*>(QStringLiteral("lblSelectedVoice"))->text();
        for (QRadioButton* rb : d->findChildren<QRadioButton*>())
            if (rb->font().bold())
                Bold << rb->objectName();
        d->accept();
    });
    ASSERT_TRUE(ExecuteSelectVoice(Info));
    EXPECT_EQ(Title, QStringLiteral("选择音色"));
    // Out of range: program 0, and channel 0 switched to it.
    EXPECT_EQ(ProgramsWhenShown, QStringList{QStringLiteral("ChangeProgram 0 0")});
    EXPECT_EQ(Sent(QStringLiteral("ChangeProgram")).constLast(), QStringLiteral("ChangeProgram 0 40"));
    EXPECT_EQ(Shown, GMVoiceText(40));
    EXPECT_EQ(Bold, QStringList{QStringLiteral("rbVoice40")});
    EXPECT_EQ(Info.Voice, 40);

    // Cancel gives nothing back; the title is the caller's.
    Info.Title = QStringLiteral("选择旋律音色");
    // The same record is used again and now holds 40, so a 7 after Escape would mean that the
    // click had been written back.
    OnModal([&](QDialog* d) {
        Title = d->windowTitle();
        d->findChild<QRadioButton*>(QStringLiteral("rbVoice7"))->click();
        QTest::keyClick(d, Qt::Key_Escape);
    });
    EXPECT_FALSE(ExecuteSelectVoice(Info));
    EXPECT_EQ(Title, QStringLiteral("选择旋律音色"));
    EXPECT_EQ(Info.Voice, 40);

    // Enter accepts.
    OnModal([](QDialog* d) {
        d->findChild<QRadioButton*>(QStringLiteral("rbVoice127"))->click();
        QTest::keyClick(d, Qt::Key_Return);
    });
    ASSERT_TRUE(ExecuteSelectVoice(Info));
    EXPECT_EQ(Info.Voice, 127);
}

TEST(GMKeyboardTest, KeyIndexFromPoint)
{
    struct TCase
    {
        // Key counts semitones from the lowest C, and -1 means no key. White keys are 16 pixels
        // wide, so an octave of seven takes 112. Within a white key, x 0 to 3 belongs to the black
        // key before it and 13 to 15 to the one after, where there is such a key.
        int X, Y, Key;
    };
    // The lowest octave: each white key's left, middle and right part above the black keys'
    // bottom, and below it.
    const TCase Octave[] = {
        {1, 20, 0},   {8, 20, 0},   {14, 20, 1},  {1, 90, 0},   {14, 90, 0},  // C
        {17, 20, 1},  {24, 20, 2},  {30, 20, 3},  {17, 90, 2},  {30, 90, 2},  // D
        {33, 20, 3},  {40, 20, 4},  {46, 20, 4},  {33, 90, 4},  {46, 90, 4},  // E
        {49, 20, 5},  {56, 20, 5},  {62, 20, 6},  {49, 90, 5},  {62, 90, 5},  // F
        {65, 20, 6},  {72, 20, 7},  {78, 20, 8},  {65, 90, 7},  {78, 90, 7},  // G
        {81, 20, 8},  {88, 20, 9},  {94, 20, 10}, {81, 90, 9},  {94, 90, 9},  // A
        {97, 20, 10}, {104, 20, 11}, {110, 20, 11}, {97, 90, 11}, {110, 90, 11}, // B
        // The edges of a black key: x 12 of a white key is still white, x 3 of the next still black.
        {12, 20, 0},  {13, 20, 1},  {28, 20, 2},  {29, 20, 3},  {35, 20, 3},  {36, 20, 4},
        {60, 20, 5},  {61, 20, 6},  {67, 20, 6},  {68, 20, 7},
        // The black keys end at y 70.
        {30, 69, 3},  {30, 70, 2},  {48 + 3, 0, 5}, {64 + 3, 69, 6},
    };
    for (int Octave_ = 0; Octave_ < 5; ++Octave_)
        for (const TCase& c : Octave)
        {
            // One octave's table serves all five by shifting 112 pixels and 12 keys. For example,
            // x 14 in octave 2 becomes 14 + 224 = 238, and its key 1 becomes 25.
            const int x = c.X + 112 * Octave_;
            EXPECT_EQ(TFormSelectVoice::GetKeyIndexFromPoint(x, c.Y), c.Key + 12 * Octave_)
                << "x " << x << " y " << c.Y;
        }
    // The top C has no black key after it; outside the keys nothing.
    const TCase Ends[] = {{561, 20, 60}, {574, 20, 60}, {574, 90, 60}, {558, 20, 59},
                          {576, 20, -1}, {-1, 20, -1},  {10, -1, -1},  {10, 106, -1}};
    // Five octaves and the top C make 36 white keys, so valid x runs from 0 to 575. At 574 a black
    // key would begin if one followed, but key 60 is expected there.
    for (const TCase& c : Ends)
        EXPECT_EQ(TFormSelectVoice::GetKeyIndexFromPoint(c.X, c.Y), c.Key) << "x " << c.X << " y " << c.Y;
}

TEST_F(VoiceDialogsTest, KeyboardSoundsAndMarksThePressedKey)
{
    // The form is shown directly, not through its Execute function, so no modal loop runs and the
    // test can send mouse events straight to the keyboard widget.
    TFormSelectVoice Form;
    Form.SetHMIFromInfo(TrecFormInfo_SelectVoice());
    Form.show();
    QWidget* Keyboard = Form.findChild<QWidget*>(QStringLiteral("imgKeyboard"));
    ASSERT_NE(Keyboard, nullptr);
    // QImage is implicitly shared and detaches on writing, so this stays the unmarked picture
    // while the form paints marks on its own.
    const QImage Pristine = Form.KeyboardImage();
    // The drawing: separator lines, black keys down to y 70, white elsewhere.
    EXPECT_EQ(Pristine.pixelColor(16, 50), QColor(Qt::black));
    EXPECT_EQ(Pristine.pixelColor(30, 69), QColor(Qt::black));
    EXPECT_EQ(Pristine.pixelColor(30, 70), QColor(Qt::white));
    EXPECT_EQ(Pristine.pixelColor(40, 20), QColor(Qt::white));
    EXPECT_EQ(Pristine.pixelColor(45, 20), QColor(Qt::white)); // no black key between E and F

    struct TCase
    {
        QPoint At;
        // The note is the key index plus 36: x 30 at y 20 is key 3, so 39, while y 80 there falls
        // on the white key 2, so 38.
        int Note;
        // A pixel of the mark, and its colour.
        QPoint Mark;
        Qt::GlobalColor Colour;
    };
    // The sampled pixels outline a mark 5 wide and 17 high. On a white key it starts 5 pixels in,
    // at y 79, and ends at y 95. On a black key it runs from y 26 to 42; the one at x 29 to 35 is
    // marked from 30 to 34.
    const TCase Cases[] = {
        {{30, 20}, 39, {30 + 2, 26 + 8}, Qt::yellow}, // D#2
        {{30, 80}, 38, {21 + 2, 79 + 8}, Qt::red},    // D2
        {{8, 90}, 36, {5, 79}, Qt::red},              // the lowest C, the mark's first pixel
        {{560 + 8, 50}, 96, {560 + 9, 95}, Qt::red},  // the top C, the mark's last pixel
        {{112 * 3 + 94, 10}, 36 + 36 + 10, {112 * 3 + 94 + 4, 42}, Qt::yellow},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Note);
        // Each pass compares the full log, so calls left from opening the form or from the
        // previous key must go first.
        Playback.Log->Clear();
        QTest::mousePress(Keyboard, Qt::LeftButton, Qt::NoModifier, c.At);
        EXPECT_EQ(Sent(QString()), QStringList{QStringLiteral("NoteOn 0 %1 100").arg(c.Note)});
        EXPECT_EQ(Form.KeyboardImage().pixelColor(c.Mark), QColor(c.Colour));
        QTest::mouseRelease(Keyboard, Qt::LeftButton, Qt::NoModifier, c.At);
        EXPECT_EQ(Sent(QString()).mid(1), QStringList{QStringLiteral("MuteChannel 0")});
        // Comparing the whole image, not one pixel, shows that releasing the key leaves no trace
        // of the mark.
        EXPECT_EQ(Form.KeyboardImage(), Pristine);
    }
    // A key held while the form closes does not sound on.
    QTest::mousePress(Keyboard, Qt::LeftButton, Qt::NoModifier, QPoint(100, 90));
    // Cleared after the press and with no release sent, so the mute found below can come from
    // closing alone.
    Playback.Log->Clear();
    Form.reject();
    EXPECT_EQ(Sent(QString()), QStringList{QStringLiteral("MuteChannel 0")});
}

// ---- the percussion dialog -----------------------------------------------------------------------

TEST_F(VoiceDialogsTest, PercussionDialogChoosesByListIndex)
{
    TrecFormInfo_SelectPercussVoice Info;
    Info.Voice = 35;
    QString Title;
    int Rows = 0;
    QString Current;
    OnModal([&](QDialog* d) {
        Title = d->windowTitle();
        auto* lb = d->findChild<QListWidget*>(QStringLiteral("lbPercussVoice"));
        Rows = lb->count();
        Current = lb->currentItem()->text();
        // A click sounds the sound; "(无)" sounds nothing.
        lb->scrollToItem(lb->item(39));
        // visualItemRect is in viewport coordinates, so the row has to be scrolled into view
        // first, and the click goes to the viewport, not to the list widget itself.
        QTest::mouseClick(lb->viewport(), Qt::LeftButton, Qt::NoModifier, lb->visualItemRect(lb->item(39)).center());
        lb->scrollToItem(lb->item(0));
        QTest::mouseClick(lb->viewport(), Qt::LeftButton, Qt::NoModifier, lb->visualItemRect(lb->item(0)).center());
        Click(d, "btnOK");
    });
    ASSERT_TRUE(ExecuteSelectPercussVoice(Info));
    EXPECT_EQ(Title, QStringLiteral("选择打击乐音色"));
    // Row 0 is the "no sound" entry and the 128 keys follow, so a row is its key plus one: row 39
    // sounds key 38, and row 0 gives back -1.
    EXPECT_EQ(Rows, 129);
    // Shown without sounding it.
    EXPECT_EQ(Current, PercussVoiceText(35));
    // A single entry proves two things at once: opening on key 35 sent no note, and neither did
    // the click on row 0.
    EXPECT_EQ(Sent(QStringLiteral("NoteOn")), QStringList{QStringLiteral("NoteOn 9 38 100")});
    EXPECT_EQ(Info.Voice, -1);

    // A key beyond the table shows "(无)".
    Info.Voice = 128;
    OnModal([&](QDialog* d) {
        Current = d->findChild<QListWidget*>(QStringLiteral("lbPercussVoice"))->currentItem()->text();
        QTest::keyClick(d, Qt::Key_Enter);
    });
    ASSERT_TRUE(ExecuteSelectPercussVoice(Info));
    EXPECT_EQ(Current, QStringLiteral("(无)"));
    // Accepting replaces the out-of-range 128 with -1, so the caller does not get its own invalid
    // number back.
    EXPECT_EQ(Info.Voice, -1);
}

TEST_F(VoiceDialogsTest, OKWithoutAChoiceIsRefusedOnlyWhenChoosing)
{
    struct TCase
    {
        bool bForPreview;
        bool bAccepted;
        const char* Title;
    };
    const TCase Cases[] = {{false, false, "选择打击乐音色"}, {true, true, "预览打击乐音色"}};
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.bForPreview);
        Messages.clear();
        TrecFormInfo_SelectPercussVoice Info;
        Info.bForPreview = c.bForPreview;
        // Any negative is not the same here: -1 selects the "no sound" row, which is a valid
        // choice, while -5 leaves the list without a selection.
        Info.Voice = -5; // nothing selected
        QString Title;
        bool bOpenAfterOK = false;
        OnModal([&](QDialog* d) {
            Title = d->windowTitle();
            Click(d, "btnOK");
            // Read straight after the click, before OnModal rejects a dialog that is still open.
            // It therefore tells a refused OK from an accepted one.
            bOpenAfterOK = d->isVisible();
        });
        EXPECT_EQ(ExecuteSelectPercussVoice(Info), c.bAccepted);
        EXPECT_EQ(Title, QString::fromUtf8(c.Title));
        EXPECT_EQ(bOpenAfterOK, !c.bAccepted);
        if (c.bAccepted)
        {
            EXPECT_TRUE(Messages.isEmpty());
            EXPECT_EQ(Info.Voice, -1);
        }
        else
        {
            EXPECT_EQ(Messages, QStringList{QStringLiteral("请选择音色.\r\n\r\n如果不想选择音色，应当点击“取消”按钮.")});
            // After the refusal the dialog is cancelled, so the caller's -5 stays. The accepted
            // preview above turns it into -1.
            EXPECT_EQ(Info.Voice, -5);
        }
    }
}

// ---- the drum-character dialog -------------------------------------------------------------------

TEST_F(VoiceDialogsTest, DrumCharDialogChecksAndReadsBackTheItem)
{
    // The expected texts come from the same function that fills the list, so the cases depend on
    // whole-text matching and not on the wording.
    const QString Bass = PercussVoiceText(35);
    const QString Snare = PercussVoiceText(37);
    struct TCase
    {
        QString Chars;
        QString Voices[3];
        QString Message;
        QString SavedChars;
        std::array<std::int32_t, 3> Saved;
    };
    // A voice field counts when its text matches an entry exactly: a missing last character, a
    // changed prefix or a trailing space all give -1. One match is enough to accept, and it may be
    // in any field. The characters are cut to four, so ABCDE is saved as ABCD.
    const TCase Cases[] = {
        {QString(), {Bass, QString(), QString()}, QStringLiteral("字符不能是空的."), {}, {}},
        {QStringLiteral("冬"), {}, QStringLiteral("至少要选择一个音色."), {}, {}},
        // A text that names no sound does not make an item.
        {QStringLiteral("冬"), {Bass.chopped(1)}, QStringLiteral("至少要选择一个音色."), {}, {}},
        {QStringLiteral("冬"), {QString(), Snare, QString()}, QString(), QStringLiteral("冬"), {-1, 37, -1}},
        // One character off: that sound is unset.
        {QStringLiteral("T"), {Bass, QStringLiteral("39:") + Snare.mid(3), Snare}, QString(), QStringLiteral("T"),
         {35, -1, 37}},
        {QStringLiteral("ABCDE"), {Bass, Bass + QLatin1Char(' '), QString()}, QString(), QStringLiteral("ABCD"),
         {35, -1, -1}},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Chars.toStdString() + " " + c.Voices[0].toStdString());
        Messages.clear();
        TrecFormInfo_EditDrumCharVoice Info;
        Info.Item.Initialize(QStringLiteral("锵"), 48, -1, -1);
        // A copy to compare with after a refusal: none of the edited fields may reach the caller,
        // including those that were valid.
        const TrecFormInfo_EditDrumCharVoice Old = Info;
        bool bOpenAfterOK = false;
        OnModal([&](QDialog* d) {
            d->findChild<QComboBox*>(QStringLiteral("cbbDrumChar"))->setCurrentText(c.Chars);
            for (int k = 0; k < 3; ++k)
                d->findChild<QLineEdit*>(QStringLiteral("ledVoice%1").arg(k + 1))->setText(c.Voices[k]);
            Click(d, "btnOK");
            bOpenAfterOK = d->isVisible();
        });
        const bool bAccepted = ExecuteEditDrumCharVoice(Info);
        // An empty Message marks a case that must be accepted. In the others OnModal cancels the
        // dialog after the refusal, so Execute returns false.
        EXPECT_EQ(bAccepted, c.Message.isEmpty());
        EXPECT_EQ(bOpenAfterOK, !c.Message.isEmpty());
        if (c.Message.isEmpty())
        {
            EXPECT_TRUE(Messages.isEmpty());
            EXPECT_EQ(Info.Item.FChars, c.SavedChars);
            EXPECT_EQ(Info.Item.FVoices, c.Saved);
        }
        else
        {
            EXPECT_EQ(Messages, QStringList{c.Message});
            EXPECT_EQ(Info.Item.FChars, Old.Item.FChars);
            EXPECT_EQ(Info.Item.FVoices, Old.Item.FVoices);
        }
    }
}

TEST_F(VoiceDialogsTest, DrumCharDialogPicksAndTriesItsSounds)
{
    TrecFormInfo_EditDrumCharVoice Info;
    Info.bModify = true;
    Info.Item.Initialize(QStringLiteral("大"), 35, -1, 49);
    QString Title, Chars;
    QStringList Edits, Sounds;
    QString NestedTitle, NestedCurrent;
    OnModal([&](QDialog* d) {
        Title = d->windowTitle();
        Chars = d->findChild<QComboBox*>(QStringLiteral("cbbDrumChar"))->currentText();
        // The fields are named from 1, while FVoices counts from 0. The dialog pointer is captured
        // by value and stays valid for the whole callback.
        auto Edit = [d](int k) { return d->findChild<QLineEdit*>(QStringLiteral("ledVoice%1").arg(k)); };
        for (int k = 1; k <= 3; ++k)
            Edits << Edit(k)->text();
        // Sound 2 picked with the percussion dialog: row 43 is key 42.
        OnModal([&](QDialog* p) {
            NestedTitle = p->windowTitle();
            auto* lb = p->findChild<QListWidget*>(QStringLiteral("lbPercussVoice"));
            NestedCurrent = lb->currentItem()->text();
            lb->setCurrentRow(43);
            Click(p, "btnOK");
        });
        // The picker's callback had to be queued before this click, because the click blocks until
        // the picker closes. The timer then fires in the picker's own loop, where the picker is
        // the active modal widget.
        Click(d, "btnSelectVoice2");
        Edits << Edit(2)->text();
        // Cancelling the pick keeps the text.
        OnModal([](QDialog* p) {
            p->findChild<QListWidget*>(QStringLiteral("lbPercussVoice"))->setCurrentRow(0);
            p->reject();
        });
        Click(d, "btnSelectVoice2");
        Edits << Edit(2)->text();

        // Drops whatever was sent while opening and picking, so that the log holds the test
        // buttons alone.
        Playback.Log->Clear();
        Click(d, "btnTestVoice2");
        Click(d, "btnTestVoice3");
        // With its text gone, sound 3 must stay silent both on its own button and in the "all"
        // button, which then plays 35 and 42.
        Edit(3)->clear();
        Click(d, "btnTestVoice3");
        Click(d, "btnTestAllVoices");
        Sounds = Sent(QString());
        d->accept();
    });
    ASSERT_TRUE(ExecuteEditDrumCharVoice(Info));
    EXPECT_EQ(Title, QStringLiteral("修改锣鼓经条目"));
    EXPECT_EQ(Chars, QStringLiteral("大"));
    // Five readings: the three fields as opened, then field 2 after the accepted pick and again
    // after the cancelled one.
    EXPECT_EQ(Edits, (QStringList{PercussVoiceText(35), QString(), PercussVoiceText(49), PercussVoiceText(42),
                                  PercussVoiceText(42)}));
    EXPECT_EQ(NestedTitle, QStringLiteral("选择打击乐音色"));
    // Field 2 was empty when the picker opened, so it starts on the "no sound" row.
    EXPECT_EQ(NestedCurrent, QStringLiteral("(无)"));
    EXPECT_EQ(Sounds, (QStringList{QStringLiteral("NoteOn 9 42 100"), QStringLiteral("NoteOn 9 49 100"),
                                   QStringLiteral("NoteOn 9 35 100"), QStringLiteral("NoteOn 9 42 100")}));
    // The values come from the fields as they stood at accept: 42 was picked, and the cleared
    // third field became -1.
    EXPECT_EQ(Info.Item.FVoices, (std::array<std::int32_t, 3>{35, 42, -1}));
    EXPECT_TRUE(Info.bModify);

    // Cancel leaves the caller's item as it was, and adding shows its own title.
    Info.bModify = false;
    OnModal([&](QDialog* d) {
        Title = d->windowTitle();
        d->findChild<QComboBox*>(QStringLiteral("cbbDrumChar"))->setCurrentText(QStringLiteral("嘟"));
        d->findChild<QLineEdit*>(QStringLiteral("ledVoice1"))->setText(PercussVoiceText(60));
        QTest::keyClick(d, Qt::Key_Escape);
    });
    EXPECT_FALSE(ExecuteEditDrumCharVoice(Info));
    EXPECT_EQ(Title, QStringLiteral("添加锣鼓经条目"));
    EXPECT_EQ(Info.Item.FChars, QStringLiteral("大"));
    // These are the values saved by the first run; the 60 typed before Escape must not show up.
    EXPECT_EQ(Info.Item.FVoices, (std::array<std::int32_t, 3>{35, 42, -1}));

    // Enter in the characters' edit is OK.
    OnModal([](QDialog* d) {
        auto* Chars = d->findChild<QComboBox*>(QStringLiteral("cbbDrumChar"));
        // The old characters are cleared first, so the typed T stands alone. Sounds 35 and 42 are
        // still in the record, which lets OK pass the check for at least one sound.
        Chars->setCurrentText(QString());
        QTest::keyClicks(Chars->lineEdit(), QStringLiteral("T"));
        // The key goes to the combo box's line edit, where the focus would be while typing, so
        // this covers Enter passing from there to the dialog.
        QTest::keyClick(Chars->lineEdit(), Qt::Key_Return);
    });
    ASSERT_TRUE(ExecuteEditDrumCharVoice(Info));
    EXPECT_EQ(Info.Item.FChars, QStringLiteral("T"));
}

} // namespace
