#pragma once
// The info window "WMS Info" (TTxtForm): shows what a web service answers
// outside the download batches, the feature information at a clicked point
// and a service's capabilities document, and the text of a download that
// could not be opened as a picture.
//
// The answer view fetches the address itself, in the background, through the
// same download routine as the batches (so with the same TLS and login
// rules), and shows the answer as text, or as HTML when the service answers
// text/html; a failure shows its reason. The memo under it shows the address
// with its secrets replaced by "***".

#include "platform/tasks.h"
#include "webservices/httpdownload.h"

#include <QWidget>

class QPlainTextEdit;
class QPushButton;
class QTextBrowser;

class TTxtForm : public QWidget {
    Q_OBJECT
public:
    explicit TTxtForm(QWidget *parent = nullptr);

    // Captions the window, shows the address in the memo, shows the window
    // (not modal) and lets the answer view fetch the address. A later call
    // replaces caption, memo and page; the answer of an earlier one that
    // arrives late is dropped.
    void showAddress(const QString &caption, const HttpRequest &request);
    // Caption "Fejl"; the memo shows the file's text. The memo stays visible
    // for later uses.
    void showFile(const QString &fileName);
    // Caption "Fejl"; the memo shows the text, as a message: the window is
    // as large as the text needs, its long lines wrapped, up to what a
    // message window may take of the screen.
    void showText(const QString &text);

    // A fetch is still on its way (its answer, when it arrives, has been
    // handed to the GUI thread before this turns false).
    bool isFetching() const { return m_fetches.runningCount() > 0; }

    QTextBrowser *WebBrowser1;
    QWidget *Panel1;
    QPlainTextEdit *Memo1;
    QPushButton *Button1;

signals:
    void answerArrived();

protected:
    // Closing the window cancels a fetch that is still on its way.
    void closeEvent(QCloseEvent *event) override;

private:
    void Button1Click();
    // The answer view above the address; the message alone.
    void showAsAnswerView();
    void showAsMessage();
    void showAnswer(int request, const HttpAnswer &answer);

    platform::TaskMonitor m_fetches;
    int m_lastRequest = 0;
};

// The one info window of the program, created when first asked for.
TTxtForm &TxtForm();

// For tests: the info window is closed and gone.
void resetTxtForm();
