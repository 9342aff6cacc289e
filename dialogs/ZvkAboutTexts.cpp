/*
 * Registers the compiled-in resource once, through a function-local static, and reads entries by
 * name; each read registers first, so callers need no set-up call.
 */
#include "dialogs/ZvkAboutTexts.h"

#include <QFile>

// Outside any namespace, as the resource initialiser requires.
static bool InitAboutResources()
{
    Q_INIT_RESOURCE(zvkabout);
    return true;
}

void AboutTexts_Load()
{
    static const bool bLoaded = InitAboutResources();
    (void)bLoaded;
}

QString AboutTexts_Get(const QString& AName)
{
    AboutTexts_Load();
    QFile f(QStringLiteral(":/about/") + AName);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll()).trimmed();
}
