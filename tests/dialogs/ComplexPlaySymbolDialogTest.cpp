// The play-mark code builder: its codes from field texts without a window, the dialog driven
// offscreen (完成, hand edits, Enter, Esc, the voice page's refusal, presets, the favourite menu,
// the transposition arrows) and its texts.

#include "dialogs/TFormGetComplexPlaySymbolABCText.h"
#include "dialogs/ZvkComplexPlayCodes.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4Meter.h"
#include "foundation/TrecZvk5MakeBufferOptions.h"
#include "foundation/ZvkGMNames.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/TestMusicFont.h"
#include "ui/TQXImageBox.h"
#include "ui/TQXUpDown.h"
#include "ui/TZvk4DialogSeam.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

// GoogleTest finds this by argument-dependent lookup, so it has to stand in QString's namespace,
// the global one, and not in the unnamed one below. It makes a failed comparison print the text as
// UTF-8, which keeps the Chinese captions readable.
inline void PrintTo(const QString& AText, std::ostream* os)
{
    *os << AText.toStdString();
}

namespace
{

// Fixture for three ways of testing the builder: the code functions called directly, the dialog
// run through Run, and a form made without being run. In a driven test the lambda acts on the open
// dialog and has to end by closing it; the return value and the record passed by reference are
// checked afterwards. What the form would tell the user lands in Messages, so a test can also
// prove that nothing was said.
class ComplexPlaySymbolDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DocOptions_Current().SetToDefault();
        ApplicationOptions_Current().SetToDefault();
        TZvk4DialogSeam::ClearAll();
        TQXMyUtilsWindows::MessageHook = [this](const QString& AText) { Messages << AText; };
        FFont.emplace();
    }
    void TearDown() override
    {
        // The hook captures this fixture and must not outlive it.
        TQXMyUtilsWindows::MessageHook = nullptr;
        FFont.reset();
    }

    // Runs the dialog on a record holding AStart; the execute function's result.
    bool Run(TrecFormInfo_GetComplexPlaySymbolABCText& AInfo, const std::function<void(TDialogDriver&)>& AAct)
    {
        // AInfo is captured by reference, so the caller sees what the execute function wrote into
        // it, or that it left it alone.
        return RunDialog([&AInfo] { return ExecuteGetComplexPlaySymbolABCText(AInfo); }, AAct);
    }

    // The pages' controls share one name pattern ending in the page index: Edit(2) gives
    // "ledABCText_2", so a TPage value serves both as tab index and as suffix.
    static QString Edit(int APage) { return QStringLiteral("ledABCText_%1").arg(APage); }
    static QString Finish(int APage) { return QStringLiteral("btnFinish_%1").arg(APage); }
    static QString Update(int APage) { return QStringLiteral("btnUpdate_%1").arg(APage); }

    QStringList Messages;
    std::optional<TTestMusicFont> FFont;
};

// Compared in full, line breaks included; each case that closes with Enter expects it exactly
// once.
const QString cEnterMessage =
    QStringLiteral("您敲了回车键，将会直接退出.\r\n\r\n应当点击“完成”按钮，才会添加播放记号。");

using TPage = TFormGetComplexPlaySymbolABCText::TPage;

} // namespace

