// The status line of the main window: three panels, 0 the function name,
// 1 the prompt (or the scale), 2 messages, hints and the coordinate
// readout. Every write but the readout and the hints is traced too. A
// message belongs to the command that told it: the next command that
// begins takes it away, so that no later command seems to tell it.

#include "mainwindow/tyxmainform.h"

#include "core/tracelog.h"
#include "windows/functionwindow.h"
#include "mainwindow/mainstate.h"

#include <QLabel>
#include <QPlainTextEdit>

#include <utility>

namespace {

void setPanel(const std::array<QLabel *, 3> &panels, int panel, const QString &text)
{
    if (QLabel *label = panels[size_t(panel)])
        label->setText(text);
}

}  // namespace

void TTyxMainForm::wr_status(const QString &text)
{
    setPanel(statusPanels, 0, text);
    traceLog(text);
}

void TTyxMainForm::wr_prompt(const QString &text)
{
    if (functionWindowOn) {
        if (!FunktionF)
            new TFunktionF(this);
        if (FunktionF->isHidden())
            FunktionF->show();
        FunktionF->Label1->setText(runningCommand.act_funktion);
        FunktionF->Memo1->clear();
        FunktionF->Memo1->appendPlainText(text);
    }
    setPanel(statusPanels, 1, text);
    traceLog(text);
}

void TTyxMainForm::wr_err(const QString &text)
{
    setPanel(statusPanels, 2, text);
    m_messageTold = true;
    traceLog(text);
}

void TTyxMainForm::commandBegins()
{
    m_messageBefore.clear();
    if (!std::exchange(m_messageTold, false))
        return;
    m_messageBefore = statusPanelText(2);
    setPanel(statusPanels, 2, QString());
}

void TTyxMainForm::commandRefused()
{
    if (m_messageBefore.isEmpty() || !statusPanelText(2).isEmpty())
        return;
    setPanel(statusPanels, 2, std::exchange(m_messageBefore, QString()));
    m_messageTold = true;
}

void TTyxMainForm::wr_status2(const QString &text) { wr_err(text); }

void TTyxMainForm::wr_scr_funktion(const QString &text) { wr_err(text); }

void TTyxMainForm::wr_coord(const QString &text)
{
    setPanel(statusPanels, 2, text);
    m_messageTold = false;
}

QString TTyxMainForm::statusPanelText(int panel) const
{
    if (panel < 0 || panel > 2 || !statusPanels[size_t(panel)])
        return QString();
    return statusPanels[size_t(panel)]->text();
}

void TTyxMainForm::DisplayHint(const QString &hint)
{
    setPanel(statusPanels, 2, hint.section(QLatin1Char('|'), -1));
    m_messageTold = false;
}
