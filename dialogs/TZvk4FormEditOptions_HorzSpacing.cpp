/*
 * Edits the global horizontal spacing: advance widths of notes (AW) and minimum gaps (Gap), with
 * two preview lines and an expandable lower part for the single values. The controls hold the
 * working state, and GetInfoFromHMI and SetHMIFromInfo convert it to and from a record. Presets,
 * scaling, defaults and the table button all go through Rework, which reads the controls, changes
 * the record, fills the controls again and redraws. DrawPreview writes the edited values into the
 * live document options for the length of the drawing, under a restorer object. Check tests the
 * advance width table.
 */
#include "dialogs/TZvk4FormEditOptions_HorzSpacing.h"

#include "dialogs/ZvkOptionGroupDialogs.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "model/TrecZvk4AttachBranchData.h"
#include "ui/TQXImageBox.h"
#include "ui/TQXRadioGroup.h"
#include "ui/TQXUpDown.h"
#include "ui/TZvk4DialogMessages.h"
#include "ui/TZvk4DocOptionsRestorer.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkAttachBranchPreview.h"
#include "ui/ZvkDialogControls.h"
#include "ui/ZvkWindowPlacement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace
{

// One press of the increase or decrease button passes this same factor; the bNarrow flag tells the
// direction.
constexpr float cScaleStep = 1.05f;
constexpr int cPreviewWidth = 740;
constexpr int cPreviewHeight = 56;

// HorzSpacing_PreviewSample has the count 2 written into its range test, so a sample added here
// also needs that bound changed.
const char* const cSamples[] = {
    "2__3__4__5__ 5__6_4__ 1_.2__ 2__1_. | 2_3__4__ #4__b3__2_ 2_36__5__ | 2 3 4_3_ 4_5_ |",
    "| {2}3.2_ ( 2_3. | 2- ) 3 5 | 3/4 3- ( 5._6__ ) | 4/4 3--- |",
};

// The reference durations of cbbRefDuration, in item order.
const std::array<TZvk4Duration, 3> cRefDurations{sd4th, sd8th, sd16th};

float LabelValue(const QLabel* ALabel)
{
    return float(ALabel->text().toDouble());
}

// Rounds to three decimals, so 1.23456 is stored as "1.235" and LabelValue reads 1.235. Both
// directions use the C locale, so the decimal point does not depend on the user's settings.
void SetLabelValue(QLabel* ALabel, float AValue)
{
    ALabel->setText(QString::number(double(AValue), 'f', 3));
}

} // namespace

// --- the record ---------------------------------------------------------------------------------

void TrecZvk4FormInfo_EditOptions_HorzSpacing::SetToDefault()
{
    // The default here is what the current document uses, not the built-in values;
    // SetToDefault_Init gives those.
    const TrecZvk4DocOptions& options = DocOptions_Current();
    Value.AW = options.Param_HorzSpacing_AW;
    Value.Gap = options.Param_HorzSpacing_Gap;
}

// Takes the defaults from the two parameter types themselves, independent of the document. The
// restore button uses this one.
void TrecZvk4FormInfo_EditOptions_HorzSpacing::SetToDefault_Init()
{
    Value.AW.SetToDefault();
    Value.Gap.SetToDefault();
}

// Overwrites Value.AW and Value.Gap through references; the index is the position of the item in
// rdgFavorites.
void TrecZvk4FormInfo_EditOptions_HorzSpacing::SetHorzSpacingFavoriteIndex(int FavoriteIndex)
{
    HorzSpacing_ApplyFavorite(FavoriteIndex, Value.AW, Value.Gap);
}

// Both parts are scaled in one call so that widths and gaps change together.
void TrecZvk4FormInfo_EditOptions_HorzSpacing::Scale(bool bNarrow, float ZoomFactor)
{
    HorzSpacing_AdjustScale(bNarrow, Value.AW, Value.Gap, ZoomFactor);
}

QString HorzSpacing_PreviewSample(int AIndex)
{
    // An index other than 0 or 1 gives an empty string instead of reading past the array. fromUtf8
    // matches the plain char literals.
    return AIndex >= 0 && AIndex < 2 ? QString::fromUtf8(cSamples[AIndex]) : QString();
}

// --- the form -----------------------------------------------------------------------------------

