/*
 * Collects a list of pitches for a plain sequence, a grace group before or after a main note, or a
 * chord, with a live preview. Digit buttons and letter keys both end in AppendPitch, which changes
 * FInfo.NewPitches and calls DrawPreview; the chord library and the transposing menus change the
 * same list and redraw too. FInfo.Mode decides the layout, the preview text and whether an empty
 * list is accepted. In chord mode DrawPreview also rebuilds a column of numbered buttons, whose
 * shared menu edits the note that was clicked.
 */
#include "dialogs/TZvk4FormSelectPitches.h"

#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkAttachBranchPreview.h"
#include "ui/ZvkDialogControls.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "layout/ZvkKeyboardTranslation.h"
#include "symbols/ZvkPitches.h"
#include "ui/TQXSpeedButton.h"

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
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

namespace
{

// Octave of the five button rows from top to bottom. Button k sits in row k / 7 and column k % 7,
// so k = 16 is row 2, column 2: digit 3 in octave 0.
constexpr int cRowOctaves[5] = {2, 1, 0, -1, -2};

// The chord-mode preview: the image docked left, the note buttons beside it.
constexpr int cChordImageWidth = 112;
constexpr int cChordImageHeight = 150;
constexpr int cChordImageLeft = 2;
constexpr int cChordImageTop = 20;
constexpr int cChordNoteButtonWidth = 23;
constexpr int cChordNoteButtonHeight = 22;

// Offset counts semitones when bSemitone is set and scale steps otherwise, so an interval of n
// degrees has offset n - 1: "升5度" is 4 and "升8度" is 7. In both tables the downward entries ask for
// flats and the upward ones do not.
struct TTransposeItem
{
    const char* Caption;
    int Offset;
    bool bSemitone;
    bool bUseFlat;
};

// Applied to the whole chord by TransposeAll.
constexpr TTransposeItem cLibTransposes[] = {
    {"升半音", 1, true, false}, {"降半音", -1, true, true},  {"升2度", 1, false, false}, {"降2度", -1, false, true},
    {"升4度", 3, false, false}, {"降4度", -3, false, true},  {"升5度", 4, false, false}, {"降5度", -4, false, true},
    {"升8度", 7, false, false}, {"降8度", -7, false, true},
};

// Applied to one clicked note through EditClickedNote.
constexpr TTransposeItem cNoteTransposes[] = {
    {"升高半音", 1, true, false}, {"降低半音", -1, true, true},  {"升高2度", 1, false, false},
    {"降低2度", -1, false, true}, {"升高8度", 7, false, false}, {"降低8度", -7, false, true},
};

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
        // The digit takes y 7 to 21, and the dots move away from it in steps of 3.5: at 5 and 1.5
        // for octave 2, at 23 and 26.5 for octave -2. With a radius of 1.3 two dots just fit the
        // height of 28; a third would be cut off.
        const qreal y = AOctave > 0 ? 5.0 - 3.5 * i : 23.0 + 3.5 * i;
        painter.drawEllipse(QPointF(10.0, y), 1.3, 1.3);
    }
    return QIcon(pixmap);
}

} // namespace

// Repeats are dropped only for a chord, and only while the document option does not permit them.
// In a sequence or a grace group a repeated note is meaningful and stays.
void TrecZvk4FormInfo_SelectPitches::RemoveSamePitches()
{
    if (ModeIsChord() && !DocOptions_Current().Param_Chord.bEnableSamePitch)
        Pitches_RemoveDuplicates(NewPitches);
}

// An empty list is refused for a chord and for a right grace group; the other modes accept it.
bool TrecZvk4FormInfo_SelectPitches::Check() const
{
    return !NewPitches.isEmpty() || (Mode != spmChord && Mode != spmRightGrace);
}

void TrecZvk4FormInfo_SelectPitches::Chord_NewPitches_Sort()
{
    Pitches_Sort(NewPitches, false);
}

bool TrecZvk4FormInfo_SelectPitches::Chord_NewPitches_AllNote_Transpose(int AOffset, bool bSemitone, bool bUseFlat)
{
    // Works on a copy, so a transposition that fails leaves the chord unchanged instead of half
    // moved.
    TZvk4Pitches pitches = NewPitches;
    if (pitches.isEmpty() || !Pitches_Transpose(pitches, AOffset, bSemitone, bUseFlat))
        return false;
    NewPitches = pitches;
    return true;
}

