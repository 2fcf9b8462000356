/*
 * Builds the widgets of the main window and then hands over to FormCreate, which needs them in
 * place. Tables drive the tool bar and its two drop-down menus, and buttons and menu items start
 * disabled until a command is connected to them. The status bar gets three panels of a label class
 * that keeps its own width and cuts long texts. Widgets are stored in members or under their
 * object names, which is how the other parts of the window find them, so a renamed entry breaks
 * those lookups.
 */
#include "mainwindow/tyxmainform.h"

#include "commands/commandcontext.h"

#include "mainwindow/mapimage.h"
#include "params/recentfiles.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

namespace {

// The buttons of the tool bar: object name, caption and hint ("short|long");
// an entry without a name is a separator, one without a caption the code box.
struct ToolButtonDef {
    const char *name;
    const char *caption;
    const char *hint;
    bool checkable;
};

// The order here is the order on the bar. A hint without "|" serves as both tool tip and status
// tip.
constexpr ToolButtonDef toolButtonDefs[] = {
    {"SpeedButton13", "Ny", "Ny fil", false},
    {"SpeedButton12", "Åbn", "Åbn fil", false},
    {"SpeedButton14", "Gem", "Gem fil", false},
    {"IndstillingerButton", "Indst.", "Indstillinger", false},
    {"ToolButton35", "Billede", "Åbn Billede (Baggrundskort)", false},
    {"WMSButton", "WMS", "Opdatér WMS|Hent kortene fra de aktive WMS-tjenester til kortvinduet", false},
    {nullptr, nullptr, nullptr, false},
    {"ComboBox2", nullptr, nullptr, false},  // the code box and its previews
    {"OpdaterButton", "Opdatér", "Opdatér vindue", false},
    {"VindueButton", "Zoom ind", "Zoom ind", true},
    {"ZoomUdButton", "Zoom ud", "Zoom ud", true},
    {"PanButton", "Panorér", "Panorér", true},
    {"InfoButton", "Info", "Info", true},
    {"BitBtn1", "Tilpas", "Tilpas", false},
    {"ToolButton20", "<", "Forrige vindue", false},
    {"ToolButton21", ">", "Næste vindue", false},
    {nullptr, nullptr, nullptr, false},
    {"ToolButton26", "1", "Udsnit 1", true},
    {"ToolButton27", "2", "Udsnit 2", true},
    {"ToolButton28", "3", "Udsnit 3", true},
    {"ToolButton29", "4", "Udsnit 4", true},
    {nullptr, nullptr, nullptr, false},
    {"SnapPunktButton", "Snap pkt", "Snap punkt", true},
    {"SnapLinjeButton", "Snap lin", "Snap Linje", true},
    {"SnapNetButton", "Snap net", "Snap net", true},
    {"NetButton", "Net", "Net", false},
    {"PunktteksterButton", "Ingen", "Punkt-tekster", false},
    {"GruppeLasButton", "Gr. lås", "Gruppe lås aktiv", true},
    {"ToolButton16", "Resultat",
     "Resultatfil IKKE aktiv|Gør resultatfil aktiv, for at gemme dokumentation af beregninger i fil", true},
};

// The drop-down items of the grid button, their grid distances as tags.
constexpr const char *gridPopupCaptions[] = {"0.01",   "0.1",    "1.0",     "10.0",    "100.0",
                                             "500.0",  "1000.0", "5000.0",  "10000.0", "50000.0"};

constexpr const char *labelTypeCaptions[] = {"Pktnr", "Kode", "Løbenr", "Kote", "Oprindelse", "Ingen"};

// A panel of the status bar: its width is its own, whatever text it shows
// (a long text never widens the window). A text that does not fit is cut
// with "…" at its end, and resting the mouse on the panel shows it whole.
class StatusPanel : public QLabel {
public:
    using QLabel::QLabel;
    void setDesignWidth(int width)
    {
        // updateGeometry() makes the layout ask for the size hints again; without it a new width
        // would not take effect until something else caused a new layout.
        m_width = width;
        updateGeometry();
    }
    QSize sizeHint() const override { return {m_width, QLabel::sizeHint().height()}; }
    // The cap matters only for a panel whose size policy lets it shrink. Panels 0 and 1 are Fixed
    // and keep their 300 pixels, while panel 2 may go from 500 down to 200, so the row needs at
    // least 300 + 2 + 300 + 2 + 200 = 804 pixels.
    QSize minimumSizeHint() const override { return {qMin(m_width, 200), QLabel::minimumSizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // QLabel's own painting is replaced entirely, so the frame has to be drawn here as well.
        drawFrame(&painter);
        const QRect room = textRoom();
        // A text longer than a line wraps onto the lines the panel has;
        // only one that does not fit those is cut (and shown whole as the
        // panel's tool tip).
        if (fitsWrapped()) {
            style()->drawItemText(&painter, room, int(alignment()) | Qt::TextWordWrap, palette(), isEnabled(),
                                  oneLine(), foregroundRole());
            return;
        }
        const QString shown = fontMetrics().elidedText(oneLine(), Qt::ElideRight, room.width());
        style()->drawItemText(&painter, room, int(alignment()) | Qt::TextSingleLine, palette(), isEnabled(), shown,
                              foregroundRole());
    }
    bool event(QEvent *event) override
    {
        // A panel that shows its whole text leaves the event to QLabel. The tip uses text() and
        // not oneLine(), so line breaks come back in it.
        if (event->type() == QEvent::ToolTip && isCut()) {
            QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), text(), this);
            return true;
        }
        return QLabel::event(event);
    }

private:
    QRect textRoom() const
    {
        // indent() is negative while none is set, and counts as 0 here.
        const int inset = margin() + qMax(indent(), 0);
        return contentsRect().adjusted(inset, 0, -inset, 0);
    }
    QString oneLine() const
    {
        QString line = text();
        // Measuring and drawing both use this form, so a line break in the text cannot make them
        // disagree.
        line.replace(QLatin1Char('\n'), QLatin1Char(' '));
        return line;
    }
    bool fitsWrapped() const
    {
        const QRect room = textRoom();
        // The rectangle is as wide as the panel but over a million pixels high, so the width alone
        // decides the wrapping and the full height needed comes back. The width is tested too
        // because a single word longer than the line cannot be wrapped and sticks out.
        const QRect needed = fontMetrics().boundingRect(QRect(0, 0, room.width(), 1 << 20), Qt::TextWordWrap, oneLine());
        return needed.width() <= room.width() && needed.height() <= room.height();
    }
    // A text with line breaks counts as cut even when it fits, since the panel shows it with
    // spaces in their place.
    bool isCut() const { return text().contains(QLatin1Char('\n')) || !fitsWrapped(); }


