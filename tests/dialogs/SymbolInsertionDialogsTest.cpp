// The seven symbol-insertion dialogs driven offscreen: what OK, the second buttons and Esc return,
// their enabling rules, steps and pictures, and their texts.

#include "dialogs/TFormBatchAddSymbol.h"
#include "dialogs/TFormEditCustomTaoDiSymbol.h"
#include "dialogs/TFormMakeRenYiYanChangByAddNote.h"
#include "dialogs/TFormZvk6AddAnnotation.h"
#include "dialogs/TZvk4FormAddGeneralLineSymbol.h"
#include "dialogs/TZvk5FormAddGuZhengSymbol.h"
#include "dialogs/TZvk5FormSetupAccompMarkerForAttachBranch.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "symbols/TQXCustomTaoDiSymbol.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/TestMusicFont.h"
#include "tests/support/DarkPixels.h"
#include "ui/TQXColorBox.h"
#include "ui/TQXImageBox.h"
#include "ui/TQXRadioGroup.h"
#include "ui/TZvk4DialogSeam.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <optional>
#include <set>

namespace
{

// Gives each test the same starting point for the state that outlives a dialog: document and
// application options, dialog seams, the remembered highlight and the message hook. The test font
// lives as long as one test.
class SymbolInsertionDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DocOptions_Current().SetToDefault();
        ApplicationOptions_Current().SetToDefault();
        TZvk4DialogSeam::ClearAll();
        AddAnnotation_Last() = {};
        // Messages are collected instead of shown, so a test can compare them. The hook captures
        // this and is global, so TearDown has to remove it before the fixture object is destroyed.
        TQXMyUtilsWindows::MessageHook = [this](const QString& AText) { Messages << AText; };
        FFont.emplace();
    }
    void TearDown() override
    {
        TQXMyUtilsWindows::MessageHook = nullptr;
        // The remembered highlight is cleared on the way out as well, so tests outside this
        // fixture do not inherit a last operation either.
        AddAnnotation_Last() = {};
        FFont.reset();
    }

    // Texts in the order they were reported. GoogleTest builds a new fixture object for each test,
    // so the list starts empty.
    QStringList Messages;

private:
    // Optional, so that the font is created in SetUp and released in TearDown rather than with the
    // fixture object itself.
    std::optional<TTestMusicFont> FFont;
};

// A null box gives an empty list, so a control that was not found shows up as a failed comparison
// instead of a crash.
QStringList Items(const QComboBox* ABox)
{
    QStringList list;
    for (int i = 0; ABox && i < ABox->count(); ++i)
        list << ABox->itemText(i);
    return list;
}

// Takes a null group the same way as Items takes a null box: the result is an empty list.
QStringList RadioItems(const TQXRadioGroup* AGroup)
{
    QStringList list;
    for (int i = 0; AGroup && i < AGroup->Count(); ++i)
        list << AGroup->Button(i)->text();
    return list;
}

// Returns -1 both for a null box and for a name that is not in the list, the latter being what
// findText itself returns. The default match is exact and case sensitive, so "blue" would not find
// "Blue".
int ColorIndex(const TQXColorBox* ABox, const char* AName)
{
    return ABox ? ABox->findText(QString::fromLatin1(AName)) : -1;
}

// The middle of the pixels of the image that hit the hole.
std::optional<QPoint> HoleCentre(const TFormEditCustomTaoDiSymbol& AForm, int AHole)
{
    // The hole is located by asking HitTest about every pixel, with the offset and scale the form
    // draws with. No coordinates are written down here, so the clicks follow when the layout or
    // the size of the picture changes.
    const QImage& image = AForm.imgRemark->Picture();
    qint64 sx = 0, sy = 0, n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (TQXCustomTaoDiSymbol::HitTest(AForm.Value().Style, TGPPointF(float(x), float(y)),
                                              AForm.PictureOffset(), AForm.PictureScale()) == AHole)
            {
                sx += x;
                sy += y;
                ++n;
            }
    // Without a single hit there is no centre, and the division below would be by zero.
    if (n == 0)
        return std::nullopt;
    // The mean is cut to whole pixels. It lies inside the hole as long as the shape is convex; for
    // a ring or a crescent the mean could fall outside and the click would miss.
    return QPoint(int(sx / n), int(sy / n));
}

// The centre is worked out again on each call from the style the form holds at that moment, so the
// function also works after the style was switched in the same dialog. A failed ASSERT leaves only
// this function, and the calling script goes on.
void ClickHole(TDialogDriver& D, int AHole)
{
    auto* form = D.Form<TFormEditCustomTaoDiSymbol>();
    ASSERT_NE(form, nullptr);
    const std::optional<QPoint> at = HoleCentre(*form, AHole);
    ASSERT_TRUE(at.has_value()) << "hole " << AHole << " is not in the picture";
    // The picture's pixel is used directly as the position in the widget, which relies on
    // imgRemark drawing its picture unscaled from the top left corner.
    QTest::mouseClick(form->imgRemark, Qt::LeftButton, Qt::NoModifier, *at);
}

} // namespace

// ---- general line ----------------------------------------------------------------------------

