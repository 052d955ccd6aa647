#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "CamCommands.h"
#include "CamDialogs.h"
#include "CamListBox.h"
#include "CamListTestSupport.h"
#include "CamSettings.h"
#include "Form4.h"
#include "ProductInfo.h"
#include "frmImport.h"

namespace {
const QString kUrlTip =
    "enter the exact path to the image (found by right clicking an image in your browser and selecting \"properties\"";

struct SlotUpdate {
    QString oldName;
    CamRecord edited;
};

// The main window's part: List1 in a window, the commands, and hooks that record their calls.
class CamCommandsTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        List1 = new QListWidget(&mainWindow);
        List1->setObjectName("List1");
        mainWindow.resize(400, 300);
        List1->resize(400, 300);
        commands =
            std::make_unique<CamCommands>(List1, &mainWindow,
                                          CamCommandHooks{[this] { ++opened; },
                                                          [this](const QString& oldName, const CamRecord& edited) {
                                                              updates.push_back({oldName, edited});
                                                          }});
    }
    void TearDown() override
    {
        commands->unloadAll();
        commands.reset();
        ProgramFolderTest::TearDown();
    }
    void startWith(const QByteArray& content)
    {
        WriteBytes(CamListPath(), content);
        LoadCamList(List1);
    }
    QStringList entries() const
    {
        QStringList texts;
        for (int i = 0; i < List1->count(); ++i)
            texts << List1->item(i)->text();
        return texts;
    }
    void select(const QString& text)
    {
        const auto found = List1->findItems(text, Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << text.toStdString();
        List1->setCurrentItem(found.first());
        ASSERT_TRUE(IsCamSelected(List1));
    }
    QByteArray bytes() const { return FileBytes(CamListPath()); }

    ScriptedPrompt prompt;
    QWidget mainWindow;
    QListWidget* List1 = nullptr;
    std::unique_ptr<CamCommands> commands;
    int opened = 0;
    std::vector<SlotUpdate> updates;
};

const char* const kRefreshRule = "the refresh time must be a whole number of seconds from 1 to 999";
const QByteArray kThreeCams = "\r\n[name]A\r\nhttp://a/\r\n10\r\n\r\n[name]B\r\nhttp://b/\r\n20\r\n\r\n"
                              "[name]C\r\nhttp://c/\r\n30\r\n\r\n";
}  // namespace

TEST_F(CamCommandsTest, TheUntouchedAddDialogAddsMyCam)
{
    startWith("\r\n");
    commands->cmdAdd_Click();
    Form2* form = commands->form2();
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->isModal());
    EXPECT_EQ(form->windowTitle(), ProductName() + " :: Add a Cam");
    EXPECT_EQ(form->Label1->text(), "Name:");
    EXPECT_EQ(form->Label2->text(), "URL:");
    EXPECT_EQ(form->Label3->text(), "Refresh:");
    EXPECT_EQ(form->Label4->text(), "seconds");
    EXPECT_EQ(form->Command1->text(), "OK");
    EXPECT_EQ(form->Command2->text(), "Cancel");
    EXPECT_EQ(form->Text1->toolTip(), "create a unique name");
    EXPECT_EQ(form->Text2->toolTip(), kUrlTip);
    EXPECT_EQ(form->Text3->toolTip(), "Enter the time in seconds");
    EXPECT_EQ(form->findChild<QLineEdit*>("Text3"), form->Text3);

    // A second request shows the same window.
    commands->cmdAdd_Click();
    EXPECT_EQ(commands->form2(), form);

    form->Command1->click();
    EXPECT_EQ(bytes(), QByteArray("\r\n[name]My Cam\r\nhttp://\r\n60\r\n\r\n"));
    EXPECT_EQ(entries(), QStringList({"My Cam"}));
    EXPECT_TRUE(List1->selectedItems().isEmpty());
    EXPECT_EQ(commands->form2(), nullptr);
    EXPECT_TRUE(prompt.asked.empty());
}

TEST_F(CamCommandsTest, StreamAddressesAreAddedAndEditedAsTypedAndTheirPasswordsKeptPrivate)
{
    startWith("\r\n");
    commands->cmdAdd_Click();
    commands->form2()->Text1->setText("Gate");
    commands->form2()->Text2->setText("rtsp://admin:p%40ss%3Aw@10.0.0.5:554/Streaming/Channels/101");
    commands->form2()->Text3->setText("10");
    commands->form2()->Command1->click();
    EXPECT_TRUE(prompt.asked.empty());
    EXPECT_EQ(
        bytes(),
        QByteArray("\r\n[name]Gate\r\nrtsp://admin:p%40ss%3Aw@10.0.0.5:554/Streaming/Channels/101\r\n10\r\n\r\n"));
    EXPECT_EQ(QFile::permissions(CamListPath()) & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());
    select("Gate");
    commands->cmdEdit_Click();
    EXPECT_EQ(commands->form3()->Text2->text(), "rtsp://admin:p%40ss%3Aw@10.0.0.5:554/Streaming/Channels/101");
    commands->form3()->Text2->setText("rtsps://admin:p%40ss%3Aw@gate.example:322/live");
    commands->form3()->Command1->click();
    EXPECT_TRUE(prompt.asked.empty());
    EXPECT_EQ(bytes(), QByteArray("\r\n[name]Gate\r\nrtsps://admin:p%40ss%3Aw@gate.example:322/live\r\n10\r\n\r\n"));
}

