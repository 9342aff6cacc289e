#pragma once

#include "foundation/TrecZvk4Meter.h"
#include "ui/TZvk4ModalForm.h"

#include <QList>
#include <QString>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TQXSpeedButton;
struct TrecZvk4SymbolAttachBranch;

struct TrecZvk4FormInfo_ChangeNoteToDrum
{
    // Insert new drum notes at the caret instead of converting the selected notes.
    bool bInsertChar = false;
    // The drum names, as typed.
    QString Value;
    // The notes the preview converts, from the note on the full beat.
    QString ABCText_Voice;
    int NoteOffset_FullBeat = 0;
    TrecZvk4Meter InitMeter_FullBeat;
    int InitBeatPos_8thCount_FullBeat = 0;

    void SetToDefault() { *this = TrecZvk4FormInfo_ChangeNoteToDrum(); }
};

// The drum text with blanks removed, as the dialog returns it.
QString ChangeNoteToDrum_NormalizeValue(const QString& AText);
// The voice text the preview draws for a drum text: the names written out when inserting,
// else the sample notes converted.
QString ChangeNoteToDrum_PreviewVoiceText(const TrecZvk4FormInfo_ChangeNoteToDrum& AInfo, const QString& ADrumText);
// The converted sample notes as a temporary voice starting in the record's meter and beat
// position, for the preview of the convert mode.
void ChangeNoteToDrum_PreviewBranch(const TrecZvk4FormInfo_ChangeNoteToDrum& AInfo, const QString& ADrumText,
                                    TrecZvk4SymbolAttachBranch& ABranch);

// The captions of the favourite buttons, left to right.
QStringList ChangeNoteToDrum_FavoriteCaptions();
// The pixel height of a favourite button's font: 70 % of the button, 60 % for two or more
// characters, all of it for a circled digit one to seven.
int ChangeNoteToDrum_FavoriteFontHeight(const QString& ACaption, int AButtonHeight);
// The drum text with a favourite appended, in braces when it is a name of several characters.
QString ChangeNoteToDrum_AppendFavorite(const QString& AText, const QString& ACaption);

// The drum dialog: a drum text typed, picked from samples or built from favourite buttons,
// with the notes it gives drawn below.
class TZvk4FormChangeNoteToDrum : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TZvk4FormChangeNoteToDrum(QWidget* AParent = nullptr);

    // Inserting or converting sets the caption, the prompt and the tips.
    void SetHMIFromInfo(const TrecZvk4FormInfo_ChangeNoteToDrum& AInfo);
    void GetInfoFromHMI(TrecZvk4FormInfo_ChangeNoteToDrum& AInfo) const;
    void DrawPreview() override;

    QLabel* lblDrumMark = nullptr;
    QComboBox* cbbDrumStr = nullptr;
    QList<TQXSpeedButton*> FavoriteButtons;
    QPushButton* btnSample = nullptr;
    QPushButton* btnEditFont = nullptr;
    QPushButton* btnPreview = nullptr;
    QLabel* imgPreview = nullptr;
    QPlainTextEdit* memTips = nullptr;

private:
    void EditFont();

    TrecZvk4FormInfo_ChangeNoteToDrum FInfo;
};

// The drum dialog; true on OK with Value read back.
bool ExecuteChangeNoteToDrum(TrecZvk4FormInfo_ChangeNoteToDrum& AInfo, QWidget* AParent);