TEST_F(SymbolInsertionDialogsTest, GeneralLineVoltaGroupFollowsTheType)
{
    TrecZvk4FormInfo_AddGeneralLineSymbol info;
    RunDialog([&] { return ExecuteAddGeneralLineSymbol(info); },
              [](TDialogDriver& D)
              {
                  // The type a new record starts with is no volta, so the group is disabled from
                  // the start and not just after a change.
                  EXPECT_FALSE(D.IsEnabled(QStringLiteral("gbFangZi")));
                  // List index, enabled: the voltas are items 11 to 16.
                  for (auto [index, bEnabled] : {std::pair{9, false}, std::pair{10, true}, std::pair{15, true},
                                                 std::pair{16, false}, std::pair{17, false}})
                  {
                      SCOPED_TRACE(index);
                      // Indexes count from 0 while the item labels count from 1, so item 11 has
                      // index 10. The pairs 9 and 10, then 15 and 16, probe both edges of the
                      // range, and no confirmation is needed for the state to follow.
                      D.SetIndex(QStringLiteral("cbbType"), index);
                      EXPECT_EQ(D.IsEnabled(QStringLiteral("gbFangZi")), bEnabled);
                      EXPECT_EQ(D.IsEnabled(QStringLiteral("cbbText")), bEnabled);
                  }
                  D.PressEsc();
              });
}

TEST_F(SymbolInsertionDialogsTest, GeneralLineReadsAVoltaBack)
{
    TrecZvk4FormInfo_AddGeneralLineSymbol info;
    // Only the text is set. The length 20.0, the angle 0 and the middle position seen below are
    // the record's own defaults.
    info.AText = QStringLiteral("rit.");
    ASSERT_TRUE(RunDialog([&] { return ExecuteAddGeneralLineSymbol(info); },
                          [](TDialogDriver& D)
                          {
                              EXPECT_EQ(D.Text(QStringLiteral("ledLength")), QStringLiteral("20.0"));
                              EXPECT_EQ(D.Text(QStringLiteral("ledRotateAngle")), QStringLiteral("0"));
                              EXPECT_EQ(D.Text(QStringLiteral("cbbText")), QStringLiteral("rit."));
                              EXPECT_EQ(D.Text(QStringLiteral("cbbTextPos")), QStringLiteral("中间"));
                              // Index 10 is the complete dashed volta. Choosing it first enables
                              // the volta group before its text, position and direction are filled
                              // in.
                              D.SetIndex(QStringLiteral("cbbType"), 10);
                              D.SetText(QStringLiteral("ledLength"), QStringLiteral("35.5"));
                              // The user types the placeholder itself.
                              D.SetText(QStringLiteral("cbbText"), QStringLiteral("(无)"));
                              D.SetIndex(QStringLiteral("cbbTextPos"), 3);
                              D.SetChecked(QStringLiteral("cbFangZiIsDown"), true);
                              auto* more = D.Find<QToolButton>(QStringLiteral("btnRotateAngle"));
                              ASSERT_NE(more, nullptr);
                              ASSERT_NE(more->menu(), nullptr);
                              QStringList angles;
                              for (QAction* a : more->menu()->actions())
                                  angles << a->text();
                              EXPECT_EQ(angles.join(QLatin1Char(' ')),
                                        QStringLiteral("-270 -180 -90 -75 -60 -45 -30 -15 0 15 30 45 60 75 90 180 270"));
                              // The fifth action counted from 0: -270, -180, -90, -75, -60, then
                              // -45. Triggering it writes the angle into the edit at once.
                              more->menu()->actions().at(5)->trigger();
                              EXPECT_EQ(D.Text(QStringLiteral("ledRotateAngle")), QStringLiteral("-45"));
                              D.PressEnter();
                          }));
    EXPECT_EQ(info.AType, gltDashedFangZi_Full);
    EXPECT_FLOAT_EQ(info.ALength, 35.5f);
    // The placeholder means no text, so it is turned into an empty string and does not reach the
    // record as a word.
    EXPECT_TRUE(info.AText.isEmpty());
    EXPECT_EQ(info.ATextPos, fztpRight);
    EXPECT_TRUE(info.AbFangZiIsDown);
    EXPECT_FLOAT_EQ(info.ARotateAngle, -45.0f);
    // The parts are the type index 10, the length, the text, the position index 3 and the flag for
    // the direction. The empty text leaves two commas side by side. The angle is not among them;
    // it travels in the Transform of the attached text.
    EXPECT_EQ(info.ToABCText(), QStringLiteral("{glh:10,35.5,,3,True}"));
    const TrecZvk4SymbolAttachText rec = info.ToRecZvk4SymbolAttachText();
    EXPECT_EQ(rec.Text_ABC, info.ToABCText());
    EXPECT_EQ(rec.FontUsage, fuAttachText1);
    EXPECT_TRUE(rec.Ocupy.IsEmpty());
    EXPECT_FLOAT_EQ(rec.Transform.Rotate.Angle, -45.0f);
}

