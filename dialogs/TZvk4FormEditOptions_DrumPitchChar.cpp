/*
 * Edits the layout of the drum characters in a modal dialog: offset and scaling, kept separately
 * for the external and the core font. A TrecZvk4DocOptionsParam_DrumPitchChar record carries the
 * values in and out. SetHMIFromInfo writes it into six labels and GetInfoFromHMI reads the labels
 * back, so the label texts hold the edits while the dialog is open. The value rows share one
 * redraw callback that leads to DrawPreview, which lays the label values over a copy of the
 * current document option and draws a sample from it.
 */
#include "dialogs/TZvk4FormEditOptions_DrumPitchChar.h"

#include "dialogs/ZvkOptionGroupDialogs.h"
#include "foundation/TQXMyUtilsVCL.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "ui/IZvk4DialogHost.h"
#include "ui/TQXImageBox.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkAttachBranchPreview.h"
#include "ui/ZvkDialogControls.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

// Sample text handed to the preview in DrawPreview; it is notation source, so the spaces and
// underscores are part of the input.
const QString cDrumSample = QStringLiteral("3g_x__x__ X台_.X仓__ x\\xF149_5_");
constexpr QSize cPreviewSize(400, 110);

} // namespace

// Copies the whole parameter record out of the current document options, so later edits to AInfo
// do not touch the document.
void EditOptions_DrumPitchChar_GetInfoFromDocOptions(TrecZvk4DocOptionsParam_DrumPitchChar& AInfo)
{
    AInfo = DocOptions_Current().Param_DrumPitchChar;
}

// The labels created here must all exist before SetHMIFromInfo, GetInfoFromHMI or DrawPreview
// runs, because those use the pointers without a null check.
TZvk4FormEditOptions_DrumPitchChar::TZvk4FormEditOptions_DrumPitchChar(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("设置锣鼓经"));
    auto* layout = new QVBoxLayout(this);
    // Captures only this, so the callback reads the labels when it fires, not when the rows are
    // built.
    const auto redraw = [this] { DrawPreview(); };
    auto* top = new QHBoxLayout;
    auto* groups = new QVBoxLayout;

    // The null QRect is enough here: the layouts set the final geometry of the group boxes.
    auto* gbExternalFont =
        MakeGroup(this, QStringLiteral("gbExternalFont"), QStringLiteral("外部字体（外部锣鼓经）"), QRect());
    auto* external = new QGridLayout(gbExternalFont);
    // The row arguments give a step of 0.05, two decimals and a range of -0.5 to 0.5, so the
    // offset can move ten steps either way from zero.
    lblOffsetCoefX_ExternalFont = OptionGroups_AddValueRow(gbExternalFont, external, 0,
                                                           QStringLiteral("lblOffsetCoefX_ExternalFont"),
                                                           QStringLiteral("位置X："), 0.05, 2, -0.5, 0.5, redraw)
                                      .Value;
    lblOffsetCoefY_ExternalFont = OptionGroups_AddValueRow(gbExternalFont, external, 1,
                                                           QStringLiteral("lblOffsetCoefY_ExternalFont"),
                                                           QStringLiteral("位置Y："), 0.05, 2, -0.5, 0.5, redraw)
                                      .Value;
    lblScaleX_ExternalFont = OptionGroups_AddValueRow(gbExternalFont, external, 2,
                                                      QStringLiteral("lblScaleX_ExternalFont"),
                                                      QStringLiteral("横向缩放："), 0.05, 2, 0.5, 1.5, redraw)
                                 .Value;
    btnSetFont = MakeButton(gbExternalFont, QStringLiteral("btnSetFont"), QStringLiteral("设置字体"));
    // Keeps Enter from pressing this button; push buttons inside a Qt dialog are auto-default
    // unless told otherwise.
    btnSetFont->setAutoDefault(false);
    external->addWidget(btnSetFont, 0, 3, Qt::AlignRight);
    // Column 3 takes the spare width, which pushes the right-aligned font button to the edge of
    // the group.
    external->setColumnStretch(3, 1);
    groups->addWidget(gbExternalFont);
    connect(btnSetFont, &QPushButton::clicked, this, [this] {
        // The preview is redrawn only when the font dialog reports true; the fonts are not part of
        // this form's record, so no label changes.
        if (IZvk4DialogHost::EditTextFontsFromDialog(5))
            DrawPreview();
    });

    auto* gbCoreFont = MakeGroup(this, QStringLiteral("gbCoreFont"), QStringLiteral("内部字体（内部锣鼓经）"), QRect());
    auto* core = new QGridLayout(gbCoreFont);
    lblOffsetCoefX_CoreFont = OptionGroups_AddValueRow(gbCoreFont, core, 0, QStringLiteral("lblOffsetCoefX_CoreFont"),
                                                       QStringLiteral("位置X："), 0.05, 2, -0.5, 0.5, redraw)
                                  .Value;
    lblOffsetCoefY_CoreFont = OptionGroups_AddValueRow(gbCoreFont, core, 1, QStringLiteral("lblOffsetCoefY_CoreFont"),
                                                       QStringLiteral("位置Y："), 0.05, 2, -0.5, 0.5, redraw)
                                  .Value;
    // The core font has one overall scale with a range of 0.2 to 3.0, where the external font has
    // only a horizontal scale limited to 0.5 to 1.5.
    lblScale_CoreFont = OptionGroups_AddValueRow(gbCoreFont, core, 2, QStringLiteral("lblScale_CoreFont"),
                                                 QStringLiteral("整体缩放："), 0.05, 2, 0.2, 3.0, redraw)
                            .Value;
    core->setColumnStretch(3, 1);
    groups->addWidget(gbCoreFont);
    top->addLayout(groups, 1);

    auto* gbNote = MakeGroup(this, QStringLiteral("gbNote"), QStringLiteral("说明"), QRect());
    auto* note = new QVBoxLayout(gbNote);
    auto* lblNote = new QLabel(QStringLiteral("锣鼓经外部字\n体的设置，位\n于菜单“编辑-->\n设置文本字体”\n当中。"), gbNote);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    note->addWidget(lblNote);
    note->addStretch(1);
    top->addWidget(gbNote);
    layout->addLayout(top);

    imgPreview = OptionGroups_AddPreview(this, layout, cPreviewSize);

    OptionGroups_AddButtons<TrecZvk4DocOptionsParam_DrumPitchChar>(this, layout);
}

