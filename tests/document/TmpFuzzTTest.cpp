/*
 * Feeds 100000 random strings to the text, page item and title item parsers. When a text parses,
 * its end index must lie inside the string. A page or title item that parses is written out, read
 * again and written once more, and both writings must agree. Even rounds start with a nearly
 * complete item, so that the random tail reaches the later fields.
 */
#include "document/ZvkABCSectionPage.h"
#include "document/ZvkABCSectionTitle.h"
#include "document/ZvkABCSymbolText.h"
#include <gtest/gtest.h>
#include <random>
TEST(TmpFuzz, NoCrash)
{
    // An unset variable reads as 0, so a plain run repeats the same strings; other values give
    // other sequences.
    std::mt19937 rng(unsigned(qEnvironmentVariableIntValue("FUZZ_SEED")));
    const QString alphabet = QStringLiteral("{}[],=@\\xsn01259.-_JjGAP:bnyglhvrctovlelsarcimsqyhC/ \"$FTtrue") + QChar(0xFF0C);
    const QStringList seeds{"{GAP:", "{bny:", "{glh:", "{rct:", "{ims:", "{J=", "{cpo:PO=", "{cpo:PR=FillIn,{(", "{qyy:", "{[", "{1=", "\\x00", "\\n",
                            "Memo@1,2,3 = ", "QRCode@1,2,3 = ", "TitleBlock@1,2,3 = ", "Title = ", "LinePos = ", "\"", "{C:"};
    for (int n = 0; n < 100000; ++n)
    {
        QString s;
        if (n % 2 == 0)
        {
            static const QStringList heads{"Memo@1,2,3 = 10, Memo1, AlignLeft, True, ", "QRCode@2,1,1 = 22.0, True, $FF000000, ",
                                           "TitleBlock@1,0,0 = 100, {a}, {b}, {}, {}, {}, {}, {}, 0, 0, 1, 2, 3, 4, 5, $FF000000, ",
                                           "Memo@1,2,3 = 10, Memo1, AlignLeft, True, $FF000000, False, LineSpacingCoef2, ",
                                           "Title = ", "Expression = "};
            s = heads.at(int(rng() % heads.size()));
        }
        const int len = int(rng() % 40);
        // The length counts pieces, not characters: about one in five is a whole seed such as
        // "{glh:", the rest are single characters.
        for (int i = 0; i < len; ++i)
            s += (rng() % 5 == 0) ? seeds.at(int(rng() % seeds.size())) : QString(alphabet.at(int(rng() % alphabet.size())));
        const TQXRange all(0, int(s.size()));
        int end = -1;
        TrecZvk4ABCParseInfo_Text info;
        for (bool q : {false, true})
            if (ABC_SymbolText_Parse(s, all, q, end, info))
            {
                ASSERT_GE(end, 0);
                // The end is the index of the last character read, so it must stay below the size.
                ASSERT_LT(end, s.size());
                // The results are not compared; these calls only have to survive whatever was
                // parsed.
                info.CheckForKeyAndMeters();
                info.CheckForTempo();
            }
        ABC_SymbolKeyAndMeters_GetMeterAndKeyAndTempo(s);
        TrecZvk4SectiontItemWithParseInfo_Page item;
        if (ABC_SectionPage_ParseItem(s, all, item, end))
        {
            // The comparison is between two writings, not with s, since writing may normalise what
            // was read.
            const QString w = item.Value.ToABCText();
            TrecZvk4SectiontItemWithParseInfo_Page again;
            int e2 = -1;
            ASSERT_TRUE(ABC_SectionPage_ParseItem(w, TQXRange(0, int(w.size())), again, e2)) << s.toStdString() << " -> " << w.toStdString();
            ASSERT_EQ(again.Value.ToABCText().toStdString(), w.toStdString()) << s.toStdString();
        }
        TrecZVk4SectionTitleItem t;
        TZvk4ABCTokenItems tokens;
        if (ABC_SectionTitle_ParseItem(s, all, tokens, end, t))
        {
            const QString w = t.ToABCText();
            TrecZVk4SectionTitleItem t2;
            int e2 = -1;
            ASSERT_TRUE(ABC_SectionTitle_ParseItem(w, TQXRange(0, int(w.size())), tokens, e2, t2)) << s.toStdString();
            ASSERT_EQ(t2.ToABCText(), w) << s.toStdString();
        }
    }
}
