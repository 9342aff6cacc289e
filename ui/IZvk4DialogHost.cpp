#include "ui/IZvk4DialogHost.h"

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
