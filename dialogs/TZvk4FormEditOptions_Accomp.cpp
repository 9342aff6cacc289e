/*
 * Runs the dialog for how interludes, the notes between round brackets, are drawn. Values travel
 * from the record into a radio group and a check box and back through GetInfoFromHMI. A change to
 * either control redraws a sample with the edited values, which are handed to the drawing helper
 * as a function that alters a set of options. The dialog itself never writes the current document
 * options.
 */
#include "dialogs/TZvk4FormEditOptions_Accomp.h"

#include "dialogs/ZvkOptionGroupDialogs.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "ui/TQXImageBox.h"
#include "ui/TQXRadioGroup.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkDialogControls.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace
{

// Has a plain 6 after the brackets to compare sizes with, and underlined notes on both sides of
// the opening bracket, where a break in the underline can be seen.
const QString cInterludeSample = QStringLiteral("6_ ( 3__5__ 1g. 7_ ) 6");
constexpr QSize cPreviewSize(360, 100);

} // namespace

void EditOptions_Accomp_GetInfoFromDocOptions(TrecZvk4FormInfo_EditOptions_Accomp& AInfo)
{
    // Copies the whole group, so later edits to the record leave the document options alone.
    AInfo.Value = DocOptions_Current().Param_Accomp;
}

TZvk4FormEditOptions_Accomp::TZvk4FormEditOptions_Accomp(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("设置过门"));
    auto* layout = new QVBoxLayout(this);
    const char* const cNotes[] = {"过门，指的是用左右圆括号之间的乐谱。通常包含前奏、间奏、尾奏。",
                                  "过门，其音符大小、颜色、播放时的音色，均可单独设定。",
                                  "此处设定过门的音符大小。多彩模式可设定过门的颜色。播放窗口可设定音色。"};
    int n = 1;
    for (const char* text : cNotes)
    {
        auto* label = new QLabel(QString::fromUtf8(text), this);
        label->setObjectName(QStringLiteral("lblNote%1").arg(n++));
        layout->addWidget(label);
    }

    auto* row = new QHBoxLayout;
    // The item index is cast straight to TZvk4NoteSubStyle, so the order 正常, 压扁, 缩小 must stay that
    // of nssNormal, nssZip and nssSmallSize.
    rdgNoteStyle = new TQXRadioGroup(this, QStringLiteral("rdgNoteStyle"), QStringLiteral("音符风格"),
                                     {QStringLiteral("正常"), QStringLiteral("压扁"), QStringLiteral("缩小")}, 3,
                                     QRect());
    row->addWidget(rdgNoteStyle, 1);
    cbAccompMarkerBreakUnderline = MakeCaptioned<QCheckBox>(this, QStringLiteral("cbAccompMarkerBreakUnderline"),
                                                            QStringLiteral("圆括号断开减时线"));
    row->addWidget(cbAccompMarkerBreakUnderline, 0, Qt::AlignBottom);
    layout->addLayout(row);
    // imgPreview is looked up when the handler runs, not when it is connected, so it may be
    // created further down as long as nothing changes these controls before then.
    const auto redraw = [this] { DrawPreview(); };
    connect(rdgNoteStyle, &TQXRadioGroup::Clicked, this, redraw);
    connect(cbAccompMarkerBreakUnderline, &QCheckBox::toggled, this, redraw);

    auto* gbPreview = MakeGroup(this, QStringLiteral("gbPreview"), QStringLiteral("预览"), QRect());
    auto* preview = new QVBoxLayout(gbPreview);
    imgPreview = new TQXImageBox(gbPreview, QStringLiteral("imgPreview"), QRect(QPoint(), cPreviewSize));
    imgPreview->setFixedSize(cPreviewSize);
    preview->addWidget(imgPreview, 0, Qt::AlignHCenter);
    layout->addWidget(gbPreview);

    OptionGroups_AddButtons<TrecZvk4FormInfo_EditOptions_Accomp>(this, layout);
}

void TZvk4FormEditOptions_Accomp::SetHMIFromInfo(const TrecZvk4FormInfo_EditOptions_Accomp& AInfo)
{
    // nssNormal, nssZip and nssSmallSize are the three items; the others show none.
    rdgNoteStyle->SetItemIndex(int(AInfo.Value.NoteSubStyle) <= 2 ? int(AInfo.Value.NoteSubStyle) : -1);
    cbAccompMarkerBreakUnderline->setChecked(AInfo.Value.bAccompMarkerBreakUnderline);
}

void TZvk4FormEditOptions_Accomp::GetInfoFromHMI(TrecZvk4FormInfo_EditOptions_Accomp& AInfo) const
{
    // With no item chosen the index is -1, which is raised to 0, so a record whose style is not
    // among the three comes back as nssNormal. Only this field and the next are written; anything
    // else in the record stays as it was.
    AInfo.Value.NoteSubStyle = TZvk4NoteSubStyle(std::max(0, rdgNoteStyle->ItemIndex()));
    AInfo.Value.bAccompMarkerBreakUnderline = cbAccompMarkerBreakUnderline->isChecked();
}

void TZvk4FormEditOptions_Accomp::DrawPreview()
{
    TrecZvk4FormInfo_EditOptions_Accomp edited;
    GetInfoFromHMI(edited);
    // The lambda holds edited by reference, so it may only be used while this call is running.
    OptionGroups_DrawSample(
        imgPreview, [&](TrecZvk4DocOptions& AOptions) { AOptions.Param_Accomp = edited.Value; }, cInterludeSample,
        QString(), 0.0f);
}

bool ExecuteEditOptions_Accomp(TrecZvk4FormInfo_EditOptions_Accomp& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TZvk4FormEditOptions_Accomp>(AInfo, AParent);
}
