/*
 * Turns a constant list of text rows into a table of note patterns and answers lookups on it:
 * which pattern a run of durations is, which patterns share its unit and note count, and which one
 * comes next when toggling. The constructor parses the wanted rows, then BuildIndex groups the
 * items into buckets by unit and note count. After that the methods here only read the table, and
 * items are named by their index in it. IndexOf searches a bucket in table order, whereas
 * FindItems and Toggle use its priority order. DVGroupItems_Current picks the table that callers
 * share.
 */
#include "symbols/TZvk4DVGroupItems.h"

#include <QtGlobal>

#include <algorithm>

// When set, this table replaces the built-in default for callers of DVGroupItems_Current. Nothing
// here creates or frees the object, so whoever sets the pointer has to keep the table alive while
// it is in use, and reset the pointer before destroying it.
TZvk4DVGroupItems* gZvk4DVGroupItems = nullptr;

namespace
{

// A pattern in text form, parsed by TrecZvk4DVGroupItem::FromString. OldOrderText replaces Text as
// a whole, so it has to repeat the full pattern; where both are given below, they differ only in
// the Prt number.
struct TDVGroupRow
{
    const char* Text;
    // Built only with the single-note patterns.
    bool bSingleNote;
    // The row's text in the old toggle order, when it differs.
    const char* OldOrderText;
};

// The order of the rows carries meaning: it gives the items their indexes, decides which match
// IndexOf returns first and breaks ties between equal priorities. A row inserted in the middle
// shifts the indexes after it, while one added at the end leaves them alone. No two rows may
// describe the same pattern, or Check fails. The closing numbers are note lengths counted in the
// third field: 1/16 with 2,1,1 is an eighth and two sixteenths, together one quarter.
const TDVGroupRow cRows[] = {
    {"8th,1Notes,1/8,ExtraNo,TupletNo,Prt0,1", true, nullptr},
    {"8th,1Notes,1/8,ExtraNo,TupletNo,Prt1,3", true, nullptr},
    {"8th,2Notes,1/8,ExtraNo,TupletNo,Prt1,2,1", false, nullptr},
    {"8th,2Notes,1/8,ExtraNo,TupletNo,Prt2,1,2", false, nullptr},
    {"8th,2Notes,1/16,ExtraNo,TupletNo,Prt0,1,1", false, nullptr},
    {"8th,2Notes,1/16,ExtraNo,TupletNo,PPPP,3,1", false, nullptr},
    {"8th,2Notes,1/16,ExtraNo,TupletNo,PPPP,1,3", false, nullptr},
    {"8th,2Notes,1/32,ExtraNo,TupletNo,PPPP,3,1", false, nullptr},
    {"8th,2Notes,1/32,ExtraNo,TupletNo,PPPP,1,3", false, nullptr},
    {"8th,3Notes,1/8,ExtraNo,TupletNo,Prt0,1,1,1", false, nullptr},
    {"8th,3Notes,1/16,ExtraNo,TupletNo,Prt1,1,1,4", false, nullptr},
    {"8th,3Notes,1/16,ExtraNo,TupletNo,Prt2,4,1,1", false, nullptr},
    {"8th,3Notes,1/16,ExtraNo,TupletNo,PPPP,2,1,1", false, nullptr},
    {"8th,3Notes,1/16,ExtraNo,TupletNo,PPPP,1,1,2", false, nullptr},
    {"8th,3Notes,1/32,ExtraNo,TupletNo,PPPP,2,1,1", false, nullptr},
    {"8th,3Notes,1/32,ExtraNo,TupletNo,PPPP,1,1,2", false, nullptr},
    {"8th,3Notes,1/32,ExtraNo,TupletNo,PPPP,1,2,1", false, nullptr},
    {"8th,4Notes,1/16,ExtraNo,TupletNo,Prt0,2,2,1,1", false, nullptr},
    {"8th,4Notes,1/16,ExtraNo,TupletNo,Prt1,1,1,2,2", false, nullptr},
    {"8th,4Notes,1/16,ExtraNo,TupletNo,Prt2,2,1,1,2", false, nullptr},
    {"8th,4Notes,1/16,ExtraNo,TupletNo,PPPP,1,1,1,1", false, nullptr},
    {"8th,4Notes,1/32,ExtraNo,TupletNo,PPPP,4,4,3,1", false, nullptr},
    {"8th,4Notes,1/32,ExtraNo,TupletNo,PPPP,4,3,1,4", false, nullptr},
    {"8th,4Notes,1/32,ExtraNo,TupletNo,PPPP,3,1,4,4", false, nullptr},
    {"8th,4Notes,1/32,ExtraNo,TupletNo,PPPP,1,1,1,1", false, nullptr},
    {"8th,5Notes,1/16,ExtraNo,TupletNo,Prt0,2,1,1,1,1", false, nullptr},
    {"8th,5Notes,1/16,ExtraNo,TupletNo,Prt1,1,1,2,1,1", false, nullptr},
    {"8th,5Notes,1/16,ExtraNo,TupletNo,Prt2,1,1,1,1,2", false, nullptr},
    {"8th,5Notes,1/32,ExtraNo,TupletNo,PPPP,4,2,2,3,1", false, nullptr},
    {"8th,5Notes,1/32,ExtraNo,TupletNo,PPPP,4,3,1,3,1", false, nullptr},
    {"8th,5Notes,1/32,ExtraNo,TupletNo,PPPP,2,2,4,3,1", false, nullptr},
    {"8th,5Notes,1/32,ExtraNo,TupletNo,PPPP,3,1,4,3,1", false, nullptr},
    {"8th,5Notes,1/32,ExtraNo,TupletNo,PPPP,2,2,3,1,4", false, nullptr},
    {"8th,5Notes,1/32,ExtraNo,TupletNo,PPPP,3,1,2,2,4", false, nullptr},
    {"8th,5Notes,1/32,ExtraNo,TupletNo,PPPP,3,1,3,1,4", false, nullptr},
    {"8th,6Notes,1/16,ExtraNo,TupletNo,Prt0,1,1,1,1,1,1", false, nullptr},
    {"8th,6Notes,1/32,ExtraNo,TupletNo,PPPP,1,1,1,1,4,4", false, nullptr},
    {"8th,6Notes,1/32,ExtraNo,TupletNo,PPPP,4,4,1,1,1,1", false, nullptr},
    {"8th,6Notes,1/32,ExtraNo,TupletNo,PPPP,4,1,1,1,1,4", false, nullptr},
    {"4thDot,1Notes,1/8,ExtraNo,TupletNo,Prt0,3", true, nullptr},
    {"4thDot,2Notes,1/8,ExtraNo,TupletNo,Prt0,2,1", false, nullptr},
    {"4thDot,2Notes,1/8,ExtraNo,TupletNo,Prt1,1,2", false, nullptr},
    {"4thDot,2Notes,1/16,ExtraNo,TupletNo,PPPP,3,3", false, nullptr},
    {"4thDot,2Notes,1/32,ExtraNo,TupletNo,PPPP,3,1", false, nullptr},
    {"4thDot,3Notes,1/8,ExtraNo,TupletNo,Prt0,1,1,1", false, nullptr},
    {"4thDot,3Notes,1/16,ExtraNo,TupletNo,Prt1,3,1,2", false, nullptr},
    {"4thDot,3Notes,1/16,ExtraNo,TupletNo,Prt2,2,3,1", false, nullptr},
    {"4thDot,3Notes,1/16,ExtraNo,TupletNo,PPPP,3,2,1", false, nullptr},
    {"4thDot,3Notes,1/16,ExtraNo,TupletNo,PPPP,2,1,3", false, nullptr},
    {"4thDot,3Notes,1/16,ExtraNo,TupletNo,PPPP,1,2,3", false, nullptr},
    {"4thDot,3Notes,1/16,ExtraNo,TupletNo,PPPP,1,3,2", false, nullptr},
    {"4thDot,3Notes,1/16,ExtraNo,TupletNo,Prt3,4,1,1", false, nullptr},
    {"4thDot,3Notes,1/16,ExtraNo,TupletNo,Prt4,1,1,4", false, nullptr},
    {"4thDot,3Notes,1/32,ExtraNo,TupletNo,PPPP,8,3,1", false, nullptr},
    {"4thDot,3Notes,1/32,ExtraNo,TupletNo,PPPP,3,1,8", false, nullptr},
    {"4thDot,4Notes,1/16,ExtraNo,TupletNo,Prt0,1,1,2,2", false, nullptr},
    {"4thDot,4Notes,1/16,ExtraNo,TupletNo,Prt1,2,1,1,2", false, nullptr},
    {"4thDot,4Notes,1/16,ExtraNo,TupletNo,Prt2,2,2,1,1", false, nullptr},
    {"4thDot,4Notes,1/16,ExtraNo,TupletNo,PPPP,3,1,1,1", false, nullptr},
    {"4thDot,4Notes,1/16,ExtraNo,TupletNo,PPPP,1,3,1,1", false, nullptr},
    {"4thDot,4Notes,1/16,ExtraNo,TupletNo,PPPP,1,1,3,1", false, nullptr},
    {"4thDot,4Notes,1/32,ExtraNo,TupletNo,PPPP,4,4,3,1", false, nullptr},
    {"4thDot,4Notes,1/32,ExtraNo,TupletNo,PPPP,4,3,1,4", false, nullptr},
    {"4thDot,4Notes,1/32,ExtraNo,TupletNo,PPPP,3,1,4,4", false, nullptr},
    {"4thDot,5Notes,1/16,ExtraNo,TupletNo,Prt0,2,1,1,1,1", false, nullptr},
    {"4thDot,5Notes,1/16,ExtraNo,TupletNo,Prt1,1,1,2,1,1", false, nullptr},
    {"4thDot,5Notes,1/16,ExtraNo,TupletNo,Prt2,1,1,1,1,2", false, nullptr},
    {"4thDot,5Notes,1/32,ExtraNo,TupletNo,PPPP,4,2,2,3,1", false, nullptr},
    {"4thDot,5Notes,1/32,ExtraNo,TupletNo,PPPP,4,3,1,3,1", false, nullptr},
    {"4thDot,5Notes,1/32,ExtraNo,TupletNo,PPPP,2,2,4,3,1", false, nullptr},
    {"4thDot,5Notes,1/32,ExtraNo,TupletNo,PPPP,3,1,4,3,1", false, nullptr},
    {"4thDot,5Notes,1/32,ExtraNo,TupletNo,PPPP,2,2,3,1,4", false, nullptr},
    {"4thDot,5Notes,1/32,ExtraNo,TupletNo,PPPP,3,1,3,1,4", false, nullptr},
    {"4thDot,6Notes,1/16,ExtraNo,TupletNo,Prt0,1,1,1,1,1,1", false, nullptr},
    {"4thDot,6Notes,1/32,ExtraNo,TupletNo,PPPP,3,1,2,2,2,2", false, nullptr},
    {"4thDot,6Notes,1/32,ExtraNo,TupletNo,PPPP,2,2,3,1,2,2", false, nullptr},
    {"4thDot,6Notes,1/32,ExtraNo,TupletNo,PPPP,2,2,2,2,3,1", false, nullptr},
    {"4thDot,6Notes,1/32,ExtraNo,TupletNo,PPPP,2,2,3,1,3,1", false, nullptr},
    {"4thDot,6Notes,1/32,ExtraNo,TupletNo,PPPP,3,1,2,2,3,1", false, nullptr},
    {"4thDot,6Notes,1/32,ExtraNo,TupletNo,PPPP,3,1,3,1,2,2", false, nullptr},
    {"4thDot,6Notes,1/32,ExtraNo,TupletNo,PPPP,3,1,3,1,3,1", false, nullptr},
    {"4th,1Notes,1/8,ExtraNo,TupletNo,Prt0,2", true, nullptr},
    {"4th,1Notes,1/8,ExtraNo,TupletNo,Prt1,4", true, nullptr},
    {"4th,1Notes,1/8,ExtraNo,TupletNo,Prt2,6", true, nullptr},
    {"4th,1Notes,1/8,ExtraNo,TupletNo,Prt3,8", true, nullptr},
    {"4th,2Notes,1/8,ExtraNo,TupletNo,Prt0,1,1", false, nullptr},
    {"4th,2Notes,1/8,ExtraNo,TupletNo,Prt2,3,1", false, "4th,2Notes,1/8,ExtraNo,TupletNo,Prt1,3,1"},
    {"4th,2Notes,1/8,ExtraNo,TupletNo,Prt3,1,3", false, "4th,2Notes,1/8,ExtraNo,TupletNo,Prt4,1,3"},
    {"4th,2Notes,1/16,ExtraNo,TupletNo,Prt1,3,1", false, "4th,2Notes,1/16,ExtraNo,TupletNo,Prt2,3,1"},
    {"4th,2Notes,1/16,ExtraNo,TupletNo,Prt4,1,3", false, "4th,2Notes,1/16,ExtraNo,TupletNo,Prt3,1,3"},
    {"4th,2Notes,1/16,ExtraNo,TupletNo,PPPP,7,1", false, nullptr},
    {"4th,2Notes,1/16,ExtraNo,TupletNo,PPPP,1,7", false, nullptr},
    {"4th,3Notes,1/8,ExtraNo,TupletNo,Prt2,1,2,1", false, nullptr},
    {"4th,3Notes,1/16,ExtraNo,TupletNo,Prt0,2,1,1", false, nullptr},
    {"4th,3Notes,1/16,ExtraNo,TupletNo,Prt1,1,1,2", false, nullptr},
    {"4th,3Notes,1/16,ExtraNo,TupletNo,Prt4,1,2,1", false, "4th,3Notes,1/16,ExtraNo,TupletNo,Prt3,1,2,1"},
    {"4th,3Notes,1/16,ExtraNo,TupletNo,Prt3,6,1,1", false, "4th,3Notes,1/16,ExtraNo,TupletNo,Prt4,6,1,1"},
    {"4th,3Notes,1/16,ExtraNo,TupletNo,Prt5,1,1,6", false, nullptr},
    {"4th,3Notes,1/32,ExtraNo,TupletNo,PPPP,6,1,1", false, nullptr},
    {"4th,3Notes,1/32,ExtraNo,TupletNo,PPPP,1,1,6", false, nullptr},
    {"4th,3Notes,1/32,ExtraNo,TupletNo,PPPP,4,3,1", false, nullptr},
    {"4th,3Notes,1/32,ExtraNo,TupletNo,PPPP,1,3,4", false, nullptr},
    {"4th,3Notes,1/32,ExtraNo,TupletNo,PPPP,4,1,3", false, nullptr},
    {"4th,3Notes,1/32,ExtraNo,TupletNo,PPPP,3,1,4", false, nullptr},
    {"4th,3Notes,1/32,ExtraNo,TupletNo,PPPP,3,4,1", false, nullptr},
    {"4th,3Notes,1/32,ExtraNo,TupletNo,PPPP,1,4,3", false, nullptr},
    {"4th,3Notes,1/32,ExtraNo,TupletNo,PPPP,14,1,1", false, nullptr},
    {"4th,3Notes,1/32,ExtraNo,TupletNo,PPPP,1,1,14", false, nullptr},
    {"4th,4Notes,1/16,ExtraNo,TupletNo,Prt0,1,1,1,1", false, nullptr},
    {"4th,4Notes,1/16,ExtraNo,TupletNo,Prt1,2,4,1,1", false, nullptr},
    {"4th,4Notes,1/16,ExtraNo,TupletNo,Prt2,1,1,4,2", false, nullptr},
    {"4th,4Notes,1/32,ExtraNo,TupletNo,PPPP,1,1,2,4", false, nullptr},
    {"4th,4Notes,1/32,ExtraNo,TupletNo,PPPP,4,1,1,2", false, nullptr},
    {"4th,4Notes,1/32,ExtraNo,TupletNo,PPPP,4,2,1,1", false, nullptr},
    {"4th,4Notes,1/32,ExtraNo,TupletNo,PPPP,2,1,1,4", false, nullptr},
    {"4th,4Notes,1/32,ExtraNo,TupletNo,PPPP,2,4,1,1", false, nullptr},
    {"4th,4Notes,1/32,ExtraNo,TupletNo,PPPP,1,1,4,2", false, nullptr},
    {"4th,4Notes,1/32,ExtraNo,TupletNo,Prt3,3,1,2,2", false, nullptr},
    {"4th,4Notes,1/32,ExtraNo,TupletNo,Prt4,2,3,1,2", false, nullptr},
    {"4th,4Notes,1/32,ExtraNo,TupletNo,Prt5,2,2,3,1", false, nullptr},
    {"4th,4Notes,1/32,ExtraNo,TupletNo,PPPP,2,2,1,3", false, nullptr},
    {"4th,4Notes,1/32,ExtraNo,TupletNo,PPPP,2,1,3,2", false, nullptr},
    {"4th,4Notes,1/32,ExtraNo,TupletNo,PPPP,1,3,2,2", false, nullptr},
    {"4th,4Notes,1/32,ExtraNo,TupletNo,PPPP,3,1,3,1", false, nullptr},
    {"4th,4Notes,1/32,ExtraNo,TupletNo,PPPP,1,3,3,1", false, nullptr},
    {"4th,4Notes,1/32,ExtraNo,TupletNo,PPPP,1,3,1,3", false, nullptr},
    {"4th,4Notes,1/32,ExtraNo,TupletNo,PPPP,3,1,1,3", false, nullptr},
    {"4th,4Notes,1/32,ExtraNo,TupletNo,PPPP,4,8,3,1", false, nullptr},
    {"4th,4Notes,1/32,ExtraNo,TupletNo,PPPP,4,8,1,3", false, nullptr},
    {"4th,4Notes,1/32,ExtraNo,TupletNo,PPPP,3,1,8,4", false, nullptr},
    {"4th,4Notes,1/32,ExtraNo,TupletNo,PPPP,1,3,8,4", false, nullptr},
    {"4th,4Notes,1/32,ExtraNo,TupletNo,PPPP,2,1,1,12", false, nullptr},
    {"4th,5Notes,1/16,ExtraNo,TupletNo,Prt0,1,1,4,1,1", false, nullptr},
    {"4th,5Notes,1/32,ExtraNo,TupletNo,Prt1,2,1,1,2,2", false, nullptr},
    {"4th,5Notes,1/32,ExtraNo,TupletNo,Prt2,1,1,2,2,2", false, nullptr},
    {"4th,5Notes,1/32,ExtraNo,TupletNo,Prt3,2,2,1,1,2", false, nullptr},
    {"4th,5Notes,1/32,ExtraNo,TupletNo,Prt4,2,2,2,1,1", false, nullptr},
    {"4th,5Notes,1/32,ExtraNo,TupletNo,PPPP,2,2,1,2,1", false, nullptr},
    {"4th,5Notes,1/32,ExtraNo,TupletNo,PPPP,2,1,2,1,2", false, nullptr},
    {"4th,5Notes,1/32,ExtraNo,TupletNo,PPPP,1,2,1,2,2", false, nullptr},
    {"4th,5Notes,1/32,ExtraNo,TupletNo,PPPP,4,1,1,1,1", false, nullptr},
    {"4th,5Notes,1/32,ExtraNo,TupletNo,PPPP,1,1,4,1,1", false, nullptr},
    {"4th,5Notes,1/32,ExtraNo,TupletNo,PPPP,1,1,1,1,4", false, nullptr},
    {"4th,5Notes,1/32,ExtraNo,TupletNo,PPPP,3,1,2,1,1", false, nullptr},
    {"4th,5Notes,1/32,ExtraNo,TupletNo,PPPP,3,1,1,1,2", false, nullptr},
    {"4th,5Notes,1/32,ExtraNo,TupletNo,PPPP,2,3,1,1,1", false, nullptr},
    {"4th,5Notes,1/32,ExtraNo,TupletNo,PPPP,1,1,3,1,2", false, nullptr},
    {"4th,5Notes,1/32,ExtraNo,TupletNo,PPPP,1,1,2,3,1", false, nullptr},
    {"4th,5Notes,1/32,ExtraNo,TupletNo,PPPP,2,1,1,3,1", false, nullptr},
    {"4th,5Notes,1/32,ExtraNo,TupletNo,PPPP,1,3,2,1,1", false, nullptr},
    {"4th,5Notes,1/32,ExtraNo,TupletNo,PPPP,1,3,1,1,2", false, nullptr},
    {"4th,5Notes,1/32,ExtraNo,TupletNo,PPPP,2,1,3,1,1", false, nullptr},
    {"4th,5Notes,1/32,ExtraNo,TupletNo,PPPP,1,1,1,3,2", false, nullptr},
    {"4th,5Notes,1/32,ExtraNo,TupletNo,PPPP,1,1,2,1,3", false, nullptr},
    {"4th,5Notes,1/32,ExtraNo,TupletNo,PPPP,2,1,1,1,3", false, nullptr},
    {"4th,5Notes,1/32,ExtraNo,TupletNo,PPPP,3,1,8,2,2", false, nullptr},
    {"4th,5Notes,1/32,ExtraNo,TupletNo,PPPP,2,2,8,3,1", false, nullptr},
    {"4th,5Notes,1/32,ExtraNo,TupletNo,PPPP,12,1,1,1,1", false, nullptr},
    {"4th,5Notes,1/32,ExtraNo,TupletNo,PPPP,1,1,1,1,12", false, nullptr},
    {"4th,6Notes,1/32,ExtraNo,TupletNo,Prt0,1,1,1,1,2,2", false, nullptr},
    {"4th,6Notes,1/32,ExtraNo,TupletNo,Prt1,2,1,1,1,1,2", false, nullptr},
    {"4th,6Notes,1/32,ExtraNo,TupletNo,Prt2,2,2,1,1,1,1", false, nullptr},
    {"4th,6Notes,1/32,ExtraNo,TupletNo,PPPP,2,1,1,2,1,1", false, nullptr},
    {"4th,6Notes,1/32,ExtraNo,TupletNo,PPPP,1,1,2,2,1,1", false, nullptr},
    {"4th,6Notes,1/32,ExtraNo,TupletNo,PPPP,1,1,2,1,1,2", false, nullptr},
    {"4th,6Notes,1/32,ExtraNo,TupletNo,Prt3,1,1,1,1,3,1", false, nullptr},
    {"4th,6Notes,1/32,ExtraNo,TupletNo,Prt4,3,1,1,1,1,1", false, nullptr},
    {"4th,6Notes,1/32,ExtraNo,TupletNo,PPPP,2,1,1,8,2,2", false, nullptr},
    {"4th,6Notes,1/32,ExtraNo,TupletNo,PPPP,1,1,2,8,2,2", false, nullptr},
    {"4th,6Notes,1/32,ExtraNo,TupletNo,PPPP,2,2,8,2,1,1", false, nullptr},
    {"4th,6Notes,1/32,ExtraNo,TupletNo,PPPP,2,2,8,1,1,2", false, nullptr},
    {"4th,7Notes,1/32,ExtraNo,TupletNo,Prt0,1,1,1,1,1,1,2", false, nullptr},
    {"4th,7Notes,1/32,ExtraNo,TupletNo,Prt1,1,1,1,1,2,1,1", false, nullptr},
    {"4th,7Notes,1/32,ExtraNo,TupletNo,Prt2,1,1,2,1,1,1,1", false, nullptr},
    {"4th,7Notes,1/32,ExtraNo,TupletNo,Prt3,2,1,1,1,1,1,1", false, nullptr},
    {"4th,8Notes,1/32,ExtraNo,TupletNo,Prt0,1,1,1,1,1,1,1,1", false, nullptr},
    {"4th,2Notes,1/16,ExtraYes,TupletNo,PPPP,1,1", false, nullptr},
    {"4th,2Notes,1/32,ExtraYes,TupletNo,PPPP,1,1", false, nullptr},
    {"4th,2Notes,1/64,ExtraYes,TupletNo,PPPP,1,1", false, nullptr},
    {"4th,2Notes,1/32,ExtraYes,TupletNo,PPPP,7,1", false, nullptr},
    {"4th,2Notes,1/32,ExtraYes,TupletNo,PPPP,1,7", false, nullptr},
    {"4th,2Notes,1/8,ExtraYes,TupletYes,PPPP,2,1", false, nullptr},
    {"4th,3Notes,1/8,ExtraYes,TupletNo,PPPP,2,1,1", false, nullptr},
    {"4th,3Notes,1/16,ExtraYes,TupletNo,PPPP,4,3,1", false, nullptr},
    {"4th,3Notes,1/8,ExtraYes,TupletNo,PPPP,1,1,2", false, nullptr},
    {"4th,3Notes,1/16,ExtraYes,TupletNo,PPPP,3,1,4", false, nullptr},
    {"4th,3Notes,1/32,ExtraYes,TupletNo,PPPP,2,1,1", false, nullptr},
    {"4th,3Notes,1/32,ExtraYes,TupletNo,PPPP,1,1,2", false, nullptr},
    {"4th,3Notes,1/8,ExtraYes,TupletNo,PPPP,1,1,1", false, nullptr},
    {"4th,3Notes,1/16,ExtraYes,TupletNo,PPPP,1,1,1", false, nullptr},
    {"4th,3Notes,1/32,ExtraYes,TupletNo,PPPP,1,1,1", false, nullptr},
    {"4th,3Notes,1/64,ExtraYes,TupletNo,PPPP,1,1,1", false, nullptr},
    {"4th,3Notes,1/8,ExtraYes,TupletYes,PPPP,1,1,1", false, nullptr},
    {"4th,3Notes,1/16,ExtraYes,TupletYes,PPPP,1,1,1", false, nullptr},
    {"4th,4Notes,1/32,ExtraYes,TupletNo,PPPP,1,1,1,1", false, nullptr},
    {"4th,4Notes,1/64,ExtraYes,TupletNo,PPPP,1,1,1,1", false, nullptr},
    {"4th,4Notes,1/64,ExtraYes,TupletNo,PPPP,3,1,2,2", false, nullptr},
    {"4th,4Notes,1/8,ExtraYes,TupletNo,PPPP,1,1,1,1", false, nullptr},
    {"4th,4Notes,1/16,ExtraYes,TupletYes,PPPP,2,1,1,1", false, nullptr},
    {"4th,5Notes,1/16,ExtraYes,TupletNo,PPPP,1,1,1,1,1", false, nullptr},
    {"4th,5Notes,1/32,ExtraYes,TupletNo,PPPP,1,1,1,1,1", false, nullptr},
    {"4th,5Notes,1/64,ExtraYes,TupletNo,PPPP,1,1,1,1,1", false, nullptr},
    {"4th,5Notes,1/64,ExtraYes,TupletNo,PPPP,1,1,2,2,2", false, nullptr},
    {"4th,5Notes,1/64,ExtraYes,TupletNo,PPPP,2,1,1,2,2", false, nullptr},
    {"4th,5Notes,1/64,ExtraYes,TupletNo,PPPP,2,2,1,1,2", false, nullptr},
    {"4th,5Notes,1/64,ExtraYes,TupletNo,PPPP,2,2,2,1,1", false, nullptr},
    {"4th,5Notes,1/16,ExtraYes,TupletYes,PPPP,1,1,1,1,1", false, nullptr},
    {"4th,5Notes,1/32,ExtraYes,TupletYes,PPPP,1,1,1,1,1", false, nullptr},
    {"4th,6Notes,1/16,ExtraYes,TupletNo,PPPP,1,1,1,1,1,1", false, nullptr},
    {"4th,6Notes,1/32,ExtraYes,TupletNo,PPPP,1,1,1,1,1,1", false, nullptr},
    {"4th,6Notes,1/64,ExtraYes,TupletNo,PPPP,1,1,1,1,1,1", false, nullptr},
    {"4th,6Notes,1/16,ExtraYes,TupletYes,PPPP,1,1,1,1,1,1", false, nullptr},
    {"4th,6Notes,1/32,ExtraYes,TupletYes,PPPP,1,1,1,1,1,1", false, nullptr},
    {"4th,6Notes,1/8,ExtraYes,TupletNo,PPPP,1,1,1,1,1,1", false, nullptr},
    {"4th,7Notes,1/16,ExtraYes,TupletNo,PPPP,1,1,1,1,1,1,1", false, nullptr},
    {"4th,7Notes,1/32,ExtraYes,TupletNo,PPPP,1,1,1,1,1,1,1", false, nullptr},
    {"4th,7Notes,1/64,ExtraYes,TupletNo,PPPP,1,1,1,1,1,1,1", false, nullptr},
    {"4th,7Notes,1/16,ExtraYes,TupletYes,PPPP,1,1,1,1,1,1,1", false, nullptr},
    {"4th,7Notes,1/32,ExtraYes,TupletYes,PPPP,1,1,1,1,1,1,1", false, nullptr},
    {"4th,8Notes,1/64,ExtraYes,TupletNo,PPPP,1,1,1,1,1,1,1,1", false, nullptr},
    {"4th,8Notes,1/16,ExtraYes,TupletNo,PPPP,1,1,1,1,1,1,1,1", false, nullptr},
    {"4th,2Notes,1/4,ExtraYes,TupletNo,PPPP,1,1", false, nullptr},
    {"4th,2Notes,1/4,ExtraYes,TupletNo,PPPP,1,2", false, nullptr},
    {"4th,2Notes,1/4,ExtraYes,TupletNo,PPPP,2,1", false, nullptr},
    {"4th,2Notes,1/4,ExtraYes,TupletNo,PPPP,1,3", false, nullptr},
    {"4th,2Notes,1/4,ExtraYes,TupletNo,PPPP,3,1", false, nullptr},
    {"4th,3Notes,1/4,ExtraYes,TupletNo,PPPP,1,1,1", false, nullptr},
    {"4th,3Notes,1/8,ExtraYes,TupletNo,PPPP,3,1,2", false, nullptr},
    {"4th,3Notes,1/8,ExtraYes,TupletNo,PPPP,2,3,1", false, nullptr},
    {"4th,3Notes,1/8,ExtraYes,TupletNo,PPPP,4,1,1", false, nullptr},
    {"4th,3Notes,1/8,ExtraYes,TupletNo,PPPP,1,1,4", false, nullptr},
    {"4th,3Notes,1/16,ExtraYes,TupletNo,PPPP,8,3,1", false, nullptr},
    {"4th,3Notes,1/16,ExtraYes,TupletNo,PPPP,3,1,8", false, nullptr},
    {"4th,4Notes,1/16,ExtraYes,TupletNo,PPPP,3,1,2,2", false, nullptr},
    {"4th,4Notes,1/8,ExtraYes,TupletNo,PPPP,1,2,2,1", false, nullptr},
    {"4th,4Notes,1/16,ExtraYes,TupletNo,PPPP,4,2,1,1", false, nullptr},
    {"4th,4Notes,1/16,ExtraYes,TupletNo,PPPP,4,1,1,2", false, nullptr},
    {"4th,5Notes,1/16,ExtraYes,TupletNo,PPPP,2,1,1,2,2", false, nullptr},
    {"4th,5Notes,1/16,ExtraYes,TupletNo,PPPP,1,2,1,2,2", false, nullptr},
    {"8th,2Notes,1/16,ExtraYes,TupletNo,PPPP,1,1", false, nullptr},
    {"4thDot,2Notes,1/16,ExtraYes,TupletNo,PPPP,1,1", false, nullptr},
    {"8th,2Notes,1/32,ExtraYes,TupletNo,PPPP,1,1", false, nullptr},
    {"4thDot,2Notes,1/32,ExtraYes,TupletNo,PPPP,1,1", false, nullptr},
    {"8th,2Notes,1/8,ExtraYes,TupletYes,PPPP,1,1", false, nullptr},
    {"4thDot,2Notes,1/8,ExtraYes,TupletYes,PPPP,1,1", false, nullptr},
    {"8th,2Notes,1/16,ExtraYes,TupletYes,PPPP,1,1", false, nullptr},
    {"4thDot,2Notes,1/16,ExtraYes,TupletYes,PPPP,1,1", false, nullptr},
    {"8th,3Notes,1/16,ExtraYes,TupletNo,PPPP,1,1,1", false, nullptr},
    {"4thDot,3Notes,1/16,ExtraYes,TupletNo,PPPP,1,1,1", false, nullptr},
    {"8th,3Notes,1/32,ExtraYes,TupletNo,PPPP,1,1,1", false, nullptr},
    {"4thDot,3Notes,1/32,ExtraYes,TupletNo,PPPP,1,1,1", false, nullptr},
    {"8th,3Notes,1/16,ExtraYes,TupletYes,PPPP,1,1,1", false, nullptr},
    {"4thDot,3Notes,1/16,ExtraYes,TupletYes,PPPP,1,1,1", false, nullptr},
    {"4thDot,2Notes,1/8,ExtraYes,TupletNo,PPPP,1,1", false, nullptr},
    {"4thDot,2Notes,1/16,ExtraYes,TupletNo,PPPP,3,1", false, nullptr},
    {"4thDot,2Notes,1/8,ExtraYes,TupletNo,PPPP,3,3", false, nullptr},
    {"4thDot,3Notes,1/16,ExtraYes,TupletNo,PPPP,2,1,1", false, nullptr},
    {"4thDot,3Notes,1/16,ExtraYes,TupletNo,PPPP,1,1,2", false, nullptr},
    {"4thDot,3Notes,1/16,ExtraYes,TupletNo,PPPP,1,2,1", false, nullptr},
    {"4thDot,3Notes,1/8,ExtraYes,TupletNo,PPPP,3,2,1", false, nullptr},
    {"4thDot,3Notes,1/8,ExtraYes,TupletNo,PPPP,3,1,2", false, nullptr},
    {"4thDot,3Notes,1/8,ExtraYes,TupletNo,PPPP,2,1,3", false, nullptr},
    {"4thDot,3Notes,1/8,ExtraYes,TupletNo,PPPP,1,2,3", false, nullptr},
    {"4thDot,4Notes,1/8,ExtraYes,TupletNo,PPPP,3,1,1,1", false, nullptr},
    {"4thDot,4Notes,1/8,ExtraYes,TupletNo,PPPP,2,1,2,1", false, nullptr},
    {"4thDot,5Notes,1/8,ExtraYes,TupletNo,PPPP,2,1,1,1,1", false, nullptr},
    {"4thDot,5Notes,1/8,ExtraYes,TupletNo,PPPP,1,1,1,2,1", false, nullptr},
    {"4thDot,6Notes,1/8,ExtraYes,TupletNo,PPPP,1,1,1,1,1,1", false, nullptr},
};

} // namespace

