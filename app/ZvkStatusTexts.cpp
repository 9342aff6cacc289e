/*
 * Formats the status bar's strings from modes, numbers and a model that is only read, keeping
 * nothing between calls. Measure, page, line and column indexes count from 0 inside and are shown
 * from 1. A null or empty model gets a fixed text before anything else is asked of it.
 */
#include "app/ZvkStatusTexts.h"

#include "model/TZvk4SimpleBuffer.h"

QString ZvkStatus_EditModeText(TZvk4EditMode AMode)
{
    switch (AMode)
    {
    case emStandard: return QStringLiteral("标准");
    case emExtend: return QStringLiteral("扩展");
    case emPage: return QStringLiteral("页面");
    case emLayout: return QStringLiteral("排版");
    }
    // Reached only by a value outside the listed modes.
    return QString();
}

QString ZvkStatus_LyricLockModeText(int AMode)
{
    switch (AMode)
    {
    case llmAuto: return QStringLiteral("歌词自动锁定");
    case llmYes: return QStringLiteral("歌词始终锁定");
    case llmNo: return QStringLiteral("歌词始终不锁定");
    default: return QStringLiteral("歌词锁定未知");
    }
}

QString ZvkStatus_ViewScaleText(float AViewScale)
{
    // A scale of 1.25 reads "125.0%".
    return QString::number(double(AViewScale) * 100.0, 'f', 1) + QLatin1Char('%');
}

QString ZvkStatus_CaretPosText(const TZvk4SimpleBuffer* AModel)
{
    if (!AModel || AModel->IsEmpty_Basic_2())
        return QStringLiteral("第-小节, 第-页,第-行,第-列");
    const int edit = AModel->GetCaretEditPos();
    int measure = AModel->GetMeasureIndexOfCaret();
    // A caret on a line break or past a line's last barline: the measure before it.
    for (int i = edit; measure < 0 && i >= 0; --i)
        measure = AModel->GetMeasureIndexFromBasicIndex(i);
    // With no measure found back to the first symbol, the first measure stands in, so the queries
    // below do not get a negative index.
    if (measure < 0)
        measure = 0;
    int row = 0;
    int column = 0;
    AModel->GetRawColumnIndexWithCaret(row, column);
    // A negative page index is raised to 0 and so shown as page 1; the system measure below is
    // treated alike.
    const int page = std::max(AModel->GetPageIndexFromBasicIndex(edit), 0);
    const int systemMeasure = std::max(AModel->System_GetSystemMeasureIndexFromMeasureIndex(measure), 0);
    const TrecZvk4Meter meter = AModel->Measure_GetFinalMeter(measure);
    return QStringLiteral("第%1小节, 第%2页,第%3行,第%4列 (%5,%6/%7,%8)")
        .arg(measure + 1)
        .arg(page + 1)
        .arg(row + 1)
        .arg(column + 1)
        .arg(systemMeasure + 1)
        .arg(meter.FenZi)
        .arg(meter.FenMu)
        .arg(QString::number(double(AModel->Measure_GetDVSum(measure)), 'f', 2));
}

QString ZvkStatus_TotalText(const TZvk4SimpleBuffer* AModel)
{
    if (!AModel || AModel->IsEmpty_Basic_2())
        return QStringLiteral("共0小节,1页,0行,0个符号");
    // The symbol total is the basic symbols plus the attachments: 200 and 15 show as 215.
    return QStringLiteral("共%1小节,%2页,%3行,%4个符号")
        .arg(AModel->Measure_GetCount())
        .arg(AModel->GetPagesCount())
        .arg(AModel->Line_GetCount())
        .arg(AModel->Basic_GetCount() + int(AModel->AttachBuffer.size()));
}

QString ZvkStatus_CompileFailedText(const QString& AReason)
{
    return QStringLiteral("乐谱生成失败(文本未改动)：%1").arg(AReason);
}

QString ZvkStatus_ABCInfoText(int ALine, int AColumn, int ASelStart, int ASelLength, int ATextLength)
{
    return QStringLiteral("ABC: %1行,%2列,Sel=%3,%4,L=%5")
        .arg(ALine + 1)
        .arg(AColumn + 1)
        .arg(ASelStart)
        .arg(ASelLength)
        .arg(ATextLength);
}
