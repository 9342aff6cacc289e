// The double-click editors and their highlight forms: each fills its dialog's record from the
// symbol, applies the answer as one undo step, refuses another kind without asking and changes
// nothing when the dialog is cancelled.

#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"

#include "dialogs/TFormEditCustomTaoDiSymbol.h"
#include "dialogs/TFormEditQRCode.h"
#include "dialogs/TZvk4FormEditAccompMarker.h"
#include "dialogs/TZvk4FormEditArticulation.h"
#include "dialogs/TZvk4FormEditBarline.h"
#include "dialogs/TZvk4FormEditLyric.h"
#include "dialogs/TZvk4FormEditMemo.h"
#include "dialogs/TZvk4FormEditMeter.h"
#include "dialogs/TZvk4FormEditNote.h"
#include "dialogs/TZvk4FormEditText.h"
#include "dialogs/TZvk4FormEditTitleBlock.h"
#include "document/TQXABCSynRichEdit.h"
#include "document/TrecZvk4FormInfo_EditAttachments.h"
#include "document/ZvkABCSectionPage.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "model/TZvk4SimpleBuffer.h"
#include "ui/TZvk4DialogSeam.h"

#include <gtest/gtest.h>

#include <functional>

// Checks the symbol editors by answering their dialogs in code and comparing the document's
// section lines before and after. The table cCases ties an operation to the buffer and kind it
// works on, the answer to give and the expected line; one test walks it by direct calls, another
// reaches some rows by key, and a third arms its answers and expects no dialog. Answers are
// registered by dialog name and write to counters local to the tests, so they have to be cleared
// before those counters go. PrintTo makes GoogleTest show a QString as quoted text when a
// comparison fails.
inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace
{

// Basic symbols: 0 meter, 1 note, 2 note with a staccato, 3 note, 4 barline, 5 text, 6 "(", 7 note,
// 8 ")", 9 and 10 notes, 11 final barline.
const QString cVoice = QStringLiteral("3/4 1 {DunYin}2 3 | \"Fine\" ( 4 ) 5 6 |]");
// The lyric row replaces only the first of these six characters, so the comparison of the whole
// line also shows that the other five survive.
const QString cWords = QStringLiteral("W1@1,1:春眠觉晓处处");
// The table takes these items by position, so their order is part of the test data. The number
// after the comma, 2 in Text@1,2, is the value the matching row expects in AttachTo.
const QStringList cAttachments{
    QStringLiteral("Text@1,2(0.00,-2.00) = AttachText1, dolce, {}, [], $FF000000, True, False, DrawOrderNormal"),
    QStringLiteral("Arc@1,2(0.00,-1.60) = Full,0,10.00,0.00,0,False,0,True,$FF000000,True"),
    QStringLiteral("Brace@1,2(-1.50,-0.50) = ZhiKuoHao, Right, 15.0, [], 0.00, $FF000000, True, 0"),
    QStringLiteral("Dynamic@1,2(0.50,-2.50) = 15.00, False, False, False, $FF000000, True"),
    QStringLiteral("Often@1,1(0.00,-2.80) = Repeat-Segno, {}, [], $FF000000, True"),
    QStringLiteral("Extend@1,3(0.00,-1.80) = {{\\xF050}}"),
    QStringLiteral("FangZi@1,1(0.00,-2.89) = Full,32.00,1.,False,True,$FF000000,True"),
};
// Adjacent literals join, so this list has three items: memo 0, QR code 1, title block 2. The key
// test highlights the title block by that page index.
const QStringList cPage{
    QStringLiteral("Memo@1,30.00,40.00 = 170.0, Memo1, AlignLeft, False, $FF000000, True, LineSpacingCoef1.00, "
                   "Da\\sCapo"),
    QStringLiteral("QRCode@1,150.00,250.00 = 22.0, True, $FF000000, https://example.org"),
    QStringLiteral("TitleBlock@1,0.00,100.00 = 170.0, {}, {Part Two}, {}, {}, {{1=D,3/4}}, {}, {{J=80}}, 0.0, 0.0, "
                   "13.0, 20.0, 13.0, 13.0, 20.0, $FF000000, True"),
};

// Selects which family of index functions a row uses; an index from one buffer has no meaning in
// another. The buffer need not match the section: an articulation sits in the attachment buffer
// but is written in .Voice, and a lyric sits there too but is written in .Words.
enum TBuffer
{
    bufBasic,
    bufAttach,
    bufPage
};

// Sets the dialog's answer: it counts the call, checks the record and changes it; cancelled unless bAccept.
using TAnswer = void (*)(int& AAsked, bool bAccept);

// Callers name TInfo explicitly because a lambda is not deduced as a function pointer parameter.
// That pointer type also means the callback can capture nothing, so whatever it needs must be a
// constant. AAsked is held by reference and must outlive the registration.
template <class TInfo>
void SetAnswer(const char* ADialog, int& AAsked, bool bAccept, void (*ACheckAndChange)(TInfo&))
{
    TZvk4DialogSeam::SetAnswer<TInfo>(QString::fromLatin1(ADialog),
                                      [&AAsked, bAccept, ACheckAndChange](TInfo& AInfo)
                                      {
                                          // Counted before the checks, so a failing expectation on
                                          // the record still leaves a correct count of how often
                                          // the dialog was asked for.
                                          ++AAsked;
                                          EXPECT_EQ(AInfo.EditType, setChange);
                                          // The record is changed even when the answer will be a
                                          // cancel. The cancelled run therefore shows that an
                                          // altered record is discarded, not merely that an
                                          // unaltered one makes no difference.
                                          ACheckAndChange(AInfo);
                                          return bAccept;
                                      });
}

// An attachment's record: the item as written, on its note; the answer moves it one digit down.
template <int AAttachTo, const char* ADialog> void AnswerAttachment(int& AAsked, bool bAccept)
{
    // The note number and the dialog name are template arguments because TAnswer is a plain
    // function pointer with no room for captures. Each pair of arguments gives a separate function
    // that fits the Answer column.
    SetAnswer<TrecZvk4FormInfo_EditAttachments>(ADialog, AAsked, bAccept,
                                                [](TrecZvk4FormInfo_EditAttachments& I)
                                                {
                                                    EXPECT_EQ(I.AttachTo, AAttachTo);
                                                    EXPECT_GE(I.AttachIndexToChange, 0);
                                                    // Y is the second number in the parentheses. The
                                                    // attached text goes from (0.00,-2.00) to
                                                    // (0.00,-3.00), and the arc from -1.60 to -2.60; X
                                                    // has to stay as it was.
                                                    I.Value.Header.OffsetCoef.Y -= 1.0f;
                                                });
}

// These names are arrays at namespace scope because a string literal cannot be passed as a pointer
// template argument, while the address of such an array can.
const char cAttachText[] = "TZvk4FormEditAttachText";
const char cAttachArc[] = "TZvk4FormEditAttachArc";
const char cAttachBrace[] = "TZvk4FormEditAttachBrace";
const char cAttachDynamic[] = "TZvk4FormEditAttachDynamic";
const char cAttachOften[] = "TZvk4FormEditAttachOften";
const char cAttachExtend[] = "TZvk4FormEditAttachExtend";
const char cAttachFangZi[] = "TZvk4FormEditAttachFangZi";

// One row describes one edit. Before must stand exactly once in Section, and After must differ
// from it only by what Answer changes, since whole lines are compared.
struct TEditorCase
{
    const char* Name;
    // Takes an index into the buffer named by Buffer. The tests expect false both for a refusal
    // and for a cancel, and tell the two apart by the count of dialogs asked for.
    bool (TFormZvk4Main::*DblClick)(int);
    TBuffer Buffer;
    // The first symbol of this type is the one edited, so Before and After must describe that one:
    // for the barline it is index 4, not the final barline at 11.
    TZvk4SymbolType Type;
    TAnswer Answer;
    // Written with its leading dot, because SectionLines looks for the header as a complete line.
    const char* Section;
    // The section's line the edit replaces and what it becomes.
    QString Before;
    QString After;
};

// The strings used here are defined above in the same source file, so they are initialised before
// this table copies them. The names serve as keys too: the key test finds its rows by them, and
// renaming one must be done in both places.
const TEditorCase cCases[] = {
    {"note", &TFormZvk4Main::Operation_DblClick_Note, bufBasic, sbstNote,
     [](int& AAsked, bool bAccept)
     {
         SetAnswer<TrecZvk4FormInfo_EditNote>("TZvk4FormEditNote", AAsked, bAccept,
                                              [](TrecZvk4FormInfo_EditNote& I)
                                              {
                                                  // Index 1 is the first note of the voice, since the
                                                  // written meter takes index 0. Only that note's text
                                                  // is in the record, not the line.
                                                  EXPECT_EQ(I.Value.ABCText, QStringLiteral("1"));
                                                  I.Value.ABCText = QStringLiteral("5,");
                                              });
     },
     ".Voice", cVoice, QStringLiteral("3/4 5, {DunYin}2 3 | \"Fine\" ( 4 ) 5 6 |]")},
    {"text", &TFormZvk4Main::Operation_DblClick_Text, bufBasic, sbstText,
     [](int& AAsked, bool bAccept)
     {
         SetAnswer<TrecZvk4FormInfo_EditText>("TZvk4FormEditText", AAsked, bAccept,
                                              [](TrecZvk4FormInfo_EditText& I)
                                              {
                                                  // The record holds the text without the quotation
                                                  // marks that surround it in the voice line; the edit
                                                  // has to put them back around the new text.
                                                  EXPECT_EQ(I.Text_ABC, QStringLiteral("Fine"));
                                                  // The preview gets its line's voice text before it.
                                                  EXPECT_TRUE(I.ForPreview_ABCText_Left.contains(
                                                      QStringLiteral("{DunYin}2 3 |")))
                                                      << I.ForPreview_ABCText_Left.toStdString();
                                                  I.Text_ABC = QStringLiteral("D.C.");
                                              });
     },
     ".Voice", cVoice, QStringLiteral("3/4 1 {DunYin}2 3 | \"D.C.\" ( 4 ) 5 6 |]")},
    {"barline", &TFormZvk4Main::Operation_DblClick_Barline, bufBasic, sbstBarline,
     [](int& AAsked, bool bAccept)
     {
         SetAnswer<TrecZvk4FormInfo_EditBarline>("TZvk4FormEditBarline", AAsked, bAccept,
                                                 [](TrecZvk4FormInfo_EditBarline& I)
                                                 {
                                                     EXPECT_EQ(I.Value.BarlineStyle, blsNormal);
                                                     // The plain fixture has no multi-dot repeat at this
                                                     // barline, so the option must arrive switched off.
                                                     // BarlineRecordCarriesItsMultiDotRepeat covers the
                                                     // other state.
                                                     EXPECT_FALSE(I.MultiDotsRepeat_Enable);
                                                     I.Value.BarlineStyle = blsDouble;
                                                 });
     },
     ".Voice", cVoice, QStringLiteral("3/4 1 {DunYin}2 3 || \"Fine\" ( 4 ) 5 6 |]")},
    {"meter", &TFormZvk4Main::Operation_DblClick_Meter, bufBasic, sbstMeter,
     [](int& AAsked, bool bAccept)
     {
         SetAnswer<TrecZvk4FormInfo_EditMeter>("TZvk4FormEditMeter", AAsked, bAccept,
                                               [](TrecZvk4FormInfo_EditMeter& I)
                                               {
                                                   // The title section says 4/4 and the voice says 3/4,
                                                   // so a 3 here shows that the record was filled from
                                                   // the voice symbol and not from the title.
                                                   EXPECT_EQ(I.Value.Meter.FenZi, 3);
                                                   EXPECT_EQ(I.Value.Meter.FenMu, 4);
                                                   I.Value.Meter.FenZi = 6;
                                                   I.Value.Meter.FenMu = 8;
                                               });
     },
     ".Voice", cVoice, QStringLiteral("6/8 1 {DunYin}2 3 | \"Fine\" ( 4 ) 5 6 |]")},
    {"bracket", &TFormZvk4Main::Operation_DblClick_AccompMarker, bufBasic, sbstAccompMarker,
     [](int& AAsked, bool bAccept)
     {
         SetAnswer<TrecZvk4FormInfo_EditAccompMarker>("TZvk4FormEditAccompMarker", AAsked, bAccept,
                                                      [](TrecZvk4FormInfo_EditAccompMarker& I)
                                                      {
                                                          EXPECT_EQ(I.Value.aType, sctStart);
                                                          // The answer turns the opening bracket into a
                                                          // closing one, leaving two closing brackets in the
                                                          // voice. The edit must still be accepted, and the
                                                          // symbol count after the recompile must stay the
                                                          // same.
                                                          I.Value.aType = sctEnd;
                                                      });
     },
     ".Voice", cVoice, QStringLiteral("3/4 1 {DunYin}2 3 | \"Fine\" ) 4 ) 5 6 |]")},
    {"lyric", &TFormZvk4Main::Operation_DblClick_Lyric, bufAttach, sbstLyric,
     [](int& AAsked, bool bAccept)
     {
         SetAnswer<TrecZvk4FormInfo_EditLyric>("TZvk4FormEditLyric", AAsked, bAccept,
                                               [](TrecZvk4FormInfo_EditLyric& I)
                                               {
                                                   // The record covers a single lyric character
                                                   // although the section line holds the whole run.
                                                   EXPECT_EQ(I.Value.Text, QStringLiteral("春"));
                                                   I.Value.Text = QStringLiteral("秋");
                                               });
     },
     ".Words", cWords, QStringLiteral("W1@1,1:秋眠觉晓处处")},
    {"articulation", &TFormZvk4Main::Operation_DblClick_Articulation, bufAttach, sbstArticulation,
     [](int& AAsked, bool bAccept)
     {
         SetAnswer<TrecZvk4FormInfo_EditArticulation>("TZvk4FormEditArticulation", AAsked, bAccept,
                                                      [](TrecZvk4FormInfo_EditArticulation& I)
                                                      {
                                                          // The value matches {DunYin} in front of note 2. The
                                                          // changed mark is written back into the voice line,
                                                          // with the note itself untouched.
                                                          EXPECT_EQ(I.Value.Articulation, mfsaDunYin);
                                                          I.Value.Articulation = mfsaZhongYin;
                                                      });
     },
     ".Voice", cVoice, QStringLiteral("3/4 1 {ZhongYin}2 3 | \"Fine\" ( 4 ) 5 6 |]")},
    {"attached text", &TFormZvk4Main::Operation_DblClick_AttachText, bufAttach, sbstAttachText,
     &AnswerAttachment<2, cAttachText>, ".Attachments", cAttachments[0],
     QStringLiteral("Text@1,2(0.00,-3.00) = AttachText1, dolce, {}, [], $FF000000, True, False, DrawOrderNormal")},
    {"attached arc", &TFormZvk4Main::Operation_DblClick_AttachArc, bufAttach, sbstAttachArc,
     &AnswerAttachment<2, cAttachArc>, ".Attachments", cAttachments[1],
     QStringLiteral("Arc@1,2(0.00,-2.60) = Full,0,10.00,0.00,0,False,0,True,$FF000000,True")},
    {"brace", &TFormZvk4Main::Operation_DblClick_AttachBrace, bufAttach, sbstAttachBrace,
     &AnswerAttachment<2, cAttachBrace>, ".Attachments", cAttachments[2],
     QStringLiteral("Brace@1,2(-1.50,-1.50) = ZhiKuoHao, Right, 15.0, [], 0.00, $FF000000, True, 0")},
    {"dynamic", &TFormZvk4Main::Operation_DblClick_AttachDynamic, bufAttach, sbstAttachDynamic,
     &AnswerAttachment<2, cAttachDynamic>, ".Attachments", cAttachments[3],
     QStringLiteral("Dynamic@1,2(0.50,-3.50) = 15.00, False, False, False, $FF000000, True")},
    {"frequent attachment", &TFormZvk4Main::Operation_DblClick_AttachOften, bufAttach, sbstAttachOften,
     &AnswerAttachment<1, cAttachOften>, ".Attachments", cAttachments[4],
     QStringLiteral("Often@1,1(0.00,-3.80) = Repeat-Segno, {}, [], $FF000000, True")},
    {"extended symbol", &TFormZvk4Main::Operation_DblClick_AttachExtend, bufAttach, sbstAttachExtend,
     &AnswerAttachment<3, cAttachExtend>, ".Attachments", cAttachments[5],
     QStringLiteral("Extend@1,3(0.00,-2.80) = {{\\xF050}}")},
    {"attached volta", &TFormZvk4Main::Operation_DblClick_AttachFangZi, bufAttach, sbstAttachFangZi,
     &AnswerAttachment<1, cAttachFangZi>, ".Attachments", cAttachments[6],
     QStringLiteral("FangZi@1,1(0.00,-3.89) = Full,32.00,1.,False,True,$FF000000,True")},
    {"memo", &TFormZvk4Main::Operation_DblClick_Memo, bufPage, sbstMemo,
     [](int& AAsked, bool bAccept)
     {
         SetAnswer<TrecZvk4FormInfo_EditMemo>("TZvk4FormEditMemo", AAsked, bAccept,
                                              [](TrecZvk4FormInfo_EditMemo& I)
                                              {
                                                  // The text is compared in its written form, with the
                                                  // backslash sequence still in place, so the record
                                                  // must not carry a decoded version of it.
                                                  EXPECT_EQ(I.Value.Memo.PrivateOptions.GetABCText(),
                                                            QStringLiteral("Da\\sCapo"));
                                                  I.Value.Memo.PrivateOptions.SetABCText(QStringLiteral("Fine"));
                                              });
     },
     ".Page", cPage[0],
     QStringLiteral("Memo@1,30.00,40.00 = 170.0, Memo1, AlignLeft, False, $FF000000, True, LineSpacingCoef1.00, Fine")},
    {"QR code", &TFormZvk4Main::Operation_DblClick_QRCode, bufPage, sbstQRCode,
     [](int& AAsked, bool bAccept)
     {
         SetAnswer<TrecFormInfo_EditQRCode>("TFormEditQRCode", AAsked, bAccept,
                                            [](TrecFormInfo_EditQRCode& I)
                                            {
                                                EXPECT_EQ(I.Item.QRCode.PrivateOptions.GetLink(),
                                                          QStringLiteral("https://example.org"));
                                                I.Item.QRCode.PrivateOptions.SetLink(QStringLiteral("https://example.com"));
                                            });
     },
     ".Page", cPage[1], QStringLiteral("QRCode@1,150.00,250.00 = 22.0, True, $FF000000, https://example.com")},
    {"title block on a page", &TFormZvk4Main::Operation_DblClick_TitleBlockAsPageSymbol, bufPage, sbstTitleBlock,
     [](int& AAsked, bool bAccept)
     {
         SetAnswer<TrecZvk4FormInfo_EditTitleBlock>("TZvk4FormEditTitleBlock", AAsked, bAccept,
                                                    [](TrecZvk4FormInfo_EditTitleBlock& I)
                                                    {
                                                        // The title is the second braced field of the page
                                                        // item. The fields around it, such as {{1=D,3/4}}
                                                        // and {{J=80}}, are not touched by the answer and
                                                        // must come back unchanged.
                                                        EXPECT_EQ(I.Value.GetText(tbitTitle), QStringLiteral("Part Two"));
                                                        I.Value.SetText(tbitTitle, QStringLiteral("Part Three"));
                                                    });
     },
     ".Page", cPage[2],
     QStringLiteral("TitleBlock@1,0.00,100.00 = 170.0, {}, {Part Three}, {}, {}, {{1=D,3/4}}, {}, {{J=80}}, 0.0, 0.0, "
                    "13.0, 20.0, 13.0, 13.0, 20.0, $FF000000, True")},
};

// Adds answered dialogs to the window fixture. The dialog answers and the mouse state hook are
// static, so they outlast a window and would reach the next test unless they are reset here.
class DblClickEditorsWindowTest : public TMainWindowFixture
{
protected:
    void SetUp() override
    {
        TMainWindowFixture::SetUp();
        // A dialog the test does not answer is cancelled instead of shown.
        TZvk4DialogSeam::SetCancelUnanswered(true);
    }
    void TearDown() override
    {
        // Reset here as well as in the test that sets it, because a fatal assertion leaves the
        // test body before its own reset.
        TFormZvk4Main::MouseShiftStateHook = nullptr;
        TZvk4DialogSeam::SetCancelUnanswered(false);
        // The registered answers refer to counters in the test body, which has ended by now, so
        // they are dropped before the base class takes its own state down.
        TZvk4DialogSeam::ClearAll();
        TMainWindowFixture::TearDown();
    }

    // A shown window on the fixture, written under a name of its own (a document open in another
    // window is not opened twice).
    TFormZvk4Main* OpenFixture()
    {
        ++FOpened;
        QStringList lines{ABC_StandardFirstLine(), QString(), QStringLiteral(".Title"), QStringLiteral("Title = T"),
                          QStringLiteral("KeyAndMeters = {1=C,4/4}"), QString(), QStringLiteral(".Voice"), cVoice,
                          QString(), QStringLiteral(".Words"), cWords, QString(), QStringLiteral(".Attachments")};
        // Streaming a list appends its items one by one, so each attachment and page item becomes
        // a line of its own. SectionLines skips the blank separators when it reads the sections
        // back.
        lines << cAttachments << QString() << QStringLiteral(".Page") << cPage << QString();
        return OpenLines(QStringLiteral("editors%1.zvkabc").arg(FOpened), lines);
    }

    // Raised before use, so the first window of a test writes editors1.zvkabc and the next
    // editors2.zvkabc.
    int FOpened = 0;

    // The lines of a section, blank ones left out.
    static QStringList SectionLines(TFormZvk4Main* w, const QString& ASection)
    {
        const QStringList lines = Text(w).split(QLatin1Char('\r'));
        QStringList result;
        // A missing header gives indexOf -1 and a start of 0, which fails the i > 0 condition, so
        // the result is an empty list instead of the top of the document.
        for (qsizetype i = lines.indexOf(ASection) + 1; i > 0 && i < lines.size(); ++i)
        {
            // A leading dot marks the next section header. Test data whose own lines began with a
            // dot would be cut off here.
            if (lines[i].startsWith(QLatin1Char('.')))
                break;
            if (!lines[i].isEmpty())
                result << lines[i];
        }
        return result;
    }

    // ALines with ABefore replaced by AAfter.
    static QStringList LinesWith(QStringList ALines, const QString& ABefore, const QString& AAfter)
    {
        // ABefore must be in the list, because a result of -1 is no valid position for replace.
        // Only the first occurrence changes, which is why the table test first asserts that there
        // is exactly one.
        ALines.replace(ALines.indexOf(ABefore), AAfter);
        return ALines;
    }

    // The first symbol of the kind in its buffer, and the first of another kind there.
    static void Find(const TZvk4SimpleBuffer& AModel, const TEditorCase& ACase, int& AIndex, int& AOther)
    {
        // A result of -1 means nothing was found; the caller asserts that both are at least 0
        // before using them.
        AIndex = AOther = -1;
        const int count = ACase.Buffer == bufBasic    ? AModel.Basic_GetCount()
                          : ACase.Buffer == bufAttach ? AModel.Attach_GetCount()
                                                      : AModel.PageBuffer_GetCount();
        for (int i = 0; i < count; ++i)
        {
            const TZvk4SymbolType type = ACase.Buffer == bufBasic    ? AModel.Basic_GetSymbolType(i)
                                         : ACase.Buffer == bufAttach ? AModel.Attach_GetSymbolType(i)
                                                                     : AModel.PageBuffer_GetSymbolType(i);
            // The reference picks the slot to fill, and a filled slot is never overwritten. For
            // the barline row the meter at 0 goes to AOther, the symbol at 4 goes to AIndex, and
            // later symbols change neither.
            int& slot = type == ACase.Type ? AIndex : AOther;
            if (slot < 0)
                slot = i;
        }
    }

    // Every voice symbol, attachment and page item read back after the recompile.
    static void ExpectReadBack(TFormZvk4Main* w, int ABasicCount)
    {
        // The model is fetched again after the edit, and its counts are compared with the text as
        // it now stands.
        const TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->Basic_GetCount(), ABasicCount);
        // Attachments_GetCount must match the lines of .Attachments, one item to a line. It is not
        // Attach_GetCount, whose buffer also holds lyrics and articulations written in other
        // sections.
        EXPECT_EQ(model->Attachments_GetCount(), SectionLines(w, QStringLiteral(".Attachments")).size());
        EXPECT_EQ(model->PageBuffer_GetCount(), SectionLines(w, QStringLiteral(".Page")).size());
    }
};

} // namespace