TZvk4FormEditOptions_HorzSpacing::TZvk4FormEditOptions_HorzSpacing(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setObjectName(QStringLiteral("TZvk4FormEditOptions_HorzSpacing"));
    setWindowTitle(QStringLiteral("设置水平定位(全局间距)"));
    auto* layout = new QVBoxLayout(this);
    // Ties the dialog to its size hint, so it grows and shrinks by itself when SetExpanded shows
    // or hides the lower part. The user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Presets, the two samples and the buttons.
    auto* top = new QHBoxLayout;
    // The order of the items matters: the clicked index goes unchanged to
    // HorzSpacing_ApplyFavorite.
    rdgFavorites = new TQXRadioGroup(this, QStringLiteral("rdgFavorites"), QStringLiteral("快捷设定"),
                                     {QStringLiteral("很紧"), QStringLiteral("稍紧"), QStringLiteral("标准"),
                                      QStringLiteral("稍松"), QStringLiteral("很松"), QStringLiteral("线性"),
                                      QStringLiteral("等距")},
                                     1, QRect());
    top->addWidget(rdgFavorites);
    auto* previews = new QVBoxLayout;
    imgPreview1 = new TQXImageBox(this, QStringLiteral("imgPreview1"), QRect());
    imgPreview2 = new TQXImageBox(this, QStringLiteral("imgPreview2"), QRect());
    for (TQXImageBox* box : {imgPreview1, imgPreview2})
    {
        // A fixed size is needed because the images start with a null QRect and the dialog takes
        // its size from its contents.
        box->setFixedSize(cPreviewWidth, cPreviewHeight);
        previews->addWidget(box);
    }
    previews->addStretch();
    top->addLayout(previews);
    auto* buttons = new QVBoxLayout;
    AddOkRemoveCancelButtons(this, buttons, btnOK, nullptr, btnCancel);
    btnIncrease = MakeButton(this, QStringLiteral("btnIncrease"), QStringLiteral("增大间距"));
    btnDecrease = MakeButton(this, QStringLiteral("btnDecrease"), QStringLiteral("减小间距"));
    btnDefault = MakeButton(this, QStringLiteral("btnDefault"), QStringLiteral("恢复缺省"));
    btnExpand = MakeButton(this, QStringLiteral("btnExpand"), QStringLiteral("展开>>"));
    buttons->addSpacing(8);
    for (QPushButton* b : {btnIncrease, btnDecrease, btnDefault})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(btnExpand);
    // Keeps Enter from triggering one of these buttons, which would change the spacing or the
    // form's size.
    for (QPushButton* b : {btnIncrease, btnDecrease, btnDefault, btnExpand})
        b->setAutoDefault(false);
    top->addLayout(buttons);
    layout->addLayout(top);

    gbNote = MakeGroup(this, QStringLiteral("gbNote"), QStringLiteral("说明"), QRect());
    {
        auto* column = new QVBoxLayout(gbNote);
        column->addWidget(MakeCaptioned<QLabel>(
            gbNote, QStringLiteral("lblNote1"),
            QStringLiteral("(1) 此操作将会影响整个整个文档。对已有的音符和即将输入的音符都会起作用。")));
        column->addWidget(MakeCaptioned<QLabel>(
            gbNote, QStringLiteral("lblNote2"),
            QStringLiteral("(2) 如果音符已被锁定，那么需要解锁(恢复成自动排版)之后才能起作用。")));
    }
    layout->addWidget(gbNote);

    // The tall form: the minimum gaps and the advance widths.
    FTallPart = new QWidget(this);
    // One container holds both detail groups, so a single setVisible call expands or collapses the
    // form.
    FTallPart->setObjectName(QStringLiteral("pnlTall"));
    auto* tall = new QHBoxLayout(FTallPart);
    tall->setContentsMargins(0, 0, 0, 0);

    gbGap = MakeGroup(FTallPart, QStringLiteral("gbGap"), QString(), QRect());
    {
        auto* grid = new QGridLayout(gbGap);
        // The five gaps share a step of 0.05 and a range of 0.0 to 3.0, and fill grid rows 0 to 4.
        lblGap_Note_Note = AddValue(gbGap, grid, 0, 0, QStringLiteral("lblGap_Note_Note"),
                                    QStringLiteral("任意两个音符之间："), 0.05, 0.0, 3.0);
        lblGap_Note_Note_FullBeat = AddValue(gbGap, grid, 1, 0, QStringLiteral("lblGap_Note_Note_FullBeat"),
                                             QStringLiteral("整拍音符与后续音符之间："), 0.05, 0.0, 3.0);
        lblGap_Note_Note_NonFullBeat_To4th =
            AddValue(gbGap, grid, 2, 0, QStringLiteral("lblGap_Note_Note_NonFullBeat_To4th"),
                     QStringLiteral("非整拍音符与4分音符之间："), 0.05, 0.0, 3.0);
        lblGap_Note_Barline = AddValue(gbGap, grid, 3, 0, QStringLiteral("lblGap_Note_Barline"),
                                       QStringLiteral("音符与小节线之间："), 0.05, 0.0, 3.0);
        lblGap_Note_Other =
            AddValue(gbGap, grid, 4, 0, QStringLiteral("lblGap_Note_Other"), QStringLiteral("其他："), 0.05, 0.0, 3.0);
        cbNoteBarlineGapIsFixed = MakeCaptioned<QCheckBox>(gbGap, QStringLiteral("cbNoteBarlineGapIsFixed"),
                                                           QStringLiteral("音符与其右侧的小节线间距固定"));
        cbCompactGraceAndAccidentalGapX = MakeCaptioned<QCheckBox>(
            gbGap, QStringLiteral("cbCompactGraceAndAccidentalGapX"), QStringLiteral("压缩升降号和倚音与主音的间隔"));
        cbCompactAccompMarkerGapX = MakeCaptioned<QCheckBox>(gbGap, QStringLiteral("cbCompactAccompMarkerGapX"),
                                                             QStringLiteral("压缩圆括号与音符的间隔"));
        // Continues below the five gap rows: the boxes take rows 5, 6 and 7, and row 8 gets the
        // stretch that keeps everything at the top.
        int row = 5;
        for (QCheckBox* c : {cbNoteBarlineGapIsFixed, cbCompactGraceAndAccidentalGapX, cbCompactAccompMarkerGapX})
            grid->addWidget(c, row++, 0, 1, 3);
        grid->setRowStretch(row, 1);
    }
    tall->addWidget(gbGap);

    gbAWCoef = MakeGroup(FTallPart, QStringLiteral("gbAWCoef"), QStringLiteral("音符占用宽度"), QRect());
    {
        auto* column = new QVBoxLayout(gbAWCoef);
        auto* head = new QHBoxLayout;
        cbUseAWCoefTable = MakeCaptioned<QCheckBox>(gbAWCoef, QStringLiteral("cbUseAWCoefTable"),
                                                    QStringLiteral("使用表格(高级用户)"));
        btnSetTableFromParams =
            MakeButton(gbAWCoef, QStringLiteral("btnSetTableFromParams"), QStringLiteral("根据参数设定表格"));
        btnSetTableFromParams->setAutoDefault(false);
        head->addWidget(cbUseAWCoefTable);
        head->addStretch();
        head->addWidget(btnSetTableFromParams);
        column->addLayout(head);

        gbParams = MakeGroup(gbAWCoef, QStringLiteral("gbParams"), QStringLiteral("参数"), QRect());
        auto* params = new QGridLayout(gbParams);
        cbbRefDuration = new QComboBox(gbParams);
        cbbRefDuration->setObjectName(QStringLiteral("cbbRefDuration"));
        // The items must stay in the order of cRefDurations, because the combo index is used
        // directly as the array index.
        cbbRefDuration->addItems({QStringLiteral("4分音符"), QStringLiteral("8分音符"), QStringLiteral("16分音符")});
        params->addWidget(MakeLabelFor(gbParams, cbbRefDuration, QStringLiteral("参考时值：")), 0, 0);
        params->addWidget(cbbRefDuration, 0, 1, 1, 2);
        lblRefAWCoef = AddValue(gbParams, params, 1, 0, QStringLiteral("lblRefAWCoef"), QStringLiteral("参考宽度："),
                                0.05, 1.0, 3.0);
        // The factor is limited to 0.0 to 1.0, unlike the reference width above it, which runs
        // from 1.0 to 3.0.
        lblPowerFactor = AddValue(gbParams, params, 2, 0, QStringLiteral("lblPowerFactor"),
                                  QStringLiteral("线性因子："), 0.05, 0.0, 1.0);
        params->setRowStretch(3, 1);
        auto* groups = new QHBoxLayout;
        groups->addWidget(gbParams);

        gbTable = MakeGroup(gbAWCoef, QStringLiteral("gbTable"), QStringLiteral("表格"), QRect());
        auto* table = new QGridLayout(gbTable);
        // The names and captions run parallel to AWCoefTable, shortest duration first. Both arrays
        // hold eight entries, so cTableCount must not exceed eight.
        static const char* const cNames[] = {"16th", "8th", "8thDot", "4th", "4thDot", "2th", "2thDot", "1th"};
        static const char* const cCaptions[] = {"16分", "8分", "8分附点", "4分", "4分附点", "2分", "2分附点",
                                                "1分(全音符)"};
        // Fills two blocks of four rows. Each value takes three columns, so the second block
        // starts at column 4: k = 5 gives row 1, column 4, the dotted half note's neighbour above
        // being k = 4.
        for (int k = 0; k < TrecZvk4DocOptionsParam_HorzSpacing_AWCoef::cTableCount; ++k)
            lblAWCoefTable[k] = AddValue(gbTable, table, k % 4, (k / 4) * 4,
                                         QStringLiteral("lblAWCoefTable_") + QLatin1String(cNames[k]),
                                         QString::fromUtf8(cCaptions[k]), 0.05, 1.0, 100.0);
        // Column 3 holds no widget; its minimum width separates the two blocks.
        table->setColumnMinimumWidth(3, 16);
        groups->addWidget(gbTable);
        column->addLayout(groups);
    }
    tall->addWidget(gbAWCoef);
    layout->addWidget(FTallPart);
    // The form starts collapsed, which agrees with the caption given to btnExpand.
    FTallPart->hide();

    // The index is captured by value and applied to a record freshly read from the controls.
    connect(rdgFavorites, &TQXRadioGroup::Clicked, this, [this](int AIndex) {
        Rework([AIndex](TrecZvk4FormInfo_EditOptions_HorzSpacing& I) { I.SetHorzSpacingFavoriteIndex(AIndex); });
    });
    // False for bNarrow widens the spacing. Each press reads the label texts again, so it builds
    // on the three-decimal values on display.
    connect(btnIncrease, &QPushButton::clicked, this,
            [this] { Rework([](TrecZvk4FormInfo_EditOptions_HorzSpacing& I) { I.Scale(false, cScaleStep); }); });
    connect(btnDecrease, &QPushButton::clicked, this,
            [this] { Rework([](TrecZvk4FormInfo_EditOptions_HorzSpacing& I) { I.Scale(true, cScaleStep); }); });
    // Uses the built-in defaults; SetToDefault would bring back the document's current spacing
    // instead.
    connect(btnDefault, &QPushButton::clicked, this,
            [this] { Rework([](TrecZvk4FormInfo_EditOptions_HorzSpacing& I) { I.SetToDefault_Init(); }); });
    // Recomputes the table from the reference duration, width and factor now in the controls.
    // Rework collects them first, so unsaved edits count, and the previous table entries are
    // replaced.
    connect(btnSetTableFromParams, &QPushButton::clicked, this, [this] {
        Rework([](TrecZvk4FormInfo_EditOptions_HorzSpacing& I) { I.Value.AW.AutoUpdateAWCoefTable(); });
    });
    connect(btnExpand, &QPushButton::clicked, this, [this] { SetExpanded(!FbExpanded); });
    // The groups are switched before the redraw, since this box decides whether the table or the
    // parameters are in use.
    connect(cbUseAWCoefTable, &QCheckBox::toggled, this, [this] {
        EnableGroups();
        DrawPreview();
    });
    for (QCheckBox* c : {cbNoteBarlineGapIsFixed, cbCompactGraceAndAccidentalGapX, cbCompactAccompMarkerGapX})
        connect(c, &QCheckBox::toggled, this, [this] { DrawPreview(); });
    connect(cbbRefDuration, &QComboBox::currentIndexChanged, this, [this] { DrawPreview(); });
}