// The builders take the raw texts of the fields, so no form is needed and bad input can be given
// directly. The rows show two ways of dealing with it: sometimes only the bad value is replaced,
// sometimes a whole default code is used. A ramp with duration 0 becomes J127/127/4.0 even though
// its end was 30, while a final value "x" merely turns into 127.
TEST_F(ComplexPlaySymbolDialogTest, CodesFromFieldTexts)
{
    // Tempo texts come as delay, start, continue, end, final but are written start, end, continue,
    // delay, final: 0, 120, 4, 60, 120 gives "120,60,4,0,120". With delay and final both 0 the
    // last two are left out, which gives "120,60,4". Equal start and end, as with 72.8, shrink to
    // one number.
    struct TCase
    {
        QString Code, Expected;
    };
    // The seven entries stand for channels 1, 2, 3, 4, 9, 10 and 11 in that order, as the codes Y1
    // to Y11 show.
    const std::array<QString, 7> volumes{QStringLiteral("100"), QStringLiteral("100"), QStringLiteral("100"),
                                         QStringLiteral("100"), QStringLiteral("100"), QStringLiteral("100"),
                                         QStringLiteral("100")};
    // Entries 0 and 6 are out of range, so Y1 and Y11 drop out; entry 3 is no number and Y4 stays
    // at 100.
    std::array<QString, 7> someOut = volumes;
    someOut[0] = QStringLiteral("-1");
    someOut[3] = QStringLiteral("x");
    someOut[6] = QStringLiteral("128");
    // With every channel out, the code keeps its empty braces; a voice code with nothing chosen is
    // an empty text instead.
    std::array<QString, 7> allOut;
    allOut.fill(QStringLiteral("-1"));
    const auto S = [](const char* AText) { return QString::fromUtf8(AText); };
    // The pass index is not always the number written: 0 writes none, 1 to 4 write themselves, 5
    // writes 12 and 6 writes 23. Parts have a mapping of their own, where 0 means no channel
    // number, 5 gives 9, 6 gives 11 and 7 gives 10. Rhythm names are matched strictly: "流行49" and
    // "加花01" both come out as None, while "鼓" in the initial group gives InitNone without a
    // pattern.
    const TCase Cases[] = {
        // Tempo: delay, start, continue, end, final.
        {ComplexPlay_TempoCode(S("0.0"), S("120.0"), S("4.0"), S("60.0"), S("0.0"), 0), S("{cpo:PT=120,60,4}")},
        {ComplexPlay_TempoCode(S("0"), S("72.8"), S("0.1"), S("72.8"), S("0"), 1), S("{cpo:PT1=72.8}")},
        {ComplexPlay_TempoCode(S("0"), S("120.0"), S("4.0"), S("60.0"), S("120.0"), 0), S("{cpo:PT=120,60,4,0,120}")},
        // Continue 0 is invalid: the default ritardando.
        {ComplexPlay_TempoCode(S("0"), S("90"), S("0"), S("45"), S("0"), 6), S("{cpo:PT23=120,60,4}")},
        {ComplexPlay_TempoCode(S("-1"), S("90"), S("2"), S("45"), S("0"), 0), S("{cpo:PT=120,60,4}")},
        // A start that is no number counts as 110.
        {ComplexPlay_TempoCode(S("x"), S("快"), S("2"), S("60"), S("x"), 5), S("{cpo:PT12=110,60,2}")},
        // Transposition: part, semitones, pass.
        {ComplexPlay_TransposeCode(0, S("3"), 2), S("{cpo:PV2={K=3}}")},
        {ComplexPlay_TransposeCode(5, S("-12"), 0), S("{cpo:PV={K9=-12}}")},
        {ComplexPlay_TransposeCode(6, S("x"), 0), S("{cpo:PV={K11=0}}")},
        {ComplexPlay_TransposeCode(7, S("2"), 0), S("{cpo:PV={K10=2}}")},
        // Volumes: -1 and 128 leave their channel out, a non-number counts as 100.
        {ComplexPlay_VolumeCode(volumes, 0), S("{cpo:PV={Y1=100,Y2=100,Y3=100,Y4=100,Y9=100,Y10=100,Y11=100}}")},
        {ComplexPlay_VolumeCode(someOut, 3), S("{cpo:PV3={Y2=100,Y3=100,Y4=100,Y9=100,Y10=100}}")},
        {ComplexPlay_VolumeCode(allOut, 0), S("{cpo:PV={}}")},
        // Voices: rows main, accompaniment, dual, parts 2..4; effect; pass.
        {ComplexPlay_VoiceCode({0, -1, -1, -1, -1, -1}, 1, 1), S("{cpo:PV1={VM=钢琴,E=O0+D0}}")},
        {ComplexPlay_VoiceCode({0, -1, 56, -1, -1, -1}, 2, 0), S("{cpo:PV={VM=钢琴,VD=小号,E=O0+D}}")},
        {ComplexPlay_VoiceCode({-1, 56, -1, 40, -1, 124}, 0, 0), S("{cpo:PV={V2=小提琴,V4=二胡,VA=小号}}")},
        {ComplexPlay_VoiceCode({-1, -1, -1, -1, -1, -1}, 6, 0), S("{cpo:PV={E=OD+D}}")},
        {ComplexPlay_VoiceCode({-1, -1, -1, -1, -1, -1}, 0, 0), QString()},
        {ComplexPlay_VoiceCode({1, -1, -1, -1, -1, -1}, 0, 0),
         S("{cpo:PV={VM=") + GMVoice_GetShortName(1, false) + S("}}")},
        // Volume ramps: start, end, duration, final.
        {ComplexPlay_RampCode(S("127"), S("30"), S("4.0"), S("255"), 0), S("{cpo:PV={E=J127/30/4.0}}")},
        {ComplexPlay_RampCode(S("20"), S("100"), S("2.5"), S("64"), 5), S("{cpo:PV12={E=J20/100/2.5/64}}")},
        {ComplexPlay_RampCode(S("127"), S("30"), S("4.0"), S("x"), 0), S("{cpo:PV={E=J127/30/4.0/127}}")},
        {ComplexPlay_RampCode(S("127"), S("30"), S("0"), S("255"), 0), S("{cpo:PV={E=J127/127/4.0}}")},
        {ComplexPlay_RampCode(S("300"), S("30"), S("4"), S("255"), 0), S("{cpo:PV={E=J127/127/4.0}}")},
        {ComplexPlay_RampCode(S("x"), S("y"), S("z"), S("255"), 0), S("{cpo:PV={E=J127/127/4.0}}")},
        // Rhythms.
        {ComplexPlay_RhythmCode(cprgInitial, S("节拍器1"), 0), S("{cpo:PR=InitDefault,Metronome1}")},
        {ComplexPlay_RhythmCode(cprgInitial, S("无"), 0), S("{cpo:PR=InitDefault,None}")},
        {ComplexPlay_RhythmCode(cprgInitial, S("鼓"), 1), S("{cpo:PR1=InitNone}")},
        {ComplexPlay_RhythmCode(cprgMiddle, S("流行48"), 6), S("{cpo:PR23=NewDefault,Popular48}")},
        {ComplexPlay_RhythmCode(cprgMiddle, S("流行49"), 0), S("{cpo:PR=NewDefault,None}")},
        {ComplexPlay_RhythmCode(cprgMiddle, S("爵士8"), 0), S("{cpo:PR=NewDefault,Jazz8}")},
        {ComplexPlay_RhythmCode(cprgFillIn, S("加花15"), 4), S("{cpo:PR4=FillIn,FillIn15}")},
        {ComplexPlay_RhythmCode(cprgFillIn, S("加花01"), 0), S("{cpo:PR=FillIn,None}")},
        // Expression and controllers.
        {ComplexPlay_ExpressionCode(0, S("127")), S("{cpo:PV={B=127}}")},
        {ComplexPlay_ExpressionCode(7, S("x")), S("{cpo:PV={B10=127}}")},
        {ComplexPlay_ControllerCode(1, S("1"), S("64")), S("{cpo:PV={C1=1/64}}")},
        {ComplexPlay_ControllerCode(0, S("x"), S("y")), S("{cpo:PV={C=1/0}}")},
        {ComplexPlay_ControllerCode(6, S("91"), S("40")), S("{cpo:PV={C11=91/40}}")},
    };
    for (const TCase& c : Cases)
        EXPECT_EQ(c.Code, c.Expected);

    // Preset passes 0..3 pick items 1..4; anything else "任意遍数".
    for (const auto& [pass, index] : {std::pair{0, 1}, {3, 4}, {4, 0}, {-1, 0}})
        EXPECT_EQ(ComplexPlay_PassIndexOfPass(pass), index) << pass;
}

