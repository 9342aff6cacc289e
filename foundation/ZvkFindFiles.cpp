/*
 * Searches folder trees for files of a chosen kind whose names hold the wanted characters, and
 * offers helpers to check the typed name, sort the results and show sizes. A search cleans the
 * name text into a matcher, registers all the roots, then walks each root recursively; a file must
 * pass the kind test before its name reaches the matcher. One search object carries the matcher,
 * the current root and its device, the running count and the stop flag through the recursion.
 * Callbacks can end the walk, and files found until then are still handed over.
 */
#include "foundation/ZvkFindFiles.h"

#include "foundation/TQXMyUtilsWindows.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Prefix is null for kinds that accept any name with a fitting extension.
struct TrecKind
{
    const char16_t* Caption;
    std::vector<const char16_t*> Extensions;
    const char16_t* Prefix;
};

// The place in this table is the kind number, used both for the captions and for the file test, so
// reordering entries changes what a stored or passed index means.
const std::array<TrecKind, cFindFilesKindCount>& Kinds()
{
    static const std::array<TrecKind, cFindFilesKindCount> kinds = {{
        {u"乐谱文件(*.zvkabc)", {u".zvkabc"}, nullptr},
        {u"自动保存文件(*.~zvkabc)", {u".~zvkabc"}, nullptr},
        {u"视频文件(*.mp4)", {u".mp4"}, nullptr},
        {u"音频文件(*.mp3)", {u".mp3"}, nullptr},
        {u"同步数据文件(Mp3TempoData_*.txt)", {u".txt"}, u"mp3tempodata_"},
        {u"同步打包文件(Mp3同步打包_*.zip)", {u".zip"}, u"mp3同步打包_"},
        {u"图像文件(*.png;*.bmp;*.jpg;*.gif;*.tif)", {u".png", u".bmp", u".jpg", u".gif", u".tif"}, nullptr},
        {u"Pdf文件(*.pdf)", {u".pdf"}, nullptr},
        {u"Word文件(*.docx;*.doc)", {u".docx", u".doc"}, nullptr},
        {u"Midi文件(*.mid;*.midi)", {u".mid", u".midi"}, nullptr},
    }};
    return kinds;
}

// The characters of a cleaned name text, each once, and a look-up from a character to its
// place: a name is matched in one pass over its characters.
struct TrecLooseMatcher
{
    explicit TrecLooseMatcher(const QString& ACleanText)
    {
        Ascii.fill(-1);
        for (const QChar c : ACleanText)
        {
            const char16_t u = c.unicode();
            // A repeated character gets no second place, so "aab" asks for two characters, not
            // three.
            if (Place(u) >= 0)
                continue;
            const int place = Count++;
            if (u < 128)
                Ascii[u] = place;
            else
                Others.insert(u, place);
        }
        Seen.assign(Count, 0);
    }

    int Place(char16_t u) const
    {
        if (u < 128)
            return Ascii[u];
        return Others.value(u, -1);
    }

    // Order and repetition do not matter: the text "ab" matches "b-a.mp3", where the second place
    // is found at "a" and the scan ends early.
    bool Matches(QStringView ANameLower)
    {
        if (Count == 0)
            return true;
        // A new stamp makes all marks of the previous name stale at once, so Seen need not be
        // cleared for each file.
        ++Stamp;
        int found = 0;
        for (const QChar c : ANameLower)
        {
            const int place = Place(c.unicode());
            if (place >= 0 && Seen[place] != Stamp)
            {
                Seen[place] = Stamp;
                if (++found == Count)
                    return true;
            }
        }
        return false;
    }

    std::array<int, 128> Ascii;
    QHash<char16_t, int> Others;
    int Count = 0;
    std::vector<unsigned> Seen;
    unsigned Stamp = 0;
};

