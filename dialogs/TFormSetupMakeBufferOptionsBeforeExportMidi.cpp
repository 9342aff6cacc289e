/*
 * Lets the user pick, by one of seven radio buttons, the set of options a MIDI export runs with.
 * FOptions is the working copy: a radio click goes to ChooseOptions, which replaces or keeps it,
 * and a click on a sub-option box rebuilds the preset that box belongs to. SetHMIFromInfo loads a
 * record into the controls and GetInfoFromHMI writes the choice and FOptions back. After OK the
 * execute function also stores the options as the last export's, where a later use of
 * rbUseLastParams finds them.
 */
#include "dialogs/TFormSetupMakeBufferOptionsBeforeExportMidi.h"

#include "ui/TZvk4DialogMessages.h"
#include "ui/TZvk4HMICommon.h"
#include "dialogs/TZvk5FormPlayOptions.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "io/ZvkWebAddresses.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QVBoxLayout>

TFormSetupMakeBufferOptionsBeforeExportMidi::TFormSetupMakeBufferOptionsBeforeExportMidi(QWidget* AParent)
    : TZvk4ModalForm(AParent)
{
    setObjectName(QStringLiteral("FormSetupMakeBufferOptionsBeforeExportMidi"));
    setWindowTitle(QStringLiteral("设置导出midi参数"));
    auto* layout = new QVBoxLayout(this);
    auto* choices = new QGridLayout;
    layout->addLayout(choices);
    // The next free grid row, shared with the radio helper below. Controls must be created in
    // display order, because each row is taken from this counter.
    int row = 0;
    // Puts each radio button on a row of its own across all four columns and moves the counter on.
    // All seven have the dialog as parent, so Qt makes them exclusive without a button group.
    auto radio = [this, choices, &row](const char* AName, const QString& ACaption) {
        auto* r = new QRadioButton(ACaption, this);
        r->setObjectName(QString::fromLatin1(AName));
        choices->addWidget(r, row++, 0, 1, 4);
        return r;
    };
    // Creates the box without placing it, as several boxes can share one row and the caller picks
    // the column.
    auto box = [this](const char* AName, const QString& ACaption) {
        auto* c = new QCheckBox(ACaption, this);
        c->setObjectName(QString::fromLatin1(AName));
        return c;
    };
    rbNoChange = radio("rbNoChange", QStringLiteral("保持现有参数（跟播放时一样）"));
    rbUseLastParams = radio("rbUseLastParams", QStringLiteral("使用上次导出时的参数"));
    rbForPlay = radio("rbForPlay", QStringLiteral("侧重播放 （包含装饰音、临时声部等，有自动节奏，无歌词）"));
    rbForScore = radio("rbForScore", QStringLiteral("侧重出谱（忽略装饰音、临时声部，无自动节奏）"));
    cbForScore_WithRepeat = box("cbForScore_WithRepeat", QStringLiteral("反复"));
    cbForScore_WithLyric = box("cbForScore_WithLyric", QStringLiteral("歌词"));
    cbForScore_Utf8 = box("cbForScore_Utf8", QStringLiteral("Utf8"));
    // The three boxes share one row, so only the last call advances the counter. Four radio
    // buttons have used rows 0 to 3, so the boxes land on row 4 and rbForXStudio1 on row 5.
    choices->addWidget(cbForScore_WithRepeat, row, 1);
    choices->addWidget(cbForScore_WithLyric, row, 2);
    choices->addWidget(cbForScore_Utf8, row++, 3);
    rbForXStudio1 = radio("rbForXStudio1", QStringLiteral("AI歌声合成 - 唱词（专门用于歌声合成软件）"));
    cbForXStudio1_WithZhuangShiYin = box("cbForXStudio1_WithZhuangShiYin", QStringLiteral("装饰音"));
    choices->addWidget(cbForXStudio1_WithZhuangShiYin, row++, 1);
    rbForXStudio2 = radio("rbForXStudio2", QStringLiteral("AI歌声合成 - 唱谱（专门用于歌声合成软件）"));
    cbForXStudio2_WithZhuangShiYin = box("cbForXStudio2_WithZhuangShiYin", QStringLiteral("装饰音"));
    choices->addWidget(cbForXStudio2_WithZhuangShiYin, row++, 1);
    rbCustom = radio("rbCustom", QStringLiteral("自定义参数"));
    btnDetailSetup = new QPushButton(QStringLiteral("详细设置…"), this);
    btnDetailSetup->setObjectName(QStringLiteral("btnDetailSetup"));
    // Push buttons in a QDialog are auto-default; switched off here so that Enter does not open
    // the detail settings.
    btnDetailSetup->setAutoDefault(false);
    choices->addWidget(btnDetailSetup, row++, 1);

    gbRemark = new QGroupBox(QStringLiteral("常见的AI歌声合成软件及其官网："), this);
    gbRemark->setObjectName(QStringLiteral("gbRemark"));
    auto* remark = new QGridLayout(gbRemark);
    const QStringList programs{QStringLiteral("X Studio:"), QStringLiteral("ACE Studio:"),
                               QStringLiteral("Synthesizer V:")};
    // The link labels set the number of rounds, so programs needs at least as many entries. Index
    // 0 pairs the first program with the address key SingingSynthesis1.
    for (int i = 0; i < int(lblLinks.size()); ++i)
    {
        const QString address = WebAddresses_Get(QStringLiteral("SingingSynthesis%1").arg(i + 1));
        auto* name = new QLabel(programs.at(i), gbRemark);
        auto* link = new QLabel(gbRemark);
        link->setObjectName(QStringLiteral("lblLink%1").arg(i + 1));
        link->setTextFormat(Qt::RichText);
        // Escaping keeps an & or a quote in the address from breaking the markup. Both values go
        // into one arg call, so a percent sequence inside the address is not taken for a
        // placeholder by a second pass.
        link->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(address.toHtmlEscaped(), address.toHtmlEscaped()));
        // With this off, QLabel emits linkActivated instead of opening the page itself, which the
        // connection below relies on.
        link->setOpenExternalLinks(false);
        connect(link, &QLabel::linkActivated, this,
                [](const QString& AUrl) { TQXMyUtilsWindows::MyVisitURL(AUrl, false); });
        link->setVisible(!address.isEmpty());
        lblLinks[size_t(i)] = link;
        remark->addWidget(name, i, 0);
        remark->addWidget(link, i, 1);
    }
    layout->addWidget(gbRemark);

    auto* buttons = new QHBoxLayout;
    btnHelp = new QPushButton(QStringLiteral("帮助"), this);
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    btnHelp->setAutoDefault(false);
    buttons->addWidget(btnHelp);
    buttons->addStretch(1);
    TZvk4HMICommon::AddOkCancelButtons(this, buttons, btnOK, btnCancel);
    layout->addLayout(buttons);

    connect(btnHelp, &QPushButton::clicked, this, []() { TZvk4DialogMessages::Show(HelpText()); });
    connect(btnDetailSetup, &QPushButton::clicked, this, [this]() { DetailSetup(); });

    // clicked fires for the user's clicks but not for setChecked, so code that selects a button
    // has to call ChooseOptions itself, as SetHMIFromInfo does.
    for (QRadioButton* r : {rbNoChange, rbUseLastParams, rbForPlay, rbForScore, rbForXStudio1, rbForXStudio2, rbCustom})
        connect(r, &QRadioButton::clicked, this, [this, r]() { ChooseOptions(r); });
    // A changed box rebuilds the whole preset. UpdateHMIEnabled enables these boxes only under
    // their own radio button, so a click cannot overwrite the options of another choice.
    for (QCheckBox* c : {cbForScore_WithRepeat, cbForScore_WithLyric, cbForScore_Utf8})
        connect(c, &QCheckBox::clicked, this, [this]() { ApplyScorePreset(); });
    connect(cbForXStudio1_WithZhuangShiYin, &QCheckBox::clicked, this, [this]() { ApplyXStudioPreset(false); });
    connect(cbForXStudio2_WithZhuangShiYin, &QCheckBox::clicked, this, [this]() { ApplyXStudioPreset(true); });

    TZvk4HMICommon::GeneralSetupForCreatingModalForm(this, AParent);
}

