// A note typed on the score page, as a musician types it: the key through the window's route,
// the edit computation, the text change, the recompile and layout, the repaint of the visible
// page and the undo snapshot. On 欢乐颂 and on the generated document ten times its size, with
// the caret near the end; and the note-entry computation alone on the large document. An
// attached text of 欢乐颂 nudged by the arrow keys in the extend mode, key to repainted page.
// Space after four typed notes on the large document, its computation alone. A note typed at
// the start of a song with lyrics, the computation alone with its lyric moves (lock mode
// automatic): 欢乐颂, and a generated song with twenty verses under every line. The whole
// generated document with its verses and an attached text on every measure copied into the
// standard clipboard record and pasted at its end (computations only), and that record's
// stream round trip. A note typed inside a temporary voice of 200 symbols, its computation alone.
// An arc extended forward across a 40-note line put in front of the large document, whose every
// next end would cross another arc but the last (computation alone).
// Barlines placed by a meter over a large document holding 1,000 glyphs, the computation alone.
// A grid step of the spacing at the caret of 欢乐颂, key command to repainted page.
// A tune typed after the end of 欢乐颂, new measures and lines, each key to the repainted page.
// Bar numbers, melody lines, beat drawings and solfège names over every line of the generated
// document ten times 欢乐颂's size, each pass's computation alone (deletes and the new items).
// Thirty-two lines in the middle of the generated document regrouped as four parts of eight lines
// into systems, one cut and paste per move with their compiles, and the snapshot.

#include "bench/BenchDocuments.h"
#include "bench/BenchModel.h"
#include "bench/BenchWindow.h"
#include "app/TFormZvk4Main.h"
#include "app/TZvk4CrashSave.h"
#include "dialogs/TZvk4FormTranspose.h"
#include "foundation/TrecBeatDrawingOperationInfo.h"
#include "foundation/TrecDoReMiOperationInfo.h"
#include "foundation/TrecMelodyLinesOperationInfo.h"
#include "symbols/TrecDataForAddBarNumber.h"
#include "document/TQXABCSynRichEdit.h"
#include "document/TrecZvk4FormInfo_EditAttachments.h"
#include "document/TrecZvk4ClipBoardData_StandardMode.h"
#include "document/ZvkABCDocumentText.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4MusicPureNote.h"
#include "foundation/TrecZvk4Highlight.h"
#include "foundation/TrecZvk4References.h"
#include "foundation/ZvkProgramFolders.h"
#include "model/TZvk4SimpleBuffer.h"
#include "model/TZvk4SymbolAttachBranch.h"
#include "model/TrecZvk4AttachBranchData.h"
#include "symbols/TZvk4InlineChangeAction_AWCoef.h"
#include "ui/TQXGDIPlusPaintBox.h"
#include "ui/TQXScorePanel.h"
#include "ui/TZvk4DialogSeam.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

void BM_TypeANote_Demo(benchmark::State& state) { TypeANote(state, BenchDocuments_DemoText()); }
void BM_TypeANote_TenTimes(benchmark::State& state) { TypeANote(state, BenchDocuments_LargeText()); }

// One key of a typed tune: the Qt key and its text.
struct TTuneKey
{
    int QtKey;
    char Text;
};

// 小星星 typed as a musician types it on the score page: Return for a new line, a digit for each
// quarter note, "-" to lengthen the last note of a half measure, ";" for each barline.
std::vector<TTuneKey> TwinkleTuneKeys(int& ANotes, int& ABarlines, int& ALines)
{
    const char* const Lines[] = {"1155;665-;4433;221-;", "5544;332-;5544;332-;", "1155;665-;4433;221-;"};
    std::vector<TTuneKey> Keys;
    ANotes = ABarlines = ALines = 0;
    for (const char* Line : Lines)
    {
        Keys.push_back({Qt::Key_Return, '\r'});
        ++ALines;
        for (const char* c = Line; *c; ++c)
        {
            if (*c == '-')
                Keys.push_back({Qt::Key_Minus, '-'});
            else if (*c == ';')
            {
                Keys.push_back({Qt::Key_Semicolon, ';'});
                ++ABarlines;
            }
            else
            {
                Keys.push_back({Qt::Key_0 + (*c - '0'), *c});
                ++ANotes;
            }
        }
    }
    return Keys;
}

int CountSymbols(const TZvk4SimpleBuffer* M, bool (TZvk4SimpleBuffer::*AIs)(int) const)
{
    int Count = 0;
    for (int b = 0; b < M->Basic_GetCount(); ++b)
        Count += (M->*AIs)(b) ? 1 : 0;
    return Count;
}

