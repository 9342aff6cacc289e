#include "app/TFormZvk4Main.h"
#include "app/TZvkInstanceChannel.h"
#include "model/TZvk4SimpleBuffer.h"

std::function<void(TFormZvk4Main*, int, const QByteArray&)> TFormZvk4Main::CopyDataHook;

bool TFormZvk4Main::Clipboard_ListenForCopies(const QString& ASuffix)
{
    if (!FInstanceChannel)
    {
        FInstanceChannel = std::make_unique<TZvkInstanceChannel>(FInstanceName);
        FInstanceChannel->OnActivate = [this]() { OnInstanceMessage_Activate(); };
    }
    FInstanceChannel->OnClipboard = [this](const TrecZvkInstanceMessage& AMessage)
    { MyCopyDataMsg(int(AMessage.Kind), AMessage.Data); };
    return FInstanceChannel->ListenForCopies(ASuffix);
}

int TFormZvk4Main::Clipboard_CopyDataToExternalWindow(int AKind)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model)
        return 0;
    const TrecZvk4SimpleBufferInternalStatus& status = model->InternalStatus;
    switch (AKind)
    {
    case 0:
        return Clipboard_CopyDataToExternalWindow(AKind, status.ClipBoardData_StandardMode.ToMemeoryStream());
    case 1:
        return Clipboard_CopyDataToExternalWindow(AKind, status.ClipBoardData_ExtendMode.ToMemeoryStream());
    case 2:
        return Clipboard_CopyDataToExternalWindow(AKind, status.ClipBoardData_PageMode.ToMemeoryStream());
    case 3:
        return Clipboard_CopyDataToExternalWindow(
            AKind, status.ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol.ToMemeoryStream());
    default:
        return 0;
    }
}

int TFormZvk4Main::Clipboard_CopyDataToExternalWindow(int AKind, const QByteArray& AData)
{
    if (!FInstanceChannel || AKind < 0 || std::uint32_t(AKind) > TrecZvkInstanceMessage::cMaxClipboardKind)
        return 0;
    TrecZvkInstanceMessage message;
    message.Kind = std::uint32_t(AKind);
    message.Data = AData;
    return FInstanceChannel->SendToEveryOther(message);
}

bool TFormZvk4Main::MyCopyDataMsg(int AKind, const QByteArray& AData)
{
    if (AKind < 0 || std::uint32_t(AKind) > TrecZvkInstanceMessage::cMaxClipboardKind)
        return false;
    if (CopyDataHook)
        CopyDataHook(this, AKind, AData);
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model)
        return false;
    TrecZvk4SimpleBufferInternalStatus& status = model->InternalStatus;
    const char* data = AData.constData();
    const qint64 size = AData.size();
    switch (AKind)
    {
    case 0:
        return status.ClipBoardData_StandardMode.FromMemeoryStream(data, size);
    case 1:
        return status.ClipBoardData_ExtendMode.FromMemeoryStream(data, size);
    case 2:
        return status.ClipBoardData_PageMode.FromMemeoryStream(data, size);
    default:
        return status.ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol.FromMemeoryStream(data, size);
    }
}
