/*
 * Packs a list of entries into a zip archive held wholly in memory, using libzip. ZvkZip_Pack
 * opens an archive over an empty buffer source, has AddEntry register each entry in order, and
 * closes the archive, which is when libzip reads the entries' data and writes the result. The
 * finished bytes are then read back from that same source into AOut. Errors pass through Fail,
 * which stores the text and gives false.
 */
#include "platform/ZvkZipWriter.h"

#include <zip.h>

#include <memory>

namespace
{
bool Fail(QString* AError, const QString& AWhy)
{
    if (AError)
        *AError = AWhy;
    return false;
}

struct TZipSourceFree
{
    void operator()(zip_source_t* s) const { zip_source_free(s); }
};

// Adds an entry read from AData, which must live until the archive is closed.
bool AddEntry(zip_t* AZip, const TrecZvkZipEntry& AEntry, QString* AError)
{
    zip_error_t Err;
    zip_error_init(&Err);
    std::unique_ptr<zip_source_t, TZipSourceFree> Src(
        zip_source_buffer_create(AEntry.Data.constData(), zip_uint64_t(AEntry.Data.size()), 0, &Err));
    // Err is used only for creating the source; later errors are read from the archive itself.
    if (!Src)
    {
        const QString Why = QString::fromUtf8(zip_error_strerror(&Err));
        zip_error_fini(&Err);
        return Fail(AError, Why);
    }
    zip_error_fini(&Err);
    const zip_int64_t Index = zip_file_add(AZip, AEntry.Name.constData(), Src.get(), ZIP_FL_ENC_UTF_8);
    // When the add fails the source still belongs to this function, and Src frees it on return.
    if (Index < 0)
        return Fail(AError, QString::fromUtf8(zip_strerror(AZip)));
    Src.release(); // the archive owns it now
    if (zip_set_file_compression(AZip, zip_uint64_t(Index), AEntry.bDeflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0) != 0)
        return Fail(AError, QString::fromUtf8(zip_strerror(AZip)));
    return true;
}
} // namespace

bool ZvkZip_Pack(const std::vector<TrecZvkZipEntry>& AEntries, QByteArray& AOut, QString* AError)
{
    zip_error_t Err;
    zip_error_init(&Err);
    zip_source_t* Mem = zip_source_buffer_create(nullptr, 0, 0, &Err);
    zip_t* Zip = Mem ? zip_open_from_source(Mem, ZIP_TRUNCATE, &Err) : nullptr;
    if (!Zip)
    {
        const QString Why = QString::fromUtf8(zip_error_strerror(&Err));
        zip_error_fini(&Err);
        // A failed open leaves the source with the caller, so it is freed here.
        if (Mem)
            zip_source_free(Mem);
        return Fail(AError, Why);
    }
    zip_error_fini(&Err);
    // Closing or discarding the archive gives up one reference to Mem. The one added here keeps
    // the buffer alive, and each path below gives it back with zip_source_free.
    zip_source_keep(Mem); // read the bytes back after closing
    for (const TrecZvkZipEntry& e : AEntries)
        if (!AddEntry(Zip, e, AError))
        {
            zip_discard(Zip);
            zip_source_free(Mem);
            return false;
        }
    if (zip_close(Zip) != 0)
    {
        const QString Why = QString::fromUtf8(zip_strerror(Zip));
        // A failed zip_close leaves the archive open, so it still has to be discarded.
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
        // A short read counts as a failure too; AOut has then been resized already.
        bOk = zip_source_read(Mem, AOut.data(), zip_uint64_t(Size)) == Size;
    }
    zip_source_close(Mem);
    zip_source_free(Mem);
    return bOk || Fail(AError, QStringLiteral("zip"));
}
