/*
 * Keeps the document and export folders, fills and repairs them, and copies them to and from a
 * fixed byte layout. SetToDefault and Check cut paths to the stored limit. ReadFrom takes the
 * stored paths as they are, so call Check afterwards when the folders must exist. The export
 * getters share ExportPath, which chooses between the stored folder and that of the document.
 */
#include "foundation/TrecZvk4FileLocationInfo.h"

#include "foundation/TZvkByteImage.h"
#include "foundation/ZvkProgramFolders.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString CutPath(const QString& APath)
{
    // The limit counts bytes, not characters, to suit the fixed fields that WriteTo fills.
    return ZvkAnsi_CutToBytes(APath, TrecZvk4FileLocationInfo::PathMaxBytes);
}

// A clean folder name ending in "/".
QString NormalisedFolder(const QString& AFolder)
{
    // cleanPath drops a closing slash except at a root, so the slash is added back only where it
    // is missing: "a/../b/" ends as "b/" and "/" stays "/".
    QString s = QDir::cleanPath(QDir::fromNativeSeparators(AFolder));
    if (!s.endsWith(QLatin1Char('/')))
        s += QLatin1Char('/');
    return s;
}

bool FolderExists(const QString& AFolder)
{
    // An existing file of that name does not count as a folder.
    return !AFolder.isEmpty() && QFileInfo(AFolder).isDir();
}

} // namespace

void TrecZvk4FileLocationInfo::SetToDefault()
{
    Path_Zvkabc = CutPath(GetUserDocFolder_Zvkabc());
    Path_Image = CutPath(GetUserDocFolder_Image());
    Path_Pdf = CutPath(GetUserDocFolder_Pdf());
    Path_Word = CutPath(GetUserDocFolder_Word());
    Path_Midi = CutPath(GetUserDocFolder_Midi());
    Path_Mp3Mp4 = CutPath(GetUserDocFolder_Mp3Mp4());
    bExportFileUseSamePathWithZvkabc = false;
    bMp3SynchPointDataFileSaveTogether = false;
}

void TrecZvk4FileLocationInfo::Check()
{
    // Works through pointers to change the fields in place. Folders that exist are normalised too,
    // not just the replaced ones.
    for (QString* p : {&Path_Zvkabc, &Path_Image, &Path_Pdf, &Path_Word, &Path_Midi, &Path_Mp3Mp4})
    {
        QString folder = *p;
        if (!FolderExists(folder))
            folder = FolderExists(GetUserDocFolder()) ? GetUserDocFolder() : GetProgramFolder();
        *p = CutPath(NormalisedFolder(folder));
    }
}

QString TrecZvk4FileLocationInfo::ExportPath(const QString& AStored, const QString& ZvkabcFileNameWithPath) const
{
    if (!bExportFileUseSamePathWithZvkabc)
        return AStored;
    // A document without a file name has no folder of its own, so the document folder stands in.
    if (ZvkabcFileNameWithPath.isEmpty())
        return Path_Zvkabc;
    // A relative file name is resolved against the current directory.
    return NormalisedFolder(QFileInfo(ZvkabcFileNameWithPath).absolutePath());
}

QString TrecZvk4FileLocationInfo::GetExportPath_Image(const QString& ZvkabcFileNameWithPath) const
{
    return ExportPath(Path_Image, ZvkabcFileNameWithPath);
}

QString TrecZvk4FileLocationInfo::GetExportPath_Pdf(const QString& ZvkabcFileNameWithPath) const
{
    return ExportPath(Path_Pdf, ZvkabcFileNameWithPath);
}

QString TrecZvk4FileLocationInfo::GetExportPath_Word(const QString& ZvkabcFileNameWithPath) const
{
    return ExportPath(Path_Word, ZvkabcFileNameWithPath);
}

QString TrecZvk4FileLocationInfo::GetExportPath_Midi(const QString& ZvkabcFileNameWithPath) const
{
    return ExportPath(Path_Midi, ZvkabcFileNameWithPath);
}

void TrecZvk4FileLocationInfo::WriteTo(TZvkByteImage& AImage, int ABase) const
{
    // The array order sets each path's place in the image and must match the one in ReadFrom.
    const QString* paths[6] = {&Path_Zvkabc, &Path_Image, &Path_Pdf, &Path_Word, &Path_Midi, &Path_Mp3Mp4};
    for (int i = 0; i < 6; ++i)
        AImage.PutShortString(ABase + 251 * i, PathMaxBytes, *paths[i]);
    // Six fields of 251 bytes end at 1506, so the two flags take the last bytes of the 1508 in
    // StoredSize.
    AImage.PutBool(ABase + 1506, bExportFileUseSamePathWithZvkabc);
    AImage.PutBool(ABase + 1507, bMp3SynchPointDataFileSaveTogether);
}

void TrecZvk4FileLocationInfo::ReadFrom(const TZvkByteImage& AImage, int ABase)
{
    QString* paths[6] = {&Path_Zvkabc, &Path_Image, &Path_Pdf, &Path_Word, &Path_Midi, &Path_Mp3Mp4};
    for (int i = 0; i < 6; ++i)
        *paths[i] = AImage.GetShortString(ABase + 251 * i, PathMaxBytes);
    bExportFileUseSamePathWithZvkabc = AImage.GetBool(ABase + 1506);
    bMp3SynchPointDataFileSaveTogether = AImage.GetBool(ABase + 1507);
}
