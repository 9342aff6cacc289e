// The program options dialog: its texts, the whole record filled and read back, the restart and
// colour messages, the stepped scales, the bulk hint choice, the folders, the colour schemes and
// "应用", and the sub-dialogs it opens (answered through the dialog seam).

#include "dialogs/TFormEditEmfOptions.h"
#include "dialogs/TFormSetColorForHighlightedMode.h"
#include "dialogs/TFormZvk5EditPageNumber.h"
#include "dialogs/TFormZvk6EditAnyImage.h"
#include "dialogs/TFormZvk6EditBackImage.h"
#include "dialogs/TFormZvk6EditSignMarker.h"
#include "dialogs/TFormZvk6EditWaterMarker.h"
#include "dialogs/TZvk4FormEditApplicationOptions.h"
#include "dialogs/TZvk4FormSelectFormatAndResForExportImage.h"
#include "foundation/TQXGDIPlusCommon.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/ZvkProgramFolders.h"
#include "ui/TQXColorBox.h"
#include "ui/TQXUpDown.h"
#include "ui/TZvk4DialogSeam.h"
#include "ui/TZvk4HMICommon.h"

#include "tests/support/DialogDriver.h"
#include "tests/support/FakeDialogHost.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace
{

using TAct = std::function<void(TDialogDriver&)>;

// Keeps the record being edited (Options) apart from the program's own
// (ApplicationOptions_Current()). The dialog gets the first, while "应用" writes to the second, and
// several tests depend on telling them apart.
class ApplicationOptionsDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Without a temporary folder the paths below would point nowhere, so the test stops here.
        ASSERT_TRUE(FDir.isValid());
        // Messages are gathered in a list instead of shown, which would block the run, and the
        // list lets a test check their number and order.
        TQXMyUtilsWindows::MessageHook = [this](const QString& AText) { Messages << AText; };
        // The program's record is shared between tests, so it is reset here and again in TearDown.
        ApplicationOptions_Current().SetToDefault();
        // Folders that exist, so the folder check keeps them.
        Options.SetToDefault();
        // All six paths get the same existing folder. A missing one would be replaced when the
        // dialog closes, and a record compared before and after would then differ.
        for (QString* path : Paths(Options))
            *path = Folder(QStringLiteral("docs"));
    }
    void TearDown() override
    {
        // The hook holds this fixture's address and must go before the fixture is destroyed.
        TQXMyUtilsWindows::MessageHook = nullptr;
        // Answers registered for sub-dialogs are static as well; one left over would answer a
        // dialog in the next test.
        TZvk4DialogSeam::ClearAll();
        ApplicationOptions_Current().SetToDefault();
    }

    // Gives pointers into AOptions so that a loop can assign to the fields in place. They are good
    // only as long as that record lives.
    static QList<QString*> Paths(TrecZvk4ApplicationOptions& AOptions)
    {
        TrecZvk4FileLocationInfo& f = AOptions.FileLocationInfo;
        return {&f.Path_Zvkabc, &f.Path_Image, &f.Path_Pdf, &f.Path_Word, &f.Path_Midi, &f.Path_Mp3Mp4};
    }
    // A folder below the test's own, made when missing, with its final "/".
    QString Folder(const QString& AName) const
    {
        // mkpath also succeeds when the folder is there already, so a test may ask for the same
        // name again, as the loops do with "docs".
        QDir(FDir.path()).mkpath(AName);
        // absolutePath() comes without a final separator, so the "/" of the stored form is added
        // here.
        return QDir(FDir.filePath(AName)).absolutePath() + QLatin1Char('/');
    }

    // Runs the dialog on Options from tab ATab; AAct works it. The execute function's result.
    bool Run(const TAct& AAct, int ATab = 0)
    {
        // On OK the execute function writes into Options and returns true; on Cancel it returns
        // false and leaves Options alone. RunDialog passes that result through while AAct works
        // the open dialog.
        return RunDialog([&] { return ExecuteEditApplicationOptions(Options, ATab, nullptr); }, AAct);
    }

    // The folder and all made below it are removed when the fixture is destroyed.
    QTemporaryDir FDir;
    // The record handed to the dialog. It carries over from one Run to the next within a test, so
    // looping tests reset what they compare.
    TrecZvk4ApplicationOptions Options;
    QStringList Messages;
    // Stands in for the main window and notes the redraws asked of it, which ApplyThenCancel
    // reads.
    TFakeDialogHost Host;
};

// The form filled from AOptions and read back, as the execute function does.
TrecZvk4ApplicationOptions RoundTrip(const TrecZvk4ApplicationOptions& AOptions)
{
    // Works on the form without running it, which leaves out the folder check and the messages
    // tied to closing.
    TZvk4FormEditApplicationOptions form;
    TZvk4HMICommon::FillQuietly(&form, [&] { form.SetHMIFromInfo(AOptions); });
    // Starts as a fresh record, so a value set in AOptions can turn up here only by way of the
    // form.
    TrecZvk4ApplicationOptions back;
    form.GetInfoFromHMI(back);
    return back;
}

// The value is a TColor, with blue in the high byte and red in the low one: 0x0000FF is red. The
// records hold ARGB instead, so the two must not be compared without conversion.
TColor BoxColor(TDialogDriver& D, const QString& ABox)
{
    // MyGetColor needs this as an output; the tests ask for the colour alone and drop it.
    bool bAuto = false;
    return D.Find<TQXColorBox>(ABox)->MyGetColor(bAuto);
}

void SetBoxColor(TDialogDriver& D, const QString& ABox, TColor AColor)
{
    // false says that a real colour is meant, not the automatic one.
    D.Find<TQXColorBox>(ABox)->MySetColor(false, AColor);
}