QString TFormSetupMakeBufferOptionsBeforeExportMidi::HelpText()
{
    return QStringList{QStringLiteral("导出的midi文件当中的文字，默认使用utf8编码。"), QString(),
                       QStringLiteral("如果在其他软件当中导入后发现是乱码，可以这样："),
                       QStringLiteral("选择自定义参数，详细设置，设置文本，去掉“utf8”的勾选。"), QString(),
                       QStringLiteral("西贝柳斯、MuseScore等多数软件均使用utf8。"),
                       QStringLiteral("而Cakewalk、CuteMidi等老牌软件，通常不使用utf8。")}
        .join(QStringLiteral("\r\n"));
}

// Expects AButton to be checked already, since the closing UpdateHMIEnabled reads the buttons'
// states. rbUseLastParams falls back to the current program options while the stored last ones are
// invalid. rbCustom matches no branch: after rbForScore and then rbCustom, the detailed editing
// starts from the score preset.
void TFormSetupMakeBufferOptionsBeforeExportMidi::ChooseOptions(const QRadioButton* AButton)
{
    // Each radio button sets the options its own way; custom keeps them.
    if (AButton == rbNoChange)
        FOptions = ApplicationOptions_Current().MakeBufferOptions;
    else if (AButton == rbUseLastParams)
        FOptions = LastExportMidiOptions().IsInvalid() ? ApplicationOptions_Current().MakeBufferOptions
                                                       : LastExportMidiOptions();
    else if (AButton == rbForPlay)
        FOptions.SetToDefault_ForPlay();
    else if (AButton == rbForScore)
        ApplyScorePreset();
    else if (AButton == rbForXStudio1)
        ApplyXStudioPreset(false);
    else if (AButton == rbForXStudio2)
        ApplyXStudioPreset(true);
    UpdateHMIEnabled();
}

