// The special-text catalogue: its pages' items and texts without a window, and the dialog driven
// offscreen (samples chosen and edited, the two builders it opens, the preview, OK and Esc).

#include "dialogs/TFormGetComplexPlaySymbolABCText.h"
#include "dialogs/TFormZvk4GetABCTextOfAttachText.h"
#include "dialogs/TZvk5FormEditLinesAndCurves.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "symbols/TrecZvk4SymbolAttachText.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/TestMusicFont.h"
#include "tests/support/DarkPixels.h"
#include "ui/TQXImageBox.h"
#include "ui/TQXRadioGroup.h"
#include "ui/TZvk4DialogSeam.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QTabWidget>

#include <optional>
#include <utility>
#include <vector>

namespace
{

// Checks the special-text catalogue on two levels. The plain tests call the catalogue functions
// and compare captions, items and codes with the expected table and help lines held here. The
// dialog tests hand RunDialog two lambdas: one opens the dialog on a record, the other drives its
// widgets by object name while it is open, and the record is inspected after it closes. Child
// dialogs are replaced by answers registered in TZvk4DialogSeam. Options and seam answers are
// shared by the whole process, so the fixture resets them around the dialog tests.
struct TPageCase
{
    const char* Caption;
    // Order matters: a sample is compared by its position, and that same position is the index
    // given to the radio group or list in the dialog. The first string is the label without the
    // playback list's number prefix, the second the exact text it yields.
    std::vector<std::pair<const char*, const char*>> Samples; // item, text
};

// Every page with each item's label and text, in the order the dialog shows them.
const std::vector<TPageCase>& CatalogPages()
{
    // Built on the first call and then returned by reference, so callers may keep the reference.
    // The order of the pages is part of the expectation, since the position is used as the page
    // index and compared with constants such as atcpComplexPlay. A doubled backslash in a literal
    // stands for one backslash in the expected text, so "\\n" is two characters and no line break.
    static const std::vector<TPageCase> pages = {
    {"常用短语",
     {
         {"渐强", "渐强"},
         {"渐弱", "渐弱"},
         {"渐快", "渐快"},
         {"渐慢", "渐慢"},
         {"稍快", "稍快"},
         {"稍慢", "稍慢"},
         {"原速", "原速"},
         {"间奏略", "间奏略"},
         {"(男)", "(男)"},
         {"(女)", "(女)"},
         {"(合)", "(合)"},
         {"(独)", "(独)"},
         {"男高", "男高"},
         {"男低", "男低"},
         {"女高", "女高"},
         {"女低", "女低"},
         {"领唱", "领唱"},
         {"伴唱", "伴唱"},
         {"每分钟100拍", "每分钟100拍"},
         {"Em", "Em"},
         {"C7/E", "C7/E"},
         {"②m", "②m"},
         {"IV", "IV"},
         {"a tempo", "a tempo"},
         {"pizz.", "pizz."},
         {"cresc.", "cresc."},
         {"dim.", "dim."},
         {"1.", "1."},
         {"2.", "2."},
         {"3.", "3."},
         {"1.2.", "1.2."},
         {"1.3.", "1.3."},
         {"2.3.", "2.3."},
         {"1.2.3.", "1.2.3."},
     }},
    {"转调变速",
     {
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
     }},
    {"倚音和弦",
     {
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
     }},
    {"和弦名称",
     {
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
     }},
    {"通用线条",
     {
         {"直线", "{glh:0,20.0}"},
         {"虚线", "{glh:1,20.0}"},
         {"点线", "{glh:2,20.0}"},
         {"波浪线", "{glh:3,20.0}"},
         {"直线-带箭头", "{glh:4,20.0}"},
         {"虚线-带箭头", "{glh:5,20.0}"},
         {"波浪线-带箭头", "{glh:6,20.0}"},
         {"直线-带单侧箭头", "{glh:7,20.0}"},
         {"波浪线-带tr", "{glh:8,20.0}"},
         {"波浪线-带圆圈", "{glh:9,20.0}"},
         {"虚线房子-完整", "{glh:10,20.0}"},
         {"虚线房子-左半边", "{glh:11,20.0}"},
         {"虚线房子-右半边", "{glh:12,20.0}"},
         {"实线房子-完整", "{glh:13,20.0,1.,1}"},
         {"实线房子-左半边", "{glh:14,20.0,2.,2}"},
         {"实线房子-右半边", "{glh:15,20.0}"},
         {"无定次反复(眼镜)", "{glh:16,20.0}"},
         {"大括号", "{glh:17,20.0}"},
     }},
    {"带框文字",
     {
         {"矩形", "{bny:045文字,0}"},
         {"矩形-微圆角", "{bny:045文字,1}"},
         {"矩形-小圆角", "{bny:045文字,2}"},
         {"矩形-大圆角", "{bny:045文字,3}"},
         {"椭圆", "{bny:045文字,4}"},
         {"圆", "{bny:A,5}"},
         {"矩形-虚线", "{bny:045文字,6}"},
         {"矩形-微圆角-虚线", "{bny:045文字,7}"},
         {"矩形-小圆角-虚线", "{bny:045文字,8}"},
         {"矩形-大圆角-虚线", "{bny:045文字,9}"},
         {"椭圆-虚线", "{bny:045文字,10}"},
         {"圆-虚线", "{bny:A,11}"},
         {"矩形-反白", "{bny:045文字,12}"},
         {"矩形-微圆角-反白", "{bny:045文字,13}"},
         {"矩形-小圆角-反白", "{bny:045文字,14}"},
         {"矩形-大圆角-反白", "{bny:045文字,15}"},
         {"椭圆-反白", "{bny:045文字,16}"},
         {"圆-反白", "{bny:A,17}"},
     }},
    {"圆圈音符",
     {
         {"椭圆，中音5", "{nwc:5,0}"},
         {"椭圆，高音5", "{nwc:5g,0}"},
         {"椭圆，低音5", "{nwc:5d,0}"},
         {"椭圆，倍高音#5", "{nwc:#5gg,0}"},
         {"圆形，中音5", "{nwc:5,1}"},
         {"圆形，高音5", "{nwc:5g,1}"},
         {"圆形，低音5", "{nwc:5d,1}"},
         {"圆形，倍高音#5", "{nwc:#5gg,1}"},
         {"括号，中音5", "{nwc:5,2}"},
         {"括号，高音5", "{nwc:5g,2}"},
         {"括号，低音5", "{nwc:5d,2}"},
         {"括号，倍高音#5", "{nwc:#5gg,2}"},
     }},
    {"图形",
     {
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
     }},
    {"弧线",
     {
         {"圆顶尖头", "{arc:12.5,0}"},
         {"圆顶尖头-箭头", "{arc:12.5,1}"},
         {"圆顶尖头-圆点", "{arc:12.5,2}"},
         {"圆顶尖头-箭头-圆点", "{arc:12.5,3}"},
         {"圆顶尖头-横线", "{arc:12.5,4}"},
         {"平顶尖头", "{arc:12.5,5}"},
         {"平顶尖头-箭头", "{arc:12.5,6}"},
         {"平顶尖头-圆点", "{arc:12.5,7}"},
         {"平顶尖头-箭头-圆点", "{arc:12.5,8}"},
         {"平顶尖头-横线", "{arc:12.5,9}"},
     }},
    {"折线曲线",
     {
         {"折线-2段-有箭头", "{lac:-2.40,-1.47,0.00,2.50,2.07,-1.00,False,False,False,True,False,False}"},
         {"折线-5段", "{lac:-13.50,3.00,-8.00,-3.00,-2.50,3.00,3.00,-3.00,8.50,3.50,14.00,-3.00,False,False,False,False,False,False}"},
         {"折线-5段-有箭头", "{lac:-13.50,3.00,-8.00,-3.00,-2.50,3.00,3.00,-3.00,8.50,3.50,14.00,-2.00,False,False,False,True,False,False}"},
         {"曲线-5段", "{lac:-13.50,3.00,-8.00,-3.00,-2.50,3.00,3.00,-3.00,8.50,3.50,13.50,-2.50,True,False,False,False,False,False}"},
         {"曲线-5段-有箭头", "{lac:-13.50,3.00,-8.00,-3.00,-2.50,3.00,3.00,-3.00,8.50,3.50,13.50,-2.50,True,False,False,True,False,False}"},
         {"曲线-7段-有箭头-渐高", "{lac:-12.00,0.50,-9.00,-1.50,-5.50,1.50,-1.98,-1.98,2.00,2.00,6.09,-3.04,10.00,3.50,13.50,-3.50,True,False,False,True,False,False}"},
         {"弧线1", "{lac:-9.50,3.00,-5.50,-3.00,5.50,-3.00,10.00,2.50,True,False,False,False,False,True}"},
         {"弧线2", "{lac:-9.50,1.50,-3.50,-10.00,3.50,10.00,9.50,-1.50,True,False,False,False,False,True}"},
     }},
    {"播放记号",
     {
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
     }},
    {"其他",
     {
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
     }},    };
    return pages;
}

// One element per displayed line, with an empty string for a blank line. The comparison is exact,
// so trailing blanks count, and an element must not hold a line break because the memo's text is
// split at line breaks before it is compared.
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
    "(4) 多声部谱，必须添加到第1声部才有效！",};

