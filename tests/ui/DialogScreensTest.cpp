// The dialogs on an X screen: each opened through its execute function, its window written as
// <FormName>.png beside the other screen pictures (<FormName>_Default.png when the dialog's own
// suite writes <FormName>.png), and every label, button and group title checked to be as wide as
// its text. The check itself is tried on a small form first.

#include "dialogs/TFormAddBeatDrawing.h"
#include "dialogs/TFormAddDoReMi.h"
#include "dialogs/TFormAddLineNumber.h"
#include "dialogs/TFormAddMelodyLines.h"
#include "dialogs/TFormAddOrRemoveAccidental.h"
#include "dialogs/TFormEditDrumCharVoice.h"
#include "dialogs/TFormExtractParts.h"
#include "dialogs/TFormParagraphesToSystems.h"
#include "dialogs/TFormGetComplexPlaySymbolABCText.h"
#include "dialogs/TFormNetShare.h"
#include "dialogs/TFormQueryWhenOtherZVKRunning.h"
#include "dialogs/TFormSelectPercussVoice.h"
#include "dialogs/TFormSelectVoice.h"
#include "dialogs/TFormSetupMakeBufferOptionsBeforeExportMidi.h"
#include "dialogs/TFormSetupOptionsForMidiExportText.h"
#include "dialogs/TFormSetupViewScale.h"
#include "dialogs/TFormZvk4GetABCTextOfAttachExtend.h"
#include "dialogs/TFormZvk4GetABCTextOfAttachText.h"
#include "dialogs/TFormZvk4SetUnderlineGroup.h"
#include "dialogs/TFormZvk5SinglePartReformat.h"
#include "dialogs/TFormZvk5StaffToJP.h"
#include "dialogs/TFormZvkMultiPartReformat.h"
#include "dialogs/TZvk4FormAddBarNumber.h"
#include "dialogs/TZvk4FormChangeNoteToDrum.h"
#include "dialogs/TZvk4FormDocInfo.h"
#include "dialogs/TZvk4FormEditAccompMarker.h"
#include "dialogs/TZvk4FormEditApplicationOptions.h"
#include "dialogs/TZvk4FormEditAttachExtend.h"
#include "dialogs/TZvk4FormEditAttachText.h"
#include "dialogs/TZvk4FormEditBarline.h"
#include "dialogs/TZvk4FormEditMeter.h"
#include "dialogs/TZvk4FormEditNote.h"
#include "dialogs/TFormSelectGDIPlusFont.h"
#include "dialogs/TZvk4FormEditNoteFonts.h"
#include "dialogs/TZvk4FormEditOptions_Accomp.h"
#include "dialogs/TZvk4FormEditOptions_Chord.h"
#include "dialogs/TZvk4FormEditOptions_FitFactor.h"
#include "dialogs/TZvk4FormEditText.h"
#include "dialogs/TZvk4FormEditTextFonts.h"
#include "dialogs/TZvk4FormEditTitleBlock.h"
#include "dialogs/TZvk4FormNewFile.h"
#include "dialogs/TZvk4FormQuerySave.h"
#include "dialogs/TZvk4FormSelectFormatAndResForExportImage.h"
#include "dialogs/TZvk4FormSelectPitches.h"
#include "dialogs/TZvk4FormSetupPaper.h"
#include "dialogs/TZvk4FormSetupRewriteAccidentalAttr.h"
#include "dialogs/TZvk4FormShowFineTimerResults.h"
#include "dialogs/TZvk4FormTranspose.h"
#include "dialogs/TZvk4FormViewAutoSaveFiles.h"
#include "dialogs/TZvk4FormZoomDuration.h"
#include "dialogs/TZvk5FormEditLinesAndCurves.h"
#include "dialogs/TZvk5FormPlayOptions.h"
#include "dialogs/TZvk5FormQueryWhenDraggingAttachmentsTooFar.h"
#include "dialogs/TZvk5FormSelectLyricLockMode.h"
#include "dialogs/TZvk5FormSetupMetronomeVoice.h"
#include "dialogs/TZvk4FormEditOptions_Arc.h"
#include "dialogs/TZvk4FormEditOptions_DrumPitchChar.h"
#include "dialogs/TZvk4FormEditOptions_Lyric.h"
#include "dialogs/TZvk5FormEditOptions_SpecialMeter.h"
#include "dialogs/TZvk5FormSaveAsTemplate.h"
#include "dialogs/TZvk5FormSelectTemplate.h"
#include "foundation/ZvkOptionsRoutines.h"
#include "dialogs/TZvk4FormEditOptions_HorzSpacing.h"
#include "dialogs/TZvk4FormEditOptions_VertSpacing.h"
#include "dialogs/TFormLineMiddleMultiParts.h"
#include "dialogs/TFormReformatSystemLines.h"
#include "dialogs/TFormZvk5SetupGroupedBraces.h"
#include "dialogs/TFormEditEmfOptions.h"
#include "dialogs/TFormSelectColor.h"
#include "dialogs/TFormSetColorForHighlightedMode.h"
#include "dialogs/TFormZvk5EditPageNumber.h"
#include "dialogs/TFormZvk6EditAnyImage.h"
#include "dialogs/TFormZvk6EditBackImage.h"
#include "dialogs/TFormZvk6EditSignMarker.h"
#include "dialogs/TFormZvk6EditWaterMarker.h"
#include "layout/ZvkPageDecorations.h"
#include "tests/support/FakeDialogHost.h"
#include "ui/TQXLabeledEdit.h"
#include "foundation/TQXFineTimer.h"
#include "foundation/ZvkProgramFolders.h"
#include "tests/support/DialogScreens.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace
{

// A record as a caller fills it before asking: its defaults where it has them.
template <class TInfo> TInfo DefaultRecord()
{
    // The braces matter for a record that has no SetToDefault and no initializers of its own: its
    // numbers and flags start at zero instead of holding whatever was on the stack.
    TInfo info{};
    // Decided at compile time for each record type. A type without SetToDefault still compiles,
    // because the call below is then discarded, and it keeps the values the braces gave it.
    if constexpr (requires { info.SetToDefault(); })
        info.SetToDefault();
    return info;
}

// One row of the table in DISABLED_OnScreen. Open has to make the whole call, record included,
// since the loop passes it on without arguments and looks at no result of the execute function.
struct TDialogCase
{
    // Serves three times: as the trace text of a failure, as the class name the opened window is
    // expected to report, and as the stem of the picture's file name. It must therefore match the
    // dialog's class name letter for letter.
    const char* Form;
    std::function<void()> Open;
};

// A record of its defaults handed to AExecute, answered by the dialog.
template <class TInfo, class TExecute> std::function<void()> WithDefaults(TExecute AExecute)
{
    // AExecute is captured by value because the returned function is kept in the table and called
    // long after WithDefaults has returned. The record is made inside the lambda, so it is built
    // when the dialog is opened, not when the table is, and it is dropped afterwards. TInfo has to
    // be named at the call, as nothing in the arguments lets it be deduced.
    return [AExecute] {
        TInfo info = DefaultRecord<TInfo>();
        // Passed as a named variable, so that the callers' lambdas, which take auto&, can bind to
        // it and hand a changeable record to the execute function.
        AExecute(info);
    };
}

// The statistics of a small song.
void ShowDocInfoOfASong()
{
    TrecZvk4FormInfo_DocInfo info;
    // The 32 figures are matched by position alone, so a change in the order of TZvk4DocInfo's
    // values can move them to other places without a compile error. The tenth, 511, is the sum of
    // the three before it: 412 + 96 + 3.
    info.Value = TZvk4DocInfo{2, 9, 32, 2, 4, 16, 412, 96, 3, 511, 256, 40, 6, 2, 1, 9,
                              64, 12, 8, 2, 10, 2, 1, 3, 2, 1, 0, 1, 0, 1, 1, 1};
    ExecuteDocInfo(info);
}

// The autosave list over three copies of different ages, the newest chosen.
void ShowAutoSaveFiles()
{
    // Deleted with its contents when the function returns. It is declared first so that it
    // outlives the files written into it and the dialog that lists them.
    QTemporaryDir dir;
    // Has to come before ForceAutoSaveFolder and the file names made below, so that they are
    // worked out with the temporary folder in force and not with the one set before.
    SetProgramFolder(dir.path());
    ForceAutoSaveFolder();
    // Read once, so that the three ages are counted back from the same instant.
    const QDateTime now = QDateTime::currentDateTime();
    // Ages in seconds: 300 is five minutes, 7200 two hours, and 3 * 86400 = 259200 three days. The
    // newest comes first.
    const std::pair<const char*, int> copies[] = {{"小星星", 300}, {"欢乐颂", 7200}, {"Song", 3 * 86400}};
    int number = 1;
    for (const auto& [name, age] : copies)
    {
        // The name takes the number before it is raised, the size below takes it after. The copies
        // are thus numbered 1, 2 and 3 but hold 2400, 3600 and 4800 bytes, which gives each row of
        // the list a different size.
        QFile f(AutoSaveFileName_Make(QString::fromUtf8(name), number++));
        if (f.open(QIODevice::WriteOnly))
        {
            f.write(QByteArray(1200 * number, 'x'));
            // The bytes must reach the file before its time is set. Left in the buffer they would
            // be written on closing, and that late write would move the modification time back to
            // the present.
            f.flush();
            // Needs the file still open, which is why it stands inside the block and before f goes
            // out of scope.
            f.setFileTime(now.addSecs(-age), QFileDevice::FileModificationTime);
        }
    }
    TrecZvk5FormInfo_ViewAutoSaveFiles info;
    ExecuteViewAutoSaveFiles(info, nullptr);
    // The setting outlives this function while dir does not. Without the reset, the cases opened
    // later would run with a program folder that has been deleted.
    SetProgramFolder(QString());
}

// A template dialog over a folder of four templates, one with a long name.
void ShowTemplateDialog(const std::function<void()>& AExecute)
{
    // Must live until AExecute has returned, because the dialog is opened over the files in it.
    QTemporaryDir dir;
    SetProgramFolder(dir.path());
    // The temporary folder starts out empty and QFile does not create missing folders, so the
    // template folder is made first, along with any parents it lacks. Without it each open below
    // would fail and the dialog would have no templates to show.
    QDir().mkpath(GetTemplateFolder());
    for (const char* name : {"手机竖屏", "合唱-混声四部-A4纵向-歌词两段-页边距二十毫米", "独唱", "Piano solo"})
    {
        // Declared inside the loop, so each file is flushed and closed at the end of its pass and
        // is complete on disk before the dialog is opened.
        QFile f(GetTemplateFileName(QString::fromUtf8(name)));
        if (f.open(QIODevice::WriteOnly))
            f.write("x");
    }
    // Called between the two SetProgramFolder calls, so whatever the dialog reads from the
    // template folder has to be read before this returns.
    AExecute();
    // Reset for the same reason as in ShowAutoSaveFiles: dir is about to be deleted.
    SetProgramFolder(QString());
}

// A host that draws the page-number preview as the window does.
class TPageNumberPreviewHost : public TFakeDialogHost
{
public:
    // Passes the request straight to the layout routine for page numbers. The page size arrives as
    // doubles in millimetres and is narrowed to the floats of TGPSizeF; text and location go
    // through unchanged.
    void DrawPageNumberForPreview(IGPGraphics& AGraphics, const QString& AText, const QSizeF& APageSize_mm,
                                  int ALocation) override
    {
        PageNumber_DrawPreview(AGraphics, AText, TGPSizeF(float(APageSize_mm.width()), float(APageSize_mm.height())),
                               ALocation);
    }
};

// Adds nothing to its base, but its name becomes the suite name of the tests below, and
// ShownOnAnXScreen spells that name out in a string. Rename both together.
class DialogScreensTest : public TDialogScreensTest
{
};

} // namespace