bool TrecZvk4FormInfo_SelectPitches::Chord_NewPitches_SingleNote_Transpose(int AIndex, int AOffset, bool bSemitone,
                                                                           bool bUseFlat)
{
    TZvk4Pitches pitches = NewPitches;
    if (!Pitches_TransposeItem(pitches, AIndex, AOffset, bSemitone, bUseFlat))
        return false;
    NewPitches = pitches;
    return true;
}

bool TrecZvk4FormInfo_SelectPitches::Chord_NewPitches_SingleNote_Accidental(int AIndex, TZvk4Accidental AAccidental)
{
    return Pitches_SetAccidental(NewPitches, AIndex, AAccidental);
}

bool TrecZvk4FormInfo_SelectPitches::Chord_NewPitches_SingleNote_Delete(int AIndex)
{
    // An index outside the list is answered with false and removes nothing.
    if (AIndex < 0 || AIndex >= NewPitches.size())
        return false;
    Pitches_Delete(NewPitches, AIndex);
    return true;
}

TZvk4FormSelectPitches::TZvk4FormSelectPitches(const TrecZvk4FormInfo_SelectPitches& AInfo, QWidget* AParent)
    : TZvk4FormSelectPitches(AParent)
{
    // SetHMIFromInfo sets the mode and the preview size but does not draw the image, so
    // DrawPreview has to follow it.
    SetHMIFromInfo(AInfo);
    DrawPreview();
}

TZvk4FormSelectPitches::TZvk4FormSelectPitches(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowFlag(Qt::Tool);
    // Has to come before BuildChordLibMenu, which takes its captions from the library's items.
    FChordLib.Initialize2();
    auto* layout = new QVBoxLayout(this);

    auto* digitPanel = new QWidget(this);
    digitPanel->setObjectName(QStringLiteral("ButtonGroup"));
    auto* digits = new QGridLayout(digitPanel);
    digits->setContentsMargins(0, 0, 0, 0);
    for (int k = 0; k < 35; ++k)
    {
        auto* button = new QPushButton(digitPanel);
        button->setIcon(DigitIcon(k % 7 + 1, cRowOctaves[k / 7]));
        button->setIconSize(QSize(20, 28));
        button->setFixedSize(28, 32);
        // None of the buttons takes the focus, so letter keys, Backspace and Enter keep reaching
        // keyPressEvent of the form instead of a button clicked earlier.
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this,
                [this, k] { ClickDigitButton(k, QGuiApplication::keyboardModifiers()); });
        digits->addWidget(button, k / 7, k % 7);
    }
    auto* top = new QHBoxLayout;
    top->addWidget(digitPanel);

    auto* accidentalBox = new QGroupBox(QStringLiteral("升降记号"), this);
    accidentalBox->setObjectName(QStringLiteral("rdgAccidental"));
    auto* accidentalGrid = new QGridLayout(accidentalBox);
    FAccidentals = new QButtonGroup(this);
    static const char* const cAccidentals[] = {"无", "升", "降", "还原"};
    for (int i = 0; i < 4; ++i)
    {
        auto* radio = new QRadioButton(QString::fromUtf8(cAccidentals[i]), accidentalBox);
        radio->setFocusPolicy(Qt::NoFocus);
        // The ids 0 to 3 index cFromRadio in ClickDigitButton, so the order of the captions
        // matters.
        FAccidentals->addButton(radio, i);
        accidentalGrid->addWidget(radio, i / 2, i % 2);
    }
    FAccidentals->button(0)->setChecked(true);
    top->addWidget(accidentalBox);
    layout->addLayout(top);

    FPreviewGroup = new QGroupBox(QStringLiteral("预览 "), this);
    FPreviewGroup->setObjectName(QStringLiteral("gbPreview"));
    auto* previewLayout = new QVBoxLayout(FPreviewGroup);
    FPreview = new QLabel(FPreviewGroup);
    FPreview->setObjectName(QStringLiteral("imgPreview"));
    FPreviewText = new QLabel(FPreviewGroup);
    previewLayout->addWidget(FPreview);
    previewLayout->addWidget(FPreviewText);
    layout->addWidget(FPreviewGroup);

    QPlainTextEdit* tips = nullptr;
    QGroupBox* tipsGroup = MakeTipsGroup(
        this, QStringLiteral("说明"),
        QStringLiteral("按住Shift点击为升号，按住Ctrl点击为降号；也可以用字母键输入音符；Backspace清空."), &tips);
    tips->setFocusPolicy(Qt::NoFocus);
    tips->setMaximumHeight(56);
    layout->addWidget(tipsGroup);

    FChordLibButton = new TQXSpeedButton(this, QStringLiteral("sbtnChordLib"), QStringLiteral("和弦库"), QRect());
    FChordLibButton->setFocusPolicy(Qt::NoFocus);
    FChordLibButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    BuildChordLibMenu();
    FChordLibButton->SetDropDownMenu(FChordLibMenu);
    BuildChordNoteMenu();

    auto* buttons = MakeOkCancelButtons(this);
    auto* clear = buttons->addButton(QStringLiteral("清空"), QDialogButtonBox::ResetRole);
    clear->setObjectName(QStringLiteral("btnClear"));
    for (QAbstractButton* b : buttons->buttons())
        b->setFocusPolicy(Qt::NoFocus);
    connect(clear, &QPushButton::clicked, this, [this] { ClearList(); });
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(FChordLibButton);
    bottom->addWidget(buttons, 1);
    layout->addLayout(bottom);
    // Applies the default record, so that visibility, sizes and title are consistent even before a
    // caller supplies its own.
    SetHMIFromInfo(FInfo);
}

