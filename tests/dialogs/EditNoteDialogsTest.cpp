// The note dialog, its advanced entry and the articulation dialog driven as a user works them:
// a control change rewrites only the pitch and the duration of the note's code, a code that is
// no single note stays as typed, the advanced entry refuses what does not read as one note,
// and the articulation dialog's choice and Remove come back.

#include "dialogs/TZvk4FormEditArticulation.h"
#include "dialogs/TZvk4FormEditNote.h"
#include "dialogs/TZvk4FormEditNote_Advanced.h"

#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/PageImages.h"
#include "tests/support/TestMusicFont.h"
#include "ui/TQXImageBox.h"
#include "ui/TZvk4DialogSeam.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace
{

// Compared whole with what the message hook collects, full-width punctuation included, so a change
// of wording in the dialog has to be made here too.
const QString cSyntaxError = QStringLiteral("ABC代码存在语法错误！注意通常应使用英文半角字符！");

// Reads the code the open note form currently stands on. This lets a test follow the effect of
// each control before OK or Esc decides what reaches the record.
QString Code(const TDialogDriver& ADialog)
{
    auto* label = ADialog.Find<QLabel>(QStringLiteral("lblABCText"));
    return label ? label->text() : QString();
}

// Gives a null image when the box is missing. Two null images compare equal, so the checks that a
// preview changed fail in that case instead of passing by accident.
QImage Preview(const TDialogDriver& ADialog)
{
    auto* box = ADialog.Find<TQXImageBox>(QStringLiteral("imgPreview"));
    return box ? box->Picture() : QImage();
}

// An absent combo box gives an empty list, which the comparison with the expected texts then
// reports.
QStringList Items(const TDialogDriver& ADialog, const QString& AName)
{
    QStringList items;
    if (auto* list = ADialog.Find<QComboBox>(AName))
        for (int i = 0; i < list->count(); ++i)
            items << list->itemText(i);
    return items;
}

// The anonymous namespace keeps this apart from the helper of the same name in the other dialog
// test, so the two can be linked into one program.
QString LabelText(const TDialogDriver& ADialog, const QString& AName)
{
    auto* label = ADialog.Find<QLabel>(AName);
    return label ? label->text() : QString();
}

// Fixture for the note and articulation tests. It puts the document options at their defaults,
// provides a music font and collects message texts, then undoes the hook, the seam and the font
// after each test.
class EditNoteDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The document options are shared by the whole process, so each test begins by putting
        // them back to their defaults.
        DocOptions_Current().SetToDefault();
        FFont.emplace();
        // Captures this fixture; TearDown must clear the hook before the object is destroyed.
        TQXMyUtilsWindows::MessageHook = [this](const QString& AText) { Messages << AText; };
    }
    void TearDown() override
    {
        TQXMyUtilsWindows::MessageHook = nullptr;
        TZvk4DialogSeam::ClearAll();
        FFont.reset();
    }

    // Optional so that the font can be created inside SetUp, after the options are reset, and
    // released in TearDown. A plain member would be built before SetUp runs.
    std::optional<TTestMusicFont> FFont;
    QStringList Messages;
};

} // namespace

