/*
 * Lets the user change the size of notes, lyrics and titles while a modal window shows the current
 * values. The three groups share one builder and are told apart by a kind number. A step button
 * only posts a message, whereas an entered value is turned into a zoom factor and given to the
 * host directly. Sizes are read from the document options and the music font each time they are
 * needed, never cached. ExecuteAdjustFontSize registers the open form, so that UpdateHMI_Current
 * can refresh its labels from outside.
 */
#include "ui/TFormZvk5AdjustFontSize.h"

#include "foundation/TrecZvk4DocOptions.h"
#include "symbols/TZvk4MusicFont.h"
#include "ui/IZvk4DialogHost.h"
#include "ui/TFormAdjustFontSize_SetValue.h"
#include "ui/TQXSpeedButton.h"
#include "ui/ZvkMainFormMessages.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
// The opacity of "半透明", as an alpha of 128 out of 255.
constexpr double cTranslucentOpacity = 128.0 / 255.0;
constexpr int cSizeLabelWidth = 60;
} // namespace

// Points to the form on the stack of ExecuteAdjustFontSize, so it is valid only while that
// function runs.
TFormZvk5AdjustFontSize* TFormZvk5AdjustFontSize::FCurrent = nullptr;

TFormZvk5AdjustFontSize::TFormZvk5AdjustFontSize(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("调整字体大小"));
    auto* column = new QVBoxLayout(this);
    gbNote = MakeKindGroup(akNote, QStringLiteral("音符"), lblNoteSize, sbtnNoteLarger, sbtnNoteSmaller,
                           sbtnNoteSetValue);
    gbLyric = MakeKindGroup(akLyric, QStringLiteral("歌词"), lblLyricSize, sbtnLyricLarger, sbtnLyricSmaller,
                            sbtnLyricSetValue);
    gbTitle = MakeKindGroup(akTitle, QStringLiteral("标题"), lblTitleSize, sbtnTitleLarger, sbtnTitleSmaller,
                            sbtnTitleSetValue);
    column->addWidget(gbNote);
    column->addWidget(gbLyric);
    column->addWidget(gbTitle);

    chkLockLines = new QCheckBox(QStringLiteral("锁定分行（避免折行）"), this);
    chkLockLines->setObjectName(QStringLiteral("chkLockLines"));
    chkTranslucent = new QCheckBox(QStringLiteral("半透明"), this);
    chkTranslucent->setObjectName(QStringLiteral("chkTranslucent"));
    connect(chkTranslucent, &QCheckBox::toggled, this,
            [this](bool bOn) { setWindowOpacity(bOn ? cTranslucentOpacity : 1.0); });
    column->addWidget(chkLockLines);
    column->addWidget(chkTranslucent);

    lblShiftNote = new QLabel(QStringLiteral("注：按住Shift点击调整按钮，将不会检测折行"), this);
    lblShiftNote->setObjectName(QStringLiteral("lblShiftNote"));
    column->addWidget(lblShiftNote);

    btnDone = new QPushButton(QStringLiteral("完成"), this);
    btnDone->setObjectName(QStringLiteral("btnDone"));
    btnDone->setDefault(true);
    connect(btnDone, &QPushButton::clicked, this, &QDialog::accept);
    auto* row = new QHBoxLayout();
    row->addStretch();
    row->addWidget(btnDone);
    column->addLayout(row);
    // The window takes the size of its layout and cannot be resized by the user.
    column->setSizeConstraint(QLayout::SetFixedSize);
}

TFormZvk5AdjustFontSize::~TFormZvk5AdjustFontSize()
{
    // Covers the case that the form is left by an exception, before ExecuteAdjustFontSize resets
    // the pointer.
    if (FCurrent == this)
        FCurrent = nullptr;
}

// Creates one group and hands its controls back through the reference arguments, which are the
// members for that kind. The object names are built from the kind's name, for example
// sbtnNoteLarger.
QGroupBox* TFormZvk5AdjustFontSize::MakeKindGroup(int AKind, const QString& ACaption, QLabel*& ASize,
                                                  TQXSpeedButton*& ALarger, TQXSpeedButton*& ASmaller,
                                                  TQXSpeedButton*& ASetValue)
{
    // Indexed by the kind, so the order must match akNote, akLyric and akTitle, and a new kind
    // needs an entry here.
    static const char* const cNames[] = {"Note", "Lyric", "Title"};
    const QString name = QString::fromLatin1(cNames[AKind]);
    auto* group = new QGroupBox(ACaption, this);
    group->setObjectName(QStringLiteral("gb") + name);
    auto* row = new QHBoxLayout(group);
    ASize = new QLabel(group);
    ASize->setObjectName(QStringLiteral("lbl%1Size").arg(name));
    // The minimum width keeps the buttons from shifting when the number gains or loses a digit.
    ASize->setMinimumWidth(cSizeLabelWidth);
    row->addWidget(ASize);
    ALarger = new TQXSpeedButton(group, QStringLiteral("sbtn%1Larger").arg(name), QStringLiteral("增大"), QRect());
    ASmaller = new TQXSpeedButton(group, QStringLiteral("sbtn%1Smaller").arg(name), QStringLiteral("减小"), QRect());
    ASetValue =
        new TQXSpeedButton(group, QStringLiteral("sbtn%1SetValue").arg(name), QStringLiteral("设置…"), QRect());
    // Raised, so they read as buttons beside the size.
    for (TQXSpeedButton* b : {ALarger, ASmaller, ASetValue})
    {
        b->setAutoRaise(false);
        row->addWidget(b);
    }
    // The lambdas copy the kind, so they stay valid after this function returns. The flag means
    // smaller, hence false for the larger button.
    connect(ALarger, &QToolButton::clicked, this, [this, AKind] { StepClicked(AKind, false); });
    connect(ASmaller, &QToolButton::clicked, this, [this, AKind] { StepClicked(AKind, true); });
    connect(ASetValue, &QToolButton::clicked, this, [this, AKind] { SetValueClicked(AKind); });
    return group;
}