// Adds one caption, value label and up-down in three neighbouring columns starting at AColumn, and
// returns the label, which is where the value is kept. ACaption is display text only; AName must
// begin with a three-letter prefix.
QLabel* TZvk4FormEditOptions_HorzSpacing::AddValue(QWidget* AParent, QGridLayout* AGrid, int ARow, int AColumn,
                                                   const QString& AName, const QString& ACaption, double AStep,
                                                   double AMin, double AMax)
{
    auto* value = MakeValueLabel(AParent, AName);
    // Wide enough for "100.000", the largest table value with three decimals, so the columns do
    // not shift while a value is stepped. The 10 adds a little margin.
    value->setFixedWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("100.000")) + 10);
    // mid(3) drops the "lbl" prefix: "lblGap_Note_Note" gives "udGap_Note_Note". The 3 after AStep
    // matches the decimals written by SetLabelValue.
    TQXUpDown* upDown = OptionGroups_MakeLabelUpDown(AParent, QStringLiteral("ud") + AName.mid(3), value, AStep, 3,
                                                     AMin, AMax, [this] { DrawPreview(); });
    AGrid->addWidget(MakeLabelFor(AParent, value, ACaption), ARow, AColumn);
    AGrid->addWidget(value, ARow, AColumn + 1);
    AGrid->addWidget(upDown, ARow, AColumn + 2);
    return value;
}

