/*
 * Supplies the message text, buttons, show mode and result of each operation hint, indexed by hint
 * type. HintDefaults holds the constant templates, and HintTable a changeable copy made on first
 * use with the details left empty. A caller first puts its detail in with OperationHint_Fill and
 * then reads the row with GetOperationHintData; the detail stays in the row until the next fill of
 * that type. The show modes that may be changed live in an array owned by the caller, which the
 * last two routines set up and alter.
 */
#include "foundation/ZvkOperationHints.h"

#include <QStringList>

namespace {

// The template of one hint. The fields stand in the order in which the rows of HintTable are
// initialised from them, so a change of order here has to be matched there.
struct THintDefault
{
    TZvk4OperationHintOption_ShowMode ShowMode;
    bool ModalResult;
    TZvk4OperationHintOption_Buttons Buttons;
    const char16_t* Text; // U+0001 marks where the caller's detail goes
};

// The position is the numeric value of TZvk4OperationHintType, so a new type needs its row at the
// same place. Too few rows would still compile and leave null texts at the end. The literals are
// closed right after \x01 and opened again because a hex escape takes in as many hex digits as
// follow: \x01 written directly before "2" would be read as \x012. The compiler joins the pieces
// again.
const THintDefault HintDefaults[OperationHintTypeCount] = {
    {ohosmAlways, true, ohobYesNo,
     u"发现本文档的健康体检结果不佳：\r\n\r\n\x01" u"\r\n\r\n提示：体检结果仅供参考。\r\n\r\n是否继续？\r\n\r\n建议选择“否”，然后打开健康体检面板(快捷键是Shift+F12)，查找修正问题，然后再导出。"},
    {ohosmAlways, true, ohobYesNo,
     u"发现“两端对齐”按钮处在松开状态，这意味着乐谱的右侧没有对齐到排版右边界。\r\n\r\n是否继续？\r\n\r\n注意：平常的编辑操作多数时候在“两端对齐”按钮松开状态下进行；\r\n在最终输出和打印时，通常需要“两端对齐”按钮按下。"},
    {ohosmForce, true, ohobYesNo,
     u"文档还未保存！强烈建议您保存文档之后再导出！\r\n\r\n是否继续？\r\n\r\n选择“是”将不保存文档继续后续的操作.\r\n选择“否”将会终止当前操作."},
    {ohosmAlways, true, ohobYesNo,
     u"此功能用于在本软件内部实现高清打印乐谱. 可以指定打印的范围(打印哪些页面).\r\n\r\n在某些电脑上面，此功能打印出来的效果可能会不太清晰(可能与打印驱动有关).\r\n一旦出现此种情况，建议导出成为pdf或者word或者中高分辨率图片之后在第三方软件当中打印.\r\n\r\n是否继续？"},
    {ohosmAlways, true, ohobYesNo,
     u"此功能用于将乐谱导出成为图像格式文件(png/gif/jpg等). 然后可以在其他电脑、平板、手机当中查看和打印.\r\n\r\n是否继续？"},
    {ohosmAlways, true, ohobYesNo,
     u"已经导出了如下的图像文件：\r\n\r\n\x01" u"\r\n\r\n(如果有多页乐谱，那么每页生成一个图像文件).\r\n\r\n把导出的文件传送到其他电脑、平板、手机当中，就可以查看和打印了.\r\n\r\n是否要打开导出的文件？\r\n\r\n注意：如果被360等安全软件报告有可疑操作，请选择允许操作。"},
    {ohosmAlways, true, ohobYesNo,
     u"此功能用于将乐谱导出成为高清矢量的pdf格式.\r\n\r\npdf格式是一种通用的文档格式，也是最推荐的一种导出格式.\r\n\r\n导出后，可以传送到其他电脑、平板、手机当中查看和打印.\r\n\r\n是否继续？"},
    {ohosmAlways, true, ohobYesNo,
     u"已经导出生成了如下的pdf文件：\r\n\r\n\x01" u"\r\n\r\n把导出的文件传送到其他电脑、平板、手机当中，就可以查看和打印了.\r\n\r\n是否要打开导出的文件？\r\n\r\n注意：如果被360等安全软件报告有可疑操作，请选择允许操作。"},
    {ohosmAlways, true, ohobYesNo,
     u"此功能用于将乐谱导出为Word文档，然后可以在word当中进一步编辑排版。可以用于论文、课件、教材的编写。\r\n此功能要求此电脑当中安装有Word. 注意：WPS不算Word.\r\n\r\n导出到Word文档之后，是个矢量高清的图片。如果出现了不清晰的情况，仅仅是表面现象(跟显示设置有关)，放大或者打印出来依然是清晰的.\r\n\r\n导出后，如果发现需要修改，应当回到简谱软件当中修改再重新导出.\r\n\r\n\r\n是否继续？"},
    {ohosmAlways, true, ohobYesNo,
     u"已经将乐谱成功导出为如下的Word文档：\r\n\r\n\x01" u"\r\n\r\n把导出的文件传送到其他电脑、平板、手机当中，就可以查看和打印了.\r\n\r\n是否要打开导出的文件？\r\n\r\n注意：如果被360等安全软件报告有可疑操作，请选择允许操作。"},
    {ohosmAlways, true, ohobYesNo,
     u"此功能用于将乐谱复制粘贴到Word/Wps/PPT/Excel/AI/ID当中. 粘贴过去之后是高清矢量的EMF图片.\r\n\r\n默认的复制对象是光标所在的页.\r\n如果有选区(或者框选)，那么复制对象就是选区(或者框选)内部的音符及其附属的符号.\r\n\r\n如果粘贴后发现有模糊等问题，可以修改选项再重新复制：\r\n工具菜单->选项->播放导出->Emf选项->Emf类型，选择“EmfPlus”.\r\n\r\n是否继续？"},
    {ohosmAlways, true, ohobOK,
     u"复制成功！\r\n现在，您可以在Word/PPT/WPS等软件当中右键粘贴.\r\n\r\n注意：如果发现粘贴后模糊，可以调整参数后再复制：\r\n工具菜单->选项->播放导出->Emf选项->Emf类型."},
    {ohosmAlways, true, ohobYesNo,
     u"此功能用于将乐谱导出成为MIDI格式的文件，然后可以在其他音乐软件或者乐谱软件当中打开、编辑和播放.\r\n\r\n每个声部导出成为一个音轨(track).\r\n每个声部的音色可以在“播放”窗口当中单独设定.\r\n\r\n可以仅仅导出一个声部(播放窗口->选项按钮，里面设置独奏声部).\r\n\r\n是否继续？"},
    {ohosmAlways, true, ohobYesNo,
     u"已经导出生成了如下的midi音频文件：\r\n\r\n\x01" u"\r\n\r\n是否要打开上述文件？\r\n\r\n注意：如果被360等安全软件报告有可疑操作，请选择允许操作。"},
    {ohosmAlways, true, ohobOK,
     u"发现您刚刚输入了字符\"\x01" u"\"。您想做什么？\r\n----------------------------------------\r\n\r\n(1) 如果想输入旋律音符，请关闭汉字输入法（切换到英文状态）.\r\n\r\n(2) 如果想输入歌词，请先输入旋律，然后定位好光标按F8，或者鼠标双击音符.\r\n\r\n(3) 如果想在光标右侧插入文字，比如“此处省略8小节”，请按F5.\r\n\r\n(4) 如果想输入标题，请按F11.\r\n\r\n(5) 如果想输入位于音符上方(或下方)的文字，比如“稍快”，请按Ctrl+T.\r\n"},
    {ohosmAlways, true, ohobYesNo,
     u"在此处插入回车将会把一个小节从中间断开。\r\n\r\n是否继续？"},
    {ohosmAlways, true, ohobOK,
     u"声部一变二操作成功！\r\n（隐藏选区音符，然后添加上下两个临时声部）\r\n\r\n接下来，应当双击某个临时声部，进行相应的修改.\r\n\r\n注意1：临时声部可以在扩展模式下移动和删除.\r\n注意2：这两个临时声部均“自动对齐主声部”并且占位.\r\n注意3：如果想实现正确的播放，需要正确设定其通道模式。"},
    {ohosmAlways, true, ohobYesNo,
     u"准备将选中的多声部还原为单声部. 此操作将会：\r\n---------------------------------\r\n(1) 删除所有的(多声部用途)连谱号、声部名称、贯通小节线;\r\n(2) 取消所有段落的缩进;\r\n(3) 将所有音符、小节线等基本符号解锁(恢复自动排版);\r\n(4) 不会删除其他符号;\r\n(5) 注意：此操作是专门针对选区操作的.\r\n\r\n是否继续？"},
    {ohosmAlways, true, ohobOK,
     u"特殊标题已经添加成功.\r\n\r\n接下来，可以在页面模式下用鼠标拖动到合适的位置。\r\n并且，还可以标准模式下敲几次回车，令光标下移，就可以继续录入乐谱了。\r\n\r\n特殊标题可以双击进行修改删除。"},
    {ohosmAlways, true, ohobYesNo,
     u"此操作将会根据第一段歌词与音符之间的对应关系来添加必要的弧线(连线). 简称“一键反加弧线”.\r\n\r\n注意：此操作是针对整个文档进行的.\r\n\r\n注意：此操作不会删除已有的弧线.\r\n\r\n是否继续？"},
    {ohosmAlways, true, ohobYesNo,
     u"即将以ABC代码的方法来直接添加临时声部.\r\n\r\n在即将弹出的对话框当中，有个“示范填写”和“帮助”按钮将是您的得力助手！\r\n\r\n也可随时点击“在线编辑”按钮，转入常规方式.\r\n\r\n是否继续？"},
    {ohosmAlways, true, ohobOK,
     u"您刚刚添加了一个半边房子，其“自动对齐行边界”属性已被勾选. 这意味着它的末端将永远对齐排版边界.\r\n\r\n如果想修改这个房子的长度，应当双击这个房子，取消“自动对齐行边界”的勾选，然后就可以使用鼠标拖动其两端来调整长度了."},
    {ohosmAlways, true, ohobOK,
     u"已经进入行锁定模式。\r\n\r\n在行锁定模式下：\r\n\r\n(1) 调整音符间隔时，将只会影响到光标右侧音符的位置，其他所有符号的位置，包括本小节小节线的位置都不会改变。\r\n\r\n(2) 调整小节宽度时，将只会影响到本小节和下一个小节的宽度，从而影响到本小节小节线的位置，而其他小节小节线的位置不会改变\r\n\r\n(3)调整增时线间隔时，将只会影响到某一条增时线的位置，其他增时线的位置不会改变。\r\n\r\n(4) 注意：在行锁定模式下，无论“两端对齐”按钮松开或者按下时都可操作。\r\n\r\n如果您不是很清楚行锁定模式的含义，建议再按此按钮退出此模式。"},
    {ohosmAlways, true, ohobOK,
     u"添加歌词段落时必须注意光标位置！\r\n\r\n要想从哪个音符开始添加歌词，就把光标定位到那个音符的右侧(注意不是音符下方)，然后按F8.\r\n\r\n要添加歌词段落，也可直接双击要添加歌词的音符.\r\n\r\n先录入旋律音符，然后再添加歌词。"},
    {ohosmAlways, true, ohobYesNo,
     u"添加歌词的要点：\r\n\r\n(1) 歌词附属于旋律(音符). 必须先录入旋律(音符)之后才能录入歌词。\r\n\r\n(2) 要想从哪个音符开始添加歌词，就把光标定位到那个音符的右侧(注意：不是下方，是右侧！)再按F8。也可以鼠标双击那个音符。\r\n\r\n(3) 建议先把旋律录入完毕再添加歌词，因为可以每次录入一整段歌词，尽量不要每次只录入一行或者一句.\r\n\r\n(4) 歌词添加之后将会自动对位，如果位置不合适，也可以方便的调整(比如可以在扩展模式下鼠标拖动歌词位置).\r\n\r\n(5) 第2段歌词的添加方法跟第1段完全相同，软件自动识别第几段歌词.\r\n\r\n(6) 双击已经添加的任一歌词，将会弹出“编辑歌词“对话框，进行修改和删除.\r\n\r\n是否继续？"},
    {ohosmAlways, true, ohobYesNo,
     u"即将从休止符开始添加歌词段落.\r\n\r\n警告：一般情况下不应当这样. 建议重新定位光标到普通音符的右侧，再开始添加歌词段落.\r\n\r\n是否继续？"},
    {ohosmAlways, true, ohobYesNo,
     u"“粘贴为临时声部”的操作步骤：\r\n\r\n(1) 在合适的地方(比如说文档末尾)，按照正常的方法录入临时声部的音符。\r\n\r\n(2) 选中这些音符，按Ctrl+C复制(也可Ctrl+X剪切)。\r\n\r\n(3) 将光标定位到需要添加临时声部的音符的右侧，点击“粘贴为临时声部”命令，或者按相应的快捷键Ctrl+F11。\r\n\r\n是否继续？"},
    {ohosmAlways, true, ohobYesNo,
     u"“转换选区为临时声部”的操作步骤：\r\n\r\n(1) 在合适的地方(比如说文档末尾)，按照正常的方法录入临时声部的音符。\r\n\r\n(2) 选中这些音符，点击“转换选区为临时声部”，或者按相应的快捷键Alt+F11。\r\n\r\n是否继续？"},
    {ohosmAlways, false, ohobYesNo,
     u"发现填写内容不够规范！\r\n\r\n\x01" u"\r\n不规范的填写一方面可能会导致谱面效果不规范，另一方面也会导致播放效果有误.\r\n\r\n是否自动更正?"},
    {ohosmAlways, true, ohobYesNo,
     u"警告：附属符号拖离关联符号太远！是否继续？\r\n\r\n通常，如果想长距离移动某个符号，应当尽量采取剪切粘贴的办法.\r\n\r\n附属符号拖离关联符号太远，其副作用是容易在重新分行分页等过程当中出现排版错位."},
    {ohosmForce, true, ohobOK,
     u"操作完成. 提取的是第\x01" u"声部.\r\n\r\n下一步将会改名另存此文档.\r\n\r\n注意：务必改名另存！否则可能会造成总谱文件被覆盖丢失！"},
    {ohosmAlways, false, ohobYesNo,
     u"发现自从上次文件修改之后，已经有较长时间没有保存过了.\r\n\r\n建议您养成随手保存的习惯. \r\n\r\n保存文件的快捷键是Ctrl+S，工具栏当中也有个大大的“保存”按钮.\r\n\r\n是否现在就进行保存操作？"},
    {ohosmOnce, true, ohobOK,
     u"发现本文档页数过多！页数太多的副作用是导致编辑效率降低.\r\n\r\n建议每个文档不要超过10页. 可将长篇乐谱分解成若干小文档，分别导出之后在Word或者pdf软件当中合并.\r\n\r\n注意：这仅仅是个警告，并不影响后续操作。点击确定之后，操作将会继续进行。甚至，可以做到50页或者更多。"},
    {ohosmAlways, true, ohobOK,
     u"即将开始播放，并同时进行录屏(同时也录音).\r\n\r\n播放停止后，稍等片刻，将会自动生成mp4文件.\r\n\r\n可随时主动停止播放(按ESC键，或者点击停止按钮)."},
    {ohosmForce, true, ohobYesNo,
     u"已经成功生成如下文件：\r\n\x01" u"\r\n\r\n如果视频文件大于每分钟3MB，建议进行压缩(可能会略微损失画质)。\r\n\r\n是否要对该视频文件进行压缩？\r\n\r\n注意：如果被360等安全软件报告有可疑操作，请选择允许操作。"},
    {ohosmForce, true, ohobYesNo,
     u"\x01" u"\r\n\r\n是否要在资源管理器当中打开上述文件？\r\n\r\n注1：如果被360等安全软件报告有可疑操作，请选择允许操作。\r\n\r\n注2：在“文件菜单-->导出-->视频处理”当中，可以对上述文件进行后期处理，比如添加边框，添加封面、调整尺寸、压缩减肥等等。当然，也可以使用第三方的视频编辑软件进行后期处理。"},
    {ohosmForce, true, ohobYesNo,
     u"已经成功生成如下有声谱视频文件：\r\n\x01" u"\r\n\r\n是否要在资源管理器当中打开上述文件？\r\n\r\n注意：如果被360等安全软件报告有可疑操作，请选择允许操作。"},
    {ohosmForce, true, ohobYesNo,
     u"已经成功生成如下伴奏合成视频文件：\r\n\x01" u"\r\n\r\n是否要在资源管理器当中打开上述文件？\r\n\r\n注意：如果被360等安全软件报告有可疑操作，请选择允许操作。"},
    {ohosmForce, true, ohobOK,
     u"您正在试图修改“重复”参数到一个不为1的数值！\r\n\r\n此参数绝大多数时候都应当等于1。其余数值仅用于特殊场合！\r\n如果您不十分清楚此参数的含义，应放弃修改."},
    {ohosmAlways, false, ohobYesNo,
     u"发现您在播放期间调整过播放速率. 是否想将播放结束时的速度(BPM=\x01" u")自动设置为本曲的初始播放速度？\r\n\r\n如果选择“是”，那么以后播放时将不再需要调整播放速率.\r\n\r\n另：建议给每首曲谱手动设置播放速度。方法是在标题的速度表情当中，写入“{J=120}”之类."},
    {ohosmAlways, true, ohobOK,
     u"\x01" u""},
    {ohosmAlways, true, ohobYesNo,
     u"已经批量导出完成。\r\n\r\n是否要在资源管理器当中打开导出文件夹？\r\n\r\n注意：如果被360等安全软件报告有可疑操作，请选择允许操作。"},
    {ohosmForce, true, ohobYesNo,
     u"已经导入MIDI生成了各个声部的分谱。\r\n\r\n是否要将各个分谱合成总谱？"},
    {ohosmAlways, true, ohobOK,
     u"发现该文档没有设定初始速度，将会按照每分钟120拍的速度来播放。 \r\n\r\n设定初始速度的最常用的方法，就是在标题的速度表情当中进行设定。格式为\"{J=80}欢快地\"之类。\r\n\r\n当然，还可以给乐谱的第一个音符添加变速记号(快捷键是Ctrl+J)来设定初始速度。必要时可以隐藏该变速记号。\r\n\r\n注1：播放开始后，还可以调整播放速率。\r\n\r\n注2：在乐谱的任何地方，均可使用Ctrl+J来变速。"},
    {ohosmForce, true, ohobOK,
     u"此功能可以将简谱图片识别生成zvkabc文件，然后可以用本软件打开后修改、播放、导出、保存。\r\n\r\n受技术限制，此功能对图片质量有一定要求，并且只能识别出乐谱的基础部分。识别导入后还需修改补充。\r\n\r\n其实，本软件用电脑键盘就可以实现非常快捷的录入，不要过于依赖图片识别。\r\n\r\n此功能由第三方提供。相关事宜可联系网页当中的QQ号码。\r\n\r\n"},
    {ohosmForce, true, ohobYesNo,
     u"已经成功生成如下文件：\r\n\r\n\x01" u"\r\n\r\n是否要在资源管理器当中打开上述文件？\r\n\r\n注意：如果被360等安全软件报告有可疑操作，请选择允许操作。"},
    {ohosmAlways, true, ohobOK,
     u"发现您按下了多媒体键(调整音量、静音等).\r\n\r\n通常，笔记本电脑，按包含F1到F12的快捷键的时候，应当加按Fn.\r\n\r\n比如说，需要F2的时候，应当如下操作：按下Fn不放，再按下F2，最后松开F2和Fn."},
    {ohosmAlways, true, ohobOK,
     u"注意：该操作(局部修改音符)隐藏了主声部，并且添加临时声部覆盖了主声部。\r\n\r\n后续想要修改主声部的话，应当再次局部修改音符，点击对话框右侧的“还原”按钮，这样将会删除临时声部，并且恢复被隐藏的主声部。然后才能进行修改。\r\n\r\n由于后续修改较为麻烦，所以，本功能应当在完成了其他编辑排版工作之后再使用。"},
    {ohosmOnce, true, ohobOK,
     u"关于强制撑满操作：\r\n\r\n直接点击强制撑满按钮，是简单的统一缩放各个符号之间的间距。\r\n(对应的快捷键是F4)\r\n\r\n按住Shift点击强制撑满按钮，还将控制小节线两侧的间距(受水平定位参数影响)。\r\n(对应的快捷键是Shift+F4)"},
    {ohosmAlways, true, ohobYesNo,
     u"此功能用于将乐谱导出成MusicXML格式的文件，然后可以在其他乐谱软件或者音乐软件当中打开、编辑和播放.\r\n\r\n是否继续？"},
    {ohosmAlways, true, ohobYesNo,
     u"已经导出了如下的MusicXml文件：\r\n\r\n\x01" u"\r\n\r\n是否要打开上述文件？\r\n\r\n注意：如果被360等安全软件报告有可疑操作，请选择允许操作。"},
};
// Picked by BuildText: sound only, screen only, then both. A row of HintDefaults has the same
// wording as the last one, but for ofhtExportToMp3Mp4_Before the text is taken from here, so edit
// it here.
const char16_t* const Mp3Mp4BeforeTexts[3] = {u"即将开始播放，并同时进行录音.\r\n\r\n播放停止后，稍等片刻，将会自动生成mp3文件.\r\n\r\n可随时主动停止播放(按ESC键，或者点击停止按钮).",
    u"即将开始播放，并同时进行录屏.\r\n\r\n播放停止后，稍等片刻，将会自动生成mp4文件.\r\n\r\n可随时主动停止播放(按ESC键，或者点击停止按钮).",
    u"即将开始播放，并同时进行录屏(同时也录音).\r\n\r\n播放停止后，稍等片刻，将会自动生成mp4文件.\r\n\r\n可随时主动停止播放(按ESC键，或者点击停止按钮)."};

// Makes the final text of a hint. AType must be a valid index, as the callers ensure by a range
// test or by their loop bounds.
QString BuildText(int AType, const QString& ADetail)
{
    // For this type the detail is a selector and is not shown: it chooses one of three whole
    // texts.
    if (AType == ofhtExportToMp3Mp4_Before)
    {
        // Case does not matter, so "onlymp3" selects the same text.
        if (ADetail.compare(QLatin1String("OnlyMp3"), Qt::CaseInsensitive) == 0)
            return QString::fromUtf16(Mp3Mp4BeforeTexts[0]);
        if (ADetail.compare(QLatin1String("OnlyMp4"), Qt::CaseInsensitive) == 0)
            return QString::fromUtf16(Mp3Mp4BeforeTexts[1]);
        // Also the answer for an empty or unknown detail, and so the text this type has when
        // HintTable is first built.
        return QString::fromUtf16(Mp3Mp4BeforeTexts[2]);
    }
    // Cutting at U+0001 and joining with the detail puts the detail at each mark: with "2", the
    // text "第", mark, "声部" becomes "第2声部". A text without a mark is a single piece and comes back
    // unchanged, so its detail is dropped. The detail is inserted as it is and not searched for
    // marks or placeholders.
    const QStringList pieces = QString::fromUtf16(HintDefaults[AType].Text).split(QChar(1));
    return pieces.join(ADetail);
}

// The one table that OperationHint_Fill writes and GetOperationHintData reads.
std::array<TrecZvk4OperationHintData, OperationHintTypeCount>& HintTable()
{
    // Built once, on the first call, for all types. With an empty detail the text closes up around
    // its mark, so a hint read before it is filled shows, for example, "(BPM=)" without a number.
    static std::array<TrecZvk4OperationHintData, OperationHintTypeCount> table = [] {
        std::array<TrecZvk4OperationHintData, OperationHintTypeCount> t;
        for (int i = 0; i < OperationHintTypeCount; ++i)
            t[i] = {HintDefaults[i].ShowMode, HintDefaults[i].ModalResult, HintDefaults[i].Buttons, BuildText(i, QString())};
        return t;
    }();
    return table;
}

} // namespace

