#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

// Finding the files of one of ten kinds below a set of roots, with a loose name match.

constexpr int cFindFilesKindCount = 10;

// The kind of a combo index: below 0 and beyond the last count as kind 0.
int FindFiles_KindOfIndex(int AIndex);
// "乐谱文件(*.zvkabc)" ... "Midi文件(*.mid;*.midi)", in kind order.
QStringList FindFiles_KindCaptions();

// The name text typed, its extension removed.
QString FindFiles_NameTextOfInput(const QString& AText);
// False for a text holding "*", "?", "\" or "/".
bool FindFiles_NameTextAllowed(const QString& ANameText);
QString FindFiles_NameTextRefusedMessage();
// Lower case, without "*", "?", blanks (also the full-width one) and brackets (also the
// full-width ones).
QString FindFiles_CleanNameText(const QString& ANameText);

// A file name (no folder) the kind takes; ANameToMatch then gets the name without the kind's
// prefix (kinds 4 and 5), in lower case.
bool FindFiles_KindTakes(int AKind, const QString& AFileName, QString* ANameToMatch = nullptr);
// Every character of the cleaned text occurs in the name (ANameLower in lower case); an empty
// text matches every name.
bool FindFiles_LooseMatch(QStringView ANameLower, const QString& ACleanText);

struct TrecZvkFindFilesQuery
{
    int Kind = 0;
    // As typed, its extension already removed; cleaned by the search.
    QString NameText;
    // Searched in order; a root is never entered from another, and no search leaves the file
    // system its root is on.
    QStringList Roots;
    // A folder whose listing has taken longer than this tells OnCheck before each sub-folder.
    int CheckInterval_ms = 200;
    // The root, the sub-folder about to be entered, the files found so far; false ends the search.
    std::function<bool(const QString& ARoot, const QString& ASubFolder, int AFound)> OnCheck;
    // After each root, with the files found so far; false ends the search.
    std::function<bool(const QString& ARoot, int AFound)> OnRootDone;
};

// The files the query takes, root by root, each folder's entries by name. Folders named
// "windows" (any case) and symbolic links to folders are not entered. False when OnCheck or
// OnRootDone ended the search; AFiles then holds what was found before.
bool FindFiles_Search(const TrecZvkFindFilesQuery& AQuery, QStringList& AFiles);

// "%dB" below 1024 bytes, "%.1fK" up to 1,022,975 bytes, else "%.2fM".
QString FindFiles_SizeText(qint64 ABytes);

enum TZvkFindFilesSort
{
    ffsByName, // file names ignoring case, ties by folder
    ffsByPath, // folders ignoring case, ties by file name
    ffsByTime, // newest first
    ffsBySize  // smallest first
};
// Sorts full paths; equal ones keep their order.
void FindFiles_Sort(QStringList& AFiles, TZvkFindFilesSort ASort);
