#include "dialogs/TFormAddOrRemoveAccidental.h"
#include "dialogs/TFormZvk5StaffToJP.h"
#include "dialogs/TZvk4FormSetupRewriteAccidentalAttr.h"
#include "dialogs/TZvk4FormTranspose.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

TEST(TransposeDialogTest, QuickKeysAndNewKeyName)
{
    struct TCase
    {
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
        const int offset = Transpose_OffsetToKey(C.OldKey, C.Target);
        EXPECT_EQ(offset, C.Offset) << C.OldKey << "->" << C.Target;
        EXPECT_EQ(Transpose_KeyName12(C.OldKey - offset), QString::fromLatin1(C.NewKey));
    }
    // Two octaves either way keep the key; keys outside 0..11 wrap.
    EXPECT_EQ(Transpose_KeyName12(5 - 24), QStringLiteral("F"));
    EXPECT_EQ(Transpose_KeyName12(5 + 24), QStringLiteral("F"));
    EXPECT_EQ(Transpose_KeyName12(-2), QStringLiteral("bB(#A)"));
}

namespace
{
// Accepts the modal dialog once it is shown, after AAct has looked at it.
void AcceptModal(const std::function<void(QDialog*)>& AAct = {})
{
    QTimer::singleShot(0, [AAct]() {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d)
            return;
        if (AAct)
            AAct(d);
        d->accept();
    });
}
} // namespace

// Each dialog shows its record in its controls and reads the same record back on OK.
TEST(TransposeDialogTest, DialogsGiveBackWhatTheyShow)
{
    TrecZvk4FormInfo_Transpose t;
    t.Offset = -3;
    t.OldKey = 3;
    t.bUseFlat = true;
    t.bAddKeyChange = false;
    QString newKey;
    AcceptModal([&newKey](QDialog* d)
                {
                    for (QLabel* l : d->findChildren<QLabel*>())
                        if (l->text().startsWith(QStringLiteral("1=")))
                            newKey = l->text();
                });
    ASSERT_TRUE(ExecuteTranspose(t, nullptr, nullptr));
    EXPECT_EQ(t.Offset, -3);
    EXPECT_TRUE(t.bUseFlat);
    EXPECT_FALSE(t.bAddKeyChange);
    EXPECT_EQ(newKey, QStringLiteral("1=bG(#F)"));

    TrecFormInfo_StaffToJP s;
    s.SharpCount = -7;
    s.bConvertToShouDiao = false;
    AcceptModal();
    ASSERT_TRUE(ExecuteStaffToJP(s, nullptr));
    EXPECT_EQ(s.SharpCount, -7);
    EXPECT_FALSE(s.bConvertToShouDiao);
    s.SharpCount = 9; // out of range: the first item, one sharp
    AcceptModal();
    ASSERT_TRUE(ExecuteStaffToJP(s, nullptr));
    EXPECT_EQ(s.SharpCount, 1);

    TrecZvk4RewriteAccidentAttr r;
    r.InitializeToAllFlat();
    AcceptModal();
    ASSERT_TRUE(ExecuteSetupRewriteAccidentalAttr(r, nullptr));
    EXPECT_EQ(r.Mode, ramCustom);
    for (TZvk4RewriteAccidentDataItemType item : r.Data)
        EXPECT_EQ(item, aditFlat);

    TrecAddOrRemoveAccident a;
    a.SetToDefault();
    TrecAddOrRemoveAccidentDataItem cell;
    cell.Initialize(true, ssNone);
    a.SetItem(ssSharp, Digit4, cell);
    cell.Initialize(true, ssSharp);
    a.SetItem(ssSharp, Digit5, cell);
    AcceptModal();
    ASSERT_TRUE(ExecuteAddOrRemoveAccidental(a, nullptr));
    EXPECT_TRUE(a.GetItem(ssSharp, Digit4).bEnable);
    EXPECT_EQ(a.GetItem(ssSharp, Digit4).Accidental, ssNone);
    EXPECT_TRUE(a.GetItem(ssSharp, Digit5).bEnable);
    EXPECT_EQ(a.GetItem(ssSharp, Digit5).Accidental, ssSharp);
    EXPECT_FALSE(a.GetItem(ssNone, Digit4).bEnable);
}
