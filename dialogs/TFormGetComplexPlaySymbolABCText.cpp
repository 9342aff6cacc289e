/*
 * Builds the tabbed modal dialog that turns form fields into the ABC text of a play symbol. A
 * page's inputs go through BuildCode to the ComplexPlay_ builders, and SetCode puts the result
 * into FInfo.ABCText, the page's code edit and the preview. FInfo is shared by the pages, so the
 * code built or finished last is the one handed back. Voice and rhythm tests sound through
 * gZvk4Melody; the rhythm test runs on a worker thread that must be joined before the form goes
 * away. The Execute function at the end runs the dialog on a copy of the caller's record and
 * writes it back on success.
 */
#include "dialogs/TFormGetComplexPlaySymbolABCText.h"

#include "dialogs/ZvkFavoriteVoicesMenu.h"
#include "foundation/TrecZvk5ChannelValues.h"
#include "foundation/TrecZvk5MakeBufferOptions.h"
#include "foundation/ZvkGMNames.h"
#include "playback/engine/MyUtilsMelody.h"
#include "playback/engine/TZvk4Melody.h"
#include "symbols/TZvk4SymbolAttachText.h"
#include "ui/TQXImageBox.h"
#include "ui/TQXUpDown.h"
#include "ui/TZvk4DialogMessages.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkDialogControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

// These two captions also carry state: a rhythm button whose text equals cTesting counts as
// running in RhythmTestClick and RhythmSelect. They must stay different from each other, and
// setting a caption changes what the next click does.
const QString cTest = QStringLiteral("测试");
const QString cTesting = QStringLiteral("测…");
const QString cEnterMessage =
    QStringLiteral("您敲了回车键，将会直接退出.\r\n\r\n应当点击“完成”按钮，才会添加播放记号。");
const QString cMainMelodyNote = QStringLiteral("这里的“主旋律”，\r\n其实包含了所有声部，\r\n但也允许后续修改.");

constexpr int cEditWidth = 80;

// Line breaks as a label shows them.
QString Shown(const QString& AText)
{
    // QString::replace works in place, so the const argument is copied first.
    return QString(AText).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The index is set after the items are in, since an empty combo box has nothing to select.
QComboBox* MakeList(QWidget* AParent, const QString& AName, const QStringList& AItems, int AIndex = 0)
{
    auto* c = new QComboBox(AParent);
    c->setObjectName(AName);
    c->addItems(AItems);
    c->setCurrentIndex(AIndex);
    c->setMaxVisibleItems(20);
    return c;
}

// Numbers stay text in these edits; BuildCode hands the text as typed to the code builders.
QLineEdit* MakeValueEdit(QWidget* AParent, const QString& AName, const QString& AText, const QString& AHint = {})
{
    QLineEdit* e = MakeEdit(AParent, AName, cEditWidth);
    e->setText(AText);
    e->setToolTip(AHint);
    return e;
}

// A push button inside a QDialog is auto-default and takes Enter as a click while it has the
// focus. With that off, Enter can go on to the form's keyPressEvent.
QPushButton* MakePageButton(QWidget* AParent, const QString& AName, const QString& ACaption)
{
    QPushButton* b = MakeButton(AParent, AName, ACaption);
    b->setAutoDefault(false);
    return b;
}

// A labelled edit as a row of AForm.
void AddRow(QFormLayout* AForm, QWidget* AParent, QWidget* AControl, const QString& ACaption)
{
    AForm->addRow(MakeLabelFor(AParent, AControl, ACaption), AControl);
}

// The list's index is not the pass number. Presets hold a pass counted from 0, or -1 where their
// caption names no pass, and translate it with ComplexPlay_PassIndexOfPass before selecting.
QComboBox* AddPassRow(QFormLayout* AForm, QWidget* AParent, const QString& AName)
{
    QComboBox* c = MakeList(AParent, AName, ComplexPlay_PassItems());
    AddRow(AForm, AParent, c, QStringLiteral("遍数："));
    return c;
}

} // namespace

// AEnterPressed may be null. When given, it must outlive the form, because keyPressEvent writes
// through it; it is cleared here so that true can only come from Enter.
TFormGetComplexPlaySymbolABCText::TFormGetComplexPlaySymbolABCText(QWidget* AParent, bool* AEnterPressed)
    : TZvk4ModalForm(AParent), FEnterPressed(AEnterPressed)
{
    setWindowTitle(QStringLiteral("添加播放记号"));
    if (FEnterPressed)
        *FEnterPressed = false;
    auto* layout = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->addTab(MakeTempoPage(), QStringLiteral("速度"));
    PageControl->addTab(MakeTransposePage(), QStringLiteral("移调"));
    PageControl->addTab(MakeVolumePage(), QStringLiteral("音量"));
    PageControl->addTab(MakeVoicePage(), QStringLiteral("音色"));
    PageControl->addTab(MakeRampPage(), QStringLiteral("音效"));
    PageControl->addTab(MakeRhythmPage(), QStringLiteral("节奏"));
    PageControl->addTab(MakeOthersPage(), QStringLiteral("其他"));
    PageControl->addTab(MakeHelpPage(), QStringLiteral("帮助"));
    PageControl->setCurrentIndex(0);
    layout->addWidget(PageControl);

    QGroupBox* gbPreview = MakeGroup(this, QStringLiteral("gbPreview"),
                                     QStringLiteral("预览（点击“更新”按钮生效）"), QRect());
    auto* previewLayout = new QVBoxLayout(gbPreview);
    imgPreview = new TQXImageBox(gbPreview, QStringLiteral("imgPreview"), QRect());
    imgPreview->setFixedHeight(70);
    imgPreview->setMinimumWidth(200);
    previewLayout->addWidget(imgPreview);
    layout->addWidget(gbPreview);

    // One menu serves the favourite buttons of all voice rows; the button's handler notes its row
    // in FSenderTagForPopupmenu before the menu opens. UpdateVoiceEnabled comes after the pages
    // are made because it uses the widgets of the voice page.
    FPopupmenu_FavoriteVoices = FavoriteVoicesMenu_Create(this, false, [this](int ATag) { FavoriteVoiceClick(ATag); });
    UpdateVoiceEnabled();
}

