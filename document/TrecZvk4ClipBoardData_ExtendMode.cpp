#include "document/TrecZvk4ClipBoardData_ExtendMode.h"

#include "foundation/TQXMyUtilsVCL.h"

QByteArray TrecZvk4ClipBoardData_ExtendMode::ToMemeoryStream() const
{
    QByteArray stream;
    TQXMyUtilsVCL::MemoryStream_WriteString(stream, ABCText);
    return stream;
}

bool TrecZvk4ClipBoardData_ExtendMode::FromMemeoryStream(const char* APointer, qint64 ASize)
{
    Clear();
    qint64 pos = 0;
    QString text;
    if (!TQXMyUtilsVCL::MemoryStream_ReadString(APointer, ASize, pos, text) || pos != ASize)
        return false;
    ABCText = text;
    return true;
}