// A tune typed key after key after the end of 欢乐颂 (Ctrl+End), each key through the window's
// route up to the repainted page: new measures and new lines, so the layout and the page change
// as typing goes on and the fill cache holds only what did not move. Every run starts on a newly
// opened window (not timed); the counters are per keystroke over all runs.
void BM_TypeATune_Demo(benchmark::State& state)
{
    int Notes = 0, Barlines = 0, Lines = 0;
    const std::vector<TTuneKey> Keys = TwinkleTuneKeys(Notes, Barlines, Lines);
    std::vector<double> KeyMs;
    std::unique_ptr<TBenchWindowOn> W;
    for (auto _ : state)
    {
        state.PauseTiming();
        W.reset();
        W = std::make_unique<TBenchWindowOn>(BenchDocuments_DemoText());
        TZvk4SimpleBuffer* M = W->Window ? W->Window->GetSimpleBuffer() : nullptr;
        if (!M)
        {
            state.SkipWithError("document missing");
            break;
        }
        const int NotesBefore = CountSymbols(M, &TZvk4SimpleBuffer::Basic_IsNote);
        const int BarlinesBefore = CountSymbols(M, &TZvk4SimpleBuffer::Basic_IsBarline);
        const int LinesBefore = M->Line_GetCount();
        W->Key(Qt::Key_End, Qt::ControlModifier, QString());
        TQXGDIPlusPaintBox* PaintBox = W->Window->ScorePanel()->PaintBox();
        PaintBox->repaint();
        state.ResumeTiming();
        for (const TTuneKey& K : Keys)
        {
            const auto t0 = std::chrono::steady_clock::now();
            W->Key(K.QtKey, Qt::NoModifier, QString(QLatin1Char(K.Text)));
            PaintBox->repaint();
            KeyMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        state.PauseTiming();
        M = W->Window->GetSimpleBuffer();
        if (CountSymbols(M, &TZvk4SimpleBuffer::Basic_IsNote) != NotesBefore + Notes ||
            CountSymbols(M, &TZvk4SimpleBuffer::Basic_IsBarline) != BarlinesBefore + Barlines ||
            M->Line_GetCount() != LinesBefore + Lines)
        {
            state.SkipWithError("the keys did not type the tune");
            break;
        }
        state.ResumeTiming();
    }
    W.reset();
    if (KeyMs.empty())
        return;
    double Sum = 0.0;
    for (double t : KeyMs)
        Sum += t;
    std::vector<double> Sorted = KeyMs;
    std::sort(Sorted.begin(), Sorted.end());
    const size_t P99 = std::min(Sorted.size() - 1, size_t(std::ceil(0.99 * double(Sorted.size()))) - 1);
    state.counters["keys"] = double(Keys.size());
    state.counters["notes"] = double(Notes);
    state.counters["key_mean_ms"] = Sum / double(KeyMs.size());
    state.counters["key_p99_ms"] = Sorted[P99];
    state.counters["key_max_ms"] = Sorted.back();
}

// The note-entry computation alone on the large document's model, with the automatic barline
// asked for (the count of typed notes at 0), as the first note after a full measure is.
void BM_NoteEntryComputation_TenTimes(benchmark::State& state)
{
    TBenchWindowOn W(BenchDocuments_LargeText());
    if (!W.Window || !W.PlaceCaretNearTheEnd())
    {
        state.SkipWithError("document missing");
        return;
    }
    ApplicationOptions_Current().General.bAutoInsertBarline = true;
    TZvk4SimpleBuffer::TypedNoteCount = 0;
    const TZvk4SimpleBuffer* M = W.Window->GetSimpleBuffer();
    TrecZvk4Pitch Pitch;
    Pitch.Initialize_ToNormalPitch(TZvk4Digit(5), TZvk4Octave(0), 0);
    TrecZvk4MusicPureNote Note;
    Note.Initialize(Pitch, sd4th);
    for (auto _ : state)
    {
        TZvk4ABCTextReplaceItems Items;
        TrecZvk4Selection Selection;
        bool bBarline = false;
        benchmark::DoNotOptimize(M->CanInsertSymbol_PureNote_Caret(&Note, Items, Selection, bBarline));
    }
    state.counters["symbols"] = M->Basic_GetCount();
    ApplicationOptions_Current().SetToDefault();
}

// Space after four quarters typed in a row near the end of the large document: the group
// toggle's computation alone (group search, pattern lookup, replacements).
void BM_SpaceComputation_TenTimes(benchmark::State& state)
{
    TBenchWindowOn W(BenchDocuments_LargeText());
    if (!W.Window || !W.PlaceCaretNearTheEnd())
    {
        state.SkipWithError("document missing");
        return;
    }
    TZvk4SimpleBuffer::TypedNoteCount = 0;
    for (int Digit = 1; Digit <= 4; ++Digit)
        W.Key(Qt::Key_0 + Digit, Qt::NoModifier, QString::number(Digit));
    const TZvk4SimpleBuffer* M = W.Window->GetSimpleBuffer();
    if (TZvk4SimpleBuffer::TypedNoteCount != 4)
    {
        state.SkipWithError("the keys typed no four notes");
        return;
    }
    for (auto _ : state)
    {
        TZvk4ABCTextReplaceItems Items;
        TrecZvk4Selection Selection;
        bool bBarline = false;
        if (!M->CanToggleDVGroup_Caret(Items, Selection, bBarline) || Items.size() != 4)
        {
            state.SkipWithError("no group to toggle");
            break;
        }
        benchmark::DoNotOptimize(Items);
    }
    state.counters["symbols"] = M->Basic_GetCount();
    TZvk4SimpleBuffer::TypedNoteCount = 0;
}

// A song of ALines lines of four measures with AVerses verse lines under every line.
QString SongWithVerses(int ALines, int AVerses)
{
    const QString Line = QStringLiteral("3 3 4 5 | 5 4 (3_2_) 2 | 1. 1_ (2_3_) 0 | 3. 2_ 2- | $");
    const QString Lyric = QStringLiteral("晨光洒满青青山谷鸟儿唱着新的歌");
    QStringList Voice, Words;
    for (int l = 0; l < ALines; ++l)
    {
        Voice << Line;
        for (int v = 1; v <= AVerses; ++v)
            Words << QStringLiteral("W%1@%2,1:").arg(v).arg(4 * l + 1) + Lyric;
    }
    return TZvk4ABCBuffer::CreateNewDoc_FromTitleSectionAndVoiceSectionAndLyricSection(
        QString(), Voice.join(QStringLiteral("\r\n")), Words.join(QStringLiteral("\r\n")));
}

// The note-entry computation with the caret before the first note: every verse line starts
// on or after it and moves with its notes.
void NoteTypedAtTheStart(benchmark::State& state, const QString& AText)
{
    TBenchModel B = BenchModel_Build(state, AText);
    if (!B.Model)
        return;
    const TZvk4SimpleBuffer* M = B.Model.get();
    const TZvk4LyricLockMode OldMode = References_Current().LyricLockMode;
    References_Current().LyricLockMode = llmAuto;
    TZvk4SimpleBuffer::TypedNoteCount = 0;
    const int First = M->Basic_FindNextNote(0);
    TrecZvk4Selection Caret;
    if (First > 0)
        Caret.InitializeToEmpty(First - 1, true);
    else
        Caret.InitializeToEmpty(0, false);
    B.Model->Selection_Set(Caret);
    TrecZvk4Pitch Pitch;
    Pitch.Initialize_ToNormalPitch(TZvk4Digit(5), TZvk4Octave(0), 0);
    TrecZvk4MusicPureNote Note;
    Note.Initialize(Pitch, sd4th);
    qsizetype ItemCount = 0;
    for (auto _ : state)
    {
        TZvk4ABCTextReplaceItems Items;
        TrecZvk4Selection Selection;
        bool bBarline = false;
        if (!M->CanInsertSymbol_PureNote_Caret(&Note, Items, Selection, bBarline))
        {
            state.SkipWithError("no note typed");
            break;
        }
        ItemCount = Items.size();
        benchmark::DoNotOptimize(Items);
    }
    References_Current().LyricLockMode = OldMode;
    state.counters["verse_lines"] = M->Lyric_GetVerseBufferCount();
    state.counters["items"] = double(ItemCount);
}

void BM_NoteTypedAtTheStart_Demo(benchmark::State& state) { NoteTypedAtTheStart(state, BenchDocuments_DemoText()); }
void BM_NoteTypedAtTheStart_TwentyVerses(benchmark::State& state)
{
    NoteTypedAtTheStart(state, SongWithVerses(16, 20));
}

// One replacement near the end of 欢乐颂 applied to the text control: the whole text is read,
// replaced in a copy and compared, and only the differing stretch of the control's document is
// rewritten; the replacement is then taken back.
void BM_ReplaceText_Demo(benchmark::State& state)
{
    TQXABCSynRichEdit Edit;
    Edit.SetLinesText(BenchDocuments_DemoText());
    const QString Text = Edit.GetLinesText();
    const int At = int(Text.lastIndexOf(QStringLiteral(" | ")));
    if (At < 0)
    {
        state.SkipWithError("demo song missing");
        return;
    }
    for (auto _ : state)
    {
        TZvk4ABCTextReplaceItems Items;
        TrecZvk4ABCTextReplaceItem Item;
        Item.InitializeForReplace(TQXRange(At, 0), QStringLiteral(" 5"));
        Items << Item;
        Edit.ReplaceText(Items);
        TZvk4ABCTextReplaceItems Back;
        Item.InitializeForReplace(TQXRange(At, 2), QString());
        Back << Item;
        Edit.ReplaceText(Back);
    }
    state.counters["chars"] = double(Text.size());
}

// 欢乐颂 with one attached text appended to its ".Attachments" section, on the first note.
QString DemoWithAttachedText(const QString& AItem)
{
    QStringList Lines = ABC_NormalizeLineBreaks(BenchDocuments_DemoText()).split(QLatin1Char('\r'));
    const int At = int(Lines.indexOf(QStringLiteral(".Attachments")));
    if (At < 0)
        return QString();
    int End = At + 1;
    while (End < Lines.size() && !Lines.at(End).trimmed().isEmpty() && !Lines.at(End).startsWith(QLatin1Char('.')))
        ++End;
    Lines.insert(End, AItem);
    return Lines.join(QLatin1Char('\r'));
}

// The highlighted attached text nudged up and down by turns with the arrow keys of the extend
// mode: the key through the window's route, the inline step, the text change, the recompile
// and layout, the undo snapshot, then the repaint of the visible page.
void BM_NudgeAttachedText_Demo(benchmark::State& state)
{
    const QString Item =
        QStringLiteral("Text@1,1(0.00,-3.50) = AttachText1, Allegro, {}, [], $FF000000, True, False, DrawOrderNormal");
    TBenchWindowOn W(DemoWithAttachedText(Item));
    TZvk4SimpleBuffer* M = W.Window ? W.Window->GetSimpleBuffer() : nullptr;
    if (!M)
    {
        state.SkipWithError("document missing");
        return;
    }
    // The added item is the section's last.
    const int Attach = M->Attachments_GetAttachIndexFromAttachmentsIndex(M->Attachments_GetCount() - 1);
    if (!M->Attach_IsAttachText(Attach) || !W.Window->Operation_SetEditMode(emExtend))
    {
        state.SkipWithError("no attached text");
        return;
    }
    TrecZvk4Highlight Highlight;
    Highlight.InitializeToAttach(Attach);
    W.Window->SetHighlight(Highlight);
    TQXABCSynRichEdit* Edit = W.Window->ABCSynRichEdit();
    double KeyMs = 0.0;
    double PaintMs = 0.0;
    const int Compiles = W.Window->CompileCount();
    bool bUp = true;
    for (auto _ : state)
    {
        state.PauseTiming();
        const QString Before = Edit->GetLinesText();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        W.Key(bUp ? Qt::Key_Up : Qt::Key_Down, Qt::NoModifier, QString());
        const auto t1 = std::chrono::steady_clock::now();
        W.Window->ScorePanel()->PaintBox()->repaint();
        const auto t2 = std::chrono::steady_clock::now();
        KeyMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
        PaintMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
        bUp = !bUp;
        state.PauseTiming();
        const bool bMoved = Edit->GetLinesText() != Before;
        const bool bStillHighlighted = W.Window->GetSimpleBuffer()->Highlight_GetAttachIndex() == Attach;
        state.ResumeTiming();
        if (!bMoved || !bStillHighlighted)
        {
            state.SkipWithError("the key nudged nothing");
            break;
        }
    }
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["attachments"] = W.Window->GetSimpleBuffer()->Attachments_GetCount();
    // The key up to the redraw request (step, text change, compile, layout, snapshot), and the
    // repaint of the visible page.
    state.counters["key_ms"] = KeyMs / n;
    state.counters["compiles"] = double(W.Window->CompileCount() - Compiles) / n;
    state.counters["paint_ms"] = PaintMs / n;
    state.counters["total_ms"] = (KeyMs + PaintMs) / n;
}

// The transposition dialog's whole-score semitone transposition of the large document, all of
// its steps (transposition, accidental repair, key change, each applied and recompiled, and the
// undo snapshot); the undo between runs is not timed.
void BM_TransposeDialog_TenTimes(benchmark::State& state)
{
    TBenchWindowOn W(BenchDocuments_LargeText());
    if (!W.Window)
    {
        state.SkipWithError("document missing");
        return;
    }
    TFormZvk4Main::TransposeHook = [](TrecZvk4FormInfo_Transpose& AInfo)
    {
        AInfo.Offset = 2;
        AInfo.bAddKeyChange = true;
        return true;
    };
    for (auto _ : state)
    {
        if (!W.Window->Operation_Transpose_Selection_WithDialog_Semitone())
        {
            state.SkipWithError("nothing transposed");
            break;
        }
        state.PauseTiming();
        W.Window->Operation_Undo();
        state.ResumeTiming();
    }
    TFormZvk4Main::TransposeHook = nullptr;
    state.counters["symbols"] = W.Window->GetSimpleBuffer()->Basic_GetCount();
}

// The generated document with two verses and an attached text on the first note of every
// measure.
const QString& LargeTextWithVersesAndTexts()
{
    static const QString Text = [] {
        QString Doc = BenchDocuments_LargeTextWithVerses();
        const int Measures = int(Doc.count(QLatin1Char('|')));
        QString Items;
        for (int m = 1; m <= Measures; ++m)
            Items += QStringLiteral("Text@%1,1(0.00,-2.50) = AttachText1, C, {}, [], $FF000000, True, False, "
                                    "DrawOrderNormal\r\n")
                         .arg(m);
        Doc.replace(QStringLiteral(".Attachments\r\n"), QStringLiteral(".Attachments\r\n") + Items);
        return Doc;
    }();
    return Text;
}

// Every symbol copied with its attachments and verses, then the paste at the document end:
// the two computations, nothing applied.
void BM_ClipboardCopyAndPaste_TenTimes(benchmark::State& state)
{
    TBenchModel B = BenchModel_Build(state, LargeTextWithVersesAndTexts());
    if (!B.Model)
        return;
    TZvk4SimpleBuffer& M = *B.Model;
    const TQXRange All(0, M.Basic_GetCount());
    for (auto _ : state)
    {
        M._ExtractClipBoardDataFromBasicIndexRange(All, true, M.InternalStatus.ClipBoardData_StandardMode);
        TZvk4ABCTextReplaceItems Items;
        int Count = 0;
        if (!M.ClipBoard_StandardMode_CanPaste_FromBasicIndex(All.Length, true, Count, Items))
        {
            state.SkipWithError("nothing pasted");
            break;
        }
        benchmark::DoNotOptimize(Items.data());
    }
    const TrecZvk4ClipBoardData_StandardMode& R = M.InternalStatus.ClipBoardData_StandardMode;
    state.counters["symbols"] = R.BasicSymbolCount;
    state.counters["attachments"] = double(R.AttachmentsInfoArray.size());
    state.counters["verses"] = double(R.LyricsInfoArray.size());
}

// The record of the whole document written to a stream and read back, as two instances pass it.
void BM_ClipboardStreamRoundTrip_TenTimes(benchmark::State& state)
{
    TBenchModel B = BenchModel_Build(state, LargeTextWithVersesAndTexts());
    if (!B.Model)
        return;
    TrecZvk4ClipBoardData_StandardMode Sent;
    B.Model->_ExtractClipBoardDataFromBasicIndexRange(TQXRange(0, B.Model->Basic_GetCount()), true, Sent);
    qint64 Bytes = 0;
    for (auto _ : state)
    {
        const QByteArray Stream = Sent.ToMemeoryStream();
        TrecZvk4ClipBoardData_StandardMode Received;
        if (!Received.FromMemeoryStream(Stream.constData(), Stream.size()))
        {
            state.SkipWithError("the stream did not read back");
            break;
        }
        Bytes = Stream.size();
        benchmark::DoNotOptimize(Received.BasicSymbolCount);
    }
    state.counters["bytes"] = double(Bytes);
    state.counters["attachments"] = double(Sent.AttachmentsInfoArray.size());
}

// A note typed inside a temporary voice of 200 symbols on the demo document, which carries
// twenty such voices: the computation alone, at a position in the middle of the voice; with
// bReadVoice the voice's data is read again from its text first, as after an edit.
void NoteInsideATemporaryVoice(benchmark::State& state, bool bReadVoice)
{
    QString Voice;
    for (int m = 0; m < 40; ++m)
        Voice += QStringLiteral("1 3 5 6 | ");
    QStringList Items;
    for (int k = 1; k <= 20; ++k)
        Items.append(QStringLiteral("Branch@%1,1(0.00,-3.00) = False, 4, 4, 0.000, {%2}").arg(k).arg(Voice));
    const TBenchModel B = BenchModel_Build(state, BenchDocuments_WithAttachmentItems(BenchDocuments_DemoText(), Items));
    if (!B.Model)
        return;
    const TZvk4SimpleBuffer* M = B.Model.get();
    int Branch = -1;
    for (int a = 0; a < M->Attach_GetCount() && Branch < 0; ++a)
        if (M->Attach_IsAttachBranch(a))
            Branch = a;
    TrecZvk4Pitch Pitch;
    Pitch.Initialize_ToNormalPitch(TZvk4Digit(5), TZvk4Octave(0), 0);
    TrecZvk4MusicPureNote Note;
    Note.Initialize(Pitch, sd4th);
    int NewEditPos = 0;
    TrecZvk4ABCTextReplaceItem Item;
    if (Branch < 0 || !M->CanEditAttachBranch_InsertSymbol_PureNote(Branch, 100, &Note, NewEditPos, Item))
    {
        state.SkipWithError("no temporary voice to type into");
        return;
    }
    for (auto _ : state)
    {
        if (bReadVoice)
        {
            // The voice is read again only once it was dropped.
            TZvk4SymbolAttachBranch* S = M->AttachBranch_GetSymbol(Branch);
            S->SymbolRec.FreeDataPtr();
            benchmark::DoNotOptimize(S->GetDataPtr(false));
        }
        benchmark::DoNotOptimize(M->CanEditAttachBranch_InsertSymbol_PureNote(Branch, 100, &Note, NewEditPos, Item));
    }
    state.counters["voice symbols"] = double(M->AttachBranch_GetDataPtr(Branch)->Basic_GetCount());
}

void BM_NoteInsideATemporaryVoice_Demo(benchmark::State& state) { NoteInsideATemporaryVoice(state, false); }
void BM_NoteInsideATemporaryVoice_WithItsRead_Demo(benchmark::State& state) { NoteInsideATemporaryVoice(state, true); }
// Ten times the demo's length in lines of notes without barlines, and 1,000 extend glyphs
// spread over its symbols.
const QString& LargeTextWithoutBarlinesAndGlyphs()
{
    static const QString Text = [] {
        const int Target = 10 * std::max<int>(int(BenchDocuments_DemoText().size()), 7000);
        const QString Line = QStringLiteral("3 3 4 5 5 4 3 2 1. 1_ (2_3_) 0 3. 2_ 2- $\r\n");
        QString Voice;
        int Symbols = 0;
        while (Voice.size() < Target)
        {
            Voice += Line;
            Symbols += 17;
        }
        QStringList Items;
        const QString Staccato = QStringLiteral("{{") + QChar(0xF050) + QStringLiteral("}}");
        for (int i = 0; i < 1000; ++i)
        {
            const int At = i * Symbols / 1000 + 1; // "@@" counts from 1
            Items << QStringLiteral("Extend@@%1(0.00,-1.60)=%2").arg(QString::number(At), Staccato);
        }
        return BenchDocuments_WithAttachmentItems(
            TZvk4ABCBuffer::CreateNewDoc_FromTitleSectionAndVoiceSectionAndLyricSection(QString(), Voice, QString()),
            Items);
    }();
    return Text;
}

// Barlines placed by 4/4 over the whole document, every glyph moved on with its symbol: the
// computation alone.
void BM_BarlinesByMeter_TenTimes(benchmark::State& state)
{
    TBenchModel B = BenchModel_Build(state, LargeTextWithoutBarlinesAndGlyphs());
    if (!B.Model)
        return;
    const TZvk4SimpleBuffer& M = *B.Model;
    const TQXRange All(0, M.Basic_GetCount());
    int Count = 0;
    TZvk4ABCTextReplaceItems Items;
    for (auto _ : state)
    {
        if (!M.CanInsertBarlinesByMeter_FromBasicIndexRange(All, TrecZvk4Meter::Create(4, 4), Count, Items))
        {
            state.SkipWithError("no barline placed");
            break;
        }
        benchmark::DoNotOptimize(Items.data());
    }
    state.counters["symbols"] = M.Basic_GetCount();
    state.counters["attachments"] = M.Attachments_GetCount();
    state.counters["barlines"] = Count;
}

BENCHMARK(BM_TypeANote_Demo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypeATune_Demo)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReplaceText_Demo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypeANote_TenTimes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NoteEntryComputation_TenTimes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpaceComputation_TenTimes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NoteTypedAtTheStart_Demo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NoteTypedAtTheStart_TwentyVerses)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NudgeAttachedText_Demo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TransposeDialog_TenTimes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClipboardCopyAndPaste_TenTimes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClipboardStreamRoundTrip_TenTimes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NoteInsideATemporaryVoice_Demo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NoteInsideATemporaryVoice_WithItsRead_Demo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BarlinesByMeter_TenTimes)->Unit(benchmark::kMillisecond);

