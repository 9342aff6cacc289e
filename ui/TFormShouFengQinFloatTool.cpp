/*
 * Builds a small always-on-top tool window whose buttons, menus and keys turn into calls on the
 * current IZvk4DialogHost. The host is looked up anew at each action and never stored, so the
 * window does nothing to the score while there is no host. Glyph buttons are painted in code by
 * the helpers at the top. Chord digits from buttons and from the keyboard meet in
 * InsertChordDigit, other keys are translated and passed on as key down and key up. Hiding the
 * window is reported by a signal.
 */
#include "ui/TFormShouFengQinFloatTool.h"

#include "layout/ZvkKeyboardTranslation.h"
#include "ui/IZvk4DialogHost.h"
#include "ui/TQXSpeedButton.h"
#include "ui/TZvk4DialogMessages.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkDialogControls.h"
#include "ui/ZvkMainFormMessages.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

namespace
{

constexpr int cGlyphSize = 26;

QFont GlyphFont(int APixelSize)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(APixelSize);
    f.setBold(true);
    return f;
}

// A chord digit: the digit in a circle.
QPixmap ChordDigitGlyph(int ADigit)
{
    QPixmap pixmap(cGlyphSize, cGlyphSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.6));
    // The circle is inset by 2 pixels on each side, so the 1.6 pixel pen is not cut off at the
    // edge of the pixmap.
    p.drawEllipse(QRectF(2, 2, cGlyphSize - 4, cGlyphSize - 4));
    p.setFont(GlyphFont(14));
    p.drawText(QRect(0, 0, cGlyphSize, cGlyphSize), Qt::AlignCenter, QString::number(ADigit));
    return pixmap;
}

// A jianpu note with its octave dots below: 0 none, 1 or 2 for one or two octaves down.
QPixmap BassNoteGlyph(int ADigit, int ADotsBelow)
{
    // Six extra pixels of height make room for the octave dots. All bass glyphs have this height,
    // even those without dots, so the three rows of buttons come out equal.
    QPixmap pixmap(cGlyphSize, cGlyphSize + 6);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::black);
    p.setFont(GlyphFont(16));
    p.drawText(QRect(0, 0, cGlyphSize, 21), Qt::AlignHCenter | Qt::AlignBottom, QString::number(ADigit));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // The dots are centred at y 24.5 and 29.5. With a radius of 1.8 the second ends at 31.3, just
    // inside the height of 32, so a third dot would need a taller pixmap.
    for (int i = 0; i < ADotsBelow; ++i)
        p.drawEllipse(QPointF(cGlyphSize / 2.0, 24.5 + 5.0 * i), 1.8, 1.8);
    return pixmap;
}

TQXSpeedButton* GlyphButton(QWidget* AParent, const QString& AName, const QPixmap& AGlyph)
{
    auto* b = new TQXSpeedButton(AParent, AName, QString(), QRect());
    b->setIcon(QIcon(AGlyph));
    b->setIconSize(AGlyph.size());
    // The margin of 8 pixels gives 34 by 34 for a chord button and 34 by 40 for a bass button.
    b->setFixedSize(AGlyph.width() + 8, AGlyph.height() + 8);
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setAutoRaise(false);
    return b;
}

} // namespace

