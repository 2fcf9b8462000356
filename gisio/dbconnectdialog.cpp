#include "gisio/dbconnectdialog.h"

#include "core/dialogbuttons.h"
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
    setWindowTitle(QStringLiteral("PG Database connect"));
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
    form->addRow(QStringLiteral("Host"), HostBox);
    form->addRow(QStringLiteral("Port"), PortEdit);
    form->addRow(QStringLiteral("User"), UserBox);
    form->addRow(QStringLiteral("Password"), PasswordEdit);
    layout->addLayout(form);
    layout->addLayout(addOkCancelButtons(*this).row);
    setFixedSize(sizeHint().expandedTo(QSize(320, 0)));
}

PgConnection TdbConnectF::connection() const
{
    return {DatabaseBox->currentText().trimmed(), HostBox->currentText().trimmed(), PortEdit->text().trimmed(),
            UserBox->currentText().trimmed(), PasswordEdit->text()};
}

void TdbConnectF::accept()
{
    dbPassword = PasswordEdit->text();
    for (TRegComboBox *box : {DatabaseBox, HostBox, UserBox}) {
        if (!box->currentText().trimmed().isEmpty())
            box->Save();
    }
    QDialog::accept();
}
