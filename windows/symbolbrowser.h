#pragma once
// TshowSVGF, the symbol browser: pages through the loaded SVG symbols or
// picture symbols one at a time, with the symbol's index in a spin box,
// its name and its file, and the buttons first, last, previous and next.
// The index never leaves 0 to the number of symbols minus one.

#include <QDialog>
#include <QStringList>

class QLabel;
class QPushButton;
class QSpinBox;

class TshowSVGF : public QDialog {
    Q_OBJECT
public:
    enum class Source { Svg, Pictures };

    // pictureFiles: the picture files, for Source::Pictures.
    TshowSVGF(Source source, const QStringList &pictureFiles, QWidget *parent = nullptr);

    // Shows the symbol of the spin box's value.
    void showSymbol();
    void firstClick();
    void lastClick();
    void previousClick();
    void nextClick();

    QLabel *Image1;
    QSpinBox *SpinEdit1;
    QLabel *Label2;  // name
    QLabel *Label3;  // file
    QPushButton *FirstButton, *LastButton, *PreviousButton, *NextButton, *OKButton;

private:
    Source m_source;
    QStringList m_pictureFiles;
};

// The settings dialog's "show symbols": the browser of the SVG symbols
// ("Vis SVG symboler") or of the picture symbols ("Vis billede symboler",
// the files given), modal; with no symbols loaded the error window says so.
void showSvgSymbolBrowser(QWidget *parent);
void showPictureSymbolBrowser(const QStringList &pictureFiles, QWidget *parent);