TFormShouFengQinFloatTool::TFormShouFengQinFloatTool(QWidget* AParent) : QWidget(AParent)
{
    TZvk4HMICommon::GeneralSetupForCreatingModalForm(this);
    // setWindowFlags replaces the whole set of flags, so it has to list everything the window
    // needs. CustomizeWindowHint switches off the default title bar hints, which leaves the title
    // and the close button.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setObjectName(QStringLiteral("TFormShouFengQinFloatTool"));
    setWindowTitle(QStringLiteral("手风琴谱工具"));
    setFocusPolicy(Qt::StrongFocus);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);

    sbtnSetDuration = new TQXSpeedButton(this, QStringLiteral("sbtnSetDuration"), QStringLiteral("修改时值"), QRect());
    sbtnDVGroup = new TQXSpeedButton(this, QStringLiteral("sbtnDVGroup"), QStringLiteral("音值组合"), QRect());
    sbtnHelp = new TQXSpeedButton(this, QStringLiteral("sbtnHelp"), QStringLiteral("帮 助"), QRect());
    mnuDuration = new QMenu(this);
    mnuDuration->setObjectName(QStringLiteral("mnuDuration"));
    // Each action keeps its own copy of the duration, because the list is a temporary that is gone
    // once the loop ends, long before an action is triggered.
    for (const auto& [caption, duration] : DurationItems())
        connect(mnuDuration->addAction(caption), &QAction::triggered, this, [d = duration] {
            if (IZvk4DialogHost* host = IZvk4DialogHost::Current())
                host->Operation_ChangeNote_SetDuration_Caret(d);
        });
    sbtnSetDuration->SetDropDownMenu(mnuDuration);
    auto* top = new QHBoxLayout;
    top->addWidget(sbtnSetDuration);
    top->addWidget(sbtnDVGroup);
    top->addStretch(1);
    top->addWidget(sbtnHelp);
    layout->addLayout(top);

    gbChord = MakeGroup(this, QStringLiteral("gbChord"), QStringLiteral("和弦"), QRect());
    auto* chord = new QGridLayout(gbChord);
    chord->setSpacing(2);
    // Button d sits in column d - 1 and carries d in its "tag" property; the lambda uses its own
    // captured d, not the tag.
    for (int d = 1; d <= 7; ++d)
    {
        TQXSpeedButton* b = GlyphButton(gbChord, QStringLiteral("sbtnChord%1").arg(d), ChordDigitGlyph(d));
        b->setProperty("tag", d);
        b->setToolTip(QString::number(d));
        connect(b, &QToolButton::clicked, this, [this, d] { InsertChordDigit(d); });
        chord->addWidget(b, 0, d - 1);
        ChordButtons << b;
    }
    sbtnChordType = new TQXSpeedButton(gbChord, QStringLiteral("sbtnChordType"), QStringLiteral("和弦类型"), QRect());
    mnuChordType = new QMenu(this);
    mnuChordType->setObjectName(QStringLiteral("mnuChordType"));
    // Only the first character of the caption is sent to the host, so a caption must not be empty
    // and no two may start with the same character. The first entry is sent like the others, as
    // its own character.
    for (const QString& caption : ChordTypeItems())
        connect(mnuChordType->addAction(caption), &QAction::triggered, this, [c = caption.at(0)] {
            if (IZvk4DialogHost* host = IZvk4DialogHost::Current())
                host->Operation_ChangeShouFengQinChordType_Caret(c);
        });
    sbtnChordType->SetDropDownMenu(mnuChordType);
    sbtnBigger = new TQXSpeedButton(gbChord, QStringLiteral("sbtnBigger"), QStringLiteral("调大"), QRect());
    sbtnSmaller = new TQXSpeedButton(gbChord, QStringLiteral("sbtnSmaller"), QStringLiteral("调小"), QRect());
    cbAddAbove = MakeCaptioned<QCheckBox>(gbChord, QStringLiteral("cbAddAbove"), QStringLiteral("叠加上方"));
    auto* chordRow = new QHBoxLayout;
    chordRow->addWidget(sbtnChordType);
    chordRow->addWidget(sbtnBigger);
    chordRow->addWidget(sbtnSmaller);
    chordRow->addStretch(1);
    chordRow->addWidget(cbAddAbove);
    // The row of chord controls spans all seven digit columns.
    chord->addLayout(chordRow, 1, 0, 1, 7);
    layout->addWidget(gbChord);
    // One loop connects both size buttons; the captured flag is true for the larger and false for
    // the smaller one.
    for (bool bBigger : {true, false})
        connect(bBigger ? sbtnBigger : sbtnSmaller, &QToolButton::clicked, this, [bBigger] {
            if (IZvk4DialogHost* host = IZvk4DialogHost::Current())
                host->EditShouFengQinChord_AdjustInternalDrumCharSize(bBigger);
        });
    // The button acts by sending the host a Space key with no shift state, so grouping has one
    // implementation for the mouse and the keyboard.
    connect(sbtnDVGroup, &QToolButton::clicked, this, [] {
        if (IZvk4DialogHost* host = IZvk4DialogHost::Current())
            host->MySendKey(ZvkVK::Space, 0);
    });
    connect(sbtnHelp, &QToolButton::clicked, this, [] {
        QStringList lines;
        for (const QString& item : HelpItems())
            lines << item << QString();
        TZvk4DialogMessages::Show(lines.join(QLatin1Char('\n')));
    });

    gbBass = MakeGroup(this, QStringLiteral("gbBass"), QStringLiteral("低音"), QRect());
    auto* bass = new QGridLayout(gbBass);
    bass->setSpacing(2);
    const QString rowNames[3] = {QStringLiteral("sbtnBass%1"), QStringLiteral("sbtnBassLow%1"),
                                 QStringLiteral("sbtnBassLowLow%1")};
    // The row number sets the name, the dots and the octave together. Row 2 with digit 5 gives
    // sbtnBassLowLow5, two dots and octave -2.
    for (int row = 0; row < 3; ++row)
        for (int d = 1; d <= 7; ++d)
        {
            TQXSpeedButton* b = GlyphButton(gbBass, rowNames[row].arg(d), BassNoteGlyph(d, row));
            b->setProperty("tag", d);
            // The note goes in on press, not on click, and always as a quarter note with 0 as the
            // third argument.
            connect(b, &QToolButton::pressed, this, [d, octave = -row] {
                if (IZvk4DialogHost* host = IZvk4DialogHost::Current())
                    host->Operation_InsertSymbol_SingleNote(d, octave, 0, sd4th);
            });
            // The release is passed on as a key up with key 0, so a mouse press ends with a
            // FormKeyUp call just as a typed key does.
            connect(b, &QToolButton::released, this, [] {
                if (IZvk4DialogHost* host = IZvk4DialogHost::Current())
                {
                    TZvkVirtualKey key = 0;
                    host->FormKeyUp(key, 0);
                }
            });
            bass->addWidget(b, row, d - 1);
            BassButtons[row] << b;
        }
    layout->addWidget(gbBass);

    // The window keeps the keyboard: no control takes the focus.
    for (QWidget* w : findChildren<QWidget*>())
        if (!qobject_cast<QMenu*>(w))
            w->setFocusPolicy(Qt::NoFocus);

    // This comes last because sizeHint depends on the finished layouts; a control added after it
    // would not be counted in the fixed size.
    setFixedSize(sizeHint());
}

