#pragma once

#include "ui/TZvk4ModalForm.h"

#include <QString>

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QWidget;
class TQXImageBox;
class TZvk4SymbolAttachText;

// An index into the seventeen keys "C", "#C", "bD", ... "B".
using TZvk4Key17 = int;

struct TrecZvk4FormInfo_AddKeyChange
{
    TZvk4Key17 NewKey = 0;
    // -1 an octave down, 0 none, 1 an octave up.
    int OctaveShift = 0;
    // Followed by "(前{…}=后{…})": the note before the change and the equal note after it.
    bool bIncludeNoteRemark = false;
    // Begun with "转 ".
    bool bIncludeZhuan = true;
    // Digit 0..6 for 1..7, octave 0 low, 1 middle, 2 high, accidental 0 none, 1 sharp, 2 flat.
    int PrevNote_Digit = 0;
    int PrevNote_Octave = 1;
    int PrevNote_Accidental = 0;
    int NextNote_Digit = 0;
    int NextNote_Octave = 1;
    int NextNote_Accidental = 0;

    void SetToDefault() { *this = TrecZvk4FormInfo_AddKeyChange(); }
};

// The seventeen key names; empty outside 0..16.
QString AddKeyChange_KeyName17(int AKey);
// The mark's text, as "转 {1=bBg}" or "{1=D} (前{5}=后{1})"; empty when a field is out of its range.
QString AddKeyChange_GetABCText(const TrecZvk4FormInfo_AddKeyChange& AInfo);
// A temporary text symbol of that text, updated; nullptr when there is no text.
std::unique_ptr<TZvk4SymbolAttachText> AddKeyChange_CreateSymbol(const TrecZvk4FormInfo_AddKeyChange& AInfo);

// The key-change dialog ("添加转调标记"): the new key, an octave shift, the word 转 and the
// remark, with a preview of the mark.
class TZvk4FormAddKeyChange : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TZvk4FormAddKeyChange(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecZvk4FormInfo_AddKeyChange& AInfo);
    // A list without a choice leaves its field as it was.
    void GetInfoFromHMI(TrecZvk4FormInfo_AddKeyChange& AInfo) const;
    // The mark black, fitted at 0.9; white when it cannot be built.
    void DrawPreview() override;

    QComboBox* cbbNewKey = nullptr;
    QComboBox* cbbOctaveShift = nullptr;
    QCheckBox* cbIncludeConvert = nullptr;
    QGroupBox* gbNoteRemark = nullptr;
    QCheckBox* cbIncludeNoteRemark = nullptr;
    QComboBox* cbbPrevNoteDigit = nullptr;
    QComboBox* cbbPrevNoteOctave = nullptr;
    QComboBox* cbbPrevNoteAccidental = nullptr;
    QComboBox* cbbNextNoteDigit = nullptr;
    QComboBox* cbbNextNoteOctave = nullptr;
    QComboBox* cbbNextNoteAccidental = nullptr;
    QPushButton* btnPreview = nullptr;
    TQXImageBox* imgPreview = nullptr;

private:
    void RemarkToggled();

    TrecZvk4FormInfo_AddKeyChange FInfo;
};

// True on OK with the record read back.
bool ExecuteAddKeyChange(TrecZvk4FormInfo_AddKeyChange& AInfo, QWidget* AParent);
