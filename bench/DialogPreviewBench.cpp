// The dialogs' previews redraw on every keystroke: each should take less than a frame (16 ms).
// A fitted voice fragment into a 400 x 120 image, an attached chord name fitted into its image,
// and an attached text drawn with guides against a note carrying five attachments, all with
// the music font and texts measured as the program measures them. The title recogniser over a
// full row should take less than 1 ms. The title editor's preview of the seven example rows
// redraws on every keystroke in a row, and the standard-text dialog redraws its page-wide strip
// as a 60-character text is typed. The hide dialog redraws its fragment, hidden at nine
// symbols, on every click. The pitch dialog in chord mode redraws its chord and rebuilds its six
// chord-note buttons when a library chord is chosen. The brace dialog redraws its brace in
// place over the anchor's page on every arrow click, the lyric verse editor the melody of
// 欢乐颂's first verse, from its start note, with the verse under it, on every keystroke, and the
// temporary-voice dialog the sample voice with its lyrics on every keystroke in the melody field.

#include "bench/BenchDialogHost.h"
#include "bench/BenchDocuments.h"
#include "bench/BenchMain.h"
#include "bench/BenchModel.h"
#include "bench/BenchWindow.h"
#include "dialogs/TZvk4AttachTransformPanel.h"
#include "dialogs/TZvk4FormEditAttachBrace.h"
#include "dialogs/TZvk4FormEditAttachBranch.h"
#include "dialogs/TZvk4FormEditAttachText.h"
#include "dialogs/TZvk4FormEditHideLevel.h"
#include "dialogs/TZvk4FormEditOptions_HorzSpacing.h"
#include "dialogs/TZvk4FormEditLyricVerse.h"
#include "dialogs/TZvk4FormEditOptions_Chord.h"
#include "dialogs/TZvk4FormEditText.h"
#include "dialogs/TZvk4FormEditTitleBlock.h"
#include "dialogs/TZvk4FormSelectPitches.h"
#include "dialogs/TZvk4FormEditNoteFonts.h"
#include "dialogs/TZvk5FormEditLinesAndCurves.h"
#include "dialogs/TFormReformatSystemLines.h"
#include "dialogs/TFormZvk5SetupGroupedBraces.h"
#include "dialogs/TFormZvk6EditAnyImage.h"
#include "document/TZvk4ABCBuffer.h"
#include "model/TZvk4SimpleBuffer.h"
#include "symbols/ZvkDetectABCText.h"
#include "symbols/TZvk4SymbolAttachText.h"
#include "ui/IZvk4DialogHost.h"
#include "ui/TQXImageBox.h"
#include "ui/TQXLabeledEdit.h"
#include "ui/TQXRadioGroup.h"
#include "ui/TQXUpDown.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/TZvk4PageControlCoreSymbol.h"
#include "ui/ZvkAttachBranchPreview.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