// Runs through the three rhythm lists. Count includes the leading "无", so 65 stands for 64
// patterns and 16 for 15; valid patterns have the indexes 1 to Count - 1.
TEST_F(ComplexPlaySymbolDialogTest, EveryRhythmItemNamesItsPatternAndTestsOneMeasure)
{
    struct TGroup
    {
        TComplexPlayRhythmGroup Group;
        int Count;
        QString Last, LastName;
    };
    for (const TGroup& g : {TGroup{cprgInitial, 65, QStringLiteral("流行48"), QStringLiteral("Popular48")},
                            TGroup{cprgMiddle, 65, QStringLiteral("流行48"), QStringLiteral("Popular48")},
                            TGroup{cprgFillIn, 16, QStringLiteral("加花15"), QStringLiteral("FillIn15")}})
    {
        const QStringList items = ComplexPlay_RhythmItems(g.Group);
        ASSERT_EQ(items.size(), g.Count);
        EXPECT_EQ(items.first(), QStringLiteral("无"));
        EXPECT_EQ(items.last(), g.Last);
        EXPECT_EQ(ComplexPlay_RhythmName(items.last()), g.LastName);
        // Index 0 and the index one past the end both give an empty measure, which is how a caller
        // sees that there is nothing to play.
        EXPECT_TRUE(ComplexPlay_RhythmTestItems(g.Group, 0).IsEmpty());
        EXPECT_TRUE(ComplexPlay_RhythmTestItems(g.Group, g.Count).IsEmpty());
        for (int i = 1; i < items.size(); ++i)
        {
            SCOPED_TRACE(items[i].toStdString());
            EXPECT_FALSE(ComplexPlay_RhythmName(items[i]).isEmpty());
            // Times are in quarter notes, so 4.0 is the length of a 4/4 measure; the limit itself
            // is allowed.
            const TrecMidiDataBufferItems measure = ComplexPlay_RhythmTestItems(g.Group, i);
            ASSERT_FALSE(measure.IsEmpty());
            // Within the one measure the loop repeats.
            for (const TrecMidiDataBufferItem& item : measure.Value)
                EXPECT_LE(item.AtTime_4th, 4.0f);
        }
    }
    EXPECT_EQ(ComplexPlay_RhythmName(QStringLiteral("节拍器8")), QStringLiteral("Metronome8"));
    EXPECT_EQ(ComplexPlay_RhythmName(QStringLiteral("爵士1")), QStringLiteral("Jazz1"));
    // The metronome's items are the engine's own for that type; the jazz kit starts on the bass drum.
    TrecZvk5MakeBufferOptions_MetronomeData metronome;
    // Type 2 belongs to list index 3: the types count from 0, while index 0 of the list is taken
    // by "无". Only the number of items is compared, not their contents.
    metronome.SetToSimpleMetronomeType(2);
    EXPECT_EQ(ComplexPlay_RhythmTestItems(cprgMiddle, 3).Value.size(),
              metronome.GetMidiBufferItems(TrecZvk4Meter::Create(4, 4), 4.0f, 100).Value.size());
    EXPECT_TRUE(ComplexPlay_RhythmTestItems(cprgInitial, 9).Value.first().Notes.contains(35));
}

