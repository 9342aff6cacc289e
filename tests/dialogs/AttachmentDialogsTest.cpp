// The special volta, special arc, hairpin and common-mark dialogs driven as a user works them,
// on items read from a laid-out fixture's attachments: what each control writes into the item,
// the enabled states, the arrows' steps and limits, the refusals of bad numbers, Remove, Esc and
// their texts.

#include "dialogs/TZvk4FormEditAttachArc.h"
#include "dialogs/TZvk4FormEditAttachDynamic.h"
#include "dialogs/TZvk4FormEditAttachFangZi.h"
#include "dialogs/TZvk4FormEditAttachOften.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "symbols/TZvk4AttachmentsGroupItemArray_Often.h"
#include "tests/support/AttachmentFixtureItems.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/TestMusicFont.h"
#include "ui/TQXColorBox.h"
#include "ui/TQXImageBox.h"
#include "ui/TZvk4DialogSeam.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

namespace
{

using TExecute = std::function<bool(TrecZvk4FormInfo_EditAttachments&)>;

const TExecute cVolta = [](TrecZvk4FormInfo_EditAttachments& AInfo) { return ExecuteEditAttachFangZi(AInfo); };
const TExecute cArc = [](TrecZvk4FormInfo_EditAttachments& AInfo) { return ExecuteEditAttachArc(AInfo); };
const TExecute cHairpin = [](TrecZvk4FormInfo_EditAttachments& AInfo) { return ExecuteEditAttachDynamic(AInfo); };
const TExecute cOften = [](TrecZvk4FormInfo_EditAttachments& AInfo) { return ExecuteEditAttachOften(AInfo); };

TrecZvk4FormInfo_EditAttachments ItemOf(const QString& AFixture, const QString& ALineStart)
{
    return AttachmentItemOfFixture(AFixture, ALineStart);
}

class AttachmentDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DocOptions_Current().SetToDefault();
        ApplicationOptions_Current().SetToDefault();
        TZvk4DialogSeam::ClearAll();
        TQXMyUtilsWindows::MessageHook = [this](const QString& AText) { Messages << AText; };
    }
    void TearDown() override { TQXMyUtilsWindows::MessageHook = nullptr; }

    QStringList Messages;
    TTestMusicFont FFont;
};

void ClickArrow(TDialogDriver& d, const QString& AArrows, bool bDown)
{
    d.Click(AArrows + (bDown ? QStringLiteral("_Down") : QStringLiteral("_Up")));
}

} // namespace

// --- special volta ---------------------------------------------------------------------------------

TEST_F(AttachmentDialogsTest, VoltaTypesRuleTheTextAlignAndLength)
{
    const struct
    {
        int Index;
        TZvk4AttachFangZiType FangZiType;
        TZvk4LineSymbolContinueStyle ContinueStyle;
        bool bText, bAlign;
    } Types[] = {
        {0, afztFangZi, lscsFull, true, false},         {1, afztFangZi, lscsLeft, true, true},
        {2, afztFangZi, lscsRight, false, true},        {3, afztRepeatNoCount, lscsFull, false, false},
        {4, afztDashedLine, lscsFull, false, false},    {5, afztLine, lscsFull, false, false},
        {6, afztWaveLine, lscsFull, false, false},
    };
    for (const auto& t : Types)
    {
        SCOPED_TRACE(t.Index);
        TrecZvk4FormInfo_EditAttachments info;
        info.SetToDefaultForAddFangZi();
        const bool bOK = RunDialog([&] { return cVolta(info); },
                                   [&](TDialogDriver& d)
                                   {
                                       // Opened on a whole volta: no text choice is closed, alignment is off.
                                       EXPECT_TRUE(d.IsEnabled(QStringLiteral("gbText")));
                                       EXPECT_FALSE(d.IsEnabled(QStringLiteral("cbAutoAlign")));
                                       EXPECT_TRUE(d.IsEnabled(QStringLiteral("ledLength")));

                                       d.SetChecked(QStringLiteral("rbTextCustom"), true);
                                       d.SetIndex(QStringLiteral("cbbContinueStyle"), t.Index);
                                       EXPECT_EQ(d.IsEnabled(QStringLiteral("gbText")), t.bText);
                                       EXPECT_EQ(d.IsEnabled(QStringLiteral("cbbCustomText")), t.bText);
                                       EXPECT_EQ(d.IsEnabled(QStringLiteral("cbAutoAlign")), t.bAlign);
                                       if (t.bAlign)
                                       {
                                           d.SetChecked(QStringLiteral("cbAutoAlign"), true);
                                           EXPECT_FALSE(d.IsEnabled(QStringLiteral("ledLength")));
                                           EXPECT_FALSE(d.IsEnabled(QStringLiteral("udLength")));
                                           d.SetChecked(QStringLiteral("cbAutoAlign"), false);
                                       }
                                       EXPECT_TRUE(d.IsEnabled(QStringLiteral("ledLength")));
                                       d.SetText(QStringLiteral("cbbCustomText"), QStringLiteral("III."));
                                       d.PressEnter();
                                   });
        ASSERT_TRUE(bOK);
        EXPECT_EQ(info.Value.FangZi.FangZiType, t.FangZiType);
        EXPECT_EQ(info.Value.FangZi.ContinueStyle, t.ContinueStyle);
        EXPECT_FALSE(info.Value.FangZi.bAutoAlign);
        EXPECT_EQ(info.Value.FangZi.GetText(), QStringLiteral("III."));
    }
}