// The tables above hold narrow strings read through pointers, which QStringLiteral cannot take, so
// they are decoded as UTF-8 at run time. Comparing them undecoded would break on the Chinese
// labels.
QString U(const char* AText)
{
    return QString::fromUtf8(AText);
}

const QString cForm = QStringLiteral("TFormZvk4GetABCTextOfAttachText");
// The edit that holds the text OK will return. Choosing a sample, switching the page, typing and
// the two builders all end up here, which is why nearly every dialog test reads it.
const QString cFinal = QStringLiteral("ledFinalText");
const QString cPages = QStringLiteral("PageControl");
// The playback page offers its samples in this combo box and not in a radio group, so loops over
// the pages have to pick between this name and Group(p).
const QString cPlayList = QStringLiteral("cbbComplexPlay");

// Object name of the radio group on a page, counted from 0: Group(3) gives "rgPage3". For
// atcpComplexPlay the tests use cPlayList instead.
QString Group(int APage)
{
    return QStringLiteral("rgPage%1").arg(APage);
}

// Needed by tests that open the dialog. The table tests use plain TEST under another suite name,
// since they touch neither the options nor the seam and need no music font.
class AttachTextCatalogDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DocOptions_Current().SetToDefault();
        ApplicationOptions_Current().SetToDefault();
        // An answer left from an earlier test would take the place of a child dialog here, so the
        // seam starts empty.
        TZvk4DialogSeam::ClearAll();
        FFont.emplace();
    }
    void TearDown() override
    {
        // The answers registered in the test bodies capture locals by reference. Those locals are
        // gone once the body returns, so the answers must not stay registered for a later test.
        TZvk4DialogSeam::ClearAll();
        // One test switches General.bDetectFireSpider and leaves it at its last value, false.
        // Restoring the defaults keeps that from changing results elsewhere in the same process.
        ApplicationOptions_Current().SetToDefault();
        FFont.reset();
    }

