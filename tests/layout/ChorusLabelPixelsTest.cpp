// The part-name label of chorus mode under a line's number on a rendered page: red for the solo
// part, blue for the others, nothing with chorus mode off. The page goes to ChorusLabels.png in
// $SOVERSE_ARTIFACTS_DIR or the working folder.

#include "tests/tools/render_page.h"

#include "foundation/TrecChorusModeParams.h"
#include "foundation/TZvk4FontUsage.h"
#include "model/TrecChorusModeInfoItems.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <cmath>
#include <iostream>

namespace
{
constexpr float cDpi = 150.0f;

// Millimetres to a pixel index at cDpi: 10 mm is 59.05, so pixel 59. Floor rather than a plain
// cast keeps positions left of or above the page negative (-0.1 mm gives -1), and InksIn then
// clamps them.
int Px(float AMM)
{
    return int(std::floor(AMM * cDpi / 25.4f));
}

// Deep inks are those only an opaque fill gives (half-transparent red on white is 255,127,127).
struct TInks
{
    // Red and Blue also take in pale edge pixels, so they serve to prove that a colour is absent;
    // the deep counts prove that a solid label is present.
    int Red = 0;
    int Blue = 0;
    int DeepRed = 0;
    int DeepBlue = 0;
    int Any = 0;
};

TInks InksIn(const QImage& AImage, const TGPRectF& R)
{
    TInks Result;
    // Both ends are inclusive and clamped to the image, so a rectangle wholly outside the page
    // counts nothing.
    for (int y = std::max(0, Px(R.Y)); y <= std::min(AImage.height() - 1, Px(R.GetBottom())); ++y)
        for (int x = std::max(0, Px(R.X)); x <= std::min(AImage.width() - 1, Px(R.GetRight())); ++x)
        {
            const QRgb c = AImage.pixel(x, y);
            const int r = qRed(c), g = qGreen(c), b = qBlue(c);
            // Near-white pixels are paper and not counted.
            if (std::min({r, g, b}) > 235)
                continue;
            ++Result.Any;
            // Hue is judged by the lead of one channel over the other two, so black and grey count
            // as neither colour. Half-transparent red, 255,127,127, leads by 128 and is Red, but
            // its 127 keeps it out of DeepRed.
            if (r - std::max(g, b) > 50)
                ++Result.Red;
            if (b - std::max(r, g) > 50)
                ++Result.Blue;
            Result.DeepRed += r > 200 && std::max(g, b) < 80;
            Result.DeepBlue += b > 200 && std::max(r, g) < 80;
        }
    return Result;
}

// Three lines: the first named S, the second A, the third without a name (A goes on).
const char* const cDocument = ".Title\r\nTitle = Chorus\r\nKeyAndMeters = {1=C,4/4}\r\n\r\n.Voice\r\n"
                              "1 2 3 4 | 5 6 7 1' | $\r\n"
                              "3 4 5 6 | 5 4 3 2 | $\r\n"
                              "1 1 2 3 | 3 2 1- |]\r\n\r\n.Words\r\n\r\n.Attachments\r\n"
                              "Text@@1(-3.00,-2.50) = PartName, S, {}, [], $FF000000, True, False, DrawOrderNormal\r\n"
                              "Text@@12(-3.00,-2.50) = PartName, A, {}, [], $FF000000, True, False, DrawOrderNormal\r\n";
} // namespace