TEST_F(DblClickEditorsWindowTest, EachEditorFillsItsDialogAndAppliesTheAnswerAsOneUndoStep)
{
    for (const TEditorCase& row : cCases)
    {
        SCOPED_TRACE(row.Name);
        // Each row starts from a new window, so indices, texts and step counts do not depend on
        // the edits of earlier rows.
        TFormZvk4Main* w = OpenFixture();
        ASSERT_NE(w, nullptr);
        const QString before = Text(w);
        const int basicCount = w->GetSimpleBuffer()->Basic_GetCount();
        const int steps = Steps(w);
        int index = -1;
        int other = -1;
        Find(*w->GetSimpleBuffer(), row, index, other);
        ASSERT_GE(index, 0);
        ASSERT_GE(other, 0);
        int asked = 0;
        const QStringList sectionBefore = SectionLines(w, QString::fromLatin1(row.Section));
        ASSERT_EQ(sectionBefore.count(row.Before), 1);

        // Another kind at the index: refused without asking.
        row.Answer(asked, true);
        // The answer armed here would accept, so a dialog opened for the wrong kind would show up
        // both in the count and in the text.
        EXPECT_FALSE((w->*row.DblClick)(other));
        // An index of -1 belongs to no symbol and must be refused in the same way, without a
        // dialog.
        EXPECT_FALSE((w->*row.DblClick)(-1));
        EXPECT_EQ(asked, 0);
        EXPECT_EQ(Text(w), before);

        // Cancelled: asked once, nothing changed.
        row.Answer(asked, false);
        EXPECT_FALSE((w->*row.DblClick)(index));
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(Text(w), before);
        EXPECT_EQ(Steps(w), steps);

        // Answered: the one line changed, one undo step that gives the text back.
        row.Answer(asked, true);
        ASSERT_TRUE((w->*row.DblClick)(index));
        // The counter carries on from the cancelled call, so 2 means that this call asked exactly
        // once.
        EXPECT_EQ(asked, 2);
        const QString section = QString::fromLatin1(row.Section);
        EXPECT_EQ(SectionLines(w, section), LinesWith(sectionBefore, row.Before, row.After));
        // Done before the undo, while the edited text is the one compiled. An edit replaces a
        // symbol, so the basic count must equal the one taken at the start.
        ExpectReadBack(w, basicCount);
        EXPECT_EQ(Steps(w), steps + 1);
        ASSERT_TRUE(w->Operation_Undo());
        EXPECT_EQ(Text(w), before);
        // The answers hold a reference to this round's counter, which ends with the loop body, so
        // they must go before the next round declares its own.
        TZvk4DialogSeam::ClearAll();
        w->close();
    }
}

