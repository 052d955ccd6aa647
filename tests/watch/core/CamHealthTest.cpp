// The cam health record without widgets: what each answer and failure is called, when a cam
// is ok, stale or failing, and that no password ever reaches a text.
#include <QSslError>
#include <gtest/gtest.h>

#include "CamHealth.h"
#include "CamRedirect.h"
#include "CamSocket.h"
#include "CamUrl.h"
#include "DateTimeText.h"
#include "TestPki.h"

namespace {

ClosedAnswer Answer(const QByteArray& header, qint64 bodyBytes)
{
    ClosedAnswer answer;
    answer.headerComplete = true;
    answer.header = header;
    answer.bodyBytes = bodyBytes;
    answer.receivedBytes = header.size() + 4 + bodyBytes;
    answer.isImage = header.toLower().contains("image/");
    return answer;
}

struct ReasonCase {
    const char* what;
    ClosedAnswer answer;
    FetchOutcomeKind kind;
    QString reason;
};

void PrintTo(const ReasonCase& c, std::ostream* os)
{
    *os << c.what;
}

class ClosedAnswerTest : public testing::TestWithParam<ReasonCase> { };

TEST_P(ClosedAnswerTest, IsNamedFromWhatTheAnswerShowed)
{
    const FetchOutcome outcome = ClassifyClosedAnswer(GetParam().answer);
    EXPECT_EQ(outcome.kind, GetParam().kind);
    EXPECT_EQ(OutcomeReason(outcome), GetParam().reason);
    EXPECT_TRUE(OutcomeIsFailure(outcome.kind));
}

ClosedAnswer Cut(ClosedAnswer answer, qint32 contentLength)
{
    answer.contentLength = contentLength;
    answer.bodyWhole = false;
    return answer;
}

ClosedAnswer Reset(ClosedAnswer answer)
{
    answer.peerReset = true;
    return answer;
}

ClosedAnswer Empty(qint64 received)
{
    ClosedAnswer answer;
    answer.receivedBytes = received;
    return answer;
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ClosedAnswerTest,
    testing::Values(
        ReasonCase{"html 404", Answer("HTTP/1.1 404 Not Found\r\nContent-Type: text/html; charset=utf-8", 162),
                   FetchOutcomeKind::NotAPicture, "HTTP 404 Not Found, text/html, 162 bytes"},
        ReasonCase{"no type, no reason words", Answer("HTTP/1.0 200", 0), FetchOutcomeKind::NotAPicture,
                   "HTTP 200, no content type, 0 bytes"},
        ReasonCase{"no status line", Answer("Content-Type: text/plain", 1), FetchOutcomeKind::NotAPicture,
                   "no status line, text/plain, 1 byte"},
        ReasonCase{"directory listing", Answer("HTTP/1.1 200 OK\r\ncontent-type: text/html", 20480),
                   FetchOutcomeKind::NotAPicture, "HTTP 200 OK, text/html, 20 KB"},
        ReasonCase{"redirect",
                   Answer("HTTP/1.1 302 Found\r\nLocation: https://cam:pw@elsewhere.example/now.jpg\r\n"
                          "Content-Type: text/html",
                          5),
                   FetchOutcomeKind::Redirect, "HTTP 302 to https://cam:***@elsewhere.example/now.jpg, not followed"},
        ReasonCase{"3xx without a target", Answer("HTTP/1.1 304 Not Modified", 0), FetchOutcomeKind::NotAPicture,
                   "HTTP 304 Not Modified, no content type, 0 bytes"},
        ReasonCase{"empty", Empty(0), FetchOutcomeKind::NoHeader,
                   "empty answer: the server closed without sending anything"},
        ReasonCase{"header cut", Empty(40), FetchOutcomeKind::NoHeader,
                   "the answer ended inside its header, after 40 bytes"},
        ReasonCase{"cut off", Cut(Answer("HTTP/1.1 200 OK\r\nContent-Type: image/jpeg", 4800), 5000),
                   FetchOutcomeKind::CutOff, "cut off: 4800 bytes of 5000 bytes received"},
        ReasonCase{"cut off, no length", Cut(Answer("HTTP/1.1 200 OK\r\nContent-Type: image/jpeg", 30000), 0),
                   FetchOutcomeKind::CutOff, "cut off: the JPEG stops before its end, after 29 KB"},
        ReasonCase{"malformed chunks",
                   [] {
                       ClosedAnswer a = Answer("HTTP/1.1 200 OK\r\nContent-Type: image/jpeg", 0);
                       a.bodyValid = false;
                       return a;
                   }(),
                   FetchOutcomeKind::BodyNotAPicture, "HTTP 200 OK, image/jpeg, 0 bytes: malformed chunked body"},
        ReasonCase{"reset inside the body", Reset(Cut(Answer("HTTP/1.1 200 OK\r\nContent-Type: image/jpeg", 50), 900)),
                   FetchOutcomeKind::ConnectionReset, "connection reset by the server after 95 bytes (HTTP 200 OK)"},
        ReasonCase{"reset before any header", Reset(Empty(0)), FetchOutcomeKind::ConnectionReset,
                   "connection reset by the server after 0 bytes"}));

TEST(CamHealth, APictureIsShownWithItsSizeBytesAndFormatAndAnEvenNon200StatusIsSaid)
{
    ClosedAnswer answer = Answer("HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\nContent-Length: 35840", 35840);
    answer.contentLength = 35840;
    answer.bodyStart = QByteArray("\xFF\xD8\xFF\xE0", 4);
    FetchOutcome outcome = ClassifyClosedAnswer(answer);
    EXPECT_EQ(outcome.kind, FetchOutcomeKind::PictureShown);
    FinishPictureOutcome(outcome, QSize(640, 480), false);
    EXPECT_EQ(OutcomeReason(outcome), QStringLiteral("picture shown: 640x480, 35 KB, JPEG"));
    EXPECT_FALSE(OutcomeIsFailure(outcome.kind));

    // A 404 whose header names an image is shown as it always was; the reason says so.
    answer.header = "HTTP/1.1 404 Not Found\r\nContent-Type: image/png";
    answer.bodyStart = "\x89PNG\r\n";
    outcome = ClassifyClosedAnswer(answer);
    FinishPictureOutcome(outcome, QSize(83, 62), false);
    EXPECT_EQ(OutcomeReason(outcome), QStringLiteral("picture shown: 83x62, 35 KB, PNG, despite HTTP 404 Not Found"));
    EXPECT_FALSE(OutcomeIsFailure(outcome.kind));

    // A whole body that does not decode, and one the decoder refuses as too large.
    FetchOutcome notPicture = ClassifyClosedAnswer(answer);
    FinishPictureOutcome(notPicture, QSize(), false);
    EXPECT_EQ(OutcomeReason(notPicture),
              QStringLiteral("HTTP 404 Not Found, image/png, 35 KB: the body is not a picture"));
    FetchOutcome bomb = ClassifyClosedAnswer(answer);
    FinishPictureOutcome(bomb, QSize(30000, 30000), true);
    EXPECT_EQ(OutcomeReason(bomb), QStringLiteral("picture refused as too large: 30000x30000 pixels"));
    EXPECT_TRUE(OutcomeIsFailure(bomb.kind));
}

TEST(CamHealth, AFetchCutShortByTheNextStartSaysHowFarItGotAndWhy)
{
    // 35% of 257 KB after 3 s: 30 KB/s, so the whole picture needs about 9 s.
    const qint64 length = 263314;
    const qint64 body = 92160;
    EXPECT_EQ(OutcomeReason(ClassifyCutShort(FetchPhase::Receiving, true, body, length, body + 200, 3.0, 3)),
              QStringLiteral("abandoned at 35% after 3 s, 30 KB/s: the picture needs about 9 s, longer than the "
                             "refresh interval of 3 s"));
    // Nearly whole when the next start came: it needed just a little longer than the interval.
    EXPECT_EQ(OutcomeReason(ClassifyCutShort(FetchPhase::Receiving, true, 90000, 100000, 90200, 10.0, 10)),
              QStringLiteral("abandoned at 90% after 10 s, 9 KB/s: the picture needs about 11 s, longer than the "
                             "refresh interval of 10 s"));
    EXPECT_EQ(OutcomeReason(ClassifyCutShort(FetchPhase::Receiving, true, 40000, 0, 40200, 2.5, 2)),
              QStringLiteral("abandoned after 2.5 s with 39 KB received, 16 KB/s; the server announced no length "
                             "(refresh interval 2 s)"));
    EXPECT_EQ(OutcomeReason(ClassifyCutShort(FetchPhase::Receiving, true, 0, 5000, 120, 3, 3)),
              QStringLiteral("abandoned after 3 s: the header came, but no picture bytes within the refresh "
                             "interval of 3 s"));
    EXPECT_EQ(OutcomeReason(ClassifyCutShort(FetchPhase::Receiving, false, 70, 0, 70, 3, 3)),
              QStringLiteral("abandoned after 3 s: the header was still incomplete after 70 bytes (refresh "
                             "interval 3 s)"));
    EXPECT_EQ(OutcomeReason(ClassifyCutShort(FetchPhase::Waiting, false, 0, 0, 0, 30, 30)),
              QStringLiteral("no answer within the refresh interval of 30 s"));
    EXPECT_EQ(OutcomeReason(ClassifyCutShort(FetchPhase::Connecting, false, 0, 0, 0, 5, 5)),
              QStringLiteral("no connection within the refresh interval of 5 s"));
    EXPECT_EQ(ClassifyCutShort(FetchPhase::Done, true, 10, 10, 10, 3, 3).kind, FetchOutcomeKind::None);
    EXPECT_EQ(ClassifyCutShort(FetchPhase::Idle, false, 0, 0, 0, 3, 3).kind, FetchOutcomeKind::None);
}

TEST(CamHealth, SocketFailuresAreNamedAndCertificateProblemsPutInWords)
{
    CamSocketFailure refused;
    refused.error = QAbstractSocket::ConnectionRefusedError;
    EXPECT_EQ(OutcomeReason(ClassifySocketFailure(refused, QStringLiteral("camhost"))),
              QStringLiteral("connection refused"));
    CamSocketFailure unknown;
    unknown.error = QAbstractSocket::HostNotFoundError;
    EXPECT_EQ(OutcomeReason(ClassifySocketFailure(unknown, QStringLiteral("camhost"))),
              QStringLiteral("host not found: camhost"));
    CamSocketFailure other;
    other.error = QAbstractSocket::NetworkError;
    other.errorString = QStringLiteral("Network unreachable");
    EXPECT_EQ(OutcomeReason(ClassifySocketFailure(other, QString())),
              QStringLiteral("connection failed: Network unreachable"));
    CamSocketFailure hangUp;
    hangUp.error = QAbstractSocket::RemoteHostClosedError;
    hangUp.handshakeHangUp = true;
    EXPECT_EQ(OutcomeReason(ClassifySocketFailure(hangUp, QString())),
              QStringLiteral("TLS failure: the server closed the connection during the handshake"));

    const TestPki& pki = TestPki::shared();
    ASSERT_TRUE(pki.isValid()) << pki.problem().toStdString();
    CamSocketFailure tls;
    tls.error = QAbstractSocket::SslHandshakeFailedError;
    tls.sslErrors = {QSslError(QSslError::SelfSignedCertificate, pki.selfSigned().certificate),
                     QSslError(QSslError::HostNameMismatch, pki.otherName().certificate),
                     QSslError(QSslError::SelfSignedCertificate, pki.selfSigned().certificate)};
    EXPECT_EQ(OutcomeReason(ClassifySocketFailure(tls, QString())),
              QStringLiteral("TLS failure: certificate not trusted: self-signed; certificate name mismatch: it is for "
                             "elsewhere.example"));
    const QSslCertificate expired = pki.expired().certificate;
    EXPECT_EQ(CertificateProblemText(QSslError(QSslError::CertificateExpired, expired)),
              QStringLiteral("certificate expired on ") + DateText(expired.expiryDate().toLocalTime().date()));
    EXPECT_EQ(CertificateProblemText(QSslError(QSslError::UnableToGetLocalIssuerCertificate, pki.serverCertificate())),
              QStringLiteral("certificate not trusted: unknown authority Tolvane Test CA"));
    EXPECT_EQ(CertificateProblemText(QSslError(QSslError::HostNameMismatch, pki.serverCertificate())),
              QStringLiteral("certificate name mismatch: it is for localhost, 127.0.0.1"));
}

TEST(CamHealth, OnlyAChangeOfWhatHappensChangesTheKey)
{
    FetchOutcome first;
    first.kind = FetchOutcomeKind::PictureShown;
    first.status = 200;
    first.pictureSize = QSize(64, 48);
    first.bodyBytes = 2000;
    FetchOutcome second = first;
    second.pictureSize = QSize(640, 480);
    second.bodyBytes = 35000;
    second.status = 203;
    EXPECT_EQ(OutcomeKey(first), OutcomeKey(second));

    FetchOutcome html;
    html.kind = FetchOutcomeKind::NotAPicture;
    html.status = 404;
    html.contentType = QStringLiteral("text/html");
    html.bodyBytes = 162;
    FetchOutcome longerHtml = html;
    longerHtml.bodyBytes = 170;
    FetchOutcome serverError = html;
    serverError.status = 500;
    EXPECT_EQ(OutcomeKey(html), OutcomeKey(longerHtml));
    EXPECT_NE(OutcomeKey(html), OutcomeKey(serverError));
    EXPECT_NE(OutcomeKey(html), OutcomeKey(first));

    const FetchOutcome slow = ClassifyCutShort(FetchPhase::Receiving, true, 100, 1000, 300, 3, 3);
    const FetchOutcome slower = ClassifyCutShort(FetchPhase::Receiving, true, 50, 1000, 250, 3, 3);
    EXPECT_EQ(OutcomeKey(slow), OutcomeKey(slower));
}

class CamStateTest : public testing::Test {
protected:
    void ShowPicture(bool stamped, bool newStamp)
    {
        FetchOutcome shown;
        shown.kind = FetchOutcomeKind::PictureShown;
        RecordOutcome(health, shown, now, stamped, newStamp);
    }

