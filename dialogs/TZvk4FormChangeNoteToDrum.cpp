#include "dialogs/TZvk4FormChangeNoteToDrum.h"

#include "ui/TZvk4HMICommon.h"
#include "ui/TZvk4ModalForm.h"
#include "ui/ZvkDialogControls.h"
#include "model/TZvk4SimpleBuffer.h"
#include "symbols/ZvkABCNoteToken.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

const char* const cDrumSamples[] = {"仓台乙台0X", "BS②③▲▼〇∆", "XxxXx", "C {Am} {G7} 0", "工尺凡乙", "动次大次", "同通筒"};

const char* const cTips_Insert =
    "本功能在光标右侧插入若干时值为4分的锣鼓经字符。\r\n\r\n注意：锣鼓经也是一种音符，可复制粘贴、音值组合、修改时值。"
    "\r\n\r\n锣鼓经常用于戏曲当中。也可用作输入带有时值的和弦名称(和弦标记)。";
const char* const cTips_Convert =
    "本功能用于将选区内的各个音符改为锣鼓经，并且保持各个音符的时值不变。\r\n\r\n注意：锣鼓经也是一种音符，可复制粘贴、"
    "音值组合、修改时值。\r\n\r\n锣鼓经常用于戏曲当中。也可用作输入带有时值的和弦名称(和弦标记)。";

} // namespace

QString ChangeNoteToDrum_NormalizeValue(const QString& AText)
{
    QString s = AText;
    s.remove(QLatin1Char(' '));
    return s;
}

QString ChangeNoteToDrum_PreviewVoiceText(const TrecZvk4FormInfo_ChangeNoteToDrum& AInfo, const QString& ADrumText)
{
    const QString drums = ChangeNoteToDrum_NormalizeValue(ADrumText);
    if (AInfo.bInsertChar)
    {
        QStringList names;
        QList<TrecZvk4DrumPitch> pitches;
        QString normalized;
        return ABC_SymbolNote_ParseDrumText(drums, names, pitches, normalized) ? normalized.trimmed() : QString();
    }
    return TZvk4SimpleBuffer::ABCText_ConvertNoteToDrum_ForPreview(AInfo.ABCText_Voice, AInfo.NoteOffset_FullBeat, drums);
}

namespace
{

// The drum text typed or picked from samples, with the voice it gives drawn below.
class TZvk4FormChangeNoteToDrum : public TZvk4ModalForm
{
public:
    explicit TZvk4FormChangeNoteToDrum(QWidget* AParent) : TZvk4ModalForm(AParent)
    {
        auto* layout = new QVBoxLayout(this);
        FLabel = new QLabel(this);
        cbbDrumStr = new QComboBox(this);
        cbbDrumStr->setObjectName(QStringLiteral("cbbDrumStr"));
        cbbDrumStr->setEditable(true);
        for (const char* sample : cDrumSamples)
            cbbDrumStr->addItem(QString::fromUtf8(sample));
        auto* sample = new QPushButton(QStringLiteral("示范填写"), this);
        sample->setObjectName(QStringLiteral("btnSample"));
        imgPreview = new QLabel(this);
        imgPreview->setObjectName(QStringLiteral("imgPreview"));
        imgPreview->setMinimumSize(400, 80);
        FTips = new QLabel(this);
        FTips->setWordWrap(true);
        auto* buttons = MakeOkCancelButtons(this);
        layout->addWidget(FLabel);
        layout->addWidget(cbbDrumStr);
        layout->addWidget(sample);
        layout->addWidget(imgPreview);
        layout->addWidget(FTips);
        layout->addWidget(buttons);

        connect(cbbDrumStr, &QComboBox::editTextChanged, this, [this]() { DrawPreview(); });
        connect(sample, &QPushButton::clicked, this, [this]() { cbbDrumStr->setEditText(cbbDrumStr->itemText(0)); });
    }

    // Inserting or converting sets the caption, the prompt and the tips.
    void SetHMIFromInfo(const TrecZvk4FormInfo_ChangeNoteToDrum& AInfo)
    {
        FInfo = AInfo;
        setWindowTitle(AInfo.bInsertChar ? QStringLiteral("插入锣鼓经") : QStringLiteral("转换选区为锣鼓经"));
        FLabel->setText(AInfo.bInsertChar ? QStringLiteral("连续的锣鼓经字符 (X节奏，0休止)：")
                                          : QStringLiteral("连续的锣鼓经字符 (每个字符对应一个音符，X节奏，0休止，/跳过)："));
        FTips->setText(QString::fromUtf8(AInfo.bInsertChar ? cTips_Insert : cTips_Convert));
        cbbDrumStr->setEditText(AInfo.Value);
    }

    void GetInfoFromHMI(TrecZvk4FormInfo_ChangeNoteToDrum& AInfo) const
    {
        AInfo.Value = ChangeNoteToDrum_NormalizeValue(cbbDrumStr->currentText());
    }

    void DrawPreview() override
    {
        ShowVoicePreview(imgPreview, QSize(400, 80), ChangeNoteToDrum_PreviewVoiceText(FInfo, cbbDrumStr->currentText()));
    }

private:
    TrecZvk4FormInfo_ChangeNoteToDrum FInfo;
    QLabel* FLabel = nullptr;
    QComboBox* cbbDrumStr = nullptr;
    QLabel* imgPreview = nullptr;
    QLabel* FTips = nullptr;
};

} // namespace

bool ExecuteChangeNoteToDrum(TrecZvk4FormInfo_ChangeNoteToDrum& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TZvk4FormChangeNoteToDrum>(AInfo, AParent);
}
