// The window's drum-pitch favourites: the demo contents, the slots, the file below the data root
// (kept whole when a save fails), the document's drum notes, and the two commands that add a
// character through their dialogs, from the palette's menu.

#include "tests/app/MainWindowFixture.h"

#include "app/TrecFavoriteDrumPitchItem.h"
#include "dialogs/TFormZvk4GetABCTextOfAttachExtend.h"
#include "dialogs/TFormZvk5InputDrumChar.h"
#include "document/ZvkABCDocumentText.h"
#include "tests/support/FileBytes.h"
#include "tests/support/MountNamespace.h"
#include "tests/support/PageImages.h"
#include "ui/TZvk4DialogSeam.h"
#include "ui/TZvk4FormFloatTool.h"
#include "ui/TZvk4GlyphButtonGroup.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

#include <gtest/gtest.h>

#include <ostream>

// GoogleTest finds PrintTo by argument-dependent lookup, so the overload stands in the global
// namespace beside QString and not in the anonymous one below. Failures then show the text itself.
inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

inline void PrintTo(const QStringList& AList, std::ostream* AOut)
{
    *AOut << '[' << AList.join(QStringLiteral(" | ")).toStdString() << ']';
}

namespace
{

// The seam finds a dialog's answer by this name, so setting and clearing must use the same string.
const QString cInputDrumChar = QStringLiteral("TFormZvk5InputDrumChar");
const QString cSymbolChooser = QStringLiteral("TFormZvk4GetABCTextOfAttachExtend");
// Both add commands, external and internal, refuse a duplicate with this same message.
const QString cExists = QStringLiteral("已经存在相同的锣鼓经字符！");

// The tests run the window's real commands and replace just the two dialogs, by answers registered
// with TZvk4DialogSeam. Messages, FDir and the windows themselves come from the base fixture.
class FavoriteDrumPitchesWindowTest : public TMainWindowFixture
{
protected:
    // The registered answers hold a pointer to this fixture object, which is destroyed after the
    // test, so they are removed here before the base class tears down.
    void TearDown() override
    {
        TZvk4DialogSeam::Clear(cInputDrumChar);
        TZvk4DialogSeam::Clear(cSymbolChooser);
        TMainWindowFixture::TearDown();
    }

    // The slots as their lines.
    static QStringList Lines(TFormZvk4Main* w)
    {
        // A line's index is its slot number, free slots included. That is what lets the tests take
        // ranges with mid() and compare whole lists before and after a step.
        QStringList lines;
        for (int i = 0; i < TFormZvk4Main::cFavoriteDrumPitchCount; ++i)
            lines << w->FavoriteDrumPitch_GetItem(i).ToText();
        return lines;
    }

    // The character dialog answers AValue (OK) or cancels; the answers are counted.
    void AnswerInputDrumChar(const QString& AValue, bool bOK = true)
    {
        // The value and the OK flag are captured by copy because the dialog is asked after this
        // helper has returned; the fixture pointer is there for the counter.
        TZvk4DialogSeam::SetAnswer<TrecFormInfo_InputDrumChar>(cInputDrumChar,
                                                               [this, AValue, bOK](TrecFormInfo_InputDrumChar& AInfo)
                                                               {
                                                                   ++DialogsAsked;
                                                                   // The command must open the dialog with no character
                                                                   // preset.
                                                                   EXPECT_EQ(AInfo.Value,
                                                                             TrecFormInfo_InputDrumChar::NoneValue());
                                                                   // The value is filled in even when the answer is a
                                                                   // cancel, so a cancelled case shows that the false
                                                                   // result alone keeps the character out.
                                                                   AInfo.Value = AValue;
                                                                   return bOK;
                                                               });
    }

    void AnswerSymbolChooser(const QString& AABCText)
    {
        // This answer is always an OK. A choice of nothing is expressed by an empty ABCText
        // instead.
        TZvk4DialogSeam::SetAnswer<TrecZvk4FormInfo_GetABCTextOfAttachExtend>(
            cSymbolChooser,
            [this, AABCText](TrecZvk4FormInfo_GetABCTextOfAttachExtend& AInfo)
            {
                ++DialogsAsked;
                EXPECT_FALSE(AInfo.bForExternalUsage);
                EXPECT_EQ(AInfo.InitPageIndex, 0);
                AInfo.ABCText = AABCText;
                return true;
            });
    }

