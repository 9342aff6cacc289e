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

// A row of the constant help table. It holds bare pointers to string literals, so the table needs
// no QString construction at program start; HelpTexts converts the rows on first use.
struct THelpText
{
    // The component name of the menu item, and the key of the lookup. It has to equal the name in
    // the menu table letter for letter, otherwise ShowHelpOfMenu finds no menu for it.
    const char* Item;
    // The message as UTF-8 bytes with \r\n line ends; adjoining literals in a row are joined into
    // one text by the compiler.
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
     "添加歌词：\r\n"
     "\r\n"
     "鼠标操作：(标准模式或者扩展模式)，想从哪个音符开始添加歌词，就鼠标双击那个音符，就会弹出歌词对话框，里面输入歌词即可.\r\n"
     "\r\n"
     "快捷键操作：标准模式，光标定位到要开始添加歌词的音符的右侧，按F8键，将会弹出歌词对话框。\r\n"
     "  (如果是笔记本电脑，需要加按Fn，就是按成Fn+F8)."},
    {"DropdownMenu_Lyric_AddSecondVerse",
     "添加第2段歌词：\r\n"
     "\r\n"
     "添加第2段歌词的方法，跟添加第1段是一样的，都是双击音符(或者按F8键)。\r\n"
     "  在已经有了第1段歌词的情况下，再添加歌词，软件将会自动识别为第2段.\r\n"
     "\r\n"
     "注意：双击音符，是添加歌词；双击歌词，是修改歌词。"},
    {"DropdownMenu_Lyric_EditVerse",
     "修改歌词：\r\n"
     "\r\n"
     "标准模式(或者扩展模式)，双击任一歌词，弹出歌词对话框，里面可以修改删除歌词。\r\n"
     "\r\n"
     "在扩展模式，点击某个歌词，按Del键，可删除该歌词。"},
    {"DropdownMenu_Lyric_EditSingle",
     "通过修改单个歌词，可实现一音多字、歌词横线、男女前缀等.\r\n"
     "\r\n"
     "标准模式(或者扩展模式)：\r\n"
     "按住Shift鼠标双击相应的歌词，将会弹出单个歌词对话框。\r\n"
     "也可双击相应的歌词，弹出歌词对话框，里面可以修改。比如说，用英文大括号括起来就是一音多字.\r\n"
     "\r\n"
     "扩展模式，顶部工具栏当中有很多歌词处理的按钮。"},
    {"DropdownMenu_Lyric_HorzMove",
     "水平方向移动歌词，也就是调整歌词对位。有多种方法。\r\n"
     "\r\n"
     "标准模式，允许如下操作来移动歌词：\r\n"
     "1. 按下Alt鼠标双击歌词，可将歌词向右移动。\r\n"
     "2. 按下Alt和Shift鼠标双击歌词，可将歌词向左移动。\r\n"
     "3. 按下Ctrl鼠标双击歌词，可将该歌词的后续歌词(在同一段落内部)自动对位。\r\n"
     "4. 按下Ctrl+Shift鼠标双击歌词，可将该歌词与其左侧的歌词(在同一段落内部)合并，从而实现一音多字.\r\n"
     "\r\n"
     "\r\n"
     "扩展模式，允许如下操作来移动歌词：:\r\n"
     "1. 鼠标拖动歌词(左右移动歌词，也可跨行)。这是最直观的方法。\r\n"
     "2. 顶部工具栏当中有“歌词左移/歌词右移/后续对位”按钮。\r\n"
     "3. 按空格键或者Ctrl+Right可将高亮歌词右移；按Backspace键或者Ctrl+Left可将高亮歌词左移。\r\n"
     "4. 按下Shift向左拖动歌词到前一个歌词,将进行歌词合并实现一音多字(还自动添加了歌词横线).\r\n"
     "\r\n"
     "注意：\r\n"
     "1. 段首歌词有灰色的底纹(在辅助信息开启的情况下)。\r\n"
     "2. 移动或者拖动段首歌词将会把整个段落一起移动。\r\n"
     "3. 移动或者拖动段首歌词时，左右方向不受限制。\r\n"
     "4. 移动或者拖动非段首歌词时，向右总是允许，但只有左侧歌词一字多音时才允许向左。"},
    {"DropdownMenu_Lyric_VertMove",
     "垂直方向移动歌词，有多种方法：\r\n"
     "\r\n"
     "1. (标准模式或者扩展模式)双击某个歌词，\r\n"
     "    里面勾选“锁定垂直定位”，并设定数值。\r\n"
     "    该方法将会把整个歌词段落全都移动位置(跨行移动)。\r\n"
     "\r\n"
     "2. 扩展模式，点击某个歌词，令其高亮，然后按Ctrl+上下方向键。\r\n"
     "\r\n"
     "3. 扩展模式，点击某个歌词，令其高亮，然后点击顶部工具栏当中的“歌词上移”和“歌词下移”按钮。\r\n"
     "\r\n"
     "4. 扩展模式，按住Ctrl键再鼠标上下拖动某个歌词。\r\n"
     "\r\n"
     "第2种和第3种方法，将会把本行并且本段的所有歌词移动位置；\r\n"
     "第4种方法，将会把本行并且本段并且右侧所有歌词移动位置。\r\n"
     "都涉及到歌词段落的分解。加按Shift则是细调。"},
    {"DropdownMenu_Lyric_ReformatLyricVerseFromPos",
     "后续自动对位功能非常有用：\r\n"
     "\r\n"
     "1. 标准模式，按住Ctrl双击任一歌词，将会从该歌词处后续自动对位.\r\n"
     "\r\n"
     "2. 扩展模式，点击任一歌词，再点击界面顶部的“后续对位”按钮，或者按快捷键F4，将会从该歌词处后续自动对位."},
    {"DropdownMenu_Lyric_YiYinDuoZi",
     "一音多字、歌词横线、男女前缀等均通过“修改单个歌词”操作来实现.\r\n"
     "\r\n"
     "参见“修改单个歌词”."},
    {"DropdownMenu_Lyric_YiZiDuoYin",
     "一字多音时，可能需要移动后续的歌词. 参见“移动歌词”.\r\n"
     "\r\n"
     "注意：通常情况下，先录入好音符和弧线，再录入歌词时，将会自动实现一字多音."},
    {"DropdownMenu_Lyric_VerseNumber",
     "双击歌词段落内的任一歌词，弹出“修改歌词”对话框, 勾选其中的“显示段号”.\r\n"
     "\r\n"
     "还可以使用歌词前缀：按住Shift双击段首歌词；或者扩展模式点击段首歌词按Q键。\r\n"
     "\r\n"
     "还可以使用特殊文字模拟段号，方法是按Ctrl+T。此法更加灵活。"},
    {"DropdownMenu_Lyric_Prefix",
     "怎样输入男女等歌词前缀：\r\n"
     "\r\n"
     "(1) 按住Shift鼠标双击相应的歌词，弹出单个歌词对话框，在其中可以输入男女等前缀。\r\n"
     "\r\n"
     "(2) 扩展模式，点击某个歌词，按Q键，将会弹出歌词前缀菜单."},
    {"DropdownMenu_Lyric_DaKuoHao",
     "怎样添加歌词大括号：\r\n"
     "\r\n"
     "1. 扩展模式，点击某个歌词，按Ctrl+E，将会添加大括号。如果按Ctrl+Shift+E，则是添加另一个方向的大括号。\r\n"
     "\r\n"
     "2. 扩展模式，点击某个音符，按Ctrl+E，将会弹出连谱号对话框。\r\n"
     "\r\n"
     "大括号在添加后，可以双击修改，包括调整长短。"},
    {"DropdownMenu_Lyric_Delete",
     "欲删除歌词，可以如下操作：\r\n"
     "1. 双击任一歌词，弹出歌词对话框，点击其中的“删除”按钮. 此法删除整个歌词段落.\r\n"
     "2. 双击任一歌词，弹出歌词对话框，在歌词编辑框当中修改和删除个别歌词.\r\n"
     "3. 扩展模式，点击高亮某个歌词, 按Delete键. 此法删除高亮的单个歌词.\r\n"
     "4. 欲删除全部歌词，标准模式右键菜单当中有个“清理-->清除全部歌词”."},
    {"DropdownMenu_Lyric_CopyPaste",
     "可以从网页或者Word等处复制粘贴歌词到本软件当中：\r\n"
     "\r\n"
     "1. 先复制。在网页或者Word等程序当中选中要复制的歌词，按Ctrl+C(或者选择右键菜单“复制”).\r\n"
     "\r\n"
     "2. 再粘贴。在本软件当中，(标准模式下)定位好光标按F8(或者双击音符)，弹出“添加歌词段落”对话框，按F4(或者点击“处理歌词”按钮并选择相应的功能).\r\n"
     "\r\n"
     "另：双击任一歌词，弹出“修改歌词段落”对话框，在其中按F9就可以复制本段歌词，然后可供粘贴。"},
    {"DropdownMenu_Lyric_Help",
     "详见帮助菜单当中的图文教程：怎样打歌谱。"},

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