TZvk4DVGroupItems::TZvk4DVGroupItems(bool AbIncludeSingleNoteItems, bool AbOldToggleOrder)
    : FbIncludeSingleNoteItems(AbIncludeSingleNoteItems), FbOldToggleOrder(AbOldToggleOrder)
{
    for (const TDVGroupRow& Row : cRows)
    {
        // The flagged rows are the 1Notes ones. Leaving them out moves the later indexes down: the
        // first two-note row of 8th has index 2 with them and 0 without, so an index is only good
        // for the table it came from.
        if (Row.bSingleNote && !FbIncludeSingleNoteItems)
            continue;
        Add(FbOldToggleOrder && Row.OldOrderText ? Row.OldOrderText : Row.Text);
    }
    // To be run once, after the last Add: it appends to the buckets' Items without emptying them
    // first, so a second run would enter the items twice.
    BuildIndex();
    // In a build without Qt's assertions the condition is not evaluated, so the cost of comparing
    // all pairs of rows falls on debug builds alone.
    Q_ASSERT_X(Check(), "TZvk4DVGroupItems", "TZvk4DVGroupItems.Check failed.");
}

void TZvk4DVGroupItems::Add(const char* ARow)
{
    TrecZvk4DVGroupItem Item;
    // The parse has to stand outside the assertion, whose condition is not run in release builds.
    // There a row that fails to parse is dropped, and the rows after it move down by one index.
    const bool bOk = Item.FromString(QLatin1String(ARow));
    Q_ASSERT_X(bOk, "TZvk4DVGroupItems", "TZvk4DVGroupItem.FromString Failed.");
    if (bOk)
        FItems.append(Item);
}

