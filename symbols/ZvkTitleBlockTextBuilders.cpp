#include "symbols/ZvkTitleBlockTextBuilders.h"

#include <QStringList>

#include <algorithm>

namespace
{

// Fills the role position behind a group that has no role to show, so that position holds a
// character instead of being empty.
const QString cFullWidthSpace = QStringLiteral("　");
// The title text's line-break escape: a backslash and "n".
const QString cLineBreak = QStringLiteral("\\n");

// Works on its own copy, so the caller's text is unchanged. A brace left in a name would open or
// close a group in the composed text.
QString WithoutBraces(QString S)
{
    S.remove(u'{');
    S.remove(u'}');
    return S;
}

} // namespace

const QList<TrecZvk4TitleBlockBuilderFormat>& TitleBlockBuilder_KeyAndMetersFormats()
{
    // Braces enclose the keys, meters and notes; connecting words and parentheses stay outside
    // them, as in "{1=bG} 或 {F}".
    static const QList<TrecZvk4TitleBlockBuilderFormat> formats{
        {QStringLiteral("01: 1=bE 2/4"), QStringLiteral("{1=bE,2/4}")},
        {QStringLiteral("02: 1=#C 2/4 3/4 4/4"), QStringLiteral("{1=#C,2/4,3/4,4/4}")},
        {QStringLiteral("03: 2/4"), QStringLiteral("{2/4}")},
        {QStringLiteral("04: 2/4 3/4 4/4"), QStringLiteral("{2/4,3/4,4/4}")},
        {QStringLiteral("05: 1=E"), QStringLiteral("{1=E}")},
        {QStringLiteral("06: 1=bG或F"), QStringLiteral("{1=bG} 或 {F}")},
        {QStringLiteral("07: 1=E (F)"), QStringLiteral("{1=E} ({F})")},
        {QStringLiteral("08: 1=E (F) 2/4"), QStringLiteral("{1=E} ({F}) {2/4}")},
        {QStringLiteral("09: 1=E (F) 2/4 3/4"), QStringLiteral("{1=E} ({F}) {2/4,3/4,4/4}")},
        {QStringLiteral("10: 1=bE 2/4 (筒音作低音2)"), QStringLiteral("{1=bE,2/4} (筒音作{2d})")},
        {QStringLiteral("11: 1=F 3/4 (63弦)"), QStringLiteral("{1=F,3/4} ({6d} {3} 弦)")},
        {QStringLiteral("12: 1=G 4/4 (定弦 56125612)"),
         QStringLiteral("{1=G,4/4} ( 定弦 {5dd} {6dd} {5d} {6d} {5} {6} {5g} )")},
    };
    // The list is static, built on the first call, so the returned reference stays valid after the
    // call.
    return formats;
}

const QList<TrecZvk4TitleBlockBuilderFormat>& TitleBlockBuilder_WordsByAndMusicByFormats()
{
    // Several templates repeat the shapes composed below: "{{张三}作词,{店小二}作曲}" is the standard
    // format for two lines, and the 分散对齐 entries match wbamScatter. A change to one shape should
    // be made in both places.
    static const QList<TrecZvk4TitleBlockBuilderFormat> formats{
        {QStringLiteral("1行 - 张三作词 店小二作曲"), QStringLiteral("张三 作词  店小二 作曲")},
        {QStringLiteral("2行 - 张三词 店小二曲 (标准格式)"), QStringLiteral("{张三,店小二}")},
        {QStringLiteral("2行 - 张三作词 店小二作曲 (标准格式)"), QStringLiteral("{{张三}作词,{店小二}作曲}")},
        {QStringLiteral("2行 - 作词：张三 作曲：店小二 (左对齐)"), QStringLiteral("作词：张三\\n作曲：店小二")},
        {QStringLiteral("2行 - 张三作词 店小二作曲 (右对齐)"), QStringLiteral("{张三 作词\\n店小二 作曲}")},
        {QStringLiteral("2行 - 张三、店小二词曲(标准格式)"), QStringLiteral("{{张三,店小二}词曲,{}　}")},
        {QStringLiteral("2行 - 分散对齐"), QStringLiteral("{{第一行文字,还有第二行文字}　,{}　}")},
        {QStringLiteral("3行 - 张三作词 店小二作曲 王二麻子译配 (标准格式)"),
         QStringLiteral("{{张三}作词,{店小二}作曲,{王二麻子}译配}")},
        {QStringLiteral("3行 - 张三、店小二词 王二麻子曲 (标准格式)"), QStringLiteral("{{张三,店小二},{王二麻子}}")},
        {QStringLiteral("3行 - 张三、店小二作词 王二麻子作曲 (标准格式)"),
         QStringLiteral("{{张三,店小二}作词,{王二麻子}作曲}")},
        {QStringLiteral("3行 - 分散对齐"), QStringLiteral("{{第一行文字,还有第二行文字,哈哈还有第三行文字}　,{}　}")},
        {QStringLiteral("4行 - 张三、店小二作词 王二麻子作曲 王五译配 (标准格式)"),
         QStringLiteral("{{张三,店小二}作词,{王二麻子}作曲,{王五}译配}")},
        {QStringLiteral("4行 - 分散对齐"),
         QStringLiteral("{{第一行文字,还有第二行文字,哈哈还有第三行文字,最后不要忘了第四行文字}　,{}　}")},
        {QStringLiteral("多行文字(左对齐)"), QStringLiteral("第一行文字\\n还有第二行文字\\n哈哈还有第三行文字")},
        {QStringLiteral("多行文字(右对齐)"), QStringLiteral("{第一行文字\\n还有第二行文字\\n哈哈还有第三行文字}")},
    };
    return formats;
}

