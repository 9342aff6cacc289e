// Play marks in a window: one added through the builder dialog (answered through the seam) on a
// note of the first part, and the marks of the document or the selection listed and deleted.

#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"

#include "dialogs/TFormGetComplexPlaySymbolABCText.h"
#include "document/TZvk4ABCBuffer.h"
#include "model/TZvk4SimpleBuffer.h"
#include "ui/TZvk4DialogSeam.h"

#include <QAction>

#include <gtest/gtest.h>

inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace
{

const QString cBuilderForm = QStringLiteral("TFormGetComplexPlaySymbolABCText");

// An attached text on the basic symbol (0-based), as the document writes it.
QString TextAt(int ABasicIndex, const QString& AText)
{
    return QStringLiteral("Text@@%1(0.00,-2.50) = Default, %2, {}, [], $FF000000, True, False, DrawOrderNormal")
        .arg(ABasicIndex + 1)
        .arg(AText);
}

// A new play mark as the window writes it.
QString Written(const char* ALocation, const char* AOffset, const QString& AText)
{
    return QStringLiteral("Text%1(%2) = AttachText1, %3, {}, [], $FF000000, True, False, DrawOrderNormal")
        .arg(QString::fromLatin1(ALocation), QString::fromLatin1(AOffset), AText);
}

// 0:1 1:2 2:3 3:4 4:| 5:5 6:6 7:7 8:1' 9:|]
const QString cVoice = QStringLiteral("1 2 3 4 | 5 6 7 1' |]");

class PlayMarksWindowTest : public TMainWindowFixture
{
protected:
    void TearDown() override
    {
        TZvk4DialogSeam::Clear(cBuilderForm);
        TFormZvk4Main::YesNoHook = nullptr;
        TMainWindowFixture::TearDown();
    }

    // The only window, shown on a document of its own.
    TFormZvk4Main* OpenOwn(const QStringList& AVoice, const QStringList& AAttachments = {})
    {
        Windows.clear();
        const QString file = WriteVoiceDoc(AVoice, QStringLiteral("doc%1.zvkabc").arg(++FDocs), AAttachments);
        TFormZvk4Main* w = file.isEmpty() ? nullptr : OpenShown(file);
        Messages.clear();
        return w;
    }

    // The builder answers AText with OK, counted.
    void AnswerBuilder(const QString& AText)
    {
        TZvk4DialogSeam::SetAnswer<TrecFormInfo_GetComplexPlaySymbolABCText>(
            cBuilderForm,
            [this, AText](TrecFormInfo_GetComplexPlaySymbolABCText& AInfo)
            {
                ++Builders;
                AInfo.ABCText = AText;
                return true;
            });
    }

    // Questions are recorded and answered bYes.
    void AnswerQuestions(bool bYes)
    {
        TFormZvk4Main::YesNoHook = [this, bYes](const QString& AText, const QString& ATitle)
        {
            Questions << ATitle + QLatin1Char('|') + AText;
            return bYes;
        };
    }

    // The text compiles again with every voice line and item read.
    static void ExpectReadable(TFormZvk4Main* w)
    {
        TZvk4ABCBuffer doc(Text(w));
        TZvk4SimpleBuffer model(&doc);
        EXPECT_FALSE(model.BuildFailed());
        EXPECT_EQ(doc.GetInvalidLinesCount(), 0) << Text(w).toStdString();
        EXPECT_EQ(model.Attachments_GetCount(), AttachmentLines(w).size());
    }

    static void Highlight(TFormZvk4Main* w, int ABasicIndex)
    {
        TrecZvk4Highlight h;
        h.InitializeToBasic(ABasicIndex);
        w->SetHighlight(h);
        w->Redraw_Fast(false);
    }

    int FDocs = 0;
    int Builders = 0;
    QStringList Questions;
};

// The marks the play-mark list of the model knows: a custom order, a tempo in pass 2, a plain
// text and a volume.
QStringList MarkedItems()
{
    return {TextAt(0, QStringLiteral("{cpo:PO=1-2,1-2}")), TextAt(1, QStringLiteral("{cpo:PT2=100}")),
            TextAt(2, QStringLiteral("rit.")), TextAt(6, QStringLiteral("{cpo:PV={Y=80}}"))};
}

} // namespace

