/*
 * Builds a PDF with libharu, from an opened document to the saved file. Pages and images are
 * gathered while drawing, and filled paths are pooled so that equal ones share one entry with a
 * use count. Nothing of the page contents is written until EndDoc, when the counts are final:
 * paths used at least twice become form objects, then the pages write themselves, and the finished
 * stream is read back and saved. A libharu failure reported to Check is remembered and makes
 * EndDoc fail; Close returns everything to the unopened state.
 */
#include "platform/TZvkPdfDocument.h"

#include "platform/IGPGraphicsPath.h"
#include "platform/TZvkPdfContent.h"
#include "platform/TZvkPdfPage.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QHash>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{

// Decimals of a form's coordinates, in the path's own units, and the scale of the last one.
constexpr int cFormDecimals = 4;
constexpr double cFormScale = 1e4;

// A coordinate as the form writes it, in units of its last decimal.
std::int64_t FormUnits(float Value)
{
    // Rounds as the content writer does at four decimals, so equal units mean equal text: 1.23456
    // becomes 12346, written as 1.2346.
    return std::isfinite(Value) ? std::llrint(std::clamp(double(Value) * cFormScale, -1e15, 1e15)) : 0;
}

} // namespace

TZvkPdfDocument::TZvkPdfDocument() = default;

TZvkPdfDocument::~TZvkPdfDocument()
{
    Close();
}

bool TZvkPdfDocument::BeginDoc()
{
    // A document still open is dropped unsaved. On success the new one already has its first page,
    // which is the current one.
    Close();
    FDoc = HPDF_New(nullptr, nullptr);
    if (!FDoc)
        return false;
    Check(HPDF_SetCompressionMode(FDoc, FbCompression ? HPDF_COMP_ALL : HPDF_COMP_NONE));
    if (!FTitle.isEmpty())
    {
        // Written as UTF-16 text, so any title survives.
        Check(HPDF_UseUTFEncodings(FDoc));
        // The encoder can be chosen only after the UTF encodings have been registered by the call
        // before.
        Check(HPDF_SetCurrentEncoder(FDoc, "UTF-8"));
        Check(HPDF_SetInfoAttr(FDoc, HPDF_INFO_TITLE, FTitle.toUtf8().constData()));
    }
    if (FbWriteError || !AddPage())
    {
        Close();
        return false;
    }
    return true;
}

bool TZvkPdfDocument::EndDoc()
{
    if (!FDoc)
        return false;
    // The order matters: contents go in before the stream is produced, and the error flag is
    // tested again because writing the contents may raise it.
    bool ok = !FbWriteError && WriteContents() && !FbWriteError && HPDF_SaveToStream(FDoc) == HPDF_OK;
    QByteArray data;
    if (ok)
    {
        const HPDF_UINT32 expected = HPDF_GetStreamSize(FDoc);
        data.reserve(qsizetype(expected));
        for (;;)
        {
            HPDF_BYTE chunk[65536];
            HPDF_UINT32 n = sizeof(chunk);
            const HPDF_STATUS s = HPDF_ReadFromStream(FDoc, chunk, &n);
            // Appended before the status is looked at, because the call that reports the end of
            // the stream can also deliver its last bytes. n goes in as the room in the chunk and
            // comes back as the bytes read.
            data.append(reinterpret_cast<const char*>(chunk), qsizetype(n));
            if (s == HPDF_STREAM_EOF)
                break;
            // A read that yields nothing without reporting the end would loop for ever, so it
            // counts as a failure.
            if (s != HPDF_OK || n == 0)
            {
                ok = false;
                break;
            }
        }
        ok = ok && data.size() == qsizetype(expected) && WriteFile(data);
    }
    // The document closes whether or not saving worked, so page pointers handed out earlier are
    // invalid after this call.
    Close();
    return ok;
}

void TZvkPdfDocument::Abort()
{
    Close();
}

TZvkPdfPage* TZvkPdfDocument::AddPage()
{
    if (!FDoc)
        return nullptr;
    HPDF_Page page = HPDF_AddPage(FDoc);
    if (!page)
    {
        Check(HPDF_GetError(FDoc));
        return nullptr;
    }
    // The document owns the page. Pages are held by pointer, so their addresses stay the same as
    // the list grows, until Close.
    FPages.push_back(std::make_unique<TZvkPdfPage>(this, page));
    FCurrentPageIndex = GetPageCount() - 1;
    SyncInstalledPage();
    return FPages.back().get();
}

TZvkPdfPage* TZvkPdfDocument::GetPage(int AIndex) const
{
    if (AIndex < 0 || AIndex >= GetPageCount())
        return nullptr;
    return FPages[std::size_t(AIndex)].get();
}

bool TZvkPdfDocument::SetCurrentPageIndex(int AIndex)
{
    if (AIndex < 0 || AIndex >= GetPageCount())
        return false;
    FCurrentPageIndex = AIndex;
    SyncInstalledPage();
    return true;
}

