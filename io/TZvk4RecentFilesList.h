#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// The recently opened documents, newest first, at most 40, kept in "ZvkRecentFiles.ini" in
// a work folder: one full path per line, UTF-16LE with byte-order mark; a name that would not
// read back whole from a plain line is written quoted, with escapes. Menus show it.
class TZvk4RecentFilesList
{
public:
    static constexpr int cMaxCount = 40;

    // Loads the list file of AWorkPath (ending with "/") when it exists.
    explicit TZvk4RecentFilesList(const QString& AWorkPath);

    // Moves an existing file to the top (or puts it there) and saves the list; nothing for a
    // missing file, which returns false. A failure to save is ignored.
    bool Add(const QString& AFileName);
    // The stored path of an index; empty outside the list.
    QString GetFileNameByIndex(int AIndex) const;
    // Paths compared upper-cased; -1 when absent.
    int GetIndexByFileName(const QString& AFileName) const;
    int GetCount() const { return int(FFilesList.size()); }
    const QStringList& Files() const { return FFilesList; }
    QString ListFileName() const;

    // A file's description for menus: the name, then with bShowFileModifyTime how long ago it
    // was written in day words ("文件不存在" for a missing file), then with bShowPath its
    // folder (shortened to 77 characters and "..." beyond 80), joined by "  -->  ".
    static QString GetMenuItemCaptionFromFileName(const QString& AFileName, bool bShowPath, bool bShowFileModifyTime,
                                                  const QDateTime& ANow = QDateTime::currentDateTime());

private:
    void Save() const;

    QString FWorkPath;
    QStringList FFilesList;
};