// True when the sub-dialog's execute function consults the seam (its form is built); before,
// it is a stand-in that returns false and the test has nothing to answer.
// Every field a tab shows, away from its default.
void SetEveryShownField(TrecZvk4ApplicationOptions& O, const QString& AFolderA, const QString& AFolderB)
{
    // The values differ from the defaults so that a control which is not filled or not read back
    // shows up as a difference. A new field on a tab needs a line here, or its loss would pass
    // unnoticed.
    O.ImeModeWhenStartup.Value = 2;
    TrecZvk4ApplicationOptions_General& g = O.General;
    g.ViewScaleLevelWhenStartup = vslPercent500;
    g.bShowHint = false;
    g.LastWindowsState.bKeepLastWindowPosAndSizeWhenStartup = false;
    g.LastWindowsState.bShowStartWorkWindowWhenStartup = false;
    g.bHideAuxInfoWhenStartup = true;
    g.bWarningWhenLongTimeNoSave = true;

    TrecZvk4ApplicationOptions_Page& p = O.Page;
    p.Color.Color_BackGnd_NonHighlightedMode = 0xFF102030;
    p.Color.Color_ForeGnd_NonHighlightedMode = 0xFFA0B0C0;
    p.Color.Color_SongName_NonHighlightedMode = 0xFF800000;
    // One of the presets of the colour boxes, which lets TheWholeRecordComesBackEqual check that a
    // known colour is shown by its name.
    p.Color.Color_TitleBlockOther_NonHighlightedMode = 0xFFFFD7D7; // "Custom1"
    p.Color.Color_Lyrics_NonHighlightedMode = 0xFF00FF00;
    // The last of the four groups, 0 to 3.
    p.Color.HighlightedMode_SetGroupIndex(3);
    p.Color.HighlightedMode_SetBackGndIsGradientFill(false);
    p.HeadAndFoot.bEnable = true;
    p.HeadAndFoot.SetText(QStringLiteral("第{PageNumber+4}页"));
    p.HeadAndFoot.LocateType = 4;
    p.WaterMarker.bEnable = true;
    p.WaterMarker.SetText(QStringLiteral("样稿"));
    p.SignMarker.bEnable = true;
    p.SignMarker.SetImageFile(QStringLiteral("sign.png"));
    p.BkImage.bEnable = true;
    p.BkImage.SetImageFile(QStringLiteral("paper.png"));
    p.AnyImages.bEnable = true;
    TrecZvk4ApplicationOptions_Page_AnyImage image;
    image.bEnable = true;
    image.SetImageFile(QStringLiteral("logo.png"));
    // Put into slot 6 rather than 0, so that a form which kept only the first image would be
    // caught.
    p.AnyImages.SetItem(6, image);

    g.RightDotPos = rdptFixed;
    g.DynamicSize = 5;
    g.bUseSmallAcciental = true;
    g.bFangZiCanEndsWithMoreTypeBarline = true;
    g.bFangZiUseOldStyle = true;
    g.bFangZiAlwaysOcupy = false;
    g.bRecognizeLyricChenCi = true;
    g.bUnderlineKeepConnectAsPossible = false;
    g.bUseSmallGrace = true;
    g.bUseBoldHuanQi = true;
    g.bBranchAutoAlignUseNewMethod = false;
    g.bUnderlineAlignToRightDots = false;
    g.bRightlineForceUseNormalStyle = true;
    g.bShortenGraceTailer = true;
    g.bCompactUnderlineWidth = false;
    g.bCompactArcWidth = true;

    // The gap and the scales travel through captions with one and two decimals. 2.5 and 1.25 fit
    // those exactly, so no rounding disturbs the comparison.
    g.GapForTitleBlock = 2.5f;
    g.ScaleForPureNote = 1.25f;
    g.ScaleForTempo = 0.75f;
    g.ScaleForKeyAndMeter = 1.5f;
    g.ChordNameBkColor_bEnable = true;
    // 102 of 255 is exactly 40 %, so the percentage shown by the spin box turns back into the same
    // alpha.
    g.ChordNameBkColor = MakeGPColor(102, 0x12, 0x34, 0x56); // 40 %

    TrecZvk4FileLocationInfo& f = O.FileLocationInfo;
    // Two folders take turns so that edits wired to a neighbour's field would show. Both must
    // exist, as the folder check replaces missing ones. The mp3/mp4 path is left out because the
    // dialog does not store it.
    f.Path_Zvkabc = AFolderA;
    f.Path_Image = AFolderB;
    f.Path_Pdf = AFolderA;
    f.Path_Word = AFolderB;
    f.Path_Midi = AFolderA;
    f.bExportFileUseSamePathWithZvkabc = true;
    f.bMp3SynchPointDataFileSaveTogether = true;

    g.bNoFolderWhenExport = true;
    g.bModifyOffsetWhenLocalPrint = false;
    // Item 2 is "Midi Mapper", for which both device flags are false.
    O.Play.UpdateOutputDeviceFromItemIndex(2);
    O.Play.bSoundAfterInsertSingleNote = false;
    O.Play.bLimitTransposeRange = true;
    O.Play.bHideAuxInfoWhenPlay = false;
    O.Play.bComplexPlaySymbolAsAuxInfo = false;
    O.Play.bTempoChangeSymbolAsAuxInfo = true;
    O.Play.bMouseClickAndPlay = true;
    O.Play.bRecognizeExtendSymbol_Repeat = false;
    O.Play.bRecognizeExtendSymbol_Articulation = true;

    g.MultiPageOneColumnMode = mpocmEditPlayRecord;
    g.KeyDefine.bNoteKeysHaveFourOctave = true;
    g.bAutoInsertBarline = true;
    g.bPopupMenuForDVGroupShortCutKey = false;
    O.bUseGDIWhenCreateTextPath = true;
    g.KeyDefine.bToggleDVGroupIsTAB = true;
    g.KeyDefine.bUseOldToggleDVGroupOrder = true;
    O.bToolBarWrapable = true;
    g.bDetectFireSpider = false;
}

} // namespace

