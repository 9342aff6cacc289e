// Text symbols made from the quoted texts of a voice.

#include "tests/model/ModelFixture.h"

#include "symbols/ZvkABCSymbolText.h"
#include "model/ZvkABCSymbolFactories.h"
#include "symbols/TZvk4SymbolText.h"

#include <gtest/gtest.h>

namespace {

QString DocWithVoice(const QString& AVoice)
{
    return TZvk4ABCBuffer::CreateNewDoc_FromTitleSectionAndVoiceSectionAndLyricSection(QString(), AVoice, QString());
}

TEST(TextSymbolFactoryTest, TextRecordBecomesATextSymbol)
{
    // The text keeps its inner {J=60}, while the {C:2.00} after the closing quote becomes an
    // AWCoef of 2 and marks it as locked.
    const QString Text = QStringLiteral("\"rit. {J=60}\"{C:2.00} 1");
    TrecZvk4ABCParseInfo_Text Info;
    int End = -1;
    ASSERT_TRUE(ABC_SymbolText_Parse(Text, TQXRange(0, Text.size()), true, End, Info));
    const PZvk4Symbol Symbol = ABC_CreateBasicSymbol(Info);
    ASSERT_TRUE(Symbol);
    const auto* t = dynamic_cast<const TZvk4SymbolText*>(Symbol.get());
    // An ASSERT, because the checks below dereference t.
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(Symbol->IsText());
    EXPECT_EQ(t->Text(), QStringLiteral("rit. {J=60}"));
    EXPECT_TRUE(t->GetControlOptions()->AWCoefIsLocked());
    EXPECT_FLOAT_EQ(Symbol->AWCoef(), 2.0f);

    // An invalid record gives null instead of an empty symbol, so callers must be ready for it.
    TrecZvk4ABCParseInfo_Text Invalid;
    Invalid.SetToInvalid();
    EXPECT_EQ(ABC_SymbolText_CreateSymbol(Invalid), nullptr);
}

TEST(TextSymbolFactoryTest, SymbolsAfterAQuotedTextAreMade)
{
    //                                              0 1        2 3 4         5
    TZvk4ABCBuffer Doc(DocWithVoice(QStringLiteral("1 \"rit.\" 2 | \"Fine\" 3")));
    TZvk4SimpleBuffer Model(&Doc);
    // The test stops here if the build failed, since the indexed reads below need the symbols.
    ASSERT_FALSE(Model.BuildFailed()) << Model.BuildError().toStdString();
    ASSERT_EQ(Model.Basic_GetCount(), 7); // with the closing line break
    // A quoted text takes one index however long it is, so the second note is at 2 and "Fine" at
    // 4.
    const TZvk4SymbolType Want[] = {sbstNote, sbstText, sbstNote, sbstBarline, sbstText, sbstNote, sbstReturn};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(Model.Basic_GetSymbolType(i), Want[i]) << i;
    // static_cast does not check the type; it relies on index 4 being a text, which the loop above
    // has compared.
    EXPECT_EQ(static_cast<const TZvk4SymbolText*>(Model.Basic_GetSymbol(4))->Text(), QStringLiteral("Fine"));
    // The notes after the texts are counted and timed like any other.
    EXPECT_EQ(Model.GetNoteCount(TQXRange::Create2(0, 6)), 3);
}

} // namespace
