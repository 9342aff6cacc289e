#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TQXLabeledEdit;

// What the page-decoration dialogs (page number, watermark, signature, background and free
// images) share: their lists, the picture choice, the size warning and the button row.

// The page-number locations, 0..5.
const QStringList& PageDecoration_LocationNames();
// The placements of a page picture in TPageBkGndBmpDrawPosType order.
const QStringList& PageDecoration_PlacementNames();
// The signature positions in TPageSignMarkerDrawPos order.
const QStringList& PageDecoration_SignPositionNames();
// The pages of a free image: the nine kinds of TZvkDrawToPages before dtpCustom, then "第1页"
// to "第9页".
const QStringList& PageDecoration_PageNames();
// The draw orders in TZvkDrawOrder order.
const QStringList& PageDecoration_DrawOrderNames();

// The file AFile names with the program's image folder before a bare name.
QString PageDecoration_PictureWithFolder(const QString& AFile);
// The open dialog for a picture, in the folder of ACurrentFile when that exists, else in the
// program's image folder; empty when cancelled.
QString PageDecoration_ChoosePictureFile(const QString& ACurrentFile, QWidget* AParent);
// The size warning when the picture is larger than AMaxPixels either way; nothing for a picture
// that fits or cannot be read.
void PageDecoration_WarnIfPictureTooLarge(const QString& AFile, int AMaxPixels);
// The caption of AControl at (AX, AY), as wide as its text.
QLabel* PageDecoration_CaptionAt(QWidget* AParent, QWidget* AControl, const QString& ACaption, int AX, int AY);
// A number edit 70 wide at (AX, AY), its caption at its left, with up-down arrows named "ud" and
// the edit's name after its "led" that step by AStep within AMin..AMax, shown with ADigits.
TQXLabeledEdit* PageDecoration_MakeSteppedEdit(QWidget* AParent, const QString& AName, const QString& ACaption, int AX,
                                               int AY, double AStep, int ADigits, double AMin, double AMax);
// "恢复缺省" at the left, "确定" and "取消" at the right of a row at AY on a form AWidth wide.
void PageDecoration_AddButtons(QDialog* AForm, int AY, int AWidth, const std::function<void()>& AOnDefaults,
                               QPushButton*& ADefault, QPushButton*& AOK, QPushButton*& ACancel);
