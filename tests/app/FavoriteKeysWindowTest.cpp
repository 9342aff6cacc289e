// The symbol favourites in the window: Ctrl+R keeps the highlighted symbol, Shift and its key put
// it onto another note as one undo step without touching the internal clipboard, the palette's
// items and buttons follow, and a second start finds what the first one saved at its close.

#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"

#include "model/TZvk4SimpleBuffer.h"
#include "ui/TZvk4FormFloatTool.h"
#include "ui/TZvk4GlyphButtonGroup.h"

#include <QFile>
#include <QToolButton>

#include <gtest/gtest.h>

namespace
{

const QString cMark = QStringLiteral("Often@1,2(0.00,-1.70) = Force-mp, {}, [], $FF000000, True");
const QString cText = QStringLiteral("Text@1,4(0.00,-2.00) = AttachText1, rit., {}, [], $FF000000, True, False");

class FavoriteKeysWindowTest : public TMainWindowFixture
{
protected:
    void SetUp() override
    {
        TMainWindowFixture::SetUp();
        KeyboardState_Clear();
        TFormZvk4Main::QueryOtherInstanceHook = [](TrecFormInfo_QueryWhenOtherZVKRunning& AInfo)
        {
            AInfo.Choice = 2;
            return true;
        };
    }
    void TearDown() override
    {
        TFormZvk4Main::KeyCommandHook = nullptr;
        TMainWindowFixture::TearDown();
    }

    // A shown window in the extend mode on a tune with the mark on its second note and a text on
    // its fourth.
    TFormZvk4Main* Open()
    {
        const QString file =
            WriteVoiceDoc({QStringLiteral("1 2 3 5 | 6 5 3 2 | $")}, QStringLiteral("tune.zvkabc"), {cMark, cText});
        TFormZvk4Main* w = file.isEmpty() ? nullptr : OpenShown(file);
        if (w)
            w->Operation_SetEditMode(emExtend);
        return w;
    }

    // The attachment whose ".Attachments" line starts with AStart; -1 when none.
    static int AttachIndexOf(TFormZvk4Main* w, const QString& AStart)
    {
        const TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
        for (int a = 0; model && a < model->Attach_GetCount(); ++a)
            if (model->Attach_IsAttachments(a)
                && model->GetABCText(model->GetABCTextRangeFromAttachIndex(a, TGPPointF(0, 0))).startsWith(AStart))
                return a;
        return -1;
    }

    static void Highlight(TFormZvk4Main* w, int ABasic, int AAttach = -1)
    {
        TrecZvk4Highlight h;
        if (AAttach >= 0)
            h.InitializeToAttach(AAttach);
        else
            h.InitializeToBasic(ABasic);
        w->SetHighlight(h);
    }
};

} // namespace

