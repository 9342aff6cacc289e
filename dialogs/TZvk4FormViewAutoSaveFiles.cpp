/*
 * Reads the autosaved copies from disk and lets the user pick one to open. The free functions turn
 * a file name into a row of time, size and MD5, while the form keeps only the names and reads a
 * row when a line is selected. FFiles and the list box run in parallel: line i of the list is
 * FFiles[i], and the details and the open action both rely on it. SetHMIFromInfo must run before
 * the form is shown, as it does under ExecuteModalForm; the chosen name travels through
 * FFileNameToOpen into the caller's record.
 */
#include "dialogs/TZvk4FormViewAutoSaveFiles.h"

#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/ZvkProgramFolders.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkDialogControls.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

bool AutoSaveFile_ReadRow(const QString& AFileName, TrecZvkAutoSaveFileRow& ARow)
{
    // The row is built in a local and copied to ARow only after every step has succeeded, so a
    // failed read leaves the caller's row as it was.
    TrecZvkAutoSaveFileRow row;
    row.FileName = AFileName;
    if (!GetFileEditTimeAndSize(AFileName, row.EditTime, row.Size))
        return false;
    QFile f(AFileName);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // The digest is fed from the open file as a device, so the whole content need not be held in
    // one buffer. The 16-byte result becomes 32 hexadecimal characters.
    QCryptographicHash hash(QCryptographicHash::Md5);
    if (!hash.addData(&f))
        return false;
    row.MD5 = QString::fromLatin1(hash.result().toHex());
    ARow = row;
    return true;
}

QList<TrecZvkAutoSaveFileRow> AutoSaveFiles_ListRows()
{
    QList<TrecZvkAutoSaveFileRow> rows;
    // Unreadable files are skipped and the order of the names is kept, so the result can be
    // shorter than the name list and its indexes need not match it. Each file is read to its end
    // for the digest, which makes the cost grow with the total size.
    for (const QString& name : GetAutoSaveFiles_NewestFirst())
    {
        TrecZvkAutoSaveFileRow row;
        if (AutoSaveFile_ReadRow(name, row))
            rows << row;
    }
    return rows;
}

TZvk4FormViewAutoSaveFiles::TZvk4FormViewAutoSaveFiles(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("查看自动保存的文件"));
    setFixedSize(600, 420);

    MakeLabelAt(this, QStringLiteral("lblFiles"), QStringLiteral("自动保存的文件列表(按时间排序)："), 16, 12);
    lbFiles = new QListWidget(this);
    lbFiles->setObjectName(QStringLiteral("lbFiles"));
    lbFiles->setGeometry(16, 32, 300, 316);

    lblEditTime_Span = MakeLabelAt(this, QStringLiteral("lblEditTime_Span"), QString(), 336, 36);
    MakeLabelAt(this, QStringLiteral("lblLastEditTime_Caption"), QStringLiteral("上次保存时间："), 336, 70);
    lblLastEditTime = MakeLabelAt(this, QStringLiteral("lblLastEditTime"), QString(), 336, 88);
    MakeLabelAt(this, QStringLiteral("lblFileSize_Caption"), QStringLiteral("文件大小："), 336, 118);
    lblFileSize = MakeLabelAt(this, QStringLiteral("lblFileSize"), QString(), 336, 136);
    MakeLabelAt(this, QStringLiteral("lblMD5_Caption"), QStringLiteral("MD5："), 336, 166);
    lblMD5 = MakeLabelAt(this, QStringLiteral("lblMD5"), QString(), 336, 184);

    btnOpen = new QPushButton(QStringLiteral("打开选中的文件"), this);
    btnOpen->setObjectName(QStringLiteral("btnOpen"));
    btnOpen->setGeometry(336, 226, 140, 28);
    connect(btnOpen, &QPushButton::clicked, this, &TZvk4FormViewAutoSaveFiles::OpenSelected);

    MakeLabelAt(this, QStringLiteral("lblNote"),
             QStringLiteral("文件列表按照时间排序。\n最近的文件排在最前面。"), 16, 360);

    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(504, 382, 80, 26);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Connected after the detail labels exist, because ShowFile writes to all four of them. The
    // call with -1 then fills them with dashes until a list is loaded.
    connect(lbFiles, &QListWidget::currentRowChanged, this, &TZvk4FormViewAutoSaveFiles::ShowFile);
    ShowFile(-1);
}

void TZvk4FormViewAutoSaveFiles::SetHMIFromInfo(const TrecZvk5FormInfo_ViewAutoSaveFiles&)
{
    FFileNameToOpen.clear();
    // FFiles is replaced before the list box is refilled, since a change of the current row calls
    // ShowFile, which looks the row up in FFiles.
    FFiles = GetAutoSaveFiles_NewestFirst();
    lbFiles->clear();
    // Only the base name is displayed: "a.b.txt" in any folder appears as "a.b". The full name
    // stays in FFiles.
    for (const QString& name : FFiles)
        lbFiles->addItem(QFileInfo(name).completeBaseName());
    lbFiles->setCurrentRow(FFiles.isEmpty() ? -1 : 0);
    // The explicit call is needed because setting a row that is already current sends no signal.
    // With an empty list the row stays -1, and this call is what puts the dashes back.
    ShowFile(lbFiles->currentRow());
}

void TZvk4FormViewAutoSaveFiles::GetInfoFromHMI(TrecZvk5FormInfo_ViewAutoSaveFiles& AInfo) const
{
    AInfo.FileNameToOpen = FFileNameToOpen;
}

void TZvk4FormViewAutoSaveFiles::ShowFile(int AIndex)
{
    // The form has no layout, so a label keeps its old size unless it is adjusted; a longer text
    // would be cut off.
    const auto show = [](QLabel* ALabel, const QString& AText) {
        ALabel->setText(AText);
        ALabel->adjustSize();
    };
    if (AIndex < 0 || AIndex >= FFiles.size())
    {
        for (QLabel* label : {lblEditTime_Span, lblLastEditTime, lblFileSize, lblMD5})
            show(label, QStringLiteral("---"));
        return;
    }
    TrecZvkAutoSaveFileRow row;
    if (!AutoSaveFile_ReadRow(FFiles.at(AIndex), row))
        return;
    show(lblEditTime_Span, TQXMyUtilsWindows::Time_DisplaySpan_MinuteAndDay(row.EditTime));
    show(lblLastEditTime, row.EditTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    show(lblFileSize, QString::number(row.Size) + QStringLiteral("字节"));
    show(lblMD5, row.MD5);
}

void TZvk4FormViewAutoSaveFiles::OpenSelected()
{
    // The file is found by row and not by the displayed text, which lacks folder and extension.
    // Without a valid row the dialog simply stays open.
    const int index = lbFiles->currentRow();
    if (index < 0 || index >= FFiles.size())
        return;
    // The name must be stored before the dialog closes, because GetInfoFromHMI copies it once exec
    // has returned.
    FFileNameToOpen = FFiles.at(index);
    accept();
}

bool ExecuteViewAutoSaveFiles(TrecZvk5FormInfo_ViewAutoSaveFiles& AInfo, QWidget* AParent)
{
    // Cleared up front because ExecuteModalForm writes the record only on acceptance; after a
    // cancel the caller finds an empty name and not one from an earlier run.
    AInfo.FileNameToOpen.clear();
    return ExecuteModalForm<TZvk4FormViewAutoSaveFiles>(AInfo, AParent);
}
