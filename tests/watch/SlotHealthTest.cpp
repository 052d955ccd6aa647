// Cam health against loopback servers: for each thing that can happen to a fetch, the reason
// text, the state and its mark, the tool tip, the Viewer's "Status:" line and the log line;
// and that the watch cycle does what it always did (the same thumbnail or not-found picture,
// the same retries).
#include <QHelpEvent>
#include <QPushButton>
#include <QTcpServer>
#include <QTextDocument>

#include "CamSettings.h"
#include "CamSocket.h"
#include "DateTimeText.h"
#include "HttpDate.h"
#include "HttpResponse.h"
#include "PictureBombs.h"
#include "SlotGridFixture.h"
#include "SlotHealthMark.h"
#include "TestPictures.h"
#include "TestPki.h"
#include "WatchLog.h"
#include "core/ClockPictures.h"

namespace {

QStringList* capturedLog = nullptr;
QtMessageHandler previousHandler = nullptr;

void CaptureWatchLog(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (capturedLog && context.category && QByteArrayView(context.category) == "tolvane.watch") {
        *capturedLog << message;
        return;
    }
    if (previousHandler)
        previousHandler(type, context, message);
}

const QString kName = QStringLiteral("Harbour");
const QByteArray kStampA = "Mon, 07 May 2007 15:59:45 GMT";
const QByteArray kStampB = "Mon, 07 May 2007 16:20:00 GMT";

QImage NotFoundPicture()
{
    return QImage(QStringLiteral(":/pictures/notfound.png"));
}

class SlotHealthTest : public CamServerFixture {
protected:
    void SetUp() override
    {
        CamServerFixture::SetUp();
        // Only the ticks a test gives count: the refresh timing is checked tick by tick.
        grid->cams().setTickInterval(3600 * 1000);
        capturedLog = &log;
        previousHandler = qInstallMessageHandler(CaptureWatchLog);
        EnableVerboseWatchLog();
    }

    void TearDown() override
    {
        CamServerFixture::TearDown();
        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(previousHandler);
        capturedLog = nullptr;
    }

    // "Harbour" at the address, opened into slot 0 (the slot the Viewer follows at start).
    void Open(const QString& url, const QString& refresh = QStringLiteral("3"))
    {
        WriteCamList({CamRecord{kName, url, refresh}});
        StartCam(kName);
    }

    bool OpenAndWait(const ScriptedReply& reply, const QString& refresh = QStringLiteral("3"))
    {
        server.enqueue(reply);
        Open(server.url(), refresh);
        return WaitForHandled(0);
    }

    // Waits until the slot's record has an outcome at all or a later one than `failures` says.
    bool WaitForOutcome(int failuresBefore = 0)
    {
        return WaitFor([&] {
            const CamHealth& h = grid->cam(0).health();
            return h.last.kind != FetchOutcomeKind::None && h.phase == FetchPhase::Done &&
                (h.consecutiveFailures > failuresBefore || !OutcomeIsFailure(h.last.kind));
        });
    }

