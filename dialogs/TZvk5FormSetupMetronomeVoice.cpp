/*
 * Edits the percussion sounds of the automatic rhythm and of the drum characters, and lets the
 * user hear them. The controls hold the working state: each voice list has its row number equal to
 * the note number, and the character list holds lines of text that are parsed again whenever items
 * are needed. Single sounds last while a mouse button is down, and FSoundingNotes remembers what
 * to switch off. The whole test runs on a worker thread that plays a pattern set from the
 * controls; it must be stopped and joined before another starts or the form goes away.
 */
#include "dialogs/TZvk5FormSetupMetronomeVoice.h"

#include "dialogs/TFormEditDrumCharVoice.h"
#include "dialogs/TFormSelectPercussVoice.h"
#include "ui/TZvk4DialogMessages.h"
#include "ui/TZvk4HMICommon.h"
#include "dialogs/ZvkVoiceTexts.h"
#include "foundation/TrecZvk4Meter.h"
#include "playback/engine/MyUtilsMelody.h"
#include "playback/engine/TZvk4Melody.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

// Channels count from 0 here, so 9 is the tenth MIDI channel, the percussion channel of General
// MIDI.
constexpr int cDrumChannel = 9;
constexpr int cTestVelocity = 100;

// These two captions are also state: TestWhole_Click and RestoreDefaults read the button text to
// learn whether a test is running, so a changed text must stay in step with both.
const QString cTesting = QStringLiteral("正在测试...");
const QString cTestWhole = QStringLiteral("整体测试");

// Adds the 128 MIDI notes in order, so row 36 is note 36. The other helpers use the row as the
// note without any table, so the list must not be sorted or filtered.
void FillPercussList(QComboBox* AList)
{
    for (int n = 0; n < 128; ++n)
        AList->addItem(PercussVoiceText(n));
    AList->setMaxVisibleItems(24);
}

// A note of 128 or more has no row and leaves the current choice unchanged.
void SetListNote(QComboBox* AList, std::uint8_t ANote)
{
    if (ANote < 128)
        AList->setCurrentIndex(ANote);
}

// With no row chosen ANote keeps its value, so the caller must put a usable note there first, as
// GetMetronomeFromHMI does with the defaults.
void GetListNote(const QComboBox* AList, std::uint8_t& ANote)
{
    if (AList->currentIndex() >= 0)
        ANote = std::uint8_t(AList->currentIndex());
}

QVector<std::uint8_t> ItemNotes(const TrecZvk5MakeBufferOptions_DrumChar_Custom_Item& AItem)
{
    QVector<std::uint8_t> r;
    for (int v : AItem.GetVoices())
        r << std::uint8_t(v);
    return r;
}

QString HelpText()
{
    const QStringList Lines = {
        QStringLiteral("-----------------"),
        QStringLiteral("关于锣鼓经音色设定"),
        QStringLiteral("-----------------"),
        QString(),
        QStringLiteral("锣鼓经，指的是带有时值的文字，比如说“X动次打”等就是常见的锣鼓经。"),
        QStringLiteral("标准模式，按Ctrl+Y，就可以插入锣鼓经。"),
        QString(),
        QStringLiteral("这里可以设定每个锣鼓经字符(“动大次”等)对应的打击乐音色，可以最多有3个音色叠加。"),
        QString(),
        QStringLiteral("比如说如下设定："),
        QStringLiteral("    打=36+45"),
        QStringLiteral("它的意思是：锣鼓经字符“打”，对应的音色是第36号打击乐音色(大鼓)和第45号打击乐音色(踩镲)的叠加。"),
        QString(),
        QStringLiteral("允许使用名称来代替序号。比如："),
        QStringLiteral("    冬=大鼓"),
        QStringLiteral("意思是：锣鼓经字符“冬”，对应的音色是大鼓(就是第36号打击乐音色)。"),
        QString(),
        QStringLiteral("跟名称相比，序号是最准确的方式。"),
    };
    return Lines.join(QStringLiteral("\r\n"));
}

QString DroppedLinesText(const QStringList& ADropped)
{
    return QStringLiteral("以下条目无效，已被忽略：\r\n") + ADropped.join(QStringLiteral("\r\n"));
}

} // namespace

// ADropped is stored as a plain pointer and is not deleted by the form. ExecuteSetupMetronomeVoice
// passes a local list and reads it once the form has finished.
TZvk5FormSetupMetronomeVoice::TZvk5FormSetupMetronomeVoice(QWidget* AParent, QStringList* ADropped)
    : TZvk4ModalForm(AParent), FDropped(ADropped)
{
    setObjectName(QStringLiteral("Zvk5FormSetupMetronomeVoice"));
    setWindowTitle(QStringLiteral("设置打击乐"));
    SetOkByCtrlEnter(true);
    BuildControls();
    TrecFormInfo_SetupMetronomeVoice Defaults;
    Defaults.SetToDefault();
    // Has to follow BuildControls, as it writes straight to the controls; it also gives
    // FPrepareBeatMeasureCount and FNoteForX their first values.
    SetHMIFromInfo(Defaults);
}

