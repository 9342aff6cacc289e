#pragma once

#include "ui/TZvk4ModalForm.h"

#include <QString>
#include <QStringList>

#include <array>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;
class TQXImageBox;
class TQXRadioGroup;
struct TrecZvk4SymbolAttachText;

// The special-text catalogue's record.
struct TrecZvk4FormInfo_GetABCTextOfAttachText
{
    // Opened from the main window: the remark group shows.
    bool bForExternalUsage = false;
    // The page shown first.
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
        InitPageIndex = 0;
        ABCText.clear();
    }
    // True for plain words or a text that does not parse.
    bool IsNormalTextOnly() const;
    // A normal text of font usage 19 ("特殊文字1") with no occupancy.
    void ToRecZvk4SymbolAttachText(TrecZvk4SymbolAttachText& ARec) const;
};

// The catalogue's pages in the order the page control shows them.
enum TAttachTextCatalogPage
{
    atcpCommonPhrase,
    atcpKeyAndTempo,
    atcpNoteAndChord,
    atcpChordName,
    atcpGeneralLine,
    atcpFramedText,
    atcpCircledNote,
    atcpFigure,
    atcpArc,
    atcpLinesAndCurves,
    atcpComplexPlay,
    atcpOthers,
};
inline constexpr int cAttachTextCatalogPageCount = 12;

// The tab caption of the page; empty for no page.
QString AttachTextCatalog_PageCaption(int APage);
// The items as the page's radio group (or the playback list, numbered) shows them.
QStringList AttachTextCatalog_Items(int APage);
// The sample text of the page's item; empty outside the page's table.
QString AttachTextCatalog_Text(int APage, int AItem);
// The playback page's help, line by line.
QStringList AttachTextCatalog_ComplexPlayHelpLines();
// The text the dialog returns for its final text: with bDetectFireSpider a private-use glyph text
// keeps the inner part its recogniser reports.
QString AttachTextCatalog_ResultText(const QString& AFinalText, bool bDetectFireSpider);

// "设置特殊文字": twelve pages of samples; the chosen one goes into the final text, which the
// user may edit and which is previewed as an attached text.
class TFormZvk4GetABCTextOfAttachText : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TFormZvk4GetABCTextOfAttachText(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecZvk4FormInfo_GetABCTextOfAttachText& AInfo);
    void GetInfoFromHMI(TrecZvk4FormInfo_GetABCTextOfAttachText& AInfo) const;
    void DrawPreview() override;
    // The active page's selected sample replaces the final text; the preview follows.
    void OnRadioGroupAndTabSheetClick();

    QTabWidget* PageControl = nullptr;
    // One per page; none for the playback page.
    std::array<TQXRadioGroup*, cAttachTextCatalogPageCount> RadioGroups{};
    QPushButton* btnEditLinesAndCurves = nullptr;
    QComboBox* cbbComplexPlay = nullptr;
    QPushButton* btnComplexPlay = nullptr;
    QPlainTextEdit* memComplexPlayHelp = nullptr;
    QLineEdit* ledFinalText = nullptr;
    QPushButton* btnPreview = nullptr;
    TQXImageBox* imgPreview = nullptr;
    QGroupBox* gbRemark = nullptr;
    QPlainTextEdit* memRemark = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void EditLinesAndCurves();
    void BuildComplexPlayCode();
};

// True only when closed with OK and ABCText is not empty.
bool ExecuteEditAttachText_GetABCText(TrecZvk4FormInfo_GetABCTextOfAttachText& AInfo, QWidget* AParent = nullptr);