private:
    // Optional, so that the font object begins in SetUp and ends in TearDown and does not simply
    // live as long as the fixture object.
    std::optional<TTestMusicFont> FFont;
};

} // namespace

// ---- tables ---------------------------------------------------------------------------------

TEST(AttachTextCatalogTest, EveryPageGivesItsItemsAndTexts)
{
    const std::vector<TPageCase>& pages = CatalogPages();
    // Has to be fatal: the loop below indexes the expected table up to the page count, and a
    // shorter table would be read past its end.
    ASSERT_EQ(int(pages.size()), cAttachTextCatalogPageCount);
    for (int p = 0; p < cAttachTextCatalogPageCount; ++p)
    {
        const TPageCase& page = pages[std::size_t(p)];
        SCOPED_TRACE(page.Caption);
        EXPECT_EQ(AttachTextCatalog_PageCaption(p), U(page.Caption));
        const QStringList items = AttachTextCatalog_Items(p);
        // Guards the lookup by position below. As a fatal check it ends the whole test, so pages
        // after a mismatch in size are not looked at.
        ASSERT_EQ(items.size(), qsizetype(page.Samples.size()));
        for (int i = 0; i < int(items.size()); ++i)
        {
            SCOPED_TRACE(i);
            const auto& [item, text] = page.Samples[std::size_t(i)];
            // The playback list numbers its entries from 1.
            const QString shown = p == atcpComplexPlay
                                      ? QStringLiteral("#%1  ").arg(i + 1, 2, 10, QLatin1Char('0')) + U(item)
                                      : U(item);
            // On the playback page i = 0 expects "#01", two blanks and the label, and i = 9
            // expects "#10" in the same form, because the number is padded with zeros to two
            // digits. On other pages the label stands alone.
            EXPECT_EQ(items[i], shown);
            // The text is looked up by the position counted from 0, not by the number shown, so
            // entry "#01" is index 0.
            EXPECT_EQ(AttachTextCatalog_Text(p, i), U(text));
        }
        // Outside the table there is no text.
        EXPECT_TRUE(AttachTextCatalog_Text(p, -1).isEmpty());
        // The item count is the first index past the end, the value an off-by-one in the bounds
        // check would let through.
        EXPECT_TRUE(AttachTextCatalog_Text(p, int(items.size())).isEmpty());
    }
    // The same two edges for the page index: the page count is one past the last page, and -1 lies
    // before the first. Both must give an empty result.
    EXPECT_TRUE(AttachTextCatalog_PageCaption(cAttachTextCatalogPageCount).isEmpty());
    EXPECT_TRUE(AttachTextCatalog_Items(-1).isEmpty());
    EXPECT_TRUE(AttachTextCatalog_Text(cAttachTextCatalogPageCount, 0).isEmpty());
}

// Pins a few playback entries as literals with their number written out. The table test builds the
// prefix with the same kind of formatting it checks, so this one confirms the finished strings.
TEST(AttachTextCatalogTest, PlaybackListAndItsOddEntries)
{
    const QStringList items = AttachTextCatalog_Items(atcpComplexPlay);
    ASSERT_EQ(items.size(), 47);
    EXPECT_EQ(items.front(), QStringLiteral("#01  变速-->渐慢：在4拍的时间内，速度从120渐变到60."));
    EXPECT_EQ(items[9], QStringLiteral("#10  音色：所有声部设置成合成铜管乐1."));
    EXPECT_EQ(items.back(), QStringLiteral("#47  复杂音色：旋律音色为双音色：二胡+笛子"));
    // Two descriptions, one code.
    EXPECT_NE(items[19].mid(4), items[20].mid(4));
    EXPECT_EQ(AttachTextCatalog_Text(atcpComplexPlay, 19), QStringLiteral("{cpo:PV={E=O0+D0}}"));
    EXPECT_EQ(AttachTextCatalog_Text(atcpComplexPlay, 20), AttachTextCatalog_Text(atcpComplexPlay, 19));
    // The escapes stay escapes: a line break and two code points.
    EXPECT_EQ(AttachTextCatalog_Text(atcpOthers, 0), QStringLiteral("第一行") + QLatin1Char('\\') + QStringLiteral("n还有第二行"));
    // The text is two groups of a backslash, an x and four digits, so 2 x 6 = 12 characters. Had
    // the escapes been decoded, the size would be 2.
    EXPECT_EQ(AttachTextCatalog_Text(atcpOthers, 12).size(), 12);
}

