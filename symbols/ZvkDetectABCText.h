#pragma once

#include <QString>

// The loose-text recogniser of the title block's key-and-meters and expression lines: what a
// user typed in words ("降B调", "每分钟120拍", "低音2") rewritten into title-text notation
// ("{1=bB}", "{J=120}", "{2d}"). bForExpression selects the expression line's rules (no plain
// digits as notes, no check of an already written alternative key). Pure; any input gives a
// result.
QString DetectABCText(const QString& ABCText, bool bForExpression);