void BM_ExtendArcAcrossALine_TenTimes(benchmark::State& state)
{
    // Notes 0..1 and 1..39 joined: extending the first arc crosses the second up to its end.
    QStringList Notes;
    for (int i = 0; i < 40; ++i)
        Notes << QString::number(i % 7 + 1);
    Notes[0].prepend(QLatin1Char('('));
    Notes[1] = QLatin1Char('(') + Notes[1] + QLatin1Char(')');
    Notes[39].append(QLatin1Char(')'));
    QString Text = BenchDocuments_LargeText();
    const QString Voice = QStringLiteral(".Voice\r");
    const int At = int(Text.indexOf(Voice));
    if (At < 0)
    {
        state.SkipWithError("no voice section");
        return;
    }
    Text.insert(At + Voice.size(), Notes.join(QLatin1Char(' ')) + QStringLiteral(" $\r"));
    const TBenchModel B = BenchModel_Build(state, Text);
    if (!B.Model)
        return;
    TZvk4ABCTextReplaceItems Items;
    if (!B.Model->CanExtendArc_FromBasicIndex(0, false, false, Items))
    {
        state.SkipWithError("the arc does not extend");
        return;
    }
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(B.Model->CanExtendArc_FromBasicIndex(0, false, false, Items));
    }
    state.counters["arcs"] = double(B.Model->ArcInfoArray.size());
}
BENCHMARK(BM_ExtendArcAcrossALine_TenTimes)->Unit(benchmark::kMicrosecond);

