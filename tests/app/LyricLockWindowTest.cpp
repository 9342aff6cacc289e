// Lyrics that stay on their notes while notes are typed and deleted, the lock mode through
// Alt+F8, and the verse prefixes an opened file gets.

#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/tools/render_page.h"

#include "app/ZvkStatusTexts.h"
#include "dialogs/TZvk5FormSelectLyricLockMode.h"
#include "document/TQXABCSynRichEdit.h"
#include "document/TZvk4UndoRedoBuffer.h"
#include "document/ZvkABCDocumentText.h"
#include "model/TZvk4SimpleBuffer.h"
#include "ui/TQXScorePanel.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace
{

// A lyric and the basic index of its note.
struct TLyricOnNote
{
    QString Text;
    int Note = -1;
    bool operator==(const TLyricOnNote& A) const { return Text == A.Text && Note == A.Note; }
    bool operator<(const TLyricOnNote& A) const { return Note != A.Note ? Note < A.Note : Text < A.Text; }
};

// Every lyric of the score with its note, in note order.
std::vector<TLyricOnNote> LyricsOnNotes(const TZvk4SimpleBuffer* AModel)
{
    std::vector<TLyricOnNote> lyrics;
    for (int a = 0; a < AModel->Attach_GetCount(); ++a)
        if (AModel->Attach_IsLyric(a))
            lyrics.push_back({AModel->Lyric_GetPureLyricData(a).Text, AModel->Attach_GetBasicIndex(a)});
    std::stable_sort(lyrics.begin(), lyrics.end());
    return lyrics;
}

// The lyrics as they should sit after notes were inserted at (ADelta > 0) or deleted from
// (ADelta < 0) basic index AAt: the lyric of a deleted note goes, later notes shift.
std::vector<TLyricOnNote> Shifted(std::vector<TLyricOnNote> ALyrics, int AAt, int ADelta)
{
    std::vector<TLyricOnNote> out;
    for (TLyricOnNote l : ALyrics)
    {
        if (ADelta < 0 && l.Note >= AAt && l.Note < AAt - ADelta)
            continue;
        if (l.Note >= AAt)
            l.Note += ADelta;
        out.push_back(l);
    }
    return out;
}

// Empty when both lists agree, else the first lyrics that differ.
std::string FirstDifference(const std::vector<TLyricOnNote>& AActual, const std::vector<TLyricOnNote>& AExpected)
{
    const auto text = [](const std::vector<TLyricOnNote>& A, size_t i)
    { return i < A.size() ? A[i].Text.toStdString() + "@" + std::to_string(A[i].Note) : std::string("none"); };
    for (size_t i = 0; i < std::max(AActual.size(), AExpected.size()); ++i)
        if (i >= AActual.size() || i >= AExpected.size() || !(AActual[i] == AExpected[i]))
            return "lyric " + std::to_string(i) + ": " + text(AActual, i) + ", expected " + text(AExpected, i);
    return std::string();
}

// The folder the test started in: the window makes its program folder the current one.
const QString cStartFolder = QDir::currentPath();

QString ArtifactsDir()
{
    const QString dir = qEnvironmentVariable("SOVERSE_ARTIFACTS_DIR");
    return dir.isEmpty() ? cStartFolder : dir;
}

class LyricLockWindowTest : public TMainWindowFixture
{
protected:
    void TearDown() override
    {
        TFormZvk4Main::SelectLyricLockModeHook = nullptr;
        TFormZvk4Main::OperationHintHook = nullptr;
        TMainWindowFixture::TearDown();
    }

    // A document of one voice line in 4/4 with the given ".Words" lines, written to AName.
    QString WriteLyricDoc(const QString& AVoice, const QStringList& AWords, const QString& AName)
    {
        QStringList lines{ABC_StandardFirstLine(), QString(), QStringLiteral(".Title"),
                          QStringLiteral("Title = T"), QStringLiteral("KeyAndMeters = {1=C,4/4}"), QString(),
                          QStringLiteral(".Voice"), AVoice, QString(), QStringLiteral(".Words")};
        lines << AWords << QString();
        const QString file = FDir.filePath(AName);
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly) || f.write(ABC_EncodeFileLines(lines)) < 0)
            return QString();
        return file;
    }

    // The lines of the ".Words" section, up to the first empty one.
    static QStringList Words(TFormZvk4Main* w)
    {
        const QStringList lines = w->ABCSynRichEdit()->GetLinesText().split(QLatin1Char('\r'));
        QStringList words;
        for (int i = int(lines.indexOf(QStringLiteral(".Words"))) + 1; i > 0 && i < lines.size(); ++i)
        {
            if (lines[i].isEmpty())
                break;
            words << lines[i];
        }
        return words;
    }

    // 欢乐颂 shown on the score page, its two verses on the demo's places.
    TFormZvk4Main* OpenOdeToJoy()
    {
        ShipDemoSongs();
        TFormZvk4Main::OperationHintHook = [](TZvk4OperationHintType, const QString&) { return false; };
        TFormZvk4Main* w = Create({FDir.filePath(QStringLiteral("demo/欢乐颂.zvkabc"))});
        w->FormActivate();
        w->show();
        QCoreApplication::processEvents();
        return w->GetSimpleBuffer() ? w : nullptr;
    }

    // The note on which the verse lines written with the location ALocation start, and how many
    // lines start there; -1 when none does.
    static int VerseStart(const TZvk4SimpleBuffer* AModel, const QString& ALocation, int& ACount)
    {
        int note = -1;
        ACount = 0;
        for (int v = 0; v < AModel->Lyric_GetVerseBufferCount(); ++v)
            if (AModel->LyricVerse_GetVersePrefix(v).HorzLocation.ToABCText() == ALocation)
            {
                note = AModel->Lyric_GetBasicIndexOfVerseStart(v);
                ++ACount;
            }
        return note;
    }

    // Runs AEdit and checks it is one undo step that restores the text as it was.
    void ExpectOneUndoStep(TFormZvk4Main* w, const std::function<void()>& AEdit)
    {
        const QString before = w->ABCSynRichEdit()->GetLinesText();
        const int steps = w->UndoRedoBuffer()->Count();
        const bool bNoRedo = !w->UndoRedoBuffer()->CanRedo();
        AEdit();
        EXPECT_NE(w->ABCSynRichEdit()->GetLinesText(), before);
        if (bNoRedo)
        {
            EXPECT_EQ(w->UndoRedoBuffer()->Count(), steps + 1);
        }
        FAfterEdit = w->ABCSynRichEdit()->GetLinesText();
        FLyricsAfterEdit = LyricsOnNotes(w->GetSimpleBuffer());
        w->Operation_Undo();
        EXPECT_TRUE(w->ABCSynRichEdit()->GetLinesText() == before) << "undo does not restore the text";
    }

    // Page 1 of the window's text as printed, written to AName in the artifacts folder.
    void RenderPage1(const QString& AText, const QString& AName)
    {
        const QString source = FDir.filePath(AName + QStringLiteral(".zvkabc"));
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_GE(f.write(ABC_EncodeFileLines(AText.split(QLatin1Char('\r')))), 0);
        f.close();
        QImage image;
        QString error;
        ASSERT_TRUE(RenderPageToImage(source, 0, 110.0f, image, error, false, [](TZvk4SimpleBuffer&) {}))
            << error.toStdString();
        const QString out = QDir(ArtifactsDir()).filePath(AName + QStringLiteral(".png"));
        ASSERT_TRUE(image.save(out, "PNG"));
        std::printf("page written to %s\n", qPrintable(out));
    }

    QString FAfterEdit;
    std::vector<TLyricOnNote> FLyricsAfterEdit;
};

} // namespace

