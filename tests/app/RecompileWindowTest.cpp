// What a recompile of the main window keeps and what it resets: the fonts of a document, the
// highlight a command sets, and a build that fails.

#include "app/TFormZvk4Main.h"
#include "document/TQXABCSynRichEdit.h"
#include "document/ZvkABCDocumentText.h"
#include "document/ZvkABCSymbolBound.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4References.h"
#include "foundation/TrecZvk4SymbolBufferIndex.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "layout/TZvk4ScorePanelGeometry.h"
#include "model/TZvk4SimpleBuffer.h"
#include "platform/IGPGraphics.h"
#include "symbols/TrecZVk4SectionTitleItem.h"
#include "tests/app/MainWindowFixture.h"
#include "ui/TQXGDIPlusPaintBox.h"
#include "ui/TQXScorePanel.h"

#include <QApplication>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

// Edits, opens and recompiles documents in a real main window and checks what the new model, the
// status text, the message box and the painted picture show afterwards. DocLines and WriteDoc make
// small documents, Replace prepares an edit that ApplyReplaceItems then carries out, and
// TitleFont, TitleBounds and LaidOut take readings to compare before and after. Fonts, the symbol
// bound and the measuring destination are reached without naming a window, so the tests watch that
// they go back to their former state. Two tests wrap the editor's event handler to step into a
// build and put the old handler back afterwards.
inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace
{

// Differs from the defaults in size and weight, which the font test relies on to see a change.
const QString cTitleFont = QStringLiteral("Title = Arial, 9, [B]");

// A document with a title and one voice line; AFonts, when given, is its ".Fonts" section.
QStringList DocLines(const QStringList& AFonts)
{
    QStringList lines{ABC_StandardFirstLine(), QString()};
    // Without fonts the section is left out entirely, heading included, so the build has to fall
    // back on its defaults.
    if (!AFonts.isEmpty())
        lines << QStringLiteral(".Fonts") << AFonts << QString();
    lines << QStringLiteral(".Title") << QStringLiteral("Title = Song") << QStringLiteral("KeyAndMeters = {1=C,4/4}")
          << QString() << QStringLiteral(".Voice") << QStringLiteral("1 2 3 4 | 5 6 7 1 |") << QString()
          << QStringLiteral(".Words") << QString();
    return lines;
}

// The title font as the build uses it.
struct TitleFont
{
    QString Family;
    float Size = 0.0f;
    // Stays regular when no font object can be had, so a bold reading always comes from a real
    // font.
    TGPFontStyle Style = FontStyleRegular;

    // Reads the font usage table directly, without a window, so it shows what the latest build
    // left there.
    static TitleFont Current()
    {
        TitleFont f;
        f.Family = FontUsage_GetFamilyName(fuTitle);
        f.Size = FontUsage_GetFontSize(fuTitle);
        PGPFont font;
        if (FontUsage_GetFont(fuTitle, font) && font)
            f.Style = font->GetStyle();
        return f;
    }
    bool operator==(const TitleFont& A) const
    {
        // The size is compared with a small tolerance because it is a float.
        return Family == A.Family && std::fabs(Size - A.Size) < 0.001f && Style == A.Style;
    }
};

void PrintTo(const TitleFont& AFont, std::ostream* AOut)
{
    *AOut << AFont.Family.toStdString() << ' ' << AFont.Size << ' ' << int(AFont.Style);
}

class RecompileWindowTest : public TMainWindowFixture
{
protected:
    QString WriteDoc(const QString& AName, const QStringList& AFonts)
    {
        const QString file = FDir.filePath(AName);
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // The file is closed when f goes out of scope, so its content is on disk before the caller
        // opens it.
        f.write(ABC_EncodeFileLines(DocLines(AFonts)));
        return file;
    }

    TFormZvk4Main* OpenDoc(const QStringList& AFonts = {})
    {
        TFormZvk4Main* w = Create({WriteDoc(QStringLiteral("doc.zvkabc"), AFonts)});
        w->FormActivate();
        return w;
    }

    // One replacement of the first occurrence of AOld.
    static TZvk4ABCTextReplaceItems Replace(TFormZvk4Main* w, const QString& AOld, const QString& ANew)
    {
        // Only builds the replacement; the caller applies it. The range is a start and a length,
        // so replacing 3 4 by 5 4 turns the first measure into 1 2 5 4. Text that is not found is
        // reported as a failure, but the function still returns an item.
        const int at = int(w->ABCSynRichEdit()->GetLinesText().indexOf(AOld));
        EXPECT_GE(at, 0) << AOld.toStdString();
        TrecZvk4ABCTextReplaceItem item;
        item.InitializeForReplace(TQXRange(at, int(AOld.size())), ANew);
        return TZvk4ABCTextReplaceItems{item};
    }

    // The title text's box, as built.
    static TGPRectF TitleBounds(TFormZvk4Main* w)
    {
        const TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
        const int title = int(tbitTitle);
        // Without a model or a title entry this is a default rectangle, so the font test first
        // asserts that the title it compares with has an area.
        return model && title < model->TitleItemsBoundsArray.size() ? model->TitleItemsBoundsArray.at(title)
                                                                     : TGPRectF();
    }
};

bool SameRect(const TGPRectF& A, const TGPRectF& B)
{
    return std::fabs(A.X - B.X) < 0.01f && std::fabs(A.Y - B.Y) < 0.01f && std::fabs(A.Width - B.Width) < 0.01f &&
           std::fabs(A.Height - B.Height) < 0.01f;
}

// Takes the title font and the title's box under the defaults, then lets a document and an edit
// set the font in turn. Opening a plain document and undoing the edit must each bring back both
// the font and the layout.
TEST_F(RecompileWindowTest, FontsOfOneDocumentDoNotReachTheNextNorSurviveTheirUndo)
{
    TFormZvk4Main* w = OpenDoc();
    const TitleFont defaults = TitleFont::Current();
    const TGPRectF plainTitle = TitleBounds(w);
    ASSERT_FALSE(plainTitle.IsEmptyArea());

    // Opened after a document that sets the title font.
    const QString withFonts = WriteDoc(QStringLiteral("fonts.zvkabc"), {cTitleFont});
    const QString without = WriteDoc(QStringLiteral("plain.zvkabc"), {});
    ASSERT_TRUE(w->Operation_OpenFile(withFonts));
    const TitleFont set = TitleFont::Current();
    EXPECT_FLOAT_EQ(set.Size, 9.0f);
    EXPECT_EQ(set.Style, FontStyleBold);
    // If the font did not change the box, the later comparisons with the plain title would pass
    // without proving anything.
    ASSERT_FALSE(SameRect(TitleBounds(w), plainTitle)) << "the title font must change the title";
    ASSERT_TRUE(w->Operation_OpenFile(without));
    EXPECT_EQ(TitleFont::Current(), defaults);
    EXPECT_TRUE(SameRect(TitleBounds(w), plainTitle));

    // An edit that adds the section, undone.
    TZvk4ABCTextReplaceItems items = Replace(w, QStringLiteral(".Title"), QStringLiteral(".Fonts\r") + cTitleFont +
                                                                              QStringLiteral("\r.Title"));
    // The section goes in directly before the .Title heading, so the same font now arrives by a
    // recompile instead of by opening a file.
    ASSERT_TRUE(w->ApplyReplaceItems(items, nullptr, nullptr, false));
    ASSERT_EQ(TitleFont::Current(), set);
    ASSERT_TRUE(w->Operation_Undo());
    EXPECT_FALSE(w->ABCSynRichEdit()->GetLinesText().contains(QStringLiteral(".Fonts")));
    EXPECT_EQ(TitleFont::Current(), defaults);
    EXPECT_TRUE(SameRect(TitleBounds(w), plainTitle));

    // Redone, the font is back.
    ASSERT_TRUE(w->Operation_Redo());
    EXPECT_EQ(TitleFont::Current(), set);
}

TEST_F(RecompileWindowTest, HighlightGivenWithACommandIsOnTheNewModelAndDrawn)
{
    TFormZvk4Main* w = OpenDoc();
    w->show();
    QApplication::processEvents();
    // The first line in view.
    w->ScorePanel()->Geometry().SetViewLocation(TGPPointF(0.0f, 0.0f));
    w->SetEditMode(emExtend);
    // Taken after the setup, so that only the compile caused by the edit is counted below.
    const int compiles = w->CompileCount();

    TZvk4ABCTextReplaceItems items = Replace(w, QStringLiteral("3 4"), QStringLiteral("5 4"));
    TrecZvk4Highlight highlight;
    // Index 2 is the third note, the very one the edit changes from 3 to 5.
    highlight.InitializeToBasic(2);
    ASSERT_TRUE(w->ApplyReplaceItems(items, nullptr, &highlight, false));

    const TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
    ASSERT_NE(model, nullptr);
    // One compile for edit and highlight together. A highlight put on the old model would vanish
    // with it, and one that needed a second compile would show in the count.
    ASSERT_EQ(w->CompileCount(), compiles + 1) << "the highlight must reach a new model";
    EXPECT_EQ(w->GetHighlight().BasicIndex, 2);
    int highlighted = 0;
    // Entries of the buffer may be null, hence the test before the call.
    for (const PZvk4Symbol& s : model->BasicBuffer)
        highlighted += s && s->Highlighted() ? 1 : 0;
    EXPECT_EQ(highlighted, 1);
    TZvk4Symbol* symbol = model->Basic_GetSymbol(2);
    ASSERT_NE(symbol, nullptr);
    EXPECT_TRUE(symbol->Highlighted());

    // The panel's picture holds the highlight's blue behind the note.
    TZvk4DestGraphicsGuard dest(w->ScorePanel()->GetMemGraphics());
    TrecZvk4SymbolBufferIndex index;
    index.InitializeToBasic(2);
    const TRect r = model->GetDeviceRectOfSymbol(index);
    // An empty rectangle would bring the blue threshold below down to zero.
    ASSERT_GT(r.Width(), 2);
    const QImage* image = w->ScorePanel()->PaintBox()->MemBitmap();
    ASSERT_NE(image, nullptr);
    int blue = 0;
    // Clipped to the picture, since pixels outside it cannot be read.
    for (int y = std::max(r.Top, 0); y < std::min(r.Bottom, image->height()); ++y)
        for (int x = std::max(r.Left, 0); x < std::min(r.Right, image->width()); ++x)
        {
            const QColor c = image->pixelColor(x, y);
            // White paper fails on red and green, and black ink fails on blue, so only a clearly
            // blue pixel counts.
            blue += c.blue() > 200 && c.red() < 180 && c.green() < 180 ? 1 : 0;
        }
    // A quarter leaves room for the ink of the note: a box of 20 by 40 pixels needs more than 200
    // blue ones.
    EXPECT_GT(blue, r.Width() * r.Height() / 4);
}

TEST_F(RecompileWindowTest, FailedBuildIsReportedAndTheTextStays)
{
    TFormZvk4Main* w = OpenDoc();
    TQXABCSynRichEdit* edit = w->ABCSynRichEdit();
    const QString totals = w->StatusText(4);
    ASSERT_FALSE(totals.isEmpty());

    // The build asks the window for its document options; a failure there fails the build.
    const TABCSynRichEditEventHandler handler = edit->FABCSynRichEditEvent;
    // The old handler is captured by value and still gets the other events, so apart from the
    // options request the window works as usual.
    edit->FABCSynRichEditEvent = [handler](TQXABCSynRichEdit* Sender, TrecZvk4ABCSynRichEditEventInfo* AInfo)
    {
        if (AInfo && AInfo->aType == asreetSimpleBufferRequestHMIDocOptions)
            throw std::runtime_error("options failed");
        if (handler)
            handler(Sender, AInfo);
    };

    TZvk4ABCTextReplaceItems items = Replace(w, QStringLiteral("3 4"), QStringLiteral("5 4"));
    // The call succeeds although the build fails: its result speaks for the text edit, and the
    // failure is read from the model.
    ASSERT_TRUE(w->ApplyReplaceItems(items, nullptr, nullptr, false));
    const QString text = edit->GetLinesText();
    EXPECT_TRUE(text.contains(QStringLiteral("1 2 5 4 |")));
    ASSERT_NE(w->GetSimpleBuffer(), nullptr);
    EXPECT_TRUE(w->GetSimpleBuffer()->BuildFailed());
    // The message of the exception is appended to the fixed text, so the user sees the cause.
    EXPECT_EQ(w->StatusText(4), QStringLiteral("乐谱生成失败(文本未改动)：options failed"));
    // Setting the state it already has compiles again; with the throwing handler still in place it
    // must fail again and leave the text alone.
    EXPECT_FALSE(w->SetCompiled(w->GetCompiled()));
    EXPECT_EQ(edit->GetLinesText(), text);
    EXPECT_TRUE(edit->MyModified);

    // The next good compile clears the report.
    edit->FABCSynRichEditEvent = handler;
    EXPECT_TRUE(w->SetCompiled(w->GetCompiled()));
    w->Redraw(false);
    EXPECT_FALSE(w->GetSimpleBuffer()->BuildFailed());
    // The edit swapped one note for another, so the totals must read as they did before the
    // failure.
    EXPECT_EQ(w->StatusText(4), totals);
    EXPECT_EQ(edit->GetLinesText(), text);
}

// A document over the symbol bound is told once, whole, in a message box: opening one leaves
// the open document; a text grown over it by an edit fails its compiles, and only the first says so.
TEST_F(RecompileWindowTest, DocumentTooLargeIsToldOnceInAMessageBox)
{
    TFormZvk4Main* w = OpenDoc();
    TQXABCSynRichEdit* edit = w->ABCSynRichEdit();
    const QString text = edit->GetLinesText();
    // Four symbols of room above the present count. The text added below brings five notes and two
    // barlines, seven in all, and goes over the bound.
    const int bound = int(ABC_QuickSymbolCount(text, 1000)) + 4;
    struct BoundScope
    {
        explicit BoundScope(int AValue) { TZvk4SimpleBuffer::SetMaxSymbolCount(AValue); }
        // The bound is static and would reach later tests; the destructor resets it even when an
        // ASSERT leaves the test early.
        ~BoundScope() { TZvk4SimpleBuffer::SetMaxSymbolCount(0); }
    } scope(bound);
    const QString message = QStringLiteral("文档太大，无法排版：超过 %1 个符号").arg(bound);
    const QString longer = QString(text).replace(QStringLiteral("1 2 3 4 |"), QStringLiteral("1 2 3 4 | 5 6 7 1 | 2 |"));
    ASSERT_NE(longer, text);
    const QString big = FDir.filePath(QStringLiteral("big.zvkabc"));
    ASSERT_TRUE(ABC_SaveDocumentFile(big, longer));

    Messages.clear();
    // The refused file must not replace the document that is open: its text and its good model are
    // checked below.
    EXPECT_FALSE(w->LoadFile(big, QString(), true, false, false));
    EXPECT_EQ(Messages, QStringList{message});
    EXPECT_EQ(edit->GetLinesText(), text);
    ASSERT_NE(w->GetSimpleBuffer(), nullptr);
    EXPECT_FALSE(w->GetSimpleBuffer()->BuildFailed());

    Messages.clear();
    TZvk4ABCTextReplaceItems items = Replace(w, QStringLiteral("1 2 3 4 |"), QStringLiteral("1 2 3 4 | 5 6 7 1 | 2 |"));
    ASSERT_TRUE(w->ApplyReplaceItems(items, nullptr, nullptr, false));
    // The redraw gives the window another chance to report; the list must still hold the one
    // message.
    w->Redraw(false);
    EXPECT_EQ(Messages, QStringList{message});
    EXPECT_EQ(w->StatusText(4), QStringLiteral("乐谱生成失败(文本未改动)：") + message);
    ASSERT_NE(w->GetSimpleBuffer(), nullptr);
    EXPECT_TRUE(w->GetSimpleBuffer()->BuildFailed());
    // A build that fails on the bound leaves a model without basic symbols, while the text keeps
    // the whole edit.
    EXPECT_TRUE(w->GetSimpleBuffer()->IsEmpty_Basic());
    EXPECT_EQ(edit->GetLinesText(), longer);
}

// Where every symbol of the model stands and what it covers, with the title items.
QList<TGPRectF> LaidOut(const TZvk4SimpleBuffer* AModel)
{
    QList<TGPRectF> rects;
    // Each symbol adds two rectangles, its position as one of zero size and then its bounds. The
    // buffers are walked in a fixed order, so two layouts can be compared entry by entry.
    for (const TZvk4SymbolArray* buffer : {&AModel->BasicBuffer, &AModel->AttachBuffer, &AModel->PageBuffer})
        for (const PZvk4Symbol& s : *buffer)
            if (s)
                rects << TGPRectF(s->Pos().X, s->Pos().Y, 0.0f, 0.0f) << s->Bounds();
    return rects << AModel->TitleItemsBoundsArray << AModel->TitleBlockBounds;
}

// Compiles once through the window and once with the panel's graphics as destination. The first
// must measure on the window's own device, and the two layouts must be equal.
TEST_F(RecompileWindowTest, TheBuildMeasuresOnTheWindowsOwnDeviceAndLaysOutAsOnThePanel)
{
    TFormZvk4Main* w = Create({QStringLiteral(SOVERSE_SOURCE_DIR "/resources/demo/小星星.zvkabc")});
    w->FormActivate();
    w->show();
    QApplication::processEvents();
    w->Redraw(false);
    TQXABCSynRichEdit* edit = w->ABCSynRichEdit();
    IGPGraphics* panel = w->ScorePanel()->GetMemGraphics();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(w->GetSimpleBuffer(), nullptr);

    // The destination the build measures on, seen when it asks the window for its options.
    QList<IGPGraphics*> seen;
    const TABCSynRichEditEventHandler handler = edit->FABCSynRichEditEvent;
    edit->FABCSynRichEditEvent = [handler, &seen](TQXABCSynRichEdit* Sender, TrecZvk4ABCSynRichEditEventInfo* AInfo)
    {
        // Read while the build is running, because the destination is put back once it ends.
        if (AInfo && AInfo->aType == asreetSimpleBufferRequestHMIDocOptions)
            seen << DocOptions_GetDestGraphics();
        if (handler)
            handler(Sender, AInfo);
    };
    const int depth = DocOptions_GetDestGraphicsDepth();
    ASSERT_TRUE(w->SetCompiled(w->GetCompiled()));
    // The wrapper holds a reference to the local list seen, so it must not outlive this test.
    edit->FABCSynRichEditEvent = handler;
    // The build must take off as many destinations as it put on, or later measuring would go to
    // the wrong one.
    EXPECT_EQ(DocOptions_GetDestGraphicsDepth(), depth);
    ASSERT_FALSE(seen.isEmpty());
    IGPGraphics* device = w->MeasureGraphics();
    for (IGPGraphics* g : seen)
        EXPECT_EQ(g, device);
    ASSERT_NE(device, panel);
    // Unit, scale and resolution have to agree for both devices to give the same measurements.
    EXPECT_EQ(device->GetPageUnit(), panel->GetPageUnit());
    EXPECT_FLOAT_EQ(device->GetPageScale(), 1.0f);
    EXPECT_FLOAT_EQ(device->GetDpiX(), panel->GetDpiX());
    EXPECT_FLOAT_EQ(device->GetDpiY(), panel->GetDpiY());
    EXPECT_EQ(w->MeasureGraphics(), device) << "the window keeps its device";
    const QList<TGPRectF> own = LaidOut(w->GetSimpleBuffer());
    // Makes sure the comparison below covers a real score and not two nearly empty lists.
    ASSERT_GT(own.size(), 100);

    // Built on the panel's graphics, as before the window had a device, nothing moves.
    {
        TZvk4DestGraphicsGuard dest(panel, true);
        // Goes through the editor because the window's SetCompiled measures on the window's own
        // device, as seen above, and would bypass the panel.
        ASSERT_TRUE(edit->SetCompiled(edit->Compiled()));
    }
    EXPECT_EQ(LaidOut(w->GetSimpleBuffer()), own);
    w->Redraw(false);
}

} // namespace
