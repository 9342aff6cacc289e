// A sheet of the attached marks beside note digits of the real size, written as a PNG for a
// human look: the general line types (the bracket-shaped ones with a label and with a hidden
// "H:" label), the attached volta kinds (the volta in both styles), the hairpins, every
// often-used mark with its keyword, some extend glyphs and the arc shapes with each ending.
// Each figure is also drawn alone to check that its ink lies inside its bounds; the test checks
// that every row inked and that nothing strays between the rows.

#include "FigureTestSupport.h"

#include "foundation/TQXGDIPlusPath.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "symbols/TZvk4AttachmentsGroupItemArray_Often.h"
#include "symbols/TZvk4SymbolAttachArc.h"
#include "symbols/TZvk4SymbolAttachDynamic.h"
#include "symbols/TZvk4SymbolAttachExtend.h"
#include "symbols/TZvk4SymbolAttachFangZi.h"
#include "symbols/TZvk4SymbolAttachOften.h"
#include "symbols/TZvk4SymbolText.h"
#include "symbols/ZvkGeneralLines.h"

#include <QDir>

#include <algorithm>
#include <iostream>
#include <tuple>

using namespace figure_test;

namespace
{

constexpr float cSheetDpi = 300.0f;
constexpr float cSheetW = 210.0f, cSheetH = 300.0f;
constexpr float cLeft = 8.0f;
// Where a figure is drawn alone on the measuring canvas.
const TGPPointF cAlone(20.0f, 30.0f);

const char* const cLineTypeNames[cZvk4GeneralLineTypeCount] = {
    "Solid",       "Dashed",       "Dotted",        "Wave",         "Solid arrow",  "Dashed arrow",
    "Wave arrow",  "Single arrow", "Wave tr",       "Wave circle",  "Dashed full",  "Dashed left",
    "Dashed right", "Solid full",  "Solid left",    "Solid right",  "Repeat",       "Brace",
    "Wave 2",      "Wave 3",       "Wave 4",        "Wave 5",
};

class AttachmentsSheetTest : public FigureTest
{
protected:
    void SetUp() override
    {
        FigureTest::SetUp();
        gZvk4MusicFont->FontInfoArray_Set(fuText, QStringLiteral("Noto Sans CJK SC"), 3.5f, FontStyleRegular);
        gZvk4MusicFont->FontInfoArray_Set(fuFangZiText, QStringLiteral("Noto Sans CJK SC"), 2.8f, FontStyleItalic);
        TextPathCache_Clear();
        TZvk4AttachmentsGroupItemArray_Often::Init();
        // As printed: without the screen's tint behind attached symbols.
        References_Current().AuxInfo.AttachmentsSymbol_bShow = false;
        Sheet = QImage(int(cSheetW * cSheetDpi / 25.4f), int(cSheetH * cSheetDpi / 25.4f), QImage::Format_ARGB32);
        Sheet.fill(Qt::white);
        G = std::make_shared<IGPGraphics>(&Sheet, cSheetDpi, cSheetDpi);
        G->SetPageUnit(UnitMillimeter);
        G->SetSmoothingMode(SmoothingModeAntiAlias);
        Digit = TrecZvk4NoteStyleIndex().GetDigitSize();
        W = Digit.Width;
        H = Digit.Height;
    }
    void TearDown() override
    {
        TextPathCache_Clear();
        FigureTest::TearDown();
    }

    // A row whose digits stand on AY; its band reaches AUp above and ADown below.
    void Row(float AY, float AUp, float ADown, const QString& ACaption = QString())
    {
        Y0 = AY;
        X = cLeft;
        Bands.append({AY - AUp, AY + ADown});
        if (!ACaption.isEmpty())
            Caption(ACaption, TGPPointF(cLeft, AY - AUp + 1.0f), rpLeftMiddle);
    }
    void Caption(const QString& AText, const TGPPointF& APt, TTextRectPos APos)
    {
        PGPGraphicsPath path;
        TGPRectF box;
        FontUsage_GetTextPath_AtPos_Scale(fuDefault, AText, APt, path, false, box, 0.45f, 0.45f, APos);
        if (path)
            TQXGDIPlusPath::PathFill(G.get(), path, 0xFF1060A0, true);
    }
    // A note digit centred on AX, standing on the row's line.
    void DigitAt(int ADigit, float AX)
    {
        const PGPGraphicsPath p =
            gZvk4MusicFont->CreatePath_NoteDigit(G.get(), TZvk4Digit(ADigit), dfFace0, TGPSizeF(W, H));
        if (!p)
            return;
        TQXGDIPlusPath::PathTranslate(p, AX, Y0);
        TQXGDIPlusPath::PathFill(G.get(), p, 0xFF000000, true);
    }
    // Digits spaced as in a measure from AX on; the centre of the last one.
    float DigitsFrom(float AX, std::initializer_list<int> ADigits)
    {
        float x = AX;
        for (int d : ADigits)
        {
            DigitAt(d, x);
            x += 1.7f * W;
        }
        return x - 1.7f * W;
    }