// A grid step of the spacing at the caret on 欢乐颂, as the layout-mode key does it: the step's
// computation, the text change, the recompile and layout, the undo snapshot and the repaint of
// the visible page.
void BM_SpacingGridStepAtTheCaret_Demo(benchmark::State& state)
{
    TBenchWindowOn W(BenchDocuments_DemoText());
    if (!W.Window || !W.PlaceCaretNearTheEnd())
    {
        state.SkipWithError("document missing");
        return;
    }
    TQXABCSynRichEdit* Edit = W.Window->ABCSynRichEdit();
    const QString Before = Edit->GetLinesText();
    for (auto _ : state)
    {
        const TZvk4SimpleBuffer* M = W.Window->GetSimpleBuffer();
        TrecZvk4ABCTextReplaceItem Item;
        if (!M->CanChangeAWCoef(M->GetCaretEditPos(), nicaAWCoef_SetToNextGrid, 0.0f, Item))
        {
            state.SkipWithError("no grid step at the caret");
            break;
        }
        TZvk4ABCTextReplaceItems Items = {Item};
        W.Window->ApplyReplaceItems(Items, nullptr, nullptr, false);
        W.Window->ScorePanel()->PaintBox()->repaint();
        state.PauseTiming();
        if (Edit->GetLinesText() == Before)
        {
            state.SkipWithError("the step changed nothing");
            break;
        }
        if (!W.UndoToNearTheEnd(state))
            break;
        state.ResumeTiming();
    }
    state.counters["symbols"] = W.Window->GetSimpleBuffer()->Basic_GetCount();
}
BENCHMARK(BM_SpacingGridStepAtTheCaret_Demo)->Unit(benchmark::kMillisecond);

