/*
 * Checks the main menu in two ways: its table as plain data, and its commands on a real window.
 * The table tests walk the rows and compare parents, names, kinds and commands with the registered
 * command list, without opening a window. The window tests open a small document, run a command by
 * name and then read the effect from the recorded messages and opened addresses, the document
 * text, the settings or files on disk. Desktop calls and the shift state go through static hooks,
 * which must be reset after each test. Messages and addresses add up within a test, so the lists
 * are cleared wherever a later count has to start from zero.
 */
#include "app/TFormZvk4Main.h"
#include "app/ZvkMenuTable.h"
#include "app/ZvkWindowCommands.h"
#include "tests/app/MainWindowFixture.h"
#include "document/ZvkABCDocumentText.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/ZvkProgramFolders.h"
#include "io/ZvkWebAddresses.h"
#include "layout/TZvk4ScorePanelGeometry.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QSet>
#include <QUrl>

#include <gtest/gtest.h>

namespace
{

// Null for an unknown name. The anonymous namespace keeps it apart from helpers of the same name
// in other test sources.
const TrecZvk4MenuItemDef* FindRow(const QString& AName)
{
    return MenuTable_FindRow(MenuTable_MainMenu(), AName);
}

// --- the table ---------------------------------------------------------------------------------------

TEST(MenuTable_MainMenuTest, EveryItemNamesOneRegisteredCommandAndSitsInAMenuOfTheTable)
{
    const QStringList all = TFormZvk4Main::KeyCommands_All();
    // A name registered twice would make one of its entries unreachable.
    EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), all.size());
    const QSet<QString> registered(all.begin(), all.end());

    QSet<QString> names;
    // Seeded with the root name, because the top menus name MainMenu as parent and no row defines
    // it.
    QSet<QString> subMenus{QStringLiteral("MainMenu")};
    QHash<QString, int> children;
    for (const TrecZvk4MenuItemDef& row : MenuTable_MainMenu())
    {
        const QString name = QString::fromUtf8(row.Name);
        const QString parent = QString::fromUtf8(row.Parent);
        // Rows come in display order, so a menu's row precedes its items.
        EXPECT_TRUE(subMenus.contains(parent)) << name.toStdString() << " in " << parent.toStdString();
        // Counted by parent name during this pass; the counts are complete, and can be checked,
        // only after the last row.
        ++children[parent];
        // Leaves before the name checks: a separator has an empty name, which would fail both the
        // uniqueness and the prefix test.
        if (row.Kind == mikSeparator)
        {
            EXPECT_TRUE(name.isEmpty());
            EXPECT_STREQ(row.Caption, "-");
            EXPECT_STREQ(row.Command, "");
            continue;
        }
        EXPECT_FALSE(names.contains(name)) << name.toStdString();
        names.insert(name);
        EXPECT_TRUE(name.startsWith(QLatin1String("mnu"))) << name.toStdString();
        // The name is added only after the row's own parent was checked, so a sub-menu cannot pass
        // as its own parent, nor can items pass that come before their menu.
        if (row.Kind == mikSubmenu)
        {
            EXPECT_STREQ(row.Command, "") << name.toStdString();
            subMenus.insert(name);
            continue;
        }
        // A command missing from the registry would give a menu item that cannot run anything.
        const QString command = QString::fromUtf8(row.Command);
        EXPECT_TRUE(registered.contains(command))
            << name.toStdString() << " runs " << command.toStdString();
    }
    // Every sub-menu has items, unless the window fills it.
    for (const TrecZvk4MenuItemDef& row : MenuTable_MainMenu())
    {
        // Sub-menus flagged mifFilledAtRun, such as mnuRecentFiles, get their items from the
        // window and may be empty in the table. For a name without an entry, value() gives 0, so
        // an empty menu fails here.
        if (row.Kind == mikSubmenu && !(row.Flags & mifFilledAtRun))
        {
            EXPECT_GT(children.value(QString::fromUtf8(row.Name)), 0) << row.Name;
        }
    }

    // The five top menus, in order.
    QStringList top;
    // QLatin1String compares the characters; comparing the two char pointers directly would
    // compare addresses.
    for (const TrecZvk4MenuItemDef& row : MenuTable_MainMenu())
        if (QLatin1String(row.Parent) == QLatin1String("MainMenu"))
            top << QString::fromUtf8(row.Caption);
    // The order counts in this comparison. The letter after & is the menu's Alt key, so it is part
    // of the expected caption.
    EXPECT_EQ(top, (QStringList{QStringLiteral("文件(&F)"), QStringLiteral("编辑(&E)"), QStringLiteral("查看(&V)"),
                                QStringLiteral("工具(&T)"), QStringLiteral("帮助(&H)")}));
}

