/*
 * Checks four notation dialogs, and the semitone arithmetic used for transposing, from two sides.
 * The arithmetic is tested directly on key numbers. The dialogs are then run for real: a record
 * goes in, a driver presses Enter, and the same record is compared with what was put in. Last,
 * canned answers registered in a shared seam replace the dialogs, so the Execute functions must
 * return the answer's result with no window. Those answers are global state, registered before the
 * calls and cleared at the end.
 */
#include "dialogs/TFormAddOrRemoveAccidental.h"
#include "dialogs/TFormZvk5StaffToJP.h"
#include "dialogs/TZvk4FormSetupRewriteAccidentalAttr.h"
#include "dialogs/TZvk4FormTranspose.h"
#include "tests/support/DialogDriver.h"
#include "ui/TZvk4DialogSeam.h"

#include <QLabel>

#include <gtest/gtest.h>

TEST(TransposeDialogTest, QuickKeysAndNewKeyName)
{
    struct TCase
    {
        // Keys are semitones above C, and Offset is what must be subtracted from OldKey to reach
        // Target, modulo 12. So 0 to 10 is 2, because 0 - 2 = -2, which wraps to 10.
        int OldKey, Target, Offset;
        const char* NewKey;
    };
    const TCase Cases[] = {
        {3, 0, 3, "C"},       // from bE to C
        {0, 10, 2, "bB(#A)"}, // from C to bB
        {0, 3, -3, "bE(#D)"},
        {7, 0, -5, "C"},      // from G to C: down a fourth's worth rather than up seven
        {6, 0, 6, "C"},       // from bG to C
    };
    for (const TCase& C : Cases)
    {
        // The shorter way round wins: 7 to 0 could be 7 or -5, and -5 is expected. At the tie, 6
        // to 0, the positive 6 is expected rather than -6.
        const int offset = Transpose_OffsetToKey(C.OldKey, C.Target);
        EXPECT_EQ(offset, C.Offset) << C.OldKey << "->" << C.Target;
        // The difference is passed without wrapping, so the name function must do it: 7 - (-5) =
        // 12 has to read as C.
        EXPECT_EQ(Transpose_KeyName12(C.OldKey - offset), QString::fromLatin1(C.NewKey));
    }
    // Two octaves either way keep the key; keys outside 0..11 wrap.
    EXPECT_EQ(Transpose_KeyName12(5 - 24), QStringLiteral("F"));
    EXPECT_EQ(Transpose_KeyName12(5 + 24), QStringLiteral("F"));
    EXPECT_EQ(Transpose_KeyName12(-2), QStringLiteral("bB(#A)"));
}

// Each dialog shows its record in its controls and reads the same record back on OK.
TEST(TransposeDialogTest, DialogsGiveBackWhatTheyShow)
{
    const auto Accept = [](TDialogDriver& d) { d.PressEnter(); };
    TrecZvk4FormInfo_Transpose t;
    t.Offset = -3;
    t.OldKey = 3;
    t.bUseFlat = true;
    t.bAddKeyChange = false;
    QString newKey;
    // The record is captured by reference, so the checks below see what the dialog wrote back into
    // it. The driver lambda reads the new-key label before Enter, while the widget still exists.
    ASSERT_TRUE(RunDialog([&] { return ExecuteTranspose(t, nullptr, nullptr); },
                          [&newKey](TDialogDriver& d)
                          {
                              for (QLabel* l : d.Widget()->findChildren<QLabel*>())
                                  if (l->text().startsWith(QStringLiteral("1=")))
                                      newKey = l->text();
                              d.PressEnter();
                          }));
    EXPECT_EQ(t.Offset, -3);
    EXPECT_TRUE(t.bUseFlat);
    EXPECT_FALSE(t.bAddKeyChange);
    // Old key 3 less offset -3 is 6, hence this name.
    EXPECT_EQ(newKey, QStringLiteral("1=bG(#F)"));

    TrecFormInfo_StaffToJP s;
    s.SharpCount = -7;
    s.bConvertToShouDiao = false;
    ASSERT_TRUE(RunDialog([&] { return ExecuteStaffToJP(s, nullptr); }, Accept));
    // Seven flats, stored as a negative count, must survive the trip through the control's list of
    // items.
    EXPECT_EQ(s.SharpCount, -7);
    EXPECT_FALSE(s.bConvertToShouDiao);
    s.SharpCount = 9; // out of range: the first item, one sharp
    ASSERT_TRUE(RunDialog([&] { return ExecuteStaffToJP(s, nullptr); }, Accept));
    EXPECT_EQ(s.SharpCount, 1);

    TrecZvk4RewriteAccidentAttr r;
    r.InitializeToAllFlat();
    ASSERT_TRUE(RunDialog([&] { return ExecuteSetupRewriteAccidentalAttr(r, nullptr); }, Accept));
    EXPECT_EQ(r.Mode, ramCustom);
    for (TZvk4RewriteAccidentDataItemType item : r.Data)
        EXPECT_EQ(item, aditFlat);

    TrecAddOrRemoveAccident a;
    a.SetToDefault();
    TrecAddOrRemoveAccidentDataItem cell;
    cell.Initialize(true, ssNone);
    // A cell that is enabled with ssNone differs from a disabled one. Digit4 and Digit5 cover two
    // enabled values, and the untouched ssNone cell checked last shows that enabling did not
    // spread.
    a.SetItem(ssSharp, Digit4, cell);
    cell.Initialize(true, ssSharp);
    a.SetItem(ssSharp, Digit5, cell);
    ASSERT_TRUE(RunDialog([&] { return ExecuteAddOrRemoveAccidental(a, nullptr); }, Accept));
    EXPECT_TRUE(a.GetItem(ssSharp, Digit4).bEnable);
    EXPECT_EQ(a.GetItem(ssSharp, Digit4).Accidental, ssNone);
    EXPECT_TRUE(a.GetItem(ssSharp, Digit5).bEnable);
    EXPECT_EQ(a.GetItem(ssSharp, Digit5).Accidental, ssSharp);
    EXPECT_FALSE(a.GetItem(ssNone, Digit4).bEnable);
}