    // The ink of a path drawn alone must lie inside ABounds; both are in canvas coordinates.
    void CheckAlone(const std::string& AWhat, const PGPGraphicsPath& APath, const TGPRectF& ABounds)
    {
        Canvas.Clear();
        if (APath)
            TQXGDIPlusPath::PathFill(Canvas.G.get(), APath, 0xFF000000, true);
        CheckInk(AWhat, ABounds);
    }
    void CheckInk(const std::string& AWhat, const TGPRectF& ABounds)
    {
        const float tol = 0.2f;
        const TGPRectF near(ABounds.X - 3.0f, ABounds.Y - 3.0f, ABounds.Width + 6.0f, ABounds.Height + 6.0f);
        const TGPRectF ink = Canvas.InkBox(near);
        ASSERT_FALSE(ink.IsEmptyArea()) << AWhat;
        EXPECT_GE(ink.X, ABounds.X - tol) << AWhat;
        EXPECT_GE(ink.Y, ABounds.Y - tol) << AWhat;
        EXPECT_LE(ink.GetRight(), ABounds.GetRight() + tol) << AWhat;
        EXPECT_LE(ink.GetBottom(), ABounds.GetBottom() + tol) << AWhat;
    }

    // A general line of the given type, built alone for the check, then placed with the bottom of
    // its bounds just above the digits under it.
    void GeneralLine(TZvk4GeneralLineType AType, const QString& ALabel, const QString& ACaption)
    {
        const float L = 24.0f;
        const bool bRightHook = AType == gltDashedFangZi_Full || AType == gltDashedFangZi_Right ||
                                AType == gltSolidFangZi_Full || AType == gltSolidFangZi_Right;
        const bool bLeftHook = AType == gltDashedFangZi_Full || AType == gltDashedFangZi_Left ||
                               AType == gltSolidFangZi_Full || AType == gltSolidFangZi_Left;
        const std::string what = ACaption.toStdString();
        PGPGraphicsPath path;
        TGPRectF bounds;
        CreatePath_GeneralLine(Digit, cAlone, AType, path, false, bounds, false, fztpStart, ALabel, bRightHook,
                               bLeftHook, false, L);
        CheckAlone(what, path, bounds);

        const float bottomAbove = Y0 - H - 1.0f;
        const TGPPointF at(X, bottomAbove - (bounds.GetBottom() - cAlone.Y));
        CreatePath_GeneralLine(Digit, at, AType, path, false, bounds, false, fztpStart, ALabel, bRightHook, bLeftHook,
                               false, L);
        if (path)
            TQXGDIPlusPath::PathFill(G.get(), path, 0xFF000000, true);
        Placed.append({what, bounds});
        DigitsFrom(X + W / 2.0f, {1, 2, 3, 5, 6, 5, 3});
        Caption(ACaption, TGPPointF(X, Y0 + 1.0f), rpLeftTop);
        X += L + 8.0f;
    }

    // The symbol alone at the measuring point, then on the sheet at APos.
    void Symbol(const std::string& AWhat, TZvk4Symbol& ASymbol, const TGPPointF& APos)
    {
        DrawAlone(ASymbol, cAlone);
        CheckInk(AWhat, Moved(ASymbol.Bounds(), cAlone));
        ASymbol.SetPos(APos);
        ASymbol.Draw(G.get());
        Placed.append({AWhat, ASymbol.BoundsWithPos()});
    }

    // A mark placed right of a digit, centred on its height, with its name under both.
    void Mark(const std::string& AWhat, TZvk4Symbol& ASymbol, const QString& AName, float ACellWidth)
    {
        DigitAt(5, X + W / 2.0f);
        ASymbol.Update(true);
        const TGPRectF b = ASymbol.Bounds();
        Symbol(AWhat, ASymbol, TGPPointF(X + 1.4f * W - b.X, Y0 - H / 2.0f - (b.Y + b.Height / 2.0f)));
        Caption(AName, TGPPointF(X, std::max(Y0, ASymbol.BoundsWithPos().GetBottom()) + 1.0f), rpLeftTop);
        X += ACellWidth;
    }

    // Ink in the band between the heights, across the sheet.
    bool BandHasInk(float ATop, float ABottom) const
    {
        const float k = cSheetDpi / 25.4f;
        for (int y = std::max(0, int(ATop * k)); y < std::min(Sheet.height(), int(ABottom * k)); ++y)
            for (int x = 0; x < Sheet.width(); ++x)
                if (qGray(Sheet.pixel(x, y)) < 200)
                    return true;
        return false;
    }