const QList<TrecZvk4TitleBlockBuilderFormat>& TitleBlockBuilder_ExpressionFormats()
{
    // By the labels, J alone is a quarter note, "_" makes it an eighth, "2" a half, and "." adds
    // the dot.
    static const QList<TrecZvk4TitleBlockBuilderFormat> formats{
        {QStringLiteral("01: 每分钟100拍(4分)"), QStringLiteral("{J=100}")},
        {QStringLiteral("02: 每分钟100拍(8分)"), QStringLiteral("{J_=100}")},
        {QStringLiteral("03: 每分钟100拍(4分附点)"), QStringLiteral("{J.=100}")},
        {QStringLiteral("04: 每分钟100拍(2分)"), QStringLiteral("{J2=100}")},
        {QStringLiteral("05: 每分钟100拍(2分附点)"), QStringLiteral("{J2.=100}")},
        {QStringLiteral("06: 每分钟100拍(4分) 欢快地"), QStringLiteral("{J=100} 欢快地")},
        {QStringLiteral("07: 稍慢 庄重、肃穆地"), QStringLiteral("稍慢 庄重、肃穆地")},
        {QStringLiteral("08: 每分钟67.53拍"), QStringLiteral("{J=67.53}")},
    };
    return formats;
}

QString WordsByAndMusicBy_New_StandardFormatText(const std::array<TrecZvk5WordsByAndMusicBy_StandardLine, 4>& ALines)
{
    // An entry stays empty when its line lacks persons or a role; the checks below rely on that.
    std::array<QString, 4> parts;
    for (int i = 0; i < 4; ++i)
    {
        // A full-width comma becomes the plain one that separates names: "张三，李四" with role "作词"
        // gives "{张三,李四}作词".
        QString persons = WithoutBraces(ALines[i].sPersons);
        persons.replace(u'，', u',');
        if (!persons.isEmpty() && !ALines[i].sOperation.isEmpty())
            parts[i] = u'{' + persons + u'}' + ALines[i].sOperation;
    }
    const auto filled = [&](int ACount) {
        for (int i = 0; i < ACount; ++i)
            if (parts[i].isEmpty())
                return false;
        return true;
    };
    // The arg() overload with several arguments replaces in one pass, so a "%1" inside a name is
    // not expanded.
    if (filled(4))
        return QStringLiteral("{%1,%2,%3,%4}").arg(parts[0], parts[1], parts[2], parts[3]);
    if (filled(3))
        return QStringLiteral("{%1,%2,%3}").arg(parts[0], parts[1], parts[2]);
    if (filled(2))
        return QStringLiteral("{%1,%2}").arg(parts[0], parts[1]);
    if (parts[0].isEmpty())
        return QString();
    // One line alone: a single person as plain text, several stacked beside the role.
    if (!ALines[0].sPersons.contains(u','))
        return ALines[0].sPersons + QStringLiteral("  ") + ALines[0].sOperation;
    return u'{' + parts[0] + u',' + u'{' + cFullWidthSpace + u'}' + cFullWidthSpace + u'}';
}

QString WordsByAndMusicBy_New_OtherFormatText(const std::array<QString, 4>& ALines,
                                             TZvk5WordsByAndMusicByAlignMode AAlign)
{
    QStringList lines;
    for (const QString& line : ALines)
        lines << WithoutBraces(line);
    // Lines filled from the first on with nothing after them; anything else gives line 1 alone.
    int count = 0;
    while (count < 4 && !lines[count].isEmpty())
        ++count;
    // A filled line after the gap discards the earlier ones too: "a", "b", "", "d" gives just "a".
    for (int i = count; i < 4; ++i)
        if (!lines[i].isEmpty())
            count = 1;
    // With all lines empty the count would be 0; at least one entry is kept so that first() below
    // has an element.
    count = std::max(count, 1);
    const QStringList used = lines.mid(0, count);
    switch (AAlign)
    {
    case wbamLeft:
        return used.join(cLineBreak);
    case wbamRight:
        return u'{' + used.join(cLineBreak) + u'}';
    case wbamScatter:
        if (count == 1)
            return used.first();
        return QStringLiteral("{{") + used.join(u',') + u'}' + cFullWidthSpace + QStringLiteral(",{}") +
               cFullWidthSpace + u'}';
    }
    return used.first();
}
