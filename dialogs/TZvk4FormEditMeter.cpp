#include "dialogs/TZvk4FormEditMeter.h"

#include <QInputDialog>
#include <QRegularExpression>

bool ExecuteEditMeter(TrecZvk4FormInfo_EditMeter& AInfo, QWidget* AParent)
{
    const TrecZvk4Meter& old = AInfo.Value.Meter;
    bool bOK = false;
    const QString text = QInputDialog::getText(AParent, QStringLiteral("拍号"), QStringLiteral("拍号(如 3/4):"),
                                               QLineEdit::Normal,
                                               QStringLiteral("%1/%2").arg(old.FenZi).arg(old.FenMu), &bOK);
    if (!bOK)
        return false;
    static const QRegularExpression Form(QStringLiteral("^\\s*(\\d{1,2})\\s*/\\s*(\\d{1,2})\\s*$"));
    const QRegularExpressionMatch m = Form.match(text);
    if (!m.hasMatch())
        return false;
    TrecZvk4Meter meter;
    meter.Initialize(m.captured(1).toInt(), m.captured(2).toInt());
    if (!meter.IsValid())
        return false;
    AInfo.Value.Meter = meter;
    return true;
}
