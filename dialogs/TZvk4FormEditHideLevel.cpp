/*
 * Edits which elements of a note are hidden, shown in two ways at once: ten boxes for the single
 * elements, and a radio group with a non-note box for the common combinations. The ten boxes hold
 * the value; the result and the preview are read from them alone. A change on either side is
 * carried over to the other with the signals of the check boxes blocked, so the two handlers do
 * not set each other off, and then the preview is drawn again.
 */
#include "dialogs/TZvk4FormEditHideLevel.h"

#include "ui/TQXImageBox.h"
#include "ui/TQXRadioGroup.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkAttachBranchPreview.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>


namespace
{

// Object name and caption. The row number is cast to THideLevelElement, so the rows must keep the
// order of that enum or a box would hide another element.
const char* const cElementNames[10][2] = {
    {"cbHideElement_Digit", "唱名"},       {"cbHideElement_Accidental", "升降号"},
    {"cbHideElement_OctaveDot", "高低音点"}, {"cbHideElement_Underline", "减时线"},
    {"cbHideElement_RightDot", "附点"},    {"cbHideElement_RightLine", "增时线"},
    {"cbHideElement_Grace", "倚音"},       {"cbHideElement_Arc", "弧线"},
    {"cbHideElement_Articulation", "装饰音"}, {"cbHideElement_NonNote", "非音符"},
};

const char* const cPreviewVoice = "2/4{C:0,%s} {2g}3g-{C:0,%s} (#4d_.{C:0,%s}5d__{C:0,%s}) |{C:0,%s} "
                                  "{dunyin}1{C:0,%s}(2_{C:0,%s}3_{C:0,%s}) |{C:0,%s}";

// The radio item and non-note box of a simple level.
struct TSimpleItem
{
    TZvk4SymbolHideLevel Level;
    int Item;
    bool bNonNote;
};

// Works in both directions: a level gives the item and box, and an item and box give the level.
// Both stay unambiguous because no level and no pair is listed twice. Item 2 with the box ticked
// is shlDurationExclude2.
constexpr TSimpleItem cSimpleItems[] = {
    {shlNone, 0, false},           {shlOther, 0, true},          {shlNote, 1, false}, {shlAll, 1, true},
    {shlDurationExclude, 2, false}, {shlDurationExclude2, 2, true}, {shlDigitOnly, 3, false},
    {shlDigitOnly2, 3, true},
};

} // namespace

// The markers are replaced as plain text, all by the same hide text, so one value applies
// throughout the sample line. This is not a printf format.
QString EditHideLevel_PreviewVoiceText(std::uint16_t AValue)
{
    const QString hide = HideLevel_ToABCText(AValue);
    QString text = QString::fromUtf8(cPreviewVoice);
    text.replace(QStringLiteral("%s"), hide);
    return text;
}

TZvk4FormEditHideLevel::TZvk4FormEditHideLevel(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("隐藏"));
    auto* layout = new QVBoxLayout(this);

    rdgNote = new TQXRadioGroup(this, QStringLiteral("rdgNote"), QStringLiteral("音符"),
                                {QStringLiteral("不隐藏"), QStringLiteral("隐藏全部"), QStringLiteral("仅保留时值"),
                                 QStringLiteral("仅隐藏唱名")},
                                4, QRect());
    layout->addWidget(rdgNote);
    cbHideNonNote = new QCheckBox(QStringLiteral("隐藏非音符"), this);
    cbHideNonNote->setObjectName(QStringLiteral("cbHideNonNote"));
    layout->addWidget(cbHideNonNote);

    gbHideElements = new QGroupBox(QStringLiteral("隐藏元素"), this);
    gbHideElements->setObjectName(QStringLiteral("gbHideElements"));
    auto* grid = new QGridLayout(gbHideElements);
    for (int i = 0; i < 10; ++i)
    {
        auto* box = new QCheckBox(QString::fromUtf8(cElementNames[i][1]), gbHideElements);
        box->setObjectName(QString::fromLatin1(cElementNames[i][0]));
        // Five boxes to a row: box 7 goes to row 1, column 2.
        grid->addWidget(box, i / 5, i % 5);
        cbHideElements[i] = box;
        connect(box, &QCheckBox::toggled, this, &TZvk4FormEditHideLevel::ElementChanged);
    }
    layout->addWidget(gbHideElements);

    imgPreview = new TQXImageBox(this, QStringLiteral("imgPreview"), QRect(0, 0, 440, 130));
    imgPreview->setFixedSize(440, 130);
    layout->addWidget(imgPreview, 0, Qt::AlignHCenter);

    lblShortCuts = new QLabel(QStringLiteral("快捷键：不隐藏 Alt+Shift+,　隐藏全部 Alt+Shift+.　仅保留时值 Alt+Shift+/"),
                              this);
    lblShortCuts->setObjectName(QStringLiteral("lblShortCuts"));
    lblShortCuts->setWordWrap(true);
    layout->addWidget(lblShortCuts);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    TZvk4HMICommon::AddOkCancelButtons(this, buttons, btnOK, btnCancel);
    layout->addLayout(buttons);

    // Both controls share one handler, because a simple level depends on the pair and not on
    // either one alone.
    connect(rdgNote, &TQXRadioGroup::Clicked, this, &TZvk4FormEditHideLevel::SimpleLevelChanged);
    connect(cbHideNonNote, &QCheckBox::toggled, this, &TZvk4FormEditHideLevel::SimpleLevelChanged);
}

