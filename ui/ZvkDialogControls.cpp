/*
 * Builds the Qt widgets that dialogs share and gives them object names. Widgets are handed their
 * parent when constructed, so Qt deletes them with that parent and callers only borrow the
 * returned pointers. Some get a fixed geometry, others are left to a layout. The two builders of
 * OK and Cancel buttons also connect them to the dialog's accept and reject. No state is kept
 * between calls.
 */
#include "ui/ZvkDialogControls.h"

#include "ui/ZvkAttachBranchPreview.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

QLabel* MakeLabel(QWidget* AParent, const QString& AName, const QString& ACaption, const QRect& AGeometry)
{
    auto* l = new QLabel(ACaption, AParent);
    l->setObjectName(AName);
    l->setGeometry(AGeometry);
    return l;
}

QGroupBox* MakeGroup(QWidget* AParent, const QString& AName, const QString& ACaption, const QRect& AGeometry)
{
    auto* g = new QGroupBox(ACaption, AParent);
    g->setObjectName(AName);
    g->setGeometry(AGeometry);
    return g;
}

QToolButton* MakeToolButton(QWidget* AParent, const QString& AName, const QString& ACaption, const QRect& AGeometry)
{
    auto* b = new QToolButton(AParent);
    b->setObjectName(AName);
    b->setText(ACaption);
    b->setGeometry(AGeometry);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

QPushButton* MakePlacedButton(QWidget* AParent, const QString& AName, const QString& ACaption, const QRect& AGeometry)
{
    auto* b = new QPushButton(ACaption, AParent);
    b->setObjectName(AName);
    b->setGeometry(AGeometry);
    // A push button inside a QDialog is auto-default unless told otherwise: while focused it would
    // become the default button and take Enter from OK.
    b->setAutoDefault(false);
    return b;
}

QLabel* MakeLabelAt(QWidget* AParent, const QString& AName, const QString& ACaption, int AX, int AY)
{
    auto* l = new QLabel(ACaption, AParent);
    l->setObjectName(AName);
    l->move(AX, AY);
    // No layout sizes this label, so a caption set later needs another adjustSize or it may be cut
    // off.
    l->adjustSize();
    return l;
}

QLabel* MakeLabelFor(QWidget* AParent, QWidget* AControl, const QString& ACaption)
{
    auto* l = new QLabel(ACaption, AParent);
    // The name is read once, here, so AControl needs its object name before this call: "edTitle"
    // gives "edTitle_Label".
    l->setObjectName(AControl->objectName() + QStringLiteral("_Label"));
    // With a buddy, an ampersand shortcut in the caption moves the focus to AControl.
    l->setBuddy(AControl);
    return l;
}

QPushButton* MakeButton(QWidget* AParent, const QString& AName, const QString& ACaption)
{
    auto* b = new QPushButton(ACaption, AParent);
    b->setObjectName(AName);
    return b;
}

QLineEdit* MakeEdit(QWidget* AParent, const QString& AName, int AWidth)
{
    auto* e = new QLineEdit(AParent);
    e->setObjectName(AName);
    e->setFixedWidth(AWidth);
    return e;
}

QSpinBox* MakeSpin(QWidget* AParent, const QString& AName, int AMin, int AMax)
{
    auto* spin = new QSpinBox(AParent);
    spin->setObjectName(AName);
    spin->setRange(AMin, AMax);
    return spin;
}

QLabel* MakeValueLabel(QWidget* AParent, const QString& AName)
{
    auto* label = new QLabel(AParent);
    label->setObjectName(AName);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    // Keeps the box from collapsing around a short or empty number; a longer one can still widen
    // it.
    label->setMinimumWidth(56);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

void AddOkRemoveCancelButtons(QDialog* ADialog, QBoxLayout* ARow, QPushButton*& AOK, QPushButton** ARemove,
                              QPushButton*& ACancel)
{
    AOK = MakeButton(ADialog, QStringLiteral("btnOK"), QStringLiteral("确定"));
    AOK->setDefault(true);
    QObject::connect(AOK, &QPushButton::clicked, ADialog, &QDialog::accept);
    // This button gets no connection here, so reacting to it is up to the caller; nullptr leaves
    // it out of the row.
    if (ARemove)
        *ARemove = MakeButton(ADialog, QStringLiteral("btnRemove"), QStringLiteral("删除"));
    ACancel = MakeButton(ADialog, QStringLiteral("btnCancel"), QStringLiteral("取消"));
    QObject::connect(ACancel, &QPushButton::clicked, ADialog, &QDialog::reject);
    ARow->addWidget(AOK);
    if (ARemove)
        ARow->addWidget(*ARemove);
    ARow->addWidget(ACancel);
}

QDialogButtonBox* MakeOkCancelButtons(QDialog* ADialog)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, ADialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOK"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
    // The box emits accepted and rejected by button role, so the captions and names set above do
    // not affect this wiring.
    QObject::connect(buttons, &QDialogButtonBox::accepted, ADialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, ADialog, &QDialog::reject);
    return buttons;
}

QGroupBox* MakeTipsGroup(QWidget* AParent, const QString& ATitle, const QString& AText, QPlainTextEdit** AMemo)
{
    auto* group = new QGroupBox(ATitle, AParent);
    group->setObjectName(QStringLiteral("gbTips"));
    // Child of the group and placed by the group's layout, so it resizes and is deleted with it.
    auto* memo = new QPlainTextEdit(group);
    memo->setObjectName(QStringLiteral("memTips"));
    memo->setReadOnly(true);
    memo->setPlainText(AText);
    (new QVBoxLayout(group))->addWidget(memo);
    if (AMemo)
        *AMemo = memo;
    return group;
}

void ShowVoicePreview(QLabel* ALabel, const QSize& ASize, const QString& AVoiceText)
{
    QImage image(ASize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, and the drawing below is skipped for an empty text,
    // so the white has to be filled in here.
    image.fill(Qt::white);
    if (!AVoiceText.isEmpty())
        DrawAttachBranchFromABCTextToImage_Fit(image, AVoiceText, QString(), nssNormal, false);
    ALabel->setPixmap(QPixmap::fromImage(image));
}
