// The cam list's added commands in the assembled window: the context menus of a list entry, a
// panel and a wall tile (each item runs its command), Copy Address with and without Shift,
// Open Address in Browser, drops on the window, and Move Up/Down by their keys.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "CamCommands.h"
#include "CamDialogs.h"
#include "FakeCamServer.h"
#include "HistoryKeeper.h"
#include "ImageControl.h"
#include "MainWindowFixture.h"
#include "SecondaryWindows.h"
#include "SlotGrid.h"
#include "TestPictures.h"
#include "ViewerPane.h"
#include "WallView.h"

namespace {
const QString kSecretAddress = QStringLiteral("http://ann:s3cret@127.0.0.1:9/pier.jpg");

class CamMenusTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        SetUrlOpener([this](const QUrl& url) { opened << url.toString(); });
    }
    void TearDown() override
    {
        SetUrlOpener({});
        if (form) {
            form->slotGrid->cmdStopAll_Click();
            form->camCommands->unloadAll();
        }
        MainWindowTest::TearDown();
    }
    // "Harbour" served from this machine (two pictures), and "Pier" with a password.
    Form1& shownFormWithCams()
    {
        server = std::make_unique<FakeCamServer>();
        EXPECT_TRUE(server->isListening());
        HttpAnswer answer;
        answer.body = MakeTestJpeg({320, 240}, QColor(200, 40, 40));
        answer.lastModified = "Mon, 07 May 2007 15:59:45 GMT";
        server->enqueue(ScriptedReply::whole(answer.bytes()));
        answer.lastModified = "Mon, 07 May 2007 16:00:15 GMT";
        server->enqueue(ScriptedReply::whole(answer.bytes()));
        QStringList existing;
        LoadCamList(existing);
        AppendCamRecord("Harbour", server->url(), "30");
        AppendCamRecord("Pier", kSecretAddress, "30");
        Form1& f = loadedForm();
        f.services.screenSaverSwitch = [](bool) { return true; };
        f.resize(1200, 800);
        f.show();
        f.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        return f;
    }
    static QAction* Item(QMenu* menu, const char* name)
    {
        QAction* action = menu ? menu->findChild<QAction*>(QLatin1String(name)) : nullptr;
        EXPECT_NE(action, nullptr) << name;
        return action;
    }
    static QStringList Texts(const QMenu* menu)
    {
        QStringList texts;
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator())
                texts << action->text();
        }
        return texts;
    }
    // Chooses the item with the mouse, Shift held or not, as the user does.
    static void Choose(QMenu* menu, const char* name, Qt::KeyboardModifiers modifiers = {})
    {
        menu->popup(QPoint(20, 20));
        ASSERT_TRUE(menu->isVisible());
        QTest::mouseClick(menu, Qt::LeftButton, modifiers, menu->actionGeometry(Item(menu, name)).center());
    }
    // A right click on a widget, which the window turns into a menu.
    static QMenu* RightClick(QWidget* widget)
    {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), widget->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(widget, &event);
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }
    static void Drop(Form1& f, QMimeData* data)
    {
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data, Qt::LeftButton, {});
        QApplication::sendEvent(&f, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, data, Qt::LeftButton, {});
        QApplication::sendEvent(&f, &drop);
        delete data;
    }

    std::unique_ptr<FakeCamServer> server;
    QStringList opened;
};

TEST_F(CamMenusTest, AListEntrysMenuRunsTheListsCommandsOnTheEntryRightClicked)
{
    Form1& f = shownFormWithCams();
    const QRect pier = f.List1->visualItemRect(f.List1->item(1));
    QContextMenuEvent click(QContextMenuEvent::Mouse, pier.center(), f.List1->viewport()->mapToGlobal(pier.center()));
    QApplication::sendEvent(f.List1->viewport(), &click);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Texts(menu), (QStringList{"Open", "Edit", "Delete", "Copy Address", "Open Address in Browser"}));
    EXPECT_EQ(f.List1->currentItem()->text(), "Pier");
    menu->close();

    Item(f.camListMenu(1), "ctxOpen")->trigger();
    EXPECT_EQ(f.slotGrid->cam(0).name(), "Pier");

    // Masked unless Shift is held; the browser never gets the password.
    ASSERT_NO_FATAL_FAILURE(Choose(f.camListMenu(1), "ctxCopyAddress"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "http://ann:***@127.0.0.1:9/pier.jpg");
    ASSERT_NO_FATAL_FAILURE(Choose(f.camListMenu(1), "ctxCopyAddress", Qt::ShiftModifier));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), kSecretAddress);
    Item(f.camListMenu(1), "ctxOpenAddress")->trigger();
    EXPECT_EQ(opened, QStringList{"http://127.0.0.1:9/pier.jpg"});

    Item(f.camListMenu(0), "ctxEdit")->trigger();
    ASSERT_NE(f.camCommands->form3(), nullptr);
    EXPECT_EQ(f.camCommands->form3()->Text1->text(), "Harbour");
    f.camCommands->form3()->Command2_Click();

    Item(f.camListMenu(1), "ctxDelete")->trigger();  // the prompt answers OK
    EXPECT_EQ(prompt.texts, QStringList{"Are you sure you want to delete Pier?"});
    ASSERT_EQ(f.List1->count(), 1);
    EXPECT_EQ(f.List1->item(0)->text(), "Harbour");
}