// Returns a copy. An index out of range, including the -1 that the searches give for no match,
// yields a default-constructed item, so the caller should test the index where that difference
// matters.
TrecZvk4DVGroupItem TZvk4DVGroupItems::GetItem(int AItemIndex) const
{
    if (AItemIndex < 0 || AItemIndex >= FItems.size())
        return TrecZvk4DVGroupItem();
    return FItems[AItemIndex];
}

// Works in two passes. The first stores each item's durations and enters its index in the bucket
// for its unit and note count; the second orders the buckets for toggling. With items 2, 3, 4 and
// 5 in one bucket, priorities 1, 2, 0 and lowest, Found becomes 4, 2, 3, 5 and OftenCount 3.
void TZvk4DVGroupItems::BuildIndex()
{
    FDurations.clear();
    FDurations.reserve(FItems.size());
    for (int i = 0; i < FItems.size(); ++i)
    {
        const TrecZvk4DVGroupItem& Item = FItems[i];
        // FDurations runs parallel to FItems, entry i for item i, so this append must come before
        // the continue below; otherwise later items would be compared with the wrong durations.
        FDurations.append(Item.ToDurationArray());
        const int U = int(Item.UCDV);
        const int N = Item.GetNoteCount();
        // The buckets are arrays of fixed size, so an item outside them is left out. It keeps its
        // index and GetItem still returns it, but no search or toggle will find it.
        if (U >= cUnitCount || N > cMaxCount)
            continue;
        FBuckets[U][N].Items.append(i);
        // The range of note counts for this unit lets Toggle turn away a count before any search.
        // A count inside the range may still have an empty bucket.
        FMinNoteCount[U] = std::min(FMinNoteCount[U], N);
        FMaxNoteCount[U] = std::max(FMaxNoteCount[U], N);
    }
    for (auto& Row : FBuckets)
        for (TBucket& B : Row)
        {
            QList<int> Often, Others;
            for (int i : B.Items)
                (FItems[i].PriorityIsLowest() ? Others : Often).append(i);
            // The sort has to be stable so that items of equal priority stay in table order; with
            // a plain sort their toggle order would be left to the library.
            std::stable_sort(Often.begin(), Often.end(),
                             [this](int A, int C) { return FItems[A].Priority < FItems[C].Priority; });
            B.OftenCount = int(Often.size());
            B.Found = Often + Others;
            // The special triplet goes to the end of the list.
            for (int i = 0; i < B.Found.size(); ++i)
                if (FItems[B.Found[i]].IsSpecial3Tuplet_8th_16th_16th_16th())
                {
                    // A swap, not a shift: the former last item takes the triplet's place, as 5,
                    // 8, 9, 12 with the triplet at 8 becomes 5, 12, 9, 8. OftenCount is already
                    // fixed, so the often items stay together at the front only while the triplet
                    // itself has the lowest priority.
                    std::swap(B.Found[i], B.Found.last());
                    break;
                }
        }
}

