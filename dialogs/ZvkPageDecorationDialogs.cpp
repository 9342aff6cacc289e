/*
 * Gives the page-decoration dialogs their choice lists, picture file handling and hand-placed
 * controls. The lists are static and are used by position, so the order of the entries carries
 * meaning. Picture names pass through one routine that puts the image folder before a bare name,
 * and both the file dialog and the size check rely on it. The control helpers work with fixed
 * pixel positions instead of layouts.
 */
#include "dialogs/ZvkPageDecorationDialogs.h"

#include "foundation/ZvkOptionsRoutines.h"
#include "foundation/ZvkProgramFolders.h"
#include "ui/TQXLabeledEdit.h"
#include "ui/TQXUpDown.h"
#include "ui/TZvk4DialogMessages.h"
#include "ui/ZvkDialogControls.h"

#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

const QStringList& PageDecoration_LocationNames()
{
    static const QStringList names = {QStringLiteral("页面底部左侧"), QStringLiteral("页面底部中央"),
                                      QStringLiteral("页面底部右侧"), QStringLiteral("页面顶部左侧"),
                                      QStringLiteral("页面顶部中央"), QStringLiteral("页面顶部右侧")};
    return names;
}

const QStringList& PageDecoration_PlacementNames()
{
    static const QStringList names = {
        QStringLiteral("左上"), QStringLiteral("左下"), QStringLiteral("右上"), QStringLiteral("右下"),
        QStringLiteral("左中"), QStringLiteral("右中"), QStringLiteral("中上"), QStringLiteral("中下"),
        QStringLiteral("中心"), QStringLiteral("拉伸"), QStringLiteral("平铺"), QStringLiteral("自定义")};
    return names;
}

const QStringList& PageDecoration_SignPositionNames()
{
    // The two halves run in different orders. Entries 0 to 8 go left, centre, right, each from top
    // to bottom; entries 9 to 17 go right, centre, left. Top left is therefore 0 in the first half
    // but 15 in the second, and no fixed offset leads from one to the other.
    static const QStringList names = {
        QStringLiteral("末页-左上"),           QStringLiteral("末页-左中"),
        QStringLiteral("末页-左下"),           QStringLiteral("末页-中上"),
        QStringLiteral("末页-中心"),           QStringLiteral("末页-中下"),
        QStringLiteral("末页-右上"),           QStringLiteral("末页-右中"),
        QStringLiteral("末页-右下"),           QStringLiteral("末页剩余空间 - 右上"),
        QStringLiteral("末页剩余空间 - 右中"), QStringLiteral("末页剩余空间 - 右下"),
        QStringLiteral("末页剩余空间 - 中上"), QStringLiteral("末页剩余空间 - 中心"),
        QStringLiteral("末页剩余空间 - 中下"), QStringLiteral("末页剩余空间 - 左上"),
        QStringLiteral("末页剩余空间 - 左中"), QStringLiteral("末页剩余空间 - 左下")};
    return names;
}

const QStringList& PageDecoration_PageNames()
{
    static const QStringList names = [] {
        QStringList n = {QStringLiteral("所有页"), QStringLiteral("仅首页"),  QStringLiteral("仅末页"),
                         QStringLiteral("首页和末页"), QStringLiteral("非首页"), QStringLiteral("非末页"),
                         QStringLiteral("中间页"), QStringLiteral("奇数页"),  QStringLiteral("偶数页")};
        // Page k lands at index 8 + k, so "第1页" is 9 and "第9页" is 17.
        for (int k = 1; k <= 9; ++k)
            n << QStringLiteral("第%1页").arg(k);
        return n;
    }();
    return names;
}

const QStringList& PageDecoration_DrawOrderNames()
{
    static const QStringList names = {QStringLiteral("正常"), QStringLiteral("底层"), QStringLiteral("顶层")};
    return names;
}

QString PageDecoration_PictureWithFolder(const QString& AFile)
{
    // Either kind of slash marks a name that already has a folder. An empty name stays empty, so
    // it does not turn into the path of the folder itself.
    if (AFile.isEmpty() || AFile.contains(QLatin1Char('/')) || AFile.contains(QLatin1Char('\\')))
        return AFile;
    // Joined without a separator, so GetImageFolder has to end with one.
    return GetImageFolder() + AFile;
}

