/*
 * Reads a plain or zipped MusicXML score into a TrecXmlSimpleBuffer. LoadMusicXmlDocument turns
 * the file into lines that begin at the root element, ReadScore parses them into an element tree,
 * and TXmlScoreReader walks that tree from the header down to the notes. The divisions, staves,
 * key, meter and tempo found on the way are kept in module state that later steps consult, so the
 * reading order matters and one load has to finish before the next begins. A value beyond its
 * limit fails the whole read and leaves the buffer initialized.
 */
#include "ZvkMusicXmlReader.h"

#include "io/musicxml/TZvkXmlElement.h"
#include "io/musicxml/ZvkMusicXmlReadLimits.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <zip.h>

#include <cmath>
#include <cstdint>
#include <memory>

namespace Limits = ZvkMusicXmlReadLimits;

namespace {

using TNote = TrecXmlSimpleBuffer_Measure_Note;

// Module state, reset by every load.
TrecXmlReadRealTimeInfo XmlReadRealTimeInfo;
// Set by LoadMusicXmlDocument before the score is read. While it is true, ReadXmlNote passes
// pitches through OldStyleCorrection.
bool bOldStyleXmlFile = false;

// Always returns false, so a caller can record the reason and leave in one statement. A null
// AReason is allowed and only loses the text.
bool Fail(QString* AReason, const QString& AWhy)
{
    if (AReason)
        *AReason = AWhy;
    return false;
}

struct TZipCloser
{
    // zip_discard closes the archive without writing anything back, which fits a handle opened
    // read-only.
    void operator()(zip_t* z) const { zip_discard(z); }
};

struct TZipFileCloser
{
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// The first entry named "*.xml" or "*.musicxml" (lower-cased) outside "meta-inf", read up to
// the size limit.
bool ExtractXmlFromMxlFile(const QString& AFileName, QByteArray& AData, QString* AReason)
{
    int Err = 0;
    std::unique_ptr<zip_t, TZipCloser> Zip(zip_open(QFile::encodeName(AFileName).constData(), ZIP_RDONLY, &Err));
    if (!Zip)
    {
        // zip_open reports a bare code, which needs an error object to become text. The text
        // belongs to that object, so it is copied into Why before zip_error_fini releases it.
        zip_error_t e;
        zip_error_init_with_code(&e, Err);
        const QString Why = QStringLiteral("not a readable archive: ") + QString::fromUtf8(zip_error_strerror(&e));
        zip_error_fini(&e);
        return Fail(AReason, Why);
    }
    const zip_int64_t Count = zip_get_num_entries(Zip.get(), 0);
    for (zip_int64_t i = 0; i < Count; ++i)
    {
        const char* RawName = zip_get_name(Zip.get(), zip_uint64_t(i), 0);
        if (!RawName)
            continue;
        const QString Name = QString::fromUtf8(RawName).toLower();
        // The archive's own "META-INF/container.xml" ends in ".xml" too, hence the folder test.
        // The name is already lower-cased, so the prefix matches in either case.
        if (!(Name.endsWith(QLatin1String(".xml")) || Name.endsWith(QLatin1String(".musicxml")))
            || Name.startsWith(QLatin1String("meta-inf")))
            continue;
        zip_stat_t St;
        zip_stat_init(&St);
        // A declared size lets an oversized entry be refused before any unpacking. The size may be
        // absent from the record, so the loop below keeps its own count.
        if (zip_stat_index(Zip.get(), zip_uint64_t(i), 0, &St) == 0 && (St.valid & ZIP_STAT_SIZE)
            && St.size > zip_uint64_t(Limits::MaxTextBytes))
            return Fail(AReason, QStringLiteral("the score entry unpacks to more than %1 bytes").arg(Limits::MaxTextBytes));
        // Declared after Zip and therefore destroyed before it, so the entry is closed while its
        // archive is still open.
        std::unique_ptr<zip_file_t, TZipFileCloser> File(zip_fopen_index(Zip.get(), zip_uint64_t(i), 0));
        if (!File)
            return Fail(AReason, QStringLiteral("the score entry cannot be read: ") + QString::fromUtf8(zip_strerror(Zip.get())));
        AData.clear();
        char Chunk[65536];
        for (;;)
        {
            const zip_int64_t n = zip_fread(File.get(), Chunk, sizeof Chunk);
            if (n < 0)
                return Fail(AReason, QStringLiteral("the score entry cannot be unpacked: ")
                                         + QString::fromUtf8(zip_file_strerror(File.get())));
            if (n == 0)
                break;
            // Tested before the append, so AData never grows past the limit, whatever size the
            // entry declares.
            if (AData.size() + n > Limits::MaxTextBytes)
                return Fail(AReason, QStringLiteral("the score entry unpacks to more than %1 bytes").arg(Limits::MaxTextBytes));
            AData.append(Chunk, qsizetype(n));
        }
        return true;
    }
    return Fail(AReason, QStringLiteral("the archive holds no score entry"));
}

bool ReadPlainFile(const QString& AFileName, QByteArray& AData, QString* AReason)
{
    QFile f(AFileName);
    if (!f.open(QIODevice::ReadOnly))
        return Fail(AReason, f.errorString());
    if (f.size() > Limits::MaxTextBytes)
        return Fail(AReason, QStringLiteral("the file is larger than %1 bytes").arg(Limits::MaxTextBytes));
    // In pieces: a device may be longer than its size says.
    AData.clear();
    char Chunk[65536];
    for (;;)
    {
        const qint64 n = f.read(Chunk, sizeof Chunk);
        if (n < 0)
            return Fail(AReason, f.errorString());
        if (n == 0)
            return true;
        // Exactly MaxTextBytes is still accepted. One byte more fails the read, and the chunk that
        // goes over is not appended.
        if (AData.size() + n > Limits::MaxTextBytes)
            return Fail(AReason, QStringLiteral("the file is larger than %1 bytes").arg(Limits::MaxTextBytes));
        AData.append(Chunk, qsizetype(n));
    }
}

// UTF-16 by its byte-order mark, UTF-8 otherwise (a mark dropped).
QString DecodeText(const QByteArray& AData)
{
    QStringConverter::Encoding Enc = QStringConverter::Utf8;
    if (AData.startsWith("\xFF\xFE"))
        Enc = QStringConverter::Utf16LE;
    else if (AData.startsWith("\xFE\xFF"))
        Enc = QStringConverter::Utf16BE;
    QStringDecoder Decoder(Enc);
    return Decoder.decode(AData);
}

// Splits at CR LF, a lone CR or a lone LF and keeps empty lines in between. A line break at the
// very end adds no empty last line: "a", LF, LF, "b", LF gives three lines, "a", an empty one and
// "b".
QStringList SplitLines(const QString& AText)
{
    QStringList Lines;
    const char16_t* p = reinterpret_cast<const char16_t*>(AText.constData());
    const qsizetype n = AText.size();
    qsizetype Start = 0;
    for (qsizetype i = 0; i < n; ++i)
    {
        if (p[i] != u'\r' && p[i] != u'\n')
            continue;
        Lines.append(AText.mid(Start, i - Start));
        // Skips the LF of a CR LF pair, which would otherwise count as a second break and add an
        // empty line.
        if (p[i] == u'\r' && i + 1 < n && p[i + 1] == u'\n')
            ++i;
        Start = i + 1;
    }
    if (Start < n)
        Lines.append(AText.mid(Start));
    return Lines;
}

// Two barline elements written one after the other become one; empty barlines go.
void XmlText_FixBarlines(QStringList& ALines)
{
    QStringList Out;
    Out.reserve(ALines.size());
    for (qsizetype i = 0; i < ALines.size(); ++i)
    {
        const QString t = ALines[i].trimmed();
        // Dropping this closing tag and the bare opening tag after it puts the children of both
        // elements into the first one, which keeps its attributes. Each tag must be alone on its
        // line, blanks aside, and an opening tag with attributes is not merged.
        if (t == QLatin1String("</barline>") && i + 1 < ALines.size() && ALines[i + 1].trimmed() == QLatin1String("<barline>"))
        {
            ++i;
            continue;
        }
        if (t == QLatin1String("<barline location=\"left\"/>") || t == QLatin1String("<barline location=\"right\"/>"))
            continue;
        Out.append(ALines[i]);
    }
    ALines = Out;
}

// All four signs must hold: no "alter" anywhere, divisions of 6, 12 or 24, no software element,
// and no version attribute directly after the root's name. The search runs over raw text and is
// case-sensitive, so even a lyric containing "alter" makes the result false.
bool HasOldStyleSignature(const QString& AText)
{
    return !AText.contains(QLatin1String("alter"))
           && (AText.contains(QLatin1String("<divisions>6</divisions>")) || AText.contains(QLatin1String("<divisions>12</divisions>"))
               || AText.contains(QLatin1String("<divisions>24</divisions>")))
           && !AText.contains(QLatin1String("<software>")) && !AText.contains(QLatin1String("<score-partwise version="));
}

// The text from "<score-partwise" on as lines, repaired for ".xml" files.
bool LoadMusicXmlDocument(const QString& AFileName, QStringList& ALines, QString* AReason)
{
    // Cleared before the first possible return, so a load that fails early does not leave the flag
    // of the previous file behind.
    bOldStyleXmlFile = false;
    ALines.clear();
    const QFileInfo Info(AFileName);
    if (!Info.isFile())
        return Fail(AReason, QStringLiteral("the file does not exist"));
    const QString Ext = Info.suffix().toLower();
    QByteArray Data;
    if (Ext == QLatin1String("mxl"))
    {
        // This is the size of the archive on disk. The unpacked size is checked separately in
        // ExtractXmlFromMxlFile.
        if (Info.size() > Limits::MaxTextBytes)
            return Fail(AReason, QStringLiteral("the file is larger than %1 bytes").arg(Limits::MaxTextBytes));
        if (!ExtractXmlFromMxlFile(AFileName, Data, AReason))
            return false;
    }
    else if (!ReadPlainFile(AFileName, Data, AReason))
        return false;
    QString Text = DecodeText(Data);
    Data.clear();
    const qsizetype Root = Text.indexOf(QLatin1String("<score-partwise"), 0, Qt::CaseInsensitive);
    if (Root < 0)
        return Fail(AReason, QStringLiteral("no score-partwise element"));
    // Cuts off the XML declaration and any document type before the parser sees them. The text is
    // decoded by now, so an encoding named there no longer matters.
    Text.remove(0, Root);
    ALines = SplitLines(Text);
    // Only the suffix "xml" gets the barline repair and the old-style test. Files named
    // ".musicxml" and scores from archives keep their lines as they are, and the flag stays false
    // for them.
    if (Ext == QLatin1String("xml"))
    {
        XmlText_FixBarlines(ALines);
        bOldStyleXmlFile = HasOldStyleSignature(ALines.join(QLatin1String("\r\n")));
    }
    return true;
}

// Integers from the file: a text that does not parse gives the default; a value beyond the
// limit fails the whole read.
class TXmlScoreReader
{
public:
    // Only a reference to the options is kept, so the options object has to outlive the reader.
    TXmlScoreReader(const TrecImportXmlFileOptions& AOptions) : FOptions(AOptions) {}

