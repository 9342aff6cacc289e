// Attached texts: what kind a text is, the stroke rules, the colour of overlays, the place of the
// text on its attach point, the initialisers and writers, and the ".Attachments" item form.

#include "FigureTestSupport.h"

#include "abcscanner/ZvkABCCachedDics.h"
#include "abcscanner/ZvkABCEscapes.h"
#include "foundation/TQXGDIPlusPath.h"
#include "foundation/TrecBeatDrawingData.h"
#include "foundation/TrecCustomTaoDiData.h"
#include "foundation/TrecLinesAndCurvesData.h"
#include "foundation/TrecMelodyLinesData.h"
#include "symbols/TZvk4SymbolAttachText.h"
#include "symbols/TZvk4SymbolText.h"

#include <cmath>

using namespace figure_test;

namespace
{

// The cached dictionaries are emptied after the base set-up and again before the base tear-down,
// so a test does not start with entries left by an earlier one. The test of shared figures needs
// this most, since it tells a cached figure from a newly built one.
class AttachTextSymbolTest : public FigureTest
{
protected:
    void SetUp() override
    {
        FigureTest::SetUp();
        ABC_CachedDics_ClearAll(false);
    }
    void TearDown() override
    {
        ABC_CachedDics_ClearAll(false);
        FigureTest::TearDown();
    }
};

// Sets the text and nothing else; font usage, colour and the flags stay as constructed. Tests that
// measure words therefore set FontUsage themselves.
TrecZvk4SymbolAttachText Rec(const QString& AText)
{
    TrecZvk4SymbolAttachText r;
    r.SetABCText(AText);
    return r;
}

// The kinds a record answers to, by name.
QStringList Kinds(const TrecZvk4SymbolAttachText& R)
{
    // Each question below is put, without stopping at the first hit, so a text that answers to two
    // kinds shows both: {glh:3,20.0} gives general-line and wave-line. The names come in the order
    // of the questions, and the expected strings have to follow that order.
    QStringList k;
    QString s;
    float f = 0.0f;
    int i = 0;
    bool b1 = false, b2 = false;
    TGPSizeF size;
    QList<TrecZvk4Pitch> pitches;
    if (R.IsNormalText(s))
        k << QStringLiteral("normal");
    if (R.IsArc(f, i))
        k << QStringLiteral("arc");
    if (R.IsBarNumber(s, i))
        k << QStringLiteral("bar-number");
    if (R.IsChordName(s))
        k << QStringLiteral("chord-name");
    TrecComplexPlay cp;
    if (R.IsComplexPlay(cp))
        k << QStringLiteral("complex-play");
    if (R.IsEllipse(size, b1, f, b2))
        k << QStringLiteral("ellipse");
    TZvk4GeneralLineType lt;
    TZvk4FangZiTextPos tp;
    if (R.IsGeneralLine(lt, b1, f, s, tp, b2))
        k << QStringLiteral("general-line");
    if (R.IsGrace(b1, b2, pitches))
        k << QStringLiteral("grace");
    if (R.IsInsideMeasure(i, f, s))
        k << QStringLiteral("inside-measure");
    if (R.IsLongRest(i))
        k << QStringLiteral("long-rest");
    if (R.IsNoteWithCircle(s))
        k << QStringLiteral("note-with-circle");
    TrecOverlaySymbolParams ov;
    if (R.IsOverlay(ov))
        k << QStringLiteral("overlay");
    if (R.IsRectangle(size, b1, f, i, b2))
        k << QStringLiteral("rectangle");
    QStringList lines;
    if (R.IsScatterText(f, lines))
        k << QStringLiteral("scatter-text");
    if (R.IsSolidLine(b1, f))
        k << QStringLiteral("solid-line");
    if (R.IsWaveLine(b1, f, i))
        k << QStringLiteral("wave-line");
    TrecLinesAndCurvesData lac;
    if (R.IsLinesAndCurves(lac))
        k << QStringLiteral("lines-and-curves");
    TrecBeatDrawingData beat;
    if (R.IsBeatDrawing(beat))
        k << QStringLiteral("beat-drawing");
    TrecMelodyLinesData melody;
    if (R.IsMelodyLines(melody))
        k << QStringLiteral("melody-lines");
    TrecCustomTaoDiData taodi;
    if (R.IsTaoDi_Custom(taodi))
        k << QStringLiteral("taodi");
    TrecZvk4KeyAndMeters km;
    if (R.IsKeyAndMeters(km))
        k << QStringLiteral("key-and-meters");
    TZvk4TempoIsType tt;
    if (R.IsTempo(f, tt))
        k << QStringLiteral("tempo");
    TrecZvk4Pitch pitch;
    TZvk4NoteSubStyle sub;
    if (R.IsChord_SingleNote(pitch, sub))
        k << QStringLiteral("single-note");
    return k;
}

TEST_F(AttachTextSymbolTest, TheTextDecidesTheKind)
{
    struct TCase
    {
        const char* Text;
        const char* Kinds;
    };
    // In these cases a command gives its kind only when it is the whole text, apart from tempo,
    // which may also be the second element. In "rit. {J=72}" the blank is an element of its own
    // and pushes the tempo to third place. {ims:0,20.0,8}, with 0 first and a number as its text,
    // is a long rest too; with 3 and words it is not.
    const TCase Cases[] = {
        {"rit.", "normal"},
        {"a tempo", "normal"},
        {"{arc:20.0,1}", "arc"},
        {" {arc:20.0,1}", ""}, // a leading blank: the text does not begin with the command
        {"{arc:20.0,1} ", ""}, // two elements
        {"{arc:20.0,1}{arc:5.0,0}", ""},
        {"{bny:12,1,0.00}", "bar-number"},
        {"{cnn:C7}", "chord-name"},
        {"{cpo:PT=96,60,4}", "complex-play"},
        {"{els:10.0,6.0,False}", "ellipse"},
        {"{glh:1,20.0,rit.,0,False}", "general-line"},
        {"{glh:3,20.0}", "general-line wave-line"}, // a general line of the wave type
        {"{hyy:5}", "grace"},
        {"{qyy:56,true}", "grace"},
        {"{ims:0,20.0,8}", "inside-measure long-rest"},
        {"{ims:3,20.0,(前奏略)}", "inside-measure"},
        {"{nwc:5}", "note-with-circle"},
        {"{ovl:20.0,8.0,False}", "overlay"},
        {"{rct:12.0,6.0,False,False,1,0.30}", "rectangle"},
        {"{sct:20,上;下}", "scatter-text"},
        {"{slv:12.0}", "solid-line"},
        {"{wlh:15.0,1}", "wave-line"},
        {"{lac:0,0,5,5,10,0,False,False,False,True,False,False}", "lines-and-curves"},
        {"{hpf:2/4,0,4.5,0.65,False,4,4,8}", "beat-drawing"},
        {"{xlx:10,60,12,True,False,0,60,5,64}", "melody-lines"},
        {"{ctd:T12,A123B45}", "taodi"},
        {"{1=G}", "key-and-meters"},
        {"{6/8}", "key-and-meters"},
        {"{J=96}", "tempo"},
        {"rit.{J=72}", "tempo"}, // the second element is asked too
        {"rit. {J=72}", ""},   // but not the third
        {"{[5]}", "single-note"},
        {"", ""},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Text);
        // Compares the whole list as one string, so a kind too many fails the test as surely as a
        // missing one. An empty list stands for a text of no kind.
        EXPECT_EQ(Kinds(Rec(QString::fromUtf8(c.Text))).join(QLatin1Char(' ')), QString::fromUtf8(c.Kinds));
    }
}