TEST_F(AttachmentDialogsTest, VoltaTextIsTheTickedCaptionOrTheCustomText)
{
    const struct
    {
        const char* Stored;  // the item's text when opened
        const char* Ticked;  // the button ticked on opening
        const char* Click;   // the button clicked ("" none)
        const char* Custom;  // typed into the custom list ("" none)
        const char* Written; // the item's text after OK
    } Cases[] = {
        {"2.", "rbText2", "rbTextEnd", "", "结束句"},
        {"1.2.", "rbText12", "", "", "1.2."},
        {"II.", "rbTextCustom", "", "", "II."},
        {"", "rbTextCustom", "", "", ""},
        {"1.", "rbText1", "rbTextCustom", "(无)", ""},
        {"1.", "rbText1", "rbTextCustom", "1-3", "1-3"},
        {"渐慢", "rbTextCustom", "rbText3", "", "3."},
    };
    for (const auto& c : Cases)
    {
        SCOPED_TRACE(c.Stored);
        TrecZvk4FormInfo_EditAttachments info = ItemOf(QStringLiteral("attachments.zvkabc"), QStringLiteral("FangZi@4,3"));
        info.Value.FangZi.SetText(QString::fromUtf8(c.Stored));
        const bool bOK = RunDialog([&] { return cVolta(info); },
                                   [&](TDialogDriver& d)
                                   {
                                       EXPECT_TRUE(d.Find<QRadioButton>(QString::fromLatin1(c.Ticked))->isChecked());
                                       if (QLatin1String(c.Ticked) == QLatin1String("rbTextCustom"))
                                       {
                                           EXPECT_EQ(d.Text(QStringLiteral("cbbCustomText")), QString::fromUtf8(c.Stored));
                                       }
                                       if (*c.Click)
                                           d.SetChecked(QString::fromLatin1(c.Click), true);
                                       if (*c.Custom)
                                           d.SetText(QStringLiteral("cbbCustomText"), QString::fromUtf8(c.Custom));
                                       d.Click(QStringLiteral("btnOK"));
                                   });
        ASSERT_TRUE(bOK);
        EXPECT_EQ(info.Value.FangZi.GetText(), QString::fromUtf8(c.Written));
    }
}