    // The palette's "操作" menu item of that caption.
    static QAction* MenuAction(TFormZvk4Main* w, const QString& ACaption)
    {
        TZvk4FormFloatTool* palette = w->FloatToolForm();
        // A missing palette or menu gives null, as an unknown caption does, so callers assert on
        // the result before triggering it.
        if (!palette || !palette->FavoriteDrumPitchMenu())
            return nullptr;
        for (QAction* action : palette->FavoriteDrumPitchMenu()->actions())
            if (action->text() == ACaption)
                return action;
        return nullptr;
    }

    static QString ButtonHint(TFormZvk4Main* w, int AIndex)
    {
        // Any missing link, be it palette, button group or button, ends in the "<no button>" text,
        // so the comparison fails legibly instead of dereferencing null.
        TZvk4GlyphButtonGroup* buttons = w->FloatToolForm() ? w->FloatToolForm()->DrumPitchButtons() : nullptr;
        QToolButton* button = buttons ? buttons->Button(AIndex) : nullptr;
        return button ? button->toolTip() : QStringLiteral("<no button>");
    }

    // Counts the answers of both dialogs together. GoogleTest builds a new fixture object for each
    // test, so it starts at 0.
    int DialogsAsked = 0;
};

TEST_F(FavoriteDrumPitchesWindowTest, StartsWithTheDemoContents)
{
    TFormZvk4Main* w = Create();
    const QStringList lines = Lines(w);
    const QStringList expected = {
        "True, False, , -1",    "True, False, x, -1",    "True, True, f523, -1",  "True, False, 冬, -1",
        "True, False, 大, -1",  "True, False, B, -1",    "True, False, T, -1",    "True, False, S, -1",
        "True, True, f256, -1", "True, True, f259, -1",  "True, True, f25a, -1",  "True, True, f5ce, -1",
        "True, True, f5cf, -1", "True, True, f5d0, -1",  "True, False, Am, -1",   "True, False, C7, -1"};
    // The demo contents take slots 0 to 15. Slot 0 is the rhythm note X, which is written without
    // characters.
    EXPECT_EQ(lines.mid(0, 16), expected);
    for (int i = 16; i < 36; ++i)
        EXPECT_TRUE(w->FavoriteDrumPitch_GetItem(i).IsInvalid()) << i;
    EXPECT_TRUE(w->FavoriteDrumPitch_GetItem(0).IsX());
    // Hints number the slots from 1 with two digits: slot 0 is #01 and slot 16 is #17.
    EXPECT_EQ(w->FavoriteDrumPitch_GetHint(0), QStringLiteral("#01: 节奏音符X"));
    EXPECT_EQ(w->FavoriteDrumPitch_GetHint(3), QStringLiteral("#04: 外部锣鼓经, 冬, "));
    EXPECT_EQ(w->FavoriteDrumPitch_GetHint(16), QStringLiteral("#17: (空)"));
    // The palette was drawn from them.
    EXPECT_EQ(ButtonHint(w, 2), QStringLiteral("#03: 内部锣鼓经, Unicode=f523, "));

    // Clearing does not leave the list empty: X, the full-width small x and the star stay in slots
    // 0 to 2, and the other 33 become invalid.
    w->FavoriteDrumPitch_Clear();
    EXPECT_TRUE(w->FavoriteDrumPitch_GetItem(0).IsX());
    EXPECT_EQ(w->FavoriteDrumPitch_GetItem(1).ToText(), QStringLiteral("True, False, ｘ, -1"));
    EXPECT_EQ(w->FavoriteDrumPitch_GetItem(2).ToText(), QStringLiteral("True, True, f523, -1"));
    for (int i = 3; i < 36; ++i)
        EXPECT_TRUE(w->FavoriteDrumPitch_GetItem(i).IsInvalid()) << i;
}

// The order of the steps matters, as later expectations count on the slots taken earlier: 大 in 16,
// 钹 in 17, and slot 20 filled and freed again.
TEST_F(FavoriteDrumPitchesWindowTest, SlotsAppendAndMatch)
{
    TFormZvk4Main* w = Create();
    // "大" is among the demo contents, yet appending does not look: the first free slot is 16.
    EXPECT_TRUE(w->FavoriteDrumPitch_AppendItem_FromChar_External(QStringLiteral("大")));
    EXPECT_EQ(w->FavoriteDrumPitch_GetItem(16).ToText(), QStringLiteral("True, False, 大, -1"));
    EXPECT_TRUE(w->FavoriteDrumPitch_ExistsChar_External(QStringLiteral("大")));
    EXPECT_FALSE(w->FavoriteDrumPitch_ExistsChar_Internal(QStringLiteral("大"))) << "the font counts";
    EXPECT_TRUE(w->FavoriteDrumPitch_ExistsChar_Internal(QString(QChar(0xF25A))));

    // An invalid slot never matches, whatever characters it holds.
    TrecFavoriteDrumPitchItem held;
    held.InitializeToExternalChar(QStringLiteral("锣"));
    // The characters stay in the record while the flag is off, so the two lookups below would find
    // them if they ignored bValid.
    held.bValid = false;
    w->FavoriteDrumPitch_SetItem(20, held);
    EXPECT_FALSE(w->FavoriteDrumPitch_ExistsChar_External(QStringLiteral("锣")));
    EXPECT_EQ(w->FavoriteDrumPitch_IndexOf(held.DrumPitch), -1);
    // ... and is the first free one for the next append.
    EXPECT_TRUE(w->FavoriteDrumPitch_AppendItem_FromChar_External(QStringLiteral("钹")));
    // Slots 0 to 16 are taken by now, so the lowest invalid slot is 17, ahead of the invalid item
    // in slot 20.
    EXPECT_EQ(w->FavoriteDrumPitch_GetItem(17).ToText(), QStringLiteral("True, False, 钹, -1"));
    // The same record with its flag on is found, which shows that the flag alone made the
    // difference.
    held.bValid = true;
    w->FavoriteDrumPitch_SetItem(20, held);
    EXPECT_EQ(w->FavoriteDrumPitch_IndexOf(held.DrumPitch), 20);
    w->FavoriteDrumPitch_InitItem(20);
    EXPECT_TRUE(w->FavoriteDrumPitch_GetItem(20).IsInvalid());

    // Outside the slots: an X item read, nothing stored.
    const QStringList before = Lines(w);
    // The valid slots are 0 to 35, so these are the nearest indexes on either side.
    for (const int outside : {-1, 36})
    {
        EXPECT_TRUE(w->FavoriteDrumPitch_GetItem(outside).IsX()) << outside;
        w->FavoriteDrumPitch_SetItem(outside, held);
        w->FavoriteDrumPitch_InitItem(outside);
    }
    // Comparing the full list shows that the outside writes did not land in some other slot
    // either.
    EXPECT_EQ(Lines(w), before);

    // An invalid item is never appended; a full list takes nothing more.
    TrecFavoriteDrumPitchItem invalid;
    invalid.InitializeToInvalid();
    EXPECT_FALSE(w->FavoriteDrumPitch_AppendItem(invalid));
    int added = 0;
    // The loop ends when an append is refused. A different code for each slot makes it visible
    // which append filled which slot.
    while (w->FavoriteDrumPitch_AppendItem_FromChar_Internal(QString(QChar(0xF600 + added))))
        ++added;
    // Sixteen demo items plus 大 and 钹 fill 18 slots, so 18 are free, slot 20 among them since
    // InitItem emptied it.
    EXPECT_EQ(added, 36 - 18);
    EXPECT_FALSE(w->FavoriteDrumPitch_AppendItem_FromChar_External(QStringLiteral("鼓")));
    // The eighteenth append used 0xF600 + 17 = 0xF611 and went to the last slot.
    EXPECT_EQ(w->FavoriteDrumPitch_GetItem(35).ToText(), QStringLiteral("True, True, f611, -1"));
}

// Line n belongs to slot n. An unreadable line still uses up its slot and makes it invalid, so the
// lines after it do not move up.
TEST_F(FavoriteDrumPitchesWindowTest, LinesGoToTheirSlots)
{
    TFormZvk4Main* w = Create();
    const QStringList demo = Lines(w);
    QStringList lines = {QStringLiteral("True, True, 10000, -1"), QStringLiteral("True, False, 冬, 128"),
                         QStringLiteral("not a line"), QStringLiteral("True, False, 钹, 3"),
                         QStringLiteral("True, True, F600, 127")};
    w->FavoriteDrumPitch_LoadFromStrings(lines);
    // These slots held demo items before, so a line that cannot be read replaces the old content
    // rather than leaving it.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(w->FavoriteDrumPitch_GetItem(i).IsInvalid()) << i;
    EXPECT_EQ(w->FavoriteDrumPitch_GetItem(3).ToText(), QStringLiteral("True, False, 钹, 3"));
    EXPECT_EQ(w->FavoriteDrumPitch_GetItem(4).ToText(), QStringLiteral("True, True, f600, 127"));
    // The highest voice, 127 in the line, is shown as 128 because the hint counts from 1.
    EXPECT_EQ(w->FavoriteDrumPitch_GetHint(4), QStringLiteral("#05: 内部锣鼓经, Unicode=f600, 音色号：128"));
    // Slots without a line keep theirs.
    EXPECT_EQ(Lines(w).mid(5), demo.mid(5));

    // A 37th line changes nothing.
    lines.clear();
    // The character of each line is its own number, so slot 35 must hold "35", and "36" must be
    // found nowhere.
    for (int i = 0; i < 37; ++i)
        lines << QStringLiteral("True, False, %1, -1").arg(i);
    w->FavoriteDrumPitch_LoadFromStrings(lines);
    EXPECT_EQ(w->FavoriteDrumPitch_GetItem(35).ToText(), QStringLiteral("True, False, 35, -1"));
    EXPECT_FALSE(w->FavoriteDrumPitch_ExistsChar_External(QStringLiteral("36")));
}

TEST_F(FavoriteDrumPitchesWindowTest, DocumentDrumNotesEachOnce)
{
    // 冬 and 锣 occur twice and the star is written by its code f523; 1 and 5 are ordinary notes
    // that must not be collected. The braces hold a drum note of more than one letter.
    TFormZvk4Main* w = OpenVoice(QStringLiteral("X冬 X冬 1 X锣 | x\\xf523 X{Am} X锣 5 |"));
    ASSERT_NE(w, nullptr);
    w->FavoriteDrumPitch_LoadFromCurrDoc();
    const QStringList lines = Lines(w);
    // The cleared X, small x and star, then the document's new ones in order; the star was
    // there already.
    EXPECT_EQ(lines.mid(0, 6),
              (QStringList{"True, True, , -1", "True, False, ｘ, -1", "True, True, f523, -1", "True, False, 冬, -1",
                           "True, False, 锣, -1", "True, False, Am, -1"}));
    // Three cleared slots and three new characters make six. A valid slot 6 would mean that a
    // repeat was added or that demo contents survived.
    EXPECT_TRUE(w->FavoriteDrumPitch_GetItem(6).IsInvalid()) << Lines(w).join(QLatin1Char('|')).toStdString();
}

TEST_F(FavoriteDrumPitchesWindowTest, DrawnAsNotesInTheirSlots)
{
    TFormZvk4Main* w = Create();
    const auto draw = [w](int AIndex)
    {
        // Each call starts on a fresh white image, so the non-white pixels counted are those of
        // this one symbol.
        QImage image(44, 48, QImage::Format_ARGB32);
        image.fill(Qt::white);
        w->FavoriteDrumPitch_DrawSymbol_FromItemIndex(AIndex, image, 1.0f);
        return PageImages_NonWhitePixels(image);
    };
    // These cover the different kinds of item: X, a music-font glyph, a text-font character and
    // the two-letter Am.
    for (const int slot : {0, 2, 3, 14})
        EXPECT_GT(draw(slot), 10) << slot;
    EXPECT_EQ(draw(16), 0);
    // GetItem gives an X item for an index outside the slots, and the drawing shows the same.
    EXPECT_GT(draw(36), 10) << "outside the slots an X";
    QImage none;
    // Drawing on a null image must return without creating one.
    w->FavoriteDrumPitch_DrawSymbol_FromItemIndex(3, none, 1.0f);
    EXPECT_TRUE(none.isNull());
}

TEST_F(FavoriteDrumPitchesWindowTest, FileBelowTheDataRootRoundTrips)
{
    TFormZvk4Main* w = Create();
    const QString file = FDir.filePath(QStringLiteral("DrumPitches.txt"));
    EXPECT_EQ(QDir::cleanPath(TFormZvk4Main::FavoriteDrumPitch_GetFileName()), QDir::cleanPath(file));
    ASSERT_TRUE(w->FavoriteDrumPitch_AppendItem_FromChar_External(QStringLiteral("锣")));
    TrecFavoriteDrumPitchItem voiced;
    voiced.InitializeToInternalChar(QString(QChar(0xF5AB)));
    voiced.Voice = 12;
    // The last slot is used so that the file has to carry the whole list, with a voice other than
    // -1.
    w->FavoriteDrumPitch_SetItem(35, voiced);
    const QStringList saved = Lines(w);
    // The argument true asks for a message if saving fails, so the empty Messages below confirms
    // the success.
    ASSERT_TRUE(w->FavoriteDrumPitch_SaveToFile(true));
    EXPECT_TRUE(Messages.isEmpty());

    // UTF-16LE with its byte-order mark, one CR LF line per slot.
    const QByteArray bytes = ReadBytes(file);
    ASSERT_GE(bytes.size(), 2);
    EXPECT_EQ(bytes.left(2), QByteArray("\xFF\xFE"));
    EXPECT_EQ(bytes, ABC_EncodeFileLines(saved));
    // The two bytes of the mark are skipped and the remaining bytes halved into 16-bit units.
    // Checking the decoded text against literals does not depend on ABC_EncodeFileLines, which the
    // comparison above does.
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                                            (bytes.size() - 2) / 2);
    EXPECT_TRUE(text.startsWith(QStringLiteral("True, False, , -1\r\nTrue, False, x, -1\r\nTrue, True, f523, -1\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nTrue, True, f5ab, 12")));