void TFormSetupMakeBufferOptionsBeforeExportMidi::ApplyScorePreset()
{
    FOptions.SetToDefault_ForScore(cbForScore_WithRepeat->isChecked(), cbForScore_WithLyric->isChecked(),
                                   cbForScore_Utf8->isChecked());
}

// The flag selects the box as well as the lyric kind: false reads the box under rbForXStudio1,
// true the one under rbForXStudio2.
void TFormSetupMakeBufferOptionsBeforeExportMidi::ApplyXStudioPreset(bool bUseSingNameAsLyric)
{
    const QCheckBox* box = bUseSingNameAsLyric ? cbForXStudio2_WithZhuangShiYin : cbForXStudio1_WithZhuangShiYin;
    FOptions.SetToDefault_ForXStudio(bUseSingNameAsLyric, box->isChecked());
}

void TFormSetupMakeBufferOptionsBeforeExportMidi::DetailSetup()
{
    // Edited as a copy, so that leaving the detail dialog without OK keeps FOptions as it was.
    TrecZvk5MakeBufferOptions copy = FOptions;
    if (ExecuteEditPlayOptions(copy, this))
        FOptions = copy;
}

void TFormSetupMakeBufferOptionsBeforeExportMidi::SetHMIFromInfo(
    const TrecFormInfo_SetupMakeBufferOptionsBeforeExportMidi& AInfo)
{
    FOptions = AInfo.Options;
    // Must come before ChooseOptions, because the presets read these boxes. A record with
    // emcForScore therefore gets the score preset with all three of its boxes on, in place of the
    // options it brought.
    for (QCheckBox* c : {cbForScore_WithRepeat, cbForScore_WithLyric, cbForScore_Utf8, cbForXStudio1_WithZhuangShiYin,
                         cbForXStudio2_WithZhuangShiYin})
        c->setChecked(true);
    // Stays null for emcNoChange and for unknown values. rbNoChange is then checked without
    // ChooseOptions, so the record's own options remain in FOptions until the user clicks a
    // button.
    QRadioButton* chosen = nullptr;
    switch (AInfo.Choice)
    {
    case emcForPlay: chosen = rbForPlay; break;
    case emcForScore: chosen = rbForScore; break;
    case emcForXStudio1: chosen = rbForXStudio1; break;
    case emcForXStudio2: chosen = rbForXStudio2; break;
    case emcCustom: chosen = rbCustom; break;
    default: break;
    }
    if (chosen)
    {
        // As a click gives, also while filling runs without signals.
        chosen->setChecked(true);
        ChooseOptions(chosen);
    }
    else
        rbNoChange->setChecked(true);
    // Needed for the rbNoChange path, which has not gone through ChooseOptions.
    UpdateHMIEnabled();
}

// rbUseLastParams has no value of its own and gives emcNoChange, like rbNoChange. The two differ
// only in the options returned beside the choice.
std::int32_t TFormSetupMakeBufferOptionsBeforeExportMidi::Choice() const
{
    if (rbForPlay->isChecked())
        return emcForPlay;
    if (rbForScore->isChecked())
        return emcForScore;
    if (rbForXStudio1->isChecked())
        return emcForXStudio1;
    if (rbForXStudio2->isChecked())
        return emcForXStudio2;
    if (rbCustom->isChecked())
        return emcCustom;
    return emcNoChange;
}

void TFormSetupMakeBufferOptionsBeforeExportMidi::GetInfoFromHMI(
    TrecFormInfo_SetupMakeBufferOptionsBeforeExportMidi& AInfo) const
{
    AInfo.Choice = Choice();
    AInfo.Options = FOptions;
}

// Only enables or disables. A disabled box keeps its check mark, so its preset comes back
// unchanged when its radio button is chosen again.
void TFormSetupMakeBufferOptionsBeforeExportMidi::UpdateHMIEnabled()
{
    btnDetailSetup->setEnabled(rbCustom->isChecked());
    const bool bScore = rbForScore->isChecked();
    cbForScore_WithRepeat->setEnabled(bScore);
    cbForScore_WithLyric->setEnabled(bScore);
    cbForScore_Utf8->setEnabled(bScore);
    cbForXStudio1_WithZhuangShiYin->setEnabled(rbForXStudio1->isChecked());
    cbForXStudio2_WithZhuangShiYin->setEnabled(rbForXStudio2->isChecked());
}

bool ExecuteSetupMakeBufferOptionsBeforeExportMidi(TrecFormInfo_SetupMakeBufferOptionsBeforeExportMidi& AInfo,
                                                   QWidget* AParent)
{
    // The condition tests whether there is an answer, not its value: an answer of false returns
    // false here and does not open the dialog. Either answer also skips the storing of the last
    // export's options.
    if (const std::optional<bool> answer = TZvk4DialogSeam::Ask(
            TZvk4DialogSeam::NameOf(typeid(TFormSetupMakeBufferOptionsBeforeExportMidi)), AInfo))
        return *answer;
    if (!ExecuteModalForm<TFormSetupMakeBufferOptionsBeforeExportMidi>(AInfo, AParent))
        return false;
    // Reached only after OK, so a cancelled dialog leaves the previously stored options in place.
    LastExportMidiOptions() = AInfo.Options;
    return true;
}