// A test's answer stands for each dialog (found by its form's name) and none shows.
TEST(TransposeDialogTest, TheSeamAnswersEachDialogWithoutShowingIt)
{
    TrecZvk4FormInfo_Transpose t;
    TrecFormInfo_StaffToJP s;
    TrecZvk4RewriteAccidentAttr r;
    r.SetToDefault();
    TrecAddOrRemoveAccident a;
    a.SetToDefault();
    // This form of answer edits the caller's record in place and returns the dialog's result. The
    // other form, used below, takes a ready record and the result to return.
    TZvk4DialogSeam::SetAnswer<TrecZvk4FormInfo_Transpose>(QStringLiteral("TZvk4FormTranspose"),
                                                           [](TrecZvk4FormInfo_Transpose& AInfo)
                                                           {
                                                               AInfo.Offset = 5;
                                                               return true;
                                                           });
    TrecFormInfo_StaffToJP staff;
    staff.SharpCount = -3;
    TZvk4DialogSeam::SetAnswer(QStringLiteral("TFormZvk5StaffToJP"), staff, true);
    TrecZvk4RewriteAccidentAttr flats;
    flats.InitializeToAllFlat();
    TZvk4DialogSeam::SetAnswer(QStringLiteral("TZvk4FormSetupRewriteAccidentalAttr"), flats, false);
    TrecAddOrRemoveAccident none;
    none.ChangeAll(ssNone);
    TZvk4DialogSeam::SetAnswer(QStringLiteral("TFormAddOrRemoveAccidental"), none, true);

    EXPECT_TRUE(RunWithoutDialog([&] { return ExecuteTranspose(t, nullptr, nullptr); }));
    EXPECT_EQ(t.Offset, 5);
    EXPECT_TRUE(RunWithoutDialog([&] { return ExecuteStaffToJP(s, nullptr); }));
    EXPECT_EQ(s.SharpCount, -3);
    // A false answer leaves the record as it was.
    EXPECT_FALSE(RunWithoutDialog([&] { return ExecuteSetupRewriteAccidentalAttr(r, nullptr); }));
    EXPECT_EQ(r.Mode, ramCustom);
    // This is the telling check: the refused answer was filled with flats, so aditFlat here would
    // mean it had been copied in spite of the false result.
    EXPECT_EQ(r.Data[0], aditNoChange);
    EXPECT_TRUE(RunWithoutDialog([&] { return ExecuteAddOrRemoveAccidental(a, nullptr); }));
    EXPECT_TRUE(a.GetItem(ssSharp, Digit4).bEnable);
    EXPECT_EQ(a.GetItem(ssSharp, Digit4).Accidental, ssNone);
    // Answers outlive the test body, so a leftover one would stand in for the real dialog in a
    // later test. The checks above are EXPECT, not ASSERT, so a failure still reaches this line.
    TZvk4DialogSeam::ClearAll();
}
