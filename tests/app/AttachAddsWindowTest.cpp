// Attachments added through their dialogs in a window, the dialogs answered through the seam:
// each kind in the standard and the extend mode, the highlight afterwards, undo, cancel and a
// missing target.

#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"

#include "dialogs/TFormZvk4GetABCTextOfAttachExtend.h"
#include "dialogs/TFormZvk4GetABCTextOfAttachText.h"
#include "document/TQXABCSynRichEdit.h"
#include "document/TrecZvk4FormInfo_EditAttachments.h"
#include "document/ZvkABCSectionAttachments.h"
#include "model/TZvk4SimpleBuffer.h"
#include "ui/TQXScorePanel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace
{

constexpr int cTarget = 1; // the note "2"
const QString cVoice = QStringLiteral("1 2 3 4 | 5 6 5 4 |");

// One dialog answered: the dialog's class name and what it answers (true: confirmed).
struct TDialogAnswer
{
    QString Dialog;
    std::function<void(bool)> Set; // sets the seam's answer, confirmed or cancelled
};

bool SameHighlight(const TrecZvk4Highlight& A, const TrecZvk4Highlight& B)
{
    return A.BasicIndex == B.BasicIndex && A.AttachIndex == B.AttachIndex && A.PageSymbolIndex == B.PageSymbolIndex;
}

template <class TInfo> TDialogAnswer Answer(const char* ADialog, std::function<void(TInfo&)> AFill)
{
    const QString dialog = QString::fromLatin1(ADialog);
    return {dialog, [dialog, AFill](bool bConfirm)
            {
                TZvk4DialogSeam::SetAnswer<TInfo>(dialog, [AFill, bConfirm](TInfo& AInfo)
                                                  {
                                                      if (bConfirm)
                                                          AFill(AInfo);
                                                      return bConfirm;
                                                  });
            }};
}

TDialogAnswer ItemAnswer(const char* ADialog, std::function<void(TrecZvk4SectionItem_Attachments&)> AFill)
{
    return Answer<TrecZvk4FormInfo_EditAttachments>(ADialog,
                                                    [AFill](TrecZvk4FormInfo_EditAttachments& AInfo) { AFill(AInfo.Value); });
}

TDialogAnswer GuZhengAnswer(std::uint8_t AChoice)
{
    return Answer<std::uint8_t>("TZvk5FormAddGuZhengSymbol", [AChoice](std::uint8_t& AValue) { AValue = AChoice; });
}

struct TAddCase
{
    const char* Name;
    TDialogAnswer Dialog;
    std::function<bool(TFormZvk4Main*)> Run;
    bool bExtendOnly;
    // The reviewed ".Attachments" item after the add.
    QString Line;
    // The target hidden in the voice.
    bool bHides = false;
};

// The voice with its second note hidden but its duration marks.
const QString cVoiceHidden = QStringLiteral("1 2{C:0,UnderlineOnly} 3 4 | 5 6 5 4 |");

TDialogAnswer ExtendAnswer(char16_t AGlyph)
{
    return Answer<TrecZvk4FormInfo_GetABCTextOfAttachExtend>(
        "TFormZvk4GetABCTextOfAttachExtend",
        [AGlyph](TrecZvk4FormInfo_GetABCTextOfAttachExtend& I) { I.ABCText = GetABCTextOfAttachExtend_GlyphText(AGlyph); });
}

std::vector<TAddCase> AddCases()
{
    auto zither = [](TFormZvk4Main* w) { return w->Operation_AddGuZhengSymbol_Highlight_WithDialog(); };
    return {
        // A 30-wide arc that keeps its place (no automatic alignment).
        {"arc", ItemAnswer("TZvk4FormEditAttachArc", [](TrecZvk4SectionItem_Attachments& V) { V.Arc.SetLength(30.0f); }),
         [](TFormZvk4Main* w) { return w->Operation_AddAttachArc_CaretOrHighlight_WithDialog(); }, false,
         QStringLiteral("Arc@1,2(0.00,-1.60) = Full,0,30.00,30.00,0,False,0,False,$FF000000,True")},
        {"dynamic", ItemAnswer("TZvk4FormEditAttachDynamic", [](TrecZvk4SectionItem_Attachments&) {}),
         [](TFormZvk4Main* w) { return w->Operation_AddAttachDynamic_CaretOrHighlight_WithDialog(); }, false,
         QStringLiteral("Dynamic@1,2(0.50,-2.50) = 15.00, False, False, False, $FF000000, True")},
        // The first ending, 30 wide, not aligned by itself.
        {"volta", ItemAnswer("TZvk4FormEditAttachFangZi", [](TrecZvk4SectionItem_Attachments&) {}),
         [](TFormZvk4Main* w) { return w->Operation_AddAttachFangZi_CaretOrHighlight_WithDialog(); }, false,
         QStringLiteral("FangZi@1,2(0.00,-2.89) = Full,30.00,1.,False,False,$FF000000,True")},
        // The table's first mark, the breath mark, at the note's upper left.
        {"often", ItemAnswer("TZvk4FormEditAttachOften", [](TrecZvk4SectionItem_Attachments&) {}),
         [](TFormZvk4Main* w) { return w->Operation_AddAttachOften_CaretOrHighlight_WithDialog(); }, false,
         QStringLiteral("Often@1,2(-1.00,-0.80) = HuanQi, {}, [], $FF000000, True")},
        {"text",
         ItemAnswer("TZvk4FormEditAttachText",
                    [](TrecZvk4SectionItem_Attachments& V) { V.Text.SetABCTextFromEscapedText(QStringLiteral("Allegro")); }),
         [](TFormZvk4Main* w) { return w->Operation_AddAttachText_CaretOrHighlight_WithDialog(); }, false,
         QStringLiteral("Text@1,2(0.00,-2.50) = AttachText1, Allegro, {}, [], $FF000000, True, False, DrawOrderNormal")},
        {"extend",
         ItemAnswer("TZvk4FormEditAttachExtend", [](TrecZvk4SectionItem_Attachments& V)
                    { V.Extend.Initialize(char16_t(0xF062), 1.0f, 1.0f, TZvk4AttachmentsOcupyTypes()); }),
         [](TFormZvk4Main* w) { return w->Operation_AddAttachExtend_CaretOrHighlight_WithDialog(); }, false,
         QStringLiteral("Extend@1,2(0.00,-2.50) = {\\xF062}")},
        // The dialog's default bracket, left of the note.
        {"brace", ItemAnswer("TZvk4FormEditAttachBrace", [](TrecZvk4SectionItem_Attachments&) {}),
         [](TFormZvk4Main* w) { return w->Operation_AddAttachBrace_CaretOrHighlight_WithDialog(); }, false,
         QStringLiteral("Brace@1,2(-1.50,-0.50) = ZhiKuoHao, Right, 15.0, [], 0.00, $FF000000, True, 0")},
        // The picked text two digits above, in the first special-text font.
        {"picked text",
         Answer<TrecZvk4FormInfo_GetABCTextOfAttachText>("TFormZvk4GetABCTextOfAttachText",
                                                         [](TrecZvk4FormInfo_GetABCTextOfAttachText& I)
                                                         { I.ABCText = QStringLiteral("rit."); }),
         [](TFormZvk4Main* w) { return w->Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple(0); }, false,
         QStringLiteral("Text@1,2(0.00,-2.00) = AttachText1, rit., {}, [], $FF000000, True, False, DrawOrderNormal")},
        {"picked glyph", ExtendAnswer(0xF062),
         [](TFormZvk4Main* w) { return w->Operation_AddAttachExtend_CaretOrHighlight_WithDialog_Simple(8); }, false,
         QStringLiteral("Extend@1,2(0.00,-2.50) = {\\xF062}")},
        // In place of the hidden note: the glyph's foot on the digits' foot.
        {"hidden under a glyph", ExtendAnswer(0xF20B),
         [](TFormZvk4Main* w) { return w->Operation_HideAndAddExtendSymbol_Highlight_WithDialog(); }, true,
         QStringLiteral("Extend@1,2(0.00,-1.00) = {\\xF20B}"), true},
        {"hidden under a text",
         ItemAnswer("TZvk4FormEditAttachText",
                    [](TrecZvk4SectionItem_Attachments& V) { V.Text.SetABCTextFromEscapedText(QStringLiteral("X")); }),
         [](TFormZvk4Main* w) { return w->Operation_HideAndAddAttachText_Highlight_WithDialog(); }, true,
         QStringLiteral("Text@1,2(0.00,-0.50) = AttachText1, X, {}, [], $FF000000, True, False, DrawOrderNormal"), true},
        // The flourish wave before the note, and over it.
        {"zither flourish before the beat", GuZhengAnswer(0), zither, true,
         QStringLiteral("Extend@1,2(-1.00,-1.50) = {\\x00B2}, {0.60, 1.00}")},
        {"zither flourish on the beat", GuZhengAnswer(1), zither, true,
         QStringLiteral("Extend@1,2(0.00,-1.50) = {\\x00B2}, {0.60, 1.00}")},
        {"zither glide down", GuZhengAnswer(3), zither, true, QStringLiteral("Extend@1,2(0.00,-1.00) = {\\xF20D}"), true},
        {"zither arrow down", GuZhengAnswer(5), zither, true, QStringLiteral("Extend@1,2(0.00,-1.00) = {\\xF063}"), true},
    };
}

class AttachAddsWindowTest : public TMainWindowFixture
{
protected:
    void TearDown() override
    {
        TZvk4DialogSeam::ClearAll();
        TMainWindowFixture::TearDown();
    }

    // Standard mode with the caret right of the target, or the extend mode with it highlighted.
    static void Target(TFormZvk4Main* w, bool bExtend)
    {
        if (bExtend)
        {
            ASSERT_TRUE(w->Operation_SetEditMode(emExtend));
            TrecZvk4Highlight highlight;
            highlight.InitializeToBasic(cTarget);
            w->SetHighlight(highlight);
        }
        else
        {
            ASSERT_TRUE(w->Operation_SetEditMode(emStandard));
            w->SetCaretPosFromBasicIndex(cTarget, true);
            ASSERT_EQ(w->GetSimpleBuffer()->GetCaretEditPos(), cTarget);
        }
    }

    // Every ".Attachments" line reads as a whole item and becomes an attachment, and the voice
    // keeps its symbols.
    static void ExpectReadable(TFormZvk4Main* w, int ABasicCount)
    {
        const QStringList lines = AttachmentLines(w);
        for (const QString& line : lines)
        {
            TrecZvk4SectiontItemWithParseInfo_Attachments item;
            int end = -1;
            EXPECT_TRUE(ABC_SectionAttachments_ParseItem(line, TQXRange(0, int(line.size())), item, end) &&
                        end >= int(line.size()) - 1)
                << line.toStdString();
        }
        const TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
        EXPECT_EQ(model->Attachments_GetCount(), lines.size());
        EXPECT_EQ(model->Basic_GetCount(), ABasicCount);
    }
};

} // namespace

