#include "ogctestserver.h"

#include "support/filebytes.h"
#include "support/guilayer.h"
#include "support/linkingdrawings.h"
#include "support/waits.h"
#include "webservices/txtform.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QWindow>

namespace {


using TxtFormTest = qeltest::OgcServerTest;

TEST_F(TxtFormTest, StartsAsTheDocumentedWindow)
{
    TTxtForm &form = TxtForm();
    EXPECT_EQ(&form, &TxtForm());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("WMS Info"));
    EXPECT_EQ(form.size(), QSize(709, 498));
    EXPECT_EQ(form.Panel1->height(), 85);
    EXPECT_EQ(form.Memo1->height(), 56);
    EXPECT_TRUE(form.Memo1->isHidden());
    EXPECT_EQ(form.Button1->text(), QStringLiteral("&Luk"));
    form.show();
    form.Button1->click();
    EXPECT_FALSE(form.isVisible());
}

// The address shows in the memo with its login parameter hidden; the
// answer of the service in the view above.
TEST_F(TxtFormTest, ShowsAddressAndAnswer)
{
    TTxtForm &form = TxtForm();
    // A login in the query form: shown hidden, and no Basic login is sent.
    HttpRequest r = request(server.secureHttpsUrl + QLatin1Char('?') + qeltest::wmsCapabilities + QStringLiteral("&apikey=hemmelig"));
    r.loginString = QStringLiteral("apikey=hemmelig");
    HttpRequest basic = request(server.secureHttpsUrl + QLatin1Char('?') + qeltest::wmsCapabilities);
    basic.BasicAuth = true;
    basic.loginString = server.user;
    basic.passwordString = server.password;

    QSignalSpy arrived(&form, &TTxtForm::answerArrived);
    form.showAddress(QStringLiteral("Kapabiliteter"), basic);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Kapabiliteter"));
    EXPECT_TRUE(form.Memo1->isVisible());
    EXPECT_EQ(form.Memo1->toPlainText(), basic.url);
    ASSERT_TRUE(arrived.wait(qeltest::generousMs));
    EXPECT_TRUE(form.WebBrowser1->toPlainText().contains(QStringLiteral("WMS_Capabilities")));

    form.showAddress(QStringLiteral("Info"), r);
    EXPECT_EQ(form.Memo1->toPlainText(), server.secureHttpsUrl + QLatin1Char('?') + qeltest::wmsCapabilities +
                                             QStringLiteral("&apikey=***"));
    ASSERT_TRUE(arrived.wait(qeltest::generousMs));
    // Without the Basic login the secure service refuses: the window says why.
    EXPECT_TRUE(form.WebBrowser1->toPlainText().contains(QStringLiteral("401"))) << form.WebBrowser1->toPlainText().toStdString();
}

// A later address replaces the page even when the earlier answer comes last.
TEST_F(TxtFormTest, LateAnswerOfAnEarlierAddressIsDropped)
{
    TTxtForm &form = TxtForm();
    QSignalSpy arrived(&form, &TTxtForm::answerArrived);
    form.showAddress(QStringLiteral("Første"), request(server.url + QLatin1Char('?') + qeltest::wmsCapabilities));
    form.showFile(QStringLiteral("/no/such/file.png"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Fejl"));
    EXPECT_TRUE(form.Memo1->toPlainText().contains(QStringLiteral("/no/such/file.png")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.isFetching(); }, qeltest::generousMs));
    EXPECT_EQ(arrived.count(), 0);
    EXPECT_FALSE(form.WebBrowser1->toPlainText().contains(QStringLiteral("WMS_Capabilities")));
}

TEST_F(TxtFormTest, ShowsTheTextOfAFailedPicture)
{
    const QString file = scratchFile(QStringLiteral("wms_0.png"));
    qeltest::writeBytes(file, "<ServiceExceptionReport>\n<ServiceException>Ugyldigt lag: Ærø</ServiceException>\n"
                              "</ServiceExceptionReport>\n");
    TxtForm().showFile(file);
    EXPECT_EQ(TxtForm().windowTitle(), QStringLiteral("Fejl"));
    EXPECT_TRUE(TxtForm().isVisible());
    EXPECT_TRUE(TxtForm().Memo1->isVisible());
    EXPECT_TRUE(TxtForm().Memo1->toPlainText().contains(QStringLiteral("Ugyldigt lag: Ærø")));
}

class TxtFormPlace : public qeltest::GuiLayerTest {
protected:
    TxtFormPlace() { resetTxtForm(); }
    ~TxtFormPlace() override { resetTxtForm(); }
};

// A service's page that names a picture on this machine shows without it:
// the view reads no file for an answer (a drawing that links itself, which
// Qt's browser would hand to the SVG module, among them).
TEST_F(TxtFormPlace, AnAnswerReadsNoFileOfThisMachine)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString drawing = qeltest::writeLinkingPictures(dir.path()).front().file;
    const QUrl url = QUrl::fromLocalFile(drawing);
    QTextBrowser &view = *TxtForm().WebBrowser1;
    EXPECT_FALSE(view.loadResource(QTextDocument::ImageResource, url).isValid());
    EXPECT_FALSE(view.loadResource(QTextDocument::ImageResource, QUrl(drawing)).isValid());
    view.setHtml(QStringLiteral("<p>Matrikel 12a</p><img src=\"%1\"><img src=\"%2\">").arg(url.toString(), drawing));
    TxtForm().show();
    view.grab();
    EXPECT_EQ(view.toPlainText().left(12), QStringLiteral("Matrikel 12a"));
}

// The window "Fejl" that tells why a download failed opens whole on the
// screen, beside the list it was asked from (a list that stays on top, as
// the WMS and WFS lists do), not under it.
TEST_F(TxtFormPlace, TheFailureOpensWholeOnTheScreenBesideTheList)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget list(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
    list.setWindowTitle(QStringLiteral("WFS"));
    list.setGeometry(area.left(), area.top(), 80, 60);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    list.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&list] { return QApplication::activeWindow() == &list; }, 5000));
    TxtForm().showText(QStringLiteral("Forkert brugernavn eller adgangskode. Tjenesten svarede HTTP/1.1 401"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&TxtForm()));
    const QRect frame = TxtForm().windowHandle()->frameGeometry();
    EXPECT_TRUE(area.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    EXPECT_FALSE(frame.intersects(list.windowHandle()->frameGeometry()))
        << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
}

}  // namespace