TZvk5FormSetupMetronomeVoice::~TZvk5FormSetupMetronomeVoice()
{
    // A std::thread destroyed while still joinable ends the program. done already stops the test,
    // but a form can also be destroyed without passing through it.
    StopTest();
    SoundOff();
}

// The sound lasts from press to release. The list is read at each press, so the button plays the
// note chosen at that moment and not the one from when it was built.
QPushButton* TZvk5FormSetupMetronomeVoice::AddSoundTestButton(QWidget* AParent, QComboBox* AList,
                                                              const QString& AName)
{
    auto* b = new QPushButton(QStringLiteral("测试"), AParent);
    b->setObjectName(AName);
    b->setAutoDefault(false);
    connect(b, &QPushButton::pressed, this, [this, AList] {
        if (AList->currentIndex() >= 0)
            SoundOn({std::uint8_t(AList->currentIndex())});
    });
    connect(b, &QPushButton::released, this, [this] { SoundOff(); });
    return b;
}

void TZvk5FormSetupMetronomeVoice::BuildControls()
{
    auto MakeButton = [this](QWidget* AParent, const QString& AName, const QString& ACaption) {
        auto* b = new QPushButton(ACaption, AParent);
        b->setObjectName(AName);
        // No button made here reacts to a plain Enter; the constructor turns on Ctrl+Enter for OK
        // instead.
        b->setAutoDefault(false);
        return b;
    };
    auto MakeList = [](QWidget* AParent, const QString& AName) {
        auto* l = new QComboBox(AParent);
        l->setObjectName(AName);
        FillPercussList(l);
        return l;
    };
    auto MakeSchemeButton = [this](QWidget* AParent, const QString& AName, bool bJazz) {
        auto* b = new QToolButton(AParent);
        b->setObjectName(AName);
        b->setText(QStringLiteral("方案"));
        b->setPopupMode(QToolButton::InstantPopup);
        auto* m = new QMenu(b);
        // The menu counts schemes from 1 to 8, and VoiceGroup_Click takes one off. k is captured
        // by value because the loop variable is gone when the menu is used.
        for (int k = 1; k <= 8; ++k)
            connect(m->addAction(QStringLiteral("方案%1").arg(k)), &QAction::triggered, this,
                    [this, bJazz, k] { VoiceGroup_Click(bJazz, k); });
        b->setMenu(m);
        return b;
    };

    // The automatic rhythm's kind.
    auto* gbAutoDrum = new QGroupBox(QStringLiteral("自动节奏"), this);
    gbAutoDrum->setObjectName(QStringLiteral("gbAutoDrum"));
    auto* AutoLayout = new QHBoxLayout(gbAutoDrum);
    AutoLayout->addWidget(new QLabel(QStringLiteral("自动节奏类型："), gbAutoDrum));
    rdgAutoDrum = new QWidget(gbAutoDrum);
    rdgAutoDrum->setObjectName(QStringLiteral("rdgAutoDrum"));
    auto* RadioLayout = new QHBoxLayout(rdgAutoDrum);
    RadioLayout->setContentsMargins(0, 0, 0, 0);
    FAutoDrumButtons = new QButtonGroup(rdgAutoDrum);
    // The position becomes the button id: 0 no rhythm, 1 metronome, 2 drum kit. The record
    // conversion and UpdateGroupsEnabled rely on these three numbers.
    const QString Kinds[] = {QStringLiteral("无"), QStringLiteral("节拍器"), QStringLiteral("架子鼓")};
    for (int i = 0; i < 3; ++i)
    {
        auto* r = new QRadioButton(Kinds[i], rdgAutoDrum);
        FAutoDrumButtons->addButton(r, i);
        RadioLayout->addWidget(r);
    }
    AutoLayout->addWidget(rdgAutoDrum);
    AutoLayout->addStretch();
    // idClicked is emitted for clicks and not for setChecked, so code that sets a radio button has
    // to call UpdateGroupsEnabled itself.
    connect(FAutoDrumButtons, &QButtonGroup::idClicked, this, [this] { UpdateGroupsEnabled(); });

    // The simple metronome.
    gbMetronome = new QGroupBox(QStringLiteral("节拍器"), this);
    gbMetronome->setObjectName(QStringLiteral("gbMetronome"));
    auto* MetroGrid = new QGridLayout(gbMetronome);
    cbMetronomeVoice_FirstBeat = MakeList(gbMetronome, QStringLiteral("cbMetronomeVoice_FirstBeat"));
    cbMetronomeVoice_OtherBeat = MakeList(gbMetronome, QStringLiteral("cbMetronomeVoice_OtherBeat"));
    MetroGrid->addWidget(new QLabel(QStringLiteral("首拍音色："), gbMetronome), 0, 0);
    MetroGrid->addWidget(cbMetronomeVoice_FirstBeat, 0, 1);
    MetroGrid->addWidget(AddSoundTestButton(gbMetronome, cbMetronomeVoice_FirstBeat,
                                            QStringLiteral("btnTestMetronome_FirstBeat")), 0, 2);
    MetroGrid->addWidget(new QLabel(QStringLiteral("其他拍音色："), gbMetronome), 1, 0);
    MetroGrid->addWidget(cbMetronomeVoice_OtherBeat, 1, 1);
    MetroGrid->addWidget(AddSoundTestButton(gbMetronome, cbMetronomeVoice_OtherBeat,
                                            QStringLiteral("btnTestMetronome_OtherBeat")), 1, 2);
    cbAddBellToFirstNote = new QCheckBox(QStringLiteral("首拍添加铃声"), gbMetronome);
    cbAddBellToFirstNote->setObjectName(QStringLiteral("cbAddBellToFirstNote"));
    MetroGrid->addWidget(cbAddBellToFirstNote, 2, 1);
    auto* MetroButtons = new QHBoxLayout;
    sbtnTestMetronome_Whole = MakeButton(gbMetronome, QStringLiteral("sbtnTestMetronome_Whole"), cTestWhole);
    sbtnVoiceGroup_Metronome = MakeSchemeButton(gbMetronome, QStringLiteral("sbtnVoiceGroup_Metronome"), false);
    MetroButtons->addStretch();
    MetroButtons->addWidget(sbtnTestMetronome_Whole);
    MetroButtons->addWidget(sbtnVoiceGroup_Metronome);
    MetroGrid->addLayout(MetroButtons, 3, 0, 1, 3);

    // The drum kit.
    gbJazz = new QGroupBox(QStringLiteral("架子鼓"), this);
    gbJazz->setObjectName(QStringLiteral("gbJazz"));
    auto* JazzGrid = new QGridLayout(gbJazz);
    cbJazzVoice_Bass = MakeList(gbJazz, QStringLiteral("cbJazzVoice_Bass"));
    cbJazzVoice_Snare = MakeList(gbJazz, QStringLiteral("cbJazzVoice_Snare"));
    cbJazzVoice_HiHat = MakeList(gbJazz, QStringLiteral("cbJazzVoice_HiHat"));
    const struct
    {
        const char16_t* Caption;
        QComboBox* List;
        const char* TestName;
    } JazzRows[] = {{u"大鼓：", cbJazzVoice_Bass, "btnTestJazz_Bass"},
                    {u"小鼓：", cbJazzVoice_Snare, "btnTestJazz_Snare"},
                    {u"镲：", cbJazzVoice_HiHat, "btnTestJazz_HiHat"}};
    int Row = 0;
    for (const auto& r : JazzRows)
    {
        JazzGrid->addWidget(new QLabel(QString::fromUtf16(r.Caption), gbJazz), Row, 0);
        JazzGrid->addWidget(r.List, Row, 1);
        JazzGrid->addWidget(AddSoundTestButton(gbJazz, r.List, QString::fromLatin1(r.TestName)), Row, 2);
        ++Row;
    }
    auto* JazzButtons = new QHBoxLayout;
    sbtnTestJazz_Whole = MakeButton(gbJazz, QStringLiteral("sbtnTestJazz_Whole"), cTestWhole);
    sbtnVoiceGroup_Jazz = MakeSchemeButton(gbJazz, QStringLiteral("sbtnVoiceGroup_Jazz"), true);
    JazzButtons->addStretch();
    JazzButtons->addWidget(sbtnTestJazz_Whole);
    JazzButtons->addWidget(sbtnVoiceGroup_Jazz);
    JazzGrid->addLayout(JazzButtons, Row, 0, 1, 3);

    connect(sbtnTestMetronome_Whole, &QPushButton::clicked, this, [this] { TestWhole_Click(false); });
    connect(sbtnTestJazz_Whole, &QPushButton::clicked, this, [this] { TestWhole_Click(true); });
    // Each change of a voice sets the test pattern again, so it is kept in line with the lists and
    // not just built at the start of a test.
    for (QComboBox* l : {cbMetronomeVoice_FirstBeat, cbMetronomeVoice_OtherBeat})
        connect(l, &QComboBox::currentIndexChanged, this, [this] { MakeTestPattern(false); });
    connect(cbAddBellToFirstNote, &QCheckBox::toggled, this, [this] { MakeTestPattern(false); });
    for (QComboBox* l : {cbJazzVoice_Bass, cbJazzVoice_Snare, cbJazzVoice_HiHat})
        connect(l, &QComboBox::currentIndexChanged, this, [this] { MakeTestPattern(true); });

    // The gong-and-drum characters.
    auto* gbDrumChars = new QGroupBox(QStringLiteral("锣鼓经"), this);
    gbDrumChars->setObjectName(QStringLiteral("gbDrumChars"));
    auto* CharsLayout = new QHBoxLayout(gbDrumChars);
    lbCustomDrumChars = new QListWidget(gbDrumChars);
    lbCustomDrumChars->setObjectName(QStringLiteral("lbCustomDrumChars"));
    lbCustomDrumChars->setSelectionMode(QAbstractItemView::SingleSelection);
    lbCustomDrumChars->setMinimumWidth(150);
    // Mouse events of an item view go to its viewport, so a filter on the list widget itself would
    // miss the release that ends an item's sound.
    lbCustomDrumChars->viewport()->installEventFilter(this);
    // Pressing a row plays its voices, and a line that does not parse stays silent. The list has
    // no released signal, so the matching SoundOff is in eventFilter.
    connect(lbCustomDrumChars, &QListWidget::itemPressed, this, [this](QListWidgetItem* AItem) {
        TrecZvk5MakeBufferOptions_DrumChar_Custom_Item item;
        if (AItem && item.FromText(AItem->text()))
            SoundOn(ItemNotes(item));
    });
    connect(lbCustomDrumChars, &QListWidget::itemDoubleClicked, this, [this] { CustomItems_Modify(); });
    CharsLayout->addWidget(lbCustomDrumChars, 1);
    auto* CharButtons = new QVBoxLayout;
    auto* btnTestItem = MakeButton(gbDrumChars, QStringLiteral("btnTestDrumCharItem"), QStringLiteral("测试条目"));
    connect(btnTestItem, &QPushButton::pressed, this, [this] { TestSelectedItem(); });
    connect(btnTestItem, &QPushButton::released, this, [this] { SoundOff(); });
    CharButtons->addWidget(btnTestItem);
    // Commands without parameters carry their method. The two with a null method convert the list
    // between numbers and names and need an argument, so the loop below connects them separately.
    const struct
    {
        const char* Name;
        const char16_t* Caption;
        void (TZvk5FormSetupMetronomeVoice::*Click)();
    } CharCommands[] = {
        {"btnDrumChars_ToIndex", u"转成序号", nullptr},
        {"btnDrumChars_ToName", u"转成名称", nullptr},
        {"btnDrumChars_Help", u"锣鼓经说明", &TZvk5FormSetupMetronomeVoice::CustomItems_ShowHelp},
        {"btnDrumChars_Add", u"添加条目", &TZvk5FormSetupMetronomeVoice::CustomItems_Add},
        {"btnDrumChars_Delete", u"删除条目", &TZvk5FormSetupMetronomeVoice::CustomItems_Delete},
        {"btnDrumChars_Modify", u"修改条目", &TZvk5FormSetupMetronomeVoice::CustomItems_Modify},
        {"btnDrumChars_RestoreDefault", u"恢复默认", &TZvk5FormSetupMetronomeVoice::CustomItems_RestoreDefault},
    };
    for (const auto& c : CharCommands)
    {
        QPushButton* b = MakeButton(gbDrumChars, QString::fromLatin1(c.Name), QString::fromUtf16(c.Caption));
        // Copied out of the row because the table is local and no longer exists when a button is
        // clicked.
        const auto Click = c.Click;
        // In the branch without a method the caption decides the direction: the name caption gives
        // true and the number caption false. Changing that caption in the table means changing the
        // comparison too.
        if (Click)
            connect(b, &QPushButton::clicked, this, [this, Click] { (this->*Click)(); });
        else
            connect(b, &QPushButton::clicked, this,
                    [this, bUseText = QString::fromUtf16(c.Caption) == QStringLiteral("转成名称")] {
                        CustomItems_SetUseText(bUseText);
                    });
        CharButtons->addWidget(b);
    }
    CharButtons->addStretch();
    CharsLayout->addLayout(CharButtons);

    // The foot.
    auto* Foot = new QHBoxLayout;
    auto* btnPreview = MakeButton(this, QStringLiteral("btnPreviewVoices"), QStringLiteral("预览音色"));
    connect(btnPreview, &QPushButton::clicked, this, [this] { PreviewVoices(); });
    auto* btnDefaults = MakeButton(this, QStringLiteral("btnRestoreDefaults"), QStringLiteral("恢复缺省"));
    connect(btnDefaults, &QPushButton::clicked, this, [this] { RestoreDefaults(); });
    auto* btnOK = MakeButton(this, QStringLiteral("btnOK"), QStringLiteral("确定"));
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    auto* btnCancel = MakeButton(this, QStringLiteral("btnCancel"), QStringLiteral("取消"));
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    Foot->addWidget(btnPreview);
    Foot->addWidget(btnDefaults);
    Foot->addStretch();
    Foot->addWidget(btnOK);
    Foot->addWidget(btnCancel);

    auto* Left = new QVBoxLayout;
    Left->addWidget(gbAutoDrum);
    Left->addWidget(gbMetronome);
    Left->addWidget(gbJazz);
    Left->addStretch();
    auto* Body = new QHBoxLayout;
    Body->addLayout(Left);
    Body->addWidget(gbDrumChars, 1);
    auto* Main = new QVBoxLayout(this);
    Main->addLayout(Body);
    Main->addLayout(Foot);
}