// Gives the help texts by item name. Looking up a name with value() yields an empty string when
// there is no text, which the callers use as their test.
const QHash<QString, QString>& HelpTexts()
{
    // Filled on the first call and kept from then on, so the whole table is decoded once and later
    // clicks only look up. The returned reference stays valid for the rest of the program.
    static const QHash<QString, QString> texts = []()
    {
        QHash<QString, QString> t;
        // Names should be unique: insert replaces an existing entry, so of two rows with one name
        // the later would win.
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
    // Each step looks for the row of the current name and goes on with its Parent. The climb ends
    // at a name without a row of its own, and that name is the menu. An item in a sub-menu of
    // DropdownMenu_Notes thus takes one step more than an item directly in it.
    const std::span<const TrecZvk4MenuItemDef> rows = MenuTable_DropdownMenus_Standard();
    QString name = AItemName;
    // The limit ends the climb if parents ever point at each other in a circle. It leaves room for
    // the item and six nested sub-menus; with a seventh the result is empty and the item shows no
    // help.
    for (int depth = 0; depth < 8; ++depth)
    {
        const auto row = std::find_if(rows.begin(), rows.end(),
                                      [&name](const TrecZvk4MenuItemDef& R) { return name == QString::fromUtf8(R.Name); });
        // At depth 0 the item itself has no row, so there is no menu to name. At a later depth the
        // missing row is the normal end.
        if (row == rows.end())
            return depth == 0 ? QString() : name;
        name = QString::fromUtf8(row->Parent);
    }
    return QString();
}

// A hook, when set, takes the place of the box, so the handlers below can run without a user.
// Their && makes a No end the click with false.
bool AskYesNo(const QString& AText, const QString& ATitle)
{
    return TFormZvk4Main::YesNoHook ? TFormZvk4Main::YesNoHook(AText, ATitle)
                                    : TQXMyUtilsWindows::MyYesNoBox(AText, ATitle);
}

// The item's help text when the item is one of AMenu's.
bool ShowHelpOfMenu(const char* AMenu, const QString& AItemName)
{
    // Both tests have to hold: the item has a text, and it sits in the menu whose handler was
    // called. A lyric item sent to the text menu's handler therefore shows nothing and returns
    // false. The text is tested first, which spares the climb through the menu table for items
    // without one.
    const QString text = HelpTexts().value(AItemName);
    if (text.isEmpty() || MenuOfItem(AItemName) != QLatin1String(AMenu))
        return false;
    TFormZvk4Main::ShowMessage(text);
    return true;
}

} // namespace

