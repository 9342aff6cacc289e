// Every keystroke recompiles the whole text, so half-typed and broken documents are the normal
// case: documents edited at random must build, lay out, draw and answer hit tests without a fault
// (the sanitizers of the test build report any bad access).

#include "tests/tools/render_page.h"

#include "foundation/TrecZvk4PagePos.h"

#include <QDirIterator>

#include <gtest/gtest.h>

#include <random>

namespace
{

// Draws random edits over sample documents and pushes each result through build, drawing and hit
// testing. The samples are read once; each round then edits a copy, builds a buffer and a model
// from it, draws its first pages and asks for symbols at random places. Texts the model rejects
// are skipped, and the closing count keeps the test from passing when too many are. The music font
// is a global that must be set before the first model is built and put back at the end.
QStringList SampleDocuments()
{
    QStringList texts;
    for (const char* root : {SOVERSE_SOURCE_DIR "/resources/demo", SOVERSE_TEST_DATA_DIR})
    {
        QDirIterator it(QString::fromUtf8(root), {QStringLiteral("*.zvkabc")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
        {
            QFile f(it.next());
            // A file that does not open is left out without a message; the size check in the test
            // notices when too few remain.
            if (f.open(QIODevice::ReadOnly))
                texts << ABC_NormalizeLineBreaks(ABC_DecodeFileBytes(f.readAll()));
        }
    }
    return texts;
}

// Pieces a user types or pastes, whole items and section headers among them.
const char* const cPieces[] = {"(", ")", "_", "-", ".", "'", ",", "|", "$", "#", "b", "{(3}", "[1.", ":|", "|:", "0",
                               "1", "5", "7", "\r", " ", "3/4", "6/8", "1=F", "{J=90}", "\"ab\"", "@", "|]", "||", "=",
                               "{", "}", "[", "]", "~", "^", "$(False,0,2.0)", "$(True,1,1.0,True)", "\r.Voice\r",
                               "\r.Attachments\rArc@1,1 = ", "Brace@2,1(-1.5,-1.7) = ZhiKuoHao, Right, 28.0, []\r",
                               "W1@1,1:", "\r.Page\r", "\r.Title\rTitle = x\r", "//", "\t", "X", "8", "9", "&", "%",
                               "\r.Attachments\rBranch@1,1(0.00,-3.00) = False, 4, 4, 0.000, {$}\r",
                               "Branch@2,1(0.00,-3.00) = False, 4, 4, 0.000, { }\r",
                               "Branch@1,2(0.00,-3.00) = False, 4, 4, 0.000, {$ $}\r"};

TEST(RandomEditsTest, EditedDocumentsBuildDrawAndHitTestWithoutFault)
{
    const QStringList texts = SampleDocuments();
    ASSERT_GE(texts.size(), 2);
    // The fixed seed repeats the same edits from run to run, provided the sample files and their
    // order stay the same.
    std::mt19937 rng(20261214u);
    // Gives 0 to n - 1, and 0 when n is 0 or less, so an emptied text does not lead to a modulo by
    // zero.
    auto R = [&](int n) { return n <= 0 ? 0 : int(rng() % unsigned(n)); };

    TZvk4MusicFont font;
    TZvk4MusicFont* const previousFont = gZvk4MusicFont;
    gZvk4MusicFont = &font;
    FontUsage_SetAllToDefault();
    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    IGPGraphics probeGraphics(&probe, 40, 40);
    QImage page(300, 420, QImage::Format_ARGB32_Premultiplied);
    int built = 0;
    for (int n = 0; n < 300; ++n)
    {
        QString s = texts[R(texts.size())];
        // Even rounds make 1 to 6 edits, odd rounds 1 to 40, so both lightly and heavily damaged
        // texts occur.
        for (int e = 1 + R(n % 2 == 0 ? 6 : 40); e > 0; --e)
        {
            const int pos = R(s.size() + 1);
            switch (R(4))
            {
            case 0: s.insert(pos, QString::fromUtf8(cPieces[R(int(std::size(cPieces)))])); break;
            case 1: s.remove(pos, 1 + R(8)); break;
            case 2: s.insert(pos, s.mid(R(s.size()), R(40))); break;
            // A code from 0 to 127, control characters included; about one in ten is shifted into
            // 0x4E00 to 0x4E7F, which are Chinese characters.
            default: s.insert(pos, QChar(char16_t(R(128) + (R(10) == 0 ? 0x4E00 : 0)))); break;
            }
        }
        SCOPED_TRACE(n);
        TZvk4DestGraphicsGuard probeDest(&probeGraphics, true);
        TZvk4ABCBuffer doc(s);
        TZvk4SimpleBuffer model(&doc);
        if (model.BuildFailed())
            continue;
        ++built;
        IGPGraphics g(&page, 40, 40);
        TZvk4DestGraphicsGuard dest(&g, true);
        TrecZvk4DrawOptions options;
        options.SetToDefault();
        for (int p = 0; p < std::min(3, model.GetPagesCount()); ++p)
            model.Draw_AllSymbolsToPage_3(&g, p, options, false, TGPRectF());
        for (int k = 0; k < 10; ++k)
        {
            // The page index may be one past the last page, and positions run from -10 to 219
            // across and -10 to 309 down, so misses are asked for too.
            const auto at = TrecZvk4PagePos::Create(R(model.GetPagesCount() + 1),
                                                    TGPPointF(float(R(230)) - 10.0f, float(R(320)) - 10.0f));
            const int basic = model.PagePosToBasicIndex(at, k % 2 == 0, k % 3 == 0, k % 5 == 0);
            EXPECT_TRUE(basic == -1 || model.Basic_CheckIndex(basic));
            const int note = model.GetBasicIndexFromPagePos_NoteOnly(at);
            EXPECT_TRUE(note == -1 || model.Basic_IsNote(note));
            // The result is dropped: the call only has to return without a fault.
            model.PagePosToCaretPos(at);
        }
    }
    // The global points at the local font, so it must be put back before this function ends.
    gZvk4MusicFont = previousFont;
    // Most edits leave a document that still builds.
    EXPECT_GT(built, 250);
}

} // namespace
