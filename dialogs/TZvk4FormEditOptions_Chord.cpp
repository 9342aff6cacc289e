/*
 * Runs the dialog for how chords are drawn: note style, right-hand duration lines and dots, note
 * spacing and whether equal pitches are allowed. The line and dot choices are two radio groups on
 * screen but a single enum value in the record, and a three by three table translates both ways.
 * Spacing has two modes, each with its own coefficient, and both coefficients are kept whichever
 * mode is chosen. User changes redraw a sample from a fresh reading of the controls, while the
 * arrows first pass through Check and StepSpacing.
 */
#include "dialogs/TZvk4FormEditOptions_Chord.h"

#include "dialogs/ZvkOptionGroupDialogs.h"
#include "foundation/TQXMyUtilsVCL.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "ui/TQXImageBox.h"
#include "ui/TQXRadioGroup.h"
#include "ui/TQXUpDown.h"
#include "ui/TZvk4DialogMessages.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkDialogControls.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <tuple>

namespace
{

// Mixes chords with dashes, underlines and a dot with single notes, so that line style, dot style
// and spacing all show in one sample.
const QString cChordSample = QStringLiteral("[5d4]-[135]_.2__ 5d_[351g3g]__[51g3g5g]__");
const QString cBadNumber = QStringLiteral("存在非法数值！");
constexpr QSize cPreviewSize(460, 110);

// Rows: the right-line item; columns: the right-dot item.
constexpr TZvk4ChordRightDurationStyle cStyles[3][3] = {
    {crdsLineCommonMiddle_DotCommonMiddle, crdsLineCommonMiddle_DotCommonBottom, crdsLineCommonMiddle_DotNoCommon},
    {crdsLineCommonBottom_DotCommonMiddle, crdsLineCommonBottom_DotCommonBottom, crdsLineCommonBottom_DotNoCommon},
    {crdsLineNoCommon_DotCommonMiddle, crdsLineNoCommon_DotCommonBottom, crdsLineNoCommon_DotNoCommon},
};

// Serves both radio groups, so one order fixes the rows and the columns of cStyles alike.
QStringList CommonItems()
{
    return {QStringLiteral("共用-中部"), QStringLiteral("共用-底部"), QStringLiteral("不共用")};
}

} // namespace

TZvk4ChordRightDurationStyle EditOptions_Chord_StyleFromItems(int ALineItem, int ADotItem)
{
    // Also catches the -1 of a group with no item chosen; one bad index is enough to give the
    // first style.
    if (ALineItem < 0 || ALineItem > 2 || ADotItem < 0 || ADotItem > 2)
        return crdsLineCommonMiddle_DotCommonMiddle;
    // Line item 1 with dot item 2, for example, gives crdsLineCommonBottom_DotNoCommon.
    return cStyles[ALineItem][ADotItem];
}

void EditOptions_Chord_ItemsFromStyle(TZvk4ChordRightDurationStyle AStyle, int& ALineItem, int& ADotItem)
{
    // Searches the same table that EditOptions_Chord_StyleFromItems indexes, so a style found here
    // turns back into itself.
    for (int line = 0; line < 3; ++line)
        for (int dot = 0; dot < 3; ++dot)
            if (cStyles[line][dot] == AStyle)
            {
                ALineItem = line;
                ADotItem = dot;
                return;
            }
    // A style missing from the table selects the first item in both groups, so both outputs are
    // set on every path.
    ALineItem = 0;
    ADotItem = 0;
}