// Checks unit and count for the lookups before they index FBuckets. The count may equal cMaxCount,
// so the array's second dimension must hold cMaxCount + 1 entries. A null result means out of
// range, while a bucket that exists may still be empty.
const TZvk4DVGroupItems::TBucket* TZvk4DVGroupItems::Bucket(TZvk4UCDV AUCDV, int ANoteCount) const
{
    if (int(AUCDV) >= cUnitCount || ANoteCount < 0 || ANoteCount > cMaxCount)
        return nullptr;
    return &FBuckets[int(AUCDV)][ANoteCount];
}

int TZvk4DVGroupItems::GetMinNoteCount(TZvk4UCDV AUCDV) const
{
    // For a unit out of range this gives 999 and GetMaxNoteCount gives 0, a range that no count
    // can fall into, so Toggle returns false without a special case.
    return int(AUCDV) < cUnitCount ? FMinNoteCount[int(AUCDV)] : 999;
}

int TZvk4DVGroupItems::GetMaxNoteCount(TZvk4UCDV AUCDV) const
{
    return int(AUCDV) < cUnitCount ? FMaxNoteCount[int(AUCDV)] : 0;
}

// Only the bucket for the array's own length is searched, so patterns with another number of notes
// are not compared. The whole sequence must be equal, in order; the first match in table order is
// returned, whatever its priority. With bNoExtra set, items marked bExtra are passed over and the
// search goes on behind them.
int TZvk4DVGroupItems::IndexOf(TZvk4UCDV AUCDV, const TZvk4DurationArray& ADurationArray, bool bNoExtra) const
{
    const TBucket* B = Bucket(AUCDV, int(ADurationArray.size()));
    if (!B)
        return -1;
    for (int i : B->Items)
        if (!(bNoExtra && FItems[i].bExtra) && FDurations[i] == ADurationArray)
            return i;
    return -1;
}

