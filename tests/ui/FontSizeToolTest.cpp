// The font-size tool "调整字体大小" with the host faked: its step buttons' messages to the main
// window, its set-value dialog (the value read back within 1 to 100) and the zooms it asks of
// the host, and its texts.

#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "symbols/TZvk4MusicFont.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/FakeDialogHost.h"
#include "tests/support/TestMusicFont.h"
#include "ui/TFormAdjustFontSize_SetValue.h"
#include "ui/TFormZvk5AdjustFontSize.h"
#include "ui/TQXLabeledEdit.h"
#include "ui/ZvkMainFormMessages.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace
{

// Runs the font-size tool and its set-value dialog through a driver that types and clicks, then
// checks what comes out: the value handed back, the signal to the main window, or the zoom calls
// recorded by the fake host. SetUp puts known sizes in the global font table and document options
// (note 3.0, lyric 3.5, title 6.0), and the expected labels and zoom factors are worked out from
// these. RunDialog takes one function that opens a dialog and one that drives it; where the tool
// opens the set-value dialog, a second RunDialog is nested in the first.
class FontSizeToolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The old height is kept before it is overwritten below, because the document options are
        // global and outlive the test.
        FDigit = DocOptions_Current().Param_MainDigit.Height;
        SetSize(fuLyric, 3.5f);
        SetSize(fuTitle, 6.0f);
        DocOptions_Current().Param_MainDigit.Height = 3.0f;
    }
    void TearDown() override
    {
        // Only the digit height returns to its saved value; the font sizes go back to their
        // defaults, whatever they were before SetUp.
        DocOptions_Current().Param_MainDigit.Height = FDigit;
        FontUsage_SetAllToDefault();
    }

    static void SetSize(TZvk4FontUsage AUsage, float ASize)
    {
        // Works on a copy of the whole entry, so that only the size changes and the other font
        // settings are written back as they were.
        TrecZvk4FontInfo font = gZvk4MusicFont->GetFontInfos()[AUsage];
        font.Size = ASize;
        gZvk4MusicFont->FontInfoArray_Set(AUsage, font);
    }

    // The set-value dialog of the kind opened on AValue: AText typed and Enter pressed; the
    // value read back (AValue when the dialog was cancelled).
    static float TypeValue(int AKind, float AValue, const QString& AText)
    {
        TrecZvk5FormInfo_AdjustFontSize_SetValue info{AKind, AValue};
        // The result of the dialog is dropped here, so a caller sees just info.Value and cannot
        // tell Enter from a cancel.
        RunDialog([&] { return ExecuteAdjustFontSize_SetValue(info); },
                  [&](TDialogDriver& D)
                  {
                      D.SetText(QStringLiteral("ledFontSize"), AText);
                      D.PressEnter();
                  });
        return info.Value;
    }

    // Both are built before SetUp and destroyed after TearDown, so the font and the host are there
    // for the whole test.
    TTestMusicFont FFont;
    TFakeDialogHost FHost;
    float FDigit = 0.0f;
};

TEST_F(FontSizeToolTest, SetValueReadsBackWithinOneToHundred)
{
    struct TrecCase
    {
        const char* Typed;
        float Expected;
    };
    // Text that gives no number ("a", empty, "nan") ends at 3.5, not at the 20 the dialog was
    // opened on. Numbers out of range go to the nearer limit: "-2" gives 1, and "1e9" is read as a
    // number and gives 100.
    const TrecCase cases[] = {
        {"4.2", 4.2f}, {"a", 3.5f}, {"", 3.5f}, {"0", 1.0f}, {"-2", 1.0f},
        {"100", 100.0f}, {"250", 100.0f}, {"1e9", 100.0f}, {"nan", 3.5f},
    };
    for (const TrecCase& c : cases)
        EXPECT_FLOAT_EQ(TypeValue(1, 20.0f, QString::fromUtf8(c.Typed)), c.Expected) << c.Typed;
}

