/*
 * Takes a line of drum characters and previews it as notes, in one of two modes chosen by
 * bInsertChar: new notes made from the characters alone, or the record's own notes rewritten with
 * them. The free functions do the text work without any widget, and the form supplies them with
 * the record kept in FInfo and the text of cbbDrumStr. Both the preview and the value read back go
 * through ChangeNoteToDrum_NormalizeValue, so spaces typed for legibility affect neither. A text
 * that yields no notes leaves the preview white.
 */
#include "dialogs/TZvk4FormChangeNoteToDrum.h"

#include "document/TrecZvk4SymbolAttachBranch.h"
#include "model/TZvk4SimpleBuffer.h"
#include "symbols/ZvkABCNoteToken.h"
#include "ui/IZvk4DialogHost.h"
#include "ui/TQXSpeedButton.h"
#include "ui/TZvk4DialogMessages.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkAttachBranchPreview.h"
#include "ui/ZvkDialogControls.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace
{

// These are UTF-8 bytes and have to be read with fromUtf8. Braces hold several characters together
// as one name, as in "{Am}", and the first entry is the one btnSample fills in.
const char* const cDrumSamples[] = {"仓台乙台0X", "BS②③▲▼〇∆", "XxxXx", "C {Am} {G7} 0", "工尺凡乙", "动次大次", "同通筒"};
const char* const cFavorites[] = {"X", "冬", "大", "B", "S", "T", "③", "④", "仓", "台", "Am", "C7"};

const char* const cMark_Insert = "连续的锣鼓经字符 (X节奏，0休止)：";
const char* const cMark_Convert = "连续的锣鼓经字符 (每个字符对应一个音符，X节奏，0休止，/跳过)：";
const char* const cTips_Insert =
    "本功能在光标右侧插入若干时值为4分的锣鼓经字符。\r\n\r\n注意：锣鼓经也是一种音符，可复制粘贴、音值组合、修改时值。"
    "\r\n\r\n锣鼓经常用于戏曲当中。也可用作输入带有时值的和弦名称(和弦标记)。";
const char* const cTips_Convert =
    "本功能用于将选区内的各个音符改为锣鼓经，并且保持各个音符的时值不变。\r\n\r\n注意：锣鼓经也是一种音符，可复制粘贴、"
    "音值组合、修改时值。\r\n\r\n锣鼓经常用于戏曲当中。也可用作输入带有时值的和弦名称(和弦标记)。";

// The favourite buttons' places in their group.
constexpr int cFavoriteSize = 27;
constexpr int cFavoriteTop = 58;
constexpr int cFavoriteLeft = 16;
// Button i starts at 16 + 30 * i, so the twelfth covers 346 to 373 and just clears btnPreview at
// 386. A thirteenth would start at 376 and overlap it.
constexpr int cFavoriteStep = 30;
const QSize cPreviewSize(548, 110);

// The font at that pixel height, smaller where the caption would not fit between the margins
// the style keeps inside the button.
void FitFavoriteFont(QToolButton* AButton, int APixelHeight)
{
    QStyleOptionToolButton option;
    option.initFrom(AButton);
    option.text = AButton->text();
    option.toolButtonStyle = AButton->toolButtonStyle();
    constexpr int wide = 1000;
    // The style is asked for the size of a button around a content 1000 wide, and whatever it adds
    // is the margin. An answer of 1012 would mean 12 pixels.
    const int margins =
        AButton->style()->sizeFromContents(QStyle::CT_ToolButton, &option, QSize(wide, APixelHeight), AButton).width() -
        wide;
    QFont font = AButton->font();
    int pixels = APixelHeight;
    for (;;)
    {
        font.setPixelSize(pixels);
        // The floor of 6 pixels ends the loop even for a caption that never fits. The button must
        // already have its final width when this runs.
        if (pixels <= 6 || QFontMetrics(font).horizontalAdvance(AButton->text()) + margins <= AButton->width())
            break;
        --pixels;
    }
    AButton->setFont(font);
}

} // namespace

QString ChangeNoteToDrum_NormalizeValue(const QString& AText)
{
    QString s = AText;
    // Only the ordinary space goes; tabs and full-width spaces stay. "C {Am} {G7} 0" becomes
    // "C{Am}{G7}0".
    s.remove(QLatin1Char(' '));
    return s;
}