// One attached text added on a note of 欢乐颂 through its dialog, answered at once with a
// confirmed record: the command from the returned record (the item computed and applied, the
// recompile and layout, the snapshot) and the repaint of the visible page; the undo between
// runs is not timed.
void BM_AddAttachedTextWithDialog_Demo(benchmark::State& state)
{
    TBenchWindowOn W(BenchDocuments_DemoText());
    if (!W.Window || !W.PlaceCaretNearTheEnd())
    {
        state.SkipWithError("document missing");
        return;
    }
    const QString Dialog = QStringLiteral("TZvk4FormEditAttachText");
    TZvk4DialogSeam::SetAnswer<TrecZvk4FormInfo_EditAttachments>(
        Dialog, [](TrecZvk4FormInfo_EditAttachments& AInfo)
        {
            AInfo.Value.Text.SetABCTextFromEscapedText(QStringLiteral("Allegro"));
            return true;
        });
    TimeAddWithDialog(
        state, W, [&W] { return W.Window->Operation_AddAttachText_CaretOrHighlight_WithDialog(); },
        [&W](benchmark::State& AState) { return W.UndoToNearTheEnd(AState); }, "no text added");
    TZvk4DialogSeam::Clear(Dialog);
}
BENCHMARK(BM_AddAttachedTextWithDialog_Demo)->Unit(benchmark::kMillisecond);