TEST_F(AttachAddsWindowTest, EachKindIsAddedThroughItsDialogInBothModesAndUndoneByteForByte)
{
    TFormZvk4Main* w = OpenVoice(cVoice);
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    const int basics = w->GetSimpleBuffer()->Basic_GetCount();
    for (const TAddCase& c : AddCases())
    {
        for (const bool bExtend : {false, true})
        {
            if (c.bExtendOnly && !bExtend)
                continue;
            SCOPED_TRACE(std::string(c.Name) + (bExtend ? " (extend mode)" : " (standard mode)"));
            Target(w, bExtend);
            const TrecZvk4Highlight highlightBefore = w->GetSimpleBuffer()->Highlight_Get();
            c.Dialog.Set(true);
            ASSERT_TRUE(c.Run(w));
            TZvk4DialogSeam::Clear(c.Dialog.Dialog);

            EXPECT_EQ(AttachmentLines(w), QStringList{c.Line});
            EXPECT_EQ(Voice(w), c.bHides ? cVoiceHidden : cVoice);
            ExpectReadable(w, basics);

            // The new attachment (the section's last item) hangs on the target; the extend mode
            // highlights it, the standard mode leaves the highlight.
            const TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
            const int attach = model->Attachments_GetAttachIndexFromAttachmentsIndex(model->Attachments_GetCount() - 1);
            EXPECT_EQ(model->Attach_GetBasicIndex(attach), cTarget);
            if (bExtend)
                EXPECT_EQ(model->Highlight_GetAttachIndex(), attach);
            else
                EXPECT_TRUE(SameHighlight(model->Highlight_Get(), highlightBefore));

            // One undo step, restoring the text byte for byte.
            const QString added = Text(w);
            ASSERT_TRUE(w->Operation_Undo());
            EXPECT_EQ(Text(w), before);
            ASSERT_TRUE(w->Operation_Redo());
            EXPECT_EQ(Text(w), added);
            ASSERT_TRUE(w->Operation_Undo());
            EXPECT_EQ(Text(w), before);
        }
    }
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
}