QString ChangeNoteToDrum_PreviewVoiceText(const TrecZvk4FormInfo_ChangeNoteToDrum& AInfo, const QString& ADrumText)
{
    const QString drums = ChangeNoteToDrum_NormalizeValue(ADrumText);
    if (AInfo.bInsertChar)
    {
        QStringList names;
        QList<TrecZvk4DrumPitch> pitches;
        QString normalized;
        // The parser's normalized text is all that is needed here; the names and pitches are
        // dropped. Text it rejects gives an empty string, which DrawPreview takes as nothing to
        // draw.
        return ABC_SymbolNote_ParseDrumText(drums, names, pitches, normalized) ? normalized.trimmed() : QString();
    }
    return TZvk4SimpleBuffer::ABCText_ConvertNoteToDrum_ForPreview(AInfo.ABCText_Voice, AInfo.NoteOffset_FullBeat, drums);
}

void ChangeNoteToDrum_PreviewBranch(const TrecZvk4FormInfo_ChangeNoteToDrum& AInfo, const QString& ADrumText,
                                    TrecZvk4SymbolAttachBranch& ABranch)
{
    // Reset first, so that a branch used before carries nothing over into this preview.
    ABranch.SetToDefault();
    ABranch.SetABCText_Voice(TZvk4SimpleBuffer::ABCText_ConvertNoteToDrum_ForPreview(
        AInfo.ABCText_Voice, AInfo.NoteOffset_FullBeat, ChangeNoteToDrum_NormalizeValue(ADrumText)));
    // The voice text is set without these, so the meter and the starting beat have to be copied
    // from the record separately.
    ABranch.InitMeter = AInfo.InitMeter_FullBeat;
    ABranch.InitBeatPos_8thCount = float(AInfo.InitBeatPos_8thCount_FullBeat);
}

QStringList ChangeNoteToDrum_FavoriteCaptions()
{
    QStringList captions;
    for (const char* caption : cFavorites)
        captions << QString::fromUtf8(caption);
    return captions;
}

// The factor depends on the caption: 1.0 for a single circled digit from ① to ⑦, 0.6 for two or
// more characters, otherwise 0.7. For a 27 pixel button that gives 27, 16 (from 16.2) and 19 (from
// 18.9). FitFavoriteFont may still reduce the result.
int ChangeNoteToDrum_FavoriteFontHeight(const QString& ACaption, int AButtonHeight)
{
    double factor = 0.7;
    if (ACaption.size() == 1 && ACaption.at(0).unicode() >= 0x2460 && ACaption.at(0).unicode() <= 0x2466)
        factor = 1.0;
    else if (ACaption.size() >= 2)
        factor = 0.6;
    return int(std::nearbyint(AButtonHeight * factor));
}

QString ChangeNoteToDrum_AppendFavorite(const QString& AText, const QString& ACaption)
{
    // A longer caption needs braces to remain one name: "X" with "Am" becomes "X{Am}", whereas "X"
    // with "冬" becomes "X冬".
    return ACaption.size() > 1 ? AText + QLatin1Char('{') + ACaption + QLatin1Char('}') : AText + ACaption;
}