// Destroying a std::thread that is still joinable ends the program, so the worker is joined here
// too, in case the form is destroyed without done(). After done() both calls find nothing left to
// stop.
TFormGetComplexPlaySymbolABCText::~TFormGetComplexPlaySymbolABCText()
{
    StopRhythmTest();
    VoiceTestReleased();
}

// ---- pages -------------------------------------------------------------------------------------

void TFormGetComplexPlaySymbolABCText::AddCodeRow(QWidget* APage, TPage AKind)
{
    auto* row = new QHBoxLayout();
    QLineEdit* edit = MakeEdit(APage, QStringLiteral("ledABCText_%1").arg(int(AKind)), 320);
    edit->setMinimumWidth(320);
    // Lifting the maximum width lets the edit grow with the page, as its stretch of 1 in the row
    // asks.
    edit->setMaximumWidth(QWIDGETSIZE_MAX);
    // The page kind is the index here, which is how SetCode and FinishPage find the edit that
    // belongs to a page.
    ledABCText[std::size_t(AKind)] = edit;
    row->addWidget(MakeLabelFor(APage, edit, QStringLiteral("ABC代码：")));
    row->addWidget(edit, 1);
    // Pages of several groups have their "更新" in each group.
    if (AKind != pgRhythm && AKind != pgOthers)
    {
        QPushButton* update = MakePageButton(APage, QStringLiteral("btnUpdate_%1").arg(int(AKind)), QStringLiteral("更新"));
        connect(update, &QPushButton::clicked, this, [this, AKind] { UpdatePage(AKind); });
        row->addWidget(update);
    }
    QPushButton* finish = MakePageButton(APage, QStringLiteral("btnFinish_%1").arg(int(AKind)), QStringLiteral("完成"));
    connect(finish, &QPushButton::clicked, this, [this, AKind] { FinishPage(AKind); });
    row->addWidget(finish);
    // The cast holds because each page that calls this has a QVBoxLayout as its layout. A page
    // with a grid or form layout at the top would make it undefined behaviour. Callers add their
    // stretch first, so this row stays at the bottom.
    static_cast<QBoxLayout*>(APage->layout())->addLayout(row);
}

QWidget* TFormGetComplexPlaySymbolABCText::MakeTempoPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsTempo"));
    auto* layout = new QVBoxLayout(page);
    auto* top = new QHBoxLayout();
    QGroupBox* group = MakeGroup(page, QStringLiteral("gbTempo"), QStringLiteral("渐快渐慢"), QRect());
    auto* form = new QFormLayout(group);
    ledTimeDelay = MakeValueEdit(group, QStringLiteral("ledTimeDelay"), QStringLiteral("0.0"),
                                 QStringLiteral("单位是拍(4th). 通常是0"));
    ledTempoStart = MakeValueEdit(group, QStringLiteral("ledTempoStart"), QStringLiteral("120.0"));
    ledTimeContinue = MakeValueEdit(group, QStringLiteral("ledTimeContinue"), QStringLiteral("4.0"),
                                    QStringLiteral("单位是拍(4th). 不能是0"));
    ledTempoEnd = MakeValueEdit(group, QStringLiteral("ledTempoEnd"), QStringLiteral("60.0"));
    ledTempoFinal = MakeValueEdit(group, QStringLiteral("ledTempoFinal"), QStringLiteral("0.0"),
                                  QStringLiteral("单位是每分钟多少拍(4th)，BPM. 通常是0（代表无效）"));
    AddRow(form, group, ledTimeDelay, QStringLiteral("延迟时间："));
    AddRow(form, group, ledTempoStart, QStringLiteral("初始速度："));
    AddRow(form, group, ledTimeContinue, QStringLiteral("持续时间："));
    AddRow(form, group, ledTempoEnd, QStringLiteral("终止速度："));
    AddRow(form, group, ledTempoFinal, QStringLiteral("恢复速度："));
    cbbPass_Tempo = AddPassRow(form, group, QStringLiteral("cbbPass_Tempo"));
    top->addWidget(group);

    auto* presets = new QVBoxLayout();
    // Fields follows the order of the edits array in the click handler: delay, start, duration,
    // end, final. Changing one order without the other would put values into the wrong edits.
    struct TPreset
    {
        const char* Name;
        QString Caption;
        QStringList Fields;
        int Pass;
    };
    // A constant speed is written as a ramp between two equal speeds lasting 0.1 beat, as the
    // duration's hint rules out 0: the first preset goes from 72.8 to 72.8. The third goes from
    // 120.0 to 60.0 over 4.0 beats and then returns to 120.0.
    const TPreset items[] = {
        {"btnTempoPreset1", QStringLiteral("第1遍速度72.8"),
         {QStringLiteral("0"), QStringLiteral("72.8"), QStringLiteral("0.1"), QStringLiteral("72.8"), QStringLiteral("0")}, 0},
        {"btnTempoPreset2", QStringLiteral("第2遍速度85.2"),
         {QStringLiteral("0"), QStringLiteral("85.2"), QStringLiteral("0.1"), QStringLiteral("85.2"), QStringLiteral("0")}, 1},
        {"btnTempoPreset3", QStringLiteral("渐慢,持续4拍,从120降至60,最后恢复120"),
         {QStringLiteral("0"), QStringLiteral("120.0"), QStringLiteral("4.0"), QStringLiteral("60.0"), QStringLiteral("120.0")}, -1},
    };
    for (const TPreset& p : items)
    {
        QPushButton* b = MakePageButton(page, QString::fromLatin1(p.Name), p.Caption);
        // The preset is captured by value because items is gone once this method returns, long
        // before a click. The edits and the pass are set first, since UpdatePage reads them back
        // from the widgets.
        connect(b, &QPushButton::clicked, this, [this, p] {
            const std::array<QLineEdit*, 5> edits{ledTimeDelay, ledTempoStart, ledTimeContinue, ledTempoEnd, ledTempoFinal};
            for (std::size_t i = 0; i < edits.size(); ++i)
                edits[i]->setText(p.Fields[int(i)]);
            cbbPass_Tempo->setCurrentIndex(ComplexPlay_PassIndexOfPass(p.Pass));
            UpdatePage(pgTempo);
        });
        presets->addWidget(b);
    }
    presets->addStretch();
    top->addLayout(presets);
    layout->addLayout(top);
    layout->addStretch();
    AddCodeRow(page, pgTempo);
    return page;
}