// At a note the mark goes on it, at a barline on the next note of the line; a second mark on the
// same note stands above the first. Each is one undo step.
TEST_F(PlayMarksWindowTest, TheMarkGoesOnTheNoteAtOrAfterTheTargetAboveEarlierMarks)
{
    struct TCase
    {
        const char* Name;
        TZvk4EditMode Mode;
        int Target;
        QStringList Items;
    };
    const QString mark = QStringLiteral("{cpo:PT=80}");
    const TCase cases[] = {
        {"caret at a note", emStandard, 1, {Written("@1,2", "0.00,-1.50", mark)}},
        {"caret at a barline", emStandard, 4, {Written("@2,1", "0.00,-1.50", mark)}},
        {"highlighted note", emExtend, 6, {Written("@2,2", "0.00,-1.50", mark)}},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        TFormZvk4Main* w = OpenOwn({cVoice});
        ASSERT_NE(w, nullptr);
        w->Operation_SetEditMode(c.Mode);
        if (c.Mode == emStandard)
            w->SetCaretPosFromBasicIndex(c.Target, true);
        else
            Highlight(w, c.Target);
        const QString before = Text(w);
        AnswerBuilder(mark);
        ASSERT_TRUE(w->Operation_AddComplexPlaySymbol_CaretOrHighlight_WithDialog_Simple());
        EXPECT_EQ(AttachmentLines(w), c.Items);
        EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
        ExpectReadable(w);
        const TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
        if (c.Mode == emExtend)
        {
            // The new mark is the highlight.
            ASSERT_TRUE(model->Highlight_IsAttach());
            EXPECT_EQ(model->Highlight_GetAttachIndex(), model->Attach_GetCount() - 1);
            EXPECT_TRUE(model->Attach_IsAttachText_ComplexPlay_TempoChange(model->Highlight_GetAttachIndex()));
        }
        EXPECT_EQ(Steps(w), 2);
        ASSERT_TRUE(w->Operation_Undo());
        EXPECT_EQ(Text(w), before);
    }

    // A second mark on the same note, by the key, goes above the first.
    TFormZvk4Main* w = OpenOwn({cVoice});
    ASSERT_NE(w, nullptr);
    w->SetCaretPosFromBasicIndex(1, true);
    AnswerBuilder(mark);
    ASSERT_TRUE(w->Operation_AddComplexPlaySymbol_CaretOrHighlight_WithDialog_Simple());
    Builders = 0;
    AnswerBuilder(QStringLiteral("{cpo:PV={Y=80}}"));
    Key(w, Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Builders, 1);
    EXPECT_EQ(AttachmentLines(w), (QStringList{Written("@1,2", "0.00,-1.50", mark),
                                               Written("@1,2", "0.40,-2.00", QStringLiteral("{cpo:PV={Y=80}}"))}));
    ExpectReadable(w);
}

