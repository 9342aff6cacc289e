// The drum dialog's favourite buttons, font button, texts by mode and previews, and the lyric
// lock dialog's controls found by their names.

#include "dialogs/TZvk4FormChangeNoteToDrum.h"
#include "dialogs/TZvk5FormSelectLyricLockMode.h"

#include "document/TrecZvk4SymbolAttachBranch.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/FakeDialogHost.h"
#include "tests/support/PageImages.h"
#include "tests/support/TestMusicFont.h"
#include "ui/TQXSpeedButton.h"
#include "ui/TZvk4DialogSeam.h"

#include <QComboBox>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>

namespace
{

// Copies the label's picture out as a QImage, so that a state taken before a redraw can later be
// compared with != or have its ink counted. A dialog without the label gives a null image.
QImage Preview(const TDialogDriver& ADialog)
{
    auto* label = ADialog.Find<QLabel>(QStringLiteral("imgPreview"));
    return label ? label->pixmap().toImage() : QImage();
}

// Builds the object name the dialog gives a favourite button. The index counts from zero, so
// Favorite(10) is "btnFavorite10", the button captioned Am.
QString Favorite(int AIndex)
{
    return QStringLiteral("btnFavorite%1").arg(AIndex);
}

// A host whose text-font command fails.
class TThrowingHost : public TFakeDialogHost
{
public:
    // Notes the page before it throws, so a test can still check which page was asked for although
    // the call never returns an answer.
    bool Operation_EditTextFonts(int AInitPageIndex) override
    {
        EditTextFontsPages << AInitPageIndex;
        throw std::runtime_error("font dialog failed");
    }
};

class DrumAndLyricLockDialogsTest : public ::testing::Test
{
protected:
    // The current document options are shared by the whole process, so they are reset before each
    // test, otherwise a change made elsewhere could alter the previews. The earlier message hook
    // is kept for TearDown to put back.
    void SetUp() override
    {
        DocOptions_Current().SetToDefault();
        FFont.emplace();
        FSavedMessageHook = TQXMyUtilsWindows::MessageHook;
        TQXMyUtilsWindows::MessageHook = [this](const QString& AText) { Messages << AText; };
    }
    // The hook set in SetUp captures this fixture, so it has to be replaced before the fixture is
    // destroyed; a later message would otherwise be written into a dead list.
    void TearDown() override
    {
        TQXMyUtilsWindows::MessageHook = FSavedMessageHook;
        TZvk4DialogSeam::ClearAll();
        FFont.reset();
    }

    // Four notes in a 3/4 bar that begin two eighths, that is one quarter, after the bar's start.
    // bInsertChar is not set here; a test that needs a particular mode sets it itself.
    static TrecZvk4FormInfo_ChangeNoteToDrum ConvertInfo()
    {
        TrecZvk4FormInfo_ChangeNoteToDrum info;
        info.ABCText_Voice = QStringLiteral("1 2_ 3_ 4");
        info.InitMeter_FullBeat = TrecZvk4Meter::Create(3, 4);
        info.InitBeatPos_8thCount_FullBeat = 2;
        return info;
    }

    QStringList Messages;
    // Optional, so that the font is created in SetUp and released in TearDown instead of living
    // exactly as long as the fixture.
    std::optional<TTestMusicFont> FFont;
    std::function<void(const QString&)> FSavedMessageHook;
};

} // namespace

TEST_F(DrumAndLyricLockDialogsTest, FavoriteFontHeightAndAppendedText)
{
    struct TFont
    {
        const char* Caption;
        int Height;
    };
    // 70 % of 27 pixels, 60 % for names, the whole button for circled one to seven.
    const TFont Fonts[] = {{"X", 19}, {"仓", 19}, {"Am", 16}, {"C7", 16}, {"①", 27}, {"④", 27}, {"⑦", 27}, {"⑧", 19}};
    // With a 27 pixel button, 70 % is 18.9 and must give 19, and 60 % is 16.2 and must give 16.
    // The circled eight is just past the full-size range and falls back to 19.
    for (const TFont& f : Fonts)
        EXPECT_EQ(ChangeNoteToDrum_FavoriteFontHeight(QString::fromUtf8(f.Caption), 27), f.Height) << f.Caption;

    struct TAppend
    {
        const char* Text;
        const char* Caption;
        const char* Result;
    };
    // A single character, circled digits included, is appended bare, while a name of several
    // characters such as Am is wrapped in braces so that it stays one item. No blank is added: the
    // one in "C {Am}" was already in the text.
    const TAppend Appends[] = {{"", "仓", "仓"}, {"仓", "台", "仓台"}, {"C ", "Am", "C {Am}"}, {"X", "③", "X③"}};
    for (const TAppend& a : Appends)
        EXPECT_EQ(ChangeNoteToDrum_AppendFavorite(QString::fromUtf8(a.Text), QString::fromUtf8(a.Caption)),
                  QString::fromUtf8(a.Result))
            << a.Caption;
}