TEST_F(AttachmentDialogsTest, VoltaReadsBackEveryFieldAndEscLeavesTheItem)
{
    TrecZvk4FormInfo_EditAttachments info = ItemOf(QStringLiteral("attachments.zvkabc"), QStringLiteral("FangZi@4,3"));
    ASSERT_TRUE(info.Value.IsFangZi());
    info.Value.FangZi.Color = 0xFF112233u;
    info.Value.FangZi.bAutoColor = false;
    const QString opened = info.Value.ToABCText();
    const bool bOK = RunDialog([&] { return cVolta(info); },
                               [](TDialogDriver& d)
                               {
                                   EXPECT_EQ(d.Index(QStringLiteral("cbbContinueStyle")), 1);
                                   EXPECT_EQ(d.Text(QStringLiteral("ledPosY")), QStringLiteral("-2.89"));
                                   EXPECT_EQ(d.Text(QStringLiteral("ledLength")), QStringLiteral("16.00"));
                                   EXPECT_TRUE(d.Find<QCheckBox>(QStringLiteral("cbAutoAlign"))->isChecked());
                                   EXPECT_FALSE(d.IsEnabled(QStringLiteral("ledLength")));
                                   EXPECT_EQ(d.Index(QStringLiteral("ColorBox")), 0); // the custom item
                                   d.PressEnter();
                               });
    ASSERT_TRUE(bOK);
    EXPECT_EQ(info.Value.ToABCText(), opened);

    const bool bChanged = RunDialog([&] { return cVolta(info); },
                                    [](TDialogDriver& d)
                                    {
                                        d.SetText(QStringLiteral("ledPosX"), QStringLiteral("1.25"));
                                        d.SetChecked(QStringLiteral("cbAutoAlign"), false);
                                        d.SetText(QStringLiteral("ledLength"), QStringLiteral("22.5"));
                                        d.SetChecked(QStringLiteral("cbOcupy"), true);
                                        const int autoItem = d.Find<QComboBox>(QStringLiteral("ColorBox"))->count() - 1;
                                        d.SetIndex(QStringLiteral("ColorBox"), autoItem);
                                        d.PressEnter();
                                    });
    ASSERT_TRUE(bChanged);
    EXPECT_EQ(info.Value.ToABCText(), QStringLiteral("FangZi@4,3(1.25,-2.89) = Left,22.50,2.,True,False,$FF000000,True"));
    EXPECT_EQ(info.EditType, setChange);

    const QString before = info.Value.ToABCText();
    EXPECT_FALSE(RunDialog([&] { return cVolta(info); },
                           [](TDialogDriver& d)
                           {
                               d.SetIndex(QStringLiteral("cbbContinueStyle"), 6);
                               d.SetText(QStringLiteral("ledPosY"), QStringLiteral("4"));
                               d.PressEsc();
                           }));
    EXPECT_EQ(info.Value.ToABCText(), before);
    EXPECT_EQ(info.EditType, setChange);
}

// --- special arc -----------------------------------------------------------------------------------

TEST_F(AttachmentDialogsTest, HalfArcIsStoredWithTwiceItsLengthAndShownAgain)
{
    TrecZvk4FormInfo_EditAttachments info;
    info.SetToDefaultForAddArc();
    const bool bOK = RunDialog(
        [&] { return cArc(info); },
        [](TDialogDriver& d)
        {
            EXPECT_TRUE(d.IsEnabled(QStringLiteral("seTupletNumber")));
            EXPECT_TRUE(d.IsEnabled(QStringLiteral("gbArrowStyle")));
            EXPECT_FALSE(d.IsEnabled(QStringLiteral("cbAutoAlign")));
            EXPECT_TRUE(d.IsEnabled(QStringLiteral("ledLength")));
            d.SetIndex(QStringLiteral("rgShape"), 1);
            d.SetIndex(QStringLiteral("rgContinueStyle"), 1);
            EXPECT_EQ(d.Index(QStringLiteral("rgShape")), 2); // "平顶，尖头"
            EXPECT_FALSE(d.IsEnabled(QStringLiteral("seTupletNumber")));
            EXPECT_FALSE(d.IsEnabled(QStringLiteral("lblTupletNumber")));
            EXPECT_FALSE(d.IsEnabled(QStringLiteral("gbArrowStyle")));
            EXPECT_FALSE(d.IsEnabled(QStringLiteral("ColorBox")));
            EXPECT_TRUE(d.IsEnabled(QStringLiteral("cbAutoAlign")));
            // Aligned by itself the half takes no length.
            EXPECT_TRUE(d.Find<QCheckBox>(QStringLiteral("cbAutoAlign"))->isChecked());
            EXPECT_FALSE(d.IsEnabled(QStringLiteral("ledLength")));
            d.SetChecked(QStringLiteral("cbAutoAlign"), false);
            EXPECT_TRUE(d.IsEnabled(QStringLiteral("ledLength")));
            d.SetText(QStringLiteral("ledLength"), QStringLiteral("6"));
            d.PressEnter();
        });
    ASSERT_TRUE(bOK);
    const TrecZvk4SymbolAttachArc& arc = info.Value.Arc;
    EXPECT_EQ(arc.ContinueStyle, lscsLeft);
    EXPECT_EQ(arc.Shape, assFlatFill);
    EXPECT_FLOAT_EQ(arc.Length_LeftOrRight, 6.0f);
    EXPECT_FLOAT_EQ(arc.Length_Full, 12.0f);
    EXPECT_FALSE(arc.bAutoAlign);

    info.EditType = setChange;
    const bool bAgain = RunDialog([&] { return cArc(info); },
                                  [](TDialogDriver& d)
                                  {
                                      EXPECT_EQ(d.Text(QStringLiteral("ledLength")), QStringLiteral("6.0"));
                                      EXPECT_TRUE(d.IsEnabled(QStringLiteral("cbAutoAlign")));
                                      EXPECT_FALSE(d.IsEnabled(QStringLiteral("seTupletNumber")));
                                      d.SetIndex(QStringLiteral("rgContinueStyle"), 0);
                                      EXPECT_TRUE(d.IsEnabled(QStringLiteral("seTupletNumber")));
                                      EXPECT_TRUE(d.IsEnabled(QStringLiteral("gbArrowStyle")));
                                      EXPECT_FALSE(d.IsEnabled(QStringLiteral("cbAutoAlign")));
                                      d.SetValue(QStringLiteral("seTupletNumber"), 3);
                                      d.SetIndex(QStringLiteral("cbbArrowStyle"), 4);
                                      d.SetText(QStringLiteral("ledOffsetY"), QStringLiteral("-2.5"));
                                      d.Click(QStringLiteral("btnOK"));
                                  });
    ASSERT_TRUE(bAgain);
    EXPECT_EQ(info.Value.Arc.ContinueStyle, lscsFull);
    EXPECT_FLOAT_EQ(info.Value.Arc.Length_Full, 6.0f);
    EXPECT_FLOAT_EQ(info.Value.Arc.Length_LeftOrRight, 0.0f);
    EXPECT_EQ(info.Value.Arc.TupletNumber, 3);
    EXPECT_EQ(info.Value.Arc.ArrowStyle, aasHorzLine);
    EXPECT_FLOAT_EQ(info.Value.Header.OffsetCoef.Y, -2.5f);
}