TEST_F(FontSizeToolTest, SetValueLabelArrowsAndCancel)
{
    struct TrecCase
    {
        int Kind;
        const char* Label;
    };
    // Kind 7 stands for a value outside 0 to 2: it gets the same label as kind 0, yet comes back
    // unchanged in info.Kind.
    const TrecCase labels[] = {{0, "音符字体大小："}, {1, "歌词字体大小："}, {2, "标题字体大小："}, {7, "音符字体大小："}};
    for (const TrecCase& c : labels)
    {
        TrecZvk5FormInfo_AdjustFontSize_SetValue info{c.Kind, 3.456f};
        EXPECT_FALSE(RunDialog([&] { return ExecuteAdjustFontSize_SetValue(info); },
                               [&](TDialogDriver& D)
                               {
                                   EXPECT_EQ(D.Caption(), QStringLiteral("设置字体大小"));
                                   EXPECT_EQ(D.Text(QStringLiteral("ledFontSize_Label")), QString::fromUtf8(c.Label));
                                   // Two decimals are for display only: 3.456 shows as 3.46, but
                                   // after Esc the record still holds 3.456.
                                   EXPECT_EQ(D.Text(QStringLiteral("ledFontSize")), QStringLiteral("3.46"));
                                   D.PressEsc();
                               }));
        EXPECT_EQ(info.Kind, c.Kind);
        EXPECT_FLOAT_EQ(info.Value, 3.456f);
    }
    // The arrows step by 0.1 on the 0.1 grid and stop at 1 and 100.
    struct TrecStep
    {
        float From;
        bool bDown;
        const char* Shown;
    };
    // A start between grid points lands on the grid: 3.46 down gives 3.40, not 3.36. Near the ends
    // the limit wins, so 1.05 down gives 1.00 rather than 0.95.
    const TrecStep steps[] = {{1.0f, true, "1.00"}, {1.05f, true, "1.00"}, {3.5f, false, "3.60"},
                              {3.46f, true, "3.40"}, {100.0f, false, "100.00"}, {99.95f, false, "100.00"}};
    for (const TrecStep& s : steps)
    {
        TrecZvk5FormInfo_AdjustFontSize_SetValue info{0, s.From};
        EXPECT_TRUE(RunDialog([&] { return ExecuteAdjustFontSize_SetValue(info); },
                              [&](TDialogDriver& D)
                              {
                                  D.Click(s.bDown ? QStringLiteral("udFontSize_Down") : QStringLiteral("udFontSize_Up"));
                                  EXPECT_EQ(D.Text(QStringLiteral("ledFontSize")), QString::fromUtf8(s.Shown)) << s.From;
                                  D.Click(QStringLiteral("btnOK"));
                              }));
        // The expected value is parsed from the text shown, so what OK returns must agree with
        // what the user saw.
        EXPECT_FLOAT_EQ(info.Value, QString::fromUtf8(s.Shown).toFloat()) << s.From;
    }
}

// "增大" and "减小" of each group send the button's number and the lock box to the main window.
TEST_F(FontSizeToolTest, StepButtonsPostTheirNumberAndTheLock)
{
    struct TrecCase
    {
        const char* Button;
        qint64 WParam;
    };
    // Listed in click order, because the signals are compared with this table by index further
    // down.
    const TrecCase cases[] = {{"sbtnNoteLarger", 0},  {"sbtnNoteSmaller", 1}, {"sbtnLyricLarger", 2},
                              {"sbtnLyricSmaller", 3}, {"sbtnTitleLarger", 4}, {"sbtnTitleSmaller", 5}};
    for (const bool bLock : {false, true})
        RunDialog(
            []
            {
                ExecuteAdjustFontSize();
                return true;
            },
            [&](TDialogDriver& D)
            {
                // The spy is attached before the lock box is set, so the count below also shows
                // that ticking the box sends no message of its own.
                QSignalSpy spy(D.Form<TFormZvk5AdjustFontSize>(), &TFormZvk5AdjustFontSize::PostMessageToMain);
                D.SetChecked(QStringLiteral("chkLockLines"), bLock);
                for (const TrecCase& c : cases)
                    D.Click(QString::fromUtf8(c.Button));
                // A fatal check, since the loop below uses one index for both the spy and the
                // table.
                ASSERT_EQ(spy.size(), int(std::size(cases)));
                for (int i = 0; i < spy.size(); ++i)
                    EXPECT_EQ(spy[i], (QList<QVariant>{int(MyWM_AdjustFontSize_ButtonClick), cases[i].WParam,
                                                       qint64(bLock ? 1 : 0)}))
                        << cases[i].Button;
                D.Click(QStringLiteral("btnDone"));
            });
    // The step buttons work through the message alone; the host is never asked to zoom.
    EXPECT_TRUE(FHost.ZoomCalls.isEmpty());
}