TEST_F(SymbolInsertionDialogsTest, GeneralLineStepsAndRefusesNonNumbers)
{
    TrecZvk4FormInfo_AddGeneralLineSymbol info;
    info.AType = gltWaveline;
    info.ALength = 5.5f;
    info.ARotateAngle = 3.0f;
    // Kept for comparison after Esc, since the script changes the length and the angle in the
    // form.
    const TrecZvk4FormInfo_AddGeneralLineSymbol before = info;
    EXPECT_FALSE(RunDialog([&] { return ExecuteAddGeneralLineSymbol(info); },
                           [this](TDialogDriver& D)
                           {
                               // Steps keep their remainder and stop at the ends.
                               D.Click(QStringLiteral("udLength_Down"));
                               // From 5.5 a full step down would give 4.5, which lies below the
                               // lowest length, so the value stops at 5.0. The step up that
                               // follows gives 6.0.
                               EXPECT_EQ(D.Text(QStringLiteral("ledLength")), QStringLiteral("5.0"));
                               D.Click(QStringLiteral("udLength_Up"));
                               EXPECT_EQ(D.Text(QStringLiteral("ledLength")), QStringLiteral("6.0"));
                               D.Click(QStringLiteral("udRotateAngle_Up"));
                               // The angle moves by 5 from where it is: 3 becomes 8 and is not
                               // rounded to 5 or 10. This differs from the view scale dialog,
                               // whose steps snap to multiples.
                               EXPECT_EQ(D.Text(QStringLiteral("ledRotateAngle")), QStringLiteral("8"));
                               D.SetText(QStringLiteral("ledRotateAngle"), QStringLiteral("abc"));
                               D.PressEnter();
                               // Enter with an unreadable angle reports the error and leaves the
                               // dialog open, so the user can correct the entry. The script
                               // therefore still has to close it with Esc.
                               EXPECT_TRUE(D.IsOpen());
                               EXPECT_EQ(Messages, QStringList{QStringLiteral("存在非法数值！")});
                               D.PressEsc();
                           }));
    EXPECT_EQ(info.AType, before.AType);
    // The edit showed 6.0 when the dialog was cancelled, yet the record keeps 5.5.
    EXPECT_FLOAT_EQ(info.ALength, before.ALength);
    EXPECT_FLOAT_EQ(info.ARotateAngle, before.ARotateAngle);
}

TEST_F(SymbolInsertionDialogsTest, GeneralLinePreviewDrawsEachType)
{
    TrecZvk4FormInfo_AddGeneralLineSymbol info;
    RunDialog([&] { return ExecuteAddGeneralLineSymbol(info); },
              [](TDialogDriver& D)
              {
                  auto* image = D.Find<TQXImageBox>(QStringLiteral("imgPreview"));
                  ASSERT_NE(image, nullptr);
                  for (int type = 0; type < cZvk4GeneralLineTypeCount; ++type)
                  {
                      SCOPED_TRACE(type);
                      D.SetIndex(QStringLiteral("cbbType"), type);
                      // The picture is read straight after the selection, with no click on the
                      // preview button. The low limit only tells a drawn line from an empty
                      // picture; it does not check the shape.
                      EXPECT_GT(DarkPixels(image->Picture()), 20);
                  }
                  // A length that is no number previews the default length, not nothing.
                  D.SetText(QStringLiteral("ledLength"), QStringLiteral("x"));
                  // The type is still the last one of the loop, so this covers the fallback length
                  // for that type alone.
                  EXPECT_GT(DarkPixels(image->Picture()), 20);
                  D.PressEsc();
              });
}

// ---- zither signs --------------------------------------------------------------------------

TEST_F(SymbolInsertionDialogsTest, ZitherSignShownAndReturned)
{
    // Starts at 0 so that the default of 1 is seen to be written.
    std::uint8_t value = 0;
    AddGuZhengHuaZhiSymbol_InfoSetToDefault(value);
    EXPECT_EQ(value, 1);
    // Value given, button checked.
    for (auto [given, button] : {std::pair{0, "rbBanQianHua"}, std::pair{1, "rbZhengBanHua"},
                                 std::pair{5, "rbDownWave"}, std::pair{9, "rbBanQianHua"}})
    {
        SCOPED_TRACE(given);
        value = std::uint8_t(given);
        EXPECT_TRUE(RunDialog([&] { return ExecuteAddGuZhengHuaZhiSymbol(value); },
                              [button](TDialogDriver& D)
                              {
                                  EXPECT_TRUE(D.Find<QRadioButton>(QString::fromLatin1(button))->isChecked());
                                  D.PressEnter();
                              }));
        // Enter reads the value back from the checked button, so values from 0 to 5 return
        // unchanged, while 9 comes back as 0 and not as 9.
        EXPECT_EQ(value, given < 6 ? given : 0);
    }
    EXPECT_TRUE(RunDialog([&] { return ExecuteAddGuZhengHuaZhiSymbol(value); },
                          [](TDialogDriver& D)
                          {
                              D.SetChecked(QStringLiteral("rbUpWave"), true);
                              D.Click(QStringLiteral("btnOK"));
                          }));
    // The loop left 0 behind, so the 4 can only come from the button checked in this run.
    EXPECT_EQ(value, 4);
    EXPECT_FALSE(RunDialog([&] { return ExecuteAddGuZhengHuaZhiSymbol(value); },
                           [](TDialogDriver& D)
                           {
                               D.SetChecked(QStringLiteral("rbUpArrow"), true);
                               D.PressEsc();
                           }));
    // Another button was checked before Esc, and the record still holds the 4 of the run before.
    EXPECT_EQ(value, 4);
}

TEST_F(SymbolInsertionDialogsTest, ZitherPicturesAreSixDifferentSigns)
{
    // Equal pictures fall together in a set, so its size reaches the number of signs only when no
    // two are alike.
    std::set<QByteArray> pictures;
    for (int i = 0; i < cZvk5GuZhengSymbolCount; ++i)
    {
        const QImage image = GuZhengSymbol_Picture(i).toImage();
        // Checked apart from the difference, because one empty picture among drawn ones would
        // still count as different.
        EXPECT_GT(DarkPixels(image), 10) << "picture " << i;
        // This constructor copies the bytes, so the entry stays valid after the image goes out of
        // scope at the end of the turn.
        pictures.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
    }
    EXPECT_EQ(pictures.size(), std::size_t(cZvk5GuZhengSymbolCount));
}

