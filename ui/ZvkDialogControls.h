#pragma once

#include <QRect>
#include <QString>

class QGroupBox;
class QLabel;
class QToolButton;
class QWidget;

// Controls of the hand-placed windows, named so their tests find them, at fixed places.

QLabel* MakeLabel(QWidget* AParent, const QString& AName, const QString& ACaption, const QRect& AGeometry);
// An empty caption gives a frame without a title.
QGroupBox* MakeGroup(QWidget* AParent, const QString& AName, const QString& ACaption, const QRect& AGeometry);
// A flat text button.
QToolButton* MakeToolButton(QWidget* AParent, const QString& AName, const QString& ACaption, const QRect& AGeometry);