// ---- record <-> controls --------------------------------------------------------------------

void TZvk5FormSetupMetronomeVoice::SetHMIFromMetronome(const TrecZvk5MakeBufferOptions_MetronomeData& AData)
{
    // A disabled record shows as kind 0 whatever its drum kit flag says; enabled, the flag picks 2
    // for the drum kit or 1 for the metronome.
    const int Kind = !AData.bEnable ? 0 : (AData.bUseJazzForMetronome ? 2 : 1);
    {
        // Without the blockers each setter could call MakeTestPattern while the controls still
        // hold a mixture of old and new values. Callers that need a new pattern ask for it
        // afterwards.
        const QSignalBlocker b1(cbMetronomeVoice_FirstBeat);
        const QSignalBlocker b2(cbMetronomeVoice_OtherBeat);
        const QSignalBlocker b3(cbAddBellToFirstNote);
        const QSignalBlocker b4(cbJazzVoice_Bass);
        const QSignalBlocker b5(cbJazzVoice_Snare);
        const QSignalBlocker b6(cbJazzVoice_HiHat);
        FAutoDrumButtons->button(Kind)->setChecked(true);
        SetListNote(cbMetronomeVoice_FirstBeat, AData.Note_First);
        SetListNote(cbMetronomeVoice_OtherBeat, AData.Note_Other);
        cbAddBellToFirstNote->setChecked(AData.bAddBellToFirstNote);
        SetListNote(cbJazzVoice_Bass, AData.Jazz_Note_Bass);
        SetListNote(cbJazzVoice_Snare, AData.Jazz_Note_Snare);
        SetListNote(cbJazzVoice_HiHat, AData.Jazz_Note_HiHat);
    }
    // Needed after every load, since setChecked above does not emit idClicked.
    UpdateGroupsEnabled();
}