TEST_F(AttachTextSymbolTest, KindOutputs)
{
    float Length = 0.0f;
    int Style = 0;
    ASSERT_TRUE(Rec(QStringLiteral("{arc:20.0,1}")).IsArc(Length, Style));
    EXPECT_FLOAT_EQ(Length, 20.0f);
    EXPECT_EQ(Style, 1);

    // Words joined with one blank for any run of blanks.
    QString Words;
    // The escape \s counts as a blank like the typed ones, so the three blanks and the escape each
    // come down to one.
    ASSERT_TRUE(Rec(QStringLiteral("poco   a\\spoco")).IsNormalText(Words));
    EXPECT_EQ(Words, QStringLiteral("poco a poco"));

    TrecZvk4KeyAndMeters KM;
    ASSERT_TRUE(Rec(QStringLiteral("{1=G,6/8}")).IsKeyAndMeters(KM));
    EXPECT_EQ(KM.ToABCString(false), QStringLiteral("1=G,6/8"));
    TrecZvk4KeySignature Key;
    EXPECT_FALSE(Rec(QStringLiteral("{6/8}")).IsKeyChange(Key));
    ASSERT_TRUE(Rec(QStringLiteral("{1=bE}")).IsKeyChange(Key));
    EXPECT_EQ(Key.ToABCString(false), QStringLiteral("1=bE"));

    float Tempo = 0.0f;
    TZvk4TempoIsType Type = tit4th;
    // An eighth lasts half a quarter, so 120 eighths a minute are 120 / 2 = 60 quarters. The type
    // still tells which beat was written.
    ASSERT_TRUE(Rec(QStringLiteral("{J_=120}")).IsTempo(Tempo, Type));
    EXPECT_FLOAT_EQ(Tempo, 60.0f); // quarter notes per minute
    EXPECT_EQ(Type, tit8th);

    TrecComplexPlay Play;
    ASSERT_TRUE(Rec(QStringLiteral("{cpo:PT=96,60,4}")).IsComplexPlay(Play));
    EXPECT_TRUE(Play.IsValidAndIsTempo());
    EXPECT_FLOAT_EQ(Play.Tempo.TempoStart, 96.0f);
    EXPECT_FLOAT_EQ(Play.Tempo.TempoEnd, 60.0f);

    QStringList Lines;
    ASSERT_TRUE(Rec(QStringLiteral("{sct:20,上;下}")).IsScatterText(Length, Lines));
    EXPECT_FLOAT_EQ(Length, 20.0f);
    EXPECT_EQ(Lines, QStringList({QStringLiteral("上"), QStringLiteral("下")}));

    TrecCustomTaoDiData TaoDi;
    ASSERT_TRUE(Rec(QStringLiteral("{ctd:T12,A123B45}")).IsTaoDi_Custom(TaoDi));
    // Digits count from 1 and holes from 0, and B starts six holes after A: A123 gives 0, 1, 2,
    // and B45 gives 6 + 3 = 9 and 6 + 4 = 10.
    EXPECT_EQ(TaoDi.Holes, QList<std::uint8_t>({0, 1, 2, 9, 10}));

    // A part name: the font usage decides, line breaks become "\n".
    TrecZvk4SymbolAttachText Part = Rec(QStringLiteral("Flute\r\nOboe"));
    QString Name;
    EXPECT_FALSE(Part.IsPartName(Name));
    Part.FontUsage = fuPartName;
    ASSERT_TRUE(Part.IsPartName(Name));
    // The two characters of the line break turn into a backslash and the letter n, not into a
    // newline.
    EXPECT_EQ(Name, QStringLiteral("Flute\\nOboe"));

    // Annotations: not dashed, a stroke wider than 0 (rectangles with corner type 1).
    TGPSizeF Size;
    EXPECT_TRUE(Rec(QStringLiteral("{rct:12.0,6.0,False,False,1,0.30}")).IsAnnotation_Rectangle(Size));
    EXPECT_FLOAT_EQ(Size.Width, 12.0f);
    EXPECT_FALSE(Rec(QStringLiteral("{rct:12.0,6.0,False,False,0,0.30}")).IsAnnotation_Rectangle(Size));
    // Size still held 12 by 6 from the call before, so the 0 shows that a refusal resets it.
    EXPECT_FLOAT_EQ(Size.Width, 0.0f);
    EXPECT_FALSE(Rec(QStringLiteral("{rct:12.0,6.0,True,False,1,0.30}")).IsAnnotation_Rectangle(Size));
    EXPECT_TRUE(Rec(QStringLiteral("{els:10.0,6.0,False,False,0.30}")).IsAnnotation_Ellispe(Size));
    // Zero fails here although StrokeRules expects such an ellipse to be stroked with the default
    // width: the annotation query goes by the number in the text.
    EXPECT_FALSE(Rec(QStringLiteral("{els:10.0,6.0,False,False,0.00}")).IsAnnotation_Ellispe(Size));

    int Unicode = 7;
    EXPECT_FALSE(Rec(QStringLiteral("{ctd:T12,A1}")).IsTaoDi_Auto(Unicode));
    EXPECT_EQ(Unicode, 0);
}