// ---- batch symbol --------------------------------------------------------------------------

TEST_F(SymbolInsertionDialogsTest, BatchSymbolAddDeleteAndCancel)
{
    // Both fields start away from their defaults, so the reset has to write each of them.
    TrecFormInfo_BatchAddSymbol info{5, true};
    BatchAddSymbol_InfoSetToDefault(info);
    EXPECT_EQ(info.AType, 0);
    EXPECT_FALSE(info.bDelete);

    struct TCase
    {
        const char* Button;
        // The index chosen in the dialog; it becomes AType only when the dialog is confirmed.
        int Kind;
        bool bResult;
        int AType;
        bool bDelete;
    };
    // Every case starts from type 2 with the delete flag set. OK therefore has to clear the flag,
    // not merely leave it alone, while the two cancelling cases must keep both 2 and true although
    // another type was chosen.
    const TCase cases[] = {
        {"btnOK", 6, true, 6, false},
        {"btnDelete", 1, true, 1, true},
        {"btnCancel", 3, false, 2, true},
        {"Esc", 4, false, 2, true},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.Button);
        // Reset on each turn, because the confirming cases change the record and the next case
        // expects to open at index 2.
        info = TrecFormInfo_BatchAddSymbol{2, true};
        const bool bResult = RunDialog([&] { return ExecuteBatchAddSymbol(info); },
                                       [&c](TDialogDriver& D)
                                       {
                                           EXPECT_EQ(D.Index(QStringLiteral("rdgType")), 2);
                                           D.SetIndex(QStringLiteral("rdgType"), c.Kind);
                                           // "Esc" names a key and not a button, so it has to be
                                           // told apart before Click looks for a control.
                                           if (QString::fromLatin1(c.Button) == QStringLiteral("Esc"))
                                               D.PressEsc();
                                           else
                                               D.Click(QString::fromLatin1(c.Button));
                                       });
        EXPECT_EQ(bResult, c.bResult);
        EXPECT_EQ(info.AType, c.AType);
        EXPECT_EQ(info.bDelete, c.bDelete);
    }
}

// ---- highlight -----------------------------------------------------------------------------

TEST_F(SymbolInsertionDialogsTest, HighlightBlueBox)
{
    TrecFormInfo_AddAnnotation info;
    // Set beforehand so that the reset is seen to clear it.
    info.bRestore = true;
    AddAnnotation_InfoSetToDefault(info);
    EXPECT_FALSE(info.bRestore);
    EXPECT_FALSE(info.bChangeColor);
    EXPECT_EQ(info.Color, 0xFFFF0000u);
    EXPECT_EQ(info.Info.AType, 4);
    // The record holds the colour twice, with alpha in the top byte: opaque red as 0xFFFF0000 and
    // half transparent red as 0x80FF0000.
    EXPECT_EQ(info.Info.Color, 0x80FF0000u);

    ASSERT_TRUE(RunDialog([&] { return ExecuteAddAnnotation(info, false); },
                          [](TDialogDriver& D)
                          {
                              // The mark's default type is the colour change's item.
                              EXPECT_EQ(D.Index(QStringLiteral("rdgFunctions")), 4);
                              EXPECT_EQ(D.Text(QStringLiteral("ColorBox")), QStringLiteral("Red"));
                              D.SetIndex(QStringLiteral("rdgFunctions"), 2);
                              auto* box = D.Find<TQXColorBox>(QStringLiteral("ColorBox"));
                              D.SetIndex(QStringLiteral("ColorBox"), ColorIndex(box, "Blue"));
                              D.PressEnter();
                          }));
    EXPECT_FALSE(info.bRestore);
    // The flag belongs to the last item of the list alone. Index 2 leaves it false, while the
    // restore case of the next test picks index 4 and gets true.
    EXPECT_FALSE(info.bChangeColor);
    EXPECT_EQ(info.Info.AType, 2);
    EXPECT_EQ(info.Color, 0xFF0000FFu);
    // One choice in the colour box updates both colours, and each keeps its own alpha: 0xFF0000FF
    // and 0x800000FF.
    EXPECT_EQ(info.Info.Color, 0x800000FFu);
}

