// The time-signature, parenthesis and arc dialogs driven as a user works them: the preset grid
// tied to the two numbers, the records read back with only their own fields changed, the arc's
// tuplet and offset rules, captions, texts and the refusal of a bad offset.

#include "dialogs/TZvk4FormEditAccompMarker.h"
#include "dialogs/TZvk4FormEditArc.h"
#include "dialogs/TZvk4FormEditMeter.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/TestMusicFont.h"
#include "ui/TQXImageBox.h"
#include "ui/TQXLabeledEdit.h"
#include "ui/TQXRadioGroup.h"
#include "ui/TZvk4DialogSeam.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace
{

// Fixture shared by the time-signature, parenthesis and arc tests. A test fills a form-info
// record, opens the dialog through RunDialog and works it in the driver lambda, then compares the
// record once the dialog has closed. Message texts are caught in Messages instead of having to be
// answered, so a refusal can be checked while the dialog is still open.
class BarDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Done before each test, so a seam set by an earlier test in the same process does not
        // reach this one.
        TZvk4DialogSeam::ClearAll();
        // The hook captures this fixture, so it must not outlive it; TearDown takes it off again.
        // Texts are appended in order and repeats are kept, which lets a test count refusals as
        // well as read them.
        TQXMyUtilsWindows::MessageHook = [this](const QString& AText) { Messages << AText; };
    }
    void TearDown() override { TQXMyUtilsWindows::MessageHook = nullptr; }

    QStringList Messages;
    // Being a plain member, the font is set up with the fixture object, ahead of SetUp, and goes
    // away after TearDown.
    TTestMusicFont FFont;
};

// Control options no dialog writes: a hide level and a locked spacing.
TrecZvk4SymbolControlOptions LockedAndHidden()
{
    // Defaults first, then two fields set by hand. The change tests compare whole records, so a
    // dialog that rebuilt the options instead of carrying them through would fail on these two.
    TrecZvk4SymbolControlOptions options;
    options.SetToDefault();
    options.HideLevel = TrecSymbolHideLevel::CreateAll();
    options.AWCoef.InitializeToLock(1.25f);
    return options;
}

// Gives the text of the ticked button, or an empty string when none is ticked. The meter table
// relies on that: its "" rows mean that no preset matches the typed numbers, and Qt compares a
// null and an empty QString as equal.
QString TickedText(TDialogDriver& d, const QString& AGroup)
{
    const int index = d.Index(AGroup);
    auto* group = d.Find<TQXRadioGroup>(AGroup);
    return index < 0 || !group ? QString() : group->Button(index)->text();
}

// A missing label reads as empty text, so it shows up as a failed comparison and not as a null
// dereference.
QString LabelText(TDialogDriver& d, const QString& AName)
{
    auto* label = d.Find<QLabel>(AName);
    return label ? label->text() : QString();
}

// Looks for the button by its text and not by an object name, so a remove button under any name
// would be found. Hidden ones do not count: a form may own the button as long as the user cannot
// see it.
bool HasRemoveButton(TDialogDriver& d)
{
    for (QPushButton* b : d.Widget()->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("删除") && b->isVisible())
            return true;
    return false;
}

} // namespace

// --- time signature --------------------------------------------------------------------------------