TEST_F(AttachTextSymbolTest, StrokeRules)
{
    struct TCase
    {
        const char* Text;
        bool bStroke;
        float Width; // 0: a tenth of a digit width
        bool bDashed;
    };
    const float Tenth = GetDigitWidth_Tenth();
    // The third and fourth fields of rct are dashed and filled. A filled shape is no stroke, yet
    // its width is still reported: 0.40 comes out as 0.4. A 0.00 in the text asks for the default
    // width, which the table marks with 0.
    const TCase Cases[] = {
        {"{rct:12.0,6.0,False,False,0,0.00}", true, 0.0f, false},
        {"{rct:12.0,6.0,True,False,0,0.40}", true, 0.4f, true},
        {"{rct:12.0,6.0,False,True,0,0.40}", false, 0.4f, false},
        {"{els:10.0,6.0,False,False,0.00}", true, 0.0f, false},
        {"{lac:0,0,5,5,10,0,False,False,False,True,True,False}", true, 0.0f, true},
        {"{lac:0,0,5,5,10,0,False,True,True,False,False,False}", false, 0.0f, false},
        {"{hpf:2/4,0,4.5,0.65,True,4,4,8}", true, 0.0f, false},
        {"rit.", false, 0.0f, false},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Text);
        // Width starts at -1 and bDashed at true, so "rit." shows that a text which is no stroke
        // still gets the default width and no dashes.
        float Width = -1.0f;
        bool bDashed = true;
        EXPECT_EQ(Rec(QString::fromUtf8(c.Text)).IsStroke(Width, bDashed), c.bStroke);
        EXPECT_FLOAT_EQ(Width, c.Width > 0.0f ? c.Width : Tenth);
        EXPECT_EQ(bDashed, c.bDashed);
    }
    float Width = 0.0f;
    bool bDashed = false;
    ASSERT_TRUE(Rec(QStringLiteral("{xlx:10,60,12,True,False,0,60,5,64}")).IsStroke(Width, bDashed));
    // Melody lines have a thicker default: one and a half tenths of a digit width.
    EXPECT_FLOAT_EQ(Width, 1.5f * Tenth);
}