QStringList TFormShouFengQinFloatTool::HelpItems()
{
    return {
        QStringLiteral("(1) 必须在标准模式下操作。"),
        QStringLiteral("(2) 点击圆圈数字按钮，就可以插入圆圈数字(和弦)。可以像普通音符一样进行时值修改和音值组合。"),
        QStringLiteral("(3) 光标定位到圆圈数字的右侧，点击“和弦类型”按钮，将会弹出菜单，可以选择和弦类型(大小七等)。"),
        QStringLiteral("(4) 光标定位到音符的右侧，勾选“叠加上方”，然后点击圆圈数字按钮，那么圆圈数字将会添加到音符的上方。"),
        QStringLiteral("(5) 抹黑若干圆圈数字(可以包含音符)，点击“音符组合”按钮，可以进行音值组合。"),
        QStringLiteral("(6) 点击“调大”、“调小”按钮，可以调整圆圈数字的大小。"),
        QStringLiteral("(7) 可以快捷键操作：数字键1到7插入圆圈数字，字母键输入普通音符，空格键音值组合。"),
        QStringLiteral("(8) 这里的圆圈数字，使用内部锣鼓经来实现。大小七等和弦类型，使用扩展符号来实现。"),
    };
}

QList<std::pair<QString, TZvk4Duration>> TFormShouFengQinFloatTool::DurationItems()
{
    return {
        {QStringLiteral("4拍"), sd1th},       {QStringLiteral("2拍"), sd2th},   {QStringLiteral("1拍"), sd4th},
        {QStringLiteral("半拍附点"), sd8thDot}, {QStringLiteral("半拍"), sd8th}, {QStringLiteral("1/4拍"), sd16th},
    };
}