TEST_F(CamCommandsTest, CancelWritesNothingAndTheNextAddStartsFromTheDesignTexts)
{
    startWith("\r\n");
    commands->cmdAdd_Click();
    commands->form2()->Text1->setText("Typed");
    commands->form2()->Command2->click();
    EXPECT_EQ(commands->form2(), nullptr);
    EXPECT_EQ(bytes(), QByteArray("\r\n"));
    commands->cmdAdd_Click();
    EXPECT_EQ(commands->form2()->Text1->text(), "My Cam");
    EXPECT_EQ(commands->form2()->Text2->text(), "http://");
    EXPECT_EQ(commands->form2()->Text3->text(), "60");
}

TEST_F(CamCommandsTest, AListedNameIsRefusedByAddAndEditButAnEditMayKeepItsOwn)
{
    startWith(kThreeCams);
    commands->cmdAdd_Click();
    commands->form2()->Text1->setText("B");
    commands->form2()->Command1->click();
    select("A");
    commands->cmdEdit_Click();
    commands->form3()->Text1->setText("C");
    commands->form3()->Command1->click();
    ASSERT_EQ(prompt.asked.size(), 2u);
    EXPECT_EQ(prompt.asked[0].title, ":: error");
    EXPECT_EQ(prompt.asked[0].text, "a cam named \"B\" is already in the list: choose another name");
    EXPECT_EQ(prompt.asked[1].text, "a cam named \"C\" is already in the list: choose another name");
    EXPECT_EQ(bytes(), kThreeCams);
    commands->form2()->Text1->setText("b");  // letter case counts, as in lookups
    commands->form2()->Command1->click();
    commands->form3()->Text1->setText("A");
    commands->form3()->Command1->click();
    EXPECT_EQ(prompt.asked.size(), 2u);
    EXPECT_EQ(entries(), QStringList({"A", "B", "C", "b"}));
}

struct EmptyFieldCase {
    const char* label;
    const char* name;
    const char* url;
    const char* refresh;
    bool accepted;
    const char* message = "you must enter all information";
};

class CamTextChecks : public CamCommandsTest, public testing::WithParamInterface<EmptyFieldCase> { };

TEST_P(CamTextChecks, EveryFieldMustHoldSomethingButBlanksCount)
{
    const EmptyFieldCase& c = GetParam();
    startWith("\r\n");
    for (const bool editing : {false, true}) {
        CamDialog* form = nullptr;
        if (editing) {
            startWith("\r\n[name]E\r\nu\r\n1\r\n");
            select("E");
            commands->cmdEdit_Click();
            form = commands->form3();
        } else {
            commands->cmdAdd_Click();
            form = commands->form2();
        }
        ASSERT_TRUE(form);
        const QByteArray before = bytes();
        form->Text1->setText(c.name);
        form->Text2->setText(c.url);
        form->Text3->setText(c.refresh);
        prompt.asked.clear();
        form->Command1->click();
        if (c.accepted) {
            EXPECT_TRUE(prompt.asked.empty());
            EXPECT_EQ(FindCamRecord(c.name), (CamRecord{c.name, c.url, c.refresh}));
            EXPECT_TRUE(form != commands->form2() && form != commands->form3());
            continue;
        }
        ASSERT_EQ(prompt.asked.size(), 1u);
        EXPECT_EQ(prompt.asked[0].title, ":: error");
        EXPECT_EQ(prompt.asked[0].text, c.message);
        EXPECT_EQ(prompt.asked[0].buttons, PromptButtons::Ok);
        EXPECT_EQ(bytes(), before);
        ASSERT_TRUE(form->isVisible());
        EXPECT_EQ(form->typedRecord(), (CamRecord{c.name, c.url, c.refresh}));
        form->Command2->click();
    }
}

INSTANTIATE_TEST_SUITE_P(CamCommandsTest, CamTextChecks,
                         testing::Values(EmptyFieldCase{"BlankName", "   ", "http://x/", "5", true},
                                         EmptyFieldCase{"EmptyName", "", "http://x/", "5", false},
                                         EmptyFieldCase{"EmptyUrl", "N", "", "5", false},
                                         EmptyFieldCase{"EmptyRefresh", "N", "http://x/", "", false},
                                         EmptyFieldCase{"LettersAsRefresh", "N", "http://", "abc", false, kRefreshRule},
                                         EmptyFieldCase{"ZeroRefresh", "N", "http://", "0", false, kRefreshRule},
                                         EmptyFieldCase{"RefreshPast999", "N", "http://", "1000", false, kRefreshRule},
                                         EmptyFieldCase{"LongestRefresh", "N", "http://", "999", true}),
                         [](const testing::TestParamInfo<EmptyFieldCase>& info) {
                             return std::string(info.param.label);
                         });