QWidget* TFormGetComplexPlaySymbolABCText::MakeTransposePage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsTranspose"));
    auto* layout = new QVBoxLayout(page);
    auto* top = new QHBoxLayout();
    auto* form = new QFormLayout();
    // Keeps the lists and edits at their natural width instead of letting them stretch across the
    // form.
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    cbbPart_Transpose = MakeList(page, QStringLiteral("cbbPart_Transpose"), ComplexPlay_PartItems());
    AddRow(form, page, cbbPart_Transpose, QStringLiteral("声部："));
    auto* valueRow = new QHBoxLayout();
    ledTranspose = MakeValueEdit(page, QStringLiteral("ledTranspose"), QStringLiteral("0"),
                                 QStringLiteral("（12代表升8度，-12代表降8度）"));
    valueRow->addWidget(ledTranspose);
    valueRow->addWidget(new TQXUpDown(page, QStringLiteral("udTranspose"), ledTranspose, 1.0, 0, -24.0, 24.0, true));
    valueRow->addStretch();
    form->addRow(MakeLabelFor(page, ledTranspose, QStringLiteral("数值：")), valueRow);
    cbbPass_Transpose = AddPassRow(form, page, QStringLiteral("cbbPass_Transpose"));
    top->addLayout(form);

    auto* presets = new QVBoxLayout();
    struct TPreset
    {
        const char* Name;
        QString Caption;
        QString Value;
        int Pass;
    };
    // Passes count from 0, so the caption for the 2nd pass carries 1 and the one for the 3rd
    // carries 2. The value 0 in the second preset brings back the written pitch.
    const TPreset items[] = {
        {"btnTransposePreset1", QStringLiteral("第2遍经过此处时升高3个key"), QStringLiteral("3"), 1},
        {"btnTransposePreset2", QStringLiteral("第3遍经过此处时恢复谱面音高"), QStringLiteral("0"), 2},
    };
    for (const TPreset& p : items)
    {
        QPushButton* b = MakePageButton(page, QString::fromLatin1(p.Name), p.Caption);
        // The part list goes back to its first item as well, so a part chosen earlier does not
        // slip into the preset's code.
        connect(b, &QPushButton::clicked, this, [this, p] {
            cbbPart_Transpose->setCurrentIndex(0);
            ledTranspose->setText(p.Value);
            cbbPass_Transpose->setCurrentIndex(ComplexPlay_PassIndexOfPass(p.Pass));
            UpdatePage(pgTranspose);
        });
        presets->addWidget(b);
    }
    presets->addStretch();
    top->addLayout(presets);
    layout->addLayout(top);
    layout->addStretch();
    AddCodeRow(page, pgTranspose);
    return page;
}

QWidget* TFormGetComplexPlaySymbolABCText::MakeVolumePage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsVolume"));
    auto* layout = new QVBoxLayout(page);
    auto* grid = new QGridLayout();
    const QString captions[cComplexPlayVolumeCount] = {
        QStringLiteral("第1声部："), QStringLiteral("第2声部："), QStringLiteral("第3声部："), QStringLiteral("第4声部："),
        QStringLiteral("过门："),    QStringLiteral("打击乐："),  QStringLiteral("双音色：")};
    for (int i = 0; i < cComplexPlayVolumeCount; ++i)
    {
        // Channels count from 0 inside and from 1 on screen: channel 9 would give the name
        // ledVolume10 and a hint ending in 10. The captions must stay in the order of
        // ComplexPlay_VolumeChannels, because BuildCode passes the values on by the same index i.
        const int channel = ComplexPlay_VolumeChannels()[std::size_t(i)];
        QLineEdit* e = MakeValueEdit(page, QStringLiteral("ledVolume%1").arg(channel + 1), QStringLiteral("100"),
                                     QStringLiteral("范围从0到127（-1代表无效）。通道%1").arg(channel + 1));
        ledVolumes[std::size_t(i)] = e;
        // Four rows of two.
        grid->addWidget(MakeLabelFor(page, e, captions[i]), i % 4, (i / 4) * 2);
        // Labels take the even columns and edits the odd ones. For i = 5 the row is 5 % 4 = 1, the
        // label column (5 / 4) * 2 = 2 and the edit column 3.
        grid->addWidget(e, i % 4, (i / 4) * 2 + 1);
    }
    auto* passForm = new QFormLayout();
    cbbPass_Volume = AddPassRow(passForm, page, QStringLiteral("cbbPass_Volume"));
    grid->addLayout(passForm, 4, 0, 1, 4);
    // Column 4 holds no widget; it takes up the spare width so that the fields stay together on
    // the left.
    grid->setColumnStretch(4, 1);
    layout->addLayout(grid);
    layout->addStretch();
    AddCodeRow(page, pgVolume);
    return page;
}

