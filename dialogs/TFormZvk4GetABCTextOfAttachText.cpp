/*
 * Offers sample codes for special score text on twelve tabbed pages and previews the text before
 * returning it. The AttachTextCatalog functions turn a page and an item index into a label or a
 * code, and the form uses the same indices for its tabs, radio buttons and combo box. A choice
 * replaces the text in ledFinalText, which the user can also edit by hand or fill from two helper
 * dialogs. Preview and result both read that edit through GetInfoFromHMI, so they work from the
 * same text. Where a code is computed, the item's index becomes part of it, so item order carries
 * meaning.
 */
#include "dialogs/TFormZvk4GetABCTextOfAttachText.h"

#include "dialogs/TFormGetComplexPlaySymbolABCText.h"
#include "dialogs/TZvk5FormEditLinesAndCurves.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "symbols/TZvk4SymbolAttachText.h"
#include "symbols/TrecZvk4SymbolAttachText.h"
#include "symbols/TrecZvk4SymbolPureLyricData.h"
#include "ui/TQXImageBox.h"
#include "ui/TQXRadioGroup.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkDialogControls.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <iterator>
#include <span>

// Lets the symbol record parse the text and asks it for the verdict, so the rules for special
// codes are not repeated here. The record is a local one and starts from its defaults, so earlier
// content can't influence the answer.
bool TrecZvk4FormInfo_GetABCTextOfAttachText::IsNormalTextOnly() const
{
    TrecZvk4SymbolAttachText rec;
    rec.SetToDefault();
    rec.SetABCText(ABCText);
    return rec.IsNormalTextOnly();
}

void TrecZvk4FormInfo_GetABCTextOfAttachText::ToRecZvk4SymbolAttachText(TrecZvk4SymbolAttachText& ARec) const
{
    // The text goes in as it stands, braces and escapes included, with an empty set of occupy
    // types.
    ARec.InitializeToNormalText(ABCText, fuAttachText1, TZvk4AttachmentsOcupyTypes());
}

