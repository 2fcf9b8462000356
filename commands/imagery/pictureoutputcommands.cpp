// "&Image Map" and "&Tekstur" of the picture manager
// (commands/imagery/pictureoutputcommands.h).

#include "commands/imagery/pictureoutputcommands.h"

#include "calc/selection.h"
#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "commands/objectpick.h"
#include "core/document.h"
#include "core/errorwindow.h"
#include "core/filedialogs.h"
#include "core/inputwindow.h"
#include "pictures/picturemanager.h"
#include "pictures/pictureoutput.h"
#include "pictures/picturetable.h"
#include "platform/dialogs.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

#include <memory>

namespace {

// The dialog kinds of the two files (core/filedialogs.h): all files, and
// code tables.
constexpr int htmlFileKind = 0;
constexpr int codeTableKind = 2;

// The lines of the running command and what it was started on.
struct PictureOutput {
    // Collected one per successful pick; the header and footer of an image map are added only when
    // saving.
    QStringList lines;
    // Copied at the start together with the file name, so choosing another picture during the
    // command doesn't change what the lines refer to.
    PictureFrame frame;
    QString pictureFile;
};

// Checks that a picture is current and resets output for a new run: its rectangle, pixel size and
// file name are taken over and old lines dropped. On false, output is unchanged.
bool currentPicture(PictureOutput &output)
{
    if (curPict < 1 || curPict > numPict || !pictures[curPict].Used) {
        err_win(QStringLiteral("Udpeg billede i liste først"));
        return false;
    }
    const Picture_type &p = pictures[curPict];
    output.frame = PictureFrame{p.Rect, pictureSize(p)};
    output.pictureFile = p.FileName;
    output.lines.clear();
    return true;
}

// The first vertex of the area under the click; nullptr when none.
punkttype *pickedArea(const MapEvent &click)
{
    punkttype *link = nullptr;
    if (!pickObject(click, link, true, false, true) || !link)
        return nullptr;
    bool found = false;
    // Moves link from the picked vertex to the start of its object; without a start the click
    // counts as a miss.
    find_object_start(link, found, true);
    return found ? link : nullptr;
}

// One click of either command. A miss, a cancelled question or a refused address adds no line, and
// the command goes on with the next click.
void addAreaLine(CommandContext &context, const MapEvent &click, PictureOutput &output, bool imageMap)
{
    context.setMapPopup(MapPopup::PopupMenu2);
    if (punkttype *start = pickedArea(click)) {
        // Stays without a value until there is something to add, which keeps "nothing" apart from
        // an empty line.
        std::optional<QString> line;
        bool ok = false;
        if (imageMap) {
            QString address, help;
            input_win(address, QString(), QStringLiteral("Indtast web-adresse :"), ok);
            if (ok)
                input_win(help, QString(), QStringLiteral("Indtast hjælpe-tekst :"), ok);
            // The address is checked only after both questions are confirmed; a refused one
            // discards the help text as well.
            if (ok && !acceptableWebAddress(address))
                err_win(QStringLiteral("Web-adressen kan ikke bruges: ") + address);
            else if (ok)
                line = imageMapArea(start, output.frame, address, help);
        } else {
            QString code;
            input_win(code, QString(), QStringLiteral("Indtast kode :"), ok);
            if (ok)
                line = textureMeshLine(start, output.frame, code, output.pictureFile);
        }
        if (line)
            output.lines << *line;
    }
    context.prompt(QStringLiteral("Udpeg hjørne i flade, Højreklik for afbryd"));
}

// Runs as the abort of both rows, so ending the command is what writes the file. The dialog comes
// up even when nothing was picked, and the lines are cleared whether the file was written, failed
// or was declined.
void saveOutput(CommandContext &context, PictureOutput &output, bool imageMap)
{
    QStringList lines = output.lines;
    if (imageMap)
        lines = imageMapHeader(output.pictureFile) + lines + imageMapFooter();
    const QFileInfo data(dataFileName);
    // Proposes a name beside the data file. Only the last suffix is replaced: "plan.v2.dat" gives
    // "plan.v2.htm" for an image map.
    const QString proposed =
        data.dir().filePath(data.completeBaseName() + (imageMap ? QStringLiteral(".htm") : QStringLiteral(".kod")));
    QString file;
    bool chosen = false;
    file_win(file, proposed, imageMap ? QStringLiteral("Gem HTML-fil") : QStringLiteral("Gem kodetabel"),
             imageMap ? htmlFileKind : codeTableKind, 2, 0, chosen, 1, 1);
    if (chosen && !file.isEmpty()) {
        QString error;
        if (writePictureOutput(file, lines, error)) {
            platform::messageBox(QMessageBox::Information, QStringLiteral("Qel"),
                                 (imageMap ? QStringLiteral("ImageMap skrevet til: ")
                                           : QStringLiteral("Data skrevet til: "))
                                     + file.trimmed());
        } else {
            err_win(QStringLiteral("Filen ") + file + QStringLiteral(" kan ikke gemmes: ") + error);
        }
    }
    output.lines.clear();
    context.endCommand();
    context.redrawMap();
}

// Builds the row for one of the two outputs. The handlers share ownership of output, which keeps
// it alive as long as the table holds the row.
void addRow(CommandContext &context, std::shared_ptr<PictureOutput> output, int state, const QString &name,
            bool imageMap)
{
    CommandRow row;
    row.state = state;
    row.subState = noSubState;
    row.name = name;
    row.prompt = QStringLiteral("Udpeg flade");
    row.refusal = Refusal::WithMessage;
    row.cursor = 2;
    row.picks = std::make_shared<PickSequence>();
    row.leftClick = [&context, output, imageMap](const MapEvent &click) {
        addAreaLine(context, click, *output, imageMap);
    };
    row.rightClick = row.leftClick;
    row.abort = [&context, output, imageMap] { saveOutput(context, *output, imageMap); };
    // Moved in last, because row can't be relied on after this.
    context.commandTable().add(std::move(row));
}

}  // namespace

void registerPictureOutputCommands(CommandContext &context, TPictF &manager)
{
    // One object serves both rows, so currentPicture must clear it before either command starts.
    auto output = std::make_shared<PictureOutput>();
    addRow(context, output, imageMapState, QStringLiteral("Gem imagemap"), true);
    addRow(context, output, textureState, QStringLiteral("Gem Tekstur kodetabel"), false);
    const std::pair<const char *, int> items[] = {{"ImageMap1", imageMapState}, {"Tekstur1", textureState}};
    for (const auto &[item, state] : items) {
        QAction *action = manager.item(QLatin1String(item));
        if (!action)
            continue;
        action->setEnabled(true);
        // A plain copy, since a structured binding can't be captured by a lambda before C++20.
        const int startState = state;
        QObject::connect(action, &QAction::triggered, &manager, [&context, output, startState] {
            // The order matters: when checkDrawing refuses, currentPicture isn't called, so no
            // message appears and the collected lines stay.
            if (!context.checkDrawing() && currentPicture(*output))
                context.startCommand(startState, noSubState);
        });
    }
}