TFormZvk5AdjustFontSize* TFormZvk5AdjustFontSize::Current()
{
    return FCurrent;
}

void TFormZvk5AdjustFontSize::UpdateHMI_Current()
{
    if (FCurrent)
        FCurrent->UpdateHMI();
}

// Returns 0 when there is no music font or the kind is unknown. SetValueClicked relies on that to
// skip the zoom.
float TFormZvk5AdjustFontSize::SizeOfKind(int AKind)
{
    switch (AKind)
    {
    case akNote: return DocOptions_Current().Param_MainDigit.Height;
    case akLyric: return gZvk4MusicFont ? gZvk4MusicFont->GetFontSize_Lyric() : 0.0f;
    case akTitle: return gZvk4MusicFont ? gZvk4MusicFont->GetFontSize_TitleTitle() : 0.0f;
    default: return 0.0f;
    }
}

void TFormZvk5AdjustFontSize::UpdateHMI()
{
    lblNoteSize->setText(QString::number(double(SizeOfKind(akNote)), 'f', 2));
    lblLyricSize->setText(QString::number(double(SizeOfKind(akLyric)), 'f', 2));
    lblTitleSize->setText(QString::number(double(SizeOfKind(akTitle)), 'f', 2));
}

bool TFormZvk5AdjustFontSize::LockLines() const
{
    return chkLockLines->isChecked();
}

void TFormZvk5AdjustFontSize::StepClicked(int AKind, bool bSmaller)
{
    // The kind and the direction share one number: for kind 2, larger gives 4 and smaller gives 5,
    // and the receiver splits it again by 2. The second argument carries the line lock. The labels
    // are not refreshed here.
    emit PostMessageToMain(MyWM_AdjustFontSize_ButtonClick, 2 * AKind + (bSmaller ? 1 : 0), LockLines() ? 1 : 0);
}

void TFormZvk5AdjustFontSize::SetValueClicked(int AKind)
{
    TrecZvk5FormInfo_AdjustFontSize_SetValue info;
    info.Kind = AKind;
    // The dialog opens with the present size as its starting value.
    info.Value = SizeOfKind(AKind);
    if (!ExecuteAdjustFontSize_SetValue(info, this))
        return;
    // The size may have changed while the dialog was open.
    const float current = SizeOfKind(AKind);
    // The host is fetched after the dialog has closed, so a change of host in the meantime is
    // noticed.
    IZvk4DialogHost* host = IZvk4DialogHost::Current();
    // A size of 0 means it is unknown and must not be divided by.
    if (host && current > 0.0f)
    {
        // The host's operations take a ratio, not a size: going from 24 to 30 gives 1.25.
        const float factor = info.Value / current;
        switch (AKind)
        {
        // Only the note zoom takes the line lock; lyrics and titles are scaled without it.
        case akNote: host->Operation_ZoomNoteSize(LockLines(), factor); break;
        case akLyric: host->Operation_ZoomLyricSize(factor); break;
        case akTitle: host->Operation_ZoomTitleSize(factor); break;
        default: break;
        }
    }
    // Reads the sizes back, so the labels show what was really applied and not what was typed.
    UpdateHMI();
}

void ExecuteAdjustFontSize(const std::function<void(TFormZvk5AdjustFontSize&)>& AConnect)
{
    TFormZvk5AdjustFontSize form;
    // Set before AConnect runs, so that a callback that asks for the current form already finds
    // it.
    TFormZvk5AdjustFontSize::FCurrent = &form;
    if (AConnect)
        AConnect(form);
    form.UpdateHMI();
    // Blocks until the form is closed. The form is destroyed when this function returns, so
    // AConnect must not keep its reference for later use.
    form.exec();
    TFormZvk5AdjustFontSize::FCurrent = nullptr;
}
