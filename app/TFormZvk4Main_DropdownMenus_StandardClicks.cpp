// The shared click handlers of the standard-mode drop-down menus: help texts, questions before a
// settings dialog, and the dynamic-score examples.
#include "app/TFormZvk4Main.h"
#include "app/ZvkMenuTable.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/ZvkProgramFolders.h"
#include "io/ZvkWebAddresses.h"

#include <QDir>
#include <QHash>

#include <algorithm>

namespace
{

struct THelpText
{
    const char* Item;
    const char* Text;
};

// What the help items of the menus say, each on its caption's topic.
const THelpText cHelpTexts[] = {
    {"DropdownMenu_OctaveShift_Remark",
     "输入高音和低音：\r\n"
     "先在本菜单中选择“升高1个八度”、“升高2个八度”或“降低…”，再点击音符按钮，输入的音符就带有相应的高音点或低音点；"
     "用完后选择“复位”。\r\n\r\n"
     "也可以先输入音符，再按 ` 键升高一个八度，按 Shift+` 键降低一个八度。"},

    // Notes.
    {"DropdownMenu_Notes_SetDuration",
     "设置时值：\r\n输入音符前，先在工具栏上选择时值；已经输入的音符，可用“增大时值”、“减小时值”逐级调整，"
     "或者用“设置减时线数量”直接指定。"},
    {"DropdownMenu_Notes_DurationGroup",
     "音值组合：\r\n选中一拍或几拍的音符，点击工具栏上的“音值组合”按钮，可以在适合这些音符的节奏型之间切换。"},
    {"DropdownMenu_Notes_Articulation_None", "如果已有某种装饰音，那么添加相同装饰音即可删除此装饰音."},
    {"DropdownMenu_Notes_ChangeToRest",
     "改成休止符：\r\n选中要修改的音符，按数字键 0，音符就改成休止符，时值保持不变。"},
    {"DropdownMenu_Notes_ChangeToX",
     "改成节奏符X：\r\n选中要修改的音符，用“锣鼓经…”(Ctrl+Y)把它们改成节奏符，时值保持不变。"},
    {"DropdownMenu_Notes_Edit",
     "详细修改：\r\n双击音符，在弹出的音符窗口中可以修改音高、时值、升降号、装饰音等全部内容。"},
    {"DropdownMenu_Notes_Font",
     "设置音符字体：\r\n在菜单“编辑-->设置音符字体…”当中修改音符的字体和大小；"
     "也可以用工具栏上的“调整字体大小”按钮逐步放大或缩小。"},
    {"DropdownMenu_Notes_Help",
     "音符菜单：\r\n这里汇集了修改音符的常用命令：时值、减时线、升降号、音高、装饰音、隐藏和减时线连接。"
     "多数命令作用于选区；没有选区时作用于光标处的音符。"},

    // Grace notes and chords.
    {"DropdownMenu_GraceAndChord_LeftGrace_QuickAdd",
     "快速添加前倚音：\r\n把光标放在音符后面，按住 Ctrl 键再输入数字，输入的音就成为这个音符的前倚音；"
     "再输入一次同样的音则删除它。"},
    {"DropdownMenu_GranceAndChord_AddLeftGraceByMouse",
     "鼠标添加前倚音：\r\n按住 Ctrl 键点击音符按钮，点击的音就作为前倚音加到光标处的音符上。"},
    {"DropdownMenu_GraceAndChord_LeftGrace_Delete",
     "删除前倚音：\r\n把光标放在音符后面按 F2，在弹出的窗口中清除所有前倚音后确定。"},
    {"DropdownMenu_GraceAndChord_RightGrace_Delete",
     "删除后倚音：\r\n把光标放在音符后面按 Shift+F2，在弹出的窗口中清除所有后倚音后确定。"},
    {"DropdownMenu_GraceAndChord_Chord_AddByMouse",
     "鼠标添加和弦音：\r\n按住 Alt 键点击音符按钮，点击的音就作为和弦音加到光标处的音符上。"},
    {"DropdownMenu_GraceAndChord_Chord_QuickAdd",
     "快速添加和弦音：\r\n把光标放在音符后面，按住 Alt 键再输入数字，输入的音就成为和弦音；"
     "再输入一次同样的音则删除它。"},
    {"DropdownMenu_GraceAndChord_Chord_Delete",
     "删除和弦：\r\n把光标放在和弦后面按 F3，在弹出的窗口中只保留主音后确定；"
     "也可以不选任何音符直接用“转换选区到和弦”，把光标处的和弦还原成单音。"},
    {"DropdownMenu_GranceAndChord_Help",
     "倚音与和弦：\r\n前倚音 F2，后倚音 Shift+F2，和弦 F3：有选区时把选中的音符转换过去，"
     "没有选区时打开窗口选择光标处音符的倚音或和弦音。"},

    // Arcs and voltas.
    {"DropdownMenu_ArcAndFangiZi_Arc_Edit",
     "修改或者删除弧线：\r\n选中弧线所覆盖的音符再按 F4，可以扩展或者删除弧线。"},
    {"DropdownMenu_ArcAndFangiZi_Arc_AdjustYPos",
     "调整弧线的垂直位置：\r\n在扩展模式下选中弧线，用方向键上下移动；全局的形状和定位在“设置弧线参数…”当中修改。"},
    {"DropdownMenu_ArcAndFangiZi_AttachArc_Edit",
     "修改或者删除特殊弧线：\r\n在扩展模式下点击特殊弧线使之高亮，按 Delete 删除，双击则打开修改窗口。"},
    {"DropdownMenu_ArcAndFangiZi_AttachArc_AdjustPosAndLength",
     "调整特殊弧线的长度和位置：\r\n在扩展模式下让特殊弧线高亮，用方向键移动，按住 Ctrl 键用方向键改变长度。"},
    {"DropdownMenu_ArcAndFangiZi_FangZi_Edit",
     "修改或者删除房子：\r\n在扩展模式下点击房子使之高亮，按 Delete 删除，双击则修改房子的段号。"},
    {"DropdownMenu_ArcAndFangiZi_AttachFangZi_Edit",
     "修改或者删除特殊房子：\r\n在扩展模式下点击特殊房子使之高亮，按 Delete 删除，双击则打开修改窗口。"},
    {"DropdownMenu_ArcAndFangiZi_AttachFangZi_AdjustPosAndLength",
     "调整特殊房子的长度和位置：\r\n在扩展模式下让特殊房子高亮，用方向键移动，按住 Ctrl 键用方向键改变长度。"},
    {"DropdownMenu_ArcAndFangiZi_Help",
     "弧线与房子：\r\n标准弧线(F4)和房子(F6)随音符排版；特殊弧线(Alt+F4)和特殊房子(Alt+F6)"
     "可以只画半边，用于跨行或者跨段的情形。"},

    // Lyrics.
    {"DropdownMenu_Lyric_AddVerseByMouse",
     "添加歌词段落(鼠标操作)：\r\n在标准模式下选中要配歌词的音符，再点击工具栏上的“歌词”按钮，输入这一段歌词。"},
    {"DropdownMenu_Lyric_AddSecondVerse",
     "添加第2段歌词：\r\n把光标放在第1段歌词开始的音符前按 F8，在窗口中选择第2段后输入歌词。"},
    {"DropdownMenu_Lyric_EditVerse",
     "修改歌词段落：\r\n在扩展模式下双击歌词，打开整段歌词的修改窗口。"},
    {"DropdownMenu_Lyric_EditSingle",
     "修改单个歌词：\r\n在扩展模式下点击一个歌词使之高亮，再按 Enter 修改这一个字。"},
    {"DropdownMenu_Lyric_HorzMove",
     "移动歌词（水平方向）：\r\n在扩展模式下让歌词高亮，用左右方向键把它移到前一个或后一个音符上。"},
    {"DropdownMenu_Lyric_VertMove",
     "移动歌词（垂直方向）：\r\n在扩展模式下让歌词高亮，用上下方向键调整整段歌词的上下位置。"},
    {"DropdownMenu_Lyric_ReformatLyricVerseFromPos",
     "后续自动对位：\r\n某个位置之后的歌词错位时，在扩展模式下让该处歌词高亮，用“后续自动对位”重新对齐后面的歌词。"},
    {"DropdownMenu_Lyric_YiYinDuoZi",
     "一音多字、歌词横线：\r\n几个字唱一个音时，把这几个字用括号括起来；一个字延续几个音时，在后面的音上输入横线“-”。"},
    {"DropdownMenu_Lyric_YiZiDuoYin",
     "一字多音：\r\n一个字唱几个音时，在后面几个音对应的位置输入横线“-”或者不输入，并用弧线连起这几个音。"},
    {"DropdownMenu_Lyric_VerseNumber",
     "歌词段号：\r\n在歌词段落的开头写上“1.”、“2.”等段号，段号显示在歌词的左侧。"},
    {"DropdownMenu_Lyric_Prefix",
     "歌词前缀(男女等)：\r\n在歌词段落的开头写上“男：”、“女：”、“合：”等前缀，前缀显示在歌词的左侧。"},
    {"DropdownMenu_Lyric_DaKuoHao",
     "歌词大括号：\r\n几段歌词共用前面的旋律时，可以用特殊文字在这几段歌词的左侧添加大括号。"},
    {"DropdownMenu_Lyric_Delete",
     "删除歌词：\r\n在扩展模式下让歌词高亮，按 Delete 删除这一个字；删除整段歌词请在整段歌词的修改窗口中清空。"},
    {"DropdownMenu_Lyric_SetupFont",
     "设置歌词字体：\r\n在菜单“编辑-->设置文本字体…”当中修改歌词的字体和大小。"},
    {"DropdownMenu_Lyric_CopyPaste",
     "复制粘贴歌词：\r\n在标准模式下复制音符时可以连同歌词一起复制；粘贴时歌词跟随音符。"},
    {"DropdownMenu_Lyric_Help",
     "歌词：\r\n添加歌词段落 F8，合并歌词 Ctrl+Shift+F8，分解歌词 Shift+F8，锁定歌词 Alt+F8。"},

    // Texts.
    {"DropdownMenu_Text_EditText",
     "修改或者删除标准文字：\r\n双击标准文字打开修改窗口；把光标放在文字后面按 Backspace 删除。"},
    {"DropdownMenu_Text_EditAttachText",
     "移动修改删除特殊文字：\r\n在扩展模式下点击特殊文字使之高亮，用方向键移动，按 Delete 删除，双击修改。"},
    {"DropdownMenu_Text_AddMemo",
     "添加文本框：\r\n切换到页面模式，在页面上添加文本框；文本框不随音符移动。"},
    {"DropdownMenu_Text_EditMemo",
     "移动修改删除文本框：\r\n在页面模式下点击文本框使之高亮，用方向键移动，按 Delete 删除，双击修改。"},
    {"DropdownMenu_Text_Help",
     "文字：\r\n标准文字(F5)占据乐谱中的位置；特殊文字(Alt+F5)附着在音符上，不影响排版。"},

    // Temporary voices.
    {"DropdownMenu_AttachBranch_FromSel_ByDragging",
     "添加临时声部-拖动选区：\r\n选中几个音符，按住鼠标把选区拖到另一个音符上，就在那里添加了内容相同的临时声部。"},
    {"DropdownMenu_AttachBranch_Edit",
     "移动、修改、删除临时声部：\r\n在扩展模式下点击临时声部使之高亮，用方向键移动，按 Delete 删除，双击修改。"},
    {"DropdownMenu_AttachBranch_AdjustInternalGap",
     "调整内部间距：\r\n在扩展模式下让临时声部高亮，按住 Ctrl 键用左右方向键调整它内部音符之间的距离。"},
    {"DropdownMenu_AttachBranch_Transpose",
     "整体调整音高：\r\n在扩展模式下让临时声部高亮，双击打开它的代码，修改后确定。"},
    {"DropdownMenu_AttachBranch_ConvertToMelodyOfSecondVerse",
     "第二段旋律略有不同：\r\n把第二段不同的旋律做成临时声部，放在第二段歌词的位置上。"},
    {"DropdownMenu_AttachBranch_ToggleAutoAlign",
     "自动对齐对声部：\r\n临时声部的音符可以与下方主声部的音符自动对齐，也可以按自己的间距排列。"},
    {"DropdownMenu_AttachBranch_ToggleSubStyle",
     "调整音符大小：\r\n临时声部的音符可以用小号字体显示，也可以与主声部同样大小。"},
    {"DropdownMenu_AttachBranch_Check",
     "检查纠错：\r\n在扩展模式下让临时声部高亮，检查它的时值是否与所在位置一致，并修正发现的问题。"},
    {"DropdownMenu_AttachBranch_CopyToInternalClipboard",
     "复制内容：\r\n在扩展模式下让临时声部高亮，把它的音符复制下来，再到标准模式下粘贴。"},
    {"DropdownMenu_AttachBranch_Help",
     "临时声部：\r\n临时声部是附着在主声部上方的一小段音符，用于局部的二声部、乐器提示等。"},

    // Dynamic scores.
    {"DropdownMenu_DongTaiPu_WhatIsDongTaiPu",
     "什么是动态谱：\r\n播放乐谱时，指示条随音乐移动，把屏幕录成视频，就得到了动态谱。"},
    {"DropdownMenu_DongTaiPu_HowToMakeDongTaiPu",
     "怎样做动态谱：\r\n先打好乐谱，再添加伴奏或者使用软件自己的播放，然后边播放边录屏，最后做视频后期处理。"},
    {"DropdownMenu_DongTaiPu_HowToRecordMp3Mp4",
     "怎样录音录屏：\r\n在播放窗口中打开录屏开关，播放时就同时录下屏幕和声音。"},
    {"DropdownMenu_DongTaiPu_HowToMakeMp3Mp4",
     "怎样生成Mp3和Mp4：\r\n录屏结束后，录下的视频存放在录音录屏文件夹中；需要 Mp3 时可以从视频中提取声音。"},
    {"DropdownMenu_DongTaiPu_HowToAdjustRecordScreenArea",
     "怎样调整录屏区域：\r\n用“调整录屏区域…”使窗口和乐谱的大小正好适合要录的视频尺寸。"},
    {"DropdownMenu_DongTaiPu_HowToSetupRecordScreenOptions",
     "怎样设置录屏参数：\r\n在播放窗口的录屏选项中设置视频的尺寸、帧率和清晰度。"},
    {"DropdownMenu_DongTaiPu_HowToAddMp3",
     "怎样添加Mp3伴奏：\r\n在播放窗口的更多命令中选择“添加mp3伴奏”，选择伴奏文件。"},
    {"DropdownMenu_DongTaiPu_HowToSynchMp3",
     "怎样Mp3同步播放：\r\n添加伴奏后，用“添加同步点(测速分析)…”标出每小节的时刻，播放时指示条就会跟随伴奏。"},
    {"DropdownMenu_DongTaiPu_HowToProcessVideo",
     "怎样视频后期处理：\r\n用“视频处理…”给录好的视频加片头、边框、水印，或者压缩和调整尺寸。"},
    {"DropdownMenu_DongTaiPu_HowTo16to9",
     "怎样手机竖屏：\r\n套用手机竖屏模板，使页面变成竖长的形状，录出的视频适合在手机上竖着观看。"},
    {"DropdownMenu_DongTaiPu_HowToConvertToSingleLine",
     "怎样单行乐谱：\r\n在排版模式下把整首乐谱压缩到单行，播放时乐谱横向滚动。"},
    {"DropdownMenu_DongTaiPu_HowToHDR",
     "怎样录屏清晰：\r\n录屏前把显示比例调大，让乐谱占满录屏区域，并在录屏参数中选择较高的清晰度。"},

    // The repeat button.
    {"DropdownMenu_LastOperation_S_Help",
     "重复操作按钮：\r\n在本菜单中选择一个命令后，它就成为按钮的命令：以后点击按钮(或者按 Ctrl+/)就会重复这个命令。"},
};

const QHash<QString, QString>& HelpTexts()
{
    static const QHash<QString, QString> texts = []()
    {
        QHash<QString, QString> t;
        for (const THelpText& item : cHelpTexts)
            t.insert(QString::fromUtf8(item.Item), QString::fromUtf8(item.Text));
        return t;
    }();
    return texts;
}

// The drop-down menu an item of the table sits in (its sub-menus climbed); empty for a name
// the table does not hold.
QString MenuOfItem(const QString& AItemName)
{
    const std::span<const TrecZvk4MenuItemDef> rows = MenuTable_DropdownMenus_Standard();
    QString name = AItemName;
    for (int depth = 0; depth < 8; ++depth)
    {
        const auto row = std::find_if(rows.begin(), rows.end(),
                                      [&name](const TrecZvk4MenuItemDef& R) { return name == QString::fromUtf8(R.Name); });
        if (row == rows.end())
            return depth == 0 ? QString() : name;
        name = QString::fromUtf8(row->Parent);
    }
    return QString();
}

bool AskYesNo(const QString& AText, const QString& ATitle)
{
    return TFormZvk4Main::YesNoHook ? TFormZvk4Main::YesNoHook(AText, ATitle)
                                    : TQXMyUtilsWindows::MyYesNoBox(AText, ATitle);
}

// The item's help text when the item is one of AMenu's.
bool ShowHelpOfMenu(const char* AMenu, const QString& AItemName)
{
    const QString text = HelpTexts().value(AItemName);
    if (text.isEmpty() || MenuOfItem(AItemName) != QLatin1String(AMenu))
        return false;
    TFormZvk4Main::ShowMessage(text);
    return true;
}

} // namespace

