#pragma once

#include "ui/TZvk4ModalForm.h"

#include <QString>
#include <QStringList>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class TQXImageBox;
class TZvk4PageControlCoreSymbol;
struct TrecZvk4SymbolAttachExtend;

// The extended-symbol chooser's record.
struct TrecZvk4FormInfo_GetABCTextOfAttachExtend
{
    // Opened from the main window: the remark group shows.
    bool bForExternalUsage = false;
    // The page of the symbol control shown first.
    int InitPageIndex = 0;
    QString ABCText;

    void SetToDefaultForExternalUsage()
    {
        bForExternalUsage = true;
        InitPageIndex = 0;
        ABCText.clear();
    }
    void SetToDefaultForInternalUsage()
    {
        bForExternalUsage = false;
        InitPageIndex = 8;
        ABCText.clear();
    }
    // The first character of the text with its escapes decoded; 0 for an empty text.
    char16_t GetUnicode() const;
    // An extended symbol of that one character.
    void ToRecZvk4SymbolAttachExtend(TrecZvk4SymbolAttachExtend& ARec) const;
};

// The document text of a glyph: always "\x" and four lower-case hexadecimal digits.
QString GetABCTextOfAttachExtend_GlyphText(char16_t AUnicode);
// The remark memo's lines.
QStringList GetABCTextOfAttachExtend_RemarkLines();

// The chooser: the music font's extended symbols on twelve pages; a click shows the glyph's
// text and its preview, OK returns the text.
class TFormZvk4GetABCTextOfAttachExtend : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TFormZvk4GetABCTextOfAttachExtend(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecZvk4FormInfo_GetABCTextOfAttachExtend& AInfo);
    void GetInfoFromHMI(TrecZvk4FormInfo_GetABCTextOfAttachExtend& AInfo) const;
    void DrawPreview() override;

    QGroupBox* gbSymbols = nullptr;
    TZvk4PageControlCoreSymbol* PageControlCoreSymbol = nullptr;
    QLineEdit* edtABCText = nullptr;
    QGroupBox* gbPreview = nullptr;
    TQXImageBox* imgPreview = nullptr;
    QGroupBox* gbRemark = nullptr;
    QPlainTextEdit* memRemark = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void SymbolClicked(char16_t AUnicode);
};

// True when closed with OK; ABCText then holds the chosen glyph's text.
bool ExecuteEditAttachExtend_GetABCText(TrecZvk4FormInfo_GetABCTextOfAttachExtend& AInfo, QWidget* AParent = nullptr);
