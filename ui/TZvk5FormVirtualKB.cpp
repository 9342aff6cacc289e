/*
 * Shows an on-screen keyboard and reports each press as a key code with a modifier mask. Keys
 * defines the codes by position, cRows arranges them, and the constructor makes a button for each
 * code and ties it to KeyClicked. The Shift, Ctrl and Alt boxes act on one press only: KeyClicked
 * reads them, clears them and then emits PostMessageToMain.
 */
#include "ui/TZvk5FormVirtualKB.h"

#include "ui/TQXSpeedButton.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkDialogControls.h"
#include "ui/ZvkMainFormMessages.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace
{

constexpr int cKeyHeight = 24;
constexpr int cKeyUnit = 26;

// The rows of the keypad: codes from left to right, a key as wide as its caption needs.
const QList<QList<int>> cRows = {
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
    {70, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 60, 61, 23},
    {71, 50, 56, 38, 51, 53, 58, 54, 42, 48, 49, 62, 63, 64},
    {34, 52, 37, 39, 40, 41, 43, 44, 45, 65, 66, 22},
    {59, 57, 36, 55, 35, 47, 46, 67, 68, 69},
    {12, 13, 14, 15, 16, 17},
    {72, 18, 19, 20, 21},
};

} // namespace

QList<std::pair<QString, int>> TZvk5FormVirtualKB::Keys()
{
    // A key's position in this list must equal its code, because the constructor looks captions up
    // with keys.at(code). Inserting an entry would shift the captions of all later keys, so the
    // blocks have to keep their order and length.
    QList<std::pair<QString, int>> keys;
    for (int i = 0; i < 12; ++i)
        keys.append({QStringLiteral("F%1").arg(i + 1), i});
    const char* const named[] = {"Insert", "Home", "PageUp", "Delete", "End",   "PageDown",
                                 "Up",     "Left", "Down",   "Right",  "Enter", "Backspace"};
    for (int i = 0; i < 12; ++i)
        keys.append({QString::fromLatin1(named[i]), 12 + i});
    // The digits follow the keyboard, with 0 last: code 24 is "1", code 32 is "9" and code 33 is
    // "0".
    for (int i = 0; i < 10; ++i)
        keys.append({QString::number((i + 1) % 10), 24 + i});
    for (int i = 0; i < 26; ++i)
        keys.append({QString(QChar(u'A' + i)), 34 + i});
    // Codes 60 to 70 in this order, so "-" is 60 and the backquote is 70, although that key stands
    // first in its row.
    const char* const marks[] = {"-", "=", "[", "]", "\\", ";", "'", ",", ".", "/", "`"};
    for (int i = 0; i < 11; ++i)
        keys.append({QString::fromLatin1(marks[i]), 60 + i});
    keys.append({QStringLiteral("Tab"), 71});
    keys.append({QStringLiteral("Space"), 72});
    return keys;
}

TZvk5FormVirtualKB::TZvk5FormVirtualKB(QWidget* AParent) : QWidget(AParent)
{
    TZvk4HMICommon::GeneralSetupForCreatingModalForm(this);
    setObjectName(QStringLiteral("TZvk5FormVirtualKB"));
    setWindowTitle(QStringLiteral("虚拟键盘"));

    const QList<std::pair<QString, int>> keys = Keys();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    for (const QList<int>& row : cRows)
    {
        auto* line = new QHBoxLayout;
        line->setSpacing(2);
        for (int code : row)
        {
            const QString caption = keys.at(code).first;
            auto* b = new TQXSpeedButton(this, QStringLiteral("sbtnKey%1").arg(code), caption, QRect());
            // Without a focus policy a click leaves the keyboard focus where it was; the modifier
            // boxes below are set the same way.
            b->setAutoRaise(false);
            b->setFocusPolicy(Qt::NoFocus);
            // KeyButton finds a button by this property.
            b->setProperty("tag", code);
            b->setFixedHeight(cKeyHeight);
            b->setMinimumWidth(cKeyUnit);
            // Captions of two or more characters, "F1" included, may stretch to share the spare
            // width of the row.
            if (caption.size() > 1)
                b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            connect(b, &QToolButton::clicked, this, [this, code] { KeyClicked(code); });
            line->addWidget(b);
            KeyButtons << b;
        }
        // The three short rows (10, 6 and 5 keys) get a stretch at the end that takes up spare
        // width on the right.
        if (row.size() < 12)
            line->addStretch(1);
        layout->addLayout(line);
    }
    auto* mods = new QHBoxLayout;
    cbShift = MakeCaptioned<QCheckBox>(this, QStringLiteral("cbShift"), QStringLiteral("Shift"));
    cbCtrl = MakeCaptioned<QCheckBox>(this, QStringLiteral("cbCtrl"), QStringLiteral("Ctrl"));
    cbAlt = MakeCaptioned<QCheckBox>(this, QStringLiteral("cbAlt"), QStringLiteral("Alt"));
    for (QCheckBox* box : {cbShift, cbCtrl, cbAlt})
    {
        box->setFocusPolicy(Qt::NoFocus);
        mods->addWidget(box);
    }
    mods->addStretch(1);
    layout->addLayout(mods);
}

TQXSpeedButton* TZvk5FormVirtualKB::KeyButton(int ACode) const
{
    for (TQXSpeedButton* b : KeyButtons)
        if (b->property("tag").toInt() == ACode)
            return b;
    return nullptr;
}

void TZvk5FormVirtualKB::KeyClicked(int ACode)
{
    // Bits of the mask: Shift 1, Alt 2, Ctrl 4, so Shift with Ctrl gives 5. It must be complete
    // before the loop below clears the boxes.
    int shift = 0;
    if (cbShift->isChecked())
        shift |= 1;
    if (cbAlt->isChecked())
        shift |= 2;
    if (cbCtrl->isChecked())
        shift |= 4;
    for (QCheckBox* box : {cbShift, cbCtrl, cbAlt})
    {
        // Keeps the boxes from signalling a change while they are cleared by code.
        const QSignalBlocker quiet(box);
        box->setChecked(false);
    }
    // Emitted last, so a slot called directly already finds the boxes cleared and has to take the
    // modifiers from the mask.
    emit PostMessageToMain(MyWMProc_VirtualKBForm_ItemClicked, ACode, shift);
}