TEST_F(BarDialogsTest, MeterPresetsFollowTheNumbersAndTheNumbersThePresets)
{
    TrecZvk4FormInfo_EditMeter info;
    info.SetToDefault();
    const bool bOK = RunDialog(
        [&] { return ExecuteEditMeter(info, nullptr); },
        [](TDialogDriver& d)
        {
            EXPECT_EQ(d.Caption(), QStringLiteral("插入拍号"));
            // The order matters as much as the texts, because the tests pick presets by index: 0
            // is the free beat, 6 is 3/4, 18 is 9/8 and 19 is 12/8.
            EXPECT_EQ(d.Items(QStringLiteral("rgMeters")),
                      QStringList({"散板", "1/2", "2/2", "3/2", "1/4", "2/4", "3/4", "4/4", "5/4", "6/4", "7/4",
                                   "1/8", "2/8", "3/8", "4/8", "5/8", "6/8", "7/8", "9/8", "12/8"}));
            EXPECT_EQ(LabelText(d, QStringLiteral("lblFenZi")), QStringLiteral("分子："));
            EXPECT_EQ(LabelText(d, QStringLiteral("lblFenMu")), QStringLiteral("分母："));
            EXPECT_EQ(TickedText(d, QStringLiteral("rgMeters")), QStringLiteral("4/4"));
            auto* form = d.Form<TZvk4FormEditMeter>();
            ASSERT_NE(form, nullptr);

            // The rows run in sequence on one open dialog, and bRedrawn is relative to the row
            // before. From 0/3 to 0/4 the tick appears but the picture stays, so moving or
            // inserting a row can change what its neighbour must expect.
            const struct
            {
                int FenZi, FenMu;
                const char* Ticked; // "" for none
                bool bRedrawn;      // a free beat looks the same whatever its denominator
            } Typed[] = {{7, 4, "7/4", true}, {7, 8, "7/8", true},   {5, 3, "", true},
                         {0, 3, "", true},    {0, 4, "散板", false}, {12, 8, "12/8", true}};
            // Taken at the opening 4/4, so the first row, 7/4, has a picture to differ from.
            QImage before = form->imgPreview->Picture();
            for (const auto& t : Typed)
            {
                SCOPED_TRACE(QStringLiteral("%1/%2").arg(t.FenZi).arg(t.FenMu).toStdString());
                d.SetText(QStringLiteral("seFenZi"), QString::number(t.FenZi));
                // The checks wait until both fields are typed, since the state in between is a
                // meter of its own: going from 7/8 to 5/3 passes through 5/8, which is a preset.
                d.SetText(QStringLiteral("seFenMu"), QString::number(t.FenMu));
                // A preset is ticked on both numbers, even for the free beat: 0/4 ticks it, 0/3
                // ticks nothing.
                EXPECT_EQ(TickedText(d, QStringLiteral("rgMeters")), QString::fromUtf8(t.Ticked));
                EXPECT_EQ(form->imgPreview->Picture() != before, t.bRedrawn);
                before = form->imgPreview->Picture();
            }

            // A preset sets both numbers.
            const struct
            {
                // Starting from the 12/8 left by the typed rows, 3/4 changes both fields, 0/4 the
                // numerator alone, and 9/8 both again.
                int Index, FenZi, FenMu;
            } Clicked[] = {{6, 3, 4}, {0, 0, 4}, {18, 9, 8}};
            for (const auto& c : Clicked)
            {
                d.SetIndex(QStringLiteral("rgMeters"), c.Index);
                EXPECT_EQ(d.Text(QStringLiteral("seFenZi")), QString::number(c.FenZi));
                EXPECT_EQ(d.Text(QStringLiteral("seFenMu")), QString::number(c.FenMu));
                // Filling the number fields must not move the tick away from the preset just
                // clicked, although typing in those same fields does move it.
                EXPECT_EQ(d.Index(QStringLiteral("rgMeters")), c.Index);
            }
            // Ends on a meter outside the grid, so the result can come from the number fields
            // alone; a dialog that read the ticked preset could not return 5/3.
            d.SetText(QStringLiteral("seFenZi"), QStringLiteral("5"));
            d.SetText(QStringLiteral("seFenMu"), QStringLiteral("3"));
            d.PressEnter();
        });
    ASSERT_TRUE(bOK);
    // The default record is an insertion, and OK leaves it one.
    EXPECT_EQ(info.EditType, setAdd);
    EXPECT_EQ(info.Value.Meter, TrecZvk4Meter::Create(5, 3));
}

