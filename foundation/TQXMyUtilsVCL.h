#pragma once

#include <QByteArray>
#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QObject;
class QPainter;
class QPlainTextEdit;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QWidget;

// Helpers for controls, menus, dialogs and canvases. Members that touch widgets are defined in
// ui/; the memory-stream strings and the pure text and number helpers in foundation/.
class TQXMyUtilsVCL
{
public:
    // --- memory-stream strings (foundation/) -------------------------------------------------
    // A 32-bit signed count of UTF-16 code units, then the code units, little-endian.
    static void MemoryStream_WriteString(QByteArray& AStream, const QString& AStr);
    // Reads one string at APos of the buffer and moves APos past it; false (nothing read, APos
    // kept) for a missing buffer or a count that is negative or beyond the remaining bytes.
    static bool MemoryStream_ReadString(const char* ABuffer, qint64 ASize, qint64& APos, QString& AStr);
    // A block that is exactly one string: false (AStr empty) for anything else.
    static bool MemoryStream_ReadWholeString(const char* ABuffer, qint64 ASize, QString& AStr);
    // A 32-bit signed integer, little-endian; the reader is false (APos kept) when fewer than four
    // bytes remain.
    static void MemoryStream_WriteInteger(QByteArray& AStream, std::int32_t AValue);
    static bool MemoryStream_ReadInteger(const char* ABuffer, qint64 ASize, qint64& APos, std::int32_t& AValue);

    // --- text and numbers (foundation/) ------------------------------------------------------
    // 0 for empty text, else the number of lines (CR LF, CR or LF; a final break adds none).
    static int GetTextLineCount(const QString& AText);
    // The text between the quotation marks when it starts and ends with one, else unchanged.
    static QString ProcessFileName_RemoveQuotationMark(const QString& FileName);
    // Percent to alpha and back, rounded half to even, kept within range.
    static int ConvertTransparency_100to255(int Value_100);
    static int ConvertTransparency_255to100(int Value_255);
    static bool CopyTextToClipboard(const QString& AText);

    // --- setters that fire no change handler (ui/); nothing for a missing control ------------
    static void Edit_SetText(QLineEdit* AEdit, const QString& AText);
    static void LabeledEdit_SetText(QLineEdit* AEdit, const QString& AText);
    static void ButtonedEdit_SetText(QLineEdit* AEdit, const QString& AText);
    // The edit's file name without the quotation marks around it, written back without events.
    static void ProcessFileName_RemoveQuotationMark_LabeledEdit(QLineEdit* ALabeledEdit);
    static void Memo_SetText(QPlainTextEdit* AMemo, const QString& AText);
    static void ComboBox_SetItemIndex(QComboBox* AComboBox, int AIndex);
    static void ComboBox_SetText(QComboBox* AComboBox, const QString& AText);
    static void CheckBox_SetChecked(QCheckBox* ACheckBox, bool AValue);
    static void RadioButton_SetChecked(QRadioButton* ARadioButton, bool AValue);
    // Checks the group's button with that id (none for -1).
    static void RadioGroup_SetItemIndex(QButtonGroup* AGroup, int AIndex);
    static void SpinEdit_SetValue(QSpinBox* ASpinEdit, int AValue);
    static void Trackbar_SetPos(QSlider* ATrackbar, int APos);
    static void PageControl_SetActiveIndex(QTabWidget* APageControl, int AIndex);
    static void Label_SetText(QLabel* ALabel, const QString& AText);

    // --- numeric fields (ui/): "." in every locale, as the document writes numbers ----------
    static void Edit_SetValue(QLineEdit* AEdit, double Value, int FracDigitCount);
    static void LabeledEdit_SetValue(QLineEdit* AEdit, double Value, int FracDigitCount);
    static void Label_SetValue(QLabel* ALabel, double Value, int FracDigitCount);
    static float Edit_GetValue_Single(QLineEdit* AEdit, float DefaultValue);
    static float LabeledEdit_GetValue_Single(QLineEdit* AEdit, float DefaultValue);
    static float Label_GetValue_Single(QLabel* ALabel, float DefaultValue);
    static int Edit_GetValue_Integer(QLineEdit* AEdit, int DefaultValue);
    static int LabeledEdit_GetValue_Integer(QLineEdit* AEdit, int DefaultValue);
    static void Edit_AdjustValue(QLineEdit* AEdit, double Delta, int FracDigitCount, bool bDec, double MinValue,
                                 double MaxValue, bool bSnapToGrid);
    static void LabeledEdit_AdjustValue(QLineEdit* AEdit, double Delta, int FracDigitCount, bool bDec,
                                        double MinValue, double MaxValue, bool bSnapToGrid);
    static void Label_AdjustValue(QLabel* ALabel, double Delta, int FracDigitCount, bool bDec, double MinValue,
                                  double MaxValue, bool bSnapToGrid);
    // The stepped value of a text (see Edit_AdjustValue); 0 for text that is no number.
    static double AdjustedValue(const QString& AText, double Delta, bool bDec, double MinValue, double MaxValue,
                                bool bSnapToGrid);

