/*
 * Moves documents between disk and the editor and builds the texts that explain what went wrong.
 * Opening first tests the file and then lets the editor load it, with the load code deciding
 * between success, success with a report, and refusal. Saving turns demo songs away, tries to lift
 * write protection and leaves the actual write to the editor. Default names come from the current
 * file name or, failing that, from a cleaned title. The functions keep no state of their own: the
 * document lives in the editor passed in, and results go back through return values and the result
 * record.
 */
#include "io/ZvkDocumentFiles.h"

#include "document/TQXABCSynRichEdit.h"
#include "document/TZvk4ABCBuffer.h"
#include "document/TrecZvk4ABCTextReplaceItem.h"
#include "document/ZvkABCDocumentText.h"
#include "document/ZvkABCSymbolBound.h"
#include "symbols/ZvkABCFieldValues.h"
#include "foundation/ZvkProgramFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdint>

namespace {

const QString cUntitled = QStringLiteral("新建文档");

bool IsForbiddenInFileName(QChar c)
{
    return c.unicode() < 32 || QStringLiteral("\\/:*?\"<>|").contains(c);
}

bool IsBlankOrDot(QChar c)
{
    // Besides the ASCII blanks, this covers next line, the no-break space and the ideographic
    // space common in Chinese titles.
    return c == QLatin1Char('.') || c.unicode() <= 32 || c.unicode() == 133 || c.unicode() == 160 ||
           c == QChar(0x3000);
}

} // namespace

bool DocFile_Open(TQXABCSynRichEdit& AEdit, const QString& AFileName, TrecZvkDocFileOpenResult& AResult)
{
    // Reset before the first check, so an early return leaves code -1 and no report from an
    // earlier open.
    AResult = TrecZvkDocFileOpenResult();
    if (AFileName.isEmpty() || !QFileInfo(AFileName).isFile())
        return false;
    // The editor empties itself when a file fails to read: try it first.
    QStringList probe;
    if (!ABC_ReadFileLines(AFileName, probe))
        return false;
    // Drops the probed lines before the editor reads the file again, so two copies of a large text
    // are not held.
    probe = QStringList();
    AResult.LoadCode = AEdit.LoadFile(AFileName, QString(), true, false);
    if (AResult.LoadCode == 3)
    {
        AResult.Report = ABC_TooManySymbolsMessage();
        return false;
    }
    // Codes 1 and 2 both count as opened, because the text is in the editor; only code 1 brings a
    // report.
    if (AResult.LoadCode == 1)
        AResult.Report = DocFile_HeaderReport(AFileName);
    return true;
}

QString DocFile_HeaderReport(const QString& AFileName)
{
    QFile file(AFileName);
    QByteArray head;
    qint64 size = 0;
    if (file.open(QIODevice::ReadOnly))
    {
        // If the file cannot be opened, the report still appears, with size 0 and no bytes.
        size = file.size();
        head = file.read(10);
    }
    QStringList hex;
    // The cast to an unsigned byte stops sign extension where char is signed: byte 0xEF prints as
    // "ef", not "ffffffef".
    for (const char b : head)
        hex << QStringLiteral("%1").arg(unsigned(std::uint8_t(b)), 2, 16, QLatin1Char('0'));
    return QStringLiteral("打开文件失败（文件头无效）！\r\n\r\n") + QStringLiteral("文件名：%1").arg(AFileName) +
           QStringLiteral("\r\n") + QStringLiteral("文件大小：%1字节").arg(size) + QStringLiteral("\r\n") +
           QStringLiteral("文件数据：%1").arg(hex.join(QLatin1Char(' ')));
}

QString DocFile_MissingFontsReport(const TZvk4ABCBuffer& ABuffer)
{
    if (ABuffer.FontsCheckInfoArray.isEmpty())
        return QString();
    QStringList lines{QStringLiteral("此文档中的下列字体在本机当中不存在："), QString()};
    // Both values go into one arg call, so a "%2" inside a font name is not taken for a
    // placeholder.
    for (const TZvk4ABCBuffer::TrecZvk4FontCheckInfoItem& item : ABuffer.FontsCheckInfoArray)
        lines << QStringLiteral("%1, 用于: %2").arg(item.FamilyName, ABC_DataToText_FontUsage(item.FontUsage));
    lines << QString() << QStringLiteral("上述字体已被替换为默认字体：Arial") << QString() << QStringLiteral("解决办法：")
          << QStringLiteral("(1)不作任何处理. 副作用是某些文字可能不是想要的字体.")
          << QStringLiteral("(2)在“编辑菜单-->设置文本字体”当中，设成本机当中的已有字体.")
          << QStringLiteral("(3)网络下载安装需要的字体.");
    return lines.join(QStringLiteral("\r\n"));
}

QString DocFile_RefusedOptionsReport(const TZvk4ABCBuffer& ABuffer)
{
    return ABuffer.OptionsCheckInfoArray.join(QStringLiteral("\r\n"));
}

