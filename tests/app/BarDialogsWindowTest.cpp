// The barline, time-signature and parenthesis insert commands with their real dialogs worked by
// the driver: what each writes, one undo step back to the same bytes, and Cancel changing
// neither the text nor the undo ring.

#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/support/DialogDriver.h"

#include "dialogs/TZvk4FormEditBarline.h"
#include "document/TQXABCSynRichEdit.h"
#include "document/TZvk4UndoRedoBuffer.h"
#include "model/TZvk4SimpleBuffer.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

// Adds the caret helper to the shared window fixture. The single test below runs its table of
// insert commands twice per entry, first cancelled and then confirmed, on a fresh window for each
// entry.
class BarDialogsWindowTest : public TMainWindowFixture
{
protected:
    // An empty selection serves as the caret, with true choosing the right side of the symbol. A
    // symbol inserted there takes the next index: after 6 it becomes 7.
    static void CaretRightOf(TFormZvk4Main* w, int ABasicIndex)
    {
        TrecZvk4Selection s;
        s.InitializeToEmpty(ABasicIndex, true);
        w->SetSelection(s);
    }
};

// The command is stored as a function so that the three different dialogs go through the same
// steps; Group and Item name the one choice made in each.
struct TCase
{
    const char* Name;
    std::function<bool(TFormZvk4Main*)> Command;
    const char* Group; // the radio group worked
    int Item;
    const char* Written; // the voice after OK
    int Dots;            // of the repeat sign over the new barline; 0: none
};

// Finds the button by its caption, so the table survives a new order of the choices. An unknown
// caption gives -1, not an error.
int BarlineButton(const char* ACaption)
{
    return int(EditBarline_Choices().indexOf(QString::fromUtf8(ACaption)));
}

} // namespace

TEST_F(BarDialogsWindowTest, EachDialogWritesOneUndoStepAndCancelWritesNothing)
{
    const auto barline = [](TFormZvk4Main* w) { return w->Operation_InsertBarline_WithDialog(); };
    const auto meter = [](TFormZvk4Main* w) { return w->Operation_InsertMeter_WithDialog(); };
    const auto marker = [](TFormZvk4Main* w) { return w->Operation_InsertAccompMarker_WithDialog(); };
    const TCase Cases[] = {
        {"repeat end", barline, "rgBarline", BarlineButton("反复-结束"), "1 2 3 4 | 5 6 :| 7 1 $", 0},
        {"four-dot end repeat", barline, "rgBarline", BarlineButton("4点反复-结束"), "1 2 3 4 | 5 6 :|{C:0,None} 7 1 $", 4},
        {"3/4", meter, "rgMeters", 6, "1 2 3 4 | 5 6 3/4 7 1 $", 0},
        {"opening parenthesis", marker, "rgType", 0, "1 2 3 4 | 5 6 ( 7 1 $", 0},
        {"closing parenthesis", marker, "rgType", 1, "1 2 3 4 | 5 6 ) 7 1 $", 0},
    };
    // The caret stands after the second note of the second measure, so the new symbol lands
    // between "6" and "7" in the expected voice.
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 3 4 | 5 6 7 1 $"));
        ASSERT_NE(w, nullptr);
        TQXABCSynRichEdit* edit = w->ABCSynRichEdit();
        CaretRightOf(w, 6);
        const QString before = edit->GetLinesText();
        const int steps = w->UndoRedoBuffer()->Count();
        const bool bCanRedo = w->UndoRedoBuffer()->CanRedo();
        const QString group = QString::fromLatin1(c.Group);

        // Cancel after choosing: nothing written, the ring as it was.
        EXPECT_FALSE(RunDialog([&] { return c.Command(w); },
                               [&](TDialogDriver& d)
                               {
                                   d.SetIndex(group, c.Item);
                                   d.PressEsc();
                               }));
        EXPECT_EQ(edit->GetLinesText(), before);
        EXPECT_EQ(w->UndoRedoBuffer()->Count(), steps);
        EXPECT_EQ(w->UndoRedoBuffer()->CanRedo(), bCanRedo);

        EXPECT_TRUE(RunDialog([&] { return c.Command(w); },
                              [&](TDialogDriver& d)
                              {
                                  EXPECT_TRUE(d.Caption().startsWith(QStringLiteral("插入")));
                                  d.SetIndex(group, c.Item);
                                  d.PressEnter();
                              }));
        EXPECT_EQ(Voice(w), QString::fromUtf8(c.Written));
        // The start values are the opposite of what a four-dot end repeat should report, so a call
        // that left them unset would fail the checks. For the other entries the call must return
        // false.
        bool bStart = true;
        int Dots = 0;
        int Glyph = -1;
        EXPECT_EQ(w->GetSimpleBuffer()->Basic_WithMultiDotsRepeat(7, bStart, Dots, Glyph), c.Dots > 0);
        if (c.Dots > 0)
        {
            EXPECT_FALSE(bStart);
            EXPECT_EQ(Dots, c.Dots);
        }
        EXPECT_EQ(w->UndoRedoBuffer()->Count(), steps + 1);
        w->Operation_Undo();
        EXPECT_EQ(edit->GetLinesText(), before);
        // Closes this entry's window before the next is opened; w and edit are not used after
        // this.
        Windows.clear();
    }
}