// Covers the record without a window: which texts count as plain words, what the attached-text
// symbol receives, and how the two default setters differ.
TEST(AttachTextCatalogTest, RecordTellsPlainWordsAndMakesAnAttachedText)
{
    // The flag is the expected IsNormalTextOnly. One element in braces is enough to make a text
    // not plain, even with ordinary characters before it, as in the case that starts with a word
    // and ends in {1=D}.
    const std::pair<const char*, bool> cases[] = {
        {"渐强", true},
        {"pizz.", true},
        // A blank is an element of its own.
        {"a tempo", false},
        {"{cnn:#Am7}", false},
        {"转{1=D}", false},
        {"{glh:0,20.0}", false},
        {"{cpo:PT=120,60,4}", false},
    };
    for (const auto& [text, bPlain] : cases)
    {
        SCOPED_TRACE(text);
        TrecZvk4FormInfo_GetABCTextOfAttachText info;
        // Has to come before the text is assigned, because the setter clears ABCText, as the last
        // part of this test shows.
        info.SetToDefaultForExternalUsage();
        info.ABCText = U(text);
        EXPECT_EQ(info.IsNormalTextOnly(), bPlain);
        TrecZvk4SymbolAttachText rec;
        info.ToRecZvk4SymbolAttachText(rec);
        // The text reaches the symbol unchanged whether it is plain or not. The plain flag does
        // not alter the conversion.
        EXPECT_EQ(rec.Text_ABC, U(text));
        EXPECT_EQ(rec.FontUsage, fuAttachText1);
        EXPECT_TRUE(rec.Ocupy.IsEmpty());
    }
    // Starts from values that differ from the defaults in all three fields (false, 7, "x"), so a
    // field the setter forgot would still show its old value.
    TrecZvk4FormInfo_GetABCTextOfAttachText info{false, 7, QStringLiteral("x")};
    info.SetToDefaultForExternalUsage();
    EXPECT_TRUE(info.bForExternalUsage);
    EXPECT_EQ(info.InitPageIndex, 0);
    EXPECT_TRUE(info.ABCText.isEmpty());
    // After the internal setter the flag is false again. That flag decides whether the dialog
    // shows its remark box, as the dialog tests check.
    info.SetToDefaultForInternalUsage();
    EXPECT_FALSE(info.bForExternalUsage);
}

// A text of the form {[|glyphs|]} is reduced to |glyphs| when detection is on. The pattern must
// cover the whole text and the characters between the bars must be private-use ones, otherwise the
// text comes back as it was.
TEST(AttachTextCatalogTest, PrivateUseGlyphTextKeepsItsInnerPart)
{
    // Both code points lie in Unicode's private use area, U+E000 to U+F8FF, one near its start and
    // one well inside it.
    const QString glyphs = QString(QChar(0xE001)) + QChar(0xF6DD);
    const QString bare = QLatin1Char('|') + glyphs + QLatin1Char('|');
    const QString bracketed = QStringLiteral("{[") + bare + QStringLiteral("]}");
    const struct
    {
        QString Text;
        // Stands for the option General.bDetectFireSpider, which the dialog test for private-use
        // glyphs switches on and off.
        bool bDetect;
        QString Expected;
    } cases[] = {
        {bracketed, true, bare},
        {bracketed, false, bracketed},
        {bare, true, bare},
        // Not private-use characters, or not the whole text: as typed.
        {QStringLiteral("{[|ab|]}"), true, QStringLiteral("{[|ab|]}")},
        {bracketed + QLatin1Char('x'), true, bracketed + QLatin1Char('x')},
        {QStringLiteral("{cnn:#Am7}"), true, QStringLiteral("{cnn:#Am7}")},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Text.toStdString());
        // For the first row the leading "{[" and the closing "]}" are cut off and the bars stay.
        // With detection off the same input keeps its brackets.
        EXPECT_EQ(AttachTextCatalog_ResultText(c.Text, c.bDetect), c.Expected);
    }
}

// ---- the dialog -----------------------------------------------------------------------------

