/*
 * Runs the dialog for the default shape of arcs, the case in which a round arc turns flat, and the
 * length and gap values that go with it. The case combo box is tied to the stored enum by a table,
 * since its items are not in a plain cast relation to the values. The chosen case also decides
 * whether the length threshold can be edited. Numbers live as text in labels stepped by arrows,
 * and each change leads to DrawPreview, which lays the edited values over the current options for
 * a sample.
 */
#include "dialogs/TZvk4FormEditOptions_Arc.h"

#include "dialogs/ZvkOptionGroupDialogs.h"
#include "foundation/TQXMyUtilsVCL.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "ui/TQXImageBox.h"
#include "ui/TQXUpDown.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkDialogControls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <iterator>

namespace
{

// Holds nested arcs, arcs that cross a bar line and one long outer arc, so the cases about bars,
// length and outer arcs each have something to act on.
const QString cArcSample = QStringLiteral("(1 (2 {3}2)) (3 | 5g) ((4g_5_ 4_3_ 2_3_) | 5---) |");
constexpr QSize cPreviewSize(460, 110);

// The combo box's items and the case each stores, in item order.
constexpr TZvk4CaseForArcConvertToFlat cCases[] = {
    cfactfNever,
    cfactfWrapOrOverMeasure,
    cfactfWrapOrOverLength,
    cfactfWrapOrOverMeasureAndOverLength,
    cfactfWrapOrOverMeasureOrOverLength,
    cfactfWrapOrOutter,
    cfactfWrapOrOutterOrOverMeasure,
    cfactfWrapOrOutterOrOverMeasureOrOrOverLength,
    cfactfWrapOrOutterAndOverLength,
};

// The nine texts must stay in the order of cCases. They also carry meaning:
// EditOptions_Arc_ItemUsesLength looks for 超长 in them, so rewording an item can change when the
// threshold is enabled.
QStringList CaseItems()
{
    return {QStringLiteral("从不"),         QStringLiteral("跨小节"),         QStringLiteral("超长"),
            QStringLiteral("跨小节且超长"), QStringLiteral("跨小节或超长"),   QStringLiteral("外层"),
            QStringLiteral("外层或者跨小节"), QStringLiteral("外层或者跨小节或者超长"), QStringLiteral("外层且超长")};
}

} // namespace

int EditOptions_Arc_ItemFromCase(TZvk4CaseForArcConvertToFlat ACase)
{
    // Gives the position in the table and not the enum's number; cfactfWrapOrOutter, for example,
    // is item 5.
    for (int i = 0; i < int(std::size(cCases)); ++i)
        if (cCases[i] == ACase)
            return i;
    // A case without an item is shown as the first one, and so reads back as cfactfNever once the
    // controls are read.
    return 0;
}

TZvk4CaseForArcConvertToFlat EditOptions_Arc_CaseFromItem(int AItem)
{
    // Covers the -1 that a combo box reports when nothing is current.
    return AItem >= 0 && AItem < int(std::size(cCases)) ? cCases[AItem] : cfactfNever;
}

bool EditOptions_Arc_ItemUsesLength(int AItem)
{
    // QStringList::value gives an empty string for an index out of range, so -1 counts as not
    // using the length. Items 2, 3, 4, 7 and 8 contain the word.
    return CaseItems().value(AItem).contains(QStringLiteral("超长"));
}

TZvk4FormEditOptions_Arc::TZvk4FormEditOptions_Arc(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("设置弧线"));
    auto* layout = new QVBoxLayout(this);
    const auto redraw = [this] { DrawPreview(); };

    auto* grid = new QGridLayout;
    cbbDefaultShape = new QComboBox(this);
    cbbDefaultShape->setObjectName(QStringLiteral("cbbDefaultShape"));
    // The index is cast to TZvk4SymbolArcShape in both directions, so the items have to follow the
    // order of the enum.
    cbbDefaultShape->addItems({QStringLiteral("圆顶,尖头"), QStringLiteral("圆顶,粗头"), QStringLiteral("平顶,尖头"),
                               QStringLiteral("平顶,粗头")});
    cbbCaseForConvertToFlat = new QComboBox(this);
    cbbCaseForConvertToFlat->setObjectName(QStringLiteral("cbbCaseForConvertToFlat"));
    cbbCaseForConvertToFlat->addItems(CaseItems());
    cbbCaseForConvertToFlat->setMaxVisibleItems(cbbCaseForConvertToFlat->count());
    grid->addWidget(MakeLabelFor(this, cbbDefaultShape, QStringLiteral("默认形状：")), 0, 0);
    grid->addWidget(cbbDefaultShape, 0, 1, 1, 2);
    grid->addWidget(MakeLabelFor(this, cbbCaseForConvertToFlat, QStringLiteral("何时从圆顶转换到平顶：")), 1, 0);
    grid->addWidget(cbbCaseForConvertToFlat, 1, 1, 1, 2);
    // All three parts of this row are kept because UpdateLengthEnabled switches them together; the
    // gap rows below need only their value label.
    const TrecOptionGroupsValueRow length =
        OptionGroups_AddValueRow(this, grid, 2, QStringLiteral("lblMaxLengthForConvertToFlat"),
                                 QStringLiteral("弧线转换时的超长门槛(mm)："), 1.0, 1, 1.0, cOptionGroupsNoBound, redraw);
    lblMaxLengthForConvertToFlat = length.Value;
    FLengthCaption = length.Caption;
    FLengthArrows = length.Arrows;
    lblGapCoefY_Arc_Underlay =
        OptionGroups_AddValueRow(this, grid, 3, QStringLiteral("lblGapCoefY_Arc_Underlay"),
                                 QStringLiteral("垂直间隙-弧线与音符："), 0.05, 2, -cOptionGroupsNoBound,
                                 cOptionGroupsNoBound, redraw)
            .Value;
    lblGapCoefY_Arcs = OptionGroups_AddValueRow(this, grid, 4, QStringLiteral("lblGapCoefY_Arcs"),
                                                QStringLiteral("垂直间隙-弧线与弧线："), 0.05, 2,
                                                -cOptionGroupsNoBound, cOptionGroupsNoBound, redraw)
                           .Value;
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);
    // Connected after the items are added: the first item added to an empty combo box moves the
    // index from -1 to 0, and that signal would start a redraw before imgPreview exists.
    connect(cbbDefaultShape, &QComboBox::currentIndexChanged, this, redraw);
    connect(cbbCaseForConvertToFlat, &QComboBox::currentIndexChanged, this, [this] {
        // Comes with the case box only, as no other control affects whether the threshold is in
        // use.
        UpdateLengthEnabled();
        DrawPreview();
    });

    imgPreview = OptionGroups_AddPreview(this, layout, cPreviewSize);

    OptionGroups_AddButtons<TrecZvk4FormInfo_EditOptions_Arc>(this, layout);
}