// Sets widgets that fit beside widgets that do not, for labels, buttons and group boxes, and adds
// two narrow labels that must be passed over: one that wraps and one that is hidden. Widths that
// decide a close case are taken from the widget's own font or size hint, so the outcome does not
// hang on the fonts installed.
TEST_F(DialogScreensTest, WidthCheckFindsTheTextsThatDoNotFit)
{
    // Owns the widgets created below through their parent pointer and deletes them at the end of
    // the test. It is declared on the stack and never shown.
    QWidget Form;
    Form.resize(400, 300);
    auto* Fits = new QLabel(QStringLiteral("速度"), &Form);
    Fits->setObjectName(QStringLiteral("lblFits"));
    // Gives the label just the width it asks for. This is the edge of the rule: a width equal to
    // the need must not be reported.
    Fits->adjustSize();
    auto* Cut = new QLabel(QStringLiteral("每行小节数"), &Form);
    Cut->setObjectName(QStringLiteral("lblCut"));
    // Twenty pixels for five Chinese characters, so this label has to be reported.
    Cut->setGeometry(0, 30, 20, 16);
    auto* Wrapped = new QLabel(QStringLiteral("一段很长的说明文字，按宽度折行显示"), &Form);
    Wrapped->setWordWrap(true);
    // On one line this text would be far wider than 40 pixels. It must still not be reported,
    // since a wrapping label continues on further lines.
    Wrapped->setGeometry(0, 60, 40, 60);
    auto* HiddenCut = new QLabel(QStringLiteral("隐藏的标签"), &Form);
    HiddenCut->setGeometry(0, 130, 10, 16);
    // As the form is never shown, isVisible() is false for all its children. Only this explicit
    // hide() sets the label apart, so the check cannot tell hidden widgets by isVisible() alone
    // and still find the others.
    HiddenCut->hide();
    auto* Ok = new QPushButton(QStringLiteral("确定"), &Form);
    Ok->setObjectName(QStringLiteral("btnOK"));
    Ok->setGeometry(100, 0, 60, 24);
    // Wide enough for the text alone, not for the text within the style's frame.
    auto* Tight = new QPushButton(QStringLiteral("恢复缺省"), &Form);
    Tight->setObjectName(QStringLiteral("btnDefault"));
    // Measured from the button's own font, so the text itself fits with one pixel to spare
    // whatever the font is. A check that compared text width only would miss this button.
    Tight->setGeometry(100, 30, Tight->fontMetrics().horizontalAdvance(Tight->text()) + 1, 24);
    // The indicator counts: text width alone is too little for a check box.
    auto* Check = new QCheckBox(QStringLiteral("隐藏非音符"), &Form);
    Check->setObjectName(QStringLiteral("cbHideNonNote"));
    // Two pixels more than the text, which leaves no room for the box and the gap beside it.
    Check->setGeometry(100, 60, Check->fontMetrics().horizontalAdvance(Check->text()) + 2, 20);
    auto* Radio = new QRadioButton(QStringLiteral("不变"), &Form);
    Radio->setObjectName(QStringLiteral("rbKeep"));
    // The size hint already includes the round indicator, so this one fits exactly and is the
    // counterpart to the check box above.
    Radio->setGeometry(100, 90, Radio->sizeHint().width(), 20);
    auto* Group = new QGroupBox(QStringLiteral("多声部识别模式"), &Form);
    Group->setObjectName(QStringLiteral("gbMode"));
    // A title of seven characters over a box 40 pixels wide: the group box that must be reported.
    Group->setGeometry(200, 0, 40, 60);
    auto* WideGroup = new QGroupBox(QStringLiteral("其他"), &Form);
    // The same kind of widget with ample room for its two characters. It has no object name, so if
    // it were reported it would still upset the list compared below.
    WideGroup->setGeometry(200, 100, 150, 60);

    QStringList Names;
    for (const TLabelWidthOffender& o : LabelWidthOffenders(&Form))
    {
        Names << o.Name;
        // Strictly less: a widget as wide as its need does not belong among the offenders.
        EXPECT_LT(o.Width, o.Needed);
    }
    // Makes the comparison independent of the order in which the widgets were visited. The
    // expected list below must itself be kept in sorted order.
    Names.sort();
    // The whole list is compared, so a missed widget fails the test as much as one reported
    // wrongly. On failure the message describes the offenders that were found.
    EXPECT_EQ(Names, QStringList({QStringLiteral("btnDefault"), QStringLiteral("cbHideNonNote"),
                                  QStringLiteral("gbMode"), QStringLiteral("lblCut")}))
        << DescribeLabelWidthOffenders(LabelWidthOffenders(&Form)).toStdString();
}

