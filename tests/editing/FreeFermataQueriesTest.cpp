// The free fermata at the caret: the pair of a visible note with a free fermata squeezed to a
// small coefficient and the hidden note after it, and the tempo and beats a simulation starts from.

#include "model/TZvk4SimpleBuffer.h"
#include "tests/support/LaidOutScore.h"

#include <gtest/gtest.h>

namespace
{

// The note 2 with a free fermata and the coefficient given, a hidden note after it (unless
// bHiddenAfter is false), then 3 4 | 5 6 7 1' |.
QString Doc(const char* ACoef, bool bHiddenAfter = true, bool bFermata = true)
{
    const QString hidden = bHiddenAfter ? QStringLiteral("2-{C:0.990,None}") : QStringLiteral("2-");
    return QStringLiteral("// ZVK-ABC File Ver 1.0\r\r.Title\rKeyAndMeters = {1=C,4/4}\rExpression = {J=80}\r\r"
                          ".Voice\r1 2{C:%1}%2 | 5 6 7 1' |\r\r.Words\r\r.Attachments\r%3\r\r.Page\r")
        .arg(QString::fromLatin1(ACoef), hidden,
             bFermata ? QStringLiteral("Often@@2(0.00,-1.70) = RenYiYanChang, {}") : QString());
}

void PutCaret(TZvk4SimpleBuffer& AModel, int ABasicIndex)
{
    TrecZvk4Selection s;
    s.InitializeToEmpty(ABasicIndex, true);
    AModel.Selection_Set(s);
}

} // namespace

TEST(FreeFermataQueriesTest, TheSimulatedPairIsFoundFromEitherNote)
{
    struct TCase
    {
        const char* Name;
        const char* Coef;
        bool bHiddenAfter;
        bool bFermata;
        int Caret;
        int InitNote; // -1: none
    };
    // Basic indices: 0:1 1:2 2:the hidden (or visible) 2- 3:| ...
    const TCase cases[] = {
        {"at the visible note", "0.010", true, true, 1, 1},
        {"at the hidden note", "0.010", true, true, 2, 1},
        {"the lower bound", "0.001", true, true, 1, 1},
        {"the upper bound", "0.050", true, true, 2, 1},
        {"below the lower bound", "0.0009", true, true, 1, -1},
        {"above the upper bound", "0.051", true, true, 2, -1},
        {"no hidden note after it", "0.010", false, true, 1, -1},
        {"at a visible note after it", "0.010", false, true, 2, -1},
        {"no free fermata", "0.010", true, false, 2, -1},
        {"at the note before", "0.010", true, true, 0, -1},
        {"at a barline", "0.010", true, true, 3, -1},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        TLaidOutScore score(TLaidOutScore::TFromText{}, Doc(c.Coef, c.bHiddenAfter, c.bFermata), 96.0f);
        TZvk4SimpleBuffer* model = score.Model();
        ASSERT_NE(model, nullptr);
        PutCaret(*model, c.Caret);
        int note = 7;
        EXPECT_EQ(model->CaretPosIsRenYiYanChangByAddNote(note), c.InitNote >= 0);
        EXPECT_EQ(note, c.InitNote);
    }
}

TEST(FreeFermataQueriesTest, TempoAndBeatsOfTheNote)
{
    TLaidOutScore score(TLaidOutScore::TFromText{}, Doc("0.010"), 96.0f);
    const TZvk4SimpleBuffer* model = score.Model();
    ASSERT_NE(model, nullptr);
    struct TCase
    {
        int Note;
        float BPM;
        float Duration;
    };
    // The quarter and the hidden half note in the song at 80; a barline and an index past the
    // end know neither.
    const TCase cases[] = {{1, 80.0f, 1.0f}, {2, 80.0f, 2.0f}, {3, -1.0f, -1.0f}, {40, -1.0f, -1.0f}};
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.Note);
        float bpm = 0.0f, duration = 0.0f;
        model->RenYiYanChang_GetBPMAndDuration_FromBasicIndex(c.Note, bpm, duration);
        EXPECT_FLOAT_EQ(bpm, c.BPM);
        EXPECT_FLOAT_EQ(duration, c.Duration);
    }
}
