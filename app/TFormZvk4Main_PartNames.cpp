// The part-name pop-up of the extend mode and the command that renames the highlighted part.

#include "app/TFormZvk4Main.h"

#include "foundation/TZvk4EditMode.h"
#include "model/TZvk4SimpleBuffer.h"
#include "ui/TQXGDIPlusPaintBox.h"
#include "ui/TQXScorePanel.h"

#include <QAction>
#include <QMenu>

// Offers the names in FPartNameStrings as a pop-up beside a highlighted part name and writes the
// chosen one to the document. The menu is rebuilt from the list before it is popped up, and its
// actions carry list indexes. A click and the stepping command both end in
// Operation_SetPartName_Highlight, where the model supplies the text change.
void TFormZvk4Main::CreateMenuForPartNameList()
{
    if (FPopupMenuForPartNameList)
    {
        FPopupMenuForPartNameList->close();
        // Deletion waits for the event loop, so a menu whose action is still being handled is not
        // destroyed under it.
        FPopupMenuForPartNameList->deleteLater();
        FPopupMenuForPartNameList = nullptr;
    }
    if (FPartNameStrings.isEmpty())
        return;
    FPopupMenuForPartNameList = new QMenu(this);
    for (int i = 0; i < FPartNameStrings.size(); ++i)
    {
        // "&" would become an access key.
        QString Caption = FPartNameStrings[i];
        // Doubling affects the caption alone: "A & B" is shown correctly, and since a click passes
        // the index, the name written keeps its single "&".
        Caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* Item = FPopupMenuForPartNameList->addAction(Caption);
        Item->setData(i);
        connect(Item, &QAction::triggered, this, [this, i]() { PopupMenuForPartNameClick(i); });
    }
}

void TFormZvk4Main::CreateAndPopupMenuForPartNameList(const QPoint& AScreenPos)
{
    CreateMenuForPartNameList();
    PopupMenu(FPopupMenuForPartNameList, AScreenPos);
}

bool TFormZvk4Main::PartNameList_CreateAndPopupMenu_Highlight()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !FScorePanel || !EditMode_IsExtend(FEditMode) || !model->Highlight_IsAttach())
        return false;
    const int Attach = model->Highlight_GetAttachIndex();
    QString Name;
    if (!model->Attach_IsAttachText_PartName(Attach, Name))
        return false;
    const TrecZvk4RectAtPage Bounds = model->Attach_GetSymbolBounds_RectAtPage(Attach);
    if (Bounds.PageIndex < 0)
        return false;
    QWidget* Box = FScorePanel->PaintBox();
    if (!Box)
        return false;
    // The menu opens at the bottom right corner of the name's bounds.
    const TGPPoint Pt = FScorePanel->Geometry().PagePosToDevicePos(TrecZvk4PagePos::Create(
        Bounds.PageIndex, TGPPointF(Bounds.Rect.X + Bounds.Rect.Width, Bounds.Rect.Y + Bounds.Rect.Height)));
    // Device pixels of the panel's bitmap to the paint box's points, then to the screen.
    const qreal Ratio = Box->devicePixelRatioF();
    // With a ratio of 2, the device point (300, 160) becomes (150, 80) in the paint box.
    CreateAndPopupMenuForPartNameList(Box->mapToGlobal(QPointF(Pt.X / Ratio, Pt.Y / Ratio)).toPoint());
    // An empty name list leaves the pointer null, which tells the caller that no menu was made.
    return FPopupMenuForPartNameList != nullptr;
}

void TFormZvk4Main::PopupMenuForPartNameClick(int ATag)
{
    // The name is looked up at the time of the click, so the index is tested against the list as
    // it is then; one outside it gives an empty name.
    Operation_SetPartName_Highlight(ATag >= 0 && ATag < FPartNameStrings.size() ? FPartNameStrings[ATag] : QString());
}

bool TFormZvk4Main::Operation_SetPartName_Highlight(const QString& NewPartName)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    TrecZvk4ABCTextReplaceItem item;
    if (!model || !model->System_CanChangePartName_Highlight(NewPartName, item))
        return false;
    TZvk4ABCTextReplaceItems items{item};
    return ApplyReplaceItems(items, nullptr, nullptr, false);
}

bool TFormZvk4Main::Operation_TogglePartName_Highlight(bool bDecrease)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsExtend(FEditMode) || !model->Highlight_IsAttach() || FPartNameStrings.isEmpty())
        return false;
    QString name;
    if (!model->Attach_IsAttachText_PartName(model->Highlight_GetAttachIndex(), name))
        return false;
    const int n = int(FPartNameStrings.size());
    // A name not in the list steps to the list's first or last.
    const int i = int(FPartNameStrings.indexOf(name));
    // Both directions wrap. With 3 names, stepping back from 0 gives (3 + 0 - 1) % 3 = 2; adding n
    // keeps the remainder from going negative. Stepping on from 2 gives 0.
    const int next = i < 0 ? (bDecrease ? n - 1 : 0) : bDecrease ? (n + i - 1) % n : (i + 1) % n;
    return Operation_SetPartName_Highlight(FPartNameStrings[next]);
}
