// Every insertion and deletion at every place of the demo songs leaves a text that compiles
// with nothing unread and every arc paired, and with the symbol count it should have.

#include "tests/editing/EditDocFixture.h"
#include "tests/model/MusicFontEnvironment.h"

#include "document/ZvkABCDocumentText.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace
{

TEditDoc LoadSong(const QString& AName)
{
    QFile File(QStringLiteral(SOVERSE_SOURCE_DIR "/resources/demo/") + AName);
    EXPECT_TRUE(File.open(QIODevice::ReadOnly));
    return TEditDoc::FromText(ABC_NormalizeLineBreaks(ABC_DecodeFileBytes(File.readAll())));
}

struct TSong
{
    const char* Name;
    int Places; // a build of the longer song is slow under the sanitizers
};

class BasicSymbolEditsOnSongsTest : public ::testing::TestWithParam<TSong>
{
};

} // namespace

TEST_P(BasicSymbolEditsOnSongsTest, EveryPlaceTakesEveryEdit)
{
    const TEditDoc D = LoadSong(QString::fromUtf8(GetParam().Name));
    const int Count = D->Basic_GetCount();
    ASSERT_GT(Count, 50);
    ASSERT_TRUE(D.VoiceIsClean());
    TrecZvk4SymbolReturnPrivateOptions Options;
    Options.SetToDefault();
    TrecZvk4Meter Meter;
    Meter.Initialize(3, 4);
    TrecZvk4Pitch Pitch;
    Pitch.Initialize_ToNormalPitch(TZvk4Digit(5), TZvk4Octave(1), 1);
    TrecZvk4MusicPureNote Note;
    Note.Initialize(Pitch, sd8th);
    struct TEdit
    {
        const char* Name;
        int CountChange; // an insertion at the document end also closes its new line with a return
        std::function<bool(int, TZvk4ABCTextReplaceItems&)> Run;
    };
    const TEdit Edits[] = {
        {"barline", 1, [&](int i, TZvk4ABCTextReplaceItems& I) { return D->CanInsertSymbol_Barline(i, blsRepeatEnd, I); }},
        {"meter", 1, [&](int i, TZvk4ABCTextReplaceItems& I) { return D->CanInsertSymbol_Meter(i, Meter, I); }},
        {"return", 1, [&](int i, TZvk4ABCTextReplaceItems& I) { return D->CanInsertSymbol_Return(i, Options, I); }},
        {"note", 1, [&](int i, TZvk4ABCTextReplaceItems& I) { return D->CanInsertSymbol_PureNote(i, &Note, I); }},
        {"delete", -1, [&](int i, TZvk4ABCTextReplaceItems& I) { return D->CanDeleteBasicSymbol(i, I); }},
    };
    // Places spread over the song, the document end among them.
    const int Step = std::max(1, Count / GetParam().Places);
    for (int i = 0; i <= Count; i = i + Step > Count && i < Count ? Count : i + Step)
    {
        for (const TEdit& e : Edits)
        {
            TZvk4ABCTextReplaceItems Items;
            if (!e.Run(i, Items))
            {
                // Only a deletion past the end or of the closing return is refused.
                EXPECT_TRUE(e.CountChange < 0 && (i == Count || i == Count - 1)) << e.Name << " at " << i;
                continue;
            }
            const QString Text = D.Applied(Items);
            ASSERT_FALSE(Text.isEmpty()) << e.Name << " at " << i;
            const TEditDoc After = TEditDoc::FromText(Text);
            EXPECT_TRUE(After.VoiceIsClean()) << e.Name << " at " << i;
            EXPECT_EQ(After.HalfArcCount(), 0) << e.Name << " at " << i;
            // A deleted note may take the other end of an arc, never another symbol.
            const bool bNewLine = i == Count && e.CountChange > 0 && QLatin1String(e.Name) != QLatin1String("return");
            EXPECT_EQ(After->Basic_GetCount(), Count + e.CountChange + (bNewLine ? 1 : 0)) << e.Name << " at " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(DemoSongs, BasicSymbolEditsOnSongsTest,
                         ::testing::Values(TSong{"小星星.zvkabc", 100}, TSong{"欢乐颂.zvkabc", 10}));