TEST_F(AttachmentDialogsTest, ArcFromTheFixtureOpensAsWritten)
{
    TrecZvk4FormInfo_EditAttachments info = ItemOf(QStringLiteral("wrapped_attach_arcs.zvkabc"), QStringLiteral("Arc@3,2"));
    ASSERT_TRUE(info.Value.IsArc());
    const QString opened = info.Value.ToABCText();
    const bool bOK = RunDialog([&] { return cArc(info); },
                               [&](TDialogDriver& d)
                               {
                                   EXPECT_EQ(d.Index(QStringLiteral("rgContinueStyle")), 2);
                                   EXPECT_EQ(d.Text(QStringLiteral("ledLength")),
                                             QString::number(double(info.Value.Arc.Length_LeftOrRight), 'f', 1));
                                   EXPECT_EQ(d.Index(QStringLiteral("rgShape")), int(info.Value.Arc.Shape));
                                   d.PressEnter();
                               });
    ASSERT_TRUE(bOK);
    EXPECT_EQ(info.Value.ToABCText(), opened);
}

// --- hairpin ---------------------------------------------------------------------------------------

TEST_F(AttachmentDialogsTest, HairpinBoxesAndLengthRedrawButItsArrowsDoNot)
{
    TrecZvk4FormInfo_EditAttachments info = ItemOf(QStringLiteral("attachments.zvkabc"), QStringLiteral("Dynamic@2,3"));
    ASSERT_TRUE(info.Value.IsAttachDynamic());
    const bool bOK = RunDialog(
        [&] { return cHairpin(info); },
        [](TDialogDriver& d)
        {
            auto* form = d.Form<TZvk4FormEditAttachDynamic>();
            ASSERT_NE(form, nullptr);
            EXPECT_EQ(d.Text(QStringLiteral("ledLength")), QStringLiteral("10.0"));
            EXPECT_TRUE(d.Find<QCheckBox>(QStringLiteral("cbJianRuo"))->isChecked());
            QImage before = form->imgPreview->Picture();
            d.SetChecked(QStringLiteral("cbJianRuo"), false);
            EXPECT_NE(form->imgPreview->Picture(), before);
            before = form->imgPreview->Picture();
            d.SetChecked(QStringLiteral("cbPartial"), true);
            EXPECT_NE(form->imgPreview->Picture(), before);
            before = form->imgPreview->Picture();
            ClickArrow(d, QStringLiteral("udLength"), false);
            EXPECT_EQ(d.Text(QStringLiteral("ledLength")), QStringLiteral("10.5"));
            EXPECT_EQ(form->imgPreview->Picture(), before);
            d.SetText(QStringLiteral("ledLength"), QStringLiteral("4"));
            EXPECT_NE(form->imgPreview->Picture(), before);
            ClickArrow(d, QStringLiteral("udPosX"), true);
            d.PressEnter();
        });
    ASSERT_TRUE(bOK);
    EXPECT_EQ(info.Value.ToABCText(), QStringLiteral("Dynamic@2,3(0.45,1.70) = 4.00, False, True, False, $FF000000, True"));
}

