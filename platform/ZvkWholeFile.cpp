#include "platform/ZvkWholeFile.h"

#include <QSaveFile>

namespace
{
bool Fail(QString* AError, const QString& AWhy)
{
    if (AError)
        *AError = AWhy;
    return false;
}
} // namespace

bool ZvkWholeFile_Save(const QString& AFileName, const QByteArray& AData, QString* AError)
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
