// Every number field of the windows below, walked through the main window
// with texts that are no number the field can take: "abc", "nan", "inf",
// "1e308", a negative and an empty value, and numbers with a decimal comma
// (",5" as well as "0,5"). Each is refused in the error
// window with a message that names the field and what it accepts, the
// window stays open, and the document is as it was. The table lists the
// windows and their fields.

#include "commands/measurefixture.h"

#include "core/errorwindow.h"
#include "core/inputwindow.h"
#include "core/numberfieldwatch.h"
#include "core/regcombobox.h"
#include "commands/objects/object3d.h"
#include "editor/printsetupform.h"
#include "editor/red3dkodform.h"
#include "editor/surveylinedialogs.h"
#include "editor/redkodform.h"
#include "gisio/dbconnectdialog.h"
#include "mainwindow/colorcursorform.h"
#include "gisio/gisexportdialog.h"
#include "gisio/kmlexportdialog.h"
#include "params/qelparamform.h"
#include "params/settingsfields.h"
#include "params/tyxpar.h"
#include "params/zupopar.h"
#include "platform/applicationfilters.h"
#include "pictures/picturescaledialog.h"
#include "pictures/picturesizedialog.h"
#include "render/axisscaledialog.h"
#include "render/printarea.h"
#include "render/printpicturedialog.h"
#include "render/printsetupdialog.h"
#include "support/documentstate.h"
#include "support/recordingcontext.h"
#include "terrain/colourscale.h"
#include "terrain/colourscalepanel.h"
#include "terrain/pointcoloursdialog.h"
#include "terrain/terrainpicturedialog.h"
#include "terrain/triangulationdialog.h"
#include "windows/bufferform.h"
#include "windows/constructnewpoint.h"
#include "windows/constructpoints.h"
#include "windows/constructtrilateration.h"
#include "windows/distancewindow.h"
#include "windows/doublepointswindow.h"
#include "windows/getcoordform.h"
#include "windows/newtextform.h"
#include "windows/objectdialogs.h"
#include "windows/pkttextform.h"
#include "windows/radiuswindow.h"
#include "windows/selectgroupform.h"
#include "windows/selectionmatrixform.h"
#include "windows/tovektorform.h"
#include "windows/selectionprojectionform.h"
#include "windows/strokeform.h"
#include "windows/txtparform.h"
#include "windows/tyxparamform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QTabWidget>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QEvent>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QWindow>

#include <functional>
#include <memory>
#include <vector>

namespace {

// The texts each field is tried with; a comma is no decimal separator,
// before the digits as little as between them.
const char *const triedTexts[] = {"abc", "nan", "inf", "1e308", "-5", "", ",5", "0,5"};

// The window each error window is transient for as it is shown: the
// window system reads the owner as the window is mapped (WM_TRANSIENT_FOR
// on X11), not when it is changed afterwards.
class ErrorWindowOwnersAtShow : public QObject {
public:
    ErrorWindowOwnersAtShow() { platform::installApplicationFilter(platform::ApplicationFilter::TestLook, *this); }
    ~ErrorWindowOwnersAtShow() override { platform::removeApplicationFilter(*this); }
    QList<const QWindow *> owners;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            if (auto *error = qobject_cast<TerrFrm *>(watched))
                owners << (error->windowHandle() ? error->windowHandle()->transientParent() : nullptr);
        return false;
    }
};

class NumberFieldsTest : public qeltest::MeasureCommandTest {
public:
    // What the openers of the table do on the main window.
    void numberFieldsForm()
    {
        measureForm({pointAt("1", "K1.0", 200, 80), pointAt("2", "K1.0", 240, 80), pointAt("3", "K1.0", 240, 120),
                     pointAt("4", "K1.0", 200, 120), pointAt("5", "L.1", 210, 90), pointAt("6", "L.9", 230, 90)});
    }
    void menuItem(const char *item) { start(item); }
    void clickAt(double x, double y) { click(pixel(x, y)); }
    void keyedEntry() { form->popupItems.value(QStringLiteral("Indtast1"))->trigger(); }
    static void answerYes(qeltest::ScriptedDialogs &dialogs) { answerJa(dialogs); }
    TTyxMainForm &mainForm() { return *form; }
    // "Polær" started and its two base points picked (points 1 and 2); its
    // window, or nullptr when it did not open.
    TaddPktFrm *polarOnTwoBasePoints()
    {
        menuItem("Polr1");
        clickAt(200, 80);
        clickAt(240, 80);
        return form->findChild<TaddPktFrm *>(QStringLiteral("TaddPktFrm"));
    }
};

using ModalAnswer = qeltest::ScriptedDialogs::ModalAnswer;
// Leads the main window to the row's window; the window's answer is queued
// just before the step that opens it.
using Opener = std::function<void(NumberFieldsTest &, qeltest::ScriptedDialogs &, ModalAnswer)>;

// One field of a modal window: how the main window comes to it, where the
// text is typed and how "&OK" is pressed.
struct ModalField {
    const char *window;   // the menu path and window, for the reader
    const char *message;  // what the error window says of a refused text
    bool negativeTaken;   // a negative value is one the field takes
    bool emptyTaken;      // an empty field is "no value"
    Opener open;
    std::function<void(QDialog &, const QString &)> type;
    std::function<void(QDialog &)> ok;
    std::function<void(NumberFieldsTest &)> prepare = {};  // before the document is noted, or none
};

template <typename Window>
Window &as(QDialog &dialog)
{
    auto *window = dynamic_cast<Window *>(&dialog);
    if (!window)
        throw std::runtime_error("another window than expected: " + dialog.windowTitle().toStdString());
    return *window;
}

// The input window "Indtast".
void typeAnswer(QDialog &dialog, const QString &text) { as<TinputFrm>(dialog).RzMRUComboBox1->setEditText(text); }
void okAnswer(QDialog &dialog) { QTest::mouseClick(as<TinputFrm>(dialog).Button1, Qt::LeftButton); }

template <typename Window>
std::function<void(QDialog &, const QString &)> typeInto(QLineEdit *Window::*edit)
{
    return [edit](QDialog &dialog, const QString &text) { (as<Window>(dialog).*edit)->setText(text); };
}

template <typename Window>
std::function<void(QDialog &)> press(QPushButton *Window::*button)
{
    return [button](QDialog &dialog) { QTest::mouseClick(as<Window>(dialog).*button, Qt::LeftButton); };
}

// A menu item that opens the window at once.
Opener openMenu(const char *item)
{
    return [item](NumberFieldsTest &test, qeltest::ScriptedDialogs &dialogs, ModalAnswer answer) {
        dialogs.onModal(std::move(answer));
        test.menuItem(item);
    };
}

// "Flyt Punkt/Tekst", point 3 picked, "&Indtast": "Indtast ny placering".
void openPlacement(NumberFieldsTest &test, qeltest::ScriptedDialogs &dialogs, ModalAnswer answer)
{
    test.menuItem("FlytPunktTekst1");
    test.clickAt(240, 120);
    dialogs.onModal(std::move(answer));
    test.keyedEntry();
}

// Every point selected, for the commands on the selection.
void selectEveryPoint(NumberFieldsTest &test) { test.menuItem("Vlgalle1"); }

// "Dan trekanter" on every point.
void openTriangulation(NumberFieldsTest &test, qeltest::ScriptedDialogs &dialogs, ModalAnswer answer)
{
    dialogs.onModal(std::move(answer));
    test.menuItem("Dantrekanter1");
}

// "Afstand", "Parallel" on, the dimensioning parameters.
void openDimensioning(NumberFieldsTest &test, qeltest::ScriptedDialogs &dialogs, ModalAnswer answer)
{
    test.menuItem("Afstand1");
    TafstFrm &window = TafstFrm::of(&test.mainForm());
    window.CheckBox1->setChecked(true);
    dialogs.onModal(std::move(answer));
    window.Button2->click();
}

// "Spiral": radius and height 10, then the number of turns; cancelled, the
// turns keep their preset and "Konisk ?" follows (closed too).
void openSpiralTurns(NumberFieldsTest &test, qeltest::ScriptedDialogs &dialogs, ModalAnswer answer)
{
    qeltest::answerInputWindow(dialogs, QStringLiteral("10"));
    qeltest::answerInputWindow(dialogs, QStringLiteral("10"));
    dialogs.onModal(std::move(answer));
    dialogs.onModal([](QDialog &) { return int(QDialog::Rejected); });
    test.menuItem("Spiral1");
}

// "Omfangspolygon": "Max. afstand" answered with 100, then the window of
// " Min. vinkel: ".
void openBoundaryAngle(NumberFieldsTest &test, qeltest::ScriptedDialogs &dialogs, ModalAnswer answer)
{
    qeltest::answerInputWindow(dialogs, QStringLiteral("100"));
    dialogs.onModal(std::move(answer));
    test.menuItem("Omfangspolygon1");
}

// "Dan Asc grid-fil" over the square of the points, nothing selected:
// the heights by inverse distance, told first.
void openGridSpacing(NumberFieldsTest &test, qeltest::ScriptedDialogs &dialogs, ModalAnswer answer)
{
    test.menuItem("Dan3Dgridfil1");
    test.clickAt(200, 80);
    dialogs.onModal([](QDialog &dialog) {
        EXPECT_NE(dynamic_cast<TinfoFrm *>(&dialog), nullptr);
        return int(QDialog::Accepted);
    });
    dialogs.onModal(std::move(answer));
    test.clickAt(240, 120);
}

// "Dan 3D Terræn" over the square of the points, nothing selected.
void openTerrainPicture(NumberFieldsTest &test, qeltest::ScriptedDialogs &dialogs, ModalAnswer answer)
{
    test.menuItem("Dan3DBillede1");
    test.clickAt(200, 80);
    dialogs.onModal(std::move(answer));
    test.clickAt(240, 120);
}

// "Tilfældige punkter": three picks span the box, then the count.
void openRandomCount(NumberFieldsTest &test, qeltest::ScriptedDialogs &dialogs, ModalAnswer answer)
{
    test.menuItem("Tilfldigepunkter1");
    test.clickAt(200, 80);
    test.clickAt(240, 80);
    dialogs.onModal(std::move(answer));
    test.clickAt(240, 120);
}

// "Skift kote" on every point: "Ret 6 valgte ?" answered Ja, "Absolut"
// chosen, then the height.
void openHeightChange(NumberFieldsTest &test, qeltest::ScriptedDialogs &dialogs, ModalAnswer answer)
{
    NumberFieldsTest::answerYes(dialogs);
    dialogs.onModal([](QDialog &) { return int(QDialog::Accepted); });  // "Absolut", the first choice
    dialogs.onModal(std::move(answer));
    test.menuItem("SkiftkoteZ1");
}

// "Skalering" of the selection about point 1.
void openScaling(NumberFieldsTest &test, qeltest::ScriptedDialogs &dialogs, ModalAnswer answer)
{
    test.menuItem("Skalering1");
    dialogs.onModal(std::move(answer));
    test.clickAt(200, 80);
}

// The group window's combo box and its "&OK".
void typeGroup(QDialog &dialog, const QString &text) { as<TselGrpF>(dialog).ComboBox1->setEditText(text); }

// The GIS export's "&Start".
void startGisExport(QDialog &dialog)
{
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("Button1")), Qt::LeftButton);
}