QWidget* TFormGetComplexPlaySymbolABCText::MakeVoicePage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsVoice"));
    auto* layout = new QVBoxLayout(page);
    auto* top = new QHBoxLayout();
    auto* grid = new QGridLayout();
    const QString captions[cComplexPlayVoiceRowCount] = {QStringLiteral("主旋律"),  QStringLiteral("伴奏"),
                                                         QStringLiteral("双音色"),  QStringLiteral("第2声部"),
                                                         QStringLiteral("第3声部"), QStringLiteral("第4声部")};
    // Programs are added in order from 0, so a list's index is the program number itself.
    // BuildCode, VoicePreset, FavoriteVoiceClick and VoiceTestPressed all rely on this; sorting or
    // filtering the list would make them use the wrong voice.
    QStringList programs;
    for (int p = 0; p < GMVoiceCount; ++p)
        programs << GMVoice_GetShortName(p, true);
    for (int row = 0; row < cComplexPlayVoiceRowCount; ++row)
    {
        const auto r = std::size_t(row);
        cbVoices[r] = MakeCaptioned<QCheckBox>(page, QStringLiteral("cbVoice%1").arg(row), captions[row]);
        cbbVoices[r] = MakeList(page, QStringLiteral("cbbVoice%1").arg(row), programs);
        sbtnFavoriteVoices[r] = new QToolButton(page);
        sbtnFavoriteVoices[r]->setObjectName(QStringLiteral("sbtnFavoriteVoice%1").arg(row));
        sbtnFavoriteVoices[r]->setText(QStringLiteral("…"));
        btnTestVoices[r] = MakePageButton(page, QStringLiteral("btnTestVoice%1").arg(row), cTest);
        grid->addWidget(cbVoices[r], row, 0);
        grid->addWidget(cbbVoices[r], row, 1);
        grid->addWidget(sbtnFavoriteVoices[r], row, 2);
        grid->addWidget(btnTestVoices[r], row, 3);
        // Clicked fires for the user's clicks but not for setChecked, so VoicePreset can change
        // several boxes and still build its code once. Unchecking the last box also gets here, and
        // UpdatePage then shows a message if no code results.
        connect(cbVoices[r], &QCheckBox::clicked, this, [this] {
            UpdateVoiceEnabled();
            UpdatePage(pgVoice);
        });
        // Activated fires when the user picks an item, not on setCurrentIndex. Code that selects a
        // voice itself has to call UpdatePage afterwards, as FavoriteVoiceClick does.
        connect(cbbVoices[r], &QComboBox::activated, this, [this] { UpdatePage(pgVoice); });
        // The row is stored before popup, which returns at once; the choice arrives later in
        // FavoriteVoiceClick with a tag that does not tell the row. The menu opens at the button's
        // lower left corner.
        connect(sbtnFavoriteVoices[r], &QToolButton::clicked, this, [this, row] {
            FSenderTagForPopupmenu = row;
            QToolButton* b = sbtnFavoriteVoices[std::size_t(row)];
            FPopupmenu_FavoriteVoices->popup(b->mapToGlobal(QPoint(0, b->height())));
        });
        // Pressed and released are used instead of clicked, so the note lasts as long as the
        // button is held.
        connect(btnTestVoices[r], &QPushButton::pressed, this, [this, row] { VoiceTestPressed(row); });
        connect(btnTestVoices[r], &QPushButton::released, this, [this] { VoiceTestReleased(); });
    }
    auto* note = new QLabel(Shown(cMainMelodyNote), page);
    note->setObjectName(QStringLiteral("lblMainMelodyNote"));
    grid->addWidget(note, 0, 4, 3, 1, Qt::AlignTop);
    auto* form = new QFormLayout();
    cbbEffect = MakeList(page, QStringLiteral("cbbEffect"), ComplexPlay_EffectItems());
    AddRow(form, page, cbbEffect, QStringLiteral("效果："));
    cbbPass_Voice = AddPassRow(form, page, QStringLiteral("cbbPass_Voice"));
    connect(cbbEffect, &QComboBox::activated, this, [this] { UpdatePage(pgVoice); });
    connect(cbbPass_Voice, &QComboBox::activated, this, [this] { UpdatePage(pgVoice); });
    grid->addLayout(form, 3, 4, 3, 1, Qt::AlignTop);
    top->addLayout(grid);

    auto* presets = new QVBoxLayout();
    // Main and Dual are program numbers, Effect is an index into the effect list and Pass counts
    // from 0. A Dual of -1 leaves the dual voice off, and a Pass of -1 goes with a caption that
    // names no pass.
    struct TPreset
    {
        const char* Name;
        QString Caption;
        int Main, Effect, Dual, Pass;
    };
    const TPreset items[] = {
        {"btnVoicePreset1", QStringLiteral("第1遍钢琴"), 0, 1, -1, 0},
        {"btnVoicePreset2", QStringLiteral("第2遍小号"), 56, 1, -1, 1},
        {"btnVoicePreset3", QStringLiteral("双音色：钢琴+小号"), 0, 2, 56, -1},
    };
    for (const TPreset& p : items)
    {
        QPushButton* b = MakePageButton(page, QString::fromLatin1(p.Name), p.Caption);
        connect(b, &QPushButton::clicked, this, [this, p] { VoicePreset(p.Main, p.Effect, p.Dual, p.Pass); });
        presets->addWidget(b);
    }
    presets->addStretch();
    top->addLayout(presets);
    layout->addLayout(top);
    layout->addStretch();
    AddCodeRow(page, pgVoice);
    return page;
}