// Gives the text without asking which menu the item belongs to, unlike ShowHelpOfMenu, and without
// showing it. An unknown name gives an empty string.
QString TFormZvk4Main::DropdownMenus_Standard_HelpText(const QString& AItemName)
{
    return HelpTexts().value(AItemName);
}

QString TFormZvk4Main::DongTaiPuExamplesFolder()
{
    // The sub-path is appended as it stands, so the data root has to end with a slash.
    return GetDataRootFolder() + QStringLiteral("demo/mp3mp4/");
}

bool TFormZvk4Main::mnuNoteButtonOctaveShiftClick(int ATag)
{
    // Tag 5 is the remark item of this menu and has to be caught before the range test, which
    // would refuse it. Tags from -2 to 2 are octave shifts; 3, 4 and anything further out return
    // false.
    if (ATag == 5)
    {
        ShowMessage(HelpTexts().value(QStringLiteral("DropdownMenu_OctaveShift_Remark")));
        return true;
    }
    if (ATag < -2 || ATag > 2)
        return false;
    // The shift goes through RunKeyCommand by name, like a key press, and not by a direct call.
    // Arguments are texts there, so tag -1 travels as "-1".
    TrecZvk4KeyCommand command;
    command.Name = QStringLiteral("SetNoteButtonOctaveShift");
    command.Args = {QString::number(ATag)};
    return RunKeyCommand(command);
}