TZvk4FormChangeNoteToDrum::TZvk4FormChangeNoteToDrum(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    auto* layout = new QVBoxLayout(this);

    QGroupBox* group = MakeGroup(this, QStringLiteral("gbDrumStr"), QString(), QRect(0, 0, 564, 96));
    // The children are placed by coordinates rather than by a layout, so the group is held at the
    // size those coordinates assume.
    group->setFixedSize(564, 96);
    lblDrumMark = MakeLabel(group, QStringLiteral("lblDrumMark"), QString(), QRect(16, 6, 540, 18));
    cbbDrumStr = new QComboBox(group);
    cbbDrumStr->setObjectName(QStringLiteral("cbbDrumStr"));
    cbbDrumStr->setEditable(true);
    cbbDrumStr->setGeometry(16, 26, 416, 26);
    for (const char* sample : cDrumSamples)
        cbbDrumStr->addItem(QString::fromUtf8(sample));
    btnSample = new QPushButton(QStringLiteral("示范填写"), group);
    btnSample->setObjectName(QStringLiteral("btnSample"));
    btnSample->setGeometry(440, 26, 108, 26);

    const QStringList favorites = ChangeNoteToDrum_FavoriteCaptions();
    for (int i = 0; i < favorites.size(); ++i)
    {
        auto* button = new TQXSpeedButton(group, QStringLiteral("btnFavorite%1").arg(i), favorites.at(i),
                                          QRect(cFavoriteLeft + cFavoriteStep * i, cFavoriteTop, cFavoriteSize,
                                                cFavoriteSize));
        button->setProperty("Tag", i);
        // This comes after the button has received its rectangle, because the fitting compares the
        // caption with the button's width.
        FitFavoriteFont(button, ChangeNoteToDrum_FavoriteFontHeight(favorites.at(i), cFavoriteSize));
        FavoriteButtons << button;
        connect(button, &QToolButton::clicked, this,
                [this, caption = favorites.at(i)]()
                {
                    cbbDrumStr->setEditText(ChangeNoteToDrum_AppendFavorite(cbbDrumStr->currentText(), caption));
                    DrawPreview();
                });
    }
    btnPreview = new QPushButton(QStringLiteral("预览"), group);
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    btnPreview->setGeometry(386, cFavoriteTop, 70, cFavoriteSize);
    btnEditFont = new QPushButton(QStringLiteral("设置字体"), group);
    btnEditFont->setObjectName(QStringLiteral("btnEditFont"));
    btnEditFont->setGeometry(462, cFavoriteTop, 86, cFavoriteSize);
    layout->addWidget(group);

    imgPreview = new QLabel(this);
    imgPreview->setObjectName(QStringLiteral("imgPreview"));
    imgPreview->setFixedSize(cPreviewSize);
    layout->addWidget(imgPreview);

    QGroupBox* tips = MakeTipsGroup(this, QString(), QString(), &memTips);
    tips->setFixedHeight(150);
    layout->addWidget(tips);
    layout->addWidget(MakeOkCancelButtons(this));

    // Catches typing as well as setEditText, so loading a record into the combo box can also draw.
    connect(cbbDrumStr, &QComboBox::editTextChanged, this, [this]() { DrawPreview(); });
    connect(btnSample, &QPushButton::clicked, this,
            [this]()
            {
                cbbDrumStr->setCurrentIndex(0);
                cbbDrumStr->setEditText(cbbDrumStr->itemText(0));
                DrawPreview();
            });
    connect(btnPreview, &QPushButton::clicked, this, [this]() { DrawPreview(); });
    connect(btnEditFont, &QPushButton::clicked, this, [this]() { EditFont(); });
}

void TZvk4FormChangeNoteToDrum::SetHMIFromInfo(const TrecZvk4FormInfo_ChangeNoteToDrum& AInfo)
{
    // Stored before setEditText at the end, whose signal can run DrawPreview, and that picks its
    // mode from FInfo.
    FInfo = AInfo;
    setWindowTitle(AInfo.bInsertChar ? QStringLiteral("插入锣鼓经") : QStringLiteral("转换选区为锣鼓经"));
    lblDrumMark->setText(QString::fromUtf8(AInfo.bInsertChar ? cMark_Insert : cMark_Convert));
    memTips->setPlainText(QString::fromUtf8(AInfo.bInsertChar ? cTips_Insert : cTips_Convert)
                              .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    cbbDrumStr->setEditText(AInfo.Value);
}

void TZvk4FormChangeNoteToDrum::GetInfoFromHMI(TrecZvk4FormInfo_ChangeNoteToDrum& AInfo) const
{
    // Value is the only field written; the mode, the notes and the beat data of the caller's
    // record stay as they are.
    AInfo.Value = ChangeNoteToDrum_NormalizeValue(cbbDrumStr->currentText());
}

void TZvk4FormChangeNoteToDrum::DrawPreview()
{
    QImage image(cPreviewSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    if (FInfo.bInsertChar)
    {
        const QString voice = ChangeNoteToDrum_PreviewVoiceText(FInfo, cbbDrumStr->currentText());
        // Inserted notes have no surroundings, so their text is drawn alone at the preview scale.
        // The other mode draws a whole branch record, because it also carries a meter and a
        // starting beat.
        if (!voice.isEmpty())
            DrawAttachBranchFromABCTextToImage(image, voice, QString(), nssNormal, false, GetPreviewScale());
    }
    else
    {
        TrecZvk4SymbolAttachBranch branch;
        ChangeNoteToDrum_PreviewBranch(FInfo, cbbDrumStr->currentText(), branch);
        if (!branch.GetABCText_Voice().isEmpty())
            DrawAttachBranchRecToImage(image, branch);
    }
    imgPreview->setPixmap(QPixmap::fromImage(image));
}

void TZvk4FormChangeNoteToDrum::EditFont()
{
    // The characters do not change here, so no text signal would refresh the picture; it is
    // redrawn only when the host returns true.
    if (IZvk4DialogHost::EditTextFontsFromDialog(5))
        DrawPreview();
}

bool ExecuteChangeNoteToDrum(TrecZvk4FormInfo_ChangeNoteToDrum& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TZvk4FormChangeNoteToDrum>(AInfo, AParent);
}