TEST_F(AttachTextCatalogDialogTest, OpensOnItsFirstPageAndReturnsTheChosenSample)
{
    TrecZvk4FormInfo_GetABCTextOfAttachText info;
    info.SetToDefaultForInternalUsage();
    // The first lambda opens the dialog, the second drives it while it is open. The result is true
    // when the dialog was confirmed with a text, and false after Esc or after OK on an empty text.
    ASSERT_TRUE(RunDialog([&] { return ExecuteEditAttachText_GetABCText(info); },
                          [](TDialogDriver& D)
                          {
                              EXPECT_EQ(D.Caption(), QStringLiteral("设置特殊文字"));
                              // The remark box belongs to external usage only. The playback test
                              // that opens with the external defaults finds it visible.
                              EXPECT_FALSE(D.Find<QGroupBox>(QStringLiteral("gbRemark"))->isVisible());
                              EXPECT_EQ(D.Index(cPages), 0);
                              EXPECT_EQ(D.Text(cFinal), QStringLiteral("渐强"));
                              // Every page starts on its first sample.
                              for (int p = 0; p < cAttachTextCatalogPageCount; ++p)
                                  EXPECT_EQ(D.Index(p == atcpComplexPlay ? cPlayList : Group(p)), 0) << p;
                              auto* tabs = D.Find<QTabWidget>(cPages);
                              // A fatal check inside this lambda leaves the lambda, not the test.
                              // The code after RunDialog therefore still runs, so the record is
                              // checked again there.
                              ASSERT_EQ(tabs->count(), cAttachTextCatalogPageCount);
                              EXPECT_EQ(tabs->tabText(atcpCircledNote), QStringLiteral("圆圈音符"));
                              // Changing the page alone already replaces the final text with the
                              // sample selected on the new page. No click on an item is needed.
                              D.SetIndex(cPages, atcpChordName);
                              EXPECT_EQ(D.Text(cFinal), QStringLiteral("{cnn:[o2]}"));
                              // Index 5 is the sixth chord name, "#Am7" with a frame. The plain
                              // "#Am7" sits just before it at index 4.
                              D.SetIndex(Group(atcpChordName), 5);
                              EXPECT_EQ(D.Text(cFinal), QStringLiteral("{cnn:[frame0]#Am7}"));
                              D.PressEnter();
                          }));
    EXPECT_EQ(info.ABCText, QStringLiteral("{cnn:[frame0]#Am7}"));
    EXPECT_FALSE(info.bForExternalUsage);
    // The dialog was left on the chord-name page, yet the record keeps the page it was opened
    // with. Only ABCText carries the result back.
    EXPECT_EQ(info.InitPageIndex, 0);
}

// Opens straight on the playback page with the external defaults and leaves with Esc after several
// choices. The caller's record must come back exactly as it went in.
TEST_F(AttachTextCatalogDialogTest, PlaybackPageFromTheMainWindowAndEscKeepsTheRecord)
{
    TrecZvk4FormInfo_GetABCTextOfAttachText info;
    info.SetToDefaultForExternalUsage();
    // Set after the default setter, which puts the page index back to 0.
    info.InitPageIndex = atcpComplexPlay;
    info.ABCText = QStringLiteral("old");
    // A full copy taken before the dialog gets the record by reference, so that the fields can be
    // compared once it has closed.
    const TrecZvk4FormInfo_GetABCTextOfAttachText before = info;
    EXPECT_FALSE(RunDialog([&] { return ExecuteEditAttachText_GetABCText(info); },
                           [](TDialogDriver& D)
                           {
                               EXPECT_EQ(D.Index(cPages), int(atcpComplexPlay));
                               // The page itself shows, not only its tab.
                               EXPECT_TRUE(D.Find<QComboBox>(cPlayList)->isVisible());
                               // The first page's group still exists while another page is shown;
                               // it is only hidden. The check is therefore on visibility and not
                               // on whether the widget can be found.
                               EXPECT_FALSE(D.Find<QWidget>(Group(atcpCommonPhrase))->isVisible());
                               EXPECT_EQ(D.Text(cFinal), QStringLiteral("{cpo:PT=120,60,4}"));
                               EXPECT_TRUE(D.Find<QGroupBox>(QStringLiteral("gbRemark"))->isVisible());
                               auto* remark = D.Find<QPlainTextEdit>(QStringLiteral("memRemark"));
                               EXPECT_TRUE(remark->isReadOnly());
                               EXPECT_EQ(remark->toPlainText(),
                                         QStringLiteral("添加了特殊文字之后，可以在扩展模式下鼠\n标拖动其位置，还可以双击修改。"));
                               auto* list = D.Find<QComboBox>(cPlayList);
                               ASSERT_EQ(list->count(), 47);
                               EXPECT_EQ(list->itemText(34),
                                         QStringLiteral("#35  节奏：从该小节开始使用新的缺省节奏：内置的第3种普通节拍器(方案3)."));
                               D.SetIndex(cPlayList, 19);
                               EXPECT_EQ(D.Text(cFinal), QStringLiteral("{cpo:PV={E=O0+D0}}"));
                               // Entries 19 and 20 give the same code. Without a different text in
                               // between, the next check would pass even if choosing entry 20 did
                               // nothing.
                               D.SetText(cFinal, QStringLiteral("x"));
                               D.SetIndex(cPlayList, 20);
                               EXPECT_EQ(D.Text(cFinal), QStringLiteral("{cpo:PV={E=O0+D0}}"));
                               // This code has braces inside its braces and a comma within the
                               // inner pair, so it shows that the text is carried over whole.
                               D.SetIndex(cPlayList, 35);
                               EXPECT_EQ(D.Text(cFinal), QStringLiteral("{cpo:PR=InitDefault,{(大鼓)_,(小鼓+镲)_}}"));
                               D.PressEsc();
                           }));
    // Several entries were chosen before Esc, so equal fields here show that the dialog works on
    // its own state until it is confirmed.
    EXPECT_TRUE(info.bForExternalUsage);
    EXPECT_EQ(info.InitPageIndex, before.InitPageIndex);
    EXPECT_EQ(info.ABCText, before.ABCText);
}