void TZvk4FormEditOptions_HorzSpacing::SetHMIFromInfo(const TrecZvk4FormInfo_EditOptions_HorzSpacing& AInfo)
{
    const TrecZvk4DocOptionsParam_HorzSpacing_AWCoef& aw = AInfo.Value.AW;
    const TrecZvk4DocOptionsParam_HorzSpacing_MinGapCoef& gap = AInfo.Value.Gap;
    cbUseAWCoefTable->setChecked(aw.bUseAWCoefTable);
    // Falls back to the last item, the 16th, when the record's duration is not one of the three on
    // offer; GetInfoFromHMI then returns sd16th for it.
    int index = 2;
    for (int i = 0; i < int(cRefDurations.size()); ++i)
        if (cRefDurations[i] == aw.RefDuration)
            index = i;
    cbbRefDuration->setCurrentIndex(index);
    SetLabelValue(lblRefAWCoef, aw.RefAWCoef);
    SetLabelValue(lblPowerFactor, aw.PowerFactor);
    for (int k = 0; k < TrecZvk4DocOptionsParam_HorzSpacing_AWCoef::cTableCount; ++k)
        SetLabelValue(lblAWCoefTable[k], aw.AWCoefTable[k]);
    SetLabelValue(lblGap_Note_Note, gap.Note_Note);
    SetLabelValue(lblGap_Note_Note_FullBeat, gap.Note_Note_FullBeat);
    SetLabelValue(lblGap_Note_Note_NonFullBeat_To4th, gap.Note_Note_NonFullBeat_To4th);
    SetLabelValue(lblGap_Note_Barline, gap.Note_Barline);
    SetLabelValue(lblGap_Note_Other, gap.Note_Other);
    cbNoteBarlineGapIsFixed->setChecked(gap.bNoteBarlineGapIsFixed);
    cbCompactGraceAndAccidentalGapX->setChecked(gap.bCompactGraceAndAccidentalGapX);
    cbCompactAccompMarkerGapX->setChecked(gap.bCompactAccompMarkerGapX);
    // Called directly because toggled is emitted only when the check state really changes, so a
    // box that already matched would leave the groups as they were.
    EnableGroups();
}

