// A cam list that holds a password in an address is readable by its owner only, from the
// moment the password is written; one without keeps the permissions it had.
#include <QStringList>

#include "CamList.h"
#include "CamListTestSupport.h"

namespace {

class CamListPassword : public ProgramFolderTest {
protected:
    // Owner, group and others; not the "user" bits, which say what this process may do.
    QFileDevice::Permissions Permissions() const
    {
        return QFile::permissions(CamListPath()) & QFileDevice::Permissions::fromInt(0x7077);
    }
    static constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    static constexpr QFileDevice::Permissions kShared =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
};

TEST_F(CamListPassword, AppendingOrEditingInAPasswordMakesTheFileOwnerOnly)
{
    QStringList names;
    LoadCamList(names);
    AppendCamRecord(QStringLiteral("Open"), QStringLiteral("http://camhost/cam.jpg"), QStringLiteral("30"));
    ASSERT_TRUE(QFile::setPermissions(CamListPath(), kShared));
    AppendCamRecord(QStringLiteral("Plain user"), QStringLiteral("http://viewer@camhost/cam.jpg"),
                    QStringLiteral("30"));
    EXPECT_EQ(Permissions(), kShared);

    AppendCamRecord(QStringLiteral("Locked"), QStringLiteral("http://viewer:secret@camhost/cam.jpg"),
                    QStringLiteral("30"));
    EXPECT_EQ(Permissions(), kOwnerOnly);

    // Rewritten (an edit) while another record still holds one: stays owner-only.
    ASSERT_TRUE(QFile::setPermissions(CamListPath(), kShared));
    ASSERT_TRUE(
        ReplaceCamRecord({QStringLiteral("Open"), QStringLiteral("http://camhost/cam.jpg"), QStringLiteral("30")},
                         {QStringLiteral("Open"), QStringLiteral("http://camhost/now.jpg"), QStringLiteral("5")}));
    EXPECT_EQ(Permissions(), kOwnerOnly);
}

TEST_F(CamListPassword, AListWithoutPasswordsKeepsItsPermissions)
{
    QStringList names;
    LoadCamList(names);
    AppendCamRecord(QStringLiteral("Open"), QStringLiteral("http://camhost/cam.jpg"), QStringLiteral("30"));
    ASSERT_TRUE(QFile::setPermissions(CamListPath(), kShared));
    ASSERT_TRUE(
        RemoveCamRecord({QStringLiteral("Open"), QStringLiteral("http://camhost/cam.jpg"), QStringLiteral("30")}));
    EXPECT_EQ(Permissions(), kShared);
}

}  // namespace
