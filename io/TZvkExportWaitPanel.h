#pragma once

#include "io/ZvkExportCommon.h"

// The export's wait panel, shown while it lives: hidden however the export ends.
class TZvkExportWaitPanel
{
public:
    explicit TZvkExportWaitPanel(IZvkExportHost& AHost) : FHost(AHost)
    {
        FHost.ShowWaitPanel(QStringLiteral("正在导出，请等待……"));
    }
    ~TZvkExportWaitPanel() { FHost.HideWaitPanel(); }
    TZvkExportWaitPanel(const TZvkExportWaitPanel&) = delete;
    TZvkExportWaitPanel& operator=(const TZvkExportWaitPanel&) = delete;

private:
    IZvkExportHost& FHost;
};