TEST_F(CamCommandsTest, TheRefreshBoxesTakeAtMostThreeCharacters)
{
    startWith("\r\n[name]E\r\nu\r\n1\r\n");
    commands->cmdAdd_Click();
    select("E");
    commands->cmdEdit_Click();
    for (QLineEdit* box : {commands->form2()->Text3, commands->form3()->Text3}) {
        box->clear();
        QTest::keyClicks(box, "12345");
        EXPECT_EQ(box->text(), "123");
        box->clear();
        QTest::keyClicks(box, "x9y8");
        EXPECT_EQ(box->text(), "98");
        // A pasted number too long for the box is refused whole, never cut to another number.
        box->setText("7");
        QApplication::clipboard()->setText("5000");
        box->selectAll();
        box->paste();
        EXPECT_EQ(box->text(), "7");
    }
    EXPECT_EQ(commands->form2()->lblRefreshRule->text(), "(digits only, 1 to 999)");
}

TEST_F(CamCommandsTest, AStoredRefreshTextLongerThanTheBoxComesBackUnchanged)
{
    startWith("\r\n[name]Hourly\r\nhttp://h/\r\n3600\r\n\r\n");
    select("Hourly");
    commands->cmdEdit_Click();
    Form3* form = commands->form3();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->Text3->text(), "3600");
    form->Text1->setText("Hourly cam");
    form->Command1->click();
    EXPECT_EQ(bytes(), QByteArray("\r\n[name]Hourly cam\r\nhttp://h/\r\n3600\r\n\r\n"));
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].edited.refresh, "3600");
}

TEST_F(CamCommandsTest, EditAndDeleteWithNothingSelectedShowOops)
{
    startWith(kThreeCams);
    mainWindow.setGeometry(100, 80, 560, 420);  // inside the offscreen 800 x 600 screen
    mainWindow.show();
    commands->cmdEdit_Click();
    Form4* notice = NoticeWindow();
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->windowModality(), Qt::ApplicationModal);
    EXPECT_LE((notice->frameGeometry().center() - mainWindow.frameGeometry().center()).manhattanLength(), 4);
    EXPECT_EQ(notice->windowTitle(), "Oops!");
    EXPECT_EQ(notice->Label1->text(), "You must first select a cam from the list.");
    EXPECT_EQ(notice->findChildren<QPushButton*>(), QList<QPushButton*>{notice->cmdOK});
    EXPECT_EQ(notice->cmdOK->text(), "OK");
    EXPECT_EQ(commands->form3(), nullptr);

    notice->cmdOK->click();
    EXPECT_FALSE(notice->isVisible());
    commands->cmdRemove_Click();
    EXPECT_EQ(NoticeWindow(), notice);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_TRUE(prompt.asked.empty());
    EXPECT_EQ(bytes(), kThreeCams);
    EXPECT_EQ(entries(), QStringList({"A", "B", "C"}));
    QTest::keyClick(notice, Qt::Key_Escape);
    EXPECT_FALSE(notice->isVisible());
}

TEST_F(CamCommandsTest, DeleteAsksFirstAndCancelChangesNothing)
{
    startWith(kThreeCams);
    select("B");
    prompt.answerInTurn({PromptAnswer::Cancel});
    commands->cmdRemove_Click();
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].title, "Confirm Delete");
    EXPECT_EQ(prompt.asked[0].text, "Are you sure you want to delete B?");
    EXPECT_EQ(prompt.asked[0].buttons, PromptButtons::OkCancel);
    EXPECT_EQ(bytes(), kThreeCams);
    EXPECT_EQ(entries(), QStringList({"A", "B", "C"}));

    commands->cmdRemove_Click();
    EXPECT_EQ(bytes(),
              QByteArray("\r\n[name]A\r\nhttp://a/\r\n10\r\n\r\n\r\n\r\n\r\n[name]C\r\nhttp://c/\r\n30\r\n\r\n\r\n"));
    EXPECT_EQ(entries(), QStringList({"A", "C"}));
    EXPECT_TRUE(List1->selectedItems().isEmpty());
}

// The list is read before its entries are replaced: here the file turns unreadable the moment
// the list box is emptied, and the list must still show what the file held after the delete.
TEST_F(CamCommandsTest, DeleteReadsTheListBeforeReplacingItsEntries)
{
    startWith(kThreeCams);
    select("B");
    int emptied = 0;
    QObject whileTheTestRuns;
    QObject::connect(List1->model(), &QAbstractItemModel::modelAboutToBeReset, &whileTheTestRuns, [&] {
        if (emptied++ > 0)
            return;
        QFile list(CamListPath());
        ASSERT_TRUE(list.rename(path("moved.txt"))) << list.errorString().toStdString();
        ASSERT_TRUE(QDir(folder()).mkdir("00camlist.txt"));  // a folder cannot be read as the list
    });
    commands->cmdRemove_Click();
    EXPECT_EQ(emptied, 1);
    EXPECT_EQ(entries(), QStringList({"A", "C"}));
    EXPECT_EQ(prompt.asked.size(), 1u) << "only the question, no read error";
}