// Each row opens the dialog on a code, checks what the controls show, works one control and
// reads back what OK returns.
TEST_F(EditNoteDialogsTest, ControlsRewriteOnlyThePitchAndDurationOfTheCode)
{
    struct TCase
    {
        const char* Name;
        const char* Code;
        // Tells a chord from a code that is no note at all: "[135]_" switches the group off, while
        // "| 5" leaves it on with digit 0 and the quarter.
        bool bEnabled;    // the note controls
        int Digit;        // shown
        // The index in cbbDuration. In these rows "__" is 4, "_" is 7, no mark is 11, and "-" is
        // 15.
        int Duration;     // shown
        // The single user action of the row, run after the opening state has been read. An empty
        // one means OK is pressed straight away.
        std::function<void(TDialogDriver&)> Act;
        const char* Result;
    };
    // The first row shows the principle: in "({dunyin}{34}5_{C:0,None})" choosing duration 12
    // turns "_" into "." and the arc, grace, articulation and options stay character for
    // character. With no mark to replace, "{34}5{C:0,None}" gets the "_" directly after the digit,
    // ahead of the options. The octave is the exception to keeping the spelling: raising "b3'" to
    // 2 writes "b3gg", not "b3''".
    const TCase Cases[] = {
        {"only the duration of a note with an arc start, a grace, an articulation and options",
         "({dunyin}{34}5_{C:0,None})", true, 5, 7,
         [](TDialogDriver& d) { d.SetIndex(QStringLiteral("cbbDuration"), 12); }, "({dunyin}{34}5.{C:0,None})"},
        {"a code without a duration gets both in place of the pitch", "{34}5{C:0,None}", true, 5, 11,
         [](TDialogDriver& d) { d.SetIndex(QStringLiteral("cbbDuration"), 7); }, "{34}5_{C:0,None}"},
        {"the octave written again in its own marks", "(b3'__", true, 3, 4,
         [](TDialogDriver& d) { d.SetValue(QStringLiteral("sedOctave"), 2); }, "(b3gg__"},
        {"the accidental", "6-", true, 6, 15, [](TDialogDriver& d) { d.SetIndex(QStringLiteral("cbbAccidental"), 1); },
         "#6-"},
        {"drum with an empty character field", "3_", true, 3, 7,
         [](TDialogDriver& d) { d.SetIndex(QStringLiteral("cbbDigit"), 8); }, "X_"},
        {"drum character typed", "X_", true, 8, 7,
         [](TDialogDriver& d) { d.SetText(QStringLiteral("ledDrumChar"), QStringLiteral("台")); }, "X台_"},
        {"no duration shows a quarter and is not rewritten", "5{C:0,None}", true, 5, 11, [](TDialogDriver&) {},
         "5{C:0,None}"},
        {"a chord leaves the controls off", "[135]_", false, 1, 7, [](TDialogDriver&) {}, "[135]_"},
        {"a code that is no note keeps the controls and the text", "| 5", false, 0, 11, [](TDialogDriver&) {}, "| 5"},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TrecZvk4FormInfo_EditNote info;
        info.EditType = setChange;
        info.Value.ABCText = QString::fromUtf8(c.Code);
        // Starts as the opposite of what is expected, and the two indexes as -1, so the row fails
        // if the driver lambda does not run.
        bool bEnabled = !c.bEnabled;
        int digit = -1, duration = -1;
        QString shown;
        const bool bResult = RunDialog([&] { return ExecuteEditNote(info, nullptr); },
                                       [&](TDialogDriver& d)
                                       {
                                           // All four readings come before Act, because Act
                                           // changes the code and with it the controls.
                                           shown = Code(d);
                                           bEnabled = d.IsEnabled(QStringLiteral("gbPureNoteInfo"));
                                           digit = d.Index(QStringLiteral("cbbDigit"));
                                           duration = d.Index(QStringLiteral("cbbDuration"));
                                           c.Act(d);
                                           d.PressEnter();
                                       });
        EXPECT_TRUE(bResult);
        // The code must be shown as given, even where the dialog cannot read it as a note.
        EXPECT_EQ(shown, QString::fromUtf8(c.Code));
        EXPECT_EQ(bEnabled, c.bEnabled);
        EXPECT_EQ(digit, c.Digit);
        EXPECT_EQ(duration, c.Duration);
        // For the rows without an action this equals the input: showing a quarter for
        // "5{C:0,None}" must not write a duration into it.
        EXPECT_EQ(info.Value.ABCText, QString::fromUtf8(c.Result));
        EXPECT_EQ(info.EditType, setChange);
    }
}