int TZvk4DVGroupItems::IndexOf(TZvk4UCDV AUCDV, const TZvk4DurationArray& ADurationArray) const
{
    return IndexOf(AUCDV, ADurationArray, false);
}

int TZvk4DVGroupItems::IndexOf_NoExtra(TZvk4UCDV AUCDV, const TZvk4DurationArray& ADurationArray) const
{
    return IndexOf(AUCDV, ADurationArray, true);
}

// The caller holds the durations in reverse, last note first; they are turned round and then
// searched for as usual, so a, b, c is looked up as c, b, a. The index returned names the pattern
// in its forward order.
int TZvk4DVGroupItems::IndexOf_Invert_NoExtra(TZvk4UCDV AUCDV, const TZvk4DurationArray& ADurationArray_Invert) const
{
    return IndexOf_NoExtra(AUCDV, DurationArray_Reverse(ADurationArray_Invert));
}

// Hands out the bucket in toggle order: the first OftenItemCount entries are the often items,
// followed by those of the lowest priority. Out of range the list is empty and the count is set to
// 0, so the caller need not initialise it.
QList<int> TZvk4DVGroupItems::FindItems(TZvk4UCDV AUCDV, int ANoteCount, int& OftenItemCount) const
{
    const TBucket* B = Bucket(AUCDV, ANoteCount);
    OftenItemCount = B ? B->OftenCount : 0;
    return B ? B->Found : QList<int>();
}

