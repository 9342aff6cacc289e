/*
 * Runs a modal dialog for the face, height and width-to-height ratio of the digits that notes are
 * drawn with. The controls hold the working state: SetHMIFromInfo fills them from a record,
 * GetInfoFromHMI reads them back within range, and the connected change signals lead to
 * DrawPreview, which reads the controls afresh. List items and preview both draw by putting a
 * trial digit into the current document options, which are shared state. A pair of scope objects
 * therefore brings back the options first and then the note styles and paths built from them.
 */
#include "dialogs/TZvk4FormEditNoteFonts.h"

#include "foundation/TQXMyUtilsVCL.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "platform/IGPGraphics.h"
#include "symbols/TrecZvk4PureNoteStyle.h"
#include "symbols/ZvkSymbolNote.h"
#include "ui/TQXImageBox.h"
#include "ui/TQXLabeledEdit.h"
#include "ui/TQXUpDown.h"
#include "ui/TZvk4DialogMessages.h"
#include "ui/TZvk4DocOptionsRestorer.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkAttachBranchPreview.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

namespace
{

constexpr int cItemHeight = 24;
constexpr float cMMPerInch = 25.4f;
// Uses the digits 1 to 7 with low (d) and high (g) octave marks, underlines, a dot and a dash, so
// a change of face or ratio shows on varied notes.
const QString cPreviewVoice = QStringLiteral("1dd._2d__ 3__4g__5gg__6gg__ 7-");

// The note styles and the note paths kept by note text follow the document options' digit:
// Apply sets a digit for drawing; when the scope ends both are rebuilt from the options, so,
// declared before a TZvk4DocOptionsRestorer, it runs after the options are back.
class TNoteStylesRebuild
{
public:
    TNoteStylesRebuild() = default;
    ~TNoteStylesRebuild() { Rebuild(); }
    // A copy would run one more rebuild at the end of its own scope, possibly while a trial digit
    // is still set.
    TNoteStylesRebuild(const TNoteStylesRebuild&) = delete;
    TNoteStylesRebuild& operator=(const TNoteStylesRebuild&) = delete;

    static void Apply(const TrecZvk4DocOptionsParam_Digit& ADigit)
    {
        // The options must change before Rebuild runs, because the styles are recomputed from
        // them; in the other order the old digit would be drawn.
        DocOptions_Current().Param_MainDigit = ADigit;
        Rebuild();
    }

private:
    static void Rebuild()
    {
        PureNoteStyles_UpdateAll();
        NotePathCache_Clear();
    }
};

// The face items drawn by DrawFaceItem.
class TFaceItemDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* APainter, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override
    {
        // The row number is handed on as the face number, so the list must keep the order of
        // FaceNames. The base class paint is not called, so the item's plain text is never drawn.
        TZvk4FormEditNoteFonts::DrawFaceItem(*APainter, AOption.rect, AIndex.row(),
                                             (AOption.state & QStyle::State_Selected) != 0);
    }
    QSize sizeHint(const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override
    {
        // The fixed height has to agree with the list height worked out in the form's constructor.
        return QSize(QStyledItemDelegate::sizeHint(AOption, AIndex).width(), cItemHeight);
    }
};

// For the name 标准 the result starts "标准" 1{C:1.30}2{C:1.30}3 and goes on to 7 and 0, with the name
// in quotes and one gap code before each digit after the first.
QString FaceItemText(const QString& AName)
{
    // QString::number ignores the user's locale, so the code always gets a point and not a decimal
    // comma.
    const QString gap = QStringLiteral("{C:%1}").arg(QString::number(1.3, 'f', 2));
    QString text = QStringLiteral("\"%1\" 1").arg(AName);
    for (const char digit : {'2', '3', '4', '5', '6', '7', '0'})
        text += gap + QLatin1Char(digit);
    return text;
}

} // namespace

// The index in this list is used as the TZvk4DigitFace value: 0 to 3 are the named faces, 4 to 17
// are 其他1 to 其他14, and 18 is 自定义. A name inserted before the end would shift every face after it.
QStringList TZvk4FormEditNoteFonts::FaceNames()
{
    QStringList names = {QStringLiteral("标准"), QStringLiteral("典雅"), QStringLiteral("端庄"),
                         QStringLiteral("手写")};
    for (int i = 1; i <= 14; ++i)
        names << QStringLiteral("其他%1").arg(i);
    names << QStringLiteral("自定义");
    return names;
}

