/*
 * Serves several separate needs of the program: document templates, colour mixing, tuplet lengths,
 * a marker for abnormal exits, an image size check and a help text. The template and marker paths
 * are built on GetDataRootFolder at each call, so they follow the program folder settings instead
 * of being stored here. Template names become paths in GetTemplateFileName, which refuses names
 * that could leave the folder, and deletion goes through it too. The colour and tuplet functions
 * are pure arithmetic and touch no files.
 */
#include "foundation/ZvkOptionsRoutines.h"

#include "foundation/ZvkProgramFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>

namespace {

const QString cTemplateExt = QStringLiteral(".@zvkabc");

// Class of a tuplet count: floor(log2 N), -1 when the count is 100 or more.
int TupletClass(int N)
{
    if (N <= 1)
        return 0;
    if (N >= 100)
        return -1;
    int k = 0;
    // 2 << k is the next power of two above the current class, so the loop stops at the largest k
    // with 2^k <= N. For N = 5 it passes 2 and 4, stops at 8 and gives 2.
    while ((2 << k) <= N)
        ++k;
    return k;
}

} // namespace

QString GetTemplateFolder()
{
    return GetDataRootFolder() + QStringLiteral("template/");
}

QString GetTemplateFileName(const QString& AName)
{
    if (AName.isEmpty() || !IsSafeFileNamePart(AName))
        return QString();
    return GetTemplateFolder() + AName + cTemplateExt;
}

QStringList GetTemplateFileList()
{
    QStringList result;
    const QDir dir(GetTemplateFolder());
    if (!dir.exists())
        return result;
    // Hidden files are asked for as well, because on Unix a template whose name starts with a dot
    // would otherwise be left out.
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& fi : files)
    {
        if (fi.fileName().endsWith(cTemplateExt, Qt::CaseInsensitive))
            result.append(fi.absoluteFilePath());
    }
    return result;
}

QStringList GetTemplateNameList()
{
    QStringList names = GetTemplateFileList();
    for (QString& n : names)
    {
        const QString file = QFileInfo(n).fileName();
        // Cutting by length is valid because GetTemplateFileList lets through only names ending in
        // the extension. Other dots stay: "a.b.@zvkabc" gives "a.b".
        n = file.left(file.size() - cTemplateExt.size());
    }
    return names;
}

bool DeleteTemplateFile(const QString& AName)
{
    const QString f = GetTemplateFileName(AName);
    if (f.isEmpty() || !QFileInfo(f).isFile())
        return false;
    return QFile::remove(f);
}

bool Templates_InstallShipped()
{
    const QString shipped = QDir::cleanPath(GetShippedTemplateFolder());
    const QString target = GetTemplateFolder();
    // An existing template folder ends the work even if it is empty, so templates the user deleted
    // do not come back. Both paths are cleaned for the comparison, since only one may carry a
    // trailing slash.
    if (shipped == QDir::cleanPath(target) || QFileInfo::exists(target) || !QFileInfo(shipped).isDir())
        return true;
    if (!QDir().mkpath(target))
        return false;
    bool bOk = true;
    const QFileInfoList files = QDir(shipped).entryInfoList(QDir::Files, QDir::Name);
    // The copy stands before "&& bOk" so that one failure does not keep the remaining files from
    // being copied.
    for (const QFileInfo& fi : files)
        if (fi.fileName().endsWith(cTemplateExt, Qt::CaseInsensitive))
            bOk = QFile::copy(fi.absoluteFilePath(), target + fi.fileName()) && bOk;
    return bOk;
}

TGPColor GPColor_ChangeAlpha(TGPColor AColor, std::uint8_t AAlpha)
{
    return (AColor & 0x00FFFFFFu) | (static_cast<TGPColor>(AAlpha) << 24);
}

// Weight 0 gives AColor1 and 255 gives AColor2; the alpha of both inputs is ignored. The division
// rounds down: channels 0 and 200 at weight 128 give 25600 / 255 = 100.
TGPColor GPColor_Blend(TGPColor AColor1, TGPColor AColor2, std::uint8_t AWeight)
{
    const std::uint32_t w = AWeight;
    TGPColor result = 0xFF000000u;
    for (int shift : {16, 8, 0})
    {
        const std::uint32_t c1 = (AColor1 >> shift) & 0xFFu;
        const std::uint32_t c2 = (AColor2 >> shift) & 0xFFu;
        const std::uint32_t c = std::min<std::uint32_t>((c1 * (255u - w) + c2 * w) / 255u, 255u);
        result |= c << shift;
    }
    return result;
}

