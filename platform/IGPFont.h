#pragma once

#include "platform/GPTextLayout.h"
#include "platform/GPTypes.h"

#include <QFont>
#include <QRawFont>
#include <QString>

#include <memory>

class IGPFontFamily;
class IGPFont;
using PGPFontFamily = std::shared_ptr<IGPFontFamily>;
using PGPFont = std::shared_ptr<IGPFont>;

// Design metrics of one face, in design units.
struct TrecGPFontDesignMetrics
{
    int UnitsPerEm = 0;
    int WinAscent = 0;
    int WinDescent = 0;
    int LineSpacing = 0;
};

// A font family by name. The name in effect is the name asked for (in the family's own
// letter case); an aliased Windows family draws with its installed stand-in.
class IGPFontFamily
{
public:
    // nullptr when no installed, private or aliased family has that name.
    static PGPFontFamily Create(const QString& AFamilyName);

    QString GetFamilyName() const { return FName; }
    QString GetInstalledFamilyName() const { return FInstalledName; }
    // The name in effect is a bold face of its installed family.
    bool IsForcedBold() const { return FForceBold; }
    // A face of the style exists, or can be simulated from the regular face.
    bool IsStyleAvailable(TGPFontStyle AStyle) const;
    // False when the face cannot be read.
    bool GetDesignMetrics(TGPFontStyle AStyle, TrecGPFontDesignMetrics& AMetrics) const;
    // A Qt font of this family and style at a pixel size, without kerning or hinting.
    QFont MakeQFont(TGPFontStyle AStyle, qreal APixelSize) const;

private:
    IGPFontFamily(const QString& AName, const QString& AInstalledName, bool bForceBold);

    QString FName;
    QString FInstalledName;
    bool FForceBold = false;
};

// A font: family, em size, style and unit. Texts are laid out, measured and outlined by its
// text layout (MakeTextLayout).
class IGPFont
{
public:
    // Pixel size of the Qt font that stands for this font (design metrics are read from it).
    static constexpr qreal cReferencePixelSize = 2048.0;

    // nullptr without a family, for a size not above 0, or a style the family cannot give.
    static PGPFont Create(const PGPFontFamily& AFamily, float AEmSize, TGPFontStyle AStyle, TGPUnit AUnit);

    PGPFontFamily GetFamily() const { return FFamily; }
    QString GetFamilyName() const { return FFamily->GetFamilyName(); }
    float GetSize() const { return FSize; }
    TGPFontStyle GetStyle() const { return FStyle; }
    TGPUnit GetUnit() const { return FUnit; }
    // The Qt font at the reference pixel size.
    QFont ToQFont() const;

    // Layout of texts in this font at its em size, drawn by the installed family.
    TGPTextLayout MakeTextLayout() const;

private:
    IGPFont(const PGPFontFamily& AFamily, float AEmSize, TGPFontStyle AStyle, TGPUnit AUnit);

    PGPFontFamily FFamily;
    float FSize = 0.0f;
    TGPFontStyle FStyle = FontStyleRegular;
    TGPUnit FUnit;
};
