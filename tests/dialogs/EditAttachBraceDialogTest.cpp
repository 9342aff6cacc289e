// The system brace dialog driven as a user works it on the first system of 欢乐颂 (two parts
// under one straight bracket): filling and reading back, the number checks and arrow limits,
// the hidden styles, the in-place preview and the parts spanned turned back into geometry.

#include "dialogs/TZvk4FormEditAttachBrace.h"
#include "document/TrecZvk4ABCTextReplaceItem.h"
#include "document/ZvkABCDocumentText.h"
#include "document/ZvkABCSectionAttachments.h"
#include "document/ZvkRichEditOps.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "model/TZvk4SimpleBuffer.h"
#include "symbols/TZvk4Symbol.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/FakeDialogHost.h"
#include "tests/support/LaidOutScore.h"
#include "ui/TQXImageBox.h"
#include "ui/TQXRadioGroup.h"
#include "ui/TZvk4DialogSeam.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

// Gives an empty string when the file can't be opened. Line breaks are normalised so that the text
// can later be compared directly with what the editor returns.
QString DemoText()
{
    QFile f(QStringLiteral(SOVERSE_SOURCE_DIR "/resources/demo/欢乐颂.zvkabc"));
    return f.open(QIODevice::ReadOnly) ? ABC_NormalizeLineBreaks(ABC_DecodeFileBytes(f.readAll())) : QString();
}

// Each test gets its own laid-out score, the index and record of the brace to edit, and a host
// that hands the model to the dialog and records redraw requests. Message boxes are diverted into
// Messages, so a refused entry can be checked without anyone closing a box.
class EditAttachBraceDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TZvk4DialogSeam::ClearAll();
        ApplicationOptions_Current().SetToDefault();
        // The hook captures this fixture, so TearDown has to remove it before the object goes
        // away.
        TQXMyUtilsWindows::MessageHook = [this](const QString& AText) { Messages << AText; };
        // A fatal failure in SetUp keeps the test body from running, so the tests may use the
        // model, Brace and Item without checking them again.
        ASSERT_NE(Score.Model(), nullptr);
        Host.Model = Score.Model();
        TZvk4SimpleBuffer* m = Score.Model();
        // Looks for the brace attached at the lowest basic index, which is the one on the first
        // system. The first brace found is taken because Brace is still -1; later ones must lie
        // strictly earlier to replace it.
        for (int a = 0; a < m->Attach_GetCount(); ++a)
            if (m->Attach_IsAttachBrace(a) &&
                (Brace < 0 || m->Attach_GetBasicIndex(a) < m->Attach_GetBasicIndex(Brace)))
                Brace = a;
        ASSERT_GE(Brace, 0);
        // Points into the model that Score owns, and so is valid as long as Score is. The tests
        // use it as the unchanged original.
        Item = m->Attachments_GetItemPtr_FromAttachIndex(Brace);
        ASSERT_NE(Item, nullptr);
        ASSERT_TRUE(Item->IsBrace());
    }
    void TearDown() override { TQXMyUtilsWindows::MessageHook = nullptr; }

    // The record as the main window fills it to change the brace.
    TrecZvk4FormInfo_EditAttachments ChangeRecord() const
    {
        TrecZvk4FormInfo_EditAttachments info;
        info.EditType = setChange;
        // A copy, so what the dialog writes into the record leaves Item untouched for comparison.
        info.Value = *Item;
        // Two kinds of index are in play: AttachTo counts basic symbols, while AttachIndexToChange
        // counts attachments.
        info.AttachTo = Score.Model()->Attach_GetBasicIndex(Brace);
        info.AttachIndexToChange = Brace;
        return info;
    }

    // Must stay declared before Score, whose initialiser reads it; members are built in
    // declaration order.
    const QString Text = DemoText();
    const TLaidOutScore Score{TLaidOutScore::TFromText{}, Text, 96.0f};
    TFakeDialogHost Host;
    // Remains -1 when the score has no brace, which SetUp reports as a failure.
    int Brace = -1;
    const TrecZvk4SectionItem_Attachments* Item = nullptr;
    QStringList Messages;
};

