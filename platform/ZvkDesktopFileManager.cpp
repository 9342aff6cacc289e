/*
 * Makes one blocking D-Bus call and counts only a proper method reply as success.
 */
#include "platform/ZvkDesktopFileManager.h"

#include <QDBusConnection>
#include <QDBusMessage>

bool ZvkDesktop_ShowItems(const QStringList& AUris)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || AUris.isEmpty())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << AUris << QString();
    // Waits at most 3000 ms; a timeout arrives as an error message and so gives false.
    const QDBusMessage reply = bus.call(call, QDBus::Block, 3000);
    return reply.type() == QDBusMessage::ReplyMessage;
}