void TZvk5FormSetupMetronomeVoice::GetMetronomeFromHMI(TrecZvk5MakeBufferOptions_MetronomeData& AData) const
{
    // The defaults come first so that a list without a chosen row yields the default note.
    AData.SetToDefault();
    const int Kind = FAutoDrumButtons->checkedId();
    AData.bEnable = Kind == 1 || Kind == 2;
    AData.bUseJazzForMetronome = Kind == 2;
    GetListNote(cbMetronomeVoice_FirstBeat, AData.Note_First);
    GetListNote(cbMetronomeVoice_OtherBeat, AData.Note_Other);
    AData.bAddBellToFirstNote = cbAddBellToFirstNote->isChecked();
    GetListNote(cbJazzVoice_Bass, AData.Jazz_Note_Bass);
    GetListNote(cbJazzVoice_Snare, AData.Jazz_Note_Snare);
    GetListNote(cbJazzVoice_HiHat, AData.Jazz_Note_HiHat);
    // No control shows this count. It is kept from the loaded record and written back, or editing
    // the voices would reset it to the default.
    AData.PrepareBeatMeasureCount = FPrepareBeatMeasureCount;
}

void TZvk5FormSetupMetronomeVoice::SetHMIFromInfo(const TrecFormInfo_SetupMetronomeVoice& AInfo)
{
    FPrepareBeatMeasureCount = AInfo.Metronome.PrepareBeatMeasureCount;
    // Like the count above, this note is not editable in the form and is just carried through to
    // GetInfoFromHMI.
    FNoteForX = AInfo.Drums.NoteForX;
    SetHMIFromMetronome(AInfo.Metronome);
    SetListFromItems(AInfo.Drums.CustomDrumCharItems, -1);
}