TEST_F(AttachAddsWindowTest, ACancelledDialogOrAMissingTargetChangesNothing)
{
    TFormZvk4Main* w = OpenVoice(cVoice);
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    const int steps = Steps(w);
    for (const TAddCase& c : AddCases())
    {
        SCOPED_TRACE(c.Name);
        // Cancelled.
        Target(w, true);
        c.Dialog.Set(false);
        EXPECT_FALSE(c.Run(w));
        EXPECT_EQ(Text(w), before);
        EXPECT_EQ(Steps(w), steps);
        EXPECT_TRUE(Messages.isEmpty());

        // No target: nothing highlighted in the extend mode, a selection in the standard mode;
        // each says what it needs and shows no dialog.
        c.Dialog.Set(true);
        TrecZvk4Highlight none;
        w->SetHighlight(none);
        EXPECT_FALSE(c.Run(w));
        EXPECT_EQ(Messages.size(), 1);
        Messages.clear();
        ASSERT_TRUE(w->Operation_SetEditMode(emStandard));
        w->SetSelectionFromBasicIndexRange(TQXRange::Create2(0, 2));
        EXPECT_FALSE(c.Run(w));
        // The zither command answers a highlighted note only and says nothing outside the
        // extend mode.
        EXPECT_EQ(Messages.size(), QString::fromLatin1(c.Name).startsWith(QLatin1String("zither")) ? 0 : 1);
        Messages.clear();
        EXPECT_EQ(Text(w), before);
        EXPECT_EQ(Steps(w), steps);
        TZvk4DialogSeam::Clear(c.Dialog.Dialog);
    }
}

