/*
 * Offers the 128 programs as radio buttons and a drawn keyboard for trying the selected one.
 * SelectVoice sends the program to channel 0, and the keyboard plays its notes on that same
 * channel, so a key sounds with the voice last selected. Mouse events travel from TKeyboardView to
 * the form, which finds the key, plays it and marks it in FKeyboardImage; the view only shows that
 * image. FKeyIndexOfPressed holds the one marked key, or -1. When gZvk4Melody is null the dialog
 * works without sound.
 */
#include "dialogs/TFormSelectVoice.h"

#include "ui/TZvk4HMICommon.h"
#include "dialogs/ZvkVoiceTexts.h"
#include "foundation/ZvkGMNames.h"
#include "playback/engine/MyUtilsMelody.h"
#include "playback/engine/TZvk4Melody.h"

#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace
{

constexpr int cWhiteKeyWidth = 16;
constexpr int cWhiteKeyCount = 36;
constexpr int cBlackKeyBottom = 70;
constexpr int cOctaveWidth = 7 * cWhiteKeyWidth;
constexpr int cTopKey = 60;
constexpr int cVelocity = 100;

// Where a key's mark sits in its octave, by semitone.
constexpr int cMarkOffsets[12] = {5, 14, 21, 30, 37, 53, 62, 69, 78, 85, 94, 101};
// Must agree with cMarkOffsets semitone by semitone: it selects the height and colours of the
// mark, the offsets its x position.
constexpr bool cIsBlack[12] = {false, true, false, true, false, false, true, false, true, false, true, false};
constexpr int cMarkWidth = 5;
constexpr int cMarkHeight = 17;
constexpr int cWhiteMarkTop = 79;
constexpr int cBlackMarkTop = 26;

bool HasBlackKeyAfter(int AWhiteKey)
{
    // Positions 2 and 6 are E and B, which have no black key to their right. The last white key,
    // the top C, has none either because the keyboard ends there.
    const int d = AWhiteKey % 7;
    return d != 2 && d != 6 && AWhiteKey < cWhiteKeyCount - 1;
}

// Shows the form's keyboard image and hands it the mouse.
class TKeyboardView : public QWidget
{
public:
    TKeyboardView(TFormSelectVoice* AForm, QWidget* AParent) : QWidget(AParent), FForm(AForm)
    {
        setObjectName(QStringLiteral("imgKeyboard"));
        // The view is exactly as large as the image drawn at its origin, so mouse positions can be
        // passed on as image points without conversion.
        setFixedSize(TFormSelectVoice::KeyboardWidth, TFormSelectVoice::KeyboardHeight);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.drawImage(0, 0, FForm->KeyboardImage());
    }
    void mousePressEvent(QMouseEvent* AEvent) override
    {
        const QPoint pt = AEvent->position().toPoint();
        FForm->Keyboard_MouseDown(pt.x(), pt.y());
    }
    void mouseReleaseEvent(QMouseEvent*) override { FForm->Keyboard_MouseUp(); }

private:
    TFormSelectVoice* FForm;
};

} // namespace