TEST_F(BarDialogsTest, MeterChangeKeepsControlOptionsAndScale)
{
    TrecZvk4FormInfo_EditMeter info;
    info.SetToDefault();
    info.EditType = setChange;
    info.Value.Scale = 1.5f;
    info.Value.Meter = TrecZvk4Meter::Create(2, 4);
    info.Value.ControlOptions = LockedAndHidden();
    // Copied after the scale and options are set, then given the new meter. Comparing the whole
    // record later proves that nothing else moved, including fields this test does not name.
    TrecZvk4SymbolMeter expected = info.Value;
    expected.Meter = TrecZvk4Meter::Create(3, 4);
    const bool bOK = RunDialog([&] { return ExecuteEditMeter(info, nullptr); },
                               [](TDialogDriver& d)
                               {
                                   EXPECT_EQ(d.Caption(), QStringLiteral("修改拍号"));
                                   EXPECT_EQ(TickedText(d, QStringLiteral("rgMeters")), QStringLiteral("2/4"));
                                   EXPECT_EQ(d.Text(QStringLiteral("seFenZi")), QStringLiteral("2"));
                                   EXPECT_FALSE(HasRemoveButton(d));
                                   // Index 6 is the 3/4 preset, the meter placed in expected.
                                   d.SetIndex(QStringLiteral("rgMeters"), 6);
                                   d.Click(QStringLiteral("btnOK"));
                               });
    ASSERT_TRUE(bOK);
    EXPECT_EQ(info.EditType, setChange);
    EXPECT_EQ(info.Value, expected);

    // Esc gives nothing back.
    info.EditType = setRemove;
    EXPECT_FALSE(RunDialog([&] { return ExecuteEditMeter(info, nullptr); },
                           [](TDialogDriver& d)
                           {
                               EXPECT_EQ(d.Caption(), QStringLiteral("删除拍号"));
                               // Picks 12/8 before leaving, so there is a pending change that Esc
                               // has to drop. Without it the comparison below would pass even if
                               // Esc wrote the controls back.
                               d.SetIndex(QStringLiteral("rgMeters"), 19);
                               d.PressEsc();
                           }));
    EXPECT_EQ(info.EditType, setRemove);
    EXPECT_EQ(info.Value, expected);
}

// --- parenthesis -----------------------------------------------------------------------------------

TEST_F(BarDialogsTest, ParenthesisTypeIsAllItWrites)
{
    TrecZvk4FormInfo_EditAccompMarker info;
    info.SetToDefault();
    info.EditType = setChange;
    info.Value.Scale = 1.5f;
    info.Value.ControlOptions = LockedAndHidden();
    // Same pattern as for the meter: a copy of the input with the one field the dialog may write
    // changed by hand.
    TrecZvk4SymbolAccompMarker expected = info.Value;
    expected.aType = sctEnd;
    const bool bOK = RunDialog([&] { return ExecuteEditAccompMarker(info, nullptr); },
                               [](TDialogDriver& d)
                               {
                                   EXPECT_EQ(d.Caption(), QStringLiteral("修改圆括号"));
                                   EXPECT_EQ(d.Find<QGroupBox>(QStringLiteral("rgType"))->title(),
                                             QStringLiteral("类型"));
                                   EXPECT_EQ(d.Items(QStringLiteral("rgType")), QStringList({"左", "右"}));
                                   // The default record is an opening parenthesis, shown as index
                                   // 0; choosing index 1 must come back as sctEnd.
                                   EXPECT_EQ(d.Index(QStringLiteral("rgType")), 0);
                                   EXPECT_FALSE(HasRemoveButton(d));
                                   auto* form = d.Form<TZvk4FormEditAccompMarker>();
                                   ASSERT_NE(form, nullptr);
                                   // Kept before the choice changes, so that the comparison shows
                                   // the preview redraws at once and does not wait for OK.
                                   const QImage opening = form->imgPreview->Picture();
                                   d.SetIndex(QStringLiteral("rgType"), 1);
                                   EXPECT_NE(form->imgPreview->Picture(), opening);
                                   d.PressEnter();
                               });
    ASSERT_TRUE(bOK);
    EXPECT_EQ(info.EditType, setChange);
    EXPECT_EQ(info.Value, expected);

    // A closing one shows "右"; Esc gives nothing back.
    for (const auto& [type, caption] : {std::pair{setAdd, "插入圆括号"}, std::pair{setRemove, "删除圆括号"}})
    {
        // Value still carries the sctEnd accepted above, which is why both runs must open on index
        // 1.
        info.EditType = type;
        // A copy of the record as it goes in, edit type included, because Esc must leave both
        // parts alone.
        const TrecZvk4FormInfo_EditAccompMarker before = info;
        EXPECT_FALSE(RunDialog([&] { return ExecuteEditAccompMarker(info, nullptr); },
                               [caption](TDialogDriver& d)
                               {
                                   EXPECT_EQ(d.Caption(), QString::fromUtf8(caption));
                                   EXPECT_EQ(d.Index(QStringLiteral("rgType")), 1);
                                   // Moves away from the stored type first, so that a write on Esc
                                   // would be seen.
                                   d.SetIndex(QStringLiteral("rgType"), 0);
                                   d.PressEsc();
                               }));
        EXPECT_EQ(info.Value, before.Value);
        EXPECT_EQ(info.EditType, before.EditType);
    }
}

