// Sign-in: reading WWW-Authenticate challenges (well-formed and broken), the Authorization
// values against published and independently computed vectors, the retry rules of one cam, and
// the user part of an address.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "CamSignIn.h"
#include "CamUrl.h"
#include "HttpAuth.h"

namespace {

QByteArray Header(const QByteArray& challengeLines)
{
    return "HTTP/1.1 401 Unauthorized\r\nContent-Type: text/html\r\n" + challengeLines;
}

struct ChallengeCase {
    const char* what;
    QByteArray lines;      // the WWW-Authenticate lines, each with its CR LF
    QStringList expected;  // ChallengeName of each usable challenge, in order
};

void PrintTo(const ChallengeCase& c, std::ostream* os)
{
    *os << c.what;
}

class ChallengeParsing : public testing::TestWithParam<ChallengeCase> { };

TEST_P(ChallengeParsing, KeepsWhatCanBeAnswered)
{
    QStringList names;
    for (const AuthChallenge& challenge : ParseAuthChallenges(Header(GetParam().lines)))
        names << ChallengeName(challenge);
    EXPECT_EQ(names, GetParam().expected);
}

const QByteArray kLong(10 * 1024, 'x');

INSTANTIATE_TEST_SUITE_P(
    Challenges, ChallengeParsing,
    testing::Values(
        ChallengeCase{"basic", "WWW-Authenticate: Basic realm=\"cams\"\r\n", {"Basic"}},
        ChallengeCase{
            "digest without algorithm is MD5", "www-authenticate: Digest realm=\"r\", nonce=\"n\"\r\n", {"Digest MD5"}},
        ChallengeCase{"two lines",
                      "WWW-Authenticate: Digest realm=\"r\", nonce=\"n\", algorithm=SHA-256, qop=\"auth\"\r\n"
                      "WWW-Authenticate: Digest realm=\"r\", nonce=\"n\", algorithm=MD5, qop=\"auth\"\r\n",
                      {"Digest SHA-256", "Digest MD5"}},
        ChallengeCase{"three in one line",
                      "WWW-Authenticate: Newauth realm=\"apps\", type=1, title=\"Login, \\\"x\\\"\", "
                      "Basic realm=\"simple\", Digest nonce=abc, algorithm=md5-SESS\r\n",
                      {"Basic", "Digest MD5-sess"}},
        ChallengeCase{
            "token68 before a known scheme", "WWW-Authenticate: Negotiate a87421000==, Basic realm=x\r\n", {"Basic"}},
        ChallengeCase{"sess algorithm",
                      "WWW-Authenticate: Digest nonce=\"n\", algorithm=SHA-256-sess\r\n",
                      {"Digest SHA-256-sess"}},
        ChallengeCase{"unknown algorithm", "WWW-Authenticate: Digest nonce=\"n\", algorithm=SHA-512-256\r\n", {}},
        ChallengeCase{"missing nonce", "WWW-Authenticate: Digest realm=\"r\", qop=\"auth\"\r\n", {}},
        ChallengeCase{"only auth-int", "WWW-Authenticate: Digest nonce=\"n\", qop=\"auth-int\"\r\n", {}},
        ChallengeCase{"quote never closes",
                      "WWW-Authenticate: Digest realm=\"r, nonce=\"n\r\nWWW-Authenticate: Basic realm=\"b\"\r\n",
                      {"Basic"}},
        // Echoed back, a bare CR in a nonce would end the Authorization line early.
        ChallengeCase{"control character in a quoted value",
                      "WWW-Authenticate: Digest realm=\"r\", nonce=\"n\rx\"\r\n"
                      "WWW-Authenticate: Digest nonce=\"n\\\rx\"\r\nWWW-Authenticate: Basic realm=\"b\"\r\n",
                      {"Basic"}},
        ChallengeCase{"stray character", "WWW-Authenticate: Digest nonce=\"n\" ; x\r\n", {}},
        ChallengeCase{"10 KB of parameters",
                      "WWW-Authenticate: Digest realm=\"" + kLong + "\", nonce=\"" + kLong + "\", x" + kLong + "\r\n",
                      {"Digest MD5"}},
        ChallengeCase{"empty", "WWW-Authenticate: \r\nWWW-Authenticate: ,,\r\n", {}},
        ChallengeCase{"other schemes only", "WWW-Authenticate: Bearer realm=\"x\"\r\n", {}}));

TEST(ChallengeParsingDetails, ReadsEveryParameterAndPicksTheStrongest)
{
    const auto challenges = ParseAuthChallenges(Header("WWW-Authenticate: Basic realm=\"b\"\r\n"
                                                       "WWW-Authenticate: Digest realm=\"a \\\"q\\\"\", nonce=\"n1\", "
                                                       "opaque=\"op\", qop=\"auth-int, auth\", stale=TRUE\r\n"));
    ASSERT_EQ(challenges.size(), 2);
    const auto chosen = ChooseChallenge(challenges);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->scheme, AuthScheme::Digest);
    EXPECT_EQ(chosen->realm, "a \"q\"");
    EXPECT_EQ(chosen->nonce, "n1");
    EXPECT_TRUE(chosen->hasOpaque);
    EXPECT_EQ(chosen->opaque, "op");
    EXPECT_TRUE(chosen->qopAuth);
    EXPECT_TRUE(chosen->stale);
    EXPECT_FALSE(ChooseChallenge({}));
}