const std::vector<ModalField> &modalFields()
{
    static const std::vector<ModalField> fields = {
        {"Redigér > Flyt Punkt/Tekst > I: Indtast ny placering, first coordinate",
         "Y: Der skal indtastes et tal fra -100000000 til 100000000 - Prøv igen!", true, false, openPlacement,
         typeInto(&TredPunkt::firstEdit), press(&TredPunkt::okButton)},
        {"Redigér > Flyt Punkt/Tekst > I: Indtast ny placering, second coordinate",
         "X: Der skal indtastes et tal fra -100000000 til 100000000 - Prøv igen!", true, false, openPlacement,
         typeInto(&TredPunkt::secondEdit), press(&TredPunkt::okButton)},
        {"Redigér > Flyt Punkt/Tekst > I: Indtast ny placering, height",
         "Z: Der skal indtastes et tal fra -100000000 til 100000000 - Prøv igen!", true, true, openPlacement,
         typeInto(&TredPunkt::heightEdit), press(&TredPunkt::okButton)},
        {"Redigér > Flyt Punkt/Tekst > I: Indtast ny placering, Rotation",
         "Rotation: Der skal indtastes et helt tal fra -999999 til 999999 - Prøv igen!", true, true, openPlacement,
         typeInto(&TredPunkt::rotEdit), press(&TredPunkt::okButton)},
        {"Redigér > Flyt Punkt/Tekst > I: Indtast ny placering, Gruppe",
         "Gruppe: Der skal indtastes et helt tal fra -999999 til 999999 - Prøv igen!", true, true, openPlacement,
         typeInto(&TredPunkt::grpEdit), press(&TredPunkt::okButton)},
        {"Tegn > Kugle: Radius", "Radius: Der skal indtastes et tal fra -100000000 til 100000000 - Prøv igen!", true,
         false, openMenu("Kugle1"), typeAnswer, okAnswer},
        {"Tegn > Spiral: Antal vindinger",
         "Antal vindinger: Der skal indtastes et helt tal fra 1 til 57142 - Prøv igen!", false, false,
         openSpiralTurns, typeAnswer, okAnswer},
        {"Tegn > Kasse (b,l,h): Længde", "Længde: Der skal indtastes et tal fra -100000000 til 100000000 - Prøv igen!",
         true, false, openMenu("Kasse1"), typeInto(&TgetCoordF::Edit3), press(&TgetCoordF::OKButton)},
        {"Tegn > Kasse (b,l,h): Bredde", "Bredde: Der skal indtastes et tal fra -100000000 til 100000000 - Prøv igen!",
         true, false, openMenu("Kasse1"), typeInto(&TgetCoordF::Edit4), press(&TgetCoordF::OKButton)},
        {"Tegn > Kasse (b,l,h): Højde", "Højde: Der skal indtastes et tal fra -100000000 til 100000000 - Prøv igen!",
         true, false, openMenu("Kasse1"), typeInto(&TgetCoordF::Edit5), press(&TgetCoordF::OKButton)},
        {"Tegn > Pyramide (b,l,h): Højde", "Højde: Der skal indtastes et tal fra -100000000 til 100000000 - Prøv igen!",
         true, false, openMenu("Pyramide1"), typeInto(&TgetCoordF::Edit5), press(&TgetCoordF::OKButton)},
        {"Tegn > Tilfældige punkter: Antal punkter",
         "Antal punkter: Der skal indtastes et helt tal fra 1 til 2000000 - Prøv igen!", false, false,
         openRandomCount, typeAnswer, okAnswer},
        {"DHM > DHM-Trekanter > Dan trekanter: Max. trekant sidelængde",
         "Max. trekant sidelængde: Der skal indtastes et tal større end 0 og højst 100000000 - Prøv igen!", false,
         false, openTriangulation, typeInto(&TqelTrekantF::Edit4), press(&TqelTrekantF::OKButton), selectEveryPoint},
        {"DHM > Dan Asc grid-fil: Afstand mellem punkter i net",
         "Afstand mellem punkter i net: Der skal indtastes et tal større end 0 og højst 100000000 - Prøv igen!", false,
         false, openGridSpacing, typeAnswer, okAnswer},
        {"DHM > Dan 3D Terræn: Min. Z", "Min. Z: Der skal indtastes et tal fra -100000000 til 100000000 - Prøv igen!",
         true, false, openTerrainPicture, typeInto(&Tdan3DBitmapF::Edit2), press(&Tdan3DBitmapF::OKButton)},
        {"DHM > Dan 3D Terræn: Max. Z", "Max. Z: Der skal indtastes et tal fra -100000000 til 100000000 - Prøv igen!",
         true, false, openTerrainPicture, typeInto(&Tdan3DBitmapF::Edit3), press(&Tdan3DBitmapF::OKButton)},
        {"Målefunktioner > Afstand > Dimensionering: Længde",
         "Længde: Der skal indtastes et tal fra 0 til 10000 - Prøv igen!", false, false, openDimensioning,
         typeInto(&TdimenF::Edit4), press(&TdimenF::OKButton)},
        {"Målefunktioner > Afstand > Dimensionering: Bredde",
         "Bredde: Der skal indtastes et tal fra 0 til 10000 - Prøv igen!", false, false, openDimensioning,
         typeInto(&TdimenF::Edit10), press(&TdimenF::OKButton)},
        {"Målefunktioner > Afstand > Dimensionering: Afstand",
         "Afstand: Der skal indtastes et tal fra -10000 til 10000 - Prøv igen!", true, false, openDimensioning,
         typeInto(&TdimenF::Edit1), press(&TdimenF::OKButton)},
        {"Objekter > Stroke objekt: Punktafstand",
         "Punktafstand: Der skal indtastes et tal større end 0 og højst 100000000 - Prøv igen!", false, false,
         openMenu("Stroke1"), typeInto(&TstrokeF::Edit1), press(&TstrokeF::OKButton)},
        {"Udvælg > Gruppe: Gruppe", "Gruppe: Der skal indtastes et helt tal fra 0 til 999999 - Prøv igen!", false,
         false, openMenu("Gruppe1"), typeGroup, press(&TselGrpF::OKButton)},
        {"Udvælg > Quadblok: bloknr",
         "Indtast bloknr: Der skal indtastes et helt tal fra 0 til 4444 - Prøv igen!", false, false,
         openMenu("Quadblok1"), typeAnswer, okAnswer},
        {"Udvælg > Omfangspolygon: Min. vinkel",
         "Min. vinkel: Der skal indtastes et tal fra 0 til 360 - Prøv igen!", false, false, openBoundaryAngle,
         typeAnswer, okAnswer},
        {"Udvælg > Skift kote: kote",
         "Indtast kote: Der skal indtastes et tal fra -100000000 til 100000000 - Prøv igen!", true, false,
         openHeightChange, typeAnswer, okAnswer, selectEveryPoint},
        {"Vis > Rotation udsnit: Vinkel", "Vinkel: Der skal indtastes et tal fra -400 til 400 - Prøv igen!", true,
         false, openMenu("Rotationudsnit1"), typeAnswer, okAnswer},
        {"Udvælg > Skalering: first factor",
         "Y-fak: Der skal indtastes et tal større end 0 og højst 1000000 - Prøv igen!", false, false, openScaling,
         typeInto(&TgetCoordF::Edit3), press(&TgetCoordF::OKButton), selectEveryPoint},
        {"Filer > Eksport > GIS: EPSG-Kode",
         "EPSG-Kode: Der skal indtastes et helt tal fra 1024 til 32767 - Prøv igen!", false, false, openMenu("GIS1"),
         typeInto(&Tqel2shpF::EpsgEdit), startGisExport, selectEveryPoint},
    };
    return fields;
}

// What the error window says of the text refused in a field whose range
// message is rangeMessage: a number written with a decimal comma that would
// be one the field takes ("0,5" in a field of any tenths) is told to be
// written with a point; anything else gets what the range accepts.
QString expectedRefusal(const char *rangeMessage, const QString &text)
{
    const QString message = QString::fromUtf8(rangeMessage);
    const bool tenthsTaken = !message.contains(QStringLiteral("et helt tal"));
    if (!text.contains(QLatin1Char(',')) || !tenthsTaken)
        return message;
    const QString name = message.left(message.indexOf(QStringLiteral(": ")));
    QString pointed = text;
    pointed.replace(QLatin1Char(','), QLatin1Char('.'));
    return name + QStringLiteral(": Der skal indtastes et tal med decimalpunktum, ikke komma - brug punktum: ") +
           pointed + QStringLiteral(" - Prøv igen!");
}

TEST_F(NumberFieldsTest, EveryFieldOfTheModalWindowsRefusesWhatIsNoNumberByItsNameAndStaysOpen)
{
    // Each window is opened once from a clean state and every text is tried
    // in it in turn: a refused text leaves the window open for the next.
    for (const ModalField &field : modalFields()) {
        SCOPED_TRACE(field.window);
        numberFieldsForm();
        if (field.prepare)
            field.prepare(*this);
        const QStringList before = qeltest::documentState();
        qeltest::ScriptedDialogs dialogs;
        bool reached = false;
        int tried = 0;
        field.open(*this, dialogs, [&](QDialog &dialog) {
            reached = true;
            // Shown as a modal window is.
            dialog.setWindowModality(Qt::ApplicationModal);
            dialog.show();
            for (const char *triedText : triedTexts) {
                const QString text = QString::fromLatin1(triedText);
                if ((field.negativeTaken && text.startsWith(QLatin1Char('-'))) || (field.emptyTaken && text.isEmpty()))
                    continue;
                SCOPED_TRACE(std::string("\"") + triedText + "\"");
                ++tried;
                resetErrorWindow();
                ErrorWindowOwnersAtShow shown;
                field.type(dialog, text);
                field.ok(dialog);
                EXPECT_NE(dialog.result(), QDialog::Accepted) << "the window stays open";
                EXPECT_EQ(errWinShownMessages(), QStringList{expectedRefusal(field.message, text)});
                // The refusal opens above the window of the field.
                const TerrFrm *error = TerrFrm::current();
                EXPECT_TRUE(error && error->windowHandle() &&
                            error->windowHandle()->transientParent() == dialog.windowHandle());
                EXPECT_EQ(shown.owners, QList<const QWindow *>{dialog.windowHandle()});
                resetErrorWindow();
                if (dialog.result() == QDialog::Accepted || !dialog.isVisible())
                    break;  // gone: no further text can be tried in it
            }
            dialog.hide();
            return int(QDialog::Rejected);  // "&Afbryd"
        });
        EXPECT_TRUE(dialogs.allAnswered());
        EXPECT_TRUE(reached);
        EXPECT_GT(tried, 0);
        EXPECT_EQ(qeltest::documentState(), before);
        // The next window starts from a clean state.
        TearDown();
        SetUp();
    }
}

template <typename Window>
std::function<void(QDialog &, const QString &)> typeKeysInto(QLineEdit *Window::*edit)
{
    return [edit](QDialog &dialog, const QString &text) {
        QLineEdit *field = as<Window>(dialog).*edit;
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
    };
}

// press, for a table inside a test, where the fixture's own press is seen.
template <typename Window>
std::function<void(QDialog &)> pressButton(QPushButton *Window::*button)
{
    return press(button);
}

void typeKeysAnswer(QDialog &dialog, const QString &text)
{
    QLineEdit *field = as<TinputFrm>(dialog).RzMRUComboBox1->lineEdit();
    field->selectAll();
    QTest::keyClicks(field, text);
}

