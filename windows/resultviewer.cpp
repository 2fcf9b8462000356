/*
 * Lets the user read and edit the shared resultList in a modal window. showResultFile copies the
 * lines into the memo, runs the dialog and writes the memo's lines back after it was accepted, so
 * a cancelled edit leaves the list untouched. The memo paints its own margin line on top of the
 * normal text.
 */
#include "windows/resultviewer.h"

#include "calc/resultprotocol.h"
#include "core/dialogbuttons.h"
#include "core/mainwindowhooks.h"
#include "platform/dialogs.h"
#include "platform/fontmap.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

TResultMemo::TResultMemo(QWidget *parent) : QPlainTextEdit(parent)
{
    QFont fixed = platform::windowsFont(QStringLiteral("Courier New"));
    fixed.setPointSize(10);
    setFont(fixed);
    setLineWrapMode(QPlainTextEdit::NoWrap);
}

QStringList TResultMemo::lines() const
{
    const QString text = toPlainText();
    // Splitting an empty text would give one empty line, so a cleared memo is turned into an empty
    // list here.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void TResultMemo::setLines(const QStringList &lines) { setPlainText(lines.join(QLatin1Char('\n'))); }

void TResultMemo::paintEvent(QPaintEvent *event)
{
    // The base class paints first, so that the margin line lies over its background.
    QPlainTextEdit::paintEvent(event);
    // contentOffset makes the line follow horizontal scrolling. With a fixed-pitch font, rightEdge
    // times the width of one character is the end of column 132.
    const qreal x = contentOffset().x() + document()->documentMargin()
                    + QFontMetricsF(font()).horizontalAdvance(QLatin1Char('x')) * rightEdge;
    QPainter painter(viewport());
    painter.setPen(QColor(192, 192, 192));
    painter.drawLine(QPointF(x, 0), QPointF(x, viewport()->height()));
}

TshResFileF::TshResFileF(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("shResFileF"));
    setWindowTitle(QStringLiteral("Resultater"));
    resize(800, 560);

    SynMemo1 = new TResultMemo(this);
    SynMemo1->setObjectName(QStringLiteral("SynMemo1"));

    const OkCancelButtons okCancel =
        addOkCancelButtons(*this, OkAccepts::Yes, {.okCaption = "&Luk", .cancelName = "Button2", .okDefault = false});
    OKButton = okCancel.ok;
    OKButton->setToolTip(QStringLiteral("Luk og gem ændringer"));
    Button2 = okCancel.cancel;
    Button2->setToolTip(QStringLiteral("Gem ikke evt. ændringer"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(SynMemo1);
    layout->addLayout(okCancel.row);
}

bool showResultFile()
{
    TshResFileF window(mainwin::window());
    window.SynMemo1->setLines(resultList);
    mainwin::centreOnMainWindow(window);
    if (platform::runModal(window) != QDialog::Accepted)
        return false;
    resultList = window.SynMemo1->lines();
    return true;
}