// Takes the front of Found, where the sort in BuildIndex puts the often item with the smallest
// Priority value. A bucket holding only items of the lowest priority has no default and gives -1,
// although FindItems still lists them.
int TZvk4DVGroupItems::GetDefaultItemIndexWhenToggle(TZvk4UCDV AUCDV, int ANoteCount) const
{
    const TBucket* B = Bucket(AUCDV, ANoteCount);
    return B && B->OftenCount > 0 ? B->Found.first() : -1;
}

// Finds the pattern that follows the given one among those with the same unit and note count. On
// false both indexes are -1. On true OldItemIndex may still be -1, when the durations are no known
// pattern but were let through, and NewItemIndex may be -1, when the bucket has no often item; the
// caller must test both before using them.
bool TZvk4DVGroupItems::Toggle(TZvk4UCDV AUCDV, const TZvk4DurationArray& AOldDurationArray,
                               bool bToggleBetweenOfenItemsOnly, bool bForce, int& OldItemIndex,
                               int& NewItemIndex) const
{
    OldItemIndex = -1;
    NewItemIndex = -1;
    const int Count = int(AOldDurationArray.size());
    if (Count < GetMinNoteCount(AUCDV) || Count > GetMaxNoteCount(AUCDV))
        return false;
    OldItemIndex = IndexOf(AUCDV, AOldDurationArray);
    TZvk4Duration Same = sdNone;
    // Plain quarters need not be a listed pattern: a run made only of sd4th is let through like a
    // forced call and goes on to the default.
    const bool bAll4th = DurationArray_AllSame(AOldDurationArray, Same) && Same == sd4th;
    if (OldItemIndex < 0 && !bForce && !bAll4th)
        return false;
    int OftenCount = 0;
    const QList<int> Items = FindItems(AUCDV, Count, OftenCount);
    if (Items.isEmpty())
        return false;
    const int Default = GetDefaultItemIndexWhenToggle(AUCDV, Count);
    // Without an often item there is no default to offer, and this holds even when toggling over
    // all items is asked for; NewItemIndex stays -1.
    if (Default < 0)
        return true;
    if (OldItemIndex < 0)
    {
        NewItemIndex = Default;
        return true;
    }
    // Limits the cycle to the often items at the front or opens it to the whole list. C is at
    // least 1 here, as a default exists only when OftenCount is above 0.
    const int C = bToggleBetweenOfenItemsOnly ? OftenCount : int(Items.size());
    // Stands when the old item lies outside the cycle, as a lowest-priority pattern does while
    // only often items are toggled: the cycle is then entered at its start.
    NewItemIndex = Default;
    for (int i = 0; i < C; ++i)
        if (Items[i] == OldItemIndex)
        {
            // The remainder leads from the last entry back to the first. With Found 4, 2, 3, 5,
            // OftenCount 3 and old item 3 at i = 2, often-only toggling gives (2 + 1) % 3 = 0 and
            // item 4, while toggling over all gives position 3 and item 5. A cycle of one entry
            // returns the old item itself.
            NewItemIndex = Items[(i + 1) % C];
            break;
        }
    return true;
}

// Holds when every item is valid and no two are the same by SameWith; an empty table passes. The
// inner loop starts at i + 1 so that an item never meets itself and a pair is compared once, which
// counts on SameWith giving the same answer both ways round.
bool TZvk4DVGroupItems::Check() const
{
    for (int i = 0; i < FItems.size(); ++i)
    {
        if (!FItems[i].IsValid())
            return false;
        for (int j = i + 1; j < FItems.size(); ++j)
            if (FItems[i].SameWith(FItems[j]))
                return false;
    }
    return true;
}

// The pointer is read on each call, so a table set later takes over from then on, while references
// returned earlier still lead to the former table. Item indexes should not be carried from one to
// the other, as the two may have been built with different flags.
const TZvk4DVGroupItems& DVGroupItems_Current()
{
    if (gZvk4DVGroupItems)
        return *gZvk4DVGroupItems;
    // Built on the first call that finds no table set, then kept until the program ends; C++ makes
    // this initialisation run once even with several threads.
    static const TZvk4DVGroupItems Default;
    return Default;
}