// Reads an edit box as a number. Text that isn't a number is recorded as a failure and gives 0, so
// the caller carries on; a fatal check could not be used in a function that returns a value.
double Number(TDialogDriver& d, const QString& AName)
{
    bool bOK = false;
    const double v = d.Text(AName).toDouble(&bOK);
    EXPECT_TRUE(bOK) << AName.toStdString() << " holds " << d.Text(AName).toStdString();
    return v;
}

// Counts exact matches of the colour without its alpha. Blended edge pixels don't match, so thin
// lines give fewer hits than they seem to cover.
int CountColour(const QImage& AImage, QRgb AColour)
{
    int n = 0;
    for (int y = 0; y < AImage.height(); ++y)
        for (int x = 0; x < AImage.width(); ++x)
            n += (AImage.pixel(x, y) & 0xFFFFFFu) == (AColour & 0xFFFFFFu);
    return n;
}

} // namespace

TEST_F(EditAttachBraceDialogTest, FillsFromTheBraceShowsItsPartsAndReadsBackWhatWasChanged)
{
    TrecZvk4FormInfo_EditAttachments info = ChangeRecord();
    // RunDialog takes two callbacks, one that opens the dialog and one that operates it while it
    // is open. The result is true when the dialog was left by OK or Remove and false after Esc or
    // Cancel.
    const bool bOK = RunDialog(
        [&] { return ExecuteEditAttachBrace(info, nullptr); },
        [&](TDialogDriver& d)
        {
            EXPECT_EQ(d.Caption(), QStringLiteral("修改连谱号"));
            // Positions are shown with two decimals, lengths with one, so the expected texts are
            // formatted the same way.
            EXPECT_EQ(d.Text(QStringLiteral("ledPosX")), QString::number(double(Item->Header.OffsetCoef.X), 'f', 2));
            EXPECT_EQ(d.Text(QStringLiteral("ledPosY")), QString::number(double(Item->Header.OffsetCoef.Y), 'f', 2));
            EXPECT_EQ(d.Text(QStringLiteral("ledLength")), QString::number(double(Item->Brace.BracketLength), 'f', 1));
            EXPECT_EQ(d.Text(QStringLiteral("ledExtraLine")), QStringLiteral("0.0"));
            EXPECT_EQ(d.Index(QStringLiteral("rgStyle")), 0);
            EXPECT_FALSE(d.Find<QCheckBox>(QStringLiteral("cbHide"))->isChecked());
            // Index 0 is left and 1 is right; choosing 0 further down is read back as abdLeft.
            EXPECT_EQ(d.Index(QStringLiteral("rgDirection")), 1);
            // The preview counted the parts under the bracket.
            EXPECT_EQ(d.Text(QStringLiteral("seTotalParts")), QStringLiteral("2"));
            EXPECT_EQ(d.Text(QStringLiteral("seExtraLineParts")), QStringLiteral("0"));

            d.SetIndex(QStringLiteral("rgDirection"), 0);
            d.SetChecked(QStringLiteral("cbOcupy"), true);
            d.SetText(QStringLiteral("ledPosX"), QStringLiteral("-3.5"));
            d.SetIndex(QStringLiteral("ColorBox"), 2);
            d.PressEnter();
        });
    ASSERT_TRUE(bOK);
    EXPECT_EQ(info.EditType, setChange);
    EXPECT_FLOAT_EQ(info.Value.Header.OffsetCoef.X, -3.5f);
    // Y was not edited, and must come back equal up to float rounding although its box shows two
    // decimals.
    EXPECT_FLOAT_EQ(info.Value.Header.OffsetCoef.Y, Item->Header.OffsetCoef.Y);
    EXPECT_EQ(info.Value.Brace.Direction, abdLeft);
    // The single check box stands for a set of sides: ticking it yields left and right but not up.
    EXPECT_TRUE(info.Value.Brace.Ocupy.Contains(atotLeft));
    EXPECT_TRUE(info.Value.Brace.Ocupy.Contains(atotRight));
    EXPECT_FALSE(info.Value.Brace.Ocupy.Contains(atotUp));
    // Picking an entry in the colour box also turns automatic colour off.
    EXPECT_FALSE(info.Value.Brace.bAutoColor);
    EXPECT_EQ(info.Value.Brace.Style, absZhiKuoHao);
    EXPECT_FLOAT_EQ(info.Value.Brace.BracketLength, Item->Brace.BracketLength);
    // Fields the dialog has no control for stay as they were.
    EXPECT_EQ(info.Value.Header.HorzLocation.ToABCText(), Item->Header.HorzLocation.ToABCText());
    EXPECT_EQ(info.Value.Brace.ExtraOptions, Item->Brace.ExtraOptions);
    // After OK the dialog itself asks for no redraw, unlike when it is left by Esc or Cancel.
    EXPECT_TRUE(Host.Redraws.isEmpty());
}