TEST(MenuTable_MainMenuTest, SampleRowsCarryTheirCaptionKeyKindAndCommand)
{
    struct TrecCase
    {
        const char* Name;
        const char* Parent;
        const char* Caption;
        const char* ShortCut;
        TZvk4MenuItemKind Kind;
        // Compared as a whole number, so an additional flag on a row fails as well as a missing
        // one.
        int Flags;
        int Tag;
        const char* Command;
        const char* Args;
    };
    // The rows are picked to cover the kinds and flags: plain, check, radio, filled at run,
    // hidden, and checked at the start. In the tutorial rows the tag repeats the argument, 0 for
    // the first and 9 for the appendix.
    const TrecCase cases[] = {
        {"mnuNewFile", "mnuFile", "新建…", "Ctrl+N", mikPlain, mifNone, 0, "Operation_NewFile", ""},
        {"mnuRecentFiles", "mnuFile", "最近打开的文件", "", mikSubmenu, mifFilledAtRun, 0, "", ""},
        {"mnuExportToPdf", "mnuExport", "PDF文件…", "Ctrl+Shift+F2", mikPlain, mifNone, 0, "mnuExportToPdfClick", ""},
        {"mnuOnlineOCR2", "mnuImport", "简谱图片2（第三方）…", "", mikPlain, mifHidden, 0,
         "ShowPictureRecognitionWebInfo", "1"},
        {"mnuUndo", "mnuEdit", "撤消", "Ctrl+Z", mikPlain, mifNone, 0, "Operation_Undo", ""},
        {"mnuRedo", "mnuEdit", "恢复", "", mikPlain, mifNone, 0, "Operation_Redo", ""},
        {"mnuCopy", "mnuEdit", "复制", "", mikPlain, mifNone, 0, "Operation_Clipboard_Copy", "true"},
        {"mnuSetupTitle", "mnuEdit", "设置标题…", "F11", mikPlain, mifNone, 0, "Operation_EditTitleBlock", "-1"},
        {"mnuSetHorzSpacingFavoriteToVeryNarrow", "mnuEdit", "间距-很紧", "", mikPlain, mifHidden, 0,
         "Operation_EidtOptions_SetHorzSpacingFavorites_NoDialog", "hsfVeryNarrow|true"},
        {"mnuSetVertSpacingFavoriteToWidely", "mnuEdit", "行距-宽松", "", mikPlain, mifHidden, 0,
         "Operation_EidtOptions_SetVertSpacingFavorites_NoDialog", "vsfWidely|true"},
        {"mnuEditMode_Standard", "mnuEditMode", "标准", "Ctrl+F1", mikRadio, mifChecked, 0, "Operation_SetEditMode",
         "emStandard"},
        {"mnuEditMode_Layout", "mnuEditMode", "排版", "Ctrl+F4", mikRadio, mifNone, 0, "Operation_SetEditMode",
         "emLayout"},
        {"mnuViewScalePercent100", "mnuViewScale", "100%", "", mikRadio, mifChecked, 0, "Operation_SetViewScaleLevel",
         "vslPercent100"},
        {"mnuShowAuxInfoRulesCheckLyric", "mnuShowAuxInfo", "规则检查错误标记", "", mikCheck, mifNone, 0,
         "Operation_ToggleAuxInfo_ShowRulesCheckLyricMarker", ""},
        {"mnuHighlightedModeGroup", "mnuView", "多彩模式", "", mikSubmenu, mifFilledAtRun, 0, "", ""},
        {"mnuShowFloatToolWindow", "mnuView", "浮动工具窗口", "F12", mikCheck, mifNone, 0, "Operation_ToggleFloatTool",
         ""},
        {"mnuEnableHashCache", "mnuView", "缓存优化", "", mikCheck, mifChecked, 0, "EnableHashCache_Toggle", ""},
        {"mnuHideToolBar", "mnuView", "隐藏工具栏", "", mikPlain, mifNone, 0, "ShowAllToolBar", "false|true"},
        {"mnuApplicationOptions", "mnuTools", "选项…", "Alt+F12", mikPlain, mifNone, 0,
         "Operation_EditApplicationOptions", "0"},
        {"mnuCalcKeyAndTempo", "mnuTools", "测调测速…", "Ctrl+F12", mikPlain, mifNone, 0, "Operation_CalcKeyAndTempo",
         ""},
        {"mnuAdjustFontSize", "mnuTools", "调整字体大小…", "Ctrl+F", mikPlain, mifNone, 0, "ExecuteAdjustFontSize", ""},
        {"mnuAddBeatDrawing", "mnuTools", "添加划拍符号…", "", mikPlain, mifNone, 0,
         "Operation_AddBeatDrawing_WithDialog", "true|true|false"},
        {"mnuShellExecute_OSK", "mnuTools", "Windows屏幕键盘…", "", mikPlain, mifHidden, 0, "mnuShellExecute_OSKClick",
         ""},
        {"mnuNotationTransform_ChangeMeter_24To44", "mnuNotationTransform", "简易换拍：2/4-->4/4", "", mikPlain,
         mifNone, 0, "Operation_ChangeMeter_24To44_Selection", ""},
        {"mnuMp3SynchTools_TempoChangeSymbol_Hide", "mnuMp3SynchTools_TempoChangeSymbol", "隐藏", "", mikPlain,
         mifNone, 0, "mnuMp3SynchTools_TempoChangeSymbol_HideClick", ""},
        {"mnuShowQuickStartWindow", "mnuHelp", "快速入门", "Alt+F1", mikPlain, mifNone, 0,
         "mnuShowQuickStartWindowClick", ""},
        {"mnuTutorial_QuickStart", "mnuTutorial", "图文教程-快速入门", "", mikPlain, mifNone, 0, "mnuTutorial_ItemClick",
         "0"},
        {"mnuTutorial_Appendix2", "mnuTutorial", "附录：常见乐谱元素概览", "", mikPlain, mifNone, 9,
         "mnuTutorial_ItemClick", "9"},
    };
    for (const TrecCase& c : cases)
    {
        const TrecZvk4MenuItemDef* row = FindRow(QString::fromUtf8(c.Name));
        // ASSERT protects the reads below; the first missing row ends the test.
        ASSERT_NE(row, nullptr) << c.Name;
        EXPECT_STREQ(row->Parent, c.Parent) << c.Name;
        // Compares raw bytes, so the captions here and in the table must be compiled with the same
        // character encoding.
        EXPECT_STREQ(row->Caption, c.Caption) << c.Name;
        EXPECT_STREQ(row->ShortCut, c.ShortCut) << c.Name;
        EXPECT_EQ(row->Kind, c.Kind) << c.Name;
        EXPECT_EQ(row->Flags, c.Flags) << c.Name;
        EXPECT_EQ(row->Tag, c.Tag) << c.Name;
        EXPECT_STREQ(row->Command, c.Command) << c.Name;
        EXPECT_STREQ(row->Args, c.Args) << c.Name;
    }
    // The ten spacing favourites and their separator are hidden; the radio groups differ.
    int hidden = 0;
    // Limited to the edit menu, since other menus have hidden rows too, such as mnuOnlineOCR2
    // under mnuImport.
    for (const TrecZvk4MenuItemDef& row : MenuTable_MainMenu())
        if (QLatin1String(row.Parent) == QLatin1String("mnuEdit") && (row.Flags & mifHidden))
            ++hidden;
    EXPECT_EQ(hidden, 11);
    EXPECT_NE(FindRow(QStringLiteral("mnuEditMode_Page"))->RadioGroup, 0);
    // Different group numbers keep the two choices apart, so that an edit mode and a view scale
    // can both be checked at once.
    EXPECT_NE(FindRow(QStringLiteral("mnuEditMode_Page"))->RadioGroup,
              FindRow(QStringLiteral("mnuViewScalePercent50"))->RadioGroup);
}