QWidget* TFormGetComplexPlaySymbolABCText::MakeRampPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsRamp"));
    auto* layout = new QVBoxLayout(page);
    QGroupBox* group = MakeGroup(page, QStringLiteral("gbRamp"), QStringLiteral("渐强渐弱"), QRect());
    auto* form = new QFormLayout(group);
    ledRampStart = MakeValueEdit(group, QStringLiteral("ledRampStart"), QStringLiteral("127"));
    ledRampEnd = MakeValueEdit(group, QStringLiteral("ledRampEnd"), QStringLiteral("30"));
    ledRampDuration = MakeValueEdit(group, QStringLiteral("ledRampDuration"), QStringLiteral("4.0"),
                                    QStringLiteral("单位是拍(4th)。不能是0"));
    // By the hints, 255 switches the final volume off here, while the tempo page uses 0 for its
    // final speed. A volume of 0 lies within the allowed range and so cannot mean "none".
    ledRampFinal = MakeValueEdit(group, QStringLiteral("ledRampFinal"), QStringLiteral("255"),
                                 QStringLiteral("范围0到127  （255代表无效）"));
    AddRow(form, group, ledRampStart, QStringLiteral("初始音量："));
    AddRow(form, group, ledRampEnd, QStringLiteral("终止音量："));
    AddRow(form, group, ledRampDuration, QStringLiteral("持续时间："));
    AddRow(form, group, ledRampFinal, QStringLiteral("恢复音量："));
    cbbPass_Ramp = AddPassRow(form, group, QStringLiteral("cbbPass_Ramp"));
    auto* top = new QHBoxLayout();
    top->addWidget(group);
    top->addStretch();
    layout->addLayout(top);
    layout->addStretch();
    AddCodeRow(page, pgRamp);
    return page;
}

QWidget* TFormGetComplexPlaySymbolABCText::MakeRhythmPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsRhythm"));
    auto* layout = new QVBoxLayout(page);
    auto* groups = new QHBoxLayout();
    const QString captions[] = {QStringLiteral("初始节奏"), QStringLiteral("中间节奏"), QStringLiteral("加花节奏")};
    // The number g picks the caption, the widgets and, by a cast, the TComplexPlayRhythmGroup. The
    // captions therefore have to keep the order of that enum.
    for (int g = 0; g < 3; ++g)
    {
        const auto i = std::size_t(g);
        QGroupBox* box = MakeGroup(page, QStringLiteral("gbRhythm%1").arg(g), captions[g], QRect());
        auto* grid = new QGridLayout(box);
        cbbRhythms[i] = MakeList(box, QStringLiteral("cbbRhythm%1").arg(g),
                                 ComplexPlay_RhythmItems(TComplexPlayRhythmGroup(g)));
        btnTestRhythms[i] = MakePageButton(box, QStringLiteral("btnTestRhythm%1").arg(g), cTest);
        QPushButton* update = MakePageButton(box, QStringLiteral("btnUpdateRhythm%1").arg(g), QStringLiteral("更新"));
        grid->addWidget(cbbRhythms[i], 0, 0, 1, 2);
        grid->addWidget(btnTestRhythms[i], 1, 0);
        grid->addWidget(update, 1, 1);
        connect(cbbRhythms[i], &QComboBox::activated, this, [this, g] { RhythmSelect(g); });
        connect(btnTestRhythms[i], &QPushButton::clicked, this, [this, g] { RhythmTestClick(g); });
        // Each group has its own update button, and g tells BuildCode which list to read.
        // UpdatePage also remembers it for a later finish.
        connect(update, &QPushButton::clicked, this, [this, g] { UpdatePage(pgRhythm, g); });
        groups->addWidget(box);
    }
    layout->addLayout(groups);
    auto* row = new QHBoxLayout();
    auto* form = new QFormLayout();
    // One pass list serves the three groups; BuildCode reads it whichever group is being built.
    cbbPass_Rhythm = AddPassRow(form, page, QStringLiteral("cbbPass_Rhythm"));
    row->addLayout(form);
    row->addStretch();
    QPushButton* explain = MakePageButton(page, QStringLiteral("btnRhythmExplanation"), QStringLiteral("说明"));
    connect(explain, &QPushButton::clicked, this,
            [] { TZvk4DialogMessages::Show(ComplexPlay_RhythmExplanationLines().join(QStringLiteral("\r\n"))); });
    row->addWidget(explain);
    layout->addLayout(row);
    auto* note = new QLabel(QStringLiteral("注意：初始节奏必须关联到全曲第一个音符，其他必须小节第一个音符."), page);
    note->setObjectName(QStringLiteral("lblRhythmNote"));
    layout->addWidget(note);
    layout->addStretch();
    AddCodeRow(page, pgRhythm);
    return page;
}