// A number typed key by key with a decimal comma, one the field would take
// written with a point, is kept as typed and refused, in every kind of
// window alike: the message says to use the point and nothing is made.
TEST_F(NumberFieldsTest, ADecimalCommaTypedIsRefusedAlikeEverywhereSayingToUseThePoint)
{
    const struct {
        const char *window;
        const char *typed;
        const char *message;
        Opener open;
        std::function<void(QDialog &, const QString &)> type;
        std::function<void(QDialog &)> ok;
    } rows[] = {
        {"Indtast ny placering: Y", ",5", "Y: Der skal indtastes et tal med decimalpunktum, ikke komma - brug punktum: .5 - Prøv igen!",
         openPlacement, typeKeysInto(&TredPunkt::firstEdit), pressButton(&TredPunkt::okButton)},
        {"Indtast ny placering: X", "-12,5", "X: Der skal indtastes et tal med decimalpunktum, ikke komma - brug punktum: -12.5 - Prøv igen!",
         openPlacement, typeKeysInto(&TredPunkt::secondEdit), pressButton(&TredPunkt::okButton)},
        {"Kasse: Længde", "0,5", "Længde: Der skal indtastes et tal med decimalpunktum, ikke komma - brug punktum: 0.5 - Prøv igen!",
         openMenu("Kasse1"), typeKeysInto(&TgetCoordF::Edit3), pressButton(&TgetCoordF::OKButton)},
        {"Dimensionering: Bredde", ",5", "Bredde: Der skal indtastes et tal med decimalpunktum, ikke komma - brug punktum: .5 - Prøv igen!",
         openDimensioning, typeKeysInto(&TdimenF::Edit10), pressButton(&TdimenF::OKButton)},
        {"Kugle: Radius", "2,5", "Radius: Der skal indtastes et tal med decimalpunktum, ikke komma - brug punktum: 2.5 - Prøv igen!",
         openMenu("Kugle1"), typeKeysAnswer, okAnswer},
        {"Rotation udsnit: Vinkel", "-12,5", "Vinkel: Der skal indtastes et tal med decimalpunktum, ikke komma - brug punktum: -12.5 - Prøv igen!",
         openMenu("Rotationudsnit1"), typeKeysAnswer, okAnswer},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.window) + " with \"" + row.typed + "\"");
        numberFieldsForm();
        const QStringList before = qeltest::documentState();
        qeltest::ScriptedDialogs dialogs;
        bool stayedOpen = false;
        QString kept;
        QStringList told;
        row.open(*this, dialogs, [&](QDialog &dialog) {
            dialog.setWindowModality(Qt::ApplicationModal);
            dialog.show();
            QApplication::setActiveWindow(&dialog);
            resetErrorWindow();
            row.type(dialog, QString::fromLatin1(row.typed));
            if (auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget()))
                kept = edit->text();
            else if (auto *box = qobject_cast<QComboBox *>(QApplication::focusWidget()))
                kept = box->currentText();
            row.ok(dialog);
            QCoreApplication::processEvents();
            stayedOpen = dialog.result() != QDialog::Accepted;
            told = errWinShownMessages();
            resetErrorWindow();
            dialog.hide();
            return int(QDialog::Rejected);
        });
        EXPECT_TRUE(dialogs.allAnswered());
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(kept, QString::fromLatin1(row.typed));  // nothing changed behind the user's back
        ASSERT_FALSE(told.isEmpty());
        EXPECT_EQ(told.front(), QString::fromUtf8(row.message));
        EXPECT_EQ(qeltest::documentState(), before);
        TearDown();
        SetUp();
    }
}

// The spin boxes of the text windows take what is typed as it is typed
// (no key dropped, no value corrected to the limits): a value the field
// cannot take is told by the field's label and range on Enter (then not
// again as the field is left with the same text), and by the window's
// button, and the text stays as typed. The
// keys go where the window system sends them, to the spin box.
struct SpinCase {
    const char *field;
    const char *typed;
    const char *message;
};

void typeIntoSpin(QAbstractSpinBox &spin, const char *typed)
{
    spin.setFocus();
    spin.selectAll();
    QTest::keyClicks(&spin, QString::fromLatin1(typed));
}

TEST_F(NumberFieldsTest, TheNewTextAttributesSpinBoxesRefuseWhatTheyCannotTakeAndKeepTheText)
{
    const struct {
        QDoubleSpinBox *TtxtParF::*spin;
        SpinCase c;
    } rows[] = {
        {&TtxtParF::VinkelEdit, {"Vinkel", "-45", "Vinkel: Der skal indtastes et tal fra 0 til 360 - Prøv igen!"}},
        {&TtxtParF::SizeEdit, {"Størrelse", "1e308", "Størrelse: Der skal indtastes et tal fra 1 til 10000 - Prøv igen!"}},
        {&TtxtParF::SpacingEdit,
         {"Linieafstand", "abc", "Linieafstand: Der skal indtastes et tal fra 1 til 1000 - Prøv igen!"}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.c.field) + " with \"" + row.c.typed + "\"");
        numberFieldsForm();
        const double rotation = textRot;
        const int size = textSize;
        qeltest::ScriptedDialogs dialogs;
        QString afterTyping, afterEnter, afterLeaving;
        QStringList toldOnEnter, toldOnLeaving, toldByOk;
        bool accepted = true;
        dialogs.onModal([&](QDialog &dialog) {
            auto &window = as<TtxtParF>(dialog);
            dialog.setWindowModality(Qt::ApplicationModal);
            dialog.show();
            QApplication::setActiveWindow(&dialog);
            QDoubleSpinBox &spin = *(window.*row.spin);
            typeIntoSpin(spin, row.c.typed);
            afterTyping = spin.text();
            resetErrorWindow();
            QTest::keyClick(&spin, Qt::Key_Return);
            toldOnEnter = errWinShownMessages();
            afterEnter = spin.text();
            resetErrorWindow();
            spin.setFocus();
            QTest::keyClick(&spin, Qt::Key_Tab);
            QCoreApplication::processEvents();
            toldOnLeaving = errWinShownMessages();
            afterLeaving = spin.text();
            resetErrorWindow();
            QTest::mouseClick(window.OKButton, Qt::LeftButton);
            QCoreApplication::processEvents();
            toldByOk = errWinShownMessages();
            accepted = dialog.result() == QDialog::Accepted;
            resetErrorWindow();
            dialog.hide();
            return int(QDialog::Rejected);
        });
        menuItem("Tekstattrib1");
        EXPECT_TRUE(dialogs.allAnswered());
        const QString typed = QString::fromLatin1(row.c.typed);
        const QStringList message{QString::fromUtf8(row.c.message)};
        EXPECT_EQ(afterTyping, typed);
        EXPECT_EQ(toldOnEnter, message);
        EXPECT_EQ(afterEnter, typed);
        // Told on Enter, the same text is not told again as it is left.
        EXPECT_EQ(toldOnLeaving, QStringList{});
        EXPECT_EQ(afterLeaving, typed);
        EXPECT_EQ(toldByOk, message);
        EXPECT_FALSE(accepted);
        EXPECT_EQ(textRot, rotation);
        EXPECT_EQ(textSize, size);
        TearDown();
        SetUp();
    }
}

TEST_F(NumberFieldsTest, TheNewTextSpinBoxesRefuseWhatTheyCannotTakeAndPlaceNothing)
{
    const struct {
        QSpinBox *TnyTextF::*spin;
        SpinCase c;
    } rows[] = {
        {&TnyTextF::SpinEdit2, {"Vinkel", "-45", "Vinkel: Der skal indtastes et helt tal fra 0 til 360 - Prøv igen!"}},
        {&TnyTextF::SpinEdit3,
         {"Størrelse", "1e308", "Størrelse: Der skal indtastes et helt tal fra 0 til 1000000 - Prøv igen!"}},
        {&TnyTextF::SpinEdit2, {"Vinkel", "12.5", "Vinkel: Der skal indtastes et helt tal fra 0 til 360 - Prøv igen!"}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.c.field) + " with \"" + row.c.typed + "\"");
        numberFieldsForm();
        menuItem("Nytekst1");
        auto *window = form->findChild<TnyTextF *>();
        ASSERT_NE(window, nullptr);
        window->show();
        QApplication::setActiveWindow(window);
        window->RzMRUComboBox1->setEditText(QStringLiteral("Skur"));
        const QStringList before = qeltest::documentState();
        QSpinBox &spin = *(window->*row.spin);
        const QString typed = QString::fromLatin1(row.c.typed);
        const QStringList message{QString::fromUtf8(row.c.message)};
        typeIntoSpin(spin, row.c.typed);
        EXPECT_EQ(spin.text(), typed);
        resetErrorWindow();
        QTest::keyClick(&spin, Qt::Key_Return);
        EXPECT_EQ(errWinShownMessages(), message) << "Enter";
        EXPECT_EQ(spin.text(), typed);
        resetErrorWindow();
        spin.setFocus();
        QTest::keyClick(&spin, Qt::Key_Tab);
        QCoreApplication::processEvents();
        // Told on Enter, the same text is not told again as it is left.
        EXPECT_EQ(errWinShownMessages(), QStringList{}) << "leaving";
        EXPECT_EQ(spin.text(), typed);
        resetErrorWindow();
        QTest::mouseClick(window->OKButton, Qt::LeftButton);  // "&Placér"
        EXPECT_EQ(errWinShownMessages(), message) << "Placér";
        EXPECT_EQ(qeltest::documentState(), before);
        TearDown();
        SetUp();
    }
}

