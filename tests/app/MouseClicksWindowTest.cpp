// The mouse on the score panel of a window: clicks per edit mode, selection by dragging, the
// Ctrl+click move of a highlighted attachment, the right button's menu or panning, and what a
// double click opens. Points come from the model's own rectangles of the symbols.

#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"

#include "dialogs/TZvk4FormEditBarline.h"
#include "dialogs/TZvk4FormEditLyric.h"
#include "dialogs/TZvk4FormEditLyricVerse.h"
#include "dialogs/TZvk4FormEditMemo.h"
#include "dialogs/TZvk4FormEditNote.h"
#include "dialogs/TZvk4FormEditText.h"
#include "document/TrecZvk4FormInfo_EditAttachments.h"
#include "document/TQXABCSynRichEdit.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "layout/TZvk4ScorePanelGeometry.h"
#include "model/TZvk4SimpleBuffer.h"
#include "ui/TQXGDIPlusPaintBox.h"
#include "ui/TQXScorePanel.h"
#include "ui/TZvk4DialogSeam.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>

#include <gtest/gtest.h>

inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace
{

const QString cLyricVerseDialog = QStringLiteral("TZvk4FormEditLyricVerse");
const QString cOverlayHead = QStringLiteral("请选择重叠的歌词段落：");
// A forte under the first note.
const QString cDynamic = QStringLiteral("Dynamic@1,1(0.00,2.50) = 15.00, False, False, False, $FF000000, True");

class MouseClicksWindowTest : public TMainWindowFixture
{
protected:
    void TearDown() override
    {
        TFormZvk4Main::PopupMenuHook = nullptr;
        TFormZvk4Main::MouseShiftStateHook = nullptr;
        TFormZvk4Main::EditTitleBlockHook = nullptr;
        TZvk4DialogSeam::SetCancelUnanswered(false);
        TZvk4DialogSeam::Clear(cLyricVerseDialog);
        for (const QString& name : Counted)
            TZvk4DialogSeam::Clear(name);
        TMainWindowFixture::TearDown();
    }

    // A shown window on one voice line (and attachments, lyric verses) in the given mode.
    TFormZvk4Main* Open(TZvk4EditMode AMode, const QStringList& AVoice, const QStringList& AAttachments = {},
                        const QStringList& AWords = {}, const QStringList& APage = {})
    {
        QStringList lines{ABC_StandardFirstLine(), QString(), QStringLiteral(".Title"),
                          QStringLiteral("Title = T"), QStringLiteral("KeyAndMeters = {1=C,4/4}"), QString(),
                          QStringLiteral(".Voice")};
        lines << AVoice << QString() << QStringLiteral(".Words") << AWords << QString();
        if (!AAttachments.isEmpty())
            lines << QStringLiteral(".Attachments") << AAttachments << QString();
        if (!APage.isEmpty())
            lines << QStringLiteral(".Page") << APage << QString();
        TFormZvk4Main* w = OpenLines(QStringLiteral("mouse.zvkabc"), lines);
        if (w)
        {
            w->SetEditMode(AMode);
            w->Redraw(false);
        }
        return w;
    }

    static QWidget* Box(TFormZvk4Main* w) { return w->ScorePanel()->PaintBox(); }

    // Device pixels of the panel's bitmap to the paint box's points.
    static QPointF ToBox(TFormZvk4Main* w, const QPoint& ADevice)
    {
        const qreal ratio = Box(w)->devicePixelRatioF();
        return QPointF(ADevice.x() / ratio, ADevice.y() / ratio);
    }

    static TRect RectOf(TFormZvk4Main* w, TZvk4SymbolBufferType AType, int AIndex)
    {
        TrecZvk4SymbolBufferIndex index;
        index.Initialize(AType, AIndex);
        return w->GetSimpleBuffer()->GetDeviceRectOfSymbol(index);
    }
    static QPoint CentreOf(TFormZvk4Main* w, TZvk4SymbolBufferType AType, int AIndex)
    {
        const TRect r = RectOf(w, AType, AIndex);
        return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
    static QPoint Note(TFormZvk4Main* w, int ABasicIndex) { return CentreOf(w, sbtBasic, ABasicIndex); }
    static QPoint Attach(TFormZvk4Main* w, int AAttachIndex) { return CentreOf(w, sbtAttach, AAttachIndex); }

    static void Send(TFormZvk4Main* w, QEvent::Type AType, const QPoint& ADevice, Qt::MouseButton AButton,
                     Qt::MouseButtons AButtons, Qt::KeyboardModifiers AModifiers)
    {
        const QPointF at = ToBox(w, ADevice);
        QMouseEvent e(AType, at, Box(w)->mapToGlobal(at), AButton, AButtons, AModifiers);
        QCoreApplication::sendEvent(Box(w), &e);
    }
    static void Press(TFormZvk4Main* w, const QPoint& P, Qt::MouseButton B = Qt::LeftButton,
                      Qt::KeyboardModifiers M = Qt::NoModifier)
    {
        Send(w, QEvent::MouseButtonPress, P, B, B, M);
    }
    static void MoveHeld(TFormZvk4Main* w, const QPoint& P, Qt::MouseButton B = Qt::LeftButton,
                         Qt::KeyboardModifiers M = Qt::NoModifier)
    {
        Send(w, QEvent::MouseMove, P, Qt::NoButton, B, M);
    }
    static void Release(TFormZvk4Main* w, const QPoint& P, Qt::MouseButton B = Qt::LeftButton,
                        Qt::KeyboardModifiers M = Qt::NoModifier)
    {
        Send(w, QEvent::MouseButtonRelease, P, B, Qt::NoButton, M);
    }
    static void Click(TFormZvk4Main* w, const QPoint& P, Qt::KeyboardModifiers M = Qt::NoModifier)
    {
        Press(w, P, Qt::LeftButton, M);
        Release(w, P, Qt::LeftButton, M);
    }
    // As the window system delivers one: press, release, the double click in place of the
    // second press, release.
    static void DoubleClick(TFormZvk4Main* w, const QPoint& P, const QPoint& ASecond)
    {
        Click(w, P);
        Send(w, QEvent::MouseButtonDblClick, ASecond, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        Release(w, ASecond);
    }
    static void DoubleClick(TFormZvk4Main* w, const QPoint& P) { DoubleClick(w, P, P); }

    // The keys the double click reads.
    static void HoldKeys(unsigned AShift)
    {
        TFormZvk4Main::MouseShiftStateHook = [AShift]() { return AShift; };
    }

    static TrecZvk4Selection Selection(TFormZvk4Main* w) { return w->GetSimpleBuffer()->Selection_Get(); }

    // The lyric verse dialog answered by AAnswer; its records are kept.
    void AnswerVerseDialog(std::function<bool(TrecZvk4FormInfo_EditLyricVerse&)> AAnswer)
    {
        TZvk4DialogSeam::SetAnswer<TrecZvk4FormInfo_EditLyricVerse>(
            cLyricVerseDialog, [this, AAnswer](TrecZvk4FormInfo_EditLyricVerse& AInfo) {
                VerseDialogs << AInfo;
                return AAnswer(AInfo);
            });
    }

    // The menus popped up, with their captions.
    void RecordMenus()
    {
        TFormZvk4Main::PopupMenuHook = [this](QMenu* AMenu, const QPoint&) { Menus << AMenu; };
    }

    // Every attachment recompiled, and no piece of the voice left unreadable.
    static void ExpectReadable(TFormZvk4Main* w, int AAttachments)
    {
        const TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->Attachments_GetCount(), AAttachments);
        TZvk4ABCTextReplaceItems items;
        int invalid = -1, invalidNonSpace = -1;
        model->CanCleanupInvalidABCText_SectionVoice(items, invalid, invalidNonSpace);
        EXPECT_EQ(invalid, 0);
    }

    // The dialog answers Cancel and counts in Asked.
    template <class TInfo> void CountAsks(const char* ADialog)
    {
        const QString name = QString::fromLatin1(ADialog);
        Counted << name;
        TZvk4DialogSeam::SetAnswer<TInfo>(name, [this, name](TInfo&) {
            Asked << name;
            return false;
        });
    }

    QList<TrecZvk4FormInfo_EditLyricVerse> VerseDialogs;
    QList<QMenu*> Menus;
    QStringList Counted;
    QStringList Asked;
};

QStringList Captions(const QMenu* AMenu)
{
    QStringList result;
    for (const QAction* a : AMenu->actions())
        result << a->text();
    return result;
}

} // namespace

// A left click per mode: the caret in the standard and layout modes, the highlight in the extend
// mode, the page and its symbol in the page mode.
TEST_F(MouseClicksWindowTest, AClickPlacesCaretOrHighlightByMode)
{
    TFormZvk4Main* w = Open(emStandard, {QStringLiteral("1 2 3 4 | 5 6 7 1 |")}, {cDynamic});
    ASSERT_NE(w, nullptr);
    TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
    const int dynamic = model->Attachments_GetAttachIndexFromAttachmentsIndex(0);
    ASSERT_TRUE(model->Attach_IsAttachDynamic(dynamic));

    // Standard: the right half of the third note puts the caret after it.
    TRect r = RectOf(w, sbtBasic, 2);
    Click(w, QPoint(r.Right - 1, (r.Top + r.Bottom) / 2));
    EXPECT_EQ(Selection(w).CaretPos_End.BasicIndex, 2);
    EXPECT_TRUE(Selection(w).CaretPos_End.bRight);
    EXPECT_TRUE(Selection(w).IsEmpty());
    // and the left half of the sixth before it.
    r = RectOf(w, sbtBasic, 6);
    Click(w, QPoint(r.Left + 1, (r.Top + r.Bottom) / 2));
    EXPECT_EQ(Selection(w).GetCaretPos().GetRightPos(), 6);

    // Extend: a note, then the dynamic become the highlight; off the symbols, none.
    w->SetEditMode(emExtend);
    Click(w, Note(w, 5));
    EXPECT_EQ(model->Highlight_Get().BasicIndex, 5);
    Click(w, Attach(w, dynamic));
    EXPECT_EQ(model->Highlight_Get().AttachIndex, dynamic);
    Click(w, QPoint(Note(w, 5).x(), RectOf(w, sbtBasic, 5).Bottom + 200));
    EXPECT_TRUE(model->Highlight_IsEmpty());

    // Layout: the dynamic becomes the highlight with no selection; a note puts the caret back.
    w->SetEditMode(emLayout);
    Click(w, Attach(w, dynamic));
    EXPECT_EQ(model->Highlight_Get().AttachIndex, dynamic);
    Click(w, QPoint(RectOf(w, sbtBasic, 1).Right - 1, Note(w, 1).y()));
    EXPECT_TRUE(model->Highlight_IsEmpty());
    EXPECT_EQ(Selection(w).CaretPos_End.BasicIndex, 1);
    EXPECT_TRUE(Selection(w).CaretPos_End.bRight);
    // No click is an edit.
    EXPECT_EQ(Steps(w), 1);
}

// In the page mode a click on a page makes it the page worked on.
TEST_F(MouseClicksWindowTest, APageModeClickTakesThatPage)
{
    QStringList voice;
    for (int i = 0; i < 60; ++i)
        voice << QStringLiteral("1 2 3 4 | 5 6 7 1 |");
    TFormZvk4Main* w = Open(emPage, voice);
    ASSERT_NE(w, nullptr);
    TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
    ASSERT_GE(model->PageInfoArray.size(), 2);
    for (int page : {1, 0})
    {
        const TGPPoint p = w->ScorePanel()->Geometry().PagePosToDevicePos(
            TrecZvk4PagePos::Create(page, TGPPointF(10.0f, 10.0f)));
        Click(w, QPoint(p.X, p.Y));
        EXPECT_EQ(model->InternalStatus.CurrPageIndexForPageMode, page);
    }
}

// A left drag selects from the press to the release in the standard and layout modes.
TEST_F(MouseClicksWindowTest, ALeftDragSelects)
{
    for (TZvk4EditMode mode : {emStandard, emLayout})
    {
        TFormZvk4Main* w = Open(mode, {QStringLiteral("1 2 3 4 | 5 6 7 1 |")});
        ASSERT_NE(w, nullptr);
        const TRect from = RectOf(w, sbtBasic, 1);
        const TRect to = RectOf(w, sbtBasic, 6);
        const QPoint start(from.Left + 1, (from.Top + from.Bottom) / 2);
        const QPoint end(to.Right - 1, (to.Top + to.Bottom) / 2);
        Press(w, start);
        MoveHeld(w, (start + end) / 2);
        MoveHeld(w, end);
        Release(w, end);
        const TQXRange selected = Selection(w).GetBasicIndexRange();
        EXPECT_EQ(selected.StartIndex, 1) << int(mode);
        EXPECT_EQ(selected.Length, 6) << int(mode);
        Windows.clear();
    }
}

// Ctrl+click on a note in the extend mode moves the highlighted dynamic onto it, one undo step,
// and the dynamic stays highlighted.
TEST_F(MouseClicksWindowTest, CtrlClickMovesTheHighlightedDynamic)
{
    TFormZvk4Main* w = Open(emExtend, {QStringLiteral("1 2 3 4 | 5 6 7 1 |")}, {cDynamic});
    ASSERT_NE(w, nullptr);
    TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
    const int dynamic = model->Attachments_GetAttachIndexFromAttachmentsIndex(0);
    Click(w, Attach(w, dynamic));
    ASSERT_EQ(model->Highlight_Get().AttachIndex, dynamic);
    const QString before = Text(w);
    const int steps = Steps(w);

    const TRect drawn = RectOf(w, sbtAttach, dynamic);
    Click(w, Note(w, 2), Qt::ControlModifier);
    // Anchored on the third note, where it was drawn: the offset takes up the notes' distance.
    EXPECT_EQ(AttachmentLines(w),
              QStringList{QStringLiteral("Dynamic@@3(-5.97,2.50) = 15.00, False, False, False, $FF000000, True")});
    model = w->GetSimpleBuffer();
    const TRect now = RectOf(w, sbtAttach, model->Highlight_GetAttachIndex());
    EXPECT_NEAR(now.Left, drawn.Left, 1);
    EXPECT_NEAR(now.Top, drawn.Top, 1);
    ExpectReadable(w, 1);
    ASSERT_TRUE(model->Highlight_IsAttachments());
    EXPECT_TRUE(model->Attach_IsAttachDynamic(model->Highlight_GetAttachIndex()));
    EXPECT_EQ(model->Attach_GetBasicIndex(model->Highlight_GetAttachIndex()), 2);
    EXPECT_EQ(Steps(w), steps + 1);
    w->Operation_Undo();
    EXPECT_EQ(Text(w), before);

    // Without an attachment highlighted, Ctrl+click only highlights the note.
    Click(w, Note(w, 3));
    Click(w, Note(w, 5), Qt::ControlModifier);
    EXPECT_EQ(Text(w), before);
    EXPECT_EQ(w->GetSimpleBuffer()->Highlight_Get().BasicIndex, 5);
}

// The right button: released after 3 pixels it opens the mode's menu; after 4 it pans the view
// and opens none.
TEST_F(MouseClicksWindowTest, RightButtonOpensTheModesMenuOrPans)
{
    struct TCase
    {
        TZvk4EditMode Mode;
        const char* Menu;
        QPoint Move;
        bool bPans;
    };
    const TCase cases[] = {
        {emStandard, "PopupMenu_StandardMode", QPoint(3, -3), false},
        {emExtend, "PopupMenu_ExtendMode", QPoint(0, 3), false},
        {emPage, "PopupMenu_PageMode", QPoint(-3, 0), false},
        {emLayout, "PopupMenu_LayoutMode", QPoint(3, 3), false},
        {emStandard, "", QPoint(0, 4), true},
        {emPage, "", QPoint(0, -4), true},
        {emLayout, "", QPoint(-40, 30), true},
    };
    RecordMenus();
    for (const TCase& c : cases)
    {
        TFormZvk4Main* w = Open(c.Mode, {QStringLiteral("1 2 3 4 | 5 6 7 1 |")});
        ASSERT_NE(w, nullptr);
        Menus.clear();
        const TGPPointF location = w->ScorePanel()->Geometry().GetViewLocation_World();
        const QPoint at = Note(w, 2);
        Press(w, at, Qt::RightButton);
        MoveHeld(w, at + c.Move / 2, Qt::RightButton);
        MoveHeld(w, at + c.Move, Qt::RightButton);
        Release(w, at + c.Move, Qt::RightButton);
        const TGPPointF now = w->ScorePanel()->Geometry().GetViewLocation_World();
        const bool bMoved = now.X != location.X || now.Y != location.Y;
        EXPECT_EQ(bMoved, c.bPans) << int(c.Mode) << " " << c.Move.x() << "," << c.Move.y();
        if (c.bPans)
        {
            EXPECT_TRUE(Menus.isEmpty());
            // The page follows the mouse (a page narrower than the panel stays centred across).
            EXPECT_EQ(now.Y < location.Y, c.Move.y() > 0);
        }
        else
        {
            ASSERT_EQ(Menus.size(), 1) << int(c.Mode);
            EXPECT_EQ(Menus[0], w->PopupMenuByName(QString::fromLatin1(c.Menu)));
        }
        Windows.clear();
    }
}

// The second press of a double click arrives as the double click: it neither moves the caret
// nor starts a selection, also when the mouse goes on with the button held.
TEST_F(MouseClicksWindowTest, TheSecondPressOfADoubleClickChangesNothing)
{
    TFormZvk4Main* w = Open(emStandard, {QStringLiteral("1 2 3 4 | 5 6 7 1 |")});
    ASSERT_NE(w, nullptr);
    AnswerVerseDialog([](TrecZvk4FormInfo_EditLyricVerse&) { return false; });
    const TRect r = RectOf(w, sbtBasic, 2);
    const QPoint first(r.Right - 1, (r.Top + r.Bottom) / 2);
    Click(w, first);
    const TrecZvk4Selection afterFirst = Selection(w);
    ASSERT_EQ(afterFirst.CaretPos_End.BasicIndex, 2);

    Send(w, QEvent::MouseButtonDblClick, Note(w, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    MoveHeld(w, Note(w, 6));
    Release(w, Note(w, 6));
    const TrecZvk4Selection now = Selection(w);
    EXPECT_EQ(now.CaretPos_Start.BasicIndex, afterFirst.CaretPos_Start.BasicIndex);
    EXPECT_EQ(now.CaretPos_End.BasicIndex, afterFirst.CaretPos_End.BasicIndex);
    EXPECT_EQ(now.CaretPos_End.bRight, afterFirst.CaretPos_End.bRight);
    EXPECT_TRUE(now.IsEmpty());
}

// A double click in the layout mode opens nothing, whatever lies under it.
TEST_F(MouseClicksWindowTest, ALayoutModeDoubleClickOpensNothing)
{
    TFormZvk4Main* w = Open(emLayout, {QStringLiteral("1 2 3 4 | 5 6 7 1 |")}, {cDynamic},
                            {QStringLiteral("W1@1,1:一二三四")});
    ASSERT_NE(w, nullptr);
    TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
    TZvk4DialogSeam::SetCancelUnanswered(true);
    AnswerVerseDialog([](TrecZvk4FormInfo_EditLyricVerse&) { return true; });
    int titles = 0;
    TFormZvk4Main::EditTitleBlockHook = [&titles](TrecZvk4FormInfo_EditTitleBlock&, bool&, int) {
        ++titles;
        return true;
    };
    RecordMenus();
    const QString before = Text(w);
    const int steps = Steps(w);
    const int lyric = model->Lyric_GetAttachIndexRangeFromVerseBufferIndex(0).StartIndex;
    ASSERT_TRUE(model->Attach_IsLyric(lyric));
    for (const QPoint& at : {Note(w, 1), Attach(w, lyric), Attach(w, model->Attachments_GetAttachIndexFromAttachmentsIndex(0))})
        DoubleClick(w, at);
    const TGPRectF title = w->GetSimpleBuffer()->TitleBlockBounds;
    const TGPPoint p = w->ScorePanel()->Geometry().PagePosToDevicePos(
        TrecZvk4PagePos::Create(0, TGPPointF(title.X + title.Width / 2, title.Y + title.Height / 2)));
    DoubleClick(w, QPoint(p.X, p.Y));
    EXPECT_TRUE(VerseDialogs.isEmpty());
    EXPECT_EQ(titles, 0);
    EXPECT_TRUE(Menus.isEmpty());
    EXPECT_EQ(Text(w), before);
    EXPECT_EQ(Steps(w), steps);
}

// A double click on a note with no key held adds a lyric verse from it through the verse dialog.
TEST_F(MouseClicksWindowTest, ADoubleClickOnANoteAddsALyricVerse)
{
    for (TZvk4EditMode mode : {emStandard, emExtend})
    {
        TFormZvk4Main* w = Open(mode, {QStringLiteral("1 2 3 4 | 5 6 7 1 |")});
        ASSERT_NE(w, nullptr);
        VerseDialogs.clear();
        AnswerVerseDialog([](TrecZvk4FormInfo_EditLyricVerse& AInfo) {
            AInfo.Value.ABCText_Lyrics = QStringLiteral("啊呀");
            return true;
        });
        const QString before = Text(w);
        const int steps = Steps(w);
        DoubleClick(w, Note(w, 5));
        ASSERT_EQ(VerseDialogs.size(), 1) << int(mode);
        EXPECT_EQ(VerseDialogs[0].EditType, setAdd);
        EXPECT_TRUE(VerseDialogs[0].Value.ABCText_Lyrics.isEmpty());
        EXPECT_EQ(w->GetSimpleBuffer()->Lyric_GetVerseBufferCount(), 1);
        EXPECT_EQ(w->GetSimpleBuffer()->Lyric_GetBasicIndexOfVerseStart(0), 5);
        EXPECT_EQ(Steps(w), steps + 1);
        w->Operation_Undo();
        EXPECT_EQ(Text(w), before);
        Windows.clear();
    }
}

// A lyric lying over two others offers the three with a heading; an item edits that verse.
TEST_F(MouseClicksWindowTest, OverlappingLyricsOfferAChoice)
{
    TFormZvk4Main* w = Open(emExtend, {QStringLiteral("1 2 3 4 5 6 |")}, {},
                            {QStringLiteral("W1@1,1:一二三四"), QStringLiteral("W1@1,3:五六"),
                             QStringLiteral("W1@1,3:七八九")});
    ASSERT_NE(w, nullptr);
    TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
    const int lyric = model->Lyric_Find(0, 2);
    ASSERT_GE(lyric, 0);
    RecordMenus();
    AnswerVerseDialog([](TrecZvk4FormInfo_EditLyricVerse&) { return false; });
    HoldKeys(0);
    DoubleClick(w, Attach(w, lyric));
    ASSERT_EQ(Menus.size(), 1);
    const QStringList captions = Captions(Menus[0]);
    ASSERT_EQ(captions.size(), 4);
    EXPECT_EQ(captions[0], cOverlayHead);
    EXPECT_FALSE(Menus[0]->actions()[0]->isEnabled());
    // Shorter verses first.
    EXPECT_EQ(captions.mid(1),
              QStringList({QStringLiteral("五六"), QStringLiteral("七八九"), QStringLiteral("一二三四")}));
    EXPECT_TRUE(VerseDialogs.isEmpty());

    Menus[0]->actions()[3]->trigger();
    ASSERT_EQ(VerseDialogs.size(), 1);
    EXPECT_EQ(VerseDialogs[0].Value.ABCText_Lyrics, QStringLiteral("一二三四"));

    // A second double click frees the first menu and builds another.
    QPointer<QMenu> first = Menus[0];
    DoubleClick(w, Attach(w, lyric));
    ASSERT_EQ(Menus.size(), 2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(Captions(Menus[1]).size(), 4);
}

// A double click on a title item opens the title-block editor at that item.
TEST_F(MouseClicksWindowTest, ADoubleClickOnTheTitleOpensItsEditorAtTheItem)
{
    TFormZvk4Main* w = Open(emStandard, {QStringLiteral("1 2 3 4 |")});
    ASSERT_NE(w, nullptr);
    const TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
    ASSERT_TRUE(model->bWithTitleBlock);
    ASSERT_FALSE(model->TitleItemsBoundsArray.isEmpty());
    QList<int> items;
    TFormZvk4Main::EditTitleBlockHook = [&items](TrecZvk4FormInfo_EditTitleBlock&, bool&, int AItem) {
        items << AItem;
        return false;
    };
    // The first item that takes room (the title).
    int item = 0;
    while (item < model->TitleItemsBoundsArray.size() && model->TitleItemsBoundsArray[item].Width <= 0.0f)
        ++item;
    ASSERT_LT(item, model->TitleItemsBoundsArray.size());
    const TGPRectF b = model->TitleItemsBoundsArray[item];
    const TGPPoint p = w->ScorePanel()->Geometry().PagePosToDevicePos(
        TrecZvk4PagePos::Create(0, TGPPointF(b.X + b.Width / 2, b.Y + b.Height / 2)));
    DoubleClick(w, QPoint(p.X, p.Y));
    EXPECT_EQ(items, QList<int>{item});

    // In the block beside its items: the editor at its first item.
    const TGPRectF block = model->TitleBlockBounds;
    QPoint beside;
    for (float x = block.X + 1.0f; x < block.X + block.Width && beside.isNull(); x += 2.0f)
    {
        const TGPPoint d = w->ScorePanel()->Geometry().PagePosToDevicePos(
            TrecZvk4PagePos::Create(0, TGPPointF(x, block.Y + block.Height / 2)));
        const TrecZvk4BufferPos hit = w->DevicePosToBufferPos(QPoint(d.X, d.Y));
        if (hit.bAtTitleBlock && hit.TitleItemIndex < 0)
            beside = QPoint(d.X, d.Y);
    }
    ASSERT_FALSE(beside.isNull());
    DoubleClick(w, beside);
    EXPECT_EQ(items, QList<int>({item, -1}));
    // Off the title and the symbols nothing opens.
    DoubleClick(w, QPoint(beside.x(), RectOf(w, sbtBasic, 0).Bottom + 300));
    EXPECT_EQ(items.size(), 2);
}

// The lyric row of the double click by the keys held, in the standard mode; the extend mode
// knows only the verse and single-lyric editors.
TEST_F(MouseClicksWindowTest, TheKeysHeldChooseWhatADoubleClickedLyricDoes)
{
    using U = TQXMyUtilsWindows;
    struct TCase
    {
        TZvk4EditMode Mode;
        unsigned Keys;
        int Pos; // of the lyric in its verse
        bool bVerseDialog;
        QString Words; // after, empty: unchanged
    };
    const QString words = QStringLiteral("W1@1,1:春眠/不觉//晓处");
    const TCase cases[] = {
        {emStandard, 0, 2, true, QString()},
        // "不" and what follows one note on, back into the gap, the gaps after it dropped, merged
        // into "眠".
        {emStandard, U::ssAlt, 2, false, QStringLiteral("W1@1,1:春眠//不觉//晓处")},
        {emStandard, U::ssAlt | U::ssShift, 2, false, QStringLiteral("W1@1,1:春眠不觉//晓处")},
        {emStandard, U::ssCtrl, 2, false, QStringLiteral("W1@1,1:春眠/不觉晓处")},
        {emStandard, U::ssCtrl | U::ssShift, 2, false, QStringLiteral("W1@1,1:春{眠_不_}觉//晓处")},
        {emExtend, 0, 2, true, QString()},
        {emExtend, U::ssAlt, 2, false, QString()},
        {emExtend, U::ssCtrl, 2, false, QString()},
        {emExtend, U::ssCtrl | U::ssShift, 2, false, QString()},
    };
    for (const TCase& c : cases)
    {
        TFormZvk4Main* w = Open(c.Mode, {QStringLiteral("1 2 3 4 5 6 7 1 |")}, {}, {words});
        ASSERT_NE(w, nullptr);
        VerseDialogs.clear();
        AnswerVerseDialog([](TrecZvk4FormInfo_EditLyricVerse&) { return false; });
        const QString before = Text(w);
        const int steps = Steps(w);
        const TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
        const int lyric = model->Lyric_GetAttachIndexRangeFromVerseBufferIndex(0).StartIndex + c.Pos;
        ASSERT_TRUE(model->Attach_IsLyric(lyric));
        HoldKeys(c.Keys);
        DoubleClick(w, Attach(w, lyric));
        const QString trace = QStringLiteral("mode %1 keys %2").arg(int(c.Mode)).arg(c.Keys);
        EXPECT_EQ(VerseDialogs.size(), c.bVerseDialog ? 1 : 0) << trace.toStdString();
        if (c.bVerseDialog && !VerseDialogs.isEmpty())
        {
            EXPECT_EQ(VerseDialogs[0].Value.ABCText_Lyrics, QStringLiteral("春眠/不觉//晓处"));
        }
        const QStringList lines = Text(w).split(QLatin1Char('\r'));
        const QString now = lines.value(lines.indexOf(QStringLiteral(".Words")) + 1);
        if (c.Words.isEmpty())
        {
            EXPECT_EQ(Text(w), before) << trace.toStdString();
            EXPECT_EQ(Steps(w), steps) << trace.toStdString();
        }
        else
        {
            EXPECT_EQ(now, c.Words) << trace.toStdString();
            EXPECT_EQ(Steps(w), steps + 1) << trace.toStdString();
            w->Operation_Undo();
            EXPECT_EQ(Text(w), before) << trace.toStdString();
        }
        Windows.clear();
    }
}

// What a double click opens by the kind of symbol under it and the keys held: exactly the one
// dialog of its editor, or none.
TEST_F(MouseClicksWindowTest, ADoubleClickOpensTheEditorOfTheKindUnderIt)
{
    using U = TQXMyUtilsWindows;
    CountAsks<TrecZvk4FormInfo_EditNote>("TZvk4FormEditNote");
    CountAsks<TrecZvk4FormInfo_EditLyric>("TZvk4FormEditLyric");
    CountAsks<TrecZvk4FormInfo_EditLyricVerse>("TZvk4FormEditLyricVerse");
    CountAsks<TrecZvk4FormInfo_EditBarline>("TZvk4FormEditBarline");
    CountAsks<TrecZvk4FormInfo_EditText>("TZvk4FormEditText");
    CountAsks<TrecZvk4FormInfo_EditAttachments>("TZvk4FormEditAttachDynamic");
    CountAsks<TrecZvk4FormInfo_EditMemo>("TZvk4FormEditMemo");
    TZvk4DialogSeam::SetCancelUnanswered(true);
    RecordMenus();

    enum TTarget { tNote, tLyric, tRepeatMark, tText, tDynamic, tMemo };
    struct TCase
    {
        TZvk4EditMode Mode;
        TTarget Target;
        unsigned Keys;
        const char* Dialog; // empty: none
    };
    const TCase cases[] = {
        {emStandard, tNote, U::ssShift, "TZvk4FormEditNote"},
        {emExtend, tNote, U::ssShift, "TZvk4FormEditNote"},
        {emStandard, tNote, U::ssCtrl, ""},
        {emStandard, tLyric, U::ssShift, "TZvk4FormEditLyric"},
        {emExtend, tLyric, U::ssShift, "TZvk4FormEditLyric"},
        {emStandard, tRepeatMark, 0, "TZvk4FormEditBarline"},
        {emExtend, tRepeatMark, 0, "TZvk4FormEditBarline"},
        {emStandard, tText, 0, "TZvk4FormEditText"},
        {emExtend, tDynamic, 0, "TZvk4FormEditAttachDynamic"},
        {emStandard, tMemo, 0, "TZvk4FormEditMemo"},
        {emPage, tMemo, 0, "TZvk4FormEditMemo"},
        {emExtend, tMemo, 0, ""},
        {emPage, tDynamic, 0, ""},
    };
    for (const TCase& c : cases)
    {
        // The forte over the second note, clear of the lyrics.
        TFormZvk4Main* w = Open(c.Mode, {QStringLiteral("1 2 3 4 | 5 6 7 1 | \"mf\" 1 2 3 4 |")},
                                {QStringLiteral("Dynamic@1,2(0.00,-3.00) = 15.00, False, False, False, $FF000000, True")},
                                {QStringLiteral("W1@1,1:一二三四")},
                                {QStringLiteral("Memo@1,20,60 = 50, Memo1, AlignCenter, True, Page, hello")});
        ASSERT_NE(w, nullptr);
        TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
        // The second barline a repeat end of five dots, drawn as its dashed mark.
        TZvk4ABCTextReplaceItems items;
        ASSERT_TRUE(model->Basic_IsBarline(9));
        ASSERT_TRUE(model->CanChangeBarline_WithMultiDotsRepeat(9, blsRepeatEnd, true, false, 5, items));
        ASSERT_TRUE(w->ApplyReplaceItems(items, nullptr, nullptr, false));
        model = w->GetSimpleBuffer();
        bool bStart = true;
        int dots = 0, mark = -1;
        ASSERT_TRUE(model->Basic_WithMultiDotsRepeat(9, bStart, dots, mark));
        ASSERT_TRUE(model->Basic_IsText(10));

        QPoint at;
        switch (c.Target)
        {
        case tNote: at = Note(w, 1); break;
        case tLyric: at = Attach(w, model->Lyric_Find(0, 1)); break;
        case tRepeatMark: at = Attach(w, mark); break;
        case tText: at = Note(w, 10); break;
        case tDynamic: at = Attach(w, model->Attachments_GetAttachIndexFromAttachmentsIndex(0)); break;
        case tMemo: at = CentreOf(w, sbtPage, 0); break;
        }
        const QString before = Text(w);
        HoldKeys(c.Keys);
        DoubleClick(w, at);
        const QString trace = QStringLiteral("mode %1 target %2 keys %3").arg(int(c.Mode)).arg(int(c.Target)).arg(c.Keys);
        const QStringList expected = *c.Dialog ? QStringList{QString::fromLatin1(c.Dialog)} : QStringList();
        EXPECT_EQ(Asked, expected) << trace.toStdString();
        EXPECT_TRUE(Menus.isEmpty()) << trace.toStdString();
        EXPECT_EQ(Text(w), before) << trace.toStdString();
        Asked.clear();
        Windows.clear();
    }
}