// Fills each field that SetHMIFromInfo shows. Rework, Check and DrawPreview pass in a newly
// constructed record, so a field missing here would reach them with its initial value instead of
// the user's.
void TZvk4FormEditOptions_HorzSpacing::GetInfoFromHMI(TrecZvk4FormInfo_EditOptions_HorzSpacing& AInfo) const
{
    TrecZvk4DocOptionsParam_HorzSpacing_AWCoef& aw = AInfo.Value.AW;
    TrecZvk4DocOptionsParam_HorzSpacing_MinGapCoef& gap = AInfo.Value.Gap;
    aw.bUseAWCoefTable = cbUseAWCoefTable->isChecked();
    const int index = cbbRefDuration->currentIndex();
    // currentIndex is -1 when nothing is selected; the range test turns that into sd16th, the same
    // fallback as in SetHMIFromInfo.
    aw.RefDuration = index >= 0 && index < int(cRefDurations.size()) ? cRefDurations[index] : sd16th;
    aw.RefAWCoef = LabelValue(lblRefAWCoef);
    aw.PowerFactor = LabelValue(lblPowerFactor);
    for (int k = 0; k < TrecZvk4DocOptionsParam_HorzSpacing_AWCoef::cTableCount; ++k)
        aw.AWCoefTable[k] = LabelValue(lblAWCoefTable[k]);
    gap.Note_Note = LabelValue(lblGap_Note_Note);
    gap.Note_Note_FullBeat = LabelValue(lblGap_Note_Note_FullBeat);
    gap.Note_Note_NonFullBeat_To4th = LabelValue(lblGap_Note_Note_NonFullBeat_To4th);
    gap.Note_Barline = LabelValue(lblGap_Note_Barline);
    gap.Note_Other = LabelValue(lblGap_Note_Other);
    gap.bNoteBarlineGapIsFixed = cbNoteBarlineGapIsFixed->isChecked();
    gap.bCompactGraceAndAccidentalGapX = cbCompactGraceAndAccidentalGapX->isChecked();
    gap.bCompactAccompMarkerGapX = cbCompactAccompMarkerGapX->isChecked();
}