// "设置…" zooms by the ratio of the new size to the present one through the host.
TEST_F(FontSizeToolTest, SetValueZoomsThroughTheHost)
{
    struct TrecCase
    {
        const char* Button;
        const char* Typed;
        bool bLock;
        int Kind;
        float Factor;
    };
    // The factor is the new size over the one from SetUp: lyric 4.2 / 3.5 = 1.2, note 1.5 / 3.0 =
    // 0.5, title 9 / 6.0 = 1.5. A typed 0 is first raised to 1, which gives 1 / 3.0.
    const TrecCase cases[] = {
        {"sbtnLyricSetValue", "4.20", false, 1, 1.2f}, {"sbtnLyricSetValue", "4.20", true, 1, 1.2f},
        {"sbtnNoteSetValue", "3.6", true, 0, 1.2f},    {"sbtnNoteSetValue", "1.5", false, 0, 0.5f},
        {"sbtnTitleSetValue", "9", false, 2, 1.5f},    {"sbtnNoteSetValue", "0", false, 0, 1.0f / 3.0f},
    };
    for (const TrecCase& c : cases)
    {
        SCOPED_TRACE(c.Button + std::string(" ") + c.Typed);
        // The host serves all cases of this test, so old calls must go before the count of one can
        // be checked.
        FHost.ZoomCalls.clear();
        RunDialog(
            []
            {
                ExecuteAdjustFontSize();
                return true;
            },
            [&](TDialogDriver& D)
            {
                D.SetChecked(QStringLiteral("chkLockLines"), c.bLock);
                // The click opens the second dialog, so it is itself the opening function of an
                // inner RunDialog: V drives the set-value dialog, and D is used again once that
                // has closed.
                RunDialog(
                    [&]
                    {
                        D.Click(QString::fromUtf8(c.Button));
                        return true;
                    },
                    [&](TDialogDriver& V)
                    {
                        V.SetText(QStringLiteral("ledFontSize"), QString::fromUtf8(c.Typed));
                        V.PressEnter();
                    });
                D.PressEsc();
            });
        ASSERT_EQ(FHost.ZoomCalls.size(), 1);
        EXPECT_EQ(FHost.ZoomCalls[0].Kind, c.Kind);
        // The lock reaches the host for notes only; the second lyric case ticks it and still
        // expects false.
        EXPECT_EQ(FHost.ZoomCalls[0].bLockNotePos, c.Kind == 0 && c.bLock);
        EXPECT_NEAR(FHost.ZoomCalls[0].Factor, c.Factor, 1e-5);
    }
    // Cancelled, nothing is zoomed.
    FHost.ZoomCalls.clear();
    // Esc leaves just the inner dialog and the tool is then closed with its own button, so neither
    // way out may cause a zoom.
    RunDialog(
        []
        {
            ExecuteAdjustFontSize();
            return true;
        },
        [&](TDialogDriver& D)
        {
            RunDialog(
                [&]
                {
                    D.Click(QStringLiteral("sbtnTitleSetValue"));
                    return true;
                },
                [](TDialogDriver& V) { V.PressEsc(); });
            D.Click(QStringLiteral("btnDone"));
        });
    EXPECT_TRUE(FHost.ZoomCalls.isEmpty());
}