TEST_F(EditNoteDialogsTest, DrumAndNoteControlsTakeTurnsAndTheControlsFollowTheCode)
{
    TrecZvk4FormInfo_EditNote info;
    // Read as a flat 6, one octave down, with a dotted quarter: accidental 2, octave -1, duration
    // 12.
    info.Value.ABCText = QStringLiteral("b6d.");
    RunDialog([&] { return ExecuteEditNote(info, nullptr); },
              [&](TDialogDriver& d)
              {
                  EXPECT_EQ(d.Index(QStringLiteral("cbbAccidental")), 2);
                  EXPECT_EQ(d.Text(QStringLiteral("sedOctave")), QStringLiteral("-1"));
                  EXPECT_EQ(d.Index(QStringLiteral("cbbDuration")), 12);
                  EXPECT_TRUE(d.IsEnabled(QStringLiteral("cbbAccidental")));
                  EXPECT_TRUE(d.IsEnabled(QStringLiteral("sedOctave")));
                  EXPECT_FALSE(d.IsEnabled(QStringLiteral("ledDrumChar")));
                  EXPECT_FALSE(d.IsEnabled(QStringLiteral("cbbFont")));
                  const QImage before = Preview(d);
                  // Rules out a blank preview, which would make the later comparison of pictures
                  // worth little.
                  EXPECT_GT(PageImages_NonWhitePixels(before), 0);

                  // Entry 8 is the drum. The flat and the octave mark disappear from the code,
                  // since a drum has neither, while the dot stays: "b6d." becomes "X.".
                  d.SetIndex(QStringLiteral("cbbDigit"), 8);
                  EXPECT_EQ(Code(d), QStringLiteral("X."));
                  EXPECT_FALSE(d.IsEnabled(QStringLiteral("cbbAccidental")));
                  // The labels are enabled and disabled together with their controls, so one of
                  // each kind is checked as well.
                  EXPECT_FALSE(d.IsEnabled(QStringLiteral("cbbAccidental_Label")));
                  EXPECT_FALSE(d.IsEnabled(QStringLiteral("sedOctave")));
                  EXPECT_TRUE(d.IsEnabled(QStringLiteral("ledDrumChar")));
                  EXPECT_TRUE(d.IsEnabled(QStringLiteral("cbbFont_Label")));
                  EXPECT_NE(Preview(d), before);
                  d.PressEsc();
              });
    // Esc: the record as it was.
    EXPECT_EQ(info.Value.ABCText, QStringLiteral("b6d."));

    // A drum of the music font shows its escaped character and the inner font.
    info.Value.ABCText = QStringLiteral("x\\x0041_");
    RunDialog([&] { return ExecuteEditNote(info, nullptr); },
              [&](TDialogDriver& d)
              {
                  EXPECT_EQ(d.Index(QStringLiteral("cbbDigit")), 8);
                  EXPECT_EQ(d.Text(QStringLiteral("ledDrumChar")), QStringLiteral("\\x0041"));
                  EXPECT_EQ(d.Index(QStringLiteral("cbbFont")), 1);
                  // Switching the font rewrites the letter alone: the escaped character and the
                  // "_" must stay as they are.
                  d.SetIndex(QStringLiteral("cbbFont"), 0);
                  // The outer font writes a capital X; the character stays escaped.
                  EXPECT_EQ(Code(d), QStringLiteral("X\\x0041_"));
                  d.PressEsc();
              });
}

