#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where our windows place themselves: always with the whole frame on the screen's available
// area (inside the panels and docks), whether or not a window manager moves them afterwards.

// The top-left corner nearest ATopLeft that keeps a frame of AFrameSize inside AArea; a frame
// larger than the area keeps its top-left corner in it.
QPoint WindowPlacement_KeepInside(const QPoint& ATopLeft, const QSize& AFrameSize, const QRect& AArea);
// The available area of the screen under APoint, or of the primary screen when none is there.
QRect WindowPlacement_AvailableArea(const QPoint& APoint);
// Moves the top-level AForm's frame to ATopLeft, kept inside the available area of the screen
// there, and kept inside once more when it is first shown, with its frame.
void WindowPlacement_MoveInside(QWidget* AForm, const QPoint& ATopLeft);
// Centres AForm on AOwner's frame, kept inside the screen, and once more when it is first shown,
// with the size and frame it then has (a dialog sized by its layout grows only then).
void WindowPlacement_CentreOn(QWidget* AForm, const QWidget* AOwner);