bool TFormZvk4Main::DropdownMenu_NotesClick(const QString& AItemName)
{
    // This item has a question in place of a help text, so it is handled before the lookup; there
    // it would find nothing and return false.
    if (AItemName == QLatin1String("DropdownMenu_Notes_DrumFont"))
    {
        const QString text = QStringLiteral("锣鼓经的字符在菜单“工具-->选项”的锣鼓经设置当中修改。\r\n\r\n"
                                            "是否现在就调用“设置锣鼓经”？");
        // The settings are opened only after a Yes; a No returns false just as a failed operation
        // does.
        return AskYesNo(text, QStringLiteral("询问")) && Operation_EditOptions_DrumPitchChar();
    }
    return ShowHelpOfMenu("DropdownMenu_Notes", AItemName);
}

bool TFormZvk4Main::DropdownMenu_GraceAndChordClick(const QString& AItemName)
{
    // Some items of this menu are spelt DropdownMenu_GranceAndChord_, so comparing name prefixes
    // would miss them. The menu is found through the parents in the menu table, and the spelling
    // matters only as the key.
    return ShowHelpOfMenu("DropdownMenu_GraceAndChord", AItemName);
}

bool TFormZvk4Main::DropdownMenu_ArcAndFangiZiClick(const QString& AItemName)
{
    // No item of this menu acts here; one without a help text returns false.
    return ShowHelpOfMenu("DropdownMenu_ArcAndFangiZi", AItemName);
}

// Tries three things in turn: the operations that need a Yes, the font question, and last the help
// text. An item that matches an earlier step never reaches a later one.
bool TFormZvk4Main::DropdownMenu_LyricClick(const QString& AItemName)
{
    // The items that ask before they act.
    struct TAskedAction
    {
        // Compared with the whole item name, so a row answers for exactly one menu item.
        const char* Item;
        // UTF-8 like the help texts, decoded only when the question is really asked.
        const char* Question;
        // An operation without arguments that returns whether it succeeded; only methods of this
        // shape fit into the table.
        bool (TFormZvk4Main::*Action)();
    };
    // A new item with a question needs just a row here, as long as its operation fits Action.
    static const TAskedAction cAsked[] = {
        {"DropdownMenu_Lyric_MergeAllVersesWithinSection",
         "即将合并所有歌词段落.\r\n\r\n如果有选区，就是仅仅针对选区操作。\r\n如果没有选区，就是针对整个文档操作。\r\n\r\n"
         "相应的快捷键是Ctrl+Shift+F8.\r\n\r\n是否继续？",
         &TFormZvk4Main::Operation_MergeAllLyricVerses},
        {"DropdownMenu_Lyric_BreakLyricVerse",
         "即将分解歌词。\r\n\r\n如果有选区，就是分解选区两端的歌词；\r\n如果没有选区，就是分解光标处的歌词。\r\n\r\n是否继续？",
         &TFormZvk4Main::Operation_BreakLyricVerse_SelectionOrCaret},
        {"DropdownMenu_Lyric_BreakLyricVerseEveryMeasure",
         "即将逐个小节分解歌词。\r\n\r\n如果有选区，就是仅仅针对选区操作。\r\n如果没有选区，就是针对整个文档操作。\r\n\r\n"
         "相应的快捷键是Alt+Shift+F8.\r\n\r\n是否继续？",
         &TFormZvk4Main::Operation_BreakLyricVerseEveryMeasure_SelectionOrCaret},
        {"DropdownMenu_Lyric_BreakLyricVerseEveryLine",
         "即将逐行分解歌词。\r\n\r\n如果有选区，就是仅仅针对选区进行分解。\r\n如果没有选区，就是针对整个文档进行分解。\r\n\r\n"
         "是否继续？",
         &TFormZvk4Main::Operation_BreakLyricVerseEveryLine_SelectionOrCaret},
    };
    // The first match returns whatever the answer is, so a No gives false and doesn't fall through
    // to the help lookup. The operation is called on this window through the member pointer.
    for (const TAskedAction& a : cAsked)
        if (AItemName == QLatin1String(a.Item))
            return AskYesNo(QString::fromUtf8(a.Question), QStringLiteral("询问")) && (this->*a.Action)();
    // Kept out of the table because Operation_EditTextFonts is called with an argument and so
    // doesn't fit Action.
    if (AItemName == QLatin1String("DropdownMenu_Lyric_SetupFont"))
    {
        const QString text = QStringLiteral("欲设置歌词的字体和大小，可以如下操作：\r\n"
                                            "\r\n"
                                            "1. 进入菜单\"编辑-->设置文本字体…\", 在其中进行设置. 这是最根本的方法.\r\n"
                                            "2. 利用工具栏按钮“字体大小”来调整歌词的大小.\r\n"
                                            "3. 按Ctrl+Shift+]增大歌词字体，按Ctrl+Shift+[减小歌词字体.\r\n"
                                            "\r\n"
                                            "是否现在就调用“设置文本字体”？ (快捷键为Ctrl+F5)");
        return AskYesNo(text, QStringLiteral("询问")) && Operation_EditTextFonts(0);
    }
    return ShowHelpOfMenu("DropdownMenu_Lyric", AItemName);
}