// --- common mark -----------------------------------------------------------------------------------

TEST_F(AttachmentDialogsTest, CommonMarkListsTheTableAndWritesKindScaleAndRoom)
{
    TrecZvk4FormInfo_EditAttachments info;
    info.SetToDefaultForAddOften(agitoForce_mf);
    const bool bOK = RunDialog(
        [&] { return cOften(info); },
        [](TDialogDriver& d)
        {
            QStringList names;
            for (int i = 0; i < cZvk4AttachmentsGroupItemCount_Often; ++i)
            {
                const auto kind = TZvk4AttachmentsGroupItemType_Often(i);
                names << TZvk4AttachmentsGroupItemArray_Often::GetItemPtr(kind)->DetailName;
            }
            EXPECT_EQ(d.Items(QStringLiteral("cbbItemType")), names);
            EXPECT_EQ(d.Index(QStringLiteral("cbbItemType")), int(agitoForce_mf));
            EXPECT_EQ(d.Text(QStringLiteral("ledPosY")), QStringLiteral("-1.70"));
            EXPECT_EQ(d.Text(QStringLiteral("ledScaleX")), QStringLiteral("1.00"));
            auto* form = d.Form<TZvk4FormEditAttachOften>();
            ASSERT_NE(form, nullptr);
            QImage before = form->imgPreview->Picture();
            d.SetIndex(QStringLiteral("cbbItemType"), int(agitoRepeat_Segno));
            EXPECT_NE(form->imgPreview->Picture(), before);
            before = form->imgPreview->Picture();
            d.SetText(QStringLiteral("ledScaleX"), QStringLiteral("1.5"));
            EXPECT_NE(form->imgPreview->Picture(), before);
            d.SetChecked(QStringLiteral("cbOcupyDown"), true);
            d.SetChecked(QStringLiteral("cbOcupyRight"), true);
            d.PressEnter();
        });
    ASSERT_TRUE(bOK);
    const TrecZvk4SymbolAttachOften& often = info.Value.Often;
    EXPECT_EQ(often.ItemType, agitoRepeat_Segno);
    EXPECT_FLOAT_EQ(often.Transform.Sx, 1.5f);
    EXPECT_FLOAT_EQ(often.Transform.Sy, 1.0f);
    EXPECT_EQ(int(often.Ocupy.Value), (1 << atotDown) | (1 << atotRight));
    EXPECT_EQ(info.EditType, setAdd);
}

// --- all four --------------------------------------------------------------------------------------

TEST_F(AttachmentDialogsTest, ArrowsStepWithinTheirLimits)
{
    const struct
    {
        const char* Dialog;
        TExecute Execute;
        std::function<TrecZvk4FormInfo_EditAttachments()> Make;
        const char* Edit;
        const char* Start;
        bool bDown;
        int Clicks;
        const char* Result;
    } Cases[] = {
        {"volta length", cVolta, [] { TrecZvk4FormInfo_EditAttachments i; i.SetToDefaultForAddFangZi(); return i; },
         "ledLength", "6", true, 3, "5.00"},
        {"volta X", cVolta, [] { TrecZvk4FormInfo_EditAttachments i; i.SetToDefaultForAddFangZi(); return i; },
         "ledPosX", "9999.85", false, 2, "9999.90"},
        {"arc length", cArc, [] { TrecZvk4FormInfo_EditAttachments i; i.SetToDefaultForAddArc(); return i; },
         "ledLength", "3", true, 3, "2.00"},
        {"arc Y", cArc, [] { TrecZvk4FormInfo_EditAttachments i; i.SetToDefaultForAddArc(); return i; },
         "ledOffsetY", "-1.6", true, 1, "-1.70"},
        {"hairpin length", cHairpin, [] { TrecZvk4FormInfo_EditAttachments i; i.SetToDefaultForAddDynamic(); return i; },
         "ledLength", "4", true, 3, "3.0"},
        {"hairpin Y", cHairpin, [] { TrecZvk4FormInfo_EditAttachments i; i.SetToDefaultForAddDynamic(); return i; },
         "ledPosY", "-20000", true, 1, "-20000.05"},
        {"mark scale", cOften, [] { TrecZvk4FormInfo_EditAttachments i; i.SetToDefaultForAddOften(agitoHuanQi); return i; },
         "ledScaleY", "0.12", true, 1, "0.10"},
        {"mark scale up", cOften, [] { TrecZvk4FormInfo_EditAttachments i; i.SetToDefaultForAddOften(agitoHuanQi); return i; },
         "ledScaleX", "0.1", false, 2, "0.20"},
    };
    for (const auto& c : Cases)
    {
        SCOPED_TRACE(c.Dialog);
        TrecZvk4FormInfo_EditAttachments info = c.Make();
        const QString edit = QString::fromLatin1(c.Edit);
        const QString arrows = QStringLiteral("ud") + edit.mid(3);
        RunDialog([&] { return c.Execute(info); },
                  [&](TDialogDriver& d)
                  {
                      d.SetText(edit, QString::fromLatin1(c.Start));
                      for (int i = 0; i < c.Clicks; ++i)
                          ClickArrow(d, arrows, c.bDown);
                      EXPECT_EQ(d.Text(edit), QString::fromLatin1(c.Result));
                      d.PressEsc();
                  });
    }
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('|')).toStdString();
}

