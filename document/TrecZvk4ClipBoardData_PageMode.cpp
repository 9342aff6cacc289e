#include "document/TrecZvk4ClipBoardData_PageMode.h"

#include "foundation/TQXMyUtilsVCL.h"

QByteArray TrecZvk4ClipBoardData_PageMode::ToMemeoryStream() const
{
    QByteArray stream;
    TQXMyUtilsVCL::MemoryStream_WriteString(stream, ABCText);
    return stream;
}

bool TrecZvk4ClipBoardData_PageMode::FromMemeoryStream(const char* APointer, qint64 ASize)
{
    return TQXMyUtilsVCL::MemoryStream_ReadWholeString(APointer, ASize, ABCText);
}