TEST_F(EditAttachBraceDialogTest, PartsCountGivesTheSystemsBraceGeometryBack)
{
    TrecZvk4FormInfo_EditAttachments info = ChangeRecord();
    const bool bOK = RunDialog(
        [&] { return ExecuteEditAttachBrace(info, nullptr); },
        [&](TDialogDriver& d)
        {
            // Put the brace somewhere else, then ask for two parts without an extra line.
            d.SetText(QStringLiteral("ledPosY"), QStringLiteral("3.00"));
            d.SetText(QStringLiteral("ledLength"), QStringLiteral("12.0"));
            // The counts are set again even though they may already hold these values, so the
            // button's input doesn't depend on what the preview counted for the displaced brace.
            d.SetValue(QStringLiteral("seTotalParts"), 2);
            d.SetValue(QStringLiteral("seExtraLineParts"), 0);
            d.Click(QStringLiteral("btnUpdateFromParts"));
            // The original geometry serves as the expected result: computing from two parts has to
            // land where the score's own brace was.
            EXPECT_NEAR(Number(d, QStringLiteral("ledPosY")), Item->Header.OffsetCoef.Y, 0.01);
            EXPECT_NEAR(Number(d, QStringLiteral("ledLength")), Item->Brace.BracketLength, 0.01);
            EXPECT_NEAR(Number(d, QStringLiteral("ledExtraLine")), 0.0, 0.01);
            // After the update the counts must still agree with the geometry just written, so
            // parts to geometry and geometry to parts are inverse here.
            EXPECT_EQ(d.Text(QStringLiteral("seTotalParts")), QStringLiteral("2"));
            EXPECT_EQ(d.Text(QStringLiteral("seExtraLineParts")), QStringLiteral("0"));

            // One of the two under the extra line: the bracket shrinks by what the line gains,
            // and the preview counts the same parts again.
            const double fullLength = Number(d, QStringLiteral("ledLength"));
            // The total stays at two. One part moves from the bracket to the extra line, so one
            // length falls by more than 5 while the other rises from 0 to more than 5.
            d.SetValue(QStringLiteral("seExtraLineParts"), 1);
            d.Click(QStringLiteral("btnUpdateFromParts"));
            const double extra = Number(d, QStringLiteral("ledExtraLine"));
            EXPECT_GT(extra, 5.0);
            EXPECT_LT(Number(d, QStringLiteral("ledLength")), fullLength - 5.0);
            EXPECT_EQ(d.Text(QStringLiteral("seTotalParts")), QStringLiteral("2"));
            EXPECT_EQ(d.Text(QStringLiteral("seExtraLineParts")), QStringLiteral("1"));

            // More parts than the page holds: nothing changes.
            const QString length = d.Text(QStringLiteral("ledLength"));
            const QString posY = d.Text(QStringLiteral("ledPosY"));
            // 30 is the most the spin box accepts, so the value does reach the button and is
            // turned down for lack of parts, not by the box.
            d.SetValue(QStringLiteral("seTotalParts"), 30);
            d.Click(QStringLiteral("btnUpdateFromParts"));
            EXPECT_EQ(d.Text(QStringLiteral("ledLength")), length);
            EXPECT_EQ(d.Text(QStringLiteral("ledPosY")), posY);
            // OK after the refused request stores the last geometry that was computed, including
            // its extra line.
            d.PressEnter();
        });
    ASSERT_TRUE(bOK);
    EXPECT_GT(info.Value.Brace.Length_ExtraLine, 5.0f);
}

