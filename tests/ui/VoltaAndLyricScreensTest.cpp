// The volta, paragraph-mark, single-lyric and free-fermata dialogs on an X screen, each filled
// from a record a musician would meet: its window written as <FormName>.png, and every label,
// button and group title checked to be as wide as its text. The volta's continuation picture is
// written as VoltaContinuePicture.png.

#include "dialogs/TFormMakeRenYiYanChangByTempo.h"
#include "dialogs/TZvk4FormEditFangZi.h"
#include "dialogs/TZvk4FormEditLyric.h"
#include "dialogs/TZvk4FormEditReturn.h"
#include "symbols/TZvk4Symbol.h"
#include "tests/support/AttachmentsDoc.h"
#include "tests/support/DialogScreens.h"
#include "tests/support/LaidOutScore.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{

class VoltaAndLyricScreensTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetForDialogScreens();
        // The lyric's note comes from a laid-out song; it also sets up the music font.
        FScore = std::make_unique<TLaidOutScore>(
            TLaidOutScore::TFromText{},
            TAttachmentsDoc::MakeText(QStringLiteral("5_ 6_ 1 | 2 - |"), {}, QStringLiteral("我们 的"),
                                      QStringLiteral("{1=C,2/4}")),
            96.0f);
    }
    void TearDown() override { FScore.reset(); }

    TZvk4Symbol* FirstNote() const
    {
        TZvk4SimpleBuffer* m = FScore ? FScore->Model() : nullptr;
        for (int i = 0; m && i < m->Basic_GetCount(); ++i)
            if (m->Basic_GetSymbol(i)->IsNote())
                return m->Basic_GetSymbol(i);
        return nullptr;
    }

    std::unique_ptr<TLaidOutScore> FScore;
};

} // namespace

// Run by ShownOnAnXScreen on an X server.
TEST_F(VoltaAndLyricScreensTest, DISABLED_OnScreen)
{
    TZvk4Symbol* note = FirstNote();
    ASSERT_NE(note, nullptr);
    struct TCase
    {
        const char* Form;
        std::function<void()> Open;
    };
    const TCase Cases[] = {
        {"TZvk4FormEditFangZi",
         []
         {
             TrecZvk4FormInfo_EditFangZi info;
             info.EditType = setChange;
             info.InitializeFromABCText(QStringLiteral("1.2.+H0.50"));
             ExecuteEditFangZi(info);
         }},
        {"TZvk4FormEditReturn",
         []
         {
             TrecZvk4FormInfo_EditReturn info;
             info.SetToDefault();
             info.EditType = setChange;
             info.Value.PrivateOptions.IndentValue = 8.0f;
             info.Value.PrivateOptions.bPageBreak = true;
             info.Value.PrivateOptions.bJustifyVert = true;
             ExecuteEditReturn(info);
         }},
        {"TZvk4FormEditLyric",
         [note]
         {
             TrecZvk4FormInfo_EditLyric info;
             info.SetToDefault();
             info.Value.Text = QStringLiteral("(男)我们");
             info.Value.TextCenteredRange = TQXRange(3, 2);
             info.Value.TextUnderlineCountArray = {0, 0, 0, 1, 1};
             ExecuteEditLyric(info, note);
         }},
        {"TFormMakeRenYiYanChangByTempo",
         []
         {
             TrecFormInfo_MakeRenYiYanChangByTempo info;
             info.SetToDefault();
             info.DeltaDuration = 2.0f;
             ExecuteMakeRenYiYanChangByTempo(info);
         }},
    };
    for (const TCase& c : Cases)
        ASSERT_NO_FATAL_FAILURE(LookAtScreen(QString::fromLatin1(c.Form), c.Form, c.Open));
    EXPECT_TRUE(FangZiContinuePicture().save(QDir(ArtifactsDir()).filePath(QStringLiteral("VoltaContinuePicture.png"))));
}

TEST_F(VoltaAndLyricScreensTest, ShownOnAnXScreen)
{
    ExpectPassesOnAnXScreen(QStringLiteral("VoltaAndLyricScreensTest.DISABLED_OnScreen"), 300000);
}
