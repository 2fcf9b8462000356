// The keys of "WMS Indstillinger" and "WCS Indstillinger", a table whose
// rows hold their values in fields of their own: Enter in "Navn" and in
// "Adresse - URL" moves the keyboard on to the next row's field as in
// every window, the text kept; it never closes the window as OK.

#include "core/numberfieldwatch.h"
#include "params/servicerecords.h"
#include "support/guilayer.h"
#include "webservices/wcssettingsdialog.h"
#include "webservices/wmssettingsdialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The field of the row of that key.
QWidget *rowField(const TServiceSettingsF &window, const QString &key)
{
    const QTableWidget &table = *window.ValueListEditor1;
    for (int row = 0; row < table.rowCount(); ++row)
        if (table.item(row, 0) && table.item(row, 0)->text() == key)
            return table.cellWidget(row, 1);
    return nullptr;
}

class ServiceSettingsKeys : public qeltest::GuiLayerTest {};

TEST_F(ServiceSettingsKeys, EnterInNameAndAddressMovesOnToTheNextRow)
{
    installNumberFieldWatch();
    const struct {
        const char *window;
        std::function<std::unique_ptr<TServiceSettingsF>()> open;
    } windows[] = {
        {"WMS Indstillinger", [] { return std::make_unique<TWMSF2>(WMS_Type{}); }},
        {"WCS Indstillinger", [] { return std::make_unique<TWCSF2>(WCS_Type{}); }},
    };
    for (const auto &w : windows) {
        const std::unique_ptr<TServiceSettingsF> window = w.open();
        window->show();
        QApplication::setActiveWindow(window.get());
        const QStringList keys{QStringLiteral("Navn"), QStringLiteral("Adresse - URL")};
        for (int i = 0; i < keys.size(); ++i) {
            SCOPED_TRACE(testing::Message() << w.window << ", " << keys[i].toStdString());
            auto *field = qobject_cast<QLineEdit *>(rowField(*window, keys[i]));
            ASSERT_NE(field, nullptr);
            field->setFocus();
            QTest::keyClicks(field, QStringLiteral("wms%1").arg(i));
            QTest::keyClick(field, Qt::Key_Return);
            QCoreApplication::processEvents();
            EXPECT_TRUE(window->isVisible());
            EXPECT_EQ(window->result(), int(QDialog::Rejected));
            EXPECT_EQ(field->text(), QStringLiteral("wms%1").arg(i));
            // On to the field of the row after it.
            const QWidget *next = rowField(*window, keys.value(i + 1));
            if (i + 1 < keys.size())
                EXPECT_EQ(QApplication::focusWidget(), next);
            else
                EXPECT_NE(QApplication::focusWidget(), field);
        }
    }
}

}  // namespace
