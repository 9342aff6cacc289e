#include "dialogs/TZvk4FormSelectPitches.h"

#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkAttachBranchPreview.h"
#include "ui/ZvkDialogControls.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "layout/ZvkKeyboardTranslation.h"
#include "symbols/ZvkPitches.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QFont>
#include <QGroupBox>
#include <QIcon>
#include <QPainter>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

namespace
{

constexpr int cRowOctaves[5] = {2, 1, 0, -1, -2};

// A digit with its octave dots above (higher) or below (lower).
QIcon DigitIcon(int ADigit, int AOctave)
{
    QPixmap pixmap(20, 28);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPixelSize(14);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(0, 7, 20, 14), Qt::AlignCenter, QString::number(ADigit));
    painter.setBrush(Qt::black);
    for (int i = 0; i < std::abs(AOctave); ++i)
    {
        const qreal y = AOctave > 0 ? 5.0 - 3.5 * i : 23.0 + 3.5 * i;
        painter.drawEllipse(QPointF(10.0, y), 1.3, 1.3);
    }
    return QIcon(pixmap);
}

} // namespace

void TrecZvk4FormInfo_SelectPitches::RemoveSamePitches()
{
    if (ModeIsChord() && !DocOptions_Current().Param_Chord.bEnableSamePitch)
        Pitches_RemoveDuplicates(NewPitches);
}

bool TrecZvk4FormInfo_SelectPitches::Check() const
{
    return !NewPitches.isEmpty() || (Mode != spmChord && Mode != spmRightGrace);
}

TZvk4FormSelectPitches::TZvk4FormSelectPitches(const TrecZvk4FormInfo_SelectPitches& AInfo, QWidget* AParent)
    : TZvk4FormSelectPitches(AParent)
{
    SetHMIFromInfo(AInfo);
    DrawPreview();
}

TZvk4FormSelectPitches::TZvk4FormSelectPitches(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowFlag(Qt::Tool);
    auto* layout = new QVBoxLayout(this);

    auto* digits = new QGridLayout;
    for (int k = 0; k < 35; ++k)
    {
        auto* button = new QPushButton(this);
        button->setIcon(DigitIcon(k % 7 + 1, cRowOctaves[k / 7]));
        button->setIconSize(QSize(20, 28));
        button->setFixedSize(28, 32);
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this,
                [this, k] { ClickDigitButton(k, QGuiApplication::keyboardModifiers()); });
        digits->addWidget(button, k / 7, k % 7);
    }
    auto* top = new QHBoxLayout;
    top->addLayout(digits);

    auto* accidentalBox = new QGroupBox(QStringLiteral("升降记号"), this);
    auto* accidentalGrid = new QGridLayout(accidentalBox);
    FAccidentals = new QButtonGroup(this);
    static const char* const cAccidentals[] = {"无", "升", "降", "还原"};
    for (int i = 0; i < 4; ++i)
    {
        auto* radio = new QRadioButton(QString::fromUtf8(cAccidentals[i]), accidentalBox);
        radio->setFocusPolicy(Qt::NoFocus);
        FAccidentals->addButton(radio, i);
        accidentalGrid->addWidget(radio, i / 2, i % 2);
    }
    FAccidentals->button(0)->setChecked(true);
    top->addWidget(accidentalBox);
    layout->addLayout(top);

    auto* previewBox = new QGroupBox(QStringLiteral("预览 "), this);
    auto* previewLayout = new QVBoxLayout(previewBox);
    FPreview = new QLabel(previewBox);
    FPreviewText = new QLabel(previewBox);
    previewLayout->addWidget(FPreview);
    previewLayout->addWidget(FPreviewText);
    layout->addWidget(previewBox);

    auto* tips = new QPlainTextEdit(this);
    tips->setReadOnly(true);
    tips->setFocusPolicy(Qt::NoFocus);
    tips->setPlainText(QStringLiteral("按住Shift点击为升号，按住Ctrl点击为降号；也可以用字母键输入音符；Backspace清空."));
    tips->setMaximumHeight(56);
    layout->addWidget(tips);

    auto* buttons = MakeOkCancelButtons(this);
    auto* clear = buttons->addButton(QStringLiteral("清空"), QDialogButtonBox::ResetRole);
    for (QAbstractButton* b : buttons->buttons())
        b->setFocusPolicy(Qt::NoFocus);
    connect(clear, &QPushButton::clicked, this, [this] { ClearList(); });
    layout->addWidget(buttons);
    SetHMIFromInfo(FInfo);
}