TEST_F(EditAttachBraceDialogTest, OkWritesTheBraceIntoTheTextAsOneUndoStepAndCancelWritesNothing)
{
    // The document has to outlive the editor wrapper that points to it, hence this order.
    QTextDocument doc;
    TQXRichEdit edit(&doc);
    ABC_RichEdit_SetText(edit, Text);
    // The replacement is computed from the score's text and applied to the editor's, so both must
    // be identical before positions in one can be used in the other.
    ASSERT_EQ(ABC_RichEdit_GetText(edit), Text);
    // Loading the text may itself be undoable; with the stacks emptied, an available undo can come
    // from the brace edit alone.
    doc.clearUndoRedoStacks();

    TrecZvk4FormInfo_EditAttachments info = ChangeRecord();
    EXPECT_FALSE(RunDialog([&] { return ExecuteEditAttachBrace(info, nullptr); },
                           [](TDialogDriver& d)
                           {
                               d.SetIndex(QStringLiteral("rgStyle"), 2);
                               d.PressEsc();
                           }));
    // Nothing to write after Cancel: the text and its undo stay as they were.
    EXPECT_EQ(ABC_RichEdit_GetText(edit), Text);
    EXPECT_FALSE(doc.isUndoAvailable());

    // The same record is used again after Cancel, with the same style choice, and this time
    // carries it through to the text.
    ASSERT_TRUE(RunDialog([&] { return ExecuteEditAttachBrace(info, nullptr); },
                          [](TDialogDriver& d)
                          {
                              d.SetIndex(QStringLiteral("rgStyle"), 2);
                              d.SetChecked(QStringLiteral("cbHide"), true);
                              d.SetText(QStringLiteral("ledExtraLine"), QStringLiteral("4.5"));
                              d.PressEnter();
                          }));
    TrecZvk4ABCTextReplaceItem replace;
    // The model works out which piece of text to replace and fills the item; the editor changes
    // when the item is applied below.
    ASSERT_TRUE(Score.Model()->CanEditAttachBrace(info.EditType, info.AttachTo, info.Value, Brace, replace));
    TZvk4ABCTextReplaceItems items{replace};
    ABC_RichEdit_ReplaceText(edit, items);
    const QString written = ABC_RichEdit_GetText(edit);
    EXPECT_NE(written, Text);
    // On failure the last 600 characters are printed to show what was written instead.
    EXPECT_TRUE(written.contains(QStringLiteral("HuaKuoHao2_Hide"))) << written.right(600).toStdString();

    // The new text builds a score whose brace is the hidden curly brace with its extra line.
    const TLaidOutScore rebuilt(TLaidOutScore::TFromText{}, written, 96.0f);
    ASSERT_NE(rebuilt.Model(), nullptr);
    // The old index still finds the brace because the edit replaces it where it stood and adds no
    // attachment.
    const TrecZvk4SectionItem_Attachments* now = rebuilt.Model()->Attachments_GetItemPtr_FromAttachIndex(Brace);
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->Brace.Style, absHuaKuoHao2_Hide);
    // The length has been through text and back, so a small tolerance is allowed.
    EXPECT_NEAR(now->Brace.Length_ExtraLine, 4.5f, 0.01f);

    // One undo has to restore the whole text and leave nothing more to undo, which shows that the
    // replacement was a single step.
    doc.undo();
    EXPECT_EQ(ABC_RichEdit_GetText(edit), Text);
    EXPECT_FALSE(doc.isUndoAvailable());
}

TEST_F(EditAttachBraceDialogTest, NumbersAreCheckedOnOkAndOnTheArrows)
{
    // The length must be above 4: 4 and 4.0 are refused, 4.5 is taken. An empty box and a decimal
    // comma count as illegal numbers. A negative extra line is accepted when typed, although the
    // arrows stop at zero.
    const struct
    {
        const char* Field;
        const char* Text;
        bool bAccepted;
    } Cases[] = {
        {"ledLength", "4", false},   {"ledLength", "4.0", false}, {"ledLength", "4.5", true},
        {"ledLength", "abc", false}, {"ledPosX", "x", false},     {"ledPosY", "", false},
        {"ledExtraLine", "1,5", false}, {"ledExtraLine", "-2", true},
    };
    for (const auto& c : Cases)
    {
        SCOPED_TRACE(std::string(c.Field) + " = " + c.Text);
        // The list belongs to the fixture and would otherwise carry messages from one case into
        // the next.
        Messages.clear();
        TrecZvk4FormInfo_EditAttachments info = ChangeRecord();
        const bool bOK = RunDialog(
            [&] { return ExecuteEditAttachBrace(info, nullptr); },
            [&](TDialogDriver& d)
            {
                d.SetText(QString::fromLatin1(c.Field), QString::fromUtf8(c.Text));
                // The position X arrow is used for every case, even when the bad text is in
                // another box, because an arrow checks all the number fields before it steps.
                d.Click(QStringLiteral("btnPosXUp"));
                d.PressEnter();
                // A refused OK leaves the dialog open, and it has to be closed here for RunDialog
                // to return. An accepted entry has already closed it.
                if (d.IsOpen())
                    d.PressEsc();
            });
        EXPECT_EQ(bOK, c.bAccepted);
        // A refused entry is refused by the arrow and by OK alike.
        EXPECT_EQ(Messages, c.bAccepted ? QStringList() : QStringList(2, QStringLiteral("存在非法数值！")));
        if (!c.bAccepted)
        {
            // Comparing the full text form shows that a refusal leaves no field half written.
            EXPECT_EQ(info.Value.ToABCText(), Item->ToABCText());
        }
    }
}

