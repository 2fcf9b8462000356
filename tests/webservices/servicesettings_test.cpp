// The settings table and the list window the three kinds of web service
// share: every field a kind's table names comes back unchanged through an
// untouched dialog, each row has the editor its kind asks for, and a
// deleted service leaves nothing of itself behind the end of the list.

#include "support/guilayer.h"
#include "support/scripteddialogs.h"
#include "support/recordingcontext.h"

#include "core/errorwindow.h"
#include "params/servicelists.h"
#include "webservices/wcslistwindow.h"
#include "webservices/wcssettingsdialog.h"
#include "webservices/wfslistwindow.h"
#include "webservices/wfssettingsdialog.h"
#include "webservices/wmslistwindow.h"
#include "webservices/wmssettingsdialog.h"
#include "webservices/wmsstate.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <cstring>
#include <functional>
#include <memory>
#include <utility>

namespace {

using ServiceSettingsTest = qeltest::GuiLayerTest;

// Fills the record with values that differ from each other, so two fields swapped on the way
// through the dialog would show. Three tests start from it.
WMS_Type serviceSettingsWms()
{
    WMS_Type s;
    s.Navn = QStringLiteral("Skærmkort");
    s.URL = QStringLiteral("https://kort.example/wms?map=a");
    s.loginString = QStringLiteral("ole");
    s.passwordString = QStringLiteral("hemmelig");
    s.ServiceName = QStringLiteral("skaerm");
    s.Wmtver = QStringLiteral("VERSION=1.3.0");
    s.Layers = QStringLiteral("veje,huse");
    // Two layers, and a style for the first only. The trailing comma stands for the second layer's
    // empty style and must survive the dialog.
    s.Styles = QStringLiteral("rød,");
    s.sepLayers = true;
    s.RefSys = QStringLiteral("EPSG:25832");
    s.maxWidth = QStringLiteral("2000");
    s.maxHeight = QStringLiteral("1500");
    s.minScale = QStringLiteral("100");
    s.maxScale = QStringLiteral("50000");
    s.Transparent = true;
    s.useTiles = true;
    s.imageType = QStringLiteral("image/png");
    s.queryable = true;
    s.infoFormat = 3;
    s.GetMapURL = QStringLiteral("https://kort.example/getmap?");
    s.minx = 1;
    s.maxy = 4;
    s.Aktiv = true;
    return s;
}

// The login here is written as name=value pairs, unlike the plain name and password of the WMS
// record, so both forms pass through the dialog.
WCS_Type serviceSettingsWcs()
{
    WCS_Type s;
    s.Navn = QStringLiteral("DHM");
    s.URL = QStringLiteral("https://dhm.example/wcs");
    s.loginString = QStringLiteral("token=abc");
    s.passwordString = QStringLiteral("key=xyz");
    s.ServiceName = QStringLiteral("dhm");
    s.Wmtver = QStringLiteral("VERSION=1.1.0");
    s.Layers = QStringLiteral("dem");
    s.RefSys = QStringLiteral("EPSG:25832");
    s.CellSize = QStringLiteral("0.4");
    s.maxWidth = QStringLiteral("4000");
    s.maxHeight = QStringLiteral("4000");
    s.minScale = QStringLiteral("0");
    s.maxScale = QStringLiteral("25000");
    s.imageType = QStringLiteral("GTiff");
    s.maxx = 7;
    return s;
}

// A dialog on a record that sets every field its rows edit (and some they
// do not) gives it back untouched (the WFS one: WfsListWindow's
// SettingsRowsRoundTrip).
TEST_F(ServiceSettingsTest, AnUntouchedDialogGivesTheRecordBack)
{
    {
        const WMS_Type s = serviceSettingsWms();
        // Nothing is typed between building the dialog and edited(), so a difference can only come
        // from filling the rows or reading them back. Comparing whole records also covers fields
        // that have no row.
        EXPECT_EQ(TWMSF2(s).edited(), s);
    }
    {
        const WCS_Type s = serviceSettingsWcs();
        EXPECT_EQ(TWCSF2(s).edited(), s);
    }
    // A blank record shows its defaults: the kind's version, "0" where
    // the kind wants it.
    const TWMSF2 wms(WMS_Type{});
    EXPECT_EQ(wms.value(QStringLiteral("Versions-tekst")), QStringLiteral("VERSION=1.1.1"));
    EXPECT_EQ(wms.value(QStringLiteral("Max bredde")), QStringLiteral("0"));
    EXPECT_EQ(wms.value(QStringLiteral("Info format")), QStringLiteral("text/plain"));
    const TWFSF2 wfs(WFS_Type{}, {});
    EXPECT_EQ(wfs.value(QStringLiteral("Versions-tekst")), QStringLiteral("VERSION=1.0.0"));
    // Blank rather than "0", since this row takes numbers from 1 up.
    EXPECT_TRUE(wfs.value(QStringLiteral("Max antal features")).isEmpty());
}

// What the user can do in each row, per kind.
TEST_F(ServiceSettingsTest, EachRowHasTheEditorItsKindAsksFor)
{
    // WithButton and ButtonOnly have the same widgets, a line edit beside a button; they differ
    // only in whether the line edit is read-only.
    enum class Expect { Typed, Hidden, Listed, WithButton, ButtonOnly, WholeNumber };
    struct Case {
        const char *kind;
        const char *key;
        Expect expected;
    };
    const Case cases[] = {
        {"WMS", "Navn", Expect::Typed},
        {"WMS", "Password", Expect::Hidden},
        {"WMS", "Versions-tekst", Expect::Listed},
        {"WMS", "Temaer", Expect::ButtonOnly},
        {"WMS", "Reference system", Expect::WithButton},
        {"WMS", "Format", Expect::ButtonOnly},
        {"WMS", "Info format", Expect::Listed},
        {"WMS", "GetMap - URL", Expect::WithButton},
        {"WFS", "Password", Expect::Hidden},
        {"WFS", "Temaer", Expect::ButtonOnly},
        {"WFS", "Kode", Expect::Listed},
        {"WFS", "3D-data", Expect::Listed},
        {"WFS", "GetFeature - URL", Expect::WithButton},
        {"WCS", "Password", Expect::Hidden},
        {"WCS", "Temaer", Expect::ButtonOnly},
        {"WCS", "Format", Expect::WithButton},
        {"WCS", "Cellestørrelse (m)", Expect::Typed},
        {"WCS", "Max skala", Expect::WholeNumber},
    };
    const TWMSF2 wms(WMS_Type{});
    const TWFSF2 wfs(WFS_Type{}, {QStringLiteral("K1 Skel")});
    const TWCSF2 wcs(WCS_Type{});
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.key);
        const QString kind = QString::fromLatin1(c.kind);
        // The three dialogs have different types, so each branch is cast to the shared base to
        // give the conditional one type.
        const TServiceSettingsF &dialog = kind == QLatin1String("WMS")   ? static_cast<const TServiceSettingsF &>(wms)
                                          : kind == QLatin1String("WFS") ? static_cast<const TServiceSettingsF &>(wfs)
                                                                         : static_cast<const TServiceSettingsF &>(wcs);
        const QStringList keys = kind == QLatin1String("WMS")   ? TWMSF2::rowKeys()
                                 : kind == QLatin1String("WFS") ? TWFSF2::rowKeys()
                                                                : TWCSF2::rowKeys();
        // The position in rowKeys() is also the row in the table. indexOf gives -1 for an unknown
        // key, and the assert stops that before it is used as a row.
        const int row = int(keys.indexOf(QString::fromUtf8(c.key)));
        ASSERT_GE(row, 0);
        // Confirms that the table really lists its rows in the order of rowKeys(), which the
        // lookup above relies on.
        EXPECT_EQ(dialog.ValueListEditor1->item(row, 0)->text(), QString::fromUtf8(c.key));
        QWidget *cell = dialog.ValueListEditor1->cellWidget(row, 1);
        ASSERT_NE(cell, nullptr);
        // A cell holds either the editor itself or a container with a line edit and a button. Each
        // cast gives null when the cell is something else, and findChild looks only below the
        // cell, so the branches below can test just the pointer they need.
        const auto *box = qobject_cast<const QComboBox *>(cell);
        const auto *line = qobject_cast<const QLineEdit *>(cell);
        const auto *inner = cell->findChild<QLineEdit *>();
        // The button carries the row's key as its object name.
        const auto *button = cell->findChild<QPushButton *>(QString::fromUtf8(c.key));
        switch (c.expected) {
        case Expect::Typed:
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(line->echoMode(), QLineEdit::Normal);
            // No validator here, also for the cell size, which is a number but is checked only
            // when OK is pressed.
            EXPECT_EQ(line->validator(), nullptr);
            break;
        case Expect::Hidden:
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(line->echoMode(), QLineEdit::Password);
            break;
        case Expect::Listed:
            ASSERT_NE(box, nullptr);
            EXPECT_FALSE(box->isEditable());
            break;
        case Expect::WithButton:
        case Expect::ButtonOnly:
            ASSERT_NE(inner, nullptr);
            EXPECT_NE(button, nullptr);
            // One check serves both kinds: read-only must be true for ButtonOnly and false for
            // WithButton.
            EXPECT_EQ(inner->isReadOnly(), c.expected == Expect::ButtonOnly);
            break;
        case Expect::WholeNumber:
            ASSERT_NE(line, nullptr);
            EXPECT_NE(line->validator(), nullptr);
            break;
        }
    }
}

