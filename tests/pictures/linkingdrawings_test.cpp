// Drawings that link themselves or each other, and a drawing named as a
// photo, through every command a picture comes in by: each drawing is
// drawn without what it links, the drawing named photo.jpg is refused with
// the program's message (qeltest::writeLinkingPictures).

#include "core/errorwindow.h"
#include "core/svgicons.h"
#include "engine/opendata.h"
#include "pictures/bitmapfiles.h"
#include "pictures/photoimportform.h"
#include "pictures/photoviewer.h"
#include "pictures/picturefixture.h"
#include "pictures/picturetable.h"
#include "render/symbolimages.h"
#include "support/commandmachinefixture.h"
#include "support/linkingdrawings.h"
#include "support/recordingcontext.h"
#include "support/scripteddialogs.h"
#include "windows/tyxparamform.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

namespace {

class LinkingDrawings : public qeltest::CommandMachineTest {
protected:
    void SetUp() override
    {
        CommandMachineTest::SetUp();
        m_pictures = qeltest::writeLinkingPictures(projectDir);
    }

    // The picture drawn 100 x 100 with its red left half, and transparent
    // where its link would have drawn; at another size scaled so.
    static void expectDrawnWithoutItsLink(const QImage &image, const char *what)
    {
        ASSERT_FALSE(image.isNull()) << what;
        const QPoint red(image.width() / 4, image.height() / 2);
        const QPoint link(image.width() * 9 / 10, image.height() / 2);
        EXPECT_EQ(image.pixel(red), qRgba(255, 0, 0, 255)) << what;
        EXPECT_EQ(qAlpha(image.pixel(link)), 0) << what;
    }

    // The files of the used slots, in table order.
    static QStringList usedPictures()
    {
        QStringList files;
        for (int i = 1; i <= numPict; ++i)
            if (pictures[i].Used)
                files << pictures[i].FileName;
        return files;
    }