QWidget* TFormGetComplexPlaySymbolABCText::MakeOthersPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsOthers"));
    auto* layout = new QVBoxLayout(page);
    auto* groups = new QHBoxLayout();

    QGroupBox* expression = MakeGroup(page, QStringLiteral("gbExpression"), QStringLiteral("表情"), QRect());
    auto* form = new QFormLayout(expression);
    cbbPart_Expression = MakeList(expression, QStringLiteral("cbbPart_Expression"), ComplexPlay_PartItems());
    ledExpression = MakeValueEdit(expression, QStringLiteral("ledExpression"), QStringLiteral("127"),
                                  QStringLiteral("范围：0到127."));
    AddRow(form, expression, cbbPart_Expression, QStringLiteral("声部："));
    AddRow(form, expression, ledExpression, QStringLiteral("数值："));
    QPushButton* updateExpression =
        MakePageButton(expression, QStringLiteral("btnUpdateExpression"), QStringLiteral("更新"));
    // The group numbers on this page are 0 for the expression and 1 for the controller; BuildCode
    // tells them apart by the same numbers.
    connect(updateExpression, &QPushButton::clicked, this, [this] { UpdatePage(pgOthers, 0); });
    form->addRow(updateExpression);
    groups->addWidget(expression, 0, Qt::AlignTop);

    QGroupBox* controller = MakeGroup(page, QStringLiteral("gbController"), QStringLiteral("控制器"), QRect());
    // The variable is reused from here on for the controller's form; the first form stays with its
    // own group box.
    form = new QFormLayout(controller);
    cbbPart_Controller = MakeList(controller, QStringLiteral("cbbPart_Controller"), ComplexPlay_PartItems(), 1);
    ledControllerID = MakeValueEdit(controller, QStringLiteral("ledControllerID"), QStringLiteral("1"));
    ledControllerValue = MakeValueEdit(controller, QStringLiteral("ledControllerValue"), QStringLiteral("64"));
    AddRow(form, controller, cbbPart_Controller, QStringLiteral("声部："));
    auto* idRow = new QHBoxLayout();
    idRow->addWidget(ledControllerID);
    QPushButton* list = MakePageButton(controller, QStringLiteral("btnControllerList"), QStringLiteral("..."));
    connect(list, &QPushButton::clicked, this,
            [] { TZvk4DialogMessages::Show(ComplexPlay_ControllerLines().join(QStringLiteral("\r\n"))); });
    idRow->addWidget(list);
    idRow->addStretch();
    form->addRow(MakeLabelFor(controller, ledControllerID, QStringLiteral("ID：")), idRow);
    AddRow(form, controller, ledControllerValue, QStringLiteral("数值："));
    QPushButton* updateController =
        MakePageButton(controller, QStringLiteral("btnUpdateController"), QStringLiteral("更新"));
    connect(updateController, &QPushButton::clicked, this, [this] { UpdatePage(pgOthers, 1); });
    form->addRow(updateController);
    groups->addWidget(controller, 0, Qt::AlignTop);
    groups->addStretch();

    layout->addLayout(groups);
    layout->addStretch();
    AddCodeRow(page, pgOthers);
    return page;
}

// This page gets no code row, so it has no edit in ledABCText. That is why SetCode, UpdatePage and
// FinishPage check for pgHelp before they index by page.
QWidget* TFormGetComplexPlaySymbolABCText::MakeHelpPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsHelp"));
    auto* layout = new QVBoxLayout(page);
    memHelp = new QPlainTextEdit(page);
    memHelp->setObjectName(QStringLiteral("memHelp"));
    memHelp->setReadOnly(true);
    memHelp->setPlainText(ComplexPlay_HelpLines().join(QLatin1Char('\n')));
    layout->addWidget(memHelp);
    return page;
}

// ---- filling, reading, preview -----------------------------------------------------------------

void TFormGetComplexPlaySymbolABCText::SetHMIFromInfo(const TrecFormInfo_GetComplexPlaySymbolABCText& AInfo)
{
    // The given text is not taken apart into the fields, which keep their defaults. It shows in
    // the preview once the form appears, and is what the dialog returns if nothing else is built.
    FInfo = AInfo;
    UpdateVoiceEnabled();
}

void TFormGetComplexPlaySymbolABCText::GetInfoFromHMI(TrecFormInfo_GetComplexPlaySymbolABCText& AInfo) const
{
    // The result comes from FInfo, not from the edits. Text typed into a code edit counts only
    // after FinishPage has copied it there.
    AInfo = FInfo;
}

void TFormGetComplexPlaySymbolABCText::DrawPreview()
{
    // A temporary symbol is made from a record with default settings and the current text, so
    // drawing needs no symbol of the score. FInfo.ABCText must be up to date before the call.
    TrecZvk4SymbolAttachText rec;
    rec.SetToDefault();
    rec.SetABCText(FInfo.ABCText);
    TZvk4SymbolAttachText symbol(rec);
    TZvk4HMICommon::DrawSymbolPreview(imgPreview, &symbol, true, true);
}

void TFormGetComplexPlaySymbolABCText::showEvent(QShowEvent* AEvent)
{
    TZvk4ModalForm::showEvent(AEvent);
    // The preview box has its final width only now.
    DrawPreview();
}

// ---- building ----------------------------------------------------------------------------------

QString TFormGetComplexPlaySymbolABCText::BuildCode(TPage APage, int AGroup) const
{
    // Reads the widgets and changes nothing. An empty result tells UpdatePage that there is no
    // code. AGroup matters to the rhythm and others pages alone; the remaining pages ignore it.
    switch (APage)
    {
    case pgTempo:
        return ComplexPlay_TempoCode(ledTimeDelay->text(), ledTempoStart->text(), ledTimeContinue->text(),
                                     ledTempoEnd->text(), ledTempoFinal->text(), cbbPass_Tempo->currentIndex());
    case pgTranspose:
        return ComplexPlay_TransposeCode(cbbPart_Transpose->currentIndex(), ledTranspose->text(),
                                         cbbPass_Transpose->currentIndex());
    case pgVolume:
    {
        std::array<QString, cComplexPlayVolumeCount> values;
        for (std::size_t i = 0; i < values.size(); ++i)
            values[i] = ledVolumes[i]->text();
        return ComplexPlay_VolumeCode(values, cbbPass_Volume->currentIndex());
    }
    case pgVoice:
    {
        std::array<int, cComplexPlayVoiceRowCount> programs{};
        // An unchecked row goes in as -1, whatever its list shows. With row 0 on program 0 and row
        // 2 on program 56, the array is 0, -1, 56 and then -1 for the rest.
        for (std::size_t r = 0; r < programs.size(); ++r)
            programs[r] = cbVoices[r]->isChecked() ? cbbVoices[r]->currentIndex() : -1;
        return ComplexPlay_VoiceCode(programs, cbbEffect->currentIndex(), cbbPass_Voice->currentIndex());
    }
    case pgRamp:
        return ComplexPlay_RampCode(ledRampStart->text(), ledRampEnd->text(), ledRampDuration->text(),
                                    ledRampFinal->text(), cbbPass_Ramp->currentIndex());
    // The code is built from the text of the chosen rhythm, while the rhythm test looks the same
    // choice up by its index.
    case pgRhythm:
        return ComplexPlay_RhythmCode(TComplexPlayRhythmGroup(AGroup), cbbRhythms[std::size_t(AGroup)]->currentText(),
                                      cbbPass_Rhythm->currentIndex());
    case pgOthers:
        // Group 0 is the expression; any other number builds the controller code.
        if (AGroup == 0)
            return ComplexPlay_ExpressionCode(cbbPart_Expression->currentIndex(), ledExpression->text());
        return ComplexPlay_ControllerCode(cbbPart_Controller->currentIndex(), ledControllerID->text(),
                                          ledControllerValue->text());
    case pgHelp: break;
    }
    return QString();
}