QImage WhiteImage(int W, int H)
{
    QImage image(W, H, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

void BM_FittedVoiceFragment(benchmark::State& state)
{
    QImage image = WhiteImage(400, 120);
    for (auto _ : state)
    {
        DrawAttachBranchFromABCTextToImage_Fit(image, QStringLiteral("3_5_ 6_6__5__ | (6_3_) 2 |"), QString(),
                                               nssNormal, true);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// As the dialogs do on a change: the symbol built from the record, coloured and drawn.
void BM_ChordNameSymbolToImage(benchmark::State& state)
{
    QImage image = WhiteImage(300, 100);
    TrecZvk4SymbolAttachText rec;
    rec.SetABCText(QStringLiteral("{cnn:Am7}"));
    for (auto _ : state)
    {
        TZvk4SymbolAttachText symbol(rec);
        symbol.Update(true);
        symbol.SetColor(0xFF000000u);
        DrawSymbolToImage(image, &symbol, true, 0.9f, false);
        benchmark::DoNotOptimize(image.constBits());
    }
}

const QString cDocument = QStringLiteral(
    "// ZVK-ABC File Ver 1.0\r\r.Title\rKeyAndMeters = {1=C,2/4}\r\r.Voice\r3_ 5_ 6 | 1 2 |\r\r.Words\r啊 呀\r\r"
    ".Attachments\r"
    "Text@1,1(0.00,-3.20) = AttachText1, {cnn:C7}, {}, [U], $FF000000, True, False, DrawOrderNormal\r"
    "Text@1,1(2.50,-5.00) = AttachText1, {J=120}, {}, [U], $FF000000, True, False, DrawOrderNormal\r"
    "Dynamic@1,1(0.50,2.50) = 15.00, False, False, False, $FF000000, True\r"
    "Often@1,1(-2.00,-1.70) = DS1, {}, [], $FF000000, True\r"
    "Extend@1,1(1.50,-2.00) = {{q}}\r\r.Page\r");

void BM_AttachTextAgainstNoteWithFiveAttachments(benchmark::State& state)
{
    TZvk4ABCBuffer doc(cDocument);
    TZvk4SimpleBuffer model(&doc);
    TrecZvk4AnchorPreview anchor;
    anchor.bWithAnchor = true;
    anchor.bGuides = true;
    anchor.OffsetCoef = TGPPointF(0.0f, -3.2f);
    for (int i = 0; i < model.Basic_GetCount() && !anchor.Anchor; ++i)
        if (model.Basic_GetSymbol(i)->IsNote())
            anchor.Anchor = model.Basic_GetSymbol(i);
    if (!anchor.Anchor)
    {
        state.SkipWithError("no note");
        return;
    }
    for (const int a : anchor.Anchor->CalcInfo.AttachmentsInfo.GetAllAttachIndexArray())
        if (TZvk4Symbol* s = model.Attach_GetSymbol(a); s && !s->IsLyric())
            anchor.Neighbours << s;
    if (anchor.Neighbours.size() != 5)
    {
        state.SkipWithError("the note should carry five attachments");
        return;
    }
    TrecZvk4SymbolAttachText rec;
    rec.SetABCText(QStringLiteral("{cnn:Am7}"));
    QImage image = WhiteImage(400, 300);
    for (auto _ : state)
    {
        image.fill(Qt::white);
        QPainter p(&image);
        benchmark::DoNotOptimize(DrawAttachTextRecToCanvas(p, rec, 2.0f, QPointF(200.0, 150.0), anchor));
    }
}

// The title editor runs the recogniser on OK over a row of at most 300 characters.
void BM_DetectABCTextOfLongRow(benchmark::State& state)
{
    const QString unit = QStringLiteral("1=bE 2/4 3/4 筒音作低音2 降B调 每分钟120拍 Allegro ");
    QString row;
    while (row.size() < 300)
        row += unit;
    row.truncate(300);
    for (auto _ : state)
        benchmark::DoNotOptimize(DetectABCText(row, false));
}

// A keystroke in the expression row of the editor filled by "示范填写": the row's change redraws
// the preview of all seven rows.
void BM_TitleEditorPreviewOfExampleRows(benchmark::State& state)
{
    TZvk4FormEditTitleBlock form;
    form.findChild<QPushButton*>(QStringLiteral("btnDemo"))->click();
    auto* row = form.findChild<QLineEdit*>(QStringLiteral("Array_Text_6"));
    const QString texts[] = {row->text() + QStringLiteral("。"), row->text()};
    int i = 0;
    for (auto _ : state)
    {
        row->setText(texts[i++ % 2]);
        benchmark::DoNotOptimize(form.BoundsArray_Items_Scaled_Device().size());
    }
}

// A keystroke in the standard-text dialog: the field changes and the strip is drawn again.
void BM_StandardTextStripPerKeystroke(benchmark::State& state)
{
    TrecZvk4FormInfo_EditText info;
    info.SetToDefault();
    info.ForPreview_X_Left = 60.0f;
    info.ForPreview_ABCText_Left = QStringLiteral("5 3_ 5_ 1'- | 6 1'_ 6_ 5- |");
    TZvk4FormEditText form;
    form.SetHMIFromInfo(info);
    QString text = QStringLiteral("此曲筒音作{5d}，以{4/4}拍为主，演奏时速度稍慢，注意气息的连贯 \"rit.\" 与音色的统一，每一句的结尾都要收得干净");
    text = text.left(59);
    if (text.size() != 59)
    {
        state.SkipWithError("the text should have 59 characters");
        return;
    }
    const QString keys = QStringLiteral("啊呀");
    int n = 0;
    for (auto _ : state)
        form.btnedText->setText(text + keys.at(n++ % 2));
}

// A click on an element box of the hide dialog: the levels follow and the fragment, hidden at
// nine symbols, is drawn again.
void BM_HideLevelPreviewPerClick(benchmark::State& state)
{
    TZvk4FormEditHideLevel form;
    TrecZvk4FormInfo_HideLevel info;
    info.Value.FromInteger(7);
    form.SetHMIFromInfo(info);
    QCheckBox* box = form.cbHideElements[hleUnderline];
    for (auto _ : state)
    {
        box->click();
        benchmark::DoNotOptimize(form.imgPreview->Picture().constBits());
    }
}

// Choosing six-note chords from the library in turn in the shown dialog: the list, the preview
// and the buttons anew, and the dialog painted.
void BM_ChordModePreviewWithSixNoteButtons(benchmark::State& state)
{
    TrecZvk4FormInfo_SelectPitches info;
    info.Mode = spmChord;
    TZvk4FormSelectPitches form(info);
    form.show();
    QApplication::processEvents();
    // Level 2: the eleventh chords of 2, "大小十一" and "小十一".
    const int types[] = {clit11, clitm11};
    int n = 0;
    for (auto _ : state)
    {
        form.ChooseLibraryChord(1, types[n++ % 2]);
        if (form.ChordNoteButtons().size() != 6)
        {
            state.SkipWithError("the chord should have six notes");
            return;
        }
        // The dialog painted as the window system asks for it.
        form.repaint();
        QApplication::processEvents();
    }
}

// The brace of 欢乐颂's first system in its dialog: the length arrows clicked up and down in turn,
// each click checking the fields, drawing the page around the anchor with the brace in place
// and counting the parts it spans.
void BM_BracePreviewPerArrowClick(benchmark::State& state)
{
    const TBenchModel built = BenchModel_Build(state, BenchDocuments_DemoText());
    if (!built.Model)
        return;
    TZvk4SimpleBuffer& model = *built.Model;
    int brace = -1;
    for (int a = 0; a < model.Attach_GetCount(); ++a)
        if (model.Attach_IsAttachBrace(a) &&
            (brace < 0 || model.Attach_GetBasicIndex(a) < model.Attach_GetBasicIndex(brace)))
            brace = a;
    const TrecZvk4SectionItem_Attachments* item = model.Attachments_GetItemPtr_FromAttachIndex(brace);
    if (!item)
    {
        state.SkipWithError("the first system should carry a brace");
        return;
    }
    const TBenchDialogHost host(&model);
    TrecZvk4FormInfo_EditAttachments info;
    info.EditType = setChange;
    info.Value = *item;
    info.AttachTo = model.Attach_GetBasicIndex(brace);
    info.AttachIndexToChange = brace;
    TZvk4FormEditAttachBrace form;
    TZvk4HMICommon::FillQuietly(&form, [&] { form.SetHMIFromInfo(info); });
    form.DrawPreview();
    int n = 0;
    for (auto _ : state)
    {
        (n++ % 2 ? form.btnLengthDown : form.btnLengthUp)->click();
        benchmark::DoNotOptimize(form.imgPreview->Picture().constBits());
    }
}

// A keystroke at the end of 欢乐颂's first verse in the verse editor: the preview is drawn again.
void BM_LyricVersePreviewPerKeystroke(benchmark::State& state)
{
    const TBenchModel song = BenchModel_Build(state, BenchDocuments_DemoText());
    if (!song.Model)
        return;
    const TBenchDialogHost host(song.Model.get());
    TrecZvk4FormInfo_EditLyricVerse info;
    info.SetToDefault();
    info.EditType = setChange;
    info.Value.HorzLocation.InitializeToAbsLocate_BarlineAndNote(0, 0);
    const QString verse = QStringLiteral("晨光洒满青青山谷，鸟儿唱着新的歌。");
    info.Value.ABCText_Lyrics = verse;
    TZvk4FormEditLyricVerse form;
    form.SetHMIFromInfo(info);
    form.DrawPreview();
    const QImage& picture = form.imgPreview->Picture();
    bool bDrawn = false;
    for (int y = 0; y < picture.height() && !bDrawn; ++y)
        for (int x = 0; x < picture.width() && !bDrawn; ++x)
            bDrawn = qGray(picture.pixel(x, y)) < 128;
    if (!bDrawn)
    {
        state.SkipWithError("the preview drew nothing");
        return;
    }
    const QString texts[] = {verse + QStringLiteral("啊"), verse};
    int n = 0;
    for (auto _ : state)
    {
        form.memLyricsABCText->setPlainText(texts[n++ % 2]);
        benchmark::DoNotOptimize(form.imgPreview->Picture().constBits());
    }
}

// A keystroke in the melody field of the temporary-voice dialog filled by "示范填写".
void BM_TemporaryVoicePreviewOfSample(benchmark::State& state)
{
    TZvk4FormEditAttachBranch form;
    form.btnSample->click();
    const QString sample = form.ledABCText_Voice->text();
    const QString texts[] = {sample + QStringLiteral("3"), sample};
    int i = 0;
    for (auto _ : state)
    {
        form.ledABCText_Voice->setText(texts[i++ % 2]);
        benchmark::DoNotOptimize(form.imgPreview->Picture().constBits());
    }
}

BENCHMARK(BM_FittedVoiceFragment)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChordNameSymbolToImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AttachTextAgainstNoteWithFiveAttachments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetectABCTextOfLongRow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TitleEditorPreviewOfExampleRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StandardTextStripPerKeystroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HideLevelPreviewPerClick)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChordModePreviewWithSixNoteButtons)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BracePreviewPerArrowClick)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LyricVersePreviewPerKeystroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TemporaryVoicePreviewOfSample)->Unit(benchmark::kMillisecond);

} // namespace

