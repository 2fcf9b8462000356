/*
 * Asks for a source and a target coordinate system and has the selected data moved from one to the
 * other. Both systems can be picked from one fixed list or typed freely. The names are not checked
 * here: Button1Click passes them on, and the dialog closes only when the transformation reports
 * success.
 */
#include "windows/systemtransformdialog.h"

#include "calc/systemtransform.h"
#include "core/dialogbuttons.h"
#include "engine/geoconversion.h"
#include "engine/meridexbinding.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QComboBox *systemBox(QWidget *parent, const char *name)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditable(true);
    // A typed system such as "epsg:25832" is used as it stands but is not added to the list.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(TKMSTransF::systemNames());
    // Room for "epsg:" and a five-digit code.
    box->setMinimumContentsLength(12);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return box;
}

}  // namespace

const QStringList &TKMSTransF::systemNames()
{
    // Built at the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QStringList names = {
        QStringLiteral("s34j"),    QStringLiteral("s34s"),    QStringLiteral("s45b"),    QStringLiteral("dktm1"),
        QStringLiteral("dktm2"),   QStringLiteral("dktm3"),   QStringLiteral("dktm4"),   QStringLiteral("kp2000j"),
        QStringLiteral("kp2000s"), QStringLiteral("kp2000b"), QStringLiteral("geo"),     QStringLiteral("utm32"),
        QStringLiteral("utm33"),
    };
    return names;
}

TKMSTransF::TKMSTransF(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("KMSTransF"));
    setWindowTitle(QStringLiteral("System transformationer"));
    setWindowFlags((windowFlags() | Qt::WindowSystemMenuHint) & ~Qt::WindowContextHelpButtonHint);

    ComboBox1 = systemBox(this, "ComboBox1");
    ComboBox2 = systemBox(this, "ComboBox2");
    // The project's system; "UTM" with its zone ("utm32").
    ComboBox1->setEditText(projectSystemKey());
    // Filling the list makes its first entry, "s34j", the current text. It is cleared so that the
    // user has to choose a target.
    ComboBox2->setEditText(QString());

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);

    // OkAccepts::No leaves the closing to Button1Click; otherwise a refused transformation would
    // close the dialog as well.
    const OkCancelButtons okCancel = addOkCancelButtons(
        *this, OkAccepts::No, {.okCaption = "&Transformér", .okName = "Button1", .cancelName = "Button2"});
    Button1 = okCancel.ok;
    Button2 = okCancel.cancel;
    connect(Button1, &QPushButton::clicked, this, &TKMSTransF::Button1Click);

    auto *systems = new QGridLayout;
    systems->addWidget(new QLabel(QStringLiteral("Fra system"), this), 0, 0);
    systems->addWidget(new QLabel(QStringLiteral("Til system"), this), 0, 1);
    systems->addWidget(ComboBox1, 1, 0);
    systems->addWidget(ComboBox2, 1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Transformér valgte data"), this));
    layout->addLayout(systems);
    layout->addWidget(Edit1);
    layout->addLayout(okCancel.row);

    // The button is disabled as well as the message shown, so Button1Click cannot be reached from
    // it without the library.
    if (!meridexLoaded) {
        Edit1->setText(QStringLiteral("Fejl: Meridex findes ikke"));
        Button1->setEnabled(false);
    }
}

void TKMSTransF::Button1Click()
{
    SystemTransformOutcome outcome;
    // currentText() is the text in the edit line, typed or picked. Blanks around it are removed,
    // so " utm32 " counts as "utm32".
    if (transformSelectionBetweenSystems(ComboBox1->currentText().trimmed(), ComboBox2->currentText().trimmed(),
                                         outcome))
        accept();
}