    // The tool tip as the thumbnail shows it when the pointer rests on it, one entry per line.
    QStringList ToolTipLines(QWidget* target)
    {
        QHelpEvent event(QEvent::ToolTip, QPoint(5, 5), target->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(target, &event);
        QTextDocument document;
        document.setHtml(target->toolTip());
        return document.toPlainText().replace(QChar(QChar::LineSeparator), QLatin1Char('\n')).split(QLatin1Char('\n'));
    }

    // Everything the user sees and the log says about slot 0, against the expected state and reason.
    void ExpectHealth(CamState state, const QString& reason)
    {
        const QString stateText = StateText(state);
        const QString summary = stateText + QStringLiteral(": ") + reason;
        EXPECT_EQ(grid->cam(0).healthState(), state);
        EXPECT_EQ(grid->cam(0).healthSummary(), summary);
        ASSERT_FALSE(viewerStatus.isEmpty());
        EXPECT_EQ(viewerStatus.last(), summary);
        EXPECT_TRUE(log.contains(kName + QStringLiteral(": ") + summary)) << log.join(QLatin1Char('\n')).toStdString();
        const QStringList tip = ToolTipLines(grid->slot(0).imgCam);
        ASSERT_GE(tip.size(), 4) << tip.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(tip[0], kName + QStringLiteral(": ") + stateText);
        EXPECT_EQ(tip[1], reason);
        EXPECT_EQ(tip.last(), QStringLiteral("Failures in a row: %1").arg(grid->cam(0).health().consecutiveFailures));

        const SlotHealthMark* mark = grid->slot(0).healthMark;
        switch (state) {
        case CamState::Failing:
        case CamState::Frozen:
        case CamState::Stale: {
            EXPECT_TRUE(mark->isVisibleTo(grid->slot(0).Frame));
            EXPECT_EQ(mark->palette().color(QPalette::WindowText), SlotHealthMark::ColorFor(state));
            EXPECT_EQ(mark->property("state").toString(), stateText);
            const char* pattern[] = {"solid", "dotted", "dashed"};
            const char* symbol[] = {"cross", "snowflake", "clock"};
            const int at = state == CamState::Failing ? 0 : state == CamState::Frozen ? 1 : 2;
            EXPECT_EQ(mark->property("pattern").toString(), QLatin1String(pattern[at]));
            EXPECT_EQ(mark->property("symbol").toString(), QLatin1String(symbol[at]));
            EXPECT_EQ(mark->geometry(), grid->slot(0).Picture2->rect());
            break;
        }
        case CamState::Ok:
        case CamState::Starting:
            EXPECT_FALSE(mark->isVisibleTo(grid->slot(0).Frame));
            EXPECT_TRUE(mark->property("state").toString().isEmpty());
            break;
        }
        // The first status bar panel keeps its own texts: a cam's health never goes there.
        for (const QString& text : statusTexts)
            EXPECT_FALSE(text.contains(reason)) << text.toStdString();
    }

    // The next fetch starts after `refresh` ticks, as it always did.
    void ExpectNextFetchAfter(int refresh)
    {
        const int before = server.connectionCount();
        for (int tick = 1; tick < refresh; ++tick)
            grid->cam(0).timRefresh_Timer();
        QCoreApplication::processEvents();
        EXPECT_EQ(server.connectionCount(), before);
        EXPECT_TRUE(grid->cam(0).timRefresh->isActive());
        grid->cam(0).timRefresh_Timer();
        EXPECT_EQ(grid->cam(0).slotElapsed, 0);
        EXPECT_TRUE(server.waitForConnections(before + 1));
    }

    int LogLines() const { return static_cast<int>(log.size()); }

    QStringList log;
};

TEST_F(SlotHealthTest, APictureShownIsOkWithoutAMarkAndIsLoggedOnce)
{
    const QByteArray jpeg = MakeTestJpeg(QSize(64, 48));
    ASSERT_TRUE(OpenAndWait(ScriptedReply::whole(PictureAnswer(jpeg, kStampA))));
    EXPECT_EQ(grid->slot(0).imgCam->picture().size(), QSize(64, 48));
    const QString reason = QStringLiteral("picture shown: 64x48, %1 bytes, JPEG").arg(jpeg.size());
    ExpectHealth(CamState::Ok, reason);
    EXPECT_EQ(ToolTipLines(grid->slot(0).imgCam),
              (QStringList{"Harbour: ok", reason, "Last picture: 5/7/2007 3:59:45 PM",
                           "Last new picture: 5/7/2007 3:59:45 PM", "Failures in a row: 0"}));
    // The box around the thumbnail and the indicator over it give the same tool tip.
    EXPECT_EQ(ToolTipLines(grid->slot(0).Picture3), ToolTipLines(grid->slot(0).imgCam));
    EXPECT_EQ(ToolTipLines(grid->slot(0).imgRefresh), ToolTipLines(grid->slot(0).imgCam));
    EXPECT_EQ(log, QStringList{kName + QStringLiteral(": ok: ") + reason});

    // Another picture of another size: the same outcome, no new line.
    ASSERT_TRUE(FetchAgain(0, ScriptedReply::whole(PictureAnswer(MakeTestJpeg(QSize(40, 30)), kStampA))));
    EXPECT_EQ(LogLines(), 1);
    EXPECT_EQ(viewerStatus.last(), grid->cam(0).healthSummary());
    EXPECT_TRUE(viewerStatus.last().contains(QStringLiteral("40x30")));
}

TEST_F(SlotHealthTest, AnErrorPageIsFailingWithItsStatusTypeAndLength)
{
    const QByteArray page(162, 'x');
    HttpAnswer answer;
    answer.statusLine = "HTTP/1.1 404 Not Found";
    answer.contentType = "text/html";
    answer.body = page;
    ASSERT_TRUE(OpenAndWait(ScriptedReply::whole(answer.bytes())));
    EXPECT_EQ(grid->slot(0).imgCam->picture(), NotFoundPicture());
    ExpectHealth(CamState::Failing, QStringLiteral("HTTP 404 Not Found, text/html, 162 bytes"));
    EXPECT_EQ(log, QStringList{QStringLiteral("Harbour: failing: HTTP 404 Not Found, text/html, 162 bytes")});

    // Two more of the same: counted, not logged again; the retries keep their timing.
    for (int again = 2; again <= 3; ++again) {
        server.enqueue(ScriptedReply::whole(answer.bytes()));
        ExpectNextFetchAfter(3);
        ASSERT_TRUE(WaitForOutcome(again - 1));
    }
    EXPECT_EQ(grid->cam(0).health().consecutiveFailures, 3);
    EXPECT_EQ(LogLines(), 1);
    ExpectHealth(CamState::Failing, QStringLiteral("HTTP 404 Not Found, text/html, 162 bytes"));

    // A picture again: ok, the mark goes, one line says so.
    ASSERT_TRUE(FetchAgain(0, ScriptedReply::whole(PictureAnswer(MakeTestJpeg()))));
    EXPECT_EQ(grid->cam(0).healthState(), CamState::Ok);
    EXPECT_FALSE(grid->slot(0).healthMark->isVisibleTo(grid->slot(0).Frame));
    EXPECT_EQ(LogLines(), 2);
    EXPECT_EQ(grid->cam(0).health().consecutiveFailures, 0);
}

TEST_F(SlotHealthTest, ARedirectIsNamedWithItsTargetAndNotFollowedAndItsPasswordNeverShows)
{
    const QByteArray redirect = "HTTP/1.1 302 Found\r\nLocation: https://cam:secret@elsewhere.example/now.jpg\r\n"
                                "Content-Type: text/html\r\nContent-Length: 5\r\n\r\nmoved";
    ASSERT_TRUE(OpenAndWait(ScriptedReply::whole(redirect)));
    EXPECT_EQ(grid->slot(0).imgCam->picture(), NotFoundPicture());
    EXPECT_EQ(server.connectionCount(), 1);
    ExpectHealth(CamState::Failing,
                 QStringLiteral("HTTP 302 to https://cam:***@elsewhere.example/now.jpg, not followed"));
    const QString everything = log.join(QLatin1Char('\n')) + viewerStatus.join(QLatin1Char('\n')) +
        ToolTipLines(grid->slot(0).imgCam).join(QLatin1Char('\n')) + grid->cam(0).healthToolTip();
    EXPECT_FALSE(everything.contains(QStringLiteral("secret")));
    ExpectNextFetchAfter(3);  // the cam's own address again, not the target
    EXPECT_TRUE(server.waitForRequests(2));
    EXPECT_EQ(server.request(1), server.request(0));
}

TEST_F(SlotHealthTest, AnImageHeaderWithABodyThatIsNoPictureKeepsTheOldPicture)
{
    ASSERT_TRUE(OpenAndWait(ScriptedReply::whole(PictureAnswer(MakeTestJpeg(QSize(64, 48)), kStampA))));
    const qint64 shown = grid->slot(0).imgCam->picture().cacheKey();
    ASSERT_TRUE(FetchAgain(0,
                           ScriptedReply::whole("HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\n"
                                                "Content-Length: 17\r\n\r\n<html>oops</html>")));
    EXPECT_EQ(grid->slot(0).imgCam->picture().cacheKey(), shown);
    ExpectHealth(CamState::Failing, QStringLiteral("HTTP 200 OK, image/jpeg, 17 bytes: the body is not a picture"));
    EXPECT_EQ(grid->cam(0).health().lastPictureShown, now);
    ExpectNextFetchAfter(3);
}

TEST_F(SlotHealthTest, ACutOffBodySaysHowMuchCameOfWhatWasAnnounced)
{
    ASSERT_TRUE(OpenAndWait(ScriptedReply::whole(PictureAnswer(MakeTestJpeg(QSize(64, 48))))));
    const qint64 shown = grid->slot(0).imgCam->picture().cacheKey();
    const QByteArray jpeg = MakeTestJpeg(QSize(64, 48), QColor(200, 10, 10));
    const QByteArray cut =
        "HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\nContent-Length: " + QByteArray::number(jpeg.size()) +
        "\r\n\r\n" + jpeg.chopped(200);
    ASSERT_TRUE(FetchAgain(0, ScriptedReply::whole(cut)));
    EXPECT_EQ(grid->slot(0).imgCam->picture().cacheKey(), shown);
    ExpectHealth(CamState::Failing,
                 QStringLiteral("cut off: %1 bytes of %2 bytes received").arg(jpeg.size() - 200).arg(jpeg.size()));
    ExpectNextFetchAfter(3);
}

TEST_F(SlotHealthTest, AnEmptyAnswerIsFailing)
{
    ASSERT_TRUE(OpenAndWait(ScriptedReply::closeAtOnce()));
    EXPECT_EQ(grid->slot(0).imgCam->picture(), NotFoundPicture());
    ExpectHealth(CamState::Failing, QStringLiteral("empty answer: the server closed without sending anything"));
    server.enqueue(ScriptedReply::closeAtOnce());
    ExpectNextFetchAfter(3);
}

TEST_F(SlotHealthTest, AnAnswerTooLargeForAnyCamIsAbandonedAndSaysSo)
{
    QByteArray endless = "HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\n";
    while (endless.size() <= HttpResponseAssembler::kMaxHeaderBytes)
        endless += "X-Padding: " + QByteArray(200, 'x') + "\r\n";
    ASSERT_TRUE(OpenAndWait(ScriptedReply::split(endless, 16 * 1024, 5).endingWith(ScriptedReply::Ending::KeepOpen)));
    EXPECT_EQ(grid->slot(0).imgCam->picture(), NotFoundPicture());
    ExpectHealth(CamState::Failing, QStringLiteral("header longer than 64 KB: abandoned"));
    ExpectNextFetchAfter(3);
}

TEST_F(SlotHealthTest, APictureOverTheSizeLimitIsRefusedAndSaysItsSize)
{
    ASSERT_TRUE(OpenAndWait(ScriptedReply::whole(PictureAnswer(MakeTestJpeg(QSize(64, 48))))));
    const qint64 shown = grid->slot(0).imgCam->picture().cacheKey();
    HttpAnswer bomb;
    bomb.contentType = "image/bmp";
    bomb.body = BmpHeader(QSize(30000, 30000));
    ASSERT_TRUE(FetchAgain(0, ScriptedReply::whole(bomb.bytes())));
    EXPECT_EQ(grid->slot(0).imgCam->picture().cacheKey(), shown);  // handled like a body that is no picture
    ExpectHealth(CamState::Failing, QStringLiteral("picture refused as too large: 30000x30000 pixels"));
    ExpectNextFetchAfter(3);
}

TEST_F(SlotHealthTest, ARefusedConnectionIsFailingAndRetriedAtEveryStart)
{
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        closedPort = probe.serverPort();
    }
    Open(QStringLiteral("http://127.0.0.1:%1/cam.jpg").arg(closedPort));
    ASSERT_TRUE(WaitForOutcome());
    ExpectHealth(CamState::Failing, QStringLiteral("connection refused"));
    // As always: no picture, the indicator stays until the next start, which tries again.
    EXPECT_FALSE(grid->slot(0).imgCam->hasPicture());
    EXPECT_FALSE(grid->slot(0).imgRefresh->isHidden());
    EXPECT_TRUE(grid->cam(0).timRefresh->isActive());
    for (int tick = 1; tick <= 3; ++tick)
        grid->cam(0).timRefresh_Timer();
    EXPECT_EQ(grid->cam(0).slotElapsed, 0);
    ASSERT_TRUE(WaitForOutcome(1));
    EXPECT_EQ(grid->cam(0).health().consecutiveFailures, 2);
    EXPECT_EQ(LogLines(), 1);
}

TEST_F(SlotHealthTest, AHostThatCannotBeFoundIsNamed)
{
    // A name no resolver is asked about: the lookup fails at once, on any machine.
    Open(QStringLiteral("http://no such host/cam.jpg"));
    ASSERT_TRUE(WaitForOutcome());
    ExpectHealth(CamState::Failing, QStringLiteral("host not found: no such host"));
    EXPECT_FALSE(grid->slot(0).imgCam->hasPicture());
    EXPECT_FALSE(grid->slot(0).imgRefresh->isHidden());
    // Tried again after the refresh interval, as always.
    for (int tick = 1; tick < 3; ++tick)
        grid->cam(0).timRefresh_Timer();
    EXPECT_EQ(grid->cam(0).health().consecutiveFailures, 1);
    grid->cam(0).timRefresh_Timer();
    ASSERT_TRUE(WaitForOutcome(1));
    EXPECT_EQ(grid->cam(0).health().consecutiveFailures, 2);
    EXPECT_EQ(LogLines(), 1);
}

TEST_F(SlotHealthTest, AResetInsideTheBodyIsToldFromAClose)
{
    ASSERT_TRUE(OpenAndWait(ScriptedReply::whole(PictureAnswer(MakeTestJpeg(QSize(64, 48))))));
    const qint64 shown = grid->slot(0).imgCam->picture().cacheKey();
    const QByteArray whole = PictureAnswer(MakeTestJpeg(QSize(64, 48), QColor(10, 200, 10)));
    const qsizetype headerSize = whole.indexOf("\r\n\r\n") + 4;
    ASSERT_TRUE(
        FetchAgain(0, ScriptedReply::whole(whole.first(headerSize + 50)).endingWith(ScriptedReply::Ending::Reset)));
    EXPECT_EQ(grid->slot(0).imgCam->picture().cacheKey(), shown);
    ExpectHealth(CamState::Failing,
                 QStringLiteral("connection reset by the server after %1 bytes (HTTP 200 OK)").arg(headerSize + 50));
    ExpectNextFetchAfter(3);
}

struct TlsCase {
    const char* what;
    TestPki::Identity (TestPki::*identity)() const;
    bool trustCa;
    const char* problem;
};

void PrintTo(const TlsCase& c, std::ostream* os)
{
    *os << c.what;
}

class SlotHealthTlsTest : public SlotHealthTest, public testing::WithParamInterface<TlsCase> { };

TEST_P(SlotHealthTlsTest, ACertificateProblemIsPutInWords)
{
    const TestPki& pki = TestPki::shared();
    ASSERT_TRUE(pki.isValid()) << pki.problem().toStdString();
    if (GetParam().trustCa)
        CamSocket::SetExtraCaCertificates({pki.caCertificate()});
    const TestPki::Identity identity = (pki.*GetParam().identity)();
    server.enableTls(identity.certificate, identity.key);
    Open(server.url());
    const bool ended = WaitForOutcome();
    CamSocket::SetExtraCaCertificates({});
    ASSERT_TRUE(ended);
    QString problem = QLatin1String(GetParam().problem);
    if (problem.endsWith(QLatin1String("on ")))
        problem += DateText(identity.certificate.expiryDate().toLocalTime().date());
    ExpectHealth(CamState::Failing, QStringLiteral("TLS failure: ") + problem);
    EXPECT_FALSE(grid->slot(0).imgCam->hasPicture());
    EXPECT_FALSE(grid->slot(0).imgRefresh->isHidden());
    // A failed handshake ends the fetch as a refused connection does, whose retry is checked
    // above; a second handshake here would only lengthen the test.
    EXPECT_TRUE(grid->cam(0).timRefresh->isActive());
}

INSTANTIATE_TEST_SUITE_P(Certificates, SlotHealthTlsTest,
                         testing::Values(TlsCase{"self-signed", &TestPki::selfSigned, false,
                                                 "certificate not trusted: self-signed"},
                                         TlsCase{"another name", &TestPki::otherName, true,
                                                 "certificate name mismatch: it is for elsewhere.example"},
                                         TlsCase{"expired", &TestPki::expired, true, "certificate expired on "}));

TEST_F(SlotHealthTest, AServerThatNeverAnswersIsNamedAtTheNextStart)
{
    server.enqueue(ScriptedReply::silent());
    Open(server.url());
    ASSERT_TRUE(server.waitForRequests(1));
    ASSERT_TRUE(WaitFor([this] { return grid->cam(0).health().phase == FetchPhase::Waiting; }));
    EXPECT_EQ(grid->cam(0).healthState(), CamState::Starting);
    now = now.addSecs(3);
    ExpectNextFetchAfter(3);
    ExpectHealth(CamState::Failing, QStringLiteral("no answer within the refresh interval of 3 s"));
    EXPECT_TRUE(WaitFor([this] { return server.closedByClient() == 1; }));  // abandoned, as always
}

TEST_F(SlotHealthTest, ADownloadSlowerThanTheIntervalSaysWhatItWouldNeed)
{
    // 35% of a 257 KB picture in the 3 s the interval gives: 30 KB/s, about 9 s for the whole.
    const qint64 length = 263314;
    const qint64 sent = 92160;
    const QByteArray head =
        "HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\nContent-Length: " + QByteArray::number(length) + "\r\n\r\n";
    server.enqueue(ScriptedReply::whole(head + QByteArray(sent, '\x55')).endingWith(ScriptedReply::Ending::KeepOpen));
    Open(server.url());
    ASSERT_TRUE(WaitFor([this, sent] { return HttpOf(grid->cam(0)).slotResponse.bytesReceived() == sent; }));
    now = now.addSecs(3);
    ExpectNextFetchAfter(3);
    ExpectHealth(CamState::Failing,
                 QStringLiteral("abandoned at 35% after 3 s, 30 KB/s: the picture needs about "
                                "9 s, longer than the refresh interval of 3 s"));
    EXPECT_FALSE(grid->slot(0).imgCam->hasPicture());
}

TEST_F(SlotHealthTest, AnAddressThatCannotBeSplitIsFailingWithoutItsPassword)
{
    // A user part is taken out of the host now; without a path the address still cannot be split.
    Open(QStringLiteral("http://user:secret@camhost"));
    ExpectHealth(CamState::Failing,
                 QStringLiteral("the address cannot be split into host and path: http://user:***@camhost"));
    // As always: nothing is fetched, the slot stays open with its timer and indicator.
    EXPECT_EQ(server.connectionCount(), 0);
    EXPECT_TRUE(grid->cam(0).timRefresh->isActive());
    EXPECT_FALSE(grid->slot(0).imgRefresh->isHidden());
    for (int tick = 1; tick <= 3; ++tick)
        grid->cam(0).timRefresh_Timer();
    EXPECT_EQ(grid->cam(0).health().consecutiveFailures, 2);
    EXPECT_EQ(LogLines(), 1);
    const QString everything = log.join(QLatin1Char('\n')) + viewerStatus.join(QLatin1Char('\n')) +
        statusTexts.join(QLatin1Char('\n')) + grid->cam(0).healthToolTip();
    EXPECT_FALSE(everything.contains(QStringLiteral("secret")));
}

TEST_F(SlotHealthTest, ARefreshTextThatIsNotANumberIsFailingUntilItIsMended)
{
    const QByteArray jpeg = MakeTestJpeg(QSize(64, 48));
    ASSERT_TRUE(OpenAndWait(ScriptedReply::whole(PictureAnswer(jpeg))));
    const QString shown = QStringLiteral("picture shown: 64x48, %1 bytes, JPEG").arg(jpeg.size());
    grid->UpdateOpenSlots(kName, CamRecord{kName, server.url(), QStringLiteral("fast")});
    ASSERT_TRUE(FetchAgain(0, ScriptedReply::whole(PictureAnswer(jpeg))));
    ExpectHealth(CamState::Failing,
                 QStringLiteral("refresh rate \"fast\" is not a number of seconds; it stays at 3 s; ") + shown);
    EXPECT_EQ(grid->cam(0).slotRefreshSeconds, 3);  // as before: the old interval runs on
    EXPECT_TRUE(statusTexts.contains(
        QStringLiteral("Harbour: refresh rate \"fast\" is not a number of seconds; it stays at 3")));
    EXPECT_EQ(LogLines(), 2);

    grid->UpdateOpenSlots(kName, CamRecord{kName, server.url(), QStringLiteral("5")});
    ASSERT_TRUE(FetchAgain(0, ScriptedReply::whole(PictureAnswer(jpeg))));
    ExpectHealth(CamState::Ok, shown);
    EXPECT_EQ(LogLines(), 3);
}

TEST_F(SlotHealthTest, ACamWhosePictureStopsChangingTurnsStaleAndBackWhenItChanges)
{
    const QDateTime start = now;
    ASSERT_TRUE(OpenAndWait(ScriptedReply::whole(PictureAnswer(MakeTestJpeg(), kStampA))));
    now = start.addSecs(9 * 60);
    ASSERT_TRUE(FetchAgain(0, ScriptedReply::whole(PictureAnswer(MakeTestJpeg(), kStampA))));
    EXPECT_EQ(grid->cam(0).healthState(), CamState::Ok);
    now = start.addSecs(10 * 60);  // ten minutes: more than ten refresh intervals of 3 s
    ASSERT_TRUE(FetchAgain(0, ScriptedReply::whole(PictureAnswer(MakeTestJpeg(), kStampA))));
    ExpectHealth(CamState::Stale, QStringLiteral("no new picture since 5/7/2007 3:59:45 PM"));
    EXPECT_TRUE(ToolTipLines(grid->slot(0).imgCam).contains(QStringLiteral("Last picture: 5/7/2007 4:09:45 PM")));
    EXPECT_TRUE(grid->slot(0).imgCam->hasPicture());

    ASSERT_TRUE(FetchAgain(0, ScriptedReply::whole(PictureAnswer(MakeTestJpeg(), kStampB))));
    EXPECT_EQ(grid->cam(0).healthState(), CamState::Ok);
    EXPECT_FALSE(grid->slot(0).healthMark->isVisibleTo(grid->slot(0).Frame));
    EXPECT_EQ(LogLines(), 3);  // ok, stale, ok
}

TEST_F(SlotHealthTest, ACamWithoutTimeStampsIsNeverStale)
{
    ASSERT_TRUE(OpenAndWait(ScriptedReply::whole(PictureAnswer(MakeTestJpeg()))));
    now = now.addDays(2);
    ASSERT_TRUE(FetchAgain(0, ScriptedReply::whole(PictureAnswer(MakeTestJpeg()))));
    EXPECT_EQ(grid->cam(0).healthState(), CamState::Ok);
    EXPECT_TRUE(ToolTipLines(grid->slot(0).imgCam)
                    .contains(QStringLiteral("Last new picture: unknown (the cam sends no Last-Modified)")));
}

// A cam whose picture froze while its burnt-in clock ticks on, and whose server stamps every
// picture anew: with the clock masked it is frozen after frozenMinutes, under any rule.
TEST_F(SlotHealthTest, APictureWhoseClockAloneTicksIsFrozenWithTheClockMasked)
{
    const QDateTime start = now;
    const auto answer = [&](int minute) {
        const QString time = QTime(12, 0).addSecs(minute * 77).toString(QStringLiteral("hh:mm:ss"));
        return ScriptedReply::whole(PictureAnswer(JpegOf(SceneAt(time)), HttpDate(now)));
    };
    // Unmasked, the ticking clock is a change: never frozen, whatever the time.
    ASSERT_TRUE(OpenAndWait(answer(0), QStringLiteral("5")));
    for (int minute = 1; minute <= 11; ++minute) {
        now = start.addSecs(60 * minute);
        ASSERT_TRUE(FetchAgain(0, answer(minute)));
        ASSERT_EQ(grid->cam(0).healthState(), CamState::Ok) << minute;
    }

    // Masked (as the Viewer stores it; taken from the next answer on), the picture has not
    // changed since the last answer.
    ASSERT_TRUE(SetCamSetting(kName, QString::fromLatin1(CamSettingNames::mask), MaskText({kClockArea})));
    const QDateTime masked = now;
    for (int minute = 12; minute <= 22; ++minute) {
        now = start.addSecs(60 * minute);
        ASSERT_TRUE(FetchAgain(0, answer(minute)));
        if (masked.secsTo(now) < 600) {
            ASSERT_EQ(grid->cam(0).healthState(), CamState::Ok) << minute;
        }
    }
    ExpectHealth(CamState::Frozen,
                 QStringLiteral("the picture outside the mask has not changed since ") + DateTimeText(masked) +
                     QStringLiteral(", though the cam keeps sending new ones"));
    EXPECT_EQ(ToolTipLines(grid->slot(0).imgCam).value(2),
              QStringLiteral("Last fetch: ") + OutcomeReason(grid->cam(0).health().last));

    // The cam's own rule, the content, says the same (not new), and a changed scene ends it.
    ASSERT_TRUE(SetCamSetting(kName, QString::fromLatin1(CamSettingNames::newPictureRule), QStringLiteral("content")));
    now = now.addSecs(60);
    ASSERT_TRUE(FetchAgain(0, answer(23)));
    EXPECT_EQ(grid->cam(0).healthState(), CamState::Frozen);
    EXPECT_FALSE(grid->cam(0).slotIsNew);
    QImage dawn = ClockScene();
    dawn.invertPixels();
    now = now.addSecs(60);
    ASSERT_TRUE(FetchAgain(0, ScriptedReply::whole(PictureAnswer(JpegOf(dawn), HttpDate(now)))));
    EXPECT_EQ(grid->cam(0).healthState(), CamState::Ok);
    EXPECT_TRUE(grid->cam(0).slotIsNew);
}

// Servers whose Last-Modified cannot tell a new picture: one sends none, one stamps every answer
// with the time of the request. Each gets its line in the tool tip and the Status, logged once.
TEST_F(SlotHealthTest, StampsThatCannotBeTrustedAreToldOnce)
{
    const QByteArray jpeg = MakeTestJpeg(QSize(64, 48));
    const QString none = StampTrustText(StampTrust::NoStamps);
    ASSERT_TRUE(OpenAndWait(ScriptedReply::whole(PictureAnswer(jpeg)), QStringLiteral("5")));
    for (int i = 1; i < kStampWindow; ++i) {
        EXPECT_FALSE(grid->cam(0).healthSummary().contains(none)) << i;
        now = now.addSecs(5);
        ASSERT_TRUE(FetchAgain(0, ScriptedReply::whole(PictureAnswer(jpeg))));
    }
    EXPECT_EQ(ToolTipLines(grid->slot(0).imgCam).value(2), none);
    EXPECT_TRUE(viewerStatus.last().endsWith(QStringLiteral("; ") + none)) << viewerStatus.last().toStdString();
    EXPECT_EQ(log.filter(none).size(), 1);
    EXPECT_EQ(log.filter(none).constFirst(), kName + QStringLiteral(": ") + none);

    // The stamp of the request's time: the answers are composed as the requests come.
    grid->cmdStop_Click(0);
    const QString every = StampTrustText(StampTrust::EveryAnswer);
    QObject::connect(&server, &FakeCamServer::requestReceived, &server,
                     [&] { server.enqueue(ScriptedReply::whole(PictureAnswer(jpeg, HttpDate(now)))); });
    Open(server.url(), QStringLiteral("5"));
    ASSERT_TRUE(WaitForHandled(0));
    const auto fetch = [&] {
        now = now.addSecs(5);
        grid->cam(0).cmdRefresh_Click();
        return WaitForHandled(0);
    };
    for (int i = 0; i < kStampWindow; ++i) {
        EXPECT_FALSE(grid->cam(0).healthToolTip().contains(every)) << i;
        ASSERT_TRUE(fetch());
    }
    EXPECT_TRUE(grid->cam(0).slotIsNew) << "the default rule believes the stamp";
    EXPECT_EQ(ToolTipLines(grid->slot(0).imgCam).value(2), every);
    // The Viewer's Status line, were the Viewer to show it.
    EXPECT_TRUE(grid->cam(0).healthSummary().endsWith(QStringLiteral("; ") + every));
    ASSERT_TRUE(fetch());
    EXPECT_EQ(log.filter(every).size(), 1);
    // Where the content decides, the stamps do not matter, and nothing is said.
    FetchOptions content;
    content.newPictureRule = NewPictureRule::Content;
    grid->cams().setFetchOptions(content);
    EXPECT_FALSE(grid->cam(0).healthSummary().contains(every));
}

TEST_F(SlotHealthTest, TheStaleThresholdIsASetting)
{
    grid->cams().setStaleMinutes(30);
    const QDateTime start = now;
    ASSERT_TRUE(OpenAndWait(ScriptedReply::whole(PictureAnswer(MakeTestJpeg(), kStampA))));
    now = start.addSecs(29 * 60);
    ASSERT_TRUE(FetchAgain(0, ScriptedReply::whole(PictureAnswer(MakeTestJpeg(), kStampA))));
    EXPECT_EQ(grid->cam(0).healthState(), CamState::Ok);
    grid->cams().setStaleMinutes(20);  // takes effect at once
    EXPECT_EQ(grid->cam(0).healthState(), CamState::Stale);
    EXPECT_TRUE(log.last().startsWith(QStringLiteral("Harbour: stale: ")));
}

TEST_F(SlotHealthTest, A404PictureIsShownAsItAlwaysWasAndTheReasonSaysSo)
{
    HttpAnswer answer;
    answer.statusLine = "HTTP/1.1 404 Not Found";
    answer.body = MakeTestJpeg(QSize(30, 20));
    ASSERT_TRUE(OpenAndWait(ScriptedReply::whole(answer.bytes())));
    EXPECT_EQ(grid->slot(0).imgCam->picture().size(), QSize(30, 20));
    ExpectHealth(
        CamState::Ok,
        QStringLiteral("picture shown: 30x20, %1 bytes, JPEG, despite HTTP 404 Not Found").arg(answer.body.size()));
    ExpectNextFetchAfter(3);
}

TEST_F(SlotHealthTest, AStopAndStopAllClearTheHealth)
{
    HttpAnswer answer;
    answer.statusLine = "HTTP/1.1 500 Internal Server Error";
    answer.contentType = "text/plain";
    answer.body = "boom";
    ASSERT_TRUE(OpenAndWait(ScriptedReply::whole(answer.bytes())));
    ASSERT_EQ(grid->cam(0).healthState(), CamState::Failing);
    grid->cmdStop_Click(0);
    const ViewerSlot& s = grid->slot(0);
    WatchedCam& sCam = grid->cam(0);
    EXPECT_EQ(sCam.health().last.kind, FetchOutcomeKind::None);
    EXPECT_EQ(sCam.health().consecutiveFailures, 0);
    EXPECT_FALSE(sCam.health().lastPictureShown.isValid());
    EXPECT_FALSE(s.healthMark->isVisibleTo(s.Frame));
    EXPECT_EQ(log.last(), QStringLiteral("Harbour: stopped"));

    // Reopened, it starts afresh; Stop All clears it the same way.
    ASSERT_TRUE(OpenAndWait(ScriptedReply::whole(answer.bytes())));
    EXPECT_EQ(sCam.health().consecutiveFailures, 1);
    grid->cmdStopAll_Click();
    EXPECT_EQ(sCam.health().last.kind, FetchOutcomeKind::None);
    EXPECT_FALSE(s.healthMark->isVisibleTo(s.Frame));
    EXPECT_EQ(log.count(QStringLiteral("Harbour: stopped")), 2);
}

TEST_F(SlotHealthTest, TheMarkTakesNoClickAndMovesNoControl)
{
    ASSERT_TRUE(OpenAndWait(ScriptedReply::closeAtOnce()));
    const ViewerSlot& s = grid->slot(0);
    ASSERT_TRUE(s.healthMark->isVisibleTo(s.Frame));
    EXPECT_TRUE(s.healthMark->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(s.healthMark->parentWidget(), s.Picture2);
    // The panel's own controls stay where the layout put them.
    EXPECT_EQ(s.Picture2->geometry(), QRect(12, 20, 85, 61));
    EXPECT_EQ(s.imgCam->geometry(), QRect(-1, -1, 85, 64));
    EXPECT_EQ(s.cmdRefresh->geometry().topLeft(), QPoint(12, 92));
}

}  // namespace
