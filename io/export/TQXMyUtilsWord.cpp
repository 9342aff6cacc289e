/*
 * Builds a .docx file directly, as XML parts in a zip package, behind calls shaped like driving
 * Word. OpenApplication has to come before NewDoc; after that PageSetup, Paste and AddPageBreak
 * work on the last section. SaveDoc turns the held document into a package, and ExitApplication
 * drops it. The state lives in two file-wide variables, so there is one document at a time.
 * Pictures have no stored number: three functions count them in the same order, and their counts
 * must agree for the references to meet.
 */
#include "io/export/TQXMyUtilsWord.h"

#include "foundation/TrecZvk4DocOptionsParam_Paper.h"
#include "platform/ZvkWholeFile.h"
#include "platform/ZvkZipWriter.h"

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace
{
// One page setup with the pictures placed under it. The order of the pictures fixes their numbers
// throughout the package.
struct TWordSection
{
    TrecZvkWordPageSetup Setup;
    std::vector<TrecZvkWordPicture> Pictures;
};

// Sections is never empty once NewDoc has run, which is why the page calls can use back() without
// a test.
struct TWordDocument
{
    QString Title;
    std::vector<TWordSection> Sections;
};

// The application and its document, held between the calls as Word would hold them.
bool GApplicationOpen = false;
// Empty until NewDoc and again after ExitApplication. Saving leaves it in place, so more pages can
// be added and the document saved again.
std::optional<TWordDocument> GDocument;

// Lets a caller set the reason and return false in one statement; a null AError is accepted.
bool Fail(QString* AError, const QString& AWhy)
{
    if (AError)
        *AError = AWhy;
    return false;
}

// QByteArray::number ignores the locale, so no grouping signs can get into the attributes.
QByteArray Num(qint64 AValue)
{
    return QByteArray::number(AValue);
}

// Twentieths of a point, the unit of page sizes and margins in WordprocessingML: 72 points give
// 1440. Page setups are held in points, unlike pictures, which are measured in millimetres.
qint64 Twips(float APoints)
{
    return qint64(std::nearbyint(double(APoints) * 20.0));
}

// English Metric Units: 36000 per millimetre.
qint64 Emu(float AMillimetres)
{
    // Rounding matters here: 25.4 as a float lies just below 25.4, so truncating would give 914399
    // and not the 914400 of a full inch.
    return qint64(std::nearbyint(double(AMillimetres) * 36000.0));
}

// Text for an XML element: markup escaped, characters XML 1.0 cannot hold left out.
QByteArray XmlText(const QString& AText)
{
    // The filter works on UTF-16 units. Surrogates pass both tests, so a character outside the
    // basic plane keeps its two halves.
    QString Clean;
    Clean.reserve(AText.size());
    for (const QChar c : AText)
        if (c.unicode() >= 0x20 || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            if (c.unicode() != 0xFFFE && c.unicode() != 0xFFFF)
                Clean += c;
    return Clean.toHtmlEscaped().toUtf8();
}

// The functions wrap this in a QByteArray before adding to it, since C++ cannot add a literal to a
// plain char pointer.
const char* const cXmlHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
const char* const cRelImage = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";

// Each part of the package needs a content type, by extension or by its own name. The general
// "xml" type would not mark document.xml as the main document, hence the overrides. A new kind of
// part needs its entry here as well as in BuildPackage.
QByteArray ContentTypesXml()
{
    return QByteArray(cXmlHead) +
           "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
           "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
           "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
           "<Default Extension=\"png\" ContentType=\"image/png\"/>"
           "<Default Extension=\"svg\" ContentType=\"image/svg+xml\"/>"
           "<Override PartName=\"/word/document.xml\" "
           "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
           "<Override PartName=\"/docProps/core.xml\" "
           "ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/>"
           "<Override PartName=\"/docProps/app.xml\" "
           "ContentType=\"application/vnd.openxmlformats-officedocument.extended-properties+xml\"/>"
           "</Types>";
}

// A reader finds the main document and the properties through these relationships. The targets are
// relative to the package root and must match the entry names in BuildPackage.
QByteArray PackageRelsXml()
{
    return QByteArray(cXmlHead) +
           "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
           "<Relationship Id=\"rId1\" "
           "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
           "Target=\"word/document.xml\"/>"
           "<Relationship Id=\"rId2\" "
           "Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties\" "
           "Target=\"docProps/core.xml\"/>"
           "<Relationship Id=\"rId3\" "
           "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/extended-properties\" "
           "Target=\"docProps/app.xml\"/>"
           "</Relationships>";
}

QByteArray CoreXml(const QString& ATitle)
{
    QByteArray s = QByteArray(cXmlHead) +
                   "<cp:coreProperties "
                   "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
                   "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\" "
                   "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">";
    // An empty title leaves the element out altogether.
    if (!ATitle.isEmpty())
        s += "<dc:title>" + XmlText(ATitle) + "</dc:title>";
    s += "</cp:coreProperties>";
    return s;
}

QByteArray AppXml()
{
    return QByteArray(cXmlHead) +
           "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\">"
           "<Application>SoVerse</Application></Properties>";
}

// Writes the size as it is held: a landscape setup must already have the longer side as its width,
// because the orientation attribute turns nothing. PaperSize is not written, so the measures alone
// decide the page.
QByteArray SectPrXml(const TrecZvkWordPageSetup& ASetup)
{
    QByteArray s = "<w:sectPr><w:type w:val=\"nextPage\"/><w:pgSz w:w=\"" + Num(Twips(ASetup.PageWidth)) +
                   "\" w:h=\"" + Num(Twips(ASetup.PageHeight)) + "\"";
    // The pgSz tag is still open here, so the attribute can be added before the next piece closes
    // it.
    if (ASetup.Orientation == cWordOrientLandscape)
        s += " w:orient=\"landscape\"";
    s += "/><w:pgMar w:top=\"" + Num(Twips(ASetup.TopMargin)) + "\" w:right=\"" + Num(Twips(ASetup.RightMargin)) +
         "\" w:bottom=\"" + Num(Twips(ASetup.BottomMargin)) + "\" w:left=\"" + Num(Twips(ASetup.LeftMargin)) +
         "\" w:header=\"0\" w:footer=\"0\" w:gutter=\"" + Num(Twips(ASetup.Gutter)) + "\"/></w:sectPr>";
    return s;
}

// A picture floating behind the text, placed from the page's corner. AId counts the pictures
// from 1; the relationships rId<2n-1> (PNG) and rId<2n> (SVG) are its images.
QByteArray AnchorXml(const TrecZvkWordPicture& APicture, int AId)
{
    const QByteArray Id = Num(AId);
    // The same extent is written twice below, for the anchor and for the picture's shape;
    // different values would make the two disagree about the size.
    const QByteArray Cx = Num(Emu(APicture.Width));
    const QByteArray Cy = Num(Emu(APicture.Height));
    // Picture 3 embeds rId5 as its PNG and, when it has one, rId6 as its SVG. The SVG sits in an
    // extension element, so a program that does not know it still shows the PNG.
    QByteArray Blip = "<a:blip r:embed=\"rId" + Num(2 * AId - 1) + "\"";
    if (APicture.Svg.isEmpty())
        Blip += "/>";
    else
        Blip += "><a:extLst><a:ext uri=\"{96DAC541-7B7A-43D3-8B79-37D633B846F1}\">"
                "<asvg:svgBlip xmlns:asvg=\"http://schemas.microsoft.com/office/drawing/2016/SVG/main\" r:embed=\"rId" +
                Num(2 * AId) + "\"/></a:ext></a:extLst></a:blip>";
    // Adding AId to relativeHeight gives each picture its own stacking place, later ones above
    // earlier ones. Offsets count from the page edge, so margins do not shift a picture.
    return "<w:r><w:drawing>"
           "<wp:anchor distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\" simplePos=\"0\" relativeHeight=\"" +
           Num(251658240 + AId) +
           "\" behindDoc=\"1\" locked=\"0\" layoutInCell=\"1\" allowOverlap=\"1\">"
           "<wp:simplePos x=\"0\" y=\"0\"/>"
           "<wp:positionH relativeFrom=\"page\"><wp:posOffset>" +
           Num(Emu(APicture.Left)) +
           "</wp:posOffset></wp:positionH>"
           "<wp:positionV relativeFrom=\"page\"><wp:posOffset>" +
           Num(Emu(APicture.Top)) +
           "</wp:posOffset></wp:positionV>"
           "<wp:extent cx=\"" +
           Cx + "\" cy=\"" + Cy +
           "\"/><wp:effectExtent l=\"0\" t=\"0\" r=\"0\" b=\"0\"/><wp:wrapNone/>"
           "<wp:docPr id=\"" +
           Id + "\" name=\"Page " + Id +
           "\"/><wp:cNvGraphicFramePr><a:graphicFrameLocks noChangeAspect=\"1\"/></wp:cNvGraphicFramePr>"
           "<a:graphic><a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
           "<pic:pic><pic:nvPicPr><pic:cNvPr id=\"" +
           Id + "\" name=\"image" + Id +
           ".png\"/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill>" + Blip +
           "<a:stretch><a:fillRect/></a:stretch></pic:blipFill>"
           "<pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"" +
           Cx + "\" cy=\"" + Cy +
           "\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr></pic:pic>"
           "</a:graphicData></a:graphic></wp:anchor></w:drawing></w:r>";
}

QByteArray DocumentXml(const TWordDocument& ADoc)
{
    QByteArray s = QByteArray(cXmlHead) +
                   "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
                   "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
                   "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
                   "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
                   "xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><w:body>";
    // Runs on across the sections and does not restart in each, because the ids also serve as
    // drawing ids and relationship numbers for the whole document.
    int Id = 0;
    const size_t Count = ADoc.Sections.size();
    for (size_t i = 0; i < Count; ++i)
    {
        const TWordSection& Section = ADoc.Sections[i];
        // With three sections, the first two carry their properties inside their own paragraphs,
        // and the third has them after its paragraph, directly in the body.
        const bool bLast = i + 1 == Count;
        // A section ends with the paragraph that carries its properties; the last one's stand
        // at the end of the body.
        s += "<w:p>";
        if (!bLast)
            s += "<w:pPr>" + SectPrXml(Section.Setup) + "</w:pPr>";
        // All pictures of a section hang on its single paragraph. A section without pictures still
        // writes that paragraph, so its page is kept.
        for (const TrecZvkWordPicture& Picture : Section.Pictures)
            s += AnchorXml(Picture, ++Id);
        s += "</w:p>";
        if (bLast)
            s += SectPrXml(Section.Setup);
    }
    s += "</w:body></w:document>";
    return s;
}

QByteArray DocumentRelsXml(const TWordDocument& ADoc)
{
    QByteArray s = QByteArray(cXmlHead) +
                   "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    // Has to count exactly as DocumentXml does. If picture 1 has no SVG and picture 2 has one, the
    // ids are rId1, rId3 and rId4: the unused rId2 is left as a gap, so the others keep their
    // numbers.
    int Id = 0;
    for (const TWordSection& Section : ADoc.Sections)
        for (const TrecZvkWordPicture& Picture : Section.Pictures)
        {
            ++Id;
            s += "<Relationship Id=\"rId" + Num(2 * Id - 1) + "\" Type=\"" + cRelImage + "\" Target=\"media/image" +
                 Num(Id) + ".png\"/>";
            if (!Picture.Svg.isEmpty())
                s += "<Relationship Id=\"rId" + Num(2 * Id) + "\" Type=\"" + cRelImage + "\" Target=\"media/image" +
                     Num(Id) + ".svg\"/>";
        }
    s += "</Relationships>";
    return s;
}

bool BuildPackage(const TWordDocument& ADoc, QByteArray& AOut, QString* AError)
{
    // The last field of an entry tells whether it is compressed. Names are package paths with
    // forward slashes and no leading one, whereas the overrides in the content types do begin with
    // a slash.
    std::vector<TrecZvkZipEntry> Entries;
    Entries.push_back({"[Content_Types].xml", ContentTypesXml(), true});
    Entries.push_back({"_rels/.rels", PackageRelsXml(), true});
    Entries.push_back({"docProps/core.xml", CoreXml(ADoc.Title), true});
    Entries.push_back({"docProps/app.xml", AppXml(), true});
    Entries.push_back({"word/document.xml", DocumentXml(ADoc), true});
    Entries.push_back({"word/_rels/document.xml.rels", DocumentRelsXml(ADoc), true});
    // The third count of the pictures; it must give the media names that DocumentRelsXml points
    // to.
    int Id = 0;
    for (const TWordSection& Section : ADoc.Sections)
        for (const TrecZvkWordPicture& Picture : Section.Pictures)
        {
            ++Id;
            // Stored: a PNG is compressed already.
            Entries.push_back({"word/media/image" + Num(Id) + ".png", Picture.Png, false});
            if (!Picture.Svg.isEmpty())
                Entries.push_back({"word/media/image" + Num(Id) + ".svg", Picture.Svg, true});
        }

    return ZvkZip_Pack(Entries, AOut, AError);
}
} // namespace

// Starts no program: it only sets the flag NewDoc asks for, and bVisible has no effect. A document
// already held stays as it is.
bool TQXMyUtilsWord::OpenApplication(bool bVisible, QString& ExceptionMsg)
{
    Q_UNUSED(bVisible);
    ExceptionMsg.clear();
    GApplicationOpen = true;
    return true;
}

// The answers are fixed, since no installed Word is asked; a caller choosing by version always
// takes the docx way.
int TQXMyUtilsWord::GetVersion(bool& bIsDocx)
{
    bIsDocx = true;
    return 16;
}

// Leaves the open flag as it was, so NewDoc still depends on a call of OpenApplication.
int TQXMyUtilsWord::OpenApplicationThenGetVersion()
{
    bool bIsDocx = false;
    return GetVersion(bIsDocx);
}

bool TQXMyUtilsWord::NewDoc(const QString& ATitle)
{
    if (!GApplicationOpen)
        return false;
    // Replaces a document still held, and its unsaved pages go with it.
    GDocument.emplace();
    GDocument->Title = ATitle;
    GDocument->Sections.emplace_back();
    // A4 upright with margins of 25.4 mm, valid until PageSetup replaces it.
    GDocument->Sections.back().Setup = GetPageSetupValues(210.0f, 297.0f, 25.4f, 25.4f, 25.4f, 25.4f);
    return true;
}

TrecZvkWordPageSetup TQXMyUtilsWord::GetPageSetupValues(float Width, float Height, float MarginLeft,
                                                        float MarginRight, float MarginTop, float MarginBottom)
{
    // The paper kind and the orientation are derived from the two measures alone; the caller does
    // not state them.
    TrecZvk4DocOptionsParam_Paper Paper;
    Paper.Width = Width;
    Paper.Height = Height;
    TZvk4PaperSize Size = psOther;
    bool bLandscape = false;
    Paper.GetPaperSizeAndOrientation(Size, bLandscape);

    TrecZvkWordPageSetup r;
    // There is no default branch, so a new paper size needs its own case here.
    switch (Size)
    {
    case psA4: r.PaperSize = cWordPaperA4; break;
    case psA3: r.PaperSize = cWordPaperA3; break;
    case psB5: r.PaperSize = cWordPaperB5; break;
    case psOther: r.PaperSize = cWordPaperCustom; break;
    }
    r.Orientation = bLandscape ? cWordOrientLandscape : cWordOrientPortrait;
    // Width and height are only converted from millimetres to points and are not swapped for
    // landscape, which SectPrXml relies on.
    r.PageWidth = Width * cPointsPerMM;
    r.PageHeight = Height * cPointsPerMM;
    r.Gutter = 0.0f;
    r.TopMargin = MarginTop * cPointsPerMM;
    r.BottomMargin = MarginBottom * cPointsPerMM;
    r.LeftMargin = MarginLeft * cPointsPerMM;
    r.RightMargin = MarginRight * cPointsPerMM;
    return r;
}

bool TQXMyUtilsWord::PageSetup(float Width, float Height, float MarginLeft, float MarginRight, float MarginTop,
                               float MarginBottom)
{
    if (!GDocument)
        return false;
    // Changes the last section only. For a page of another size, call AddPageBreak first and then
    // this.
    GDocument->Sections.back().Setup =
        GetPageSetupValues(Width, Height, MarginLeft, MarginRight, MarginTop, MarginBottom);
    return true;
}

bool TQXMyUtilsWord::Paste(const TrecZvkWordPicture& APicture)
{
    // The PNG is required because each picture's PNG is packed and referenced without a test; the
    // SVG may be empty.
    if (!GDocument || APicture.Png.isEmpty())
        return false;
    GDocument->Sections.back().Pictures.push_back(APicture);
    return true;
}

bool TQXMyUtilsWord::AddPageBreak()
{
    if (!GDocument)
        return false;
    TWordSection Next;
    // The new page inherits the setup but no pictures. The new section is filled before push_back,
    // which may move the elements and end references to them. Three pages need two breaks; a third
    // would add an empty page.
    Next.Setup = GDocument->Sections.back().Setup;
    GDocument->Sections.push_back(std::move(Next));
    return true;
}

bool TQXMyUtilsWord::SaveDoc(const QString& AFileName, QString* AError)
{
    if (!GDocument)
        return Fail(AError, QStringLiteral("no document"));
    QByteArray Package;
    // The package is complete in memory before the target is touched, so a failed build leaves an
    // existing file alone.
    if (!BuildPackage(*GDocument, Package, AError))
        return false;
    return ZvkWholeFile_Save(AFileName, Package, AError);
}

bool TQXMyUtilsWord::ExitApplication()
{
    // Taken before the reset, so the result tells whether there was anything to close; a second
    // call in a row returns false.
    const bool bHeld = GApplicationOpen || GDocument.has_value();
    GDocument.reset();
    GApplicationOpen = false;
    return bHeld;
}