TEST_F(CamCommandsTest, DeletingAnEntryWithoutARecordRemovesNothingAndSaysSo)
{
    const QByteArray content = "[NAME]Harbour\r\nhttp://h/\r\n10\r\n[name]Harbour view\r\nhttp://v/\r\n20\r\n";
    startWith(content);
    select("Harbour");
    commands->cmdRemove_Click();
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_NE(prompt.asked[0].title, "Confirm Delete");
    EXPECT_TRUE(prompt.asked[0].text.contains("\"Harbour\"")) << prompt.asked[0].text.toStdString();
    EXPECT_TRUE(prompt.asked[0].text.contains("nothing was deleted")) << prompt.asked[0].text.toStdString();
    EXPECT_EQ(prompt.asked[0].buttons, PromptButtons::Ok);
    EXPECT_EQ(bytes(), content);
    EXPECT_EQ(entries(), QStringList({"Harbour", "Harbour view"}));
}

TEST_F(CamCommandsTest, AnEditKeepsTheCamsPlaceAndUpdatesOpenSlots)
{
    startWith(kThreeCams);
    select("B");
    commands->cmdEdit_Click();
    Form3* form = commands->form3();
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), "B");
    EXPECT_EQ(form->typedRecord(), (CamRecord{"B", "http://b/", "20"}));
    EXPECT_EQ(form->Label5->text(), "(Cams that are already open will need to be restarted)");
    EXPECT_EQ(form->Text1->toolTip(), "Create a unique name for the cam");
    EXPECT_EQ(form->Text2->toolTip(), kUrlTip);

    form->Text1->setText("Bay");
    form->Text2->setText("http://bay/now.jpg");
    form->Command1->click();
    EXPECT_EQ(bytes(),
              QByteArray("\r\n[name]A\r\nhttp://a/\r\n10\r\n\r\n[name]Bay\r\nhttp://bay/now.jpg\r\n20\r\n\r\n"
                         "[name]C\r\nhttp://c/\r\n30\r\n\r\n"));
    EXPECT_EQ(entries(), QStringList({"A", "Bay", "C"}));
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].oldName, "B");
    EXPECT_EQ(updates[0].edited, (CamRecord{"Bay", "http://bay/now.jpg", "20"}));
    EXPECT_EQ(commands->form3(), nullptr);
}

TEST_F(CamCommandsTest, EditWhileTheEditDialogIsOpenKeepsItsCamTextsAndTitle)
{
    startWith(kThreeCams);
    select("A");
    commands->cmdEdit_Click();
    Form3* form = commands->form3();
    form->Text2->setText("http://typed/");
    select("C");
    commands->cmdEdit_Click();
    EXPECT_EQ(commands->form3(), form);
    EXPECT_EQ(form->windowTitle(), "A");
    EXPECT_EQ(form->typedRecord(), (CamRecord{"A", "http://typed/", "10"}));
    ASSERT_TRUE(form->camBeingEdited());
    EXPECT_EQ(*form->camBeingEdited(), (CamRecord{"A", "http://a/", "10"}));
    form->Command1->click();
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].oldName, "A");
    EXPECT_EQ(FindCamRecord("A")->url, "http://typed/");
    EXPECT_EQ(FindCamRecord("C")->url, "http://c/");
}

struct CutShortCase {
    const char* label;
    QByteArray content;
    QByteArray mended;
};

class CutShortEntries : public CamCommandsTest, public testing::WithParamInterface<CutShortCase> { };

TEST_P(CutShortEntries, EditLoadsWhatIsThereAndMendsTheEntryInPlace)
{
    startWith(GetParam().content);
    select("A");
    commands->cmdEdit_Click();
    Form3* form = commands->form3();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->typedRecord(), (CamRecord{"A", "http://a/", ""}));
    form->Text3->setText("60");
    form->Command1->click();
    EXPECT_TRUE(prompt.asked.empty());
    EXPECT_EQ(bytes(), GetParam().mended);
    EXPECT_EQ(FindCamRecord("A"), (CamRecord{"A", "http://a/", "60"}));
}

INSTANTIATE_TEST_SUITE_P(
    CamCommandsTest, CutShortEntries,
    testing::Values(CutShortCase{"AtTheEnd", "\r\n[name]A\r\nhttp://a/\r\n", "\r\n[name]A\r\nhttp://a/\r\n60\r\n\r\n"},
                    CutShortCase{"BeforeAnotherCam", "[name]A\r\nhttp://a/\r\n[name]B\r\nhttp://b/\r\n20\r\n",
                                 "[name]A\r\nhttp://a/\r\n60\r\n[name]B\r\nhttp://b/\r\n20\r\n"}),
    [](const testing::TestParamInfo<CutShortCase>& info) { return std::string(info.param.label); });

TEST_F(CamCommandsTest, EditingAnEntryWithoutARecordStartsEmptyAndAppends)
{
    const QByteArray content = "[NAME]Harbour\r\nhttp://h/\r\n10\r\n";
    startWith(content);
    select("Harbour");
    commands->cmdEdit_Click();
    Form3* form = commands->form3();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->windowTitle(), "Harbour");
    EXPECT_EQ(form->typedRecord(), (CamRecord{"", "", ""}));
    EXPECT_FALSE(form->camBeingEdited());
    form->Text1->setText("Harbour");
    form->Text2->setText("http://h2/");
    form->Text3->setText("15");
    form->Command1->click();
    EXPECT_EQ(bytes(), content + "[name]Harbour\r\nhttp://h2/\r\n15\r\n\r\n");
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].oldName, "Harbour");
}

