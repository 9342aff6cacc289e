// Attached texts on every measure: the demo song with a chord name above each measure, and a
// framed bar number and a tempo text at the start of each line, against the song as it is.
// Building and laying out the texted song should cost at most 1.5 times the plain one; page 1
// of both is drawn as the score panel draws it (symbols keep their elements).

#include "bench/BenchAttachments.h"
#include "bench/BenchMain.h"
#include "model/TZvk4SimpleBuffer.h"

#include <benchmark/benchmark.h>


namespace {

// The demo's ".Attachments" section with the texts added after its own items.
QString DemoWithAttachedTexts()
{
    const QString& Demo = BenchDocuments_DemoText();
    if (Demo.isEmpty())
        return QString();
    TZvk4ABCBuffer Doc(Demo);
    TZvk4SimpleBuffer Model(&Doc);
    static const QStringList Chords{QStringLiteral("C"), QStringLiteral("G7"), QStringLiteral("Am"),
                                    QStringLiteral("F")};
    const QString Tail = QStringLiteral(", {}, [U], $FF000000, True, False, DrawOrderNormal");
    QStringList Items;
    for (int m = 0; m < Model.Measure_GetCount(); ++m)
        Items << QStringLiteral("Text@%1,1(0.00,-3.20) = AttachText1, {cnn:%2}").arg(m + 1).arg(Chords[m % 4]) + Tail;
    for (int l = 0; l < Model.Line_GetCount(); ++l)
    {
        const TQXRange Measures = Model.Line_GetMeasureRange(l);
        if (Measures.IsInvalidOrEmpty())
            continue;
        const int m = Measures.StartIndex;
        Items << QStringLiteral("Text@%1,1(-1.50,-2.80) = AttachText1, {bny:%2,1,0.00}").arg(m + 1).arg(m + 1) + Tail;
        Items << QStringLiteral("Text@%1,1(2.50,-4.60) = AttachText1, {J=120}").arg(m + 1) + Tail;
    }
    return BenchAttachments_AddItems(Demo, Items);
}

const QString& TextedDemo()
{
    static const QString Text = DemoWithAttachedTexts();
    return Text;
}

bool IsText(const TZvk4SimpleBuffer& AModel, int AAttach) { return AModel.Attach_IsAttachText(AAttach); }

void BM_BuildAndLayout_Demo(benchmark::State& state)
{
    BenchAttachments_BuildAndLayout(state, BenchDocuments_DemoText(), "attach_texts", IsText);
}
void BM_BuildAndLayout_DemoWithAttachedTexts(benchmark::State& state)
{
    BenchAttachments_BuildAndLayout(state, TextedDemo(), "attach_texts", IsText);
}
void BM_DrawPage1_Demo(benchmark::State& state) { BenchAttachments_DrawPage1(state, BenchDocuments_DemoText()); }
void BM_DrawPage1_DemoWithAttachedTexts(benchmark::State& state) { BenchAttachments_DrawPage1(state, TextedDemo()); }

BENCHMARK(BM_BuildAndLayout_Demo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildAndLayout_DemoWithAttachedTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawPage1_Demo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawPage1_DemoWithAttachedTexts)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, true);
}
