#pragma once

#include "foundation/TrecZvk4DocOptionsParam_Lyric.h"
#include "ui/TZvk4ModalForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class TQXImageBox;

struct TrecZvk4FormInfo_EditOptions_Lyric
{
    TrecZvk4DocOptionsParam_Lyric Value;

    void SetToDefault() { Value.SetToDefault(); }
};

// The lyric options dialog ("设置歌词"). True on OK with the controls read back into AInfo.
bool ExecuteEditOptions_Lyric(TrecZvk4FormInfo_EditOptions_Lyric& AInfo, QWidget* AParent = nullptr);

class TZvk4FormEditOptions_Lyric : public TZvk4ModalForm
{
public:
    explicit TZvk4FormEditOptions_Lyric(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecZvk4FormInfo_EditOptions_Lyric& AInfo);
    void GetInfoFromHMI(TrecZvk4FormInfo_EditOptions_Lyric& AInfo) const;
    // The lyric sample drawn with the edited values.
    void DrawPreview() override;

    QLabel* lblGapBetweenLyrics = nullptr;
    QLabel* lblGapBetweenEnglishLyrics = nullptr;
    QCheckBox* cbCompressBiaoDian = nullptr;
    QComboBox* cbbCompressText = nullptr;
    TQXImageBox* imgPreview = nullptr;
};