TEST_F(CamCommandsTest, AFileErrorIsShownAndTheDialogKeepsWhatWasTyped)
{
    startWith("\r\n");
    commands->cmdAdd_Click();
    Form2* form = commands->form2();
    form->Text1->setText("Kept");
    ASSERT_TRUE(QFile::remove(CamListPath()));
    ASSERT_TRUE(QDir(folder()).mkdir("00camlist.txt"));
    form->Command1->click();
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_TRUE(prompt.asked[0].text.contains(CamListPath())) << prompt.asked[0].text.toStdString();
    EXPECT_TRUE(prompt.asked[0].text.contains("directory")) << prompt.asked[0].text.toStdString();
    EXPECT_EQ(commands->form2(), form);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->typedRecord(), (CamRecord{"Kept", "http://", "60"}));

    ASSERT_TRUE(QDir(folder()).rmdir("00camlist.txt"));
    form->Command1->click();
    EXPECT_EQ(entries(), QStringList({"Kept"}));
    EXPECT_EQ(commands->form2(), nullptr);
}

TEST_F(CamCommandsTest, AFailedEditLeavesTheFileAsItWasAndTheDialogOpen)
{
    startWith(kThreeCams);
    select("A");
    commands->cmdEdit_Click();
    Form3* form = commands->form3();
    form->Text3->setText("99");
    {
        const FileSizeLimit limit(static_cast<rlim_t>(kThreeCams.size() / 2));
        form->Command1->click();
    }
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].title, ":: error");
    EXPECT_EQ(bytes(), kThreeCams);
    EXPECT_TRUE(updates.empty());
    EXPECT_EQ(commands->form3(), form);
    EXPECT_EQ(form->Text3->text(), "99");

    form->Command1->click();
    // The edited cam keeps its place in the file and the list.
    EXPECT_EQ(entries(), QStringList({"A", "B", "C"}));
    EXPECT_EQ(bytes(), QByteArray(kThreeCams).replace("a/\r\n10", "a/\r\n99"));
}

