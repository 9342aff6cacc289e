/*
 * Turns family names and QFont objects into fonts, with Arial as the fallback, and reads styles,
 * metrics and glyphs back out of them. QFont input is first reduced to a family name, a size in
 * millimetres and style bits, then takes the same path as creation by name. Scaled metrics are
 * built on the design-unit ones. The private collection registers font data with QFontDatabase,
 * pairs it with a family object and releases both when destroyed.
 */
#include "foundation/TQXGDIPlusFont.h"

#include "platform/FontAliasTable.h"

#include <QFile>
#include <QFontDatabase>
#include <QRawFont>

#include <cmath>

namespace
{
const QString cDefaultFamilyName = QStringLiteral("Arial");

PGPFont CreateArial(float AFontSize, TGPFontStyle AFontStyle, TGPUnit AFontUnit)
{
    return IGPFont::Create(IGPFontFamily::Create(cDefaultFamilyName), AFontSize, AFontStyle, AFontUnit);
}

constexpr float cPointPerMillimeter = 72.0f / 25.4f;
} // namespace

PGPFont TQXGDIPlusFont::CreateFont(const PGPFontFamily& AFontFamily, float AFontSize, TGPFontStyle AFontStyle,
                                   TGPUnit AFontUnit)
{
    PGPFont font = IGPFont::Create(AFontFamily, AFontSize, AFontStyle, AFontUnit);
    // A family can exist and still not give the requested style, so the fallback asks for regular
    // Arial rather than repeating that style.
    if (!font)
        font = CreateArial(AFontSize, FontStyleRegular, AFontUnit);
    return font;
}

PGPFont TQXGDIPlusFont::CreateFont(const QString& AFamilyName, float AFontSize, TGPFontStyle AFontStyle,
                                   TGPUnit AFontUnit)
{
    const PGPFontFamily family = IGPFontFamily::Create(AFamilyName);
    if (family)
        return CreateFont(family, AFontSize, AFontStyle, AFontUnit);
    // Unlike the overload above, this fallback keeps the style: bold of an unknown family gives
    // bold Arial, while bold that a known family refuses gives regular Arial.
    return CreateArial(AFontSize, AFontStyle, AFontUnit);
}

// Both flags describe the requested family, not the font returned, so a non-null result with
// either flag false is the Arial substitute. Without bCreateDefaultFontIfFailure those cases give
// null.
PGPFont TQXGDIPlusFont::CreateFont_Detail(const QString& AFamilyName, float AFontSize, TGPFontStyle AFontStyle,
                                          TGPUnit AFontUnit, bool bCreateDefaultFontIfFailure,
                                          bool& bNameIsAvailable, bool& bStyleIsAvailable)
{
    PGPFont result;
    bNameIsAvailable = false;
    bStyleIsAvailable = false;
    const PGPFontFamily family = IGPFontFamily::Create(AFamilyName);
    if (family)
    {
        bNameIsAvailable = true;
        result = IGPFont::Create(family, AFontSize, AFontStyle, AFontUnit);
        bStyleIsAvailable = result != nullptr;
    }
    if (!result && bCreateDefaultFontIfFailure)
        result = CreateArial(AFontSize, FontStyleRegular, AFontUnit);
    return result;
}

namespace
{
TGPFontStyle StyleOfQFont(const QFont& f)
{
    TFontStyles styles = 0;
    if (f.bold())
        styles |= fsBold;
    if (f.italic())
        styles |= fsItalic;
    if (f.underline())
        styles |= fsUnderline;
    if (f.strikeOut())
        styles |= fsStrikeOut;
    return TQXGDIPlusFont::GetGPFontStyleFromVCLFontStyles(styles);
}

// QFont holds its size either in points or in pixels, and pointSizeF() is -1 for a pixel size,
// hence the test. Both ways agree: 12 points is 12 / 2.835 = 4.23 mm, and 16 pixels is 16 * 25.4 /
// 96 = 4.23 mm.
float MillimetersOfQFont(const QFont& f)
{
    // A font sized in pixels counts them at the screen's 96 per inch.
    if (f.pointSizeF() <= 0.0 && f.pixelSize() > 0)
        return float(f.pixelSize()) * 25.4f / 96.0f;
    return float(f.pointSizeF()) / cPointPerMillimeter;
}
} // namespace

