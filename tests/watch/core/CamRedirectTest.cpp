// Where a redirect leads, and why one is not followed.
#include <gtest/gtest.h>

#include "CamHealth.h"
#include "CamRedirect.h"

namespace {

CamUrlParts Parts(const QString& address)
{
    const auto parts = SplitCamUrl(address);
    EXPECT_TRUE(parts) << address.toStdString();
    return parts.value_or(CamUrlParts());
}

QByteArray Answer(int status, const QByteArray& location)
{
    return "HTTP/1.1 " + QByteArray::number(status) + " Moved\r\nContent-Type: text/html\r\nLocation: " + location;
}

// Where one redirect from `from` leads: its target, or empty when it is not followed.
QString Target(const QString& from, const QByteArray& location, RedirectVerdict expected = RedirectVerdict::Follow)
{
    RedirectChain chain;
    chain.start(Parts(from));
    const RedirectHop hop = chain.next(Answer(302, location), Parts(from));
    EXPECT_EQ(hop.verdict, expected) << location.toStdString();
    return hop.verdict == RedirectVerdict::Follow ? AbsoluteAddress(hop.next) : QString();
}

TEST(CamRedirect, TheLocationIsResolvedAgainstTheAddressAsked)
{
    const QString from = QStringLiteral("http://cam.example/live/now.jpg?size=2");
    EXPECT_EQ(Target(from, "/day/1.jpg"), QStringLiteral("http://cam.example/day/1.jpg"));
    EXPECT_EQ(Target(from, "1.jpg"), QStringLiteral("http://cam.example/live/1.jpg"));
    EXPECT_EQ(Target(from, "../a b.jpg"), QStringLiteral("http://cam.example/a%20b.jpg"));
    EXPECT_EQ(Target(from, "?size=3"), QStringLiteral("http://cam.example/live/now.jpg?size=3"));
    EXPECT_EQ(Target(from, "//other.example:8080/x.jpg#top"), QStringLiteral("http://other.example:8080/x.jpg"));
    EXPECT_EQ(Target(from, "HTTPS://Other.Example"), QStringLiteral("https://other.example/"));
    // A user part in a Location is never taken: a server does not choose the credentials sent.
    EXPECT_EQ(Target(from, "http://eve:pw@cam.example:80/y.jpg"), QStringLiteral("http://cam.example/y.jpg"));
    EXPECT_EQ(Target(QStringLiteral("http://[::1]:8080/a/b.jpg"), "c.jpg"),
              QStringLiteral("http://[::1]:8080/a/c.jpg"));

    RedirectChain chain;
    chain.start(Parts(from));
    const RedirectHop hop = chain.next(Answer(301, "https://cam.example:8443/z.jpg"), Parts(from));
    ASSERT_EQ(hop.verdict, RedirectVerdict::Follow);
    EXPECT_EQ(hop.next.host, QStringLiteral("cam.example"));
    EXPECT_EQ(hop.next.hostHeader, QStringLiteral("cam.example:8443"));
    EXPECT_EQ(hop.next.port, 8443);
    EXPECT_TRUE(hop.next.tls);
    EXPECT_EQ(hop.next.path, QStringLiteral("/z.jpg"));
    EXPECT_EQ(chain.hops(), QStringList{QStringLiteral("HTTP 301 to https://cam.example:8443/z.jpg")});
}

TEST(CamRedirect, OnlyTheFiveRedirectStatusesWithALocationAreFollowed)
{
    const CamUrlParts from = Parts(QStringLiteral("http://cam.example/a.jpg"));
    for (const int status : {301, 302, 303, 307, 308}) {
        RedirectChain chain;
        chain.start(from);
        EXPECT_EQ(chain.next(Answer(status, "/b.jpg"), from).verdict, RedirectVerdict::Follow) << status;
    }
    for (const int status : {200, 300, 304, 305, 404}) {
        RedirectChain chain;
        chain.start(from);
        EXPECT_EQ(chain.next(Answer(status, "/b.jpg"), from).verdict, RedirectVerdict::NotARedirect) << status;
    }
    RedirectChain chain;
    chain.start(from);
    EXPECT_EQ(chain.next("HTTP/1.1 302 Found\r\nLocation:  \t", from).verdict, RedirectVerdict::NotARedirect);
    EXPECT_TRUE(chain.hops().isEmpty());
}

TEST(CamRedirect, RefusedRedirectsSayWhy)
{
    const QString from = QStringLiteral("http://cam.example/a.jpg");
    Target(from, "/b\x01.jpg", RedirectVerdict::ControlCharacters);
    Target(from, "/b\t.jpg", RedirectVerdict::ControlCharacters);
    Target(from, "/b\x7f.jpg", RedirectVerdict::ControlCharacters);
    EXPECT_EQ(Target(from, "/b.jpg \t"), QStringLiteral("http://cam.example/b.jpg"));  // blanks around are no part
    Target(from, "ftp://cam.example/b.jpg", RedirectVerdict::Unusable);
    Target(from, "mailto:cam@example.org", RedirectVerdict::Unusable);
    Target(from, "http://cam.example:99999/b.jpg", RedirectVerdict::Unusable);
    Target(from, "http:///b.jpg", RedirectVerdict::Unusable);
    Target(from, "/a.jpg", RedirectVerdict::Loop);
    Target(QStringLiteral("https://cam.example/a.jpg"), "http://cam.example/a.jpg", RedirectVerdict::Unsafe);
    Target(QStringLiteral("https://cam.example/a.jpg"), "//cam.example/b.jpg");  // keeps https

    // A loop through other addresses, written another way each time.
    RedirectChain chain;
    CamUrlParts at = Parts(QStringLiteral("http://cam.example/a.jpg"));
    chain.start(at);
    RedirectHop hop = chain.next(Answer(302, "http://CAM.example:80/b.jpg"), at);
    ASSERT_EQ(hop.verdict, RedirectVerdict::Follow);
    hop = chain.next(Answer(302, "/%61.jpg"), hop.next);
    EXPECT_EQ(hop.verdict, RedirectVerdict::Loop);
    EXPECT_EQ(chain.refused().target, QStringLiteral("http://cam.example/a.jpg"));

    // Five hops are followed; the sixth redirect is one too many.
    chain.start(at);
    for (int k = 1; k <= 5; ++k) {
        hop = chain.next(Answer(307, "/hop" + QByteArray::number(k)), at);
        ASSERT_EQ(hop.verdict, RedirectVerdict::Follow) << k;
        at = hop.next;
    }
    EXPECT_EQ(chain.next(Answer(307, "/hop6"), at).verdict, RedirectVerdict::TooMany);
    EXPECT_EQ(chain.hops().size(), 5);
}

TEST(CamRedirect, CredentialsGoOnlyWhereTheCamIs)
{
    RedirectChain chain;
    chain.start(Parts(QStringLiteral("http://user:pw@cam.example/a.jpg")));
    EXPECT_TRUE(chain.credentialsMayGo(Parts(QStringLiteral("http://cam.example/b.jpg"))));
    EXPECT_TRUE(chain.credentialsMayGo(Parts(QStringLiteral("https://cam.example/b.jpg"))));
    EXPECT_FALSE(chain.credentialsMayGo(Parts(QStringLiteral("http://cam.example:8080/b.jpg"))));
    EXPECT_FALSE(chain.credentialsMayGo(Parts(QStringLiteral("https://cam.example:8443/b.jpg"))));
    EXPECT_FALSE(chain.credentialsMayGo(Parts(QStringLiteral("http://cdn.example/b.jpg"))));
    chain.start(Parts(QStringLiteral("https://user:pw@cam.example/a.jpg")));
    EXPECT_TRUE(chain.credentialsMayGo(Parts(QStringLiteral("https://cam.example/b.jpg"))));
    EXPECT_FALSE(chain.credentialsMayGo(Parts(QStringLiteral("http://cam.example/b.jpg"))));
    chain.start(Parts(QStringLiteral("http://cam.example/a.jpg")));
    EXPECT_FALSE(chain.credentialsMayGo(Parts(QStringLiteral("http://cam.example/b.jpg"))));
}

TEST(CamRedirect, TheHealthNamesTheWayAndTheReason)
{
    const CamUrlParts from = Parts(QStringLiteral("https://cam.example/a.jpg"));
    RedirectChain chain;
    chain.start(from);
    const RedirectHop hop = chain.next(Answer(301, "/b.jpg"), from);
    FetchOutcome outcome;
    outcome.kind = FetchOutcomeKind::Unchanged;
    outcome.status = 304;
    outcome.redirects = chain.hops();
    EXPECT_EQ(OutcomeReason(outcome),
              QStringLiteral("unchanged (304); redirected: HTTP 301 to https://cam.example/b.jpg"));

    const auto refusal = [&](const QByteArray& location) {
        RedirectChain again = chain;
        again.next(Answer(302, location), hop.next);
        FetchOutcome refused;
        DescribeRefusedRedirect(refused, again.refused());
        return OutcomeReason(refused);
    };
    EXPECT_EQ(refusal("http://cam.example/c.jpg"),
              QStringLiteral("unsafe redirect: HTTP 302 from https to http://cam.example/c.jpg"));
    EXPECT_EQ(refusal("/a.jpg"), QStringLiteral("redirect loop: HTTP 302 back to https://cam.example/a.jpg"));
    EXPECT_EQ(refusal("/c\r.jpg"), QStringLiteral("HTTP 302 with control characters in its Location, not followed"));
    EXPECT_EQ(refusal("ftp://u:secret@cam.example/c.jpg"),
              QStringLiteral("HTTP 302 to ftp://u:***@cam.example/c.jpg, which cannot be fetched"));
    FetchOutcome tooMany;
    DescribeRefusedRedirect(tooMany, RedirectHop{RedirectVerdict::TooMany, 308, QStringLiteral("http://x/6"), {}});
    EXPECT_EQ(OutcomeReason(tooMany), QStringLiteral("more than 5 redirects: HTTP 308 to http://x/6 not followed"));
    EXPECT_TRUE(OutcomeIsFailure(tooMany.kind));
    FetchOutcome direct = outcome;
    direct.redirects.clear();
    EXPECT_NE(OutcomeKey(outcome), OutcomeKey(direct)) << "another way is worth a log line";
}

}  // namespace