int TZvkPdfDocument::AddImage(const QImage& AImage, std::optional<TGPColor> ATransparentColor)
{
    if (!FDoc || AImage.isNull())
        return -1;
    // JPEG holds no alpha: flatten onto the colour that stands for the page.
    QImage flat(AImage.size(), QImage::Format_RGB32);
    // The fill is forced opaque. Fully transparent pixels end up as exactly the key colour, or
    // white without one, while half-transparent ones blend with it and so do not match the mask.
    flat.fill(QColor::fromRgb(ATransparentColor ? (*ATransparentColor | 0xFF000000u) : 0xFFFFFFFFu));
    {
        QPainter p(&flat);
        p.drawImage(0, 0, AImage);
    }
    HPDF_Image img = nullptr;
    if (!ATransparentColor)
    {
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        if (!buffer.open(QIODevice::WriteOnly) || !flat.save(&buffer, "JPG", 90))
            return -1;
        img = HPDF_LoadJpegImageFromMem(FDoc, reinterpret_cast<const HPDF_BYTE*>(jpeg.constData()),
                                        HPDF_UINT(jpeg.size()));
    }
    else
    {
        // JPEG would shift the key colour; the pixels go in losslessly so it matches exactly.
        const QImage rgb = flat.convertToFormat(QImage::Format_RGB888);
        const qsizetype rowBytes = qsizetype(rgb.width()) * 3;
        QByteArray raw;
        raw.reserve(rowBytes * rgb.height());
        // Copied row by row because QImage pads its lines to four bytes: a width of 5 has 15 bytes
        // of pixels in a line of 16, and libharu expects them packed.
        for (int y = 0; y < rgb.height(); ++y)
            raw.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), rowBytes);
        img = HPDF_LoadRawImageFromMem(FDoc, reinterpret_cast<const HPDF_BYTE*>(raw.constData()),
                                       HPDF_UINT(rgb.width()), HPDF_UINT(rgb.height()), HPDF_CS_DEVICE_RGB, 8);
        if (img)
        {
            const HPDF_UINT r = GPColorRed(*ATransparentColor);
            const HPDF_UINT g = GPColorGreen(*ATransparentColor);
            const HPDF_UINT b = GPColorBlue(*ATransparentColor);
            // The mask is a range for each channel; equal ends make it match this one colour only.
            if (HPDF_Image_SetColorMask(img, r, r, g, g, b, b) != HPDF_OK)
                img = nullptr;
        }
    }
    if (!img)
    {
        // A picture that cannot be added is left out; the document stays savable.
        HPDF_ResetError(FDoc);
        return -1;
    }
    FImages.push_back(img);
    return int(FImages.size()) - 1;
}

HPDF_Image TZvkPdfDocument::GetImage(int AIndex) const
{
    if (AIndex < 0 || AIndex >= int(FImages.size()))
        return nullptr;
    return FImages[std::size_t(AIndex)];
}

// Returns the index of the pooled path, counting one more use when an equal one is there already.
// The index holds until Close, since entries are only ever appended.
int TZvkPdfDocument::UseSharedPath(const IGPGraphicsPath& APath)
{
    const std::vector<TGPPointF>& Points = APath.GetPathPoints();
    const std::vector<std::uint8_t>& Types = APath.GetPathTypes();
    // Paths are the same when they are written the same: points compared at the form's decimals.
    FKeyScratch.resize(Points.size() * 2);
    for (std::size_t i = 0; i < Points.size(); ++i)
    {
        // At four decimals 1.00001 and 1.00002 both become 10000, so such paths are one, drawn
        // with the points of whichever came first.
        FKeyScratch[2 * i] = FormUnits(Points[i].X);
        FKeyScratch[2 * i + 1] = FormUnits(Points[i].Y);
    }
    const std::size_t KeyBytes = FKeyScratch.size() * sizeof(FKeyScratch[0]);
    const std::size_t Hash = qHashBits(FKeyScratch.data(), KeyBytes, qHashBits(Types.data(), Types.size()));
    const auto [First, Last] = FSharedPathIndex.equal_range(Hash);
    for (auto It = First; It != Last; ++It)
    {
        TrecZvkPdfSharedPath& Shared = FSharedPaths[std::size_t(It->second)];
        // An equal hash only suggests a match, so types and coordinates are compared in full. The
        // sizes come first, which keeps memcmp inside both keys.
        if (Shared.Key.size() == FKeyScratch.size() && Shared.Types == Types &&
            std::memcmp(Shared.Key.data(), FKeyScratch.data(), KeyBytes) == 0)
        {
            ++Shared.Uses;
            return It->second;
        }
    }
    FSharedPaths.push_back({Points, Types, FKeyScratch, 1, nullptr});
    const int Index = int(FSharedPaths.size()) - 1;
    FSharedPathIndex.emplace(Hash, Index);
    return Index;
}