TEST_F(AttachAddsWindowTest, ARefusedItemLeavesTheTextAsItWas)
{
    TFormZvk4Main* w = OpenVoice(cVoice);
    ASSERT_NE(w, nullptr);
    Target(w, true);
    const QString before = Text(w);
    const int steps = Steps(w);
    // A text item without text.
    ItemAnswer("TZvk4FormEditAttachText", [](TrecZvk4SectionItem_Attachments& V)
               { V.Text.SetABCTextFromEscapedText(QString()); })
        .Set(true);
    EXPECT_FALSE(w->Operation_AddAttachText_CaretOrHighlight_WithDialog());
    EXPECT_FALSE(w->Operation_HideAndAddAttachText_Highlight_WithDialog());
    // An extend item left without a glyph (it would not read back).
    ItemAnswer("TZvk4FormEditAttachExtend", [](TrecZvk4SectionItem_Attachments&) {}).Set(true);
    EXPECT_FALSE(w->Operation_AddAttachExtend_CaretOrHighlight_WithDialog());
    // The curly brace without a highlight, silently.
    TrecZvk4Highlight none;
    w->SetHighlight(none);
    EXPECT_FALSE(w->Operation_AddAttachBrace_HuaKuoHao_Highlight(false));
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_EQ(Text(w), before);
    EXPECT_EQ(Steps(w), steps);
}