// The computations of the text reformat over the generated document with verses and a text on
// every measure: the voice rewrap, the attachments' clean-up and locations, the verse prefixes
// and the page items, each against the same model (nothing applied).
void BM_ReformatTextComputations_TenTimes(benchmark::State& state)
{
    TBenchModel B = BenchModel_Build(state, LargeTextWithVersesAndTexts());
    if (!B.Model)
        return;
    const TZvk4SimpleBuffer& M = *B.Model;
    std::size_t Replacements = 0;
    for (auto _ : state)
    {
        TZvk4ABCTextReplaceItems Items;
        Replacements = 0;
        M.FormatABCText_SectionVoice_Wrap(Items);
        Replacements += std::size_t(Items.size());
        M.Attachments_CleanUpInvalidItemAndNormalizeHorzLocation(false, Items);
        Replacements += std::size_t(Items.size());
        M.LyricVersePrefix_NormalizeHorzLocation(true, Items);
        Replacements += std::size_t(Items.size());
        M.PageBuffer_CleanUpInvalidSectionItem(Items);
        Replacements += std::size_t(Items.size());
        benchmark::DoNotOptimize(Items.data());
    }
    state.counters["attachments"] = M.Attachments_GetCount();
    state.counters["replacements"] = double(Replacements);
}
BENCHMARK(BM_ReformatTextComputations_TenTimes)->Unit(benchmark::kMillisecond);