// --- arc ---------------------------------------------------------------------------------------------

TEST_F(BarDialogsTest, ArcTextsAndCaptionsByEditType)
{
    // The remove button is off while adding, when there is no arc to delete yet, and on for the
    // other two edit types.
    const struct
    {
        TZvk4SymbolEditType EditType;
        const char* Caption;
        bool bRemoveEnabled;
    } Cases[] = {{setAdd, "从选区两端添加弧线", false},
                 {setChange, "修改弧线(标准弧线，普通弧线)", true},
                 {setRemove, "删除弧线", true}};
    for (const auto& c : Cases)
    {
        SCOPED_TRACE(c.Caption);
        TrecZvk4FormInfo_EditArc info;
        info.SetToDefault();
        info.EditType = c.EditType;
        // Each run is closed with Esc and so must return false, whatever the edit type.
        EXPECT_FALSE(RunDialog([&] { return ExecuteEditArc(info, nullptr); },
                               [&c](TDialogDriver& d)
                               {
                                   EXPECT_EQ(d.Caption(), QString::fromUtf8(c.Caption));
                                   EXPECT_EQ(d.IsEnabled(QStringLiteral("btnRemove")), c.bRemoveEnabled);
                                   d.PressEsc();
                               }));
    }

    TrecZvk4FormInfo_EditArc info;
    info.SetToDefault();
    // Unlike the meter record, the arc record defaults to a change. The later arc tests depend on
    // this, as they open the dialog without setting an edit type.
    EXPECT_EQ(info.EditType, setChange);
    RunDialog([&] { return ExecuteEditArc(info, nullptr); },
              [](TDialogDriver& d)
              {
                  // Pairs of object name and text. The entry for ledExtraVertOffset is the content
                  // of the field, a zero offset written with two decimals; its caption is checked
                  // separately below.
                  const std::pair<const char*, const char*> Texts[] = {
                      {"lblTupletNumber", "连音数："},
                      {"lblDuration", "总时值："},
                      {"lblNote1", "总时值指的是弧线内所有音符的总时"},
                      {"lblNote2", "值,以弧线内最短音符的时值为单位."},
                      {"lblNote3", "0代表自动识别。"},
                      {"lblNote4", "注意：总时值仅对连音数非零时有效。"},
                      {"cbForceVertLocation", "强制垂直定位"},
                      {"ledExtraVertOffset", "0.00"},
                      {"lblArrowStyle", "风格："},
                      {"btnPreview", "预览"},
                      {"btnRemove", "删除"},
                  };
                  for (const auto& [name, text] : Texts)
                  {
                      const QString control = QString::fromLatin1(name);
                      // The name prefix picks the reader: names beginning with lbl are read as a
                      // QLabel, the others through the driver's Text.
                      EXPECT_EQ(control.startsWith(QStringLiteral("lbl")) ? LabelText(d, control) : d.Text(control),
                                QString::fromUtf8(text))
                          << name;
                  }
                  EXPECT_EQ(d.Find<TQXLabeledEdit>(QStringLiteral("ledExtraVertOffset"))->EditLabel()->text(),
                            QStringLiteral("附加偏移(系数)："));
                  auto* styles = d.Find<QComboBox>(QStringLiteral("cbArrowStyle"));
                  QStringList items;
                  // If the combo box is missing the list stays empty and the comparison reports
                  // it.
                  for (int i = 0; styles && i < styles->count(); ++i)
                      items << styles->itemText(i);
                  // The position is also the stored value: the tests below match the chosen index
                  // to int(ArrowStyle), and index 1 comes back as aasArrow.
                  EXPECT_EQ(items, QStringList({"普通", "箭头", "圆点", "箭头及圆点", "单侧箭头", "隐藏"}));
                  d.PressEsc();
              });
}