// A spin box in a table of fields under column headings is named by the
// heading of its column and the label of its row, as it is told on Enter
// and by the window's button; the text stays as typed.
TEST_F(NumberFieldsTest, ASpinBoxInATableIsNamedByItsColumnAndRow)
{
    installNumberFieldWatch();
    // The matrix's rows are labelled by the axes as they are shown ("Y-retn."
    // first in a Danish system): the message has the label of the row for %1.
    const struct {
        std::function<std::unique_ptr<QDialog>()> make;
        std::function<QAbstractSpinBox *(QDialog &)> spin;
        std::function<QAbstractButton *(QDialog &)> ok;
        std::function<QString(QDialog &)> rowLabel;  // none: the message has no %1
        SpinCase c;
    } rows[] = {
        {[] { return std::unique_ptr<QDialog>(std::make_unique<TMatrixF>()); },
         [](QDialog &w) { return static_cast<TMatrixF &>(w).RzSpinEdit3; },
         [](QDialog &w) { return static_cast<TMatrixF &>(w).OKButton; },
         [](QDialog &w) { return static_cast<TMatrixF &>(w).Label4->text(); },
         {"Matrix: Antal, second axis", "0", "Antal %1: Der skal indtastes et helt tal fra 1 til 100 - Prøv igen!"}},
        {[] { return std::unique_ptr<QDialog>(std::make_unique<TMatrixF>()); },
         [](QDialog &w) { return static_cast<TMatrixF &>(w).RzSpinEdit2; },
         [](QDialog &w) { return static_cast<TMatrixF &>(w).OKButton; },
         [](QDialog &w) { return static_cast<TMatrixF &>(w).Label3->text(); },
         {"Matrix: Antal, first axis", "abc", "Antal %1: Der skal indtastes et helt tal fra 1 til 1000 - Prøv igen!"}},
        {[] { return std::unique_ptr<QDialog>(std::make_unique<TredigerSta>()); },
         [](QDialog &w) { return static_cast<TredigerSta &>(w).HzSpin; },
         [](QDialog &w) { return static_cast<TredigerSta &>(w).OKButton; }, {},
         {"Redigér Opstilling: Hz", "10", "Hz: Der skal indtastes et helt tal fra 0 til 9 - Prøv igen!"}},
        {[] { return std::unique_ptr<QDialog>(std::make_unique<TredigerSta>()); },
         [](QDialog &w) { return static_cast<TredigerSta &>(w).NivSpin; },
         [](QDialog &w) { return static_cast<TredigerSta &>(w).OKButton; }, {},
         {"Redigér Opstilling: Niv", "-1", "Niv: Der skal indtastes et helt tal fra 0 til 9 - Prøv igen!"}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.c.field) + " with \"" + row.c.typed + "\"");
        numberFieldsForm();
        const std::unique_ptr<QDialog> window = row.make();
        window->show();
        QApplication::setActiveWindow(window.get());
        QAbstractSpinBox &spin = *row.spin(*window);
        const QString typed = QString::fromLatin1(row.c.typed);
        QString expected = QString::fromUtf8(row.c.message);
        if (row.rowLabel) {
            ASSERT_FALSE(row.rowLabel(*window).isEmpty());
            expected = expected.arg(row.rowLabel(*window));
        }
        const QStringList message{expected};
        typeIntoSpin(spin, row.c.typed);
        resetErrorWindow();
        QTest::keyClick(&spin, Qt::Key_Return);
        EXPECT_EQ(errWinShownMessages(), message) << "Enter";
        resetErrorWindow();
        QTest::mouseClick(row.ok(*window), Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(errWinShownMessages(), message) << "OK";
        EXPECT_NE(window->result(), QDialog::Accepted);
        EXPECT_EQ(spin.text(), typed);
        resetErrorWindow();
        TearDown();
        SetUp();
    }
}