// The too-far check over the same document with every tenth text moved far below its note.
void BM_CheckAllAttachmentsTooFar_TenTimes(benchmark::State& state)
{
    QString Doc = LargeTextWithVersesAndTexts();
    int Moved = 0;
    qsizetype At = 0;
    const QString Near = QStringLiteral(",1(0.00,-2.50) = AttachText1");
    for (int k = 0; (At = Doc.indexOf(Near, At)) >= 0; ++k, At += Near.size())
        if (k % 10 == 0)
        {
            Doc.replace(At, Near.size(), QStringLiteral(",1(0.00,40.00) = AttachText1"));
            ++Moved;
        }
    TBenchModel B = BenchModel_Build(state, Doc);
    if (!B.Model)
        return;
    int TooFar = 0;
    int Repaired = 0;
    for (auto _ : state)
    {
        TZvk4ABCTextReplaceItems Items;
        B.Model->CheckAllAttachments_TooFar_2(TooFar, Repaired, Items);
        benchmark::DoNotOptimize(Items.data());
    }
    state.counters["attachments"] = B.Model->Attachments_GetCount();
    state.counters["moved"] = Moved;
    state.counters["too far"] = TooFar;
    state.counters["repaired"] = Repaired;
}
BENCHMARK(BM_CheckAllAttachmentsTooFar_TenTimes)->Unit(benchmark::kMillisecond);