TEST_F(AttachmentDialogsTest, BadNumbersAreRefusedByOkAndByTheArrows)
{
    const struct
    {
        const char* Dialog;
        TExecute Execute;
        TrecZvk4FormInfo_EditAttachments Info;
        QStringList Edits; // every field that must hold a number
    } Cases[] = {
        {"volta", cVolta, ItemOf(QStringLiteral("attachments.zvkabc"), QStringLiteral("FangZi@3,1")),
         {"ledPosX", "ledPosY", "ledLength"}},
        {"arc", cArc, ItemOf(QStringLiteral("wrapped_attach_arcs.zvkabc"), QStringLiteral("Arc@2,4")),
         {"ledOffsetX", "ledOffsetY"}},
        {"hairpin", cHairpin, ItemOf(QStringLiteral("attachments.zvkabc"), QStringLiteral("Dynamic@1,2")),
         {"ledLength", "ledPosX", "ledPosY"}},
        {"mark", cOften, ItemOf(QStringLiteral("attachments.zvkabc"), QStringLiteral("Often@1,4")),
         {"ledPosX", "ledPosY", "ledScaleX", "ledScaleY"}},
    };
    for (const auto& c : Cases)
        for (const QString& bad : c.Edits)
        {
            SCOPED_TRACE(std::string(c.Dialog) + " " + bad.toStdString());
            Messages.clear();
            TrecZvk4FormInfo_EditAttachments info = c.Info;
            const QString opened = info.Value.ToABCText();
            const QString other = c.Edits.front() == bad ? c.Edits.back() : c.Edits.front();
            const QString otherArrows = QStringLiteral("ud") + other.mid(3);
            const bool bOK = RunDialog([&] { return c.Execute(info); },
                                       [&](TDialogDriver& d)
                                       {
                                           const QString otherText = d.Text(other);
                                           d.SetText(bad, QStringLiteral("abc"));
                                           d.PressEnter();
                                           EXPECT_TRUE(d.IsOpen());
                                           ClickArrow(d, otherArrows, false);
                                           EXPECT_EQ(d.Text(other), otherText);
                                           EXPECT_EQ(Messages, QStringList({"存在非法数值！", "存在非法数值！"}));
                                           d.PressEsc();
                                       });
            EXPECT_FALSE(bOK);
            EXPECT_EQ(info.Value.ToABCText(), opened);
        }
}

TEST_F(AttachmentDialogsTest, RemoveClosesAsRemovalOnlyWhenChanging)
{
    const struct
    {
        const char* Dialog;
        TExecute Execute;
        TrecZvk4FormInfo_EditAttachments Info;
    } Cases[] = {
        {"volta", cVolta, ItemOf(QStringLiteral("attachments.zvkabc"), QStringLiteral("FangZi@7,3"))},
        {"arc", cArc, ItemOf(QStringLiteral("wrapped_attach_arcs.zvkabc"), QStringLiteral("Arc@2,4"))},
        {"hairpin", cHairpin, ItemOf(QStringLiteral("attachments.zvkabc"), QStringLiteral("Dynamic@9,1"))},
        {"mark", cOften, ItemOf(QStringLiteral("attachments.zvkabc"), QStringLiteral("Often@2,4"))},
    };
    for (const auto& c : Cases)
    {
        SCOPED_TRACE(c.Dialog);
        TrecZvk4FormInfo_EditAttachments info = c.Info;
        info.EditType = setAdd;
        RunDialog([&] { return c.Execute(info); },
                  [](TDialogDriver& d)
                  {
                      EXPECT_FALSE(d.IsEnabled(QStringLiteral("btnRemove")));
                      d.PressEsc();
                  });
        info.EditType = setChange;
        EXPECT_TRUE(RunDialog([&] { return c.Execute(info); },
                              [](TDialogDriver& d) { d.Click(QStringLiteral("btnRemove")); }));
        EXPECT_EQ(info.EditType, setRemove);
    }
}