void TFormGetComplexPlaySymbolABCText::SetCode(TPage APage, const QString& ACode)
{
    // Stored first, because DrawPreview at the end draws from FInfo and not from the edit.
    FInfo.ABCText = ACode;
    if (APage < pgHelp)
    {
        QLineEdit* edit = ledABCText[std::size_t(APage)];
        edit->setText(ACode);
        // A long code shows from its start.
        edit->setCursorPosition(0);
    }
    DrawPreview();
}

// Builds a page's code and publishes it through SetCode. It returns false when no code came out,
// and then the stored text, the code edit and the preview keep what they had.
bool TFormGetComplexPlaySymbolABCText::UpdatePage(TPage APage, int AGroup)
{
    if (APage >= pgHelp)
        return false;
    // Remembered even if the build below fails, so FinishPage goes back to the group that was
    // tried last.
    FLastGroup[std::size_t(APage)] = AGroup;
    const QString code = BuildCode(APage, AGroup);
    if (code.isEmpty())
    {
        // An empty voice code is the one case reported here, for instance after the last voice box
        // was unchecked.
        if (APage == pgVoice)
            TZvk4DialogMessages::Show(ComplexPlay_NoVoiceMessage());
        return false;
    }
    SetCode(APage, code);
    return true;
}

void TFormGetComplexPlaySymbolABCText::FinishPage(TPage APage)
{
    if (APage >= pgHelp)
        return;
    // Text in the code edit wins over the fields: a field changed since the last update has no
    // effect until the page is updated again. With an empty edit the code is built now, from the
    // group last used. If the last rhythm update was for group 2, clearing the edit and finishing
    // builds group 2 again. When that yields nothing, the dialog stays open.
    const QString typed = ledABCText[std::size_t(APage)]->text();
    if (!typed.isEmpty())
        FInfo.ABCText = typed;
    else if (!UpdatePage(APage, FLastGroup[std::size_t(APage)]))
        return;
    accept();
}

// ---- voices ------------------------------------------------------------------------------------

void TFormGetComplexPlaySymbolABCText::UpdateVoiceEnabled()
{
    // The code follows the check boxes, not the enabled state, so this has no effect on what
    // BuildCode returns. It has to run after any change to the boxes made in code, since
    // setChecked does not emit clicked.
    for (std::size_t r = 0; r < cbVoices.size(); ++r)
    {
        const bool on = cbVoices[r]->isChecked();
        cbbVoices[r]->setEnabled(on);
        sbtnFavoriteVoices[r]->setEnabled(on);
        btnTestVoices[r]->setEnabled(on);
    }
    // The effect list depends on row 0 alone. Its index is still passed to ComplexPlay_VoiceCode
    // while the list is disabled.
    cbbEffect->setEnabled(cbVoices[0]->isChecked());
}

void TFormGetComplexPlaySymbolABCText::VoicePreset(int AMainProgram, int AEffectIndex, int ADualProgram, int APass)
{
    // All rows are cleared first, so that a voice checked earlier does not stay in the preset's
    // code. For the preset with programs 0 and 56, rows 0 and 2 end up checked and the others off.
    for (std::size_t r = 0; r < cbVoices.size(); ++r)
        cbVoices[r]->setChecked(false);
    cbVoices[0]->setChecked(true);
    cbbVoices[0]->setCurrentIndex(AMainProgram);
    // Row 2 is the dual voice.
    if (ADualProgram >= 0)
    {
        cbVoices[2]->setChecked(true);
        cbbVoices[2]->setCurrentIndex(ADualProgram);
    }
    cbbEffect->setCurrentIndex(AEffectIndex);
    cbbPass_Voice->setCurrentIndex(ComplexPlay_PassIndexOfPass(APass));
    UpdatePage(pgVoice);
    UpdateVoiceEnabled();
}

void TFormGetComplexPlaySymbolABCText::FavoriteVoiceClick(int ATag)
{
    // A negative program means the tag stands for no voice. The row is checked as well, since it
    // indexes cbbVoices below.
    const int program = TrecZvk5Voice::FavoriteVoice_GetVoiceFromIndex(ATag);
    if (program < 0 || FSenderTagForPopupmenu < 0 || FSenderTagForPopupmenu >= cComplexPlayVoiceRowCount)
        return;
    cbbVoices[std::size_t(FSenderTagForPopupmenu)]->setCurrentIndex(program);
    UpdatePage(pgVoice);
}

void TFormGetComplexPlaySymbolABCText::VoiceTestPressed(int ARow)
{
    // Without a melody object there is no sound and FVoiceSounding stays false, so the release
    // that follows does nothing.
    TZvk4Melody* melody = gZvk4Melody;
    if (!melody)
        return;
    // The program is changed before the note starts, so that the note sounds with the voice chosen
    // in this row.
    melody->ChangeProgram(0, cbbVoices[std::size_t(ARow)]->currentIndex());
    melody->NoteOn(0, 60, 100);
    FVoiceSounding = true;
}