namespace
{

// One row of a catalogue table: the label the user sees and the code that choosing it puts into
// the edit. Both point to UTF-8 literals that live as long as the program, and both pass through
// Utf8 before Qt sees them.
struct TSample
{
    const char* Item;
    const char* Text;
};

const char* const cPageCaptions[] = {"常用短语", "转调变速", "倚音和弦", "和弦名称", "通用线条", "带框文字",
                                     "圆圈音符", "图形", "弧线", "折线曲线", "播放记号", "其他"};
// Checks the number of captions only. Their order must follow the atcp page constants by hand,
// because a caption is looked up by page index.
static_assert(std::size(cPageCaptions) == std::size_t(cAttachTextCatalogPageCount));

// The item is the text.
const char* const cCommonPhrases[] = {
    "渐强", "渐弱", "渐快", "渐慢", "稍快", "稍慢", "原速", "间奏略", "(男)", "(女)", "(合)", "(独)",
    "男高", "男低", "女高", "女低", "领唱", "伴唱", "每分钟100拍", "Em", "C7/E", "②m", "IV", "a tempo",
    "pizz.", "cresc.", "dim.", "1.", "2.", "3.", "1.2.", "1.3.", "2.3.", "1.2.3.",
};

// Item n gives "{glh:n,20.0}"; the two solid voltas carry their numbers.
const char* const cGeneralLines[] = {
    "直线", "虚线", "点线", "波浪线", "直线-带箭头", "虚线-带箭头", "波浪线-带箭头", "直线-带单侧箭头",
    "波浪线-带tr", "波浪线-带圆圈", "虚线房子-完整", "虚线房子-左半边", "虚线房子-右半边", "实线房子-完整",
    "实线房子-左半边", "实线房子-右半边", "无定次反复(眼镜)", "大括号",
};

// Six frames, each solid, dashed ("-虚线") and inverted ("-反白"); the circles hold one letter.
const char* const cFrames[] = {"矩形", "矩形-微圆角", "矩形-小圆角", "矩形-大圆角", "椭圆", "圆"};
// The first entry is empty so that a solid frame's label is the bare frame name. The position in
// this list times six, plus the position in cFrames, is the number written into the code.
const char* const cFrameStyles[] = {"", "-虚线", "-反白"};
// Position of "圆" in cFrames; it has to move along if that list is reordered, or the one-letter
// sample ends up in another frame.
constexpr int cCircleFrame = 5;

// Shape by shape, pitch by pitch; the shape's index is its code.
const char* const cCircleShapes[] = {"椭圆", "圆形", "括号"};
// Four pitches for each shape, so an item index splits into shape = index / 4 and pitch = index %
// 4. Adding a pitch here shifts the items of all shapes but the first, and AttachTextCatalog_Text
// follows by itself because it uses the array's size.
const TSample cCirclePitches[] = {{"中音5", "5"}, {"高音5", "5g"}, {"低音5", "5d"}, {"倍高音#5", "#5gg"}};

// The index is the code: item 7, "平顶尖头-圆点", gives "{arc:12.5,7}". New entries belong at the end,
// since one put in the middle would renumber those after it.
const char* const cArcs[] = {"圆顶尖头", "圆顶尖头-箭头", "圆顶尖头-圆点", "圆顶尖头-箭头-圆点", "圆顶尖头-横线",
                             "平顶尖头", "平顶尖头-箭头", "平顶尖头-圆点", "平顶尖头-箭头-圆点", "平顶尖头-横线"};

// The pages given item by item.
const TSample cKeyAndTempo[] = {
    {"转1=D", "转{1=D}"},
    {"转1=bE (前3=后5)", "转{1=bE} (前{3}=后{5})"},
    {"1=bB", "{1=bB}"},
    {"3/4", "{3/4}"},
    {"2/4 3/4", "{2/4,3/4}"},
    {"1=D 2/4 3/4", "{1=D,2/4,3/4}"},
    {"1=D 或 E", "{1=D} 或 {E}"},
    {"1=D 或 E 3/4", "{1=D} 或 {E}  {3/4}"},
    {"1=D 或 E 3/4 4/4", "{1=D} 或 {E}  {3/4,4/4}"},
    {"1=G (52弦)", "{1=G} ({5d}{2}弦)"},
    {"1=bE (筒音作2)", "{1=bE} (筒音作{2d})"},
    {"每分钟60拍(4th)", "{J=60}"},
    {"每分钟60拍(8th)", "{J_=60}"},
    {"每分钟60拍(4thDot)", "{J.=60}"},
};

// The labels explain the notation: "g" and "d" after a digit raise and lower the octave, "_" makes
// an eighth and "." adds a dot. In the qyy and hyy samples a trailing "true" turns the sixteenth
// into an eighth.
const TSample cNoteAndChord[] = {
    {"单个音符-中音b3,时值4分", "{b3}"},
    {"单个音符-高音2,时值4分附点", "{2g.}"},
    {"单个音符-低音#6,时值8分", "{#6d_}"},
    {"单个音符-中音6,时值8分附点", "{6_.}"},
    {"和弦-低音6中音1中音3", "{[6d13]}"},
    {"和弦-低音6中音3 (压扁)", "{[6d3],SubStyleZip}"},
    {"和弦-低音6中音3 (缩小)", "{[6d3],SubStyleSmallSize}"},
    {"和弦-低音6中音3 (普通)", "{[6d3],SubStyleNormal}"},
    {"前倚音-中音3,时值16分", "{qyy:3}"},
    {"前倚音-低音7中音2,时值16分", "{qyy:7d2}"},
    {"前倚音-中音3,时值8分", "{qyy:3,true}"},
    {"前倚音-低音7中音2,时值8分", "{qyy:7d2,true}"},
    {"后倚音-中音3,时值16分", "{hyy:3}"},
    {"后倚音-低音7中音2,时值16分", "{hyy:7d2}"},
    {"后倚音-中音3,时值8分", "{hyy:3,true}"},
    {"后倚音-低音7中音2,时值8分", "{hyy:7d2,true}"},
};

// Brackets carry the formatting here: "[7]" raises the 7, "[,7]" lowers it, and "[6,4]" does one
// of each. "[o2]" puts the digit in a circle, and a leading "[frame0]" to "[frame4]" puts a frame
// around the name.
const TSample cChordName[] = {
    {"带圈数字2", "{cnn:[o2]}"},
    {"带圈数字3m", "{cnn:[o3]m}"},
    {"带圈数字5 (上标7)", "{cnn:[o5][7]}"},
    {"带圈数字5 (下标7)", "{cnn:[o5][,7]}"},
    {"#Am7 ", "{cnn:#Am7}"},
    {"#Am7 (带框)", "{cnn:[frame0]#Am7}"},
    {"bBm (带框)", "{cnn:[frame1]bBm}"},
    {"Bb7 (带框)", "{cnn:[frame2]Bb7}"},
    {"6m7(带框)", "{cnn:[frame3]6m[7]}"},
    {"6m7(带框，加粗)", "{cnn:[frame3][c6]m[7]}"},
    {"D7/F(带框)", "{cnn:[frame4]D7/F}"},
    {"bB7 (标准效果,上标)", "{cnn:bB[7]}"},
    {"B#7 (标准效果,下标)", "{cnn:B#[,7]}"},
    {"Cm7--5(标准效果)", "{cnn:C[-5,m7]}"},
    {"V7", "{cnn:V7}"},
    {"IV7(上标)", "{cnn:[R4][7]}"},
    {"III7(下标)", "{cnn:[R3][,7]}"},
    {"IV46(上下标)", "{cnn:[R4][6,4]}"},
};

// Read against the labels, the third field of a code makes the outline dashed and the fourth fills
// the shape. For "rct" the fifth field picks the corner, from 0 for square to 3 for the largest
// rounding, and the sixth thickens the line. "els" has no corner field, so its thickness comes
// fifth.
const TSample cFigure[] = {
    {"矩形-实线", "{rct:12.5,4.5,false,false,0,0}"},
    {"矩形-实线(粗)", "{rct:12.5,4.5,false,false,0,0.8}"},
    {"矩形-虚线", "{rct:12.5,4.5,true,false,0,0}"},
    {"矩形-填充", "{rct:12.5,4.5,false,true,0,0}"},
    {"椭圆-实线", "{els:8.5,4.5,false,false,0}"},
    {"椭圆-实线(粗)", "{els:6.0,6.0,false,false,0.8}"},
    {"椭圆-虚线", "{els:8.5,4.5,true,false,0}"},
    {"椭圆-填充", "{els:8.5,4.5,false,true,0}"},
    {"微圆角矩形-实线", "{rct:12.5,4.5,false,false,1,0}"},
    {"微圆角矩形-虚线", "{rct:12.5,4.5,true,false,1,0}"},
    {"微圆角矩形-填充", "{rct:12.5,4.5,false,true,1,0}"},
    {"小圆角矩形-实线", "{rct:12.5,4.5,false,false,2,0}"},
    {"小圆角矩形-虚线", "{rct:12.5,4.5,true,false,2,0}"},
    {"小圆角矩形-填充", "{rct:12.5,4.5,false,true,2,0}"},
    {"大圆角矩形-实线", "{rct:12.5,4.5,false,false,3,0}"},
    {"大圆角矩形-虚线", "{rct:12.5,4.5,true,false,3,0}"},
    {"大圆角矩形-填充", "{rct:12.5,4.5,false,true,3,0}"},
};

// Each code lists coordinates in pairs and then six flags. A line of n segments needs n + 1
// points: the two-segment sample has six numbers, which make three points, and the seven-segment
// one has sixteen, which make eight. By the labels, the first flag turns the polyline into a curve
// and the fourth adds the arrow.
const TSample cLinesAndCurves[] = {
    {"折线-2段-有箭头", "{lac:-2.40,-1.47,0.00,2.50,2.07,-1.00,False,False,False,True,False,False}"},
    {"折线-5段", "{lac:-13.50,3.00,-8.00,-3.00,-2.50,3.00,3.00,-3.00,8.50,3.50,14.00,-3.00,False,False,False,False,False,False}"},
    {"折线-5段-有箭头", "{lac:-13.50,3.00,-8.00,-3.00,-2.50,3.00,3.00,-3.00,8.50,3.50,14.00,-2.00,False,False,False,True,False,False}"},
    {"曲线-5段", "{lac:-13.50,3.00,-8.00,-3.00,-2.50,3.00,3.00,-3.00,8.50,3.50,13.50,-2.50,True,False,False,False,False,False}"},
    {"曲线-5段-有箭头", "{lac:-13.50,3.00,-8.00,-3.00,-2.50,3.00,3.00,-3.00,8.50,3.50,13.50,-2.50,True,False,False,True,False,False}"},
    {"曲线-7段-有箭头-渐高", "{lac:-12.00,0.50,-9.00,-1.50,-5.50,1.50,-1.98,-1.98,2.00,2.00,6.09,-3.04,10.00,3.50,13.50,-3.50,True,False,False,True,False,False}"},
    {"弧线1", "{lac:-9.50,3.00,-5.50,-3.00,5.50,-3.00,10.00,2.50,True,False,False,False,False,True}"},
    {"弧线2", "{lac:-9.50,1.50,-3.50,-10.00,3.50,10.00,9.50,-1.50,True,False,False,False,False,True}"},
};

// Shown in a combo box instead of radio buttons because the labels are whole sentences. A digit
// right after PT or PV limits the mark to that pass through the note, as in "PT2" for the second
// time.
const TSample cComplexPlay[] = {
    {"变速-->渐慢：在4拍的时间内，速度从120渐变到60.", "{cpo:PT=120,60,4}"},
    {"变速-->渐快：在3拍的时间内，速度从80渐变到130.", "{cpo:PT=80,130,3}"},
    {"变速：经过0.5拍的延时，然后在3.5拍的时间内，速度从100渐变到60，最后速度突变为120.", "{cpo:PT=100,60,3.5,0.5,120}"},
    {"变速：第1遍经过此音符时速度为120.", "{cpo:PT1=120}"},
    {"变速：第2遍经过此音符时速度为120.", "{cpo:PT2=120}"},
    {"音色：旋律音色为#1音色(钢琴)，过门音色为#125音色(二胡).", "{cpo:PV={VM=1,VA=125}}"},
    {"音色：旋律音色为钢琴，过门音色为二胡.", "{cpo:PV={VM=钢琴,VA=二胡}}"},
    {"音色：旋律音色为古筝.", "{cpo:PV={VM=古筝}}"},
    {"音色：过门音色为手风琴.", "{cpo:PV={VA=手风琴}}"},
    {"音色：所有声部设置成合成铜管乐1.", "{cpo:PV={V=合成铜管乐1}}"},
    {"音色：所有声部设置成合成铜管乐1，但第2声部是钢琴.", "{cpo:PV={V=合成铜管乐1,V2=钢琴}}"},
    {"音色：第1声部为手风琴音色，第2声部为#49音色(弦乐). 第3声部为#23音色(口琴).", "{cpo:PV={V1=手风琴,V2=49,V3=23}}"},
    {"音色：第2遍经过此音符时所有声部为钢琴音色.", "{cpo:PV2={V=钢琴}}"},
    {"效果-->八度双音：开启上方八度双音效果(仅第1声部有效).", "{cpo:PV={E=OU}}"},
    {"效果-->八度双音：开启下方八度双音效果(仅第1声部有效).", "{cpo:PV={E=OD}}"},
    {"效果-->双音色：开启双音色效果，叠加弦乐(仅第1声部有效).", "{cpo:PV={E=D,VD=弦乐}}"},
    {"效果-->八度双音：第1声部钢琴，同时开启上方八度双音效果.", "{cpo:PV={V1=钢琴,E=OU}}"},
    {"效果-->双音色：第1声部钢琴，叠加弦乐，形成双音色效果.", "{cpo:PV={V1=钢琴,E=D,VD=弦乐}}"},
    {"效果：取消八度双音效果.", "{cpo:PV={E=O0}}"},
    {"效果：取消双音色效果.", "{cpo:PV={E=O0+D0}}"},
    {"效果：同时取消八度双音和双音色效果.", "{cpo:PV={E=O0+D0}}"},
    {"效果-->渐弱：(所有通道)从初始音量(范围0..127)127均匀变化到30，持续时间4.0拍.", "{cpo:PV={E=J127/30/4.0}}"},
    {"效果-->渐强：(所有通道)从初始音量(范围0..127)80均匀变化到127，持续时间4.0拍.", "{cpo:PV={E=J80/127/4.0}}"},
    {"音量：第1通道(声部)的音量(范围0..127)设成100,第2通道(声部)的音量设成127.", "{cpo:PV={Y1=100,Y2=127}}"},
    {"音量：所有通道的音量(范围0..127)设成40，但第1声部通道音量127(突出第1声部).", "{cpo:PV={Y=40,Y1=127}}"},
    {"移调：(所有通道)高八度.", "{cpo:PV={K=12}}"},
    {"移调：(所有通道)第2遍经过此音符时降低3个key(半音).", "{cpo:PV2={K=-3}}"},
    {"节奏：禁用节奏.", "{cpo:PR=InitNone}"},
    {"节奏：设置缺省节奏为内置的第3种普通节拍器(方案3)(共有8种).", "{cpo:PR=InitDefault,Metronome3}"},
    {"节奏：设置缺省节奏为内置的第2种架子鼓节奏(方案2)(共有8种).", "{cpo:PR=InitDefault,Jazz2}"},
    {"节奏：设置缺省节奏为内置的第25种流行节奏(共有48种).", "{cpo:PR=InitDefault,Popular25}"},
    {"节奏：该小节禁用节奏.", "{cpo:PR=FillIn,None}"},
    {"节奏：该小节使用内置的第3种加花节奏(共有15种).", "{cpo:PR=FillIn,FillIn3}"},
    {"节奏：该小节的第1拍加入吊镲.", "{cpo:PR=FillIn,InsertCrash}"},
    {"节奏：从该小节开始使用新的缺省节奏：内置的第3种普通节拍器(方案3).", "{cpo:PR=NewDefault,Metronome3}"},
    {"节奏：自定义缺省节奏.", "{cpo:PR=InitDefault,{(大鼓)_,(小鼓+镲)_}}"},
    {"节奏：自定义加花节奏.", "{cpo:PR=FillIn,{(大鼓+镲)_,(镲)_,(小鼓+镲)_,(镲)_,(0)_,(通1)_,(通2)}}"},
    {"控制器：第1通道的11号控制器(Expression)设成100.", "{cpo:PV={B1=100}}"},
    {"控制器：第1通道的7号控制器(MainVolume)设成127.", "{cpo:PV={C1=7/127}}"},
    {"控制器：第1通道的64号控制器(Sustain)开启.", "{cpo:PV={C1=64/127}}"},
    {"控制器：第1通道的1号控制器(ModulationWheel)设成60.", "{cpo:PV={C1=1/60}}"},
    {"控制器：第1通道的0号控制器(MSB)设成2.", "{cpo:PV={C1=0/2}}"},
    {"控制器：第1通道的32号控制器(LSB)设成1.", "{cpo:PV={C1=32/1}}"},
    {"复杂音色：旋律音色为雨声(带有颤音).", "{cpo:PV={VM=雨声,C1=1/127}}"},
    {"复杂音色：旋律音色为失真吉他(带有颤音).", "{cpo:PV={VM=失真吉他,C1=1/127}}"},
    {"复杂音色：旋律音色为高八度双音外加双音色，雨声(带有颤音)+方波.", "{cpo:PV={VM=雨声,E=OU+D,VD=方波,C1=1/50}}"},
    {"复杂音色：旋律音色为双音色：二胡+笛子", "{cpo:PV={VM=二胡,E=D,VD=笛子}}"},
};

// The doubled backslashes leave "\n" and "\x0034" in the text as typed characters. A real line
// break would not suit the one-line edit that shows these samples, and the codes are meant to be
// seen and changed as escapes.
const TSample cOthers[] = {
    {"多行文字-左对齐", "第一行\\n还有第二行"},
    {"多行文字-右对齐", "{第一行\\n还有第二行}"},
    {"分散对齐文字-单行", "{sct:32.5,分散对齐的文字}"},
    {"分散对齐文字-多行", "{sct:32.5,分散对齐第一行;哈哈还有分散对齐第二行文字}"},
    {"通用多行文字-单行", "{mlt:50,AlignLeft,False,LineSpacingCoef1.5,这种文字类似于文本框，支持自动折行以及行距调整，甚至还支持边框。其中的第一个参数代表最大宽度，单位是毫米，超过此宽度将会自动折行。}"},
    {"通用多行文字-多行", "{mlt:70,AlignCenter,True,LineSpacingCoef2.0,第一行;第二行文字;还有第三行文字}"},
    {"横线", "{slh:12.5}"},
    {"竖线", "{slv:6.5}"},
    {"横波浪线", "{wlh:12.5}"},
    {"竖波浪线", "{wlv:12.5}"},
    {"长休止", "{ims:0,20,4}"},
    {"间隔", "Text1{gap:3.2}Text2"},
    {"Unicode", "\\x0034\\x0043"},
    {"1=G 4/4 定弦", "{1=G,4/4} ( 定弦 {5dd} {6dd} {1d} {2d} {5} {6} {1g} {2g})"},
};

// The playback page's help, a line each.
const char* const cComplexPlayHelp[] = {
    "=====================",
    "播放记号用法说明",
    "=====================",
    "",
    "midi有16个通道，其中第10通道固定为打击乐通道。",
    "",
    "ZVK的各个声部的midi通道分配：",
    "  第1至第8声部，分别使用midi的第1至第8通道。第9声部至第13声部，分别使用第12至第16通道。",
    "  第1声部当中的圆括号括起来的部分，作为过门处理，依然使用第1通道(涉及到音色改变(ProgramChange))。",
    "  播放模式为“自动”的临时声部，只能被识别为过门间奏，使用第9通道。",
    "  第2段旋律略有不同的临时声部，使用第1通道。",
    "  锣鼓经和节拍器(含架子鼓)，使用第10通道。",
    "",
    "ZVK播放窗口当中的“旋律音色”，对应的是第1至8通道，“过门音色”，对应的是第9通道。",
    "",
    "播放记号当中，设定音色、音量、移调时，均涉及到对通道的指定：",
    "  (无)-->代表全部16个通道",
    "  M-->代表旋律通道，就是第1至8总共8个通道",
    "  A-->代表过门通道，就是第9通道",
    "  G-->代表第10通道，就是打击乐通道",
    "  D-->代表第11通道，就是双音色音效的第二音色通道.",
    "  1-->代表第1通道",
    "  2-->代表第2通道",
    "  3-->代表第3通道",
    "  ...",
    "",
    "播放记号当中，多数允许进行遍数控制，就是只有该播放记号所关联到的音符，在播放至指定遍数的时候，播放记号才起作用。",
    "",
    "目前分为四大类播放记号：自定义反复，任意变速，变换音色音效，变换打击乐节奏，分别显示成虚框的PO, PT, PV, PR字样(如果有遍数控制，还将显示出遍数)。",
    "",
    "自定义反复记号，由播放窗口当中的“自定义反复”按钮实现。",
    "",
    "任意变速记号，其格式为：",
    "{cpo:PT=BPM_Start,BPM_End,ContiueTime_4th,DelayTime_4th,BPM_Old}",
    "  通常使用前3项，后面2项是可选的。",
    "  举例1：{cpo:PT=100,60,3.5} 意思是在3.5拍的时间内，速度从100渐变到60。相当于渐慢。",
    "  举例2：{cpo:PT=100,60,3.5,0.5,120} 意思是经过0.5拍的延时，然后在3.5拍的时间内，速度从100渐变到60，最后速度突变为120。",
    "",
    "音色音效记号，其格式为逗号分隔的若干Item，每个Item可以是设定音色(V=)，设定音效(E=)，设定音量(Y=)，移调(K=)...",
    "  音色值可以使用汉字，也可以使用音色序号(1..128)。",
    "  举例1：{cpo:PV={VM=钢琴,VA=49}}  //此句相当于在播放窗口当中设置了旋律音色为钢琴，过门音色为弦乐.",
    "  举例2：{cpo:PV={V=合成铜管乐1,V2=钢琴}}  // 所有通道设置成合成铜管乐1，但第2通道是钢琴.",
    "  举例3：{cpo:PV2={V=钢琴}}  // 第2遍经过此音符时将所有通道设成钢琴.",
    "  举例4：{cpo:PV={V1=钢琴,E=OU}}  // 第1通道钢琴，(上方)八度双音效果. OD则是下方八度.",
    "  举例5：{cpo:PV={V1=钢琴,E=D,VD=弦乐}}  // 第1通道钢琴，外加第11通道的弦乐，双音色效果.",
    "  举例6：{cpo:PV={E=O0+D0}}  // 取消八度双音和双音色效果.",
    "  举例7：{cpo:PV={E=J127/30/4.0}}  // (所有通道)从初始音量127均匀变化到30，持续时间4.0拍. 相当于渐弱.",
    "  举例8：{cpo:PV={Y=100,YG=70}}  // 所有通道的音量设成100 (范围0..127)，但打击乐通道音量70",
    "  举例9：{cpo:PV2={K=12}}  //第二遍高8度",
    "",
    "打击乐节奏记号，其格式为\"sType,sRhythmData\". ",
    "  sType：",
    "   'InitHMI',       // 仅仅用作Song的第一个音符，使用HMI(就是播放窗口)当中指定的节奏.",
    "   'InitNone',      // 仅仅用作Song的第一个音符，禁用节奏.",
    "   'InitDefault',   // 仅仅用作Song的第一个音符，设定初始节奏(只能有1个初始节奏).",
    "   'NewDefault',    // 用于某个小节的第一个音符，设定中间节奏(可有多个中间节奏).",
    "   'FillIn',        // 用于某个小节的第一个音符，令该小节加花.",
    "   'InsertCrash'    // 用于某个小节第一个音符，令该小节的第一拍加入吊镲. ",
    " sRhymthmData:",
    "   预置节奏：'Metrononme3', 'Jazz2', 'Popular34', 'FillIn12' 之类.",
    "   任意节奏：{(36+45)_,(45)__,(镲)__}之类   其中使用(0)代表休止符.",
    "   目前，Metronome类别有8种，Jazz类别有8种, Popular类别有48种, FillIn类别有15种. ",
    " 举例1：{cpo:PR=InitNone}  // 禁止节奏.",
    " 举例2：{cpo:PR=InitDefault,Popular25}  // 使用内置的第25种流行节奏.",
    " 举例3：{cpo:PR=FillIn,None}  // 该小节禁用任何节奏.",
    " 举例4：{cpo:PR=FillIn,FillIn3}  // 该小节使用内置的第3种加花节奏.",
    " 举例5：{cpo:PR=FillIn,InsertCrash}  // 该小节的第一拍加入吊镲.",
    " 举例6：{cpo:PR=NewDefault,Metronome1}  // 从该小节开始使用新的缺省节奏：内置的第1种普通节拍器(方案1).",
    " 举例7：{cpo:PR=InitDefault,{(大鼓)_,(小鼓+镲)_}}  // 使用自定义的节奏.",
    " 举例8：{cpo:PR=FillIn,{(大鼓+镲)_,(镲)_,(小鼓+镲)_,(镲)_,(0)_,(通1)_,(通2)}}  // 该小节使用自定义的加花节奏.",
    "",
    "还允许进行遍数控制。比如：PT2=...代表第2遍进行相应的设置，PV35=...代表第3遍和第5遍进行的相应的设置。",
    "",
    "此外还有如下注意事项：",
    "(1) 除了变速记号可以添加到小节线，其他符号都只能添加到音符，否则将会失效。",
    "(2) 初始节奏，必须添加到(关联到)第一个音符上面！",
    "(3) 必须给第一个音符添加了初始节奏之后，后续的中间节奏和加花节奏才能起作用！",
    "(4) 多声部谱，必须添加到第1声部才有效！",
};
// Covers just the pages whose codes are written out item by item. Other page numbers, valid or
// not, give an empty span, which the callers' default branches turn into an empty list or an empty
// text. The spans point into constant tables, so they stay valid after the return.
std::span<const TSample> TableOf(int APage)
{
    switch (APage)
    {
    case atcpKeyAndTempo: return cKeyAndTempo;
    case atcpNoteAndChord: return cNoteAndChord;
    case atcpChordName: return cChordName;
    case atcpFigure: return cFigure;
    case atcpLinesAndCurves: return cLinesAndCurves;
    case atcpComplexPlay: return cComplexPlay;
    case atcpOthers: return cOthers;
    default: return {};
    }
}

// The tables are plain char literals with Chinese text, so each one has to be decoded as UTF-8
// before display.
QString Utf8(const char* AText)
{
    return QString::fromUtf8(AText);
}

// Columns of each page's radio group.
const int cColumns[] = {4, 2, 2, 2, 3, 3, 3, 2, 2, 2, 1, 2};
// The playback page has an entry too, though it has no radio group: without it the counts of the
// later pages would slip by one place.
static_assert(std::size(cColumns) == std::size_t(cAttachTextCatalogPageCount));

} // namespace