// Both "七" and "7" are offered and reach the host as different characters.
QStringList TFormShouFengQinFloatTool::ChordTypeItems()
{
    return {QStringLiteral("无"), QStringLiteral("大"), QStringLiteral("小"), QStringLiteral("七"),
            QStringLiteral("7")};
}

// Expects a digit from 1 to 7; the range is not checked here, as both callers produce only such
// values.
void TFormShouFengQinFloatTool::InsertChordDigit(int ADigit)
{
    IZvk4DialogHost* host = IZvk4DialogHost::Current();
    if (host)
    {
        if (cbAddAbove->isChecked())
            host->Operation_ShouFengQin_InsertChordToBassAbove(ADigit);
        else
            host->Operation_ShouFengQinChord_InsertDigit(ADigit);
    }
    // The tick counts for one digit only. It is cleared even when there was no host to take the
    // digit.
    cbAddAbove->setChecked(false);
}

namespace
{

// Returns 0 for a key that is no chord digit, which callers test as false. Key_3 gives 3, while 0,
// 8 and 9 give 0 and so go on to the host. The modifiers are not looked at.
int ChordDigitOfKey(const QKeyEvent* AEvent)
{
    const int key = AEvent->key();
    return key >= Qt::Key_1 && key <= Qt::Key_7 ? key - Qt::Key_0 : 0;
}

} // namespace

// The event is accepted in every case, so it does not travel on to a parent widget. Chord digits
// are handled here and return early; the rest is translated to a virtual key for the host.
void TFormShouFengQinFloatTool::keyPressEvent(QKeyEvent* AEvent)
{
    AEvent->accept();
    if (const int digit = ChordDigitOfKey(AEvent))
    {
        InsertChordDigit(digit);
        return;
    }
    // The translation needs this output argument, but its value is not used here.
    bool bExtended = false;
    TZvkVirtualKey key = QtKeyToVirtualKey(AEvent->key(), AEvent->modifiers(), bExtended);
    // Key 0 stands for a key without a translation and is not sent.
    if (IZvk4DialogHost* host = IZvk4DialogHost::Current(); host && key != 0)
        host->FormKeyDown(key, ShiftStateFromModifiers(AEvent->modifiers()));
    // Takes activation and focus again after the host has handled the key, so the next key arrives
    // here too.
    activateWindow();
    setFocus();
}

void TFormShouFengQinFloatTool::keyReleaseEvent(QKeyEvent* AEvent)
{
    AEvent->accept();
    // The press of a chord digit never reached FormKeyDown, so its release is swallowed as well.
    // Keep this test the same as in keyPressEvent, or the host gets unpaired key events.
    if (ChordDigitOfKey(AEvent) != 0)
        return;
    bool bExtended = false;
    TZvkVirtualKey key = QtKeyToVirtualKey(AEvent->key(), AEvent->modifiers(), bExtended);
    if (IZvk4DialogHost* host = IZvk4DialogHost::Current(); host && key != 0)
        host->FormKeyUp(key, ShiftStateFromModifiers(AEvent->modifiers()));
}

void TFormShouFengQinFloatTool::hideEvent(QHideEvent* AEvent)
{
    QWidget::hideEvent(AEvent);
    // A spontaneous hide comes from the window system, for example on minimising, and is not
    // reported. Closing the window or calling hide is.
    if (!AEvent->spontaneous())
        emit PostMessageToMain(MyWM_ShouFengQinToolFormHide, 0, 0);
}