TEST_F(AttachTextSymbolTest, RectangleIsStrokedUnlessFilled)
{
    bool bKey = false;
    const TZvk4SymbolPathItems Open = Rec(QStringLiteral("{rct:12.0,6.0,False,False,0,0.00}")).GetPathes(bKey);
    ASSERT_EQ(Open.size(), 1u);
    EXPECT_TRUE(Open[0].IsStroke());
    EXPECT_FALSE(Open[0].IsDashed());
    EXPECT_FLOAT_EQ(Open[0].PenWidth, GetDigitWidth_Tenth());
    const TZvk4SymbolPathItems Dashed = Rec(QStringLiteral("{rct:12.0,6.0,True,False,0,0.50}")).GetPathes(bKey);
    ASSERT_EQ(Dashed.size(), 1u);
    EXPECT_TRUE(Dashed[0].IsDashed());
    EXPECT_FLOAT_EQ(Dashed[0].PenWidth, 0.5f);
    const TZvk4SymbolPathItems Filled = Rec(QStringLiteral("{rct:12.0,6.0,False,True,0,0.00}")).GetPathes(bKey);
    ASSERT_EQ(Filled.size(), 1u);
    EXPECT_FALSE(Filled[0].IsStroke());
    EXPECT_FALSE(bKey);
    // Only the flag is wanted here. A key as one element among several is enough to raise it,
    // while the rectangles left it false.
    Rec(QStringLiteral("{1=G} {J=96}")).GetPathes(bKey);
    EXPECT_TRUE(bKey);
}