QString AttachTextCatalog_PageCaption(int APage)
{
    // Rejects values such as the -1 a tab widget reports when it has no current page, before they
    // index the array.
    if (APage < 0 || APage >= cAttachTextCatalogPageCount)
        return {};
    return Utf8(cPageCaptions[APage]);
}

// The position of a label in this list is the item number AttachTextCatalog_Text expects, so both
// functions must walk the tables in the same order. An unknown page gives an empty list.
QStringList AttachTextCatalog_Items(int APage)
{
    QStringList items;
    switch (APage)
    {
    case atcpCommonPhrase:
        for (const char* item : cCommonPhrases)
            items << Utf8(item);
        break;
    case atcpGeneralLine:
        for (const char* item : cGeneralLines)
            items << Utf8(item);
        break;
    case atcpFramedText:
        // Style outside, frame inside: items 0 to 5 are the solid frames, 6 to 11 the dashed ones
        // and 12 to 17 the inverted ones.
        for (const char* style : cFrameStyles)
            for (const char* frame : cFrames)
                items << Utf8(frame) + Utf8(style);
        break;
    case atcpCircledNote:
        for (const char* shape : cCircleShapes)
            for (const TSample& pitch : cCirclePitches)
                items << Utf8(shape) + QStringLiteral("，") + Utf8(pitch.Item);
        break;
    case atcpArc:
        for (const char* item : cArcs)
            items << Utf8(item);
        break;
    case atcpComplexPlay:
        // Numbers start at 1 and are padded to two digits, so the first label begins with "#01".
        // The number is for the eye only; the item index still starts at 0.
        for (int i = 0; i < int(std::size(cComplexPlay)); ++i)
            items << QStringLiteral("#%1  ").arg(i + 1, 2, 10, QLatin1Char('0')) + Utf8(cComplexPlay[i].Item);
        break;
    default:
        for (const TSample& sample : TableOf(APage))
            items << Utf8(sample.Item);
        break;
    }
    return items;
}