// Writes the labels in the same field order as GetInfoFromHMI reads them; a new field has to be
// added to both, or it will not survive a round trip through the dialog.
void TZvk4FormEditOptions_DrumPitchChar::SetHMIFromInfo(const TrecZvk4DocOptionsParam_DrumPitchChar& AInfo)
{
    TQXMyUtilsVCL::Label_SetValue(lblOffsetCoefX_ExternalFont, AInfo.ExternalFont_OffsetCoef.X, 2);
    TQXMyUtilsVCL::Label_SetValue(lblOffsetCoefY_ExternalFont, AInfo.ExternalFont_OffsetCoef.Y, 2);
    TQXMyUtilsVCL::Label_SetValue(lblScaleX_ExternalFont, AInfo.ExternalFont_ScaleX, 2);
    TQXMyUtilsVCL::Label_SetValue(lblOffsetCoefX_CoreFont, AInfo.CoreFont_OffsetCoef.X, 2);
    TQXMyUtilsVCL::Label_SetValue(lblOffsetCoefY_CoreFont, AInfo.CoreFont_OffsetCoef.Y, 2);
    TQXMyUtilsVCL::Label_SetValue(lblScale_CoreFont, AInfo.CoreFont_Scale, 2);
}

void TZvk4FormEditOptions_DrumPitchChar::GetInfoFromHMI(TrecZvk4DocOptionsParam_DrumPitchChar& AInfo) const
{
    // AValue is both the second argument and the target, so the field's present content goes into
    // the call. AInfo should therefore hold meaningful values before GetInfoFromHMI is called.
    const auto read = [](QLabel* ALabel, float& AValue) { AValue = TQXMyUtilsVCL::Label_GetValue_Single(ALabel, AValue); };
    read(lblOffsetCoefX_ExternalFont, AInfo.ExternalFont_OffsetCoef.X);
    read(lblOffsetCoefY_ExternalFont, AInfo.ExternalFont_OffsetCoef.Y);
    read(lblScaleX_ExternalFont, AInfo.ExternalFont_ScaleX);
    read(lblOffsetCoefX_CoreFont, AInfo.CoreFont_OffsetCoef.X);
    read(lblOffsetCoefY_CoreFont, AInfo.CoreFont_OffsetCoef.Y);
    read(lblScale_CoreFont, AInfo.CoreFont_Scale);
}

void TZvk4FormEditOptions_DrumPitchChar::DrawPreview()
{
    // Starts from the document's own values because GetInfoFromHMI passes the existing fields on;
    // the copy keeps the document option itself unwritten here.
    TrecZvk4DocOptionsParam_DrumPitchChar edited = DocOptions_Current().Param_DrumPitchChar;
    GetInfoFromHMI(edited);
    // The lambda replaces just the drum parameter in the options it is given, leaving the other
    // options as they are for the sample.
    OptionGroups_DrawSample(
        imgPreview, [&](TrecZvk4DocOptions& AOptions) { AOptions.Param_DrumPitchChar = edited; }, cDrumSample,
        QString(), GetPreviewScale());
}

bool ExecuteEditOptions_DrumPitchChar(TrecZvk4DocOptionsParam_DrumPitchChar& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TZvk4FormEditOptions_DrumPitchChar>(AInfo, AParent);
}