// Enter on the highlighted symbol (Shift+F5 on the text left of the caret) reaches the same
// editor through the key table: same record, same edit, one undo step.
TEST_F(DblClickEditorsWindowTest, KeysOpenTheEditorOfTheHighlightOrTheCaret)
{
    struct TKeyCase
    {
        // Matched against the Name of a cCases row, which supplies the answer, the section and the
        // expected line.
        const char* Row;
        TZvk4EditMode Mode;
        TBuffer Buffer;
        // Must point at the same symbol the table row edits, the first of its kind, or the
        // expected line would not fit. For the text that is basic index 5, for the title block
        // page index 2.
        int Index;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
    };
    const TKeyCase cKeys[] = {
        {"note", emExtend, bufBasic, 1, Qt::Key_Return, Qt::NoModifier},
        {"text", emExtend, bufBasic, 5, Qt::Key_Return, Qt::NoModifier},
        {"barline", emExtend, bufBasic, 4, Qt::Key_Return, Qt::NoModifier},
        {"bracket", emExtend, bufBasic, 6, Qt::Key_Return, Qt::NoModifier},
        {"title block on a page", emPage, bufPage, 2, Qt::Key_Return, Qt::NoModifier},
        // The caret right of the text.
        {"text", emStandard, bufBasic, 5, Qt::Key_F5, Qt::ShiftModifier},
    };
    for (const TKeyCase& key : cKeys)
    {
        const TEditorCase* row = nullptr;
        for (const TEditorCase& c : cCases)
            if (QString::fromLatin1(c.Name) == QString::fromLatin1(key.Row))
                row = &c;
        // A name with no matching row stops here, before the pointer is used.
        ASSERT_NE(row, nullptr) << key.Row;
        SCOPED_TRACE(std::string(key.Row) + (key.Mode == emStandard ? " by the caret" : " by the highlight"));
        TFormZvk4Main* w = OpenFixture();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->Operation_SetEditMode(key.Mode));
        // Standard mode works from the caret, so the symbol is reached by placing the caret and no
        // highlight is set.
        if (key.Mode == emStandard)
            w->SetCaretPosFromBasicIndex(key.Index, true);
        else
        {
            TrecZvk4Highlight highlight;
            if (key.Buffer == bufPage)
                highlight.InitializeToPage(key.Index);
            else
                highlight.InitializeToBasic(key.Index);
            // Set after the switch of mode, since extend mode brings a highlight of its own that
            // would otherwise win.
            w->SetHighlight(highlight);
        }
        const QString before = Text(w);
        const QStringList sectionBefore = SectionLines(w, QString::fromLatin1(row->Section));
        const int steps = Steps(w);
        int asked = 0;
        row->Answer(asked, true);
        Key(w, key.Key, key.Modifiers);
        // The key press gives no result to test, so the counter is what shows that the key reached
        // the editor, and that it did so once.
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(SectionLines(w, QString::fromLatin1(row->Section)),
                  LinesWith(sectionBefore, row->Before, row->After));
        EXPECT_EQ(Steps(w), steps + 1);
        ASSERT_TRUE(w->Operation_Undo());
        EXPECT_EQ(Text(w), before);
        TZvk4DialogSeam::ClearAll();
        w->close();
    }
}