// Works on a temporary record, so a rejected table leaves the caller's data alone. The message
// tells the user that each entry must be at least 1.0 and that the entries must increase step by
// step.
bool TZvk4FormEditOptions_HorzSpacing::Check()
{
    TrecZvk4FormInfo_EditOptions_HorzSpacing info;
    GetInfoFromHMI(info);
    if (info.Value.AW.CheckAWCoefTable())
        return true;
    TZvk4DialogMessages::Show(
        QStringLiteral("前进宽度表格的数值设定不合理！要求每项数值>=1.0, 并且逐步递增."));
    return false;
}

void TZvk4FormEditOptions_HorzSpacing::DrawPreview()
{
    TrecZvk4FormInfo_EditOptions_HorzSpacing info;
    GetInfoFromHMI(info);
    // Both images are cleared before drawing, so nothing of the previous spacing remains under the
    // new sample.
    TZvk4HMICommon::ClearImage(imgPreview1);
    TZvk4HMICommon::ClearImage(imgPreview2);
    {
        // Must be constructed before the options are written. The braces end its life after both
        // samples are drawn and before the widgets are updated.
        const TZvk4DocOptionsRestorer restorer;
        // A reference to the live options, not a copy: the drawing functions below take no options
        // argument, so the edited values have to be put in place here.
        TrecZvk4DocOptions& options = DocOptions_Current();
        options.Param_HorzSpacing_AW = info.Value.AW;
        options.Param_HorzSpacing_Gap = info.Value.Gap;
        // Has to come after both assignments and before the drawing, so that it sees the new
        // values.
        AttachBranchData_OptionsChanged();
        const float scale = GetPreviewScale();
        DrawAttachBranchFromABCTextToImage(imgPreview1->Picture(), HorzSpacing_PreviewSample(0), QString(), nssNormal,
                                           false, scale);
        DrawAttachBranchFromABCTextToImage(imgPreview2->Picture(), HorzSpacing_PreviewSample(1), QString(), nssNormal,
                                           false, scale);
    }
    // Drawing went into the pictures only; update asks Qt to repaint the two boxes.
    imgPreview1->update();
    imgPreview2->update();
}

void TZvk4FormEditOptions_HorzSpacing::SetExpanded(bool bExpanded)
{
    FbExpanded = bExpanded;
    FTallPart->setVisible(bExpanded);
    btnExpand->setText(bExpanded ? QStringLiteral("折叠<<") : QStringLiteral("展开>>"));
    // Forces the layout to resize the dialog now. Otherwise the change would wait for the event
    // loop, and frameGeometry below would still give the old size.
    layout()->invalidate();
    layout()->activate();
    // The taller form stays on the screen.
    if (isVisible())
        WindowPlacement_MoveInside(this, frameGeometry().topLeft());
}

void TZvk4FormEditOptions_HorzSpacing::EnableGroups()
{
    // Exactly one of the two groups is enabled: the table when the box is checked, the parameters
    // otherwise. Disabled values are still read and stored by GetInfoFromHMI.
    const bool bTable = cbUseAWCoefTable->isChecked();
    gbTable->setEnabled(bTable);
    gbParams->setEnabled(!bTable);
}

// The common path for changes that touch several controls at once. AChange works on the record
// only and needs to know nothing about widgets.
void TZvk4FormEditOptions_HorzSpacing::Rework(
    const std::function<void(TrecZvk4FormInfo_EditOptions_HorzSpacing&)>& AChange)
{
    TrecZvk4FormInfo_EditOptions_HorzSpacing info;
    GetInfoFromHMI(info);
    AChange(info);
    // Calling SetHMIFromInfo with the signals live would run DrawPreview from toggled and
    // currentIndexChanged while some controls still held old values. The one call below draws the
    // finished state.
    TZvk4HMICommon::FillQuietly(this, [&] { SetHMIFromInfo(info); });
    DrawPreview();
}

// AInfo goes on by reference, so results arrive in the caller's record; applying them to the
// document is left to the caller.
bool ExecuteEditOptions_HorzSpacing(TrecZvk4FormInfo_EditOptions_HorzSpacing& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TZvk4FormEditOptions_HorzSpacing>(AInfo, AParent);
}