void TZvk4FormEditNoteFonts::DrawFaceItem(QPainter& ACanvas, const QRect& ARect, int AFace, bool bSelected)
{
    // The background is filled before the checks, so a face out of range or a text without extent
    // still leaves a clean row.
    ACanvas.fillRect(ARect, bSelected ? QColor(Qt::blue) : QColor(Qt::white));
    const QStringList names = FaceNames();
    if (AFace < 0 || AFace >= names.size() || ARect.isEmpty())
        return;
    // Locals are destroyed in reverse order, so the restorer below finishes first and the styles
    // are then rebuilt from the restored options. Swapped, they would stay built for the trial
    // face. The early return after measuring is covered as well.
    const TNoteStylesRebuild rebuild;
    const TZvk4DocOptionsRestorer restorer;
    // Only the face is replaced in the copy, so the item keeps the document's own ratio; the scale
    // computed below evens out its height.
    TrecZvk4DocOptionsParam_Digit digit = DocOptions_Current().Param_MainDigit;
    digit.Face = TZvk4DigitFace(AFace);
    TNoteStylesRebuild::Apply(digit);
    const QString text = FaceItemText(names[AFace]);
    // One pixel is enough here, because this image only carries the measuring call and just the
    // returned bounds are used.
    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    IGPGraphics measure(&probe);
    const TGPRectF b = DrawAttachBranchFromABCText_GDIPlus(measure, text, QString(), 0xFF000000u, nssNormal, false,
                                                           1.0f, TGPPointF(), true);
    // Written as a negated comparison so that a NaN extent is refused along with zero and negative
    // ones, before both are used as divisors.
    if (!(b.Width > 0.0f) || !(b.Height > 0.0f))
        return;
    const QPaintDevice* device = ACanvas.device();
    const float dpiX = device ? float(device->logicalDpiX()) : 96.0f;
    const float dpiY = device ? float(device->logicalDpiY()) : 96.0f;
    const float widthMM = float(ARect.width()) * cMMPerInch / dpiX;
    const float heightMM = float(ARect.height()) * cMMPerInch / dpiY;
    // The smaller ratio keeps the text inside both sides. At 96 dpi a 320 by 24 row is about 84.7
    // by 6.35 mm; bounds of 60 by 5 mm give ratios 1.41 and 1.27, so the scale is 1.27 * 0.9 =
    // 1.143 and the text about 259 pixels wide, with some 30 left on either side.
    const float scale = std::min(widthMM / b.Width, heightMM / b.Height) * 0.9f;
    const double width = double(b.Width * scale * dpiX / cMMPerInch);
    // The centre is taken from a QRectF because QRect::center rounds to whole pixels: for a row
    // from 0 to 23 it gives 11, not 12.
    const QPointF at(ARect.left() + (ARect.width() - width) / 2.0, QRectF(ARect).center().y());
    DrawAttachBranchFromABCText_Canvas_VCentered(ACanvas, text, QString(),
                                                 bSelected ? QColor(Qt::white) : QColor(Qt::black), nssNormal, false,
                                                 scale, at);
}

TZvk4FormEditNoteFonts::TZvk4FormEditNoteFonts(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("设置音符字体"));
    auto* layout = new QVBoxLayout(this);

    lbxFace = new QListWidget(this);
    lbxFace->setObjectName(QStringLiteral("lbxFace"));
    // setItemDelegate does not take ownership, so the list is made the delegate's parent to have
    // it deleted.
    lbxFace->setItemDelegate(new TFaceItemDelegate(lbxFace));
    lbxFace->setUniformItemSizes(true);
    lbxFace->addItems(FaceNames());
    // Makes room for every row without scrolling: 19 faces of 24 pixels are 456, plus the frame at
    // top and bottom.
    lbxFace->setFixedSize(320, cItemHeight * lbxFace->count() + 2 * lbxFace->frameWidth());
    layout->addWidget(lbxFace, 0, Qt::AlignHCenter);

    auto* numbers = new QHBoxLayout;
    ledDigitSize = new TQXLabeledEdit(this, QStringLiteral("ledDigitSize"), QStringLiteral("大小（mm）："), QRect(),
                                      TQXLabeledEdit::lpLeft);
    ledDigitSize->setFixedWidth(70);
    // The bounds 1 and 100, and 0.3 and 2 for the ratio below, are repeated in the clamps of
    // GetInfoFromHMI; change them together.
    udDigitSize = new TQXUpDown(this, QStringLiteral("udDigitSize"), ledDigitSize, 0.1, 3, 1.0, 100.0, true);
    ledDigitWHRatio = new TQXLabeledEdit(this, QStringLiteral("ledDigitWHRatio"), QStringLiteral("宽高比："), QRect(),
                                         TQXLabeledEdit::lpLeft);
    ledDigitWHRatio->setFixedWidth(60);
    udDigitWHRatio = new TQXUpDown(this, QStringLiteral("udDigitWHRatio"), ledDigitWHRatio, 0.05, 2, 0.3, 2.0, true);
    for (auto [edit, arrows] : {std::pair{ledDigitSize, udDigitSize}, std::pair{ledDigitWHRatio, udDigitWHRatio}})
    {
        // The edit's label is not added to the row itself, so its width and 6 pixels more are kept
        // free in front of the edit.
        numbers->addSpacing(edit->EditLabel()->sizeHint().width() + 6);
        numbers->addWidget(edit);
        arrows->setFixedSize(17, edit->sizeHint().height());
        numbers->addWidget(arrows);
        numbers->addSpacing(12);
    }
    numbers->addStretch(1);
    layout->addLayout(numbers);

    imgPreview = new TQXImageBox(this, QStringLiteral("imgPreview"), QRect(0, 0, 320, 60));
    imgPreview->setFixedSize(320, 60);
    layout->addWidget(imgPreview, 0, Qt::AlignHCenter);

    TZvk4HMICommon::AddOkCancelDefaultsButtons(this, layout, [this] { Defaults(); });

    // Connected last, since the handler ends in DrawPreview, which uses the list, both edits and
    // the image box.
    const auto redraw = [this] { DrawPreview(); };
    connect(lbxFace, &QListWidget::currentRowChanged, this, redraw);
    connect(ledDigitSize, &QLineEdit::textChanged, this, redraw);
    connect(ledDigitWHRatio, &QLineEdit::textChanged, this, redraw);
    connect(udDigitSize, &TQXUpDown::Changed, this, redraw);
    connect(udDigitWHRatio, &TQXUpDown::Changed, this, redraw);
}