TEST_F(SymbolInsertionDialogsTest, HighlightRepeatsTheLastAndRestores)
{
    TrecFormInfo_AddAnnotation info;
    AddAnnotation_InfoSetToDefault(info);
    // Nothing confirmed yet: the last operation still asks.
    EXPECT_FALSE(RunDialog([&] { return ExecuteAddAnnotation(info, true); },
                           [](TDialogDriver& D)
                           {
                               // The second argument asks for a repeat of the last operation, but
                               // with a use count of 0 there is nothing to repeat, so the dialog
                               // opens as usual.
                               D.SetIndex(QStringLiteral("rdgFunctions"), 1);
                               D.PressEsc();
                           }));
    EXPECT_EQ(info.Info.AType, 4);
    // A cancelled dialog is no use and leaves nothing to repeat.
    EXPECT_EQ(AddAnnotation_Last().UseCount, 0);

    ASSERT_TRUE(RunDialog([&] { return ExecuteAddAnnotation(info, false); },
                          [](TDialogDriver& D)
                          {
                              // Index 0 and green both differ from the defaults, index 4 and red,
                              // so the repeat below can be recognised by its values.
                              D.SetIndex(QStringLiteral("rdgFunctions"), 0);
                              auto* box = D.Find<TQXColorBox>(QStringLiteral("ColorBox"));
                              D.SetIndex(QStringLiteral("ColorBox"), ColorIndex(box, "Green"));
                              D.Click(QStringLiteral("btnOK"));
                          }));
    EXPECT_EQ(AddAnnotation_Last().UseCount, 1);

    // The confirmed record replaces the caller's, without a dialog.
    TrecFormInfo_AddAnnotation again;
    AddAnnotation_InfoSetToDefault(again);
    // With a confirmed record at hand the call succeeds without asking. The caller's own values
    // are overwritten: type 4 becomes 0 and red becomes green.
    EXPECT_TRUE(RunWithoutDialog([&] { return ExecuteAddAnnotation(again, true); }));
    EXPECT_EQ(again.Info.AType, 0);
    EXPECT_EQ(again.Color, 0xFF008000u);
    // A repeat counts as a use too, so the count goes from 1 to 2.
    EXPECT_EQ(AddAnnotation_Last().UseCount, 2);

    // "还原" reads the dialog, flags the record and is not remembered; the dialog shows the last.
    TrecFormInfo_AddAnnotation restore;
    AddAnnotation_InfoSetToDefault(restore);
    EXPECT_TRUE(RunDialog([&] { return ExecuteAddAnnotation(restore, false); },
                          [](TDialogDriver& D)
                          {
                              // The fresh record holds type 4 and red, yet the form opens with the
                              // remembered type 0 and green. The last confirmed choice goes before
                              // what the caller passes in.
                              EXPECT_EQ(D.Index(QStringLiteral("rdgFunctions")), 0);
                              EXPECT_EQ(D.Text(QStringLiteral("ColorBox")), QStringLiteral("Green"));
                              D.SetIndex(QStringLiteral("rdgFunctions"), 4);
                              // This button is found by its caption, not by its object name.
                              D.Click(QStringLiteral("还原"));
                          }));
    EXPECT_TRUE(restore.bRestore);
    // The flag is set because index 4 was chosen just before, which shows that the form is still
    // read on this way out.
    EXPECT_TRUE(restore.bChangeColor);
    EXPECT_EQ(AddAnnotation_Last().UseCount, 2);
    // The restore chose index 4, but the remembered record keeps type 0. Otherwise the next repeat
    // would undo marks instead of adding them.
    EXPECT_EQ(AddAnnotation_Last().Last.Info.AType, 0);
    EXPECT_FALSE(AddAnnotation_Last().Last.bRestore);
}

// ---- ocarina fingering ---------------------------------------------------------------------

TEST_F(SymbolInsertionDialogsTest, FingeringHolesToggleByClicks)
{
    TrecFormInfo_EditCustomTaoDiSymbol info;
    info.SetToDefault();
    // Holes count from 0 in the record and from 1 in the ABC text, so hole 3 appears as A4. The
    // T12 in front is the style.
    info.Value.Holes = {3};
    ASSERT_TRUE(RunDialog([&] { return ExecuteEditCustomTaoDiSymbol(info); },
                          [](TDialogDriver& D)
                          {
                              EXPECT_EQ(D.Index(QStringLiteral("rdgTaoDiStyle")), 0);
                              EXPECT_EQ(D.Text(QStringLiteral("ledABCText")), QStringLiteral("T12,A4"));
                              // The same hole twice leaves the holes as they were.
                              ClickHole(D, 0);
                              // Hole 0 adds the digit 1 in front of the 4, so the text follows the
                              // hole order and not the order of the clicks.
                              EXPECT_EQ(D.Text(QStringLiteral("ledABCText")), QStringLiteral("T12,A14"));
                              ClickHole(D, 0);
                              EXPECT_EQ(D.Text(QStringLiteral("ledABCText")), QStringLiteral("T12,A4"));
                              ClickHole(D, 7);
                              D.PressEnter();
                          }));
    EXPECT_EQ(info.Value.Style, tds12Holes);
    // Hole 0 was toggled twice and is gone; 3 was given and 7 was added.
    EXPECT_EQ(info.Value.Holes, (QList<std::uint8_t>{3, 7}));
}

TEST_F(SymbolInsertionDialogsTest, FingeringStyleClearsHolesAndEscKeepsTheRecord)
{
    TrecFormInfo_EditCustomTaoDiSymbol info;
    info.SetToDefault();
    info.Value.Holes = {0, 3, 7};
    // The copy is taken before the click on hole 1, which the form applies to its own value and
    // Esc throws away.
    const TrecFormInfo_EditCustomTaoDiSymbol before = info;
    EXPECT_FALSE(RunDialog([&] { return ExecuteEditCustomTaoDiSymbol(info); },
                           [](TDialogDriver& D)
                           {
                               ClickHole(D, 1);
                               D.PressEsc();
                           }));
    EXPECT_EQ(info.Value.Holes, before.Value.Holes);

    ASSERT_TRUE(RunDialog([&] { return ExecuteEditCustomTaoDiSymbol(info); },
                          [](TDialogDriver& D)
                          {
                              D.SetIndex(QStringLiteral("rdgTaoDiStyle"), 1);
                              // The record came with holes 0, 3 and 7. Switching the style drops
                              // them all, so only the style part of the text is left. Hole numbers
                              // mean different places in the two styles.
                              EXPECT_EQ(D.Text(QStringLiteral("ledABCText")), QStringLiteral("T3"));
                              // The marks of the three tubes toggle like holes.
                              ClickHole(D, 25);
                              // Clicked after 25 on purpose: the result lists 2 before 25, so the
                              // holes are kept in ascending order whatever the order of the
                              // clicks.
                              ClickHole(D, 2);
                              D.Click(QStringLiteral("btnOK"));
                          }));
    EXPECT_EQ(info.Value.Style, tds3Tubes);
    EXPECT_EQ(info.Value.Holes, (QList<std::uint8_t>{2, 25}));
}

