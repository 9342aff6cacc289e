#include "app/TFormZvk4Main.h"
#include "app/TZvkInstanceChannel.h"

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

int TFormZvk4Main::Clipboard_CopyDataToExternalWindow(int AKind, const QByteArray& AData)
{
    if (!FInstanceChannel || AKind < 0 || std::uint32_t(AKind) > TrecZvkInstanceMessage::cMaxClipboardKind)
        return 0;
    TrecZvkInstanceMessage message;
    message.Kind = std::uint32_t(AKind);
    message.Data = AData;
    return FInstanceChannel->SendToEveryOther(message);
}

void TFormZvk4Main::MyCopyDataMsg(int AKind, const QByteArray& AData)
{
    if (AKind < 0 || std::uint32_t(AKind) > TrecZvkInstanceMessage::cMaxClipboardKind || AData.isEmpty())
        return;
    if (CopyDataHook)
        CopyDataHook(this, AKind, AData);
}