// --- the handlers -----------------------------------------------------------------------------------

class MenuTable_MainMenuWindowTest : public TMainWindowFixture
{
protected:
    void SetUp() override
    {
        TMainWindowFixture::SetUp();
        // Keeps the address and reports success, so nothing is opened on the desktop. Whole QUrl
        // objects are stored because several tests ask for the local file path.
        TQXMyUtilsWindows::UrlOpenerHook = [this](const QUrl& AUrl)
        {
            Opened << AUrl;
            return true;
        };
    }

    // The hooks are static and the opener captures this, so they are reset before the fixture goes
    // away. The shift state hook is set by the redraw test only, but resetting it here also covers
    // a test that stops early.
    void TearDown() override
    {
        TQXMyUtilsWindows::UrlOpenerHook = nullptr;
        TFormZvk4Main::MainMenuShiftStateHook = nullptr;
        TMainWindowFixture::TearDown();
    }

    // Runs a command the way a menu item does, by name, and returns what the command reports. The
    // name must be Latin-1; text beyond that belongs in the arguments.
    static bool Run(TFormZvk4Main* w, const char* AName, const QStringList& AArgs = {})
    {
        TrecZvk4KeyCommand command;
        command.Name = QString::fromLatin1(AName);
        command.Args = AArgs;
        return w->RunKeyCommand(command);
    }