// The sizes shown with two decimals, refreshed through the open window; no window is current
// once it closed.
TEST_F(FontSizeToolTest, SizesShownAndRefreshed)
{
    RunDialog(
        []
        {
            ExecuteAdjustFontSize();
            return true;
        },
        [&](TDialogDriver& D)
        {
            EXPECT_EQ(TFormZvk5AdjustFontSize::Current(), D.Form<TFormZvk5AdjustFontSize>());
            EXPECT_EQ(D.Text(QStringLiteral("lblNoteSize")), QStringLiteral("3.00"));
            EXPECT_EQ(D.Text(QStringLiteral("lblLyricSize")), QStringLiteral("3.50"));
            EXPECT_EQ(D.Text(QStringLiteral("lblTitleSize")), QStringLiteral("6.00"));
            // The sizes change behind the open window, and the labels are read again only after
            // UpdateHMI_Current.
            SetSize(fuLyric, 3.675f);
            DocOptions_Current().Param_MainDigit.Height = 3.15f;
            TFormZvk5AdjustFontSize::UpdateHMI_Current();
            EXPECT_EQ(D.Text(QStringLiteral("lblNoteSize")), QStringLiteral("3.15"));
            // The float nearest to 3.675 lies slightly below it, at about 3.67499995, so two
            // decimals give 3.67 and not 3.68.
            EXPECT_EQ(D.Text(QStringLiteral("lblLyricSize")), QStringLiteral("3.67"));
            D.PressEnter();
        });
    EXPECT_EQ(TFormZvk5AdjustFontSize::Current(), nullptr);
    // With no window open the refresh must simply return; there is nothing to compare, the call
    // just has to come back.
    TFormZvk5AdjustFontSize::UpdateHMI_Current();
}

// Every text of both windows as the tool shows it.
TEST_F(FontSizeToolTest, Texts)
{
    struct TrecText
    {
        const char* Name;
        const char* Text;
    };
    const TrecText tool[] = {
        {"gbNote", "音符"},
        {"gbLyric", "歌词"},
        {"gbTitle", "标题"},
        {"sbtnNoteLarger", "增大"},
        {"sbtnNoteSmaller", "减小"},
        {"sbtnNoteSetValue", "设置…"},
        {"sbtnLyricLarger", "增大"},
        {"sbtnLyricSmaller", "减小"},
        {"sbtnLyricSetValue", "设置…"},
        {"sbtnTitleLarger", "增大"},
        {"sbtnTitleSmaller", "减小"},
        {"sbtnTitleSetValue", "设置…"},
        {"chkLockLines", "锁定分行（避免折行）"},
        {"chkTranslucent", "半透明"},
        {"lblShiftNote", "注：按住Shift点击调整按钮，将不会检测折行"},
        {"btnDone", "完成"},
    };
    // The label is the one for notes because the dialog is opened below from the note group's
    // button.
    const TrecText setValue[] = {{"ledFontSize_Label", "音符字体大小："}, {"btnOK", "确定"}, {"btnCancel", "取消"}};
    RunDialog(
        []
        {
            ExecuteAdjustFontSize();
            return true;
        },
        [&](TDialogDriver& D)
        {
            EXPECT_EQ(D.Caption(), QStringLiteral("调整字体大小"));
            for (const TrecText& t : tool)
                EXPECT_EQ(D.Text(QString::fromUtf8(t.Name)), QString::fromUtf8(t.Text)) << t.Name;
            // Opened from the tool rather than directly, so this also covers the kind that the
            // button passes on.
            RunDialog(
                [&]
                {
                    D.Click(QStringLiteral("sbtnNoteSetValue"));
                    return true;
                },
                [&](TDialogDriver& V)
                {
                    EXPECT_EQ(V.Caption(), QStringLiteral("设置字体大小"));
                    for (const TrecText& t : setValue)
                        EXPECT_EQ(V.Text(QString::fromUtf8(t.Name)), QString::fromUtf8(t.Text)) << t.Name;
                    V.PressEsc();
                });
            // "半透明" is only the window's opacity; Esc closes the tool.
            D.SetChecked(QStringLiteral("chkTranslucent"), true);
            D.PressEsc();
        });
}

} // namespace