// The highlight forms refuse a highlight of another kind, and no highlight, without asking.
TEST_F(DblClickEditorsWindowTest, HighlightFormsRefuseAnotherKind)
{
    TFormZvk4Main* w = OpenFixture();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->Operation_SetEditMode(emExtend));
    const QString before = Text(w);
    int asked = 0;
    // All answers share one counter and all would accept, so whichever dialog a form opened by
    // mistake, the final check for 0 would catch it.
    for (const TEditorCase& row : cCases)
        row.Answer(asked, true);
    // These functions take no index and work on the window's current highlight, so their pointer
    // type differs from the DblClick column of the table.
    const std::pair<const char*, bool (TFormZvk4Main::*)()> cForms[] = {
        {"note", &TFormZvk4Main::EditHighlight_Note},
        {"text", &TFormZvk4Main::EditHighlight_Text},
        {"barline", &TFormZvk4Main::EditHighlight_Barline},
        {"bracket", &TFormZvk4Main::EditHighlight_AccompMarker},
        {"title block", &TFormZvk4Main::EditHighlight_TitleBlockAsPageSymbol},
    };
    for (const auto& [name, form] : cForms)
    {
        SCOPED_TRACE(name);
        // The meter is none of these kinds.
        TrecZvk4Highlight onMeter;
        // For the title block form this is also a highlight in the wrong buffer: it expects a page
        // item and is given a basic symbol.
        onMeter.InitializeToBasic(0);
        w->SetHighlight(onMeter);
        EXPECT_FALSE((w->*form)());
        TrecZvk4Highlight none;
        none.Clear();
        w->SetHighlight(none);
        // An empty highlight is a separate case from a wrong kind, because there is no symbol
        // whose type could be compared.
        EXPECT_FALSE((w->*form)());
    }
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(Text(w), before);
}