    // A shown window on a document of the meter AMeter whose voice section holds AVoice.
    TFormZvk4Main* OpenMeter(const QString& AMeter, const QString& AVoice)
    {
        // Builds a complete small document. The meter goes into the key line, so "2/4" gives
        // "KeyAndMeters = {1=C,2/4}", and the voice text becomes the single line of its section.
        return OpenLines(QStringLiteral("meter.zvkabc"),
                         {ABC_StandardFirstLine(), QString(), QStringLiteral(".Title"), QStringLiteral("Title = T"),
                          QStringLiteral("KeyAndMeters = {1=C,%1}").arg(AMeter), QString(), QStringLiteral(".Voice"),
                          AVoice, QString(), QStringLiteral(".Words"), QString()});
    }

    // True only when the file opened and all bytes were accepted; && keeps write from running on a
    // file that did not open. The file is closed on return, so the command under test sees the
    // full content.
    static bool WriteFile(const QString& AFileName, const QByteArray& ABytes)
    {
        QFile f(AFileName);
        return f.open(QIODevice::WriteOnly) && f.write(ABytes) == ABytes.size();
    }

    QList<QUrl> Opened;
};

TEST_F(MenuTable_MainMenuWindowTest, MessageItemsShowTheirTextAndChangeNothing)
{
    TFormZvk4Main* w = OpenShownVoice({QStringLiteral("1 2 3 4 |")});
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    const struct
    {
        const char* Command;
        const char* Message; // the whole text, or its start
    } cases[] = {
        {"mnuImportMp3Click", "不能导入mp3变成简谱。\r\n(可以导入midi文件和Xml文件变成简谱)"},
        {"mnuReplaceAudioAndAdjustAVSynthClick", "标准模式，界面顶部的“动态谱”按钮，其中有相关介绍（怎样添加mp3伴奏）。"},
        {"mnuExportToMp3Mp4Click", "怎样得到mp3/mp4文件"},
        {"mnuTutorialVideoMoreClick", "更多的教学视频"},
        {"DoReMi", "人声唱谱（DoReMi）需要唱名的人声音色"},
    };
    for (const auto& c : cases)
    {
        // Cleared for each command, so the size check below counts one command's messages only.
        Messages.clear();
        Run(w, c.Command);
        // ASSERT because first() must not be called on an empty list.
        ASSERT_EQ(Messages.size(), 1) << c.Command;
        EXPECT_TRUE(Messages.first().startsWith(QString::fromUtf8(c.Message))) << c.Command;
    }
    EXPECT_EQ(Text(w), before);
    EXPECT_TRUE(Opened.isEmpty());
}

