/*
 * Swaps requested font family names, such as the Chinese and English names of Windows fonts, for
 * families commonly found on Linux systems. Items() holds the pairs in one constant list, and
 * Find() reaches them through a hash of case-folded names that is built on the first lookup and
 * points into that list. InstalledFamilyName() and FamilyIsAvailable() both rest on Find(), so a
 * new row in the list is enough to add an alias. Names without a row pass through unchanged.
 */
#include "platform/FontAliasTable.h"

#include <QFontDatabase>
#include <QHash>

namespace
{
// Items() copies these strings into its rows on its first call. That call must come after this
// file's constants are set up, so don't make it from a static initialiser in another file.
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
// Bold rows name the same family as the regular ones, so only this file path and the bold flag
// tell the two apart.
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
        // Song (Ming) faces: the serif CJK family.
        {QStringLiteral("宋体"), cNotoSerifSC, cFileNotoSerif, false},
        {QStringLiteral("SimSun"), cNotoSerifSC, cFileNotoSerif, false},
        {QStringLiteral("新宋体"), cNotoSerifSC, cFileNotoSerif, false},
        {QStringLiteral("NSimSun"), cNotoSerifSC, cFileNotoSerif, false},
        {QStringLiteral("华文宋体"), cNotoSerifSC, cFileNotoSerif, false},
        {QStringLiteral("STSong"), cNotoSerifSC, cFileNotoSerif, false},
        {QStringLiteral("华文中宋"), cNotoSerifSC, cFileNotoSerif, false},
        {QStringLiteral("STZhongsong"), cNotoSerifSC, cFileNotoSerif, false},
        {QStringLiteral("FangSong"), cNotoSerifSC, cFileNotoSerif, false},
        {QStringLiteral("华文仿宋"), cNotoSerifSC, cFileNotoSerif, false},
        {QStringLiteral("STFangsong"), cNotoSerifSC, cFileNotoSerif, false},
        // Hei (gothic), rounded and display faces: the sans CJK family.
        {QStringLiteral("黑体"), cNotoSansSC, cFileNotoSans, false},
        {QStringLiteral("SimHei"), cNotoSansSC, cFileNotoSans, false},
        {QStringLiteral("华文细黑"), cNotoSansSC, cFileNotoSans, false},
        {QStringLiteral("STXihei"), cNotoSansSC, cFileNotoSans, false},
        {QStringLiteral("华文黑体"), cNotoSansSC, cFileNotoSans, false},
        {QStringLiteral("STHeiti"), cNotoSansSC, cFileNotoSans, false},
        {QStringLiteral("幼圆"), cNotoSansSC, cFileNotoSans, false},
        {QStringLiteral("YouYuan"), cNotoSansSC, cFileNotoSans, false},
        {QStringLiteral("华文彩云"), cNotoSansSC, cFileNotoSans, false},
        {QStringLiteral("STCaiyun"), cNotoSansSC, cFileNotoSans, false},
        {QStringLiteral("华文琥珀"), cNotoSansSC, cFileNotoSansBold, true},
        {QStringLiteral("STHupo"), cNotoSansSC, cFileNotoSansBold, true},
        // Brush faces (kai, running, clerical, Wei): the kai family.
        {QStringLiteral("华文楷体"), cUKaiCN, cFileUKai, false},
        {QStringLiteral("STKaiti"), cUKaiCN, cFileUKai, false},
        {QStringLiteral("KaiTi"), cUKaiCN, cFileUKai, false},
        {QStringLiteral("华文行楷"), cUKaiCN, cFileUKai, false},
        {QStringLiteral("STXingkai"), cUKaiCN, cFileUKai, false},
        {QStringLiteral("隶书"), cUKaiCN, cFileUKai, false},
        {QStringLiteral("LiSu"), cUKaiCN, cFileUKai, false},
        {QStringLiteral("华文隶书"), cUKaiCN, cFileUKai, false},
        {QStringLiteral("STLiti"), cUKaiCN, cFileUKai, false},
        {QStringLiteral("华文新魏"), cUKaiCN, cFileUKai, false},
        {QStringLiteral("STXinwei"), cUKaiCN, cFileUKai, false},
        {QStringLiteral("Courier New"), cLiberationMono, cFileLiberationMono, false},
        {QStringLiteral("Tahoma"), cDejaVuSans, cFileDejaVuSans, false},
    };
    return items;
}

const TrecFontAliasItem* TFontAliasTable::Find(const QString& AFamilyName)
{
    // The lambda runs once, on the first call. Two rows whose names fold to the same key would
    // leave the later one in effect, because insert() replaces the value.
    static const QHash<QString, const TrecFontAliasItem*> byName = [] {
        QHash<QString, const TrecFontAliasItem*> h;
        // The loop variable has to stay a reference: its address goes into the hash and outlives
        // the loop, which works because the list is static and constant.
        for (const TrecFontAliasItem& item : Items())
            h.insert(item.RequestedName.toCaseFolded(), &item);
        return h;
    }();
    // The whole name has to match: "SIMSUN" folds to "simsun" and finds its row, while "Arial
    // Bold" finds none and gives nullptr.
    return byName.value(AFamilyName.toCaseFolded(), nullptr);
}

QString TFontAliasTable::InstalledFamilyName(const QString& AFamilyName)
{
    const TrecFontAliasItem* item = Find(AFamilyName);
    // "Microsoft YaHei Bold" and "Microsoft YaHei" both come out as "Noto Sans CJK SC": the weight
    // isn't in the returned name, only in the item's bBold.
    return item ? item->InstalledFamily : AFamilyName;
}

bool TFontAliasTable::FamilyIsAvailable(const QString& AFamilyName)
{
    if (AFamilyName.isEmpty())
        return false;
    // Asks for the alias target, so "Tahoma" counts as available exactly when "DejaVu Sans" is.
    // The font database needs a QGuiApplication to exist.
    return QFontDatabase::hasFamily(InstalledFamilyName(AFamilyName));
}