// RFC 7616's example (3.9.1) with the published responses, and the -sess and no-qop forms with
// responses computed apart from this program (Python's hashlib).
struct DigestCase {
    const char* what;
    DigestAlgorithm algorithm;
    bool qop;
    const char* response;
};

void PrintTo(const DigestCase& c, std::ostream* os)
{
    *os << c.what;
}

class DigestAnswer : public testing::TestWithParam<DigestCase> { };

TEST_P(DigestAnswer, MatchesTheVector)
{
    AuthChallenge challenge;
    challenge.scheme = AuthScheme::Digest;
    challenge.realm = "http-auth@example.org";
    challenge.nonce = "7ypf/xlj9XXwfDPEoM4URrv/xwf94BcCAzFZH4GiTo0v";
    challenge.opaque = "FQhe/qaU925kfnzjCev0ciny7QMkPqMAFRtzCUYo5tdS";
    challenge.hasOpaque = true;
    challenge.algorithm = GetParam().algorithm;
    challenge.qopAuth = GetParam().qop;
    DigestRequest request;
    request.uri = "/dir/index.html";
    request.nonceCount = 1;
    request.cnonce = "f2/wE4q74E6zIJEtWaHKaf5wv/H5QzzpXusqGemxURZJ";
    const QByteArray value =
        AuthorizationValue(challenge, QStringLiteral("Mufasa"), QStringLiteral("Circle of Life"), request);
    EXPECT_TRUE(value.startsWith("Digest username=\"Mufasa\", realm=\"http-auth@example.org\", nonce=\"7ypf/"));
    EXPECT_TRUE(value.contains(", uri=\"/dir/index.html\", ")) << value.toStdString();
    EXPECT_TRUE(value.contains(QByteArray(", response=\"") + GetParam().response + '"')) << value.toStdString();
    EXPECT_TRUE(value.endsWith(", opaque=\"FQhe/qaU925kfnzjCev0ciny7QMkPqMAFRtzCUYo5tdS\""));
    EXPECT_EQ(value.contains(", qop=auth, nc=00000001, cnonce=\"f2/wE4q74E6zIJEtWaHKaf5wv/H5QzzpXusqGemxURZJ\""),
              GetParam().qop);
}