TEST_F(SymbolInsertionDialogsTest, FingeringPictureHasItsBody)
{
    TrecFormInfo_EditCustomTaoDiSymbol info;
    info.SetToDefault();
    RunDialog([&] { return ExecuteEditCustomTaoDiSymbol(info); },
              [](TDialogDriver& D)
              {
                  auto* form = D.Form<TFormEditCustomTaoDiSymbol>();
                  ASSERT_NE(form, nullptr);
                  // Blue ink outside every hole is the body.
                  const QImage& image = form->imgRemark->Picture();
                  // Counted pixel by pixel, with the holes left out, so that blue holes alone
                  // cannot make up for a missing body.
                  int body = 0;
                  for (int y = 0; y < image.height(); ++y)
                      for (int x = 0; x < image.width(); ++x)
                      {
                          const QColor c = image.pixelColor(x, y);
                          // White paper fails on red and green, both 255, and black ink fails on
                          // blue. A negative result of HitTest means that the point is in no hole.
                          // The style is fixed here and has to match the default the record was
                          // set to.
                          if (c.blue() > 200 && c.red() < 80 && c.green() < 80 &&
                              TQXCustomTaoDiSymbol::HitTest(tds12Holes, TGPPointF(float(x), float(y)),
                                                            form->PictureOffset(), form->PictureScale()) < 0)
                              ++body;
                      }
                  EXPECT_GT(body, 1000);
                  D.PressEsc();
              });
}

// ---- temporary-voice brackets --------------------------------------------------------------

TEST_F(SymbolInsertionDialogsTest, BracketsHideBoxesFollowTheirBrackets)
{
    // Starts with the left bracket present and the right one absent, so the two hide boxes open in
    // opposite states.
    TrecZvk5FormInfo_SetupAccompMarkerForAttachBranch info{true, true, false, false};
    ASSERT_TRUE(RunDialog([&] { return ExecuteSetupAccompMarkerForAttachBranch(info); },
                          [](TDialogDriver& D)
                          {
                              // Only "确定"; Esc cancels.
                              QStringList buttons;
                              for (QPushButton* b : D.Widget()->findChildren<QPushButton*>())
                                  buttons << b->text();
                              EXPECT_EQ(buttons, QStringList{QStringLiteral("确定")});
                              EXPECT_TRUE(D.IsEnabled(QStringLiteral("cbLeftIsHide")));
                              EXPECT_FALSE(D.IsEnabled(QStringLiteral("cbRightIsHide")));
                              D.SetChecked(QStringLiteral("cbWithRight"), true);
                              EXPECT_TRUE(D.IsEnabled(QStringLiteral("cbRightIsHide")));
                              D.SetChecked(QStringLiteral("cbRightIsHide"), true);
                              // Unticking and ticking the left bracket again unticks its hide box.
                              D.SetChecked(QStringLiteral("cbWithLeft"), false);
                              EXPECT_FALSE(D.IsEnabled(QStringLiteral("cbLeftIsHide")));
                              D.SetChecked(QStringLiteral("cbWithLeft"), true);
                              // The hide mark is lost as soon as its bracket is removed and does
                              // not return with it. The record confirms this below: the left
                              // bracket is present but no longer hidden.
                              EXPECT_FALSE(D.Find<QCheckBox>(QStringLiteral("cbLeftIsHide"))->isChecked());
                              D.PressEnter();
                          }));
    EXPECT_TRUE(info.bWithLeft);
    EXPECT_FALSE(info.bLeftIsHide);
    EXPECT_TRUE(info.bWithRight);
    EXPECT_TRUE(info.bRightIsHide);

    EXPECT_FALSE(RunDialog([&] { return ExecuteSetupAccompMarkerForAttachBranch(info); },
                           [](TDialogDriver& D)
                           {
                               D.SetChecked(QStringLiteral("cbWithLeft"), false);
                               D.PressEsc();
                           }));
    // This run started from the record the first one confirmed. The left bracket was unticked
    // before Esc, and the record still has it.
    EXPECT_TRUE(info.bWithLeft);
}

// ---- free fermata by added notes -----------------------------------------------------------