void TZvk4FormSelectPitches::SetHMIFromInfo(const TrecZvk4FormInfo_SelectPitches& AInfo)
{
    static const char* const cCaptions[] = {"选择音符", "设置前倚音", "设置后倚音", "设置和弦音"};
    FInfo = AInfo;
    setWindowTitle(QString::fromUtf8(cCaptions[FInfo.Mode]));
    FPreview->setFixedSize(FInfo.ModeIsChord() ? 112 : 240, 96);
}

void TZvk4FormSelectPitches::ClickDigitButton(int k, Qt::KeyboardModifiers AModifiers)
{
    if (k < 0 || k >= 35)
        return;
    int accidental = 0;
    if (AModifiers & Qt::ShiftModifier)
        accidental = 1;
    else if (AModifiers & Qt::ControlModifier)
        accidental = -1;
    else
    {
        static const int cFromRadio[] = {0, 1, -1, 2};
        accidental = cFromRadio[std::max(0, FAccidentals->checkedId())];
        FAccidentals->button(0)->setChecked(true);
    }
    TrecZvk4Pitch pitch;
    pitch.Initialize_ToNormalPitch(TZvk4Digit(k % 7 + 1), TZvk4Octave(cRowOctaves[k / 7]), accidental);
    AppendPitch(pitch);
}

void TZvk4FormSelectPitches::ClearList()
{
    FInfo.NewPitches.clear();
    FAccidentals->button(0)->setChecked(true);
    DrawPreview();
}

void TZvk4FormSelectPitches::AppendPitch(const TrecZvk4Pitch& APitch)
{
    if (!APitch.IsValid())
        return;
    FInfo.NewPitches.append(APitch);
    DrawPreview();
}

QString TZvk4FormSelectPitches::PreviewText() const
{
    const QList<TrecZvk4Pitch>& p = FInfo.NewPitches;
    switch (FInfo.Mode)
    {
    case spmRightGrace:
        return p.isEmpty() ? QString() : QStringLiteral("{hyy:") + Pitches_ToABCText(p) + QLatin1Char('}');
    case spmLeftGrace:
        return (p.isEmpty() ? QString() : Pitches_ToABCText_InBraces(p)) + FInfo.MainPitch.ToABCText();
    case spmChord: {
        TrecZvk4FormInfo_SelectPitches copy = FInfo;
        copy.RemoveSamePitches();
        return Pitches_ToABCText_AsChord(copy.NewPitches);
    }
    default: {
        QStringList texts;
        for (const TrecZvk4Pitch& pitch : p)
            texts << pitch.ToABCText();
        return texts.join(QLatin1Char(' '));
    }
    }
}

void TZvk4FormSelectPitches::DrawPreview()
{
    const QString text = PreviewText();
    FPreviewText->setText(text);
    QImage image(FPreview->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    // A right grace group is an attached text: the preview shows its main note, the label the group.
    const QString voice = FInfo.Mode == spmRightGrace ? FInfo.MainPitch.ToABCText() : text;
    if (!text.isEmpty())
        DrawAttachBranchFromABCTextToImage_Fit(image, voice, QString(), nssNormal, false);
    FPreview->setPixmap(QPixmap::fromImage(image));
}

void TZvk4FormSelectPitches::keyPressEvent(QKeyEvent* AEvent)
{
    switch (AEvent->key())
    {
    case Qt::Key_Backspace: ClearList(); return;
    default:
        if (TZvk4HMICommon::OkCancelKey(this, AEvent))
            return;
        break;
    }
    bool bExtended = false;
    const TZvkVirtualKey key = QtKeyToVirtualKey(AEvent->key(), AEvent->modifiers(), bExtended);
    TrecZvk4Pitch pitch;
    // The plain key gives the pitch; Shift adds a sharp and Ctrl a flat.
    if (VirtualKeyToPitch(key, 0, pitch) && pitch.Is1to7())
    {
        if (AEvent->modifiers() & Qt::ShiftModifier)
            pitch.Accidental = ssSharp;
        else if (AEvent->modifiers() & Qt::ControlModifier)
            pitch.Accidental = ssFlat;
        AppendPitch(pitch);
    }
    AEvent->accept();
}

bool ExecuteSelectPitches(TrecZvk4FormInfo_SelectPitches& AInfo, QWidget* AParent)
{
    if (!ExecuteModalForm<TZvk4FormSelectPitches>(AInfo, AParent))
        return false;
    AInfo.RemoveSamePitches();
    return AInfo.Check();
}