// The closing slash lets names be appended directly and gives roots the same form as the
// sub-folder paths they are compared with.
QString WithSlash(const QString& AFolder)
{
    QString folder = AFolder.trimmed();
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

bool DeviceOf(const QString& AFolder, dev_t& ADevice)
{
    struct stat st;
    if (::stat(QFile::encodeName(AFolder).constData(), &st) != 0)
        return false;
    ADevice = st.st_dev;
    return true;
}

// The state of one search. It is filled by position in FindFiles_Search, so the order of the
// fields must match the initializer there.
struct TrecSearch
{
    const TrecZvkFindFilesQuery& Query;
    TrecLooseMatcher Matcher;
    QSet<QString> Roots;
    QString Root;
    dev_t Device = 0;
    QStringList* Files = nullptr;
    int Found = 0;
    bool bStopped = false;

    // AFolder must end in a slash. Files are added and sub-folders entered in the order of the
    // listing, so a sub-folder's files come before later entries of its parent.
    void Folder(const QString& AFolder)
    {
        QElapsedTimer listing;
        listing.start();
        const QFileInfoList entries = QDir(AFolder).entryInfoList(
            QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
        for (const QFileInfo& entry : entries)
        {
            const QString name = entry.fileName();
            if (entry.isDir())
            {
                if (entry.isSymLink() || name.compare(QLatin1String("windows"), Qt::CaseInsensitive) == 0)
                    continue;
                const QString sub = AFolder + name + QLatin1Char('/');
                dev_t device = 0;
                // Another root is left to its own turn, which keeps its files from being listed
                // twice. A folder whose device cannot be read is passed over like one on another
                // file system.
                if (Roots.contains(sub) || !DeviceOf(sub, device) || device != Device)
                    continue;
                // The timer also runs on while sub-folders are searched, so a quickly listed
                // folder can start reporting once its earlier sub-folders have used up the
                // interval.
                if (listing.elapsed() > Query.CheckInterval_ms && Query.OnCheck &&
                    !Query.OnCheck(Root, sub, Found))
                {
                    bStopped = true;
                    return;
                }
                Folder(sub);
                // Passes the stop up through each level of the recursion.
                if (bStopped)
                    return;
            }
            else if (entry.isFile())
            {
                QString nameToMatch;
                // The name handed to the matcher still has its extension, so characters of the
                // extension count as found too.
                if (FindFiles_KindTakes(Query.Kind, name, &nameToMatch) && Matcher.Matches(nameToMatch))
                {
                    *Files << AFolder + name;
                    ++Found;
                }
            }
        }
    }
};

} // namespace

int FindFiles_KindOfIndex(int AIndex)
{
    return AIndex < 0 || AIndex >= cFindFilesKindCount ? 0 : AIndex;
}

QStringList FindFiles_KindCaptions()
{
    QStringList captions;
    for (const TrecKind& kind : Kinds())
        captions << QString::fromUtf16(kind.Caption);
    return captions;
}

QString FindFiles_NameTextOfInput(const QString& AText)
{
    return TQXMyUtilsWindows::ChangeFileExt(AText, QString());
}

bool FindFiles_NameTextAllowed(const QString& ANameText)
{
    for (const QChar c : {QLatin1Char('*'), QLatin1Char('?'), QLatin1Char('\\'), QLatin1Char('/')})
        if (ANameText.contains(c))
            return false;
    return true;
}

QString FindFiles_NameTextRefusedMessage()
{
    return QStringLiteral("文件名当中不能包含*或者？或者\\或者/这些特殊字符.");
}

QString FindFiles_CleanNameText(const QString& ANameText)
{
    QString text = ANameText.toLower();
    for (const char16_t c : {u'*', u'?', u' ', u'\u3000', u'(', u')', u'\uFF08', u'\uFF09'})
        text.remove(QChar(c));
    return text;
}

bool FindFiles_KindTakes(int AKind, const QString& AFileName, QString* ANameToMatch)
{
    const TrecKind& kind = Kinds().at(FindFiles_KindOfIndex(AKind));
    // The last dot decides: "a.b.mp3" is tested as ".mp3", and a name without a dot belongs to no
    // kind.
    const int dot = AFileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    const QStringView ext = QStringView(AFileName).mid(dot);
    bool bTaken = false;
    for (const char16_t* e : kind.Extensions)
        if (ext.compare(QStringView(e), Qt::CaseInsensitive) == 0)
        {
            bTaken = true;
            break;
        }
    if (!bTaken)
        return false;
    const QStringView prefix = kind.Prefix ? QStringView(kind.Prefix) : QStringView();
    if (!prefix.isEmpty() && !AFileName.startsWith(prefix, Qt::CaseInsensitive))
        return false;
    // Set only when the file is taken. For kind 4, "Mp3TempoData_Song.txt" gives "song.txt".
    if (ANameToMatch)
        *ANameToMatch = AFileName.mid(prefix.size()).toLower();
    return true;
}

bool FindFiles_LooseMatch(QStringView ANameLower, const QString& ACleanText)
{
    // Builds the look-up for a single name; FindFiles_Search keeps one matcher for all its files
    // instead.
    TrecLooseMatcher matcher(ACleanText);
    return matcher.Matches(ANameLower);
}

bool FindFiles_Search(const TrecZvkFindFilesQuery& AQuery, QStringList& AFiles)
{
    TrecSearch search{AQuery, TrecLooseMatcher(FindFiles_CleanNameText(AQuery.NameText)), {}, {}, 0, nullptr, 0, false};
    QStringList roots;
    // All roots are registered before the first is walked, so an early root already knows to leave
    // out a later one lying inside it. Blank and repeated roots drop out here.
    for (const QString& root : AQuery.Roots)
    {
        const QString folder = WithSlash(root);
        if (!folder.isEmpty() && !search.Roots.contains(folder))
        {
            search.Roots.insert(folder);
            roots << folder;
        }
    }
    for (const QString& root : roots)
    {
        QStringList files;
        search.Root = root;
        search.Files = &files;
        // A root that is missing or no folder adds no files, yet OnRootDone is still called for
        // it.
        if (QFileInfo(root).isDir() && DeviceOf(root, search.Device))
            search.Folder(root);
        // Comes before the stop check, so that a search ended midway keeps the files of the
        // unfinished root.
        AFiles << files;
        if (search.bStopped)
            return false;
        if (AQuery.OnRootDone && !AQuery.OnRootDone(root, search.Found))
            return false;
    }
    return true;
}

QString FindFiles_SizeText(qint64 ABytes)
{
    if (ABytes < 1024)
        return QString::number(ABytes) + QLatin1Char('B');
    // At this limit the text is "999.0K"; one byte more gives "0.98M", so the K form never reaches
    // 1000.
    if (ABytes <= 1022975)
        return QString::number(ABytes / 1024.0, 'f', 1) + QLatin1Char('K');
    return QString::number(ABytes / 1048576.0, 'f', 2) + QLatin1Char('M');
}

void FindFiles_Sort(QStringList& AFiles, TZvkFindFilesSort ASort)
{
    struct TrecRow
    {
        QString Path;
        QString Folder;
        QString Name;
        qint64 Size = 0;
        QDateTime Time;
    };
    std::vector<TrecRow> rows;
    rows.reserve(AFiles.size());
    for (const QString& path : AFiles)
    {
        const int slash = path.lastIndexOf(QLatin1Char('/'));
        // The folder part keeps its slash; a path without one has an empty folder and is all name.
        TrecRow row{path, path.left(slash + 1), path.mid(slash + 1), 0, {}};
        // Size and time are read once per file before sorting, which spares disk access for the
        // text orders and keeps the values fixed while rows are compared.
        if (ASort == ffsByTime || ASort == ffsBySize)
        {
            const QFileInfo info(path);
            row.Size = info.size();
            row.Time = info.lastModified();
        }
        rows.push_back(row);
    }
    const auto byText = [](const QString& A1, const QString& A2, const QString& B1, const QString& B2) {
        const int c = A1.compare(B1, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : A2.compare(B2, Qt::CaseInsensitive) < 0;
    };
    // Only a stable sort leaves files of equal time or size in their previous order.
    std::stable_sort(rows.begin(), rows.end(), [&](const TrecRow& A, const TrecRow& B) {
        switch (ASort)
        {
        case ffsByName: return byText(A.Name, A.Folder, B.Name, B.Folder);
        case ffsByPath: return byText(A.Folder, A.Name, B.Folder, B.Name);
        case ffsByTime: return A.Time > B.Time;
        case ffsBySize: return A.Size < B.Size;
        }
        return false;
    });
    AFiles.clear();
    for (const TrecRow& row : rows)
        AFiles << row.Path;
}