TEST_F(EditAttachBraceDialogTest, ArrowsStepTheirFieldsWithinTheirLimits)
{
    // Steps are 0.10 for X, 0.20 for Y and 0.5 for both lengths. The extra line stops at 0.0. The
    // length goes down from 5.5 to 5.0 but stays at 5.0 and at 4.5, so the down arrow stops
    // earlier than OK, which accepts 4.5.
    const struct
    {
        const char* Field;
        const char* Button;
        const char* Before;
        const char* After;
    } Cases[] = {
        {"ledPosX", "btnPosXUp", "-2.20", "-2.10"},
        {"ledPosX", "btnPosXDown", "0.00", "-0.10"},
        {"ledPosY", "btnPosYUp", "-2.18", "-1.98"},
        {"ledPosY", "btnPosYDown", "1.00", "0.80"},
        {"ledLength", "btnLengthUp", "4.5", "5.0"},
        {"ledLength", "btnLengthDown", "4.5", "4.5"},
        {"ledLength", "btnLengthDown", "5.5", "5.0"},
        {"ledLength", "btnLengthDown", "5.0", "5.0"},
        {"ledExtraLine", "btnExtraLineDown", "0.5", "0.0"},
        {"ledExtraLine", "btnExtraLineDown", "0.0", "0.0"},
        {"ledExtraLine", "btnExtraLineUp", "0.0", "0.5"},
    };
    TrecZvk4FormInfo_EditAttachments info = ChangeRecord();
    RunDialog(
        [&] { return ExecuteEditAttachBrace(info, nullptr); },
        [&](TDialogDriver& d)
        {
            // All cases share one open dialog. Each sets its own starting value, and the values
            // left in the other boxes are valid, which the arrows need in order to step.
            for (const auto& c : Cases)
            {
                SCOPED_TRACE(std::string(c.Button) + " from " + c.Before);
                d.SetText(QString::fromLatin1(c.Field), QString::fromLatin1(c.Before));
                d.Click(QString::fromLatin1(c.Button));
                EXPECT_EQ(d.Text(QString::fromLatin1(c.Field)), QString::fromLatin1(c.After));
            }
            d.PressEsc();
        });
    // Reaching a limit is silent: the value stays and no message appears.
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(EditAttachBraceDialogTest, HiddenStylesAreStoredAsTheirHiddenVariantAndShownAsTheVisibleOne)
{
    // In the order of the style buttons, so the loop index picks both the button and the hidden
    // style expected for it.
    const TZvk4AttachBraceStyle Stored[] = {absZhiKuoHao_Hide, absHuaKuoHao_Hide, absHuaKuoHao2_Hide,
                                            absHuaKuoHao3_Hide};
    for (int style = 0; style < 4; ++style)
    {
        SCOPED_TRACE(style);
        // A fresh record for each style, so no result depends on the style before it.
        TrecZvk4FormInfo_EditAttachments info = ChangeRecord();
        ASSERT_TRUE(RunDialog([&] { return ExecuteEditAttachBrace(info, nullptr); },
                              [&](TDialogDriver& d)
                              {
                                  d.SetIndex(QStringLiteral("rgStyle"), style);
                                  d.SetChecked(QStringLiteral("cbHide"), true);
                                  d.PressEnter();
                              }));
        EXPECT_EQ(info.Value.Brace.Style, Stored[style]);

        // Reopened: the visible style with "隐藏" ticked; unticking stores the visible style.
        ASSERT_TRUE(RunDialog([&] { return ExecuteEditAttachBrace(info, nullptr); },
                              [&](TDialogDriver& d)
                              {
                                  // A hidden style must select the button of its visible
                                  // counterpart, with the check box carrying the difference.
                                  EXPECT_EQ(d.Index(QStringLiteral("rgStyle")), style);
                                  EXPECT_TRUE(d.Find<QCheckBox>(QStringLiteral("cbHide"))->isChecked());
                                  EXPECT_TRUE(d.IsEnabled(QStringLiteral("ledExtraLine")));
                                  d.SetChecked(QStringLiteral("cbHide"), false);
                                  d.PressEnter();
                              }));
        // The visible styles have the values 0 to 3, the same as the button indexes, so the enum
        // can be compared with the loop counter.
        EXPECT_EQ(int(info.Value.Brace.Style), style);
    }
}

TEST_F(EditAttachBraceDialogTest, EditTypesCaptionsRemoveAndTheRedrawWithoutOk)
{
    // One row for each way of opening the dialog. Adding has nothing to remove yet, so the button
    // is disabled there.
    struct TCase
    {
        TZvk4SymbolEditType EditType;
        const char* Caption;
        bool bRemoveEnabled;
    };
    const TCase Cases[] = {
        {setAdd, "添加连谱号", false},
        {setChange, "修改连谱号", true},
        {setRemove, "删除连谱号", true},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Caption);
        TrecZvk4FormInfo_EditAttachments info = ChangeRecord();
        // Adding starts from default brace values instead of the existing brace, but still needs a
        // symbol to attach to.
        if (c.EditType == setAdd)
        {
            info.SetToDefaultForAddBrace();
            info.AttachTo = Score.Model()->Attach_GetBasicIndex(Brace);
        }
        info.EditType = c.EditType;
        // Taken after the record is complete, so it is what the dialog received and what must be
        // left after Esc.
        const QString before = info.Value.ToABCText();
        Host.Redraws.clear();
        EXPECT_FALSE(RunDialog([&] { return ExecuteEditAttachBrace(info, nullptr); },
                               [&](TDialogDriver& d)
                               {
                                   EXPECT_EQ(d.Caption(), QString::fromUtf8(c.Caption));
                                   EXPECT_EQ(d.IsEnabled(QStringLiteral("btnRemove")), c.bRemoveEnabled);
                                   // A changed length makes sure there is something to discard
                                   // when Esc is pressed.
                                   d.SetText(QStringLiteral("ledLength"), QStringLiteral("20.0"));
                                   d.PressEsc();
                               }));
        EXPECT_EQ(info.Value.ToABCText(), before);
        EXPECT_EQ(info.EditType, c.EditType);
        // Exactly one redraw for leaving without OK, whatever the edit type was.
        EXPECT_EQ(Host.Redraws.size(), 1);
    }

    // Cancel redraws too; Remove does not.
    TrecZvk4FormInfo_EditAttachments info = ChangeRecord();
    Host.Redraws.clear();
    EXPECT_FALSE(RunDialog([&] { return ExecuteEditAttachBrace(info, nullptr); },
                           [](TDialogDriver& d) { d.Click(QStringLiteral("btnCancel")); }));
    EXPECT_EQ(Host.Redraws.size(), 1);
    Host.Redraws.clear();
    EXPECT_TRUE(RunDialog([&] { return ExecuteEditAttachBrace(info, nullptr); },
                          [](TDialogDriver& d) { d.Click(QStringLiteral("btnRemove")); }));
    // The dialog was opened for a change, and Remove switches the type in the record. As the
    // result is true as for OK, the caller has to look at EditType to tell them apart.
    EXPECT_EQ(info.EditType, setRemove);
    EXPECT_TRUE(Host.Redraws.isEmpty());
}