// Refused without the dialog, the text as it was and no undo step: a note of the second part,
// nothing but a barline after the target, and a cancelled dialog.
TEST_F(PlayMarksWindowTest, RefusedMarksChangeNothing)
{
    const QString secondPart = QStringLiteral("添加播放记号操作失败：\r\n播放记号只能添加到第1声部当中。");
    const QString noNote = QStringLiteral("添加播放记号操作失败：\r\n播放记号必须添加到音符(不能添加到括号、小节线、文字)。\r\n"
                                          "换句话说：光标左侧必须是音符(或者高亮的必须是音符)。");
    struct TCase
    {
        const char* Name;
        QStringList Voice;
        QStringList Items;
        int Line;   // the target's line
        int Offset; // the target within its line
        bool bCancel;
        QString Message;
    };
    const QStringList twoParts{QStringLiteral("1 2 3 4 | 5 6 7 1' | $"), QStringLiteral("3 4 5 6 | 7 1' 2' 3' |]")};
    const QStringList brace{QStringLiteral("Brace@1,1(-1.50,-0.50) = ZhiKuoHao, Right, 15.0, []")};
    const TCase cases[] = {
        {"a note of the second part", twoParts, brace, 1, 1, false, secondPart},
        {"the end barline", {cVoice}, {}, 0, 9, false, noNote},
        {"cancelled", {cVoice}, {}, 0, 1, true, QString()},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        TFormZvk4Main* w = OpenOwn(c.Voice, c.Items);
        ASSERT_NE(w, nullptr);
        const TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
        ASSERT_EQ(model->IsSinglePart_BySystemLineRangeArray(), c.Items.isEmpty());
        w->SetCaretPosFromBasicIndex(model->Line_GetBasicIndexRange(c.Line).StartIndex + c.Offset, true);
        const QString before = Text(w);
        Builders = 0;
        if (c.bCancel)
            TZvk4DialogSeam::SetAnswer(cBuilderForm, TrecFormInfo_GetComplexPlaySymbolABCText{}, false);
        else
            AnswerBuilder(QStringLiteral("{cpo:PT=80}"));
        EXPECT_FALSE(w->Operation_AddComplexPlaySymbol_CaretOrHighlight_WithDialog_Simple());
        EXPECT_EQ(Text(w), before);
        EXPECT_EQ(Steps(w), 1);
        EXPECT_EQ(Builders, 0);
        EXPECT_EQ(Messages, c.Message.isEmpty() ? QStringList() : QStringList{c.Message});
    }
}

// The list of the document's marks, or of the selection's.
TEST_F(PlayMarksWindowTest, TheListShowsTheMarksOfTheSelectionOrTheDocument)
{
    TFormZvk4Main* w = OpenOwn({cVoice}, MarkedItems());
    ASSERT_NE(w, nullptr);
    struct TCase
    {
        const char* Name;
        TQXRange Selection;
        bool bFound;
        QString Message;
    };
    const TCase cases[] = {
        {"no selection", TQXRange(), true,
         QStringLiteral("================\r\n播放记号列表(总共3个)：\r\n================\r\n"
                        "第1小节：\r\n　　PO(自定义反复)\r\n　　PT2(变速)\r\n第2小节：\r\n　　PV(音量)\r\n")},
        {"the second measure", TQXRange::Create2(5, 9), true,
         QStringLiteral("================\r\n播放记号列表(总共1个)：\r\n================\r\n第2小节：\r\n　　PV(音量)\r\n")},
        {"a selection without marks", TQXRange::Create2(7, 9), false, QStringLiteral("没有找到播放记号.")},
    };
    const QString before = Text(w);
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Messages.clear();
        if (c.Selection.Length > 0)
            w->SetSelectionFromBasicIndexRange(c.Selection);
        else
            w->SetCaretPosFromBasicIndex(0, true);
        EXPECT_EQ(w->ComplexPlay_ShowInfo(), c.bFound);
        EXPECT_EQ(Messages, QStringList{c.Message});
    }
    EXPECT_EQ(Text(w), before);
    EXPECT_EQ(Steps(w), 1);
}