// Each row opens a fresh dialog, turns to its page, optionally changes something and clicks that
// page's finish button. Finish has two sources: with an empty code edit it builds the code from
// the fields, otherwise it returns the edit's text as it stands.
TEST_F(ComplexPlaySymbolDialogTest, FinishReturnsTheBuiltOrTheTypedCode)
{
    struct TCase
    {
        int Page;
        // May be empty, for pages finished with their initial field values; the loop tests it
        // before the call.
        std::function<void(TDialogDriver&)> Set;
        QString Expected;
    };
    const TCase Cases[] = {
        {TPage::pgTempo, {}, QStringLiteral("{cpo:PT=120,60,4}")},
        {TPage::pgRamp, {}, QStringLiteral("{cpo:PV={E=J127/30/4.0}}")},
        {TPage::pgVolume, {}, QStringLiteral("{cpo:PV={Y1=100,Y2=100,Y3=100,Y4=100,Y9=100,Y10=100,Y11=100}}")},
        {TPage::pgTranspose, [](TDialogDriver& d) { d.SetText(QStringLiteral("ledTranspose"), QStringLiteral("-5")); },
         QStringLiteral("{cpo:PV={K=-5}}")},
        // The others page builds the group last updated, the expression first.
        {TPage::pgOthers, {}, QStringLiteral("{cpo:PV={B=127}}")},
        {TPage::pgOthers,
         [](TDialogDriver& d) {
             // Updating the controller makes it the group that Finish builds from then on;
             // otherwise this row would give the expression code of the one above.
             d.Click(QStringLiteral("btnUpdateController"));
             // Emptied so that Finish has to build again; with the text left in place the row
             // would only show that it is handed back.
             d.SetText(Edit(TPage::pgOthers), QString());
         },
         QStringLiteral("{cpo:PV={C1=1/64}}")},
        {TPage::pgRhythm,
         [](TDialogDriver& d) {
             // Index 3 of the fill-in list and pass index 2 give "FillIn3" and "PR2".
             d.SetIndex(QStringLiteral("cbbRhythm2"), 3);
             d.SetIndex(QStringLiteral("cbbPass_Rhythm"), 2);
             d.Click(QStringLiteral("btnUpdateRhythm2"));
             d.SetText(Edit(TPage::pgRhythm), QString());
         },
         QStringLiteral("{cpo:PR2=FillIn,FillIn3}")},
        // Typed by hand, returned as typed even when it is no valid code.
        {TPage::pgTempo,
         [](TDialogDriver& d) {
             d.Click(Update(TPage::pgTempo));
             d.SetText(Edit(TPage::pgTempo), QStringLiteral("{cpo:PT=abc"));
         },
         QStringLiteral("{cpo:PT=abc")},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Expected.toStdString());
        TrecFormInfo_GetComplexPlaySymbolABCText info;
        EXPECT_TRUE(Run(info, [&c](TDialogDriver& d) {
            EXPECT_EQ(d.Caption(), QStringLiteral("添加播放记号"));
            EXPECT_EQ(d.Index(QStringLiteral("PageControl")), 0);
            d.SetIndex(QStringLiteral("PageControl"), c.Page);
            if (c.Set)
                c.Set(d);
            d.Click(Finish(c.Page));
        }));
        EXPECT_EQ(info.ABCText, c.Expected);
    }
    // Not even the unfinished hand-typed code brought up a message.
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(ComplexPlaySymbolDialogTest, UpdateShowsTheCodeAndDrawsItAndPresetsFillTheFields)
{
    TrecFormInfo_GetComplexPlaySymbolABCText info;
    EXPECT_TRUE(Run(info, [](TDialogDriver& d) {
        auto* form = d.Form<TFormGetComplexPlaySymbolABCText>();
        ASSERT_TRUE(form);
        const QImage blank = form->imgPreview->Picture();
        d.Click(QStringLiteral("btnTempoPreset3"));
        EXPECT_EQ(d.Text(Edit(TPage::pgTempo)), QStringLiteral("{cpo:PT=120,60,4,0,120}"));
        EXPECT_EQ(d.Text(QStringLiteral("ledTempoFinal")), QStringLiteral("120.0"));
        EXPECT_NE(form->imgPreview->Picture(), blank);
        // Preset 2 also moves the pass list to index 2, which is where the 2 in "PT2" comes from.
        d.Click(QStringLiteral("btnTempoPreset2"));
        EXPECT_EQ(d.Text(Edit(TPage::pgTempo)), QStringLiteral("{cpo:PT2=85.2}"));
        EXPECT_EQ(d.Index(QStringLiteral("cbbPass_Tempo")), 2);
        d.Click(QStringLiteral("btnTransposePreset1"));
        EXPECT_EQ(d.Text(Edit(TPage::pgTranspose)), QStringLiteral("{cpo:PV2={K=3}}"));
        d.Click(QStringLiteral("btnTransposePreset2"));
        EXPECT_EQ(d.Text(Edit(TPage::pgTranspose)), QStringLiteral("{cpo:PV3={K=0}}"));
        // Info holds the code built last, whichever page it came from: the transposition has
        // replaced the tempo.
        EXPECT_EQ(form->Info().ABCText, QStringLiteral("{cpo:PV3={K=0}}"));

        // The arrows step whole semitones within -24 .. 24.
        auto* arrows = d.Find<TQXUpDown>(QStringLiteral("udTranspose"));
        ASSERT_TRUE(arrows);
        // The ends hold: 24 stays 24 going up and -24 stays going down. A fraction is not carried
        // along, so 2.6 stepped down gives 2 and not 1.6.
        for (const auto& [from, bDown, to] :
             {std::tuple{"5", false, "6"}, {"24", false, "24"}, {"-24", true, "-24"}, {"2.6", true, "2"}})
        {
            d.SetText(QStringLiteral("ledTranspose"), QString::fromLatin1(from));
            arrows->Step(bDown);
            EXPECT_EQ(d.Text(QStringLiteral("ledTranspose")), QString::fromLatin1(to)) << from;
        }
        // Finish takes what the edit shows.
        d.Click(Finish(TPage::pgTranspose));
    }));
    // The last step left 2 in the transposition field, yet the code still says 0: the arrows
    // change the field only, and without a click on Update the edit keeps the preset's code.
    EXPECT_EQ(info.ABCText, QStringLiteral("{cpo:PV3={K=0}}"));
}