// "&Slet" of every kind moves the services after the deleted one up and
// leaves a fresh record in the slot it frees: no name, address or login of
// a deleted service stays behind the list's end.
TEST_F(ServiceSettingsTest, DeletingLeavesNothingBehindTheListsEnd)
{
    // One object stands in for each context parameter the list windows take, which is why it is
    // passed up to three times.
    RecordingContext context;
    struct Case {
        const char *kind;
        // A function rather than a ready window, so that each window is created after fill has set
        // up its list.
        std::function<std::unique_ptr<TServiceListF>()> open;
        std::function<void()> fill;  // three services, "A", "B", "C"
        std::function<QStringList()> names;
        std::function<bool()> freedSlotIsFresh;
    };
    // Works on the global lists through references. high is the index of the last service and not
    // their number, so 2 means three services. Each slot is blanked first, so a field that is not
    // set here has its default.
    const auto fillWith = [](auto &services, int &high, int &selected, bool &loaded) {
        high = 2;
        for (int i = 0; i <= high; ++i) {
            services[std::size_t(i)] = {};
            services[std::size_t(i)].Navn = QString(QLatin1Char(char('A' + i)));
            services[std::size_t(i)].URL = QStringLiteral("http://x.example/%1").arg(i);
            services[std::size_t(i)].loginString = QStringLiteral("ole");
        }
        selected = 0;
        loaded = true;
    };
    // high is read when the names are asked for: after the deletion it must be 1, which gives two
    // names.
    const auto namesOf = [](const auto &services, int high) {
        QStringList names;
        for (int i = 0; i <= high; ++i)
            names << services[std::size_t(i)].Navn;
        return names;
    };
    // Slot 2 is the one to look at: when A goes, B and C move to slots 0 and 1 and the last slot
    // is freed. Comparing it with a blank record covers each field that the record's comparison
    // looks at, the login included.
    const Case cases[] = {
        {"WMS", [&context] { return std::make_unique<TWMSListF>(context, context, context); },
         [&] { fillWith(wmsServices, wmsHigh, wmsSelected, wmsListLoaded); },
         [&] { return namesOf(wmsServices, wmsHigh); }, [] { return wmsServices[2] == WMS_Type{}; }},
        {"WFS", [&context] { return std::make_unique<TWFSListF>(context, context); },
         [&] { fillWith(wfsServices, wfsHigh, wfsSelected, wfsListLoaded); },
         [&] { return namesOf(wfsServices, wfsHigh); }, [] { return wfsServices[2] == WFS_Type{}; }},
        {"WCS", [&context] { return std::make_unique<TWCSListF>(context); },
         [&] { fillWith(wcsServices, wcsHigh, wcsSelected, wcsListLoaded); },
         [&] { return namesOf(wcsServices, wcsHigh); }, [] { return wcsServices[2] == WCS_Type{}; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        // The list must be filled before the window opens and shows it.
        c.fill();
        const std::unique_ptr<TServiceListF> window = c.open();
        window->UpdateListBox();
        window->CListBox1->setCurrentRow(0);
        qeltest::ScriptedDialogs dialogs;
        // Says yes to the question that deleting asks; without an answer the modal dialog would
        // block the test.
        dialogs.onModal([](QDialog &) { return int(QDialog::Accepted); });
        // Triggers the menu action itself, so the same path runs as when the user chooses it.
        window->item(QStringLiteral("Slet1"))->trigger();
        EXPECT_TRUE(dialogs.allAnswered());
        EXPECT_EQ(c.names(), QStringList({QStringLiteral("B"), QStringLiteral("C")}));
        EXPECT_EQ(window->CListBox1->count(), 2);
        EXPECT_TRUE(c.freedSlotIsFresh());
    }
}

// Every number row of the three settings tables goes through the one
// check when "&OK" is pressed: a value that is no number the row takes is
// refused by the row's name and what it accepts, the dialog stays open,
// and the service keeps what it had; a number the row takes is kept. A
// blank row is the kind's default.
TEST_F(ServiceSettingsTest, ANumberRowRefusesWhatIsNoNumberByItsNameAndKeepsNothing)
{
    // accepts is the middle part of the refusal, put together with the key and the closing words
    // below. taken is a value inside that range.
    struct Row {
        const char *kind;
        const char *key;
        const char *accepts;  // the message after the key
        const char *taken;
    };
    const Row rows[] = {
        {"WMS", "Max bredde", "et helt tal fra 0 til 1000000", "2048"},
        {"WMS", "Max højde", "et helt tal fra 0 til 1000000", "1024"},
        {"WMS", "Min skala", "et helt tal fra 0 til 100000000", "500"},
        {"WMS", "Max skala", "et helt tal fra 0 til 100000000", "25000"},
        {"WFS", "Min skala", "et helt tal fra 0 til 100000000", "500"},
        {"WFS", "Max skala", "et helt tal fra 0 til 100000000", "25000"},
        {"WFS", "Max antal features", "et helt tal fra 1 til 100000000", "300"},
        {"WCS", "Cellestørrelse (m)", "et tal større end 0 og højst 100000", "0.4"},
        {"WCS", "Max bredde", "et helt tal fra 0 til 9999999", "4000"},
        {"WCS", "Max højde", "et helt tal fra 0 til 9999999", "3000"},
        {"WCS", "Min skala", "et helt tal fra 0 til 9999999", "100"},
        {"WCS", "Max skala", "et helt tal fra 0 til 99999999", "50000"},
    };
    // These are indexes of the last service, so 0 gives each list one service, the one that is
    // edited.
    wmsHigh = wfsHigh = wcsHigh = 0;
    // Opens the kind's settings dialog on service 0. The result is true when the edit was kept and
    // false when it was cancelled.
    const auto edit = [](const QString &kind) {
        return kind == QLatin1String("WMS")   ? editWmsService(0, nullptr)
               : kind == QLatin1String("WFS") ? editWfsService(0, {}, nullptr)
                                              : editWcsService(0, nullptr, {});
    };
    for (const Row &row : rows) {
        const QString kind = QString::fromLatin1(row.kind);
        const QString key = QString::fromUtf8(row.key);
        // Besides plain words the list has texts that common number parsers accept, such as nan,
        // inf and 1e308, then a negative number, decimal commas and a fraction. All are outside
        // what the rows take, apart from the one pair skipped below.
        for (const char *tried : {"abc", "nan", "inf", "1e308", "abc-1e308", "-5", ",5", "0,5", "1.5"}) {
            // The cell size is the only WCS row whose key starts with C.
            if (kind == QLatin1String("WCS") && row.key[0] == 'C' && QLatin1String(tried) == QLatin1String("1.5"))
                continue;  // a cell size need not be whole
            SCOPED_TRACE(kind.toStdString() + " " + row.key + " with \"" + tried + "\"");
            // All three records are set anew for each value tried, so one that slipped through
            // cannot affect the next round.
            wmsServices[0] = serviceSettingsWms();
            wfsServices[0] = {};
            wfsServices[0].Navn = QStringLiteral("Kort");
            // Not the default, so a refused edit that blanked the field would be noticed.
            wfsServices[0].maxFeatures = QStringLiteral("200");
            wcsServices[0] = serviceSettingsWcs();
            const WMS_Type wmsBefore = wmsServices[0];
            const WFS_Type wfsBefore = wfsServices[0];
            const WCS_Type wcsBefore = wcsServices[0];
            qeltest::ScriptedDialogs dialogs;
            QStringList told;
            bool stayedOpen = false;
            // Runs while the dialog is open: it sets the value, presses OK, notes what was said
            // and whether the dialog stayed, and then leaves as the user would with cancel.
            dialogs.onModal([&](QDialog &dialog) {
                // The cast to a reference throws if some other dialog turns up instead of the
                // settings.
                auto &settings = dynamic_cast<TServiceSettingsF &>(dialog);
                settings.setValue(key, QString::fromLatin1(tried));
                // Cleared right before the press, so told holds only what this press reported.
                resetErrorWindow();
                QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("OKBtn")), Qt::LeftButton);
                told = errWinShownMessages();
                // A dialog that accepted the value would have Accepted as its result by now.
                stayedOpen = dialog.result() != QDialog::Accepted;
                return int(QDialog::Rejected);  // "&Afbryd"
            });
            EXPECT_FALSE(edit(kind));
            EXPECT_TRUE(dialogs.allAnswered());
            EXPECT_TRUE(stayedOpen);
            // A comma where the value in points lies in range is told to be
            // a point; everything else gets the range.
            const bool commaInRange = kind == QLatin1String("WCS") && row.key[0] == 'C' && std::strchr(tried, ',');
            QString expected = key + QStringLiteral(": Der skal indtastes ") + QString::fromUtf8(row.accepts) +
                               QStringLiteral(" - Prøv igen!");
            // For the cell size ",5" becomes ".5" and "0,5" becomes "0.5", both above 0 and at
            // most 100000, so the message offers the corrected number. The whole-number rows
            // answer the same texts with their range.
            if (commaInRange)
                expected = key + QStringLiteral(": Der skal indtastes et tal med decimalpunktum, ikke komma - brug "
                                                "punktum: ") +
                           QString::fromLatin1(tried).replace(QLatin1Char(','), QLatin1Char('.')) +
                           QStringLiteral(" - Prøv igen!");
            // Exactly one message: the row must not be reported twice, and no other row may
            // complain.
            EXPECT_EQ(told, QStringList{expected});
            // All three lists are compared, not just the edited kind, so a write into the wrong
            // list is caught too.
            EXPECT_EQ(wmsServices[0], wmsBefore);
            EXPECT_EQ(wfsServices[0], wfsBefore);
            EXPECT_EQ(wcsServices[0], wcsBefore);
        }
        // A number the row takes is kept.
        SCOPED_TRACE(kind.toStdString() + " " + row.key);
        // A new script for the accepting run; the one in the loop above ended with its round.
        qeltest::ScriptedDialogs dialogs;
        dialogs.onModal([&](QDialog &dialog) {
            dynamic_cast<TServiceSettingsF &>(dialog).setValue(key, QString::fromLatin1(row.taken));
            resetErrorWindow();
            return qeltest::pressButton(dialog, dialog.findChild<QPushButton *>(QStringLiteral("OKBtn")));
        });
        EXPECT_TRUE(edit(kind));
        EXPECT_EQ(errWinShownMessages(), QStringList{});
        // Read back through a new dialog built from the stored record, so the value has gone
        // through both saving and loading.
        const QString kept = kind == QLatin1String("WMS")   ? TWMSF2(wmsServices[0]).value(key)
                             : kind == QLatin1String("WFS") ? TWFSF2(wfsServices[0], {}).value(key)
                                                            : TWCSF2(wcsServices[0]).value(key);
        EXPECT_EQ(kept, QString::fromLatin1(row.taken));
    }
}