// The advanced entry behind the note form: a code that does not read as one note is refused
// with the message and the dialog stays; a good one goes back into the note form.
TEST_F(EditNoteDialogsTest, AdvancedEntryRefusesSyntaxErrorsAndFillsTheNoteForm)
{
    TrecZvk4FormInfo_EditNote info;
    info.Value.ABCText = QStringLiteral("5");
    const bool bResult = RunDialog(
        [&] { return ExecuteEditNote(info, nullptr); },
        [&](TDialogDriver& d)
        {
            auto* form = d.Form<TZvk4FormEditNote>();
            ASSERT_NE(form, nullptr);
            // The button's handler is called directly and opens a second dialog, driven by its own
            // lambda while the note dialog waits underneath. The opener returns a fixed true, so
            // bAdvanced cannot tell OK from Esc; the code shown in the note form afterwards does.
            const bool bAdvanced = RunDialog([&] { form->btnAdvancedClick(); return true; },
                                             [&](TDialogDriver& a)
                                             {
                                                 EXPECT_EQ(a.Caption(), QStringLiteral("编辑音符-高级功能"));
                                                 EXPECT_EQ(a.Text(QStringLiteral("ledABCText")), QStringLiteral("5"));
                                                 // Four ways of not being one note: a full-width
                                                 // comma after the digit, two notes, nothing at all,
                                                 // and a grace group with no main note behind it.
                                                 for (const char* bad : {"5，", "5 6", "", "{34}"})
                                                 {
                                                     a.SetText(QStringLiteral("ledABCText"), QString::fromUtf8(bad));
                                                     a.PressEnter();
                                                     // A refused entry must leave the dialog open, as the
                                                     // next one is typed into the same field.
                                                     EXPECT_TRUE(a.IsOpen()) << bad;
                                                 }
                                                 a.SetText(QStringLiteral("ledABCText"), QStringLiteral("{34}6-"));
                                                 a.PressEnter();
                                             });
            EXPECT_TRUE(bAdvanced);
            // The accepted code replaces the note form's own and its controls are read again:
            // "{34}6-" gives digit 6 and duration 15, with the grace digits left out of the
            // reading.
            EXPECT_EQ(Code(d), QStringLiteral("{34}6-"));
            EXPECT_EQ(d.Index(QStringLiteral("cbbDigit")), 6);
            EXPECT_EQ(d.Index(QStringLiteral("cbbDuration")), 15);
            d.PressEnter();
        });
    EXPECT_TRUE(bResult);
    EXPECT_EQ(info.Value.ABCText, QStringLiteral("{34}6-"));
    // One message for each of the four bad entries and none for the good one or for the final OK
    // of the note form.
    EXPECT_EQ(Messages, QStringList(4, cSyntaxError));

    // The advanced dialog opened by itself: a valid new code is typed, so the unchanged "1"
    // afterwards is due to Esc and not to a refusal.
    TrecZvk4FormInfo_EditNote_Advanced advanced;
    advanced.ABCText = QStringLiteral("1");
    EXPECT_FALSE(RunDialog([&] { return ExecuteEditNote_Advanced(advanced, nullptr); },
                           [](TDialogDriver& a)
                           {
                               a.SetText(QStringLiteral("ledABCText"), QStringLiteral("2"));
                               a.PressEsc();
                           }));
    EXPECT_EQ(advanced.ABCText, QStringLiteral("1"));
}

TEST_F(EditNoteDialogsTest, ArticulationChoiceRemoveAndEsc)
{
    // Adding: no Remove; the choice comes back, the note style and scale as given.
    TrecZvk4FormInfo_EditArticulation info;
    info.SetToDefault();
    info.Value.Scale = 1.5f;
    // Scale and sub-style have no control that this test works; they are set here so that the
    // comparison with given shows they pass through.
    info.Value.NoteStyleIndex.SubStyle = nssSmallSize;
    const TrecZvk4SymbolArticulation given = info.Value;
    EXPECT_TRUE(RunDialog([&] { return ExecuteEditArticulation(info, nullptr); },
                          [](TDialogDriver& d)
                          {
                              // While adding there is nothing to remove, so the button is off.
                              EXPECT_FALSE(d.IsEnabled(QStringLiteral("btnRemove")));
                              EXPECT_EQ(d.Index(QStringLiteral("rdgType")), 0);
                              const QImage before = Preview(d);
                              EXPECT_GT(PageImages_NonWhitePixels(before), 0);
                              // The last of the eight kinds, which must come back as mfsaChanYin.
                              d.SetIndex(QStringLiteral("rdgType"), 7);
                              EXPECT_NE(Preview(d), before);
                              d.PressEnter();
                          }));
    EXPECT_EQ(info.EditType, setAdd);
    // The button index is converted to an enum value on the way out, so reordering either the
    // buttons or the enum breaks this.
    EXPECT_EQ(info.Value.Articulation, mfsaChanYin);
    EXPECT_EQ(info.Value.Scale, given.Scale);
    EXPECT_EQ(info.Value.NoteStyleIndex, given.NoteStyleIndex);

    // Changing: Remove closes as OK with setRemove.
    info.EditType = setChange;
    info.Value.Articulation = mfsaBoYin;
    EXPECT_TRUE(RunDialog([&] { return ExecuteEditArticulation(info, nullptr); },
                          [](TDialogDriver& d)
                          {
                              // The same mapping in the other direction: the stored kind selects
                              // the button with its own number.
                              EXPECT_EQ(d.Index(QStringLiteral("rdgType")), int(mfsaBoYin));
                              d.Click(QStringLiteral("btnRemove"));
                          }));
    EXPECT_EQ(info.EditType, setRemove);
    // Remove alters the edit type and leaves the articulation as it was given.
    EXPECT_EQ(info.Value.Articulation, mfsaBoYin);

    // Esc: untouched.
    info.EditType = setChange;
    EXPECT_FALSE(RunDialog([&] { return ExecuteEditArticulation(info, nullptr); },
                           [](TDialogDriver& d)
                           {
                               // A different kind is chosen first, so that Esc has something to
                               // discard.
                               d.SetIndex(QStringLiteral("rdgType"), 1);
                               d.PressEsc();
                           }));
    EXPECT_EQ(info.EditType, setChange);
    EXPECT_EQ(info.Value.Articulation, mfsaBoYin);
}