TEST_F(SymbolInsertionDialogsTest, FermataByAddedNotes)
{
    // Neither value is a default, so the reset has to write both the duration and the flag.
    TrecFormInfo_MakeRenYiYanChangByAddNote info{0.5f, true};
    MakeRenYiYanChangByAddNote_InfoSetToDefault(info);
    EXPECT_FLOAT_EQ(info.DeltaDuration, 2.0f);
    EXPECT_FALSE(info.bRestore);

    // The list starts at "2.0" whatever the record holds.
    info = TrecFormInfo_MakeRenYiYanChangByAddNote{4.0f, true};
    ASSERT_TRUE(RunDialog([&] { return ExecuteMakeRenYiYanChangByAddNote(info); },
                          [](TDialogDriver& D)
                          {
                              // The 4.0 in the record is not preselected, so a caller cannot pass
                              // a starting duration through it.
                              EXPECT_EQ(D.Text(QStringLiteral("cbbDeltaDuration")), QStringLiteral("2.0"));
                              D.SetIndex(QStringLiteral("cbbDeltaDuration"), 0);
                              D.PressEnter();
                          }));
    EXPECT_FLOAT_EQ(info.DeltaDuration, 0.5f);
    // The record came in with the flag set. Confirming clears it, so a flag left over from an
    // earlier restore does not turn a new request into another one.
    EXPECT_FALSE(info.bRestore);

    EXPECT_TRUE(RunDialog([&] { return ExecuteMakeRenYiYanChangByAddNote(info); },
                          [](TDialogDriver& D)
                          {
                              // Index 5 is 4.0, chosen to differ from the 0.5 in the record.
                              D.SetIndex(QStringLiteral("cbbDeltaDuration"), 5);
                              D.Click(QStringLiteral("还原"));
                          }));
    EXPECT_TRUE(info.bRestore);
    // Restoring sets only the flag; the duration in the list is ignored. The highlight dialog
    // differs here, as its restore button reads the form as well.
    EXPECT_FLOAT_EQ(info.DeltaDuration, 0.5f);

    // Cleared by hand, because the run above left it set and the check after Esc expects it to be
    // false.
    info.bRestore = false;
    EXPECT_FALSE(RunDialog([&] { return ExecuteMakeRenYiYanChangByAddNote(info); },
                           [](TDialogDriver& D)
                           {
                               D.SetIndex(QStringLiteral("cbbDeltaDuration"), 4);
                               D.PressEsc();
                           }));
    EXPECT_FLOAT_EQ(info.DeltaDuration, 0.5f);
    EXPECT_FALSE(info.bRestore);
}

// ---- texts ---------------------------------------------------------------------------------