// The captions the user reads: the tabs, the check boxes and buttons, the combo items and the
// scheme menu.
TEST_F(ApplicationOptionsDialogTest, Texts)
{
    // Reads the captions from the running dialog, and closes it with Esc as nothing is to be
    // stored.
    Run([](TDialogDriver& D) {
        EXPECT_EQ(D.Caption(), QStringLiteral("程序选项"));
        auto* tabs = D.Find<QTabWidget>(QStringLiteral("PageControl1"));
        QStringList captions;
        for (int i = 0; i < tabs->count(); ++i)
            captions << tabs->tabText(i);
        // The order matters beyond the captions: other tests open a tab by its index, such as 5
        // for "文件位置" and 6 for "播放导出".
        EXPECT_EQ(captions, QStringList({"常规", "页面1", "页面2", "排版1", "排版2", "文件位置", "播放导出", "其他1", "其他2"}));
        // Pairs of object name and caption. The names are what the driver looks controls up by, so
        // a renamed control fails here too. Text beside a control belongs to a separate label
        // whose name ends in "_Label".
        const struct
        {
            const char* Name;
            const char* Text;
        } texts[] = {
            {"cbShowHint", "显示按钮提示"},
            {"cbKeepLastWindowPosAndSizeWhenStartup", "启动时恢复窗口位置和大小"},
            {"cbShowStartWorkWindowWhenStartup", "启动时显示开始工作窗口"},
            {"cbHideAuxInfoWhenStartup", "启动时隐藏辅助信息"},
            {"cbWarningWhenLongTimeNoSave", "长时间未保存弹出提示"},
            {"cbbImeMode_Label", "启动时的输入法模式："},
            {"cbbViewScale_Label", "启动时的缩放比例："},
            {"cbbOperationHint_Label", "操作提示："},
            {"ColorBox_BackGnd_Label", "背景："},
            {"ColorBox_Melody_Label", "旋律："},
            {"ColorBox_SongName_Label", "曲名："},
            {"ColorBoxTitleBlockOther_Label", "标题："},
            {"ColorBox_Lyrics_Label", "歌词："},
            {"gbColor", "颜色"},
            {"gbHighlightedMode", "多彩模式"},
            {"cbbHighlightedModeGroup_Label", "方案："},
            {"sbtnColorScheme", "方案"},
            {"sbtnApplyColor", "应用"},
            {"sbtnRestoreDefaultColor", "恢复到默认颜色"},
            {"sbtnSetColorGroupForHighlightedMode", "修改配色"},
            {"cbHighlightMode_BackGndIsGradientFill", "背景渐变"},
            {"cbEnablePageNumber", "插入页码"},
            {"cbEnableWaterMarker", "插入水印"},
            {"cbEnableSignMarker", "插入落款"},
            {"cbEnableBackImage", "插入背景图片"},
            {"cbEnableAnyImage", "插入任意图片"},
            {"sbtnEditPageNumber", "设置页码…"},
            {"sbtnEditWaterMarker", "设置水印…"},
            {"sbtnEditSignMarker", "设置落款…"},
            {"sbtnEditBackImage", "设置背景图片…"},
            {"sbtnEditAnyImage", "设置任意图片…"},
            {"cbbRightDotPos_Label", "附点位置："},
            {"cbbDynamicSize_Label", "渐强渐弱开口："},
            {"cbUseSmallAccidental", "缩小升降号"},
            {"cbFangZiCanEndsWithMoreTypeBarline", "允许反复起始小节线作为房子末端"},
            {"cbFangZiUseOldStyle", "房子使用旧式风格"},
            {"cbFangZiAlwaysOcupy", "房子始终占位"},
            {"cbRecognizeLyricChenCi", "识别歌词衬词"},
            {"cbUnderlineKeepConnectAsPossible", "减时线尽量连接"},
            {"cbUseSmallGrace", "缩小倚音"},
            {"cbUseBoldHuqnQi", "加粗换气记号"},
            {"cbBranchAutoAlignUseNewMethod", "临时声部自动对齐使用新算法"},
            {"cbUnderlineAlignToRightDots", "减时线延长至附点"},
            {"cbRightlineForceUseNormalStyle", "增时线固定粗细"},
            {"cbShortenGraceTailer", "缩短倚音尾巴"},
            {"cbCompactUnderlineWidth", "压缩减时线宽度"},
            {"cbCompactArcWidth", "压缩弧线宽度"},
            {"lblTitleBlockGap_Label", "标题收缩(mm)："},
            {"lblSingleNoteScale_Label", "单个音符缩放："},
            {"lblTempoScale_Label", "速度表情缩放："},
            {"lblKeyAndMeterScale_Label", "调号拍号缩放 ："},
            {"gbChordNameBkColor", "带框和弦名称的底色"},
            {"cbEnableChordNameBkColor", "启用"},
            {"ColorBoxChordNameBkColor_Label", "颜色："},
            {"sedChordNameBkColorTransparency_Label", "透明度："},
            {"ledFileLocation_Zvkabc_Label", "乐谱："},
            {"ledFileLocation_Image_Label", "图像："},
            {"ledFileLocation_Pdf_Label", "Pdf："},
            {"ledFileLocation_Word_Label", "Word："},
            {"ledFileLocation_Midi_Label", "Midi："},
            {"ledFileLocation_Mp3Mp4_Label", "mp3/mp4："},
            {"sbtnFileLocation_Pdf", "…"},
            {"cbExportFileUseSamePathWithZvkabc", "导出文件时固定使用源文件的路径"},
            {"cbMp3SynchPointDataFileSaveTogether", "Mp3同步数据文件集中存放（userdoc\\tempo）"},
            {"cbNoFolderWhenExport", "导出时不弹出文件夹"},
            {"cbModifyOffsetWhenLocalPrint", "本地打印时补偿偏移"},
            {"cbbOutputDevice_Label", "发音引擎(重启生效)："},
            {"cbSoundAfterInsertSingleNote", "插入以及点击音符时发音"},
            {"cbLimitTransposeRange", "平稳转调 (限制转调跨度)"},
            {"cbHideAuxInfoWhenPlay", "播放时隐藏辅助信息"},
            {"cbComplexPlaySymbolAsAuxInfo", "播放记号视为辅助信息"},
            {"cbTempoChangeSymbolAsAuxInfo", "变速记号视为辅助信息"},
            {"cbMouseClickAndPlay", "鼠标即点即播"},
            {"cbRecognizeExtendSymbol_Repeat", "识别扩展符号 - 反复类"},
            {"cbRecognizeExtendSymbol_Articulation", "识别扩展符号 - 技法类"},
            {"btnDefaultParamsForExportImage", "默认的导出图像参数…"},
            {"btnEmfOptions", "Emf选项…"},
            {"btnPlayAdvancedOptions", "高级设置…"},
            {"cbbMultiPageOneColumnMode_Label", "何时多页单列显示："},
            {"cbNoteKeysHaveFourOctave", "左侧键盘4个八度"},
            {"cbAutoInsertBarline", "自动插入小节线"},
            {"cbPopupMenuForDVGroupShortCutKey", "音值组合弹出菜单"},
            {"cbUseGDIWhenCreateTextPath", "使用GDI绘制文字"},
            {"cbToggleDVGroupIsTAB", "使用TAB键音值组合（空格键失效！）"},
            {"cbUseOldToggleDVGroupOrder", "使用旧版的音值组合顺序（重启生效）"},
            {"cbToolBarWrapable", "工具栏自动折行（重启生效）"},
            {"cbDetectFireSpider", "检测适配火蜘蛛减字谱"},
            {"btnOK", "确定"},
            {"btnCancel", "取消"},
            {"btnSetToDefault", "恢复缺省"},
        };
        // EXPECT and not ASSERT, with the name printed, so that one run lists all the wrong
        // captions.
        for (const auto& t : texts)
            EXPECT_EQ(D.Text(QString::fromLatin1(t.Name)), QString::fromUtf8(t.Text)) << t.Name;

        // The order of the items counts as much as their texts, since a choice is stored by its
        // index, as with the output device or the colour group.
        const struct
        {
            const char* Name;
            QStringList Items;
        } combos[] = {
            {"cbbImeMode", {"Ignore", "DontCare", "Close", "Alpha", "Disable", "Open", "SAlpha", "NoFarEast"}},
            {"cbbViewScale", {"25%", "50%", "75%", "100%", "150%", "200%", "500%"}},
            {"cbbOperationHint",
             {"保持现状", "全是缺省值", "全是\"始终显示\"", "全是“只有一次”", "全是\"不再显示\""}},
            {"cbbHighlightedModeGroup", {"碧海蓝天", "绿水青山", "粉色佳人", "浓妆艳抹"}},
            {"cbbRightDotPos", {"自动", "居中", "固定"}},
            {"cbbDynamicSize", {"大，固定", "中，固定", "小，固定", "大，可变", "中，可变", "小，可变"}},
            {"cbbOutputDevice", {"Bass Midi", "DirectMusic", "Midi Mapper"}},
            {"cbbMultiPageOneColumnMode", {"从不", "仅录屏", "播放和录屏", "总是"}},
        };
        for (const auto& c : combos)
            EXPECT_EQ(D.Items(QString::fromLatin1(c.Name)), c.Items) << c.Name;

        QStringList schemes;
        for (QAction* a : D.Find<QMenu>(QStringLiteral("pmColorScheme"))->actions())
            schemes << a->text();
        // The same order as the rows of the table in EightSchemes, which triggers the schemes by
        // position.
        EXPECT_EQ(schemes, QStringList({"方案1-白底黑字", "方案2-奶白底黑字", "方案3-浅绿底黑字", "方案4-浅蓝底黑字",
                                        "方案5-青色底白字", "方案6-深蓝底白字", "方案7-墨绿底白字", "方案8-黑底白字"}));
        // The colour boxes hold the nine presets after the standard and extended colours.
        EXPECT_TRUE(D.Items(QStringLiteral("ColorBox_BackGnd")).endsWith(QStringLiteral("Custom9")));
        EXPECT_TRUE(D.Items(QStringLiteral("ColorBox_Lyrics")).contains(QStringLiteral("Money Green")));
        D.PressEsc();
    });
}

// Every field a tab shows comes back as it went in, through the form and through the execute
// function closed with Enter; the fields no tab shows come along.
TEST_F(ApplicationOptionsDialogTest, TheWholeRecordComesBackEqual)
{
    // Fills the record, adds values that no tab shows, and compares bytes once for the bare form
    // and once for the whole dialog.
    SetEveryShownField(Options, Folder(QStringLiteral("a")), Folder(QStringLiteral("b")));
    // These four have no control on a tab. They survive only if the form keeps a full copy of the
    // record and overwrites just the fields it shows.
    Options.Play.AdvancedOptions.aRecord.Others.bVideoLossless = true;
    Options.System.SetPartNameList(QStringLiteral("高\r\n低\r\n"));
    Options.General.ExportEmf_Type = 0x0203;
    Options.General.DefaultParamsForExportImage.FileFormat = 3;
    // Comparing the stored bytes covers all stored fields at once, so no list of fields has to be
    // kept up here.
    EXPECT_EQ(RoundTrip(Options).ToBytes(), Options.ToBytes());

    // Taken before the run because the dialog writes into the same Options on OK.
    const QByteArray before = Options.ToBytes();
    EXPECT_TRUE(Run([](TDialogDriver& D) {
        // The mp3/mp4 folder is shown, fixed, and not stored.
        EXPECT_EQ(D.Text(QStringLiteral("ledFileLocation_Mp3Mp4")), GetUserDocFolder_Mp3Mp4());
        EXPECT_FALSE(D.IsEnabled(QStringLiteral("ledFileLocation_Mp3Mp4")));
        EXPECT_FALSE(D.IsEnabled(QStringLiteral("sbtnFileLocation_Mp3Mp4")));
        EXPECT_EQ(D.Text(QStringLiteral("lblSingleNoteScale")), QStringLiteral("1.25"));
        EXPECT_EQ(D.Text(QStringLiteral("lblTitleBlockGap")), QStringLiteral("2.5"));
        // Both device flags were set to false, and the combo has to turn that pair back into its
        // third item.
        EXPECT_EQ(D.Index(QStringLiteral("cbbOutputDevice")), 2);
        // A preset colour shows as its item.
        EXPECT_EQ(D.Text(QStringLiteral("ColorBoxTitleBlockOther")), QStringLiteral("Custom1"));
        D.PressEnter();
    }));
    EXPECT_EQ(Options.ToBytes(), before);
}