void DocFile_New(TQXABCSynRichEdit& AEdit, const QString& AFileName_Template, bool bSaveAs, bool bKeepTitle)
{
    AEdit.LoadFile(QString(), AFileName_Template, bSaveAs, bKeepTitle);
}

void DocFile_NewBlank(TQXABCSynRichEdit& AEdit, const TrecZvk4DocOptionsParam_Paper& APaper,
                      const TrecZvk4SectionTitleBuffer& ATitleBlock, bool bTitleChanged)
{
    AEdit.LoadFile(QString(), QString(), true, false);
    // Both edits are computed against the same empty document.
    const TZvk4ABCBuffer buffer(AEdit.GetLinesText());
    TrecZvk4ABCParseInfo_OptionItem paper;
    paper.Initialize_Paper();
    paper.Param_Paper = APaper;
    TZvk4ABCTextReplaceItems items;
    TrecZvk4ABCTextReplaceItem item;
    buffer.SectionOptions_EditItem(paper, item);
    // Collected first and applied together: applying the paper edit alone would shift the text
    // positions the title edit was computed from.
    ABC_TextReplaceItems_Add(items, item);
    buffer.SectionTitle_EditTitleBlock(ATitleBlock, item);
    ABC_TextReplaceItems_Add(items, item);
    AEdit.ReplaceText(items);
    // Comes after the replacement, so the flag follows bTitleChanged and not the edits just made.
    AEdit.MyUpdateModifiedStatus(bTitleChanged);
}

QString DocFile_NameFromTitle(const QString& ATitle)
{
    QString name;
    for (const QChar c : ATitle)
        if (!IsForbiddenInFileName(c))
            name += c;
    // Trimming follows the removal, so blanks and dots uncovered by it go too: "?. My: Song?."
    // becomes ". My Song.", then "My Song".
    qsizetype start = 0;
    while (start < name.size() && IsBlankOrDot(name[start]))
        ++start;
    qsizetype end = name.size();
    // Stopping at start keeps the length from going negative when the name is all blanks and dots.
    while (end > start && IsBlankOrDot(name[end - 1]))
        --end;
    return name.mid(start, end - start);
}

QString DocFile_AutoGetFileName(const QString& ACurrentFileName, const QString& ATitleText, const QString& AExtName)
{
    if (!ACurrentFileName.isEmpty())
    {
        const QFileInfo info(ACurrentFileName);
        const QString suffix = info.suffix();
        // Cuts the last extension and its dot from the full string, so the folder stays:
        // "a/Song.v2.zvkabc" loses 7 characters and with ".pdf" gives "a/Song.v2.pdf".
        const QString base =
            suffix.isEmpty() ? ACurrentFileName : ACurrentFileName.left(ACurrentFileName.size() - suffix.size() - 1);
        return base + AExtName;
    }
    QString name = DocFile_NameFromTitle(ATitleText);
    if (name.isEmpty())
        name = cUntitled;
    return name + AExtName;
}

bool DocFile_MakeWritable(const QString& AFileName)
{
    if (!QFileInfo::exists(AFileName))
        return true;
    const QFileDevice::Permissions permissions = QFile::permissions(AFileName);
    if (!permissions.testFlag(QFileDevice::WriteOwner))
        QFile::setPermissions(AFileName, permissions | QFileDevice::WriteOwner | QFileDevice::WriteUser);
    // A fresh QFileInfo looks at the file after the change, so the answer does not depend on
    // whether setPermissions succeeded.
    return QFileInfo(AFileName).isWritable();
}

TZvkDocFileSaveResult DocFile_Save(TQXABCSynRichEdit& AEdit, const QString& AFileName)
{
    // The name as given and its clean absolute form, so "demo/x/../Song" is caught as well.
    if (DemoSongs_IsDemoFile(AFileName) ||
        DemoSongs_IsDemoFile(QDir::cleanPath(QFileInfo(AFileName).absoluteFilePath())))
        return dfsDemoSong;
    // Runs after the demo check, so a refused demo song keeps its permissions. The result is
    // ignored because SaveFile decides the outcome.
    DocFile_MakeWritable(AFileName);
    return AEdit.SaveFile(AFileName, true) ? dfsSaved : dfsFailed;
}

QString DocFile_SaveFailedMessage(const QString& AFileName)
{
    // These are Qt's permission flags printed in decimal, not a Unix octal mode.
    const int bits = QFileInfo::exists(AFileName) ? int(QFile::permissions(AFileName)) : 0;
    return QStringLiteral("文件保存失败！\r\n%1 [%2]\r\n\r\n原因可能是文件只读，或者没有写入权限，\r\n或者是被杀毒软件拦截。"
                          "\r\n\r\n建议改名另存，或者更换路径保存。\r\n\r\n建议不要保存到桌面，这样容易被杀毒软件拦截。\r\n")
        .arg(AFileName)
        .arg(bits);
}