// Builds the set afresh from the boxes, so combinations that match no simple level are kept as
// they are.
TrecSymbolHideLevel TZvk4FormEditHideLevel::ElementsValue() const
{
    TrecSymbolHideLevel value;
    for (int i = 0; i < 10; ++i)
        if (cbHideElements[i]->isChecked())
            value.Include(THideLevelElement(i));
    return value;
}

void TZvk4FormEditHideLevel::ShowElements(const TrecSymbolHideLevel& AValue)
{
    for (int i = 0; i < 10; ++i)
    {
        // Without this each setChecked that changes a box would run ElementChanged, which would
        // read a half-updated set and move the radio group to match it.
        const QSignalBlocker quiet(cbHideElements[i]);
        cbHideElements[i]->setChecked(AValue.Contains(THideLevelElement(i)));
    }
}

// The radio item and the non-note box follow the set: its simple level, or no item and the
// non-note bit.
void TZvk4FormEditHideLevel::ShowSimpleLevel(const TrecSymbolHideLevel& AValue)
{
    int item = -1;
    // Stands when the set is no simple level; otherwise the table's value replaces it.
    bool bNonNote = AValue.Contains(hleNonNote);
    TZvk4SymbolHideLevel level = shlNone;
    if (AValue.IsSimpleLevel(level))
        for (const TSimpleItem& s : cSimpleItems)
            if (s.Level == level)
            {
                item = s.Item;
                bNonNote = s.bNonNote;
            }
    // With -1 no item is ticked, which shows that the boxes hold a combination of their own.
    rdgNote->SetItemIndex(item);
    // Otherwise the toggle would run SimpleLevelChanged, which would overwrite the boxes the user
    // has just set.
    const QSignalBlocker quiet(cbHideNonNote);
    cbHideNonNote->setChecked(bNonNote);
}

// Carries the common combinations over to the boxes. Item 1 with the non-note box ticked finds
// shlAll, and its elements replace whatever was ticked before. The boxes change silently, so the
// preview is drawn once here, after the last of them.
void TZvk4FormEditHideLevel::SimpleLevelChanged()
{
    const int item = rdgNote->ItemIndex();
    const bool bNonNote = cbHideNonNote->isChecked();
    TZvk4SymbolHideLevel level = shlNone;
    for (const TSimpleItem& s : cSimpleItems)
        if (item >= 0 && s.Item == item && s.bNonNote == bNonNote)
            level = s.Level;
    ShowElements(TrecSymbolHideLevel::CreateFromSimpleLevel(level));
    DrawPreview();
}

// The other direction: after one box changes, the whole set is read again and compared with the
// simple levels. The boxes themselves are not written.
void TZvk4FormEditHideLevel::ElementChanged()
{
    ShowSimpleLevel(ElementsValue());
    DrawPreview();
}

// Both calls take the record's value and not the state of the controls, so neither relies on the
// other having run.
void TZvk4FormEditHideLevel::SetHMIFromInfo(const TrecZvk4FormInfo_HideLevel& AInfo)
{
    ShowSimpleLevel(AInfo.Value);
    ShowElements(AInfo.Value);
}

void TZvk4FormEditHideLevel::GetInfoFromHMI(TrecZvk4FormInfo_HideLevel& AInfo) const
{
    // The radio group is not consulted, so a set without a matching item is returned in full.
    AInfo.Value = ElementsValue();
}

// Draws the sample line with the set now ticked, along with a line of lyrics, fitted to the image.
// It reads the boxes, so a handler must update them before calling it.
void TZvk4FormEditHideLevel::DrawPreview()
{
    TZvk4HMICommon::ClearImage(imgPreview);
    DrawAttachBranchFromABCTextToImage_Fit(imgPreview->Picture(), EditHideLevel_PreviewVoiceText(ElementsValue().Value),
                                           QStringLiteral("这里是歌词"), nssNormal, false);
    imgPreview->update();
}

bool ExecuteEditHideLevelForSelection(TrecZvk4FormInfo_HideLevel& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TZvk4FormEditHideLevel>(AInfo, AParent);
}
