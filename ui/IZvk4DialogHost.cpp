/*
 * Keeps one process-wide host pointer and lets a dialog run the text-font dialog through it. With
 * no host set, or when the host throws a std::exception, the caller simply gets false.
 */
#include "ui/IZvk4DialogHost.h"

#include "ui/TZvk4DialogMessages.h"

#include <exception>

namespace
{
IZvk4DialogHost* GCurrentHost = nullptr;
}

IZvk4DialogHost* IZvk4DialogHost::Current()
{
    return GCurrentHost;
}

void IZvk4DialogHost::SetCurrent(IZvk4DialogHost* AHost)
{
    GCurrentHost = AHost;
}

bool IZvk4DialogHost::EditTextFontsFromDialog(int AInitPageIndex)
{
    IZvk4DialogHost* host = Current();
    if (!host)
        return false;
    try
    {
        return host->Operation_EditTextFonts(AInitPageIndex);
    }
    catch (const std::exception&)
    {
        TZvk4DialogMessages::Show(QStringLiteral("设置字体时发生了异常。\r\n\r\n可以重启软件再试，还可以离开本对话框，在“"
                                                 "编辑菜单-->设置文本字体”当中进行字体设置."));
        return false;
    }
}