TEST_F(AttachTextSymbolTest, OverlayColour)
{
    TrecZvk4SymbolAttachText Half = Rec(QStringLiteral("{ovl:20.0,8.0,False}"));
    Half.bAutoColor = false;
    Half.Color = 0xFF2050A0u;
    // The colour bytes 2050A0 stay and only the alpha byte changes, from FF to 60, which is 96 of
    // 255, so the overlay covers what lies below by a little over a third.
    EXPECT_EQ(Half.GetColor(), 0x602050A0u);
    TrecZvk4SymbolAttachText Full = Rec(QStringLiteral("{ovl:20.0,8.0,True}"));
    Full.bAutoColor = false;
    Full.Color = 0xFF2050A0u;
    // With True in the last field the record's colour is dropped altogether for opaque white.
    EXPECT_EQ(Full.GetColor(), 0xFFFFFFFFu);
    // Other texts keep their colour; auto colour takes the page's.
    TrecZvk4SymbolAttachText Words = Rec(QStringLiteral("rit."));
    Words.bAutoColor = false;
    Words.Color = 0xFF2050A0u;
    EXPECT_EQ(Words.GetColor(), 0xFF2050A0u);
    Words.bAutoColor = true;
    EXPECT_EQ(Words.GetColor(), ApplicationOptions_Current().Page.Color.NonHighlightedMode_GetColor_ForeGnd());
    // The symbol draws in it.
    TZvk4SymbolAttachText Symbol(Half);
    EXPECT_EQ(Symbol.Color(), 0x602050A0u);
}

TEST_F(AttachTextSymbolTest, TextIsCentredOnItsPlaceAndTransformed)
{
    TrecZvk4SymbolAttachText R = Rec(QStringLiteral("Allegro"));
    R.FontUsage = fuDefault;
    const TGPRectF B = R.GetBounds();
    // An empty box at 0, 0 would pass the centring checks below, so the width is checked first.
    ASSERT_GT(B.Width, 1.0f);
    EXPECT_NEAR(B.X + B.Width / 2.0f, 0.0f, 0.01f);
    EXPECT_NEAR(B.Y + B.Height / 2.0f, 0.0f, 0.01f);
    TZvk4SymbolAttachText Symbol(R);
    const TGPRectF Ink = DrawAlone(Symbol, TGPPointF(40.0f, 30.0f));
    EXPECT_NEAR(Ink.X + Ink.Width / 2.0f, 40.0f, 0.5f);
    EXPECT_NEAR(Ink.Y + Ink.Height / 2.0f, 30.0f, 1.0f);

    // Scaled twice and turned a quarter: the box swaps its sides about the place.
    R.Transform.Initialize(2.0f, 2.0f, false, false, rtAny, 90.0f);
    const TGPRectF T = R.GetBounds();
    EXPECT_NEAR(T.Width, 2.0f * B.Height, 0.05f);
    EXPECT_NEAR(T.Height, 2.0f * B.Width, 0.05f);
    EXPECT_NEAR(T.X + T.Width / 2.0f, 0.0f, 0.05f);

    // A text that does not read measures zero and draws nothing.
    EXPECT_TRUE(Symbol_RectIsEmptyArea(Rec(QString()).GetBounds()));
    EXPECT_TRUE(TrecZvk4SymbolAttachText::PathIsEmpty(QString()));
    EXPECT_FALSE(TrecZvk4SymbolAttachText::PathIsEmpty(QStringLiteral("Allegro")));
}

