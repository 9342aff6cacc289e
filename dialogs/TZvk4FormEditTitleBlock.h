#pragma once

#include "foundation/TZvk4SymbolEditType.h"
#include "symbols/TrecZvk4SectionTitleBuffer.h"
#include "ui/TZvk4ModalForm.h"

#include <QList>
#include <QRect>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QTimer;
class TQXImageBox;

// The record of the title-block dialog: what to do (add, change, remove) and the title.
struct TrecZvk4FormInfo_EditTitleBlock
{
    TZvk4SymbolEditType EditType = setAdd;
    TrecZvk4SectionTitleBuffer Value;

    void SetToDefault()
    {
        EditType = setAdd;
        Value.SetToDefault();
    }
};

// The title-block editor: seven rows (text, font size, line top), each with its drop-down menu
// of demonstration texts and set-up dialogs, and a live preview laid out as the page lays the
// title out, whose items can be clicked and then moved or resized. Font sizes act on the
// document's font table at once.
class TZvk4FormEditTitleBlock : public TZvk4ModalForm
{
public:
    // AInitItem: the row to focus and the current item, -1 the title and none.
    // AFontSizeAdjusted, when given, is set once a size step changes a title font.
    explicit TZvk4FormEditTitleBlock(QWidget* AParent = nullptr, bool bForPageSymbol = false, int AInitItem = -1,
                                     bool* AFontSizeAdjusted = nullptr);

    void SetHMIFromInfo(const TrecZvk4FormInfo_EditTitleBlock& AInfo);
    void GetInfoFromHMI(TrecZvk4FormInfo_EditTitleBlock& AInfo) const;
    // False, after the message, when all seven texts are blank.
    bool Check() override;
    void DrawPreview() override;
    // Runs the recogniser over the key-and-meters and expression rows; when it would change
    // them, asks through the operation hint and takes its results on yes. False when nothing
    // was to change.
    bool CheckAndCorrectABCText();

    // OK: the check, then the correction offer.
    void accept() override;
    // Cancel and Esc: a new title with text typed asks first.
    void reject() override;

    // -1 for none.
    int CurrentItem() const { return FCurrentItem; }
    // Each item's bounds on the preview image, in pixels.
    const QList<QRect>& BoundsArray_Items_Scaled_Device() const { return FItemBounds; }
    bool FontSizeAdjusted() const { return bFontSizeAdjusted; }

    // One step of the row's font size or line top (bUp: larger size, higher line).
    void StepSize(int ARow, bool bUp);
    void StepPos(int ARow, bool bUp);
    // F1: the title wrapped in braces (scattered over the width) or unwrapped.
    void ToggleScatterAlign();
    // F9 and F11: the subtitle and the credits aligned to the key-and-meters line.
    void AlignTops();
    void AlignMiddles();
    // "示范填写": all seven rows filled with an example.
    void FillDemo();

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
    void keyPressEvent(QKeyEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;

private:
    QString RowText(int ARow) const;
    void SetRowText(int ARow, const QString& AText);
    bool AllRowsBlank() const;
    TrecZvk4SectionTitleBuffer RowsToBuffer() const;
    void RefreshSizeLabels();
    QMenu* BuildMenu(int ARow);
    bool HandleKey(QKeyEvent* AEvent);
    void ClickPreview(const QPoint& APos);
    // The set-up dialogs and the recogniser dialog behind the rows.
    void SimpleSetupTitle();
    void SimpleSetupKeyAndMeters();
    void SimpleSetupWordsByAndMusicBy();
    void SimpleSetupExpression();
    void BuildKeyAndMeters();
    void BuildWordsByAndMusicBy();
    void BuildWordsByAndMusicBy_Old();
    void BuildExpression();
    void AutoCorrect(int ARow);
    void SetFonts();
    void ShowHelp();
    void OnClickTimer();

    bool FbForPageSymbol;
    int FInitItem;
    int FCurrentItem;
    bool bFontSizeAdjusted = false;
    bool* FFontSizeAdjustedOut;
    int FClickCountForChangingKeyAndMeterAndTempo = 0;
    QLabel* Array_Name[cZvk4TitleTextItemCount] = {};
    QLineEdit* Array_Text[cZvk4TitleTextItemCount] = {};
    QLabel* Array_Size_Label[cZvk4TitleTextItemCount] = {};
    QWidget* Array_Size_Updown[cZvk4TitleTextItemCount] = {};
    QLabel* Array_Pos_Label[cZvk4TitleTextItemCount] = {};
    QWidget* Array_Pos_Updown[cZvk4TitleTextItemCount] = {};
    QAction* FScatterAction = nullptr;
    TQXImageBox* imgPreview = nullptr;
    QWidget* UpDownPreview_Size = nullptr;
    QTimer* FClickTimer = nullptr;
    QList<QRect> FItemBounds;
};

// The dialog on AInfo (edit type setAdd, setChange), AInitItem the item to focus (-1 none). The
// host's hide-expression option is off while it is open. On OK or "删除" the record is read
// back, bFontSizeAdjusted tells whether a font size was changed, and the result is true.
bool ExecuteEditTitleBlock(TrecZvk4FormInfo_EditTitleBlock& AInfo, bool& bFontSizeAdjusted, bool bForPageSymbol,
                           int AInitItem, QWidget* AParent = nullptr);
