/*
 * Edits the playback options in a working record, FOptions, which the option controls change as
 * soon as they are used. Information flows back through the SetHMI methods, which show FOptions in
 * the controls; they block the signals of the input controls so that showing a value does not
 * store it again. The constructor builds the fixed controls, while the part rows and the
 * favourite-voice menu are added when options are first loaded. Presets and sub-dialogs change
 * FOptions first and refresh the affected controls where needed. Part numbers and channel numbers
 * start at 0, and the accompaniment takes the number PartCount where a button must name its
 * target.
 */
#include "dialogs/TZvk5FormPlayOptions.h"

#include "dialogs/TFormSetupOptionsForMidiExportText.h"
#include "ui/TZvk4DialogMessages.h"
#include "ui/TZvk4HMICommon.h"
#include "dialogs/TZvk5FormSetupMetronomeVoice.h"
#include "ui/ZvkDialogControls.h"
#include "dialogs/ZvkFavoriteVoicesMenu.h"
#include "foundation/TQXMyUtilsVCL.h"
#include "foundation/TrecChorusModeParams.h"
#include "foundation/ZvkGMNames.h"
#include "playback/engine/MyUtilsMelody.h"
#include "playback/engine/TZvk4Melody.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace
{

const char* const cChorusModeWarning =
    "合唱模式正在开启状态。\r\n\r\n此时，可以在此窗口当中进行预备拍的设置，但不宜进行其他设置。\r\n"
    "特别是，不要修改声部音量，也不要勾选独奏。";

// Melody, accompaniment, metronome and drum velocities of the "方案" presets.
struct TVelocityFangAn
{
    const char* Caption;
    int Melody, Accomp, Metronome, Drum;
};
// The menu is built from this table and a preset is applied by its position in it, so a row added
// here appears and works without further changes. The velocities are stored in 8-bit fields.
const TVelocityFangAn cVelocityFangAn[] = {
    {"正常", 100, 100, 100, 100},   {"仅节奏", 0, 0, 100, 0},   {"无旋律", 0, 100, 100, 0},
    {"淡化旋律", 50, 100, 100, 50}, {"小音量", 50, 50, 50, 50}, {"静音", 0, 0, 0, 0},
};

const int cTestNote = 60;
// Channels count from 0, so this is the last of the 16 MIDI channels, apart from the channels 8 to
// 10 whose volumes are set in this form.
const int cTestChannel = 15;

QToolButton* MakeSpeedButton(QWidget* AParent, const QString& AName, const QString& ACaption, const QRect& AGeometry)
{
    QToolButton* b = MakeToolButton(AParent, AName, ACaption, AGeometry);
    // Clicking such a button leaves the keyboard focus where it was, for example in a volume edit.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QCheckBox* MakeCheckBox(QWidget* AParent, const QString& AName, const QString& ACaption, const QRect& AGeometry)
{
    auto* c = new QCheckBox(ACaption, AParent);
    c->setObjectName(AName);
    c->setGeometry(AGeometry);
    return c;
}

QComboBox* MakeComboBox(QWidget* AParent, const QString& AName, const QRect& AGeometry)
{
    auto* c = new QComboBox(AParent);
    c->setObjectName(AName);
    c->setGeometry(AGeometry);
    return c;
}

// A vertical pair of arrows, named AName + "_Up" and AName + "_Down"; AOnClick(bDown).
QWidget* MakeUpDown(QWidget* AParent, const QString& AName, const QRect& AGeometry,
                    const std::function<void(bool)>& AOnClick)
{
    auto* Box = new QWidget(AParent);
    Box->setObjectName(AName);
    Box->setGeometry(AGeometry);
    auto* Layout = new QVBoxLayout(Box);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(0);
    // false comes first, which puts the up arrow above the down arrow in the vertical layout.
    for (const bool bDown : {false, true})
    {
        auto* b = new QToolButton(Box);
        b->setObjectName(AName + (bDown ? QStringLiteral("_Down") : QStringLiteral("_Up")));
        b->setArrowType(bDown ? Qt::DownArrow : Qt::UpArrow);
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // The callback is captured by value because the reference parameter ends with this call
        // while the button lives on. With Box as the context, the connection goes when the pair is
        // destroyed.
        QObject::connect(b, &QToolButton::clicked, Box, [AOnClick, bDown] { AOnClick(bDown); });
        Layout->addWidget(b);
    }
    return Box;
}

void FillVoiceItems(QComboBox* ACombo)
{
    // clear and the first addItem both move the current index, to -1 and then to 0. Unblocked, a
    // connected box would store these as chosen voices.
    const QSignalBlocker Block(ACombo);
    ACombo->clear();
    // An item's position is its voice number, which the handlers store as it comes; sorting or
    // filtering the list would break that.
    for (int n = 0; n < GMVoiceCount; ++n)
        ACombo->addItem(GMVoice_GetShortName(n, true));
    ACombo->setMaxVisibleItems(32);
}

QString IntText(int AValue)
{
    return QString::number(AValue);
}

} // namespace

TZvk5FormPlayOptions::TZvk5FormPlayOptions(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setObjectName(QStringLiteral("Zvk5FormPlayOptions"));
    setWindowTitle(QStringLiteral("设置播放选项"));
    // Only the controls get built here. They show no options until SetHMIFromInfo is called.
    CreateControls();
}

void TZvk5FormPlayOptions::CreateControls()
{
    setFixedSize(600, 446);

    gbInitVoice = MakeGroup(this, QStringLiteral("gbInitVoice"), QStringLiteral("声部设置"), QRect(8, 8, 376, 350));
    MakeLabel(gbInitVoice, QStringLiteral("lblShengBu"), QStringLiteral("声部"), QRect(14, 18, 40, 16));
    MakeLabel(gbInitVoice, QStringLiteral("lblYinSe"), QStringLiteral("音色"), QRect(66, 18, 40, 16));
    MakeLabel(gbInitVoice, QStringLiteral("lblDuZou"), QStringLiteral("独奏"), QRect(286, 18, 28, 16));
    MakeLabel(gbInitVoice, QStringLiteral("lblYinLiang"), QStringLiteral("音量"), QRect(316, 18, 40, 16));
    ScrollBox1 = new QScrollArea(gbInitVoice);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setGeometry(8, 36, 360, 202);
    // Made without a parent because setWidget hands it over to the scroll area.
    auto* Rows = new QWidget;
    Rows->setObjectName(QStringLiteral("ScrollBox1_Contents"));
    // The rows are placed by hand without a layout, so the scroll area relies on this size to know
    // what there is to scroll. The 24 pixels per row must match the spacing in CreatePartsArray.
    Rows->setFixedSize(352, 24 * PartCount + 4);
    ScrollBox1->setWidget(Rows);

    MakeLabel(gbInitVoice, QStringLiteral("lblAccompVoice"), QStringLiteral("过门："), QRect(14, 249, 50, 16));
    cbbAccompVoice = MakeComboBox(gbInitVoice, QStringLiteral("cbbAccompVoice"), QRect(66, 246, 160, 20));
    connect(cbbAccompVoice, &QComboBox::currentIndexChanged, this,
            [this](int AIndex) { FOptions.InitVoice.Accomp_SetPartVoice(AIndex); });
    sbtnFavoriteVoicesForAccomp = MakeSpeedButton(gbInitVoice, QStringLiteral("sbtnFavoriteVoicesForAccomp"),
                                                  QStringLiteral("…"), QRect(228, 246, 24, 20));
    // The 8 names the accompaniment and has to equal PartCount, the value
    // FavoriteVoiceButton_Click compares it with.
    connect(sbtnFavoriteVoicesForAccomp, &QToolButton::clicked, this, [this] { FavoriteVoiceButton_Click(8); });
    sbtnTestVoiceForAccomp = MakeSpeedButton(gbInitVoice, QStringLiteral("sbtnTestVoiceForAccomp"),
                                             QStringLiteral("测试"), QRect(254, 246, 36, 20));
    // The test note lasts as long as the button is held: pressing starts it and releasing ends it,
    // so both signals are needed.
    connect(sbtnTestVoiceForAccomp, &QToolButton::pressed, this, [this] { TestVoice_Down(cbbAccompVoice); });
    connect(sbtnTestVoiceForAccomp, &QToolButton::released, this, [this] { TestVoice_Up(cbbAccompVoice); });

    // The volumes of channels 8, 9 and 10.
    struct TChannelRow
    {
        const char* LabelName;
        const char* Caption;
        const char* ValueName;
        const char* UpDownName;
        int Channel;
        // Value and UpDown hold the addresses of the form's members, through which the loop stores
        // the controls it creates.
        QLabel** Value;
        QWidget** UpDown;
    };
    const TChannelRow ChannelRows[] = {
        {"Label3", "临时声部音量：", "lblVolumeAccomp", "UpDownVolumeAccomp", 8, &lblVolumeAccomp, &UpDownVolumeAccomp},
        {"Label9", "打击乐音量：", "lblVolumePercuss", "UpDownVolumePercuss", 9, &lblVolumePercuss,
         &UpDownVolumePercuss},
        {"Label4", "双音色音量：", "lblVolumeDualVoice", "UpDownVolumeDualVoice", 10, &lblVolumeDualVoice,
         &UpDownVolumeDualVoice},
    };
    int y = 276;
    for (const TChannelRow& r : ChannelRows)
    {
        MakeLabel(gbInitVoice, QString::fromLatin1(r.LabelName), QString::fromUtf8(r.Caption),
                  QRect(14, y + 3, 100, 16));
        *r.Value = MakeLabel(gbInitVoice, QString::fromLatin1(r.ValueName), QString(), QRect(116, y + 3, 30, 16));
        (*r.Value)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Copied out because the table is local to this method, while the lambda runs long after
        // it has returned.
        const int Channel = r.Channel;
        *r.UpDown = MakeUpDown(gbInitVoice, QString::fromLatin1(r.UpDownName), QRect(150, y, 16, 22),
                               [this, Channel](bool bDown)
                               {
                                   FOptions.InitVolume.Values[Channel] =
                                       StepValue(FOptions.InitVolume.Values[Channel], bDown);
                                   SetHMI_ChannelVolumes();
                               });
        y += 24;
    }

    gbValidElements =
        MakeGroup(this, QStringLiteral("gbValidElements"), QStringLiteral("识别元素"), QRect(392, 8, 200, 112));
    struct TElement
    {
        const char* Name;
        const char* Caption;
        QCheckBox** Box;
        // A pointer to member lets one handler serve all the boxes; each connection carries the
        // flag it writes.
        bool TrecZvk5MakeBufferOptions::*Flag;
    };
    const TElement Elements[] = {
        {"cbWithRepeatWhenPlay", "反复", &cbWithRepeatWhenPlay, &TrecZvk5MakeBufferOptions::bWithRepeat},
        {"cbWithZhuangShiYinWhenPlay", "装饰音", &cbWithZhuangShiYinWhenPlay,
         &TrecZvk5MakeBufferOptions::bWithZhuangShiYin},
        {"cbWithSlurWhenPlay", "连线", &cbWithSlurWhenPlay, &TrecZvk5MakeBufferOptions::bWithSlur},
        {"cbWithAttachBranchWhenPlay", "临时声部", &cbWithAttachBranchWhenPlay,
         &TrecZvk5MakeBufferOptions::bWithAttachBranch},
        {"cbWithComplexPlay", "播放记号", &cbWithComplexPlay, &TrecZvk5MakeBufferOptions::bWithComplexPlay},
        {"cbShortenDurationWhenPlay", "缩短时值", &cbShortenDurationWhenPlay,
         &TrecZvk5MakeBufferOptions::bShortenDuration},
        {"cbWithHuanQi", "换气", &cbWithHuanQi, &TrecZvk5MakeBufferOptions::bWithHuanQi},
        {"cbWithPaPin", "琶音", &cbWithPaPin, &TrecZvk5MakeBufferOptions::bWithPaYin},
    };
    // The bound must equal the number of table entries. They fill two columns row by row: entry 5
    // goes to column 1, row 2, at x = 12 + 94 = 106 and y = 20 + 44 = 64.
    for (int i = 0; i < 8; ++i)
    {
        const TElement& e = Elements[i];
        *e.Box = MakeCheckBox(gbValidElements, QString::fromLatin1(e.Name), QString::fromUtf8(e.Caption),
                              QRect(12 + (i % 2) * 94, 20 + (i / 2) * 22, 90, 20));
        const auto Flag = e.Flag;
        connect(*e.Box, &QCheckBox::toggled, this, [this, Flag](bool bChecked) { FOptions.*Flag = bChecked; });
    }

    gbOptions = MakeGroup(this, QStringLiteral("gbOptions"), QStringLiteral("选项"), QRect(392, 126, 200, 106));
    MakeLabel(gbOptions, QStringLiteral("Label7"), QStringLiteral("倚音长短："), QRect(12, 23, 66, 16));
    cbbGraceDurationMode = MakeComboBox(gbOptions, QStringLiteral("cbbGraceDurationMode"), QRect(80, 20, 108, 20));
    // The position of an item is the value stored in GraceDurationMode, so the order is part of
    // the stored data and not just of the display.
    cbbGraceDurationMode->addItems({QStringLiteral("Auto"), QStringLiteral("8th"), QStringLiteral("16th"),
                                    QStringLiteral("32th"), QStringLiteral("64th"), QStringLiteral("100ms"),
                                    QStringLiteral("125ms"), QStringLiteral("150ms"), QStringLiteral("200ms"),
                                    QStringLiteral("250ms")});
    connect(cbbGraceDurationMode, &QComboBox::currentIndexChanged, this,
            [this](int AIndex) { FOptions.GraceDurationMode = AIndex; });
    MakeLabel(gbOptions, QStringLiteral("Label2"), QStringLiteral("预备拍："), QRect(12, 49, 66, 16));
    cbbPrepareBeatMeasureCount =
        MakeComboBox(gbOptions, QStringLiteral("cbbPrepareBeatMeasureCount"), QRect(80, 46, 108, 20));
    // The position is stored as the number of count-in measures: 0 for none, then 1 and 2.
    cbbPrepareBeatMeasureCount->addItems({QStringLiteral("无"), QStringLiteral("1个小节"), QStringLiteral("2个小节")});
    connect(cbbPrepareBeatMeasureCount, &QComboBox::currentIndexChanged, this,
            [this](int AIndex) { FOptions.Metronome.PrepareBeatMeasureCount = AIndex; });
    sbtnSetupMetronomeVoice = MakeSpeedButton(gbOptions, QStringLiteral("sbtnSetupMetronomeVoice"),
                                              QStringLiteral("设置打击乐…"), QRect(12, 74, 176, 24));
    connect(sbtnSetupMetronomeVoice, &QToolButton::clicked, this, [this] { SetupMetronomeVoice(); });

    gbVelocity = MakeGroup(this, QStringLiteral("gbVelocity"), QStringLiteral("力度"), QRect(392, 238, 200, 120));
    struct TVelocityRow
    {
        const char* LabelName;
        const char* Caption;
        const char* ValueName;
        const char* UpDownName;
        // Points at an 8-bit field, unlike the channel volumes above, hence the cast in the step
        // handler.
        std::uint8_t TrecZvk5MakeBufferOptions::*Velocity;
        QLabel** Value;
        QWidget** UpDown;
    };
    const TVelocityRow VelocityRows[] = {
        {"Label6", "旋律：", "lblVelocityMelody", "UpDownVelocityMelody", &TrecZvk5MakeBufferOptions::VelocityForMelody,
         &lblVelocityMelody, &UpDownVelocityMelody},
        {"Label8", "过门：", "lblVelocityAccomp", "UpDownVelocityAccomp", &TrecZvk5MakeBufferOptions::VelocityForAccomp,
         &lblVelocityAccomp, &UpDownVelocityAccomp},
        {"Label5", "节奏：", "lblVelocityMetronome", "UpDownVelocityMetronome",
         &TrecZvk5MakeBufferOptions::VelocityForMetronome, &lblVelocityMetronome, &UpDownVelocityMetronome},
        {"Label13", "锣鼓经：", "lblVelocityDrum", "UpDownVelocityDrum", &TrecZvk5MakeBufferOptions::VelocityForDrum,
         &lblVelocityDrum, &UpDownVelocityDrum},
    };
    y = 18;
    for (const TVelocityRow& r : VelocityRows)
    {
        MakeLabel(gbVelocity, QString::fromLatin1(r.LabelName), QString::fromUtf8(r.Caption), QRect(12, y + 3, 56, 16));
        *r.Value = MakeLabel(gbVelocity, QString::fromLatin1(r.ValueName), QString(), QRect(68, y + 3, 30, 16));
        (*r.Value)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        const auto Velocity = r.Velocity;
        *r.UpDown = MakeUpDown(gbVelocity, QString::fromLatin1(r.UpDownName), QRect(102, y, 16, 22),
                               [this, Velocity](bool bDown)
                               {
                                   // StepValue returns 0 to 127, so narrowing to 8 bits loses
                                   // nothing. The label is not tied to the field and must be
                                   // refreshed afterwards.
                                   FOptions.*Velocity = std::uint8_t(StepValue(FOptions.*Velocity, bDown));
                                   SetHMI_Velocities();
                               });
        y += 24;
    }
    sbtnVelocityFangAn = MakeSpeedButton(gbVelocity, QStringLiteral("sbtnVelocityFangAn"), QStringLiteral("方案"),
                                         QRect(132, 18, 56, 24));
    PopupMenuVelocityFangAn = new QMenu(this);
    PopupMenuVelocityFangAn->setObjectName(QStringLiteral("PopupMenuVelocityFangAn"));
    for (int Tag = 0; Tag < int(std::size(cVelocityFangAn)); ++Tag)
    {
        QAction* a = PopupMenuVelocityFangAn->addAction(QString::fromUtf8(cVelocityFangAn[Tag].Caption));
        a->setData(Tag);
        connect(a, &QAction::triggered, this, [this, Tag] { VelocityFangAn_Click(Tag); });
    }
    // popup returns at once; the choice arrives later through the triggered signal of an action.
    // The menu opens at the lower left corner of the button.
    connect(
        sbtnVelocityFangAn, &QToolButton::clicked, this,
        [this]
        { PopupMenuVelocityFangAn->popup(sbtnVelocityFangAn->mapToGlobal(QPoint(0, sbtnVelocityFangAn->height()))); });

    MakeLabel(this, QStringLiteral("Label1"),
              QStringLiteral("注1：播放窗口当中修改了旋律音色后，会影响这里所有声部的音色."), QRect(10, 364, 580, 16));
    MakeLabel(this, QStringLiteral("Label11"), QStringLiteral("注3：过门，指的是左右圆括号括起来的部分."),
              QRect(10, 382, 580, 16));

    sbtnSetupTextOptions = MakeSpeedButton(this, QStringLiteral("sbtnSetupTextOptions"), QStringLiteral("设置文本…"),
                                           QRect(8, 410, 80, 26));
    connect(sbtnSetupTextOptions, &QToolButton::clicked, this, [this] { SetupTextOptions(); });
    sbtnFavorites =
        MakeSpeedButton(this, QStringLiteral("sbtnFavorites"), QStringLiteral("快捷方案"), QRect(94, 410, 80, 26));
    PopupMenuFavorites = new QMenu(this);
    PopupMenuFavorites->setObjectName(QStringLiteral("PopupMenuFavorites"));
    // Favorites_Click selects by position in this list, so the captions and its cases must stay in
    // step. The separator before position 2 sets the two singing entries apart.
    const char* const FavoriteCaptions[] = {"侧重播放", "侧重出谱", "歌声合成1(词)", "歌声合成2(谱)"};
    for (int Tag = 0; Tag < 4; ++Tag)
    {
        if (Tag == 2)
            PopupMenuFavorites->addSeparator();
        QAction* a = PopupMenuFavorites->addAction(QString::fromUtf8(FavoriteCaptions[Tag]));
        a->setData(Tag);
        connect(a, &QAction::triggered, this, [this, Tag] { Favorites_Click(Tag); });
    }
    connect(sbtnFavorites, &QToolButton::clicked, this,
            [this] { PopupMenuFavorites->popup(sbtnFavorites->mapToGlobal(QPoint(0, sbtnFavorites->height()))); });

    btnRestoreToDefault1 =
        MakePlacedButton(this, QStringLiteral("btnRestoreToDefault1"), QStringLiteral("恢复缺省"), QRect(340, 410, 80, 26));
    connect(btnRestoreToDefault1, &QPushButton::clicked, this, [this] { RestoreToDefault(); });
    btnOK = MakePlacedButton(this, QStringLiteral("btnOK"), QStringLiteral("确定"), QRect(426, 410, 80, 26));
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    btnCancel = MakePlacedButton(this, QStringLiteral("btnCancel"), QStringLiteral("取消"), QRect(512, 410, 80, 26));
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Builds one row of controls per part, 24 pixels apart, inside the scroll area. The rows come up
// with neutral contents; the SetHMI methods must run afterwards to show the voices, solo mark and
// volumes of FOptions. It is meant to run once per form, which SetHMIFromInfo checks by the first
// voice box.
void TZvk5FormPlayOptions::CreatePartsArray()
{
    QWidget* Rows = ScrollBox1->widget();
    QFont Bold = font();
    Bold.setBold(true);
    for (int i = 0; i < PartCount; ++i)
    {
        const QString n = QString::number(i);
        const int Top = 24 * i;
        auto* l = MakeLabel(Rows, QStringLiteral("PartsArray_Label_PartIndex") + n,
                            QStringLiteral("声部#%1：").arg(i + 1), QRect(4, Top + 7, 52, 16));
        PartsArray_Label_PartIndex[i] = l;

        QComboBox* c =
            MakeComboBox(Rows, QStringLiteral("PartsArray_ComboBox_PartVoice") + n, QRect(56, Top + 4, 160, 20));
        // Filled before the connection below is made, so the initial selection is not written into
        // FOptions as the part's voice.
        FillVoiceItems(c);
        connect(c, &QComboBox::currentIndexChanged, this,
                [this, i](int AIndex) { FOptions.InitVoice.Melody_SetPartVoice(i, AIndex); });
        PartsArray_ComboBox_PartVoice[i] = c;

        QToolButton* f = MakeSpeedButton(Rows, QStringLiteral("PartsArray_SpeedButton_FavoriteVoice") + n,
                                         QStringLiteral("..."), QRect(218, Top + 4, 24, 20));
        f->setFont(Bold);
        connect(f, &QToolButton::clicked, this, [this, i] { FavoriteVoiceButton_Click(i); });
        PartsArray_SpeedButton_FavoriteVoice[i] = f;

        QToolButton* t = MakeSpeedButton(Rows, QStringLiteral("PartsArray_SpeedButton_TestVoice") + n,
                                         QStringLiteral("测试"), QRect(244, Top + 4, 36, 20));
        // The box itself is captured, so the test plays whatever voice is selected at the moment
        // of pressing.
        connect(t, &QToolButton::pressed, this, [this, c] { TestVoice_Down(c); });
        connect(t, &QToolButton::released, this, [this, c] { TestVoice_Up(c); });
        PartsArray_SpeedButton_TestVoice[i] = t;

        QCheckBox* s = MakeCheckBox(Rows, QStringLiteral("PartsArray_CheckBox_SoloPart") + n, QString(),
                                    QRect(286, Top + 6, 18, 16));
        connect(s, &QCheckBox::toggled, this, [this, i](bool bChecked) { SoloPart_Click(i, bChecked); });
        PartsArray_CheckBox_SoloPart[i] = s;

        auto* e = new QLineEdit(Rows);
        e->setObjectName(QStringLiteral("PartsArray_Edit_PartVolume") + n);
        e->setGeometry(306, Top + 4, 31, 20);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        connect(e, &QLineEdit::textChanged, this,
                [this, i](const QString& AText)
                {
                    bool bOk = false;
                    // Surrounding spaces are allowed, but the rest must be a whole number: " 80 "
                    // gives 80, while an empty edit or "8a" fails and passes -1 to SetPartVolume.
                    // This runs on each keystroke, so half-typed numbers are stored too.
                    const int v = AText.trimmed().toInt(&bOk);
                    FOptions.InitVolume.SetPartVolume(i, bOk ? v : -1);
                });
        PartsArray_Edit_PartVolume[i] = e;

        PartsArray_UpDown_PartVolume[i] =
            MakeUpDown(Rows, QStringLiteral("PartsArray_UpDown_PartVolume") + n, QRect(337, Top + 3, 14, 22),
                       [this, i, e](bool bDown)
                       {
                           // The step starts from the stored volume and not from the text. Writing
                           // the result into the edit fires textChanged, which stores the same
                           // number once more.
                           FOptions.InitVolume.SetPartVolume(i, StepValue(FOptions.InitVolume.GetPartVolume(i), bDown));
                           e->setText(IntText(FOptions.InitVolume.GetPartVolume(i)));
                       });

        // Marks each control with its part number; the handlers above do not read it but use their
        // captured i.
        for (QWidget* w : std::initializer_list<QWidget*>{l, c, f, t, s, e, PartsArray_UpDown_PartVolume[i]})
            w->setProperty("Tag", i);
    }
}

void TZvk5FormPlayOptions::CreateFavoriteVoicesPopMenu()
{
    // Deleting the old menu first lets the method be called again to rebuild it; on the first call
    // the pointer is null and delete does nothing.
    delete FPopupmenu_FavoriteVoices;
    FPopupmenu_FavoriteVoices = FavoriteVoicesMenu_Create(this, false, [this](int ATag) { FavoriteVoicesPopMenu_Click(ATag); });
}

// Moves a value by 5, rounds down to a multiple of 5 and keeps it within 0 to 127. 103 goes up to
// 108 and so to 105, or down to 98 and so to 95. 125 up would be 130 and gives 127, from where a
// step down leads to 122 and so to 120; 3 down gives 0.
int TZvk5FormPlayOptions::StepValue(int AValue, bool bDown)
{
    const int b = bDown ? AValue - 5 : AValue + 5;
    if (b < 0)
        return 0;
    if (b < 128)
        return b / 5 * 5;
    return 127;
}

void TZvk5FormPlayOptions::SetHMIFromInfo(const TrecZvk5MakeBufferOptions& AOptions)
{
    // The copy has to come first, since the other overload reads FOptions and takes no record of
    // its own.
    FOptions = AOptions;
    SetHMIFromInfo(true);
}

void TZvk5FormPlayOptions::SetHMIFromInfo(bool bNeedCreatePartsArray)
{
    // These controls are connected to handlers that write FOptions. Blocking them keeps the
    // refresh one-way; the part controls are not listed because their own methods block them.
    const QSignalBlocker b1(cbWithRepeatWhenPlay), b2(cbWithZhuangShiYinWhenPlay), b3(cbWithSlurWhenPlay),
        b4(cbWithAttachBranchWhenPlay), b5(cbWithComplexPlay), b6(cbShortenDurationWhenPlay), b7(cbWithHuanQi),
        b8(cbWithPaPin), b9(cbbGraceDurationMode), b10(cbbPrepareBeatMeasureCount), b11(cbbAccompVoice);
    cbWithRepeatWhenPlay->setChecked(FOptions.bWithRepeat);
    cbWithZhuangShiYinWhenPlay->setChecked(FOptions.bWithZhuangShiYin);
    cbWithSlurWhenPlay->setChecked(FOptions.bWithSlur);
    cbWithAttachBranchWhenPlay->setChecked(FOptions.bWithAttachBranch);
    cbWithComplexPlay->setChecked(FOptions.bWithComplexPlay);
    cbShortenDurationWhenPlay->setChecked(FOptions.bShortenDuration);
    cbWithHuanQi->setChecked(FOptions.bWithHuanQi);
    cbWithPaPin->setChecked(FOptions.bWithPaYin);
    SetHMI_Velocities();
    cbbPrepareBeatMeasureCount->setCurrentIndex(FOptions.Metronome.PrepareBeatMeasureCount);
    cbbGraceDurationMode->setCurrentIndex(FOptions.GraceDurationMode);

    FillVoiceItems(cbbAccompVoice);
    // Refilling the list has reset the selection, so the voice is set again after it. A voice out
    // of range is shown as the nearest valid one, and with signals blocked FOptions keeps its own
    // value.
    cbbAccompVoice->setCurrentIndex(std::clamp(FOptions.InitVoice.Accomp_GetPartVoice(), 0, GMVoiceCount - 1));
    if (!FPopupmenu_FavoriteVoices)
        CreateFavoriteVoicesPopMenu();

    // The rows are made at most once and only when asked for; a later load reuses them. This has
    // to precede the calls below, which skip controls that do not exist yet.
    if (bNeedCreatePartsArray && !PartsArray_ComboBox_PartVoice[0])
        CreatePartsArray();
    SetHMI_PartVoice();
    SetHMI_PartVolume();
    SetHMI_ChannelVolumes();
    SetHMIFromInfo_SoloPart();
}

void TZvk5FormPlayOptions::SetHMIFromInfo_SoloPart()
{
    for (int i = 0; i < PartCount; ++i)
        if (QCheckBox* s = PartsArray_CheckBox_SoloPart[i])
        {
            // Without the block, unchecking a box would run SoloPart_Click with false and reset
            // the solo index to -1 in the middle of the loop.
            const QSignalBlocker Block(s);
            // At most one box matches. With an index of -1 none does, and all are cleared.
            s->setChecked(i == FOptions.PartIndexOfSolo);
        }
}

void TZvk5FormPlayOptions::SetHMI_PartVoice()
{
    for (int i = 0; i < PartCount; ++i)
        if (QComboBox* c = PartsArray_ComboBox_PartVoice[i])
        {
            const QSignalBlocker Block(c);
            const int v = FOptions.InitVoice.Melody_GetPartVoice(i);
            // A voice outside the list leaves the box without a selection, unlike the
            // accompaniment box, which shows the nearest valid voice.
            c->setCurrentIndex(v >= 0 && v < GMVoiceCount ? v : -1);
        }
}

void TZvk5FormPlayOptions::SetHMI_PartVolume()
{
    for (int i = 0; i < PartCount; ++i)
        if (QLineEdit* e = PartsArray_Edit_PartVolume[i])
        {
            // Prevents the textChanged handler from parsing the shown number and storing it again.
            const QSignalBlocker Block(e);
            e->setText(IntText(FOptions.InitVolume.GetPartVolume(i)));
        }
}

// Labels send nothing back, so no signals need blocking here or in SetHMI_ChannelVolumes.
void TZvk5FormPlayOptions::SetHMI_Velocities()
{
    lblVelocityMelody->setText(IntText(FOptions.VelocityForMelody));
    lblVelocityAccomp->setText(IntText(FOptions.VelocityForAccomp));
    lblVelocityMetronome->setText(IntText(FOptions.VelocityForMetronome));
    lblVelocityDrum->setText(IntText(FOptions.VelocityForDrum));
}

void TZvk5FormPlayOptions::SetHMI_ChannelVolumes()
{
    // The indexes are channel numbers and must agree with those in the channel table of
    // CreateControls, whose arrows change the same entries.
    lblVolumeAccomp->setText(IntText(FOptions.InitVolume.Values[8]));
    lblVolumeDualVoice->setText(IntText(FOptions.InitVolume.Values[10]));
    lblVolumePercuss->setText(IntText(FOptions.InitVolume.Values[9]));
}

// Overwrites the four velocities together and leaves the other options alone. A tag outside the
// table is ignored.
void TZvk5FormPlayOptions::VelocityFangAn_Click(int ATag)
{
    if (ATag < 0 || ATag >= int(std::size(cVelocityFangAn)))
        return;
    const TVelocityFangAn& f = cVelocityFangAn[ATag];
    FOptions.VelocityForMelody = std::uint8_t(f.Melody);
    FOptions.VelocityForAccomp = std::uint8_t(f.Accomp);
    FOptions.VelocityForMetronome = std::uint8_t(f.Metronome);
    FOptions.VelocityForDrum = std::uint8_t(f.Drum);
    SetHMI_Velocities();
}

void TZvk5FormPlayOptions::Favorites_Click(int ATag)
{
    switch (ATag)
    {
    case 0: FOptions.SetToDefault_ForPlay(); break;
    case 1: FOptions.SetToDefault_ForScore(true, true, true); break;
    // Grace notes would take syllables of the lyrics; with sing names each note sings its own.
    case 2: FOptions.SetToDefault_ForXStudio(false, false); break;
    case 3: FOptions.SetToDefault_ForXStudio(true, true); break;
    // An unknown tag returns before the refresh, leaving both the options and the controls as they
    // were.
    default: return;
    }
    // A preset may change many options at once, so the whole form is shown again; false keeps this
    // from creating part rows.
    SetHMIFromInfo(false);
}

void TZvk5FormPlayOptions::RestoreToDefault()
{
    // Acts on the working record alone; the refresh then brings the controls in line with it.
    FOptions.SetToDefault();
    SetHMIFromInfo(false);
}

void TZvk5FormPlayOptions::FavoriteVoiceButton_Click(int ATag)
{
    // PartCount itself is allowed, since it stands for the accompaniment; 0 to PartCount - 1 are
    // the parts.
    if (ATag < 0 || ATag > PartCount || !FPopupmenu_FavoriteVoices)
        return;
    // The one menu serves all the favourite buttons, and popup returns before anything is chosen.
    // The target has to be remembered here for FavoriteVoicesPopMenu_Click to find it.
    FTagForSpeedButton = ATag;
    const int Index = ATag == PartCount ? FOptions.InitVoice.Accomp_GetPartFavoriteVoiceIndex()
                                        : FOptions.InitVoice.Melody_GetPartFavoriteVoiceIndex(ATag);
    // Refreshed on each opening, because the mark left in the shared menu may belong to another
    // part.
    FavoriteVoicesMenu_Check(FPopupmenu_FavoriteVoices, Index);
    QWidget* Button = ATag == PartCount ? static_cast<QWidget*>(sbtnFavoriteVoicesForAccomp)
                                        : static_cast<QWidget*>(PartsArray_SpeedButton_FavoriteVoice[ATag]);
    // The button is null while the part rows have not been created; the menu then stays closed.
    if (Button)
        FPopupmenu_FavoriteVoices->popup(Button->mapToGlobal(QPoint(0, Button->height())));
}

void TZvk5FormPlayOptions::FavoriteVoicesPopMenu_Click(int ATag)
{
    // The tag is a position among the favourites, not a voice number, so it is translated first. A
    // result outside the voice list changes nothing.
    const int Voice = TrecZvk5Voice::FavoriteVoice_GetVoiceFromIndex(ATag);
    if (Voice < 0 || Voice >= GMVoiceCount)
        return;
    if (FTagForSpeedButton == PartCount)
    {
        FOptions.InitVoice.Accomp_SetPartVoice(Voice);
        // The voice has just been stored, so the box only has to show it; blocked, it does not
        // store it a second time.
        const QSignalBlocker Block(cbbAccompVoice);
        cbbAccompVoice->setCurrentIndex(Voice);
    }
    else if (FTagForSpeedButton >= 0 && FTagForSpeedButton < PartCount)
    {
        FOptions.InitVoice.Melody_SetPartVoice(FTagForSpeedButton, Voice);
        if (QComboBox* c = PartsArray_ComboBox_PartVoice[FTagForSpeedButton])
        {
            const QSignalBlocker Block(c);
            c->setCurrentIndex(Voice);
        }
    }
}

void TZvk5FormPlayOptions::SoloPart_Click(int ATag, bool bChecked)
{
    // Makes the separate check boxes act as one choice that may also be empty. With part 0 on
    // solo, ticking part 2 stores 2 and the refresh clears box 0; unticking part 2 stores -1 and
    // leaves none.
    FOptions.PartIndexOfSolo = bChecked ? ATag : -1;
    SetHMIFromInfo_SoloPart();
}

void TZvk5FormPlayOptions::TestVoice_Down(const QComboBox* ACombo)
{
    // Reset first, so that a press that ends early below, with no player or no voice selected,
    // leaves nothing for the release to switch off.
    FbTestNoteOn = false;
    if (!ACombo || !gZvk4Melody)
        return;
    const int Voice = ACombo->currentIndex();
    if (Voice < 0 || Voice >= GMVoiceCount)
        return;
    // The program change goes before the note, as a MIDI note sounds in the voice its channel has
    // when it starts.
    gZvk4Melody->ChangeProgram(cTestChannel, Voice);
    gZvk4Melody->NoteOn(cTestChannel, cTestNote, 100);
    FbTestNoteOn = true;
}

void TZvk5FormPlayOptions::TestVoice_Up(const QComboBox*)
{
    // A release sends a note-off only when the matching press really started a note.
    if (!FbTestNoteOn)
        return;
    // Cleared before the player is checked, so the flag does not stay set if the player has gone
    // in the meantime.
    FbTestNoteOn = false;
    if (gZvk4Melody)
        gZvk4Melody->NoteOff(cTestChannel, cTestNote);
}

void TZvk5FormPlayOptions::SetupTextOptions()
{
    // The dialog works on a copy, which is stored only when it returns true; otherwise
    // FOptions.Text stays as it was.
    TrecZvk5MakeBufferOptions_Text Text = FOptions.Text;
    if (ExecuteSetupOptionsForMidiExportText(Text, this))
        FOptions.Text = Text;
}

void TZvk5FormPlayOptions::SetupMetronomeVoice()
{
    // Only these two groups of options are passed on; ApplyMetronomeVoiceInfo takes them back
    // after the dialog returns true.
    TrecFormInfo_SetupMetronomeVoice Info;
    Info.Metronome = FOptions.Metronome;
    Info.Drums = FOptions.Drums;
    if (ExecuteSetupMetronomeVoice(Info, this))
        ApplyMetronomeVoiceInfo(Info);
}

void TZvk5FormPlayOptions::ApplyMetronomeVoiceInfo(const TrecFormInfo_SetupMetronomeVoice& AInfo)
{
    // The count-in is edited here and the note of "X" is not the other dialog's.
    const int Count = FOptions.Metronome.PrepareBeatMeasureCount;
    // Saved before the two records are overwritten whole and put back after. With a count-in of 2
    // chosen here, the result still has 2, whatever AInfo.Metronome contains.
    const std::uint8_t NoteForX = FOptions.Drums.NoteForX;
    FOptions.Metronome = AInfo.Metronome;
    FOptions.Drums = AInfo.Drums;
    FOptions.Metronome.PrepareBeatMeasureCount = Count;
    FOptions.Drums.NoteForX = NoteForX;
}

void TZvk5FormPlayOptions::showEvent(QShowEvent* AEvent)
{
    TZvk4ModalForm::showEvent(AEvent);
    // Show events come again whenever the form is hidden and shown, so the flag limits the chorus
    // check to the first one.
    if (FbActivated)
        return;
    // Set before the message appears, so a show event arriving while it is up cannot open a second
    // one.
    FbActivated = true;
    // Chorus mode only brings up the warning; the controls of this form remain enabled.
    if (ChorusModeParams_Current().bEnable)
        TZvk4DialogMessages::Show(QString::fromUtf8(cChorusModeWarning));
}

bool ExecuteEditPlayOptions(TrecZvk5MakeBufferOptions& AOptions, QWidget* AParent)
{
    return ExecuteModalForm<TZvk5FormPlayOptions>(AOptions, AParent);
}