// Writes one pooled path as a form object and keeps it in the path's entry. A path that draws
// nothing succeeds with no form. Past that test there is at least one point, which the box relies
// on for its starting values.
bool TZvkPdfDocument::MakeForm(TrecZvkPdfSharedPath& APath)
{
    TZvkPdfContent Content;
    bool bHasPath = false;
    // Own units (millimetres for the score's paths). A path without figures paints nothing.
    if (!Content.Path(APath.Points, APath.Types, TrecZvkPdfMatrix(), cFormDecimals, bHasPath))
        return true;
    Content.Op("f");
    // The form clips to its box: a margin round the control points keeps smoothed edges whole.
    HPDF_Box Box{APath.Points[0].X, APath.Points[0].Y, APath.Points[0].X, APath.Points[0].Y};
    // A Bézier curve stays within the hull of its control points, so a box round all points holds
    // the whole figure without working out the curves' extremes.
    for (const TGPPointF& P : APath.Points)
    {
        Box.left = std::min(Box.left, P.X);
        Box.right = std::max(Box.right, P.X);
        Box.bottom = std::min(Box.bottom, P.Y);
        Box.top = std::max(Box.top, P.Y);
    }
    const float Margin = 1.0f;
    Box = {Box.left - Margin, Box.bottom - Margin, Box.right + Margin, Box.top + Margin};

    // Created with the cross-reference table, so the form is an object of the document and is
    // released along with it.
    HPDF_Dict Form = HPDF_DictStream_New(FDoc->mmgr, FDoc->xref);
    if (!Form)
        return false;
    if (FbCompression)
        Form->filter = HPDF_STREAM_FILTER_FLATE_DECODE;
    const bool ok = HPDF_Dict_AddName(Form, "Type", "XObject") == HPDF_OK &&
                    HPDF_Dict_AddName(Form, "Subtype", "Form") == HPDF_OK &&
                    HPDF_Dict_Add(Form, "BBox", HPDF_Box_Array_New(FDoc->mmgr, Box)) == HPDF_OK &&
                    HPDF_Dict_Add(Form, "Resources", HPDF_Dict_New(FDoc->mmgr)) == HPDF_OK &&
                    HPDF_Stream_Write(Form->stream, reinterpret_cast<const HPDF_BYTE*>(Content.Bytes().constData()),
                                      HPDF_UINT(Content.Size())) == HPDF_OK;
    APath.Form = ok ? Form : nullptr;
    return ok;
}

bool TZvkPdfDocument::WriteContents()
{
    for (TrecZvkPdfSharedPath& Path : FSharedPaths)
    {
        // A path used once gains nothing from a form, so its Form stays null.
        if (Path.Uses < 2)
            continue;
        if (!MakeForm(Path))
        {
            Check(HPDF_INVALID_OBJECT);
            return false;
        }
    }
    // Pages come after the forms, so every Form pointer is settled before a page writes its
    // content.
    for (const std::unique_ptr<TZvkPdfPage>& Page : FPages)
        if (!Page->WriteContent())
            return false;
    return true;
}

void TZvkPdfDocument::SetInstalled(bool Value)
{
    // Only a document that was installed clears the global current page, so turning off one that
    // was not leaves another document's page in place.
    if (FbInstalled && !Value)
        Pdf_SetCurrentDocument(nullptr);
    FbInstalled = Value;
    SyncInstalledPage();
}

void TZvkPdfDocument::Check(HPDF_STATUS AStatus)
{
    if (AStatus == HPDF_OK)
        return;
    // The flag stays set until Close, while libharu's own error is reset, since it would otherwise
    // make later calls on the document fail too.
    FbWriteError = true;
    if (FDoc)
        HPDF_ResetError(FDoc);
}

void TZvkPdfDocument::Close()
{
    // The global pointer is withdrawn before the pages it may point to are destroyed, and the
    // pages go before the libharu document they were made from. The installed state itself is
    // kept, so the next document's pages are installed as they are added.
    if (FbInstalled)
        Pdf_SetCurrentDocument(nullptr);
    FPages.clear();
    FImages.clear();
    FSharedPaths.clear();
    FSharedPathIndex.clear();
    FCurrentPageIndex = -1;
    if (FDoc)
        HPDF_Free(FDoc);
    FDoc = nullptr;
    FbWriteError = false;
}

void TZvkPdfDocument::SyncInstalledPage()
{
    if (FbInstalled)
        Pdf_SetCurrentDocument(CurrentPage());
}

bool TZvkPdfDocument::WriteFile(const QByteArray& AData) const
{
    if (FFileName.isEmpty())
        return false;
    // A temporary file beside the target, renamed over it only once fully written.
    QSaveFile file(FFileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // A short write discards the temporary file, so an earlier file of that name is left
    // untouched.
    if (file.write(AData) != AData.size())
    {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