void TZvk4FormEditNoteFonts::SetHMIFromInfo(const TrecZvk4FormInfo_EditNoteFonts& AInfo)
{
    const int face = int(AInfo.Value.Face);
    // A face past the end of the list clears the current row, and GetInfoFromHMI then reads it as
    // dfFace0.
    lbxFace->setCurrentRow(face < lbxFace->count() ? face : -1);
    TQXMyUtilsVCL::Edit_SetValue(ledDigitSize, AInfo.Value.Height, 3);
    TQXMyUtilsVCL::Edit_SetValue(ledDigitWHRatio, AInfo.Value.WHRatio, 2);
}

void TZvk4FormEditNoteFonts::GetInfoFromHMI(TrecZvk4FormInfo_EditNoteFonts& AInfo) const
{
    const QListWidgetItem* item = lbxFace->currentItem();
    // Qt keeps the current item apart from the selection, so a current row that has been
    // deselected counts as no face.
    const int face = item && item->isSelected() ? lbxFace->row(item) : -1;
    AInfo.Value.Face = face < 0 || face == int(dfCustom) ? dfFace0 : TZvk4DigitFace(face);
    // DrawPreview comes here without calling Check, so numbers still being typed are pulled into
    // range: a height of 250 becomes 100 and 0.2 becomes 1.
    AInfo.Value.Height = std::clamp(TQXMyUtilsVCL::Edit_GetValue_Single(ledDigitSize, 3.0f), 1.0f, 100.0f);
    AInfo.Value.WHRatio = std::clamp(TQXMyUtilsVCL::Edit_GetValue_Single(ledDigitWHRatio, 0.8f), 0.3f, 2.0f);
}

bool TZvk4FormEditNoteFonts::Check()
{
    // Only the two numbers need a check, because GetInfoFromHMI turns whatever is selected in the
    // list into a usable face.
    if (TZvk4HMICommon::CheckAllLabledEditsOfForm(this, {ledDigitSize, ledDigitWHRatio}))
        return true;
    TZvk4DialogMessages::Show(QStringLiteral("存在非法数值！"));
    return false;
}

void TZvk4FormEditNoteFonts::DrawPreview()
{
    TrecZvk4FormInfo_EditNoteFonts info;
    GetInfoFromHMI(info);
    TZvk4HMICommon::ClearImage(imgPreview);
    {
        // The block ends before update, so the options and styles are back as soon as the picture
        // is drawn; only the image keeps the trial digit.
        const TNoteStylesRebuild rebuild;
        const TZvk4DocOptionsRestorer restorer;
        TNoteStylesRebuild::Apply(info.Value);
        DrawAttachBranchFromABCTextToImage_Fit(imgPreview->Picture(), cPreviewVoice, QString(), nssNormal, false);
    }
    imgPreview->update();
}

void TZvk4FormEditNoteFonts::Defaults()
{
    TrecZvk4FormInfo_EditNoteFonts info;
    info.SetToDefault();
    // Setting the row and the edits can set off the redraw connections one by one, so the fill
    // goes through FillQuietly and one preview is drawn explicitly afterwards.
    TZvk4HMICommon::FillQuietly(this, [&] { SetHMIFromInfo(info); });
    DrawPreview();
}

bool ExecuteEditOptions_NoteFonts(TrecZvk4FormInfo_EditNoteFonts& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TZvk4FormEditNoteFonts>(AInfo, AParent);
}
