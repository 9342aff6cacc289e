#pragma once

#include <QString>

class TZvkByteImage;

// The folders last used for documents and for each kind of export.
struct TrecZvk4FileLocationInfo
{
    static constexpr int PathMaxBytes = 250;
    static constexpr int StoredSize = 1508;

    QString Path_Zvkabc;
    QString Path_Image;
    QString Path_Pdf;
    QString Path_Word;
    QString Path_Midi;
    QString Path_Mp3Mp4;
    bool bExportFileUseSamePathWithZvkabc = false;
    bool bMp3SynchPointDataFileSaveTogether = false;

    TrecZvk4FileLocationInfo() { SetToDefault(); }
    void SetToDefault();
    // Each folder stays when it exists, else the user-document folder, else the program folder.
    void Check();
    QString GetExportPath_Image(const QString& ZvkabcFileNameWithPath) const;
    QString GetExportPath_Pdf(const QString& ZvkabcFileNameWithPath) const;
    QString GetExportPath_Word(const QString& ZvkabcFileNameWithPath) const;
    QString GetExportPath_Midi(const QString& ZvkabcFileNameWithPath) const;
    void WriteTo(TZvkByteImage& AImage, int ABase) const;
    void ReadFrom(const TZvkByteImage& AImage, int ABase);

private:
    QString ExportPath(const QString& AStored, const QString& ZvkabcFileNameWithPath) const;
};