    int m_width = 100;
};

// "Opdatér WMS|Hent kortene ..." gives "Opdatér WMS" here and the part after the bar from
// longHint. "Ny fil" has no bar, and both return it whole.
QString shortHint(const QString &hint) { return hint.section(QLatin1Char('|'), 0, 0); }
QString longHint(const QString &hint) { return hint.section(QLatin1Char('|'), -1); }

}  // namespace

TTyxMainForm::TTyxMainForm(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("TyxMainForm"));
    resize(1280, 800);
    buildWidgets();
    FormCreate();
}

// Defined here and not in the header because m_commandContext is a unique_ptr to a class the
// header only declares; deleting it needs the full type from commands/commandcontext.h.
TTyxMainForm::~TTyxMainForm() = default;

void TTyxMainForm::buildWidgets()
{
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));
    // Has to come before the recent-file list below, which asks menus for "Filer1".
    menus.build(menuBar());
    buildToolBar();

    Image1 = new TMapImage(this);
    setCentralWidget(Image1);
    popups = buildMapPopupMenus(Image1, popupItems);

    auto *marker = new QFrame(this);
    marker->setObjectName(QStringLiteral("Shape1"));
    marker->setFrameShape(QFrame::Box);
    marker->setStyleSheet(QStringLiteral("QFrame { border: 2px solid red; background: transparent; }"));
    // An odd size gives the marker a centre pixel, with 6 pixels on either side.
    marker->resize(13, 13);
    // The marker lies over the map, so clicks on it must pass through to what is beneath.
    marker->setAttribute(Qt::WA_TransparentForMouseEvents);
    marker->hide();
    Shape1 = marker;
    createKShapes();

    buildStatusBar();
    // Deals with the tool bar's buttons and the menu bar, so both have to exist by now.
    keepKeyboardHome();

    // Only the intervals are set here: neither timer is started, and Timer1 has no handler
    // connected yet.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(200);
    connect(Timer2, &QTimer::timeout, this, &TTyxMainForm::Timer2Timer);

    RecentFileList2 = new TRecentFileList2(this);
    RecentFileList2->setFileMenu(menus.menu(QStringLiteral("Filer1")));
    RecentFileList2->setIniFileName(QStringLiteral("software\\qel\\tyx"));
    RecentFileList2->setMaxRecFiles(8);
    // Takes no arguments and works from what was set on the object, so it comes after the menu,
    // the settings name and the limit of 8 files.
    RecentFileList2->CreateFileList();
}