    CamHealth health;
    QDateTime now{QDate(2007, 5, 7), QTime(15, 59, 45)};
};

TEST_F(CamStateTest, FailingWhenTheLastFetchShowedNoPictureAndCountsFailuresInARow)
{
    EXPECT_EQ(EvaluateCamState(health, now, 600), CamState::Starting);
    ShowPicture(true, true);
    EXPECT_EQ(EvaluateCamState(health, now, 600), CamState::Ok);
    FetchOutcome refused;
    refused.kind = FetchOutcomeKind::ConnectionRefused;
    RecordOutcome(health, refused, now);
    RecordOutcome(health, refused, now);
    EXPECT_EQ(EvaluateCamState(health, now, 600), CamState::Failing);
    EXPECT_EQ(health.consecutiveFailures, 2);
    EXPECT_EQ(health.lastPictureShown, now);  // the failures do not touch it
    EXPECT_EQ(HealthSummary(health, CamState::Failing), QStringLiteral("failing: connection refused"));
    ShowPicture(true, false);
    EXPECT_EQ(health.consecutiveFailures, 0);
    EXPECT_EQ(EvaluateCamState(health, now, 600), CamState::Ok);
}

TEST_F(CamStateTest, StaleOnlyForCamsWithTimeStampsThatStopChanging)
{
    const QDateTime start = now;
    ShowPicture(true, false);  // the first stamp seen since the start counts as new
    EXPECT_EQ(health.lastNewPicture, start);
    now = start.addSecs(599);
    ShowPicture(true, false);
    EXPECT_EQ(EvaluateCamState(health, now, 600), CamState::Ok);
    now = start.addSecs(600);
    ShowPicture(true, false);
    EXPECT_EQ(EvaluateCamState(health, now, 600), CamState::Stale);
    EXPECT_EQ(HealthSummary(health, CamState::Stale),
              QStringLiteral("stale: no new picture since 5/7/2007 3:59:45 PM"));
    EXPECT_EQ(health.lastPictureShown, now);
    ShowPicture(true, true);
    EXPECT_EQ(EvaluateCamState(health, now, 600), CamState::Ok);
    EXPECT_EQ(health.lastNewPicture, now);

    // A cam that sends no Last-Modified cannot be told stale, however long it runs.
    now = now.addDays(3);
    ShowPicture(false, false);
    EXPECT_EQ(EvaluateCamState(health, now, 600), CamState::Ok);
}

TEST_F(CamStateTest, TheThresholdIsTheSettingOrTenRefreshIntervals)
{
    EXPECT_EQ(StaleAfterSeconds(10, 3), 600);
    EXPECT_EQ(StaleAfterSeconds(10, 120), 1200);
    EXPECT_EQ(StaleAfterSeconds(30, 120), 1800);
    EXPECT_EQ(FrozenAfterSeconds(10, 120), 1200);
    EXPECT_EQ(FrozenAfterSeconds(0, 3), kNeverFrozen);
}

// The edges the widget test of a frozen cam does not reach.
TEST_F(CamStateTest, FrozenNeedsClaimsThatGoOnAndYieldsToAFailure)
{
    const auto show = [this](int seconds, bool claimed, bool changed) {
        now = now.addSecs(seconds);
        ShowPicture(true, claimed);
        RecordPictureContent(health, now, claimed, changed);
    };
    show(0, true, true);  // the baseline
    show(10, true, false);
    // One claim after a change is no "keeps claiming": a cam re-encoding its picture now and then.
    EXPECT_EQ(EvaluateCamState(health, now.addSecs(590), 6000, 600), CamState::Ok);
    show(10, true, false);
    EXPECT_EQ(EvaluateCamState(health, now.addSecs(580), 6000, 600), CamState::Frozen);
    EXPECT_EQ(EvaluateCamState(health, now.addSecs(600), 6000, 600), CamState::Ok) << "the claims ended 600 s ago";
    EXPECT_EQ(EvaluateCamState(health, now.addSecs(580), 6000, kNeverFrozen), CamState::Ok);
    // Frozen outranks stale (a stamp that stays while the bytes change is both); a failure it.
    EXPECT_EQ(EvaluateCamState(health, now.addSecs(580), 60, 600), CamState::Frozen);
    FetchOutcome refused;
    refused.kind = FetchOutcomeKind::ConnectionRefused;
    RecordOutcome(health, refused, now);
    EXPECT_EQ(EvaluateCamState(health, now.addSecs(580), 60, 600), CamState::Failing);
}

TEST_F(CamStateTest, ARefreshTextThatIsNotANumberIsAStandingProblem)
{
    ShowPicture(true, true);
    health.notes = {HealthNote{HealthNote::Kind::RefreshNotANumber, QStringLiteral("fast"), 30}};
    EXPECT_EQ(EvaluateCamState(health, now, 600), CamState::Failing);
    EXPECT_EQ(HealthSummary(health, CamState::Failing),
              QStringLiteral("failing: refresh rate \"fast\" is not a number of seconds; it stays at 30 s; picture "
                             "shown"));
}

TEST_F(CamStateTest, TheToolTipSaysStateReasonPhaseTimesAndFailures)
{
    EXPECT_EQ(HealthToolTipLines(QStringLiteral("Harbour"), health, CamState::Starting),
              (QStringList{"Harbour: starting", "idle", "Last picture: none yet", "Last new picture: none yet",
                           "Failures in a row: 0"}));
    FetchOutcome shown;
    shown.kind = FetchOutcomeKind::PictureShown;
    shown.pictureSize = QSize(64, 48);
    RecordOutcome(health, shown, now, false, false);
    health.phase = FetchPhase::Receiving;
    EXPECT_EQ(HealthToolTipLines(QStringLiteral("Harbour"), health, CamState::Ok),
              (QStringList{"Harbour: ok", "picture shown: 64x48", "Now: receiving", "Last picture: 5/7/2007 3:59:45 PM",
                           "Last new picture: unknown (the cam sends no Last-Modified)", "Failures in a row: 0"}));
}

TEST_F(CamStateTest, ASlowDownloadLetFinishSaysSoWhileItRunsAndWhenItEnds)
{
    FetchOutcome shown;
    shown.kind = FetchOutcomeKind::PictureShown;
    shown.pictureSize = QSize(64, 48);
    RecordOutcome(health, shown, now, false, false);
    health.phase = FetchPhase::Finishing;
    const QString waiting = QStringLiteral("letting a slow download finish past the refresh interval");
    EXPECT_EQ(HealthSummary(health, CamState::Ok), QStringLiteral("ok: picture shown: 64x48; ") + waiting);
    EXPECT_TRUE(HealthToolTipLines(QStringLiteral("Harbour"), health, CamState::Ok).contains("Now: " + waiting));

    shown.pastInterval = true;
    shown.seconds = 4.6;
    shown.refreshSeconds = 3;
    EXPECT_EQ(OutcomeReason(shown),
              QStringLiteral("picture shown: 64x48, after 4.6 s, longer than the refresh interval of 3 s"));
    // Abandoned once it fell silent: how far it got, and the silence.
    FetchOutcome cut = ClassifyCutShort(FetchPhase::Finishing, true, 40000, 100000, 40200, 14.2, 3);
    EXPECT_EQ(cut.kind, FetchOutcomeKind::Abandoned);
    cut.silentSeconds = 10.4;
    EXPECT_EQ(OutcomeReason(cut),
              QStringLiteral("abandoned at 40% after 14 s: no byte came for 10 s (refresh "
                             "interval 3 s)"));
    cut = ClassifyCutShort(FetchPhase::Finishing, true, 40000, 0, 40200, 12, 3);
    cut.silentSeconds = 10;
    EXPECT_EQ(OutcomeReason(cut),
              QStringLiteral("abandoned after 12 s with 39 KB received: no byte came for 10 s "
                             "(refresh interval 3 s)"));
}

TEST(CamHealth, PasswordsInAddressesAreMasked)
{
    EXPECT_EQ(MaskAddressPassword(QStringLiteral("http://user:secret@camhost/cam.jpg")),
              QStringLiteral("http://user:***@camhost/cam.jpg"));
    EXPECT_EQ(MaskAddressPassword(QStringLiteral("https://user:p@ss:w@rd@camhost:8443/a@b.jpg")),
              QStringLiteral("https://user:***@camhost:8443/a@b.jpg"));
    // Stream addresses alike.
    EXPECT_EQ(MaskAddressPassword(QStringLiteral("rtsp://admin:p%40ss@10.0.0.5:554/Streaming/101")),
              QStringLiteral("rtsp://admin:***@10.0.0.5:554/Streaming/101"));
    EXPECT_EQ(MaskAddressPassword(QStringLiteral("rtsps://admin:pw@cam.example/live")),
              QStringLiteral("rtsps://admin:***@cam.example/live"));
    EXPECT_EQ(MaskAddressPassword(QStringLiteral("camhost/user:pw@x")), QStringLiteral("camhost/user:pw@x"));
    EXPECT_EQ(MaskAddressPassword(QStringLiteral("user:pw@camhost/x.jpg")), QStringLiteral("user:***@camhost/x.jpg"));
    for (const char* unchanged : {"http://user@camhost/cam.jpg", "http://camhost:8080/cam.jpg", "", "/a:b@c", "x"})
        EXPECT_EQ(MaskAddressPassword(QLatin1String(unchanged)), QLatin1String(unchanged));
    // What a browser is given: no user part at all (the "@" in the path stays).
    EXPECT_EQ(AddressWithoutUserPart(QStringLiteral("https://user:p@ss:w@rd@camhost:8443/a@b.jpg")),
              QStringLiteral("https://camhost:8443/a@b.jpg"));
    EXPECT_EQ(AddressWithoutUserPart(QStringLiteral("http://user@camhost/cam.jpg")),
              QStringLiteral("http://camhost/cam.jpg"));
    EXPECT_EQ(AddressWithoutUserPart(QStringLiteral("http://camhost/a:b@c")), QStringLiteral("http://camhost/a:b@c"));
}

TEST(CamHealth, AServersLongWordsAreCutShortInEveryText)
{
    // A header may be 64 KiB of one reason phrase, content type or Location; the texts quote
    // the start of each, and a redirect is still followed to the whole address.
    const QByteArray many(60'000, 'a');
    const auto expectShort = [](const FetchOutcome& outcome) {
        const QString reason = OutcomeReason(outcome);
        EXPECT_LT(reason.size(), 3 * kQuotedTextLength);
        EXPECT_TRUE(reason.contains(QChar(0x2026))) << reason.left(100).toStdString();
    };
    expectShort(ClassifyClosedAnswer(Answer("HTTP/1.1 404 " + many + "\r\nContent-Type: text/" + many, 10)));
    expectShort(ClassifyClosedAnswer(Answer("HTTP/1.1 302 Found\r\nLocation: http://camhost/" + many, 0)));
    CamSocketFailure unknown;
    unknown.error = QAbstractSocket::HostNotFoundError;
    expectShort(ClassifySocketFailure(unknown, QString::fromLatin1(many)));

    const auto from = SplitCamUrl(QStringLiteral("http://camhost/cam.jpg"));
    ASSERT_TRUE(from);
    RedirectChain chain;
    chain.start(*from);
    const RedirectHop hop = chain.next("HTTP/1.1 302 Found\r\nLocation: /" + many, *from);
    ASSERT_EQ(hop.verdict, RedirectVerdict::Follow);
    EXPECT_EQ(hop.next.path, QStringLiteral("/") + QString::fromLatin1(many));
    FetchOutcome followed = ClassifyClosedAnswer(Answer("HTTP/1.1 404 Not Found\r\nContent-Type: text/html", 10));
    followed.redirects = chain.hops();
    expectShort(followed);
    const RedirectHop loop = chain.next("HTTP/1.1 302 Found\r\nLocation: /" + many, hop.next);
    ASSERT_EQ(loop.verdict, RedirectVerdict::Loop);
    FetchOutcome refused;
    DescribeRefusedRedirect(refused, loop);
    expectShort(refused);

    EXPECT_EQ(QuotedServerText(QString(kQuotedTextLength, u'b')), QString(kQuotedTextLength, u'b'));
}

TEST(CamHealth, ByteCountsAndFormats)
{
    EXPECT_EQ(ByteCountText(1), QStringLiteral("1 byte"));
    EXPECT_EQ(ByteCountText(10239), QStringLiteral("10239 bytes"));
    EXPECT_EQ(ByteCountText(10240), QStringLiteral("10 KB"));
    EXPECT_EQ(ByteCountText(64 * 1024 * 1024), QStringLiteral("64 MB"));
    EXPECT_EQ(ByteCountText(25 * 1024 * 1024 / 2), QStringLiteral("12.5 MB"));
    EXPECT_EQ(PictureFormatOf("GIF89a"), QStringLiteral("GIF"));
    EXPECT_EQ(PictureFormatOf("BM\x10"), QStringLiteral("BMP"));
    EXPECT_EQ(PictureFormatOf("RIFF\x01\x02\x03\x04WEBPVP8"), QStringLiteral("WebP"));
    EXPECT_EQ(PictureFormatOf("<html>"), QString());
    EXPECT_EQ(HeaderValue("HTTP/1.1 200 OK\r\ncontent-TYPE:  image/jpeg \r\nX: y", "Content-Type"),
              QStringLiteral("image/jpeg"));
    EXPECT_EQ(HeaderValue("HTTP/1.1 200 OK\r\nX-Content-Type: a", "Content-Type"), QString());
}

}  // namespace

TEST(CamHealth, AStreamsFailuresAreSaidInTheirOwnWordsAndAreFailures)
{
    FetchOutcome o;
    o.seconds = 10;
    const auto reason = [&o](FetchOutcomeKind kind) {
        o.kind = kind;
        EXPECT_TRUE(OutcomeIsFailure(kind));
        return OutcomeReason(o);
    };
    EXPECT_EQ(reason(FetchOutcomeKind::StreamSignInRefused), QStringLiteral("RTSP sign-in refused (401)"));
    EXPECT_EQ(reason(FetchOutcomeKind::NoKeyframe), QStringLiteral("no keyframe within 10 s"));
    EXPECT_EQ(reason(FetchOutcomeKind::StreamNoAnswer), QStringLiteral("no answer from the stream within 10 s"));
    o.detail = QStringLiteral("hevc");
    EXPECT_EQ(reason(FetchOutcomeKind::CodecNotSupported), QStringLiteral("codec not supported: hevc"));
    o.pictureSize = QSize(30000, 30000);
    EXPECT_EQ(reason(FetchOutcomeKind::StreamTooLarge), QStringLiteral("picture too large: 30000 \u00d7 30000"));
    // Cut short while the stream ran without a keyframe.
    EXPECT_EQ(OutcomeReason(ClassifyCutShort(FetchPhase::Keyframe, false, 0, 0, 0, 5, 5)),
              QStringLiteral("no keyframe within 5 s"));
    // Another codec or another failure is another thing happening, for the log.
    FetchOutcome hevc;
    hevc.kind = FetchOutcomeKind::CodecNotSupported;
    hevc.detail = QStringLiteral("hevc");
    FetchOutcome av1 = hevc;
    av1.detail = QStringLiteral("av1");
    EXPECT_NE(OutcomeKey(hevc), OutcomeKey(av1));
}