TEST_F(AttachTextSymbolTest, SymbolsOfOneTextShareTheirFigure)
{
    TrecZvk4SymbolAttachText R = Rec(QStringLiteral("{bny:12,1,0.00} rit."));
    R.FontUsage = fuDefault;
    TZvk4SymbolAttachText A(R), B(R);
    A.Update(true);
    B.Update(true);
    // The bar number and the words are laid out as one figure, hence one element for the whole
    // text.
    ASSERT_EQ(A.ElementsCount(), 1);
    ASSERT_EQ(B.ElementsCount(), 1);
    const PGPGraphicsPath PathA = A.ReadElement(0)->GetPath();
    // Compares which path object it is and not its outline; D below has the same ink box and must
    // still differ.
    EXPECT_EQ(PathA, B.ReadElement(0)->GetPath());
    // Its ink box and bounds are those of the figure laid out alone.
    EXPECT_EQ(A.BlackBox(), PathA->GetBounds());
    EXPECT_EQ(A.Bounds(), R.GetBounds());
    // A turned or a stroked text has a figure of its own.
    TrecZvk4SymbolAttachText Turned = R;
    Turned.Transform.FromRotateAngle(30.0f);
    TZvk4SymbolAttachText C(Turned);
    C.Update(true);
    ASSERT_EQ(C.ElementsCount(), 1);
    EXPECT_NE(C.ReadElement(0)->GetPath(), PathA);
    // The box around a turned box is w cos 30 + h sin 30 wide; 0.5236 is 30 degrees in radians and
    // 0.5 its sine. For 40 by 10 that is 34.64 + 5 = 39.64.
    EXPECT_NEAR(C.Bounds().Width, R.GetBounds().Width * std::cos(0.5236f) + R.GetBounds().Height * 0.5f, 0.05f);
    // Without text caching every symbol builds its own.
    References_Current().HashCacheOptions.bEnableText = false;
    TZvk4SymbolAttachText D(R);
    D.Update(true);
    ASSERT_EQ(D.ElementsCount(), 1);
    EXPECT_NE(D.ReadElement(0)->GetPath(), PathA);
    EXPECT_EQ(D.BlackBox(), A.BlackBox());
}

TEST_F(AttachTextSymbolTest, HiddenTextHasAllItsElementsHidden)
{
    TrecZvk4SymbolAttachText R = Rec(QStringLiteral("rit."));
    R.FontUsage = fuDefault;
    R.bHide = true;
    TZvk4SymbolAttachText Hidden(R);
    Hidden.Update(true);
    EXPECT_TRUE(Hidden.Hided());
    // Hiding one kind of element is not enough; the level has to equal the one with all of them
    // set.
    EXPECT_EQ(Hidden.HideLevel().ToInteger(), TrecSymbolHideLevel::CreateAll().ToInteger());
    R.bHide = false;
    TZvk4SymbolAttachText Shown(R);
    Shown.Update(true);
    EXPECT_FALSE(Shown.Hided());
    // Shows that the same text does give elements when it is not hidden, so the hidden case is not
    // just an empty figure.
    EXPECT_GT(Shown.ElementsCount(), 0);
}

