// The extend-mode keys over attachments in a window: Delete on a highlighted attach symbol, and
// Ctrl+Shift with the arrows and Delete on the attachments of a highlighted note, each one undo
// step.

#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"

#include "app/IZvk4KeyCommandSink.h"
#include "document/TQXABCSynRichEdit.h"
#include "document/ZvkABCDocumentText.h"
#include "document/ZvkABCSectionAttachments.h"
#include "model/TZvk4SimpleBuffer.h"
#include "symbols/TZvk4InlineChangeAction_AWCoef.h"
#include "ui/TQXScorePanel.h"

#include <gtest/gtest.h>

inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace
{

class AttachMovesWindowTest : public TMainWindowFixture
{
protected:
    // A window on a document of one voice line and these ".Attachments" items, in the extend mode.
    TFormZvk4Main* Open(const QString& AVoice, const QStringList& AItems)
    {
        const QString file = WriteVoiceDoc({AVoice}, QStringLiteral("attach.zvkabc"), AItems);
        if (file.isEmpty())
            return nullptr;
        TFormZvk4Main* w = Create({file});
        w->FormActivate();
        w->SetEditMode(emExtend);
        return w;
    }

    static void Undo(TFormZvk4Main* w) { PressKey(w->ScorePanel(), Qt::Key_Z, Qt::ControlModifier); }

    static bool Run(TFormZvk4Main* w, const char* AName, const QStringList& AArgs = {})
    {
        TrecZvk4KeyCommand c;
        c.Name = QString::fromLatin1(AName);
        c.Args = AArgs;
        return w->RunKeyCommand(c);
    }
};

// A text on the second note and an often-used mark on the first.
QString TextItem()
{
    TrecZvk4SectionItem_Attachments item;
    item.InitializeToText(QStringLiteral("rit."), fuDefault, 0.0f, -3.0f, 1.0f, 1.0f, {});
    item.Header.HorzLocation.InitializeToAbsLocate_BarlineAndNote(0, 1);
    return item.ToABCText();
}

QString OftenItem()
{
    TrecZvk4SectionItem_Attachments item;
    item.SetToDefaultForOften(agitoHuanQi);
    item.Header.OffsetCoef = TGPPointF(0.0f, -2.5f);
    item.Header.HorzLocation.InitializeToAbsLocate_BarlineAndNote(0, 0);
    return item.ToABCText();
}

const QString cText = TextItem();
const QString cOften = OftenItem();

} // namespace

TEST_F(AttachMovesWindowTest, DeleteRemovesTheHighlightedAttachmentAndUndoRestoresIt)
{
    TFormZvk4Main* w = Open(QStringLiteral("1 2 3 4 |"), {cOften, cText});
    ASSERT_NE(w, nullptr);
    TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->Attachments_GetCount(), 2);
    const QString before = Text(w);
    const int text = model->Attachments_GetAttachIndexFromAttachmentsIndex(1);
    ASSERT_EQ(model->Attach_GetBasicIndex(text), 1);
    TrecZvk4Highlight h;
    h.InitializeToAttach(text);
    w->SetHighlight(h);

    PressKey(w->ScorePanel(), Qt::Key_Delete);
    EXPECT_EQ(AttachmentLines(w), QStringList{cOften});
    // The highlight goes to the note the text was on.
    EXPECT_EQ(w->GetSimpleBuffer()->Highlight_Get().BasicIndex, 1);
    EXPECT_TRUE(Messages.isEmpty());

    Undo(w);
    EXPECT_EQ(Text(w), before);
    // Not in the standard mode, nor with nothing highlighted.
    w->SetEditMode(emStandard);
    w->SetHighlight(h);
    EXPECT_FALSE(w->Operation_Delete_ExtendMode());
    w->SetEditMode(emExtend);
    w->SetHighlight(TrecZvk4Highlight());
    EXPECT_FALSE(w->Operation_Delete_ExtendMode());
    EXPECT_EQ(Text(w), before);
}

TEST_F(AttachMovesWindowTest, TheAttachmentsOfAHighlightedNoteAreNudgedAndRemoved)
{
    TFormZvk4Main* w = Open(QStringLiteral("1 2 3 4 |"), {cOften, cText});
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    TrecZvk4Highlight h;
    h.InitializeToBasic(1);
    w->SetHighlight(h);

    // Ctrl+Shift+Down and Ctrl+Shift+Left: a whole grid step down, then left; a fifth of a step
    // up by the command itself.
    const float small = GetDelta_ForInlineChangeAction_AWCoef_FromPosX(nicaAWCoef_Increase_Small, 0.0f);
    const float large = GetDelta_ForInlineChangeAction_AWCoef_FromPosX(nicaAWCoef_Increase_Large, 0.0f);
    ASSERT_GT(small, 0.0f);
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    PressKey(w->ScorePanel(), Qt::Key_Down, ctrlShift);
    PressKey(w->ScorePanel(), Qt::Key_Left, ctrlShift);
    ASSERT_TRUE(Run(w, "Operation_AttachmentsOfSingleBasicSymbol_Move_Highlight",
                    {QStringLiteral("true"), QStringLiteral("true"), QStringLiteral("false")}));
    const QString offset = QStringLiteral("(%1,%2)").arg(QString::number(-large, 'f', 2),
                                                         QString::number(-3.0f + large - small, 'f', 2));
    EXPECT_EQ(AttachmentLines(w), QStringList({cOften, QString(cText).replace(QStringLiteral("(0.00,-3.00)"), offset)}));
    EXPECT_EQ(w->GetSimpleBuffer()->Highlight_Get().BasicIndex, 1);

    PressKey(w->ScorePanel(), Qt::Key_Delete, ctrlShift);
    EXPECT_EQ(AttachmentLines(w), QStringList{cOften});
    EXPECT_EQ(w->GetSimpleBuffer()->Highlight_Get().BasicIndex, 1);
    for (int i = 0; i < 4; ++i)
        Undo(w);
    EXPECT_EQ(Text(w), before);

    // A highlighted attach symbol is no basic symbol: the hint, and nothing changes.
    h.InitializeToAttach(w->GetSimpleBuffer()->Attachments_GetAttachIndexFromAttachmentsIndex(1));
    w->SetHighlight(h);
    EXPECT_FALSE(Run(w, "Operation_AttachmentsOfSingleBasicSymbol_Remove_Highlight"));
    EXPECT_EQ(Messages.size(), 1);
    EXPECT_EQ(Text(w), before);
}
