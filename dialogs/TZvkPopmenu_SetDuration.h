#pragma once

#include "foundation/TZvk4Duration.h"
#include "foundation/TrecZvk4Pitch.h"
#include "ui/TZvkOwnerDrawnMenu.h"

#include <QList>
#include <QString>

#include <functional>

// The duration menu: one item per duration from the sixty-fourth to the whole note with four
// more dashes, each drawn as the note (its first pitch) with that duration, its access key
// and the duration's name, in four columns.
class TZvkPopmenu_SetDuration : public TZvkOwnerDrawnMenu
{
    Q_OBJECT

public:
    TZvkPopmenu_SetDuration(const QList<TrecZvk4Pitch>& APitches,
                            const std::function<void(TZvk4Duration)>& Aproc_OnItemClick, QWidget* AParent = nullptr);

    const QList<TrecZvk4Pitch>& Pitches() const { return FPitches; }
    // The duration of the item; sdNone for a tag without one.
    static TZvk4Duration ItemDuration(int ATag);
    static QSize MeasureItem(int ATag);
    // The duration's name ("8分", "4分附点", ...); empty beyond the table.
    static QString DurationName(TZvk4Duration ADuration);
    void DrawItem(QPainter& ACanvas, const QRect& ARect, int ATag);

private:
    void ItemClick(int ATag);

    QList<TrecZvk4Pitch> FPitches;
    std::function<void(TZvk4Duration)> Fproc_OnItemClick;
};

// The access key of a pop-up item: the space bar for item ASpaceItem (the quarter note of the
// duration menu), "1" to "9" for items 0 to 8, then letters from "A" for item 9 on; empty
// beyond "Z".
QString PopupMenu_SetDuration_GetItemKeyText(int AIndex, int ASpaceItem = 10);
// The same as the label shows it: "空" for the space bar.
QString PopupMenu_SetDuration_GetItemKeyTextOrEmpty(int AIndex, int ASpaceItem = 10);
