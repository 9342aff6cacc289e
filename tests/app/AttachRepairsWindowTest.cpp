// Attachments moved with the selection, relocated, dragged, repaired, the text reformatted and
// the batch attachment window's operations, in a window; each an undo step that undo reverts.

#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"

#include "app/IZvk4KeyCommandSink.h"
#include "document/TQXABCSynRichEdit.h"
#include "document/ZvkABCDocumentText.h"
#include "document/ZvkABCSectionAttachments.h"
#include "foundation/TrecFormInfo_ProcessAttachmentsOfSelection.h"
#include "model/TZvk4SimpleBuffer.h"
#include "symbols/TZvk4InlineChangeAction_AWCoef.h"
#include "ui/TQXScorePanel.h"
#include "ui/TZvk4DialogSeam.h"

#include <gtest/gtest.h>

#include <cstdio>

inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace
{

class AttachRepairsWindowTest : public TMainWindowFixture
{
protected:
    void TearDown() override
    {
        TFormZvk4Main::MainMenuShiftStateHook = nullptr;
        TZvk4DialogSeam::Clear(QStringLiteral("TFormProcessAttachmentsOfSelection"));
        TMainWindowFixture::TearDown();
    }

    // A window on a document of these voice lines and ".Attachments" items.
    TFormZvk4Main* Open(const QStringList& AVoice, const QStringList& AItems, TZvk4EditMode AMode = emStandard)
    {
        const QString file = WriteVoiceDoc(AVoice, QStringLiteral("attach.zvkabc"), AItems);
        if (file.isEmpty())
            return nullptr;
        TFormZvk4Main* w = Create({file});
        w->FormActivate();
        w->SetEditMode(AMode);
        return w;
    }

    static bool Run(TFormZvk4Main* w, const char* AName, const QStringList& AArgs = {})
    {
        TrecZvk4KeyCommand c;
        c.Name = QString::fromLatin1(AName);
        c.Args = AArgs;
        return w->RunKeyCommand(c);
    }

    static void UndoAll(TFormZvk4Main* w, int ASteps)
    {
        for (int i = 0; i < ASteps; ++i)
            w->Operation_Undo();
    }

    // The text recompiles with every ".Attachments" item and voice line readable.
    static void ExpectReadable(TFormZvk4Main* w)
    {
        TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->Attachments_GetCount(), AttachmentLines(w).size());
        for (int i = 0; i < model->Attachments_GetCount(); ++i)
            EXPECT_GE(model->Attachments_GetAttachIndexFromAttachmentsIndex(i), 0) << AttachmentLines(w).value(i).toStdString();
    }
};

QString TextAt(int ABar, int ANote, const QString& AText, float X, float Y)
{
    TrecZvk4SectionItem_Attachments item;
    item.InitializeToText(AText, fuDefault, X, Y, 1.0f, 1.0f, {});
    item.Header.HorzLocation.InitializeToAbsLocate_BarlineAndNote(ABar, ANote);
    return item.ToABCText();
}

QString OftenAt(int ABar, int ANote)
{
    TrecZvk4SectionItem_Attachments item;
    item.SetToDefaultForOften(agitoHuanQi);
    item.Header.OffsetCoef = TGPPointF(0.0f, -2.5f);
    item.Header.HorzLocation.InitializeToAbsLocate_BarlineAndNote(ABar, ANote);
    return item.ToABCText();
}

QString TextAtBasic(int ABasic, const QString& AText, float X, float Y)
{
    TrecZvk4SectionItem_Attachments item;
    item.InitializeToText(AText, fuDefault, X, Y, 1.0f, 1.0f, {});
    item.Header.HorzLocation.InitializeToAbsLocate_BasicIndex(ABasic);
    return item.ToABCText();
}

void Dump(const char* ATitle, const QString& AText)
{
    std::fprintf(stderr, "---- %s\n%s\n----\n", ATitle, QString(AText).replace(QLatin1Char('\r'), QLatin1Char('\n')).toUtf8().constData());
}

} // namespace

TEST_F(AttachRepairsWindowTest, Explore)
{
    TFormZvk4Main* w = Open({QStringLiteral("1 2 3 4 |"), QString(), QStringLiteral("5 6 7 1 | 1 2 3 4 |")},
                            {TextAt(0, 1, QStringLiteral("rit."), 0.0f, -3.0f), TextAtBasic(5, QStringLiteral("a"), 0.0f, -3.0f),
                             TextAt(9, 0, QStringLiteral("gone"), 0.0f, -3.0f), QString(), OftenAt(1, 2)});
    ASSERT_NE(w, nullptr);
    Dump("before", Text(w));
    EXPECT_TRUE(w->Operation_ReformatABCText());
    Dump("reformat", Text(w));
    TFormZvk4Main::MainMenuShiftStateHook = [] { return unsigned(TQXMyUtilsWindows::ssShift); };
    EXPECT_TRUE(w->Operation_ReformatABCText());
    Dump("reformat shift", Text(w));
    TFormZvk4Main::MainMenuShiftStateHook = nullptr;
}

TEST_F(AttachRepairsWindowTest, Explore2)
{
    QString dyn;
    {
        TrecZvk4SectionItem_Attachments item;
        item.SetToDefaultForDynamic();
        item.Header.HorzLocation.InitializeToAbsLocate_BarlineAndNote(0, 0);
        dyn = item.ToABCText();
    }
    TFormZvk4Main* w = Open({QStringLiteral("1 2 3 4 | 5 6 7 1 |")},
                            {TextAt(0, 1, QStringLiteral("rit."), 0.0f, -3.0f), OftenAt(0, 2), TextAt(0, 3, QStringLiteral("far"), 0.0f, 40.0f),
                             TextAt(0, 0, QStringLiteral("left"), -80.0f, -3.0f), dyn});
    ASSERT_NE(w, nullptr);
    Dump("before", Text(w));
    EXPECT_TRUE(w->Operation_CheckAllAttachments_TooFar_2());
    for (const QString& m : Messages) Dump("message", m);
    Dump("toofar", Text(w));
    w->SetSelectionFromBasicIndexRange(TQXRange::Create2(0, 3));
    EXPECT_TRUE(w->Operation_MoveAttachments_Selection(1));
    Dump("moved", Text(w));
    for (int k = 0; k <= 12; ++k)
    {
        auto* op = new TrecZvk5AttachmentsOperation;
        op->AType = TZvk5AttachmentsOperationType(k);
        op->Objects.set(aooAttachText);
        op->Objects.set(aooAttachOften);
        op->Objects.set(aooAttachDynamic);
        op->Data.Value_Single = k == 5 ? 1.5f : k == 6 ? -4.0f : k == 9 ? 2.0f : 1.0f;
        if (k == 10) op->Data.Value_Color = 0xFFFF0000;
        if (k == 12) op->Data.Value_Integer = 0;
        const bool b = w->MyWM_AttachmentsTool_ButtonClick(qint64(reinterpret_cast<quintptr>(op)), 0);
        std::fprintf(stderr, "op %d -> %d\n", k, int(b));
        Dump("op", AttachmentLines(w).join(QLatin1Char('\r')));
        if (b) w->Operation_Undo();
    }
    QString voice = Text(w);
    w->ReformatVoiceSection();
    Dump("voice2", Text(w));
}

TEST_F(AttachRepairsWindowTest, Explore3)
{
    TFormZvk4Main* w = Open({QStringLiteral("1_ 2_ 3")}, {});
    ASSERT_NE(w, nullptr);
    Dump("before", Text(w));
    w->ReformatVoiceSection();
    Dump("after", Text(w));
}
