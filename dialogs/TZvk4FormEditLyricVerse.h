#pragma once

#include "abcscanner/TQXRange.h"
#include "document/TrecZvk4LyricVersePrefix.h"
#include "foundation/TZvk4SymbolEditType.h"
#include "ui/TZvk4ModalForm.h"

#include <QString>

class QAction;
class QCheckBox;
class QGroupBox;
class QImage;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class TQXColorBox;
class TQXImageBox;
class TQXUpDown;
class TZvk4SimpleBuffer;
struct TrecZvk4SymbolAttachBranch;

struct TrecZvk4FormInfo_EditLyricVerse
{
    TZvk4SymbolEditType EditType = setAdd;
    TrecZvk4LyricVerseInfo Value;

    void SetToDefault();
    // The slashes at the very start of the text: for the preview each becomes a full-width
    // space; otherwise they are removed and the start note moves on by their number.
    void ProcessSlash(bool bForPreview);
};

// --- the text workbench, without a window ---

// Codes 0..32 other than CR and LF, and the invisible and odd blanks of pasted text.
bool EditLyricVerse_IsLyricBlankChar(QChar C);
// An odd blank other than the plain space.
bool EditLyricVerse_HasAbnormalBlank(const QString& AText);
// Odd blanks removed, or made plain spaces where they separate words; "<br/>" becomes a line
// break; with bRemoveFullWidthSpace every U+3000 goes too.
QString EditLyricVerse_RemoveBlankChars(const QString& AText, bool bRemoveFullWidthSpace);
// "，" after every non-empty line that does not end in a pause or sentence mark.
QString EditLyricVerse_AddBiaoDian(const QString& AText);
// The syllables alone: "_", "[" and "]" removed, "{", "}" and "/" blanked, blanks cleaned.
QString EditLyricVerse_RemoveAllControlChars(const QString& AText);
// Blanks cleaned and every "/" removed, a blank kept in its place after a word character.
QString EditLyricVerse_RemoveSlash(const QString& AText);

// The preview's temporary voice: the melody from the verse's full-beat start with the verse
// under it. False (the record at its defaults) when the model gives no notes there.
bool EditLyricVerse_MakePreviewBranch(const TZvk4SimpleBuffer& AModel, const TrecZvk4FormInfo_EditLyricVerse& AInfo,
                                      TrecZvk4SymbolAttachBranch& ABranch);
// The image cleared to white and that voice drawn into it under horizontal-spacing preset 0;
// the document options are given back however the drawing ends.
void EditLyricVerse_DrawPreview(QImage& AImage, const TZvk4SimpleBuffer* AModel,
                                const TrecZvk4FormInfo_EditLyricVerse& AInfo);

// The lyric verse editor.
class TZvk4FormEditLyricVerse : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TZvk4FormEditLyricVerse(QWidget* AParent = nullptr, const TQXRange& ATextRange = TQXRange());

    bool Check() override;
    void SetHMIFromInfo(const TrecZvk4FormInfo_EditLyricVerse& AInfo);
    void GetInfoFromHMI(TrecZvk4FormInfo_EditLyricVerse& AInfo) const;
    void DrawPreview() override;
    void reject() override;

    // The menu's commands.
    void FillSample();
    void ShowHelp();
    static QString HelpText();
    void PasteWithBlankCheck();
    void PasteCleaned(bool bAll);
    void StripControlChars();
    void StripSlashes();
    void RemoveBlanks();
    void AddPunctuation();
    void WrapSelection(const QString& AOpen, const QString& AClose);
    void CopyWithoutControlChars(bool bSelectionOnly);
    void ToggleDocumentFont();
    void ToggleZoomInLyric();
    void ToggleEnlarge();
    void SetFonts();

    QGroupBox* gbVerseNumber = nullptr;
    QSpinBox* sedStartVerseNumber = nullptr;
    QLabel* lblVerseCount = nullptr;
    QSpinBox* sedVerseCount = nullptr;
    QCheckBox* cbShowVerseNumber = nullptr;
    QGroupBox* gbVertLocate = nullptr;
    QCheckBox* cbLockVertLocate = nullptr;
    QLineEdit* ledVertLocation_Locked = nullptr;
    TQXUpDown* UpDownVertLocation_Locked = nullptr;
    QGroupBox* gbHorzLocation = nullptr;
    QSpinBox* sedHorzLocation_MeasurePos = nullptr;
    QSpinBox* sedHorzLocation_NotePos = nullptr;
    QGroupBox* gbOcupy = nullptr;
    QCheckBox* cbOcupyHorz = nullptr;
    QCheckBox* cbOcupyVert = nullptr;
    QCheckBox* cbAutoRightLocate = nullptr;
    QGroupBox* gbLyrics = nullptr;
    QPlainTextEdit* memLyricsABCText = nullptr;
    QGroupBox* gbFont = nullptr;
    QPushButton* btnSetFont = nullptr;
    QMenu* pmFont = nullptr;
    QAction* FontUsageActions[4] = {};
    QGroupBox* gbColor = nullptr;
    TQXColorBox* ColorBox = nullptr;
    QGroupBox* gbPreview = nullptr;
    TQXImageBox* imgPreview = nullptr;
    QMenu* pmProcessLyrics = nullptr;
    QAction* actZoomInLyric = nullptr;
    QPushButton* btnProcessLyrics = nullptr;
    QPushButton* btnPreview = nullptr;
    QPushButton* btnSample = nullptr;
    QPushButton* btnEnlarge = nullptr;
    QPushButton* btnHelp = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnRemove = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    void keyPressEvent(QKeyEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    // The workbench's keys (F1 to F9 with their modifiers); true when the key was one.
    bool CommandKey(QKeyEvent* AEvent);
    void BuildProcessMenu();
    void BuildFontMenu();
    void OnVerseNumberChanged();
    void OnLockChanged();
    void UpdateLockEnabled();
    void UpdateVerseCountLabel();
    void UpdateUpDown();
    void UpdateTextFont();
    void SetTextAsEdit(const QString& AText);
    void PasteText(const QString& AText);
    TrecZvk4FormInfo_EditLyricVerse RecordFromHMI() const;

    TQXRange FTextRangeWithinVerseABCText;
    bool FbEnlarge = false;
    int FDeltaY = 0;
    bool FbZoomInLyric = false;
    bool FbDocumentFont = false;
    bool FbSelectedOnce = false;
    int FOldColorIndex = -1;
    TrecZvk4FormInfo_EditLyricVerse FInfo;
    bool bCtrlVPressedAndIncludeNonNormalSpace = false;
    QString ClipboardText_BeforeCtrlV;
};

// On OK (and on "删除", as setRemove) the record is read back with its leading slashes turned
// into a later start note, and the result is true. ATextRange is selected in the text box.
bool ExecuteEditLyricVerse(TrecZvk4FormInfo_EditLyricVerse& AInfo, const TQXRange& ATextRange,
                           QWidget* AParent = nullptr);
