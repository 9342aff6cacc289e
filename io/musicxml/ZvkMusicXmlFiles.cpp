#include "ZvkMusicXmlFiles.h"

#include <QByteArray>
#include <QSaveFile>

#include <zip.h>

#include <memory>

namespace {

bool Fail(QString* AError, const QString& AWhy)
{
    if (AError)
        *AError = AWhy;
    return false;
}

bool WriteWhole(const QString& AFileName, const QByteArray& AData, QString* AError)
{
    QSaveFile f(AFileName);
    // Unbuffered: a short write (a full disk, a size limit) shows in write()'s count; a
    // buffered flush inside commit() would let it pass and replace the file with a stub.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Fail(AError, f.errorString());
    if (f.write(AData) != AData.size())
    {
        f.cancelWriting();
        return Fail(AError, f.errorString());
    }
    if (!f.commit())
        return Fail(AError, f.errorString());
    return true;
}

struct TZipSourceFree
{
    void operator()(zip_source_t* s) const { zip_source_free(s); }
};

// Adds a deflated entry read from AData (which must outlive the archive's close).
bool AddDeflated(zip_t* AZip, const char* AName, const QByteArray& AData, QString* AError)
{
    zip_error_t Err;
    zip_error_init(&Err);
    std::unique_ptr<zip_source_t, TZipSourceFree> Src(
        zip_source_buffer_create(AData.constData(), zip_uint64_t(AData.size()), 0, &Err));
    if (!Src)
    {
        const QString Why = QString::fromUtf8(zip_error_strerror(&Err));
        zip_error_fini(&Err);
        return Fail(AError, Why);
    }
    zip_error_fini(&Err);
    const zip_int64_t Index = zip_file_add(AZip, AName, Src.get(), ZIP_FL_ENC_UTF_8);
    if (Index < 0)
        return Fail(AError, QString::fromUtf8(zip_strerror(AZip)));
    Src.release(); // the archive owns it now
    if (zip_set_file_compression(AZip, zip_uint64_t(Index), ZIP_CM_DEFLATE, 0) != 0)
        return Fail(AError, QString::fromUtf8(zip_strerror(AZip)));
    return true;
}

// The archive built in memory, so the file itself is written in one piece.
bool BuildMxl(const QByteArray& AContainer, const QByteArray& AScore, QByteArray& AOut, QString* AError)
{
    zip_error_t Err;
    zip_error_init(&Err);
    zip_source_t* Mem = zip_source_buffer_create(nullptr, 0, 0, &Err);
    if (!Mem)
    {
        const QString Why = QString::fromUtf8(zip_error_strerror(&Err));
        zip_error_fini(&Err);
        return Fail(AError, Why);
    }
    zip_t* Zip = zip_open_from_source(Mem, ZIP_TRUNCATE, &Err);
    if (!Zip)
    {
        const QString Why = QString::fromUtf8(zip_error_strerror(&Err));
        zip_error_fini(&Err);
        zip_source_free(Mem);
        return Fail(AError, Why);
    }
    zip_error_fini(&Err);
    zip_source_keep(Mem); // read the bytes back after closing
    if (!AddDeflated(Zip, "META-INF/container.xml", AContainer, AError) ||
        !AddDeflated(Zip, "score.xml", AScore, AError))
    {
        zip_discard(Zip);
        zip_source_free(Mem);
        return false;
    }
    if (zip_close(Zip) != 0)
    {
        const QString Why = QString::fromUtf8(zip_strerror(Zip));
        zip_discard(Zip);
        zip_source_free(Mem);
        return Fail(AError, Why);
    }
    bool bOk = zip_source_open(Mem) == 0 && zip_source_seek(Mem, 0, SEEK_END) == 0;
    const zip_int64_t Size = bOk ? zip_source_tell(Mem) : -1;
    bOk = bOk && Size >= 0 && zip_source_seek(Mem, 0, SEEK_SET) == 0;
    if (bOk)
    {
        AOut.resize(qsizetype(Size));
        bOk = zip_source_read(Mem, AOut.data(), zip_uint64_t(Size)) == Size;
    }
    zip_source_close(Mem);
    zip_source_free(Mem);
    return bOk || Fail(AError, QStringLiteral("zip"));
}

} // namespace

bool SaveStringListToXmlFile(const QString& AFileName, const QStringList& AList, QString* AError)
{
    QString Text;
    for (const QString& Line : AList)
        Text += Line + QStringLiteral("\r\n");
    return WriteWhole(AFileName, Text.toUtf8(), AError);
}

bool SaveXmlTextToMxlFile(const QString& AXmlText, const QString& AZipFileName, QString* AError)
{
    if (AXmlText.isEmpty())
        return Fail(AError, QStringLiteral("XML是空的！"));
    const QByteArray Container = QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<container>\r\n  <rootfiles>\r\n"
        "    <rootfile full-path=\"score.xml\"/>\r\n  </rootfiles>\r\n</container>");
    const QByteArray Score = AXmlText.toUtf8();
    QByteArray Zip;
    if (!BuildMxl(Container, Score, Zip, AError))
        return false;
    return WriteWhole(AZipFileName, Zip, AError);
}
