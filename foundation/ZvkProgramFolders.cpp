/*
 * Decides where the program reads and writes, starting from one program folder kept in a global.
 * Data goes into that folder when it is writable and not declared read-only, otherwise into a
 * per-user location; user documents and autosave copies hang below this data root, while shipped
 * material is looked up near the program. Folder strings end in a slash, so callers append names
 * directly. On top of the paths stand the demonstration song list and the numbered autosave
 * copies, whose names are made, parsed, rotated and pruned here. SetProgramFolder should come
 * before paths are requested, since strings already handed out do not change.
 */
#include "foundation/ZvkProgramFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace {

// Empty means not determined yet; GetProgramFolder then fills it in. Otherwise it ends in a slash.
// It is a plain global without locking.
QString g_ProgramFolder;
bool g_ProgramFolderReadOnly = false;

// An empty folder stays empty, because adding a slash would turn it into the file system root.
QString WithSlash(const QString& folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

bool FolderIsWritable(const QString& folder)
{
    const QFileInfo fi(folder);
    return fi.isDir() && fi.isWritable();
}

// A shipped folder: beside the program, else in the share folder of an installed program
// (bin/soverse reads share/soverse/).
QString ShippedFolder(const QString& name)
{
    const QString own = GetProgramFolder() + name + QLatin1Char('/');
    if (QFileInfo(own).isDir())
        return own;
    const QString installed =
        WithSlash(QDir::cleanPath(GetProgramFolder() + QStringLiteral("../share/soverse/") + name));
    if (QFileInfo(installed).isDir())
        return installed;
    // With neither folder present the path beside the program is returned, so a result does not
    // prove that the folder exists.
    return own;
}

bool HasExtension(const QString& fileName, std::initializer_list<const char*> exts)
{
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    // The extension runs from the last dot to the end and includes the dot, so "song.MID" matches
    // ".mid". For "x.mid/song" it is ".mid/song", which matches nothing.
    const QString ext = fileName.mid(dot);
    for (const char* e : exts)
        if (ext.compare(QLatin1String(e), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

const QString kAutoSaveExt = QStringLiteral(".~zvkabc");

} // namespace

// An empty folder drops the setting: the read-only flag is cleared and the next GetProgramFolder
// detects the folder again. A relative folder is made absolute at once, so a later change of the
// current directory does not move it.
void SetProgramFolder(const QString& folder, bool bTreatAsReadOnly)
{
    g_ProgramFolder = folder.isEmpty() ? QString() : WithSlash(QDir::cleanPath(QDir(folder).absolutePath()));
    g_ProgramFolderReadOnly = !folder.isEmpty() && bTreatAsReadOnly;
}

QString GetProgramFolder()
{
    // The result is kept for later calls. A first call before the application object exists
    // therefore fixes the current directory as the program folder until SetProgramFolder is
    // called.
    if (g_ProgramFolder.isEmpty()) {
        QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
        g_ProgramFolder = WithSlash(dir);
    }
    return g_ProgramFolder;
}

// The choice is made anew at each call and not remembered, so it follows a change of the program
// folder or of its write permission.
QString GetDataRootFolder()
{
    const QString own = GetProgramFolder();
    if (!g_ProgramFolderReadOnly && FolderIsWritable(own))
        return own;
    QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (data.isEmpty())
        data = QDir::homePath() + QStringLiteral("/.local/share/SoVerse");
    return WithSlash(data);
}

bool ForceDataRootFolders()
{
    // Creating this subfolder also creates the data root above it, which may be missing on a first
    // run in the per-user location. The result of mkpath is ignored because the answer depends on
    // whether the root is writable. The other userdoc subfolders are not created here.
    QDir().mkpath(GetUserDocFolder_Zvkabc());
    return FolderIsWritable(GetDataRootFolder());
}

QString GetUserDocFolder() { return GetDataRootFolder() + QStringLiteral("userdoc/"); }
QString GetUserDocFolder_Zvkabc() { return GetUserDocFolder() + QStringLiteral("zvkabc/"); }
QString GetUserDocFolder_Image() { return GetUserDocFolder() + QStringLiteral("image/"); }
QString GetUserDocFolder_Pdf() { return GetUserDocFolder() + QStringLiteral("pdf/"); }
QString GetUserDocFolder_Word() { return GetUserDocFolder() + QStringLiteral("word/"); }
QString GetUserDocFolder_Midi() { return GetUserDocFolder() + QStringLiteral("midi/"); }
QString GetUserDocFolder_Mp3Mp4() { return GetUserDocFolder() + QStringLiteral("mp3mp4/"); }
QString GetUserDocFolder_Tempo() { return GetUserDocFolder() + QStringLiteral("tempo/"); }
QString GetDemoFolder() { return ShippedFolder(QStringLiteral("demo")); }
QString GetShippedTemplateFolder() { return ShippedFolder(QStringLiteral("template")); }
QString GetHelpFolder() { return ShippedFolder(QStringLiteral("help")); }
QString GetImageFolder() { return ShippedFolder(QStringLiteral("image")); }
QString GetAutoSaveFolder() { return GetDataRootFolder() + QStringLiteral("autosave/"); }
// The tool and library paths from here on start at the program folder itself and do not try the
// share folder as ShippedFolder does.
QString GetFFmpegFolder() { return GetProgramFolder() + QStringLiteral("ffmpeg/"); }
QString GetBpmFolder() { return GetProgramFolder() + QStringLiteral("bpm/"); }
QString GetBassFolder() { return GetProgramFolder() + QStringLiteral("bass/"); }
QString GetTimingAnlyzExeFile() { return GetBpmFolder() + QStringLiteral("TimingAnlyz.exe"); }
QString GetPdfiumDllFile() { return GetProgramFolder() + QStringLiteral("Pdfium/pdfium.dll"); }
QString GetBassDllFile() { return GetBassFolder() + QStringLiteral("bass.dll"); }
QString GetBassMidiDllFile() { return GetBassFolder() + QStringLiteral("bassmidi.dll"); }
QString GetSoundFontFile() { return GetBassFolder() + QStringLiteral("Zvk.sf2"); }

QString GetMp3SyncDemoFile()
{
    return GetDemoFolder() + QStringLiteral("mp3mp4/") + QStringLiteral("mp3同步练习-康定情歌.zvkabc");
}

// Accepts one path component only. Both kinds of slash are refused on every platform, as is a null
// character, which would end the name early in a C string. Dots inside a name are allowed: "v1..2"
// passes, ".." does not.
bool IsSafeFileNamePart(const QString& AName)
{
    if (AName.isEmpty() || AName == QLatin1String(".") || AName == QLatin1String(".."))
        return false;
    return !AName.contains(QLatin1Char('/')) && !AName.contains(QLatin1Char('\\')) && !AName.contains(QChar(0));
}

QString GetDemoFileName(const QString& AName)
{
    if (!IsSafeFileNamePart(AName))
        return QString();
    return GetDemoFolder() + AName + QStringLiteral(".zvkabc");
}

bool IsZvkabcFile(const QString& f) { return HasExtension(f, {".zvkabc"}); }
bool IsMidiFile(const QString& f) { return HasExtension(f, {".mid", ".midi"}); }
bool IsMusicXmlFile(const QString& f) { return HasExtension(f, {".musicxml", ".xml", ".mxl"}); }
bool IsImageFile(const QString& f) { return HasExtension(f, {".png", ".jpg", ".bmp", ".gif"}); }
bool IsPdfFile(const QString& f) { return HasExtension(f, {".pdf"}); }
bool IsWavOrFlacFile(const QString& f) { return HasExtension(f, {".wav", ".flac"}); }

QString ExtractFileNameWithoutExt(const QString& AFileName)
{
    QString name = AFileName;
    // The folder is cut off before the dot is sought, or a dot in a folder name could be taken for
    // the extension. "a.b/song" gives "song", "song.v2.zvkabc" gives "song.v2", and ".zvkabc"
    // gives an empty name.
    const int slash = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    if (slash >= 0)
        name = name.mid(slash + 1);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 ? name.left(dot) : name;
}

// ---- demonstration documents ----

const QStringList& DemoSongs_List()
{
    // Entries other than "---" are also file names: DemoSongs_GetFileName adds folder and
    // extension to them, so a changed entry needs a demo file of the same name. Separators take up
    // a list index but no item index.
    static const QStringList list = {
        QStringLiteral("小星星"),
        QStringLiteral("---"),
        QStringLiteral("欢乐颂"),
        QStringLiteral("SoVerse示范曲-铃儿响叮当"),
    };
    return list;
}

namespace {
bool IsSeparator(const QString& entry) { return entry == QLatin1String("---"); }
}

// Counts the songs up to and including the entry. With the list above, index 2 gives item 1 and
// index 3 gives item 2, while the separator at index 1 gives -1.
int DemoSongs_GetItemIndex(int AListIndex)
{
    const QStringList& list = DemoSongs_List();
    if (AListIndex < 0 || AListIndex >= list.size() || IsSeparator(list.at(AListIndex)))
        return -1;
    int item = -1;
    for (int i = 0; i <= AListIndex; ++i)
        if (!IsSeparator(list.at(i)))
            ++item;
    return item;
}

// The inverse of DemoSongs_GetItemIndex: item 1 gives list index 2, and item 3 gives -1 because
// there are only three songs.
int DemoSongs_GetListIndex(int AItemIndex)
{
    if (AItemIndex < 0)
        return -1;
    const QStringList& list = DemoSongs_List();
    int item = -1;
    for (int i = 0; i < list.size(); ++i) {
        if (IsSeparator(list.at(i)))
            continue;
        if (++item == AItemIndex)
            return i;
    }
    return -1;
}

QString DemoSongs_GetFileName(int AItemIndex)
{
    const int li = DemoSongs_GetListIndex(AItemIndex);
    return li < 0 ? QString() : GetDemoFileName(DemoSongs_List().at(li));
}

bool DemoSongs_IsDemoFile(const QString& AFileName)
{
    if (AFileName.isEmpty())
        return false;
    // The loop has no bound of its own and ends at the first empty name, which comes after the
    // last song. An entry refused by IsSafeFileNamePart would end it early. Whole paths are
    // compared as text, so a relative path to a demo file does not match.
    for (int item = 0;; ++item) {
        const QString name = DemoSongs_GetFileName(item);
        if (name.isEmpty())
            return false;
        if (name.compare(AFileName, Qt::CaseInsensitive) == 0)
            return true;
    }
}

int DemoSongs_FindListIndex(const QString& AText)
{
    if (AText.isEmpty())
        return -1;
    const QStringList& list = DemoSongs_List();
    for (int i = 0; i < list.size(); ++i)
        if (list.at(i).contains(AText, Qt::CaseSensitive))
            return i;
    return -1;
}

QString DemoSongs_FindFileName(const QString& AText)
{
    // The -1 of a failed search passes through DemoSongs_GetItemIndex as -1, so a single test
    // covers both no match and a match on a separator.
    const int item = DemoSongs_GetItemIndex(DemoSongs_FindListIndex(AText));
    return item < 0 ? QString() : DemoSongs_GetFileName(item);
}

// ---- autosave copies ----

QString AutoSaveFileName_Make(const QString& ADocName, int ANumber)
{
    // Document "song" with number 7 becomes "song.07.~zvkabc". Numbers must stay within 1 to 99,
    // since AutoSaveFileName_Parse accepts exactly two digits. The name is joined on and not
    // passed to arg, so a percent sign in it does no harm.
    return GetAutoSaveFolder() + ADocName + QLatin1Char('.') + QStringLiteral("%1").arg(ANumber, 2, 10, QLatin1Char('0'))
        + kAutoSaveExt;
}

bool AutoSaveFolderExists() { return QFileInfo(GetAutoSaveFolder()).isDir(); }

// True only when this call created the folder. False means either that it was already there or
// that it could not be made, so it is not an error by itself.
bool ForceAutoSaveFolder()
{
    if (AutoSaveFolderExists())
        return false;
    return QDir().mkpath(GetAutoSaveFolder());
}

bool AutoSaveFileName_Parse(const QString& AFileName, QString& ADocName, int& ANumber)
{
    ADocName.clear();
    ANumber = 0;
    if (!AFileName.endsWith(kAutoSaveExt, Qt::CaseInsensitive))
        return false;
    QString base = AFileName.left(AFileName.size() - kAutoSaveExt.size());
    const int slash = std::max(base.lastIndexOf(QLatin1Char('/')), base.lastIndexOf(QLatin1Char('\\')));
    if (slash >= 0)
        base = base.mid(slash + 1);
    const int dot = base.lastIndexOf(QLatin1Char('.'));
    // The distance 3 stands for the dot and two digits. In "song.07" the dot is at 4 and the size
    // is 7, so it passes; "song.7" and "song.123" do not.
    if (dot < 0 || base.size() - dot != 3)
        return false;
    const QString digits = base.mid(dot + 1);
    if (!digits.at(0).isDigit() || !digits.at(1).isDigit())
        return false;
    const int n = digits.toInt();
    if (n < 1 || n > 99)
        return false;
    ANumber = n;
    ADocName = base.left(dot);
    // A name such as ".07.~zvkabc" has a number but no document. The number is reset so that
    // failure leaves both outputs cleared.
    if (ADocName.isEmpty()) {
        ANumber = 0;
        return false;
    }
    return true;
}

// Only the extension is tested, so a file without a valid number is listed too, and is counted and
// pruned with the rest.
QStringList GetAutoSaveFiles()
{
    QStringList result;
    const QDir dir(GetAutoSaveFolder());
    if (!dir.exists())
        return result;
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo& fi : entries)
        if (fi.fileName().endsWith(kAutoSaveExt, Qt::CaseInsensitive))
            result << fi.absoluteFilePath();
    return result;
}

int GetAutoSaveFileCount() { return GetAutoSaveFiles().size(); }

QStringList GetAutoSaveFiles_NewestFirst()
{
    // Each time is read once; a file whose time cannot be read sorts as the oldest.
    std::vector<std::pair<qint64, QString>> files;
    for (const QString& name : GetAutoSaveFiles()) {
        QDateTime t;
        qint64 size = 0;
        const qint64 key = GetFileEditTimeAndSize(name, t, size) && t.isValid()
            ? t.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
        files.emplace_back(key, name);
    }
    // Files with equal times keep the name order from GetAutoSaveFiles, because the sort is
    // stable.
    std::stable_sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QStringList result;
    for (const auto& f : files)
        result << f.second;
    return result;
}

// Both outputs are reset first, so a missing file or a folder leaves an invalid time and size 0.
bool GetFileEditTimeAndSize(const QString& AFileName, QDateTime& AEditTime, qint64& ASize)
{
    AEditTime = QDateTime();
    ASize = 0;
    const QFileInfo fi(AFileName);
    if (!fi.exists() || !fi.isFile())
        return false;
    AEditTime = fi.lastModified();
    ASize = fi.size();
    return true;
}

QString GetNextAutoSaveFileName(const QString& ADocFileName)
{
    if (!IsZvkabcFile(ADocFileName))
        return QString();
    const QString docName = ExtractFileNameWithoutExt(ADocFileName);
    if (docName.isEmpty())
        return QString();
    // The number continues from the most recently written copy, not the highest one. After the
    // wrap from 99 to 1, copy 99 may still exist while 01 is the newest, and the next must be 02.
    // With no copy yet, 0 leads to 01. The returned name may belong to an old copy, which is due
    // to be replaced.
    int newest = 0;
    for (const QString& f : GetAutoSaveFiles_NewestFirst()) {
        QString name;
        int n = 0;
        if (AutoSaveFileName_Parse(f, name, n) && name.compare(docName, Qt::CaseInsensitive) == 0) {
            newest = n;
            break;
        }
    }
    int next = newest + 1;
    if (next >= 100)
        next = 1;
    return AutoSaveFileName_Make(docName, next);
}

void DeleteOldAutoSaveFiles(int AMax)
{
    const QStringList files = GetAutoSaveFiles_NewestFirst();
    if (files.size() < AMax)
        return;
    // Removes down to 20 below the limit, so pruning does not recur at each save: with AMax 200
    // and 200 files, the newest 180 stay. The count covers the copies of all documents together.
    // With AMax at 20 or less, nothing remains once the limit is reached. The first file that
    // cannot be removed ends the work.
    for (int i = std::max(0, AMax - 20); i < files.size(); ++i)
        if (!QFile::remove(files.at(i)))
            return;
}

bool CopyAutoSaveFileTo(const QString& AAutoSaveFileName, const QString& ATargetFolder, QString& ANewFileName)
{
    ANewFileName.clear();
    QString docName;
    int number = 0;
    if (!QFileInfo(AAutoSaveFileName).isFile() || !AutoSaveFileName_Parse(AAutoSaveFileName, docName, number))
        return false;
    // A target folder that does not exist is not created; the copy goes to the data root instead,
    // so callers should use ANewFileName to learn where it went.
    const QString folder = QFileInfo(ATargetFolder).isDir() ? WithSlash(ATargetFolder) : GetDataRootFolder();
    const QString base = docName + QLatin1Char('.') + QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
    // Never replace an existing document: take the first free name.
    QString target = folder + base + QStringLiteral(".zvkabc");
    // The autosave number stays in the name: "song.07.zvkabc" comes first, then "song.07
    // (2).zvkabc" and so on up to 9999, after which the copy is given up.
    for (int k = 2; QFileInfo::exists(target); ++k) {
        if (k > 9999)
            return false;
        target = folder + base + QStringLiteral(" (%1).zvkabc").arg(k);
    }
    if (!QFile::copy(AAutoSaveFileName, target))
        return false;
    ANewFileName = target;
    return true;
}
