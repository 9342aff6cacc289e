/*
 * Builds the dialog for the picture placed on the last page and carries its path, position and
 * scale between a settings record and the controls. SetHMIFromInfo and GetInfoFromHMI mirror each
 * other field by field, while the constructor wires up file choice, path tidying and the default
 * button. Any change of the path text, typed or set by code, runs through the same tidying handler
 * before it is read back.
 */
#include "dialogs/TFormZvk6EditSignMarker.h"

#include "dialogs/ZvkPageDecorationDialogs.h"
#include "foundation/TQXMyUtilsVCL.h"
#include "ui/TQXLabeledEdit.h"
#include "ui/TQXUpDown.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkDialogControls.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace
{
constexpr int cWidth = 520;
constexpr int cHeight = 200;
constexpr int cMaxPixels = 1500;
} // namespace

TFormZvk6EditSignMarker::TFormZvk6EditSignMarker(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setObjectName(QStringLiteral("FormZvk6EditSignMarker"));
    setWindowTitle(QStringLiteral("设置落款"));
    TZvk4HMICommon::GeneralSetupForCreatingModalForm(this, AParent);

    ledPictureFile = new TQXLabeledEdit(this, QStringLiteral("ledPictureFile"), QStringLiteral("图片："),
                                        QRect(70, 14, 390, 22), TQXLabeledEdit::lpLeft);
    btnSelectFile = MakePlacedButton(this, QStringLiteral("btnSelectFile"), QStringLiteral("…"), QRect(466, 13, 40, 24));
    cbbDrawPos = new QComboBox(this);
    cbbDrawPos->setObjectName(QStringLiteral("cbbDrawPos"));
    // Row numbers are cast directly to TPageSignMarkerDrawPos and back, so these names have to
    // stay in the order of that enum.
    cbbDrawPos->addItems(PageDecoration_SignPositionNames());
    cbbDrawPos->setGeometry(70, 48, 200, 24);
    PageDecoration_CaptionAt(this, cbbDrawPos, QStringLiteral("定位："), 12, 52);
    ledScale = new TQXLabeledEdit(this, QStringLiteral("ledScale"), QStringLiteral("缩放："), QRect(70, 84, 80, 22),
                                  TQXLabeledEdit::lpLeft);
    udScale = new TQXUpDown(this, QStringLiteral("udScale"), ledScale, 0.05, 2, 0.05, 10);
    MakeLabelAt(this, QStringLiteral("lblNote"), QStringLiteral("落款是一个图片，始终位于最后一页。"), 12, 122);
    // Defaults are loaded into a temporary record and shown in the controls only, so the caller's
    // settings stay untouched by this button. The row sits at 200 - 40 = 160, below the note at
    // 122.
    PageDecoration_AddButtons(
        this, cHeight - 40, cWidth,
        [this] {
            TrecZvk4ApplicationOptions_Page_SignMarker info;
            info.SetToDefault();
            TZvk4HMICommon::FillQuietly(this, [&] { SetHMIFromInfo(info); });
        },
        btnDefault, btnOK, btnCancel);
    setFixedSize(cWidth, cHeight);

    // textChanged also fires for setText, unlike textEdited, so a path from the file chooser or
    // from SetHMIFromInfo is tidied just like a typed or pasted one.
    connect(ledPictureFile, &QLineEdit::textChanged, this,
            [this] { TQXMyUtilsVCL::ProcessFileName_RemoveQuotationMark_LabeledEdit(ledPictureFile); });
    connect(btnSelectFile, &QPushButton::clicked, this, [this] {
        const QString file = PageDecoration_ChoosePictureFile(ledPictureFile->text(), this);
        // Without a chosen file the present path is left as it is.
        if (!file.isEmpty())
            ledPictureFile->setText(file);
    });
}

void TFormZvk6EditSignMarker::SetHMIFromInfo(const TrecZvk4ApplicationOptions_Page_SignMarker& AInfo)
{
    TQXMyUtilsVCL::LabeledEdit_SetText(ledPictureFile, AInfo.GetImageFile());
    cbbDrawPos->setCurrentIndex(int(AInfo.DrawPos));
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledScale, AInfo.Scale, 2);
}

void TFormZvk6EditSignMarker::GetInfoFromHMI(TrecZvk4ApplicationOptions_Page_SignMarker& AInfo) const
{
    AInfo.SetImageFile(ledPictureFile->text());
    // With no row selected the index is -1, and casting it would store a position outside the
    // list; the record's earlier position survives instead.
    if (cbbDrawPos->currentIndex() >= 0)
        AInfo.DrawPos = TPageSignMarkerDrawPos(cbbDrawPos->currentIndex());
    AInfo.Scale = TQXMyUtilsVCL::LabeledEdit_GetValue_Single(ledScale, 1.0f);
}

bool TFormZvk6EditSignMarker::Check()
{
    PageDecoration_WarnIfPictureTooLarge(ledPictureFile->text(), cMaxPixels);
    return true;
}

bool ExecuteEditSignMarker(TrecZvk4ApplicationOptions_Page_SignMarker& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TFormZvk6EditSignMarker>(AInfo, AParent);
}