TEST_F(LyricLockWindowTest, AltF8SetsTheModeThroughTheDialog)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 3 4 |"));
    ASSERT_NE(w, nullptr);
    const QString text = w->ABCSynRichEdit()->GetLinesText();
    const int steps = w->UndoRedoBuffer()->Count();
    struct TCase
    {
        bool bOk;
        TZvk4LyricLockMode Chosen;
        TZvk4LyricLockMode Shown; // what the dialog must be filled with
        TZvk4LyricLockMode After;
    };
    const TCase Cases[] = {
        {true, llmYes, llmAuto, llmYes},
        {true, llmNo, llmYes, llmNo},
        {false, llmAuto, llmNo, llmNo}, // Cancel keeps the mode
        {true, llmAuto, llmNo, llmAuto},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(int(c.Chosen) * 10 + int(c.After));
        QList<TZvk4LyricLockMode> shown;
        TFormZvk4Main::SelectLyricLockModeHook = [&](TrecZvk4FormInfo_SelectLyricLockMode& AInfo)
        {
            shown << AInfo.Value;
            AInfo.Value = c.Chosen;
            return c.bOk;
        };
        Key(w, Qt::Key_F8, Qt::AltModifier);
        EXPECT_EQ(shown, QList<TZvk4LyricLockMode>{c.Shown});
        EXPECT_EQ(References_Current().LyricLockMode, c.After);
        EXPECT_EQ(w->StatusText(1), ZvkStatus_LyricLockModeText(c.After));
    }
    // The mode is no edit of the document.
    EXPECT_EQ(w->ABCSynRichEdit()->GetLinesText(), text);
    EXPECT_EQ(w->UndoRedoBuffer()->Count(), steps);
}

