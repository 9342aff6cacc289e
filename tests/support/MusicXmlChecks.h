#pragma once

// Checks of written MusicXML files: the entries of a compressed archive, validation against
// the carried schema with xmllint (offline), and the second notation program run headless.

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <zip.h>

struct TZipEntry
{
    QString Name;
    bool bDeflated = false;
    QByteArray Data;
};

// The archive's entries in their order; false when it is no readable ZIP archive.
inline bool Zip_ReadEntries(const QString& AFile, QList<TZipEntry>& AEntries)
{
    AEntries.clear();
    int Error = 0;
    zip_t* z = zip_open(QFile::encodeName(AFile).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &Error);
    if (!z)
        return false;
    bool bOk = true;
    const zip_int64_t Count = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < Count && bOk; ++i)
    {
        zip_stat_t st;
        zip_stat_init(&st);
        zip_file_t* f = nullptr;
        bOk = zip_stat_index(z, zip_uint64_t(i), 0, &st) == 0 && (f = zip_fopen_index(z, zip_uint64_t(i), 0));
        if (!bOk)
            break;
        TZipEntry e;
        e.Name = QString::fromUtf8(st.name);
        e.bDeflated = st.comp_method == ZIP_CM_DEFLATE;
        e.Data.resize(qsizetype(st.size));
        bOk = zip_fread(f, e.Data.data(), st.size) == zip_int64_t(st.size);
        zip_fclose(f);
        AEntries << e;
    }
    zip_close(z);
    return bOk;
}

// xmllint's path; empty when it is not installed (package libxml2-utils).
inline QString Schema_XmlLint()
{
    return QStandardPaths::findExecutable(QStringLiteral("xmllint"));
}

// Empty when AFile is valid against ASchemaFile of the carried schema (musicxml.xsd,
// container.xsd), else what xmllint said.
inline QString Schema_Complaint(const QString& AXmlLint, const QString& AFile, const QString& ASchemaFile)
{
    const QString Folder = QStringLiteral(SOVERSE_TEST_DATA_DIR "/musicxml/schema/");
    QProcess p;
    QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
    Env.insert(QStringLiteral("XML_CATALOG_FILES"), Folder + QStringLiteral("catalog.xml"));
    p.setProcessEnvironment(Env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(AXmlLint,
            {QStringLiteral("--noout"), QStringLiteral("--nonet"), QStringLiteral("--schema"), Folder + ASchemaFile, AFile});
    if (!p.waitForFinished(120000))
    {
        p.kill();
        p.waitForFinished();
        return QStringLiteral("xmllint did not finish");
    }
    const QString Out = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 ? QString()
                                                                        : Out + QStringLiteral(" (exit %1)").arg(p.exitCode());
}

struct TRun
{
    bool bFinished = false;
    int ExitCode = -1;
    QString Output;

    bool Ok() const { return bFinished && ExitCode == 0; }
};

// The program with its argument list (no shell); stdout and stderr together.
inline TRun RunProgram(const QString& AProgram, const QStringList& AArgs, const QProcessEnvironment& AEnv,
                       int ATimeoutMs = 300000)
{
    QProcess p;
    p.setProcessEnvironment(AEnv);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(AProgram, AArgs);
    TRun r;
    r.bFinished = p.waitForFinished(ATimeoutMs) && p.exitStatus() == QProcess::NormalExit;
    if (p.state() != QProcess::NotRunning)
    {
        p.kill();
        p.waitForFinished();
    }
    r.ExitCode = p.exitCode();
    r.Output = QString::fromUtf8(p.readAll());
    return r;
}

// musescore3's environment: offscreen, with settings and run-time folders of its own below
// AFolder, so that it says nothing about them.
inline QProcessEnvironment MuseScore_Environment(const QString& AFolder)
{
    QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
    Env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const char* v : {"XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
    {
        const QString Sub = QDir(AFolder).filePath(QString::fromLatin1(v));
        QDir().mkpath(Sub);
        QFile::setPermissions(Sub, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        Env.insert(QString::fromLatin1(v), Sub);
    }
    return Env;
}