TEST_F(FavoriteKeysWindowTest, CtrlRKeepsTheMarkAndShiftWithItsKeyPutsItOnAnotherNote)
{
    TFormZvk4Main* w = Open();
    ASSERT_NE(w, nullptr);
    w->FavoriteKey_InitForDemo();
    TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
    const int mark = AttachIndexOf(w, QStringLiteral("Often@"));
    const int text = AttachIndexOf(w, QStringLiteral("Text@"));
    ASSERT_GE(mark, 0);
    ASSERT_GE(text, 0);
    TZvk4FormFloatTool* palette = w->FloatToolForm();
    ASSERT_NE(palette, nullptr);
    palette->EnsureExtendPageBuilt();
    ASSERT_NE(palette->FavoriteKeysButtons(), nullptr);
    EXPECT_TRUE(palette->FavoriteKeysButtons()->Button(17)->toolTip().startsWith(QStringLiteral("(空)")));

    // The user's copy of the text's note stays what it is through everything below.
    Highlight(w, model->Attach_GetBasicIndex(text));
    ASSERT_TRUE(w->Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Copy());
    const auto copied = [w] { return w->GetSimpleBuffer()->InternalStatus.ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol.ToMemeoryStream(); };
    const QByteArray copy = copied();

    // Ctrl+R: into the first empty slot, the one of I; the document unchanged.
    const QString original = Text(w);
    const int steps = Steps(w);
    Highlight(w, -1, mark);
    Key(w, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(w->FavoriteKey_GetItemFromItemIndex(17).ToLine(), QStringLiteral("I=") + cMark);
    EXPECT_EQ(w->FavoriteKey_GetFirstEmptyItemIndex(), 28) << "L";
    EXPECT_EQ(Text(w), original);
    EXPECT_EQ(Steps(w), steps);
    EXPECT_FALSE(palette->FavoriteKeysButtons()->Button(17)->toolTip().startsWith(QStringLiteral("(空)")))
        << "the palette's buttons follow";

    // Shift+I on the sixth note: the mark there, the note still highlighted, one step.
    model = w->GetSimpleBuffer();
    const int sixth = 6; // 1 2 3 5 | 6 [5]: basic symbols count the barline
    ASSERT_TRUE(model->Basic_IsNote(sixth));
    Highlight(w, sixth);
    Key(w, Qt::Key_I, Qt::ShiftModifier);
    model = w->GetSimpleBuffer();
    const QStringList lines = AttachmentLines(w);
    ASSERT_EQ(lines.size(), 3) << Text(w).toStdString();
    int added = -1;
    for (int a = 0; a < model->Attach_GetCount(); ++a)
        if (model->Attach_GetSymbolType(a) == sbstAttachOften && model->Attach_GetBasicIndex(a) == sixth)
            added = a;
    ASSERT_GE(added, 0);
    EXPECT_TRUE(TFormZvk4Main::_FavoriteKey_SymbolIsSame(
        model->GetABCText(model->GetABCTextRangeFromAttachIndex(added, TGPPointF(0, 0))), cMark));
    EXPECT_EQ(model->Highlight_Get().BasicIndex, sixth);
    EXPECT_EQ(Steps(w), steps + 1);
    EXPECT_EQ(copied(), copy);

    // An empty slot: nothing happens and the key goes on to the later rows.
    QStringList asked;
    TFormZvk4Main::KeyCommandHook = [&asked](const TrecZvk4KeyCommand& C) { asked << C.Name; };
    const QString edited = Text(w);
    TZvkVirtualKey key = 'L';
    EXPECT_FALSE(w->FormKeyDown(key, cZvkShiftState_Shift));
    EXPECT_TRUE(asked.contains(QStringLiteral("Operation_FavoriteKey_CopyAttachmentsSymbol_Highlight_FromKeyCode")));
    key = 'I';
    EXPECT_TRUE(w->FormKeyDown(key, cZvkShiftState_Shift)) << "a filled slot takes its key";
    TFormZvk4Main::KeyCommandHook = nullptr;
    Key(w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(w), edited);

    // One undo gives the text back byte for byte; the copy was never touched.
    Key(w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(w), original);
    EXPECT_EQ(copied(), copy);
}

TEST_F(FavoriteKeysWindowTest, ThePalettesItemsStoreTheHighlightAndPutTheSlotOnTheScore)
{
    TFormZvk4Main* w = Open();
    ASSERT_NE(w, nullptr);
    const int mark = AttachIndexOf(w, QStringLiteral("Often@"));
    ASSERT_GE(mark, 0);
    const QString original = Text(w);

    // "替换成乐谱中的高亮符号" on the button of W; nothing highlighted or a note: nothing stored.
    Highlight(w, 0);
    EXPECT_FALSE(w->Operation_FavoriteKey_SetItem_FromHighlight(11));
    Highlight(w, -1, mark);
    EXPECT_FALSE(w->Operation_FavoriteKey_SetItem_FromHighlight(36));
    ASSERT_TRUE(w->Operation_FavoriteKey_SetItem_FromHighlight(11));
    EXPECT_EQ(w->FavoriteKey_GetItemFromItemIndex(11).ToLine(), QStringLiteral("W=") + cMark);

    // "添加此符号到乐谱" with the mark highlighted: onto the note it hangs on.
    const int basic = w->GetSimpleBuffer()->Attach_GetBasicIndex(mark);
    ASSERT_TRUE(w->Operation_FavoriteKey_AddSymbol_FromItemIndex(11));
    int onNote = 0;
    const TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
    for (int a = 0; a < model->Attach_GetCount(); ++a)
        onNote += model->Attach_GetSymbolType(a) == sbstAttachOften && model->Attach_GetBasicIndex(a) == basic;
    EXPECT_EQ(onNote, 2);
    EXPECT_FALSE(w->Operation_FavoriteKey_AddSymbol_FromItemIndex(12)) << "an empty slot";
    Key(w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(w), original);

    // Outside the extend mode neither key does anything.
    ASSERT_TRUE(w->Operation_SetEditMode(emStandard));
    EXPECT_FALSE(w->Operation_FavoriteKey_AddItem_FromHighlight());
    EXPECT_FALSE(w->Operation_FavoriteKey_CopyAttachmentsSymbol_Highlight_FromKeyCode('W'));
    EXPECT_EQ(Text(w), original);
}

TEST_F(FavoriteKeysWindowTest, CtrlRWithAllSlotsUsedChangesNothing)
{
    TFormZvk4Main* w = Open();
    ASSERT_NE(w, nullptr);
    w->FavoriteKey_InitForDemo();
    for (int i = 0; i < 36; ++i)
        if (w->FavoriteKey_ItemIsEmpty(i))
            w->FavoriteKey_SetABCText(i, QStringLiteral("Extend@1,1(0.00,-2.50) = {\\xF30A}"));
    ASSERT_EQ(w->FavoriteKey_GetFirstEmptyItemIndex(), -1);
    QStringList before;
    for (int i = 0; i < 36; ++i)
        before << w->FavoriteKey_GetItemFromItemIndex(i).ToLine();
    Highlight(w, -1, AttachIndexOf(w, QStringLiteral("Often@")));
    EXPECT_FALSE(w->Operation_FavoriteKey_AddItem_FromHighlight());
    for (int i = 0; i < 36; ++i)
        EXPECT_EQ(w->FavoriteKey_GetItemFromItemIndex(i).ToLine(), before[i]);
}

TEST_F(FavoriteKeysWindowTest, ASecondStartFindsWhatTheFirstSavedWhenItClosed)
{
    TFormZvk4Main* first = Open();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->FavoriteKey_GetFirstEmptyItemIndex(), 0);
    Highlight(first, -1, AttachIndexOf(first, QStringLiteral("Often@")));
    Key(first, Qt::Key_R, Qt::ControlModifier);
    ASSERT_EQ(first->FavoriteKey_GetABCTextFromItemIndex(0), cMark);
    const QString file = FDir.filePath(QStringLiteral("FavoriteKeys.txt"));

    // A close cancelled at the save question keeps the window and saves nothing.
    const QString unchanged = Text(first);
    Highlight(first, 0);
    Key(first, Qt::Key_1, Qt::ShiftModifier);
    ASSERT_NE(Text(first), unchanged);
    TFormZvk4Main::QuerySaveHook = [] { return 2; };
    EXPECT_FALSE(first->close());
    EXPECT_FALSE(QFile::exists(file));
    TFormZvk4Main::QuerySaveHook = [] { return 7; };
    EXPECT_TRUE(first->close());
    EXPECT_TRUE(QFile::exists(file));

    TFormZvk4Main* second = Create();
    EXPECT_EQ(second->FavoriteKey_GetItemFromItemIndex(0).ToLine(), QStringLiteral("1=") + cMark);
    EXPECT_EQ(second->FavoriteKey_GetFirstEmptyItemIndex(), 1);
}