QString TFormZvk4Main::DropdownMenus_Standard_HelpText(const QString& AItemName)
{
    return HelpTexts().value(AItemName);
}

QString TFormZvk4Main::DongTaiPuExamplesFolder()
{
    return GetDataRootFolder() + QStringLiteral("demo/mp3mp4/");
}

bool TFormZvk4Main::mnuNoteButtonOctaveShiftClick(int ATag)
{
    if (ATag == 5)
    {
        ShowMessage(HelpTexts().value(QStringLiteral("DropdownMenu_OctaveShift_Remark")));
        return true;
    }
    if (ATag < -2 || ATag > 2)
        return false;
    TrecZvk4KeyCommand command;
    command.Name = QStringLiteral("SetNoteButtonOctaveShift");
    command.Args = {QString::number(ATag)};
    return RunKeyCommand(command);
}

bool TFormZvk4Main::DropdownMenu_NotesClick(const QString& AItemName)
{
    if (AItemName == QLatin1String("DropdownMenu_Notes_DrumFont"))
    {
        const QString text = QStringLiteral("锣鼓经的字符在菜单“工具-->选项”的锣鼓经设置当中修改。\r\n\r\n"
                                            "是否现在就调用“设置锣鼓经”？");
        return AskYesNo(text, QStringLiteral("询问")) && Operation_EditOptions_DrumPitchChar();
    }
    return ShowHelpOfMenu("DropdownMenu_Notes", AItemName);
}