void TZvk5FormSetupMetronomeVoice::GetInfoFromHMI(TrecFormInfo_SetupMetronomeVoice& AInfo, QStringList* ADropped) const
{
    AInfo.SetToDefault();
    GetMetronomeFromHMI(AInfo.Metronome);
    AInfo.Drums.NoteForX = FNoteForX;
    AInfo.Drums.CustomDrumCharItems = ParseList(ADropped);
}

// The ids 1 and 2 exclude each other, so at most one group is enabled, and with kind 0 neither is.
// The voices of a disabled group are still read into the record.
void TZvk5FormSetupMetronomeVoice::UpdateGroupsEnabled()
{
    const int Kind = FAutoDrumButtons->checkedId();
    gbMetronome->setEnabled(Kind == 1);
    gbJazz->setEnabled(Kind == 2);
}

// ---- the character list ----------------------------------------------------------------------

void TZvk5FormSetupMetronomeVoice::SetListFromItems(const TrecZvk5MakeBufferOptions_DrumChar_Custom_Items& AItems,
                                                    int ASelect)
{
    lbCustomDrumChars->clear();
    lbCustomDrumChars->addItems(*AItems.ToStrings(FbUseText));
    // clear has dropped the selection, so it is set anew and limited to the last row: a wish for
    // row 5 in a list of 3 selects row 2. A negative ASelect selects nothing.
    if (ASelect >= 0 && lbCustomDrumChars->count() > 0)
        lbCustomDrumChars->setCurrentRow(qMin(ASelect, lbCustomDrumChars->count() - 1));
}

