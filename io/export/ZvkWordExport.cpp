#include "io/export/ZvkWordExport.h"

#include "document/TrecZvk4ABCTextReplaceItem.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4FileLocationInfo.h"
#include "io/TZvkExportWaitPanel.h"
#include "io/ZvkExportCommon.h"
#include "io/export/TQXMyUtilsWord.h"
#include "io/export/ZvkImageExport.h"
#include "io/export/ZvkPageMetafile.h"
#include "layout/TZvkPageAsPrinted.h"
#include "model/TZvk4SimpleBuffer.h"

#include <QBuffer>
#include <QImage>

#include <cmath>

namespace
{
const QString cInUseTitle = QStringLiteral("导出Word文件");

// What every page failure message ends with.
const QString cPageFailTail =
    QStringLiteral("\r\n\r\n建议重新导出，或者重启软件，或者重启电脑，再试。\r\n\r\n还可以改用逐页复制粘贴的方法生成Word文档或者WPS文档。"
                   "\r\n方法是：光标定位到要操作的页面，文件菜单->导出打印->复制到剪贴板，然后在Word或者WPS当中右键粘贴。"
                   "\r\n\r\n还可以改为导出pdf格式，它是最推荐的导出格式。");

QString PageExceptionMessage(int APageNumber, const QString& AReason)
{
    return QStringLiteral("导出第%1页时，出现异常：\r\n%2").arg(APageNumber).arg(AReason) + cPageFailTail;
}

QString PagePasteFailedMessage(int APageNumber)
{
    return QStringLiteral("导出第%1页时，Paste命令失败。").arg(APageNumber) + cPageFailTail;
}

// The opaque image in 8-bit greys when every pixel is grey; a null image otherwise.
QImage GrayscaleIfGray(const QImage& AImage)
{
    if (AImage.format() != QImage::Format_RGB32)
        return QImage();
    QImage Gray(AImage.size(), QImage::Format_Grayscale8);
    if (Gray.isNull())
        return QImage();
    for (int y = 0; y < AImage.height(); ++y)
    {
        const QRgb* Src = reinterpret_cast<const QRgb*>(AImage.constScanLine(y));
        uchar* Dst = Gray.scanLine(y);
        for (int x = 0; x < AImage.width(); ++x)
        {
            const int r = qRed(Src[x]);
            if (r != qGreen(Src[x]) || r != qBlue(Src[x]))
                return QImage();
            Dst[x] = uchar(r);
        }
    }
    return Gray;
}

// The writer's document is held until ExitApplication, however the export ends.
struct TWordApplicationGuard
{
    ~TWordApplicationGuard() { TQXMyUtilsWord::ExitApplication(); }
};
} // namespace

void Export_WarnOutOfPageSymbolsBeforeWordExport(const TZvk4SimpleBuffer& AModel, IZvkExportHost& AHost)
{
    TZvk4ABCTextReplaceItems Items;
    int Count = 0;
    if (AModel.CanCleanupOutOfPage_All(Items, Count))
        AHost.ShowMessage(
            QStringLiteral("警告：发现有超出页面的符号！\r\n\r\n为了避免导出Word文档操作时出现异常，建议先清除超出页面的符号。"
                           "方法是：标准模式，右键菜单，清理，清除所有超出页面的符号.”。"));
}

TGPRectF ExportWord_PageFrame(const TrecZvk4DocOptionsParam_Paper& APaper, bool bUseLayoutRect)
{
    return bUseLayoutRect ? APaper.GetLayoutRect() : APaper.GetPaperRect();
}

bool ExportWord_PagePicture(TZvk4SimpleBuffer& AModel, int APageIndex, const TGPRectF& AFrame_mm,
                            const TrecZvkMetafileScreen& AScreen, TrecZvkWordPicture& APicture, QString& AError)
{
    const TrecZvk4ApplicationOptions_General& General = ApplicationOptions_Current().General;
    APicture = TrecZvkWordPicture();
    QSizeF Size_mm;
    if (!ExportPageToSvgMetafile(AModel, APageIndex, AFrame_mm, AScreen, General, false, APicture.Svg, Size_mm))
    {
        AError = QStringLiteral("the page picture could not be drawn");
        return false;
    }

    // The PNG beside it for programs that show no SVG: the page at its resolution, cut to the frame.
    QImage Page;
    if (!ExportPageToGpBmp(AModel, APageIndex, cWordExportPngDpi, General.ExportEmf_GetValue_FillBkGnd() != 1, Page))
    {
        const TrecZvk4DocOptionsParam_Paper& Paper = DocOptions_Current().Param_Paper;
        const QSize Pixels = ExportImage_PagePixelSize(Paper.Width, Paper.Height, cWordExportPngDpi);
        AError = QStringLiteral("the page image of %1 x %2 pixels could not be made").arg(Pixels.width()).arg(Pixels.height());
        return false;
    }
    const float Scale = cWordExportPngDpi / 25.4f;
    const int Left = int(std::nearbyint(AFrame_mm.X * Scale));
    const int Top = int(std::nearbyint(AFrame_mm.Y * Scale));
    const int Right = int(std::nearbyint(AFrame_mm.GetRight() * Scale));
    const int Bottom = int(std::nearbyint(AFrame_mm.GetBottom() * Scale));
    const QRect Cut(Left, Top, Right - Left, Bottom - Top);
    if (Cut != Page.rect())
        Page = Page.copy(Cut);
    // A page in greys is written in greys: a third of the data to compress.
    if (QImage Gray = GrayscaleIfGray(Page); !Gray.isNull())
        Page = std::move(Gray);
    QBuffer Png(&APicture.Png);
    if (Page.isNull() || !Png.open(QIODevice::WriteOnly) || !Page.save(&Png, "PNG"))
    {
        AError = QStringLiteral("the page image could not be written as PNG");
        return false;
    }
    APicture.Left = AFrame_mm.X;
    APicture.Top = AFrame_mm.Y;
    APicture.Width = AFrame_mm.Width;
    APicture.Height = AFrame_mm.Height;
    return true;
}