namespace
{

// The core-symbol page control built whole: twelve tabs of glyph buttons, about a thousand
// glyph images drawn from the music font (the palette builds one at start-up).
void BM_CoreSymbolPageControlBuild(benchmark::State& state)
{
    for (auto _ : state)
    {
        TZvk4PageControlCoreSymbol pages({}, nullptr);
        benchmark::DoNotOptimize(pages.ImageList().size());
    }
}
BENCHMARK(BM_CoreSymbolPageControlBuild)->Unit(benchmark::kMillisecond);

} // namespace

// The special-text dialog adding a framed chord name to the note that carries five attachments:
// a keystroke in the text field redraws the preview with the guides, the note and its
// attachments.
namespace
{

void BM_SpecialTextPreviewPerKeystroke(benchmark::State& state)
{
    TZvk4ABCBuffer doc(cDocument);
    TZvk4SimpleBuffer model(&doc);
    int note = -1;
    for (int i = 0; i < model.Basic_GetCount() && note < 0; ++i)
        if (model.Basic_GetSymbol(i)->IsNote())
            note = i;
    if (note < 0 || model.Basic_GetSymbol(note)->CalcInfo.AttachmentsInfo.GetAllAttachIndexArray().size() < 5)
    {
        state.SkipWithError("the note should carry five attachments");
        return;
    }
    const TBenchDialogHost host(&model);
    TrecZvk4FormInfo_EditAttachments info;
    info.SetToDefaultForAddText();
    info.AttachTo = note;
    const QString texts[] = {QStringLiteral("{cnn:[frame1]G7[b9,#11]}"), QStringLiteral("{cnn:[frame1]G7[b9,#13]}")};
    info.Value.Text.SetABCText(texts[0]);
    TZvk4FormEditAttachText form;
    TZvk4HMICommon::FillQuietly(&form, [&] { form.SetHMIFromInfo(info); });
    form.DrawPreview();
    int n = 0;
    for (auto _ : state)
    {
        form.btnedText->setText(texts[++n % 2]);
        benchmark::DoNotOptimize(form.Panel->imgPreview->Picture().constBits());
    }
}
BENCHMARK(BM_SpecialTextPreviewPerKeystroke)->Unit(benchmark::kMillisecond);

} // namespace

