// A watched cam without any window, as a recorder runs it: a whole life against a loopback
// server, with the clock and the refresh tick in the test's hands.
#include <gtest/gtest.h>

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "CamSocket.h"
#include "DateTimeText.h"
#include "FakeCamServer.h"
#include "ProgramFolder.h"
#include "TestPictures.h"
#include "TestPki.h"
#include "WatchedCams.h"

namespace {

struct LifeCase {
    const char* what;
    bool tls;
    bool signIn;
};

void PrintTo(const LifeCase& c, std::ostream* os)
{
    *os << c.what;
}

class WatchedCamLife : public testing::TestWithParam<LifeCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        previousFolder = ProgramFolder();
        SetProgramFolder(home.path());
        ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("cam")));
        SetCurrentDateTimeSource([this] { return now; });
        if (GetParam().tls) {
            const TestPki& pki = TestPki::shared();
            ASSERT_TRUE(pki.isValid()) << pki.problem().toStdString();
            CamSocket::SetExtraCaCertificates({pki.caCertificate()});
            server.enableTls(pki);
        }
        ASSERT_TRUE(server.isListening());
        cams.needs().autoSave = [] { return true; };  // a recorder saves every new picture
        cams.setTickInterval(3600 * 1000);            // the test gives the ticks
        cams.setStaleMinutes(1);
    }

    void TearDown() override
    {
        CamSocket::SetExtraCaCertificates({});
        SetCurrentDateTimeSource({});
        SetProgramFolder(previousFolder);
    }

    // The next answer: a picture stamped `lastModified`, or a page of the status given.
    void Serve(const QByteArray& lastModified, const QByteArray& status = "HTTP/1.1 200 OK")
    {
        HttpAnswer answer;
        answer.statusLine = status;
        answer.lastModified = lastModified;
        answer.body = MakeTestJpeg();
        if (!status.contains(" 200 ")) {
            answer.contentType = "text/html";
            answer.body = "<h1>gone</h1>";
        }
        server.enqueue(ScriptedReply::whole(answer.bytes()));
    }

    // The refresh interval's ticks, `seconds` of the clock apart, then the fetch they start.
    bool NextFetch(int seconds = 5)
    {
        const int ended = ends.count();
        for (int tick = 0; tick < 5; ++tick) {
            now = now.addSecs(seconds / 5);
            cam().timRefresh_Timer();
        }
        return QTest::qWaitFor([&] { return ends.count() > ended; }, 10'000);
    }

    WatchedCam& cam() { return cams.cam(3); }
    QStringList Saved() const
    {
        return QDir(home.filePath(QStringLiteral("cam"))).entryList({QStringLiteral("*.jpg")}, QDir::Files);
    }

    QTemporaryDir home;
    QString previousFolder;
    QDateTime now{QDate(2007, 5, 7), QTime(15, 59, 45)};
    FakeCamServer server;
    WatchedCams cams;
    QSignalSpy ends{&cams.cam(3), &WatchedCam::healthReported};
};

TEST_P(WatchedCamLife, OpensFetchesFailsTurnsStaleRecoversAndStops)
{
    QSignalSpy newPictures(&cam(), &WatchedCam::newPictureShown);
    QSignalSpy saved(&cams, &WatchedCams::pictureSaved);
    QSignalSpy changes(&cam(), &WatchedCam::healthChanged);
    QString address = server.url();
    if (GetParam().signIn) {
        address.insert(address.indexOf(QLatin1String("://")) + 3, QLatin1String("viewer:s3cret@"));
        HttpAnswer refusal;
        refusal.statusLine = "HTTP/1.1 401 Unauthorized";
        refusal.contentType = "text/html";
        refusal.extraLines = {"WWW-Authenticate: Basic realm=\"cams\""};
        refusal.body = "<h1>401</h1>";
        server.enqueue(ScriptedReply::whole(refusal.bytes()));
    }
    Serve("Mon, 07 May 2007 15:59:45 GMT");

    // Opens and fetches: the first stamp is not new, and nothing is saved.
    cam().open(QStringLiteral("Yard"), address, QStringLiteral("5"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return cam().healthState() == CamState::Ok; }, 10'000))
        << cam().healthSummary().toStdString();
    EXPECT_TRUE(cam().isOpen());
    EXPECT_EQ(cam().picture().size(), QSize(64, 48));
    EXPECT_EQ(cam().updatedText(), QStringLiteral(" Mon, 07 May 2007 15:59:45 GMT"));
    EXPECT_TRUE(newPictures.isEmpty());
    if (GetParam().signIn) {
        ASSERT_EQ(server.connectionCount(), 2);
        EXPECT_TRUE(server.request(1).contains("\r\nAuthorization: Basic dmlld2VyOnMzY3JldA==\r\n"));
        EXPECT_TRUE(cam().health().notes.isEmpty()) << "over TLS the password is not sent in the clear";
    }

    // A new picture: shown, told and saved.
    Serve("Mon, 07 May 2007 16:00:45 GMT");
    ASSERT_TRUE(NextFetch());
    EXPECT_EQ(newPictures.count(), 1);
    ASSERT_EQ(saved.count(), 1);
    EXPECT_EQ(Saved(), QStringList{QFileInfo(saved.at(0).at(2).toString()).fileName()});
    EXPECT_EQ(cam().refreshedText(), DateTimeText(now));

    // Fails with a reason; the picture shown stays.
    Serve({}, "HTTP/1.1 404 Not Found");
    ASSERT_TRUE(NextFetch());
    EXPECT_EQ(cam().healthState(), CamState::Failing);
    EXPECT_EQ(cam().healthSummary(), QStringLiteral("failing: HTTP 404 Not Found, text/html, 13 bytes"));
    EXPECT_EQ(changes.last().at(0).value<CamState>(), CamState::Failing);

    // The same picture for longer than a minute (ten intervals are less): stale.
    Serve("Mon, 07 May 2007 16:00:45 GMT");
    ASSERT_TRUE(NextFetch(35));
    EXPECT_EQ(cam().healthState(), CamState::Ok);
    Serve("Mon, 07 May 2007 16:00:45 GMT");
    ASSERT_TRUE(NextFetch(35));
    EXPECT_EQ(cam().healthState(), CamState::Stale);

    // A new picture recovers it.
    Serve("Mon, 07 May 2007 16:02:00 GMT");
    ASSERT_TRUE(NextFetch());
    EXPECT_EQ(cam().healthState(), CamState::Ok);
    EXPECT_EQ(newPictures.count(), 2);
    EXPECT_EQ(Saved().size(), 2);

    // Stops: nothing runs, nothing is shown, the record is cleared.
    cam().cmdStop_Click();
    EXPECT_FALSE(cam().isOpen());
    EXPECT_FALSE(cam().timRefresh->isActive());
    EXPECT_TRUE(cam().picture().isNull());
    EXPECT_EQ(cam().healthState(), CamState::Starting);
}

INSTANTIATE_TEST_SUITE_P(Sources, WatchedCamLife,
                         testing::Values(LifeCase{"http", false, false}, LifeCase{"https_signed_in", true, true}));

}  // namespace