TEST_F(EditAttachBraceDialogTest, ARecordOfAnotherKindIsNeitherFilledNorWritten)
{
    // Holds a text attachment where the dialog expects a brace. OK still succeeds, but the edits
    // made in the brace controls must not reach the record, as its fields belong to another kind.
    TrecZvk4FormInfo_EditAttachments info;
    info.SetToDefaultForAddText();
    info.AttachTo = Score.Model()->Attach_GetBasicIndex(Brace);
    const QString before = info.Value.ToABCText();
    ASSERT_TRUE(RunDialog([&] { return ExecuteEditAttachBrace(info, nullptr); },
                          [](TDialogDriver& d)
                          {
                              d.SetText(QStringLiteral("ledLength"), QStringLiteral("20.0"));
                              d.SetChecked(QStringLiteral("cbHide"), true);
                              d.PressEnter();
                          }));
    EXPECT_TRUE(info.Value.IsText());
    EXPECT_EQ(info.Value.ToABCText(), before);
}

TEST_F(EditAttachBraceDialogTest, PreviewDrawsTheBraceBlueInPlaceAndGivesTheScoreItsLookBack)
{
    // The dialog previews on this very model, so any colour or highlight it sets has to be undone
    // by the time it closes.
    TZvk4SimpleBuffer* m = Score.Model();
    struct TLook
    {
        TGPColor Color;
        bool bHighlighted;
    };
    // Takes a new snapshot on each call, basic symbols first and attachments after them, so equal
    // positions in two snapshots mean the same symbol.
    auto looks = [m]
    {
        std::vector<TLook> all;
        for (int i = 0; i < m->Basic_GetCount(); ++i)
            all.push_back({m->Basic_GetSymbol(i)->Color(), m->Basic_GetSymbol(i)->Highlighted()});
        for (int a = 0; a < m->Attach_GetCount(); ++a)
            all.push_back({m->Attach_GetSymbol(a)->Color(), m->Attach_GetSymbol(a)->Highlighted()});
        return all;
    };
    const std::vector<TLook> before = looks();

    TrecZvk4FormInfo_EditAttachments info = ChangeRecord();
    RunDialog(
        [&] { return ExecuteEditAttachBrace(info, nullptr); },
        [&](TDialogDriver& d)
        {
            auto* form = d.Form<TZvk4FormEditAttachBrace>();
            ASSERT_NE(form, nullptr);
            const QImage zoomed = form->imgPreview->Picture();
            // Blue marks the brace being edited; grey and black must be present too, so the brace
            // isn't drawn alone.
            EXPECT_GT(CountColour(zoomed, 0xFF0000FFu), 50);
            EXPECT_GT(CountColour(zoomed, 0xFF808080u), 50);
            EXPECT_GT(CountColour(zoomed, 0xFF000000u), 5);
            // The anchor sits at the centre a quarter down: the brace, left of it, reaches below.
            const QImage& p = zoomed;
            // Counts blue pixels left of the centre line and below the first quarter. The two are
            // counted separately, so a pixel may add to both, and some blue must be found on each
            // side.
            int blueLeft = 0;
            int blueBelow = 0;
            for (int y = 0; y < p.height(); ++y)
                for (int x = 0; x < p.width(); ++x)
                    if ((p.pixel(x, y) & 0xFFFFFFu) == 0x0000FFu)
                    {
                        blueLeft += x < p.width() / 2;
                        blueBelow += y > p.height() / 4;
                    }
            EXPECT_GT(blueLeft, 0);
            EXPECT_GT(blueBelow, 0);

            // Without zoom the same brace covers fewer pixels, so the blue count has to fall.
            d.SetChecked(QStringLiteral("cbZoomIn"), false);
            const QImage plain = form->imgPreview->Picture();
            EXPECT_NE(plain, zoomed);
            EXPECT_LT(CountColour(plain, 0xFF0000FFu), CountColour(zoomed, 0xFF0000FFu));

            // Switching hide on and off again must give the identical picture, which shows that
            // redrawing the preview leaves no trace of the state before. The style change after it
            // proves that the picture does follow the controls.
            d.SetChecked(QStringLiteral("cbHide"), true);
            d.SetChecked(QStringLiteral("cbHide"), false);
            EXPECT_EQ(form->imgPreview->Picture(), plain);
            d.SetIndex(QStringLiteral("rgStyle"), 1);
            EXPECT_NE(form->imgPreview->Picture(), plain);
            d.PressEsc();
        });

    const std::vector<TLook> after = looks();
    // Fatal, because the loop below reads both lists by one index.
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i)
    {
        EXPECT_EQ(after[i].Color, before[i].Color) << i;
        EXPECT_EQ(after[i].bHighlighted, before[i].bHighlighted) << i;
    }
}

