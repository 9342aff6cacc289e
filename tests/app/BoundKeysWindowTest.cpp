// Keys of the justification, the page symbols, the voltas of barlines and the temporary voices,
// pressed on the score panel: each changes the document (or the highlight) as its command does.

#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"

#include "document/TQXABCSynRichEdit.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "model/TZvk4SimpleBuffer.h"
#include "model/TrecZvk4AttachBranchData.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

// Presses real keys on the score panel of a shown main window and compares the document text, the
// model, the highlight and the messages with what is expected. The first test walks a table of
// rows: each opens its own document, enters an edit mode, prepares a selection or highlight,
// presses a key, runs its check and then undoes any text change. The second crosses temporary
// voices that hold no note with the keys a highlighted voice takes. Both open through OpenDoc and
// read sections back from the editor, and both clear the fixture's windows, instance marker and
// messages before each document. The QString printer makes failed comparisons readable.
inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace
{

// Only the start of the item varies: "False, 4, 4, 2.000" goes ahead of the voice {5 6 7} and the
// rest is fixed. One Ctrl+D row compares the whole item with this string, so even its spacing
// counts.
QString BranchLine(const char* AStart)
{
    return QStringLiteral("Branch@1,2(0.00,-3.00) = %1, {5 6 7}, {}, {}, [], False, SubStyleNormal, Lyric, "
                          "$FF000000, True, PlayModeAuto, -1, False")
        .arg(QString::fromLatin1(AStart));
}

// Y becomes the third number of the header: Memo(30, "a") gives "Memo@1,20,30 = 50, Memo1,
// AlignCenter, True, Page, a".
QString Memo(float Y, const char* AText)
{
    return QStringLiteral("Memo@1,20,%1 = 50, Memo1, AlignCenter, True, Page, %2").arg(double(Y)).arg(QString::fromUtf8(AText));
}

// Closing paragraph of both Ctrl+D messages, the corrected one and the nothing-found one. The
// message for a voice that could not be checked does not carry it.
const QString cCheckNote = QStringLiteral("注意：检测之前，务必让临时声部的第一个音符对齐主声部的相应位置。");

// The helpers that read a section or set a highlight are static because most lambdas of the key
// table capture nothing; as ordinary members they would need this in each capture list.
class BoundKeysWindowTest : public TMainWindowFixture
{
protected:
    // A shown window on a document of the sections.
    TFormZvk4Main* OpenDoc(const QStringList& AVoice, const QStringList& AWords, const QStringList& AAttachments,
                           const QStringList& APage)
    {
        QStringList lines{ABC_StandardFirstLine(), QString(), QStringLiteral(".Title"),
                          QStringLiteral("KeyAndMeters = {1=C,4/4}"), QString(), QStringLiteral(".Voice")};
        // An empty list adds no line, so its section stays in the file as a bare heading with
        // nothing under it.
        lines << AVoice << QString() << QStringLiteral(".Words") << AWords << QString() << QStringLiteral(".Attachments")
              << AAttachments << QString() << QStringLiteral(".Page") << APage << QString();
        return OpenLines(QStringLiteral("keys.zvkabc"), lines);
    }

    static QStringList VoiceLines(TFormZvk4Main* w) { return Section(w, QStringLiteral(".Voice")); }
    static QStringList AttachmentLines(TFormZvk4Main* w) { return Section(w, QStringLiteral(".Attachments")); }

    // The non-empty lines of a section.
    static QStringList Section(TFormZvk4Main* w, const QString& AName)
    {
        QStringList result;
        bool bIn = false;
        // The editor's text is split at single carriage returns, not at line feeds.
        for (const QString& line : w->ABCSynRichEdit()->GetLinesText().split(QLatin1Char('\r')))
        {
            // Any line that begins with a dot closes the section being read, and the heading must
            // equal AName exactly. A name that is not found gives an empty list, which is why
            // callers use value(0) or check the size before indexing.
            if (line.startsWith(QLatin1Char('.')))
                bIn = line == AName;
            else if (bIn && !line.trimmed().isEmpty())
                result << line;
        }
        return result;
    }

    // The lines joined without any blank.
    static QString NoBlanks(const QStringList& ALines)
    {
        // The return signs stay in the result, so two lines that were not joined still show: "1 2
        // $" and "3 $" give "12$3$", while the joined line gives "123$" wherever its blanks stand.
        QString s = ALines.join(QString());
        s.remove(QLatin1Char(' '));
        return s;
    }

    // AAttachIndex counts in the attach list of the current simple buffer, the numbering
    // FirstAttach returns. Look it up after the document is open and do not carry it over to
    // another one.
    static void HighlightAttach(TFormZvk4Main* w, int AAttachIndex)
    {
        TrecZvk4Highlight h;
        h.InitializeToAttach(AAttachIndex);
        w->SetHighlight(h);
        w->Redraw_Fast(false);
    }

    // The first attach index whose type is AType; -1 when there is none.
    static int FirstAttach(TFormZvk4Main* w, TZvk4SymbolType AType)
    {
        const TZvk4SimpleBuffer* m = w->GetSimpleBuffer();
        for (int a = 0; a < m->Attach_GetCount(); ++a)
            if (m->Attach_GetSymbolType(a) == AType)
                return a;
        return -1;
    }
};

// The rows are filled in by position. Four neighbouring fields are string lists, so swapping two
// of them, here or in a row, still compiles and merely puts lines under the wrong heading.
struct TKeyCase
{
    const char* Name;
    // This list and the next three hold raw lines for the sections of the same names, without the
    // headings, which OpenDoc adds.
    QStringList Voice;
    QStringList Words;
    QStringList Attachments;
    QStringList Page;
    TZvk4EditMode Mode;
    // Sets the selection or the highlight the key works on.
    std::function<void(TFormZvk4Main*)> Prepare;
    int Key;
    Qt::KeyboardModifiers Modifiers;
    // Also the number of Ctrl+Z presses expected to restore the text, so a key pressed twice must
    // leave two undo steps.
    int Presses;
    // Runs after the last press and before the undo, so it sees the highlight, selection and
    // messages just as the key left them.
    std::function<void(TFormZvk4Main*)> Check;
};

} // namespace