// Turns the text lines back into items, packed from index 0 without gaps. Blank lines are skipped
// without notice, while lines that do not parse or exceed the capacity go to ADropped, if given.
TrecZvk5MakeBufferOptions_DrumChar_Custom_Items TZvk5FormSetupMetronomeVoice::ParseList(QStringList* ADropped) const
{
    TrecZvk5MakeBufferOptions_DrumChar_Custom_Items r;
    r.Clear();
    int Count = 0;
    for (int i = 0; i < lbCustomDrumChars->count(); ++i)
    {
        const QString Line = lbCustomDrumChars->item(i)->text();
        if (Line.trimmed().isEmpty())
            continue;
        TrecZvk5MakeBufferOptions_DrumChar_Custom_Item item;
        // The capacity test guards the fixed number of items: once Count equals ItemCount, even a
        // valid line is reported as dropped.
        if (item.FromText(Line) && Count < TrecZvk5MakeBufferOptions_DrumChar_Custom_Items::ItemCount)
            r.Items[Count++] = item;
        else if (ADropped)
            *ADropped << Line;
    }
    return r;
}

// Compares the parsed characters and not the line, because the same entry can be written with
// numbers or with names. Returns the first match or -1.
int TZvk5FormSetupMetronomeVoice::FindRowOfChars(const QString& AChars) const
{
    for (int i = 0; i < lbCustomDrumChars->count(); ++i)
    {
        TrecZvk5MakeBufferOptions_DrumChar_Custom_Item item;
        if (item.FromText(lbCustomDrumChars->item(i)->text()) && item.FChars == AChars)
            return i;
    }
    return -1;
}

// A row can be current without being selected; such a row counts as none, so commands do not act
// on an entry the user does not see marked.
int TZvk5FormSetupMetronomeVoice::SelectedRow() const
{
    const QListWidgetItem* Current = lbCustomDrumChars->currentItem();
    return Current && Current->isSelected() ? lbCustomDrumChars->currentRow() : -1;
}

void TZvk5FormSetupMetronomeVoice::CustomItems_Add()
{
    TrecFormInfo_EditDrumCharVoice Edit;
    Edit.bModify = false;
    Edit.Item.SetToInvalid();
    if (!ExecuteEditDrumCharVoice(Edit, this))
        return;
    CustomItems_AddItem(Edit.Item);
}

// Keeps the characters unique when adding: a new entry goes to the end, an existing one is
// replaced in its row after the user agrees, and a refusal leaves the list untouched.
void TZvk5FormSetupMetronomeVoice::CustomItems_AddItem(const TrecZvk5MakeBufferOptions_DrumChar_Custom_Item& AItem)
{
    if (!AItem.IsValid())
        return;
    const QString Line = AItem.ToText(FbUseText);
    const int Row = FindRowOfChars(AItem.FChars);
    if (Row < 0)
    {
        lbCustomDrumChars->addItem(Line);
        lbCustomDrumChars->setCurrentRow(lbCustomDrumChars->count() - 1);
        return;
    }
    if (!TZvk4DialogMessages::YesNo(QStringLiteral("已有字符为\"%1\"的条目，是否替换？\r\n\r\n点击是，将会替换.\r\n"
                                                   "点击否，将会取消添加操作.")
                                        .arg(AItem.FChars),
                                    QStringLiteral("询问")))
        return;
    lbCustomDrumChars->item(Row)->setText(Line);
    lbCustomDrumChars->setCurrentRow(Row);
}

void TZvk5FormSetupMetronomeVoice::CustomItems_Modify()
{
    const int Row = SelectedRow();
    if (Row < 0)
    {
        TZvk4DialogMessages::Show(QStringLiteral("请点击要修改的条目."));
        return;
    }
    TrecFormInfo_EditDrumCharVoice Edit;
    Edit.bModify = true;
    Edit.Item.FromText(lbCustomDrumChars->item(Row)->text());
    if (!ExecuteEditDrumCharVoice(Edit, this) || !Edit.Item.IsValid())
        return;
    lbCustomDrumChars->item(Row)->setText(Edit.Item.ToText(FbUseText));
}