// Deleting asks with the count, for the document or the selection; yes deletes them (the custom
// order too) as one undo step, no or nothing found changes nothing; other modes are refused.
TEST_F(PlayMarksWindowTest, DeletingAsksWithTheCountAndDeletesTheMarks)
{
    const QString note = QStringLiteral("是否继续？\r\n\r\n注：播放窗口，选项按钮，识别元素当中去掉“播放记号”的勾选，可以在播放时忽略播放记号。");
    struct TCase
    {
        const char* Name;
        TZvk4EditMode Mode;
        TQXRange Selection;
        bool bYes;
        QString Question;
        QStringList Messages;
        QStringList Items; // after; empty when unchanged
    };
    const QStringList all = MarkedItems();
    const TCase cases[] = {
        {"all, yes", emStandard, TQXRange(), true,
         QStringLiteral("询问|即将删除所有的播放记号(总共有3个)！\r\n\r\n") + note,
         {QStringLiteral("删除了3个播放记号.")}, {all[2]}},
        {"the selection, yes", emStandard, TQXRange::Create2(5, 9), true,
         QStringLiteral("询问|即将删除选区内的播放记号(总共有1个)！\r\n\r\n") + note,
         {QStringLiteral("删除了1个播放记号.")}, {all[0], all[1], all[2]}},
        {"all, no", emStandard, TQXRange(), false, QStringLiteral("询问|即将删除所有的播放记号(总共有3个)！\r\n\r\n") + note,
         {}, {}},
        {"nothing in the selection", emStandard, TQXRange::Create2(7, 9), true, QString(),
         {QStringLiteral("没有找到播放记号！")}, {}},
        {"extend mode", emExtend, TQXRange(), true, QString(), {QStringLiteral("此操作必须在标准模式下进行.")}, {}},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        TFormZvk4Main* w = OpenOwn({cVoice}, all);
        ASSERT_NE(w, nullptr);
        w->Operation_SetEditMode(c.Mode);
        if (c.Selection.Length > 0)
            w->SetSelectionFromBasicIndexRange(c.Selection);
        const QString before = Text(w);
        Questions.clear();
        AnswerQuestions(c.bYes);
        EXPECT_EQ(w->Operation_ComplexPlay_DeleteAll(), !c.Items.isEmpty());
        EXPECT_EQ(Questions, c.Question.isEmpty() ? QStringList() : QStringList{c.Question});
        EXPECT_EQ(Messages, c.Messages);
        if (c.Items.isEmpty())
        {
            EXPECT_EQ(Text(w), before);
            EXPECT_EQ(Steps(w), 1);
            continue;
        }
        EXPECT_EQ(AttachmentLines(w), c.Items);
        ExpectReadable(w);
        EXPECT_EQ(Steps(w), 2);
        ASSERT_TRUE(w->Operation_Undo());
        EXPECT_EQ(Text(w), before);
    }
}

// The context menus of both modes, the text drop-down menu and the play-mark sub-menu reach the
// commands.
TEST_F(PlayMarksWindowTest, TheMenusReachTheCommands)
{
    TFormZvk4Main* w = OpenOwn({cVoice}, MarkedItems());
    ASSERT_NE(w, nullptr);
    AnswerBuilder(QStringLiteral("{cpo:PT=80}"));
    AnswerQuestions(false);
    struct TCase
    {
        const char* Item;
        TZvk4EditMode Mode;
        int Builders;
        int Questions;
        int Messages;
    };
    const TCase cases[] = {
        {"mnuPopStandard_AddComplexPlaySymbol_Add", emStandard, 1, 0, 0},
        {"DropdownMenu_Text_AddComplexPlaySymbol", emStandard, 1, 0, 0},
        {"mnuPopExtend_Note_AddComplexPlaySymbol", emExtend, 1, 0, 0},
        {"mnuPopStandard_AddComplexPlaySymbol_ShowInfo", emStandard, 0, 0, 1},
        {"mnuPopStandard_AddComplexPlaySymbol_DeleteAll", emStandard, 0, 1, 0},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.Item);
        w->Operation_SetEditMode(c.Mode);
        if (c.Mode == emStandard)
            w->SetCaretPosFromBasicIndex(1, true);
        else
            Highlight(w, 1);
        QAction* item = w->MenuItem(QString::fromLatin1(c.Item));
        ASSERT_NE(item, nullptr);
        Builders = 0;
        Questions.clear();
        Messages.clear();
        item->trigger();
        EXPECT_EQ(Builders, c.Builders);
        EXPECT_EQ(Questions.size(), c.Questions);
        EXPECT_EQ(Messages.size(), c.Messages) << Messages.join(QLatin1Char('\n')).toStdString();
    }
}