TZvk4FormEditOptions_Chord::TZvk4FormEditOptions_Chord(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("设置和弦"));
    auto* layout = new QVBoxLayout(this);
    const auto redraw = [this] { DrawPreview(); };

    auto* styles = new QHBoxLayout;
    rdgNoteStyle = new TQXRadioGroup(this, QStringLiteral("rdgNoteStyle"), QStringLiteral("音符风格"),
                                     {QStringLiteral("正常"), QStringLiteral("压扁"), QStringLiteral("缩小")}, 1,
                                     QRect());
    rdgRightLineStyle =
        new TQXRadioGroup(this, QStringLiteral("rdgRightLineStyle"), QStringLiteral("增时线风格"), CommonItems(), 1, QRect());
    rdgRightDotStyle =
        new TQXRadioGroup(this, QStringLiteral("rdgRightDotStyle"), QStringLiteral("附点风格"), CommonItems(), 1, QRect());
    for (TQXRadioGroup* g : {rdgNoteStyle, rdgRightLineStyle, rdgRightDotStyle})
    {
        styles->addWidget(g);
        connect(g, &TQXRadioGroup::Clicked, this, redraw);
    }
    layout->addLayout(styles);

    auto* spacingRow = new QHBoxLayout;
    auto* gbNoteSpacing = MakeGroup(this, QStringLiteral("gbNoteSpacing"), QStringLiteral("音符位置"), QRect());
    auto* spacing = new QGridLayout(gbNoteSpacing);
    rbGapMode = MakeCaptioned<QRadioButton>(gbNoteSpacing, QStringLiteral("rbGapMode"), QStringLiteral("固定间隔"));
    rbNonGapMode = MakeCaptioned<QRadioButton>(gbNoteSpacing, QStringLiteral("rbNonGapMode"), QStringLiteral("固定距离"));
    ledSpacingCoef_GapMode = MakeEdit(gbNoteSpacing, QStringLiteral("ledSpacingCoef_GapMode"), 64);
    ledSpacingCoef_NonGapMode = MakeEdit(gbNoteSpacing, QStringLiteral("ledSpacingCoef_NonGapMode"), 64);
    // The arrows are given no edit of their own; their buttons are connected to StepSpacing below,
    // which validates before it changes the text.
    UpDownSpacingCoef_GapMode = new TQXUpDown(gbNoteSpacing, QStringLiteral("UpDownSpacingCoef_GapMode"), nullptr,
                                              0.05, 2, -9999.9, 9999.9, false);
    UpDownSpacingCoef_NonGapMode = new TQXUpDown(gbNoteSpacing, QStringLiteral("UpDownSpacingCoef_NonGapMode"),
                                                 nullptr, 0.05, 2, -9999.9, 9999.9, false);
    int row = 0;
    for (auto [radio, edit, arrows] : {std::tuple{rbGapMode, ledSpacingCoef_GapMode, UpDownSpacingCoef_GapMode},
                                       std::tuple{rbNonGapMode, ledSpacingCoef_NonGapMode, UpDownSpacingCoef_NonGapMode}})
    {
        arrows->setFixedSize(17, 22);
        spacing->addWidget(radio, row, 0);
        spacing->addWidget(MakeLabelFor(gbNoteSpacing, edit, QStringLiteral("值(系数):")), row, 1);
        spacing->addWidget(edit, row, 2);
        spacing->addWidget(arrows, row, 3, Qt::AlignLeft);
        // textEdited comes only from the user's typing and not from setText, so filling the form
        // or stepping a value does not redraw through this connection.
        connect(edit, &QLineEdit::textEdited, this, redraw);
        // edit is a structured binding, which C++17 does not let a lambda capture, so the pointer
        // is first copied into an ordinary variable.
        QLineEdit* e = edit;
        connect(arrows->UpButton(), &QToolButton::clicked, this, [this, e] { StepSpacing(e, false); });
        connect(arrows->DownButton(), &QToolButton::clicked, this, [this, e] { StepSpacing(e, true); });
        ++row;
    }
    spacing->setColumnStretch(4, 1);
    // Each radio button clears the other.
    connect(rbGapMode, &QRadioButton::clicked, this, [this] {
        // The handler hangs on clicked, which setChecked does not emit, so clearing the other
        // button cannot start its handler in turn.
        rbNonGapMode->setChecked(false);
        DrawPreview();
    });
    connect(rbNonGapMode, &QRadioButton::clicked, this, [this] {
        rbGapMode->setChecked(false);
        DrawPreview();
    });
    spacingRow->addWidget(gbNoteSpacing, 1);
    cbEnableSamePitch = MakeCaptioned<QCheckBox>(this, QStringLiteral("cbEnableSamePitch"), QStringLiteral("允许同音"));
    connect(cbEnableSamePitch, &QCheckBox::toggled, this, redraw);
    spacingRow->addWidget(cbEnableSamePitch, 0, Qt::AlignBottom);
    layout->addLayout(spacingRow);

    imgPreview = OptionGroups_AddPreview(this, layout, cPreviewSize);

    OptionGroups_AddButtons<TrecZvk4FormInfo_EditOptions_Chord>(this, layout);
}