float GetTupletDV(int TupletCount, int NotePower, const TrecZvk4Meter& Meter)
{
    const int n = TupletCount;
    if (n <= 0 || NotePower < 0)
        return 0.0f;
    const int k = TupletClass(n);
    if (k < 0)
        return 0.0f;
    // The class minus the underlines is the power of two shared among the n notes. Three notes
    // with one underline give d = 0 and 1/3 each; six give d = 1 and 2/6, the same length. The
    // range check also keeps the shifts below small.
    const int d = k - NotePower;
    if (d < -4 || d > 6)
        return 0.0f;
    const float f = d >= 0 ? static_cast<float>(1 << d) : 1.0f / static_cast<float>(1 << -d);
    float result = f / static_cast<float>(n);
    // In such a meter the group fills one and a half times the length, so five notes with two
    // underlines go from 0.2 to 0.3. Counts 3, 6, 12 and 24 keep their plain value.
    if (Meter.FenMuIs8AndFenZiIs3Times() && n != 3 && n != 6 && n != 12 && n != 24)
        result *= 1.5f;
    return result;
}

QString AbnormalExitMarker_GetFileName()
{
    return GetDataRootFolder() + QStringLiteral("ZvkLog.txt");
}

void AbnormalExitMarker_Create()
{
    QFile f(AbnormalExitMarker_GetFileName());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    static const char cBom[] = {'\xFF', '\xFE'};
    f.write(cBom, sizeof(cBom));
    f.close();
}

void AbnormalExitMarker_Delete()
{
    const QString name = AbnormalExitMarker_GetFileName();
    if (QFileInfo::exists(name))
        QFile::remove(name);
}

// Ask this before AbnormalExitMarker_Create in the same run; afterwards it finds the marker of the
// current run.
bool AbnormalExitMarker_Exists()
{
    return QFileInfo::exists(AbnormalExitMarker_GetFileName());
}

bool CheckImageFileSize(const QString& AImageFile, QString& WarningText, int MaxPixels)
{
    WarningText.clear();
    QImageReader reader(AImageFile);
    const QSize size = reader.size();
    if (!size.isValid())
        return false;
    if (size.width() <= MaxPixels && size.height() <= MaxPixels)
        return true;
    // The texts are passed in a single arg call, so a "%2" inside the file path is not taken for a
    // placeholder.
    WarningText = QStringLiteral("警告：图像文件太大！\r\n%1\r\n\r\n图像的高度和宽度不宜超过%2像素。\r\n而目前的大小是%3x%4像素。"
                                 "\r\n\r\n图像太大，会导致运行变慢，甚至崩溃。\r\n建议更换图像文件。")
                      .arg(AImageFile, QString::number(MaxPixels), QString::number(size.width()),
                           QString::number(size.height()));
    return false;
}

QString GetHelpText_KeyAndMetersFontSize()
{
    const QStringList lines{
        QStringLiteral("想要调整调号拍号速度的字体大小？应当这样：“工具菜单-->选项-->排版2”，里面有“调号拍号缩放”的设置。"),
        QString(),
        QStringLiteral("下面是详细解释"),
        QStringLiteral("1. 调号拍号和速度表情，由常规文字和音乐符号混合而成。"),
        QStringLiteral("2. 比如说：“{1=D}筒音作{2}”当中，“1=D”和“2”是音乐符号，而“筒音作”则是常规文字。"),
        QStringLiteral("3. 常规文字，可以正常修改其字体和大小。方法是：编辑菜单-->修改文本字体。还可以在相关界面当中直接点击字体大小调整按钮。"),
        QStringLiteral("4. 音乐符号，其字体大小是跟随常规音符自动确定的。要想修改音乐符号的大小，应当在“工具菜单-->选项-->排版”当中去另行设定。"),
    };
    return lines.join(QStringLiteral("\r\n"));
}