QString AttachTextCatalog_Text(int APage, int AItem)
{
    // A group or combo box without a selection passes -1 and gets an empty text. Below this point
    // only the upper bound needs checking.
    if (AItem < 0)
        return {};
    switch (APage)
    {
    case atcpCommonPhrase:
        return AItem < int(std::size(cCommonPhrases)) ? Utf8(cCommonPhrases[AItem]) : QString();
    case atcpGeneralLine:
        if (AItem >= int(std::size(cGeneralLines)))
            return {};
        // This literal 13 and the 14 below are positions in cGeneralLines, the whole and the
        // left-half solid volta. An entry inserted ahead of them would give the volta number to
        // the wrong line.
        if (AItem == 13)
            return QStringLiteral("{glh:13,20.0,1.,1}");
        if (AItem == 14)
            return QStringLiteral("{glh:14,20.0,2.,2}");
        // The index doubles as the line code: item 4, "直线-带箭头", gives "{glh:4,20.0}".
        return QStringLiteral("{glh:%1,20.0}").arg(AItem);
    case atcpFramedText:
        if (AItem >= int(std::size(cFrames) * std::size(cFrameStyles)))
            return {};
        // The remainder by six finds the frame regardless of style, so 5, 11 and 17 are the
        // circles. Item 11 gives "{bny:A,11}" and item 12 gives "{bny:045文字,12}". Neither sample
        // text contains a percent sign, so the second arg call meets only its own placeholder.
        return QStringLiteral("{bny:%1,%2}")
            .arg(AItem % int(std::size(cFrames)) == cCircleFrame ? QStringLiteral("A") : QStringLiteral("045文字"))
            .arg(AItem);
    case atcpCircledNote:
    {
        const int pitches = int(std::size(cCirclePitches));
        if (AItem >= int(std::size(cCircleShapes)) * pitches)
            return {};
        // Item 6 splits into pitch 6 % 4 = 2 and shape 6 / 4 = 1, giving "{nwc:5d,1}" for the
        // label "圆形，低音5".
        return QStringLiteral("{nwc:%1,%2}").arg(Utf8(cCirclePitches[AItem % pitches].Text)).arg(AItem / pitches);
    }
    case atcpArc:
        return AItem < int(std::size(cArcs)) ? QStringLiteral("{arc:12.5,%1}").arg(AItem) : QString();
    default:
    {
        const std::span<const TSample> table = TableOf(APage);
        // Negative items were turned away at the top, so the cast to an unsigned index can't wrap.
        // For a page without a table the size is 0 and the result is an empty text.
        return AItem < int(table.size()) ? Utf8(table[std::size_t(AItem)].Text) : QString();
    }
    }
}