bool Export_ToWordDoc(TZvk4SimpleBuffer& AModel, IZvkExportHost& AHost, const TrecZvkExportContext& AContext,
                      TrecZvk4FileLocationInfo& AFileLocation, const TrecZvkMetafileScreen& AScreen)
{
    const bool bBatch = AContext.Batch.bRunning;
    if (bBatch && AContext.Batch.Type != metWord)
        return false;
    if (!bBatch)
    {
        if (!AHost.OperationHint(ofhtExportToWord_Before, QString()) || !AHost.CheckBeforeExportOrPrint())
            return false;
        Export_WarnOutOfPageSymbolsBeforeWordExport(AModel, AHost);
    }

    QString ExceptionMsg;
    if (!TQXMyUtilsWord::OpenApplication(false, ExceptionMsg))
    {
        AHost.ShowMessage(QStringLiteral("导出Word文档失败！错误消息是：") + ExceptionMsg +
                          QStringLiteral("\r\n\r\n原因可能是没有安装Office Word或者安装不完整. 注意：WPS不是Word.\r\n\r\n"
                                         "建议改用复制粘贴的办法来生成Word文档。方法是：文件菜单->导出->复制到剪贴板，"
                                         "然后在Word或者Wps当中去粘贴。"));
        return false;
    }
    const TWordApplicationGuard Application;
    bool bIsDocx = true;
    TQXMyUtilsWord::GetVersion(bIsDocx);
    const QString Ext = bIsDocx ? QStringLiteral(".docx") : QStringLiteral(".doc");

    QString FileName;
    if (bBatch)
        FileName = Export_BatchFileName(AContext, Ext);
    else
    {
        TrecZvkExportSaveDialog Dialog;
        Dialog.Title = QStringLiteral("导出Word文档");
        Dialog.Filter = QStringLiteral("Word文件(*%1)|*%1").arg(Ext);
        Dialog.DefaultExt = Ext;
        Dialog.InitialFolder = AFileLocation.GetExportPath_Word(AContext.CurrentFileName);
        Dialog.ProposedName = Export_ProposedFileName(AContext, Ext);
        FileName = Export_AskTargetFileName(AHost, Dialog, AFileLocation.Path_Word, AContext.PageCount);
        if (FileName.isEmpty())
            return false;
    }
    if (!Export_CheckFileNotInUse(AHost, cInUseTitle, FileName))
        return false;
    AHost.AutoSaveNow();

    int Placed = 0;
    {
        TZvkExportWaitPanel Wait(AHost);
        const TrecZvk4DocOptionsParam_Paper& Paper = DocOptions_Current().Param_Paper;
        TQXMyUtilsWord::NewDoc(AContext.TitleText);
        TQXMyUtilsWord::PageSetup(Paper.Width, Paper.Height, Paper.MarginLeft, Paper.MarginRight, Paper.MarginTop,
                                  Paper.MarginBottom);
        const TGPRectF Frame = ExportWord_PageFrame(
            Paper, ApplicationOptions_Current().General.ExportEmf_GetValue_bUseLayoutRectForExport());
        {
            // The destination graphics, the editing marks and the highlight come back when the
            // export ends.
            const TZvk4DestGraphicsGuard Dest(DocOptions_GetDestGraphics());
            const TZvkPageAsPrinted AsPrinted(AModel);
            const int PageCount = AModel.GetPagesCount();
            for (int i = 0; i < PageCount; ++i)
            {
                TrecZvkWordPicture Picture;
                QString Reason;
                if (!ExportWord_PagePicture(AModel, i, Frame, AScreen, Picture, Reason))
                    AHost.ShowMessage(PageExceptionMessage(i + 1, Reason));
                else if (!TQXMyUtilsWord::Paste(Picture))
                    AHost.ShowMessage(PagePasteFailedMessage(i + 1));
                else
                    ++Placed;
                if (i + 1 < PageCount)
                    TQXMyUtilsWord::AddPageBreak();
            }
        }
        AHost.RedrawAll();
    }
    if (Placed == 0)
        return false;

    QString Error;
    const bool bSaved = TQXMyUtilsWord::SaveDoc(FileName, &Error);
    // A document that never reached the disk is no success, in a batch either.
    if (bBatch)
        return bSaved;
    if (!bSaved)
        AHost.ShowMessage(QStringLiteral("保存Word文档失败！\r\n\r\n原因很可能是同名文档已经被打开."));
    else
        Export_ShowAfter(AHost, AContext, ofhtExportToWord_After, FileName);
    return bSaved;
}
