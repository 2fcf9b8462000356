/*
 * Asks for the parts of a PostGIS connection and proves them by opening the database before the
 * dialog may close. accept() checks the fields, builds the data source name and opens it through a
 * LayerListing. A refusal is turned into a Danish message and leaves the dialog open. On success
 * the open listing and its layers stay in the dialog until takeListing() moves them to the caller,
 * and only then are the password and the histories stored.
 */
#include "gisio/dbconnectdialog.h"

#include "core/dialogbuttons.h"
#include "core/errorwindow.h"
#include "core/numberfield.h"
#include "core/numberfieldwatch.h"
#include "core/regcombobox.h"
#include "gisio/layerlisting.h"
#include "platform/dialogs.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QVBoxLayout>

// Prefills the password field of each new dialog. accept() writes it only after the database has
// opened, so a refused password does not replace one that worked.
QString dbPassword;

namespace {

// The section is both the object name and the last part of the registry key, so changing it also
// cuts the box off from the history stored so far. The text is cleared after the history is
// loaded, so the field starts empty while the list offers the earlier entries.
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
    // The port checked as it is left or entered, as OK checks it.
    watchNumberField(portField());
}

// Defined here because the header only declares LayerListing, and the unique_ptr member needs the
// complete type to delete it.
TdbConnectF::~TdbConnectF() = default;

// Hands over ownership, so a second call returns null. The layer names are copied and would still
// be filled in then.
std::unique_ptr<LayerListing> TdbConnectF::takeListing(QStringList &layers)
{
    layers = m_layers;
    return std::move(m_listing);
}

NumberField TdbConnectF::portField() const
{
    // The bound of a TCP port.
    return {PortEdit, QStringLiteral("Port"), NumberRange::wholeFrom(1, 65535)};
}

// The password is the one field that is not trimmed, since blanks at its ends may belong to it.
PgConnection TdbConnectF::connection() const
{
    return {DatabaseBox->currentText().trimmed(), HostBox->currentText().trimmed(), PortEdit->text().trimmed(),
            UserBox->currentText().trimmed(), PasswordEdit->text()};
}

// Reports the missing fields together, and the port only when none is missing. With host and user
// empty the text is "Udfyld: Vært, Bruger". An empty password is let through, because a server may
// not ask for one.
QString TdbConnectF::inputProblem() const
{
    const PgConnection entered = connection();
    QStringList missing;
    // The pairs hold references into entered, which must therefore live as long as this table.
    const std::pair<const QString &, const char *> fields[] = {
        {entered.database, "Database"}, {entered.host, "Vært"}, {entered.user, "Bruger"}};
    for (const auto &[value, label] : fields) {
        if (value.isEmpty())
            missing << QString::fromUtf8(label);
    }
    if (!missing.isEmpty())
        return QStringLiteral("Udfyld: ") + missing.join(QStringLiteral(", "));
    if (const NumberField port = portField(); !numberFieldTaken(port))
        return numberFieldMessage(port, port.edit->text());
    return {};
}

// The first test that matches decides, and the last return covers every other reason. A reason
// holding 'database "kort" does not exist' gives "Databasen 'kort' findes ikke på serveren db1."
// for a connection to kort on db1. The names come from the connection as entered, not from the
// server's text. Where several go in, one arg() call takes them together, so a "%2" inside a name
// is not filled in.
QString pgRefusalSummary(const PgConnection &connection, const QString &reason)
{
    const auto says = [&reason](const char *part) { return reason.contains(QLatin1String(part), Qt::CaseInsensitive); };
    if (says("password authentication failed"))
        return QStringLiteral("Forkert adgangskode til brugeren '%1', eller brugeren findes ikke.").arg(connection.user);
    if (says("no password supplied"))
        return QStringLiteral("Serveren kræver en adgangskode til brugeren '%1'.").arg(connection.user);
    static const QRegularExpression missingDatabase(QStringLiteral("database \"[^\"]*\" does not exist"));
    if (reason.contains(missingDatabase))
        return QStringLiteral("Databasen '%1' findes ikke på serveren %2.").arg(connection.database, connection.host);
    static const QRegularExpression missingRole(QStringLiteral("role \"[^\"]*\" does not exist"));
    if (reason.contains(missingRole))
        return QStringLiteral("Brugeren '%1' findes ikke på serveren %2.").arg(connection.user, connection.host);
    if (says("could not translate host name") || says("Name or service not known"))
        return QStringLiteral("Værten '%1' kendes ikke.").arg(connection.host);
    if (says("Connection refused"))
        return QStringLiteral("Ingen databaseserver svarer på %1, port %2.").arg(connection.host, connection.port);
    if (says("timeout expired") || says("timed out"))
        return QStringLiteral("Databaseserveren på %1, port %2, svarede ikke i tide.").arg(connection.host, connection.port);
    if (says("no pg_hba.conf entry"))
        return QStringLiteral("Databaseserveren tillader ikke forbindelser fra denne maskine til databasen '%1' "
                              "som brugeren '%2'.")
            .arg(connection.database, connection.user);
    return QStringLiteral("Der kan ikke oprettes forbindelse til databasen '%1' på %2, port %3.")
        .arg(connection.database, connection.host, connection.port);
}

QString pgRefusalText(const PgConnection &connection, const QString &dataSourceName, const QString &reason)
{
    QString whole = redactPassword(reason).trimmed();
    // An empty password must be passed over: replacing an empty string would put the stars between
    // all the characters of the text.
    if (!connection.password.isEmpty())
        whole.replace(connection.password, QStringLiteral("*****"));
    // The summary is made from the text already masked, so both parts of the message rest on the
    // same words.
    QString text = pgRefusalSummary(connection, whole);
    if (!whole.isEmpty())
        text += QStringLiteral("\n\nServerens svar:\n") + whole;
    return text + QStringLiteral("\n\nForbindelse: ") + dataSourceName;
}

void TdbConnectF::accept()
{
    if (const QString problem = inputProblem(); !problem.isEmpty()) {
        err_win(problem);
        return;
    }
    const PgConnection entered = connection();
    const QString name = pgDataSourceName(entered);
    // The database opened once, here, for the listing that goes on after.
    auto listing = std::make_unique<LayerListing>(windowTitle(), 1, this);
    QStringList layers;
    // A false result means either that the user stopped the opening, which needs no message, or
    // that it failed.
    if (!listing->openNext(name, layers)) {
        if (listing->stopped())
            return;
        // Copied out first, because the reset on the next line destroys the listing that holds it.
        // The listing is gone before the message box opens.
        const QString failure = listing->failure();
        listing.reset();
        platform::messageBox(QMessageBox::Warning, windowTitle(), pgRefusalText(entered, name, failure),
                             QMessageBox::Ok, QMessageBox::Ok, this);
        return;
    }
    // Its progress window, if it showed, goes while this window has the
    // keyboard; the next is the import dialog's.
    QWidget *goesOnIn = parentWidget() ? parentWidget() : this;
    // The listing was made with this dialog as its window, and the dialog is about to close. It is
    // tied to the parent instead, or to this dialog if there is none.
    listing->handOver(goesOnIn, goesOnIn->windowTitle());
    m_listing = std::move(listing);
    m_layers = layers;
    dbPassword = PasswordEdit->text();
    for (TRegComboBox *box : {DatabaseBox, HostBox, UserBox}) {
        if (!box->currentText().trimmed().isEmpty())
            box->Save();
    }
    QDialog::accept();
}