// The lines-and-curves editor over the catalogue's seven-segment curve, its nodes shown at the
// doubled view: the canvas, element text and labels redrawn after a node step (as after every
// operation and at the end of a drag), and one mouse move of a drag, the marker painted over the
// canvas.

namespace
{

const QString cBenchSevenSegmentCurve =
    QStringLiteral("{lac:-12.00,0.50,-9.00,-1.50,-5.50,1.50,-1.98,-1.98,2.00,2.00,6.09,-3.04,10.00,3.50,13.50,-3.50,"
                   "True,False,False,True,False,False}");

void BM_LinesAndCurvesRedrawOfSevenSegmentCurve(benchmark::State& state)
{
    TrecZvk5FormInfo_EditLinesAndCurves info;
    info.InitializeFromABCText(cBenchSevenSegmentCurve);
    if (info.Value.Points.size() != 8)
    {
        state.SkipWithError("the curve did not read");
        return;
    }
    TZvk5FormEditLinesAndCurves form;
    form.SetHMIFromInfo(info);
    int n = 0;
    for (auto _ : state)
    {
        (n++ % 2 ? form.btnLeft : form.btnRight)->click();
        benchmark::DoNotOptimize(form.imgPreview->Picture().constBits());
    }
}
BENCHMARK(BM_LinesAndCurvesRedrawOfSevenSegmentCurve)->Unit(benchmark::kMillisecond);

void BM_LinesAndCurvesDragMoveOfSevenSegmentCurve(benchmark::State& state)
{
    TrecZvk5FormInfo_EditLinesAndCurves info;
    info.InitializeFromABCText(cBenchSevenSegmentCurve);
    TZvk5FormEditLinesAndCurves form;
    form.SetHMIFromInfo(info);
    QWidget* canvas = form.imgPreview;
    const QPointF node = form.CanvasTransform().map(QPointF(2.0, 2.0));
    const auto send = [canvas](QEvent::Type AType, const QPointF& APt, Qt::MouseButton AButton,
                               Qt::MouseButtons AButtons) {
        QMouseEvent e(AType, APt, canvas->mapToGlobal(APt), AButton, AButtons, Qt::NoModifier);
        QApplication::sendEvent(canvas, &e);
    };
    send(QEvent::MouseButtonPress, node, Qt::LeftButton, Qt::LeftButton);
    int n = 0;
    for (auto _ : state)
    {
        send(QEvent::MouseMove, node + QPointF(10 + n++ % 20, 5), Qt::NoButton, Qt::LeftButton);
        const QPixmap shown = canvas->grab();
        benchmark::DoNotOptimize(shown.cacheKey());
    }
    if (!form.DragMarker())
        state.SkipWithError("no drag");
    send(QEvent::MouseButtonRelease, node, Qt::LeftButton, Qt::NoButton);
}
BENCHMARK(BM_LinesAndCurvesDragMoveOfSevenSegmentCurve)->Unit(benchmark::kMillisecond);

// The horizontal spacing dialog redraws both samples on every click of its buttons and arrows;
// timed here as "增大间距" and "减小间距" in turn, each scaling the values and redrawing.
void BM_HorzSpacingPreviewOfBothSamples(benchmark::State& state)
{
    TrecZvk4FormInfo_EditOptions_HorzSpacing info;
    info.SetToDefault();
    TZvk4FormEditOptions_HorzSpacing form;
    TZvk4HMICommon::FillQuietly(&form, [&] { form.SetHMIFromInfo(info); });
    int n = 0;
    for (auto _ : state)
    {
        (n++ % 2 ? form.btnDecrease : form.btnIncrease)->click();
        benchmark::DoNotOptimize(form.imgPreview1->Picture().constBits());
        benchmark::DoNotOptimize(form.imgPreview2->Picture().constBits());
    }
    for (const QImage* image : {&form.imgPreview1->Picture(), &form.imgPreview2->Picture()})
    {
        bool bInk = false;
        for (int y = 0; y < image->height() && !bInk; ++y)
            for (int x = 0; x < image->width() && !bInk; ++x)
                bInk = qGray(image->pixel(x, y)) < 128;
        if (!bInk)
            state.SkipWithError("a sample drew nothing");
    }
}
BENCHMARK(BM_HorzSpacingPreviewOfBothSamples)->Unit(benchmark::kMillisecond);

} // namespace