TEST_F(AttachmentDialogsTest, AnItemOfAnotherKindIsNeitherShownNorWritten)
{
    const TrecZvk4FormInfo_EditAttachments hairpin =
        ItemOf(QStringLiteral("attachments.zvkabc"), QStringLiteral("Dynamic@3,3"));
    const TrecZvk4FormInfo_EditAttachments volta =
        ItemOf(QStringLiteral("attachments.zvkabc"), QStringLiteral("FangZi@6,1"));
    const struct
    {
        const char* Dialog;
        TExecute Execute;
        TrecZvk4FormInfo_EditAttachments Info;
        const char* Edit;
        const char* Shown; // the default item's
    } Cases[] = {
        {"volta", cVolta, hairpin, "ledLength", "30.00"},
        {"arc", cArc, volta, "ledLength", "10.0"},
        {"hairpin", cHairpin, volta, "ledLength", "15.0"},
        {"mark", cOften, hairpin, "ledScaleX", "1.00"},
    };
    for (const auto& c : Cases)
    {
        SCOPED_TRACE(c.Dialog);
        TrecZvk4FormInfo_EditAttachments info = c.Info;
        const QString opened = info.Value.ToABCText();
        const bool bOK = RunDialog([&] { return c.Execute(info); },
                                   [&](TDialogDriver& d)
                                   {
                                       EXPECT_EQ(d.Text(QString::fromLatin1(c.Edit)), QString::fromLatin1(c.Shown));
                                       d.SetText(QString::fromLatin1(c.Edit), QStringLiteral("7"));
                                       d.PressEnter();
                                   });
        EXPECT_TRUE(bOK);
        EXPECT_EQ(info.Value.ToABCText(), opened);
    }
}