TEST_F(MenuTable_MainMenuWindowTest, WebItemsOpenOnlyAnHttpAddressSetForTheirKey)
{
    TFormZvk4Main* w = OpenShownVoice({QStringLiteral("1 2 3 4 |")});
    ASSERT_NE(w, nullptr);
    // No address: a message naming the key, nothing opened.
    for (const char* command : {"mnuVideoClick", "mnuTutorialVideo1Click"})
    {
        Messages.clear();
        EXPECT_FALSE(Run(w, command));
        ASSERT_EQ(Messages.size(), 1) << command;
    }
    // The loop clears the list each time, so what remains is the message of the last command, the
    // tutorial video. That is why its key is the one looked for.
    EXPECT_TRUE(Messages.first().contains(QLatin1String(TFormZvk4Main::cWebAddressKey_TutorialVideo)));
    EXPECT_TRUE(Opened.isEmpty());

    // One file serves both commands: the intro key gets an https address, and the tutorial key a
    // file address that has to be refused.
    ASSERT_TRUE(WriteFile(WebAddresses_FileName(), QByteArray("IntroVideo = https://example.org/intro\n"
                                                              "TutorialVideo = file:///etc/passwd\n")));
    // Drops the message left from the loop, so the empty check after the successful open is
    // meaningful.
    Messages.clear();
    EXPECT_TRUE(Run(w, "mnuVideoClick"));
    ASSERT_EQ(Opened.size(), 1);
    EXPECT_EQ(Opened.first(), QUrl(QStringLiteral("https://example.org/intro")));
    EXPECT_TRUE(Messages.isEmpty());
    // Only http and https are handed to the desktop.
    EXPECT_FALSE(Run(w, "mnuTutorialVideo1Click"));
    // Still one, the intro page from before: the file address was not passed on.
    EXPECT_EQ(Opened.size(), 1);
    EXPECT_EQ(Messages.size(), 1);
}

TEST_F(MenuTable_MainMenuWindowTest, WhatsNewOpensTheHistoryFileOrSaysItIsMissing)
{
    TFormZvk4Main* w = OpenShownVoice({QStringLiteral("1 2 3 4 |")});
    ASSERT_NE(w, nullptr);
    // The history file must not exist when the test starts; the first run relies on that.
    const QString history = QDir(GetProgramFolder()).filePath(QStringLiteral("help/ZVK版本历史.txt"));
    EXPECT_FALSE(Run(w, "mnuWhatsNewClick"));
    ASSERT_EQ(Messages.size(), 1);
    // The message names the full path, so a user can see where the file was expected.
    EXPECT_EQ(Messages.first(), QStringLiteral("没有找到文件:\r\n") + history);
    EXPECT_TRUE(Opened.isEmpty());

    // The help folder may not exist yet, and QFile does not create folders when it opens a file
    // for writing.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(history).path()));
    ASSERT_TRUE(WriteFile(history, "v1\n"));
    EXPECT_TRUE(Run(w, "mnuWhatsNewClick"));
    ASSERT_EQ(Opened.size(), 1);
    EXPECT_EQ(Opened.first().toLocalFile(), history);
}

TEST_F(MenuTable_MainMenuWindowTest, DeleteFollowsTheEditModeAndDoesNothingInTheLayoutMode)
{
    TFormZvk4Main* w = OpenShownVoice({QStringLiteral("1 2 3 4 |")});
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    // ASSERT because the refusal below says something only if the mode really changed.
    ASSERT_TRUE(Run(w, "Operation_SetEditMode", {QStringLiteral("emLayout")}));
    EXPECT_FALSE(Run(w, "mnuDeleteClick"));
    EXPECT_EQ(Text(w), before);

    // Back in the standard mode with everything selected, the same command must now find something
    // to delete.
    ASSERT_TRUE(Run(w, "Operation_SetEditMode", {QStringLiteral("emStandard")}));
    ASSERT_TRUE(Run(w, "Operation_SelectAll"));
    EXPECT_TRUE(Run(w, "mnuDeleteClick"));
    EXPECT_NE(Text(w), before);
}