QStringList AttachTextCatalog_ComplexPlayHelpLines()
{
    // Blank entries are kept, because they separate the sections once the constructor joins the
    // lines.
    QStringList lines;
    for (const char* line : cComplexPlayHelp)
        lines << Utf8(line);
    return lines;
}

QString AttachTextCatalog_ResultText(const QString& AFinalText, bool bDetectFireSpider)
{
    bool bBracketed = false;
    TQXRange inner;
    // The tests run in this order on purpose: inner holds a usable range only after the check has
    // returned true. In that case just the inner part of the text is returned; with the option
    // off, the text comes back unchanged.
    if (bDetectFireSpider && IsPrivateUseGlyphText(AFinalText, bBracketed, inner))
        return AFinalText.mid(inner.StartIndex, inner.Length);
    return AFinalText;
}

TFormZvk4GetABCTextOfAttachText::TFormZvk4GetABCTextOfAttachText(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    auto* main = new QVBoxLayout(this);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    // Every tab in sight.
    PageControl->setUsesScrollButtons(false);
    // Tabs are added in catalogue order, which makes a tab's index equal to its page number. The
    // handlers rely on this when they pass currentIndex straight to the catalogue.
    for (int p = 0; p < cAttachTextCatalogPageCount; ++p)
    {
        auto* page = new QWidget(PageControl);
        page->setObjectName(QStringLiteral("tsPage%1").arg(p));
        auto* box = new QVBoxLayout(page);
        if (p == atcpComplexPlay)
        {
            auto* row = new QHBoxLayout;
            cbbComplexPlay = new QComboBox(page);
            cbbComplexPlay->setObjectName(QStringLiteral("cbbComplexPlay"));
            // Filling the empty combo box selects its first entry, so the page has a sample ready
            // without an explicit choice.
            cbbComplexPlay->addItems(AttachTextCatalog_Items(p));
            cbbComplexPlay->setMaxVisibleItems(24);
            // Sizes the box for about 40 characters instead of its longest label; otherwise the
            // sentence-long samples would stretch the whole dialog.
            cbbComplexPlay->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            cbbComplexPlay->setMinimumContentsLength(40);
            btnComplexPlay = MakeButton(page, QStringLiteral("btnComplexPlay"), QStringLiteral("..."));
            btnComplexPlay->setFixedWidth(32);
            row->addWidget(MakeLabelFor(page, cbbComplexPlay, QStringLiteral("用法举例：")));
            row->addWidget(cbbComplexPlay, 1);
            row->addWidget(btnComplexPlay);
            box->addLayout(row);
            memComplexPlayHelp = new QPlainTextEdit(page);
            memComplexPlayHelp->setObjectName(QStringLiteral("memComplexPlayHelp"));
            memComplexPlayHelp->setReadOnly(true);
            // Keeps each help line whole, with its indentation, and lets the user scroll sideways.
            memComplexPlayHelp->setLineWrapMode(QPlainTextEdit::NoWrap);
            memComplexPlayHelp->setPlainText(AttachTextCatalog_ComplexPlayHelpLines().join(QLatin1Char('\n')));
            box->addWidget(memComplexPlayHelp, 1);
        }
        else
        {
            auto* group = new TQXRadioGroup(page, QStringLiteral("rgPage%1").arg(p), QString(),
                                            AttachTextCatalog_Items(p), cColumns[p], QRect());
            // Preselects an item before the signal is connected, so the page has a sample on its
            // first visit and the handler does not run while the form is half built.
            group->SetItemIndex(0);
            // The playback page gets no entry here, which is why OnRadioGroupAndTabSheetClick must
            // deal with that page before it looks into RadioGroups.
            RadioGroups[std::size_t(p)] = group;
            box->addWidget(group, 1);
            connect(group, &TQXRadioGroup::Clicked, this, [this] { OnRadioGroupAndTabSheetClick(); });
            if (p == atcpLinesAndCurves)
            {
                btnEditLinesAndCurves =
                    MakeButton(page, QStringLiteral("btnEditLinesAndCurves"), QStringLiteral("编辑…"));
                box->addWidget(btnEditLinesAndCurves, 0, Qt::AlignRight);
            }
        }
        PageControl->addTab(page, AttachTextCatalog_PageCaption(p));
    }
    main->addWidget(PageControl, 1);

    auto* bottom = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    ledFinalText = MakeEdit(this, QStringLiteral("ledFinalText"), 360);
    ledFinalText->setMinimumWidth(360);
    // Lifts the upper limit so that the layout can stretch the edit beyond 360 pixels for long
    // codes.
    ledFinalText->setMaximumWidth(QWIDGETSIZE_MAX);
    left->addWidget(MakeLabelFor(this, ledFinalText, QStringLiteral("文字（ABC代码）：")));
    left->addWidget(ledFinalText);
    btnPreview = MakeButton(this, QStringLiteral("btnPreview"), QStringLiteral("预        览"));
    left->addWidget(btnPreview, 0, Qt::AlignRight);
    gbRemark = new QGroupBox(QStringLiteral("说明"), this);
    gbRemark->setObjectName(QStringLiteral("gbRemark"));
    memRemark = new QPlainTextEdit(gbRemark);
    memRemark->setObjectName(QStringLiteral("memRemark"));
    memRemark->setReadOnly(true);
    memRemark->setPlainText(QStringLiteral("添加了特殊文字之后，可以在扩展模式下鼠\n标拖动其位置，还可以双击修改。"));
    // Room for the two lines of the remark plus 14 pixels for frame and margins: a line spacing of
    // 17 gives 48.
    memRemark->setFixedHeight(memRemark->fontMetrics().lineSpacing() * 2 + 14);
    (new QVBoxLayout(gbRemark))->addWidget(memRemark);
    left->addWidget(gbRemark);
    left->addStretch(1);
    bottom->addLayout(left, 1);
    imgPreview = new TQXImageBox(this, QStringLiteral("imgPreview"), QRect(0, 0, 320, 150));
    imgPreview->setFixedSize(320, 150);
    bottom->addWidget(imgPreview, 0, Qt::AlignTop);
    main->addLayout(bottom);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    TZvk4HMICommon::AddOkCancelButtons(this, buttons, btnOK, btnCancel);
    main->addLayout(buttons);

    // Connected only after the pages and the edit exist. Adding the first tab already emits
    // currentChanged, and the handler would then use ledFinalText before it was created.
    connect(PageControl, &QTabWidget::currentChanged, this, [this] { OnRadioGroupAndTabSheetClick(); });
    // The activated signal comes from a user's choice, even of the entry already selected, so
    // picking a sample again restores its text after a manual edit.
    connect(cbbComplexPlay, &QComboBox::activated, this, [this] { OnRadioGroupAndTabSheetClick(); });
    // Fires for typing and also for setText from code. The helper dialogs rely on this for their
    // redraw, while the selection handler blocks it.
    connect(ledFinalText, &QLineEdit::textChanged, this, [this] { DrawPreview(); });
    connect(btnPreview, &QPushButton::clicked, this, [this] { DrawPreview(); });
    connect(btnEditLinesAndCurves, &QPushButton::clicked, this, [this] { EditLinesAndCurves(); });
    connect(btnComplexPlay, &QPushButton::clicked, this, [this] { BuildComplexPlayCode(); });
}