TEST_F(AttachmentDialogsTest, TextsAreTheDialogsOwn)
{
    const struct
    {
        const char* Name;
        TExecute Execute;
        std::function<TrecZvk4FormInfo_EditAttachments()> Make;
        QStringList Captions; // add, change, remove
        QList<std::pair<const char*, QString>> Texts; // control, its text (labels, boxes, groups, notes)
        QList<std::pair<const char*, QStringList>> Lists;
    } Dialogs[] = {
        {"volta",
         cVolta,
         [] { TrecZvk4FormInfo_EditAttachments i; i.SetToDefaultForAddFangZi(); return i; },
         {"添加特殊房子", "修改特殊房子", "删除特殊房子"},
         {{"ledPosX_Label", "位置X："},
          {"ledPosY_Label", "位置Y："},
          {"cbbContinueStyle_Label", "类型："},
          {"ledLength_Label", "长度(mm)："},
          {"gbText", "内部文字"},
          {"cbOcupy", "占位"},
          {"cbAutoAlign", "自动对齐行边界"},
          {"gbTips", "说明"},
          {"memTips", "添加了特殊房子之后：\n"
                      "(1)可在扩展模式下，用鼠标拖动其两端调整长度(Ctrl+方向键也可)，拖动其中间\n"
                      "部位移动位置。当然，此时要求没有勾选“自动对齐行边界”。\n"
                      "(2)可双击修改(在标准模式或者扩展模式 )。\n"
                      "(3)扩展模式，点击特殊房子，按Delete键可删除。"}},
         {{"cbbContinueStyle", {"房子-完整", "房子-左半边", "房子-右半边", "无定次反复", "虚线", "直线", "波浪线"}},
          {"cbbCustomText", {"1.3.", "2.3.", "2.4.", "1.2.3.", "1-3", "4.", "I.", "II.", "III.", "渐慢", "rit."}},
          {"gbText", {"1.", "2.", "3.", "1.2.", "结束句", "自定义："}}}},
        {"arc",
         cArc,
         [] { TrecZvk4FormInfo_EditAttachments i; i.SetToDefaultForAddArc(); return i; },
         {"添加特殊弧线", "修改特殊弧线", "删除特殊弧线"},
         {{"rgContinueStyle", "类型"},
          {"rgShape", "形状"},
          {"ledLength_Label", "长度(mm)："},
          {"lblTupletNumber", "连音数："},
          {"ledOffsetX_Label", "偏移X："},
          {"ledOffsetY_Label", "偏移Y："},
          {"cbOcupy", "占位"},
          {"cbbArrowStyle_Label", "箭头风格："},
          {"cbAutoAlign", "自动对齐行边界"},
          {"lblHalfNote", "注意：半边弧线只能平顶且无连音和箭头"}},
         {{"rgContinueStyle", {"完整", "左半边", "右半边"}},
          {"rgShape", {"圆顶，尖头", "圆顶，粗头", "平顶，尖头", "平顶，粗头"}},
          {"cbbArrowStyle", {"无", "箭头", "圆点", "箭头及圆点", "单侧箭头(倒勾横线)"}}}},
        {"hairpin",
         cHairpin,
         [] { TrecZvk4FormInfo_EditAttachments i; i.SetToDefaultForAddDynamic(); return i; },
         {"添加渐强渐弱", "修改渐强渐弱", "删除渐强渐弱"},
         {{"ledLength_Label", "长度："},
          {"ledPosX_Label", "位置X："},
          {"ledPosY_Label", "位置Y："},
          {"cbJianRuo", "渐弱"},
          {"cbPartial", "半边"},
          {"cbOcupy", "占位"},
          {"memTips", "在扩展模式下，\n可以鼠标拖动渐\n强渐弱符号的两\n端来调整长短，\n拖动其中间部位\n移动位置。"}},
         {}},
        {"mark",
         cOften,
         [] { TrecZvk4FormInfo_EditAttachments i; i.SetToDefaultForAddOften(agitoHuanQi); return i; },
         {"添加特殊记号", "修改特殊记号", "删除特殊记号"},
         {{"cbbItemType_Label", "类型："},
          {"ledPosX_Label", "位置X："},
          {"ledPosY_Label", "位置Y："},
          {"ledScaleX_Label", "缩放X："},
          {"ledScaleY_Label", "缩放Y："},
          {"gbOcupy", "占位"},
          {"cbOcupyUp", "上"},
          {"cbOcupyDown", "下"},
          {"cbOcupyLeft", "左"},
          {"cbOcupyRight", "右"}},
         {}},
    };
    for (const auto& dialog : Dialogs)
        for (int editType = setAdd; editType <= setRemove; ++editType)
        {
            SCOPED_TRACE(std::string(dialog.Name) + " " + std::to_string(editType));
            TrecZvk4FormInfo_EditAttachments info = dialog.Make();
            info.EditType = TZvk4SymbolEditType(editType);
            RunDialog([&] { return dialog.Execute(info); },
                      [&](TDialogDriver& d)
                      {
                          EXPECT_EQ(d.Caption(), dialog.Captions.at(editType));
                          EXPECT_EQ(d.Text(QStringLiteral("btnOK")), QStringLiteral("确定"));
                          EXPECT_EQ(d.Text(QStringLiteral("btnRemove")), QStringLiteral("删除"));
                          EXPECT_EQ(d.Text(QStringLiteral("btnCancel")), QStringLiteral("取消"));
                          EXPECT_EQ(d.IsEnabled(QStringLiteral("btnRemove")), editType != setAdd);
                          for (const auto& [name, text] : dialog.Texts)
                              EXPECT_EQ(d.Text(QString::fromLatin1(name)), text) << name;
                          for (const auto& [name, items] : dialog.Lists)
                          {
                              const QString control = QString::fromLatin1(name);
                              if (qobject_cast<QComboBox*>(d.Find<QWidget>(control)))
                                  EXPECT_EQ(d.Items(control), items) << name;
                              else if (qobject_cast<TQXRadioGroup*>(d.Find<QWidget>(control)))
                                  EXPECT_EQ(d.Items(control), items) << name;
                              else
                              {
                                  QStringList captions;
                                  for (QRadioButton* b : d.Find<QWidget>(control)->findChildren<QRadioButton*>())
                                      captions << b->text();
                                  EXPECT_EQ(captions, items) << name;
                              }
                          }
                          d.PressEsc();
                      });
        }
}