void TZvk4FormEditOptions_Chord::SetHMIFromInfo(const TrecZvk4FormInfo_EditOptions_Chord& AInfo)
{
    const TrecZvk4DocOptionsParam_Chord& v = AInfo.Value;
    // nssNormal, nssZip and nssSmallSize are the three items; the others show none.
    rdgNoteStyle->SetItemIndex(int(v.NoteSubStyle) <= 2 ? int(v.NoteSubStyle) : -1);
    int line = 0;
    int dot = 0;
    // Splits the single stored style into the two indexes that the groups show; GetInfoFromHMI
    // joins them again.
    EditOptions_Chord_ItemsFromStyle(v.GetChordRightDurationStyle(), line, dot);
    rdgRightLineStyle->SetItemIndex(line);
    rdgRightDotStyle->SetItemIndex(dot);
    rbGapMode->setChecked(v.NoteSpacing.bGapMode);
    rbNonGapMode->setChecked(!v.NoteSpacing.bGapMode);
    // Both coefficients are shown whatever the mode, so the user can switch modes and find the
    // other value unchanged.
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledSpacingCoef_GapMode, v.NoteSpacing.SpacingCoef_GapMode, 2);
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledSpacingCoef_NonGapMode, v.NoteSpacing.SpacingCoef_NonGapMode, 2);
    cbEnableSamePitch->setChecked(v.bEnableSamePitch);
}

void TZvk4FormEditOptions_Chord::GetInfoFromHMI(TrecZvk4FormInfo_EditOptions_Chord& AInfo) const
{
    TrecZvk4DocOptionsParam_Chord& v = AInfo.Value;
    const int style = rdgNoteStyle->ItemIndex();
    // With no item chosen the result is nssZip, not nssNormal as in the interlude dialog. A record
    // with a style outside the three therefore comes back as nssZip.
    v.NoteSubStyle = style >= 0 && style <= 2 ? TZvk4NoteSubStyle(style) : nssZip;
    v.SetChordRightDurationStyle(
        EditOptions_Chord_StyleFromItems(rdgRightLineStyle->ItemIndex(), rdgRightDotStyle->ItemIndex()));
    // One button is enough to read, because the handlers and SetHMIFromInfo keep the other as its
    // opposite.
    v.NoteSpacing.bGapMode = rbGapMode->isChecked();
    v.NoteSpacing.SpacingCoef_GapMode = TQXMyUtilsVCL::LabeledEdit_GetValue_Single(ledSpacingCoef_GapMode, 0.4f);
    v.NoteSpacing.SpacingCoef_NonGapMode =
        TQXMyUtilsVCL::LabeledEdit_GetValue_Single(ledSpacingCoef_NonGapMode, 1.7f);
    v.bEnableSamePitch = cbEnableSamePitch->isChecked();
}

bool TZvk4FormEditOptions_Chord::Check()
{
    // Both edits must hold valid numbers, including the one whose mode is not selected, since
    // GetInfoFromHMI reads both.
    if (TZvk4HMICommon::CheckAllLabledEditsOfForm(this, {ledSpacingCoef_GapMode, ledSpacingCoef_NonGapMode}))
        return true;
    TZvk4DialogMessages::Show(cBadNumber);
    return false;
}

void TZvk4FormEditOptions_Chord::StepSpacing(QLineEdit* AEdit, bool bDec)
{
    // Stops the step with the message when either edit is bad, so a wrong text in one row also
    // holds back the arrows of the other, and the text is left for the user to correct.
    if (!Check())
        return;
    const double value = TQXMyUtilsVCL::LabeledEdit_GetValue_Single(AEdit, 0.0f);
    // The step of 0.05 and the limits repeat those given to the arrows in the constructor, so the
    // two places must be changed together.
    TQXMyUtilsVCL::LabeledEdit_SetValue(AEdit, OptionGroups_StepValue(value, 0.05, bDec, -9999.9, 9999.9), 2);
    // Needed here because setting the text from code does not emit textEdited.
    DrawPreview();
}

void TZvk4FormEditOptions_Chord::DrawPreview()
{
    TrecZvk4FormInfo_EditOptions_Chord edited;
    // Check is left out on purpose of typing: this runs on each keystroke, and a message box for
    // every half-typed number would get in the way.
    GetInfoFromHMI(edited);
    // Only the chord group is replaced in the options passed in. The lambda refers to the local
    // record, so it must not be kept beyond this call.
    OptionGroups_DrawSample(
        imgPreview, [&](TrecZvk4DocOptions& AOptions) { AOptions.Param_Chord = edited.Value; }, cChordSample, QString(),
        0.0f);
}

bool ExecuteEditOptions_Chord(TrecZvk4FormInfo_EditOptions_Chord& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TZvk4FormEditOptions_Chord>(AInfo, AParent);
}
