// Bar numbers added and stepped by key in a window, each one undo step.

#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"

#include "document/TQXABCSynRichEdit.h"
#include "document/TrecZvk4HorzLocation.h"
#include "document/ZvkABCSectionAttachments.h"
#include "model/TZvk4SimpleBuffer.h"
#include "ui/TQXScorePanel.h"

#include <gtest/gtest.h>

// Drives the bar number commands of a real window and checks the text they leave in the editor. A
// test writes a one-voice document, opens it, places the caret or the highlight, and sends keys to
// the score panel or calls the operation directly. The section lines are then read back from the
// editor and compared with lines serialised from an item built in the test. Whole-text snapshots
// taken before the edits show whether undo returns exactly to the start and whether a refused
// command left the text alone.
inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace
{

class AttachContentWindowTest : public TMainWindowFixture
{
protected:
    // Returns null when the document could not be written, so callers assert on the result before
    // using it.
    TFormZvk4Main* OpenVoice(const QString& AVoice)
    {
        const QString file = WriteVoiceDoc({AVoice}, QStringLiteral("tune.zvkabc"));
        if (file.isEmpty())
            return nullptr;
        TFormZvk4Main* w = Create({file});
        w->FormActivate();
        return w;
    }

    // The lines of the ".Attachments" section, without blank ones; empty without the section.
    static QStringList AttachmentLines(TFormZvk4Main* w)
    {
        QStringList lines = w->ABCSynRichEdit()->GetLinesText().split(QLatin1Char('\r'));
        // The header must match a whole line. With no such line indexOf gives -1 and the result is
        // empty, the same as for a section without items.
        const int at = int(lines.indexOf(QStringLiteral(".Attachments")));
        if (at < 0)
            return {};
        QStringList result;
        for (const QString& line : lines.mid(at + 1))
        {
            // A leading dot marks the next section's header, which ends this one.
            if (line.startsWith(QLatin1Char('.')))
                break;
            if (!line.isEmpty())
                result << line;
        }
        return result;
    }

    // Builds the expected line with the same ToABCText the items use, so a comparison checks
    // measure, offset and number but not the text format itself. AMeasure counts from 0 while
    // ANumber is the number shown: (1, 2) is the second measure, numbered 2.
    static QString BarNumberLine(int AMeasure, int ANumber)
    {
        TrecZvk4SectionItem_Attachments item;
        // The defaults go in first, so that the header and text set below are not overwritten by
        // them.
        item.SetToDefaultForText();
        TrecZvk4HorzLocation location;
        location.InitializeToAbsLocate_BarlineAndNote(AMeasure, 0);
        item.Header.InitializeToText(location);
        // Has to equal the offset the command gives a new bar number, since lines are compared as
        // whole strings.
        item.Header.OffsetCoef = TGPPointF(0.0f, -2.0f);
        item.Text.InitializeToBarNumber_FromBarNumber(ANumber, 1, {});
        return item.ToABCText();
    }
};

} // namespace