// Checks the help in two stages: first the list the catalogue function returns, then what the
// read-only memo really shows. A difference in the second stage alone points at the dialog.
TEST_F(AttachTextCatalogDialogTest, PlaybackHelpReadsLineForLine)
{
    TrecZvk4FormInfo_GetABCTextOfAttachText info;
    info.SetToDefaultForInternalUsage();
    info.InitPageIndex = atcpComplexPlay;
    QStringList expected;
    for (const char* line : cComplexPlayHelp)
        expected << U(line);
    EXPECT_EQ(AttachTextCatalog_ComplexPlayHelpLines(), expected);
    // The result is not used, since the dialog is only opened to be read and is left with Esc. The
    // script captures by reference because it compares with the list built above.
    RunDialog([&] { return ExecuteEditAttachText_GetABCText(info); },
              [&](TDialogDriver& D)
              {
                  auto* memo = D.Find<QPlainTextEdit>(QStringLiteral("memComplexPlayHelp"));
                  ASSERT_NE(memo, nullptr);
                  EXPECT_TRUE(memo->isReadOnly());
                  // Checked separately because toPlainText holds only real line breaks. Wrapping
                  // on screen would not show up in the line comparison below.
                  EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
                  // Split keeps empty parts by default, so the blank lines of the help stay in
                  // place and the numbering of the two lists agrees.
                  const QStringList lines = memo->toPlainText().split(QLatin1Char('\n'));
                  // Fatal, because the loop indexes both lists with one counter.
                  ASSERT_EQ(lines.size(), expected.size());
                  for (int i = 0; i < int(lines.size()); ++i)
                      EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
                  D.PressEsc();
              });
}

// Settles which source wins when typing and choosing are mixed: the last action does. The pages
// keep their own selections while the others are in use.
TEST_F(AttachTextCatalogDialogTest, ChoosingASampleReplacesWhatWasTyped)
{
    TrecZvk4FormInfo_GetABCTextOfAttachText info;
    info.SetToDefaultForInternalUsage();
    ASSERT_TRUE(RunDialog([&] { return ExecuteEditAttachText_GetABCText(info); },
                          [](TDialogDriver& D)
                          {
                              // A typed text that belongs to no sample. The page change that
                              // follows must overwrite it without asking.
                              D.SetText(cFinal, QStringLiteral("渐强 a tempo"));
                              D.SetIndex(cPages, atcpArc);
                              EXPECT_EQ(D.Text(cFinal), QStringLiteral("{arc:12.5,0}"));
                              // Leaves a selection other than the first on this page. Coming back
                              // after a detour must give {arc:12.5,7}, where a page that forgot
                              // its selection would give {arc:12.5,0}.
                              D.SetIndex(Group(atcpArc), 7);
                              D.SetIndex(cPages, atcpCircledNote);
                              D.SetIndex(Group(atcpCircledNote), 11);
                              EXPECT_EQ(D.Text(cFinal), QStringLiteral("{nwc:#5gg,2}"));
                              // Back on a page: its own selection again.
                              D.SetIndex(cPages, atcpArc);
                              EXPECT_EQ(D.Text(cFinal), QStringLiteral("{arc:12.5,7}"));
                              // A click on the item already chosen gives its sample again.
                              D.SetText(cFinal, QStringLiteral("hand"));
                              // Index 7 is already selected, so nothing about the selection
                              // changes here. The dialog has to respond to the choice itself,
                              // since waiting for a new index would leave "hand" in the edit.
                              D.SetIndex(Group(atcpArc), 7);
                              EXPECT_EQ(D.Text(cFinal), QStringLiteral("{arc:12.5,7}"));
                              // A hand edit after the choice is what OK returns.
                              D.SetText(cFinal, QStringLiteral("{arc:20,7}"));
                              D.PressEnter();
                          }));
    EXPECT_EQ(info.ABCText, QStringLiteral("{arc:20,7}"));
}

// A false result covers two cases, Esc and OK with nothing to return. In both the caller's record
// keeps its old text, so callers need no extra test for an empty string.
TEST_F(AttachTextCatalogDialogTest, EmptyTextReturnsFalseEvenAfterOK)
{
    TrecZvk4FormInfo_GetABCTextOfAttachText info;
    info.SetToDefaultForExternalUsage();
    info.ABCText = QStringLiteral("old");
    EXPECT_FALSE(RunDialog([&] { return ExecuteEditAttachText_GetABCText(info); },
                           [](TDialogDriver& D)
                           {
                               D.SetText(cFinal, QString());
                               D.Click(QStringLiteral("btnOK"));
                               // OK does close the dialog on an empty text. It is not held open to
                               // ask for input; only the result tells that nothing was chosen.
                               EXPECT_FALSE(D.IsOpen());
                           }));
    EXPECT_EQ(info.ABCText, QStringLiteral("old"));
    EXPECT_TRUE(info.bForExternalUsage);
}