// Run by ShownOnAnXScreen on an X server.
TEST_F(DialogScreensTest, DISABLED_OnScreen)
{
    // Building the table opens nothing; each entry only stores a function, and the loop at the end
    // runs them in this order. An entry whose record needs no more than its defaults goes through
    // WithDefaults, with the extra arguments fixed in its lambda. The others build their record by
    // hand. A new dialog needs an entry here, and a place in OwnSuite if another suite already
    // writes its picture.
    const TDialogCase Cases[] = {
        {"TFormAddBeatDrawing",
         WithDefaults<TrecFormInfo_AddBeatDrawing>([](auto& i) { ExecuteAddBeatDrawing(i, false); })},
        {"TFormAddDoReMi", WithDefaults<TrecFormInfo_AddDoReMi>([](auto& i) { ExecuteAddDoReMi(i, false); })},
        {"TFormAddLineNumber",
         WithDefaults<TrecFormInfo_AddLineNumber>([](auto& i) { ExecuteAddLineNumber(i, false); })},
        {"TFormAddMelodyLines",
         WithDefaults<TrecFormInfo_AddMelodyLines>([](auto& i) { ExecuteAddMelodyLines(i, false); })},
        {"TFormAddOrRemoveAccidental",
         WithDefaults<TrecAddOrRemoveAccident>([](auto& i) { ExecuteAddOrRemoveAccidental(i, nullptr); })},
        {"TFormEditDrumCharVoice",
         WithDefaults<TrecFormInfo_EditDrumCharVoice>([](auto& i) { ExecuteEditDrumCharVoice(i); })},
        {"TFormExtractParts", WithDefaults<TrecFormInfo_ExtractParts>([](auto& i) { ExecuteExtractParts(i); })},
        {"TFormGetComplexPlaySymbolABCText",
         WithDefaults<TrecFormInfo_GetComplexPlaySymbolABCText>([](auto& i) { ExecuteGetComplexPlaySymbolABCText(i); })},
        {"TFormNetShare", [] { int kind = 0; ExecuteNetShare(kind); }},
        {"TFormQueryWhenOtherZVKRunning", [] { int choice = 0; ExecuteQueryWhenOtherZVKRunning(choice); }},
        {"TFormSelectPercussVoice",
         WithDefaults<TrecFormInfo_SelectPercussVoice>([](auto& i) { ExecuteSelectPercussVoice(i); })},
        {"TFormSelectVoice", WithDefaults<TrecFormInfo_SelectVoice>([](auto& i) { ExecuteSelectVoice(i); })},
        {"TFormSetupMakeBufferOptionsBeforeExportMidi",
         WithDefaults<TrecFormInfo_SetupMakeBufferOptionsBeforeExportMidi>(
             [](auto& i) { ExecuteSetupMakeBufferOptionsBeforeExportMidi(i); })},
        {"TFormSetupOptionsForMidiExportText",
         WithDefaults<TrecZvk5MakeBufferOptions_Text>([](auto& i) { ExecuteSetupOptionsForMidiExportText(i); })},
        {"TFormZvk4GetABCTextOfAttachExtend", [] {
             TrecZvk4FormInfo_GetABCTextOfAttachExtend info;
             // Has a set-up call of its own instead of SetToDefault, so WithDefaults would not
             // prepare this record in the same way.
             info.SetToDefaultForExternalUsage();
             ExecuteEditAttachExtend_GetABCText(info);
         }},
        {"TFormZvk4GetABCTextOfAttachText", WithDefaults<TrecZvk4FormInfo_GetABCTextOfAttachText>(
                                                [](auto& i) { ExecuteEditAttachText_GetABCText(i); })},
        {"TFormZvk4SetUnderlineGroup",
         WithDefaults<TrecZvk4FormInfo_SetUnderlineGroup>([](auto& i) { ExecuteSetUnderlineGroup(i); })},
        {"TFormSetupViewScale", [] {
             TrecFormInfo_SetupViewScale info{1.2f, 0.75f};
             ExecuteSetupViewScale(info);
         }},
        {"TFormZvk5StaffToJP",
         WithDefaults<TrecFormInfo_StaffToJP>([](auto& i) { ExecuteStaffToJP(i, nullptr); })},
        {"TZvk4FormAddBarNumber",
         WithDefaults<TrecFormInfo_AddBarNumber>([](auto& i) { ExecuteAddBarNumber(i, false); })},
        {"TZvk4FormChangeNoteToDrum",
         WithDefaults<TrecZvk4FormInfo_ChangeNoteToDrum>([](auto& i) { ExecuteChangeNoteToDrum(i, nullptr); })},
        {"TZvk4FormDocInfo", ShowDocInfoOfASong},
        {"TZvk4FormEditAccompMarker",
         WithDefaults<TrecZvk4FormInfo_EditAccompMarker>([](auto& i) { ExecuteEditAccompMarker(i, nullptr); })},
        {"TZvk4FormEditApplicationOptions",
         WithDefaults<TrecZvk4ApplicationOptions>([](auto& i) { ExecuteEditApplicationOptions(i, 0); })},
        {"TZvk4FormEditAttachExtend", [] {
             TrecZvk4FormInfo_EditAttachments info;
             // This entry and the next share one record type. The set-up call is what prepares it
             // for an extend here and for a text there, so it must match the execute function that
             // follows.
             info.SetToDefaultForAddExtend();
             ExecuteEditAttachExtend(info, nullptr);
         }},
        {"TZvk4FormEditAttachText", [] {
             TrecZvk4FormInfo_EditAttachments info;
             info.SetToDefaultForAddText();
             ExecuteEditAttachText(info, nullptr);
         }},
        {"TZvk4FormEditBarline",
         WithDefaults<TrecZvk4FormInfo_EditBarline>([](auto& i) { ExecuteEditBarline(i, nullptr); })},
        {"TZvk4FormEditMeter",
         WithDefaults<TrecZvk4FormInfo_EditMeter>([](auto& i) { ExecuteEditMeter(i, nullptr); })},
        {"TZvk4FormEditNote", WithDefaults<TrecZvk4FormInfo_EditNote>([](auto& i) { ExecuteEditNote(i, nullptr); })},
        {"TZvk4FormEditNoteFonts",
         WithDefaults<TrecZvk4FormInfo_EditNoteFonts>([](auto& i) { ExecuteEditOptions_NoteFonts(i); })},
        {"TZvk4FormEditOptions_Accomp",
         WithDefaults<TrecZvk4FormInfo_EditOptions_Accomp>([](auto& i) { ExecuteEditOptions_Accomp(i); })},
        {"TZvk4FormEditOptions_Chord",
         WithDefaults<TrecZvk4FormInfo_EditOptions_Chord>([](auto& i) { ExecuteEditOptions_Chord(i, nullptr); })},
        {"TZvk4FormEditOptions_FitFactor",
         WithDefaults<TrecZvk4FormInfo_EditOptions_FitFactor>([](auto& i) { ExecuteEditOptions_FitFactor(i); })},
        {"TZvk4FormEditText", WithDefaults<TrecZvk4FormInfo_EditText>([](auto& i) { ExecuteEditText(i, nullptr); })},
        {"TZvk4FormEditTextFonts",
         WithDefaults<TrecZvk4FormInfo_EditTextFonts>([](auto& i) { ExecuteEditOptions_TextFonts(i); })},
        {"TZvk4FormEditTitleBlock", WithDefaults<TrecZvk4FormInfo_EditTitleBlock>([](auto& i) {
             // Only there to be passed along; its value after the call is not looked at. The same
             // goes for page in the image export entry below.
             bool bAdjusted = false;
             ExecuteEditTitleBlock(i, bAdjusted, false, 0);
         })},
        {"TZvk4FormQuerySave", [] { ExecuteQuerySave(nullptr); }},
        {"TZvk4FormSelectFormatAndResForExportImage",
         WithDefaults<TrecZvk4FormInfo_SelectFormatAndRes>([](auto& i) {
             int page = 0;
             ExecuteSelectFormatAndResForExportImage(i, page);
         })},
        {"TZvk4FormSelectPitches",
         WithDefaults<TrecZvk4FormInfo_SelectPitches>([](auto& i) { ExecuteSelectPitches(i, nullptr); })},
        {"TZvk4FormSetupPaper", [] {
             // At the phone scheme.
             TZvk4FormEditOptions_SetupPaper info;
             info.Value.InitializeToFangAn(0);
             ExecuteSetupPaper(info);
         }},
        {"TZvk4FormSetupRewriteAccidentalAttr",
         WithDefaults<TrecZvk4RewriteAccidentAttr>([](auto& i) { ExecuteSetupRewriteAccidentalAttr(i, nullptr); })},
        {"TZvk4FormShowFineTimerResults",
         [] {
             // Fills timer 0 with four marks so that the dialog has something to list. The order
             // is start, marks, stop, and the same number 0 is then given to the dialog. No work
             // is done between the marks, so the times are close to nothing.
             TQXFineTimer::Start(0);
             for (const char* mark : {"Compile**", "Layout", "PageDrawing**", "Lyrics"})
                 TQXFineTimer::Pause(0, QString::fromLatin1(mark));
             TQXFineTimer::Stop(0);
             // The path is handed over as text only; no such file is created here.
             ExecuteShowFineTimerResults(0, QStringLiteral("/home/user/乐谱/欢乐颂.zvkabc"), nullptr);
         }},
        {"TZvk4FormTranspose",
         WithDefaults<TrecZvk4FormInfo_Transpose>([](auto& i) { ExecuteTranspose(i, nullptr, nullptr); })},
        {"TZvk4FormViewAutoSaveFiles", ShowAutoSaveFiles},
        {"TZvk4FormZoomDuration", [] { bool bDecrease = false; ExecuteZoomDuration(bDecrease); }},
        {"TZvk5FormEditLinesAndCurves",
         WithDefaults<TrecZvk5FormInfo_EditLinesAndCurves>([](auto& i) { ExecuteEditLinesAndCurves(i); })},
        {"TZvk5FormPlayOptions", WithDefaults<TrecZvk5MakeBufferOptions>([](auto& i) { ExecuteEditPlayOptions(i); })},
        {"TZvk5FormQueryWhenDraggingAttachmentsTooFar",
         WithDefaults<TrecZvk5FormInfo_QueryWhenDraggingAttachmentsTooFar>(
             [](auto& i) { ExecuteQueryWhenDraggingAttachmentsTooFar(i); })},
        {"TZvk5FormSelectLyricLockMode",
         WithDefaults<TrecZvk4FormInfo_SelectLyricLockMode>([](auto& i) { ExecuteSelectLyricLockMode(i); })},
        {"TZvk5FormSetupMetronomeVoice",
         WithDefaults<TrecFormInfo_SetupMetronomeVoice>([](auto& i) { ExecuteSetupMetronomeVoice(i); })},
        {"TZvk4FormNewFile", WithDefaults<TrecZvk4FormInfo_NewFile>([](auto& i) { ExecuteNewFile(i, true); })},
        {"TZvk4FormEditOptions_Arc", WithDefaults<TrecZvk4FormInfo_EditOptions_Arc>([](auto& i) { ExecuteEditOptions_Arc(i); })},
        {"TZvk4FormEditOptions_DrumPitchChar",
         WithDefaults<TrecZvk4DocOptionsParam_DrumPitchChar>([](auto& i) { ExecuteEditOptions_DrumPitchChar(i); })},
        {"TZvk4FormEditOptions_Lyric",
         WithDefaults<TrecZvk4FormInfo_EditOptions_Lyric>([](auto& i) { ExecuteEditOptions_Lyric(i); })},
        {"TZvk5FormEditOptions_SpecialMeter",
         WithDefaults<TrecZvk4FormInfo_EditOptions_SpecialMeter>([](auto& i) { ExecuteEditOptions_SpecialMeter(i); })},
        {"TFormSelectGDIPlusFont",
         WithDefaults<TrecFormInfo_SelectGDIPlusFont>([](auto& i) { ExecuteSelectGDIPlusFont(i); })},
        {"TZvk5FormSaveAsTemplate", [] { ShowTemplateDialog([] { QString name; ExecuteSaveAsTemplate(name); }); }},
        {"TZvk5FormSelectTemplate", [] {
             ShowTemplateDialog([] { TrecZvk5FormInfo_SelectTemplate i; ExecuteSelectTemplate(i); });
         }},
        // The spacing dialogs; the horizontal one pictured tall, with both samples.
        {"TZvk4FormEditOptions_HorzSpacing",
         [] {
             // The execute function does not return while the dialog is open, so the form can only
             // be reached from within its event loop. This timer ticks there every 5 ms. It lives
             // on the stack and is captured by reference, which holds because the call below
             // returns before the timer goes out of scope.
             QTimer expand;
             expand.setInterval(5);
             QObject::connect(&expand, &QTimer::timeout, [&expand] {
                 // Null until the spacing dialog is the active modal window, and null for a window
                 // of another class. The tick then does nothing and the next one tries again.
                 if (auto* form = qobject_cast<TZvk4FormEditOptions_HorzSpacing*>(QApplication::activeModalWidget()))
                 {
                     // Stopped before the form is touched, so that no later tick can expand it a
                     // second time.
                     expand.stop();
                     form->SetExpanded(true);
                 }
             });
             // Must be started before the execute call; a line placed after that call would not
             // run until the dialog had closed.
             expand.start();
             TrecZvk4FormInfo_EditOptions_HorzSpacing info = DefaultRecord<TrecZvk4FormInfo_EditOptions_HorzSpacing>();
             ExecuteEditOptions_HorzSpacing(info);
         }},
        {"TZvk4FormEditOptions_VertSpacing",
         WithDefaults<TrecZvk4FormInfo_EditOptions_VertSpacing>([](auto& i) { ExecuteEditOptions_VertSpacing(i); })},
        // The parts-to-score dialog.
        {"TFormParagraphesToSystems",
         WithDefaults<TrecFormInfo_ParagraphesToSystems>([](auto& i) { ExecuteParagraphesToSystems(i); })},
        // The reformat dialogs.
        {"TFormZvk5SinglePartReformat",
         WithDefaults<TrecZvk5FormInfo_SinglePartReformat>([](auto& i) { ExecuteSinglePartReformat(i); })},
        {"TFormZvkMultiPartReformat",
         WithDefaults<TrecZvk5FormInfo_MultiPartReformat>([](auto& i) { ExecuteMultiPartReformat(i); })},
        // The multi-part system dialogs: four named parts; the groups of "2H1E3" over six parts.
        {"TFormReformatSystemLines",
         [] {
             TrecFormInfo_ReformatSystemLines info;
             // Eight paragraphs for four parts, two for each part. Keep the figure a multiple of
             // TotalPartsCount when changing either.
             info.NonEmptyParagraphCountOfSelection = 8;
             info.Value.TotalPartsCount = 4;
             info.Value.bWithPartNames = true;
             // One name for each of the four parts, separated by CR LF. The number of names has to
             // go with TotalPartsCount above.
             info.Value.PartNames = QStringLiteral("S\r\nA\r\nT\r\nB");
             ExecuteReformatSystemLines(info, nullptr);
         }},
        {"TFormZvk5SetupGroupedBraces",
         [] {
             // The same device as for the horizontal spacing dialog: a timer on the stack, started
             // before the blocking call, that waits for the form and acts once.
             QTimer type;
             type.setInterval(5);
             QObject::connect(&type, &QTimer::timeout, [&type] {
                 if (auto* form = qobject_cast<TFormZvk5SetupGroupedBraces*>(QApplication::activeModalWidget()))
                 {
                     type.stop();
                     // The edit box belongs to the form, which exists only while the execute
                     // function runs, so the text cannot be put in beforehand. Its digits add up
                     // to 2 + 1 + 3 = 6, the TotalPartCount set below.
                     form->ledInfo->setText(QStringLiteral("2H1E3"));
                 }
             });
             type.start();
             TrecZvk5FormInfo_SetupGroupedBraces info;
             info.TotalPartCount = 6;
             ExecuteSetupGroupedBraces(info, nullptr);
         }},
        {"TFormLineMiddleMultiParts", [] { bool bMultiToSingle = false; ExecuteLineMiddleMultiParts(bMultiToSingle, nullptr); }},
        // The colour dialogs and the EMF options.
        {"TFormSelectColor", WithDefaults<TrecZvk4FormInfo_SelectColor>([](auto& i) { ExecuteSelectColorByRecord(i); })},
        {"TFormSetColorForHighlightedMode",
         WithDefaults<TrecZvk4ApplicationOptions_Page_Color>([](auto& i) { ExecuteSetColorForHilighlightedMode(i); })},
        {"TFormEditEmfOptions",
         WithDefaults<TrecZvk4ApplicationOptions_General>([](auto& i) { ExecuteEditEmfOptions(i); })},
        // The page decorations: the page number previewed as the window draws it; the free images
        // with a picture on entry 1 at the bottom right, placed by a panel's page images.
        {"TFormZvk5EditPageNumber",
         [] {
             // No call passes the host on, so it looks unused, but it is what supplies the preview
             // drawing. It has to stay in scope until ExecuteEditPageNumber returns.
             TPageNumberPreviewHost host;
             TrecFormInfo_EditPageNumber info;
             info.PageFormatStr = QStringLiteral("《{SongName}》 __ {PageNumber} / {TotalPages} __");
             ExecuteEditPageNumber(info);
         }},
        {"TFormZvk6EditWaterMarker",
         WithDefaults<TrecZvk4ApplicationOptions_Page_WaterMarker>([](auto& i) { ExecuteEditWaterMarker(i); })},
        {"TFormZvk6EditSignMarker",
         WithDefaults<TrecZvk4ApplicationOptions_Page_SignMarker>([](auto& i) { ExecuteEditSignMarker(i); })},
        {"TFormZvk6EditBackImage",
         WithDefaults<TrecZvk4ApplicationOptions_Page_BkImage>([](auto& i) { ExecuteEditBackImage(i); })},
        {"TFormZvk6EditAnyImage",
         [] {
             TFakeDialogHost host;
             // Holds the picture file and is deleted on leaving the lambda, after the dialog has
             // closed.
             QTemporaryDir dir;
             QImage picture(300, 150, QImage::Format_RGB32);
             // Written as a raw pixel value, alpha first: FF opaque, then red 30, green 60, blue
             // C0, a medium blue.
             picture.fill(0xFF3060C0u);
             // The painter is a temporary that ends with this statement, so painting is finished
             // before the picture is saved. The yellow box leaves a blue border of 40 pixels at
             // left and right (300 - 40 - 220) and 30 at top and bottom (150 - 30 - 90), so a
             // cropped or stretched preview is easy to see.
             QPainter(&picture).fillRect(40, 30, 220, 90, QColor(0xF0, 0xC0, 0x20));
             const QString file = dir.filePath(QStringLiteral("logo.png"));
             // The format follows from the .png ending of the name. The file is written before
             // SetImageFile below is given its path.
             picture.save(file);
             TrecZvk4ApplicationOptions_Page_AnyImage_Array images;
             // There is a switch for the whole array and one for each entry; both are turned on
             // here.
             images.bEnable = true;
             images.Items[0].bEnable = true;
             images.Items[0].SetImageFile(file);
             images.Items[0].DrawPos_WithinPage.AType = bbdtRightBottom;
             images.Items[0].PagesInfo.InitializeToCustomPage(2);
             ExecuteEditAnyImage(images);
         }},
    };
    // Dialogs whose own screen suite writes <FormName>.png from a filled record.
    const QStringList OwnSuite = {
        QStringLiteral("TFormAddOrRemoveAccidental"),   QStringLiteral("TFormZvk5StaffToJP"),
        QStringLiteral("TZvk4FormEditAccompMarker"),    QStringLiteral("TZvk4FormEditAttachExtend"),
        QStringLiteral("TZvk4FormEditAttachText"),      QStringLiteral("TZvk4FormEditBarline"),
        QStringLiteral("TZvk4FormEditMeter"),           QStringLiteral("TZvk4FormEditText"),
        QStringLiteral("TZvk4FormEditTitleBlock"),      QStringLiteral("TZvk4FormSetupRewriteAccidentalAttr"),
        QStringLiteral("TZvk4FormTranspose"),           QStringLiteral("TZvk5FormEditLinesAndCurves"),
    };
    // The dialogs are opened one after another in the same process, so an entry that changes a
    // program-wide setting has to put it back before it returns.
    for (const TDialogCase& c : Cases)
    {
        // Every dialog passes through the same few lines, so the line of a failure does not tell
        // which one it was. The trace adds the form's name.
        SCOPED_TRACE(c.Form);
        // Runs the entry's function and brings back what was seen of the window, including the
        // class name compared below.
        const TDialogScreen screen = OpenAndLook(c.Open);
        // A dialog still built inside its execute function is a plain QDialog.
        if (!screen.Form.startsWith(QLatin1Char('Q')))
        {
            // Reached only for names that do not begin with Q: a window reported as "QDialog" is
            // let through, while one reported as "TFormNetShare" must match its entry. A mismatch
            // is recorded and the loop goes on, so the picture is still saved.
            EXPECT_EQ(screen.Form.toStdString(), c.Form);
        }
        const QString form = QString::fromLatin1(c.Form);
        // A fatal failure while saving ends the test here, and the dialogs after it are not
        // opened. As to names, TFormZvk5StaffToJP is in OwnSuite and becomes
        // TFormZvk5StaffToJP_Default, while TFormNetShare is not and stays as it is; without the
        // suffix two suites would write over each other's picture.
        ASSERT_NO_FATAL_FAILURE(
            SaveDialogScreen(screen, OwnSuite.contains(form) ? form + QStringLiteral("_Default") : form));
    }
}

TEST_F(DialogScreensTest, ShownOnAnXScreen)
{
    // The test is named by a string, so the compiler does not notice when the suite or the test is
    // renamed. The DISABLED_ prefix is part of the name: it keeps GoogleTest from running that
    // test in an ordinary run, where there may be no X screen.
    ExpectPassesOnAnXScreen(QStringLiteral("DialogScreensTest.DISABLED_OnScreen"), 300000);
}
