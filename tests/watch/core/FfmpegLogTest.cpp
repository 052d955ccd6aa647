// FFmpeg's own log lines in the program's log: joined, masked and at the mapped level.
#include <gtest/gtest.h>

#include <QList>
#include <QLoggingCategory>
#include <QMutex>
#include <thread>

#include "FfmpegLog.h"

extern "C" {
#include <libavutil/log.h>
}

namespace {
struct Logged {
    QtMsgType type;
    QString text;
};
QMutex caughtLock;
QList<Logged> caught;

void Catch(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (QLatin1String(context.category) != QLatin1String("tolvane.ffmpeg"))
        return;
    const QMutexLocker lock(&caughtLock);
    caught.append({type, text});
}

// Every line of the category, debug included, caught while it lives.
class CaughtLog {
public:
    CaughtLog()
    {
        InstallFfmpegLog();
        caught.clear();
        QLoggingCategory::setFilterRules(QStringLiteral("tolvane.ffmpeg=true"));
        earlier_ = qInstallMessageHandler(Catch);
    }
    ~CaughtLog()
    {
        qInstallMessageHandler(earlier_);
        QLoggingCategory::setFilterRules({});
    }

private:
    QtMessageHandler earlier_ = nullptr;
};
}  // namespace

TEST(FfmpegLog, JoinsPartsOfALineAndMasksEveryPasswordInIt)
{
    const CaughtLog log;
    av_log(nullptr, AV_LOG_ERROR, "Opening '%s' ", "rtsp://viewer:s3cr%40t@127.0.0.1:8554/cam");
    av_log(nullptr, AV_LOG_ERROR, "(after %s) ", "http://a:b@[::1]:80");
    // Parts from another thread in between go to their own line.
    std::thread([] { av_log(nullptr, AV_LOG_ERROR, "elsewhere\n"); }).join();
    av_log(nullptr, AV_LOG_ERROR, "failed: %d\n", 401);
    ASSERT_EQ(caught.size(), 2);
    EXPECT_EQ(caught[0].text, QStringLiteral("elsewhere"));
    EXPECT_EQ(caught[1].type, QtWarningMsg);
    EXPECT_EQ(
        caught[1].text,
        QStringLiteral("Opening 'rtsp://viewer:***@127.0.0.1:8554/cam' (after http://a:***@[::1]:80) failed: 401"));

    // A line longer than the buffer is cut before an address it cannot show whole.
    caught.clear();
    av_log(nullptr, AV_LOG_ERROR, "%s rtsp://viewer:%s@host/cam\n", QByteArray(1000, 'x').constData(),
           QByteArray(100, 'p').constData());
    av_log(nullptr, AV_LOG_ERROR, "next\n");
    ASSERT_EQ(caught.size(), 2);
    EXPECT_FALSE(caught[0].text.contains(QLatin1String("ppp")));
    EXPECT_EQ(caught[1].text, QStringLiteral("next"));
}

TEST(FfmpegLog, MapsFfmpegLevelsAndKeepsToFfmpegsOwnLevel)
{
    const CaughtLog log;
    const int level = av_log_get_level();
    av_log_set_level(AV_LOG_INFO);
    av_log(nullptr, AV_LOG_FATAL, "fatal\n");
    av_log(nullptr, AV_LOG_WARNING, "warning\n");
    av_log(nullptr, AV_LOG_INFO, "info\n");
    av_log(nullptr, AV_LOG_VERBOSE, "verbose\n");  // over FFmpeg's level: not handed on
    av_log_set_level(level);
    ASSERT_EQ(caught.size(), 3);
    EXPECT_EQ(caught[0].type, QtWarningMsg);
    EXPECT_EQ(caught[1].type, QtInfoMsg);
    EXPECT_EQ(caught[2].type, QtDebugMsg);
    EXPECT_EQ(caught[2].text, QStringLiteral("info"));

    // Lines the category does not let through are dropped.
    caught.clear();
    QLoggingCategory::setFilterRules(QStringLiteral("tolvane.ffmpeg.info=false"));
    av_log(nullptr, AV_LOG_WARNING, "warning\n");
    av_log(nullptr, AV_LOG_ERROR, "error\n");
    ASSERT_EQ(caught.size(), 1);
    EXPECT_EQ(caught[0].text, QStringLiteral("error"));
}