// Ties the option to the dialog's result. The stripping rule has its own table test; here it is
// enough that OK passes through it with the current setting.
TEST_F(AttachTextCatalogDialogTest, PrivateUseGlyphsComeBackBareWithTheOptionOn)
{
    const QString glyphs = QLatin1Char('|') + QString(QChar(0xE010)) + QChar(0xE011) + QLatin1Char('|');
    for (const bool bDetect : {true, false})
    {
        SCOPED_TRACE(bDetect);
        // Set before the dialog opens, and changed again on the second pass. The fixture's
        // TearDown puts the default back.
        ApplicationOptions_Current().General.bDetectFireSpider = bDetect;
        TrecZvk4FormInfo_GetABCTextOfAttachText info;
        info.SetToDefaultForInternalUsage();
        ASSERT_TRUE(RunDialog([&] { return ExecuteEditAttachText_GetABCText(info); },
                              [&](TDialogDriver& D)
                              {
                                  D.SetText(cFinal, QStringLiteral("{[") + glyphs + QStringLiteral("]}"));
                                  D.PressEnter();
                              }));
        EXPECT_EQ(info.ABCText, bDetect ? glyphs : QStringLiteral("{[") + glyphs + QStringLiteral("]}"));
    }
}

// The editor is replaced by an answer that adds a node and a dash, so the test can follow the text
// into the record and back out. It covers a confirmed edit, a cancelled one and a text that is no
// shape.
TEST_F(AttachTextCatalogDialogTest, EditOpensTheLinesAndCurvesEditorOnTheText)
{
    // Taken from the catalogue, whose first sample on this page is the two-segment line with an
    // arrow. It is also the text the dialog shows on opening there.
    const QString twoSegments = AttachTextCatalog_Text(atcpLinesAndCurves, 0);
    std::vector<TrecZvk5FormInfo_EditLinesAndCurves> received;
    // Captured by reference, so the script can turn the same answer from confirming to cancelling
    // between clicks.
    bool bConfirm = true;
    TZvk4DialogSeam::SetAnswer<TrecZvk5FormInfo_EditLinesAndCurves>(
        QStringLiteral("TZvk5FormEditLinesAndCurves"),
        [&](TrecZvk5FormInfo_EditLinesAndCurves& AInfo)
        {
            // The copy has to be stored before the record is changed below. It shows what the
            // dialog sent, so received[0] still converts back to the untouched sample.
            received.push_back(AInfo);
            AInfo.Value.Points.push_back(TGPPointF(5.0f, 1.5f));
            AInfo.Value.bDashed = true;
            // The return value plays the part of the editor's OK or Cancel. The record has been
            // altered by then in either case.
            return bConfirm;
        });
    TrecZvk4FormInfo_GetABCTextOfAttachText info;
    info.SetToDefaultForInternalUsage();
    info.InitPageIndex = atcpLinesAndCurves;
    ASSERT_TRUE(RunDialog(
        [&] { return ExecuteEditAttachText_GetABCText(info); },
        [&](TDialogDriver& D)
        {
            EXPECT_EQ(D.Text(cFinal), twoSegments);
            D.Click(QStringLiteral("btnEditLinesAndCurves"));
            ASSERT_EQ(received.size(), 1u);
            // The six numbers of the sample are read in pairs as three nodes, which makes two
            // segments. Of the six flags after them the fourth is True, and it arrives as bArrow.
            EXPECT_EQ(received[0].Value.Points.size(), 3u);
            EXPECT_TRUE(received[0].Value.bArrow);
            EXPECT_FALSE(received[0].Value.bCurve);
            EXPECT_EQ(received[0].ToABCText(), twoSegments);
            // The node (5.0, 1.5) follows the old ones as 5.00,1.50. The fifth flag turns True for
            // the dash, while the fourth keeps the arrow.
            EXPECT_EQ(D.Text(cFinal),
                      QStringLiteral("{lac:-2.40,-1.47,0.00,2.50,2.07,-1.00,5.00,1.50,False,False,False,True,True,False}"));
            // Cancelled: the text stays.
            bConfirm = false;
            // The answer adds another node even when it cancels. An unchanged text therefore shows
            // that the dialog drops the altered record.
            D.Click(QStringLiteral("btnEditLinesAndCurves"));
            EXPECT_EQ(D.Text(cFinal),
                      QStringLiteral("{lac:-2.40,-1.47,0.00,2.50,2.07,-1.00,5.00,1.50,False,False,False,True,True,False}"));
            // A text that is no shape opens the editor without nodes.
            bConfirm = true;
            D.SetText(cFinal, QStringLiteral("渐强"));
            D.Click(QStringLiteral("btnEditLinesAndCurves"));
            // Three calls, because the cancelled one was recorded too. The last entry, at index 2,
            // belongs to the text that is no shape.
            ASSERT_EQ(received.size(), 3u);
            EXPECT_TRUE(received[2].Value.Points.empty());
            // Only the added node and the dash appear. The arrow flag is False, so nothing from
            // the earlier shape carried over into the new record.
            EXPECT_EQ(D.Text(cFinal), QStringLiteral("{lac:5.00,1.50,False,False,False,False,True,False}"));
            D.PressEnter();
        }));
    EXPECT_EQ(info.ABCText, QStringLiteral("{lac:5.00,1.50,False,False,False,False,True,False}"));
}

