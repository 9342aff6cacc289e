#pragma once

#include "foundation/TZvk4SymbolEditType.h"
#include "symbols/TrecZvk4SymbolPureLyricData.h"
#include "ui/TZvk4ModalForm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TQXImageBox;
class TZvk4Symbol;

struct TrecZvk4FormInfo_EditLyric
{
    TZvk4SymbolEditType EditType = setChange;
    TrecZvk4SymbolPureLyricData Value;

    void SetToDefault();
};

// The lyric cell the dialog's entries give: the prefix trimmed, the syllable without trailing
// blanks, ACenteredCharCount centred characters (at least 1, at most the syllable) after the
// prefix and every character from there with AUnderlineCount extender lines. With
// bDetectFireSpider a private-use glyph syllable becomes its glyph part alone, all centred,
// without extender lines.
TrecZvk4SymbolPureLyricData EditLyric_MakeData(const QString& APrefixText, const QString& ALyricText,
                                               int ACenteredCharCount, int AUnderlineCount, bool bDetectFireSpider);

// The single-lyric dialog ("修改单个歌词"); the note the lyric belongs to is drawn above it in the
// preview.
class TZvk4FormEditLyric : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TZvk4FormEditLyric(QWidget* AParent = nullptr, TZvk4Symbol* ANote = nullptr);

    // A blank syllable, or more centred characters than the entry holds, is refused with its message.
    bool Check() override;
    void SetHMIFromInfo(const TrecZvk4FormInfo_EditLyric& AInfo);
    void GetInfoFromHMI(TrecZvk4FormInfo_EditLyric& AInfo) const;
    void DrawPreview() override;

    QLineEdit* ledLyricText = nullptr;
    QComboBox* cbbPrefixText = nullptr;
    QSpinBox* sedCenteredCharCount = nullptr;
    QSpinBox* sedUnderlineCount = nullptr;
    QCheckBox* cbZoom = nullptr;
    TQXImageBox* imgPreview = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnRemove = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    TrecZvk4SymbolPureLyricData DataFromHMI() const;

    TZvk4Symbol* FNote = nullptr;
};

// On OK the lyric is read back and the result is true ("删除" gives setRemove). ANote may be
// nullptr (no note in the preview).
bool ExecuteEditLyric(TrecZvk4FormInfo_EditLyric& AInfo, TZvk4Symbol* ANote, QWidget* AParent = nullptr);
