#include "document/TrecZvk4ClipBoardData_PageMode.h"

#include "document/TZvk4ClipBoardRecordReader.h"
#include "foundation/TQXMyUtilsVCL.h"

QByteArray TrecZvk4ClipBoardData_PageMode::ToMemeoryStream() const
{
    QByteArray stream;
    TQXMyUtilsVCL::MemoryStream_WriteString(stream, ABCText);
    return stream;
}

bool TrecZvk4ClipBoardData_PageMode::FromMemeoryStream(const char* APointer, qint64 ASize)
{
    // The text of one item, which is one line of its section.
    if (TQXMyUtilsVCL::MemoryStream_ReadWholeString(APointer, ASize, ABCText)
        && TZvk4ClipBoardRecordReader::IsOneLine(ABCText))
        return true;
    ABCText.clear();
    return false;
}