PGPFont TQXGDIPlusFont::CreateGDIPLusFontFromGDIFont(const QFont& AGDIFont)
{
    return CreateFont(AGDIFont.family(), MillimetersOfQFont(AGDIFont), StyleOfQFont(AGDIFont), UnitMillimeter);
}

PGPFont TQXGDIPlusFont::CreateGDIPLusFontFromGDIFont_Detail(const QFont& AGDIFont, bool bCreateDefaultFontIfFailure,
                                                            bool& bNameIsAvailable, bool& bStyleIsAvailable)
{
    return CreateFont_Detail(AGDIFont.family(), MillimetersOfQFont(AGDIFont), StyleOfQFont(AGDIFont),
                             UnitMillimeter, bCreateDefaultFontIfFailure, bNameIsAvailable, bStyleIsAvailable);
}

std::unique_ptr<QFont> TQXGDIPlusFont::CreateGDIFontFromGDIPlusFont(const PGPFont& AGDIPlusFont)
{
    if (!AGDIPlusFont)
        return nullptr;
    auto f = std::make_unique<QFont>();
    const PGPFontFamily family = AGDIPlusFont->GetFamily();
    // The name in effect, drawn by its installed stand-in.
    f->setFamilies({family->GetFamilyName(), family->GetInstalledFamilyName()});
    // The size is read as millimetres and rounded to whole points, so a round trip can change it:
    // 4.4 mm is 12.47 points and comes out as 12.
    f->setPointSizeF(std::nearbyint(AGDIPlusFont->GetSize() * cPointPerMillimeter));
    const TFontStyles styles = GetVCLFontStylesFromGPFontStyle(AGDIPlusFont->GetStyle());
    f->setBold((styles & fsBold) != 0);
    f->setItalic((styles & fsItalic) != 0);
    f->setUnderline((styles & fsUnderline) != 0);
    f->setStrikeOut((styles & fsStrikeOut) != 0);
    return f;
}

PGPFontFamily TQXGDIPlusFont::GetFamilyFromFont(const PGPFont& AFont)
{
    return AFont ? AFont->GetFamily() : nullptr;
}

QString TQXGDIPlusFont::GetFamilyNameFromFont(const PGPFont& AFont)
{
    return AFont ? AFont->GetFamilyName() : QString();
}

bool TQXGDIPlusFont::GetFontMetrics(const PGPFontFamily& AFontFamily, TGPFontStyle AFontStyle, int& UnitsPerEm,
                                    int& WinAscent, int& WinDescent, int& LineSpacing)
{
    UnitsPerEm = WinAscent = WinDescent = LineSpacing = 0;
    if (!AFontFamily)
        return false;
    TrecGPFontDesignMetrics m;
    if (!AFontFamily->GetDesignMetrics(AFontStyle, m))
        return false;
    UnitsPerEm = m.UnitsPerEm;
    WinAscent = m.WinAscent;
    WinDescent = m.WinDescent;
    LineSpacing = m.LineSpacing;
    return true;
}

bool TQXGDIPlusFont::GetFontMetrics(const PGPFont& AFont, float& WinAscent, float& WinDescent, float& LineSpacing,
                                    float& FontSizePerDesignUnit, const PGPFontFamily& AFontFamily)
{
    WinAscent = WinDescent = LineSpacing = FontSizePerDesignUnit = 0.0f;
    if (!AFont)
        return false;
    // A given family replaces only the source of the design metrics; style and size still come
    // from AFont.
    const PGPFontFamily family = AFontFamily ? AFontFamily : AFont->GetFamily();
    int upem = 0, ascent = 0, descent = 0, spacing = 0;
    if (!GetFontMetrics(family, AFont->GetStyle(), upem, ascent, descent, spacing) || upem <= 0)
        return false;
    // One factor scales all three values: size 10 with 1000 units per em gives 0.01, so an ascent
    // of 900 becomes 9, in the unit of GetSize().
    FontSizePerDesignUnit = AFont->GetSize() / float(upem);
    WinAscent = float(ascent) * FontSizePerDesignUnit;
    WinDescent = float(descent) * FontSizePerDesignUnit;
    LineSpacing = float(spacing) * FontSizePerDesignUnit;
    return true;
}

float TQXGDIPlusFont::GetFontMetrics_WinAscent(const PGPFont& AFont)
{
    float ascent = 0, descent = 0, spacing = 0, perUnit = 0;
    return GetFontMetrics(AFont, ascent, descent, spacing, perUnit) ? ascent : 0.0f;
}