    // With false the saved file is not read, with true (further down) it is. The list must first
    // differ from the saved one, or the load below would prove nothing.
    w->FavoriteDrumPitch_Init(false);
    EXPECT_NE(Lines(w), saved);
    w->FavoriteDrumPitch_LoadFromFile();
    EXPECT_EQ(Lines(w), saved);

    // A shorter file lies over the demo contents; without the file they stay.
    ASSERT_TRUE(WriteBytes(file, ABC_EncodeFileLines({QStringLiteral("True, False, 钹, -1")})));
    // The file has one line: slot 0 takes 钹 from it, while slot 3 keeps the demo's 冬.
    w->FavoriteDrumPitch_Init(true);
    EXPECT_EQ(w->FavoriteDrumPitch_GetItem(0).ToText(), QStringLiteral("True, False, 钹, -1"));
    EXPECT_EQ(w->FavoriteDrumPitch_GetItem(3).ToText(), QStringLiteral("True, False, 冬, -1"));
    ASSERT_TRUE(QFile::remove(file));
    w->FavoriteDrumPitch_Init(true);
    EXPECT_TRUE(w->FavoriteDrumPitch_GetItem(0).IsX());
}

TEST_F(FavoriteDrumPitchesWindowTest, SecondStartSeesWhatTheFirstSavedAtClose)
{
    TFormZvk4Main* first = OpenVoice(QStringLiteral("1 2 3 4 |"));
    ASSERT_NE(first, nullptr);
    AnswerInputDrumChar(QStringLiteral("锣"));
    ASSERT_TRUE(first->Operation_AppendFavoriteDrumPitchItem_External_WithDialog());
    const QStringList saved = Lines(first);
    // No save is called here; closing the window is what writes the favourites that the second
    // window then reads.
    EXPECT_TRUE(first->close());

    TFormZvk4Main* second = OpenVoice(QStringLiteral("1 2 3 4 |"));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Lines(second), saved);
    EXPECT_EQ(second->FavoriteDrumPitch_GetItem(16).ToText(), QStringLiteral("True, False, 锣, -1"));
    EXPECT_EQ(ButtonHint(second, 16), QStringLiteral("#17: 外部锣鼓经, 锣, "));
}