TEST(ChorusLabelPixelsTest, SoloPartRedOtherPartsBlueUnderTheLineNumber)
{
    QTemporaryDir Dir;
    const QString File = Dir.filePath(QStringLiteral("chorus.zvkabc"));
    {
        // The inner block closes the file before the page is rendered, so its whole text is on
        // disk by then. It is opened without text translation, which keeps the line ends as
        // written.
        QFile Out(File);
        ASSERT_TRUE(Out.open(QIODevice::WriteOnly));
        Out.write(cDocument);
    }
    TrecZvk4References_AuxInfo& Aux = References_Current().AuxInfo;
    // These settings and the chorus ones below are global, so copies are kept and put back at the
    // end.
    const TrecZvk4References_AuxInfo SavedAux = Aux;
    Aux.SetToDefault();
    Aux.SetVisibleToDefault();
    ASSERT_TRUE(Aux.LineNumber_bDraw);
    TrecChorusModeParams& Chorus = ChorusModeParams_Current();
    const TrecChorusModeParams SavedChorus = Chorus;
    // Makes the part of the first line the solo part; A then counts as one of the others.
    Chorus.PartNameForSolo = QStringLiteral("S");

    for (const bool bEnable : {true, false})
    {
        SCOPED_TRACE(bEnable);
        Chorus.bEnable = bEnable;
        QList<TGPRectF> Labels;
        QStringList Names;
        QImage Image;
        QString Error;
        // The model is reachable only inside this callback, so names and label rectangles are
        // gathered there and the pixels examined after the call.
        ASSERT_TRUE(RenderPageToImage(File, 0, cDpi, Image, Error, true,
                                      [&](TZvk4SimpleBuffer& M)
                                      {
                                          // What the fast redraw does in chorus mode.
                                          M.ChorusMode_UpdateInfoItemsByScan_ByNote();
                                          for (int l = 0; l < M.Line_GetCount(); ++l)
                                          {
                                              const QString Name = ChorusModeInfoItems_Current().GetPartNameFromLine(l);
                                              PGPGraphicsPath Path;
                                              TGPRectF Number;
                                              // Repeats the label's geometry to learn where to
                                              // look: the number stands at the left page edge,
                                              // centred on the digits, and the label's top left
                                              // corner is at the number's bottom.
                                              FontUsage_GetCachedTextPath_AtPos(
                                                  fuAuxInfo, M.GetLineNumberOfLine(l),
                                                  TGPPointF(0.0f, M.LineInfoArray[l].GetDigitMiddle()), Path, true,
                                                  Number, rpLeftMiddle);
                                              TGPRectF Label;
                                              FontUsage_GetCachedTextPath_AtPos(
                                                  fuAuxInfo, QStringLiteral("[%1]").arg(Name),
                                                  TGPPointF(0.0f, Number.GetBottom()), Path, true, Label, rpLeftTop);
                                              Names << Name;
                                              Labels << Label;
                                          }
                                      }))
            << Error.toStdString();
        // The third line inherits A from the line before. The names are the same in both passes,
        // so the missing label in the second comes from bEnable and not from missing names.
        ASSERT_EQ(Names, QStringList({"S", "A", "A"}));
        if (bEnable)
        {
            const QByteArray Artifacts = qgetenv("SOVERSE_ARTIFACTS_DIR");
            const QString Path = QDir(Artifacts.isEmpty() ? QDir::currentPath() : QString::fromLocal8Bit(Artifacts))
                                     .filePath(QStringLiteral("ChorusLabels.png"));
            // Saved before the pixel checks, so a failing run still leaves the picture to look at.
            ASSERT_TRUE(Image.save(Path)) << Path.toStdString();
            std::cout << "page: " << Path.toStdString() << std::endl;
        }
        for (int l = 0; l < Labels.size(); ++l)
        {
            SCOPED_TRACE(l);
            // Clear of the tags above it.
            const TGPRectF& L = Labels[l];
            // The height shrinks by the same 0.3 mm, about two pixels, that the top moves down, so
            // the bottom edge stays where it was.
            const TInks Inks = InksIn(Image, TGPRectF(L.X, L.Y + 0.3f, L.Width, L.Height - 0.3f));
            if (!bEnable)
            {
                EXPECT_EQ(Inks.Red + Inks.Blue, 0);
                continue;
            }
            // Some solid ink of the line's own colour must be there, and not one pixel of the
            // other colour.
            EXPECT_GT(l == 0 ? Inks.DeepRed : Inks.DeepBlue, 10);
            EXPECT_EQ(l == 0 ? Inks.Blue : Inks.Red, 0);
        }
    }
    // The scan in the callback filled this global list; it is emptied so that no later test sees
    // these names.
    ChorusModeInfoItems_Current().Clear();
    Chorus = SavedChorus;
    Aux = SavedAux;
}