// The chord options dialog: a click on a right-dot item redraws the chord sample with the
// edited group in the document options, which are restored after the drawing.
namespace
{

void BM_ChordOptionPreviewPerClick(benchmark::State& state)
{
    TZvk4FormEditOptions_Chord form;
    TrecZvk4FormInfo_EditOptions_Chord info;
    info.SetToDefault();
    TZvk4HMICommon::FillQuietly(&form, [&] { form.SetHMIFromInfo(info); });
    int n = 0;
    for (auto _ : state)
    {
        form.rdgRightDotStyle->Button(n++ % 3)->click();
        benchmark::DoNotOptimize(form.imgPreview->Picture().constBits());
    }
    const QImage& picture = form.imgPreview->Picture();
    bool bInk = false;
    for (int y = 0; y < picture.height() && !bInk; ++y)
        for (int x = 0; x < picture.width() && !bInk; ++x)
            bInk = picture.pixel(x, y) != 0xFFFFFFFFu;
    if (!bInk)
        state.SkipWithError("no sample drawn");
}
BENCHMARK(BM_ChordOptionPreviewPerClick)->Unit(benchmark::kMillisecond);

} // namespace

// --- note fonts ----------------------------------------------------------------------------

namespace
{

// The note-font list painted whole: its 19 faces, each drawn with the note styles rebuilt for
// its face and back.
void BM_NoteFontFaceListDrawnWhole(benchmark::State& state)
{
    TZvk4FormEditNoteFonts form;
    auto* list = form.findChild<QListWidget*>(QStringLiteral("lbxFace"));
    if (!list || list->count() != 19)
    {
        state.SkipWithError("no face list");
        return;
    }
    QImage image(list->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
    {
        list->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    // Every item drew its line: ink in each item's row.
    for (int i = 0; i < list->count(); ++i)
    {
        const QRect row = list->visualItemRect(list->item(i));
        int ink = 0;
        for (int x = row.left(); x <= row.right(); ++x)
            ink += qGray(image.pixel(x, row.center().y())) < 128 ? 1 : 0;
        if (ink == 0)
            state.SkipWithError("an item drew nothing");
    }
}
BENCHMARK(BM_NoteFontFaceListDrawnWhole)->Unit(benchmark::kMillisecond);

// The note-font dialog as it opens: built, filled, its preview drawn and its list painted.
void BM_NoteFontDialogOpening(benchmark::State& state)
{
    TrecZvk4FormInfo_EditNoteFonts info;
    info.Value.Face = dfFace1;
    info.Value.Height = 3.5f;
    for (auto _ : state)
    {
        TZvk4FormEditNoteFonts form;
        TZvk4HMICommon::FillQuietly(&form, [&] { form.SetHMIFromInfo(info); });
        form.DrawPreview();
        QWidget* list = form.findChild<QListWidget*>(QStringLiteral("lbxFace"));
        QImage image(list->size(), QImage::Format_ARGB32_Premultiplied);
        list->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_NoteFontDialogOpening)->Unit(benchmark::kMillisecond);

} // namespace

// Applying the phone template to 欢乐颂 through the window's command: the template read, the
// replacements of its options, fonts and title positions applied, the document rebuilt, laid
// out and drawn, and the undo snapshot taken. Each application is undone, untimed.
namespace
{

void BM_ApplyPhoneTemplateToDemo(benchmark::State& state)
{
    TBenchWindowOn B(BenchDocuments_DemoText());
    if (!B.Window || !B.Window->GetSimpleBuffer())
    {
        state.SkipWithError("no window");
        return;
    }
    const QString tpl = QStringLiteral(SOVERSE_SOURCE_DIR "/resources/template/手机竖屏.@zvkabc");
    const QString before = B.Window->ABCSynRichEdit()->GetLinesText();
    for (auto _ : state)
    {
        if (!B.Window->Operation_ApplyTemplate(tpl) || B.Window->ABCSynRichEdit()->GetLinesText() == before)
        {
            state.SkipWithError("the template was not applied");
            break;
        }
        state.PauseTiming();
        B.Window->Operation_Undo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ApplyPhoneTemplateToDemo)->Unit(benchmark::kMillisecond);

} // namespace

// The multi-part system previews redrawn on every change: six named parts beside a curly
// brace, and the groups of "44219" over twenty parts.
namespace
{

void BM_SystemLinesPreviewSixNamedParts(benchmark::State& state)
{
    TrecFormInfo_ReformatSystemLines info;
    info.NonEmptyParagraphCountOfSelection = 6;
    info.Value.TotalPartsCount = 6;
    info.Value.BraceStyle = absHuaKuoHao;
    info.Value.ExtraLinePartsCount = 1;
    info.Value.bWithPartNames = true;
    info.Value.PartNames = QStringLiteral("小号\r\n中萨\r\n木管\\n小提琴\r\n圆号\r\n长号\r\n低音");
    TFormReformatSystemLines form;
    TZvk4HMICommon::FillQuietly(&form, [&] { form.SetHMIFromInfo(info); });
    for (auto _ : state)
    {
        form.DrawPreview();
        benchmark::DoNotOptimize(form.imgPreview_Brace->Picture().constBits());
    }
}
BENCHMARK(BM_SystemLinesPreviewSixNamedParts)->Unit(benchmark::kMillisecond);

void BM_GroupedBracesPreviewTwentyParts(benchmark::State& state)
{
    TrecZvk5FormInfo_SetupGroupedBraces info;
    info.TotalPartCount = 20;
    TFormZvk5SetupGroupedBraces form;
    TZvk4HMICommon::FillQuietly(&form, [&] { form.SetHMIFromInfo(info); });
    form.ledInfo->setText(QStringLiteral("44219"));
    for (auto _ : state)
    {
        form.DrawPreview();
        benchmark::DoNotOptimize(form.imgPreview->Picture().constBits());
    }
}
BENCHMARK(BM_GroupedBracesPreviewTwentyParts)->Unit(benchmark::kMillisecond);

} // namespace

// The free-image dialog's previews after one control change, in a window whose program options
// hold eight enabled pictures of 2,000 x 2,000 pixels, the dialog's copy the same eight: the
// change stored, the picture preview and the page preview drawn (the panel's page images rebuilt
// with the dialog's item in the options, then put back).
namespace
{

void BM_AnyImagePagePreviewPerChange(benchmark::State& state)
{
    TBenchWindowOn B(BenchDocuments_DemoText());
    if (!B.Window || !B.Window->GetSimpleBuffer())
    {
        state.SkipWithError("no window");
        return;
    }
    QTemporaryDir dir;
    TrecZvk4ApplicationOptions_Page_AnyImage_Array images;
    images.bEnable = true;
    for (int i = 0; i < images.ItemCount; ++i)
    {
        // A picture with detail, so it does not compress to nothing.
        QImage picture(2000, 2000, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
        {
            auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x)
                line[x] = qRgb((x * 7 + i * 31) & 0xFF, (y * 5) & 0xFF, ((x ^ y) + i) & 0xFF);
        }
        const QString file = dir.filePath(QStringLiteral("picture%1.png").arg(i + 1));
        if (!picture.save(file))
        {
            state.SkipWithError("pictures not written");
            return;
        }
        auto& item = images.Items[std::size_t(i)];
        item.bEnable = true;
        item.SetImageFile(file);
        item.DrawPos_WithinPage.AType = TPageBkGndBmpDrawPosType(i % 9);
    }
    ApplicationOptions_Current().Page.AnyImages = images;
    IZvk4DialogHost::Current()->ForAnyImage_UpdatePageBmpArray();
    TFormZvk6EditAnyImage form;
    form.lstItems->setCurrentRow(4);
    TZvk4HMICommon::FillQuietly(&form, [&] { form.SetHMIFromInfo(images); });
    form.DrawPreview();
    auto* scaleX = form.findChild<TQXUpDown*>(QStringLiteral("udScaleX"));
    if (!scaleX || form.PreviewBounds().Width <= 0.0f)
    {
        state.SkipWithError("no preview");
        return;
    }
    bool bDown = false;
    for (auto _ : state)
    {
        scaleX->Step(bDown);
        bDown = !bDown;
        benchmark::DoNotOptimize(form.imgPreviewPage->Picture().constBits());
    }
    ApplicationOptions_Current().Page.AnyImages.SetToDefault();
}
BENCHMARK(BM_AnyImagePagePreviewPerChange)->Unit(benchmark::kMillisecond);

} // namespace

// A widget application: the previews timed here belong to dialogs.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    const TBenchProgramSetting Setting;
    return BenchRunSpecified(argc, argv);
}