// Each output device, both flags and the index the combo shows.
TEST_F(ApplicationOptionsDialogTest, OutputDeviceByIndex)
{
    // The three items map to two flags: 0 sets both, 1 sets only DirectMusic, 2 sets neither.
    const struct
    {
        int Index;
        bool bBass;
        bool bDirect;
    } cases[] = {{0, true, true}, {1, false, true}, {2, false, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Index);
        // Both flags start as the opposite of what is expected. Were the dialog to write only one
        // of them, the other would keep its wrong value and fail.
        Options.Play.bUseBassMidi = !c.bBass;
        Options.Play.bUseDirectMusic = !c.bDirect;
        ASSERT_TRUE(Run([&](TDialogDriver& D) {
            D.SetIndex(QStringLiteral("cbbOutputDevice"), c.Index);
            D.PressEnter();
        }));
        EXPECT_EQ(Options.Play.bUseBassMidi, c.bBass);
        EXPECT_EQ(Options.Play.bUseDirectMusic, c.bDirect);
        // Goes the other way as well, from the stored flags through a fresh form to the index.
        EXPECT_EQ(RoundTrip(Options).Play.GetItemIndexFromOutputDevice(), c.Index);
    }
}

// The restart message for the output device, the toolbar wrap and the old beat-group order,
// each alone; nothing for the other changes.
TEST_F(ApplicationOptionsDialogTest, RestartMessageOnlyForTheThreeOptions)
{
    // Each row makes one change in an otherwise default record, so a message can be traced to that
    // change. The last row changes nothing and guards against a message on each OK.
    const struct
    {
        const char* Name;
        // The change to make while the dialog is open; the loop clicks OK afterwards.
        TAct Act;
        bool bRestart;
    } cases[] = {
        {"output device", [](TDialogDriver& D) { D.SetIndex(QStringLiteral("cbbOutputDevice"), 0); }, true},
        {"toolbar wrap", [](TDialogDriver& D) { D.SetChecked(QStringLiteral("cbToolBarWrapable"), true); }, true},
        {"old order", [](TDialogDriver& D) { D.SetChecked(QStringLiteral("cbUseOldToggleDVGroupOrder"), true); }, true},
        {"tab key", [](TDialogDriver& D) { D.SetChecked(QStringLiteral("cbToggleDVGroupIsTAB"), true); }, false},
        {"text path", [](TDialogDriver& D) { D.SetChecked(QStringLiteral("cbUseGDIWhenCreateTextPath"), true); }, false},
        {"scheme", [](TDialogDriver& D) { D.SetIndex(QStringLiteral("cbbHighlightedModeGroup"), 2); }, false},
        {"nothing", [](TDialogDriver&) {}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // The previous case stored its change in Options. Without the reset, ticking a box that is
        // ticked already would be no change, and no message would follow. The folders have to be
        // set again because the reset clears them too.
        Options.SetToDefault();
        for (QString* path : Paths(Options))
            *path = Folder(QStringLiteral("docs"));
        Messages.clear();
        ASSERT_TRUE(Run([&](TDialogDriver& D) {
            c.Act(D);
            D.Click(QStringLiteral("btnOK"));
        }));
        // The list is compared as a whole, so a message shown twice would fail just like one that
        // is missing.
        EXPECT_EQ(Messages, c.bRestart ? QStringList{TZvk4FormEditApplicationOptions::NeedRebootMessage()} : QStringList());
    }
    EXPECT_EQ(TZvk4FormEditApplicationOptions::NeedRebootMessage(),
              QStringLiteral("注意：某些重要参数已被修改，\r\n需要重启本软件才能生效！"));
}

// "确定" warns of unreadable colours and closes anyway; Enter closes without the check; Esc
// cancels and leaves the record.
TEST_F(ApplicationOptionsDialogTest, ColourWarningsOnOkOnly)
{
    // Two wordings: the general one for equal colours and a longer one when both are white, which
    // adds a hint about the background.
    const QString sameText = QStringLiteral("警告：前景色和背景色完全一样，可能导致看不到旋律音符.");
    const QString whiteText = QStringLiteral("警告：前景色和背景色都是白色，可能导致看不到旋律音符.\r\n\r\n"
                                             "注：背景色可以设成任意颜色，无须借助背景图片。");
    // Said lists the messages expected, and bResult is the execute function's result. The white
    // pair comes up three times, with the way of closing as the only difference.
    const struct
    {
        const char* Name;
        TColor Back;
        TColor Fore;
        Qt::Key Close; // Qt::Key_unknown: the "确定" button
        QStringList Said;
        bool bResult;
    } cases[] = {
        {"both white", 0xFFFFFF, 0xFFFFFF, Qt::Key_unknown, {whiteText}, true},
        {"equal, not white", 0x0000FF, 0x0000FF, Qt::Key_unknown, {sameText}, true},
        {"different", 0xFFFFFF, 0x000000, Qt::Key_unknown, {}, true},
        {"both white, Enter", 0xFFFFFF, 0xFFFFFF, Qt::Key_Return, {}, true},
        {"both white, Esc", 0xFFFFFF, 0xFFFFFF, Qt::Key_Escape, {}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // A case closed with OK stores its colours, so they go back to the defaults before the
        // next one.
        Options.Page.Color.SetToDefault();
        Messages.clear();
        const bool ok = Run([&](TDialogDriver& D) {
            // Sets the boxes after opening, so the check has to look at what the controls show and
            // not at the record handed in.
            SetBoxColor(D, QStringLiteral("ColorBox_BackGnd"), c.Back);
            SetBoxColor(D, QStringLiteral("ColorBox_Melody"), c.Fore);
            if (c.Close == Qt::Key_unknown)
                D.Click(QStringLiteral("btnOK"));
            else
                D.Key(c.Close);
        });
        EXPECT_EQ(ok, c.bResult);
        EXPECT_EQ(Messages, c.Said);
        // On OK the colour arrives converted from TColor to ARGB: red, 0x0000FF in the box,
        // becomes 0xFFFF0000. After Esc the default white is still there.
        EXPECT_EQ(Options.Page.Color.Color_BackGnd_NonHighlightedMode,
                  c.bResult ? TQXGDIPlusCommon::VCLColorToGPColor(c.Back) : 0xFFFFFFFFu);
    }
    // An unset colour is an error of the loaded file, not a warning here.
    TrecZvk4ApplicationOptions_Page_Color unset;
    // A foreground of 0 makes CheckError() return 1, and for that code ColorWarning() gives an
    // empty text, so the dialog has nothing to show.
    unset.Color_ForeGnd_NonHighlightedMode = 0;
    EXPECT_EQ(unset.CheckError(), 1);
    EXPECT_TRUE(TZvk4FormEditApplicationOptions::ColorWarning(unset.CheckError()).isEmpty());
}

// The arrows stop at the ends of each scale; a caption that does not read gives the default.
TEST_F(ApplicationOptionsDialogTest, ScalesStopAtTheirEnds)
{
    // Three values start at an end of their range and the fourth, 1.95, just below one, so that
    // few clicks reach the limits.
    Options.General.ScaleForPureNote = 2.0f;
    Options.General.ScaleForTempo = 0.25f;
    Options.General.ScaleForKeyAndMeter = 1.95f;
    Options.General.GapForTitleBlock = 10.0f;
    ASSERT_TRUE(Run([](TDialogDriver& D) {
        // Clicks the real arrow buttons, so that the handler behind them does the limiting. The
        // ASSERT leaves only this lambda, not the test.
        const auto step = [&D](const char* AArrows, bool bUp, int ATimes) {
            auto* arrows = D.Find<TQXUpDown>(QString::fromLatin1(AArrows));
            ASSERT_NE(arrows, nullptr);
            for (int i = 0; i < ATimes; ++i)
                (bUp ? arrows->UpButton() : arrows->DownButton())->click();
        };
        step("UpDownSingleNoteScale", true, 1);
        EXPECT_EQ(D.Text(QStringLiteral("lblSingleNoteScale")), QStringLiteral("2.00"));
        step("UpDownTempoScale", false, 1);
        EXPECT_EQ(D.Text(QStringLiteral("lblTempoScale")), QStringLiteral("0.25"));
        // Three clicks from 1.95 would pass 2.00 if the limit were not kept after the first.
        step("UpDownKeyAndMeterScale", true, 3);
        EXPECT_EQ(D.Text(QStringLiteral("lblKeyAndMeterScale")), QStringLiteral("2.00"));
        step("UpDownTitleBlockGap", true, 1);
        EXPECT_EQ(D.Text(QStringLiteral("lblTitleBlockGap")), QStringLiteral("10.0"));
        // A click moves the gap by 0.5, so 20 clicks bring 10.0 to zero and the other 5 must not
        // make it negative.
        step("UpDownTitleBlockGap", false, 25);
        EXPECT_EQ(D.Text(QStringLiteral("lblTitleBlockGap")), QStringLiteral("0.0"));
        // Three clicks up from zero leave 1.5, which is what OK has to store. That also shows that
        // no surplus clicks were remembered below zero.
        step("UpDownTitleBlockGap", true, 3);
        D.Click(QStringLiteral("btnOK"));
    }));
    // The stored values match the captions, which shows that the limits hold in the record and not
    // just on the screen.
    EXPECT_FLOAT_EQ(Options.General.ScaleForPureNote, 2.0f);
    EXPECT_FLOAT_EQ(Options.General.ScaleForTempo, 0.25f);
    EXPECT_FLOAT_EQ(Options.General.ScaleForKeyAndMeter, 2.0f);
    EXPECT_FLOAT_EQ(Options.General.GapForTitleBlock, 1.5f);

    // A second form, not run: the labels are spoiled directly, which a user could not do with the
    // arrows.
    TZvk4FormEditApplicationOptions form;
    TZvk4HMICommon::FillQuietly(&form, [&] { form.SetHMIFromInfo(Options); });
    // GetInfoFromHMI reads these four numbers from the label texts, so an unreadable text is a
    // case it has to handle.
    for (QLabel* label : {form.lblTitleBlockGap, form.lblSingleNoteScale, form.lblTempoScale, form.lblKeyAndMeterScale})
        label->setText(QStringLiteral("x"));
    TrecZvk4ApplicationOptions back;
    form.GetInfoFromHMI(back);
    // The fallback is 0 for the gap but 1 for the scales, where 0 would make the symbols vanish.
    EXPECT_FLOAT_EQ(back.General.GapForTitleBlock, 0.0f);
    EXPECT_FLOAT_EQ(back.General.ScaleForPureNote, 1.0f);
    EXPECT_FLOAT_EQ(back.General.ScaleForTempo, 1.0f);
    EXPECT_FLOAT_EQ(back.General.ScaleForKeyAndMeter, 1.0f);
}

// The chord-name background: the default alpha 96 shows as 38 and stays 96 when the spin is
// left; a changed percentage sets the alpha, the box sets only the colour part.
TEST_F(ApplicationOptionsDialogTest, ChordNameTransparency)
{
    // 96 of 255 is 37.6 %, shown as 38. Turning 38 % back gives about 96.9, so the alpha cannot be
    // relied on to survive the trip; it has to be kept when the spin box is not touched.
    ASSERT_TRUE(Run([](TDialogDriver& D) {
        EXPECT_EQ(D.Find<QSpinBox>(QStringLiteral("sedChordNameBkColorTransparency"))->value(), 38);
        EXPECT_EQ(D.Find<QSpinBox>(QStringLiteral("sedChordNameBkColorTransparency"))->singleStep(), 5);
        D.PressEnter();
    }));
    // The alpha is still 0x60, that is 96, and the grey is unchanged.
    EXPECT_EQ(Options.General.ChordNameBkColor, 0x60808080u);
    ASSERT_TRUE(Run([](TDialogDriver& D) {
        // 50 % of 255 is 127.5, which is stored as 128, or 0x80.
        D.SetValue(QStringLiteral("sedChordNameBkColorTransparency"), 50);
        // Red as a TColor; in the record's ARGB it becomes FF0000, and the alpha comes from the
        // spin box alone.
        SetBoxColor(D, QStringLiteral("ColorBoxChordNameBkColor"), 0x0000FF);
        D.PressEnter();
    }));
    EXPECT_EQ(Options.General.ChordNameBkColor, 0x80FF0000u);
}

// The bulk hint choice: disabled and at "保持现状" when opened; a choice made (as a later
// version may allow) sets every mode but the forced one.
TEST_F(ApplicationOptionsDialogTest, HintChoicesKeepTheForcedMode)
{
    // Everything is set to never except for entry 5, which is forced. A bulk choice that ran over
    // the forced entry would show at that place.
    Options.OperationHintShowModeArray.fill(ohosmNever);
    Options.OperationHintShowModeArray[5] = ohosmForce;
    // Filled by the program's own function, so the expectation for choice 1 follows the defaults
    // if they change.
    TZvk4OperationHintShowModeArray defaults{};
    OperationHint_CopyDefaultShowModes(defaults);
    // Choice 0 keeps the record as it is, which is why it expects the never that was filled in
    // above.
    const struct
    {
        int Choice;
        int Expected; // -1: the defaults
    } cases[] = {{0, ohosmNever}, {1, -1}, {2, ohosmAlways}, {3, ohosmOnce}, {4, ohosmNever}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Choice);
        // A new form for each choice, filled from the same Options. Nothing is written back to
        // Options, so the cases do not affect each other.
        TZvk4FormEditApplicationOptions form;
        TZvk4HMICommon::FillQuietly(&form, [&] { form.SetHMIFromInfo(Options); });
        EXPECT_FALSE(form.cbbOperationHint->isEnabled());
        EXPECT_EQ(form.cbbOperationHint->currentIndex(), 0);
        // Setting the index from code works on a disabled combo, which is how choices closed to
        // the user can still be tested.
        form.cbbOperationHint->setCurrentIndex(c.Choice);
        TrecZvk4ApplicationOptions back;
        form.GetInfoFromHMI(back);
        for (int i = 0; i < OperationHintTypeCount; ++i)
        {
            // For the defaults, entry 5 is compared like the others. For the remaining choices it
            // must still be forced.
            if (c.Expected < 0)
                EXPECT_EQ(back.OperationHintShowModeArray[i], defaults[i]) << i;
            else if (i == 5)
                EXPECT_EQ(back.OperationHintShowModeArray[i], ohosmForce);
            else
                EXPECT_EQ(back.OperationHintShowModeArray[i], c.Expected) << i;
        }
    }
}

// A folder that does not exist is replaced as the folder check replaces it; the folder picker
// writes the chosen folder into its edit.
TEST_F(ApplicationOptionsDialogTest, FoldersAreCheckedAndPicked)
{
    // This folder is never made, whereas "picked" is created on the spot.
    const QString missing = FDir.filePath(QStringLiteral("gone/"));
    const QString picked = Folder(QStringLiteral("picked"));
    ASSERT_TRUE(Run(
        [&](TDialogDriver& D) {
            D.SetText(QStringLiteral("ledFileLocation_Image"), missing);
            // A dialog within a dialog: the click blocks until the folder picker closes, so it
            // needs a RunDialog of its own whose second callable works the picker.
            RunDialog(
                [&] {
                    D.Click(QStringLiteral("sbtnFileLocation_Pdf"));
                    return true;
                },
                [&](TDialogDriver& F) {
                    auto* files = qobject_cast<QFileDialog*>(F.Widget());
                    ASSERT_NE(files, nullptr);
                    EXPECT_EQ(files->windowTitle(), QStringLiteral("选择文件夹"));
                    // The directory is set first, then the folder itself is selected, so that the
                    // picker has a definite answer when it is accepted.
                    files->setDirectory(picked);
                    files->selectFile(picked);
                    // accept() is protected in QFileDialog, but as a slot it can be called by
                    // name.
                    QMetaObject::invokeMethod(files, "accept");
                });
            // The edit shows the folder with its final "/", as picked was built with one, even
            // though the picker is not bound to return it.
            EXPECT_EQ(D.Text(QStringLiteral("ledFileLocation_Pdf")), picked);
            D.PressEnter();
        },
        5));
    // The expected replacement comes from Check() on a separate record, so the test does not fix
    // which folder is chosen, only that the dialog uses the same rule.
    TrecZvk4FileLocationInfo checked;
    checked.Path_Image = missing;
    checked.Check();
    // Guards the next comparison: if Check() left the missing path alone, both sides would be
    // equal and prove nothing.
    EXPECT_NE(Options.FileLocationInfo.Path_Image, missing);
    EXPECT_EQ(Options.FileLocationInfo.Path_Image, checked.Path_Image);
    EXPECT_EQ(Options.FileLocationInfo.Path_Pdf, picked);
}

// Opened on a tab index, that tab shows.
TEST_F(ApplicationOptionsDialogTest, OpensOnTheTabAsked)
{
    // The first tab, one in the middle and the last, index 8 of nine.
    for (const int tab : {0, 2, 8})
        Run(
            [tab](TDialogDriver& D) {
                EXPECT_EQ(D.Index(QStringLiteral("PageControl1")), tab);
                D.PressEsc();
            },
            tab);
}

// Each scheme sets the five colour boxes; "恢复到默认颜色" puts the defaults back.
TEST_F(ApplicationOptionsDialogTest, EightSchemes)
{
    // The order of these names is the order of the columns in the table below.
    const char* boxes[] = {"ColorBox_BackGnd", "ColorBox_Melody", "ColorBox_SongName", "ColorBoxTitleBlockOther",
                           "ColorBox_Lyrics"};
    // One row for each scheme in menu order, as TColor. In 0xF0FBFF the red part is FF and the
    // blue F0, so it is a cream and not a light blue, and it is stored as 0xFFFFFBF0.
    const TColor expected[8][5] = {
        {0xFFFFFF, 0x000000, 0x000000, 0x000000, 0x000000}, {0xF0FBFF, 0x000000, 0x800000, 0x808080, 0x808000},
        {0xC0DCC0, 0x000000, 0x800000, 0x808000, 0x808000}, {0xF0CAA6, 0x000000, 0x800000, 0x808000, 0x808000},
        {0x808000, 0xF0FBFF, 0xFFFF00, 0xF0CAA6, 0xC0DCC0}, {0x800000, 0xF0FBFF, 0xF0CAA6, 0xC0C0C0, 0xC0DCC0},
        {0x404000, 0xF0FBFF, 0xF0CAA6, 0x808000, 0xC0DCC0}, {0x000000, 0xF0FBFF, 0xC0DCC0, 0xC0C0C0, 0xF0CAA6},
    };
    for (int scheme = 0; scheme < 8; ++scheme)
    {
        SCOPED_TRACE(scheme);
        ASSERT_TRUE(Run([&](TDialogDriver& D) {
            // Triggers the action without opening the menu. The boxes have to change at once,
            // before anything is confirmed.
            D.Find<QMenu>(QStringLiteral("pmColorScheme"))->actions().at(scheme)->trigger();
            for (int i = 0; i < 5; ++i)
                EXPECT_EQ(BoxColor(D, QString::fromLatin1(boxes[i])), expected[scheme][i]) << boxes[i];
            D.PressEnter();
        }));
        // The first and last columns are followed into the record, where the colours are ARGB with
        // full alpha.
        EXPECT_EQ(Options.Page.Color.Color_BackGnd_NonHighlightedMode,
                  TQXGDIPlusCommon::VCLColorToGPColor(expected[scheme][0]));
        EXPECT_EQ(Options.Page.Color.Color_Lyrics_NonHighlightedMode,
                  TQXGDIPlusCommon::VCLColorToGPColor(expected[scheme][4]));
    }
    // The scheme menu is also the right-click menu of "应用".
    ASSERT_TRUE(Run([](TDialogDriver& D) {
        auto* apply = D.Find<QPushButton>(QStringLiteral("sbtnApplyColor"));
        auto* menu = D.Find<QMenu>(QStringLiteral("pmColorScheme"));
        EXPECT_FALSE(menu->isVisible());
        // Emitting the signal takes the place of a right click. The menu is checked as hidden
        // before, so its being visible afterwards is due to this signal.
        emit apply->customContextMenuRequested(QPoint(2, 2));
        EXPECT_TRUE(menu->isVisible());
        menu->actions().at(1)->trigger();
        // Triggering an action from code does not close the popup as a click would, so it is
        // closed by hand before the dialog gets its keys.
        menu->close();
        EXPECT_EQ(BoxColor(D, QStringLiteral("ColorBox_BackGnd")), 0xF0FBFFu);
        D.PressEnter();
    }));
    // Changes a colour of a group that is not the first, so that restoring has both a group index
    // and a group colour to put back.
    Options.Page.Color.HighlightedMode_SetGroupIndex(2);
    Options.Page.Color.HighlightedMode_SetColor(setMelody, 0xFF123456);
    ASSERT_TRUE(Run([](TDialogDriver& D) {
        // A change on another tab, not yet stored. Restoring the colours must not refill the whole
        // form and lose it.
        D.SetChecked(QStringLiteral("cbAutoInsertBarline"), true);
        D.Click(QStringLiteral("sbtnRestoreDefaultColor"));
        EXPECT_EQ(BoxColor(D, QStringLiteral("ColorBox_BackGnd")), 0xFFFFFFu);
        EXPECT_EQ(D.Index(QStringLiteral("cbbHighlightedModeGroup")), 0);
        // What another tab shows stays.
        EXPECT_TRUE(D.Find<QCheckBox>(QStringLiteral("cbAutoInsertBarline"))->isChecked());
        D.PressEnter();
    }));
    const TrecZvk4ApplicationOptions_Page_Color defaults;
    // The changed melody colour has to be gone from the record too, not just from the boxes on the
    // screen.
    EXPECT_EQ(Options.Page.Color.HighlightedMode_GetColor(setMelody), defaults.HighlightedMode_GetColor(setMelody));
    EXPECT_TRUE(Options.General.bAutoInsertBarline);
}

// "应用" writes the five colours into the program's options and redraws at once; Cancel keeps
// them there, and the record handed in is not changed.
TEST_F(ApplicationOptionsDialogTest, ApplyThenCancel)
{
    // Checks the one button that reaches past the working copy, then cancels to see which of the
    // two records keeps the colours.
    const bool ok = Run([&](TDialogDriver& D) {
        // The eighth scheme, black background, is far from the default white, so a change is easy
        // to tell.
        D.Find<QMenu>(QStringLiteral("pmColorScheme"))->actions().at(7)->trigger();
        // Choosing a scheme fills the boxes only; the program's options are still untouched.
        EXPECT_EQ(ApplicationOptions_Current().Page.Color.Color_BackGnd_NonHighlightedMode, 0xFFFFFFFFu);
        D.Click(QStringLiteral("sbtnApplyColor"));
        EXPECT_EQ(ApplicationOptions_Current().Page.Color.Color_BackGnd_NonHighlightedMode, 0xFF000000u);
        // The box holds 0xF0FBFF; with red and blue exchanged and full alpha added it is
        // 0xFFFFFBF0.
        EXPECT_EQ(ApplicationOptions_Current().Page.Color.Color_ForeGnd_NonHighlightedMode, 0xFFFFFBF0u);
        // Exactly one redraw was asked for, with false as its argument, while the dialog was still
        // open.
        EXPECT_EQ(Host.Redraws, QList<bool>{false});
        D.Click(QStringLiteral("btnCancel"));
    });
    EXPECT_FALSE(ok);
    // The applied colours outlast the Cancel: the last column of the scheme, 0xF0CAA6, reads
    // 0xFFA6CAF0 here.
    EXPECT_EQ(ApplicationOptions_Current().Page.Color.Color_Lyrics_NonHighlightedMode, 0xFFA6CAF0u);
    // The record handed in is still white, since Cancel does not copy anything into it.
    EXPECT_EQ(Options.Page.Color.Color_BackGnd_NonHighlightedMode, 0xFFFFFFFFu);
}

// "恢复缺省" resets the whole working copy, the fields no tab shows too.
TEST_F(ApplicationOptionsDialogTest, SetToDefaultResetsTheWholeCopy)
{
    // Fills the shown fields and then two that no tab shows. Those two prove that the button
    // resets the copy behind the form and not merely its controls.
    SetEveryShownField(Options, Folder(QStringLiteral("a")), Folder(QStringLiteral("b")));
    Options.General.ExportEmf_Type = 0x0003;
    Options.System.SetPartNameList(QStringLiteral("X\r\n"));
    ASSERT_TRUE(Run([](TDialogDriver& D) {
        D.Click(QStringLiteral("btnSetToDefault"));
        // The controls are refilled at once, before OK: the device goes from item 2 to the default
        // item 1 and the scale from 1.25 to 1.00.
        EXPECT_EQ(D.Index(QStringLiteral("cbbOutputDevice")), 1);
        EXPECT_EQ(D.Text(QStringLiteral("lblSingleNoteScale")), QStringLiteral("1.00"));
        D.PressEnter();
    }));
    // A fresh record gives the expected values, so the test need not know them.
    TrecZvk4ApplicationOptions defaults;
    EXPECT_EQ(Options.General.ExportEmf_Type, defaults.General.ExportEmf_Type);
    EXPECT_EQ(Options.System.GetPartNameStrings(), defaults.System.GetPartNameStrings());
    EXPECT_EQ(Options.Page.HeadAndFoot.GetText(), defaults.Page.HeadAndFoot.GetText());
    EXPECT_FALSE(Options.Page.AnyImages.bEnable);
    EXPECT_EQ(Options.Play.GetItemIndexFromOutputDevice(), 1);
}

// "默认的导出图像参数…" stores the image dialog's record when that dialog ends with OK, and only
// into the working copy: the options dialog's Cancel drops it.
TEST_F(ApplicationOptionsDialogTest, DefaultImageExportParameters)
{
    // Opens the image dialog from the options dialog, picks format 3 and the high resolution, and
    // closes it with OK or Cancel. The choice is made in both cases, so a cancelled dialog does
    // have something to discard.
    const auto pickJpeg = [](TDialogDriver& D, bool bOk) {
        RunDialog(
            [&] {
                D.Click(QStringLiteral("btnDefaultParamsForExportImage"));
                return true;
            },
            [bOk](TDialogDriver& I) {
                auto* image = I.Form<TZvk4FormSelectFormatAndResForExportImage>();
                ASSERT_NE(image, nullptr);
                // The button ids of both groups are the stored values: 3 for the format, and the
                // number of the resolution type for the other.
                image->grpFileFormat->button(3)->click();
                image->grpRes->button(int(rtHigh))->click();
                I.Click(bOk ? QStringLiteral("btnOK") : QStringLiteral("btnCancel"));
            });
    };
    // The choice must pass two copies, image dialog to working copy and working copy to Options,
    // so it is stored only when both dialogs end with OK.
    const struct
    {
        const char* Name;
        bool bImageOk;
        bool bOptionsOk;
        bool bStored;
    } cases[] = {
        {"both OK", true, true, true},
        {"image cancelled", false, true, false},
        {"options cancelled", true, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // The first case stores its choice in Options; without the reset the next two would find
        // it there and fail.
        Options.General.DefaultParamsForExportImage = TrecZvk4FormInfo_SelectFormatAndRes();
        Run([&](TDialogDriver& D) {
            pickJpeg(D, c.bImageOk);
            if (c.bOptionsOk)
                D.PressEnter();
            else
                D.PressEsc();
        },
            6);
        // Format 0 and the middle resolution are the defaults that a dropped choice leaves behind.
        EXPECT_EQ(Options.General.DefaultParamsForExportImage.FileFormat, c.bStored ? 3 : 0);
        EXPECT_EQ(Options.General.DefaultParamsForExportImage.ResInfo.ResType, c.bStored ? rtHigh : rtMiddle);
    }
}

// "高级设置…" waits for its dialog.
TEST_F(ApplicationOptionsDialogTest, AdvancedPlayOptionsDisabled)
{
    Run(
        [](TDialogDriver& D) {
            // The button sits on tab 6 and is expected to be disabled, so the test does not click
            // it and leaves with Esc.
            EXPECT_FALSE(D.IsEnabled(QStringLiteral("btnPlayAdvancedOptions")));
            D.PressEsc();
        },
        6);
}

// The EMF sub-dialog: on OK exactly the flags word and the fill mode come back.
TEST_F(ApplicationOptionsDialogTest, EmfOptionsTakeBackTwoFields)
{
    for (const bool bOk : {true, false})
    {
        SCOPED_TRACE(bOk);
        // The OK case runs first and stores its values, so the Cancel case needs a fresh record,
        // with folders that exist.
        Options.SetToDefault();
        for (QString* path : Paths(Options))
            *path = Folder(QStringLiteral("docs"));
        // The answer is a function here, not a ready record: it gets the record passed to the
        // sub-dialog, edits it as the user would and returns true for OK. It must be registered
        // before the click that looks for it.
        TZvk4DialogSeam::SetAnswer<TrecZvk4ApplicationOptions_General>(
            QStringLiteral("TFormEditEmfOptions"),
            std::function<bool(TrecZvk4ApplicationOptions_General&)>([bOk](TrecZvk4ApplicationOptions_General& G) {
                G.ExportEmf_Type = 0x0803;
                G.ExportEmf_FillBkGnd = 2;
                // These last two fields are not the sub-dialog's business. They are changed to
                // catch a caller that copies the whole record back instead of the two EMF fields.
                G.bShowHint = false;
                G.ScaleForTempo = 1.5f;
                return bOk;
            }));
        // The options dialog itself ends with OK in both rounds, so a difference in the result can
        // come only from the sub-dialog's answer.
        ASSERT_TRUE(Run(
            [](TDialogDriver& D) {
                D.Click(QStringLiteral("btnEmfOptions"));
                D.PressEnter();
            },
            6));
        // 0x4200 and 0 are the defaults that remain after a cancelled sub-dialog.
        EXPECT_EQ(Options.General.ExportEmf_Type, bOk ? 0x0803 : 0x4200);
        EXPECT_EQ(Options.General.ExportEmf_FillBkGnd, bOk ? 2 : 0);
        // Still at their defaults in both rounds, although the answer changed them and, in the
        // first round, returned OK.
        EXPECT_TRUE(Options.General.bShowHint);
        EXPECT_FLOAT_EQ(Options.General.ScaleForTempo, 1.0f);
    }
}

// The decoration buttons work on the dialog's own copies, which replace the record's when the
// controls are read, each with its flag from its check box.
TEST_F(ApplicationOptionsDialogTest, PageDecorationsThroughTheirDialogs)
{
    // Page numbers go through a small record of their own, not the options' type, so the caller
    // has to carry the text and the place across by hand.
    TrecFormInfo_EditPageNumber number;
    number.PageFormatStr = QStringLiteral("第{PageNumber+4}页");
    number.LocateType = 4;
    TZvk4DialogSeam::SetAnswer(QStringLiteral("TFormZvk5EditPageNumber"), number, true);
    TrecZvk4ApplicationOptions_Page_WaterMarker water;
    water.SetText(QStringLiteral("样稿"));
    // The record comes back with its flag off while the box is ticked later. The final flag must
    // be on, as the check box has the last word.
    water.bEnable = false;
    TZvk4DialogSeam::SetAnswer(QStringLiteral("TFormZvk6EditWaterMarker"), water, true);
    TrecZvk4ApplicationOptions_Page_SignMarker sign;
    sign.SetImageFile(QStringLiteral("sign.png"));
    // The one answer with false: its image file has to be dropped.
    TZvk4DialogSeam::SetAnswer(QStringLiteral("TFormZvk6EditSignMarker"), sign, false);
    TrecZvk4ApplicationOptions_Page_BkImage back;
    back.SetImageFile(QStringLiteral("paper.png"));
    TZvk4DialogSeam::SetAnswer(QStringLiteral("TFormZvk6EditBackImage"), back, true);
    TrecZvk4ApplicationOptions_Page_AnyImage_Array images;
    TrecZvk4ApplicationOptions_Page_AnyImage image;
    image.bEnable = true;
    image.SetImageFile(QStringLiteral("logo.png"));
    // Page information that has no control on the tab; it comes back only if the whole array is
    // taken over.
    image.PagesInfo.InitializeToCustomPage(0);
    images.SetItem(0, image);
    TZvk4DialogSeam::SetAnswer(QStringLiteral("TFormZvk6EditAnyImage"), images, true);
    ASSERT_TRUE(Run(
        [](TDialogDriver& D) {
            // All the sub-dialogs are answered before any box is ticked, so the edited copies have
            // to be kept until the controls are read at OK.
            for (const char* b : {"sbtnEditPageNumber", "sbtnEditWaterMarker", "sbtnEditSignMarker",
                                  "sbtnEditBackImage", "sbtnEditAnyImage"})
                D.Click(QString::fromLatin1(b));
            // Three of the five boxes are ticked. The sign and the background image stay unticked,
            // so their flags must be off.
            for (const char* c : {"cbEnablePageNumber", "cbEnableWaterMarker", "cbEnableAnyImage"})
                D.SetChecked(QString::fromLatin1(c), true);
            D.PressEnter();
        },
        2));
    const TrecZvk4ApplicationOptions_Page& p = Options.Page;
    EXPECT_TRUE(p.HeadAndFoot.bEnable);
    EXPECT_EQ(p.HeadAndFoot.GetText(), QStringLiteral("第{PageNumber+4}页"));
    EXPECT_EQ(p.HeadAndFoot.LocateType, 4);
    EXPECT_TRUE(p.WaterMarker.bEnable);
    EXPECT_EQ(p.WaterMarker.GetText(), QStringLiteral("样稿"));
    EXPECT_FALSE(p.SignMarker.bEnable);
    EXPECT_EQ(p.SignMarker.GetImageFile(), TrecZvk4ApplicationOptions_Page_SignMarker().GetImageFile()); // cancelled
    // The two parts are independent: the background image is off, yet the file picked in its
    // dialog is kept.
    EXPECT_FALSE(p.BkImage.bEnable);
    EXPECT_EQ(p.BkImage.GetImageFile(), QStringLiteral("paper.png"));
    EXPECT_TRUE(p.AnyImages.bEnable);
    EXPECT_EQ(p.AnyImages.GetItem(0).GetImageFile(), QStringLiteral("logo.png"));
    EXPECT_EQ(p.AnyImages.GetItem(0).PagesInfo.AType, dtpCustom);
}

// "修改配色" edits a copy of the colour record, which replaces the working copy's on OK.
TEST_F(ApplicationOptionsDialogTest, MultiColourSchemeThroughItsDialog)
{
    for (const bool bOk : {true, false})
    {
        SCOPED_TRACE(bOk);
        Options.Page.Color.SetToDefault();
        // Starts at a value that is no group, so the check below also proves that the answer
        // function was called.
        int seenGroup = -1;
        // The function notes which group the sub-dialog was given, then edits a lyric colour and
        // the gradient before it ends with OK or Cancel.
        TZvk4DialogSeam::SetAnswer<TrecZvk4ApplicationOptions_Page_Color>(
            QStringLiteral("TFormSetColorForHighlightedMode"),
            std::function<bool(TrecZvk4ApplicationOptions_Page_Color&)>(
                [bOk, &seenGroup](TrecZvk4ApplicationOptions_Page_Color& C) {
                    seenGroup = C.HighlightedMode_GetGourpIndex();
                    C.HighlightedMode_SetColor(setLyric, 0xFF00FF00);
                    C.HighlightedMode_SetBackGndIsGradientFill(false);
                    return bOk;
                }));
        ASSERT_TRUE(Run(
            [](TDialogDriver& D) {
                // The group is changed in the combo just before the click. The sub-dialog has to
                // see 1, so the controls must be read into the copy before it opens.
                D.SetIndex(QStringLiteral("cbbHighlightedModeGroup"), 1);
                D.Click(QStringLiteral("sbtnSetColorGroupForHighlightedMode"));
                D.PressEnter();
            },
            1));
        EXPECT_EQ(seenGroup, 1);
        // The group was chosen in the options dialog itself, so it is stored even when the
        // sub-dialog was cancelled.
        EXPECT_EQ(Options.Page.Color.HighlightedMode_GetGourpIndex(), 1);
        // The untouched colour depends on the group, so the comparison record is switched to group
        // 1 as well.
        TrecZvk4ApplicationOptions_Page_Color defaults;
        defaults.HighlightedMode_SetGroupIndex(1);
        EXPECT_EQ(Options.Page.Color.HighlightedMode_GetColor(setLyric),
                  bOk ? 0xFF00FF00u : defaults.HighlightedMode_GetColor(setLyric));
        // The controls show the edited record.
        EXPECT_EQ(Options.Page.Color.HighlightedMode_GetBackGndIsGradientFill(), !bOk);
    }
}

// Until the sub-dialogs are built their buttons change nothing.
TEST_F(ApplicationOptionsDialogTest, SubDialogButtonsKeepTheCopiesWhenCancelled)
{
    // The record is filled away from its defaults, while the answers below are default records.
    // Copying any of them back in spite of false would change the bytes.
    SetEveryShownField(Options, Folder(QStringLiteral("a")), Folder(QStringLiteral("b")));
    const QByteArray before = Options.ToBytes();
    TZvk4DialogSeam::SetAnswer(QStringLiteral("TFormZvk5EditPageNumber"), TrecFormInfo_EditPageNumber(), false);
    TZvk4DialogSeam::SetAnswer(QStringLiteral("TFormZvk6EditWaterMarker"), TrecZvk4ApplicationOptions_Page_WaterMarker(),
                               false);
    TZvk4DialogSeam::SetAnswer(QStringLiteral("TFormZvk6EditSignMarker"), TrecZvk4ApplicationOptions_Page_SignMarker(),
                               false);
    TZvk4DialogSeam::SetAnswer(QStringLiteral("TFormZvk6EditBackImage"), TrecZvk4ApplicationOptions_Page_BkImage(), false);
    TZvk4DialogSeam::SetAnswer(QStringLiteral("TFormZvk6EditAnyImage"), TrecZvk4ApplicationOptions_Page_AnyImage_Array(),
                               false);
    TZvk4DialogSeam::SetAnswer(QStringLiteral("TFormSetColorForHighlightedMode"),
                               TrecZvk4ApplicationOptions_Page_Color(), false);
    TZvk4DialogSeam::SetAnswer(QStringLiteral("TFormEditEmfOptions"), TrecZvk4ApplicationOptions_General(), false);
    // All seven sub-dialogs are opened and cancelled in one run, then the options dialog is
    // accepted, so that the copies it holds are really written back.
    ASSERT_TRUE(Run([](TDialogDriver& D) {
        for (const char* b : {"sbtnEditPageNumber", "sbtnEditWaterMarker", "sbtnEditSignMarker", "sbtnEditBackImage",
                              "sbtnEditAnyImage", "sbtnSetColorGroupForHighlightedMode", "btnEmfOptions"})
            D.Click(QString::fromLatin1(b));
        D.PressEnter();
    }));
    // Compares the stored bytes, so damage to a field outside the decorations would be noticed as
    // well.
    EXPECT_EQ(Options.ToBytes(), before);
}