void TFormGetComplexPlaySymbolABCText::VoiceTestReleased()
{
    // This runs on release, in done() and in the destructor. The flag lets the first call after a
    // test mute channel 0 and keeps the others from muting a channel that no test here has used.
    if (!FVoiceSounding)
        return;
    FVoiceSounding = false;
    if (TZvk4Melody* melody = gZvk4Melody)
        melody->MuteChannel(0);
}

// ---- rhythm test -------------------------------------------------------------------------------

void TFormGetComplexPlaySymbolABCText::ResetRhythmCaptions()
{
    // Since the caption is the running mark, this marks the three groups as idle. It does not stop
    // the worker; callers pair it with StopRhythmTest.
    for (QPushButton* b : btnTestRhythms)
        b->setText(cTest);
}

void TFormGetComplexPlaySymbolABCText::StartRhythmTest()
{
    // The previous worker must have been joined before this call, because assigning to a
    // std::thread that is still joinable ends the program. RhythmTestClick sees to that with
    // StopRhythmTest.
    TZvk4Melody* melody = gZvk4Melody;
    if (!melody)
        return;
    // Cleared here, not on the worker: a stop right after the start must not be undone.
    TestMetronome_StopFlag().store(false);
    // The lambda holds a copy of the melody pointer and not the form, so the worker touches no
    // widgets through it.
    FTestThread = std::thread([melody] { melody->ThreadProc_TestMetronome_New(); });
}

void TFormGetComplexPlaySymbolABCText::StopRhythmTest()
{
    // The flag is raised before the join; the other way round, the join would wait for a worker
    // that has not been told to end. The calling thread blocks until the worker returns. With no
    // worker running, only the flag changes.
    TestMetronome_StopFlag().store(true);
    if (FTestThread.joinable())
        FTestThread.join();
}

void TFormGetComplexPlaySymbolABCText::RhythmTestClick(int AGroup)
{
    QPushButton* self = btnTestRhythms[std::size_t(AGroup)];
    // A click on the running group stops it. A click on another group switches over: with group 0
    // playing and group 1 clicked, the captions are reset, button 1 is marked, the old worker is
    // joined, and the items of group 1 are set before a new worker starts.
    if (self->text() == cTesting)
    {
        StopRhythmTest();
        ResetRhythmCaptions();
        return;
    }
    ResetRhythmCaptions();
    self->setText(cTesting);
    StopRhythmTest();
    const TrecMidiDataBufferItems items =
        ComplexPlay_RhythmTestItems(TComplexPlayRhythmGroup(AGroup), cbbRhythms[std::size_t(AGroup)]->currentIndex());
    TestMetronome_SetItems(items);
    // The button was already marked as running above, so the mark is taken back when there is
    // nothing to play or nothing to play it on.
    if (items.IsEmpty() || !gZvk4Melody)
    {
        self->setText(cTest);
        return;
    }
    StartRhythmTest();
}

void TFormGetComplexPlaySymbolABCText::RhythmSelect(int AGroup)
{
    // Only the group under test follows its list. A choice in another group, or with no test
    // running, waits for its test button. Choosing a rhythm does not build code either; that is
    // left to the group's update button.
    if (btnTestRhythms[std::size_t(AGroup)]->text() != cTesting)
        return;
    const TrecMidiDataBufferItems items =
        ComplexPlay_RhythmTestItems(TComplexPlayRhythmGroup(AGroup), cbbRhythms[std::size_t(AGroup)]->currentIndex());
    if (items.IsEmpty())
    {
        // Nothing left to play: the test ends.
        StopRhythmTest();
        TestMetronome_SetItems(items);
        ResetRhythmCaptions();
        return;
    }
    // The worker takes up the new measure whole at its next look.
    TestMetronome_SetItems(items);
}

// ---- keys and closing --------------------------------------------------------------------------

void TFormGetComplexPlaySymbolABCText::keyPressEvent(QKeyEvent* AEvent)
{
    const int key = AEvent->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
    {
        // OK at once with the code last built.
        AEvent->accept();
        if (FEnterPressed)
            *FEnterPressed = true;
        // QDialog::accept calls the virtual done(), so sounds and worker are stopped on this way
        // out too. Text typed into a code edit but not finished is not read here.
        QDialog::accept();
        return;
    }
    TZvk4ModalForm::keyPressEvent(AEvent);
}

// Accepting and rejecting a dialog both end here, which makes it the common place to stop what is
// still playing. The worker is joined before the base class closes the form.
void TFormGetComplexPlaySymbolABCText::done(int AResult)
{
    StopRhythmTest();
    ResetRhythmCaptions();
    VoiceTestReleased();
    TZvk4ModalForm::done(AResult);
}

bool ExecuteGetComplexPlaySymbolABCText(TrecFormInfo_GetComplexPlaySymbolABCText& AInfo, QWidget* AParent)
{
    // The seam can answer in place of the dialog. In that case no form is made, and the caller
    // gets its answer together with whatever it did to AInfo.
    if (const auto answer = TZvk4DialogSeam::Ask(QStringLiteral("TFormGetComplexPlaySymbolABCText"), AInfo))
        return *answer;
    // The dialog works on a copy, so the caller's record stays as it was after a cancel or an
    // empty result.
    TrecFormInfo_GetComplexPlaySymbolABCText info = AInfo;
    bool bEnterPressed = false;
    const bool bOK = ExecuteModalForm<TFormGetComplexPlaySymbolABCText>(info, AParent, nullptr, &bEnterPressed);
    // The notice comes up once the dialog has closed, and after any Enter, whether or not code had
    // been built by then.
    if (bEnterPressed)
        TZvk4DialogMessages::Show(cEnterMessage);
    // Enter before any code was built brings nothing to attach.
    if (!bOK || info.ABCText.isEmpty())
        return false;
    AInfo = info;
    return true;
}