void TZvk4FormSelectPitches::BuildChordLibMenu()
{
    FChordLibMenu = new QMenu(this);
    FChordLibMenu->setObjectName(QStringLiteral("pmChordLib"));
    for (const TTransposeItem& t : cLibTransposes)
        connect(FChordLibMenu->addAction(QString::fromUtf8(t.Caption)), &QAction::triggered, this,
                [this, t] { TransposeAll(t.Offset, t.bSemitone, t.bUseFlat); });
    FChordLibMenu->addSeparator();
    const int perLevel = TZvkChordLib::GetItemCountPerLevel();
    for (int level = 0; level < TZvkChordLib::cLevelCount; ++level)
    {
        QMenu* sub = FChordLibMenu->addMenu(QStringLiteral("%1级和弦").arg(level + 1));
        for (int type = 0; type < perLevel; ++type)
        {
            // Separators placed before these types split the long submenu into groups; the numbers
            // depend on the order of types in the library.
            if (type == 4 || type == 9 || type == 16 || type == 21 || type == 23)
                sub->addSeparator();
            QAction* action = sub->addAction(FChordLib.GetItem(level, type)->GetDetailName());
            // A flat index over the levels: the first chord of the second level gets perLevel.
            action->setData(type + perLevel * level);
            connect(action, &QAction::triggered, this, [this, level, type] { ChooseLibraryChord(level, type); });
        }
    }
}

void TZvk4FormSelectPitches::BuildChordNoteMenu()
{
    FChordNoteMenu = new QMenu(this);
    FChordNoteMenu->setObjectName(QStringLiteral("pmChordNote"));
    // One menu serves all the note buttons, so an action cannot know its note in advance. It holds
    // a callback taking an index, and EditClickedNote supplies that index when the action is
    // triggered.
    const auto addItem = [this](const char* ACaption, std::function<void(int AIndex)> AEdit)
    {
        connect(FChordNoteMenu->addAction(QString::fromUtf8(ACaption)), &QAction::triggered, this,
                [this, AEdit] { EditClickedNote(AEdit); });
    };
    addItem("删除", [this](int i) { FInfo.Chord_NewPitches_SingleNote_Delete(i); });
    FChordNoteMenu->addSeparator();
    static const char* const cAccidentals[] = {"无", "升号", "降号", "还原号"};
    static const TZvk4Accidental cAccidentalValues[] = {ssNone, ssSharp, ssFlat, ssNatural};
    for (int k = 0; k < 4; ++k)
        addItem(cAccidentals[k], [this, a = cAccidentalValues[k]](int i)
                { FInfo.Chord_NewPitches_SingleNote_Accidental(i, a); });
    FChordNoteMenu->addSeparator();
    for (const TTransposeItem& t : cNoteTransposes)
        addItem(t.Caption, [this, t](int i)
                { FInfo.Chord_NewPitches_SingleNote_Transpose(i, t.Offset, t.bSemitone, t.bUseFlat); });
}