bool TFormZvk4Main::DropdownMenu_GraceAndChordClick(const QString& AItemName)
{
    return ShowHelpOfMenu("DropdownMenu_GraceAndChord", AItemName);
}

bool TFormZvk4Main::DropdownMenu_ArcAndFangiZiClick(const QString& AItemName)
{
    return ShowHelpOfMenu("DropdownMenu_ArcAndFangiZi", AItemName);
}

bool TFormZvk4Main::DropdownMenu_LyricClick(const QString& AItemName)
{
    return ShowHelpOfMenu("DropdownMenu_Lyric", AItemName);
}

bool TFormZvk4Main::DropdownMenu_TextClick(const QString& AItemName)
{
    if (AItemName == QLatin1String("DropdownMenu_Text_Font"))
        return AskYesNo(QStringLiteral("此功能位于菜单“编辑-->设置文本字体…”当中. 是否现在就调用？"), QStringLiteral("询问")) &&
               Operation_EditTextFonts(0);
    return ShowHelpOfMenu("DropdownMenu_Text", AItemName);
}

bool TFormZvk4Main::DropdownMenu_AttachBranchClick(const QString& AItemName)
{
    return ShowHelpOfMenu("DropdownMenu_AttachBranch", AItemName);
}

bool TFormZvk4Main::DropdownMenu_DongTaiPuClick(const QString& AItemName)
{
    if (AItemName == QLatin1String("DropdownMenu_DongTaiPu_Exsamples_Local"))
    {
        const QString folder = QDir::toNativeSeparators(DongTaiPuExamplesFolder());
        const QString text = QStringLiteral("即将打开软件自带的动态谱示范文件夹。 是否打开？\r\n\r\n该文件夹是：%1\r\n\r\n"
                                            "注：如果安全软件询问是否允许打开文件夹，请选择允许。")
                                 .arg(folder);
        if (!AskYesNo(text, QStringLiteral("询问")))
            return false;
        if (!QDir(DongTaiPuExamplesFolder()).exists())
        {
            ShowMessage(QStringLiteral("文件夹不存在：\r\n") + folder);
            return false;
        }
        return TQXMyUtilsWindows::OpenExeplorerAndSelectFolder(DongTaiPuExamplesFolder(), false);
    }
    if (AItemName == QLatin1String("DropdownMenu_DongTaiPu_Exsamples_URL"))
    {
        const QString address = WebAddresses_Get(DongTaiPuExamplesAddressKey());
        if (address.isEmpty())
        {
            ShowMessage(QStringLiteral("还没有设置动态谱范例的网址。\r\n\r\n可以在数据文件夹的“%1”当中写上一行：\r\n%2=网址")
                            .arg(QDir::toNativeSeparators(WebAddresses_FileName()), DongTaiPuExamplesAddressKey()));
            return false;
        }
        if (TQXMyUtilsWindows::MyVisitURL(address, false))
            return true;
        ShowMessage(QStringLiteral("无法打开网址（只能打开 http 或 https 网址）：\r\n") + address);
        return false;
    }
    if (AItemName == QLatin1String("DropdownMenu_DongTaiPu_OpenMp3Mp4Folder"))
    {
        const QString folder = GetUserDocFolder_Mp3Mp4();
        return QDir(folder).exists() && TQXMyUtilsWindows::OpenExeplorerAndSelectFolder(folder, false);
    }
    return ShowHelpOfMenu("DropdownMenu_DongTaiPu", AItemName);
}

bool TFormZvk4Main::DropdownMenu_LastOperation_SClick(const QString& AItemName)
{
    return ShowHelpOfMenu("DropdownMenu_LastOperation_S", AItemName);
}