// The text shown at the start is the selected sample of the initial page; ABCText of the record is
// not read.
void TFormZvk4GetABCTextOfAttachText::SetHMIFromInfo(const TrecZvk4FormInfo_GetABCTextOfAttachText& AInfo)
{
    setWindowTitle(QStringLiteral("设置特殊文字"));
    gbRemark->setVisible(AInfo.bForExternalUsage);
    PageControl->setCurrentIndex(AInfo.InitPageIndex);
    // Needed because setCurrentIndex emits nothing when the page is already current, as with index
    // 0 on a new form. If the page does change, the handler runs twice with the same outcome.
    OnRadioGroupAndTabSheetClick();
}

void TFormZvk4GetABCTextOfAttachText::GetInfoFromHMI(TrecZvk4FormInfo_GetABCTextOfAttachText& AInfo) const
{
    AInfo.SetToDefaultForInternalUsage();
    // The option is read at each call, and since DrawPreview also comes through here, the preview
    // shows the text after this conversion, just as the result does.
    AInfo.ABCText =
        AttachTextCatalog_ResultText(ledFinalText->text(), ApplicationOptions_Current().General.bDetectFireSpider);
}

// Writes the code of the current page's selected item into the edit, replacing whatever was typed
// there. Switching tabs counts as a choice too, so a manual edit does not survive a change of
// page.
void TFormZvk4GetABCTextOfAttachText::OnRadioGroupAndTabSheetClick()
{
    const int page = PageControl->currentIndex();
    // Remains -1 when no page is current, which the catalogue answers with an empty text.
    int item = -1;
    if (page == atcpComplexPlay)
        item = cbbComplexPlay->currentIndex();
    else if (page >= 0 && page < cAttachTextCatalogPageCount)
        item = RadioGroups[std::size_t(page)]->ItemIndex();
    {
        // Without the blocker, setText would trigger a redraw through textChanged on top of the
        // one below. Its block ends first, so later typing is noticed again.
        const QSignalBlocker quiet(ledFinalText);
        ledFinalText->setText(AttachTextCatalog_Text(page, item));
        // A long sample shows from its start.
        ledFinalText->setCursorPosition(0);
    }
    DrawPreview();
}