void TZvk4FormSelectPitches::SetHMIFromInfo(const TrecZvk4FormInfo_SelectPitches& AInfo)
{
    static const char* const cCaptions[] = {"选择音符", "设置前倚音", "设置后倚音", "设置和弦音"};
    FInfo = AInfo;
    FChordName.clear();
    // Forgets the note clicked in the previous record; -1 makes EditClickedNote do nothing.
    FChordMode_ClickedButtonIndex = -1;
    // Mode is used directly as an index, so it must lie between 0 and 3 and the enum has to keep
    // the order of the captions.
    setWindowTitle(QString::fromUtf8(cCaptions[FInfo.Mode]));
    const bool bChord = FInfo.ModeIsChord();
    FChordLibButton->setVisible(bChord);
    FPreviewText->setVisible(!bChord);
    auto* previewLayout = static_cast<QVBoxLayout*>(FPreviewGroup->layout());
    if (bChord)
    {
        FPreview->setFixedSize(cChordImageWidth, cChordImageHeight);
        // The right margin of 8 + 23 + 8 = 39 keeps room for the note buttons, which are placed by
        // coordinates and not by this layout.
        previewLayout->setContentsMargins(cChordImageLeft, cChordImageTop, 8 + cChordNoteButtonWidth + 8, 6);
        previewLayout->setAlignment(FPreview, Qt::AlignLeft | Qt::AlignTop);
    }
    else
    {
        FPreview->setFixedSize(240, 96);
        previewLayout->unsetContentsMargins();
        previewLayout->setAlignment(FPreview, Qt::Alignment());
    }
    FPreviewGroup->setTitle(QStringLiteral("预览 "));
    RebuildChordNoteButtons();
}

