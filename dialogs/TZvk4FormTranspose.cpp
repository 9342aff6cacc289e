/*
 * Asks for a transposition in semitones and previews its effect on key name and note names. The
 * offset in sedTranspose is the central value: the quick buttons and the key guess only calculate
 * an offset and store it there, and DrawPreview derives the new key from it and FOldKey. Keys are
 * numbers of semitones above C, and the arithmetic on them wraps at twelve. ExecuteTranspose runs
 * the form, and the two free key functions serve it as well as outside callers.
 */
#include "dialogs/TZvk4FormTranspose.h"

#include "ui/TZvk4DialogMessages.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/TZvk4ModalForm.h"
#include "ui/ZvkDialogControls.h"
#include "foundation/TrecZvk4Pitch.h"
#include "model/TZvk4SimpleBuffer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace
{

// Indexed by semitones above C. The items of cbbOldKey are added in this order, so a list index is
// also a key number.
const char* const cKeyNames12[12] = {"C", "bD(#C)", "D", "bE(#D)", "E", "F", "bG(#F)", "G", "bA(#G)", "A", "bB(#A)", "B"};

// The % operator keeps the sign of a negative value, so twelve is added and the remainder taken
// again: -3 gives 9, and 14 gives 2.
int Mod12(int AValue)
{
    return ((AValue % 12) + 12) % 12;
}

// One line of twelve chromatic notes from AFirstMidi.
QString PreviewText(int AFirstMidi, bool bUseFlat)
{
    QString s = QStringLiteral("\"{gap:0.50}\"{C:1.0} ");
    for (int i = 0; i < 12; ++i)
    {
        TrecZvk4Pitch p;
        // A note that cannot be expressed as a pitch is left out, so the line may hold fewer than
        // twelve notes.
        if (!p.FromMidiNote(AFirstMidi + i, bUseFlat))
            continue;
        // QString::number writes 2.700 with a decimal point whatever the locale.
        s += p.ToABCText() + QStringLiteral("{C:%1}").arg(QString::number(2.7, 'f', 3)) + QLatin1Char(' ');
    }
    return s;
}

class TZvk4FormTranspose : public TZvk4ModalForm
{
public:
    // AModel is not owned and may be null; it is used only for guessing the key.
    TZvk4FormTranspose(QWidget* AParent, const TZvk4SimpleBuffer* AModel) : TZvk4ModalForm(AParent), FModel(AModel)
    {
        setWindowTitle(QStringLiteral("移调"));
        auto* grid = new QGridLayout;
        sedTranspose = new QSpinBox(this);
        sedTranspose->setObjectName(QStringLiteral("sedTranspose"));
        sedTranspose->setRange(-24, 24);
        grid->addWidget(MakeLabelFor(this, sedTranspose, QStringLiteral("移调数值(半音数量)：")), 0, 0);
        grid->addWidget(sedTranspose, 0, 1);
        cbbOldKey = new QComboBox(this);
        cbbOldKey->setObjectName(QStringLiteral("cbbOldKey"));
        for (const char* name : cKeyNames12)
            cbbOldKey->addItem(QString::fromLatin1(name));
        grid->addWidget(MakeLabelFor(this, cbbOldKey, QStringLiteral("原调是：")), 1, 0);
        grid->addWidget(cbbOldKey, 1, 1);
        lblNewKey = new QLabel(this);
        lblNewKey->setObjectName(QStringLiteral("lblNewKey"));
        grid->addWidget(MakeLabelFor(this, lblNewKey, QStringLiteral("新调将会是：")), 2, 0);
        grid->addWidget(lblNewKey, 2, 1);
        auto* quick = new QHBoxLayout;
        // Key numbers matching the labels below, position by position: 0 is C, 3 is bE and 10 is
        // bB.
        const int targets[3] = {0, 3, 10};
        const char* labels[3] = {"C", "bE", "bB"};
        for (int i = 0; i < 3; ++i)
        {
            auto* b = new QPushButton(QString::fromLatin1(labels[i]), this);
            b->setObjectName(QStringLiteral("btnTo") + QString::fromLatin1(labels[i]));
            // Captured by value, so each button keeps its own target after the loop ends.
            const int target = targets[i];
            connect(b, &QPushButton::clicked, this,
                    [this, target]() { sedTranspose->setValue(Transpose_OffsetToKey(FOldKey, target)); });
            quick->addWidget(b);
        }
        sbtnGuessKey = new QPushButton(QStringLiteral("猜测调号"), this);
        sbtnGuessKey->setObjectName(QStringLiteral("sbtnGuessKey"));
        connect(sbtnGuessKey, &QPushButton::clicked, this, [this]() { GuessKey(); });
        quick->addWidget(sbtnGuessKey);
        grid->addLayout(quick, 3, 0, 1, 2);
        cbUseFlat = new QCheckBox(QStringLiteral("升降音使用降号"), this);
        cbAddKeyChange = new QCheckBox(QStringLiteral("添加转调记号"), this);
        cbUseFlat->setObjectName(QStringLiteral("cbUseFlat"));
        cbAddKeyChange->setObjectName(QStringLiteral("cbAddKeyChange"));
        grid->addWidget(cbUseFlat, 4, 0, 1, 2);
        grid->addWidget(cbAddKeyChange, 5, 0, 1, 2);

        auto* preview = new QGroupBox(QStringLiteral("预览"), this);
        preview->setObjectName(QStringLiteral("gbPreview"));
        auto* pg = new QGridLayout(preview);
        imgOldNotes = new QLabel(preview);
        imgNewNotes = new QLabel(preview);
        imgOldNotes->setObjectName(QStringLiteral("imgOldNotes"));
        imgNewNotes->setObjectName(QStringLiteral("imgNewNotes"));
        pg->addWidget(MakeLabelFor(preview, imgOldNotes, QStringLiteral("原唱名：")), 0, 0);
        pg->addWidget(imgOldNotes, 0, 1);
        pg->addWidget(MakeLabelFor(preview, imgNewNotes, QStringLiteral("新唱名：")), 1, 0);
        pg->addWidget(imgNewNotes, 1, 1);

        auto* tips = MakeTipsGroup(this, QStringLiteral("说明"),
                                   QStringLiteral("1. 无选区时针对整个文档操作！\n"
                                                  "2. 移调后音符的实际音高不变，唱名按新调改写。\n"
                                                  "3. 勾选“添加转调记号”会在开头写上新调号。\n"
                                                  "4. 升降音可选用升号或降号书写。"));

        auto* buttons = MakeOkCancelButtons(this);

        auto* main = new QVBoxLayout(this);
        main->addLayout(grid);
        main->addWidget(preview);
        main->addWidget(tips);
        main->addWidget(buttons);

        // Connected after all controls exist, because DrawPreview writes to the labels and reads
        // both inputs.
        connect(sedTranspose, &QSpinBox::valueChanged, this, [this]() { DrawPreview(); });
        connect(cbUseFlat, &QCheckBox::toggled, this, [this]() { DrawPreview(); });
        connect(cbbOldKey, &QComboBox::currentIndexChanged, this,
                [this](int AIndex)
                {
                    // Stored before drawing, since DrawPreview takes the old key from the field
                    // and not from the list.
                    FOldKey = AIndex;
                    DrawPreview();
                });
    }

    void SetHMIFromInfo(const TrecZvk4FormInfo_Transpose& AInfo)
    {
        // Set first because changing the offset below already triggers DrawPreview.
        FOldKey = AInfo.OldKey;
        sedTranspose->setValue(AInfo.Offset);
        // Brings keys from outside 0 to 11 into the list: -2 becomes 22 and then 10, which is bB.
        cbbOldKey->setCurrentIndex(Mod12(AInfo.OldKey + 24));
        cbUseFlat->setChecked(AInfo.bUseFlat);
        cbAddKeyChange->setChecked(AInfo.bAddKeyChange);
    }

    // Does not write OldKey; that entry of AInfo keeps the value it came with.
    void GetInfoFromHMI(TrecZvk4FormInfo_Transpose& AInfo) const
    {
        AInfo.Offset = sedTranspose->value();
        AInfo.bUseFlat = cbUseFlat->isChecked();
        AInfo.bAddKeyChange = cbAddKeyChange->isChecked();
    }

    // The new key's name and the chromatic line before and after.
    void DrawPreview() override
    {
        // The sounding pitch stays, so the key falls by as much as the written notes rise. From C
        // with offset 3 the result is -3, which wraps to 9, A.
        lblNewKey->setText(QStringLiteral("1=") + Transpose_KeyName12(FOldKey - sedTranspose->value()));
        ShowVoicePreview(imgOldNotes, QSize(420, 48), PreviewText(60, false));
        // The new line starts the offset higher than the old one: with 3 it runs from MIDI note 63
        // to 74.
        ShowVoicePreview(imgNewNotes, QSize(420, 48), PreviewText(60 + sedTranspose->value(), cbUseFlat->isChecked()));
    }

private:
    void GuessKey()
    {
        // A missing model is treated like a failed guess.
        const int guess = FModel ? FModel->GuessTranspose_Range(FModel->GetBasicIndexRangeFromSelection(true)) : -1;
        if (guess < 0)
        {
            TZvk4DialogMessages::Show(QStringLiteral("猜测调号失败！原因可能是音符数量太少。"));
            return;
        }
        // Gives the shortest way to the guessed key, from -5 to 6. From C, a guess of G (7) gives
        // 53, then 5; a guess of F (5) gives 7, which becomes -5.
        int offset = Mod12(FOldKey - guess + 60);
        if (offset > 6)
            offset -= 12;
        {
            // Blocks the automatic redraw. The explicit call below draws once, also when the
            // offset has not changed.
            const QSignalBlocker b(sedTranspose);
            sedTranspose->setValue(offset);
        }
        DrawPreview();
        TZvk4DialogMessages::Show(
            QStringLiteral("猜测调号是：1=%1（对应移调数值为%2）。\r\n\r\n已经设好了相关数值。\r\n\r\n"
                           "此功能主要用作midi导入后的调号修正。")
                .arg(Transpose_KeyName12(guess))
                .arg(offset));
    }

    // Not owned; it has to outlive the form.
    const TZvk4SimpleBuffer* FModel;
    int FOldKey = 0;
    QSpinBox* sedTranspose = nullptr;
    QComboBox* cbbOldKey = nullptr;
    QLabel* lblNewKey = nullptr;
    QCheckBox* cbUseFlat = nullptr;
    QCheckBox* cbAddKeyChange = nullptr;
    QPushButton* sbtnGuessKey = nullptr;
    QLabel* imgOldNotes = nullptr;
    QLabel* imgNewNotes = nullptr;
};

} // namespace

// Accepts keys outside 0 to 11; the added 60 is a multiple of twelve and leaves the name
// unchanged.
QString Transpose_KeyName12(int AKey)
{
    return QString::fromLatin1(cKeyNames12[Mod12(AKey + 60)]);
}

// Returns the offset from -5 to 6 that leads from the old key to the target. From C to bE, 57
// wraps to 9 and becomes -3; the preview then shows 0 + 3, bE.
int Transpose_OffsetToKey(int AOldKey, int ATargetKey)
{
    const int x = Mod12(AOldKey - ATargetKey + 60);
    return x >= 7 ? x - 12 : x;
}

// A null AModel is allowed: the form still works, and only the guess button reports failure.
bool ExecuteTranspose(TrecZvk4FormInfo_Transpose& AInfo, const TZvk4SimpleBuffer* AModel, QWidget* AParent)
{
    return ExecuteModalForm<TZvk4FormTranspose>(AInfo, AParent, nullptr, AModel);
}