TEST_F(AttachContentWindowTest, CtrlShiftBNumbersTheCaretsMeasureAndUndoRestoresTheText)
{
    //                                 0 1 2 3 4 5 6 7 8
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 | 3 4 | 5 6 |"));
    ASSERT_NE(w, nullptr);
    TQXABCSynRichEdit* edit = w->ABCSynRichEdit();
    // Index 4 is the note "4", the second note of the second measure.
    w->SetCaretPosFromBasicIndex(4, true);
    const QString before = edit->GetLinesText();
    PressKey(w->ScorePanel(), Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(AttachmentLines(w), QStringList({BarNumberLine(1, 2)}));
    const TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
    ASSERT_EQ(model->Attachments_GetCount(), 1);
    const int number = model->Attachments_GetAttachIndexFromAttachmentsIndex(0);
    // The number hangs on index 3, the measure's first note, although the caret stood at index 4.
    EXPECT_EQ(model->Attach_GetBasicIndex(number), 3);

    // The next measure continues the numbering.
    w->SetCaretPosFromBasicIndex(7, true);
    PressKey(w->ScorePanel(), Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(AttachmentLines(w), QStringList({BarNumberLine(1, 2), BarNumberLine(2, 3)}));

    // Two numbers were added, so two undos must reach the text from before the first.
    PressKey(w->ScorePanel(), Qt::Key_Z, Qt::ControlModifier);
    PressKey(w->ScorePanel(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edit->GetLinesText(), before);

    // A selection is no caret.
    w->SetSelectionFromBasicIndexRange(TQXRange::Create2(0, 3));
    PressKey(w->ScorePanel(), Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(edit->GetLinesText(), before);
    EXPECT_FALSE(Messages.isEmpty());
}

TEST_F(AttachContentWindowTest, PageKeysStepTheHighlightedBarNumber)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 | 3 4 | 5 6 |"));
    ASSERT_NE(w, nullptr);
    TQXABCSynRichEdit* edit = w->ABCSynRichEdit();
    w->SetCaretPosFromBasicIndex(4, true);
    ASSERT_TRUE(w->Operation_AddBarNumber_Caret());
    // Taken after the add, so the undos below should stop at the text numbered 2 and not go back
    // to the bare voice.
    const QString numbered = edit->GetLinesText();

    // Stepping needs the extend mode and the highlighted text.
    const int number = w->GetSimpleBuffer()->Attachments_GetAttachIndexFromAttachmentsIndex(0);
    // Still in standard mode with nothing highlighted by the test, so the step is refused.
    EXPECT_FALSE(w->Operation_ChangeAttachText_BarNumber_Highlight(false));
    ASSERT_TRUE(w->Operation_SetEditMode(emExtend));
    TrecZvk4Highlight highlight;
    highlight.InitializeToAttach(number);
    w->SetHighlight(highlight);
    // PgDn steps the number up, PgUp down.
    PressKey(w->ScorePanel(), Qt::Key_PageDown);
    EXPECT_EQ(AttachmentLines(w), QStringList({BarNumberLine(1, 3)}));
    PressKey(w->ScorePanel(), Qt::Key_PageUp);
    // From 3, two steps down pass 2 and end at 1.
    PressKey(w->ScorePanel(), Qt::Key_PageUp);
    EXPECT_EQ(AttachmentLines(w), QStringList({BarNumberLine(1, 1)}));
    // The highlight stays on the text; other kinds' steps leave it alone.
    EXPECT_EQ(w->GetSimpleBuffer()->Highlight_GetAttachIndex(), number);
    EXPECT_FALSE(w->Operation_ChangeAttachText_ChordName_Highlight(false));
    EXPECT_FALSE(w->Operation_EditAttachExtend_ChangeFirstChar(false, false));
    // One undo for each of the three page keys. Had a refused command above recorded a step of its
    // own, three undos would not get back to the numbered text.
    for (int i = 0; i < 3; ++i)
        PressKey(w->ScorePanel(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edit->GetLinesText(), numbered);

    // The wave line needs a highlighted note (it is added in the editing tests: texts here
    // are measured in fonts this machine may lack).
    highlight.Clear();
    w->SetHighlight(highlight);
    EXPECT_FALSE(w->Operation_AddVertWaveline_Highlight());
    EXPECT_EQ(edit->GetLinesText(), numbered);
    EXPECT_FALSE(Messages.isEmpty());

    // Every one of these commands is bound for the key tables.
    const QStringList unbound = TFormZvk4Main::KeyCommands_Unbound();
    for (const char* name :
         {"Operation_AddVertWaveline_Highlight", "Operation_AddBarNumber_Caret", "Operation_EditAttachExtend_ChangeFirstChar",
          "Operation_ChangeAttachText_BarNumber_Highlight", "Operation_ChangeAttachText_ChordName_Highlight",
          "Operation_ChangeAttachText_NormalText_ChangeFirstChar", "Operation_ChangeAttachText_NoteWithCircle_Highlight",
          "Operation_ChangeAttachText_PureNote_Highlight", "Operation_ChangeAttachText_Chord_SingleNote_Highlight",
          "Operation_AddAttachArc_CaretOrSelection", "Operation_AddAttachArc_Highlight",
          "Operation_AddAttachFangZi_New_FromCaretOrSelection_Auto", "Operation_AddAttachFangZi_New_FromHighlight_Auto",
          "Operation_AddAttachOften_HuanQi_Caret"})
    {
        // Commands are looked up by name as strings, so renaming one means changing this list too.
        // This check is needed beside the next one: a misspelt name would be missing from the
        // unbound list as well and pass there unnoticed.
        EXPECT_TRUE(TFormZvk4Main::KeyCommands_All().contains(QString::fromLatin1(name))) << name;
        EXPECT_FALSE(unbound.contains(QString::fromLatin1(name))) << name;
    }
}
