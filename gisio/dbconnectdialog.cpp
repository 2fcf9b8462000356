#include "gisio/dbconnectdialog.h"

#include "core/dialogbuttons.h"
#include "core/errorwindow.h"
#include "core/regcombobox.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

QString dbPassword;

namespace {

TRegComboBox *historyBox(QWidget *parent, const QString &section)
{
    auto *box = new TRegComboBox(parent);
    box->setObjectName(section);
    box->setEditable(true);
    box->setRegKey(QStringLiteral("\\Software\\qel\\tyx\\hist\\") + section);
    box->loadHistory();
    box->offerHistoryRemoval();
    box->setCurrentText(QString());
    return box;
}

}  // namespace

TdbConnectF::TdbConnectF(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Forbind til PG-database"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    DatabaseBox = historyBox(this, QStringLiteral("dbnavn"));
    HostBox = historyBox(this, QStringLiteral("dbhost"));
    PortEdit = new QLineEdit(QStringLiteral("5432"), this);
    PortEdit->setObjectName(QStringLiteral("PortEdit"));
    UserBox = historyBox(this, QStringLiteral("dbuser"));
    PasswordEdit = new QLineEdit(dbPassword, this);
    PasswordEdit->setObjectName(QStringLiteral("PasswordEdit"));
    PasswordEdit->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Database"), DatabaseBox);
    form->addRow(QStringLiteral("Vært"), HostBox);
    form->addRow(QStringLiteral("Port"), PortEdit);
    form->addRow(QStringLiteral("Bruger"), UserBox);
    form->addRow(QStringLiteral("Adgangskode"), PasswordEdit);
    layout->addLayout(form);
    layout->addLayout(addOkCancelButtons(*this).row);
    setFixedSize(sizeHint().expandedTo(QSize(320, 0)));
}

PgConnection TdbConnectF::connection() const
{
    return {DatabaseBox->currentText().trimmed(), HostBox->currentText().trimmed(), PortEdit->text().trimmed(),
            UserBox->currentText().trimmed(), PasswordEdit->text()};
}

QString TdbConnectF::connectionProblem() const
{
    const PgConnection entered = connection();
    QStringList missing;
    const std::pair<const QString &, const char *> fields[] = {
        {entered.database, "Database"}, {entered.host, "Vært"}, {entered.port, "Port"}, {entered.user, "Bruger"}};
    for (const auto &[value, label] : fields) {
        if (value.isEmpty())
            missing << QString::fromUtf8(label);
    }
    if (!missing.isEmpty())
        return QStringLiteral("Udfyld: ") + missing.join(QStringLiteral(", "));
    bool number = false;
    const int port = entered.port.toInt(&number);
    if (!number || port < 1 || port > 65535)
        return QStringLiteral("Port skal være et tal fra 1 til 65535: ") + entered.port;
    const QString name = pgDataSourceName(entered);
    const OgrSource source(name);
    if (source.isOpen())
        return {};
    QString reason = source.failure();
    if (!entered.password.isEmpty())
        reason.replace(entered.password, QStringLiteral("*****"));
    reason.replace(QLatin1Char('\n'), QLatin1Char('#'));
    return QStringLiteral("Kan ikke åbne: ") + name + (reason.isEmpty() ? QString() : QLatin1Char('#') + reason);
}

void TdbConnectF::accept()
{
    const QString problem = connectionProblem();
    if (!problem.isEmpty()) {
        err_win(problem);
        return;
    }
    dbPassword = PasswordEdit->text();
    for (TRegComboBox *box : {DatabaseBox, HostBox, UserBox}) {
        if (!box->currentText().trimmed().isEmpty())
            box->Save();
    }
    QDialog::accept();
}