TEST_F(BarDialogsTest, ArcReadBackTupletOffsetAndStyle)
{
    const struct
    {
        const char* Name;
        bool bOverMeasure;
        float StoredOffset;
        // Rows with -1 show what the dialog does to the tuplet by itself: it stays 5 inside a bar
        // and becomes 0 when the arc crosses a bar line.
        int Tuplet;     // typed; -1 leaves it
        bool bForce;    // ticked at OK
        // Null in a ticked row leaves the stored text alone, so the last row shows 1.50 going
        // through OK unchanged. The "" in unticked rows is not used.
        const char* Offset; // typed when ticked
        int Style;
        int ExpectTuplet;
        // Compared exactly after a trip through text. That works because 0, 1.5 and -1.25 have
        // exact float values and fit in the two decimals shown; a value such as 0.1 would need a
        // tolerance.
        float ExpectOffset;
    } Cases[] = {
        {"a tuplet with a forced offset", false, 0.0f, 3, true, "-1.25", 3, 3, -1.25f},
        {"over a bar line the tuplet is 0", true, 0.0f, -1, false, "", 0, 0, 0.0f},
        {"unticked offset comes back 0", false, 1.5f, -1, false, "", 5, 5, 0.0f},
        {"ticked offset kept", false, 1.5f, -1, true, nullptr, 1, 5, 1.5f},
    };
    for (const auto& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TrecZvk4FormInfo_EditArc info;
        info.SetToDefault();
        info.bOverMeasure = c.bOverMeasure;
        // Each row starts from tuplet 5 and duration 4, so a 0 in the result was put there by the
        // dialog.
        info.ArcABCInfo.TupletNumber = 5;
        info.ArcABCInfo.Duration = 4;
        info.ArcABCInfo.ExtraVertOffsetCoef = c.StoredOffset;
        ASSERT_TRUE(RunDialog(
            [&] { return ExecuteEditArc(info, nullptr); },
            [&c](TDialogDriver& d)
            {
                // For an arc over a bar line the field already shows 0 on opening, although the
                // record says 5, and its group is disabled.
                EXPECT_EQ(d.Text(QStringLiteral("seTupletNumber")), c.bOverMeasure ? "0" : "5");
                EXPECT_EQ(d.IsEnabled(QStringLiteral("gbTuplet")), !c.bOverMeasure);
                EXPECT_EQ(d.Text(QStringLiteral("seDuration")), QStringLiteral("4"));
                EXPECT_EQ(d.Text(QStringLiteral("ledExtraVertOffset")),
                          QString::number(double(c.StoredOffset), 'f', 2));
                // The record has no flag of its own for a forced position: a non-zero offset opens
                // with the box ticked, and 0 opens with it clear and the offset controls disabled.
                const bool bStoredForce = c.StoredOffset != 0.0f;
                EXPECT_EQ(d.Find<QCheckBox>(QStringLiteral("cbForceVertLocation"))->isChecked(), bStoredForce);
                EXPECT_EQ(d.IsEnabled(QStringLiteral("ledExtraVertOffset")), bStoredForce);
                EXPECT_EQ(d.IsEnabled(QStringLiteral("btnOffsetUp")), bStoredForce);
                if (c.Tuplet >= 0)
                    d.SetValue(QStringLiteral("seTupletNumber"), c.Tuplet);
                // Must come before typing, since the tick is what enables the offset field.
                d.SetChecked(QStringLiteral("cbForceVertLocation"), c.bForce);
                EXPECT_EQ(d.IsEnabled(QStringLiteral("ledExtraVertOffset")), c.bForce);
                if (c.bForce && c.Offset)
                    d.SetText(QStringLiteral("ledExtraVertOffset"), QString::fromLatin1(c.Offset));
                // Leaves a readable number behind in the disabled field. The result must still be
                // 0: with a stored 1.5 and a typed 2.00, neither may come back once the box is
                // clear.
                if (!c.bForce)
                    d.SetText(QStringLiteral("ledExtraVertOffset"), QStringLiteral("2.00"));
                d.SetIndex(QStringLiteral("cbArrowStyle"), c.Style);
                d.PressEnter();
            }));
        EXPECT_EQ(info.EditType, setChange);
        EXPECT_EQ(info.ArcABCInfo.TupletNumber, c.ExpectTuplet);
        EXPECT_EQ(info.ArcABCInfo.ExtraVertOffsetCoef, c.ExpectOffset);
        // The total duration survives even where the tuplet was forced to 0.
        EXPECT_EQ(info.ArcABCInfo.Duration, 4);
        EXPECT_EQ(int(info.ArcABCInfo.ArrowStyle), c.Style);
        EXPECT_EQ(info.bOverMeasure, c.bOverMeasure);
    }
}