void TZvk5FormSetupMetronomeVoice::CustomItems_Delete()
{
    const int Row = SelectedRow();
    if (Row < 0)
    {
        TZvk4DialogMessages::Show(QStringLiteral("请点击要删除的条目."));
        return;
    }
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete lbCustomDrumChars->takeItem(Row);
    // Selects the entry that moved up into the gap, or the new last one: deleting row 4 of five
    // leaves four rows and selects row 3. Repeated deletes then need no new click.
    if (lbCustomDrumChars->count() > 0)
        lbCustomDrumChars->setCurrentRow(qMin(Row, lbCustomDrumChars->count() - 1));
}

// Affects the list in the form alone; the caller's record changes when the form is read.
void TZvk5FormSetupMetronomeVoice::CustomItems_RestoreDefault()
{
    TrecZvk5MakeBufferOptions_DrumChar_Custom_Items Items;
    Items.SetToDefault();
    SetListFromItems(Items, -1);
}

void TZvk5FormSetupMetronomeVoice::CustomItems_SetUseText(bool bUseText)
{
    // Must be set before SetListFromItems, which writes the lines in the form this flag selects.
    FbUseText = bUseText;
    // Taken before the list is rebuilt, since the rebuild clears the selection.
    const int Row = SelectedRow();
    QStringList Dropped;
    // The text is the sole store of the entries, so changing the notation means parsing all lines
    // and writing them out again. Lines that fail are gone from the list afterwards, hence the
    // message.
    const TrecZvk5MakeBufferOptions_DrumChar_Custom_Items Items = ParseList(&Dropped);
    SetListFromItems(Items, Row);
    if (!Dropped.isEmpty())
        TZvk4DialogMessages::Show(DroppedLinesText(Dropped));
}

void TZvk5FormSetupMetronomeVoice::CustomItems_ShowHelp()
{
    TZvk4DialogMessages::Show(HelpText());
}

void TZvk5FormSetupMetronomeVoice::PreviewVoices()
{
    TrecFormInfo_SelectPercussVoice Info;
    // The selection form is opened for listening, and neither its result nor the record is used.
    Info.bForPreview = true;
    ExecuteSelectPercussVoice(Info, this);
}

// ---- sounds ------------------------------------------------------------------------------------

void TZvk5FormSetupMetronomeVoice::SoundOn(const QVector<std::uint8_t>& ANotes)
{
    // FSoundingNotes holds one set of notes. Starting a second without stopping the first would
    // lose the notes that still need a NotesOff.
    SoundOff();
    if (!gZvk4Melody || ANotes.isEmpty())
        return;
    gZvk4Melody->NotesOn(cDrumChannel, ANotes, cTestVelocity);
    // Recorded after NotesOn, so the early return above leaves nothing to switch off.
    FSoundingNotes = ANotes;
}

// May be called at any time and as often as needed; with nothing sounding it returns at once. The
// set is forgotten even if the melody object no longer exists.
void TZvk5FormSetupMetronomeVoice::SoundOff()
{
    if (FSoundingNotes.isEmpty())
        return;
    if (gZvk4Melody)
        gZvk4Melody->NotesOff(cDrumChannel, FSoundingNotes);
    FSoundingNotes.clear();
}

void TZvk5FormSetupMetronomeVoice::TestSelectedItem()
{
    const int Row = SelectedRow();
    if (Row < 0)
    {
        TZvk4DialogMessages::Show(QStringLiteral("请点击要测试的条目."));
        return;
    }
    TrecZvk5MakeBufferOptions_DrumChar_Custom_Item item;
    if (item.FromText(lbCustomDrumChars->item(Row)->text()))
        SoundOn(ItemNotes(item));
}

// ---- schemes and the whole test ----------------------------------------------------------------

void TZvk5FormSetupMetronomeVoice::VoiceGroup_Click(bool bJazz, int AScheme)
{
    TrecZvk5MakeBufferOptions_MetronomeData Data;
    // Starts from the current controls, so a scheme is applied on top of the other settings rather
    // than on top of the defaults.
    GetMetronomeFromHMI(Data);
    if (bJazz)
        Data.SetToJazzType(AScheme - 1);
    else
        Data.SetToSimpleMetronomeType(AScheme - 1);
    SetHMIFromMetronome(Data);
    // SetHMIFromMetronome blocks the signals of the lists, so the change of voices has not renewed
    // the pattern by itself.
    MakeTestPattern(bJazz);
}

