#pragma once

#include "ui/TZvk4ModalForm.h"

#include <QList>
#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QScrollArea;
class QTimer;

enum TZvk4FormInfo_StartWork_ReturnValueType : int
{
    fiswrvtNone = 0,
    fiswrvtRecentFiles = 1,
    fiswrvtDemoSongs = 2,
    fiswrvtNew = 3,
    fiswrvtNewFrom = 4,
    fiswrvtOpen = 5,
    fiswrvtOpenFromClipboard = 6,
    fiswrvtQuickStart = 7,
    fiswrvtIntroBasic = 8,
};

struct TZvk4FormInfo_StartWork_ReturnValue
{
    TZvk4FormInfo_StartWork_ReturnValueType aType = fiswrvtNone;
    int aData = 0;
    bool operator==(const TZvk4FormInfo_StartWork_ReturnValue&) const = default;
};

struct TZvk4FormInfo_StartWork
{
    // The recent documents, newest first (borrowed).
    const QStringList* RecentFiles = nullptr;
    TZvk4FormInfo_StartWork_ReturnValue ReturnValue;
};

void StartWork_ReturnValueSetToDefault(TZvk4FormInfo_StartWork& AInfo);

// A block of lines of the instructions: one tip.
struct TrecZvk4RangeOfTips
{
    int Start = 0;
    int Len = 0;
    bool operator==(const TrecZvk4RangeOfTips&) const = default;
};

// The start page "开始工作": the recent documents and the demo songs as links, links for a new
// document, opening one and opening the clipboard's, and a random tip of the instructions. It
// returns what the user chose.
class TZvk4FormStartWork : public TZvk4ModalForm
{
    Q_OBJECT

public:
    static constexpr int cRowHeight = 23;
    static constexpr int cDemoLabelOffset = 23;
    static constexpr int cDemoRowsOffset = 48;

    explicit TZvk4FormStartWork(QWidget* AParent = nullptr);

    // Builds the recent-file and demo rows.
    void SetHMIFromInfo(const TZvk4FormInfo_StartWork& AInfo);
    void GetInfoFromHMI(TZvk4FormInfo_StartWork& AInfo) const { AInfo.ReturnValue = FReturnValue; }

    // The tips of the instruction lines: each item's hyphen line, caption, closing hyphen line and
    // the lines after it up to a blank line.
    static QList<TrecZvk4RangeOfTips> GetTipRanges(const QStringList& ALines);
    const QList<TrecZvk4RangeOfTips>& TipRanges() const { return FTipItemRangeArray; }
    // Shows that tip (nothing for an index outside the ranges).
    void ShowTip(int AIndex);
    QScrollArea* ScrollBox() const { return ScrollBox1; }

protected:
    void keyPressEvent(QKeyEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    // A click on the label closes the page with that choice.
    void MakeLink(QLabel* ALabel, TZvk4FormInfo_StartWork_ReturnValueType AType, int AData);
    void Choose(TZvk4FormInfo_StartWork_ReturnValueType AType, int AData);
    QLabel* AddRowLabel(const QString& AName, const QString& AText, int AX, int AY);
    // A file's row at AY: a link returning AType with AData, or, for fiswrvtNone, the text
    // greyed (the file is missing).
    QLabel* AddFileRow(const QString& AName, const QString& AText, const QString& AHint, int AY,
                       TZvk4FormInfo_StartWork_ReturnValueType AType, int AData);

    TZvk4FormInfo_StartWork_ReturnValue FReturnValue;
    QStringList FTipStrings;
    QList<TrecZvk4RangeOfTips> FTipItemRangeArray;
    QScrollArea* ScrollBox1 = nullptr;
    QWidget* FRows = nullptr;
    QPlainTextEdit* memTips = nullptr;
    QTimer* Timer1 = nullptr;
};

// Shows the page; true, with the choice in the record, when it closed with OK.
bool ExecuteStartWork(TZvk4FormInfo_StartWork& AInfo);