// One batch-mark pass over every line of the large document, its computation alone.
template <class TPass> void BatchMarksOverEveryLine(benchmark::State& state, TPass APass)
{
    const TBenchModel B = BenchModel_Build(state, BenchDocuments_LargeText());
    if (!B.Model)
        return;
    const TQXRange Lines(0, B.Model->Line_GetCount());
    TZvk4ABCTextReplaceItems Items;
    if (!APass(*B.Model, Lines, Items))
    {
        state.SkipWithError("the pass adds nothing");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(APass(*B.Model, Lines, Items));
    state.counters["lines"] = B.Model->Line_GetCount();
    state.counters["new_text_kchars"] = Items.isEmpty() ? 0.0 : double(Items.last().NewText.size()) / 1000.0;
}

void BM_BatchBarNumbers_TenTimes(benchmark::State& state)
{
    TrecDataForAddBarNumber Data;
    Data.Mode.Every = 2;
    Data.Mode.EveryCount = 1;
    BatchMarksOverEveryLine(state, [&](const TZvk4SimpleBuffer& M, const TQXRange& L, TZvk4ABCTextReplaceItems& I)
                            { return M.CanAddBarNumbers_Lines(L, Data, false, I); });
}
BENCHMARK(BM_BatchBarNumbers_TenTimes)->Unit(benchmark::kMillisecond);

void BM_BatchMelodyLines_TenTimes(benchmark::State& state)
{
    const TrecMelodyLinesOperationInfo Info;
    BatchMarksOverEveryLine(state, [&](const TZvk4SimpleBuffer& M, const TQXRange& L, TZvk4ABCTextReplaceItems& I)
                            { return M.CanAddMelodyLines_Lines(L, Info, false, I); });
}
BENCHMARK(BM_BatchMelodyLines_TenTimes)->Unit(benchmark::kMillisecond);

void BM_BatchBeatDrawings_TenTimes(benchmark::State& state)
{
    const TrecBeatDrawingOperationInfo Info;
    BatchMarksOverEveryLine(state, [&](const TZvk4SimpleBuffer& M, const TQXRange& L, TZvk4ABCTextReplaceItems& I)
                            { return M.CanAddBeatDrawings_Lines(L, Info, false, I); });
}
BENCHMARK(BM_BatchBeatDrawings_TenTimes)->Unit(benchmark::kMillisecond);

void BM_BatchSolfegeNames_TenTimes(benchmark::State& state)
{
    const TrecDoReMiOperationInfo Info;
    BatchMarksOverEveryLine(state, [&](const TZvk4SimpleBuffer& M, const TQXRange& L, TZvk4ABCTextReplaceItems& I)
                            { return M.CanAddDoReMi_Lines(L, Info, false, I); });
}
BENCHMARK(BM_BatchSolfegeNames_TenTimes)->Unit(benchmark::kMillisecond);

// Four parts of eight lines each, stored one after the other from the middle of the document,
// regrouped into systems; the undo between runs is not timed.
void BM_MoveLinesIntoSystems_TenTimes(benchmark::State& state)
{
    TBenchWindowOn W(BenchDocuments_LargeText());
    TZvk4SimpleBuffer* M = W.Window ? W.Window->GetSimpleBuffer() : nullptr;
    if (!M || M->Line_GetCount() < 64)
    {
        state.SkipWithError("document missing");
        return;
    }
    const int First = M->Line_GetCount() / 2 - 16;
    const int Moves = int(TFormZvk4Main::_GetLineMovesIntoSystems(First, 4, 8).size());
    const int Compiles = W.Window->CompileCount();
    for (auto _ : state)
    {
        if (!W.Window->_Operation_MoveLinesIntoSystems(First, 4, 8, true, true))
        {
            state.SkipWithError("a move was refused");
            break;
        }
        state.PauseTiming();
        W.Window->Operation_Undo();
        state.ResumeTiming();
    }
    const double n = std::max<double>(1.0, double(state.iterations()));
    state.counters["moves"] = Moves;
    state.counters["lines"] = W.Window->GetSimpleBuffer()->Line_GetCount();
    // The undo's own compile counted too.
    state.counters["compiles"] = double(W.Window->CompileCount() - Compiles) / n;
}
BENCHMARK(BM_MoveLinesIntoSystems_TenTimes)->Unit(benchmark::kMillisecond)->Iterations(3);

// What every snapshot adds for the fatal-signal copy: the text encoded as a save writes it and
// the next autosave name, with the autosave folder holding a copy of the document. Registered
// last: once the handlers are in, every later snapshot of the process prepares the copy.
void CrashSaveCopy(benchmark::State& state, const QString& AText)
{
    TZvk4CrashSave::InstallSignalHandlers();
    TBenchWindowOn W(AText);
    if (!W.Window || !W.PlaceCaretNearTheEnd())
    {
        state.SkipWithError("document missing");
        return;
    }
    W.Window->AutoSave_Save(false);
    for (auto _ : state)
        W.Window->CrashSave_Prepare();
    if (TZvk4CrashSave::KeptBytes().isEmpty())
        state.SkipWithError("no copy kept");
    state.counters["bytes"] = double(TZvk4CrashSave::KeptBytes().size());
}
void BM_CrashSaveCopy_Demo(benchmark::State& state) { CrashSaveCopy(state, BenchDocuments_DemoText()); }
void BM_CrashSaveCopy_TenTimes(benchmark::State& state) { CrashSaveCopy(state, BenchDocuments_LargeText()); }
BENCHMARK(BM_CrashSaveCopy_Demo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrashSaveCopy_TenTimes)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchWindowMain(argc, argv);
}