void TTyxMainForm::buildToolBar()
{
    ToolBar1 = addToolBar(QStringLiteral("ToolBar1"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setToolTip(QStringLiteral("Højeklik for at vælge aktive knap-menuer"));
    for (const ToolButtonDef &def : toolButtonDefs) {
        // This test has to come before the one for the caption: a separator has neither name nor
        // caption, and would otherwise add another code box.
        if (!def.name) {
            ToolBar1->addSeparator();
            continue;
        }
        if (!def.caption) {
            addCodeBox();
            continue;
        }
        auto *button = new QToolButton(ToolBar1);
        button->setObjectName(QLatin1String(def.name));
        button->setText(QString::fromUtf8(def.caption));
        button->setToolTip(shortHint(QString::fromUtf8(def.hint)));
        button->setStatusTip(longHint(QString::fromUtf8(def.hint)));
        button->setCheckable(def.checkable);
        // Stays so until connectToolBarButton gives the button a command and enables it.
        button->setEnabled(false);
        ToolBar1->addWidget(button);
        toolButtons.insert(button->objectName(), button);
    }

    // The lookups of NetButton and PunktteksterButton give nullptr if the table lacks them, and
    // the setMenu calls below use the result unchecked, so both entries must stay in the table.
    auto *gridMenu = new QMenu(toolButtons.value(QStringLiteral("NetButton")));
    gridMenu->setObjectName(QStringLiteral("NetPopup"));
    QAction *showGrid = gridMenu->addAction(QStringLiteral("&Vis net"));
    showGrid->setObjectName(QStringLiteral("Visnet2"));
    showGrid->setCheckable(true);
    gridMenu->addSeparator();
    int tag = 0;
    for (const char *caption : gridPopupCaptions) {
        QAction *item = gridMenu->addAction(QLatin1String(caption));
        // The number is the item's place counted from 1, not its distance: "0.01" becomes NetPop1
        // with data 1, and "50000.0" becomes NetPop10 with data 10. Inserting a caption in the
        // middle renumbers those after it.
        item->setObjectName(QStringLiteral("NetPop%1").arg(++tag));
        item->setCheckable(true);
        item->setData(tag);
    }
    // Runs after the menu is filled, so it takes in "Vis net" as well as the distances.
    for (QAction *item : gridMenu->actions())
        item->setEnabled(false);
    toolButtons.value(QStringLiteral("NetButton"))->setMenu(gridMenu);
    // A press opens the menu at once, and the button's own action is not triggered.
    toolButtons.value(QStringLiteral("NetButton"))->setPopupMode(QToolButton::InstantPopup);

    auto *labelMenu = new QMenu(toolButtons.value(QStringLiteral("PunktteksterButton")));
    labelMenu->setObjectName(QStringLiteral("PunktteksterPopup"));
    for (const char *caption : labelTypeCaptions) {
        // These items get neither object name nor data, so only their order or caption tells them
        // apart. "Løbenr" is not ASCII and needs fromUtf8, unlike the grid captions.
        QAction *item = labelMenu->addAction(QString::fromUtf8(caption));
        item->setCheckable(true);
        item->setEnabled(false);
    }
    toolButtons.value(QStringLiteral("PunktteksterButton"))->setMenu(labelMenu);
    toolButtons.value(QStringLiteral("PunktteksterButton"))->setPopupMode(QToolButton::InstantPopup);

}

// Called from the table loop, so the box and its previews land at the place of the ComboBox2
// entry. The box is not put in toolButtons and, unlike the buttons, is not disabled.
void TTyxMainForm::addCodeBox()
{
    ComboBox2 = new QComboBox(ToolBar1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setToolTip(QStringLiteral("Vælg aktuel kode"));
    ComboBox2->setMinimumWidth(160);
    ComboBox2->setMaxVisibleItems(30);
    ToolBar1->addWidget(ComboBox2);

    static const char *const previewHints[3] = {
        "Symbologi - Punkt|Vælg symbologi for punktkode, når geometri er et punkt",
        "Symbologi - Linje|Vælg symbologi for punktkode, når geometri er en linje",
        "Symbologi - Flade|Vælg symbologi for punktkode, når geometri er en lukket flade"};
    for (int i = 0; i < 3; ++i) {
        auto *preview = new QLabel(ToolBar1);
        // Object names count from 1 but symbImages from 0: SymbImage1 is symbImages[0], the point
        // preview, followed by line and area.
        preview->setObjectName(QStringLiteral("SymbImage%1").arg(i + 1));
        preview->setFixedSize(24, 24);
        preview->setFrameShape(QFrame::Box);
        preview->setToolTip(shortHint(QString::fromUtf8(previewHints[i])));
        preview->setStatusTip(longHint(QString::fromUtf8(previewHints[i])));
        ToolBar1->addWidget(preview);
        symbImages[size_t(i)] = preview;
    }
    ToolBar1->addSeparator();
}

void TTyxMainForm::buildStatusBar()
{
    StatusBar1 = statusBar();
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(true);
    // The three panels side by side in one permanent widget, so that the
    // status bar's own messages never hide them.
    auto *panels = new QWidget(StatusBar1);
    auto *row = new QHBoxLayout(panels);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    for (int i = 0; i < 3; ++i) {
        auto *panel = new StatusPanel(panels);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setTextFormat(Qt::PlainText);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        // Only panel 2 may grow or shrink, and only it has a stretch factor, so it alone takes up
        // a change in the window's width.
        panel->setSizePolicy(i == 2 ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Preferred);
        row->addWidget(panel, i == 2 ? 1 : 0);
        statusPanels[size_t(i)] = panel;
    }
    // Needs all three entries of statusPanels filled, as it uses each without a check.
    setStatusPanelWidths({300, 300, 500});
    StatusBar1->addPermanentWidget(panels, 1);
}

// statusPanels holds plain QLabel pointers, and the cast is valid only because buildStatusBar puts
// a StatusPanel in each place. A label of another class there would make it undefined behaviour.
void TTyxMainForm::setStatusPanelWidths(const std::array<int, 3> &widths)
{
    // Panels 0 and 1 have their widths; panel 2 takes the rest of the bar.
    for (int i = 0; i < 3; ++i)
        static_cast<StatusPanel *>(statusPanels[size_t(i)])->setDesignWidth(widths[size_t(i)]);
}
