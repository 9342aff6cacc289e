/*
 * Builds the one-line description of a named colour from its name, RGB and HSL.
 */
#include "foundation/TrecZvk5GPColorItem.h"

#include "foundation/TQXGDIPlusCommon.h"

QString TrecZvk5GPColorItem::GetInfoStr() const
{
    return QStringLiteral("%1, %2, %3")
        .arg(Name, TQXGDIPlusCommon::GPColorToHexStr(ColorValue, false, true),
             TQXGDIPlusCommon::GPColorToHSLStr(ColorValue));
}