float TQXGDIPlusFont::GetFontMetrics_WinDescent(const PGPFont& AFont)
{
    float ascent = 0, descent = 0, spacing = 0, perUnit = 0;
    return GetFontMetrics(AFont, ascent, descent, spacing, perUnit) ? descent : 0.0f;
}

// The cast works only while the fs constants and the font style flags share the same four bits;
// bold with italic is 3 on both sides. Higher bits are dropped.
TGPFontStyle TQXGDIPlusFont::GetGPFontStyleFromVCLFontStyles(TFontStyles AStyles)
{
    return TGPFontStyle(AStyles & 0x0F);
}

TFontStyles TQXGDIPlusFont::GetVCLFontStylesFromGPFontStyle(TGPFontStyle AStyle)
{
    return TFontStyles(int(AStyle) & 0x0F);
}

QStringList TQXGDIPlusFont::GetInstalledFontsList()
{
    QStringList result = QFontDatabase::families();
    for (const TrecFontAliasItem& item : TFontAliasTable::Items())
    {
        // The check runs against the growing list, so an alias that repeats an installed family or
        // an earlier alias is not added twice.
        if (!result.contains(item.RequestedName, Qt::CaseInsensitive) && TFontAliasTable::FamilyIsAvailable(item.RequestedName))
            result.append(item.RequestedName);
    }
    return result;
}

bool TQXGDIPlusFont::CodePointExists(const PGPFont& AFont, char16_t AUnicode)
{
    if (!AFont)
        return false;
    QFont f = AFont->ToQFont();
    // Without this Qt may take the glyph from another font, and a character the font lacks would
    // seem present.
    f.setStyleStrategy(QFont::NoFontMerging);
    const QRawFont raw = QRawFont::fromFont(f);
    if (!raw.isValid())
        return false;
    const QList<quint32> glyphs = raw.glyphIndexesForString(QString(QChar(AUnicode)));
    if (glyphs.isEmpty() || glyphs.first() == 0)
        return false;
    // Glyph 0, the missing-glyph slot, was ruled out above. A mapped glyph with an empty outline
    // counts as absent too, so a space gives false.
    return raw.pathForGlyph(glyphs.first()).elementCount() > 0;
}

TQXGDIPlusPrivateFontCollection::TQXGDIPlusPrivateFontCollection() = default;

TQXGDIPlusPrivateFontCollection::~TQXGDIPlusPrivateFontCollection()
{
    // The family objects go before the fonts behind them are unregistered.
    PrivateFontInfoArray.clear();
    for (int id : FApplicationFontIds)
        QFontDatabase::removeApplicationFont(id);
}

int TQXGDIPlusPrivateFontCollection::AddResouceFile(const QString& ResourceID)
{
    if (ResourceID.isEmpty())
        return -1;
    for (const QString& path : {QStringLiteral(":/") + ResourceID, QStringLiteral(":/fonts/") + ResourceID})
    {
        QFile file(path);
        // The first path that opens settles the result, even when its data is refused and -1 comes
        // back.
        if (file.open(QIODevice::ReadOnly))
            return AddMemoryFont(file.readAll(), ResourceID);
    }
    return -1;
}

int TQXGDIPlusPrivateFontCollection::AddMemoryFont(const QByteArray& AFontData, const QString& AFileName)
{
    if (AFontData.isEmpty())
        return -1;
    const int id = QFontDatabase::addApplicationFontFromData(AFontData);
    if (id < 0)
        return -1;
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    // Data that holds several families is recorded under the last one alone.
    const PGPFontFamily family = families.isEmpty() ? nullptr : IGPFontFamily::Create(families.last());
    if (!family)
    {
        // The id is not stored yet, so the destructor would not unregister this font.
        QFontDatabase::removeApplicationFont(id);
        return -1;
    }
    // Id and item are added together and nothing is removed before the destructor, so a returned
    // index stays valid for the collection's life.
    FApplicationFontIds.push_back(id);
    PrivateFontInfoArray.push_back({AFileName, family, family->GetFamilyName()});
    return int(PrivateFontInfoArray.size()) - 1;
}

TQXGDIPlusPrivateFontInfoItem TQXGDIPlusPrivateFontCollection::GetFontInfoItem(int AIndex) const
{
    if (AIndex < 0 || AIndex >= int(PrivateFontInfoArray.size()))
        return TQXGDIPlusPrivateFontInfoItem();
    return PrivateFontInfoArray[size_t(AIndex)];
}