TEST_F(BarDialogsTest, ArcRefusesAnOffsetThatIsNoNumberAndSteps)
{
    TrecZvk4FormInfo_EditArc info;
    info.SetToDefault();
    const bool bOK = RunDialog(
        [&] { return ExecuteEditArc(info, nullptr); },
        [this](TDialogDriver& d)
        {
            auto* form = d.Form<TZvk4FormEditArc>();
            ASSERT_NE(form, nullptr);
            // Preview of the default arc in style 0, for comparison with the arrow style chosen
            // next.
            const QImage plain = form->imgPreview->Picture();
            d.SetIndex(QStringLiteral("cbArrowStyle"), 1);
            EXPECT_NE(form->imgPreview->Picture(), plain);

            // The step buttons are disabled until this is ticked, as the offset starts at 0.
            d.SetChecked(QStringLiteral("cbForceVertLocation"), true);
            d.Click(QStringLiteral("btnOffsetUp"));
            d.Click(QStringLiteral("btnOffsetUp"));
            // One click is a step of 0.10: 0.00, 0.10, 0.20, and the down button then takes one
            // step back.
            EXPECT_EQ(d.Text(QStringLiteral("ledExtraVertOffset")), QStringLiteral("0.20"));
            d.Click(QStringLiteral("btnOffsetDown"));
            EXPECT_EQ(d.Text(QStringLiteral("ledExtraVertOffset")), QStringLiteral("0.10"));

            // Text that is no number is met twice: the step button reports it and leaves the text
            // standing, then Enter reports it again and keeps the dialog open. That makes the two
            // equal messages expected below.
            d.SetText(QStringLiteral("ledExtraVertOffset"), QStringLiteral("abc"));
            d.Click(QStringLiteral("btnOffsetUp"));
            EXPECT_EQ(d.Text(QStringLiteral("ledExtraVertOffset")), QStringLiteral("abc"));
            d.PressEnter();
            EXPECT_TRUE(d.IsOpen());
            EXPECT_EQ(Messages, QStringList({"存在非法数值！", "存在非法数值！"}));
            // Unticked, the field is not looked at.
            d.SetChecked(QStringLiteral("cbForceVertLocation"), false);
            // The field still holds "abc" here, yet OK goes through, and the offset comes back as
            // 0.
            d.PressEnter();
        });
    ASSERT_TRUE(bOK);
    EXPECT_EQ(info.ArcABCInfo.ExtraVertOffsetCoef, 0.0f);
    EXPECT_EQ(info.ArcABCInfo.ArrowStyle, aasArrow);
}

TEST_F(BarDialogsTest, ArcRemoveReturnsTrueWithRemove)
{
    TrecZvk4FormInfo_EditArc info;
    info.SetToDefault();
    info.ArcABCInfo.TupletNumber = 3;
    ASSERT_TRUE(RunDialog([&] { return ExecuteEditArc(info, nullptr); },
                          [](TDialogDriver& d) { d.Click(QStringLiteral("btnRemove")); }));
    // Remove closes the dialog with true, just as OK does, so a caller has to look at EditType to
    // tell the two apart.
    EXPECT_EQ(info.EditType, setRemove);
}