// A barline under a multi-dot repeat offers the repeat in its record; taking it off gives the
// plain barline back and removes the glyph.
TEST_F(DblClickEditorsWindowTest, BarlineRecordCarriesItsMultiDotRepeat)
{
    TFormZvk4Main* w = OpenFixture();
    ASSERT_NE(w, nullptr);
    w->SetCaretPosFromBasicIndex(4, true);
    // The last three arguments switch the repeat on, make it a start repeat and give it 4 dots;
    // the answer below expects the same three values back in the record.
    ASSERT_TRUE(w->Operation_ChangeBarline_WithMultiDotsRepeat_Caret(blsNormal, true, true, 4));
    const QString withRepeat = Text(w);
    // The repeat adds one line to the attachments, so the seven items of the fixture become eight.
    ASSERT_EQ(SectionLines(w, QStringLiteral(".Attachments")).size(), cAttachments.size() + 1);
    int asked = 0;
    SetAnswer<TrecZvk4FormInfo_EditBarline>("TZvk4FormEditBarline", asked, true,
                                            [](TrecZvk4FormInfo_EditBarline& I)
                                            {
                                                EXPECT_TRUE(I.MultiDotsRepeat_Enable);
                                                EXPECT_TRUE(I.MultiDotsRepeat_bStart);
                                                EXPECT_EQ(I.MultiDotsRepeat_DotsCount, 4);
                                                I.MultiDotsRepeat_Enable = false;
                                                // The style is set outright, so the expected plain
                                                // barline does not depend on the style the record
                                                // arrived with.
                                                I.Value.BarlineStyle = blsNormal;
                                            });
    const int steps = Steps(w);
    ASSERT_TRUE(w->Operation_DblClick_Barline(4));
    EXPECT_EQ(asked, 1);
    // The full lists are compared with the fixture's own, so a leftover glyph line or a change to
    // one of the seven other attachments would fail.
    EXPECT_EQ(SectionLines(w, QStringLiteral(".Voice")), QStringList{cVoice});
    EXPECT_EQ(SectionLines(w, QStringLiteral(".Attachments")), cAttachments);
    // Taking the repeat off touches both the barline and the attachment line, and the two changes
    // must share a single undo step.
    EXPECT_EQ(Steps(w), steps + 1);
    ASSERT_TRUE(w->Operation_Undo());
    // The undo goes back to the text with the repeat, not to the fixture's first text, because
    // adding the repeat was an earlier step.
    EXPECT_EQ(Text(w), withRepeat);
}