TEST_F(AttachTextSymbolTest, SymbolAnswersLineDirectionFromItsBounds)
{
    TrecZvk4SymbolAttachText R = Rec(QStringLiteral("{slv:12.0}"));
    TZvk4SymbolAttachText Line(R);
    bool bVert = false;
    float Length = 0.0f;
    ASSERT_TRUE(Line.IsSolidLine(bVert, Length));
    EXPECT_FLOAT_EQ(Length, 12.0f);
    // The direction is the bounds', whatever the text says and also when the text is of
    // another kind: a word turned a quarter stands upright.
    TrecZvk4SymbolAttachText Words = Rec(QStringLiteral("Allegro"));
    Words.FontUsage = fuDefault;
    TZvk4SymbolAttachText Flat(Words);
    int Type = 0;
    // The answer is no, yet bVert is still written: the word is wider than high, so false.
    EXPECT_FALSE(Flat.IsWaveLine(bVert, Length, Type));
    EXPECT_FALSE(bVert);
    // The turn changes the bounds but not the text, which is why the direction alone flips.
    Words.Transform.FromRotateAngle(90.0f);
    TZvk4SymbolAttachText Turned(Words);
    EXPECT_FALSE(Turned.IsWaveLine(bVert, Length, Type));
    EXPECT_TRUE(bVert);
    TZvk4GeneralLineType LineType = gltSolidLine;
    QString Label;
    TZvk4FangZiTextPos Pos = fztpStart;
    bool bDown = false;
    EXPECT_FALSE(Turned.IsGeneralLine(LineType, bVert, Length, Label, Pos, bDown));
    EXPECT_TRUE(bVert);
}

TEST_F(AttachTextSymbolTest, Initialisers)
{
    TrecZvk4SymbolAttachText R;
    TZvk4AttachmentsOcupyTypes Up;
    Up.Include(atotUp);
    R.InitializeToBarNumber_FromBarNumber(5, 1, Up);
    // The number is filled up to two digits: 5 becomes 05, while 123 stays as it is. The second
    // argument goes into the field after it.
    EXPECT_EQ(R.Text_ABC, QStringLiteral("{bny:05,1,0.00}"));
    EXPECT_EQ(R.Ocupy, Up);
    R.InitializeToBarNumber_FromBarNumber(123, 0, Up);
    EXPECT_EQ(R.Text_ABC, QStringLiteral("{bny:123,0,0.00}"));

    TrecZvk4Pitch Five;
    Five.SetToDefault();
    Five.Digit = Digit5;
    R.InitializeToRightGrace({Five}, TZvk4AttachmentsOcupyTypes());
    bool bRight = false, b8th = true;
    QList<TrecZvk4Pitch> Pitches;
    ASSERT_TRUE(R.IsGrace(bRight, b8th, Pitches));
    EXPECT_TRUE(bRight);
    EXPECT_FALSE(b8th);
    ASSERT_EQ(Pitches.size(), 1);

    R.InitializeToNormalText(QStringLiteral("poco a poco"), fuAttachText2, Up);
    EXPECT_EQ(R.FontUsage, fuAttachText2);
    EXPECT_EQ(R.Text_ABC, QStringLiteral("poco a poco"));
    EXPECT_TRUE(R.Transform.IsDefault());
    // Stricter than IsNormalText, which takes words with blanks between them.
    EXPECT_TRUE(R.IsNormalTextOnly() == false); // blanks are white space
    R.InitializeToNormalText(QStringLiteral("rit."), fuAttachText2, Up);
    EXPECT_TRUE(R.IsNormalTextOnly());

    // Texts are cut at 5,000 characters.
    R.SetABCText(QString(6000, QLatin1Char('x')));
    EXPECT_EQ(R.Text_ABC.size(), 5000);
}