TEST_F(FavoriteDrumPitchesWindowTest, ExternalCharacterFromThePalettesMenu)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 3 4 |"));
    ASSERT_NE(w, nullptr);
    QAction* add = MenuAction(w, QStringLiteral("添加外部锣鼓经…"));
    ASSERT_NE(add, nullptr);
    // Kept to show at the end that adding favourites leaves the document's text alone.
    const QString text = Text(w);

    AnswerInputDrumChar(QStringLiteral("锣"));
    // Triggering the menu action covers its connection to the command. The later cases call the
    // command directly because they need its return value.
    add->trigger();
    EXPECT_EQ(DialogsAsked, 1);
    EXPECT_EQ(w->FavoriteDrumPitch_GetItem(16).ToText(), QStringLiteral("True, False, 锣, -1"));
    EXPECT_EQ(ButtonHint(w, 16), QStringLiteral("#17: 外部锣鼓经, 锣, ")) << "the buttons were redrawn";
    EXPECT_TRUE(Messages.isEmpty());

    // The same character again, or one of the demo's, is refused with the message.
    for (const QString& again : {QStringLiteral("锣"), QStringLiteral("冬")})
    {
        SCOPED_TRACE(again.toStdString());
        Messages.clear();
        AnswerInputDrumChar(again);
        EXPECT_FALSE(w->Operation_AppendFavoriteDrumPitchItem_External_WithDialog());
        EXPECT_EQ(Messages, QStringList{cExists});
        EXPECT_TRUE(w->FavoriteDrumPitch_GetItem(17).IsInvalid());
    }

    // Cancelled, or no character: nothing, silently.
    Messages.clear();
    AnswerInputDrumChar(QStringLiteral("钹"), false);
    EXPECT_FALSE(w->Operation_AppendFavoriteDrumPitchItem_External_WithDialog());
    // Here the dialog ends with OK but still holds the value that stands for no character.
    AnswerInputDrumChar(TrecFormInfo_InputDrumChar::NoneValue());
    EXPECT_FALSE(w->Operation_AppendFavoriteDrumPitchItem_External_WithDialog());
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_TRUE(w->FavoriteDrumPitch_GetItem(17).IsInvalid());
    EXPECT_EQ(Text(w), text) << "the document is not touched";
}