INSTANTIATE_TEST_SUITE_P(
    Rfc7616, DigestAnswer,
    testing::Values(DigestCase{"MD5", DigestAlgorithm::MD5, true, "8ca523f5e9506fed4657c9700eebdbec"},
                    DigestCase{"SHA-256", DigestAlgorithm::SHA256, true,
                               "753927fa0e85d155564e2e272a28d1802ca10daf4496794697cf8db5856cb6c1"},
                    DigestCase{"MD5-sess", DigestAlgorithm::MD5Sess, true, "e783283f46242139c486a698fec7211d"},
                    DigestCase{"SHA-256-sess", DigestAlgorithm::SHA256Sess, true,
                               "2fd51b3a77ad75bad6afad6003e818d767133c46d9e2749e7f5232ae1ea3efd7"},
                    DigestCase{"MD5 without qop", DigestAlgorithm::MD5, false, "7b2cc3b30e75b4777ea31027084363fd"},
                    DigestCase{"SHA-256 without qop", DigestAlgorithm::SHA256, false,
                               "a1306b0595a6c7fe96c448631fb5cfbd5107bd1fe1da729d978dd7446b812363"}));

TEST(AuthorizationValues, BasicAndQuoting)
{
    AuthChallenge basic;
    EXPECT_EQ(AuthorizationValue(basic, QStringLiteral("Aladdin"), QStringLiteral("open sesame"), {}),
              "Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==");
    AuthChallenge digest;
    digest.scheme = AuthScheme::Digest;
    digest.nonce = "n";
    const QByteArray value = AuthorizationValue(digest, QStringLiteral("a\"b\\c"), QStringLiteral("p"), {});
    EXPECT_TRUE(value.startsWith("Digest username=\"a\\\"b\\\\c\", ")) << value.toStdString();
    EXPECT_NE(MakeCnonce(), MakeCnonce());
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(QString::fromLatin1(MakeCnonce())).hasMatch());
}

const QByteArray kDigest = Header("WWW-Authenticate: Digest realm=\"r\", nonce=\"n1\", qop=\"auth\"\r\n");
const QByteArray kStale = Header("WWW-Authenticate: Digest realm=\"r\", nonce=\"n2\", qop=\"auth\", stale=true\r\n");
const QByteArray kNoChallenge = Header("");

QByteArray NonceCount(const QByteArray& value)
{
    const qsizetype at = value.indexOf("nc=");
    return at < 0 ? QByteArray() : value.sliced(at + 3, 8);
}

TEST(CamSignInRules, FirstWithoutThenOnceWithThenRefused)
{
    CamSignIn signIn;
    const auto ask = [&signIn] { return signIn.authorization(QStringLiteral("u"), QStringLiteral("p"), "/cam.jpg"); };
    signIn.startFetch(QStringLiteral("http://u:p@cam/cam.jpg"));
    EXPECT_TRUE(ask().isEmpty());  // the first request of a cam goes without credentials
    EXPECT_EQ(signIn.answer401(kNoChallenge), CamSignIn::Verdict::Handle);
    EXPECT_EQ(signIn.answer401(kDigest), CamSignIn::Verdict::Retry);
    EXPECT_EQ(NonceCount(ask()), "00000001");
    EXPECT_EQ(signIn.answer401(kDigest), CamSignIn::Verdict::Refused);

    // Refused: the next fetch starts over without credentials.
    signIn.startFetch(QStringLiteral("http://u:p@cam/cam.jpg"));
    EXPECT_TRUE(ask().isEmpty());
    EXPECT_EQ(signIn.answer401(kDigest), CamSignIn::Verdict::Retry);
    EXPECT_EQ(NonceCount(ask()), "00000001");
}