TEST_F(ComplexPlaySymbolDialogTest, TheVoicePageUpdatesOnEveryClickAndRefusesWithoutAVoice)
{
    TrecFormInfo_GetComplexPlaySymbolABCText info;
    EXPECT_TRUE(Run(info, [this](TDialogDriver& d) {
        d.SetIndex(QStringLiteral("PageControl"), TPage::pgVoice);
        // Nothing ticked: the rows' controls and the effect list are off.
        for (int row = 0; row < 6; ++row)
        {
            // Rows 0 to 5 are main melody, accompaniment, dual voice and parts 2 to 4, in the
            // order ComplexPlay_VoiceCode takes them.
            EXPECT_FALSE(d.IsEnabled(QStringLiteral("cbbVoice%1").arg(row)));
            EXPECT_FALSE(d.IsEnabled(QStringLiteral("btnTestVoice%1").arg(row)));
            EXPECT_FALSE(d.IsEnabled(QStringLiteral("sbtnFavoriteVoice%1").arg(row)));
        }
        EXPECT_FALSE(d.IsEnabled(QStringLiteral("cbbEffect")));
        d.Click(Update(TPage::pgVoice));
        d.Click(Finish(TPage::pgVoice));
        EXPECT_TRUE(d.IsOpen());
        // One message from Update and one from Finish, and Finish leaves the dialog open. The list
        // is emptied next so that the check at the end of the test covers everything after this
        // point.
        EXPECT_EQ(Messages, QStringList(2, QStringLiteral("未勾选任何声部！")));
        Messages.clear();

        d.Click(QStringLiteral("btnVoicePreset1"));
        EXPECT_EQ(d.Text(Edit(TPage::pgVoice)), QStringLiteral("{cpo:PV1={VM=钢琴,E=O0+D0}}"));
        EXPECT_TRUE(d.IsEnabled(QStringLiteral("cbbVoice0")));
        EXPECT_TRUE(d.IsEnabled(QStringLiteral("cbbEffect")));
        EXPECT_FALSE(d.IsEnabled(QStringLiteral("cbbVoice2")));
        d.Click(QStringLiteral("btnVoicePreset3"));
        EXPECT_EQ(d.Text(Edit(TPage::pgVoice)), QStringLiteral("{cpo:PV={VM=钢琴,VD=小号,E=O0+D}}"));
        EXPECT_TRUE(d.IsEnabled(QStringLiteral("btnTestVoice2")));
        // Presets set the voice rows afresh instead of adding to them: this one unticks row 2,
        // which preset 3 had ticked.
        d.Click(QStringLiteral("btnVoicePreset2"));
        EXPECT_EQ(d.Text(Edit(TPage::pgVoice)), QStringLiteral("{cpo:PV2={VM=小号,E=O0+D0}}"));
        EXPECT_FALSE(d.IsEnabled(QStringLiteral("cbbVoice2")));

        // A box, a list, the effect and the pass each rebuild the code.
        d.SetChecked(QStringLiteral("cbVoice3"), true);
        // Row 3 writes V2, and its list still stands at program 0, hence 钢琴. Update is not clicked
        // here or for the three lists that follow.
        EXPECT_EQ(d.Text(Edit(TPage::pgVoice)), QStringLiteral("{cpo:PV2={VM=小号,V2=钢琴,E=O0+D0}}"));
        d.SetIndex(QStringLiteral("cbbVoice3"), 40);
        d.SetIndex(QStringLiteral("cbbEffect"), 3);
        d.SetIndex(QStringLiteral("cbbPass_Voice"), 0);
        EXPECT_EQ(d.Text(Edit(TPage::pgVoice)), QStringLiteral("{cpo:PV={VM=小号,V2=小提琴,E=OU+D0}}"));

        // The favourite menu of a row sets that row's program.
        d.Click(QStringLiteral("sbtnFavoriteVoice3"));
        // One menu serves the rows; the button clicked before it decides which row the choice goes
        // to.
        auto* menu = d.Find<QMenu>(QStringLiteral("FPopupmenu_FavoriteVoices"));
        ASSERT_TRUE(menu);
        QAction* erhu = nullptr;
        for (QAction* a : menu->actions())
            if (a->text() == QStringLiteral("二胡"))
                erhu = a;
        ASSERT_TRUE(erhu);
        erhu->trigger();
        // trigger() runs the action without closing the popup, so it is hidden by hand before the
        // clicks that follow.
        menu->hide();
        EXPECT_EQ(d.Index(QStringLiteral("cbbVoice3")), 124);
        EXPECT_EQ(d.Index(QStringLiteral("cbbVoice0")), 56);
        EXPECT_EQ(d.Text(Edit(TPage::pgVoice)), QStringLiteral("{cpo:PV={VM=小号,V2=二胡,E=OU+D0}}"));
        // Without an engine the test button sounds nothing and does no harm.
        QTest::mousePress(d.Find<QPushButton>(QStringLiteral("btnTestVoice3")), Qt::LeftButton);
        QTest::mouseRelease(d.Find<QPushButton>(QStringLiteral("btnTestVoice3")), Qt::LeftButton);
        d.Click(Finish(TPage::pgVoice));
    }));
    EXPECT_EQ(info.ABCText, QStringLiteral("{cpo:PV={VM=小号,V2=二胡,E=OU+D0}}"));
    EXPECT_TRUE(Messages.isEmpty());
}