TEST_F(AttachAddsWindowTest, CtrlEPutsACurlyBraceAtTheHighlightedLyric)
{
    QStringList lines{ABC_StandardFirstLine(),  QString(), QStringLiteral(".Title"),
                      QStringLiteral("Title = T"), QStringLiteral("KeyAndMeters = {1=C,4/4}"), QString(),
                      QStringLiteral(".Voice"),  cVoice,    QString(),
                      QStringLiteral(".Words"),  QStringLiteral("W1@1,1:一二三四"), QString()};
    TFormZvk4Main* w = OpenLines(QStringLiteral("lyrics.zvkabc"), lines);
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    ASSERT_TRUE(w->Operation_SetEditMode(emExtend));
    const TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
    int lyric = -1;
    for (int a = 0; a < model->Attach_GetCount() && lyric < 0; ++a)
        if (model->Attach_IsLyric(a) && model->Attach_GetBasicIndex(a) == cTarget)
            lyric = a;
    ASSERT_GE(lyric, 0);
    TrecZvk4Highlight highlight;
    highlight.InitializeToAttach(lyric);
    w->SetHighlight(highlight);

    // Ctrl+E: the brace opens right, at the lyric below the note.
    Key(w, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(AttachmentLines(w),
              QStringList{QStringLiteral("Brace@1,2(-1.40,1.25) = HuaKuoHao, Right, 7.0, [], 0.00, $FF000000, True, 0")});
    model = w->GetSimpleBuffer();
    const int added = model->Attachments_GetAttachIndexFromAttachmentsIndex(model->Attachments_GetCount() - 1);
    EXPECT_EQ(model->Attach_GetBasicIndex(added), cTarget);
    EXPECT_EQ(model->Highlight_GetAttachIndex(), added);
    ASSERT_TRUE(w->Operation_Undo());
    EXPECT_EQ(Text(w), before);

    // Every command of the family runs from its key or menu row.
    const QStringList unbound = TFormZvk4Main::KeyCommands_Unbound();
    for (const char* name :
         {"Operation_AddAttachArc_CaretOrHighlight_WithDialog", "Operation_AddAttachDynamic_CaretOrHighlight_WithDialog",
          "Operation_AddAttachFangZi_CaretOrHighlight_WithDialog", "Operation_AddAttachOften_CaretOrHighlight_WithDialog",
          "Operation_AddAttachText_CaretOrHighlight_WithDialog", "Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple",
          "Operation_AddAttachExtend_CaretOrHighlight_WithDialog",
          "Operation_AddAttachExtend_CaretOrHighlight_WithDialog_Simple",
          "Operation_AddAttachBrace_CaretOrHighlight_WithDialog", "Operation_AddAttachBrace_HuaKuoHao_Highlight",
          "Operation_HideAndAddAttachText_Highlight_WithDialog", "Operation_HideAndAddExtendSymbol_Highlight_WithDialog",
          "Operation_AddGuZhengSymbol_Highlight_WithDialog"})
    {
        EXPECT_TRUE(TFormZvk4Main::KeyCommands_All().contains(QString::fromLatin1(name))) << name;
        EXPECT_FALSE(unbound.contains(QString::fromLatin1(name))) << name;
    }
}
