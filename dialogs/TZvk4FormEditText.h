#pragma once

#include "foundation/TZvk4SymbolEditType.h"
#include "platform/GPTypes.h"
#include "ui/TZvk4ModalForm.h"

#include <QString>

#include <functional>

class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class TQXImageBox;

struct TrecZvk4FormInfo_EditText
{
    TZvk4SymbolEditType EditType = setAdd;
    // The document text without its quotes: blanks written "\s", quotes "\x0022", line breaks "\n".
    QString Text_ABC;
    // Where the preview draws the text: its left edge on the page (mm), the voice text of its
    // line before it, and where that text's first symbol stands.
    float ForPreview_X_Left = 0.0f;
    QString ForPreview_ABCText_Left;
    TGPPointF ForPreview_FirstSymbolRefPt;

    // Insert, no text, at the document's left margin, without context.
    void SetToDefault();
};

// The field's text as the document writes it inside quotes, and back.
QString EditText_FieldToABC(const QString& AField);
QString EditText_ABCToField(const QString& AText_ABC);
// Every "\r\n", "\r" and "\n" of a pasted text as the escape "\n".
QString EditText_LineBreaksToEscapes(const QString& AText);

// The width (mm) of a piece of the field's text; 0 or less when it draws nothing.
using TZvk4TextPieceWidth = std::function<float(const QString& APiece)>;
// The piece's quoted, escaped form as a voice fragment at scale 1.
float EditText_MeasurePiece(const QString& APiece);
// The field's text with "\n" inserted wherever a line starting at AX_Left would pass ALimit.
// A "{ }" group and a backslash escape are never split; every line keeps at least one of them,
// and breaking stops (leaving the rest as it is) at a line whose first one does not fit.
QString EditText_BreakIntoLines(const QString& AField, float AX_Left, float ALimit, const TZvk4TextPieceWidth& AWidth);

// The standard-text dialog.
class TZvk4FormEditText : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TZvk4FormEditText(QWidget* AParent = nullptr);

    QString SymbolName() const override { return QStringLiteral("标准文字"); }
    void SetHMIFromInfo(const TrecZvk4FormInfo_EditText& AInfo);
    void GetInfoFromHMI(TrecZvk4FormInfo_EditText& AInfo) const;
    void DrawPreview() override;

    // F1: "\n" inserted where the text passes the page's right edge.
    void BreakIntoLines();
    // F2: "\n" at the caret.
    void InsertLineBreak();
    // F3: every "\n" removed.
    void RemoveLineBreaks();
    // F4: the text menu below the field.
    void DropDownMenu();
    // F5: the clipboard's text, its lines joined by "\n", replaces the field.
    void PasteLines();
    // F8: the recogniser's result replaces the field.
    void AutoCorrect();
    void SetFonts();
    void ShowHelp();
    static QString HelpText();

    QGroupBox* gbText = nullptr;
    QLineEdit* btnedText = nullptr;
    QMenu* pmText = nullptr;
    TQXImageBox* imgPreview = nullptr;
    QPushButton* btnPreview = nullptr;
    QPushButton* btnSetFont = nullptr;
    QPushButton* btnHelp = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnRemove = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    void keyPressEvent(QKeyEvent* AEvent) override;

private:
    void BuildMenu();
    void InsertAtCaret(const QString& AText);

    float FX_Left = 0.0f;
    QString FABCText_Left;
    TGPPointF FFirstSymbolRefPt;
    float FContextScale = 0.0f;
    TGPRectF FContextBounds;
};

// True on OK or Remove, the record read back.
bool ExecuteEditText(TrecZvk4FormInfo_EditText& AInfo, QWidget* AParent = nullptr);
