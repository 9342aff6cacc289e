#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// The program's folders and file names. Every folder routine returns a full path that ends
// with "/". Shipped, read-only content (demo songs, help, images) is read from beside the
// program, or from "../share/soverse/" of an installed program; everything the program writes
// lives below the data root.

// The program folder (the folder of the executable). Set once at start-up; tests may point it
// at a temporary folder, and with bTreatAsReadOnly make it count as a read-only install
// whatever its permissions. An empty argument resets it to the executable's folder.
void SetProgramFolder(const QString& folder, bool bTreatAsReadOnly = false);
QString GetProgramFolder();

// Below this folder the program writes: the program folder when it is writable (a portable
// copy, the build tree), otherwise the user's data folder.
QString GetDataRootFolder();
// Creates the data root and the user document folder the recovered documents go to; false
// when the data root is still missing or not writable.
bool ForceDataRootFolders();

QString GetUserDocFolder();
QString GetUserDocFolder_Zvkabc();
QString GetUserDocFolder_Image();
QString GetUserDocFolder_Pdf();
QString GetUserDocFolder_Word();
QString GetUserDocFolder_Midi();
QString GetUserDocFolder_Mp3Mp4();
QString GetUserDocFolder_Tempo();
QString GetDemoFolder();
// The templates shipped with the program (read only; the user's are in GetTemplateFolder).
QString GetShippedTemplateFolder();
QString GetHelpFolder();
QString GetImageFolder();
QString GetAutoSaveFolder();
QString GetFFmpegFolder();
QString GetBpmFolder();
QString GetBassFolder();
QString GetTimingAnlyzExeFile();
QString GetPdfiumDllFile();
QString GetBassDllFile();
QString GetBassMidiDllFile();
QString GetSoundFontFile();
QString GetMp3SyncDemoFile();
// Demo folder + name + ".zvkabc"; empty when the name could leave the folder.
QString GetDemoFileName(const QString& AName);

// True when a name can be used as one file name inside a folder: not empty, no "/" or "\",
// not "." or "..".
bool IsSafeFileNamePart(const QString& AName);

bool IsZvkabcFile(const QString& AFileName);
bool IsMidiFile(const QString& AFileName);
bool IsMusicXmlFile(const QString& AFileName);
bool IsImageFile(const QString& AFileName);
bool IsPdfFile(const QString& AFileName);
bool IsWavOrFlacFile(const QString& AFileName);
QString ExtractFileNameWithoutExt(const QString& AFileName);

// The demonstration documents: "---" entries separate groups and name no file.
const QStringList& DemoSongs_List();
int DemoSongs_GetItemIndex(int AListIndex);
int DemoSongs_GetListIndex(int AItemIndex);
QString DemoSongs_GetFileName(int AItemIndex);
bool DemoSongs_IsDemoFile(const QString& AFileName);
int DemoSongs_FindListIndex(const QString& AText);
QString DemoSongs_FindFileName(const QString& AText);

// Autosave copies: autosave folder + document name + "." + NN + ".~zvkabc".
QString AutoSaveFileName_Make(const QString& ADocName, int ANumber);
bool AutoSaveFolderExists();
bool ForceAutoSaveFolder();
bool AutoSaveFileName_Parse(const QString& AFileName, QString& ADocName, int& ANumber);
QStringList GetAutoSaveFiles();
int GetAutoSaveFileCount();
QStringList GetAutoSaveFiles_NewestFirst();
bool GetFileEditTimeAndSize(const QString& AFileName, QDateTime& AEditTime, qint64& ASize);
QString GetNextAutoSaveFileName(const QString& ADocFileName);
void DeleteOldAutoSaveFiles(int AMax);
bool CopyAutoSaveFileTo(const QString& AAutoSaveFileName, const QString& ATargetFolder, QString& ANewFileName);
