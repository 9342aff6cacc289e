#include "document/TrecZvk4ClipBoardData_ExtendMode.h"

#include "document/TZvk4ClipBoardRecordReader.h"
#include "foundation/TQXMyUtilsVCL.h"

QByteArray TrecZvk4ClipBoardData_ExtendMode::ToMemeoryStream() const
{
    QByteArray stream;
    TQXMyUtilsVCL::MemoryStream_WriteString(stream, ABCText);
    return stream;
}

bool TrecZvk4ClipBoardData_ExtendMode::FromMemeoryStream(const char* APointer, qint64 ASize)
{
    // The text of one item, which is one line of its section.
    if (TQXMyUtilsVCL::MemoryStream_ReadWholeString(APointer, ASize, ABCText)
        && TZvk4ClipBoardRecordReader::IsOneLine(ABCText))
        return true;
    ABCText.clear();
    return false;
}
