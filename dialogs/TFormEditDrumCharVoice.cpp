/*
 * Edits one percussion item with the three sound edits as the sole store of its sounds. No key
 * numbers are kept beside them: GetVoice turns an edit's text back into a key each time one is
 * needed, for the check, the tests and the result alike. Loading an item and choosing a sound both
 * write the text that GetVoice later looks up. Typed and chosen sounds therefore take the same
 * path.
 */
#include "dialogs/TFormEditDrumCharVoice.h"

#include "dialogs/TFormSelectPercussVoice.h"
#include "ui/TZvk4DialogMessages.h"
#include "ui/TZvk4HMICommon.h"
#include "dialogs/ZvkVoiceTexts.h"
#include "playback/engine/MyUtilsMelody.h"
#include "playback/engine/TZvk4Melody.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
constexpr int cDrumChannel = 9;
// Shared by the single and the joint test, so a sound is struck equally hard in both.
constexpr int cVelocity = 100;

QPushButton* MakeButton(const QString& ACaption, const QString& AName, QWidget* AParent)
{
    auto* b = new QPushButton(ACaption, AParent);
    b->setObjectName(AName);
    // Buttons in a QDialog are auto-default unless told otherwise, and a focused one would then
    // take the Enter key. Switched off, Enter in an edit or on such a button goes to the default
    // button, btnOK.
    b->setAutoDefault(false);
    return b;
}
} // namespace

TFormEditDrumCharVoice::TFormEditDrumCharVoice(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setObjectName(QStringLiteral("frmEditDrumCharVoice"));
    setWindowTitle(QStringLiteral("添加锣鼓经条目"));

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("字符："), this), 0, 0);
    cbbDrumChar = new QComboBox(this);
    cbbDrumChar->setObjectName(QStringLiteral("cbbDrumChar"));
    cbbDrumChar->setEditable(true);
    // Typed characters stay in the edit field and are not added to the list on Enter. The dialog
    // reads currentText(), so they need no list entry.
    cbbDrumChar->setInsertPolicy(QComboBox::NoInsert);
    cbbDrumChar->addItems({QStringLiteral("冬"), QStringLiteral("嘟"), QStringLiteral("大"), QStringLiteral("T")});
    grid->addWidget(cbbDrumChar, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("（锣鼓经文字，通常是单个字符。可自行输入）"), this), 0, 2, 1, 2);
    for (int k = 0; k < 3; ++k)
    {
        const QString n = QString::number(k + 1);
        grid->addWidget(new QLabel(QStringLiteral("音色%1：").arg(n), this), k + 1, 0);
        ledVoice[k] = new QLineEdit(this);
        ledVoice[k]->setObjectName(QStringLiteral("ledVoice") + n);
        ledVoice[k]->setMinimumWidth(200);
        grid->addWidget(ledVoice[k], k + 1, 1);
        QPushButton* select = MakeButton(QStringLiteral("选择音色"), QStringLiteral("btnSelectVoice") + n, this);
        // k is captured by value, because the loop variable is gone by the time the button is
        // clicked.
        connect(select, &QPushButton::clicked, this, [this, k]() { SelectVoiceClick(k); });
        grid->addWidget(select, k + 1, 2);
        QPushButton* test = MakeButton(QStringLiteral("测试音色"), QStringLiteral("btnTestVoice") + n, this);
        connect(test, &QPushButton::clicked, this, [this, k]() { TestVoiceClick(k); });
        grid->addWidget(test, k + 1, 3);
    }
    QPushButton* testAll = MakeButton(QStringLiteral("测试整体音色"), QStringLiteral("btnTestAllVoices"), this);
    connect(testAll, &QPushButton::clicked, this, [this]() { TestAllVoicesClick(); });
    grid->addWidget(testAll, 4, 2, 1, 2);

    auto* btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    QPushButton* btnCancel = MakeButton(QStringLiteral("取消"), QStringLiteral("btnCancel"), this);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);

    auto* main = new QVBoxLayout(this);
    main->addLayout(grid);
    main->addSpacing(8);
    main->addLayout(buttons);
}

void TFormEditDrumCharVoice::SetHMIFromInfo(const TrecFormInfo_EditDrumCharVoice& AInfo)
{
    // bModify affects the title alone; loading, checking and reading back are the same for a new
    // and an existing item.
    setWindowTitle(AInfo.bModify ? QStringLiteral("修改锣鼓经条目") : QStringLiteral("添加锣鼓经条目"));
    cbbDrumChar->setCurrentText(AInfo.Item.FChars);
    for (int k = 0; k < 3; ++k)
        ledVoice[k]->setText(PercussVoiceText(AInfo.Item.GetSingleVoice(k)));
}

int TFormEditDrumCharVoice::GetVoice(int k) const
{
    // This has to be the exact inverse of PercussVoiceText. If the two texts differed for a key,
    // an item loaded and confirmed unchanged would lose that sound.
    return PercussVoiceText_Find(ledVoice[k]->text());
}

bool TFormEditDrumCharVoice::Check()
{
    if (cbbDrumChar->currentText().isEmpty())
    {
        TZvk4DialogMessages::Show(QStringLiteral("字符不能是空的."));
        return false;
    }
    // Texts that name no sound count as empty: an item needs one sound it can play.
    if (GetVoice(0) < 0 && GetVoice(1) < 0 && GetVoice(2) < 0)
    {
        TZvk4DialogMessages::Show(QStringLiteral("至少要选择一个音色."));
        return false;
    }
    // One sound is enough. If the edits give 38, -1 and -1 the check passes, and GetInfoFromHMI
    // hands the two -1 values on as they are, without moving sounds to other places.
    return true;
}

void TFormEditDrumCharVoice::GetInfoFromHMI(TrecFormInfo_EditDrumCharVoice& AInfo) const
{
    AInfo.Item.Initialize(cbbDrumChar->currentText(), GetVoice(0), GetVoice(1), GetVoice(2));
}

void TFormEditDrumCharVoice::SelectVoiceClick(int k)
{
    TrecFormInfo_SelectPercussVoice info;
    info.bForPreview = false;
    // An edit whose text names no sound starts the selection with -1. Its text is replaced when
    // the dialog returns true and otherwise stays as typed.
    info.Voice = GetVoice(k);
    if (ExecuteSelectPercussVoice(info, this))
        ledVoice[k]->setText(PercussVoiceText(info.Voice));
}

void TFormEditDrumCharVoice::TestVoiceClick(int k)
{
    const int voice = GetVoice(k);
    // An unknown text or a missing melody player makes the click do nothing; no message is shown.
    if (voice >= 0 && gZvk4Melody)
        gZvk4Melody->NoteOn(cDrumChannel, voice, cVelocity);
}

void TFormEditDrumCharVoice::TestAllVoicesClick()
{
    // The sounds are collected first and sent in one NotesOn call, so they are struck as a chord.
    // The test for negative keys must come before the cast, as -1 would turn into 255 in an 8-bit
    // value.
    QVector<std::uint8_t> notes;
    for (int k = 0; k < 3; ++k)
        if (GetVoice(k) >= 0)
            notes << std::uint8_t(GetVoice(k));
    if (!notes.isEmpty() && gZvk4Melody)
        gZvk4Melody->NotesOn(cDrumChannel, notes, cVelocity);
}

bool ExecuteEditDrumCharVoice(TrecFormInfo_EditDrumCharVoice& Info, QWidget* AParent)
{
    return ExecuteModalForm<TFormEditDrumCharVoice>(Info, AParent);
}