// Builds a temporary symbol from the same record that OK would return. The symbol exists only
// during this call, and an empty text also goes through the whole path.
void TFormZvk4GetABCTextOfAttachText::DrawPreview()
{
    TrecZvk4FormInfo_GetABCTextOfAttachText info;
    GetInfoFromHMI(info);
    TrecZvk4SymbolAttachText rec;
    info.ToRecZvk4SymbolAttachText(rec);
    TZvk4SymbolAttachText symbol(rec);
    TZvk4HMICommon::DrawSymbolPreview(imgPreview, &symbol, true, true);
}

void TFormZvk4GetABCTextOfAttachText::EditLinesAndCurves()
{
    TrecZvk5FormInfo_EditLinesAndCurves info;
    info.SetToDefault();
    // Starts from the text in the edit, not from the selected sample, so changes made by hand are
    // carried into the editor. The defaults are set first to give the record a defined state
    // before parsing.
    info.InitializeFromABCText(ledFinalText->text());
    if (ExecuteEditLinesAndCurves(info, this))
    {
        // Signals are left on here, so a changed text redraws the preview through textChanged. On
        // cancel neither the text nor the picture is touched.
        ledFinalText->setText(info.ToABCText());
        ledFinalText->setCursorPosition(0);
    }
}

void TFormZvk4GetABCTextOfAttachText::BuildComplexPlayCode()
{
    TrecFormInfo_GetComplexPlaySymbolABCText info;
    // This helper begins with its defaults each time and does not read the edit; its result then
    // replaces the entire text.
    info.SetToDefault();
    if (ExecuteGetComplexPlaySymbolABCText(info, this))
    {
        ledFinalText->setText(info.ABCText);
        ledFinalText->setCursorPosition(0);
    }
}

bool ExecuteEditAttachText_GetABCText(TrecZvk4FormInfo_GetABCTextOfAttachText& AInfo, QWidget* AParent)
{
    // The caller's record stays as it was unless a text comes back.
    TrecZvk4FormInfo_GetABCTextOfAttachText info = AInfo;
    // The dialog has to run before the emptiness test, which looks at the text it brought back.
    // Closing with OK on an empty edit therefore counts as a cancel.
    if (!ExecuteModalForm<TFormZvk4GetABCTextOfAttachText>(info, AParent) || info.ABCText.isEmpty())
        return false;
    AInfo = info;
    return true;
}