TEST_F(FavoriteDrumPitchesWindowTest, MusicFontGlyphFromThePalettesMenu)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 3 4 |"));
    ASSERT_NE(w, nullptr);
    QAction* add = MenuAction(w, QStringLiteral("添加内部锣鼓经…"));
    ASSERT_NE(add, nullptr);

    // The chooser hands back ABC text rather than a bare code, so the answer is built by the
    // helper that writes a glyph in that form.
    AnswerSymbolChooser(GetABCTextOfAttachExtend_GlyphText(0xF600));
    add->trigger();
    EXPECT_EQ(DialogsAsked, 1);
    EXPECT_EQ(w->FavoriteDrumPitch_GetItem(16).ToText(), QStringLiteral("True, True, f600, -1"));
    EXPECT_EQ(ButtonHint(w, 16), QStringLiteral("#17: 内部锣鼓经, Unicode=f600, "));

    // The star of the demo contents, and the glyph just added, are there already.
    for (const char16_t glyph : {char16_t(0xF523), char16_t(0xF600)})
    {
        // Emptied for each glyph, so that exactly one message per refusal is expected.
        Messages.clear();
        AnswerSymbolChooser(GetABCTextOfAttachExtend_GlyphText(glyph));
        EXPECT_FALSE(w->Operation_AppendFavoriteDrumPitchItem_Internal_WithDialog()) << int(glyph);
        EXPECT_EQ(Messages, QStringList{cExists});
    }
    // A text-font character of the same code is another favourite.
    AnswerInputDrumChar(QString(QChar(0xF600)));
    // The font flag is part of what makes two favourites equal, so code f600 in the text font is
    // accepted and takes slot 17.
    EXPECT_TRUE(w->Operation_AppendFavoriteDrumPitchItem_External_WithDialog());
    // Nothing chosen: code 0.
    Messages.clear();
    AnswerSymbolChooser(QString());
    EXPECT_FALSE(w->Operation_AppendFavoriteDrumPitchItem_Internal_WithDialog());
    EXPECT_TRUE(Messages.isEmpty());
    // Slots 16 and 17 hold the two additions, so 18 is the slot a wrongly accepted empty choice
    // would have filled.
    EXPECT_TRUE(w->FavoriteDrumPitch_GetItem(18).IsInvalid());
}

