// A highlighted brace stepped by the arrow keys and lengthened by Ctrl+arrow: one undo step each,
// the highlight kept on the brace.

#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"

#include "document/TQXABCSynRichEdit.h"
#include "document/ZvkABCSectionAttachments.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "model/TZvk4SimpleBuffer.h"
#include "ui/TQXScorePanel.h"

#include <gtest/gtest.h>

namespace
{

// Steps a brace with the arrow keys and changes its length with Ctrl+arrows, in the extend and the
// layout mode, then walks all the changes back. The window opens on a document with one brace, and
// every key acts on the highlight set at attach index 0. The text after each change is added to
// one list, which the undo loop at the end reads backwards, so a new step that changes the
// document must add its text there too.
class BraceKeysWindowTest : public TMainWindowFixture
{
protected:
    TFormZvk4Main* Open()
    {
        const QString file = WriteVoiceDoc(
            {QStringLiteral("1 2 3 4 | 5 6 7 1 | $"), QStringLiteral("3 4 5 6 | 1 2 3 4 |]")},
            QStringLiteral("braces.zvkabc"), {QStringLiteral("Brace@1,1(-2.00,-1.70) = ZhiKuoHao, Right, 20.0, []")});
        if (file.isEmpty())
            return nullptr;
        TFormZvk4Main* w = Create({file});
        w->FormActivate();
        return w;
    }

    // Asked for anew at each use, as every change compiles the document again; a pointer kept from
    // before a key may no longer be valid.
    static const TrecZvk4SectionItem_Attachments* Brace(TFormZvk4Main* w)
    {
        const TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
        return model ? model->Attachments_GetItemPtr_FromAttachmentsIndex(0) : nullptr;
    }
};

} // namespace

TEST_F(BraceKeysWindowTest, ArrowsStepAndCtrlArrowsLengthenTheHighlightedBrace)
{
    TFormZvk4Main* w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->Operation_SetEditMode(emExtend));
    ASSERT_NE(w->GetSimpleBuffer(), nullptr);
    ASSERT_TRUE(w->GetSimpleBuffer()->Attach_IsAttachBrace(0));
    TQXABCSynRichEdit* edit = w->ABCSynRichEdit();
    QStringList Texts{edit->GetLinesText()};
    const float Small = CoefToWorld_Y(0.2f);
    const float Large = CoefToWorld_Y(1.0f);

    struct TStep
    {
        int Key;
        Qt::KeyboardModifiers Modifiers;
        float X, Y, Length;
    };
    // Offsets and lengths are totals, not steps, so the order of rows matters. Up takes 0.1 from
    // the -1.70 of the file, and Shift+Left moves a whole 1.0 to -3.0.
    const TStep Steps[] = {
        {Qt::Key_Up, Qt::NoModifier, -2.0f, -1.8f, 20.0f},
        {Qt::Key_Left, Qt::ShiftModifier, -3.0f, -1.8f, 20.0f},
        // Ctrl+arrows move the bottom end by a fifth of a digit height, with Shift by a whole one.
        {Qt::Key_Down, Qt::ControlModifier, -3.0f, -1.8f, 20.0f + Small},
        {Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier, -3.0f, -1.8f, 20.0f + Small - Large},
    };
    TrecZvk4Highlight h0;
    h0.InitializeToAttach(0);
    w->SetHighlight(h0);
    for (const TStep& s : Steps)
    {
        SCOPED_TRACE(QStringLiteral("key %1 modifiers %2").arg(s.Key).arg(int(s.Modifiers)).toStdString());
        const int Compiles = w->CompileCount();
        Key(w, s.Key, s.Modifiers);
        // One key press may compile the document just once.
        EXPECT_EQ(w->CompileCount() - Compiles, 1);
        ASSERT_NE(Brace(w), nullptr);
        EXPECT_NEAR(Brace(w)->Header.OffsetCoef.X, s.X, 0.006f);
        EXPECT_NEAR(Brace(w)->Header.OffsetCoef.Y, s.Y, 0.006f);
        EXPECT_NEAR(Brace(w)->Brace.BracketLength, s.Length, 0.06f);
        EXPECT_EQ(w->GetSimpleBuffer()->Highlight_GetAttachIndex(), 0);
        Texts << edit->GetLinesText();
    }

    // Across a right-pointing brace the length steps do nothing.
    const int Compiles = w->CompileCount();
    Key(w, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(w->CompileCount(), Compiles);
    EXPECT_EQ(edit->GetLinesText(), Texts.last());

    // The layout mode's Ctrl+arrows step the length by half a unit.
    ASSERT_TRUE(w->Operation_SetEditMode(emLayout));
    // Set again after each change of mode, as the keys and the command need the brace highlighted.
    w->SetHighlight(h0);
    const float Before = Brace(w)->Brace.BracketLength;
    Key(w, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_NEAR(Brace(w)->Brace.BracketLength, Before + 0.5f, 0.06f);
    Texts << edit->GetLinesText();

    // The length steps by name only in extend mode.
    TrecZvk4KeyCommand command;
    command.Name = QStringLiteral("Operation_ResizeLineSymbol_Highlight");
    command.Args = {QStringLiteral("aticaLength_Vert_Enlarge_Large")};
    EXPECT_FALSE(w->RunKeyCommand(command));
    ASSERT_TRUE(w->Operation_SetEditMode(emExtend));
    w->SetHighlight(h0);
    EXPECT_TRUE(w->RunKeyCommand(command));
    // Before was read ahead of the layout step, so the sum holds that 0.5 as well as the large
    // step made here.
    EXPECT_NEAR(Brace(w)->Brace.BracketLength, Before + 0.5f + Large, 0.06f);
    Texts << edit->GetLinesText();

    // The list holds the opening text and six changes, seven entries, so the loop undoes six
    // times, from index 5 to 0. The key that did nothing added no entry and must have left no undo
    // step.
    for (int i = int(Texts.size()) - 2; i >= 0; --i)
    {
        w->Operation_Undo();
        EXPECT_EQ(edit->GetLinesText(), Texts.at(i));
    }
}