TEST_F(MenuTable_MainMenuWindowTest, SpacingFavouritesAndViewScalesTakeTheirNamedValues)
{
    TFormZvk4Main* w = OpenShownVoice({QStringLiteral("1 2 3 4 |")});
    ASSERT_NE(w, nullptr);
    // Only the first element spells out std::pair; it fixes the list's type and the braces after
    // it convert to that type. The values jump around, so neighbouring steps never expect the same
    // result and a command that does nothing is noticed.
    for (const auto& [name, index] : {std::pair{"hsfNarrow", 1}, {"hsfSameGap", 6}, {"hsfVeryNarrow", 0}})
    {
        EXPECT_TRUE(Run(w, "Operation_EidtOptions_SetHorzSpacingFavorites_NoDialog",
                        {QString::fromLatin1(name), QStringLiteral("true")}));
        // Checks the position that the name stands for: hsfVeryNarrow is 0, hsfNarrow 1 and
        // hsfSameGap 6.
        EXPECT_EQ(DocOptions_GetHorzSpacingFavoriteIndex(), index) << name;
    }
    for (const auto& [name, style] : {std::pair{"vsfWidely", 2}, {"vsfNarrow", 0}, {"vsfNormal", 1}})
    {
        EXPECT_TRUE(Run(w, "Operation_EidtOptions_SetVertSpacingFavorites_NoDialog",
                        {QString::fromLatin1(name), QStringLiteral("true")}));
        EXPECT_EQ(DocOptions_Current().Param_VertSpacing.GetStyle(), style) << name;
    }
    // The scale is a factor, not a percentage: 25 percent is 0.25 and 500 percent is 5.0.
    for (const auto& [name, scale] : {std::pair{"vslPercent25", 0.25f}, {"vslPercent500", 5.0f}, {"vslPercent100", 1.0f}})
    {
        EXPECT_TRUE(Run(w, "Operation_SetViewScaleLevel", {QString::fromLatin1(name)}));
        // Compared with a tolerance because the scale is a floating-point value.
        EXPECT_NEAR(w->ScorePanel()->Geometry().GetViewScale(), scale, 1e-4) << name;
    }
}

TEST_F(MenuTable_MainMenuWindowTest, ConvertToA4KeepsTheMarginsAndSaysSo)
{
    TFormZvk4Main* w = OpenShownVoice({QStringLiteral("1 2 3 4 |")});
    ASSERT_NE(w, nullptr);
    // A copy, so the sheet can be changed freely before it is applied through the command.
    TrecZvk4DocOptionsParam_Paper landscape = DocOptions_Current().Param_Paper;
    // A4 lying on its side, 297 by 210. The four margins all differ, so a margin that was swapped
    // or reset during the conversion would be noticed.
    landscape.Initialize(297.0f, 210.0f, 12.0f, 13.0f, 14.0f, 15.0f);
    ASSERT_TRUE(w->Operation_SetupPaper(landscape, false, true));
    // Drops what setting the paper may have reported; only the conversion's own message is counted
    // below.
    Messages.clear();
    EXPECT_TRUE(Run(w, "mnuConvertToA4Click"));
    // The margins must come back in their old places, 12 on the left and 15 at the bottom,
    // although width and height have changed over.
    const TrecZvk4DocOptionsParam_Paper& paper = DocOptions_Current().Param_Paper;
    EXPECT_FLOAT_EQ(paper.Width, 210.0f);
    EXPECT_FLOAT_EQ(paper.Height, 297.0f);
    EXPECT_FLOAT_EQ(paper.MarginLeft, 12.0f);
    EXPECT_FLOAT_EQ(paper.MarginBottom, 15.0f);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages.first().startsWith(QStringLiteral("已经将页面设成了A4纵向(保持页边距不变)。")));
}

