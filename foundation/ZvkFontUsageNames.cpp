/*
 * Converts a fixed UTF-8 list of labels into one shared QStringList on the first call; callers
 * index it by usage, so the order of the list matters.
 */
#include "foundation/ZvkFontUsageNames.h"

#include "foundation/TZvk4FontUsage.h"

#include <iterator>

namespace
{

const char* const cNames[] = {
    "Core",     "缺省",     "引语",     "曲名",      "副标题",    "副标题2",   "词曲作者",  "调号拍号",
    "速度表情", "歌词",     "歌词前缀", "歌词段号",  "歌词附加1", "歌词附加2", "歌词衬词",  "锣鼓经",
    "辅助信息", "标准文字", "房子",     "特殊文字1", "特殊文字2", "特殊文字3", "特殊文字4", "声部名称",
    "文本框1",  "文本框2",  "文本框3",  "文本框4",   "水印",      "页码"};
// Catches a missing name, but not two swapped ones.
static_assert(std::size(cNames) == cZvk4FontUsageCount);

} // namespace

const QStringList& FontUsage_DisplayNames()
{
    static const QStringList table = [] {
        QStringList names;
        for (const char* name : cNames)
            names << QString::fromUtf8(name);
        return names;
    }();
    return table;
}