TEST(CamSignInRules, RemembersTheChallengeAndStartsOverOnce)
{
    CamSignIn signIn;
    const auto ask = [&signIn] { return signIn.authorization(QStringLiteral("u"), QStringLiteral("p"), "/cam.jpg"); };
    const QString address = QStringLiteral("http://u:p@cam/cam.jpg");
    signIn.startFetch(address);
    ask();
    ASSERT_EQ(signIn.answer401(kDigest), CamSignIn::Verdict::Retry);
    ask();
    // Later fetches sign in at once, counting on.
    signIn.startFetch(address);
    EXPECT_EQ(NonceCount(ask()), "00000002");
    signIn.startFetch(address);
    EXPECT_EQ(NonceCount(ask()), "00000003");
    // The server forgot the nonce: start over once, then a second refusal counts.
    EXPECT_EQ(signIn.answer401(kDigest), CamSignIn::Verdict::Retry);
    EXPECT_EQ(NonceCount(ask()), "00000001");
    EXPECT_EQ(signIn.answer401(kDigest), CamSignIn::Verdict::Refused);

    // Another address forgets the challenge.
    signIn.startFetch(address);
    ask();
    signIn.answer401(kDigest);
    signIn.startFetch(QStringLiteral("http://u:other@cam/cam.jpg"));
    EXPECT_TRUE(ask().isEmpty());
}

TEST(CamSignInRules, StaleNoncesAreAnsweredButNotForEver)
{
    CamSignIn signIn;
    const auto ask = [&signIn] { return signIn.authorization(QStringLiteral("u"), QStringLiteral("p"), "/cam.jpg"); };
    signIn.startFetch(QStringLiteral("http://u:p@cam/cam.jpg"));
    ask();
    ASSERT_EQ(signIn.answer401(kDigest), CamSignIn::Verdict::Retry);
    ask();
    EXPECT_EQ(signIn.answer401(kStale), CamSignIn::Verdict::Retry);
    EXPECT_TRUE(ask().contains("nonce=\"n2\""));
    EXPECT_EQ(signIn.answer401(kStale), CamSignIn::Verdict::Retry);
    ask();
    EXPECT_EQ(signIn.answer401(kStale), CamSignIn::Verdict::Refused);  // a server that is always stale
}

TEST(CamUrlUserPart, IsTakenOutOfTheHostAndDecoded)
{
    const auto parts = SplitCamUrl(QStringLiteral("http://Cam%20User:p%40ss:w%C3%B6rd@CamHost:8080/Cam.jpg"));
    ASSERT_TRUE(parts);
    EXPECT_TRUE(parts->signIn);
    EXPECT_EQ(parts->user, QStringLiteral("Cam User"));
    EXPECT_EQ(parts->password, QStringLiteral("p@ss:w\u00f6rd"));
    EXPECT_EQ(parts->host, QStringLiteral("camhost"));
    EXPECT_EQ(parts->hostHeader, QStringLiteral("camhost:8080"));
    EXPECT_EQ(parts->port, 8080);
    EXPECT_EQ(parts->path, QStringLiteral("/Cam.jpg"));

    const auto https = SplitCamUrl(QStringLiteral("https://viewer@cam.example/now.jpg"));
    ASSERT_TRUE(https);
    EXPECT_EQ(https->user, QStringLiteral("viewer"));
    EXPECT_TRUE(https->password.isEmpty());
    EXPECT_EQ(https->hostHeader, QStringLiteral("cam.example"));

    EXPECT_FALSE(SplitCamUrl(QStringLiteral("http://camhost/now.jpg"))->signIn);
    // A decoded line break would split the Authorization line.
    EXPECT_FALSE(SplitCamUrl(QStringLiteral("http://u:p%0D%0AX-Evil:%201@camhost/now.jpg")));
    EXPECT_FALSE(SplitCamUrl(QStringLiteral("http://u:p@/now.jpg")));

    EXPECT_EQ(BuildCamRequest(QStringLiteral("/a b.jpg"), QStringLiteral("camhost"), "Basic dTpw"),
              "GET /a%20b.jpg HTTP/1.1\r\nHost: camhost\r\nConnection: close\r\nAccept: */*\r\n"
              "Authorization: Basic dTpw\r\n\r\n");
    EXPECT_EQ(MaskAddressPassword(QStringLiteral("http://Cam%20User:p%40ss@CamHost/Cam.jpg")),
              QStringLiteral("http://Cam%20User:***@CamHost/Cam.jpg"));
}

}  // namespace