TEST_F(DrumAndLyricLockDialogsTest, ConvertPreviewIsABranchInTheSelectionsMeter)
{
    TrecZvk4FormInfo_ChangeNoteToDrum info = ConvertInfo();
    info.NoteOffset_FullBeat = 1;
    TrecZvk4SymbolAttachBranch branch;
    // Lyrics are put in beforehand to show that the branch is emptied of its old content and not
    // merely given new notes.
    branch.SetABCText_Lyrics(QStringLiteral("left over"));
    ChangeNoteToDrum_PreviewBranch(info, QStringLiteral(" 仓 台 "), branch);
    // The offset of 1 leaves the first note alone, so the two characters fall on 2_ and 3_, which
    // become X仓_ and X台_ and keep their underline and so their duration. The blanks in the text
    // use up no note, and 4 stays because the characters have run out. simplified() evens out the
    // spacing, which is not under test.
    EXPECT_EQ(branch.GetABCText_Voice().simplified(), QStringLiteral("1 X仓_ X台_ 4"));
    EXPECT_EQ(branch.InitMeter.FenZi, 3);
    EXPECT_EQ(branch.InitMeter.FenMu, 4);
    // The start position is taken over as 2 and not moved by the note offset, because the branch
    // still begins with the skipped first note.
    EXPECT_EQ(branch.InitBeatPos_8thCount, 2.0f);
    EXPECT_TRUE(branch.GetABCText_Lyrics().isEmpty());
}

