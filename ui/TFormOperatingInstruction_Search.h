#pragma once

#include "ui/TZvk4ModalForm.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QListWidget;
class QMenu;
class QToolButton;
class TZvk4FormOperatingInstruction;

// The search window "搜索关键词" of the instruction browser: finds items by keyword, exactly or
// loosely, and shows a clicked result in the browser.
class TFormOperatingInstruction_Search : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TFormOperatingInstruction_Search(TZvk4FormOperatingInstruction* ABrowser);

    // The preset keywords, in the order the box and the "..." menu offer them.
    static const QStringList& PresetKeywords();
    // Where the window's frame goes: left of the browser (its right edge 30 pixels away) when the
    // browser's left edge is at least 100 pixels right of the main window's, else 30 pixels right
    // of it; centred vertically on the browser.
    static QPoint PlaceBeside(const QRect& ABrowserOnScreen, int AMainWindowLeft, const QSize& AFrameSize);

    // Searches with the keyword in the box; with bShowMessages an empty keyword or no match is
    // told to the user.
    void Search(bool bShowMessages);

protected:
    void keyPressEvent(QKeyEvent* AEvent) override;

private:
    void ChooseResult(int AIndex);

    TZvk4FormOperatingInstruction* FBrowser;
    QStringList FKeywordsList;
    QMenu* FPopupmenu_FavoriteKeywords = nullptr;
    QComboBox* cbbKeyword = nullptr;
    QToolButton* sbtnFavoriteKeywords = nullptr;
    QCheckBox* cbFuzzySearch = nullptr;
    QPushButton* btnSearch = nullptr;
    QListWidget* lbSearchResults = nullptr;
};