void OperationHint_Fill(TZvk4OperationHintType AType, const QString& ADetail)
{
    const int k = int(AType);
    // A value past the last type is ignored and leaves the table as it was.
    if (k >= OperationHintTypeCount)
        return;
    // Rebuilds the whole row from the template, not from the row's present text, in which the mark
    // is already gone. A second fill therefore replaces the first detail instead of adding to it.
    HintTable()[k] = {HintDefaults[k].ShowMode, HintDefaults[k].ModalResult, HintDefaults[k].Buttons, BuildText(k, ADetail)};
}

// Returns a copy of the row, so a later fill does not change what the caller already holds.
TrecZvk4OperationHintData GetOperationHintData(int AType)
{
    // Keeps the low seven bits only, so a value with higher bits set finds the same row: 0x85
    // gives 5. The result lies in 0..127 even for a negative AType (-1 gives 127), which is why
    // only the upper bound is tested.
    const int k = AType & 0x7F;
    if (k >= OperationHintTypeCount)
        return TrecZvk4OperationHintData();
    return HintTable()[k];
}

// Reads the templates directly, so neither HintTable nor an earlier fill has a part in it. AModes
// needs room for OperationHintTypeCount entries.
void OperationHint_CopyDefaultShowModes(TZvk4OperationHintShowModeArray& AModes)
{
    for (int i = 0; i < OperationHintTypeCount; ++i)
        AModes[i] = HintDefaults[i].ShowMode;
}

// Run OperationHint_CopyDefaultShowModes on the array first, since the test looks at the mode now
// in the array and not at the template. Setting ohosmOnce turns ohosmAlways, ohosmForce, ohosmOnce
// into ohosmOnce, ohosmForce, ohosmOnce. Passing ohosmForce as AMode makes all entries forced, and
// later calls then change none of them until the defaults are copied again.
void OperationHint_SetAllShowModes(TZvk4OperationHintShowModeArray& AModes, TZvk4OperationHintOption_ShowMode AMode)
{
    // By reference, so that the assignment reaches the caller's array.
    for (auto& m : AModes)
        if (m != ohosmForce)
            m = AMode;
}