TEST_F(FavoriteDrumPitchesWindowTest, RefusedOutsideTheStandardMode)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 3 4 |"));
    ASSERT_NE(w, nullptr);
    // The answers are in place although no dialog should open: if one did, the counter would show
    // it.
    AnswerInputDrumChar(QStringLiteral("锣"));
    for (const TZvk4EditMode mode : {emExtend, emPage, emLayout})
    {
        SCOPED_TRACE(int(mode));
        ASSERT_TRUE(w->Operation_SetEditMode(mode));
        ASSERT_EQ(w->EditMode(), mode);
        EXPECT_FALSE(w->Operation_AppendFavoriteDrumPitchItem_External_WithDialog());
        AnswerSymbolChooser(GetABCTextOfAttachExtend_GlyphText(0xF600));
        EXPECT_FALSE(w->Operation_AppendFavoriteDrumPitchItem_Internal_WithDialog());
        AnswerInputDrumChar(QStringLiteral("锣"));
    }
    EXPECT_EQ(DialogsAsked, 0) << "no dialog opens";
    EXPECT_TRUE(w->FavoriteDrumPitch_GetItem(16).IsInvalid());
    // Back in the standard mode the same command succeeds with the answer already set, so the
    // refusals were due to the mode.
    ASSERT_TRUE(w->Operation_SetEditMode(emStandard));
    EXPECT_TRUE(w->Operation_AppendFavoriteDrumPitchItem_External_WithDialog());
}