TEST_F(DrumAndLyricLockDialogsTest, TextsOfBothModes)
{
    struct TMode
    {
        bool bInsertChar;
        const char* Caption;
        const char* Mark;
        const char* Tips;
    };
    const TMode Modes[] = {
        {true, "插入锣鼓经", "连续的锣鼓经字符 (X节奏，0休止)：",
         "本功能在光标右侧插入若干时值为4分的锣鼓经字符。\r\n\r\n注意：锣鼓经也是一种音符，可复制粘贴、音值组合、修改时值。"
         "\r\n\r\n锣鼓经常用于戏曲当中。也可用作输入带有时值的和弦名称(和弦标记)。"},
        {false, "转换选区为锣鼓经", "连续的锣鼓经字符 (每个字符对应一个音符，X节奏，0休止，/跳过)：",
         "本功能用于将选区内的各个音符改为锣鼓经，并且保持各个音符的时值不变。\r\n\r\n注意：锣鼓经也是一种音符，"
         "可复制粘贴、音值组合、修改时值。\r\n\r\n锣鼓经常用于戏曲当中。也可用作输入带有时值的和弦名称(和弦标记)。"},
    };
    // The list in its order. Its first entry is also the text that the sample button fills in, as
    // the test of the favourites expects.
    const QStringList Samples{QStringLiteral("仓台乙台0X"), QStringLiteral("BS②③▲▼〇∆"), QStringLiteral("XxxXx"),
                              QStringLiteral("C {Am} {G7} 0"), QStringLiteral("工尺凡乙"), QStringLiteral("动次大次"),
                              QStringLiteral("同通筒")};
    // The position in this list is the number in the button's name: 1 is 冬, 8 is 仓 and 10 is Am.
    // The other tests click the buttons by these numbers, so a new order here means changing them
    // too.
    const QStringList Favorites{QStringLiteral("X"), QStringLiteral("冬"), QStringLiteral("大"), QStringLiteral("B"),
                                QStringLiteral("S"), QStringLiteral("T"), QStringLiteral("③"), QStringLiteral("④"),
                                QStringLiteral("仓"), QStringLiteral("台"), QStringLiteral("Am"), QStringLiteral("C7")};
    for (const TMode& m : Modes)
    {
        SCOPED_TRACE(m.Caption);
        TrecZvk4FormInfo_ChangeNoteToDrum info = ConvertInfo();
        info.bInsertChar = m.bInsertChar;
        // False is expected because the steps end with Esc; the run serves only to read the texts.
        EXPECT_FALSE(RunDialog(
            [&] { return ExecuteChangeNoteToDrum(info, nullptr); },
            [&](TDialogDriver& d)
            {
                EXPECT_EQ(d.Caption(), QString::fromUtf8(m.Caption));
                if (auto* mark = d.Find<QLabel>(QStringLiteral("lblDrumMark")))
                {
                    EXPECT_EQ(mark->text(), QString::fromUtf8(m.Mark));
                }
                // The expected tips are written with CR LF, but the text read back from the
                // control separates its lines by a single line feed, so the pairs are converted
                // before comparing.
                EXPECT_EQ(d.Text(QStringLiteral("memTips")),
                          QString::fromUtf8(m.Tips).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
                EXPECT_EQ(d.Text(QStringLiteral("btnSample")), QStringLiteral("示范填写"));
                EXPECT_EQ(d.Text(QStringLiteral("btnEditFont")), QStringLiteral("设置字体"));
                EXPECT_EQ(d.Text(QStringLiteral("btnPreview")), QStringLiteral("预览"));
                if (auto* list = d.Find<QComboBox>(QStringLiteral("cbbDrumStr")))
                {
                    QStringList items;
                    for (int i = 0; i < list->count(); ++i)
                        items << list->itemText(i);
                    EXPECT_EQ(items, Samples);
                }
                for (int i = 0; i < Favorites.size(); ++i)
                {
                    auto* button = d.Find<TQXSpeedButton>(Favorite(i));
                    if (!button)
                        continue;
                    EXPECT_EQ(button->text(), Favorites[i]);
                    // Buttons of 27 pixels at a step of 30 leave a gap of 3 between neighbours.
                    // The last one, number 11, starts at 16 + 330 = 346.
                    EXPECT_EQ(button->geometry(), QRect(16 + 30 * i, 58, 27, 27)) << i;
                    EXPECT_EQ(button->property("Tag").toInt(), i);
                    // The height of the rule, less only where the caption would not fit the button.
                    EXPECT_LE(button->font().pixelSize(), ChangeNoteToDrum_FavoriteFontHeight(Favorites[i], 27));
                    // Together with the line above this gives a range and not one value, since the
                    // fitted size depends on the width of the text in the font in use. For Am it
                    // is 10 to 16 pixels.
                    EXPECT_GE(button->font().pixelSize(), 10);
                }
                d.PressEsc();
            }));
    }
}

TEST_F(DrumAndLyricLockDialogsTest, FavoritesBuildTheTextAndBlanksAreDropped)
{
    for (const bool bInsertChar : {false, true})
    {
        SCOPED_TRACE(bInsertChar);
        TrecZvk4FormInfo_ChangeNoteToDrum info = ConvertInfo();
        info.bInsertChar = bInsertChar;
        // The blanks, one of them at the end, are there to show that they survive in the control
        // and go only when the dialog is accepted.
        info.Value = QStringLiteral("仓 台 ");
        QString typed;
        bool bRedrawn = false;
        EXPECT_TRUE(RunDialog([&] { return ExecuteChangeNoteToDrum(info, nullptr); },
                              [&](TDialogDriver& d)
                              {
                                  // The picture and the typed text have to be read while the
                                  // dialog is up, so both are taken before Enter closes it.
                                  const QImage before = Preview(d);
                                  d.Click(Favorite(1));
                                  d.Click(Favorite(10));
                                  typed = d.Text(QStringLiteral("cbbDrumStr"));
                                  bRedrawn = Preview(d) != before;
                                  d.PressEnter();
                              }));
        EXPECT_EQ(typed, QStringLiteral("仓 台 冬{Am}"));
        EXPECT_TRUE(bRedrawn);
        // Shown as "仓 台 冬{Am}" and returned as "仓台冬{Am}": accepting drops the blanks in both
        // modes.
        EXPECT_EQ(info.Value, QStringLiteral("仓台冬{Am}"));
    }

    // Esc keeps the record whatever was clicked.
    TrecZvk4FormInfo_ChangeNoteToDrum info = ConvertInfo();
    info.Value = QStringLiteral("乙");
    EXPECT_FALSE(RunDialog([&] { return ExecuteChangeNoteToDrum(info, nullptr); },
                           [](TDialogDriver& d)
                           {
                               d.Click(Favorite(8));
                               d.Click(QStringLiteral("btnSample"));
                               // The sample replaces the text and is not appended to it: 乙 and the
                               // 仓 just clicked are both gone.
                               EXPECT_EQ(d.Text(QStringLiteral("cbbDrumStr")), QStringLiteral("仓台乙台0X"));
                               d.PressEsc();
                           }));
    EXPECT_EQ(info.Value, QStringLiteral("乙"));
}

// The convert preview draws the notes where they stand in their bar: the same notes from
// another beat position are beamed otherwise.
TEST_F(DrumAndLyricLockDialogsTest, ConvertPreviewFollowsTheBeatPosition)
{
    QImage images[2];
    for (const int beatPos : {0, 1})
    {
        TrecZvk4FormInfo_ChangeNoteToDrum info;
        info.ABCText_Voice = QStringLiteral("1_ 2_ 3_ 4_ 5_ 6_");
        info.InitMeter_FullBeat = TrecZvk4Meter::Create(3, 4);
        // The six eighths fill a 3/4 bar exactly from position 0. From position 1 the last of them
        // lies beyond the end of the bar, so the notes stand differently to the beats.
        info.InitBeatPos_8thCount_FullBeat = beatPos;
        RunDialog([&] { return ExecuteChangeNoteToDrum(info, nullptr); },
                  [&](TDialogDriver& d)
                  {
                      images[beatPos] = Preview(d);
                      d.PressEsc();
                  });
    }
    // Ink is checked first, because the two pictures would also differ if the first were blank and
    // only the second drawn.
    EXPECT_GT(PageImages_NonWhitePixels(images[0]), 0);
    EXPECT_NE(images[0], images[1]);
}

TEST_F(DrumAndLyricLockDialogsTest, InsertPreviewIsClearedForBlanks)
{
    TrecZvk4FormInfo_ChangeNoteToDrum info;
    info.bInsertChar = true;
    // Starting at -1 keeps the blank case honest: if the steps were never run, inkBlank would not
    // be 0 and the test would fail.
    int inkDrums = -1, inkBlank = -1;
    RunDialog([&] { return ExecuteChangeNoteToDrum(info, nullptr); },
              [&](TDialogDriver& d)
              {
                  d.SetText(QStringLiteral("cbbDrumStr"), QStringLiteral("仓台"));
                  inkDrums = PageImages_NonWhitePixels(Preview(d));
                  // Blanks alone leave nothing to draw. The preview must then be wiped, not left
                  // showing the 仓台 drawn a moment before.
                  d.SetText(QStringLiteral("cbbDrumStr"), QStringLiteral("   "));
                  inkBlank = PageImages_NonWhitePixels(Preview(d));
                  d.PressEsc();
              });
    EXPECT_GT(inkDrums, 0);
    EXPECT_EQ(inkBlank, 0);
}

TEST_F(DrumAndLyricLockDialogsTest, FontButtonAsksTheHostForItsPageAndReportsAFailure)
{
    TrecZvk4FormInfo_ChangeNoteToDrum info = ConvertInfo();
    {
        // Each host lives in its own block, so this one is gone before the throwing one is
        // created.
        TFakeDialogHost host;
        host.EditTextFontsAnswer = true;
        RunDialog([&] { return ExecuteChangeNoteToDrum(info, nullptr); },
                  [](TDialogDriver& d)
                  {
                      d.Click(QStringLiteral("btnEditFont"));
                      d.PressEsc();
                  });
        // Pages count from zero, so 5 is the sixth and last tab of the text font dialog, the one
        // that lists 锣鼓经.
        EXPECT_EQ(host.EditTextFontsPages, QList<int>{5});
        EXPECT_TRUE(Messages.isEmpty());
    }
    {
        TThrowingHost host;
        bool bStillOpen = false;
        RunDialog([&] { return ExecuteChangeNoteToDrum(info, nullptr); },
                  [&](TDialogDriver& d)
                  {
                      d.Click(QStringLiteral("btnEditFont"));
                      // The exception has to be caught inside the dialog's click handling: the
                      // dialog is still open afterwards and can be left in the normal way with
                      // Esc.
                      bStillOpen = d.IsOpen();
                      d.PressEsc();
                  });
        EXPECT_EQ(host.EditTextFontsPages, QList<int>{5});
        EXPECT_TRUE(bStillOpen);
        // The first half left the list empty, so this also proves that the failure is reported
        // exactly once.
        EXPECT_EQ(Messages, QStringList{QStringLiteral("设置字体时发生了异常。\r\n\r\n可以重启软件再试，还可以离开本对话框，"
                                                       "在“编辑菜单-->设置文本字体”当中进行字体设置.")});
    }
}

TEST_F(DrumAndLyricLockDialogsTest, LyricLockControlsByTheirNames)
{
    TrecZvk4FormInfo_SelectLyricLockMode info;
    info.Value = llmYes;
    int shown = -1;
    EXPECT_TRUE(RunDialog([&] { return ExecuteSelectLyricLockMode(info); },
                          [&](TDialogDriver& d)
                          {
                              // Read before the selection is changed, to see the item that the
                              // record's llmYes selected on opening.
                              shown = d.Index(QStringLiteral("rdgMode"));
                              d.Click(QStringLiteral("btnHelp"));
                              d.SetIndex(QStringLiteral("rdgMode"), 2);
                              d.PressEnter();
                          }));
    // The item index stands for the mode in both directions: llmYes opens as 1, and choosing 2
    // gives back llmNo.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(info.Value, llmNo);
    // The help button reports through the message hook and leaves the dialog open, so the
    // selection and Enter after it still work. Enter adds no message of its own.
    EXPECT_EQ(Messages, QStringList{SelectLyricLockMode_HelpText()});
}