TFormSelectVoice::TFormSelectVoice(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setObjectName(QStringLiteral("frmSelectVoice"));
    setWindowTitle(QStringLiteral("选择音色"));

    auto* gbVoice = new QGroupBox(this);
    gbVoice->setObjectName(QStringLiteral("gbVoice"));
    gbVoice->setGeometry(8, 4, 952, 684);
    QFont familyFont;
    familyFont.setPointSize(10);
    familyFont.setItalic(true);
    for (int i = 0; i < 16; ++i)
    {
        // Six groups to a row: group 7 is in column 1 of row 1, at left 166 and top 235.
        const int left = (i % 6) * 156 + 10;
        const int top = (i / 6) * 225 + 10;
        auto* family = new QLabel(GMVoice_GetFamilyName(i), gbVoice);
        family->setFont(familyFont);
        family->setGeometry(left, top, 100, 18);
        for (int k = 0; k < 8; ++k)
        {
            // Buttons are numbered through the groups, so group 5, button 3 is program 43. All 128
            // share the parent gbVoice, and Qt makes radio buttons with one parent exclusive, so a
            // choice in one group clears the choice in another.
            const int program = 8 * i + k;
            auto* rb = new QRadioButton(GMVoiceText(program), gbVoice);
            rb->setObjectName(QStringLiteral("rbVoice%1").arg(program));
            // Wide enough for the longest names ("#088 前导乐8(低音+引导)").
            rb->setGeometry(left, family->geometry().bottom() + 1 + 4 + 24 * k, 155, 20);
            // toggled also fires for the button that loses its check; only the newly checked one
            // may change the program.
            connect(rb, &QRadioButton::toggled, this,
                    [this, program](bool bChecked)
                    {
                        if (bChecked)
                            SelectVoice(program);
                    });
            RadioButtonArray[program] = rb;
        }
    }

    lblSelectedVoice = new QLabel(this);
    lblSelectedVoice->setObjectName(QStringLiteral("lblSelectedVoice"));
    lblSelectedVoice->setGeometry(8, 696, 577, 18);
    QFont selectedFont;
    selectedFont.setBold(true);
    lblSelectedVoice->setFont(selectedFont);

    // The image has to exist before DrawKeyboard paints on it, and it is complete before the view
    // that shows it is created.
    FKeyboardImage = QImage(KeyboardWidth, KeyboardHeight, QImage::Format_RGB32);
    DrawKeyboard();
    imgKeyboard = new TKeyboardView(this, this);
    imgKeyboard->move(8, 718);

    auto* btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(784, 798, 84, 26);
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    auto* btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(876, 798, 84, 26);
    btnCancel->setAutoDefault(false);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    setFixedSize(968, 832);
}

void TFormSelectVoice::SetHMIFromInfo(const TrecFormInfo_SelectVoice& AInfo)
{
    setWindowTitle(AInfo.Title.isEmpty() ? QStringLiteral("选择音色") : AInfo.Title);
    // A program outside 0..127 falls back to 0, which also keeps the array index valid.
    const int program = (AInfo.Voice >= 0 && AInfo.Voice <= 127) ? AInfo.Voice : 0;
    {
        // The signal is blocked and SelectVoice called directly below, so it runs exactly once,
        // even if the button was already checked and would not have emitted toggled.
        const QSignalBlocker b(RadioButtonArray[program]);
        RadioButtonArray[program]->setChecked(true);
    }
    SelectVoice(program);
}

void TFormSelectVoice::GetInfoFromHMI(TrecFormInfo_SelectVoice& AInfo) const
{
    // If no button is checked, Voice keeps the value it came with.
    for (int i = 0; i < 128; ++i)
        if (RadioButtonArray[i]->isChecked())
        {
            AInfo.Voice = i;
            return;
        }
}

void TFormSelectVoice::SelectVoice(int AProgram)
{
    if (gZvk4Melody)
        gZvk4Melody->ChangeProgram(0, AProgram);
    lblSelectedVoice->setText(GMVoiceText(AProgram));
    // Every button gets a fresh font, so the bold of the former choice is removed without having
    // to remember which it was.
    for (int i = 0; i < 128; ++i)
    {
        QFont f;
        f.setBold(i == AProgram);
        RadioButtonArray[i]->setFont(f);
    }
}

int TFormSelectVoice::GetKeyIndexFromPoint(int X, int Y)
{
    // The image is one pixel wider than its 36 keys of 16 pixels; that closing line at x = 576
    // counts as outside.
    if (X < 0 || Y < 0 || X >= cWhiteKeyCount * cWhiteKeyWidth || Y >= KeyboardHeight)
        return -1;
    // w is the white key's column, base the first semitone of its octave, and r the position
    // within the key. At (30, 20), w is 1 and r is 14, the right part of D, so the result is 3,
    // the black key after it. At (30, 80), below the black keys, the same x gives 2, D itself.
    const int w = X / cWhiteKeyWidth;
    const int base = 12 * (w / 7);
    const int r = X % cWhiteKeyWidth;
    const bool low = Y >= cBlackKeyBottom;
    // Left part of a key under the black key before it, right part under the one after it.
    const bool left = r < 4 && !low;
    const bool right = r > 12 && !low;
    switch (w % 7)
    {
    // C has to ask HasBlackKeyAfter because the top C shares this case; its right part stays key
    // 60.
    case 0: return (right && HasBlackKeyAfter(w)) ? base + 1 : base;
    case 1: return left ? base + 1 : (right ? base + 3 : base + 2);
    case 2: return left ? base + 3 : base + 4;
    case 3: return right ? base + 6 : base + 5;
    case 4: return left ? base + 6 : (right ? base + 8 : base + 7);
    case 5: return left ? base + 8 : (right ? base + 10 : base + 9);
    default: return left ? base + 10 : base + 11;
    }
}