TEST_F(BoundKeysWindowTest, EachKeyChangesTheDocumentAsItsCommandDoes)
{
    const auto None = [](TFormZvk4Main*) {};
    const auto SelectLine = [](int ALine)
    {
        return [ALine](TFormZvk4Main* w)
        {
            const TZvk4SimpleBuffer* m = w->GetSimpleBuffer();
            w->SetSelectionFromBasicIndexRange(
                TQXRange::Create2(m->Line_GetFirstBasicIndex(ALine), m->Line_GetFirstBasicIndex(ALine) + 2));
        };
    };
    // The true puts the caret on the right side of the symbol: index 1 in "1 2 3 4" stands between
    // 2 and 3.
    const auto CaretRightOf = [](int ABasicIndex)
    {
        return [ABasicIndex](TFormZvk4Main* w)
        {
            TrecZvk4Selection s;
            s.InitializeToEmpty(ABasicIndex, true);
            w->SetSelection(s);
        };
    };
    // Both ends belong to the range, so Select(0, 0) is the first symbol alone. The indexes run
    // through the whole document, not through one line.
    const auto Select = [](int AFrom, int ATo)
    { return [AFrom, ATo](TFormZvk4Main* w) { w->SetSelectionFromBasicIndexRange(TQXRange::Create2(AFrom, ATo)); }; };
    const auto HighlightBasic = [](int ABasicIndex)
    {
        return [ABasicIndex](TFormZvk4Main* w)
        {
            TrecZvk4Highlight h;
            h.InitializeToBasic(ABasicIndex);
            w->SetHighlight(h);
            w->Redraw_Fast(false);
        };
    };
    // A failed ASSERT leaves only this lambda. The failure is recorded, but the row still goes on
    // to press its key without the highlight.
    const auto HighlightFirst = [](TZvk4SymbolType AType)
    {
        return [AType](TFormZvk4Main* w)
        {
            const int a = FirstAttach(w, AType);
            ASSERT_GE(a, 0);
            HighlightAttach(w, a);
        };
    };
    // The last line has no return sign, which tells the two justify keys apart: F10 adds one
    // there, while Shift+F10 on another line leaves it as it is.
    const QStringList ThreeLines{QStringLiteral("1 2 3 4 | $"), QStringLiteral("5 6 7 1 | 2 3 4 5 | $"),
                                 QStringLiteral("1 2 |")};
    // The first line carries a lock on its first note, another on its barline and an indent of
    // 2.00 in its return; the second line carries a lock of its own. Select(1, 2) covers neither
    // lock of the first line, so F3 and Shift+F3 must reach the whole line to remove them, and
    // must leave the second line alone.
    const QStringList Locked{QStringLiteral("1{C:1.500} 2 3 |{C:1.000} $(False,2.00)"), QStringLiteral("5{C:2.000} 6 |")};
    // Three braced parts named S, A and B.
    QStringList Parts;
    QStringList PartNames{QStringLiteral("Brace@1,1(-2.20,-2.18) = ZhiKuoHao, Right, 33.2, []")};
    for (int p = 0; p < 3; ++p)
    {
        // The names go to every other line number: p = 0, 1, 2 gives 1, 3, 5. The pointer into
        // "SAB" moves by p and one character is taken, giving S, A and B.
        Parts << QStringLiteral("1 2 3 4 | 5 6 7 1' |] $");
        PartNames << QStringLiteral("Text@%1,1(-5.00,-0.50) = PartName, %2, {}, [], $FF000000, True, False, DrawOrderNormal")
                         .arg(2 * p + 1)
                         .arg(QString::fromLatin1("SAB" + p, 1));
    }
    // The name list must be in place before a page key is pressed, as the keys step through it.
    // Index 1 is the second part, and the name is compared first so that the rows really start
    // from A.
    const auto HighlightPartName = [](TFormZvk4Main* w)
    {
        ApplicationOptions_Current().System.SetPartNameList(QStringLiteral("S\r\nA\r\nB\r\n"));
        w->UpdatePartNameInfo();
        QString name;
        const int a = w->GetSimpleBuffer()->System_FindPartName(1, name);
        ASSERT_EQ(name, QStringLiteral("A"));
        HighlightAttach(w, a);
    };
    const QString Volta = QStringLiteral("1 1 | 2 2 |[1. 3 3 :| 4 4 |]");
    const QString Tune = QStringLiteral("1 2 3 4 | 5 6 7 1' |]");

    // Rows that look at Messages capture this, since the list belongs to the fixture; the others
    // need only the window.
    const TKeyCase Cases[] = {
        {"F10 justifies every paragraph", ThreeLines, {}, {}, {}, emStandard, None, Qt::Key_F10, Qt::NoModifier, 1,
         [](TFormZvk4Main* w)
         {
             EXPECT_EQ(VoiceLines(w), QStringList({QStringLiteral("1 2 3 4 | $(True)"),
                                                   QStringLiteral("5 6 7 1 | 2 3 4 5 | $(True)"),
                                                   QStringLiteral("1 2 | $(True)")}));
             EXPECT_TRUE(w->IsJustifyHorzAll());
         }},
        {"F10 twice takes the justification off again", ThreeLines, {}, {}, {}, emLayout, None, Qt::Key_F10,
         Qt::NoModifier, 2,
         [](TFormZvk4Main* w)
         {
             // The return that the first press added to the last line stays after the second. The
             // text therefore still differs from the start, and the undo check below runs for both
             // presses.
             EXPECT_EQ(VoiceLines(w), QStringList({QStringLiteral("1 2 3 4 | $"),
                                                   QStringLiteral("5 6 7 1 | 2 3 4 5 | $"),
                                                   QStringLiteral("1 2 | $")}));
             EXPECT_FALSE(w->IsJustifyHorzAll());
         }},
        {"Shift+F10 justifies the selected paragraph only", ThreeLines, {}, {}, {}, emStandard, SelectLine(1), Qt::Key_F10,
         Qt::ShiftModifier, 1,
         [](TFormZvk4Main* w)
         {
             // One justified paragraph out of three does not count as all, so the flag must stay
             // off.
             EXPECT_EQ(VoiceLines(w), QStringList({QStringLiteral("1 2 3 4 | $"),
                                                   QStringLiteral("5 6 7 1 | 2 3 4 5 | $(True)"),
                                                   QStringLiteral("1 2 |")}));
             EXPECT_FALSE(w->IsJustifyHorzAll());
         }},
        {"Shift+F4 forces the selected line to the layout width", ThreeLines, {}, {}, {}, emLayout, SelectLine(1),
         Qt::Key_F4, Qt::ShiftModifier, 1,
         [](TFormZvk4Main* w)
         {
             const TZvk4SimpleBuffer* m = w->GetSimpleBuffer();
             EXPECT_NEAR(m->Layout_GetTotalWidth_2(1), DocOptions_Current().GetLayoutWidth(), 0.05f);
             EXPECT_LT(m->Layout_GetTotalWidth_2(0), DocOptions_Current().GetLayoutWidth() / 2);
             EXPECT_EQ(VoiceLines(w).value(0), QStringLiteral("1 2 3 4 | $"));
         }},
        {"Tab in the page mode steps to the next text box of the page", {QStringLiteral("1 2 3 4 |")}, {}, {},
         {Memo(30, "a"), Memo(80, "b")}, emPage, None, Qt::Key_Tab, Qt::NoModifier, 2,
         [](TFormZvk4Main* w)
         {
             // Nothing is highlighted at first, so the first Tab reaches box 0 and the second box
             // 1. The text does not change and no undo is tried.
             ASSERT_TRUE(w->GetHighlight().IsPage());
             EXPECT_EQ(w->GetHighlight().PageSymbolIndex, 1);
         }},
        {"Down twice lowers the volta of a barline by two steps", {Volta}, {}, {}, {}, emExtend,
         HighlightFirst(sbstFangZi), Qt::Key_Down, Qt::NoModifier, 2,
         [](TFormZvk4Main* w)
         {
             // Each press adds 0.10 and down is positive, so two give A0.20 and a single Up gives
             // A-0.10. The second press works only if the highlight survives the edit made by the
             // first, hence the two checks that follow.
             EXPECT_EQ(VoiceLines(w), QStringList{QStringLiteral("1 1 | 2 2 |[1.+A0.20 3 3 :| 4 4 |]")});
             ASSERT_TRUE(w->GetHighlight().IsAttach());
             EXPECT_EQ(w->GetSimpleBuffer()->Attach_GetSymbolType(w->GetHighlight().AttachIndex), sbstFangZi);
         }},
        {"Up raises it", {Volta}, {}, {}, {}, emExtend, HighlightFirst(sbstFangZi), Qt::Key_Up, Qt::NoModifier, 1,
         [](TFormZvk4Main* w)
         { EXPECT_EQ(VoiceLines(w), QStringList{QStringLiteral("1 1 | 2 2 |[1.+A-0.10 3 3 :| 4 4 |]")}); }},
        {"Ctrl+L locks every spacing of the temporary voice", {Tune}, {}, {BranchLine("False, 4, 4, 2.000")}, {},
         emExtend, HighlightFirst(sbstAttachBranch), Qt::Key_L, Qt::ControlModifier, 1,
         [](TFormZvk4Main* w)
         {
             // The command drops the highlight, so the voice is looked up again by its type
             // instead of through the highlight.
             EXPECT_TRUE(w->GetHighlight().IsEmpty());
             const TZvk4SimpleBuffer* m = w->GetSimpleBuffer();
             const TrecZvk4AttachBranchData* data = m->AttachBranch_GetDataPtr(FirstAttach(w, sbstAttachBranch));
             ASSERT_NE(data, nullptr);
             // Without this an empty voice would pass, as the loop below would not run once.
             ASSERT_GT(data->Basic_GetCount(), 0);
             for (int i = 0; i < data->Basic_GetCount(); ++i)
                 EXPECT_TRUE(data->Basic_GetControlOptions(i).AWCoefIsLocked()) << i;
         }},
        {"Ctrl+D corrects a temporary voice stored with a wrong first beat", {Tune}, {},
         {BranchLine("False, 4, 4, 0.000")}, {}, emExtend, HighlightFirst(sbstAttachBranch), Qt::Key_D,
         Qt::ControlModifier, 1,
         [this](TFormZvk4Main* w)
         {
             // The item was stored with 0.000 and must come back with 2.000. The message gives the
             // same place as beat 1.00, one less than the stored number, and the test fixes both
             // forms.
             EXPECT_TRUE(AttachmentLines(w).value(0).contains(QStringLiteral("= False, 4, 4, 2.000, {5 6 7}")))
                 << AttachmentLines(w).value(0).toStdString();
             EXPECT_EQ(Messages, QStringList{QStringLiteral("对该临时声部进行了检测，已发现可疑问题并予以修正。\r\n修正后的参数分别是：\r\n"
                                                            "关联符号：1, 初始节拍位置：1.00, 初始拍号：4/4\r\n\r\n") +
                                             cCheckNote});
         }},
        {"Ctrl+D finds nothing wrong with a voice stored where it stands", {Tune}, {}, {BranchLine("False, 4, 4, 2.000")},
         {}, emExtend, HighlightFirst(sbstAttachBranch), Qt::Key_D, Qt::ControlModifier, 1,
         [this](TFormZvk4Main* w)
         {
             // The item must come back character for character, so a check that finds nothing may
             // not rewrite it either.
             EXPECT_EQ(AttachmentLines(w), QStringList{BranchLine("False, 4, 4, 2.000")});
             EXPECT_EQ(Messages, QStringList{QStringLiteral("对该临时声部进行了检测，没有发现可疑问题。\r\n\r\n") + cCheckNote});
         }},
        {"Ctrl+Enter breaks the page at the caret", {QStringLiteral("1 2 3 4 $(True)")}, {}, {}, {}, emStandard,
         CaretRightOf(1), Qt::Key_Return, Qt::ControlModifier, 1,
         [](TFormZvk4Main* w)
         {
             // The new return takes over the True of the paragraph it splits and ends with a
             // further True; the old return at the end keeps its form.
             EXPECT_EQ(VoiceLines(w), QStringList({QStringLiteral("1 2 $(True,0.00,1.00,True)"),
                                                   QStringLiteral("3 4 $(True)")}));
         }},
        {"Ctrl+Y in the layout mode joins the caret's line to the next", {QStringLiteral("1 2 $"), QStringLiteral("3 $")},
         {}, {}, {}, emLayout, CaretRightOf(0), Qt::Key_Y, Qt::ControlModifier, 1,
         [](TFormZvk4Main* w) { EXPECT_EQ(NoBlanks(VoiceLines(w)), QStringLiteral("123$")); }},
        {"Delete in the layout mode takes the return right of the caret",
         {QStringLiteral("1 2 $"), QStringLiteral("3 $")}, {}, {}, {}, emLayout, CaretRightOf(1), Qt::Key_Delete,
         Qt::NoModifier, 1, [](TFormZvk4Main* w) { EXPECT_EQ(NoBlanks(VoiceLines(w)), QStringLiteral("123$")); }},
        {"Delete in the layout mode leaves a note", {QStringLiteral("1 2 $"), QStringLiteral("3 $")}, {}, {}, {},
         emLayout, CaretRightOf(0), Qt::Key_Delete, Qt::NoModifier, 1,
         [this](TFormZvk4Main* w)
         {
             // Right of the caret stands the note 2 and not a return, so the key is refused: the
             // text stays and the message names the symbols this mode can delete.
             EXPECT_EQ(VoiceLines(w), QStringList({QStringLiteral("1 2 $"), QStringLiteral("3 $")}));
             EXPECT_EQ(Messages, QStringList{QStringLiteral("排版模式下能够删除的符号只有光标右侧的回车符(使用Delete键)或者光标左侧的回车符(Backspace键).")});
         }},
        {"F3 unlocks the selected lines and takes their indent away", Locked, {}, {}, {}, emLayout, Select(1, 2),
         Qt::Key_F3, Qt::NoModifier, 1,
         [](TFormZvk4Main* w)
         { EXPECT_EQ(VoiceLines(w), QStringList({QStringLiteral("1 2 3 | $"), QStringLiteral("5{C:2.000} 6 |")})); }},
        {"Shift+F3 unlocks the selected lines", Locked, {}, {}, {}, emLayout, Select(1, 2), Qt::Key_F3,
         Qt::ShiftModifier, 1,
         [](TFormZvk4Main* w)
         {
             // Both locks of the first line are gone but its return keeps the 2.00, whereas plain
             // F3 reduces the return to a bare sign.
             EXPECT_EQ(VoiceLines(w),
                       QStringList({QStringLiteral("1 2 3 | $(False,2.00)"), QStringLiteral("5{C:2.000} 6 |")}));
         }},
        {"Alt+F3 unlocks the selection", Locked, {}, {}, {}, emLayout, Select(0, 0), Qt::Key_F3, Qt::AltModifier, 1,
         [](TFormZvk4Main* w)
         {
             // Only the first note was selected, so the lock on the barline of the same line has
             // to survive.
             EXPECT_EQ(VoiceLines(w), QStringList({QStringLiteral("1 2 3 |{C:1.000} $(False,2.00)"),
                                                   QStringLiteral("5{C:2.000} 6 |")}));
         }},
        {"Alt+F4 widens the selected measures until their line is full", ThreeLines, {}, {}, {}, emLayout,
         SelectLine(1), Qt::Key_F4, Qt::AltModifier, 1,
         [](TFormZvk4Main* w)
         {
             EXPECT_NEAR(w->GetSimpleBuffer()->Layout_GetTotalWidth_2(1), DocOptions_Current().GetLayoutWidth(), 0.05f);
             EXPECT_EQ(VoiceLines(w).value(0), QStringLiteral("1 2 3 4 | $"));
         }},
        {"Up moves the highlighted temporary voice up a small step", {Tune}, {}, {BranchLine("False, 4, 4, 2.000")},
         {}, emExtend, HighlightFirst(sbstAttachBranch), Qt::Key_Up, Qt::NoModifier, 1,
         [](TFormZvk4Main* w)
         {
             // One press takes 0.10 off the second offset, from -3.00 to -3.10, and the voice
             // stays highlighted for a further press.
             EXPECT_TRUE(AttachmentLines(w).value(0).startsWith(QStringLiteral("Branch@1,2(0.00,-3.10) = ")))
                 << AttachmentLines(w).value(0).toStdString();
             EXPECT_EQ(w->GetSimpleBuffer()->Attach_GetSymbolType(w->GetHighlight().AttachIndex), sbstAttachBranch);
         }},
        {"Ctrl+Y on a chord hides it and shows it as a temporary voice", {QStringLiteral("1 [135] 5 6 |")}, {}, {}, {},
         emExtend, HighlightBasic(1), Qt::Key_Y, Qt::ControlModifier, 1,
         [](TFormZvk4Main* w)
         {
             const QStringList items = AttachmentLines(w);
             // Stops here unless exactly one item was made, as the lines below index it directly.
             ASSERT_EQ(items.size(), 1);
             EXPECT_TRUE(items[0].startsWith(QStringLiteral("Branch@1,2("))) << items[0].toStdString();
             EXPECT_TRUE(items[0].contains(QStringLiteral("{[135]}"))) << items[0].toStdString();
             // The chord stays in the main voice and is only hidden, at every level; the new item,
             // anchored at the same symbol, shows it.
             EXPECT_EQ(w->GetSimpleBuffer()->GetHideLevel(1), TrecSymbolHideLevel::CreateAll());
             EXPECT_TRUE(w->GetHighlight().IsEmpty());
         }},
        {"Ctrl+Y on a temporary voice makes it the second verse's melody",
         {QStringLiteral("1 2 3 4 | 5 6 7 1' | $"), QStringLiteral("1' 7 6 5 | 4 3 2 1 |]")},
         {QStringLiteral("W1@1,1:春眠不觉晓处处闻啼鸟夜来风雨声花"), QStringLiteral("W2@1,1:一二三四五六七八九十")},
         {QStringLiteral("Branch@1,2(0.00,-3.00) = False, 4, 4, 0.000, {3 4 5_ 6_}")}, {}, emExtend,
         HighlightFirst(sbstAttachBranch), Qt::Key_Y, Qt::ControlModifier, 1,
         [](TFormZvk4Main* w)
         {
             // The row stores its item with nothing after the voice. The key has to write the
             // remaining fields out, with the styles and play mode looked for here, and also to
             // change the heading of the second verse in the words.
             const QString item = AttachmentLines(w).value(0);
             EXPECT_TRUE(item.contains(QStringLiteral("[UD], True, SubStyleZip, Lyric, $FF000000, True, PlayModeAsDiff, 1, False")))
                 << item.toStdString();
             EXPECT_TRUE(Section(w, QStringLiteral(".Words")).join(QString()).contains(QStringLiteral("W2(False,True,")));
             EXPECT_TRUE(w->GetHighlight().IsEmpty());
         }},
        {"PgDn on a part name gives it the next name of the list", Parts, {}, PartNames, {}, emExtend,
         HighlightPartName, Qt::Key_PageDown, Qt::NoModifier, 2,
         [](TFormZvk4Main* w)
         {
             QString name;
             // Two presses go from A to B and then past the end of the list round to S. The
             // highlight must still be on that part's name, and the first part keeps its S, so two
             // parts may share a name.
             ASSERT_EQ(w->GetSimpleBuffer()->System_FindPartName(1, name), w->GetHighlight().AttachIndex);
             EXPECT_EQ(name, QStringLiteral("S"));
             w->GetSimpleBuffer()->System_FindPartName(0, name);
             EXPECT_EQ(name, QStringLiteral("S"));
         }},
        {"PgUp gives it the name before", Parts, {}, PartNames, {}, emExtend, HighlightPartName, Qt::Key_PageUp,
         Qt::NoModifier, 1,
         [](TFormZvk4Main* w)
         {
             QString name;
             w->GetSimpleBuffer()->System_FindPartName(1, name);
             EXPECT_EQ(name, QStringLiteral("S"));
         }},
        {"Shift+F4 without a selection asks for one", ThreeLines, {}, {}, {}, emLayout, None, Qt::Key_F4, Qt::ShiftModifier,
         1,
         [this](TFormZvk4Main* w)
         {
             // The refused key leaves the line as it was and says that one or more lines must be
             // selected first.
             EXPECT_EQ(VoiceLines(w).value(1), QStringLiteral("5 6 7 1 | 2 3 4 5 | $"));
             EXPECT_EQ(Messages, QStringList{QStringLiteral("请先抹黑一行或者多行，然后再操作.")});
         }},
    };
    for (const TKeyCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // The last case's window goes as the fixture's does, so no abnormal end is reported.
        Windows.clear();
        ZvkInstanceMarker_Delete();
        // The checks compare the complete list, so a message left from the row before would fail
        // this one.
        Messages.clear();
        TFormZvk4Main* w = OpenDoc(C.Voice, C.Words, C.Attachments, C.Page);
        ASSERT_NE(w, nullptr);
        // SetEditMode may return false; that is accepted as long as the window is in the wanted
        // mode.
        ASSERT_TRUE(w->Operation_SetEditMode(C.Mode) || w->EditMode() == C.Mode);
        C.Prepare(w);
        // Taken after Prepare, so that only what the key changes is compared and undone.
        const QString before = w->ABCSynRichEdit()->GetLinesText();
        for (int i = 0; i < C.Presses; ++i)
            PressKey(w->ScorePanel(), C.Key, C.Modifiers);
        C.Check(w);
        // A change of the text is one undo step each; Ctrl+Z gives the document back.
        if (w->ABCSynRichEdit()->GetLinesText() != before)
        {
            for (int i = 0; i < C.Presses; ++i)
                PressKey(w->ScorePanel(), Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(w->ABCSynRichEdit()->GetLinesText(), before);
        }
    }
}

// Temporary voices that read no note take the extend mode's keys of a highlighted voice without
// harm: moved and deleted like any voice, with nothing to lock, copy or make a verse's melody of,
// and a check that finds nothing to check.
TEST_F(BoundKeysWindowTest, VoicesWithoutNotesTakeTheExtendKeys)
{
    // No key may alter this main voice; it is compared again after each one.
    const QString Tune = QStringLiteral("1 2 3 4 | 5 6 7 1' |]");
    const QString CheckFailed = QStringLiteral("对该临时声部进行了检测，检测失败(无结果)。");
    const struct
    {
        const char* Name;
        int Key;
        Qt::KeyboardModifiers Modifiers;
        const char* Place; // where the item stands after the key; nullptr: deleted
        bool bMessage;     // the check's failure is said
    } Keys[] = {
        {"Up", Qt::Key_Up, Qt::NoModifier, "(0.00,-3.10)", false},
        {"Right", Qt::Key_Right, Qt::NoModifier, "(0.10,-3.00)", false},
        {"Ctrl+L", Qt::Key_L, Qt::ControlModifier, "(0.00,-3.00)", false},
        {"Ctrl+D", Qt::Key_D, Qt::ControlModifier, "(0.00,-3.00)", true},
        {"Ctrl+Y", Qt::Key_Y, Qt::ControlModifier, "(0.00,-3.00)", false},
        {"Ctrl+Q", Qt::Key_Q, Qt::ControlModifier, "(0.00,-3.00)", false},
        {"Delete", Qt::Key_Delete, Qt::NoModifier, nullptr, false},
    };
    // Both places are filled by a single arg call, so neither text is searched for place marks
    // again. The same function builds the input and the expected item, which makes the place the
    // only thing that may differ.
    const auto Item = [](const char* APlace, const char* AVoice)
    {
        return QStringLiteral("Branch@1,2%1 = False, 4, 4, 0.000, {%2}, {}, {}, [UD], True, SubStyleSmallSize, Lyric, "
                              "$FF000000, True, PlayModeAuto, -1, False")
            .arg(QString::fromLatin1(APlace), QString::fromLatin1(AVoice));
    };
    // A lone return, a blank and two returns: none gives the voice a note. Each is combined with
    // all seven keys on a document of its own, 21 in all.
    for (const char* Voice : {"$", " ", "$ $"})
        for (const auto& K : Keys)
        {
            SCOPED_TRACE(std::string("{") + Voice + "} " + K.Name);
            Windows.clear();
            ZvkInstanceMarker_Delete();
            Messages.clear();
            TFormZvk4Main* w = OpenDoc({Tune}, {}, {Item("(0.00,-3.00)", Voice)}, {});
            ASSERT_NE(w, nullptr);
            ASSERT_TRUE(w->Operation_SetEditMode(emExtend) || w->EditMode() == emExtend);
            const int a = FirstAttach(w, sbstAttachBranch);
            ASSERT_GE(a, 0);
            HighlightAttach(w, a);
            PressKey(w->ScorePanel(), K.Key, K.Modifiers);
            // Draws the voice once more after the key, so a change that only breaks the drawing
            // shows up here as well.
            w->Redraw(false);
            EXPECT_EQ(AttachmentLines(w), K.Place ? QStringList{Item(K.Place, Voice)} : QStringList());
            // What the earlier cases leave of the sound output may add its own message.
            EXPECT_EQ(Messages.filter(QStringLiteral("临时声部")), K.bMessage ? QStringList{CheckFailed} : QStringList());
            // The highlight has to outlive every key but Delete, which removes the symbol it stood
            // on.
            EXPECT_EQ(w->GetHighlight().IsAttach(), K.Place != nullptr);
            EXPECT_EQ(VoiceLines(w), QStringList{Tune});
        }
}