// A spin box takes the edge of what it holds, typed, and refuses a number
// just beyond it by its name and range. The distances are as far either
// way as the document holds coordinates (10^8 m); the snap distance of
// "Farver & Cursor" takes 0 as the settings window does.
TEST_F(NumberFieldsTest, ASpinBoxTakesTheEdgeOfItsRangeAndRefusesWhatIsBeyond)
{
    installNumberFieldWatch();
    const auto window = [](auto make) { return std::function<std::unique_ptr<QDialog>()>(make); };
    const auto matrixRow = [](QLabel *TMatrixF::*label) {
        return [label](QDialog &w) { return (static_cast<TMatrixF &>(w).*label)->text(); };
    };
    const struct {
        const char *what;
        std::function<std::unique_ptr<QDialog>()> make;
        std::function<QAbstractSpinBox *(QDialog &)> spin;
        std::function<QString(QDialog &)> rowLabel;  // none: the message has no %1
        const char *edge;
        double edgeValue;
        const char *beyond;
        const char *message;
    } rows[] = {
        {"Farver & Cursor: Snap afstand", window([] { return std::make_unique<TcolorFrm>(); }),
         [](QDialog &w) { return static_cast<TcolorFrm &>(w).SpinEdit3; }, {}, "0", 0.0, "-1",
         "Snap afstand: Der skal indtastes et helt tal fra 0 til 100 - Prøv igen!"},
        {"Til vektor: Pil-højde", window([] { return std::make_unique<TToVektorF>(); }),
         [](QDialog &w) { return static_cast<TToVektorF &>(w).RzNumericEdit1; }, {}, "100000000", 1e8, "100000001",
         "Pil-højde: Der skal indtastes et tal fra 0 til 100000000 - Prøv igen!"},
        {"3D objekt: Afstand / Z", window([] { return std::make_unique<Textrude3DF>(); }),
         [](QDialog &w) { return static_cast<Textrude3DF &>(w).RzNumericEdit1; }, {}, "-100000000", -1e8,
         "-100000001", "Afstand / Z: Der skal indtastes et tal fra -100000000 til 100000000 - Prøv igen!"},
        {"Matrix: Afstand, first axis", window([] { return std::make_unique<TMatrixF>(); }),
         [](QDialog &w) { return static_cast<TMatrixF &>(w).RzNumericEdit2; }, matrixRow(&TMatrixF::Label3), "100000000",
         1e8, "100000001", "%1: Der skal indtastes et tal fra -100000000 til 100000000 - Prøv igen!"},
        {"Matrix: Afstand, height axis", window([] { return std::make_unique<TMatrixF>(); }),
         [](QDialog &w) { return static_cast<TMatrixF &>(w).RzNumericEdit4; }, matrixRow(&TMatrixF::Label5),
         "-100000000", -1e8, "-100000001", "%1: Der skal indtastes et tal fra -100000000 til 100000000 - Prøv igen!"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        numberFieldsForm();
        const std::unique_ptr<QDialog> dialog = row.make();
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        QAbstractSpinBox &spin = *row.spin(*dialog);
        // The edge is left with Tab: Enter would press the window's OK.
        typeIntoSpin(spin, row.edge);
        resetErrorWindow();
        QTest::keyClick(&spin, Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_EQ(errWinShownMessages(), QStringList()) << "the edge";
        EXPECT_TRUE(dialog->isVisible());
        if (auto *whole = qobject_cast<QSpinBox *>(&spin))
            EXPECT_EQ(whole->value(), row.edgeValue);
        else
            EXPECT_EQ(qobject_cast<QDoubleSpinBox *>(&spin)->value(), row.edgeValue);
        QString message = QString::fromUtf8(row.message);
        if (row.rowLabel) {
            ASSERT_FALSE(row.rowLabel(*dialog).isEmpty());
            message = message.arg(row.rowLabel(*dialog));
        }
        typeIntoSpin(spin, row.beyond);
        resetErrorWindow();
        QTest::keyClick(&spin, Qt::Key_Return);
        EXPECT_EQ(errWinShownMessages(), QStringList{message}) << "beyond the edge";
        EXPECT_EQ(spin.text(), QString::fromLatin1(row.beyond));
        resetErrorWindow();
        TearDown();
        SetUp();
    }
}

// "Dan 3D Terræn": the heights of the colour scale run upwards, so a Max. Z
// that is not above the Min. Z is refused by OK, naming both, the window
// stays open and nothing is made.
TEST_F(NumberFieldsTest, TheTerrainPictureRefusesAMaximumHeightNotAboveTheMinimum)
{
    for (const char *maximum : {"5", "10"}) {
        SCOPED_TRACE(maximum);
        numberFieldsForm();
        const QStringList before = qeltest::documentState();
        qeltest::ScriptedDialogs dialogs;
        bool stayedOpen = false;
        QStringList told;
        openTerrainPicture(*this, dialogs, [&](QDialog &dialog) {
            auto &window = as<Tdan3DBitmapF>(dialog);
            window.Edit2->setText(QStringLiteral("10"));
            window.Edit3->setText(QString::fromLatin1(maximum));
            resetErrorWindow();
            QTest::mouseClick(window.OKButton, Qt::LeftButton);
            stayedOpen = dialog.result() != QDialog::Accepted;
            told = errWinShownMessages();
            return int(QDialog::Rejected);
        });
        EXPECT_TRUE(dialogs.allAnswered());
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(told, QStringList{"Max. Z: Der skal indtastes et tal større end Min. Z (10) - Prøv igen!"});
        EXPECT_EQ(qeltest::documentState(), before);
        TearDown();
        SetUp();
    }
}

// "Kasse": a height that is no number, left by a click on "&OK", is checked
// as the field is left and again by OK; the one error window shows the
// message once.
TEST_F(NumberFieldsTest, AFieldRefusedAsItIsLeftAndByOkIsToldOnce)
{
    numberFieldsForm();
    qeltest::ScriptedDialogs dialogs;
    QStringList lines;
    dialogs.onModal([&](QDialog &dialog) {
        auto &window = as<TgetCoordF>(dialog);
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.show();
        // The field is left (and checked) only in the active window.
        QApplication::setActiveWindow(&dialog);
        window.Edit5->setFocus();
        EXPECT_TRUE(window.Edit5->hasFocus());
        window.Edit5->setText(QStringLiteral("nan"));
        resetErrorWindow();
        QTest::mouseClick(window.OKButton, Qt::LeftButton);
        QCoreApplication::processEvents();  // the check of the field left
        if (const TerrFrm *error = TerrFrm::current())
            lines = error->lines();
        resetErrorWindow();
        dialog.hide();
        return int(QDialog::Rejected);
    });
    menuItem("Kasse1");
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(lines, QStringList{"Højde: Der skal indtastes et tal fra -100000000 til 100000000 - Prøv igen!"});
}

// The buffer window stays open by itself: a refused distance is named with
// the range the code's objects allow (a line of 20 m counts as 100 m, and
// a buffer may be ten times that), and nothing is made.
TEST_F(NumberFieldsTest, TheBufferDistanceRefusesWhatIsNoNumberByItsName)
{
    numberFieldsForm();
    menuItem("Buffer1");
    auto *window = form->findChild<TBufferFrm1 *>();
    ASSERT_NE(window, nullptr);
    window->ComboBox1->setEditText(QStringLiteral("L"));
    const QStringList before = qeltest::documentState();
    for (const char *tried : {"abc", "nan", "inf", "1e308", "", ",5"}) {
        SCOPED_TRACE(tried);
        window->AfstandEdit->setText(QString::fromLatin1(tried));
        resetErrorWindow();
        ErrorWindowOwnersAtShow shown;
        QTest::mouseClick(window->OKButton, Qt::LeftButton);
        // A decimal comma is told to be a point, as in every number field.
        EXPECT_EQ(errWinShownMessages(),
                  QStringList{expectedRefusal("Afstand: Der skal indtastes et tal fra -1000 til 1000 - Prøv igen! (en "
                                              "buffer må højst være 10 gange så bred som objekterne med koden L er "
                                              "store)",
                                              QString::fromLatin1(tried))});
        EXPECT_TRUE(window->isVisible());
        // The buffer window stays on top of the map: the error window opens
        // above it, on top too, not behind it.
        const TerrFrm *error = TerrFrm::current();
        ASSERT_NE(error, nullptr);
        EXPECT_TRUE(error->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        ASSERT_NE(error->windowHandle(), nullptr);
        EXPECT_EQ(error->windowHandle()->transientParent(), window->windowHandle());
        EXPECT_EQ(shown.owners, QList<const QWindow *>{window->windowHandle()});
        EXPECT_EQ(qeltest::documentState(), before);
    }
}

// "Ny tekst" stays open for one text after another: a coordinate that is
// no number is named by its label when "&Placér" is pressed (empty and
// dashes are no value, a negative one is a coordinate), and nothing is
// placed.
TEST_F(NumberFieldsTest, TheNewTextCoordinatesRefuseWhatIsNoNumberByTheirNames)
{
    numberFieldsForm();
    menuItem("Nytekst1");
    auto *window = form->findChild<TnyTextF *>();
    ASSERT_NE(window, nullptr);
    window->RzMRUComboBox1->setEditText(QStringLiteral("Skur"));
    const QStringList before = qeltest::documentState();
    const struct {
        QLineEdit *TnyTextF::*edit;
        const char *name;
    } fields[] = {{&TnyTextF::Edit3, "Y"}, {&TnyTextF::Edit4, "X"}, {&TnyTextF::Edit5, "Z"}};
    for (const auto &field : fields) {
        QLineEdit *edit = window->*field.edit;
        const QString kept = edit->text();
        for (const char *tried : {"abc", "nan", "inf", "1e308", "12.5 13", ",5"}) {
            SCOPED_TRACE(std::string(field.name) + " with \"" + tried + "\"");
            edit->setText(QString::fromLatin1(tried));
            resetErrorWindow();
            QTest::mouseClick(window->OKButton, Qt::LeftButton);
            const QString rangeMessage = QString::fromLatin1(field.name) +
                                         QStringLiteral(": Der skal indtastes et tal fra -100000000 til 100000000 - Prøv igen!");
            EXPECT_EQ(errWinShownMessages(),
                      QStringList{expectedRefusal(rangeMessage.toUtf8().constData(), QString::fromLatin1(tried))});
            EXPECT_TRUE(window->isVisible());
            EXPECT_EQ(qeltest::documentState(), before);
        }
        edit->setText(kept);
    }
}

// "Konstruktion" > "Diverse" > "Polær": the base picked on the map, then
// distances that are no number typed one after another, each over the one
// before (all of it selected, as a user types over a value) and entered
// with Enter: nothing is told while a text is typed, each (an empty one
// too) is named when it is entered, also after another refused one,
// "&Beregn" does not tell the same text again, and no point is computed or
// saved. A value typed through "-" ("-5") is no mistake.
TEST_F(NumberFieldsTest, ThePolarDistanceRefusesWhatIsNoNumberByItsName)
{
    numberFieldsForm();
    TaddPktFrm *window = polarOnTwoBasePoints();
    ASSERT_NE(window, nullptr);
    window->P2AEdit->setText(QStringLiteral("50"));
    window->P1AEdit->setText(QStringLiteral("10"));
    ASSERT_TRUE(window->Button1->isEnabled());  // a point to save
    const QStringList before = qeltest::documentState();
    const QString refused = QStringLiteral("Afstand: Der skal indtastes et tal - Prøv igen!");
    const auto typeOver = [window](const char *text) {
        window->P1AEdit->setFocus();
        window->P1AEdit->selectAll();
        if (*text)
            QTest::keyClicks(window->P1AEdit, QString::fromLatin1(text));
        else
            QTest::keyClick(window->P1AEdit, Qt::Key_Delete);
    };
    for (const char *tried : {"abc", "nan", "inf", "1e308", ""}) {
        SCOPED_TRACE(tried);
        resetErrorWindow();
        typeOver(tried);
        EXPECT_EQ(window->P1AEdit->text(), QString::fromLatin1(tried));
        EXPECT_EQ(errWinShownMessages(), QStringList{});  // not while it is typed
        EXPECT_FALSE(window->Button1->isEnabled());
        QTest::keyClick(window->P1AEdit, Qt::Key_Return);
        EXPECT_EQ(errWinShownMessages(), QStringList{refused});
        EXPECT_FALSE(window->Pn.x->text().contains(QRegularExpression(QStringLiteral("[0-9]"))));  // no point
        resetErrorWindow();
        window->Button4->click();  // "&Beregn"
        EXPECT_EQ(errWinShownMessages(), QStringList{});  // told once a text
        EXPECT_FALSE(window->Button1->isEnabled());
        EXPECT_EQ(qeltest::documentState(), before);
    }
    resetErrorWindow();
    typeOver("-5");
    QTest::keyClick(window->P1AEdit, Qt::Key_Return);
    EXPECT_EQ(errWinShownMessages(), QStringList{});
    EXPECT_TRUE(window->Button1->isEnabled());
}

// "Polær": the base picked, the user goes through the fields in the order
// he likes. A field he has not typed in yet is not told when he leaves it or
// finishes another one (the angle typed before the distance); what he types
// and enters is, and "&Beregn" asks for every value.
TEST_F(NumberFieldsTest, APolarValueNotYetTypedIsNotToldUntilItIsAskedFor)
{
    numberFieldsForm();
    TaddPktFrm *window = polarOnTwoBasePoints();
    ASSERT_NE(window, nullptr);
    window->activateWindow();
    const QString distanceRefused = QStringLiteral("Afstand: Der skal indtastes et tal - Prøv igen!");
    const QString angleRefused = QStringLiteral("Vinkel: Der skal indtastes et tal - Prøv igen!");
    resetErrorWindow();
    window->P1AEdit->setFocus();  // the distance first, left empty
    window->P2AEdit->setFocus();
    QTest::keyClicks(window->P2AEdit, QStringLiteral("50"));
    QTest::keyClick(window->P2AEdit, Qt::Key_Return);  // the angle entered
    window->P1AEdit->setFocus();
    EXPECT_EQ(errWinShownMessages(), QStringList{});
    EXPECT_FALSE(window->Button1->isEnabled());
    window->Button4->click();  // "&Beregn": the distance is asked for
    EXPECT_EQ(errWinShownMessages(), QStringList{distanceRefused});

    // The same with the angle not typed: the distance entered alone is no
    // mistake; a distance that is no number is.
    window->Button2->click();  // "&Luk"
    ASSERT_EQ(polarOnTwoBasePoints(), window);
    window->activateWindow();
    resetErrorWindow();
    window->P1AEdit->setFocus();
    QTest::keyClicks(window->P1AEdit, QStringLiteral("10"));
    QTest::keyClick(window->P1AEdit, Qt::Key_Return);
    window->P2AEdit->setFocus();
    window->P1AEdit->setFocus();
    EXPECT_EQ(errWinShownMessages(), QStringList{});
    window->P1AEdit->selectAll();
    QTest::keyClicks(window->P1AEdit, QStringLiteral("abc"));
    QTest::keyClick(window->P1AEdit, Qt::Key_Return);
    EXPECT_EQ(errWinShownMessages(), QStringList{distanceRefused});
    resetErrorWindow();
    window->Button4->click();
    EXPECT_EQ(errWinShownMessages(), QStringList{angleRefused});
}

// "Polær": a distance that is a number but puts the new point outside the
// coordinates a point may have (a mistyped 999999999999) makes no point to
// save; entered, it is told with the range, and "&Gem" stays off. A point
// within them is made as before.
TEST_F(NumberFieldsTest, APolarPointOutsideTheCoordinatesIsNotMade)
{
    numberFieldsForm();
    TaddPktFrm *window = polarOnTwoBasePoints();
    ASSERT_NE(window, nullptr);
    window->P2AEdit->setText(QStringLiteral("50"));
    const QStringList before = qeltest::documentState();
    const QString outside = QStringLiteral(
        "Det nye punkt ligger uden for koordinaterne -100000000 til 100000000: ret Afstand eller Vinkel - Prøv igen!");
    const struct {
        const char *distance;
        bool made;
    } cases[] = {
        {"999999999999", false},
        {"-999999999999", false},
        {"300000000", false},  // three times the largest coordinate from a base near 0
        {"10", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.distance);
        window->P1AEdit->setFocus();
        window->P1AEdit->selectAll();
        resetErrorWindow();
        QTest::keyClicks(window->P1AEdit, QString::fromLatin1(c.distance));
        QTest::keyClick(window->P1AEdit, Qt::Key_Return);
        EXPECT_EQ(window->Button1->isEnabled(), c.made);
        EXPECT_EQ(errWinShownMessages(), c.made ? QStringList{} : QStringList{outside});
        if (c.made)
            continue;
        EXPECT_FALSE(window->Pn.x->text().contains(QRegularExpression(QStringLiteral("[0-9]"))));  // no point
        window->Button1->click();  // "&Gem" is off: nothing is saved
        EXPECT_EQ(qeltest::documentState(), before);
    }
}


// A number field of a window, given the watch where the window is made: a
// text it cannot take is told by the field's name as the field is left
// (Tab) and on Enter, the text stays as typed and the focus comes back to
// it; the window's button that would go on with the value does nothing
// (the value before is kept, no stale one taken), and its cancel or close
// button still closes it.
struct WatchedField {
    const char *window;   // and field, for the reader
    const char *typed;
    const char *message;  // what the error window says
    std::function<std::unique_ptr<QWidget>()> make;
    std::function<QLineEdit *(QWidget &)> field;
    std::function<QAbstractButton *(QWidget &)> action;  // what would take the value
    std::function<QAbstractButton *(QWidget &)> cancel = {};  // none: the window has none
    std::function<QString()> taken = {};  // what the action would change, when it reaches beyond the window
};

// What the radius window's "&Gem" has handed on.
QString savedRadius;

template <typename Window, typename Member>
auto member(Member Window::*pointer)
{
    return [pointer](QWidget &window) { return static_cast<Window &>(window).*pointer; };
}

template <typename Window>
std::function<std::unique_ptr<QWidget>()> made(std::function<void(Window &)> prepare = {})
{
    return [prepare] {
        auto window = std::make_unique<Window>();
        if (prepare)
            prepare(*window);
        return std::unique_ptr<QWidget>(std::move(window));
    };
}

QAbstractButton *namedButton(QWidget &window, const char *name)
{
    return window.findChild<QAbstractButton *>(QLatin1String(name));
}

std::function<QAbstractButton *(QWidget &)> buttonNamed(const char *name)
{
    return [name](QWidget &window) { return namedButton(window, name); };
}

std::unique_ptr<QWidget> madePrintSetup() { return std::make_unique<TprintFrm1>(PrintSetupActions{}); }

// The construction windows hand their picks and markers to a command
// context of their own; the GIS export its "&Start".
RecordingContext &constructionContext()
{
    static RecordingContext context;
    return context;
}

template <typename Window>
std::function<std::unique_ptr<QWidget>()> madeConstruction(std::function<void(Window &)> prepare = {})
{
    return [prepare] {
        auto window = std::make_unique<Window>(constructionContext());
        if (prepare)
            prepare(*window);
        return std::unique_ptr<QWidget>(std::move(window));
    };
}

// "Konstruktions-punkter" started as the command of that number.
std::function<std::unique_ptr<QWidget>()> madeKonsPkt(int command)
{
    return madeConstruction<TKonsPktForm>([command](TKonsPktForm &w) { w.start(command); });
}

// "Vis i Google Earth" with the switch of a page on.
std::function<std::unique_ptr<QWidget>()> madeKmlWith(QCheckBox *Tkml1Frm::*onSwitch)
{
    return made<Tkml1Frm>([onSwitch](Tkml1Frm &w) { (w.*onSwitch)->setChecked(true); });
}

// The page of every tab widget the widget is on is shown.
void showPageOf(QWidget *widget)
{
    for (QWidget *w = widget; w && w->parentWidget(); w = w->parentWidget())
        if (auto *pages = qobject_cast<QTabWidget *>(w->parentWidget()->parentWidget()))
            if (pages->indexOf(w) >= 0)
                pages->setCurrentWidget(w);
}

const std::vector<WatchedField> &watchedFields()
{
    static const std::vector<WatchedField> fields = {
        {"Projicér valgte: Max. proj. afstand", "abc",
         "Max. proj. afstand: Der skal indtastes et tal større end 0 og højst 100000000 - Prøv igen!", made<TprojSelF>(),
         member(&TprojSelF::Edit1), member(&TprojSelF::OKButton), member(&TprojSelF::CancelButton)},
        {"Vælg dobbeltpunkter: Max. højdedifferns", "0,5",
         "Max. højdedifferns: Der skal indtastes et tal med decimalpunktum, ikke komma - brug punktum: 0.5 - Prøv igen!",
         made<TseldobbeltF>(), member(&TseldobbeltF::Edit2), member(&TseldobbeltF::OKButton)},
        {"Stroke: Punktafstand", "-5",
         "Punktafstand: Der skal indtastes et tal større end 0 og højst 100000000 - Prøv igen!", made<TstrokeF>(),
         member(&TstrokeF::Edit1), member(&TstrokeF::OKButton), member(&TstrokeF::CancelButton)},
        {"Aktiv Gruppe: Gruppe", "nan", "Gruppe: Der skal indtastes et helt tal fra 0 til 999999 - Prøv igen!",
         made<TselGrpF>(), [](QWidget &w) { return static_cast<TselGrpF &>(w).ComboBox1->lineEdit(); },
         member(&TselGrpF::OKButton), member(&TselGrpF::CancelButton)},
        {"Radius: Radius", "0", "Radius: Der skal indtastes et tal større end 0 og højst 1000000 - Prøv igen!",
         made<TradFrm>([](TradFrm &w) { w.onSave = [](double radius) { savedRadius = QString::number(radius); }; }),
         member(&TradFrm::Edit1), member(&TradFrm::Button1), {}, [] { return savedRadius; }},
        {"Punkttekst: Drejning", "400", "Drejning: Der skal indtastes et tal fra -360 til 360 - Prøv igen!",
         made<TPkttextF>(), member(&TPkttextF::Drejning), member(&TPkttextF::OKButton),
         member(&TPkttextF::AfbrydButton), [] { return QString::number(labelRot); }},
        {"Tyx parametre: Tekstjustifikation", "16",
         "Tekstjustifikation: Der skal indtastes et helt tal fra 0 til 15 - Prøv igen!", made<TTyxParamForm>(),
         member(&TTyxParamForm::textJustEdit), member(&TTyxParamForm::OKBtn), member(&TTyxParamForm::CancelBtn),
         [] { return QString::number(textJust); }},
        {"Tyx parametre: Pile Længde", "inf", "Længde: Der skal indtastes et tal fra 0 til 10000 - Prøv igen!",
         made<TTyxParamForm>(), member(&TTyxParamForm::arrowLengthEdit), member(&TTyxParamForm::OKBtn),
         member(&TTyxParamForm::CancelBtn), [] { return QString::number(arrowLength); }},
        // "Max. Skala" by its own range as it is left (whether it lies above
        // "Min. Skala" is checked by OK, tests/commands/fieldorders_test.cpp).
        {"Redigér kode: Max. Skala", "abc", "Max. Skala: Der skal indtastes et tal større end 0 - Prøv igen!",
         [] {
             auto window = std::make_unique<TredKodfrm>(table_type{});
             window->MinScaleBox->setEditText(QStringLiteral("1000"));
             return std::unique_ptr<QWidget>(std::move(window));
         },
         [](QWidget &w) { return static_cast<TredKodfrm &>(w).MaxScaleBox->lineEdit(); }, buttonNamed("OKButton"),
         buttonNamed("CancelButton")},
        {"Udskriv: Bredde", "20000", "Bredde: Der skal indtastes et tal større end 0 og højst 10000 - Prøv igen!",
         madePrintSetup, member(&TprintFrm1::widthEdit), member(&TprintFrm1::placeButton),
         member(&TprintFrm1::closeButton), [] { return QString::number(paperW) + QStringLiteral(" x ") + QString::number(paperH); }},
        {"Udskriv: Højde", "-1", "Højde: Der skal indtastes et tal større end 0 og højst 10000 - Prøv igen!",
         madePrintSetup, member(&TprintFrm1::heightEdit), member(&TprintFrm1::placeButton),
         member(&TprintFrm1::closeButton), [] { return QString::number(paperW) + QStringLiteral(" x ") + QString::number(paperH); }},
        {"Qeleditor Udskriv: Top", "12.5", "Top: Der skal indtastes et helt tal fra 0 til 1000 - Prøv igen!",
         made<TprnFrm1>([](TprnFrm1 &w) { w.fill(EditorPrintSettings{}); }), member(&TprnFrm1::EditTop), member(&TprnFrm1::OkButton), member(&TprnFrm1::CancelButton)},
        {"Dan 3D Terræn: Max. Z", "1e308", "Max. Z: Der skal indtastes et tal fra -100000000 til 100000000 - Prøv igen!",
         made<Tdan3DBitmapF>([](Tdan3DBitmapF &w) {
             w.Edit2->setText(QStringLiteral("10"));
             w.Edit3->setText(QStringLiteral("20"));
         }),
         member(&Tdan3DBitmapF::Edit3), member(&Tdan3DBitmapF::OKButton), member(&Tdan3DBitmapF::CancelButton)},
        {"Skalering: first factor", "abc", "Y: Der skal indtastes et tal større end 0 og højst 1000000 - Prøv igen!",
         made<TScaleFrm>(), [](QWidget &w) { return static_cast<TScaleFrm &>(w).factors[0]; },
         buttonNamed("OKButton")},
        {"Gem bitmap: X-størrelse", "0", "X-størrelse: Der skal indtastes et helt tal fra 1 til 20000 - Prøv igen!",
         [] {
             auto window = std::make_unique<TprintBitmapFrm1>(PrintPictureActions{});
             window->udpegButton->click();  // the sizes open for typing
             return std::unique_ptr<QWidget>(std::move(window));
         },
         member(&TprintBitmapFrm1::xEdit), member(&TprintBitmapFrm1::printButton),
         member(&TprintBitmapFrm1::closeButton)},
        {"Dan trekanter: Max. trekant sidelængde", "abc",
         "Max. trekant sidelængde: Der skal indtastes et tal større end 0 og højst 100000000 - Prøv igen!",
         made<TqelTrekantF>(), member(&TqelTrekantF::Edit4), member(&TqelTrekantF::OKButton),
         member(&TqelTrekantF::Button2)},
        {"GIS eksport: EPSG-Kode", "25832.5", "EPSG-Kode: Der skal indtastes et helt tal fra 1024 til 32767 - Prøv igen!",
         madeConstruction<Tqel2shpF>(), member(&Tqel2shpF::EpsgEdit), buttonNamed("Button1"), buttonNamed("Button2")},
        // The construction windows: the values and coordinates as they are
        // left, not only when "&Beregn" reads them.
        {"Trilateration: Afstand 1", "-5", "Afstand 1: Der skal indtastes et tal fra 0 til 100000000 - Prøv igen!",
         madeConstruction<TaddPkt4Frm>(), [](QWidget &w) { return static_cast<TaddPkt4Frm &>(w).AEdit[0]; },
         member(&TaddPkt4Frm::Button4), member(&TaddPkt4Frm::Button2)},
        {"Trilateration: Pkt 3 Z", "1e308", "Pkt 3 Z: Der skal indtastes et tal fra -100000000 til 100000000 - Prøv igen!",
         madeConstruction<TaddPkt4Frm>(), [](QWidget &w) { return static_cast<TaddPkt4Frm &>(w).P[2].z; },
         member(&TaddPkt4Frm::Button4), member(&TaddPkt4Frm::Button2)},
        {"Skæring: linie/linie: Parallelafstand 1", "abc",
         "Parallelafstand 1: Der skal indtastes et tal fra -100000000 til 100000000 - Prøv igen!", madeKonsPkt(801),
         member(&TKonsPktForm::paralEdit1), member(&TKonsPktForm::Button3), member(&TKonsPktForm::Button2)},
        {"Fremskæring: Vinkel 2", "0,5",
         "Vinkel 2: Der skal indtastes et tal med decimalpunktum, ikke komma - brug punktum: 0.5 - Prøv igen!",
         madeKonsPkt(812), member(&TKonsPktForm::paralEdit2), member(&TKonsPktForm::Button3),
         member(&TKonsPktForm::Button2)},
        {"Hjørne Afskæring: Cirkelbue: Radius", "0",
         "Radius: Der skal indtastes et tal større end 0 og højst 100000000 - Prøv igen!", madeKonsPkt(810),
         member(&TKonsPktForm::VinkelEdit1), member(&TKonsPktForm::Button1), member(&TKonsPktForm::Button2)},
        {"Skæring: linie/linie: Pkt 2 Y", "nan", "Pkt 2 Y: Der skal indtastes et tal fra -100000000 til 100000000 - Prøv igen!",
         madeKonsPkt(801), [](QWidget &w) { return static_cast<TKonsPktForm &>(w).P[1].y; },
         member(&TKonsPktForm::Button3), member(&TKonsPktForm::Button2)},
        {"Polær konstruktion: Pkt 1 X", "12.5 13",
         "Pkt 1 X: Der skal indtastes et tal fra -100000000 til 100000000 - Prøv igen!",
         madeConstruction<TaddPktFrm>(), [](QWidget &w) { return static_cast<TaddPktFrm &>(w).P1.x; },
         member(&TaddPktFrm::Button4), member(&TaddPktFrm::Button2)},
        // "Vis i Google Earth": a page's fields with its switch on.
        {"Vis i Google Earth: Kamera Y", "nan", "Y: Der skal indtastes et tal fra -100000000 til 100000000 - Prøv igen!",
         madeKmlWith(&Tkml1Frm::CheckBox3), member(&Tkml1Frm::Edit3), member(&Tkml1Frm::OkButton),
         member(&Tkml1Frm::CancelButton)},
        {"Vis i Google Earth: Minimum LOD", "12.5",
         "Minimum LOD: Der skal indtastes et helt tal fra 1 til 100000 - Prøv igen!", madeKmlWith(&Tkml1Frm::CheckBox4),
         [](QWidget &w) { return static_cast<Tkml1Frm &>(w).ComboBox3->lineEdit(); }, member(&Tkml1Frm::OkButton),
         member(&Tkml1Frm::CancelButton)},
        // The background pictures.
        {"Skalér billede: Skaleringsfaktor", "-5",
         "Skaleringsfaktor: Der skal indtastes et tal større end 0 og højst 1000000 - Prøv igen!",
         [] { return std::unique_ptr<QWidget>(std::make_unique<TscalePictF>(std::function<void()>{})); },
         member(&TscalePictF::FactorEdit), member(&TscalePictF::UdfoerButton), member(&TscalePictF::LukButton)},
        {"Billedstørrelse: Bredde", "abc", "Bredde: Der skal indtastes et tal større end 0 og højst 100000000 - Prøv igen!",
         [] { return std::unique_ptr<QWidget>(std::make_unique<TPictSizeF>(-1)); }, member(&TPictSizeF::Edit2),
         buttonNamed("OKButton"), buttonNamed("CancelButton")},
        // The settings of every program.
        {"Qel Indstillinger: Jordradius", "6378388,5",
         "Jordradius: Der skal indtastes et tal med decimalpunktum, ikke komma - brug punktum: 6378388.5 - Prøv igen!",
         made<TQelParamForm>(), member(&TQelParamForm::earthRadiusEdit), member(&TQelParamForm::OKBtn),
         member(&TQelParamForm::CancelBtn), [] { return zupoPar[19].value; }},
        {"Qel Indstillinger: Sidebredde (tegn)", "80.5",
         "Sidebredde (tegn): Der skal indtastes et helt tal fra 1 til 1000 - Prøv igen!", made<TQelParamForm>(),
         [](QWidget &w) { return static_cast<TQelParamForm &>(w).pageWidthCombo->lineEdit(); },
         member(&TQelParamForm::OKBtn), member(&TQelParamForm::CancelBtn), [] { return zupoPar[9].value; }},
        {"Forbind til PG-database: Port", "abc", "Port: Der skal indtastes et helt tal fra 1 til 65535 - Prøv igen!",
         made<TdbConnectF>(), member(&TdbConnectF::PortEdit), buttonNamed("OKButton"), buttonNamed("CancelButton")},
        {"3D Farver: Max. Z", "inf", "Max. Z: Der skal indtastes et tal fra -100000000 til 100000000 - Prøv igen!",
         made<Tdan3DBitmapPntF>(), [](QWidget &w) { return static_cast<Tdan3DBitmapPntF &>(w).Panel->Edit3; },
         member(&Tdan3DBitmapPntF::OKButton), member(&Tdan3DBitmapPntF::CancelButton),
         [] { return QString::number(zScaleMax); }},
    };
    return fields;
}

TEST_F(NumberFieldsTest, AWatchedFieldIsToldOnLeavingAndEnterKeepsTheTextAndTakesNoStaleValue)
{
    installNumberFieldWatch();
    for (const WatchedField &row : watchedFields()) {
        SCOPED_TRACE(std::string(row.window) + " with \"" + row.typed + "\"");
        numberFieldsForm();
        savedRadius.clear();
        // A window that deletes itself as it closes may go with its close
        // button.
        const QPointer<QWidget> window = row.make().release();
        window->show();
        QApplication::setActiveWindow(window.data());
        QLineEdit *edit = row.field(*window);
        ASSERT_NE(edit, nullptr);
        showPageOf(edit);
        const QString before = row.taken ? row.taken() : QString();
        const QString typed = QString::fromUtf8(row.typed);
        const QStringList message{QString::fromUtf8(row.message)};
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, typed);

        resetErrorWindow();
        QTest::keyClick(edit, Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_EQ(errWinShownMessages(), message) << "leaving";
        EXPECT_EQ(edit->text(), typed) << "leaving";
        // The focus back on the field (on the combo box it belongs to).
        EXPECT_EQ(window->focusWidget(), edit->focusProxy() ? edit->focusProxy() : edit) << "leaving";
        EXPECT_EQ(row.taken ? row.taken() : QString(), before) << "leaving";

        resetErrorWindow();
        QTest::keyClick(edit, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(errWinShownMessages(), message) << "Enter";
        EXPECT_EQ(edit->text(), typed) << "Enter";
        EXPECT_TRUE(window->isVisible()) << "Enter";
        EXPECT_EQ(row.taken ? row.taken() : QString(), before) << "Enter";

        resetErrorWindow();
        QAbstractButton *action = row.action(*window);
        ASSERT_NE(action, nullptr);
        QTest::mouseClick(action, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(errWinShownMessages(), message) << action->text().toStdString();
        EXPECT_EQ(edit->text(), typed) << action->text().toStdString();
        EXPECT_TRUE(window->isVisible()) << action->text().toStdString();
        if (auto *dialog = qobject_cast<QDialog *>(window.data())) {
            EXPECT_NE(dialog->result(), QDialog::Accepted);
        }
        EXPECT_EQ(row.taken ? row.taken() : QString(), before) << action->text().toStdString();

        if (row.cancel) {
            resetErrorWindow();
            QAbstractButton *cancel = row.cancel(*window);
            ASSERT_NE(cancel, nullptr);
            QTest::mouseClick(cancel, Qt::LeftButton);
            QCoreApplication::processEvents();
            EXPECT_TRUE(!window || !window->isVisible()) << "closed";
            EXPECT_EQ(errWinShownMessages(), QStringList{}) << "closed";
        }
        resetErrorWindow();
        delete window.data();
        TearDown();
        SetUp();
    }
}

// "Vis i Google Earth": the camera's and the region's fields matter only
// while the switch of their page is on. While it is off a text they cannot
// take is kept as typed and told neither as it is left nor by OK, which
// goes on; switched on, it is told at once and OK does nothing; switched
// off again, OK goes on without the page.
TEST_F(NumberFieldsTest, AFieldWhoseSwitchIsOffIsCheckedOnlyOnceItIsSwitchedOn)
{
    installNumberFieldWatch();
    const struct {
        const char *field;
        const char *typed;
        const char *message;
        QCheckBox *Tkml1Frm::*onSwitch;
        std::function<QWidget *(Tkml1Frm &)> widget;  // a line edit or a spin box
    } rows[] = {
        {"Kamera: X", "abc", "X: Der skal indtastes et tal fra -100000000 til 100000000 - Prøv igen!",
         &Tkml1Frm::CheckBox3, [](Tkml1Frm &w) { return w.Edit4; }},
        {"Kamera: Vipning", "100", "Vipning: Der skal indtastes et helt tal fra 0 til 90 - Prøv igen!",
         &Tkml1Frm::CheckBox3, [](Tkml1Frm &w) { return w.RzSpinEdit3; }},
        {"Region: Minimum LOD", "0", "Minimum LOD: Der skal indtastes et helt tal fra 1 til 100000 - Prøv igen!",
         &Tkml1Frm::CheckBox4, [](Tkml1Frm &w) { return w.ComboBox3; }},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.field) + " with \"" + row.typed + "\"");
        numberFieldsForm();
        Tkml1Frm window;
        // The camera's position as the command fills it in.
        window.Edit1->setText(QStringLiteral("/tmp/vis.kml"));
        window.Edit3->setText(QStringLiteral("600000.00"));
        window.Edit4->setText(QStringLiteral("6200000.00"));
        window.Edit5->setText(QStringLiteral("0.00"));
        window.show();
        QApplication::setActiveWindow(&window);
        QWidget *field = row.widget(window);
        QCheckBox *onSwitch = window.*row.onSwitch;
        showPageOf(field);
        ASSERT_FALSE(onSwitch->isChecked());
        const auto shown = [field] {
            if (auto *spin = qobject_cast<QAbstractSpinBox *>(field))
                return spin->text();
            if (auto *box = qobject_cast<QComboBox *>(field))
                return box->currentText();
            return static_cast<QLineEdit *>(field)->text();
        };
        const QString typed = QString::fromLatin1(row.typed);
        const QStringList message{QString::fromUtf8(row.message)};
        field->setFocus();
        if (auto *spin = qobject_cast<QAbstractSpinBox *>(field))
            spin->selectAll();
        else if (auto *box = qobject_cast<QComboBox *>(field))
            box->lineEdit()->selectAll();
        else
            static_cast<QLineEdit *>(field)->selectAll();
        QTest::keyClicks(field, typed);

        // A click on the switch as the user makes it, on its box.
        const auto clickSwitch = [onSwitch] {
            QTest::mouseClick(onSwitch, Qt::LeftButton, {}, QPoint(6, onSwitch->height() / 2));
            QCoreApplication::processEvents();
        };

        // Off: left, nothing told and the text as typed; nothing keeps OK
        // from going on.
        resetErrorWindow();
        QTest::keyClick(field, Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_EQ(errWinShownMessages(), QStringList{}) << "left while off";
        EXPECT_EQ(shown(), typed) << "left while off";
        KmlExportOptions options;
        EXPECT_TRUE(window.readOptions(options)) << "read while off";
        EXPECT_EQ(errWinShownMessages(), QStringList{}) << "read while off";

        // Switched on: told at once, the focus on the field; OK does nothing.
        clickSwitch();
        EXPECT_TRUE(onSwitch->isChecked());
        EXPECT_EQ(errWinShownMessages(), message) << "switched on";
        EXPECT_EQ(shown(), typed) << "switched on";
        EXPECT_TRUE(window.focusWidget() == field || field->isAncestorOf(window.focusWidget())) << "switched on";
        resetErrorWindow();
        QTest::mouseClick(window.OkButton, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(errWinShownMessages(), message) << "OK while on";
        EXPECT_NE(window.result(), QDialog::Accepted) << "OK while on";
        EXPECT_EQ(shown(), typed) << "OK while on";
        // The options read: the text is refused there too, by the same
        // message, the field's page shown.
        resetErrorWindow();
        window.PageControl1->setCurrentIndex(0);
        EXPECT_FALSE(window.readOptions(options)) << "read while on";
        EXPECT_EQ(errWinShownMessages(), message) << "read while on";
        EXPECT_TRUE(field->isVisible()) << "read while on";
        EXPECT_EQ(shown(), typed) << "read while on";

        // Switched off again: the switch itself is not held, and OK goes on.
        resetErrorWindow();
        clickSwitch();
        EXPECT_FALSE(onSwitch->isChecked());
        EXPECT_EQ(shown(), typed) << "off again";
        QTest::mouseClick(window.OkButton, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(errWinShownMessages(), QStringList{}) << "off again";
        EXPECT_EQ(window.result(), QDialog::Accepted) << "off again";
        resetErrorWindow();
        TearDown();
        SetUp();
    }
}

// A spin box holding a text it cannot take, on a page of its window that is
// out of sight as the window goes on (another tab clicked, then the
// window's button): the window reads the spin box through the one check,
// so the text is refused by the field's name and range, its page shown,
// the text kept as typed, and nothing goes on with the value from before.
struct OutOfSightSpin {
    const char *window;  // and field, for the reader
    const char *typed;
    const char *message;
    // Opens the window and runs goOn in it, then told in it once the
    // window has refused (or gone on).
    std::function<void(NumberFieldsTest &, const std::function<void(QWidget &)> &goOn,
                       const std::function<void(QWidget &)> &told)>
        open;
    std::function<QAbstractSpinBox *(QWidget &)> spin;
    std::function<QAbstractButton *(QWidget &)> action;  // the window's button that goes on
    std::function<QString()> taken = {};  // what going on would change beyond the window, or none
};

// A window made and shown: goOn, then told while it is still there.
std::function<void(NumberFieldsTest &, const std::function<void(QWidget &)> &, const std::function<void(QWidget &)> &)>
shownWindow(std::function<std::unique_ptr<QWidget>()> make)
{
    return [make](NumberFieldsTest &, const std::function<void(QWidget &)> &goOn,
                  const std::function<void(QWidget &)> &told) {
        const std::unique_ptr<QWidget> window = make();
        window->show();
        QApplication::setActiveWindow(window.get());
        goOn(*window);
        told(*window);
    };
}

// "Vis i Google Earth" through its command: the window goes on, the
// command reads its options and opens it again when they are refused.
// The file is written nowhere the test does not clean up.
std::function<void(NumberFieldsTest &, const std::function<void(QWidget &)> &, const std::function<void(QWidget &)> &)>
kmlCommand(std::function<void(Tkml1Frm &)> prepare)
{
    return [prepare](NumberFieldsTest &test, const std::function<void(QWidget &)> &goOn,
                     const std::function<void(QWidget &)> &told) {
        qeltest::ScriptedDialogs dialogs;
        bool reopened = false;
        dialogs.onModal([&](QDialog &dialog) {
            auto &window = as<Tkml1Frm>(dialog);
            window.Edit1->setText(QDir::temp().filePath(QStringLiteral("qel-numberfields-vis.kml")));
            window.CheckBox7->setChecked(false);  // not opened after writing
            prepare(window);
            dialog.setWindowModality(Qt::ApplicationModal);
            dialog.show();
            QApplication::setActiveWindow(&dialog);
            goOn(dialog);
            const int result = dialog.result();
            dialog.hide();
            return result;
        });
        dialogs.onModal([&](QDialog &dialog) {
            reopened = true;
            dialog.setResult(0);  // opened anew, as the command's run does
            dialog.show();
            told(dialog);
            dialog.hide();
            return int(QDialog::Rejected);
        });
        test.menuItem("VisiGoogleEarth1");
        EXPECT_TRUE(reopened) << "opened again after the refusal";
        EXPECT_TRUE(dialogs.allAnswered());
        EXPECT_FALSE(QFileInfo::exists(QDir::temp().filePath(QStringLiteral("qel-numberfields-vis.kml"))));
        QFile::remove(QDir::temp().filePath(QStringLiteral("qel-numberfields-vis.kml")));
    };
}

table_data_3d planeMaterial()
{
    table_data_3d mat;
    mat.mat_code = QStringLiteral("K1");
    mat.mat_type = QStringLiteral("PLANE");
    mat.mat_scale = 2.5f;
    return mat;
}

const std::vector<OutOfSightSpin> &outOfSightSpins()
{
    static const std::vector<OutOfSightSpin> rows = {
        {"Vis i Google Earth: Datatype, Objekt-højde", "150",
         "Objekt-højde: Der skal indtastes et tal fra 0 til 100 - Prøv igen!",
         kmlCommand([](Tkml1Frm &w) { w.RadioGroup1->button(2)->click(); }),  // "Ekstrudér objekter"
         member(&Tkml1Frm::RzSpinEdit1), member(&Tkml1Frm::OkButton)},
        {"Vis i Google Earth: Kamera, Retning", "400",
         "Retning: Der skal indtastes et helt tal fra 0 til 360 - Prøv igen!",
         kmlCommand([](Tkml1Frm &w) { w.CheckBox3->setChecked(true); }), member(&Tkml1Frm::RzSpinEdit2),
         member(&Tkml1Frm::OkButton)},
        {"Vis i Google Earth: Kamera, Vipning", "-5", "Vipning: Der skal indtastes et helt tal fra 0 til 90 - Prøv igen!",
         kmlCommand([](Tkml1Frm &w) { w.CheckBox3->setChecked(true); }), member(&Tkml1Frm::RzSpinEdit3),
         member(&Tkml1Frm::OkButton)},
        {"Vis i Google Earth: Kamera, Afstand", "abc",
         "Afstand: Der skal indtastes et helt tal fra 10 til 5000 - Prøv igen!",
         kmlCommand([](Tkml1Frm &w) { w.CheckBox3->setChecked(true); }), member(&Tkml1Frm::RzSpinEdit4),
         member(&Tkml1Frm::OkButton)},
        {"Qel Indstillinger: Udskrifter, Sidelængde (linier)", "0",
         "Sidelængde (linier): Der skal indtastes et helt tal fra 1 til 9999 - Prøv igen!",
         shownWindow(made<TQelParamForm>()), member(&TQelParamForm::pageLengthSpin), member(&TQelParamForm::OKBtn),
         [] { return zupoPar[10].value; }},
        {"Qel Indstillinger: Kode system, Længde af koder", "12.5",
         "Længde af koder: Der skal indtastes et helt tal fra 1 til 10 - Prøv igen!",
         shownWindow(made<TQelParamForm>()), member(&TQelParamForm::codeLengthSpin), member(&TQelParamForm::OKBtn),
         [] { return zupoPar[11].value; }},
        {"Tyx parametre: Skærm, Snap afstand", "abc",
         "Snap afstand: Der skal indtastes et helt tal fra 0 til 100 - Prøv igen!", shownWindow(made<TTyxParamForm>()),
         member(&TTyxParamForm::snapDistSpin), member(&TTyxParamForm::OKBtn), [] { return QString::number(pickTolPix); }},
        {"Tyx parametre: Punkt, Farve", "101", "Farve: Der skal indtastes et helt tal fra 0 til 100 - Prøv igen!",
         shownWindow(made<TTyxParamForm>()), [](QWidget &w) { return static_cast<TTyxParamForm &>(w).pointColorSpin->Spin; },
         member(&TTyxParamForm::OKBtn), [] { return QString::number(pointColor); }},
        {"Redigér kode: Kode, Prioritet", "10000",
         "Prioritet: Der skal indtastes et helt tal fra 0 til 9999 - Prøv igen!", shownWindow([] {
             auto window = std::make_unique<TredKodfrm>(table_type{});
             window->MaxScaleBox->setEditText(QStringLiteral("100000"));  // a code shown at every scale
             return std::unique_ptr<QWidget>(std::move(window));
         }),
         [](QWidget &w) { return static_cast<TredKodfrm &>(w).PrioritySpin; }, buttonNamed("OKButton")},
        {"Redigér kode: Punkt, Størrelse", "1000.5",
         "Symbol Størrelse: Der skal indtastes et tal fra 0 til 1000 - Prøv igen!", shownWindow([] {
             table_type fontSymbol;
             fontSymbol.symbType = 1;  // a symbol of a font, with its size
             auto window = std::make_unique<TredKodfrm>(fontSymbol);
             window->MaxScaleBox->setEditText(QStringLiteral("100000"));
             return std::unique_ptr<QWidget>(std::move(window));
         }),
         [](QWidget &w) { return static_cast<TredKodfrm &>(w).SymbSizeSpin; }, buttonNamed("OKButton")},
        {"Ret symbologi: Billede, Tile-størrelse", "-1",
         "Tile-størrelse (0.0 for fuldt billede): Der skal indtastes et tal fra 0 til 100 - Prøv igen!",
         shownWindow([] { return std::unique_ptr<QWidget>(std::make_unique<Tred3DKodfrm>(planeMaterial())); }),
         member(&Tred3DKodfrm::TileSpin), buttonNamed("OKButton")},
        {"Udskriv: Indstillinger, Liniebredde skalering", "0",
         "Liniebredde skalering: Der skal indtastes et helt tal fra 1 til 10 - Prøv igen!", shownWindow(madePrintSetup),
         member(&TprintFrm1::penSpin), member(&TprintFrm1::printButton), [] { return QString::number(printPenBase); }},
    };
    return rows;
}

TEST_F(NumberFieldsTest, ASpinBoxOnAPageOutOfSightIsRefusedAsTheWindowGoesOn)
{
    installNumberFieldWatch();
    for (const OutOfSightSpin &row : outOfSightSpins()) {
        SCOPED_TRACE(std::string(row.window) + " with \"" + row.typed + "\"");
        numberFieldsForm();
        const QString before = row.taken ? row.taken() : QString();
        const QString typed = QString::fromUtf8(row.typed);
        const QStringList message{QString::fromUtf8(row.message)};
        QStringList toldAsLeft, told;
        QString kept;
        bool shownAgain = false, stillOpen = false;
        int spinPage = -1;
        QTabWidget *pages = nullptr;
        row.open(
            *this,
            [&](QWidget &window) {
                QAbstractSpinBox *spin = row.spin(window);
                ASSERT_NE(spin, nullptr);
                ASSERT_TRUE(spin->isEnabled());
                showPageOf(spin);
                ASSERT_TRUE(spin->isVisible());
                for (QWidget *w = spin; w && !pages; w = w->parentWidget())
                    pages = qobject_cast<QTabWidget *>(w);
                ASSERT_NE(pages, nullptr);
                spinPage = pages->currentIndex();
                spin->setFocus();
                spin->selectAll();
                QTest::keyClicks(spin, typed);
                // Another page, by a click on its tab as the user makes it.
                const int other = spinPage == 0 ? 1 : 0;
                resetErrorWindow();
                QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(other).center());
                QCoreApplication::processEvents();
                ASSERT_EQ(pages->currentIndex(), other);
                ASSERT_FALSE(spin->isVisible());
                toldAsLeft = errWinShownMessages();
                resetErrorWindow();
                QTest::mouseClick(row.action(window), Qt::LeftButton);
                QCoreApplication::processEvents();
            },
            [&](QWidget &window) {
                told = errWinShownMessages();
                resetErrorWindow();
                QAbstractSpinBox *spin = row.spin(window);
                kept = spin->text();
                shownAgain = pages && pages->currentIndex() == spinPage && spin->isVisible();
                auto *dialog = qobject_cast<QDialog *>(&window);
                stillOpen = window.isVisible() && !(dialog && dialog->result() == QDialog::Accepted);
            });
        EXPECT_EQ(toldAsLeft, QStringList{}) << "out of sight, not told as it is left";
        EXPECT_EQ(told, message);
        EXPECT_EQ(kept, typed);
        EXPECT_TRUE(shownAgain) << "the page of the field shown";
        EXPECT_TRUE(stillOpen);
        if (row.taken) {
            EXPECT_EQ(row.taken(), before);
        }
        resetErrorWindow();
        TearDown();
        SetUp();
    }
}

// Which buttons go on while a field holds a text it cannot take is told by
// what the window made them for, not by their captions: a button that
// cancels, in the reject role of its button box or marked so where its
// window makes it, still works; one captioned like a cancel button that
// goes on does nothing.
TEST_F(NumberFieldsTest, ACancelButtonIsKnownByItsRoleNotItsCaption)
{
    installNumberFieldWatch();
    numberFieldsForm();
    const struct {
        const char *caption;
        QDialogButtonBox::ButtonRole role;  // InvalidRole: a plain button
        bool marked;
        bool works;
    } rows[] = {
        {"&Luk", QDialogButtonBox::InvalidRole, false, false},
        {"&Afbryd", QDialogButtonBox::InvalidRole, false, false},
        {"&Gem", QDialogButtonBox::InvalidRole, true, true},
        {"&Videre", QDialogButtonBox::RejectRole, false, true},
        {"&Afbryd", QDialogButtonBox::AcceptRole, false, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.caption) + (row.marked ? " marked" : "") + " role " + std::to_string(int(row.role)));
        QDialog window;
        auto *edit = new QLineEdit(&window);
        watchNumberField({edit, QStringLiteral("Afstand"), lengthRange});
        QAbstractButton *button = nullptr;
        if (row.role == QDialogButtonBox::InvalidRole) {
            button = new QPushButton(QString::fromUtf8(row.caption), &window);
        } else {
            auto *box = new QDialogButtonBox(&window);
            button = box->addButton(QString::fromUtf8(row.caption), row.role);
            box->move(0, 40);
        }
        if (row.marked)
            markCancelsWindow(*button);
        button->move(0, 40);
        // What the button does, as a window's buttons do: closes it.
        int pressed = 0;
        QObject::connect(button, &QAbstractButton::clicked, &window, [&pressed, &window] {
            ++pressed;
            window.reject();
        });
        window.show();
        QApplication::setActiveWindow(&window);
        edit->setFocus();
        edit->setText(QStringLiteral("abc"));
        resetErrorWindow();
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(pressed, row.works ? 1 : 0);
        EXPECT_EQ(window.isVisible(), !row.works);
        EXPECT_EQ(errWinShownMessages(),
                  row.works ? QStringList{}
                            : QStringList{"Afstand: Der skal indtastes et tal større end 0 og højst 100000000 - Prøv igen!"});
        resetErrorWindow();
    }
}

}  // namespace