TEST_F(CamMenusTest, APanelsAndAWallTilesMenuRunTheSlotsCommands)
{
    Form1& f = shownFormWithCams();
    QSignalSpy handled(&f.slotGrid->cams(), &WatchedCams::pictureHandled);
    f.OpenCamsByName({"Pier", "Harbour"});
    ASSERT_TRUE(handled.wait(5000));
    const int harbour = 1;

    QMenu* menu = RightClick(f.slotGrid->slot(harbour).imgCam);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Texts(menu),
              (QStringList{"Show in Viewer", "Stop", "Fetch Now", "Save Image", "Edit", "Copy Address",
                           "Open Address in Browser"}));
    menu->close();

    // Save Image from the menu saves that cam's picture, the Viewer showing nothing (once the
    // start-up check of the picture index is done: it makes the index the save writes to).
    for (int wait = 0; wait < 500 && f.historyKeeper->isRunning(); ++wait)
        QTest::qWait(10);
    ASSERT_FALSE(f.historyKeeper->isRunning());
    Item(f.slotMenu(harbour), "ctxSaveImage")->trigger();
    EXPECT_TRUE(f.statusText().contains(" saved as ")) << f.statusText().toStdString();
    EXPECT_EQ(QDir(path("cam")).entryList(QDir::Files).size(), 1);
    Item(f.slotMenu(harbour), "ctxFetchNow")->trigger();
    ASSERT_TRUE(handled.wait(5000));
    EXPECT_EQ(server->completeRequests(), 2);

    ASSERT_NO_FATAL_FAILURE(Choose(f.slotMenu(0), "ctxCopyAddress"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "http://ann:***@127.0.0.1:9/pier.jpg");

    // On the wall: the same menu; Show in Viewer leaves the wall for the Viewer.
    f.setWallShown(true);
    menu = RightClick(f.wall->tile(harbour));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Texts(menu).size(), 7);
    menu->close();
    Item(f.slotMenu(0), "ctxOpenAddress")->trigger();
    EXPECT_EQ(opened, QStringList{"http://127.0.0.1:9/pier.jpg"});
    Item(f.slotMenu(harbour), "ctxShowInViewer")->trigger();
    EXPECT_FALSE(f.wallShown());
    EXPECT_EQ(f.slotGrid->cams().selectedSlot(), harbour);
    EXPECT_TRUE(f.frmMain->isVisible());

    Item(f.slotMenu(0), "ctxEdit")->trigger();
    ASSERT_NE(f.camCommands->form3(), nullptr);
    EXPECT_EQ(f.camCommands->form3()->Text1->text(), "Pier");
    f.camCommands->form3()->Command2_Click();

    Item(f.slotMenu(harbour), "ctxStop")->trigger();
    EXPECT_FALSE(f.slotGrid->slot(harbour).isOpen());
    EXPECT_EQ(f.slotMenu(harbour), nullptr) << "a stopped panel has no menu";
}

TEST_F(CamMenusTest, ADroppedLinkOrImageOpensAddAndAFileSaysWhyNot)
{
    Form1& f = shownFormWithCams();
    // A browser's image: its address in text/uri-list.
    auto* image = new QMimeData;
    image->setUrls({QUrl("https://www.harbour.example/cams/pier.jpg")});
    Drop(f, image);
    Form2* add = f.camCommands->form2();
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->Text1->text(), "harbour.example pier");
    EXPECT_EQ(add->Text2->text(), "https://www.harbour.example/cams/pier.jpg");
    add->Command1->click();
    EXPECT_EQ(FindCamRecord("harbour.example pier")->url, "https://www.harbour.example/cams/pier.jpg");

    // A link as text: a name not yet in the list.
    auto* link = new QMimeData;
    link->setText("http://www.harbour.example/cams/pier.jpg");
    Drop(f, link);
    ASSERT_NE(f.camCommands->form2(), nullptr);
    EXPECT_EQ(f.camCommands->form2()->Text1->text(), "harbour.example pier 2");
    f.camCommands->form2()->Command2_Click();

    // A picture file on this computer adds nothing, and says so.
    auto* file = new QMimeData;
    file->setUrls({QUrl::fromLocalFile("/home/ann/harbour.jpg")});
    Drop(f, file);
    EXPECT_EQ(f.camCommands->form2(), nullptr);
    EXPECT_EQ(f.statusText(),
              "/home/ann/harbour.jpg is a file on this computer, not a cam: a cam needs a web "
              "address (http, https, rtsp), so nothing was added");
}

TEST_F(CamMenusTest, AltUpAndAltDownOnTheListMoveTheCamAndShowInTheCamsMenu)
{
    Form1& f = shownFormWithCams();
    EXPECT_EQ(f.mnuMoveUp->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Up));
    EXPECT_EQ(f.mnuMoveDown->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Down));
    EXPECT_TRUE(f.mnuCams->actions().contains(f.mnuImport));
    f.List1->setCurrentRow(1);
    f.List1->setFocus();
    QTest::keyClick(f.List1, Qt::Key_Up, Qt::AltModifier);
    ASSERT_EQ(f.List1->item(0)->text(), "Pier");
    EXPECT_EQ(f.List1->currentItem()->text(), "Pier");
    QStringList listed;
    LoadCamList(listed);
    EXPECT_EQ(listed, QStringList({"Pier", "Harbour"}));
    QTest::keyClick(f.List1, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(f.List1->item(1)->text(), "Pier");
}
}  // namespace
