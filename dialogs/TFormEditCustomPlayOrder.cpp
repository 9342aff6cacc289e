/*
 * Edits a custom play order: a list of pieces, each a range of measures with a repeat count, while
 * the score behind the form shows the selected one. FItemArray_Data is the working copy;
 * SetHMIFromInfo fills it, the button handlers change it, and GetInfoFromHMI converts it back to
 * plain ranges. After a change a handler calls UpdateList, which rebuilds the list box from the
 * array and then refreshes the score. Score steps run inside WithPieceShown, which switches the
 * piece display on in the shared display options just for that step. The host may be null, in
 * which case the list still works without a score.
 */
#include "dialogs/TFormEditCustomPlayOrder.h"

#include "dialogs/IZvk4CustomPlayOrderHost.h"
#include "dialogs/TFormComplexPlayOrderDuplicatePieces.h"
#include "dialogs/TFormEditComplexPlayOrderPieceData.h"
#include "foundation/TrecZvk4References.h"
#include "model/TZvk4SimpleBuffer.h"
#include "ui/TZvk4DialogMessages.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkDialogControls.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace
{

const QString cCRLF = QStringLiteral("\r\n");
// Zooming in uses this factor and zooming out its reciprocal; 1.2 * (1 / 1.2) is 1 apart from
// rounding, so the two factors cancel out.
constexpr float cZoomStep = 1.2f;

// Indexes from 0 are shown from 1: a range with the indexes 0 to 19 reads as 1 to 20.
QString PieceOutOfRangeMessage(const TQXRange& AMaxDataRange)
{
    return QStringLiteral("片段数据错误或者超出范围！\r\n\r\n该谱的片段数据范围应当是%1到%2，\r\n并且，起始数据应当<=结束数据。")
        .arg(AMaxDataRange.StartIndex + 1)
        .arg(AMaxDataRange.GetEndIndex() + 1);
}

// HelpClick decodes the entries as UTF-8 and joins them with cCRLF. It loops over the whole array,
// so lines can be added or removed without a count to adjust.
const char* const cHelpLines[] = {
    "播放时，软件可以自动识别乐谱当中反复记号。",
    "但是，如果反复记号的使用过于随意或者过于复杂，",
    "那么，软件自动识别出来的播放顺序可能会跟期待的不同。",
    "使用自定义反复功能，可以实现任意想要的播放顺序(反复顺序)。",
    "",
    "具体来说，每次点击“添加片段”按钮，就会添加一个想要连续播放的小节范围",
    "    (并且可以指定其重复遍数)，就是所谓的片段。",
    "通过添加若干片段，就规定了想要的播放顺序(反复顺序)。",
    "",
    "假设，片段列表如下设置：",
    "    片段#1 = 第1小节-->第8小节",
    "    片段#2 = 第5小节-->第10小节，2遍",
    "    片段#3 = 第12小节",
    "    片段#4 = 第2小节-->第4小节",
    "播放结果将会是：",
    "    首先从第1小节播放到第8小节，",
    "    然后从第5小节播放到第10小节，接着又从第5小节播放到第10小节，",
    "    然后播放第12小节，",
    "    最后播放第2小节到第4小节，",
    "    (播放结束).",
    "",
    "注1：如果想从第1小节播放至第8小节，但是跳过中间的第5、第6小节，",
    "    那需要添加2个片段，分别是第1小节至第4小节，第7小节至第8小节。",
    "注2：自定义反复之后，原有的反复记号将会全部失效。",
    "注3：点击“自动识别”按钮，将会根据乐谱当中的反复记号进行自动识别，",
    "    并更新相应的片段列表。后续可在此基础上修改。",
    "注4：不允许从小节中间开始反复。变通解决办法可以是拆分小节",
    "    (就是从小节中间插入新的隐藏的小节线)。",
    "注5：在乐谱当中，自定义反复记号显示成PO字样(需要开启辅助信息)，",
    "    并且始终关联到第1个音符。",
};

// The icon comes from the parent's style, so the arrows follow the look of the platform.
QToolButton* MakeArrowButton(QWidget* AParent, const QString& AName, QStyle::StandardPixmap APixmap)
{
    auto* b = new QToolButton(AParent);
    b->setObjectName(AName);
    b->setIcon(AParent->style()->standardIcon(APixmap));
    b->setAutoRaise(false);
    b->setStyleSheet(QStringLiteral("QToolButton { background-color: white; }"));
    b->setFixedSize(28, 28);
    return b;
}

} // namespace

