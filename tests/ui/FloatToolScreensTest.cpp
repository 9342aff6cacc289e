// The floating palette on an X screen, each page with its panels open and closed:
// TZvk4FormFloatTool_<page>_<panels>.png, every text checked to fit its control.

#include "tests/support/DialogScreens.h"
#include "tests/support/FakeDialogHost.h"
#include "ui/TZvk4CategoryPanel.h"
#include "ui/TZvk4ExtendSymbols.h"
#include "ui/TZvk4FormFloatTool.h"
#include "ui/TZvk4PageControlCoreSymbol.h"

#include <QPainter>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <functional>

namespace
{

// Favourites drawn as the main window draws them: the symbols as glyphs of the music font (those
// it has outlines for), the percussion as gong-and-drum syllables of the text font.
class TGlyphFavouritesHost : public TFakeDialogHost
{
public:
    // Gathers up to 30 code points in group order, skipping glyphs that come out blank. The limit
    // is tested again inside the inner loop because the outer condition is checked only between
    // groups, and one group alone can pass 30.
    TGlyphFavouritesHost()
    {
        const float scale = TZvk4PageControlCoreSymbol::GlyphScale();
        for (int group = 0; group < cZvk4ExtendSymbolGroupCount && FGlyphs.size() < 30; ++group)
            for (const TrecZvk4ExtendSymbolGroupItem& item : TZvk4ExtendSymbols::Group(group))
                if (FGlyphs.size() < 30 && HasInk(TZvk4PageControlCoreSymbol::MakeGlyphImage(item.Unicode, scale)))
                    FGlyphs << item.Unicode;
    }
    void FavoriteKey_DrawSymbol_FromItemIndex(int AItemIndex, QImage& ABitmap, float AScale) override
    {
        // Buttons past the gathered glyphs keep their bitmap untouched and so appear as empty
        // favourites.
        if (AItemIndex >= FGlyphs.size())
            return;
        const QImage glyph = TZvk4PageControlCoreSymbol::MakeGlyphImage(
            FGlyphs[AItemIndex], TZvk4PageControlCoreSymbol::GlyphScale() * AScale / 1.5f);
        QPainter painter(&ABitmap);
        // Multiplying darkens only where the glyph has ink: its white background leaves the pixels
        // below as they were.
        painter.setCompositionMode(QPainter::CompositionMode_Multiply);
        painter.drawImage((ABitmap.width() - glyph.width()) / 2, (ABitmap.height() - glyph.height()) / 2 + 3, glyph);
    }
    void FavoriteDrumPitch_DrawSymbol_FromItemIndex(int AItemIndex, QImage& ABitmap, float AScale) override
    {
        // Ten syllables, one per item index; items from index 10 on stay blank.
        const QString syllables = QStringLiteral("仓才台乙冬大八个令扎");
        if (AItemIndex >= syllables.size())
            return;
        QPainter painter(&ABitmap);
        QFont font;
        font.setPixelSize(qRound(14 * AScale));
        painter.setFont(font);
        painter.drawText(ABitmap.rect(), Qt::AlignCenter, syllables.mid(AItemIndex, 1));
    }

private:
    // Looks at grey alone, so it expects an opaque, light background; a transparent pixel of value
    // 0 would read as black.
    static bool HasInk(const QImage& AImage)
    {
        for (int y = 0; y < AImage.height(); ++y)
            for (int x = 0; x < AImage.width(); ++x)
                if (qGray(AImage.pixel(x, y)) < 128)
                    return true;
        return false;
    }

    QList<char16_t> FGlyphs;
};

class FloatToolScreensTest : public TDialogScreensTest
{
};

} // namespace

// Run by ShownOnAnXScreen on an X server.
TEST_F(FloatToolScreensTest, DISABLED_OnScreen)
{
    TGlyphFavouritesHost host;
    // Index 0 gives "1", 8 gives "9", 9 wraps to "0", and from 10 the letters start at "A".
    for (int i = 0; i < TZvk4FormFloatTool::cFavoriteCount; ++i)
        host.FavoriteKeyNames << QString(QChar(i < 10 ? u'0' + (i + 1) % 10 : u'A' + i - 10));
    TZvk4FormFloatTool tool;
    tool.move(40, 40);
    tool.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tool));
    const auto panel = [&tool](const char* ACaption) { return tool.Panel(QString::fromUtf8(ACaption)); };
    // Asks for a state instead of toggling, so repeating it does nothing. It goes through a real
    // click on the caption, which lets the page's own rules move the other panels too.
    const auto expand = [&](const char* ACaption, bool bExpanded) {
        if (panel(ACaption)->Expanded() != bExpanded)
            QTest::mouseClick(panel(ACaption)->CaptionBar(), Qt::LeftButton);
    };
    // One palette serves all shots, so each arrangement starts from the panels the earlier shots
    // left behind. Reordering the rows changes the pictures.
    const struct
    {
        const char* Name;
        int Page;
        std::function<void()> Arrange;
    } shots[] = {
        {"Standard_Start", 0, [] {}},
        {"Standard_Open", 0, [&] { expand("锣鼓经收藏夹", true); expand("移动调整", true); }},
        {"Standard_NotesClosed", 0, [&] { expand("音符", false); }},
        {"Extend_Start", 1, [] {}},
        {"Extend_Favorites", 1, [&] { expand("符号收藏夹", true); }},
        {"Extend_External", 1, [&] { expand("外部符号", true); }},
        {"Extend_Closed", 1, [&] { expand("外部符号", false); expand("调整高亮符号的位置和大小", false); }},
        {"Page_Open", 2, [] {}},
        {"Page_Closed", 2, [&] { expand("调整高亮页面符号的位置", false); }},
        {"Layout_Open", 3, [] {}},
        {"Layout_Closed", 3, [&] { expand("调整高亮特殊附属符号的位置和大小", false); }},
    };
    for (const auto& shot : shots)
    {
        SCOPED_TRACE(shot.Name);
        // The page is turned first, because the arrangement clicks captions that lie on it.
        tool.PageControlEditMode()->setCurrentIndex(shot.Page);
        shot.Arrange();
        // Gives the event loop time to lay out and paint before the pixels are read from the
        // screen.
        QTest::qWait(200);
        TDialogScreen screen;
        screen.Shot = tool.screen()->grabWindow(tool.winId()).toImage();
        screen.Offenders = LabelWidthOffenders(&tool);
        // The window fits its page: nothing below the last panel is cut off.
        QWidget* page = tool.PageControlEditMode()->currentWidget();
        // Each panel's bottom edge is converted to the palette's coordinates, so nested panels are
        // measured against the same window height.
        for (TZvk4CategoryPanel* p : page->findChildren<TZvk4CategoryPanel*>())
            EXPECT_LE(p->mapTo(&tool, QPoint(0, p->height())).y(), tool.height()) << p->Caption().toStdString();
        ASSERT_NO_FATAL_FAILURE(
            SaveDialogScreen(screen, QStringLiteral("TZvk4FormFloatTool_%1").arg(QString::fromLatin1(shot.Name))));
    }
}

TEST_F(FloatToolScreensTest, ShownOnAnXScreen)
{
    // The string repeats the suite and test name above; the compiler will not notice if one of
    // them is renamed alone.
    ExpectPassesOnAnXScreen(QStringLiteral("FloatToolScreensTest.DISABLED_OnScreen"), 180000);
}