TEST_F(CamCommandsTest, DoubleClickingAnEntryOpensTheSelectedCam)
{
    startWith(kThreeCams);
    mainWindow.show();
    QListWidgetItem* item = List1->item(1);
    const QPoint centre = List1->visualItemRect(item).center();
    // A real double click: press and release, then the double-click event.
    QTest::mouseClick(List1->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(List1->viewport(), Qt::LeftButton, {}, centre);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(List1->currentItem(), item);
    commands->List1_DblClick();
    EXPECT_EQ(opened, 2);
}

TEST_F(CamCommandsTest, UnloadAllClosesEveryCamWindow)
{
    startWith(kThreeCams);
    commands->cmdAdd_Click();
    commands->cmdEdit_Click();
    ASSERT_TRUE(NoticeWindow());
    select("A");
    commands->cmdEdit_Click();
    ASSERT_TRUE(commands->form2() && commands->form3());
    commands->unloadAll();
    EXPECT_EQ(commands->form2(), nullptr);
    EXPECT_EQ(commands->form3(), nullptr);
    EXPECT_EQ(NoticeWindow(), nullptr);
}

TEST_F(CamCommandsTest, MoveUpAndDownRewriteTheFileInTheNewOrderAndKeepTheCamSelected)
{
    startWith(kThreeCams);
    select("C");
    commands->cmdMoveUp_Click();
    EXPECT_EQ(entries(), QStringList({"A", "C", "B"}));
    EXPECT_EQ(bytes(),
              QByteArray("\r\n[name]A\r\nhttp://a/\r\n10\r\n\r\n[name]C\r\nhttp://c/\r\n30\r\n\r\n"
                         "[name]B\r\nhttp://b/\r\n20\r\n\r\n"));
    commands->cmdMoveUp_Click();
    commands->cmdMoveUp_Click();  // first already: nothing
    EXPECT_EQ(entries(), QStringList({"C", "A", "B"}));
    EXPECT_EQ(List1->currentItem()->text(), "C");
    EXPECT_TRUE(List1->currentItem()->isSelected());
    commands->cmdMoveDown_Click();
    commands->cmdMoveDown_Click();
    EXPECT_EQ(bytes(), kThreeCams);
    EXPECT_TRUE(prompt.asked.empty());

    // The file changed behind the list: nothing moves, the user is told, the list is read again.
    WriteBytes(CamListPath(), "[name]X\r\nhttp://x/\r\n5\r\n\r\n" + kThreeCams);
    select("A");
    commands->cmdMoveDown_Click();
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_TRUE(prompt.asked[0].text.contains("has changed since it was listed")) << prompt.asked[0].text.toStdString();
    EXPECT_EQ(entries(), QStringList({"X", "A", "B", "C"}));

    List1->clearSelection();
    commands->cmdMoveDown_Click();
    EXPECT_TRUE(NoticeWindow());
}

TEST_F(CamCommandsTest, ImportShowsWhatItAddsAndSkipsAndAddsOnOkExportWritesTheCsv)
{
    startWith(kThreeCams);
    QStringList status;
    commands = std::make_unique<CamCommands>(
        List1, &mainWindow,
        CamCommandHooks{{},
                        {},
                        {},
                        [&status](const QString& text) { status << text; },
                        [](const QString& address) { return QString(address).replace("secret", "***"); }});
    const QString csv = path("cams.csv");
    WriteBytes(csv, "name,address,refresh\nD,http://ann:secret@d/,40\nB,http://b2/,5\nE,http://a/,5\nF,nowhere,5\n");
    QString chosenFor;
    CamCommands::SetFileChooser([&](QWidget*, bool forSaving) {
        chosenFor = forSaving ? "save" : "open";
        return csv;
    });
    commands->cmdImport_Click();
    frmImport* dialog = commands->importDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(chosenFor, "open");
    EXPECT_EQ(dialog->lblSummary->text(), "From cams.csv (a CSV file): 1 cam will be added, 3 rows are skipped.");
    ASSERT_EQ(dialog->lstRows->topLevelItemCount(), 4);
    QStringList shown;
    for (int row = 0; row < 4; ++row) {
        const QTreeWidgetItem* item = dialog->lstRows->topLevelItem(row);
        shown << QStringList{item->text(0), item->text(1), item->text(2), item->text(4)}.join(" | ");
    }
    EXPECT_EQ(shown,
              (QStringList{"2 | D | http://ann:***@d/ | added",
                           "3 |  | B,http://b2/,5 | skipped: a cam named \"B\" is in the list already",
                           "4 |  | E,http://a/,5 | skipped: the cam \"A\" in the list has this address",
                           "5 |  | F,nowhere,5 | skipped: \"nowhere\" is not a cam address (http, https, rtsp "
                           "or rtsps)"}));
    EXPECT_EQ(bytes(), kThreeCams) << "nothing is written before OK";
    dialog->buttons->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(bytes(), kThreeCams + "[name]D\r\nhttp://ann:secret@d/\r\n40\r\n\r\n");
    EXPECT_EQ(entries(), QStringList({"A", "B", "C", "D"}));
    EXPECT_EQ(status, QStringList{"Imported from " + csv + ": 1 cam added, 3 rows skipped"});

    // Export writes every cam; imported again, each one is a duplicate.
    const QString exported = path("out.csv");
    CamCommands::SetFileChooser([&](QWidget*, bool forSaving) { return forSaving ? exported : csv; });
    commands->cmdExport_Click();
    EXPECT_EQ(FileBytes(exported),
              "name,address,refresh\r\nA,http://a/,10\r\nB,http://b/,20\r\nC,http://c/,30\r\n"
              "D,http://ann:secret@d/,40\r\n");
    EXPECT_EQ(QFile::permissions(exported) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0)
        << "it holds a password";
    EXPECT_EQ(status.constLast(), "Exported 4 cams to " + exported);
    CamCommands::SetFileChooser([&](QWidget*, bool) { return exported; });
    commands->cmdImport_Click();
    ASSERT_NE(commands->importDialog(), nullptr);
    EXPECT_FALSE(commands->importDialog()->buttons->button(QDialogButtonBox::Ok)->isEnabled());
    commands->importDialog()->buttons->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(entries(), QStringList({"A", "B", "C", "D"}));
    CamCommands::SetFileChooser({});
}

TEST_F(CamCommandsTest, ACamsOwnSettingsFollowItsRenameAndGoWithItsDelete)
{
    startWith(kThreeCams);
    ASSERT_TRUE(SetCamSetting("B", CamSettingNames::mask, "0.1 0.1 0.2 0.2"));
    select("B");
    commands->cmdEdit_Click();
    ASSERT_TRUE(commands->form3());
    commands->form3()->Text1->setText("Bay");
    commands->form3()->Command1->click();
    EXPECT_EQ(CamSetting("Bay", CamSettingNames::mask), "0.1 0.1 0.2 0.2");
    EXPECT_TRUE(CamSettingsOf("B").isEmpty());

    select("Bay");
    prompt.answerInTurn({PromptAnswer::Ok});
    commands->cmdRemove_Click();
    EXPECT_EQ(entries(), QStringList({"A", "C"}));
    EXPECT_TRUE(CamSettingsOf("Bay").isEmpty());
    EXPECT_EQ(prompt.asked.size(), 1u);
}

// A cam's own rule is chosen in its dialogs and kept with its mask (drawn in the Viewer) outside
// the cam list file: both survive a rename and go with a delete.
TEST_F(CamCommandsTest, ACamsOwnRuleAndMaskFollowItsRenameAndGoWithItsDelete)
{
    startWith(kThreeCams);
    const QString rule = QString::fromLatin1(CamSettingNames::newPictureRule);
    const QString mask = QString::fromLatin1(CamSettingNames::mask);
    commands->cmdAdd_Click();
    Form2* add = commands->form2();
    ASSERT_TRUE(add);
    EXPECT_EQ(add->cboNewPictureRule->currentText(), QStringLiteral("Use the Options' rule"));
    add->Text1->setText("D");
    add->Text2->setText("http://d/cam.jpg");
    add->cboNewPictureRule->setCurrentIndex(add->cboNewPictureRule->findData(QStringLiteral("both")));
    add->Command1->click();
    EXPECT_EQ(CamSetting("D", rule), QStringLiteral("both"));

    ASSERT_TRUE(SetCamSetting("D", mask, QStringLiteral("0.02,0.02,0.45,0.14")));
    select("D");
    commands->cmdEdit_Click();
    Form3* edit = commands->form3();
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->cboNewPictureRule->currentData().toString(), QStringLiteral("both"));
    edit->cboNewPictureRule->setCurrentIndex(edit->cboNewPictureRule->findData(QStringLiteral("content")));
    edit->Text1->setText("Dock");
    edit->Command1->click();
    EXPECT_EQ(CamSetting("Dock", rule), QStringLiteral("content"));
    EXPECT_EQ(CamSetting("Dock", mask), QStringLiteral("0.02,0.02,0.45,0.14"));
    EXPECT_TRUE(CamSettingsOf("D").isEmpty());
    // The cam list file holds nothing of either.
    EXPECT_FALSE(bytes().contains("content"));
    EXPECT_FALSE(bytes().contains("0.45"));

    // Back to the Options' rule: the cam's own value goes.
    select("Dock");
    commands->cmdEdit_Click();
    ASSERT_TRUE(commands->form3());
    commands->form3()->cboNewPictureRule->setCurrentIndex(0);
    commands->form3()->Command1->click();
    EXPECT_EQ(CamSetting("Dock", rule, QStringLiteral("none")), QStringLiteral("none"));

    select("Dock");
    prompt.answerInTurn({PromptAnswer::Ok});
    commands->cmdRemove_Click();
    EXPECT_TRUE(CamSettingsOf("Dock").isEmpty());
}