// Run in a mount namespace of its own (below): the data root a small tmpfs that fills up.
TEST_F(FavoriteDrumPitchesWindowTest, DISABLED_FailedSaveKeepsTheOlderFile)
{
    TFormZvk4Main* w = Create();
    const QString root = FDir.filePath(QStringLiteral("root"));
    ASSERT_TRUE(QDir().mkpath(root));
    QString error;
    ASSERT_TRUE(MountTmpfs(root, "size=64k", error)) << error.toStdString();
    // From here on the favourites file lies on the small tmpfs, so filling that up affects the
    // save and not the rest of the test's folder.
    SetProgramFolder(root);
    ASSERT_TRUE(w->FavoriteDrumPitch_SaveToFile(true));
    const QString file = TFormZvk4Main::FavoriteDrumPitch_GetFileName();
    const QByteArray older = ReadBytes(file);
    ASSERT_GT(older.size(), 100);

    // The list must differ from the saved file, or an overwritten file could not be told from one
    // that was kept.
    ASSERT_TRUE(w->FavoriteDrumPitch_AppendItem_FromChar_External(QStringLiteral("锣")));
    ASSERT_TRUE(FillUp(root));
    Messages.clear();
    // At close: silent.
    EXPECT_FALSE(w->FavoriteDrumPitch_SaveToFile());
    EXPECT_TRUE(Messages.isEmpty());
    // Asked for: said.
    EXPECT_FALSE(w->FavoriteDrumPitch_SaveToFile(true));
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages.first().startsWith(QStringLiteral("锣鼓经收藏夹保存失败"))) << S(Messages.first());
    EXPECT_EQ(ReadBytes(file), older);
    // Besides the filler, just the older file may be there: a failed save must not leave a partial
    // or temporary file behind.
    EXPECT_EQ(QDir(root).entryList(QDir::Files), (QStringList{"DrumPitches.txt", "fill"}));
    // The program folder is moved off the tmpfs before it is unmounted.
    SetProgramFolder(FDir.path());
    // So the test's folder can be removed.
    EXPECT_EQ(::umount(QFile::encodeName(root).constData()), 0);
}

TEST_F(FavoriteDrumPitchesWindowTest, FailedSaveKeepsTheOlderFile)
{
    // The disabled test above is run by its full name, so renaming it means changing this string
    // too.
    const TrecMountNamespaceRun run = RunTestInOwnMountNamespace(
        QStringLiteral("FavoriteDrumPitchesWindowTest.DISABLED_FailedSaveKeepsTheOlderFile"), QProcessEnvironment(),
        FDir.path());
    // Where the system does not allow a mount namespace the test is skipped, not failed.
    if (!run.bAvailable)
        GTEST_SKIP() << "no mount namespace of the test's own: " << run.Output.toStdString();
    EXPECT_TRUE(run.bPassed) << run.Output.toStdString();
}

} // namespace