    // --- menus (ui/): the tag is the action's data -------------------------------------------
    using TMenuClick = std::function<void(QAction*)>;
    static QAction* AddMenuItem(QMenu* Dest, const QString& ACaption, const TMenuClick& AOnClick, int ATag,
                                bool AEnabled);
    static QAction* AddSubMenuItem(QMenu* Dest, const QString& ACaption, const TMenuClick& AOnClick, int ATag);
    static QAction* AddMenuItem_Seperator(QMenu* Dest);
    static QAction* AddSubMenuItem_Seperator(QMenu* Dest);
    static void InsertMenuItemToStart(QMenu* Dest, const QString& ACaption);
    // A new item like the old one (caption, shortcut, checked, enabled, name, tag); choosing it
    // chooses the old one. No sub-items.
    static QAction* CloneMenuItem(QAction* AOldItem, QObject* AParent);
    static QAction* AddMenuItem_Clone(QMenu* Dst, QAction* Src);
    static void AddMenu_MenuToMenu(QMenu* Dest, QMenu* Src);
    static void AddMenu_MenuToMenuItem(QMenu* Dest, QMenu* Src);
    static void AddMenu_MenuItemToMenu(QMenu* Dest, QAction* Src);
    // New popup menus; "---" makes a separator. Captions are shown as written.
    static QMenu* CreateMenuFromStrings(const QStringList* CaptionStrings, const TMenuClick& AOnClick);
    static QMenu* CreateMenuFromStringArray(const QStringList& CaptionStrings, const TMenuClick& AOnClick);
    static QMenu* CreatePopupMenuFromMenuSubItems(QAction* Src);
    static void PopupMenu_ToolButton(QObject* AButton);
    static void PopupMenu_SpeedButton(QObject* AButton);
    // A caption shown unchanged by a menu ("&" doubled).
    static QString MenuCaption(const QString& ACaption);

    // --- controls and forms (ui/); tags are the "Tag" property ------------------------------
    static QLineEdit* GetActiveEdit(QWidget* AForm);
    static bool InsertTextToCaret_OfActiveEdit(QWidget* AForm, const QString& AText);
    static void Edit_InsertText(QLineEdit* AEdit, const QString& AText);
    static QString Memo_GetSelectionText(QPlainTextEdit* AMemo);
    static QString ListBox_GetText(QListWidget* AListBox);
    static int GetCheckedRadioButtonTagWithinGroupBox(QGroupBox* AGroupBox);
    static QRadioButton* GetRadioButtonWithinGroupBox(QGroupBox* AGroupBox, int ATag);
    static void SetRadioButtonCheckedWithinGroupBox(QGroupBox* AGroupBox, int ATag);
    static void UpdateHMI_Enabled(QWidget* ATotalControl, QCheckBox* AEnabledControl);
    // Input methods off (bDisable) or on for the form and every widget on it.
    static void SetImeModeForAllComponentsOfForm(QWidget* AForm, bool bDisable);
    static void LockControl(QWidget* AWinControl, bool bLock);
    static QRect GetControlRect(QWidget* AControl);
    static QRect ClientRectToScreenRect(QWidget* AControl, const QRect& R);
    static bool PtInControl(const QPoint& Pt_Screen, QWidget* AControl);
    static bool PtInForm(const QPoint& Pt_Screen, QWidget* AForm);
    static bool MouseCusorInControl(QWidget* AControl);
    static bool MouseCusorInForm(QWidget* AForm);
    // The buttons and keys down (TQXMyUtilsWindows shift-state bits); the mouse and keyboard
    // when unset.
    static std::function<unsigned()> ButtonSourceHook;
    // A new mouse press, polled every CallInteval_ms: reported once, and only when at least
    // MinDelay_ms / CallInteval_ms polls passed since the last poll that saw a button down.
    static unsigned MousePressed(int MinDelay_ms, int CallInteval_ms);
    static void MousePressed_Reset();
    // A press (shift-state button bits) that a window took on its way, so that the next poll
    // sees it even when the button is up again by then.
    static void MousePressed_RecordPress(unsigned AButtons);

    // --- cursor and wait panel (ui/) ---------------------------------------------------------
    static void ChangeCursorToHourGlass();
    static void RestoreCursorBeforeHourGlass();
    static void ShowWaitPanelAndChangeCursorToHourGlass(QWidget* AParentFormOfWaitPanel, const QString& msg);
    static void WaitPanel_ChangeCaption(const QString& NewCaption);
    static void HideWaitPanelAndResotreCursor();
    static QLabel* WaitPanel();

    // --- canvas (ui/) ------------------------------------------------------------------------
    static void Canvas_FillRect(QPainter* ACanvas, const QRect& ARect, const QColor& AColor);
    static void Canvas_Clear(QPainter* ACanvas, const QColor& AColor);
    static void Canvas_DrawRect(QPainter* ACanvas, const QRect& ARect, const QColor& AColor);
    static void Canvas_DrawDashedRect(QPainter* ACanvas, const QRect& ARect, const QColor& AColor);
    static void Canvas_DrawLine(QPainter* ACanvas, const QColor& AColor, const QPoint& Pt1, const QPoint& Pt2);
    static void Canvas_DrawDashLine(QPainter* ACanvas, const QColor& AColor, const QPoint& Pt1, const QPoint& Pt2);
    // XOR drawing: on raster images only.
    static void Canvas_DrawPointIndicator(QPainter* ACanvas, const QPoint& APt, int Size);
    static void Canvas_XorDraw(QPainter* ACanvas, const QRect& ARect, const QColor& AColor);
    static void ColorBox_AddItem(QComboBox* AColorBox, const QColor& ItemColor, const QString& ItemName);
    static void ColorBox_AddItems_1(QComboBox* AColorBox);

    // --- dialogs (ui/) -----------------------------------------------------------------------
    // The chosen file, or empty text when cancelled. Filters are Qt's ("PDF (*.pdf);;...").
    static QString OpenFileDialogByFilter(const QString& AInitDir, const QString& AFilter, const QString& ATitle,
                                          QWidget* AParent = nullptr);
    // Asks before an existing file is overwritten; ADefaultSuffix is added to a name without one.
    static QString SaveFileDialogByFilter(const QString& AInitDir, const QString& AInitFileName,
                                          const QString& AFilter, const QString& ATitle, QWidget* AParent = nullptr,
                                          const QString& ADefaultSuffix = QString());
};
