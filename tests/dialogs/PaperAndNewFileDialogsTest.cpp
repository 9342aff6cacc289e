// The page set-up and new-document dialogs: paper classes and orientations, arrows and the
// immediate buttons (refused papers write nothing), the drawn page, the OK checks, the template
// choice and the new-document buttons; their texts.

#include "dialogs/TZvk4FormEditTitleBlock.h"
#include "dialogs/TZvk4FormNewFile.h"
#include "dialogs/TZvk4FormSetupPaper.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/ZvkOptionsRoutines.h"
#include "foundation/ZvkProgramFolders.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/FakeDialogHost.h"
#include "ui/TQXImageBox.h"
#include "ui/TQXLabeledEdit.h"
#include "ui/TQXRadioGroup.h"
#include "ui/TQXUpDown.h"
#include "ui/TZvk4DialogSeam.h"
#include "ui/TZvk4HMICommon.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace
{

// The immediate buttons and OK both refuse with this text. The tests compare it whole, line breaks
// included, against the list of caught messages, so one extra message fails them too.
const QString cInvalid = QStringLiteral("存在非法数值！\r\n\r\n特别需要注意：边距不能太大(否则将会导致版心宽度为负值)。");
const QString cMissing = QStringLiteral("不存在指定的文件！");

// One margin serves all four sides, so a margin of 110 takes 220 mm from the width as well as from
// the height.
TZvk4FormEditOptions_SetupPaper Paper(float W, float H, float Margin)
{
    TZvk4FormEditOptions_SetupPaper p;
    p.Value.Initialize(W, H, Margin, Margin, Margin, Margin);
    return p;
}

// Serves both forms, since it needs nothing but a SetHMIFromInfo that takes the record. The
// filling goes through FillQuietly, so call this rather than SetHMIFromInfo directly when a test
// loads a form.
template <class TForm, class TInfo> void Fill(TForm& AForm, const TInfo& AInfo)
{
    TZvk4HMICommon::FillQuietly(&AForm, [&] { AForm.SetHMIFromInfo(AInfo); });
}

// Reads the controls back into a fresh record, so a test compares what the edits now hold and not
// the record the form was filled from.
TrecZvk4DocOptionsParam_Paper Shown(const TZvk4FormSetupPaper& AForm)
{
    TZvk4FormEditOptions_SetupPaper info;
    AForm.GetInfoFromHMI(info);
    return info.Value;
}

class PaperAndNewFileDialogsTest : public ::testing::Test
{
protected:
    // A fatal failure here makes gtest skip the test body, so no test runs without its own
    // temporary program folder. Options and the message hook are process-wide, so each test starts
    // by putting them into a known state.
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        SetProgramFolder(FDir.path());
        ApplicationOptions_Current().SetToDefault();
        TZvk4DialogSeam::ClearAll();
        // Collects message texts in this fixture instead of leaving them to a message box. The
        // lambda holds the fixture's address, so it must not outlive the test.
        TQXMyUtilsWindows::MessageHook = [this](const QString& AText) { Messages << AText; };
    }
    void TearDown() override
    {
        // gtest destroys the fixture after each test. A hook left in place would then write into a
        // dead Messages list.
        TQXMyUtilsWindows::MessageHook = nullptr;
        TZvk4DialogSeam::ClearAll();
        ApplicationOptions_Current().SetToDefault();
        SetProgramFolder(QString());
    }

    // Template files of those names in the template folder.
    void MakeTemplates(const QStringList& ANames)
    {
        // mkpath also succeeds when the folder exists, so this helper can be called again to
        // restore a deleted template. A failed ASSERT leaves the helper but not the test that
        // called it.
        ASSERT_TRUE(QDir().mkpath(GetTemplateFolder()));
        for (const QString& name : ANames)
        {
            QFile f(GetTemplateFileName(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // One byte is enough, as the tests rely on the file's name and presence and do not
            // load it as a template.
            f.write("x");
        }
    }

    // The folder and its contents go when the fixture is destroyed, so template and options files
    // do not carry over from one test to the next.
    QTemporaryDir FDir;
    QStringList Messages;
    // No test passes this object to a form, yet the dialogs' paper writes and open-file requests
    // are recorded in it. It lives as long as the test, so table loops have to clear its call list
    // themselves.
    TFakeDialogHost Host;
};

} // namespace

// The record's steps: 5 % up or down, in whole millimetres.
TEST_F(PaperAndNewFileDialogsTest, RecordStepsRoundToWholeMillimetres)
{
    struct TrecCase
    {
        const char* Name;
        void (TZvk4FormEditOptions_SetupPaper::*Step)();
        float W, H, WAfter, HAfter;
    };
    // Up is times 1.05: 297 gives 311.85, so 312. Down is a division by 1.05 and not times 0.95:
    // 312 / 1.05 = 297.14 gives 297, whereas 312 * 0.95 = 296.4 would give 296. So a step down
    // undoes the step up here.
    const TrecCase cases[] = {
        {"wider", &TZvk4FormEditOptions_SetupPaper::IncWidth, 100, 297, 105, 297},
        {"narrower", &TZvk4FormEditOptions_SetupPaper::DecWidth, 105, 297, 100, 297},
        {"higher", &TZvk4FormEditOptions_SetupPaper::IncHeight, 210, 297, 210, 312},
        {"lower", &TZvk4FormEditOptions_SetupPaper::DecHeight, 210, 312, 210, 297},
        {"lower from a fraction", &TZvk4FormEditOptions_SetupPaper::DecHeight, 210, 178.5f, 210, 170},
    };
    for (const TrecCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        TZvk4FormEditOptions_SetupPaper p = Paper(c.W, c.H, 10);
        (p.*c.Step)();
        // Exact comparison of floats is fine here, because the steps end on whole millimetres,
        // which a float holds exactly.
        EXPECT_EQ(p.Value.Width, c.WAfter);
        EXPECT_EQ(p.Value.Height, c.HAfter);
    }
    // 1500 mm is the last width accepted. The height of 1523 is what one step up from 1450 gives
    // (1522.5 rounded). Margins of 110 fail on 210 mm because 210 - 220 leaves a layout width of
    // -10.
    EXPECT_TRUE(Paper(1500, 100, 10).CanBeWritten());
    EXPECT_FALSE(Paper(1501, 100, 10).CanBeWritten());
    EXPECT_FALSE(Paper(100, 1523, 10).CanBeWritten());
    EXPECT_FALSE(Paper(210, 297, 110).CanBeWritten());
}

// The class and orientation shown for a paper, and what choosing them writes.
TEST_F(PaperAndNewFileDialogsTest, PaperClassesAndOrientations)
{
    // Type counts A4, B5, A3, custom as 0 to 3, and Orientation is 0 for portrait and 1 for
    // landscape, in the order of the radio buttons.
    struct TrecCase
    {
        const char* Name;
        TZvk4FormEditOptions_SetupPaper Start;
        int Type, Orientation; // shown
        int ChooseType, ChooseOrientation; // -1: not clicked
        float W, H;                        // then in the edits
    };
    // For "B5 then landscape" the type click gives 176 x 250 and the orientation click swaps it to
    // 250 x 176. The first row reads back exactly 210, so the 0.005 mm excess does not survive the
    // form. A 1 mm difference is already custom.
    const TrecCase cases[] = {
        {"A4 within 0.01 mm", Paper(210.005f, 297, 20), 0, 0, -1, -1, 210, 297},
        {"211 wide is custom", Paper(211, 297, 20), 3, 0, -1, -1, 211, 297},
        {"A3 landscape", Paper(420, 297, 20), 2, 1, -1, -1, 420, 297},
        {"B5 then landscape", Paper(210, 297, 20), 0, 0, 1, 1, 250, 176},
        {"custom keeps the edits", Paper(211, 297, 20), 3, 0, 3, -1, 211, 297},
        {"A3 portrait from A4 landscape", Paper(297, 210, 20), 0, 1, 2, 0, 297, 420},
    };
    for (const TrecCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        TZvk4FormSetupPaper form;
        Fill(form, c.Start);
        // What the filled form shows has to be checked before the clicks below change it.
        EXPECT_EQ(form.rdgPaperType->ItemIndex(), c.Type);
        EXPECT_EQ(form.rdgOrientation->ItemIndex(), c.Orientation);
        // The type is clicked before the orientation. With custom paper the orientation group is
        // disabled, and click() on a disabled Qt button does nothing, so a case that starts from
        // custom needs its new type first.
        if (c.ChooseType >= 0)
            form.rdgPaperType->Button(c.ChooseType)->click();
        if (c.ChooseOrientation >= 0)
            form.rdgOrientation->Button(c.ChooseOrientation)->click();
        // The size edits and the orientation group are enabled in turn: custom opens the edits and
        // locks the orientation, while a named class does the reverse.
        const bool bCustom = form.rdgPaperType->ItemIndex() == 3;
        EXPECT_EQ(form.gbPaperSize->isEnabled(), bCustom);
        EXPECT_EQ(form.rdgOrientation->isEnabled(), !bCustom);
        EXPECT_EQ(Shown(form).Width, c.W);
        EXPECT_EQ(Shown(form).Height, c.H);
    }
}

// Arrows: margins by 1 mm and never below 0; width and height within 50..1000; the top
// margin's edit takes no typing.
TEST_F(PaperAndNewFileDialogsTest, ArrowsStopAtTheirBounds)
{
    // Arrow is a pointer to a member that is itself a pointer, hence the form
    // (form.*c.Arrow)->Step below. Edit holds the object name of the line edit whose text that
    // arrow changes.
    struct TrecCase
    {
        const char* Name;
        TZvk4FormEditOptions_SetupPaper Start;
        TQXUpDown* TZvk4FormSetupPaper::*Arrow;
        bool bDown;
        QString Edit;
        QString Text;
    };
    // The rows at 0, 1000 and 50 start exactly on a bound and step outwards, so the text has to
    // stay as it was. The others step by 1 inside the range. A width of 211 makes the paper
    // custom, the class in which the size edits are enabled.
    const TrecCase cases[] = {
        {"margin down at 0", Paper(211, 297, 0), &TZvk4FormSetupPaper::UpDownMarginLeft, true,
         QStringLiteral("ledMarginLeft"), QStringLiteral("0")},
        {"margin up", Paper(211, 297, 20), &TZvk4FormSetupPaper::UpDownMarginTop, false,
         QStringLiteral("ledMarginTop"), QStringLiteral("21")},
        {"width up at 1000", Paper(1000, 297, 20), &TZvk4FormSetupPaper::UpDownWidth, false,
         QStringLiteral("ledWidth"), QStringLiteral("1000")},
        {"height down at 50", Paper(211, 50, 5), &TZvk4FormSetupPaper::UpDownHeight, true,
         QStringLiteral("ledHeight"), QStringLiteral("50")},
        {"width up", Paper(211, 297, 20), &TZvk4FormSetupPaper::UpDownWidth, false, QStringLiteral("ledWidth"),
         QStringLiteral("212")},
    };
    for (const TrecCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        TZvk4FormSetupPaper form;
        Fill(form, c.Start);
        (form.*c.Arrow)->Step(c.bDown);
        // The visible text is checked rather than the arrow's own position, so this also covers
        // the link between an arrow and its edit.
        EXPECT_EQ(form.findChild<QLineEdit*>(c.Edit)->text(), c.Text);
    }
    TZvk4FormSetupPaper form;
    EXPECT_TRUE(form.ledMarginTop->isReadOnly());
}

// The immediate buttons write through the host at once, with an undo step; a paper the
// document could not keep is refused with the message and nothing is written.
TEST_F(PaperAndNewFileDialogsTest, ImmediateButtonsWriteOnlyPapersTheDocumentKeeps)
{
    // For a refused case W and H are the starting size, since the edits must still show the old
    // paper after the message.
    struct TrecCase
    {
        const char* Name;
        TZvk4FormEditOptions_SetupPaper Start;
        QString Button;
        float W, H;  // shown after
        bool bWritten;
    };
    // 178 * 1.05 = 186.9 gives 187, which is written. 1450 * 1.05 = 1522.5 gives 1523, above 1500,
    // so the edit keeps 1450. With margins of 110 on 210 mm a narrower page is refused as well,
    // since the layout width is already negative.
    const TrecCase cases[] = {
        {"增宽 100", Paper(100, 178, 10), QStringLiteral("btnIncWidth"), 105, 178, true},
        {"减宽 105", Paper(105, 178, 10), QStringLiteral("btnDecWidth"), 100, 178, true},
        {"增高", Paper(100, 178, 10), QStringLiteral("btnIncHeight"), 100, 187, true},
        {"增宽 1450 leaves 1500", Paper(1450, 100, 10), QStringLiteral("btnIncWidth"), 1450, 100, false},
        {"增高 on a 1500 strip", Paper(100, 1450, 10), QStringLiteral("btnIncHeight"), 100, 1450, false},
        {"单行 applied", Paper(1500, 100, 10), QStringLiteral("btnApply"), 1500, 100, true},
        {"margins of 110 applied", Paper(210, 297, 110), QStringLiteral("btnApply"), 210, 297, false},
        {"margins of 110, 减宽", Paper(210, 297, 110), QStringLiteral("btnDecWidth"), 210, 297, false},
    };
    for (const TrecCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // The cases share one fixture, so messages and host calls of the case before would
        // otherwise be counted again.
        Messages.clear();
        Host.SetupPaperCalls.clear();
        TZvk4FormSetupPaper form;
        Fill(form, c.Start);
        form.findChild<QPushButton*>(c.Button)->click();
        EXPECT_EQ(Shown(form).Width, c.W);
        EXPECT_EQ(Shown(form).Height, c.H);
        if (c.bWritten)
        {
            EXPECT_TRUE(Messages.isEmpty());
            // An ASSERT, because the lines below index the first call and would read past an empty
            // list.
            ASSERT_EQ(Host.SetupPaperCalls.size(), 1);
            EXPECT_EQ(Host.SetupPaperCalls[0].Record.Width, c.W);
            EXPECT_EQ(Host.SetupPaperCalls[0].Record.Height, c.H);
            EXPECT_TRUE(Host.SetupPaperCalls[0].bFlag1);
            EXPECT_TRUE(Host.SetupPaperCalls[0].bFlag2);
        }
        else
        {
            EXPECT_EQ(Messages, QStringList{cInvalid});
            EXPECT_TRUE(Host.SetupPaperCalls.isEmpty());
        }
    }
}

// Shown, the dialog stays open over the immediate buttons; OK refuses what the check refuses
// and keeps the caller's record; 单行 passes.
TEST_F(PaperAndNewFileDialogsTest, DialogStaysOpenAndOkChecks)
{
    // Two clicks run 100 to 105, then 105 * 1.05 = 110.25, so 110. Each click reaches the host at
    // once, but the caller's record still has 100 after Esc: cancelling leaves the record alone
    // and does not take back the writes.
    TZvk4FormEditOptions_SetupPaper paper = Paper(100, 178, 10);
    bool bOpen = false;
    EXPECT_FALSE(RunDialog([&] { return ExecuteSetupPaper(paper); },
                           [&](TDialogDriver& D)
                           {
                               EXPECT_EQ(D.Caption(), QStringLiteral("页面设置"));
                               D.Click(QStringLiteral("增宽"));
                               D.Click(QStringLiteral("增宽"));
                               // Read inside the driver, while the dialog is up. Starting from
                               // false, the flag also fails the test if the driver does not run.
                               bOpen = D.IsOpen();
                               D.PressEsc();
                           }));
    EXPECT_TRUE(bOpen);
    ASSERT_EQ(Host.SetupPaperCalls.size(), 2);
    EXPECT_EQ(Host.SetupPaperCalls[1].Record.Width, 110.0f);
    EXPECT_EQ(paper.Value.Width, 100.0f);

    struct TrecCase
    {
        const char* Name;
        QString Edit, Text;
        bool bAccepted;
        float W;
    };
    // The second text is the digit 1 followed by the letter O, so it cannot be read as a number.
    const TrecCase cases[] = {
        {"left and right margins of 110 on A4", QStringLiteral("ledMarginLeft"), QStringLiteral("110"), false, 0},
        {"no number", QStringLiteral("ledMarginBottom"), QStringLiteral("1O"), false, 0},
        {"a fine margin", QStringLiteral("ledMarginBottom"), QStringLiteral("15"), true, 210},
    };
    for (const TrecCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Messages.clear();
        TZvk4FormEditOptions_SetupPaper a4 = Paper(210, 297, 20);
        const bool bResult = RunDialog([&] { return ExecuteSetupPaper(a4); },
                                       [&](TDialogDriver& D)
                                       {
                                           // Both refused cases get this right margin. With the
                                           // left margin at 20 it still leaves 210 - 130 = 80 mm,
                                           // so in the "no number" case the refusal comes from the
                                           // unreadable text and not from the width.
                                           if (!c.bAccepted)
                                               D.SetText(QStringLiteral("ledMarginRight"), QStringLiteral("110"));
                                           D.SetText(c.Edit, c.Text);
                                           D.PressEnter();
                                           // A refused OK leaves the dialog running, so Esc has to
                                           // end it before RunDialog can return. An accepted OK
                                           // has closed it already.
                                           if (D.IsOpen())
                                               D.PressEsc();
                                       });
        EXPECT_EQ(bResult, c.bAccepted);
        EXPECT_EQ(Messages, c.bAccepted ? QStringList() : QStringList{cInvalid});
        EXPECT_EQ(a4.Value.Width, 210.0f);
        // On refusal the record keeps its old 20, so the typed values were not partly copied into
        // it before the check failed.
        EXPECT_EQ(a4.Value.MarginBottom, c.bAccepted ? 15.0f : 20.0f);
    }

    // The longest strip the schemes offer is a valid paper.
    TZvk4FormEditOptions_SetupPaper strip = Paper(210, 297, 20);
    EXPECT_TRUE(RunDialog([&] { return ExecuteSetupPaper(strip); },
                          [&](TDialogDriver& D)
                          {
                              auto* form = D.Form<TZvk4FormSetupPaper>();
                              // Index 3 is the 单行 scheme, 1500 x 100 with margins of 10, which
                              // lies exactly on the width limit. Its action is triggered directly,
                              // so the popup menu need not be opened.
                              form->pmFangAn->actions()[3]->trigger();
                              D.PressEnter();
                          }));
    EXPECT_EQ(strip.Value.Width, 1500.0f);
    EXPECT_EQ(strip.Value.Height, 100.0f);
    EXPECT_EQ(strip.Value.MarginLeft, 10.0f);
}

// Grey behind a white page of the paper's proportion, centred and 95 % of the fitting size, light
// grey marks outside the layout corners; a paper without layout room shows only grey.
TEST_F(PaperAndNewFileDialogsTest, PreviewDrawsThePageWithCropMarks)
{
    struct TrecCase
    {
        const char* Name;
        TZvk4FormEditOptions_SetupPaper Paper;
        bool bPage;
    };
    const TrecCase cases[] = {
        {"A4", Paper(210, 297, 20), true},
        {"phone landscape", Paper(178, 100, 10), true},
        {"margins of 110", Paper(210, 297, 110), false},
    };
    for (const TrecCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        TZvk4FormSetupPaper form;
        Fill(form, c.Paper);
        // The form is not shown here, so the drawing is asked for explicitly before the picture is
        // read.
        form.DrawPreview();
        const QImage& img = form.imgPreviewPage->Picture();
        ASSERT_EQ(img.size(), form.imgPreviewPage->size());
        // The bounds start inverted, so the first page pixel sets all four. If no pixel matches,
        // right stays at -1, which is how a missing page is recognised below.
        int left = img.width(), right = -1, top = img.height(), bottom = -1, marks = 0, others = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
            {
                const QRgb p = img.pixel(x, y);
                // Marks are drawn on the page, so light grey counts as part of it. Otherwise a
                // mark at the edge of the page would shrink the measured rectangle.
                if (p == 0xFFFFFFFFu || p == 0xFFD3D3D3u)
                {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
                // Pixels that are neither page, mark nor background are counted apart, which
                // leaves a small allowance for blended edge colours.
                if (p == 0xFFD3D3D3u)
                    ++marks;
                else if (p != 0xFFFFFFFFu && p != 0xFF808080u)
                    ++others;
            }
        EXPECT_EQ(img.pixel(0, 0), 0xFF808080u);
        // Leaves before the measurements, which would make no sense with the bounds still
        // inverted.
        if (!c.bPage)
        {
            EXPECT_EQ(right, -1);
            continue;
        }
        const double w = right - left + 1;
        const double h = bottom - top + 1;
        EXPECT_NEAR(w / h, double(c.Paper.Value.Width / c.Paper.Value.Height), 0.02);
        // The side that limits the fit fills 95 % of the picture and the other side fills less, so
        // the larger of the two shares is the one to test.
        EXPECT_NEAR(std::max(w / img.width(), h / img.height()), 0.95, 0.02);
        // Opposite borders may differ by one pixel, as an odd remainder cannot be split evenly.
        EXPECT_NEAR(left, img.width() - 1 - right, 1);
        EXPECT_NEAR(top, img.height() - 1 - bottom, 1);
        // Eight marks of half a margin each.
        const double mm = w / double(c.Paper.Value.Width);
        // mm is the number of pixels per millimetre. For A4 the marks come to 8 * 20 / 2 = 80 mm
        // in total, for the phone page to 40 mm. Counting pixels as length works because the marks
        // are one pixel wide. The tolerance is two pixels for each mark.
        EXPECT_NEAR(marks, 8 * c.Paper.Value.MarginLeft / 2 * mm, 8 * 2.0);
        EXPECT_LT(others, 40);
    }
}

TEST_F(PaperAndNewFileDialogsTest, PageSetupTexts)
{
    TZvk4FormSetupPaper form;
    TDialogDriver D(&form);
    EXPECT_EQ(D.Caption(), QStringLiteral("页面设置"));
    const std::pair<const char*, const char*> texts[] = {
        {"gbPaperSize", "纸张大小(mm)"}, {"gbImmediate", "即时调整"}, {"btnIncWidth", "增宽"},
        {"btnDecWidth", "减宽"},         {"btnIncHeight", "增高"},     {"btnDecHeight", "减高"},
        {"btnApply", "应用"},            {"btnPreview", "预览"},       {"btnDefault", "恢复缺省"},
        {"btnFangAn", "快捷方案"},
    };
    for (const auto& [name, text] : texts)
        EXPECT_EQ(D.Text(QString::fromLatin1(name)), QString::fromUtf8(text)) << name;
    // The order matters as much as the wording: other tests and the form's own item index address
    // these buttons by position.
    QStringList items;
    for (int i = 0; i < form.rdgPaperType->Count(); ++i)
        items << form.rdgPaperType->Button(i)->text();
    EXPECT_EQ(items, QStringList({"A4", "B5", "A3", "自定义"}));
    items.clear();
    for (int i = 0; i < form.rdgOrientation->Count(); ++i)
        items << form.rdgOrientation->Button(i)->text();
    EXPECT_EQ(items, QStringList({"纵向", "横向"}));
    items.clear();
    // The position in this menu is also the number ApplyFangAn takes, so a reordered menu has to
    // keep both in step.
    for (QAction* a : form.pmFangAn->actions())
        items << a->text();
    EXPECT_EQ(items, QStringList({"手机竖屏", "手机竖屏-单页长条", "手机横屏", "单行", "A4纵向", "A4横向"}));

    // Each scheme's size and margins.
    const float schemes[][3] = {{100, 178, 10}, {100, 600, 10}, {178, 100, 10},
                                {1500, 100, 10}, {210, 297, 20}, {297, 210, 20}};
    // The schemes are applied one after another to the same form, so each must replace the size
    // and margins of the one before, such as 1500 x 100 giving way to 210 x 297.
    for (int i = 0; i < 6; ++i)
    {
        form.ApplyFangAn(i);
        const TrecZvk4DocOptionsParam_Paper p = Shown(form);
        EXPECT_EQ(p.Width, schemes[i][0]) << i;
        EXPECT_EQ(p.Height, schemes[i][1]) << i;
        EXPECT_EQ(p.MarginBottom, schemes[i][2]) << i;
    }
    // "恢复缺省".
    D.Click(QStringLiteral("btnDefault"));
    // The last scheme left A4 landscape, 297 wide, so a width of 210 shows that the button really
    // reset the paper.
    EXPECT_EQ(Shown(form).Width, 210.0f);
    EXPECT_EQ(Shown(form).MarginTop, 20.0f);
    EXPECT_EQ(form.rdgPaperType->ItemIndex(), 0);
}

TEST_F(PaperAndNewFileDialogsTest, NewFileTextsAndEnableStates)
{
    TZvk4FormNewFile form;
    TDialogDriver D(&form);
    EXPECT_EQ(D.Caption(), QStringLiteral("新建文档"));
    const std::pair<const char*, const char*> texts[] = {
        {"rbBlank", "新建空白文档"},
        {"rbTemplate", "从模板文件新建"},
        {"rbAnotherFile", "从已有文件新建 ( 删除内容并保留设置)"},
        {"btnSetupPaper", "页面设置…"},
        {"btnSetupTitle", "标题设置…"},
        {"btnOtherSettings", "其他设置…"},
        {"btnSetDefaultTemplate", "将选中的模板设为默认模板"},
        {"ledAnotherFile_Label", "已有文件："},
        {"btnBrowse", "…"},
    };
    for (const auto& [name, text] : texts)
        EXPECT_EQ(D.Text(QString::fromLatin1(name)), QString::fromUtf8(text)) << name;

    // This order is the order of the Enabled lists below: three controls for a blank document, two
    // for a template, two for another file.
    const QStringList controls = {"btnSetupPaper",    "btnSetupTitle",         "btnOtherSettings", "cbbTemplateFiles",
                                  "btnSetDefaultTemplate", "ledAnotherFile", "btnBrowse"};
    // Each choice enables its own group and disables the other two. No template files exist in
    // this test, and the template controls are enabled all the same.
    const struct
    {
        const char* Radio;
        QList<bool> Enabled;
    } states[] = {
        {"rbBlank", {true, true, true, false, false, false, false}},
        {"rbTemplate", {false, false, false, true, true, false, false}},
        {"rbAnotherFile", {false, false, false, false, false, true, true}},
    };
    for (const auto& s : states)
    {
        D.SetChecked(QString::fromLatin1(s.Radio), true);
        QList<bool> enabled;
        for (const QString& c : controls)
            enabled << D.IsEnabled(c);
        EXPECT_EQ(enabled, s.Enabled) << s.Radio;
    }

    // "其他设置…": one message of eight lines.
    D.SetChecked(QStringLiteral("rbBlank"), true);
    // The loop above ended on the other-file choice, which disables this button, so the blank
    // choice has to be restored before the click.
    D.Click(QStringLiteral("btnOtherSettings"));
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_EQ(Messages[0].split(QStringLiteral("\r\n")),
              QStringList({"在“编辑”菜单当中，可以进行全面的设置，比如：", "* 页面大小", "* 音符字体", "* 文本字体",
                           "* 音符间距(水平定位)", "* 行距(垂直定位)", "* 弧线参数", "* 和弦参数"}));
}

// The default template is selected when it is in the folder; with the flag it makes the
// template the choice.
TEST_F(PaperAndNewFileDialogsTest, TemplateChoicePreselectedWithADefaultTemplate)
{
    MakeTemplates({QStringLiteral("古筝"), QStringLiteral("手机竖屏")});
    struct TrecCase
    {
        const char* Name;
        QString Default;
        bool bPrefer;
        int Choice;
        QString Shown;
    };
    // The flag affects the choice alone: without it the default is still selected in the list, but
    // blank stays chosen. A default missing from the folder gives an empty selection, not the
    // first entry, and the choice falls back to blank even with the flag.
    const TrecCase cases[] = {
        {"default in the folder", QStringLiteral("手机竖屏"), true, 1, QStringLiteral("手机竖屏")},
        {"default not preferred", QStringLiteral("手机竖屏"), false, 0, QStringLiteral("手机竖屏")},
        {"default gone", QStringLiteral("旧模板"), true, 0, QString()},
        {"no default", QString(), true, 0, QString()},
    };
    for (const TrecCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // Has to be set before the form is built and filled, since the default is taken from the
        // current options.
        ApplicationOptions_Current().General.DefaultTemplate = c.Default;
        TrecZvk4FormInfo_NewFile info;
        info.SetToDefault();
        TZvk4FormNewFile form(nullptr, c.bPrefer);
        Fill(form, info);
        EXPECT_EQ(form.cbbTemplateFiles->count(), 2);
        EXPECT_EQ(form.cbbTemplateFiles->currentText(), c.Shown);
        TrecZvk4FormInfo_NewFile back;
        form.GetInfoFromHMI(back);
        EXPECT_EQ(back.Choice, c.Choice);
        // The list shows bare names, but the record receives the full file name. It is filled in
        // even when the choice is blank, and is empty when nothing is selected.
        EXPECT_EQ(back.Template_FileName, c.Shown.isEmpty() ? QString() : GetTemplateFileName(c.Shown));
    }
}

// OK refuses a chosen source that does not exist and keeps the dialog open.
TEST_F(PaperAndNewFileDialogsTest, OkRefusesAMissingSource)
{
    MakeTemplates({QStringLiteral("合唱")});
    const QString other = FDir.filePath(QStringLiteral("song.zvkabc"));
    QFile f(other);
    // An empty file will do, because OK asks whether the source exists and not what it contains.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    ApplicationOptions_Current().General.DefaultTemplate = QStringLiteral("合唱");
    struct TrecCase
    {
        const char* Name;
        QString Radio;
        QString File;      // typed into the other-file edit
        bool bRemoveTemplate;
        bool bAccepted;
    };
    const TrecCase cases[] = {
        {"template there", QStringLiteral("rbTemplate"), QString(), false, true},
        {"template removed meanwhile", QStringLiteral("rbTemplate"), QString(), true, false},
        {"other file missing", QStringLiteral("rbAnotherFile"), FDir.filePath(QStringLiteral("none.zvkabc")), false,
         false},
        {"other file empty", QStringLiteral("rbAnotherFile"), QString(), false, false},
        {"other file there", QStringLiteral("rbAnotherFile"), other, false, true},
        {"blank", QStringLiteral("rbBlank"), QString(), true, true},
    };
    for (const TrecCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // An earlier case may have deleted the template, so it is put back before each dialog
        // opens.
        MakeTemplates({QStringLiteral("合唱")});
        Messages.clear();
        TrecZvk4FormInfo_NewFile info;
        info.SetToDefault();
        const bool bResult = RunDialog([&] { return ExecuteNewFile(info, true); },
                                       [&](TDialogDriver& D)
                                       {
                                           D.SetChecked(c.Radio, true);
                                           if (!c.File.isEmpty())
                                               D.SetText(QStringLiteral("ledAnotherFile"), c.File);
                                           // Deleted while the dialog is open, so the list still
                                           // offers the name and OK has to look at the disk. The
                                           // "blank" row deletes it too, to show that a source
                                           // which was not chosen does not block OK.
                                           if (c.bRemoveTemplate)
                                               QFile::remove(GetTemplateFileName(QStringLiteral("合唱")));
                                           D.PressEnter();
                                           if (D.IsOpen())
                                               D.PressEsc();
                                       });
        EXPECT_EQ(bResult, c.bAccepted);
        EXPECT_EQ(Messages, c.bAccepted ? QStringList() : QStringList{cMissing});
        if (bResult && c.Radio == QStringLiteral("rbAnotherFile"))
        {
            EXPECT_EQ(info.Another_FileName, other);
        }
        if (!bResult)
        {
            // The radio button had been moved to another choice, so 0 shows that a cancelled
            // dialog did not write to the caller's record.
            EXPECT_EQ(info.Choice, 0);
        }
    }
}

// "…" asks the host's open dialog; the default-template button saves the options file; the
// paper and title buttons edit the dialog's copies.
TEST_F(PaperAndNewFileDialogsTest, NewFileButtons)
{
    MakeTemplates({QStringLiteral("古筝"), QStringLiteral("合唱")});
    TZvk4FormNewFile form;
    TrecZvk4FormInfo_NewFile info;
    info.SetToDefault();
    Fill(form, info);
    TDialogDriver D(&form);

    D.SetChecked(QStringLiteral("rbAnotherFile"), true);
    // The button puts the answer into the edit without asking whether the file exists. That check
    // belongs to OK.
    Host.OpenFileAnswer = QStringLiteral("/tmp/歌.zvkabc");
    D.Click(QStringLiteral("btnBrowse"));
    EXPECT_EQ(Host.OpenFileDialogs, 1);
    EXPECT_EQ(D.Text(QStringLiteral("ledAnotherFile")), Host.OpenFileAnswer);
    // An empty answer stands for a cancelled open dialog, after which the edit must keep the
    // earlier path.
    Host.OpenFileAnswer.clear();
    D.Click(QStringLiteral("btnBrowse"));
    EXPECT_EQ(D.Text(QStringLiteral("ledAnotherFile")), QStringLiteral("/tmp/歌.zvkabc"));

    D.SetChecked(QStringLiteral("rbTemplate"), true);
    D.SetIndex(QStringLiteral("cbbTemplateFiles"), form.cbbTemplateFiles->findText(QStringLiteral("古筝")));
    D.Click(QStringLiteral("btnSetDefaultTemplate"));
    // Loaded into a separate record, so the check proves that the file was written and not just
    // that the options in memory changed.
    TrecZvk4ApplicationOptions saved;
    ASSERT_TRUE(saved.LoadFromFile());
    EXPECT_EQ(saved.General.DefaultTemplate, QStringLiteral("古筝"));

    // The page set-up on the blank paper, its immediate buttons off: OK keeps its paper,
    // Cancel the one before.
    D.SetChecked(QStringLiteral("rbBlank"), true);
    bool bImmediate = true;
    // The click opens the page set-up from within the new-document form, and P drives that inner
    // dialog. The lambda itself returns true, so whether OK or Cancel took effect is read from the
    // form's record further down.
    EXPECT_TRUE(RunDialog([&] { D.Click(QStringLiteral("btnSetupPaper")); return true; },
                          [&](TDialogDriver& P)
                          {
                              bImmediate = P.IsEnabled(QStringLiteral("gbImmediate"));
                              P.SetIndex(QStringLiteral("rdgPaperType"), 1);
                              P.PressEnter();
                          }));
    EXPECT_FALSE(bImmediate);
    RunDialog([&] { D.Click(QStringLiteral("btnSetupPaper")); return true; },
              [&](TDialogDriver& P)
              {
                  // Index 1 shows that the B5 accepted before was kept and handed to the dialog
                  // again. A3 is then picked and cancelled, so the record below must still hold
                  // 176 x 250.
                  EXPECT_EQ(P.Index(QStringLiteral("rdgPaperType")), 1);
                  P.SetIndex(QStringLiteral("rdgPaperType"), 2);
                  P.PressEsc();
              });
    TrecZvk4FormInfo_NewFile back;
    form.GetInfoFromHMI(back);
    EXPECT_EQ(back.Blank_PaperSetup.Value.Width, 176.0f);
    EXPECT_EQ(back.Blank_PaperSetup.Value.Height, 250.0f);
    EXPECT_FALSE(back.bTitleChanged);
    // Accepting the paper here changes the new-document form's copy and does not touch the host's
    // document.
    EXPECT_TRUE(Host.SetupPaperCalls.isEmpty());

    // The title editor opens in insert mode on the copy; its delete resets the title.
    const QString title = QStringLiteral("TZvk4FormEditTitleBlock");
    // Starts with a value other than the expected one, so the check for setAdd fails if the answer
    // below is not called.
    TZvk4SymbolEditType seenType = setChange;
    // The seam runs this answer in place of the title editor. Returning true counts as OK, so the
    // edited record goes back to the form.
    TZvk4DialogSeam::SetAnswer<TrecZvk4FormInfo_EditTitleBlock>(title,
                                                               [&](TrecZvk4FormInfo_EditTitleBlock& I)
                                                               {
                                                                   seenType = I.EditType;
                                                                   I.Value.SetText(tbitTitle, QStringLiteral("春天"));
                                                                   return true;
                                                               });
    D.Click(QStringLiteral("btnSetupTitle"));
    EXPECT_EQ(seenType, setAdd);
    form.GetInfoFromHMI(back);
    EXPECT_TRUE(back.bTitleChanged);
    EXPECT_EQ(back.Blank_TitleSetup.GetText(tbitTitle), QStringLiteral("春天"));
    TZvk4DialogSeam::SetAnswer<TrecZvk4FormInfo_EditTitleBlock>(title,
                                                               [&](TrecZvk4FormInfo_EditTitleBlock& I)
                                                               {
                                                                   // The text from the first round is already here, so
                                                                   // the form passes its own changed copy to the editor
                                                                   // and not a new title.
                                                                   EXPECT_EQ(I.Value.GetText(tbitTitle),
                                                                             QStringLiteral("春天"));
                                                                   // A removal is also returned with true. The form
                                                                   // then empties the title but still reports it as
                                                                   // changed, so a caller can tell a deleted title from
                                                                   // one that was not edited.
                                                                   I.EditType = setRemove;
                                                                   return true;
                                                               });
    D.Click(QStringLiteral("btnSetupTitle"));
    form.GetInfoFromHMI(back);
    EXPECT_TRUE(back.bTitleChanged);
    EXPECT_TRUE(back.Blank_TitleSetup.GetText(tbitTitle).isEmpty());
}
