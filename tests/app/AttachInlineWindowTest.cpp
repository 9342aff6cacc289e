// The inline steps of a highlighted attachment run by name, as the key tables call them: one
// undo step each, the highlight kept on the attachment.

#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"

#include "app/IZvk4KeyCommandSink.h"
#include "document/TQXABCSynRichEdit.h"
#include "model/TZvk4SimpleBuffer.h"
#include "ui/TQXScorePanel.h"

#include <gtest/gtest.h>

inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace
{

class AttachInlineWindowTest : public TMainWindowFixture
{
protected:
    // A document of one line with the given ".Attachments" items.
    TFormZvk4Main* OpenWithAttachments(const QStringList& AItems)
    {
        const QString file = WriteVoiceDoc({QStringLiteral("1 2 3 4 | 5 6 7 1 |]")}, QStringLiteral("inline.zvkabc"),
                                           AItems);
        if (file.isEmpty())
            return nullptr;
        TFormZvk4Main* w = Create({file});
        w->FormActivate();
        return w;
    }

    static bool Run(TFormZvk4Main* w, const char* AName, const char* AAction)
    {
        TrecZvk4KeyCommand command;
        command.Name = QString::fromLatin1(AName);
        command.Args = {QString::fromLatin1(AAction)};
        return w->RunKeyCommand(command);
    }

    static void HighlightAttachment(TFormZvk4Main* w, int AAttachIndex)
    {
        TrecZvk4Highlight h;
        h.InitializeToAttach(AAttachIndex);
        w->SetHighlight(h);
    }

    // The line of ".Attachments" item AIndex.
    static QString Item(TFormZvk4Main* w, int AIndex)
    {
        const QStringList lines = w->ABCSynRichEdit()->GetLinesText().split(QLatin1Char('\r'));
        const int at = int(lines.indexOf(QStringLiteral(".Attachments")));
        return at >= 0 ? lines.value(at + 1 + AIndex) : QString();
    }
};

} // namespace

TEST_F(AttachInlineWindowTest, StepsTheHighlightedAttachmentByKind)
{
    TFormZvk4Main* w = OpenWithAttachments(
        {QStringLiteral("Text@1,1(0.00,-2.50) = Default, abc, {}, [], $FF000000, True, False, DrawOrderNormal"),
         QStringLiteral("Dynamic@1,2(0.50,1.70) = 14.00, False, False, False, $FF000000, True"),
         QStringLiteral("Arc@1,3(0.00,-1.60) = Full, 0, 10")});
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->Operation_SetEditMode(emExtend));
    TQXABCSynRichEdit* edit = w->ABCSynRichEdit();
    const TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->Attach_GetCount(), 3);
    const QString Before = edit->GetLinesText();

    // Nothing highlighted: nothing to step.
    EXPECT_FALSE(Run(w, "Operation_InlineEditAttachments_Highlight", "aticaMoveUp_Small"));

    struct TStep
    {
        int Attach;
        const char* Command;
        const char* Action;
        bool bDone;
        const char* Item; // the item line afterwards (its index as the attach index)
    };
    const TStep Steps[] = {
        {0, "Operation_InlineEditAttachments_Highlight", "aticaMoveUp_Small",
         true, "Text@1,1(0.00,-2.60) = Default, abc, {}, [], $FF000000, True, False, DrawOrderNormal"},
        {0, "Operation_InlineEditAttachText", "aticaRotate_Clockwise_Large", true,
         "Text@1,1(0.00,-2.60) = Default, abc, {1.00, 1.00, False, False, Rotate90}, [], $FF000000, True, False, "
         "DrawOrderNormal"},
        {1, "Operation_InlineEditAttachments_Highlight", "aticaSizeX_Enlarge_Large", true,
         "Dynamic@1,2(0.50,1.70) = 24.00, False, False, False, $FF000000, True"},
        // A dynamic does not turn; the text command does not take a dynamic.
        {1, "Operation_InlineEditAttachments_Highlight", "aticaRotate_Clockwise_Small", false,
         "Dynamic@1,2(0.50,1.70) = 24.00, False, False, False, $FF000000, True"},
        {1, "Operation_InlineEditAttachText", "aticaMoveUp_Small", false,
         "Dynamic@1,2(0.50,1.70) = 24.00, False, False, False, $FF000000, True"},
        // An attached arc takes its own step and is written whole (its partial length at its floor).
        {2, "Operation_InlineEditAttachments_Highlight", "aticaMoveUp_Small", true,
         "Arc@1,3(0.00,-1.70) = Full,0,10.00,2.00,0,False,0,True,$FF000000,True"},
    };
    QStringList Texts{Before};
    for (const TStep& s : Steps)
    {
        SCOPED_TRACE(s.Action);
        HighlightAttachment(w, s.Attach);
        const int Compiles = w->CompileCount();
        EXPECT_EQ(Run(w, s.Command, s.Action), s.bDone);
        EXPECT_EQ(Item(w, s.Attach), QString::fromLatin1(s.Item));
        // One compile for an applied step, none for a refused one; the highlight stays.
        EXPECT_EQ(w->CompileCount() - Compiles, s.bDone ? 1 : 0);
        ASSERT_NE(w->GetSimpleBuffer(), nullptr);
        EXPECT_EQ(w->GetSimpleBuffer()->Highlight_GetAttachIndex(), s.Attach);
        if (s.bDone)
            Texts << edit->GetLinesText();
    }
    // Each applied step is one undo step.
    for (int i = int(Texts.size()) - 2; i >= 0; --i)
    {
        w->Operation_Undo();
        EXPECT_EQ(edit->GetLinesText(), Texts.at(i));
    }
}

// The arrow keys of the extend mode reach the step through the key tables.
TEST_F(AttachInlineWindowTest, ArrowKeysNudgeTheHighlightedText)
{
    TFormZvk4Main* w = OpenWithAttachments(
        {QStringLiteral("Text@1,1(0.00,-2.50) = Default, abc, {}, [], $FF000000, True, False, DrawOrderNormal")});
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->Operation_SetEditMode(emExtend));
    HighlightAttachment(w, 0);
    PressKey(w->ScorePanel(), Qt::Key_Up);
    EXPECT_EQ(Item(w, 0),
              QStringLiteral("Text@1,1(0.00,-2.60) = Default, abc, {}, [], $FF000000, True, False, DrawOrderNormal"));
    PressKey(w->ScorePanel(), Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(Item(w, 0),
              QStringLiteral("Text@1,1(1.00,-2.60) = Default, abc, {}, [], $FF000000, True, False, DrawOrderNormal"));
    EXPECT_EQ(w->GetSimpleBuffer()->Highlight_GetAttachIndex(), 0);
}
