// Special arcs and voltas stepped from the keys of the extend mode and by name: one undo step
// each, the highlight kept on the attachment.

#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"

#include "document/TQXABCSynRichEdit.h"
#include "document/ZvkABCSectionAttachments.h"
#include "model/TZvk4SimpleBuffer.h"
#include "ui/TQXScorePanel.h"

#include <gtest/gtest.h>

namespace
{

class SpecialArcsWindowTest : public TMainWindowFixture
{
protected:
    TFormZvk4Main* Open()
    {
        const QString file = WriteVoiceDoc(
            {QStringLiteral("1 2 3 4 | 5 6 7 1 |]")}, QStringLiteral("special.zvkabc"),
            {QStringLiteral("Arc@1,1(0.00,-1.60) = Full,0,10.00,10.00,0,False,0,False,$FF000000,True"),
             QStringLiteral("FangZi@1,2(0.00,-2.89) = Full,30.00,1.,False,False,$FF000000,True")});
        if (file.isEmpty())
            return nullptr;
        TFormZvk4Main* w = Create({file});
        w->FormActivate();
        return w;
    }

    static void Highlight(TFormZvk4Main* w, int AAttachIndex)
    {
        TrecZvk4Highlight h;
        h.InitializeToAttach(AAttachIndex);
        w->SetHighlight(h);
    }

    static const TrecZvk4SectionItem_Attachments* Item(TFormZvk4Main* w, int AIndex)
    {
        const TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
        return model ? model->Attachments_GetItemPtr_FromAttachmentsIndex(AIndex) : nullptr;
    }
};

} // namespace

TEST_F(SpecialArcsWindowTest, ExtendModeKeysStepTheHighlightedArcAndVolta)
{
    TFormZvk4Main* w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->Operation_SetEditMode(emExtend));
    ASSERT_NE(w->GetSimpleBuffer(), nullptr);
    ASSERT_EQ(w->GetSimpleBuffer()->Attach_GetCount(), 2);
    ASSERT_TRUE(w->GetSimpleBuffer()->Attach_IsAttachArc(0));
    TQXABCSynRichEdit* edit = w->ABCSynRichEdit();
    QStringList Texts{edit->GetLinesText()};

    // Up moves the arc by its small step, the highlight stays on it.
    Highlight(w, 0);
    int Compiles = w->CompileCount();
    Key(w, Qt::Key_Up);
    EXPECT_EQ(w->CompileCount() - Compiles, 1);
    ASSERT_NE(Item(w, 0), nullptr);
    EXPECT_NEAR(Item(w, 0)->Header.OffsetCoef.Y, -1.7f, 0.006f);
    EXPECT_EQ(w->GetSimpleBuffer()->Highlight_GetAttachIndex(), 0);
    Texts << edit->GetLinesText();

    // A digit gives the arc its tuplet number.
    Key(w, Qt::Key_3);
    EXPECT_EQ(Item(w, 0)->Arc.TupletNumber, 3);
    EXPECT_EQ(w->GetSimpleBuffer()->Highlight_GetAttachIndex(), 0);
    Texts << edit->GetLinesText();

    // The volta moves by its own step.
    Highlight(w, 1);
    ASSERT_TRUE(w->GetSimpleBuffer()->Highlight_IsAttachFangZi());
    Key(w, Qt::Key_Down);
    ASSERT_NE(Item(w, 1), nullptr);
    EXPECT_NEAR(Item(w, 1)->Header.OffsetCoef.Y, -2.84f, 0.006f);
    Texts << edit->GetLinesText();

    // By name: the arc command refuses the volta, the volta command narrows it.
    Compiles = w->CompileCount();
    TrecZvk4KeyCommand command;
    command.Name = QStringLiteral("Operation_InlineEditAttachArc");
    command.Args = {QStringLiteral("aticaMoveUp_Small")};
    EXPECT_FALSE(w->RunKeyCommand(command));
    EXPECT_EQ(w->CompileCount(), Compiles);
    command.Name = QStringLiteral("Operation_InlineEditAttachFangZi");
    command.Args = {QStringLiteral("aticaSizeX_Narrow_Large")};
    EXPECT_TRUE(w->RunKeyCommand(command));
    EXPECT_NEAR(Item(w, 1)->FangZi.Length, 25.0f, 0.006f);
    Texts << edit->GetLinesText();

    // The tuplet number only in extend mode.
    Highlight(w, 0);
    ASSERT_TRUE(w->Operation_SetEditMode(emStandard));
    EXPECT_FALSE(w->Operation_SetAttachArcTuplet_Highlight(5));

    // Each applied step is one undo step.
    for (int i = int(Texts.size()) - 2; i >= 0; --i)
    {
        w->Operation_Undo();
        EXPECT_EQ(edit->GetLinesText(), Texts.at(i));
    }
}