    QImage Sheet;
    PGPGraphics G;
    TGPSizeF Digit;
    float W = 0, H = 0, X = 0, Y0 = 0;
    QList<std::pair<float, float>> Bands;
    QList<std::pair<std::string, TGPRectF>> Placed;
};

} // namespace

TEST_F(AttachmentsSheetTest, WritesTheSheetOfEveryAttachedMark)
{
    // The general lines, six to a row; the bracket-shaped ones again with a label "1." and with
    // a hidden label "H:2." that keeps its room.
    QList<std::tuple<TZvk4GeneralLineType, QString, QString>> lines;
    for (int t = 0; t < cZvk4GeneralLineTypeCount; ++t)
        lines.append({TZvk4GeneralLineType(t), QString(), QString::fromLatin1(cLineTypeNames[t])});
    for (int t = gltDashedFangZi_Full; t <= gltSolidFangZi_Right; ++t)
    {
        lines.append({TZvk4GeneralLineType(t), QStringLiteral("1."),
                      QString::fromLatin1(cLineTypeNames[t]) + QStringLiteral(" \"1.\"")});
        lines.append({TZvk4GeneralLineType(t), QStringLiteral("H:2."),
                      QString::fromLatin1(cLineTypeNames[t]) + QStringLiteral(" \"H:2.\"")});
    }
    float y = 22.0f;
    for (int i = 0; i < lines.size(); ++i)
    {
        if (i % 6 == 0)
        {
            Row(y, 12.0f, 4.0f, i == 0 ? QStringLiteral("General lines") : QString());
            y += 17.0f;
        }
        const auto& [type, label, caption] = lines.at(i);
        GeneralLine(type, label, caption);
    }

    // The attached volta kinds: the volta whole in both styles, its two parts, then the lines.
    Row(y, 11.0f, 4.0f, QStringLiteral("Attached voltas: new style, old style, left and right parts; repeat, "
                                       "dashed, line, wave"));
    {
        struct VoltaCell
        {
            TZvk4AttachFangZiType Kind;
            TZvk4LineSymbolContinueStyle Part;
            bool OldStyle;
            const char* Text;
            const char* Name;
        };
        const VoltaCell cells[] = {
            {afztFangZi, lscsFull, false, "1.", "volta \"1.\""},
            {afztFangZi, lscsFull, true, "2.", "old style \"2.\""},
            {afztFangZi, lscsLeft, false, "1.3.", "left \"1.3.\""},
            {afztFangZi, lscsRight, false, "1.", "right part"},
            {afztRepeatNoCount, lscsFull, false, "", "repeat"},
            {afztDashedLine, lscsFull, false, "", "dashed"},
            {afztLine, lscsFull, false, "", "line"},
            {afztWaveLine, lscsFull, false, "", "wave"},
        };
        const float L = 20.0f;
        for (const VoltaCell& c : cells)
        {
            ApplicationOptions_Current().General.bFangZiUseOldStyle = c.OldStyle;
            TrecZvk4SymbolAttachFangZi rec;
            rec.SetToDefault(c.Kind, c.Part, false);
            rec.Length = L;
            rec.SetText(QString::fromUtf8(c.Text));
            TZvk4SymbolAttachFangZi volta(rec);
            volta.Update(true);
            const TGPRectF b = volta.Bounds();
            const float left = c.Part == lscsRight ? X + L : X;
            Symbol(c.Name, volta, TGPPointF(left, Y0 - H - 1.0f - b.GetBottom()));
            DigitsFrom(X + W / 2.0f, {3, 2, 1, 2, 3});
            Caption(QString::fromUtf8(c.Name), TGPPointF(X, Y0 + 1.0f), rpLeftTop);
            X += L + 4.5f;
        }
        ApplicationOptions_Current().General.bFangZiUseOldStyle = false;
    }
    y += 17.0f;

    // The hairpins under the digits: crescendo and decrescendo, whole and broken.
    Row(y, 8.0f, 9.0f, QStringLiteral("Hairpins: crescendo, decrescendo, their parts"));
    for (const auto& [jianRuo, partial, name] :
         {std::tuple{false, false, "crescendo"}, {true, false, "decrescendo"}, {false, true, "crescendo part"},
          {true, true, "decrescendo part"}})
    {
        TrecZvk4SymbolAttachDynamic rec;
        rec.Initialize(22.0f, jianRuo, partial, false);
        TZvk4SymbolAttachDynamic hairpin(rec);
        hairpin.Update(true);
        Symbol(name, hairpin, TGPPointF(X, Y0 + 1.0f - hairpin.Bounds().Y));
        DigitsFrom(X + W / 2.0f, {1, 2, 3, 4, 5, 6, 7});
        Caption(QString::fromLatin1(name), TGPPointF(X, Y0 + 6.0f), rpLeftTop);
        X += 22.0f + 8.0f;
    }
    y += 19.0f;

    // Every often-used mark right of a digit, ten to a row, its keyword under it.
    for (int i = 0; i < cZvk4AttachmentsGroupItemCount_Often; ++i)
    {
        if (i % 10 == 0)
        {
            Row(y, 8.0f, 4.0f, i == 0 ? QStringLiteral("Often-used marks") : QString());
            y += 14.0f;
        }
        const auto type = TZvk4AttachmentsGroupItemType_Often(i);
        TrecZvk4SymbolAttachOften rec;
        rec.Initialize(type);
        TZvk4SymbolAttachOften mark(rec);
        const QString keyword = TZvk4AttachmentsGroupItemArray_Often::GetKeyword(type);
        Mark(keyword.toStdString(), mark, keyword, 19.4f);
    }

    // Extend glyphs: the accordion chord types, the straight bracket, repeat dots, a staccato.
    Row(y, 8.0f, 6.0f, QStringLiteral("Extend glyphs"));
    for (const char16_t c : {u'\uF250', u'\uF251', u'\uF252', u'\uF253', u'\uF0D4', u'\uF019', u'\uF050'})
    {
        TrecZvk4SymbolAttachExtend rec;
        rec.Initialize(c, 1.0f, 1.0f, TZvk4AttachmentsOcupyTypes());
        TZvk4SymbolAttachExtend extend(rec);
        const QString name = QStringLiteral("U+") + QString::number(int(c), 16).toUpper();
        Mark(name.toStdString(), extend, name, 19.4f);
    }
    y += 16.0f;

    // The arc shapes, one to a row, with each ending; an arc spans three digits.
    const char* const shapeNames[] = {"ellipse filled", "ellipse stroked", "flat filled", "flat stroked"};
    const char* const endNames[] = {"none", "arrow", "dot", "arrow and dot", "stroke"};
    for (int s = assEllipseFill; s <= assFlatStroke; ++s)
    {
        Row(y, 8.0f, 4.0f, s == assEllipseFill ? QStringLiteral("Arcs: ellipse, ellipse stroked, flat, flat stroked")
                                               : QString());
        for (int e = aasNone; e <= aasHorzLine; ++e)
        {
            const float L = 2.0f * 1.7f * W;
            TrecZvk4SymbolAttachArc rec;
            rec.Initialize(lscsFull, L, TZvk4SymbolArcShape(s), 0, false, TZvk4ArcArrowStyle(e), false);
            TZvk4SymbolAttachArc arc(rec);
            const float first = X + W / 2.0f;
            Symbol(std::string(shapeNames[s]) + ", " + endNames[e], arc, TGPPointF(first, Y0 - H - 0.5f));
            DigitsFrom(first, {3, 5, 1});
            Caption(QString::fromLatin1(endNames[e]), TGPPointF(X, Y0 + 1.0f), rpLeftTop);
            X += 36.0f;
        }
        y += 12.0f;
    }

    const QByteArray dir = qgetenv("SOVERSE_ARTIFACTS_DIR");
    const QString path = QDir(dir.isEmpty() ? QDir::currentPath() : QString::fromLocal8Bit(dir))
                             .filePath(QStringLiteral("AttachmentsSheet.png"));
    ASSERT_TRUE(Sheet.save(path)) << path.toStdString();
    std::cout << "sheet: " << path.toStdString() << std::endl;

    // Every row inked, nothing strays between rows, and each figure lies inside its row's band
    // and on the sheet.
    for (int i = 0; i < Bands.size(); ++i)
    {
        EXPECT_TRUE(BandHasInk(Bands[i].first, Bands[i].second)) << "row " << i;
        if (i + 1 < Bands.size())
        {
            EXPECT_FALSE(BandHasInk(Bands[i].second, Bands[i + 1].first)) << "after row " << i;
        }
    }
    for (const auto& [what, bounds] : Placed)
    {
        const bool inBand = std::any_of(Bands.begin(), Bands.end(), [&](const std::pair<float, float>& b) {
            return bounds.Y >= b.first && bounds.GetBottom() <= b.second;
        });
        EXPECT_TRUE(inBand) << what;
        EXPECT_GE(bounds.X, 0.0f) << what;
        EXPECT_LE(bounds.GetRight(), cSheetW) << what;
    }
    EXPECT_LE(Bands.back().second, cSheetH);
}
