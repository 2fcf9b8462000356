#pragma once
// TTyxParamForm, "Tyx Indstillinger": the modal dialog in which the user
// sets how the graphic editor shows and edits data. Its pages: "Filer" (code,
// colour and font tables), "Skærm", "Vis", "Punkt", "Tekster", "Snap",
// "Standard", "Symboler", "3D" and "DHM".
//
// The fields are filled from the running settings of tyx.par
// (params/tyxpar.h) and from zupo.par entries 80, 127, 161, 237, 238, 239
// and 248 when the dialog is created (FormCreate). "&OK" (Button1Click)
// writes the zupo.par entries and saves zupo.par at once, and sets the
// tyxPar entries and their running settings in memory (after the number
// fields are checked: a refused one keeps the dialog open); tyx.par itself is
// written when the main window closes. "&Afbryd" drops every edit: also the
// colour table that the colour-table field switched to while the dialog was
// open is switched back.
//
// Acting at once and not undone by "&Afbryd": "Ny kodetabel" writes a code
// table; "Redigér fil" of the colour table runs the colour-table editor,
// which writes the colour table on its OK; that of the font table runs the
// font-table editor, which writes the font table on its OK.
//
// What lives above the parameter layer (the program's own text editor,
// the tool-window arrangement) the caller hands in through actions. The two
// switches of the running program only, "Vis data kodeprioriteret" and
// "Vis punktfarver", are check boxes that the caller sets before the run
// and reads after OK.
//
// Other names: kodefilechanged for tableFilesChanged().

#include "core/numberfield.h"

#include <QDialog>

#include <functional>
#include <vector>

class ColorSpin;
class PathField;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

struct TyxParamActions {
    // Opens a file in the program's own text editor (used when
    // useQelEditor is on); without it the outside editor is started.
    std::function<void(const QString &file)> openInEditor;
    // "Reset menu'er": the tool windows back to their first arrangement.
    std::function<void()> resetMenus;
    // "Vis symboler" of the SVG symbols: the symbol browser over the
    // collection.
    std::function<void()> showSvgSymbols;
    // The picture symbols of the code table (render/symbolimages.h): loaded
    // from a list file, one picture added (false when it could not be
    // read), the names of their files, emptied, and shown in the symbol
    // browser.
    std::function<bool(const QString &listFile)> loadPictureSymbols;
    std::function<bool(const QString &file)> addPictureSymbol;
    std::function<QStringList()> pictureSymbolFiles;
    std::function<void()> clearPictureSymbols;
    std::function<void()> showPictureSymbols;
    // "DHM-fil adm.": the tile-list builder over the DTM folder.
    std::function<void(const QString &folder)> manageDtmFiles;
    // "Vis" of the DHM page: the footprints of the DTM folder's tiles.
    std::function<void(const QString &folder)> showDtmTiles;
};

class TTyxParamForm : public QDialog {
    Q_OBJECT
public:
    explicit TTyxParamForm(TyxParamActions actions = {}, QWidget *parent = nullptr);

    void Button1Click();  // "&OK"
    void Button2Click();  // "&Afbryd"

    // A code, colour or font table was chosen, created or edited while the
    // dialog was open: OK re-reads the tables and refreshes the symbology.
    bool tableFilesChanged() const { return m_tablesChanged; }

    // Page buttons.
    void chooseCodeTable();
    void newCodeTable();
    void chooseColorTable();
    void editColorTable();
    void pickColor(ColorSpin *target);
    void chooseSymbolFile();
    void chooseMatCodeTable();
    void editFile(const PathField *field);
    void chooseFolder(PathField *field, const QString &caption);
    // SVG symbols: "Vælg katalog" (load a list), "Hent symboler til liste",
    // "Gem Liste", "Tøm liste", "Vis symboler".
    void loadSvgList();
    void addSvgSymbols();
    void saveSvgList();
    void clearSvgList();
    void showSvgSymbols();
    // Picture symbols: "Hent Liste", "Hent symbol til liste", "Gem Liste",
    // "Tøm liste", "Vis symboler".
    void loadPictureList();
    void addPictureSymbols();
    void savePictureList();
    void clearPictureList();
    void showPictureSymbols();
    // "Gem Liste: " of either list: names one a line into the chosen file
    // (".lis" added to a name without extension), which field then names.
    void saveSymbolList(const QStringList &names, PathField *field);

    QTabWidget *PageControl1;
    // Filer
    PathField *kodetabelEdit;
    PathField *farvetabelEdit;
    PathField *skrifttypeEdit;
    QPushButton *kodeVaelgBtn, *kodeRedigerBtn, *nyKodetabelBtn;
    QPushButton *farveVaelgBtn, *farveRedigerBtn;
    QPushButton *skrifttypeRedigerBtn;
    // Skærm
    ColorSpin *bgColorSpin, *highlightSpin, *crossSpin;
    QSpinBox *snapDistSpin;
    QCheckBox *farverCheck, *saveViewsCheck;
    QPushButton *resetMenusBtn;
    // Vis
    QCheckBox *linierCheck, *fladerCheck, *symbolerCheck, *teksterCheck;
    QCheckBox *snapNetCheck, *visNetCheck, *netLinjerCheck, *kodePrioCheck;
    QComboBox *Netstr;
    QRadioButton *labelButtons[5];  // "Punktnummer", "Kode", "Løbenummer", "Kote", "Ingen"
    // Punkt
    ColorSpin *pointColorSpin, *selColorSpin;
    QCheckBox *pointFilledCheck, *pointColorsCheck, *selFilledCheck;
    // Tekster
    QLineEdit *textSizeEdit, *textRotEdit, *textJustEdit;
    QRadioButton *tyxFontRadio, *windowsFontRadio;
    // Snap
    QCheckBox *snapPktCheck, *snapLineCheck, *snapMoveCheck, *snapZCheck;
    // Standard
    QLineEdit *aktKodeEdit, *aktKoteEdit, *arrowLengthEdit, *arrowWidthEdit;
    QRadioButton *splineNoneRadio, *splinePolyRadio;
    QCheckBox *arrowFilledCheck, *arrowDoubleCheck, *dimLengthCheck;
    // Symboler
    PathField *symbEdit, *billedeSymbEdit, *svgSymbEdit;
    QPushButton *symbVaelgBtn, *symbRedigerBtn;
    QCheckBox *transparentCheck;
    QPushButton *pictHentListeBtn, *pictVisBtn, *pictHentBtn, *pictGemBtn, *pictTomBtn;
    QPushButton *svgVaelgBtn, *svgVisBtn, *svgGemBtn, *svgHentBtn, *svgTomBtn;
    // 3D
    PathField *matKodEdit, *billedeMappeEdit, *symb3dMappe;
    QPushButton *matVaelgBtn, *matRedigerBtn, *billedeMappeBtn, *symb3dMappeBtn;
    // DHM
    PathField *dtmMappeEdit;
    QPushButton *dtmMappeBtn, *dtmAdmBtn, *dtmVisBtn;

    QPushButton *OKBtn;
    QPushButton *CancelBtn;

private:
    void buildPages();
    void FormCreate();
    void farvetabelEditChange();
    // The number fields ("Tekststørrelse", "Tekstrotation",
    // "Tekstjustifikation", "Aktuel kote", the arrow's "Længde" and
    // "Bredde") through the one number check: false, with the refused
    // field's page shown and the message, keeps the dialog open and
    // nothing changed.
    std::vector<NumberField> numberFields() const;
    bool numberFieldsTaken();

    TyxParamActions m_actions;
    bool m_tablesChanged = false;
    bool m_filling = false;
    QString m_colorTabFileAtOpen;
};