    bool Read(const TZvkXmlElement& ARoot, TrecXmlSimpleBuffer& ABuffer, QString* AReason);

private:
    const TrecImportXmlFileOptions& FOptions;
    // Stays set once raised. The reading methods test it after a step and return early, and Read
    // finally turns it into the result.
    bool bFailed = false;
    QString FReason;

    void SetFailed(const QString& AWhy)
    {
        // The first reason is the one reported; failures met later do not overwrite it.
        if (!bFailed)
        {
            bFailed = true;
            FReason = AWhy;
        }
    }
    static int IntOr(const QString& AText, int ADefault);
    int BoundedInt(const QString& AText, int ADefault, std::int64_t AMin, std::int64_t AMax, const char* AWhat);
    // The symmetric form: a limit of 3 accepts -3 to 3.
    int BoundedInt(const QString& AText, int ADefault, std::int64_t ALimit, const char* AWhat)
    {
        return BoundedInt(AText, ADefault, -ALimit, ALimit, AWhat);
    }
    float BoundedTempo(const QString& AText);

    void ReadXmlHeader(const TZvkXmlElement& ARoot, TrecXmlSimpleBuffer_Header& AHeader);
    void ReadXmlScore(const TZvkXmlElement& ARoot, TrecXmlSimpleBuffer& ABuffer);
    void ReadXmlPart(const TZvkXmlElement& APart, TrecXmlSimpleBuffer_Part& APartRec);
    void ReadXmlMeasure(const TZvkXmlElement& AMeasure, TrecXmlSimpleBuffer_Measure& AMeasureRec);
    void ReadXmlMeasureHeader(const TZvkXmlElement& AMeasure, TrecXmlSimpleBuffer_Measure_Header& AHeader);
    void ReadXmlMeasureTempo(const TZvkXmlElement& AMeasure, TrecXmlSimpleBuffer_Measure_Header& AHeader);
    void ReadXmlMeasureBarlines(const TZvkXmlElement& AMeasure, TrecXmlSimpleBuffer_Measure_Header& AHeader);
    void ReadXmlNote(const TZvkXmlElement& ANote, TNote& ARec);
};

// Never fails the read. Parsing in 64 bits and then testing the range makes "3000000000" give the
// default instead of a wrapped int.
int TXmlScoreReader::IntOr(const QString& AText, int ADefault)
{
    bool bOk = false;
    const qlonglong v = AText.toLongLong(&bOk);
    return bOk && v >= INT32_MIN && v <= INT32_MAX ? int(v) : ADefault;
}

// Text that is no integer, empty text included, quietly gives ADefault. A number outside the range
// records a failure, and the default returned then only lets the caller go on until it tests
// bFailed. For an alter with limit 3, "-1" gives -1, "0.5" gives 0 and "4" fails the file.
int TXmlScoreReader::BoundedInt(const QString& AText, int ADefault, std::int64_t AMin, std::int64_t AMax, const char* AWhat)
{
    bool bOk = false;
    const qlonglong v = AText.toLongLong(&bOk);
    if (!bOk)
        return ADefault;
    if (v < AMin || v > AMax)
    {
        SetFailed(QStringLiteral("%1 %2 out of range").arg(QLatin1String(AWhat), AText));
        return ADefault;
    }
    return int(v);
}

float TXmlScoreReader::BoundedTempo(const QString& AText)
{
    bool bOk = false;
    const float v = AText.toFloat(&bOk);
    if (!bOk)
        return 0.0f;
    // Written as a negated comparison so that NaN is refused too, since comparing it with anything
    // gives false.
    if (!(std::fabs(v) <= Limits::MaxTempo))
    {
        SetFailed(QStringLiteral("tempo %1 out of range").arg(AText));
        return 0.0f;
    }
    return v;
}

// Children of every "notations" child of a note.
QList<const TZvkXmlElement*> Notations(const TZvkXmlElement& ANote, QStringView AName)
{
    // A note may have several notations elements, so the matches of all of them go into one list
    // in document order. The pointers belong to the element tree and are valid only while its root
    // lives.
    QList<const TZvkXmlElement*> List;
    for (const TZvkXmlElement* n : ANote.ChildrenNamed(u"notations"))
        List.append(n->ChildrenNamed(AName));
    return List;
}

// APath is relative to a notations element, as in "articulations/accent", and a match under one of
// them is enough.
bool HasNotation(const TZvkXmlElement& ANote, QStringView APath)
{
    for (const TZvkXmlElement* n : ANote.ChildrenNamed(u"notations"))
        if (n->Path(APath))
            return true;
    return false;
}

// 1 start only, 2 stop and start, 3 stop only, 0 neither.
int TieCode(const QList<const TZvkXmlElement*>& ATies)
{
    bool bStart = false, bStop = false;
    for (const TZvkXmlElement* t : ATies)
    {
        const QString Type = t->Attribute(u"type");
        bStart = bStart || Type == QLatin1String("start");
        bStop = bStop || Type == QLatin1String("stop");
    }
    // Both flags together are tested first, because a note in the middle of a tie chain stops one
    // tie and starts the next.
    return bStart && bStop ? 2 : bStart ? 1 : bStop ? 3 : 0;
}

// Uses the start and stop codes of TieCode. There is no code 2, because a single slur element has
// one type; a null pointer or another type, such as "continue", gives 0.
int SlurCode(const TZvkXmlElement* ASlur)
{
    if (!ASlur)
        return 0;
    const QString Type = ASlur->Attribute(u"type");
    return Type == QLatin1String("start") ? 1 : Type == QLatin1String("stop") ? 3 : 0;
}

// Gives the key in the octave of middle C, so "C" is 60 and "A" is 69. Zero means no usable step,
// and ReadXmlNote then leaves the note without a pitch.
int StepMidiNote(const QString& AStep)
{
    static const char Steps[] = "CDEFGAB";
    static const int Keys[] = {60, 62, 64, 65, 67, 69, 71};
    if (AStep.size() != 1)
        return 0;
    const char c = AStep[0].toUpper().toLatin1();
    // Stops before the array's terminating zero. toLatin1 gives zero for a character outside
    // Latin-1, so such a step cannot match.
    for (int i = 0; i < 7; ++i)
        if (Steps[i] == c)
            return Keys[i];
    return 0;
}

// What the older producer's pitches are off by, in the key it wrote.
int OldStyleCorrection(int AFifths, const QString& AStep)
{
    const QString s = AStep.toUpper();
    const auto In = [&s](const char* ASteps) { return s.size() == 1 && QByteArray(ASteps).contains(s[0].toLatin1()); };
    // The result is in semitones, to be added to the key. With one sharp, an F in octave 4 becomes
    // 65 + 13 = 78, an octave and a semitone higher, while a G gets 0. Key signatures not listed
    // change nothing.
    switch (AFifths)
    {
    case 1:
        return In("CDE") ? 12 : In("F") ? 13 : 0;
    case 2:
        return In("C") ? 13 : In("F") ? 1 : 0;
    case 3:
        return In("CFG") ? 13 : In("DE") ? 12 : 0;
    case 4:
        return In("FG") ? 1 : In("CD") ? 13 : 0;
    case 5:
        return In("B") ? -12 : In("ACDFG") ? 1 : 0;
    case -1:
        return In("B") ? -1 : In("CDE") ? 12 : 0;
    default:
        return 0;
    }
}

// An ending's numbers as the notation writes them: "1,2" gives "1.2.".
QString FangZiText(const TZvkXmlElement* ABarline)
{
    const TZvkXmlElement* Ending = ABarline ? ABarline->Child(u"ending") : nullptr;
    // Only an ending that starts here gives text; a null barline, a missing ending or one of type
    // "stop" gives an empty string.
    if (!Ending || Ending->Attribute(u"type") != QLatin1String("start"))
        return QString();
    QString Text;
    // Blanks and other characters drop out, so "1, 2" also gives "1.2.". A number that already
    // ends in a dot gets no second one.
    for (const QChar c : Ending->Attribute(u"number"))
        if (c >= u'0' && c <= u'9')
            Text += c;
        else if (c == u',' || c == u'.')
            Text += u'.';
    if (!Text.isEmpty() && !Text.endsWith(u'.'))
        Text += u'.';
    return Text;
}

// ABarline must not be null here, unlike in FangZiText. An empty result means there is no repeat.
QString RepeatDirection(const TZvkXmlElement* ABarline)
{
    const TZvkXmlElement* Repeat = ABarline->Child(u"repeat");
    return Repeat ? Repeat->Attribute(u"direction") : QString();
}

bool TXmlScoreReader::Read(const TZvkXmlElement& ARoot, TrecXmlSimpleBuffer& ABuffer, QString* AReason)
{
    ABuffer.Initialize();
    // The header has to come first, because ReadXmlScore reads no part at all when PartsCount is
    // below 1.
    ReadXmlHeader(ARoot, ABuffer.Header);
    if (!bFailed)
        ReadXmlScore(ARoot, ABuffer);
    if (bFailed)
    {
        // Parts already added before the failure are thrown away, so a caller never sees half a
        // score.
        ABuffer.Initialize();
        return Fail(AReason, FReason);
    }
    return true;
}

void TXmlScoreReader::ReadXmlHeader(const TZvkXmlElement& ARoot, TrecXmlSimpleBuffer_Header& AHeader)
{
    // Another root or an empty one leaves the header as Initialize made it and is not recorded as
    // a failure.
    if (ARoot.Name != QLatin1String("score-partwise") || ARoot.Children.empty())
        return;
    AHeader.Title = ARoot.PathText(u"work/work-title");
    if (AHeader.Title.isEmpty())
        AHeader.Title = ARoot.PathText(u"movement-title");
    if (const TZvkXmlElement* Ident = ARoot.Child(u"identification"))
    {
        // The first creator of type "composer" wins; lyricists and other creators are passed over.
        for (const TZvkXmlElement* c : Ident->ChildrenNamed(u"creator"))
            if (c->Attribute(u"type") == QLatin1String("composer"))
            {
                AHeader.Composer = c->Text;
                break;
            }
        AHeader.EncodingDate = Ident->PathText(u"encoding/encoding-date");
        AHeader.EncodingSoftware = Ident->PathText(u"encoding/software");
    }
    if (const TZvkXmlElement* List = ARoot.Child(u"part-list"))
        for (const TZvkXmlElement* p : List->ChildrenNamed(u"score-part"))
        {
            // Tested before the count goes up, so 999 parts pass and one more fails the read.
            if (AHeader.PartsCount >= Limits::MaxParts)
                return SetFailed(QStringLiteral("more than %1 parts").arg(Limits::MaxParts));
            // The count and the name list grow together, so a part without a name still takes its
            // place as an empty string.
            ++AHeader.PartsCount;
            AHeader.PartNames.append(p->PathText(u"part-name"));
        }
}

void TXmlScoreReader::ReadXmlScore(const TZvkXmlElement& ARoot, TrecXmlSimpleBuffer& ABuffer)
{
    if (ABuffer.Header.PartsCount < 1)
        return;
    XmlReadRealTimeInfo.InitializeAll();
    int Index = 0;
    for (const auto& c : ARoot.Children)
    {
        if (c->Name != QLatin1String("part"))
            continue;
        if (Index >= Limits::MaxParts)
            return SetFailed(QStringLiteral("more than %1 parts").arg(Limits::MaxParts));
        if (FOptions.CheckPartIndex(Index))
        {
            XmlReadRealTimeInfo.InitializeForNewPart(Index);
            TrecXmlSimpleBuffer_Part Part;
            ReadXmlPart(*c, Part);
            if (bFailed)
                return;
            ABuffer.AddPart(Part);
        }
        // Parts that were not chosen count too, so CheckPartIndex is asked about the zero-based
        // position in the file and not about the number of parts read.
        ++Index;
    }
}

void TXmlScoreReader::ReadXmlPart(const TZvkXmlElement& APart, TrecXmlSimpleBuffer_Part& APartRec)
{
    int Index = 0;
    for (const auto& c : APart.Children)
    {
        if (c->Name != QLatin1String("measure"))
            continue;
        if (Index >= Limits::MaxMeasuresPerPart)
            return SetFailed(QStringLiteral("more than %1 measures in a part").arg(Limits::MaxMeasuresPerPart));
        // Receives the zero-based position among the measure elements. The printed number
        // attribute is not used for this; ReadXmlMeasureHeader keeps it as plain text.
        XmlReadRealTimeInfo.InitializeForNewMeasure(Index);
        TrecXmlSimpleBuffer_Measure Measure;
        ReadXmlMeasure(*c, Measure);
        if (bFailed)
            return;
        // Reached only when the whole measure was read without a failure.
        APartRec.AddMeasure(Measure);
        ++Index;
    }
}

void TXmlScoreReader::ReadXmlMeasureHeader(const TZvkXmlElement& AMeasure, TrecXmlSimpleBuffer_Measure_Header& AHeader)
{
    // AHeader takes what this measure itself states, while State holds what is in force. A missing
    // value leaves State alone: without a divisions element the header gets 0, which fails the
    // test for at least 1.
    TrecXmlReadRealTimeInfo& State = XmlReadRealTimeInfo;
    AHeader.MeasureNumber = AMeasure.Attribute(u"number");
    if (const TZvkXmlElement* Attr = AMeasure.Child(u"attributes"))
    {
        AHeader.Divisions = BoundedInt(Attr->PathText(u"divisions"), 0, Limits::MaxDivisions, "divisions");
        if (AHeader.Divisions >= 1)
            State.Divisions = AHeader.Divisions;
        AHeader.Staves = BoundedInt(Attr->PathText(u"staves"), 0, Limits::MaxStaves, "staves");
        if (AHeader.Staves >= 1)
            State.Staves = AHeader.Staves;
        // The default InvalidFifths tells a measure without a key apart from one in C major, whose
        // fifths value is 0.
        AHeader.Key.fifths = IntOr(Attr->PathText(u"key/fifths"), TrecXmlKey::InvalidFifths);
        AHeader.Key.minor = Attr->PathText(u"key/mode") == QLatin1String("minor");
        if (AHeader.Key.IsValid())
            State.Key = AHeader.Key;
        AHeader.Meter.FenZi = BoundedInt(Attr->PathText(u"time/beats"), 0, Limits::MaxBeats, "beats");
        AHeader.Meter.FenMu = BoundedInt(Attr->PathText(u"time/beat-type"), 0, Limits::MaxBeatType, "beat-type");
        if (AHeader.Meter.IsValid())
            State.Meter = AHeader.Meter;
    }
    ReadXmlMeasureTempo(AMeasure, AHeader);
    // Copied after the tempo is read, so the snapshot includes a tempo set in this measure. The
    // barlines can wait, since they do not touch State.
    AHeader.RealTimeInfo = State;
    ReadXmlMeasureBarlines(AMeasure, AHeader);
}

void TXmlScoreReader::ReadXmlMeasureTempo(const TZvkXmlElement& AMeasure, TrecXmlSimpleBuffer_Measure_Header& AHeader)
{
    TrecXmlTempo SoundTempo, MetronomeTempo;
    bool bSound = false, bMetronome = false;
    for (const TZvkXmlElement* d : AMeasure.ChildrenNamed(u"direction"))
    {
        // The first sound with a tempo attribute and the first metronome of the measure are kept,
        // and later ones are ignored.
        if (!bSound)
            for (const TZvkXmlElement* s : d->ChildrenNamed(u"sound"))
                if (s->HasAttribute(u"tempo"))
                {
                    SoundTempo.Value = BoundedTempo(s->Attribute(u"tempo"));
                    // MusicXML counts a sound tempo in quarter notes per minute, hence a beat unit
                    // of one quarter.
                    SoundTempo.BeatUnit = 1.0f;
                    bSound = true;
                    break;
                }
        if (bMetronome)
            continue;
        for (const TZvkXmlElement* t : d->ChildrenNamed(u"direction-type"))
            if (const TZvkXmlElement* m = t->Child(u"metronome"))
            {
                const QString Unit = m->PathText(u"beat-unit");
                // The beat unit is measured in quarters, and a unit not named here counts as one
                // quarter. A dot adds half: a dotted quarter gives 1.5 and a dotted eighth 0.5 *
                // 1.5 = 0.75.
                float BeatUnit = Unit == QLatin1String("eighth") ? 0.5f : Unit == QLatin1String("half") ? 2.0f : 1.0f;
                if (m->HasChild(u"beat-unit-dot"))
                    BeatUnit *= 1.5f;
                MetronomeTempo.BeatUnit = BeatUnit;
                MetronomeTempo.Value = BoundedTempo(m->PathText(u"per-minute"));
                bMetronome = true;
                break;
            }
    }
    // The printed metronome mark takes precedence over the sound tempo, which is used only when
    // the mark is not valid.
    const TrecXmlTempo& Tempo = MetronomeTempo.IsValid() ? MetronomeTempo : SoundTempo;
    if (Tempo.IsValid())
    {
        AHeader.Tempo = Tempo;
        XmlReadRealTimeInfo.Tempo = Tempo;
    }
}

void TXmlScoreReader::ReadXmlMeasureBarlines(const TZvkXmlElement& AMeasure, TrecXmlSimpleBuffer_Measure_Header& AHeader)
{
    const QList<const TZvkXmlElement*> Barlines = AMeasure.ChildrenNamed(u"barline");
    if (Barlines.isEmpty())
        return;
    const TZvkXmlElement* FirstNote = AMeasure.Child(u"note");
    const TZvkXmlElement *Left = nullptr, *Right = nullptr;
    // Barlines that state their side are assigned first. The guesses below only fill a side that
    // is still open.
    for (const TZvkXmlElement* b : Barlines)
    {
        const QString Location = b->Attribute(u"location");
        if (!Left && Location == QLatin1String("left"))
            Left = b;
        if (!Right && Location == QLatin1String("right"))
            Right = b;
    }
    // A barline marked for one side never stands for the other.
    const auto Unmarked = [](const TZvkXmlElement* b, const char* AOther) {
        return b->Attribute(u"location") != QLatin1String(AOther);
    };
    // With notes in the measure, a first barline standing before the first note is taken as the
    // left one. Without notes, position proves nothing, so the first barline is the left one only
    // when there are exactly two.
    if (!Left)
    {
        if (FirstNote)
        {
            if (Barlines.front()->Index < FirstNote->Index && Unmarked(Barlines.front(), "right"))
                Left = Barlines.front();
        }
        else if (Barlines.size() == 2 && Unmarked(Barlines.front(), "right"))
            Left = Barlines.front();
    }
    // The right side takes the first barline after the first note. In a measure without notes it
    // takes the last barline, so a single unmarked one ends up here and not on the left.
    if (!Right)
    {
        if (FirstNote)
        {
            for (const TZvkXmlElement* b : Barlines)
                if (b->Index > FirstNote->Index && Unmarked(b, "left"))
                {
                    Right = b;
                    break;
                }
        }
        else if (Unmarked(Barlines.back(), "left"))
            Right = Barlines.back();
    }
    if (Left)
    {
        const QString Style = Left->PathText(u"bar-style");
        // The forward repeat is tested before the style, because a repeat barline is usually also
        // drawn heavy-light and would otherwise lose its repeat.
        if (RepeatDirection(Left) == QLatin1String("forward"))
            AHeader.BarlineStyle_Left = xblLeftForwardRepeat;
        else if (Style == QLatin1String("light-light"))
            AHeader.BarlineStyle_Left = xblLeftLightLight;
        else if (Style == QLatin1String("heavy-light"))
            AHeader.BarlineStyle_Left = xblLeftHeavyLight;
        else if (Style == QLatin1String("dashed"))
            AHeader.BarlineStyle_Left = xblLeftDashed;
        AHeader.FangZiText_Left = FangZiText(Left);
    }
    if (Right)
    {
        const QString Style = Right->PathText(u"bar-style");
        const QString Repeat = RepeatDirection(Right);
        // When a style is given, the repeat counts only together with light-heavy. Without a
        // style, the repeat direction alone decides.
        if (!Style.isEmpty())
        {
            if (Style == QLatin1String("light-light"))
                AHeader.BarlineStyle_Right = xblRightLightLight;
            else if (Style == QLatin1String("light-heavy"))
                AHeader.BarlineStyle_Right = Repeat == QLatin1String("backward") ? xblRightBackwardRepeat : xblRightLightHeavy;
            else if (Style == QLatin1String("dashed"))
                AHeader.BarlineStyle_Right = xblRightDashed;
        }
        else if (Repeat == QLatin1String("backward"))
            AHeader.BarlineStyle_Right = xblRightBackwardRepeat;
        else if (Repeat == QLatin1String("forward"))
            AHeader.BarlineStyle_Right = xblRightForwardRepeat;
        // The usual "stop" ending on the right gives an empty text, since FangZiText accepts only
        // "start".
        AHeader.FangZiText_Right = FangZiText(Right);
    }
}

void TXmlScoreReader::ReadXmlNote(const TZvkXmlElement& ANote, TNote& ARec)
{
    // ReadXmlMeasure passes the same record for each note, so values of the previous note have to
    // be cleared here.
    ARec.Initialize();
    ARec.Voice = IntOr(ANote.PathText(u"voice"), 1);
    ARec.Staff = IntOr(ANote.PathText(u"staff"), 1);
    // A cue note leaves with nothing but voice and staff filled in. The caller then judges that
    // record by IsMainNote and IsValid.
    if (ANote.HasChild(u"cue"))
        return;
    ARec.bRest = ANote.HasChild(u"rest");
    ARec.bGrace = ANote.HasChild(u"grace");
    ARec.bChord = ANote.HasChild(u"chord");

    const QList<const TZvkXmlElement*> Tuplets = Notations(ANote, u"tuplet");
    const auto TupletOf = [&Tuplets](const char* AType) {
        for (const TZvkXmlElement* t : Tuplets)
            if (t->Attribute(u"type") == QLatin1String(AType))
                return true;
        return false;
    };
    // Codes are 1 for the first note of a tuplet, 3 for the last, 2 for one inside, known only by
    // its time-modification, and 0 for none. A note with both a start and a stop counts as a
    // start.
    ARec.TupletType = TupletOf("start") ? 1 : TupletOf("stop") ? 3 : ANote.HasChild(u"time-modification") ? 2 : 0;

    if (ARec.bRest)
        ARec.MidiNote = 0;
    else
    {
        const QString Step = ANote.PathText(u"pitch/step");
        ARec.MidiNote = StepMidiNote(Step);
        if (ARec.MidiNote != 0)
        {
            ARec.Alter = BoundedInt(ANote.PathText(u"pitch/alter"), 0, Limits::MaxAlter, "alter");
            const int Octave = BoundedInt(ANote.PathText(u"pitch/octave"), 4, Limits::MinOctave, Limits::MaxOctave, "octave");
            // The B flat below middle C has step B, alter -1 and octave 3, giving 71 - 1 + 12 * (3
            // - 4) = 58. A missing octave counts as 4 and shifts nothing.
            ARec.MidiNote += ARec.Alter + 12 * (Octave - 4);
            // The correction depends on the key in force, which ReadXmlMeasureHeader has recorded
            // before the measure's notes are read.
            if (bOldStyleXmlFile)
                ARec.MidiNote += OldStyleCorrection(XmlReadRealTimeInfo.GetFifths(), Step);
        }
    }

    // Grace notes have no duration element in MusicXML, so they get the default of one division.
    ARec.Duration = BoundedInt(ANote.PathText(u"duration"), 1, Limits::MaxDuration, "duration");
    ARec.RightDotCount = int(ANote.ChildrenNamed(u"dot").size());
    const QString Type = ANote.PathText(u"type");
    // The written length comes from the type. A quarter matches no branch and keeps the initial
    // counts.
    if (!Type.isEmpty() || !ARec.bRest)
    {
        // Underlines halve a quarter, from one for an eighth to four for a 64th. RightLineCount is
        // the number of quarters after the first: 1 for a half, 2 for a dotted half, 3 for a whole
        // and 5 for a dotted whole. With two or more dots it is 0.
        if (Type == QLatin1String("64th"))
            ARec.UnderlineCount = 4;
        else if (Type == QLatin1String("32nd"))
            ARec.UnderlineCount = 3;
        else if (Type == QLatin1String("16th"))
            ARec.UnderlineCount = 2;
        else if (Type == QLatin1String("eighth"))
            ARec.UnderlineCount = 1;
        else if (Type == QLatin1String("half"))
            ARec.RightLineCount = ARec.RightDotCount == 0 ? 1 : ARec.RightDotCount == 1 ? 2 : 0;
        else if (Type == QLatin1String("whole"))
            ARec.RightLineCount = ARec.RightDotCount == 0 ? 3 : ARec.RightDotCount == 1 ? 5 : 0;
    }
    else
    {
        // A rest without a type has no written length, and -1 marks that apart from 0, which is a
        // real count.
        ARec.UnderlineCount = -1;
        ARec.RightLineCount = -1;
        ARec.RightDotCount = -1;
    }

    ARec.Tie = TieCode(ANote.ChildrenNamed(u"tie"));
    // The tied notations are consulted only when the tie elements give no code.
    if (ARec.Tie == 0)
        ARec.Tie = TieCode(Notations(ANote, u"tied"));

    const QList<const TZvkXmlElement*> Slurs = Notations(ANote, u"slur");
    const auto SlurNumbered = [&Slurs](const char* ANumber) -> const TZvkXmlElement* {
        // The first slur with the number is returned, so when a note both ends and begins slur 1,
        // the one written first is stored.
        for (const TZvkXmlElement* s : Slurs)
            if (s->Attribute(u"number") == QLatin1String(ANumber))
                return s;
        return nullptr;
    };
    const TZvkXmlElement* Slur1 = SlurNumbered("1");
    // A first slur without a number attribute stands in for number 1. Numbers above 2 are not
    // stored.
    if (!Slur1 && !Slurs.isEmpty() && !Slurs.front()->HasAttribute(u"number"))
        Slur1 = Slurs.front();
    ARec.Slur_Number1 = SlurCode(Slur1);
    ARec.Slur_Number2 = SlurCode(SlurNumbered("2"));

    static const struct
    {
        const char16_t* Path;
        int Code;
    } Articulations[] = {
        {u"ornaments/inverted-mordent", 1}, {u"articulations/accent", 2}, {u"articulations/staccato", 3},
        {u"articulations/tenuto", 4},       {u"fermata", 5},              {u"ornaments/trill-mark", 6},
        {u"ornaments/tremolo", 7},
    };
    // The table is in order of priority and the search stops at the first hit, so a note with both
    // an accent and a staccato gets code 2.
    for (const auto& a : Articulations)
        if (HasNotation(ANote, a.Path))
        {
            ARec.Articulation = a.Code;
            break;
        }

    for (const TZvkXmlElement* l : ANote.ChildrenNamed(u"lyric"))
    {
        QString Number = l->Attribute(u"number");
        const qsizetype At = Number.indexOf(QLatin1String("verse"), 0, Qt::CaseInsensitive);
        // Keeps what follows the word "verse", five letters long, so "part1verse2" gives "2". A
        // number that is missing or does not parse counts as verse 1.
        if (At >= 0)
            Number = Number.mid(At + 5);
        const int Verse = IntOr(Number, 1);
        const QString Text = l->PathText(u"text");
        // A lyric element without text, such as one that only extends a syllable, adds nothing.
        if (Verse >= 0 && !Text.isEmpty())
            ARec.AddLyric(Verse, Text);
    }
}

void TXmlScoreReader::ReadXmlMeasure(const TZvkXmlElement& AMeasure, TrecXmlSimpleBuffer_Measure& AMeasureRec)
{
    // Has to run before the notes, because the staves and divisions in force for this measure are
    // set here.
    ReadXmlMeasureHeader(AMeasure, AMeasureRec.Header);
    if (bFailed)
        return;
    const TrecXmlReadRealTimeInfo& State = XmlReadRealTimeInfo;
    if (State.GetMeasureFullDivisions() > Limits::MaxMeasureDivisions)
        return SetFailed(QStringLiteral("a measure longer than %1 divisions").arg(Limits::MaxMeasureDivisions));

    // Where the backups stand among the measure's children.
    int BackupCount = 0, FirstBackupIndex = -1, LastBackupIndex = -1;
    for (const auto& c : AMeasure.Children)
        if (c->Name == QLatin1String("backup"))
        {
            if (BackupCount++ == 0)
                FirstBackupIndex = c->Index;
            LastBackupIndex = c->Index;
        }
    const int Staves = State.Staves;
    const TStaveRecognizeMode Mode = FOptions.StaveRecognizeMode;
    // A backup can separate the staves only when the measure has one. Without it, both srmAuto and
    // srmBackup fall through to the last branch below, which goes by voice.
    const bool bByBackup = Staves > 1 && (Mode == srmAuto || Mode == srmBackup) && BackupCount > 0;
    const bool bByStaff = Staves > 1 && Mode == srmStaff;

    // The voices kept for the main list and the second stave, each fixed by the first valid note
    // that claims it. Separate flags are needed because 0 can be a voice number in the file. The
    // backup mode uses neither.
    int V1 = 0, V2 = 0;
    bool bV1 = false, bV2 = false;
    std::int64_t Position = 0;
    int NoteCount = 0;
    TNote Note;
    for (const auto& c : AMeasure.Children)
    {
        const bool bForward = c->Name == QLatin1String("forward");
        if (bForward || c->Name == QLatin1String("backup"))
        {
            const int Duration = BoundedInt(c->PathText(u"duration"), 0, Limits::MaxDuration, "duration");
            // With 4 divisions to the quarter, four quarters bring Position to 16, and a backup of
            // 16 returns it to 0 for the next voice. A missing duration moves nothing.
            Position += bForward ? Duration : -std::int64_t(Duration);
        }
        else if (c->Name == QLatin1String("note"))
        {
            // Notes that are dropped later count as well, so the limit bounds the work and not
            // just the result.
            if (++NoteCount > Limits::MaxNotesPerMeasure)
                return SetFailed(QStringLiteral("more than %1 notes in a measure").arg(Limits::MaxNotesPerMeasure));
            ReadXmlNote(*c, Note);
            // The cast loses nothing: the test at the end of the loop has kept Position within 4 *
            // 51,200,000 = 204,800,000 either way.
            Note.AtDivisions = int(Position);
            // Moves on before the note is sorted into a list, so notes of a dropped voice still
            // take their time and the ones after them keep their place.
            if (Note.IsMainNote())
                Position += Note.Duration;
            if (Note.IsValid())
            {
                int List = -1; // -1 dropped, 0 main, 1 second stave
                if (Staves <= 1)
                {
                    if (!bV1)
                        V1 = Note.Voice, bV1 = true;
                    // With a single staff only the voice of the first valid note is kept.
                    List = Note.Voice == V1 ? 0 : -1;
                }
                else if (bByStaff)
                {
                    if (Note.Staff == 1 || Note.Staff == 2)
                    {
                        // Each of the first two staves keeps the voice that appears on it first.
                        // Other voices and staves beyond the second are dropped.
                        int& First = Note.Staff == 1 ? V1 : V2;
                        bool& bFirst = Note.Staff == 1 ? bV1 : bV2;
                        if (!bFirst)
                            First = Note.Voice, bFirst = true;
                        if (Note.Voice == First)
                            List = Note.Staff - 1;
                    }
                }
                else if (bByBackup)
                {
                    // Notes before the first backup go to the main list and those after the last
                    // one to the second stave; anything between is dropped. With three backups,
                    // the first and the fourth run of notes survive.
                    if (c->Index < FirstBackupIndex)
                        List = 0;
                    else if (c->Index > LastBackupIndex)
                        List = 1;
                }
                else
                {
                    // The first voice met becomes the main list and the next different one the
                    // second stave. A third voice is dropped.
                    if (!bV1)
                        V1 = Note.Voice, bV1 = true;
                    else if (!bV2 && Note.Voice != V1)
                        V2 = Note.Voice, bV2 = true;
                    List = Note.Voice == V1 ? 0 : bV2 && Note.Voice == V2 ? 1 : -1;
                }
                if (List >= 0)
                    AMeasureRec.AddNote(List == 1, Note);
            }
        }
        else
            continue;
        // Tested after the note may already have been added, which does no harm because Read
        // clears the whole buffer on failure.
        if (bFailed)
            return;
        if (Position > Limits::MaxPositionDivisions || Position < -Limits::MaxPositionDivisions)
            return SetFailed(QStringLiteral("a position beyond %1 divisions").arg(Limits::MaxPositionDivisions));
    }
    // Runs after the loop, since a gap can be told only once the lists are complete.
    if (FOptions.bInsertRestIfExistsDurationGap)
        AMeasureRec.InsertRestIfExistsDurationGap_All();
}

bool ReadScore(const QStringList& ALines, const TrecImportXmlFileOptions& AOptions, TrecXmlSimpleBuffer& ABuffer,
               QString* AReason)
{
    // Reset before parsing, so that a text that does not parse leaves no values of an earlier load
    // behind.
    XmlReadRealTimeInfo.InitializeAll();
    // Root owns the whole tree and lives until this function returns, which covers all pointers
    // the reader holds into it.
    const std::unique_ptr<TZvkXmlElement> Root =
        TZvkXmlElement::Parse(ALines.join(QLatin1String("\r\n")), Limits::MaxXmlElements, Limits::MaxXmlDepth, AReason);
    if (!Root)
    {
        ABuffer.Initialize();
        return false;
    }
    TXmlScoreReader Reader(AOptions);
    return Reader.Read(*Root, ABuffer, AReason);
}

} // namespace

bool LoadMusicXmlFileInfo(const QString& AFileName, QStringList& AXmlTextList, QStringList& APartNameArray,
                          QString& ADebugInfo, QString* AReason)
{
    AXmlTextList.clear();
    APartNameArray.clear();
    ADebugInfo.clear();
    QStringList Lines;
    if (!LoadMusicXmlDocument(AFileName, Lines, AReason))
        return false;
    TrecImportXmlFileOptions Options;
    Options.Initialize();
    TrecXmlSimpleBuffer Buffer;
    if (!ReadScore(Lines, Options, Buffer, AReason))
        return false;
    // The outputs are filled only after both steps succeeded, so a failure leaves all three empty.
    // The lines are those after the barline repair, not the raw file.
    AXmlTextList = Lines;
    APartNameArray = Buffer.GetPartNameArray();
    ADebugInfo = Buffer.GetDebugInfo();
    return true;
}

bool LoadMusicXmlFileToBuffer(const QString& AFileName, const TrecImportXmlFileOptions& AOptions,
                              TrecXmlSimpleBuffer& ABuffer, QString* AReason)
{
    // Cleared first, so the buffer is also in its initial state when the document itself cannot be
    // loaded.
    ABuffer.Initialize();
    QStringList Lines;
    if (!LoadMusicXmlDocument(AFileName, Lines, AReason))
        return false;
    return ReadScore(Lines, AOptions, ABuffer, AReason);
}

// Speaks of the latest load, including one that failed, and not of a particular buffer.
bool XmlRead_IsOldStyleXmlFile()
{
    return bOldStyleXmlFile;
}

// Returns a reference to the live module state. The next load changes what it shows, so a caller
// that needs the values longer has to copy them.
const TrecXmlReadRealTimeInfo& XmlRead_RealTimeInfo()
{
    return XmlReadRealTimeInfo;
}