TEST_F(EditAttachBraceDialogTest, TextsAreThoseOfTheDialog)
{
    TrecZvk4FormInfo_EditAttachments info = ChangeRecord();
    RunDialog(
        [&] { return ExecuteEditAttachBrace(info, nullptr); },
        [](TDialogDriver& d)
        {
            // A missing label gives an empty text, which shows up as a failed comparison instead
            // of a null pointer access.
            auto label = [&](const QString& AName)
            {
                auto* l = d.Find<QLabel>(AName);
                return l ? l->text() : QString();
            };
            // The group's title comes first, then its buttons in order, so one joined string
            // checks the wording and the sequence together.
            auto items = [&](const QString& AName)
            {
                QStringList texts;
                if (auto* g = d.Find<TQXRadioGroup>(AName))
                {
                    texts << g->title();
                    for (int i = 0; i < g->Count(); ++i)
                        texts << g->Button(i)->text();
                }
                return texts;
            };
            const struct
            {
                QString Actual;
                const char* Expected;
            } Texts[] = {
                {label(QStringLiteral("ledPosX_Label")), "位置X："},
                {label(QStringLiteral("ledPosY_Label")), "位置Y："},
                {label(QStringLiteral("ledLength_Label")), "长度(mm):"},
                {label(QStringLiteral("ledExtraLine_Label")), "出头(mm):"},
                {items(QStringLiteral("rgStyle")).join(QLatin1Char('|')), "类型|直括号|花括号|花括号2|花括号3"},
                {items(QStringLiteral("rgDirection")).join(QLatin1Char('|')), "方向|左|右"},
                {d.Text(QStringLiteral("cbHide")), "隐藏"},
                {d.Text(QStringLiteral("cbOcupy")), "占位"},
                {d.Find<QGroupBox>(QStringLiteral("gbColor"))->title(), "颜色"},
                {label(QStringLiteral("lblTotalParts")), "总声部数量："},
                {label(QStringLiteral("lblExtraLineParts")), "出头声部数量："},
                {d.Text(QStringLiteral("btnUpdateFromParts")), "根据声部数量更新长短位置"},
                {d.Text(QStringLiteral("btnPreview")), "预览"},
                {d.Text(QStringLiteral("cbZoomIn")), "放大"},
                {d.Text(QStringLiteral("cbAttachLine")), "辅助线"},
                {d.Find<QGroupBox>(QStringLiteral("gbTips"))->title(), "说明"},
                {d.Text(QStringLiteral("memTips")),
                 "连谱号是一种Attachments符号，并且还是一种线条符号：\n"
                 "\n"
                 "(1)在标准模式或扩展模式，双击连谱号将会弹出“修改连谱号”对话\n"
                 "框进行修改和删除。\n"
                 "\n"
                 "(2)在扩展模式，鼠标拖动中间部位可以移动位置，拖动两端可以调\n"
                 "整长短；按上下左右方向键可移动位置；按Delete键可删除； 还可\n"
                 "以复制粘贴。"},
                {d.Text(QStringLiteral("btnRemove")), "删除"},
                {d.Text(QStringLiteral("btnOK")), "确定"},
                {d.Text(QStringLiteral("btnCancel")), "取消"},
            };
            for (const auto& t : Texts)
                EXPECT_EQ(t.Actual, QString::fromUtf8(t.Expected));
            // Zoom and guide line start switched on, which is why the preview test finds the
            // zoomed picture first.
            EXPECT_TRUE(d.Find<QCheckBox>(QStringLiteral("cbZoomIn"))->isChecked());
            EXPECT_TRUE(d.Find<QCheckBox>(QStringLiteral("cbAttachLine"))->isChecked());
            EXPECT_TRUE(d.Find<QPlainTextEdit>(QStringLiteral("memTips"))->isReadOnly());
            auto* spinTotal = d.Find<QSpinBox>(QStringLiteral("seTotalParts"));
            auto* spinExtra = d.Find<QSpinBox>(QStringLiteral("seExtraLineParts"));
            // The bounds differ on purpose of use: a system has at least one part, while none need
            // lie under the extra line.
            EXPECT_EQ(spinTotal->minimum(), 1);
            EXPECT_EQ(spinTotal->maximum(), 30);
            EXPECT_EQ(spinExtra->minimum(), 0);
            EXPECT_EQ(spinExtra->maximum(), 9);
            d.PressEsc();
        });
}
