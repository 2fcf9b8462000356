/*
 * Pages through a set of symbols in a modal window, one picture at a time. The value of the spin
 * box is the only position kept: the four paging buttons just change it, and its valueChanged
 * signal makes showSymbol draw the picture and set the labels. SVG symbols are read from the
 * shared collection SVGDM at each draw, while picture files are loaded from disk each time they
 * are shown. The two functions at the end refuse to open the window for an empty set.
 */
#include "windows/symbolbrowser.h"

#include "core/errorwindow.h"
#include "core/svgicons.h"
#include "platform/dialogs.h"

#include <QPainter>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The side of the square picture in pixels. The file label may grow to twice this, 512 pixels,
// before its path is shortened.
constexpr int pictureSide = 256;

int symbolCount(TshowSVGF::Source source, const QStringList &pictureFiles)
{
    return source == TshowSVGF::Source::Svg ? SVGDM.SVGIconImageCollection1.count() : int(pictureFiles.size());
}

}  // namespace

TshowSVGF::TshowSVGF(Source source, const QStringList &pictureFiles, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), m_source(source), m_pictureFiles(pictureFiles)
{
    setWindowTitle(source == Source::Svg ? QStringLiteral("Vis SVG symboler") : QStringLiteral("Vis billede symboler"));
    auto *layout = new QVBoxLayout(this);
    Image1 = new QLabel;
    Image1->setFixedSize(pictureSide, pictureSide);
    Image1->setAlignment(Qt::AlignCenter);
    layout->addWidget(Image1, 0, Qt::AlignHCenter);
    auto *indexRow = new QHBoxLayout;
    indexRow->addWidget(new QLabel(QStringLiteral("Symbol Index")));
    // The range runs from 0 to the count minus one: 12 symbols give 0 to 11. With no symbols the
    // upper bound is held at 0 instead of -1, and the count checks in showSymbol then leave the
    // picture white.
    SpinEdit1 = new QSpinBox;
    // The bound of the symbols there are.
    SpinEdit1->setRange(0, std::max(0, symbolCount(source, pictureFiles) - 1));
    indexRow->addWidget(SpinEdit1);
    layout->addLayout(indexRow);
    Label2 = new QLabel;
    Label3 = new QLabel;
    Label3->setMaximumWidth(pictureSide * 2);
    layout->addWidget(Label2);
    layout->addWidget(Label3);
    auto *buttons = new QHBoxLayout;
    FirstButton = new QPushButton(QStringLiteral("|<"));
    PreviousButton = new QPushButton(QStringLiteral("<"));
    NextButton = new QPushButton(QStringLiteral(">"));
    LastButton = new QPushButton(QStringLiteral(">|"));
    OKButton = new QPushButton(QStringLiteral("OK"));
    for (QPushButton *button : {FirstButton, PreviousButton, NextButton, LastButton, OKButton})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    connect(FirstButton, &QPushButton::clicked, this, &TshowSVGF::firstClick);
    connect(LastButton, &QPushButton::clicked, this, &TshowSVGF::lastClick);
    connect(PreviousButton, &QPushButton::clicked, this, &TshowSVGF::previousClick);
    connect(NextButton, &QPushButton::clicked, this, &TshowSVGF::nextClick);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(SpinEdit1, &QSpinBox::valueChanged, this, &TshowSVGF::showSymbol);
    // The spin box already stands at 0, so no valueChanged comes for the first symbol and it has
    // to be drawn directly.
    showSymbol();
}

void TshowSVGF::showSymbol()
{
    const int index = std::clamp(SpinEdit1->value(), SpinEdit1->minimum(), SpinEdit1->maximum());
    QImage picture(Image1->size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels. The white also lies behind transparent symbols, and it is
    // all that shows when a file cannot be loaded.
    picture.fill(Qt::white);
    QString path;
    QString name;
    if (m_source == Source::Svg) {
        const TSvgIconCollection &icons = SVGDM.SVGIconImageCollection1;
        if (index < icons.count()) {
            QPainter painter(&picture);
            icons.draw(painter, picture.rect(), index, true);
            name = icons.name(index);
            // value() gives an empty string when the file list is shorter than the collection;
            // plain indexing would read out of bounds.
            path = svgSymbolFiles.value(index);
        }
    } else if (index < m_pictureFiles.size()) {
        path = m_pictureFiles[index];
        const QImage loaded(path);
        if (!loaded.isNull()) {
            QPainter painter(&picture);
            // The proportions are kept and the rest stays white: a picture of 400 x 200 becomes
            // 256 x 128 and is drawn at (0, 64).
            const QImage scaled = loaded.scaled(picture.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
            painter.drawImage((picture.width() - scaled.width()) / 2, (picture.height() - scaled.height()) / 2, scaled);
        }
    }
    Image1->setPixmap(QPixmap::fromImage(picture));
    Label2->setText(name);
    Label3->setText(Label3->fontMetrics().elidedText(path, Qt::ElideMiddle, Label3->maximumWidth()));
    // The label may show the path with its middle cut out, so the tooltip carries it whole.
    Label3->setToolTip(path);
}

void TshowSVGF::firstClick() { SpinEdit1->setValue(0); }

void TshowSVGF::lastClick() { SpinEdit1->setValue(SpinEdit1->maximum()); }

void TshowSVGF::previousClick()
{
    if (SpinEdit1->value() > 0)
        SpinEdit1->setValue(SpinEdit1->value() - 1);
}

void TshowSVGF::nextClick()
{
    if (SpinEdit1->value() < SpinEdit1->maximum())
        SpinEdit1->setValue(SpinEdit1->value() + 1);
}

void showSvgSymbolBrowser(QWidget *parent)
{
    if (SVGDM.SVGIconImageCollection1.count() == 0) {
        err_win(QStringLiteral("Der er ikke indlæst SVG-symboler til liste"));
        return;
    }
    TshowSVGF browser(TshowSVGF::Source::Svg, {}, parent);
    platform::runModal(browser);
}

void showPictureSymbolBrowser(const QStringList &pictureFiles, QWidget *parent)
{
    if (pictureFiles.isEmpty()) {
        err_win(QStringLiteral("Der er ikke indlæst billede-symboler til liste"));
        return;
    }
    TshowSVGF browser(TshowSVGF::Source::Pictures, pictureFiles, parent);
    platform::runModal(browser);
}