// A hand-made ocarina fingering opens its own editor on a plain double click, the attached
// text's dialog with a key held.
TEST_F(DblClickEditorsWindowTest, FingeringOpensItsOwnEditorUnlessAKeyIsHeld)
{
    TFormZvk4Main* w = OpenFixture();
    ASSERT_NE(w, nullptr);
    w->SetCaretPosFromBasicIndex(3, true);
    // Registered with the seam directly, without SetAnswer's check that the record is a change,
    // because here the symbol is being added.
    TZvk4DialogSeam::SetAnswer<TrecFormInfo_EditCustomTaoDiSymbol>(
        QStringLiteral("TFormEditCustomTaoDiSymbol"),
        [](TrecFormInfo_EditCustomTaoDiSymbol& I)
        {
            I.Value.Style = tds12Holes;
            // Holes count from 0 in the record and from 1 in the text: {0} is written as A1, and
            // {0, 1} further down as A12. The style gives the T12 in front.
            I.Value.Holes = {0};
            return true;
        });
    ASSERT_TRUE(w->Operation_TaoDi_AddCustomTaoDiSymbol_CaretOrHighlight());
    const QStringList withFingering = SectionLines(w, QStringLiteral(".Attachments"));
    ASSERT_EQ(withFingering.size(), cAttachments.size() + 1);
    const QString line = withFingering.last();
    ASSERT_TRUE(line.contains(QStringLiteral("{ctd:T12,A1}"))) << line.toStdString();
    int fingering = -1;
    const TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
    // The fixture's own attached text is on note 2, and the item it has on note 3 is an extended
    // symbol, so attached text on basic index 3 can only be the new fingering.
    for (int i = 0; i < model->Attach_GetCount(); ++i)
        if (model->Attach_IsAttachText(i) && model->Attach_GetBasicIndex(i) == 3)
            fingering = i;
    ASSERT_GE(fingering, 0);

    int askedText = 0;
    // This answer cancels, so a use of the text dialog is counted but leaves the document alone.
    SetAnswer<TrecZvk4FormInfo_EditAttachments>("TZvk4FormEditAttachText", askedText, false,
                                                [](TrecZvk4FormInfo_EditAttachments&) {});
    int askedFingering = 0;
    // Registered under the same dialog name as the answer that created the symbol, this one has to
    // take its place for the next double click.
    TZvk4DialogSeam::SetAnswer<TrecFormInfo_EditCustomTaoDiSymbol>(
        QStringLiteral("TFormEditCustomTaoDiSymbol"),
        [&askedFingering](TrecFormInfo_EditCustomTaoDiSymbol& I)
        {
            ++askedFingering;
            // The record must be filled from the stored {ctd:T12,A1}, which gives back the single
            // hole 0.
            EXPECT_EQ(I.Value.Holes, QList<std::uint8_t>({0}));
            I.Value.Holes = {0, 1};
            return true;
        });
    // The button still down at the double click is no key.
    TFormZvk4Main::MouseShiftStateHook = [] { return unsigned(TQXMyUtilsWindows::ssLeft); };
    ASSERT_TRUE(w->Operation_DblClick_AttachText(fingering));
    EXPECT_EQ(askedFingering, 1);
    EXPECT_EQ(askedText, 0);
    QStringList expected = withFingering;
    // Only the fingering code inside the line changes, so its position and the rest of its fields
    // must survive the edit.
    expected.last() = QString(line).replace(QStringLiteral("{ctd:T12,A1}"), QStringLiteral("{ctd:T12,A12}"));
    EXPECT_EQ(SectionLines(w, QStringLiteral(".Attachments")), expected);

    // With Shift held the attached text's own dialog opens.
    TFormZvk4Main::MouseShiftStateHook = [] { return unsigned(TQXMyUtilsWindows::ssShift | TQXMyUtilsWindows::ssLeft); };
    // The index is still good because the edit above replaced the item in place. The result is
    // false since the text dialog's answer cancels.
    EXPECT_FALSE(w->Operation_DblClick_AttachText(fingering));
    TFormZvk4Main::MouseShiftStateHook = nullptr;
    EXPECT_EQ(askedText, 1);
    // Still 1 from the first double click, so the fingering editor was not opened a second time
    // while Shift was held.
    EXPECT_EQ(askedFingering, 1);
}
