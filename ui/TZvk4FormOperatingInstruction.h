#pragma once

#include "ui/TOperatingInstructionIndex.h"
#include "ui/ZvkOperatingInstruction.h"

#include <QStringList>
#include <QWidget>

#include <memory>

class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The operating-instruction browser "操作指南": the categories of the instructions as collapsible
// buttons over the shown item's text, stepping to the previous and next item, and the search
// window. Built once, as a borderless child of the main window's side panel; a hide is posted
// to the main window.
class TZvk4FormOperatingInstruction : public QWidget
{
    Q_OBJECT

public:
    // Builds the controls over the lines of the instructions (the built-in text when none given).
    explicit TZvk4FormOperatingInstruction(QWidget* AParent = nullptr);
    TZvk4FormOperatingInstruction(const QStringList& ALines, QWidget* AParent);
    ~TZvk4FormOperatingInstruction() override;

    const TCategoryItems& CategoryItems() const { return FCategoryItems; }
    // The shown item; -1, -1 before the first choice.
    TIdPair CurrentId() const { return {FCurrID_Cat, FCurrID_Item}; }

    // The matching items, kept as the search results; the keyword as the search window gives it.
    void GetSearchResults(const QString& AKeyword, bool bFuzzySearch);
    const QList<TIdPair>& SearchResults() const { return SearchResults_IdPair; }
    // The numbered captions of the results.
    QStringList SearchResultsToStrings() const;
    // Shows the item (nothing for an id that names none).
    void GotoItem(const TIdPair& AIdPair);
    void GotoSearchResults(int AIndex);
    void GotoPrevious();
    void GotoNext();
    // Wrapping lines (vertical scroll bar only) or not (both scroll bars).
    void ToggleMemoHorzScrollBar();
    // Opens the search window beside the browser, modally; always true.
    bool OpenSearchWindow();

    // The greeting shown before the first choice, by the system's language.
    static QString GreetingText(bool bSimplifiedChinese);
    static bool IsSimplifiedChineseSystem();

signals:
    void PostMessageToMain(int AMessage, qint64 AWParam, qint64 ALParam);

protected:
    void hideEvent(QHideEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void CreateHMI(const QStringList& ALines);
    void FillCategoryButtons();
    void PlaceControls();
    void PlaceHomeButton();
    void VisitHomePage();

    TCategoryItems FCategoryItems;
    std::unique_ptr<TOperatingInstructionIndex> FIndex;
    int FCurrID_Cat = -1;
    int FCurrID_Item = -1;
    QList<TIdPair> SearchResults_IdPair;
    QTreeWidget* CategoryButtons = nullptr;
    QWidget* FPanel = nullptr;
    QPlainTextEdit* FmemRemark = nullptr;
    QPushButton* HomeButton = nullptr;
    bool FbChinese = true;
};