TEST_F(LyricLockWindowTest, OpeningAFileWritesEveryVersePrefixAsBarlineAndNote)
{
    // Notes by ordinal: 1 2 3 4 (0-3) | 5 6 7 1' (4-7) | 2 3 4 5 (8-11).
    const QString voice = QStringLiteral("1 2 3 4 | 5 6 7 1' | 2 3 4 5 |");
    struct TCase
    {
        QStringList Words;
        QStringList Expected;
        QList<int> Ordinals; // the note ordinal of every lyric, in note order
    };
    const TCase Cases[] = {
        {{QStringLiteral("W1@@6:五六七八"), QStringLiteral("W2@@1:一二三四"), QStringLiteral("W3@3,2:甲乙")},
         {QStringLiteral("W1@2,1:五六七八"), QStringLiteral("W2@1,1:一二三四"), QStringLiteral("W3@3,2:甲乙")},
         {0, 1, 2, 3, 4, 5, 6, 7, 9, 10}},
        // The first note after a barline: note 1 of the measure.
        {{QStringLiteral("W1@@11:甲乙丙")}, {QStringLiteral("W1@3,1:甲乙丙")}, {8, 9, 10}},
    };
    TFormZvk4Main* w = Create();
    w->FormActivate();
    int n = 0;
    for (const TCase& c : Cases)
    {
        // Each file twice: a second open of the same kind behaves the same.
        for (int pass = 0; pass < 2; ++pass)
        {
            SCOPED_TRACE(n * 10 + pass);
            const QString file =
                WriteLyricDoc(voice, c.Words, QStringLiteral("lyrics%1.zvkabc").arg(n));
            ASSERT_FALSE(file.isEmpty());
            ASSERT_TRUE(w->Operation_OpenFile(file));
            EXPECT_EQ(Words(w), c.Expected);
            const TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
            ASSERT_NE(model, nullptr);
            QList<int> ordinals;
            for (const TLyricOnNote& l : LyricsOnNotes(model))
                ordinals << model->Lyrics_GetNoteIndex(l.Note);
            EXPECT_EQ(ordinals, c.Ordinals);
            // The normalised text is the first snapshot and the file reads as unchanged.
            EXPECT_EQ(w->UndoRedoBuffer()->Count(), 1);
            EXPECT_FALSE(w->ABCSynRichEdit()->MyModified);
        }
        ++n;
    }
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('|')).toStdString();
}

TEST_F(LyricLockWindowTest, AFileWhosePrefixesAreBarlineAndNoteOpensUnchanged)
{
    const QString file = WriteLyricDoc(QStringLiteral("1 2 3 4 | 5 6 7 1' |"),
                                       {QStringLiteral("W1@1,1:一二三四"), QStringLiteral("W2@2,3:七八")},
                                       QStringLiteral("plain.zvkabc"));
    ASSERT_FALSE(file.isEmpty());
    TFormZvk4Main* w = Create({file});
    w->FormActivate();
    QString written;
    ASSERT_EQ(ABC_LoadDocumentFile(file, written), dlrOK);
    EXPECT_TRUE(w->ABCSynRichEdit()->GetLinesText() == written);
    EXPECT_EQ(w->UndoRedoBuffer()->Count(), 1);
    EXPECT_FALSE(w->ABCSynRichEdit()->MyModified);
}