TEST_F(SymbolInsertionDialogsTest, TextsOfTheDialogs)
{
    // A control's object name and the text it should show. Names ending in _Label address the
    // caption beside an input.
    struct TControl
    {
        const char* Name;
        const char* Text;
    };
    // Compares the caption first and then each control. The expected texts go through fromUtf8
    // because they hold Chinese characters, while the names are plain Latin letters. EXPECT does
    // not stop at a mismatch, so one run reports every wrong text.
    const auto expectTexts = [](TDialogDriver& D, const char* ACaption, std::initializer_list<TControl> AControls)
    {
        EXPECT_EQ(D.Caption(), QString::fromUtf8(ACaption));
        for (const TControl& c : AControls)
        {
            // Puts the control's name into the failure message, since every comparison comes from
            // the same line.
            SCOPED_TRACE(c.Name);
            EXPECT_EQ(D.Text(QString::fromLatin1(c.Name)), QString::fromUtf8(c.Text));
        }
    };
    // Joins a list into one string, so it can be written as one literal and an entry that is
    // missing or out of place shows at once. It works because none of the expected entries
    // contains the separator.
    const auto joined = [](const QStringList& AItems) { return AItems.join(QLatin1Char('|')); };

    // Records in this test are only there to open the dialogs. Each script ends with Esc, so
    // neither the results nor the records are looked at.
    TrecZvk4FormInfo_AddGeneralLineSymbol line;
    RunDialog([&] { return ExecuteAddGeneralLineSymbol(line); },
              [&](TDialogDriver& D)
              {
                  expectTexts(D, "添加通用线条符号",
                              {{"gbType", "类型"},
                               {"ledLength_Label", "长度(mm)："},
                               {"ledRotateAngle_Label", "旋转角度："},
                               {"btnRotateAngle", "…"},
                               {"gbFangZi", "房子"},
                               {"cbbText_Label", "内部文字："},
                               {"cbbTextPos_Label", "文字位置："},
                               {"cbFangZiIsDown", "开口向上"},
                               {"btnPreview", "预览"},
                               {"btnOK", "确定"},
                               {"btnCancel", "取消"}});
                  // The 22 types as stored, with their dots and the one trailing blank.
                  EXPECT_EQ(joined(Items(D.Find<QComboBox>(QStringLiteral("cbbType")))),
                            QStringLiteral("01: 直线|02: 虚线|03: 点线|04: 波浪线|05: 直线-带箭头|06: 虚线-带箭头|"
                                           "07: 波浪线-带箭头|08: 直线-带单侧箭头|09: 波浪线-带tr|10: 波浪线-带圆圈|"
                                           "11: 虚线房子-完整|12: 虚线房子-左半边|13: 虚线房子-右半边|"
                                           "14: 实线房子-完整 |15: 实线房子-左半边|16: 实线房子-右半边|"
                                           "17: 无定次反复(眼镜)|18. 大括号|19. 波浪线-锯齿|20. 波浪线-锯齿2|"
                                           "21. 波浪线-正弦|22. 波浪线-半圆"));
                  // The first entry is the placeholder that is returned as an empty text.
                  EXPECT_EQ(joined(Items(D.Find<QComboBox>(QStringLiteral("cbbText")))),
                            QStringLiteral("(无)|8va|高8度|低8度|1.|2.|3.|①|②|③|结束句|渐慢|rit.|H:渐慢"));
                  // The position is stored by its place in this list: index 2 is the middle, the
                  // default, and index 3 is the right side. Changing the order would change the
                  // meaning of stored positions.
                  EXPECT_EQ(joined(Items(D.Find<QComboBox>(QStringLiteral("cbbTextPos")))),
                            QStringLiteral("开头|左侧|中间|右侧|末尾"));
                  D.PressEsc();
              });

    std::uint8_t sign = 1;
    RunDialog([&] { return ExecuteAddGuZhengHuaZhiSymbol(sign); },
              [&](TDialogDriver& D)
              {
                  expectTexts(D, "添加古筝符号",
                              {{"rbBanQianHua", "板前花"},
                               {"rbZhengBanHua", "正板花"},
                               {"rbUpArrow", "上箭头"},
                               {"rbDownArrow", "下箭头"},
                               {"rbUpWave", "上波浪"},
                               {"rbDownWave", "下波浪"},
                               {"btnOK", "确定"},
                               {"btnCancel", "取消"}});
                  D.PressEsc();
              });

    TrecFormInfo_BatchAddSymbol batch;
    RunDialog([&] { return ExecuteBatchAddSymbol(batch); },
              [&](TDialogDriver& D)
              {
                  expectTexts(D, "批量添加符号",
                              {{"rdgType", "类型"}, {"btnOK", "确定"}, {"btnDelete", "删除"}, {"btnCancel", "取消"}});
                  // An entry's index is the type put into the record, so index 6 is the last entry
                  // here. New entries belong at the end if the present types are to keep their
                  // numbers.
                  EXPECT_EQ(joined(RadioItems(D.Find<TQXRadioGroup>(QStringLiteral("rdgType")))),
                            QStringLiteral("顿音(跳音)|T|TK|双音-高八度|双音-低八度|小节序号…|行号…"));
                  D.PressEsc();
              });

    TrecFormInfo_AddAnnotation highlight;
    // With false as the second argument the dialog opens even if an operation is remembered, so
    // its texts can be read.
    RunDialog([&] { return ExecuteAddAnnotation(highlight, false); },
              [&](TDialogDriver& D)
              {
                  expectTexts(D, "突出显示（加圈变色）",
                              {{"rdgFunctions", "操作"},
                               {"lblColor", "颜色："},
                               {"btnOK", "确定"},
                               {"btnCancel", "取消"},
                               {"btnRestore", "还原"}});
                  // Index 4, the last entry, is the colour change: it is the default type and the
                  // one that sets bChangeColor.
                  EXPECT_EQ(joined(RadioItems(D.Find<TQXRadioGroup>(QStringLiteral("rdgFunctions")))),
                            QStringLiteral("添加圆圈|添加圆形区域|添加方框|添加方形区域|变色"));
                  D.PressEsc();
              });

    TrecFormInfo_EditCustomTaoDiSymbol fingering;
    RunDialog([&] { return ExecuteEditCustomTaoDiSymbol(fingering); },
              [&](TDialogDriver& D)
              {
                  expectTexts(D, "编辑自定义陶笛指法",
                              {{"rdgTaoDiStyle", "种类"},
                               {"ledABCText_Label", "ABC代码："},
                               {"gbRemark", "图示"},
                               {"btnOK", "确定"},
                               {"btnCancel", "取消"}});
                  // The order matches the styles: index 0 gives tds12Holes and index 1 gives
                  // tds3Tubes.
                  EXPECT_EQ(joined(RadioItems(D.Find<TQXRadioGroup>(QStringLiteral("rdgTaoDiStyle")))),
                            QStringLiteral("12孔|3管"));
                  D.PressEsc();
              });

    TrecZvk5FormInfo_SetupAccompMarkerForAttachBranch brackets;
    RunDialog([&] { return ExecuteSetupAccompMarkerForAttachBranch(brackets); },
              [&](TDialogDriver& D)
              {
                  // No cancel button is listed, because this dialog has only the confirming one
                  // and is left by Esc.
                  expectTexts(D, "设置临时声部两端括号",
                              {{"cbWithLeft", "左括号"},
                               {"cbLeftIsHide", "隐藏左括号"},
                               {"cbWithRight", "右括号"},
                               {"cbRightIsHide", "隐藏右括号"},
                               {"btnOK", "确定"}});
                  D.PressEsc();
              });

    TrecFormInfo_MakeRenYiYanChangByAddNote fermata;
    RunDialog([&] { return ExecuteMakeRenYiYanChangByAddNote(fermata); },
              [&](TDialogDriver& D)
              {
                  expectTexts(D, "模拟任意延长（添加音符）",
                              {{"cbbDeltaDuration_Label", "要延长的拍数："},
                               {"btnOK", "确定"},
                               {"btnRestore", "还原"},
                               {"btnCancel", "取消"}});
                  // The list opens at index 3, which is 2.0. The steps are uneven, 0.5 up to 2.0
                  // and then 1.0, so a duration cannot be worked out from its index by a single
                  // factor.
                  EXPECT_EQ(joined(Items(D.Find<QComboBox>(QStringLiteral("cbbDeltaDuration")))),
                            QStringLiteral("0.5|1.0|1.5|2.0|3.0|4.0"));
                  D.PressEsc();
              });
}