QString PageDecoration_ChoosePictureFile(const QString& ACurrentFile, QWidget* AParent)
{
    const QFileInfo current(PageDecoration_PictureWithFolder(ACurrentFile));
    // The test is on the file, not its folder: when the picture is gone the dialog opens in the
    // image folder, even if the old folder still exists.
    const QString folder =
        !ACurrentFile.isEmpty() && current.exists() ? current.absolutePath() : GetImageFolder();
    QFileDialog dialog(AParent, QStringLiteral("打开图片文件"), folder,
                       QStringLiteral("图片文件 (*.jpg *.gif *.tif *.png *.bmp)"));
    dialog.setObjectName(QStringLiteral("OpenPictureDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("jpg"));
    dialog.setSizeGripEnabled(true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    // Qt returns forward slashes; on Windows this turns them into backslashes, which
    // PageDecoration_PictureWithFolder also recognises.
    return QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
}

void PageDecoration_WarnIfPictureTooLarge(const QString& AFile, int AMaxPixels)
{
    if (AFile.isEmpty())
        return;
    QString warning;
    // Both conditions are needed: a check that fails without giving a text stays silent.
    if (!CheckImageFileSize(PageDecoration_PictureWithFolder(AFile), warning, AMaxPixels) && !warning.isEmpty())
        TZvk4DialogMessages::Show(warning);
}

QLabel* PageDecoration_CaptionAt(QWidget* AParent, QWidget* AControl, const QString& ACaption, int AX, int AY)
{
    QLabel* label = MakeLabelFor(AParent, AControl, ACaption);
    // No layout sizes this label, so it must be fitted to its text here.
    label->adjustSize();
    label->move(AX, AY);
    return label;
}

void PageDecoration_AddButtons(QDialog* AForm, int AY, int AWidth, const std::function<void()>& AOnDefaults,
                               QPushButton*& ADefault, QPushButton*& AOK, QPushButton*& ACancel)
{
    ADefault = MakePlacedButton(AForm, QStringLiteral("btnDefault"), QStringLiteral("恢复缺省"), QRect(12, AY, 90, 26));
    QObject::connect(ADefault, &QPushButton::clicked, AForm, AOnDefaults);
    AOK = new QPushButton(QStringLiteral("确定"), AForm);
    AOK->setObjectName(QStringLiteral("btnOK"));
    // On a form 400 wide "确定" covers 224 to 300 and "取消" 312 to 388, which leaves 12 pixels
    // between them and 12 at the right edge.
    AOK->setGeometry(AWidth - 176, AY, 76, 26);
    // Qt makes push buttons in a dialog auto-default, which lets a focused one take Enter. It is
    // turned off here and on "取消", so neither gains Enter through focus, and "确定" is made the
    // default explicitly.
    AOK->setAutoDefault(false);
    AOK->setDefault(true);
    QObject::connect(AOK, &QPushButton::clicked, AForm, &QDialog::accept);
    ACancel = new QPushButton(QStringLiteral("取消"), AForm);
    ACancel->setObjectName(QStringLiteral("btnCancel"));
    ACancel->setGeometry(AWidth - 88, AY, 76, 26);
    ACancel->setAutoDefault(false);
    QObject::connect(ACancel, &QPushButton::clicked, AForm, &QDialog::reject);
}

TQXLabeledEdit* PageDecoration_MakeSteppedEdit(QWidget* AParent, const QString& AName, const QString& ACaption, int AX,
                                               int AY, double AStep, int ADigits, double AMin, double AMax)
{
    auto* edit = new TQXLabeledEdit(AParent, AName, ACaption, QRect(AX, AY, 70, 22), TQXLabeledEdit::lpLeft);
    // The name loses its first three characters: "ledWidth" gives "udWidth". The edit must exist
    // first, because the arrows are tied to it on creation.
    new TQXUpDown(AParent, QStringLiteral("ud") + AName.mid(3), edit, AStep, ADigits, AMin, AMax);
    return edit;
}