// Enter and Esc differ in what becomes of the form's current code. Enter warns, then attaches it
// if there is one and returns true; Esc drops it silently, so the record still reads "{cpo:PT=90}"
// although a ramp code was built.
TEST_F(ComplexPlaySymbolDialogTest, EnterKeepsTheCodeLastBuiltEscKeepsTheRecord)
{
    struct TCase
    {
        const char* Name;
        QString Start;
        bool bBuild, bEnter;
        bool bResult;
        QString After;
        QStringList Said;
    };
    const TCase Cases[] = {
        {"enter after update", QString(), true, true, true, QStringLiteral("{cpo:PV={E=J127/30/4.0}}"), {cEnterMessage}},
        // Nothing built: nothing to attach, the record stays.
        {"enter at once", QString(), false, true, false, QString(), {cEnterMessage}},
        // The record's text is what the form starts with, though no control shows it.
        {"enter on a given code", QStringLiteral("{cpo:PT=90}"), false, true, true, QStringLiteral("{cpo:PT=90}"),
         {cEnterMessage}},
        {"esc after update", QStringLiteral("{cpo:PT=90}"), true, false, false, QStringLiteral("{cpo:PT=90}"), {}},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        Messages.clear();
        TrecFormInfo_GetComplexPlaySymbolABCText info{c.Start};
        EXPECT_EQ(Run(info,
                      [&c](TDialogDriver& d) {
                          d.SetIndex(QStringLiteral("PageControl"), TPage::pgRamp);
                          if (c.bBuild)
                              d.Click(Update(TPage::pgRamp));
                          // From inside the code edit, as a user types there.
                          d.Find<QLineEdit>(Edit(TPage::pgRamp))->setFocus();
                          if (c.bEnter)
                              d.PressEnter();
                          else
                              d.PressEsc();
                      }),
                  c.bResult);
        EXPECT_EQ(info.ABCText, c.After);
        EXPECT_EQ(Messages, c.Said);
    }
}