// "Save this cam's new pictures": ticked for a new cam, its off kept in the cam's own settings
// (never in the cam list file), shown again by Edit and carried by a rename.
TEST_F(CamCommandsTest, TheCamsOwnAutoSaveIsKeptBesideTheListAndFollowsARename)
{
    startWith(kThreeCams);
    commands->cmdAdd_Click();
    Form2* add = commands->form2();
    ASSERT_TRUE(add);
    EXPECT_EQ(add->chkAutoSave->text(), "Save this cam's new pictures");
    EXPECT_TRUE(add->chkAutoSave->isChecked());
    add->Text1->setText("Pier");
    add->chkAutoSave->setChecked(false);
    add->Command1->click();
    EXPECT_FALSE(CamAutoSaves("Pier"));
    EXPECT_TRUE(CamAutoSaves("A"));
    EXPECT_FALSE(bytes().contains("autoSave")) << "the cam list file keeps its format";

    select("Pier");
    commands->cmdEdit_Click();
    ASSERT_TRUE(commands->form3());
    EXPECT_FALSE(commands->form3()->chkAutoSave->isChecked());
    commands->form3()->Text1->setText("Pier 7");
    commands->form3()->Command1->click();
    EXPECT_FALSE(CamAutoSaves("Pier 7")) << "carried by the rename";
    EXPECT_TRUE(CamSettingsOf("Pier").isEmpty());
}

// "Record:": a row after every row the dialogs had, above the buttons; not recorded for a new
// cam, the choice kept in the cam's own settings (never in the cam list file), shown again by
// Edit and carried by a rename.
TEST_F(CamCommandsTest, TheRecordChoiceComesAfterTheOldRowsAndIsKeptBesideTheList)
{
    startWith(kThreeCams);
    commands->cmdAdd_Click();
    Form2* add = commands->form2();
    ASSERT_TRUE(add);
    QGridLayout* grid = qobject_cast<QGridLayout*>(add->layout());
    ASSERT_TRUE(grid);
    // The grid row of a control, also of one inside a row's own layout (the buttons).
    const auto rowOf = [grid](QWidget* widget) {
        for (int k = 0; k < grid->count(); ++k) {
            QLayoutItem* item = grid->itemAt(k);
            if (item->widget() == widget || (item->layout() && item->layout()->indexOf(widget) >= 0)) {
                int row = -1, column = -1, rows = 0, columns = 0;
                grid->getItemPosition(k, &row, &column, &rows, &columns);
                return row;
            }
        }
        return -1;
    };
    EXPECT_EQ(rowOf(add->Label1), 0);
    EXPECT_EQ(rowOf(add->cboNewPictureRule), 3);
    EXPECT_EQ(rowOf(add->chkAutoSave), 4);
    EXPECT_EQ(rowOf(add->lblRecord), 6);
    EXPECT_EQ(rowOf(add->cboRecord), 6);
    EXPECT_EQ(add->lblRecord->text(), "Record:");
    EXPECT_EQ(rowOf(add->Command1), grid->rowCount() - 1) << "the buttons stay last";
    EXPECT_EQ(add->cboRecord->currentIndex(), 0);
    add->Text1->setText("Pier");
    add->cboRecord->setCurrentIndex(1);
    add->Command1->click();
    EXPECT_TRUE(CamRecorded("Pier"));
    EXPECT_FALSE(CamRecorded("A"));
    EXPECT_FALSE(bytes().contains("record")) << "the cam list file keeps its format";

    select("Pier");
    commands->cmdEdit_Click();
    Form3* edit = commands->form3();
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->cboRecord->currentIndex(), 1);
    edit->Text1->setText("Pier 7");
    edit->Command1->click();
    EXPECT_TRUE(CamRecorded("Pier 7")) << "carried by the rename";

    select("Pier 7");
    commands->cmdEdit_Click();
    commands->form3()->cboRecord->setCurrentIndex(0);
    commands->form3()->Command1->click();
    EXPECT_FALSE(CamRecorded("Pier 7"));
    EXPECT_TRUE(CamSettingsOf("Pier 7").isEmpty()) << "not recording is the default: nothing is stored";
}