TEST_F(MenuTable_MainMenuWindowTest, SimpleMeterChangeRewritesTheSelectionOnceUndoableAndOnlyInItsModes)
{
    struct TrecCase
    {
        const char* Meter;
        const char* Voice;
        const char* Command;
    };
    // Both directions with the same eight notes: four bars of two in 2/4, and two bars of four in
    // 4/4.
    const TrecCase cases[] = {
        {"2/4", "1 2 | 3 4 | 5 6 | 7 1 |", "Operation_ChangeMeter_24To44_Selection"},
        {"4/4", "1 2 3 4 | 5 6 7 1 |", "Operation_ChangeMeter_44To24_Selection"},
    };
    for (const TrecCase& c : cases)
    {
        TFormZvk4Main* w = OpenMeter(QString::fromLatin1(c.Meter), QString::fromLatin1(c.Voice));
        ASSERT_NE(w, nullptr);
        const QString before = Text(w);
        ASSERT_TRUE(Run(w, "Operation_SelectAll"));
        // The command is refused in this mode although everything is selected, so the mode is the
        // reason and not a missing selection.
        ASSERT_TRUE(Run(w, "Operation_SetEditMode", {QStringLiteral("emExtend")}));
        EXPECT_FALSE(Run(w, c.Command)) << c.Command;
        EXPECT_EQ(Text(w), before);
        ASSERT_TRUE(Run(w, "Operation_SetEditMode", {QStringLiteral("emStandard")}));
        // Selected again after the mode switch, so the command does not depend on whether a
        // selection survives it.
        ASSERT_TRUE(Run(w, "Operation_SelectAll"));
        // Read directly before the command, so that opening, mode switches and selecting do not
        // enter the count.
        const int steps = Steps(w);
        EXPECT_TRUE(Run(w, c.Command)) << c.Command;
        EXPECT_NE(Voice(w), QString::fromLatin1(c.Voice)) << c.Command;
        // Exactly one step for the whole rewrite, however many barlines change; the single undo
        // below depends on it.
        EXPECT_EQ(Steps(w), steps + 1) << c.Command;
        ASSERT_TRUE(Run(w, "Operation_Undo"));
        EXPECT_EQ(Text(w), before) << c.Command;
        // Empties the fixture's window list before the next case opens its own document. The
        // pointer w must not be used after this.
        Windows.clear();
    }
}

TEST_F(MenuTable_MainMenuWindowTest, RedrawWithCtrlShiftListsTheLoadedSharedObjects)
{
    TFormZvk4Main* w = OpenShownVoice({QStringLiteral("1 2 3 4 |")});
    ASSERT_NE(w, nullptr);
    const QString list = QDir(GetDataRootFolder()).filePath(QStringLiteral("ModuleList.txt"));
    // Ctrl alone must not write the list. This run comes first, because the file would already
    // exist after the other one.
    TFormZvk4Main::MainMenuShiftStateHook = []() { return unsigned(TQXMyUtilsWindows::ssCtrl); };
    EXPECT_TRUE(Run(w, "mnuRedrawClick"));
    EXPECT_FALSE(QFile::exists(list));

    // The left mouse button is set on top of Ctrl and Shift and must not prevent the listing, so a
    // handler comparing the state for equality with the two keys would fail here.
    TFormZvk4Main::MainMenuShiftStateHook = []()
    { return unsigned(TQXMyUtilsWindows::ssCtrl | TQXMyUtilsWindows::ssShift | TQXMyUtilsWindows::ssLeft); };
    EXPECT_TRUE(Run(w, "mnuRedrawClick"));
    QFile f(list);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // SkipEmptyParts drops the empty piece after the last line break.
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // A set removes repeats, so equal sizes mean that each object is listed once.
    EXPECT_EQ(QSet<QString>(lines.begin(), lines.end()).size(), lines.size());
    // The test program itself uses Qt, so this library has to be among the loaded ones. It holds
    // for a build with shared Qt libraries, not for a static one.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const QString& ALine) { return ALine.contains(QLatin1String("libQt6Core.so")); }));
    // Each line has to be an absolute path to a shared object in the form used on Linux.
    for (const QString& line : lines)
        EXPECT_TRUE(line.startsWith(QLatin1Char('/')) && line.contains(QLatin1String(".so"))) << line.toStdString();
}

