// The line colours of the text editor: an indicator that sets the text
// colour of a whole line, its colour carried in the indicator's value. Only
// the lines on screen are coloured, again whenever the view changes, so a
// large text costs nothing more to show.

#include "editor/texteditform.h"

#include "platform/registry.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>

namespace {

constexpr int shadeIndicator = QsciScintillaBase::INDIC_CONTAINER;

}  // namespace

LineShadeState TEditForm::shadeState() const
{
    return {lineColoring, markOn, markText, editLineOn, editLineIdx};
}

void TEditForm::setUpLineShading()
{
    using Base = QsciScintillaBase;
    QelEditor->SendScintilla(Base::SCI_INDICSETSTYLE, shadeIndicator, long(Base::INDIC_TEXTFORE));
    QelEditor->SendScintilla(Base::SCI_INDICSETFLAGS, shadeIndicator, long(Base::SC_INDICFLAG_VALUEBEFORE));
    connect(QelEditor, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int) { shadeVisibleLines(); });
}

void TEditForm::shadeVisibleLines()
{
    using Base = QsciScintillaBase;
    const int total = QelEditor->lines();
    const int first = int(QelEditor->SendScintilla(
        Base::SCI_DOCLINEFROMVISIBLE, QelEditor->SendScintilla(Base::SCI_GETFIRSTVISIBLELINE)));
    const int last = std::min(total - 1, first + int(QelEditor->SendScintilla(Base::SCI_LINESONSCREEN)) + 1);
    QelEditor->SendScintilla(Base::SCI_SETINDICATORCURRENT, shadeIndicator);
    const LineShadeState state = shadeState();
    for (int line = first; line <= last; ++line) {
        const QColor colour = lineTextColour(QelEditor->text(line), line, state);
        const long start = QelEditor->SendScintilla(Base::SCI_POSITIONFROMLINE, line);
        const long end = QelEditor->SendScintilla(Base::SCI_GETLINEENDPOSITION, line);
        // A line already shown in its colour is left alone, so that the
        // repaint this causes does not start another round.
        const bool whole = QelEditor->SendScintilla(Base::SCI_INDICATOREND, shadeIndicator, start) >= end;
        if (end <= start || (whole && shownLineColour(line) == colour))
            continue;
        QelEditor->SendScintilla(Base::SCI_INDICATORCLEARRANGE, start, end - start);
        if (!colour.isValid())
            continue;
        const long bgr = colour.red() | (colour.green() << 8) | (colour.blue() << 16);
        QelEditor->SendScintilla(Base::SCI_SETINDICATORVALUE, bgr | Base::SC_INDICVALUEBIT);
        QelEditor->SendScintilla(Base::SCI_INDICATORFILLRANGE, start, end - start);
    }
}

QColor TEditForm::shownLineColour(int index) const
{
    using Base = QsciScintillaBase;
    const long position = QelEditor->SendScintilla(Base::SCI_POSITIONFROMLINE, index);
    if ((QelEditor->SendScintilla(Base::SCI_INDICATORALLONFOR, position) & (1L << shadeIndicator)) == 0)
        return {};
    const long value = QelEditor->SendScintilla(Base::SCI_INDICATORVALUEAT, shadeIndicator, position);
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

void TEditForm::Farver1Click(bool on)
{
    lineColoring = on;
    action(QStringLiteral("Farver1"))->setChecked(on);
    shadeVisibleLines();
}
