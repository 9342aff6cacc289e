/*
 * Joins a fixed list of Chinese help lines into one text and shows it as a single message.
 */
#include "ui/ZvkHelpMessages.h"

#include "ui/TZvk4DialogMessages.h"

#include <QStringList>

void ShowHelp_KeyAndMetersFontSize()
{
    const QStringList lines = {
        QStringLiteral("想要调整调号拍号速度的字体大小？应当这样：“工具菜单-->选项-->排版2”，里面有“调号拍号缩放”的设置。"),
        QString(),
        QStringLiteral("下面是详细解释"),
        QStringLiteral("1. 调号拍号和速度表情，由常规文字和音乐符号混合而成。"),
        QStringLiteral("2. 比如说：“{1=D}筒音作{2}”当中，“1=D”和“2”是音乐符号，而“筒音作”则是常规文字。"),
        QStringLiteral("3. 常规文字，可以正常修改其字体和大小。方法是：编辑菜单-->修改文本字体。还可以在相关界面当中直接点击字体大小调整按钮。"),
        QStringLiteral("4. 音乐符号，其字体大小是跟随常规音符自动确定的。要想修改音乐符号的大小，应当在“工具菜单-->选项-->排版”当中去另行设定。"),
    };
    // The empty QString in the list becomes a blank line, as join puts a line end on both sides of
    // it.
    TZvk4DialogMessages::Show(lines.join(QStringLiteral("\r\n")));
}
