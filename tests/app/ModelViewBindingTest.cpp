// How the score model learns the panel's view: a draw binds it, and hit tests between draws
// read what that draw left, also on the new model after a recompile, another document or an
// undo.

#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"

#include "document/TQXABCSynRichEdit.h"
#include "document/ZvkABCDocumentText.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4PagePos.h"
#include "layout/TZvk4ScorePanelGeometry.h"
#include "model/TZvk4SimpleBuffer.h"
#include "ui/TQXGDIPlusPaintBox.h"
#include "ui/TQXScorePanel.h"

#include <QApplication>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

namespace
{

class ModelViewBindingTest : public TMainWindowFixture
{
protected:
    QString WriteVoice(const QString& AName, const QStringList& AVoice)
    {
        const QString file = WriteVoiceDoc(AVoice, AName);
        EXPECT_FALSE(file.isEmpty());
        return file;
    }

    // The device point in the middle of a basic symbol's ink, found through the panel alone.
    static TGPPoint SymbolCentre(TFormZvk4Main* w, int ABasicIndex)
    {
        const TZvk4SimpleBuffer* m = w->GetSimpleBuffer();
        const int page = m->GetPageIndexFromLineIndex(m->GetLineIndexFromBasicIndex(ABasicIndex));
        const TGPRectF ink = m->Basic_GetSymbol(ABasicIndex)->BoundsWithPos();
        return w->ScorePanel()->Geometry().PagePosToDevicePos(
            TrecZvk4PagePos::Create(page, TGPPointF(ink.X + ink.Width / 2.0f, ink.Y + ink.Height / 2.0f)));
    }

    // The mouse moved over a device point of the paint box; the status bar tells what it is over.
    static QString MoveOver(TFormZvk4Main* w, const TGPPoint& ADevice)
    {
        const qreal ratio = w->ScorePanel()->PaintBox()->devicePixelRatioF();
        w->ScorePanel()->PaintBoxMouseMove(Qt::NoModifier, QPointF(ADevice.X / ratio, ADevice.Y / ratio));
        return w->StatusText(5);
    }

    static QString IndexText(int ABasicIndex) { return QStringLiteral("Index=%1,").arg(ABasicIndex); }
};

TEST_F(ModelViewBindingTest, OneDrawBindsTheViewAndHitTestsReadIt)
{
    TFormZvk4Main* w = OpenShown(WriteVoice(QStringLiteral("doc.zvkabc"), {QStringLiteral("1 2 3 4 | 5 6 7 1 |")}));
    TQXScorePanel* panel = w->ScorePanel();
    TZvk4ScorePanelGeometry& geometry = panel->Geometry();
    const std::uint64_t before = w->GetSimpleBuffer()->Generation();

    // A compile alone makes a model that knows no view yet: nothing lies under any point.
    ASSERT_TRUE(w->SetCompiled(w->GetCompiled()));
    TZvk4SimpleBuffer* m = w->GetSimpleBuffer();
    ASSERT_GT(m->Generation(), before);
    EXPECT_EQ(m->ScorePanel, nullptr);
    EXPECT_TRUE(m->PageRectArray_View.isEmpty());
    const int note = 5;
    ASSERT_TRUE(m->Basic_IsNote(note));
    EXPECT_EQ(m->DevicePosToBufferPos(SymbolCentre(w, note)).BasicIndex, -1);

    // One draw binds every view field.
    panel->Redraw(0);
    EXPECT_EQ(m->ScorePanel, &geometry);
    EXPECT_EQ(m->PageImages, &panel->PageImages());
    const std::vector<TGPRectF>& pages = geometry.CalcInfo.PageRectArray;
    EXPECT_EQ(m->PageRectArray_View, QList<TGPRectF>(pages.begin(), pages.end()));
    EXPECT_EQ(m->ScoreArea, geometry.GetWorldRect_PaintBox());
    EXPECT_EQ(m->ViewPortArea, geometry.GetWorldRect_Panel());
    EXPECT_TRUE(MoveOver(w, SymbolCentre(w, note)).contains(IndexText(note)));

    // Scrolled and drawn, the note is found where it now stands.
    const TGPPoint old = SymbolCentre(w, note);
    geometry.SetViewLocation(TGPPointF(geometry.GetViewLocation_World().X + 5.0f, geometry.GetViewLocation_World().Y + 7.0f));
    panel->Redraw(0);
    const TGPPoint moved = SymbolCentre(w, note);
    ASSERT_NE(moved, old);
    EXPECT_EQ(m->ScoreArea, geometry.GetWorldRect_PaintBox());
    EXPECT_TRUE(MoveOver(w, moved).contains(IndexText(note)));
}

TEST_F(ModelViewBindingTest, ANewModelIsBoundBeforeTheFirstClickOnIt)
{
    const QString first = WriteVoice(QStringLiteral("a.zvkabc"), {QStringLiteral("1 2 3 4 | 5 6 7 1 |")});
    const QString second = WriteVoice(QStringLiteral("b.zvkabc"), {QStringLiteral("1 2 | $"), QStringLiteral("3 4 5 6 |")});
    TFormZvk4Main* w = OpenShown(first);
    // The edited document is let go unsaved when the next one opens.
    Answer = 7;
    AnswerSaveQuestionAndAutoSaveList();

    struct TCase
    {
        const char* Name;
        bool NewModel;
        std::function<bool()> Run;
    };
    const TCase Cases[] = {
        {"an edit", true,
         [w]
         {
             const int at = int(w->ABCSynRichEdit()->GetLinesText().indexOf(QStringLiteral("3 4")));
             TrecZvk4ABCTextReplaceItem item;
             item.InitializeForReplace(TQXRange(at, 3), QStringLiteral("5 4"));
             TZvk4ABCTextReplaceItems items{item};
             return at >= 0 && w->ApplyReplaceItems(items, nullptr, nullptr, false);
         }},
        {"its undo", true, [w] { return w->Operation_Undo(); }},
        {"another document", true, [w, second] { return w->Operation_OpenFile(second); }},
        {"a caret move", false, [w] { w->SetCaretPosFromBasicIndex(1, true); return true; }},
        {"a full redraw", true, [w] { return w->Operation_Redraw(); }},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        // The old model is freed before the new one is made, which may get its address.
        const std::uint64_t before = w->GetSimpleBuffer()->Generation();
        ASSERT_TRUE(c.Run());
        const TZvk4SimpleBuffer* m = w->GetSimpleBuffer();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->Generation() > before, c.NewModel);
        EXPECT_GE(m->Generation(), before);
        // Hit tests measure their tolerance on the panel's graphics, as the mouse handler does.
        TZvk4DestGraphicsGuard dest(w->ScorePanel()->GetMemGraphics());
        for (int note = 0; note < m->Basic_GetCount(); ++note)
        {
            if (!m->Basic_IsNote(note))
                continue;
            const TGPPoint centre = SymbolCentre(w, note);
            EXPECT_EQ(m->DevicePosToBufferPos(centre).BasicIndex, note);
            EXPECT_TRUE(MoveOver(w, centre).contains(IndexText(note))) << note;
        }
        EXPECT_TRUE(w->StatusText(6).startsWith(QStringLiteral("Page=")));
    }
}

} // namespace