// The texts the dialogs show, as the musician reads them.
TEST_F(EditNoteDialogsTest, TextsOfTheDialogs)
{
    struct TCaption
    {
        TZvk4SymbolEditType EditType;
        const char* Note;
        const char* Articulation;
    };
    // One edit type drives both dialogs in each round. Their wording differs for setAdd: the note
    // is inserted, the articulation is added to something that exists.
    const TCaption Captions[] = {
        {setAdd, "插入音符", "添加技法记号"},
        {setChange, "修改音符", "修改技法记号"},
        {setRemove, "删除音符", "删除技法记号"},
    };
    for (const TCaption& c : Captions)
    {
        SCOPED_TRACE(c.Note);
        TrecZvk4FormInfo_EditNote note;
        note.SetToDefault();
        // Set after SetToDefault, which would otherwise overwrite it.
        note.EditType = c.EditType;
        RunDialog([&] { return ExecuteEditNote(note, nullptr); },
                  [&](TDialogDriver& d)
                  {
                      EXPECT_EQ(d.Caption(), QString::fromUtf8(c.Note));
                      d.PressEsc();
                  });
        TrecZvk4FormInfo_EditArticulation articulation;
        articulation.SetToDefault();
        articulation.EditType = c.EditType;
        RunDialog([&] { return ExecuteEditArticulation(articulation, nullptr); },
                  [&](TDialogDriver& d)
                  {
                      EXPECT_EQ(d.Caption(), QString::fromUtf8(c.Articulation));
                      d.PressEsc();
                  });
    }

    TrecZvk4FormInfo_EditNote note;
    note.SetToDefault();
    RunDialog(
        [&] { return ExecuteEditNote(note, nullptr); },
        [&](TDialogDriver& d)
        {
            // The caption of a control is found under the control's own name with _Label added.
            const struct
            {
                const char* Name;
                const char* Text;
            } Labels[] = {{"cbbDigit_Label", "唱名："},         {"cbbAccidental_Label", "变音记号："},
                          {"sedOctave_Label", "8度："},          {"cbbDuration_Label", "时值："},
                          {"ledDrumChar_Label", "锣鼓经字符："}, {"cbbFont_Label", "锣鼓经字体："},
                          {"lblABCText_Label", "ABC代码："}};
            for (const auto& l : Labels)
                EXPECT_EQ(LabelText(d, QString::fromUtf8(l.Name)), QString::fromUtf8(l.Text)) << l.Name;
            EXPECT_EQ(d.Find<QGroupBox>(QStringLiteral("gbPreview"))->title(), QStringLiteral("预览"));
            // The index equals the digit for 0 to 7, and 8 is the drum. The other tests rely on
            // this when they set or compare cbbDigit.
            EXPECT_EQ(Items(d, QStringLiteral("cbbDigit")), QStringList({"0", "1", "2", "3", "4", "5", "6", "7",
                                                                          QStringLiteral("锣鼓经")}));
            // Order used by index elsewhere: 1 writes "#" and 2 is shown for "b".
            EXPECT_EQ(Items(d, QStringLiteral("cbbAccidental")),
                      QStringList({QStringLiteral("无"), QStringLiteral("升号#"), QStringLiteral("降号b"),
                                   QStringLiteral("还原")}));
            // Outer font first, so index 0 goes with the capital X and 1 with the small x in a
            // drum code.
            EXPECT_EQ(Items(d, QStringLiteral("cbbFont")),
                      QStringList({QStringLiteral("外部字体"), QStringLiteral("内部字体")}));
            const QStringList durations = Items(d, QStringLiteral("cbbDuration"));
            // The length is checked in full and the texts by sample. QList::value returns an empty
            // string beyond the end, so a list that is too short gives failed comparisons and no
            // out-of-range access.
            EXPECT_EQ(durations.size(), 22);
            EXPECT_EQ(durations.value(0), QStringLiteral("无"));
            EXPECT_EQ(durations.value(3), QStringLiteral("32分附点"));
            EXPECT_EQ(durations.value(10), QStringLiteral("8分三附点"));
            EXPECT_EQ(durations.value(17), QStringLiteral("1分(全音符)"));
            EXPECT_EQ(durations.value(21), QStringLiteral("7条増时线"));
            // The default record: "1" shown as a middle quarter.
            EXPECT_EQ(Code(d), QStringLiteral("1"));
            // The code "1" has no duration mark, so the box falls back to 11, the plain quarter.
            EXPECT_EQ(d.Index(QStringLiteral("cbbDuration")), 11);
            EXPECT_EQ(d.Index(QStringLiteral("cbbFont")), 0);
            d.PressEsc();
        });

    TrecZvk4FormInfo_EditNote_Advanced advanced;
    RunDialog([&] { return ExecuteEditNote_Advanced(advanced, nullptr); },
              [&](TDialogDriver& d)
              {
                  EXPECT_EQ(LabelText(d, QStringLiteral("ledABCText_Label")), QStringLiteral("音符的ABC代码："));
                  // The order is fixed by the object names: the first text belongs to lblExample0
                  // and the ninth to lblExample8. A line added in the middle shifts the labels
                  // after it.
                  const char* const Examples[] = {
                      "ABC代码举例：",          "高音-->5'或者5g或者5''或者5gg",
                      "低音-->5,或者5d或者5,,或者5dd", "变音-->#5或者b3或者#b3",
                      "时值-->5__或5_或5_.或者5.或者5-或者5---", "锣鼓经-->X或者X台",
                      "和弦-->[5,13]_",          "倚音-->{34}5-",
                      "注意通常都是英文半角字符！"};
                  int i = 0;
                  for (const char* e : Examples)
                      EXPECT_EQ(LabelText(d, QStringLiteral("lblExample%1").arg(i++)), QString::fromUtf8(e));
                  d.PressEsc();
              });

    TrecZvk4FormInfo_EditArticulation articulation;
    articulation.SetToDefault();
    RunDialog([&] { return ExecuteEditArticulation(articulation, nullptr); },
              [&](TDialogDriver& d)
              {
                  // The order is that of the buttons, whose index the dialog stores as the kind;
                  // the last one is the trill that the choice test picks with 7.
                  const char* const Kinds[] = {"顿音", "重音", "保持音", "延音", "波音", "顿音2(空心)", "波音2(下波音)",
                                               "颤音(tr)"};
                  auto* group = d.Find<TQXRadioGroup>(QStringLiteral("rdgType"));
                  ASSERT_NE(group, nullptr);
                  // ASSERT rather than EXPECT, because the loop below asks for buttons 0 to 7. On
                  // failure it returns from this lambda, not from the test body.
                  ASSERT_EQ(group->Count(), 8);
                  for (int i = 0; i < 8; ++i)
                      EXPECT_EQ(group->Button(i)->text(), QString::fromUtf8(Kinds[i]));
                  EXPECT_EQ(d.Text(QStringLiteral("btnRemove")), QStringLiteral("删除"));
                  d.PressEsc();
              });
}
