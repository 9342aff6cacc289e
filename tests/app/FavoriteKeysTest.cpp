// The symbol favourites of the main window without keys: the item's keys and file lines, the
// slots filled from lines, files and the document, the groups and their files, the same-symbol
// rule, drawing, and saves that fail.

#include "app/TFormZvk4Main.h"
#include "app/TrecZvk4FavoriteKeyItem.h"
#include "tests/app/MainWindowFixture.h"

#include "document/ZvkABCDocumentText.h"
#include "foundation/ZvkProgramFolders.h"
#include "model/TZvk4SimpleBuffer.h"
#include "ui/TZvk4PageControlCoreSymbol.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace
{

// A file that can't be opened gives an empty array, the same as an empty file, so callers assert a
// minimum size before they compare contents.
QByteArray ReadAll(const QString& AFile)
{
    QFile f(AFile);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The slots' texts in order.
QStringList Texts(TFormZvk4Main* w)
{
    // The list always has 36 entries, an empty string for an empty slot, so two snapshots can be
    // compared whole and an index into the list is a slot index.
    QStringList texts;
    for (int i = 0; i < TrecZvk4FavoriteKeyItem::cCount; ++i)
        texts << w->FavoriteKey_GetABCTextFromItemIndex(i);
    return texts;
}

// Counts pixels in one of two ways. With bAnyInk a pixel counts when its gray value is below 160,
// and AOf is ignored. Without it each channel must lie less than 60 from that of AOf. Magenta
// (255, 0, 255) has gray 127, so it counts as ink in the first mode too; only the second tells it
// from black. Alpha is not looked at, so the picture needs an opaque light background.
int InkPixels(const QImage& AImage, QRgb AOf = 0, bool bAnyInk = true)
{
    int count = 0;
    for (int y = 0; y < AImage.height(); ++y)
        for (int x = 0; x < AImage.width(); ++x)
        {
            const QRgb p = AImage.pixel(x, y);
            if (bAnyInk ? qGray(p) < 160 : (qAbs(qRed(p) - qRed(AOf)) < 60 && qAbs(qGreen(p) - qGreen(AOf)) < 60
                                                && qAbs(qBlue(p) - qBlue(AOf)) < 60))
                ++count;
        }
    return count;
}

class FavoriteKeysTest : public TMainWindowFixture
{
protected:
    // The demo line of key AKey without "K=".
    static QString Demo(char AKey)
    {
        // The key is the first character and "=" the second, so mid(2) is the bare item text. A
        // key whose slot is empty in the demo, such as I, gives an empty string, and so does a key
        // that has no line.
        for (const QString& line : TFormZvk4Main::FavoriteKey_DemoLines())
            if (line.at(0) == QLatin1Char(AKey))
                return line.mid(2);
        return {};
    }
};

} // namespace

TEST(FavoriteKeyItemTest, SlotsAreBoundToTheDigitsThenTheLetterRows)
{
    // The borders of each keyboard row: digits 0 to 9, Q to P 10 to 19, A to L 20 to 28, Z to M 29
    // to 35. One step outside on either side gives key code 0.
    const struct
    {
        int Slot;
        char Key;
    } cases[] = {{0, '1'}, {8, '9'}, {9, '0'}, {10, 'Q'}, {19, 'P'}, {20, 'A'},
                 {28, 'L'}, {29, 'Z'}, {35, 'M'}, {-1, 0},   {36, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(TrecZvk4FavoriteKeyItem::KeyCodeOfItemIndex(c.Slot), int(c.Key)) << c.Slot;
    // The table above samples the borders; the joined string pins every slot, so a swapped pair
    // inside a row shows as well.
    QString all;
    for (int i = 0; i < TrecZvk4FavoriteKeyItem::cCount; ++i)
        all += QChar(TrecZvk4FavoriteKeyItem::KeyCodeOfItemIndex(i));
    EXPECT_EQ(all, QStringLiteral("1234567890QWERTYUIOPASDFGHJKLZXCVBNM"));
}

TEST(FavoriteKeyItemTest, FileLinesReadOnlyWithOneKeyCharacterAndAText)
{
    // A line is read when "=" is its second character and at least one character follows. In "1=="
    // only the first "=" separates and the second is the text. Refused lines leave key code 0 and
    // an empty text.
    const struct
    {
        const char* Line;
        bool bRead;
        int KeyCode;
        const char* Text;
    } cases[] = {
        {"A=Often@1,1(0.00,-1.70) = Force-mf", true, 'A', "Often@1,1(0.00,-1.70) = Force-mf"},
        {"a=x", true, 'a', "x"}, // read, but no slot has a lower-case key
        {"1==", true, '1', "="},
        {"AB=x", false, 0, ""},
        {"=x", false, 0, ""},
        {"I=", false, 0, ""},
        {"Q", false, 0, ""},
        {"", false, 0, ""},
    };
    for (const auto& c : cases)
    {
        // A new item for each line, so the values expected after a refused line can't be left over
        // from the line read before it.
        TrecZvk4FavoriteKeyItem item;
        EXPECT_EQ(item.FromLine(QString::fromUtf8(c.Line)), c.bRead) << c.Line;
        EXPECT_EQ(item.KeyCode, c.KeyCode) << c.Line;
        EXPECT_EQ(item.ABCText, QString::fromUtf8(c.Text)) << c.Line;
        // Lines that were read must come back unchanged; a refused line has no item to write.
        if (c.bRead)
        {
            EXPECT_EQ(item.ToLine(), QString::fromUtf8(c.Line));
        }
    }
    // Writing and reading are not symmetric for an empty slot: it is written as "I=", which
    // FromLine refuses. A saved file can therefore hold a line for every slot, but such a line
    // can't clear a slot on loading.
    TrecZvk4FavoriteKeyItem empty{'I', QString()};
    EXPECT_TRUE(empty.IsInvalid());
    EXPECT_EQ(empty.ToLine(), QStringLiteral("I="));
    EXPECT_TRUE((TrecZvk4FavoriteKeyItem{0, QStringLiteral("x")}.IsInvalid()));
}

TEST_F(FavoriteKeysTest, AStartWithoutAFileHasEmptySlotsOfGroupZero)
{
    TFormZvk4Main* w = Create();
    EXPECT_EQ(w->FavoriteKey_GetGroup(), 0);
    EXPECT_EQ(w->FavoriteKey_GetFirstEmptyItemIndex(), 0);
    EXPECT_EQ(w->FavoriteKey_GetKeyNameFromItemIndex(35), QStringLiteral("M"));
    EXPECT_EQ(w->FavoriteKey_GetKeyNameFromItemIndex(36), QString());
    EXPECT_EQ(w->FavoriteKey_GetItemIndexFromKeyCode('Q'), 10);
    // Only the exact upper-case code finds a slot. A negated code and a lower-case letter both
    // give -1, not slot 10.
    EXPECT_EQ(w->FavoriteKey_GetItemIndexFromKeyCode(-'Q'), -1);
    EXPECT_EQ(w->FavoriteKey_GetItemIndexFromKeyCode('q'), -1);
    EXPECT_EQ(Texts(w), QStringList(36, QString()));
}

TEST_F(FavoriteKeysTest, TheDemoFillsTwentyNineSlotsInTheirKeysOrder)
{
    TFormZvk4Main* w = Create();
    w->FavoriteKey_InitForDemo();
    const QStringList lines = TFormZvk4Main::FavoriteKey_DemoLines();
    ASSERT_EQ(lines.size(), 36);
    for (int i = 0; i < 36; ++i)
    {
        // Compares through ToLine, so key and text are checked together; an empty slot still
        // carries its key and gives a line of two characters, such as "I=".
        EXPECT_EQ(w->FavoriteKey_GetItemFromItemIndex(i).ToLine(), lines[i]) << i;
        EXPECT_EQ(w->FavoriteKey_ItemIsEmpty(i), lines[i].size() == 2) << i;
    }
    EXPECT_EQ(w->FavoriteKey_GetFirstEmptyItemIndex(), 17) << "I";
    EXPECT_EQ(w->FavoriteKey_GetSymbolNameFromItemIndex(17), QString());
    // One slot of each kind: 0 (key 1) is an extend symbol, 18 (O) an often-used mark, 24 (G) an
    // attached text and 26 (J) a dynamic.
    for (const int slot : {0, 18, 24, 26})
        EXPECT_FALSE(w->FavoriteKey_GetSymbolNameFromItemIndex(slot).isEmpty()) << slot;
    EXPECT_NE(w->FavoriteKey_GetSymbolNameFromItemIndex(0), w->FavoriteKey_GetSymbolNameFromItemIndex(18))
        << "an extend symbol and an often-used mark";
}

TEST_F(FavoriteKeysTest, LinesThatDoNotNameASlotChangeNothing)
{
    TFormZvk4Main* w = Create();
    w->FavoriteKey_InitForDemo();
    const QStringList before = Texts(w);
    // The lines fail for different reasons: two characters or none before "=", a key without a
    // slot ("a" and "!"), no text, or no "=" at all. "O=" matters most, since slot 18 is filled in
    // the demo and must keep its symbol.
    for (const char* line : {"AB=Often@1,1(0.00,-1.70) = DunYin, {}, [], $FF000000, True",
                             "=Often@1,1(0.00,-1.70) = DunYin, {}, [], $FF000000, True",
                             "a=Often@1,1(0.00,-1.70) = DunYin, {}, [], $FF000000, True", "O=", "I=",
                             "no equals sign", "!=Often@1,1(0.00,-1.70) = DunYin, {}, [], $FF000000, True"})
    {
        w->FavoriteKey_LoadFromStrings({QString::fromUtf8(line)});
        EXPECT_EQ(Texts(w), before) << line;
    }
    // The counterpart: a valid line fills its slot, here the empty slot 17. Lines are laid over
    // what the slots hold.
    w->FavoriteKey_LoadFromStrings({QStringLiteral("I=") + Demo('O')});
    EXPECT_EQ(w->FavoriteKey_GetABCTextFromItemIndex(17), Demo('O'));
}

TEST_F(FavoriteKeysTest, GroupsAndTheirFilesBelowTheDataRoot)
{
    TFormZvk4Main* w = Create();
    // The file number is the group plus one, and group 0 has no number. Values outside 0 to 3
    // become group 0; as 7 follows group 3 here, a setter that merely ignored it would leave 3 and
    // fail.
    const struct
    {
        int Set;
        int Stored;
        const char* File;
    } cases[] = {{1, 1, "FavoriteKeys2.txt"}, {2, 2, "FavoriteKeys3.txt"}, {3, 3, "FavoriteKeys4.txt"},
                 {7, 0, "FavoriteKeys.txt"},  {-1, 0, "FavoriteKeys.txt"}, {4, 0, "FavoriteKeys.txt"}};
    for (const auto& c : cases)
    {
        w->FavoriteKey_SetGroup(c.Set);
        EXPECT_EQ(w->FavoriteKey_GetGroup(), c.Stored) << c.Set;
        EXPECT_EQ(w->FavoriteKey_GetFileName(), GetDataRootFolder() + QString::fromLatin1(c.File)) << c.Set;
    }
}

TEST_F(FavoriteKeysTest, SavedAndLoadedAsUtf16WithByteOrderMark)
{
    TFormZvk4Main* w = Create();
    w->FavoriteKey_InitForDemo();
    // SetGroup changes the number and the file name but leaves the slots alone, so the demo lines
    // are what gets saved under group 2.
    w->FavoriteKey_SetGroup(2);
    ASSERT_TRUE(w->FavoriteKey_SaveToFile_Silently());
    const QByteArray bytes = ReadAll(FDir.filePath(QStringLiteral("FavoriteKeys3.txt")));
    ASSERT_GT(bytes.size(), 2);
    EXPECT_EQ(bytes.left(2), QByteArray("\xFF\xFE", 2));
    // The two bytes of the mark are skipped and the rest is read as 16-bit units in the machine's
    // own order, which fits the FF FE mark on a little-endian machine. The size is halved because
    // fromUtf16 counts units, not bytes.
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                                            (bytes.size() - 2) / 2);
    EXPECT_EQ(text, TFormZvk4Main::FavoriteKey_DemoLines().join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    // Saving writes the file of the current group only.
    EXPECT_FALSE(QFile::exists(FDir.filePath(QStringLiteral("FavoriteKeys.txt"))));

    // Loaded into a cleared window; a group without a file loads empty slots.
    w->FavoriteKey_Clear();
    w->FavoriteKey_LoadFromFile();
    for (int i = 0; i < 36; ++i)
        EXPECT_EQ(w->FavoriteKey_GetItemFromItemIndex(i).ToLine(), TFormZvk4Main::FavoriteKey_DemoLines()[i]);
    // The slots still hold the demo here, so empty slots afterwards prove that loading clears them
    // even when the group has no file.
    w->FavoriteKey_SetGroup(1);
    w->FavoriteKey_LoadFromFile();
    EXPECT_EQ(Texts(w), QStringList(36, QString()));
}

TEST_F(FavoriteKeysTest, AFavouriteOfAGroupSurvivesASwitchToAnotherGroupAndBack)
{
    TFormZvk4Main* w = Create();
    w->FavoriteKey_LoadFromGroup(1);
    ASSERT_TRUE(w->FavoriteKey_SetABCText_FromKeyCode('A', Demo('S')));
    // LoadFromGroup saves the group being left before it reads the new one. The test makes no save
    // of its own, so the text in slot 20 can come back only through that save.
    w->FavoriteKey_LoadFromGroup(2);
    EXPECT_EQ(w->FavoriteKey_GetGroup(), 2);
    EXPECT_TRUE(w->FavoriteKey_ItemIsEmpty(20));
    w->FavoriteKey_LoadFromGroup(1);
    EXPECT_EQ(w->FavoriteKey_GetABCTextFromItemIndex(20), Demo('S'));

    // Loading the group shown again reads its file: what was not saved is dropped.
    ASSERT_TRUE(w->FavoriteKey_SetABCText_FromKeyCode('B', Demo('O')));
    w->FavoriteKey_LoadFromGroup(1);
    EXPECT_TRUE(w->FavoriteKey_ItemIsEmpty(w->FavoriteKey_GetItemIndexFromKeyCode('B')));
    EXPECT_EQ(w->FavoriteKey_GetABCTextFromItemIndex(20), Demo('S'));
}

TEST_F(FavoriteKeysTest, ASaveThatCannotBeWrittenLeavesTheFileOnDiskWholeAndIsToldOnlyWhenAsked)
{
    TFormZvk4Main* w = Create();
    w->FavoriteKey_InitForDemo();
    ASSERT_TRUE(w->FavoriteKey_SaveToFile_Silently());
    const QString file = w->FavoriteKey_GetFileName();
    const QByteArray before = ReadAll(file);
    // The file must be well above the 100 byte limit set below, otherwise a cut-off file could not
    // be told from a whole one.
    ASSERT_GT(before.size(), 1000);
    w->FavoriteKey_Clear();
    // 600 characters take 1200 bytes in UTF-16, so this save is sure to hit the limit. The content
    // also differs from the file on disk, so an overwrite would be noticed.
    w->FavoriteKey_SetABCText(0, QStringLiteral("Often@1,1(0.00,-1.70) = ") + QString(600, QLatin1Char('x')));

    // Files of this process may not grow beyond 100 bytes while the saves run.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // The default action of SIGXFSZ ends the process. With the signal ignored, a write beyond the
    // limit fails with an error that the save can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards without special rights.
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const qsizetype messages = Messages.size();
    // Results are kept in locals and checked after the limit is lifted, because test output that
    // goes to a file would fall under the same limit.
    const bool bSilent = w->FavoriteKey_SaveToFile_Silently();
    const qsizetype afterSilent = Messages.size();
    w->FavoriteKey_SaveToFile();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(bSilent);
    EXPECT_EQ(afterSilent, messages);
    ASSERT_EQ(Messages.size(), messages + 1);
    EXPECT_TRUE(Messages.last().startsWith(QStringLiteral("符号收藏夹保存失败！"))) << Messages.last().toStdString();
    EXPECT_TRUE(Messages.last().contains(QDir::toNativeSeparators(file)));
    EXPECT_EQ(ReadAll(file), before);
    // Hidden files are listed too, so a temporary file left behind under a name starting with
    // FavoriteKeys would show up here.
    EXPECT_EQ(QDir(FDir.path()).entryList({QStringLiteral("FavoriteKeys*")}, QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("FavoriteKeys.txt")});
}

TEST_F(FavoriteKeysTest, SameSymbolMeansSameKindAndForMarksAndExtendSymbolsTheSameOne)
{
    // Position, colour and size never make a difference. Marks and extend symbols must also be the
    // same one, while attached texts and dynamics match by kind alone.
    const struct
    {
        char A;
        char B;
        bool bSame;
    } cases[] = {
        {'T', 'U', true},  // the same extend character at other places
        {'R', 'T', false}, // other extend characters
        {'S', 'D', true},  // Force-mf above and below
        {'S', 'F', true},  // and in another colour and size
        {'O', 'P', false}, // other often-used marks
        {'G', 'H', true},  // attached texts count as one kind
        {'J', 'K', true},  // so do the dynamics
        {'O', '1', false}, // an often-used mark and an extend symbol
        {'G', 'J', false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TFormZvk4Main::_FavoriteKey_SymbolIsSame(Demo(c.A), Demo(c.B)), c.bSame) << c.A << " " << c.B;
    const QString twoChars = QStringLiteral("Extend@7,2(0.00,-2.50) = {\\xF30A\\xF30B}");
    const QString oneChar = Demo('1');
    EXPECT_FALSE(TFormZvk4Main::_FavoriteKey_SymbolIsSame(twoChars, oneChar));
    EXPECT_FALSE(TFormZvk4Main::_FavoriteKey_SymbolIsSame(twoChars, twoChars)) << "only single characters match";
    // Equal strings are not enough: both texts must parse as items.
    EXPECT_FALSE(TFormZvk4Main::_FavoriteKey_SymbolIsSame(QStringLiteral("not an item"), QStringLiteral("not an item")));
    EXPECT_FALSE(TFormZvk4Main::_FavoriteKey_SymbolIsSame(QString(), oneChar));
}

TEST_F(FavoriteKeysTest, SymbolsAreDrawnCentredInTheirOwnColour)
{
    Create();
    const auto draw = [](const QString& AText)
    {
        QImage bitmap(36, 40, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined pixels, and InkPixels counts whatever is dark, so the white
        // fill is what makes a count of 0 mean that nothing was drawn.
        bitmap.fill(Qt::white);
        TFormZvk4Main::_DrawSymbol_FromABCText(AText, bitmap, 1.5f);
        return bitmap;
    };
    const QImage black = draw(Demo('S'));
    EXPECT_GT(InkPixels(black), 10);
    EXPECT_EQ(InkPixels(black, qRgb(255, 0, 255), false), 0);
    // Force-mf in magenta ($FFFF00FF, not the automatic colour).
    EXPECT_GT(InkPixels(draw(Demo('F')), qRgb(255, 0, 255), false), 10);
    EXPECT_EQ(InkPixels(draw(QStringLiteral("Often@garbage"))), 0);
    EXPECT_EQ(InkPixels(draw(QString())), 0);
    // Every demo symbol shows on a button of the palette's size, an extend symbol when the music
    // font has an outline for its character.
    int shown = 0;
    for (const QString& line : TFormZvk4Main::FavoriteKey_DemoLines())
    {
        if (line.size() == 2)
            continue;
        // For "{\xF30A}" the index points at the brace, so escape + 3 is where the four hex digits
        // start and toUShort with base 16 gives 0xF30A. Texts without the escape give -1, which
        // the check below ties to the item not being an extend symbol.
        const qsizetype escape = line.indexOf(QStringLiteral("{\\x"));
        const bool bExtend = line.contains(QStringLiteral("=Extend@"));
        ASSERT_EQ(bExtend, escape > 0) << line.toStdString();
        const bool bOutline =
            !bExtend || InkPixels(TZvk4PageControlCoreSymbol::MakeGlyphImage(
                            char16_t(line.mid(escape + 3, 4).toUShort(nullptr, 16)), TZvk4PageControlCoreSymbol::GlyphScale())) > 0;
        const int ink = InkPixels(draw(line.mid(2)));
        // Checked in both directions: a symbol with an outline must leave more than 3 dark pixels,
        // and one without an outline must not.
        EXPECT_EQ(ink > 3, bOutline) << line.toStdString() << " " << ink;
        shown += ink > 3;
    }
    // A lower bound, since the number of extend symbols shown depends on the music font.
    EXPECT_GE(shown, 11) << "the often-used marks, texts and dynamics";
}

TEST_F(FavoriteKeysTest, TheDocumentGivesItsOftenUsedMarksThenItsExtendSymbolsEachOnce)
{
    TFormZvk4Main* w = Create({WriteVoiceDoc(
        {QStringLiteral("1 2 3 5 | 6 5 3 2 | $")}, QStringLiteral("doc.zvkabc"),
        {QStringLiteral("Extend@1,1(0.00,-2.50) = {\\xF30A}"),
         QStringLiteral("Often@1,2(0.00,-1.70) = Force-mf, {}, [], $FF000000, True"),
         QStringLiteral("Text@1,2(0.00,-2.00) = AttachText1, 渐慢, {0.80, 0.80}, [], $FF000000, True, False"),
         QStringLiteral("Extend@1,3(0.00,-2.50) = {\\xF30A}"),
         QStringLiteral("Often@1,3(0.00,2.00) = Force-mf, {}, [], $FF000000, True"),
         QStringLiteral("Often@1,4(0.00,-1.70) = DunYin, {}, [], $FF000000, True"),
         QStringLiteral("Extend@2,1(0.00,-2.50) = {\\xF30B}")})});
    w->FormActivate();
    w->Redraw(false);
    ASSERT_NE(w->GetSimpleBuffer(), nullptr);
    // Fills the slots first, so that the empty ones expected from index 4 on prove that loading
    // from the document clears the old favourites.
    w->FavoriteKey_InitForDemo();
    w->FavoriteKey_LoadFromCurrDoc();
    const QStringList texts = Texts(w);
    // The document starts with an extend symbol, yet the marks come first. Its seven attachments
    // shrink to four slots: the second Force-mf and the second F30A are duplicates although they
    // stand elsewhere, and the text is passed over.
    EXPECT_TRUE(texts[0].startsWith(QStringLiteral("Often@"))) << texts[0].toStdString();
    EXPECT_TRUE(texts[0].contains(QStringLiteral("Force-mf")));
    EXPECT_TRUE(texts[1].contains(QStringLiteral("DunYin"))) << texts[1].toStdString();
    EXPECT_TRUE(texts[2].contains(QStringLiteral("\\xF30A"))) << texts[2].toStdString();
    EXPECT_TRUE(texts[3].contains(QStringLiteral("\\xF30B"))) << texts[3].toStdString();
    EXPECT_EQ(texts.mid(4), QStringList(32, QString())) << "the text is neither kind; the rest cleared";
    EXPECT_EQ(w->FavoriteKey_GetKeyNameFromItemIndex(3), QStringLiteral("4"));
}

TEST_F(FavoriteKeysTest, ItemsComeOnlyFromAttachmentsOfTheScore)
{
    TFormZvk4Main* w = Create({WriteVoiceDoc({QStringLiteral("1 2 3 5 | $")}, QStringLiteral("doc.zvkabc"),
                                             {QStringLiteral("Often@1,2(0.00,-1.70) = Force-mp, {}, [], $FF000000, True")})});
    w->FormActivate();
    w->Redraw(false);
    const TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
    ASSERT_NE(model, nullptr);
    // Stays -1 when no attachment is found, which the assertion after the loop catches before the
    // index is used.
    int mark = -1;
    for (int a = 0; a < model->Attach_GetCount(); ++a)
        if (model->Attach_IsAttachments(a))
            mark = a;
    ASSERT_GE(mark, 0);
    // The first argument is the slot, which supplies the key: slot 5 is bound to 6. The text is
    // the item as written in the document, position included.
    const TrecZvk4FavoriteKeyItem item = w->FavoriteKey_CreateItemFromAttachIndex(5, mark);
    EXPECT_EQ(item.KeyCode, int('6'));
    EXPECT_EQ(item.ABCText, QStringLiteral("Often@1,2(0.00,-1.70) = Force-mp, {}, [], $FF000000, True"));
    // A slot outside 0 to 35 or an attachment index outside the model gives an invalid item, so
    // callers have to test IsInvalid before they use it.
    EXPECT_TRUE(w->FavoriteKey_CreateItemFromAttachIndex(-1, mark).IsInvalid());
    EXPECT_TRUE(w->FavoriteKey_CreateItemFromAttachIndex(36, mark).IsInvalid());
    EXPECT_TRUE(w->FavoriteKey_CreateItemFromAttachIndex(0, model->Attach_GetCount()).IsInvalid());
    EXPECT_TRUE(w->FavoriteKey_CreateItemFromAttachIndex(0, -1).IsInvalid());
    // A failed copy returns false and leaves the slot as it was; the check on the next line relies
    // on slot 0 being empty from the start.
    EXPECT_FALSE(w->FavoriteKey_CopyAttachmentsSymbol(0, -1));
    EXPECT_TRUE(w->FavoriteKey_ItemIsEmpty(0));
    EXPECT_TRUE(w->FavoriteKey_CopyAttachmentsSymbol(0, mark));
    EXPECT_EQ(w->FavoriteKey_GetItemFromItemIndex(0).ToLine(), QStringLiteral("1=") + item.ABCText);
    EXPECT_TRUE(w->FavoriteKey_ExistsItemWithSameSymbol(item));
    EXPECT_TRUE(w->FavoriteKey_ClearItem(0));
    EXPECT_FALSE(w->FavoriteKey_ClearItem(36));
    // The search sees only the current slots, so clearing the one that held the symbol makes it
    // unknown again.
    EXPECT_FALSE(w->FavoriteKey_ExistsItemWithSameSymbol(item));
}
