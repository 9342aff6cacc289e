/*
 * Resolves a family name to an installed family and makes fonts from it. Family creation tries the
 * installed names first, then the alias table, and keeps both the name in effect and the installed
 * name; Qt is always asked by the installed one. A font is created only after its family confirms
 * the style, and it holds the family by shared pointer. A bold face forced by an alias is added
 * wherever a style is tested or a Qt font or text layout is made.
 */
#include "platform/IGPFont.h"

#include "platform/FontAliasTable.h"

#include <QFontDatabase>
#include <QtEndian>

namespace
{
// The family as the font database spells it, or empty when it has none of that name.
QString FindInstalledFamily(const QString& AName)
{
    if (AName.isEmpty())
        return QString();
    const QStringList families = QFontDatabase::families();
    for (const QString& family : families)
    {
        if (family.compare(AName, Qt::CaseInsensitive) == 0)
            return family;
    }
    return QString();
}

// Font tables are big-endian. The offset is not checked here, so the caller must first make sure
// that two bytes are there.
quint16 ReadU16(const QByteArray& table, int offset)
{
    return qFromBigEndian<quint16>(reinterpret_cast<const uchar*>(table.constData()) + offset);
}

qint16 ReadS16(const QByteArray& table, int offset)
{
    return qFromBigEndian<qint16>(reinterpret_cast<const uchar*>(table.constData()) + offset);
}
} // namespace

IGPFontFamily::IGPFontFamily(const QString& AName, const QString& AInstalledName, bool bForceBold)
    : FName(AName), FInstalledName(AInstalledName), FForceBold(bForceBold)
{
}

PGPFontFamily IGPFontFamily::Create(const QString& AFamilyName)
{
    if (AFamilyName.isEmpty())
        return nullptr;
    // A family installed under its own name wins over an alias.
    const QString installed = FindInstalledFamily(AFamilyName);
    // The database spelling becomes the name in effect, so a request in another letter case still
    // reports the installed form.
    if (!installed.isEmpty())
        return PGPFontFamily(new IGPFontFamily(installed, installed, false));
    if (const TrecFontAliasItem* item = TFontAliasTable::Find(AFamilyName))
    {
        // An alias counts only when its target is installed; otherwise the result is nullptr.
        const QString target = FindInstalledFamily(item->InstalledFamily);
        if (!target.isEmpty())
            return PGPFontFamily(new IGPFontFamily(item->RequestedName, target, item->bBold));
    }
    return nullptr;
}

bool IGPFontFamily::IsStyleAvailable(TGPFontStyle AStyle) const
{
    // Underline and strikeout play no part in the search for a face.
    const bool wantBold = (AStyle & FontStyleBold) != 0 || FForceBold;
    const bool wantItalic = (AStyle & FontStyleItalic) != 0;
    const QStringList styles = QFontDatabase::styles(FInstalledName);
    bool hasRegular = false;
    for (const QString& s : styles)
    {
        const bool b = QFontDatabase::bold(FInstalledName, s);
        const bool i = QFontDatabase::italic(FInstalledName, s);
        if (b == wantBold && i == wantItalic)
            return true;
        if (!b && !i)
            hasRegular = true;
    }
    // Bold and italic are simulated from the regular face.
    return hasRegular;
}

QFont IGPFontFamily::MakeQFont(TGPFontStyle AStyle, qreal APixelSize) const
{
    QFont f(FInstalledName);
    // Qt takes whole pixel sizes above 0 only, so 0.3 becomes 1.
    f.setPixelSize(qMax(1, qRound(APixelSize)));
    f.setBold((AStyle & FontStyleBold) != 0 || FForceBold);
    f.setItalic((AStyle & FontStyleItalic) != 0);
    f.setUnderline((AStyle & FontStyleUnderline) != 0);
    f.setStrikeOut((AStyle & FontStyleStrikeout) != 0);
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

bool IGPFontFamily::GetDesignMetrics(TGPFontStyle AStyle, TrecGPFontDesignMetrics& AMetrics) const
{
    // Reset first, so a false return leaves all metrics at zero.
    AMetrics = TrecGPFontDesignMetrics();
    QFont f = MakeQFont(AStyle, IGPFont::cReferencePixelSize);
    // Without merging, Qt does not bring in other families for missing characters.
    f.setStyleStrategy(QFont::NoFontMerging);
    const QRawFont raw = QRawFont::fromFont(f);
    if (!raw.isValid())
        return false;
    const QByteArray os2 = raw.fontTable("OS/2");
    const QByteArray hhea = raw.fontTable("hhea");
    // The sizes cover the last reads below: bytes 76 and 77 of OS/2, 8 and 9 of hhea.
    const int upem = qRound(raw.unitsPerEm());
    if (upem <= 0 || os2.size() < 78 || hhea.size() < 10)
        return false;
    AMetrics.UnitsPerEm = upem;
    AMetrics.WinAscent = ReadU16(os2, 74);
    AMetrics.WinDescent = ReadU16(os2, 76);
    // Line spacing: the cell height plus the external leading the horizontal header asks for.
    const int hheaHeight = ReadS16(hhea, 4) - ReadS16(hhea, 6);
    const int cellHeight = AMetrics.WinAscent + AMetrics.WinDescent;
    // The hhea descent is normally negative, so subtracting it gives a height. With a cell of
    // 2400, an hhea height of 2200 and a line gap of 300, 100 remains and the spacing is 2500; a
    // gap of 100 adds nothing.
    const int externalLeading = qMax(0, ReadS16(hhea, 8) - (cellHeight - hheaHeight));
    AMetrics.LineSpacing = cellHeight + externalLeading;
    return true;
}

IGPFont::IGPFont(const PGPFontFamily& AFamily, float AEmSize, TGPFontStyle AStyle, TGPUnit AUnit)
    : FFamily(AFamily), FSize(AEmSize), FStyle(AStyle), FUnit(AUnit)
{
}

PGPFont IGPFont::Create(const PGPFontFamily& AFamily, float AEmSize, TGPFontStyle AStyle, TGPUnit AUnit)
{
    // Written as a negated comparison, the size test also rejects NaN. The later methods use the
    // family without a null check and rely on this one.
    if (!AFamily || !(AEmSize > 0.0f) || !AFamily->IsStyleAvailable(AStyle))
        return nullptr;
    return PGPFont(new IGPFont(AFamily, AEmSize, AStyle, AUnit));
}

QFont IGPFont::ToQFont() const
{
    // The em size is not applied here; two fonts that differ only in size give the same Qt font.
    return FFamily->MakeQFont(FStyle, cReferencePixelSize);
}

TGPTextLayout IGPFont::MakeTextLayout() const
{
    // The layout gets the installed name, which does not tell of a forced bold, so the bit is
    // added: italic (2) becomes 3. FStyle itself stays as requested.
    const int style = int(FStyle) | (FFamily->IsForcedBold() ? int(FontStyleBold) : 0);
    return TGPTextLayout(FFamily->GetInstalledFamilyName(), style, FSize);
}