TEST_F(ComplexPlaySymbolDialogTest, TheSeamAnswersForTheDialog)
{
    // The answer is filed under the form's class name; the execute function then delivers the
    // stored record and the stored result with no window opened.
    TZvk4DialogSeam::SetAnswer(QStringLiteral("TFormGetComplexPlaySymbolABCText"),
                               TrecFormInfo_GetComplexPlaySymbolABCText{QStringLiteral("{cpo:PT=100}")}, true);
    TrecFormInfo_GetComplexPlaySymbolABCText info;
    EXPECT_TRUE(RunWithoutDialog([&info] { return ExecuteGetComplexPlaySymbolABCText(info); }));
    EXPECT_EQ(info.ABCText, QStringLiteral("{cpo:PT=100}"));
    TZvk4DialogSeam::ClearAll();
}

TEST_F(ComplexPlaySymbolDialogTest, TextsAreThoseOfThePlayMarkBuilder)
{
    TFormGetComplexPlaySymbolABCText form;
    QStringList pages;
    for (int i = 0; i < form.PageControl->count(); ++i)
        pages << form.PageControl->tabText(i);
    EXPECT_EQ(pages, QStringList({QStringLiteral("速度"), QStringLiteral("移调"), QStringLiteral("音量"),
                                  QStringLiteral("音色"), QStringLiteral("音效"), QStringLiteral("节奏"),
                                  QStringLiteral("其他"), QStringLiteral("帮助")}));
    // Seven entries for the pass indexes 0 to 6; the last is the one that writes 23 in a code.
    EXPECT_EQ(form.cbbPass_Voice->count(), 7);
    EXPECT_EQ(form.cbbPass_Voice->itemText(6), QStringLiteral("第2遍和第3遍"));
    EXPECT_EQ(form.cbbPart_Transpose->itemText(7), QStringLiteral("打击乐"));
    // These defaults show in the codes: C1 for the controller, plain B for the expression.
    EXPECT_EQ(form.cbbPart_Controller->currentText(), QStringLiteral("第1声部"));
    EXPECT_EQ(form.cbbPart_Expression->currentText(), QStringLiteral("所有声部"));
    // One entry for each General MIDI program, so the list index is the program number.
    EXPECT_EQ(form.cbbVoices[0]->count(), 128);
    EXPECT_EQ(form.cbbVoices[0]->itemText(56), GMVoice_GetShortName(56, true));
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("lblMainMelodyNote"))->text(),
              QStringLiteral("这里的“主旋律”，\n其实包含了所有声部，\n但也允许后续修改."));
    EXPECT_EQ(form.ledVolumes[5]->toolTip(), QStringLiteral("范围从0到127（-1代表无效）。通道10"));
    EXPECT_EQ(form.ledRampFinal->toolTip(), QStringLiteral("范围0到127  （255代表无效）"));

    // The favourite menu: 23 voices with a separator after "电子".
    QStringList favourites;
    // A separator is written as "-" to make its place visible in the joined line.
    for (QAction* a : form.FPopupmenu_FavoriteVoices->actions())
        favourites << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(favourites.join(QLatin1Char(' ')),
              QStringLiteral("钢琴 吉他 小提琴 弦乐 手风琴 萨克斯 长笛 双簧管 小号 合唱(啊) 电子 - 钢琴2 萨克斯2 电钢3 铜管3 "
                             "电子2 电子3 电钢弦乐 二胡 笛子 古筝 葫芦丝 DoReMi唱谱"));

    // The help memo, line for line.
    EXPECT_EQ(form.memHelp->toPlainText().split(QLatin1Char('\n')),
              QStringList({QStringLiteral("(1) 速度显示成PT，节奏显示成PR，音色等显示成PV。后续数字代表遍数。"), QString(),
                           QStringLiteral("(2) 这里的声部仅仅列出了4个。其实可以支持到13个声部。类推即可。"), QString(),
                           QStringLiteral("(3) 更新ABC代码之后，还可以继续自行修改，最后按“确定”按钮。"), QString(),
                           QStringLiteral("(4) 除了变速记号可以添加到小节线，其他符号都只能添加到音符，否则将会失效。"),
                           QString(), QStringLiteral("(5) 初始节奏，必须添加到(关联到)第一个音符上面！"), QString(),
                           QStringLiteral("(6) 必须给第一个音符添加了初始节奏之后，后续的中间节奏和加花节奏才能起作用！"),
                           QString(), QStringLiteral("(7) 多声部谱，必须添加到第1声部才有效！")}));
    EXPECT_TRUE(form.memHelp->isReadOnly());

    // The rhythm explanation and the controller list as messages.
    form.findChild<QPushButton*>(QStringLiteral("btnRhythmExplanation"))->click();
    form.findChild<QPushButton*>(QStringLiteral("btnControllerList"))->click();
    ASSERT_EQ(Messages.size(), 2);
    const QStringList explanation = Messages[0].split(QStringLiteral("\r\n"));
    ASSERT_EQ(explanation.size(), 20);
    EXPECT_EQ(explanation[0], QStringLiteral("这里的节奏，指的是各种节拍器或者架子鼓。有几十种类型可选。"));
    EXPECT_EQ(explanation[1], QString());
    EXPECT_EQ(explanation[4], QStringLiteral("“加花节奏”是临时的，只能管一个小节，之后恢复正常节奏。"));
    EXPECT_EQ(explanation[9], QStringLiteral("    第2次，在第3小节，添加类型是“节拍器1”的中间节奏。"));
    EXPECT_EQ(explanation[14], QStringLiteral("    第2次，在倒数第4小节，添加类型是“无”的中间节奏。"));
    EXPECT_EQ(explanation[19], QStringLiteral("    第2次，在第9小节，添加类型是“加花1”的加花节奏。"));

    const QStringList controllers = Messages[1].split(QStringLiteral("\r\n"));
    QList<int> numbers;
    for (const QString& line : controllers)
    {
        ASSERT_TRUE(line.startsWith(QLatin1Char('#'))) << line.toStdString();
        // For "#7 主音量(粗调)" the space is at 2, so mid(1, 1) gives 7; the next check demands a name
        // after the space.
        numbers << line.mid(1, line.indexOf(QLatin1Char(' ')) - 1).toInt();
        EXPECT_GT(line.size(), line.indexOf(QLatin1Char(' ')) + 1) << line.toStdString();
    }
    // Order and gaps both count: 3, 9, 35 and 41, for instance, must not appear.
    EXPECT_EQ(numbers, QList<int>({0,  1,  2,  4,  5,  6,  7,  8,  10, 11, 32, 33, 34, 36, 37, 38, 39, 40,
                                   42, 43, 44, 45, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 84, 91, 92,
                                   93, 95, 96, 97, 98, 99, 100, 101, 120, 121, 122, 123, 124, 125, 126, 127}));
    for (const QString& line : {QStringLiteral("#7 主音量(粗调)"), QStringLiteral("#11 表情(粗调)"),
                                QStringLiteral("#64 延音踏板(On/Off)"), QStringLiteral("#91 混响深度")})
        EXPECT_TRUE(controllers.contains(line)) << line.toStdString();
}