bool TFormZvk4Main::DropdownMenu_TextClick(const QString& AItemName)
{
    // Asks before it opens the same font settings as the lyric menu's font item, with the same
    // argument 0.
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
        // The form with native separators is for the messages only; the existence test and the
        // opening use the path as DongTaiPuExamplesFolder gives it.
        const QString folder = QDir::toNativeSeparators(DongTaiPuExamplesFolder());
        const QString text = QStringLiteral("即将打开软件自带的动态谱示范文件夹。 是否打开？\r\n\r\n该文件夹是：%1\r\n\r\n"
                                            "注：如果安全软件询问是否允许打开文件夹，请选择允许。")
                                 .arg(folder);
        // The question comes before the existence test, so a user who says No never sees the
        // message about a missing folder.
        if (!AskYesNo(text, QStringLiteral("询问")))
            return false;
        // Tested here so that a missing folder gets a message with its path and Explorer isn't
        // started on it.
        if (!QDir(DongTaiPuExamplesFolder()).exists())
        {
            ShowMessage(QStringLiteral("文件夹不存在：\r\n") + folder);
            return false;
        }
        return TQXMyUtilsWindows::OpenExeplorerAndSelectFolder(DongTaiPuExamplesFolder(), false);
    }
    if (AItemName == QLatin1String("DropdownMenu_DongTaiPu_Exsamples_URL"))
    {
        // The address comes from a settings file under a fixed key and not from the code, so it
        // may be absent. An empty one leads to a message that names the file and the line to add.
        const QString address = WebAddresses_Get(DongTaiPuExamplesAddressKey());
        if (address.isEmpty())
        {
            // Passing both values to one arg() call fills %1 and %2 in a single pass; with two
            // chained calls, a "%2" inside the path would itself be replaced.
            ShowMessage(QStringLiteral("还没有设置动态谱范例的网址。\r\n\r\n可以在数据文件夹的“%1”当中写上一行：\r\n%2=网址")
                            .arg(QDir::toNativeSeparators(WebAddresses_FileName()), DongTaiPuExamplesAddressKey()));
            return false;
        }
        // Only a failed visit goes on to the message, which repeats the address so the user can
        // see what was configured.
        if (TQXMyUtilsWindows::MyVisitURL(address, false))
            return true;
        ShowMessage(QStringLiteral("无法打开网址（只能打开 http 或 https 网址）：\r\n") + address);
        return false;
    }
    if (AItemName == QLatin1String("DropdownMenu_DongTaiPu_OpenMp3Mp4Folder"))
    {
        // This item neither asks nor explains: if the folder doesn't exist, the && stops before
        // Explorer is called and the click just returns false.
        const QString folder = GetUserDocFolder_Mp3Mp4();
        return QDir(folder).exists() && TQXMyUtilsWindows::OpenExeplorerAndSelectFolder(folder, false);
    }
    // Reached only by items that matched none of the three actions above; for them the menu is a
    // help menu like the others.
    return ShowHelpOfMenu("DropdownMenu_DongTaiPu", AItemName);
}

bool TFormZvk4Main::DropdownMenu_LastOperation_SClick(const QString& AItemName)
{
    // Among the help keys only DropdownMenu_LastOperation_S_Help is named after this menu. An item
    // without a text returns false here.
    return ShowHelpOfMenu("DropdownMenu_LastOperation_S", AItemName);
}