    std::vector<qeltest::LinkingPicture> m_pictures;
};

TEST_F(LinkingDrawings, OpenedAsBackgroundPictures)
{
    shownForm();
    for (const qeltest::LinkingPicture &picture : m_pictures) {
        resetErrorWindow();
        const qsizetype before = usedPictures().size();
        qeltest::ScriptedDialogs dialogs;
        dialogs.answerFiles({picture.file});
        form->toolButtons.value("ToolButton35")->click();
        EXPECT_TRUE(dialogs.allAnswered()) << picture.what;
        // The placement by two picks that a drawing without a world file
        // starts is not wanted here.
        key(Qt::Key_Escape);
        const qsizetype after = usedPictures().size();
        if (picture.drawing) {
            ASSERT_EQ(after, before + 1) << picture.what;
            ASSERT_GE(curPict, 1);
            EXPECT_EQ(pictures[curPict].FileName, picture.file);
            ASSERT_EQ(pictures[curPict].Bitmap.size(), QSize(100, 100)) << picture.what;
            expectDrawnWithoutItsLink(pictures[curPict].Bitmap.convertToFormat(QImage::Format_ARGB32), picture.what);
            EXPECT_TRUE(errWinShownMessages().isEmpty()) << picture.what;
        } else {
            EXPECT_EQ(after, before) << picture.what;
            EXPECT_EQ(errWinShownMessages(), QStringList{"Fejl i fil:\n\r" + picture.file}) << picture.what;
        }
    }
}

TEST_F(LinkingDrawings, ReadFromThePictureListOfThePointFile)
{
    shownForm();
    // The list names each picture with its place; an unreadable one is
    // skipped without a word, as a missing one is.
    QStringList lines;
    for (const qeltest::LinkingPicture &picture : m_pictures)
        lines << picture.file + QStringLiteral("; 4, 100, 200, 110, 230");
    writeLines(path(QStringLiteral("data.lis")), lines);
    ASSERT_TRUE(openDocumentFile(pointFile(), noSaveQuestion));
    for (int i = 1; i <= numPict; ++i)
        if (pictures[i].Used)
            expectDrawnWithoutItsLink(pictures[i].Bitmap.convertToFormat(QImage::Format_ARGB32),
                                      qPrintable(pictures[i].FileName));
    QStringList drawings;
    for (const qeltest::LinkingPicture &picture : m_pictures)
        if (picture.drawing)
            drawings << picture.file;
    EXPECT_EQ(usedPictures(), drawings);
    EXPECT_TRUE(errWinShownMessages().isEmpty());
}

TEST_F(LinkingDrawings, ShownAsPhotos)
{
    RecordingContext map;
    TFotoImportF dialog(map);
    // The viewer belongs to the window it is shown for.
    QWidget owner;
    QStringList files;
    for (const qeltest::LinkingPicture &picture : m_pictures)
        files << picture.file;
    dialog.addFiles(files);
    ASSERT_EQ(dialog.ListBox1->count(), int(m_pictures.size()));
    for (int row = 0; row < int(m_pictures.size()); ++row) {
        const qeltest::LinkingPicture &picture = m_pictures[std::size_t(row)];
        resetErrorWindow();
        dialog.selectRow(row);
        // The import window's preview.
        EXPECT_EQ(dialog.Image1->pixmap().isNull(), !picture.drawing) << picture.what;
        // The viewer of the point window's photo.
        TImage32ViewF &viewer = photoViewer(&owner);
        EXPECT_EQ(viewer.showPhoto(picture.file, picture.file), picture.drawing) << picture.what;
        if (picture.drawing) {
            expectDrawnWithoutItsLink(viewer.photo().convertToFormat(QImage::Format_ARGB32), picture.what);
            EXPECT_TRUE(errWinShownMessages().isEmpty()) << picture.what;
        } else {
            EXPECT_TRUE(viewer.photo().isNull());
            const QString message = "Fejl i fil:\n\r" + picture.file;
            EXPECT_EQ(errWinShownMessages(), (QStringList{message, message})) << picture.what;
        }
    }
}

TEST_F(LinkingDrawings, TakenAsSymbolPictures)
{
    TTyxMainForm &main = shownForm();
    QStringList files, drawings;
    for (const qeltest::LinkingPicture &picture : m_pictures) {
        files << picture.file;
        if (picture.drawing)
            drawings << picture.file;
    }
    // Through the settings: the picture symbols, then the SVG symbols.
    qeltest::ScriptedDialogs dialogs;
    dialogs.answerFiles(files);
    dialogs.answerFiles(drawings);
    dialogs.answerFiles(files);
    dialogs.onModal([](QDialog &dialog) {
        auto &settings = dynamic_cast<TTyxParamForm &>(dialog);
        settings.pictHentBtn->click();
        settings.svgHentBtn->click();
        // All or nothing: the drawing named as a photo is no SVG symbol.
        settings.svgHentBtn->click();
        settings.OKBtn->click();
        return settings.result();
    });
    main.menus.item("Object1")->trigger();
    EXPECT_TRUE(dialogs.allAnswered());

    EXPECT_EQ(symbolNames, drawings);
    ASSERT_EQ(symbolImages.size(), drawings.size());
    for (const QImage &symbol : symbolImages)
        expectDrawnWithoutItsLink(symbol.convertToFormat(QImage::Format_ARGB32), "picture symbol");
    QStringList refused;
    for (const qeltest::LinkingPicture &picture : m_pictures)
        if (!picture.drawing)
            refused << "Fejl i fil:\n" + picture.file;
    EXPECT_EQ(errWinShownMessages(), refused);

    EXPECT_EQ(svgSymbolFiles, drawings);
    const TSvgIconCollection &icons = SVGDM.SVGIconImageCollection1;
    ASSERT_EQ(icons.count(), drawings.size());
    for (int i = 0; i < icons.count(); ++i) {
        EXPECT_TRUE(icons.isValid(i));
        expectDrawnWithoutItsLink(icons.image(i, QSize(40, 40)).convertToFormat(QImage::Format_ARGB32),
                                  qPrintable(icons.fileName(i)));
    }
}

TEST_F(LinkingDrawings, ReadAsBitmapsForEditsAndThePrintedLogo)
{
    for (const qeltest::LinkingPicture &picture : m_pictures) {
        resetErrorWindow();
        // Only bitmaps by their names are taken; the drawing named as a
        // photo is none by its content.
        const QImage bitmap = loadBitmap32(picture.file);
        EXPECT_TRUE(bitmap.isNull()) << picture.what;
        EXPECT_TRUE(bitmapLoadError);
        EXPECT_EQ(errWinShownMessages(), QStringList{picture.drawing ? QStringLiteral("Vælg et gyldigt bitmap format..")
                                                                     : "Fejl i fil:\n\r" + picture.file})
            << picture.what;
    }
}

}  // namespace