void TZvk4FormSelectPitches::ClickDigitButton(int k, Qt::KeyboardModifiers AModifiers)
{
    if (k < 0 || k >= 35)
        return;
    int accidental = 0;
    // A held key takes precedence over the radio choice and leaves it checked; with both keys down
    // Shift wins.
    if (AModifiers & Qt::ShiftModifier)
        accidental = 1;
    else if (AModifiers & Qt::ControlModifier)
        accidental = -1;
    else
    {
        static const int cFromRadio[] = {0, 1, -1, 2};
        // Maps the radio ids to accidental numbers: none 0, sharp 1, flat -1, natural 2. With
        // nothing checked the id is -1 and max turns it into 0. The choice holds for one note, so
        // the next line resets it.
        accidental = cFromRadio[std::max(0, FAccidentals->checkedId())];
        FAccidentals->button(0)->setChecked(true);
    }
    TrecZvk4Pitch pitch;
    // For k = 23 this gives digit 23 % 7 + 1 = 3 and row 23 / 7 = 3, which is octave -1.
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
    // An invalid pitch is ignored without a message. In chord mode a repeated one is appended here
    // but may be removed again at once by DrawPreview.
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
        // This method is const and RemoveSamePitches edits the list, so the chord text is built
        // from a copy.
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
    // Comes first so that the text, the image and the note buttons below are made from the same
    // reduced list.
    FInfo.RemoveSamePitches();
    const QString text = PreviewText();
    FPreviewText->setText(text);
    QImage image(FPreview->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    // A right grace group is an attached text: the preview shows its main note, the label the group.
    const QString voice = FInfo.Mode == spmRightGrace ? FInfo.MainPitch.ToABCText() : text;
    // The test looks at the group and not at voice: for a right grace the image stays white until
    // a grace note is entered, although the main note is already known.
    if (!text.isEmpty())
        DrawAttachBranchFromABCTextToImage_Fit(image, voice, QString(), nssNormal, false);
    FPreview->setPixmap(QPixmap::fromImage(image));
    if (FInfo.ModeIsChord())
    {
        RebuildChordNoteButtons();
        FPreviewGroup->setTitle(QStringLiteral("预览 %1").arg(FChordName));
    }
}

// Index 0 gets the lowest place. With an image top of 20 and a height of 150, three notes give a
// step of (150 - 22 - 20) / 2 + 3 / 2 = 55 and tops of 132, 77 and 22. A single note is centred at
// 20 + 128 / 2 = 84; it is handled first because the step divides by ACount - 1.
int TZvk4FormSelectPitches::ChordNoteButtonTop(int AIndex, int ACount, int AImageTop, int AImageHeight)
{
    if (ACount == 1)
        return AImageTop + (AImageHeight - cChordNoteButtonHeight) / 2;
    const int step = (AImageHeight - cChordNoteButtonHeight - 20) / (ACount - 1) + ACount / 2;
    return step * (ACount - AIndex - 1) - ACount + 25;
}

void TZvk4FormSelectPitches::RebuildChordNoteButtons()
{
    // The number of buttons and their places depend on the note count, so the old ones are deleted
    // and the column is built afresh.
    qDeleteAll(FChordMode_SpeedButtonArray);
    FChordMode_SpeedButtonArray.clear();
    if (!FInfo.ModeIsChord())
        return;
    const int n = FInfo.Chord_NewPitches_GetCount();
    for (int c = 0; c < n; ++c)
    {
        const QRect geometry(cChordImageLeft + cChordImageWidth + 8,
                             ChordNoteButtonTop(c, n, cChordImageTop, cChordImageHeight), cChordNoteButtonWidth,
                             cChordNoteButtonHeight);
        auto* button = new TQXSpeedButton(FPreviewGroup, QStringLiteral("sbtnChordNote%1").arg(c + 1),
                                          QStringLiteral("%1#").arg(c + 1), geometry);
        button->setFocusPolicy(Qt::NoFocus);
        // "6#" fits the narrow button a point smaller.
        QFont font = button->font();
        // pixelSize() is -1 for a font set in points, so the unit in use has to be found before
        // making it smaller.
        if (font.pixelSize() > 0)
            font.setPixelSize(font.pixelSize() - 1);
        else
            font.setPointSizeF(font.pointSizeF() - 1);
        button->setFont(font);
        connect(button, &QToolButton::clicked, this,
                [this, c, button]
                {
                    // Remembered for EditClickedNote. popup() returns at once, so this handler has
                    // ended before a menu action rebuilds the column and deletes the button.
                    FChordMode_ClickedButtonIndex = c;
                    FChordNoteMenu->popup(button->mapToGlobal(QPoint(0, button->height())));
                });
        // A child created after its parent became visible stays hidden until it is shown
        // explicitly.
        button->show();
        FChordMode_SpeedButtonArray.append(button);
    }
}

void TZvk4FormSelectPitches::ChooseLibraryChord(int ALevel, int AType)
{
    const TZvkChordLibItem* item = FChordLib.GetItem(ALevel, AType);
    if (!item)
        return;
    // The library chord replaces the notes entered so far. Its name is stored before DrawPreview,
    // which puts it into the group's title.
    FInfo.NewPitches = Pitches_Copy(item->Pitches);
    FChordName = item->GetDetailName();
    DrawPreview();
}

void TZvk4FormSelectPitches::TransposeAll(int AOffset, bool bSemitone, bool bUseFlat)
{
    // Repeats are removed and the notes sorted before the move. Both changes remain even when the
    // transposition fails, so the preview is redrawn in either case.
    FInfo.RemoveSamePitches();
    FInfo.Chord_NewPitches_Sort();
    FInfo.Chord_NewPitches_AllNote_Transpose(AOffset, bSemitone, bUseFlat);
    DrawPreview();
}

void TZvk4FormSelectPitches::EditClickedNote(const std::function<void(int AIndex)>& AEdit)
{
    const int clicked = FChordMode_ClickedButtonIndex;
    if (clicked < 0 || clicked >= FInfo.NewPitches.size())
        return;
    // The pitch is copied because removing repeats and sorting may move it. It is then looked up
    // again: if the note behind button 1# lands in third place, the edit receives index 2 and not
    // 0.
    const TrecZvk4Pitch pitch = FInfo.NewPitches[clicked];
    FInfo.RemoveSamePitches();
    FInfo.Chord_NewPitches_Sort();
    AEdit(int(Pitches_IndexOf(FInfo.NewPitches, pitch)));
    DrawPreview();
}

void TZvk4FormSelectPitches::keyPressEvent(QKeyEvent* AEvent)
{
    switch (AEvent->key())
    {
    // Empties the whole list, like the clear button, and does not just take back the last note.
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
    // Keys that were not used are accepted too, so they are not passed on to the parent widget.
    AEvent->accept();
}

bool ExecuteSelectPitches(TrecZvk4FormInfo_SelectPitches& AInfo, QWidget* AParent)
{
    if (!ExecuteModalForm<TZvk4FormSelectPitches>(AInfo, AParent))
        return false;
    AInfo.RemoveSamePitches();
    // False therefore has two meanings: the dialog was cancelled, or it was confirmed with an
    // empty list in chord or right grace mode.
    return AInfo.Check();
}
