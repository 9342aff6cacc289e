// The extend mode's line commands on the highlighted symbol.

#include "app/TFormZvk4Main.h"

#include "document/ZvkABCSectionAttachments.h"
#include "foundation/TZvk4FontUsage.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "model/TZvk4SimpleBuffer.h"

namespace
{

// An attached text of the given content at the highlighted basic symbol, as one command.
bool AddLineTextAtHighlight(TFormZvk4Main& F, TZvk4SimpleBuffer& M, const QString& AText, float OffsetCoefX,
                            float OffsetCoefY)
{
    TrecZvk4SectionItem_Attachments item;
    item.InitializeToText(AText, fuAttachText1, OffsetCoefX, OffsetCoefY, 1.0f, 1.0f, {});
    TZvk4ABCTextReplaceItems items(1);
    TrecZvk4Highlight highlight;
    bool bCan = false;
    {
        // The text's glyphs are measured on the window's own device.
        TZvk4DestGraphicsGuard dest(F.MeasureGraphics(), true);
        bCan = M.CanEditAttachText_Highlight(setAdd, item, items[0], highlight);
    }
    return bCan && F.ApplyReplaceItems(items, nullptr, &highlight, false);
}

} // namespace

bool TFormZvk4Main::Operation_AddHorzWaveline_Highlight()
{
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsExtend(FEditMode))
        return false;
    if (!model->Highlight_IsNote())
    {
        ShowMessage(QStringLiteral("此操作要求必须先点击高亮要操作的音符."));
        return false;
    }
    return AddLineTextAtHighlight(*this, *model, QStringLiteral("{wlh:10.00}"), 0.0f, -2.5f);
}

bool TFormZvk4Main::Operation_AddSolidLineOrRepeatDots_Highlight()
{
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsExtend(FEditMode))
        return false;
    if (!model->Highlight_IsBasic())
    {
        ShowMessage(QStringLiteral("请首先选中要操作的对象(通常是音符).\r\n\r\n"
                                   "扩展模式下，点击某个音符，就变成了蓝底白字，就是选中了这个音符，俗称高亮."));
        return false;
    }
    // As tall as a barline, from the barline's top.
    TrecZvk4CaretPos_PtAndSize caret;
    model->ConvertCaretInfo_IndexToPosAndSize(TrecZvk4CaretPos_Index::Create(model->Highlight_GetBasicIndex(), true),
                                              caret);
    const float length = caret.Height > 0.0f ? caret.Height : 6.0f;
    return AddLineTextAtHighlight(*this, *model, QStringLiteral("{slv:%1}").arg(double(length), 0, 'f', 2), 0.8f, -1.0f);
}