// The playback builder differs from the lines editor in that it is not given the current text. It
// returns a complete new code, which replaces the text if confirmed.
TEST_F(AttachTextCatalogDialogTest, DotsOpenTheCodeBuilderWithAnEmptyRecord)
{
    QStringList received;
    QString answer = QStringLiteral("{cpo:PV={K=12}}");
    bool bConfirm = true;
    TZvk4DialogSeam::SetAnswer<TrecFormInfo_GetComplexPlaySymbolABCText>(
        QStringLiteral("TFormGetComplexPlaySymbolABCText"),
        [&](TrecFormInfo_GetComplexPlaySymbolABCText& AInfo)
        {
            // Stored before it is overwritten, so the list holds what the dialog passed in and not
            // what the answer gave back.
            received << AInfo.ABCText;
            AInfo.ABCText = answer;
            return bConfirm;
        });
    TrecZvk4FormInfo_GetABCTextOfAttachText info;
    info.SetToDefaultForInternalUsage();
    info.InitPageIndex = atcpComplexPlay;
    ASSERT_TRUE(RunDialog([&] { return ExecuteEditAttachText_GetABCText(info); },
                          [&](TDialogDriver& D)
                          {
                              auto* image = D.Find<TQXImageBox>(QStringLiteral("imgPreview"));
                              // A copy of the picture for the opening sample, {cpo:PT=120,60,4}.
                              // The comparison after the click is between pixels, so the picture
                              // must have been redrawn with something different.
                              const QImage before = image->Picture();
                              D.Click(QStringLiteral("btnComplexPlay"));
                              EXPECT_EQ(D.Text(cFinal), QStringLiteral("{cpo:PV={K=12}}"));
                              // The new code is previewed.
                              EXPECT_NE(image->Picture(), before);
                              // The second answer is a different code and is cancelled. Had it
                              // been taken over, the edit would show {cpo:PT1=120}.
                              bConfirm = false;
                              answer = QStringLiteral("{cpo:PT1=120}");
                              D.Click(QStringLiteral("btnComplexPlay"));
                              EXPECT_EQ(D.Text(cFinal), QStringLiteral("{cpo:PV={K=12}}"));
                              D.PressEnter();
                          }));
    ASSERT_EQ(received.size(), 2);
    EXPECT_TRUE(received[0].isEmpty());
    // By the second click the edit already held {cpo:PV={K=12}}, and still the builder received an
    // empty text.
    EXPECT_TRUE(received[1].isEmpty());
    EXPECT_EQ(info.ABCText, QStringLiteral("{cpo:PV={K=12}}"));
}

// Walks through the whole catalogue in one open dialog and looks for visible marks in the preview.
// It finds samples that draw nothing, but does not judge whether the drawing is right.
TEST_F(AttachTextCatalogDialogTest, PreviewDrawsEverySampleAndNothingForNoText)
{
    TrecZvk4FormInfo_GetABCTextOfAttachText info;
    info.SetToDefaultForInternalUsage();
    RunDialog([&] { return ExecuteEditAttachText_GetABCText(info); },
              [](TDialogDriver& D)
              {
                  auto* image = D.Find<TQXImageBox>(QStringLiteral("imgPreview"));
                  ASSERT_NE(image, nullptr);
                  for (int p = 0; p < cAttachTextCatalogPageCount; ++p)
                  {
                      // The page comes first, since the item is then chosen in the control that
                      // belongs to that page.
                      D.SetIndex(cPages, p);
                      const int count = int(AttachTextCatalog_Items(p).size());
                      for (int i = 0; i < count; ++i)
                      {
                          SCOPED_TRACE(AttachTextCatalog_Text(p, i).toStdString());
                          D.SetIndex(p == atcpComplexPlay ? cPlayList : Group(p), i);
                          // A lower bound and not an exact count, so the check does not depend on
                          // details of rendering. The trace above names the sample that fell
                          // short.
                          EXPECT_GT(DarkPixels(image->Picture()), 30);
                      }
                  }
                  // Typing redraws it; an empty text leaves it white.
                  D.SetText(cFinal, QStringLiteral("{cnn:#Am7}"));
                  const QImage chord = image->Picture();
                  EXPECT_GT(DarkPixels(chord), 30);
                  D.SetText(cFinal, QString());
                  // Zero dark pixels after a text that drew more than 30 shows that the old
                  // picture is cleared, not merely left unpainted.
                  EXPECT_EQ(DarkPixels(image->Picture()), 0);
                  D.PressEsc();
              });
}