void TFormSelectVoice::DrawKeyboard()
{
    FKeyboardImage.fill(Qt::white);
    QPainter p(&FKeyboardImage);
    p.setPen(Qt::black);
    // One line more than there are keys, to close the right edge of the last one.
    for (int w = 0; w <= cWhiteKeyCount; ++w)
        p.drawLine(w * cWhiteKeyWidth, 0, w * cWhiteKeyWidth, KeyboardHeight - 1);
    // The keys' top and bottom edges.
    p.drawLine(0, 0, KeyboardWidth - 1, 0);
    p.drawLine(0, KeyboardHeight - 1, KeyboardWidth - 1, KeyboardHeight - 1);
    // Black keys come last because each covers the upper part of the line between two white keys.
    for (int w = 0; w < cWhiteKeyCount; ++w)
        if (HasBlackKeyAfter(w))
            p.fillRect(QRect(w * cWhiteKeyWidth + 12, 0, 8, cBlackKeyBottom), Qt::black);
}

void TFormSelectVoice::MarkKey(int AKey, bool bMark)
{
    // Keyboard_MouseUp may pass -1 when no key is held; nothing is painted then.
    if (AKey < 0 || AKey > cTopKey)
        return;
    const int s = AKey % 12;
    // Key 15 is semitone 3 of octave 1, so its mark is at x = 112 + 30 = 142.
    const int x = (AKey / 12) * cOctaveWidth + cMarkOffsets[s];
    QPainter p(&FKeyboardImage);
    // Unmarking paints the key's own colour over the mark. That restores the image only while the
    // mark lies wholly inside its key, so the mark offsets and sizes depend on the key geometry.
    if (cIsBlack[s])
        p.fillRect(QRect(x, cBlackMarkTop, cMarkWidth, cMarkHeight), bMark ? Qt::yellow : Qt::black);
    else
        p.fillRect(QRect(x, cWhiteMarkTop, cMarkWidth, cMarkHeight), bMark ? Qt::red : Qt::white);
    p.end();
    if (imgKeyboard)
        imgKeyboard->update();
}

void TFormSelectVoice::Keyboard_MouseDown(int X, int Y)
{
    const int key = GetKeyIndexFromPoint(X, Y);
    if (key < 0)
        return;
    // A second press can arrive before a release, for instance with another mouse button; the
    // earlier mark is removed so that only one remains.
    if (FKeyIndexOfPressed >= 0)
        MarkKey(FKeyIndexOfPressed, false);
    if (gZvk4Melody)
        gZvk4Melody->NoteOn(0, key + KeyboardFirstNote, cVelocity);
    FKeyIndexOfPressed = key;
    MarkKey(key, true);
}

void TFormSelectVoice::Keyboard_MouseUp()
{
    // Muting the whole channel needs no record of which notes are sounding.
    if (gZvk4Melody)
        gZvk4Melody->MuteChannel(0);
    MarkKey(FKeyIndexOfPressed, false);
    FKeyIndexOfPressed = -1;
}

void TFormSelectVoice::hideEvent(QHideEvent* AEvent)
{
    // Letting go only when a key is held avoids a needless mute each time the form is hidden.
    if (FKeyIndexOfPressed >= 0)
        Keyboard_MouseUp();
    QDialog::hideEvent(AEvent);
}

bool ExecuteSelectVoice(TrecFormInfo_SelectVoice& Info, QWidget* AParent)
{
    return ExecuteModalForm<TFormSelectVoice>(Info, AParent);
}
