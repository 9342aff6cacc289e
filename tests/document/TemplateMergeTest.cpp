// A template's settings merged into a document text: its ".Options" and ".Fonts" items and its
// title "LinePos" line in place of the document's, every other character left as it was.

#include "document/TZvk4ABCBuffer.h"
#include "document/ZvkABCTemplateMerge.h"

#include <gtest/gtest.h>

namespace
{

const QString cFirst = QStringLiteral("// ***** ZVK-ABC File SoVerse *****");

QString Doc(const QStringList& ALines)
{
    // The break after the last line is added by hand, since join puts breaks between lines alone.
    // An empty string in ALines becomes a blank line.
    return (QStringList{cFirst} + ALines).join(QChar(13)) + QChar(13);
}

// The document after the merge; "(no change)" when the merge has nothing to do.
QString Merged(const QString& ADoc, const QStringList& ATemplate)
{
    // The replace items are worked out on this buffer and applied below to an equal copy of ADoc,
    // so their positions fit the text.
    const TZvk4ABCBuffer buffer(ADoc);
    TZvk4ABCTextReplaceItems items;
    if (!ABC_TemplateMerge_GetReplaceItems(buffer, QStringList{cFirst} + ATemplate, items))
        return QStringLiteral("(no change)");
    QString text = ADoc;
    // EXPECT and not ASSERT, because ASSERT needs a function that returns void.
    EXPECT_TRUE(ABC_TextReplaceItems_ApplyToText(text, items));
    return text;
}

// Holds more than may be taken over: the empty title and the ".Voice" notes must not show up in a
// merged document, nor may its blank lines, two after the options and one after the fonts, be
// copied.
const QStringList cTemplate = {
    QStringLiteral(".Options"), QStringLiteral("Paper = 100, 178, 10, 10, 10, 10"), QString(), QString(),
    QStringLiteral(".Fonts"),   QStringLiteral("Title = Arial, 5.000"),            QString(),
    QStringLiteral(".Title"),   QStringLiteral("Title = "),                        QStringLiteral("LinePos = 0.0, 0.0, 11.0, 15.0, 11.0, 11.0, 15.0"),
    QString(),                  QStringLiteral(".Voice"),                          QStringLiteral("1 2 3 4 |] $"),
};

TEST(TemplateMergeTest, TakesOptionsFontsAndTitlePositionsOnly)
{
    struct TrecCase
    {
        const char* Name;
        QStringList Document;
        QStringList Template;
        QStringList Expected; // empty: no change
    };
    // The same text as the line in cTemplate; the two must be changed together.
    const QString linePos = QStringLiteral("LinePos = 0.0, 0.0, 11.0, 15.0, 11.0, 11.0, 15.0");
    // Blank lines follow the document, not the template: sections already there without blank
    // lines get none, and newly made ones get one each, though the template has two after its
    // options. In the third case the names ".Options" and ".Fonts" stay while their items go. The
    // last case has no blank lines where the template has some, and that alone does not count as a
    // change.
    const TrecCase cases[] = {
        {"items replaced, the blank lines after them kept",
         {".Options", "Digit = 0, 3.500", "VertSpacing = 1.00, 0.30, 0.20, 2.00", "", "", ".Fonts",
          "Lyric = Arial, 4.000", "", ".Title", "Title = 送别", "LinePos = 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0", "",
          ".Voice", "5 3 5 1' |] $"},
         cTemplate,
         {".Options", "Paper = 100, 178, 10, 10, 10, 10", "", "", ".Fonts", "Title = Arial, 5.000", "",
          ".Title", "Title = 送别", linePos, "", ".Voice", "5 3 5 1' |] $"}},
        {"missing sections made before the title, the line positions added after the last title item",
         {".Title", "Title = 送别", "Expression = 稍慢", "", ".Voice", "5 3 5 1' |] $"},
         cTemplate,
         {".Options", "Paper = 100, 178, 10, 10, 10, 10", "", ".Fonts", "Title = Arial, 5.000", "", ".Title",
          "Title = 送别", "Expression = 稍慢", linePos, "", ".Voice", "5 3 5 1' |] $"}},
        {"a template without settings empties them and takes the line positions away",
         {".Options", "Digit = 0, 3.500", ".Fonts", "Lyric = Arial, 4.000", ".Title", "Title = 送别",
          "LinePos = 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0", ".Voice", "1 |] $"},
         {".Voice", "1 $"},
         {".Options", ".Fonts", ".Title", "Title = 送别", ".Voice", "1 |] $"}},
        {"a document without a title section gets no line positions",
         {".Options", ".Fonts", ".Voice", "1 |] $"},
         cTemplate,
         {".Options", "Paper = 100, 178, 10, 10, 10, 10", ".Fonts", "Title = Arial, 5.000", ".Voice", "1 |] $"}},
        {"the settings there already: nothing to do",
         {".Options", "Paper = 100, 178, 10, 10, 10, 10", ".Fonts", "Title = Arial, 5.000", ".Title", "Title = 送别",
          linePos, ".Voice", "1 |] $"},
         cTemplate,
         {}},
    };
    for (const TrecCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // An empty list is free to mean "no change", because Doc puts the first line in front and
        // so no real result is without lines.
        EXPECT_EQ(Merged(Doc(c.Document), c.Template),
                  c.Expected.isEmpty() ? QStringLiteral("(no change)") : Doc(c.Expected));
    }
}

// The document's last line without a break stays without one.
TEST(TemplateMergeTest, LastLineWithoutBreak)
{
    // Like Doc but without the closing break, so the last line given is also the end of the text.
    const auto text = [](const QStringList& ALines) { return (QStringList{cFirst} + ALines).join(QChar(13)); };
    const QString linePos = QStringLiteral("LinePos = 0.0, 0.0, 11.0, 15.0, 11.0, 11.0, 15.0");
    // "LinePos" is added behind the very last line, so a break has to come before it and none
    // after it.
    EXPECT_EQ(Merged(text({".Options", ".Fonts", ".Title", "Title = 送别"}), cTemplate),
              text({".Options", "Paper = 100, 178, 10, 10, 10, 10", ".Fonts", "Title = Arial, 5.000", ".Title",
                    "Title = 送别", linePos}));
    // Here the section name itself ends the text, and its item goes on a new line after it.
    // Neither side has ".Fonts", and none is made.
    EXPECT_EQ(Merged(text({".Voice", "1 |] $", ".Options"}), {".Options", "Digit = 0, 3.500"}),
              text({".Voice", "1 |] $", ".Options", "Digit = 0, 3.500"}));
}

} // namespace
