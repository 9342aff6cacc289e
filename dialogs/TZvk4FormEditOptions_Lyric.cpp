#include "dialogs/TZvk4FormEditOptions_Lyric.h"

#include "dialogs/ZvkOptionGroupDialogs.h"
#include "foundation/TQXMyUtilsVCL.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "ui/TQXImageBox.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkDialogControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace
{

const QString cLyricNotes = QStringLiteral("6_3__5__3__2__3_ | 6_3__5__3__2__3_ |");
const QString cLyricLine = QStringLiteral("W1@1,1(true,Lyric,1.00):我们红太，阳的,This is an ap-ple.");
constexpr QSize cPreviewSize(460, 110);

} // namespace

TZvk4FormEditOptions_Lyric::TZvk4FormEditOptions_Lyric(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("设置歌词"));
    auto* layout = new QVBoxLayout(this);
    const auto redraw = [this] { DrawPreview(); };

    auto* grid = new QGridLayout;
    lblGapBetweenLyrics = OptionGroups_AddValueRow(this, grid, 0, QStringLiteral("lblGapBetweenLyrics"),
                                                   QStringLiteral("最小间隙-任意歌词之间(mm)："), 0.1, 1, -1.0, 3.0,
                                                   redraw)
                              .Value;
    lblGapBetweenEnglishLyrics = OptionGroups_AddValueRow(this, grid, 1, QStringLiteral("lblGapBetweenEnglishLyrics"),
                                                          QStringLiteral("最小间隙-英文歌词之间(mm)："), 0.1, 1, -1.0,
                                                          3.0, redraw)
                                     .Value;
    cbCompressBiaoDian =
        MakeCaptioned<QCheckBox>(this, QStringLiteral("cbCompressBiaoDian"), QStringLiteral("压缩标点符号"));
    grid->addWidget(cbCompressBiaoDian, 2, 0, 1, 3);
    cbbCompressText = new QComboBox(this);
    cbbCompressText->setObjectName(QStringLiteral("cbbCompressText"));
    cbbCompressText->addItems({QStringLiteral("不压缩"), QStringLiteral("横向压缩"), QStringLiteral("纵向压缩")});
    grid->addWidget(MakeLabelFor(this, cbbCompressText, QStringLiteral("压缩歌词：")), 3, 0);
    grid->addWidget(cbbCompressText, 3, 1, 1, 2);
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);
    connect(cbCompressBiaoDian, &QCheckBox::toggled, this, redraw);
    connect(cbbCompressText, &QComboBox::currentIndexChanged, this, redraw);

    imgPreview = OptionGroups_AddPreview(this, layout, cPreviewSize);

    OptionGroups_AddButtons<TrecZvk4FormInfo_EditOptions_Lyric>(this, layout);
}

void TZvk4FormEditOptions_Lyric::SetHMIFromInfo(const TrecZvk4FormInfo_EditOptions_Lyric& AInfo)
{
    const TrecZvk4DocOptionsParam_Lyric& v = AInfo.Value;
    TQXMyUtilsVCL::Label_SetValue(lblGapBetweenLyrics, v.GapBetweenLyrics, 1);
    TQXMyUtilsVCL::Label_SetValue(lblGapBetweenEnglishLyrics, v.GapBetweenEnglishLyrics, 1);
    cbCompressBiaoDian->setChecked(v.bCompressBiaoDian);
    cbbCompressText->setCurrentIndex(int(v.CompressType) < cbbCompressText->count() ? int(v.CompressType) : 0);
}

void TZvk4FormEditOptions_Lyric::GetInfoFromHMI(TrecZvk4FormInfo_EditOptions_Lyric& AInfo) const
{
    TrecZvk4DocOptionsParam_Lyric& v = AInfo.Value;
    v.GapBetweenLyrics = TQXMyUtilsVCL::Label_GetValue_Single(lblGapBetweenLyrics, v.GapBetweenLyrics);
    v.GapBetweenEnglishLyrics =
        TQXMyUtilsVCL::Label_GetValue_Single(lblGapBetweenEnglishLyrics, v.GapBetweenEnglishLyrics);
    v.bCompressBiaoDian = cbCompressBiaoDian->isChecked();
    v.CompressType = TZvk4LyricCompressType(std::max(0, cbbCompressText->currentIndex()));
}

void TZvk4FormEditOptions_Lyric::DrawPreview()
{
    TrecZvk4FormInfo_EditOptions_Lyric edited;
    edited.Value = DocOptions_Current().Param_Lyric;
    GetInfoFromHMI(edited);
    OptionGroups_DrawSample(
        imgPreview, [&](TrecZvk4DocOptions& AOptions) { AOptions.Param_Lyric = edited.Value; }, cLyricNotes,
        cLyricLine, 1.0f);
}

bool ExecuteEditOptions_Lyric(TrecZvk4FormInfo_EditOptions_Lyric& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TZvk4FormEditOptions_Lyric>(AInfo, AParent);
}