void TZvk5FormSetupMetronomeVoice::MakeTestPattern(bool bJazz)
{
    TrecZvk5MakeBufferOptions_MetronomeData Data;
    GetMetronomeFromHMI(Data);
    // The kind tested, whatever the rhythm chosen.
    Data.bEnable = true;
    // Both flags are overridden in the local record, so a group can be tested while another
    // rhythm, or none, is chosen; the controls and the caller's record stay as they are.
    Data.bUseJazzForMetronome = bJazz;
    TestMetronome_SetItems(Data.GetMidiBufferItems(TrecZvk4Meter::Create(4, 4), 4.0f, cTestVelocity));
}

void TZvk5FormSetupMetronomeVoice::StartTest()
{
    // The worker gets its own copy of the pointer and does not read the global. Without a melody
    // object no thread starts, and StopTest copes with that through joinable.
    TZvk4Melody* Melody = gZvk4Melody;
    if (!Melody)
        return;
    // Cleared here, not on the worker: a stop right after the start must not be undone.
    TestMetronome_StopFlag().store(false);
    // Assigning to a std::thread that is still joinable ends the program, so StopTest has to run
    // before each start, as TestWhole_Click does.
    FTestThread = std::thread([Melody] { Melody->ThreadProc_TestMetronome_New(); });
}

void TZvk5FormSetupMetronomeVoice::StopTest()
{
    // The flag must be raised before the join, which blocks the calling thread until the worker
    // returns. Afterwards no worker of this form is running.
    TestMetronome_StopFlag().store(true);
    if (FTestThread.joinable())
        FTestThread.join();
}

// The button's caption makes it a toggle. With the metronome test running, a click on the drum kit
// button resets the metronome caption, joins the old worker and starts the new pattern; a second
// click on the same button just stops.
void TZvk5FormSetupMetronomeVoice::TestWhole_Click(bool bJazz)
{
    QPushButton* Self = bJazz ? sbtnTestJazz_Whole : sbtnTestMetronome_Whole;
    QPushButton* Other = bJazz ? sbtnTestMetronome_Whole : sbtnTestJazz_Whole;
    if (Self->text() != cTesting)
    {
        Other->setText(cTestWhole);
        Self->setText(cTesting);
        StopTest();
        // The pattern is set between stop and start, so the new worker begins with the items of
        // the chosen kind.
        MakeTestPattern(bJazz);
        StartTest();
        return;
    }
    StopTest();
    Self->setText(cTestWhole);
    Other->setText(cTestWhole);
}

void TZvk5FormSetupMetronomeVoice::RestoreDefaults()
{
    TrecFormInfo_SetupMetronomeVoice Defaults;
    Defaults.SetToDefault();
    // Loads the two visible parts separately instead of calling SetHMIFromInfo, so
    // FPrepareBeatMeasureCount and FNoteForX, which have no control, keep their loaded values.
    SetHMIFromMetronome(Defaults.Metronome);
    SetListFromItems(Defaults.Drums.CustomDrumCharItems, -1);
    // The blocked signals have not renewed the pattern, so a test that is marked as running gets
    // one for its own kind. With no test running nothing is set, as the next start builds its own.
    if (sbtnTestJazz_Whole->text().contains(QStringLiteral("正在测试")))
        MakeTestPattern(true);
    else if (sbtnTestMetronome_Whole->text().contains(QStringLiteral("正在测试")))
        MakeTestPattern(false);
}

// ---- keys and closing --------------------------------------------------------------------------

bool TZvk5FormSetupMetronomeVoice::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    // Ends the sound begun by itemPressed. Qt sends the release to the widget that got the press,
    // so this also works when the pointer has left the list.
    if (AWatched == lbCustomDrumChars->viewport() && AEvent->type() == QEvent::MouseButtonRelease)
        SoundOff();
    // The release is passed on and not swallowed, so the list still handles it for selection and
    // double clicks.
    return TZvk4ModalForm::eventFilter(AWatched, AEvent);
}

// accept and reject of QDialog both end here, so every normal way of closing silences the form.
// The worker is joined before the captions go back to their idle text.
void TZvk5FormSetupMetronomeVoice::done(int AResult)
{
    StopTest();
    SoundOff();
    sbtnTestMetronome_Whole->setText(cTestWhole);
    sbtnTestJazz_Whole->setText(cTestWhole);
    QDialog::done(AResult);
}

bool ExecuteSetupMetronomeVoice(TrecFormInfo_SetupMetronomeVoice& Info, QWidget* AParent)
{
    QStringList Dropped;
    if (!ExecuteModalForm<TZvk5FormSetupMetronomeVoice>(Info, AParent, nullptr, &Dropped))
        return false;
    // Shown after the form has closed with OK: the record has already been taken without these
    // lines, and the message just tells the user which ones.
    if (!Dropped.isEmpty())
        TZvk4DialogMessages::Show(DroppedLinesText(Dropped));
    return true;
}