// "Stream over:": a row of its own after the recorder's, above the buttons, open to a stream
// address only; TCP for a new cam, UDP kept in the cam's own settings (never in the cam list
// file), shown again by Edit and carried by a rename.
TEST_F(CamCommandsTest, TheStreamTransportIsForStreamAddressesAndKeptBesideTheList)
{
    startWith(kThreeCams);
    commands->cmdAdd_Click();
    Form2* add = commands->form2();
    ASSERT_TRUE(add);
    QGridLayout* grid = qobject_cast<QGridLayout*>(add->layout());
    ASSERT_TRUE(grid);
    const int index = grid->indexOf(add->cboStreamTransport);
    int row = -1, column = -1, rows = 0, columns = 0;
    grid->getItemPosition(index, &row, &column, &rows, &columns);
    EXPECT_EQ(row, 8);
    EXPECT_EQ(add->lblStreamTransport->text(), "Stream over:");
    EXPECT_FALSE(add->cboStreamTransport->isEnabled()) << "http:// has no transport to choose";
    add->Text2->setText("RTSP://cam.example/live");
    EXPECT_TRUE(add->cboStreamTransport->isEnabled());
    add->Text2->setText("https://cam.example/live.m3u8");
    EXPECT_FALSE(add->cboStreamTransport->isEnabled());
    add->Text2->setText("rtsps://cam.example/live");
    EXPECT_TRUE(add->lblStreamTransport->isEnabled());
    EXPECT_EQ(add->cboStreamTransport->currentIndex(), 0);
    add->Text1->setText("Pier");
    add->cboStreamTransport->setCurrentIndex(add->cboStreamTransport->findData(QStringLiteral("udp")));
    add->Command1->click();
    const QString transport = QString::fromLatin1(CamSettingNames::streamTransport);
    EXPECT_EQ(CamSetting("Pier", transport), "udp");
    EXPECT_FALSE(bytes().contains("udp")) << "the cam list file keeps its format";

    select("Pier");
    commands->cmdEdit_Click();
    Form3* edit = commands->form3();
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->cboStreamTransport->currentData().toString(), "udp");
    EXPECT_TRUE(edit->cboStreamTransport->isEnabled());
    edit->Text1->setText("Pier 7");
    edit->Command1->click();
    EXPECT_EQ(CamSetting("Pier 7", transport), "udp") << "carried by the rename";

    select("Pier 7");
    commands->cmdEdit_Click();
    commands->form3()->cboStreamTransport->setCurrentIndex(0);
    commands->form3()->Command1->click();
    EXPECT_TRUE(CamSettingsOf("Pier 7").isEmpty()) << "TCP is the default: nothing is stored";
}

// "Record:" with a schedule of the cam's own: between two times or in daylight at its place,
// typed in "When:", checked before anything is written, kept as the cam's recordSchedule.
TEST_F(CamCommandsTest, TheCamsOwnScheduleIsCheckedKeptAndShownAgain)
{
    startWith(kThreeCams);
    const QString schedule = QString::fromLatin1(CamSettingNames::recordSchedule);
    commands->cmdAdd_Click();
    Form2* add = commands->form2();
    ASSERT_TRUE(add);
    EXPECT_EQ(add->cboRecord->count(), 4);
    EXPECT_FALSE(add->txtRecordWhen->isEnabled());
    add->Text1->setText("Pier");
    add->cboRecord->setCurrentIndex(2);
    EXPECT_TRUE(add->txtRecordWhen->isEnabled());
    add->txtRecordWhen->setText("dawn to dusk");
    const QByteArray before = bytes();
    add->Command1->click();
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].text, "\"When:\" takes two times of day, such as 06:00-20:00");
    EXPECT_EQ(bytes(), before) << "nothing is written";
    EXPECT_TRUE(add->isVisible());
    add->txtRecordWhen->setText(" 7:00-19:30 ");
    add->Command1->click();
    EXPECT_TRUE(CamRecorded("Pier"));
    EXPECT_EQ(CamSetting("Pier", schedule), "07:00-19:30");

    select("Pier");
    commands->cmdEdit_Click();
    Form3* edit = commands->form3();
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->cboRecord->currentIndex(), 2);
    EXPECT_EQ(edit->txtRecordWhen->text(), "07:00-19:30");
    edit->cboRecord->setCurrentIndex(3);
    edit->txtRecordWhen->setText("51.48 -0.01 civil");
    edit->Command1->click();
    EXPECT_EQ(CamSetting("Pier", schedule), "daylight 51.4800 -0.0100 civil");
    select("Pier");
    commands->cmdEdit_Click();
    EXPECT_EQ(commands->form3()->cboRecord->currentIndex(), 3);
    EXPECT_EQ(commands->form3()->txtRecordWhen->text(), "51.4800 -0.0100 civil");

    // On the schedule for all: the cam's own goes.
    commands->form3()->cboRecord->setCurrentIndex(1);
    commands->form3()->Command1->click();
    EXPECT_TRUE(CamRecorded("Pier"));
    EXPECT_EQ(CamSetting("Pier", schedule), "");
}