// A field only its "..." fills takes no typed key, and a key typed into
// it changes nothing else: no other row's text, and the keyboard stays in
// the field, whichever row the table was on before; an arrow key moves
// from the field's own row.
TEST_F(ServiceSettingsTest, AKeyTypedIntoAFieldOnlyItsButtonFillsChangesNothing)
{
    // All three dialogs get filled records, so a key that wrongly changed or cleared a row has
    // text to spoil.
    const WMS_Type wmsService = serviceSettingsWms();
    const WCS_Type wcsService = serviceSettingsWcs();
    WFS_Type wfsService;
    wfsService.Navn = QStringLiteral("Kort");
    wfsService.URL = QStringLiteral("https://wfs.example/wfs");
    wfsService.Layers = QStringLiteral("skel");
    TWMSF2 wms(wmsService);
    TWFSF2 wfs(wfsService, {QStringLiteral("K1 Skel")});
    TWCSF2 wcs(wcsService);
    // Pairs each dialog, seen as the shared base, with its own keys, so one loop serves the three
    // kinds.
    const std::pair<TServiceSettingsF *, QStringList> kinds[] = {
        {&wms, TWMSF2::rowKeys()}, {&wfs, TWFSF2::rowKeys()}, {&wcs, TWCSF2::rowKeys()}};
    for (const auto &[dialog, keys] : kinds) {
        dialog->show();
        dialog->activateWindow();
        // Keyboard focus is only reliable in an active window, so the test waits for it before
        // sending keys.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        QTableWidget *table = dialog->ValueListEditor1;
        const int urlRow = int(keys.indexOf(QStringLiteral("Adresse - URL")));
        auto *urlEdit = qobject_cast<QLineEdit *>(table->cellWidget(urlRow, 1));
        ASSERT_NE(urlEdit, nullptr);
        for (int row = 0; row < keys.size(); ++row) {
            QWidget *cell = table->cellWidget(row, 1);
            // Picks out the fields that only their button fills: a read-only line edit inside a
            // container. A plain line edit is the cell itself and has none below it, so its row is
            // skipped.
            auto *field = cell ? cell->findChild<QLineEdit *>() : nullptr;
            if (!field || !field->isReadOnly())
                continue;
            SCOPED_TRACE(dialog->windowTitle().toStdString() + " " + keys[row].toStdString());
            // Every row is recorded, since a stray key could land in a row other than the one
            // under test.
            QStringList before;
            for (const QString &key : keys)
                before << dialog->value(key);
            // The user was in the address before, by the mouse and by the
            // keyboard.
            for (const bool byKeyboard : {false, true}) {
                // The address row is an ordinary editable one, so keys that wrongly went back to
                // it would change its text.
                QTest::mouseClick(urlEdit, Qt::LeftButton);
                // Makes the address the table's current cell as well. The two rounds differ in
                // which row the table believes it is on when the field is clicked.
                if (byKeyboard)
                    table->setCurrentCell(urlRow, 1);
                QTest::mouseClick(field, Qt::LeftButton);
                ASSERT_EQ(QApplication::focusWidget(), field);
                // A read-only line edit passes such keys on to its parent, and a Qt item view
                // answers letters by jumping to a matching row. The focus widget is asked for anew
                // at each call, so if the keyboard did move, the following keys would go there and
                // change that row.
                QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("veje"));
                QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1a"));
                // Backspace and space are tried too, because editors and buttons act on them
                // without any letter being typed.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
                EXPECT_EQ(QApplication::focusWidget(), field);
                // An arrow moves from this row, not from the one left.
                QTest::keyClick(field, Qt::Key_Up);
                // Counts on such a field never being the first row, since the row above must have
                // an editor.
                QWidget *above = table->cellWidget(row - 1, 1);
                QWidget *now = QApplication::focusWidget();
                // Focus may land on the editor above or on a part inside its container. If that
                // editor takes no focus at all, staying in the field is right as well.
                EXPECT_TRUE(now == above || above->isAncestorOf(now) ||
                            (above->focusPolicy() == Qt::NoFocus && now == field));
                QStringList after;
                for (const QString &key : keys)
                    after << dialog->value(key);
                // Compared after the arrow key too, so that key must not have changed a value
                // either, such as the choice in a list above.
                EXPECT_EQ(after, before);
            }
        }
        // Hidden so that the next kind's dialog can become the active window.
        dialog->hide();
    }
}

}  // namespace