// AHost may be null; the handlers that reach the score test it at the time of use. Otherwise it
// must outlive the form, which keeps the bare pointer.
TFormEditCustomPlayOrder::TFormEditCustomPlayOrder(QWidget* AParent, IZvk4CustomPlayOrderHost* AHost)
    : TZvk4ModalForm(AParent), FHost(AHost)
{
    setWindowTitle(QStringLiteral("自定义反复"));
    auto* main = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;

    gbPieceData = new QGroupBox(QStringLiteral("片段列表"), this);
    gbPieceData->setObjectName(QStringLiteral("gbPieceData"));
    auto* pieces = new QHBoxLayout(gbPieceData);
    lbPieces = new QListWidget(gbPieceData);
    lbPieces->setObjectName(QStringLiteral("lbPieces"));
    lbPieces->setMinimumSize(300, 320);
    pieces->addWidget(lbPieces, 1);
    auto* column = new QVBoxLayout;
    // Takes the member pointer by reference, so one call creates the button, stores it in its
    // member and appends it to the column. The order of the calls below is therefore the order on
    // screen.
    const auto Button = [this, column](QPushButton*& AButton, const char* AName, const char* ACaption)
    {
        AButton = MakeButton(gbPieceData, QString::fromLatin1(AName), QString::fromUtf8(ACaption));
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then
        // press one of these list buttons in place of OK.
        AButton->setAutoDefault(false);
        column->addWidget(AButton);
    };
    Button(btnInsert, "btnInsert", "添加片段");
    Button(btnDelete, "btnDelete", "删除");
    Button(btnMoveUp, "btnMoveUp", "上移");
    Button(btnMoveDown, "btnMoveDown", "下移");
    Button(btnModify, "btnModify", "修改");
    Button(btnDuplicate, "btnDuplicate", "重复");
    Button(btnDuplicatePieces, "btnDuplicatePieces", "重复N");
    column->addSpacing(8);
    Button(btnCheckAllPieceData, "btnCheckAllPieceData", "检查");
    Button(btnClear, "btnClear", "清空");
    Button(btnAuto, "btnAuto", "自动识别");
    Button(btnTwicePerLine, "btnTwicePerLine", "每行两遍");
    column->addSpacing(8);
    Button(btnPrev, "btnPrev", "上一个");
    Button(btnNext, "btnNext", "下一个");
    column->addStretch(1);
    pieces->addLayout(column);
    body->addWidget(gbPieceData, 1);

    auto* right = new QVBoxLayout;
    gbScore = new QGroupBox(QStringLiteral("乐谱"), this);
    gbScore->setObjectName(QStringLiteral("gbScore"));
    auto* arrows = new QGridLayout(gbScore);
    sbtnMoveScoreUp = MakeArrowButton(gbScore, QStringLiteral("sbtnMoveScoreUp"), QStyle::SP_ArrowUp);
    sbtnMoveScoreDown = MakeArrowButton(gbScore, QStringLiteral("sbtnMoveScoreDown"), QStyle::SP_ArrowDown);
    sbtnMoveScoreLeft = MakeArrowButton(gbScore, QStringLiteral("sbtnMoveScoreLeft"), QStyle::SP_ArrowLeft);
    sbtnMoveScoreRight = MakeArrowButton(gbScore, QStringLiteral("sbtnMoveScoreRight"), QStyle::SP_ArrowRight);
    arrows->addWidget(sbtnMoveScoreUp, 0, 1);
    arrows->addWidget(sbtnMoveScoreLeft, 1, 0);
    arrows->addWidget(sbtnMoveScoreRight, 1, 2);
    arrows->addWidget(sbtnMoveScoreDown, 2, 1);
    btnZoomIn = MakeButton(gbScore, QStringLiteral("btnZoomIn"), QStringLiteral("放大"));
    btnZoomOut = MakeButton(gbScore, QStringLiteral("btnZoomOut"), QStringLiteral("缩小"));
    btnZoomIn->setAutoDefault(false);
    btnZoomOut->setAutoDefault(false);
    arrows->addWidget(btnZoomIn, 3, 0, 1, 3);
    arrows->addWidget(btnZoomOut, 4, 0, 1, 3);
    right->addWidget(gbScore);

    gbOthers = new QGroupBox(QStringLiteral("其他"), this);
    gbOthers->setObjectName(QStringLiteral("gbOthers"));
    auto* others = new QVBoxLayout(gbOthers);
    // The initial state is set here, before any toggled signal is connected. Connected earlier,
    // ticking cbShowBarlineNumber would run ShowSelectedOnScore, which reads cbHighlightRangeArea
    // before that box has been created.
    const auto Box = [this, others](QCheckBox*& ABox, const char* AName, const char* ACaption, bool bChecked)
    {
        ABox = new QCheckBox(QString::fromUtf8(ACaption), gbOthers);
        ABox->setObjectName(QString::fromLatin1(AName));
        ABox->setChecked(bChecked);
        others->addWidget(ABox);
    };
    Box(cbHighlightRepeatSymbol, "cbHighlightRepeatSymbol", "突出反复记号", false);
    Box(cbShowBarlineNumber, "cbShowBarlineNumber", "小节序号", true);
    Box(cbSemiTransparent, "cbSemiTransparent", "半透明", false);
    Box(cbHighlightRangeArea, "cbHighlightRangeArea", "突出片段区域", true);
    Box(cbTwoColumns, "cbTwoColumns", "片段双列显示", false);
    right->addWidget(gbOthers);
    right->addStretch(1);
    body->addLayout(right);
    main->addLayout(body);

    auto* foot = new QHBoxLayout;
    sbtnHelp = MakeToolButton(this, QStringLiteral("sbtnHelp"), QStringLiteral("帮助"), QRect());
    foot->addWidget(sbtnHelp);
    foot->addStretch(1);
    AddOkRemoveCancelButtons(this, foot, btnOK, nullptr, btnCancel);
    main->addLayout(foot);

    // Connections come last, since the handlers use widgets from all parts of the form.
    connect(btnInsert, &QPushButton::clicked, this, [this] { InsertClick(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { DeleteClick(); });
    connect(btnMoveUp, &QPushButton::clicked, this, [this] { MoveClick(true); });
    connect(btnMoveDown, &QPushButton::clicked, this, [this] { MoveClick(false); });
    connect(btnModify, &QPushButton::clicked, this, [this] { ModifyClick(); });
    connect(lbPieces, &QListWidget::itemDoubleClicked, this, [this] { ModifyClick(); });
    connect(btnDuplicate, &QPushButton::clicked, this, [this] { DuplicateClick(); });
    connect(btnDuplicatePieces, &QPushButton::clicked, this, [this] { DuplicatePiecesClick(); });
    connect(btnCheckAllPieceData, &QPushButton::clicked, this, [this] { CheckAllPieceData(true); });
    // Clear, automatic detection and twice per line share LoadItems: they replace the whole
    // working list and do not merge with it. The two prepared lists are read at the click, after
    // SetHMIFromInfo has stored them.
    connect(btnClear, &QPushButton::clicked, this, [this] { LoadItems({}); });
    connect(btnAuto, &QPushButton::clicked, this, [this] { LoadItems(FData_Auto); });
    connect(btnTwicePerLine, &QPushButton::clicked, this, [this] { LoadItems(FData_TwicePerLine); });
    connect(btnPrev, &QPushButton::clicked, this, [this] { StepSelection(false); });
    connect(btnNext, &QPushButton::clicked, this, [this] { StepSelection(true); });
    connect(sbtnHelp, &QToolButton::clicked, this, [this] { HelpClick(); });
    // Covers selection by mouse, by keyboard and by StepSelection. UpdateList blocks this signal
    // and refreshes the score itself.
    connect(lbPieces, &QListWidget::itemSelectionChanged, this, [this] { ShowSelectedOnScore(); });
    // WithPieceShown reads these three boxes on each call, so a toggle just needs the score shown
    // again.
    for (QCheckBox* box : {cbHighlightRepeatSymbol, cbShowBarlineNumber, cbHighlightRangeArea})
        connect(box, &QCheckBox::toggled, this, [this] { ShowSelectedOnScore(); });
    // 128 / 255 is about 0.5, which lets the score be seen through the form.
    connect(cbSemiTransparent, &QCheckBox::toggled, this,
            [this](bool bChecked) { setWindowOpacity(bChecked ? 128.0 / 255.0 : 1.0); });
    // Both the item texts and the list layout depend on this box, so the list is rebuilt with the
    // same row selected.
    connect(cbTwoColumns, &QCheckBox::toggled, this, [this] { UpdateList(Selected()); });
    // Returns the click handler for one direction. That handler copies its flags because Pan and
    // its parameters are gone when the click comes; the innermost lambda may capture by reference,
    // as WithPieceShown runs it before returning.
    const auto Pan = [this](bool bHorz, bool bBackward)
    {
        return [this, bHorz, bBackward]
        {
            WithPieceShown(
                [&]
                {
                    if (FHost)
                        FHost->MoveScore(bHorz, bBackward);
                });
        };
    };
    connect(sbtnMoveScoreUp, &QToolButton::clicked, this, Pan(false, true));
    connect(sbtnMoveScoreDown, &QToolButton::clicked, this, Pan(false, false));
    connect(sbtnMoveScoreLeft, &QToolButton::clicked, this, Pan(true, true));
    connect(sbtnMoveScoreRight, &QToolButton::clicked, this, Pan(true, false));
    // Built like Pan: the factor is copied into the returned handler, and the zoom runs with the
    // piece display switched on.
    const auto Zoom = [this](float AFactor)
    {
        return [this, AFactor]
        {
            WithPieceShown(
                [&]
                {
                    if (FHost)
                        FHost->ZoomAtScorePanelCenter(AFactor);
                });
        };
    };
    connect(btnZoomIn, &QPushButton::clicked, this, Zoom(cZoomStep));
    connect(btnZoomOut, &QPushButton::clicked, this, Zoom(1.0f / cZoomStep));
}

// The array must be filled before UpdateList, which draws the list from it. The form opens with no
// piece selected.
void TFormEditCustomPlayOrder::SetHMIFromInfo(const TrecZvk5FormInfo_EditCustomPlayOrder& AInfo)
{
    FData = AInfo.Data;
    FMaxDataRange = AInfo.MaxDataRange;
    FNoteDataRange = AInfo.NoteDataRange;
    FData_Auto = AInfo.Data_Auto;
    FData_TwicePerLine = AInfo.Data_TwicePerLine;
    FItemArray_Data.ConvertFromRepeatRangeArray(AInfo.Data);
    UpdateList(-1);
}

// Takes the result from the edited items, not from FData, which holds the ranges as they came in.
// The other fields of AInfo are input and stay untouched.
void TFormEditCustomPlayOrder::GetInfoFromHMI(TrecZvk5FormInfo_EditCustomPlayOrder& AInfo) const
{
    AInfo.Data = FItemArray_Data.ConvertToRepeatRangeArray().RangeArray;
}

// Findings are shown as a warning; the result is true regardless, so a faulty or incomplete order
// does not make this check fail. The false leaves out the message that nothing was found.
bool TFormEditCustomPlayOrder::Check()
{
    CheckAllPieceData(false);
    return true;
}

// Shows at most one message and returns whether there was no finding. Wrong pieces come first;
// coverage of the song is looked at when all pieces are valid. With an empty list or no usable
// song range it returns true silently, even with bShowNoFinding.
bool TFormEditCustomPlayOrder::CheckAllPieceData(bool bShowNoFinding)
{
    if (FItemArray_Data.IsEmpty() || FMaxDataRange.IsInvalidOrEmpty())
        return true;
    QString Message;
    QString Wrong;
    for (int i = 0; i < FItemArray_Data.GetItemsCount(); ++i)
    {
        const TrecZvk5CustomPlayOrderItem Item = FItemArray_Data.GetItem(i);
        // Collects all wrong pieces before reporting: if those at the indexes 1 and 4 fail, the
        // message lists #2 and #5.
        if (!Item.IsValid() || !FMaxDataRange.Include(Item.MeasureRange))
            Wrong += QStringLiteral("#%1\r\n").arg(i + 1);
    }
    if (!Wrong.isEmpty())
        Message = QStringLiteral("发现如下片段数据错误或者超出范围:\r\n") + Wrong;
    else
    {
        const TQXRange Covered = FItemArray_Data.GetDataRange();
        // Compared with the measures that hold notes, not with FMaxDataRange. Pieces covering 1-8
        // in a song with notes in 1-10 give a message naming both ranges.
        if (Covered.IsNonEmpty() && FNoteDataRange.IsNonEmpty() && !Covered.Include(FNoteDataRange))
            Message = QStringLiteral("已设置的小节范围未覆盖全曲！\r\n\r\n已设置的小节范围是: %1-%2\r\n而全曲小节范围是: %3-%4")
                          .arg(Covered.StartIndex + 1)
                          .arg(Covered.GetEndIndex() + 1)
                          .arg(FNoteDataRange.StartIndex + 1)
                          .arg(FNoteDataRange.GetEndIndex() + 1);
    }
    if (!Message.isEmpty())
        TZvk4DialogMessages::Show(Message);
    else if (bShowNoFinding)
        TZvk4DialogMessages::Show(QStringLiteral("没有发现错误."));
    return Message.isEmpty();
}

// Returns -1 for no selection, which callers depend on: Index + 1 is then 0, the front of the
// list. The row is also checked against the array, so a result of 0 or more is a valid item index.
int TFormEditCustomPlayOrder::Selected() const
{
    // The current row alone (as focus makes it) is no selection.
    const QList<QListWidgetItem*> Items = lbPieces->selectedItems();
    const int Row = Items.isEmpty() ? -1 : lbPieces->row(Items.first());
    return FItemArray_Data.CheckItemIndex(Row) ? Row : -1;
}

// Example: the item at index 1 with the measure indexes 4 to 9 and a count of 2 reads "2#：5-->10,
// x2" in two columns and "片段2#：第5小节-->第10小节, 2遍" otherwise. A single measure is shown without an
// arrow, and a count below 2 without a suffix.
QString TFormEditCustomPlayOrder::ItemText(int AIndex) const
{
    const TrecZvk5CustomPlayOrderItem Item = FItemArray_Data.GetItem(AIndex);
    const int First = Item.MeasureRange.StartIndex + 1;
    const int Last = Item.MeasureRange.GetEndIndex() + 1;
    const bool bOne = Item.MeasureRange.Length == 1;
    if (cbTwoColumns->isChecked())
    {
        const QString A = bOne ? QString::number(First) : QStringLiteral("%1-->%2").arg(First).arg(Last);
        const QString B = Item.RepeatCount >= 2 ? QStringLiteral(", x%1").arg(Item.RepeatCount) : QString();
        // The first arg() uses up %1; the second fills %2 and %3 in one call, so inserted text is
        // not searched for markers again.
        return QStringLiteral("%1#：%2%3").arg(AIndex + 1).arg(A, B);
    }
    const QString A = bOne ? QStringLiteral("第%1小节").arg(First) : QStringLiteral("第%1小节-->第%2小节").arg(First).arg(Last);
    const QString B = Item.RepeatCount >= 2 ? QStringLiteral(", %1遍").arg(Item.RepeatCount) : QString();
    return QStringLiteral("片段%1#：%2%3").arg(AIndex + 1).arg(A, B);
}

// Rebuilds the list box from the array and selects AWantedIndex, or nothing if it is negative.
// Call it after a change to the array, since the rows must match the item indexes.
void TFormEditCustomPlayOrder::UpdateList(int AWantedIndex)
{
    const int Count = FItemArray_Data.GetItemsCount();
    {
        // Without the blocker, clearing and reselecting would run ShowSelectedOnScore in the
        // middle of the rebuild. The inner block ends its life before the one refresh at the end.
        const QSignalBlocker Quiet(lbPieces);
        lbPieces->clear();
        const bool bTwo = cbTwoColumns->isChecked();
        lbPieces->setWrapping(bTwo);
        lbPieces->setFlow(QListView::TopToBottom);
        lbPieces->setResizeMode(QListView::Adjust);
        // Half the viewport less a small margin gives two columns: a width of 300 makes cells of
        // 146, and 40 is the least. An empty QSize switches the grid off for the single column.
        lbPieces->setGridSize(bTwo ? QSize(std::max(40, lbPieces->viewport()->width() / 2 - 4),
                                           lbPieces->fontMetrics().height() + 4)
                                   : QSize());
        for (int i = 0; i < Count; ++i)
            lbPieces->addItem(ItemText(i));
        // An index past the end falls back to the last row: after deleting index 4 of 5, Count is
        // 4 and row 3 is selected. With no items left the result is -1 and the selection is
        // cleared.
        const int Row = std::min(AWantedIndex, Count - 1);
        if (Row >= 0)
            lbPieces->setCurrentRow(Row, QItemSelectionModel::ClearAndSelect);
        else
            lbPieces->clearSelection();
    }
    gbPieceData->setTitle(QStringLiteral("片段列表(%1)").arg(Count));
    ShowSelectedOnScore();
}

// Runs AStep with the selected piece published in the shared display options. Drawing has to
// happen within AStep: a repaint that comes after it returns finds bEnable false.
template <class F> void TFormEditCustomPlayOrder::WithPieceShown(F AStep)
{
    TrecZvk5DisplayOption_CustomPlay& Option = References_Current().DisplayOption_CustomPlay;
    const TrecZvk5CustomPlayOrderItem Item = FItemArray_Data.GetItem(Selected());
    Option.SelectedSystemMeasureRange_WithinSong = Item.MeasureRange;
    Option.SelectedRepeatCount = Item.RepeatCount;
    Option.bEnable = true;
    Option.bEnableBarlineNumber = cbShowBarlineNumber->isChecked();
    Option.bEnableRangeArea = cbHighlightRangeArea->isChecked();
    Option.bHighlightRepeatSymbol = cbHighlightRepeatSymbol->isChecked();
    AStep();
    // Just the switch is reset; the other fields keep their values until the next call overwrites
    // them.
    Option.bEnable = false;
}

// Scrolls to the selected piece and redraws. With no selection, or no model, the position stays as
// it is but the redraw still takes place, so a highlight from an earlier selection does not
// linger.
void TFormEditCustomPlayOrder::ShowSelectedOnScore()
{
    WithPieceShown(
        [this]
        {
            if (!FHost)
                return;
            const int Index = Selected();
            const TZvk4SimpleBuffer* Model = FHost->ScoreModel();
            // Items count measures within the song while the host scrolls by measures of the
            // document, so the range is converted with the current song index first.
            if (Index >= 0 && Model)
                FHost->MoveScoreToSystemMeasureRange(Model->Song_GetSystemMeasureRange_FromSongToDoc(
                    References_Current().DisplayOption_CustomPlay.SongIndex,
                    FItemArray_Data.GetItem(Index).MeasureRange));
            FHost->Redraw();
        });
}

// Gate for InsertClick and ModifyClick: shows the message itself, so callers just return on false.
// An empty FMaxDataRange refuses any piece.
bool TFormEditCustomPlayOrder::CheckPieceData(const TrecZvk5CustomPlayOrderItem& AItem) const
{
    if (FMaxDataRange.IsNonEmpty() && AItem.IsValid() && FMaxDataRange.Include(AItem.MeasureRange))
        return true;
    TZvk4DialogMessages::Show(PieceOutOfRangeMessage(FMaxDataRange));
    return false;
}

// Offers the selected piece's values as a starting point, or the record's defaults if there is
// none. The array is not touched until the dialog is accepted and the piece has passed
// CheckPieceData.
void TFormEditCustomPlayOrder::InsertClick()
{
    TrecFormInfo_EditComplexPlayOrderPieceData Info;
    Info.SetToDefault();
    Info.MaxDataRange = FMaxDataRange;
    const int Index = Selected();
    const TrecZvk5CustomPlayOrderItem Current = FItemArray_Data.GetItem(Index);
    if (Current.IsValid())
    {
        Info.PieceData = Current.MeasureRange;
        Info.RepeatCount = Current.RepeatCount;
    }
    if (!ExecuteEditComplexPlayOrderPieceData(Info, this))
        return;
    TrecZvk5CustomPlayOrderItem Item;
    Item.Initialize(Info.PieceData, Info.RepeatCount);
    if (!CheckPieceData(Item))
        return;
    // With 3 pieces and index 1 selected, appending gives 3 and inserting gives 2, right after the
    // selection. With no selection, inserting gives 0.
    const int At = Info.bAppend ? FItemArray_Data.GetItemsCount() : Index + 1;
    FItemArray_Data.InsertItem(At, Item);
    UpdateList(At);
}

// Also reached by a double click on a row. The checked result replaces the item in place, so the
// order and the selection stay the same.
void TFormEditCustomPlayOrder::ModifyClick()
{
    const int Index = Selected();
    if (Index < 0)
    {
        TZvk4DialogMessages::Show(QStringLiteral("请先选中要操作的片段."));
        return;
    }
    TrecFormInfo_EditComplexPlayOrderPieceData Info;
    Info.SetToDefault();
    Info.bModify = true;
    Info.MaxDataRange = FMaxDataRange;
    const TrecZvk5CustomPlayOrderItem Current = FItemArray_Data.GetItem(Index);
    Info.PieceData = Current.MeasureRange;
    Info.RepeatCount = Current.RepeatCount;
    if (!ExecuteEditComplexPlayOrderPieceData(Info, this))
        return;
    TrecZvk5CustomPlayOrderItem Item;
    Item.Initialize(Info.PieceData, Info.RepeatCount);
    if (!CheckPieceData(Item))
        return;
    FItemArray_Data.SetItem(Index, Item);
    UpdateList(Index);
}

void TFormEditCustomPlayOrder::DeleteClick()
{
    const int Index = Selected();
    if (Index < 0)
        return;
    FItemArray_Data.DeleteItem(Index);
    // The same index now holds the piece that followed the deleted one, so repeated clicks delete
    // onwards; UpdateList handles the end of the list.
    UpdateList(Index);
}

void TFormEditCustomPlayOrder::MoveClick(bool bUp)
{
    const int Index = Selected();
    if (FItemArray_Data.GetItemsCount() < 2 || Index < 0)
        return;
    // Moving the first piece up gives -1 and moving the last one down gives Count; CheckItemIndex
    // rejects both and nothing changes.
    const int Other = bUp ? Index - 1 : Index + 1;
    if (!FItemArray_Data.CheckItemIndex(Other))
        return;
    FItemArray_Data.SwapItem(Index, Other);
    // The selection follows the moved piece, so repeated clicks carry it further.
    UpdateList(Other);
}

void TFormEditCustomPlayOrder::DuplicateClick()
{
    const int Index = Selected();
    if (Index < 0)
        return;
    // The copy goes right after its source and becomes the selection.
    FItemArray_Data.InsertItem(Index + 1, FItemArray_Data.GetItem(Index));
    UpdateList(Index + 1);
}

// Copies a run of pieces several times. The dialog starts with the selected piece, or the first
// one, as a run of length 1.
void TFormEditCustomPlayOrder::DuplicatePiecesClick()
{
    const int Count = FItemArray_Data.GetItemsCount();
    const int Index = Selected();
    TrecFormInfo_ComplexPlayOrderDuplicatePieces Info;
    Info.SetToDefault();
    Info.PieceRange = TQXRange(Index >= 0 ? Index : 0, 1);
    Info.MaxPieceRange = TQXRange(0, Count);
    if (!ExecuteComplexPlayOrderDuplicatePieces(Info, this))
        return;
    // The dialog returns its range unchecked, so it is tested here before it is used to cut a run
    // out of the list.
    if (Info.PieceRange.IsInvalidOrEmpty() || !TQXRange(0, Count).Include(Info.PieceRange))
    {
        TZvk4DialogMessages::Show(QStringLiteral("片段数据错误或者超出范围！"));
        return;
    }
    // A separate copy of the run, taken before the first insertion. Inserting ahead of the run
    // shifts the originals, and reading them from the array in the loop would pick up the wrong
    // pieces.
    const QList<TrecZvk5CustomPlayOrderItem> Run =
        FItemArray_Data.Value.mid(Info.PieceRange.StartIndex, Info.PieceRange.Length);
    // Example: 5 pieces, the run at the indexes 1 and 2, two copies, appended: At goes from 5 to
    // 9, filling 5 to 8 in the order of the run. Advancing At after each insertion is what keeps
    // that order.
    int At = Info.bAppend ? Count : Index + 1;
    for (int n = 0; n < Info.DuplicateCount; ++n)
        for (const TrecZvk5CustomPlayOrderItem& Item : Run)
            FItemArray_Data.InsertItem(At++, Item);
    UpdateList(Index >= 0 ? At - 1 : Count - 1);
}

// Takes plain ranges, which have no repeat count of their own; the item array converts them into
// items. An empty list clears the play order.
void TFormEditCustomPlayOrder::LoadItems(const QList<TQXRange>& APasses)
{
    FItemArray_Data.ConvertFromRepeatRangeArray(APasses);
    UpdateList(-1);
}

// Moves the selection by one row and stops at both ends. With nothing selected, either direction
// goes to the first row.
void TFormEditCustomPlayOrder::StepSelection(bool bNext)
{
    const int Count = FItemArray_Data.GetItemsCount();
    if (Count == 0)
        return;
    const int Index = Selected();
    const int Wanted = Index < 0 ? 0 : std::clamp(Index + (bNext ? 1 : -1), 0, Count - 1);
    // Signals are not blocked here, so the selection change itself refreshes the score.
    if (Wanted != Index)
        lbPieces->setCurrentRow(Wanted, QItemSelectionModel::ClearAndSelect);
}

void TFormEditCustomPlayOrder::HelpClick()
{
    QStringList Lines;
    for (const char* Line : cHelpLines)
        Lines << QString::fromUtf8(Line);
    TZvk4DialogMessages::Show(Lines.join(cCRLF));
}

// Hides the host's auxiliary information while the form is open and puts it back afterwards,
// whether or not the form was accepted.
bool ExecuteEditCustomPlayOrder(TrecZvk5FormInfo_EditCustomPlayOrder& AInfo, IZvk4CustomPlayOrderHost* AHost,
                                QWidget* AParent)
{
    // Must be read before the information is hidden, or the earlier state would be lost.
    const bool bAuxInfo = AHost && AHost->AuxInfoIsShowed();
    if (AHost)
        AHost->SetAuxInfoVisible(false);
    const bool bOK = ExecuteModalForm<TFormEditCustomPlayOrder>(AInfo, AParent, nullptr, AHost);
    if (AHost)
        AHost->SetAuxInfoVisible(bAuxInfo);
    return bOK;
}