TEST_F(LyricLockWindowTest, NormalisingTakesAnUndoStepOnlyWhenAsked)
{
    const QStringList words{QStringLiteral("W1@2,1:五六七八"), QStringLiteral("W2@1,1:一二三四")};
    const QString file = WriteLyricDoc(QStringLiteral("1 2 3 4 | 5 6 7 1' |"), words, QStringLiteral("steps.zvkabc"));
    ASSERT_FALSE(file.isEmpty());
    TFormZvk4Main* w = Create({file});
    w->FormActivate();
    ASSERT_EQ(w->UndoRedoBuffer()->Count(), 1);

    ASSERT_TRUE(w->Operation_LyricVersePrefix_NormalizeHorzLocation(false, true));
    EXPECT_EQ(Words(w), QStringList({QStringLiteral("W1@@6:五六七八"), QStringLiteral("W2@@1:一二三四")}));
    EXPECT_EQ(w->UndoRedoBuffer()->Count(), 2);
    // Nothing left to rewrite in that form.
    EXPECT_FALSE(w->Operation_LyricVersePrefix_NormalizeHorzLocation(false, true));
    EXPECT_EQ(w->UndoRedoBuffer()->Count(), 2);

    ASSERT_TRUE(w->Operation_LyricVersePrefix_NormalizeHorzLocation(true, false));
    EXPECT_EQ(Words(w), words);
    EXPECT_EQ(w->UndoRedoBuffer()->Count(), 2);
}

TEST_F(LyricLockWindowTest, ANoteTypedBeforeAVerseStartMovesItAndTheLaterLines)
{
    TFormZvk4Main* w = OpenOdeToJoy();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(References_Current().LyricLockMode, llmAuto);
    const TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
    int lines = 0;
    const int start = VerseStart(model, QStringLiteral("@9,1"), lines);
    ASSERT_GE(start, 0);
    ASSERT_EQ(lines, 2);
    const std::vector<TLyricOnNote> before = LyricsOnNotes(model);
    ASSERT_GT(before.size(), 100u);

    ExpectOneUndoStep(w, [&]() {
        w->SetCaretPosFromBasicIndex(start, false);
        Key(w, Qt::Key_5);
    });
    EXPECT_EQ(FirstDifference(FLyricsAfterEdit, Shifted(before, start, 1)), "");
    // The lines of the first verse pair did not move.
    EXPECT_TRUE(FAfterEdit.contains(QStringLiteral("\rW1@1,1:晨光洒满青青山谷")));
    EXPECT_TRUE(FAfterEdit.contains(QStringLiteral("\rW2@1,1:星星点亮宁静夜空")));
    EXPECT_EQ(FirstDifference(LyricsOnNotes(w->GetSimpleBuffer()), before), "");
}

TEST_F(LyricLockWindowTest, AlwaysLockedLyricsStayOnTheirNotesInsideAVerseLine)
{
    TFormZvk4Main* w = OpenOdeToJoy();
    ASSERT_NE(w, nullptr);
    TFormZvk4Main::SelectLyricLockModeHook = [](TrecZvk4FormInfo_SelectLyricLockMode& AInfo)
    {
        AInfo.Value = llmYes;
        return true;
    };
    Key(w, Qt::Key_F8, Qt::AltModifier);
    ASSERT_EQ(References_Current().LyricLockMode, llmYes);

    const TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
    int lines = 0;
    const int start = VerseStart(model, QStringLiteral("@9,1"), lines);
    ASSERT_GE(start, 0);
    // The fourth note of the line and the one after it, both inside the verse lines.
    int note = start;
    for (int k = 0; k < 3; ++k)
        note = model->Basic_FindNextNote(note + 1);
    ASSERT_GT(note, start);
    ASSERT_TRUE(model->Basic_IsNote(note));
    const std::vector<TLyricOnNote> before = LyricsOnNotes(model);
    ASSERT_EQ(std::count_if(before.begin(), before.end(), [note](const TLyricOnNote& l) { return l.Note == note; }), 2);

    // A note typed right of it.
    ExpectOneUndoStep(w, [&]() {
        w->SetCaretPosFromBasicIndex(note, true);
        Key(w, Qt::Key_6);
    });
    EXPECT_EQ(FirstDifference(FLyricsAfterEdit, Shifted(before, note + 1, 1)), "");
    RenderPage1(FAfterEdit, QStringLiteral("LyricLock_NoteTyped"));
    EXPECT_EQ(FirstDifference(LyricsOnNotes(w->GetSimpleBuffer()), before), "");

    // The note itself deleted: its two lyrics go, every other stays on its note.
    ExpectOneUndoStep(w, [&]() {
        w->SetCaretPosFromBasicIndex(note, false);
        Key(w, Qt::Key_Delete);
    });
    EXPECT_EQ(FirstDifference(FLyricsAfterEdit, Shifted(before, note, -1)), "");
    RenderPage1(FAfterEdit, QStringLiteral("LyricLock_NoteDeleted"));
    EXPECT_EQ(FirstDifference(LyricsOnNotes(w->GetSimpleBuffer()), before), "");
}
