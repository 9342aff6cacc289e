#include "platform/FontAliasTable.h"

#include <QFontDatabase>

namespace
{
const QString cLiberationSans = QStringLiteral("Liberation Sans");
const QString cLiberationMono = QStringLiteral("Liberation Mono");
const QString cDejaVuSans = QStringLiteral("DejaVu Sans");
const QString cNotoSansSC = QStringLiteral("Noto Sans CJK SC");
const QString cNotoSerifSC = QStringLiteral("Noto Serif CJK SC");
const QString cUKaiCN = QStringLiteral("AR PL UKai CN");

const QString cFileLiberationSans = QStringLiteral("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf");
const QString cFileLiberationMono = QStringLiteral("/usr/share/fonts/truetype/liberation/LiberationMono-Regular.ttf");
const QString cFileDejaVuSans = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
const QString cFileNotoSans = QStringLiteral("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");
const QString cFileNotoSansBold = QStringLiteral("/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc");
const QString cFileNotoSerif = QStringLiteral("/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc");
const QString cFileUKai = QStringLiteral("/usr/share/fonts/truetype/arphic/ukai.ttc");
} // namespace

const QList<TrecFontAliasItem>& TFontAliasTable::Items()
{
    static const QList<TrecFontAliasItem> items = {
        {QStringLiteral("Arial"), cLiberationSans, cFileLiberationSans, false},
        {QStringLiteral("微软雅黑"), cNotoSansSC, cFileNotoSans, false},
        {QStringLiteral("Microsoft YaHei"), cNotoSansSC, cFileNotoSans, false},
        {QStringLiteral("微软雅黑 Bold"), cNotoSansSC, cFileNotoSansBold, true},
        {QStringLiteral("Microsoft YaHei Bold"), cNotoSansSC, cFileNotoSansBold, true},
        {QStringLiteral("仿宋"), cNotoSerifSC, cFileNotoSerif, false},
        {QStringLiteral("仿宋_GB2312"), cNotoSerifSC, cFileNotoSerif, false},
        {QStringLiteral("楷体"), cUKaiCN, cFileUKai, false},
        {QStringLiteral("楷体_GB2312"), cUKaiCN, cFileUKai, false},
        {QStringLiteral("Courier New"), cLiberationMono, cFileLiberationMono, false},
        {QStringLiteral("Tahoma"), cDejaVuSans, cFileDejaVuSans, false},
    };
    return items;
}

const TrecFontAliasItem* TFontAliasTable::Find(const QString& AFamilyName)
{
    for (const TrecFontAliasItem& item : Items())
    {
        if (item.RequestedName.compare(AFamilyName, Qt::CaseInsensitive) == 0)
            return &item;
    }
    return nullptr;
}

QString TFontAliasTable::InstalledFamilyName(const QString& AFamilyName)
{
    const TrecFontAliasItem* item = Find(AFamilyName);
    return item ? item->InstalledFamily : AFamilyName;
}

bool TFontAliasTable::FamilyIsAvailable(const QString& AFamilyName)
{
    if (AFamilyName.isEmpty())
        return false;
    return QFontDatabase::hasFamily(InstalledFamilyName(AFamilyName));
}