void TZvk4FormEditOptions_Arc::UpdateLengthEnabled()
{
    const bool bEnabled = EditOptions_Arc_ItemUsesLength(cbbCaseForConvertToFlat->currentIndex());
    FLengthCaption->setEnabled(bEnabled);
    lblMaxLengthForConvertToFlat->setEnabled(bEnabled);
    FLengthArrows->setEnabled(bEnabled);
}

void TZvk4FormEditOptions_Arc::SetHMIFromInfo(const TrecZvk4FormInfo_EditOptions_Arc& AInfo)
{
    const TrecZvk4DocOptionsParam_Arc& v = AInfo.Value;
    // A shape past the last item falls back to the first, so the box always shows a choice.
    cbbDefaultShape->setCurrentIndex(int(v.DefaultShape) < cbbDefaultShape->count() ? int(v.DefaultShape) : 0);
    cbbCaseForConvertToFlat->setCurrentIndex(EditOptions_Arc_ItemFromCase(v.CaseForConvertToFlat));
    TQXMyUtilsVCL::Label_SetValue(lblMaxLengthForConvertToFlat, v.MaxLengthForConvertToFlat, 1);
    TQXMyUtilsVCL::Label_SetValue(lblGapCoefY_Arc_Underlay, v.GapCoefY_Arc_Underlay, 2);
    TQXMyUtilsVCL::Label_SetValue(lblGapCoefY_Arcs, v.GapCoefY_Arcs, 2);
    // Needed although the box has its own handler, because setting the index it already has emits
    // no signal and the threshold would keep its former state.
    UpdateLengthEnabled();
}

void TZvk4FormEditOptions_Arc::GetInfoFromHMI(TrecZvk4FormInfo_EditOptions_Arc& AInfo) const
{
    TrecZvk4DocOptionsParam_Arc& v = AInfo.Value;
    // An empty choice, -1, is raised to 0, the first shape.
    v.DefaultShape = TZvk4SymbolArcShape(std::max(0, cbbDefaultShape->currentIndex()));
    v.CaseForConvertToFlat = EditOptions_Arc_CaseFromItem(cbbCaseForConvertToFlat->currentIndex());
    // The threshold is read even while it is disabled, so changing the case does not lose it. The
    // record's present number goes in along with the label here and for the two gaps, so the
    // caller should pass a record that is already filled.
    v.MaxLengthForConvertToFlat =
        TQXMyUtilsVCL::Label_GetValue_Single(lblMaxLengthForConvertToFlat, v.MaxLengthForConvertToFlat);
    v.GapCoefY_Arc_Underlay = TQXMyUtilsVCL::Label_GetValue_Single(lblGapCoefY_Arc_Underlay, v.GapCoefY_Arc_Underlay);
    v.GapCoefY_Arcs = TQXMyUtilsVCL::Label_GetValue_Single(lblGapCoefY_Arcs, v.GapCoefY_Arcs);
}

void TZvk4FormEditOptions_Arc::DrawPreview()
{
    TrecZvk4FormInfo_EditOptions_Arc edited;
    // Starts from the document's arc options because GetInfoFromHMI reads the old numbers of the
    // record it is given. The options themselves are only copied here.
    edited.Value = DocOptions_Current().Param_Arc;
    GetInfoFromHMI(edited);
    // The lambda refers to the local record and must not outlive this call.
    OptionGroups_DrawSample(
        imgPreview, [&](TrecZvk4DocOptions& AOptions) { AOptions.Param_Arc = edited.Value; }, cArcSample, QString(),
        0.0f);
}

bool ExecuteEditOptions_Arc(TrecZvk4FormInfo_EditOptions_Arc& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TZvk4FormEditOptions_Arc>(AInfo, AParent);
}
