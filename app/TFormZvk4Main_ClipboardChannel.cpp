#include "app/TFormZvk4Main.h"
#include "app/TZvkInstanceChannel.h"
#include "document/TZvk4ClipBoardRecordReader.h"
#include "model/TZvk4SimpleBuffer.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

namespace
{
// How long one step of reading a received record may hold up the window.
constexpr qint64 cReadStep_ms = 10;
const QString cReceiveName = QStringLiteral("clipboard record being read");

// A record of copied symbols, or of the attachments of one symbol, being read in steps; a child
// of the window, replaced by a newer record. It remembers the window's record of its kind as it
// was, so that a copy made in the window meanwhile is not overwritten.
class TClipboardReceive : public QObject
{
public:
    TClipboardReceive(QObject* AParent, const TrecZvk4SimpleBufferInternalStatus& AStatus) : QObject(AParent)
    {
        setObjectName(cReceiveName);
        Voice = AStatus.ClipBoardData_StandardMode.ABCText_VoiceSection;
        Attachments = AStatus.ClipBoardData_StandardMode.AttachmentsInfoArray;
        Items = AStatus.ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol.Items;
    }

    bool Unchanged(const TrecZvk4SimpleBufferInternalStatus& AStatus) const
    {
        if (Reader.IsStandard())
            return Same(AStatus.ClipBoardData_StandardMode.ABCText_VoiceSection, Voice)
                   && Same(AStatus.ClipBoardData_StandardMode.AttachmentsInfoArray, Attachments);
        return Same(AStatus.ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol.Items, Items);
    }

    void Apply(TrecZvk4SimpleBufferInternalStatus& AStatus)
    {
        if (Reader.IsStandard())
            AStatus.ClipBoardData_StandardMode = std::move(Reader.Standard());
        else
            AStatus.ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol = std::move(Reader.OfOneSymbol());
    }

    TZvk4ClipBoardRecordReader Reader;

private:
    // Every copy makes its texts and lists anew.
    template <typename T> static bool Same(const T& A, const T& B)
    {
        return A.isSharedWith(B) || (A.isEmpty() && B.isEmpty());
    }

    QString Voice;
    QList<TrecZvk4ClipBoardData_StandardMode_AttachmentsInfoItem> Attachments;
    QList<TrecZvk4SectionItem_Attachments> Items;
};

// Reads on for one step; the rest waits for the event loop. True unless the record is refused.
bool ReadOn(TFormZvk4Main* AWindow, QPointer<TClipboardReceive> AReceive)
{
    if (!AReceive)
        return false;
    QElapsedTimer time;
    time.start();
    TZvk4ClipBoardRecordReader::TStep step = TZvk4ClipBoardRecordReader::rsMore;
    do
        step = AReceive->Reader.Step(16);
    while (step == TZvk4ClipBoardRecordReader::rsMore && time.elapsed() < cReadStep_ms);
    if (step == TZvk4ClipBoardRecordReader::rsMore)
    {
        QTimer::singleShot(0, AReceive, [AWindow, AReceive]() { ReadOn(AWindow, AReceive); });
        return true;
    }
    TZvk4SimpleBuffer* model = AWindow->GetSimpleBuffer();
    if (model && AReceive->Unchanged(model->InternalStatus))
        AReceive->Apply(model->InternalStatus);
    AReceive->deleteLater();
    return step == TZvk4ClipBoardRecordReader::rsDone;
}
} // namespace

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
    if (AKind == 1)
        return status.ClipBoardData_ExtendMode.FromMemeoryStream(data, size);
    if (AKind == 2)
        return status.ClipBoardData_PageMode.FromMemeoryStream(data, size);

    // Copied symbols and the attachments of one symbol parse an item per attachment line: read
    // in steps, the first one now. A newer record replaces one still being read.
    delete findChild<QObject*>(cReceiveName, Qt::FindDirectChildrenOnly);
    QPointer<TClipboardReceive> receive = new TClipboardReceive(this, status);
    const bool started = AKind == 0 ? receive->Reader.StartStandard(data, size)
                                    : receive->Reader.StartOfOneSymbol(data, size);
    if (!started)
    {
        receive->Apply(status);
        delete receive;
        return false;
    }
    return ReadOn(this, receive);
}
