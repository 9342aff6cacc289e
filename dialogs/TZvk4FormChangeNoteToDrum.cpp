#include "dialogs/TZvk4FormChangeNoteToDrum.h"

#include "ui/ZvkAttachBranchPreview.h"
#include "model/TZvk4SimpleBuffer.h"
#include "symbols/ZvkABCNoteToken.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QPixmap>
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

bool ExecuteChangeNoteToDrum(TrecZvk4FormInfo_ChangeNoteToDrum& AInfo, QWidget* AParent)
{
    QDialog dialog(AParent);
    dialog.setWindowTitle(AInfo.bInsertChar ? QStringLiteral("插入锣鼓经") : QStringLiteral("转换选区为锣鼓经"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(AInfo.bInsertChar ? QStringLiteral("连续的锣鼓经字符 (X节奏，0休止)：")
                                               : QStringLiteral("连续的锣鼓经字符 (每个字符对应一个音符，X节奏，0休止，/跳过)："),
                             &dialog);
    auto* list = new QComboBox(&dialog);
    list->setEditable(true);
    for (const char* sample : cDrumSamples)
        list->addItem(QString::fromUtf8(sample));
    list->setEditText(AInfo.Value);
    auto* sample = new QPushButton(QStringLiteral("示范填写"), &dialog);
    auto* preview = new QLabel(&dialog);
    preview->setMinimumSize(400, 80);
    auto* tips = new QLabel(QString::fromUtf8(AInfo.bInsertChar ? cTips_Insert : cTips_Convert), &dialog);
    tips->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(label);
    layout->addWidget(list);
    layout->addWidget(sample);
    layout->addWidget(preview);
    layout->addWidget(tips);
    layout->addWidget(buttons);

    const auto updatePreview = [&]()
    {
        QImage image(400, 80, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        const QString voice = ChangeNoteToDrum_PreviewVoiceText(AInfo, list->currentText());
        if (!voice.isEmpty())
            DrawAttachBranchFromABCTextToImage_Fit(image, voice, QString(), nssNormal, false);
        preview->setPixmap(QPixmap::fromImage(image));
    };
    QObject::connect(list, &QComboBox::editTextChanged, &dialog, updatePreview);
    QObject::connect(sample, &QPushButton::clicked, &dialog, [&]() { list->setEditText(list->itemText(0)); });
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    updatePreview();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    AInfo.Value = ChangeNoteToDrum_NormalizeValue(list->currentText());
    return true;
}
