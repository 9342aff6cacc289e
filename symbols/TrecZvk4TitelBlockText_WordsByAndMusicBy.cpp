/*
 * Fills a title block text in one of four forms: a plain text, or two, three or four credits with
 * an ID text for each. Each initializer first resets the whole object, then sets aType and the
 * fields belonging to that form, so nothing of an earlier form stays behind. The texts pass
 * through Cut, so none is stored longer than cMaxTextLength.
 */
#include "symbols/TrecZvk4TitelBlockText_WordsByAndMusicBy.h"

namespace
{

QString Cut(const QString& AText)
{
    // left() returns the whole text when it is shorter than the limit; the length counts QChar
    // units, not bytes.
    return AText.left(TrecZvk4TitelBlockText_WordsByAndMusicBy::cMaxTextLength);
}

} // namespace

// AText must not refer to a field of this same object, since the reset runs before it is read. The
// same holds for the other initializers.
void TrecZvk4TitelBlockText_WordsByAndMusicBy::Initialize_NormalText(const QString& AText)
{
    *this = TrecZvk4TitelBlockText_WordsByAndMusicBy();
    aType = tbtitNormalText;
    NormalText_Text = Cut(AText);
}

// The arguments are all strings, credits first and then their IDs in the same order, so a swapped
// pair still compiles.
void TrecZvk4TitelBlockText_WordsByAndMusicBy::Initialize_Two_Two(const QString& AWordsBy, const QString& AMusicBy,
                                                                  const QString& AID_WordsBy,
                                                                  const QString& AID_MusicBy)
{
    *this = TrecZvk4TitelBlockText_WordsByAndMusicBy();
    aType = tbtitTwo_Two;
    Two_Two_WordsBy = Cut(AWordsBy);
    Two_Two_MusicBy = Cut(AMusicBy);
    Two_Two_ID_WordsBy = Cut(AID_WordsBy);
    Two_Two_ID_MusicBy = Cut(AID_MusicBy);
}

void TrecZvk4TitelBlockText_WordsByAndMusicBy::Initialize_Three_Three(const QString& AWordsBy,
                                                                      const QString& AMusicBy, const QString& ASingBy,
                                                                      const QString& AID_WordsBy,
                                                                      const QString& AID_MusicBy,
                                                                      const QString& AID_SingBy)
{
    *this = TrecZvk4TitelBlockText_WordsByAndMusicBy();
    aType = tbtitThree_Three;
    Three_Three_WordsBy = Cut(AWordsBy);
    Three_Three_MusicBy = Cut(AMusicBy);
    Three_Three_SingBy = Cut(ASingBy);
    Three_Three_ID_WordsBy = Cut(AID_WordsBy);
    Three_Three_ID_MusicBy = Cut(AID_MusicBy);
    Three_Three_ID_SingBy = Cut(AID_SingBy);
}

void TrecZvk4TitelBlockText_WordsByAndMusicBy::Initialize_Four_Four(const QString& AWordsBy, const QString& AMusicBy,
                                                                    const QString& ASingBy, const QString& AScoreBy,
                                                                    const QString& AID_WordsBy,
                                                                    const QString& AID_MusicBy,
                                                                    const QString& AID_SingBy,
                                                                    const QString& AID_ScoreBy)
{
    *this = TrecZvk4TitelBlockText_WordsByAndMusicBy();
    // Only the Four_Four fields are filled; the groups of the other forms keep their defaults.
    aType = tbtitFour_Four;
    Four_Four_WordsBy = Cut(AWordsBy);
    Four_Four_MusicBy = Cut(AMusicBy);
    Four_Four_SingBy = Cut(ASingBy);
    Four_Four_ScoreBy = Cut(AScoreBy);
    Four_Four_ID_WordsBy = Cut(AID_WordsBy);
    Four_Four_ID_MusicBy = Cut(AID_MusicBy);
    Four_Four_ID_SingBy = Cut(AID_SingBy);
    Four_Four_ID_ScoreBy = Cut(AID_ScoreBy);
}