TEST_F(MenuTable_MainMenuWindowTest, RecentFilesTextOpensTheListAndTheMenuFollowsItsChanges)
{
    TFormZvk4Main* w = OpenShownVoice({QStringLiteral("1 2 3 4 |")});
    ASSERT_NE(w, nullptr);
    const QString listFile = QDir(GetDataRootFolder()).filePath(QStringLiteral("ZvkRecentFiles.ini"));
    EXPECT_TRUE(Run(w, "mnuViewRecentFilesTextClick"));
    ASSERT_EQ(Opened.size(), 1);
    EXPECT_EQ(QFileInfo(Opened.first().toLocalFile()).fileName(), QStringLiteral("ZvkRecentFiles.ini"));

    // The user's editor writes another document into the list.
    const QString other = WriteVoiceDoc({QStringLiteral("5 6 7 1 |")}, QStringLiteral("other-song.zvkabc"));
    ASSERT_FALSE(other.isEmpty());
    // Replaces the whole list with one path on a line, behind the program's back as an editor
    // would.
    ASSERT_TRUE(WriteFile(listFile, other.toUtf8() + "\n"));
    // The menu object carries the row's name, which is how it is found in the window.
    auto* menu = w->findChild<QMenu*>(QStringLiteral("mnuRecentFiles"));
    ASSERT_NE(menu, nullptr);
    // Asks the menu for its actions on each call, since the window may replace them when it fills
    // the menu again.
    auto listed = [menu]()
    {
        for (QAction* action : menu->actions())
            if (action->text().contains(QLatin1String("other-song")))
                return true;
        return false;
    };
    QElapsedTimer timer;
    timer.start();
    // The change can only reach the window through the event loop, so events are handled while
    // waiting. The wait ends as soon as the song is listed, or after 5000 ms, which makes a
    // failure slow but not endless.
    while (!listed() && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(listed());
}

TEST_F(MenuTable_MainMenuWindowTest, RecordingFolderOpensOnlyWhenItExists)
{
    TFormZvk4Main* w = OpenShownVoice({QStringLiteral("1 2 3 4 |")});
    ASSERT_NE(w, nullptr);
    const QString folder = FDir.filePath(QStringLiteral("recordings"));
    // Sets the path directly in the current settings while the folder does not exist yet.
    References_Current().FileLocationInfo.Path_Mp3Mp4 = folder;
    EXPECT_FALSE(Run(w, "mnuOpenMp3Mp4FolderClick"));
    EXPECT_TRUE(Opened.isEmpty());
    // Unlike the missing history file, a missing recording folder is not reported; only the false
    // result tells.
    EXPECT_TRUE(Messages.isEmpty());
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(Run(w, "mnuOpenMp3Mp4FolderClick"));
    ASSERT_EQ(Opened.size(), 1);
    // Both sides are made absolute, so a different spelling of the same path does not matter.
    EXPECT_EQ(QFileInfo(Opened.first().toLocalFile()).absoluteFilePath(), QFileInfo(folder).absoluteFilePath());
}

TEST_F(MenuTable_MainMenuWindowTest, AlwaysOnTopTogglesTheWindowFlag)
{
    TFormZvk4Main* w = OpenShownVoice({QStringLiteral("1 2 3 4 |")});
    ASSERT_NE(w, nullptr);
    // The test counts on starting without the flag, because the command toggles and does not set a
    // fixed state.
    ASSERT_FALSE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(Run(w, "mnuAlwaysTopClick"));
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Qt hides a window when its flags are changed, so the command has to show it again; without
    // that the window would vanish on the first click.
    EXPECT_TRUE(w->isVisible());
    // The second run must take the flag away again, which proves a toggle.
    EXPECT_TRUE(Run(w, "mnuAlwaysTopClick"));
    EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

} // namespace