TEST_F(AttachTextSymbolTest, CommandWriters)
{
    TrecZvk4SymbolAttachText R;
    R.SetABCTextToArc(20.0f, 1);
    EXPECT_EQ(R.Text_ABC, QStringLiteral("{arc:20.0,1}"));
    // The direction is part of the command's name and not a field: true gives glv here and wlv
    // below, false gives slh.
    R.SetABCTextToGeneralLine(gltDashedLine, true, 30.0f, QStringLiteral("cresc."), fztpEnd, true);
    EXPECT_EQ(R.Text_ABC, QStringLiteral("{glv:%1,30.0,cresc.,%2,True}").arg(int(gltDashedLine)).arg(int(fztpEnd)));
    R.SetABCTextToInsideMeasure(0, 25.0f, QStringLiteral("8"));
    EXPECT_EQ(R.Text_ABC, QStringLiteral("{ims:0,25.0,8}"));
    int Count = 0;
    // Type 0 with a number as its text reads as a long rest with that count, here 8.
    EXPECT_TRUE(R.IsLongRest(Count));
    EXPECT_EQ(Count, 8);
    R.SetABCTextToRectangle(TGPSizeF(12.0f, 6.0f), false, true, 2, 0.3f);
    EXPECT_EQ(R.Text_ABC, QStringLiteral("{rct:12.0,6.0,False,True,2,0.30}"));
    R.SetABCTextToScatterText(20.0f, {QStringLiteral("上"), QStringLiteral("下")});
    // The lines share one field, joined by semicolons, because commas part the fields.
    EXPECT_EQ(R.Text_ABC, QStringLiteral("{sct:20.0,上;下}"));
    R.SetABCTextToSolidLine(false, 12.5f);
    EXPECT_EQ(R.Text_ABC, QStringLiteral("{slh:12.5}"));
    R.SetABCTextToWaveLine(true, 15.0f, 2);
    EXPECT_EQ(R.Text_ABC, QStringLiteral("{wlv:15.0,2}"));
    // Each writer's text reads back as its kind.
    bool bVert = false;
    float Length = 0.0f;
    int Type = 0;
    ASSERT_TRUE(R.IsWaveLine(bVert, Length, Type));
    EXPECT_TRUE(bVert);
    EXPECT_FLOAT_EQ(Length, 15.0f);
}

// A comma typed in a text stays in the item's field: it is written escaped outside braces, and
// the plain-text element decodes it.
TEST_F(AttachTextSymbolTest, CommaOfARealTextIsEscaped)
{
    struct TCase
    {
        const char* Real;
        const char* Stored;
    };
    // Commas inside braces part the fields of a command and must stay: of the three in
    // "a,b{cnn:C,7}c," only the first and the last are escaped. In "}a,b" the stray closing brace
    // must not count as a depth of -1, or the comma after it would no longer be seen as outside
    // braces.
    const TCase Cases[] = {
        {"Allegro, ma non troppo", "Allegro\\x002C ma non troppo"},
        {"a,b{cnn:C,7}c,", "a\\x002Cb{cnn:C,7}c\\x002C"},
        {"}a,b", "}a\\x002Cb"},
        {"no comma", "no comma"},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Real);
        TrecZvk4SymbolAttachText R;
        R.SetABCTextFromRealText(QString::fromUtf8(c.Real));
        EXPECT_EQ(R.Text_ABC, QString::fromUtf8(c.Stored));
    }
    TrecZvk4SymbolAttachText R;
    R.SetABCTextFromRealText(QStringLiteral("Allegro, ma non troppo"));
    QString Words;
    ASSERT_TRUE(R.IsNormalText(Words));
    EXPECT_EQ(Words, QStringLiteral("Allegro, ma non troppo"));
}

TEST_F(AttachTextSymbolTest, ItemFormHasEightFields)
{
    TrecZvk4SymbolAttachText R = Rec(QStringLiteral("{cnn:C7}"));
    R.Color = 0xFF112233u;
    // Default values are written too, with {} for the transform and [] for the sides, so the count
    // of fields stays at eight. The extend record differs there: it drops the fields after its
    // list when they are default.
    EXPECT_EQ(R.ToABCText(), QStringLiteral("AttachText1, {cnn:C7}, {}, [], $FF112233, True, False, DrawOrderNormal"));
    R.FontUsage = fuPartName;
    R.Transform.Initialize_Scale(1.5f);
    R.Ocupy.Include(atotUp);
    R.Ocupy.Include(atotRight);
    R.bAutoColor = false;
    R.bHide = true;
    R.DrawOrder = jdoTop;
    // The comma inside {1.50, 1.50} belongs to the transform field, so this is still eight fields.
    // The last three are auto colour, hiding and drawing order.
    EXPECT_EQ(R.ToABCText(), QStringLiteral("PartName, {cnn:C7}, {1.50, 1.50}, [UR], $FF112233, False, True, DrawOrderTop"));
}

} // namespace
